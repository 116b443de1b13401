#pragma once
// Stand-ins for the parts of the main window that are still to come: the file-list pane view,
// and links (FrameLinks.h) that do nothing for it. The view is of its real class and base class
// and paints a white background. The views take their pane notifications (WM_VIEW_NOTIFY) as the route table says
// and hand what their pane handles to its link. A part that comes into the program replaces its
// stand-in here (one class each) and its link in InstallStandIns.
#include "app/FrameLinks.h"

// The view of the file-list pane.
class CPaneViewStandIn : public CView {
    DECLARE_DYNAMIC(CPaneViewStandIn)

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CImageView : public CPaneViewStandIn {
    DECLARE_DYNCREATE(CImageView)

protected:
    afx_msg LRESULT OnViewNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
