// ctest: lock
// KYZL.exe driven by the keyboard from outside: Tab and Shift+Tab go round the window in their
// order (the property row hidden: from the file list straight back to the button bar), seen by
// where the keyboard focus lands in the real program.
#include "KyzlProcess.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include "OwnDesktop.h"

using testing_support::KyzlProcess;
using testing_support::PumpUntil;

namespace {

// The keys, focus and activation of these cases stay on a desktop of this program's own (the
// programs it starts run there too): no test program running beside it takes the focus away.
const bool ownDesktop = testing_support::UseOwnDesktop();

HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

bool IsSelfOrChild(HWND w, HWND parent) { return w && (w == parent || IsChild(parent, w)); }

void PostKeys(HWND w, UINT msg, UINT vk, int times = 1)
{
    for (int i = 0; i < times; ++i) PostMessageA(w, msg, vk, msg == WM_KEYUP ? (LPARAM)0xC0000001 : 1);
}

TEST(ProgramKeys, TabAndShiftTabGoRoundTheWindowInTheirOrder)
{
    KyzlProcess kyzl;
    ASSERT_TRUE(kyzl.Start());
    HWND w = kyzl.WaitForShownWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(kyzl.Sync());
    HWND layout = GetDlgItem(w, 0xE900);
    HWND lower = GetDlgItem(layout, 0xE910);
    HWND buttonBar = GetDlgItem(layout, 0xE900);
    HWND folderPane = GetDlgItem(GetDlgItem(lower, 0xE900), 0xE910);
    ASSERT_NE(buttonBar, nullptr);
    ASSERT_NE(folderPane, nullptr);
    auto focusIn = [&](HWND pane) { return PumpUntil([&] { return IsSelfOrChild(FocusOf(w), pane); }, 10000); };

    // Esc puts the keyboard on the button bar (window 0); three Tabs reach the folder tree.
    PostKeys(w, WM_KEYDOWN, VK_ESCAPE);
    PostKeys(w, WM_KEYDOWN, VK_TAB, 3);
    EXPECT_TRUE(focusIn(folderPane)) << "album genres, album tree, folder tree";
    // Four more: the file-list tabs, menu buttons and list, then (no property row) the bar.
    PostKeys(w, WM_KEYDOWN, VK_TAB, 4);
    EXPECT_TRUE(focusIn(buttonBar)) << "from the file list back to the button bar";
    // Shift held: back from the bar to the file list and on to the folder tree in four.
    PostKeys(w, WM_KEYDOWN, VK_SHIFT);
    PostKeys(w, WM_KEYDOWN, VK_TAB, 4);
    PostKeys(w, WM_KEYUP, VK_SHIFT);
    EXPECT_TRUE(focusIn(folderPane)) << "Shift+Tab: bar, file list, menu buttons, tabs, folder tree";
    // Shift released: forward again, four to the bar.
    PostKeys(w, WM_KEYDOWN, VK_TAB, 4);
    EXPECT_TRUE(focusIn(buttonBar));

    EXPECT_TRUE(kyzl.Close());
}

}  // namespace
