// The button bar's decisions, apart from its windows: both sets' buttons and places, the stop
// rectangles (bounds included), the enables of a search's start and end, and the panel switch.
#include "shell/ButtonBarLogic.h"
#include "res/bitmaps.h"
#include "res/resource.h"
#include <gtest/gtest.h>

namespace {

TEST(ButtonBarLogic, BothSetsPlaceTheirButtonsAndTheRightHandOnesFollowTheWidth)
{
    struct Row {
        bool normal;
        int index;
        UINT id, bitmap, tooltip;
        int x, y;  // in a bar 773 wide
        bool fiveFrame;
    };
    const Row rows[] = {
        {true, BAR_SEARCH, 1019, IDB_BAR_SEARCH, IDS_TIP_SEARCH_FILES, 23, 3, false},
        {true, BAR_RESULTS, 1020, IDB_BAR_RESULTS, IDS_TIP_ALBUM_MODE, 98, 3, false},
        {true, BAR_PLAYLIST, 1021, IDB_BAR_PLAYLIST, IDS_TIP_SHOW_PLAYLIST, 173, 3, true},
        {true, BAR_CONFIG, 1018, IDB_BAR_CONFIG, IDS_TIP_CONFIGURATION, 248, 3, true},
        {true, BAR_EXIT, 1023, IDB_BAR_EXIT, IDS_TIP_CLOSE, 323, 3, true},
        {true, BAR_HOMEPAGE, 1022, IDB_BAR_HOMEPAGE, IDS_TIP_HOMEPAGE, 773 - 134, 20, true},
        {true, BAR_LOGO, 1025, IDB_BAR_LOGO, IDS_TIP_HOMEPAGE, 773 - 134, 20, true},
        {false, BAR_SEARCH, 1019, IDB_BAR_SEARCH_SMALL, IDS_TIP_SEARCH_FILES, 5, 3, false},
        {false, BAR_RESULTS, 1020, IDB_BAR_RESULTS_SMALL, IDS_TIP_SHOW_RESULTS, 65, 3, false},
        {false, BAR_PLAYLIST, 1021, IDB_BAR_PLAYLIST_SMALL, IDS_TIP_SHOW_PLAYLIST, 125, 3, true},
        {false, BAR_CONFIG, 1018, IDB_BAR_CONFIG_SMALL, IDS_TIP_CONFIGURATION, 185, 3, true},
        {false, BAR_EXIT, 1023, IDB_BAR_EXIT_SMALL, IDS_TIP_CLOSE, 245, 3, false},
        {false, BAR_HOMEPAGE, 1022, IDB_BAR_HOMEPAGE_SMALL, IDS_TIP_HOMEPAGE, 773 - 107, 20, true},
        {false, BAR_LOGO, 1025, IDB_BAR_LOGO_SMALL, IDS_TIP_HOMEPAGE, 773 - 107, 20, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << (r.normal ? "normal " : "small ") << r.index);
        const BarButtonSpec& b = BarButtonOf(r.normal, r.index);
        EXPECT_EQ(b.id, r.id);
        EXPECT_EQ(b.bitmap, r.bitmap);
        EXPECT_EQ(b.tooltip, r.tooltip);
        EXPECT_EQ(b.fiveFrame, r.fiveFrame);
        EXPECT_EQ(BarButtonOrigin(r.normal, r.index, 773), CPoint(r.x, r.y));
    }
    // The right-hand buttons move with the width; the others stay.
    EXPECT_EQ(BarButtonOrigin(true, BAR_HOMEPAGE, 500), CPoint(366, 20));
    EXPECT_EQ(BarButtonOrigin(false, BAR_HOMEPAGE, 466), CPoint(359, 20));
    EXPECT_EQ(BarButtonOrigin(true, BAR_EXIT, 500), CPoint(323, 3));
    // Size class 2 shows the normal set, 0 and 1 the small one.
    EXPECT_TRUE(IsNormalSet(2));
    EXPECT_FALSE(IsNormalSet(1));
    EXPECT_FALSE(IsNormalSet(0));
    EXPECT_EQ(StopFaceBitmap(true), (UINT)IDB_BAR_STOP);
    EXPECT_EQ(StopFaceBitmap(false), (UINT)IDB_BAR_STOP_SMALL);
}

TEST(ButtonBarLogic, StopRectanglesIncludeTheirBounds)
{
    struct Row {
        int x, y;
        bool normalHover, smallHover, click;
    };
    const Row rows[] = {
        {23, 3, true, true, true},     {96, 76, true, false, false}, {22, 40, false, true, true},
        {97, 40, false, false, false}, {40, 2, false, false, false}, {40, 77, false, false, false},
        {5, 3, false, true, true},     {4, 10, false, false, false}, {65, 63, true, true, true},
        {66, 30, true, false, true},   {30, 64, true, false, true},  {78, 76, true, false, true},
        {79, 50, true, false, false},  {10, 40, false, true, true},  {60, 80, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.x << "," << r.y);
        EXPECT_EQ(IsInStopHoverArea(true, CPoint(r.x, r.y)), r.normalHover);
        EXPECT_EQ(IsInStopHoverArea(false, CPoint(r.x, r.y)), r.smallHover);
        EXPECT_EQ(IsInStopClickArea(CPoint(r.x, r.y)), r.click);
    }
}

TEST(ButtonBarLogic, ASearchDisablesEverythingAndItsEndCodeDecidesWhatComesBack)
{
    const BarEnables none = SearchingEnables();
    EXPECT_EQ(none, (BarEnables{false, false, false, false, false}));
    struct Row {
        int code, found;
        BarEnables before, after;
    };
    const BarEnables all{true, true, true, true, true};
    const BarEnables allButResults{false, true, true, true, true};
    const Row rows[] = {
        {21, 0, none, all},             // finished: even with nothing found the results open
        {21, 7, none, all},
        {22, 0, none, allButResults},   // did not run, nothing found before
        {22, 3, none, all},             // did not run, an earlier search found files
        {9, 3, none, none},             // any other code changes nothing
        {0, 0, all, all},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.code << " found " << r.found);
        EXPECT_EQ(EnablesAfterSearchEnd(r.code, r.found, r.before), r.after);
    }
}

TEST(ButtonBarLogic, PanelSwitchesShowAtMostOnePanelAndTheRowFollows)
{
    const BarPanel N = BAR_PANEL_NONE, P = BAR_PANEL_PLAYLIST, C = BAR_PANEL_CONFIG;
    struct Row {
        BarPanel shown;
        bool rowShown;
        BarPanel pressed;
        PanelSwitch expected;  // hide panel, hide row, show row, show panel, after
    };
    const Row rows[] = {
        {N, false, P, {N, false, true, P, P}},   // row hidden: row, then the panel
        {N, false, C, {N, false, true, C, C}},
        {C, true, P, {C, false, false, P, P}},   // the other panel is replaced, the row stays
        {P, true, C, {P, false, false, C, C}},
        {P, true, P, {P, true, false, N, N}},    // pressed again: panel and row go
        {C, true, C, {C, true, false, N, N}},
        {N, true, P, {N, false, false, N, N}},   // row shown without a panel: nothing
        {P, true, N, {N, false, false, N, P}},   // no panel pressed: nothing
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.shown << " row " << r.rowShown << " pressed " << r.pressed);
        const PanelSwitch s = DecidePanelSwitch(r.shown, r.rowShown, r.pressed);
        EXPECT_EQ(s.hidePanel, r.expected.hidePanel);
        EXPECT_EQ(s.hideRow, r.expected.hideRow);
        EXPECT_EQ(s.showRow, r.expected.showRow);
        EXPECT_EQ(s.showPanel, r.expected.showPanel);
        EXPECT_EQ(s.after, r.expected.after);
    }
    // Any sequence of presses leaves at most one panel, and the row shown exactly with it.
    BarPanel shown = N;
    bool row = false;
    const BarPanel presses[] = {P, P, C, P, C, C, P, C, P, P};
    for (BarPanel p : presses) {
        PanelSwitch s = DecidePanelSwitch(shown, row, p);
        if (s.hideRow) row = false;
        if (s.showRow) row = true;
        shown = s.after;
        EXPECT_EQ(row, shown != N);
    }
}

}  // namespace
