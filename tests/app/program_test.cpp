// ctest: lock
// KYZL.exe as a user starts it: one instance at a time (a second start ends the first, gives
// way to the host program, or says it cannot end the first), the window and its
// panes seen from outside, the install path in the registry, resizing by the bottom-right
// corner with the mouse, and closing. Real processes, the sibling stand-in as the host. (The
// /D switch is tested on the application object in start_test.cpp.)
#include "KyzlProcess.h"
#include "MouseInput.h"
#include "SiblingProcess.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include "OwnDesktop.h"

using testing_support::ChildTexts;
using testing_support::CountWindowsTitled;
using testing_support::KyzlProcess;
using testing_support::MouseDrag;
using testing_support::ProcessWindowsOfClass;
using testing_support::PumpUntil;
using testing_support::SiblingProcess;

void PrintTo(const RECT& r, std::ostream* os) { *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")"; }

namespace {

// The real mouse moves and clicks of these cases stay on a desktop of this program's own: no
// window of another test program sees them, and none of theirs takes the focus from these.
const bool ownDesktop = testing_support::UseOwnDesktop();

const char kTitle[] = "Kyrel-Zephiral";

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

RECT RectInWindow(HWND child, HWND window)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window, (LPPOINT)&r, 2);
    return r;
}

std::string ClassOf(HWND w)
{
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    return cls;
}

struct InstanceCase {
    const char* name;
    bool earlier;          // a first instance runs
    bool host;             // a window titled "KyrelMediaHost" exists
    bool mutexHeldByTest;  // the single-instance mutex exists without any KYZL.exe
    // What the second start does:
    bool earlierEnded;     // the first instance is terminated (exit code 1)
    bool opens;            // it opens its window
    bool failureBox;       // it says it cannot end the earlier instance, then ends
};

TEST(SingleInstance, ASecondStartEndsTheFirstGivesWayToTheHostOrSaysWhyItCannot)
{
    const InstanceCase cases[] = {
        {"no earlier instance", false, false, false, false, true, false},
        {"earlier instance, no host", true, false, false, true, true, false},
        {"earlier instance and the host", true, true, false, false, false, false},
        {"the host alone", false, true, false, false, true, false},
        {"nothing to end", false, false, true, false, false, true},
    };
    for (const InstanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        SiblingProcess host;
        if (c.host) {
            ASSERT_TRUE(host.Start("host"));
        }
        HANDLE mutex = c.mutexHeldByTest ? CreateMutexA(nullptr, TRUE, kTitle) : nullptr;
        KyzlProcess first;
        if (c.earlier) {
            ASSERT_TRUE(first.Start());
            ASSERT_NE(first.WaitForShownWindow(), nullptr);
        }

        KyzlProcess second;
        ASSERT_TRUE(second.Start());
        if (c.failureBox) {
            // The box window exists before its caption and text are set: wait for the text.
            std::vector<HWND> boxes;
            auto saysWhy = [&] {
                boxes = ProcessWindowsOfClass(second.Pid(), "#32770");
                if (boxes.empty()) return false;
                std::vector<std::string> texts = ChildTexts(boxes[0]);
                return std::find(texts.begin(), texts.end(), "Fail to delete the previous KYZL application") != texts.end();
            };
            EXPECT_TRUE(PumpUntil(saysWhy, 20000));
            ASSERT_FALSE(boxes.empty());
            char caption[64] = {};
            GetWindowTextA(boxes[0], caption, sizeof caption);
            EXPECT_STREQ(caption, "KYZL");
            EXPECT_EQ(testing_support::FindProcessWindow(second.Pid(), kTitle), nullptr);
            PostMessageA(boxes[0], WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(second.WaitForExit());
        } else if (c.opens) {
            ASSERT_NE(second.WaitForShownWindow(), nullptr);
            EXPECT_TRUE(second.IsRunning());
        } else {
            EXPECT_TRUE(second.WaitForExit());  // silently: no box keeps it
            EXPECT_EQ(second.ExitCode(), 0u);
        }
        if (c.earlier) {
            if (c.earlierEnded) {
                EXPECT_TRUE(first.WaitForExit());
                EXPECT_EQ(first.ExitCode(), 1u);  // a definite code, not "still active"
            } else {
                EXPECT_TRUE(first.IsRunning());
                EXPECT_NE(testing_support::FindProcessWindow(first.Pid(), kTitle), nullptr);
            }
        }
        // Never two windows of the program.
        EXPECT_LE(CountWindowsTitled(kTitle), 1);
        if (second.IsRunning()) {
            EXPECT_TRUE(second.Close());
        }
        if (first.IsRunning()) {
            EXPECT_TRUE(first.Close());
        }
        if (mutex) CloseHandle(mutex);
        host.Stop();
    }
}

TEST(ProgramWindow, TheBorderlessWindowItsPanesAndItsInstallPath)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\TARNWICK\\KYZL", 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, "Path");
        RegCloseKey(key);
    }
    KyzlProcess kyzl;
    ASSERT_TRUE(kyzl.Start());
    HWND w = kyzl.WaitForShownWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(kyzl.Sync());

    EXPECT_EQ(FindWindowA(nullptr, kTitle), w);
    RECT win;
    GetWindowRect(w, &win);
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    RECT centred = {(cx - 773) / 2, (cy - 600) / 2, (cx - 773) / 2 + 773, (cy - 600) / 2 + 600};
    EXPECT_PRED2(SameRect, win, centred);
    LONG style = GetWindowLongA(w, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_CHILD), 0);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_EQ(GetMenu(w), nullptr);

    // The panes by their ids: the layout (0xE900) holds the button bar and the lower splitter;
    // that one the left and right splitters.
    HWND layout = GetDlgItem(w, 0xE900);
    HWND statusBar = GetDlgItem(w, 0xE801);
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(statusBar, nullptr);
    EXPECT_EQ(ClassOf(statusBar), STATUSCLASSNAMEA);
    RECT bar = RectInWindow(statusBar, w);
    const int B = bar.top;
    EXPECT_EQ(bar.bottom, 600);
    HWND buttonBar = GetDlgItem(layout, 0xE900);
    HWND lower = GetDlgItem(layout, 0xE910);
    ASSERT_NE(lower, nullptr);
    HWND left = GetDlgItem(lower, 0xE900), right = GetDlgItem(lower, 0xE901);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    struct Pane {
        const char* name;
        HWND hwnd;
        RECT rect;
    };
    const Pane panes[] = {
        {"button bar", buttonBar, {0, 0, 773, 83}},
        {"album group pane", GetDlgItem(left, 0xE900), {0, 86, 261, 332}},
        {"folder tree pane", GetDlgItem(left, 0xE910), {0, 335, 261, B}},
        {"file-list pane", GetDlgItem(right, 0xE900), {264, 86, 773, B}},
    };
    for (const Pane& p : panes) {
        ASSERT_NE(p.hwnd, nullptr) << p.name;
        EXPECT_TRUE(IsWindowVisible(p.hwnd)) << p.name;
        EXPECT_PRED2(SameRect, RectInWindow(p.hwnd, w), p.rect) << p.name;
    }
    // The folder tree pane hosts the explorer panel, whose folder tree lists the drives.
    HWND folderPane = GetDlgItem(left, 0xE910);
    EXPECT_EQ(ClassOf(folderPane), WC_TREEVIEWA);
    HWND panel = FindWindowExA(folderPane, nullptr, "#32770", nullptr);
    ASSERT_NE(panel, nullptr);
    HWND folders = FindWindowExA(panel, nullptr, WC_TREEVIEWA, nullptr);
    ASSERT_NE(folders, nullptr);
    EXPECT_TRUE(IsWindowVisible(folders));
    EXPECT_GT(SendMessageA(folders, TVM_GETCOUNT, 0, 0), 0);
    // The dock and property panes exist, hidden, after the shown one.
    for (int id : {0xE910, 0xE920}) {
        HWND hidden = GetDlgItem(right, id);
        ASSERT_NE(hidden, nullptr) << id;
        EXPECT_FALSE(IsWindowVisible(hidden)) << id;
    }

    // The install path: the program's folder followed by its name.
    char path[1024] = {};
    DWORD size = sizeof path - 1, type = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\TARNWICK\\KYZL", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    LONG read = RegQueryValueExA(key, "Path", nullptr, &type, (BYTE*)path, &size);
    RegCloseKey(key);
    ASSERT_EQ(read, ERROR_SUCCESS);
    EXPECT_EQ(type, (DWORD)REG_SZ);
    EXPECT_EQ(lstrcmpiA(path, KYZL_BUILD_DIR "\\KYZL.exe"), 0) << path;

    // Nothing changed: closing asks nothing and ends the program.
    EXPECT_TRUE(kyzl.Close());
    EXPECT_EQ(kyzl.ExitCode(), 0u);
    EXPECT_TRUE(ProcessWindowsOfClass(kyzl.Pid(), "#32770").empty());
}

TEST(ProgramWindow, TheBottomRightCornerResizesTheWindowAcrossSizeClasses)
{
    KyzlProcess kyzl;
    ASSERT_TRUE(kyzl.Start());
    HWND w = kyzl.WaitForShownWindow();
    ASSERT_NE(w, nullptr);
    SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const DWORD thread = GetWindowThreadProcessId(w, nullptr);
    HWND buttonBar = GetDlgItem(GetDlgItem(w, 0xE900), 0xE900);
    struct Step {
        int w, h;          // where the corner goes
        int width, height; // the window afterwards
        int barBottom;     // 79 + 4 in the normal class, 68 + 4 in the others
    };
    const Step steps[] = {{600, 560, 600, 560, 72}, {400, 380, 470, 430, 72}, {690, 580, 690, 580, 83}};
    for (const Step& s : steps) {
        RECT win;
        GetWindowRect(w, &win);
        {
            MouseDrag drag({win.right - 5, win.bottom - 5}, {{win.left + s.w, win.top + s.h}}, {thread, w});
            ASSERT_TRUE(PumpUntil([&] { return drag.Done(); }, 20000));
            EXPECT_TRUE(drag.Captured()) << s.w;
        }
        ASSERT_TRUE(PumpUntil(
            [&] {
                RECT now;
                GetWindowRect(w, &now);
                return now.right - now.left == s.width && now.bottom - now.top == s.height;
            },
            10000))
            << s.w;
        ASSERT_TRUE(kyzl.Sync());  // the layout that follows the new size is done
        EXPECT_EQ(RectInWindow(buttonBar, w).bottom, s.barBottom) << s.w;
        EXPECT_EQ(RectInWindow(buttonBar, w).right, s.width) << s.w;
    }
    EXPECT_TRUE(kyzl.Close());
}

}  // namespace
