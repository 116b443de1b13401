// ctest: lang
// Where a tree-grid row's image, lines and expand box go, how labels are cut, how far an
// in-place editor widens.
#include "controls/TreeGridLayout.h"
#include <gtest/gtest.h>

namespace {

// POINT is a plain Win32 struct without a comparison of its own, so HasLine needs this one.
bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

::testing::AssertionResult HasLine(const std::vector<TreeGridLine>& lines, POINT from, POINT to)
{
    // Direction counts: a line from A to B does not match one stored from B to A.
    for (const TreeGridLine& l : lines)
        if (l.from == from && l.to == to) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no line (" << from.x << "," << from.y << ")->(" << to.x
                                         << "," << to.y << ")";
}

TEST(TreeGridLayout, ChildRowWithCollapsedChildren)
{
    // 16 x 16 images, rows 18 high at y 20, column 0 200 wide, no horizontal scroll.
    TreeGridRowMetrics m{0, 20, 38, 16, 16, 200};
    TreeGridNodeShape s{2, false, false, true, false, {}};
    TreeGridRowLayout l = LayoutTreeGridRow(m, s);
    ASSERT_TRUE(l.drawImage);
    // The x is indent times image width, 2 * 16 = 32. The y centres the image in the row: 20 + (18
    // - 16) / 2 = 21.
    EXPECT_EQ(CPoint(32, 21), l.imagePos);
    EXPECT_EQ(16, l.imageDrawWidth);
    // X(2) = 24, Y = 29.
    EXPECT_TRUE(HasLine(l.lines, {24, 29}, {32, 29}));
    EXPECT_TRUE(HasLine(l.lines, {24, 20}, {24, 38})) << "not the last child: the line goes on";
    // The exact count rules out a third line towards the children, which a collapsed node must not
    // have.
    EXPECT_EQ(2u, l.lines.size());
    ASSERT_TRUE(l.hasBox);
    // The box is 11 px each way around (24, 29): 5 px before the centre, 6 px beyond it to the
    // outer edge.
    EXPECT_EQ(CRect(19, 24, 30, 35), l.box);
    EXPECT_EQ(2u, l.sign.size());
    EXPECT_TRUE(HasLine(l.sign, {22, 29}, {27, 29}));
    EXPECT_TRUE(HasLine(l.sign, {24, 27}, {24, 32}));
}

TEST(TreeGridLayout, LastExpandedChildUnderContinuingAncestors)
{
    // Scrolled 20 px to the right; indent 3; ancestors at level 2 continue.
    TreeGridRowMetrics m{-20, 0, 18, 16, 16, 300};
    TreeGridNodeShape s{3, false, true, true, true, {2}};
    TreeGridRowLayout l = LayoutTreeGridRow(m, s);
    ASSERT_TRUE(l.drawImage);
    // -20 + 3 * 16 = 28, so the scroll offset shifts the image like everything else in the row.
    EXPECT_EQ(CPoint(28, 1), l.imagePos);
    // X(3) = -20 + 48 - 8 = 20, Y = 0 + 1 + 8 = 9.
    EXPECT_TRUE(HasLine(l.lines, {20, 9}, {28, 9}));
    EXPECT_TRUE(HasLine(l.lines, {20, 0}, {20, 9})) << "the last child's line stops at its middle";
    // Level 2 comes from the list in the shape: X(2) = -20 + 32 - 8 = 4, over the full row height.
    EXPECT_TRUE(HasLine(l.lines, {4, 0}, {4, 18})) << "an ancestor's line passes through";
    // The children's line is at X(4) = -20 + 64 - 8 = 36 and starts at the image's bottom, 1 + 16
    // = 17.
    EXPECT_TRUE(HasLine(l.lines, {36, 17}, {36, 18})) << "towards the first child";
    ASSERT_EQ(1u, l.sign.size()) << "minus only";
    EXPECT_TRUE(HasLine(l.sign, {18, 9}, {23, 9}));
}

TEST(TreeGridLayout, RootHasNoLinesOfItsOwn)
{
    TreeGridRowMetrics m{0, 0, 20, 16, 16, 200};
    TreeGridRowLayout l = LayoutTreeGridRow(m, TreeGridNodeShape{1, true, true, true, true, {}});
    EXPECT_EQ(CPoint(16, 2), l.imagePos);
    // The one line is the piece down to the first child; a root gets neither a horizontal line nor
    // a vertical one at X(1).
    ASSERT_EQ(1u, l.lines.size());
    EXPECT_TRUE(HasLine(l.lines, {24, 18}, {24, 20}));
    EXPECT_EQ(CRect(3, 5, 14, 16), l.box);  // X(1) = 8, Y = 10
    TreeGridRowLayout leaf = LayoutTreeGridRow(m, TreeGridNodeShape{1, true, true, false, false, {}});
    EXPECT_TRUE(leaf.lines.empty());
    EXPECT_FALSE(leaf.hasBox);
}

TEST(TreeGridLayout, RowLowerThanTheImageTruncatesAndFloorsApart)
{
    // B - H - T = -3: the image's and the child line's halving give -1, the others -2.
    TreeGridRowMetrics m{0, 0, 13, 16, 16, 200};
    TreeGridRowLayout l = LayoutTreeGridRow(m, TreeGridNodeShape{1, true, false, true, true, {}});
    EXPECT_EQ(CPoint(16, -2), l.imagePos);
    // -2 + 8 = 6: the rounded-down half of -3 plus half the image height.
    EXPECT_EQ(6, TreeGridMiddleY(m));
    // The start is -1 + 16 = 15, below the row's bottom at 13, so this line runs upwards.
    EXPECT_TRUE(HasLine(l.lines, {24, 15}, {24, 13}));
    // Plain integer division would give -1 here; for positive values both ways agree.
    EXPECT_EQ(-2, FloorHalf(-3));
    EXPECT_EQ(1, FloorHalf(3));
}

struct ClipCase {
    int columnWidth;
    bool drawImage;
    int drawWidth;
};

class ImageClip : public ::testing::TestWithParam<ClipCase> {};

// Indent 2 with 16-px images: the image starts at 32 and needs 48 + 2 px of column 0.
TEST_P(ImageClip, AtColumnZerosRightEdge)
{
    TreeGridRowMetrics m{0, 0, 18, 16, 16, GetParam().columnWidth};
    TreeGridRowLayout l = LayoutTreeGridRow(m, TreeGridNodeShape{2, false, false, true, false, {}});
    EXPECT_EQ(GetParam().drawImage, l.drawImage);
    EXPECT_EQ(GetParam().drawWidth, l.imageDrawWidth);
    // Without the image the whole tree part of the row is dropped, box and lines included.
    if (!l.drawImage) {
        EXPECT_TRUE(l.lines.empty());
        EXPECT_FALSE(l.hasBox);
    } else {
        EXPECT_TRUE(l.hasBox);
    }
}

// Below 50 the width is what is left of the column after x = 32: 49 gives 17 and 40 gives 8. At 32
// nothing is left, yet the image still counts as drawn and the box stays; from 31 down the row has
// neither.
INSTANTIATE_TEST_SUITE_P(Widths, ImageClip,
                         ::testing::Values(ClipCase{50, true, 16}, ClipCase{49, true, 17},
                                           ClipCase{40, true, 8}, ClipCase{32, true, 0},
                                           ClipCase{31, false, 0}, ClipCase{10, false, 0}));

TEST(TreeGridLayout, ExpandBoxEdges)
{
    TreeGridRowMetrics m{0, 20, 38, 16, 16, 200};
    // The same rectangle as the layout's box for this row, (19, 24, 30, 35), so clicks and drawing
    // agree.
    CRect box = TreeGridExpandBoxRect(m, 2);
    EXPECT_TRUE(box.PtInRect(CPoint(19, 24))) << "left and top edges are inside";
    EXPECT_FALSE(box.PtInRect(CPoint(30, 30))) << "the right edge is outside";
    EXPECT_FALSE(box.PtInRect(CPoint(25, 35))) << "the bottom edge is outside";
    EXPECT_TRUE(box.PtInRect(CPoint(29, 34)));
}

// Ten pixels per byte.
int TenPerByte(const char*, int length) { return 10 * length; }

struct FitCase {
    const char* text;
    int width;
    const char* fitted;
};

class FitText : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitText, RemovesCharactersUntilTheRestAndDotsFit)
{
    // The last argument is a margin, and text plus margin must stay strictly below the width. Ten
    // letters take 100 + 4, which fits 105 but not 104. At 75 "abcd..." takes 70 + 4 and fits; at
    // 74 another letter goes. "ab" in 10 px shows that the first character stays even when the
    // result is too wide.
    EXPECT_STREQ(GetParam().fitted, FitTextWithEllipsis(TenPerByte, GetParam().text, GetParam().width, 4));
}

INSTANTIATE_TEST_SUITE_P(Cases, FitText,
                         ::testing::Values(FitCase{"", 5, ""}, FitCase{"abc", 100, "abc"},
                                           FitCase{"abcdefghij", 105, "abcdefghij"},
                                           FitCase{"abcdefghij", 104, "abcdef..."},
                                           FitCase{"abcdefghij", 80, "abcd..."},
                                           FitCase{"abcdefghij", 75, "abcd..."},
                                           FitCase{"abcdefghij", 74, "abc..."},
                                           FitCase{"ab", 10, "a..."}));

TEST(FitText, DoubleByteCharactersStayWhole)
{
    // Three characters of code page 949, 20 px each; 45 px leaves room for one byte only.
    CString text("\xB0\xA1\xB0\xA1\xB0\xA1");
    // One whole character with dots needs 50 + 4 px and does not fit either, but the first
    // character is kept. Where bytes are characters, one byte with dots needs 40 + 4 and fits.
    CString fitted = FitTextWithEllipsis(TenPerByte, text, 45, 4);
    if (GetACP() == 949)
        EXPECT_STREQ("\xB0\xA1...", fitted);
    else
        EXPECT_STREQ("\xB0...", fitted);
}

TEST(FitText, ConsidersAt259BytesOfALongText)
{
    // 296 bytes and the dots would still fit into 3000 px, so the cut at 259 comes from the length
    // limit, not from the width.
    CString text('x', 400);
    CString fitted = FitTextWithEllipsis(TenPerByte, text, 3000, 4);
    EXPECT_EQ(CString('x', 259) + "...", fitted);
}

struct WidenCase {
    int left, right, clientWidth, textWidth, listRight, expected;
};

class WidenEditor : public ::testing::TestWithParam<WidenCase> {};

TEST_P(WidenEditor, FiveBeyondTheTextButInsideTheList)
{
    const WidenCase& c = GetParam();
    // The new edge is counted from the left one, not from the old right one: 10 + 100 + 5 = 115.
    // With 400 it would be 415 and stops at the list's edge, 300. A text of 43 needs exactly 48
    // and leaves the edge alone.
    EXPECT_EQ(c.expected, WidenEditorRight(c.left, c.right, c.clientWidth, c.textWidth, c.listRight));
}

INSTANTIATE_TEST_SUITE_P(Cases, WidenEditor,
                         ::testing::Values(WidenCase{10, 60, 48, 43, 300, 60},   // fits: unchanged
                                           WidenCase{10, 60, 48, 44, 300, 59},   // 44 + 5 > 48
                                           WidenCase{10, 60, 48, 100, 300, 115},
                                           WidenCase{10, 60, 48, 400, 300, 300}));  // capped

}  // namespace
