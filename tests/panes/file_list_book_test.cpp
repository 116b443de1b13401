// What the file lists' rows do to the albums, the play lists and the search results, over tiny
// tables; the search pages' arithmetic and status texts; icons and column widths.
#include "panes/FileListBook.h"
#include "panes/AlbumTables.h"
#include "panes/MediaListState.h"
#include "../library/LibraryTestUtil.h"
#include "FileListTestUtil.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using library_test::GroupShape;
using library_test::RecordFields;
using library_test::ShapeOf;
using namespace file_list_test;

// Fixture for the tests that work on the global album, play list and search tables. Both SetUp and
// TearDown put globals back, because one test's grouping or search state would otherwise decide
// the result of the next.
class FileListBook : public library_test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // Grouping by library makes a record's library its group key, so the shapes below can be
        // read straight from the records that went in.
        g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    }
    void TearDown() override
    {
        // Runs for each test, also for those that never built search tables, and before the base
        // class takes down its own state.
        CSearchResultStore().FreeSlot(SEARCH_SLOT);
        g_bShowSearchSnapshot = 0;
        LibraryTest::TearDown();
    }
    // The central rule of these tests: the running counter, changed by each registration and
    // removal, must equal what CountAlbumRecords finds in the album itself.
    static void ExpectCountIsAlbumSize(int genre = GENRE_MUSIC)
    {
        EXPECT_EQ(g_nNewRegistrations[genre], CountAlbumRecords(genre));
    }
};

TEST_F(FileListBook, RegisteringFilesGroupsThemByKeyOnceEach)
{
    // A record made with the name alone lies in C:\M and carries the library "My Music"; the other
    // arguments replace folder, extension and library in that order.
    EXPECT_TRUE(AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3")));
    EXPECT_TRUE(AddRecordToAlbum(GENRE_MUSIC, Rec("b.mp3", "D:\\X", "WAV", "Live")));
    EXPECT_TRUE(AddRecordToAlbum(GENRE_MUSIC, Rec("c.mp3")));
    EXPECT_FALSE(AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3")));              // the same file again
    EXPECT_TRUE(AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3", "C:\\Other")));  // same name, other folder
    // Five calls, four accepted. Groups stand in the order their keys first appeared and records
    // in the order they were added. The second "a.mp3" stays because its folder differs, so name
    // and folder together tell files apart.
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (GroupShape{{"My Music", {"a.mp3", "c.mp3", "a.mp3"}}, {"Live", {"b.mp3"}}}));
    EXPECT_EQ(GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC)->nGroups, 2);
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 4);

    // The copy keeps every field; the caller's record is not linked.
    const CMediaFileEntry* stored = GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC)->pHead->pNext->pHead;
    // The second group is "Live", whose only record is the copy of b.mp3. Its null pNext shows
    // that the copy ends its own chain and took over no link.
    EXPECT_STREQ(stored->szExt, "WAV");
    EXPECT_EQ(GetEntrySize(*stored), 5000u);
    EXPECT_STREQ(stored->szPlayTime, "3:00");
    EXPECT_EQ(stored->pNext, nullptr);

    // Unregistering takes out only the file itself, head or middle; unknown files change nothing.
    EXPECT_TRUE(RemoveRecordFromAlbum(GENRE_MUSIC, Rec("c.mp3")));
    // With c.mp3 gone the chain is the two "a.mp3" files. This takes out the one in C:\M, at the
    // head; repeating the call must fail although the namesake from C:\Other is still there.
    EXPECT_TRUE(RemoveRecordFromAlbum(GENRE_MUSIC, Rec("a.mp3")));
    EXPECT_FALSE(RemoveRecordFromAlbum(GENRE_MUSIC, Rec("a.mp3")));
    EXPECT_FALSE(RemoveRecordFromAlbum(GENRE_MUSIC, Rec("zz.mp3", "D:\\X", "WAV", "Nowhere")));
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"My Music", {"a.mp3"}}, {"Live", {"b.mp3"}}}));
    // The group's nCount is stored apart from the links, so it is checked on its own: three
    // records less two removals leave 1.
    EXPECT_EQ(GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC)->pHead->nCount, 1);
    ExpectCountIsAlbumSize();

    // The decision of a clicked search row: +1, -1 or 0.
    EXPECT_EQ(ApplyRegistration(GENRE_MUSIC, Rec("n.mp3"), TRUE), 1);
    // The result is the change really made to the album, not the wish: registering a file already
    // there gives 0, as does unregistering one that has gone.
    EXPECT_EQ(ApplyRegistration(GENRE_MUSIC, Rec("n.mp3"), TRUE), 0);
    EXPECT_EQ(ApplyRegistration(GENRE_MUSIC, Rec("n.mp3"), FALSE), -1);
    EXPECT_EQ(ApplyRegistration(GENRE_MUSIC, Rec("n.mp3"), FALSE), 0);
    ExpectCountIsAlbumSize();
}

// A file is in a genre's album once, whatever library the record that names it carries (a
// search result names the genre's own library, the album may hold the file in another one).
TEST_F(FileListBook, AFileIsInTheAlbumOnceWhateverLibraryNamesIt)
{
    struct Case {
        int kind;
        const char* asked;   // the library of the record registered again or unregistered
    };
    // The stored record says "Rock", so under library grouping the keys "My Music" and "" both
    // point to the wrong group and a lookup by key alone would miss the file. Under drive or
    // extension grouping the key does not involve the library.
    const Case cases[] = {{GROUPING_LIBRARY, "My Music"}, {GROUPING_LIBRARY, ""}, {GROUPING_DRIVE, "My Music"},
                          {GROUPING_EXT, "Other"}};
    for (const Case& c : cases) {
        // Each case starts from an empty library. The sets must be allocated again after a reset,
        // as nothing can be registered without them.
        ResetMediaLibrary();
        ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
        g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
        ASSERT_TRUE(AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3", "C:\\M", "MP3", "Rock")));
        ASSERT_TRUE(AddRecordToAlbum(GENRE_MUSIC, Rec("b.mp3", "C:\\M", "MP3", "Rock")));
        // The files went in under library grouping; only now is the album brought to the case's
        // grouping, so the search below has to work on regrouped records.
        ASSERT_TRUE(EnsureGenreGrouping(GENRE_MUSIC, c.kind));
        const CMediaFileEntry asked = Rec("a.mp3", "C:\\M", "MP3", c.asked);
        CFileGroup* group = nullptr;
        // Besides the record, the lookup hands back the group that really holds it, which need not
        // be the one the asked record's key names.
        const CMediaFileEntry* found = FindAlbumRecord(GENRE_MUSIC, asked, &group);
        ASSERT_NE(found, nullptr) << c.kind << " " << c.asked;
        EXPECT_STREQ(found->szLibrary, "Rock");
        // Pointer equality: searching that group with the differing library must give the very
        // same record, not an equal copy.
        EXPECT_EQ(FindFileInGroup(group, asked), found);
        EXPECT_FALSE(AddRecordToAlbum(GENRE_MUSIC, asked)) << c.kind << " " << c.asked;
        EXPECT_EQ(ApplyRegistration(GENRE_MUSIC, asked, TRUE), 0);
        EXPECT_EQ(CountAlbumRecords(GENRE_MUSIC), 2);
        // An empty group name stands for "no particular group shown", so the flag may be set
        // wherever the file is. The pointer found earlier sees the change, as the record is
        // altered in place.
        EXPECT_TRUE(SetAlbumPlayFlag(GENRE_MUSIC, asked, "", 1));
        EXPECT_EQ(found->bChecked, 1);
        EXPECT_TRUE(RemoveRecordFromAlbum(GENRE_MUSIC, asked)) << c.kind << " " << c.asked;
        EXPECT_EQ(FindAlbumRecord(GENRE_MUSIC, asked), nullptr);
        EXPECT_EQ(ApplyRegistration(GENRE_MUSIC, asked, FALSE), 0);
        // ShapeOf is asked for the library grouping, so the album goes back to it first. Only
        // b.mp3 may be left under "Rock", and no group may have appeared for the asked library.
        ASSERT_TRUE(EnsureGenreGrouping(GENRE_MUSIC, GROUPING_LIBRARY));
        EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"Rock", {"b.mp3"}}})) << c.kind << " " << c.asked;
        ExpectCountIsAlbumSize();
    }
}

TEST_F(FileListBook, KeysFollowTheGenresCurrentGrouping)
{
    struct Case {
        int kind;
        const char* group;
    };
    // One record gives three keys: the drive letter of D:\X, its extension field and its library.
    // The extension key is "WAV" although the file is called b.avi, so it comes from the field and
    // not from the name.
    const Case cases[] = {{GROUPING_DRIVE, "D"}, {GROUPING_EXT, "WAV"}, {GROUPING_LIBRARY, "Live"}};
    for (const Case& c : cases) {
        ResetMediaLibrary();
        ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
        g_nGroupingMode[GENRE_VIDEO] = c.kind;
        EXPECT_TRUE(AddRecordToAlbum(GENRE_VIDEO, Rec("b.avi", "D:\\X", "WAV", "Live")));
        EXPECT_EQ(ShapeOf(c.kind, GENRE_VIDEO), (GroupShape{{c.group, {"b.avi"}}})) << c.kind;
        // The modulo keeps the index within 0 to 2. One of the other groupings is looked at, and
        // it must hold no groups: a registration fills the current grouping only.
        EXPECT_TRUE(ShapeOf((c.kind + 1) % 3, GENRE_VIDEO).empty());
    }
    // Without allocated groupings nothing is registered or counted.
    ResetMediaLibrary();
    // The reset is not followed by AllocAlbumSets here, so the call has to refuse and leave the
    // counter at 0.
    EXPECT_FALSE(AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3")));
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 0);
}

TEST_F(FileListBook, PlayListToggleNeverDuplicatesAndRemembersTheFile)
{
    // The last argument is the wanted state, not a flip. A call returns true only when it changed
    // the list, so asking twice for the same state gives true, then false.
    EXPECT_TRUE(TogglePlayListEntry(GENRE_MUSIC, Rec("a.mp3"), true));
    EXPECT_STREQ(g_lastToggledEntry.szFileName, "a.mp3");
    EXPECT_EQ(g_lastToggledEntry.bChecked, 1);
    EXPECT_FALSE(TogglePlayListEntry(GENRE_MUSIC, Rec("a.mp3"), true));
    EXPECT_TRUE(TogglePlayListEntry(GENRE_MUSIC, Rec("b.mp3"), true));
    EXPECT_EQ(PlayListNames(GENRE_MUSIC), (std::vector<std::string>{"a.mp3", "b.mp3"}));
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].pHead->bChecked, 1);
    EXPECT_TRUE(TogglePlayListEntry(GENRE_MUSIC, Rec("a.mp3"), false));
    // Removal is remembered too: b.mp3 was the last one added, yet the entry now names a.mp3, the
    // file just taken off.
    EXPECT_STREQ(g_lastToggledEntry.szFileName, "a.mp3");
    EXPECT_FALSE(TogglePlayListEntry(GENRE_MUSIC, Rec("a.mp3"), false));
    EXPECT_EQ(PlayListNames(GENRE_MUSIC), (std::vector<std::string>{"b.mp3"}));
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 1);

    // Registering an entry already listed only checks it.
    g_GenrePlayLists[GENRE_MUSIC].pHead->bChecked = 0;
    // The head is b.mp3 with its check just cleared. Adding it again must find that entry and set
    // the check, while c.mp3 is new and goes to the end.
    AddToPlayList(GENRE_MUSIC, Rec("b.mp3"));
    AddToPlayList(GENRE_MUSIC, Rec("c.mp3"));
    EXPECT_EQ(PlayListNames(GENRE_MUSIC), (std::vector<std::string>{"b.mp3", "c.mp3"}));
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].pHead->bChecked, 1);
    EXPECT_TRUE(RemoveFromPlayList(GENRE_MUSIC, Rec("c.mp3")));
    EXPECT_FALSE(RemoveFromPlayList(GENRE_MUSIC, Rec("c.mp3")));
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 1);
    // The play list is never the album: its count stays apart.
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 0);
}

TEST_F(FileListBook, PlayFlagsAndSearchMarksFindTheirRecord)
{
    AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("b.mp3", "C:\\M", "MP3", "Live"));
    EXPECT_TRUE(SetAlbumPlayFlag(GENRE_MUSIC, Rec("b.mp3", "C:\\M", "MP3", "Live"), "", 1));
    EXPECT_TRUE(SetAlbumPlayFlag(GENRE_MUSIC, Rec("a.mp3"), "My Music", 1));
    // A named group limits the search to that group, so a file that is in the album but under "My
    // Music" is refused for "Live".
    EXPECT_FALSE(SetAlbumPlayFlag(GENRE_MUSIC, Rec("a.mp3"), "Live", 1));   // not in the shown group
    GenreGroupList* list = GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC);
    EXPECT_EQ(list->pHead->pHead->bChecked, 1);
    EXPECT_EQ(list->pHead->pNext->pHead->bChecked, 1);

    // The extension table has to be set before the search tables are built, since results are kept
    // in one bucket for each extension position.
    SetDefaultExtTable();
    ASSERT_TRUE(BuildSearchTables(SEARCH_SLOT));
    CMediaFileEntry* found = NewMediaFileEntry();
    *found = Rec("s.wav", "C:\\S", "WAV");
    // Position 1 is WAV in the default music table (MP3, WAV, WMA), so the bucket matches the
    // record's extension.
    AppendSearchResult(SEARCH_SLOT, GENRE_MUSIC, 1, found);
    g_bShowSearchSnapshot = 0;
    EXPECT_TRUE(MarkSearchResult(GENRE_MUSIC, Rec("s.wav", "C:\\S", "WAV"), 1));
    EXPECT_EQ(found->bChecked, 1);
    // Same name and folder, but the extension leads to the MP3 bucket, where the file is not.
    EXPECT_FALSE(MarkSearchResult(GENRE_MUSIC, Rec("s.wav", "C:\\S", "MP3"), 0));  // other bucket
    g_bShowSearchSnapshot = 1;   // no snapshot taken: nothing to mark
    EXPECT_FALSE(MarkSearchResult(GENRE_MUSIC, Rec("s.wav", "C:\\S", "WAV"), 0));
    // Both refused calls asked for mark 0, so a mark still at 1 shows that neither touched the
    // live result.
    EXPECT_EQ(found->bChecked, 1);
}

TEST_F(FileListBook, MovingToALibraryNeedsTheTargetGroup)
{
    // Start: "My Music" holds a and b, "Live" holds c. Since the target must be an existing group,
    // c.mp3 is what makes "Live" a possible target.
    AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("b.mp3"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("c.mp3", "C:\\M", "MP3", "Live"));
    // Without a shown group the file goes from its own group to its new key's group.
    EXPECT_TRUE(MoveRecordToLibrary(GENRE_MUSIC, Rec("a.mp3"), "", "Live"));
    // A missing target leaves the file where it is, with its library.
    EXPECT_FALSE(MoveRecordToLibrary(GENRE_MUSIC, Rec("b.mp3"), "", "Nowhere"));
    EXPECT_FALSE(MoveRecordToLibrary(GENRE_MUSIC, Rec("b.mp3"), "My Music", "Nowhere"));
    // The same library moves nothing.
    EXPECT_FALSE(MoveRecordToLibrary(GENRE_MUSIC, Rec("b.mp3"), "", "My Music"));
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (GroupShape{{"My Music", {"b.mp3"}}, {"Live", {"c.mp3", "a.mp3"}}}));
    // With a shown group: from that group.
    EXPECT_TRUE(MoveRecordToLibrary(GENRE_MUSIC, Rec("c.mp3", "C:\\M", "MP3", "Live"), "Live", "My Music"));
    EXPECT_FALSE(MoveRecordToLibrary(GENRE_MUSIC, Rec("b.mp3"), "Live", "My Music"));  // not in it
    // c.mp3 left "Live" and was put at the end of "My Music"; the refused call for b.mp3 changed
    // nothing.
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"My Music", {"b.mp3", "c.mp3"}}, {"Live", {"a.mp3"}}}));
    // Out of the shown group into itself: nothing moves, the record keeps its place.
    EXPECT_FALSE(MoveRecordToLibrary(GENRE_MUSIC, Rec("b.mp3"), "My Music", "My Music"));
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"My Music", {"b.mp3", "c.mp3"}}, {"Live", {"a.mp3"}}}));
    GenreGroupList* list = GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC);
    // Moving also rewrites the record's own library: c.mp3, second in "My Music", no longer says
    // "Live", and a.mp3 now does. Group and field must agree, or a later regrouping would send the
    // file elsewhere.
    EXPECT_STREQ(list->pHead->pHead->pNext->szLibrary, "My Music");
    EXPECT_STREQ(list->pHead->pNext->pHead->szLibrary, "Live");
    EXPECT_EQ(list->pHead->nCount, 2);
    EXPECT_EQ(list->pHead->pNext->nCount, 1);
    ExpectCountIsAlbumSize();

    AddToPlayList(GENRE_MUSIC, Rec("a.mp3"));
    // In the play list only the library field changes, and the entry keeps its place. A file that
    // is not listed gives false.
    EXPECT_TRUE(RenamePlayListLibrary(GENRE_MUSIC, Rec("a.mp3"), "Live"));
    EXPECT_STREQ(g_GenrePlayLists[GENRE_MUSIC].pHead->szLibrary, "Live");
    EXPECT_FALSE(RenamePlayListLibrary(GENRE_MUSIC, Rec("b.mp3"), "Live"));
}

TEST_F(FileListBook, ShownRecordsAndGroupRewrite)
{
    AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("b.mp3", "C:\\M", "MP3", "Live"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("c.mp3"));
    // The name contains a printf specifier and must come back unchanged, which fails if it is ever
    // used as a format.
    AppendFileGroup(GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC), NewFileGroup("Empty %d"));
    auto names = [](const std::vector<const CMediaFileEntry*>& v) {
        std::vector<std::string> n;
        for (const CMediaFileEntry* e : v) n.push_back(e->szFileName);
        return n;
    };
    const CFileGroup* empty = nullptr;
    // With no group named, records come group by group, so c.mp3 precedes b.mp3 although it was
    // registered later. The out parameter reports the group without records.
    EXPECT_EQ(names(CollectGroupRecords(GENRE_MUSIC, "", &empty)), (std::vector<std::string>{"a.mp3", "c.mp3", "b.mp3"}));
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty->szName, "Empty %d");
    // The pointer still holds the group from the call before, so the null below shows that each
    // call resets it. A missing group also gives null, which tells it apart from an empty one.
    EXPECT_EQ(names(CollectGroupRecords(GENRE_MUSIC, "Live", &empty)), (std::vector<std::string>{"b.mp3"}));
    EXPECT_EQ(empty, nullptr);
    EXPECT_TRUE(CollectGroupRecords(GENRE_MUSIC, "Nowhere", &empty).empty());
    EXPECT_EQ(empty, nullptr);

    // The group takes the rows' order; other groups keep their records.
    EXPECT_TRUE(RewriteGroup(GENRE_MUSIC, GROUPING_LIBRARY, "My Music", {Rec("c.mp3"), Rec("a.mp3")}));
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (GroupShape{{"My Music", {"c.mp3", "a.mp3"}}, {"Live", {"b.mp3"}}, {"Empty %d", {}}}));
    // A missing group is not created: the result is false and the count of groups stays 3.
    EXPECT_FALSE(RewriteGroup(GENRE_MUSIC, GROUPING_LIBRARY, "Nowhere", {Rec("x.mp3")}));
    EXPECT_EQ(GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC)->nGroups, 3);
    ExpectCountIsAlbumSize();
}

TEST_F(FileListBook, IconIndexByExtensionPosition)
{
    SetDefaultExtTable();  // music MP3 WAV WMA; image 6; video 9
    struct Case {
        int genre;
        const char* ext;
        int icon;
    };
    // The icon is the extension's position in its genre's table. Matching is case-sensitive, and
    // an unknown extension takes the last position: "OGG" and "mp3" give 2 of music's three, "XYZ"
    // gives 8 of video's nine.
    const Case cases[] = {
        {GENRE_MUSIC, "MP3", 0}, {GENRE_MUSIC, "WMA", 2}, {GENRE_MUSIC, "OGG", 2}, {GENRE_MUSIC, "mp3", 2},
        {GENRE_IMAGE, "BMP", 0}, {GENRE_IMAGE, "TIFF", 5}, {GENRE_VIDEO, "WMV", 8}, {GENRE_VIDEO, "TS", 7},
        {GENRE_VIDEO, "XYZ", 8},
    };
    for (const Case& c : cases) EXPECT_EQ(GetExtIconIndex(c.genre, c.ext), c.icon) << c.genre << " " << c.ext;
    // Positions past the icon count wrap round it.
    std::vector<ExtFileEntry> many;
    for (int i = 0; i < 8; ++i) {
        ExtFileEntry e;
        e.bChecked = 1;
        snprintf(e.szExt, sizeof e.szExt, "E%d", i);
        many.push_back(e);
    }
    SetGenreExtTable(GENRE_MUSIC, many);
    // Position 7 wraps round to icon 1.
    EXPECT_EQ(GetExtIconIndex(GENRE_MUSIC, "E7"), 1);
    // With an empty table there is no last position to fall back on, so the answer is -1 even for
    // "MP3".
    SetGenreExtTable(GENRE_MUSIC, {});
    EXPECT_EQ(GetExtIconIndex(GENRE_MUSIC, "MP3"), -1);
}

TEST(SearchPages, PlansForTheEdgeCounts)
{
    using S = SearchPageStatus;
    // Compares the status lists field by field and in order, as the order in which the lines are
    // shown matters.
    auto same = [](const std::vector<S>& a, const std::vector<S>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].nID != b[i].nID || a[i].nTotal != b[i].nTotal || a[i].nLeft != b[i].nLeft) return false;
        return true;
    };
    const UINT L = IDS_STATUS_SEARCH_PAGE_LEFT, C = IDS_STATUS_SEARCH_LOADED;

    // A page is 1000 results. One less fits without paging, so the plan carries no status line;
    // exactly 1000 already counts as paged and reports 0 left.
    SearchPagePlan p = PlanFirstSearchPage(999);
    EXPECT_EQ(p.nEnd, 999);
    EXPECT_FALSE(p.bPaged);
    EXPECT_TRUE(p.statuses.empty());

    p = PlanFirstSearchPage(1000);
    EXPECT_EQ(p.nEnd, 1000);
    EXPECT_TRUE(p.bPaged);
    EXPECT_TRUE(same(p.statuses, {{L, 1000, 0}}));
    p = PlanSearchPage(1000, 1, 1);   // a further scroll adds nothing
    EXPECT_EQ(p.nEnd - p.nFirst, 0);
    EXPECT_TRUE(p.statuses.empty());

    // 2500 results: the first page leaves 1500, the second covers 1000 to 2000 and leaves 500, and
    // the third is cut at 2500. nEnd is exclusive, so nEnd - nFirst is the number of rows to add.
    p = PlanFirstSearchPage(2500);
    EXPECT_EQ(p.nPagesShown, 1);
    EXPECT_TRUE(same(p.statuses, {{L, 2500, 1500}}));
    p = PlanSearchPage(2500, 1, 1);
    EXPECT_EQ(p.nFirst, 1000);
    EXPECT_EQ(p.nEnd, 2000);
    EXPECT_EQ(p.nPagesShown, 2);
    EXPECT_TRUE(same(p.statuses, {{L, 2500, 500}}));
    p = PlanSearchPage(2500, 2, 2);
    EXPECT_EQ(p.nFirst, 2000);
    EXPECT_EQ(p.nEnd, 2500);
    EXPECT_EQ(p.nPagesShown, 3);
    EXPECT_TRUE(same(p.statuses, {{C, 2500, 0}}));

    // A later page that is full and also the last gives both lines, "0 left" and then "completed";
    // the short last page above gives only the second.
    p = PlanSearchPage(2000, 1, 1);   // the last page ends exactly at the total
    EXPECT_EQ(p.nEnd, 2000);
    EXPECT_TRUE(same(p.statuses, {{L, 2000, 0}, {C, 2000, 0}}));

    // ID 0 means there is nothing to report, which is the case when there are no results.
    EXPECT_EQ(SearchLoadStatus(0, 0).nID, 0u);
    EXPECT_EQ(SearchLoadStatus(999, 999).nID, C);
    EXPECT_EQ(SearchLoadStatus(1000, 2500).nLeft, 1500);
    // 2,000,000,000 pages of 1000 do not fit a 32-bit int, so the start must be limited to the
    // total before it is used. The outcome is an empty range at 50000.
    p = PlanSearchPage(50000, 1, 2000000000);   // absurd pages stay in range
    EXPECT_EQ(p.nFirst, 50000);
    EXPECT_EQ(p.nEnd, 50000);
}

TEST(SearchPages, StatusTextsTakeTheirLanguagesOrder)
{
    // The fields are ID, total and left. With FALSE the arguments go in as left, genre, total;
    // with TRUE as genre, total, left. Each format therefore needs the flag that matches its order
    // of specifiers.
    SearchPageStatus left{IDS_STATUS_SEARCH_PAGE_LEFT, 2500, 1500};
    EXPECT_STREQ(FormatSearchPageStatus("%d files left on the %s genre search for %d files.", left, "Music", FALSE),
                 "1500 files left on the Music genre search for 2500 files.");
    EXPECT_STREQ(FormatSearchPageStatus("[%s] %d / %d", left, "M", TRUE), "[M] 2500 / 1500");
    SearchPageStatus done{IDS_STATUS_SEARCH_LOADED, 10, 0};
    EXPECT_STREQ(FormatSearchPageStatus("Loading completed on the %s genre search.", done, "Video", FALSE),
                 "Loading completed on the Video genre search.");
    // A format that does not fit its arguments never reads past them.
    EXPECT_STREQ(FormatSearchPageStatus("%s %s %s %s %d%% %n", done, "G", FALSE), "G    % %n");
    // The text is cut at 255 characters, however long the format is.
    std::string longFormat(600, 'x');
    EXPECT_EQ(FormatSearchPageStatus(longFormat.c_str(), left, "G", FALSE).GetLength(), 255);
}

TEST(FileListColumns, WidthsForTheListWidth)
{
    struct Case {
        int width;
        BOOL search;
        std::vector<int> widths;
    };
    // Below 450 all columns are equal, and the figures fit a margin of 25: 235 / 6 = 39 and 235 /
    // 5 = 47, rounded down. From 450 on the first two columns grow while others stay at 70. A
    // width of 25 or less leaves no room and gives an empty list, which callers must expect.
    const Case cases[] = {
        {260, FALSE, {39, 39, 39, 39, 39, 39}},
        {449, FALSE, {70, 70, 70, 70, 70, 70}},
        {450, FALSE, {82, 82, 70, 48, 70, 70}},
        {535, FALSE, {116, 116, 70, 67, 70, 70}},
        {535, TRUE, {150, 150, 70, 70, 70}},
        {260, TRUE, {47, 47, 47, 47, 47}},
        {25, FALSE, {}},
        {0, TRUE, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ComputeFileListColumnWidths(c.width, c.search), c.widths) << c.width;
}

TEST(MoveCommands, WholeIdsWithinTheMenusNames)
{
    struct Case {
        WPARAM id;
        int count;
        int index;
    };
    // The index is the ID less 100000, valid below the count and at most 10000, so 110001 fails
    // even with 20000 names. The ID is compared whole: one cut to its low 16 bits, or one with a
    // bit set above the low 32, must not pass for a move command. 42785 is an ordinary menu
    // command.
    const Case cases[] = {
        {100000, 3, 0}, {100002, 3, 2}, {100003, 3, -1}, {99999, 3, -1}, {110000, 10001, 10000},
        {110001, 20000, -1}, {100000 & 0xFFFF, 100000, -1}, {((WPARAM)1 << 32) | 100000, 3, -1},
        {100000, 0, -1}, {42785, 100000, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MoveCommandLibraryIndex(c.id, c.count), c.index) << c.id << " " << c.count;
}

// Any sequence of registrations, unregistrations, moves and rewrites keeps the count equal to
// the album's size.
TEST_F(FileListBook, CountEqualsAlbumSizeAfterAnySequence)
{
    // The fixed seed lets a failing step be repeated with the same build.
    std::mt19937 rng(15);
    const char* libs[] = {"My Music", "Live", "Mix"};
    // All three groups exist from the start, because a move to a missing group is refused and
    // would test nothing.
    for (const char* lib : libs) AppendFileGroup(GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC), NewFileGroup(lib));
    for (int step = 0; step < 3000; ++step) {
        char name[16];
        // Only 40 names in one folder, each step with a library drawn at random, so files are
        // often met again under a library other than the one they are stored in.
        snprintf(name, sizeof name, "f%u.mp3", (unsigned)(rng() % 40));
        CMediaFileEntry e = Rec(name, "C:\\M", "MP3", libs[rng() % 3]);
        // Registering has two of the five cases and unregistering one, so the album fills up
        // enough for moves and rewrites to find records.
        switch (rng() % 5) {
        case 0:
        case 1:
            if (CanRegister(GENRE_MUSIC)) ApplyRegistration(GENRE_MUSIC, e, TRUE);
            break;
        case 2: ApplyRegistration(GENRE_MUSIC, e, FALSE); break;
        case 3: MoveRecordToLibrary(GENRE_MUSIC, e, rng() % 2 ? "" : libs[rng() % 3], libs[rng() % 3]); break;
        // The rows are copied by value before the rewrite, since the collected pointers lead into
        // the very group that is about to be replaced.
        default: {
            std::vector<CMediaFileEntry> rows;
            for (const CMediaFileEntry* r : CollectGroupRecords(GENRE_MUSIC, libs[0])) rows.push_back(*r);
            // Half of the time the last row is dropped, so the rewrite shrinks the group and the
            // counter has to fall with it.
            if (rng() % 2 && !rows.empty()) rows.pop_back();
            RewriteGroup(GENRE_MUSIC, GROUPING_LIBRARY, libs[0], rows);
        }
        }
        // Checked after every step, so the message names the first step that broke the rule.
        ASSERT_EQ(g_nNewRegistrations[GENRE_MUSIC], CountAlbumRecords(GENRE_MUSIC)) << "step " << step;
        // Two further rules for each group: its records carry the group's name as their library,
        // and nCount equals the length of the chain.
        for (CFileGroup* g = GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC)->pHead; g; g = g->pNext) {
            int n = 0;
            for (CMediaFileEntry* r = g->pHead; r; r = r->pNext) {
                ++n;
                ASSERT_STREQ(r->szLibrary, g->szName);
            }
            ASSERT_EQ(n, g->nCount);
        }
    }
}

}  // namespace
