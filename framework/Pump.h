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
// How many framework pumps run nested on this thread (modal dialog loops, AfxPumpMessagesFor,
// AfxWaitHandlingSent); the application's main loop is not counted. Lets a handler see that it
// runs inside such a pump (to defer closing, or to refuse re-entry).
int AfxGetPumpDepth();
