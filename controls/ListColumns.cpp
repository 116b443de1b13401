/*
 * Turns a column text into captions and widths, then inserts them into a list one by one.
 */
#include "controls/ListColumns.h"
#include <string.h>

std::vector<ListColumnSpec> ParseColumnSpec(const char* spec)
{
    std::vector<ListColumnSpec> columns;
    if (!spec) return columns;
    const char* pos = spec;
    for (;;) {
        const char* comma = strchr(pos, ',');
        if (!comma) break;
        ListColumnSpec column;
        column.caption = CString(pos, (int)(comma - pos));
        const char* p = comma + 1;
        long width = 0;
        while (*p >= '0' && *p <= '9') {
            // Tested before multiplying, so the value stays at or below 327,669 and cannot
            // overflow; "99999" ends up as 32767.
            if (width < 0x7FFF) width = width * 10 + (*p - '0');
            ++p;
        }
        column.nWidth = width > 0x7FFF ? 0x7FFF : (int)width;
        columns.push_back(column);
        // Searching from the comma skips whatever follows the digits: "Name,120px;Size,80" gives
        // widths 120 and 80.
        const char* semicolon = strchr(comma + 1, ';');
        if (!semicolon) break;
        pos = semicolon + 1;
    }
    return columns;
}

BOOL AppendSpecColumns(CListCtrl& list, const char* spec, int& nColumnCount, int nRightAligned)
{
    if (!list.m_hWnd) return FALSE;
    for (const ListColumnSpec& column : ParseColumnSpec(spec)) {
        int format = nColumnCount == nRightAligned ? LVCFMT_RIGHT : LVCFMT_LEFT;
        if (list.InsertColumn(nColumnCount, column.caption, format, column.nWidth) < 0) return FALSE;
        // Counted only after a successful insert, so after a refusal the caller's count still
        // matches the columns added.
        ++nColumnCount;
    }
    return TRUE;
}
