// The arithmetic of the skinned scroll bars and of the shaped button's window: thumb places,
// clamping, the drag's scroll units, hit areas, what a release scrolls, and the window area left
// by a mask.
#include "controls/MaskRegion.h"
#include "controls/SkinScrollGeometry.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks the pixel and position arithmetic behind the skinned scroll bars, then the rectangles a
// mask leaves of a window, mostly by walking tables of inputs with hand-worked results. The scroll
// tests follow one chain: a range gives a limit, limit and bar length give pixels per unit, and
// that rate turns a position into a thumb place or a dragged thumb back into units. Horizontal and
// vertical bars go through the same functions and differ in the axis constant passed in, which
// this helper names in failure traces. The mask tests compare rectangle lists and also have GDI
// build a region from them, so that single points can be asked about.
const char* AxisName(const SkinScrollAxis& a) { return a.vertical ? "vertical" : "horizontal"; }

// The limit is nMax - nMin less (page - 1), never below 0, and a page of 0 counts like a page of
// 1. For 5..99 with page 10 that is 94 - 9 = 85, a distance from nMin and not the position 90. For
// 0..9 with page 20 the sum would be -10, so 0 is expected.
TEST(SkinScrollGeometry, ScrollLimitIsTheLastPositionLessOnePage)
{
    struct Case {
        int nMin, nMax;
        UINT page;
        int limit;
    } cases[] = {
        {0, 99, 10, 90},  // 100 rows, 10 on screen: the top row goes up to 90
        {0, 99, 1, 99},
        {0, 99, 0, 99},   // no page
        {0, 9, 20, 0},    // everything fits
        {0, 0, 0, 0},
        {5, 99, 10, 85},  // counted from the range's start
    };
    for (const Case& c : cases) {
        // All rows share one expectation line, so the trace is what tells which row failed.
        SCOPED_TRACE(testing::Message() << c.nMin << ".." << c.nMax << " page " << c.page);
        EXPECT_EQ(c.limit, ScrollLimitOf(c.nMin, c.nMax, c.page));
    }
}

// The thumb is the first place plus the whole part of position times rate, then clamped. On the
// horizontal bar the first place (25) and the end margin (51) add up to 76, one more than the 75
// taken off for the rate, so the full range lands one pixel too far and needs the clamp. On the
// vertical bar 36 + 62 = 98 matches exactly: 36 + 50 * 4 = 236 = 298 - 62.
TEST(SkinScrollGeometry, ThumbPlaceFollowsTheScrollPositionAndStaysInTheBar)
{
    struct Case {
        const SkinScrollAxis& axis;
        int length, limit, position;
        double perUnit;
        int thumb;
    } cases[] = {
        // (275 - 75) / 100 = 2 pixels a unit; position 0 at 25; the last place is 275 - 51.
        {kSkinHScrollAxis, 275, 100, 0, 2.0, 25},
        {kSkinHScrollAxis, 275, 100, 50, 2.0, 125},
        {kSkinHScrollAxis, 275, 100, 99, 2.0, 223},
        {kSkinHScrollAxis, 275, 100, 100, 2.0, 224},  // 225 clamped to 224
        // (225 - 75) / 100 = 1.5: the whole part of 55.5
        {kSkinHScrollAxis, 225, 100, 37, 1.5, 80},
        // (298 - 98) / 50 = 4; position 0 at 36; the last place 298 - 62.
        {kSkinVScrollAxis, 298, 50, 0, 4.0, 36},
        {kSkinVScrollAxis, 298, 50, 10, 4.0, 76},
        {kSkinVScrollAxis, 298, 50, 50, 4.0, 236},
        {kSkinVScrollAxis, 298, 50, 60, 4.0, 236},    // beyond the range: clamped
        // A bar too short to show a range: no pixels a unit, the thumb at its first place.
        {kSkinHScrollAxis, 75, 100, 40, 0.0, 25},
        {kSkinVScrollAxis, 60, 100, 40, 0.0, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << AxisName(c.axis) << " length " << c.length << " limit " << c.limit
                                        << " position " << c.position);
        const double perUnit = SkinScrollPixelsPerUnit(c.axis, c.length, c.limit);
        EXPECT_DOUBLE_EQ(c.perUnit, perUnit);
        // Uses the rate just computed, not the one in the table, so the two functions are tested
        // as a pair.
        EXPECT_EQ(c.thumb, SkinScrollThumbFor(c.axis, perUnit, c.position, c.length));
    }
}

// The zero must be exact, because the drag arithmetic takes a rate of zero or less as "cannot
// scroll". A limit of 0 would otherwise be a division by zero, and a horizontal bar of length 0
// would give (0 - 75) / 10 = -7.5.
TEST(SkinScrollGeometry, AListThatCannotScrollHasNoPixelsPerUnit)
{
    for (const SkinScrollAxis* axis : {&kSkinHScrollAxis, &kSkinVScrollAxis}) {
        SCOPED_TRACE(AxisName(*axis));
        EXPECT_EQ(0.0, SkinScrollPixelsPerUnit(*axis, 300, 0));
        EXPECT_EQ(0.0, SkinScrollPixelsPerUnit(*axis, axis->trackSpare, 10)) << "no pixels left for the range";
        EXPECT_EQ(0.0, SkinScrollPixelsPerUnit(*axis, 0, 10));
    }
}

// The lower bound has to win when the bounds cross. A horizontal bar of length 60 has its last
// place at 60 - 51 = 9, before the first place 25, and the thumb goes to 25; a vertical bar of 80
// gives 18 against 36 in the same way.
TEST(SkinScrollGeometry, ClampKeepsTheThumbBetweenTheArrows)
{
    struct Case {
        const SkinScrollAxis& axis;
        int thumb, length, clamped;
    } cases[] = {
        {kSkinHScrollAxis, 10, 200, 25},
        {kSkinHScrollAxis, 100, 200, 100},
        {kSkinHScrollAxis, 149, 200, 149},
        {kSkinHScrollAxis, 300, 200, 149},
        {kSkinHScrollAxis, 100, 60, 25},   // no room: the first place wins
        {kSkinVScrollAxis, -5, 200, 36},
        {kSkinVScrollAxis, 138, 200, 138},
        {kSkinVScrollAxis, 139, 200, 138},
        {kSkinVScrollAxis, 50, 80, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << AxisName(c.axis) << " thumb " << c.thumb << " length " << c.length);
        EXPECT_EQ(c.clamped, ClampSkinScrollThumb(c.axis, c.thumb, c.length));
    }
}

// The result is relative: the position the thumb stands for, less the position the list already
// has, so a negative number scrolls back. With a rate of zero or less the answer is 0 and not
// minus the position; otherwise the list at 3 would jump to its start.
TEST(SkinScrollGeometry, DragScrollsByTheUnitsBetweenListAndThumb)
{
    struct Case {
        const SkinScrollAxis& axis;
        int point;
        double perUnit;
        int position, units;
    } cases[] = {
        // The thumb's middle under the point: thumb = point - 13.
        {kSkinHScrollAxis, 138, 2.0, 10, 40},    // thumb 125: (125 - 25) / 2 = 50, less 10
        {kSkinHScrollAxis, 38, 2.0, 0, 0},       // thumb 25: the start
        {kSkinHScrollAxis, 39, 2.0, 0, 0},       // half a unit: the whole part
        {kSkinHScrollAxis, 40, 2.0, 0, 1},
        {kSkinHScrollAxis, 138, 2.0, 80, -30},   // back towards the start
        {kSkinVScrollAxis, 89, 4.0, 0, 10},      // thumb 76: (76 - 36) / 4
        {kSkinVScrollAxis, 59, 1.5, 2, 4},       // thumb 46: 10 / 1.5 = 6.67 -> 6, less 2
        {kSkinVScrollAxis, 200, 0.0, 3, 0},      // a list that cannot scroll is never moved
        {kSkinVScrollAxis, 200, -1.0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << AxisName(c.axis) << " point " << c.point << " per unit " << c.perUnit);
        EXPECT_EQ(c.units, SkinScrollDragUnits(c.axis, SkinScrollThumbUnder(c.point), c.perUnit, c.position));
    }
}

// Arrows and thumb are 26 pixels long, and the rows probe both sides of their edges. With length
// 200 the right arrow covers 174 to 199 and a thumb at 80 covers 80 to 105. The vertical arrows
// sit 11 pixels in from the ends, at 11 to 36 and 163 to 188. At its first place the thumb shares
// a pixel with the back arrow, so the thumb must be tested first.
TEST(SkinScrollGeometry, HitAreas)
{
    struct Case {
        const SkinScrollAxis& axis;
        CPoint point;
        int length, thumb;
        bool thumbShown;
        SkinScrollPart part;
    } cases[] = {
        {kSkinHScrollAxis, CPoint(0, 0), 200, 80, true, SKIN_SCROLL_BACK},
        {kSkinHScrollAxis, CPoint(25, 19), 200, 80, true, SKIN_SCROLL_BACK},
        {kSkinHScrollAxis, CPoint(26, 5), 200, 80, true, SKIN_SCROLL_NOWHERE},
        {kSkinHScrollAxis, CPoint(10, 20), 200, 80, true, SKIN_SCROLL_NOWHERE},  // below the arrow
        {kSkinHScrollAxis, CPoint(173, 5), 200, 80, true, SKIN_SCROLL_NOWHERE},
        {kSkinHScrollAxis, CPoint(174, 5), 200, 80, true, SKIN_SCROLL_FORWARD},
        {kSkinHScrollAxis, CPoint(199, 19), 200, 80, true, SKIN_SCROLL_FORWARD},
        {kSkinHScrollAxis, CPoint(80, 0), 200, 80, true, SKIN_SCROLL_THUMB},
        {kSkinHScrollAxis, CPoint(105, 19), 200, 80, true, SKIN_SCROLL_THUMB},
        {kSkinHScrollAxis, CPoint(106, 5), 200, 80, true, SKIN_SCROLL_NOWHERE},
        {kSkinHScrollAxis, CPoint(90, 5), 200, 80, false, SKIN_SCROLL_NOWHERE},  // no thumb shown
        {kSkinHScrollAxis, CPoint(25, 5), 200, 25, true, SKIN_SCROLL_THUMB},     // drawn over the arrow
        {kSkinVScrollAxis, CPoint(5, 5), 200, 100, true, SKIN_SCROLL_NOWHERE},   // the top cap
        {kSkinVScrollAxis, CPoint(5, 11), 200, 100, true, SKIN_SCROLL_BACK},
        {kSkinVScrollAxis, CPoint(11, 36), 200, 100, true, SKIN_SCROLL_BACK},
        {kSkinVScrollAxis, CPoint(5, 37), 200, 100, true, SKIN_SCROLL_NOWHERE},
        {kSkinVScrollAxis, CPoint(12, 20), 200, 100, true, SKIN_SCROLL_NOWHERE}, // right of the arrow
        {kSkinVScrollAxis, CPoint(5, 163), 200, 100, true, SKIN_SCROLL_FORWARD},
        {kSkinVScrollAxis, CPoint(5, 188), 200, 100, true, SKIN_SCROLL_FORWARD},
        {kSkinVScrollAxis, CPoint(5, 189), 200, 100, true, SKIN_SCROLL_NOWHERE}, // the bottom cap
        {kSkinVScrollAxis, CPoint(0, 100), 200, 100, true, SKIN_SCROLL_THUMB},
        {kSkinVScrollAxis, CPoint(11, 125), 200, 100, true, SKIN_SCROLL_THUMB},
        {kSkinVScrollAxis, CPoint(5, 126), 200, 100, true, SKIN_SCROLL_NOWHERE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << AxisName(c.axis) << " (" << c.point.x << ", " << c.point.y << ") thumb "
                                        << c.thumb);
        EXPECT_EQ(c.part, HitSkinScroll(c.axis, c.point, c.length, c.thumb, c.thumbShown));
    }
}

// The axes differ on purpose here: the right arrow scrolls even when the press began elsewhere,
// while the down arrow needs its own press. On the track, the side of the thumb the point lies on
// picks the page direction, unless a thumb drag is ending. No scroll is -1 because 0 is a real
// code, SB_LINELEFT and SB_LINEUP.
TEST(SkinScrollGeometry, WhatAReleaseScrolls)
{
    // The press left as constructed must mean that nothing is held; the others set one flag each.
    SkinScrollPress none, back, forward, thumb;
    back.backHeld = true;
    forward.forwardHeld = true;
    thumb.thumbPressed = true;
    struct Case {
        const char* what;
        const SkinScrollAxis& axis;
        SkinScrollPart hit;
        SkinScrollPress press;
        int thumb, point, code;
    } cases[] = {
        {"left arrow", kSkinHScrollAxis, SKIN_SCROLL_BACK, back, 80, 5, SB_LINELEFT},
        {"right arrow", kSkinHScrollAxis, SKIN_SCROLL_FORWARD, forward, 80, 190, SB_LINERIGHT},
        {"right arrow, pressed elsewhere", kSkinHScrollAxis, SKIN_SCROLL_FORWARD, none, 80, 190, SB_LINERIGHT},
        {"track right of the thumb", kSkinHScrollAxis, SKIN_SCROLL_NOWHERE, none, 80, 150, SB_PAGERIGHT},
        {"track left of the thumb", kSkinHScrollAxis, SKIN_SCROLL_NOWHERE, none, 80, 40, SB_PAGELEFT},
        {"on the thumb", kSkinHScrollAxis, SKIN_SCROLL_THUMB, none, 80, 90, -1},
        {"a drag ending on the track", kSkinHScrollAxis, SKIN_SCROLL_NOWHERE, thumb, 80, 150, -1},
        {"up arrow", kSkinVScrollAxis, SKIN_SCROLL_BACK, back, 100, 20, SB_LINEUP},
        {"down arrow", kSkinVScrollAxis, SKIN_SCROLL_FORWARD, forward, 100, 170, SB_LINEDOWN},
        {"down arrow, the up arrow held", kSkinVScrollAxis, SKIN_SCROLL_FORWARD, back, 100, 170, -1},
        {"down arrow, pressed elsewhere", kSkinVScrollAxis, SKIN_SCROLL_FORWARD, none, 100, 170, -1},
        {"track below the thumb", kSkinVScrollAxis, SKIN_SCROLL_NOWHERE, none, 100, 150, SB_PAGEDOWN},
        {"track above the thumb", kSkinVScrollAxis, SKIN_SCROLL_NOWHERE, none, 100, 50, SB_PAGEUP},
        {"a drag ending above", kSkinVScrollAxis, SKIN_SCROLL_NOWHERE, thumb, 100, 50, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.code, SkinScrollReleaseCode(c.axis, c.hit, c.press, c.thumb, c.point));
    }
}

// ---------------------------------------------------------------------------------------------
// The window area a mask leaves

const uint32_t W = 0xFFFFFF, K = 0x000000, G = 0x010101;

// A region of the rectangles, to ask the system which points lie inside.
HRGN RegionOf(const std::vector<CRect>& rects)
{
    // CombineRgn needs an existing destination region, so the union starts from an empty one.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const CRect& r : rects) {
        HRGN part = CreateRectRgnIndirect(&r);
        CombineRgn(region, region, part, RGN_OR);
        // The union holds its own copy of the area, so the part can go at once.
        DeleteObject(part);
    }
    // The caller owns the region and has to delete it.
    return region;
}

// The order of the list counts: top to bottom, and left to right within a row. The first and last
// rows have equal runs but stay apart, since only neighbouring rows are joined.
TEST(MaskRegion, OneBlackPixelIsCutOutOfTheWindow)
{
    const uint32_t mask[] = {W, W, W,
                             W, K, W,
                             W, W, W};
    const std::vector<CRect> rects = MaskWindowRects(3, 3, mask, 3, 3);
    const std::vector<CRect> expected = {CRect(0, 0, 3, 1), CRect(0, 1, 1, 2), CRect(2, 1, 3, 2), CRect(0, 2, 3, 3)};
    EXPECT_EQ(expected, rects);
    HRGN region = RegionOf(rects);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(!(x == 1 && y == 1), PtInRegion(region, x, y) != FALSE) << x << "," << y;
    DeleteObject(region);
}

// Only exact black cuts, and window pixels outside the mask are kept. With the 2 x 2 black mask on
// a 4 x 3 window, rows 0 and 1 both keep columns 2 and 3 and join into one rectangle, while row 2
// is kept whole.
TEST(MaskRegion, RectanglesOfMasks)
{
    struct Case {
        const char* what;
        int width, height;
        std::vector<uint32_t> mask;
        int maskWidth, maskHeight;
        std::vector<CRect> rects;
    } cases[] = {
        {"no black: the whole window", 4, 3, std::vector<uint32_t>(12, W), 4, 3, {CRect(0, 0, 4, 3)}},
        {"nearly black is not black", 2, 2, {G, G, G, G}, 2, 2, {CRect(0, 0, 2, 2)}},
        {"all black: nothing", 2, 2, {K, K, K, K}, 2, 2, {}},
        {"black corners, equal rows joined", 4, 4,
         {K, W, W, K,
          W, W, W, W,
          W, W, W, W,
          K, W, W, K}, 4, 4,
         {CRect(1, 0, 3, 1), CRect(0, 1, 4, 3), CRect(1, 3, 3, 4)}},
        {"a mask smaller than the window covers its top left", 4, 3, {K, K, K, K}, 2, 2,
         {CRect(2, 0, 4, 2), CRect(0, 2, 4, 3)}},
        {"a mask larger than the window is cut to it", 2, 2,
         {W, K, K,
          W, K, K,
          K, K, K}, 3, 3,
         {CRect(0, 0, 1, 2)}},
        {"no mask: the whole window", 3, 2, {}, 0, 0, {CRect(0, 0, 3, 2)}},
        {"an empty window", 0, 5, {W}, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty vector may return a non-null data pointer, so the case without a mask passes
        // null explicitly.
        EXPECT_EQ(c.rects, MaskWindowRects(c.width, c.height, c.mask.empty() ? nullptr : c.mask.data(), c.maskWidth,
                                           c.maskHeight));
    }
}

TEST(MaskRegion, ARoundMaskLeavesExactlyItsNonBlackPixels)
{
    // A disc of radius 10 in 24 x 24: every pixel in the region iff it is not black.
    const int n = 24;
    std::vector<uint32_t> mask(n * n);
    int kept = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distances are doubled to stay in whole numbers, as the centre of an even-sized
            // square lies between pixels; the radius 10 becomes 20, squared 400. In row 12, where
            // dy is 1, column 2 gives 361 + 1 and is inside, column 1 gives 441 + 1 and is
            // outside.
            const int dx = 2 * x + 1 - n, dy = 2 * y + 1 - n;
            const bool in = dx * dx + dy * dy <= 400;
            mask[y * n + x] = in ? W : K;
            kept += in;
        }
    const std::vector<CRect> rects = MaskWindowRects(n, n, mask.data(), n, n);
    int area = 0;
    for (const CRect& r : rects) area += r.Width() * r.Height();
    // The region check below cannot see overlaps, because a union hides them; the summed area
    // would exceed the pixel count.
    EXPECT_EQ(kept, area) << "the rectangles do not overlap";
    HRGN region = RegionOf(rects);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            ASSERT_EQ(mask[y * n + x] != K, PtInRegion(region, x, y) != FALSE) << x << "," << y;
    DeleteObject(region);
}

// The toggle position matters only in state 0; states 1 to 3 give the same frame either way, and
// no row here yields frame 2.
TEST(ShapedToggleFrame, FramePerStateAndPosition)
{
    struct Case {
        int state;
        bool toggled;
        int frame;
    } cases[] = {
        {0, false, 0}, {0, true, 1}, {1, false, 1}, {1, true, 1},
        {2, false, 3}, {2, true, 3}, {3, false, 4}, {3, true, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(c.frame, ShapedToggleFrame(c.state, c.toggled)) << c.state << c.toggled;
}

}  // namespace
