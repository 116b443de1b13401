// The sibling protocol's decisions without windows: the host's WM_COPYDATA payloads read within
// their size (thousands of damaged ones among them), the next or previous entry to play, the
// slide interval, the genre of the player's file, the automatic-search counts and the record
// made from a path.
#include "app/SiblingLogic.h"
#include "controls/Sibling.h"
#include "ByteFixture.h"
#include "Mutations.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

using testing_support::Mutation;
using testing_support::MutationPlan;

namespace {

// Exactly size bytes: a longer text is cut, a shorter one padded with zeros. The size thus decides
// about the terminator: 15 for C:\Music\a.mp3 leaves one NUL after its 14 characters, while 5 for
// C:\ab leaves none.
std::vector<BYTE> Payload(const std::string& text, size_t size)
{
    std::vector<BYTE> bytes(size, 0);
    memcpy(bytes.data(), text.data(), std::min(size, text.size()));
    return bytes;
}

// The path a payload must give: its bytes up to the first NUL, at most 259 of them.
std::string ExpectedPath(const BYTE* data, size_t size)
{
    // The size is tested before the byte is read, so this reference stays inside the payload even
    // if there is no NUL. It is kept apart from ReadCopyData to give the damaged inputs an
    // independent answer.
    size_t n = 0;
    while (n < size && n < 259 && data[n]) ++n;
    return std::string((const char*)data, n);
}

}  // namespace

TEST(SiblingCopyData, PathsAreReadWithinThePayloadAndTheField)
{
    // In the cases without data, path and check are expected empty, so a refused payload must not
    // leave half of its contents behind.
    struct Case {
        const char* what;
        ULONG_PTR kind;
        std::vector<BYTE> bytes;
        bool hasData;
        std::string path;
        BYTE check;
    };
    // A check slot has the layout of the shared section: 260 bytes of path and the check byte at
    // index 260.
    std::vector<BYTE> slot = Payload("C:\\Music\\a.mp3", 261);
    slot[260] = 1;
    std::vector<BYTE> slotWide = slot;
    // The bytes added after the slot are not zero. A reader taking the check from the end of the
    // payload would return 0x41 instead of 1.
    slotWide.resize(300, 0x41);
    std::vector<BYTE> unterminated(300, 'A');
    // One byte short of a slot. The path in it is complete, yet the payload counts as no data,
    // because a check request without its check byte says nothing.
    std::vector<BYTE> shortSlot = Payload("C:\\Music\\a.mp3", 260);
    const Case cases[] = {
        {"now playing", COPYDATA_NOW_PLAYING, Payload("C:\\Music\\a.mp3", 15), true, "C:\\Music\\a.mp3", 0},
        {"path without its NUL", COPYDATA_NOW_PLAYING, Payload("C:\\ab", 5), true, "C:\\ab", 0},
        {"no terminator in 300 bytes", COPYDATA_DELETE_FILE, unterminated, true, std::string(259, 'A'), 0},
        {"empty payload", COPYDATA_DELETE_FILE, {}, false, "", 0},
        {"check slot", COPYDATA_SET_CHECK, slot, true, "C:\\Music\\a.mp3", 1},
        {"check slot with more after it", COPYDATA_SET_CHECK, slotWide, true, "C:\\Music\\a.mp3", 1},
        {"check slot without its check byte", COPYDATA_SET_CHECK, shortSlot, false, "", 0},
        {"check slot of one byte", COPYDATA_SET_CHECK, {'C'}, false, "", 0},
    };
    for (const Case& c : cases) {
        // An empty vector may return any pointer from data(), so null is passed explicitly to make
        // the empty case a definite one.
        CopyDataIn in = ReadCopyData(c.kind, c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size());
        EXPECT_EQ(in.hasData, c.hasData) << c.what;
        EXPECT_EQ(std::string(in.path), c.path) << c.what;
        EXPECT_EQ(in.check, c.check) << c.what;
    }
    // A pointer with a size of zero, and a size without a pointer, are no data.
    EXPECT_FALSE(ReadCopyData(COPYDATA_NOW_PLAYING, slot.data(), 0).hasData);
    EXPECT_FALSE(ReadCopyData(COPYDATA_NOW_PLAYING, nullptr, 261).hasData);
}

TEST(SiblingCopyData, DamagedPayloadsNeverReadPastTheirEnd)
{
    // The path has bytes above 0x7F, so signed characters and multi-byte text are part of the
    // damaged inputs too.
    std::vector<BYTE> good = Payload("C:\\Music\\Korean \xB0\xA1\xB3\xAA.mp3", 261);
    good[260] = 1;
    MutationPlan plan;
    // 260 ends just before the check byte and 261 is the whole slot, the two sides of the line
    // where COPYDATA_SET_CHECK starts to be accepted.
    plan.cuts = {1, 14, 259, 260, 261};
    plan.texts = {{0, 260}};
    plan.flips = 3000;
    plan.seed = 0xC0DA7A;
    const std::vector<Mutation> inputs = testing_support::MakeMutations(good, plan);
    ASSERT_GT(inputs.size(), 3000u);
    // The function returns an empty text when an input is handled correctly and a description of
    // the first problem otherwise. Each input is read as all three kinds, since the same bytes can
    // be whole for one and too short for another.
    auto problems = testing_support::RunMutations(inputs, 60000, [](const Mutation& m) -> std::string {
        for (ULONG_PTR kind : {COPYDATA_NOW_PLAYING, COPYDATA_DELETE_FILE, COPYDATA_SET_CHECK}) {
            // The payload alone on the heap: a read past its end is caught by the checks below
            // (and by the page it ends on for the larger ones).
            std::vector<BYTE> bytes = m.bytes;
            const BYTE* data = bytes.empty() ? nullptr : bytes.data();
            CopyDataIn in = ReadCopyData(kind, data, bytes.size());
            // A check slot needs all 261 bytes; for the other two kinds a single byte is already
            // data.
            const bool whole = kind == COPYDATA_SET_CHECK ? bytes.size() >= 261 : !bytes.empty();
            if (in.hasData != whole) return "data taken from a payload that is not whole";
            if (!in.hasData) {
                if (in.path[0] || in.check) return "something taken from no data";
                continue;
            }
            if (std::string(in.path) != ExpectedPath(data, bytes.size())) return "path other than the payload's";
            // Index 260 may be read here: the comparison with whole above has already shown that
            // the payload has at least 261 bytes. The check must come through as it is, not
            // reduced to 0 or 1.
            if (kind == COPYDATA_SET_CHECK && in.check != bytes[260]) return "check byte not the payload's";
            // The record made from it keeps every field terminated.
            CMediaFileEntry entry;
            // The path also serves as the library name, so that shorter field gets overlong text
            // as well. A payload starting with a NUL gives an empty path, the one case in which no
            // record may be made.
            if (BuildFileEntryFromPath(in.path, in.path, 0, entry)) {
                // The pointer tells which field is at hand and with it the size to search: 10
                // bytes for the extension, 100 for the library, 1000 for name and folder.
                for (const char* field : {entry.szFileName, entry.szFolder, entry.szExt, entry.szLibrary})
                    if (!memchr(field, 0, field == entry.szExt ? 10 : field == entry.szLibrary ? 100 : 1000))
                        return "record field not terminated";
            } else if (in.path[0]) {
                return "no record for a path";
            }
        }
        return "";
    });
    // The text after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
}

TEST(SiblingPlayControl, NextAndPreviousCheckedEntry)
{
    // An index of -1 means that there is nothing to play. playEnd then tells the end of the list
    // without repeat from a repeat that finds nothing checked, where it stays false.
    struct Case {
        const char* what;
        std::vector<BYTE> checks;
        int position;
        bool next, repeat;
        int index;
        bool playEnd;
    };
    // Entries 1 and 3 are checked. From 3, next with repeat wraps round to 1; from 1, previous
    // with repeat wraps to 3.
    const std::vector<BYTE> twoOfFive = {0, 1, 0, 1, 0};
    // The position need not lie in the list: -7 going forward starts before the first entry and
    // finds 1, and 90 going back starts after the last and finds 3.
    const Case cases[] = {
        {"next after the position", twoOfFive, 1, true, true, 3, false},
        {"next at the last, repeat: the first", twoOfFive, 3, true, true, 1, false},
        {"next at the last, no repeat: the end", twoOfFive, 3, true, false, -1, true},
        {"previous over an unchecked entry", twoOfFive, 3, false, false, 1, false},
        {"previous at the first, repeat: the last", twoOfFive, 1, false, true, 3, false},
        {"previous at the first, no repeat: the end", twoOfFive, 1, false, false, -1, true},
        {"any check byte counts", {0, 0, 7}, 0, true, false, 2, false},
        {"nothing checked, repeat: nothing", {0, 0, 0}, 0, true, true, -1, false},
        {"nothing checked, no repeat: the end", {0, 0, 0}, 0, false, false, -1, true},
        {"empty list", {}, 0, true, true, -1, false},
        {"position before the list", twoOfFive, -7, true, false, 1, false},
        {"position past the list", twoOfFive, 90, false, false, 3, false},
        {"position past the list, next, repeat", twoOfFive, 90, true, true, 1, false},
    };
    for (const Case& c : cases) {
        PlayChoice choice = ChoosePlayEntry(c.checks, c.position, c.next, c.repeat);
        EXPECT_EQ(choice.index, c.index) << c.what;
        EXPECT_EQ(choice.playEnd, c.playEnd) << c.what;
    }
}

TEST(SiblingPlayControl, SlideIntervalsWithTheFirstForUnknownIndexes)
{
    const UINT expected[] = {2, 3, 4, 5, 10, 15, 30, 60};
    for (DWORD i = 0; i < 8; ++i) EXPECT_EQ(SlideIntervalSeconds(i), expected[i]) << i;
    // Every index from 8 up gives the first interval. The values with the top bit set would be
    // negative as signed numbers and slip past a test for the upper end alone.
    for (DWORD bad : {8u, 100u, 0xFFFFFFFFu, 0x80000000u}) EXPECT_EQ(SlideIntervalSeconds(bad), 2u) << bad;
}

TEST(SiblingRequests, AutoSearchCountsOnlyForGenresAndAll)
{
    // A genre number sets its own count to 0 and the others to 1, and 3 sets all to 0. The 9s are
    // the values put in beforehand: a refused request must leave the array untouched.
    struct Case {
        LPARAM lParam;
        BOOL ok;
        int counts[3];
    } cases[] = {
        {0, TRUE, {0, 1, 1}}, {1, TRUE, {1, 0, 1}}, {2, TRUE, {1, 1, 0}}, {3, TRUE, {0, 0, 0}},
        {4, FALSE, {9, 9, 9}}, {-1, FALSE, {9, 9, 9}}, {0x7FFFFFFF, FALSE, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        int counts[3] = {9, 9, 9};
        EXPECT_EQ(AutoSearchCounts(c.lParam, counts), c.ok) << c.lParam;
        for (int g = 0; g < 3; ++g) EXPECT_EQ(counts[g], c.counts[g]) << c.lParam << " genre " << g;
    }
}

TEST(SiblingPlayerFile, GenreFromTheEndOfTheName)
{
    // Only the end of the name counts, without regard to case, and no dot is needed: mp3 alone is
    // music, while notmp3.txt is not. Names that match nothing, the empty one included, fall to
    // genre 2.
    struct Case {
        const char* name;
        int genre;
    } cases[] = {
        {"C:\\a.mp3", 0}, {"C:\\a.WAV", 0}, {"x.Wma", 0}, {"a.JPEG", 1}, {"a.jpg", 1}, {"b.tiff", 1},
        {"b.BMP", 1},     {"c.png", 1},     {"d.gif", 1}, {"e.avi", 2},  {"mp3", 0},   {"", 2},
        {"clip.mp4", 2},  {"notmp3.txt", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(GenreOfPlayerFile(c.name), c.genre) << c.name;
    EXPECT_EQ(GenreOfPlayerFile(nullptr), 2);
}

TEST(SiblingPlayerFile, RecordFromAPath)
{
    CMediaFileEntry e;
    // The size needs more than 32 bits, so a record that kept only the low half would give
    // 0x23456789.
    ASSERT_TRUE(BuildFileEntryFromPath("D:\\Pics\\Trip\\a.JPEG", "Holiday", 0x123456789ull, e));
    EXPECT_STREQ(e.szFileName, "a.JPEG");
    EXPECT_STREQ(e.szFolder, "D:\\Pics\\Trip");
    EXPECT_EQ(e.cDrive, 'D');
    EXPECT_STREQ(e.szExt, "JPEG");
    EXPECT_STREQ(e.szLibrary, "Holiday");
    EXPECT_EQ(GetEntrySize(e), 0x123456789ull) << "all 64 bits of the size";
    EXPECT_STREQ(e.szPlayTime, "**");
    // A record made from a path starts out checked, and its play time is the placeholder "**".
    EXPECT_EQ(e.bChecked, 1);

    // No backslash: all name, no folder; no dot: no extension; a long extension: 9 bytes.
    ASSERT_TRUE(BuildFileEntryFromPath("song", "", 0, e));
    // The same record is used again, so the empty folder and extension also show that the values
    // of the earlier path are overwritten.
    EXPECT_STREQ(e.szFileName, "song");
    EXPECT_STREQ(e.szFolder, "");
    EXPECT_STREQ(e.szExt, "");
    ASSERT_TRUE(BuildFileEntryFromPath("C:\\x.abcdefghijkl", "", 0, e));
    // The extension is put in capitals and cut to nine characters, which with the NUL fill its ten
    // bytes.
    EXPECT_STREQ(e.szExt, "ABCDEFGHI");
    EXPECT_FALSE(BuildFileEntryFromPath("", "lib", 0, e));
    EXPECT_FALSE(BuildFileEntryFromPath(nullptr, "lib", 0, e));

    // A library name longer than its field is cut to 99 bytes, never inside a character.
    std::string longName(300, 'L');
    ASSERT_TRUE(BuildFileEntryFromPath("C:\\a.mp3", longName.c_str(), 0, e));
    EXPECT_EQ(strlen(e.szLibrary), 99u);
}

TEST(SiblingPlayerFile, SizesOfFilesOverFourGigabytesKeepTheirHighPart)
{
    testing_support::TempFolder folder("bigfile");
    const std::string path = folder.File("big.avi").GetString();
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    // 4 GiB plus 0x123 bytes. If the high half were dropped, the result would be 0x123.
    size.QuadPart = 0x100000123ll;  // sparse on the host's disk
    ASSERT_TRUE(::SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
    // Moving the pointer and setting the end there gives the file its length without writing any
    // data.
    ASSERT_TRUE(::SetEndOfFile(file));
    ::CloseHandle(file);
    EXPECT_EQ(FileSizeOnDisk(path.c_str()), 0x100000123ull);
    // A file that cannot be found reports 0, the same as an empty one, so callers cannot tell the
    // two apart by the size.
    EXPECT_EQ(FileSizeOnDisk((path + ".missing").c_str()), 0u);
    ::DeleteFileA(path.c_str());
}
