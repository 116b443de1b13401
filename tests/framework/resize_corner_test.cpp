// A status bar answers HTBORDER where its frame says the window is resized by a corner, so a
// frame without a sizing border gets non-client mouse messages there.
#include "framework/Framework.h"
#include <gtest/gtest.h>

namespace {

// Resized by the bottom-right 20 x 20 pixels of its window.
class CCornerFrame : public CFrameWnd {
public:
    BOOL IsResizeCorner(CPoint pt) const override
    {
        CRect w;
        GetWindowRect(&w);
        return pt.x >= w.right - 20 && pt.x < w.right && pt.y >= w.bottom - 20 && pt.y < w.bottom;
    }
};

TEST(ResizeCorner, TheStatusBarAnswersBorderOnlyInTheFramesCorner)
{
    CCornerFrame* frame = new CCornerFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->CreateEx(0, AfxRegisterWndClass(0), "corner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                                nullptr, nullptr));
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(frame));
    frame->RecalcLayout();
    CRect b;
    bar.GetWindowRect(&b);
    ASSERT_EQ(b.bottom, 400);
    struct Case {
        POINT pt;
        LRESULT hit;
    };
    const Case cases[] = {
        {{495, b.bottom - 2}, HTBORDER},
        {{481, b.bottom - 2}, HTBORDER},
        {{479, b.bottom - 2}, HTCLIENT},
        {{300, b.bottom - 2}, HTCLIENT},
        {{120, b.bottom - 2}, HTCLIENT},  // the other corner is not one of this frame's
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.pt.x, c.pt.y)), c.hit) << c.pt.x;

    // A plain frame has no such corner.
    CFrameWnd* plain = new CFrameWnd;
    ASSERT_TRUE(plain->CreateEx(0, AfxRegisterWndClass(0), "plain", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                nullptr));
    CStatusBar plainBar;
    ASSERT_TRUE(plainBar.Create(plain));
    plain->RecalcLayout();
    EXPECT_EQ(plainBar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(495, b.bottom - 2)), HTCLIENT);

    bar.DestroyWindow();
    plainBar.DestroyWindow();
    frame->DestroyWindow();
    plain->DestroyWindow();
}

}  // namespace
