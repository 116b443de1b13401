/*
 * Lays out a grid of child panes and lets the user drag the bars between them. Layout runs from
 * the ideal sizes through AfxShareRowColSizes to the current sizes, and RecalcLayout places the
 * panes by these. HitTest, RowTop and ColumnLeft read the same current sizes, so hits and bars
 * match the last sharing. A press on a bar starts tracking, mouse moves shift only an inverted
 * tracker, and StopTracking either turns its position into new ideal sizes and lays out again or
 * drops it. Because tracker drawing is an inversion, each drawing must be undone at the same
 * rectangles before these change.
 */
#include "framework/Splitter.h"
#include "framework/Frame.h"
#include <climits>

// ---------------------------------------------------------------------------------------------
// Sharing sizes

void AfxShareRowColSizes(CRowColInfo* info, int count, int nAvailable, int nGap, int nBorder)
{
    // Example with 200 pixels, gap 7, border 2 and a first ideal of 80: the first entry gets 80,
    // 200 - 80 - 7 = 113 are left, and the last entry gets 113.
    if (!info || count <= 0) return;
    if (nAvailable < 0) nAvailable = 0;
    for (int i = 0; i < count - 1; ++i) {
        if (info[i].nIdealSize < info[i].nMinSize) info[i].nIdealSize = info[i].nMinSize;
        info[i].nCurSize = info[i].nIdealSize;
    }
    // INT_MAX makes the last entry fail the "enough left" test below, so it is cut to what
    // remains. Until its turn comes it also shows a huge surplus, which is why it can pay any
    // shortage of an earlier entry.
    info[count - 1].nCurSize = INT_MAX;  // the last one takes the rest

    int left = nAvailable;
    for (int i = 0; i < count; ++i) {
        CRowColInfo& e = info[i];
        // The first entry has nobody before it to use up the space, so it counts as short only at
        // 0 pixels. If it gets less than its minimum otherwise, the last loop raises it.
        if (left == 0 || (i > 0 && left < e.nMinSize)) {
            // Short: take what is missing from the others' surplus, from the last one down.
            e.nCurSize = left;
            // Example: the last entry has minimum 30 and nothing is left, while the first holds
            // 195 with minimum 0. The first drops to 165 and the last gets 30. The payer's ideal
            // falls too, so the loss outlives this layout.
            int deficit = e.nMinSize - left;
            left = 0;
            for (int k = count - 1; k >= 0 && deficit > 0; --k) {
                if (k == i) continue;
                int surplus = info[k].nCurSize - info[k].nMinSize;
                if (surplus <= 0) continue;
                if (surplus >= deficit) {
                    info[k].nCurSize -= deficit;
                    info[k].nIdealSize -= deficit;
                    e.nCurSize += deficit;
                    deficit = 0;
                } else {
                    info[k].nCurSize = info[k].nMinSize;
                    info[k].nIdealSize -= surplus;
                    e.nCurSize += surplus;
                    deficit -= surplus;
                }
            }
        } else if (e.nCurSize == 0) {
            // nothing asked for: stays invisible
        } else if (left < e.nCurSize) {
            e.nCurSize = left;
            left = 0;
        } else {
            left -= e.nCurSize;
        }
        // The bar's room is charged after an entry of size 0 as well; placing and hit testing
        // count the gap in the same way.
        if (i < count - 1) {
            if (left > nGap) {
                left -= nGap;
            } else {
                // Example with gap 7 and border 2: 100 pixels and an ideal of 95 leave 5, so the
                // entry becomes 95 + 5 - (7 - 2) = 95. Its bar then ends at 102, exactly one
                // border width past the shared space.
                e.nCurSize += left;
                if (e.nCurSize > nGap - nBorder) e.nCurSize -= nGap - nBorder;
                left = 0;
            }
        }
    }
    // Also gives back what the remainder step above took from an entry that had just been brought
    // up to its minimum.
    for (int i = 0; i < count; ++i)
        if (info[i].nCurSize < info[i].nMinSize) info[i].nCurSize = info[i].nMinSize;
}

// ---------------------------------------------------------------------------------------------
// CSplitterWnd

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd()
{
    // The window goes while this object is still a splitter (its panes go with it).
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // An existing window is refused, so the arrays are replaced only while no window of this
    // object uses them. The limit of 16 keeps ids unique: column 16 of row 0 would have the id of
    // column 0 in row 1.
    if (m_hWnd || !pParentWnd || nRows < 1 || nCols < 1 || nRows > kMaxPanes || nCols > kMaxPanes) return FALSE;
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
    m_nMaxRows = m_nRows = nRows;
    m_nMaxCols = m_nCols = nCols;
    m_pRowInfo = new CRowColInfo[nRows]();
    m_pColInfo = new CRowColInfo[nCols]();
    // Without CS_DBLCLKS the second press of a double click would arrive as a plain button-down
    // message. No background brush is given, as OnPaint fills the bars itself.
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
    // The panes are clipped out of the splitter's painting: it paints only bars and borders.
    return CreateEx(0, cls, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    if (!m_hWnd || !pViewClass || row < 0 || col < 0 || row >= m_nRows || col >= m_nCols) return FALSE;
    if (::GetDlgItem(m_hWnd, IdFromRowCol(row, col))) return FALSE;  // the cell has its pane
    CObject* o = pViewClass->CreateObject();
    if (!o) return FALSE;
    if (!o->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete o;
        return FALSE;
    }
    CWnd* pane = static_cast<CWnd*>(o);
    // The sizes belong to the whole column and row, so the last view created in each decides them.
    // They stay set even when the creation below fails.
    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;
    CWndLifeGuard guard(pane);
    if (!pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, sizeInit.cx, sizeInit.cy), this,
                      IdFromRowCol(row, col), pContext)) {
        if (guard.IsAlive()) delete pane;  // a view whose window came to life has deleted itself
        return FALSE;
    }
    return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (row < 0 || row >= m_nRows || !m_pRowInfo) return;
    cyCur = m_pRowInfo[row].nCurSize;
    cyMin = m_pRowInfo[row].nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    // The current size is left alone, so HitTest and RowTop go on with the old layout until sizes
    // are shared again.
    if (row < 0 || row >= m_nRows || !m_pRowInfo) return;
    m_pRowInfo[row].nIdealSize = cyIdeal;
    m_pRowInfo[row].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col < 0 || col >= m_nCols || !m_pColInfo) return;
    cxCur = m_pColInfo[col].nCurSize;
    cxMin = m_pColInfo[col].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= m_nCols || !m_pColInfo) return;
    m_pColInfo[col].nIdealSize = cxIdeal;
    m_pColInfo[col].nMinSize = cxMin;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    // The check is against kMaxPanes and not the shown counts, so a pane outside the shown grid
    // can still be fetched by its id. IsChildPane, in contrast, accepts shown cells only.
    if (!m_hWnd || row < 0 || col < 0 || row >= kMaxPanes || col >= kMaxPanes) return nullptr;
    HWND h = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return h ? CWnd::FromHandle(h) : nullptr;
}

BOOL CSplitterWnd::IsChildPane(const CWnd* pWnd, int* pRow, int* pCol) const
{
    if (!m_hWnd || !pWnd || !pWnd->m_hWnd || ::GetParent(pWnd->m_hWnd) != m_hWnd) return FALSE;
    // Reverses IdFromRowCol: an offset of 18 gives row 18 / 16 = 1 and column 18 % 16 = 2.
    int id = ::GetDlgCtrlID(pWnd->m_hWnd) - AFX_IDW_PANE_FIRST;
    if (id < 0) return FALSE;
    int row = id / 16, col = id % 16;
    if (row >= m_nRows || col >= m_nCols) return FALSE;
    if (pRow) *pRow = row;
    if (pCol) *pCol = col;
    return TRUE;
}

void CSplitterWnd::GetInsideRect(CRect& rect) const
{
    ::GetClientRect(m_hWnd, &rect);
    rect.DeflateRect(m_cxBorder, m_cyBorder);
}

int CSplitterWnd::RowTop(int row) const
{
    CRect inside;
    GetInsideRect(inside);
    int y = inside.top;
    // Example: with the inside starting at 2 and rows of 100 and 50, row 2 starts at 2 + 107 + 57
    // = 166.
    for (int k = 0; k < row && k < m_nRows; ++k) y += m_pRowInfo[k].nCurSize + m_cySplitterGap;
    return y;
}

int CSplitterWnd::ColumnLeft(int col) const
{
    CRect inside;
    GetInsideRect(inside);
    int x = inside.left;
    for (int k = 0; k < col && k < m_nCols; ++k) x += m_pColInfo[k].nCurSize + m_cxSplitterGap;
    return x;
}

void CSplitterWnd::PlacePane(HDWP& hdwp, CWnd* pPane, int x, int y, int cx, int cy)
{
    CRect rect(x, y, x + cx, y + cy);
    CWnd* perm = CWnd::FromHandlePermanent(pPane->m_hWnd);
    // Example: a nested splitter in a cell at (2, 2) of 80 x 100 pixels is placed at (0, 0) with
    // 84 x 104.
    if ((pPane->GetExStyle() & WS_EX_CLIENTEDGE) || (perm && perm->IsKindOf(RUNTIME_CLASS(CSplitterWnd))))
        rect.InflateRect(m_cxClientEdge, m_cyClientEdge);
    CRect now;
    ::GetWindowRect(pPane->m_hWnd, &now);
    ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)&now, 2);
    // The window rectangle was mapped to the splitter's client coordinates, the ones the new
    // rectangle uses. Equal rectangles mean there is nothing to move.
    if (now == rect) return;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // DeferWindowPos may return a different handle, so hdwp is updated for the caller. After a
    // null return this pane and the following ones are moved directly.
    if (hdwp) hdwp = ::DeferWindowPos(hdwp, pPane->m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), flags);
    if (!hdwp) ::SetWindowPos(pPane->m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), flags);
}

void CSplitterWnd::ShareSizes()
{
    if (!m_hWnd || !m_pRowInfo || !m_pColInfo) return;
    CRect inside;
    GetInsideRect(inside);
    AfxShareRowColSizes(m_pColInfo, m_nCols, inside.Width(), m_cxSplitterGap, m_cxBorder);
    AfxShareRowColSizes(m_pRowInfo, m_nRows, inside.Height(), m_cySplitterGap, m_cyBorder);
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd || !m_pRowInfo || !m_pColInfo) return;
    ShareSizes();
    CRect inside;
    GetInsideRect(inside);

    // The count only sizes the batch in advance. Moving the panes together avoids showing the grid
    // half laid out.
    HDWP hdwp = ::BeginDeferWindowPos((m_nCols + 1) * (m_nRows + 1) + 1);
    int x = inside.left;
    for (int c = 0; c < m_nCols; ++c) {
        int cx = m_pColInfo[c].nCurSize;
        int y = inside.top;
        for (int r = 0; r < m_nRows; ++r) {
            int cy = m_pRowInfo[r].nCurSize;
            // A cell without a pane still takes up its room, so its neighbours keep their places.
            if (CWnd* pane = GetPane(r, c)) PlacePane(hdwp, pane, x, y, cx, cy);
            y += cy + m_cySplitterGap;
        }
        x += cx + m_cxSplitterGap;
    }
    if (hdwp) ::EndDeferWindowPos(hdwp);
    // With no device context this only invalidates; the bars are painted later by OnPaint, when
    // the panes have their new places.
    DrawAllSplitBars(nullptr, inside.right, inside.bottom);
}

int CSplitterWnd::HitTest(CPoint pt) const
{
    if (!m_hWnd || !m_pRowInfo || !m_pColInfo) return noHit;
    CRect inside;
    GetInsideRect(inside);
    if (!inside.PtInRect(pt)) return noHit;
    // Rows and columns are searched separately, and a hit in both is a crossing. The last row and
    // column have no bar after them. Example: with the inside starting at 2 and a first row of
    // 100, its bar covers y = 102 to 108.
    int hitRow = -1, hitCol = -1;
    int y = inside.top;
    for (int r = 0; r < m_nRows - 1; ++r) {
        y += m_pRowInfo[r].nCurSize;
        if (pt.y >= y && pt.y < y + m_cySplitterGap) {
            hitRow = r;
            break;
        }
        y += m_cySplitterGap;
    }
    int x = inside.left;
    for (int c = 0; c < m_nCols - 1; ++c) {
        x += m_pColInfo[c].nCurSize;
        if (pt.x >= x && pt.x < x + m_cxSplitterGap) {
            hitCol = c;
            break;
        }
        x += m_cxSplitterGap;
    }
    // Sixteen panes have at most 15 bars between them, hence the factor: row 1 and column 2 give
    // 301 + 15 + 2 = 318.
    if (hitRow >= 0 && hitCol >= 0) return hitCrossing + 15 * hitRow + hitCol;
    if (hitRow >= 0) return hitRowBar + hitRow;
    if (hitCol >= 0) return hitColumnBar + hitCol;
    return noHit;
}

namespace {
// The row and column ordinals a hit code names (-1: none).
void DecodeHit(int ht, int& row, int& col)
{
    // Codes outside the three ranges, noHit among them, leave both at -1. For 318 the rest is 17,
    // so row = 17 / 15 = 1 and col = 17 % 15 = 2.
    row = col = -1;
    if (ht >= CSplitterWnd::hitRowBar && ht < CSplitterWnd::hitRowBar + 15) {
        row = ht - CSplitterWnd::hitRowBar;
    } else if (ht >= CSplitterWnd::hitColumnBar && ht < CSplitterWnd::hitColumnBar + 15) {
        col = ht - CSplitterWnd::hitColumnBar;
    } else if (ht >= CSplitterWnd::hitCrossing && ht < CSplitterWnd::hitCrossing + 15 * 15) {
        row = (ht - CSplitterWnd::hitCrossing) / 15;
        col = (ht - CSplitterWnd::hitCrossing) % 15;
    }
}
}

CRect CSplitterWnd::GetHitRect(int ht) const
{
    int row, col;
    DecodeHit(ht, row, col);
    CRect inside;
    GetInsideRect(inside);
    // The row is tested first, so a crossing yields its row bar. StartTracking therefore asks for
    // the two bars of a crossing with separate codes.
    if (row >= 0 && row < m_nRows - 1) {
        int y = RowTop(row) + m_pRowInfo[row].nCurSize;
        return CRect(inside.left, y, inside.right, y + m_cySplitterGap);
    }
    if (col >= 0 && col < m_nCols - 1) {
        int x = ColumnLeft(col) + m_pColInfo[col].nCurSize;
        return CRect(x, inside.top, x + m_cxSplitterGap, inside.bottom);
    }
    return CRect();
}

// The row and column are written only when a pane is returned, so callers must test the result
// before reading them. A view inside a nested splitter is not a direct child and is not found
// here.
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CWnd* pane = nullptr;
    if (CFrameWnd* frame = GetParentFrame()) {
        CView* view = frame->GetActiveView();
        if (view && IsChildPane(view, pRow, pCol)) pane = view;
    }
    if (!pane) {
        CWnd* focus = CWnd::GetFocus();
        if (focus && IsChildPane(focus, pRow, pCol)) pane = focus;
    }
    return pane;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    // A given pWnd wins over row and col, which are then ignored.
    CWnd* pane = pWnd ? pWnd : GetPane(row, col);
    if (!pane || !pane->m_hWnd) return;
    CWnd* perm = CWnd::FromHandlePermanent(pane->m_hWnd);
    if (perm && perm->IsKindOf(RUNTIME_CLASS(CView))) {
        // A view without a parent frame falls through and simply gets the focus.
        if (CFrameWnd* frame = GetParentFrame()) {
            frame->SetActiveView(static_cast<CView*>(perm));
            return;
        }
    }
    pane->SetFocus();
}

void CSplitterWnd::DrawAllSplitBars(CDC* pDC, int, int)
{
    if (!m_hWnd) return;
    if (!pDC) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    // The panes are clipped out: what is left of the client area is bars and borders.
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_3DFACE));
}

void CSplitterWnd::OnSize(UINT, int, int)
{
    // The sizes are shared out anew from the ideals, so a pane cut down by a small window grows
    // back with it, unless the sharing had to lower its ideal.
    Default();
    RecalcLayout();
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect inside;
    GetInsideRect(inside);
    DrawAllSplitBars(&dc, inside.right, inside.bottom);
}

BOOL CSplitterWnd::OnEraseBkgnd(CDC*) { return TRUE; }  // the paint covers everything

void CSplitterWnd::SetTrackCursor() const
{
    int row, col;
    // Meant to be called while tracking; otherwise both ordinals are -1 and the result is the
    // left-right cursor.
    DecodeHit(m_bTracking ? m_htTrack : noHit, row, col);
    LPCSTR id = row >= 0 && col >= 0 ? IDC_SIZEALL : row >= 0 ? IDC_SIZENS : IDC_SIZEWE;
    ::SetCursor(::LoadCursor(nullptr, id));
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bTracking) {
        SetTrackCursor();
        return TRUE;
    }
    // Over a pane the message comes up from the child with pWnd naming that child; such cases go
    // to the base class.
    if (pWnd == this && nHitTest == HTCLIENT) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        int row, col;
        DecodeHit(HitTest(pt), row, col);
        if (row >= 0 || col >= 0) {
            LPCSTR id = row >= 0 && col >= 0 ? IDC_SIZEALL : row >= 0 ? IDC_SIZENS : IDC_SIZEWE;
            ::SetCursor(::LoadCursor(nullptr, id));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSplitterWnd::StartTracking(int ht, CPoint pt)
{
    int row, col;
    DecodeHit(ht, row, col);
    // Gives up only when neither ordinal names a bar between two shown panes.
    if ((row < 0 || row >= m_nRows - 1) && (col < 0 || col >= m_nCols - 1)) return;
    CRect inside;
    GetInsideRect(inside);
    m_htTrack = ht;
    // Stays empty unless a crossing is dragged; OnInvertTracker skips empty rectangles.
    m_rectTracker2.SetRectEmpty();
    CPoint corner;
    if (row >= 0) {
        m_rectTracker = GetHitRect(hitRowBar + row);
        corner = m_rectTracker.TopLeft();
    }
    if (col >= 0) {
        CRect bar = GetHitRect(hitColumnBar + col);
        if (row >= 0)
            m_rectTracker2 = bar;
        else
            m_rectTracker = bar;
        corner.x = bar.left;
        if (row < 0) corner.y = bar.top;
    }
    // Keeps the bar from jumping to the mouse. A bar at y = 102 pressed at 105 gives offset -3, so
    // moving to 150 puts the bar at 147.
    m_ptTrackOffset = CPoint(corner.x - pt.x, corner.y - pt.y);
    // These are bounds for the bar's top-left corner, both ends included; taking off the gap keeps
    // the whole bar inside at the far end.
    m_rectLimit.SetRect(inside.left, inside.top, inside.right - m_cxSplitterGap, inside.bottom - m_cySplitterGap);
    m_bTracking = TRUE;
    // Must be read before SetFocus below, or the splitter would remember itself.
    m_hWndFocusBeforeTracking = ::GetFocus();
    SetFocus();  // Esc reaches the splitter while the bar is dragged
    SetCapture();
    OnInvertTracker();
    // Windows sends no WM_SETCURSOR while the mouse is captured, so the cursor is set here.
    SetTrackCursor();
}

void CSplitterWnd::StopTracking(BOOL bAccept)
{
    // The second flag stops a nested call, since releasing the capture, moving the focus and
    // laying out can send messages back to this window.
    if (!m_bTracking || m_bStoppingTracking) return;
    m_bStoppingTracking = TRUE;
    OnInvertTracker();  // erases it
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // OnCaptureChanged would otherwise ask for a cancel.
    m_bTracking = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    HWND focus = m_hWndFocusBeforeTracking;
    m_hWndFocusBeforeTracking = nullptr;
    // The old focus returns only if the splitter still holds it; a focus that has moved elsewhere
    // meanwhile is kept.
    if (focus && ::IsWindow(focus) && ::GetFocus() == m_hWnd) ::SetFocus(focus);
    if (bAccept) {
        int row, col;
        DecodeHit(m_htTrack, row, col);
        if (row >= 0 && row < m_nRows) {
            // Example: a bar released at 147 below a row that starts at 2 gives 145. A bar dragged
            // above the row's own top gives 0, which the layout raises to the minimum.
            int ideal = m_rectTracker.top - RowTop(row);
            m_pRowInfo[row].nIdealSize = ideal < 0 ? 0 : ideal;
        }
        if (col >= 0 && col < m_nCols) {
            // For a crossing the first tracker is the row bar, so the column's position is in the
            // second.
            const CRect& bar = row >= 0 ? m_rectTracker2 : m_rectTracker;
            int ideal = bar.left - ColumnLeft(col);
            m_pColInfo[col].nIdealSize = ideal < 0 ? 0 : ideal;
        }
        RecalcLayout();
    }
    m_htTrack = noHit;
    m_bStoppingTracking = FALSE;
}

void CSplitterWnd::OnInvertTracker()
{
    // Leaving out DCX_CLIPCHILDREN lets the bar show across the panes. Inverting the same pixels
    // twice restores them, so one routine both draws and erases.
    HDC dc = ::GetDCEx(m_hWnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);  // over the panes too
    if (!dc) return;
    for (const CRect* r : {&m_rectTracker, &m_rectTracker2})
        if (!r->IsRectEmpty()) ::PatBlt(dc, r->left, r->top, r->Width(), r->Height(), DSTINVERT);
    ::ReleaseDC(m_hWnd, dc);
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint pt)
{
    if (m_bTracking) return;
    int ht = HitTest(pt);
    if (ht != noHit)
        StartTracking(ht, pt);
    else
        Default();
}

// A second press soon after the first (a double click) grabs the bar just the same.
void CSplitterWnd::OnLButtonDblClk(UINT nFlags, CPoint pt) { OnLButtonDown(nFlags, pt); }

void CSplitterWnd::OnLButtonUp(UINT, CPoint)
{
    // The release point is not used: the tracker's position from the last mouse move counts.
    if (m_bTracking)
        StopTracking(TRUE);
    else
        Default();
}

void CSplitterWnd::OnMouseMove(UINT, CPoint pt)
{
    // Without the capture the drag is no longer this window's, so the tracker stays where it is.
    if (!m_bTracking || ::GetCapture() != m_hWnd) {
        Default();
        return;
    }
    CPoint to = pt + m_ptTrackOffset;
    if (to.x < m_rectLimit.left) to.x = m_rectLimit.left;
    if (to.x > m_rectLimit.right) to.x = m_rectLimit.right;
    if (to.y < m_rectLimit.top) to.y = m_rectLimit.top;
    if (to.y > m_rectLimit.bottom) to.y = m_rectLimit.bottom;
    int row, col;
    DecodeHit(m_htTrack, row, col);
    CRect rowBar = m_rectTracker, colBar = row >= 0 ? m_rectTracker2 : m_rectTracker;
    // Each bar follows one axis only; the other coordinate of the mouse has no effect on it.
    if (row >= 0) rowBar.OffsetRect(0, to.y - rowBar.top);
    if (col >= 0) colBar.OffsetRect(to.x - colBar.left, 0);
    CRect newMain = row >= 0 ? rowBar : colBar;
    CRect newSecond = row >= 0 && col >= 0 ? colBar : CRect();
    // Skipping an unchanged position, such as a mouse beyond the limit, avoids flicker.
    if (newMain == m_rectTracker && newSecond == m_rectTracker2) return;
    // The old place must be inverted back before the rectangles change, or its trace would stay on
    // the screen.
    OnInvertTracker();
    m_rectTracker = newMain;
    m_rectTracker2 = newSecond;
    OnInvertTracker();
}

void CSplitterWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    // The key arrives here because StartTracking took the focus.
    if (m_bTracking && nChar == VK_ESCAPE)
        StopTracking(FALSE);
    else
        Default();
}

void CSplitterWnd::OnCancelMode()
{
    StopTracking(FALSE);
    Default();
}

void CSplitterWnd::OnCaptureChanged(CWnd* pWnd)
{
    // pWnd is the window gaining the capture, or null; gaining it ourselves does not end the drag.
    // After a normal release m_bTracking is already FALSE.
    if (m_bTracking && (!pWnd || pWnd->m_hWnd != m_hWnd)) StopTracking(FALSE);
    Default();
}
