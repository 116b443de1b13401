// ctest: lock
// The play lists in the shared section "IPC_KYAPP_KYZL": the bytes a sibling reads while it is
// told of them (read by the sibling stand-in, a real second process, during the send), and the
// check marks a sibling hands back, which must never be trusted further than the section holds
// nor taken from slots that do not name the program's own records.
#include "app/SharedPlayLists.h"
#include "controls/Sibling.h"
#include "Mutations.h"
#include "SiblingProcess.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// One record of a test list, as SetList takes it. MakeEntry reads the first character of folder as
// the drive, so a full path must start with its drive letter. The value of checked goes unchanged
// into bChecked, and Checks later reads it back from there.
struct Entry {
    const char* folder;
    const char* name;
    BYTE checked;
};

// Fills only the fields these tests look at: folder, name, drive and check flag. The record comes
// back unlinked; SetList hangs it into a global list, and it is released with that list.
CMediaFileEntry* MakeEntry(const Entry& in)
{
    CMediaFileEntry* e = NewMediaFileEntry();
    CopyFieldText(e->szFolder, in.folder);
    CopyFieldText(e->szFileName, in.name);
    e->cDrive = in.folder[0];
    e->bChecked = in.checked;
    return e;
}

// Replaces the whole list of one genre in the global g_GenrePlayLists. The old records are freed
// first, and the new ones are linked and counted from there, so FreePlayList has to leave an empty
// head and a count of 0. An empty vector therefore just clears the genre.
void SetList(int genre, const std::vector<Entry>& entries)
{
    CPlayListStore().FreePlayList(genre);
    GenrePlayList& list = g_GenrePlayLists[genre];
    // Points at the link to be filled next, first pHead and then the pNext of the last record, so
    // the first record needs no case of its own and the order of the vector is kept.
    CMediaFileEntry** tail = &list.pHead;
    for (const Entry& in : entries) {
        *tail = MakeEntry(in);
        tail = &(*tail)->pNext;
        ++list.nCount;
    }
}

// Follows the links and ignores nCount, so the result shows the records really in the list even
// where a test has set a wrong count.
std::vector<int> Checks(int genre)
{
    std::vector<int> out;
    for (CMediaFileEntry* e = g_GenrePlayLists[genre].pHead; e; e = e->pNext) out.push_back(e->bChecked);
    return out;
}

// The paths of a genre in list order, each joined by EntryPath from folder and name, to prove that
// an answer has changed flags and not records.
std::vector<std::string> Paths(int genre)
{
    std::vector<std::string> out;
    for (CMediaFileEntry* e = g_GenrePlayLists[genre].pHead; e; e = e->pNext) out.push_back(EntryPath(*e));
    return out;
}

// Reads at most the 260 path bytes of a slot. A slot without a NUL gives 260 characters instead of
// running on into its check byte, so a length of 259 or less proves that the path is terminated.
std::string SlotPath(const std::vector<BYTE>& image, size_t offset)
{
    const char* p = (const char*)&image[offset];
    return std::string(p, strnlen(p, 260));
}

class SharedPlayListsTest : public ::testing::Test {
protected:
    // Gives the starting point the expectations are written against: music checks {1, 0}, no
    // images, video check {1}. The looping tests call it again by hand before each round, because
    // an accepted answer changes the flags in the global lists.
    void SetUp() override
    {
        SetList(GENRE_MUSIC, {{"C:\\Music", "a.mp3", 1}, {"D:\\Songs", "b.wma", 0}});
        SetList(GENRE_IMAGE, {});
        SetList(GENRE_VIDEO, {{"E:\\Video", "c.avi", 1}});
    }
    // Lists and sibling windows are globals that outlive the test object. The handles are cleared
    // so that a later test does not publish to the window of a sibling process that has already
    // ended.
    void TearDown() override
    {
        CPlayListStore().FreeAllPlayLists();
        g_hHostWnd = g_hPlayerWnd = nullptr;
    }
};

TEST_F(SharedPlayListsTest, ImageHoldsCountsThenSlotsInListOrder)
{
    std::vector<BYTE> image = BuildSharedPlayListImage(g_GenrePlayLists);
    // A header of three 4-byte counts, then 261 bytes per record: 12 + 3 * 261 = 795. The empty
    // image list adds no slot, so the video slot follows the second music slot directly.
    ASSERT_EQ(image.size(), 795u);
    EXPECT_EQ(GetInt32LE(&image[0]), 2);
    EXPECT_EQ(GetInt32LE(&image[4]), 0);
    EXPECT_EQ(GetInt32LE(&image[8]), 1);
    const struct {
        size_t offset;
        const char* path;
        BYTE checked;
    } slots[] = {{12, "C:\\Music\\a.mp3", 1}, {273, "D:\\Songs\\b.wma", 0}, {534, "E:\\Video\\c.avi", 1}};
    for (const auto& s : slots) {
        SCOPED_TRACE(s.offset);
        EXPECT_EQ(SlotPath(image, s.offset), s.path);
        // The check byte comes right after the 260 path bytes. For the first slot that is 12 + 260
        // = 272, and the next slot starts at 273.
        EXPECT_EQ(image[s.offset + 260], s.checked);
    }

    CPlayListStore().FreeAllPlayLists();
    // With no records left the image is still a valid one: the header alone, with three counts of
    // zero.
    image = BuildSharedPlayListImage(g_GenrePlayLists);
    EXPECT_EQ(image, std::vector<BYTE>(12, 0));
}

TEST_F(SharedPlayListsTest, LongPathsAreCutAndCountsFollowTheLinks)
{
    // 300 + 1 + 5 bytes: cut to 259 and a NUL. A play time or library never reaches the slot.
    std::string folder = "C:\\" + std::string(297, 'f');
    SetList(GENRE_IMAGE, {{folder.c_str(), "p.jpg", 1}});
    // A count above the records linked must not walk past the last one; below, it wins.
    g_GenrePlayLists[GENRE_MUSIC].nCount = 5;
    // The one video record stays linked but is counted as 0, so it must get no slot. With two
    // music records (despite the count of 5) and one image that leaves three slots.
    g_GenrePlayLists[GENRE_VIDEO].nCount = 0;
    std::vector<BYTE> image = BuildSharedPlayListImage(g_GenrePlayLists);
    ASSERT_EQ(image.size(), 12u + 3 * 261);
    EXPECT_EQ(GetInt32LE(&image[0]), 2);
    EXPECT_EQ(GetInt32LE(&image[4]), 1);
    EXPECT_EQ(GetInt32LE(&image[8]), 0);
    // The image slot comes after the two music slots, at 12 + 2 * 261 = 534.
    std::string path = SlotPath(image, 12 + 2 * 261);
    EXPECT_EQ(path.size(), 259u);
    EXPECT_EQ(path, (folder + "\\p.jpg").substr(0, 259));
    // The counts match the links again before TearDown frees the lists.
    g_GenrePlayLists[GENRE_MUSIC].nCount = 2;
    g_GenrePlayLists[GENRE_VIDEO].nCount = 1;
}

// A sibling's answer: the counts, then per slot the path of the record at that position of the
// program's own list (a made-up one past its end) and the check byte.
std::vector<BYTE> Section(int music, int image, int video, const std::vector<BYTE>& checks)
{
    const int counts[3] = {music, image, video};
    // The zero fill also terminates the paths: at most 259 bytes are copied into each 260-byte
    // field. The counts size the buffer, so they must not be negative or huge; such headers are
    // written in afterwards by the tests.
    std::vector<BYTE> out(12 + 261 * (size_t)(music + image + video), 0);
    size_t slot = 0;
    for (int g = 0; g < 3; ++g) {
        PutInt32LE(&out[4 * g], counts[g]);
        const CMediaFileEntry* e = g_GenrePlayLists[g].pHead;
        // The slot number runs on across the genres while e starts again at each list. Section(3,
        // 0, 2, ...) names a.mp3, b.wma and a made-up slot2.dat for music, then c.avi and
        // slot4.dat for video.
        for (int k = 0; k < counts[g]; ++k, ++slot) {
            std::string path = e ? EntryPath(*e) : "C:\\Sibling\\slot" + std::to_string(slot) + ".dat";
            memcpy(&out[12 + 261 * slot], path.data(), std::min<size_t>(path.size(), 259));
            if (e) e = e->pNext;
        }
    }
    // There must be no more checks than slots, or the write would leave the buffer; slots without
    // a value keep 0. For {0, 1, 0} with three slots the bytes go to 272, 533 and 794.
    for (size_t k = 0; k < checks.size(); ++k) out[12 + 261 * k + 260] = checks[k];
    return out;
}

TEST_F(SharedPlayListsTest, ChecksAreTakenByPositionAndOnlyFromAWholeAnswer)
{
    // Images made from the lists as they are: the answer's slots name the published records.
    std::vector<BYTE> otherFile = Section(2, 0, 1, {0, 0, 0});
    // The 14 characters and their NUL replace a path of the same length, so the slot differs from
    // the record in a single letter.
    memcpy(&otherFile[12 + 261], "D:\\Songs\\x.wma", 15);
    std::vector<BYTE> swapped = Section(2, 0, 1, {0, 1, 0});
    // Whole slots change places, check bytes included. An answer matched by path would give music
    // {0, 1}; since position and path must agree, it is refused.
    std::swap_ranges(swapped.begin() + 12, swapped.begin() + 12 + 261, swapped.begin() + 12 + 261);
    std::vector<BYTE> unterminated = Section(2, 0, 1, {0, 0, 0});
    memset(&unterminated[12 + 2 * 261], 'x', 260);
    // A 12-byte section claiming two entries, seen as the whole page it lies in: zeros after it.
    std::vector<BYTE> pageOfZeros = Section(0, 0, 0, {});
    // The size passed on is that of the page, and 4096 bytes have room for the two claimed slots
    // (12 + 522 = 534). The size test cannot catch this one; only the empty slot paths give it
    // away.
    PutInt32LE(&pageOfZeros[0], 2);
    pageOfZeros.resize(4096, 0);
    std::vector<BYTE> pathsOnly = Section(2, 0, 1, {0, 0, 0});
    for (size_t k = 0; k < 3; ++k) memset(&pathsOnly[12 + 261 * k], 0, 260);
    // In the refused cases the expected checks equal those of SetUp, although most of these
    // answers carry zeros that would show if even one slot were applied. In the accepted ones
    // surplus slots are ignored, records without a slot keep their flag, and a check byte of 2 is
    // stored as 1.
    const struct {
        const char* what;
        std::vector<BYTE> image;
        size_t size;  // 0: the image's own size
        BOOL ok;
        std::vector<int> music, video;
    } cases[] = {
        {"a slot naming another file", otherFile, 0, FALSE, {1, 0}, {1}},
        {"two slots swapped", swapped, 0, FALSE, {1, 0}, {1}},
        {"a slot path without its end", unterminated, 0, FALSE, {1, 0}, {1}},
        {"counts past the sibling's bytes, zeros up to the page's end", pageOfZeros, 0, FALSE, {1, 0}, {1}},
        {"slots without paths", pathsOnly, 0, FALSE, {1, 0}, {1}},
        {"a byte of 2 checks", Section(2, 0, 1, {0, 2, 0}), 0, TRUE, {0, 1}, {0}},
        {"fewer slots: the rest keep theirs", Section(1, 0, 0, {0}), 0, TRUE, {0, 0}, {1}},
        {"more slots than records", Section(3, 0, 2, {0, 1, 1, 0, 0}), 0, TRUE, {0, 1}, {0}},
        {"image slots skip the video list", Section(0, 2, 1, {1, 1, 0}), 0, TRUE, {1, 0}, {0}},
        {"header only", Section(0, 0, 0, {}), 0, TRUE, {1, 0}, {1}},
        {"shorter than its header", Section(0, 0, 0, {}), 11, FALSE, {1, 0}, {1}},
        {"shorter than its counts", Section(2, 0, 1, {0, 0, 0}), 12 + 261 * 3 - 1, FALSE, {1, 0}, {1}},
        {"a negative count", Section(0, 0, 0, {}), 0, FALSE, {1, 0}, {1}},
        {"counts that overflow 32 bits", Section(0, 0, 0, {}), 0, FALSE, {1, 0}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::vector<BYTE> image = c.image;
        // Section cannot build these two headers, so they are patched into a copy. The case is
        // found by its text, which must stay the same here and in the table.
        if (std::string(c.what) == "a negative count") PutInt32LE(&image[0], -1);
        // The three counts add up to 0x10000FFFE, of which 32 bits would keep only 0xFFFE. The sum
        // has to be formed or limited so that this cannot pass as a small number of slots.
        if (std::string(c.what) == "counts that overflow 32 bits") {
            PutInt32LE(&image[0], 0x7FFFFFFF);
            PutInt32LE(&image[4], 0x7FFFFFFF);
            PutInt32LE(&image[8], 0x10000);
            image.resize(4096);
        }
        // An explicit size only understates the buffer: 11 of 12 bytes, or 794 of 795, which lacks
        // just the last check byte.
        size_t size = c.size ? c.size : image.size();
        EXPECT_EQ(ApplySharedPlayListChecks(image.data(), size, g_GenrePlayLists), c.ok);
        EXPECT_EQ(Checks(GENRE_MUSIC), c.music);
        EXPECT_EQ(Checks(GENRE_VIDEO), c.video);
        // The list keeps its own length, even where the answer claims three music entries or none.
        EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 2);
    }
}

TEST_F(SharedPlayListsTest, DamagedSectionsChangeNothingButPlayFlags)
{
    const std::vector<std::string> music = Paths(GENRE_MUSIC), video = Paths(GENRE_VIDEO);
    const std::vector<BYTE> good = Section(2, 0, 1, {0, 1, 0});
    MutationPlan plan;
    // The cuts fall on the borders of the format: between the counts, after the header, just
    // before and after the first check byte (272 and 273), before the last one (794), and at the
    // full length.
    plan.cuts = {4, 8, 12, 12 + 260, 12 + 261, 12 + 2 * 261 + 260, good.size()};
    plan.int32Fields = {0, 4, 8};
    plan.texts = {{12, 260}, {12 + 261, 260}, {12 + 2 * 261, 260}};
    plan.flips = 4000;
    plan.seed = 0x5EED18;
    const std::vector<Mutation> inputs = MakeMutations(good, plan);
    int refused = 0;
    for (size_t round = 0; round < inputs.size(); ++round) {
        SetUp();
        std::vector<BYTE> image = inputs[round].bytes;
        BOOL ok = ApplySharedPlayListChecks(image.data(), image.size(), g_GenrePlayLists);
        // A refusal must be complete. If the third slot is found bad, the first two must not have
        // been applied already.
        if (!ok) {
            ++refused;
            ASSERT_EQ(Checks(GENRE_MUSIC), (std::vector<int>{1, 0})) << inputs[round].what;
            ASSERT_EQ(Checks(GENRE_VIDEO), (std::vector<int>{1})) << inputs[round].what;
        }
        // Flipped check bytes can hold other values than 0 and 1, so an accepted answer must have
        // been reduced to a plain flag before it was stored.
        for (int g : {GENRE_MUSIC, GENRE_VIDEO})
            for (int flag : Checks(g)) ASSERT_TRUE(flag == 0 || flag == 1) << inputs[round].what;
        ASSERT_EQ(Paths(GENRE_MUSIC), music) << inputs[round].what;
        ASSERT_EQ(Paths(GENRE_VIDEO), video) << inputs[round].what;
        ASSERT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 2);
        ASSERT_EQ(g_GenrePlayLists[GENRE_IMAGE].nCount, 0);
        ASSERT_EQ(g_GenrePlayLists[GENRE_VIDEO].nCount, 1);
    }
    // The damage really reached the checks: many copies were refused, many taken.
    EXPECT_GT(refused, 200);
    // Fewer refusals than all but 200 means that more than 200 inputs were accepted. Without both
    // bounds, a function refusing or accepting everything could go unnoticed.
    EXPECT_LT(refused, (int)inputs.size() - 200);
}

TEST_F(SharedPlayListsTest, PlayerReadsTheSectionWhileItIsTold)
{
    SiblingProcess player;
    ASSERT_TRUE(player.Start("player"));
    std::string folder = "C:\\" + std::string(297, 'f');
    // Together with the two music records and the video this makes four slots, one of them with a
    // path of 306 bytes that must arrive cut to 259.
    SetList(GENRE_IMAGE, {{folder.c_str(), "p.jpg", 0}});

    g_hPlayerWnd = player.Window();
    ASSERT_TRUE(PublishPlayListsToPlayer(SIBCMD_PLAYLISTS_CHANGED));
    size_t at = 0;
    ASSERT_TRUE(player.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "15"}}), nullptr,
                                   15000, 0, &at));
    std::vector<std::string> lines = player.Lines();
    // Seven lines starting at the message: the message itself, one for the mapping, four slots and
    // the end mark. The check comes before the lines are indexed.
    ASSERT_GE(lines.size(), at + 7);
    EXPECT_EQ(RecordKind(lines[at + 1]), "mapping");
    EXPECT_EQ(RecordField(lines[at + 1], "music"), "2");
    EXPECT_EQ(RecordField(lines[at + 1], "image"), "1");
    EXPECT_EQ(RecordField(lines[at + 1], "video"), "1");
    // At least 12 + 4 * 261 = 1056 bytes. It is a lower bound because a mapping is seen in whole
    // pages, so the reader may find more than was asked for.
    EXPECT_GE(RecordNumber(lines[at + 1], "section"), 12 + 4 * 261);
    const struct {
        const char* genre;
        const char* offset;
        const char* check;
        std::string path;
    } slots[] = {{"0", "12", "1", "C:\\Music\\a.mp3"},
                 {"0", "273", "0", "D:\\Songs\\b.wma"},
                 {"1", "534", "0", (folder + "\\p.jpg").substr(0, 259)},
                 {"2", "795", "1", "E:\\Video\\c.avi"}};
    for (size_t k = 0; k < 4; ++k) {
        const std::string& l = lines[at + 2 + k];
        SCOPED_TRACE(l.substr(0, 80));
        EXPECT_EQ(RecordKind(l), "slot");
        EXPECT_EQ(RecordField(l, "genre"), slots[k].genre);
        EXPECT_EQ(RecordField(l, "offset"), slots[k].offset);
        EXPECT_EQ(RecordField(l, "check"), slots[k].check);
        EXPECT_EQ(RecordField(l, "path"), slots[k].path);
        EXPECT_FALSE(RecordHasField(l, "unterminated"));
    }
    EXPECT_EQ(lines[at + 6], "mapping end");
    // Closed again once the player has handled it.
    HANDLE left = OpenFileMappingA(FILE_MAP_READ, FALSE, kSharedPlayListName);
    // A named mapping exists as long as some process keeps a handle or view of it, so failing to
    // open it shows that both sides have let go.
    EXPECT_EQ(left, nullptr);
    if (left) CloseHandle(left);

    // To the host: the same section, with code 6. Without a window nothing is made or sent.
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    g_hHostWnd = host.Window();
    ASSERT_TRUE(PublishPlayListsToHost());
    ASSERT_TRUE(host.WaitForLine(RecordWhere("mapping", {{"music", "2"}, {"image", "1"}, {"video", "1"}})));
    g_hHostWnd = nullptr;
    size_t before = player.Lines().size();
    // The player is still running here. That its line count stays the same therefore shows that
    // nothing was sent, not that nobody was there to log it.
    g_hPlayerWnd = nullptr;
    EXPECT_FALSE(PublishPlayListsToPlayer(SIBCMD_PLAYLISTS_PUBLISHED));
    EXPECT_FALSE(PublishPlayListsToHost());
    EXPECT_EQ(player.Lines().size(), before);
}

TEST_F(SharedPlayListsTest, ChecksComeBackFromTheSiblingsSection)
{
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    // No section: nothing changes.
    EXPECT_FALSE(ReadSharedPlayLists());
    EXPECT_EQ(Checks(GENRE_MUSIC), (std::vector<int>{1, 0}));

    // Two music and one video slot naming the program's records, checks 0, 1 and 2.
    ASSERT_EQ(host.Control("share 2 0 1 012 C:\\Music\\a.mp3 D:\\Songs\\b.wma E:\\Video\\c.avi"), 1);
    // The digits 012 are the checks in slot order. Both music flags turn round to {0, 1}, and the
    // 2 for the video is stored as 1.
    EXPECT_TRUE(ReadSharedPlayLists());
    EXPECT_EQ(Checks(GENRE_MUSIC), (std::vector<int>{0, 1}));
    EXPECT_EQ(Checks(GENRE_VIDEO), (std::vector<int>{1}));
    // The sibling gives up its section before the next one is shared under the same name.
    ASSERT_EQ(host.Control("unshare"), 1);

    // Hostile sections held by the sibling: a negative count, counts beyond the section (the
    // 12-byte one claiming two entries lies in a whole page of zeros), slots naming other files.
    const char* hostile[] = {
        "share-raw 12 ffffffff0000000001000000",
        "share-raw 12 640000000000000000000000",
        "share-raw 12 020000000000000000000000",
        "share-raw 12 020000000000000001000000",
        "share-raw 300 ffffff7fffffff7f00000000",
        "share 2 0 1 000",
        "share 2 0 1 000 C:\\Music\\a.mp3 D:\\Songs\\B.wma E:\\Video\\c.avi",
    };
    // The last command differs from the real paths only in the capital B of B.wma and is still
    // refused, so slot paths are compared with regard to case.
    for (const char* command : hostile) {
        SCOPED_TRACE(command);
        SetUp();
        ASSERT_EQ(host.Control(command), 1);
        EXPECT_FALSE(ReadSharedPlayLists());
        EXPECT_EQ(Checks(GENRE_MUSIC), (std::vector<int>{1, 0}));
        EXPECT_EQ(Checks(GENRE_VIDEO), (std::vector<int>{1}));
        ASSERT_EQ(host.Control("unshare"), 1);
    }
}

}  // namespace
