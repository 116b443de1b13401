// The main frame's side of the sibling protocol: the host's and the player's requests, the
// host's WM_COPYDATA payloads, the button-set and save questions, play control with the slide
// show, and the files the player (or the shell) hands over for the play list.
#include "app/AppState.h"
#include "app/MainFrame.h"
#include "app/SharedPlayLists.h"
#include "app/SiblingLogic.h"
#include "app/SiblingRegistry.h"
#include "controls/Sibling.h"
#include "controls/SortHeaderCtrl.h"
#include "library/PlayListStore.h"
#include "library/SearchResultStore.h"
#include "panes/FileListBook.h"
#include "panes/MediaListState.h"
#include "panes/PaneNotify.h"
#include "res/resource.h"

namespace {
const char kHostTitle[] = "KyrelMediaHost";
const char kPlayerTitle[] = "KYPlayer";

BOOL IsGenre(LPARAM genre) { return genre >= 0 && genre < GENRE_COUNT; }

// The check marks of a genre's play list, in list order (its count, or fewer when links end).
std::vector<BYTE> PlayListChecks(int genre)
{
    std::vector<BYTE> checks;
    const GenrePlayList& list = g_GenrePlayLists[genre];
    for (const CMediaFileEntry* e = list.pHead; e && (int)checks.size() < list.nCount; e = e->pNext)
        checks.push_back(e->bChecked);
    return checks;
}

const CMediaFileEntry* PlayListEntry(int genre, int index)
{
    const CMediaFileEntry* e = g_GenrePlayLists[genre].pHead;
    for (int i = 0; e && i < index; ++i) e = e->pNext;
    return e;
}
}

// ---------------------------------------------------------------------------------------------
// Requests

LRESULT CMainFrame::OnSiblingRequest(WPARAM wParam, LPARAM lParam)
{
    FrameLinks& links = Links();
    switch (wParam) {
    case SIBREQ_ADD_PLAYER_FILE: AddPlayerFileToPlayList(); break;
    case SIBREQ_SHOW_WINDOW: ShowOrHideForSibling(lParam); break;
    case SIBREQ_SET_RUN_MODE: SetRunMode(lParam); break;
    case SIBREQ_QUERY_DOCK_PANE:
        if (CView* dock = GetDockView())
            SendToSibling(g_hHostWnd, WM_SIBLING_COMMAND, SIBCMD_DOCK_PANE_HWND, (LPARAM)dock->m_hWnd);
        break;
    case SIBREQ_PLAY_CONTROL: OnPlayControl(lParam); break;
    case SIBREQ_SELECT_GENRE:
        if (IsGenre(lParam)) links.albumPane->SelectGenre(GetFileManagerView(), (int)lParam);
        break;
    case SIBREQ_REPAINT_DOCK_PANE:
        if (CView* dock = GetDockView()) dock->InvalidateRect(nullptr, TRUE);
        break;
    case SIBREQ_SHOW_DOCK_ROW:
        if (lParam && !m_bDockRowShown)
            ShowDockRow();
        else if (!lParam && m_bDockRowShown)
            HideDockRow();
        break;
    case SIBREQ_SET_REPEAT_MODE:
        if (lParam != 0 && lParam != 1) break;
        m_nRepeatMode = (int)lParam;
        if (CView* property = GetPropertyView()) links.propertyPane->SetRepeatMode(property, m_nRepeatMode);
        break;
    case SIBREQ_PUBLISH_PLAYLISTS:
        g_hHostWnd = ::FindWindowA(nullptr, kHostTitle);
        PublishPlayListsToHost();
        break;
    case SIBREQ_RESIZE: {
        const int width = LOWORD(lParam), height = HIWORD(lParam);
        m_nFrameWidth = width;
        g_nSizeClass = SizeClassForWidth(width).nClass;
        MoveWindow(0, 0, width, height, TRUE);
        break;
    }
    case SIBREQ_REFRESH_OR_SAVE: RefreshOrSaveForHost(lParam); break;
    case SIBREQ_SET_DOCK_VISIBLE:
        m_bDockRowShown = lParam != 0;
        if (g_nSizeClass == kSizeNormal)
            LayoutNormalSize();
        else
            LayoutSmallSize();
        break;
    case SIBREQ_SET_PLAYING:
        g_bPlaying = lParam != 0;
        if (CView* property = GetPropertyView())
            if (links.propertyPane->IsPlayListPanelOpen(property)) links.propertyPane->RefreshDockButton(property);
        break;
    case SIBREQ_READ_SHARED_CHECKS:
        ReadSharedPlayLists();
        if (links.buttonBar->IsPlayListPanelShown(GetMenuView()))
            links.propertyPane->RefillPlayListRows(GetPropertyView());
        break;
    case SIBREQ_AUTO_SEARCH: {
        int counts[3];
        if (!AutoSearchCounts(lParam, counts)) break;
        m_bAutoSearchRequested = 1;
        // The sibling is not kept waiting while the offer's dialog runs; a second request in that
        // time finds the dialog open and does nothing.
        if (::InSendMessage()) ::ReplyMessage(0);
        PromptAutoSearch(counts[GENRE_MUSIC], counts[GENRE_IMAGE], counts[GENRE_VIDEO]);
        break;
    }
    default: break;
    }
    return 0;
}

void CMainFrame::LeaveSearchModeForHost()
{
    FrameLinks& links = Links();
    CView* files = GetImageView();
    links.fileList->SetSearchMode(files, FALSE);
    PostViewNotify(PANE_FILE_LIST, VN_REFRESH_ALBUM_SELECTION, 0);
    links.fileList->UpdateModeButtons(files);
    if (files) files->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CMainFrame::ShowOrHideForSibling(LPARAM lParam)
{
    if (lParam == 3) {
        ResetToAlbumMode();
        ShowStatusMessage(IDS_STATUS_SEARCH_PAGE_LEFT, 2);
        if (m_bDockRowShown) HideDockRow();
        ShowWindow(SW_HIDE);
        StopSlideShow();
        return;
    }
    if (IsWindowVisible()) {
        ShowWindow(SW_HIDE);
        return;
    }
    LeaveSearchModeForHost();
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
}

void CMainFrame::SetRunMode(LPARAM lParam)
{
    FrameLinks& links = Links();
    CView* bar = GetMenuView();
    if (lParam == 1) {
        g_bInHost = 1;
        links.buttonBar->ShowHostModeButtons(bar, TRUE);
        if (g_bSearchMode) links.fileList->ForceAlbumMode(GetImageView());
        g_hHostWnd = ::FindWindowA(nullptr, kHostTitle);
        g_hPlayerWnd = nullptr;
    } else if (lParam == 2) {
        g_hPlayerWnd = ::FindWindowA(nullptr, kPlayerTitle);
        g_hHostWnd = nullptr;
        SendPlayModeToPlayer(m_nRepeatMode);
        SendGenreToPlayer(g_nCurGenre);
        PublishPlayListsToPlayer(SIBCMD_PLAYLISTS_PUBLISHED);
    } else {
        g_bInHost = 0;
        links.buttonBar->ShowHostModeButtons(bar, FALSE);
        g_hPlayerWnd = ::FindWindowA(nullptr, kPlayerTitle);
        g_hHostWnd = nullptr;
        if (m_bDockRowShown) HideDockRow();
    }
    g_nDockState = 1;
}

void CMainFrame::RefreshOrSaveForHost(LPARAM lParam)
{
    FrameLinks& links = Links();
    CView* album = GetFileManagerView();
    switch (lParam) {
    case 0: {
        LeaveSearchModeForHost();
        int genre = links.albumPane->GetAlbumGenre();
        links.albumPane->ClickGenreButton(album, genre);
        links.albumPane->RebuildGroupTree(album, genre);
        break;
    }
    case 1: links.albumPane->UpdateGenreButtons(album, g_nCurGenre); break;
    case 2: {
        // A save that fails keeps its flag: the exit still offers to save.
        CView* property = GetPropertyView();
        if (m_bConfigChanged && property && links.propertyPane->IsConfigPanelOpen(property))
            links.propertyPane->ApplyConfiguration(property, 0);  // clears the flag once saved
        else
            m_bConfigChanged = 0;
        break;
    }
    case 4:
        if (m_bAlbumChanged) links.fileList->SaveAlbumChanges(GetImageView());  // clears it once saved
        break;
    default: break;
    }
    SetWindowNo(2);
}

void CMainFrame::ResetToAlbumMode()
{
    FrameLinks& links = Links();
    CView* bar = GetMenuView();
    links.buttonBar->DisableSearchButtons(bar, g_nSizeClass);
    links.explorerPane->UncheckVisibleFolders(GetExplorerView());
    if (g_bSearchMode) {
        links.fileList->SetSearchMode(GetImageView(), FALSE);
        PostViewNotify(PANE_FILE_LIST, VN_REFRESH_ALBUM_SELECTION, 0);
        links.albumPane->RebuildGroupTree(GetFileManagerView(), links.albumPane->GetAlbumGenre());
        links.buttonBar->ResetResultsTip(bar);
    }
    // A search still running keeps its tables: the worker appends to them. A stopped one may
    // still be appending its last file: its end is awaited first.
    if (g_bSearching.load()) return;
    links.search->FreeSearchResults(GetExplorerView());
}

LRESULT CMainFrame::OnSetButtonSize(WPARAM wParam, LPARAM)
{
    if (wParam <= 2) Links().buttonBar->ShowButtonSet(GetMenuView(), (int)wParam);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// WM_COPYDATA from the host

BOOL CMainFrame::OpenPlayListPanel()
{
    FrameLinks& links = Links();
    CView* property = GetPropertyView();
    if (property && links.propertyPane->IsPlayListPanelOpen(property)) return TRUE;
    // While a folder search runs the bar opens nothing.
    if (g_bSearching.load()) return FALSE;
    links.buttonBar->OnPlayList(GetMenuView());
    property = GetPropertyView();
    return property && links.propertyPane->IsPlayListPanelOpen(property);
}

BOOL CMainFrame::OnCopyData(CWnd*, COPYDATASTRUCT* pCopyData)
{
    if (!pCopyData) return FALSE;
    const ULONG_PTR kind = pCopyData->dwData;
    if (kind != COPYDATA_NOW_PLAYING && kind != COPYDATA_DELETE_FILE && kind != COPYDATA_SET_CHECK) return FALSE;
    const CopyDataIn in = ReadCopyData(kind, pCopyData->lpData, pCopyData->cbData);
    FrameLinks& links = Links();
    // Each step on the play list opens its panel first; when the panel cannot be there (a
    // folder search runs) the play-list steps are left out.
    switch (kind) {
    case COPYDATA_NOW_PLAYING:
        if (in.hasData && OpenPlayListPanel()) links.propertyPane->SelectRowByPath(GetPropertyView(), in.path);
        g_bPlaying = 1;
        break;
    case COPYDATA_DELETE_FILE: {
        if (!in.hasData) break;
        if (OpenPlayListPanel()) links.propertyPane->SelectRowByPath(GetPropertyView(), in.path);
        int deleted = links.fileList->DeleteFileFromAlbum(GetImageView(), in.path);
        m_bAlbumChanged = 1;
        // Nothing deleted says nothing (a count of 0 would read as the registration limit).
        if (deleted > 0) ShowStatusMessage(IDS_STATUS_DELETED_FROM_PLAYLIST, deleted);
        PublishPlayListsToHost();
        break;
    }
    case COPYDATA_SET_CHECK:
        if (in.hasData && OpenPlayListPanel())
            links.propertyPane->SetRowCheckByPath(GetPropertyView(), in.path, in.check);
        break;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Play control and the slide show

void CMainFrame::OnPlayControl(LPARAM nType)
{
    if (nType < 0 || nType > 3) return;
    if (nType == 3) {
        if (g_nCurGenre != GENRE_IMAGE) g_bPlaying = 0;
        return;
    }
    if (nType == 0 || nType == 1) PlayCheckedStep(nType == 1);
    if (!m_bPropertyRowShown) ShowPropertyRow();
    Links().propertyPane->PlayStep(GetPropertyView(), (int)nType);
}

void CMainFrame::PlayNextChecked() { PlayCheckedStep(TRUE); }

void CMainFrame::PlayCheckedStep(BOOL bNext)
{
    const int genre = g_nCurGenre;
    if (!IsGenre(genre)) return;
    PlayChoice choice = ChoosePlayEntry(PlayListChecks(genre), g_nPlayIndex[genre], bNext != FALSE, m_nRepeatMode == 0);
    if (choice.playEnd) {
        SendToSibling(g_hHostWnd, WM_SIBLING_COMMAND, SIBCMD_PLAY_END, 0);
        if (bNext) StopSlideShow();
        return;
    }
    const CMediaFileEntry* entry = choice.index >= 0 ? PlayListEntry(genre, choice.index) : nullptr;
    if (!entry) return;
    char path[260];
    EntryPathField(*entry, path);
    COPYDATASTRUCT cds = {COPYDATA_PLAY_FILE, sizeof(path), path};
    g_nPlayIndex[genre] = choice.index;
    SendToSibling(g_hHostWnd, WM_COPYDATA, (WPARAM)m_hWnd, (LPARAM)&cds);
}

void CMainFrame::StartSlideShow()
{
    SetTimer(IDT_SLIDESHOW, SlideIntervalSeconds(ReadSlideChangeTime()) * 1000, nullptr);
    m_bSlideShow = 1;
}

void CMainFrame::StopSlideShow()
{
    if (!m_bSlideShow) return;
    KillTimer(IDT_SLIDESHOW);
    m_bSlideShow = 0;
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != IDT_SLIDESHOW) {
        Default();
        return;
    }
    PlayNextChecked();
    CView* property = GetPropertyView();
    if (property && Links().propertyPane->IsPlayListPanelOpen(property) && IsGenre(g_nCurGenre))
        Links().propertyPane->SelectPlayPosition(property, g_nPlayIndex[g_nCurGenre]);
}

// ---------------------------------------------------------------------------------------------
// Files for the play list

void CMainFrame::AddFileToPlayList(const char* lpszLibrary, const char* lpszPath, int nGenre)
{
    if (!IsGenre(nGenre) || !lpszPath || !*lpszPath) return;
    FrameLinks& links = Links();
    // The library name as the album keeps it: cut to its field, never inside a character.
    char library[sizeof(CMediaFileEntry::szLibrary)];
    CopyFieldText(library, lpszLibrary ? lpszLibrary : "");
    CView* album = GetFileManagerView();
    // In search mode the album pane would first ask to leave it: the genre follows the file
    // list's tab instead, and the search results stay as they are.
    if (!g_bSearchMode) links.albumPane->SelectGenre(album, nGenre);
    links.albumPane->InsertLibrary(album, nGenre, library);

    CView* files = GetImageView();
    links.fileList->SelectGenreTab(files, nGenre);
    CMediaFileEntry entry;
    if (!BuildFileEntryFromPath(lpszPath, library, FileSizeOnDisk(lpszPath), entry)) return;
    links.fileList->AddEntryToAlbum(files, nGenre, entry);
    // A file the album had already keeps its library, in the play list too.
    if (const CMediaFileEntry* record = FindAlbumRecord(nGenre, entry))
        CopyFieldText(entry.szLibrary, record->szLibrary);

    // A file is in a play list once: one there already is checked for playing again. The panel
    // shows the play list of the file list's genre (another one while a switch is under way).
    CView* property = GetPropertyView();
    if (!links.buttonBar->IsPlayListPanelShown(GetMenuView()) || !property || nGenre != g_nCurGenre) {
        AddToPlayList(nGenre, entry);
    } else {
        links.propertyPane->RefillPlayListRows(property);
        if (CMediaFileEntry* present = FindPlayListEntry(nGenre, entry)) {
            present->bChecked = 1;
        } else {
            links.propertyPane->AddPlayListRow(property, entry);
            links.propertyPane->StorePlayListRows(property);
        }
        links.propertyPane->RefillPlayListRows(property);
    }
    m_bAlbumChanged = 1;
    links.fileList->SaveAllLists(files);
}

void CMainFrame::AddPlayerFileToPlayList()
{
    CString group, file;
    if (!ReadPlayerGroupName(group) || !ReadPlayerFileName(file)) return;
    AddFileToPlayList(group, file, GenreOfPlayerFile(file));
}
