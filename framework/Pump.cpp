/*
 * Runs the thread's message loops and tracks how deeply waits are nested. A message taken from the
 * queue is first offered to the windows from its target upwards, and is translated and dispatched
 * only if none of them consumes it. The depth count lives in the thread state, together with
 * messages held back until the outermost wait ends.
 */
#include "framework/Pump.h"
#include "framework/App.h"
#include "framework/ThreadState.h"

BOOL AfxWalkPreTranslate(MSG* pMsg)
{
    if (!pMsg->hwnd) return FALSE;  // thread messages have no window chain
    CWnd* main = AfxGetMainWnd();
    HWND hMain = main ? main->m_hWnd : nullptr;
    // A main window that belongs to another thread takes no part in this thread's walk.
    if (hMain && ::GetWindowThreadProcessId(hMain, nullptr) != ::GetCurrentThreadId()) hMain = nullptr;
    for (HWND h = pMsg->hwnd; h;) {
        // Look the object up at every step: a handler may have destroyed windows on the way.
        if (CWnd* w = CWnd::FromHandlePermanent(h)) {
            if (w->PreTranslateMessage(pMsg)) return TRUE;
        }
        // The main window has had its turn at this point, so the walk ends without asking it
        // twice.
        if (h == hMain) return FALSE;
        // Child windows lead to their parent, others to their owner, so a message in a dialog can
        // reach the frame that owns it.
        h = (::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : ::GetWindow(h, GW_OWNER);
    }
    // Reached when the chain ended without meeting the main window, which now gets a last look. It
    // is fetched again because a handler may have destroyed or replaced it.
    main = AfxGetMainWnd();
    if (main && main->m_hWnd == hMain && hMain) return main->PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    CWinApp* app = AfxGetApp();
    // The application object filters messages of its own thread only; other threads go straight to
    // the window walk.
    if (app && app->m_nThreadID == ::GetCurrentThreadId()) return app->PreTranslateMessage(pMsg);
    return AfxWalkPreTranslate(pMsg);
}

static void TranslateAndDispatch(MSG* m)
{
    if (!AfxPreTranslateMessage(m)) {
        ::TranslateMessage(m);
        ::DispatchMessageA(m);
    }
}

BOOL AfxPumpMessage()
{
    MSG m;
    BOOL r = ::GetMessageA(&m, nullptr, 0, 0);
    if (r == 0) {
        AfxGetThreadState().quitCode = m.wParam;
        return FALSE;
    }
    // On an error m holds no message to dispatch, but only WM_QUIT may end the loop.
    if (r == -1) return TRUE;
    TranslateAndDispatch(&m);
    return TRUE;
}

BOOL AfxPumpMessagesFor(DWORD dwMilliseconds)
{
    AfxPumpScope scope;
    DWORD start = ::GetTickCount();
    for (;;) {
        MSG m;
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            // PM_REMOVE took the quit message off the queue, so it is posted again for the
            // enclosing loop to see.
            if (m.message == WM_QUIT) {
                ::PostQuitMessage((int)m.wParam);
                return FALSE;
            }
            TranslateAndDispatch(&m);
            // Checked after each message, so a steady stream cannot prolong the wait. The unsigned
            // difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
            if (::GetTickCount() - start >= dwMilliseconds) return TRUE;
        }
        DWORD passed = ::GetTickCount() - start;
        if (passed >= dwMilliseconds) return TRUE;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, dwMilliseconds - passed, QS_ALLINPUT);
    }
}

DWORD AfxWaitHandlingSent(HANDLE hObject, DWORD dwMilliseconds)
{
    AfxPumpScope scope;
    DWORD start = ::GetTickCount();
    for (;;) {
        DWORD wait = INFINITE;
        if (dwMilliseconds != INFINITE) {
            DWORD passed = ::GetTickCount() - start;
            // Each round waits only for the remainder: 30 ms into a 100 ms limit leaves 70. Past
            // the limit, 0 polls once more.
            wait = passed >= dwMilliseconds ? 0 : dwMilliseconds - passed;
        }
        DWORD r = ::MsgWaitForMultipleObjects(1, &hObject, FALSE, wait, QS_SENDMESSAGE);
        // With one handle, WAIT_OBJECT_0 + 1 means a sent message arrived; the object's signal, a
        // timeout or a failure goes back to the caller.
        if (r != WAIT_OBJECT_0 + 1) return r;
        // Runs the sent messages; queued ones are only looked at, never removed.
        MSG m;
        ::PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

int AfxGetPumpDepth() { return AfxGetThreadState().pumpDepth; }

CWaitScope::CWaitScope() { ++AfxGetThreadState().pumpDepth; }

CWaitScope::~CWaitScope()
{
    AfxThreadState& state = AfxGetThreadState();
    // Only the end of the outermost wait releases the held messages.
    if (--state.pumpDepth > 0 || state.afterWaits.empty()) return;
    std::vector<std::pair<HWND, UINT>> due;
    // Emptying the shared list before posting keeps each entry from being posted twice.
    due.swap(state.afterWaits);
    for (const auto& [hWnd, message] : due)
        if (::IsWindow(hWnd)) ::PostMessageA(hWnd, message, 0, 0);
}

void AfxPostWhenWaitsEnd(HWND hWnd, UINT message)
{
    AfxThreadState& state = AfxGetThreadState();
    if (state.pumpDepth <= 0) {
        ::PostMessageA(hWnd, message, 0, 0);
        return;
    }
    // The same window and message are kept once, so repeated requests during a wait yield a single
    // post.
    for (const auto& kept : state.afterWaits)
        if (kept.first == hWnd && kept.second == message) return;
    state.afterWaits.emplace_back(hWnd, message);
}
