#pragma once
#include "framework/Wnd.h"
#include "framework/ToolTip.h"
#include "controls/SkinOwners.h"
#include "controls/SkinStrip.h"

// The skinned buttons: child windows that draw one frame of a bitmap strip (see SkinStrip.h)
// chosen by their state, with a tooltip. CSkinButton holds what every kind shares; the kinds
// differ in how they take the mouse:
//   CSkinPushButton   a click (press and release over it) posts WM_COMMAND BN_CLICKED to the
//                     parent; may open a drop-down menu through its owner instead
//   CSkinHoverButton  the same with a hover look and the mouse captured while pressed
//   CPlayButton       plays at every left press (through its owner); menu on a right click
//   CSkinToggleButton and its kinds (SkinToggle.h) switch at the left press
// The program's buttons use the style WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW.
class CSkinButton : public CWnd {
    DECLARE_DYNAMIC(CSkinButton)
public:
    CSkinButton() = default;
    ~CSkinButton() override;

    // Loads the strip, creates the window at (x, y), as wide as the strip and a fifth of it
    // high when the button is five-frame or checked (hover buttons always), else a quarter.
    // FALSE when the window cannot be made (a missing strip makes a 0 x 0 button). The tooltip
    // window is made when the pointer first comes over the button (or GetToolTip is asked):
    // a window full of buttons starts without a window per tooltip.
    BOOL CreateFromBitmap(UINT bitmapId, DWORD style, int x, int y, CWnd* parent, UINT id);
    // The tooltip's text from the string table; a second call replaces the first text.
    void SetToolTipText(UINT stringId);
    // Replaces the strip; the window keeps its size.
    BOOL LoadButtonBitmap(UINT bitmapId);
    // A five-frame button shows a checked hover as pressed and is made a fifth of its strip
    // high (else a quarter). Set on a button that exists, the window takes the height of one
    // fifth of its strip. (Frames are always cut in fifths: every strip holds five.)
    void SetFiveFrame(BOOL fiveFrame);
    BOOL IsFiveFrame() const { return m_bFiveFrame; }

    // Owners' setters; each repaints.
    void SetChecked(BOOL checked);      // only when enabled: checked, drawn pressed
    void SetHighlight(BOOL highlight);  // only when enabled: keyboard highlight, else pressed
    void SetFocused(BOOL focused);      // focused look and the keyboard focus; off: normal
    void SetPressed(BOOL pressed);      // pressed look and the keyboard focus; off: normal
    void EnableSkinButton(BOOL enabled);
    BOOL IsSkinButtonEnabled() const { return m_look.enabled; }
    BOOL IsChecked() const { return m_look.checked; }
    int GetState() const { return m_look.state; }
    BOOL IsHeld() const { return m_look.held; }
    BOOL HasPopupMenu() const { return m_bHasPopup; }
    UINT GetMenuId() const { return m_nMenuId; }
    UINT GetBitmapId() const { return m_nBitmapId; }
    const CRect& GetStripRect() const { return m_rcStrip; }

    // The frame the button shows now, and the drawing of it at (0, 0) of any device context.
    int GetShownFrame() const;
    void DrawFrame(CDC* dc) const;

    // The tooltip, made now if it was not yet (with the text set so far).
    CToolTipCtrl& GetToolTip();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Hover buttons are always a fifth of their strip high and show hovering as pressed when
    // checked or five-frame.
    virtual bool IsHoverKind() const { return false; }
    // Push, hover and group buttons hand right-button messages to their parent too.
    virtual bool ForwardsRightButton() const { return false; }
    // The look after the pointer left the button.
    virtual void OnPointerLeft();

    void Repaint(bool update = true);
    void ShowKeyboardLook(bool on, int stateBefore);
    // Opens the popup menu through the menu owner at a client point; afterwards the button is
    // normal again and a release is posted to itself (which PreTranslateMessage swallows).
    void TrackDropDown(UINT flags, CPoint point);
    void PostClick();
    void ApplyStep(const SkinStep& step);
    // Buttons with a right-click menu (Play, Repeat): the menu and its owner; the look of a
    // right press or release; the menu opened at a screen point ((-1, -1): under the button).
    void SetPopupMenu(UINT menuId, ISkinMenuOwner* owner);
    void PopupRightButton();
    void ShowPopupMenu(CPoint point);
    // Hover, play and toggle buttons: the look while the pointer moves (client point), with
    // a leave notice requested unless the button is held.
    void TrackPointer(CPoint point);
    void RequestMouseLeave();

    SkinButtonState m_look;
    CString m_strCaption;        // drawn over the frame when set (no button of KYZL has one)
    CToolTipCtrl m_toolTip;
    bool m_bToolAdded = false;
    bool m_bHasTipText = false;  // SetToolTipText was called: m_strTipText goes to the tooltip
    CString m_strTipText;
    BOOL m_bFiveFrame = FALSE;
    UINT m_nMenuId = 0;
    BOOL m_bHasPopup = FALSE;
    ISkinMenuOwner* m_pMenuOwner = nullptr;
    CBitmap m_bitmap;
    UINT m_nBitmapId = 0;
    CRect m_rcStrip;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CSkinPushButton : public CSkinButton {
    DECLARE_DYNAMIC(CSkinPushButton)
public:
    // A left press (even while disabled) or a right click opens menuId through owner; such a
    // button never posts a click.
    void SetDropDownMenu(UINT menuId, ISkinMenuOwner* owner);

protected:
    bool ForwardsRightButton() const override { return true; }
    void OnPointerLeft() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CSkinHoverButton : public CSkinPushButton {
    DECLARE_DYNAMIC(CSkinHoverButton)
protected:
    bool IsHoverKind() const override { return true; }
    void OnPointerLeft() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()
};

class CPlayButton : public CSkinButton {
    DECLARE_DYNAMIC(CPlayButton)
public:
    void SetPlayOwner(ISkinPlayOwner* owner) { m_pPlayOwner = owner; }
    // A right click opens menuId through owner.
    void EnablePopupMenu(UINT menuId, ISkinMenuOwner* owner);

protected:
    ISkinPlayOwner* m_pPlayOwner = nullptr;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()
};
