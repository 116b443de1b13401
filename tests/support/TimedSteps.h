#pragma once
// Steps run one by one from a thread timer while something else runs this thread's messages:
// the way to act inside a modal loop (find the dialog, post it keys or clicks, look at it).
#include "framework/Win.h"
#include <functional>
#include <vector>

namespace testing_support {

class TimedSteps {
public:
    // The first step runs after one interval. With `ready`, a tick runs its step only once
    // ready() holds (the dialog the steps act on is open). Only one object runs at a time.
    explicit TimedSteps(std::vector<std::function<void()>> steps, UINT intervalMs = 40,
                        std::function<bool()> ready = nullptr);
    ~TimedSteps();
    TimedSteps(const TimedSteps&) = delete;
    TimedSteps& operator=(const TimedSteps&) = delete;

    // How many steps have run.
    size_t Ran() const { return m_next; }
    bool Done() const { return m_next >= m_steps.size(); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    std::vector<std::function<void()>> m_steps;
    std::function<bool()> m_ready;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
    bool m_running = false;
};

// Posts a key press (and, with up, its release) to the window with the keyboard focus.
void PostKeyToFocus(UINT vk, bool up = false);

}  // namespace testing_support
