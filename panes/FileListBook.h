#pragma once
// What the file lists' rows do to the media tables: the albums (g_GroupingTable under each
// genre's current grouping), the play lists and the search results. Plain code over records
// and tables; the list control only picks the rows and builds their records.
//
// The registration count of a genre (g_nNewRegistrations) is the number of records in its
// album: every function here that puts a record into an album or takes one out changes the
// count by exactly that one record, and nothing else here changes it.
#include "framework/String.h"
#include "library/AlbumStore.h"
#include "library/PlayListStore.h"
#include "library/SearchResultStore.h"
#include <vector>

// Two records name the same file: same file name and same folder, byte for byte.
bool IsSameFile(const CMediaFileEntry& a, const CMediaFileEntry& b);

// The group of the record's key in the genre's current grouping, or null.
CFileGroup* FindRecordGroup(int genre, const CMediaFileEntry& entry);
// The record of the same file in a group (and the record before it, null at the head), or null.
CMediaFileEntry* FindFileInGroup(const CFileGroup* group, const CMediaFileEntry& entry,
                                 CMediaFileEntry** pPrevious = nullptr);
// The genre's record of the same file, in whichever group of the current grouping it hangs (a
// file is in a genre's album at most once, whatever library its rows name); its group and the
// record before it. Null when the album lacks the file.
CMediaFileEntry* FindAlbumRecord(int genre, const CMediaFileEntry& entry, CFileGroup** pGroup = nullptr,
                                 CMediaFileEntry** pPrevious = nullptr);
// Unlinks and frees a record of a group; the group's count drops by one.
void UnlinkGroupRecord(CFileGroup* group, CMediaFileEntry* entry, CMediaFileEntry* previous);

// The album may take one more registration.
inline bool CanRegister(int genre)
{
    return IsValidGenre(genre) && g_nNewRegistrations[genre] < MAX_REGISTRATIONS;
}
// Registers a copy of the record in the genre's album: at the end of the group of its key, or
// in a new group of that name appended to the grouping. TRUE when the album gained the file
// (FALSE: it was there already, in any group, the genre has no grouping or memory ran out). The
// copy has no successor and keeps every field of the record.
BOOL AddRecordToAlbum(int genre, const CMediaFileEntry& entry);
// Takes the file out of the album, whichever group holds it. TRUE when a record was taken out.
BOOL RemoveRecordFromAlbum(int genre, const CMediaFileEntry& entry);
// A search row's check box changed: registered puts the file into the album, unregistered takes
// it out. The change in the album's size: +1, -1 or 0.
int ApplyRegistration(int genre, const CMediaFileEntry& entry, BOOL registered);
// The album's size by walking the genre's current grouping.
int CountAlbumRecords(int genre);

// The play list's entry of the same file (and the entry before it), or null.
CMediaFileEntry* FindPlayListEntry(int genre, const CMediaFileEntry& entry, CMediaFileEntry** pPrevious = nullptr);
// An album row's check box: add appends a copy (checked for playing) unless the file is there;
// not add takes the file out when it is there. TRUE when the play list changed; then
// g_lastToggledEntry holds the record (checked).
bool TogglePlayListEntry(int genre, const CMediaFileEntry& entry, bool add);
// The file is checked for playing in the play list: its entry's check is set, or a checked copy
// is appended.
void AddToPlayList(int genre, const CMediaFileEntry& entry);
// Takes the first entry of the file out of the play list. TRUE when one was there.
BOOL RemoveFromPlayList(int genre, const CMediaFileEntry& entry);
// Sets the play flag of the file's album record: looked up in the shown group when one is named,
// else wherever it hangs. TRUE when the record was found.
BOOL SetAlbumPlayFlag(int genre, const CMediaFileEntry& entry, const char* shownGroup, BYTE value);
// Sets the check flag of the file in the search results the lists show (slot 1 of the snapshot
// or live set, as g_bShowSearchSnapshot says): the bucket named by the record's extension, the
// first record of the same file. TRUE when found.
BOOL MarkSearchResult(int genre, const CMediaFileEntry& entry, BYTE value);

// Moves the file to another library. With a shown group (named): from that group to the group
// named `library` of the current grouping (never into the shown group itself). Without one: from
// the group of its own key to the group of its new key, only when its library differs. The moved record gets the new library
// name and goes to the target's end. TRUE when the record moved; a missing source record or
// target group leaves everything as it was.
BOOL MoveRecordToLibrary(int genre, const CMediaFileEntry& entry, const char* shownGroup, const char* library);
// The play list's entry of the file gets a new library name. TRUE when found.
BOOL RenamePlayListLibrary(int genre, const CMediaFileEntry& entry, const char* library);

// The records a file list shows for an album group of the genre's current grouping: every group
// in order when the name is empty, else the first group of that name. *pEmptyGroup (when given)
// is set to the first shown group without files, null when none.
std::vector<const CMediaFileEntry*> CollectGroupRecords(int genre, const char* groupName,
                                                        const CFileGroup** pEmptyGroup = nullptr);
// Stores rows into a group of a grouping in their order: the group's records are replaced by
// copies of the given ones. The album's size changes by the difference. FALSE (nothing changed)
// when the group does not exist or memory runs out.
BOOL RewriteGroup(int genre, int kind, const char* groupName, const std::vector<CMediaFileEntry>& records);

// Icon of an extension in the small image list of a genre: its position i in the genre's
// extension table (exact bytes) as i mod 3 (music), 6 (image) or 9 (video); an extension not in
// the table gets the last entry's icon (count - 1, so -1 for an empty table).
int GetExtIconIndex(int genre, const char* ext);

// Search results in pages of 1000 rows. A plan says which result ordinals (counted from 0 over
// the buckets in order) a load adds, the pages shown afterwards and the status lines it shows.
enum { SEARCH_PAGE_ROWS = 1000 };
struct SearchPageStatus {
    UINT nID;     // 0 none, else the loading status (left) or the completed status
    int nTotal;
    int nLeft;
};
struct SearchPagePlan {
    int nFirst = 0;           // ordinals [nFirst, nEnd) are added
    int nEnd = 0;
    int nPagesShown = 0;
    BOOL bPaged = FALSE;      // more than the first page exists: further pages may be appended
    std::vector<SearchPageStatus> statuses;
};
SearchPagePlan PlanFirstSearchPage(int total);
SearchPagePlan PlanSearchPage(int total, int pagesShown, int page);
// The status of a list holding `rows` of `total` results (shown after every load of the
// results); nID 0 when there are no results.
SearchPageStatus SearchLoadStatus(int rows, int total);
// The text of a page status: "%d files left on the %s genre search for %d files." takes (left,
// genre, total), its Korean form (genre, total, left); the completed text takes the genre. Each
// %d or %s of the format takes the next argument as text, so a format that does not match its
// arguments shows wrong words, never reads beyond them. At most 255 bytes.
CString FormatSearchPageStatus(const char* format, const SearchPageStatus& status, const char* genreName,
                               BOOL koreanOrder);

// The widths of the file lists' columns for a list W pixels wide (album: Name, Position, Type,
// Library, Size, Time; search: Name, Position, Type, Size, Time). Empty when W leaves no room.
std::vector<int> ComputeFileListColumnWidths(int width, BOOL searchLayout);

// The Move-to-library menu: entry i has the command id MOVE_COMMAND_FIRST + i. The library index
// of a command's whole 32-bit id, or -1 when the id is outside the menu or past the `count`
// names it was built from.
enum { MOVE_COMMAND_FIRST = 100000, MOVE_COMMAND_LAST = 110000 };
int MoveCommandLibraryIndex(WPARAM wParam, int count);
