// The tree-view wrappers: items and their attributes, check boxes as state images, the parts a
// point hits, visible-item walks, and a view whose window is the tree control itself.
#include "framework/Framework.h"
#include "framework/TreeCtrl.h"
#include "framework/TreeView.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Parent window that lives exactly as long as the C++ object. Destroying it also destroys child
// windows still inside it. The constructor uses EXPECT_TRUE because the ASSERT macros return from
// the function, which a constructor does not allow.
struct Host : CWnd {
    Host() { EXPECT_TRUE(CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr)); }
    ~Host() override { DestroyWindow(); }
};

class TreeCtrlTest : public ::testing::Test {
protected:
    // Runs before each test. A fatal failure here keeps the test body from running, so the tests
    // can use m_tree without checking its handle.
    void SetUp() override
    {
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                                      TVS_SHOWSELALWAYS | TVS_CHECKBOXES,
                                  CRect(0, 0, 280, 160), &m_host, 1000));
    }
    // Paints the control into a memory DC: Wine's tree makes its check-box images at its first
    // paint (and then resets every item to unchecked), so set checks only after that.
    void PaintOnce()
    {
        // A fresh memory DC holds a one-pixel bitmap, so nothing drawn is kept; only the side
        // effects of painting matter.
        HDC dc = CreateCompatibleDC(nullptr);
        m_tree.SendMessage(WM_PAINT, (WPARAM)dc, 0);
        DeleteDC(dc);
    }
    // Texts of the items shown from the first visible one down.
    std::vector<std::string> VisibleTexts()
    {
        std::vector<std::string> texts;
        // The walk follows expansion, not window height: children of a collapsed item are skipped,
        // while rows below the bottom edge are still returned.
        for (HTREEITEM h = m_tree.GetFirstVisibleItem(); h; h = m_tree.GetNextVisibleItem(h))
            texts.push_back((const char*)m_tree.GetItemText(h));
        return texts;
    }
    // Declared before m_tree so that it is constructed first and destroyed last; the tree needs
    // its parent window for its whole life.
    Host m_host;
    CTreeCtrl m_tree;
};
}

TEST_F(TreeCtrlTest, ItemsKeepTheirTextsDataImagesAndChildrenFlags)
{
    HTREEITEM a = m_tree.InsertItem("A", 1, 2);
    HTREEITEM b = m_tree.InsertItem("B");
    HTREEITEM a1 = m_tree.InsertItem("A1", a);
    // Inserted after A1 but placed before it, so the child order checked below is A0, A1.
    HTREEITEM a0 = m_tree.InsertItem("A0", a, TVI_FIRST);
    ASSERT_TRUE(a && b && a1 && a0);
    EXPECT_EQ(m_tree.GetCount(), 4u);
    EXPECT_EQ(m_tree.GetRootItem(), a);
    EXPECT_EQ(m_tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(m_tree.GetPrevSiblingItem(b), a);
    EXPECT_EQ(m_tree.GetChildItem(a), a0);
    EXPECT_EQ(m_tree.GetNextSiblingItem(a0), a1);
    EXPECT_EQ(m_tree.GetParentItem(a1), a);
    EXPECT_EQ(m_tree.GetParentItem(a), nullptr);
    EXPECT_EQ(m_tree.GetChildItem(b), nullptr);

    // Neither value is a real index used here, so a call that leaves them untouched fails the
    // checks.
    int image = -1, selected = -1;
    ASSERT_TRUE(m_tree.GetItemImage(a, image, selected));
    EXPECT_EQ(image, 1);
    EXPECT_EQ(selected, 2);
    ASSERT_TRUE(m_tree.SetItemImage(b, 4, 5));
    ASSERT_TRUE(m_tree.GetItemImage(b, image, selected));
    EXPECT_EQ(image, 4);
    EXPECT_EQ(selected, 5);

    // Wider than 32 bits on purpose: a cut to 32 bits anywhere on the way would come back as
    // 0x34567890.
    ASSERT_TRUE(m_tree.SetItemData(a1, 0x1234567890ULL));
    EXPECT_EQ(m_tree.GetItemData(a1), 0x1234567890ULL);

    // Long labels come back whole; a short buffer gets the beginning.
    std::string longText(700, 'x');
    // The different tail makes a lost end visible: the text is 703 characters long.
    longText += "end";
    ASSERT_TRUE(m_tree.SetItemText(b, longText.c_str()));
    EXPECT_EQ(std::string(m_tree.GetItemText(b)), longText);
    char small[5];
    // Five bytes hold four characters and the terminating null; the returned length leaves the
    // null out.
    EXPECT_EQ(m_tree.GetItemText(b, small, sizeof small), 4);
    EXPECT_STREQ(small, "xxxx");

    // The children flag is the item's own: set before any child exists.
    HTREEITEM c = m_tree.InsertItem(TVIF_TEXT | TVIF_CHILDREN, "C", 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    TVITEMA item = {};
    // The mask says which fields count: TVIF_HANDLE makes hItem valid, and only the children flag
    // is changed, so the text stays.
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = c;
    item.cChildren = 1;
    ASSERT_TRUE(m_tree.SetItem(&item));
    EXPECT_TRUE(m_tree.ItemHasChildren(c));
    EXPECT_EQ(m_tree.GetChildItem(c), nullptr);

    // Deleting an item takes its subtree along: of the five items A, A0, A1, B and C, only B and C
    // remain.
    ASSERT_TRUE(m_tree.DeleteItem(a));
    EXPECT_EQ(m_tree.GetCount(), 2u);
    ASSERT_TRUE(m_tree.DeleteAllItems());
    EXPECT_EQ(m_tree.GetCount(), 0u);
    EXPECT_EQ(m_tree.GetRootItem(), nullptr);
}

TEST_F(TreeCtrlTest, CheckBoxesAreStateImagesAndTheirBoxIsHitApartFromTheLabel)
{
    HTREEITEM a = m_tree.InsertItem("Alpha");
    PaintOnce();
    EXPECT_NE(m_tree.GetImageList(TVSIL_STATE), nullptr) << "check boxes bring their own state images";
    // The check is kept as a state image index in bits 12 to 15 of the item state: 1 is unchecked
    // (0x1000), 2 is checked (0x2000).
    ASSERT_TRUE(m_tree.SetCheck(a, FALSE));
    EXPECT_FALSE(m_tree.GetCheck(a));
    EXPECT_EQ(m_tree.GetItemState(a, TVIS_STATEIMAGEMASK), (UINT)INDEXTOSTATEIMAGEMASK(1));
    ASSERT_TRUE(m_tree.SetCheck(a));
    EXPECT_TRUE(m_tree.GetCheck(a));
    EXPECT_EQ(m_tree.GetItemState(a, TVIS_STATEIMAGEMASK), (UINT)INDEXTOSTATEIMAGEMASK(2));

    // The second argument is the new bits, the third the mask of bits that may change. With only
    // TVIS_BOLD in the mask, the check index must survive both setting and clearing.
    ASSERT_TRUE(m_tree.SetItemState(a, TVIS_BOLD, TVIS_BOLD));
    EXPECT_EQ(m_tree.GetItemState(a, TVIS_BOLD | TVIS_STATEIMAGEMASK),
              (UINT)(TVIS_BOLD | INDEXTOSTATEIMAGEMASK(2)));
    ASSERT_TRUE(m_tree.SetItemState(a, 0, TVIS_BOLD));
    EXPECT_EQ(m_tree.GetItemState(a, TVIS_BOLD), 0u);
    EXPECT_TRUE(m_tree.GetCheck(a)) << "clearing bold leaves the check";

    CRect row, label;
    // FALSE asks for the whole row, TRUE for the label text alone, so the label has to lie within
    // the row.
    ASSERT_TRUE(m_tree.GetItemRect(a, &row, FALSE));
    ASSERT_TRUE(m_tree.GetItemRect(a, &label, TRUE));
    EXPECT_LE(row.left, label.left);
    EXPECT_GE(row.right, label.right);
    UINT flags = 0;
    EXPECT_EQ(m_tree.HitTest(CPoint(label.left + 2, label.CenterPoint().y), &flags), a);
    EXPECT_TRUE(flags & TVHT_ONITEMLABEL);
    bool sawBox = false;
    // Tries every pixel left of the label, because where the box sits depends on indentation and
    // image size. The flag counts only together with the right item.
    for (int x = row.left; x < label.left; ++x) {
        if (m_tree.HitTest(CPoint(x, label.CenterPoint().y), &flags) == a && (flags & TVHT_ONITEMSTATEICON))
            sawBox = true;
    }
    EXPECT_TRUE(sawBox) << "the check box lies left of the label";
    // With a single item at the top, a point near the bottom of the 160-pixel control lies below
    // all rows.
    EXPECT_EQ(m_tree.HitTest(CPoint(5, 150), &flags), nullptr);
    EXPECT_TRUE(flags & TVHT_NOWHERE);
}

TEST_F(TreeCtrlTest, VisibleWalksFollowExpansionAndScrolling)
{
    HTREEITEM top = m_tree.InsertItem("top");
    // New children do not expand their parent, so the first walk sees only the two root items.
    for (int i = 0; i < 3; ++i) m_tree.InsertItem(("child" + std::to_string(i)).c_str(), top);
    HTREEITEM next = m_tree.InsertItem("next");
    EXPECT_EQ(VisibleTexts(), (std::vector<std::string>{"top", "next"}));
    ASSERT_TRUE(m_tree.Expand(top, TVE_EXPAND));
    EXPECT_TRUE(m_tree.GetItemState(top, TVIS_EXPANDED));
    EXPECT_EQ(VisibleTexts(), (std::vector<std::string>{"top", "child0", "child1", "child2", "next"}));
    // Two sibling steps from child0 lead to child2, the row directly above "next" while the parent
    // is open.
    EXPECT_EQ(m_tree.GetPrevVisibleItem(next), m_tree.GetNextSiblingItem(m_tree.GetNextSiblingItem(m_tree.GetChildItem(top))));
    m_tree.Expand(top, TVE_TOGGLE);
    EXPECT_EQ(VisibleTexts(), (std::vector<std::string>{"top", "next"}));
    EXPECT_FALSE(m_tree.GetItemRect(m_tree.GetChildItem(top), CRect(), FALSE)) << "a hidden child has no row";

    // Many rows: scrolling moves the first visible item; the walk goes on below the window.
    for (int i = 0; i < 40; ++i) m_tree.InsertItem(("row" + std::to_string(i)).c_str());
    HTREEITEM row10 = nullptr;
    // Walks root items only, which is enough since the rows were inserted at the root.
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h))
        if (m_tree.GetItemText(h) == "row10") row10 = h;
    // Twenty-nine rows follow row10, more than the window can show, so it can really reach the top
    // instead of stopping at the end of the scroll range.
    ASSERT_TRUE(m_tree.SelectSetFirstVisible(row10));
    std::vector<std::string> texts = VisibleTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "row10");
    EXPECT_EQ(texts.back(), "row39");

    ASSERT_TRUE(m_tree.SelectItem(next));
    EXPECT_EQ(m_tree.GetSelectedItem(), next);
    // "next" lies above row10 and so out of view. Scrolling up just far enough to show it makes it
    // the first row.
    m_tree.EnsureVisible(next);
    EXPECT_EQ(VisibleTexts().front(), "next") << "scrolled back up to show the caret";
}

TEST_F(TreeCtrlTest, ImageListsAreSetAndReturned)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 1));
    // Setting a list returns the previous one; null here means the tree had none.
    EXPECT_EQ(m_tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    CImageList* now = m_tree.GetImageList(TVSIL_NORMAL);
    ASSERT_NE(now, nullptr);
    // Compares the handles, since the wrapper object returned need not be the one passed in.
    EXPECT_EQ(now->m_hImageList, images.m_hImageList);
    // Passing null takes the list out of the tree before the local image list is destroyed.
    EXPECT_EQ(m_tree.SetImageList(nullptr, TVSIL_NORMAL)->m_hImageList, images.m_hImageList);
}

namespace {
// A tree view that counts what reaches its own map.
class CCountingTreeView : public CTreeView {
public:
    int creates = 0;
    int clicks = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        ++creates;
        return CTreeView::OnCreate(cs);
    }
    afx_msg void OnLButtonDown(UINT flags, CPoint pt)
    {
        ++clicks;
        CTreeView::OnLButtonDown(flags, pt);
    }
    void PostNcDestroy() override {}  // a member of the test, not on the heap
    DECLARE_MESSAGE_MAP()
};
// The handlers are not virtual; these entries are what connects them to their messages.
BEGIN_MESSAGE_MAP(CCountingTreeView, CTreeView)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()
}

TEST(TreeView, TheViewWindowIsATreeControlWithTheViewsMessageMap)
{
    Host host;
    CCountingTreeView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 200, 100), &host,
                            AFX_IDW_PANE_FIRST));
    char cls[64] = {};
    GetClassNameA(view.m_hWnd, cls, sizeof cls);
    EXPECT_STREQ(cls, WC_TREEVIEWA);
    EXPECT_EQ(view.creates, 1);
    EXPECT_TRUE(view.GetExStyle() & WS_EX_CLIENTEDGE) << "the border becomes the view's client edge";
    // The control's own handling stays in place behind the map.
    TVINSERTSTRUCTA tvis = {};
    tvis.hParent = TVI_ROOT;
    tvis.hInsertAfter = TVI_LAST;
    tvis.item.mask = TVIF_TEXT;
    tvis.item.pszText = (LPSTR) "item";
    EXPECT_NE(view.SendMessage(TVM_INSERTITEMA, 0, (LPARAM)&tvis), 0);
    // Both messages are posted, so the button-up is already queued if the control's button-down
    // handling waits for it.
    view.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    view.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // The time limit turns a click that never arrives into a failed check instead of a hang.
    testing_support::PumpUntil([&] { return view.clicks == 1; }, 2000);
    EXPECT_EQ(view.clicks, 1);
    view.UpdateWindow();  // painted by the control
    const CRuntimeClass* rc = RUNTIME_CLASS(CTreeView);
    // This view never gets a window, so it can be deleted directly.
    CObject* made = rc->CreateObject();
    EXPECT_NE(dynamic_cast<CTreeView*>(made), nullptr);
    delete made;
    // Ends the window while the view, a local object, is still complete.
    view.DestroyWindow();
}
