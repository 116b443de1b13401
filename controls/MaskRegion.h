#pragma once
#include "framework/Geometry.h"
#include <stdint.h>
#include <vector>

// A window cut to the shape of a mask picture: every pixel of the mask that is exactly black
// has no window area; the rest of the window (and whatever lies outside the mask) keeps its
// area. Kept apart from any window so the shape can be checked directly.

// The window area left of a width x height window whose top-left part is covered by a
// maskWidth x maskHeight mask (pixels 0x00RRGGBB, rows top-down), as rectangles that do not
// overlap: the runs of kept pixels of each row, with equal runs of neighbouring rows joined.
std::vector<CRect> MaskWindowRects(int width, int height, const uint32_t* mask, int maskWidth, int maskHeight);

// The frame of its five-frame strip a shaped two-state button shows: pressed (state 1) frame 1,
// focused (2) frame 3, keyboard highlight (3) frame 4, normal (0) frame 1 when switched on,
// else frame 0.
int ShapedToggleFrame(int state, bool toggled);
