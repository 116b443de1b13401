#pragma once
// What a process holds: GDI objects, USER objects and kernel handles, for the long-session
// benchmark and the tests that look for leaks. Counts this process only.
#include <windows.h>
#include <winternl.h>
#include <vector>

namespace health {

struct ResourceCounts {
    long gdi = 0;      // GDI objects
    long user = 0;     // USER objects
    long handles = 0;  // kernel handles
};

namespace detail {

// Wine answers GetGuiResources and GetProcessHandleCount with 0; then the counts come from what
// it keeps itself: the GDI handle table the process environment block points to, the windows of
// the process, and the system's handle list.
struct GdiTableEntry {
    ULONGLONG object;
    ULONG owner;
    USHORT instance;
    UCHAR type;  // 0: a free entry
    UCHAR flags;
    ULONGLONG user;
};
const int kGdiTableEntries = 0x10000;
const size_t kPebGdiTableOffset = 0xF8;  // GdiSharedHandleTable in the 64-bit PEB

inline long CountGdiTable()
{
    const BYTE* peb = reinterpret_cast<const BYTE*>(NtCurrentTeb()->ProcessEnvironmentBlock);
    const GdiTableEntry* table = *reinterpret_cast<GdiTableEntry* const*>(peb + kPebGdiTableOffset);
    if (!table) return 0;
    long n = 0;
    for (int i = 0; i < kGdiTableEntries; ++i)
        if (table[i].type) ++n;
    return n;
}

inline BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<long*>(lParam);
    return TRUE;
}

inline BOOL CALLBACK CountOwnWindow(HWND hwnd, LPARAM lParam)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid != ::GetCurrentProcessId()) return TRUE;
    long* n = reinterpret_cast<long*>(lParam);
    ++*n;
    ::EnumChildWindows(hwnd, CountChild, lParam);
    return TRUE;
}

inline long CountOwnWindows()
{
    long n = 0;
    ::EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&n));
    for (HWND w = ::FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = ::FindWindowExA(HWND_MESSAGE, w, nullptr, nullptr))
        CountOwnWindow(w, reinterpret_cast<LPARAM>(&n));
    return n;
}

struct SystemHandleEntry {
    ULONG pid;
    UCHAR type;
    UCHAR flags;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
};
struct SystemHandleList {
    ULONG count;
    SystemHandleEntry entries[1];
};

inline long CountSystemHandles()
{
    typedef NTSTATUS(NTAPI * QuerySystem)(ULONG, PVOID, ULONG, PULONG);
    QuerySystem query = reinterpret_cast<QuerySystem>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return 0;
    const ULONG kSystemHandleInformation = 16;
    const NTSTATUS kLengthMismatch = (NTSTATUS)0xC0000004;
    std::vector<BYTE> buffer(1 << 20);
    NTSTATUS status;
    ULONG needed = 0;
    while ((status = query(kSystemHandleInformation, buffer.data(), (ULONG)buffer.size(), &needed)) == kLengthMismatch &&
           buffer.size() < (1u << 28))
        buffer.resize(buffer.size() * 2);
    if (status != 0) return 0;
    const SystemHandleList* list = reinterpret_cast<const SystemHandleList*>(buffer.data());
    long n = 0;
    for (ULONG i = 0; i < list->count; ++i)
        if (list->entries[i].pid == ::GetCurrentProcessId()) ++n;
    return n;
}

}  // namespace detail

// What this process holds now.
inline ResourceCounts CountResources()
{
    ResourceCounts c;
    HANDLE self = ::GetCurrentProcess();
    c.gdi = (long)::GetGuiResources(self, GR_GDIOBJECTS);
    if (c.gdi == 0) c.gdi = detail::CountGdiTable();
    c.user = (long)::GetGuiResources(self, GR_USEROBJECTS);
    if (c.user == 0) c.user = detail::CountOwnWindows();
    DWORD handles = 0;
    if (::GetProcessHandleCount(self, &handles) && handles) c.handles = (long)handles;
    else c.handles = detail::CountSystemHandles();
    return c;
}

}  // namespace health
