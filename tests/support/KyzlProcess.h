#pragma once
// The program itself (build/KYZL.exe) started as a real process for tests, each start in a fresh
// temporary folder of its own as its current folder (where it keeps its data files), so a test
// never touches the repository.
#include "framework/Win.h"
#include <string>
#include <vector>

namespace testing_support {

class KyzlProcess {
public:
    KyzlProcess() = default;
    ~KyzlProcess();  // ends it when it still runs, then removes its folder
    KyzlProcess(const KyzlProcess&) = delete;
    KyzlProcess& operator=(const KyzlProcess&) = delete;

    // Starts it with these arguments (after the program name). nShowCmd: the show state the
    // starter asks for (STARTF_USESHOWWINDOW), or -1 for none.
    bool Start(const std::string& args = "", int nShowCmd = -1);
    // Its top-level window titled "Kyrel-Zephiral", waited for; null when none came (or it ended).
    HWND WaitForWindow(DWORD timeoutMs = 20000);
    // Its window, waited for until it is visible (the start shows it last).
    HWND WaitForShownWindow(DWORD timeoutMs = 20000);
    // Until its window's thread has handled what was sent to it before (a message sent and
    // answered).
    bool Sync(DWORD timeoutMs = 20000) const;
    // Until its window is visible, answers a sent message and neither it nor any window inside
    // it has anything left to paint.
    bool WaitForPainted(DWORD timeoutMs = 20000) const;
    bool WaitForExit(DWORD timeoutMs = 20000) const;
    bool IsRunning() const;
    DWORD ExitCode() const;
    // WM_CLOSE to its window, then waits for the end.
    bool Close(DWORD timeoutMs = 20000);
    void Kill();

    // By default the program starts as after an earlier run: "FirstExec" is 1 while it runs (the
    // value before is put back at the end), so no first-start search offer stands in the way.
    // Set before Start to have the first start itself.
    bool firstStart = false;
    // When set before Start: the folder to run in (an existing one, kept at the end), so that a
    // second start finds the data files the first one left.
    std::string runIn;
    // Variables ("NAME=value") added to the environment the program starts with, for example
    // "WINEDEBUG=warn+heap" to have Wine check its heap (see WineLog.h).
    std::vector<std::string> environment;

    HANDLE Process() const { return m_process; }
    DWORD Pid() const { return m_pid; }
    HWND Window() const { return m_hwnd; }
    const std::string& Folder() const { return m_folder; }

private:
    HANDLE m_process = nullptr;
    DWORD m_pid = 0;
    HWND m_hwnd = nullptr;
    std::string m_folder;
    bool m_firstExecSet = false;
    DWORD m_firstExecBefore = 0;
    bool m_firstExecExisted = false;
};

// The top-level windows of a process with this window class ("#32770": its message boxes).
std::vector<HWND> ProcessWindowsOfClass(DWORD pid, const char* className);
// The visible top-level windows of a process, one line each: class, title and the texts of its
// children (what a case that waited in vain for the process reports).
std::string DescribeProcessWindows(DWORD pid);
// The texts of a window's children, in order.
std::vector<std::string> ChildTexts(HWND parent);
// How many top-level windows have exactly this title.
int CountWindowsTitled(const char* title);
// The file names of the modules loaded in a process (its executable and its DLLs), in lower
// case; empty when they cannot be listed.
std::vector<std::string> ProcessModuleNames(DWORD pid);

}  // namespace testing_support
