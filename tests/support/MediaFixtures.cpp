/*
 * Builds WAV, MPEG audio, ID3, icon and GIF content byte by byte in a Bytes buffer, and leaves the
 * other picture formats to GDI+'s encoders. The audio functions return their buffer for the caller
 * to store, while the icon and GIF writers hand theirs to WriteBytes. The two picture functions
 * pick their route by the file's extension. GDI+ has to be running before a picture goes to one of
 * its encoders; the test environment starts it and, at the end, empties the temporary folder,
 * whose name stays in a static string for the whole process.
 */
#include "MediaFixtures.h"
#include "TestPaths.h"
#include <objidl.h>
#include <gdiplus.h>
#include <algorithm>
#include <cstring>

namespace testing_support {

namespace {
// Low byte first, as RIFF, ICO and GIF store their numbers; bits above 16 are dropped, so 0x12345
// becomes 45 23.
void Put16(Bytes& b, uint32_t v)
{
    b.push_back((unsigned char)v);
    b.push_back((unsigned char)(v >> 8));
}
void Put32(Bytes& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag)
{
    for (int i = 0; i < 4; ++i) b.push_back((unsigned char)tag[i]);
}
// The VBR headers in MPEG audio store numbers high byte first, unlike the RIFF fields. This
// overwrites four bytes in place, so they must already exist in the buffer.
void PutBE32(unsigned char* p, uint32_t v)
{
    p[0] = (unsigned char)(v >> 24);
    p[1] = (unsigned char)(v >> 16);
    p[2] = (unsigned char)(v >> 8);
    p[3] = (unsigned char)v;
}

std::wstring Wide(const std::string& s)
{
    // With a length of -1 the count n includes the terminating null, which the resize below takes
    // off again. A failed conversion gives n = 0 and ends as an empty string.
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
    std::wstring w(n > 0 ? (size_t)n : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, &w[0], n);
    w.resize(w.size() - 1);
    return w;
}

// Finds the encoder's CLSID by MIME type among those GDI+ lists; false leaves *clsid untouched.
bool EncoderFor(const wchar_t* mime, CLSID* clsid)
{
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    // The size is in bytes and exceeds count * sizeof(ImageCodecInfo), because the strings the
    // entries point to lie in the same block.
    std::vector<unsigned char> buf(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buf.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(codecs[i].MimeType, mime) == 0) {
            *clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

std::string LowerExt(const std::string& path)
{
    size_t dot = path.rfind('.');
    std::string e = dot == std::string::npos ? "" : path.substr(dot + 1);
    // The cast to unsigned char matters: tolower is undefined for the negative values that
    // non-ASCII characters can have in a plain char.
    for (char& c : e) c = (char)tolower((unsigned char)c);
    return e;
}

// A 32-bit icon of one image, left and right halves in the two colours, fully opaque.
bool WriteIcon(const std::string& path, int w, int h, COLORREF left, COLORREF right)
{
    if (w < 1 || h < 1 || w > 256 || h > 256) return false;
    // Mask rows hold one bit a pixel, padded to four bytes: w = 40 gives (71 / 32) * 4 = 8 bytes.
    // A 16 x 16 icon then has 40 + 1024 + 64 = 1128 image bytes.
    uint32_t maskStride = (uint32_t)((w + 31) / 32) * 4;
    uint32_t imageBytes = 40 + (uint32_t)(w * h * 4) + maskStride * (uint32_t)h;
    Bytes b;
    Put16(b, 0); Put16(b, 1); Put16(b, 1);  // icon directory: one image
    // A size byte cannot hold 256, so the format writes that as 0.
    b.push_back((unsigned char)(w == 256 ? 0 : w));
    b.push_back((unsigned char)(h == 256 ? 0 : h));
    b.push_back(0); b.push_back(0);
    Put16(b, 1); Put16(b, 32);
    Put32(b, imageBytes);
    // The image starts right behind the 6-byte directory header and its single 16-byte entry.
    Put32(b, 6 + 16);
    Put32(b, 40); Put32(b, (uint32_t)w); Put32(b, (uint32_t)(2 * h));  // header: XOR + AND height
    Put16(b, 1); Put16(b, 32);
    Put32(b, 0); Put32(b, 0); Put32(b, 0); Put32(b, 0); Put32(b, 0); Put32(b, 0);
    // Icon bitmaps are stored bottom row first; as every row here is the same, the order makes no
    // difference. For an odd width the extra column goes to the right colour.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            COLORREF c = x < w / 2 ? left : right;
            b.push_back(GetBValue(c)); b.push_back(GetGValue(c)); b.push_back(GetRValue(c));
            b.push_back(0xFF);
        }
    }
    b.insert(b.end(), (size_t)maskStride * h, 0);  // AND mask: all shown
    return WriteBytes(path, b);
}

// A GIF of up to 128 colours (palette, by index) whose pixel (x, y) is colour indexOf(x, y),
// written here (Wine's GIF encoder writes no pixels). Its codes are all literal, 8 bits wide: a
// clear code every 100 pixels keeps the code table from growing.
template <class IndexOf>
bool WriteGifPicture(const std::string& path, int w, int h, const std::vector<COLORREF>& palette, IndexOf indexOf)
{
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(b, (uint32_t)w);
    Put16(b, (uint32_t)h);
    b.push_back(0xF6);  // a global table of 128 colours
    b.push_back(0);
    b.push_back(0);
    // Always the full 128 entries, since the flags byte above promises them: missing colours stay
    // black and further ones are ignored.
    Bytes table(128 * 3, 0);
    for (size_t i = 0; i < palette.size() && i < 128; ++i) {
        table[i * 3] = GetRValue(palette[i]);
        table[i * 3 + 1] = GetGValue(palette[i]);
        table[i * 3 + 2] = GetBValue(palette[i]);
    }
    b.insert(b.end(), table.begin(), table.end());
    b.push_back(0x2C);
    Put16(b, 0); Put16(b, 0); Put16(b, (uint32_t)w); Put16(b, (uint32_t)h);
    b.push_back(0);
    b.push_back(7);  // minimum code size: clear 128, end 129
    Bytes codes;
    for (int i = 0; i < w * h; ++i) {
        // Codes 128 and 129 are taken, so new table entries start at 130. A hundred literals after
        // a clear add 99 of them, up to 228, which still fits 8-bit codes; a much longer run would
        // make the decoder switch to 9 bits and misread the rest.
        if (i % 100 == 0) codes.push_back(128);
        // The mask keeps a pixel below 128, so it can never be read as a clear or end code.
        codes.push_back((unsigned char)(indexOf(i % w, i / w) & 0x7F));
    }
    codes.push_back(129);
    // GIF data is split into blocks of at most 255 bytes, each led by its length. A 40 x 40
    // picture has 1600 pixels, 16 clears and an end code, 1617 in all: six full blocks and one of
    // 87. The zero byte after the loop closes the chain.
    for (size_t at = 0; at < codes.size(); at += 255) {
        size_t n = std::min<size_t>(255, codes.size() - at);
        b.push_back((unsigned char)n);
        b.insert(b.end(), codes.begin() + (long)at, codes.begin() + (long)(at + n));
    }
    b.push_back(0);
    b.push_back(0x3B);
    return WriteBytes(path, b);
}

bool WriteGif(const std::string& path, int w, int h, COLORREF left, COLORREF right)
{
    return WriteGifPicture(path, w, h, {left, right}, [w](int x, int) { return x < w / 2 ? 0 : 1; });
}
}

// The process id in the name keeps test programs running side by side apart. The folder is made
// only on the first call, so nothing can be written there after RemoveMediaTempFolder has run.
std::string MediaTempFolder()
{
    static std::string folder;
    if (folder.empty()) {
        char tmp[MAX_PATH];
        GetTempPathA(MAX_PATH, tmp);
        char name[MAX_PATH + 64];
        wsprintfA(name, "%skyzl_media_%lu\\", tmp, GetCurrentProcessId());
        CreateDirectoryA(name, nullptr);
        folder = name;
    }
    return folder;
}

void RemoveMediaTempFolder()
{
    std::string folder = MediaTempFolder();
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            // Only plain files are deleted; a subfolder would stay and make RemoveDirectoryA fail.
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((folder + fd.cFileName).c_str());
        } while (FindNextFileA(h, &fd));
        // The search handle has to be closed first, because an open one can keep the folder from
        // going away.
        FindClose(h);
    }
    RemoveDirectoryA(folder.c_str());
}

// Replaces an existing file. Empty input still creates the file and counts as success, while a
// short write counts as failure.
bool WriteBytes(const std::string& path, const Bytes& bytes)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    bool ok = bytes.empty() ||
              (WriteFile(h, bytes.data(), (DWORD)bytes.size(), &done, nullptr) && done == bytes.size());
    CloseHandle(h);
    return ok;
}

bool WriteText(const std::string& path, const std::string& text)
{
    return WriteBytes(path, Bytes(text.begin(), text.end()));
}

// Collects everything after the RIFF size field in body first, so the size can be taken from its
// real length. That outer size stays true even when declaredData makes the "data" header disagree
// with the bytes present.
Bytes MakeWav(const WavSpec& s)
{
    Bytes body;
    PutTag(body, s.formType);
    if (s.listBeforeFmt) {
        PutTag(body, "LIST"); Put32(body, 10); PutTag(body, "INFO");
        body.insert(body.end(), {'I', 'S', 'F', 'T', 0, 0});
    }
    if (s.withFmt) {
        PutTag(body, "fmt ");
        Put32(body, s.fmtBytes);
        Bytes fmt;
        Put16(fmt, 1);
        Put16(fmt, s.channels);
        Put32(fmt, s.samplesPerSec);
        Put32(fmt, s.avgBytesPerSec);
        Put16(fmt, (uint16_t)(s.channels * s.bitsPerSample / 8));
        Put16(fmt, s.bitsPerSample);
        Put16(fmt, 0);
        // The fields above make 18 bytes. Cutting to 16 drops the last word, cutting to 12 also
        // drops block alignment and bits per sample, and a larger size is filled with zeros.
        fmt.resize(s.fmtBytes, 0);
        body.insert(body.end(), fmt.begin(), fmt.end());
        // RIFF chunks start on even offsets; the pad byte is not counted in the chunk's own size.
        if (s.fmtBytes & 1) body.push_back(0);
    }
    if (s.listBeforeFmt) {
        // Counts sample frames of four bytes, which is what the default 16-bit stereo gives.
        PutTag(body, "fact"); Put32(body, 4); Put32(body, s.dataBytes / 4);
    }
    if (s.withData) {
        PutTag(body, "data");
        Put32(body, s.declaredData != ~0u ? s.declaredData : s.dataBytes);
        body.insert(body.end(), s.dataBytes, 0);
    }
    Bytes file;
    PutTag(file, "RIFF");
    Put32(file, (uint32_t)body.size());
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Lays the prefix down, repeats header-plus-zeros frames up to totalBytes, then writes the VBR
// header into the first frame. With the default settings the header bytes are FF FB 90 00. A
// prefix of totalBytes or more comes back without any frame.
Bytes MakeMp3(const Mp3Spec& s)
{
    static const int kL3[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const unsigned kRates[3] = {44100, 48000, 32000};
    unsigned char header[4] = {
        0xFF,
        (unsigned char)(0xF0 | (s.mpeg2 ? 0 : 0x08) | ((s.layerCode & 3) << 1) | (s.crc ? 0 : 1)),
        (unsigned char)(((s.bitRateIndex & 15) << 4) | ((s.rateIndex & 3) << 2)),
        (unsigned char)(s.mono ? 0xC0 : 0x00),
    };
    // Frames repeat at the Layer III MPEG-1 size of the header's rate (near enough for any
    // layer: the readers look only at the first frame).
    size_t frameBytes = 417;
    // Free format, the bad bit rate and the reserved rate index have no computable length and keep
    // 417. That is also the result for 128 kbit/s at 44.1 kHz: 144000 * 128 / 44100, rounded down.
    if (s.bitRateIndex > 0 && s.bitRateIndex < 15 && s.rateIndex < 3) {
        unsigned rate = kRates[s.rateIndex] >> (s.mpeg2 ? 1 : 0);
        frameBytes = (size_t)(144000u * (unsigned)kL3[s.bitRateIndex] / rate);
    }
    if (frameBytes < 64) frameBytes = 64;

    Bytes b(s.prefix);
    size_t first = b.size();
    while (b.size() < s.totalBytes) {
        // The last frame is cut to hit totalBytes exactly, perhaps even inside its header.
        size_t n = std::min(frameBytes, s.totalBytes - b.size());
        size_t at = b.size();
        b.resize(at + n, 0);
        memcpy(&b[at], header, std::min<size_t>(4, n));
    }
    // The fields written below end at most 54 bytes into the frame, so 64 bytes are enough to keep
    // the writes inside the buffer.
    if (s.vbr != Mp3Spec::None && b.size() >= first + 64) {
        unsigned char* f = &b[first];
        // Xing and Info headers follow the Layer III side information, whose length depends on
        // version and channels: MPEG-1 stereo without CRC puts them at 4 + 32 = 36. VBRI sits at
        // 36 whatever the mode.
        size_t sideInfo = s.mpeg2 ? (s.mono ? 9 : 17) : (s.mono ? 17 : 32);
        size_t at = 4 + (s.crc ? 2 : 0) + sideInfo;
        if (s.vbr == Mp3Spec::Vbri) {
            memcpy(f + 36, "VBRI", 4);
            PutBE32(f + 36 + 14, s.vbrFrames);
        } else {
            memcpy(f + at, s.vbr == Mp3Spec::Info ? "Info" : "Xing", 4);
            // Bit 0 of the flags says that a frame count is present. XingNoFrames clears it,
            // though the number is still written behind the flags.
            PutBE32(f + at + 4, s.vbr == Mp3Spec::XingNoFrames ? 0x0E : 0x0F);
            PutBE32(f + at + 8, s.vbrFrames);
        }
    }
    return b;
}

Bytes Id3TagWithFalseSync(size_t size)
{
    Bytes b(size, 0);
    // Too small for a header with the three sync bytes clear of it: the result is then just zeros.
    if (size < 20) return b;
    memcpy(b.data(), "ID3\x03\x00\x00", 6);
    // The ten header bytes do not count: size 1000 gives 990 = 7 * 128 + 94, stored as 0, 0, 7,
    // 94.
    size_t body = size - 10;  // the tag size, seven bits a byte
    b[6] = (unsigned char)((body >> 21) & 0x7F);
    b[7] = (unsigned char)((body >> 14) & 0x7F);
    b[8] = (unsigned char)((body >> 7) & 0x7F);
    b[9] = (unsigned char)(body & 0x7F);
    b[size / 2] = 0xFF;
    b[size / 2 + 1] = 0xFB;
    b[size / 2 + 2] = 0x90;
    return b;
}

bool MakePicture(const std::string& path, int w, int h, COLORREF left, COLORREF right)
{
    std::string ext = LowerExt(path);
    if (ext == "ico") return WriteIcon(path, w, h, left, right);
    if (ext == "gif") return WriteGif(path, w, h, left, right);
    const wchar_t* mime = ext == "bmp" ? L"image/bmp"
                        : ext == "jpg" || ext == "jpeg" ? L"image/jpeg"
                        : ext == "png" ? L"image/png"
                        : ext == "tif" || ext == "tiff" ? L"image/tiff" : nullptr;
    CLSID clsid;
    // An unknown extension ends here, as does a format without an installed encoder.
    if (!mime || !EncoderFor(mime, &clsid)) return false;
    Gdiplus::Bitmap bmp(w, h, PixelFormat24bppRGB);
    {
        // The inner block destroys the Graphics before the bitmap is saved.
        Gdiplus::Graphics g(&bmp);
        Gdiplus::SolidBrush l(Gdiplus::Color(GetRValue(left), GetGValue(left), GetBValue(left)));
        Gdiplus::SolidBrush r(Gdiplus::Color(GetRValue(right), GetGValue(right), GetBValue(right)));
        g.FillRectangle(&l, 0, 0, w / 2, h);
        // Taking w - w / 2 rather than w / 2 covers the last column of an odd width.
        g.FillRectangle(&r, w / 2, 0, w - w / 2, h);
    }
    std::wstring wpath = Wide(path);
    return bmp.Save(wpath.c_str(), &clsid, nullptr) == Gdiplus::Ok;
}

std::string MediaFixture(const char* name, std::string* why)
{
    std::string folder = KYZL_BUILD_DIR "\\fixtures\\media\\";
    std::string path = folder + name;
    // When the file exists, *why is left as it was.
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return path;
    if (why) {
        if (GetFileAttributesA((folder + "ffmpeg-missing.txt").c_str()) != INVALID_FILE_ATTRIBUTES)
            *why = "ffmpeg was not installed when the build made the media fixtures; install it "
                   "and rebuild (tools/make-media-fixtures.sh)";
        else
            *why = std::string("the build did not make ") + name +
                   " (this ffmpeg cannot write it; see tools/make-media-fixtures.sh)";
    }
    return std::string();
}

std::string AnsiName(const wchar_t* name)
{
    // Without best-fit mapping an unsupported character sets the flag instead of turning into a
    // similar one, which would name a different file.
    BOOL lost = FALSE;
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name, -1, nullptr, 0, nullptr, &lost);
    if (n <= 0 || lost) return std::string();
    std::string s((size_t)n, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name, -1, &s[0], n, nullptr, &lost);
    s.resize((size_t)n - 1);
    return lost ? std::string() : s;
}

}

namespace testing_support {
namespace {
// Ties GDI+ and the temporary folder to the whole test run: GoogleTest calls SetUp before the
// first test and TearDown after the last. The token from startup has to be kept for the shutdown.
class GdiplusAndTempFolder : public ::testing::Environment {
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput in;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&m_token, &in, nullptr), Gdiplus::Ok);
    }
    void TearDown() override
    {
        RemoveMediaTempFolder();
        Gdiplus::GdiplusShutdown(m_token);
    }
    ULONG_PTR m_token = 0;
};
}

::testing::Environment* NewGdiplusEnvironment() { return new GdiplusAndTempFolder; }
// The shaded picture's colour at (x, y) of w x h: red rises left to right, green top to bottom.
COLORREF ShadeAt(int x, int y, int w, int h)
{
    // A side of one pixel gets 0, avoiding a division by zero. At the right edge red is 255 and
    // blue 255 - 127 = 128.
    const int r = w > 1 ? x * 255 / (w - 1) : 0, g = h > 1 ? y * 255 / (h - 1) : 0;
    return RGB(r, g, 255 - r / 2);
}

bool MakeShadedPicture(const std::string& path, int w, int h, bool alpha)
{
    if (w < 1 || h < 1) return false;
    std::string ext = LowerExt(path);
    if (ext == "gif") {
        // 16 bands across and 8 down, each of its shade at the band's middle.
        std::vector<COLORREF> palette;
        // The palette runs down each column of bands first, so its index is bx * 8 + by, and the
        // lambda below must use the same order. At w = 160 the band middles are x = 5, 15 and so
        // on to 155.
        for (int bx = 0; bx < 16; ++bx)
            for (int by = 0; by < 8; ++by)
                palette.push_back(ShadeAt((2 * bx + 1) * w / 32, (2 * by + 1) * h / 16, w, h));
        return WriteGifPicture(path, w, h, palette, [w, h](int x, int y) { return (x * 16 / w) * 8 + y * 8 / h; });
    }
    const wchar_t* mime = ext == "bmp" ? L"image/bmp"
                        : ext == "jpg" || ext == "jpeg" ? L"image/jpeg"
                        : ext == "png" ? L"image/png" : nullptr;
    CLSID clsid;
    if (!mime || !EncoderFor(mime, &clsid)) return false;
    Gdiplus::Bitmap bmp(w, h, alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB);
    Gdiplus::BitmapData data;
    Gdiplus::Rect all(0, 0, w, h);
    // Locked as 32-bit pixels whatever the bitmap's own format, so one loop serves both; GDI+
    // converts when unlocking.
    if (bmp.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok) return false;
    for (int y = 0; y < h; ++y) {
        // Stride counts bytes and may be negative, hence the signed step on a byte pointer.
        uint32_t* row = (uint32_t*)((BYTE*)data.Scan0 + (ptrdiff_t)y * data.Stride);
        for (int x = 0; x < w; ++x) {
            COLORREF c = ShadeAt(x, y, w, h);
            uint32_t a = alpha ? (uint32_t)(y * 255 / (h > 1 ? h - 1 : 1)) : 255;
            // A COLORREF keeps red in its lowest byte and ARGB keeps blue there, so the channels
            // are repacked.
            row[x] = (a << 24) | ((uint32_t)GetRValue(c) << 16) | ((uint32_t)GetGValue(c) << 8) | GetBValue(c);
        }
    }
    // Needed before Save, as this is what hands the written pixels back to the bitmap.
    bmp.UnlockBits(&data);
    std::wstring wpath = Wide(path);
    return bmp.Save(wpath.c_str(), &clsid, nullptr) == Gdiplus::Ok;
}

}
