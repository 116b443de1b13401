/*
 * Picks the strip frame for a button's look and moves the button's state through mouse events. An
 * event method copies the state, changes it and lets Changed compare the two; the returned step
 * tells the window what to do about capture, click and repaint. The owners' setters return
 * nothing, so their caller cannot learn from them whether anything changed.
 */
#include "controls/SkinStrip.h"

int ChooseSkinFrame(const SkinLook& look)
{
    if (!look.enabled) return SKIN_FRAME_DISABLED;
    switch (look.state) {
    case SKIN_STATE_PRESSED:
        return SKIN_FRAME_PRESSED;
    case SKIN_STATE_HIGHLIGHT:
        return SKIN_FRAME_HIGHLIGHT;
    case SKIN_STATE_HOVER: {
        // A hover button needs either flag, any other button needs both: checked without five
        // frames gives frame 1 on a hover button but frame 3 elsewhere.
        const bool pressedLook = look.hover ? (look.checked || look.fiveFrame)
                                            : (look.checked && look.fiveFrame);
        return pressedLook ? SKIN_FRAME_PRESSED : SKIN_FRAME_FOCUSED;
    }
    default:
        return SKIN_FRAME_NORMAL;
    }
}

CRect SkinFrameRect(CSize strip, int frame)
{
    if (strip.cx <= 0 || strip.cy <= 0 || frame < 0 || frame >= SKIN_FRAME_COUNT) return CRect(0, 0, 0, 0);
    // Whole pixels only: a strip 103 high has frames of 20, and its last 3 rows belong to none.
    const int fifth = strip.cy / 5;
    return CRect(0, frame * fifth, strip.cx, frame * fifth + fifth);
}

int SkinWindowHeight(int stripHeight, bool fifthHigh)
{
    if (stripHeight <= 0) return 0;
    return fifthHigh ? stripHeight / 5 : stripHeight / 4;
}

// ---------------------------------------------------------------------------------------------

namespace {
SkinStep Changed(const SkinButtonState& before, const SkinButtonState& after, SkinStep step = {})
{
    // The step comes in by value, so flags the caller already set are kept. A change of enabled
    // alone does not count.
    step.changed = before.state != after.state || before.held != after.held ||
                   before.checked != after.checked;
    return step;
}
}  // namespace

void SkinButtonState::SetChecked(bool on)
{
    if (!enabled) return;
    checked = on;
    state = on ? SKIN_STATE_PRESSED : SKIN_STATE_NORMAL;
}

void SkinButtonState::SetHighlight(bool on)
{
    if (!enabled) return;
    // Switching the highlight off leaves the button pressed, not normal.
    state = on ? SKIN_STATE_HIGHLIGHT : SKIN_STATE_PRESSED;
}

void SkinButtonState::SetFocused(bool on)
{
    // Works on a disabled button too, but its frame stays the disabled one, since ChooseSkinFrame
    // tests enabled first.
    state = on ? SKIN_STATE_HOVER : SKIN_STATE_NORMAL;
    if (!on) held = false;
}

void SkinButtonState::SetPressed(bool on)
{
    state = on ? SKIN_STATE_PRESSED : SKIN_STATE_NORMAL;
    if (!on) held = false;
}

SkinStep SkinButtonState::PushLeftDown(bool hasPopup)
{
    const SkinButtonState before = *this;
    if (!enabled) return {};
    held = true;
    // A highlight kept here still completes the click, as PushLeftUp accepts both states.
    if (!(state == SKIN_STATE_HIGHLIGHT && !hasPopup)) state = SKIN_STATE_PRESSED;
    return Changed(before, *this);
}

SkinStep SkinButtonState::PushLeftUp()
{
    const SkinButtonState before = *this;
    if (!enabled) return {};
    SkinStep step;
    // Must be read before held is cleared, or the capture would never be given back.
    step.releaseCapture = held;
    held = false;
    if (state == SKIN_STATE_PRESSED || state == SKIN_STATE_HIGHLIGHT) {
        if (!checked) state = SKIN_STATE_NORMAL;
        step.postCommand = true;
    }
    return Changed(before, *this, step);
}

SkinStep SkinButtonState::HoverLeftDown()
{
    const SkinButtonState before = *this;
    if (!enabled) return {};
    state = SKIN_STATE_PRESSED;
    held = true;
    SkinStep step;
    step.capture = true;
    return Changed(before, *this, step);
}

SkinStep SkinButtonState::HoverLeftUp(bool inside)
{
    const SkinButtonState before = *this;
    if (!enabled) return {};
    SkinStep step;
    step.releaseCapture = held;
    held = false;
    if (state == SKIN_STATE_PRESSED) {
        if (!checked) state = SKIN_STATE_NORMAL;
        // A checked button stays pressed when dragged outside, so the state alone cannot tell a
        // click; the pointer position decides.
        step.postCommand = inside;
    }
    return Changed(before, *this, step);
}

SkinStep SkinButtonState::MouseMove(bool inside)
{
    const SkinButtonState before = *this;
    if (!enabled) return {};
    // An unchecked button dragged out turns normal and a release there does nothing; dragged back
    // in, it is pressed again and can click.
    if (held) {
        if (inside) state = SKIN_STATE_PRESSED;
        else if (!checked) state = SKIN_STATE_NORMAL;
    } else {
        state = SKIN_STATE_HOVER;
    }
    return Changed(before, *this);
}

SkinStep SkinButtonState::MouseLeave(bool endPress)
{
    const SkinButtonState before = *this;
    if (!checked) state = SKIN_STATE_NORMAL;
    // Without endPress the press survives, so a later release still finds held set and returns the
    // capture.
    if (endPress) held = false;
    return Changed(before, *this);
}

SkinStep SkinButtonState::ToggleMouseLeave(bool toggledOn)
{
    const SkinButtonState before = *this;
    state = toggledOn ? SKIN_STATE_PRESSED : SKIN_STATE_NORMAL;
    return Changed(before, *this);
}

SkinStep SkinButtonState::RightButton(bool hasPopup)
{
    const SkinButtonState before = *this;
    if (!enabled) return {};
    if (hasPopup) {
        state = SKIN_STATE_PRESSED;
        held = true;
    } else {
        state = SKIN_STATE_NORMAL;
    }
    return Changed(before, *this);
}

SkinStep SkinButtonState::MenuReleaseSwallowed()
{
    const SkinButtonState before = *this;
    state = SKIN_STATE_NORMAL;
    held = false;
    return Changed(before, *this);
}

SkinStep SkinButtonState::Disabled()
{
    const SkinButtonState before = *this;
    SkinStep step;
    // Only the press ends here; state and checked stay as they were.
    step.releaseCapture = held;
    held = false;
    return Changed(before, *this, step);
}
