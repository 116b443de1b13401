// The header face painted into a memory bitmap and read back pixel by pixel.
#include "controls/SortHeaderPainter.h"
#include "controls/HeaderLayout.h"
#include <gtest/gtest.h>

namespace {

// Paints the header into an off-screen bitmap and judges it by the colours found there. The
// fixture makes three skin strips in different plain colours, so a pixel tells which strip covered
// it. Paint wipes the bitmap and calls PaintSortHeader; the tests then probe points with At or
// search for caption pixels with FindInk. Each Paint replaces the picture before it, so a result
// must be read or copied before the next call.
const COLORREF kLeft = RGB(200, 0, 0), kMiddle = RGB(0, 200, 0), kRight = RGB(0, 0, 200);

class HeaderPaint : public testing::Test {
protected:
    void SetUp() override
    {
        screen = GetDC(nullptr);
        ASSERT_TRUE(screen);
        CDC* screenDC = CDC::FromHandle(screen);
        ASSERT_TRUE(dc.CreateCompatibleDC(screenDC));
        BITMAPINFO bi = TopDown32BitmapInfo(kWidth, kHeight);
        void* bits = nullptr;
        ASSERT_TRUE(target.Attach(CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0)));
        // Kept for TearDown, which must put it back before the target bitmap can be deleted.
        oldTarget = dc.SelectObject(&target);
        MakeStrip(left, 2, kLeft);
        MakeStrip(middle, 1, kMiddle);
        MakeStrip(right, 2, kRight);
        // Holds pointers to the fixture's own bitmaps, which therefore have to stay alive and
        // unmoved while tests paint.
        skin = {&left, &middle, &right};
        // Smoothing is off so that caption pixels keep the full text colour; blended edges could
        // miss the limit in Dark and shift the ink that FindInk reports.
        ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                    NONANTIALIASED_QUALITY, 0, "Arial"));
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so target is no longer selected when its
        // destructor deletes it.
        dc.SelectObject(oldTarget);
        ReleaseDC(nullptr, screen);
    }
    void MakeStrip(CBitmap& bmp, int width, COLORREF colour)
    {
        CDC* screenDC = CDC::FromHandle(screen);
        // Only 15 high, less than the 20 or 30 rows painted, so the painter has to extend the
        // strips to cover the header.
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(screenDC, width, 15));
        CDC paint;
        paint.CreateCompatibleDC(screenDC);
        CBitmap* old = paint.SelectObject(&bmp);
        paint.FillSolidRect(0, 0, width, 15, colour);
        // A bitmap can be selected into one DC at a time, so the strip has to be let go here
        // before another DC can use it.
        paint.SelectObject(old);
    }
    void Paint(const std::vector<HeaderColumn>& columns, int kind, int sortColumn, BOOL ascending,
               int height = 20)
    {
        // Magenta matches none of the strips, so a spot the painter skipped fails a colour check
        // instead of showing the previous picture.
        dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 0, 255));
        PaintSortHeader(dc, CRect(0, 0, kWidth, height), columns, HeaderCaptionFormat(kind),
                        sortColumn, ascending, skin, &font);
    }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    // All three channels must be low. Each strip colour has one channel at 200, so the background
    // never counts as ink.
    static bool Dark(COLORREF c) { return GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90; }
    // The leftmost and topmost ink of a caption inside [x0, x1).
    bool FindInk(int x0, int x1, int height, int* firstX, int* firstY)
    {
        *firstX = x1;
        *firstY = height;
        // The two results are minimised separately and may come from different pixels. Both start
        // at their upper limit, so finding nothing leaves x1 and height.
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x)
                if (Dark(At(x, y))) {
                    if (x < *firstX) *firstX = x;
                    if (y < *firstY) *firstY = y;
                }
        return *firstX < x1;
    }
    std::vector<HeaderColumn> ThreeColumns(const char* c0 = "Name", const char* c1 = "Type",
                                           const char* c2 = "Size")
    {
        // The columns end at 300 while the bitmap is 400 wide, which leaves a stretch without a
        // column for the tests to check.
        return {{CRect(0, 0, 100, 20), c0}, {CRect(100, 0, 220, 20), c1}, {CRect(220, 0, 300, 20), c2}};
    }

    static const int kWidth = 400, kHeight = 40;
    HDC screen = nullptr;
    CDC dc;
    CBitmap target, left, middle, right;
    CBitmap* oldTarget = nullptr;
    HeaderSkin skin;
    CFont font;
};

TEST_F(HeaderPaint, StripsFrameEveryColumnAndFillTheRest)
{
    // Empty captions keep text off the probed points.
    Paint(ThreeColumns("", "", ""), HEADER_KIND_MEDIA, -1, TRUE);
    // The probes sit on the seams. In the first column the 2 pixel left strip covers x 0 and 1,
    // the middle 2 to 97, and the right strip 98 and 99; from 300 on there is only the middle.
    const struct {
        int x;
        COLORREF colour;
    } probes[] = {
        {0, kLeft},   {1, kLeft},    {2, kMiddle},  {50, kMiddle}, {97, kMiddle}, {98, kRight},
        {99, kRight}, {100, kLeft},  {219, kRight}, {220, kLeft},  {299, kRight}, {300, kMiddle},
        {399, kMiddle},
    };
    for (const auto& p : probes)
        for (int y : {0, 10, 19}) EXPECT_EQ(At(p.x, y), p.colour) << p.x << "," << y;
}

TEST_F(HeaderPaint, NoColumnsShowOnlyTheMiddleStrip)
{
    Paint({}, HEADER_KIND_MEDIA, 0, TRUE);
    for (int x = 0; x < kWidth; x += 7)
        for (int y = 0; y < 20; y += 3) ASSERT_EQ(At(x, y), kMiddle) << x << "," << y;
}

TEST_F(HeaderPaint, TriangleOnTheSortColumnOnlyInItsDirection)
{
    const COLORREF lit = GetSysColor(COLOR_BTNHIGHLIGHT), shaded = GetSysColor(COLOR_BTNSHADOW);
    // With equal system colours the lit and shaded edges could not be told apart, so the test
    // stops here.
    ASSERT_NE(lit, shaded);
    // Column 1 ends at x = 220, the header is 20 high: q = 5.
    const struct {
        BOOL ascending;
        POINT litAt[2];
        POINT shadedAt[2];
    } cases[] = {
        {TRUE, {{210, 5}, {209, 14}}, {{204, 14}, {207, 9}}},   // pointing up: lit base
        {FALSE, {{214, 5}, {213, 7}}, {{209, 5}, {204, 5}}},   // pointing down: shaded top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ascending);
        Paint(ThreeColumns(), HEADER_KIND_MEDIA, 1, c.ascending);
        for (POINT p : c.litAt) EXPECT_EQ(At(p.x, p.y), lit) << p.x << "," << p.y;
        for (POINT p : c.shadedAt) EXPECT_EQ(At(p.x, p.y), shaded) << p.x << "," << p.y;
        // The other columns carry none.
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 20; ++y) {
                ASSERT_NE(At(x, y), lit) << x << "," << y;
                ASSERT_NE(At(x, y), shaded) << x << "," << y;
            }
        for (int x = 220; x < kWidth; ++x)
            for (int y = 0; y < 20; ++y) ASSERT_NE(At(x, y), shaded) << x << "," << y;
    }
    // Each direction lacks the other's flat edge: no shaded top pointing up, no base pointing
    // down.
    Paint(ThreeColumns(), HEADER_KIND_MEDIA, 1, TRUE);
    EXPECT_NE(At(204, 5), shaded);
    Paint(ThreeColumns(), HEADER_KIND_MEDIA, 1, FALSE);
    EXPECT_NE(At(204, 14), shaded);
    EXPECT_NE(At(204, 14), lit);
}

TEST_F(HeaderPaint, SortColumnOutsideTheColumnsDrawsNoTriangle)
{
    const COLORREF shaded = GetSysColor(COLOR_BTNSHADOW);
    // The columns are 0 to 2, so these are one below, one past the end and far beyond.
    for (int sortColumn : {-1, 3, 100}) {
        Paint(ThreeColumns(), HEADER_KIND_MEDIA, sortColumn, FALSE);
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < 20; ++y) ASSERT_NE(At(x, y), shaded) << sortColumn << " " << x;
    }
}

TEST_F(HeaderPaint, CaptionsAtTheTopCentredOrLeftAndUnmovedByTheTriangle)
{
    int x, y;
    const int tall = 30;
    std::vector<HeaderColumn> one = {{CRect(0, 0, 200, tall), "Album"}};
    Paint(one, HEADER_KIND_MEDIA, -1, TRUE, tall);
    // Has to stop on failure: with no ink x would be 200 and pass the centring check below.
    ASSERT_TRUE(FindInk(0, 200, tall, &x, &y));
    EXPECT_GT(x, 60);  // centred
    // Centred vertically, 12 pixel type in 30 rows would start near (30 - 12) / 2 = 9, so a limit
    // of 6 tells the two apart.
    EXPECT_LT(y, 6);   // top, not vertically centred
    Paint(one, HEADER_KIND_ALBUM_GROUPS, -1, TRUE, tall);
    ASSERT_TRUE(FindInk(0, 200, tall, &x, &y));
    EXPECT_LT(x, 8);  // left-aligned

    // The caption is not narrowed for the triangle: the same pixels with and without it.
    Paint(ThreeColumns(), HEADER_KIND_MEDIA, -1, TRUE);
    std::vector<COLORREF> plain;
    // Stops at 195, short of the triangle whose left corner is at x 204, so only caption and
    // background are compared.
    for (int px = 100; px < 195; ++px)
        for (int py = 0; py < 20; ++py) plain.push_back(At(px, py));
    Paint(ThreeColumns(), HEADER_KIND_MEDIA, 1, FALSE);
    // Walks the saved colours in the order they were stored, so both loops must keep x outside and
    // y inside.
    size_t i = 0;
    for (int px = 100; px < 195; ++px)
        for (int py = 0; py < 20; ++py) ASSERT_EQ(At(px, py), plain[i++]) << px << "," << py;
}

}  // namespace
