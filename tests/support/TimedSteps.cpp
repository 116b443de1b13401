/*
 * Runs a list of steps from a thread timer, one per tick, so they go on inside whatever loop
 * dispatches this thread's messages. The timer callback finds its object through s_current.
 */
#include "TimedSteps.h"

namespace testing_support {
namespace {
TimedSteps* s_current = nullptr;
}

TimedSteps::TimedSteps(std::vector<std::function<void()>> steps, UINT intervalMs, std::function<bool()> ready)
    : m_steps(std::move(steps)), m_ready(std::move(ready))
{
    s_current = this;
    m_start = ::GetTickCount();
    m_timer = ::SetTimer(nullptr, 0, intervalMs, Tick);
}

TimedSteps::~TimedSteps()
{
    if (m_timer) ::KillTimer(nullptr, m_timer);
    if (s_current == this) s_current = nullptr;
}

void CALLBACK TimedSteps::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    TimedSteps* self = s_current;
    // A step that runs a loop of its own (a nested dialog) gets no second tick meanwhile.
    if (!self || self->m_running) return;
    if (self->m_rescue && ::GetTickCount() - self->m_start > 20000) {
        std::function<void()> rescue = std::move(self->m_rescue);
        // Cleared before the call, so ticks that arrive while the rescue runs cannot start it
        // again.
        self->m_rescue = nullptr;
        self->m_next = self->m_steps.size();
        self->m_rescued = true;
        rescue();
        return;
    }
    if (self->m_next >= self->m_steps.size()) return;
    if (self->m_ready && !self->m_ready()) return;
    self->m_running = true;
    // Advanced before the step runs, so Ran() already counts a step in progress.
    size_t step = self->m_next++;
    self->m_steps[step]();
    self->m_running = false;
    // With a rescue set the timer keeps ticking after the last step, as the loop may still fail to
    // end.
    if (self->m_next >= self->m_steps.size() && !self->m_rescue && self->m_timer) {
        ::KillTimer(nullptr, self->m_timer);
        self->m_timer = 0;
    }
}

void PostKeyToFocus(UINT vk, bool up, HWND within)
{
    HWND focus = ::GetFocus();
    if (within && !(focus && (focus == within || ::IsChild(within, focus)))) focus = within;
    // For scan code 0x1C the message's lParam is 0x001C0001 for a press and 0xC01C0001 for a
    // release.
    UINT scan = ::MapVirtualKeyA(vk, 0);
    ::PostMessageA(focus, up ? WM_KEYUP : WM_KEYDOWN, vk, (LPARAM)(1 | (scan << 16) | (up ? 0xC0000000u : 0)));
}

}  // namespace testing_support
