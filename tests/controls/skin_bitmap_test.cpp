// The skin bitmaps as the program links them: every id with the size and frame layout its
// buttons need, the real skin and the flat test skin alike; and the bitmap layout helpers.
#include "controls/SkinDib.h"
#include "framework/Resources.h"
#include "res/bitmaps.h"
#include "FlatSkin.h"
#include "TestPaths.h"
#include "MemoryCanvas.h"
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// One row of kSkin drives two checks: the bitmap linked under id must carry the flat test colours,
// and the .bmp named by file must have the same size and format. Both run DibIsComplete first,
// because DibPixel then reads straight from the memory behind the header without checking any
// range. The later cases build small DIBs by hand for the layout helpers, then load linked bitmaps
// into GDI objects and draw through the back buffer.
struct SkinBitmap {
    UINT id;
    // The name without folder or extension; it builds the path of the real skin's file and labels
    // failures in both loops.
    const char* file;
    int width, height;  // one frame; plain pictures: the whole picture
    // True for five frames stacked top to bottom, so the bitmap is 5 * height rows high: a 33 x 36
    // button has a 33 x 180 strip.
    bool strip;
};

// A new skin bitmap needs a row here, or neither of the two loops looks at it.
const SkinBitmap kSkin[] = {
    {IDB_BAR_CONFIG, "bar_config", 73, 73, true},
    {IDB_BAR_RESULTS, "bar_results", 73, 73, true},
    {IDB_BAR_SEARCH, "bar_search", 73, 73, true},
    {IDB_BAR_PLAYLIST, "bar_playlist", 73, 73, true},
    {IDB_BAR_STOP, "bar_stop", 73, 73, true},
    {IDB_BAR_EXIT, "bar_exit", 73, 73, true},
    {IDB_BAR_HOMEPAGE, "bar_homepage", 112, 53, true},
    {IDB_BAR_LOGO, "bar_logo", 112, 53, true},
    {IDB_BAR_CONFIG_SMALL, "bar_config_small", 60, 60, true},
    {IDB_BAR_RESULTS_SMALL, "bar_results_small", 60, 60, true},
    {IDB_BAR_SEARCH_SMALL, "bar_search_small", 60, 60, true},
    {IDB_BAR_PLAYLIST_SMALL, "bar_playlist_small", 60, 60, true},
    {IDB_BAR_STOP_SMALL, "bar_stop_small", 60, 60, true},
    {IDB_BAR_EXIT_SMALL, "bar_exit_small", 60, 60, true},
    {IDB_BAR_HOMEPAGE_SMALL, "bar_homepage_small", 85, 40, true},
    {IDB_BAR_LOGO_SMALL, "bar_logo_small", 85, 40, true},
    {IDB_TAB_MUSIC, "tab_music", 64, 55, true},
    {IDB_TAB_IMAGE, "tab_image", 64, 55, true},
    {IDB_TAB_VIDEO, "tab_video", 64, 55, true},
    {IDB_TAB_ETC, "tab_etc", 64, 55, true},
    {IDB_TAB_MUSIC_SEARCH, "tab_music_search", 64, 55, true},
    {IDB_TAB_IMAGE_SEARCH, "tab_image_search", 64, 55, true},
    {IDB_TAB_VIDEO_SEARCH, "tab_video_search", 64, 55, true},
    {IDB_TAB_MUSIC_SMALL, "tab_music_small", 40, 34, true},
    {IDB_TAB_IMAGE_SMALL, "tab_image_small", 40, 34, true},
    {IDB_TAB_VIDEO_SMALL, "tab_video_small", 40, 34, true},
    {IDB_TAB_ETC_SMALL, "tab_etc_small", 40, 34, true},
    {IDB_TAB_MUSIC_SEARCH_SMALL, "tab_music_search_small", 40, 34, true},
    {IDB_TAB_IMAGE_SEARCH_SMALL, "tab_image_search_small", 40, 34, true},
    {IDB_TAB_VIDEO_SEARCH_SMALL, "tab_video_search_small", 40, 34, true},
    {IDB_BTN_EDIT, "btn_edit", 33, 36, true},
    {IDB_BTN_SELECT_ALL, "btn_select_all", 33, 36, true},
    {IDB_BTN_SELECT_ALL_SEARCH, "btn_select_all_search", 33, 36, true},
    {IDB_BTN_INVERT, "btn_invert", 33, 36, true},
    {IDB_BTN_INVERT_SEARCH, "btn_invert_search", 33, 36, true},
    {IDB_BTN_PROCESS, "btn_process", 33, 36, true},
    {IDB_BTN_DELETE, "btn_delete", 33, 36, true},
    {IDB_BTN_REGISTER, "btn_register", 33, 36, true},
    {IDB_BTN_UNREGISTER, "btn_unregister", 33, 36, true},
    {IDB_BTN_REGISTER_SEARCH, "btn_register_search", 33, 36, true},
    {IDB_BTN_UNREGISTER_SEARCH, "btn_unregister_search", 33, 36, true},
    {IDB_BTN_PREVIEW, "btn_preview", 33, 36, true},
    {IDB_BTN_BRIEF, "btn_brief", 33, 36, true},
    {IDB_BTN_DETAIL, "btn_detail", 33, 36, true},
    {IDB_BTN_PREVIEW_SEARCH, "btn_preview_search", 33, 36, true},
    {IDB_BTN_BRIEF_SEARCH, "btn_brief_search", 33, 36, true},
    {IDB_BTN_DETAIL_SEARCH, "btn_detail_search", 33, 36, true},
    {IDB_BTN_SAVE, "btn_save", 33, 36, true},
    {IDB_BTN_SAVE_SEARCH, "btn_save_search", 33, 36, true},
    {IDB_BTN_ADD_EXTENSION, "btn_add_extension", 33, 36, true},
    {IDB_BTN_ADVANCED, "btn_advanced", 33, 36, true},
    {IDB_BTN_FONT_SMALL, "btn_font_small", 33, 36, true},
    {IDB_BTN_FONT_NORMAL, "btn_font_normal", 33, 36, true},
    {IDB_BTN_FONT_BIG, "btn_font_big", 33, 36, true},
    {IDB_BTN_CONNECTION_PROGRAM, "btn_connection_program", 33, 36, true},
    {IDB_BTN_DEFAULT_CONFIG, "btn_default_config", 33, 36, true},
    {IDB_BTN_DELETE_CONNECTION, "btn_delete_connection", 33, 36, true},
    {IDB_BTN_PLAY, "btn_play", 33, 36, true},
    {IDB_BTN_UNDOCK, "btn_undock", 33, 36, true},
    {IDB_BTN_DOCK, "btn_dock", 33, 36, true},
    {IDB_BTN_REPEAT, "btn_repeat", 33, 36, true},
    {IDB_BTN_NO_REPEAT, "btn_no_repeat", 33, 36, true},
    {IDB_AUTOSEARCH_CLOSE, "autosearch_close", 27, 27, true},
    {IDB_AUTOSEARCH_START, "autosearch_start", 60, 58, true},
    {IDB_STATUS_BACK, "status_back", 16, 20, false},
};

// Pixel (x, y) of a bottom-up or top-down DIB, 24 bits per pixel.
COLORREF DibPixel(const BITMAPINFOHEADER& h, int x, int y)
{
    // The pixels are found from the address of h itself, so h must be the header inside the whole
    // DIB; a copy of the header would lead to unrelated memory.
    const BYTE* bits = (const BYTE*)&h + DibBitsOffset(h);
    // Rows are padded to a multiple of 4 bytes: 33 pixels take 99 bytes, and (792 + 31) / 32 * 4
    // gives 100.
    const int stride = ((h.biWidth * 24 + 31) / 32) * 4;
    // A positive height means the bottom row is stored first: in a strip of 180 rows, y = 0 is
    // stored row 179. With a negative height the stored order is already top-down.
    const int row = h.biHeight > 0 ? h.biHeight - 1 - y : y;
    const BYTE* p = bits + row * stride + x * 3;
    // A 24-bit pixel is stored blue, green, red, so the bytes are taken in reverse for RGB.
    return RGB(p[2], p[1], p[0]);
}

// A file that cannot be opened gives an empty vector rather than an error; the caller's size check
// turns that into a failure.
std::vector<char> ReadFile(const std::string& path)
{
    // Binary mode keeps the Windows runtime from translating line ends or stopping at a Ctrl+Z
    // byte inside the pixels.
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SkinBitmaps, EveryIdIsLinkedWithItsSizeAndFrames)
{
    for (const SkinBitmap& b : kSkin) {
        SCOPED_TRACE(b.file);
        DWORD size = 0;
        const void* data = AfxLoadResourceData(MAKEINTRESOURCEA(b.id), RT_BITMAP, &size);
        // ASSERT rather than EXPECT, here and for completeness: the lines below read through the
        // pointer, so the test has to end when there is nothing valid to read.
        ASSERT_NE(data, nullptr) << "bitmap " << b.id << " is not linked";
        ASSERT_TRUE(DibIsComplete(data, size));
        const BITMAPINFOHEADER& h = *(const BITMAPINFOHEADER*)data;
        EXPECT_EQ(h.biBitCount, 24);
        EXPECT_EQ(h.biCompression, (DWORD)BI_RGB);
        EXPECT_EQ(h.biWidth, b.width);
        // The sign of biHeight only tells the row order, so either order is accepted and the
        // absolute value is compared.
        EXPECT_EQ(std::abs(h.biHeight), b.strip ? 5 * b.height : b.height);
        if (b.strip) {
            // frame k fills rows k*h .. k*h+h-1: check its first and last row, both edges
            for (int k = 0; k < 5; ++k) {
                // The colour depends on both the id and the frame, so a bitmap linked under
                // another id or frames in the wrong order show up, not just a wrong size.
                const COLORREF want = flat_skin::FrameColor(b.id, k);
                EXPECT_EQ(DibPixel(h, 0, k * b.height), want) << "frame " << k;
                // With a height of 36, frame 1 is checked at row 36 on the left and row 71 on the
                // right; a strip shifted by one row fails at one of the two.
                EXPECT_EQ(DibPixel(h, b.width - 1, k * b.height + b.height - 1), want) << "frame " << k;
            }
        } else {
            // The plain picture has its main colour up to the second last column and row, and the
            // margin colour in the last ones. For the 16 x 20 picture, (0, 0) and (14, 18) are
            // main, (15, 0) and (0, 19) margin, so a flipped or mirrored picture is noticed.
            EXPECT_EQ(DibPixel(h, 0, 0), flat_skin::PlainColor(b.id));
            EXPECT_EQ(DibPixel(h, b.width - 2, b.height - 2), flat_skin::PlainColor(b.id));
            EXPECT_EQ(DibPixel(h, b.width - 1, 0), flat_skin::MarginColor(b.id));
            EXPECT_EQ(DibPixel(h, 0, b.height - 1), flat_skin::MarginColor(b.id));
        }
    }
}

TEST(SkinBitmaps, TheRealSkinMatchesTheTestSkinInSizeAndFormat)
{
    for (const SkinBitmap& b : kSkin) {
        SCOPED_TRACE(b.file);
        const std::vector<char> file = ReadFile(std::string(KYZL_BUILD_DIR "\\res\\skin\\") + b.file + ".bmp");
        // Checked before either header is read; an empty result from ReadFile stops here too.
        ASSERT_GT(file.size(), sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) << "missing";
        const BITMAPFILEHEADER& fh = *(const BITMAPFILEHEADER*)file.data();
        EXPECT_EQ(fh.bfType, 0x4D42);
        // A .bmp file is a file header followed by the same DIB layout that a bitmap resource
        // holds, so past that header the same helpers apply.
        const void* dib = file.data() + sizeof(BITMAPFILEHEADER);
        const DWORD dibSize = (DWORD)(file.size() - sizeof(BITMAPFILEHEADER));
        ASSERT_TRUE(DibIsComplete(dib, dibSize));
        const BITMAPINFOHEADER& h = *(const BITMAPINFOHEADER*)dib;
        // bfOffBits counts from the start of the file, DibBitsOffset from the start of the DIB.
        // They must agree, because DibPixel uses only the latter: 14 + 40 = 54 for a 24-bit
        // picture without a table.
        EXPECT_EQ(fh.bfOffBits, sizeof(BITMAPFILEHEADER) + DibBitsOffset(h));
        EXPECT_EQ(h.biBitCount, 24);
        EXPECT_EQ(h.biCompression, (DWORD)BI_RGB);
        EXPECT_EQ(h.biWidth, b.width);
        EXPECT_EQ(std::abs(h.biHeight), b.strip ? 5 * b.height : b.height);
        if (b.strip) {
            // the looks differ from frame to frame: compare the middle row of each frame
            for (int k = 1; k < 5; ++k) {
                // One differing pixel in either the middle row or row 1 is enough. For frame 2 of
                // a 36-pixel button, row 90 is compared with row 18 and row 73 with row 1. Frames
                // 1 to 4 are compared with frame 0 only, not with each other.
                bool differs = false;
                for (int x = 0; x < b.width && !differs; ++x)
                    differs = DibPixel(h, x, k * b.height + b.height / 2) != DibPixel(h, x, b.height / 2) ||
                              DibPixel(h, x, k * b.height + 1) != DibPixel(h, x, 1);
                EXPECT_TRUE(differs) << "frame " << k << " looks like frame 0";
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------

TEST(SkinDib, ColourCountAndBitsOffset)
{
    // The offset is the header size plus 4 bytes per colour, plus 12 for separate masks. With 8
    // bits, biClrUsed 0 stands for the full 256 colours, 40 + 1024 = 1064, while 17 used colours
    // give 40 + 68 = 108.
    struct Case {
        WORD bits;
        DWORD used, compression, headerSize;
        int colours;
        DWORD offset;
    } cases[] = {
        {1, 0, BI_RGB, 40, 2, 48},
        {4, 0, BI_RGB, 40, 16, 104},
        {8, 0, BI_RGB, 40, 256, 1064},
        {8, 17, BI_RGB, 40, 17, 108},
        {16, 0, BI_RGB, 40, 0, 40},
        {24, 0, BI_RGB, 40, 0, 40},
        {32, 0, BI_RGB, 40, 0, 40},
        {24, 3, BI_RGB, 40, 3, 52},           // an optimisation table on a deep bitmap
        {16, 0, BI_BITFIELDS, 40, 0, 52},     // three colour masks after the plain header
        {32, 0, BI_BITFIELDS, 108, 0, 108},   // a larger header holds its masks itself
        {24, 0, BI_RGB, 0x10000 + 40, 0, 40}, // only the low 16 bits of the size count
    };
    for (const Case& c : cases) {
        // Only a header, with no table or pixels behind it: both results have to come from its
        // fields alone.
        BITMAPINFOHEADER h = {};
        h.biSize = c.headerSize;
        h.biBitCount = c.bits;
        h.biClrUsed = c.used;
        h.biCompression = c.compression;
        EXPECT_EQ(DibColorCount(h), c.colours) << c.bits << " bits, " << c.used << " used";
        EXPECT_EQ(DibBitsOffset(h), c.offset) << c.bits << " bits, " << c.used << " used";
    }
}

TEST(SkinDib, PaletteEntriesAreRedGreenBlue)
{
    // Header, full table and two rows: 3 pixels of 8 bits are padded to 4 bytes each row. The
    // vector starts zeroed, so biClrUsed stays 0 and the table counts as 256 entries.
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + 4 * 2);
    BITMAPINFOHEADER& h = *(BITMAPINFOHEADER*)dib.data();
    h.biSize = sizeof h;
    h.biWidth = 3;
    h.biHeight = 2;
    h.biPlanes = 1;
    h.biBitCount = 8;
    RGBQUAD* table = (RGBQUAD*)(dib.data() + sizeof h);
    // RGBQUAD is ordered blue, green, red, reserved, while PALETTEENTRY starts with red. Entry 128
    // is blue 128, green 127, red 64, so a swapped channel is seen; the 0x77 in the reserved byte
    // must not end up in peFlags.
    for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{(BYTE)i, (BYTE)(255 - i), (BYTE)(i / 2), 0x77};
    ASSERT_TRUE(DibIsComplete(dib.data(), (DWORD)dib.size()));
    PALETTEENTRY entries[256];
    DibPaletteEntries(h, entries);
    for (int i : {0, 1, 128, 255}) {
        EXPECT_EQ(entries[i].peRed, i / 2);
        EXPECT_EQ(entries[i].peGreen, 255 - i);
        EXPECT_EQ(entries[i].peBlue, i);
        EXPECT_EQ(entries[i].peFlags, 0);
    }
}

TEST(SkinDib, IncompleteOrForeignDataIsRefused)
{
    // a 5 x 3 24-bit picture: rows of 16 bytes
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + 3 * 16);
    BITMAPINFOHEADER& h = *(BITMAPINFOHEADER*)dib.data();
    h = BITMAPINFOHEADER{sizeof h, 5, 3, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    EXPECT_TRUE(DibIsComplete(dib.data(), (DWORD)dib.size()));
    EXPECT_FALSE(DibIsComplete(dib.data(), (DWORD)dib.size() - 1));   // last row cut short
    EXPECT_FALSE(DibIsComplete(dib.data(), sizeof h - 1));
    // The size claims there is plenty of data, so the null pointer alone has to cause the refusal.
    EXPECT_FALSE(DibIsComplete(nullptr, 1000));
    // The height stays negative from here on, so the spoiled headers below start from a valid
    // top-down picture.
    h.biHeight = -3;  // top-down rows
    EXPECT_TRUE(DibIsComplete(dib.data(), (DWORD)dib.size()));
    // Each entry breaks one field of a header that was just accepted, so a refusal can only come
    // from that field. The huge values also test overflow: 0x40000000 table entries of 4 bytes are
    // 2^32 bytes, which is 0 in 32-bit arithmetic and would seem to fit.
    struct Spoil {
        const char* what;
        void (*spoil)(BITMAPINFOHEADER&);
    } spoils[] = {
        {"zero width", [](BITMAPINFOHEADER& b) { b.biWidth = 0; }},
        {"zero height", [](BITMAPINFOHEADER& b) { b.biHeight = 0; }},
        {"odd depth", [](BITMAPINFOHEADER& b) { b.biBitCount = 7; }},
        {"compressed", [](BITMAPINFOHEADER& b) { b.biCompression = BI_RLE8; }},
        {"short header", [](BITMAPINFOHEADER& b) { b.biSize = 12; }},
        {"huge table", [](BITMAPINFOHEADER& b) { b.biClrUsed = 0x40000000; }},
        {"huge width", [](BITMAPINFOHEADER& b) { b.biWidth = 0x7FFFFFFF; }},
    };
    for (const Spoil& s : spoils) {
        // Restored after each round, so that one spoiled field does not hide whether the next is
        // detected.
        BITMAPINFOHEADER saved = h;
        s.spoil(h);
        EXPECT_FALSE(DibIsComplete(dib.data(), (DWORD)dib.size())) << s.what;
        h = saved;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Loading into bitmap objects, and the back buffer

#include "controls/SkinBitmap.h"

namespace {

using Canvas = testing_support::MemoryCanvas;

// FillRect leaves out the right and bottom edges, so a rectangle up to 40 colours pixels up to 39.
// The brush is passed directly and never selected into the DC, so it can be deleted at once.
void Fill(CDC& dc, RECT r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc.m_hDC, &r, b);
    DeleteObject(b);
}

TEST(SkinBitmapLoad, AStripLoadsWithItsSizeAndFrames)
{
    CBitmap strip;
    ASSERT_TRUE(LoadBitmapWithPalette(IDB_BTN_PLAY, &strip, nullptr));
    CRect rect;
    // The return value is the width of the bitmap, here the 33 pixels of a frame; the rectangle
    // covers the whole strip of 5 * 36 = 180 rows.
    EXPECT_EQ(GetBitmapRect((HBITMAP)strip.GetSafeHandle(), &rect), 33);
    EXPECT_EQ(rect, CRect(0, 0, 33, 180));
    EXPECT_EQ(GetBitmapSize((HBITMAP)strip.GetSafeHandle()), CSize(33, 180));

    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // The previous bitmap is kept so that the strip can be selected out again before the strip
    // object deletes it.
    HGDIOBJ old = ::SelectObject(memory.m_hDC, strip.GetSafeHandle());
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(GetPixel(memory.m_hDC, 0, 36 * k), flat_skin::FrameColor(IDB_BTN_PLAY, k)) << "frame " << k;
        EXPECT_EQ(GetPixel(memory.m_hDC, 32, 36 * k + 35), flat_skin::FrameColor(IDB_BTN_PLAY, k)) << "frame " << k;
    }
    ::SelectObject(memory.m_hDC, old);
}

TEST(SkinBitmapLoad, MissingOrOccupiedTargetsFail)
{
    CBitmap bitmap;
    // An id without a bitmap must fail and leave the object empty, so the same object can be used
    // for the successful load below.
    EXPECT_FALSE(LoadBitmapWithPalette(12345, &bitmap, nullptr));
    EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
    EXPECT_EQ(GetBitmapSize(nullptr), CSize(0, 0));

    // a bitmap object that already holds a bitmap is not overwritten (nor leaked)
    ASSERT_TRUE(LoadBitmapWithPalette(IDB_BTN_PLAY, &bitmap, nullptr));
    // The handle is compared after the refused load, since a FALSE result alone would not show
    // that the first bitmap is still held.
    HGDIOBJ held = bitmap.GetSafeHandle();
    EXPECT_FALSE(LoadBitmapWithPalette(IDB_BAR_SEARCH, &bitmap, nullptr));
    EXPECT_EQ(bitmap.GetSafeHandle(), held);

    // a true-colour bitmap has no colour table: the palette object stays empty, the bitmap loads
    CBitmap other;
    CPalette palette;
    EXPECT_TRUE(LoadBitmapWithPalette(IDB_BAR_SEARCH, &other, &palette));
    EXPECT_EQ(palette.GetSafeHandle(), nullptr);
    // 365 is five frames of 73 rows, so the load was complete even though no palette came of it.
    EXPECT_EQ(GetBitmapSize((HBITMAP)other.GetSafeHandle()), CSize(73, 365));

    // the skin palette is empty and selecting it changes nothing
    EXPECT_EQ(GetSkinPalette(), &g_skinPalette);
    EXPECT_EQ(g_skinPalette.GetSafeHandle(), nullptr);
}

TEST(BufferDC, TheTargetChangesOnlyWhenTheBufferEndsAndThenAllAtOnce)
{
    // The second rectangle starts away from the origin, to show that drawing into the buffer uses
    // the target's coordinates and lands at the same place.
    struct Case {
        CRect rect;
    } cases[] = {{CRect(0, 0, 40, 40)}, {CRect(5, 7, 25, 30)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top);
        Canvas target;
        {
            // The inner block sets the buffer's lifetime: its destructor does the copy to the
            // target, so the checks after the block see the result and the one inside still sees
            // white.
            CBufferDC buffer(&target.dc, c.rect);
            Fill(buffer, c.rect, RGB(200, 0, 0));
            // Drawn over the red fill in a 3 x 3 corner, so the target shows both the order of
            // drawing and the position; the point 10 pixels in stays red.
            Fill(buffer, CRect(c.rect.left, c.rect.top, c.rect.left + 3, c.rect.top + 3), RGB(0, 0, 200));
            EXPECT_EQ(target.At(c.rect.left + 10, c.rect.top + 10), RGB(255, 255, 255)) << "drawn too early";
        }
        EXPECT_EQ(target.At(c.rect.left, c.rect.top), RGB(0, 0, 200));
        EXPECT_EQ(target.At(c.rect.left + 10, c.rect.top + 10), RGB(200, 0, 0));
        EXPECT_EQ(target.At(c.rect.right - 1, c.rect.bottom - 1), RGB(200, 0, 0));
        // The first rectangle touches the left edge, so it has no pixel to its left. For the
        // second, (4, 7) and (25, 30) lie just outside and must stay white: the copy covers the
        // rectangle and no more.
        if (c.rect.left > 0) {
            EXPECT_EQ(target.At(c.rect.left - 1, c.rect.top), RGB(255, 255, 255));
            EXPECT_EQ(target.At(c.rect.right, c.rect.bottom), RGB(255, 255, 255));
        }
    }
}

}  // namespace
