/*
 * Keeps a tree of labelled nodes in step with the rows of a list reached through m_pRows.
 * Inserting, expanding, collapsing and deleting share one pattern: find the node's row, add or
 * remove a block of rows there while setting the collapsed flags, then store fresh row numbers in
 * the nodes. Those numbers are a cache, which NodeToRow checks against the list before using it. A
 * node owns its children, while its item info is freed by the code that deletes the node. The row
 * store must be set before any operation that touches rows.
 */
#include "controls/TreeGridModel.h"
#include <algorithm>
#include <string.h>

// ---------------------------------------------------------------------------------------------
CString CGridItemInfo::GetColumnText(int column) const
{
    if (column <= 0) return m_strText;
    // Column 3 is entry 2: with only two sub-items stored the index is out of range and the text
    // comes back empty.
    size_t k = (size_t)(column - 1);
    return k < m_subItems.size() ? m_subItems[k] : CString();
}

void CGridItemInfo::SetColumnText(int column, const CString& text)
{
    if (column <= 0) {
        m_strText = text;
        return;
    }
    size_t k = (size_t)(column - 1);
    // Columns skipped over become empty strings: storing column 4 into an empty array makes four
    // entries, of which the first three are empty.
    if (m_subItems.size() <= k) m_subItems.resize(k + 1);
    m_subItems[k] = text;
}

CTreeGridNode::~CTreeGridNode()
{
    // A node's destructor does not free its own info, so the parent frees each child's info before
    // the child. Deleting the child then repeats this one level down.
    for (CTreeGridNode* child : m_children) {
        delete child->m_pInfo;
        child->m_pInfo = nullptr;
        delete child;
    }
    m_children.clear();
}

void CopyTextCut(char* dest, int size, const char* text)
{
    if (!dest || size <= 0) return;
    if (!text) text = "";
    int n = 0;
    // Stopping at size - 1 keeps one byte for the terminator, which is written even when nothing
    // is copied.
    while (text[n] && n < size - 1) {
        int step = 1;
        // A double-byte character is taken whole or not at all. With size 4 and two single-byte
        // characters followed by a double-byte one, n is 2 and 2 + 2 exceeds 3, so just the first
        // two bytes are copied. A lead byte right before the terminator counts as one byte, so the
        // scan cannot run past the end.
        if (AfxIsLeadByteAt(text, n) && text[n + 1]) step = 2;
        if (n + step > size - 1) break;
        n += step;
    }
    memcpy(dest, text, (size_t)n);
    dest[n] = 0;
}

// ---------------------------------------------------------------------------------------------
CTreeGridModel::~CTreeGridModel()
{
    DeleteAllNodes();
    FreeLibraryNameArray();
}

// Frees the nodes without touching the list. Rows that still exist afterwards carry pointers to
// freed nodes, so they must not be used as nodes any more.
void CTreeGridModel::DeleteAllNodes()
{
    std::vector<CTreeGridNode*> roots;
    // The swap empties m_roots before the first delete, so a root being freed can no longer be
    // found through the list.
    roots.swap(m_roots);
    for (CTreeGridNode* root : roots) FreeSubtree(root);
    m_pCurrentNode = m_pPrevCurrentNode = nullptr;
    for (CTreeGridNode*& r : m_pCategoryRoots) r = nullptr;
}

void CTreeGridModel::FreeSubtree(CTreeGridNode* node)
{
    delete node->m_pInfo;
    node->m_pInfo = nullptr;
    delete node;  // the children go with it
}

// Leaves the check box and m_nRow to the caller. Inserting shifts the rows below, so their stored
// numbers are stale until they are renumbered.
void CTreeGridModel::InsertNodeRow(int row, CTreeGridNode* node)
{
    const CGridItemInfo* info = node->m_pInfo;
    m_pRows->InsertRow(row, info->m_strText, node, node->m_nIndent);
    for (size_t k = 0; k < info->m_subItems.size(); ++k)
        m_pRows->SetRowText(row, (int)k + 1, info->m_subItems[k]);
}

// The number of rows a shown node's descendants take: its expanded part of the subtree.
static int ShownDescendantCount(const CTreeGridNode* node)
{
    if (node->m_bCollapsed) return 0;
    int n = 0;
    for (const CTreeGridNode* child : node->m_children) n += 1 + ShownDescendantCount(child);
    return n;
}

CTreeGridNode* CTreeGridModel::InsertRootItem(CGridItemInfo* info)
{
    CTreeGridNode* node = new CTreeGridNode;
    node->m_pInfo = info ? info : new CGridItemInfo;
    node->m_nIndent = 1;
    int row = m_pRows->GetRowCount();
    InsertNodeRow(row, node);
    // The row is appended, so no other row moves and setting this one number replaces a full
    // RenumberRows.
    node->m_nRow = row;
    m_roots.push_back(node);
    return node;
}

CTreeGridNode* CTreeGridModel::InsertChildItem(CTreeGridNode* parent, CGridItemInfo* info, BOOL show)
{
    if (!parent) return nullptr;
    // The parent's state is read before the child is linked in: -1 means that the parent is hidden
    // or not in this tree.
    const int parentRow = NodeToRow(parent);
    const bool parentOpen = parentRow >= 0 && !parent->m_bCollapsed;
    if (!show && parentOpen) {
        // The parent is to end collapsed: its children's rows go first, so that no row is left
        // behind under a collapsed node.
        m_pRows->SetRowsRedraw(FALSE);
        CollapseRows(parent, parentRow + 1);
        RenumberRows();
        m_pRows->SetRowsRedraw(TRUE);
    }

    CTreeGridNode* node = new CTreeGridNode;
    node->m_pInfo = info ? info : new CGridItemInfo;
    node->m_nIndent = parent->m_nIndent + 1;
    node->m_pParent = parent;
    parent->m_children.push_back(node);
    // Sorting can move the new node away from the end of the list, which is why its position is
    // searched for again below.
    SortChildren(parent, TRUE);

    // With show set but the parent collapsed or hidden, the child is still added to the tree.
    // ExpandNode creates its row later.
    if (!show || !parentOpen) {
        // A child under a collapsed or hidden parent gets no row.
        parent->m_bCollapsed = TRUE;
        return node;
    }
    // The new row goes right after the block of the sibling before it (or right after the
    // parent), so that every node's shown descendants stay one block below it.
    auto it = std::find(parent->m_children.begin(), parent->m_children.end(), node);
    // This is the row for a first child. Otherwise the previous sibling's block is skipped: a
    // sibling at row 3 with two shown descendants puts the new row at 3 + 1 + 2 = 6. The sibling's
    // m_nRow can be used because no row has changed yet on this path.
    int row = parentRow + 1;
    if (it != parent->m_children.begin()) {
        CTreeGridNode* prev = *(it - 1);
        row = prev->m_nRow + 1 + ShownDescendantCount(prev);
    }
    InsertNodeRow(row, node);
    if (node->m_pInfo->m_bCheck) m_pRows->SetRowCheck(row, TRUE);
    RenumberRows();
    return node;
}

// Here row is the row of the first child, not of the node. The stored row numbers are left stale,
// so the caller has to renumber.
void CTreeGridModel::CollapseRows(CTreeGridNode* node, int row)
{
    if (node->m_bCollapsed || !node->HasChildren()) return;
    node->m_bCollapsed = TRUE;
    // The row index stays the same because each deletion pulls the next sibling up into it. With A
    // at row 5, its shown child at 6 and B at 7, row 6 goes first, then A at 5, then B, which has
    // moved up to 5. Deleting A before its child would put the wrong row at row + 1.
    for (CTreeGridNode* child : node->m_children) {
        CollapseRows(child, row + 1);
        m_pRows->DeleteRow(row);
    }
}

// Sets the same flags as CollapseRows without deleting rows, and likewise stops at a node that is
// already collapsed.
void CTreeGridModel::MarkCollapsed(CTreeGridNode* node)
{
    if (node->m_bCollapsed || !node->HasChildren()) return;
    node->m_bCollapsed = TRUE;
    for (CTreeGridNode* child : node->m_children) MarkCollapsed(child);
}

void CTreeGridModel::CollapseNode(CTreeGridNode* node)
{
    if (!node || !node->HasChildren()) return;
    int row = NodeToRow(node);
    m_pRows->SetRowsRedraw(FALSE);
    if (row >= 0)
        CollapseRows(node, row + 1);
    else
        MarkCollapsed(node);  // a hidden node has no rows below it
    RenumberRows();
    m_pRows->SetRowsRedraw(TRUE);
}

int CTreeGridModel::ExpandNode(CTreeGridNode* node, int row)
{
    if (!node) return row;
    // The caller's row is only a fallback result for a null or hidden node; the work is done at
    // the row looked up here.
    int own = NodeToRow(node);
    if (own < 0) return row;  // a hidden node cannot show its children
    row = own;
    int last = row;
    if (node->HasChildren() && node->m_bCollapsed) {
        m_pRows->SetRowIndent(row, node->m_nIndent);
        node->m_bCollapsed = FALSE;
        // Children take consecutive rows below the node: three children of a node at row 4 get
        // rows 5, 6 and 7, and 7 is returned. A node that merely counts as having children is
        // marked expanded and returns its own row.
        int at = row + 1;
        for (CTreeGridNode* child : node->m_children) {
            // The children come up collapsed: their own children get no rows.
            if (child->HasChildren()) child->m_bCollapsed = TRUE;
            InsertNodeRow(at, child);
            if (child->m_pInfo->m_bCheck) m_pRows->SetRowCheck(at, TRUE);
            last = at++;
        }
    }
    RenumberRows();
    return last;
}

void CTreeGridModel::ExpandSubtree(CTreeGridNode* node, int& last)
{
    if (!node || node->m_children.empty()) return;
    // The parent has to be opened first, since ExpandNode ignores a hidden child. It also brings
    // the children up collapsed, so the recursion opens them in turn. A node without children
    // leaves last as it was.
    last = ExpandNode(node, NodeToRow(node));
    for (CTreeGridNode* child : node->m_children) ExpandSubtree(child, last);
}

void CTreeGridModel::ExpandPathTo(CTreeGridNode* top, CTreeGridNode* node)
{
    if (!IsDescendant(top, node)) return;
    // The ancestors of the node below the root, topmost first.
    std::vector<CTreeGridNode*> chain;
    // The walk starts at the parent, so the node itself is not expanded. It includes top when the
    // node lies below it, and the chain is empty when the node is top.
    for (CTreeGridNode* p = node->m_pParent; p && p != top->m_pParent; p = p->m_pParent)
        chain.push_back(p);
    // Going from the top down matters: a node under a collapsed ancestor has no row, and
    // ExpandNode would return without opening it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) ExpandNode(*it, NodeToRow(*it));
}

int CTreeGridModel::RevealNode(CTreeGridNode* node)
{
    if (!node) return -1;
    if (IsRoot(node)) {
        int row = NodeToRow(node);
        m_pRows->SelectRow(row);
        return row;
    }
    // Climbs to the ancestor directly below a root, or stops at a parentless node that is not one
    // of the roots.
    CTreeGridNode* top = node;
    while (top->m_pParent && !IsRoot(top->m_pParent)) top = top->m_pParent;
    CTreeGridNode* root = top->m_pParent;
    if (!root) return -1;  // not in this tree

    m_pRows->SetRowsRedraw(FALSE);
    m_pRows->BeginRowsWait();
    // The root is opened before the rest of the path, because ExpandPathTo starts one level below
    // it.
    if (root->m_bCollapsed) ExpandNode(root, NodeToRow(root));
    ExpandPathTo(top, node);
    int row = NodeToRow(node);
    if (row >= 0) m_pRows->SelectRow(row);
    m_pRows->SetRowsRedraw(TRUE);
    if (row >= 0) m_pRows->EnsureRowVisible(row, TRUE);
    m_pRows->EndRowsWait();
    return row;
}

// The test follows parent links, so this must run while the subtree is still allocated. Null
// pointers fail the test and stay null.
void CTreeGridModel::OnSubtreeRemoving(CTreeGridNode* subtree)
{
    if (IsDescendant(subtree, m_pCurrentNode)) m_pCurrentNode = nullptr;
    if (IsDescendant(subtree, m_pPrevCurrentNode)) m_pPrevCurrentNode = nullptr;
    for (CTreeGridNode*& r : m_pCategoryRoots)
        if (IsDescendant(subtree, r)) r = nullptr;
}

BOOL CTreeGridModel::RemoveNode(CTreeGridNode* node)
{
    CTreeGridNode* parent = node->m_pParent;
    if (!parent) return FALSE;
    auto it = std::find(parent->m_children.begin(), parent->m_children.end(), node);
    if (it == parent->m_children.end()) return FALSE;
    // The node is unlinked before it is freed; otherwise the parent's destructor would delete it a
    // second time.
    parent->m_children.erase(it);
    FreeSubtree(node);
    return TRUE;
}

BOOL CTreeGridModel::DeleteRoot(CTreeGridNode* node)
{
    auto it = std::find(m_roots.begin(), m_roots.end(), node);
    if (it == m_roots.end()) return FALSE;
    m_roots.erase(it);
    FreeSubtree(node);
    return TRUE;
}

void CTreeGridModel::DeleteNode(CTreeGridNode* node, int /*row*/, BOOL selectNext)
{
    if (!node) return;
    if (!IsRoot(GetRootOf(node))) return;  // not a node of this tree
    // The node's own row: a caller's row can be stale after the tree changed.
    const int row = NodeToRow(node);
    m_pRows->SetRowsRedraw(FALSE);
    if (row >= 0) {
        // Once the node's own row is gone its first shown descendant sits at the same index, so
        // the descendants are removed from row and not from row + 1.
        m_pRows->DeleteRow(row);
        CollapseRows(node, row);
    }
    OnSubtreeRemoving(node);
    if (node->m_pParent)
        RemoveNode(node);
    else
        DeleteRoot(node);
    RenumberRows();

    // Skipped for a hidden node, whose row is -1, and for the node at row 0.
    if (row > 0) {
        if (selectNext) {
            // The count is taken after the deletion. Removing row 4 of five leaves four rows, so
            // row 4 no longer exists and row 3 is selected.
            int count = m_pRows->GetRowCount();
            if (row < count)
                m_pRows->SelectRow(row);
            else if (row - 1 >= 0 && row - 1 < count)
                m_pRows->SelectRow(row - 1);
        }
        // The selection is read back from the list, so the current node follows it even when
        // selectNext is not set.
        int sel = m_pRows->GetSelectedRow();
        if (sel >= 0) m_pCurrentNode = m_pPrevCurrentNode = m_pRows->GetRowNode(sel);
    }
    m_pRows->SetRowsRedraw(TRUE);
    m_pRows->RepaintRows();
}

int CTreeGridModel::NodeToRow(const CTreeGridNode* node) const
{
    if (!node) return -1;
    const CTreeGridNode* top = node;
    // One collapsed ancestor is enough to hide the node. Otherwise the walk ends at the topmost
    // node, which must be a root of this tree.
    for (const CTreeGridNode* p = node->m_pParent; p; p = p->m_pParent) {
        if (p->m_bCollapsed) return -1;
        top = p;
    }
    if (!IsRoot(top)) return -1;
    // A shown node has its row, numbered after the last change of the rows.
    int count = m_pRows->GetRowCount();
    // The stored number counts only if that row still holds this node. During a series of row
    // changes it can be stale, and the scan below then finds the row.
    if (node->m_nRow >= 0 && node->m_nRow < count && m_pRows->GetRowNode(node->m_nRow) == node)
        return node->m_nRow;
    for (int i = 0; i < count; ++i)
        if (m_pRows->GetRowNode(i) == node) return i;
    return -1;
}

// Nodes without a row keep their old number, so m_nRow alone does not tell whether a node is
// shown.
void CTreeGridModel::RenumberRows()
{
    int count = m_pRows->GetRowCount();
    for (int i = 0; i < count; ++i)
        if (CTreeGridNode* node = m_pRows->GetRowNode(i)) node->m_nRow = i;
}

static CTreeGridNode* WalkAfter(CTreeGridNode* node, const CTreeGridNode* target, BOOL onlyExpanded,
                                bool& seen)
{
    // The walk is depth-first with parents before children, and the first node visited after the
    // target is the result. If A has children B and C, the target A gives B and the target B, when
    // childless, gives C.
    if (seen) return node;
    if (node == target) seen = true;
    if (!onlyExpanded || !node->m_bCollapsed)
        for (CTreeGridNode* child : node->m_children)
            if (CTreeGridNode* found = WalkAfter(child, target, onlyExpanded, seen)) return found;
    return nullptr;
}

CTreeGridNode* CTreeGridModel::GetNextNodeAfter(CTreeGridNode* start, CTreeGridNode* target,
                                                BOOL fromStart, BOOL onlyExpanded)
{
    if (!start) return fromStart ? target : nullptr;
    bool seen = false;
    CTreeGridNode* found = WalkAfter(start, target, onlyExpanded, seen);
    // Reached when the target is the last node walked or was not met at all; fromStart then
    // returns the target itself instead of null.
    if (!found && fromStart) return target;
    return found;
}

BOOL CTreeGridModel::IsDescendant(const CTreeGridNode* node, const CTreeGridNode* other) const
{
    if (!node || !other) return FALSE;
    for (const CTreeGridNode* p = other; p; p = p->m_pParent)
        if (p == node) return TRUE;
    return FALSE;
}

CTreeGridNode* CTreeGridModel::GetRootOf(CTreeGridNode* node) const
{
    if (!node) return nullptr;
    while (node->m_pParent) node = node->m_pParent;
    return node;
}

void CTreeGridModel::SortChildren(CTreeGridNode* node, BOOL recursive)
{
    if (!node) return;
    if (node->m_children.size() > 1)
        std::sort(node->m_children.begin(), node->m_children.end(),
                  [](const CTreeGridNode* a, const CTreeGridNode* b) {
                      // The comparison is by byte value, so "Z" sorts before "a". Only the child
                      // lists change order here; rows stay where they are.
                      return strcmp(a->m_pInfo->m_strText, b->m_pInfo->m_strText) < 0;
                  });
    if (recursive)
        for (CTreeGridNode* child : node->m_children) SortChildren(child, TRUE);
}

void CTreeGridModel::SetNodeText(CTreeGridNode* node, int column, const CString& text)
{
    if (!node || !node->m_pInfo || column < 0) return;
    node->m_pInfo->SetColumnText(column, text);
    int row = NodeToRow(node);
    // A hidden node needs no more than the stored text, because InsertNodeRow copies it into the
    // row when the node is shown.
    if (row >= 0) m_pRows->SetRowText(row, column, text);
}

const CTreeGridModel::LIBRARY_NAME* CTreeGridModel::BuildLibraryNameArray()
{
    // Ends the life of the array returned by an earlier call, and leaves the count at 0 if there
    // turn out to be no names.
    FreeLibraryNameArray();
    CTreeGridNode* library = m_pCategoryRoots[kCategoryLibrary];
    if (!library || library->m_children.empty()) return nullptr;
    int count = (int)library->m_children.size();
    m_pLibraryNames = new LIBRARY_NAME[count];
    for (int i = 0; i < count; ++i)
        CopyTextCut(m_pLibraryNames[i], kLibraryNameSize, library->m_children[i]->m_pInfo->m_strText);
    m_nLibraryNameCount = count;
    return m_pLibraryNames;
}

void CTreeGridModel::FreeLibraryNameArray()
{
    delete[] m_pLibraryNames;
    m_pLibraryNames = nullptr;
    m_nLibraryNameCount = 0;
}

// Positions are list indexes + 1, so that the end is a null position.
POSITION CTreeGridModel::GetRootHeadPosition() const
{
    return m_roots.empty() ? nullptr : (POSITION)(INT_PTR)1;
}

CTreeGridNode* CTreeGridModel::GetNextRoot(POSITION& pos) const
{
    // With two roots, position 1 returns the first and becomes 2, and position 2 returns the
    // second and becomes null. Positions are plain indexes, so adding or removing roots during a
    // walk changes what they refer to.
    size_t i = (size_t)(INT_PTR)pos;
    if (i == 0 || i > m_roots.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = i < m_roots.size() ? (POSITION)(INT_PTR)(i + 1) : nullptr;
    return m_roots[i - 1];
}

POSITION CTreeGridModel::GetChildHeadPosition(const CTreeGridNode* node) const
{
    return node && !node->m_children.empty() ? (POSITION)(INT_PTR)1 : nullptr;
}

CTreeGridNode* CTreeGridModel::GetNextChild(const CTreeGridNode* node, POSITION& pos) const
{
    // Works as in GetNextRoot, over one node's children. A re-sort between two calls can make the
    // walk repeat or miss a child.
    size_t i = (size_t)(INT_PTR)pos;
    if (!node || i == 0 || i > node->m_children.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = i < node->m_children.size() ? (POSITION)(INT_PTR)(i + 1) : nullptr;
    return node->m_children[i - 1];
}

CTreeGridNode* CTreeGridModel::GetRowNode(int row) const
{
    // The range is checked here, so the row store is not asked for a row it does not have.
    if (row < 0 || row >= m_pRows->GetRowCount()) return nullptr;
    return m_pRows->GetRowNode(row);
}

int CTreeGridModel::GetSelectedRow() const { return m_pRows->GetSelectedRow(); }

BOOL CTreeGridModel::IsRoot(const CTreeGridNode* node) const
{
    return node && std::find(m_roots.begin(), m_roots.end(), node) != m_roots.end();
}

int CTreeGridModel::GetRootIndex(const CTreeGridNode* node) const
{
    auto it = std::find(m_roots.begin(), m_roots.end(), node);
    return it == m_roots.end() ? -1 : (int)(it - m_roots.begin());
}
