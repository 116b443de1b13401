/*
 * Checks the functions behind a column header with plain values, so no window is created: a
 * column's caption id, the caption's text flags, the points of the sort triangle and the reading
 * of column widths from bytes. Expected ids and points are written out as numbers, so a changed
 * resource id or rounding shows up here. The width cases pass through Raw, which builds the byte
 * layout that ParseHeaderWidths reads.
 */
#include "controls/HeaderLayout.h"
#include "res/resource.h"
#include <gtest/gtest.h>

namespace {

TEST(HeaderCaptions, IdPerKindLayoutModeAndColumn)
{
    // With both flags TRUE the media ids skip 61245 from column 3 on, so column 5 gives 61248,
    // which is also the first extensions id. With either flag FALSE nothing is skipped. An unknown
    // kind gives 0 for every column.
    const struct {
        int kind;
        BOOL searchLayout, searchMode;
        UINT ids[6];
    } cases[] = {
        // File list in album mode, play list in either mode: the six media captions.
        {HEADER_KIND_MEDIA, TRUE, FALSE, {61242, 61243, 61244, 61245, 61246, 61247}},
        {HEADER_KIND_MEDIA, FALSE, FALSE, {61242, 61243, 61244, 61245, 61246, 61247}},
        {HEADER_KIND_MEDIA, FALSE, TRUE, {61242, 61243, 61244, 61245, 61246, 61247}},
        // File list in search mode: Name, Position, Type, Size, Time.
        {HEADER_KIND_MEDIA, TRUE, TRUE, {61242, 61243, 61244, 61246, 61247, 61248}},
        {HEADER_KIND_EXTENSIONS, FALSE, TRUE, {61248, 61249, 61250, 61251, 61252, 61253}},
        {HEADER_KIND_ALBUM_GROUPS, FALSE, TRUE, {61265, 61266, 61267, 61268, 61269, 61270}},
        {3, FALSE, FALSE, {0, 0, 0, 0, 0, 0}},
        {-1, TRUE, TRUE, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(HeaderCaptionId(c.kind, c.searchLayout, c.searchMode, i), c.ids[i])
                << "kind " << c.kind << " layout " << c.searchLayout << " mode " << c.searchMode
                << " column " << i;
    EXPECT_EQ(HeaderCaptionId(HEADER_KIND_MEDIA, FALSE, FALSE, -1), 0u);
}

TEST(HeaderCaptions, OnlyTheAlbumTreeIsLeftAligned)
{
    const UINT common = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    for (int kind : {HEADER_KIND_MEDIA, HEADER_KIND_EXTENSIONS, HEADER_KIND_ALBUM_GROUPS}) {
        UINT f = HeaderCaptionFormat(kind);
        EXPECT_EQ(f & common, common) << kind;
        EXPECT_EQ(f & DT_VCENTER, 0u) << kind;
        // DT_LEFT is 0 and cannot be tested as a bit, so left alignment shows as neither DT_CENTER
        // nor DT_RIGHT being set.
        EXPECT_EQ(f & (DT_CENTER | DT_RIGHT), kind == HEADER_KIND_ALBUM_GROUPS ? 0u : (UINT)DT_CENTER)
            << kind;
    }
}

TEST(SortTriangle, EdgesForBothDirections)
{
    // Column right edge 100, header 16 pixels high: q = 4.
    SortTriangle up = BuildSortTriangle(100, 16, 16, TRUE);
    // The counts swap with the direction: three lit and two shaded points for up, two and three
    // for down. They are asserted first because the loops below read exactly that many points.
    ASSERT_EQ(up.litCount, 3);
    ASSERT_EQ(up.shadedCount, 2);
    const POINT upLit[] = {{92, 4}, {96, 11}, {86, 11}};
    const POINT upShaded[] = {{87, 11}, {92, 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(up.lit[i].x, upLit[i].x) << i;
        EXPECT_EQ(up.lit[i].y, upLit[i].y) << i;
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(up.shaded[i].x, upShaded[i].x) << i;
        EXPECT_EQ(up.shaded[i].y, upShaded[i].y) << i;
    }
    SortTriangle down = BuildSortTriangle(100, 16, 16, FALSE);
    ASSERT_EQ(down.litCount, 2);
    ASSERT_EQ(down.shadedCount, 3);
    const POINT downLit[] = {{95, 4}, {91, 12}};
    const POINT downShaded[] = {{90, 12}, {87, 4}, {95, 4}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(down.lit[i].x, downLit[i].x) << i;
        EXPECT_EQ(down.lit[i].y, downLit[i].y) << i;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(down.shaded[i].x, downShaded[i].x) << i;
        EXPECT_EQ(down.shaded[i].y, downShaded[i].y) << i;
    }
    // q is the height divided by 4, rounded down.
    EXPECT_EQ(BuildSortTriangle(50, 19, 19, TRUE).lit[0].x, 50 - 2 * 4);
}

// Writes each value as four bytes, lowest first: 120 becomes 78 00 00 00. The cast to UINT32 makes
// the shifts well defined for negative values, so -1 becomes four FF bytes.
std::vector<BYTE> Raw(std::initializer_list<INT32> values)
{
    std::vector<BYTE> b;
    for (INT32 v : values)
        for (int k = 0; k < 4; ++k) b.push_back((BYTE)((UINT32)v >> (8 * k)));
    return b;
}

TEST(HeaderWidths, OnlyAWholeMatchingPlausibleValueIsUsed)
{
    // The bytes hold a count and then that many widths. For the count 0x40000001 the size 4 + 4 *
    // count wraps in 32 bits to 8, exactly the bytes given, so a check done in 32 bits would let
    // it pass.
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
        int columns;
        bool used;
        std::vector<int> widths;
    } cases[] = {
        {"one column", Raw({1, 120}), 1, true, {120}},
        {"six columns", Raw({6, 10, 20, 30, 40, 50, 60}), 6, true, {10, 20, 30, 40, 50, 60}},
        {"bytes after the widths", [] { auto b = Raw({2, 5, 6}); b.push_back(9); return b; }(), 2,
         true, {5, 6}},
        {"zero width", Raw({2, 0, 7}), 2, true, {0, 7}},
        {"no columns", Raw({0}), 0, true, {}},
        {"count differs", Raw({6, 10, 20, 30, 40, 50, 60}), 1, false, {}},
        {"fewer columns than the header", Raw({1, 120}), 6, false, {}},
        {"truncated widths", [] { auto b = Raw({2, 5, 6}); b.pop_back(); return b; }(), 2, false,
         {}},
        {"count only", Raw({3}), 3, false, {}},
        {"shorter than a count", {1, 0, 0}, 1, false, {}},
        {"empty", {}, 0, false, {}},
        {"negative width", Raw({2, 100, -1}), 2, false, {}},
        {"huge width", Raw({1, 0x7FFFFFFF}), 1, false, {}},
        {"negative count", Raw({-1, 5}), -1, false, {}},
        {"count past the bytes", Raw({0x40000001, 5}), 0x40000001, false, {}},
    };
    for (const auto& c : cases) {
        // The leftover 99 proves that the list is replaced on success and emptied on refusal.
        std::vector<int> widths = {99};
        BOOL used = ParseHeaderWidths(c.bytes.data(), (UINT)c.bytes.size(), c.columns, widths);
        EXPECT_EQ(!!used, c.used) << c.what;
        EXPECT_EQ(widths, c.widths) << c.what;
    }
}

}  // namespace
