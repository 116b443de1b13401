/*
 * Turns bitmap resources into screen-format bitmaps and copies them to device contexts, in part,
 * stretched or through a back buffer. Loading and drawing share g_skinPalette. The drawing
 * functions select the bitmap into a temporary memory context and put back what they replaced.
 */
#include "controls/SkinBitmap.h"
#include "controls/SkinDib.h"
#include "framework/Resources.h"
#include <vector>

CPalette g_skinPalette;

CPalette* GetSkinPalette() { return &g_skinPalette; }

BOOL LoadBitmapWithPalette(LPCSTR name, CBitmap* bitmap, CPalette* palette)
{
    DWORD size = 0;
    const void* data = AfxLoadResourceData(name, RT_BITMAP, &size);
    // The size check comes before the first read of the header, whose fields decide where the
    // colour table and pixels are looked for.
    if (!data || !DibIsComplete(data, size)) return FALSE;
    const BITMAPINFOHEADER& header = *(const BITMAPINFOHEADER*)data;

    const int colours = DibColorCount(header);
    // A palette that already has a handle is kept as it is.
    if (palette && colours > 0 && !palette->GetSafeHandle()) {
        // LOGPALETTE already contains one entry, so the buffer has one to spare: 256 colours take
        // 8 + 1024 bytes.
        std::vector<BYTE> buffer(sizeof(LOGPALETTE) + colours * sizeof(PALETTEENTRY));
        LOGPALETTE* lp = (LOGPALETTE*)buffer.data();
        lp->palVersion = 0x300;
        lp->palNumEntries = (WORD)colours;
        DibPaletteEntries(header, lp->palPalEntry);
        palette->CreatePalette(lp);
    }
    if (!bitmap) return TRUE;
    // By now the palette may have been built, even though the call returns FALSE.
    if (bitmap->GetSafeHandle()) return FALSE;

    CClientDC screen(nullptr);
    CPalette* selected = palette ? palette : GetSkinPalette();
    // On a palette display CreateDIBitmap matches colours through the context's palette, so it is
    // selected and realized before the call.
    CPalette* old = screen.SelectPalette(selected, FALSE);
    screen.RealizePalette();
    HBITMAP made = ::CreateDIBitmap(screen.m_hDC, &header, CBM_INIT, (const BYTE*)data + DibBitsOffset(header),
                                    (const BITMAPINFO*)&header, DIB_RGB_COLORS);
    screen.SelectPalette(old, FALSE);
    if (!made) return FALSE;
    bitmap->Attach(made);
    return TRUE;
}

CSize GetBitmapSize(HBITMAP hBitmap)
{
    BITMAP bm = {};
    if (!hBitmap || !::GetObjectA(hBitmap, sizeof bm, &bm)) return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

int GetBitmapRect(HBITMAP hBitmap, CRect* rect)
{
    const CSize size = GetBitmapSize(hBitmap);
    if (rect) *rect = CRect(0, 0, size.cx, size.cy);
    return size.cx;
}

void DrawSkinBitmap(HDC dc, HBITMAP bitmap, int x, int y, const CRect& source, bool selectPalette)
{
    if (!dc || !bitmap || source.IsRectEmpty()) return;
    CDC memory;
    if (!memory.CreateCompatibleDC(CDC::FromHandle(dc))) return;
    // GDI does not delete a selected bitmap, so the old one goes back in before the context is
    // destroyed.
    HGDIOBJ old = ::SelectObject(memory.m_hDC, bitmap);
    CPalette* oldPalette = nullptr;
    if (selectPalette) {
        oldPalette = memory.SelectPalette(GetSkinPalette(), FALSE);
        memory.RealizePalette();
    }
    ::BitBlt(dc, x, y, source.Width(), source.Height(), memory.m_hDC, source.left, source.top, SRCCOPY);
    if (oldPalette) memory.SelectPalette(oldPalette, FALSE);
    ::SelectObject(memory.m_hDC, old);
}

void StretchSkinBitmap(HDC dc, HBITMAP bitmap, const CRect& dest)
{
    const CSize size = GetBitmapSize(bitmap);
    if (!dc || size.cx <= 0 || size.cy <= 0 || dest.Width() <= 0 || dest.Height() <= 0) return;
    HDC memory = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    // COLORONCOLOR drops rows and columns when shrinking instead of combining them. The caller's
    // mode is restored afterwards.
    const int mode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, dest.left, dest.top, dest.Width(), dest.Height(), memory, 0, 0, size.cx, size.cy, SRCCOPY);
    ::SetStretchBltMode(dc, mode);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

// An early return leaves m_bReady false, and the destructor then copies nothing. The target must
// outlive this object.
CBufferDC::CBufferDC(CDC* target, const CRect& rect) : m_pTarget(target), m_rect(rect)
{
    if (!target || !target->m_hDC || rect.IsRectEmpty()) return;
    if (!CreateCompatibleDC(target)) return;
    if (!m_buffer.CreateTrueColorBitmap(rect.Width(), rect.Height())) return;
    m_hOldBitmap = ::SelectObject(m_hDC, m_buffer.GetSafeHandle());
    // The buffer's pixel (0, 0) is the rectangle's top left.
    ::SetViewportOrgEx(m_hDC, -rect.left, -rect.top, nullptr);
    m_bReady = true;
}

CBufferDC::~CBufferDC()
{
    // Source and target use the same coordinates because the viewport shift applies to the copy
    // too: with rect at (10, 20), source point (10, 20) is buffer pixel (0, 0).
    if (m_bReady) {
        ::BitBlt(m_pTarget->m_hDC, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, m_rect.left,
                 m_rect.top, SRCCOPY);
        ::SelectObject(m_hDC, m_hOldBitmap);
    }
    // The buffer bitmap goes with m_buffer; the memory DC with the base class.
}
