#pragma once
#include "framework/Gdi.h"

// Where DrawBitmapStretched puts a bitmap of the given size: with no rectangle at (0, 0) in its
// own size; with a rectangle whose right and bottom are both negative at the rectangle's left
// and top in its own size; otherwise the rectangle itself (the bitmap stretched to fill it).
CRect StretchTarget(const RECT* prc, CSize bitmapSize);

// Draws a bitmap through a memory device context (stretch mode HALFTONE, SRCCOPY) at the place
// StretchTarget gives. Nothing is drawn without a bitmap or a device context.
void DrawBitmapStretched(CDC* pDC, CBitmap* pBitmap, const RECT* prc = nullptr);
