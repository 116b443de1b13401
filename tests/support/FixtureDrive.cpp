/*
 * Sets up drive letters, folder links and sparse files for tests running under Wine. Folder and
 * link paths are first turned into Unix form through UnixPathOf; drive letters then go to the
 * mount manager through DefineDrive, while links are made and removed by host programs whose
 * effect WaitForPath polls for. FixtureDrive ties a mapping to an object's life. Outside Wine
 * UnixPathOf returns an empty string, and the mapping and link functions stop there.
 */
#include "FixtureDrive.h"
#include <winioctl.h>
#include <string.h>

namespace testing_support {

namespace {
// Wine's mount manager defines a drive letter for a Unix folder (the request winecfg sends).
#pragma pack(push, 8)
struct UnixDriveRequest {
    ULONG size;
    ULONG type;
    ULONG fsType;
    DWORD serial;
    ULONGLONG unixDevice;
    WCHAR letter;
    USHORT mountPointOffset;
    USHORT deviceOffset;
    USHORT labelOffset;
};
#pragma pack(pop)
const DWORD kDefineUnixDrive = CTL_CODE('m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

bool DefineDrive(char letter, const char* unixPath)
{
    HANDLE manager = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                 nullptr);
    if (manager == INVALID_HANDLE_VALUE) return false;
    // The vector starts zeroed, so fields not set below stay 0. The path's terminator counts too:
    // "/tmp/a" adds 7 bytes to the 32 of the struct.
    std::vector<char> buffer(sizeof(UnixDriveRequest) + (unixPath ? strlen(unixPath) + 1 : 0));
    UnixDriveRequest* request = (UnixDriveRequest*)buffer.data();
    request->size = (ULONG)buffer.size();
    // Setting bit 0x20 gives the lower-case letter: 'M' (0x4D) becomes 'm' (0x6D).
    request->letter = (WCHAR)(letter | 0x20);
    if (unixPath) {
        request->type = DRIVE_FIXED;
        request->mountPointOffset = sizeof(UnixDriveRequest);
        strcpy(buffer.data() + sizeof(UnixDriveRequest), unixPath);
    } else {
        // With no path, this type asks for the letter to be removed.
        request->type = DRIVE_NO_ROOT_DIR;
    }
    DWORD returned = 0;
    BOOL ok = DeviceIoControl(manager, kDefineUnixDrive, buffer.data(), (DWORD)buffer.size(),
                              nullptr, 0, &returned, nullptr);
    CloseHandle(manager);
    return ok != FALSE;
}
}

std::string UnixPathOf(const char* windowsPath)
{
    typedef char*(CDECL * ToUnix)(LPCWSTR);
    // Looked up at run time because only Wine's kernel32 exports it; linking to it would keep the
    // tests from starting on Windows.
    ToUnix toUnix = (ToUnix)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"),
                                                 "wine_get_unix_file_name");
    if (!toUnix) return std::string();
    wchar_t wide[MAX_PATH * 4];
    if (!MultiByteToWideChar(CP_ACP, 0, windowsPath, -1, wide, MAX_PATH * 4)) return std::string();
    char* unix = toUnix(wide);
    if (!unix) return std::string();
    std::string result = unix;
    // Wine allocates the name on the process heap and leaves freeing it to the caller.
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

bool StartUnixProgram(const char* program, const char* commandLine)
{
    // Z: is Wine's usual letter for the Unix root, so "/bin/ln" becomes "Z:\bin\ln".
    std::string windowsName = std::string("Z:") + program;
    for (char& c : windowsName)
        if (c == '/') c = '\\';
    std::vector<char> line(commandLine, commandLine + strlen(commandLine) + 1);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(windowsName.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &si, &pi))
        return false;
    // Wine hands back no waitable handle for a Unix process.
    if (pi.hThread) CloseHandle(pi.hThread);
    if (pi.hProcess) CloseHandle(pi.hProcess);
    return true;
}

namespace {
// Waits (up to 20 s) until the attributes of a path satisfy `done`.
template <class Pred> bool WaitForPath(const char* path, Pred done)
{
    for (int i = 0; i < 2000; ++i) {
        if (done(GetFileAttributesA(path))) return true;
        Sleep(10);
    }
    return false;
}
}

bool MakeFolderLink(const char* linkPath, const char* target)
{
    std::string link = UnixPathOf(linkPath);
    if (link.empty()) return false;
    std::string command = "ln -s \"" + std::string(target) + "\" \"" + link + "\"";
    if (!StartUnixProgram("/bin/ln", command.c_str())) return false;
    // The exit code of ln is out of reach, so success is judged by the link showing up.
    return WaitForPath(linkPath, [](DWORD a) {
        return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
    });
}

void RemoveFolderLink(const char* linkPath)
{
    // A trailing slash would make rm address the folder behind the link, so it is stripped.
    std::string link = UnixPathOf(linkPath);
    if (link.empty()) return;
    while (!link.empty() && link.back() == '/') link.pop_back();
    // Without -r, rm refuses to delete a real folder.
    if (StartUnixProgram("/bin/rm", ("rm -f \"" + link + "\"").c_str()))
        WaitForPath(linkPath, [](DWORD a) { return a == INVALID_FILE_ATTRIBUTES; });
}

FixtureDrive::FixtureDrive(char letter, const char* folder, const char* label)
    : m_letter((char)(letter & ~0x20))
{
    if (label) {
        CString file = CString(folder) + "\\.windows-label";
        HANDLE h = CreateFileA(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(h, label, (DWORD)strlen(label), &written, nullptr);
            WriteFile(h, "\n", 1, &written, nullptr);
            CloseHandle(h);
        }
    }
    std::string unix = UnixPathOf(folder);
    if (unix.empty()) return;
    // The letter may not be defined yet, so the result is ignored.
    DefineDrive(m_letter, nullptr);
    // The bit test needs the upper-case letter: 'M' - 'A' is 12, so bit 0x1000 must be set.
    m_mapped = DefineDrive(m_letter, unix.c_str()) && (GetLogicalDrives() & (1u << (m_letter - 'A')));
}

FixtureDrive::~FixtureDrive()
{
    if (m_mapped) DefineDrive(m_letter, nullptr);
}

CString FixtureDrive::Root() const
{
    CString root;
    root.Format("%c:\\", m_letter);
    return root;
}

bool MakeFixtureEntry(const char* root, const char* relative, ULONGLONG size, DWORD attributes)
{
    CString path = root;
    if (path.IsEmpty() || path[path.GetLength() - 1] != '\\') path += '\\';
    CString rest = relative;
    // For "a\b\c.txt" the loop creates a and a\b and leaves "c.txt" in rest; for "a\b\" rest ends
    // empty and the last element is the folder b.
    for (;;) {
        int cut = rest.Find('\\');
        if (cut < 0) break;
        path += rest.Left(cut);
        // This also fails when the folder already exists, so the result is ignored; a real failure
        // shows when the last element is created or looked up.
        CreateDirectoryA(path, nullptr);
        path += '\\';
        rest = rest.Mid(cut + 1);
    }
    bool ok = true;
    CString last = path;
    if (!rest.IsEmpty()) {
        last = path + rest;
        HANDLE h = CreateFileA(last, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        if (size) {
            LARGE_INTEGER end;
            end.QuadPart = (LONGLONG)size;
            // Moving the end of file sets the size without writing any data.
            ok = SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h);
        }
        CloseHandle(h);
    } else {
        last = path.Left(path.GetLength() - 1);
        ok = GetFileAttributesA(last) != INVALID_FILE_ATTRIBUTES;
    }
    if (ok && attributes) ok = SetFileAttributesA(last, attributes) != FALSE;
    return ok;
}

}
