/*
 * Keeps the in-memory table of search extensions and the binary "ExtFile.Info" in step. Reading
 * goes through one parser that hands entries to a callback: one caller keeps checked entries for
 * the table, the other collects them all into a contents object. Writing runs the other way: the
 * contents set the table first and are then written out and committed. Readers and writers here
 * work on the shared g_extFile, so one must be finished before the next begins. The path helpers
 * at the end bring a file's extension into the form of the built-in names.
 */
#include "library/ExtFileInfo.h"
#include "library/DataFiles.h"
#include <new>
#include <string.h>

GenreExtList g_ExtTable[GENRE_COUNT];

// Rows are nine names wide, so the counts tell how much of a row is filled. A name added to a row
// is ignored until its count is raised too.
const ExtDefaultsTable g_BuiltinExtDefaults = {
    {3, 6, 9},
    {
        {"MP3", "WAV", "WMA"},
        {"BMP", "GIF", "JPEG", "JPG", "PNG", "TIFF"},
        {"ASF", "AVI", "MPEG", "MPG", "TP", "TRP", "TRL", "TS", "WMV"},
    },
};

namespace {
enum {
    EXT_FILE_HEAD_SIZE = 8,
    EXT_SECTION_HEAD_SIZE = 12,
    // One flag byte plus the EXT_NAME_SIZE bytes of the name.
    EXT_ENTRY_SIZE = 11,
};

// Reads the sections of an opened "ExtFile.Info" and hands every complete entry to `take`
// with its genre. Stops at a short read, a section-head size below 12 or an entry size below
// 11. Skipped bytes are passed over within the file's length, never buffered.
template <class Take> void ParseExtFile(CDataFileReader& file, Take take)
{
    int32_t sections = 0, headSize = 0;
    if (!file.ReadInt32(&sections) || !file.ReadInt32(&headSize)) return;
    // Sections past the third have no genre to go to and are ignored; a negative count simply runs
    // no loop.
    if (sections > GENRE_COUNT) sections = GENRE_COUNT;
    // A smaller size would make the subtraction below negative, and the cast would turn it into a
    // huge skip.
    if (sections > 0 && headSize < EXT_SECTION_HEAD_SIZE) return;
    for (int genre = 0; genre < sections; ++genre) {
        BYTE head[EXT_SECTION_HEAD_SIZE];
        if (!file.Read(head, sizeof head)) return;
        // A longer section head is tolerated: with a size of 16, the 4 bytes after the known 12
        // are passed over.
        if (!file.Skip((ULONGLONG)(headSize - EXT_SECTION_HEAD_SIZE))) return;
        int32_t entries = GetInt32LE(head + 4);
        int32_t entrySize = GetInt32LE(head + 8);
        // Tested before the entry size, so an empty section never ends the reading, whatever size
        // it states.
        if (entries <= 0) continue;
        if (entrySize < EXT_ENTRY_SIZE) return;
        for (int32_t i = 0; i < entries; ++i) {
            BYTE raw[EXT_ENTRY_SIZE];
            if (!file.Read(raw, sizeof raw)) return;
            // The entry is handed on only after this skip, so one whose trailing bytes are cut off
            // is dropped as incomplete.
            if (!file.Skip((ULONGLONG)(entrySize - EXT_ENTRY_SIZE))) return;
            ExtFileEntry entry;
            entry.bChecked = raw[0];
            memcpy(entry.szExt, raw + 1, EXT_NAME_SIZE);
            entry.szExt[EXT_NAME_SIZE - 1] = 0;
            take(genre, entry);
        }
    }
}

// Replaces a genre's array with a copy of `names`. The old array is freed first, so `names` must
// not point into the table itself. Pointer and count are reset before the allocation, so a failure
// leaves the genre empty, not half set.
void SetGenreNames(int genre, const char (*names)[EXT_NAME_SIZE], int count)
{
    GenreExtList& list = g_ExtTable[genre];
    delete[] list.pNames;
    list.pNames = nullptr;
    list.nCount = 0;
    if (count <= 0) return;
    if (count > MAX_EXTS_PER_GENRE) count = MAX_EXTS_PER_GENRE;
    list.pNames = new (std::nothrow) char[count][EXT_NAME_SIZE];
    if (!list.pNames) return;
    memcpy(list.pNames, names, (size_t)count * EXT_NAME_SIZE);
    list.nCount = (uint8_t)count;
}

}

ExtFileContents MakeDefaultExtContents(const BOOL abSkipGenre[GENRE_COUNT])
{
    ExtFileContents contents;
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        // Without a flag array no genre is skipped.
        if (abSkipGenre && abSkipGenre[genre]) continue;
        for (int i = 0; i < g_BuiltinExtDefaults.anCount[genre]; ++i) {
            ExtFileEntry entry;
            entry.bChecked = 1;
            CopyFieldText(entry.szExt, g_BuiltinExtDefaults.aszNames[genre][i]);
            contents.aGenres[genre].push_back(entry);
        }
    }
    return contents;
}

void SetGenreExtTable(int genre, const std::vector<ExtFileEntry>& entries)
{
    if (!IsValidGenre(genre)) return;
    char names[MAX_EXTS_PER_GENRE][EXT_NAME_SIZE];
    int count = 0;
    for (const ExtFileEntry& entry : entries) {
        if (!entry.bChecked) continue;
        // Only checked entries use up places: of 300 entries with 50 unchecked, all 250 checked
        // ones fit.
        if (count == MAX_EXTS_PER_GENRE) break;
        memcpy(names[count], entry.szExt, EXT_NAME_SIZE);
        names[count][EXT_NAME_SIZE - 1] = 0;
        ++count;
    }
    SetGenreNames(genre, names, count);
}

void CExtFileInfo::LoadExtFile()
{
    CDataFileReader file(g_extFile);
    if (file.Open(GetExtFilePath())) {
        // ReadExtFile puts its own reader on the same g_extFile and carries on with the file
        // opened here.
        ReadExtFile();
        return;
    }
    if (IsMissingFileError(file.GetOpenError())) {
        WriteDefaultExtFile();
        return;
    }
    // The file is there but cannot be read: search with the defaults, but never overwrite it.
    ExtFileContents defaults = MakeDefaultExtContents();
    for (int genre = 0; genre < GENRE_COUNT; ++genre) SetGenreExtTable(genre, defaults.aGenres[genre]);
}

void CExtFileInfo::ReadExtFile()
{
    ClearExtTable();
    CDataFileReader file(g_extFile);
    char names[GENRE_COUNT][MAX_EXTS_PER_GENRE][EXT_NAME_SIZE];
    int counts[GENRE_COUNT] = {};
    // The names are gathered in a local buffer, and the table's arrays are allocated once per
    // genre when the counts are known.
    ParseExtFile(file, [&](int genre, const ExtFileEntry& entry) {
        if (!entry.bChecked || counts[genre] == MAX_EXTS_PER_GENRE) return;
        memcpy(names[genre][counts[genre]++], entry.szExt, EXT_NAME_SIZE);
    });
    file.Close();
    // Genres the parser never reached have count 0, so their uninitialised rows are not read.
    for (int genre = 0; genre < GENRE_COUNT; ++genre) SetGenreNames(genre, names[genre], counts[genre]);
}

BOOL CExtFileInfo::ReadExtFileEntries(ExtFileContents& contents)
{
    contents = ExtFileContents();
    CDataFileReader file(g_extFile);
    if (!file.Open(GetExtFilePath())) return FALSE;
    ParseExtFile(file, [&](int genre, const ExtFileEntry& entry) {
        contents.aGenres[genre].push_back(entry);
    });
    return TRUE;
}

BOOL CExtFileInfo::WriteExtFile(const ExtFileContents& contents)
{
    for (int genre = 0; genre < GENRE_COUNT; ++genre) SetGenreExtTable(genre, contents.aGenres[genre]);

    // Never write through a file object someone left open: the new file is built beside the
    // old one and replaces it only when complete (see the header).
    if (g_extFile.IsOpen()) g_extFile.Close();
    // Attached only after g_extFile has been closed above.
    CDataFileWriter file(g_extFile);
    if (!file.Begin(GetExtFilePath())) return FALSE;
    file.WriteInt32(GENRE_COUNT);
    file.WriteInt32(EXT_SECTION_HEAD_SIZE);
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        const std::vector<ExtFileEntry>& entries = contents.aGenres[genre];
        file.WriteInt32(genre);
        file.WriteInt32((int32_t)entries.size());
        file.WriteInt32(EXT_ENTRY_SIZE);
        for (const ExtFileEntry& entry : entries) {
            BYTE raw[EXT_ENTRY_SIZE];
            // Any non-zero flag is stored as 1.
            raw[0] = entry.bChecked ? 1 : 0;
            memcpy(raw + 1, entry.szExt, EXT_NAME_SIZE);
            // This is the tenth byte of the name, so even a name without a terminator ends in NUL
            // on disk.
            raw[EXT_ENTRY_SIZE - 1] = 0;
            file.Write(raw, sizeof raw);
        }
    }
    // The single writes above are not checked; this result is the only one passed on.
    return file.Commit();
}

BOOL CExtFileInfo::WriteDefaultExtFile()
{
    return WriteExtFile(MakeDefaultExtContents());
}

BOOL CExtFileInfo::WriteDefaultsExceptGenres(BOOL bMusic, BOOL bImage, BOOL bVideo)
{
    // The order must follow the GENRE_ values, because the array is indexed by genre.
    const BOOL skip[GENRE_COUNT] = {bMusic, bImage, bVideo};
    return WriteExtFile(MakeDefaultExtContents(skip));
}

void CExtFileInfo::ClearExtTable()
{
    // Can be called repeatedly: the pointers are reset, and deleting nullptr does nothing.
    for (GenreExtList& list : g_ExtTable) {
        delete[] list.pNames;
        list.pNames = nullptr;
        list.nCount = 0;
    }
}

// ---------------------------------------------------------------------------------------------

size_t FileNameOffset(const char* path)
{
    size_t offset = 0;
    for (size_t i = 0; path && path[i];) {
        // A trail byte can have the value of a backslash, so pairs are stepped over whole. A lead
        // byte right before the NUL counts as single, which keeps the walk from passing the
        // terminator.
        if (IsDBCSLeadByte((BYTE)path[i]) && path[i + 1]) {
            i += 2;
            continue;
        }
        // For "C:\a\b.mp3" the separators at 2 and 4 set the offset to 3 and then 5, where "b.mp3"
        // begins.
        if (path[i] == '\\' || path[i] == '/') offset = i + 1;
        ++i;
    }
    return offset;
}

int ExtensionDotOffset(const char* path)
{
    if (!path) return -1;
    int dot = -1;
    // Starting at the file name keeps folder dots out: "C:\a.b\song" is scanned from 7 and gives
    // -1. The result still counts from the start of the whole path.
    for (int i = (int)FileNameOffset(path); path[i];) {
        if (IsDBCSLeadByte((BYTE)path[i]) && path[i + 1]) {
            i += 2;
            continue;
        }
        if (path[i] == '.') dot = i;
        ++i;
    }
    return dot;
}

BOOL GetUpperExtension(const char* path, char (&ext)[EXT_NAME_SIZE])
{
    memset(ext, 0, sizeof ext);
    int dot = ExtensionDotOffset(path);
    if (dot < 0) return FALSE;
    const char* text = path + dot + 1;
    size_t length = strlen(text);
    // "song." ends here with length 0. The upper limit of 9 keeps the last byte of `ext` at the
    // NUL set above.
    if (length == 0 || length > EXT_NAME_SIZE - 1) return FALSE;
    for (size_t i = 0; i < length;) {
        if (IsDBCSLeadByte((BYTE)text[i]) && text[i + 1]) {
            ext[i] = text[i];
            ext[i + 1] = text[i + 1];
            i += 2;
            continue;
        }
        char c = text[i];
        // Only a to z are changed, so the result does not depend on the locale.
        ext[i] = (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
        ++i;
    }
    return TRUE;
}
