/*
 * Copies a whole bitmap to a device context through a temporary memory context. StretchTarget
 * settles the destination, and DrawBitmapStretched puts back the stretch mode and brush origin it
 * changed.
 */
#include "controls/BitmapDraw.h"
#include "controls/SkinBitmap.h"

CRect StretchTarget(const RECT* prc, CSize bitmapSize)
{
    if (!prc) return CRect(0, 0, bitmapSize.cx, bitmapSize.cy);
    // Both must be negative: (10, 20, -1, -1) with a 32 by 16 bitmap gives (10, 20, 42, 36).
    if (prc->right < 0 && prc->bottom < 0)
        return CRect(prc->left, prc->top, prc->left + bitmapSize.cx, prc->top + bitmapSize.cy);
    return CRect(*prc);
}

void DrawBitmapStretched(CDC* pDC, CBitmap* pBitmap, const RECT* prc)
{
    if (!pDC || !pDC->m_hDC || !pBitmap || !pBitmap->m_hObject) return;
    CSize size = GetBitmapSize((HBITMAP)pBitmap->m_hObject);
    if (size.cx <= 0 || size.cy <= 0) return;
    CRect to = StretchTarget(prc, size);
    HDC mem = ::CreateCompatibleDC(pDC->m_hDC);
    if (!mem) return;
    HGDIOBJ old = ::SelectObject(mem, pBitmap->m_hObject);
    int oldMode = ::SetStretchBltMode(pDC->m_hDC, HALFTONE);
    // GDI asks for the brush origin to be set again after HALFTONE, or brushes can be misaligned.
    POINT oldOrigin;
    ::SetBrushOrgEx(pDC->m_hDC, 0, 0, &oldOrigin);
    ::StretchBlt(pDC->m_hDC, to.left, to.top, to.Width(), to.Height(), mem, 0, 0, size.cx, size.cy, SRCCOPY);
    ::SetBrushOrgEx(pDC->m_hDC, oldOrigin.x, oldOrigin.y, nullptr);
    ::SetStretchBltMode(pDC->m_hDC, oldMode);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
}
