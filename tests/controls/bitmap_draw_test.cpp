// Drawing a bitmap stretched, in its own size at (0, 0), or in its own size at a place: the
// three placement rules, read back from a memory canvas.
#include "controls/BitmapDraw.h"
#include "MemoryCanvas.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>

using testing_support::MemoryCanvas;

namespace {
const COLORREF kInk = RGB(200, 30, 60);
const COLORREF kPaper = RGB(255, 255, 255);

// A bitmap of one colour.
void MakeBitmap(CBitmap& bmp, int w, int h)
{
    MemoryCanvas source(w, h, kInk);
    // A bitmap can be selected into one device context at a time, so it has to leave this one
    // before the code under test selects it. Detach then passes the handle on, and bmp becomes its
    // owner.
    source.Release();
    bmp.Attach(source.bmp.Detach());
}

// The painted rectangle on the canvas: the bounding box of the ink pixels (empty: none).
CRect InkBox(const MemoryCanvas& canvas)
{
    // Starts inside out, so the first ink pixel sets all four sides. Right and bottom are
    // exclusive: a last pixel at (5, 3) gives 6 and 4.
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < canvas.w; ++x)
            if (canvas.At(x, y) == kInk) {
                box.left = std::min<int>(box.left, x);
                box.top = std::min<int>(box.top, y);
                box.right = std::max<int>(box.right, x + 1);
                box.bottom = std::max<int>(box.bottom, y + 1);
            }
    // A left side still at INT_MAX means that no ink was found.
    return box.left == INT_MAX ? CRect() : box;
}
}

TEST(StretchTarget, PlacementRules)
{
    // The size fixes the own-size results: at (5, 7) a 6 by 4 bitmap ends at (11, 11). One
    // negative side is not enough for that rule, so -1 with a bottom of 20 comes back unchanged.
    const CSize bmp(6, 4);
    const RECT rOwnSizeAt = {5, 7, -1, -1};
    const RECT rStretch = {2, 3, 30, 20};
    const RECT rOnlyRightNegative = {2, 3, -1, 20};
    struct Case {
        const char* name;
        const RECT* rect;
        CRect expected;
    } cases[] = {
        {"no rectangle: own size at the origin", nullptr, CRect(0, 0, 6, 4)},
        {"right and bottom negative: own size at left, top", &rOwnSizeAt, CRect(5, 7, 11, 11)},
        {"a rectangle: stretched to it", &rStretch, CRect(2, 3, 30, 20)},
        {"only the right negative: the rectangle as it is", &rOnlyRightNegative, CRect(2, 3, -1, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StretchTarget(c.rect, bmp), c.expected);
    }
}

TEST(DrawBitmapStretched, PaintsExactlyWhereTheRulesSay)
{
    CBitmap bmp;
    MakeBitmap(bmp, 6, 4);
    ASSERT_NE(bmp.m_hObject, nullptr);
    const RECT ownSizeAt = {9, 12, -1, -1};
    const RECT stretch = {3, 5, 33, 25};
    struct Case {
        const char* name;
        const RECT* rect;
        CRect painted;
    } cases[] = {
        {"own size at the origin", nullptr, CRect(0, 0, 6, 4)},
        {"own size at (9, 12)", &ownSizeAt, CRect(9, 12, 15, 16)},
        {"stretched over (3, 5)-(33, 25)", &stretch, CRect(3, 5, 33, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new canvas per case, larger than each target, so paint outside the target would widen
        // the ink box. The box alone would miss holes, which the pixel loop finds.
        MemoryCanvas canvas(40, 40, kPaper);
        DrawBitmapStretched(&canvas.dc, &bmp, c.rect);
        EXPECT_EQ(InkBox(canvas), c.painted);
        // Inside the target every pixel is ink; the rest stays paper.
        for (int y = 0; y < canvas.h; ++y)
            for (int x = 0; x < canvas.w; ++x)
                if (c.painted.PtInRect(CPoint(x, y))) ASSERT_EQ(canvas.At(x, y), kInk) << x << "," << y;
    }
}

TEST(DrawBitmapStretched, NothingWithoutABitmapOrDeviceContext)
{
    MemoryCanvas canvas(10, 10, kPaper);
    CBitmap none;
    DrawBitmapStretched(&canvas.dc, &none, nullptr);
    DrawBitmapStretched(&canvas.dc, nullptr, nullptr);
    CBitmap bmp;
    MakeBitmap(bmp, 3, 3);
    // No canvas is involved here; the call just has to return. The check below covers the two
    // calls above, which had a real device context to paint on.
    DrawBitmapStretched(nullptr, &bmp, nullptr);
    EXPECT_EQ(InkBox(canvas), CRect());
}
