/*
 * Works out what a keyboard step does to the program's numbered windows without touching any
 * window. Each Nav function takes a snapshot of the current state and returns a NavStep: the new
 * window number, item and bar button, plus a list of actions for the caller to carry out. A direct
 * change of window runs Leave and then Enter; Tab and Shift+Tab choose a number and pass it to
 * Activate; the other keys queue actions for the current window. No state is kept here between
 * calls.
 */
#include "app/WindowNumber.h"

namespace {

// The % operator keeps the sign of its left side, so going left from 0 of 3 gives -1, then 2 after
// adding count, where a plain % would leave -1. The count must be positive.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

// What the panes of the property row can do: nothing while the row is hidden, and each
// panel's actions only while that panel is shown (the configuration panel first).
struct Panels {
    // At most one of the two is true, and both are false when the row is hidden or shows neither
    // panel. Code that tests config first and playList second relies on this.
    bool config, playList;
    explicit Panels(const NavInputs& in)
        : config(in.propertyRowShown && in.configShown),
          playList(in.propertyRowShown && !in.configShown && in.playListShown) {}
};

// Collects the result of one key press. It starts as a copy of the input's window, item and bar
// button, so whatever a function does not set is carried over unchanged. In() keeps giving the
// state before the key, while Item() gives the item as set so far.
class Step {
public:
    explicit Step(const NavInputs& in) : m_in(in)
    {
        m_step.windowNo = in.windowNo;
        m_step.curItem = in.curItem;
        m_step.curBarButton = in.curBarButton;
    }
    // Actions are kept in the order they are queued, so the order of the Do calls matters.
    void Do(NavOp op, int a = 0, int b = 0) { m_step.actions.push_back({op, a, b}); }
    void Item(int item) { m_step.curItem = item; }
    int Item() const { return m_step.curItem; }
    void Window(int n) { m_step.windowNo = n; }
    void Bar(int button) { m_step.curBarButton = button; }
    const NavInputs& In() const { return m_in; }
    NavStep Done() { return m_step; }

private:
    // A reference, not a copy: the inputs must outlive the Step.
    const NavInputs& m_in;
    NavStep m_step;
};

void Leave(Step& s, int windowNo)
{
    // Undoes the highlight or focus of the window being left. The item set here is provisional:
    // Enter may replace it, but for a window Enter has no case for, such as kWindowFileMenu, it
    // stands. Leaving the file tabs for that menu therefore keeps curGenre as the item.
    const NavInputs& in = s.In();
    Panels p(in);
    switch (windowNo) {
    case kWindowButtonBar: s.Do(NavOp::BarRefresh); break;
    case kWindowAlbumGenres:
        s.Item(in.albumGenre);
        s.Do(NavOp::AlbumHighlightOff);
        break;
    case kWindowFileTabs:
        s.Item(in.curGenre);
        s.Do(NavOp::FilesTabHighlightOff);
        break;
    case kWindowFileMenu:
        s.Item(in.curGenre);
        s.Do(NavOp::FilesEndMenuFocus);
        break;
    case kWindowPropertyTop:
        if (p.config) {
            s.Item(in.configTab);
            s.Do(NavOp::ConfigTabHighlightOff);
        }
        break;
    case kWindowConfigMenu:
        if (p.config) s.Do(NavOp::ConfigLeaveMenu);
        break;
    case kWindowPropertyList:
        if (p.config && in.configTab == kConfigFontTab) s.Do(NavOp::ConfigReselectFontButton);
        break;
    case kWindowPropertyButtons:
        if (p.config || p.playList) s.Do(NavOp::PanelButtonFocus, in.panelButton, 0);
        break;
    default: break;
    }
}

void Enter(Step& s, int windowNo)
{
    // Sets just the current item and queues no action. Windows without a case, and the property
    // top while neither panel is active, keep the item they were given.
    const NavInputs& in = s.In();
    Panels p(in);
    switch (windowNo) {
    case kWindowButtonBar:
    case kWindowFolderTree: s.Item(0); break;
    case kWindowAlbumGenres:
    case kWindowAlbumTree: s.Item(in.albumGenre); break;
    case kWindowFileTabs:
    case kWindowFileList: s.Item(in.curGenre); break;
    case kWindowPropertyTop:
        if (p.config)
            s.Item(in.configTab);
        else if (p.playList)
            s.Item(0);
        break;
    default: break;
    }
}

// The window entered by Tab (bShift false) or Shift+Tab.
void Activate(Step& s, int windowNo, bool bShift)
{
    // Unlike Enter, this also queues the focus and highlight actions, including those that clear
    // the neighbour the focus came from. That neighbour differs by direction, which is why many
    // cases test bShift.
    const NavInputs& in = s.In();
    Panels p(in);
    switch (windowNo) {
    case kWindowButtonBar:
        if (bShift) s.Do(NavOp::AlbumHighlightOff);
        s.Do(NavOp::BarEnter, in.curBarButton);
        if (bShift) s.Item(0);
        break;
    case kWindowAlbumGenres:
        s.Do(NavOp::BarRefresh);
        s.Item(in.albumGenre);
        s.Do(NavOp::AlbumHighlightOn, in.albumGenre);
        break;
    case kWindowAlbumTree:
        s.Item(in.albumGenre);
        s.Do(NavOp::AlbumHighlightOff);
        s.Do(NavOp::AlbumFocusList, in.albumGenre);
        break;
    case kWindowFolderTree:
        if (bShift) s.Do(NavOp::FilesTabHighlightOff);
        s.Item(0);
        s.Do(NavOp::FolderActivate);
        break;
    case kWindowFileTabs:
        s.Item(in.curGenre);
        s.Do(NavOp::FilesTabHighlightOn);
        if (bShift) s.Do(NavOp::FilesEndMenuFocus);
        break;
    case kWindowFileMenu:
        if (!bShift) s.Do(NavOp::FilesTabHighlightOff);
        s.Item(in.curGenre);
        s.Do(NavOp::FilesBeginMenuFocus);
        break;
    case kWindowFileList:
        s.Item(in.curGenre);
        // Going backwards the focus comes from the property row, so the configuration tab's
        // highlight is cleared too; going forwards it comes from the file menu, whose focus is
        // ended instead.
        if (bShift) {
            s.Do(NavOp::FilesTabHighlightOff);
            s.Do(NavOp::FilesFocusList);
            if (p.config) s.Do(NavOp::ConfigTabHighlightOff);
        } else {
            s.Do(NavOp::FilesFocusList);
            s.Do(NavOp::FilesEndMenuFocus);
        }
        break;
    case kWindowPropertyTop:
        if (p.config) {
            s.Item(in.configTab);
            s.Do(NavOp::ConfigTabHighlightOn);
            if (bShift) s.Do(NavOp::ConfigLeaveMenu);
        } else if (p.playList) {
            s.Do(NavOp::PressPlayButton);
            s.Item(0);
            s.Do(NavOp::FocusPanelList, 0);
        }
        break;
    case kWindowConfigMenu:
        if (!p.config) break;
        // Going backwards the focus comes from the panel's list, which on the font tab means its
        // font buttons must be left as well; going forwards it comes from the tabs, so their
        // highlight goes off first.
        if (bShift) {
            s.Do(NavOp::ConfigEnterMenu);
            if (in.configTab == kConfigFontTab) s.Do(NavOp::ConfigLeaveFontButtons);
        } else {
            s.Do(NavOp::ConfigTabHighlightOff);
            s.Do(NavOp::ConfigEnterMenu);
        }
        break;
    case kWindowPropertyList:
        if (p.config) {
            s.Item(in.configTab);
            if (bShift) s.Do(NavOp::ConfigTabHighlightOff);
            s.Do(NavOp::FocusPanelList, in.configTab);
            // The last argument of PanelButtonFocus is 0 where the button loses the focus and 1
            // where it gains it. Here Shift+Tab has just come from the buttons, so the current one
            // is released.
            if (bShift)
                s.Do(NavOp::PanelButtonFocus, in.panelButton, 0);
            else
                s.Do(NavOp::ConfigLeaveMenu);
        } else if (p.playList) {
            s.Do(NavOp::FocusPanelList, 0);
            if (bShift) s.Do(NavOp::PanelButtonFocus, in.panelButton, 0);
        }
        break;
    case kWindowPropertyButtons:
        if (p.config || p.playList) s.Do(NavOp::PanelButtonFocus, in.panelButton, 1);
        break;
    case kWindowAutoSearchClose:
    case kWindowAutoSearchTree:
    case kWindowAutoSearchStart: s.Do(NavOp::AutoSearchFocus, windowNo); break;
    default: break;
    }
}

}  // namespace

NavStep NavSetWindowNo(const NavInputs& in, int windowNo)
{
    Step s(in);
    // Leave has to come first: both may set the current item, and the value for the entered window
    // must win.
    Leave(s, in.windowNo);
    s.Window(windowNo);
    Enter(s, windowNo);
    return s.Done();
}

NavStep NavTab(const NavInputs& in)
{
    Step s(in);
    Panels p(in);
    int n = in.windowNo + 1;
    // With the row hidden, Tab goes round to the button bar. With just the play list shown it
    // skips to the panel's list, since the tabs and the menu belong to the configuration panel.
    if (n == kWindowPropertyTop) {
        if (!in.propertyRowShown)
            n = kWindowButtonBar;
        else if (in.playListShown && !in.configShown)
            n = kWindowPropertyList;
    }
    // The configuration panel's button row is not a stop on the font tab or inside the host, so
    // Tab leaves the list and goes round to the bar. NavShiftTab makes the matching choice when it
    // steps back from the bar.
    if (n == kWindowPropertyButtons && p.config && (in.configTab == kConfigFontTab || in.inHost)) {
        s.Do(NavOp::ConfigLeaveList);
        n = kWindowButtonBar;
    }
    // The release of the panel button is queued before Activate adds the bar's own actions.
    if (n == 11) {
        n = kWindowButtonBar;
        if (p.config || p.playList) s.Do(NavOp::PanelButtonFocus, in.panelButton, 0);
    }
    // Stepping to 17 returns to kWindowAutoSearchClose and not to the bar, so the automatic-search
    // windows form a cycle of their own.
    if (n == 17) n = kWindowAutoSearchClose;
    s.Window(n);
    Activate(s, n, false);
    return s.Done();
}

NavStep NavShiftTab(const NavInputs& in)
{
    Step s(in);
    int n = in.windowNo - 1;
    // Stepping back past window 0 lands on the last stop available: the file list when the row is
    // hidden, the panel's buttons when Tab would have stopped there, otherwise the panel's list.
    if (n < 0) {
        if (!in.propertyRowShown)
            n = kWindowFileList;
        else if ((in.playListShown && !in.configShown) || (in.configTab != kConfigFontTab && !in.inHost))
            n = kWindowPropertyButtons;
        else
            n = kWindowPropertyList;
        s.Do(NavOp::BarRefresh);
    } else if (n == kWindowConfigMenu && in.playListShown && !in.configShown) {
        n = kWindowFileList;
    } else if (n == kWindowConfirmSave && in.windowNo == kWindowAutoSearchClose) {
        // Closes the automatic-search cycle backwards, the counterpart of the 17 case in NavTab.
        n = kWindowAutoSearchStart;
    }
    s.Window(n);
    Activate(s, n, true);
    return s.Done();
}

NavStep NavEnter(const NavInputs& in)
{
    // The window, item and bar button are returned unchanged; Enter has its effect through actions
    // alone.
    Step s(in);
    Panels p(in);
    const int item = in.curItem;
    switch (in.windowNo) {
    case kWindowButtonBar: s.Do(NavOp::BarPress, in.curBarButton); break;
    case kWindowAlbumGenres:
    case kWindowAlbumTree: s.Do(NavOp::AlbumEnter, item); break;
    case kWindowFolderTree: s.Do(NavOp::FolderToggle, item); break;
    case kWindowFileTabs:
    case kWindowFileMenu:
    case kWindowFileList: s.Do(NavOp::FilesEnter, item); break;
    case kWindowPropertyTop:
    case kWindowConfigMenu:
    case kWindowPropertyList:
        if (!in.propertyRowShown) break;
        s.Do(NavOp::PropertyEnter, item);
        // Sent as an action behind PropertyEnter, not through Window(), so it takes its turn after
        // the panel has handled the key.
        if (in.windowNo == kWindowPropertyList) s.Do(NavOp::SetWindowNo, kWindowPropertyList);
        break;
    case kWindowPropertyButtons:
        if (!in.propertyRowShown) break;
        if (p.config)
            s.Do(NavOp::ConfigButtonsEnter);
        else if (p.playList)
            s.Do(NavOp::PlayListEnter);
        s.Do(NavOp::SetWindowNo, kWindowPropertyButtons);
        break;
    case kWindowAutoSearchClose:
    case kWindowAutoSearchTree:
    case kWindowAutoSearchStart: s.Do(NavOp::AutoSearchEnter); break;
    default: break;
    }
    return s.Done();
}

namespace {
// The bar's next or previous button, skipping Search (0) and results (1) while disabled.
int NextBarButton(const NavInputs& in, bool bRight)
{
    // The checks follow the direction of travel, so one skip can lead into the next. With six
    // buttons and both Search and results disabled, right from 5 gives 0, 1, then 2; left from 2
    // gives 1, 0, -1, then 5.
    const int count = in.inHost ? 4 : 6;
    int i = in.curBarButton;
    if (bRight) {
        i = i + 1 >= count ? 0 : i + 1;
        if (i == 0 && !in.searchButtonEnabled) i = 1;
        if (i == 1 && !in.resultsButtonEnabled) i = 2;
    } else {
        i = i - 1;
        // Brings a button beyond the bar back into range: in the host, left from 5 gives 4, which
        // becomes 3.
        if (i >= count) i = count - 1;
        if (i == 1 && !in.resultsButtonEnabled) i = 0;
        if (i == 0 && !in.searchButtonEnabled) i = -1;
        if (i < 0) i = count - 1;
    }
    return i;
}
}

NavStep NavLeftRight(const NavInputs& in, bool bRight)
{
    Step s(in);
    Panels p(in);
    const int step = bRight ? 1 : -1;
    const int right = bRight ? 1 : 0;
    switch (in.windowNo) {
    case kWindowButtonBar: {
        int button = NextBarButton(in, bRight);
        s.Bar(button);
        s.Do(NavOp::BarSetFocus, button);
        break;
    }
    case kWindowAlbumGenres:
        // Item() is read back after being set, so both actions carry the new genre: left from 0
        // selects and collapses or expands 2.
        s.Item(Wrap(in.curItem + step, 3));
        s.Do(NavOp::AlbumSelectGenre, s.Item());
        s.Do(NavOp::AlbumExpand, s.Item(), right);
        break;
    case kWindowAlbumTree: s.Do(NavOp::AlbumExpand, in.curItem, right); break;
    case kWindowFolderTree: s.Do(NavOp::FolderLeftRight, 0, right); break;
    case kWindowFileTabs:
        s.Item(Wrap(in.curItem + step, 3));
        s.Do(NavOp::FilesSelectGenre, s.Item());
        break;
    case kWindowFileMenu: s.Do(NavOp::FilesCycleMenu, 0, right); break;
    case kWindowPropertyTop:
        if (p.config) {
            s.Item(Wrap(in.curItem + step, 4));
            s.Do(NavOp::SelectConfigTab, s.Item());
        } else if (p.playList) {
            s.Item(Wrap(in.curItem + step, 2));
            s.Do(NavOp::PressPanelButton, s.Item());
        }
        break;
    case kWindowConfigMenu:
    case kWindowPropertyList:
        if (p.config) s.Do(NavOp::ConfigLeftRight, 0, right);
        break;
    case kWindowPropertyButtons:
        // The new button index travels in the action alone; the step's item and bar button are
        // left as they were.
        if (p.config)
            s.Do(NavOp::PanelButtonFocus, Wrap(in.panelButton + step, 5), 1);
        else if (p.playList)
            s.Do(NavOp::PanelButtonFocus, Wrap(in.panelButton + step, 3), 1);
        break;
    case kWindowConfirmExitSearch:
    case kWindowConfirmSave: s.Do(NavOp::ConfirmArrow, 0, right); break;
    case kWindowAutoSearchTree: s.Do(NavOp::AutoSearchTreeLeftRight, 0, right); break;
    case kWindowAutoSearchClose:
    case kWindowAutoSearchStart:
        // The left arrow queues nothing on these two windows.
        if (bRight) s.Do(NavOp::AutoSearchLeftRight, 0, 1);
        break;
    default: break;
    }
    return s.Done();
}

NavStep NavUpDown(const NavInputs& in, bool bDown)
{
    Step s(in);
    Panels p(in);
    // On the button row the arrow key is not passed on to the focused window. It works a
    // configuration combo box if one is current, or queues the menu action for play-list buttons 1
    // and 2, the same for up and down.
    if (in.windowNo == kWindowPropertyButtons) {
        if (p.config && in.configComboCurrent)
            s.Do(NavOp::ConfigComboUpDown, 0, bDown ? 1 : 0);
        else if (p.playList && (in.panelButton == 1 || in.panelButton == 2))
            s.Do(NavOp::PlayListButtonMenu, in.panelButton);
        return s.Done();
    }
    // Elsewhere the key itself is handed on to whatever has the focus; in the file list the menu
    // mark is cleared after that.
    s.Do(NavOp::SendKeyToFocus, bDown ? 0x28 /* VK_DOWN */ : 0x26 /* VK_UP */);
    if (in.windowNo == kWindowFileList) s.Do(NavOp::FilesClearMenuMark);
    return s.Done();
}

NavStep NavDelete(const NavInputs& in)
{
    Step s(in);
    Panels p(in);
    // In the property list, Delete works for the play list alone; with the configuration panel
    // shown it queues nothing.
    if (in.windowNo == kWindowFileList)
        s.Do(NavOp::FilesDeleteKey);
    else if (in.windowNo == kWindowPropertyList && p.playList)
        s.Do(NavOp::PlayListDeleteKey);
    return s.Done();
}
