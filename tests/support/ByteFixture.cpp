/*
 * Builds expected file images in memory, moves whole files to and from disk, and compares two
 * images. A test chains the appending calls, each returning the builder itself, then writes the
 * bytes out or checks them against what was read back. TempFolder owns a directory on disk from
 * construction to destruction, and RemoveTree empties it at the end.
 */
#include "ByteFixture.h"
#include <algorithm>
#include <string.h>

namespace testing_support {

ByteBuilder& ByteBuilder::I32(int32_t v)
{
    // Going through uint32_t keeps the shifts well defined for negative values: -2 becomes FE FF
    // FF FF, and 0x12345678 becomes 78 56 34 12.
    uint32_t u = (uint32_t)v;
    for (int i = 0; i < 4; ++i) m_bytes.push_back((BYTE)(u >> (8 * i)));
    return *this;
}

ByteBuilder& ByteBuilder::U8(BYTE v)
{
    m_bytes.push_back(v);
    return *this;
}

ByteBuilder& ByteBuilder::Text(const char* text, size_t width)
{
    size_t n = strlen(text);
    // Clamping keeps width - n from wrapping round. "AB" in width 4 gives 41 42 00 00, while
    // "ABCDE" gives 41 42 43 44 with no zero at the end.
    if (n > width) n = width;
    Raw(text, n);
    return Zeros(width - n);
}

ByteBuilder& ByteBuilder::Raw(const void* data, size_t count)
{
    const BYTE* p = (const BYTE*)data;
    m_bytes.insert(m_bytes.end(), p, p + count);
    return *this;
}

ByteBuilder& ByteBuilder::Append(const Bytes& more)
{
    m_bytes.insert(m_bytes.end(), more.begin(), more.end());
    return *this;
}

ByteBuilder& ByteBuilder::Zeros(size_t count)
{
    m_bytes.insert(m_bytes.end(), count, 0);
    return *this;
}

Bytes ReadWholeFile(const char* path, bool* exists)
{
    Bytes bytes;
    HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    // An empty file also returns no bytes, so only this flag tells it from one that could not be
    // opened.
    if (exists) *exists = h != INVALID_HANDLE_VALUE;
    if (h == INVALID_HANDLE_VALUE) return bytes;
    BYTE buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got) bytes.insert(bytes.end(), buf, buf + got);
    CloseHandle(h);
    return bytes;
}

bool WriteWholeFile(const char* path, const Bytes& bytes)
{
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    bool ok = bytes.empty() || (WriteFile(h, bytes.data(), (DWORD)bytes.size(), &put, nullptr) &&
                                put == bytes.size());
    return CloseHandle(h) && ok;
}

bool FileExists(const char* path)
{
    DWORD a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const char* path)
{
    DWORD a = GetFileAttributesA(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so a missing path must be
    // ruled out first.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

::testing::AssertionResult SameBytes(const Bytes& expected, const Bytes& actual)
{
    size_t n = std::min(expected.size(), actual.size());
    size_t at = 0;
    while (at < n && expected[at] == actual[at]) ++at;
    // When one image is a prefix of the other, the offset is the shorter length: 01 02 03 against
    // 01 02 reports offset 2, with 03 on one side and nothing on the other.
    if (at == n && expected.size() == actual.size()) return ::testing::AssertionSuccess();
    auto around = [at](const Bytes& b) {
        CString s;
        for (size_t i = at; i < b.size() && i < at + 8; ++i) s.AppendFormat("%02X ", b[i]);
        return s;
    };
    CString msg;
    msg.Format("sizes %u (expected) and %u (actual); first difference at offset %u: expected "
               "[%s] actual [%s]",
               (unsigned)expected.size(), (unsigned)actual.size(), (unsigned)at,
               around(expected).GetString(), around(actual).GetString());
    return ::testing::AssertionFailure() << msg.GetString();
}

namespace {
void RemoveTree(const CString& path)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(path + "\\*", &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            CString name = fd.cFileName;
            // Following ".." would delete the parent's content. In a do-while, continue still runs
            // FindNextFileA.
            if (name == "." || name == "..") continue;
            CString full = path + "\\" + name;
            // DeleteFileA refuses read-only files.
            SetFileAttributesA(full, FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
                RemoveDirectoryA(full) || DeleteFileA(full);  // a link: never what it points to
            else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileA(full);
        } while (FindNextFileA(h, &fd));
        // An open search handle would keep the folder from being removed below.
        FindClose(h);
    }
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(path);
}
}

TempFolder::TempFolder(const char* tag)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    // CreateDirectoryA fails on a name already taken, so the first free number wins; the process
    // id keeps parallel test runs apart.
    for (unsigned n = 0; n < 1000; ++n) {
        m_path.Format("%skyzl_%s_%lu_%u", dir, tag, GetCurrentProcessId(), n);
        if (CreateDirectoryA(m_path, nullptr)) break;
    }
}

TempFolder::~TempFolder()
{
    RemoveTree(m_path);
}

CString TempFolder::File(const char* leaf) const
{
    return m_path + "\\" + leaf;
}

std::vector<std::string> TempFolder::List() const
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(m_path + "\\*", &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = fd.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

}
