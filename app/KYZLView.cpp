/*
 * Runs the dock pane's window: it paints the background in the erase step, passes size changes and
 * double clicks to the host as sibling commands, and turns key presses into focus moves of the
 * frame. Whatever goes to the host depends on g_hHostWnd, which is tested before each send. The
 * Shift flag is carried from one key message to the next.
 */
#include "app/KYZLView.h"
#include "app/AppState.h"
#include "app/MainFrame.h"
#include "controls/BitmapDraw.h"
#include "controls/HostKeys.h"
#include "controls/Sibling.h"
#include "panes/BusyCursor.h"
#include "panes/PaneFrame.h"
#include "res/bitmaps.h"

IMPLEMENT_DYNCREATE(CKYZLView, CView)

BEGIN_MESSAGE_MAP(CKYZLView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CKYZLView::CKYZLView() = default;
CKYZLView::~CKYZLView() = default;

BOOL CKYZLView::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

int CKYZLView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) return -1;
    // The cast leaves the global null when the main window is missing or of another class.
    g_pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return 0;
}

void CKYZLView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // A repeated initial update keeps the bitmap already loaded.
    if (!m_bmpBack.m_hObject) m_bmpBack.LoadBitmap(IDB_DOCK_BACK);
    m_bShiftDown = 0;
}

void CKYZLView::OnDraw(CDC*) {}

BOOL CKYZLView::OnEraseBkgnd(CDC* pDC)
{
    // While the host plays, its play window covers the pane: nothing to draw.
    if (!g_bPlaying) {
        CRect client;
        GetClientRect(&client);
        DrawBitmapStretched(pDC, &m_bmpBack, &client);
    }
    // TRUE while playing too: it tells Windows that no further erasing is needed.
    return TRUE;
}

void CKYZLView::OnPaint()
{
    // The paint DC triggers a pending erase and validates the window; without it WM_PAINT would
    // keep coming.
    CPaintDC dc(this);
}

void CKYZLView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (g_hHostWnd) SendToSibling(g_hHostWnd, WM_SIBLING_COMMAND, SIBCMD_DOCK_PANE_SIZE, MAKELPARAM(cx, cy));
}

void CKYZLView::OnLButtonDblClk(UINT, CPoint point)
{
    if (g_hHostWnd) {
        LPARAM at = MAKELPARAM(point.x, point.y);
        SendToSibling(g_hHostWnd, WM_SIBLING_COMMAND, SIBCMD_UNDOCK_PLAY_WINDOW, at);
        // The host may have gone (or been forgotten) while it handled the first command.
        if (g_hHostWnd) {
            SendToSibling(g_hHostWnd, WM_SIBLING_COMMAND, SIBCMD_USER_ACTION, at);
            g_nDockState = 2;
        }
    }
    Default();
}

void CKYZLView::OnMouseMove(UINT, CPoint point)
{
    OnMouseMoveBusyCursor(this, point);
    Default();
}

BOOL CKYZLView::PreTranslateMessage(MSG* pMsg)
{
    IPaneFrame* frame = GetPaneFrame();
    if (!frame->HasAccelerators()) return CView::PreTranslateMessage(pMsg);
    // Esc released here is not passed to the host (the other panes pass it on).
    if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_ESCAPE) return TRUE;
    // Key downs for which IsHostArrowKey holds skip the switch and go on to the accelerator step
    // below.
    if (pMsg->message == WM_KEYDOWN && !IsHostArrowKey(pMsg)) {
        switch (pMsg->wParam) {
        case VK_TAB:
            // The flag is used up by one Tab: Shift, Tab, Tab moves back once and then forward.
            if (m_bShiftDown)
                frame->FocusPrevWindow();
            else
                frame->FocusNextWindow();
            m_bShiftDown = 0;
            return TRUE;
        case VK_RETURN:
            frame->ActivateFocusedItem();
            return TRUE;
        case VK_SHIFT:
            m_bShiftDown = 1;
            return TRUE;
        case VK_ESCAPE:
            return TRUE;
        case VK_LEFT:
            frame->MoveFocusLeft();
            return TRUE;
        case VK_RIGHT:
            frame->MoveFocusRight();
            return TRUE;
        }
    }
    if (frame->TranslateFrameAccelerator(pMsg)) return TRUE;
    return CView::PreTranslateMessage(pMsg);
}
