#pragma once
#include "framework/StatusBar.h"
#include "framework/ToolTip.h"

// The main window's status line: a status bar painted from the skin (a stretched gradient)
// that shows one text in the font it was given (WM_SETFONT: the program-wide font). It keeps
// three texts from the frame, of which only the first is drawn; the framework's indicator
// panes exist but are not drawn. The main window has no sizing border, so the bar hands the
// mouse input that reaches it to its frame, which resizes itself by its bottom corners; inside
// the host program it does not. When the first text does not fit, hovering the bar shows it
// whole as a tooltip.
class CSkinStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(CSkinStatusBar)
public:
    CSkinStatusBar() = default;
    ~CSkinStatusBar() override;

    // Store a text without repainting.
    void SetStatusText1(LPCSTR text) { m_strText1 = text; }
    void SetStatusText2(LPCSTR text) { m_strText2 = text; }
    void SetStatusText3(LPCSTR text) { m_strText3 = text; }
    const CString& GetStatusText1() const { return m_strText1; }
    const CString& GetStatusText2() const { return m_strText2; }
    const CString& GetStatusText3() const { return m_strText3; }
    // All three, then the bar is repainted at once. User-interface thread only.
    void SetStatusTexts(LPCSTR text1, LPCSTR text2, LPCSTR text3);
    // The same from any thread: the texts are copied now and set on the bar's own thread (from
    // its message queue). FALSE when the bar is gone.
    BOOL PostStatusTexts(LPCSTR text1, LPCSTR text2, LPCSTR text3);

    // Paints the bar's client area (width x height) into any device context.
    void DrawBar(CDC* dc, const CRect& client) const;

    CToolTipCtrl& GetToolTip() { return m_toolTip; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CToolTipCtrl m_toolTip;
    bool m_bToolAdded = false;
    CString m_strText1, m_strText2, m_strText3;

    CWnd* Frame() const;
    bool MouseOff();

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnPostedTexts(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
