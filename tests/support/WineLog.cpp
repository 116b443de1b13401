#include "WineLog.h"
#include <stdlib.h>

namespace testing_support {

namespace {
// The log's bytes from `from` on (the file is shared: other processes go on appending).
std::string ReadFrom(const std::string& path, unsigned long long from)
{
    std::string text;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return text;
    LARGE_INTEGER at;
    at.QuadPart = (LONGLONG)from;
    if (SetFilePointerEx(f, at, nullptr, FILE_BEGIN)) {
        char buffer[65536];
        DWORD got = 0;
        while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got) text.append(buffer, got);
    }
    CloseHandle(f);
    return text;
}

unsigned long long SizeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return ((unsigned long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}
}  // namespace

WineLog::WineLog()
{
    const char* path = getenv("KYZL_WINE_LOG");
    if (!path || !*path) return;
    m_path = path;
    // tools/wine-run.sh gives the Unix path; Wine shows the Unix root as drive Z.
    if (m_path[0] == '/') {
        for (char& c : m_path)
            if (c == '/') c = '\\';
        m_path = "Z:" + m_path;
    }
    m_start = SizeOf(m_path);
}

std::vector<std::string> WineLog::Lines() const
{
    std::vector<std::string> lines;
    if (m_path.empty()) return lines;
    std::string text = ReadFrom(m_path, m_start);
    size_t begin = 0;
    for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> WineLog::Faults() const
{
    std::vector<std::string> faults;
    for (const std::string& line : Lines())
        if (IsFault(line)) faults.push_back(line);
    return faults;
}

bool WineLog::IsFault(const std::string& line)
{
    // Wine's channel lines read "<pid>:<tid>:<class>:<channel>:<function> <text>" (or begin with
    // the class when no ids are shown).
    for (const char* mark : {"err:heap:", "warn:heap:", "Unhandled page fault", "Unhandled exception",
                             "page fault on", "unhandled exception"})
        if (line.find(mark) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support
