#pragma once
// The button bar's arithmetic and decisions, apart from its windows: the two button sets and
// where each button goes, the rectangles that stop a running search, which buttons a search
// start or end enables, and what a panel switch does to the property pane.
#include "framework/Geometry.h"
#include "framework/Win.h"

// Button indexes of a set, in the order of the keyboard's walk through the bar.
enum BarButton {
    BAR_SEARCH = 0,     // search / stop search
    BAR_RESULTS = 1,    // search results / album mode
    BAR_PLAYLIST = 2,   // play-list panel toggle
    BAR_CONFIG = 3,     // configuration panel toggle
    BAR_EXIT = 4,
    BAR_HOMEPAGE = 5,
    BAR_LOGO = 6,       // created hidden and never shown
    BAR_BUTTON_COUNT = 7
};

// The bar's command ids.
enum : UINT {
    ID_BAR_CONFIG = 1018,
    ID_BAR_SEARCH = 1019,
    ID_BAR_RESULTS = 1020,
    ID_BAR_PLAYLIST = 1021,
    ID_BAR_HOMEPAGE = 1022,
    ID_BAR_EXIT = 1023,
    ID_BAR_NOTHING = 1024,  // answered, does nothing
    ID_BAR_LOGO = 1025,
};

enum BarButtonKind { BAR_KIND_HOVER, BAR_KIND_PUSH, BAR_KIND_PLAYLIST_TOGGLE, BAR_KIND_CONFIG_TOGGLE };

// One button of one set: its strip, where it goes (x from the right edge when fromRight: the
// bar's width minus x), its tooltip, and whether its strip is cut in five frames by the
// five-frame flag.
struct BarButtonSpec {
    UINT id;
    BarButtonKind kind;
    UINT bitmap;
    int x, y;
    bool fromRight;
    UINT tooltip;
    bool fiveFrame;
};

// The description of a button of the normal set (size class 2) or of the small set (classes 0, 1).
const BarButtonSpec& BarButtonOf(bool normalSet, int index);
// The set a size class shows.
inline bool IsNormalSet(int sizeClass) { return sizeClass == 2; }
// Where a button's top-left corner goes in a bar `barWidth` wide.
CPoint BarButtonOrigin(bool normalSet, int index, int barWidth);
// The Search button's stop face in a set, and its tooltip.
UINT StopFaceBitmap(bool normalSet);

// While a search runs: a pointer inside the Search button of the set shown (bounds included:
// normal x 23..96, y 3..76; small x 5..65, y 3..63) gets the arrow and the mouse back, so the
// button itself takes the click; anywhere else on the bar the bar holds the mouse.
bool IsInStopHoverArea(bool normalSet, CPoint pt);
// A press of the bar's own (not a button's) that stops a running search: x 5..78, y 3..76,
// bounds included, in both sets.
bool IsInStopClickArea(CPoint pt);

// The enabled state of the buttons a search start and end change (the Search button itself is
// never disabled: it is the stop button meanwhile).
struct BarEnables {
    bool results, playList, config, exit, homePage;
    bool operator==(const BarEnables& o) const
    {
        return results == o.results && playList == o.playList && config == o.config && exit == o.exit &&
               homePage == o.homePage;
    }
};
// While a search runs: all of them disabled.
BarEnables SearchingEnables();
// After the search's end code: VN_SEARCH_FINISHED enables all; VN_SEARCH_STOPPED (the search
// did not run) enables all but the results button, which needs files found (foundFiles > 0).
// Any other code changes nothing (returns `current`).
BarEnables EnablesAfterSearchEnd(int endCode, int foundFiles, const BarEnables& current);

// The panel the property pane shows: none, the play list or the configuration (never both).
enum BarPanel { BAR_PANEL_NONE, BAR_PANEL_PLAYLIST, BAR_PANEL_CONFIG };
// What pressing a panel's button does, in order: hide the panel shown, hide the property row,
// show the property row, show the pressed panel.
struct PanelSwitch {
    BarPanel hidePanel;   // BAR_PANEL_NONE: none
    bool hideRow;
    bool showRow;
    BarPanel showPanel;   // BAR_PANEL_NONE: none
    BarPanel after;       // the panel shown afterwards
};
// With the property row shown: the other panel shown is replaced by the pressed one; the
// pressed one shown is hidden with the row; none shown changes nothing. With the row hidden:
// the row is shown, then the pressed panel.
PanelSwitch DecidePanelSwitch(BarPanel shown, bool propertyRowShown, BarPanel pressed);
