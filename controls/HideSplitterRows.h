#pragma once
#include "framework/Splitter.h"
#include <list>
#include <vector>

// The bookkeeping of a splitter whose rows can be hidden: which rows are shown (in ascending
// order of their ids) and which are hidden (in the order they were hidden), and the sizes each
// hidden row had. A row's id is its place at creation (0 = top); its ordinal is its place among
// the shown rows. The splitter's row array and row count hold only the shown rows, by ordinal,
// so everything the splitter computes from them sees the shown rows only. Columns are never
// hidden. No windows here: CHideSplitterWnd applies the result to its panes.
class CHideRowLists {
public:
    // Rows 0 .. nRows-1 and columns 0 .. nCols-1, all shown.
    void Init(int nRows, int nCols);

    const std::list<int>& ShownRows() const { return m_shownRows; }
    const std::list<int>& HiddenRows() const { return m_hiddenRows; }
    const std::list<int>& ShownColumns() const { return m_shownCols; }
    const std::list<int>& HiddenColumns() const { return m_hiddenCols; }

    // The id at an ordinal: the ordinal-th shown id, past the shown ones the hidden ids in their
    // list order; -1 beyond both.
    static int GetIdAt(const std::list<int>& shown, const std::list<int>& hidden, int ordinal);
    void GetPaneIdsAt(int rowOrdinal, int colOrdinal, int& rowId, int& colId) const;
    BOOL IsPaneShown(int rowId, int colId) const;
    // How many ids come before the first id greater than id (the list size when none is).
    static int GetInsertOrdinal(const std::list<int>& ids, int id);
    // The ordinal of a shown row, or -1.
    int OrdinalOfRow(int rowId) const;

    // Moves a shown row to the end of the hidden ones; nRows (the shown count) goes down by one.
    // The last shown row is never hidden. Returns the ordinal the row had, or -1 when nothing
    // changed. The row's sizes are then saved by SaveRowInfo.
    int HideRow(int rowId, int& nRows);
    // Moves a hidden row back to its place among the shown rows; nRows goes up by one. Returns
    // its new ordinal, or -1 when the id is not one of the hidden rows. Its sizes then come back
    // by RestoreRowInfo.
    int ShowRow(int rowId, int& nRows);
    // The sizes of a row just hidden from ordinal n: info[n] is kept as the row's saved entry and
    // the entries below move up to close the gap (nRows: the shown count after hiding).
    void SaveRowInfo(int n, int rowId, CRowColInfo* info, int nRows);
    // The sizes of a row just shown at ordinal b: the entries from b move down by one and info[b]
    // takes the row's saved entry (nRows: the shown count after showing).
    void RestoreRowInfo(int b, int rowId, CRowColInfo* info, int nRows);

    // The entry a row had when it was last hidden.
    CRowColInfo SavedRow(int rowId) const;

private:
    std::list<int> m_shownCols, m_hiddenCols, m_shownRows, m_hiddenRows;
    std::vector<CRowColInfo> m_savedCols, m_savedRows;
};

// Where the tracker of a dragged bar may go, so that no shown row (column) is pushed below its
// minimum. rows/cols are the shown entries (n of them), bar is the bar size, border the
// splitter's border; the result limits the tracker's top (left) edge in client coordinates.
int HideSplitterTopLimit(const CRowColInfo* rows, int r, int bar, int border);
int HideSplitterBottomLimit(const CRowColInfo* rows, int n, int r, int bar, int border, int clientBottom);
int HideSplitterLeftLimit(const CRowColInfo* cols, int c, int bar);
int HideSplitterRightLimit(const CRowColInfo* cols, int n, int c, int bar, int border, int clientRight);
// A splitter's least width (height): both borders, the shown minima and the bars between them;
// 0 while there are no entries.
int HideSplitterMinSize(const CRowColInfo* info, int n, int bar, int border);
// Raises a window-position request to the least size. When the request also moves the window
// and its current top-left corner (currentTopLeft, in the parent's coordinates) lies left of
// (above) the requested one, the requested right (bottom) edge is kept instead of the left
// (top). A request that does not size the window is left alone, and one that does not move it
// keeps its place.
void HideSplitterLimitWindowPos(WINDOWPOS& wp, int minWidth, int minHeight, POINT currentTopLeft);
