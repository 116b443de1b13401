#pragma once
#include "framework/Wnd.h"

// A two-state button drawn from a five-frame strip (see SkinStrip.h) whose window is cut to the
// shape of a mask picture: every exactly black pixel of the mask is outside the window, so
// clicks there reach the window below. A click (press and release) posts WM_COMMAND
// BN_CLICKED to the parent and switches the button on or off; switched on, it rests on its
// pressed frame. A disabled button draws nothing and takes no clicks.
class CShapedToggleButton : public CWnd {
    DECLARE_DYNAMIC(CShapedToggleButton)
public:
    CShapedToggleButton() = default;
    ~CShapedToggleButton() override;

    // Loads the strip, remembers the mask (0: a rectangular window) and creates the window at
    // (x, y), as wide as the strip and one frame high; the window is cut to the mask as it is
    // created. FALSE when the window cannot be made (a missing strip makes a 0 x 0 button).
    BOOL CreateShaped(UINT stripId, UINT maskId, DWORD style, int x, int y, CWnd* parent, UINT id);

    BOOL IsToggled() const { return m_bToggled; }
    void SetToggled(BOOL on);
    void EnableButton(BOOL enabled);
    BOOL IsButtonEnabled() const { return m_bEnabled; }
    // 0 normal, 1 pressed, 2 focused, 3 keyboard highlight (the owner's keyboard looks).
    void SetState(int state);
    int GetState() const { return m_nState; }
    BOOL IsHeld() const { return m_bHeld; }
    UINT GetMaskId() const { return m_nMaskId; }
    const CRect& GetStripRect() const { return m_rcStrip; }

    // The frame it shows now (-1: none, while disabled), drawn at (0, 0) of any device context.
    int GetShownFrame() const;
    void DrawFrame(CDC* dc) const;

protected:
    CBitmap m_bitmap;
    CRect m_rcStrip;
    BOOL m_bHeld = FALSE;
    BOOL m_bToggled = FALSE;
    BOOL m_bEnabled = TRUE;
    int m_nState = 0;
    UINT m_nMaskId = 0;

    // Cuts the window to the mask: the window rectangle less every black mask pixel.
    void ApplyMaskRegion();

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()
};
