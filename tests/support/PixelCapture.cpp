#include "PixelCapture.h"
#include <stdio.h>

namespace testing_support {

COLORREF CapturedPixels::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    uint32_t p = pixels[(size_t)y * (size_t)width + (size_t)x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool CapturedPixels::SaveBmp(const std::string& path) const
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    const int rowBytes = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + (DWORD)(rowBytes * height);
    ih.biSize = sizeof ih;
    ih.biWidth = width;
    ih.biHeight = height;  // bottom-up
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    fwrite(&fh, sizeof fh, 1, f);
    fwrite(&ih, sizeof ih, 1, f);
    std::vector<unsigned char> row((size_t)rowBytes);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[(size_t)y * (size_t)width + (size_t)x];
            row[(size_t)x * 3] = (unsigned char)(p & 0xFF);
            row[(size_t)x * 3 + 1] = (unsigned char)((p >> 8) & 0xFF);
            row[(size_t)x * 3 + 2] = (unsigned char)((p >> 16) & 0xFF);
        }
        fwrite(row.data(), 1, row.size(), f);
    }
    return fclose(f) == 0;
}

CapturedPixels CaptureWith(int width, int height, COLORREF background, void (*draw)(HDC, void*), void* ctx)
{
    CapturedPixels out;
    if (width <= 0 || height <= 0) return out;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, dib);
    HBRUSH brush = CreateSolidBrush(background);
    RECT all{0, 0, width, height};
    FillRect(mem, &all, brush);
    DeleteObject(brush);
    draw(mem, ctx);
    GdiFlush();
    out.width = width;
    out.height = height;
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    out.pixels.assign(p, p + (size_t)width * (size_t)height);
    for (uint32_t& v : out.pixels) v &= 0xFFFFFF;
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    return out;
}

CapturedPixels CaptureClient(HWND hwnd, COLORREF background, bool usePaint)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    struct Ctx {
        HWND hwnd;
        bool usePaint;
    } ctx{hwnd, usePaint};
    return CaptureWith(r.right - r.left, r.bottom - r.top, background,
                       [](HDC dc, void* c) {
                           Ctx* x = static_cast<Ctx*>(c);
                           if (x->usePaint)
                               SendMessageA(x->hwnd, WM_PAINT, (WPARAM)dc, 0);
                           else
                               SendMessageA(x->hwnd, WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT | PRF_ERASEBKGND);
                       },
                       &ctx);
}

CapturedPixels CaptureOnScreen(HWND hwnd, COLORREF background)
{
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT r{};
    GetClientRect(hwnd, &r);
    return CaptureWith(r.right - r.left, r.bottom - r.top, background,
                       [](HDC dc, void* c) {
                           HWND wnd = static_cast<HWND>(c);
                           HDC screen = GetDC(wnd);
                           RECT rc{};
                           GetClientRect(wnd, &rc);
                           BitBlt(dc, 0, 0, rc.right, rc.bottom, screen, 0, 0, SRCCOPY);
                           ReleaseDC(wnd, screen);
                       },
                       hwnd);
}

}  // namespace testing_support
