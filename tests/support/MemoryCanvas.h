#pragma once
// A memory device context with a screen-compatible bitmap of its own selected, filled with one
// colour: a surface to draw on and read pixels back from.
#include "framework/Gdi.h"
#include <gtest/gtest.h>

namespace testing_support {

struct MemoryCanvas {
    CDC dc;
    CBitmap bmp;
    CGdiObject* old = nullptr;  // the DC's bitmap before ours; null once Release ran
    int w, h;

    MemoryCanvas(int width = 40, int height = 40, COLORREF fill = RGB(255, 255, 255)) : w(width), h(height)
    {
        CClientDC screen(nullptr);
        EXPECT_TRUE(dc.CreateCompatibleDC(&screen));
        EXPECT_TRUE(bmp.CreateCompatibleBitmap(&screen, w, h));
        old = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
    ~MemoryCanvas() { Release(); }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    // Takes the bitmap out of the DC, so it can be handed on (its drawing stays in it).
    void Release()
    {
        if (old) dc.SelectObject(old);
        old = nullptr;
    }
};

}
