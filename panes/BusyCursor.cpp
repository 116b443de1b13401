/*
 * Chooses cursor and mouse capture during a search by testing the pointer against the button bar
 * in screen coordinates.
 */
#include "panes/BusyCursor.h"
#include "library/SearchResultStore.h"
#include "panes/PaneFrame.h"

void OnMouseMoveBusyCursor(CWnd* pWnd, CPoint point)
{
    if (!g_bSearching.load() || !pWnd) return;
    IPaneFrame* frame = GetPaneFrame();
    CPoint screen = point;
    pWnd->ClientToScreen(&screen);
    bool overBar = false;
    if (HWND bar = frame->GetButtonBarWindow()) {
        CRect rect;
        ::GetClientRect(bar, &rect);
        // PtInRect leaves out the right and bottom edges: a bar 100 wide gets right = 101, so x =
        // 100 still counts.
        rect.right += 1;
        rect.bottom += 1;
        ::ClientToScreen(bar, (LPPOINT)&rect.left);
        ::ClientToScreen(bar, (LPPOINT)&rect.right);
        overBar = rect.PtInRect(screen) != FALSE;
    }
    if (overBar) {
        // Capture held by another window is left alone.
        if (::GetCapture() == pWnd->m_hWnd) ::ReleaseCapture();
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        frame->SetWindowNoDirect(WINDOW_NO_BUTTON_BAR);
    } else {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        pWnd->SetCapture();
    }
}
