/*
 * Finds where the parts of a packed bitmap lie and checks that a block of bytes holds them all.
 * DibIsComplete should pass before the other functions are used on unchecked data, since they read
 * the header and table without knowing the size.
 */
#include "controls/SkinDib.h"

int DibColorCount(const BITMAPINFOHEADER& h)
{
    if (h.biClrUsed) return (int)h.biClrUsed;
    switch (h.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

DWORD DibBitsOffset(const BITMAPINFOHEADER& h)
{
    DWORD offset = h.biSize & 0xFFFF;
    // Larger headers contain the masks themselves; after a plain one they take 12 bytes more, 52
    // in all without colours.
    if (h.biCompression == BI_BITFIELDS && offset == sizeof(BITMAPINFOHEADER)) offset += 3 * sizeof(DWORD);
    return offset + 4 * (DWORD)DibColorCount(h);
}

BOOL DibIsComplete(const void* data, DWORD size)
{
    if (!data || size < sizeof(BITMAPINFOHEADER)) return FALSE;
    const BITMAPINFOHEADER& h = *(const BITMAPINFOHEADER*)data;
    if ((h.biSize & 0xFFFF) < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0) return FALSE;
    if (h.biPlanes != 1) return FALSE;
    switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return FALSE;
    }
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return FALSE;
    // Also bounds what DibPaletteEntries writes to 256 entries.
    if (h.biClrUsed > 256) return FALSE;
    // Negative heights mark top-down bitmaps; widening before negating keeps the lowest LONG from
    // overflowing.
    const unsigned long long rows = h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits need 30 bytes and take 32.
    const unsigned long long stride = (((unsigned long long)h.biWidth * h.biBitCount + 31) / 32) * 4;
    return (unsigned long long)DibBitsOffset(h) + stride * rows <= size;
}

void DibPaletteEntries(const BITMAPINFOHEADER& h, PALETTEENTRY* out)
{
    const RGBQUAD* table = (const RGBQUAD*)((const BYTE*)&h + (h.biSize & 0xFFFF));
    const int count = DibColorCount(h);
    for (int i = 0; i < count; ++i) {
        out[i].peRed = table[i].rgbRed;
        out[i].peGreen = table[i].rgbGreen;
        out[i].peBlue = table[i].rgbBlue;
        out[i].peFlags = 0;
    }
}
