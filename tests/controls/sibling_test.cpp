// ctest: lock
// Messages to the sibling programs: delivered synchronously to a live window, never to a dead
// handle, and given up on a sibling that does not answer; in this process and to the sibling
// stand-in as a real second process.
#include "controls/Sibling.h"
#include "RecorderWindow.h"
#include "SiblingProcess.h"
#include <gtest/gtest.h>
#include <thread>

using testing_support::RecorderWindow;
using testing_support::RecordWhere;
using testing_support::SiblingProcess;

namespace {

TEST(SiblingSend, ReachesALiveWindowAndReturnsItsAnswer)
{
    RecorderWindow sibling({WM_SIBLING_COMMAND}, nullptr, 42);
    LRESULT answer = 0;
    EXPECT_TRUE(SendToSibling(sibling.hwnd(), WM_SIBLING_COMMAND, SIBCMD_SET_REPEAT_MODE, 1, &answer));
    EXPECT_EQ(answer, 42);
    ASSERT_EQ(sibling.messages().size(), 1u);  // handled before the call returned
    EXPECT_EQ(sibling.messages()[0].wParam, (WPARAM)SIBCMD_SET_REPEAT_MODE);
    EXPECT_EQ(sibling.messages()[0].lParam, 1);
}

TEST(SiblingSend, NullAndDeadHandlesAreSkipped)
{
    EXPECT_FALSE(SendToSibling(nullptr, WM_SIBLING_COMMAND, SIBCMD_USER_ACTION, 0));
    HWND dead;
    {
        RecorderWindow gone({WM_SIBLING_COMMAND});
        dead = gone.hwnd();
    }
    ASSERT_FALSE(IsWindow(dead));
    EXPECT_FALSE(SendToSibling(dead, WM_SIBLING_COMMAND, SIBCMD_USER_ACTION, 0));

    // the user-action notice follows the host handle: none while it is unknown or dead
    RecorderWindow host({WM_SIBLING_COMMAND});
    g_hHostWnd = nullptr;
    NotifyHostOfUserAction();
    EXPECT_TRUE(host.messages().empty());
    g_hHostWnd = dead;
    NotifyHostOfUserAction();
    g_hHostWnd = host.hwnd();
    NotifyHostOfUserAction();
    g_hHostWnd = nullptr;
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].wParam, (WPARAM)SIBCMD_USER_ACTION);
    EXPECT_EQ(host.messages()[0].lParam, 0);
}

TEST(SiblingSend, AHungSiblingDoesNotHoldTheCallerForever)
{
    // The sibling's thread makes its window and then stops answering until released.
    HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND hung = nullptr;
    std::thread sibling([&] {
        RecorderWindow w({WM_SIBLING_COMMAND});
        hung = w.hwnd();
        SetEvent(made);
        WaitForSingleObject(release, INFINITE);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    });
    ASSERT_EQ(WaitForSingleObject(made, 10000), WAIT_OBJECT_0);
    EXPECT_FALSE(SendToSibling(hung, WM_SIBLING_COMMAND, SIBCMD_USER_ACTION, 0, nullptr, 200));
    SetEvent(release);
    sibling.join();
    CloseHandle(made);
    CloseHandle(release);
}

TEST(SiblingSend, TheHostProgramHearsOfUserActionsWhileItAnswers)
{
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    g_hHostWnd = host.Window();
    NotifyHostOfUserAction();
    EXPECT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"how", "sent"},
                                                     {"wparam", "10"}, {"lparam", "0"}})));
    g_hHostWnd = nullptr;
    host.Stop();

    // a host that hangs in its handler holds the sender only until the time-out
    SiblingProcess hung;
    ASSERT_TRUE(hung.Start("host", "--hang-on-command 10 --hang-ms 20000"));
    EXPECT_FALSE(SendToSibling(hung.Window(), WM_SIBLING_COMMAND, SIBCMD_USER_ACTION, 0, nullptr, 500));
    hung.Release();
    hung.Stop();
}

}  // namespace
