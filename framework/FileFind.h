#pragma once
#include "framework/String.h"

// Walks the entries of a folder that match a pattern ("C:\\Music\\*.*"). Each object keeps its
// own search, so workers may use one each at the same time. Use it as
//     BOOL more = find.FindFile(pattern);
//     while (more) { more = find.FindNextFile(); ... find.GetFileName() ... }
// FindNextFile makes the next entry current and answers whether another one follows, so the
// loop body also runs for the last entry. The accessors give empty answers while there is no
// current entry.
class CFileFind {
public:
    CFileFind() = default;
    ~CFileFind() { Close(); }
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // Starts a search (null: "*.*" in the current folder). FALSE when nothing matches or the
    // folder does not exist; GetLastError then tells which.
    BOOL FindFile(const char* pattern = nullptr, DWORD unused = 0);
    BOOL FindNextFile();
    void Close();
    DWORD GetLastError() const { return m_lastError; }

    CString GetFileName() const;
    // The folder of the pattern joined with the entry's name.
    CString GetFilePath() const;
    // The name without its extension.
    CString GetFileTitle() const;
    // The folder of the pattern, as given ("" when the pattern had none).
    CString GetRoot() const { return m_root; }
    ULONGLONG GetLength() const;
    DWORD GetAttributes() const { return m_hasCurrent ? m_current.dwFileAttributes : 0; }
    BOOL MatchesMask(DWORD mask) const { return (GetAttributes() & mask) != 0; }
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL IsCompressed() const { return MatchesMask(FILE_ATTRIBUTE_COMPRESSED); }
    BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
    BOOL IsReparsePoint() const { return MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT); }
    // "." and "..": the folder itself and its parent.
    BOOL IsDots() const;
    BOOL GetLastWriteTime(FILETIME* t) const;
    BOOL GetCreationTime(FILETIME* t) const;
    BOOL GetLastAccessTime(FILETIME* t) const;

private:
    HANDLE m_hFind = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAA m_current = {};
    WIN32_FIND_DATAA m_next = {};
    bool m_hasCurrent = false;
    bool m_hasNext = false;
    CString m_root;
    DWORD m_lastError = 0;
};
