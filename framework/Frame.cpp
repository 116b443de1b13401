/*
 * Lays out a top-level window around one pane and its docked bars, and ties it to the active view,
 * its document and the application. LoadFrame creates the window; OnCreate then makes the pane
 * through OnCreateClient and runs the first layout, and InitialUpdateFrame picks the active view
 * and shows the frame. Commands go to the active view first. The frame deletes itself once its
 * window is gone, so code that may destroy the window must not touch members afterwards.
 */
#include "framework/Frame.h"
#include "framework/App.h"
#include "framework/Resources.h"

// ---------------------------------------------------------------------------------------------
// CControlBar

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

void CControlBar::StripFrameworkStyles(CREATESTRUCT& cs)
{
    // OR keeps flags set earlier through SetBarStyle; the frame's version below assigns instead.
    m_dwStyle |= (DWORD)cs.style & CBRS_ALL;
    cs.style &= ~(LONG)CBRS_ALL;
}

int CControlBar::CalcLayoutHeight(int)
{
    CRect r;
    GetWindowRect(&r);
    return r.Height();
}

// ---------------------------------------------------------------------------------------------

CFrameWnd* CWnd::GetParentFrame() const
{
    if (!m_hWnd) return nullptr;
    HWND h = m_hWnd;
    // GetParent answers the owner for a popup, so the climb stops at the first window without
    // WS_CHILD. A top-level frame asking for itself gets null.
    while (::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD) {
        h = ::GetParent(h);
        if (!h) break;
        CWnd* w = FromHandlePermanent(h);
        if (w && w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(w);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// CFrameWnd

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;  // accelerators loaded from resources need no freeing

static LPCSTR FrameClass(HICON icon)
{
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1), icon);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    LPCSTR id = MAKEINTRESOURCEA(nIDResource);
    HINSTANCE res = AfxGetResourceHandle();

    CString title;
    title.LoadString(nIDResource);
    int nl = title.Find('\n');
    if (nl >= 0) title = title.Left(nl);

    HICON icon = AfxFindResource(id, RT_GROUP_ICON) ? ::LoadIconA(res, id) : nullptr;
    HMENU menu = nullptr;
    if (const void* data = AfxLoadResourceData(id, RT_MENU)) menu = ::LoadMenuIndirectW(data);
    if (!m_hAccelTable && AfxFindResource(id, RT_ACCELERATOR)) m_hAccelTable = ::LoadAcceleratorsA(res, id);

    // Creation can fail after the window existed, for instance when OnCreate returns -1;
    // PostNcDestroy then deletes this frame, so m_hWnd is read below only while the guard reports
    // it alive.
    CWndLifeGuard guard(this);
    BOOL ok = CreateEx(0, FrameClass(icon), title, dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                       CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : nullptr, menu, pContext);
    // A menu PreCreateWindow dropped (or a failed creation) is not owned by any window.
    if (menu) {
        bool kept = ok && guard.IsAlive() && m_hWnd && ::GetMenu(m_hWnd) == menu;
        if (!kept) ::DestroyMenu(menu);
    }
    return ok;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Used when a caller creates the frame without LoadFrame, which passes a class with the icon.
    if (!cs.lpszClass) cs.lpszClass = FrameClass(nullptr);
    return TRUE;
}

void CFrameWnd::StripFrameworkStyles(CREATESTRUCT& cs)
{
    m_dwFrameStyle = (DWORD)cs.style & FWS_MASK;
    cs.style &= ~(LONG)FWS_MASK;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // lpCreateParams is the pContext LoadFrame handed to CreateEx. Returning -1 makes Windows
    // destroy the window.
    if (!OnCreateClient(lpcs, (CCreateContext*)lpcs->lpCreateParams)) return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass) return nullptr;
    CObject* o = pContext->m_pNewViewClass->CreateObject();
    if (!o) return nullptr;
    // The class comes from the caller at run time, so the type is checked before the static_cast.
    if (!o->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete o;
        return nullptr;
    }
    CWnd* view = static_cast<CWnd*>(o);
    CWndLifeGuard guard(view);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID, pContext)) {
        if (guard.IsAlive()) delete view;  // a view whose window came to life deleted itself
        return nullptr;
    }
    return view;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving a child can make it ask the frame for a new layout; the flag ends such nested calls,
    // which would start from a half-used rectangle.
    if (m_bInRecalcLayout || !m_hWnd) return;
    m_bInRecalcLayout = TRUE;
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    // rc is the space still free. In an 800 x 600 client area a bottom bar of height 20 goes to y
    // 580 and leaves 580; a top bar of 30 then leaves the pane 550 high from y 30. Sibling order
    // decides which bar lies outermost, and SWP_NOZORDER keeps this walk valid.
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        CWnd* w = FromHandlePermanent(c);
        // The bar's own visibility counts, not its parents' (the frame may still be hidden).
        if (!w || !w->IsKindOf(RUNTIME_CLASS(CControlBar)) || !(::GetWindowLongPtrA(c, GWL_STYLE) & WS_VISIBLE))
            continue;
        CControlBar* bar = static_cast<CControlBar*>(w);
        if (bar->m_dwStyle & CBRS_ALIGN_BOTTOM) {
            int h = bar->CalcLayoutHeight(rc.Width());
            // A bar takes at most what is left, so rc doesn't get a negative height.
            if (h > rc.Height()) h = rc.Height();
            ::SetWindowPos(c, nullptr, rc.left, rc.bottom - h, rc.Width(), h, SWP_NOZORDER | SWP_NOACTIVATE);
            rc.bottom -= h;
        } else if (bar->m_dwStyle & CBRS_ALIGN_TOP) {
            int h = bar->CalcLayoutHeight(rc.Width());
            if (h > rc.Height()) h = rc.Height();
            ::SetWindowPos(c, nullptr, rc.left, rc.top, rc.Width(), h, SWP_NOZORDER | SWP_NOACTIVATE);
            rc.top += h;
        }
    }
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::SetWindowPos(pane, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The real client rectangle counts, not the message's sizes (WM_SIZE (0, 0) asks for a
    // new layout).
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

CView* CFrameWnd::GetActiveView() const
{
    // The view may have been destroyed without telling the frame. Looking its window up in the map
    // tests this without reading through the stored pointer.
    if (m_pViewActive && FromHandlePermanent(m_hWndViewActive) == m_pViewActive) return m_pViewActive;
    return nullptr;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = GetActiveView();
    if (pViewNew == old) return;
    // Stored before the notifications, so handlers already see the new view. The old view's
    // handler may switch again, hence the second test before the new one is told.
    m_pViewActive = pViewNew;
    m_hWndViewActive = pViewNew ? pViewNew->m_hWnd : nullptr;
    if (!bNotify) return;
    if (old) old->OnActivateView(FALSE, pViewNew, old);
    if (pViewNew && GetActiveView() == pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* v = GetActiveView();
    return v ? v->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    if (!GetActiveView()) {
        CWnd* pane = FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
        // A pane that is not a CView, such as a splitter, leaves the frame without an active view.
        if (pane && pane->IsKindOf(RUNTIME_CLASS(CView))) SetActiveView(static_cast<CView*>(pane), FALSE);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (bMakeVisible) {
        int show = -1;
        CWinApp* app = AfxGetApp();
        if (app && app->m_pMainWnd == this) show = app->m_nCmdShow;
        ActivateFrame(show);
    }
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE && IsWindowVisible()) BringWindowToTop();
}

void CFrameWnd::OnClose()
{
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this)) return;
    // Kept in a local because closing the documents can delete this frame, and with it m_hWnd.
    HWND h = m_hWnd;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // The documents close with their frames (this one among them); this object may be
        // gone afterwards.
        app->CloseAllDocuments(FALSE);
        if (::IsWindow(h) && FromHandlePermanent(h)) ::DestroyWindow(h);
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (CView* v = GetActiveView())
        v->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The first handler that returns TRUE ends the routing, so a view's command wins over the
    // frame's and the application's.
    if (CView* v = GetActiveView())
        if (v->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable && m_hWnd)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

BOOL CFrameWnd::IsResizeCorner(CPoint) const { return FALSE; }

// Frames therefore have to be allocated with new, not as locals or members.
void CFrameWnd::PostNcDestroy() { delete this; }
