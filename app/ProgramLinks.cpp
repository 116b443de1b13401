// The frame's links to the parts of the program that exist: the program-wide font (the font
// manager), the folder tree pane (with its keyboard commands) and the folder search it runs,
// the dock pane. The others are still stand-ins.
#include "app/FrameLinks.h"
#include "app/KYZLView.h"
#include "controls/FontManager.h"
#include "library/SearchResultStore.h"
#include "panes/ExplorerView.h"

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
    FrameLinks links{};
    InstallStandIns(links);
    links.fonts = &fonts;
    links.explorerPane = &explorer;
    links.search = &search;
    links.paneClasses[kPaneExplorer] = RUNTIME_CLASS(CExplorerView);
    links.paneClasses[kPaneDock] = RUNTIME_CLASS(CKYZLView);
    return links;
}
