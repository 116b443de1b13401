#pragma once
// Stand-ins for the parts of the main window that are built elsewhere: the six pane views, the
// status bar, and links (FrameLinks.h) that do nothing. Each view is of its real class and base
// class and paints a white background; the status bar shows text 1 and passes the mouse on to
// the frame for the corner resize. A part that comes into the program replaces its stand-in
// here (one class each) and its link in FrameLinks.
#include "app/FrameLinks.h"

// The button bar (top pane): a form view.
class CMenuView : public CFormView {
    DECLARE_DYNCREATE(CMenuView)
public:
    CMenuView();
    void OnInitialUpdate() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};

// The views of the other panes: album group pane, folder tree pane (a tree view), dock pane,
// file-list pane, property pane.
class CPaneViewStandIn : public CView {
    DECLARE_DYNAMIC(CPaneViewStandIn)

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CFileManagerView : public CPaneViewStandIn {
    DECLARE_DYNCREATE(CFileManagerView)
};

class CExplorerView : public CPaneViewStandIn {
    DECLARE_DYNCREATE(CExplorerView)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;  // the platform's tree view

protected:
    afx_msg void OnPaint();                  // the tree paints itself
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CKYZLView : public CPaneViewStandIn {
    DECLARE_DYNCREATE(CKYZLView)
};

class CImageView : public CPaneViewStandIn {
    DECLARE_DYNCREATE(CImageView)
};

class CPropertyView : public CPaneViewStandIn {
    DECLARE_DYNCREATE(CPropertyView)
};

// The status bar: three texts from the frame, text 1 shown; non-client mouse messages in the
// frame's resize corners, and the mouse moves and releases that follow, go on to the main
// window (nothing while the program runs inside the host).
class CSkinStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(CSkinStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR) override;
    // The framework's panes; the first then takes the whole bar and shows text 1.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    void SetStatusText1(LPCSTR text);
    void SetStatusText2(LPCSTR text) { m_strText2 = text ? text : ""; }
    void SetStatusText3(LPCSTR text) { m_strText3 = text ? text : ""; }
    const CString& GetStatusText1() const { return m_strText1; }
    const CString& GetStatusText2() const { return m_strText2; }
    const CString& GetStatusText3() const { return m_strText3; }

protected:
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint pt);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint pt);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint pt);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint pt);
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt);
    DECLARE_MESSAGE_MAP()

    CString m_strText1, m_strText2, m_strText3;
};
