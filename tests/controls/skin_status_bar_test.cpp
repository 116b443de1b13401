// ctest: lock
// The skinned status bar in a real parent window: the texts it keeps and draws, its panes and
// height, the mouse input it hands to its frame, texts from another thread, its tooltip.
#include "controls/SkinStatusBar.h"
#include "controls/Sibling.h"
#include "framework/Frame.h"
#include "framework/Thread.h"
#include "res/bitmaps.h"
#include "res/resource.h"
#include "FlatSkin.h"
#include "RecorderWindow.h"
#include "WalkPump.h"
#include <gtest/gtest.h>
#include <cstring>
#include <thread>

using testing_support::PumpQueued;
using testing_support::RecorderWindow;

namespace {

// Tests CSkinStatusBar in live windows. The fixture gives its tests a fresh bar inside a
// RecorderWindow; they post or send messages, empty the queue with PumpQueued, then read what the
// recorder, the bar or a memory DC holds. Posted input takes effect only when the queue is pumped,
// so the order of post, pump and check matters. g_bInHost is global state that the fixture resets
// before and after its tests. The last two tests use CFrameWnd frames instead, because they depend
// on docking layout and on the frame's resize corners.
const UINT kIndicators[] = {IDS_INDICATOR_1, IDS_INDICATOR_2, IDS_INDICATOR_3};

class SkinStatusBarTest : public testing::Test {
protected:
    SkinStatusBarTest()
        : frame({WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_LBUTTONUP})
    {
        // Reset before the bar is created, so a test starts standalone whatever ran earlier; the
        // host case is switched on by the test that needs it.
        g_bInHost = 0;
        EXPECT_TRUE(bar.Create(CWnd::FromHandle(frame.hwnd())));
        EXPECT_TRUE(bar.SetIndicators(kIndicators, 3));
        bar.MoveWindow(0, 270, 400, 30);
        PumpQueued();
        // The pump delivers what creation and the move left in the queue, and clearing then drops
        // what was recorded, so later counts cover only the test's own input.
        frame.Clear();
    }
    ~SkinStatusBarTest() override
    {
        g_bInHost = 0;
        // A failed ASSERT between press and release leaves the test early with the bar still
        // holding the capture; releasing it here keeps that out of the next test.
        ReleaseCapture();
    }

    // The bar drawn into a memory DC of its client size: how many pixels of each kind.
    struct Drawn {
        // The kinds are exclusive and tried in this order. Text pixels blended with the background
        // can land in other, which is why the tests sum ink and other.
        int background = 0, margin = 0, ink = 0, other = 0;
    };
    Drawn Draw()
    {
        CRect client;
        bar.GetClientRect(&client);
        // The canvas must be compatible with the screen, not with the new memory DC: that one
        // starts with a monochrome bitmap, and a canvas made from it would lose the colours
        // counted below.
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap canvas;
        canvas.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
        // The previous bitmap goes back in before the function returns, because GDI cannot delete
        // a bitmap that is still selected and canvas is destroyed before dc.
        HGDIOBJ old = ::SelectObject(dc.m_hDC, canvas.GetSafeHandle());
        bar.DrawBar(&dc, client);
        Drawn d;
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x) {
                const COLORREF c = GetPixel(dc.m_hDC, x, y);
                if (c == flat_skin::PlainColor(IDB_STATUS_BACK)) ++d.background;
                else if (c == flat_skin::MarginColor(IDB_STATUS_BACK)) ++d.margin;
                else if (c == RGB(0, 0, 0)) ++d.ink;
                else ++d.other;
            }
        ::SelectObject(dc.m_hDC, old);
        return d;
    }

    // Declared before the bar, so the parent window exists when the bar is created and outlives it
    // on destruction.
    RecorderWindow frame;
    CSkinStatusBar bar;
};

TEST_F(SkinStatusBarTest, OnlyTheFirstTextIsDrawnOverTheStretchedBackground)
{
    bar.SetStatusText2("1234");
    bar.SetStatusText3("not shown");
    Drawn d = Draw();
    EXPECT_EQ(d.ink + d.other, 0) << "texts 2 and 3 are kept, not drawn";
    EXPECT_EQ(d.margin, 0) << "only the top-left 15 x 19 of the background is stretched";
    EXPECT_GT(d.background, 0);
    EXPECT_STREQ(bar.GetStatusText2(), "1234");
    EXPECT_STREQ(bar.GetStatusText3(), "not shown");

    bar.SetStatusText1("found 12 files.");
    d = Draw();
    // A loose lower bound: it proves that text was drawn without tying the test to a font or its
    // smoothing.
    EXPECT_GT(d.ink + d.other, 20) << "the first text is drawn";
    EXPECT_EQ(d.margin, 0);
}

TEST_F(SkinStatusBarTest, PanesStyleAndMinimumHeight)
{
    EXPECT_EQ(bar.GetDlgCtrlID(), AFX_IDW_STATUS_BAR);
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_ALIGN_BOTTOM);
    EXPECT_TRUE(bar.GetStyle() & WS_BORDER);
    EXPECT_FALSE(bar.GetStyle() & WS_THICKFRAME);
    ASSERT_EQ(bar.GetCount(), 3);
    CString dots;
    dots.LoadString(IDS_INDICATOR_1);
    EXPECT_STREQ(bar.GetPaneText(0), dots);
    CRect pane;
    bar.GetItemRect(2, &pane);
    EXPECT_FALSE(pane.IsRectEmpty());
    // The rectangle still holds pane 2 here, so it comes back empty only if the call clears it for
    // an index past the last pane.
    bar.GetItemRect(3, &pane);
    EXPECT_TRUE(pane.IsRectEmpty());

    struct Case {
        int minimum;
    } cases[] = {{40}, {25}, {60}};
    // The order matters: 25 follows 40 to prove that the minimum can shrink. A bar stuck at 40
    // would exceed 25 + 12 = 37 and fail.
    for (const Case& c : cases) {
        bar.SendMessage(SB_SETMINHEIGHT, c.minimum);
        const int height = bar.CalcLayoutHeight(400);
        EXPECT_GE(height, c.minimum) << c.minimum;
        EXPECT_LE(height, c.minimum + 12) << c.minimum;
    }
}

TEST_F(SkinStatusBarTest, MouseInputGoesToTheFrameExceptInsideTheHost)
{
    // Non-client messages carry screen coordinates, while WM_MOUSEMOVE and WM_LBUTTONUP carry
    // client ones, so the border press needs this converted point.
    CPoint screen(10, 5);
    bar.ClientToScreen(&screen);
    struct Case {
        BYTE inHost;
        size_t forwarded;
    } cases[] = {{0, 1}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inHost ? "inside the host" : "standalone");
        g_bInHost = c.inHost;
        frame.Clear();
        bar.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
        PumpQueued();
        auto moves = frame.Of(WM_MOUSEMOVE);
        // Must be an ASSERT: moves[0] is read below whenever one message is expected, and that
        // would be out of range on an empty list.
        ASSERT_EQ(moves.size(), c.forwarded);
        if (c.forwarded) {
            // The move was posted with wParam 0, so MK_LBUTTON is put in by the bar itself; the
            // coordinates arrive as posted.
            EXPECT_EQ(moves[0].wParam, (WPARAM)MK_LBUTTON);
            EXPECT_EQ(moves[0].lParam, MAKELPARAM(10, 5));
        }

        // a press on the border: the bar takes the capture and the frame hears of it
        bar.PostMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(screen.x, screen.y));
        PumpQueued();
        // Compares two truth values: standalone the bar must own the capture after the press,
        // inside the host it must not.
        EXPECT_EQ(GetCapture() == bar.m_hWnd, c.forwarded == 1);
        auto downs = frame.Of(WM_NCLBUTTONDOWN);
        ASSERT_EQ(downs.size(), c.forwarded);
        if (c.forwarded) {
            EXPECT_EQ(downs[0].wParam, (WPARAM)HTBORDER);
        }

        // the release over the bar gives the capture back and tells the frame
        bar.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(12, 6));
        PumpQueued();
        EXPECT_NE(GetCapture(), bar.m_hWnd);
        auto ups = frame.Of(WM_LBUTTONUP);
        ASSERT_EQ(ups.size(), c.forwarded);
        if (c.forwarded) {
            EXPECT_EQ(ups[0].wParam, (WPARAM)MK_LBUTTON);
        }
    }
}

TEST_F(SkinStatusBarTest, TextsFromAnotherThreadArriveAsCopies)
{
    std::thread worker([this] {
        char line[64];
        strcpy(line, "found 12 files.");
        EXPECT_TRUE(bar.PostStatusTexts(line, "12", ""));
        // Leaves a valid string of 63 X characters, so a bar that had kept the pointer would show
        // these instead of the posted text.
        memset(line, 'X', sizeof line - 1);  // the worker's buffer is reused at once
        line[sizeof line - 1] = 0;
    });
    // After the join the post has certainly happened, so an empty text below means that it waits
    // in the queue, not that the worker was slow.
    worker.join();
    EXPECT_TRUE(bar.GetStatusText1().IsEmpty()) << "set on the bar's own thread only";
    PumpQueued();
    EXPECT_STREQ(bar.GetStatusText1(), "found 12 files.");
    EXPECT_STREQ(bar.GetStatusText2(), "12");

    // posted to a bar that is gone in the meantime: nothing arrives, nothing is left over
    EXPECT_TRUE(bar.PostStatusTexts("late", "", ""));
    // Destroyed before the pump on purpose: the post succeeded, but its receiver is gone when the
    // queue is emptied.
    bar.DestroyWindow();
    PumpQueued();
    EXPECT_FALSE(bar.PostStatusTexts("later", "", ""));
    EXPECT_EQ(AfxPendingHandOvers(), 0u);
    EXPECT_STREQ(bar.GetStatusText1(), "found 12 files.");
}

TEST_F(SkinStatusBarTest, TheTooltipShowsAFirstTextThatDoesNotFit)
{
    struct Case {
        const char* text;
        bool shown;
    } cases[] = {
        {"Ready", false},
        {"searching for files. please wait for a moment. If you want to stop to searching, click the top-left "
         "button.",
         true},
        {"", false},
    };
    // One bar serves all rows, so the empty last row also proves that the long tip is taken away
    // again, and the tool count of 1 that rounds do not add tools.
    for (const Case& c : cases) {
        bar.SetStatusTexts(c.text, "", "");
        bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(5, 280));
        CString tip;
        bar.GetToolTip().GetText(tip, &bar);
        EXPECT_EQ(bar.GetToolTip().GetToolCount(), 1);
        // the control keeps the first 80 characters of a tip for this query
        EXPECT_STREQ(tip, c.shown ? CString(c.text).Left(tip.GetLength()) : CString("")) << c.text;
        // The comparison above cuts the expected text to the tip's own length, so an empty tip
        // would pass it; this minimum closes that gap.
        if (c.shown) {
            EXPECT_GE(tip.GetLength(), 40);
        }
    }
}

TEST(SkinStatusBarInFrame, DocksAtTheBottomOfItsFrame)
{
    CFrameWnd* frame = new CFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(frame->CreateEx(0, nullptr, "status frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0));
    CWnd pane;
    // AFX_IDW_PANE_FIRST marks the child that RecalcLayout stretches over whatever the bars leave.
    // It starts with no size, so its final rectangle comes from the layout alone.
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
    CSkinStatusBar bar;
    ASSERT_TRUE(bar.Create(frame));
    // Set before RecalcLayout, which asks the bar for its height while placing it.
    bar.SendMessage(SB_SETMINHEIGHT, 22);
    frame->RecalcLayout();

    CRect client, barRect, paneRect;
    frame->GetClientRect(&client);
    bar.GetWindowRect(&barRect);
    frame->ScreenToClient(&barRect);
    pane.GetWindowRect(&paneRect);
    frame->ScreenToClient(&paneRect);
    EXPECT_EQ(barRect.bottom, client.bottom);
    EXPECT_EQ(barRect.Width(), client.Width());
    EXPECT_GE(barRect.Height(), 22);
    EXPECT_EQ(paneRect.bottom, barRect.top) << "the pane takes the rest";
    // Takes the child windows down while pane and bar are still in scope. The frame pointer is
    // dead afterwards.
    frame->DestroyWindow();
}

// A borderless frame resized by the bottom corners of its window (30 pixels each way).
class CCornerFrame : public CFrameWnd {
public:
    BOOL IsResizeCorner(CPoint pt) const override
    {
        CRect w;
        GetWindowRect(&w);
        return pt.y >= w.bottom - 30 && (pt.x >= w.right - 30 || pt.x < w.left + 30);
    }
};

TEST(SkinStatusBarInFrame, AnswersBorderInTheFramesResizeCornersOnly)
{
    CCornerFrame* frame = new CCornerFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->CreateEx(0, nullptr, "corner frame", WS_POPUP | WS_VISIBLE, CRect(100, 100, 600, 400), nullptr, 0));
    CSkinStatusBar bar;
    ASSERT_TRUE(bar.Create(frame));
    frame->RecalcLayout();
    CRect b;
    bar.GetWindowRect(&b);
    ASSERT_EQ(b.bottom, 400);
    // With the window at 100..600 and its bottom at 400, the corners are x >= 570 or x < 130, from
    // y 370 down. The probes at y 397 sit just beside these limits: 571 is in and 569 out, 110 in
    // and 131 out.
    struct Case {
        int x;
        LRESULT hit;
    } cases[] = {{595, HTBORDER}, {571, HTBORDER}, {569, HTCLIENT}, {350, HTCLIENT}, {110, HTBORDER}, {131, HTCLIENT}};
    for (const Case& c : cases)
        EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.x, b.bottom - 3)), c.hit) << c.x;
    bar.DestroyWindow();
    frame->DestroyWindow();
}

}  // namespace
