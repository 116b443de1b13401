/*
 * Drives windows with a left-button drag in two ways. MouseDrag injects system input from a second
 * thread and uses the window thread's capture as the sign of how far that thread has got. The
 * Posted functions post mouse messages on the calling thread and run its queue after each one, so
 * their effects can be checked on return. Both look up the capture again as they go, since a
 * window may take or lose it during the drag.
 */
#include "MouseInput.h"

namespace testing_support {

namespace {
void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    in.mi.dx = dx;
    in.mi.dy = dy;
    ::SendInput(1, &in, sizeof(in));
}

// Maps a pixel to the 0 to 65535 range of absolute moves. With extent 1920, pixel 100 becomes
// 3414, and 3414 * 1920 / 65536 gives 100 again; rounding down to 3413 would give 99. The 64-bit
// product avoids overflow from pixel 32768 on.
LONG Normalised(LONG v, int extent)
{
    // Rounded up so that the system's conversion back lands on v exactly.
    return (LONG)(((long long)v * 65536 + extent - 1) / extent);
}
}

bool MouseMoveTo(POINT pt)
{
    int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Normalised(pt.x, cx), Normalised(pt.y, cy));
    POINT now{};
    ::GetCursorPos(&now);
    // Falls back to setting the position directly when the move landed elsewhere.
    if (now.x != pt.x || now.y != pt.y) {
        ::SetCursorPos(pt.x, pt.y);
        SendMouse(MOUSEEVENTF_MOVE);  // a move message at the corrected place
        ::GetCursorPos(&now);
    }
    return now.x == pt.x && now.y == pt.y;
}

void MouseLeftDown() { SendMouse(MOUSEEVENTF_LEFTDOWN); }
void MouseLeftUp() { SendMouse(MOUSEEVENTF_LEFTUP); }

void PostEscapeToFocus(DWORD windowThread)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(windowThread, &info) || !info.hwndFocus) return;
    ::PostMessageA(info.hwndFocus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    ::PostMessageA(info.hwndFocus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
}

HWND CaptureOfThread(DWORD windowThread)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(windowThread, &info)) return nullptr;
    return info.hwndCapture;
}

MouseDrag::MouseDrag(POINT from, std::vector<POINT> path, Options options)
{
    // The input goes to the desktop of the thread that sends it: the one of the test's windows.
    HDESK desktop = ::GetThreadDesktop(::GetCurrentThreadId());
    // The points and options are captured by copy, as the constructor returns while the thread
    // runs. Only this is shared, so the destructor has to join.
    m_thread = std::thread([this, from, path, options, desktop] {
        ::SetThreadDesktop(desktop);
        if (options.foreground) {
            for (int i = 0; i < 50 && ::GetForegroundWindow() != options.foreground; ++i) {
                ::SetForegroundWindow(options.foreground);
                ::Sleep(10);
            }
        }
        MouseMoveTo(from);
        MouseLeftDown();
        if (options.windowThread) {
            // Unsigned subtraction keeps the wait right when the tick count wraps. After a timeout
            // the drag still goes on, with Captured() false.
            DWORD start = ::GetTickCount();
            while (!CaptureOfThread(options.windowThread) && ::GetTickCount() - start < options.captureWaitMs) ::Sleep(5);
            m_captured = CaptureOfThread(options.windowThread) != nullptr;
        }
        for (POINT p : path) MouseMoveTo(p);
        if (options.escapeBeforeRelease) {
            // The Esc must be handled while the drag still runs: wait until the capture is gone.
            PostEscapeToFocus(options.windowThread);
            DWORD start = ::GetTickCount();
            while (options.windowThread && CaptureOfThread(options.windowThread) && ::GetTickCount() - start < 10000)
                ::Sleep(5);
        }
        MouseLeftUp();
        m_done = true;
    });
}

namespace {
void RunPosted()
{
    MSG m;
    while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&m);
        ::DispatchMessageA(&m);
    }
}

void PostMouse(HWND wnd, UINT message, WPARAM keys, POINT screen)
{
    // Positions travel as screen points and become client ones for the window that gets the
    // message. The casts to short keep coordinates left of or above it negative.
    POINT client = screen;
    ::ScreenToClient(wnd, &client);
    ::PostMessageA(wnd, message, keys, MAKELPARAM((short)client.x, (short)client.y));
    RunPosted();
}
}

void PostedPress(HWND wnd, POINT from)
{
    POINT start = from;
    ::ClientToScreen(wnd, &start);
    PostMouse(wnd, WM_MOUSEMOVE, 0, start);
    PostMouse(wnd, WM_LBUTTONDOWN, MK_LBUTTON, start);
}

void PostedMove(HWND wnd, POINT screen)
{
    PostMouse(::GetCapture() ? ::GetCapture() : wnd, WM_MOUSEMOVE, MK_LBUTTON, screen);
}

void PostedRelease(HWND wnd, POINT screen)
{
    PostMouse(::GetCapture() ? ::GetCapture() : wnd, WM_LBUTTONUP, 0, screen);
}

void PostedDrag(HWND wnd, POINT from, const std::vector<POINT>& path, bool escapeBeforeRelease)
{
    PostedPress(wnd, from);
    // The press may have given the capture to a window other than wnd, and the moves go there.
    HWND target = ::GetCapture() ? ::GetCapture() : wnd;
    POINT last = from;
    ::ClientToScreen(wnd, &last);
    for (POINT p : path) {
        // Path points are relative to wnd, even when another window receives them.
        last = p;
        ::ClientToScreen(wnd, &last);
        PostMouse(target, WM_MOUSEMOVE, MK_LBUTTON, last);
    }
    if (escapeBeforeRelease) {
        if (HWND focus = ::GetFocus()) {
            ::PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            ::PostMessageA(focus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
            RunPosted();
        }
        // If Esc ended the capture, the release goes to wnd, not to the former holder.
        if (!::GetCapture()) target = wnd;
    }
    PostMouse(::GetCapture() ? ::GetCapture() : target, WM_LBUTTONUP, 0, last);
}

// Blocks until the drag has finished.
MouseDrag::~MouseDrag()
{
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace testing_support
