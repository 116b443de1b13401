// ctest: lang
// The tree behind the tree-grid list, over a plain vector of rows: after every operation the
// rows are exactly the shown nodes in depth-first order, and no pointer outlives its node.
#include "controls/TreeGridModel.h"
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string.h>

namespace {

// The rows of a list as a vector. It behaves like a single-selection list view: deleting the
// selected row leaves no selection, rows inserted or deleted above it move it.
class VectorRows : public ITreeGridRows {
public:
    struct Row {
        CString text;
        // Not owned: deleting a row here never deletes the node.
        CTreeGridNode* node;
        int indent;
        BOOL check;
        std::vector<CString> cells;  // columns 1..
    };
    std::vector<Row> rows;
    int selected = -1;
    int redrawOff = 0;     // nesting of redraw-off calls
    int waits = 0;         // wait cursors shown and not ended
    int repaints = 0;
    int lastVisible = -1;

    int GetRowCount() override { return (int)rows.size(); }
    void InsertRow(int row, const CString& text, CTreeGridNode* node, int indent) override
    {
        // A fatal assertion returns from this function, so a bad index is reported and the vector
        // stays as it was. A row equal to the size appends.
        ASSERT_TRUE(row >= 0 && row <= (int)rows.size()) << "insert at " << row;
        rows.insert(rows.begin() + row, Row{text, node, indent, FALSE, {}});
        // A row inserted exactly at the selected one pushes it down, hence >=. With no selection,
        // -1 is below any valid row and stays.
        if (selected >= row) ++selected;
    }
    void DeleteRow(int row) override
    {
        ASSERT_TRUE(row >= 0 && row < (int)rows.size()) << "delete at " << row;
        rows.erase(rows.begin() + row);
        // The selection goes with its row and does not pass to the row that moves up, so a model
        // that wants a new selection has to call SelectRow itself.
        if (selected == row)
            selected = -1;
        else if (selected > row)
            --selected;
    }
    CTreeGridNode* GetRowNode(int row) override
    {
        // An index outside the rows gives null instead of a test failure, unlike in the functions
        // that change a row.
        return row >= 0 && row < (int)rows.size() ? rows[row].node : nullptr;
    }
    void SetRowIndent(int row, int indent) override
    {
        ASSERT_TRUE(row >= 0 && row < (int)rows.size());
        rows[row].indent = indent;
    }
    void SetRowText(int row, int column, const CString& text) override
    {
        ASSERT_TRUE(row >= 0 && row < (int)rows.size() && column >= 0);
        if (column == 0) {
            rows[row].text = text;
            return;
        }
        auto& cells = rows[row].cells;
        // Cells grow on demand: setting column 3 of a row without cells makes three, the first two
        // empty. CheckTree compares the whole vector with the node's sub-items, so its length
        // matters too.
        if ((int)cells.size() < column) cells.resize(column);
        cells[column - 1] = text;
    }
    void SetRowCheck(int row, BOOL check) override
    {
        ASSERT_TRUE(row >= 0 && row < (int)rows.size());
        rows[row].check = check;
    }
    int GetSelectedRow() override { return selected; }
    void SelectRow(int row) override
    {
        ASSERT_TRUE(row >= 0 && row < (int)rows.size()) << "select " << row;
        selected = row;
    }
    void EnsureRowVisible(int row, BOOL) override { lastVisible = row; }
    // FALSE adds one and TRUE takes one off, so an operation that pairs its calls ends at 0. A
    // missing or surplus call leaves another value, which CheckTree reports.
    void SetRowsRedraw(BOOL redraw) override { redrawOff += redraw ? -1 : 1; }
    void RepaintRows() override { ++repaints; }
    void BeginRowsWait() override { ++waits; }
    void EndRowsWait() override { --waits; }

    std::vector<CString> Texts() const
    {
        std::vector<CString> t;
        for (const Row& r : rows) t.push_back(r.text);
        return t;
    }
};

CGridItemInfo* Info(const char* text, BOOL check = FALSE, std::vector<CString> cells = {})
{
    // Allocated here and passed straight to an insert call; the tests never delete it.
    CGridItemInfo* info = new CGridItemInfo;
    info->m_strText = text;
    info->m_bCheck = check;
    info->m_subItems = std::move(cells);
    return info;
}

// The order of the members matters: the model is built with the address of the rows, so they must
// exist first, and they are destroyed after it. A copied Tree would have a model that still points
// at the rows of the first.
struct Tree {
    VectorRows rows;
    CTreeGridModel model{&rows};

    // Every node of the tree, walked through the public accessors.
    void Collect(CTreeGridNode* node, std::vector<CTreeGridNode*>& out)
    {
        out.push_back(node);
        // There is no step in the loop because GetNextChild moves pos on, to null after the last
        // child. It does so before the recursion starts, so the walk below a child cannot disturb
        // pos.
        for (POSITION pos = model.GetChildHeadPosition(node); pos;)
            Collect(model.GetNextChild(node, pos), out);
    }
    std::vector<CTreeGridNode*> AllNodes()
    {
        std::vector<CTreeGridNode*> out;
        for (POSITION pos = model.GetRootHeadPosition(); pos;) Collect(model.GetNextRoot(pos), out);
        return out;
    }
    // The shown nodes in depth-first order of the node lists.
    void Shown(CTreeGridNode* node, std::vector<CTreeGridNode*>& out)
    {
        out.push_back(node);
        // The collapsed flag hides what is below a node, not the node itself, which is already in
        // the list. Roots are therefore always shown.
        if (model.IsCollapsed(node)) return;
        for (POSITION pos = model.GetChildHeadPosition(node); pos;)
            Shown(model.GetNextChild(node, pos), out);
    }
    std::vector<CTreeGridNode*> ShownOrder()
    {
        std::vector<CTreeGridNode*> out;
        for (POSITION pos = model.GetRootHeadPosition(); pos;) Shown(model.GetNextRoot(pos), out);
        return out;
    }
    int ShownBelow(CTreeGridNode* node)
    {
        if (model.IsCollapsed(node)) return 0;
        int n = 0;
        // Each shown child counts one plus its own shown descendants. For an expanded node with
        // children a and b, where a is expanded over a1, that is (1 + 1) + (1 + 0) = 3.
        for (POSITION pos = model.GetChildHeadPosition(node); pos;)
            n += 1 + ShownBelow(model.GetNextChild(node, pos));
        return n;
    }
};

// The rules every operation keeps. With exactOrder the rows are the depth-first order of the
// node lists; without it (after renames, which move no rows) each shown node is followed by the
// block of its shown descendants, and the rows hold the same nodes.
void CheckTree(Tree& t, bool exactOrder, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(0, t.rows.redrawOff) << "redrawing left off";
    EXPECT_EQ(0, t.rows.waits) << "wait cursor left up";
    std::vector<CTreeGridNode*> all = t.AllNodes();
    // The set drops repeated pointers, so a smaller size means that a node was reached twice. It
    // also serves below as the list of addresses that may still be pointed to.
    std::set<CTreeGridNode*> live(all.begin(), all.end());
    ASSERT_EQ(all.size(), live.size()) << "a node is listed twice";

    std::vector<CTreeGridNode*> shown = t.ShownOrder();
    std::vector<CTreeGridNode*> inRows;
    for (const auto& r : t.rows.rows) inRows.push_back(r.node);
    if (exactOrder) {
        ASSERT_EQ(shown, inRows) << "rows differ from the depth-first order of the shown nodes";
    } else {
        ASSERT_EQ(std::set<CTreeGridNode*>(shown.begin(), shown.end()),
                  std::set<CTreeGridNode*>(inRows.begin(), inRows.end()));
        // Equal sets alone would miss a node that has two rows.
        ASSERT_EQ(shown.size(), inRows.size());
        for (size_t i = 0; i < inRows.size(); ++i) {
            CTreeGridNode* n = inRows[i];
            // The count comes from the tree and the order from the rows. With a node at row 2 and
            // three shown nodes below it, rows 3 to 5 must all be its descendants, so no foreign
            // row can stand inside the block.
            int below = t.ShownBelow(n);
            for (int k = 1; k <= below; ++k)
                ASSERT_TRUE(t.model.IsDescendant(n, inRows[i + k]))
                    << "row " << i + k << " is not below the node of row " << i;
        }
    }
    for (size_t i = 0; i < t.rows.rows.size(); ++i) {
        const auto& r = t.rows.rows[i];
        // Both ways of finding a row must agree with the real position.
        EXPECT_EQ((int)i, t.model.GetNodeRow(r.node)) << "row number of row " << i;
        EXPECT_EQ((int)i, t.model.NodeToRow(r.node));
        EXPECT_EQ(t.model.GetIndent(r.node), r.indent) << "indent of row " << i;
        // Rows hold copies of the label and the cells, so a change made to the node's info but not
        // to its row, or the other way round, shows up here.
        EXPECT_STREQ(t.model.GetItemInfo(r.node)->m_strText, r.text) << "text of row " << i;
        EXPECT_EQ(t.model.GetItemInfo(r.node)->m_subItems, r.cells) << "cells of row " << i;
    }
    std::set<CTreeGridNode*> shownSet(shown.begin(), shown.end());
    for (CTreeGridNode* n : all) {
        CTreeGridNode* parent = t.model.GetParentNode(n);
        if (parent) {
            EXPECT_EQ(t.model.GetIndent(parent) + 1, t.model.GetIndent(n));
            EXPECT_FALSE(t.model.IsRoot(n));
        } else {
            EXPECT_EQ(1, t.model.GetIndent(n));
            EXPECT_TRUE(t.model.IsRoot(n));
        }
        if (!shownSet.count(n)) {
            EXPECT_EQ(-1, t.model.NodeToRow(n));
            // Hidden nodes with children must be collapsed, because expanding an ancestor later
            // shows one level at a time. An expanded one would then come back without rows for its
            // children.
            EXPECT_TRUE(!t.model.HasChildren(n) || t.model.IsCollapsed(n)) << "hidden node left expanded";
        }
        if (exactOrder) {
            CTreeGridNode* prev = nullptr;
            for (POSITION pos = t.model.GetChildHeadPosition(n); pos;) {
                CTreeGridNode* c = t.model.GetNextChild(n, pos);
                if (prev) {
                    // Equal labels are allowed, so the test is "not greater". strcmp compares
                    // bytes as unsigned values, which puts bytes from 0x80 up after ASCII. The
                    // order of the roots is not tested here.
                    EXPECT_LE(strcmp(t.model.GetItemInfo(prev)->m_strText, t.model.GetItemInfo(c)->m_strText), 0);
                }
                prev = c;
            }
        }
    }
    CTreeGridNode* cur = t.model.m_pCurrentNode;
    CTreeGridNode* prev = t.model.m_pPrevCurrentNode;
    // Only the addresses are looked up. A pointer to a freed node is thus found without being
    // dereferenced.
    EXPECT_TRUE(!cur || live.count(cur)) << "current node freed";
    EXPECT_TRUE(!prev || live.count(prev)) << "previous current node freed";
    for (CTreeGridNode* r : t.model.m_pCategoryRoots) EXPECT_TRUE(!r || live.count(r));
    // The cast keeps the comparison signed: against an unsigned size, -1 for "no selection" would
    // become a huge number.
    EXPECT_LT(t.rows.selected, (int)t.rows.rows.size());
}

// Upper and lower case, prefixes, a repeated label and bytes above 0x7F, so that a comparison that
// ignores case or treats char as signed gives a wrong order.
const char* const kLabels[] = {"a", "B", "Zed", "apple", "beta", "Alpha", "m", "m", "\xB0\xA1",
                               "\xC7\xD1\xB1\xDB", "zz", "0", "Music", "music"};

// One run of random operations. With renames, labels change in place between insertions.
void RunRandomOperations(unsigned seed, int steps, bool withRenames)
{
    Tree t;
    std::mt19937 rng(seed);
    // Gives 0 to n - 1; n must not be 0. The plain remainder is used instead of a standard
    // distribution, whose results differ between libraries for the same seed.
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    auto label = [&]() { return kLabels[pick((int)(sizeof kLabels / sizeof *kLabels))]; };
    // Never goes back to false: after one rename the rows may differ from the order of the lists
    // for the rest of the run.
    bool renamed = false;
    for (int step = 0; step < steps; ++step) {
        // Collected anew in every step, since the step before may have freed nodes and an old
        // pointer could not be used.
        std::vector<CTreeGridNode*> all = t.AllNodes();
        CTreeGridNode* node = all.empty() ? nullptr : all[pick((int)all.size())];
        // An empty tree leaves only the insertion of a root, which also keeps pick from being
        // called with 0. Child insertion has three of the numbers so that the tree grows, and
        // number 10, the rename, is drawn only in runs with renames.
        int op = all.empty() ? 0 : pick(withRenames ? 11 : 10);
        char what[96];
        switch (op) {
        case 0:
            snprintf(what, sizeof what, "step %d: insert root", step);
            // About one root in four is inserted without an info.
            t.model.InsertRootItem(pick(4) ? Info(label(), pick(2)) : nullptr);
            break;
        case 1:
        case 2:
        case 3: {
            // A caller shows the child when the parent is shown and expanded; now and then
            // a caller gets it wrong the one way or the other.
            BOOL open = t.model.NodeToRow(node) >= 0 && !t.model.IsCollapsed(node);
            // pick(8) is 0 about once in eight draws, and then the flag contradicts the parent's
            // state. The rows must still come out right.
            BOOL show = pick(8) ? open : !open;
            snprintf(what, sizeof what, "step %d: insert child (show %d, open %d)", step, show, open);
            t.model.InsertChildItem(node, Info(label(), pick(2), {CString("x"), CString(label())}), show);
            break;
        }
        case 4:
            snprintf(what, sizeof what, "step %d: delete node", step);
            // The node may be hidden, in which case the row passed is -1. The row has to be looked
            // up before the call, as the node is gone afterwards.
            t.model.DeleteNode(node, t.model.NodeToRow(node), pick(2));
            break;
        case 5:
            snprintf(what, sizeof what, "step %d: expand node", step);
            // Hidden nodes are tried too, with row -1. They must come out still collapsed, or
            // CheckTree reports a hidden node left expanded.
            t.model.ExpandNode(node, t.model.NodeToRow(node));
            break;
        case 6:
            snprintf(what, sizeof what, "step %d: collapse node", step);
            t.model.CollapseNode(node);
            break;
        case 7: {
            snprintf(what, sizeof what, "step %d: expand subtree", step);
            int last = -1;
            // Called for shown nodes only. The value left in last is not checked.
            if (t.model.NodeToRow(node) >= 0) t.model.ExpandSubtree(node, last);
            break;
        }
        case 8: {
            snprintf(what, sizeof what, "step %d: reveal node", step);
            int row = t.model.RevealNode(node);
            // A revealed node must have a row, and that row must be the selected one. A failure
            // here ends the run at once.
            ASSERT_EQ(t.model.NodeToRow(node), row) << what;
            ASSERT_EQ(row, t.rows.selected) << what;
            break;
        }
        case 9:
            // What a click does to the current nodes.
            snprintf(what, sizeof what, "step %d: make current", step);
            // The old current node has to be saved before it is overwritten.
            t.model.m_pPrevCurrentNode = t.model.m_pCurrentNode;
            t.model.m_pCurrentNode = node;
            // Any node may land in a category slot, not just a root, so that later deletions also
            // hit nodes held there. CheckTree then expects the slot to be null or to point at a
            // living node.
            if (pick(3) == 0) t.model.m_pCategoryRoots[pick(3)] = node;
            break;
        case 10:
            snprintf(what, sizeof what, "step %d: rename", step);
            t.model.SetNodeText(node, 0, label());
            renamed = true;
            break;
        }
        CheckTree(t, !renamed, what);
        // A fatal assertion inside CheckTree leaves only that function. Without this return the
        // run would go on with a broken tree and bury the first failure under later ones.
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasFailure()) return;
    }
}

class RandomOperations : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomOperations, RowsAreTheShownNodesInDepthFirstOrder)
{
    SCOPED_TRACE(::testing::Message() << "seed " << GetParam());
    RunRandomOperations(GetParam(), 500, false);
}

TEST_P(RandomOperations, RenamesKeepEveryNodesRowsInOneBlock)
{
    // The seeds are those of the test above, but drawing from 11 operations instead of 10 gives
    // other sequences.
    SCOPED_TRACE(::testing::Message() << "seed " << GetParam());
    RunRandomOperations(GetParam(), 500, true);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomOperations,
                         ::testing::Values(1u, 2u, 3u, 7u, 42u, 1234u, 20240611u, 987654321u));

// ---------------------------------------------------------------------------------------------
// The album tree's shape: three roots, groups below them.
struct AlbumTree : Tree {
    CTreeGridNode* drive;
    CTreeGridNode* ext;
    CTreeGridNode* library;
    // The roots take rows 0, 1 and 2, which the tests below rely on when they pass or expect row
    // numbers.
    AlbumTree()
    {
        drive = model.InsertRootItem(Info("Drive"));
        ext = model.InsertRootItem(Info("Ext"));
        library = model.InsertRootItem(Info("Library"));
        model.m_pCategoryRoots[0] = drive;
        model.m_pCategoryRoots[1] = ext;
        model.m_pCategoryRoots[2] = library;
    }
    CTreeGridNode* Add(CTreeGridNode* parent, const char* text)
    {
        // The show flag must match the parent's state: shown and expanded.
        // ShowFlagThatDisagreesWithTheParentKeepsTheRows covers the other cases.
        BOOL open = model.NodeToRow(parent) >= 0 && !model.IsCollapsed(parent);
        return model.InsertChildItem(parent, Info(text), open);
    }
};

TEST(TreeGridModel, ChildrenInByteOrderRootsInInsertionOrder)
{
    AlbumTree t;
    for (const char* name : {"beta", "Alpha", "Zed", "apple"}) t.Add(t.library, name);
    t.Add(t.drive, "C");
    // Capitals sort before small letters, so "Zed" comes before "apple". "C" is added last but
    // goes right below its parent and pushes Ext and Library down.
    std::vector<CString> expected = {"Drive", "C", "Ext", "Library", "Alpha", "Zed", "apple", "beta"};
    EXPECT_EQ(expected, t.rows.Texts());
    CheckTree(t, true, "album tree");
}

TEST(TreeGridModel, CollapseThenExpandShowsOnlyDirectChildrenCollapsed)
{
    AlbumTree t;
    CTreeGridNode* a = t.Add(t.library, "a");
    CTreeGridNode* b = t.Add(t.library, "b");
    // b already has its row, so a1 has to go in between a and b and not at the end.
    CTreeGridNode* a1 = t.Add(a, "a1");
    t.Add(a, "a2");
    t.Add(a1, "a1x");
    EXPECT_EQ((std::vector<CString>{"Drive", "Ext", "Library", "a", "a1", "a1x", "a2", "b"}), t.rows.Texts());

    t.model.CollapseNode(t.library);
    EXPECT_EQ((std::vector<CString>{"Drive", "Ext", "Library"}), t.rows.Texts());
    // Collapsing a node also collapses the nodes below it. This is why the next expansion shows a
    // and b but not a1.
    EXPECT_TRUE(t.model.IsCollapsed(a));
    EXPECT_TRUE(t.model.IsCollapsed(a1));

    // Library is at row 2 and gets two children, so the last row inserted is 2 + 2 = 4.
    int last = t.model.ExpandNode(t.library, 2);
    EXPECT_EQ((std::vector<CString>{"Drive", "Ext", "Library", "a", "b"}), t.rows.Texts());
    EXPECT_EQ(4, last) << "the last row inserted";
    EXPECT_EQ(t.model.NodeToRow(b), last);
    EXPECT_EQ(-1, t.model.NodeToRow(a1));
    CheckTree(t, true, "expanded again");

    // Expanding an expanded node inserts nothing and gives back its own row.
    EXPECT_EQ(2, t.model.ExpandNode(t.library, 2));
}

TEST(TreeGridModel, ChildUnderCollapsedParentGetsNoRowUntilExpanded)
{
    AlbumTree t;
    t.Add(t.library, "m");
    t.model.CollapseNode(t.library);
    CTreeGridNode* z = t.model.InsertChildItem(t.library, Info("Z"), FALSE);
    t.model.InsertChildItem(t.library, Info("n"), FALSE);
    EXPECT_EQ(-1, t.model.NodeToRow(z));
    // The three roots: neither the old child nor the two new ones have a row. On expansion all
    // three appear in byte order, 'Z' before 'm' before 'n', and not in the order of insertion.
    EXPECT_EQ(3, (int)t.rows.rows.size());
    t.model.ExpandNode(t.library, t.model.NodeToRow(t.library));
    EXPECT_EQ((std::vector<CString>{"Drive", "Ext", "Library", "Z", "m", "n"}), t.rows.Texts());
}

TEST(TreeGridModel, NodeBelowCollapsedGrandparentHasNoRow)
{
    AlbumTree t;
    CTreeGridNode* a = t.Add(t.library, "a");
    CTreeGridNode* a1 = t.Add(a, "a1");
    ASSERT_EQ(4, t.model.NodeToRow(a1));
    t.model.CollapseNode(t.library);
    // This leaves a marked expanded below a collapsed Library. A lookup that asked just the direct
    // parent would give a row for a1, so all ancestors have to be checked.
    t.model.SetCollapsed(a, FALSE);  // the parent alone says expanded
    EXPECT_EQ(-1, t.model.NodeToRow(a1));
    EXPECT_EQ(-1, t.model.NodeToRow(nullptr));
    CTreeGridNode stray;
    EXPECT_EQ(-1, t.model.NodeToRow(&stray)) << "a node of no root";
}

TEST(TreeGridModel, ShowFlagThatDisagreesWithTheParentKeepsTheRows)
{
    AlbumTree t;
    CTreeGridNode* a = t.Add(t.library, "a");
    // Shown although the parent is collapsed: no row.
    t.model.CollapseNode(t.library);
    t.model.InsertChildItem(t.library, Info("b"), TRUE);
    // The node b is in the tree all the same, and the expansion below gives it a row.
    EXPECT_EQ(3, (int)t.rows.rows.size());
    CheckTree(t, true, "show under collapsed parent");
    // Not shown although the parent is expanded with shown children: the parent collapses.
    t.model.ExpandNode(t.library, 2);
    // Rows a and b are shown at this point. Hiding c alone would leave an expanded node with a
    // child missing from the rows, so the parent gives up all its rows.
    t.model.InsertChildItem(t.library, Info("c"), FALSE);
    EXPECT_TRUE(t.model.IsCollapsed(t.library));
    EXPECT_EQ(-1, t.model.NodeToRow(a));
    CheckTree(t, true, "hidden under expanded parent");
    // Without a parent nothing is inserted and null comes back.
    EXPECT_EQ(nullptr, t.model.InsertChildItem(nullptr, nullptr, TRUE));
}

TEST(TreeGridModel, NewItemInfoIsEmptyAndChecksFollowTheInfo)
{
    AlbumTree t;
    // A null info is allowed: the model then makes one with the defaults checked below, where -1
    // stands for no image and no colour.
    CTreeGridNode* n = t.model.InsertChildItem(t.library, nullptr, TRUE);
    const CGridItemInfo* info = t.model.GetItemInfo(n);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(0, info->m_nValue);
    EXPECT_TRUE(info->m_strText.IsEmpty());
    EXPECT_TRUE(info->m_subItems.empty() && info->m_controlTypes.empty() && info->m_choices.empty());
    EXPECT_EQ(FALSE, info->m_bCheck);
    EXPECT_EQ(-1, info->m_nImage);
    EXPECT_EQ(-1, info->m_nColor);
    EXPECT_EQ(0, info->m_nGroupingKind);
    EXPECT_EQ(0, info->m_bGroupNode);

    CTreeGridNode* c = t.model.InsertChildItem(t.library, Info("c", TRUE, {"one", "two"}), TRUE);
    int row = t.model.NodeToRow(c);
    EXPECT_TRUE(t.rows.rows[row].check);
    EXPECT_EQ((std::vector<CString>{"one", "two"}), t.rows.rows[row].cells);
    // The info asks for a set box just as the child's did; for a root the row ignores it.
    CTreeGridNode* r = t.model.InsertRootItem(Info("root", TRUE));
    EXPECT_FALSE(t.rows.rows[t.model.NodeToRow(r)].check) << "a root's box is never set";
}

struct DeleteCase {
    const char* name;
    const char* deleted;   // label of the node to delete
    BOOL selectNext;
    const char* selectedBefore;
    const char* selectedAfter;  // null: no row selected
    const char* currentAfter;   // null: no current node
};

// GoogleTest finds this function by the type of its argument and prints the case's name; without
// it, it would dump the bytes of the struct.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteNodeCases : public ::testing::TestWithParam<DeleteCase> {};

// Rows: Drive, Ext, Library, a, a1, b, c (a1 below a). The current node is set to the selected
// row's node before the deletion, the previous current one to a1.
TEST_P(DeleteNodeCases, SelectionAndCurrentNodes)
{
    const DeleteCase& c = GetParam();
    AlbumTree t;
    CTreeGridNode* a = t.Add(t.library, "a");
    CTreeGridNode* a1 = t.Add(a, "a1");
    t.Add(t.library, "b");
    t.Add(t.library, "c");
    // Returns the first match in depth-first order, which is enough because the labels in this
    // tree are unique.
    auto find = [&](const char* text) -> CTreeGridNode* {
        for (CTreeGridNode* n : t.AllNodes())
            if (t.model.GetItemInfo(n)->m_strText == text) return n;
        return nullptr;
    };
    CTreeGridNode* victim = find(c.deleted);
    ASSERT_NE(nullptr, victim);
    CTreeGridNode* selected = find(c.selectedBefore);
    // Set directly in the test's rows, so the model hears of the selection only when it asks for
    // it.
    t.rows.selected = t.model.NodeToRow(selected);
    t.model.m_pCurrentNode = selected;
    t.model.m_pPrevCurrentNode = a1;

    // After this call victim, and with it selected or a1, may point at a freed node. The checks
    // below therefore go by labels and by pointers read anew from the model.
    t.model.DeleteNode(victim, t.model.NodeToRow(victim), c.selectNext);
    CheckTree(t, true, c.name);
    if (c.selectedAfter) {
        ASSERT_GE(t.rows.selected, 0);
        EXPECT_STREQ(c.selectedAfter, t.rows.rows[t.rows.selected].text);
    } else {
        EXPECT_EQ(-1, t.rows.selected);
    }
    if (c.currentAfter) {
        ASSERT_NE(nullptr, t.model.m_pCurrentNode);
        EXPECT_STREQ(c.currentAfter, t.model.GetItemInfo(t.model.m_pCurrentNode)->m_strText);
    } else {
        EXPECT_EQ(nullptr, t.model.m_pCurrentNode);
    }
    EXPECT_GE(t.rows.repaints, 1);
}

// Deleting a at row 3 takes a1 with it, so b moves up to row 3 and is selected. After c, the last
// row, nothing follows and row 5, b, is taken. Deleting row 0 selects nothing even with
// selectNext: a selection elsewhere stays on its node, while its row number drops from 5 to 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteNodeCases,
    ::testing::Values(
        DeleteCase{"middle, select next", "a", TRUE, "a", "b", "b"},
        DeleteCase{"last row, select next takes the row above", "c", TRUE, "c", "b", "b"},
        DeleteCase{"not selected, no select next: selection kept", "c", FALSE, "b", "b", "b"},
        // The deleted subtree held the current node and nothing gets selected: the current
        // and previous current nodes are cleared, never left pointing at freed nodes.
        DeleteCase{"current deleted, no select next", "a", FALSE, "a", nullptr, nullptr},
        DeleteCase{"row 0 holding the current node", "Drive", TRUE, "Drive", nullptr, nullptr},
        DeleteCase{"row 0 elsewhere leaves the current node", "Drive", TRUE, "b", "b", "b"}),
    [](const auto& info) {
        std::string s = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in the name of a case. The cast
        // is needed because isalnum is undefined for negative values other than EOF.
        for (char& ch : s)
            if (!isalnum((unsigned char)ch)) ch = '_';
        return s;
    });

TEST(TreeGridModel, DeletingTheSubtreeOfThePreviousCurrentNodeClearsIt)
{
    AlbumTree t;
    CTreeGridNode* a = t.Add(t.library, "a");
    CTreeGridNode* a1 = t.Add(a, "a1");
    t.model.m_pCurrentNode = t.drive;
    t.model.m_pPrevCurrentNode = a1;
    // The previous current node is a1, inside the deleted subtree, and must be cleared. Drive lies
    // outside it and stays the current node.
    t.model.DeleteNode(a, t.model.NodeToRow(a), FALSE);
    EXPECT_EQ(nullptr, t.model.m_pPrevCurrentNode);
    EXPECT_EQ(t.drive, t.model.m_pCurrentNode);
    // A hidden node goes without touching any row.
    CTreeGridNode* b = t.Add(t.library, "b");
    CTreeGridNode* b1 = t.Add(b, "b1");
    t.model.CollapseNode(b);
    size_t rows = t.rows.rows.size();
    // Row 99 does not exist. As b1 has no row, the number must not be used, nor may the selection
    // requested by TRUE change a row.
    t.model.DeleteNode(b1, 99, TRUE);
    EXPECT_EQ(rows, t.rows.rows.size());
    EXPECT_EQ(0, t.model.GetChildCount(b));
    CheckTree(t, true, "hidden node deleted");
}

TEST(TreeGridModel, RevealExpandsThePathAndSelects)
{
    AlbumTree t;
    CTreeGridNode* lib = t.Add(t.library, "lib");
    CTreeGridNode* deep = t.Add(lib, "deep");
    t.Add(t.drive, "C");
    // This collapses lib as well, so RevealNode has two levels to open before deep gets a row.
    t.model.CollapseNode(t.library);
    t.model.CollapseNode(t.drive);
    ASSERT_EQ(-1, t.model.NodeToRow(deep));

    int row = t.model.RevealNode(deep);
    // "C" does not appear: Drive is not on the path to deep and stays collapsed.
    EXPECT_EQ((std::vector<CString>{"Drive", "Ext", "Library", "lib", "deep"}), t.rows.Texts());
    EXPECT_EQ(4, row);
    EXPECT_EQ(4, t.rows.selected);
    EXPECT_EQ(4, t.rows.lastVisible);
    CheckTree(t, true, "revealed");

    EXPECT_EQ(1, t.model.RevealNode(t.ext)) << "a root is only selected";
    EXPECT_EQ(1, t.rows.selected);
    EXPECT_EQ((std::vector<CString>{"Drive", "Ext", "Library", "lib", "deep"}), t.rows.Texts());
}

TEST(TreeGridModel, NextNodeWalk)
{
    AlbumTree t;
    CTreeGridNode* a = t.Add(t.library, "a");
    CTreeGridNode* a1 = t.Add(a, "a1");
    CTreeGridNode* b = t.Add(t.library, "b");
    // The first argument is the node whose subtree is walked, the second the place to go on from.
    // The walk is depth-first: Library, a, a1, b.
    EXPECT_EQ(a, t.model.GetNextNodeAfter(t.library, t.library, TRUE, FALSE));
    EXPECT_EQ(a1, t.model.GetNextNodeAfter(t.library, a, TRUE, FALSE));
    EXPECT_EQ(b, t.model.GetNextNodeAfter(t.library, a1, TRUE, FALSE));
    EXPECT_EQ(b, t.model.GetNextNodeAfter(t.library, b, TRUE, FALSE)) << "the last node gives itself";
    EXPECT_EQ(t.drive, t.model.GetNextNodeAfter(t.library, t.drive, TRUE, FALSE)) << "not in the walk";
    // The collapsed state matters only when the last argument is TRUE; with FALSE the walk still
    // enters a and finds a1.
    t.model.CollapseNode(a);
    EXPECT_EQ(b, t.model.GetNextNodeAfter(t.library, a, TRUE, TRUE)) << "collapsed children skipped";
    EXPECT_EQ(a1, t.model.GetNextNodeAfter(t.library, a, TRUE, FALSE));
}

TEST(TreeGridModel, DescendantsAndRoots)
{
    AlbumTree t;
    CTreeGridNode* a = t.Add(t.library, "a");
    CTreeGridNode* a1 = t.Add(a, "a1");
    // The possible ancestor comes first, and a node counts as its own descendant.
    EXPECT_TRUE(t.model.IsDescendant(a, a));
    EXPECT_TRUE(t.model.IsDescendant(t.library, a1));
    EXPECT_FALSE(t.model.IsDescendant(a1, a));
    EXPECT_FALSE(t.model.IsDescendant(t.drive, a1));
    EXPECT_EQ(t.library, t.model.GetRootOf(a1));
    EXPECT_EQ(t.drive, t.model.GetRootOf(t.drive));
    // The position among the roots, counted from 0; a node that is not a root gives -1.
    EXPECT_EQ(2, t.model.GetRootIndex(t.library));
    EXPECT_EQ(-1, t.model.GetRootIndex(a));
    EXPECT_FALSE(t.model.IsRoot(a));
}

TEST(TreeGridModel, RenameMovesNoRowsAndTheNextInsertionKeepsBlocks)
{
    AlbumTree t;
    CTreeGridNode* a = t.Add(t.library, "a");
    t.Add(t.library, "c");
    t.Add(a, "a1");
    t.model.SetNodeText(a, 0, "x");  // renamed: stays where it is
    EXPECT_EQ((std::vector<CString>{"Drive", "Ext", "Library", "x", "a1", "c"}), t.rows.Texts());
    t.Add(t.library, "d");
    // The lists are sorted again (c, d, x); the new row follows its predecessor c, and x keeps
    // its row with its child right below it.
    EXPECT_EQ((std::vector<CString>{"Drive", "Ext", "Library", "x", "a1", "c", "d"}), t.rows.Texts());
    // The lists now say c, d, x while the rows say x, c, d, so only the block rule can be checked.
    CheckTree(t, false, "after rename");
    // Takes away the row of a1 alone, although the node's place in the list no longer matches its
    // row.
    t.model.CollapseNode(a);
    EXPECT_EQ((std::vector<CString>{"Drive", "Ext", "Library", "x", "c", "d"}), t.rows.Texts());
}

TEST(TreeGridModel, LibraryNamesAreCutTo99BytesAtACharacterBoundary)
{
    AlbumTree t;
    CString longAscii('n', 150);
    // 98 single bytes and one double-byte character of code page 949 (U+AC00).
    CString edge = CString('k', 98) + "\xB0\xA1";
    t.Add(t.library, "beta");
    t.Add(t.library, longAscii);
    t.Add(t.library, edge);
    // Must not show up in the array: with this child of Drive the count below is still 3.
    t.Add(t.drive, "C");
    const CTreeGridModel::LIBRARY_NAME* names = t.model.BuildLibraryNameArray();
    ASSERT_NE(nullptr, names);
    ASSERT_EQ(3, t.model.GetLibraryNameCount());
    // Byte order: 'b' < 'k' < 'n'.
    EXPECT_STREQ("beta", names[0]);
    if (GetACP() == 949)
        EXPECT_EQ(CString('k', 98), CString(names[1])) << "the double-byte character is not split";
    else
        EXPECT_EQ(edge.Left(99), CString(names[1]));
    EXPECT_EQ(CString('n', 99), CString(names[2]));
    // The array belongs to the model, so names must not be used after this call. The count and the
    // pointer are reset with it.
    t.model.FreeLibraryNameArray();
    EXPECT_EQ(0, t.model.GetLibraryNameCount());
    EXPECT_EQ(nullptr, t.model.GetLibraryNames());
}

TEST(TreeGridModel, CopyTextCutNeverSplitsACharacter)
{
    char buf[4];
    // Four bytes hold three characters and the terminating zero. A null text gives an empty
    // string.
    CopyTextCut(buf, sizeof buf, "abcdef");
    EXPECT_STREQ("abc", buf);
    CopyTextCut(buf, sizeof buf, nullptr);
    EXPECT_STREQ("", buf);
    // The double-byte character ends exactly at the third byte and is kept whole; just the z is
    // lost.
    CopyTextCut(buf, sizeof buf, "a\xB0\xA1z");
    EXPECT_STREQ("a\xB0\xA1", buf);
    // Here the third byte is the first half of a character. In code page 949 it is dropped and the
    // result is a byte shorter than the buffer allows; elsewhere it counts as a character of its
    // own.
    CopyTextCut(buf, sizeof buf, "ab\xB0\xA1");
    EXPECT_STREQ(GetACP() == 949 ? "ab" : "ab\xB0", buf);
}

}  // namespace
