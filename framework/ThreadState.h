#pragma once
// The framework's state of one thread (internal to framework/*.cpp).
#include "framework/Win.h"
#include "framework/Pump.h"
#include <utility>
#include <string>
#include <vector>

class CWnd;
class CWndLifeGuard;

struct AfxThreadState {
    // Creation hook: the window this thread is about to create, and what identifies it (its
    // class and parent), so that a different window created meanwhile is left alone.
    HHOOK hCbtHook = nullptr;
    CWnd* pendingWnd = nullptr;
    bool pendingIsAtom = false;
    ATOM pendingAtom = 0;
    std::string pendingClass;
    HWND pendingParent = nullptr;
    // Objects whose windows are being created on this thread, outermost first (entries of
    // deleted objects become null).
    std::vector<CWnd*> inCreation;

    MSG msgCur{};          // the message the framework window procedure is handling now
    WPARAM quitCode = 0;   // wParam of the last WM_QUIT taken by a framework pump
    int pumpDepth = 0;     // nested framework pumps (modal loops, timed pumps, waits)
    int waitCursor = 0;    // BeginWaitCursor count
    HCURSOR waitRestore = nullptr;
    bool* reflectUnhandled = nullptr;  // set by the base DrawItem/MeasureItem
    CWndLifeGuard* guards = nullptr;   // live guards of this thread
    std::vector<HWND> modalDialogs;    // framework modal dialogs running on this thread, innermost last
    // Messages to post once the outermost pump has ended (AfxPostWhenWaitsEnd).
    std::vector<std::pair<HWND, UINT>> afterWaits;
};

// The owner for a dialog or message box without one: the innermost framework modal dialog
// running on this thread, else the main window when it belongs to this thread, else none.
HWND AfxDefaultOwner();

AfxThreadState& AfxGetThreadState();
// Frees the thread's temporaries and state (a framework thread's last act).
void AfxTermThreadState();

// Counts a framework pump for its lifetime (CWaitScope, Pump.h).
using AfxPumpScope = CWaitScope;

// Frees what was handed over to a window that is going away (Thread.cpp).
void AfxFreeHandOvers(HWND hWnd);
