/*
 * Runs the skinned buttons as windows around m_look, which holds their state. Mouse handlers
 * report events to it, and ApplyStep carries out the SkinStep some of them return: take or release
 * the capture, or post a click. Painting reads the look back through GetShownFrame, and DrawFrame
 * cuts that frame from the strip. Menus and play requests go to owner interfaces whose code may
 * destroy the button, so handlers that continue after such a call check a CWndLifeGuard first.
 */
#include "controls/SkinButton.h"
#include "controls/SkinBitmap.h"
#include "controls/Sibling.h"
#include "framework/Resources.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CSkinButton, CWnd)
IMPLEMENT_DYNAMIC(CSkinPushButton, CSkinButton)
IMPLEMENT_DYNAMIC(CSkinHoverButton, CSkinPushButton)
IMPLEMENT_DYNAMIC(CPlayButton, CSkinButton)

BEGIN_MESSAGE_MAP(CSkinButton, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSkinButton::~CSkinButton()
{
    // The tooltip first: it belongs to the button's window.
    if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
    if (m_hWnd) DestroyWindow();
}

BOOL CSkinButton::CreateFromBitmap(UINT bitmapId, DWORD style, int x, int y, CWnd* parent, UINT id)
{
    m_bitmap.DeleteObject();
    LoadBitmapWithPalette(bitmapId, &m_bitmap, nullptr);
    m_nBitmapId = bitmapId;
    GetBitmapRect((HBITMAP)m_bitmap.GetSafeHandle(), &m_rcStrip);
    // The five-frame flag and the check count here only if set before creation. Later,
    // SetFiveFrame can still resize the window, while SetChecked only repaints it.
    const bool fifth = IsHoverKind() || m_bFiveFrame || m_look.checked;
    const CRect rect(x, y, x + m_rcStrip.Width(), y + SkinWindowHeight(m_rcStrip.Height(), fifth));
    return Create(nullptr, nullptr, style, rect, parent, id);
}

void CSkinButton::SetToolTipText(UINT stringId)
{
    m_strTipText.LoadString(stringId);
    m_bHasTipText = true;
    if (!m_toolTip.m_hWnd) return;  // the text goes in when the tooltip is made
    // AddTool is tried until it has succeeded once; after that only the text is replaced, so the
    // button is not registered twice.
    if (!m_bToolAdded) m_bToolAdded = m_toolTip.AddTool(this, m_strTipText) != FALSE;
    else m_toolTip.UpdateTipText(m_strTipText, this);
    m_toolTip.Activate(TRUE);
}

// Create stands before the text test in the condition, so the tooltip is made even without a text,
// and SetToolTipText registers the button later. While the button has no window, the control
// returned has none either.
CToolTipCtrl& CSkinButton::GetToolTip()
{
    // The tooltip belongs to the button, so it is made only while the button's window exists.
    if (!m_toolTip.m_hWnd && m_hWnd && m_toolTip.Create(this, TTS_ALWAYSTIP) && m_bHasTipText) {
        m_bToolAdded = m_toolTip.AddTool(this, m_strTipText) != FALSE;
        m_toolTip.Activate(TRUE);
    }
    return m_toolTip;
}

// Changes the picture but not the measurements: m_rcStrip still holds the size read by
// CreateFromBitmap, and DrawFrame cuts by it. The new strip therefore needs the same dimensions as
// the first.
BOOL CSkinButton::LoadButtonBitmap(UINT bitmapId)
{
    m_bitmap.DeleteObject();
    m_nBitmapId = bitmapId;
    const BOOL ok = LoadBitmapWithPalette(bitmapId, &m_bitmap, nullptr);
    if (m_hWnd) Repaint(false);
    return ok;
}

void CSkinButton::SetFiveFrame(BOOL fiveFrame)
{
    m_bFiveFrame = fiveFrame;
    // Only switching the flag on resizes the window; switching it off keeps the present height.
    if (m_hWnd && fiveFrame) {
        CRect rect;
        GetWindowRect(&rect);
        SetWindowPos(nullptr, 0, 0, rect.Width(), SkinWindowHeight(m_rcStrip.Height(), true),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_hWnd) Repaint(false);
}

void CSkinButton::Repaint(bool update)
{
    if (!m_hWnd) return;
    Invalidate(TRUE);
    // With update the new look is painted before this returns; otherwise it waits for the next
    // WM_PAINT.
    if (update) UpdateWindow();
}

void CSkinButton::SetChecked(BOOL checked)
{
    m_look.SetChecked(checked != FALSE);
    Repaint();
}

void CSkinButton::SetHighlight(BOOL highlight)
{
    m_look.SetHighlight(highlight != FALSE);
    Repaint();
}

void CSkinButton::SetFocused(BOOL focused)
{
    // Kept for ShowKeyboardLook, which invalidates on switching on only if the state really
    // changed.
    const int before = m_look.state;
    m_look.SetFocused(focused != FALSE);
    ShowKeyboardLook(focused != FALSE, before);
}

void CSkinButton::SetPressed(BOOL pressed)
{
    const int before = m_look.state;
    m_look.SetPressed(pressed != FALSE);
    ShowKeyboardLook(pressed != FALSE, before);
}

void CSkinButton::ShowKeyboardLook(bool on, int stateBefore)
{
    // Switched on, the button also takes the keyboard focus; off, it is simply repainted.
    if (on) {
        if (stateBefore != m_look.state && m_hWnd) Invalidate(TRUE);
        if (m_hWnd) SetFocus();
    } else {
        Repaint();
    }
}

// Only the look is disabled, not the window, so mouse messages still arrive and handlers such as
// CSkinPushButton::OnLButtonUp test m_look.enabled themselves.
void CSkinButton::EnableSkinButton(BOOL enabled)
{
    m_look.enabled = enabled != FALSE;
    // A button disabled while pressed lets the mouse go.
    if (!enabled) ApplyStep(m_look.Disabled());
    Repaint();
}

// Worked out afresh at each call and not stored, so a change of state needs nothing more than a
// repaint.
int CSkinButton::GetShownFrame() const
{
    return ChooseSkinFrame(SkinLook{m_look.enabled, m_look.state, m_look.checked, m_bFiveFrame != FALSE, IsHoverKind()});
}

void CSkinButton::DrawFrame(CDC* dc) const
{
    if (!dc || !dc->m_hDC) return;
    const int frame = GetShownFrame();
    // Every strip of the skin holds five frames of equal height, so frames are cut in fifths
    // whatever the five-frame flag says (a quarter cut would show parts of two frames).
    const CRect src = SkinFrameRect(m_rcStrip.Size(), frame);
    ::SetBkMode(dc->m_hDC, TRANSPARENT);
    DrawSkinBitmap(dc->m_hDC, (HBITMAP)m_bitmap.GetSafeHandle(), 0, 0, src,
                   frame == SKIN_FRAME_PRESSED || frame == SKIN_FRAME_HIGHLIGHT);
    // The caption is laid out in the client rectangle and so needs a window; the bitmap above can
    // be drawn without one.
    if (!m_strCaption.IsEmpty() && m_hWnd) {
        // Caption font: the program's Korean face with the Korean string table, else Arial.
        std::wstring language;
        AfxLoadStringW(IDS_LANGUAGE, language);
        LOGFONTW lf = {};
        // A positive height is the full cell height, internal leading included; a negative one
        // would mean the character height.
        lf.lfHeight = 15;
        lf.lfWeight = FW_NORMAL;
        wcscpy(lf.lfFaceName, language == L"\uD55C\uAD6D\uC5B4" ? L"\uAD74\uB9BC" : L"Arial");
        HFONT font = ::CreateFontIndirectW(&lf);
        HGDIOBJ oldFont = ::SelectObject(dc->m_hDC, font);
        CRect rect;
        GetClientRect(&rect);
        // The rectangle moves down without shrinking: a 60 x 20 client area becomes (0, 4)-(60,
        // 24).
        rect.OffsetRect(0, 4);
        ::SetTextColor(dc->m_hDC, RGB(0, 0, 0));
        ::DrawTextA(dc->m_hDC, m_strCaption, -1, &rect, DT_CENTER | DT_VCENTER | DT_PATH_ELLIPSIS);
        ::SelectObject(dc->m_hDC, oldFont);
        ::DeleteObject(font);
    }
}

void CSkinButton::OnPaint()
{
    CPaintDC dc(this);
    DrawFrame(&dc);
}

BOOL CSkinButton::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the frame covers the button
}

void CSkinButton::OnDestroy()
{
    // The tooltip is a top-level window of its own: it goes with the button's window.
    if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
    // A new window gets a new tooltip, in which the button must be registered again. The text
    // itself is kept for that.
    m_bToolAdded = false;
    Default();
}

// Sees queued messages before they are dispatched; returning TRUE drops one, so its handler does
// not run.
BOOL CSkinButton::PreTranslateMessage(MSG* pMsg)
{
    // The pointer's first move over the button makes the tooltip, which then sees that move.
    if (pMsg->message == WM_MOUSEMOVE && m_bHasTipText) GetToolTip();
    if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(pMsg);
    switch (pMsg->message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        if (ForwardsRightButton()) {
            // lParam goes up unchanged, so the parent receives the point in the button's client
            // coordinates, not its own.
            if (CWnd* parent = GetParent()) parent->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
            // A button with a menu also handles the right click itself, so the message goes on.
            if (!m_bHasPopup) return TRUE;
        }
        break;
    case WM_MOUSELEAVE:
        // Virtual, so each kind of button decides what a leave does to a press in progress.
        OnPointerLeft();
        if (m_toolTip.m_hWnd) {
            // Switching off takes down a tip still showing; switching on again readies it for the
            // pointer's return.
            m_toolTip.Activate(FALSE);
            m_toolTip.Activate(TRUE);
        }
        Invalidate(TRUE);
        break;
    case WM_LBUTTONUP:
        // For a button with a menu the release stops here and does not reach OnLButtonUp, whether
        // it is a real one or the one TrackDropDown posts.
        if (m_bHasPopup) {
            m_look.MenuReleaseSwallowed();
            Repaint();
            return TRUE;
        }
        break;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CSkinButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void CSkinButton::OnPointerLeft()
{
    m_look.MouseLeave(false);
}

// Windows answers each request with a single WM_MOUSELEAVE, so it has to be asked for again after
// the pointer returns.
void CSkinButton::RequestMouseLeave()
{
    TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
}

void CSkinButton::ApplyStep(const SkinStep& step)
{
    if (step.capture && m_hWnd) SetCapture();
    // The test keeps the button from ending another window's capture. ReleaseCapture sends
    // WM_CAPTURECHANGED before it returns, so a hover button whose m_look.held is still set would
    // treat the press as broken off.
    if (step.releaseCapture && m_hWnd && ::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (step.postCommand) PostClick();
}

void CSkinButton::PostClick()
{
    // Posted rather than sent, so the button's handler can finish before the parent acts, even if
    // the parent then destroys the button.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

void CSkinButton::TrackDropDown(UINT flags, CPoint point)
{
    // The menu needs screen coordinates, while the release posted below keeps the client point.
    CPoint screen = point;
    ClientToScreen(&screen);
    CWndLifeGuard alive(this);
    if (m_pMenuOwner) m_pMenuOwner->TrackSkinButtonMenu(this, m_nMenuId, screen);
    // The owner's code may have destroyed the object or just its window; neither may be used then.
    if (!alive.IsAlive() || !m_hWnd) return;
    m_look.state = SKIN_STATE_NORMAL;
    // Ends the press even if the menu's own message loop has taken the real release.
    // PreTranslateMessage catches this one.
    PostMessage(WM_LBUTTONUP, flags, MAKELPARAM(point.x, point.y));
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSkinPushButton, CSkinButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CSkinPushButton::SetDropDownMenu(UINT menuId, ISkinMenuOwner* owner)
{
    m_bHasPopup = TRUE;
    m_nMenuId = menuId;
    // A plain pointer that is not deleted here: the owner must live as long as the button can open
    // its menu.
    m_pMenuOwner = owner;
}

void CSkinPushButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    NotifyHostOfUserAction();
    // A click hands the keyboard focus to the parent, unless the button already has it.
    if (::GetFocus() != m_hWnd)
        if (CWnd* parent = GetParent()) parent->SetFocus();
    const SkinStep step = m_look.PushLeftDown(m_bHasPopup != FALSE);
    if (m_look.enabled) {
        // A press dragged away from the button ends when the pointer leaves it.
        RequestMouseLeave();
        Repaint();
    }
    ApplyStep(step);
    CWndLifeGuard alive(this);
    // Comes after the repaint and the step, so the look has been updated before the owner opens
    // the menu.
    if (m_bHasPopup) TrackDropDown(nFlags, point);
    if (alive.IsAlive() && m_hWnd) Default();
}

void CSkinPushButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_look.enabled) {
        ApplyStep(m_look.PushLeftUp());
        Repaint();
    }
    Default();
}

void CSkinPushButton::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_look.enabled) {
        m_look.RightButton(m_bHasPopup != FALSE);
        Repaint();
    }
    Default();
}

void CSkinPushButton::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (m_look.enabled) {
        m_look.RightButton(m_bHasPopup != FALSE);
        // The menu opens as for a left press.
        if (m_bHasPopup) PostMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
        // The posted press waits in the queue, so this repaint and Default() are done before the
        // menu opens.
        Repaint();
    }
    Default();
}

void CSkinPushButton::OnContextMenu(CWnd*, CPoint point)
{
    // A right click has already opened the menu through the press it posted; only the keyboard
    // (no point) opens it here, under the button.
    if (!m_bHasPopup || point.x != -1 || point.y != -1) return;
    CRect rect;
    GetWindowRect(&rect);
    if (m_pMenuOwner) m_pMenuOwner->TrackSkinButtonMenu(this, m_nMenuId, CPoint(rect.left, rect.bottom));
}

void CSkinPushButton::OnPointerLeft()
{
    // Push buttons hold no capture and follow the pointer only while pressed: a press dragged
    // off the button is over.
    if (m_look.held) m_look.MouseLeave(true);
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSkinHoverButton, CSkinPushButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

void CSkinHoverButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (::GetFocus() != m_hWnd)
        if (CWnd* parent = GetParent()) parent->SetFocus();
    // No leave message is requested here as the push button does; TrackPointer asks for it on
    // mouse moves outside a press.
    const SkinStep step = m_look.HoverLeftDown();
    if (m_look.enabled) Repaint();
    ApplyStep(step);
    CWndLifeGuard alive(this);
    if (m_bHasPopup) TrackDropDown(nFlags, point);
    if (alive.IsAlive() && m_hWnd) Default();
}

void CSkinHoverButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_look.enabled) {
        CRect client;
        GetClientRect(&client);
        // Under capture the release may come from outside, so the look is told where it fell.
        // PtInRect leaves out the right and bottom edges: in a 60 x 20 button, (60, 5) is outside.
        ApplyStep(m_look.HoverLeftUp(client.PtInRect(point) != FALSE));
        Repaint();
    }
    Default();
}

void CSkinHoverButton::OnMouseMove(UINT nFlags, CPoint point)
{
    TrackPointer(point);
    Default();
}

void CSkinHoverButton::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse (a menu, a message box): the press is over.
    if (m_look.held && (!pWnd || pWnd->m_hWnd != m_hWnd)) {
        m_look.held = false;
        // A checked button keeps its state.
        if (!m_look.checked) m_look.state = SKIN_STATE_NORMAL;
        Invalidate(TRUE);
    }
    Default();
}

void CSkinHoverButton::OnPointerLeft()
{
    // Passed on whether or not the button is held, where a push button reports only a leave during
    // a press.
    m_look.MouseLeave(false);
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPlayButton, CSkinButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CSkinButton::TrackPointer(CPoint point)
{
    if (m_look.enabled) {
        CRect client;
        GetClientRect(&client);
        const SkinStep step = m_look.MouseMove(client.PtInRect(point) != FALSE);
        if (!m_look.held) RequestMouseLeave();
        // Moves arrive in a stream, so only one that changes the look repaints.
        if (step.changed) Invalidate(TRUE);
    } else {
        // A disabled button still needs WM_MOUSELEAVE, on which PreTranslateMessage resets the
        // tooltip.
        RequestMouseLeave();
    }
}

// Setting m_bHasPopup also changes the routing in PreTranslateMessage: left releases stop there,
// and forwarded right clicks reach the button as well.
void CSkinButton::SetPopupMenu(UINT menuId, ISkinMenuOwner* owner)
{
    m_bHasPopup = TRUE;
    m_nMenuId = menuId;
    m_pMenuOwner = owner;
}

void CSkinButton::PopupRightButton()
{
    if (m_look.enabled) {
        m_look.RightButton(m_bHasPopup != FALSE);
        Repaint();
    }
}

void CSkinButton::ShowPopupMenu(CPoint point)
{
    if (!m_bHasPopup || !m_pMenuOwner) return;
    // Windows passes (-1, -1) when the menu is asked for from the keyboard. A button at (100,
    // 50)-(160, 70) on the screen then opens it at (100, 70).
    if (point.x == -1 && point.y == -1) {
        CRect rect;
        GetWindowRect(&rect);
        point = CPoint(rect.left, rect.bottom);
    }
    // The owner may destroy the button during this call; no member is used afterwards, so no life
    // guard is needed.
    m_pMenuOwner->TrackSkinButtonMenu(this, m_nMenuId, point);
}

void CPlayButton::EnablePopupMenu(UINT menuId, ISkinMenuOwner* owner)
{
    SetPopupMenu(menuId, owner);
}

// Play starts on the press, by a direct call to the owner instead of a posted command, so the
// owner's code runs inside this handler.
void CPlayButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWndLifeGuard alive(this);
    if (m_pPlayOwner) m_pPlayOwner->OnSkinPlay(this);
    if (alive.IsAlive() && m_hWnd) Default();
}

void CPlayButton::OnMouseMove(UINT nFlags, CPoint point)
{
    TrackPointer(point);
    Default();
}

void CPlayButton::OnRButtonDown(UINT nFlags, CPoint point)
{
    PopupRightButton();
    Default();
}

void CPlayButton::OnRButtonUp(UINT nFlags, CPoint point)
{
    // Default() works on the message being handled, so here it still processes WM_RBUTTONUP.
    // DefWindowProc turns that into WM_CONTEXTMENU, and OnContextMenu then opens the menu.
    OnRButtonDown(nFlags, point);
}

void CPlayButton::OnContextMenu(CWnd*, CPoint point)
{
    ShowPopupMenu(point);
}
