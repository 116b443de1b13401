#pragma once
#include "framework/Win.h"

// The tests link the flat skin (tools/make_skin.py --flat): every frame of a strip is one
// colour that names the bitmap and the frame, so one pixel read back tells what was drawn.
namespace flat_skin {

const BYTE kFrameRed[5] = {0x10, 0x50, 0x90, 0xC0, 0xF0};
const BYTE kPlainRed = 0x60;   // a plain bitmap's body ...
const BYTE kMarginRed = 0x30;  // ... and its last column and row

inline COLORREF FrameColor(UINT bitmapId, int frame)
{
    return RGB(kFrameRed[frame], bitmapId & 0xFF, (bitmapId >> 8) & 0xFF);
}
inline COLORREF PlainColor(UINT bitmapId) { return RGB(kPlainRed, bitmapId & 0xFF, (bitmapId >> 8) & 0xFF); }
inline COLORREF MarginColor(UINT bitmapId) { return RGB(kMarginRed, bitmapId & 0xFF, (bitmapId >> 8) & 0xFF); }

// The frame a colour names (-1: none) and the bitmap it belongs to (0: none).
inline int FrameOf(COLORREF c)
{
    for (int k = 0; k < 5; ++k)
        if (GetRValue(c) == kFrameRed[k]) return k;
    return -1;
}
inline UINT BitmapOf(COLORREF c) { return GetGValue(c) | (GetBValue(c) << 8); }

}  // namespace flat_skin
