#pragma once
#include "framework/Win.h"
#include <stddef.h>

// Genres: every per-genre table is an array of three, indexed by these values.
enum {
    GENRE_MUSIC = 0,
    GENRE_IMAGE = 1,
    GENRE_VIDEO = 2,
    GENRE_COUNT = 3,
};

// Grouping kinds of an album: by drive letter, by extension, by library name.
enum {
    GROUPING_DRIVE = 0,
    GROUPING_EXT = 1,
    GROUPING_LIBRARY = 2,
    GROUPING_KIND_COUNT = 3,
};

inline bool IsValidGenre(int genre) { return genre >= 0 && genre < GENRE_COUNT; }
inline bool IsValidGroupingKind(int kind) { return kind >= 0 && kind < GROUPING_KIND_COUNT; }

// One media file, the same record in search results, album groups and play lists.
// A new record is all zero; text fields are NUL-terminated within their width. Records are
// compared, copied and written field by field, so every byte of a text field matters: set text
// fields through CopyFieldText, which zero-fills what follows the text.
struct CMediaFileEntry {
    char cDrive = 0;                  // first character of the file's full path
    char szFileName[1000] = {};       // name with extension, no folder
    char szFolder[1000] = {};         // folder without a trailing backslash
    char szExt[10] = {};              // extension as in the search-extension table (upper case, no dot)
    char szLibrary[100] = {};         // library name
    DWORD dwSizeLow = 0;              // file size in bytes, low half
    DWORD dwSizeHigh = 0;             // file size in bytes, high half
    char szPlayTime[20] = {};         // play-time text shown in the lists
    BYTE bChecked = 0;                // check mark; its meaning depends on the list holding it
    CMediaFileEntry* pNext = nullptr; // next record of the same list
};

inline ULONGLONG GetEntrySize(const CMediaFileEntry& e)
{
    return ((ULONGLONG)e.dwSizeHigh << 32) | e.dwSizeLow;
}
inline void SetEntrySize(CMediaFileEntry& e, ULONGLONG size)
{
    e.dwSizeLow = (DWORD)(size & 0xFFFFFFFFu);
    e.dwSizeHigh = (DWORD)(size >> 32);
}

// A zero-filled record on the heap, or nullptr when memory runs out.
CMediaFileEntry* NewMediaFileEntry();
// Frees a record and every record linked after it.
void FreeMediaFileEntries(CMediaFileEntry* head);

// Copies text into a fixed field of `size` bytes: at most size - 1 bytes, never half of a
// double-byte character, and the rest of the field zero-filled.
void CopyFieldText(char* field, size_t size, const char* text);
template <size_t N> inline void CopyFieldText(char (&field)[N], const char* text)
{
    CopyFieldText(field, N, text);
}
// Length of the text in a fixed field that may lack its terminator.
template <size_t N> inline size_t FieldTextLength(const char (&field)[N])
{
    size_t n = 0;
    while (n < N && field[n]) ++n;
    return n;
}

// The record image of the album and play-list files: 2144 bytes, little-endian.
//   0 drive letter, 1 file name (1000), 1001 folder (1000), 2001 extension (10),
//   2011 library (100), 2111 zero, 2112 size low (uint32), 2116 size high (uint32),
//   2120 play time (20), 2140 check mark, 2141..2143 zero.
// Text fields are stored whole, bytes after the terminator included.
enum { MEDIA_RECORD_IMAGE_SIZE = 2144 };

void StoreRecordImage(const CMediaFileEntry& entry, BYTE* image);
// Fills every stored field of the record from an image (the link is left alone); the last byte
// of each text field is forced to NUL.
void LoadRecordImage(const BYTE* image, CMediaFileEntry& entry);

// Little-endian integers in byte buffers.
inline void PutInt32LE(BYTE* p, int32_t v)
{
    uint32_t u = (uint32_t)v;
    p[0] = (BYTE)u;
    p[1] = (BYTE)(u >> 8);
    p[2] = (BYTE)(u >> 16);
    p[3] = (BYTE)(u >> 24);
}
inline int32_t GetInt32LE(const BYTE* p)
{
    return (int32_t)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) |
                     ((uint32_t)p[3] << 24));
}
