#include "panes/ThumbnailWnd.h"
#include "panes/MediaDetector.h"
#include "panes/PictureScale.h"
#include "framework/Gdi.h"
#include "framework/Resources.h"
#include "framework/Services.h"
#include <objidl.h>
#include <gdiplus.h>
#include <wincodec.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>

IMPLEMENT_DYNAMIC(CThumbnailWnd, CWnd)

namespace {
// The last n characters of a path, lower-cased (letters A-Z only: a dot never follows a lead
// byte, so a multibyte name cannot fake an extension); a shorter path as a whole.
std::string LowerSuffix(const char* path, size_t n)
{
    size_t len = strlen(path);
    std::string s(len > n ? path + len - n : path);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return s;
}

// Hands a new bitmap to the bitmap object; deletes it when the object already holds one.
bool Give(CBitmap* pBitmap, HBITMAP bmp)
{
    if (!bmp) return false;
    if (pBitmap->Attach(bmp)) return true;
    ::DeleteObject(bmp);
    return false;
}

// A bitmap of w x h compatible with dc, filled by BitBlt with rop (BLACKNESS, ...).
HBITMAP MakeFilledBitmap(HDC dc, int w, int h, DWORD rop)
{
    HDC mem = CreateCompatibleDC(dc);
    if (!mem) return nullptr;
    HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
    if (bmp) {
        HGDIOBJ old = SelectObject(mem, bmp);
        BitBlt(mem, 0, 0, w, h, nullptr, 0, 0, rop);
        SelectObject(mem, old);
    }
    DeleteDC(mem);
    return bmp;
}

// The size of a device-independent frame's pixel rows, or 0 when the header does not describe
// a w x h picture this code can hand to CreateDIBitmap.
size_t FramePixelBytes(const BITMAPINFOHEADER& h, int w, int hgt)
{
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB)
        return 0;
    if (h.biBitCount != 24 && h.biBitCount != 32) return 0;
    if (h.biWidth != w || (h.biHeight != hgt && h.biHeight != -hgt)) return 0;
    size_t stride = (((size_t)w * h.biBitCount + 31) / 32) * 4;
    return stride * (size_t)hgt;
}

// Holds one COM reference and releases it.
template <class T>
class ComRef {
public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef()
    {
        if (m_p) m_p->Release();
    }
    T** Out() { return &m_p; }
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }

private:
    T* m_p = nullptr;
};

// A w x h top-down 32-bit DIB section selected into a memory context, its pixels white.
class WhiteCanvas {
public:
    WhiteCanvas(int w, int h) : m_w(w), m_h(h)
    {
        BITMAPINFO bi = TopDown32BitmapInfo(w, h);
        m_dc = CreateCompatibleDC(nullptr);
        if (m_dc) m_bmp = CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, (void**)&m_bits, nullptr, 0);
        if (m_bmp) {
            m_old = SelectObject(m_dc, m_bmp);
            memset(m_bits, 0xFF, (size_t)w * (size_t)h * 4);
        }
    }
    ~WhiteCanvas()
    {
        if (m_old) SelectObject(m_dc, m_old);
        if (m_bmp) DeleteObject(m_bmp);
        if (m_dc) DeleteDC(m_dc);
    }
    bool Ok() const { return m_bits != nullptr; }
    HDC Dc() const { return m_dc; }
    // The pixels as 0x00RRGGBB, top row first.
    void CopyTo(std::vector<uint32_t>& pixels) const
    {
        GdiFlush();
        pixels.resize((size_t)m_w * (size_t)m_h);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = m_bits[i] & 0xFFFFFF;
    }

private:
    int m_w, m_h;
    HDC m_dc = nullptr;
    HBITMAP m_bmp = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
};

// Draws a picture of iw x ih into the fitted rectangle of a white canvas with GDI+'s default
// scaling, and takes the canvas's pixels. FALSE (all white) when nothing was drawn.
template <class Picture>
bool DrawFitted(Picture& picture, UINT iw, UINT ih, int w, int h, std::vector<uint32_t>& pixels)
{
    WhiteCanvas canvas(w, h);
    if (!canvas.Ok()) {
        pixels.assign((size_t)w * (size_t)h, 0xFFFFFF);
        return false;
    }
    bool drawn = false;
    CRect d = FitPictureRect(iw, ih, w, h);
    if (!d.IsRectEmpty()) {
        Gdiplus::Graphics g(canvas.Dc());
        drawn = g.DrawImage(&picture, Gdiplus::Rect(d.left, d.top, d.Width(), d.Height()), 0, 0, (INT)iw, (INT)ih,
                            Gdiplus::UnitPixel) == Gdiplus::Ok;
        g.Flush(Gdiplus::FlushIntentionSync);
    }  // the Graphics goes before the canvas
    canvas.CopyTo(pixels);
    return drawn;
}

// The full decode: GDI+ loads the whole picture from the file and draws it.
bool DrawFullDecode(const std::wstring& wpath, int w, int h, std::vector<uint32_t>& pixels)
{
    Gdiplus::Image image(wpath.c_str());
    // Only a picture that loaded, with a size, is fitted; anything else stays white.
    bool loaded = !wpath.empty() && image.GetLastStatus() == Gdiplus::Ok;
    return DrawFitted(image, loaded ? image.GetWidth() : 0, loaded ? image.GetHeight() : 0, w, h, pixels);
}

enum class CodecResult { Drawn, Failed, Unknown };

// Reads rows of a codec's picture in bands into the shrinker.
bool ShrinkSource(IWICBitmapSource* source, UINT iw, UINT ih, int bytesPerPixel, CBoxShrinker& shrinker)
{
    const uint64_t stride64 = ((uint64_t)iw * (uint64_t)bytesPerPixel + 3) & ~(uint64_t)3;
    if (stride64 > 0x7FFFFFF) return false;
    const UINT stride = (UINT)stride64;
    const UINT bandRows = std::max<UINT>(1, (UINT)std::min<uint64_t>(ih, (1u << 20) / stride64));
    std::unique_ptr<BYTE[]> band(new (std::nothrow) BYTE[(size_t)stride * bandRows]);
    if (!band) return false;
    for (UINT y = 0; y < ih; y += bandRows) {
        const UINT rows = std::min(bandRows, ih - y);
        const WICRect r = {0, (INT)y, (INT)iw, (INT)rows};
        if (FAILED(source->CopyPixels(&r, stride, stride * rows, band.get()))) return false;
        shrinker.AddRows(band.get(), y, rows, stride, bytesPerPixel);
    }
    return true;
}

// The codecs' decode. A picture at least twice its fitted size both ways is read in bands of
// rows (as 24-bit BGR when that is how it comes, else as premultiplied BGRA) and shrunk by
// averaging; a smaller one is read whole and drawn by GDI+ from memory, as the full decode draws
// it. The file is only ever open inside the codecs' own objects, so a broken picture never
// stays open. Unknown: the codecs do not read the file at all.
CodecResult DrawCodecDecode(const std::wstring& wpath, int w, int h, std::vector<uint32_t>& pixels)
{
    AfxEnsureComStarted();  // the workers that make thumbnails have apartments of their own
    ComRef<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                (void**)factory.Out())))
        return CodecResult::Unknown;
    ComRef<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromFilename(wpath.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.Out())))
        return CodecResult::Unknown;
    ComRef<IWICBitmapFrameDecode> frame;
    UINT iw = 0, ih = 0;
    WICPixelFormatGUID format = {};
    if (FAILED(decoder->GetFrame(0, frame.Out())) || FAILED(frame->GetSize(&iw, &ih)) ||
        FAILED(frame->GetPixelFormat(&format)))
        return CodecResult::Failed;
    const CRect d = FitPictureRect(iw, ih, w, h);
    if (d.IsRectEmpty()) return CodecResult::Failed;

    const bool larger = (uint64_t)iw >= 2 * (uint64_t)d.Width() && (uint64_t)ih >= 2 * (uint64_t)d.Height();
    ComRef<IWICBitmapSource> converted;
    IWICBitmapSource* source = frame.Get();
    int bytesPerPixel = 3;
    if (!larger || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.Get(), converted.Out())))
            return CodecResult::Failed;
        source = converted.Get();
        bytesPerPixel = 4;
    }

    if (larger) {
        CBoxShrinker shrinker(iw, ih, d.Width(), d.Height());
        if (!ShrinkSource(source, iw, ih, bytesPerPixel, shrinker)) return CodecResult::Failed;
        pixels.assign((size_t)w * (size_t)h, 0xFFFFFF);
        for (int y = 0; y < d.Height(); ++y)
            for (int x = 0; x < d.Width(); ++x)
                pixels[(size_t)(d.top + y) * (size_t)w + (size_t)(d.left + x)] = shrinker.PixelAt(x, y);
        return CodecResult::Drawn;
    }

    // Not much larger than the thumbnail (so at most about twice its size): read whole.
    const uint64_t stride = (uint64_t)iw * 4, bytes = stride * ih;
    if (bytes > (64u << 20)) return CodecResult::Failed;
    std::unique_ptr<BYTE[]> whole(new (std::nothrow) BYTE[(size_t)bytes]);
    if (!whole || FAILED(source->CopyPixels(nullptr, (UINT)stride, (UINT)bytes, whole.get())))
        return CodecResult::Failed;
    Gdiplus::Bitmap picture((INT)iw, (INT)ih, (INT)stride, PixelFormat32bppPARGB, whole.get());
    if (picture.GetLastStatus() != Gdiplus::Ok) return CodecResult::Failed;
    return DrawFitted(picture, iw, ih, w, h, pixels) ? CodecResult::Drawn : CodecResult::Failed;
}
}

BOOL RenderPictureThumbnail(const char* path, int w, int h, std::vector<uint32_t>& pixels, PictureDecode how)
{
    pixels.clear();
    if (w <= 0 || h <= 0) return FALSE;
    AfxEnsureGdiplus();
    const std::wstring wpath = AfxAnsiToWide(path ? path : "");
    if (how == PictureDecode::Fast && !wpath.empty()) {
        switch (DrawCodecDecode(wpath, w, h, pixels)) {
        case CodecResult::Drawn: return TRUE;
        case CodecResult::Failed: pixels.assign((size_t)w * (size_t)h, 0xFFFFFF); return FALSE;
        case CodecResult::Unknown: break;  // perhaps a format only GDI+ reads
        }
    }
    return DrawFullDecode(wpath, w, h, pixels) ? TRUE : FALSE;
}

ThumbnailKind ClassifyThumbnailPath(const char* path)
{
    if (!path) return ThumbnailKind::None;
    std::string r3 = LowerSuffix(path, 3), r4 = LowerSuffix(path, 4), r5 = LowerSuffix(path, 5);
    if (r4 == ".asf" || r4 == ".wmv" || r4 == ".avi" || r4 == ".mpg" || r5 == ".mpeg")
        return ThumbnailKind::Video;
    if (r4 == ".trp" || r3 == ".tp" || r3 == ".ts") return ThumbnailKind::TransportStream;
    if (r4 == ".bmp" || r4 == ".gif" || r4 == ".ico" || r4 == ".jpg" || r4 == ".png" ||
        r5 == ".jpeg" || r5 == ".tiff")
        return ThumbnailKind::Picture;
    return ThumbnailKind::None;
}

CRect FitPictureRect(unsigned iw, unsigned ih, int w, int h)
{
    if (iw == 0 || ih == 0 || w <= 0 || h <= 0) return CRect();
    // iw / ih >= w / h, and the drawn side, in exact integer arithmetic: a square picture
    // then always fills the whole rectangle, with no pixel lost to rounding.
    if ((uint64_t)iw * (uint64_t)h >= (uint64_t)w * (uint64_t)ih) {
        int d = (int)((uint64_t)w * ih / iw);
        int y = (h - d) / 2;
        return CRect(0, y, w, y + d);
    }
    int d = (int)((uint64_t)h * iw / ih);
    int x = (w - d) / 2;
    return CRect(x, 0, x + d, h);
}

BOOL CThumbnailWnd::MakeThumbnail(CBitmap* pBitmap, const char* path, const RECT& rect)
{
    if (!pBitmap) return TRUE;
    ThumbnailKind kind = ClassifyThumbnailPath(path);
    if (kind == ThumbnailKind::None) return TRUE;

    // The owner's device context is only asked for here; everything else is made and freed on
    // this thread.
    CClientDC dc(m_pOwner);
    if (!dc.m_hDC) return TRUE;
    switch (kind) {
    case ThumbnailKind::Video: DrawVideoThumbnail(&dc, pBitmap, path, rect); break;
    case ThumbnailKind::TransportStream: DrawBlankThumbnail(&dc, pBitmap, path, rect); break;
    case ThumbnailKind::Picture: DrawPictureThumbnail(&dc, pBitmap, path, rect); break;
    case ThumbnailKind::None: break;
    }
    return TRUE;
}

BOOL CThumbnailWnd::DrawPictureThumbnail(CDC* pDC, CBitmap* pBitmap, const char* path, const RECT& rect)
{
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (!pDC || !pBitmap || w <= 0 || h <= 0) return FALSE;
    std::vector<uint32_t> pixels;
    RenderPictureThumbnail(path, w, h, pixels);
    if (pixels.size() != (size_t)w * (size_t)h) return FALSE;

    HDC dc = pDC->GetSafeHdc();
    HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
    if (!bmp) return FALSE;
    BITMAPINFO bi = TopDown32BitmapInfo(w, h);
    if (SetDIBits(dc, bmp, 0, (UINT)h, pixels.data(), &bi, DIB_RGB_COLORS) != h) {
        DeleteObject(bmp);
        return FALSE;
    }
    return Give(pBitmap, bmp);
}

BOOL CThumbnailWnd::DrawVideoThumbnail(CDC* pDC, CBitmap* pBitmap, const char* path, const RECT& rect)
{
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (!pDC || !pBitmap || w <= 0 || h <= 0) return FALSE;

    CMediaDetectorFile det(path);
    if (!det.IsCreated()) return FALSE;
    // The frame comes from the file's first video stream; a file the detector cannot open,
    // or one without pictures, gets no thumbnail.
    if (!det.IsOpen() || !det.SelectVideoStream()) return TRUE;

    LONG size = 0;
    if (FAILED(det->GetBitmapBits(0.0, &size, nullptr, w, h))) return TRUE;

    // A frame that cannot be had, or is not what was asked for, shows black.
    auto black = [&] {
        DrawBlankThumbnail(pDC, pBitmap, path, rect);
        return FALSE;
    };

    // A header and w x h pixels of at most 32 bits, with room for a colour table: anything
    // outside that is not a frame this code asked for.
    const uint64_t most = sizeof(BITMAPV5HEADER) + 256 * sizeof(RGBQUAD) + (uint64_t)w * h * 4;
    if (size < (LONG)sizeof(BITMAPINFOHEADER) || (uint64_t)size > most) return black();

    std::unique_ptr<char[]> buf(new (std::nothrow) char[(size_t)size]);
    if (!buf) return FALSE;
    memset(buf.get(), 0, (size_t)size);
    if (FAILED(det->GetBitmapBits(0.0, nullptr, buf.get(), w, h))) return black();

    // The buffer is a header followed by the pixel rows; use it only when the rows it
    // describes are all inside the buffer.
    BITMAPINFO info;
    memset(&info, 0, sizeof info);
    memcpy(&info.bmiHeader, buf.get(), sizeof(BITMAPINFOHEADER));
    size_t bits = FramePixelBytes(info.bmiHeader, w, h);
    uint64_t offset = (uint64_t)info.bmiHeader.biSize + (uint64_t)info.bmiHeader.biClrUsed * 4;
    if (bits == 0 || info.bmiHeader.biClrUsed > 256 || offset + bits > (uint64_t)size)
        return black();
    const char* pixels = buf.get() + offset;
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biSizeImage = 0;
    info.bmiHeader.biClrUsed = 0;

    HBITMAP bmp = CreateDIBitmap(pDC->GetSafeHdc(), &info.bmiHeader, CBM_INIT, pixels, &info,
                                 DIB_RGB_COLORS);
    if (!bmp) return black();
    return Give(pBitmap, bmp);
}

BOOL CThumbnailWnd::DrawBlankThumbnail(CDC* pDC, CBitmap* pBitmap, const char*, const RECT& rect)
{
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (!pDC || !pBitmap || w <= 0 || h <= 0) return FALSE;
    return Give(pBitmap, MakeFilledBitmap(pDC->GetSafeHdc(), w, h, BLACKNESS));
}

double CThumbnailWnd::GetMediaDuration(const char* path)
{
    CMediaDetectorFile det(path);
    if (!det.IsOpen()) return 0.0;
    double s = 0.0;
    if (FAILED(det->get_StreamLength(&s))) return 0.0;
    return std::isfinite(s) && s > 0.0 ? s : 0.0;
}
