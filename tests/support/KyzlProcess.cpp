/*
 * Runs the program under test as a child process and observes it from outside through its windows,
 * modules and exit code. Start picks a working folder, prepares the registry value and
 * environment, and launches; WaitForWindow then fills m_hwnd, which Sync and WaitForPainted need
 * before they can succeed. The destructor ends the process if it still runs and puts the registry
 * value back. The free functions at the end take a process id, window or title and need no
 * KyzlProcess object.
 */
#include "KyzlProcess.h"
#include "SiblingProcess.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include <tlhelp32.h>
#include <algorithm>
#include <filesystem>
#include <string.h>

namespace testing_support {

namespace {
const char kProgramKey[] = "SOFTWARE\\TARNWICK\\KYZL";

bool ReadFirstExecValue(DWORD* value)
{
    DWORD size = sizeof *value;
    return RegGetValueA(HKEY_CURRENT_USER, kProgramKey, "FirstExec", RRF_RT_REG_DWORD, nullptr, value, &size) ==
           ERROR_SUCCESS;
}

// This process's environment with the given "NAME=value" entries in place of any of the same
// name, as a block for CreateProcess; empty when there are none.
std::vector<char> EnvironmentWith(const std::vector<std::string>& extra)
{
    std::vector<char> block;
    // Start turns an empty block into a null pointer, so the child inherits this environment
    // unchanged.
    if (extra.empty()) return block;
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    auto replaced = [&](const std::string& entry) {
        // Variable names are compared without case, as Windows does: "path=x" replaces an
        // inherited "PATH=y".
        for (const std::string& e : extra)
            if (lstrcmpiA(nameOf(e).c_str(), nameOf(entry).c_str()) == 0) return true;
        return false;
    };
    auto append = [&](const std::string& entry) {
        block.insert(block.end(), entry.begin(), entry.end());
        block.push_back('\0');
    };
    // The block is a run of zero-terminated strings ended by an empty one. Entries starting with
    // '=' hold per-drive current folders; their name would come out empty, so they are copied
    // without comparison.
    if (char* own = GetEnvironmentStringsA()) {
        for (const char* p = own; *p; p += strlen(p) + 1)
            if (*p == '=' || !replaced(p)) append(p);
        FreeEnvironmentStringsA(own);
    }
    for (const std::string& e : extra) append(e);
    block.push_back('\0');
    return block;
}

void WriteFirstExecValue(bool exists, DWORD value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kProgramKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (exists)
        RegSetValueExA(key, "FirstExec", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    else
        RegDeleteValueA(key, "FirstExec");
    RegCloseKey(key);
}
// The top-level windows of a process, in z-order.
std::vector<HWND> TopLevelWindowsOf(DWORD pid)
{
    struct Search {
        DWORD pid;
        std::vector<HWND> found;
    } s{pid, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            Search* s = (Search*)lp;
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner == s->pid) s->found.push_back(hwnd);
            return TRUE;
        },
        (LPARAM)&s);
    return s.found;
}

}  // namespace

KyzlProcess::~KyzlProcess()
{
    // The process goes first: it has the folder as its current directory, which blocks removal,
    // and it could still write the registry value.
    if (IsRunning()) Kill();
    if (m_process) CloseHandle(m_process);
    if (m_firstExecSet) WriteFirstExecValue(m_firstExecExisted, m_firstExecBefore);
    // A folder given in runIn belongs to the caller and stays.
    if (!m_folder.empty() && runIn.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

bool KyzlProcess::Start(const std::string& args, int nShowCmd)
{
    // One object starts at most one process, even after that one has ended.
    if (m_process) return false;
    if (!runIn.empty()) {
        m_folder = runIn;
    } else {
        m_folder = FreshTempFile("kyzl_run");
        m_folder.resize(m_folder.size() - 4);  // without ".txt": a folder
        if (!CreateDirectoryA(m_folder.c_str(), nullptr)) return false;
    }
    // The old state is saved once only. If CreateProcessA fails and Start is called again, a
    // second save would record the 1 written here as the original.
    if (!firstStart && !m_firstExecSet) {
        m_firstExecExisted = ReadFirstExecValue(&m_firstExecBefore);
        m_firstExecSet = true;
        WriteFirstExecValue(true, 1);
    }
    std::string exe = KYZL_EXE_PATH;
    std::string cmd = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    if (nShowCmd >= 0) {
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = (WORD)nShowCmd;
    }
    PROCESS_INFORMATION pi{};
    std::vector<char> block = EnvironmentWith(environment);
    if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, block.empty() ? nullptr : block.data(),
                        m_folder.c_str(), &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    m_process = pi.hProcess;
    m_pid = pi.dwProcessId;
    return true;
}

HWND KyzlProcess::WaitForWindow(DWORD timeoutMs)
{
    // Each poll stores its result, so m_hwnd is null after a failed wait. Checking IsRunning ends
    // the wait early when the process exits.
    PumpUntil([&] { return (m_hwnd = FindProcessWindow(m_pid, "Kyrel-Zephiral")) != nullptr || !IsRunning(); },
              timeoutMs);
    return m_hwnd;
}

HWND KyzlProcess::WaitForShownWindow(DWORD timeoutMs)
{
    if (!WaitForWindow(timeoutMs)) return nullptr;
    PumpUntil([&] { return IsWindowVisible(m_hwnd) || !IsRunning(); }, timeoutMs);
    return IsWindowVisible(m_hwnd) ? m_hwnd : nullptr;
}

bool KyzlProcess::Sync(DWORD timeoutMs) const
{
    DWORD_PTR answer = 0;
    // WM_NULL has no effect; an answer shows that the window's thread is handling messages. Sent
    // messages overtake posted ones, so posted input may still be waiting.
    return m_hwnd && SendMessageTimeoutA(m_hwnd, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &answer) != 0;
}

namespace {
BOOL CALLBACK FindUnpainted(HWND hwnd, LPARAM lParam)
{
    if (!IsWindowVisible(hwnd) || !GetUpdateRect(hwnd, nullptr, FALSE)) return TRUE;
    *reinterpret_cast<bool*>(lParam) = true;
    return FALSE;
}
}  // namespace

bool KyzlProcess::WaitForPainted(DWORD timeoutMs) const
{
    return m_hwnd && PumpUntil(
                         [&] {
                             // Each Sync may itself take timeoutMs, so a hung window can stretch
                             // the wait beyond it.
                             if (!IsWindowVisible(m_hwnd) || !Sync(timeoutMs)) return false;
                             bool unpainted = GetUpdateRect(m_hwnd, nullptr, FALSE) != FALSE;
                             if (!unpainted) EnumChildWindows(m_hwnd, FindUnpainted, (LPARAM)&unpainted);
                             return !unpainted;
                         },
                         timeoutMs);
}

bool KyzlProcess::WaitForExit(DWORD timeoutMs) const { return m_process && WaitForProcess(m_process, timeoutMs); }

// A zero wait tests the handle itself; comparing exit codes would mistake a process that returned
// 259 (STILL_ACTIVE) for a running one.
bool KyzlProcess::IsRunning() const { return m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT; }

DWORD KyzlProcess::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    if (m_process) GetExitCodeProcess(m_process, &code);
    return code;
}

bool KyzlProcess::Close(DWORD timeoutMs)
{
    HWND w = m_hwnd ? m_hwnd : FindProcessWindow(m_pid, "Kyrel-Zephiral");
    // Posted, not sent, so that a question shown by the program while closing does not block the
    // caller. If it stays open, the wait ends with false and the process keeps running.
    if (w) PostMessageA(w, WM_CLOSE, 0, 0);
    return WaitForExit(timeoutMs);
}

void KyzlProcess::Kill()
{
    if (!m_process) return;
    TerminateProcess(m_process, 99);
    // TerminateProcess returns before the process is gone, and the destructor goes on to remove
    // its folder.
    WaitForProcess(m_process, 10000);
}

std::string DescribeProcessWindows(DWORD pid)
{
    std::string text;
    for (HWND hwnd : TopLevelWindowsOf(pid)) {
        if (!IsWindowVisible(hwnd)) continue;
        char cls[64] = {}, title[256] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        GetWindowTextA(hwnd, title, sizeof title);
        // One line per window, such as: #32770 "Error" [OK] [Disk full].
        text += std::string(cls) + " \"" + title + "\"";
        for (const std::string& t : ChildTexts(hwnd))
            if (!t.empty()) text += " [" + t + "]";
        text += "\n";
    }
    return text.empty() ? "no visible window\n" : text;
}

std::vector<std::string> ProcessModuleNames(DWORD pid)
{
    std::vector<std::string> names;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    if (snapshot == INVALID_HANDLE_VALUE) return names;
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    for (BOOL more = Module32First(snapshot, &module); more; more = Module32Next(snapshot, &module)) {
        std::string name = module.szModule;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return (char)tolower(c); });
        names.push_back(name);
    }
    CloseHandle(snapshot);
    return names;
}

std::vector<HWND> ProcessWindowsOfClass(DWORD pid, const char* className)
{
    std::vector<HWND> found;
    for (HWND hwnd : TopLevelWindowsOf(pid)) {
        char cls[64] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        if (lstrcmpiA(cls, className) == 0) found.push_back(hwnd);
    }
    return found;
}

std::vector<std::string> ChildTexts(HWND parent)
{
    std::vector<std::string> texts;
    // Direct children only, in z-order. A control that gives no answer within 5 seconds still adds
    // an empty text, so positions match the children.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char text[1024] = {};
        // Another process's control: WM_GETTEXT is marshalled, GetWindowText would not ask it.
        SendMessageTimeoutA(c, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 5000, nullptr);
        texts.push_back(text);
    }
    return texts;
}

int CountWindowsTitled(const char* title)
{
    struct Count {
        const char* title;
        int n;
    } c{title, 0};
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            Count* c = (Count*)lp;
            char text[256] = {};
            GetWindowTextA(hwnd, text, sizeof text);
            // The match is exact and counts hidden windows and those of other processes too.
            // Titles over 255 characters are cut and cannot match.
            if (lstrcmpA(text, c->title) == 0) ++c->n;
            return TRUE;
        },
        (LPARAM)&c);
    return c.n;
}

}  // namespace testing_support
