#pragma once
#include "app/FrameLinks.h"
#include "controls/HideSplitterWnd.h"

// The main frame's client area: a splitter of two rows (the button bar above, the rest below)
// whose bar never moves, nesting three hideable-row splitters:
//   outer (2 x 1, id AFX_IDW_PANE_FIRST): row 0 the button bar, row 1 the lower splitter;
//   lower (1 x 2): column 0 the left splitter, column 1 the right splitter;
//   left (2 x 1): the album group pane above the folder tree pane;
//   right (3 x 1): the dock pane, the file-list pane and the property pane.
class CPaneLayoutWnd : public CSplitterWnd {
    DECLARE_DYNAMIC(CPaneLayoutWnd)
public:
    CPaneLayoutWnd();
    ~CPaneLayoutWnd() override;  // the nested splitters still there go with it

    // Builds the arrangement in the frame with the six pane classes (PaneSlot order), each
    // view 0 x 0 at first.
    BOOL CreateLayout(CFrameWnd* pFrame, const CRuntimeClass* const paneClasses[kPaneCount],
                      CCreateContext* pContext);
    // The outer bar is never hit: no split cursor, no dragging.
    int HitTest(CPoint pt) const override;

    // Stops the file-list panel's thumbnail worker when it runs: its stop is asked for, messages
    // run (so its last messages are handled) until it has ended or the pump time is up, and
    // then its end is awaited. Nothing is done when no worker runs.
    static void StopThumbnailWorker(FrameLinks& links, CView* pFileListPane);
    // Shut-down of the panes: a thumbnail worker still running stopped first (the main window
    // hidden meanwhile), so that no message runs once the rows are gone; then the file-list
    // panel's lists emptied, its controls destroyed and the panel deleted; then the right, the
    // left and the lower splitter deleted with their views.
    void DestroyLayout(FrameLinks& links, CView* pFileListPane, CWnd* pMainWnd);
    void DeleteSplitters();

    CHideSplitterWnd* m_pLower = nullptr;
    CHideSplitterWnd* m_pLeft = nullptr;
    CHideSplitterWnd* m_pRight = nullptr;
    CSize m_sizeViews[kPaneCount];
    const CRuntimeClass* m_pViewClasses[kPaneCount] = {};
    DWORD m_dwChildStyle = WS_CHILD | WS_VISIBLE;
    CCreateContext* m_pContext = nullptr;
    int m_nArrangement = 6;

    // How long messages run while the thumbnail worker stops at shut-down, before its end is
    // awaited.
    static const DWORD kThumbnailStopPumpMs = 1000;

protected:
    afx_msg void OnWindowPosChanging(WINDOWPOS* pPos);
    DECLARE_MESSAGE_MAP()
};
