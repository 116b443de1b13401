/*
 * Decides whether the automatic folder search is offered, and passes the AutoSearch dialog's
 * requests on to the frame's panes, the button bar and free functions.
 */
#include "app/FrameAutoSearch.h"
#include "app/MainFrame.h"
#include "app/SiblingRegistry.h"
#include "panes/ExplorerView.h"

bool ShouldOfferAutoSearch(DWORD dwFirstExec, bool bHostFound, bool bRequested, const int anCounts[3])
{
    if (dwFirstExec == 1) return false;
    if (bHostFound && !bRequested) return false;
    // One empty genre is enough for the offer: counts 3, 0, 5 give true, counts 3, 1, 5 give
    // false.
    return !(anCounts[0] && anCounts[1] && anCounts[2]);
}

CExplorerPanelDlg* CFrameAutoSearchSite::GetExplorerPanel()
{
    CView* pane = m_pFrame->GetExplorerView();
    // A missing pane, or one of another class, gives null.
    CExplorerView* view = pane ? dynamic_cast<CExplorerView*>(pane) : nullptr;
    return view ? &view->GetPanel() : nullptr;
}

BOOL CFrameAutoSearchSite::ReadHostPath(CString& path) { return ::ReadHostPath(path); }

void CFrameAutoSearchSite::WriteFirstExec(int nValue) { ::WriteFirstExec((DWORD)nValue); }

void CFrameAutoSearchSite::ShowStopLook()
{
    GetFrameLinks().buttonBar->ShowStopLook(m_pFrame->GetMenuView(), g_nSizeClass);
}

void CFrameAutoSearchSite::UpdateSearchButton(BOOL bFolderChecked)
{
    GetFrameLinks().buttonBar->UpdateSearchButton(m_pFrame->GetMenuView(), g_nSizeClass, bFolderChecked);
}

void CFrameAutoSearchSite::StartAutoSearch()
{
    // Posted, so this returns before the search message is handled; without a window nothing
    // happens.
    if (m_pFrame->m_hWnd) m_pFrame->PostMessage(m_pFrame->m_nSearchAsMsg, 0, 0);
}
