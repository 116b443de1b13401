#pragma once
#include "framework/Frame.h"

// One row's or column's sizes in pixels: the least it is laid out with, the size it asks for,
// and the size it got at the last layout.
struct CRowColInfo {
    int nMinSize;
    int nIdealSize;
    int nCurSize;
};

// Shares nAvailable pixels among count rows (or columns) that are separated by bars of nGap
// pixels, writing each entry's current size:
// - every entry but the last gets its ideal size (raised to its minimum); the last takes the
//   rest;
// - an entry that would get less than its minimum (or nothing, when the space has run out)
//   takes the missing pixels from the others' surplus over their minimum, the last entry first
//   (while it still holds "the rest", it alone pays, and its ideal shrinks by what it gave);
// - an entry after which no more than one bar's room is left absorbs that remainder, less
//   (nGap - nBorder) pixels;
// - finally no entry is below its minimum: when the minima do not fit, the panes extend past
//   the window.
// An entry with a zero ideal and minimum stays 0 (an invisible row).
void AfxShareRowColSizes(CRowColInfo* info, int count, int nAvailable, int nGap, int nBorder);

// A static splitter: a grid of panes (views, or other splitters) separated by bars the user
// drags with the mouse. The pane in row r, column c (counted among the shown rows and columns)
// is the child with the control id IdFromRowCol(r, c) = AFX_IDW_PANE_FIRST + 16 x r + c;
// GetPane finds it by that id, so a class that renumbers its panes moves them in the grid.
//
// Layout: the client area less m_cxBorder/m_cyBorder on each side is shared among the columns
// and rows (AfxShareRowColSizes); a pane with a client edge, and a nested splitter, is widened
// by the client-edge width on every side so its edge covers the border. Bars are plain 3-D face
// colour. A bar is dragged with an inverted tracker bar; releasing it gives the row above (the
// column left of it) its new ideal size; Esc, a cancel-mode request or a lost capture leave
// everything as it was.
class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // Hit codes of HitTest: the bar below row r, the bar right of column c, their crossing.
    enum : int {
        noHit = 0,
        hitRowBar = 101,      // + row ordinal (101..115)
        hitColumnBar = 201,   // + column ordinal (201..215)
        hitCrossing = 301     // + 15 x row + column (301..525)
    };
    enum : int { kMaxPanes = 16 };

    // The splitter window with nRows x nCols panes (1..16 each), every size 0. A splitter made
    // in the cell of another splitter takes that cell's id (parent->IdFromRowCol(r, c)) and is
    // then that cell's pane.
    virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                              UINT nID = AFX_IDW_PANE_FIRST);
    // Makes a view of the class as the pane (row, col): a bordered child (the view turns the
    // border into a client edge) whose initial size gives the column's and row's ideal sizes.
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetMaxRowCount() const { return m_nMaxRows; }
    int GetMaxColumnCount() const { return m_nMaxCols; }
    // By ordinal among the shown rows (columns); other ordinals are ignored (or give 0). No
    // layout follows by itself.
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + 16 * row + col; }
    CWnd* GetPane(int row, int col) const;
    // TRUE when pWnd is a direct pane of this splitter in a shown cell; its cell on the way out.
    BOOL IsChildPane(const CWnd* pWnd, int* pRow, int* pCol) const;

    virtual void RecalcLayout();
    // The sizing half of a layout: shares the inside out among the rows and columns (their
    // current sizes) without placing any pane.
    void ShareSizes();
    // The client area less the border: where rows and columns are shared out.
    virtual void GetInsideRect(CRect& rect) const;
    // What lies under a client point: noHit, or a bar's or crossing's code.
    virtual int HitTest(CPoint pt) const;
    // The bar (or, for a crossing, the row bar) a hit code names, in client coordinates.
    CRect GetHitRect(int ht) const;

    // The active pane: the frame's active view when it is a pane of this splitter, else the
    // focus window when it is one; null when neither.
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    // A view pane becomes the frame's active view (the focus follows); another pane gets the
    // focus.
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

    // With a device context: paints the bars and borders. Without: has them repainted.
    virtual void DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside);

    BOOL IsTracking() const { return m_bTracking; }

    // Rows and columns (arrays of m_nMaxRows / m_nMaxCols entries, by ordinal; the first
    // m_nRows / m_nCols are the shown ones).
    int m_nMaxRows = 0;
    int m_nMaxCols = 0;
    int m_nRows = 0;
    int m_nCols = 0;
    CRowColInfo* m_pRowInfo = nullptr;
    CRowColInfo* m_pColInfo = nullptr;

    // Metrics in pixels: bar, gap between panes, the bar's share of the border, the border
    // round the panes, and the client edge by which bordered panes are widened.
    int m_cxSplitter = 7, m_cySplitter = 7;
    int m_cxSplitterGap = 7, m_cySplitterGap = 7;
    int m_cxBorderShare = 0, m_cyBorderShare = 0;
    int m_cxBorder = 2, m_cyBorder = 2;
    int m_cxClientEdge = 2, m_cyClientEdge = 2;

    // Bar tracking: the bar's hit code, the offset from the mouse point to the tracker's
    // top-left corner (the tracker follows point + offset), the tracker (for a crossing the row
    // bar; m_rectTracker2 the column bar) and the range of the tracker's top-left corner.
    BOOL m_bTracking = FALSE;
    int m_htTrack = noHit;
    CPoint m_ptTrackOffset;
    CRect m_rectTracker;
    CRect m_rectTracker2;
    CRect m_rectLimit;

protected:
    // Places one pane (a client-edge pane or nested splitter widened by the edge); the window
    // is moved only when its rectangle changes. hdwp may be null (then it moves at once).
    void PlacePane(HDWP& hdwp, CWnd* pPane, int x, int y, int cx, int cy);
    // Top (left) of the row (column) at an ordinal, from the current sizes.
    int RowTop(int row) const;
    int ColumnLeft(int col) const;

    virtual void StartTracking(int ht, CPoint pt);
    // bAccept: the released tracker's position becomes the new size.
    virtual void StopTracking(BOOL bAccept);
    // Inverts the tracker's bars on a device context that is not clipped by the panes.
    virtual void OnInvertTracker();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint pt);
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    void SetTrackCursor() const;
    HWND m_hWndFocusBeforeTracking = nullptr;
    BOOL m_bStoppingTracking = FALSE;
};
