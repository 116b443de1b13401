/*
 * Builds and takes down the nested splitters that hold the main frame's six panes. CreateLayout
 * works from the outside in, since each inner splitter needs its parent's window and a cell id
 * from it. DestroyLayout starts from the contents: thumbnail worker first, then the file-list
 * panel, then the splitters. StopThumbnailWorker is a step of that shut-down. DeleteSplitters is
 * shared with the destructor, which finds no splitters left to free once DestroyLayout has run.
 */
#include "app/PaneLayoutWnd.h"

IMPLEMENT_DYNAMIC(CPaneLayoutWnd, CSplitterWnd)

BEGIN_MESSAGE_MAP(CPaneLayoutWnd, CSplitterWnd)
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CPaneLayoutWnd::CPaneLayoutWnd() = default;

CPaneLayoutWnd::~CPaneLayoutWnd()
{
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    DeleteSplitters();
}

int CPaneLayoutWnd::HitTest(CPoint) const { return noHit; }

void CPaneLayoutWnd::OnWindowPosChanging(WINDOWPOS*)
{
    // Taken as asked: no default processing.
}

BOOL CPaneLayoutWnd::CreateLayout(CFrameWnd* pFrame, const CRuntimeClass* const paneClasses[kPaneCount],
                                  CCreateContext* pContext)
{
    for (int i = 0; i < kPaneCount; ++i) {
        m_pViewClasses[i] = paneClasses[i];
        m_sizeViews[i] = CSize(0, 0);
    }
    m_pContext = pContext;
    if (!CreateStatic(pFrame, 2, 1, m_dwChildStyle, AFX_IDW_PANE_FIRST)) return FALSE;

    // The pointer is stored before the window is created, so a FALSE return leaves the splitters
    // made so far for DeleteSplitters. The id names the parent's cell: MFC counts 16 per row, so
    // (1, 0) is AFX_IDW_PANE_FIRST + 16.
    m_pLower = new CHideSplitterWnd;
    if (!m_pLower->CreateStaticGrid(this, 1, 2, m_dwChildStyle, IdFromRowCol(1, 0))) return FALSE;
    if (!CreateView(0, 0, m_pViewClasses[kPaneButtonBar], m_sizeViews[kPaneButtonBar], pContext)) return FALSE;

    m_pLeft = new CHideSplitterWnd;
    if (!m_pLeft->CreateStaticGrid(m_pLower, 2, 1, m_dwChildStyle, m_pLower->IdFromRowCol(0, 0))) return FALSE;
    if (!m_pLeft->CreateView(0, 0, m_pViewClasses[kPaneAlbum], m_sizeViews[kPaneAlbum], pContext)) return FALSE;
    if (!m_pLeft->CreateView(1, 0, m_pViewClasses[kPaneExplorer], m_sizeViews[kPaneExplorer], pContext)) return FALSE;

    m_pRight = new CHideSplitterWnd;
    if (!m_pRight->CreateStaticGrid(m_pLower, 3, 1, m_dwChildStyle, m_pLower->IdFromRowCol(0, 1))) return FALSE;
    if (!m_pRight->CreateView(0, 0, m_pViewClasses[kPaneDock], m_sizeViews[kPaneDock], pContext)) return FALSE;
    if (!m_pRight->CreateView(1, 0, m_pViewClasses[kPaneFileList], m_sizeViews[kPaneFileList], pContext)) return FALSE;
    if (!m_pRight->CreateView(2, 0, m_pViewClasses[kPaneProperty], m_sizeViews[kPaneProperty], pContext)) return FALSE;
    return TRUE;
}

void CPaneLayoutWnd::StopThumbnailWorker(FrameLinks& links, CView* pFileListPane)
{
    if (!pFileListPane || !links.fileList->IsThumbnailWorkerRunning(pFileListPane)) return;
    links.fileList->RequestThumbnailStop(pFileListPane);
    // The unsigned subtraction below survives a wrap of the tick counter: from 0xFFFFFF00 to 0x100
    // it gives 0x200, or 512 ms.
    DWORD start = ::GetTickCount();
    while (links.fileList->IsThumbnailWorkerRunning(pFileListPane) && ::GetTickCount() - start < kThumbnailStopPumpMs)
        if (!AfxPumpMessagesFor(20)) break;
    links.fileList->WaitForThumbnailWorker(pFileListPane);
}

void CPaneLayoutWnd::DestroyLayout(FrameLinks& links, CView* pFileListPane, CWnd* pMainWnd)
{
    if (pFileListPane) {
        // The worker goes before the rows it fills: no message runs after they are deleted.
        if (links.fileList->IsThumbnailWorkerRunning(pFileListPane)) {
            if (pMainWnd && pMainWnd->m_hWnd) pMainWnd->ShowWindow(SW_HIDE);
            StopThumbnailWorker(links, pFileListPane);
        }
        links.fileList->DeleteAllRows(pFileListPane);
        links.fileList->DestroyControls(pFileListPane);
        links.fileList->DeletePanel(pFileListPane);
    }
    DeleteSplitters();
}

void CPaneLayoutWnd::DeleteSplitters()
{
    // The inner splitters go before the one that contains them. Each member is cleared before its
    // delete, so a second call only deletes null pointers, which does nothing.
    for (CHideSplitterWnd** p : {&m_pRight, &m_pLeft, &m_pLower}) {
        CHideSplitterWnd* s = *p;
        *p = nullptr;
        delete s;
    }
}
