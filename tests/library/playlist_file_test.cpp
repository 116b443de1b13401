// Play-list files: exact bytes, loading, damaged files, the list built from the album, the two
// spellings of the file name, and saves that fail.
#include "LibraryTestUtil.h"
#include <algorithm>
#include <limits.h>

using namespace library_test;
using testing_support::FileExists;
using testing_support::SameBytes;

namespace {
const RecordFields kSong = {'C', "song.mp3", "C:\\Music", "MP3", "My Music", 3000000, "3:45", 1};
const RecordFields kHuge = {'D', "huge.wav", "D:\\Rec", "WAV", "Takes", 0x2FFFFFFFFull, "71:00", 0};

RecordFields Numbered(int i)
{
    static char names[16][16];
    snprintf(names[i], sizeof names[i], "clip%d.avi", i);
    return {'E', names[i], "E:\\Video", "AVI", "Movies", (ULONGLONG)i * 1000, "00:00:10",
            (BYTE)(i % 2)};
}

const int kCountOfRecords = INT_MIN;  // state the number of records given

Bytes PlayListFile(const std::vector<RecordFields>& records, int statedCount = kCountOfRecords,
                   int recordSize = 2144)
{
    ByteBuilder b;
    b.I32(statedCount == kCountOfRecords ? (int32_t)records.size() : statedCount).I32(recordSize);
    for (const RecordFields& r : records) b.Append(RecordBytes(r));
    return b.bytes();
}

// The same record as it comes back from a play-list file: without its play-time text.
RecordFields Loaded(RecordFields r)
{
    r.playTime = "";
    return r;
}

void SetList(int genre, const std::vector<RecordFields>& records)
{
    CPlayListStore().FreePlayList(genre);
    GenrePlayList& list = g_GenrePlayLists[genre];
    CMediaFileEntry** link = &list.pHead;
    for (const RecordFields& r : records) {
        *link = MakeEntry(r);
        link = &(*link)->pNext;
        ++list.nCount;
    }
}

// A record image as a readable line that still tells any two images apart: the file name,
// play time and check mark, then a hash of all 2144 bytes.
std::string Describe(const Bytes& image)
{
    uint64_t hash = 1469598103934665603ull;
    for (BYTE b : image) hash = (hash ^ b) * 1099511628211ull;
    char line[1200];
    snprintf(line, sizeof line, "%s|%s|%u|%016llx", (const char*)&image[1],
             (const char*)&image[2120], image[2140], (unsigned long long)hash);
    return line;
}

// The list's records as described images, to compare every field at once.
std::vector<std::string> ListImages(int genre)
{
    std::vector<std::string> images;
    int linked = 0;
    for (CMediaFileEntry* e = g_GenrePlayLists[genre].pHead; e; e = e->pNext, ++linked) {
        Bytes image(MEDIA_RECORD_IMAGE_SIZE);
        StoreRecordImage(*e, image.data());
        images.push_back(Describe(image));
    }
    EXPECT_EQ(linked, g_GenrePlayLists[genre].nCount) << "genre " << genre;
    return images;
}
std::vector<std::string> Images(const std::vector<RecordFields>& records)
{
    std::vector<std::string> images;
    for (const RecordFields& r : records) images.push_back(Describe(RecordBytes(r)));
    return images;
}

// The data-folder entries whose names are PlayFile<genre>.info in any case.
int PlayFilesOf(const std::vector<std::string>& names, int genre)
{
    std::string want = "playfile" + std::to_string(genre) + ".info";
    return (int)std::count_if(names.begin(), names.end(), [&](std::string n) {
        std::transform(n.begin(), n.end(), n.begin(), ::tolower);
        return n == want;
    });
}

using PlayListFileTest = LibraryTest;
}

TEST_F(PlayListFileTest, SavesEachListByteForByte)
{
    const std::vector<RecordFields> music = {kSong, kHuge, Numbered(3)};
    const std::vector<RecordFields> video = {Numbered(0), Numbered(1), Numbered(2), Numbered(3),
                                           Numbered(4)};
    SetList(GENRE_MUSIC, music);
    SetList(GENRE_VIDEO, video);
    int failed = -1;
    EXPECT_TRUE(CPlayListStore().SavePlayLists(&failed));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(m_folder.List(),
              (std::vector<std::string>{"PlayFile0.info", "PlayFile1.info", "PlayFile2.info"}));
    EXPECT_TRUE(SameBytes(PlayListFile(music), ReadData("PlayFile0.info")));
    EXPECT_TRUE(SameBytes(PlayListFile({}), ReadData("PlayFile1.info")));
    EXPECT_TRUE(SameBytes(PlayListFile(video), ReadData("PlayFile2.info")));
}

TEST_F(PlayListFileTest, HeadStatesTheRecordsActuallyWritten)
{
    SetList(GENRE_IMAGE, {kSong, kHuge});
    g_GenrePlayLists[GENRE_IMAGE].nCount = 9;
    EXPECT_TRUE(CPlayListStore().SavePlayLists());
    EXPECT_TRUE(SameBytes(PlayListFile({kSong, kHuge}), ReadData("PlayFile1.info")));
}

TEST_F(PlayListFileTest, LoadKeepsCheckMarksAndSizesButNotPlayTimes)
{
    ASSERT_TRUE(WriteData("PlayFile0.Info", PlayListFile({kSong, kHuge})));
    ASSERT_TRUE(WriteData("PlayFile1.Info", PlayListFile({})));
    ASSERT_TRUE(WriteData("PlayFile2.Info", PlayListFile({Numbered(1)})));
    CPlayListStore store;
    store.ClearPlayLists();
    store.LoadPlayLists();
    EXPECT_EQ(ListImages(GENRE_MUSIC), Images({Loaded(kSong), Loaded(kHuge)}));
    EXPECT_EQ(ListImages(GENRE_IMAGE), Images({}));
    EXPECT_EQ(ListImages(GENRE_VIDEO), Images({Loaded(Numbered(1))}));
    EXPECT_EQ(GetEntrySize(*g_GenrePlayLists[GENRE_MUSIC].pHead->pNext), 0x2FFFFFFFFull);
}

TEST_F(PlayListFileTest, DamagedFilesKeepTheCompleteRecords)
{
    // An album with a record in the play list: a damaged file must not bring it in.
    BuildGrouping(GROUPING_DRIVE, GENRE_MUSIC, {{"C", {kSong}}});
    const Bytes four = PlayListFile({Numbered(0), Numbered(1), Numbered(2), Numbered(3)}, 10);
    const Bytes two = PlayListFile({Numbered(0), Numbered(1)});
    struct Damaged {
        const char* what;
        Bytes file;
        std::vector<RecordFields> kept;
    };
    const Damaged cases[] = {
        {"ten stated, four present", four, {Numbered(0), Numbered(1), Numbered(2), Numbered(3)}},
        {"record size 2000", PlayListFile({Numbered(0)}, 1, 2000), {}},
        {"record size 2145", PlayListFile({Numbered(0)}, 1, 2145), {}},
        {"empty file", {}, {}},
        {"short head", Bytes(two.begin(), two.begin() + 7), {}},
        {"head only", Bytes(two.begin(), two.begin() + 8), {}},
        {"cut inside the first record", Bytes(two.begin(), two.begin() + 8 + 2143), {}},
        {"first record whole", Bytes(two.begin(), two.begin() + 8 + 2144), {Numbered(0)}},
        {"cut inside the second record", Bytes(two.begin(), two.end() - 1), {Numbered(0)}},
        {"negative count", PlayListFile({Numbered(0)}, -1), {}},
        {"forged count", PlayListFile({Numbered(0)}, 0x7FFFFFFF), {Numbered(0)}},
    };
    for (const Damaged& d : cases) {
        SCOPED_TRACE(d.what);
        CPlayListStore().FreeAllPlayLists();
        ASSERT_TRUE(WriteData("PlayFile0.Info", d.file));
        CPlayListStore().LoadPlayLists();
        std::vector<RecordFields> expected;
        for (const RecordFields& r : d.kept) expected.push_back(Loaded(r));
        EXPECT_EQ(ListImages(GENRE_MUSIC), Images(expected));
    }
}

// Without a file, a genre's play list is made of unchecked copies of the album records that are
// in the play list, in the order of the current grouping.
TEST_F(PlayListFileTest, MissingFileIsBuiltFromTheAlbum)
{
    RecordFields a = Numbered(1), b = Numbered(2), c = Numbered(3), d = Numbered(5);
    a.checked = 1, b.checked = 0, c.checked = 1, d.checked = 7;
    BuildGrouping(GROUPING_LIBRARY, GENRE_IMAGE, {{"Trips", {a, b}}, {"Home", {}}, {"Work", {c, d}}});
    BuildGrouping(GROUPING_DRIVE, GENRE_IMAGE, {{"E", {}}});
    g_nGroupingMode[GENRE_IMAGE] = GROUPING_LIBRARY;
    ASSERT_TRUE(WriteData("PlayFile2.Info", PlayListFile({kSong})));

    CPlayListStore store;
    store.ClearPlayLists();
    store.LoadPlayLists();
    RecordFields ua = a, uc = c, ud = d;
    ua.checked = uc.checked = ud.checked = 0;  // play times are kept, check marks are not
    EXPECT_EQ(ListImages(GENRE_IMAGE), Images({ua, uc, ud}));
    EXPECT_EQ(ListImages(GENRE_MUSIC), Images({}));
    EXPECT_EQ(ListImages(GENRE_VIDEO), Images({Loaded(kSong)}));  // from its file

    // Copies, not the album's own records; the album is unchanged.
    CFileGroup* trips = GetGenreGroupList(GROUPING_LIBRARY, GENRE_IMAGE)->pHead;
    EXPECT_NE(g_GenrePlayLists[GENRE_IMAGE].pHead, trips->pHead);
    EXPECT_EQ(trips->pHead->bChecked, 1);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_IMAGE),
              (GroupShape{{"Trips", {a.name, b.name}}, {"Home", {}}, {"Work", {c.name, d.name}}}));

    // Building again replaces the list instead of adding to it.
    store.BuildDefaultPlayList(GENRE_IMAGE);
    EXPECT_EQ(g_GenrePlayLists[GENRE_IMAGE].nCount, 3);
}

// A play-list file that is there but cannot be read is not taken for a missing one: the list is
// built from the album for the session, but never written over the file that was not read.
TEST_F(PlayListFileTest, AnUnreadableFileIsNotReplacedByTheListBuiltFromTheAlbum)
{
    RecordFields a = Numbered(1);
    a.checked = 1;
    BuildGrouping(GROUPING_DRIVE, GENRE_MUSIC, {{"C", {a}}});
    const Bytes old = PlayListFile({kSong, kHuge});
    ASSERT_TRUE(WriteData("PlayFile0.Info", old));
    HANDLE h = CreateFileA(DataFile("PlayFile0.Info"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CPlayListStore store;
    store.ClearPlayLists();
    store.LoadPlayLists();
    CloseHandle(h);
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 1) << "built from the album meanwhile";
    int failed = 0;
    EXPECT_FALSE(store.SavePlayLists(&failed));
    EXPECT_EQ(failed, 1 << GENRE_MUSIC);
    EXPECT_TRUE(SameBytes(old, ReadData("PlayFile0.Info"))) << "the unread file was replaced";
}

// Read as ".Info", written as ".info": one file, replaced in place.
TEST_F(PlayListFileTest, BothSpellingsNameOneFile)
{
    ASSERT_TRUE(WriteData("PlayFile0.Info", PlayListFile({kSong})));
    CPlayListStore store;
    store.LoadPlayLists();
    SetList(GENRE_MUSIC, {kHuge, kSong});
    ASSERT_TRUE(store.SavePlayLists());
    const std::vector<std::string> names = m_folder.List();
    EXPECT_EQ(PlayFilesOf(names, 0), 1);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_TRUE(SameBytes(PlayListFile({kHuge, kSong}), ReadData("PlayFile0.Info")));

    store.FreeAllPlayLists();
    store.LoadPlayLists();
    EXPECT_EQ(ListImages(GENRE_MUSIC), Images({Loaded(kHuge), Loaded(kSong)}));
}

TEST_F(PlayListFileTest, FailedSaveKeepsTheOldFileAndWritesTheOthers)
{
    const Bytes old = PlayListFile({Numbered(4)});
    ASSERT_TRUE(WriteData("PlayFile1.Info", old));
    ASSERT_TRUE(CreateDirectoryA(DataFile("PlayFile1.info.tmp"), nullptr));
    SetList(GENRE_MUSIC, {kSong});
    SetList(GENRE_IMAGE, {kHuge});
    SetList(GENRE_VIDEO, {Numbered(0)});
    int failed = 0;
    EXPECT_FALSE(CPlayListStore().SavePlayLists(&failed));
    EXPECT_EQ(failed, 1 << GENRE_IMAGE);
    EXPECT_TRUE(SameBytes(old, ReadData("PlayFile1.Info")));
    EXPECT_TRUE(SameBytes(PlayListFile({kSong}), ReadData("PlayFile0.info")));
    EXPECT_TRUE(SameBytes(PlayListFile({Numbered(0)}), ReadData("PlayFile2.info")));
    RemoveDirectoryA(DataFile("PlayFile1.info.tmp"));

    // A write failure: every list bigger than the limit fails, an empty one is still written.
    SetList(GENRE_MUSIC, {kHuge, kSong});
    SetList(GENRE_IMAGE, {});
    SetList(GENRE_VIDEO, {Numbered(1)});
    CDataFileWriter::SetWriteLimitForTest(100);
    EXPECT_FALSE(CPlayListStore().SavePlayLists(&failed));
    EXPECT_EQ(failed, (1 << GENRE_MUSIC) | (1 << GENRE_VIDEO));
    EXPECT_TRUE(SameBytes(PlayListFile({kSong}), ReadData("PlayFile0.info")));
    EXPECT_TRUE(SameBytes(PlayListFile({}), ReadData("PlayFile1.info")));
    EXPECT_TRUE(SameBytes(PlayListFile({Numbered(0)}), ReadData("PlayFile2.info")));
    EXPECT_EQ(m_folder.List().size(), 3u);  // no temporary file left behind
}
