// ctest: lang
// The search-result store: tables built from the extension table, filing by extension across
// genres and case, the records' fields, the snapshot as an independent deep copy, freeing.
#include "LibraryTestUtil.h"
#include "library/FolderSearch.h"
#include "framework/Resources.h"

using namespace library_test;

namespace {
using Names = std::vector<std::string>;

// A bucket as the tests see it: its extension and its records' full paths, in list order.
struct BucketView {
    std::string ext;
    Names paths;
    bool operator==(const BucketView&) const = default;
};
using GenreView = std::vector<BucketView>;

std::string FullPath(const CMediaFileEntry& e)
{
    return std::string(e.szFolder) + "\\" + e.szFileName;
}

std::vector<GenreView> ViewOf(int which)
{
    std::vector<GenreView> view;
    const SearchResultSet* set = GetSearchResultSet(which, SEARCH_SLOT);
    for (int g = 0; set && g < set->nGenres; ++g) {
        GenreView genre;
        const SearchExtRecord& rec = set->pGenres[g];
        for (int b = 0; b < rec.nBuckets; ++b) {
            BucketView bucket{rec.pBuckets[b].szName, {}};
            int linked = 0;
            for (CMediaFileEntry* e = rec.pBuckets[b].pHead; e; e = e->pNext, ++linked)
                bucket.paths.push_back(FullPath(*e));
            EXPECT_EQ(linked, rec.pBuckets[b].nCount) << "bucket " << bucket.ext;
            genre.push_back(bucket);
        }
        view.push_back(genre);
    }
    return view;
}

// Records in a set, over every genre and bucket (each bucket's count checked by ViewOf).
size_t RecordsIn(int which)
{
    size_t n = 0;
    for (const GenreView& genre : ViewOf(which))
        for (const BucketView& bucket : genre) n += bucket.paths.size();
    return n;
}

// Files one path as the walk files it: the name starts after the path's last backslash.
BOOL FileOne(const char* path, ULONGLONG size)
{
    return MatchExtension(SEARCH_SLOT, path, FileNameOffset(path), size);
}

void SetTable(const Names& music, const Names& image, const Names& video)
{
    const Names* lists[GENRE_COUNT] = {&music, &image, &video};
    for (int g = 0; g < GENRE_COUNT; ++g) {
        std::vector<ExtFileEntry> entries;
        for (const std::string& n : *lists[g]) {
            ExtFileEntry e;
            e.bChecked = 1;
            CopyFieldText(e.szExt, n.c_str());
            entries.push_back(e);
        }
        SetGenreExtTable(g, entries);
    }
}

class SearchStoreTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        m_language = AfxGetResourceLanguage();
        AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        FreeAllSlots();
        g_bSearching = 1;
    }
    void TearDown() override
    {
        FreeAllSlots();
        g_bSearching = 0;
        AfxSetResourceLanguage(m_language);
        LibraryTest::TearDown();
    }
    static void FreeAllSlots()
    {
        for (int slot = 0; slot < SEARCH_SLOT_COUNT; ++slot) CSearchResultStore().FreeSlot(slot);
    }
    LANGID m_language = 0;
};
}

TEST_F(SearchStoreTest, TablesFollowTheExtensionTableWithGenreLabelsAndEmptyBuckets)
{
    SetTable({"MP3", "WAV"}, {}, {"TS", "ABCDEFGHI"});
    g_nFoundFiles = 7;
    ASSERT_TRUE(PrepareFolderSearch());
    EXPECT_EQ(g_nFoundFiles.load(), 0);

    const SearchResultSet& set = g_SearchResults[SEARCH_SLOT];
    ASSERT_EQ(set.nGenres, 3);
    const char* labels[] = {"Music", "Image", "Video"};
    const Names exts[] = {{"MP3", "WAV"}, {}, {"TS", "ABCDEFGHI"}};
    for (int g = 0; g < GENRE_COUNT; ++g) {
        SCOPED_TRACE(labels[g]);
        const SearchExtRecord& rec = set.pGenres[g];
        EXPECT_STREQ(rec.szLabel, labels[g]);
        ASSERT_EQ(rec.nBuckets, (int)exts[g].size());
        EXPECT_EQ(rec.pBuckets == nullptr, exts[g].empty());
        for (int b = 0; b < rec.nBuckets; ++b) {
            const SearchBucket& bucket = rec.pBuckets[b];
            EXPECT_EQ(bucket.szName, exts[g][b]);
            for (size_t i = exts[g][b].size(); i < sizeof bucket.szName; ++i)
                ASSERT_EQ(bucket.szName[i], 0) << "name not zero-filled at " << i;
            EXPECT_EQ(bucket.nCount, 0);
            EXPECT_EQ(bucket.pHead, nullptr);
            const SearchTailTracker& t = g_SearchTailTrackers[SEARCH_SLOT][g][b];
            EXPECT_EQ(t.bEmpty, 1);
            EXPECT_EQ(t.pBucket, &bucket);
        }
    }
    // The other slots stay empty.
    EXPECT_EQ(g_SearchResults[0].nGenres, 0);
    EXPECT_EQ(g_SearchResults[2].pGenres, nullptr);
}

TEST_F(SearchStoreTest, FilesUnderTheFirstGenreAndBucketWhoseExtensionMatches)
{
    // "TS" stands in music and in video: music, the first genre, gets the file.
    SetTable({"MP3", "WAV", "TS"}, {"JPG", "ABCDEFGHI"}, {"AVI", "TS"});
    ASSERT_TRUE(PrepareFolderSearch());

    struct Case {
        const char* path;
        bool filed;
    } cases[] = {
        {"C:\\Music\\song.Mp3", true},          // case of the file does not matter
        {"C:\\Music\\x.tar.mp3", true},         // the last dot counts
        {"C:\\Music\\README", false},           // no extension
        {"C:\\Music\\a.mp3.txt", false},
        {"C:\\Music\\empty.", false},
        {"C:\\Music\\.wav", true},              // a name that is only an extension
        {"C:\\Video\\clip.ts", true},           // music before video
        {"C:\\Video\\CLIP2.TS", true},
        {"C:\\Video\\movie.avi", true},
        {"C:\\Pics\\p.abcdefghi", true},        // nine characters: the longest extension
        {"C:\\Pics\\p.abcdefghij", false},      // ten: no table entry can match
        {"C:\\Pics\\p.jpgx", false},            // a longer extension with a known start
        {"C:\\Pics\\p.jp", false},
        {"Q:\\photo.JPG", true},                // a file in a drive's root
    };
    int expected = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(FileOne(c.path, 1) != FALSE, c.filed) << c.path;
        expected += c.filed;
    }
    EXPECT_EQ(g_nFoundFiles.load(), expected);

    const std::vector<GenreView> expectedView = {
        {{"MP3", {"C:\\Music\\song.Mp3", "C:\\Music\\x.tar.mp3"}},
         {"WAV", {"C:\\Music\\.wav"}},
         {"TS", {"C:\\Video\\clip.ts", "C:\\Video\\CLIP2.TS"}}},
        {{"JPG", {"Q:\\photo.JPG"}}, {"ABCDEFGHI", {"C:\\Pics\\p.abcdefghi"}}},
        {{"AVI", {"C:\\Video\\movie.avi"}}, {"TS", {}}},
    };
    EXPECT_EQ(ViewOf(SEARCH_LIVE), expectedView);
}

TEST_F(SearchStoreTest, RecordsCarryTheTableSpellingThePathPartsTheFullSizeAndTheLibrary)
{
    SetTable({"MP3"}, {"JPG"}, {"AVI"});
    ASSERT_TRUE(PrepareFolderSearch());
    const ULONGLONG big = 0x123456789ULL;  // over 4 GiB
    ASSERT_TRUE(FileOne("D:\\Media\\Deep\\clip.Avi", big));
    ASSERT_TRUE(FileOne("M:\\song.mp3", 0));

    const CMediaFileEntry* clip = g_SearchResults[SEARCH_SLOT].pGenres[GENRE_VIDEO].pBuckets[0].pHead;
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->cDrive, 'D');
    EXPECT_STREQ(clip->szFolder, "D:\\Media\\Deep");
    EXPECT_STREQ(clip->szFileName, "clip.Avi");
    EXPECT_STREQ(clip->szExt, "AVI");
    EXPECT_STREQ(clip->szLibrary, "My Video");
    EXPECT_EQ(GetEntrySize(*clip), big);
    EXPECT_EQ(clip->dwSizeHigh, 1u);
    EXPECT_STREQ(clip->szPlayTime, "");
    EXPECT_EQ(clip->bChecked, 0);

    const CMediaFileEntry* song = g_SearchResults[SEARCH_SLOT].pGenres[GENRE_MUSIC].pBuckets[0].pHead;
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->cDrive, 'M');
    EXPECT_STREQ(song->szFolder, "M:");
    EXPECT_STREQ(song->szFileName, "song.mp3");
    EXPECT_STREQ(song->szLibrary, "My Music");
}

TEST_F(SearchStoreTest, DoubleByteNamesSplitAtTheRealBackslash)
{
    // A Korean folder and file name in the ANSI code page: under code page 949 the walk must not
    // mistake a trail byte for a separator or a dot.
    std::wstring folder = L"C:\\\uC74C\uC545\\\uB178\uB798";
    std::string ansiFolder = AfxWideToAnsi(folder.c_str());
    std::string ansiPath = ansiFolder + "\\" + AfxWideToAnsi(L"\uB178\uB798.mp3");
    SetTable({"MP3"}, {}, {});
    ASSERT_TRUE(PrepareFolderSearch());
    ASSERT_TRUE(FileOne(ansiPath.c_str(), 3));
    const CMediaFileEntry* e = g_SearchResults[SEARCH_SLOT].pGenres[0].pBuckets[0].pHead;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::string(e->szFolder), ansiFolder);
    EXPECT_EQ(std::string(e->szFileName), AfxWideToAnsi(L"\uB178\uB798.mp3"));
}

TEST_F(SearchStoreTest, SnapshotIsAnIndependentCopyInTheSameOrder)
{
    SetTable({"MP3", "WAV"}, {"ABCDEFGHI"}, {});
    ASSERT_TRUE(PrepareFolderSearch());
    const char* paths[] = {"C:\\a\\1.mp3", "C:\\b\\2.wav", "C:\\a\\3.mp3", "C:\\c\\4.abcdefghi",
                           "C:\\a\\5.MP3"};
    for (const char* p : paths) ASSERT_TRUE(FileOne(p, 10));
    const std::vector<GenreView> live = ViewOf(SEARCH_LIVE);

    CString status = FinishFolderSearch();
    EXPECT_EQ(status, "found 5 files.");
    EXPECT_EQ(ViewOf(SEARCH_SNAPSHOT), live);
    const SearchResultSet& snap = g_SearchSnapshot[SEARCH_SLOT];
    const SearchResultSet& liveSet = g_SearchResults[SEARCH_SLOT];
    for (int g = 0; g < GENRE_COUNT; ++g) {
        EXPECT_STREQ(snap.pGenres[g].szLabel, liveSet.pGenres[g].szLabel);
        if (liveSet.pGenres[g].pBuckets) {
            EXPECT_NE(snap.pGenres[g].pBuckets, liveSet.pGenres[g].pBuckets);
        }
    }
    // Every field of every record is copied, and no record is shared.
    const CMediaFileEntry* a = liveSet.pGenres[0].pBuckets[0].pHead;
    const CMediaFileEntry* b = snap.pGenres[0].pBuckets[0].pHead;
    for (; a && b; a = a->pNext, b = b->pNext) {
        EXPECT_NE(a, b);
        BYTE ia[MEDIA_RECORD_IMAGE_SIZE], ib[MEDIA_RECORD_IMAGE_SIZE];
        StoreRecordImage(*a, ia);
        StoreRecordImage(*b, ib);
        EXPECT_EQ(memcmp(ia, ib, sizeof ia), 0);
    }
    EXPECT_EQ(a, b);  // both lists end together

    // A new search frees and rebuilds the live set; the snapshot keeps the last results until
    // the next search ends.
    ASSERT_TRUE(PrepareFolderSearch());
    EXPECT_EQ(RecordsIn(SEARCH_LIVE), 0u);
    EXPECT_EQ(ViewOf(SEARCH_SNAPSHOT), live);
    ASSERT_TRUE(FileOne("C:\\z\\9.wav", 1));
    EXPECT_EQ(FinishFolderSearch(), "found 1 files.");
    EXPECT_EQ(RecordsIn(SEARCH_SNAPSHOT), 1u);
}

TEST_F(SearchStoreTest, EmptyTablesAndFreeingLeaveEverySlotEmpty)
{
    SetTable({}, {}, {});
    EXPECT_FALSE(HasSearchExtensions());
    ASSERT_TRUE(PrepareFolderSearch());
    EXPECT_FALSE(FileOne("C:\\x.mp3", 1));
    EXPECT_EQ(FinishFolderSearch(), "found 0 files.");
    EXPECT_EQ(g_SearchSnapshot[SEARCH_SLOT].nGenres, 3);

    SetTable({}, {}, {"AVI"});
    EXPECT_TRUE(HasSearchExtensions());

    CSearchResultStore().FreeSlot(SEARCH_SLOT);
    EXPECT_EQ(g_SearchResults[SEARCH_SLOT].nGenres, 0);
    EXPECT_EQ(g_SearchResults[SEARCH_SLOT].pGenres, nullptr);
    EXPECT_EQ(g_SearchSnapshot[SEARCH_SLOT].pGenres, nullptr);
    EXPECT_EQ(g_SearchTailTrackers[SEARCH_SLOT], nullptr);
    // A snapshot of an empty live set is empty; freeing twice is harmless.
    EXPECT_TRUE(SnapshotSearchResults(SEARCH_SLOT));
    EXPECT_EQ(g_SearchSnapshot[SEARCH_SLOT].nGenres, 0);
    CSearchResultStore().FreeSlot(SEARCH_SLOT);
    // Clearing forgets without freeing.
    ASSERT_TRUE(PrepareFolderSearch());
    SearchResultSet kept = g_SearchResults[SEARCH_SLOT];
    ClearSearchSlot(SEARCH_LIVE, SEARCH_SLOT);
    EXPECT_EQ(g_SearchResults[SEARCH_SLOT].pGenres, nullptr);
    g_SearchResults[SEARCH_SLOT] = kept;
}
