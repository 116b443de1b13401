/*
 * Turns a view into a tree-view control by replacing its window class before creation.
 */
#include "framework/TreeView.h"

IMPLEMENT_DYNCREATE(CTreeView, CView)

BEGIN_MESSAGE_MAP(CTreeView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CTreeView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = WC_TREEVIEWA;
    return CView::PreCreateWindow(cs);
}

void CTreeView::OnPaint()
{
    // Paints through the control's own procedure, bypassing CView's paint handling.
    Default();
}
