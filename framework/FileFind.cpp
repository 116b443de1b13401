/*
 * Runs a folder search one entry ahead of the caller. FindFile loads the first match into m_next;
 * FindNextFile moves it to m_current, which the accessors read, and fetches the following one.
 * Close ends the search, and FindFile calls it first, so one object can serve several searches in
 * turn.
 */
#include "framework/FileFind.h"

BOOL CFileFind::FindFile(const char* pattern, DWORD)
{
    Close();
    CString pat = pattern && *pattern ? pattern : "*.*";
    // The folder part ends at the last separator (a drive colon counts when there is none).
    int cut = pat.ReverseFind('\\');
    int slash = pat.ReverseFind('/');
    if (slash > cut) cut = slash;
    if (cut < 0) cut = pat.ReverseFind(':');
    // The separator stays for now: "C:\Music\*.*" has its last one at index 8, giving "C:\Music\",
    // which is trimmed to "C:\Music" below.
    m_root = cut < 0 ? CString() : pat.Left(cut + 1);

    m_hFind = FindFirstFileA(pat, &m_next);
    if (m_hFind == INVALID_HANDLE_VALUE) {
        m_lastError = ::GetLastError();
        m_root.Empty();
        return FALSE;
    }
    // Keep "C:\" and "C:" as they are; drop a separator after a folder name.
    if (m_root.GetLength() > 1 && m_root[m_root.GetLength() - 2] != ':' &&
        (m_root[m_root.GetLength() - 1] == '\\' || m_root[m_root.GetLength() - 1] == '/'))
        m_root = m_root.Left(m_root.GetLength() - 1);
    m_hasNext = true;
    m_lastError = 0;
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_hasNext) {
        m_hasCurrent = false;
        return FALSE;
    }
    // The copy comes before the fetch overwrites m_next. With files a and b, the first call makes
    // a current and returns TRUE, the second makes b current and returns FALSE, and a third leaves
    // no current entry.
    m_current = m_next;
    m_hasCurrent = true;
    m_hasNext = ::FindNextFileA(m_hFind, &m_next) != FALSE;
    if (!m_hasNext) m_lastError = ::GetLastError();
    return m_hasNext;
}

void CFileFind::Close()
{
    if (m_hFind != INVALID_HANDLE_VALUE) FindClose(m_hFind);
    m_hFind = INVALID_HANDLE_VALUE;
    m_hasCurrent = m_hasNext = false;
    m_root.Empty();
}

CString CFileFind::GetFileName() const
{
    return m_hasCurrent ? CString(m_current.cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    if (!m_hasCurrent) return CString();
    if (m_root.IsEmpty()) return GetFileName();
    char last = m_root[m_root.GetLength() - 1];
    CString path = m_root;
    if (last != '\\' && last != '/' && last != ':') path += '\\';
    return path + m_current.cFileName;
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // A dot at index 0 starts a name such as ".cue", not an extension; "a.b.mp3" gives "a.b".
    return dot > 0 ? name.Left(dot) : name;
}

ULONGLONG CFileFind::GetLength() const
{
    if (!m_hasCurrent) return 0;
    // The cast widens the high half before the shift; high 1 and low 0 give 4294967296.
    return ((ULONGLONG)m_current.nFileSizeHigh << 32) | m_current.nFileSizeLow;
}

BOOL CFileFind::IsDots() const
{
    if (!IsDirectory()) return FALSE;
    const char* n = m_current.cFileName;
    return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0));
}

BOOL CFileFind::GetLastWriteTime(FILETIME* t) const
{
    if (!m_hasCurrent || !t) return FALSE;
    *t = m_current.ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* t) const
{
    if (!m_hasCurrent || !t) return FALSE;
    *t = m_current.ftCreationTime;
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* t) const
{
    if (!m_hasCurrent || !t) return FALSE;
    *t = m_current.ftLastAccessTime;
    return TRUE;
}
