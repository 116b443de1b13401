#include "library/AlbumStore.h"
#include "library/DataFiles.h"
#include <new>
#include <string.h>
#include <vector>

GroupingTable g_GroupingTable;
int32_t g_nGroupingMode[GENRE_COUNT];
int32_t g_nNewRegistrations[GENRE_COUNT];

namespace {
enum { GROUP_HEAD_SIZE = 104, GROUP_NAME_SIZE = 100 };

// Compares a group name with a key, both bounded by the name field's width.
bool NameEquals(const CFileGroup* group, const char* key)
{
    return strncmp(group->szName, key, sizeof group->szName - 1) == 0 &&
           strlen(key) < sizeof group->szName;
}

// The grouping key of a record for a grouping kind, at most 99 bytes.
void RecordKey(const CMediaFileEntry* e, int kind, char (&key)[GROUP_NAME_SIZE])
{
    char text[GROUP_NAME_SIZE] = {};
    switch (kind) {
    case GROUPING_DRIVE:
        text[0] = e->cDrive;
        break;
    case GROUPING_EXT:
        memcpy(text, e->szExt, FieldTextLength(e->szExt));
        break;
    default:
        memcpy(text, e->szLibrary, FieldTextLength(e->szLibrary) < GROUP_NAME_SIZE - 1
                                       ? FieldTextLength(e->szLibrary)
                                       : GROUP_NAME_SIZE - 1);
        break;
    }
    CopyFieldText(key, text);
}
}

GenreGroupList* GetGenreGroupList(int kind, int genre)
{
    if (!IsValidGroupingKind(kind) || !IsValidGenre(genre)) return nullptr;
    GroupingKindEntry& entry = g_GroupingTable.aKinds[kind];
    if (!entry.pGenres || genre >= entry.nGenres) return nullptr;
    return &entry.pGenres[genre];
}

CFileGroup* NewFileGroup(const char* name)
{
    CFileGroup* group = new (std::nothrow) CFileGroup();
    if (group) CopyFieldText(group->szName, name);
    return group;
}

void AppendFileGroup(GenreGroupList* list, CFileGroup* group)
{
    group->pNext = nullptr;
    CFileGroup** link = &list->pHead;
    while (*link) link = &(*link)->pNext;
    *link = group;
    ++list->nGroups;
}

void AppendGroupRecord(CFileGroup* group, CMediaFileEntry* entry)
{
    entry->pNext = nullptr;
    CMediaFileEntry** link = &group->pHead;
    while (*link) link = &(*link)->pNext;
    *link = entry;
    ++group->nCount;
}

void EmptyFileGroup(CFileGroup* group)
{
    FreeMediaFileEntries(group->pHead);
    group->pHead = nullptr;
    group->nCount = 0;
}

void FreeGroupList(GenreGroupList* list)
{
    CFileGroup* group = list->pHead;
    while (group) {
        CFileGroup* next = group->pNext;
        FreeMediaFileEntries(group->pHead);
        delete group;
        group = next;
    }
    list->pHead = nullptr;
    list->nGroups = 0;
}

CFileGroup* FindFileGroup(const GenreGroupList* list, const char* name, int* position)
{
    int n = 0;
    for (CFileGroup* group = list ? list->pHead : nullptr; group; group = group->pNext) {
        ++n;
        if (NameEquals(group, name)) {
            if (position) *position = n;
            return group;
        }
    }
    if (position) *position = 0;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

BOOL CAlbumStore::AllocAlbumSets()
{
    for (int kind = 0; kind < GROUPING_KIND_COUNT; ++kind) {
        GroupingKindEntry& entry = g_GroupingTable.aKinds[kind];
        if (entry.pGenres) continue;
        entry.pGenres = new (std::nothrow) GenreGroupList[GENRE_COUNT]();
        if (!entry.pGenres) return FALSE;
        entry.nGenres = GENRE_COUNT;
    }
    return TRUE;
}

void CAlbumStore::LoadGenreFiles()
{
    for (int genre = 0; genre < GENRE_COUNT; ++genre) LoadGenreFile(genre);
}

namespace {
// The records of a genre in one grouping.
int32_t CountGroupingRecords(const GenreGroupList* list)
{
    int32_t records = 0;
    for (CFileGroup* g = list ? list->pHead : nullptr; g; g = g->pNext) records += g->nCount;
    return records;
}

// Reads the groups of an album file, opened and past its head, into an empty list. Stops at
// the first incomplete group head or record image, keeping what came before.
void ReadAlbumGroups(CDataFileReader& file, GenreGroupList* list, int32_t groups)
{
    CFileGroup** groupLink = &list->pHead;
    BYTE head[GROUP_HEAD_SIZE];
    BYTE image[MEDIA_RECORD_IMAGE_SIZE];
    for (int32_t g = 0; g < groups; ++g) {
        if (!file.Read(head, sizeof head)) return;
        CFileGroup* group = new (std::nothrow) CFileGroup();
        if (!group) return;
        memcpy(group->szName, head, GROUP_NAME_SIZE);
        group->szName[GROUP_NAME_SIZE - 1] = 0;
        *groupLink = group;
        groupLink = &group->pNext;
        ++list->nGroups;

        int32_t records = GetInt32LE(head + GROUP_NAME_SIZE);
        CMediaFileEntry** link = &group->pHead;
        for (int32_t r = 0; r < records; ++r) {
            if (!file.Read(image, sizeof image)) return;
            CMediaFileEntry* entry = NewMediaFileEntry();
            if (!entry) return;
            LoadRecordImage(image, *entry);
            *link = entry;
            link = &entry->pNext;
            ++group->nCount;
        }
    }
}
}

void CAlbumStore::LoadGenreFile(int genre)
{
    if (!IsValidGenre(genre)) return;
    CDataFileReader file(g_genreFile);
    if (!file.Open(GetGenreFilePath(genre))) return;

    int32_t kind = 0, groups = 0;
    if (!file.ReadInt32(&kind) || !file.ReadInt32(&groups) || !IsValidGroupingKind(kind)) return;
    GenreGroupList* list = GetGenreGroupList(kind, genre);
    if (!list) return;
    // The file is the genre's whole album: it replaces the records of every grouping (the
    // groups of the others stay, empty), so the records hang in the file's grouping only.
    g_nGroupingMode[genre] = kind;
    FreeGroupList(list);
    for (int other = 0; other < GROUPING_KIND_COUNT; ++other) {
        GenreGroupList* otherList = GetGenreGroupList(other, genre);
        for (CFileGroup* g = otherList ? otherList->pHead : nullptr; g; g = g->pNext) EmptyFileGroup(g);
    }
    ReadAlbumGroups(file, list, groups);
    // After a load the registration count is the size of the album, whatever it held before.
    g_nNewRegistrations[genre] = CountGroupingRecords(list);
}

BOOL CAlbumStore::RegroupGenre(int genre, int fromKind, int toKind)
{
    if (!IsValidGenre(genre) || !IsValidGroupingKind(fromKind) || !IsValidGroupingKind(toKind))
        return FALSE;
    // The records hang in the current grouping only: a source kind that is not the current one
    // (a stale caller) has nothing to move, and taking it at its word would unlink the records
    // of the current grouping when it is the target.
    if (fromKind != g_nGroupingMode[genre]) return FALSE;
    GenreGroupList* from = GetGenreGroupList(fromKind, genre);
    GenreGroupList* to = GetGenreGroupList(toKind, genre);
    int previousKind = g_nGroupingMode[genre];
    g_nGroupingMode[genre] = toKind;
    if (!from || !to) return FALSE;
    if (fromKind == toKind) return from->pHead != nullptr;  // the records are there already

    // First make every group the records need and room for the tails, so that running out of
    // memory changes nothing.
    struct Slot {
        CFileGroup* group;
        CMediaFileEntry** tail;
    };
    std::vector<CFileGroup*> added;
    std::vector<Slot> slots;
    bool outOfMemory = false;
    try {
        for (CFileGroup* g = from->pHead; g && !outOfMemory; g = g->pNext) {
            for (CMediaFileEntry* e = g->pHead; e; e = e->pNext) {
                char key[GROUP_NAME_SIZE];
                RecordKey(e, toKind, key);
                if (FindFileGroup(to, key)) continue;
                bool known = false;
                for (CFileGroup* made : added) known = known || NameEquals(made, key);
                if (known) continue;
                if (added.size() == added.capacity()) added.reserve(added.size() * 2 + 4);
                CFileGroup* group = NewFileGroup(key);
                if (!group) {
                    outOfMemory = true;
                    break;
                }
                added.push_back(group);
            }
        }
        size_t existing = 0;
        for (CFileGroup* g = to->pHead; g; g = g->pNext) ++existing;
        slots.reserve(existing + added.size());
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (outOfMemory) {
        for (CFileGroup* made : added) delete made;
        g_nGroupingMode[genre] = previousKind;
        return FALSE;
    }

    // The target's groups, old ones first, each with the tail to append at.
    CFileGroup** groupLink = &to->pHead;
    for (CFileGroup* g = to->pHead; g; g = g->pNext) {
        g->nCount = 0;
        g->pHead = nullptr;
        slots.push_back({g, &g->pHead});
        groupLink = &g->pNext;
    }
    for (CFileGroup* g : added) {
        *groupLink = g;
        groupLink = &g->pNext;
        ++to->nGroups;
        slots.push_back({g, &g->pHead});
    }

    if (!from->pHead) return FALSE;
    for (CFileGroup* g = from->pHead; g; g = g->pNext) {
        CMediaFileEntry* e = g->pHead;
        while (e) {
            CMediaFileEntry* next = e->pNext;
            char key[GROUP_NAME_SIZE];
            RecordKey(e, toKind, key);
            for (Slot& slot : slots) {
                if (!NameEquals(slot.group, key)) continue;
                e->pNext = nullptr;
                *slot.tail = e;
                slot.tail = &e->pNext;
                ++slot.group->nCount;
                break;
            }
            e = next;
        }
        g->nCount = 0;
        g->pHead = nullptr;
    }
    return TRUE;
}

int CAlbumStore::EmptyGroupByName(int genre, int kind, const char* name)
{
    int position = 0;
    CFileGroup* group = FindFileGroup(GetGenreGroupList(kind, genre), name ? name : "", &position);
    if (!group) return 0;
    EmptyFileGroup(group);
    return position;
}

void CAlbumStore::FreeAlbumSets()
{
    for (GroupingKindEntry& entry : g_GroupingTable.aKinds) {
        if (!entry.pGenres) continue;
        for (int genre = 0; genre < entry.nGenres; ++genre) FreeGroupList(&entry.pGenres[genre]);
        delete[] entry.pGenres;
        entry.pGenres = nullptr;
        entry.nGenres = 0;
    }
}

// ---------------------------------------------------------------------------------------------

BOOL CGenreFileWriter::SaveGenreFile(int genre, int kind)
{
    if (!IsValidGenre(genre) || !IsValidGroupingKind(kind)) return FALSE;
    const GenreGroupList* list = GetGenreGroupList(kind, genre);
    CFileGroup* first = list ? list->pHead : nullptr;

    // The counts written are those of the lists as walked, so the file is always consistent.
    int32_t groups = 0;
    for (CFileGroup* g = first; g; g = g->pNext) ++groups;

    CDataFileWriter file(g_genreFile);
    if (!file.Begin(GetGenreFilePath(genre))) return FALSE;
    file.WriteInt32(kind);
    file.WriteInt32(groups);
    int32_t written = 0;
    BYTE image[MEDIA_RECORD_IMAGE_SIZE];
    for (CFileGroup* g = first; g; g = g->pNext) {
        int32_t records = 0;
        for (CMediaFileEntry* e = g->pHead; e; e = e->pNext) ++records;
        file.Write(g->szName, GROUP_NAME_SIZE);
        file.WriteInt32(records);
        for (CMediaFileEntry* e = g->pHead; e; e = e->pNext) {
            StoreRecordImage(*e, image);
            if (!file.Write(image, sizeof image)) break;
            ++written;
        }
    }
    if (!file.Commit()) return FALSE;
    g_nNewRegistrations[genre] = written;
    return TRUE;
}
