#pragma once
#include "framework/Win.h"
#include <vector>

// Bytes in memory read (and written) like a file. Attach wraps bytes the caller keeps and frees
// (read-only: writes fail); a default-constructed file owns a buffer that grows as it is written.
class CMemFile {
public:
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CMemFile() = default;
    CMemFile(BYTE* data, UINT size, UINT growBy = 0) { Attach(data, size, growBy); }
    CMemFile(const CMemFile&) = delete;
    CMemFile& operator=(const CMemFile&) = delete;

    void Attach(BYTE* data, UINT size, UINT growBy = 0);
    // Gives the attached bytes back (null for an owned buffer) and empties the file.
    BYTE* Detach();
    // Bytes read; fewer than asked at the end.
    UINT Read(void* buf, UINT count);
    // TRUE when every byte was written (never for attached bytes).
    BOOL Write(const void* buf, UINT count);
    // New position, or (ULONGLONG)-1 when it would fall outside the data.
    ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { m_pos = 0; }
    ULONGLONG GetLength() const { return Size(); }
    ULONGLONG GetPosition() const { return m_pos; }
    // The bytes of an owned buffer.
    const std::vector<BYTE>& GetOwnedBytes() const { return m_owned; }
    void Close();

private:
    size_t Size() const { return m_attached ? m_attachedSize : m_owned.size(); }
    const BYTE* Data() const { return m_attached ? m_attached : m_owned.data(); }
    BYTE* m_attached = nullptr;
    size_t m_attachedSize = 0;
    std::vector<BYTE> m_owned;
    size_t m_pos = 0;
};

// Reads (or writes) values as little-endian bytes on a memory file, for a window's Serialize.
// Reading past the end gives 0 and marks the archive (ReadPastEnd), so a caller can tell
// short data from real zeros; nothing is thrown.
class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // bufferSize and buffer are accepted for the usual call shape; reads go straight to the file.
    CArchive(CMemFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    ~CArchive() { Close(); }
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_loading; }
    BOOL IsStoring() const { return !m_loading; }
    CMemFile* GetFile() const { return m_file; }
    bool ReadPastEnd() const { return m_pastEnd; }

    UINT Read(void* buf, UINT count);
    void Write(const void* buf, UINT count);
    // After Close the archive reads nothing (and marks ReadPastEnd) and writes nothing.
    void Close() { m_file = nullptr; }

    CArchive& operator>>(int& v) { ReadValue(v); return *this; }
    CArchive& operator>>(UINT& v) { ReadValue(v); return *this; }
    CArchive& operator>>(LONG& v) { ReadValue(v); return *this; }
    CArchive& operator>>(DWORD& v) { ReadValue(v); return *this; }
    CArchive& operator>>(short& v) { ReadValue(v); return *this; }
    CArchive& operator>>(WORD& v) { ReadValue(v); return *this; }
    CArchive& operator>>(BYTE& v) { ReadValue(v); return *this; }
    CArchive& operator<<(int v) { Write(&v, sizeof v); return *this; }
    CArchive& operator<<(UINT v) { Write(&v, sizeof v); return *this; }
    CArchive& operator<<(LONG v) { Write(&v, sizeof v); return *this; }
    CArchive& operator<<(DWORD v) { Write(&v, sizeof v); return *this; }
    CArchive& operator<<(short v) { Write(&v, sizeof v); return *this; }
    CArchive& operator<<(WORD v) { Write(&v, sizeof v); return *this; }
    CArchive& operator<<(BYTE v) { Write(&v, sizeof v); return *this; }

private:
    template <class T> void ReadValue(T& v)
    {
        T got{};
        if (Read(&got, sizeof got) == sizeof got) v = got;
        else v = T();
    }
    CMemFile* m_file;
    bool m_loading;
    bool m_pastEnd = false;
};
