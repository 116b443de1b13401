#pragma once
#include "controls/FontManager.h"
#include "framework/TreeView.h"
#include "panes/ExplorerPanelDlg.h"

// The folder-tree pane, the lower pane of the main window's left column. A tree view that never
// uses its own tree: it hosts the explorer panel over its whole client area and is the pane's
// entry point for the main frame.
class CExplorerView : public CTreeView, public IProgramFontUser {
    DECLARE_DYNCREATE(CExplorerView)
public:
    CExplorerView() = default;

    // The search button and the search hot key.
    void StartSearch();
    // Gives the folder tree the focus and tells the album pane to drop its highlight.
    void ActivateTree();
    // Enter while the folder tree's window number is current.
    void ToggleCaretFolder();
    // Sends the program's font to the panel and the tree and lays them out again.
    void ApplyFont();
    void ApplyProgramFont(CFont*) override { ApplyFont(); }
    // Frees the search results (the return to album mode): a running search is stopped and
    // waited for first.
    void ResetSearchResults();

    CExplorerPanelDlg& GetPanel() { return m_panel; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    // Pane notifications: the pane passes VN_SHOW_SEARCH_RESULTS on to the file-list pane.
    afx_msg LRESULT OnViewNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CExplorerPanelDlg m_panel;

private:
    void FitPanel();
};
