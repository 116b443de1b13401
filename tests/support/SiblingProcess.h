#pragma once
// Test-side driver of the sibling stand-in (build/tools/sibling.exe): starts it as a real second
// process, sends it control commands and reads its record. The record format and the command
// syntax are described at the top of tools/sibling.cpp.
#include "framework/Win.h"
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// One field of a record line ("key=value"), with a quoted value's %HH escapes decoded.
// Empty when the line has no such field (use RecordHasField to tell an empty value apart).
std::string RecordField(const std::string& line, const std::string& key);
bool RecordHasField(const std::string& line, const std::string& key);
// A numeric field (decimal or 0x-hex); fallback when missing or not a number.
long long RecordNumber(const std::string& line, const std::string& key,
                       long long fallback = LLONG_MIN);
// The first word of a record line: start, msg, mapping, slot, control, hang, end.
std::string RecordKind(const std::string& line);

// A predicate for WaitForLine: a line of that kind whose fields have exactly these values, as in
// RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "9"}}).
using RecordFields = std::vector<std::pair<std::string, std::string>>;
std::function<bool(const std::string&)> RecordWhere(const std::string& kind,
                                                    const RecordFields& fields = {});

struct SiblingStart {
    std::string role = "host";  // "host" or "player"
    std::string title;          // window title; empty: the role's own
    std::string args;           // further command-line arguments
    DWORD waitMs = 15000;       // how long to wait for the window
};

class SiblingProcess {
public:
    SiblingProcess() = default;
    ~SiblingProcess();
    SiblingProcess(const SiblingProcess&) = delete;
    SiblingProcess& operator=(const SiblingProcess&) = delete;

    // Starts the stand-in with a fresh record file and waits until its window (the given title,
    // owned by the new process) exists. False when it did not appear; the process is then ended.
    bool Start(const SiblingStart& how);
    bool Start(const std::string& role, const std::string& args = "");

    HWND Window() const { return m_hwnd; }
    DWORD Pid() const { return m_pid; }
    HANDLE Process() const { return m_process; }
    const std::string& Title() const { return m_title; }
    const std::string& RecordPath() const { return m_record; }

    // Sends one control command; sender becomes the command's "sender" window. Returns the
    // command's result; answered (optional) tells whether the stand-in answered at all.
    // This thread's incoming sent messages are handled while it waits.
    LRESULT Control(const std::string& command, HWND sender = nullptr, bool* answered = nullptr,
                    DWORD timeoutMs = 15000);

    // The record's complete lines so far, without their line ends.
    std::vector<std::string> Lines() const;
    // Pumps this thread's messages until a line at index from or later satisfies pred; the
    // line and its index are returned through line and index.
    bool WaitForLine(const std::function<bool(const std::string&)>& pred,
                     std::string* line = nullptr, DWORD timeoutMs = 15000, size_t from = 0,
                     size_t* index = nullptr) const;

    // Ends a hang of the stand-in early.
    void Release() const;
    // Pumps messages until the process has ended.
    bool WaitForExit(DWORD timeoutMs = 15000) const;
    DWORD ExitCode() const;
    // Asks the stand-in to close (WM_CLOSE) and waits; kills it when it does not end in time.
    // True when it ended by itself (also when it had ended before).
    bool Stop(DWORD timeoutMs = 10000);
    void Kill();

private:
    HANDLE m_process = nullptr;
    DWORD m_pid = 0;
    bool m_killed = false;
    HWND m_hwnd = nullptr;
    std::string m_title;
    std::string m_record;
};

// A top-level window of process pid with exactly this title, or null.
HWND FindProcessWindow(DWORD pid, const std::string& title);
// Pumps this thread's messages until the process has ended or the time is up.
bool WaitForProcess(HANDLE process, DWORD timeoutMs);
// A fresh, empty file name in the temporary folder (the file does not exist).
std::string FreshTempFile(const char* stem);
// The complete lines of a record file, without their line ends (CRLF or LF).
std::vector<std::string> ReadRecordLines(const std::string& path);

}  // namespace testing_support
