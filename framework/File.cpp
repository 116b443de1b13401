/*
 * Opens, reads, writes and resizes one file through a Win32 handle. Open has to succeed first; the
 * other methods test the handle and report failure or an empty result when there is none.
 * Non-const methods that fail in a system call leave its error code in m_lastError, and a later
 * success doesn't clear it until the next successful Open.
 */
#include "framework/File.h"

BOOL CFile::Open(const char* name, UINT flags, CFileException* error)
{
    // An object can be reused: the old handle goes first, so a failed Open leaves the file closed.
    Close();
    DWORD access = 0;
    switch (flags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    default: access = GENERIC_READ | GENERIC_WRITE; break;
    }
    DWORD share = 0;
    // The share mode is a number in this field, not separate bits: shareDenyRead (0x30) contains
    // the bits of 0x10 and 0x20, so the whole field is compared.
    switch (flags & 0x70) {
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;  // compatibility mode
    }
    DWORD disposition = OPEN_EXISTING;
    if (flags & modeCreate) disposition = (flags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, (flags & modeNoInherit) ? FALSE : TRUE};
    HANDLE h = CreateFileA(name, access, share, &sa, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        m_lastError = ::GetLastError();
        if (error) error->m_lOsError = m_lastError;
        return FALSE;
    }
    m_hFile = h;
    m_strFileName = name;
    m_lastError = 0;
    return TRUE;
}

UINT CFile::Read(void* buf, UINT count)
{
    if (!IsOpen() || count == 0) return 0;
    DWORD got = 0;
    if (!ReadFile(m_hFile, buf, count, &got, nullptr)) m_lastError = ::GetLastError();
    return got;
}

BOOL CFile::Write(const void* buf, UINT count)
{
    if (!IsOpen()) return FALSE;
    if (count == 0) return TRUE;
    DWORD put = 0;
    if (!WriteFile(m_hFile, buf, count, &put, nullptr)) {
        m_lastError = ::GetLastError();
        return FALSE;
    }
    if (put != count) {
        // WriteFile reported success here and so gave no error code of its own.
        m_lastError = ERROR_DISK_FULL;
        return FALSE;
    }
    return TRUE;
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    LARGE_INTEGER d, pos;
    d.QuadPart = offset;
    DWORD method = from == end ? FILE_END : from == current ? FILE_CURRENT : FILE_BEGIN;
    if (!IsOpen() || !SetFilePointerEx(m_hFile, d, &pos, method)) {
        m_lastError = IsOpen() ? ::GetLastError() : ERROR_INVALID_HANDLE;
        return (ULONGLONG)-1;
    }
    return (ULONGLONG)pos.QuadPart;
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER d, pos;
    d.QuadPart = 0;
    if (!IsOpen() || !SetFilePointerEx(m_hFile, d, &pos, FILE_CURRENT)) return (ULONGLONG)-1;
    return (ULONGLONG)pos.QuadPart;
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!IsOpen() || !GetFileSizeEx(m_hFile, &size)) return 0;
    return (ULONGLONG)size.QuadPart;
}

BOOL CFile::SetLength(ULONGLONG length)
{
    ULONGLONG keep = GetPosition();
    // SetEndOfFile cuts or extends at the file pointer, so the pointer moves first. With length
    // 100, a position of 40 is restored afterwards, while one of 250 would lie past the end and
    // stays at 100.
    if (Seek((LONGLONG)length, begin) == (ULONGLONG)-1) return FALSE;
    BOOL ok = SetEndOfFile(m_hFile);
    if (!ok) m_lastError = ::GetLastError();
    if (keep != (ULONGLONG)-1 && keep < length) Seek((LONGLONG)keep, begin);
    return ok;
}

BOOL CFile::Flush()
{
    if (!IsOpen()) return FALSE;
    if (!FlushFileBuffers(m_hFile)) {
        m_lastError = ::GetLastError();
        return FALSE;
    }
    return TRUE;
}

BOOL CFile::Close()
{
    if (!IsOpen()) return FALSE;
    BOOL ok = CloseHandle(m_hFile);
    if (!ok) m_lastError = ::GetLastError();
    // Cleared even after a failed close, so the destructor can't close the same handle twice.
    m_hFile = INVALID_HANDLE_VALUE;
    return ok;
}
