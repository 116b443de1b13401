#pragma once
#include "framework/Wnd.h"
#include <memory>

typedef UINT (*AFX_THREADPROC)(LPVOID);

// A thread started by the framework. With m_bAutoDelete (the default) the object and its
// handle are freed when the thread ends; to keep a waitable handle, start it with
// CREATE_SUSPENDED, clear m_bAutoDelete, then ResumeThread (and delete the object later).
// Either way the thread's temporary wrappers are freed when it ends.
class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;  // closes the thread handle

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    CWnd* m_pMainWnd = nullptr;  // the application's main window (CWinApp)
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

    operator HANDLE() const { return m_hThread; }
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    DWORD SuspendThread() { return ::SuspendThread(m_hThread); }
    BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
    int GetThreadPriority() const { return ::GetThreadPriority(m_hThread); }
    virtual void Delete();  // deletes the object when m_bAutoDelete is set
};

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);

// ---------------------------------------------------------------------------------------------
// Hand-over: a worker posts a message whose LPARAM is a heap object; the receiving window's
// handler takes it over with AfxTakeHandOver and it is freed with the returned pointer. What
// is never taken (the window went away first, the post failed) is freed by the framework, so
// nothing leaks and nothing is freed twice. The receiver should be a framework window.
class CHandOver {
public:
    virtual ~CHandOver() = default;
};

template <class T> class CHandOverOf : public CHandOver {
public:
    explicit CHandOverOf(T v) : value(std::move(v)) {}
    T value;
};

// Takes ownership of pPayload in every case. FALSE when the message could not be posted.
BOOL AfxPostHandOver(HWND hWnd, UINT message, WPARAM wParam, CHandOver* pPayload);
// The payload posted to hWnd with this lParam, or null when lParam is not a live hand-over
// to hWnd (already taken, freed, or not a hand-over at all).
std::unique_ptr<CHandOver> AfxTakeHandOver(HWND hWnd, LPARAM lParam);

// Texts, the usual payload ("auto search finished", status lines).
inline BOOL AfxPostText(HWND hWnd, UINT message, WPARAM wParam, const char* text)
{
    return AfxPostHandOver(hWnd, message, wParam, new CHandOverOf<CString>(CString(text)));
}
// FALSE (and text untouched) when lParam carries no text for hWnd.
BOOL AfxTakeText(HWND hWnd, LPARAM lParam, CString& text);
// Hand-overs posted and not yet taken or freed (for tests).
size_t AfxPendingHandOvers();
