#pragma once
#include "controls/HideSplitterRows.h"
#include "framework/Splitter.h"

// The pane windows of a splitter by row id and column id (their places at creation).
class CPaneGrid {
public:
    CPaneGrid() = default;
    virtual ~CPaneGrid();
    CPaneGrid(const CPaneGrid&) = delete;
    CPaneGrid& operator=(const CPaneGrid&) = delete;

    // Once per splitter: rows x cols empty cells.
    void AllocGrid(int rows, int cols);
    CWnd* GetCell(int rowId, int colId) const;
    void SetCell(int rowId, int colId, CWnd* pane);

    int m_nRows = 0;
    int m_nCols = 0;

private:
    CWnd** m_cells = nullptr;
};

// A static splitter whose rows are hidden and shown again at run time without destroying their
// panes; a hidden row keeps its sizes until it comes back. Callers name rows by id (their
// place at creation); the splitter's own per-row calls (SetRowInfo, GetPane, IdFromRowCol) go
// by ordinal among the shown rows, because the panes are renumbered so that only the shown
// rows occupy the first pane ids, top to bottom. The panes of hidden rows carry the ids after
// them and are hidden.
//
// The splitter keeps every shown row and column at its minimum: it refuses to be sized below
// the sum of the minima, bars and borders, and a dragged bar stops where the rows (columns)
// beside it would go below theirs.
class CHideSplitterWnd : public CSplitterWnd {
    DECLARE_DYNAMIC(CHideSplitterWnd)
public:
    CHideSplitterWnd();
    ~CHideSplitterWnd() override;

    // CreateStatic, then the lists and the grid.
    BOOL CreateStaticGrid(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                          UINT nID = AFX_IDW_PANE_FIRST);
    void AllocPaneInfo();
    // The framework's view creation, then the pane is recorded in the grid. Views are made
    // while every row is shown, so (row, col) are ids.
    BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                    CCreateContext* pContext) override;

    // By row id. Hiding moves the activation off the row's pane first (to the pane below, or
    // the top one). The last shown row is never hidden, and only rows hidden before are shown;
    // any other call does nothing. Both lay the splitter out again.
    void HideRow(int rowId);
    void ShowRow(int rowId);

    // Gives every pane the id of its ordinal and shows only the panes of shown rows. Every
    // pane of the splitter takes part: the views made by CreateView and any other window made
    // in a cell with the cell's id (a nested splitter), which HideRow and ShowRow enter in the
    // grid before the rows change.
    void RenumberPanes();
    BOOL IsPaneShown(int rowId, int colId) const { return m_lists.IsPaneShown(rowId, colId); }
    void GetPaneIdsAt(int rowOrdinal, int colOrdinal, int& rowId, int& colId) const
    {
        m_lists.GetPaneIdsAt(rowOrdinal, colOrdinal, rowId, colId);
    }
    // The id at an ordinal (shown ids first, then the hidden ones in their order) and the place
    // a row id takes among shown ids: the row lists' arithmetic, under the splitter's names.
    static int GetIdAt(const std::list<int>& shown, const std::list<int>& hidden, int ordinal)
    {
        return CHideRowLists::GetIdAt(shown, hidden, ordinal);
    }
    static int GetInsertOrdinal(const std::list<int>& ids, int id) { return CHideRowLists::GetInsertOrdinal(ids, id); }
    // The row information of a row hidden from ordinal n (kept for it; the rows below move up)
    // and of a row shown again at ordinal b (the rows from b move down; it gets what it had).
    void SaveRowInfo(int n, int rowId) { m_lists.SaveRowInfo(n, rowId, m_pRowInfo, m_nRows); }
    void RestoreRowInfo(int b, int rowId) { m_lists.RestoreRowInfo(b, rowId, m_pRowInfo, m_nRows); }
    // Shares a size among rows or columns as the layout does: ideals first, the last entry
    // the rest, and no entry below its minimum (AfxShareRowColSizes).
    static void ShareRowColSizes(CRowColInfo* info, int count, int available, int gap, int border)
    {
        AfxShareRowColSizes(info, count, available, gap, border);
    }
    // The layout of the shown rows and columns: the row count and row information hold the shown
    // rows only, so the framework's layout (which shares sizes by ShareRowColSizes and places
    // the panes of the shown ordinals) lays out exactly them.
    // While the layout is held, a layout only shares the sizes out (the row and column
    // information is what a layout would leave) and places no pane; releasing it lays the
    // splitter out. Rows hidden meanwhile keep the sizes they had, and the panes that stay are
    // placed once.
    void RecalcLayout() override;
    void HoldLayout(BOOL hold);
    const CHideRowLists& GetRowLists() const { return m_lists; }
    CWnd* GetGridPane(int rowId, int colId) const { return m_grid.GetCell(rowId, colId); }

    int GetMinWidth() const;
    int GetMinHeight() const;

protected:
    // Enters in the grid the panes of cells the grid does not list yet, found by their ids.
    void RecordUnlistedPanes();

    afx_msg void OnMouseMove(UINT nFlags, CPoint pt);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pPos);
    DECLARE_MESSAGE_MAP()

    CHideRowLists m_lists;
    CPaneGrid m_grid;
    BOOL m_bHoldLayout = FALSE;
};
