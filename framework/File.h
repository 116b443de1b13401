#pragma once
#include "framework/String.h"

struct CFileException {
    DWORD m_lOsError = 0;
};

// A binary file on a Win32 handle. Errors are reported by return values (never exceptions);
// GetLastError() gives the operating system's code of the last failure.
class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,      // create, or truncate an existing file
        modeNoTruncate = 0x2000,  // with modeCreate: open an existing file as it is
        typeText = 0x4000,
        typeBinary = 0x8000,      // files are always binary
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;  // closed; makes no system call
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    BOOL Open(const char* name, UINT flags, CFileException* error = nullptr);
    // Bytes read; fewer than asked at the end of the file or on an error.
    UINT Read(void* buf, UINT count);
    // TRUE only when every byte was written.
    BOOL Write(const void* buf, UINT count);
    // New position, or (ULONGLONG)-1 on failure.
    ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    ULONGLONG GetPosition() const;
    ULONGLONG GetLength() const;
    BOOL SetLength(ULONGLONG length);
    BOOL Flush();
    // TRUE when the file was open and closed cleanly (a failed close can lose written data).
    BOOL Close();
    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    const CString& GetFilePath() const { return m_strFileName; }
    DWORD GetLastError() const { return m_lastError; }

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

private:
    CString m_strFileName;
    DWORD m_lastError = 0;
};
