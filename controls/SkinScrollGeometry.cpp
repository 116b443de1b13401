/*
 * Converts between a list's scroll positions and thumb pixels, and turns mouse points into scroll
 * codes. Range and page give a limit, limit and bar length give pixels per unit, and that scale
 * serves both display and dragging. Nothing is kept between calls, so the caller must pass a
 * scale, length and thumb that belong together.
 */
#include "controls/SkinScrollGeometry.h"
#include "framework/Win.h"

const SkinScrollAxis kSkinHScrollAxis = {false, 25, 51, 75};
const SkinScrollAxis kSkinVScrollAxis = {true, 36, 62, 98};

int ScrollLimitOf(int nMin, int nMax, UINT nPage)
{
    // A page of 0 takes nothing off. Range 0 to 99 with page 10 gives 99 - 9 - 0 = 90.
    const long long page = nPage > 0 ? (long long)nPage - 1 : 0;
    const long long limit = (long long)nMax - page - nMin;
    return limit > 0 ? (int)limit : 0;
}

double SkinScrollPixelsPerUnit(const SkinScrollAxis& axis, int length, int limit)
{
    if (limit <= 0 || length <= axis.trackSpare) return 0.0;
    return (double)(length - axis.trackSpare) / (double)limit;
}

int ClampSkinScrollThumb(const SkinScrollAxis& axis, int thumb, int length)
{
    const int most = length - axis.thumbMaxInset;
    if (thumb > most) thumb = most;
    if (thumb < axis.thumbMin) thumb = axis.thumbMin;
    return thumb;
}

int SkinScrollThumbFor(const SkinScrollAxis& axis, double pixelsPerUnit, int position, int length)
{
    // A horizontal bar 275 long with limit 100 has 2.0 pixels per unit: position 30 gives 60 + 25
    // = 85, position 100 gives 225, clamped to 224.
    return ClampSkinScrollThumb(axis, (int)(pixelsPerUnit * position) + axis.thumbMin, length);
}

int SkinScrollDragUnits(const SkinScrollAxis& axis, int thumb, double pixelsPerUnit, int position)
{
    if (pixelsPerUnit <= 0.0) return 0;
    const int target = (int)((thumb - axis.thumbMin) / pixelsPerUnit);
    // A relative step, negative when the thumb was dragged back.
    return target - position;
}

SkinScrollPart HitSkinScroll(const SkinScrollAxis& axis, CPoint point, int length, int thumb, bool thumbShown)
{
    CRect back, forward, knob;
    if (axis.vertical) {
        back = CRect(0, 11, 12, 37);
        forward = CRect(0, length - 37, 12, length - 11);
        knob = CRect(0, thumb, 12, thumb + kSkinScrollThumbLength);
    } else {
        back = CRect(0, 0, kSkinScrollArrowLength, 20);
        forward = CRect(length - kSkinScrollArrowLength, 0, length, 20);
        knob = CRect(thumb, 0, thumb + kSkinScrollThumbLength, 20);
    }
    // Tested first because a thumb at its minimum shares one pixel with the back arrow (25
    // horizontally, 36 vertically).
    if (thumbShown && knob.PtInRect(point)) return SKIN_SCROLL_THUMB;
    if (back.PtInRect(point)) return SKIN_SCROLL_BACK;
    if (forward.PtInRect(point)) return SKIN_SCROLL_FORWARD;
    return SKIN_SCROLL_NOWHERE;
}

int SkinScrollLineCode(const SkinScrollAxis& axis, bool forward)
{
    if (axis.vertical) return forward ? SB_LINEDOWN : SB_LINEUP;
    return forward ? SB_LINERIGHT : SB_LINELEFT;
}

int SkinScrollReleaseCode(const SkinScrollAxis& axis, SkinScrollPart hit, const SkinScrollPress& press, int thumb,
                          int point)
{
    if (hit == SKIN_SCROLL_BACK || hit == SKIN_SCROLL_FORWARD) {
        const bool forward = hit == SKIN_SCROLL_FORWARD;
        if (axis.vertical && !(forward ? press.forwardHeld : press.backHeld)) return -1;
        return SkinScrollLineCode(axis, forward);
    }
    // A drag that ends over the track must not also scroll a page.
    if (hit == SKIN_SCROLL_THUMB || press.thumbPressed) return -1;
    const bool towardsEnd = thumb < point;
    if (axis.vertical) return towardsEnd ? SB_PAGEDOWN : SB_PAGEUP;
    return towardsEnd ? SB_PAGERIGHT : SB_PAGELEFT;
}
