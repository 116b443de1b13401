#pragma once
#include "framework/File.h"
#include <vector>

// The program's data files ("ExtFile.Info", "GenreFile%d.Info" and the play-list files named
// from "PlayFile") live in one folder: the current folder when the process starts, resolved once
// to an absolute path. Later changes of the current folder (a folder probe, a file dialog) never
// move them.

// Sets the data folder; nullptr or "" takes the current folder now. The path is made absolute.
// Start-up needs no call (the start-up current folder is taken by default); tests point the
// data files at a folder of their own.
void SetDataFolder(const char* folder);
// The absolute data folder, without a trailing backslash unless it is a drive root.
CString GetDataFolder();
// The absolute path of a file in the data folder.
CString GetDataFilePath(const char* leaf);

CString GetExtFilePath();              // "ExtFile.Info"
CString GetGenreFilePath(int genre);   // "GenreFile%d.Info"
// The play list of a genre: "PlayFile%d.Info" when read, "PlayFile%d.info" when written. Both
// spellings name the same file: names in the data folder are compared without regard to case.
CString GetPlayListFilePath(int genre, BOOL bForWriting);

// Whether an open failed because the file (or its folder) is not there.
bool IsMissingFileError(DWORD error);

// The data files that exist but could not be read in this session: a reader found each held
// by another program (or refused) even after trying again for a moment. The program never
// writes such a file in this session: what it holds was never read, so a save would replace it
// with less. Forgotten when the data folder is set again.
std::vector<CString> GetUnreadableDataFiles();

// The process-wide file objects: closed until an operation opens one, and closed again before
// that operation returns.
extern CFile g_genreFile;
extern CFile g_extFile;
extern CFile g_playListFile;

// Writes a data file without ever losing the previous one: the bytes go to a temporary file
// beside it ("<name>.tmp"), every write, the flush and the close are checked, and only then does
// the new file replace the old one. On any failure the old file stays as it was and the
// temporary file is removed. After the first failed write every later write fails too, so a
// writer can write everything and test once at Commit.
class CDataFileWriter {
public:
    explicit CDataFileWriter(CFile& file) : m_file(file) {}
    ~CDataFileWriter() { Abandon(); }
    CDataFileWriter(const CDataFileWriter&) = delete;
    CDataFileWriter& operator=(const CDataFileWriter&) = delete;

    // Creates the temporary file for `path`; FALSE when it cannot be created, or when `path`
    // is a data file this session could not read (GetUnreadableDataFiles).
    BOOL Begin(const char* path);
    BOOL Write(const void* data, UINT count);
    BOOL WriteInt32(int32_t value);
    // Flushes, closes and puts the new file in place of the old one; TRUE only when all of it
    // worked and every write before it did.
    BOOL Commit();
    // Drops the temporary file; the old file is untouched.
    void Abandon();
    // The system error code of the first failure (0 when none).
    DWORD GetError() const { return m_error; }

    // Test hook: every data-file write fails once this many bytes have been written to the
    // file being written (-1, the default, turns it off).
    static void SetWriteLimitForTest(LONGLONG bytes);

private:
    void Fail(DWORD error);
    BOOL ReplaceWithTemp();

    CFile& m_file;
    CString m_path;
    CString m_tempPath;
    bool m_active = false;
    bool m_failed = false;
    DWORD m_error = 0;
    ULONGLONG m_written = 0;
};

// Reads a data file piece by piece; a piece the file does not hold completely is a short read.
// Nothing is ever sized from a count in the file: the file's length bounds every skip. The bytes
// come from the file a block at a time (one buffer a file, no larger than the file, not one read
// a record).
class CDataFileReader {
public:
    explicit CDataFileReader(CFile& file) : m_file(file) {}
    ~CDataFileReader() { Close(); }
    CDataFileReader(const CDataFileReader&) = delete;
    CDataFileReader& operator=(const CDataFileReader&) = delete;

    // Opens the file for reading. A file another program holds is tried again for a moment, as
    // the writer does; one that exists but stays unreadable is never written in this session.
    BOOL Open(const char* path);
    // Reads exactly `count` bytes; FALSE at a short read.
    BOOL Read(void* buffer, UINT count);
    BOOL ReadInt32(int32_t* value);
    // Passes over `count` bytes; FALSE when the file ends first.
    BOOL Skip(ULONGLONG count);
    void Close();
    // The system error code of a failed Open.
    DWORD GetOpenError() const { return m_openError; }

private:
    static constexpr UINT kBlockSize = 64 * 1024;

    // The next block of the file into the buffer; FALSE at the end of the file.
    BOOL FillBuffer();

    CFile& m_file;
    DWORD m_openError = 0;
    std::vector<BYTE> m_buffer;
    size_t m_next = 0;   // the buffer's bytes [m_next, m_end) are the file's next ones
    size_t m_end = 0;
};
