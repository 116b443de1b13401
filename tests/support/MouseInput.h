#pragma once
// Real mouse input for window tests: SendInput, which the system routes to the window under the
// cursor (or the one holding the capture), as it routes a user's mouse. The cursor and the input
// belong to a desktop: a test that moves them runs on a desktop of its own (OwnDesktop.h), so
// that no window of a test program running beside it sees the moves.
#include "framework/Win.h"
#include <atomic>
#include <thread>
#include <vector>

namespace testing_support {

// Moves the cursor to a screen point with an absolute move (a WM_MOUSEMOVE follows); true
// when the cursor is there.
bool MouseMoveTo(POINT pt);
void MouseLeftDown();
void MouseLeftUp();
// The Esc key as the keyboard gives it to the focus window of a window thread (posted key down
// and up), whichever window the system counts as the foreground one.
void PostEscapeToFocus(DWORD windowThread);

// A left-button drag on a thread of its own, so the thread that owns the windows can run their
// messages meanwhile: move to `from`, press, wait until the window thread `windowThread` holds
// the mouse capture (the press has been handled), move through `path`, optionally press Esc (waiting until the capture is gone),
// release. Done() tells when it has finished; Captured() whether the press was seen.
class MouseDrag {
public:
    struct Options {
        DWORD windowThread = 0;   // whose capture shows the press was handled (0: do not wait)
        HWND foreground = nullptr; // made the foreground window first, so no other thread's capture takes the input
        bool escapeBeforeRelease = false;
        DWORD captureWaitMs = 10000;
    };
    MouseDrag(POINT from, std::vector<POINT> path, Options options);
    ~MouseDrag();  // joins the thread
    MouseDrag(const MouseDrag&) = delete;
    MouseDrag& operator=(const MouseDrag&) = delete;
    bool Done() const { return m_done; }
    bool Captured() const { return m_captured; }

private:
    std::thread m_thread;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_captured{false};
};

// The window holding the capture for windowThread (null when none).
HWND CaptureOfThread(DWORD windowThread);

// A left-button drag as the messages the system sends for it, posted and run on this thread
// (which owns the window): a move and the press at `from` to `wnd` (client coordinates), then
// every move and the release to the window that holds the capture after the press (wnd when it
// took none); optionally an Esc key to the focus window before the release. Free of the global
// mouse, so it may run beside other tests.
void PostedDrag(HWND wnd, POINT from, const std::vector<POINT>& path, bool escapeBeforeRelease = false);

// The same drag in steps, to look at the windows while the button is still held: the move and
// press at `from` (client coordinates of wnd), moves to screen points and the release there,
// each sent to the window holding the capture (wnd when none does) and run at once.
void PostedPress(HWND wnd, POINT from);
void PostedMove(HWND wnd, POINT screen);
void PostedRelease(HWND wnd, POINT screen);

}  // namespace testing_support
