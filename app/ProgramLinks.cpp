// The frame's links to the parts of the program that exist: the program-wide font (the font
// manager), the album group pane, the folder tree pane (with its keyboard commands) and the
// folder search it runs, the dock pane, the file-list pane with its panel. The shell's parts
// (the button bar, the property pane) are put in by InstallShellLinks.
#include "app/FrameLinks.h"
#include "app/KYZLView.h"
#include "app/SiblingLogic.h"
#include "controls/FontManager.h"
#include "library/SearchResultStore.h"
#include "panes/ExplorerView.h"
#include "panes/FileManagerView.h"
#include "panes/GenreState.h"
#include "panes/ImageView.h"
#include "panes/MediaListState.h"
#include "panes/PaneNotify.h"

namespace {

// Gives null for a missing pane and for a pane of another class, so callers need just one test
// before they use the view.
CExplorerView* AsExplorerView(CView* pane)
{
    return pane ? dynamic_cast<CExplorerView*>(pane) : nullptr;
}

// Passes the frame's font calls on to g_fontManager. It holds no state of its own, so what it
// answers is whatever the manager holds at the time of the call.
class CProgramFontLink : public IFontLink {
public:
    void LoadSettings() override
    {
        g_fontManager.CreateSettings();
        g_fontManager.LoadFontType();
        g_fontManager.LoadSettings();
        g_fontManager.CreateCurrentFont();
    }
    void PublishSharedFont() override { g_fontManager.PublishSharedFont(); }
    // Tries three sources in turn: the current program font, the system's menu font, then a fixed
    // height. The result is in LOGFONT form, where a negative value is the character height
    // without internal leading, so callers must keep the sign.
    int GetFontHeight() override
    {
        if (CFontSettings* settings = g_fontManager.GetSettings()) return settings->GetCurrentLogFont()->lfHeight;
        // No settings (yet or any more): the menu font, which the program font starts from.
        NONCLIENTMETRICSA m{};
        // The structure's size has to be filled in before the call, because Windows uses it to
        // tell which layout the caller was built with.
        m.cbSize = sizeof(m);
        if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0)) return m.lfMenuFont.lfHeight;
        // Reached only when the system call fails too: characters 12 pixels high, which is 9
        // points at 96 DPI (9 * 96 / 72 = 12).
        return -12;
    }
    void AddFontWindow(HWND wnd) override { g_fontManager.AddFontWindow(wnd); }
    void RemoveFontWindow(HWND wnd) override { g_fontManager.RemoveFontWindow(wnd); }
    BOOL IsModified() override { return g_fontManager.IsModified(); }
    void DestroySettings() override { g_fontManager.DestroySettings(); }
};

// Translates the frame's generic CView pointer into calls on the folder tree pane. ApplyFont,
// ActivateTree and ToggleCaretFolder go to the view, the others to its panel or the panel's tree.
// When the pane is missing or of another class, the commands do nothing and the query answers
// FALSE.
class CProgramExplorerLink : public IExplorerPaneLink {
public:
    void ApplyFont(CView* pane) override
    {
        if (CExplorerView* view = AsExplorerView(pane)) view->ApplyFont();
    }
    BOOL HasCheckedVisibleFolder(CView* pane) override
    {
        CExplorerView* view = AsExplorerView(pane);
        return view && view->GetPanel().HasCheckedFolder();
    }
    void ActivateTree(CView* pane) override
    {
        if (CExplorerView* view = AsExplorerView(pane)) view->ActivateTree();
    }
    void ToggleCaretFolder(CView* pane) override
    {
        if (CExplorerView* view = AsExplorerView(pane)) view->ToggleCaretFolder();
    }
    void OnLeftRightKey(CView* pane, BOOL bRight) override
    {
        if (CExplorerView* view = AsExplorerView(pane)) view->GetPanel().m_tree.OnLeftRightKey(bRight);
    }
    void ShowFolderMenuAtCaret(CView* pane) override
    {
        if (CExplorerView* view = AsExplorerView(pane)) view->GetPanel().m_tree.ShowFolderMenuAtCaret();
    }
    void RefreshDrives(CView* pane) override
    {
        if (CExplorerView* view = AsExplorerView(pane)) view->GetPanel().m_tree.RefreshDrives();
    }
    void UncheckVisibleFolders(CView* pane) override
    {
        if (CExplorerView* view = AsExplorerView(pane)) view->GetPanel().m_tree.UncheckVisibleItems();
    }
};

CFileManagerView* AsAlbumView(CView* pane)
{
    return pane ? dynamic_cast<CFileManagerView*>(pane) : nullptr;
}

// Null has two causes here: the pane is not the album view, or the view has no panel at the
// moment. Callers treat both alike and skip the call.
CAlbumGroupDlg* AlbumPanel(CView* pane)
{
    CFileManagerView* view = AsAlbumView(pane);
    return view ? view->GetPanel() : nullptr;
}

// Gives the address of the tree for one genre, which need not be the one on show. The genre is
// checked before it indexes m_albumLists, so a bad value yields null and not a pointer outside the
// array.
CAlbumGroupListCtrl* AlbumTree(CView* pane, int genre)
{
    CAlbumGroupDlg* panel = AlbumPanel(pane);
    return panel && IsValidGenre(genre) ? &panel->m_albumLists[genre] : nullptr;
}

// Forwards to one of three levels of the album pane: the view, its panel, or the tree of a given
// genre. Each level has its own helper above, and a null from it turns the call into a no-op.
// ResetTreeState and GetAlbumGenre take no pane and work on shared globals alone.
class CProgramAlbumPaneLink : public IAlbumPaneLink {
public:
    void EnableGroupNotify(CView* pane, BOOL bEnable) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->EnableGroupNotify(bEnable);
    }
    void RefreshCurrentList(CView* pane) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->RefreshCurrentList();
    }
    void NotifyCurrentGroup(CView* pane) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->NotifyCurrentGroup();
    }
    void ApplySizeClass(CView* pane, int sizeClass) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->ApplySizeClass(sizeClass);
    }
    void ApplyFont(CView* pane) override
    {
        if (CFileManagerView* view = AsAlbumView(pane)) view->ApplyFont();
    }
    void ResetTreeState() override
    {
        // Only globals are written, so this can run while no album pane exists.
        g_nAlbumRootKind = -1;
        g_bRestoreGenreButton = 0;
    }
    void SwitchGenre(CView* pane, int genre) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->SwitchGenre(genre);
    }
    void RefreshGroupNodes(CView* pane) override
    {
        // Acts on the panel's current tree, unlike RebuildGroupTree, which takes the genre from
        // its caller.
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->CurrentTree().RefreshGroupNodes();
    }
    int GetAlbumGenre() override { return g_nAlbumGenre; }
    void HighlightGenreButton(CView* pane, BOOL bOn, int genre) override
    {
        // The view takes the genre first and the flag second, the reverse of this interface. BOOL
        // is an int, so the compiler would not notice if the two were swapped.
        if (CFileManagerView* view = AsAlbumView(pane)) view->HighlightGenreButton(genre, bOn);
    }
    // The int from the interface is ignored: the view is asked for its album list without a genre
    // or item.
    void FocusAlbumList(CView* pane, int) override
    {
        if (CFileManagerView* view = AsAlbumView(pane)) view->FocusAlbumList();
    }
    void OnEnterKey(CView* pane, int item) override
    {
        if (CFileManagerView* view = AsAlbumView(pane)) view->OnEnterKey(item);
    }
    void SelectGenre(CView* pane, int genre) override
    {
        if (CFileManagerView* view = AsAlbumView(pane)) view->SelectGenre(genre);
    }
    void ExpandOrCollapseSelection(CView* pane, int genre, BOOL bExpand) override
    {
        if (CAlbumGroupListCtrl* tree = AlbumTree(pane, genre)) tree->ExpandOrCollapseSelection(bExpand);
    }
    void TryInsertLibrary(CView* pane) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->TryInsertLibrary();
    }
    void TryModifyLibrary(CView* pane) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->TryModifyLibrary();
    }
    void TryDeleteLibrary(CView* pane) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->TryDeleteLibrary();
    }
    void TryDeleteDrive(CView* pane) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->TryDeleteDrive();
    }
    void TryDeleteExtension(CView* pane) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->TryDeleteExtension();
    }
    void RebuildGroupTree(CView* pane, int genre) override
    {
        if (CAlbumGroupListCtrl* tree = AlbumTree(pane, genre)) tree->RebuildGroupTree();
    }
    void ClickGenreButton(CView* pane, int genre) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->ClickGenreButton(genre);
    }
    void UpdateGenreButtons(CView* pane, int genre) override
    {
        // Both conditions must hold: a panel alone is not enough, since the genre is passed on
        // only after IsValidGenre accepts it.
        if (CAlbumGroupDlg* panel = AlbumPanel(pane); panel && IsValidGenre(genre)) panel->UpdateGenreButtons(genre);
    }
    void InsertLibrary(CView* pane, int genre, const char* name) override
    {
        // A null name is dropped here, so the tree is never handed one by this link.
        if (CAlbumGroupListCtrl* tree = AlbumTree(pane, genre); tree && name) tree->InsertLibrary(name);
    }
};

// Combines the shared search flags with the state of the folder tree's panel. Stopping takes two
// steps for the caller: RequestSearchStop clears the flag and returns at once, then
// IsSearchRunning tells whether the panel still reports a search.
class CProgramSearchLink : public ISearchLink {
public:
    BOOL IsSearchRunning(CView* explorerPane) override
    {
        // A set flag answers TRUE even without a pane. With the flag clear the panel decides, so a
        // search that was asked to stop still counts as running for as long as the panel says so.
        // Without a view the flag is all there is to go by.
        if (g_bSearching) return TRUE;
        CExplorerView* view = AsExplorerView(explorerPane);
        return view && view->GetPanel().IsSearchRunning();
    }
    void RequestSearchStop() override { g_bSearching = 0; }
    void ResetAutoSearch() override { g_bAutoSearch = 0; }
    void FreeSearchResults(CView* explorerPane) override
    {
        // With a view, the reset goes through it. Without one, the result slot is freed directly
        // through a store object made just for this call, so the results can be released when no
        // folder tree pane exists.
        if (CExplorerView* view = AsExplorerView(explorerPane))
            view->ResetSearchResults();
        else
            CSearchResultStore().FreeSlot(SEARCH_SLOT);
    }
};

CImageView* AsImageView(CView* pane)
{
    return pane ? dynamic_cast<CImageView*>(pane) : nullptr;
}

// Stricter than AlbumPanel: a panel without a window counts as no panel. Calls that come through
// here after the panel's window has gone are therefore silently skipped, which is why the rows
// have to be deleted while that window still exists.
CFileListDlg* PanelOf(CView* pane)
{
    CImageView* view = AsImageView(pane);
    CFileListDlg* panel = view ? view->GetPanel() : nullptr;
    return panel && panel->m_hWnd ? panel : nullptr;
}

// Serves the file-list pane in three ways. Commands go to the panel through PanelOf or to the view
// through AsImageView. The methods that stand for pane notifications go through Handle, which
// gives the view the same code that RouteImageViewNotify translated into the method call.
class CProgramFileListLink : public IFileListLink {
public:
    void SelectFirstRows(CView* pane) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->SelectFirstRows();
    }
    void ApplySizeClass(CView* pane, int sizeClass) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->ApplySizeClass(sizeClass);
    }
    void ApplyFont(CView* pane) override
    {
        if (CImageView* view = AsImageView(pane)) view->ApplyFont();
    }
    BOOL SaveAlbumChanges(CView* pane) override
    {
        CFileListDlg* panel = PanelOf(pane);
        // FALSE also stands for a missing panel, so it does not by itself mean that a save was
        // tried.
        return panel ? panel->SaveAlbumChanges() : FALSE;
    }
    void DeleteAllRows(CView* pane) override
    {
        if (CFileListDlg* panel = PanelOf(pane))
            for (int genre = 0; genre < 3; ++genre) panel->GetList(genre).DeleteAllRows();
    }
    BOOL IsThumbnailWorkerRunning(CView* pane) override
    {
        CFileListDlg* panel = PanelOf(pane);
        return panel && panel->IsThumbnailWorkerRunning();
    }
    void RequestThumbnailStop(CView* pane) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->RequestThumbnailStop();
    }
    void WaitForThumbnailWorker(CView* pane) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->WaitForThumbnailWorker();
    }
    void DestroyControls(CView* pane) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->DestroyControls();
    }
    void DeletePanel(CView*) override {}  // the view deletes its panel when it goes
    void ApplyRowChange(CView* pane) override { Handle(pane, VN_APPLY_ROW_CHANGE, 0); }
    void RegroupCurrentList(CView* pane, int kind) override { Handle(pane, VN_REGROUP_LIST, kind); }
    void SwitchGenreList(CView* pane, int genre) override { Handle(pane, VN_SHOW_GENRE_LIST, genre); }
    void ClearCurrentList(CView* pane) override { Handle(pane, VN_CLEAR_FILE_LIST, 0); }
    void LoadSearchResults(CView* pane) override { Handle(pane, VN_SEARCH_RESULTS_READY, 0); }
    void ShowSearchResultsList(CView* pane, BOOL snapshot) override
    {
        // Must mirror RouteImageViewNotify, where VN_ENTER_SEARCH_MODE calls this with TRUE and
        // VN_SHOW_SEARCH_RESULTS with FALSE. If the two disagreed, a notification would reach the
        // view as the other one.
        Handle(pane, snapshot ? VN_ENTER_SEARCH_MODE : VN_SHOW_SEARCH_RESULTS, 0);
    }
    void SyncRowPlayFlag(CView* pane) override { Handle(pane, VN_SYNC_ROW_PLAY_FLAG, 0); }
    void SyncPlayListSelection(CView* pane) override { Handle(pane, VN_SYNC_SELECTION, 0); }
    void UncheckRow(CView* pane, int row) override { Handle(pane, VN_LIMIT_REVERT_CHECK, row); }
    BOOL LeavePreviewMode(CView* pane) override
    {
        CFileListDlg* panel = PanelOf(pane);
        // FALSE means that nothing was changed: no panel, or a view mode other than preview. TRUE
        // is returned only after a real switch to the detail mode, so the caller can tell whether
        // the call had an effect.
        if (!panel || g_nViewMode != VIEW_MODE_PREVIEW) return FALSE;
        panel->SetViewMode(VIEW_MODE_DETAIL);
        // Comes after the mode change, so the row images are assigned with the detail mode already
        // set.
        panel->CurrentList().AssignRowImages();
        return TRUE;
    }
    void SetSearchMode(CView* pane, BOOL on) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->SetSearchMode(on);
    }
    void UpdateModeButtons(CView* pane) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->UpdateModeButtons();
    }
    int GetCurrentGenre() override { return g_nCurGenre; }
    void HighlightGenreButton(CView* pane, BOOL on) override
    {
        if (CImageView* view = AsImageView(pane)) view->HighlightGenreButton(on);
    }
    void BeginMenuButtonFocus(CView* pane) override
    {
        if (CImageView* view = AsImageView(pane)) view->BeginMenuButtonFocus();
    }
    void EndMenuButtonFocus(CView* pane) override
    {
        if (CImageView* view = AsImageView(pane)) view->EndMenuButtonFocus();
    }
    void FocusGenreList(CView* pane) override
    {
        // The genre comes from the shared global, the same value that GetCurrentGenre reports, and
        // not from the caller.
        if (CImageView* view = AsImageView(pane)) view->FocusGenreList(g_nCurGenre);
    }
    void OnEnterKey(CView* pane, int) override
    {
        if (CImageView* view = AsImageView(pane)) view->OnEnterKey();
    }
    void SelectGenre(CView* pane, int genre) override
    {
        if (CImageView* view = AsImageView(pane)) view->SelectGenre(genre);
    }
    void CycleMenuButton(CView* pane, BOOL right) override
    {
        // The view expects a key code, so the direction becomes one: TRUE is VK_RIGHT, FALSE is
        // VK_LEFT.
        if (CImageView* view = AsImageView(pane)) view->CycleMenuButton(right ? VK_RIGHT : VK_LEFT);
    }
    void ClearMenuButtonFocus(CView* pane) override
    {
        if (CImageView* view = AsImageView(pane)) view->ClearMenuButtonFocus();
    }
    void SetMenuButtonMark(CView* pane, int button, BOOL show) override
    {
        if (CImageView* view = AsImageView(pane)) view->SetMenuButtonMark(button, show);
    }
    void SendPanelCommand(CView* pane, UINT nID) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->RunCommand(nID);
    }
    BOOL HasSelectedRow(CView* pane) override
    {
        CFileListDlg* panel = PanelOf(pane);
        // The list's window is tested before the selection is asked for, since a list control
        // keeps its selection in the window. No panel, no window and no selected row all give
        // FALSE.
        return panel && panel->CurrentList().m_hWnd && panel->CurrentList().GetSelectedCount() > 0;
    }
    void ShowMoveMenu(CView* pane) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->ShowMoveMenu();
    }
    HWND GetGenreListWindow(CView* pane) override
    {
        CFileListDlg* panel = PanelOf(pane);
        // Null either when there is no panel or when the current list has no window yet, so
        // callers have to test the handle.
        return panel ? panel->CurrentList().m_hWnd : nullptr;
    }
    void OnSaveFiles(CView* pane) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->OnSaveFiles();
    }
    void SaveAllLists(CView* pane) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->SaveAndReport();
    }
    void ShowGroupInList(CView* pane, const char* name) override
    {
        if (CImageView* view = AsImageView(pane)) view->ShowGroupInList(name);
    }
    void ForceAlbumMode(CView* pane) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->ForceAlbumMode(TRUE);
    }
    void SelectGenreTab(CView* pane, int genre) override
    {
        if (CFileListDlg* panel = PanelOf(pane)) panel->SelectGenreTab(genre);
    }
    void AddEntryToAlbum(CView* pane, int genre, const CMediaFileEntry& entry) override
    {
        // The panel takes the entry first and the genre second, the reverse of this interface.
        if (CFileListDlg* panel = PanelOf(pane)) panel->AddEntryToAlbum(entry, genre);
    }
    // Removes one file, given by its path, and returns what the list's own delete returns. 0 also
    // covers the cases where no delete was tried: no panel, a null path, a current list without a
    // window, or a path from which no entry can be built.
    int DeleteFileFromAlbum(CView* pane, const char* path) override
    {
        CFileListDlg* panel = PanelOf(pane);
        if (!panel || !path) return 0;
        CFileListCtrl& list = panel->CurrentList();
        if (!list.m_hWnd) return 0;
        // This changes the selection the user sees, and it does so in search mode too, where the
        // selection is not used for the delete.
        list.SelectFileByPath(path);
        // Outside search mode with a selected row, the delete works on the selection. In search
        // mode that way is closed even when a row is selected, and the entry built below from the
        // path is used instead.
        if (!g_bSearchMode && list.GetSelectedCount() > 0) return list.DeleteSelectedFromAlbum();
        // Search results, or an album group without the file: it leaves the album by itself.
        CMediaFileEntry file;
        if (!BuildFileEntryFromPath(path, "", 0, file)) return 0;
        return list.DeleteFileFromAlbum(file);
    }

private:
    // Calls the view directly and does not post, so the work is done when the link's method
    // returns. A pane that is not a CImageView drops the code. HandleViewNotify must not send the
    // code back to the route, or the two would call each other without end.
    static void Handle(CView* pane, WPARAM code, LPARAM arg)
    {
        if (CImageView* view = AsImageView(pane)) view->HandleViewNotify(code, arg);
    }
};

// The file-list pane's notifications go through the frame's link in use (tests put theirs in).
BOOL RouteImageViewNotify(CImageView* view, WPARAM code, LPARAM arg)
{
    // Read anew for each notification, so a link exchanged at run time takes effect with the next
    // code. The pointer is used without a test, so the frame needs a file-list link before the
    // first notification arrives.
    IFileListLink* files = GetFrameLinks().fileList;
    // With CProgramFileListLink in place the code makes a round trip: VN_REGROUP_LIST with arg 2
    // becomes RegroupCurrentList(view, 2), and Handle turns that back into VN_REGROUP_LIST with 2
    // for the view. A new code needs a case here and a method in the link.
    switch (code) {
    case VN_APPLY_ROW_CHANGE: files->ApplyRowChange(view); break;
    case VN_REGROUP_LIST: files->RegroupCurrentList(view, (int)arg); break;
    case VN_SHOW_GENRE_LIST: files->SwitchGenreList(view, (int)arg); break;
    case VN_CLEAR_FILE_LIST: files->ClearCurrentList(view); break;
    case VN_SEARCH_RESULTS_READY: files->LoadSearchResults(view); break;
    case VN_SHOW_SEARCH_RESULTS: files->ShowSearchResultsList(view, FALSE); break;
    case VN_SYNC_ROW_PLAY_FLAG: files->SyncRowPlayFlag(view); break;
    case VN_SYNC_SELECTION: files->SyncPlayListSelection(view); break;
    case VN_LIMIT_REVERT_CHECK: files->UncheckRow(view, (int)arg); break;
    case VN_ENTER_SEARCH_MODE: files->ShowSearchResultsList(view, TRUE); break;
    }
    // TRUE is returned for codes without a case as well, so the result does not tell whether a
    // link method was called.
    return TRUE;
}

}  // namespace

// Collects the links and view classes of these parts for the frame. The link objects are static,
// because the returned structure holds plain pointers to them. A second call returns the same
// objects.
FrameLinks ProgramFrameLinks()
{
    static CProgramFontLink fonts;
    static CProgramExplorerLink explorer;
    static CProgramSearchLink search;
    static CProgramAlbumPaneLink album;
    static CProgramFileListLink fileList;
    // Starts out empty, so entries that are not assigned below stay null until someone else fills
    // them.
    FrameLinks links{};
    links.albumPane = &album;
    // Class and link belong together: the album link casts its pane to CFileManagerView, so with
    // an unrelated class in this slot its pane calls would do nothing. The same holds for the tree
    // and file-list slots below.
    links.paneClasses[kPaneAlbum] = RUNTIME_CLASS(CFileManagerView);
    links.fonts = &fonts;
    links.explorerPane = &explorer;
    links.search = &search;
    links.fileList = &fileList;
    links.paneClasses[kPaneExplorer] = RUNTIME_CLASS(CExplorerView);
    links.paneClasses[kPaneDock] = RUNTIME_CLASS(CKYZLView);
    links.paneClasses[kPaneFileList] = RUNTIME_CLASS(CImageView);
    // A side effect beyond filling the structure: from here on, the file-list view's notifications
    // go to RouteImageViewNotify. That function uses the links the frame has in use, not this
    // local copy.
    SetImageViewNotifyRoute(RouteImageViewNotify);
    return links;
}
