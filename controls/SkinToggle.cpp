/*
 * Flips a two-state button on the left press itself. The new position is stored first, then the
 * OnToggled hook runs, then the owner is told, and only then is the button repainted and the
 * message passed on. The repeat button swaps its strip and tooltip in that hook, so a click and
 * SetRepeatMode end in the same look.
 */
#include "controls/SkinToggle.h"
#include "res/bitmaps.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CSkinToggleButton, CSkinButton)
IMPLEMENT_DYNAMIC(CConfigToggleButton, CSkinToggleButton)
IMPLEMENT_DYNAMIC(CPlayListToggleButton, CSkinToggleButton)
IMPLEMENT_DYNAMIC(CRepeatButton, CSkinToggleButton)

BEGIN_MESSAGE_MAP(CSkinToggleButton, CSkinButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CSkinToggleButton::OnContextMenu(CWnd*, CPoint)
{
    // The panel toggles have no menu, and the request goes no further (not to the button bar).
}

void CSkinToggleButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The owner's callback may destroy this button, so no member is touched after it until the
    // guard confirms the object.
    CWndLifeGuard alive(this);
    m_bToggle = !m_bToggle;
    OnToggled();
    if (m_pToggleOwner) m_pToggleOwner->OnSkinToggle(this, m_bToggle);
    if (!alive.IsAlive() || !m_hWnd) return;
    Repaint();
    Default();
}

void CSkinToggleButton::OnMouseMove(UINT nFlags, CPoint point)
{
    TrackPointer(point);
    Default();
}

void CSkinToggleButton::OnPointerLeft()
{
    m_look.ToggleMouseLeave(m_bToggle != FALSE);
}

// ---------------------------------------------------------------------------------------------

LRESULT CPlayListToggleButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE) {
        // WM_MOUSELEAVE comes once per tracking request, so each move asks again.
        RequestMouseLeave();
    } else if (message == WM_MOUSELEAVE && m_look.held) {
        m_look.state = SKIN_STATE_NORMAL;
        m_look.held = false;
    }
    return CSkinToggleButton::DefWindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRepeatButton, CSkinToggleButton)
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CRepeatButton::SetRepeatMode(int mode)
{
    // Any non-zero mode counts as on: mode 2 reads back from GetRepeatMode as 1.
    m_bToggle = mode != 0;
    OnToggled();
}

void CRepeatButton::OnToggled()
{
    LoadButtonBitmap(m_bToggle ? IDB_BTN_NO_REPEAT : IDB_BTN_REPEAT);
    SetToolTipText(m_bToggle ? IDS_TIP_NO_REPEAT : IDS_TIP_REPEAT);
}

void CRepeatButton::EnablePopupMenu(UINT menuId, ISkinMenuOwner* owner)
{
    SetPopupMenu(menuId, owner);
}

void CRepeatButton::OnPointerLeft()
{
    // Passes false whatever the position: the strip shows the state here, so an "on" button does
    // not rest pressed.
    m_look.MouseLeave(false);
}

void CRepeatButton::OnRButtonDown(UINT nFlags, CPoint point)
{
    PopupRightButton();
    Default();
}

void CRepeatButton::OnRButtonUp(UINT nFlags, CPoint point)
{
    OnRButtonDown(nFlags, point);
}

void CRepeatButton::OnContextMenu(CWnd*, CPoint point)
{
    ShowPopupMenu(point);
}
