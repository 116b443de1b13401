// ctest: lang
// The list-view, edit, combo-box and list-box wrappers on real controls: long and Korean texts
// come back whole, check boxes, item data, hit tests and rectangles.
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/ListBox.h"
#include "framework/ListCtrl.h"
#include <gtest/gtest.h>

namespace {

// "가나다" in code page 949, else plain bytes of the single-byte code page.
const char kKorean[] = "\xB0\xA1\xB3\xAA\xB4\xD9";

// Gives each test a real top-level window to hold its controls. The tests destroy their own
// control first, while the wrapper object is still alive, and TearDown then takes the parent.
struct Controls : ::testing::Test {
    CWnd parent;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "wrappers", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override { parent.DestroyWindow(); }
};

TEST_F(Controls, ListCtrlItemsChecksAndRectangles)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 1011));
    EXPECT_EQ(0, list.InsertColumn(0, "Name", LVCFMT_LEFT, 120));
    EXPECT_EQ(1, list.InsertColumn(1, "Size", LVCFMT_RIGHT, 80));
    EXPECT_EQ(2, list.GetColumnCount());
    LVCOLUMNA col{};
    // The mask tells the control which fields to fill; the others stay zero.
    col.mask = LVCF_FMT | LVCF_WIDTH;
    ASSERT_TRUE(list.GetColumn(1, &col));
    // fmt can carry other bits, so only the alignment part is compared.
    EXPECT_EQ(LVCFMT_RIGHT, col.fmt & LVCFMT_JUSTIFYMASK);
    EXPECT_EQ(80, col.cx);

    CString longText('x', 600);
    EXPECT_EQ(0, list.InsertItem(0, longText));
    EXPECT_EQ(1, list.InsertItem(1, kKorean, 0));
    EXPECT_TRUE(list.SetItemText(1, 1, "12 KB"));
    EXPECT_EQ(longText, list.GetItemText(0, 0)) << "a text longer than the first buffer";
    EXPECT_STREQ(kKorean, list.GetItemText(1, 0));
    EXPECT_STREQ("12 KB", list.GetItemText(1, 1));
    // The call is told of four bytes: three characters and the terminator. The fifth holds '#' as
    // a guard to show where writing stopped.
    char small[5] = {'?', '?', '?', '?', '#'};
    list.GetItemText(1, 1, small, 4);
    EXPECT_STREQ("12 ", small) << "cut to the caller's buffer";
    EXPECT_EQ('#', small[4]) << "nothing written past it";

    // A value wider than 32 bits; cut to a DWORD it would come back as 0x5678abcd.
    EXPECT_TRUE(list.SetItemData(1, (DWORD_PTR)0x12345678abcdLL));
    EXPECT_EQ((DWORD_PTR)0x12345678abcdLL, list.GetItemData(1)) << "item data keeps 64 bits";

    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    EXPECT_EQ((DWORD)(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT), list.GetExtendedStyle());
    EXPECT_FALSE(list.GetCheck(0));
    // Row 1 is read as well, to show that a check changes its own row alone.
    list.SetCheck(0, TRUE);
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_FALSE(list.GetCheck(1));
    list.SetCheck(0, FALSE);
    EXPECT_FALSE(list.GetCheck(0));

    // The first argument pair gives the new state and the second the bits it may change. The
    // search below starts at -1, which means before the first row.
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(1, list.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(1u, list.GetSelectedCount());

    CRect bounds, label, cell;
    ASSERT_TRUE(list.GetItemRect(1, &bounds, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, &label, LVIR_LABEL));
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, cell));
    EXPECT_LE(bounds.left, label.left);
    EXPECT_EQ(bounds.top, cell.top);
    // The distance equals the width given to column 0 above.
    EXPECT_EQ(120, cell.left - bounds.left) << "column 1 starts after column 0";
    UINT flags = 0;
    EXPECT_EQ(1, list.HitTest(CPoint(label.left + 2, (label.top + label.bottom) / 2), &flags));
    EXPECT_TRUE(flags & LVHT_ONITEM);
    // The point goes in through the structure, and the column comes back in iSubItem while the
    // return value is the row.
    LVHITTESTINFO hit{};
    hit.pt = CPoint(cell.left + 5, cell.top + 2);
    EXPECT_EQ(1, list.SubItemHitTest(&hit));
    EXPECT_EQ(1, hit.iSubItem);
    // Starts at -1 so an untouched array cannot pass for the natural order 0, 1.
    int order[2] = {-1, -1};
    ASSERT_TRUE(list.GetColumnOrderArray(order, 2));
    EXPECT_EQ(0, order[0]);
    EXPECT_EQ(1, order[1]);
    EXPECT_NE(nullptr, list.GetHeaderCtrl()->m_hWnd);

    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(1, list.GetItemCount());
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());
    list.DestroyWindow();
}

TEST_F(Controls, ComboAndListBoxTextsComeBackWhole)
{
    CComboBox combo;
    // No CBS_SORT is asked for, so the indexes follow the order of adding.
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 0, 200, 150), &parent, 1031));
    EXPECT_EQ(0, combo.AddString(kKorean));
    EXPECT_EQ(1, combo.AddString("kyplayer"));
    EXPECT_EQ(2, combo.GetCount());
    combo.SetItemData(1, 99);
    EXPECT_EQ(99u, combo.GetItemData(1));
    CString text;
    EXPECT_EQ((int)strlen(kKorean), combo.GetLBText(0, text));
    EXPECT_STREQ(kKorean, text);
    // text still holds the Korean string here, so a failed read has to clear it.
    EXPECT_EQ(CB_ERR, combo.GetLBText(5, text));
    EXPECT_TRUE(text.IsEmpty());
    // Adding strings selects none of them.
    EXPECT_EQ(CB_ERR, combo.GetCurSel());
    combo.SetCurSel(1);
    EXPECT_EQ(1, combo.GetCurSel());
    // In a drop-down list the window text is that of the selected entry.
    combo.GetWindowText(text);
    EXPECT_STREQ("kyplayer", text);

    COMBOBOXINFO info{};
    // Windows checks cbSize, so it must be set before the call.
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo.m_hWnd, &info));
    CListBox list;
    // The list window belongs to the combo box. The wrapper borrows it and must let go with Detach
    // before the combo box destroys it.
    ASSERT_TRUE(list.Attach(info.hwndList));
    EXPECT_EQ(2, list.GetCount());
    EXPECT_EQ((int)strlen(kKorean), list.GetText(0, text));
    EXPECT_STREQ(kKorean, text);
    RECT r{};
    EXPECT_NE(LB_ERR, list.GetItemRect(1, &r));
    EXPECT_GT(r.bottom, r.top);
    EXPECT_EQ(LB_ERR, list.GetText(9, text));
    list.Detach();
    combo.DestroyWindow();
}

TEST_F(Controls, EditSelectionLimitAndCharacterPositions)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 200, 24), &parent, 0x1233));
    edit.SetWindowText("library");
    // 0 and -1 select the whole text, which GetSel reports as 0 to 7 for "library".
    edit.SetSel(0, -1);
    int a = -1, b = -1;
    edit.GetSel(a, b);
    EXPECT_EQ(0, a);
    EXPECT_EQ(7, b);
    edit.SetSel(2, 4);
    edit.GetSel(a, b);
    EXPECT_EQ(2, a);
    EXPECT_EQ(4, b);
    edit.LimitText(99);
    EXPECT_EQ(99u, edit.GetLimitText());
    // The position comes packed in one value, x in the low word and y in the high word; the casts
    // to short keep the sign. A small step right and down lands inside character 3, and the low
    // word of CharFromPos is its index.
    LRESULT pos = edit.SendMessage(EM_POSFROMCHAR, 3);
    EXPECT_EQ(3, LOWORD(edit.CharFromPos(CPoint((short)LOWORD(pos) + 1, (short)HIWORD(pos) + 2))));
    edit.DestroyWindow();
}

}  // namespace
