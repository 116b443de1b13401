/*
 * A splitter window that hides and shows whole rows without destroying their panes. The grid
 * remembers each pane by its fixed row and column id, while the lists decide which ordinal it has
 * now. A change updates the lists and the row count, moves the row's sizes, renumbers the panes
 * and then lays out again, in that order. Mouse and window-position handling apply the minimum
 * sizes to the shown rows and columns.
 */
#include "controls/HideSplitterWnd.h"

// ---------------------------------------------------------------------------------------------
// CPaneGrid

CPaneGrid::~CPaneGrid() { delete[] m_cells; }

void CPaneGrid::AllocGrid(int rows, int cols)
{
    delete[] m_cells;
    m_cells = nullptr;
    m_nRows = rows > 0 ? rows : 0;
    m_nCols = cols > 0 ? cols : 0;
    // The trailing parentheses set every cell to null, which is how a pane not yet recorded is
    // recognised.
    if (m_nRows && m_nCols) m_cells = new CWnd*[(size_t)(m_nRows * m_nCols)]();
}

CWnd* CPaneGrid::GetCell(int rowId, int colId) const
{
    if (!m_cells || rowId < 0 || colId < 0 || rowId >= m_nRows || colId >= m_nCols) return nullptr;
    return m_cells[rowId * m_nCols + colId];
}

void CPaneGrid::SetCell(int rowId, int colId, CWnd* pane)
{
    if (!m_cells || rowId < 0 || colId < 0 || rowId >= m_nRows || colId >= m_nCols) return;
    m_cells[rowId * m_nCols + colId] = pane;
}

// ---------------------------------------------------------------------------------------------
// CHideSplitterWnd

IMPLEMENT_DYNAMIC(CHideSplitterWnd, CSplitterWnd)

BEGIN_MESSAGE_MAP(CHideSplitterWnd, CSplitterWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CHideSplitterWnd::CHideSplitterWnd() = default;

CHideSplitterWnd::~CHideSplitterWnd()
{
    // The panes go with the window while the grid still knows them.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CHideSplitterWnd::CreateStaticGrid(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    BOOL ok = CreateStatic(pParentWnd, nRows, nCols, dwStyle, nID);
    // The grid and lists take their size from m_nMaxRows and m_nMaxCols, so they are set up only
    // once creation has succeeded. Panes must be created after this, or SetCell drops them.
    if (ok) AllocPaneInfo();
    return ok;
}

void CHideSplitterWnd::AllocPaneInfo()
{
    m_grid.AllocGrid(m_nMaxRows, m_nMaxCols);
    m_lists.Init(m_nMaxRows, m_nMaxCols);
}

BOOL CHideSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                                  CCreateContext* pContext)
{
    if (!CSplitterWnd::CreateView(row, col, pViewClass, sizeInit, pContext)) return FALSE;
    CWnd* pane = GetPane(row, col);
    // The grid keeps the pointer for later calls, so it takes the permanent window object; a
    // temporary wrapper could be gone by then.
    m_grid.SetCell(row, col, pane ? CWnd::FromHandlePermanent(pane->m_hWnd) : nullptr);
    return TRUE;
}

// Must run before the lists change: afterwards an ordinal would map to another id while the pane
// still carried its old control id, and panes would land in the wrong cells. Cells already filled
// are left alone.
void CHideSplitterWnd::RecordUnlistedPanes()
{
    // The panes carry the ids of their ordinals until the lists change, so a cell filled
    // otherwise than by CreateView (a nested splitter made with the cell's id) is found by its id.
    for (int i = 0; i < m_nMaxRows; ++i) {
        for (int j = 0; j < m_nMaxCols; ++j) {
            int rowId, colId;
            m_lists.GetPaneIdsAt(i, j, rowId, colId);
            if (m_grid.GetCell(rowId, colId)) continue;
            HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(i, j));
            if (pane) m_grid.SetCell(rowId, colId, CWnd::FromHandlePermanent(pane));
        }
    }
}

// Gives each pane the control id of its present ordinal, which is how the splitter finds its
// panes. Hidden panes take the ordinals after the shown ones, so no two share an id: with row 0 of
// three hidden, rows 1, 2, 0 get ordinals 0, 1, 2. Needs every pane in the grid and the lists
// already updated.
void CHideSplitterWnd::RenumberPanes()
{
    for (int i = 0; i < m_nMaxRows; ++i) {
        for (int j = 0; j < m_nMaxCols; ++j) {
            int rowId, colId;
            m_lists.GetPaneIdsAt(i, j, rowId, colId);
            CWnd* pane = m_grid.GetCell(rowId, colId);
            if (!pane || !pane->m_hWnd || !::IsWindow(pane->m_hWnd)) continue;
            pane->SetDlgCtrlID(IdFromRowCol(i, j));
            pane->ShowWindow(m_lists.IsPaneShown(rowId, colId) ? SW_SHOW : SW_HIDE);
        }
    }
}

void CHideSplitterWnd::HideRow(int rowId)
{
    int n = m_lists.OrdinalOfRow(rowId);
    if (n < 0 || m_lists.ShownRows().size() < 2 || !m_pRowInfo) return;
    int activeRow = -1, activeCol = -1;
    if (GetActivePane(&activeRow, &activeCol) && activeRow == n) {
        // The focus leaves the row while the old ordinals still hold. The next row down takes it,
        // or row 0 when the last row is being hidden.
        int next = n + 1 < m_nRows ? n + 1 : 0;
        SetActivePane(next, activeCol);
    }
    RecordUnlistedPanes();
    // Lowers m_nRows through the reference, so the size move below already sees the reduced count.
    n = m_lists.HideRow(rowId, m_nRows);
    if (n < 0) return;
    SaveRowInfo(n, rowId);
    RenumberPanes();
    RecalcLayout();
}

void CHideSplitterWnd::ShowRow(int rowId)
{
    if (!m_pRowInfo) return;
    RecordUnlistedPanes();
    // Raises m_nRows first; RestoreRowInfo then opens a gap at b, and only after that do sizes and
    // ordinals agree for the layout.
    int b = m_lists.ShowRow(rowId, m_nRows);
    if (b < 0) return;
    RestoreRowInfo(b, rowId);
    RenumberPanes();
    RecalcLayout();
}

void CHideSplitterWnd::RecalcLayout()
{
    if (m_bHoldLayout)
        ShareSizes();
    else
        CSplitterWnd::RecalcLayout();
}

void CHideSplitterWnd::HoldLayout(BOOL hold)
{
    // While the layout is held, RecalcLayout calls ShareSizes instead of the base layout.
    // Releasing the hold lays out at once, so changes made meanwhile take effect.
    m_bHoldLayout = hold;
    if (!hold) RecalcLayout();
}

int CHideSplitterWnd::GetMinWidth() const
{
    return HideSplitterMinSize(m_pColInfo, m_nCols, m_cxSplitter, m_cxBorder);
}

int CHideSplitterWnd::GetMinHeight() const
{
    return HideSplitterMinSize(m_pRowInfo, m_nRows, m_cySplitter, m_cyBorder);
}

void CHideSplitterWnd::OnMouseMove(UINT nFlags, CPoint pt)
{
    // Limits apply only while this window is tracking a bar and holds the capture; other moves
    // reach the base class unchanged.
    if (m_bTracking && ::GetCapture() == m_hWnd) {
        int row = -1, col = -1;
        if (m_htTrack >= hitRowBar && m_htTrack < hitRowBar + 15) {
            row = m_htTrack - hitRowBar;
        } else if (m_htTrack >= hitColumnBar && m_htTrack < hitColumnBar + 15) {
            col = m_htTrack - hitColumnBar;
        } else if (m_htTrack >= hitCrossing && m_htTrack < hitCrossing + 15 * 15) {
            // Crossings are numbered 15 to a row, so hitCrossing + 18 means row 1, column 3.
            row = (m_htTrack - hitCrossing) / 15;
            col = (m_htTrack - hitCrossing) % 15;
        }
        CRect client;
        GetClientRect(&client);
        // The limits are for the tracker's corner, not the mouse, so the offset is added before
        // clamping and taken off again afterwards.
        CPoint at = pt + m_ptTrackOffset;
        // The last row has no bar below it and is not limited. If the two limits cross, the bottom
        // one wins because it is applied last.
        if (row >= 0 && row + 1 < m_nRows) {
            int top = HideSplitterTopLimit(m_pRowInfo, row, m_cySplitter, m_cyBorder);
            int bottom = HideSplitterBottomLimit(m_pRowInfo, m_nRows, row, m_cySplitter, m_cyBorder, client.bottom);
            if (at.y < top) at.y = top;
            if (at.y > bottom) at.y = bottom;
        }
        if (col >= 0 && col + 1 < m_nCols) {
            int left = HideSplitterLeftLimit(m_pColInfo, col, m_cxSplitter);
            int right = HideSplitterRightLimit(m_pColInfo, m_nCols, col, m_cxSplitter, m_cxBorder, client.right);
            if (at.x < left) at.x = left;
            if (at.x > right) at.x = right;
        }
        pt = at - m_ptTrackOffset;
    }
    CSplitterWnd::OnMouseMove(nFlags, pt);
}

void CHideSplitterWnd::OnWindowPosChanging(WINDOWPOS* pPos)
{
    if (!pPos) return;
    CPoint topLeft;
    if (m_hWnd) {
        CRect now;
        ::GetWindowRect(m_hWnd, &now);
        HWND parent = ::GetParent(m_hWnd);
        // The request is in the parent's coordinates but GetWindowRect gives screen ones, so both
        // corners are converted before the comparison.
        if (parent) ::MapWindowPoints(nullptr, parent, (LPPOINT)&now, 2);
        topLeft = now.TopLeft();
    }
    HideSplitterLimitWindowPos(*pPos, GetMinWidth(), GetMinHeight(), topLeft);
    // Not passed on: the corrected request stands as it is.
}
