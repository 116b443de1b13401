#pragma once
#include "framework/Geometry.h"
#include "framework/String.h"
#include <functional>
#include <vector>

// Where the tree-grid draws the parts of one row: the node image, the tree lines and the
// expand box. Pure arithmetic, so that it is tested without a window.
//
// W and H are the image width and height, L the left edge of the row's bounds (it moves with
// horizontal scrolling), T and B the row's top and bottom, CW the width of column 0. X(k) is the
// middle of the slot of level k, Y the middle height of the image. Halvings are floored, except
// the two the comments name.

struct TreeGridRowMetrics {
    int left;         // L
    int top;          // T
    int bottom;       // B
    int imageWidth;   // W
    int imageHeight;  // H
    int columnWidth;  // CW
};

// What the drawing needs to know about the row's node.
struct TreeGridNodeShape {
    int indent;            // 1 for a root
    bool isRoot;
    bool isLastChild;      // the last child of its parent (roots: ignored)
    bool hasChildren;      // gets an expand box
    bool expanded;         // minus sign and a line towards the first child
    // The levels of the ancestors that are not roots and not the last child of their parent:
    // their lines pass through this row.
    std::vector<int> continuingAncestorLevels;
};

struct TreeGridLine {
    POINT from;  // drawn
    POINT to;    // not drawn (as with LineTo)
};

struct TreeGridRowLayout {
    bool drawImage = false;      // false: neither the image nor the lines nor the box
    CPoint imagePos;
    int imageDrawWidth = 0;      // the image is cut to this width at column 0's right edge
    std::vector<TreeGridLine> lines;  // lines pen
    bool hasBox = false;
    CRect box;                        // box brush inside, box pen frame
    std::vector<TreeGridLine> sign;   // sign pen: plus or minus
};

int FloorHalf(int v);  // v / 2 taken towards minus infinity

int TreeGridSlotX(const TreeGridRowMetrics& m, int level);  // X(k)
int TreeGridMiddleY(const TreeGridRowMetrics& m);           // Y

// The expand box of a node at indent: centred at (X(indent), Y), W / 2 + 3 wide, H / 2 + 3 high.
CRect TreeGridExpandBoxRect(const TreeGridRowMetrics& m, int indent);

TreeGridRowLayout LayoutTreeGridRow(const TreeGridRowMetrics& m, const TreeGridNodeShape& shape);

// Cuts a text that does not fit: an empty text, or one whose width plus margin is less than
// width, comes back unchanged; otherwise characters (never half a double-byte character) are
// removed from the end until the rest plus "..." plus margin is narrower than width, or one
// character is left, and "..." is appended. At most 259 bytes of the text are considered.
typedef std::function<int(const char* text, int length)> TextWidthFn;
CString FitTextWithEllipsis(const TextWidthFn& measure, const CString& text, int width, int margin);

// The right edge of an in-place editor after typing: when the text width + 5 exceeds the
// editor's client width, left + text width + 5, at most the list's client right edge; else
// the current right edge.
int WidenEditorRight(int editorLeft, int editorRight, int editorClientWidth, int textWidth,
                     int listClientRight);
