#pragma once
#include "framework/Collections.h"
#include "framework/String.h"
#include <map>
#include <vector>

// The tree behind the tree-grid list: nodes with their data, kept in step with the rows of a
// report list. The rows are reached through ITreeGridRows, so the tree works the same over a
// real list view (CTreeGridCtrl) and over a plain vector (tests).
//
// Rows and nodes keep these rules after every operation:
//  1. A node is shown when it is a root or every ancestor is expanded; every shown node has
//     exactly one row, whose item data is the node; hidden nodes have no row.
//  2. Rows are in depth-first order: the roots in list order, each followed by its shown
//     descendants, children in their list order.
//  3. A row's indent is its node's indent; column 0 shows the label, column k the sub-item
//     text k - 1.
//  4. After every change of the rows each shown node knows its row number.
// Children are kept in label order (byte order); a rename does not re-sort and never moves rows.

// The data of one node.
class CGridItemInfo {
public:
    CGridItemInfo() = default;
    CGridItemInfo(const CGridItemInfo&) = delete;
    CGridItemInfo& operator=(const CGridItemInfo&) = delete;

    int m_nValue = 0;                            // copied with the item, otherwise unused
    std::map<int, int> m_controlTypes;           // sub-item -> 1 for a drop-down choice cell
    std::map<int, COLORREF> m_cellColors;        // sub-item -> colour (kept, not drawn)
    std::map<int, CStringList> m_choices;        // sub-item -> the choices of that cell
    CString m_strText;                           // the label (column 0)
    std::vector<CString> m_subItems;             // entry k: the text of column k + 1
    BOOL m_bCheck = FALSE;                       // follows the row's check box
    int m_nImage = -1;                           // -1: left to the image hook
    int m_nColor = -1;                           // background behind the label; -1 none
    int m_nGroupingKind = 0;                     // album tree: 0 drive, 1 extension, 2 library
    BYTE m_bGroupNode = 0;                       // album tree: the node is a group

    // The sub-item text k - 1 for column k >= 1 (empty when absent); column 0 is the label.
    CString GetColumnText(int column) const;
    // Stores a column's text, growing the sub-item array when needed.
    void SetColumnText(int column, const CString& text);
};

class CTreeGridNode {
public:
    CTreeGridNode() = default;
    // Destroys the child nodes with their item infos; the node's own info belongs to the
    // operation that deletes the node.
    virtual ~CTreeGridNode();
    CTreeGridNode(const CTreeGridNode&) = delete;
    CTreeGridNode& operator=(const CTreeGridNode&) = delete;

    std::vector<CTreeGridNode*> m_children;  // in label order
    CTreeGridNode* m_pParent = nullptr;      // null for a root
    CGridItemInfo* m_pInfo = nullptr;        // owned
    BOOL m_bCollapsed = FALSE;               // the children have no rows
    int m_nRow = -1;                         // the row as last numbered; stale while hidden
    int m_nIndent = 1;                       // 1 for a root, parent's + 1 below
    int m_nHasChildren = -1;                 // not -1: counts as having children

    bool HasChildren() const { return !m_children.empty() || m_nHasChildren != -1; }
};

// The rows of the list the tree is shown in.
class ITreeGridRows {
public:
    virtual ~ITreeGridRows() = default;
    virtual int GetRowCount() = 0;
    // A new row at row with the label, the node as item data and the indent.
    virtual void InsertRow(int row, const CString& text, CTreeGridNode* node, int indent) = 0;
    virtual void DeleteRow(int row) = 0;
    virtual CTreeGridNode* GetRowNode(int row) = 0;
    virtual void SetRowIndent(int row, int indent) = 0;
    virtual void SetRowText(int row, int column, const CString& text) = 0;  // column 0: label
    virtual void SetRowCheck(int row, BOOL check) = 0;
    virtual int GetSelectedRow() = 0;                       // -1 when none
    virtual void SelectRow(int row) = 0;                    // select and focus
    virtual void EnsureRowVisible(int row, BOOL partialOK) = 0;
    virtual void SetRowsRedraw(BOOL redraw) = 0;            // WM_SETREDRAW
    virtual void RepaintRows() = 0;                         // repaint the whole list
    virtual void BeginRowsWait() = 0;                       // wait cursor on
    virtual void EndRowsWait() = 0;                         // wait cursor off
};

// The tree and its operations. CTreeGridCtrl is one; tests use it over a vector of rows.
class CTreeGridModel {
public:
    enum { kCategoryDrive = 0, kCategoryExt = 1, kCategoryLibrary = 2 };
    enum { kLibraryNameSize = 100 };  // bytes per library name, with the terminating zero
    typedef char LIBRARY_NAME[kLibraryNameSize];

    explicit CTreeGridModel(ITreeGridRows* rows = nullptr) : m_pRows(rows) {}
    virtual ~CTreeGridModel();
    CTreeGridModel(const CTreeGridModel&) = delete;
    CTreeGridModel& operator=(const CTreeGridModel&) = delete;

    void SetRowStore(ITreeGridRows* rows) { m_pRows = rows; }

    // A new root with its row at the end of the list. A null info is replaced by an empty one.
    CTreeGridNode* InsertRootItem(CGridItemInfo* info);
    // A new child of parent (null: nothing, returns null), children re-sorted by label. With
    // show the child gets its row (the parent must be shown and expanded); without show the
    // parent ends up collapsed and the child has no row.
    CTreeGridNode* InsertChildItem(CTreeGridNode* parent, CGridItemInfo* info, BOOL show);
    // Deletes the node with its subtree, their rows and item infos. With selectNext the row
    // that takes its place (or the one above) is selected; a selected row's node becomes the
    // current node. row is where the caller sees the node; the node's own row is used.
    void DeleteNode(CTreeGridNode* node, int row, BOOL selectNext);
    // Gives a collapsed node's direct children their rows; returns the last row inserted, or
    // the node's row when nothing was inserted.
    int ExpandNode(CTreeGridNode* node, int row);
    // Removes the rows below the node; the node and every expanded descendant end collapsed.
    void CollapseNode(CTreeGridNode* node);
    // Expands the node and every descendant; last takes the last row inserted.
    void ExpandSubtree(CTreeGridNode* node, int& last);
    // Expands the path to the node, selects and focuses its row, scrolls it into view.
    int RevealNode(CTreeGridNode* node);
    // The node's row in depth-first order of the shown nodes; -1 when hidden or not in the tree.
    int NodeToRow(const CTreeGridNode* node) const;
    void RenumberRows();
    CTreeGridNode* GetNextNodeAfter(CTreeGridNode* start, CTreeGridNode* target, BOOL fromStart,
                                    BOOL onlyExpanded);
    // TRUE when other is node or lies below it.
    BOOL IsDescendant(const CTreeGridNode* node, const CTreeGridNode* other) const;
    CTreeGridNode* GetRootOf(CTreeGridNode* node) const;
    void SortChildren(CTreeGridNode* node, BOOL recursive);
    // Stores a column's text into the node's info and into its row when it has one (column 0
    // is the label). Children are not re-sorted and no row moves.
    void SetNodeText(CTreeGridNode* node, int column, const CString& text);

    // The labels of the Library root's children, each cut to 99 bytes at a character boundary.
    // The array stays until FreeLibraryNameArray or the next build.
    const LIBRARY_NAME* BuildLibraryNameArray();
    void FreeLibraryNameArray();
    int GetLibraryNameCount() const { return m_nLibraryNameCount; }
    const LIBRARY_NAME* GetLibraryNames() const { return m_pLibraryNames; }

    // Accessors.
    POSITION GetRootHeadPosition() const;
    CTreeGridNode* GetNextRoot(POSITION& pos) const;
    POSITION GetChildHeadPosition(const CTreeGridNode* node) const;
    CTreeGridNode* GetNextChild(const CTreeGridNode* node, POSITION& pos) const;
    int GetChildCount(const CTreeGridNode* node) const { return node ? (int)node->m_children.size() : 0; }
    BOOL HasChildren(const CTreeGridNode* node) const { return node && node->HasChildren(); }
    BOOL IsCollapsed(const CTreeGridNode* node) const { return node && node->m_bCollapsed; }
    void SetCollapsed(CTreeGridNode* node, BOOL collapsed) { if (node) node->m_bCollapsed = collapsed; }
    int GetIndent(const CTreeGridNode* node) const { return node ? node->m_nIndent : 0; }
    void SetIndent(CTreeGridNode* node, int indent) { if (node) node->m_nIndent = indent; }
    int GetNodeRow(const CTreeGridNode* node) const { return node ? node->m_nRow : -1; }
    void SetNodeRow(CTreeGridNode* node, int row) { if (node) node->m_nRow = row; }
    CTreeGridNode* GetParentNode(const CTreeGridNode* node) const { return node ? node->m_pParent : nullptr; }
    void SetParentNode(CTreeGridNode* node, CTreeGridNode* parent) { if (node) node->m_pParent = parent; }
    CGridItemInfo* GetItemInfo(const CTreeGridNode* node) const { return node ? node->m_pInfo : nullptr; }
    void SetItemInfo(CTreeGridNode* node, CGridItemInfo* info) { if (node) node->m_pInfo = info; }
    CTreeGridNode* GetRowNode(int row) const;
    int GetSelectedRow() const;
    BOOL IsRoot(const CTreeGridNode* node) const;
    int GetRootIndex(const CTreeGridNode* node) const;
    int GetRootCount() const { return (int)m_roots.size(); }

    // The album tree's three category roots ("Drive", "Ext", "Library"), set by the subclass.
    CTreeGridNode* m_pCategoryRoots[3] = {nullptr, nullptr, nullptr};
    CTreeGridNode* m_pCurrentNode = nullptr;
    CTreeGridNode* m_pPrevCurrentNode = nullptr;

protected:
    // Called before a subtree is freed (its rows are already gone). The base forgets the
    // current, previous current and category nodes that lie in it; the control also drops a
    // pending rename or an open editor of such a node.
    virtual void OnSubtreeRemoving(CTreeGridNode* subtree);

    // Deletes the rows of the node's shown descendants, which begin at row, and marks the node
    // and every expanded descendant collapsed.
    void CollapseRows(CTreeGridNode* node, int row);
    void ExpandPathTo(CTreeGridNode* top, CTreeGridNode* node);
    BOOL RemoveNode(CTreeGridNode* node);
    BOOL DeleteRoot(CTreeGridNode* node);
    void DeleteAllNodes();

    ITreeGridRows* m_pRows;
    std::vector<CTreeGridNode*> m_roots;  // insertion order, never sorted
    LIBRARY_NAME* m_pLibraryNames = nullptr;
    int m_nLibraryNameCount = 0;

private:
    void InsertNodeRow(int row, CTreeGridNode* node);
    static void FreeSubtree(CTreeGridNode* node);
    static void MarkCollapsed(CTreeGridNode* node);
};

// Copies text into a fixed field of size bytes (terminator included), cut at a character
// boundary of the ANSI code page so that no double-byte character is split.
void CopyTextCut(char* dest, int size, const char* text);
