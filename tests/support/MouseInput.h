#pragma once
// Real mouse input for window tests: SendInput, which the system routes to the window under the
// cursor (or the one holding the capture), as it routes a user's mouse.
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

// The thread holding the capture for windowThread (null when none).
HWND CaptureOfThread(DWORD windowThread);

}  // namespace testing_support
