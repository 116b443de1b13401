#pragma once
#include "framework/Gdi.h"

// Drawing services of the skinned controls: the skin palette, loading bitmap resources, the
// size of a loaded bitmap, and a back buffer that reaches the screen in one copy.

// The process-wide skin palette. It stays empty (no palette handle): selecting it changes
// nothing, which is right on every true-colour display.
extern CPalette g_skinPalette;
CPalette* GetSkinPalette();

// Loads the bitmap resource `name` (an integer id through MAKEINTRESOURCE) of the current
// resource module as a bitmap of the screen's format into `bitmap`, which must be empty.
// With `palette`, also builds a palette of the bitmap's colour table into it (bitmaps with
// 256 colours or fewer). FALSE when the resource does not exist,
// is not a complete bitmap, or the bitmap cannot be made (the bitmap object then stays empty).
BOOL LoadBitmapWithPalette(LPCSTR name, CBitmap* bitmap, CPalette* palette);
inline BOOL LoadBitmapWithPalette(UINT id, CBitmap* bitmap, CPalette* palette)
{
    return LoadBitmapWithPalette(MAKEINTRESOURCEA(id), bitmap, palette);
}

// Width and height of a bitmap (0 x 0 for none).
CSize GetBitmapSize(HBITMAP hBitmap);
// rect := (0, 0, width, height); returns the width.
int GetBitmapRect(HBITMAP hBitmap, CRect* rect);

// Copies the part `source` of a bitmap to (x, y) of dc; with the skin palette selected and
// realized in the bitmap's context when selectPalette is set. Nothing for no bitmap.
void DrawSkinBitmap(HDC dc, HBITMAP bitmap, int x, int y, const CRect& source, bool selectPalette);
// Stretches the whole bitmap over dest (a plain copy when the sizes agree).
void StretchSkinBitmap(HDC dc, HBITMAP bitmap, const CRect& dest);

// A paint in a memory bitmap: everything drawn on it between construction and destruction goes
// to the target in one BitBlt of `rect` when it is destroyed. Drawing uses the target's
// coordinates, so any rectangle of the target works (usually the client rectangle).
class CBufferDC : public CDC {
public:
    CBufferDC(CDC* target, const CRect& rect);
    ~CBufferDC() override;
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

private:
    CBitmap m_buffer;
    HGDIOBJ m_hOldBitmap = nullptr;
    CDC* m_pTarget;
    CRect m_rect;
    bool m_bReady = false;
};
