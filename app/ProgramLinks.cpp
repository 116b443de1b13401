// The frame's links to the parts of the program that exist: the program-wide font (the font
// manager), the album group pane, the folder tree pane (with its keyboard commands) and the
// folder search it runs, the dock pane. The others are still stand-ins.
#include "app/FrameLinks.h"
#include "app/KYZLView.h"
#include "controls/FontManager.h"
#include "library/SearchResultStore.h"
#include "panes/ExplorerView.h"
#include "panes/FileManagerView.h"
#include "panes/GenreState.h"

namespace {

CExplorerView* AsExplorerView(CView* pane)
{
    return pane ? dynamic_cast<CExplorerView*>(pane) : nullptr;
}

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
    int GetFontHeight() override
    {
        if (CFontSettings* settings = g_fontManager.GetSettings()) return settings->GetCurrentLogFont()->lfHeight;
        // No settings (yet or any more): the menu font, which the program font starts from.
        NONCLIENTMETRICSA m{};
        m.cbSize = sizeof(m);
        if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0)) return m.lfMenuFont.lfHeight;
        return -12;
    }
    void AddFontWindow(HWND wnd) override { g_fontManager.AddFontWindow(wnd); }
    void RemoveFontWindow(HWND wnd) override { g_fontManager.RemoveFontWindow(wnd); }
    BOOL IsModified() override { return g_fontManager.IsModified(); }
    void DestroySettings() override { g_fontManager.DestroySettings(); }
};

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

CAlbumGroupDlg* AlbumPanel(CView* pane)
{
    CFileManagerView* view = AsAlbumView(pane);
    return view ? view->GetPanel() : nullptr;
}

CAlbumGroupListCtrl* AlbumTree(CView* pane, int genre)
{
    CAlbumGroupDlg* panel = AlbumPanel(pane);
    return panel && IsValidGenre(genre) ? &panel->m_albumLists[genre] : nullptr;
}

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
        g_nAlbumRootKind = -1;
        g_bRestoreGenreButton = 0;
    }
    void SwitchGenre(CView* pane, int genre) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->SwitchGenre(genre);
    }
    void OnGenreSwitched(CView* pane, int) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) {
            panel->RefreshCurrentList();
            panel->NotifyCurrentGroup();
        }
    }
    void SetAlbumHighlight(CView* pane, BOOL bActive) override
    {
        g_bAlbumPaneActive = bActive ? 1 : 0;
        if (!bActive) g_bAlbumPaneRefocused = 0;
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->CurrentTree().EnsureSelectionVisible();
    }
    void RefreshGroupNodes(CView* pane) override
    {
        if (CAlbumGroupDlg* panel = AlbumPanel(pane)) panel->CurrentTree().RefreshGroupNodes();
    }
    int GetAlbumGenre() override { return g_nAlbumGenre; }
    void HighlightGenreButton(CView* pane, BOOL bOn, int genre) override
    {
        if (CFileManagerView* view = AsAlbumView(pane)) view->HighlightGenreButton(genre, bOn);
    }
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
        if (CAlbumGroupDlg* panel = AlbumPanel(pane); panel && IsValidGenre(genre)) panel->UpdateGenreButtons(genre);
    }
    void InsertLibrary(CView* pane, int genre, const char* name) override
    {
        if (CAlbumGroupListCtrl* tree = AlbumTree(pane, genre); tree && name) tree->InsertLibrary(name);
    }
};

class CProgramSearchLink : public ISearchLink {
public:
    BOOL IsSearchRunning(CView* explorerPane) override
    {
        if (g_bSearching) return TRUE;
        CExplorerView* view = AsExplorerView(explorerPane);
        return view && view->GetPanel().IsSearchRunning();
    }
    void RequestSearchStop() override { g_bSearching = 0; }
    void ResetAutoSearch() override { g_bAutoSearch = 0; }
};

}  // namespace

FrameLinks ProgramFrameLinks()
{
    static CProgramFontLink fonts;
    static CProgramExplorerLink explorer;
    static CProgramSearchLink search;
    static CProgramAlbumPaneLink album;
    FrameLinks links{};
    InstallStandIns(links);
    links.albumPane = &album;
    links.paneClasses[kPaneAlbum] = RUNTIME_CLASS(CFileManagerView);
    links.fonts = &fonts;
    links.explorerPane = &explorer;
    links.search = &search;
    links.paneClasses[kPaneExplorer] = RUNTIME_CLASS(CExplorerView);
    links.paneClasses[kPaneDock] = RUNTIME_CLASS(CKYZLView);
    return links;
}
