// Memory and the data files: forged counts never size an allocation, and running out of memory
// while loading or regrouping keeps the tables whole. This program replaces the global
// allocation functions to watch and to refuse requests.
#include "LibraryTestUtil.h"
#include <new>
#include <stdlib.h>

using namespace library_test;

namespace {
// Watched requests are numbered from 0: all of them when throwing requests may be refused,
// else only the nothrow ones (records and groups), so that strings are still made.
struct Watch {
    bool on = false;
    size_t largest = 0;
    int count = 0;          // every watched request
    int nothrowCount = 0;   // the nothrow ones among them
    int refuseFrom = -1;    // the first request to refuse (-1: none)
    bool refuseThrowing = false;
} g_watch;

void* Allocate(size_t n, bool nothrow)
{
    if (g_watch.on) {
        int index = g_watch.refuseThrowing ? g_watch.count : g_watch.nothrowCount;
        ++g_watch.count;
        if (nothrow) ++g_watch.nothrowCount;
        if (n > g_watch.largest) g_watch.largest = n;
        if (g_watch.refuseFrom >= 0 && index >= g_watch.refuseFrom &&
            (nothrow || g_watch.refuseThrowing)) {
            if (nothrow) return nullptr;
            throw std::bad_alloc();
        }
    }
    void* p = malloc(n ? n : 1);
    if (!p && !nothrow) throw std::bad_alloc();
    return p;
}

void StartWatch(int refuseFrom = -1, bool refuseThrowing = false)
{
    g_watch = Watch();
    g_watch.refuseFrom = refuseFrom;
    g_watch.refuseThrowing = refuseThrowing;
    g_watch.on = true;
}
void StopWatch()
{
    g_watch.on = false;
}
}

void* operator new(size_t n) { return Allocate(n, false); }
void* operator new[](size_t n) { return Allocate(n, false); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Allocate(n, true); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Allocate(n, true); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }

namespace {
const RecordFields kSong = {'C', "song.mp3", "C:\\M", "MP3", "My Music", 1, "", 1};
const RecordFields kTake = {'D', "take.wav", "D:\\M", "WAV", "Takes", 2, "", 0};

using AllocationTest = LibraryTest;
}

// Every request stays small whatever the counts say: one record or one group at a time.
TEST_F(AllocationTest, ForgedCountsNeverSizeAnAllocation)
{
    const Bytes album = ByteBuilder()
                            .I32(GROUPING_EXT)
                            .I32(0x7FFFFFFF)
                            .Text("MP3", 100)
                            .I32(0x7FFFFFFF)
                            .Append(RecordBytes(kSong))
                            .bytes();
    const Bytes playList = ByteBuilder().I32(0x7FFFFFFF).I32(2144).Append(RecordBytes(kSong)).bytes();
    const Bytes ext = ByteBuilder()
                          .I32(0x7FFFFFFF)
                          .I32(12)
                          .I32(0)
                          .I32(0x7FFFFFFF)
                          .I32(11)
                          .U8(1)
                          .Text("MP3", 10)
                          .bytes();
    ASSERT_TRUE(WriteData("GenreFile0.Info", album));
    ASSERT_TRUE(WriteData("PlayFile0.Info", playList));
    ASSERT_TRUE(WriteData("ExtFile.Info", ext));

    StartWatch();
    CExtFileInfo().LoadExtFile();
    CAlbumStore().LoadGenreFiles();
    CPlayListStore().LoadPlayLists();
    StopWatch();

    EXPECT_GT(g_watch.count, 0);  // the watch sees the library's requests
    EXPECT_LT(g_watch.largest, 8192u);
    EXPECT_LT(g_watch.count, 100);
    EXPECT_EQ(ShapeOf(GROUPING_EXT, GENRE_MUSIC), (GroupShape{{"MP3", {"song.mp3"}}}));
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 1);
    ASSERT_EQ(g_ExtTable[GENRE_MUSIC].nCount, 1);
    EXPECT_STREQ(g_ExtTable[GENRE_MUSIC].pNames[0], "MP3");
}

// Memory running out part way through a load keeps what was taken before, counts included.
TEST_F(AllocationTest, LoadKeepsWhatItCouldTakeWhenMemoryRunsOut)
{
    const Bytes album = ByteBuilder()
                            .I32(GROUPING_LIBRARY)
                            .I32(2)
                            .Text("My Music", 100)
                            .I32(2)
                            .Append(RecordBytes(kSong))
                            .Append(RecordBytes(kSong))
                            .Text("Takes", 100)
                            .I32(1)
                            .Append(RecordBytes(kTake))
                            .bytes();
    ASSERT_TRUE(WriteData("GenreFile0.Info", album));
    // The load makes group, record, record, group, record (nothrow requests 0 to 4).
    struct Case {
        int refuseFrom;
        GroupShape shape;
    };
    const Case cases[] = {
        {0, {}},
        {1, {{"My Music", {}}}},
        {2, {{"My Music", {"song.mp3"}}}},
        {3, {{"My Music", {"song.mp3", "song.mp3"}}}},
        {4, {{"My Music", {"song.mp3", "song.mp3"}}, {"Takes", {}}}},
        {-1, {{"My Music", {"song.mp3", "song.mp3"}}, {"Takes", {"take.wav"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "refused from request " << c.refuseFrom);
        ResetMediaLibrary();
        ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
        StartWatch(c.refuseFrom);
        CAlbumStore().LoadGenreFiles();
        StopWatch();
        EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), c.shape);
        EXPECT_TRUE(CountsMatch(GROUPING_LIBRARY, GENRE_MUSIC));
        int records = 0;
        for (const auto& g : c.shape) records += (int)g.second.size();
        EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], records);
    }
}

// Memory running out while regrouping leaves every record where it was.
TEST_F(AllocationTest, RegroupChangesNothingWhenMemoryRunsOut)
{
    BuildGrouping(GROUPING_DRIVE, GENRE_MUSIC, {{"C", {kSong}}, {"D", {kTake}}});
    BuildGrouping(GROUPING_LIBRARY, GENRE_MUSIC, {{"Old", {}}});
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_DRIVE;
    const GroupShape drive = ShapeOf(GROUPING_DRIVE, GENRE_MUSIC);
    for (int refuseFrom = 0; refuseFrom < 6; ++refuseFrom) {
        for (bool throwing : {false, true}) {
            SCOPED_TRACE(testing::Message() << "refused from request " << refuseFrom
                                            << (throwing ? ", all requests" : ", nothrow only"));
            StartWatch(refuseFrom, throwing);
            BOOL moved = CAlbumStore().RegroupGenre(GENRE_MUSIC, GROUPING_DRIVE, GROUPING_LIBRARY);
            StopWatch();
            if (moved) {
                // Enough memory this time: undo for the next round.
                EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
                          (GroupShape{{"Old", {}}, {"My Music", {"song.mp3"}}, {"Takes", {"take.wav"}}}));
                ASSERT_TRUE(CAlbumStore().RegroupGenre(GENRE_MUSIC, GROUPING_LIBRARY, GROUPING_DRIVE));
                continue;
            }
            EXPECT_EQ(g_nGroupingMode[GENRE_MUSIC], GROUPING_DRIVE);
            EXPECT_EQ(ShapeOf(GROUPING_DRIVE, GENRE_MUSIC), drive);
            EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"Old", {}}}));
            EXPECT_TRUE(CountsMatch(GROUPING_LIBRARY, GENRE_MUSIC));
        }
    }
}
