#pragma once
#include "framework/Gdi.h"
#include <vector>

// The three bitmap strips of the skinned header face. Only the first pixel column of each is
// used, stretched to wherever it goes; a strip that is missing paints the button face colour.
struct HeaderSkin {
    CBitmap* left = nullptr;    // 2 pixels at each column's left end
    CBitmap* middle = nullptr;  // the whole header, then each column between its ends
    CBitmap* right = nullptr;   // 2 pixels at each column's right end
};

// One column as the header paints it.
struct HeaderColumn {
    CRect rect;
    CString caption;
};

// Paints a whole header face into dc: the middle strip over the client rectangle; per column,
// in index order, its strips, its caption (font, transparent, black, captionFormat) and, on the
// sort column, the bevelled sort triangle. The font may be null (the DC's own font is used).
void PaintSortHeader(CDC& dc, const CRect& client, const std::vector<HeaderColumn>& columns,
                     UINT captionFormat, int sortColumn, BOOL ascending, const HeaderSkin& skin,
                     CFont* font);
