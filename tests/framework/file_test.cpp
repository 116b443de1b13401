/*
 * Checks CFile against real files in the temp folder: reads that run into the end, a failed open,
 * and a length too large for 32 bits. The names carry the process id, which keeps test processes
 * running side by side apart.
 */
#include "framework/File.h"
#include <gtest/gtest.h>

namespace {
CString TempName(const char* leaf)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    CString s;
    s.Format("%skyzl_file_test_%lu_%s", dir, GetCurrentProcessId(), leaf);
    return s;
}
}

TEST(File, ShortReadStopsAtTheEnd)
{
    CString name = TempName("short.bin");
    CFile f;
    ASSERT_TRUE(f.Open(name, CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(f.Write("abcde", 5));
    EXPECT_TRUE(f.Close());

    ASSERT_TRUE(f.Open(name, CFile::modeRead));
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, 3), 3u);
    EXPECT_EQ(f.Read(buf, 16), 2u);  // only two bytes were left
    EXPECT_EQ(f.Read(buf, 16), 0u);
    EXPECT_EQ(f.GetLength(), 5u);
    f.Close();
    DeleteFileA(name);
}

TEST(File, OpenFailureIsReportedWithTheSystemCode)
{
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(TempName("missing\\nofile.bin"), CFile::modeRead, &e));
    EXPECT_NE(e.m_lOsError, 0u);
    EXPECT_FALSE(f.IsOpen());
    char c;
    // After the failed open the object still answers: a read gives 0 bytes and a write gives
    // false.
    EXPECT_EQ(f.Read(&c, 1), 0u);
    EXPECT_FALSE(f.Write("x", 1));
}

TEST(File, LengthsOf4GiBAndMoreKeepBothHalves)
{
    CString name = TempName("sparse.bin");
    CFile f;
    ASSERT_TRUE(f.Open(name, CFile::modeCreate | CFile::modeReadWrite));
    // This is 4 GiB + 16, so a length cut to its low 32 bits would come back as 16.
    const ULONGLONG big = 0x100000010ull;  // past 4 GiB
    if (!f.SetLength(big)) GTEST_SKIP() << "no room for a 4 GiB file here";
    EXPECT_EQ(f.GetLength(), big);
    EXPECT_EQ(f.SeekToEnd(), big);
    f.Close();
    DeleteFileA(name);
}
