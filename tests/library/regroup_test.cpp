// Moving a genre's records between the drive, extension and library groupings, and emptying a
// named group.
#include "LibraryTestUtil.h"
#include <algorithm>
#include <map>

using namespace library_test;

namespace {
// Fills small group tables in the global media library, runs CAlbumStore's regrouping and emptying
// on them, and compares groups, record order and counts with literal expected shapes. Build turns
// a GroupShape of record names into real groups and ShapeOf reads them back in the same form, so
// input and expectation are written alike. The group lists and g_nGroupingMode are shared state: a
// test fills a grouping and the mode has to agree with it before RegroupGenre is called, unless
// the mismatch is what is being tested.
const char kNoDrive = 0;
// name -> record: drive, extension, library
const std::map<std::string, RecordFields> kRecords = {
    {"a", {'C', "a", "C:\\M", "MP3", "My Music", 1, "", 0}},
    {"b", {'D', "b", "D:\\M", "WAV", "Rock", 2, "", 0}},
    {"c", {'C', "c", "C:\\M", "WAV", "My Music", 3, "", 0}},
    {"d", {'E', "d", "E:\\M", "MP3", "Rock", 4, "", 0}},
    {"e", {kNoDrive, "e", "", "", "", 5, "", 0}},
    {"f", {'C', "f", "C:\\M", "FLAC", "rock", 6, "", 0}},
    {"k", {'C', "k", "C:\\M", "MP3", "\xB3\xBB\x20\xC0\xBD\xBE\xC7", 7, "", 0}},  // Korean library
};

// Appends to whatever groups the list already holds, so building the same kind twice adds up
// instead of replacing. It leaves g_nGroupingMode alone; the caller sets that. A record name
// missing from kRecords makes at() throw.
void Build(int kind, const GroupShape& shape)
{
    GenreGroupList* list = GetGenreGroupList(kind, GENRE_MUSIC);
    for (const auto& [name, records] : shape) {
        CFileGroup* g = NewFileGroup(name.c_str());
        for (const std::string& r : records) AppendGroupRecord(g, MakeEntry(kRecords.at(r)));
        AppendFileGroup(list, g);
    }
}

// Every record of the genre, in any grouping, with how often it is linked.
std::map<std::string, int> LinkedRecords()
{
    // The counts run over all grouping kinds together: a record linked in both the old and the new
    // grouping shows up as 2, and a lost one has no key at all.
    std::map<std::string, int> seen;
    for (int kind = 0; kind < GROUPING_KIND_COUNT; ++kind)
        for (const auto& group : ShapeOf(kind, GENRE_MUSIC))
            for (const std::string& name : group.second) ++seen[name];
    return seen;
}

int RecordsIn(int kind)
{
    int n = 0;
    for (const auto& group : ShapeOf(kind, GENRE_MUSIC)) n += (int)group.second.size();
    return n;
}

// Steps of a case run on the same tables, so each one starts from what the step before it left
// behind.
struct Step {
    int from, to;
    BOOL result;
    GroupShape target;  // the target grouping afterwards
};
struct RegroupCase {
    const char* what;
    int startKind;
    // Only startKind is filled; the other groupings begin without groups, and the steps create
    // them.
    GroupShape start;
    std::vector<Step> steps;
};

// Serves both as a starting table and as the expected result after a round trip. Record e has
// kNoDrive and so stands in the last group.
const GroupShape kByDrive = {{"C", {"a", "c"}}, {"D", {"b"}}, {"E", {"d"}}, {"", {"e"}}};

// The expected order follows from walking the source group by group and appending each record to
// the group its own field names. In the first case the drive walk gives a, c, b, d, e, so MP3 gets
// a, d and WAV gets c, b. In the second, f starts under MP3 although its extension is FLAC; on the
// way back it goes by its field into a new FLAC group placed after the old ones, while the empty
// OGG group keeps its place.
const RegroupCase kRegroupCases[] = {
    {"drive, extension, library and back to drive",
        GROUPING_DRIVE,
        kByDrive,
        {
            {GROUPING_DRIVE, GROUPING_EXT, TRUE,
             {{"MP3", {"a", "d"}}, {"WAV", {"c", "b"}}, {"", {"e"}}}},
            {GROUPING_EXT, GROUPING_LIBRARY, TRUE,
             {{"My Music", {"a", "c"}}, {"Rock", {"d", "b"}}, {"", {"e"}}}},
            // The drive groups come back in their old order, refilled.
            {GROUPING_LIBRARY, GROUPING_DRIVE, TRUE, kByDrive},
        }},
    {"old extension groups first, a new one only for a new extension",
        GROUPING_EXT,
        {{"WAV", {"b", "c"}}, {"OGG", {}}, {"MP3", {"f", "a"}}},
        {
            {GROUPING_EXT, GROUPING_DRIVE, TRUE, {{"D", {"b"}}, {"C", {"c", "f", "a"}}}},
            {GROUPING_DRIVE, GROUPING_EXT, TRUE,
             {{"WAV", {"b", "c"}}, {"OGG", {}}, {"MP3", {"a"}}, {"FLAC", {"f"}}}},
        }},
    {"library names are compared exactly, byte for byte",
        GROUPING_DRIVE,
        {{"C", {"k", "f", "a"}}, {"E", {"d"}}},
        {
            {GROUPING_DRIVE, GROUPING_LIBRARY, TRUE,
             {{"\xB3\xBB\x20\xC0\xBD\xBE\xC7", {"k"}},
              {"rock", {"f"}},
              {"My Music", {"a"}},
              {"Rock", {"d"}}}},
        }},
    {"the same kind twice moves nothing",
        GROUPING_EXT,
        {{"MP3", {"a"}}},
        {
            {GROUPING_EXT, GROUPING_EXT, TRUE, {{"MP3", {"a"}}}},
        }},
};

using RegroupTest = LibraryTest;

TEST_F(RegroupTest, MovesEveryRecordExactlyOnce)
{
    for (const RegroupCase& c : kRegroupCases) {
        SCOPED_TRACE(c.what);
        ResetMediaLibrary();
        ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
        Build(c.startKind, c.start);
        // Build does not set the mode, and RegroupGenre refuses a source kind that is not the
        // current one, so without this line a case starting from another grouping would fail at
        // its first step.
        g_nGroupingMode[GENRE_MUSIC] = c.startKind;
        // Taken once before the steps, so every step is measured against the start and a loss in
        // an early step cannot become the new norm.
        const std::map<std::string, int> before = LinkedRecords();
        const int total = RecordsIn(c.startKind);
        CAlbumStore album;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i << ": " << s.from << " -> " << s.to);
            EXPECT_EQ(album.RegroupGenre(GENRE_MUSIC, s.from, s.to), s.result);
            EXPECT_EQ(g_nGroupingMode[GENRE_MUSIC], s.to);
            EXPECT_EQ(ShapeOf(s.to, GENRE_MUSIC), s.target);
            // Every record once, all of them in the current grouping, every count right.
            std::map<std::string, int> after = LinkedRecords();
            EXPECT_EQ(after, before);
            // Equality with the starting map alone would also hold if a record had been linked
            // twice from the beginning.
            for (const auto& [name, times] : after) EXPECT_EQ(times, 1) << name;
            // With each record linked once overall, finding the full total in the target means
            // that no other grouping still holds one.
            EXPECT_EQ(RecordsIn(s.to), total);
            for (int kind = 0; kind < GROUPING_KIND_COUNT; ++kind)
                EXPECT_TRUE(CountsMatch(kind, GENRE_MUSIC)) << "kind " << kind;
        }
    }
}

using RegroupEdgeTest = LibraryTest;

// Both b and d have the library Rock. They go to the first group of that name, in drive order, and
// the later Rock group stays in the list, empty.
TEST_F(RegroupEdgeTest, FirstOfTwoEqualNamesTakesTheRecords)
{
    Build(GROUPING_LIBRARY, {{"Rock", {}}, {"Pop", {}}, {"Rock", {}}});
    Build(GROUPING_DRIVE, {{"D", {"b"}}, {"E", {"d"}}});
    EXPECT_TRUE(CAlbumStore().RegroupGenre(GENRE_MUSIC, GROUPING_DRIVE, GROUPING_LIBRARY));
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (GroupShape{{"Rock", {"b", "d"}}, {"Pop", {}}, {"Rock", {}}}));
}

// FALSE has two outcomes: here the mode still switches to the target, while a stale source kind
// leaves it as it was. The return value alone does not tell them apart.
TEST_F(RegroupEdgeTest, EmptySourceFailsButMakesTheTargetCurrent)
{
    Build(GROUPING_LIBRARY, {{"Favourites", {}}});
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_DRIVE;
    EXPECT_FALSE(CAlbumStore().RegroupGenre(GENRE_MUSIC, GROUPING_DRIVE, GROUPING_LIBRARY));
    EXPECT_EQ(g_nGroupingMode[GENRE_MUSIC], GROUPING_LIBRARY);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"Favourites", {}}}));
}

// A caller whose idea of the current grouping is stale names a source kind the records do not
// hang in: nothing moves, nothing is unlinked, the current kind stays, and FALSE tells it.
TEST_F(RegroupEdgeTest, StaleSourceKindChangesNothing)
{
    // In every row current differs from from, which is what makes the call stale. The row with
    // equal source and target is refused too, although the same pair succeeds when that kind is
    // current.
    struct Stale {
        int current, from, to;
    };
    const Stale calls[] = {
        {GROUPING_DRIVE, GROUPING_EXT, GROUPING_DRIVE},       // the target is the current grouping
        {GROUPING_DRIVE, GROUPING_LIBRARY, GROUPING_DRIVE},
        {GROUPING_DRIVE, GROUPING_EXT, GROUPING_LIBRARY},     // neither is current
        {GROUPING_DRIVE, GROUPING_EXT, GROUPING_EXT},
        {GROUPING_LIBRARY, GROUPING_DRIVE, GROUPING_LIBRARY},
        {GROUPING_LIBRARY, GROUPING_EXT, GROUPING_DRIVE},
    };
    const GroupShape byLibrary = {{"My Music", {"a", "c"}}, {"Rock", {"b", "d"}}};
    for (const Stale& c : calls) {
        SCOPED_TRACE(testing::Message() << "current " << c.current << ": " << c.from << " -> " << c.to);
        ResetMediaLibrary();
        ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
        const GroupShape& current = c.current == GROUPING_DRIVE ? kByDrive : byLibrary;
        Build(c.current, current);
        // Gives the extension grouping groups but no records, so a stale call finds existing
        // groups there and a wrongly moved record would show.
        Build(GROUPING_EXT, {{"MP3", {}}, {"WAV", {}}});
        // Skipped when drive is current, because Build appends: a second, empty C group would then
        // follow kByDrive's and break the comparison below.
        if (c.current != GROUPING_DRIVE) Build(GROUPING_DRIVE, {{"C", {}}});
        g_nGroupingMode[GENRE_MUSIC] = c.current;
        const std::map<std::string, int> before = LinkedRecords();

        EXPECT_FALSE(CAlbumStore().RegroupGenre(GENRE_MUSIC, c.from, c.to));
        EXPECT_EQ(g_nGroupingMode[GENRE_MUSIC], c.current);
        EXPECT_EQ(ShapeOf(c.current, GENRE_MUSIC), current);
        EXPECT_EQ(ShapeOf(GROUPING_EXT, GENRE_MUSIC), (GroupShape{{"MP3", {}}, {"WAV", {}}}));
        EXPECT_EQ(LinkedRecords(), before);
        for (int kind = 0; kind < GROUPING_KIND_COUNT; ++kind)
            EXPECT_TRUE(CountsMatch(kind, GENRE_MUSIC)) << "kind " << kind;
    }
}

// The value 3 is one past the last genre and the last grouping kind, and -1 lies just below the
// first kind. Each is refused before any record or the mode changes.
TEST_F(RegroupEdgeTest, OtherGenresAndOutOfRangeArgumentsAreLeftAlone)
{
    Build(GROUPING_DRIVE, kByDrive);
    CAlbumStore album;
    EXPECT_FALSE(album.RegroupGenre(3, GROUPING_DRIVE, GROUPING_EXT));
    EXPECT_FALSE(album.RegroupGenre(GENRE_MUSIC, GROUPING_DRIVE, 3));
    EXPECT_FALSE(album.RegroupGenre(GENRE_MUSIC, -1, GROUPING_EXT));
    EXPECT_EQ(ShapeOf(GROUPING_DRIVE, GENRE_MUSIC), kByDrive);
    EXPECT_EQ(g_nGroupingMode[GENRE_MUSIC], GROUPING_DRIVE);
    // Another genre's regrouping does not touch music.
    EXPECT_FALSE(album.RegroupGenre(GENRE_VIDEO, GROUPING_DRIVE, GROUPING_EXT));
    EXPECT_EQ(ShapeOf(GROUPING_DRIVE, GENRE_MUSIC), kByDrive);
}

// The result is the group's position counted from 1, and 0 means no match. "A" gives 1 and leaves
// the third group, also named A, with its record. "a" and "AB" give 0, so neither a difference in
// case nor a shared beginning counts as a match. An emptied group stays in the list.
TEST_F(RegroupEdgeTest, EmptyGroupByNameEmptiesTheFirstMatchOnly)
{
    struct Case {
        const char* name;
        int position;
        GroupShape after;
    };
    const GroupShape start = {{"A", {"a"}}, {"B", {"b", "c"}}, {"A", {"d"}}};
    const Case cases[] = {
        {"A", 1, {{"A", {}}, {"B", {"b", "c"}}, {"A", {"d"}}}},
        {"B", 2, {{"A", {"a"}}, {"B", {}}, {"A", {"d"}}}},
        {"a", 0, start},
        {"", 0, start},
        {"AB", 0, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAlbumStore album;
        // Each case needs fresh tables: start built on top of the previous case's groups would
        // give six groups instead of three.
        album.FreeAlbumSets();
        ASSERT_TRUE(album.AllocAlbumSets());
        Build(GROUPING_LIBRARY, start);
        EXPECT_EQ(album.EmptyGroupByName(GENRE_MUSIC, GROUPING_LIBRARY, c.name), c.position);
        EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), c.after);
        EXPECT_TRUE(CountsMatch(GROUPING_LIBRARY, GENRE_MUSIC));
    }
    // Only the library grouping was filled, so this shows that the search stays within the kind it
    // is given.
    EXPECT_EQ(CAlbumStore().EmptyGroupByName(GENRE_MUSIC, GROUPING_EXT, "A"), 0);
}

// Between freeing and allocating, the list getter returns null and RegroupGenre answers FALSE. The
// new tables start without groups; the old ones do not come back.
TEST_F(RegroupEdgeTest, FreedTablesCanBeAllocatedAgain)
{
    Build(GROUPING_DRIVE, kByDrive);
    CAlbumStore album;
    album.FreeAlbumSets();
    EXPECT_EQ(GetGenreGroupList(GROUPING_DRIVE, GENRE_MUSIC), nullptr);
    EXPECT_FALSE(album.RegroupGenre(GENRE_MUSIC, GROUPING_DRIVE, GROUPING_EXT));
    ASSERT_TRUE(album.AllocAlbumSets());
    EXPECT_TRUE(ShapeOf(GROUPING_DRIVE, GENRE_MUSIC).empty());
}
}
