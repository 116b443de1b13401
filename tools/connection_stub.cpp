// connection_stub.exe: a stand-in for a connection program (the program a user registers to
// open a genre's files), for the play-request tests. It appends its whole command line, byte
// for byte, to the file named by the environment variable KYZL_STUB_RECORD, as one record:
// the line's length in decimal, a colon, the line's bytes, then CRLF. Then it ends with 0.
#include "framework/Win.h"
#include <cstdio>
#include <cstring>

int main()
{
    char record[MAX_PATH] = {};
    DWORD n = ::GetEnvironmentVariableA("KYZL_STUB_RECORD", record, sizeof(record));
    if (n == 0 || n >= sizeof(record)) return 2;
    const char* line = ::GetCommandLineA();
    HANDLE file = ::CreateFileA(record, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    char head[32];
    int headLen = snprintf(head, sizeof(head), "%u:", (unsigned)strlen(line));
    DWORD written = 0;
    ::WriteFile(file, head, (DWORD)headLen, &written, nullptr);
    ::WriteFile(file, line, (DWORD)strlen(line), &written, nullptr);
    ::WriteFile(file, "\r\n", 2, &written, nullptr);
    ::CloseHandle(file);
    return 0;
}
