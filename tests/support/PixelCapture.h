#pragma once
#include "framework/Win.h"
#include <stdint.h>
#include <string>
#include <vector>

namespace testing_support {

// The pixels a window draws into a memory device context (32-bit top-down DIB).
class CapturedPixels {
public:
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB

    // The colour at (x, y) as a COLORREF; CLR_INVALID outside.
    COLORREF At(int x, int y) const;
    // Writes a 24-bit .bmp file (to look at what was drawn).
    bool SaveBmp(const std::string& path) const;
};

// Fills a width x height DIB with background, then has the window paint its client area into
// it (WM_PRINTCLIENT, or WM_PAINT with the DC in wParam when usePaint is set).
CapturedPixels CaptureClient(HWND hwnd, COLORREF background = RGB(255, 0, 255), bool usePaint = false);

// The client area of a window as it is on the screen, its child windows included (each cut to
// its window region): the window and its children are repainted first, then copied from the
// window's device context.
CapturedPixels CaptureOnScreen(HWND hwnd, COLORREF background = RGB(255, 0, 255));

// Runs draw(dc, ctx) on a memory DC of the given size, filled with background first, and
// returns what was drawn.
CapturedPixels CaptureWith(int width, int height, COLORREF background, void (*draw)(HDC, void*), void* ctx);
template <class F> CapturedPixels CaptureDrawing(int width, int height, COLORREF background, F draw)
{
    return CaptureWith(width, height, background, [](HDC dc, void* c) { (*static_cast<F*>(c))(dc); }, &draw);
}

}  // namespace testing_support
