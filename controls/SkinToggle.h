#pragma once
#include "controls/SkinButton.h"

// Two-position buttons that act when the left button goes down (no WM_COMMAND), whether or not
// they are skin-enabled, and tell their owner the new position:
//   CConfigToggleButton    the button bar's configuration panel switch
//   CPlayListToggleButton  the button bar's play-list panel switch
//   CRepeatButton          the play-list panel's repeat mode (on = no repeat): swaps its strip
//                          and tooltip, opens its menu on a right click
// They draw like push buttons; the switched-on panel toggles rest pressed.
class CSkinToggleButton : public CSkinButton {
    DECLARE_DYNAMIC(CSkinToggleButton)
public:
    void SetToggleOwner(ISkinToggleOwner* owner) { m_pToggleOwner = owner; }
    // The owner sets the position directly when it shows or hides the panel by other means
    // (no repaint).
    void SetToggle(BOOL on) { m_bToggle = on; }
    BOOL GetToggle() const { return m_bToggle; }
    // Skin-enables or disables the button and repaints it.
    void EnableButton(BOOL enabled) { EnableSkinButton(enabled); }

protected:
    // After the position changed, before the owner hears of it.
    virtual void OnToggled() {}
    void OnPointerLeft() override;

    BOOL m_bToggle = FALSE;
    ISkinToggleOwner* m_pToggleOwner = nullptr;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CConfigToggleButton : public CSkinToggleButton {
    DECLARE_DYNAMIC(CConfigToggleButton)
};

class CPlayListToggleButton : public CSkinToggleButton {
    DECLARE_DYNAMIC(CPlayListToggleButton)
public:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CRepeatButton : public CSkinToggleButton {
    DECLARE_DYNAMIC(CRepeatButton)
public:
    // Mode 0 repeat, 1 no repeat: the button's position, strip and tooltip (no owner call).
    void SetRepeatMode(int mode);
    int GetRepeatMode() const { return m_bToggle ? 1 : 0; }
    // A right click opens menuId through owner.
    void EnablePopupMenu(UINT menuId, ISkinMenuOwner* owner);

protected:
    void OnToggled() override;
    void OnPointerLeft() override;

    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()
};
