/*
 * Holds two fixed tables of bar buttons, one for each size, and works out positions, hit areas and
 * state changes from them. No window is touched and nothing is stored between calls: the caller
 * passes in the present state and gets back a value to act on. For a panel switch it must carry
 * out the returned steps and remember the panel named in the result.
 */
#include "shell/ButtonBarLogic.h"
#include "res/bitmaps.h"
#include "res/resource.h"

namespace {
// Indexed by BarButton. The home-page and logo buttons stand 134 (normal) or 107 (small)
// pixels left of the bar's right edge.
const BarButtonSpec kNormalSet[BAR_BUTTON_COUNT] = {
    {ID_BAR_SEARCH, BAR_KIND_HOVER, IDB_BAR_SEARCH, 23, 3, false, IDS_TIP_SEARCH_FILES, false},
    {ID_BAR_RESULTS, BAR_KIND_HOVER, IDB_BAR_RESULTS, 98, 3, false, IDS_TIP_ALBUM_MODE, false},
    {ID_BAR_PLAYLIST, BAR_KIND_PLAYLIST_TOGGLE, IDB_BAR_PLAYLIST, 173, 3, false, IDS_TIP_SHOW_PLAYLIST, true},
    {ID_BAR_CONFIG, BAR_KIND_CONFIG_TOGGLE, IDB_BAR_CONFIG, 248, 3, false, IDS_TIP_CONFIGURATION, true},
    {ID_BAR_EXIT, BAR_KIND_HOVER, IDB_BAR_EXIT, 323, 3, false, IDS_TIP_CLOSE, true},
    {ID_BAR_HOMEPAGE, BAR_KIND_PUSH, IDB_BAR_HOMEPAGE, 134, 20, true, IDS_TIP_HOMEPAGE, true},
    {ID_BAR_LOGO, BAR_KIND_HOVER, IDB_BAR_LOGO, 134, 20, true, IDS_TIP_HOMEPAGE, true},
};
const BarButtonSpec kSmallSet[BAR_BUTTON_COUNT] = {
    {ID_BAR_SEARCH, BAR_KIND_HOVER, IDB_BAR_SEARCH_SMALL, 5, 3, false, IDS_TIP_SEARCH_FILES, false},
    {ID_BAR_RESULTS, BAR_KIND_HOVER, IDB_BAR_RESULTS_SMALL, 65, 3, false, IDS_TIP_SHOW_RESULTS, false},
    {ID_BAR_PLAYLIST, BAR_KIND_PLAYLIST_TOGGLE, IDB_BAR_PLAYLIST_SMALL, 125, 3, false, IDS_TIP_SHOW_PLAYLIST, true},
    {ID_BAR_CONFIG, BAR_KIND_CONFIG_TOGGLE, IDB_BAR_CONFIG_SMALL, 185, 3, false, IDS_TIP_CONFIGURATION, true},
    {ID_BAR_EXIT, BAR_KIND_HOVER, IDB_BAR_EXIT_SMALL, 245, 3, false, IDS_TIP_CLOSE, false},
    {ID_BAR_HOMEPAGE, BAR_KIND_PUSH, IDB_BAR_HOMEPAGE_SMALL, 107, 20, true, IDS_TIP_HOMEPAGE, true},
    {ID_BAR_LOGO, BAR_KIND_HOVER, IDB_BAR_LOGO_SMALL, 107, 20, true, IDS_TIP_HOMEPAGE, true},
};

// Both bounds count as inside.
bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }
}

const BarButtonSpec& BarButtonOf(bool normalSet, int index)
{
    // An index outside 0..6 falls back to the search button, so the returned reference is valid
    // for whatever index comes in.
    if (index < 0 || index >= BAR_BUTTON_COUNT) index = BAR_SEARCH;
    return normalSet ? kNormalSet[index] : kSmallSet[index];
}

CPoint BarButtonOrigin(bool normalSet, int index, int barWidth)
{
    const BarButtonSpec& b = BarButtonOf(normalSet, index);
    // In a bar 800 wide the normal home-page button goes to x = 800 - 134 = 666; the search button
    // stays at 23 whatever the width.
    return CPoint(b.fromRight ? barWidth - b.x : b.x, b.y);
}

UINT StopFaceBitmap(bool normalSet) { return normalSet ? IDB_BAR_STOP : IDB_BAR_STOP_SMALL; }

bool IsInStopHoverArea(bool normalSet, CPoint pt)
{
    if (normalSet) return Within(pt.x, 23, 96) && Within(pt.y, 3, 76);
    return Within(pt.x, 5, 65) && Within(pt.y, 3, 63);
}

bool IsInStopClickArea(CPoint pt) { return Within(pt.x, 5, 78) && Within(pt.y, 3, 76); }

BarEnables SearchingEnables() { return BarEnables{false, false, false, false, false}; }

BarEnables EnablesAfterSearchEnd(int endCode, int foundFiles, const BarEnables& current)
{
    if (endCode == 21) return BarEnables{true, true, true, true, true};
    // With foundFiles at 0 the results button stays disabled and the other four are enabled.
    if (endCode == 22) return BarEnables{foundFiles > 0, true, true, true, true};
    return current;
}

PanelSwitch DecidePanelSwitch(BarPanel shown, bool propertyRowShown, BarPanel pressed)
{
    // Starts as "do nothing, same panel shown", so a path that fills in no steps leaves the pane
    // as it is.
    PanelSwitch s{BAR_PANEL_NONE, false, false, BAR_PANEL_NONE, shown};
    if (pressed == BAR_PANEL_NONE) return s;
    if (!propertyRowShown) {
        s.showRow = true;
        s.showPanel = pressed;
        s.after = pressed;
        return s;
    }
    if (shown == pressed) {
        s.hidePanel = pressed;
        s.hideRow = true;
        s.after = BAR_PANEL_NONE;
    } else if (shown != BAR_PANEL_NONE) {
        // With the play list shown and the configuration pressed: hide the play list, show the
        // configuration, and leave the row alone.
        s.hidePanel = shown;
        s.showPanel = pressed;
        s.after = pressed;
    }
    return s;
}
