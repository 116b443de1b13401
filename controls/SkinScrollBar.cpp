/*
 * Draws a skinned scroll bar that drives a list control, which itself keeps the real scroll
 * position. UpdateThumb reads the list's range and position and places the thumb; mouse input goes
 * back to the list as scroll messages or, while dragging, through Scroll. One class serves both
 * directions, told apart by the axis and look that the derived constructors pass. OnLButtonDown
 * records the press in m_press, which the timer, move and release handlers read until StopPress
 * clears it. The list does not report to the bar, so after it scrolls by other means UpdateThumb
 * has to be called.
 */
#include "controls/SkinScrollBar.h"
#include "controls/SkinBitmap.h"
#include "res/bitmaps.h"

IMPLEMENT_DYNAMIC(CSkinScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CSkinHScrollBar, CSkinScrollBar)
IMPLEMENT_DYNAMIC(CSkinVScrollBar, CSkinScrollBar)

BEGIN_MESSAGE_MAP(CSkinScrollBar, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_CAPTURECHANGED()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// Indexes into m_bitmaps; the order must match the ids array in OnCreate.
enum { BACK, FORWARD, TRACK, THUMB, START_CAP, END_CAP };
}

// The two zeros are the end caps: a horizontal bar has none, and OnCreate skips id 0.
CSkinHScrollBar::CSkinHScrollBar()
    : CSkinScrollBar(kSkinHScrollAxis, {RGB(0x4C, 0x55, 0x76), IDB_SCROLL_LEFT, IDB_SCROLL_RIGHT, IDB_SCROLL_HTRACK,
                                        IDB_SCROLL_HTHUMB, 0, 0})
{
}

CSkinVScrollBar::CSkinVScrollBar()
    : CSkinScrollBar(kSkinVScrollAxis, {RGB(0x4A, 0x52, 0x6B), IDB_SCROLL_UP, IDB_SCROLL_DOWN, IDB_SCROLL_VTRACK,
                                        IDB_SCROLL_VTHUMB, IDB_SCROLL_TOP_CAP, IDB_SCROLL_BOTTOM_CAP})
{
}

CSkinScrollBar::CSkinScrollBar(const SkinScrollAxis& axis, const Look& look)
    : m_axis(axis), m_look(look), m_nThumb(axis.thumbMin)
{
}

CSkinScrollBar::~CSkinScrollBar()
{
    // Done while the members still exist, because OnDestroy runs during this call and stops the
    // timers.
    if (m_hWnd) DestroyWindow();
}

BOOL CSkinScrollBar::CreateBar(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return Create(nullptr, nullptr, style, rect, parent, id);
}

int CSkinScrollBar::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1) return -1;
    const UINT ids[6] = {m_look.back, m_look.forward, m_look.track, m_look.thumb, m_look.startCap, m_look.endCap};
    for (int k = 0; k < 6; ++k) {
        // Frees what an earlier window of the same object loaded, so the bar can be created again.
        m_bitmaps[k].DeleteObject();
        if (ids[k]) LoadBitmapWithPalette(ids[k], &m_bitmaps[k], nullptr);
    }
    return 0;
}

void CSkinScrollBar::OnDestroy()
{
    KillTimer(TIMER_REPEAT);
    KillTimer(TIMER_DELAY);
    Default();
}

void CSkinScrollBar::AttachList(CListCtrl* list)
{
    // The list is not owned. Null is allowed: the limit is then 0 and no thumb is drawn.
    m_pList = list;
    UpdateThumb();
}

int CSkinScrollBar::Length() const
{
    CRect client;
    GetClientRect(&client);
    return m_axis.vertical ? client.Height() : client.Width();
}

int CSkinScrollBar::ListPosition() const
{
    return m_pList && m_pList->m_hWnd ? m_pList->GetScrollPos(ListScrollBar()) : 0;
}

int CSkinScrollBar::ListLimit() const
{
    // 0 means nothing to scroll, and it is also the answer without a list window or scroll
    // information, so callers need no separate test.
    if (!m_pList || !m_pList->m_hWnd) return 0;
    SCROLLINFO info = {};
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (!m_pList->GetScrollInfo(ListScrollBar(), &info)) return 0;
    return ScrollLimitOf(info.nMin, info.nMax, info.nPage);
}

bool CSkinScrollBar::CanListScroll() const
{
    return ListLimit() != 0;
}

void CSkinScrollBar::UpdateThumb()
{
    if (!m_hWnd) return;
    const int length = Length();
    const int limit = ListLimit();
    // The scale comes first, as the thumb's place is worked out from it. With a limit of 0 the
    // thumb keeps its old place, which does not show because DrawBar leaves it out.
    m_dPixelsPerUnit = SkinScrollPixelsPerUnit(m_axis, length, limit);
    if (limit != 0) m_nThumb = SkinScrollThumbFor(m_axis, m_dPixelsPerUnit, ListPosition(), length);
    Invalidate(FALSE);
}

void CSkinScrollBar::ScrollList(int code)
{
    if (!m_pList || !m_pList->m_hWnd) return;
    // SendMessage returns only after the list has handled the scroll, so UpdateThumb reads the new
    // position.
    m_pList->SendMessage(m_axis.vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, 0), 0);
    UpdateThumb();
}

void CSkinScrollBar::ScrollListToThumb()
{
    if (!m_pList || !m_pList->m_hWnd) return;
    // The distance from the list's present position to the one the thumb stands for; 0 while the
    // drag is too short to reach another unit.
    const int units = SkinScrollDragUnits(m_axis, m_nThumb, m_dPixelsPerUnit, ListPosition());
    if (units == 0) return;
    if (!m_axis.vertical) {
        m_pList->Scroll(CSize(units, 0));
        return;
    }
    // A report list scrolls by rows but LVM_SCROLL takes pixels: rows x the row height.
    CRect row;
    // The first row's height serves for all rows: 3 units at 16 pixels scroll by 48. An empty list
    // has no row to measure and is left alone.
    if (m_pList->GetItemCount() <= 0 || !m_pList->GetItemRect(0, &row, LVIR_BOUNDS) || row.Height() <= 0) return;
    m_pList->Scroll(CSize(0, units * row.Height()));
}

void CSkinScrollBar::DrawBar(CDC* dc, const CRect& client) const
{
    HDC h = dc->m_hDC;
    dc->FillSolidRect(&client, m_look.fill);
    auto whole = [&](int part, int x, int y) {
        HBITMAP bmp = (HBITMAP)m_bitmaps[part].GetSafeHandle();
        const CSize size = GetBitmapSize(bmp);
        DrawSkinBitmap(h, bmp, x, y, CRect(0, 0, size.cx, size.cy), false);
    };
    // The bitmap's size across the bar: its width when vertical, its height when horizontal.
    auto thickness = [&](int part) {
        const CSize size = GetBitmapSize((HBITMAP)m_bitmaps[part].GetSafeHandle());
        return m_axis.vertical ? size.cx : size.cy;
    };
    const int length = m_axis.vertical ? client.Height() : client.Width();
    if (m_axis.vertical) {
        whole(START_CAP, 0, 0);
        whole(BACK, 0, 11);
        // Runs to the very end, so the lower arrow and cap must be drawn after it. In a bar 200
        // long the track covers 37 to 200, the arrow starts at 163 and the cap at 189.
        StretchSkinBitmap(h, (HBITMAP)m_bitmaps[TRACK].GetSafeHandle(), CRect(0, 37, thickness(TRACK), length));
        whole(FORWARD, 0, length - 37);
        whole(END_CAP, 1, length - 11);
        if (CanListScroll()) whole(THUMB, 0, m_nThumb);
    } else {
        // The track between the arrows.
        StretchSkinBitmap(h, (HBITMAP)m_bitmaps[TRACK].GetSafeHandle(),
                          CRect(kSkinScrollArrowLength, 0, length - kSkinScrollArrowLength, thickness(TRACK)));
        whole(BACK, 0, 0);
        whole(FORWARD, length - kSkinScrollArrowLength, 0);
        if (CanListScroll()) whole(THUMB, m_nThumb, 0);
    }
}

void CSkinScrollBar::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CBufferDC buffer(&paint, client);
    DrawBar(&buffer, client);
}

BOOL CSkinScrollBar::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the paint covers the bar
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint point)
{
    // The capture brings the release here even if the pointer has left the bar by then.
    SetCapture();
    switch (HitSkinScroll(m_axis, point, Length(), m_nThumb, CanListScroll())) {
    case SKIN_SCROLL_THUMB:
        m_press.thumbPressed = true;
        break;
    case SKIN_SCROLL_BACK:
        m_press.backHeld = true;
        // Nothing scrolls at the press itself: the first line comes when the delay ends, or the
        // release decides in OnLButtonUp.
        SetTimer(TIMER_DELAY, DELAY_MS);
        break;
    case SKIN_SCROLL_FORWARD:
        m_press.forwardHeld = true;
        SetTimer(TIMER_DELAY, DELAY_MS);
        break;
    default:
        break;
    }
}

void CSkinScrollBar::OnTimer(UINT_PTR nIDEvent)
{
    const bool held = m_press.backHeld || m_press.forwardHeld;
    if (nIDEvent == TIMER_DELAY) {
        KillTimer(TIMER_DELAY);
        if (!held) return;
        // The delay is over: the first repeated line now, then one per repeat tick.
        SetTimer(TIMER_REPEAT, REPEAT_MS);
        // One of the arrows is held here, so forwardHeld being false means the back arrow.
        ScrollList(SkinScrollLineCode(m_axis, m_press.forwardHeld));
    } else if (nIDEvent == TIMER_REPEAT) {
        if (held) ScrollList(SkinScrollLineCode(m_axis, m_press.forwardHeld));
        else KillTimer(TIMER_REPEAT);
    } else {
        Default();
    }
}

void CSkinScrollBar::StopPress()
{
    // Both timers end with the press, however short it was.
    KillTimer(TIMER_REPEAT);
    KillTimer(TIMER_DELAY);
    m_press = SkinScrollPress();
    m_bDragging = false;
}

void CSkinScrollBar::OnLButtonUp(UINT, CPoint point)
{
    // Copied because StopPress clears it and the release code below depends on what was pressed.
    const SkinScrollPress press = m_press;
    StopPress();
    // Releasing sends WM_CAPTURECHANGED at once, so OnCaptureChanged runs inside this call; the
    // press has already ended by then.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // After a drag this moves the thumb from the pointer to the list's real position, and the hit
    // test below uses that place.
    UpdateThumb();
    const int along = m_axis.vertical ? point.y : point.x;
    const SkinScrollPart hit = HitSkinScroll(m_axis, point, Length(), m_nThumb, CanListScroll());
    const int code = SkinScrollReleaseCode(m_axis, hit, press, m_nThumb, along);
    // A negative code means that this release scrolls nothing.
    if (code >= 0) ScrollList(code);
}

void CSkinScrollBar::OnMouseMove(UINT, CPoint point)
{
    // A drag starts with the first move after pressing the thumb, so a plain click on it does not
    // shift the list.
    if (m_press.thumbPressed) m_bDragging = true;
    if (!m_bDragging) return;
    m_nThumb = SkinScrollThumbUnder(m_axis.vertical ? point.y : point.x);
    // The list is scrolled by the unclamped place under the pointer; only afterwards is the thumb
    // brought back within the track for drawing.
    ScrollListToThumb();
    m_nThumb = ClampSkinScrollThumb(m_axis, m_nThumb, Length());
    Invalidate(FALSE);
    // Paints now, since WM_PAINT otherwise waits behind the queued mouse messages and the thumb
    // would lag.
    UpdateWindow();
}

void CSkinScrollBar::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse during a press (a menu, a message box): the press ends
    // there, and no arrow goes on repeating.
    if (!pWnd || pWnd->m_hWnd != m_hWnd) {
        StopPress();
        Invalidate(FALSE);
    }
    Default();
}
