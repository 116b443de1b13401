#pragma once
#include "framework/String.h"
#include "library/ExtFileInfo.h"
#include <atomic>

// The results of the folder search: per genre one bucket per search extension, each bucket a
// list of records in the order the walk found them.
//
// The store has three slots; the folder search and the file lists use slot 1 only. Each slot
// has a live set (rebuilt when a search starts and filled by the search worker), a snapshot
// (a deep copy of the live set, taken on the user-interface thread when the search has ended;
// the file lists show it) and the tail trackers the worker appends through.

enum {
    SEARCH_SLOT_COUNT = 3,
    SEARCH_SLOT = 1,         // the slot of the folder search
    SEARCH_LIVE = 0,         // which set: the live one ...
    SEARCH_SNAPSHOT = 1,     // ... or the snapshot
    SEARCH_BUCKET_NAME_SIZE = 100,
    SEARCH_LABEL_SIZE = 20,
};

// The files of one extension.
struct SearchBucket {
    int32_t nCount = 0;                        // records linked from pHead
    char szName[SEARCH_BUCKET_NAME_SIZE] = {}; // the extension as in the table, zero-filled
    CMediaFileEntry* pHead = nullptr;
};

// The results of one genre: one bucket per extension of the genre, in table order.
struct SearchExtRecord {
    int32_t nBuckets = 0;
    char szLabel[SEARCH_LABEL_SIZE] = {};      // the genre's caption ("Music", ...)
    SearchBucket* pBuckets = nullptr;
};

// A result set: three genre records when built (nGenres 3), none when empty (nGenres 0).
struct SearchResultSet {
    int32_t nGenres = 0;
    SearchExtRecord* pGenres = nullptr;
};

// Where the worker appends to one bucket.
struct SearchTailTracker {
    uint8_t bEmpty = 1;                  // 1 until the bucket gets its first record
    SearchBucket* pBucket = nullptr;
    CMediaFileEntry* pTail = nullptr;    // the bucket's last record
};

extern SearchResultSet g_SearchResults[SEARCH_SLOT_COUNT];
extern SearchResultSet g_SearchSnapshot[SEARCH_SLOT_COUNT];
// Per slot: three tracker arrays (one per genre, one tracker per bucket), or nullptr.
extern SearchTailTracker** g_SearchTailTrackers[SEARCH_SLOT_COUNT];

// Values shared between the user-interface thread and the search worker.
// The search runs while g_bSearching is set: the button bar (or the main frame) sets it before a
// worker starts and clears it to stop; the walk tests it before every entry.
extern std::atomic<int> g_bSearching;
// Set while the search started by the AutoSearch dialog runs; cleared by the button bar at its end.
extern std::atomic<int> g_bAutoSearch;
// The files the current (or last) search has filed.
extern std::atomic<int> g_nFoundFiles;

// The set `which` (SEARCH_LIVE or SEARCH_SNAPSHOT) of a slot, or nullptr out of range.
SearchResultSet* GetSearchResultSet(int which, int slot);

// Sets the slot's entry of that table to count 0 and no pointer, without freeing anything.
void ClearSearchSlot(int which, int slot);

// Builds the live set and the trackers of a slot from g_ExtTable: three genres, each with one
// empty bucket per extension in table order and the genre's caption as its label. The live set
// and the trackers must be empty (freed) before. When memory runs out the remaining genres keep
// no buckets and FALSE is returned.
BOOL BuildSearchTables(int slot);

// Copies the live set of a slot into its snapshot, every record included, in order. The old
// snapshot must have been freed. When memory runs out the copy stops there (every count still
// equals what is linked) and FALSE is returned.
BOOL SnapshotSearchResults(int slot);

// Files one record into a bucket of the live set through its tracker: counts it in the bucket
// and in g_nFoundFiles.
void AppendSearchResult(int slot, int genre, int bucket, CMediaFileEntry* entry);

// Frees the result sets and trackers. Holds no data: it acts on the tables above.
class CSearchResultStore {
public:
    virtual ~CSearchResultStore() = default;

    // Frees every record, bucket array and genre array of the set, which is left empty.
    void FreeSearchResults(int which, int slot);
    // Frees the slot's tracker arrays.
    void FreeSearchBuffers(int slot);
    // Frees the live set, the snapshot and the trackers of a slot.
    void FreeSlot(int slot);
};
