#pragma once
#include "library/SearchResultStore.h"
#include <atomic>
#include <vector>

// The folder search: walks folders depth first, files every file whose extension stands in the
// live result set of the search slot, and stops early when the running flag is cleared.
//
// A search goes in three steps:
//   1. on the user-interface thread, PrepareFolderSearch rebuilds the live set from the
//      extension table (and the folders to walk are collected from the folder tree);
//   2. on the worker, RunFolderSearch walks the folders into the live set;
//   3. on the user-interface thread, when the worker's end code arrives, FinishFolderSearch takes
//      the snapshot the file lists show and gives the status text.
// The worker touches nothing but the live set, its trackers and g_nFoundFiles, so the user
// interface may read the snapshot (and change the extension table) while it runs.

enum { SEARCH_PATH_SIZE = 1000 };  // paths of the walk: at most 999 characters

// TRUE when some genre of the extension table has an extension to search.
BOOL HasSearchExtensions();

// Step 1: g_nFoundFiles := 0; the slot's trackers and live set are freed and built again from
// g_ExtTable; the genres' default library names are taken for the records to come. FALSE when
// memory ran out (the genres built keep their buckets).
BOOL PrepareFolderSearch(int slot = SEARCH_SLOT);

// Step 2: walks every folder of the list, in list order, while `running` stays set.
// Each folder is walked depth first in the order the file system returns its entries; hidden
// and system folders are walked like any other. Folder links (junctions, symbolic links: every
// entry marked as a reparse point) are never entered, so a link to an ancestor cannot make the
// walk loop. Folders that cannot be read, and paths longer than 999 characters, end their branch.
struct FolderSearchStats {
    ULONGLONG nFiles = 0;    // file entries seen
    ULONGLONG nFolders = 0;  // folders enumerated
};
void RunFolderSearch(const std::vector<CString>& folders, int slot = SEARCH_SLOT,
                     const std::atomic<int>& running = g_bSearching,
                     FolderSearchStats* stats = nullptr);

// Step 3: frees the old snapshot and copies the live set into it; returns the status text
// "found %d files." with g_nFoundFiles.
CString FinishFolderSearch(int slot = SEARCH_SLOT);
// The status text for a found count.
CString FormatFoundFilesText(int found);

// Files one file of the walk, whose name starts at fullPath + nameOffset (after the backslash
// that ends its folder; the walk knows where): finds the first genre (music, image, video) and
// bucket whose extension equals the file name's (the text after its last ".", upper-cased;
// exact comparison, so "TS" in music and video files under music) and appends a record for it
// (FillMediaFileEntry). FALSE when nothing matches or the record cannot be allocated (the file
// is skipped).
BOOL MatchExtension(int slot, const char* fullPath, size_t nameOffset, ULONGLONG size);

// Fills a search-result record of a file whose name starts at fullPath + nameOffset: drive =
// first character of the path, folder = the text before the name without its backslash, file
// name = the rest, extension = `ext`, library = `library`, the size, no play time, not checked.
void FillMediaFileEntry(CMediaFileEntry& entry, const char* fullPath, size_t nameOffset, const char* ext,
                        const char* library, ULONGLONG size);

// Test hook: called on the walking thread after every file filed, with the found count.
typedef void (*SearchFiledHook)(int found);
void SetSearchFiledHookForTest(SearchFiledHook hook);
