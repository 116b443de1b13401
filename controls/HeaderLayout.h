#pragma once
#include "framework/Profile.h"
#include <vector>

// What the skinned report-list header shows, apart from the window: which caption each column
// takes, where the sort triangle's edges run, and the column widths saved in the profile.

// Caption sets of the header, one per kind of list that owns it.
enum HeaderListKind {
    HEADER_KIND_MEDIA = 0,        // file lists and the play list: Name, Position, Type, ...
    HEADER_KIND_EXTENSIONS = 1,   // extension check lists: Extension
    HEADER_KIND_ALBUM_GROUPS = 2  // album group tree: Album Group Management (left-aligned)
};

// String id of column's caption. A header with the search layout (the file lists) skips the
// Library caption while the program is in search mode; unknown kinds have no caption (0).
UINT HeaderCaptionId(int listKind, BOOL searchLayout, BOOL searchMode, int column);
// DrawText format of the captions: one line, no prefix, "..." when too wide, top-aligned,
// centred except for the album group tree (left).
UINT HeaderCaptionFormat(int listKind);

// The bevelled sort triangle at the right end of a column whose right edge is x = right and
// whose bottom is y = bottom (the header's top is y = 0), for a header of the given height. Each
// edge is a polyline drawn with a 1-pixel pen (start point drawn, end point not): the lit edges
// in the button-highlight colour first, then the shaded ones in the button-shadow colour.
struct SortTriangle {
    POINT lit[3];
    int litCount;
    POINT shaded[3];
    int shadedCount;
};
SortTriangle BuildSortTriangle(int right, int bottom, int height, BOOL ascending);

// ---------------------------------------------------------------------------------------------
// Saved column widths: the raw-bytes profile value "ListCtrls\<control id>" of a list, in
// little-endian int32s: the column count, then the width of each column in index order.
struct HEADER_WIDTHS_BLOB {
    INT32 nCount;
    // INT32 widths[nCount] follow.
};

extern const char* const HEADER_WIDTHS_SECTION;  // "ListCtrls"
// Widths above this are not a plausible column: a value that holds one is not used.
const int HEADER_MAX_COLUMN_WIDTH = 4096;

// The widths of a saved value for a header of columnCount columns. FALSE (and widths emptied)
// when the value is too short for its count, the count is not columnCount, or a width is
// negative or implausibly large; bytes after the last width are ignored.
BOOL ParseHeaderWidths(const BYTE* data, UINT size, int columnCount, std::vector<int>& widths);

