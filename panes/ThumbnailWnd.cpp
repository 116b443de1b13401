#include "panes/ThumbnailWnd.h"
#include "panes/MediaDetector.h"
#include "framework/Gdi.h"
#include "framework/Resources.h"
#include <objidl.h>
#include <gdiplus.h>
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
    HDC dc = pDC->GetSafeHdc();

    HDC mem = CreateCompatibleDC(dc);
    if (!mem) return FALSE;
    HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
    if (!bmp) {
        DeleteDC(mem);
        return FALSE;
    }
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, nullptr, 0, 0, WHITENESS);
    {
        std::wstring wpath = AfxAnsiToWide(path ? path : "");
        Gdiplus::Image image(wpath.c_str());
        // Only a picture that loaded, with a size, is fitted; anything else stays white.
        if (!wpath.empty() && image.GetLastStatus() == Gdiplus::Ok) {
            UINT iw = image.GetWidth(), ih = image.GetHeight();
            CRect d = FitPictureRect(iw, ih, w, h);
            if (!d.IsRectEmpty()) {
                Gdiplus::Graphics g(mem);
                g.DrawImage(&image, Gdiplus::Rect(d.left, d.top, d.Width(), d.Height()), 0, 0,
                            (INT)iw, (INT)ih, Gdiplus::UnitPixel);
                g.Flush(Gdiplus::FlushIntentionSync);
            }  // the Graphics goes before the bitmap is selected out
        }
    }
    SelectObject(mem, old);
    DeleteDC(mem);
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
