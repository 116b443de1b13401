/*
 * Computes what the list header shows without touching a window: caption string ids and text
 * format, the edge points of the sort triangle, and column widths decoded from saved bytes. The
 * functions are independent and keep no state, so results depend on the arguments alone.
 */
#include "controls/HeaderLayout.h"
#include "res/resource.h"
#include <string.h>

const char* const HEADER_WIDTHS_SECTION = "ListCtrls";

// Captions are found by offset, so the string ids of one set must stay consecutive and in column
// order. In the search case column 2 gives IDS_HEADER_NAME + 2, but column 3 gives IDS_HEADER_NAME
// + 4.
UINT HeaderCaptionId(int listKind, BOOL searchLayout, BOOL searchMode, int column)
{
    if (column < 0) return 0;
    switch (listKind) {
    case HEADER_KIND_MEDIA:
        // The search layout has no Library column: Size and Time move one column left.
        if (searchLayout && searchMode && column >= 3) return IDS_HEADER_NAME + column + 1;
        return IDS_HEADER_NAME + column;
    case HEADER_KIND_EXTENSIONS:
        return IDS_HEADER_EXTENSION + column;
    case HEADER_KIND_ALBUM_GROUPS:
        return IDS_HEADER_ALBUM_GROUP + column;
    default:
        return 0;
    }
}

UINT HeaderCaptionFormat(int listKind)
{
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_TOP;
    return format | (listKind == HEADER_KIND_ALBUM_GROUPS ? DT_LEFT : DT_CENTER);
}

SortTriangle BuildSortTriangle(int right, int bottom, int height, BOOL ascending)
{
    // With right 100, bottom 16 and height 16, q is 4; the ascending lit edge runs (92,4),
    // (96,11), (86,11).
    const int R = right, B = bottom, q = height / 4;
    SortTriangle t;
    if (ascending) {
        // Pointing up: lit right side and base, shaded left side.
        t.lit[0] = {R - 2 * q, q};
        t.lit[1] = {R - q, B - q - 1};
        t.lit[2] = {R - 3 * q - 2, B - q - 1};
        t.litCount = 3;
        t.shaded[0] = {R - 3 * q - 1, B - q - 1};
        t.shaded[1] = {R - 2 * q, q - 1};
        t.shadedCount = 2;
    } else {
        // Pointing down: lit right side, shaded left side and top.
        t.lit[0] = {R - q - 1, q};
        t.lit[1] = {R - 2 * q - 1, B - q};
        t.litCount = 2;
        t.shaded[0] = {R - 2 * q - 2, B - q};
        t.shaded[1] = {R - 3 * q - 1, q};
        t.shaded[2] = {R - q - 1, q};
        t.shadedCount = 3;
    }
    return t;
}

static INT32 ReadInt32(const BYTE* p)
{
    return (INT32)((UINT32)p[0] | (UINT32)p[1] << 8 | (UINT32)p[2] << 16 | (UINT32)p[3] << 24);
}

BOOL ParseHeaderWidths(const BYTE* data, UINT size, int columnCount, std::vector<int>& widths)
{
    widths.clear();
    if (!data || size < 4) return FALSE;
    INT32 count = ReadInt32(data);
    if (count < 0 || count != columnCount) return FALSE;
    // The sum is done in 64 bits, so a huge count cannot wrap round and pass as a short value.
    if ((ULONGLONG)size < 4 + 4 * (ULONGLONG)count) return FALSE;
    // Widths are gathered in a local vector and swapped in at the end, so a bad width leaves the
    // caller's vector empty, not half filled.
    std::vector<int> read((size_t)count);
    for (INT32 i = 0; i < count; ++i) {
        INT32 w = ReadInt32(data + 4 + 4 * (size_t)i);
        if (w < 0 || w > HEADER_MAX_COLUMN_WIDTH) return FALSE;
        read[(size_t)i] = w;
    }
    widths.swap(read);
    return TRUE;
}

