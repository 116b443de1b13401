/*
 * Passes the panes' requests on to the main frame, so that panes need not know its class. A call
 * either reads or writes a frame field, runs a frame method, or goes through GetFrameLinks() to
 * another pane, with that pane's view fetched from the frame at each call. The object's only state
 * is the frame pointer, which is used unchecked and must stay valid as long as panes can call.
 * Calls that act on the play-list rows do nothing while the property row is hidden.
 */
#include "app/FramePaneServices.h"
#include "app/SharedPlayLists.h"
#include "app/MainFrame.h"

// Two enumerations number the same panes, and plain ints carry those numbers, as in GetPaneWindow.
// Renumbering just one of them stops the build here instead of addressing the wrong pane.
static_assert((int)PANE_BUTTON_BAR == (int)kPaneButtonBar && (int)PANE_ALBUM == (int)kPaneAlbum &&
                  (int)PANE_FOLDER_TREE == (int)kPaneExplorer && (int)PANE_DOCK == (int)kPaneDock &&
                  (int)PANE_FILE_LIST == (int)kPaneFileList && (int)PANE_PROPERTY == (int)kPaneProperty,
              "the panes are numbered alike");

namespace {
HWND WindowOf(CWnd* wnd)
{
    // A view that does not exist gives a null handle, so the window getters below need no test of
    // their own.
    return wnd ? wnd->m_hWnd : nullptr;
}
}

void CFramePaneServices::SetWindowNo(int nWindowNo) { m_pFrame->SetWindowNo(nWindowNo); }

// Writes the number straight into the field, without running the frame's SetWindowNo.
void CFramePaneServices::SetWindowNoDirect(int nWindowNo) { m_pFrame->m_nWindowNo = nWindowNo; }

void CFramePaneServices::FocusNextWindow() { m_pFrame->FocusNextWindow(); }

void CFramePaneServices::FocusPrevWindow() { m_pFrame->FocusPrevWindow(); }

void CFramePaneServices::MoveFocusLeft() { m_pFrame->MoveFocusLeft(); }

void CFramePaneServices::MoveFocusRight() { m_pFrame->MoveFocusRight(); }

void CFramePaneServices::ActivateFocusedItem() { m_pFrame->ActivateFocusedItem(); }

BOOL CFramePaneServices::IsShiftDown() const { return m_pFrame->m_bShiftDown != 0; }

void CFramePaneServices::SetShiftDown(BOOL bDown) { m_pFrame->m_bShiftDown = bDown ? 1 : 0; }

BOOL CFramePaneServices::HasAccelerators() const { return m_pFrame->m_hAccel != nullptr; }

BOOL CFramePaneServices::TranslateFrameAccelerator(MSG* pMsg)
{
    return m_pFrame->TranslateHotKeys(pMsg);
}

void CFramePaneServices::UpdateSearchButton() { m_pFrame->UpdateSearchButton(); }

void CFramePaneServices::SetStatusText(const char* text) { m_pFrame->SetStatusText(text, 0, ""); }

// A count of 0 reads as the registration limit whatever the id, so a caller with nothing to report
// should skip the call, as OnCopyData does when no file was deleted.
void CFramePaneServices::ShowStatusMessage(UINT nID, int nCount) { m_pFrame->ShowStatusMessage(nID, nCount); }

int CFramePaneServices::GetWindowNo() const { return m_pFrame->GetWindowNo(); }

void CFramePaneServices::SetAlbumChanged() { m_pFrame->m_bAlbumChanged = 1; }

BOOL CFramePaneServices::IsAlbumChanged() const { return m_pFrame->m_bAlbumChanged != 0; }

// RefreshOrSaveForHost saves the album only while this flag is set, so clear it after a successful
// save, not before.
void CFramePaneServices::ClearAlbumChanged() { m_pFrame->m_bAlbumChanged = 0; }

void CFramePaneServices::LeaveSearchMode()
{
    if (CView* bar = m_pFrame->GetMenuView()) GetFrameLinks().buttonBar->LeaveSearchMode(bar);
}

BOOL CFramePaneServices::IsPlayListPanelShown() const
{
    CView* bar = m_pFrame->GetMenuView();
    return bar && GetFrameLinks().buttonBar->IsPlayListPanelShown(bar);
}

void CFramePaneServices::ShowPlayListPanel()
{
    // A folder search in progress keeps the bar from opening anything, so the panel may still be
    // closed afterwards; OpenPlayListPanel checks again for that reason.
    if (CView* bar = m_pFrame->GetMenuView()) GetFrameLinks().buttonBar->OnPlayList(bar);
}

HWND CFramePaneServices::GetButtonBarWindow() const { return WindowOf(m_pFrame->GetMenuView()); }

HWND CFramePaneServices::GetAlbumPaneWindow() const { return WindowOf(m_pFrame->GetFileManagerView()); }

HWND CFramePaneServices::GetPaneWindow(int nPane) const
{
    switch (nPane) {
    case PANE_BUTTON_BAR: return WindowOf(m_pFrame->GetMenuView());
    case PANE_ALBUM: return WindowOf(m_pFrame->GetFileManagerView());
    case PANE_FOLDER_TREE: return WindowOf(m_pFrame->GetExplorerView());
    case PANE_DOCK: return WindowOf(m_pFrame->GetDockView());
    case PANE_FILE_LIST: return WindowOf(m_pFrame->GetImageView());
    case PANE_PROPERTY: return WindowOf(m_pFrame->GetPropertyView());
    default: return nullptr;
    }
}

void CFramePaneServices::OnAutoSearchFinished() { m_pFrame->OnAutoSearchFinished(); }

void CFramePaneServices::ShowGroupInFileList(const char* groupName)
{
    // A null name is passed on as an empty one, so the file list gets a valid string.
    GetFrameLinks().fileList->ShowGroupInList(m_pFrame->GetImageView(), groupName ? groupName : "");
}

void CFramePaneServices::PublishPlayLists() { PublishPlayListsToHost(); }

void CFramePaneServices::SelectFileListGenre(int genre)
{
    // Genres outside 0 to 2 are ignored and the current tab stays.
    if (genre >= 0 && genre < 3) GetFrameLinks().fileList->SelectGenreTab(m_pFrame->GetImageView(), genre);
}

void CFramePaneServices::AddFileToPlayList(const char* library, const char* path, int genre)
{
    // The frame does the checking: a bad genre or an empty path changes nothing, and a null
    // library counts as empty. A completed add has already saved all lists.
    m_pFrame->AddFileToPlayList(library, path, genre);
}

void CFramePaneServices::SaveAllLists() { GetFrameLinks().fileList->SaveAllLists(m_pFrame->GetImageView()); }

BOOL CFramePaneServices::LeaveFilePreview() { return GetFrameLinks().fileList->LeavePreviewMode(m_pFrame->GetImageView()); }

void CFramePaneServices::LeaveSearchModeForAlbum()
{
    IFileListLink* files = GetFrameLinks().fileList;
    CView* pane = m_pFrame->GetImageView();
    // Search mode goes off first, so that the selection refresh and the mode buttons work from
    // album mode. LeaveSearchModeForHost keeps the same order.
    files->SetSearchMode(pane, FALSE);
    PostViewNotify(PANE_FILE_LIST, VN_REFRESH_ALBUM_SELECTION, 0);
    files->UpdateModeButtons(pane);
    if (pane) {
        pane->Invalidate();
        // Paints the invalidated pane at once instead of waiting for the message loop to deliver
        // WM_PAINT.
        pane->UpdateWindow();
    }
}

void CFramePaneServices::StorePlayListPanel()
{
    // Store carries the panel's rows into the play list and Refill goes the other way, so a row
    // added to the panel must be stored before a refill, as in AddFileToPlayList.
    if (m_pFrame->m_bPropertyRowShown) GetFrameLinks().propertyPane->StorePlayListRows(m_pFrame->GetPropertyView());
}

void CFramePaneServices::RefillPlayListPanel()
{
    if (m_pFrame->m_bPropertyRowShown) GetFrameLinks().propertyPane->RefillPlayListRows(m_pFrame->GetPropertyView());
}

void CFramePaneServices::AddFileListSelectionToPlayList(CListCtrl* pFileList)
{
    if (m_pFrame->m_bPropertyRowShown) GetFrameLinks().propertyPane->AddFileListSelection(m_pFrame->GetPropertyView(), pFileList);
}

// Returns nothing, so a caller cannot tell a hidden property row, where the play list stays as it
// is, from a removal that ran.
void CFramePaneServices::RemoveFileListSelectionFromPlayList(CListCtrl* pFileList)
{
    if (m_pFrame->m_bPropertyRowShown)
        GetFrameLinks().propertyPane->RemoveFileListSelection(m_pFrame->GetPropertyView(), pFileList);
}

void CFramePaneServices::SetLibraryOfFileListSelection(CListCtrl* pFileList, const char* library)
{
    if (m_pFrame->m_bPropertyRowShown)
        GetFrameLinks().propertyPane->SetLibraryOfFileListSelection(m_pFrame->GetPropertyView(), pFileList, library);
}
