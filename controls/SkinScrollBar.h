#pragma once
#include "framework/Wnd.h"
#include "framework/ListCtrl.h"
#include "controls/SkinScrollGeometry.h"

// Scroll bars drawn from skin bitmaps that scroll a list-view control attached to them (the
// list keeps its own scroll range; the bar only shows it and scrolls it):
//   CSkinHScrollBar   left and right arrows, track, thumb; scrolls the list sideways
//   CSkinVScrollBar   caps, up and down arrows, track, thumb; scrolls it by rows
// An arrow scrolls one line when it is clicked; held down, the list scrolls one line after a
// quarter of a second and then one every 50 ms until the button is released. A click on the
// track scrolls one page towards the point. The thumb can be dragged. A bar whose list cannot
// scroll shows no thumb.
class CSkinScrollBar : public CWnd {
    DECLARE_DYNAMIC(CSkinScrollBar)
public:
    // The two timers: the delay before an arrow repeats, and the repeat itself.
    enum { TIMER_REPEAT = 1, TIMER_DELAY = 2, REPEAT_MS = 50, DELAY_MS = 250 };

    ~CSkinScrollBar() override;

    // A child window over rect; its bitmaps are loaded as it is created.
    BOOL CreateBar(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The list the bar scrolls (not owned; null for none). The thumb follows it at once.
    void AttachList(CListCtrl* list);
    CListCtrl* GetList() const { return m_pList; }
    // Places the thumb after the list scrolled by other means.
    void UpdateThumb();

    const SkinScrollAxis& Axis() const { return m_axis; }
    int GetThumbPos() const { return m_nThumb; }
    double GetPixelsPerUnit() const { return m_dPixelsPerUnit; }
    // The list can scroll along the bar (its scroll limit is not 0): the thumb is shown.
    bool CanListScroll() const;
    bool IsArrowHeld(bool forward) const { return forward ? m_press.forwardHeld : m_press.backHeld; }
    bool IsThumbPressed() const { return m_press.thumbPressed; }
    bool IsDragging() const { return m_bDragging; }

    // The whole bar drawn at (0, 0) of dc over a client rectangle.
    void DrawBar(CDC* dc, const CRect& client) const;

protected:
    struct Look {
        COLORREF fill;
        UINT back, forward, track, thumb;
        UINT startCap, endCap;  // vertical only (0: none)
    };
    CSkinScrollBar(const SkinScrollAxis& axis, const Look& look);

    int Length() const;
    int ListScrollBar() const { return m_axis.vertical ? SB_VERT : SB_HORZ; }
    int ListPosition() const;
    int ListLimit() const;
    // A WM_HSCROLL / WM_VSCROLL code sent to the list, then the thumb follows.
    void ScrollList(int code);
    // Dragging: the list scrolled to the position the thumb stands for.
    void ScrollListToThumb();
    void StopPress();

    const SkinScrollAxis& m_axis;
    Look m_look;
    CBitmap m_bitmaps[6];  // back, forward, track, thumb, start cap, end cap
    SkinScrollPress m_press;
    bool m_bDragging = false;
    int m_nThumb;
    double m_dPixelsPerUnit = 0.0;
    CListCtrl* m_pList = nullptr;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CSkinHScrollBar : public CSkinScrollBar {
    DECLARE_DYNAMIC(CSkinHScrollBar)
public:
    CSkinHScrollBar();
};

class CSkinVScrollBar : public CSkinScrollBar {
    DECLARE_DYNAMIC(CSkinVScrollBar)
public:
    CSkinVScrollBar();
};
