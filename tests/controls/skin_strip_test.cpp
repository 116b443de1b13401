// Frame choice, frame geometry and the button state changes, without windows.
#include "controls/SkinStrip.h"
#include <gtest/gtest.h>

namespace {

// Checks the skin logic with plain values, so no window or message loop is needed. ChooseSkinFrame
// turns a button's look into a frame number, and SkinFrameRect turns that number into a rectangle
// of a strip whose five frames are stacked vertically. SkinButtonState changes itself on each
// mouse event and returns a SkinStep with the command and capture requests that follow. The table
// tests start every row from fresh values, so rows are independent; the setter tests carry one
// object through a sequence, where the order counts.
enum Kind { PUSH, HOVER };

TEST(SkinFrame, EveryStateOfPushAndHoverButtons)
{
    struct Case {
        Kind kind;
        bool enabled;
        int state;
        bool checked, fiveFrame;
        int frame;
    } cases[] = {
        // disabled always draws frame 2, whatever else holds
        {PUSH, false, SKIN_STATE_NORMAL, false, false, SKIN_FRAME_DISABLED},
        {PUSH, false, SKIN_STATE_PRESSED, true, true, SKIN_FRAME_DISABLED},
        {HOVER, false, SKIN_STATE_HOVER, true, true, SKIN_FRAME_DISABLED},
        {HOVER, false, SKIN_STATE_HIGHLIGHT, false, false, SKIN_FRAME_DISABLED},
        // normal, pressed and highlight states do not depend on the flags
        {PUSH, true, SKIN_STATE_NORMAL, false, false, SKIN_FRAME_NORMAL},
        {PUSH, true, SKIN_STATE_NORMAL, true, true, SKIN_FRAME_NORMAL},
        {HOVER, true, SKIN_STATE_NORMAL, true, true, SKIN_FRAME_NORMAL},
        {PUSH, true, SKIN_STATE_PRESSED, false, false, SKIN_FRAME_PRESSED},
        {HOVER, true, SKIN_STATE_PRESSED, false, true, SKIN_FRAME_PRESSED},
        {PUSH, true, SKIN_STATE_HIGHLIGHT, false, false, SKIN_FRAME_HIGHLIGHT},
        {HOVER, true, SKIN_STATE_HIGHLIGHT, true, true, SKIN_FRAME_HIGHLIGHT},
        // hovered / focused: push buttons need checked AND five-frame for frame 1 ...
        {PUSH, true, SKIN_STATE_HOVER, false, false, SKIN_FRAME_FOCUSED},
        {PUSH, true, SKIN_STATE_HOVER, true, false, SKIN_FRAME_FOCUSED},
        {PUSH, true, SKIN_STATE_HOVER, false, true, SKIN_FRAME_FOCUSED},
        {PUSH, true, SKIN_STATE_HOVER, true, true, SKIN_FRAME_PRESSED},
        // ... hover buttons either of them
        {HOVER, true, SKIN_STATE_HOVER, false, false, SKIN_FRAME_FOCUSED},
        {HOVER, true, SKIN_STATE_HOVER, true, false, SKIN_FRAME_PRESSED},
        {HOVER, true, SKIN_STATE_HOVER, false, true, SKIN_FRAME_PRESSED},
        {HOVER, true, SKIN_STATE_HOVER, true, true, SKIN_FRAME_PRESSED},
    };
    for (const Case& c : cases) {
        // Filled by position: enabled, state, checked, five-frame, hover. Swapping two of the
        // flags in SkinLook would still compile and quietly test the wrong combination.
        SkinLook look{c.enabled, c.state, c.checked, c.fiveFrame, c.kind == HOVER};
        EXPECT_EQ(ChooseSkinFrame(look), c.frame)
            << (c.kind == HOVER ? "hover" : "push") << " enabled " << c.enabled << " state "
            << c.state << " checked " << c.checked << " five " << c.fiveFrame;
    }
}

TEST(SkinFrame, RectanglesOfTheFiveFramesOfAStrip)
{
    // The frame height is the strip height divided by five, rounded down. For 180 that is 36, so
    // frame 3 runs from 108 to 144. For 23 it is 4, so frame 2 runs from 8 to 12 and the last 3
    // rows belong to no frame.
    struct Case {
        CSize strip;
        int frame;
        CRect rect;
    } cases[] = {
        {CSize(33, 180), 0, CRect(0, 0, 33, 36)},
        {CSize(33, 180), 3, CRect(0, 108, 33, 144)},
        {CSize(33, 180), 4, CRect(0, 144, 33, 180)},
        // integer division of heights that do not divide
        {CSize(10, 23), 2, CRect(0, 8, 10, 12)},
        // no strip, or no such frame
        {CSize(0, 0), 0, CRect(0, 0, 0, 0)},
        {CSize(33, 180), 5, CRect(0, 0, 0, 0)},
        {CSize(33, 180), -1, CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        CRect r = SkinFrameRect(c.strip, c.frame);
        EXPECT_TRUE(EqualRect(&r, &c.rect))
            << c.strip.cx << "x" << c.strip.cy << " frame " << c.frame << ": got " << r.left << "," << r.top << ","
            << r.right << "," << r.bottom;
    }
    // The flag selects division by five or by four: 180 / 5 = 36, 180 / 4 = 45, and 365 / 4 is
    // rounded down to 91. A strip without height gives 0.
    EXPECT_EQ(SkinWindowHeight(180, true), 36);
    EXPECT_EQ(SkinWindowHeight(180, false), 45);
    EXPECT_EQ(SkinWindowHeight(365, false), 91);  // a toggle made before its five-frame flag
    EXPECT_EQ(SkinWindowHeight(0, true), 0);
}

// ---------------------------------------------------------------------------------------------

enum Event {
    // Each name stands for one method together with the value of its flag. Failure messages print
    // the event as a number counted from 0 in this order, so MENU_RELEASE appears as 12.
    PUSH_DOWN, PUSH_DOWN_POPUP, PUSH_UP, HOVER_DOWN, HOVER_UP_IN, HOVER_UP_OUT, MOVE_IN, MOVE_OUT,
    LEAVE, LEAVE_END_PRESS, RIGHT, RIGHT_POPUP, MENU_RELEASE
};

// Changes s in place and returns the step, so a caller can check the new state and the requested
// actions of one event together.
SkinStep Apply(SkinButtonState& s, Event e)
{
    switch (e) {
    case PUSH_DOWN: return s.PushLeftDown(false);
    case PUSH_DOWN_POPUP: return s.PushLeftDown(true);
    case PUSH_UP: return s.PushLeftUp();
    case HOVER_DOWN: return s.HoverLeftDown();
    case HOVER_UP_IN: return s.HoverLeftUp(true);
    case HOVER_UP_OUT: return s.HoverLeftUp(false);
    case MOVE_IN: return s.MouseMove(true);
    case MOVE_OUT: return s.MouseMove(false);
    case LEAVE: return s.MouseLeave(false);
    case LEAVE_END_PRESS: return s.MouseLeave(true);
    case RIGHT: return s.RightButton(false);
    case RIGHT_POPUP: return s.RightButton(true);
    case MENU_RELEASE: return s.MenuReleaseSwallowed();
    }
    // Reached only with a value outside the enumeration; the empty step then asks for nothing.
    return {};
}

// The rows fit together as a drag on a hover button. The press captures and gives state 1,
// MOVE_OUT drops an unchecked button to 0 while it stays held, and MOVE_IN brings back 1. A
// release over the button then clicks from 1, but from 0 it only gives the capture back.
TEST(SkinButtonState, MouseEventsFromEveryRelevantState)
{
    struct Case {
        // In the rows 0 is normal, 1 pressed, 2 hovered and 3 highlighted. These four fields are
        // the starting point, and held is separate from state because a button can be held while
        // it looks normal.
        int state;
        bool held, checked, enabled;
        Event event;
        int toState;
        // The last three are requests returned in the step, not lasting state: post the command,
        // take the capture, release it.
        bool toHeld, command, capture, release;
    } cases[] = {
        // push press: pressed and held; a keyboard highlight stays unless a menu opens
        {0, false, false, true, PUSH_DOWN, 1, true, false, false, false},
        {2, false, false, true, PUSH_DOWN, 1, true, false, false, false},
        {3, false, false, true, PUSH_DOWN, 3, true, false, false, false},
        {3, false, false, true, PUSH_DOWN_POPUP, 1, true, false, false, false},
        {0, false, false, false, PUSH_DOWN, 0, false, false, false, false},
        // push release: a click from 1 or 3, back to 0 unless checked
        {1, true, false, true, PUSH_UP, 0, false, true, false, true},
        {3, true, false, true, PUSH_UP, 0, false, true, false, true},
        {1, true, true, true, PUSH_UP, 1, false, true, false, true},
        {0, false, false, true, PUSH_UP, 0, false, false, false, false},
        {2, false, false, true, PUSH_UP, 2, false, false, false, false},
        {1, true, false, false, PUSH_UP, 1, true, false, false, false},
        // hover press captures; only a release over the button from state 1 clicks
        {2, false, false, true, HOVER_DOWN, 1, true, false, true, false},
        {3, false, false, true, HOVER_DOWN, 1, true, false, true, false},
        {2, false, false, false, HOVER_DOWN, 2, false, false, false, false},
        {1, true, false, true, HOVER_UP_IN, 0, false, true, false, true},
        {0, true, false, true, HOVER_UP_IN, 0, false, false, false, true},
        {1, true, true, true, HOVER_UP_IN, 1, false, true, false, true},
        {1, true, true, true, HOVER_UP_OUT, 1, false, false, false, true},
        // moves: held -> pressed inside, normal outside unless checked; else hovered
        {0, false, false, true, MOVE_IN, 2, false, false, false, false},
        {1, false, true, true, MOVE_IN, 2, false, false, false, false},
        {0, true, false, true, MOVE_IN, 1, true, false, false, false},
        {1, true, false, true, MOVE_OUT, 0, true, false, false, false},
        {1, true, true, true, MOVE_OUT, 1, true, false, false, false},
        {0, false, false, false, MOVE_IN, 0, false, false, false, false},
        // leaving: normal unless checked; a push press ends
        {2, false, false, true, LEAVE, 0, false, false, false, false},
        {2, false, true, true, LEAVE, 2, false, false, false, false},
        {1, true, false, true, LEAVE, 0, true, false, false, false},
        {1, true, false, true, LEAVE_END_PRESS, 0, false, false, false, false},
        // right button: held and pressed with a menu, normal without
        {2, false, false, true, RIGHT_POPUP, 1, true, false, false, false},
        {1, false, false, true, RIGHT, 0, false, false, false, false},
        {2, false, false, false, RIGHT_POPUP, 2, false, false, false, false},
        // the release that follows a drop-down menu never clicks
        {1, true, false, true, MENU_RELEASE, 0, false, false, false, false},
    };
    // Counts from 0 through the whole table, across its comment groups, to locate a failing row.
    int row = 0;
    for (const Case& c : cases) {
        // A new object for each row, with all four fields set directly, so nothing leaks from the
        // row before.
        SkinButtonState s;
        s.state = c.state;
        s.held = c.held;
        s.checked = c.checked;
        s.enabled = c.enabled;
        SkinStep step = Apply(s, c.event);
        // Built from the row rather than from s, which Apply has already changed, so the message
        // shows the starting state. It covers the checks down to the end of the loop body.
        SCOPED_TRACE(testing::Message() << "row " << row++ << ": event " << c.event << " from state "
                                        << c.state << (c.held ? " held" : "") << (c.checked ? " checked" : "")
                                        << (c.enabled ? "" : " disabled"));
        EXPECT_EQ(s.state, c.toState);
        EXPECT_EQ(s.held, c.toHeld);
        EXPECT_EQ(step.postCommand, c.command);
        EXPECT_EQ(step.capture, c.capture);
        EXPECT_EQ(step.releaseCapture, c.release);
        // Derived rather than listed: a step reports a change exactly when state or held differs.
        // A checked button released from 1 stays at 1 but is no longer held, so it counts as
        // changed; an ignored event does not.
        EXPECT_EQ(step.changed, s.state != c.state || s.held != c.held);
    }
}

TEST(SkinButtonState, SettersRespectTheEnabledFlag)
{
    SkinButtonState s;
    s.SetChecked(true);
    EXPECT_TRUE(s.checked);
    EXPECT_EQ(s.state, SKIN_STATE_PRESSED);
    s.SetHighlight(true);
    EXPECT_EQ(s.state, SKIN_STATE_HIGHLIGHT);
    // Ending the highlight falls back to the look the check asks for: pressed here, because the
    // button is still checked.
    s.SetHighlight(false);
    EXPECT_EQ(s.state, SKIN_STATE_PRESSED);
    s.SetChecked(false);
    EXPECT_FALSE(s.checked);
    EXPECT_EQ(s.state, SKIN_STATE_NORMAL);

    // a disabled button keeps its check and look: group selection never changes it
    s.enabled = false;
    // The button is unchecked and normal at this point, so an effect of either call would show in
    // the two checks below.
    s.SetChecked(true);
    s.SetHighlight(true);
    EXPECT_FALSE(s.checked);
    EXPECT_EQ(s.state, SKIN_STATE_NORMAL);

    // focus and press setters work on every button and end a press when switched off
    s.SetFocused(true);
    EXPECT_EQ(s.state, SKIN_STATE_HOVER);
    // Set by hand, since the setters above do not start a press, so that there is one to end.
    s.held = true;
    s.SetPressed(false);
    EXPECT_EQ(s.state, SKIN_STATE_NORMAL);
    EXPECT_FALSE(s.held);
    s.SetPressed(true);
    EXPECT_EQ(s.state, SKIN_STATE_PRESSED);
    s.held = true;
    s.SetFocused(false);
    EXPECT_EQ(s.state, SKIN_STATE_NORMAL);
    EXPECT_FALSE(s.held);
}

TEST(SkinButtonState, PanelTogglesRestByTheirSwitch)
{
    SkinButtonState s;
    s.state = SKIN_STATE_HOVER;
    // The check is the opposite of the argument in both calls: unchecked with the switch on, then
    // checked with it off. A result taken from the check would fail both times.
    s.ToggleMouseLeave(true);
    EXPECT_EQ(s.state, SKIN_STATE_PRESSED);
    s.state = SKIN_STATE_HOVER;
    s.checked = true;  // the switch decides, not the check
    s.ToggleMouseLeave(false);
    EXPECT_EQ(s.state, SKIN_STATE_NORMAL);
}

}  // namespace
