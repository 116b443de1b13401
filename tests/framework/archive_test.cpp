/*
 * Runs CArchive over CMemFile and checks both directions: integers loaded from attached bytes, and
 * values stored and then loaded back. The expected bytes are built by shifts rather than by the
 * archive, so an error shared by its store and load sides would still show. Each archive is closed
 * or leaves its scope before the file under it is examined.
 */
#include "framework/Archive.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
// The cast to uint32_t makes the shift bring in zeros for negative values; -5 is 0xFFFFFFFB and
// gives FB FF FF FF.
std::vector<BYTE> Le32(const std::vector<int32_t>& values)
{
    std::vector<BYTE> r;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) r.push_back((BYTE)((uint32_t)v >> (8 * i)));
    return r;
}

// Reads a saved list of column widths the way a header control loads them: a count, then
// that many widths.
std::vector<int> LoadWidths(CArchive& ar, bool* complete)
{
    int count = 0;
    ar >> count;
    std::vector<int> widths;
    // The cap of 64 bounds the loop when the count is garbage, and a negative count reads nothing.
    for (int i = 0; i < count && i < 64; ++i) {
        // Starts at -1 so that the 0 expected from a short read must come from the archive.
        int w = -1;
        ar >> w;
        widths.push_back(w);
    }
    *complete = !ar.ReadPastEnd();
    return widths;
}
}

TEST(Archive, LoadsLittleEndianValuesFromAttachedBytes)
{
    // In "half a width" the two bytes left over give 0, not 0x0201. In "empty" the count itself
    // fails.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        std::vector<int> widths;
        bool complete;
    } cases[] = {
        {"three columns", Le32({3, 100, 200, 50}), {100, 200, 50}, true},
        {"no columns", Le32({0}), {}, true},
        {"short by one width", Le32({3, 100, 200}), {100, 200, 0}, false},
        {"half a width", [] { auto b = Le32({2, 70}); b.push_back(1); b.push_back(2); return b; }(), {70, 0}, false},
        {"empty", {}, {}, false},
    };
    for (Case& c : cases) {
        CMemFile file(c.bytes.data(), (UINT)c.bytes.size());
        CArchive ar(&file, CArchive::load, 4096);
        EXPECT_TRUE(ar.IsLoading());
        EXPECT_FALSE(ar.IsStoring());
        bool complete = false;
        EXPECT_EQ(LoadWidths(ar, &complete), c.widths) << c.name;
        EXPECT_EQ(complete, c.complete) << c.name;
        ar.Close();
        // The same pointer comes back, so the file worked on the caller's buffer.
        EXPECT_EQ(file.Detach(), c.bytes.data());
    }
}

TEST(Archive, StoredValuesLoadBackAndTypesKeepTheirRange)
{
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        EXPECT_TRUE(ar.IsStoring());
        ar << -5 << (DWORD)0xFFFFFFFFu << (WORD)0xBEEF << (BYTE)7;
        int ignored = 9;
        ar >> ignored;  // a storing archive reads nothing
        EXPECT_EQ(ignored, 0);
    }
    // Values lie back to back with no padding: 11 bytes.
    EXPECT_EQ(out.GetLength(), 4u + 4u + 2u + 1u);
    std::vector<BYTE> bytes = out.GetOwnedBytes();
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), Le32({-5}));

    CMemFile in(bytes.data(), (UINT)bytes.size());
    CArchive ar(&in, CArchive::load);
    int i = 0;
    DWORD d = 0;
    WORD w = 0;
    BYTE b = 0;
    ar >> i >> d >> w >> b;
    EXPECT_EQ(i, -5);
    EXPECT_EQ(d, 0xFFFFFFFFu);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(b, 7);
    EXPECT_FALSE(ar.ReadPastEnd());
    ar.Close();
    ar >> i;  // closed: nothing more
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(ar.ReadPastEnd());
}

TEST(Archive, MemoryFileBounds)
{
    BYTE data[4] = {1, 2, 3, 4};
    CMemFile f(data, sizeof data);
    EXPECT_FALSE(f.Write("x", 1));  // attached bytes are read-only
    EXPECT_EQ(f.Seek(5, CMemFile::begin), (ULONGLONG)-1);
    EXPECT_EQ(f.Seek(-1, CMemFile::begin), (ULONGLONG)-1);
    EXPECT_EQ(f.Seek(-1, CMemFile::end), 3u);
    BYTE got[4] = {};
    // The rejected seeks must not matter: the last good one went to 4 - 1 = 3, leaving one byte.
    EXPECT_EQ(f.Read(got, 4), 1u);
    EXPECT_EQ(got[0], 4);
    EXPECT_EQ(f.Read(got, 4), 0u);
    EXPECT_EQ(data[0], 1);
    // A null buffer counts as empty whatever length is given.
    CMemFile none(nullptr, 10);
    EXPECT_EQ(none.GetLength(), 0u);
    EXPECT_EQ(none.Read(got, 4), 0u);
}
