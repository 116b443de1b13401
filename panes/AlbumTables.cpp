/*
 * Edits the per-genre album tables, which are linked lists of groups with their file records, and
 * the play list, a separate chain of records. A library name sits both in its group and in each
 * record below it, so renaming writes both. The library find, append, rename and move functions
 * cut names first, so a long name still matches its shortened stored form. Group and play-list
 * changes are separate calls: the files collected by DeleteGroupWithRecords can be passed to
 * RemoveFilesFromPlayList. The last two functions touch no table and only decide which commands
 * may run.
 */
#include "panes/AlbumTables.h"
#include "panes/FileListBook.h"
#include "panes/Notices.h"
#include <stdio.h>
#include <string.h>

namespace {

// A null b counts as the empty name, while a must point to a real string. Comparison stops at a
// terminator or after size bytes.
bool SameName(const char* a, const char* b, size_t size = LIBRARY_NAME_SIZE)
{
    return strncmp(a, b ? b : "", size) == 0;
}

// Unlinks and frees every play-list entry the predicate picks; the count.
template <class Pred> int RemovePlayListEntries(int genre, Pred pick)
{
    if (!IsValidGenre(genre)) return 0;
    GenrePlayList& list = g_GenrePlayLists[genre];
    int removed = 0;
    // link addresses the pointer that leads to the current entry, so removing the head needs no
    // special case. With A, B, C and A and B picked, link stays on pHead until pHead is C.
    CMediaFileEntry** link = &list.pHead;
    while (*link) {
        CMediaFileEntry* e = *link;
        if (pick(*e)) {
            *link = e->pNext;
            // Cut the entry loose first: FreeMediaFileEntries frees a whole chain and would take
            // the rest of the play list with it.
            e->pNext = nullptr;
            FreeMediaFileEntries(e);
            if (list.nCount > 0) --list.nCount;
            ++removed;
        } else {
            link = &e->pNext;
        }
    }
    return removed;
}

}  // namespace

CString CutLibraryName(const char* name)
{
    char field[LIBRARY_NAME_SIZE];
    // Going through a field of the stored size applies the same cut as the tables do: 120
    // single-byte characters come back as 99.
    CopyFieldText(field, name ? name : "");
    return CString(field);
}

CString FormatNewLibraryName(const char* baseName, const SYSTEMTIME& t)
{
    char stamp[64];
    // The stamp has 16 characters, and 9:05:07 ends it as "-090507". A base name of 83 bytes still
    // fits whole, since 83 + 16 = 99.
    snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
             t.wSecond);
    CString name(baseName ? baseName : "");
    name += stamp;
    return CutLibraryName(name);
}

BOOL DeleteGroupWithRecords(int genre, int kind, const char* name, std::vector<CMediaFileEntry>* pDeleted)
{
    GenreGroupList* list = GetGenreGroupList(kind, genre);
    if (!list || !name) return FALSE;
    CFileGroup** link = &list->pHead;
    while (*link && !SameName((*link)->szName, name)) link = &(*link)->pNext;
    CFileGroup* group = *link;
    if (!group) return FALSE;
    if (pDeleted)
        for (CMediaFileEntry* e = group->pHead; e; e = e->pNext) {
            pDeleted->push_back(*e);
            // The copy must not keep a link into the chain that is freed below. Copies are
            // appended, so what pDeleted already held stays.
            pDeleted->back().pNext = nullptr;
        }
    *link = group->pNext;
    FreeMediaFileEntries(group->pHead);
    delete group;
    if (list->nGroups > 0) --list->nGroups;
    return TRUE;
}

int RemoveFilesFromPlayList(int genre, const std::vector<CMediaFileEntry>& files)
{
    return RemovePlayListEntries(genre, [&files](const CMediaFileEntry& e) {
        // Every matching entry goes, so a file listed twice in the play list loses both; an empty
        // vector removes nothing.
        for (const CMediaFileEntry& f : files)
            if (IsSameFile(e, f)) return true;
        return false;
    });
}

BOOL IsLibraryNameInUse(int genre, const char* name)
{
    if (FindLibraryGroup(genre, name)) return TRUE;
    // Outside the library grouping a name may exist only in records, so the groups in force are
    // searched too.
    CString cut = CutLibraryName(name);
    const GenreGroupList* list = IsValidGenre(genre) ? GetGenreGroupList(g_nGroupingMode[genre], genre) : nullptr;
    for (const CFileGroup* g = list ? list->pHead : nullptr; g; g = g->pNext)
        for (const CMediaFileEntry* e = g->pHead; e; e = e->pNext)
            if (SameName(e->szLibrary, cut)) return TRUE;
    return FALSE;
}

CFileGroup* AppendLibraryGroup(int genre, const char* name)
{
    GenreGroupList* list = GetGenreGroupList(GROUPING_LIBRARY, genre);
    if (!list) return nullptr;
    // No check for duplicates happens here; IsLibraryNameInUse answers that beforehand.
    CFileGroup* group = NewFileGroup(CutLibraryName(name));
    if (group) AppendFileGroup(list, group);
    return group;
}

CFileGroup* FindLibraryGroup(int genre, const char* name)
{
    GenreGroupList* list = GetGenreGroupList(GROUPING_LIBRARY, genre);
    return list ? FindFileGroup(list, CutLibraryName(name)) : nullptr;
}

BOOL RenameLibraryGroup(int genre, const char* oldName, const char* newName)
{
    CFileGroup* group = FindLibraryGroup(genre, oldName);
    if (!group) return FALSE;
    CString cut = CutLibraryName(newName);
    CopyFieldText(group->szName, cut);
    // The records carry their own copy of the name and would otherwise still report the old
    // library.
    for (CMediaFileEntry* e = group->pHead; e; e = e->pNext) CopyFieldText(e->szLibrary, cut);
    return TRUE;
}

int RenameLibraryInPlayList(int genre, const char* oldName, const char* newName)
{
    if (!IsValidGenre(genre)) return 0;
    // Both names are copied before the loop, so an argument pointing into an entry's szLibrary
    // survives that field being overwritten.
    CString cut = CutLibraryName(newName), old = CutLibraryName(oldName);
    int renamed = 0;
    for (CMediaFileEntry* e = g_GenrePlayLists[genre].pHead; e; e = e->pNext)
        if (SameName(e->szLibrary, old)) {
            CopyFieldText(e->szLibrary, cut);
            ++renamed;
        }
    return renamed;
}

BOOL MoveFileToLibrary(int genre, const CMediaFileEntry& key, const char* library)
{
    if (!IsValidGenre(genre) || !library) return FALSE;
    CString target = CutLibraryName(library);
    // Under the library grouping the record has to change groups as well; under the other kinds
    // its group does not depend on the library, so rewriting the field is enough.
    if (g_nGroupingMode[genre] == GROUPING_LIBRARY)
        return MoveRecordToLibrary(genre, key, key.szLibrary, target);
    CMediaFileEntry* record = FindAlbumRecord(genre, key);
    if (!record) return FALSE;
    CopyFieldText(record->szLibrary, target);
    return TRUE;
}

BOOL EnsureGenreGrouping(int genre, int kind)
{
    if (!IsValidGenre(genre) || !IsValidGroupingKind(kind)) return FALSE;
    if (g_nGroupingMode[genre] == kind) return TRUE;
    CAlbumStore().RegroupGenre(genre, g_nGroupingMode[genre], kind);
    // Success is read from the mode itself, which still shows the old kind if regrouping failed.
    return g_nGroupingMode[genre] == kind;
}

std::vector<UINT> EnabledAlbumCommands(BOOL hasNode, BOOL groupNode, int kind)
{
    if (!hasNode || !IsValidGroupingKind(kind)) return {};
    if (!groupNode) {
        if (kind == GROUPING_LIBRARY) return {ID_ALBUM_INSERT_LIBRARY};
        return {};
    }
    switch (kind) {
    case GROUPING_DRIVE: return {ID_ALBUM_DELETE_DRIVE};
    case GROUPING_EXT: return {ID_ALBUM_DELETE_EXTENSION};
    // Only GROUPING_LIBRARY gets here, because invalid kinds were turned away above.
    default: return {ID_ALBUM_MODIFY_LIBRARY, ID_ALBUM_DELETE_LIBRARY};
    }
}

AlbumGuardDecision DecideGuardedOp(AlbumGuardedOp op, BOOL hasNode, int groupKind, int rootKind)
{
    if (!hasNode) return {FALSE, 0};
    // rootKind matters only for Insert; the other commands look at groupKind alone. Modify on a
    // root gives NOTICE_ROOT_NOT_CHANGEABLE, on a drive group NOTICE_SELECT_LIBRARY_NODE.
    const bool root = groupKind < 0;
    switch (op) {
    case GUARD_MODIFY_LIBRARY:
        if (groupKind == GROUPING_LIBRARY) return {TRUE, 0};
        return {FALSE, root ? NOTICE_ROOT_NOT_CHANGEABLE : NOTICE_SELECT_LIBRARY_NODE};
    case GUARD_INSERT_LIBRARY:
        if (root && rootKind == GROUPING_LIBRARY) return {TRUE, 0};
        return {FALSE, NOTICE_SELECT_LIBRARY_NODE};
    case GUARD_DELETE_LIBRARY:
        if (groupKind == GROUPING_LIBRARY) return {TRUE, 0};
        return {FALSE, NOTICE_SELECT_LIBRARY_CHILD};
    case GUARD_DELETE_DRIVE:
        if (groupKind == GROUPING_DRIVE) return {TRUE, 0};
        return {FALSE, NOTICE_SELECT_DRIVE_CHILD};
    case GUARD_DELETE_EXTENSION:
        if (groupKind == GROUPING_EXT) return {TRUE, 0};
        return {FALSE, NOTICE_SELECT_EXTENSION_CHILD};
    }
    return {FALSE, 0};
}
