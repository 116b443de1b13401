// ctest: lang
#include "framework/FileFind.h"
#include "framework/Resources.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

namespace {
// A non-ASCII name the ANSI code page can hold: Korean under code page 949 (with a syllable
// whose second byte is the letter 'c'), a Latin accent under 1252.
std::wstring LocalName()
{
    return GetACP() == 949 ? std::wstring(L"\uB178\uB798 \uB620.txt") : std::wstring(L"caf\u00E9.txt");
}

// Creates the file or overwrites an old one, and writes content without its closing zero, so ""
// gives a file of length 0. False means that the file could not be created.
bool MakeFile(const CString& path, const char* content)
{
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD n = 0;
    WriteFile(h, content, (DWORD)strlen(content), &n, nullptr);
    CloseHandle(h);
    return true;
}

// Gives each test a folder of its own with plain, empty, hidden, system and non-ASCII files and
// one subfolder. Expected names and counts in the tests below depend on this set, so a file added
// to SetUp changes them too.
class FileFindTest : public testing::Test {
protected:
    void SetUp() override
    {
        char tmp[MAX_PATH];
        GetTempPathA(MAX_PATH, tmp);
        // Process id and tick count make the folder name distinct. CreateDirectoryA fails on a
        // folder that already exists, so a clash stops the test instead of mixing in old files.
        m_dir.Format("%skyzl_find_%lu_%lu", tmp, GetCurrentProcessId(), GetTickCount());
        ASSERT_TRUE(CreateDirectoryA(m_dir, nullptr));
        ASSERT_TRUE(MakeFile(m_dir + "\\a.txt", "abc"));
        ASSERT_TRUE(MakeFile(m_dir + "\\empty.bin", ""));
        ASSERT_TRUE(MakeFile(m_dir + "\\hidden.dat", "h"));
        ASSERT_TRUE(SetFileAttributesA(m_dir + "\\hidden.dat", FILE_ATTRIBUTE_HIDDEN));
        ASSERT_TRUE(MakeFile(m_dir + "\\system.dat", "s"));
        ASSERT_TRUE(SetFileAttributesA(m_dir + "\\system.dat", FILE_ATTRIBUTE_SYSTEM));
        ASSERT_TRUE(CreateDirectoryA(m_dir + "\\sub", nullptr));
        ASSERT_TRUE(MakeFile(m_dir + "\\sub\\inner.txt", "inner"));
        // Made through the wide API, found through the ANSI one.
        std::wstring wide = AfxAnsiToWide(m_dir) + L"\\" + LocalName();
        HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD n;
        WriteFile(h, "local", 5, &n, nullptr);
        CloseHandle(h);
        m_local = AfxWideToAnsi(LocalName().c_str()).c_str();
        // The round trip shows that no character was replaced on the way to ANSI. Otherwise
        // m_local would name a file that does not exist.
        ASSERT_EQ(AfxAnsiToWide(m_local), LocalName()) << "the code page cannot hold the name";
    }
    void TearDown() override
    {
        // The hidden and system marks come off first, so that the shell deletes ordinary files.
        SetFileAttributesA(m_dir + "\\hidden.dat", FILE_ATTRIBUTE_NORMAL);
        SetFileAttributesA(m_dir + "\\system.dat", FILE_ATTRIBUTE_NORMAL);
        SHFILEOPSTRUCTA op = {};
        std::string list = m_dir.str();
        list.push_back('\0');  // the list ends with two zeros
        op.wFunc = FO_DELETE;
        // c_str() supplies the second zero, after the one pushed above.
        op.pFrom = list.c_str();
        op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
        SHFileOperationA(&op);
    }

    // What the finder said about one entry, copied while that entry was current, because the next
    // step replaces it.
    struct Entry {
        bool dir, dots, hidden, system;
        ULONGLONG length;
        CString path;
    };
    // FindFile only starts the search, and the first FindNextFile makes the first entry current.
    // The result of FindNextFile tells whether another entry follows, so the entry is stored even
    // when more has just become false. With no match the loop is skipped and the map stays empty.
    std::map<CString, Entry> List(const CString& pattern)
    {
        std::map<CString, Entry> r;
        CFileFind f;
        BOOL more = f.FindFile(pattern);
        while (more) {
            more = f.FindNextFile();
            // The !! turns each BOOL into a bool, since braces do not allow the narrowing from
            // int.
            r[f.GetFileName()] = {!!f.IsDirectory(), !!f.IsDots(), !!f.IsHidden(), !!f.IsSystem(),
                                  f.GetLength(), f.GetFilePath()};
        }
        return r;
    }

    CString m_dir;
    CString m_local;
};
}

TEST_F(FileFindTest, ListsEveryEntryOnceWithItsKindAndPath)
{
    // On Windows *.* also matches names without a dot, which is why "sub" is expected.
    auto all = List(m_dir + "\\*.*");
    std::vector<CString> names;
    for (auto& [name, e] : all) names.push_back(name);
    std::vector<CString> want = {".", "..", "a.txt", "empty.bin", "hidden.dat", "sub", "system.dat", m_local};
    // The map hands out its names in CString order, so the expected list is sorted by the same
    // comparison. The place of m_local depends on the code page.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names, want);

    for (auto& [name, e] : all) {
        bool isDots = name == "." || name == "..";
        EXPECT_EQ(e.dots, isDots) << name.GetString();
        EXPECT_EQ(e.dir, isDots || name == "sub") << name.GetString();
        EXPECT_EQ(e.hidden, name == "hidden.dat") << name.GetString();
        EXPECT_EQ(e.system, name == "system.dat") << name.GetString();
        EXPECT_EQ(e.path, m_dir + "\\" + name);
    }
    EXPECT_EQ(all["a.txt"].length, 3u);
    EXPECT_EQ(all["empty.bin"].length, 0u);

    // The path of the non-ASCII entry opens the file.
    HANDLE h = CreateFileA(all[m_local].path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    char buf[8] = {};
    DWORD n = 0;
    ReadFile(h, buf, sizeof buf, &n, nullptr);
    CloseHandle(h);
    EXPECT_EQ(std::string(buf, n), "local");
}

TEST_F(FileFindTest, PatternsRootsAndTheLastEntry)
{
    struct Case {
        CString pattern;
        std::vector<CString> names;
        // The pattern up to its last separator, with the separators as they were typed:
        // "/sub/inner.*" leaves "/sub" at the end.
        CString root;
    } cases[] = {
        {m_dir + "\\*.txt", {"a.txt", m_local}, m_dir},
        {m_dir + "\\sub\\*", {".", "..", "inner.txt"}, m_dir + "\\sub"},
        {m_dir + "/sub/inner.*", {"inner.txt"}, m_dir + "/sub"},
        {m_dir + "\\a.txt", {"a.txt"}, m_dir},
    };
    for (Case& c : cases) {
        std::sort(c.names.begin(), c.names.end());
        CFileFind f;
        ASSERT_TRUE(f.FindFile(c.pattern)) << c.pattern.GetString();
        EXPECT_EQ(f.GetRoot(), c.root);
        EXPECT_TRUE(f.GetFileName().IsEmpty());  // nothing current before the first step
        std::vector<CString> got;
        // Starts as TRUE because FindFile has just succeeded, so at least one entry is waiting.
        BOOL more = TRUE;
        while (more) {
            more = f.FindNextFile();
            got.push_back(f.GetFileName());
        }
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.names) << c.pattern.GetString();
        // The FALSE that ended the loop still came with a valid last entry. Only this further call
        // clears it.
        EXPECT_FALSE(f.FindNextFile());  // past the end: nothing current any more
        EXPECT_TRUE(f.GetFileName().IsEmpty());
        EXPECT_EQ(f.GetLength(), 0u);
    }
}

TEST_F(FileFindTest, LengthsPast4GiB)
{
    CString big = m_dir + "\\big.bin";
    HANDLE h = CreateFileA(big, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    // The high half is 1 and the low half 0x40000003, so a finder that dropped the high half would
    // report 1 GiB + 3.
    size.QuadPart = 0x140000003ll;  // 5 GiB + 3
    bool ok = SetFilePointerEx(h, size, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    // Closed before the search so that the folder entry shows the final length.
    CloseHandle(h);
    // A skip leaves the file behind, and TearDown removes it with the folder.
    if (!ok) GTEST_SKIP() << "no room for a 5 GiB file here";
    CFileFind f;
    ASSERT_TRUE(f.FindFile(big) || f.GetLastError() == ERROR_NO_MORE_FILES);
    f.FindNextFile();
    EXPECT_EQ(f.GetFileName(), "big.bin");
    EXPECT_EQ(f.GetLength(), 0x140000003ull);
    f.Close();
    DeleteFileA(big);
}

TEST_F(FileFindTest, MissingFolderOrNoMatch)
{
    // The two failures differ in their code: the folder itself is missing, or it exists and holds
    // no match.
    struct Case { CString pattern; DWORD error; } cases[] = {
        {m_dir + "\\missing\\*.*", ERROR_PATH_NOT_FOUND},
        {m_dir + "\\*.nothing", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        CFileFind f;
        EXPECT_FALSE(f.FindFile(c.pattern)) << c.pattern.GetString();
        EXPECT_EQ(f.GetLastError(), c.error) << c.pattern.GetString();
        EXPECT_FALSE(f.FindNextFile());
        EXPECT_TRUE(f.GetFileName().IsEmpty());
        EXPECT_TRUE(f.GetFilePath().IsEmpty());
        EXPECT_FALSE(f.IsDirectory());
        EXPECT_FALSE(f.IsDots());
    }
    // The same object then finds again.
    CFileFind f;
    // No Close comes between the failed search and the next one on the same object.
    EXPECT_FALSE(f.FindFile(m_dir + "\\missing\\*"));
    EXPECT_TRUE(f.FindFile(m_dir + "\\sub\\inner.txt"));
    f.FindNextFile();
    EXPECT_EQ(f.GetFilePath(), m_dir + "\\sub\\inner.txt");
}

TEST_F(FileFindTest, SeparateSearchesOnWorkerThreads)
{
    // The only state the threads share. Each walk counts into its own n with its own CFileFind,
    // and the check waits until all three have been joined.
    std::atomic<int> wrong{0};
    auto walk = [&](CString pattern, size_t expected) {
        for (int i = 0; i < 40; ++i) {
            size_t n = 0;
            CFileFind f;
            BOOL more = f.FindFile(pattern);
            while (more) {
                more = f.FindNextFile();
                if (!f.IsDots()) ++n;
            }
            if (n != expected) ++wrong;
        }
    };
    // Without the dots, the folder holds a.txt, empty.bin, hidden.dat, system.dat, sub and the
    // local name, which makes 6. The subfolder has inner.txt alone, and *.dat matches the hidden
    // and the system file.
    std::thread a(walk, m_dir + "\\*.*", 6), b(walk, m_dir + "\\sub\\*.*", 1), c(walk, m_dir + "\\*.dat", 2);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(wrong.load(), 0);
}
