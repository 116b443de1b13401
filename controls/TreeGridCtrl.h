#pragma once
#include "framework/ListCtrl.h"
#include "controls/TreeGridModel.h"
#include "controls/TreeGridLayout.h"
#include "controls/TreeGridSite.h"

class CListItemEdit;
class CTreeGridCtrl;

// The plus/minus box in front of a node that has children.
class CTreeGridExpandBox {
public:
    explicit CTreeGridExpandBox(const CRect& box) : m_rect(box) {}
    void DrawBox(CDC* dc, CPen* framePen, CBrush* fill) const;
    // Left and top edges are inside, right and bottom outside.
    BOOL HitTest(POINT pt) const { return m_rect.PtInRect(pt); }
    CRect m_rect;
};

// The rows of a tree-grid list, as the tree model sees them.
class CTreeGridListRows : public ITreeGridRows {
public:
    explicit CTreeGridListRows(CTreeGridCtrl* list) : m_list(list) {}
    int GetRowCount() override;
    void InsertRow(int row, const CString& text, CTreeGridNode* node, int indent) override;
    void DeleteRow(int row) override;
    CTreeGridNode* GetRowNode(int row) override;
    void SetRowIndent(int row, int indent) override;
    void SetRowText(int row, int column, const CString& text) override;
    void SetRowCheck(int row, BOOL check) override;
    int GetSelectedRow() override;
    void SelectRow(int row) override;
    void EnsureRowVisible(int row, BOOL partialOK) override;
    void SetRowsRedraw(BOOL redraw) override;
    void RepaintRows() override;
    void BeginRowsWait() override;
    void EndRowsWait() override;
    // TRUE while some caller holds the list's drawing off.
    BOOL IsRedrawHeld() const { return m_nRedrawOff > 0; }

private:
    CTreeGridCtrl* m_list;
    int m_nRedrawOff = 0;  // nesting: the list redraws again when the outermost caller is done
};

// An owner-drawn report list that shows a tree: indented rows with connecting lines, plus/minus
// boxes, node images and labels. The user expands, collapses, selects and renames nodes with
// the mouse and the keyboard; a subclass decides what that means through the hooks below.
//
// The control sits in the album group pane: it tells the host program of clicks, sets the main
// frame's window number, follows the pane's active state, lets the file-list panel's thumbnail
// worker end before a new selection, and publishes the kind of root above the current node
// (g_nAlbumRootKind). Those services come through TreeGridServices.
class CTreeGridCtrl : public CListCtrl, public CTreeGridModel {
    DECLARE_DYNAMIC(CTreeGridCtrl)
public:
    enum {
        kRenameTimerId = 20,
        kRenameDelayMs = 500,
        kLabelEditorId = 0x1233,
        kCellEditorId = 0x1234,
        kLabelByteLimit = 99,  // album names live in 100-byte fields
        kTreeWindowNo = 2,     // the main frame's number of the album tree
    };

    CTreeGridCtrl();
    ~CTreeGridCtrl() override;

    // --- hooks, in the order of their slots ------------------------------------------------
    // Every handled click, and ReselectCurrentNode.
    virtual void OnItemClicked(CGridItemInfo* info) {}
    // A click that makes another node current, or any node right after the pane got the
    // focus; ReselectCurrentNode.
    virtual void OnItemSelected(CGridItemInfo* info) {}
    virtual void RemoveEmptyGroup() {}
    // End of an edit, before ApplyEditedText.
    virtual void OnLabelChanged(CString oldText, CString newText) {}
    virtual CGridItemInfo* CloneItemInfo(CGridItemInfo* info) { return nullptr; }
    // The image of a node's row; -1 keeps the row's image.
    virtual int GetNodeImage(CTreeGridNode* node) { return 0; }
    virtual COLORREF GetCellColor() { return 0xC0; }
    // Stores an edited text into the node's info and into the list cell.
    virtual void ApplyEditedText(CTreeGridNode* node, LVITEMA* item);
    // Last step of every handled click: opens an editor on the hit cell.
    virtual void BeginCellEdit(UINT flags, int x, int y, LVHITTESTINFO* hit);
    // A picture of the row (the caller deletes it); null when it cannot be made.
    virtual CImageList* CreateRowDragImage(int row);
    virtual BOOL CanExpand(CTreeGridNode* node, int row) { return TRUE; }
    virtual BOOL OnExpanded(CTreeGridNode* node, int row) { return TRUE; }
    virtual BOOL CanCollapse(CTreeGridNode* node) { return TRUE; }
    virtual BOOL OnCollapsed(CTreeGridNode* node) { return TRUE; }
    virtual BOOL CanDeleteNode(CTreeGridNode* node, int row) { return TRUE; }
    virtual BOOL CanExpandAllByKey(CTreeGridNode* node, int row) { return TRUE; }
    virtual BOOL CanCollapseByKey(CTreeGridNode* node, int row) { return TRUE; }
    virtual BOOL CanExpandByKey(CTreeGridNode* node, int row) { return TRUE; }
    virtual BOOL OnEnterKey() { return 0; }
    // First step of every click and double click.
    virtual BOOL AcceptClick(LVHITTESTINFO* hit) { return TRUE; }

    // --- operations ------------------------------------------------------------------------
    // The label editor on the selected row (nothing when none is selected).
    void EditSelectedLabel();
    CListItemEdit* EditSubItem(int row, int column);
    // The click and select hooks for the selected row's node, which becomes current.
    void ReselectCurrentNode();
    // Expands or collapses the selected row's node (Left and Right).
    void ExpandOrCollapseSelection(BOOL expand);
    void EnsureSelectionVisible();
    void ScrollColumnIntoView(int column);
    int ColumnToOrder(int column);
    // FALSE when it expanded or collapsed a node (the click ends there).
    BOOL HandleExpandClick(int x, int y, LVHITTESTINFO* hit);
    CString FitTextWithEllipsis(CDC* dc, const CString& text, int width, int margin);

    // The drawing width of column 0 (CW); -1: column 0's width.
    void SetDrawWidth(int width) { m_nDrawWidth = width; }
    // The size of the images of the small image list; set by the subclass with its images.
    int m_nImageWidth = 16;
    int m_nImageHeight = 16;
    // How long a click lets messages run while the thumbnail worker stops.
    DWORD m_dwWorkerPumpMs = 3000;

    // The node whose label editor is open, or whose rename is pending (null when none).
    CTreeGridNode* GetEditNode() const { return m_pEditNode; }
    CTreeGridNode* GetRenameNode() const { return m_bRenameArmed ? m_pRenameNode : nullptr; }
    CListItemEdit* GetOpenEditor() const { return m_pEditor; }
    int GetClickedColumn() const { return m_nClickedColumn; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Holds the list's drawing off across many row changes (nesting with the model's own holds);
    // the outermost release draws the list again once.
    void HoldRowsRedraw(BOOL hold) { m_rows.SetRowsRedraw(!hold); }
    BOOL IsRowsRedrawHeld() const { return m_rows.IsRedrawHeld(); }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void OnSubtreeRemoving(CTreeGridNode* subtree) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnDblclk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeydown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndlabeledit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void OnScroll();
    // The label editor over a row.
    void OpenLabelEditor(int row);
    // Lets a running thumbnail worker end (previews switch to the detail view first).
    void WaitForThumbnailWorker();
    // Expands a collapsed node or collapses an expanded one through the hooks; the row to
    // scroll into view afterwards, or -1 when nothing changed.
    int ToggleNode(CTreeGridNode* node, int row);
    void SetRootKindFrom(CTreeGridNode* node);
    TreeGridRowMetrics RowMetrics(int row, const CRect& rowRect);
    TreeGridNodeShape NodeShape(CTreeGridNode* node);
    int GetDrawWidth();
    void DrawTreeLines(CDC* dc, const TreeGridRowLayout& layout);

    CString m_strOldLabel;
    CString m_strNewLabel;
    UINT_PTR m_nRenameTimer = 0;
    BYTE m_bRenameArmed = 0;
    CTreeGridNode* m_pRenameNode = nullptr;  // the node the pending rename belongs to
    LVHITTESTINFO m_renameHit{};
    int m_nRenameX = 0;
    int m_nRenameY = 0;
    UINT m_nRenameFlags = 0;
    int m_nClickedColumn = -1;
    int m_nDrawWidth = -1;
    CPen m_linePen;
    CPen m_boxPen;
    CPen m_signPen;
    CBrush m_boxBrush;
    HIMAGELIST m_hSmallImages = nullptr;
    CListItemEdit* m_pEditor = nullptr;
    CTreeGridNode* m_pEditNode = nullptr;      // the node the open editor belongs to
    CTreeGridNode* m_pApplyingNode = nullptr;  // the node an ending edit is applied to
    bool m_bWaitingForWorker = false;

private:
    CTreeGridListRows m_rows;
};
