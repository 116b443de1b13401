/*
 * Each test builds a real frame window with a status bar through one fixture and checks the bar by
 * reading back its styles, pane texts and window rectangle. The layout test calls RecalcLayout
 * before each measurement, and compares the rectangles in the frame's client coordinates.
 */
#include "framework/Framework.h"
#include "res/resource.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace {
struct FrameWithBar {
    CFrameWnd* frame = new CFrameWnd;  // deletes itself with its window
    CStatusBar bar;
    FrameWithBar()
    {
        frame->CreateEx(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr);
        bar.Create(frame);
    }
    // The bar's window goes while the frame still exists. The frame object is gone after its own
    // DestroyWindow, so it must not be deleted here.
    ~FrameWithBar()
    {
        bar.DestroyWindow();
        frame->DestroyWindow();
    }
};
}

TEST(StatusBar, IndicatorsTakeTheirTextsAndPanesKeepNewOnes)
{
    FrameWithBar f;
    ASSERT_NE(f.bar.m_hWnd, nullptr);
    EXPECT_EQ(f.bar.GetStyle() & SBARS_SIZEGRIP, 0u);
    EXPECT_EQ(f.bar.GetBarStyle() & CBRS_BOTTOM, (DWORD)CBRS_BOTTOM);
    const UINT ids[] = {0, IDS_APP_TITLE, 0};
    ASSERT_TRUE(f.bar.SetIndicators(ids, 3));
    EXPECT_EQ(f.bar.GetCount(), 3);
    EXPECT_STREQ(f.bar.GetPaneText(1), "KYZL");
    EXPECT_TRUE(f.bar.SetPaneText(0, "found 12 files."));
    EXPECT_STREQ(f.bar.GetPaneText(0), "found 12 files.");
    // Three indicators give panes 0 to 2, so 3 is the first index refused.
    EXPECT_FALSE(f.bar.SetPaneText(3, "out of range"));
    EXPECT_STREQ(f.bar.GetPaneText(7), "");
}

TEST(StatusBar, TheFrameDocksItAtTheBottomWithItsMinimumHeight)
{
    FrameWithBar f;
    const UINT ids[] = {0, 0};
    f.bar.SetIndicators(ids, 2);
    f.frame->RecalcLayout();
    CRect client, bar;
    f.frame->GetClientRect(&client);
    f.bar.GetWindowRect(&bar);
    f.frame->ScreenToClient(&bar);
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.right, client.right);
    int plain = bar.Height();
    EXPECT_GT(plain, 0);

    // The bar has to grow upwards: its bottom edge must still meet the client area's.
    f.bar.SendMessage(SB_SETMINHEIGHT, plain + 20, 0);
    f.frame->RecalcLayout();
    f.bar.GetWindowRect(&bar);
    f.frame->ScreenToClient(&bar);
    EXPECT_GE(bar.Height(), plain + 20);
    EXPECT_EQ(bar.bottom, client.bottom);
}
