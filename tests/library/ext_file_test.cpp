// "ExtFile.Info" and the extension table: the built-in defaults byte for byte, tolerant reading,
// cut and forged files, writes that fail, and extension matching.
#include "LibraryTestUtil.h"

using namespace library_test;
using testing_support::FileExists;
using testing_support::IsFolder;
using testing_support::SameBytes;

namespace {
using Names = std::vector<std::string>;
using Table = std::vector<Names>;  // by genre

// The order of names matters: the tests compare whole tables and whole files, so a list here has
// to match the built-in order as well as the built-in names.
const Names kMusic = {"MP3", "WAV", "WMA"};
const Names kImage = {"BMP", "GIF", "JPEG", "JPG", "PNG", "TIFF"};
const Names kVideo = {"ASF", "AVI", "MPEG", "MPG", "TP", "TRP", "TRL", "TS", "WMV"};
// Indexed by genre: 0 music, 1 image, 2 video, the same order as the sections in the file.
const Table kDefaults = {kMusic, kImage, kVideo};

// Copies the global table into plain vectors, so that one EXPECT_EQ compares names, order and
// counts of all genres at once.
Table TableInForce()
{
    Table t(GENRE_COUNT);
    for (int g = 0; g < GENRE_COUNT; ++g) {
        const GenreExtList& list = g_ExtTable[g];
        // An empty genre must have a null name array, and a filled one must not; a mismatch fails
        // the calling test even if the names agree.
        EXPECT_EQ(list.pNames == nullptr, list.nCount == 0) << "genre " << g;
        for (int i = 0; i < list.nCount; ++i) t[g].push_back(list.pNames[i]);
    }
    return t;
}

// A section: {genre, count, entry size} and entries of `entrySize` bytes, all checked.
ByteBuilder& Section(ByteBuilder& b, int genre, const Names& names, int entrySize = 11,
                     BYTE checked = 1)
{
    // The count comes from `names`, so heads that lie about their count or entry size are written
    // by hand in the tests.
    b.I32(genre).I32((int32_t)names.size()).I32(entrySize);
    // An entry is one flag byte, ten name bytes and padding up to `entrySize`, which therefore
    // must be at least 11. With 20, nine zero bytes follow each name.
    for (const std::string& n : names) b.U8(checked).Text(n.c_str(), 10).Zeros(entrySize - 11);
    return b;
}

// A skipped genre loses its entries but keeps its 12-byte section head with a count of 0, since
// sections are matched to genres by position.
Bytes DefaultFile(bool skipMusic = false, bool skipImage = false, bool skipVideo = false)
{
    ByteBuilder b;
    b.I32(3).I32(12);
    Section(b, 0, skipMusic ? Names{} : kMusic);
    Section(b, 1, skipImage ? Names{} : kImage);
    Section(b, 2, skipVideo ? Names{} : kVideo);
    return b.bytes();
}

// Names E000, E001 and so on are all different, so a test can tell which entry was dropped at the
// limit and not just that one was.
Names Numbered(int count)
{
    Names names;
    char buf[16];
    for (int i = 0; i < count; ++i) {
        snprintf(buf, sizeof buf, "E%03d", i);
        names.push_back(buf);
    }
    return names;
}

// `n` must not exceed the size of the list, as the end iterator is computed without a check.
Names FirstOf(const Names& names, size_t n)
{
    return Names(names.begin(), names.begin() + (long)n);
}

using ExtFileTest = LibraryTest;
}

TEST_F(ExtFileTest, MissingFileIsWrittenWithTheBuiltInDefaults)
{
    CExtFileInfo().LoadExtFile();
    const Bytes written = ReadData("ExtFile.Info");
    // 8 bytes of file head, 3 section heads of 12 and 18 entries of 11: 8 + 36 + 198 = 242.
    EXPECT_EQ(written.size(), 242u);
    EXPECT_TRUE(SameBytes(DefaultFile(), written));
    EXPECT_EQ(TableInForce(), kDefaults);
    // The listing also proves that no temporary file stays behind after a successful write.
    EXPECT_EQ(m_folder.List(), (std::vector<std::string>{"ExtFile.Info"}));
}

TEST_F(ExtFileTest, FileThatCannotBeReadOrWrittenStillGivesTheDefaults)
{
    struct Situation {
        const char* what;
        bool folderUnderTheName;  // "ExtFile.Info" is a folder: there, but unreadable
        bool dataFolderMissing;
    };
    const Situation situations[] = {
        {"unreadable file", true, false},
        {"data folder missing", false, true},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        ResetMediaLibrary();
        if (s.folderUnderTheName) {
            // A folder under this name makes the file exist without being readable as a file,
            // which is a different path from a missing file.
            ASSERT_TRUE(CreateDirectoryA(DataFile("ExtFile.Info"), nullptr));
        }
        // "gone" is never created, so there is nothing to read and nowhere to write the defaults.
        if (s.dataFolderMissing) SetDataFolder(DataFile("gone"));
        CExtFileInfo().LoadExtFile();
        EXPECT_EQ(TableInForce(), kDefaults);
        if (s.folderUnderTheName) {
            EXPECT_TRUE(IsFolder(DataFile("ExtFile.Info")));  // never replaced
            EXPECT_EQ(m_folder.List(), (std::vector<std::string>{"ExtFile.Info"}));
            RemoveDirectoryA(DataFile("ExtFile.Info"));
        }
        // Puts the real folder back, because DataFile() in the next round and in later checks
        // depends on it.
        SetDataFolder(m_folder.Path());
    }
}

TEST_F(ExtFileTest, ReadingIsTolerantButExact)
{
    struct Case {
        const char* what;
        Bytes file;
        Table table;
    };
    // Each builder starts with the file head: the number of sections, then the size of one section
    // head.
    ByteBuilder unchecked, filtered, five, wideHeads, wideEntries, genreIgnored, narrowHead,
        narrowEntries, negative, many, hugeCount, hugeHead, hugeEntry, unterminated, none;

    // An intact file with nothing checked gives an empty table. The defaults are for a file that
    // is missing or unreadable, not for one that selects nothing.
    unchecked.I32(3).I32(12);
    Section(unchecked, 0, kMusic, 11, 0);
    Section(unchecked, 1, kImage, 11, 0);
    Section(unchecked, 2, kVideo, 11, 0);

    filtered.I32(3).I32(12);
    Section(filtered, 0, {});
    // Written by hand because Section() gives all its entries the same flag, and here GIF must be
    // unchecked between two checked names.
    filtered.I32(1).I32(3).I32(11).U8(1).Text("BMP", 10).U8(0).Text("GIF", 10).U8(1).Text("JPEG", 10);
    Section(filtered, 2, {"AVI"});

    five.I32(5).I32(12);
    for (int g = 0; g < 5; ++g) Section(five, g, {"X" + std::to_string(g)});

    wideHeads.I32(3).I32(16);
    for (int g = 0; g < 3; ++g) {
        // A reader that assumed 12-byte heads would take the -1 for the start of the first entry
        // and read the name four bytes off.
        wideHeads.I32(g).I32(1).I32(11).I32(-1);  // four bytes more in every section head
        wideHeads.U8(1).Text(kDefaults[g][0].c_str(), 10);
    }

    // The reader has to step by the stored entry size. Music ends at 8 + 12 + 3 * 12 = 56; steps
    // of 11 would look for the image head at 53.
    wideEntries.I32(3).I32(12);
    Section(wideEntries, 0, kMusic, 12);
    Section(wideEntries, 1, {"PNG"}, 20);
    Section(wideEntries, 2, {}, 11);

    // The stored genre numbers are 2, 2, 0 on purpose: the expected table follows the position of
    // the sections and ignores these numbers.
    genreIgnored.I32(3).I32(12);
    Section(genreIgnored, 2, {"MP3"});
    Section(genreIgnored, 2, {"JPG"});
    Section(genreIgnored, 0, {"AVI"});

    narrowHead.I32(3).I32(8);
    Section(narrowHead, 0, kMusic);

    narrowEntries.I32(3).I32(12);
    Section(narrowEntries, 0, {"MP3"});
    // An entry of 10 bytes cannot hold the flag and the name field. MP3 before it is kept, while
    // the well-formed AVI section after it is not read.
    narrowEntries.I32(1).I32(1).I32(10).U8(1).Text("BMP", 9);
    Section(narrowEntries, 2, {"AVI"});

    negative.I32(3).I32(12);
    // A negative count means an empty section, not the end of reading: the next head follows
    // directly at 8 + 12 = 20, so BMP and AVI are still found.
    negative.I32(0).I32(-3).I32(11);
    Section(negative, 1, {"BMP"});
    Section(negative, 2, {"AVI"});

    many.I32(3).I32(12);
    // One entry more than the table takes. The 256th must still be stepped over in the file, or
    // the image head at 8 + 12 + 256 * 11 = 2836 would be missed.
    Section(many, 0, Numbered(256));
    Section(many, 1, {"BMP"});
    Section(many, 2, {"AVI"});

    hugeCount.I32(3).I32(12);
    // Only two entries follow the huge count, so the end of the file has to stop the loop, with
    // both complete entries kept.
    hugeCount.I32(0).I32(0x7FFFFFFF).I32(11).U8(1).Text("MP3", 10).U8(1).Text("WAV", 10);

    hugeHead.I32(3).I32(0x7FFFFFFF);
    Section(hugeHead, 0, kMusic);

    hugeEntry.I32(3).I32(12);
    // The name is there in full, but the entry is shorter than its stated size, so it counts as
    // cut and is dropped.
    hugeEntry.I32(0).I32(1).I32(0x7FFFFFFF).U8(1).Text("MP3", 10);

    // Ten characters fill the name field with no terminator. The last one gives way to it, and the
    // genres without a section stay empty.
    unterminated.I32(1).I32(12).I32(0).I32(1).I32(11).U8(1).Raw("ABCDEFGHIJ", 10);

    none.I32(0).I32(12);
    Section(none, 0, kMusic);

    const Case cases[] = {
        {"every entry unchecked", unchecked.bytes(), {{}, {}, {}}},
        {"unchecked entries stay out of the table", filtered.bytes(), {{}, {"BMP", "JPEG"}, {"AVI"}}},
        {"five sections are read as three", five.bytes(), {{"X0"}, {"X1"}, {"X2"}}},
        {"section heads of 16 bytes", wideHeads.bytes(), {{"MP3"}, {"BMP"}, {"ASF"}}},
        {"entries of 12 and 20 bytes", wideEntries.bytes(), {kMusic, {"PNG"}, {}}},
        {"the k-th section fills genre k", genreIgnored.bytes(), {{"MP3"}, {"JPG"}, {"AVI"}}},
        {"section-head size below 12", narrowHead.bytes(), {{}, {}, {}}},
        {"entry size below 11 ends the reading", narrowEntries.bytes(), {{"MP3"}, {}, {}}},
        {"negative entry count", negative.bytes(), {{}, {"BMP"}, {"AVI"}}},
        {"256 checked entries keep 255, the next sections still line up", many.bytes(),
         {FirstOf(Numbered(256), 255), {"BMP"}, {"AVI"}}},
        {"forged entry count", hugeCount.bytes(), {{"MP3", "WAV"}, {}, {}}},
        {"forged section-head size", hugeHead.bytes(), {{}, {}, {}}},
        {"forged entry size", hugeEntry.bytes(), {{}, {}, {}}},
        {"a name of ten bytes keeps nine", unterminated.bytes(), {{"ABCDEFGHI"}, {}, {}}},
        {"no sections", none.bytes(), {{}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied first, so that a result left over from the previous case cannot pass for this
        // one.
        CExtFileInfo().ClearExtTable();
        ASSERT_TRUE(WriteData("ExtFile.Info", c.file));
        CExtFileInfo().LoadExtFile();
        EXPECT_EQ(TableInForce(), c.table);
        EXPECT_TRUE(SameBytes(c.file, ReadData("ExtFile.Info")));  // reading never writes
    }
}

// Cut anywhere, the file keeps the genres before the cut and the complete entries of the genre
// being cut.
TEST_F(ExtFileTest, CutFileKeepsTheCompleteEntries)
{
    const Bytes whole = DefaultFile();
    // Offsets of the three section heads: 8, then 8 + 12 + 33 = 53, then 53 + 12 + 66 = 131. The
    // assertion below ties them to the real size, 131 + 12 + 99 = 242.
    const size_t S0 = 8, S1 = S0 + 12 + 3 * 11, S2 = S1 + 12 + 6 * 11;
    ASSERT_EQ(S2 + 12 + 9 * 11, whole.size());
    struct Cut {
        size_t at;
        Table table;
    };
    // The cuts fall just before, on and after the borders of heads and entries. At S0 + 12 + 32 =
    // 52 the third entry lacks only its last padding byte, and WMA is still dropped. At 0 the file
    // exists but is empty, which gives an empty table and not the defaults.
    const Cut cuts[] = {
        {0, {{}, {}, {}}},
        {7, {{}, {}, {}}},
        {S0, {{}, {}, {}}},
        {S0 + 11, {{}, {}, {}}},
        {S0 + 12, {{}, {}, {}}},
        {S0 + 12 + 10, {{}, {}, {}}},
        {S0 + 12 + 11, {{"MP3"}, {}, {}}},
        {S0 + 12 + 32, {{"MP3", "WAV"}, {}, {}}},
        {S1, {kMusic, {}, {}}},
        {S1 + 11, {kMusic, {}, {}}},
        {S1 + 12 + 11, {kMusic, {"BMP"}, {}}},
        {S2 - 1, {kMusic, FirstOf(kImage, 5), {}}},
        {S2, {kMusic, kImage, {}}},
        {S2 + 12 + 11, {kMusic, kImage, {"ASF"}}},
        {whole.size() - 1, {kMusic, kImage, FirstOf(kVideo, 8)}},
        {whole.size(), kDefaults},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut.at);
        CExtFileInfo().ClearExtTable();
        ASSERT_TRUE(WriteData("ExtFile.Info", Bytes(whole.begin(), whole.begin() + cut.at)));
        CExtFileInfo().LoadExtFile();
        EXPECT_EQ(TableInForce(), cut.table);
    }
}

// TRUE leaves a genre out. File and table are both checked for each combination, as one call sets
// both.
TEST_F(ExtFileTest, DefaultsWithoutFlaggedGenres)
{
    struct Flags {
        BOOL music, image, video;
    };
    const Flags flags[] = {{TRUE, FALSE, FALSE}, {FALSE, TRUE, TRUE}, {TRUE, TRUE, TRUE}, {FALSE, FALSE, FALSE}};
    for (const Flags& f : flags) {
        SCOPED_TRACE(testing::Message() << f.music << f.image << f.video);
        EXPECT_TRUE(CExtFileInfo().WriteDefaultsExceptGenres(f.music, f.image, f.video));
        EXPECT_TRUE(SameBytes(DefaultFile(f.music, f.image, f.video), ReadData("ExtFile.Info")));
        EXPECT_EQ(TableInForce(), (Table{f.music ? Names{} : kMusic, f.image ? Names{} : kImage,
                                         f.video ? Names{} : kVideo}));
    }
    // And back to the full defaults, as after an automatic search.
    CExtFileInfo ext;
    ext.ClearExtTable();
    EXPECT_TRUE(ext.WriteDefaultExtFile());
    EXPECT_TRUE(SameBytes(DefaultFile(), ReadData("ExtFile.Info")));
    EXPECT_EQ(TableInForce(), kDefaults);
}

// The defaults are in force even when the file cannot be written; the old file stays.
TEST_F(ExtFileTest, UnwritableFileStillSetsTheTable)
{
    ByteBuilder custom;
    custom.I32(3).I32(12);
    Section(custom, 0, {"OGG"});
    Section(custom, 1, {});
    Section(custom, 2, {});
    ASSERT_TRUE(WriteData("ExtFile.Info", custom.bytes()));
    // A folder under the temporary name keeps the writer from creating its temporary file, so the
    // write fails before any byte is written.
    ASSERT_TRUE(CreateDirectoryA(DataFile("ExtFile.Info.tmp"), nullptr));

    CExtFileInfo ext;
    ext.ClearExtTable();
    EXPECT_FALSE(ext.WriteDefaultExtFile());
    EXPECT_EQ(TableInForce(), kDefaults);
    EXPECT_TRUE(SameBytes(custom.bytes(), ReadData("ExtFile.Info")));

    EXPECT_FALSE(ext.WriteDefaultsExceptGenres(FALSE, TRUE, FALSE));
    EXPECT_EQ(TableInForce(), (Table{kMusic, {}, kVideo}));
    EXPECT_TRUE(SameBytes(custom.bytes(), ReadData("ExtFile.Info")));

    // 100 bytes is less than the 242 of the full defaults, so with the folder gone the temporary
    // file is created and the write then breaks off part way. It must be deleted again.
    CDataFileWriter::SetWriteLimitForTest(100);
    RemoveDirectoryA(DataFile("ExtFile.Info.tmp"));
    EXPECT_FALSE(ext.WriteDefaultExtFile());
    EXPECT_TRUE(SameBytes(custom.bytes(), ReadData("ExtFile.Info")));
    EXPECT_FALSE(FileExists(DataFile("ExtFile.Info.tmp")));
}

// All three writers share one contract: the real file is replaced only by a complete new one.
// Whatever fails, and wherever the write stops, the user's file stays byte for byte, no
// temporary file is left, and the table still takes the new contents.
TEST_F(ExtFileTest, AFailedWriteNeverTouchesTheOldFile)
{
    // Names that are in none of the defaults, so that any replacement of the old file, even a
    // partial one, shows in the byte comparison.
    ByteBuilder custom;
    custom.I32(3).I32(12);
    Section(custom, 0, {"OGG", "FLAC"});
    Section(custom, 1, {"WEBP"}, 11, 0);
    Section(custom, 2, {"MKV"});
    ExtFileContents mine = MakeDefaultExtContents();
    // Music keeps only MP3, which leaves 1 + 6 + 9 = 16 entries and a file of 220 bytes.
    mine.aGenres[0].resize(1);

    struct Writer {
        const char* name;
        // Lambdas without captures convert to this plain pointer; only the "contents" writer uses
        // its argument.
        BOOL (*write)(const ExtFileContents& mine);
        Table table;
        size_t bytes;  // the size of the complete new file
    };
    const Writer writers[] = {
        {"defaults", [](const ExtFileContents&) { return CExtFileInfo().WriteDefaultExtFile(); },
         kDefaults, 8 + 3 * 12 + 18 * 11},
        {"defaults except image",
         [](const ExtFileContents&) { return CExtFileInfo().WriteDefaultsExceptGenres(FALSE, TRUE, FALSE); },
         Table{kMusic, {}, kVideo}, 8 + 3 * 12 + 12 * 11},
        {"contents", [](const ExtFileContents& c) { return CExtFileInfo().WriteExtFile(c); },
         Table{{"MP3"}, kImage, kVideo}, 8 + 3 * 12 + 16 * 11},
    };
    enum Failure { TEMP_IS_A_FOLDER, STOPS_AT_BYTE };
    struct Case {
        Failure failure;
        LONGLONG at;  // STOPS_AT_BYTE: bytes written before the failure; -1: the last byte
    };
    // The stops fall before the first byte, inside the file head, right after it, inside an entry
    // (51 in all three files) and one byte short of the end, for example at 241 of 242.
    const Case cases[] = {{TEMP_IS_A_FOLDER, 0}, {STOPS_AT_BYTE, 0}, {STOPS_AT_BYTE, 4},
                          {STOPS_AT_BYTE, 8},    {STOPS_AT_BYTE, 51}, {STOPS_AT_BYTE, -1}};
    for (const Writer& w : writers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << w.name << ", failure " << c.failure << " at " << c.at);
            ASSERT_TRUE(WriteData("ExtFile.Info", custom.bytes()));
            // With the table empty, the names checked below can only come from the write that
            // failed.
            CExtFileInfo().ClearExtTable();
            if (c.failure == TEMP_IS_A_FOLDER) ASSERT_TRUE(CreateDirectoryA(DataFile("ExtFile.Info.tmp"), nullptr));
            else CDataFileWriter::SetWriteLimitForTest(c.at >= 0 ? c.at : (LONGLONG)w.bytes - 1);

            EXPECT_FALSE(w.write(mine));
            EXPECT_TRUE(SameBytes(custom.bytes(), ReadData("ExtFile.Info")));
            EXPECT_EQ(TableInForce(), w.table);
            // The shared file object must be closed on the failure paths too, or the next user
            // would find it open.
            EXPECT_FALSE(g_extFile.IsOpen());

            // -1 lifts the limit. This has to happen in every round, since the limit outlives the
            // writer and the successful write after the loop needs it gone.
            CDataFileWriter::SetWriteLimitForTest(-1);
            // Removes only a folder, so a temporary file that the writer left behind would still
            // show up in the listing.
            RemoveDirectoryA(DataFile("ExtFile.Info.tmp"));
            EXPECT_EQ(m_folder.List(), (std::vector<std::string>{"ExtFile.Info"}));
        }
        // The same write with nothing in the way replaces the file whole.
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(w.write(mine));
        EXPECT_EQ(ReadData("ExtFile.Info").size(), w.bytes);
        EXPECT_EQ(TableInForce(), w.table);
    }
}

// A caller that left the shared file object open (on the real file, say after reading it)
// does not make the writer write through it: the object is closed and the file replaced.
TEST_F(ExtFileTest, AFileObjectLeftOpenIsClosedNotWrittenThrough)
{
    ByteBuilder custom;
    custom.I32(3).I32(12);
    Section(custom, 0, {"OGG"});
    Section(custom, 1, {});
    Section(custom, 2, {});
    // Through the read-only handle a write would fail; through the read-write one it would change
    // the real file in place. Both must end in a normal replacement.
    const UINT modes[] = {CFile::modeRead | CFile::shareDenyNone, CFile::modeReadWrite | CFile::shareDenyNone};
    for (UINT mode : modes) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(WriteData("ExtFile.Info", custom.bytes()));
        ASSERT_TRUE(g_extFile.Open(DataFile("ExtFile.Info"), mode));
        EXPECT_TRUE(CExtFileInfo().WriteDefaultExtFile());
        EXPECT_FALSE(g_extFile.IsOpen());
        EXPECT_TRUE(SameBytes(DefaultFile(), ReadData("ExtFile.Info")));
        EXPECT_EQ(m_folder.List(), (std::vector<std::string>{"ExtFile.Info"}));
    }
}

// Every entry, checked or not, goes to the file; the table takes at most 255 checked ones and
// its one-byte count never wraps.
TEST_F(ExtFileTest, FullListsAreWrittenAndTheTableIsCapped)
{
    // The 256 checked entries are one more than the table holds, so E255 must reach the file but
    // not the table.
    ExtFileContents contents;
    for (const std::string& n : Numbered(256)) {
        ExtFileEntry e;
        e.bChecked = 1;
        CopyFieldText(e.szExt, n.c_str());
        contents.aGenres[0].push_back(e);
    }
    // The flag is not set here; the expected file below relies on a new entry being unchecked.
    ExtFileEntry ogg;
    CopyFieldText(ogg.szExt, "OGG");  // listed, not searched
    contents.aGenres[1].push_back(ogg);
    ExtFileEntry png;
    png.bChecked = 1;
    CopyFieldText(png.szExt, "PNG");
    contents.aGenres[1].push_back(png);

    CExtFileInfo ext;
    EXPECT_TRUE(ext.WriteExtFile(contents));
    ByteBuilder expected;
    expected.I32(3).I32(12);
    Section(expected, 0, Numbered(256));
    expected.I32(1).I32(2).I32(11).U8(0).Text("OGG", 10).U8(1).Text("PNG", 10);
    Section(expected, 2, {});
    EXPECT_TRUE(SameBytes(expected.bytes(), ReadData("ExtFile.Info")));
    EXPECT_EQ(TableInForce(), (Table{FirstOf(Numbered(256), 255), {"PNG"}, {}}));

    // Reading the entries gives the full lists, including E255 and the unchecked OGG, which the
    // table does not hold.
    ExtFileContents back;
    ASSERT_TRUE(ext.ReadExtFileEntries(back));
    ASSERT_EQ(back.aGenres[0].size(), 256u);
    EXPECT_STREQ(back.aGenres[0][255].szExt, "E255");
    ASSERT_EQ(back.aGenres[1].size(), 2u);
    EXPECT_EQ(back.aGenres[1][0].bChecked, 0);
    EXPECT_STREQ(back.aGenres[1][0].szExt, "OGG");
    EXPECT_TRUE(back.aGenres[2].empty());

    // Loading the file again must apply the same cap and the same filter as the write did.
    ext.ClearExtTable();
    ext.LoadExtFile();
    EXPECT_EQ(TableInForce(), (Table{FirstOf(Numbered(256), 255), {"PNG"}, {}}));
}

// One split of a path serves the extension table, the folder search and the connection
// programs' names: the file name starts after the last separator, its extension after the
// file name's last dot; a dot in a folder name is never the extension.
TEST(PathSplit, FileNameAndExtensionDot)
{
    // Both offsets count from the start of the path: in "C:\\Music\\x.tar.Mp3" the name starts at
    // 9 and its last dot is at 9 + 5 = 14. A trailing dot has an offset but gives no extension.
    struct Case {
        const char* path;
        size_t name;
        int dot;
        const char* upper;  // nullptr: no extension
    } cases[] = {
        {"song.mp3", 0, 4, "MP3"},
        {"C:\\Music\\x.tar.Mp3", 9, 14, "MP3"},
        {"C:\\dir.mp3\\README", 11, -1, nullptr},
        {"D:\\a.b\\viewer", 7, -1, nullptr},
        {"D:/a.b/c.wav", 7, 8, "WAV"},
        {"C:\\dir.mp3\\", 11, -1, nullptr},
        {"C:\\Music\\.wav", 9, 9, "WAV"},
        {"C:\\Music\\empty.", 9, 14, nullptr},
        {"a.abcdefghi", 0, 1, "ABCDEFGHI"},  // nine characters: the longest extension
        {"a.abcdefghij", 0, 1, nullptr},     // ten: no table entry can match
        {"C:\\k\\file.\xC7\xD1", 5, 9, "\xC7\xD1"},  // a double-byte extension, as it is
        {"", 0, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileNameOffset(c.path), c.name);
        EXPECT_EQ(ExtensionDotOffset(c.path), c.dot);
        char ext[EXT_NAME_SIZE];
        EXPECT_EQ(GetUpperExtension(c.path, ext) != FALSE, c.upper != nullptr);
        // The buffer is compared only where an extension is expected; its contents after a refusal
        // are not part of the contract checked here.
        if (c.upper) EXPECT_STREQ(ext, c.upper);
    }
    // A null path behaves like an empty one: name offset 0 and no dot.
    EXPECT_EQ(FileNameOffset(nullptr), 0u);
    EXPECT_EQ(ExtensionDotOffset(nullptr), -1);
}
