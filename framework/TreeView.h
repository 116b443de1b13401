#pragma once
#include "framework/DocView.h"

// A view whose window is a tree-view control ("SysTreeView32"). Its messages go through the
// view's message map; the default processing is the control's own, and the control paints
// itself (OnDraw is not used).
class CTreeView : public CView {
    DECLARE_DYNCREATE(CTreeView)
public:
    CTreeView() = default;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
