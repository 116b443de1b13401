#pragma once
#include "framework/Win.h"
#include <vector>

// A plain window that records the messages it receives, for tests that need a parent, an
// owner or a sibling program's window to look at what reached it. Messages of interest are
// chosen at construction (none: every message from WM_USER up, and WM_COMMAND).
namespace testing_support {

struct RecordedMessage {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class RecorderWindow {
public:
    // A top-level window (or a child of parent), shown, 400 x 300 at (0, 0).
    explicit RecorderWindow(std::vector<UINT> watched = {}, HWND parent = nullptr, LRESULT answer = 0);
    ~RecorderWindow();
    RecorderWindow(const RecorderWindow&) = delete;
    RecorderWindow& operator=(const RecorderWindow&) = delete;

    HWND hwnd() const { return m_hWnd; }
    const std::vector<RecordedMessage>& messages() const { return m_messages; }
    std::vector<RecordedMessage> Of(UINT msg) const;
    void Clear() { m_messages.clear(); }
    void Destroy();

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    bool Watches(UINT msg) const;
    HWND m_hWnd = nullptr;
    std::vector<UINT> m_watched;
    std::vector<RecordedMessage> m_messages;
    LRESULT m_answer;
};

}  // namespace testing_support
