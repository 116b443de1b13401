/*
 * Hosts the explorer panel as a child that fills the pane's client area and passes the main
 * frame's requests on to it. Creation makes the panel, fits it and then registers for font
 * changes. Destruction goes the other way, and the search worker is ended before the panel's
 * window goes. The search results are freed last, when no worker can still be filling them.
 */
#include "panes/ExplorerView.h"
#include "panes/PaneFrame.h"
#include "res/explorer.h"

IMPLEMENT_DYNCREATE(CExplorerView, CTreeView)

BEGIN_MESSAGE_MAP(CExplorerView, CTreeView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_VIEW_NOTIFY, OnViewNotify)
END_MESSAGE_MAP()

BOOL CExplorerView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CHILD | WS_VISIBLE | WS_BORDER;
    return CTreeView::PreCreateWindow(cs);
}

int CExplorerView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTreeView::OnCreate(lpcs) == -1) return -1;
    if (!m_panel.Create(IDD_EXPLORER_PANEL, this)) return -1;
    FitPanel();
    m_panel.ShowWindow(SW_SHOW);
    // A new program font (the configuration panel's Apply) reaches the pane at once.
    g_fontManager.AddFontUser(this);
    return 0;
}

void CExplorerView::FitPanel()
{
    // WM_SIZE can arrive while the panel has no window, before it is created or after it is
    // destroyed.
    if (!m_panel.m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    m_panel.MoveWindow(0, 0, client.Width(), client.Height());
    m_panel.Layout();
}

void CExplorerView::OnSize(UINT nType, int cx, int cy)
{
    CTreeView::OnSize(nType, cx, cy);
    FitPanel();
}

void CExplorerView::OnSetFocus(CWnd*)
{
    ActivateTree();
}

void CExplorerView::OnDestroy()
{
    g_fontManager.RemoveFontUser(this);
    // A running search ends before the panel and its folder list go.
    m_panel.StopSearchAndWait();
    if (m_panel.m_hWnd) m_panel.DestroyWindow();
    CTreeView::OnDestroy();
}

void CExplorerView::PostNcDestroy()
{
    CSearchResultStore().FreeSlot(SEARCH_SLOT);
    CTreeView::PostNcDestroy();
}

void CExplorerView::ResetSearchResults()
{
    // The worker fills the live result set, so it must have ended before the slot is freed.
    m_panel.StopSearchAndWait();
    CSearchResultStore().FreeSlot(SEARCH_SLOT);
}

void CExplorerView::StartSearch()
{
    m_panel.StartSearchThread();
}

LRESULT CExplorerView::OnViewNotify(WPARAM wParam, LPARAM lParam)
{
    ReceiveViewNotify(PANE_FOLDER_TREE, wParam, lParam);
    return 0;
}

void CExplorerView::ActivateTree()
{
    PostViewNotify(PANE_ALBUM, VN_ALBUM_HIGHLIGHT_OFF, 0);
    if (m_panel.m_tree.m_hWnd) m_panel.m_tree.SetFocus();
}

void CExplorerView::ToggleCaretFolder()
{
    m_panel.m_tree.ToggleCaretSubtree();
    GetPaneFrame()->UpdateSearchButton();
}

void CExplorerView::ApplyFont()
{
    HFONT font = GetPaneFrame()->GetProgramFont();
    if (!font || !m_panel.m_hWnd) return;
    m_panel.SetFont(font, TRUE);
    m_panel.m_tree.SetFont(font, TRUE);
    m_panel.m_tree.Invalidate();
    m_panel.Invalidate();
    // Layout follows SetFont because the header's height, and so the tree's place below it, comes
    // from the new font.
    m_panel.Layout();
    m_panel.UpdateWindow();
}
