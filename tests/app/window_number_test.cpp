// The window-number machine: Tab and Shift+Tab with every correction and wrap, the leave and
// enter steps, Enter, the arrows and Delete per window, as tables over what the window shows.
#include "app/WindowNumber.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using A = NavAction;
using Op = NavOp;

// What the window shows in a case.
enum Shown { kNoRow, kConfig, kPlayList, kRowOnly };

// Builds the inputs of one case: the window, what is shown, the configuration tab and the host
// flag vary, the rest is fixed. searchButtonEnabled, resultsButtonEnabled and configComboCurrent
// keep the defaults of NavInputs, so a test that depends on them sets them afterwards.
NavInputs Inputs(int windowNo, Shown shown, int configTab = 0, bool inHost = false)
{
    NavInputs in;
    in.windowNo = windowNo;
    // kRowOnly counts as a shown row although both panel flags below come out false; kNoRow clears
    // the three flags together.
    in.propertyRowShown = shown != kNoRow;
    in.configShown = shown == kConfig;
    in.playListShown = shown == kPlayList;
    in.configTab = configTab;
    in.inHost = inHost;
    // These values can be traced in the expected results: a 3 in BarEnter comes from curBarButton,
    // and on rows with tab 0 a 2 in curItem comes from curGenre. A changed value here changes the
    // expectations of several tables.
    in.albumGenre = 1;
    in.curGenre = 2;
    in.curItem = 0;
    in.curBarButton = 3;
    in.panelButton = 1;
    return in;
}

// Names a failing case by the fields that Inputs takes or derives from the table row. The fixed
// fields are left out, and so are curItem and panelButton where a test overrides them; look those
// up in the row itself.
std::string Describe(const NavInputs& in)
{
    return "window " + std::to_string(in.windowNo) + " row " + std::to_string(in.propertyRowShown) + " config " +
           std::to_string(in.configShown) + " playlist " + std::to_string(in.playListShown) + " tab " +
           std::to_string(in.configTab) + " host " + std::to_string(in.inHost);
}

// One key press judged by its destination alone; what the step asks for is checked with
// ActivationCase.
struct MoveCase {
    int from;
    Shown shown;
    int configTab;
    bool inHost;
    int to;
};

TEST(WindowNumber, TabGoesToTheNextWindowWithItsCorrections)
{
    // The plain rule is from + 1, and the corrections apply to that sum. From 6 the sum 7 stays
    // with the configuration, becomes 9 with the play list and 0 without the row. From 9 the sum
    // 10 becomes 0 on tab 3 or in the host, but just with the configuration: the play-list row
    // with tab 3 in the host still expects 10.
    const MoveCase cases[] = {
        // plain steps
        {0, kNoRow, 0, false, 1},
        {1, kNoRow, 0, false, 2},
        {2, kNoRow, 0, false, 3},
        {3, kNoRow, 0, false, 4},
        {4, kNoRow, 0, false, 5},
        {5, kNoRow, 0, false, 6},
        // 7: the button bar without the property row, 9 with the play list, 7 with configuration
        {6, kNoRow, 0, false, 0},
        {6, kPlayList, 0, false, 9},
        {6, kConfig, 0, false, 7},
        {6, kConfig, 3, true, 7},
        {7, kConfig, 0, false, 8},
        {8, kConfig, 0, false, 9},
        // 10 with configuration: the bar on the font tab or in the host, else 10
        {9, kConfig, 0, false, 10},
        {9, kConfig, 2, false, 10},
        {9, kConfig, 3, false, 0},
        {9, kConfig, 1, true, 0},
        {9, kPlayList, 3, true, 10},
        // 11 becomes 0
        {10, kConfig, 0, false, 0},
        {10, kPlayList, 0, false, 0},
        // the AutoSearch dialog cycles 14, 15, 16, 14
        {14, kNoRow, 0, false, 15},
        {15, kNoRow, 0, false, 16},
        {16, kNoRow, 0, false, 14},
    };
    for (const MoveCase& c : cases) {
        NavInputs in = Inputs(c.from, c.shown, c.configTab, c.inHost);
        EXPECT_EQ(NavTab(in).windowNo, c.to) << Describe(in);
    }
}

TEST(WindowNumber, ShiftTabGoesToThePreviousWindowWithItsCorrections)
{
    // The plain rule is from - 1, corrected where that window is not available: from 0 it would be
    // -1, and from 14 it would be 13, outside the dialog's 14 to 16. From 9 with the play list
    // both 8 and 7 are passed over to reach 6.
    const MoveCase cases[] = {
        // from 0: 6 without the property row; 10 with the play list or off the font tab
        // outside the host; else 9
        {0, kNoRow, 0, false, 6},
        {0, kNoRow, 3, true, 6},
        {0, kPlayList, 0, false, 10},
        {0, kPlayList, 3, true, 10},
        {0, kConfig, 0, false, 10},
        {0, kConfig, 2, false, 10},
        {0, kConfig, 3, false, 9},
        {0, kConfig, 0, true, 9},
        // from 9: 6 with the play list, else 8
        {9, kPlayList, 0, false, 6},
        {9, kConfig, 0, false, 8},
        {10, kPlayList, 0, false, 9},
        {8, kConfig, 0, false, 7},
        {7, kConfig, 0, false, 6},
        {6, kNoRow, 0, false, 5},
        {1, kNoRow, 0, false, 0},
        // the AutoSearch dialog: 16, 15, 14, 16
        {16, kNoRow, 0, false, 15},
        {15, kNoRow, 0, false, 14},
        {14, kNoRow, 0, false, 16},
    };
    for (const MoveCase& c : cases) {
        NavInputs in = Inputs(c.from, c.shown, c.configTab, c.inHost);
        EXPECT_EQ(NavShiftTab(in).windowNo, c.to) << Describe(in);
    }
}

// Runs a key over and over, each step starting where the last one ended.
std::vector<int> Walk(NavInputs in, int steps, NavStep (*key)(const NavInputs&))
{
    // The starting window is the first entry, so n steps return n + 1 numbers: 7 presses over the
    // windows 0 to 6 give eight, the last equal to the first.
    std::vector<int> seen{in.windowNo};
    for (int i = 0; i < steps; ++i) {
        NavStep s = key(in);
        // Window, item and bar button are carried into the next press; the shown panels, the tab
        // and panelButton stay as the caller set them. The actions are dropped, so a walk checks
        // the route and not what happens on it.
        in.windowNo = s.windowNo;
        in.curItem = s.curItem;
        in.curBarButton = s.curBarButton;
        seen.push_back(in.windowNo);
    }
    return seen;
}

TEST(WindowNumber, TabAndShiftTabWalkTheWholeWindowInTheirOrder)
{
    using V = std::vector<int>;
    EXPECT_EQ(Walk(Inputs(0, kNoRow), 7, NavTab), (V{0, 1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(Walk(Inputs(6, kPlayList), 3, NavTab), (V{6, 9, 10, 0}));
    EXPECT_EQ(Walk(Inputs(0, kPlayList), 3, NavShiftTab), (V{0, 10, 9, 6}));
    EXPECT_EQ(Walk(Inputs(6, kConfig), 5, NavTab), (V{6, 7, 8, 9, 10, 0}));
    // Tab 3 takes window 10 out of the round, so this walk is one press shorter than the one
    // above: 9 goes straight to 0, and Shift+Tab below goes from 0 straight to 9.
    EXPECT_EQ(Walk(Inputs(6, kConfig, 3), 4, NavTab), (V{6, 7, 8, 9, 0}));
    EXPECT_EQ(Walk(Inputs(0, kConfig, 3), 4, NavShiftTab), (V{0, 9, 8, 7, 6}));
    EXPECT_EQ(Walk(Inputs(0, kNoRow), 7, NavShiftTab), (V{0, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(Walk(Inputs(14, kNoRow), 3, NavTab), (V{14, 15, 16, 14}));
    EXPECT_EQ(Walk(Inputs(16, kNoRow), 3, NavShiftTab), (V{16, 15, 14, 16}));
}

// One press of Tab or Shift+Tab with what it asks for. The action list is compared whole and in
// order, so an extra, missing or swapped action fails the row; an argument left out of an expected
// action is compared at its default.
struct ActivationCase {
    int from;
    Shown shown;
    int configTab;
    bool shift;
    std::vector<NavAction> actions;
    int curItem;  // afterwards
};

// The item after the step follows from the window entered: 1 and 2 take albumGenre, 4 to 6 take
// curGenre, 7 takes the configuration tab, and 9 takes the tab with the configuration but 0 with
// the play list. Shift+Tab from 0 on tab 3 shows it: window 9, FocusPanelList 3 and curItem 3.
TEST(WindowNumber, TheWindowEnteredByTabOrShiftTabIsActivated)
{
    // albumGenre 1, curGenre 2, curBarButton 3, panelButton 1, curItem 0 before.
    const ActivationCase cases[] = {
        {6, kNoRow, 0, false, {A{Op::BarEnter, 3}}, 0},
        {1, kNoRow, 0, true, {A{Op::AlbumHighlightOff}, A{Op::BarEnter, 3}}, 0},
        {0, kNoRow, 0, false, {A{Op::BarRefresh}, A{Op::AlbumHighlightOn, 1}}, 1},
        {2, kNoRow, 0, true, {A{Op::BarRefresh}, A{Op::AlbumHighlightOn, 1}}, 1},
        {1, kNoRow, 0, false, {A{Op::AlbumHighlightOff}, A{Op::AlbumFocusList, 1}}, 1},
        {2, kNoRow, 0, false, {A{Op::FolderActivate}}, 0},
        {4, kNoRow, 0, true, {A{Op::FilesTabHighlightOff}, A{Op::FolderActivate}}, 0},
        {3, kNoRow, 0, false, {A{Op::FilesTabHighlightOn}}, 2},
        {5, kNoRow, 0, true, {A{Op::FilesTabHighlightOn}, A{Op::FilesEndMenuFocus}}, 2},
        {4, kNoRow, 0, false, {A{Op::FilesTabHighlightOff}, A{Op::FilesBeginMenuFocus}}, 2},
        {6, kNoRow, 0, true, {A{Op::FilesBeginMenuFocus}}, 2},
        {5, kNoRow, 0, false, {A{Op::FilesFocusList}, A{Op::FilesEndMenuFocus}}, 2},
        {7, kConfig, 2, true, {A{Op::FilesTabHighlightOff}, A{Op::FilesFocusList}, A{Op::ConfigTabHighlightOff}}, 2},
        {9, kPlayList, 0, true, {A{Op::FilesTabHighlightOff}, A{Op::FilesFocusList}}, 2},
        {6, kConfig, 2, false, {A{Op::ConfigTabHighlightOn}}, 2},
        {8, kConfig, 2, true, {A{Op::ConfigTabHighlightOn}, A{Op::ConfigLeaveMenu}}, 2},
        {7, kConfig, 2, false, {A{Op::ConfigTabHighlightOff}, A{Op::ConfigEnterMenu}}, 0},
        {9, kConfig, 2, true, {A{Op::ConfigEnterMenu}}, 0},
        {0, kConfig, 3, true, {A{Op::BarRefresh}, A{Op::ConfigTabHighlightOff}, A{Op::FocusPanelList, 3}, A{Op::PanelButtonFocus, 1, 0}}, 3},
        {8, kConfig, 2, false, {A{Op::FocusPanelList, 2}, A{Op::ConfigLeaveMenu}}, 2},
        {10, kConfig, 2, true, {A{Op::ConfigTabHighlightOff}, A{Op::FocusPanelList, 2}, A{Op::PanelButtonFocus, 1, 0}}, 2},
        {6, kPlayList, 0, false, {A{Op::FocusPanelList, 0}}, 0},
        {10, kPlayList, 0, true, {A{Op::FocusPanelList, 0}, A{Op::PanelButtonFocus, 1, 0}}, 0},
        {9, kConfig, 1, false, {A{Op::PanelButtonFocus, 1, 1}}, 0},
        {9, kPlayList, 0, false, {A{Op::PanelButtonFocus, 1, 1}}, 0},
        {0, kPlayList, 0, true, {A{Op::BarRefresh}, A{Op::PanelButtonFocus, 1, 1}}, 0},
        // leaving the property pane: its last window loses the highlight, the bar takes over
        {10, kConfig, 0, false, {A{Op::PanelButtonFocus, 1, 0}, A{Op::BarEnter, 3}}, 0},
        {9, kConfig, 3, false, {A{Op::ConfigLeaveList}, A{Op::BarEnter, 3}}, 0},
        {15, kNoRow, 0, false, {A{Op::AutoSearchFocus, 16}}, 0},
        {14, kNoRow, 0, true, {A{Op::AutoSearchFocus, 16}}, 0},
    };
    for (const ActivationCase& c : cases) {
        // The expected order is not simply leave, then enter. From 4 the tab highlight goes off
        // before the next window is entered, but Tab from 5 focuses the list first and ends the
        // menu focus of window 5 after that. Keep the order inside a row when editing it.
        NavInputs in = Inputs(c.from, c.shown, c.configTab);
        NavStep s = c.shift ? NavShiftTab(in) : NavTab(in);
        EXPECT_EQ(s.actions, c.actions) << Describe(in) << (c.shift ? " shift+tab" : " tab");
        EXPECT_EQ(s.curItem, c.curItem) << Describe(in) << (c.shift ? " shift+tab" : " tab");
    }
}

TEST(WindowNumber, ThePlayRepeatPairEnteredPressesPlayAndFocusesTheList)
{
    // With the play list, Tab passes window 7 by; Shift+Tab from 8 (set by a click) enters the
    // Play/Repeat pair.
    NavInputs in = Inputs(8, kPlayList);
    // 8 - 1 is 7, and Shift+Tab does not correct that for the play list. Leaving 8 adds no action,
    // because ConfigLeaveMenu belongs to the configuration.
    NavStep s = NavShiftTab(in);
    EXPECT_EQ(s.windowNo, 7);
    EXPECT_EQ(s.actions, (std::vector<A>{A{Op::PressPlayButton}, A{Op::FocusPanelList, 0}}));
    EXPECT_EQ(s.curItem, 0);
}

// A jump to a given window instead of a key press; curItem is the value expected after the jump.
struct SetCase {
    int from;
    Shown shown;
    int configTab;
    int to;
    std::vector<NavAction> actions;
    int curItem;
};

// The lists hold leaving actions of the old window; entering shows in curItem and not as an
// action. 1 to 6 gives AlbumHighlightOff and item 2, without the FilesFocusList that Tab into 6
// asks for. Leaving can change the item as well: 5 to 11 ends at 2, while 6 to 13 keeps 0.
TEST(WindowNumber, SettingTheNumberLeavesTheOldWindowAndEntersTheNew)
{
    // albumGenre 1, curGenre 2, panelButton 1, curItem 0 before.
    const SetCase cases[] = {
        {0, kNoRow, 0, 3, {A{Op::BarRefresh}}, 0},
        {1, kNoRow, 0, 6, {A{Op::AlbumHighlightOff}}, 2},
        {4, kNoRow, 0, 2, {A{Op::FilesTabHighlightOff}}, 1},
        {5, kNoRow, 0, 11, {A{Op::FilesEndMenuFocus}}, 2},
        {7, kConfig, 2, 11, {A{Op::ConfigTabHighlightOff}}, 2},
        {7, kPlayList, 0, 11, {}, 0},
        {8, kConfig, 0, 11, {A{Op::ConfigLeaveMenu}}, 0},
        {8, kPlayList, 0, 11, {}, 0},
        {9, kConfig, 3, 11, {A{Op::ConfigReselectFontButton}}, 0},
        {9, kConfig, 2, 11, {}, 0},
        {10, kConfig, 0, 11, {A{Op::PanelButtonFocus, 1, 0}}, 0},
        {10, kPlayList, 0, 11, {A{Op::PanelButtonFocus, 1, 0}}, 0},
        {10, kNoRow, 0, 11, {}, 0},
        {2, kNoRow, 0, 7, {}, 0},
        {2, kConfig, 3, 7, {}, 3},
        {3, kNoRow, 0, 1, {}, 1},
        {3, kNoRow, 0, 4, {}, 2},
        {6, kNoRow, 0, 0, {}, 0},
        {6, kNoRow, 0, 13, {}, 0},
    };
    for (const SetCase& c : cases) {
        // Leaving 9 by number differs from leaving it by Tab: on tab 3 the jump expects
        // ConfigReselectFontButton, where Tab to the bar expects ConfigLeaveList and BarEnter.
        NavInputs in = Inputs(c.from, c.shown, c.configTab);
        NavStep s = NavSetWindowNo(in, c.to);
        // The number is taken as given, without the corrections of Tab: 7 is accepted even without
        // the property row, where Tab from 6 would end at 0.
        EXPECT_EQ(s.windowNo, c.to);
        EXPECT_EQ(s.actions, c.actions) << Describe(in) << " to " << c.to;
        EXPECT_EQ(s.curItem, c.curItem) << Describe(in) << " to " << c.to;
    }
}

// Shared by the Enter table and the Delete table further down; both run with curItem, curBarButton
// and panelButton as Inputs sets them.
struct KeyCase {
    int window;
    Shown shown;
    std::vector<NavAction> actions;
};

// In 9 and 10 Enter asks for the same window number again, as the last action after the one that
// does the work, so the order in the list matters. Without the property row these two windows ask
// for nothing.
TEST(WindowNumber, EnterActsOnTheCurrentItemOfTheWindow)
{
    // curItem 0, curBarButton 3
    const KeyCase cases[] = {
        {0, kNoRow, {A{Op::BarPress, 3}}},
        {1, kNoRow, {A{Op::AlbumEnter, 0}}},
        {2, kNoRow, {A{Op::AlbumEnter, 0}}},
        {3, kNoRow, {A{Op::FolderToggle, 0}}},
        {4, kNoRow, {A{Op::FilesEnter, 0}}},
        {6, kNoRow, {A{Op::FilesEnter, 0}}},
        {7, kConfig, {A{Op::PropertyEnter, 0}}},
        {8, kConfig, {A{Op::PropertyEnter, 0}}},
        {9, kPlayList, {A{Op::PropertyEnter, 0}, A{Op::SetWindowNo, 9}}},
        {9, kNoRow, {}},
        {10, kConfig, {A{Op::ConfigButtonsEnter}, A{Op::SetWindowNo, 10}}},
        {10, kPlayList, {A{Op::PlayListEnter}, A{Op::SetWindowNo, 10}}},
        {10, kNoRow, {}},
        {11, kNoRow, {}},
        {12, kNoRow, {}},
        {15, kNoRow, {A{Op::AutoSearchEnter}}},
    };
    for (const KeyCase& c : cases) {
        NavInputs in = Inputs(c.window, c.shown);
        EXPECT_EQ(NavEnter(in).actions, c.actions) << Describe(in);
    }
}

// from and to are button numbers on the bar, not window numbers; the window is 0 throughout.
// searchOn decides whether button 0 can take the focus, resultsOn whether button 1 can.
struct BarCase {
    int from;
    bool right;
    bool searchOn, resultsOn, inHost;
    int to;
};

TEST(WindowNumber, LeftAndRightOnTheBarWrapAndSkipDisabledButtons)
{
    // The bar has buttons 0 to 5, or 0 to 3 in the host. A step off an end wraps, and a disabled
    // button is passed in the same direction: right from 5 with both off skips 0 and 1 and reaches
    // 2, and left from 1 with 0 off wraps to 5. In the host, left from 5 lands on 3, the last
    // button there.
    const BarCase cases[] = {
        {0, true, true, true, false, 1},
        {5, true, true, true, false, 0},
        {5, true, false, true, false, 1},
        {5, true, false, false, false, 2},
        {5, true, true, false, false, 0},
        {0, true, true, false, false, 2},
        {3, true, true, true, true, 0},
        {3, true, false, false, true, 2},
        {2, false, true, true, false, 1},
        {2, false, false, false, false, 5},
        {2, false, true, false, false, 0},
        {2, false, false, true, false, 1},
        {1, false, false, true, false, 5},
        {0, false, true, true, false, 5},
        {0, false, true, true, true, 3},
        {2, false, false, false, true, 3},
        {5, false, true, true, true, 3},
    };
    for (const BarCase& c : cases) {
        NavInputs in = Inputs(0, kNoRow, 0, c.inHost);
        // Replaces the fixed 3 of Inputs; the window stays 0, which is what makes NavLeftRight
        // work on the bar.
        in.curBarButton = c.from;
        in.searchButtonEnabled = c.searchOn;
        in.resultsButtonEnabled = c.resultsOn;
        NavStep s = NavLeftRight(in, c.right);
        EXPECT_EQ(s.curBarButton, c.to) << "from " << c.from << (c.right ? " right" : " left") << " search "
                                        << c.searchOn << " results " << c.resultsOn << " host " << c.inHost;
        // The bar is asked once, for the button finally reached, and not for the disabled ones
        // passed on the way.
        EXPECT_EQ(s.actions, (std::vector<A>{A{Op::BarSetFocus, c.to}}));
    }
}

// curItem and panelButton are the state before the key, curItemAfter the state after it. A move of
// panelButton is seen in the argument of PanelButtonFocus.
struct ArrowCase {
    int window;
    Shown shown;
    int curItem;
    int panelButton;
    bool right;
    std::vector<NavAction> actions;
    int curItemAfter;
};

TEST(WindowNumber, LeftAndRightInTheOtherWindows)
{
    // The wraps differ in length: three genres, four configuration tabs, two buttons in the
    // Play/Repeat pair, and in window 10 five buttons with the configuration against three with
    // the play list. A last argument of 1 means right in the expand and left/right actions, but in
    // PanelButtonFocus it marks the button that gains the focus, whichever way the key went.
    const ArrowCase cases[] = {
        {1, kNoRow, 2, 0, true, {A{Op::AlbumSelectGenre, 0}, A{Op::AlbumExpand, 0, 1}}, 0},
        {1, kNoRow, 0, 0, false, {A{Op::AlbumSelectGenre, 2}, A{Op::AlbumExpand, 2, 0}}, 2},
        {1, kNoRow, 0, 0, true, {A{Op::AlbumSelectGenre, 1}, A{Op::AlbumExpand, 1, 1}}, 1},
        {2, kNoRow, 1, 0, false, {A{Op::AlbumExpand, 1, 0}}, 1},
        {3, kNoRow, 0, 0, true, {A{Op::FolderLeftRight, 0, 1}}, 0},
        {4, kNoRow, 2, 0, true, {A{Op::FilesSelectGenre, 0}}, 0},
        {4, kNoRow, 0, 0, false, {A{Op::FilesSelectGenre, 2}}, 2},
        {5, kNoRow, 0, 0, false, {A{Op::FilesCycleMenu, 0, 0}}, 0},
        {6, kNoRow, 0, 0, true, {}, 0},
        {7, kConfig, 3, 0, true, {A{Op::SelectConfigTab, 0}}, 0},
        {7, kConfig, 0, 0, false, {A{Op::SelectConfigTab, 3}}, 3},
        {7, kPlayList, 1, 0, true, {A{Op::PressPanelButton, 0}}, 0},
        {7, kPlayList, 0, 0, false, {A{Op::PressPanelButton, 1}}, 1},
        {7, kNoRow, 0, 0, true, {}, 0},
        {8, kConfig, 0, 0, true, {A{Op::ConfigLeftRight, 0, 1}}, 0},
        {9, kConfig, 0, 0, false, {A{Op::ConfigLeftRight, 0, 0}}, 0},
        {9, kPlayList, 0, 0, false, {}, 0},
        {10, kConfig, 0, 4, true, {A{Op::PanelButtonFocus, 0, 1}}, 0},
        {10, kConfig, 0, 0, false, {A{Op::PanelButtonFocus, 4, 1}}, 0},
        {10, kPlayList, 0, 2, true, {A{Op::PanelButtonFocus, 0, 1}}, 0},
        {10, kPlayList, 0, 0, false, {A{Op::PanelButtonFocus, 2, 1}}, 0},
        {12, kNoRow, 0, 0, true, {A{Op::ConfirmArrow, 0, 1}}, 0},
        {13, kNoRow, 0, 0, false, {A{Op::ConfirmArrow, 0, 0}}, 0},
        {14, kNoRow, 0, 0, true, {A{Op::AutoSearchLeftRight, 0, 1}}, 0},
        {16, kNoRow, 0, 0, false, {}, 0},
        {15, kNoRow, 0, 0, false, {A{Op::AutoSearchTreeLeftRight, 0, 0}}, 0},
        {11, kNoRow, 0, 0, true, {}, 0},
    };
    for (const ArrowCase& c : cases) {
        NavInputs in = Inputs(c.window, c.shown);
        // Set after Inputs, which fills in 0 and 1 for these two; a failure message does not print
        // them.
        in.curItem = c.curItem;
        in.panelButton = c.panelButton;
        NavStep s = NavLeftRight(in, c.right);
        EXPECT_EQ(s.actions, c.actions) << Describe(in) << (c.right ? " right" : " left");
        EXPECT_EQ(s.curItem, c.curItemAfter) << Describe(in) << (c.right ? " right" : " left");
        // An arrow moves inside a window and must leave the window number alone.
        EXPECT_EQ(s.windowNo, c.window);
    }
}

// combo becomes configComboCurrent, and panelButton says which button of window 10 is current when
// the key comes.
struct VerticalCase {
    int window;
    Shown shown;
    bool combo;
    int panelButton;
    bool down;
    std::vector<NavAction> actions;
};

TEST(WindowNumber, UpDownAndDeleteGoWhereTheWindowSays)
{
    // In window 10 the configuration reacts while a combo is current, and the play list reacts on
    // buttons 1 and 2 but not on 0. In the other windows listed, the key goes on to the focused
    // control as 0x28 (VK_DOWN) or 0x26 (VK_UP); window 6 clears its menu mark after sending it.
    const VerticalCase cases[] = {
        {10, kConfig, true, 0, true, {A{Op::ConfigComboUpDown, 0, 1}}},
        {10, kConfig, false, 1, true, {}},
        {10, kPlayList, false, 1, false, {A{Op::PlayListButtonMenu, 1}}},
        {10, kPlayList, false, 2, true, {A{Op::PlayListButtonMenu, 2}}},
        {10, kPlayList, false, 0, true, {}},
        {10, kNoRow, true, 1, true, {}},
        {6, kNoRow, false, 0, true, {A{Op::SendKeyToFocus, 0x28}, A{Op::FilesClearMenuMark}}},
        {2, kNoRow, false, 0, false, {A{Op::SendKeyToFocus, 0x26}}},
        {9, kConfig, false, 0, true, {A{Op::SendKeyToFocus, 0x28}}},
    };
    for (const VerticalCase& c : cases) {
        NavInputs in = Inputs(c.window, c.shown);
        in.configComboCurrent = c.combo;
        in.panelButton = c.panelButton;
        EXPECT_EQ(NavUpDown(in, c.down).actions, c.actions) << Describe(in) << (c.down ? " down" : " up");
    }

    // Window 6 takes Delete with or without the configuration, while window 9 takes it with the
    // play list alone.
    const KeyCase deletes[] = {
        {6, kNoRow, {A{Op::FilesDeleteKey}}},
        {6, kConfig, {A{Op::FilesDeleteKey}}},
        {9, kPlayList, {A{Op::PlayListDeleteKey}}},
        {9, kConfig, {}},
        {9, kNoRow, {}},
        {5, kNoRow, {}},
        {10, kPlayList, {}},
    };
    for (const KeyCase& c : deletes) {
        NavInputs in = Inputs(c.window, c.shown);
        EXPECT_EQ(NavDelete(in).actions, c.actions) << Describe(in);
    }
}

TEST(WindowNumber, NothingIsAskedOfAPanelThatIsNotShown)
{
    // The property row shown with neither panel: no panel action in any window, any key.
    for (int window = 0; window <= 17; ++window) {
        // The loop runs to 17, one past the highest window in the tables above, so a number
        // without a role is covered too.
        NavInputs in = Inputs(window, kRowOnly);
        // The eight steps are computed from the same inputs before the loop starts, and the braced
        // list keeps them alive until it ends. The jump to 11 brings in the leaving step of the
        // window.
        for (const NavStep& s : {NavTab(in), NavShiftTab(in), NavEnter(in), NavLeftRight(in, true),
                                 NavLeftRight(in, false), NavUpDown(in, true), NavDelete(in), NavSetWindowNo(in, 11)})
            for (const NavAction& a : s.actions) {
                // The ops are checked by name, so a new action meant for one of the panels has to
                // be added here to be covered.
                EXPECT_TRUE(a.op != Op::PanelButtonFocus && a.op != Op::FocusPanelList && a.op != Op::ConfigEnterMenu &&
                            a.op != Op::ConfigLeaveMenu && a.op != Op::PressPlayButton &&
                            a.op != Op::ConfigTabHighlightOn && a.op != Op::PlayListDeleteKey)
                    << "window " << window << " op " << (int)a.op;
            }
    }
}

}  // namespace
