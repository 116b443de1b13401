#pragma once
// The configuration panel as the property pane sees it: the pane creates it on demand, places
// it, forwards the frame's and the keyboard's requests to it and destroys it. The panel class
// registers its maker; without one the pane shows no configuration panel.
#include "framework/Framework.h"

class IConfigPanel {
public:
    virtual ~IConfigPanel() = default;

    // The panel's window (a child of the property pane).
    virtual CWnd* GetPanelWindow() = 0;
    // Lays the panel out for a tab (0..2 the genres, 3 the fonts) at its current size.
    virtual void LayoutForTab(int nTab) = 0;
    // The size class changed: the panel takes the class's button set and lays itself out.
    virtual void ApplySizeClass(int nSizeClass) = 0;
    // The tab shown, 0..3.
    virtual int GetCurrentTab() = 0;
    // The same as clicking the tab's button.
    virtual void SelectTab(int nTab) = 0;
    // The selected tab button shows (or drops) its keyboard highlight; on: the panel takes the focus.
    virtual void HighlightTab(BOOL bOn) = 0;
    // Enables or disables the Apply button; returns the previous state.
    virtual BOOL EnableApplyButton(BOOL bEnable) = 0;
    // The program font changed: every control takes it.
    virtual void ApplyFontToControls() = 0;
    // Enter at the panel's window numbers.
    virtual void OnEnterKey() = 0;
    // Tab into the panel's list: the tab's list (or the font page) takes the focus.
    virtual void FocusPanelList(int nTab) = 0;
    // Saves and applies the configuration in the caller's mode (the frame's exit question gives 0).
    virtual void ApplyConfiguration(int nMode) = 0;
    // Before deletion: the rows and their strings freed, the buttons destroyed, the working
    // copies freed. The pane deletes the object afterwards.
    virtual void DestroyPanel() = 0;

    // The frame's keyboard over the panel's windows 8 to 10.
    // The menu buttons entered with a button highlighted (-1: the first), or left.
    virtual void EnterMenuButtons(int nButton) = 0;
    virtual void LeaveMenuButtons() = 0;
    // The font page: its keyboard mark left, or the selected size class's button shown again.
    virtual void LeaveFontButtons() = 0;
    virtual void ReselectFontButton() = 0;
    // Left or Right in the panel's current window.
    virtual void OnLeftRightKey(BOOL bRight) = 0;
    // The connection-program combo is the current program row; Up or Down steps its choice.
    virtual BOOL IsComboCurrent() = 0;
    virtual void OnComboUpDown(BOOL bDown) = 0;
    // The current tab's list has a selected row.
    virtual BOOL HasSelectedRow() = 0;
    // The program row's current item (0..4) and its keyboard highlight.
    virtual int GetProgramRowItem() = 0;
    virtual void SetProgramRowFocus(int nItem, BOOL bOn) = 0;
};

// Makes the panel as a child of `parent` filling `rc`; null when it cannot be made.
using ConfigPanelMaker = IConfigPanel* (*)(CWnd* parent, const RECT& rc);
void SetConfigPanelMaker(ConfigPanelMaker maker);
// The registered maker's panel, or null when no maker is registered or it fails.
IConfigPanel* MakeConfigPanel(CWnd* parent, const RECT& rc);
