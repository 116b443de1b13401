/*
 * Drives a second process from a test and reads back the text record it writes. Start builds a
 * command line, creates the process and polls until its window turns up; Control then sends
 * commands to that window, while Lines and WaitForLine reread the record file and the Record
 * functions pick fields out of its lines. The record path is kept across starts: a new Start stops
 * the previous process before it deletes the old record, and the destructor keeps the same order.
 */
#include "SiblingProcess.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "tools/SiblingControl.h"
#include <cstdio>
#include <cstdlib>

namespace testing_support {

namespace {

// Finds " key=" (or the line's start) and returns the offset of the value, or npos.
size_t FindValue(const std::string& line, const std::string& key)
{
    const std::string probe = key + "=";
    size_t at = 0;
    bool inQuotes = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Quoted text is skipped, so in text="a name=b" name=c the key "name" finds c, not b.
        if (line[i] == '"') inQuotes = !inQuotes;
        if (inQuotes) continue;
        // A key must begin the line or follow a space; otherwise "id" would match inside "pid=5".
        if ((i == 0 || line[i - 1] == ' ') && line.compare(i, probe.size(), probe) == 0) {
            at = i + probe.size();
            return at;
        }
    }
    return std::string::npos;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string RecordField(const std::string& line, const std::string& key)
{
    size_t at = FindValue(line, key);
    if (at == std::string::npos) return std::string();
    if (at < line.size() && line[at] == '"') {
        std::string out;
        for (size_t i = at + 1; i < line.size() && line[i] != '"'; ++i) {
            // "%41" becomes 4 * 16 + 1 = 65, 'A'. A '%' without two hex digits after it is kept as
            // it stands. The closing quote is looked for before decoding, so an escaped quote
            // (%22) does not end the value.
            if (line[i] == '%' && i + 2 < line.size() && HexDigit(line[i + 1]) >= 0 &&
                HexDigit(line[i + 2]) >= 0) {
                out += (char)(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
                i += 2;
            } else {
                out += line[i];
            }
        }
        return out;
    }
    size_t end = line.find(' ', at);
    return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

bool RecordHasField(const std::string& line, const std::string& key)
{
    return FindValue(line, key) != std::string::npos;
}

long long RecordNumber(const std::string& line, const std::string& key, long long fallback)
{
    std::string v = RecordField(line, key);
    if (v.empty()) return fallback;
    const char* p = v.c_str();
    bool neg = *p == '-';
    if (neg) ++p;
    // The sign is taken off before the prefix is looked at, so "-0x10" is read as hex 10 and gives
    // -16.
    int base = (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) ? 16 : 10;
    if (base == 16) p += 2;
    char* end = nullptr;
    unsigned long long u = strtoull(p, &end, base);
    // The whole value must be a number: "12ab" stops at 'a' and gives the fallback, not 12.
    if (end == p || *end) return fallback;
    return neg ? -(long long)u : (long long)u;
}

std::string RecordKind(const std::string& line)
{
    // Without a space, find returns npos and the whole line is the kind.
    return line.substr(0, line.find(' '));
}

std::function<bool(const std::string&)> RecordWhere(const std::string& kind,
                                                    const RecordFields& fields)
{
    // Kind and fields are captured by value, so the predicate may outlive the arguments it was
    // made from.
    return [kind, fields](const std::string& line) {
        if (RecordKind(line) != kind) return false;
        // Presence is checked apart from the value: a missing field also reads as empty and would
        // otherwise match an expected "".
        for (const auto& f : fields)
            if (!RecordHasField(line, f.first) || RecordField(line, f.first) != f.second)
                return false;
        return true;
    };
}

std::vector<std::string> ReadRecordLines(const std::string& path)
{
    std::vector<std::string> lines;
    // Full sharing lets the file be read while another process holds it open for writing. A file
    // that cannot be opened yields no lines, so callers that poll simply try again.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return lines;
    std::string all;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got) all.append(buf, got);
    CloseHandle(f);
    size_t start = 0;
    for (size_t nl; (nl = all.find('\n', start)) != std::string::npos; start = nl + 1) {
        size_t end = nl;
        if (end > start && all[end - 1] == '\r') --end;
        lines.push_back(all.substr(start, end - start));
    }
    return lines;  // a line still being written (no line end yet) is left out
}

HWND FindProcessWindow(DWORD pid, const std::string& title)
{
    struct Search {
        DWORD pid;
        const std::string* title;
        HWND found;
    } s{pid, &title, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            Search* s = (Search*)lp;
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            // Returning TRUE goes on to the next window; the FALSE below ends the search at the
            // first match.
            if (owner != s->pid) return TRUE;
            char text[512];
            int n = GetWindowTextA(hwnd, text, sizeof text);
            if (*s->title != std::string(text, n > 0 ? n : 0)) return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        (LPARAM)&s);
    return s.found;
}

bool WaitForProcess(HANDLE process, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return true;
        // The unsigned difference stays right when the tick count wraps, and the check below keeps
        // timeoutMs - passed from going under zero.
        DWORD passed = GetTickCount() - start;
        if (passed >= timeoutMs) return false;
        // Wakes for the process or for a message. After a message the queue is drained and the
        // wait resumes with the time that is left.
        DWORD r = MsgWaitForMultipleObjects(1, &process, FALSE, timeoutMs - passed, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) return true;
        PumpFor(0);
    }
}

std::string FreshTempFile(const char* stem)
{
    static unsigned counter = 0;
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    char name[MAX_PATH + 64];
    // The process id keeps test programs running side by side apart, the counter keeps the calls
    // within one apart.
    snprintf(name, sizeof name, "%s%s_%lu_%u.txt", dir, stem, GetCurrentProcessId(), ++counter);
    DeleteFileA(name);
    return name;
}

SiblingProcess::~SiblingProcess()
{
    // The process is stopped first, while its handle is still open, and the record is deleted
    // last, once its writer has been ended.
    Stop();
    if (m_process) CloseHandle(m_process);
    if (!m_record.empty()) DeleteFileA(m_record.c_str());
}

bool SiblingProcess::Start(const std::string& role, const std::string& args)
{
    SiblingStart how;
    how.role = role;
    how.args = args;
    return Start(how);
}

bool SiblingProcess::Start(const SiblingStart& how)
{
    Stop();
    if (m_process) CloseHandle(m_process);
    m_process = nullptr;
    m_pid = 0;
    m_killed = false;
    if (m_record.empty()) m_record = FreshTempFile("kyzl_sibling");
    DeleteFileA(m_record.c_str());
    // The window is found by its exact title, so with none given this must equal the title the
    // role gives its own window.
    m_title = !how.title.empty() ? how.title
              : how.role == "player" ? "KYPlayer"
                                     : "KyrelMediaHost";
    std::string exe = KYZL_TOOLS_DIR "\\sibling.exe";
    std::string cmd = "\"" + exe + "\" --role " + how.role + " --record \"" + m_record + "\"";
    if (!how.title.empty()) cmd += " --title \"" + how.title + "\"";
    if (!how.args.empty()) cmd += " " + how.args;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &si,
                        &pi))
        return false;
    CloseHandle(pi.hThread);
    m_process = pi.hProcess;
    m_pid = pi.dwProcessId;
    const DWORD start = GetTickCount();
    // Looks every 20 ms and gives up early if the process ends before showing a window. On failure
    // m_hwnd is null, but the process handle stays open for ExitCode().
    while (!(m_hwnd = FindProcessWindow(m_pid, m_title))) {
        if (WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0 ||
            GetTickCount() - start >= how.waitMs) {
            Kill();
            return false;
        }
        PumpFor(20);
    }
    return true;
}

LRESULT SiblingProcess::Control(const std::string& command, HWND sender, bool* answered,
                                DWORD timeoutMs)
{
    COPYDATASTRUCT cds{};
    cds.dwData = SIBLING_CONTROL_DATA;
    // The length travels with the data and counts no terminating null.
    cds.cbData = (DWORD)command.size();
    cds.lpData = (void*)command.data();
    DWORD_PTR result = 0;
    BOOL ok = m_hwnd && SendMessageTimeoutA(m_hwnd, WM_COPYDATA, (WPARAM)sender, (LPARAM)&cds,
                                            SMTO_NORMAL, timeoutMs, &result);
    if (answered) *answered = ok != FALSE;
    // 0 can be a real result or mean no answer; only answered tells the two apart.
    return ok ? (LRESULT)result : 0;
}

std::vector<std::string> SiblingProcess::Lines() const
{
    return ReadRecordLines(m_record);
}

bool SiblingProcess::WaitForLine(const std::function<bool(const std::string&)>& pred,
                                 std::string* line, DWORD timeoutMs, size_t from,
                                 size_t* index) const
{
    // Each poll reads the record afresh, so indexes count from its first line. Passing a found
    // index + 1 as from looks for the next match.
    return PumpUntil(
        [&] {
            std::vector<std::string> lines = Lines();
            for (size_t i = from; i < lines.size(); ++i)
                if (pred(lines[i])) {
                    if (line) *line = lines[i];
                    if (index) *index = i;
                    return true;
                }
            return false;
        },
        timeoutMs);
}

void SiblingProcess::Release() const
{
    char name[64];
    // The event's name is built from the process id, so only this process's hang is released. When
    // no such event exists, nothing happens.
    snprintf(name, sizeof name, SIBLING_RELEASE_EVENT_FORMAT, m_pid);
    HANDLE e = OpenEventA(EVENT_MODIFY_STATE, FALSE, name);
    if (e) {
        SetEvent(e);
        CloseHandle(e);
    }
}

bool SiblingProcess::WaitForExit(DWORD timeoutMs) const
{
    return !m_process || WaitForProcess(m_process, timeoutMs);
}

DWORD SiblingProcess::ExitCode() const
{
    // STILL_ACTIVE is also what a caller gets when no process was ever started.
    DWORD code = STILL_ACTIVE;
    if (m_process) GetExitCodeProcess(m_process, &code);
    return code;
}

bool SiblingProcess::Stop(DWORD timeoutMs)
{
    if (!m_process) return true;
    // Covers a second Stop: a process that was killed earlier still reports false, one that ended
    // by itself true.
    if (WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0) return !m_killed;
    // Posted rather than sent, so that a hanging window cannot block this thread beyond the timed
    // wait.
    PostMessageA(m_hwnd, WM_CLOSE, 0, 0);
    const bool byItself = WaitForExit(timeoutMs);
    if (!byItself) Kill();
    m_hwnd = nullptr;  // the process handle stays for ExitCode()
    return byItself;
}

void SiblingProcess::Kill()
{
    if (!m_process) return;
    // A process that has already ended is not marked as killed, which keeps Stop's answer right.
    if (WaitForSingleObject(m_process, 0) != WAIT_OBJECT_0) {
        m_killed = true;
        TerminateProcess(m_process, 1);
        // TerminateProcess only starts the ending, so the wait lets the process be gone before
        // callers go on to its record file.
        WaitForSingleObject(m_process, 10000);
    }
}

}  // namespace testing_support
