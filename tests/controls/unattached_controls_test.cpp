// ctest: lock
// The shaped two-state button and the skinned scroll bars as a user meets them: real windows in
// a real parent, mouse messages through the message queue, a real report list scrolled by the
// bars, and what they draw read back from the flat test skin.
#include "controls/ShapedToggleButton.h"
#include "controls/SkinScrollBar.h"
#include "res/bitmaps.h"
#include "FlatSkin.h"
#include "MemoryCanvas.h"
#include "PixelCapture.h"
#include "RecorderWindow.h"
#include "TestSupport.h"
#include "WalkPump.h"
#include <gtest/gtest.h>
#include <stdio.h>

using testing_support::CaptureOnScreen;
using testing_support::CapturedPixels;
using testing_support::PumpQueued;
using testing_support::PumpUntil;
using testing_support::RecorderWindow;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// The coordinates are the control's client coordinates, packed into the low and high word. The
// message is only queued, so the pump has to run before a test can look at the effect.
void Post(CWnd& wnd, UINT msg, CPoint pt, WPARAM flags = 0)
{
    wnd.PostMessage(msg, flags, MAKELPARAM(pt.x, pt.y));
    PumpQueued();
}
// The release carries no MK_LBUTTON, because the flags of a mouse message give the buttons still
// down after the event.
void Click(CWnd& wnd, CPoint pt)
{
    Post(wnd, WM_LBUTTONDOWN, pt, MK_LBUTTON);
    Post(wnd, WM_LBUTTONUP, pt);
}

// A topmost parent away from the other tests' windows, so the screen point under a control is
// this test's.
class ParentWindow : public testing::Test {
protected:
    // The recorder is given the two messages the tests later ask for with Of(): commands from the
    // button and menu requests that reach the parent.
    ParentWindow() : parent({WM_COMMAND, WM_CONTEXTMENU})
    {
        SetWindowPos(parent.hwnd(), HWND_TOPMOST, 560, 380, 420, 320, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    }
    // Some tests end with the mouse captured by the parent, and a failed assertion can stop one
    // between press and release. Capture belongs to the thread, so it would otherwise carry over
    // into the next test.
    ~ParentWindow() override { ReleaseCapture(); }
    // FromHandle may hand out a temporary wrapper, so ask for it at each use and do not store the
    // pointer.
    CWnd* Parent() { return CWnd::FromHandle(parent.hwnd()); }
    RecorderWindow parent;
};

// ---------------------------------------------------------------------------------------------
// Shaped two-state button

const UINT kButtonId = 1100;
const int kSide = 44;  // the flat skin's frames and mask are 44 x 44

class ShapedButton : public ParentWindow {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so the tests can count on a created
        // button.
        ASSERT_TRUE(button.CreateShaped(IDB_SHAPED_TOGGLE, IDB_SHAPED_TOGGLE_MASK, WS_CHILD | WS_VISIBLE, 20, 30,
                                        Parent(), kButtonId));
        PumpQueued();
    }
    // Counts the commands recorded since the test began and checks the sender of each. Nothing is
    // cleared between calls, so after a second click the result is 2, not 1.
    int Clicks() const
    {
        int n = 0;
        for (const auto& m : parent.Of(WM_COMMAND)) {
            EXPECT_EQ(MAKEWPARAM(kButtonId, BN_CLICKED), m.wParam);
            EXPECT_EQ((LPARAM)button.m_hWnd, m.lParam);
            ++n;
        }
        return n;
    }
    // The frame the button shows on the screen, from the pixel at its middle (-1: not its strip).
    int FrameOnScreen()
    {
        // The middle, (22, 22), lies inside the mask's disc. A corner would give the pixel of the
        // window underneath.
        const COLORREF c = CaptureOnScreen(button.m_hWnd).At(kSide / 2, kSide / 2);
        return flat_skin::BitmapOf(c) == IDB_SHAPED_TOGGLE ? flat_skin::FrameOf(c) : -1;
    }
    CShapedToggleButton button;
};

TEST_F(ShapedButton, WindowIsOneFrameCutToTheMask)
{
    CRect rect;
    button.GetWindowRect(&rect);
    EXPECT_EQ(kSide, rect.Width());
    EXPECT_EQ(kSide, rect.Height());
    // GetWindowRgn copies into a region that must already exist, hence the empty one. The copy
    // stays the test's own and is deleted below.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(button.m_hWnd, region));
    // The mask is black outside a disc that touches the edges' middles.
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, kSide - 1, kSide - 1));
    // From the centre (22, 22) this point is 19 pixels away on both axes, about 27 in a straight
    // line, so it falls outside a disc of radius 22.
    EXPECT_FALSE(PtInRegion(region, 3, 3));
    EXPECT_TRUE(PtInRegion(region, kSide / 2, kSide / 2));
    EXPECT_TRUE(PtInRegion(region, kSide / 2, 0));
    EXPECT_TRUE(PtInRegion(region, 0, kSide / 2));
    DeleteObject(region);
    // A point in a cut corner belongs to the window below.
    EXPECT_EQ(parent.hwnd(), WindowFromPoint(CPoint(rect.left + 1, rect.top + 1)));
    EXPECT_EQ(button.m_hWnd, WindowFromPoint(CPoint(rect.left + kSide / 2, rect.top + kSide / 2)));
}

TEST_F(ShapedButton, WithoutAMaskTheWindowIsARectangle)
{
    CShapedToggleButton plain;
    // The fixture's button covers x from 20 to 64, so this one at x = 100 stands clear of it. It
    // has its own id as well.
    ASSERT_TRUE(plain.CreateShaped(IDB_SHAPED_TOGGLE, 0, WS_CHILD | WS_VISIBLE, 100, 30, Parent(), kButtonId + 1));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // ERROR is the normal answer for a window that has no region set, so here it is the expected
    // result.
    EXPECT_EQ(ERROR, GetWindowRgn(plain.m_hWnd, region)) << "no region";
    DeleteObject(region);
    CRect rect;
    plain.GetWindowRect(&rect);
    // The very corner pixel belongs to the button here, while the masked button leaves its corner
    // to the parent.
    EXPECT_EQ(plain.m_hWnd, WindowFromPoint(CPoint(rect.left, rect.top)));
}

TEST_F(ShapedButton, ClickPostsBnClickedAndSwitchesOnAndOff)
{
    EXPECT_EQ(0, FrameOnScreen());
    Post(button, WM_LBUTTONDOWN, CPoint(22, 22), MK_LBUTTON);
    EXPECT_EQ(button.m_hWnd, GetCapture()) << "the press holds the mouse";
    // Pressed and switched on look the same, frame 1. The pixel cannot tell them apart, so the
    // test also checks the click count and IsToggled().
    EXPECT_EQ(1, FrameOnScreen()) << "pressed";
    EXPECT_EQ(0, Clicks()) << "nothing happens before the release";
    Post(button, WM_LBUTTONUP, CPoint(22, 22));
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(1, Clicks());
    EXPECT_TRUE(button.IsToggled());
    EXPECT_EQ(1, FrameOnScreen()) << "switched on, it rests pressed";

    Click(button, CPoint(22, 22));
    EXPECT_EQ(2, Clicks());
    EXPECT_FALSE(button.IsToggled());
    EXPECT_EQ(0, FrameOnScreen());
}

TEST_F(ShapedButton, FramesPerStateReadBackAsPixels)
{
    // The toggle matters only in state 0, where it changes frame 0 to frame 1. States 2 and 3 show
    // frames 3 and 4 whether the button is on or off.
    struct Case {
        int state;
        bool toggled;
        int frame;
    } cases[] = {
        {0, false, 0}, {0, true, 1}, {1, false, 1}, {2, false, 3}, {2, true, 3}, {3, false, 4}, {3, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.toggled ? " on" : " off"));
        // The same button serves all the cases, so both values are set each time; otherwise one
        // would carry over from the case before.
        button.SetState(c.state);
        button.SetToggled(c.toggled);
        EXPECT_EQ(c.frame, FrameOnScreen());
        // A memory canvas is not cut by the window's region, so even the corners outside the disc
        // must show the frame's colour.
        testing_support::MemoryCanvas canvas(kSide, kSide, kWhite);
        button.DrawFrame(&canvas.dc);
        EXPECT_EQ(flat_skin::FrameColor(IDB_SHAPED_TOGGLE, c.frame), canvas.At(0, 0)) << "the whole frame is drawn";
        EXPECT_EQ(flat_skin::FrameColor(IDB_SHAPED_TOGGLE, c.frame), canvas.At(kSide - 1, kSide - 1));
    }
}

TEST_F(ShapedButton, DisabledItDrawsNothingAndTakesNoClick)
{
    button.EnableButton(FALSE);
    // -1 stands for no frame at all, and DrawFrame then has to leave the canvas in its starting
    // white.
    EXPECT_EQ(-1, button.GetShownFrame());
    testing_support::MemoryCanvas canvas(kSide, kSide, kWhite);
    button.DrawFrame(&canvas.dc);
    EXPECT_EQ(kWhite, canvas.At(kSide / 2, kSide / 2));

    // Posted messages reach a window whether or not it is enabled, so it is the button itself that
    // has to ignore this press.
    Click(button, CPoint(22, 22));
    EXPECT_EQ(0, Clicks());
    EXPECT_FALSE(button.IsToggled());
    EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(ShapedButton, APressEndedByAnotherWindowTakingTheMouseIsNoClick)
{
    Post(button, WM_LBUTTONDOWN, CPoint(22, 22), MK_LBUTTON);
    ASSERT_EQ(button.m_hWnd, GetCapture());
    // SetCapture sends WM_CAPTURECHANGED to the losing window before it returns, so the checks
    // below need no pump in between.
    SetCapture(parent.hwnd());  // a menu or a message box takes the mouse
    EXPECT_FALSE(button.IsHeld());
    EXPECT_EQ(0, button.GetState());
    // This release arrives after the press was already given up. It must neither post a command
    // nor switch the button.
    Post(button, WM_LBUTTONUP, CPoint(22, 22));
    EXPECT_EQ(0, Clicks());
    EXPECT_FALSE(button.IsToggled());
}

TEST_F(ShapedButton, ContextMenuGoesNowhere)
{
    // DefWindowProc passes WM_CONTEXTMENU from a child on to its parent. An empty record at the
    // parent therefore shows that the button stops the message.
    button.SendMessage(WM_CONTEXTMENU, (WPARAM)button.m_hWnd, MAKELPARAM(600, 420));
    EXPECT_TRUE(parent.Of(WM_CONTEXTMENU).empty()) << "the parent is not asked for a menu";
}

// ---------------------------------------------------------------------------------------------
// Skinned scroll bars driving a real report list

const int kListW = 300, kListH = 200;
// Far more rows than fit into 200 pixels, so the list can scroll down.
const int kRows = 100;

// Each test moves a bar through its messages and then reads the list's own position, so the path
// from bar to list is checked as well as the bar's state. The tests also compare the thumb with
// that position.
class ScrollBars : public ParentWindow {
protected:
    void SetUp() override
    {
        // The list's own scroll bars lie outside a clipping holder, so only the skinned ones show.
        holder = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, kListW, kListH,
                                 parent.hwnd(), nullptr, nullptr, nullptr);
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_NOSORTHEADER,
                                CRect(0, 0, kListW + GetSystemMetrics(SM_CXVSCROLL),
                                      kListH + GetSystemMetrics(SM_CYHSCROLL)),
                                CWnd::FromHandle(holder), 1200));
        // The rows go in before AttachList, so the bars find a list that can already scroll. A
        // test that refills the list later calls UpdateThumb itself.
        FillList(kRows);
        ASSERT_TRUE(vbar.CreateBar(WS_CHILD | WS_VISIBLE, CRect(10 + kListW, 10, 22 + kListW, 10 + kListH), Parent(),
                                   1201));
        // This bar is 14 pixels high, from 210 to 224. The vertical one is 12 wide, from 310 to
        // 322.
        ASSERT_TRUE(hbar.CreateBar(WS_CHILD | WS_VISIBLE, CRect(10, 10 + kListH, 10 + kListW, 24 + kListH), Parent(),
                                   1202));
        vbar.AttachList(&list);
        hbar.AttachList(&list);
        PumpQueued();
    }
    void TearDown() override
    {
        // The bars go first, while the list they are attached to still exists. The list follows
        // before its own parent, the holder.
        vbar.DestroyWindow();
        hbar.DestroyWindow();
        list.DestroyWindow();
        if (holder) DestroyWindow(holder);
    }
    // Can be called again on a filled list: rows and columns are removed first, which also brings
    // the column widths back to 250.
    void FillList(int rows)
    {
        list.SetRedraw(FALSE);
        list.DeleteAllItems();
        while (list.GetColumnCount() > 0) list.DeleteColumn(0);
        // Three columns of 250 make 750 pixels against 300 visible, so the list can scroll
        // sideways too.
        for (int c = 0; c < 3; ++c) list.InsertColumn(c, c == 0 ? "Name" : c == 1 ? "Folder" : "Size", LVCFMT_LEFT, 250);
        char text[32];
        for (int r = 0; r < rows; ++r) {
            sprintf(text, "Row %d", r);
            list.InsertItem(r, text);
            list.SetItemText(r, 1, "C:\\Music\\Very long folder name");
            list.SetItemText(r, 2, "3.2 MB");
        }
        list.SetRedraw(TRUE);
    }
    int Top() const { return list.GetTopIndex(); }
    // A report list scrolls sideways in pixels, not in columns, so the tests do not expect 1 after
    // one arrow click.
    int Sideways() const { return list.GetScrollPos(SB_HORZ); }
    // The bottom cap takes the last pixels of the bar, so the arrow is hit 20 pixels above the
    // end. The horizontal bar has no caps, and 5 pixels from its end are enough.
    CPoint DownArrow() const { return CPoint(5, kListH - 20); }
    CPoint RightArrow() const { return CPoint(kListW - 5, 5); }
    // Timers left on a bar: KillTimer says whether the timer existed.
    static bool TimerRan(CWnd& bar, UINT_PTR id) { return ::KillTimer(bar.m_hWnd, id) != FALSE; }

    HWND holder = nullptr;
    CListCtrl list;
    CSkinVScrollBar vbar;
    CSkinHScrollBar hbar;
};

TEST_F(ScrollBars, ThumbStartsAtTheListsPosition)
{
    ASSERT_TRUE(vbar.CanListScroll());
    ASSERT_TRUE(hbar.CanListScroll());
    // 36 and 25 are the thumbs' rest places, measured from the start of each bar. Other tests add
    // 5 to them to hit the thumb.
    EXPECT_EQ(36, vbar.GetThumbPos());
    EXPECT_EQ(25, hbar.GetThumbPos());
    SCROLLINFO info = {};
    info.fMask = SIF_RANGE | SIF_PAGE;
    list.GetScrollInfo(SB_VERT, &info);
    // The thumb travels 200 - 98 = 102 pixels, from 36 to 138. If ten rows fitted on a page, the
    // limit would be 100 - 10 = 90 and a row would be worth 102 / 90, about 1.13 pixels.
    EXPECT_DOUBLE_EQ(double(kListH - 98) / ScrollLimitOf(info.nMin, info.nMax, info.nPage), vbar.GetPixelsPerUnit());
    EXPECT_EQ(kRows - list.GetCountPerPage(), ScrollLimitOf(info.nMin, info.nMax, info.nPage));
}

TEST_F(ScrollBars, AShortArrowClickScrollsOneLineAndLeavesNoTimer)
{
    // The line is scrolled by the release, since a press alone moves nothing until the delay is
    // over.
    Click(vbar, DownArrow());
    EXPECT_EQ(1, Top());
    EXPECT_FALSE(TimerRan(vbar, CSkinScrollBar::TIMER_DELAY)) << "the delay timer ended with the click";
    EXPECT_FALSE(TimerRan(vbar, CSkinScrollBar::TIMER_REPEAT));
    Click(vbar, CPoint(5, 20));  // up
    EXPECT_EQ(0, Top());

    Click(hbar, RightArrow());
    const int line = Sideways();
    // The list decides how far one step goes sideways, so only the direction is checked. The click
    // on the left arrow must undo it exactly.
    EXPECT_GT(line, 0);
    EXPECT_FALSE(TimerRan(hbar, CSkinScrollBar::TIMER_DELAY));
    EXPECT_FALSE(TimerRan(hbar, CSkinScrollBar::TIMER_REPEAT));
    Click(hbar, CPoint(5, 5));  // left
    EXPECT_EQ(0, Sideways());

    // Nothing scrolls later on its own.
    testing_support::PumpFor(400);
    EXPECT_EQ(0, Top());
    EXPECT_EQ(0, Sideways());
}

TEST_F(ScrollBars, AHeldArrowRepeatsAfterTheDelayAndOnceMoreOnRelease)
{
    // The timers driven by hand: the press starts the delay, the delay starts the repeat.
    Post(vbar, WM_LBUTTONDOWN, DownArrow(), MK_LBUTTON);
    EXPECT_EQ(0, Top()) << "the press alone does not scroll";
    // The check kills the real delay timer too, so from here on only the WM_TIMER messages sent by
    // hand move the list. The same happens to the repeat timer below.
    EXPECT_TRUE(TimerRan(vbar, CSkinScrollBar::TIMER_DELAY)) << "the press started the delay";
    vbar.SendMessage(WM_TIMER, CSkinScrollBar::TIMER_DELAY);
    EXPECT_EQ(1, Top()) << "one line when the delay is over";
    EXPECT_TRUE(TimerRan(vbar, CSkinScrollBar::TIMER_REPEAT)) << "the delay started the repeat";
    // One line came from the delay and three come from these ticks, which makes 4. The release
    // then brings it to 5.
    for (int k = 0; k < 3; ++k) vbar.SendMessage(WM_TIMER, CSkinScrollBar::TIMER_REPEAT);
    EXPECT_EQ(4, Top()) << "one line a repeat tick";
    Post(vbar, WM_LBUTTONUP, DownArrow());
    EXPECT_EQ(5, Top()) << "one more on the release";
    EXPECT_EQ(vbar.GetThumbPos(), SkinScrollThumbFor(kSkinVScrollAxis, vbar.GetPixelsPerUnit(), 5, kListH));
    EXPECT_GT(vbar.GetThumbPos(), 36);
}

TEST_F(ScrollBars, AHeldArrowRepeatsOnTheRealTimers)
{
    Post(vbar, WM_LBUTTONDOWN, DownArrow(), MK_LBUTTON);
    // Waits for a result and not for a fixed time, so a slow machine only takes longer, up to ten
    // seconds.
    EXPECT_TRUE(PumpUntil([&] { return Top() >= 4; }, 10000)) << "rows: " << Top();
    Post(vbar, WM_LBUTTONUP, DownArrow());
    // Read after the release, because the release may scroll one more line itself.
    const int after = Top();
    EXPECT_FALSE(vbar.IsArrowHeld(true));
    testing_support::PumpFor(300);
    EXPECT_EQ(after, Top()) << "the repeat stopped with the release";
    EXPECT_FALSE(TimerRan(vbar, CSkinScrollBar::TIMER_REPEAT));
    EXPECT_FALSE(TimerRan(vbar, CSkinScrollBar::TIMER_DELAY));
}

TEST_F(ScrollBars, AClickOnTheTrackScrollsAPageTowardsIt)
{
    const int page = list.GetCountPerPage();
    // With a page of one row, a page step could not be told from a line step.
    ASSERT_GT(page, 1);
    Click(vbar, CPoint(5, 150));  // below the thumb
    EXPECT_EQ(page, Top());
    const int thumb = vbar.GetThumbPos();
    EXPECT_EQ(SkinScrollThumbFor(kSkinVScrollAxis, vbar.GetPixelsPerUnit(), page, kListH), thumb);
    // Makes sure that y = 38 in the next click is above the thumb. At the rest place, 36, the same
    // point would be on it.
    ASSERT_GT(thumb, 40);
    Click(vbar, CPoint(5, 38));  // above it
    EXPECT_EQ(0, Top());
    EXPECT_EQ(36, vbar.GetThumbPos());

    Click(hbar, CPoint(200, 5));  // right of the thumb
    SCROLLINFO info = {};
    info.fMask = SIF_PAGE;
    list.GetScrollInfo(SB_HORZ, &info);
    // The columns leave about 750 - 300 = 450 pixels to scroll, so a whole page fits and is not
    // cut short at the end.
    EXPECT_EQ((int)info.nPage, Sideways());
    Click(hbar, CPoint(28, 5));  // left of it
    EXPECT_EQ(0, Sideways());
}

TEST_F(ScrollBars, DraggingTheThumbScrollsTheListToTheRowUnderIt)
{
    const double perUnit = vbar.GetPixelsPerUnit();
    // y = 40 is on the thumb, which rests at 36, so the press takes hold of it and does not page.
    Post(vbar, WM_LBUTTONDOWN, CPoint(5, 40), MK_LBUTTON);
    EXPECT_TRUE(vbar.IsThumbPressed());
    Post(vbar, WM_MOUSEMOVE, CPoint(5, 100), MK_LBUTTON);
    EXPECT_TRUE(vbar.IsDragging());
    // 13 is the distance from the thumb's start to its middle, so a pointer at 100 puts the start
    // at 87. That is 51 pixels past 36, half of the 102 the thumb can travel.
    const int row = SkinScrollDragUnits(kSkinVScrollAxis, 100 - 13, perUnit, 0);
    ASSERT_GT(row, 0);
    EXPECT_EQ(row, Top());
    EXPECT_EQ(87, vbar.GetThumbPos()) << "the thumb's middle under the pointer";
    // Past the end: the list stops at its last page, the thumb at its last place.
    Post(vbar, WM_MOUSEMOVE, CPoint(5, 600), MK_LBUTTON);
    EXPECT_EQ(kRows - list.GetCountPerPage(), Top());
    // 200 - 62 = 138 is the rest place 36 plus the full travel of 102.
    EXPECT_EQ(kListH - 62, vbar.GetThumbPos());
    Post(vbar, WM_LBUTTONUP, CPoint(5, 600));
    EXPECT_EQ(kRows - list.GetCountPerPage(), Top()) << "the release after a drag scrolls no page";
    EXPECT_FALSE(vbar.IsDragging());

    Post(hbar, WM_LBUTTONDOWN, CPoint(30, 5), MK_LBUTTON);
    // 113 less the same 13 puts the thumb's start at 100, the value handed to SkinScrollDragUnits
    // below.
    Post(hbar, WM_MOUSEMOVE, CPoint(113, 5), MK_LBUTTON);
    Post(hbar, WM_LBUTTONUP, CPoint(113, 5));
    EXPECT_EQ(SkinScrollDragUnits(kSkinHScrollAxis, 100, hbar.GetPixelsPerUnit(), 0), Sideways());
    EXPECT_GT(Sideways(), 0);
}

TEST_F(ScrollBars, BarsDrawTheirBitmaps)
{
    using flat_skin::BitmapOf;
    CapturedPixels h = CaptureOnScreen(hbar.m_hWnd);
    ASSERT_EQ(kListW, h.width);
    EXPECT_EQ(IDB_SCROLL_LEFT, BitmapOf(h.At(5, 5)));
    EXPECT_EQ(IDB_SCROLL_RIGHT, BitmapOf(h.At(kListW - 5, 5)));
    EXPECT_EQ(IDB_SCROLL_HTHUMB, BitmapOf(h.At(25 + 5, 5)));
    EXPECT_EQ(IDB_SCROLL_HTRACK, BitmapOf(h.At(150, 5)));
    EXPECT_EQ(IDB_SCROLL_HTRACK, BitmapOf(h.At(kListW - 27, 5)));
    // The bar is 14 pixels high, so rows 12 and 13 are left uncovered by the bitmaps and must be
    // filled by the bar.
    EXPECT_EQ(RGB(0x4C, 0x55, 0x76), h.At(150, 13)) << "below the 12-pixel bitmaps: the bar's fill";

    CapturedPixels v = CaptureOnScreen(vbar.m_hWnd);
    ASSERT_EQ(kListH, v.height);
    EXPECT_EQ(IDB_SCROLL_TOP_CAP, BitmapOf(v.At(5, 5)));
    EXPECT_EQ(IDB_SCROLL_UP, BitmapOf(v.At(5, 20)));
    EXPECT_EQ(IDB_SCROLL_VTHUMB, BitmapOf(v.At(5, 36 + 5)));
    EXPECT_EQ(IDB_SCROLL_VTRACK, BitmapOf(v.At(5, 120)));
    EXPECT_EQ(IDB_SCROLL_DOWN, BitmapOf(v.At(5, kListH - 20)));
    EXPECT_EQ(IDB_SCROLL_BOTTOM_CAP, BitmapOf(v.At(6, kListH - 5)));
    // The same height as the check above but at x = 0 instead of 6: the cap does not reach the
    // bar's left edge.
    EXPECT_EQ(IDB_SCROLL_VTRACK, BitmapOf(v.At(0, kListH - 5))) << "the track goes on left of the bottom cap";
}

TEST_F(ScrollBars, AListThatCannotScrollShowsNoThumbAndIsNeverMoved)
{
    FillList(3);
    // 3 x 60 = 180 pixels fit into 300, and three rows fit into the height, so neither direction
    // has anything to scroll.
    for (int c = 0; c < 3; ++c) list.SetColumnWidth(c, 60);
    vbar.UpdateThumb();
    hbar.UpdateThumb();
    EXPECT_FALSE(vbar.CanListScroll());
    EXPECT_FALSE(hbar.CanListScroll());
    CapturedPixels v = CaptureOnScreen(vbar.m_hWnd);
    // With a list that scrolls, this same point shows the thumb's bitmap.
    EXPECT_EQ(IDB_SCROLL_VTRACK, flat_skin::BitmapOf(v.At(5, 36 + 5))) << "no thumb";
    // Pressing and dragging where the thumb would be, and the arrows, change nothing.
    Post(vbar, WM_LBUTTONDOWN, CPoint(5, 40), MK_LBUTTON);
    EXPECT_FALSE(vbar.IsThumbPressed());
    Post(vbar, WM_MOUSEMOVE, CPoint(5, 150), MK_LBUTTON);
    Post(vbar, WM_LBUTTONUP, CPoint(5, 150));
    Click(vbar, DownArrow());
    Click(hbar, RightArrow());
    EXPECT_EQ(0, Top());
    EXPECT_EQ(0, Sideways());

    // An empty list: a drag has no row height to scroll by.
    FillList(0);
    vbar.UpdateThumb();
    Post(vbar, WM_LBUTTONDOWN, CPoint(5, 40), MK_LBUTTON);
    Post(vbar, WM_MOUSEMOVE, CPoint(5, 150), MK_LBUTTON);
    Post(vbar, WM_LBUTTONUP, CPoint(5, 150));
    EXPECT_EQ(0, list.GetItemCount());
}

TEST_F(ScrollBars, APressEndedByAnotherWindowStopsTheRepeat)
{
    Post(vbar, WM_LBUTTONDOWN, DownArrow(), MK_LBUTTON);
    ASSERT_TRUE(vbar.IsArrowHeld(true));
    // Losing the capture must end the hold at once, within this call, and stop the delay timer
    // with it.
    SetCapture(parent.hwnd());
    EXPECT_FALSE(vbar.IsArrowHeld(true));
    EXPECT_FALSE(TimerRan(vbar, CSkinScrollBar::TIMER_DELAY));
    testing_support::PumpFor(400);
    // Unlike a release, a press that is taken away does not scroll a last line.
    EXPECT_EQ(0, Top());
}

// ---------------------------------------------------------------------------------------------
// The controls together in one window, its picture saved for a developer to look at.

TEST_F(ScrollBars, PictureOfTheControlsInOneWindow)
{
    CShapedToggleButton on, off;
    // Both buttons stand right of the vertical bar, which ends at x = 322, and the 60 pixels
    // between their tops keep them apart.
    ASSERT_TRUE(on.CreateShaped(IDB_SHAPED_TOGGLE, IDB_SHAPED_TOGGLE_MASK, WS_CHILD | WS_VISIBLE, 340, 20, Parent(), 1));
    ASSERT_TRUE(off.CreateShaped(IDB_SHAPED_TOGGLE, IDB_SHAPED_TOGGLE_MASK, WS_CHILD | WS_VISIBLE, 340, 80, Parent(), 2));
    on.SetToggled(TRUE);
    // Moves both thumbs away from their rest places first, so the checks below have to look where
    // GetThumbPos says they are now.
    Click(vbar, CPoint(5, 150));
    Click(hbar, RightArrow());
    CapturedPixels px = CaptureOnScreen(parent.hwnd());
    EXPECT_TRUE(px.SaveBmp(KYZL_BUILD_DIR "\\unattached_controls.bmp"));
    using flat_skin::FrameColor;
    EXPECT_EQ(FrameColor(IDB_SHAPED_TOGGLE, 1), px.At(340 + 22, 20 + 22)) << "switched on";
    EXPECT_EQ(FrameColor(IDB_SHAPED_TOGGLE, 0), px.At(340 + 22, 80 + 22));
    EXPECT_EQ(kWhite, px.At(340, 20)) << "the cut corner shows the window behind";
    EXPECT_EQ(kWhite, px.At(340 + 43, 80 + 43));
    // The bar's origin in the parent is (310, 10). Its own coordinates are added to that, then 5
    // more to land inside the thumb.
    EXPECT_EQ(IDB_SCROLL_VTHUMB, flat_skin::BitmapOf(px.At(10 + kListW + 5, 10 + vbar.GetThumbPos() + 5)));
    EXPECT_EQ(IDB_SCROLL_HTHUMB, flat_skin::BitmapOf(px.At(10 + hbar.GetThumbPos() + 5, 10 + kListH + 5)));
}

}  // namespace
