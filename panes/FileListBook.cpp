/*
 * Finds, adds, removes and moves media records in the linked lists behind the file lists: the
 * album's groups, the play lists and the search results. A record is matched by file name and
 * folder, and the album functions work on the grouping that g_nGroupingMode selects for the genre.
 * Lists hold their own copies of records, so an entry passed in only serves as a key or a source,
 * and album changes also adjust g_nNewRegistrations. The second half changes no list: it computes
 * search pages, status texts, column widths and move-command indexes from its arguments.
 */
#include "panes/FileListBook.h"
#include "panes/MediaListState.h"
#include "res/resource.h"
#include <new>
#include <string.h>

namespace {

// Compares at most size bytes, so a field that fills its whole array without a terminating zero is
// still compared within its bounds. Case matters.
bool FieldsEqual(const char* a, const char* b, size_t size)
{
    return strncmp(a, b, size) == 0;
}

// Gives null for an invalid genre, and callers rely on that: they index g_nGroupingMode by genre
// only after this has returned a list.
GenreGroupList* CurrentGroupList(int genre)
{
    if (!IsValidGenre(genre)) return nullptr;
    return GetGenreGroupList(g_nGroupingMode[genre], genre);
}

CMediaFileEntry* CopyRecord(const CMediaFileEntry& entry)
{
    CMediaFileEntry* copy = NewMediaFileEntry();
    if (!copy) return nullptr;
    *copy = entry;
    // The assignment above also copied the source's link, which would tie the copy to the list the
    // source is in.
    copy->pNext = nullptr;
    return copy;
}

// Keeps the counter from going below zero: at 1, a change of -3 leaves 0.
void CountRegistration(int genre, int change)
{
    g_nNewRegistrations[genre] += change;
    if (g_nNewRegistrations[genre] < 0) g_nNewRegistrations[genre] = 0;
}

const SearchBucket* FindBucket(const SearchExtRecord& record, const char* name)
{
    for (int i = 0; i < record.nBuckets && record.pBuckets; ++i)
        if (FieldsEqual(record.pBuckets[i].szName, name, SEARCH_BUCKET_NAME_SIZE)) return &record.pBuckets[i];
    return nullptr;
}

}  // namespace

// Library, size, play time and check mark are not compared, so a record still matches after it has
// been moved to another library.
bool IsSameFile(const CMediaFileEntry& a, const CMediaFileEntry& b)
{
    return FieldsEqual(a.szFileName, b.szFileName, sizeof a.szFileName) &&
           FieldsEqual(a.szFolder, b.szFolder, sizeof a.szFolder);
}

// Builds the key the record has under the current grouping and looks for the group of that name.
// The result is null when the genre is invalid or no such group exists yet.
CFileGroup* FindRecordGroup(int genre, const CMediaFileEntry& entry)
{
    GenreGroupList* list = CurrentGroupList(genre);
    if (!list) return nullptr;
    char key[100];
    GetRecordGroupKey(entry, g_nGroupingMode[genre], key);
    return FindFileGroup(list, key);
}

// A null group counts as empty. On a match pPrevious receives the record before it, or null for
// the head, which is what UnlinkGroupRecord needs; without a match it is left untouched.
CMediaFileEntry* FindFileInGroup(const CFileGroup* group, const CMediaFileEntry& entry, CMediaFileEntry** pPrevious)
{
    CMediaFileEntry* previous = nullptr;
    for (CMediaFileEntry* e = group ? group->pHead : nullptr; e; previous = e, e = e->pNext) {
        if (IsSameFile(*e, entry)) {
            if (pPrevious) *pPrevious = previous;
            return e;
        }
    }
    return nullptr;
}

CMediaFileEntry* FindAlbumRecord(int genre, const CMediaFileEntry& entry, CFileGroup** pGroup, CMediaFileEntry** pPrevious)
{
    // The group of the record's own key first: where the file is when its rows say the truth.
    CFileGroup* keyGroup = FindRecordGroup(genre, entry);
    CMediaFileEntry* found = FindFileInGroup(keyGroup, entry, pPrevious);
    CFileGroup* group = keyGroup;
    if (!found) {
        // The file may sit in a group that its fields no longer point to, so the remaining groups
        // are searched in list order. The key's own group is skipped because it has just been
        // searched.
        GenreGroupList* list = CurrentGroupList(genre);
        for (group = list ? list->pHead : nullptr; group; group = group->pNext) {
            if (group == keyGroup) continue;
            found = FindFileInGroup(group, entry, pPrevious);
            if (found) break;
        }
    }
    if (found && pGroup) *pGroup = group;
    return found;
}

// The entry must be in this group and previous must be the record directly before it, or null for
// the head. The record is not freed: the caller then owns it and either frees it or appends it to
// another group.
void UnlinkGroupRecord(CFileGroup* group, CMediaFileEntry* entry, CMediaFileEntry* previous)
{
    if (previous) previous->pNext = entry->pNext;
    else group->pHead = entry->pNext;
    entry->pNext = nullptr;
    --group->nCount;
}

// Refuses a file that is already in any group of the current grouping, so a file is not registered
// twice. A missing group is created under the record's key.
BOOL AddRecordToAlbum(int genre, const CMediaFileEntry& entry)
{
    GenreGroupList* list = CurrentGroupList(genre);
    if (!list || FindAlbumRecord(genre, entry)) return FALSE;
    CFileGroup* group = FindRecordGroup(genre, entry);
    // The copy is made before a new group, so that running out of memory here does not leave an
    // empty group in the list.
    CMediaFileEntry* copy = CopyRecord(entry);
    if (!copy) return FALSE;
    if (!group) {
        char key[100];
        GetRecordGroupKey(entry, g_nGroupingMode[genre], key);
        group = NewFileGroup(key);
        if (!group) {
            FreeMediaFileEntries(copy);
            return FALSE;
        }
        AppendFileGroup(list, group);
    }
    AppendGroupRecord(group, copy);
    CountRegistration(genre, 1);
    return TRUE;
}

// Only the record goes: its group stays in the list even when it becomes empty.
BOOL RemoveRecordFromAlbum(int genre, const CMediaFileEntry& entry)
{
    CFileGroup* group = nullptr;
    CMediaFileEntry* previous = nullptr;
    CMediaFileEntry* found = FindAlbumRecord(genre, entry, &group, &previous);
    if (!found) return FALSE;
    UnlinkGroupRecord(group, found, previous);
    FreeMediaFileEntries(found);
    CountRegistration(genre, -1);
    return TRUE;
}

// Returns the change in the number of records: 1 when added, -1 when removed, and 0 when the album
// already was as asked or the change failed.
int ApplyRegistration(int genre, const CMediaFileEntry& entry, BOOL registered)
{
    if (registered) return AddRecordToAlbum(genre, entry) ? 1 : 0;
    return RemoveRecordFromAlbum(genre, entry) ? -1 : 0;
}

// Counts by walking the records of the current grouping and does not use the groups' nCount.
int CountAlbumRecords(int genre)
{
    int n = 0;
    GenreGroupList* list = CurrentGroupList(genre);
    for (CFileGroup* g = list ? list->pHead : nullptr; g; g = g->pNext)
        for (CMediaFileEntry* e = g->pHead; e; e = e->pNext) ++n;
    return n;
}

// Works like FindFileInGroup: pPrevious is written only on a match and is null when the match is
// the head.
CMediaFileEntry* FindPlayListEntry(int genre, const CMediaFileEntry& entry, CMediaFileEntry** pPrevious)
{
    if (!IsValidGenre(genre)) return nullptr;
    CMediaFileEntry* previous = nullptr;
    for (CMediaFileEntry* e = g_GenrePlayLists[genre].pHead; e; previous = e, e = e->pNext) {
        if (IsSameFile(*e, entry)) {
            if (pPrevious) *pPrevious = previous;
            return e;
        }
    }
    return nullptr;
}

namespace {

// Appends a checked copy of the record (the play list's own fields) at the play list's end.
bool AppendPlayListCopy(int genre, const CMediaFileEntry& entry)
{
    CMediaFileEntry* copy = NewMediaFileEntry();
    if (!copy) return false;
    // Fields not copied here keep what NewMediaFileEntry gave them. That includes pNext, which has
    // to be null because the copy becomes the end of the list.
    copy->cDrive = entry.cDrive;
    memcpy(copy->szFileName, entry.szFileName, sizeof copy->szFileName);
    memcpy(copy->szFolder, entry.szFolder, sizeof copy->szFolder);
    memcpy(copy->szExt, entry.szExt, sizeof copy->szExt);
    memcpy(copy->szLibrary, entry.szLibrary, sizeof copy->szLibrary);
    memcpy(copy->szPlayTime, entry.szPlayTime, sizeof copy->szPlayTime);
    copy->dwSizeLow = entry.dwSizeLow;
    copy->dwSizeHigh = entry.dwSizeHigh;
    copy->bChecked = 1;
    // Walking the links instead of the records lets an empty list take the same path, with pHead
    // as the link to fill.
    CMediaFileEntry** link = &g_GenrePlayLists[genre].pHead;
    while (*link) link = &(*link)->pNext;
    *link = copy;
    ++g_GenrePlayLists[genre].nCount;
    return true;
}

bool UnlinkPlayListEntry(int genre, const CMediaFileEntry& entry)
{
    CMediaFileEntry* previous = nullptr;
    CMediaFileEntry* found = FindPlayListEntry(genre, entry, &previous);
    if (!found) return false;
    if (previous) previous->pNext = found->pNext;
    else g_GenrePlayLists[genre].pHead = found->pNext;
    // The link is cut first, so that the record is handed over for freeing without the rest of the
    // play list behind it.
    found->pNext = nullptr;
    FreeMediaFileEntries(found);
    --g_GenrePlayLists[genre].nCount;
    return true;
}

}  // namespace

// Returns true only when the play list really changed. Adding a file that is there, or removing
// one that is not, does nothing and leaves g_lastToggledEntry as it was.
bool TogglePlayListEntry(int genre, const CMediaFileEntry& entry, bool add)
{
    if (!IsValidGenre(genre)) return false;
    bool found = FindPlayListEntry(genre, entry) != nullptr;
    bool changed = false;
    if (add && !found) changed = AppendPlayListCopy(genre, entry);
    else if (!add && found) changed = UnlinkPlayListEntry(genre, entry);
    if (!changed) return false;
    // Recorded after a removal as well as after an addition, with the check mark set in both
    // cases. The link is cleared because this copy belongs to no list.
    g_lastToggledEntry = entry;
    g_lastToggledEntry.pNext = nullptr;
    g_lastToggledEntry.bChecked = 1;
    return true;
}

void AddToPlayList(int genre, const CMediaFileEntry& entry)
{
    if (!IsValidGenre(genre)) return;
    // A file already in the play list is checked again where it stands, so it keeps its place and
    // is not listed twice.
    if (CMediaFileEntry* found = FindPlayListEntry(genre, entry)) found->bChecked = 1;
    else AppendPlayListCopy(genre, entry);
}

BOOL RemoveFromPlayList(int genre, const CMediaFileEntry& entry)
{
    return IsValidGenre(genre) && UnlinkPlayListEntry(genre, entry);
}

BOOL SetAlbumPlayFlag(int genre, const CMediaFileEntry& entry, const char* shownGroup, BYTE value)
{
    CMediaFileEntry* found = nullptr;
    // With a group shown, only that group is searched and there is no fallback to the others. A
    // null or empty name means all groups are shown, so the whole grouping is searched.
    if (shownGroup && *shownGroup) found = FindFileInGroup(FindFileGroup(CurrentGroupList(genre), shownGroup), entry);
    else found = FindAlbumRecord(genre, entry);
    if (!found) return FALSE;
    found->bChecked = value;
    return TRUE;
}

// Marks the record in whichever set is on show, the snapshot or the live one. Results are stored
// by genre and then by extension, so only the bucket of the entry's extension is walked.
BOOL MarkSearchResult(int genre, const CMediaFileEntry& entry, BYTE value)
{
    const SearchResultSet* set = GetSearchResultSet(g_bShowSearchSnapshot ? SEARCH_SNAPSHOT : SEARCH_LIVE, SEARCH_SLOT);
    if (!set || !IsValidGenre(genre) || genre >= set->nGenres || !set->pGenres) return FALSE;
    char ext[SEARCH_BUCKET_NAME_SIZE] = {};
    CopyFieldText(ext, entry.szExt);
    const SearchBucket* bucket = FindBucket(set->pGenres[genre], ext);
    for (CMediaFileEntry* e = bucket ? bucket->pHead : nullptr; e; e = e->pNext) {
        if (IsSameFile(*e, entry)) {
            e->bChecked = value;
            return TRUE;
        }
    }
    return FALSE;
}

// Moves the record itself, not a copy, so its other fields survive and the registration count does
// not change. The target group must already exist, as none is created here.
BOOL MoveRecordToLibrary(int genre, const CMediaFileEntry& entry, const char* shownGroup, const char* library)
{
    GenreGroupList* list = CurrentGroupList(genre);
    if (!list || !library) return FALSE;
    CFileGroup* source = nullptr;
    CFileGroup* target = nullptr;
    if (shownGroup && *shownGroup) {
        // Out of the shown group into itself: no move at all.
        if (FieldsEqual(shownGroup, library, sizeof entry.szLibrary)) return FALSE;
        source = FindFileGroup(list, shownGroup);
        target = FindFileGroup(list, library);
    } else {
        if (FieldsEqual(entry.szLibrary, library, sizeof entry.szLibrary)) return FALSE;
        source = FindRecordGroup(genre, entry);
        // The target is found by giving a copy of the record the new library and asking which
        // group it would then belong to. If the current grouping yields the same group, the record
        // just moves to its end.
        CMediaFileEntry moved = entry;
        CopyFieldText(moved.szLibrary, library);
        target = FindRecordGroup(genre, moved);
    }
    CMediaFileEntry* previous = nullptr;
    CMediaFileEntry* found = FindFileInGroup(source, entry, &previous);
    // Both ends are checked before anything is unlinked, so a failed move leaves the record where
    // it was.
    if (!found || !target) return FALSE;
    UnlinkGroupRecord(source, found, previous);
    CopyFieldText(found->szLibrary, library);
    AppendGroupRecord(target, found);
    return TRUE;
}

BOOL RenamePlayListLibrary(int genre, const CMediaFileEntry& entry, const char* library)
{
    CMediaFileEntry* found = FindPlayListEntry(genre, entry);
    if (!found) return FALSE;
    CopyFieldText(found->szLibrary, library ? library : "");
    return TRUE;
}

// Returns pointers to the list's own records, which stay good only until those records are freed.
// A null or empty name collects all groups in list order. pEmptyGroup receives the first group met
// that has no records, or null.
std::vector<const CMediaFileEntry*> CollectGroupRecords(int genre, const char* groupName, const CFileGroup** pEmptyGroup)
{
    std::vector<const CMediaFileEntry*> records;
    if (pEmptyGroup) *pEmptyGroup = nullptr;
    GenreGroupList* list = CurrentGroupList(genre);
    if (!list) return records;
    bool all = !groupName || !*groupName;
    for (const CFileGroup* g = all ? list->pHead : FindFileGroup(list, groupName); g; g = all ? g->pNext : nullptr) {
        if (!g->pHead && pEmptyGroup && !*pEmptyGroup) *pEmptyGroup = g;
        for (const CMediaFileEntry* e = g->pHead; e; e = e->pNext) records.push_back(e);
    }
    return records;
}

BOOL RewriteGroup(int genre, int kind, const char* groupName, const std::vector<CMediaFileEntry>& records)
{
    CFileGroup* group = FindFileGroup(GetGenreGroupList(kind, genre), groupName ? groupName : "");
    if (!group) return FALSE;
    // Make every copy first, so that running out of memory changes nothing.
    std::vector<CMediaFileEntry*> copies;
    for (const CMediaFileEntry& r : records) {
        CMediaFileEntry* copy = CopyRecord(r);
        if (!copy) {
            for (CMediaFileEntry* c : copies) FreeMediaFileEntries(c);
            return FALSE;
        }
        copies.push_back(copy);
    }
    int before = group->nCount;
    EmptyFileGroup(group);
    for (CMediaFileEntry* c : copies) AppendGroupRecord(group, c);
    // Only the grouping in use affects the counter, so rewriting a group of another kind leaves it
    // alone. A group of 10 rewritten with 12 records adds 2.
    if (kind == g_nGroupingMode[genre]) CountRegistration(genre, group->nCount - before);
    return TRUE;
}

// The icons repeat when a genre has more extensions than icons: in genre 0, with 3 icons, the
// extension at index 4 gets icon 1. An extension not in the table gives nCount - 1, and an invalid
// genre gives -1.
int GetExtIconIndex(int genre, const char* ext)
{
    if (!IsValidGenre(genre)) return -1;
    const GenreExtList& table = g_ExtTable[genre];
    static const int kIcons[GENRE_COUNT] = {3, 6, 9};
    for (int i = 0; i < table.nCount && table.pNames && ext; ++i)
        if (FieldsEqual(table.pNames[i], ext, EXT_NAME_SIZE)) return i % kIcons[genre];
    return (int)table.nCount - 1;
}

// ---------------------------------------------------------------------------------------------
// Search pages

SearchPagePlan PlanFirstSearchPage(int total)
{
    // If a page held 100 rows, 250 results would show rows 0 to 99 and report 150 left. Fewer
    // results than a page are shown whole, with no paging and no status.
    SearchPagePlan plan;
    if (total < 0) total = 0;
    plan.nEnd = total < SEARCH_PAGE_ROWS ? total : SEARCH_PAGE_ROWS;
    if (total >= SEARCH_PAGE_ROWS) {
        plan.nPagesShown = 1;
        plan.bPaged = TRUE;
        plan.statuses.push_back({IDS_STATUS_SEARCH_PAGE_LEFT, total, total - SEARCH_PAGE_ROWS});
    }
    return plan;
}

SearchPagePlan PlanSearchPage(int total, int pagesShown, int page)
{
    // With pages of 100 rows and 250 results, page 1 after one shown page covers rows 100 to 199,
    // makes two pages shown and reports 50 left. Page 2 then covers rows 200 to 249 and reports
    // that all are loaded.
    SearchPagePlan plan;
    plan.bPaged = TRUE;
    plan.nPagesShown = pagesShown;
    if (total < 0) total = 0;
    if (page < 0) page = 0;
    int pages = (total + SEARCH_PAGE_ROWS - 1) / SEARCH_PAGE_ROWS;
    // The product is formed in 64 bits so that a large page number cannot overflow; both bounds
    // are then limited to total.
    long long first = (long long)page * SEARCH_PAGE_ROWS;
    long long end = first + SEARCH_PAGE_ROWS;
    plan.nFirst = first < total ? (int)first : total;
    plan.nEnd = end < total ? (int)end : total;
    if (end <= total) {
        if (pages >= plan.nPagesShown) ++plan.nPagesShown;
        plan.statuses.push_back({IDS_STATUS_SEARCH_PAGE_LEFT, total, total - SEARCH_PAGE_ROWS * plan.nPagesShown});
    } else {
        ++plan.nPagesShown;
    }
    // When the total is an exact multiple of the page size, the last page gives two statuses in
    // this order: 0 left, then loaded.
    if (pages == plan.nPagesShown) plan.statuses.push_back({IDS_STATUS_SEARCH_LOADED, total, 0});
    return plan;
}

SearchPageStatus SearchLoadStatus(int rows, int total)
{
    // Nothing to load gives a status whose nID is 0. Otherwise 100 rows of 250 report 150 left,
    // and 250 of 250 report loaded.
    if (total <= 0) return {0, 0, 0};
    if (rows >= total) return {IDS_STATUS_SEARCH_LOADED, total, 0};
    return {IDS_STATUS_SEARCH_PAGE_LEFT, total, total - rows};
}

CString FormatSearchPageStatus(const char* format, const SearchPageStatus& status, const char* genreName,
                               BOOL koreanOrder)
{
    // args keeps pointers into these two strings, so they must stay alive and unchanged until the
    // text is built.
    CString total, left;
    total.Format("%d", status.nTotal);
    left.Format("%d", status.nLeft);
    const char* genre = genreName ? genreName : "";
    std::vector<const char*> args;
    if (status.nID == IDS_STATUS_SEARCH_LOADED) args = {genre};
    else if (koreanOrder) args = {genre, total, left};
    else args = {left, genre, total};
    std::string out;
    size_t next = 0;
    // The arguments are already text, so %d and %s both just take the next one. Placeholders
    // beyond the last argument produce nothing, %% gives one percent sign, and any other percent
    // sign is copied as it is.
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else if (*p == '%' && (p[1] == 'd' || p[1] == 's')) {
            if (next < args.size()) out += args[next++];
            ++p;
        } else {
            out += *p;
        }
    }
    if (out.size() > 255) out.resize(255);
    return CString(out);
}

// An empty result means the list is too narrow for any column. Below 450 pixels the columns are
// equal: 445 gives six of 70 in the album layout or five of 84 in the search layout, with 25
// pixels left free.
std::vector<int> ComputeFileListColumnWidths(int width, BOOL searchLayout)
{
    int columns = searchLayout ? 5 : 6;
    if (width < 450) {
        int each = (width - 25) / columns;
        if (each <= 0) return {};
        return std::vector<int>(columns, each);
    }
    if (searchLayout) {
        int t = (width - 235) / 2;
        if (t <= 0) return {};
        return {t, t, 70, 70, 70};
    }
    int t = (width - 235) / 3;
    if (t <= 0) return {};
    // The fourth column gives a third of its share to the first two. At width 835, t is 200 and
    // the columns are 233, 233, 70, 134, 70 and 70, which again leaves 25 pixels free.
    return {t + (t / 3) / 2, t + (t / 3) / 2, 70, t - t / 3, 70, 70};
}

// Turns a move command into a library index, counted from MOVE_COMMAND_FIRST. With two libraries
// the third command gives -1, as does a command outside the range.
int MoveCommandLibraryIndex(WPARAM wParam, int count)
{
    if (wParam < MOVE_COMMAND_FIRST || wParam > MOVE_COMMAND_LAST) return -1;
    int index = (int)(wParam - MOVE_COMMAND_FIRST);
    return index < count ? index : -1;
}
