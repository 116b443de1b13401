#include "RecorderWindow.h"
#include <algorithm>

namespace testing_support {

namespace {
const char kClass[] = "KyzlTestRecorder";

void Register(WNDPROC proc)
{
    static bool done = false;
    if (done) return;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    RegisterClassA(&wc);
    done = true;
}
}  // namespace

RecorderWindow::RecorderWindow(std::vector<UINT> watched, HWND parent, LRESULT answer)
    : m_watched(std::move(watched)), m_answer(answer)
{
    Register(Proc);
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN : WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    m_hWnd = CreateWindowExA(0, kClass, "recorder", style, 0, 0, 400, 300, parent, nullptr,
                             GetModuleHandleA(nullptr), this);
}

RecorderWindow::~RecorderWindow() { Destroy(); }

void RecorderWindow::Destroy()
{
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

std::vector<RecordedMessage> RecorderWindow::Of(UINT msg) const
{
    std::vector<RecordedMessage> out;
    std::copy_if(m_messages.begin(), m_messages.end(), std::back_inserter(out),
                 [msg](const RecordedMessage& m) { return m.msg == msg; });
    return out;
}

bool RecorderWindow::Watches(UINT msg) const
{
    if (m_watched.empty()) return msg >= WM_USER || msg == WM_COMMAND;
    return std::find(m_watched.begin(), m_watched.end(), msg) != m_watched.end();
}

LRESULT CALLBACK RecorderWindow::Proc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_NCCREATE) SetWindowLongPtrA(h, GWLP_USERDATA, (LONG_PTR)((CREATESTRUCTA*)l)->lpCreateParams);
    RecorderWindow* self = (RecorderWindow*)GetWindowLongPtrA(h, GWLP_USERDATA);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        if (self) self->m_hWnd = nullptr;
    } else if (self && self->Watches(msg)) {
        self->m_messages.push_back({msg, w, l});
        if (msg >= WM_USER) return self->m_answer;
    }
    return DefWindowProcA(h, msg, w, l);
}

}  // namespace testing_support
