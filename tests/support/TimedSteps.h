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
    // Called once when the steps have not all run, or the loop they act on has not ended,
    // 20 seconds after the start: it ends the loop (say, the dialog with a result the test does
    // not expect), so that a test that goes wrong fails instead of hanging.
    void SetRescue(std::function<void()> rescue) { m_rescue = std::move(rescue); }
    ~TimedSteps();
    TimedSteps(const TimedSteps&) = delete;
    TimedSteps& operator=(const TimedSteps&) = delete;

    // How many steps have run.
    size_t Ran() const { return m_next; }
    bool Done() const { return m_next >= m_steps.size() && !m_rescued; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    std::vector<std::function<void()>> m_steps;
    std::function<bool()> m_ready;
    std::function<void()> m_rescue;
    DWORD m_start = 0;
    bool m_rescued = false;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
    bool m_running = false;
};

// Posts a key press (or, with up, its release) to the window with the keyboard focus; with
// `within`, to the focus only when it lies in that window, else to the window itself (another
// program may hold the focus of the desktop).
void PostKeyToFocus(UINT vk, bool up = false, HWND within = nullptr);

}  // namespace testing_support
