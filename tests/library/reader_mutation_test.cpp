// The readers of the data files fed thousands of deterministic mutations of a valid file: every
// input ends, nothing crashes, the file is never written, and the loaded tables keep their
// invariants (counts equal to what is linked, every text terminated, records only in the
// current grouping, the registration count equal to the album, at most 255 extensions).
#include "LibraryTestUtil.h"
#include "Mutations.h"
#include <string.h>

using namespace library_test;
using testing_support::MakeMutations;
using testing_support::Mutation;
using testing_support::MutationPlan;
using testing_support::RunMutations;

namespace {
// The three records differ on purpose: kTake has a size above 32 bits and an empty play time, and
// kLive has a bare drive as its folder.
const RecordFields kSong = {'C', "song1.mp3", "C:\\Music", "MP3", "My Music", 3000000, "3:45", 1};
const RecordFields kTake = {'C', "take.wav", "C:\\Music\\Pop", "WAV", "Takes", 0x123456789ull, "", 0};
const RecordFields kLive = {'D', "live.mp3", "D:", "MP3", "Concerts", 42, "1:02", 0};

// Where the text fields of a record image start, and how wide they are.
const std::pair<size_t, size_t> kRecordTexts[] = {{1, 1000}, {1001, 1000}, {2001, 10}, {2011, 100}, {2120, 20}};
// The low and high halves of the 64-bit size, mutated as two separate int32 fields. For kTake they
// hold 0x23456789 and 1.
const size_t kRecordSizeAt[] = {2112, 2116};

// Adds one record to the plan, with its layout shifted to where the image starts in the file. For
// a record at 112 the file name is at 113 and the size halves at 2224 and 2228.
void AddRecordFields(MutationPlan& plan, size_t at)
{
    plan.cuts.push_back(at);
    for (const auto& [offset, width] : kRecordTexts) plan.texts.push_back({at + offset, width});
    for (size_t offset : kRecordSizeAt) plan.int32Fields.push_back(at + offset);
}

// The search stops at the field's width, so a field without a NUL is reported instead of being
// read past its end as strlen would do.
bool Terminated(const char* text, size_t width)
{
    return memchr(text, 0, width) != nullptr;
}

// Returns an empty string for a good record, otherwise the text that the check reports for that
// input.
std::string RecordProblem(const CMediaFileEntry* e)
{
    if (!Terminated(e->szFileName, sizeof e->szFileName) || !Terminated(e->szFolder, sizeof e->szFolder) ||
        !Terminated(e->szExt, sizeof e->szExt) || !Terminated(e->szLibrary, sizeof e->szLibrary) ||
        !Terminated(e->szPlayTime, sizeof e->szPlayTime))
        return "a record text without its terminator";
    return "";
}

class ReaderMutationTest : public LibraryTest {
protected:
    // The input is the only file, and reading leaves it as it was.
    std::string FileProblem(const char* leaf, const Bytes& input)
    {
        // The whole folder listing is compared, so a temporary file left by a reader counts as a
        // problem too.
        if (m_folder.List() != std::vector<std::string>{leaf}) return "another file appeared";
        if (ReadData(leaf) != input) return "the file was changed";
        return "";
    }
    // The check returns an empty string for an input that passes and a short description for one
    // that fails. The lower bound on the inputs keeps a plan that yields hardly any mutations from
    // passing unnoticed.
    void ExpectNoProblems(const std::vector<Mutation>& inputs, const std::function<std::string(const Mutation&)>& check)
    {
        ASSERT_GT(inputs.size(), 1000u);
        std::vector<std::string> problems = RunMutations(inputs, 300000, check);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty vector.
        EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems.front();
    }
};
}

TEST_F(ReaderMutationTest, AlbumFile)
{
    // Music by drive: "C" with two records, "D" with one.
    ByteBuilder b;
    b.I32(GROUPING_DRIVE).I32(2);
    b.Text("C", 100).I32(2).Append(RecordBytes(kSong)).Append(RecordBytes(kTake));
    // 112 + 2 * 2144 = 4400, where the name of group "D" starts. Its record count is at 4500 and
    // its record at 4504, which makes the file 6648 bytes long.
    const size_t second = b.size();
    b.Text("D", 100).I32(1).Append(RecordBytes(kLive));
    const Bytes valid = b.bytes();

    MutationPlan plan;
    // The grouping kind, the number of groups and the record counts of the two groups.
    plan.int32Fields = {0, 4, 108, second + 100};
    plan.cuts = {8, 108, 112, second, second + 100, second + 104, valid.size()};
    plan.texts = {{8, 100}, {second, 100}};
    for (size_t at : {(size_t)112, (size_t)112 + 2144, second + 104}) AddRecordFields(plan, at);

    CAlbumStore album;
    // No reset between inputs: every load replaces what the one before left.
    ExpectNoProblems(MakeMutations(valid, plan), [&](const Mutation& m) -> std::string {
        if (!WriteData("GenreFile0.Info", m.bytes)) return "could not write the input";
        album.LoadGenreFile(GENRE_MUSIC);
        int records = 0;
        // The grouping kind at offset 0 is mutated as well, so every kind is walked, not just the
        // drive grouping of the valid file.
        for (int kind = 0; kind < GROUPING_KIND_COUNT; ++kind) {
            if (!CountsMatch(kind, GENRE_MUSIC)) return "counts differ from the links";
            for (CFileGroup* g = GetGenreGroupList(kind, GENRE_MUSIC)->pHead; g; g = g->pNext) {
                if (!Terminated(g->szName, sizeof g->szName)) return "a group name without its terminator";
                if (g->pHead && kind != g_nGroupingMode[GENRE_MUSIC]) return "records outside the current grouping";
                for (CMediaFileEntry* e = g->pHead; e; e = e->pNext) {
                    std::string wrong = RecordProblem(e);
                    if (!wrong.empty()) return wrong;
                    ++records;
                }
            }
        }
        if (!IsValidGroupingKind(g_nGroupingMode[GENRE_MUSIC])) return "no valid grouping kind";
        // A forged count must not create records. The valid file gives 6648 / 2144 = 3, and an
        // input shorter than one record image allows none.
        if (records > (int)(m.bytes.size() / 2144)) return "more records than the file holds";
        // As nothing is reset between inputs, a count that added up over the loads would differ
        // here from the second loaded record set on.
        if (g_nNewRegistrations[GENRE_MUSIC] != records) return "the registration count is not the album's size";
        return FileProblem("GenreFile0.Info", m.bytes);
    });
}

TEST_F(ReaderMutationTest, PlayListFile)
{
    ByteBuilder b;
    b.I32(3).I32(2144).Append(RecordBytes(kSong)).Append(RecordBytes(kTake)).Append(RecordBytes(kLive));
    const Bytes valid = b.bytes();
    MutationPlan plan;
    plan.int32Fields = {0, 4};
    plan.cuts = {4, 8, valid.size()};
    // The records follow the 8-byte head directly, at 8, 2152 and 4296.
    for (size_t at : {(size_t)8, (size_t)8 + 2144, (size_t)8 + 2 * 2144}) AddRecordFields(plan, at);

    CPlayListStore store;
    ExpectNoProblems(MakeMutations(valid, plan), [&](const Mutation& m) -> std::string {
        if (!WriteData("PlayFile1.Info", m.bytes)) return "could not write the input";
        // Damaged content is no reason to return false: the file is there, so the load must
        // succeed and keep whatever records it can.
        if (!store.LoadPlayList(GENRE_IMAGE)) return "the file could not be opened";
        int linked = 0;
        for (CMediaFileEntry* e = g_GenrePlayLists[GENRE_IMAGE].pHead; e; e = e->pNext) {
            std::string wrong = RecordProblem(e);
            if (!wrong.empty()) return wrong;
            ++linked;
        }
        if (linked != g_GenrePlayLists[GENRE_IMAGE].nCount) return "the count differs from the links";
        if (linked > (int)(m.bytes.size() / 2144)) return "more records than the file holds";
        // This test fills neither of these lists, so anything in them would have come from loading
        // the image list.
        for (int genre : {GENRE_MUSIC, GENRE_VIDEO})
            if (g_GenrePlayLists[genre].pHead || g_GenrePlayLists[genre].nCount) return "another genre's list changed";
        return FileProblem("PlayFile1.Info", m.bytes);
    });
}

TEST_F(ReaderMutationTest, ExtensionFile)
{
    CExtFileInfo ext;
    ASSERT_TRUE(ext.WriteDefaultExtFile());
    const Bytes valid = ReadData("ExtFile.Info");
    // 8 bytes of head, three section heads of 12 and 18 entries of 11 make 242. The offsets below
    // rely on this layout, so a changed default file stops the test here.
    ASSERT_EQ(valid.size(), 242u);
    MutationPlan plan;
    plan.int32Fields = {0, 4};
    // Each start adds the section heads and entries before it, giving 8, 53 and 131. The last
    // section has 9 entries and ends at 131 + 12 + 99 = 242.
    const size_t sections[] = {8, 8 + 12 + 3 * 11, 8 + 2 * 12 + 9 * 11};
    const int counts[] = {3, 6, 9};
    for (int g = 0; g < GENRE_COUNT; ++g) {
        for (size_t f = 0; f < 3; ++f) plan.int32Fields.push_back(sections[g] + 4 * f);
        plan.cuts.push_back(sections[g]);
        for (int i = 0; i < counts[g]; ++i) {
            // The text starts one byte into the 11-byte entry. The second entry of the first
            // section is at 31 and its text takes bytes 32 to 41.
            size_t entry = sections[g] + 12 + 11 * (size_t)i;
            plan.cuts.push_back(entry);
            plan.texts.push_back({entry + 1, 10});
        }
    }

    ExpectNoProblems(MakeMutations(valid, plan), [&](const Mutation& m) -> std::string {
        if (!WriteData("ExtFile.Info", m.bytes)) return "could not write the input";
        ext.LoadExtFile();
        int total = 0;
        for (const GenreExtList& list : g_ExtTable) {
            // The name array must be null exactly when the count is zero.
            if ((list.pNames == nullptr) != (list.nCount == 0)) return "names and count disagree";
            for (int i = 0; i < list.nCount; ++i)
                if (!Terminated(list.pNames[i], EXT_NAME_SIZE)) return "an extension without its terminator";
            total += list.nCount;
        }
        // A loose bound, since the heads are divided too: the valid file allows 242 / 11 = 22 but
        // holds 18.
        if (total > (int)(m.bytes.size() / 11)) return "more extensions than the file holds";
        ExtFileContents all;
        // The same damaged input goes through the second reader, which fills its own lists instead
        // of g_ExtTable and must also terminate every text.
        if (!ext.ReadExtFileEntries(all)) return "the file could not be read again";
        for (const auto& entries : all.aGenres)
            for (const ExtFileEntry& e : entries)
                if (!Terminated(e.szExt, EXT_NAME_SIZE)) return "a listed extension without its terminator";
        return FileProblem("ExtFile.Info", m.bytes);
    });
}
