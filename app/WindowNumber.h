#pragma once
// Keyboard navigation by window number, as a plain machine: from what the window shows (the
// window number, the item indexes, the rows and panels shown, the configuration tab, the host,
// the bar buttons enabled) to the next window number and indexes and the list of pane actions
// that go with the key. The main frame carries the actions out through the panes' links.
//
// Window numbers: 0 button bar; 1 album genre buttons; 2 album tree; 3 folder tree; 4 file-list
// genre tabs; 5 file-list menu buttons; 6 file list; 7 configuration tabs or the play-list
// panel's Play/Repeat pair; 8 configuration menu buttons; 9 configuration list or play list;
// 10 configuration buttons or play-list buttons; 11 passed by Tab only; 12, 13 confirmation
// dialogs; 14 to 16 AutoSearch dialog (Close, folder tree, Start); 17 passed by Tab only.
#include <vector>

enum {
    kWindowButtonBar = 0,
    kWindowAlbumGenres = 1,
    kWindowAlbumTree = 2,
    kWindowFolderTree = 3,
    kWindowFileTabs = 4,
    kWindowFileMenu = 5,
    kWindowFileList = 6,
    kWindowPropertyTop = 7,
    kWindowConfigMenu = 8,
    kWindowPropertyList = 9,
    kWindowPropertyButtons = 10,
    kWindowConfirmExitSearch = 12,
    kWindowConfirmSave = 13,
    kWindowAutoSearchClose = 14,
    kWindowAutoSearchTree = 15,
    kWindowAutoSearchStart = 16,
};

// The configuration panel's font tab.
const int kConfigFontTab = 3;

struct NavInputs {
    int windowNo = 0;
    int curItem = -1;
    int curBarButton = 0;
    bool propertyRowShown = false;
    bool configShown = false;    // the button bar's configuration-shown flag
    bool playListShown = false;  // the button bar's play-list-shown flag
    int configTab = 0;           // the configuration panel's current tab (0..3)
    bool inHost = false;
    int albumGenre = 0;
    int curGenre = 0;
    bool searchButtonEnabled = true;   // bar button 0
    bool resultsButtonEnabled = true;  // bar button 1
    // The property pane's button index in window 10: the configuration panel's current button
    // (0..4) or the play-list panel's focused button (0 DockingView, 1 Play, 2 Repeat).
    int panelButton = 0;
    // The configuration panel's connection-program combo is the current program row.
    bool configComboCurrent = false;
};

enum class NavOp {
    // button bar
    BarRefresh,         // every button redrawn
    BarEnter,           // a: button highlighted, the bar takes the focus
    BarPress,           // a: button pressed
    BarSetFocus,        // a: the highlight moves there
    // album group pane
    AlbumHighlightOn,   // a: genre button highlighted
    AlbumHighlightOff,  // the genre button's highlight off
    AlbumFocusList,     // a: the genre's album list takes the focus
    AlbumEnter,         // a: item
    AlbumSelectGenre,   // a: genre
    AlbumExpand,        // a: genre, b: 1 expand / 0 collapse the tree's selected node
    // folder tree pane
    FolderActivate,
    FolderToggle,       // a: item
    FolderLeftRight,    // b: 1 right
    // file-list panel
    FilesTabHighlightOn,
    FilesTabHighlightOff,
    FilesBeginMenuFocus,
    FilesEndMenuFocus,
    FilesFocusList,
    FilesEnter,         // a: item
    FilesSelectGenre,   // a: genre
    FilesCycleMenu,     // b: 1 right
    FilesClearMenuMark,
    FilesDeleteKey,     // Delete to the current genre's list
    // property pane and its panels
    ConfigTabHighlightOn,
    ConfigTabHighlightOff,
    PressPlayButton,    // the Play button drawn pressed, the play list refilled
    FocusPanelList,     // a: tab (0 for the play list)
    PropertyEnter,      // a: item
    SelectConfigTab,    // a: tab
    PressPanelButton,   // a: 0 Play, 1 Repeat
    ConfigEnterMenu,
    ConfigLeaveMenu,
    ConfigLeaveFontButtons,
    ConfigReselectFontButton,
    ConfigLeaveList,
    ConfigLeftRight,    // b: 1 right
    ConfigButtonsEnter,
    ConfigComboUpDown,  // b: 1 down
    PanelButtonFocus,   // a: index, b: 1 on / 0 off (configuration or play-list buttons)
    PlayListEnter,
    PlayListButtonMenu, // a: button (1 Play, 2 Repeat)
    PlayListDeleteKey,  // Delete to the play-list control
    // dialogs
    ConfirmArrow,       // b: 1 right
    AutoSearchFocus,    // a: window number 14..16
    AutoSearchEnter,
    AutoSearchLeftRight,      // b: 1 right
    AutoSearchTreeLeftRight,  // b: 1 right
    // frame
    SetWindowNo,        // a: number, with its leave and enter steps (after the pane acted)
    SendKeyToFocus,     // a: virtual key, sent as WM_KEYDOWN to the focus window
};

struct NavAction {
    NavOp op;
    int a = 0;
    int b = 0;
    bool operator==(const NavAction& o) const { return op == o.op && a == o.a && b == o.b; }
};

struct NavStep {
    int windowNo = 0;
    int curItem = -1;
    int curBarButton = 0;
    std::vector<NavAction> actions;
};

// SetWindowNo: the old number's leave step, the new number, its enter step.
NavStep NavSetWindowNo(const NavInputs& in, int windowNo);
// Tab and Shift+Tab: the next or previous window with its corrections, then its activation.
NavStep NavTab(const NavInputs& in);
NavStep NavShiftTab(const NavInputs& in);
// Enter on the current item.
NavStep NavEnter(const NavInputs& in);
// Left and Right.
NavStep NavLeftRight(const NavInputs& in, bool bRight);
// Up and Down (bDown: Down).
NavStep NavUpDown(const NavInputs& in, bool bDown);
// Delete (the accelerators are tried afterwards).
NavStep NavDelete(const NavInputs& in);
