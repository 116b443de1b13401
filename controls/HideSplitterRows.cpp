/*
 * Keeps the order of shown and hidden rows by id, moves row sizes in and out of the splitter's
 * array as rows are hidden and shown, and computes how far a bar or the window itself may shrink
 * things. Hiding or showing takes two steps: the list change returns an ordinal and updates the
 * row count, then the size move uses both. The limit functions at the end are pure arithmetic on
 * the shown entries.
 */
#include "controls/HideSplitterRows.h"
#include <algorithm>
#include <iterator>

void CHideRowLists::Init(int nRows, int nCols)
{
    m_shownRows.clear();
    m_hiddenRows.clear();
    m_shownCols.clear();
    m_hiddenCols.clear();
    for (int i = 0; i < nRows; ++i) m_shownRows.push_back(i);
    for (int i = 0; i < nCols; ++i) m_shownCols.push_back(i);
    // Saved entries are indexed by row id, not ordinal, so they stay valid however the shown rows
    // shift. A row that was never hidden has an all-zero entry.
    m_savedRows.assign(nRows > 0 ? (size_t)nRows : 0, CRowColInfo{0, 0, 0});
    m_savedCols.assign(nCols > 0 ? (size_t)nCols : 0, CRowColInfo{0, 0, 0});
}

// Shown ids followed by hidden ids form one sequence, so each ordinal of the full grid maps to a
// distinct id. With rows 0 and 2 shown and row 1 hidden, ordinals 0, 1, 2 give ids 0, 2, 1.
int CHideRowLists::GetIdAt(const std::list<int>& shown, const std::list<int>& hidden, int ordinal)
{
    if (ordinal < 0) return -1;
    if ((size_t)ordinal < shown.size()) return *std::next(shown.begin(), ordinal);
    size_t k = (size_t)ordinal - shown.size();
    if (k < hidden.size()) return *std::next(hidden.begin(), (long)k);
    return -1;
}

void CHideRowLists::GetPaneIdsAt(int rowOrdinal, int colOrdinal, int& rowId, int& colId) const
{
    rowId = GetIdAt(m_shownRows, m_hiddenRows, rowOrdinal);
    colId = GetIdAt(m_shownCols, m_hiddenCols, colOrdinal);
}

BOOL CHideRowLists::IsPaneShown(int rowId, int colId) const
{
    return std::find(m_shownRows.begin(), m_shownRows.end(), rowId) != m_shownRows.end() &&
           std::find(m_shownCols.begin(), m_shownCols.end(), colId) != m_shownCols.end();
}

// Relies on ascending ids: for shown rows 0 and 3, id 2 gets ordinal 1.
int CHideRowLists::GetInsertOrdinal(const std::list<int>& ids, int id)
{
    int n = 0;
    for (int v : ids) {
        if (v > id) return n;
        ++n;
    }
    return n;
}

int CHideRowLists::OrdinalOfRow(int rowId) const
{
    int n = 0;
    for (int v : m_shownRows) {
        if (v == rowId) return n;
        ++n;
    }
    return -1;
}

int CHideRowLists::HideRow(int rowId, int& nRows)
{
    int n = OrdinalOfRow(rowId);
    // The last shown row stays: a splitter without rows has nothing to lay out.
    if (n < 0 || m_shownRows.size() < 2 || nRows != (int)m_shownRows.size()) return -1;
    m_shownRows.remove(rowId);
    m_hiddenRows.push_back(rowId);
    --nRows;
    return n;
}

int CHideRowLists::ShowRow(int rowId, int& nRows)
{
    // Only a row hidden before comes back: anything else has no place and no saved sizes.
    if (std::find(m_hiddenRows.begin(), m_hiddenRows.end(), rowId) == m_hiddenRows.end() ||
        nRows != (int)m_shownRows.size())
        return -1;
    // The ordinal is taken before the id joins the list; the sort below then puts the id at that
    // same place.
    int b = GetInsertOrdinal(m_shownRows, rowId);
    ++nRows;
    m_shownRows.push_back(rowId);
    m_shownRows.sort();
    m_hiddenRows.remove(rowId);
    return b;
}

void CHideRowLists::SaveRowInfo(int n, int rowId, CRowColInfo* info, int nRows)
{
    // n may equal nRows because nRows is already the reduced count: hiding the last of three rows
    // gives n = 2 and nRows = 2. The array must still have its old length, as info[nRows] is read.
    if (!info || n < 0 || n > nRows || rowId < 0 || (size_t)rowId >= m_savedRows.size()) return;
    m_savedRows[(size_t)rowId] = info[n];
    for (int k = n; k < nRows; ++k) info[k] = info[k + 1];
}

void CHideRowLists::RestoreRowInfo(int b, int rowId, CRowColInfo* info, int nRows)
{
    if (!info || b < 0 || b >= nRows || rowId < 0 || (size_t)rowId >= m_savedRows.size()) return;
    // Copies from the end backwards, so no entry is overwritten before it has been moved down. The
    // array needs room for nRows entries, the count after showing.
    for (int k = nRows - 1; k > b; --k) info[k] = info[k - 1];
    info[b] = m_savedRows[(size_t)rowId];
}

CRowColInfo CHideRowLists::SavedRow(int rowId) const
{
    if (rowId < 0 || (size_t)rowId >= m_savedRows.size()) return CRowColInfo{0, 0, 0};
    return m_savedRows[(size_t)rowId];
}

// ---------------------------------------------------------------------------------------------

int HideSplitterTopLimit(const CRowColInfo* rows, int r, int bar, int border)
{
    int limit = border;
    if (r == 0) {
        // A row already at its minimum cannot give way, so the limit is built from the current
        // sizes above it. Otherwise the rows above may all shrink to their minima. With border 2,
        // bar 7, minima 20 and current heights 50 and 20, r = 1 gives 80; with heights 50 and 30
        // it gives 50.
        limit += rows[0].nMinSize;
    } else if (rows[r].nCurSize == rows[r].nMinSize) {
        for (int k = 0; k < r; ++k) limit += rows[k].nCurSize + bar;
        limit += rows[r].nCurSize;
    } else {
        for (int k = 0; k < r; ++k) limit += rows[k].nMinSize + bar;
        limit += rows[r].nMinSize;
    }
    return limit + bar / 2 - 2;
}

int HideSplitterBottomLimit(const CRowColInfo* rows, int n, int r, int bar, int border, int clientBottom)
{
    int limit = clientBottom - border;
    // Room is kept for every row below the bar at its minimum, with the bars between them. For
    // three rows with minima of 20, r = 0, bar 7, border 2 and a client bottom of 300, the result
    // is 245.
    for (int k = r + 2; k < n; ++k) limit -= rows[k].nMinSize + bar;
    if (r + 1 < n) limit -= rows[r + 1].nMinSize;
    return limit - 2 * (bar / 2);
}

int HideSplitterLeftLimit(const CRowColInfo* cols, int c, int bar)
{
    if (c == 0) return cols[0].nMinSize;
    int limit = 0;
    // Same choice as for the top limit: current sizes when the column is at its minimum, minima
    // otherwise.
    if (cols[c].nCurSize == cols[c].nMinSize) {
        for (int k = 0; k < c; ++k) limit += cols[k].nCurSize + bar;
        return limit + cols[c].nCurSize;
    }
    for (int k = 0; k < c; ++k) limit += cols[k].nMinSize + bar;
    return limit + cols[c].nMinSize;
}

int HideSplitterRightLimit(const CRowColInfo* cols, int n, int c, int bar, int border, int clientRight)
{
    int limit = clientRight - border;
    for (int k = c + 2; k < n; ++k) limit -= cols[k].nMinSize + bar;
    if (c + 1 < n) limit -= cols[c + 1].nMinSize;
    return limit - 2 * (bar / 2);
}

int HideSplitterMinSize(const CRowColInfo* info, int n, int bar, int border)
{
    if (!info || n <= 0) return 0;
    int size = 2 * border + (n - 1) * bar;
    for (int k = 0; k < n; ++k) size += info[k].nMinSize;
    return size;
}

void HideSplitterLimitWindowPos(WINDOWPOS& wp, int minWidth, int minHeight, POINT currentTopLeft)
{
    if (wp.flags & SWP_NOSIZE) return;
    bool moves = !(wp.flags & SWP_NOMOVE);
    if (wp.cx < minWidth) {
        // The position is shifted before cx is raised, since the sum needs the requested width. A
        // request of x 150, width 50 with minimum 100 and current left 100 becomes x 100, width
        // 100, so the right edge stays at 200.
        if (moves && currentTopLeft.x < wp.x) wp.x = wp.x + wp.cx - minWidth;
        wp.cx = minWidth;
    }
    if (wp.cy < minHeight) {
        if (moves && currentTopLeft.y < wp.y) wp.y = wp.y + wp.cy - minHeight;
        wp.cy = minHeight;
    }
}
