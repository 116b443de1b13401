/*
 * Allocates and frees media records and converts them to and from their fixed file image.
 * CopyFieldText zeroes what follows a text, so StoreRecordImage can write fields whole and equal
 * records give equal images. LoadRecordImage reads the same offsets back. Neither conversion
 * touches pNext.
 */
#include "library/MediaRecord.h"
#include <new>
#include <string.h>

namespace {
// Offsets of the record image.
enum {
    // Each offset is the one before plus that field's width, as in 2001 + 10 = 2011. The pad byte
    // at 2111 brings the sizes to 2112, a multiple of 4.
    IMG_DRIVE = 0,
    IMG_FILENAME = 1,
    IMG_FOLDER = 1001,
    IMG_EXT = 2001,
    IMG_LIBRARY = 2011,
    IMG_PAD1 = 2111,
    IMG_SIZE_LOW = 2112,
    IMG_SIZE_HIGH = 2116,
    IMG_PLAYTIME = 2120,
    IMG_CHECKED = 2140,
    IMG_PAD2 = 2141,
};
static_assert(IMG_PAD2 + 3 == MEDIA_RECORD_IMAGE_SIZE, "record image layout");

// The width comes from the field's type, so widening a field without moving the offsets would
// overwrite its neighbour.
template <size_t N> void StoreField(BYTE* image, int offset, const char (&field)[N])
{
    memcpy(image + offset, field, N);
}
template <size_t N> void LoadField(const BYTE* image, int offset, char (&field)[N])
{
    memcpy(field, image + offset, N);
    field[N - 1] = 0;
}
}

CMediaFileEntry* NewMediaFileEntry()
{
    return new (std::nothrow) CMediaFileEntry();
}

void FreeMediaFileEntries(CMediaFileEntry* head)
{
    while (head) {
        // Read before the delete, which ends the record's life.
        CMediaFileEntry* next = head->pNext;
        delete head;
        head = next;
    }
}

void CopyFieldText(char* field, size_t size, const char* text)
{
    if (size == 0) return;
    size_t n = 0;
    if (text) {
        while (n + 1 < size && text[n]) {
            if (IsDBCSLeadByte((BYTE)text[n]) && text[n + 1]) {
                // With size 10, a pair at n = 8 ends the copy at 8 bytes.
                if (n + 2 >= size) break;  // the pair does not fit before the terminator
                n += 2;
            } else {
                ++n;
            }
        }
        memcpy(field, text, n);
    }
    // n is at most size - 1, so at least one NUL is written; null text clears the whole field.
    memset(field + n, 0, size - n);
}

void StoreRecordImage(const CMediaFileEntry& e, BYTE* image)
{
    image[IMG_DRIVE] = (BYTE)e.cDrive;
    StoreField(image, IMG_FILENAME, e.szFileName);
    StoreField(image, IMG_FOLDER, e.szFolder);
    StoreField(image, IMG_EXT, e.szExt);
    StoreField(image, IMG_LIBRARY, e.szLibrary);
    image[IMG_PAD1] = 0;
    PutInt32LE(image + IMG_SIZE_LOW, (int32_t)e.dwSizeLow);
    PutInt32LE(image + IMG_SIZE_HIGH, (int32_t)e.dwSizeHigh);
    StoreField(image, IMG_PLAYTIME, e.szPlayTime);
    image[IMG_CHECKED] = e.bChecked;
    image[IMG_PAD2] = image[IMG_PAD2 + 1] = image[IMG_PAD2 + 2] = 0;
}

void LoadRecordImage(const BYTE* image, CMediaFileEntry& e)
{
    e.cDrive = (char)image[IMG_DRIVE];
    LoadField(image, IMG_FILENAME, e.szFileName);
    LoadField(image, IMG_FOLDER, e.szFolder);
    LoadField(image, IMG_EXT, e.szExt);
    LoadField(image, IMG_LIBRARY, e.szLibrary);
    e.dwSizeLow = (DWORD)(uint32_t)GetInt32LE(image + IMG_SIZE_LOW);
    e.dwSizeHigh = (DWORD)(uint32_t)GetInt32LE(image + IMG_SIZE_HIGH);
    LoadField(image, IMG_PLAYTIME, e.szPlayTime);
    e.bChecked = image[IMG_CHECKED];
}
