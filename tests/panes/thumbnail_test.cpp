#include "panes/ThumbnailWnd.h"
#include "panes/ThumbnailPool.h"
#include "framework/Gdi.h"
#include "FakeMediaDetector.h"
#include "MediaFixtures.h"
#include "Mutations.h"
#include <gtest/gtest.h>
#include <objidl.h>
#include <gdiplus.h>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

using namespace testing_support;

namespace {
// Registered while statics are initialised, so it is in place before the tests start. GoogleTest
// owns the environment, sets it up before the first test and tears it down after the last.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(NewGdiplusEnvironment());

// Keeps COM open on the current thread for as long as the object lives. Declare it before anything
// that holds COM objects, so that they are released before CoUninitialize runs.
struct ComApartment {
    ComApartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComApartment() { CoUninitialize(); }
};

const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0);

// The pixels of a bitmap, top row first.
struct Pixels {
    // All sizes stay 0 when there was no bitmap to read, so a test can tell that case by w.
    int w = 0, h = 0, bitsPixel = 0;
    std::vector<COLORREF> px;
    // Does no range check; callers compare w and h with the expected size first.
    COLORREF at(int x, int y) const { return px[(size_t)y * w + x]; }
};

// A null or unreadable handle gives an empty Pixels instead of a failure, which leaves it to the
// test to say whether a bitmap was due.
Pixels Read(HBITMAP bmp)
{
    Pixels p;
    BITMAP bm = {};
    if (!bmp || !GetObject(bmp, sizeof bm, &bm)) return p;
    p.w = bm.bmWidth;
    p.h = bm.bmHeight;
    p.bitsPixel = bm.bmBitsPixel;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = p.w;
    // A negative height asks GetDIBits for the top row first; with a positive one the picture
    // would come out upside down.
    bi.bmiHeader.biHeight = -p.h;
    bi.bmiHeader.biPlanes = 1;
    // At 32 bits a row has no padding, so the pixel at (x, y) is simply raw[y * w + x].
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> raw((size_t)p.w * p.h);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bmp, 0, (UINT)p.h, raw.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    p.px.resize(raw.size());
    // The bitmap's words are 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so red and blue change
    // places: 0x00FF0000 becomes RGB(255, 0, 0), which is stored as 0x000000FF.
    for (size_t i = 0; i < raw.size(); ++i)
        p.px[i] = RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF);
    return p;
}

// Each channel is judged on its own and a difference of exactly tol still passes, so a tolerance
// of 0 means equality.
bool Near(COLORREF a, COLORREF b, int tol)
{
    return abs(GetRValue(a) - GetRValue(b)) <= tol && abs(GetGValue(a) - GetGValue(b)) <= tol &&
           abs(GetBValue(a) - GetBValue(b)) <= tol;
}

std::string Hex(COLORREF c)
{
    char s[16];
    wsprintfA(s, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return s;
}

// The pixels of r that are not within tol of want: how many, and the first one.
::testing::AssertionResult AllNear(const Pixels& p, const CRect& r, COLORREF want, int tol)
{
    int bad = 0;
    std::string first;
    // The count goes up for every pixel that is off, but only the first one is described. An empty
    // rectangle passes without looking at a pixel, which the fit tests rely on where a picture
    // leaves no margin.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (!Near(p.at(x, y), want, tol) && bad++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + Hex(p.at(x, y));
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " pixels of (" << r.left << "," << r.top << ")-(" << r.right
                                         << "," << r.bottom << ") are not " << Hex(want) << "; " << first;
}

// Makes the thumbnail and takes its pixels.
Pixels Thumb(CThumbnailWnd& maker, const std::string& path, int w = 100, int h = 100, bool* made = nullptr)
{
    // MakeThumbnail must return TRUE here even when it makes nothing, so "made" is taken from the
    // handle. The pixels are copied out before the CBitmap goes out of scope and deletes the
    // image.
    CBitmap bmp;
    EXPECT_TRUE(maker.MakeThumbnail(&bmp, path.c_str(), CRect(0, 0, w, h)));
    if (made) *made = bmp.GetSafeHandle() != nullptr;
    return Read(bmp);
}
}

// ---------------------------------------------------------------------------------------------

TEST(ThumbnailKinds, ByTheEndOfThePath)
{
    // The dot is part of the ending: ".ts" alone is a transport stream but "ts" and "clipts" are
    // nothing. ".tiff" counts as a picture while ".tif" does not, and case makes no difference.
    struct {
        const char* path;
        ThumbnailKind kind;
    } const cases[] = {
        {"C:\\v\\clip.MPEG", ThumbnailKind::Video},   {"C:\\v\\clip.mpg", ThumbnailKind::Video},
        {"C:\\v\\a.AVI", ThumbnailKind::Video},       {"C:\\v\\a.wmv", ThumbnailKind::Video},
        {"C:\\v\\a.Asf", ThumbnailKind::Video},       {"C:\\v\\clip.TS", ThumbnailKind::TransportStream},
        {"C:\\v\\clip.tp", ThumbnailKind::TransportStream}, {"C:\\v\\clip.TRP", ThumbnailKind::TransportStream},
        {"C:\\p\\photo.JPG", ThumbnailKind::Picture}, {"C:\\p\\photo.jpeg", ThumbnailKind::Picture},
        {"C:\\p\\photo.TIFF", ThumbnailKind::Picture}, {"C:\\p\\a.bmp", ThumbnailKind::Picture},
        {"C:\\p\\a.gif", ThumbnailKind::Picture},     {"C:\\p\\a.ico", ThumbnailKind::Picture},
        {"C:\\p\\a.png", ThumbnailKind::Picture},     {"C:\\p\\photo.tif", ThumbnailKind::None},
        {"C:\\v\\clip.trl", ThumbnailKind::None},     {"C:\\v\\clip.mp4", ThumbnailKind::None},
        {"C:\\v\\clip.mpeg2", ThumbnailKind::None},   {"C:\\v\\clipts", ThumbnailKind::None},
        {"C:\\p\\photo.jpg.txt", ThumbnailKind::None}, {".ts", ThumbnailKind::TransportStream},
        {"ts", ThumbnailKind::None},                  {".mpeg", ThumbnailKind::Video},
        {".png", ThumbnailKind::Picture},             {"", ThumbnailKind::None},
        {"\xBB\xE7\xC1\xF8.JPG", ThumbnailKind::Picture},  // a Korean name (code page 949 bytes)
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyThumbnailPath(c.path), c.kind) << c.path;
    EXPECT_EQ(ClassifyThumbnailPath(nullptr), ThumbnailKind::None);
}

TEST(ThumbnailFit, DestinationKeepsTheAspectRatio)
{
    // For 1920x1080 in 100x100 the width decides: 1080 * 100 / 1920 is 56.25, cut to 56, and (100
    // - 56) / 2 leaves 22 above. For 120x100 in 160x120 the height decides: the scale is 1.2, the
    // width 144, and 8 stay free on each side.
    struct {
        unsigned iw, ih;
        int w, h;
        CRect dest;
    } const cases[] = {
        {200, 100, 100, 100, CRect(0, 25, 100, 75)},   // wide: white above and below
        {100, 200, 100, 100, CRect(25, 0, 75, 100)},   // tall: white left and right
        {40, 20, 100, 100, CRect(0, 25, 100, 75)},     // small: scaled up
        {64, 64, 100, 100, CRect(0, 0, 100, 100)},     // square fills it
        {300, 300, 100, 100, CRect(0, 0, 100, 100)},
        {97, 97, 100, 100, CRect(0, 0, 100, 100)},     // 100/97*97 is 99.99... in floating point
        {161, 161, 100, 100, CRect(0, 0, 100, 100)},
        {7, 7, 99, 99, CRect(0, 0, 99, 99)},
        {1920, 1080, 100, 100, CRect(0, 22, 100, 78)}, // 56.25 rows cut to 56
        {1080, 1920, 100, 100, CRect(22, 0, 78, 100)},
        {200, 100, 160, 120, CRect(0, 20, 160, 100)},  // wide picture, wide rectangle
        {120, 100, 160, 120, CRect(8, 0, 152, 120)},   // relatively taller than the rectangle
        {101, 100, 100, 100, CRect(0, 0, 100, 99)},    // 99 rows: (100-99)/2 = 0 above
        {10000, 1, 100, 100, CRect(0, 50, 100, 50)},   // too thin to show: empty
        {0, 100, 100, 100, CRect()},
        {100, 0, 100, 100, CRect()},
        {100, 100, 0, 100, CRect()},
    };
    for (const auto& c : cases) {
        // A zero in any of the four sizes must give an empty rectangle at the origin, with no
        // division by zero on the way.
        CRect r = FitPictureRect(c.iw, c.ih, c.w, c.h);
        EXPECT_TRUE(EqualRect(&r, &c.dest)) << c.iw << "x" << c.ih << " in " << c.w << "x" << c.h << ": ("
                                            << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    }
}

// A picture of each shape in each format GDI+ reads: white outside the fitted rectangle, the
// picture's left (blue) and right (red) halves inside it.
TEST(PictureThumbnails, FittedOnWhiteInEachFormat)
{
    // The dest column is written out by hand rather than taken from FitPictureRect, so a mistake
    // there cannot hide in this test.
    struct Shape {
        const char* what;
        int iw, ih, w, h;
        CRect dest;
    } const shapes[] = {
        {"wide", 200, 100, 100, 100, CRect(0, 25, 100, 75)},
        {"tall", 100, 200, 100, 100, CRect(25, 0, 75, 100)},
        {"small", 40, 20, 100, 100, CRect(0, 25, 100, 75)},
        {"square", 64, 64, 100, 100, CRect(0, 0, 100, 100)},
        {"wide in 160x120", 200, 100, 160, 120, CRect(0, 20, 160, 100)},
    };
    const char* formats[] = {"bmp", "gif", "ico", "jpg", "jpeg", "png", "tiff"};
    CThumbnailWnd maker;
    for (const char* fmt : formats) {
        for (const Shape& s : shapes) {
            SCOPED_TRACE(std::string(s.what) + " ." + fmt);
            // The size is part of the name, so different shapes get different files. The two
            // 200x100 shapes share one, which is simply written again.
            std::string path = MediaTempFolder() + "pic_" + std::to_string(s.iw) + "x" + std::to_string(s.ih) + "." + fmt;
            ASSERT_TRUE(MakePicture(path, s.iw, s.ih, kBlue, kRed));
            Pixels p = Thumb(maker, path, s.w, s.h);
            ASSERT_EQ(p.w, s.w);
            ASSERT_EQ(p.h, s.h);
            // Outside: white to the last pixel. Inside: the halves, leaving out two pixels at the
            // picture's edges and around its middle, where scaling mixes colours.
            EXPECT_TRUE(AllNear(p, CRect(0, 0, s.w, s.dest.top), kWhite, 0));
            // Together with the checks beside it this covers the bands above, below, left and
            // right of the picture. A wide picture has no side bands and a square one has none at
            // all; those checks pass on empty rectangles.
            EXPECT_TRUE(AllNear(p, CRect(0, s.dest.bottom, s.w, s.h), kWhite, 0));
            EXPECT_TRUE(AllNear(p, CRect(0, 0, s.dest.left, s.h), kWhite, 0));
            EXPECT_TRUE(AllNear(p, CRect(s.dest.right, 0, s.w, s.h), kWhite, 0));
            // For the wide shape the middle is 50, so blue is checked in columns 2 to 46 and red
            // in columns 53 to 97.
            int mid = (s.dest.left + s.dest.right) / 2;
            // The first letter picks out both "jpg" and "jpeg".
            int tol = fmt[0] == 'j' ? 48 : 8;  // JPEG is lossy
            EXPECT_TRUE(AllNear(p, CRect(s.dest.left + 2, s.dest.top + 2, mid - 3, s.dest.bottom - 2), kBlue, tol));
            EXPECT_TRUE(AllNear(p, CRect(mid + 3, s.dest.top + 2, s.dest.right - 2, s.dest.bottom - 2), kRed, tol));
        }
    }
}

TEST(PictureThumbnails, UnreadablePicturesAreWhite)
{
    std::string folder = MediaTempFolder();
    std::string jpg = folder + "real.jpg";
    ASSERT_TRUE(MakePicture(jpg, 200, 100, kBlue, kRed));
    HANDLE h = CreateFileA(jpg.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // 60 bytes begin like a real JPEG but are far too few for a picture of 200x100, so the file
    // passes a look at its start and fails in the decode.
    Bytes head(60);
    DWORD got = 0;
    ReadFile(h, head.data(), (DWORD)head.size(), &got, nullptr);
    CloseHandle(h);

    ASSERT_TRUE(WriteText(folder + "letter.jpg", "Dear reader, this is no picture at all.\r\n"));
    ASSERT_TRUE(WriteBytes(folder + "empty.png", Bytes{}));
    ASSERT_TRUE(WriteBytes(folder + "cut.jpg", head));
    ASSERT_TRUE(WriteBytes(folder + "zero.bmp", Bytes(54, 0)));  // a header of zeros: no size
    CThumbnailWnd maker;
    for (const char* name : {"letter.jpg", "empty.png", "cut.jpg", "zero.bmp", "missing.gif"}) {
        SCOPED_TRACE(name);
        // The kind comes from the name alone, so even these files are taken for pictures and must
        // give a full-sized white bitmap, not an empty handle.
        Pixels p = Thumb(maker, folder + name);
        ASSERT_EQ(p.w, 100);
        EXPECT_TRUE(AllNear(p, CRect(0, 0, 100, 100), kWhite, 0));
    }
}

TEST(BlankThumbnails, TransportStreamsAreBlack)
{
    CThumbnailWnd maker;
    for (const char* name : {"C:\\rec\\news.ts", "C:\\rec\\news.TP", "C:\\rec\\news.trp"}) {
        SCOPED_TRACE(name);
        Pixels p = Thumb(maker, name, 100, 80);  // no file needed
        ASSERT_EQ(p.w, 100);
        ASSERT_EQ(p.h, 80);
        EXPECT_TRUE(AllNear(p, CRect(0, 0, 100, 80), kBlack, 0));
    }
}

TEST(BlankThumbnails, NothingForOtherFilesAndEmptyRectangles)
{
    CThumbnailWnd maker;
    std::string pic = MediaTempFolder() + "there.png";
    ASSERT_TRUE(MakePicture(pic, 20, 20, kBlue, kRed));
    for (const char* name : {"C:\\p\\photo.tif", "C:\\v\\clip.trl", "C:\\d\\notes.txt", ""}) {
        // Starts as true so that the check proves it was set to false and not merely left alone.
        bool made = true;
        Thumb(maker, name, 100, 100, &made);
        EXPECT_FALSE(made) << name;
    }
    // The last rectangle has its right edge left of its left edge, a width of -5, and must be
    // treated like an empty one.
    for (CRect r : {CRect(0, 0, 0, 100), CRect(0, 0, 100, 0), CRect(10, 10, 5, 50)}) {
        CBitmap bmp;
        // The return value is TRUE although no bitmap is made, so the handle is the only sign. The
        // same CBitmap can be used again right after, because it is still empty.
        EXPECT_TRUE(maker.MakeThumbnail(&bmp, pic.c_str(), r));
        EXPECT_EQ(bmp.GetSafeHandle(), nullptr);
        EXPECT_TRUE(maker.MakeThumbnail(&bmp, "C:\\x.ts", r));
        EXPECT_EQ(bmp.GetSafeHandle(), nullptr);
    }
    // A null bitmap pointer must be tolerated too, again with TRUE.
    EXPECT_TRUE(maker.MakeThumbnail(nullptr, pic.c_str(), CRect(0, 0, 100, 100)));

    // A bitmap object that already holds an image keeps it.
    CBitmap held;
    // The size of 7x7 differs from the thumbnail asked for, so both the handle and the width would
    // give away a replaced image.
    ASSERT_TRUE(held.CreateBitmap(7, 7, 1, 32, nullptr));
    HGDIOBJ before = held.GetSafeHandle();
    EXPECT_TRUE(maker.MakeThumbnail(&held, pic.c_str(), CRect(0, 0, 100, 100)));
    EXPECT_EQ(held.GetSafeHandle(), before);
    EXPECT_EQ(Read(held).w, 7);
}

// The worker thread makes thumbnails in its own apartment with the list's window as owner.
TEST(PictureThumbnails, OnAWorkerThreadForAnOwnerWindow)
{
    HWND owner = CreateWindowExA(0, "STATIC", "list", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    std::string pic = MediaTempFolder() + "worker.png";
    ASSERT_TRUE(MakePicture(pic, 100, 200, kBlue, kRed));
    CWnd list;
    // Attach makes the CWnd responsible for the window, so it has to be detached before
    // DestroyWindow; otherwise the CWnd's destructor would deal with a window that no longer
    // exists.
    list.Attach(owner);
    CThumbnailWnd maker;
    maker.m_pOwner = &list;
    CBitmap picture, blank;
    std::thread worker([&] {
        ComApartment com;
        maker.MakeThumbnail(&picture, pic.c_str(), CRect(0, 0, 100, 100));
        maker.MakeThumbnail(&blank, "D:\\tv.ts", CRect(0, 0, 100, 100));
    });
    // The thread writes to the two bitmaps through references, so they may only be read after the
    // join.
    worker.join();
    Pixels p = Read(picture), b = Read(blank);
    HDC dc = GetDC(owner);
    // The thumbnail takes its colour depth from the owner's display, so the expected value is
    // asked from the window and not fixed at 32.
    EXPECT_EQ(p.bitsPixel, GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES));
    ReleaseDC(owner, dc);
    // 100x200 shrinks to 50x100 and sits at columns 25 to 74. That leaves white up to column 24,
    // blue left of the middle at 50 and red right of it.
    EXPECT_TRUE(AllNear(p, CRect(0, 0, 25, 100), kWhite, 0));
    EXPECT_TRUE(AllNear(p, CRect(27, 2, 47, 98), kBlue, 8));
    EXPECT_TRUE(AllNear(p, CRect(53, 2, 73, 98), kRed, 8));
    EXPECT_TRUE(AllNear(b, CRect(0, 0, 100, 100), kBlack, 0));
    list.Detach();
    DestroyWindow(owner);
}

// ---------------------------------------------------------------------------------------------
// Video frames through a scripted detector.

namespace {
// Each quarter has its own colour: red and green on top, blue and yellow below. A frame that is
// upside down, mirrored or has red and blue swapped therefore cannot match.
COLORREF Quadrants(int x, int y)
{
    return x < 50 ? (y < 50 ? RGB(255, 0, 0) : RGB(0, 0, 255)) : (y < 50 ? RGB(0, 255, 0) : RGB(255, 255, 0));
}

::testing::AssertionResult ShowsQuadrants(const Pixels& p)
{
    // The pixels are compared exactly, without a tolerance, because the frame already has the
    // thumbnail's size and nothing needs scaling.
    if (p.w != 100 || p.h != 100) return ::testing::AssertionFailure() << "size " << p.w << "x" << p.h;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (p.at(x, y) != Quadrants(x, y))
                return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << Hex(p.at(x, y))
                                                     << ", not " << Hex(Quadrants(x, y));
    return ::testing::AssertionSuccess();
}

// The point of failure decides the result. Without a detector, an opened file, a picture stream or
// a frame size there is no bitmap; once the size is known, a failed grab or an unusable frame
// gives black.
enum class Expect { Frame, Black, NoBitmap };

// Returns a changed copy: the frame comes in by value, so the shared original stays intact for the
// other cases. The header is copied out and back because a byte buffer need not be aligned for the
// struct.
std::vector<unsigned char> WithHeader(std::vector<unsigned char> f, void (*edit)(BITMAPINFOHEADER&))
{
    BITMAPINFOHEADER h;
    memcpy(&h, f.data(), sizeof h);
    edit(h);
    memcpy(f.data(), &h, sizeof h);
    return f;
}
}

TEST(VideoThumbnails, FakeDetectorFrames)
{
    // The two layouts differ in row order as well as depth, bottom row first and top row first,
    // yet must lead to the same picture.
    const auto frame24 = FakeMediaDetector::MakeFrame(100, 100, 24, false, &Quadrants);
    const auto frame32 = FakeMediaDetector::MakeFrame(100, 100, 32, true, &Quadrants);
    const GUID video = KYZL_MEDIATYPE_Video, audio = kFakeAudioStream;
    struct Case {
        const char* what;
        std::vector<GUID> streams;
        std::vector<unsigned char> frame;
        LONG reportedSize = -1;
        HRESULT open = S_OK, size = S_OK, grab = S_OK, create = S_OK;
        Expect expect = Expect::Frame;
    };
    // A 24-bit row of 100 pixels takes 300 bytes and needs no padding. The size 40 + 300 * 50 thus
    // covers the header and only 50 of the 100 rows, and reading the rest would run past the
    // reported end. The edited headers each break one field while the pixel data stays valid.
    const Case cases[] = {
        {.what = "24-bit bottom-up frame", .streams = {video}, .frame = frame24},
        {.what = "32-bit top-down frame", .streams = {video}, .frame = frame32},
        {.what = "the picture is the second stream", .streams = {audio, video}, .frame = frame24},
        {.what = "no picture stream", .streams = {audio}, .frame = frame24, .expect = Expect::NoBitmap},
        {.what = "file not taken", .streams = {video}, .frame = frame24, .open = E_FAIL, .expect = Expect::NoBitmap},
        {.what = "frame size not known (the platform's grab is missing)", .streams = {video}, .frame = frame24,
         .size = E_NOTIMPL, .expect = Expect::NoBitmap},
        {.what = "no detector", .streams = {video}, .frame = frame24, .create = REGDB_E_CLASSNOTREG,
         .expect = Expect::NoBitmap},
        {.what = "frame not grabbed", .streams = {video}, .frame = frame24, .grab = E_FAIL, .expect = Expect::Black},
        {.what = "size smaller than a header", .streams = {video}, .frame = frame24, .reportedSize = 20,
         .expect = Expect::Black},
        {.what = "absurd size", .streams = {video}, .frame = frame24, .reportedSize = 0x7FFFFFFF,
         .expect = Expect::Black},
        {.what = "rows past the end of the buffer", .streams = {video}, .frame = frame24,
         .reportedSize = 40 + 300 * 50, .expect = Expect::Black},
        {.what = "short header", .streams = {video},
         .frame = WithHeader(frame24, [](BITMAPINFOHEADER& h) { h.biSize = 12; }), .expect = Expect::Black},
        {.what = "frame of another width", .streams = {video},
         .frame = WithHeader(frame24, [](BITMAPINFOHEADER& h) { h.biWidth = 50; }), .expect = Expect::Black},
        {.what = "frame of another height", .streams = {video},
         .frame = WithHeader(frame24, [](BITMAPINFOHEADER& h) { h.biHeight = 120; }), .expect = Expect::Black},
        {.what = "compressed frame", .streams = {video},
         .frame = WithHeader(frame24, [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }),
         .expect = Expect::Black},
        {.what = "colour table said to lie before the rows", .streams = {video},
         .frame = WithHeader(frame24, [](BITMAPINFOHEADER& h) { h.biClrUsed = 1000000; }),
         .expect = Expect::Black},
    };
    ComApartment com;
    CThumbnailWnd maker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeMediaDetector fake;
        fake.streams = c.streams;
        fake.frame = c.frame;
        fake.reportedSize = c.reportedSize;
        fake.openResult = c.open;
        fake.sizeResult = c.size;
        fake.grabResult = c.grab;
        // The fake lives on this loop's stack, so it is uninstalled again before the pass ends and
        // before its records are checked.
        FakeMediaDetector::Install(&fake, c.create);
        bool made = false;
        Pixels p = Thumb(maker, "C:\\Videos\\holiday.avi", 100, 100, &made);
        FakeMediaDetector::Uninstall();

        // Holds on the failure paths too: a detector left open after a failed grab would show up
        // here.
        EXPECT_EQ(fake.refs, 0) << "the detector was not released";
        // With audio first and video second, only a grab from stream 1 passes; taking stream 0
        // without looking would fail.
        for (LONG s : fake.grabStreams) EXPECT_TRUE(IsEqualGUID(c.streams[(size_t)s], video)) << "grab from stream " << s;
        for (auto wh : fake.grabSizes) EXPECT_EQ(wh, std::make_pair(100L, 100L));
        switch (c.expect) {
        case Expect::Frame: EXPECT_TRUE(ShowsQuadrants(p)); break;
        case Expect::Black:
            ASSERT_TRUE(made);
            EXPECT_TRUE(AllNear(p, CRect(0, 0, 100, 100), kBlack, 0));
            break;
        case Expect::NoBitmap: EXPECT_FALSE(made); break;
        }
        // Where creating the detector failed, it was never given a file name, so there is nothing
        // to compare.
        if (c.create == S_OK) {
            EXPECT_EQ(fake.fileName, L"C:\\Videos\\holiday.avi");
        }
    }
}

// The platform's detector on real files: a frame when the platform can grab one, otherwise
// (Wine's detector has no grab) no bitmap; never black, never a crash.
TEST(VideoThumbnails, RealDetector)
{
    ComApartment com;
    std::string why, avi = MediaFixture("mjpeg_pcm.avi", &why);
    // Only this first fixture decides whether the test is skipped; in the loop below a fixture
    // that is not there is passed over.
    if (avi.empty()) GTEST_SKIP() << why;

    // Finds out what this platform can do by asking for the frame's size with no buffer. The inner
    // block closes the detector again before the maker opens the same file.
    bool canGrab = false;
    {
        CMediaDetectorFile det(avi.c_str());
        ASSERT_TRUE(det.IsOpen());
        ASSERT_TRUE(det.SelectVideoStream());
        LONG size = 0;
        canGrab = SUCCEEDED(det->GetBitmapBits(0.0, &size, nullptr, 100, 100));
    }
    CThumbnailWnd maker;
    for (const char* file : {"mjpeg_pcm.avi", "wmv2_wma2.wmv", "mpeg1.mpeg", "mpeg2.mpg", "mpeg4_mp3.avi"}) {
        SCOPED_TRACE(file);
        std::string path = MediaFixture(file, &why);
        if (path.empty()) continue;
        bool made = false;
        Pixels p = Thumb(maker, path, 100, 100, &made);
        // Checked in both directions: a bitmap where frames can be grabbed, and none where they
        // cannot.
        EXPECT_EQ(made, canGrab);
        if (made) {
            // One pixel that is not black is enough, as the frame's real content is not known
            // here.
            EXPECT_FALSE(AllNear(p, CRect(0, 0, 100, 100), kBlack, 0));
        }
    }

    std::string letter = MediaTempFolder() + "letter.wmv";
    ASSERT_TRUE(WriteText(letter, "Not a video, only words.\r\n"));
    bool made = true;
    Thumb(maker, letter, 100, 100, &made);
    EXPECT_FALSE(made);
}

// ---------------------------------------------------------------------------------------------
// The shrinking decode: the same thumbnails as the full decode, on several threads at once, and
// for broken pictures.

namespace {
// How far two renderings lie apart: the largest channel difference and where it is.
struct Difference {
    // Two equal renderings leave most at 0 and the position at -1, -1.
    int most = 0;
    int x = -1, y = -1;
    uint32_t a = 0, b = 0;
};

Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w)
{
    Difference d;
    // Stops at the end of the shorter buffer, so callers must make sure that the sizes match;
    // otherwise missing pixels would go unnoticed. With w = 100, index 250 is reported as (50, 2).
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift : {0, 8, 16}) {
            int diff = abs((int)((a[i] >> shift) & 0xFF) - (int)((b[i] >> shift) & 0xFF));
            // Only a strictly larger difference replaces the last one, so among equals the first
            // in reading order is kept.
            if (diff > d.most) d = {diff, (int)(i % (size_t)w), (int)(i / (size_t)w), a[i], b[i]};
        }
    return d;
}

std::string Describe(const Difference& d)
{
    char s[96];
    wsprintfA(s, "%d at (%d,%d): %06X against %06X", d.most, d.x, d.y, d.a, d.b);
    return s;
}
}  // namespace

TEST(PictureThumbnails, ShrunkDecodeMatchesTheFullDecode)
{
    ComApartment com;
    // The shapes lie on both sides of a halving: 200x100 shrinks to 100x50, exactly by two, 150x60
    // only to 100x40, by one and a half, and 30x90 is enlarged to 33x100.
    struct Shape {
        const char* what;
        int iw, ih, w, h;
    } const shapes[] = {
        {"large wide", 1600, 900, 100, 100},
        {"large tall", 600, 1200, 100, 100},
        {"twice the thumbnail", 200, 100, 100, 100},
        {"wide in 160x120", 1000, 400, 160, 120},
        {"small (full decode)", 150, 60, 100, 100},
        {"tiny (full decode)", 30, 90, 100, 100},
    };
    struct Format {
        const char* ext;
        bool alpha;
        int tolerance;  // JPEG is lossy; the GIF is in bands, so a shrunk band edge is a mix
    } const formats[] = {{"jpg", false, 10}, {"png", false, 6}, {"bmp", false, 6}, {"gif", false, 24}, {"png", true, 6}};
    for (const Format& f : formats) {
        for (const Shape& s : shapes) {
            std::string what = std::string(s.what) + " ." + f.ext + (f.alpha ? " with alpha" : "");
            SCOPED_TRACE(what);
            // Shaded pictures are used rather than two flat halves, because flat areas would look
            // the same however coarsely they were shrunk. The "a" in the name keeps the PNG with
            // alpha apart from the one without.
            std::string path = MediaTempFolder() + "shaded_" + std::to_string(s.iw) + "x" + std::to_string(s.ih) +
                               (f.alpha ? "a." : ".") + f.ext;
            ASSERT_TRUE(MakeShadedPicture(path, s.iw, s.ih, f.alpha));
            std::vector<uint32_t> fast, full;
            EXPECT_TRUE(RenderPictureThumbnail(path.c_str(), s.w, s.h, fast, PictureDecode::Fast));
            EXPECT_TRUE(RenderPictureThumbnail(path.c_str(), s.w, s.h, full, PictureDecode::Full));
            // Both buffers hold one word for each thumbnail pixel, margins included, so their size
            // depends on the thumbnail and not on the picture.
            ASSERT_EQ(fast.size(), (size_t)(s.w * s.h));
            ASSERT_EQ(full.size(), fast.size());
            // Two failed renderings would both be white and compare as equal, which is why the
            // middle pixel is looked at as well.
            Difference d = Compare(fast, full, s.w);
            EXPECT_LE(d.most, f.tolerance) << Describe(d);
            // The picture is there: not white in the middle.
            EXPECT_NE(full[(size_t)(s.h / 2) * s.w + s.w / 2], 0xFFFFFFu);
        }
    }
}

TEST(PictureThumbnails, BrokenPicturesGiveWhite)
{
    ComApartment com;
    std::string folder = MediaTempFolder();
    // A large picture cut short after its header: the codecs know its size but not its pixels.
    std::string big = folder + "big_cut_source.png";
    ASSERT_TRUE(MakeShadedPicture(big, 800, 600));
    // The length is checked first so that the resize below really shortens the file and does not
    // pad it with zeros.
    Bytes head = ReadWholeFile(big.c_str());
    ASSERT_GT(head.size(), 200u);
    head.resize(200);
    ASSERT_TRUE(WriteBytes(folder + "big_cut.png", head));
    ASSERT_TRUE(WriteText(folder + "words.png", "no picture here\r\n"));
    for (const char* name : {"big_cut.png", "words.png", "missing.jpg"}) {
        SCOPED_TRACE(name);
        std::vector<uint32_t> px;
        // FALSE and a complete buffer go together: the caller learns of the failure but can still
        // show 100 * 100 white pixels.
        EXPECT_FALSE(RenderPictureThumbnail((folder + name).c_str(), 100, 100, px));
        ASSERT_EQ(px.size(), 10000u);
        EXPECT_EQ(std::count(px.begin(), px.end(), 0xFFFFFFu), 10000);
    }
    // The vector starts with old content to show that it is replaced: a width of 0 must empty it,
    // and a null path with a valid size must fill it with 10 * 10 white pixels.
    std::vector<uint32_t> none = {1, 2, 3};
    EXPECT_FALSE(RenderPictureThumbnail(big.c_str(), 0, 100, none));
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(RenderPictureThumbnail(nullptr, 10, 10, none));
    EXPECT_EQ(none.size(), 100u);
}

// The worker may render from several threads, each with its own apartment and codec objects:
// every thread gets what one thread alone gets, and a picture that fails on one thread changes
// nothing for the others.
TEST(PictureThumbnails, SeveralThreadsAtOnce)
{
    ComApartment com;
    std::string folder = MediaTempFolder();
    std::vector<std::string> pictures;
    const char* names[] = {"t_a.jpg", "t_b.png", "t_c.bmp", "t_d.gif", "t_e.png", "t_f.jpg"};
    const int sizes[][2] = {{900, 600}, {400, 800}, {640, 480}, {300, 200}, {120, 90}, {1200, 300}};
    for (int i = 0; i < 6; ++i) {
        pictures.push_back(folder + names[i]);
        ASSERT_TRUE(MakeShadedPicture(pictures.back(), sizes[i][0], sizes[i][1]));
    }
    ASSERT_TRUE(WriteText(folder + "t_broken.jpg", "not a picture"));
    pictures.push_back(folder + "t_broken.jpg");

    // The reference results, made on this thread before the others start. Afterwards they are only
    // read, so the threads can share them without a lock.
    std::vector<std::vector<uint32_t>> alone(pictures.size());
    std::vector<BOOL> drawn(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) drawn[i] = RenderPictureThumbnail(pictures[i].c_str(), 100, 100, alone[i]);

    const int kThreads = 4, kRounds = 3;
    CThumbnailWnd maker;  // one maker shared by all threads, as the worker's list has one
    // Each thread writes only to its own list and the lists are read after the join, so no lock is
    // needed.
    std::vector<std::string> problems[kThreads];
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ComApartment threadCom;
            for (int round = 0; round < kRounds; ++round)
                for (size_t k = 0; k < pictures.size(); ++k) {
                    // There are seven pictures and the start moves by two for each thread and by
                    // one for each round. In round 0 the threads begin at 0, 2, 4 and 6, so
                    // different formats are decoded side by side.
                    size_t i = (k + (size_t)t * 2 + (size_t)round) % pictures.size();  // each thread its own order
                    std::vector<uint32_t> px;
                    // The return value is compared as well as the pixels, so the broken picture
                    // has to fail in the same way each time.
                    if (RenderPictureThumbnail(pictures[i].c_str(), 100, 100, px) != drawn[i] || px != alone[i])
                        problems[t].push_back("rendering of " + pictures[i]);
                    CBitmap bmp;
                    maker.MakeThumbnail(&bmp, pictures[i].c_str(), CRect(0, 0, 100, 100));
                    Pixels p = Read(bmp);
                    if (p.w != 100 || p.h != 100) {
                        problems[t].push_back("no bitmap for " + pictures[i]);
                        // Goes on to the next picture, because the loop below indexes the
                        // reference by the bitmap's pixel count and needs both to have the same
                        // size.
                        continue;
                    }
                    for (size_t n = 0; n < p.px.size(); ++n) {
                        uint32_t want = alone[i][n];
                        // The reference words are 0xRRGGBB and are turned into a COLORREF here.
                        // The tolerance leaves room for a bitmap in the display's own format with
                        // fewer bits per channel.
                        if (!Near(p.px[n], RGB(want >> 16, (want >> 8) & 0xFF, want & 0xFF), 8)) {
                            problems[t].push_back("bitmap of " + pictures[i]);
                            break;
                        }
                    }
                }
        });
    }
    for (std::thread& t : threads) t.join();
    // The message after the check is built only when the check fails, so front() is not called on
    // an empty list.
    for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(problems[t].empty()) << "thread " << t << ": " << problems[t].front();
    // The broken picture was added last and must have failed; all those before it must have been
    // drawn, or the comparisons would only have matched white with white.
    EXPECT_FALSE(drawn.back());
    for (size_t i = 0; i + 1 < drawn.size(); ++i) EXPECT_TRUE(drawn[i]) << pictures[i];
}

// The picture files are outside input: cut, flipped and oversized pictures of each format end,
// crash nothing and always give a whole thumbnail.
TEST(PictureThumbnails, MutatedPicturesEndWithAWholeThumbnail)
{
    for (const char* ext : {"png", "jpg", "bmp", "gif"}) {
        SCOPED_TRACE(ext);
        std::string source = MediaTempFolder() + "mutation_source." + ext;
        // A small source keeps each of the many decodes short, while the file still has complete
        // headers and picture data.
        ASSERT_TRUE(MakeShadedPicture(source, 64, 48));
        const Bytes valid = ReadWholeFile(source.c_str());
        ASSERT_FALSE(valid.empty());
        // Cuts shorten the file at the given lengths and int32Fields names the places where whole
        // numbers are changed. One plan serves all four formats, so an offset meant for one header
        // falls on other bytes in the rest, which only adds variety.
        MutationPlan plan;
        plan.flips = 500;
        plan.seed = 26;
        // The headers: PNG signature and IHDR, JPEG markers, BMP file and info headers, GIF
        // screen and image descriptors.
        plan.cuts = {8, 16, 24, 33, 2, 20, 14, 18, 22, 26, 34, 54, 6, 10, 13, 397, 407, valid.size() / 2, valid.size()};
        plan.int32Fields = {2, 10, 14, 18, 22, 16, 6, 397};
        const std::string path = MediaTempFolder() + "mutated." + ext;
        std::vector<std::string> problems = RunMutations(MakeMutations(valid, plan), 300000, [&](const Mutation& m) {
            // An empty string means no problem. Whether the picture could be drawn does not
            // matter, as some changes leave it readable; only the 16 * 16 = 256 pixels are
            // required.
            if (!WriteBytes(path, m.bytes)) return std::string("could not write the input");
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            std::vector<uint32_t> px;
            RenderPictureThumbnail(path.c_str(), 16, 16, px);
            // The pixels are in a plain vector and no longer depend on COM, so they can be counted
            // after the apartment is closed.
            CoUninitialize();
            return px.size() == 256 ? std::string() : std::string("a thumbnail of ") + std::to_string(px.size()) + " pixels";
        });
        EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems.front();
    }
}

// ---------------------------------------------------------------------------------------------
// The worker's pool: thumbnails made on several threads, added in row order.

namespace {
// A list for the worker's loop that records what the loop does to it.
struct RecordingRows : IThumbnailRows {
    std::vector<std::string> files;  // a row's file; "" for a row without usable path
    std::vector<std::string> log;    // "add N" and "block", in the order they came
    std::vector<HBITMAP> added;
    int lastAdded = -1;
    // Each of these three row numbers sets off one way to end the run early, and -1 switches it
    // off.
    int stopAfterRow = -1;  // a stop is requested once this row has its picture
    int stopAtPath = -1;    // the request for this row's file answers "stop"
    int goneAtRow = -1;     // the list is gone when this row's picture comes
    std::function<void()> beforeStop;  // runs when the stop is first seen
    std::function<void(int)> onAdd;    // runs after a row got its picture
    // Taken when the object is built, so it must be built on the thread that runs the loop. The
    // flag below stays set once a call has come from another thread.
    DWORD thread = ::GetCurrentThreadId();
    bool otherThread = false;

    // The list owns each bitmap it accepted and deletes it here. Rows without a picture have a
    // null entry, which is skipped.
    ~RecordingRows() override
    {
        for (HBITMAP b : added)
            if (b) ::DeleteObject(b);
    }
    // The stop is looked at before the end of the list. The list size is read anew on each call,
    // so rows added during a run are found. The copy is limited to MAX_PATH bytes with the
    // terminator, so the caller's buffer must be that large.
    int RowPath(int row, char* path) override
    {
        otherThread |= ::GetCurrentThreadId() != thread;
        if (row == stopAtPath) return THUMB_PATH_STOP;
        if (row >= (int)files.size()) return THUMB_PATH_END;
        if (files[row].empty()) return THUMB_PATH_NONE;
        ::lstrcpynA(path, files[row].c_str(), MAX_PATH);
        return THUMB_PATH_FILE;
    }
    BOOL AddRowImage(int row, HBITMAP bitmap) override
    {
        otherThread |= ::GetCurrentThreadId() != thread;
        // FALSE means that the bitmap was not taken over. Nothing is recorded, and the caller
        // keeps the handle and has to delete it.
        if (row == goneAtRow) return FALSE;
        log.push_back("add " + std::to_string(row));
        // A null bitmap is stored as well, so that the index in this list remains the row number.
        added.push_back(bitmap);
        lastAdded = row;
        if (onAdd) onAdd(row);
        return TRUE;
    }
    BOOL StopRequested() override
    {
        bool stop = stopAfterRow >= 0 && lastAdded >= stopAfterRow;
        // Clearing the function after the call makes it run once, however often the loop asks. It
        // runs on the loop's own thread and can hold the loop up there until the other threads
        // have got far enough.
        if (stop && beforeStop) {
            beforeStop();
            beforeStop = nullptr;
        }
        return stop;
    }
    void RefreshBlock() override { log.push_back("block"); }
};

// What a one-after-another worker does over `rows` rows in blocks of `block`.
std::vector<std::string> SerialLog(int rows, int block, int lastRow = -1)
{
    std::vector<std::string> log;
    for (int row = 0; row < rows && (lastRow < 0 || row <= lastRow); ++row) {
        log.push_back("add " + std::to_string(row));
        // A refresh follows each row whose number divides by the block size: with 70 rows in
        // blocks of 32 these are rows 0, 32 and 64. After the row where a run was cut short there
        // is none, because the stop is seen before the refresh.
        if (row != lastRow && row % block == 0) log.push_back("block");
    }
    return log;
}

// Makes "row N" into a bitmap N + 1 pixels wide, taking a little longer for some rows so that
// the threads finish out of order; "throw" throws, "none" gives no bitmap. Counts how many run
// at once, on which threads, and every bitmap it made.
struct FakeRenderer {
    // The two counters are atomic because the pool's threads change them together; the bitmap and
    // thread lists below are guarded by the lock instead.
    std::atomic<int> running{0}, most{0};
    std::mutex lock;
    std::vector<HBITMAP> made;
    std::set<DWORD> threads;
    std::function<void(int)> onStart;

    ThumbnailRenderer Function()
    {
        // The function keeps a pointer to this object, so the renderer must outlive the pool. The
        // tests declare it before the pool, which destroys them in the right order.
        return [this](const char* path) -> HBITMAP {
            std::string p = path;
            if (p == "throw") throw std::runtime_error("a picture that cannot be read");
            if (p == "none") return nullptr;
            // Skips the four characters of "row " and reads the number after them.
            int row = atoi(p.c_str() + 4);
            // Runs on whichever thread makes the picture, and possibly on several at once, so what
            // it calls must bear that.
            if (onStart) onStart(row);
            int now = ++running;
            // Raises the highest count to now unless another thread has already stored a larger
            // one. A failed exchange reloads seen, so the test is repeated with the current value.
            // The pause after it lasts 2, 10, 18, 6 and 14 milliseconds for rows 0 to 4, which
            // lets row 3 overtake rows 1 and 2.
            for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
            }
            ::Sleep((DWORD)(row * 7 % 5) * 4 + 2);
            // One pixel wider than the row number, because a width of 0 is what BitmapWidth
            // reports for a row without a picture.
            HBITMAP b = ::CreateBitmap(row + 1, 1, 1, 32, nullptr);
            --running;
            std::lock_guard<std::mutex> hold(lock);
            made.push_back(b);
            threads.insert(::GetCurrentThreadId());
            return b;
        };
    }
};

int BitmapWidth(HBITMAP b)
{
    BITMAP bm = {};
    return b && ::GetObject(b, sizeof bm, &bm) ? bm.bmWidth : 0;
}

std::vector<std::string> RowFiles(int n)
{
    std::vector<std::string> files;
    // The format must stay in step with FakeRenderer, which reads the number from the fifth
    // character on.
    for (int i = 0; i < n; ++i) files.push_back("row " + std::to_string(i));
    return files;
}
}  // namespace

TEST(ThumbnailPool, RowsGetTheirPicturesInOrderWithTheRefreshesOfAOneByOneRun)
{
    // Zero threads is a valid setting: the pictures are then made on the calling thread, one at a
    // time.
    for (int threads : {0, 1, 4}) {
        SCOPED_TRACE(threads);
        FakeRenderer render;
        RecordingRows rows;
        rows.files = RowFiles(70);
        CThumbnailPool pool(render.Function(), threads);
        EXPECT_EQ(pool.ThreadCount(), threads);
        EXPECT_EQ(RunThumbnailRows(rows, pool, 32), ThumbnailRunEnd::Finished);
        // The pool object still exists at this point, so the threads must end with the run and not
        // only in the destructor.
        EXPECT_EQ(CThumbnailPool::LiveThreads(), 0);
        // Refreshes after rows 0, 32 and 64, pictures in row order: as one thread makes them.
        EXPECT_EQ(rows.log, SerialLog(70, 32));
        ASSERT_EQ(rows.added.size(), 70u);
        // The width ties each picture to its row, so a picture handed to the wrong row shows up
        // even though the log is in order.
        for (int row = 0; row < 70; ++row) EXPECT_EQ(BitmapWidth(rows.added[row]), row + 1) << row;
        EXPECT_FALSE(rows.otherThread) << "the list is only asked on the loop's thread";
        if (threads == 0) {
            EXPECT_EQ(render.threads, std::set<DWORD>{::GetCurrentThreadId()});
            EXPECT_EQ(render.most.load(), 1);
        } else {
            EXPECT_EQ(render.threads.count(::GetCurrentThreadId()), 0u) << "the pool's own threads make them";
            // Not an exact count, as one thread may find all the work already taken by the others.
            EXPECT_LE((int)render.threads.size(), threads);
            if (threads > 1) EXPECT_GT(render.most.load(), 1) << "several pictures are made at once";
        }
    }
    // Rows added while the run is past the end it saw ahead get their pictures too.
    {
        FakeRenderer more;
        RecordingRows rows;
        rows.files = RowFiles(40);
        rows.onAdd = [&](int row) {
            // The list grows from 40 to 45 rows when row 38 is added, by which time the loop may
            // already have looked ahead and met the end at 40. It has to ask again there instead
            // of remembering that answer.
            if (row == 38) rows.files = RowFiles(45);
        };
        CThumbnailPool pool(more.Function(), 4);
        EXPECT_EQ(RunThumbnailRows(rows, pool, 32), ThumbnailRunEnd::Finished);
        EXPECT_EQ(rows.log, SerialLog(45, 32));
    }
    // Videos: blocks of two.
    FakeRenderer render;
    RecordingRows rows;
    rows.files = RowFiles(5);
    CThumbnailPool pool(render.Function(), 0);
    EXPECT_EQ(RunThumbnailRows(rows, pool, 2), ThumbnailRunEnd::Finished);
    // Refreshes are due after rows 0, 2 and 4, also when the pool has no threads.
    EXPECT_EQ(rows.log, SerialLog(5, 2));
    // No rows: nothing added, finished.
    RecordingRows none;
    CThumbnailPool empty(render.Function(), 4);
    EXPECT_EQ(RunThumbnailRows(none, empty, 32), ThumbnailRunEnd::Finished);
    EXPECT_TRUE(none.log.empty());
}

// A stop while the threads are making the pictures of later rows: the run ends after the row
// it was at, pictures made ahead are deleted, and no thread of the pool is left.
TEST(ThumbnailPool, AStopInTheMiddleOfAParallelBlockLeavesNoThreadAndNoPicture)
{
    // One way of ending in each case, with -1 for the ways not used. A lastAdded of -2 means that
    // the last row is not fixed: the stop is met when the file of row 45 is asked for, which can
    // happen ahead of the row being added.
    struct Case {
        const char* what;
        int stopAfterRow, stopAtPath, goneAtRow;
        ThumbnailRunEnd end;
        int lastAdded;
    } const cases[] = {
        {"stop request after row 40", 40, -1, -1, ThumbnailRunEnd::Stopped, 40},
        {"the list left the preview at row 45's file", -1, 45, -1, ThumbnailRunEnd::Stopped, -2},
        {"the list went away at row 38", -1, -1, 38, ThumbnailRunEnd::Gone, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeRenderer render;
        RecordingRows rows;
        rows.files = RowFiles(70);
        rows.stopAfterRow = c.stopAfterRow;
        rows.stopAtPath = c.stopAtPath;
        rows.goneAtRow = c.goneAtRow;
        // The stop comes only once a later row's picture is being made.
        HANDLE later = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        // Rows above 41 lie beyond the last one added in the first case, so the event proves that
        // a picture was started which no row will take. It is a manual-reset event and stays set
        // however many threads signal it.
        render.onStart = [&](int row) {
            if (row > 41) ::SetEvent(later);
        };
        // Used only in the case with stopAfterRow, the only one in which the loop sees a stop
        // request. The wait has a limit, so a pool that makes nothing ahead fails the test instead
        // of hanging it.
        rows.beforeStop = [&] { EXPECT_EQ(::WaitForSingleObject(later, 10000), WAIT_OBJECT_0); };
        {
            // The inner block ends the pool before the event is closed, as a thread still drawing
            // could otherwise signal a closed handle.
            CThumbnailPool pool(render.Function(), 4);
            EXPECT_EQ(RunThumbnailRows(rows, pool, 32), c.end);
            EXPECT_EQ(CThumbnailPool::LiveThreads(), 0);
            // After an early end nothing may be left to collect: no pending row, and no bitmap
            // from Take.
            EXPECT_EQ(pool.Pending(), 0);
            EXPECT_EQ(pool.Take(), nullptr);
        }
        ::CloseHandle(later);
        if (c.lastAdded != -2) EXPECT_EQ(rows.lastAdded, c.lastAdded);
        // Whatever the last row was, the log must be that of a one-by-one run cut off there,
        // without gaps and without a refresh after it.
        EXPECT_EQ(rows.log, SerialLog(70, 32, rows.lastAdded));
        // Every picture made is either a row's or deleted.
        std::set<HBITMAP> added(rows.added.begin(), rows.added.end());
        int deleted = 0;
        // The list of made bitmaps can be read without the lock, as no thread is left.
        // GetObjectType returns 0 for a handle that is no longer valid, which is how a deleted
        // bitmap is told from a leaked one.
        for (HBITMAP b : render.made) {
            if (added.count(b))
                EXPECT_EQ(::GetObjectType(b), (DWORD)OBJ_BITMAP);
            else
                deleted += ::GetObjectType(b) == 0;
        }
        EXPECT_EQ(deleted, (int)(render.made.size() - added.size()));
        // Left out for the stop at a path, where nothing makes the run wait until a picture has
        // been made ahead.
        if (c.stopAtPath < 0) EXPECT_GT(render.made.size(), added.size()) << "pictures were made ahead";
    }
}

TEST(ThumbnailPool, APictureThatFailsOnOneThreadLeavesTheOthersTheirPictures)
{
    FakeRenderer render;
    RecordingRows rows;
    rows.files = RowFiles(40);
    // Three ways to end up without a picture: the renderer throws, it returns null, or the row has
    // no usable path and nothing is rendered. Each row must still be added with a null bitmap, so
    // the log has no gap and rows 8 and 12 keep their own pictures.
    rows.files[9] = "throw";
    rows.files[10] = "none";
    rows.files[11] = "";  // a path too long for the maker
    CThumbnailPool pool(render.Function(), 4);
    EXPECT_EQ(RunThumbnailRows(rows, pool, 32), ThumbnailRunEnd::Finished);
    EXPECT_EQ(CThumbnailPool::LiveThreads(), 0);
    ASSERT_EQ(rows.added.size(), 40u);
    EXPECT_EQ(rows.log, SerialLog(40, 32));
    for (int row = 0; row < 40; ++row)
        EXPECT_EQ(BitmapWidth(rows.added[row]), row >= 9 && row <= 11 ? 0 : row + 1) << row;
}

// The real maker through the pool: each format, large and small, wide and tall, fitted on white
// as the full decode draws it; a broken picture gives its white thumbnail and nothing more.
TEST(ThumbnailPool, RealPicturesMatchTheFullDecode)
{
    ComApartment com;
    struct Picture {
        std::string path;
        int iw, ih, tolerance;
    };
    std::vector<Picture> pictures;
    const struct {
        const char* ext;
        int tolerance;
    } formats[] = {{"jpg", 10}, {"png", 6}, {"bmp", 6}, {"gif", 24}};
    const int shapes[][2] = {{1600, 900}, {600, 1200}, {150, 60}, {30, 90}};
    for (const auto& f : formats)
        for (const auto& s : shapes) {
            pictures.push_back({MediaTempFolder() + "pool_" + std::to_string(s[0]) + "x" + std::to_string(s[1]) + "." +
                                    f.ext,
                                s[0], s[1], f.tolerance});
            ASSERT_TRUE(MakeShadedPicture(pictures.back().path, s[0], s[1]));
        }
    // Four formats in four shapes make 16 pictures. Index 5 puts the broken one among them, so
    // good pictures are being made before and after it.
    const size_t broken = 5;
    pictures.insert(pictures.begin() + broken, {MediaTempFolder() + "pool_broken.jpg", 0, 0, 0});
    ASSERT_TRUE(WriteText(pictures[broken].path, "not a picture"));

    CThumbnailWnd maker;
    CThumbnailPool pool(
        [&maker](const char* path) {
            CBitmap bmp;
            maker.MakeThumbnail(&bmp, path, CRect(0, 0, 100, 100));
            // Detach hands the bitmap to the pool; without it the CBitmap would delete the image
            // at the end of this function and the pool would get a dead handle.
            return (HBITMAP)bmp.Detach();
        },
        4);
    RecordingRows rows;
    for (const Picture& p : pictures) rows.files.push_back(p.path);
    // All 17 rows fit into one block of 32, so the pool may work on any of them at the same time.
    ASSERT_EQ(RunThumbnailRows(rows, pool, 32), ThumbnailRunEnd::Finished);
    ASSERT_EQ(rows.added.size(), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(pictures[i].path);
        Pixels got = Read(rows.added[i]);
        ASSERT_EQ(got.w, 100);
        ASSERT_EQ(got.h, 100);
        std::vector<uint32_t> full;
        // The return value is not checked, because the broken picture gives FALSE here; its buffer
        // is filled with white all the same and serves as the reference.
        RenderPictureThumbnail(pictures[i].path.c_str(), 100, 100, full, PictureDecode::Full);
        ASSERT_EQ(full.size(), 10000u);
        std::vector<uint32_t> mine(10000);
        // Turns each COLORREF back into the 0xRRGGBB order of the rendered buffer, the reverse of
        // what Read did, so that Compare looks at the same channel on both sides.
        for (size_t n = 0; n < mine.size(); ++n)
            mine[n] = ((uint32_t)GetRValue(got.px[n]) << 16) | ((uint32_t)GetGValue(got.px[n]) << 8) | GetBValue(got.px[n]);
        Difference d = Compare(mine, full, 100);
        // The broken picture has a tolerance of 0, as both sides must be pure white.
        EXPECT_LE(d.most, pictures[i].tolerance) << Describe(d);
        if (i == broken)
            EXPECT_TRUE(AllNear(got, CRect(0, 0, 100, 100), kWhite, 0));
        else
            EXPECT_NE(full[50 * 100 + 50], 0xFFFFFFu);
    }
}
