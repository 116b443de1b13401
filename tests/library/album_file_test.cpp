// Album files "GenreFile%d.Info": exact bytes, loading, damaged files, failed saves and the
// data folder.
#include <thread>

#include "LibraryTestUtil.h"
#include "library/AlbumPreload.h"
#include <sstream>

using namespace library_test;
using testing_support::FileExists;
using testing_support::IsFolder;
using testing_support::SameBytes;

namespace {
// The current folder.
CString StartFolder()
{
    char buf[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(MAX_PATH, buf);
    return CString(buf, (int)n);
}

const RecordFields kSong1 = {'C', "song1.mp3", "C:\\Music", "MP3", "My Music", 3000000, "3:45", 1};
const RecordFields kSong2 = {'C', "song2.wav", "C:\\Music\\Pop", "WAV", "My Music", 0x123456789ull,
                           "", 0};
const RecordFields kLive = {'D', "live.mp3", "D:", "MP3", "Concerts", 42, "1:02", 0};
const RecordFields kPic = {'C', "a.jpg", "C:\\Pics", "JPG", "My Image", 1234, "--:--", 1};
const RecordFields kClip = {'E', "clip.avi", "E:\\Video", "AVI", "Movies", 0x100000000ull,
                          "00:01:30", 0};
const RecordFields kTrip = {'E', "trip.ts", "E:\\Video", "TS", "Holiday", 0xFFFFFFFFull, "", 1};

Bytes GroupBytes(const char* name, const std::vector<RecordFields>& records)
{
    ByteBuilder b;
    b.Text(name, 100).I32((int32_t)records.size());
    for (const RecordFields& r : records) b.Append(RecordBytes(r));
    return b.bytes();
}

// Music by drive, image by extension (with an empty group), video by library.
Bytes MusicFile()
{
    return ByteBuilder()
        .I32(GROUPING_DRIVE)
        .I32(2)
        .Append(GroupBytes("C", {kSong1, kSong2}))
        .Append(GroupBytes("D", {kLive}))
        .bytes();
}
Bytes ImageFile()
{
    return ByteBuilder()
        .I32(GROUPING_EXT)
        .I32(2)
        .Append(GroupBytes("JPG", {kPic}))
        .Append(GroupBytes("PNG", {}))
        .bytes();
}
Bytes VideoFile()
{
    return ByteBuilder()
        .I32(GROUPING_LIBRARY)
        .I32(2)
        .Append(GroupBytes("Movies", {kClip}))
        .Append(GroupBytes("Holiday", {kTrip}))
        .bytes();
}

void BuildAlbums()
{
    BuildGrouping(GROUPING_DRIVE, GENRE_MUSIC, {{"C", {kSong1, kSong2}}, {"D", {kLive}}});
    BuildGrouping(GROUPING_EXT, GENRE_IMAGE, {{"JPG", {kPic}}, {"PNG", {}}});
    BuildGrouping(GROUPING_LIBRARY, GENRE_VIDEO, {{"Movies", {kClip}}, {"Holiday", {kTrip}}});
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_DRIVE;
    g_nGroupingMode[GENRE_IMAGE] = GROUPING_EXT;
    g_nGroupingMode[GENRE_VIDEO] = GROUPING_LIBRARY;
}

void ExpectEntry(const CMediaFileEntry* e, const RecordFields& r)
{
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->cDrive, r.drive);
    EXPECT_STREQ(e->szFileName, r.name);
    EXPECT_STREQ(e->szFolder, r.folder);
    EXPECT_STREQ(e->szExt, r.ext);
    EXPECT_STREQ(e->szLibrary, r.library);
    EXPECT_EQ(GetEntrySize(*e), r.size);
    EXPECT_STREQ(e->szPlayTime, r.playTime);
    EXPECT_EQ(e->bChecked, r.checked);
}

using AlbumFileTest = LibraryTest;
}

// The data folder a process takes is the current folder it started in, made absolute. What
// this process has done to its own data folder says nothing about that, so the test starts this
// program again in a folder of its own, running only this test, and the child reports the data
// folder it found before anything could move it (the environment variable tells it to report).
TEST(DataFolder, IsTheCurrentFolderOfTheStartAsAnAbsolutePath)
{
    const char* const kReportVar = "KYZL_TEST_DATA_FOLDER_REPORT";
    char report[MAX_PATH];
    if (GetEnvironmentVariableA(kReportVar, report, sizeof report)) {
        CString line = GetDataFolder() + "\n" + GetGenreFilePath(2);
        ASSERT_TRUE(testing_support::WriteWholeFile(report, Bytes(line.GetString(), line.GetString() + line.GetLength())));
        return;
    }
    SetDataFolder(nullptr);  // whatever this process did before does not matter
    testing_support::TempFolder start("start");
    const CString reportPath = start.File("report.txt");
    char exe[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, exe, sizeof exe), 0u);
    CString command;
    command.Format("\"%s\" --gtest_filter=DataFolder.IsTheCurrentFolderOfTheStartAsAnAbsolutePath", exe);
    ASSERT_TRUE(SetEnvironmentVariableA(kReportVar, reportPath));
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    std::vector<char> line(command.GetString(), command.GetString() + command.GetLength() + 1);
    BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, start.Path(), &si, &pi);
    SetEnvironmentVariableA(kReportVar, nullptr);
    ASSERT_TRUE(started);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);

    const Bytes got = testing_support::ReadWholeFile(reportPath);
    const std::string text(got.begin(), got.end());
    const std::string expected = std::string(start.Path().GetString()) + "\n" + start.Path().GetString() + "\\GenreFile2.Info";
    EXPECT_EQ(CString(text.c_str()).CompareNoCase(expected.c_str()), 0) << text << " vs " << expected;
    // The folder is absolute: a drive and a backslash.
    EXPECT_EQ(text.substr(1, 2), ":\\");
}

TEST_F(AlbumFileTest, SavesEachGroupingKindByteForByte)
{
    BuildAlbums();
    CGenreFileWriter writer;
    for (int genre = 0; genre < GENRE_COUNT; ++genre)
        EXPECT_TRUE(writer.SaveGenreFile(genre, g_nGroupingMode[genre]));
    EXPECT_TRUE(SameBytes(MusicFile(), ReadData("GenreFile0.Info")));
    EXPECT_TRUE(SameBytes(ImageFile(), ReadData("GenreFile1.Info")));
    EXPECT_TRUE(SameBytes(VideoFile(), ReadData("GenreFile2.Info")));
    // The registration count is the number of records written.
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 3);
    EXPECT_EQ(g_nNewRegistrations[GENRE_IMAGE], 1);
    EXPECT_EQ(g_nNewRegistrations[GENRE_VIDEO], 2);
    // Nothing is left beside the album files.
    EXPECT_EQ(m_folder.List(),
              (std::vector<std::string>{"GenreFile0.Info", "GenreFile1.Info", "GenreFile2.Info"}));
}

TEST_F(AlbumFileTest, LoadsEveryFieldAndSavesTheSameBytesAgain)
{
    ASSERT_TRUE(WriteData("GenreFile0.Info", MusicFile()));
    ASSERT_TRUE(WriteData("GenreFile1.Info", ImageFile()));
    ASSERT_TRUE(WriteData("GenreFile2.Info", VideoFile()));
    CAlbumStore().LoadGenreFiles();

    EXPECT_EQ(g_nGroupingMode[GENRE_MUSIC], GROUPING_DRIVE);
    EXPECT_EQ(g_nGroupingMode[GENRE_IMAGE], GROUPING_EXT);
    EXPECT_EQ(g_nGroupingMode[GENRE_VIDEO], GROUPING_LIBRARY);
    EXPECT_EQ(ShapeOf(GROUPING_DRIVE, GENRE_MUSIC),
              (GroupShape{{"C", {"song1.mp3", "song2.wav"}}, {"D", {"live.mp3"}}}));
    EXPECT_EQ(ShapeOf(GROUPING_EXT, GENRE_IMAGE), (GroupShape{{"JPG", {"a.jpg"}}, {"PNG", {}}}));
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_VIDEO),
              (GroupShape{{"Movies", {"clip.avi"}}, {"Holiday", {"trip.ts"}}}));
    for (int genre = 0; genre < GENRE_COUNT; ++genre)
        EXPECT_TRUE(CountsMatch(g_nGroupingMode[genre], genre));
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 3);
    EXPECT_EQ(g_nNewRegistrations[GENRE_IMAGE], 1);
    EXPECT_EQ(g_nNewRegistrations[GENRE_VIDEO], 2);

    const CFileGroup* c = GetGenreGroupList(GROUPING_DRIVE, GENRE_MUSIC)->pHead;
    ExpectEntry(c->pHead, kSong1);
    ExpectEntry(c->pHead->pNext, kSong2);  // 4 GiB and more: both halves
    const CFileGroup* movies = GetGenreGroupList(GROUPING_LIBRARY, GENRE_VIDEO)->pHead;
    ExpectEntry(movies->pHead, kClip);
    ExpectEntry(movies->pNext->pHead, kTrip);

    CGenreFileWriter writer;
    for (int genre = 0; genre < GENRE_COUNT; ++genre)
        ASSERT_TRUE(writer.SaveGenreFile(genre, g_nGroupingMode[genre]));
    EXPECT_TRUE(SameBytes(MusicFile(), ReadData("GenreFile0.Info")));
    EXPECT_TRUE(SameBytes(ImageFile(), ReadData("GenreFile1.Info")));
    EXPECT_TRUE(SameBytes(VideoFile(), ReadData("GenreFile2.Info")));
}

TEST_F(AlbumFileTest, EmptyAlbumIsEightBytesAndLoadsBackEmpty)
{
    ASSERT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_IMAGE, GROUPING_LIBRARY));
    EXPECT_TRUE(SameBytes(ByteBuilder().I32(GROUPING_LIBRARY).I32(0).bytes(),
                          ReadData("GenreFile1.Info")));
    EXPECT_EQ(g_nNewRegistrations[GENRE_IMAGE], 0);

    CAlbumStore().LoadGenreFiles();
    EXPECT_EQ(g_nGroupingMode[GENRE_IMAGE], GROUPING_LIBRARY);
    EXPECT_TRUE(ShapeOf(GROUPING_LIBRARY, GENRE_IMAGE).empty());
}

// Loading again, as often as it happens and whatever the files' kinds, leaves the album of the
// last file only (in its grouping alone) and a registration count equal to its size.
TEST_F(AlbumFileTest, EveryLoadReplacesTheAlbumAndItsCount)
{
    const Bytes musicByLibrary = ByteBuilder()
                                     .I32(GROUPING_LIBRARY)
                                     .I32(1)
                                     .Append(GroupBytes("Concerts", {kLive}))
                                     .bytes();
    struct Load {
        const Bytes* file;
        int kind;
        int records;
    };
    const Load loads[] = {{nullptr, GROUPING_DRIVE, 3}, {nullptr, GROUPING_DRIVE, 3},
                          {&musicByLibrary, GROUPING_LIBRARY, 1}, {nullptr, GROUPING_DRIVE, 3}};
    const Bytes music = MusicFile();
    CAlbumStore album;
    for (size_t i = 0; i < std::size(loads); ++i) {
        SCOPED_TRACE(testing::Message() << "load " << i);
        ASSERT_TRUE(WriteData("GenreFile0.Info", loads[i].file ? *loads[i].file : music));
        album.LoadGenreFile(GENRE_MUSIC);
        EXPECT_EQ(g_nGroupingMode[GENRE_MUSIC], loads[i].kind);
        int linked = 0;
        for (int kind = 0; kind < GROUPING_KIND_COUNT; ++kind) {
            EXPECT_TRUE(CountsMatch(kind, GENRE_MUSIC)) << "kind " << kind;
            for (const auto& group : ShapeOf(kind, GENRE_MUSIC)) {
                if (kind != loads[i].kind) EXPECT_TRUE(group.second.empty()) << "kind " << kind;
                linked += (int)group.second.size();
            }
        }
        EXPECT_EQ(linked, loads[i].records);
        EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], loads[i].records);
    }
    // The groups of the grouping left behind stay, without records.
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"Concerts", {}}}));
}

// Counts that disagree with the links must never reach the file: it states what is written.
TEST_F(AlbumFileTest, WritesTheCountsOfWhatItWalks)
{
    BuildGrouping(GROUPING_DRIVE, GENRE_MUSIC, {{"C", {kSong1, kSong2}}, {"D", {kLive}}});
    GenreGroupList* list = GetGenreGroupList(GROUPING_DRIVE, GENRE_MUSIC);
    list->nGroups = 7;
    list->pHead->nCount = 5;
    list->pHead->pNext->nCount = 0;
    ASSERT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_MUSIC, GROUPING_DRIVE));
    EXPECT_TRUE(SameBytes(MusicFile(), ReadData("GenreFile0.Info")));
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 3);
}

// A file cut anywhere keeps exactly the groups and records it holds completely.
TEST_F(AlbumFileTest, CutFileKeepsTheCompleteRecords)
{
    // kind 2, groups "My Music" {song1, song2} and "Concerts" {live}
    const Bytes whole = ByteBuilder()
                            .I32(GROUPING_LIBRARY)
                            .I32(2)
                            .Append(GroupBytes("My Music", {kSong1, kSong2}))
                            .Append(GroupBytes("Concerts", {kLive}))
                            .bytes();
    const size_t G1 = 8, R1 = G1 + 104, R2 = R1 + 2144, G2 = R2 + 2144, R3 = G2 + 104;
    ASSERT_EQ(whole.size(), R3 + 2144);
    struct Cut {
        size_t at;
        bool kindTaken;
        GroupShape shape;
    };
    const GroupShape none;
    const GroupShape g1Empty = {{"My Music", {}}};
    const GroupShape g1One = {{"My Music", {"song1.mp3"}}};
    const GroupShape g1Both = {{"My Music", {"song1.mp3", "song2.wav"}}};
    const GroupShape g2Empty = {{"My Music", {"song1.mp3", "song2.wav"}}, {"Concerts", {}}};
    const GroupShape all = {{"My Music", {"song1.mp3", "song2.wav"}}, {"Concerts", {"live.mp3"}}};
    const Cut cuts[] = {
        {0, false, none},         {4, false, none},        {7, false, none},
        {G1, true, none},         {G1 + 50, true, none},   {R1 - 1, true, none},
        {R1, true, g1Empty},      {R1 + 1, true, g1Empty}, {R1 + 2111, true, g1Empty},
        {R2 - 1, true, g1Empty},  {R2, true, g1One},       {R2 + 2143, true, g1One},
        {G2, true, g1Both},       {G2 + 103, true, g1Both}, {R3, true, g2Empty},
        {R3 + 1, true, g2Empty},  {whole.size() - 1, true, g2Empty},
        {whole.size(), true, all},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut.at);
        ResetMediaLibrary();
        ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
        ASSERT_TRUE(WriteData("GenreFile1.Info", Bytes(whole.begin(), whole.begin() + cut.at)));
        CAlbumStore().LoadGenreFiles();
        EXPECT_EQ(g_nGroupingMode[GENRE_IMAGE], cut.kindTaken ? GROUPING_LIBRARY : GROUPING_DRIVE);
        EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_IMAGE), cut.shape);
        EXPECT_TRUE(CountsMatch(GROUPING_LIBRARY, GENRE_IMAGE));
        int records = 0;
        for (const auto& group : cut.shape) records += (int)group.second.size();
        EXPECT_EQ(g_nNewRegistrations[GENRE_IMAGE], records);
    }
}

// Heads out of range and forged counts: nothing is sized from them, only complete pieces count.
TEST_F(AlbumFileTest, DamagedHeadsAndForgedCounts)
{
    const Bytes song = RecordBytes(kSong1);
    struct Damaged {
        const char* what;
        Bytes file;
        int kind;
        GroupShape shape;
    };
    const Damaged cases[] = {
        {"kind 3", ByteBuilder().I32(3).I32(1).Append(GroupBytes("C", {kSong1})).bytes(),
         GROUPING_DRIVE, {}},
        {"kind -1", ByteBuilder().I32(-1).I32(1).Append(GroupBytes("C", {kSong1})).bytes(),
         GROUPING_DRIVE, {}},
        {"negative group count", ByteBuilder().I32(1).I32(-5).Append(GroupBytes("C", {})).bytes(),
         GROUPING_EXT, {}},
        {"huge group count",
         ByteBuilder().I32(1).I32(0x7FFFFFFF).Append(GroupBytes("MP3", {kSong1})).bytes(),
         GROUPING_EXT, {{"MP3", {"song1.mp3"}}}},
        {"huge record count",
         ByteBuilder().I32(1).I32(1).Text("MP3", 100).I32(0x7FFFFFFF).Append(song).bytes(),
         GROUPING_EXT, {{"MP3", {"song1.mp3"}}}},
        {"record count that overflows a size",
         ByteBuilder().I32(1).I32(1).Text("MP3", 100).I32(0x40000000).bytes(), GROUPING_EXT,
         {{"MP3", {}}}},
        {"negative record count reads none, the next group follows",
         ByteBuilder().I32(2).I32(2).Text("A", 100).I32(-1).Append(GroupBytes("B", {kSong1})).bytes(),
         GROUPING_LIBRARY, {{"A", {}}, {"B", {"song1.mp3"}}}},
    };
    for (const Damaged& d : cases) {
        SCOPED_TRACE(d.what);
        ResetMediaLibrary();
        ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
        ASSERT_TRUE(WriteData("GenreFile0.Info", d.file));
        CAlbumStore().LoadGenreFiles();
        EXPECT_EQ(g_nGroupingMode[GENRE_MUSIC], d.kind);
        EXPECT_EQ(ShapeOf(d.kind, GENRE_MUSIC), d.shape);
        EXPECT_TRUE(CountsMatch(d.kind, GENRE_MUSIC));
    }
}

TEST_F(AlbumFileTest, GroupNameIsCutToNinetyNineCharacters)
{
    Bytes file = ByteBuilder().I32(2).I32(1).bytes();
    Bytes name(100, 'L');  // no terminator in the file
    file.insert(file.end(), name.begin(), name.end());
    ByteBuilder rest;
    rest.I32(0);
    file.insert(file.end(), rest.bytes().begin(), rest.bytes().end());
    ASSERT_TRUE(WriteData("GenreFile0.Info", file));
    CAlbumStore().LoadGenreFiles();
    const GroupShape shape = ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC);
    ASSERT_EQ(shape.size(), 1u);
    EXPECT_EQ(shape[0].first, std::string(99, 'L'));
}

// A save that fails anywhere keeps the previous file and the registration count.
TEST_F(AlbumFileTest, FailedSaveKeepsTheOldFileAndTheCount)
{
    const Bytes old = ImageFile();  // some earlier album, of another shape
    BuildGrouping(GROUPING_DRIVE, GENRE_MUSIC, {{"C", {kSong1, kSong2}}, {"D", {kLive}}});
    const LONGLONG full = (LONGLONG)MusicFile().size();
    struct Failure {
        const char* what;
        LONGLONG writeLimit;  // -1: writes work
        bool blockTemp;       // a folder stands where the temporary file goes
    };
    const Failure failures[] = {
        {"temporary file cannot be created", -1, true},
        {"first write", 0, false},
        {"inside the head", 6, false},
        {"inside a group head", 8 + 60, false},
        {"inside a record", 8 + 104 + 1000, false},
        {"last byte", full - 1, false},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(WriteData("GenreFile0.Info", old));
        if (f.blockTemp) {
            ASSERT_TRUE(CreateDirectoryA(DataFile("GenreFile0.Info.tmp"), nullptr));
        }
        CDataFileWriter::SetWriteLimitForTest(f.writeLimit);
        g_nNewRegistrations[GENRE_MUSIC] = 7;

        EXPECT_FALSE(CGenreFileWriter().SaveGenreFile(GENRE_MUSIC, GROUPING_DRIVE));
        EXPECT_TRUE(SameBytes(old, ReadData("GenreFile0.Info")));
        EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 7);
        EXPECT_FALSE(FileExists(DataFile("GenreFile0.Info.tmp")));

        CDataFileWriter::SetWriteLimitForTest(-1);
        if (f.blockTemp) RemoveDirectoryA(DataFile("GenreFile0.Info.tmp"));
    }
    // With the obstacle gone the same save works.
    EXPECT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_MUSIC, GROUPING_DRIVE));
    EXPECT_TRUE(SameBytes(MusicFile(), ReadData("GenreFile0.Info")));
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 3);
}

TEST_F(AlbumFileTest, FailedReplaceKeepsWhatStandsThere)
{
    // A folder under the album file's name cannot be replaced by a file.
    ASSERT_TRUE(CreateDirectoryA(DataFile("GenreFile2.Info"), nullptr));
    BuildGrouping(GROUPING_LIBRARY, GENRE_VIDEO, {{"Movies", {kClip}}});
    g_nNewRegistrations[GENRE_VIDEO] = 4;
    EXPECT_FALSE(CGenreFileWriter().SaveGenreFile(GENRE_VIDEO, GROUPING_LIBRARY));
    EXPECT_TRUE(IsFolder(DataFile("GenreFile2.Info")));
    EXPECT_FALSE(FileExists(DataFile("GenreFile2.Info.tmp")));
    EXPECT_EQ(g_nNewRegistrations[GENRE_VIDEO], 4);
}

TEST_F(AlbumFileTest, FailedReplaceOfAnOpenFileKeepsIt)
{
    const Bytes old = ImageFile();
    ASSERT_TRUE(WriteData("GenreFile2.Info", old));
    HANDLE h = CreateFileA(DataFile("GenreFile2.Info"), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    BuildGrouping(GROUPING_LIBRARY, GENRE_VIDEO, {{"Movies", {kClip}}});
    g_nNewRegistrations[GENRE_VIDEO] = 4;
    EXPECT_FALSE(CGenreFileWriter().SaveGenreFile(GENRE_VIDEO, GROUPING_LIBRARY));
    CloseHandle(h);
    EXPECT_TRUE(SameBytes(old, ReadData("GenreFile2.Info")));
    EXPECT_FALSE(FileExists(DataFile("GenreFile2.Info.tmp")));
    EXPECT_EQ(g_nNewRegistrations[GENRE_VIDEO], 4);
}

// Another program reading the album file for a moment does not make the save fail.
TEST_F(AlbumFileTest, ReplaceWaitsForAReaderThatLetsGoSoon)
{
    ASSERT_TRUE(WriteData("GenreFile2.Info", ImageFile()));
    HANDLE h = CreateFileA(DataFile("GenreFile2.Info"), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::thread reader([h] {
        Sleep(150);
        CloseHandle(h);
    });
    BuildGrouping(GROUPING_LIBRARY, GENRE_VIDEO, {{"Movies", {kClip}}});
    EXPECT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_VIDEO, GROUPING_LIBRARY));
    reader.join();
    EXPECT_FALSE(SameBytes(ImageFile(), ReadData("GenreFile2.Info")));
    EXPECT_FALSE(FileExists(DataFile("GenreFile2.Info.tmp")));
    EXPECT_EQ(g_nNewRegistrations[GENRE_VIDEO], 1);
}

// Another program writing the album file for a moment (it holds it without sharing) does not
// make the load take the file as missing: the open is tried again, as the writer's replace is.
TEST_F(AlbumFileTest, LoadWaitsForAWriterThatLetsGoSoon)
{
    ASSERT_TRUE(WriteData("GenreFile2.Info", VideoFile()));
    HANDLE h = CreateFileA(DataFile("GenreFile2.Info"), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::thread writer([h] {
        Sleep(150);
        CloseHandle(h);
    });
    CAlbumStore().LoadGenreFile(GENRE_VIDEO);
    writer.join();
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_VIDEO),
              (GroupShape{{"Movies", {kClip.name}}, {"Holiday", {kTrip.name}}}));
    EXPECT_TRUE(GetUnreadableDataFiles().empty());
}

// A file that is there but stays unreadable is not taken for a missing one: it is listed, and
// no save of the session replaces it (what it holds was never read), also once it is free again.
// A missing file is no such file and is written as usual. A new data folder starts afresh.
TEST_F(AlbumFileTest, AFileThatStaysUnreadableIsNeverWrittenThatSession)
{
    const Bytes old = VideoFile();
    ASSERT_TRUE(WriteData("GenreFile2.Info", old));
    HANDLE h = CreateFileA(DataFile("GenreFile2.Info"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CAlbumStore store;
    store.LoadGenreFiles();
    CloseHandle(h);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_VIDEO), GroupShape{}) << "nothing read";
    std::vector<CString> unreadable = GetUnreadableDataFiles();
    ASSERT_EQ(unreadable.size(), 1u) << "GenreFile0 and 1 are missing, not unreadable";
    EXPECT_EQ(unreadable[0].CompareNoCase(DataFile("GenreFile2.Info")), 0);

    BuildGrouping(GROUPING_LIBRARY, GENRE_VIDEO, {{"Later", {kPic}}});
    g_nNewRegistrations[GENRE_VIDEO] = 4;
    EXPECT_FALSE(CGenreFileWriter().SaveGenreFile(GENRE_VIDEO, GROUPING_LIBRARY));
    EXPECT_TRUE(SameBytes(old, ReadData("GenreFile2.Info"))) << "the unread file was replaced";
    EXPECT_FALSE(FileExists(DataFile("GenreFile2.Info.tmp")));
    EXPECT_EQ(g_nNewRegistrations[GENRE_VIDEO], 4);
    BuildGrouping(GROUPING_DRIVE, GENRE_MUSIC, {{"C", {kSong1}}});
    EXPECT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_MUSIC, GROUPING_DRIVE)) << "a missing file is written";

    SetDataFolder(m_folder.Path());
    EXPECT_TRUE(GetUnreadableDataFiles().empty());
    EXPECT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_VIDEO, GROUPING_LIBRARY));
}

TEST_F(AlbumFileTest, SaveIntoAMissingFolderFails)
{
    SetDataFolder(DataFile("gone"));
    BuildGrouping(GROUPING_DRIVE, GENRE_MUSIC, {{"C", {kSong1}}});
    g_nNewRegistrations[GENRE_MUSIC] = 2;
    EXPECT_FALSE(CGenreFileWriter().SaveGenreFile(GENRE_MUSIC, GROUPING_DRIVE));
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 2);
}

// Once resolved, the data files stay where they are whatever the current folder becomes.
TEST_F(AlbumFileTest, DataFilesStayPutWhenTheCurrentFolderChanges)
{
    testing_support::TempFolder other("elsewhere");
    const CString before = StartFolder();
    ASSERT_TRUE(SetCurrentDirectoryA(m_folder.Path()));
    SetDataFolder(nullptr);  // the current folder, now
    ASSERT_TRUE(SetCurrentDirectoryA(other.Path()));

    BuildAlbums();
    CGenreFileWriter writer;
    for (int genre = 0; genre < GENRE_COUNT; ++genre)
        EXPECT_TRUE(writer.SaveGenreFile(genre, g_nGroupingMode[genre]));
    EXPECT_TRUE(CPlayListStore().SavePlayLists());
    EXPECT_TRUE(CExtFileInfo().WriteDefaultExtFile());
    EXPECT_TRUE(other.List().empty());
    EXPECT_EQ(m_folder.List().size(), 7u);
    EXPECT_TRUE(SameBytes(MusicFile(), ReadData("GenreFile0.Info")));

    // A relative folder is taken against the current folder of the moment and kept absolute.
    ASSERT_TRUE(SetCurrentDirectoryA(m_folder.Path()));
    ASSERT_TRUE(CreateDirectoryA("sub", nullptr));
    SetDataFolder("sub");
    ASSERT_TRUE(SetCurrentDirectoryA(other.Path()));
    EXPECT_EQ(GetDataFolder().CompareNoCase(m_folder.File("sub")), 0) << GetDataFolder().GetString();
    EXPECT_EQ(GetExtFilePath().CompareNoCase(m_folder.File("sub\\ExtFile.Info")), 0);

    SetCurrentDirectoryA(before);
}

namespace {
// What a read of the data files left: each genre's grouping kind, groups, registration count
// and play list (file names with check marks).
std::string LoadedState()
{
    std::ostringstream out;
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        out << "genre " << genre << " kind " << g_nGroupingMode[genre] << " new " << g_nNewRegistrations[genre] << ":";
        for (const auto& [name, files] : ShapeOf(g_nGroupingMode[genre], genre)) {
            out << " [" << name;
            for (const std::string& f : files) out << " " << f;
            out << "]";
        }
        out << " play list " << g_GenrePlayLists[genre].nCount << ":";
        for (CMediaFileEntry* e = g_GenrePlayLists[genre].pHead; e; e = e->pNext)
            out << " " << e->szFileName << (e->bChecked ? "+" : "-");
        out << "\n";
    }
    return out.str();
}
}  // namespace

// The read the program starts with its own start (on a thread of its own, while the windows are
// made) leaves what the album pane's own read leaves: the albums, their counts and the play
// lists (made from the albums where a genre has no play-list file). It is taken once; a read
// never taken is freed at the end.
TEST_F(AlbumFileTest, AReadStartedAheadLeavesWhatTheOwnReadLeaves)
{
    ASSERT_TRUE(WriteData("GenreFile0.Info", MusicFile()));
    ASSERT_TRUE(WriteData("GenreFile1.Info", ImageFile()));
    ASSERT_TRUE(WriteData("GenreFile2.Info", VideoFile()));
    ResetMediaLibrary();  // no album sets yet, as at the program's start
    ASSERT_TRUE(ReadAlbumsAndPlayLists());
    const std::string own = LoadedState();
    EXPECT_NE(own.find("[C song1.mp3 song2.wav] [D live.mp3] play list 1: song1.mp3-"),
              std::string::npos)
        << own;

    ResetMediaLibrary();
    EXPECT_FALSE(TakePreloadedAlbums()) << "nothing was started";
    StartAlbumPreload();
    StartAlbumPreload();  // a second start while the first is not taken does nothing
    ASSERT_TRUE(TakePreloadedAlbums());
    EXPECT_EQ(LoadedState(), own);
    EXPECT_FALSE(TakePreloadedAlbums()) << "a read is taken once";

    // Started and never taken: the end of the run frees what it read.
    ResetMediaLibrary();
    StartAlbumPreload();
    DropPreloadedAlbums();
    for (const GroupingKindEntry& kind : g_GroupingTable.aKinds) EXPECT_EQ(kind.pGenres, nullptr);
    for (const GenrePlayList& list : g_GenrePlayLists) EXPECT_EQ(list.pHead, nullptr);
    EXPECT_FALSE(TakePreloadedAlbums());
}
