/*
 * Turns the raw numbers, bytes and paths of the sibling protocol into values a window can act on.
 * The public functions do not call one another and keep nothing between calls, so they can be used
 * in any order. Input that makes no sense gives a default, an empty result or FALSE.
 * FileSizeOnDisk is the one that has to open a file.
 */
#include "app/SiblingLogic.h"
#include "controls/Sibling.h"
#include <cstring>

CopyDataIn ReadCopyData(ULONG_PTR dwData, const void* data, size_t size)
{
    CopyDataIn in;
    if (!data || size == 0) return in;
    const size_t field = sizeof(in.path);
    if (dwData == COPYDATA_SET_CHECK) {
        if (size < field + 1) return in;
        in.check = ((const BYTE*)data)[field];
    }
    // A five-byte payload without a NUL is copied whole and ended at path[5]; one of 260 bytes or
    // more loses its last path byte to the NUL, leaving at most 259 characters.
    size_t n = size < field ? size : field;
    memcpy(in.path, data, n);
    // The path ends at its NUL, or at the last byte of the field at the latest.
    if (n == field) in.path[field - 1] = 0;
    else in.path[n] = 0;
    in.hasData = true;
    return in;
}

PlayChoice ChoosePlayEntry(const std::vector<BYTE>& checks, int position, bool bNext, bool bRepeat)
{
    PlayChoice choice;
    const int count = (int)checks.size();
    // With checks {1,0,1} and position 2, next finds nothing from 3 on and falls through to the
    // end handling, while previous finds 0. A negative position starts next at entry 0; a position
    // past the list is lowered to count, so previous starts at the last entry.
    if (bNext) {
        for (int i = position < 0 ? 0 : position + 1; i < count; ++i)
            if (checks[i]) return choice.index = i, choice;
    } else {
        for (int i = (position > count ? count : position) - 1; i >= 0; --i)
            if (checks[i]) return choice.index = i, choice;
    }
    if (!bRepeat) {
        choice.playEnd = true;
        return choice;
    }
    // The wrapped scan covers the whole list, the current position included, so a single checked
    // entry is chosen again.
    for (int k = 0; k < count; ++k) {
        int i = bNext ? k : count - 1 - k;
        if (checks[i]) return choice.index = i, choice;
    }
    return choice;
}

UINT SlideIntervalSeconds(DWORD index)
{
    static const UINT seconds[] = {2, 3, 4, 5, 10, 15, 30, 60};
    // The index is unsigned, so a missing value read as -1 is far above 7 and takes the first
    // interval.
    return index < 8 ? seconds[index] : seconds[0];
}

namespace {
bool EndsWithNoCase(const char* text, size_t length, const char* suffix)
{
    size_t n = strlen(suffix);
    return length >= n && _stricmp(text + length - n, suffix) == 0;
}
}

int GenreOfPlayerFile(const char* name)
{
    if (!name) return GENRE_VIDEO;
    size_t length = strlen(name);
    for (const char* s : {"wma", "wav", "mp3"})
        if (EndsWithNoCase(name, length, s)) return GENRE_MUSIC;
    for (const char* s : {"jpg", "jpeg", "bmp", "png", "gif", "tiff"})
        if (EndsWithNoCase(name, length, s)) return GENRE_IMAGE;
    return GENRE_VIDEO;
}

BOOL AutoSearchCounts(LPARAM lParam, int counts[3])
{
    if (lParam < 0 || lParam > 3) return FALSE;
    // An lParam of 1 gives {1,0,1}, and 3 gives {0,0,0}.
    for (int g = 0; g < 3; ++g) counts[g] = (lParam == 3 || lParam == g) ? 0 : 1;
    return TRUE;
}

BOOL BuildFileEntryFromPath(const char* path, const char* library, ULONGLONG size, CMediaFileEntry& entry)
{
    // An empty path returns before the entry is reset, so the caller's record stays as it was; it
    // also guarantees that whole[0] below is a real character.
    if (!path || !*path) return FALSE;
    entry = CMediaFileEntry();
    std::string whole(path);
    // "C:\Music\a.b.mp3" gives the name "a.b.mp3", the folder "C:\Music" and the extension "MP3".
    // Without a backslash the whole text is the name and the folder is empty.
    size_t slash = whole.find_last_of('\\');
    std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
    std::string folder = slash == std::string::npos ? std::string() : whole.substr(0, slash);
    CopyFieldText(entry.szFileName, name.c_str());
    CopyFieldText(entry.szFolder, folder.c_str());
    entry.cDrive = whole[0];
    size_t dot = name.find_last_of('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (!ext.empty()) ::CharUpperBuffA(ext.data(), (DWORD)ext.size());
    CopyFieldText(entry.szExt, ext.c_str());
    CopyFieldText(entry.szLibrary, library ? library : "");
    SetEntrySize(entry, size);
    CopyFieldText(entry.szPlayTime, "**");
    entry.bChecked = 1;
    return TRUE;
}

ULONGLONG FileSizeOnDisk(const char* path)
{
    if (!path || !*path) return 0;
    // Sharing for writing lets the open succeed while another program has the file open to write.
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    LARGE_INTEGER size = {};
    BOOL ok = ::GetFileSizeEx(file, &size);
    ::CloseHandle(file);
    return ok && size.QuadPart > 0 ? (ULONGLONG)size.QuadPart : 0;
}
