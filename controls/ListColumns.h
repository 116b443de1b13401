#pragma once
// The columns of the media lists (the file lists and the play list) are described by one text:
// "caption,width" pairs separated by ";" (",0;,0;,0" makes three columns without captions and
// of width 0: the lists' headers draw their own captions).
#include "framework/ListCtrl.h"
#include "framework/String.h"
#include <vector>

struct ListColumnSpec {
    CString caption;
    int nWidth = 0;
};

// The pairs of a column text, in order. From each position the caption runs to the next ",";
// the width is the decimal number after it up to the next ";" (or the end; anything that is not
// a digit ends the number, no digits read as 0, and widths are capped at 0x7FFF); the next pair
// starts after that ";". Parsing ends where no "," is left.
std::vector<ListColumnSpec> ParseColumnSpec(const char* spec);

// Appends one column per pair of the text at index nColumnCount, which grows by one per column
// the list takes; the column landing at index nRightAligned is right-aligned, all others
// left-aligned. FALSE as soon as the list refuses a column (the columns added so far stay).
BOOL AppendSpecColumns(CListCtrl& list, const char* spec, int& nColumnCount, int nRightAligned = -1);
