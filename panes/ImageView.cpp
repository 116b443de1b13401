/*
 * Hosts the file-list panel over the whole view and turns pane notifications and navigation keys
 * into calls on it. A notification enters at OnViewNotify, is unpacked, is offered to the
 * installed route and otherwise goes straight to HandleViewNotify. The panel lives from OnCreate
 * to OnDestroy; outside that span m_pPanel is null and panel calls are skipped. The key methods
 * share m_bButtonFocus and m_nFocusButton, which decide whether Enter presses a menu button or
 * changes the registration of the selected rows.
 */
#include "panes/ImageView.h"
#include "panes/MediaListState.h"
#include "panes/PaneFrame.h"
#include "panes/PaneNotify.h"
#include "panes/RowData.h"
#include "res/filelist.h"
#include "res/resource.h"

namespace {
ImageViewNotifyRoute s_route = nullptr;
}

void SetImageViewNotifyRoute(ImageViewNotifyRoute route)
{
    s_route = route;
}

IMPLEMENT_DYNCREATE(CImageView, CView)

BEGIN_MESSAGE_MAP(CImageView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_VIEW_NOTIFY, OnViewNotify)
END_MESSAGE_MAP()

int CImageView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) return -1;
    m_pPanel = new CFileListDlg;
    if (!m_pPanel->Create(IDD_FILE_LIST_PANEL, this)) {
        // Returning -1 makes the view's creation fail; the null pointer keeps the teardown from
        // deleting the panel again.
        delete m_pPanel;
        m_pPanel = nullptr;
        return -1;
    }
    FitPanel();
    m_pPanel->ShowWindow(SW_SHOW);
    m_bButtonFocus = 0;
    m_nFocusButton = 0;
    m_nLastArrowKey = 0;
    return 0;
}

void CImageView::FitPanel()
{
    // WM_SIZE can arrive before the panel exists or while its window is still being created.
    if (!m_pPanel || !m_pPanel->m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    // The panel is 4 pixels wider than the view, which clips the excess: a client width of 300
    // gives a panel of 304.
    m_pPanel->MoveWindow(0, 0, client.Width() + 4, client.Height());
    m_pPanel->LayoutLists();
}

void CImageView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    FitPanel();
}

void CImageView::OnSetFocus(CWnd*)
{
    Default();
    PostViewNotify(PANE_ALBUM, VN_ALBUM_HIGHLIGHT_OFF, 0);
}

BOOL CImageView::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the panel covers the view
}

void CImageView::OnDestroy()
{
    // The panel stops its thumbnail worker before its lists go.
    if (m_pPanel) {
        // The window must go before its object is deleted; the handle test covers a panel whose
        // window is already gone.
        if (m_pPanel->m_hWnd) m_pPanel->DestroyWindow();
        delete m_pPanel;
        m_pPanel = nullptr;
    }
    CView::OnDestroy();
}

void CImageView::PostNcDestroy()
{
    // The handle is global, so it is cleared once closed to prevent a second close. The base call
    // stays last because it deletes this view.
    if (g_hImageListEvent) {
        ::CloseHandle(g_hImageListEvent);
        g_hImageListEvent = nullptr;
    }
    CView::PostNcDestroy();
}

LRESULT CImageView::OnViewNotify(WPARAM wParam, LPARAM lParam)
{
    LPARAM arg = 0;
    if (!ReceiveViewNotify(PANE_FILE_LIST, wParam, lParam, &arg)) return 0;
    // A route that returns TRUE may already have come back through HandleViewNotify, so going on
    // here would run the code twice.
    if (s_route && s_route(this, wParam, arg)) return 0;
    HandleViewNotify(wParam, arg);
    return 0;
}

void CImageView::HandleViewNotify(WPARAM code, LPARAM arg)
{
    CFileListDlg* panel = m_pPanel;
    if (!panel || !panel->m_hWnd) return;
    switch (code) {
    case VN_APPLY_ROW_CHANGE:
        panel->ApplyRowChange();
        panel->MarkChangedRowResult();
        break;
    case VN_REGROUP_LIST: panel->RegroupCurrentList((int)arg); break;
    case VN_SHOW_GENRE_LIST:
        panel->SwitchGenreList((int)arg);
        // Posted after the list has switched, carrying the same genre, so the album pane follows
        // the file list.
        PostViewNotify(PANE_ALBUM, VN_GENRE_SWITCHED, arg);
        break;
    case VN_CLEAR_FILE_LIST:
        panel->ClearCurrentList();
        panel->SetSearchMode(FALSE);
        break;
    case VN_SEARCH_RESULTS_READY: panel->RegisterSearchResults(); break;
    case VN_SHOW_SEARCH_RESULTS: panel->ShowSearchResultsList(FALSE); break;
    case VN_SYNC_ROW_PLAY_FLAG: panel->SyncRowPlayFlag(); break;
    case VN_SYNC_SELECTION: panel->SyncPlayListSelection(); break;
    case VN_LIMIT_REVERT_CHECK: panel->UncheckRow((int)arg); break;
    case VN_ENTER_SEARCH_MODE: panel->ShowSearchResultsList(TRUE); break;
    }
}

// ---------------------------------------------------------------------------------------------
// Keyboard

void CImageView::OnEnterKey()
{
    CFileListDlg* panel = m_pPanel;
    if (!panel) return;
    IPaneFrame* frame = GetPaneFrame();
    // Both conditions are needed: m_bButtonFocus can still be set after the navigation has moved
    // to another window number.
    if (frame->GetWindowNo() == WINDOW_NO_FILE_BUTTONS && m_bButtonFocus) {
        panel->OnMenuButtonKey(m_nFocusButton);
        return;
    }
    CFileListCtrl& list = panel->CurrentList();
    const int genre = list.m_nGenre;
    if (g_bSearchMode) {
        int registered = 0;
        int n = list.ToggleRegistration(g_bEnterRegisters, &registered);
        // A refusal at the limit replaces the count message. The flag is cleared once reported, or
        // the next registering Enter would report it again.
        if (g_bEnterRegisters && g_bRegistrationFull[genre]) {
            frame->ShowStatusMessage(IDS_STATUS_REGISTRATION_LIMIT, MAX_REGISTRATIONS);
            g_bRegistrationFull[genre] = 0;
        } else {
            frame->ShowStatusMessage(registered ? IDS_STATUS_REGISTERED_IN_ALBUM : IDS_STATUS_UNREGISTERED_FROM_ALBUM, n);
        }
    } else if (g_bEnterRegisters) {
        frame->ShowStatusMessage(IDS_STATUS_REGISTERED_IN_PLAYLIST, list.RegisterSelected());
    } else {
        frame->ShowStatusMessage(IDS_STATUS_DELETED_FROM_PLAYLIST, list.UnregisterSelected());
    }
    // Successive Enters alternate: from the start value 1 the first registers, the second
    // unregisters. An Enter that presses a menu button returns earlier and leaves the direction
    // alone.
    g_bEnterRegisters = !g_bEnterRegisters;
    frame->SetAlbumChanged();
}

void CImageView::CycleMenuButton(UINT key)
{
    if (GetPaneFrame()->GetWindowNo() != WINDOW_NO_FILE_BUTTONS) return;
    m_bButtonFocus = 1;
    // VK_RIGHT asks for the next button; every other key counts as the opposite direction.
    m_nFocusButton = NextMenuButton(m_nFocusButton, key == VK_RIGHT);
    ShowMenuButtonFocus();
    m_nLastArrowKey = (int)key;
}

void CImageView::ShowMenuButtonFocus()
{
    if (m_pPanel) m_pPanel->MarkMenuButton(m_nFocusButton);
}

void CImageView::BeginMenuButtonFocus()
{
    m_bButtonFocus = 1;
    m_nFocusButton = 0;
    ShowMenuButtonFocus();
}

void CImageView::EndMenuButtonFocus()
{
    m_bButtonFocus = 0;
    // Button numbers start at 0, so -1 marks none. m_nFocusButton keeps its value.
    if (m_pPanel) m_pPanel->MarkMenuButton(-1);
}

void CImageView::ClearMenuButtonFocus()
{
    // Unlike EndMenuButtonFocus, this does not tell the panel, so no mark is redrawn.
    m_bButtonFocus = 0;
}

void CImageView::SetMenuButtonMark(int button, BOOL show)
{
    // A number outside the range leaves the present focus and mark unchanged.
    if (button < 0 || button >= PANEL_BUTTON_COUNT) return;
    m_nFocusButton = button;
    m_bButtonFocus = 1;
    if (show) ShowMenuButtonFocus();
}

void CImageView::SelectGenre(int genre)
{
    if (m_pPanel) m_pPanel->SelectGenreTab(genre);
}

void CImageView::FocusGenreList(int genre)
{
    if (m_pPanel && genre >= 0 && genre <= 2) FocusListRows(m_pPanel->GetList(genre));
}

void CImageView::HighlightGenreButton(BOOL on)
{
    if (!m_pPanel) return;
    // The panel has separate tab groups for normal and other size classes; the selected tab is
    // looked up in the one for the current class.
    CSkinButtonGroup& tabs = m_pPanel->GetTabGroup(IsNormalPanelClass(m_pPanel->GetSizeClass()));
    int selected = tabs.GetCurSel();
    if (CSkinPushButton* tab = tabs.GetButton(selected)) tab->SetHighlight(on);
    m_pPanel->SetFocus();
}

void CImageView::ApplyFont()
{
    HFONT font = GetPaneFrame()->GetProgramFont();
    if (!font || !m_pPanel) return;
    m_pPanel->ApplyListFont(font);
}

void CImageView::ShowGroupInList(const char* name)
{
    if (m_pPanel) m_pPanel->ShowGroupInList(name);
}
