#pragma once
#include "framework/DocView.h"
#include "framework/Gdi.h"

// The dock pane: the top pane of the right-hand column and the view of the program's document.
// The host program docks its play window into it (it gets the pane's window for that); while
// nothing plays the pane shows its background picture stretched over it. A double click asks
// the host to pop its play window out, and every new size is told to the host so that a docked
// play window can follow it. Its keys drive the frame's keyboard navigation.
class CKYZLView : public CView {
    DECLARE_DYNCREATE(CKYZLView)
public:
    CKYZLView();
    ~CKYZLView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    BOOL IsShiftDown() const { return m_bShiftDown; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CBitmap m_bmpBack;
    // Shift was pressed in this pane; cleared by the next Tab only (not by releasing Shift).
    int m_bShiftDown = 0;
};
