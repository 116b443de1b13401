/*
 * Turns a list of folders into records in the live search results. PrepareFolderSearch has to run
 * first, because it builds the buckets and library names that matching needs, and it must not run
 * during a walk, because it frees the set being filled. RunFolderSearch then passes the folders
 * one by one to ScanFolder, which sends the files it meets through MatchExtension,
 * FillMediaFileEntry and AppendSearchResult. FinishFolderSearch copies the outcome once the walk
 * has ended.
 */
#include "library/FolderSearch.h"
#include "res/resource.h"
#include <string.h>

namespace {
// The genres' default library names ("My Music", ...), taken when a search is prepared so the
// worker never loads resources.
char s_szLibrary[GENRE_COUNT][100];
// A plain pointer that the walking thread reads, so set it before the walk starts; nullptr means
// no call.
SearchFiledHook s_filedHook = nullptr;

// One open folder of the walk: its enumeration and where its name ends in the shared path.
struct WalkLevel {
    // The struct has no destructor: ScanFolder closes the handle when it pops the level or when it
    // leaves early.
    HANDLE hFind;
    size_t nPathLength;      // the folder's path with its trailing backslash
    WIN32_FIND_DATAA data;   // the entry to handle next
    bool bHaveEntry;
};

bool IsDots(const char* name)
{
    // Entering either of these would make the walk loop. Names such as ".x" or "..x" are ordinary
    // folders.
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Opens the enumeration of the folder whose path (ending in a backslash) is in path[0..length).
bool OpenLevel(char* path, size_t length, WalkLevel& level)
{
    // The pattern and its NUL take the places length to length + 3, so the longest folder path
    // that can be opened has 996 characters.
    if (length + 3 >= SEARCH_PATH_SIZE) return false;
    memcpy(path + length, "*.*", 4);
    level.hFind = FindFirstFileA(path, &level.data);
    // Cuts the pattern off again, also when the open failed, so the buffer holds just the folder
    // path.
    path[length] = 0;
    if (level.hFind == INVALID_HANDLE_VALUE) return false;
    level.nPathLength = length;
    level.bHaveEntry = true;
    return true;
}

// Walks one folder depth first with an explicit stack of open enumerations and one shared path
// buffer, so deep trees cost no deep call stack.
void ScanFolder(const char* folder, int slot, const std::atomic<int>& running,
                FolderSearchStats& stats, std::vector<WalkLevel>& stack)
{
    if (!running.load(std::memory_order_acquire)) return;
    char path[SEARCH_PATH_SIZE];
    size_t length = strlen(folder);
    // At most 998 characters pass, which leaves room for the added backslash and the NUL.
    if (length == 0 || length >= SEARCH_PATH_SIZE - 1) return;
    memcpy(path, folder, length + 1);
    // "C:\Music" gets a backslash while "C:\" keeps its own. A last byte that looks like a
    // backslash may be the trail byte of a double-byte character; then a real one is still added.
    if (path[length - 1] != '\\' || (length >= 2 && AfxIsLeadByteAt(path, (int)length - 2))) {
        path[length++] = '\\';
        path[length] = 0;
    }

    // The caller lends the same vector for each folder, so its reserved space is reused.
    stack.clear();
    WalkLevel top;
    if (!OpenLevel(path, length, top)) return;
    ++stats.nFolders;
    stack.push_back(top);

    while (!stack.empty()) {
        if (!running.load(std::memory_order_acquire)) break;
        WalkLevel& level = stack.back();
        if (!level.bHaveEntry) {
            FindClose(level.hFind);
            stack.pop_back();
            continue;
        }
        // Take the current entry and fetch the next one before descending.
        WIN32_FIND_DATAA entry = level.data;
        // This overwrites level.data, hence the copy above. It must happen before the push_back
        // below, which may move the vector's elements and leave `level` dangling.
        level.bHaveEntry = FindNextFileA(level.hFind, &level.data) != FALSE;
        // Names are written at the level's own base, so returning from a child needs no clean-up.
        // For "D:\a\" the base is 5; child "b" is opened with length 7, and the parent's next name
        // goes to 5 again.
        size_t base = level.nPathLength;

        const char* name = entry.cFileName;
        size_t nameLength = strlen(name);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (IsDots(name)) continue;
            // Only folders are tested for this; a file that is a reparse point is still matched.
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
            // The name, its backslash and the NUL must all fit.
            if (base + nameLength + 1 >= SEARCH_PATH_SIZE) continue;
            memcpy(path + base, name, nameLength);
            path[base + nameLength] = '\\';
            path[base + nameLength + 1] = 0;
            WalkLevel child;
            if (OpenLevel(path, base + nameLength + 1, child)) {
                ++stats.nFolders;
                stack.push_back(child);  // `level` is not used after this point
            }
        } else {
            // Counted before the length test, so files with too long a path are included.
            ++stats.nFiles;
            if (base + nameLength >= SEARCH_PATH_SIZE) continue;
            memcpy(path + base, name, nameLength + 1);
            ULONGLONG size = ((ULONGLONG)entry.nFileSizeHigh << 32) | entry.nFileSizeLow;
            MatchExtension(slot, path, base, size);
        }
    }
    // The stack still holds levels only when the running flag ended the loop; their handles are
    // closed here.
    for (WalkLevel& open : stack) FindClose(open.hFind);
    stack.clear();
}
}

BOOL HasSearchExtensions()
{
    for (const GenreExtList& list : g_ExtTable)
        if (list.nCount > 0 && list.pNames) return TRUE;
    return FALSE;
}

BOOL PrepareFolderSearch(int slot)
{
    if (slot < 0 || slot >= SEARCH_SLOT_COUNT) return FALSE;
    g_nFoundFiles.store(0);
    CSearchResultStore store;
    store.FreeSearchBuffers(slot);
    store.FreeSearchResults(SEARCH_LIVE, slot);
    ClearSearchSlot(SEARCH_LIVE, slot);
    for (int g = 0; g < GENRE_COUNT; ++g) {
        CString library;
        // The three string ids must be consecutive and in genre order.
        library.LoadString(IDS_LIBRARY_MUSIC + g);
        CopyFieldText(s_szLibrary[g], library);
    }
    // Comes last, since the old trackers and results must be gone before new ones are built.
    return BuildSearchTables(slot);
}

void RunFolderSearch(const std::vector<CString>& folders, int slot,
                     const std::atomic<int>& running, FolderSearchStats* stats)
{
    FolderSearchStats local;
    if (slot < 0 || slot >= SEARCH_SLOT_COUNT) return;
    std::vector<WalkLevel> stack;
    stack.reserve(64);
    // Nothing here removes duplicates: a folder listed twice, or lying inside another listed one,
    // is walked again.
    for (const CString& folder : folders) {
        if (!running.load(std::memory_order_acquire)) break;
        ScanFolder(folder, slot, running, local, stack);
    }
    // Written once at the end, also after an early stop; an invalid slot leaves the caller's stats
    // untouched.
    if (stats) *stats = local;
}

CString FormatFoundFilesText(int found)
{
    CString format, text;
    // The fallback keeps the status text usable without the resource. A translated string must
    // keep exactly one %d for the count.
    if (!format.LoadString(IDS_STATUS_FOUND_FILES)) format = "found %d files.";
    text.Format(format, found);
    return text;
}

CString FinishFolderSearch(int slot)
{
    CSearchResultStore().FreeSearchResults(SEARCH_SNAPSHOT, slot);
    SnapshotSearchResults(slot);
    return FormatFoundFilesText(g_nFoundFiles.load());
}

BOOL MatchExtension(int slot, const char* fullPath, size_t nameOffset, ULONGLONG size)
{
    if (slot < 0 || slot >= SEARCH_SLOT_COUNT || !fullPath || nameOffset > strlen(fullPath)) return FALSE;
    char ext[EXT_NAME_SIZE];
    if (!GetUpperExtension(fullPath + nameOffset, ext)) return FALSE;
    const SearchResultSet& set = g_SearchResults[slot];
    if (!set.pGenres || !g_SearchTailTrackers[slot]) return FALSE;
    for (int g = 0; g < set.nGenres && g < GENRE_COUNT; ++g) {
        const SearchExtRecord& rec = set.pGenres[g];
        // A genre without trackers is passed over, and the later ones are still tried.
        if (!g_SearchTailTrackers[slot][g]) continue;
        for (int b = 0; b < rec.nBuckets; ++b) {
            if (strcmp(rec.pBuckets[b].szName, ext) != 0) continue;
            CMediaFileEntry* entry = NewMediaFileEntry();
            // ScanFolder ignores the result, so the walk goes on with the next file.
            if (!entry) return FALSE;
            FillMediaFileEntry(*entry, fullPath, nameOffset, rec.pBuckets[b].szName, s_szLibrary[g], size);
            AppendSearchResult(slot, g, b, entry);
            if (s_filedHook) s_filedHook(g_nFoundFiles.load());
            return TRUE;
        }
    }
    return FALSE;
}

void FillMediaFileEntry(CMediaFileEntry& entry, const char* fullPath, size_t nameOffset, const char* ext,
                        const char* library, ULONGLONG size)
{
    if (!fullPath) fullPath = "";
    // An offset past the end makes the whole text the file name and leaves the folder empty.
    if (nameOffset > strlen(fullPath)) nameOffset = 0;
    entry.cDrive = fullPath[0];
    // Drops the separator: "D:\a\song.mp3" with offset 5 gives "D:\a", and "D:\song.mp3" with
    // offset 3 gives "D:".
    size_t folderLength = nameOffset ? nameOffset - 1 : 0;
    if (folderLength >= sizeof entry.szFolder) folderLength = sizeof entry.szFolder - 1;
    char folder[sizeof entry.szFolder];
    memcpy(folder, fullPath, folderLength);
    folder[folderLength] = 0;
    // Copied through CopyFieldText because the bytes after the NUL in the local buffer are
    // uninitialised, while the record's must be zero.
    CopyFieldText(entry.szFolder, folder);
    CopyFieldText(entry.szFileName, fullPath + nameOffset);
    CopyFieldText(entry.szExt, ext);
    CopyFieldText(entry.szLibrary, library);
    SetEntrySize(entry, size);
    CopyFieldText(entry.szPlayTime, "");
    entry.bChecked = 0;
}

void SetSearchFiledHookForTest(SearchFiledHook hook)
{
    s_filedHook = hook;
}
