/*
 * Computes the geometry of one tree-grid row and the text fitting for its cells, without touching
 * a window. LayoutTreeGridRow turns row metrics and a node shape into an image position, line
 * segments and an expand box, all built on the slot middle X and the height Y that two small
 * helpers supply. Text widths come in through a callback, so the fitting code needs no device
 * context. Nothing is kept between calls.
 */
#include "controls/TreeGridLayout.h"
#include <algorithm>
#include <string.h>

// Plain division would turn -3 into -1; this gives -2, so halves don't shift by a pixel when a
// value goes negative.
int FloorHalf(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

int TreeGridSlotX(const TreeGridRowMetrics& m, int level)
{
    // Half an image left of where that level's image starts: with left 0 and width 16, level 1
    // gives 8 while the image begins at 16.
    return m.left + level * m.imageWidth - FloorHalf(m.imageWidth);
}

int TreeGridMiddleY(const TreeGridRowMetrics& m)
{
    return m.top + FloorHalf(m.bottom - m.imageHeight - m.top) + FloorHalf(m.imageWidth);
}

CRect TreeGridExpandBoxRect(const TreeGridRowMetrics& m, int indent)
{
    int x = TreeGridSlotX(m, indent);
    int y = TreeGridMiddleY(m);
    int w = FloorHalf(m.imageWidth) + 3;
    int h = FloorHalf(m.imageHeight) + 3;
    // For 16-pixel images w is 11, so with x = 8 the box covers pixels 3 to 13, evenly around x.
    int left = x - FloorHalf(w);
    int top = y - FloorHalf(h);
    return CRect(left, top, left + w, top + h);
}

static TreeGridLine Line(int x1, int y1, int x2, int y2) { return TreeGridLine{{x1, y1}, {x2, y2}}; }

TreeGridRowLayout LayoutTreeGridRow(const TreeGridRowMetrics& m, const TreeGridNodeShape& shape)
{
    TreeGridRowLayout out;
    const int W = m.imageWidth, H = m.imageHeight, L = m.left, T = m.top, B = m.bottom;
    const int CW = m.columnWidth;
    const int k = shape.indent;

    // The image; (B - H - T) / 2 truncates towards zero here.
    out.imagePos = CPoint(L + k * W, (B - H) - (B - H - T) / 2);
    out.imageDrawWidth = W;
    if (L + (k + 1) * W > CW - 2) out.imageDrawWidth = CW - L - k * W;
    // A width of exactly 0 goes on, since the lines and box lie left of the image.
    if (out.imageDrawWidth < 0) {
        out.imageDrawWidth = 0;
        return out;  // no image, no lines, no box
    }
    out.drawImage = true;

    const int X = TreeGridSlotX(m, k);
    const int Y = TreeGridMiddleY(m);
    if (!shape.isRoot) {
        out.lines.push_back(Line(X, Y, std::min(L + k * W, CW), Y));
        // A last child's line stops at its own branch; otherwise it runs to the bottom to meet the
        // next row.
        out.lines.push_back(shape.isLastChild ? Line(X, T, X, Y) : Line(X, T, X, B));
        for (int level : shape.continuingAncestorLevels) {
            int ax = TreeGridSlotX(m, level);
            out.lines.push_back(Line(ax, T, ax, B));
        }
    }
    if (shape.hasChildren) {
        out.hasBox = true;
        out.box = TreeGridExpandBoxRect(m, k);
        // The end point isn't drawn, so +3 yields five pixels centred on X.
        out.sign.push_back(Line(X - 2, Y, X + 3, Y));
        if (!shape.expanded) {
            out.sign.push_back(Line(X, Y - 2, X, Y + 3));
        } else {
            // Towards the first child; this division truncates towards zero.
            out.lines.push_back(Line(X + W, T + H + (B - H - T) / 2, X + W, B));
        }
    }
    return out;
}

// Byte offsets at which the characters of text begin (double-byte characters of the ANSI code
// page count as one).
static std::vector<int> CharStarts(const char* text, int length)
{
    std::vector<int> starts;
    for (int i = 0; i < length;) {
        starts.push_back(i);
        // A lead byte that ends the text counts as one character, which keeps the index within
        // length.
        i += (AfxIsLeadByteAt(text, i) && i + 1 < length) ? 2 : 1;
    }
    return starts;
}

CString FitTextWithEllipsis(const TextWidthFn& measure, const CString& text, int width, int margin)
{
    const int kMaxBytes = 259;
    if (text.IsEmpty()) return text;
    // The whole text is measured here, so one that fits is returned uncut even beyond kMaxBytes.
    if (measure(text, text.GetLength()) + margin < width) return text;
    std::vector<int> starts = CharStarts(text, text.GetLength());
    // The buffer holds at most 259 bytes of the text.
    int n = (int)starts.size();
    while (n > 1 && (n < (int)starts.size() ? starts[n] : text.GetLength()) > kMaxBytes) --n;
    const int dots = measure("...", 3);
    // Byte length of the first chars characters; the full count has no following start, hence the
    // text length.
    auto bytes = [&](int chars) { return chars < (int)starts.size() ? starts[chars] : text.GetLength(); };
    while (n > 1 && measure(text, bytes(n)) + dots + margin >= width) --n;
    return text.Left(bytes(n)) + "...";
}

int WidenEditorRight(int editorLeft, int editorRight, int editorClientWidth, int textWidth,
                     int listClientRight)
{
    if (textWidth + 5 <= editorClientWidth) return editorRight;
    return std::min(editorLeft + textWidth + 5, listClientRight);
}
