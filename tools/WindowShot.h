#pragma once
// Shared by the tools that draw the program's panels into pictures: letting the windows paint,
// and saving a window's pixels (the null display driver keeps them) as a 24-bit BMP file.
#include "controls/FontManager.h"
#include "library/DataFiles.h"
#include <stdio.h>
#include <string>

inline void Pump()
{
    MSG msg;
    for (int i = 0; i < 50; ++i) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
}

inline bool SaveWindow(HWND wnd, const std::string& path)
{
    RECT rc;
    GetWindowRect(wnd, &rc);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    HDC screen = GetDC(wnd);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    GdiFlush();
    int stride = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + stride * h;
    FILE* f = fopen(path.c_str(), "wb");
    bool ok = f && fwrite(&fh, sizeof fh, 1, f) == 1 && fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f) == 1 &&
              fwrite(bits, stride * h, 1, f) == 1;
    if (f) fclose(f);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(wnd, screen);
    return ok;
}

// The data files in the temporary folder; the program font of the user's settings in force.
inline void PrepareShotProgram()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    SetDataFolder(temp);
    g_fontManager.CreateSettings();
    g_fontManager.LoadFontType();
    g_fontManager.LoadSettings();
    g_fontManager.CreateCurrentFont();
    g_fontManager.PublishSharedFont();
}
