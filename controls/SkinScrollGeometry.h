#pragma once
#include "framework/Geometry.h"

// The arithmetic of the skinned scroll bars (SkinScrollBar.h), apart from any window. Both bars
// work the same along their own axis; only the sizes differ:
//
//   horizontal: | left arrow 26 | track ...                          | right arrow 26 |
//   vertical:   top cap 11, up arrow 26, track ..., down arrow 26, bottom cap 11
//
// The thumb (26 long) moves between `thumbMin` and length - `thumbMaxInset`; position 0 of the
// attached list puts it at `thumbMin`, and length - `trackSpare` pixels stand for the list's
// whole scroll range.
struct SkinScrollAxis {
    bool vertical;
    int thumbMin;       // 25 / 36
    int thumbMaxInset;  // 51 / 62
    int trackSpare;     // 75 / 98
};
extern const SkinScrollAxis kSkinHScrollAxis;
extern const SkinScrollAxis kSkinVScrollAxis;

const int kSkinScrollThumbLength = 26;
const int kSkinScrollArrowLength = 26;

// How far a scroll bar's range lets its window scroll: the largest position (nMax less one
// page, as a page of p units shows p positions at once) above nMin; 0 when all fits.
int ScrollLimitOf(int nMin, int nMax, UINT nPage);

// Pixels of the bar per scroll unit of the list: (length - trackSpare) / limit. 0 when the list
// cannot scroll (limit 0) or the bar is too short to show a range; such a bar has no thumb and
// never scrolls by dragging.
double SkinScrollPixelsPerUnit(const SkinScrollAxis& axis, int length, int limit);

// The thumb kept inside the bar: at most length - thumbMaxInset, at least thumbMin (which wins
// on a bar too short for both).
int ClampSkinScrollThumb(const SkinScrollAxis& axis, int thumb, int length);

// Where the thumb shows a scroll position: the whole part of pixelsPerUnit x position, plus
// thumbMin, clamped.
int SkinScrollThumbFor(const SkinScrollAxis& axis, double pixelsPerUnit, int position, int length);

// Dragging: the thumb's middle follows the pointer.
inline int SkinScrollThumbUnder(int point) { return point - kSkinScrollThumbLength / 2; }

// Dragging: the scroll units from `position` to the position the thumb stands for (the whole
// part of (thumb - thumbMin) / pixelsPerUnit); 0 when pixelsPerUnit is not positive.
int SkinScrollDragUnits(const SkinScrollAxis& axis, int thumb, double pixelsPerUnit, int position);

// The parts of a bar under a client point.
enum SkinScrollPart {
    SKIN_SCROLL_NOWHERE = 0,  // the track (or outside the bar)
    SKIN_SCROLL_BACK,         // the left or up arrow
    SKIN_SCROLL_FORWARD,      // the right or down arrow
    SKIN_SCROLL_THUMB
};

// Hit areas. Horizontal: left arrow (0, 0)-(26, 20), right arrow (width - 26, 0)-(width, 20),
// thumb (x, 0)-(x + 26, 20). Vertical: up arrow (0, 11)-(12, 37), down arrow
// (0, height - 37)-(12, height - 11), thumb (0, y)-(12, y + 26). The thumb is drawn over the
// arrows' ends and wins where they meet; a bar showing no thumb has none to hit.
SkinScrollPart HitSkinScroll(const SkinScrollAxis& axis, CPoint point, int length, int thumb, bool thumbShown);

// What a release of the left button scrolls, as a WM_HSCROLL / WM_VSCROLL code, or -1 for
// nothing: on an arrow one line that way (the vertical bar only when that arrow was the one
// held); elsewhere outside the thumb, unless the thumb was pressed, one page towards the point.
struct SkinScrollPress {
    bool backHeld = false;
    bool forwardHeld = false;
    bool thumbPressed = false;
};
int SkinScrollReleaseCode(const SkinScrollAxis& axis, SkinScrollPart hit, const SkinScrollPress& press, int thumb,
                          int point);

// The line code of an arrow: SB_LINELEFT / SB_LINERIGHT (horizontal), SB_LINEUP / SB_LINEDOWN.
int SkinScrollLineCode(const SkinScrollAxis& axis, bool forward);
