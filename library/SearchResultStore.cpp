/*
 * Holds the search results of each slot as nested arrays, from genres to extension buckets to
 * linked records, and manages their whole life. BuildSearchTables prepares an empty live set with
 * one tail tracker per bucket, AppendSearchResult links records through those trackers, and
 * SnapshotSearchResults makes an independent deep copy. Building and copying overwrite the old
 * pointers without freeing them, so FreeSlot or the single free methods must run first. A set left
 * half built by lack of memory can still be freed the same way.
 */
#include "library/SearchResultStore.h"
#include "res/resource.h"
#include <new>
#include <string.h>

SearchResultSet g_SearchResults[SEARCH_SLOT_COUNT];
SearchResultSet g_SearchSnapshot[SEARCH_SLOT_COUNT];
SearchTailTracker** g_SearchTailTrackers[SEARCH_SLOT_COUNT];

std::atomic<int> g_bSearching{0};
std::atomic<int> g_bAutoSearch{0};
std::atomic<int> g_nFoundFiles{0};

namespace {
bool IsValidSlot(int slot) { return slot >= 0 && slot < SEARCH_SLOT_COUNT; }

// Also handles half-built sets: a genre never reached has count 0 and a null bucket pointer, and
// delete[] on null does nothing.
void FreeGenreRecords(SearchExtRecord* genres, int count)
{
    for (int g = 0; g < count; ++g) {
        SearchExtRecord& rec = genres[g];
        for (int b = 0; b < rec.nBuckets && rec.pBuckets; ++b)
            FreeMediaFileEntries(rec.pBuckets[b].pHead);
        delete[] rec.pBuckets;
    }
    delete[] genres;
}
}

SearchResultSet* GetSearchResultSet(int which, int slot)
{
    if (!IsValidSlot(slot)) return nullptr;
    if (which == SEARCH_LIVE) return &g_SearchResults[slot];
    if (which == SEARCH_SNAPSHOT) return &g_SearchSnapshot[slot];
    return nullptr;
}

void ClearSearchSlot(int which, int slot)
{
    SearchResultSet* set = GetSearchResultSet(which, slot);
    if (!set) return;
    set->nGenres = 0;
    set->pGenres = nullptr;
}

BOOL BuildSearchTables(int slot)
{
    if (!IsValidSlot(slot)) return FALSE;
    SearchResultSet& set = g_SearchResults[slot];
    // The trailing () zeroes both arrays. Genres that are not reached after a failure then read as
    // having no buckets and no trackers.
    SearchExtRecord* genres = new (std::nothrow) SearchExtRecord[GENRE_COUNT]();
    SearchTailTracker** trackers = new (std::nothrow) SearchTailTracker*[GENRE_COUNT]();
    if (!genres || !trackers) {
        delete[] genres;
        delete[] trackers;
        return FALSE;
    }
    // Stored before any bucket exists, so that the free methods can find everything allocated so
    // far if a later allocation fails.
    set.nGenres = GENRE_COUNT;
    set.pGenres = genres;
    g_SearchTailTrackers[slot] = trackers;

    for (int g = 0; g < GENRE_COUNT; ++g) {
        SearchExtRecord& rec = genres[g];
        CString label;
        // Needs the caption string ids to be consecutive and in genre order.
        label.LoadString(IDS_GENRE_MUSIC + g);
        CopyFieldText(rec.szLabel, label);

        const GenreExtList& exts = g_ExtTable[g];
        int count = exts.pNames ? exts.nCount : 0;
        // Such a genre keeps its label but has no buckets and a null tracker array, so nothing may
        // be appended to it.
        if (count == 0) continue;
        SearchBucket* buckets = new (std::nothrow) SearchBucket[count]();
        SearchTailTracker* tracks = new (std::nothrow) SearchTailTracker[count]();
        if (!buckets || !tracks) {
            delete[] buckets;
            delete[] tracks;
            return FALSE;  // this genre and the ones after it keep no buckets
        }
        for (int b = 0; b < count; ++b) {
            char name[EXT_NAME_SIZE];
            memcpy(name, exts.pNames[b], EXT_NAME_SIZE);
            // Ends a name that fills all EXT_NAME_SIZE bytes, at the cost of its last byte.
            name[EXT_NAME_SIZE - 1] = 0;
            CopyFieldText(buckets[b].szName, name);
            tracks[b].bEmpty = 1;
            // Trackers point straight into the bucket array, which must stay in place as long as
            // they are used.
            tracks[b].pBucket = &buckets[b];
            tracks[b].pTail = nullptr;
        }
        rec.nBuckets = count;
        rec.pBuckets = buckets;
        trackers[g] = tracks;
    }
    return TRUE;
}

BOOL SnapshotSearchResults(int slot)
{
    if (!IsValidSlot(slot)) return FALSE;
    const SearchResultSet& live = g_SearchResults[slot];
    SearchResultSet& snap = g_SearchSnapshot[slot];
    snap.nGenres = 0;
    snap.pGenres = nullptr;
    // An empty live set is a success and gives an empty snapshot.
    if (live.nGenres <= 0 || !live.pGenres) return TRUE;

    SearchExtRecord* genres = new (std::nothrow) SearchExtRecord[live.nGenres]();
    if (!genres) return FALSE;
    snap.nGenres = live.nGenres;
    snap.pGenres = genres;
    for (int g = 0; g < live.nGenres; ++g) {
        const SearchExtRecord& from = live.pGenres[g];
        SearchExtRecord& to = genres[g];
        memcpy(to.szLabel, from.szLabel, sizeof to.szLabel);
        if (from.nBuckets <= 0 || !from.pBuckets) continue;
        to.pBuckets = new (std::nothrow) SearchBucket[from.nBuckets]();
        if (!to.pBuckets) return FALSE;
        // Set only once the array exists, so the count never promises buckets that are not there.
        to.nBuckets = from.nBuckets;
        for (int b = 0; b < from.nBuckets; ++b) {
            const SearchBucket& src = from.pBuckets[b];
            SearchBucket& dst = to.pBuckets[b];
            memcpy(dst.szName, src.szName, sizeof dst.szName);
            CMediaFileEntry** link = &dst.pHead;
            for (const CMediaFileEntry* e = src.pHead; e; e = e->pNext) {
                CMediaFileEntry* copy = NewMediaFileEntry();
                if (!copy) return FALSE;
                *copy = *e;
                // The copied link still points into the live list. It is cut so that the snapshot
                // never shares records with the live set, which would free them twice.
                copy->pNext = nullptr;
                *link = copy;
                link = &copy->pNext;
                ++dst.nCount;
            }
        }
    }
    return TRUE;
}

void AppendSearchResult(int slot, int genre, int bucket, CMediaFileEntry* entry)
{
    // Nothing is checked here: the slot must have been built and genre and bucket must lie within
    // its tables. The entry then belongs to the live set, which frees it.
    SearchTailTracker& t = g_SearchTailTrackers[slot][genre][bucket];
    SearchBucket* b = t.pBucket;
    ++b->nCount;
    entry->pNext = nullptr;
    // With records A and then B, the head stays A, the tail becomes B and the count is 2. The tail
    // makes each append cost the same however long the list is.
    if (t.bEmpty) {
        b->pHead = entry;
        t.bEmpty = 0;
    } else {
        t.pTail->pNext = entry;
    }
    t.pTail = entry;
    // Relaxed order makes only the number itself atomic. A reader on another thread must not
    // conclude from it that the record's links are visible too.
    g_nFoundFiles.fetch_add(1, std::memory_order_relaxed);
}

void CSearchResultStore::FreeSearchResults(int which, int slot)
{
    SearchResultSet* set = GetSearchResultSet(which, slot);
    if (!set || !set->pGenres) {
        if (set) set->nGenres = 0;
        return;
    }
    FreeGenreRecords(set->pGenres, set->nGenres);
    set->nGenres = 0;
    set->pGenres = nullptr;
}

void CSearchResultStore::FreeSearchBuffers(int slot)
{
    if (!IsValidSlot(slot) || !g_SearchTailTrackers[slot]) return;
    // Goes by GENRE_COUNT and not by the live set, so it also works when that set is already
    // freed. Genres without trackers hold null.
    for (int g = 0; g < GENRE_COUNT; ++g) delete[] g_SearchTailTrackers[slot][g];
    delete[] g_SearchTailTrackers[slot];
    g_SearchTailTrackers[slot] = nullptr;
}

void CSearchResultStore::FreeSlot(int slot)
{
    // Trackers go first, so that none is left pointing into freed buckets.
    FreeSearchBuffers(slot);
    FreeSearchResults(SEARCH_LIVE, slot);
    FreeSearchResults(SEARCH_SNAPSHOT, slot);
}
