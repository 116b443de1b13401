#pragma once
#include "library/MediaRecord.h"

// The album of each genre is kept in three groupings (by drive, by extension, by library). At
// any moment a genre's records hang in exactly one of them, the genre's current grouping kind;
// the groups of the other two stay in place without records, so named libraries (and drive and
// extension groups) survive a change of grouping.

// One group of a grouping. nCount always equals the number of records linked from pHead.
struct CFileGroup {
    int32_t nCount = 0;
    char szName[100] = {};  // a drive letter as a one-character string, an extension or a library
    CFileGroup* pNext = nullptr;
    CMediaFileEntry* pHead = nullptr;
};

// The groups of one genre in one grouping; nGroups equals the number of groups linked.
struct GenreGroupList {
    int32_t nGroups = 0;
    CFileGroup* pHead = nullptr;
};

// One grouping kind: the genre count (3 once allocated) and its three lists, by genre.
struct GroupingKindEntry {
    int32_t nGenres = 0;
    GenreGroupList* pGenres = nullptr;
};

struct GroupingTable {
    GroupingKindEntry aKinds[GROUPING_KIND_COUNT];
};

// The albums of the process. The table owns its groups and records.
extern GroupingTable g_GroupingTable;
// The current grouping kind of each genre: 0 at start-up, then the kind of the album file, then
// whatever the last regrouping made current.
extern int32_t g_nGroupingMode[GENRE_COUNT];
// The registration count of each genre: the number of album records after a load or a save;
// registering adds one per file and unregistering takes one away, up to MAX_REGISTRATIONS.
extern int32_t g_nNewRegistrations[GENRE_COUNT];
enum { MAX_REGISTRATIONS = 1000 };

// The list of a genre in a grouping, or nullptr when the kind or genre is out of range or the
// table is not allocated.
GenreGroupList* GetGenreGroupList(int kind, int genre);

// List helpers. A new group is zero-filled and named (the name cut to 99 bytes).
CFileGroup* NewFileGroup(const char* name);
// Appends a group at the end of a list and counts it.
void AppendFileGroup(GenreGroupList* list, CFileGroup* group);
// Appends a record at the end of a group and counts it; the record's link is cleared.
void AppendGroupRecord(CFileGroup* group, CMediaFileEntry* entry);
// Frees every record of a group, which stays with no records.
void EmptyFileGroup(CFileGroup* group);
// Frees every group of a list and its records, leaving the list empty.
void FreeGroupList(GenreGroupList* list);
// The first group of a list named exactly `name` (byte comparison), and its 1-based position.
CFileGroup* FindFileGroup(const GenreGroupList* list, const char* name, int* position = nullptr);

// Allocates, loads, regroups, empties and frees the albums in g_GroupingTable. Holds no data.
class CAlbumStore {
public:
    virtual ~CAlbumStore() = default;

    // Allocates the three groupings, each with three empty lists (kinds already allocated are
    // kept). FALSE when memory runs out.
    BOOL AllocAlbumSets();
    // Reads "GenreFile0.Info" to "GenreFile2.Info" into the table.
    void LoadGenreFiles();
    // Reads one genre's album file. A missing or unreadable file leaves the genre as it is; a
    // damaged one keeps every group and record read completely before the damage. A file that
    // is taken replaces the genre's records in every grouping (the groups of the other kinds
    // stay, empty) and sets the registration count to the number of records loaded.
    void LoadGenreFile(int genre);
    // Moves every record of the genre from grouping `fromKind` into grouping `toKind` and makes
    // `toKind` current. `fromKind` must be the genre's current kind (the only grouping holding
    // records); any other source kind changes nothing and returns FALSE. The target keeps its old groups first, emptied and in order, then new
    // groups in order of first appearance of their key; records keep the source walk order.
    // FALSE when the source grouping has no group (the target is still made current and its
    // groups emptied), or when memory runs out (then nothing changes).
    BOOL RegroupGenre(int genre, int fromKind, int toKind);
    // Frees the records of the first group of the grouping named `name` (the group stays);
    // returns its 1-based position, 0 when no group has that name.
    int EmptyGroupByName(int genre, int kind, const char* name);
    // Frees every record, group and list; the table is empty afterwards and may be allocated
    // again.
    void FreeAlbumSets();
};

// Writes the album file of one genre. Holds no data.
class CGenreFileWriter {
public:
    virtual ~CGenreFileWriter() = default;

    // Writes "GenreFile<genre>.Info" from the genre's groups in grouping `kind`, through a
    // temporary file. On success the genre's registration count becomes the number of records
    // written and TRUE is returned; on any failure the previous file and the registration count
    // stay as they were and FALSE is returned (the caller tells the user and keeps its
    // album-changed flag). Callers do not reset the registration count before saving.
    BOOL SaveGenreFile(int genre, int kind);
};
