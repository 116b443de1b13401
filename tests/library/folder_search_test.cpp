// ctest: lock
// The folder walk on fixture trees behind a drive letter of the test's Wine prefix: every media
// file once, in depth-first order, hidden and system folders included, folder links never
// entered, folders in list order, and a stop that keeps what was found, on the walking thread
// and from another one.
#include "FixtureDrive.h"
#include "LibraryTestUtil.h"
#include "library/FolderSearch.h"
#include "framework/Resources.h"
#include <algorithm>

using namespace library_test;
using testing_support::FixtureDrive;
using testing_support::MakeFixtureEntry;
using testing_support::MakeFolderLink;

namespace {
using Names = std::vector<std::string>;

// Every file below a folder, depth first in the order the file system gives, never through a
// folder link: the order the search must file in.
void ReferenceWalk(const std::string& folder, Names& files)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = fd.cFileName;
        if (name == "." || name == "..") continue;
        std::string path = folder + "\\" + name;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) ReferenceWalk(path, files);
        } else {
            files.push_back(path);
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

std::string UpperExt(const std::string& path)
{
    size_t slash = path.rfind('\\');
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = (char)toupper((unsigned char)c);
    return ext;
}

// The records of every bucket of a set as "EXT:full path", genre by genre, bucket by bucket.
Names Filed(int which)
{
    Names out;
    const SearchResultSet* set = GetSearchResultSet(which, SEARCH_SLOT);
    for (int g = 0; set && g < set->nGenres; ++g)
        for (int b = 0; b < set->pGenres[g].nBuckets; ++b) {
            const SearchBucket& bucket = set->pGenres[g].pBuckets[b];
            int linked = 0;
            for (CMediaFileEntry* e = bucket.pHead; e; e = e->pNext, ++linked)
                out.push_back(std::string(e->szExt) + ":" + e->szFolder + "\\" + e->szFileName);
            EXPECT_EQ(linked, bucket.nCount);
        }
    return out;
}

bool TableHolds(int genre, const std::string& ext)
{
    for (int i = 0; i < g_ExtTable[genre].nCount; ++i)
        if (ext == g_ExtTable[genre].pNames[i]) return true;
    return false;
}

// What Filed() must give for files found in `order` under the default table plus TS in music.
Names ExpectedFiling(const Names& order)
{
    Names out;
    for (int g = 0; g < GENRE_COUNT; ++g)
        for (int i = 0; i < g_ExtTable[g].nCount; ++i) {
            std::string ext = g_ExtTable[g].pNames[i];
            for (const std::string& p : order) {
                if (UpperExt(p) != ext) continue;
                // Filed under the first genre whose table holds the extension.
                int first = 0;
                while (first < g && !TableHolds(first, ext)) ++first;
                if (first == g) out.push_back(ext + ":" + p);
            }
        }
    return out;
}

class FolderSearchTest : public LibraryTest {
protected:
    FolderSearchTest() : m_tree("walk"), m_drive('M', m_tree.Path()) {}
    void SetUp() override
    {
        LibraryTest::SetUp();
        ASSERT_TRUE(m_drive.IsMapped()) << "drive M: could not be mapped in the prefix";
        m_language = AfxGetResourceLanguage();
        AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        // The built-in table, with TS also in music.
        CExtFileInfo().WriteDefaultExtFile();
        std::vector<ExtFileEntry> music;
        for (const char* n : {"MP3", "WAV", "WMA", "TS"}) {
            ExtFileEntry e;
            e.bChecked = 1;
            CopyFieldText(e.szExt, n);
            music.push_back(e);
        }
        SetGenreExtTable(GENRE_MUSIC, music);
        CSearchResultStore().FreeSlot(SEARCH_SLOT);
        g_bSearching = 1;
    }
    void TearDown() override
    {
        SetSearchFiledHookForTest(nullptr);
        g_bSearching = 0;
        CSearchResultStore().FreeSlot(SEARCH_SLOT);
        for (const CString& link : m_links) testing_support::RemoveFolderLink(link);
        AfxSetResourceLanguage(m_language);
        LibraryTest::TearDown();
    }
    void Make(const char* relative, ULONGLONG size = 1, DWORD attributes = 0)
    {
        ASSERT_TRUE(MakeFixtureEntry(m_tree.Path(), relative, size, attributes)) << relative;
    }
    void Link(const char* relative, const char* target)
    {
        CString link = m_tree.File(relative);
        ASSERT_TRUE(MakeFolderLink(link, target)) << relative;
        m_links.push_back(link);
    }
    FolderSearchStats Search(const std::vector<CString>& folders)
    {
        FolderSearchStats stats;
        EXPECT_TRUE(PrepareFolderSearch());
        RunFolderSearch(folders, SEARCH_SLOT, g_bSearching, &stats);
        return stats;
    }
    Names Reference(const char* folder = "M:")
    {
        Names order;
        ReferenceWalk(folder, order);
        return order;
    }

    testing_support::TempFolder m_tree;
    FixtureDrive m_drive;
    std::vector<CString> m_links;
    LANGID m_language = 0;
};
}

TEST_F(FolderSearchTest, FilesEveryMediaFileOnceDepthFirstWithHiddenAndSystemFolders)
{
    Make("song.Mp3");
    Make("x.tar.mp3");
    Make("README");
    Make("a.mp3\\b.wav");                                  // a folder named like a media file
    Make("hidden\\", 0, FILE_ATTRIBUTE_HIDDEN);
    Make("hidden\\pic.JPG", 5);
    Make("system\\", 0, FILE_ATTRIBUTE_SYSTEM);
    Make("system\\deep\\er\\clip.ts");
    Make("system\\deep\\note.txt");
    Make("Video\\movie.avi", 0x100000005ULL);             // over 4 GiB, sparse
    Make("Video\\sub.mp3\\");                              // an empty folder with a dot
    ASSERT_TRUE(GetFileAttributesA("M:\\hidden") & FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(GetFileAttributesA("M:\\system") & FILE_ATTRIBUTE_SYSTEM);

    FolderSearchStats stats = Search({"M:\\"});
    const Names order = Reference();
    EXPECT_EQ(stats.nFiles, order.size());
    EXPECT_EQ(Filed(SEARCH_LIVE), ExpectedFiling(order));

    Names names = Filed(SEARCH_LIVE);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names{"AVI:M:\\Video\\movie.avi", "JPG:M:\\hidden\\pic.JPG",
                            "MP3:M:\\song.Mp3", "MP3:M:\\x.tar.mp3",
                            "TS:M:\\system\\deep\\er\\clip.ts", "WAV:M:\\a.mp3\\b.wav"}));
    EXPECT_EQ(g_nFoundFiles.load(), 6);
    const CMediaFileEntry* movie = g_SearchResults[SEARCH_SLOT].pGenres[GENRE_VIDEO].pBuckets[1].pHead;
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(GetEntrySize(*movie), 0x100000005ULL);
    EXPECT_EQ(movie->cDrive, 'M');
    EXPECT_EQ(FinishFolderSearch(), "found 6 files.");
    EXPECT_EQ(Filed(SEARCH_SNAPSHOT), Filed(SEARCH_LIVE));
}

TEST_F(FolderSearchTest, FoldersAreWalkedInListOrderAndUnreadableOnesEndQuietly)
{
    Make("a\\1.mp3");
    Make("a\\x\\2.mp3");
    Make("b\\3.mp3");
    Make("c\\4.mp3");
    // The list as collected: with and without the trailing backslash, a folder that does not
    // exist, a file given as a folder, and a path too long for the walk.
    std::string tooLong = "M:\\" + std::string(1200, 'z') + "\\";
    Search({"M:\\b", "M:\\missing\\", "M:\\c\\4.mp3", tooLong.c_str(), "M:\\a\\", ""});
    Names expected = {"MP3:M:\\b\\3.mp3"};
    for (const std::string& p : Reference("M:\\a")) expected.push_back("MP3:" + p);
    EXPECT_EQ(Filed(SEARCH_LIVE), expected);
    EXPECT_EQ(g_nFoundFiles.load(), 3);
}

TEST_F(FolderSearchTest, FolderLinksAreNeverEnteredSoALoopEnds)
{
    testing_support::TempFolder outside("outside");
    ASSERT_TRUE(MakeFixtureEntry(outside.Path(), "elsewhere.mp3", 1));
    Make("Music\\one.mp3");
    Make("Music\\Sub\\two.wav");
    Link("Music\\Sub\\up", "../..");                        // back to the drive's root
    Link("Music\\self", ".");                               // to its own folder
    Link("out", testing_support::UnixPathOf(outside.Path()).c_str());
    ASSERT_TRUE(GetFileAttributesA("M:\\Music\\Sub\\up") & FILE_ATTRIBUTE_REPARSE_POINT);

    FolderSearchStats stats = Search({"M:\\"});
    Names names = Filed(SEARCH_LIVE);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names{"MP3:M:\\Music\\one.mp3", "WAV:M:\\Music\\Sub\\two.wav"}));
    EXPECT_EQ(stats.nFolders, 3u);  // M:\, Music, Sub

    // A link given as a folder to search is walked itself (only links below it are skipped).
    CSearchResultStore().FreeSlot(SEARCH_SLOT);
    Search({"M:\\out"});
    EXPECT_EQ(Filed(SEARCH_LIVE), (Names{"MP3:M:\\out\\elsewhere.mp3"}));
}

TEST_F(FolderSearchTest, DeepTreesEndWherePathsNoLongerFitWithoutExhaustingTheStack)
{
    // Nested folders down to about 900 characters, one media file at every level, made through
    // the wide functions since the ANSI ones stop at 260 characters.
    std::wstring path = L"\\\\?\\" + AfxAnsiToWide(m_tree.Path());
    int levels = 0;
    while (path.size() < 900) {
        path += L"\\dddddddd";
        ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
        HANDLE h = CreateFileW((path + L"\\f.mp3").c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        CloseHandle(h);
        ++levels;
    }
    FolderSearchStats stats = Search({"M:\\"});
    // Every level whose path the walk can name is searched, the rest ends quietly.
    EXPECT_GT(g_nFoundFiles.load(), 20);
    EXPECT_LE(g_nFoundFiles.load(), levels);
    EXPECT_EQ(stats.nFolders, (ULONGLONG)g_nFoundFiles.load() + 1);
    EXPECT_EQ(Filed(SEARCH_LIVE), ExpectedFiling(Reference()));
    // Remove the levels the ANSI clean-up cannot reach.
    while (levels-- > 0) {
        DeleteFileW((path + L"\\f.mp3").c_str());
        RemoveDirectoryW(path.c_str());
        path.resize(path.rfind(L'\\'));
    }
}

namespace {
// The hook's stop point and the handshake with the test thread.
struct StopPlan {
    int stopAt = 0;
    HANDLE reached = nullptr;   // set by the walking thread when it has filed stopAt files
    HANDLE resume = nullptr;    // set by the test thread when it has cleared the flag
} s_plan;

void StopHook(int found)
{
    if (found != s_plan.stopAt) return;
    if (s_plan.reached) {
        SetEvent(s_plan.reached);
        WaitForSingleObject(s_plan.resume, INFINITE);
    } else {
        g_bSearching = 0;
    }
}

DWORD WINAPI WalkThread(void* folders)
{
    RunFolderSearch(*(std::vector<CString>*)folders);
    return 0;
}
}

TEST_F(FolderSearchTest, StopKeepsExactlyWhatWasFoundBeforeIt)
{
    for (int f = 0; f < 8; ++f)
        for (int i = 0; i < 10; ++i) {
            char rel[64];
            snprintf(rel, sizeof rel, "F%d\\G\\file%02d.%s", f, i, i % 3 ? "mp3" : "txt");
            Make(rel);
        }
    const Names order = Reference();
    const Names all = ExpectedFiling(order);
    ASSERT_EQ(all.size(), 48u);

    struct Case {
        int stopAt;
        bool fromOtherThread;
    } cases[] = {{1, false}, {17, false}, {1, true}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stop after " << c.stopAt
                                        << (c.fromOtherThread ? " from another thread" : ""));
        CSearchResultStore().FreeSlot(SEARCH_SLOT);
        ASSERT_TRUE(PrepareFolderSearch());
        g_bSearching = 1;
        s_plan = StopPlan{c.stopAt, nullptr, nullptr};
        SetSearchFiledHookForTest(StopHook);
        std::vector<CString> folders = {"M:\\"};
        if (c.fromOtherThread) {
            s_plan.reached = CreateEventA(nullptr, TRUE, FALSE, nullptr);
            s_plan.resume = CreateEventA(nullptr, TRUE, FALSE, nullptr);
            HANDLE worker = CreateThread(nullptr, 0, WalkThread, &folders, 0, nullptr);
            ASSERT_NE(worker, nullptr);
            HANDLE both[] = {s_plan.reached, worker};
            DWORD woke = WaitForMultipleObjects(2, both, FALSE, 30000);
            EXPECT_EQ(woke, WAIT_OBJECT_0) << "the worker ended without reaching the stop point";
            g_bSearching = 0;  // the stop button
            SetEvent(s_plan.resume);
            EXPECT_EQ(WaitForSingleObject(worker, 30000), WAIT_OBJECT_0);
            CloseHandle(worker);
            CloseHandle(s_plan.reached);
            CloseHandle(s_plan.resume);
        } else {
            RunFolderSearch(folders);
        }
        SetSearchFiledHookForTest(nullptr);

        // Exactly the files before the stop, filed as a full search files them.
        EXPECT_EQ(g_nFoundFiles.load(), c.stopAt);
        Names firstFound;
        int seen = 0;
        for (const std::string& p : order)
            if (UpperExt(p) == "MP3" && seen < c.stopAt) {
                firstFound.push_back(p);
                ++seen;
            }
        EXPECT_EQ(Filed(SEARCH_LIVE), ExpectedFiling(firstFound));
        CString expectedText;
        expectedText.Format("found %d files.", c.stopAt);
        EXPECT_EQ(FinishFolderSearch(), expectedText);
        EXPECT_EQ(Filed(SEARCH_SNAPSHOT), Filed(SEARCH_LIVE));
    }

    // With the flag clear before the start nothing is walked at all.
    CSearchResultStore().FreeSlot(SEARCH_SLOT);
    g_bSearching = 0;
    FolderSearchStats stats = Search({"M:\\"});
    EXPECT_EQ(stats.nFolders, 0u);
    EXPECT_EQ(g_nFoundFiles.load(), 0);
}
