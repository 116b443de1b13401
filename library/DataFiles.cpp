/*
 * Builds data-file paths from one absolute folder, and reads and writes the files through CFile
 * objects the caller supplies. A writer goes Begin, Write, Commit, and the target changes only at
 * Commit. A reader goes Open, then Read or Skip, with small pieces served from a block buffer. The
 * two share a list of unreadable paths: a reader's failed Open adds to it, a writer's Begin
 * refuses what is on it, and SetDataFolder clears it.
 */
#include "library/DataFiles.h"
#include "library/MediaRecord.h"
#include <mutex>
#include <string.h>

CFile g_genreFile;
CFile g_extFile;
CFile g_playListFile;

namespace {
CString CurrentFolder()
{
    char buf[MAX_PATH * 2];
    DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
    // A result of at least the buffer size is the length needed, not a path in buf, so it counts
    // as a failure like 0.
    if (n == 0 || n >= sizeof buf) return CString(".");
    return CString(buf, (int)n);
}

CString AbsoluteFolder(const char* folder)
{
    char buf[MAX_PATH * 2];
    char* filePart = nullptr;
    DWORD n = GetFullPathNameA(folder, sizeof buf, buf, &filePart);
    if (n == 0 || n >= sizeof buf) return CString(folder);
    CString s(buf, (int)n);
    // Keep "C:\" whole; drop any other trailing backslash.
    while (s.GetLength() > 3 && s[s.GetLength() - 1] == '\\') s = s.Left(s.GetLength() - 1);
    return s;
}

CString& DataFolder()
{
    // Built on the first call, so a caller running during another file's static initialisation
    // still gets a resolved folder.
    static CString folder = AbsoluteFolder(CurrentFolder());
    return folder;
}

// Take the folder while the process starts, before anything can change the current folder.
[[maybe_unused]] const bool s_folderTaken = (DataFolder(), true);

LONGLONG s_writeLimit = -1;

// The data files of this session that exist but could not be read.
std::mutex s_unreadableLock;
std::vector<CString> s_unreadable;

bool IsUnreadable(const char* path)
{
    std::lock_guard<std::mutex> hold(s_unreadableLock);
    // Case is ignored, so PlayFile0.Info marked by a reader also stops a writer given
    // PlayFile0.info.
    for (const CString& p : s_unreadable)
        if (lstrcmpiA(p, path) == 0) return true;
    return false;
}

void MarkUnreadable(const char* path)
{
    // IsUnreadable locks the same non-recursive mutex, so it must return before the lock is taken
    // here.
    if (IsUnreadable(path)) return;
    std::lock_guard<std::mutex> hold(s_unreadableLock);
    s_unreadable.push_back(CString(path));
}

// Another program that has a data file open for a moment (a virus scanner, an indexer, a
// backup) makes an open or a replace fail; it is tried again for about half a second.
constexpr int kHeldAttempts = 20;
constexpr DWORD kHeldRetryMs = 25;

template <class Attempt> BOOL TryWhileHeld(Attempt attempt)
{
    // With n running from 0 to 20 there are at most 21 attempts and 20 waits of 25 ms, 500 ms of
    // waiting. An attempt must leave its error in GetLastError, which decides whether to retry.
    for (int n = 0;; ++n) {
        if (attempt()) return TRUE;
        DWORD error = ::GetLastError();
        bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
        if (!held || n >= kHeldAttempts) {
            ::SetLastError(error);
            return FALSE;
        }
        ::Sleep(kHeldRetryMs);
    }
}
}

bool IsMissingFileError(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::vector<CString> GetUnreadableDataFiles()
{
    std::lock_guard<std::mutex> hold(s_unreadableLock);
    return s_unreadable;
}

void SetDataFolder(const char* folder)
{
    DataFolder() = AbsoluteFolder(folder && *folder ? CString(folder) : CurrentFolder());
    std::lock_guard<std::mutex> hold(s_unreadableLock);
    s_unreadable.clear();
}

CString GetDataFolder()
{
    return DataFolder();
}

CString GetDataFilePath(const char* leaf)
{
    CString path = DataFolder();
    if (path.IsEmpty() || path[path.GetLength() - 1] != '\\') path += '\\';
    path += leaf;
    return path;
}

CString GetExtFilePath()
{
    return GetDataFilePath("ExtFile.Info");
}

CString GetGenreFilePath(int genre)
{
    CString leaf;
    leaf.Format("GenreFile%d.Info", genre);
    return GetDataFilePath(leaf);
}

CString GetPlayListFilePath(int genre, BOOL bForWriting)
{
    CString base = GetDataFilePath("PlayFile");
    CString path;
    // The folder goes in as an argument, so a percent sign in it is not taken as a format.
    path.Format(bForWriting ? "%s%d.info" : "%s%d.Info", base.GetString(), genre);
    return path;
}

// ---------------------------------------------------------------------------------------------

void CDataFileWriter::SetWriteLimitForTest(LONGLONG bytes)
{
    s_writeLimit = bytes;
}

void CDataFileWriter::Fail(DWORD error)
{
    // The first error is kept, and a zero code is replaced so that GetError is never 0 after a
    // failure.
    if (!m_failed) m_error = error ? error : ERROR_WRITE_FAULT;
    m_failed = true;
}

BOOL CDataFileWriter::Begin(const char* path)
{
    // Must come before the paths change: it deletes an unfinished temporary file by its old name.
    Abandon();
    m_path = path;
    m_tempPath = m_path + ".tmp";
    m_failed = false;
    m_error = 0;
    m_written = 0;
    if (IsUnreadable(m_path)) {
        Fail(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    if (!m_file.Open(m_tempPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
        Fail(m_file.GetLastError());
        return FALSE;
    }
    m_active = true;
    return TRUE;
}

BOOL CDataFileWriter::Write(const void* data, UINT count)
{
    if (!m_active || m_failed) {
        Fail(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A write that would cross the limit is refused whole: with a limit of 10 and 8 bytes written,
    // 4 more fail.
    if (s_writeLimit >= 0 && m_written + count > (ULONGLONG)s_writeLimit) {
        Fail(ERROR_DISK_FULL);
        return FALSE;
    }
    if (!m_file.Write(data, count)) {
        Fail(m_file.GetLastError());
        return FALSE;
    }
    m_written += count;
    return TRUE;
}

BOOL CDataFileWriter::WriteInt32(int32_t value)
{
    BYTE b[4];
    PutInt32LE(b, value);
    return Write(b, 4);
}

BOOL CDataFileWriter::ReplaceWithTemp()
{
    return TryWhileHeld(
        [&] { return MoveFileExA(m_tempPath, m_path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE; });
}

BOOL CDataFileWriter::Commit()
{
    if (!m_active || m_failed) {
        Abandon();
        return FALSE;
    }
    if (!m_file.Flush()) Fail(m_file.GetLastError());
    // Closed even after a failed flush, and before the replace, because Windows cannot move a file
    // that is held open exclusively.
    if (!m_file.Close()) Fail(m_file.GetLastError());
    if (!m_failed && !ReplaceWithTemp()) Fail(::GetLastError());
    if (m_failed) {
        DeleteFileA(m_tempPath);
        m_active = false;
        return FALSE;
    }
    m_active = false;
    return TRUE;
}

void CDataFileWriter::Abandon()
{
    if (!m_active) return;
    m_file.Close();
    DeleteFileA(m_tempPath);
    m_active = false;
}

// ---------------------------------------------------------------------------------------------

BOOL CDataFileReader::Open(const char* path)
{
    m_openError = 0;
    m_next = m_end = 0;
    m_buffer.clear();  // sized for this file at its first read
    BOOL opened = TryWhileHeld([&] {
        if (m_file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return true;
        ::SetLastError(m_file.GetLastError());
        return false;
    });
    if (opened) return TRUE;
    m_openError = m_file.GetLastError();
    // A missing file is not marked, so a later save can still create it.
    if (!IsMissingFileError(m_openError)) MarkUnreadable(path);
    return FALSE;
}

BOOL CDataFileReader::FillBuffer()
{
    // A block, or the whole file when it is smaller.
    if (m_buffer.empty()) {
        ULONGLONG length = m_file.GetLength();
        // An empty file still gets one byte, so the buffer has room to read into; 700 bytes get
        // 700, and 200000 get 65536.
        m_buffer.resize(length == 0 ? 1 : length < kBlockSize ? (size_t)length : kBlockSize);
    }
    m_next = 0;
    m_end = m_file.Read(m_buffer.data(), (UINT)m_buffer.size());
    return m_end > 0;
}

BOOL CDataFileReader::Read(void* buffer, UINT count)
{
    BYTE* out = static_cast<BYTE*>(buffer);
    // With 10 bytes buffered and 104 wanted, the first pass copies 10, then a refill supplies the
    // other 94. A short read may already have filled part of the caller's buffer.
    while (count > 0) {
        if (m_next == m_end) {
            // A piece as large as the buffer goes straight from the file.
            if (count >= kBlockSize || (!m_buffer.empty() && count >= m_buffer.size()))
                return m_file.Read(out, count) == count;
            if (!FillBuffer()) return FALSE;
        }
        size_t n = m_end - m_next < count ? m_end - m_next : count;
        memcpy(out, m_buffer.data() + m_next, n);
        m_next += n;
        out += n;
        count -= (UINT)n;
    }
    return TRUE;
}

BOOL CDataFileReader::ReadInt32(int32_t* value)
{
    BYTE b[4];
    if (!Read(b, 4)) return FALSE;
    *value = GetInt32LE(b);
    return TRUE;
}

BOOL CDataFileReader::Skip(ULONGLONG count)
{
    if (count == 0) return TRUE;
    if (count <= m_end - m_next) {
        m_next += (size_t)count;
        return TRUE;
    }
    // Past the buffered bytes the file's own position is the reader's.
    count -= m_end - m_next;
    m_next = m_end = 0;
    ULONGLONG pos = m_file.GetPosition();
    ULONGLONG length = m_file.GetLength();
    // Subtracting, once pos is known not to exceed length, avoids the overflow that pos + count
    // could have. The check is needed because a seek past the end succeeds; on failure the
    // position moves to the end, so later reads fail too.
    if (pos == (ULONGLONG)-1 || pos > length || count > length - pos) {
        m_file.SeekToEnd();
        return FALSE;
    }
    return m_file.Seek((LONGLONG)count, CFile::current) != (ULONGLONG)-1;
}

void CDataFileReader::Close()
{
    // Buffered bytes are dropped with the file, so none can be served after a close.
    m_next = m_end = 0;
    if (m_file.IsOpen()) m_file.Close();
}
