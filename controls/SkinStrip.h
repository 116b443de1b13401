#pragma once
#include "framework/Geometry.h"

// Skin strips: a button's looks stacked vertically in one bitmap, one frame per look, as wide
// as the button. The frame a button shows follows from its state; this file holds that rule,
// the frame geometry and the state changes of the mouse and of the owners' setters, apart from
// any window so they can be checked directly.

enum SkinFrame {
    SKIN_FRAME_NORMAL = 0,
    SKIN_FRAME_PRESSED = 1,    // pressed, checked, or hovered (five-frame buttons)
    SKIN_FRAME_DISABLED = 2,
    SKIN_FRAME_FOCUSED = 3,    // focused, or hovered
    SKIN_FRAME_HIGHLIGHT = 4,  // keyboard highlight
    SKIN_FRAME_COUNT = 5
};

enum SkinState {
    SKIN_STATE_NORMAL = 0,
    SKIN_STATE_PRESSED = 1,
    SKIN_STATE_HOVER = 2,      // hovered or focused
    SKIN_STATE_HIGHLIGHT = 3   // keyboard highlight
};

// What the painter needs to know of a button.
struct SkinLook {
    bool enabled;
    int state;          // SkinState
    bool checked;
    bool fiveFrame;
    bool hover;         // a hover button: hovering shows frame 1 when checked or five-frame
};

// The frame a button shows: disabled -> 2; else state 1 -> 1, state 3 -> 4, state 2 -> 1 when
// checked and five-frame (hover buttons: checked or five-frame) else 3, otherwise 0.
int ChooseSkinFrame(const SkinLook& look);

// Where frame `frame` lies in a strip of the given size: the strip holds five frames, top to
// bottom, each a fifth of its height. An empty strip, or no such frame, gives an empty
// rectangle.
CRect SkinFrameRect(CSize strip, int frame);

// Height of a button window made from a strip: a fifth when fifthHigh (five-frame or checked
// at creation, or a hover button), else a quarter.
int SkinWindowHeight(int stripHeight, bool fifthHigh);

// ---------------------------------------------------------------------------------------------
// The state of a button and how events change it. Every change leaves the caller to repaint;
// the result says what else the window must do.

struct SkinStep {
    bool postCommand = false;     // a completed click: WM_COMMAND BN_CLICKED to the parent
    bool capture = false;         // take the mouse capture
    bool releaseCapture = false;  // give the mouse capture back
    bool changed = false;         // the state or held flag changed
};

struct SkinButtonState {
    int state = SKIN_STATE_NORMAL;
    bool held = false;      // a mouse button went down on the button and is not released yet
    bool checked = false;
    bool enabled = true;

    // Owners' setters.
    void SetChecked(bool on);       // only when enabled: checked := on, state 1 or 0
    void SetHighlight(bool on);     // only when enabled: state 3 or 1
    void SetFocused(bool on);       // state 2; off: state 0, held cleared
    void SetPressed(bool on);       // state 1; off: state 0, held cleared

    // Push and group buttons: the press keeps a keyboard highlight unless the button opens a
    // menu; the release completes the click from state 1 or 3.
    SkinStep PushLeftDown(bool hasPopup);
    SkinStep PushLeftUp();
    // Hover buttons capture the mouse on the press; a release over the button from state 1
    // clicks (a checked button keeps state 1 outside, but a release there is no click).
    SkinStep HoverLeftDown();
    SkinStep HoverLeftUp(bool inside);
    // Moves of hover, play and toggle buttons: while held the button looks pressed inside and
    // normal outside (a checked one keeps its look); otherwise it looks hovered.
    SkinStep MouseMove(bool inside);
    // The pointer left the button: normal unless checked. endPress also ends a press that
    // holds no capture (a push button pressed and dragged away is no longer pressed).
    SkinStep MouseLeave(bool endPress);
    // The panel toggles rest pressed while switched on, normal while off.
    SkinStep ToggleMouseLeave(bool toggledOn);
    // Right button down or up: a button with a menu looks pressed and is held, any other
    // button returns to normal.
    SkinStep RightButton(bool hasPopup);
    // The synthetic release that follows a drop-down menu: back to normal, never a click.
    SkinStep MenuReleaseSwallowed();
    // The button was disabled: nothing is held any more.
    SkinStep Disabled();
};
