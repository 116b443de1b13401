#pragma once
#include "framework/Win.h"
#include "TestPaths.h"
#include <functional>
#include <string>
#include <vector>

namespace testing_support {
// Dispatches this thread's messages for the given time.
void PumpFor(DWORD ms);
// Dispatches messages until pred() holds or the time-out passes; returns pred().
bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 5000);
// Text widened from a code page.
std::wstring WideText(const std::string& text, UINT codePage = CP_ACP);
// The arguments a program reads from its command line, its own name first, as the platform
// splits the line (CommandLineToArgvW).
std::vector<std::wstring> CommandLineArguments(const std::wstring& line);

// Counts the messages of one kind a window receives through this thread while the counter
// lives (one counter at a time).
class MessageCounter {
public:
    MessageCounter(HWND hwnd, UINT message);
    ~MessageCounter();
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;
    int count = 0;     // every such message
    int withTrue = 0;  // those whose wParam is TRUE

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    HWND m_hwnd;
    UINT m_message;
    HHOOK m_hook = nullptr;
};
}
