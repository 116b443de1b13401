// Shrinking a picture by averaging: which source pixels make each destination pixel, opaque and
// premultiplied sources laid over white, bands fed in any cut, and sizes that leave nothing.
#include "panes/PictureScale.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A BGR source whose pixel (x, y) is blue x, green y, red x + y (values stay small).
std::vector<uint8_t> Numbered(unsigned w, unsigned h, size_t stride)
{
    std::vector<uint8_t> px(stride * h, 0);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            uint8_t* p = &px[y * stride + x * 3];
            p[0] = (uint8_t)x, p[1] = (uint8_t)y, p[2] = (uint8_t)(x + y);
        }
    return px;
}

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

}  // namespace

TEST(BoxShrinker, EachDestinationPixelIsTheMeanOfItsSourcePixels)
{
    // 5 x 3 into 2 x 2: columns 0-2 | 3-4 (x * 2 / 5), rows 0-1 | 2 (y * 2 / 3).
    const size_t stride = 16;  // rows padded past the pixels
    std::vector<uint8_t> px = Numbered(5, 3, stride);
    CBoxShrinker s(5, 3, 2, 2);
    s.AddRows(px.data(), 0, 3, stride, 3);
    // Red is the mean x + y, green the mean y, blue the mean x; halves round up.
    EXPECT_EQ(s.PixelAt(0, 0), Rgb(2 /* 1.5 */, 1 /* 0.5 */, 1));
    EXPECT_EQ(s.PixelAt(1, 0), Rgb(4, 1 /* 0.5 */, 4 /* 3.5 */));
    EXPECT_EQ(s.PixelAt(0, 1), Rgb(3, 2, 1));
    EXPECT_EQ(s.PixelAt(1, 1), Rgb(6 /* 5.5 */, 2, 4 /* 3.5 */));
    // Outside the destination: white.
    EXPECT_EQ(s.PixelAt(2, 0), 0xFFFFFFu);
    EXPECT_EQ(s.PixelAt(0, -1), 0xFFFFFFu);
}

TEST(BoxShrinker, BandsInAnyCutGiveTheSamePicture)
{
    const unsigned w = 37, h = 23;
    const size_t stride = w * 3 + 1;
    std::vector<uint8_t> px = Numbered(w, h, stride);
    CBoxShrinker whole(w, h, 7, 5);
    whole.AddRows(px.data(), 0, h, stride, 3);
    for (unsigned band : {1u, 2u, 5u, 22u}) {
        CBoxShrinker s(w, h, 7, 5);
        for (unsigned y = 0; y < h; y += band) s.AddRows(&px[y * stride], y, std::min(band, h - y), stride, 3);
        // Rows past the picture are left out.
        s.AddRows(px.data(), h, 3, stride, 3);
        for (int dy = 0; dy < 5; ++dy)
            for (int dx = 0; dx < 7; ++dx) EXPECT_EQ(s.PixelAt(dx, dy), whole.PixelAt(dx, dy)) << band;
    }
}

TEST(BoxShrinker, PremultipliedPixelsAreLaidOverWhite)
{
    struct Case {
        const char* what;
        uint8_t b, g, r, a;  // premultiplied
        uint32_t want;
    } const cases[] = {
        {"opaque", 10, 20, 30, 255, Rgb(30, 20, 10)},
        {"transparent", 0, 0, 0, 0, 0xFFFFFFu},
        {"half black", 0, 0, 0, 128, Rgb(127, 127, 127)},
        {"half red", 0, 0, 128, 128, Rgb(255, 127, 127)},
        {"colour above its alpha", 200, 200, 200, 10, 0xFFFFFFu},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> px;
        for (int i = 0; i < 4; ++i) px.insert(px.end(), {c.b, c.g, c.r, c.a});
        CBoxShrinker s(2, 2, 1, 1);
        s.AddRows(px.data(), 0, 2, 8, 4);
        EXPECT_EQ(s.PixelAt(0, 0), c.want) << c.what;
    }
    // One opaque black and three transparent pixels: a quarter covered.
    const uint8_t mixed[] = {0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    CBoxShrinker s(2, 2, 1, 1);
    s.AddRows(mixed, 0, 2, 8, 4);
    EXPECT_EQ(s.PixelAt(0, 0), Rgb(191, 191, 191));
}

TEST(BoxShrinker, SizesThatLeaveNothingGiveWhite)
{
    const uint8_t px[12] = {};
    struct Case {
        unsigned sw, sh;
        int dw, dh, bpp;
    } const cases[] = {{0, 4, 2, 2, 3}, {4, 0, 2, 2, 3}, {4, 4, 0, 2, 3}, {4, 4, 2, -1, 3}, {2, 2, 1, 1, 2}};
    for (const Case& c : cases) {
        CBoxShrinker s(c.sw, c.sh, c.dw, c.dh);
        s.AddRows(px, 0, 1, 12, c.bpp);
        s.AddRows(nullptr, 0, 1, 12, 3);
        EXPECT_EQ(s.PixelAt(0, 0), 0xFFFFFFu) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
    }
    // A destination wider than the source: the columns without a source pixel stay white.
    const uint8_t black[6] = {};
    CBoxShrinker wide(2, 1, 4, 1);
    wide.AddRows(black, 0, 1, 6, 3);
    EXPECT_EQ(wide.PixelAt(0, 0), 0u);
    EXPECT_EQ(wide.PixelAt(1, 0), 0xFFFFFFu);
}
