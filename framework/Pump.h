#pragma once
#include "framework/Win.h"

// Message pumps. Every framework pump runs queued messages through the pre-translate walk
// before TranslateMessage/DispatchMessage.

// The walk: from the message's window outwards (parent of a child, owner of a top-level
// window), each window with a permanent object gets PreTranslateMessage; the first TRUE ends
// it (the message is then not dispatched). It stops after the main window; when the main
// window was not on the way it is asked last.
BOOL AfxWalkPreTranslate(MSG* pMsg);
// The application's PreTranslateMessage (which runs the walk), or the walk itself when there
// is no application object on this thread.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// One GetMessage step with the walk. FALSE when WM_QUIT was taken (its code is kept for
// CWinApp::ExitInstance).
BOOL AfxPumpMessage();
// Runs messages (with the walk) for the whole time given. When WM_QUIT arrives it is posted
// again and the pump returns FALSE at once.
BOOL AfxPumpMessagesFor(DWORD dwMilliseconds);
// Waits for hObject while running only messages sent from other threads (posted and input
// messages stay queued). Returns WAIT_OBJECT_0, WAIT_TIMEOUT, WAIT_ABANDONED_0 or WAIT_FAILED.
DWORD AfxWaitHandlingSent(HANDLE hObject, DWORD dwMilliseconds);
// How many waits run nested on this thread: the framework's pumps (modal dialog loops,
// AfxPumpMessagesFor, AfxWaitHandlingSent) and the modal loops of the system counted with a
// CWaitScope (message boxes, menus, common dialogs); the application's main loop is not counted.
// A handler that runs while it is above 0 runs inside such a wait: the code that started the wait
// is still on the stack and goes on once the wait is over.
int AfxGetPumpDepth();

// Counts a wait of this thread for its lifetime: a framework pump, or a modal loop the system
// runs (MessageBox, TrackPopupMenu, GetOpenFileName, ChooseFont), which dispatches the thread's
// messages too. When the outermost one ends, what AfxPostWhenWaitsEnd kept is posted.
class CWaitScope {
public:
    CWaitScope();
    ~CWaitScope();
    CWaitScope(const CWaitScope&) = delete;
    CWaitScope& operator=(const CWaitScope&) = delete;
};

// Posts `message` (wParam and lParam 0) to hWnd once no wait runs on this thread any more (at
// once when none runs). The same window and message kept twice are posted once. For what must
// not happen under a wait, such as closing the window whose code started it.
void AfxPostWhenWaitsEnd(HWND hWnd, UINT message);
