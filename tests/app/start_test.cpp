// ctest: lock
// The application's start and end on its own object: the /D switch (the window never shows
// for /D0, the last switch wins, the starter's show state does not count), the single-instance
// mutex held while running and gone afterwards, and a second start that gives way to the host
// or cannot end the earlier instance. The mutex and window titles are global, hence the lock.
#include "app/AppState.h"
#include "app/KYZLApp.h"
#include "controls/Sibling.h"
#include "shell/ShellLinks.h"
#include "ByteFixture.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char kMutex[] = "Kyrel-Zephiral";

// Whether any window of this thread was sent WM_SHOWWINDOW asking to show it.
HHOOK g_hook = nullptr;
std::vector<HWND> g_shown;
LRESULT CALLBACK WatchShowWindow(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && m->message == WM_SHOWWINDOW && m->wParam && !(GetWindowLongA(m->hwnd, GWL_STYLE) & WS_CHILD))
        g_shown.push_back(m->hwnd);
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

bool MutexExists()
{
    HANDLE m = OpenMutexA(SYNCHRONIZE, FALSE, kMutex);
    if (m) CloseHandle(m);
    return m != nullptr;
}

void DrainQuit()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
}

struct SwitchCase {
    const char* cmdLine;
    int starterShow;  // the show state the starter asked for
    bool visible;
};

TEST(ApplicationStart, TheSlashDSwitchDecidesWhetherTheWindowEverShows)
{
    const SwitchCase cases[] = {
        {"", SW_SHOWNORMAL, true},
        {"", SW_SHOWMINNOACTIVE, true},  // shown as it is, whatever the starter asked for
        {"/D0", SW_SHOWNORMAL, false},
        {"/d0", SW_SHOWNORMAL, false},
        {"/D0 /D1", SW_SHOWNORMAL, true},
        {"/D1 /D0", SW_SHOWNORMAL, false},
        {"/D", SW_SHOWNORMAL, true},
        {"C:\\x/D0\\y.txt", SW_SHOWNORMAL, false},
    };
    ASSERT_FALSE(MutexExists());
    // The whole window, as the program's entry makes it, keeping its data files in a folder of
    // its own.
    InstallShellLinks(GetFrameLinks());
    testing_support::TempFolder data("start");
    char saved[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, saved);
    ::SetCurrentDirectoryA(data.Path());
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(std::string("command line \"") + c.cmdLine + "\"");
        g_shown.clear();
        g_hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchShowWindow, nullptr, GetCurrentThreadId());
        {
            CKYZLApp app;
            std::string line = c.cmdLine;
            app.m_lpCmdLine = line.data();
            app.m_nCmdShow = c.starterShow;
            ASSERT_TRUE(app.InitInstance());
            CWnd* main = app.m_pMainWnd;
            ASSERT_NE(main, nullptr);
            EXPECT_EQ(main->IsWindowVisible() != FALSE, c.visible);
            EXPECT_FALSE(main->IsIconic());
            EXPECT_EQ(g_bStartHidden, c.visible ? 0 : 1);
            // A hidden start never flashes the window.
            EXPECT_EQ(!g_shown.empty(), c.visible);
            EXPECT_TRUE(MutexExists());
            main->SendMessage(WM_CLOSE);
            EXPECT_EQ(app.m_pMainWnd, nullptr);
            app.ExitInstance();
            DrainQuit();
        }
        UnhookWindowsHookEx(g_hook);
        EXPECT_FALSE(MutexExists());  // released and closed at the end
    }
    ::SetCurrentDirectoryA(saved);
}

TEST(ApplicationStart, ASecondStartGivesWayToTheHostOrSaysItCannotEndTheFirst)
{
    // Another instance's mutex, held by this test.
    HANDLE other = CreateMutexA(nullptr, TRUE, kMutex);
    ASSERT_NE(other, nullptr);
    std::vector<std::string> boxes;
    AfxSetMessageBoxHook([&](HWND, LPCSTR text, LPCSTR caption, UINT type) {
        boxes.push_back(std::string(text) + "|" + caption + "|" + std::to_string(type));
        return IDOK;
    });

    // With the host window there: an end without a word, the host remembered.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "KyrelMediaHost", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    {
        CKYZLApp app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(g_hHostWnd, host.m_hWnd);
        app.ExitInstance();
    }
    EXPECT_TRUE(boxes.empty());
    host.DestroyWindow();
    g_hHostWnd = nullptr;

    // Without it, and no earlier KYZL.exe to end: the one message, then the end.
    {
        CKYZLApp app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        app.ExitInstance();
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"Fail to delete the previous KYZL application|KYZL|0"});
    // The test's own mutex is still there: ending a start did not take the name away.
    EXPECT_TRUE(MutexExists());
    AfxSetMessageBoxHook(nullptr);
    ReleaseMutex(other);
    CloseHandle(other);
    EXPECT_FALSE(MutexExists());
    DrainQuit();
}

}  // namespace
