// ctest: lock
// The dock pane: its picture stretched over it unless the host plays; a double click asks the
// host to pop its play window out (and tells it of the click), every new size is told to the
// host; its keys drive the frame's keyboard navigation.
#include "app/AppState.h"
#include "app/KYZLView.h"
#include "controls/Sibling.h"
#include "res/bitmaps.h"
#include "tests/panes/PaneTestUtil.h"
#include "FlatSkin.h"
#include "MemoryCanvas.h"
#include "SiblingProcess.h"
#include "OwnDesktop.h"
#include <gtest/gtest.h>

using namespace pane_test;
using testing_support::MemoryCanvas;
using testing_support::RecordWhere;
using testing_support::SiblingProcess;

namespace {

// The keys, focus and activation of these cases stay on a desktop of this program's own (the
// programs it starts run there too): no test program running beside it takes the focus away.
const bool ownDesktop = testing_support::UseOwnDesktop();
std::string Number(LPARAM l) { return std::to_string((long long)l); }

class DockPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_hHostWnd = nullptr;
        g_bPlaying = 0;
        g_nDockState = 1;
        m_view = CreatePaneView<CKYZLView>(m_host, CRect(0, 0, 200, 100));
        ASSERT_NE(m_view, nullptr);
        m_view->OnInitialUpdate();
        PumpPending();
    }
    void TearDown() override
    {
        g_hHostWnd = nullptr;
        g_bPlaying = 0;
        g_nDockState = 1;
        if (m_view) m_view->DestroyWindow();  // deletes the view
    }
    // The pane erased into a canvas of its size.
    void Erase(MemoryCanvas& canvas) { m_view->SendMessage(WM_ERASEBKGND, (WPARAM)canvas.dc.m_hDC, 0); }
    void PostKey(UINT message, UINT vk) { m_view->PostMessage(message, vk, message == WM_KEYUP ? 0xC0000001 : 1); }

    FakeFrame m_frame;
    PaneHost m_host{"dock host", 100, 100, 320, 240};
    CKYZLView* m_view = nullptr;
};
}  // namespace

TEST_F(DockPaneTest, ShowsItsPictureStretchedUnlessTheHostPlays)
{
    const COLORREF white = RGB(255, 255, 255);
    {
        g_bPlaying = 1;
        MemoryCanvas canvas(200, 100, white);
        Erase(canvas);
        for (CPoint p : {CPoint(0, 0), CPoint(100, 50), CPoint(199, 99)}) EXPECT_EQ(canvas.At(p.x, p.y), white);
    }
    g_bPlaying = 0;
    MemoryCanvas canvas(200, 100, white);
    Erase(canvas);
    // The flat test picture of the dock pane, stretched over the whole client area.
    EXPECT_EQ(canvas.At(100, 50), flat_skin::PlainColor(IDB_DOCK_BACK));
    EXPECT_EQ(canvas.At(1, 1), flat_skin::PlainColor(IDB_DOCK_BACK));
    for (int y = 0; y < 100; y += 9)
        for (int x = 0; x < 200; x += 9) ASSERT_NE(canvas.At(x, y), white) << x << "," << y;
}

TEST_F(DockPaneTest, DoubleClickAndNewSizesGoToTheHost)
{
    // Without the host only the default handling runs.
    m_view->PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 40));
    PumpPending();
    EXPECT_EQ(g_nDockState, 1);

    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    g_hHostWnd = host.Window();
    m_view->PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 40));
    PumpPending();
    const std::string at = Number(MAKELPARAM(30, 40));
    size_t undock = 0, action = 0;
    ASSERT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "3"}, {"lparam", at}}),
                                 nullptr, 15000, 0, &undock));
    ASSERT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "10"}, {"lparam", at}}),
                                 nullptr, 15000, 0, &action));
    EXPECT_LT(undock, action) << "pop out first, then the user action";
    EXPECT_EQ(g_nDockState, 2);

    m_view->MoveWindow(0, 0, 150, 90);
    EXPECT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "4"},
                                                     {"lparam", Number(MAKELPARAM(150, 90))}})));
    g_hHostWnd = nullptr;
    host.Stop();
}

TEST_F(DockPaneTest, KeysDriveTheNavigationOnceTheFrameHasItsAccelerators)
{
    PostKey(WM_KEYDOWN, VK_TAB);
    PumpPending();
    EXPECT_TRUE(m_frame.calls.empty()) << "no accelerators yet: the keys are the pane's own";

    m_frame.accelerators = TRUE;
    // Shift pressed and released, then Tab alone: backwards once; the next Tab forwards.
    PostKey(WM_KEYDOWN, VK_SHIFT);
    PostKey(WM_KEYUP, VK_SHIFT);
    PostKey(WM_KEYDOWN, VK_TAB);
    PostKey(WM_KEYDOWN, VK_TAB);
    PostKey(WM_KEYDOWN, VK_RETURN);
    PostKey(WM_KEYDOWN, VK_LEFT);
    PostKey(WM_KEYDOWN, VK_RIGHT);
    PostKey(WM_KEYDOWN, VK_ESCAPE);
    PumpPending();
    EXPECT_EQ(m_frame.calls, (std::vector<std::string>{"prev", "next", "activate", "left", "right"}));

    // Esc released here is the pane's: taken, and not passed on.
    MSG escUp{m_view->m_hWnd, WM_KEYUP, VK_ESCAPE, (LPARAM)0xC0000001, 0, {0, 0}};
    EXPECT_TRUE(m_view->PreTranslateMessage(&escUp));
}
