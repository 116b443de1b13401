/*
 * Paints the header in layers, back to front: the middle strip over the full client area, then for
 * each column its three strip pieces, its caption and, on the sorted one, the triangle. The order
 * matters because later layers cover earlier ones. The DC's font, colours and modes are put back
 * at the end.
 */
#include "controls/SortHeaderPainter.h"
#include "controls/HeaderLayout.h"

namespace {
// Stretches the first pixel column (at most 15 pixels high) of a strip over the rectangle.
void BlitStrip(CDC& dc, CDC& stripDC, CBitmap* strip, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return;
    BITMAP bm;
    if (!strip || !strip->m_hObject || !strip->GetBitmap(&bm) || bm.bmWidth < 1 || bm.bmHeight < 1) {
        dc.FillSolidRect(x, y, w, h, GetSysColor(COLOR_BTNFACE));
        return;
    }
    CBitmap* old = stripDC.SelectObject(strip);
    // The source is one pixel wide and at most 15 high: a strip 20 high gives its top 15 rows, one
    // 10 high gives all 10.
    dc.StretchBlt(x, y, w, h, &stripDC, 0, 0, 1, bm.bmHeight < 15 ? bm.bmHeight : 15, SRCCOPY);
    stripDC.SelectObject(old);
}

void DrawPolyline(CDC& dc, COLORREF colour, const POINT* points, int count)
{
    // The pen must be out of the DC before it is destroyed, hence the restore at the end. At least
    // one point is required, as points[0] is read unchecked.
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(points[0]);
    for (int i = 1; i < count; ++i) dc.LineTo(points[i]);
    dc.SelectObject(old);
}
}  // namespace

void PaintSortHeader(CDC& dc, const CRect& client, const std::vector<HeaderColumn>& columns,
                     UINT captionFormat, int sortColumn, BOOL ascending, const HeaderSkin& skin,
                     CFont* font)
{
    CDC stripDC;
    stripDC.CreateCompatibleDC(&dc);
    int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    BlitStrip(dc, stripDC, skin.middle, client.left, client.top, client.Width(), client.Height());

    CFont* oldFont = font && font->m_hObject ? dc.SelectObject(font) : nullptr;
    int oldBk = dc.SetBkMode(TRANSPARENT);
    COLORREF oldText = dc.SetTextColor(RGB(0, 0, 0));
    for (size_t i = 0; i < columns.size(); ++i) {
        CRect r = columns[i].rect;
        const int W = r.Width(), H = r.Height();
        BlitStrip(dc, stripDC, skin.left, r.left, r.top, 2, H);
        // A column from 40 to 140 gets its ends at 40-42 and 138-140 and the middle at 42-138. At
        // a width of 4 or less the middle has no width left and BlitStrip skips it.
        BlitStrip(dc, stripDC, skin.middle, r.left + 2, 0, W - 4, H);
        BlitStrip(dc, stripDC, skin.right, r.right - 2, 0, 2, H);
        CRect text = r;
        dc.DrawText(columns[i].caption, &text, captionFormat);
        if ((int)i == sortColumn) {
            // Drawn after the caption, so the triangle stays visible over a long text.
            SortTriangle t = BuildSortTriangle(r.right, r.bottom, H, ascending);
            DrawPolyline(dc, GetSysColor(COLOR_BTNHIGHLIGHT), t.lit, t.litCount);
            DrawPolyline(dc, GetSysColor(COLOR_BTNSHADOW), t.shaded, t.shadedCount);
        }
    }
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldBk);
    if (oldFont) dc.SelectObject(oldFont);
    dc.SetStretchBltMode(oldMode);
}
