#pragma once
#include "framework/Win.h"

// The layout of a packed device-independent bitmap as bitmap resources hold it: a
// BITMAPINFOHEADER, the colour table, then the pixel rows.

// Entries of the colour table: biClrUsed when set, else 2, 16 or 256 for 1, 4 and 8 bits per
// pixel and none for the deeper formats.
int DibColorCount(const BITMAPINFOHEADER& h);

// Bytes from the header to the first pixel row: the header's size (low 16 bits), the three
// colour masks of a BI_BITFIELDS bitmap with a plain 40-byte header, and the colour table.
DWORD DibBitsOffset(const BITMAPINFOHEADER& h);

// TRUE when `size` bytes hold the whole bitmap: a header of at least 40 bytes, a positive
// size, a supported depth, the colour table and every pixel row (uncompressed formats).
BOOL DibIsComplete(const void* data, DWORD size);

// The colour table as palette entries (red, green, blue; flags 0); `out` holds
// DibColorCount entries.
void DibPaletteEntries(const BITMAPINFOHEADER& h, PALETTEENTRY* out);
