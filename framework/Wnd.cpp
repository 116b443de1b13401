/*
 * Binds C++ window objects to Win32 windows and routes messages to their handlers. CreateEx names
 * the object awaiting a window, and a CBT hook attaches it before the first creation message
 * arrives. From then on AfxWndProc finds the object by handle, AfxCallWndProc records the message
 * in the thread state, and WindowProc tries OnWndMsg before falling back to the replaced
 * procedure. Messages from child controls are offered to the child's object first, then to the
 * parent's message map. WM_NCDESTROY undoes the binding, after which the object may delete itself,
 * so code that runs handlers must not touch it afterwards without a life guard.
 */
#include "framework/Wnd.h"
#include "framework/App.h"
#include "framework/HandleMap.h"
#include "framework/Resources.h"
#include "framework/ThreadState.h"
#include <algorithm>
#include <mutex>
#include <set>
#include <stdio.h>

// ---------------------------------------------------------------------------------------------
// Per-thread state, held through a plain pointer: thread_local objects with destructors crash
// the process under Wine when several MinGW threads end at once. Threads started by the
// framework free it when they end (AfxTermThreadState).
namespace {
thread_local AfxThreadState* t_state = nullptr;
}

// Allocates the state on a thread's first call, so the reference is valid on any thread until
// AfxTermThreadState runs there.
AfxThreadState& AfxGetThreadState()
{
    if (!t_state) t_state = new AfxThreadState;
    return *t_state;
}

void AfxTermThreadState()
{
    // Comes before the delete: a CWnd destructor calls AfxGetThreadState, and running one
    // afterwards would allocate a fresh state that nobody frees.
    AfxDeleteTempMaps();
    if (AfxThreadState* s = t_state) {
        t_state = nullptr;
        delete s;
    }
}

// The permanent and temporary window maps. Never destroyed: window objects may outlive the
// static destructors.
namespace {
CHandleMap<CWnd>& WndMap() { return AfxWrapperMap<CWnd, HWND, &CWnd::m_hWnd>(); }

// The window procedure a framework procedure replaced, kept on the window as well: when the
// object lets go while a later subclasser still calls us, the chain continues with it.
LPCSTR OldProcProp()
{
    static ATOM atom = GlobalAddAtomA("KYZL.WndProc.Previous");
    return MAKEINTATOM(atom);
}
}

// ---------------------------------------------------------------------------------------------
// CCmdTarget

const CRuntimeClass* CCmdTarget::GetThisClass()
{
    static const CRuntimeClass rc = {"CCmdTarget", (int)sizeof(CCmdTarget), nullptr, CObject::GetThisClass()};
    return &rc;
}

// The root of every map chain: its null base function ends the walk in FindMessageEntry, and its
// single end entry means it matches nothing.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{AfxEntryEnd, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the most derived map first and then each base, so a derived entry hides a base entry
// for the same key. Within one map the first match wins. What counts as the key depends on the
// kind of entry.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(unsigned kind, UINT message, UINT code, UINT id) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->kind != AfxEntryEnd; ++e) {
            switch (kind) {
            case AfxEntryMessage:
                if (e->kind == AfxEntryMessage && e->nMessage == message) return e;
                // A registered message gets its number at run time, so it is read through the
                // pointer on each search. The test for 0 keeps WM_NULL from matching an id that is
                // still zero.
                if (e->kind == AfxEntryRegistered && message != 0 && *e->pnRegistered == message) return e;
                break;
            case AfxEntryCommand:
            case AfxEntryNotify:
                // Commands and notifications from children need both code and id to match.
                if (e->kind == kind && e->nCode == code && e->nID == id) return e;
                break;
            default:
                // Reflected entries match by code alone: the control handles its own notification,
                // so its id does not matter.
                if (e->kind == kind && e->nCode == code) return e;
                break;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void*)
{
    // Returning FALSE tells the caller that no handler exists; a handler that ran always counts as
    // having handled the command.
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(AfxEntryCommand, WM_COMMAND, (UINT)nCode, nID);
    if (!e) return FALSE;
    e->pfn(this, 0, 0);  // the handler may delete this object
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Wait cursor

static void AfxDoWaitCursor(int step)
{
    // A step of 1 enters, -1 leaves and 0 shows the wait cursor again if one is active. The count
    // is per thread and nests: two enters and two leaves give 1, 2, 1, 0, and only the last one
    // puts the old cursor back.
    AfxThreadState& ts = AfxGetThreadState();
    HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
    if (step > 0) {
        // Only the outermost enter saves the cursor; a nested one would save the wait cursor
        // itself.
        if (ts.waitCursor++ == 0) ts.waitRestore = ::GetCursor();
        ::SetCursor(wait);
    } else if (step < 0) {
        // A leave without a matching enter is ignored, so the count never drops below zero.
        if (ts.waitCursor > 0 && --ts.waitCursor == 0) {
            // With no saved cursor, or when the saved one was already the wait cursor, the arrow
            // is shown instead, so the hourglass does not stay behind.
            HCURSOR back = ts.waitRestore && ts.waitRestore != wait ? ts.waitRestore
                                                                    : ::LoadCursor(nullptr, IDC_ARROW);
            ::SetCursor(back);
        }
    } else if (ts.waitCursor > 0) {
        ::SetCursor(wait);
    }
}

void CCmdTarget::BeginWaitCursor() { AfxDoWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { AfxDoWaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { AfxDoWaitCursor(0); }
CWaitCursor::CWaitCursor() { AfxDoWaitCursor(1); }
CWaitCursor::~CWaitCursor() { AfxDoWaitCursor(-1); }
void CWaitCursor::Restore() { AfxDoWaitCursor(0); }

// ---------------------------------------------------------------------------------------------
// Life guards

CWndLifeGuard::CWndLifeGuard(const CWnd* wnd) : m_wnd(wnd)
{
    // Guards form a per-thread list threaded through the guard objects themselves. The CWnd
    // destructor walks it and clears the pointer of each guard watching that window. A guard must
    // therefore be destroyed on the thread that made it.
    AfxThreadState& ts = AfxGetThreadState();
    m_next = ts.guards;
    ts.guards = this;
}

CWndLifeGuard::~CWndLifeGuard()
{
    AfxThreadState& ts = AfxGetThreadState();
    // Searches for its own link instead of popping the head, so guards may end in any order.
    for (CWndLifeGuard** p = &ts.guards; *p; p = &(*p)->m_next) {
        if (*p == this) {
            *p = m_next;
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Window classes

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // Both objects stay allocated for the life of the process, so classes can still be registered
    // while static destructors run.
    static std::mutex* lock = new std::mutex;
    static std::set<std::string>* names = new std::set<std::string>;
    char name[96];
    // The name spells out all four arguments, so equal requests share one class and different ones
    // cannot collide. The longest result is 64 characters, which fits the buffer.
    snprintf(name, sizeof name, "KYZL:%x:%llx:%llx:%llx", nClassStyle,
             (unsigned long long)(ULONG_PTR)hCursor, (unsigned long long)(ULONG_PTR)hbrBackground,
             (unsigned long long)(ULONG_PTR)hIcon);
    std::lock_guard<std::mutex> hold(*lock);
    auto it = names->find(name);
    // The returned pointer stays valid: elements of a std::set do not move, and nothing is ever
    // erased from this one.
    if (it != names->end()) return it->c_str();
    WNDCLASSA wc{};
    wc.style = nClassStyle;
    // The class itself uses the default procedure; the framework's procedure is put in per window
    // by InstallWindowProc.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    // A class of this name that already exists was registered with the same values, so it is as
    // good as a new one.
    if (!::RegisterClassA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    return names->insert(name).first->c_str();
}

LPCSTR AfxChildWndClass()
{
    static LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return name;
}

LPCSTR AfxViewWndClass()
{
    // A system colour used as a class brush is passed as its index plus one. The redraw styles
    // repaint the whole view whenever its size changes.
    static LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                             (HBRUSH)(COLOR_WINDOW + 1));
    return name;
}

// ---------------------------------------------------------------------------------------------
// Creation hook

static bool ClassMatches(HWND h, const AfxThreadState& ts)
{
    // A class given by atom has no name to compare, so the window's class atom is checked instead.
    if (ts.pendingIsAtom) return ::GetClassWord(h, GCW_ATOM) == ts.pendingAtom;
    char buf[256];
    int n = ::GetClassNameA(h, buf, (int)sizeof buf);
    // Window class names ignore case, so the comparison does too.
    return n > 0 && lstrcmpiA(buf, ts.pendingClass.c_str()) == 0;
}

static bool ParentMatches(const CREATESTRUCTA* cs, HWND expected)
{
    HWND actual = cs->hwndParent;
    if (actual == expected) return true;
    // A child is created with exactly the parent it was given, so any difference means this is
    // another window.
    if (cs->style & WS_CHILD) return false;
    // A top-level window: the owner given may have been replaced by its top-level window.
    if (expected == HWND_MESSAGE) return true;
    // Without an owner, the desktop may be reported in place of null.
    if (!expected) return actual == ::GetDesktopWindow();
    return ::GetAncestor(expected, GA_ROOT) == actual;
}

// Runs inside CreateWindowExA, before the new window receives any message. It attaches the waiting
// object only if class and parent agree, because other windows may be created on this thread
// before the awaited one.
LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    AfxThreadState& ts = AfxGetThreadState();
    if (code == HCBT_CREATEWND && ts.pendingWnd) {
        HWND h = (HWND)wParam;
        const CBT_CREATEWNDA* cw = (const CBT_CREATEWNDA*)lParam;
        if (cw && cw->lpcs && ClassMatches(h, ts) && ParentMatches(cw->lpcs, ts.pendingParent)) {
            CWnd* w = ts.pendingWnd;
            // Cleared before attaching: PreSubclassWindow may create further windows, which set
            // and use the same slot.
            ts.pendingWnd = nullptr;
            // A handle that already has an object keeps it; the map holds one permanent object per
            // window.
            if (!WndMap().LookupPermanent(h)) w->AttachFromHook(h);
        }
    }
    return ::CallNextHookEx(ts.hCbtHook, code, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd, LPCSTR lpszClass, HWND hWndParent)
{
    // The hook is installed once per thread and reused. Only one creation can be pending at a
    // time, and AfxUnhookWindowCreate must follow the create call so that the slot does not catch
    // a later window.
    AfxThreadState& ts = AfxGetThreadState();
    if (!ts.hCbtHook)
        ts.hCbtHook = ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    ts.pendingWnd = pWnd;
    ts.pendingIsAtom = IS_INTRESOURCE(lpszClass);
    ts.pendingAtom = ts.pendingIsAtom ? (ATOM)(ULONG_PTR)lpszClass : 0;
    ts.pendingClass = ts.pendingIsAtom || !lpszClass ? "" : lpszClass;
    ts.pendingParent = hWndParent;
}

size_t AfxInCreationDepth() { return AfxGetThreadState().inCreation.size(); }

// The caller passes the depth it read before creating. If that was 1 and the hook attached the
// object, the stack is now 2 deep: it is cut back to 1 and the result is true. An unchanged depth
// means the hook did not recognise the window.
bool AfxUnhookWindowCreate(size_t inCreationDepth)
{
    AfxThreadState& ts = AfxGetThreadState();
    // Also drops a request the hook never served, for example when the class does not exist.
    ts.pendingWnd = nullptr;
    bool attached = ts.inCreation.size() > inCreationDepth;
    if (attached) ts.inCreation.resize(inCreationDepth);
    return attached;
}

void CWnd::InstallWindowProc()
{
    // The exchange returns the previous procedure in the same step, and that becomes the target
    // for messages the object does not handle.
    WNDPROC old = (WNDPROC)::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    if (old == AfxWndProc) {
        // An earlier object let go while a later subclasser held our procedure: continue with
        // the procedure that was there before the framework's.
        old = (WNDPROC)::GetPropA(m_hWnd, OldProcProp());
    }
    m_pfnSuper = old ? old : ::DefWindowProcA;
    ::SetPropA(m_hWnd, OldProcProp(), (HANDLE)m_pfnSuper);
}

void CWnd::AttachFromHook(HWND hWnd)
{
    // The map entry and m_hWnd must be in place before the procedure is swapped, because
    // AfxWndProc finds the object through the map.
    WndMap().SetPermanent(hWnd, this);
    m_hWnd = hWnd;
    // Marks the object as being created until CreateEx returns. MeasureItemTarget looks here for
    // early owner-draw requests, and OnNcDestroy uses it to recognise a failed creation.
    AfxGetThreadState().inCreation.push_back(this);
    PreSubclassWindow();
    InstallWindowProc();
}

// ---------------------------------------------------------------------------------------------
// Window procedure

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only permanent objects count here; a temporary wrapper has no handlers of interest and must
    // not be created for each message.
    CWnd* p = CWnd::FromHandlePermanent(hWnd);
    if (!p) {
        // No object any more: pass the message along the chain we were part of.
        WNDPROC old = (WNDPROC)::GetPropA(hWnd, OldProcProp());
        LRESULT r = old ? ::CallWindowProcA(old, hWnd, message, wParam, lParam)
                        : ::DefWindowProcA(hWnd, message, wParam, lParam);
        // This is the window's last message, so the remembered procedure is dropped only after it
        // has been used above.
        if (message == WM_NCDESTROY) {
            ::RemovePropA(hWnd, OldProcProp());
            AfxFreeHandOvers(hWnd);
        }
        return r;
    }
    return AfxCallWndProc(p, hWnd, message, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    AfxThreadState& ts = AfxGetThreadState();
    // Handlers can send messages that re-enter this function. Saving the outer message and putting
    // it back at the end lets Default forward the right one after a nested call.
    MSG saved = ts.msgCur;
    ts.msgCur.hwnd = hWnd;
    ts.msgCur.message = message;
    ts.msgCur.wParam = wParam;
    ts.msgCur.lParam = lParam;
    LRESULT r;
    // While a wait is active the object never sees WM_SETCURSOR, so moving the mouse cannot
    // replace the hourglass. TRUE stops further cursor processing.
    if (message == WM_SETCURSOR && ts.waitCursor > 0) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        r = TRUE;
    } else {
        r = pWnd->WindowProc(message, wParam, lParam);  // pWnd may be deleted from here on
    }
    if (message == WM_NCDESTROY) {
        // A WM_NCDESTROY handler that did not call the base left the object mapped: let go
        // here. A mapped object is never a deleted one (the destructor unmaps).
        if (CWnd::FromHandlePermanent(hWnd) == pWnd) {
            // The previous procedure goes back only if ours is still on top; otherwise a later
            // subclasser would be cut out of the chain.
            if (pWnd->m_pfnSuper && (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == AfxWndProc)
                ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)pWnd->m_pfnSuper);
            pWnd->m_pfnSuper = nullptr;
            pWnd->Detach();
        }
        ::RemovePropA(hWnd, OldProcProp());
        // Runs on both paths that see the last message: here, and in AfxWndProc when no object is
        // left.
        AfxFreeHandOvers(hWnd);
    }
    ts.msgCur = saved;
    return r;
}

// ---------------------------------------------------------------------------------------------
// CWnd

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr) {}

// Clears each place that could still point at this object, then lets go of the window. Derived
// parts are already gone, so virtual calls made from here reach the CWnd versions, including the
// empty PostNcDestroy, and the object is not deleted twice.
CWnd::~CWnd()
{
    AfxThreadState& ts = AfxGetThreadState();
    for (CWndLifeGuard* g = ts.guards; g; g = g->m_next)
        if (g->m_wnd == this) g->m_wnd = nullptr;
    // The entry is set to null rather than removed, because AfxUnhookWindowCreate judges success
    // by the size of this stack.
    for (CWnd*& w : ts.inCreation)
        if (w == this) w = nullptr;
    if (ts.pendingWnd == this) ts.pendingWnd = nullptr;
    if (!m_hWnd) return;

    HWND h = m_hWnd;
    bool sameThread = ::GetWindowThreadProcessId(h, nullptr) == ::GetCurrentThreadId();
    // Only a subclassed window is destroyed; one that was merely attached belongs to someone else
    // and survives. Windows lets only the creating thread destroy a window, hence the thread test.
    if (m_pfnSuper && sameThread && WndMap().LookupPermanent(h) == this && ::IsWindow(h)) {
        // Safety net for an object deleted before its window: the window goes now. Only this
        // base part of the object still exists, so only the base handlers run.
        ::DestroyWindow(h);
    }
    // When the window was destroyed above, OnNcDestroy has already cleared m_hWnd and this block
    // is skipped. It serves attached windows and those of other threads.
    if (m_hWnd) {
        if (m_pfnSuper && sameThread && ::IsWindow(m_hWnd) &&
            (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == AfxWndProc) {
            ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
            ::RemovePropA(m_hWnd, OldProcProp());
        }
        WndMap().RemovePermanent(m_hWnd, this);
        m_hWnd = nullptr;
    }
}

HWND CWnd::GetSafeHwnd() const
{
    // Also answers for a null pointer; the empty asm keeps the compiler from assuming `this`
    // is never null.
    const CWnd* self = this;
    __asm__("" : "+r"(self));
    return self ? self->m_hWnd : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) { return WndMap().FromHandle(hWnd); }
CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return hWnd ? WndMap().LookupPermanent(hWnd) : nullptr; }
void CWnd::DeleteTempMap() { WndMap().DeleteTemporaries(); }
const MSG* CWnd::GetCurrentMessage() { return &AfxGetThreadState().msgCur; }

// Links object and handle without touching the window procedure, so the window's messages do not
// reach the object. Refuses a null handle, an object that already has a window and a window that
// already has an object.
BOOL CWnd::Attach(HWND hWnd)
{
    if (!hWnd || m_hWnd || WndMap().LookupPermanent(hWnd)) return FALSE;
    WndMap().SetPermanent(hWnd, this);
    m_hWnd = hWnd;
    return TRUE;
}

// Breaks only the link. The window lives on, and a subclassed one keeps calling AfxWndProc, so
// UnsubclassWindow is the call that also puts the old procedure back.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (h) {
        WndMap().RemovePermanent(h, this);
        m_hWnd = nullptr;
    }
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!::IsWindow(hWnd)) return FALSE;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    // A window procedure is an address in this process and means nothing to a window of another
    // one.
    if (pid != ::GetCurrentProcessId()) return FALSE;
    // Our procedure still sits in the window's chain below another subclasser (an object let
    // go under it): a second framework layer could not tell the two apart, so refuse.
    if (::GetPropA(hWnd, OldProcProp()) && (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) != AfxWndProc &&
        !WndMap().LookupPermanent(hWnd))
        return FALSE;
    if (!Attach(hWnd)) return FALSE;
    // Runs with m_hWnd valid but before any message is routed here, the same order as in
    // AttachFromHook.
    PreSubclassWindow();
    InstallWindowProc();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent || !pParent->m_hWnd) return FALSE;
    HWND h = ::GetDlgItem(pParent->m_hWnd, (int)nID);
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd) return nullptr;
    if (m_pfnSuper && (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == AfxWndProc) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        ::RemovePropA(m_hWnd, OldProcProp());
    }
    // Otherwise a later subclasser still calls our procedure; with no object it forwards to
    // the remembered procedure.
    m_pfnSuper = nullptr;
    return Detach();
}

// WS_CHILD is added to whatever style is given, so top-level windows have to go through CreateEx.
// The context travels as the creation parameter and arrives in lpCreateParams.
BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns edges into position and size: left 10, top 20, right 110, bottom 70 become x 10, y 20,
    // width 100, height 50. For a child window the menu argument carries the control id.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr, (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd) return FALSE;
    CREATESTRUCTA cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = AfxGetInstanceHandle();
    cs.hMenu = nIDorHMenu;
    cs.hwndParent = hWndParent;
    cs.cy = nHeight;
    cs.cx = nWidth;
    cs.y = y;
    cs.x = x;
    cs.style = (LONG)dwStyle;
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    // An override may change any field or cancel the creation by returning FALSE; nothing has been
    // created or hooked yet at this point.
    if (!PreCreateWindow(cs)) return FALSE;
    StripFrameworkStyles(cs);
    if (!cs.lpszClass) return FALSE;

    // Read before the hook is armed, since the hook pushes the object on this stack. The class and
    // parent handed over next are the final ones from cs, so changes made by PreCreateWindow are
    // matched as well.
    size_t depth = AfxInCreationDepth();
    AfxHookWindowCreate(this, cs.lpszClass, cs.hwndParent);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    bool attached = AfxUnhookWindowCreate(depth);
    // A failed creation that reached the object has run WM_NCDESTROY: a self-deleting object
    // is gone, so nothing here may touch it.
    if (!hWnd) return FALSE;
    if (!attached) {
        TRACE("CreateEx: window %p was not recognised at creation; attached afterwards\n", (void*)hWnd);
        // The object gets the messages from here on; those sent during creation, such as
        // WM_CREATE, have already gone to the class's own procedure.
        SubclassWindow(hWnd);
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    HWND h = m_hWnd;
    if (!h) return FALSE;
    // A self-deleting object can vanish inside ::DestroyWindow. The guard and the local handle
    // live on the stack and remain usable then.
    CWndLifeGuard guard(this);
    BOOL ok = ::DestroyWindow(h);
    // A window only attached (its messages never reach us) leaves the map here.
    if (guard.IsAlive() && m_hWnd == h && !::IsWindow(h)) Detach();
    return ok;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class chosen by a derived override before it calls this version is kept.
    if (!cs.lpszClass) cs.lpszClass = AfxChildWndClass();
    return TRUE;
}

void CWnd::StripFrameworkStyles(CREATESTRUCT&) {}
void CWnd::PreSubclassWindow() {}
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
// Empty here, so an object is not deleted along with its window unless a derived class does so.
// OnNcDestroy calls it last for that reason.
void CWnd::PostNcDestroy() {}
void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = 0;
    if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
    return r;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler may have destroyed the window before asking for the default processing; there is
    // nothing left to call then.
    if (!m_hWnd) return 0;
    WNDPROC super = m_pfnSuper ? m_pfnSuper : (WNDPROC)::GetPropA(m_hWnd, OldProcProp());
    if (super) return ::CallWindowProcA(super, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Forwards the message as it was dispatched. Changes a handler made to its own parameters are not
// passed on; for that it has to call DefWindowProc with the new values.
LRESULT CWnd::Default()
{
    const MSG m = AfxGetThreadState().msgCur;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

// The object of a child that sends WM_MEASUREITEM, known only by its id: a child still being
// created on this thread (innermost first), else the first child with that id that has one.
static CWnd* MeasureItemTarget(HWND parent, UINT ctlId)
{
    auto& stack = AfxGetThreadState().inCreation;
    // Entries can be null when an object was deleted during its creation. The parent and id are
    // both checked because nested creations may involve unrelated windows.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        CWnd* w = *it;
        if (w && w->m_hWnd && ::GetParent(w->m_hWnd) == parent && (UINT)::GetDlgCtrlID(w->m_hWnd) == ctlId)
            return w;
    }
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if ((UINT)::GetDlgCtrlID(c) != ctlId) continue;
        if (CWnd* w = CWnd::FromHandlePermanent(c)) return w;
    }
    return nullptr;
}

// Fills *pResult and returns TRUE only when something handled the message; otherwise WindowProc
// runs the default processing. The switch lets the sending control try first, and whatever it
// declines falls through to the map search below.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT r = 0;
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam)) {
            *pResult = 0;
            return TRUE;
        }
        break;
    case WM_NOTIFY:
        if (lParam && OnNotify(wParam, lParam, &r)) {
            *pResult = r;
            return TRUE;
        }
        break;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* d = (const DRAWITEMSTRUCT*)lParam;
        // For a menu item hwndItem holds a menu, not a window, so there is no child object to ask.
        // The test against this keeps a window from reflecting a message to itself.
        if (d && d->CtlType != ODT_MENU) {
            CWnd* c = FromHandlePermanent(d->hwndItem);
            if (c && c != this && c->OnChildNotify(message, wParam, lParam, &r)) {
                *pResult = r;
                return TRUE;
            }
        }
        break;
    }
    case WM_MEASUREITEM: {
        const MEASUREITEMSTRUCT* m = (const MEASUREITEMSTRUCT*)lParam;
        if (m && m->CtlType != ODT_MENU) {
            // MEASUREITEMSTRUCT carries no window handle, only the control id, so the child has to
            // be searched for.
            CWnd* c = MeasureItemTarget(m_hWnd, m->CtlID);
            if (c && c != this && c->OnChildNotify(message, wParam, lParam, &r)) {
                *pResult = r;
                return TRUE;
            }
        }
        break;
    }
    case WM_COMPAREITEM:
    case WM_DELETEITEM: {
        HWND item = message == WM_COMPAREITEM ? ((const COMPAREITEMSTRUCT*)lParam)->hwndItem
                                              : ((const DELETEITEMSTRUCT*)lParam)->hwndItem;
        CWnd* c = FromHandlePermanent(item);
        if (c && c != this && c->OnChildNotify(message, wParam, lParam, &r)) {
            *pResult = r;
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    // A handler for the raw message is found here even for the kinds above, once the child has
    // turned them down.
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(AfxEntryMessage, message, 0, 0);
    if (!e) return FALSE;
    *pResult = e->pfn(this, wParam, lParam);  // the handler may delete this object
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    HWND ctl = (HWND)lParam;
    // With a control handle the high word is a notification code: a wParam of 0x03000064 means
    // code 0x300 from control 100. The child's reflected handler, when it takes the message, keeps
    // it from the parent.
    if (ctl) {
        CWnd* child = FromHandlePermanent(ctl);
        LRESULT r = 0;
        if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
        return OnCmdMsg(id, (int)code, nullptr, nullptr);
    }
    // Menus send code 0, accelerators code 1. A larger high word is part of a 32-bit menu id,
    // which only OnCommand overrides handle (its low word would alias a 16-bit command).
    if (code > 1) return FALSE;
    // Accelerators are looked up with code 0 like menus, so one map entry serves both: 0x000103E9
    // is an accelerator for id 1001 and runs the same handler as the menu item.
    return OnCmdMsg(id, 0, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* nm = (const NMHDR*)lParam;
    CWnd* child = FromHandlePermanent(nm->hwndFrom);
    // The child writes its answer straight to *pResult; the parent's map is searched only if it
    // declines.
    if (child && child != this && child->OnChildNotify(WM_NOTIFY, 0, lParam, pResult)) return TRUE;
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(AfxEntryNotify, WM_NOTIFY, nm->code, (UINT)nm->idFrom);
    if (!e) return FALSE;
    LRESULT r = 0;
    // Notification handlers receive the address of the result in place of wParam. It starts at 0,
    // so a handler that sets nothing answers 0.
    e->pfn(this, (WPARAM)&r, lParam);
    *pResult = r;
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the child's object and looks for reflected entries in its own map. FALSE hands the
// message back to the parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND: {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(AfxEntryCommandReflect, WM_COMMAND, HIWORD(wParam), 0);
        if (!e) return FALSE;
        e->pfn(this, wParam, lParam);
        if (pResult) *pResult = 0;
        return TRUE;
    }
    case WM_NOTIFY: {
        const NMHDR* nm = (const NMHDR*)lParam;
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(AfxEntryNotifyReflect, WM_NOTIFY, nm->code, 0);
        if (!e) return FALSE;
        LRESULT r = 0;
        e->pfn(this, (WPARAM)&r, lParam);
        if (pResult) *pResult = r;
        return TRUE;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM: {
        AfxThreadState& ts = AfxGetThreadState();
        // DrawItem and MeasureItem return nothing, so the base versions report through this flag
        // that no override did the work. An override that also calls the base version therefore
        // counts as not handling the message.
        bool unhandled = false;
        // Drawing can lead to another reflected request on this thread; the outer flag is put back
        // afterwards so each level reads its own.
        bool* saved = ts.reflectUnhandled;
        ts.reflectUnhandled = &unhandled;
        if (message == WM_DRAWITEM)
            DrawItem((LPDRAWITEMSTRUCT)lParam);
        else
            MeasureItem((LPMEASUREITEMSTRUCT)lParam);
        ts.reflectUnhandled = saved;
        if (unhandled) return FALSE;
        if (pResult) *pResult = TRUE;
        return TRUE;
    }
    default:
        // Compare and delete requests end here, so a control that wants them has to override
        // OnChildNotify.
        return FALSE;
    }
}

void CWnd::DrawItem(LPDRAWITEMSTRUCT)
{
    // Outside a reflected call the pointer may be null, and then there is nothing to report to.
    if (bool* p = AfxGetThreadState().reflectUnhandled) *p = true;
}

void CWnd::MeasureItem(LPMEASUREITEMSTRUCT)
{
    if (bool* p = AfxGetThreadState().reflectUnhandled) *p = true;
}

void CWnd::OnNcDestroy()
{
    // Kept because Detach clears m_hWnd before the end of this function.
    HWND h = m_hWnd;
    // The main window going away ends the application's message loop (unless its creation
    // failed: then nothing ran yet).
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this && app->m_nThreadID == ::GetCurrentThreadId()) {
        // Cleared before the object goes, so the application does not keep a pointer to a window
        // that no longer exists.
        app->m_pMainWnd = nullptr;
        const auto& creating = AfxGetThreadState().inCreation;
        if (std::find(creating.begin(), creating.end(), this) == creating.end()) ::PostQuitMessage(0);
    }
    Default();  // the previous window procedure sees WM_NCDESTROY first
    // Follows Default, which still needs both the handle and the previous procedure. A later
    // subclasser on top of ours is left in place.
    if (m_pfnSuper && (WNDPROC)::GetWindowLongPtrA(h, GWLP_WNDPROC) == AfxWndProc)
        ::SetWindowLongPtrA(h, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    ::RemovePropA(h, OldProcProp());
    m_pfnSuper = nullptr;
    // Once unmapped, the object is not found by the check at the end of AfxCallWndProc, so the
    // cleanup there does not touch an object that may be deleted next.
    Detach();
    PostNcDestroy();  // may delete this object
}

// --- operations ------------------------------------------------------------------------------

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pointer means the top of the Z order, not "unchanged"; to keep the order, pass
    // SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, nFlags);
}

// A RECT is laid out as two points, so both corners are converted in one call.
void CWnd::ClientToScreen(LPRECT r) const { ::MapWindowPoints(m_hWnd, nullptr, (LPPOINT)r, 2); }
void CWnd::ScreenToClient(LPRECT r) const { ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)r, 2); }

void CWnd::GetWindowText(CString& s) const
{
    // The reported length can be larger than the real text, so the string is cut to the count
    // actually copied.
    int n = ::GetWindowTextLengthA(m_hWnd);
    char* buf = s.GetBuffer(n + 1);
    int got = ::GetWindowTextA(m_hWnd, buf, n + 1);
    s.ReleaseBuffer(got >= 0 ? got : 0);
}

int CWnd::GetDlgItemText(int nID, CString& s) const
{
    HWND c = ::GetDlgItem(m_hWnd, nID);
    if (!c) {
        // A missing control gives an empty string rather than leaving the caller's old text in
        // place.
        s.Empty();
        return 0;
    }
    int n = ::GetWindowTextLengthA(c);
    char* buf = s.GetBuffer(n + 1);
    int got = ::GetWindowTextA(c, buf, n + 1);
    s.ReleaseBuffer(got >= 0 ? got : 0);
    return s.GetLength();
}

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = (DWORD)::GetWindowLongPtrA(hWnd, GWL_STYLE);
    // Removal comes first, so a bit named in both arguments ends up set. From 0x50000000, removing
    // 0x10000000 and adding 0x08000000 gives 0x48000000.
    DWORD next = (style & ~dwRemove) | dwAdd;
    // FALSE means that nothing had to change, not that the call failed.
    if (style == next) return FALSE;
    ::SetWindowLongPtrA(hWnd, GWL_STYLE, (LONG_PTR)(LONG)next);
    // Windows caches frame data, so a change of border or caption shows only when SWP_FRAMECHANGED
    // is passed here. With 0 the style bits change and no refresh is made.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = (DWORD)::GetWindowLongPtrA(hWnd, GWL_EXSTYLE);
    DWORD next = (style & ~dwRemove) | dwAdd;
    if (style == next) return FALSE;
    ::SetWindowLongPtrA(hWnd, GWL_EXSTYLE, (LONG_PTR)(LONG)next);
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags); }

CWnd* CWnd::GetTopLevelParent() const
{
    if (!m_hWnd) return nullptr;
    // Follows parents, not owners, so a dialog gets itself back rather than the window that owns
    // it.
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}

static void SendToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    // Children may be created or destroyed by the handlers: take the list first.
    std::vector<HWND> children;
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    for (HWND c : children) {
        // A handler of an earlier sibling may have destroyed this child since the list was taken.
        if (!::IsWindow(c)) continue;
        if (!bOnlyPerm || CWnd::FromHandlePermanent(c)) ::SendMessageA(c, message, wParam, lParam);
        // Checked again, since the message just sent may have closed the child. bOnlyPerm filters
        // who receives the message but not the descent: the children of a window without an object
        // are still visited.
        if (bDeep && ::IsWindow(c)) SendToDescendants(c, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD style = GetStyle();
    HWND center = pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr;
    CRect area;
    // A child is centred in its parent's client area, and pAlternateOwner plays no part. In a 400
    // by 300 area a 100 by 50 child goes to x 150, y 125.
    if (style & WS_CHILD) {
        HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &area);
        CRect me;
        ::GetWindowRect(m_hWnd, &me);
        ::MapWindowPoints(nullptr, parent, (LPPOINT)&me, 2);
        int x = area.left + (area.Width() - me.Width()) / 2;
        int y = area.top + (area.Height() - me.Height()) / 2;
        ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (!center) center = ::GetWindow(m_hWnd, GW_OWNER);
    CRect work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // A hidden or minimised owner has no useful position on screen, so the work area stands in for
    // it.
    if (center && ::IsWindowVisible(center) && !::IsIconic(center))
        ::GetWindowRect(center, &area);
    else
        area = work;
    CRect me;
    ::GetWindowRect(m_hWnd, &me);
    int x = area.left + (area.Width() - me.Width()) / 2;
    int y = area.top + (area.Height() - me.Height()) / 2;
    // Keep the whole window on the work area where it fits.
    if (x + me.Width() > work.right) x = work.right - me.Width();
    // The right and bottom limits are applied first and the left and top last, so an oversized
    // window keeps its top left corner visible. With a work area from 0 to 1000 and a width of
    // 1200, x becomes -200 and then 0.
    if (y + me.Height() > work.bottom) y = work.bottom - me.Height();
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    // Without a caption the application's name is shown.
    return AfxShowMessageBox(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

// Grows a client rectangle in place to the window rectangle needed for the current styles. No room
// is added for a menu bar.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT)
{
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle());
}
