/*
 * Message pumping, text and command-line helpers, and a thread hook that counts messages;
 * PumpUntil rests on PumpFor, which drains the queue between checks.
 */
#include "TestSupport.h"
#include <shellapi.h>

namespace testing_support {

void PumpFor(DWORD ms)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        DWORD passed = GetTickCount() - start;
        // Checked after draining, so PumpFor(0) still dispatches what is queued, then returns
        // without waiting.
        if (passed >= ms) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - passed, QS_ALLINPUT);
    }
}

bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (!pred()) {
        // One last look, since the condition may have come true since the loop's check.
        if (GetTickCount() - start >= timeoutMs) return pred();
        PumpFor(10);
    }
    return true;
}

std::wstring WideText(const std::string& text, UINT codePage)
{
    // With an explicit length no terminator is counted, and nulls inside the text are kept.
    int n = ::MultiByteToWideChar(codePage, 0, text.data(), (int)text.size(), nullptr, 0);
    std::wstring out(n > 0 ? (size_t)n : 0, L'\0');
    if (n > 0) ::MultiByteToWideChar(codePage, 0, text.data(), (int)text.size(), &out[0], n);
    return out;
}

std::vector<std::wstring> CommandLineArguments(const std::wstring& line)
{
    int n = 0;
    LPWSTR* argv = ::CommandLineToArgvW(line.c_str(), &n);
    std::vector<std::wstring> out;
    for (int i = 0; argv && i < n; ++i) out.push_back(argv[i]);
    if (argv) ::LocalFree(argv);
    return out;
}


namespace {
// A hook procedure gets no context argument, so it reaches the living counter through this
// pointer.
MessageCounter* s_counter = nullptr;
}

MessageCounter::MessageCounter(HWND hwnd, UINT message) : m_hwnd(hwnd), m_message(message)
{
    s_counter = this;
    // This hook sees messages sent to a window procedure; posted ones taken from the queue do not
    // pass through it.
    m_hook = SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
}

MessageCounter::~MessageCounter()
{
    UnhookWindowsHookEx(m_hook);
    s_counter = nullptr;
}

LRESULT CALLBACK MessageCounter::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && s_counter && m->hwnd == s_counter->m_hwnd && m->message == s_counter->m_message) {
        ++s_counter->count;
        if (m->wParam == TRUE) ++s_counter->withTrue;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}
