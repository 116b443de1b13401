/*
 * Runs functions on their own threads and carries heap objects to windows through posted messages.
 * AfxBeginThread creates a CWinThread whose thread enters at AfxThreadEntry, calls the given
 * function, lets the object delete itself and then frees the thread's framework state. The
 * hand-over functions share one locked registry of window and payload pairs; whoever removes a
 * pair owns that payload, which keeps it from being freed twice.
 */
#include "framework/Thread.h"
#include "framework/HandleMap.h"
#include "framework/ThreadState.h"
#include <mutex>
#include <process.h>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread) ::CloseHandle(m_hThread);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete) delete this;
}

static unsigned __stdcall AfxThreadEntry(void* p)
{
    CWinThread* t = static_cast<CWinThread*>(p);
    UINT code = t->m_pfnThreadProc ? t->m_pfnThreadProc(t->m_pThreadParams) : 0;
    // The exit code is already in a local, because t may be gone after this call.
    t->Delete();
    AfxTermThreadState();  // the thread's temporaries and framework state
    return code;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    unsigned id = 0;
    // Always created suspended, so the handle and id are stored before the thread runs.
    uintptr_t h = _beginthreadex(lpSecurityAttrs, nStackSize, AfxThreadEntry, this, CREATE_SUSPENDED, &id);
    if (!h) return FALSE;
    m_hThread = (HANDLE)h;
    m_nThreadID = id;
    // With m_bAutoDelete set, the running thread may delete this object at once, so no member is
    // touched after this line.
    if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(m_hThread);
    return TRUE;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    CWinThread* t = new CWinThread(pfnThreadProc, pParam);
    // Kept suspended whatever the caller asked for, so that the priority is set before the thread
    // function starts.
    if (!t->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete t;
        return nullptr;
    }
    ::SetThreadPriority(t->m_hThread, nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(t->m_hThread);
    return t;
}

// ---------------------------------------------------------------------------------------------
// Hand-overs in flight: window -> payloads, so that a payload is only ever reached through a
// window it was posted to, and is freed when that window goes.

namespace {
struct HandOverRegistry {
    std::mutex lock;
    std::unordered_multimap<HWND, CHandOver*> items;
};
HandOverRegistry& Registry()
{
    static HandOverRegistry* r = new HandOverRegistry;
    return *r;
}

// Removes (hWnd, p) if registered; true when it was.
bool Unregister(HWND hWnd, CHandOver* p)
{
    HandOverRegistry& r = Registry();
    std::lock_guard<std::mutex> hold(r.lock);
    auto range = r.items.equal_range(hWnd);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == p) {
            r.items.erase(it);
            return true;
        }
    }
    return false;
}
}

BOOL AfxPostHandOver(HWND hWnd, UINT message, WPARAM wParam, CHandOver* pPayload)
{
    if (!pPayload) return FALSE;
    {
        // Registered before posting, since the receiving thread may handle the message before
        // PostMessageA returns and would then find no entry.
        HandOverRegistry& r = Registry();
        std::lock_guard<std::mutex> hold(r.lock);
        r.items.emplace(hWnd, pPayload);
    }
    if (::PostMessageA(hWnd, message, wParam, (LPARAM)pPayload)) return TRUE;
    // The payload may have been removed and freed through AfxFreeHandOvers meanwhile, so it is
    // deleted here only if its entry was still present.
    if (Unregister(hWnd, pPayload)) delete pPayload;
    return FALSE;
}

std::unique_ptr<CHandOver> AfxTakeHandOver(HWND hWnd, LPARAM lParam)
{
    CHandOver* p = (CHandOver*)lParam;
    // lParam is only compared as a pointer until the registry confirms it, so a stale or foreign
    // value is not dereferenced.
    if (!p || !Unregister(hWnd, p)) return nullptr;
    return std::unique_ptr<CHandOver>(p);
}

BOOL AfxTakeText(HWND hWnd, LPARAM lParam, CString& text)
{
    // The payload leaves the registry whatever its type, so one that is not text is freed on
    // return and cannot be taken again.
    std::unique_ptr<CHandOver> p = AfxTakeHandOver(hWnd, lParam);
    auto* t = dynamic_cast<CHandOverOf<CString>*>(p.get());
    if (!t) return FALSE;
    text = t->value;
    return TRUE;
}

void AfxFreeHandOvers(HWND hWnd)
{
    std::vector<CHandOver*> gone;
    {
        HandOverRegistry& r = Registry();
        std::lock_guard<std::mutex> hold(r.lock);
        if (r.items.empty()) return;
        auto range = r.items.equal_range(hWnd);
        for (auto it = range.first; it != range.second; ++it) gone.push_back(it->second);
        r.items.erase(hWnd);
    }
    // Deleted after the lock is released, because a payload destructor that called back into these
    // functions would block on the same mutex.
    for (CHandOver* p : gone) delete p;
}

size_t AfxPendingHandOvers()
{
    HandOverRegistry& r = Registry();
    std::lock_guard<std::mutex> hold(r.lock);
    return r.items.size();
}
