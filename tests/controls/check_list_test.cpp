// ctest: lang
// The check-box report list: columns from a column text, rows with their own copies and
// cycling icons, the check-box zone, clicks and keys that mark the configuration changed, the
// Delete key only in its window number, and the right-click menu's zone and commands.
#include "controls/CheckListCtrl.h"
#include "controls/ListColumns.h"
#include "controls/FontManager.h"
#include "framework/Resources.h"
#include "res/bitmaps.h"
#include "res/config.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include "OwnDesktop.h"

namespace {

// The label editors, menus and keys of these cases keep the focus whatever other test programs
// running at the same time activate.
const bool ownDesktop = testing_support::UseOwnDesktop();

// The owner: records what the list asks of it.
struct Owner : ICheckListOwner {
    // Action codes in the order the list sent them; the menu case compares the whole vector, so a
    // code sent twice or out of order fails it.
    std::vector<int> actions;
    int edited = 0;
    int windowNo = 0;
    void ProcessSelectedExtensions(int action) override { actions.push_back(action); }
    void OnCheckListEdited() override { ++edited; }
    int GetWindowNo() override { return windowNo; }
    void SetWindowNo(int n) override { windowNo = n; }
};

// The list with its menu shown to the test instead of on the screen.
class TestCheckList : public CCheckListCtrl {
public:
    std::vector<std::pair<UINT, std::string>> lastMenu;
    int menus = 0;
    UINT answer = 0;  // command chosen from the menu, 0 none

protected:
    // Runs while the popup still exists, so the ids and captions are copied out here and can be
    // compared after the click has been handled.
    void TrackRowMenu(CMenu& popup, CPoint) override
    {
        ++menus;
        lastMenu.clear();
        for (UINT i = 0; i < popup.GetMenuItemCount(); ++i) {
            char text[128] = "";
            GetMenuStringA(popup.m_hMenu, i, text, sizeof text, MF_BYPOSITION);
            lastMenu.push_back({GetMenuItemID(popup.m_hMenu, i), text});
        }
        // Posted, not sent: the command reaches the list from the message loop after this call has
        // returned, as a choice from a real menu would.
        if (answer) ::PostMessageA(m_hWnd, WM_COMMAND, answer, 0);
    }
};

class CheckListTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxChildWndClass(), "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                                  300, nullptr, nullptr));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 260, 240),
                                &host, IDC_CFG_LIST_MUSIC));
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
        CBitmap icons;
        icons.LoadBitmap(IDB_EXT_ICONS_MUSIC);
        images.Add(&icons, RGB(0, 0, 0));
        list.SetImageList(&images, LVSIL_SMALL);
        list.SetOwner(&owner);
    }
    void TearDown() override { host.DestroyWindow(); }
    int Image(int row)
    {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        list.GetItem(&item);
        return item.iImage;
    }
    // The box lies in the 16 pixels left of the row's icon, so 8 pixels left of the icon is its
    // middle: an icon at 20 has the box from 4 to 20 and gives x = 12.
    CPoint CheckBoxPoint(int row)
    {
        CRect icon;
        list.GetItemRect(row, &icon, LVIR_ICON);
        return CPoint(icon.left - 8, (icon.top + icon.bottom) / 2);
    }
    // Both messages are queued before either is handled, because a list view may wait in a loop of
    // its own for the button to come up once it has seen it go down. The pumping then delivers the
    // pair and whatever it causes.
    void Click(CPoint pt, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP)
    {
        PostMessageA(list.m_hWnd, down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
        PostMessageA(list.m_hWnd, up, 0, MAKELPARAM(pt.x, pt.y));
        testing_support::PumpFor(50);
    }
    void Key(WPARAM vk)
    {
        PostMessageA(list.m_hWnd, WM_KEYDOWN, vk, 1);
        // Repeat count 1 with bits 30 and 31 set: the key was down before and is now being
        // released.
        PostMessageA(list.m_hWnd, WM_KEYUP, vk, 0xC0000001);
        testing_support::PumpFor(30);
    }
    // Clears every row first, so the selection afterwards is exactly the rows given.
    void Select(std::initializer_list<int> rows)
    {
        for (int r = 0; r < list.GetItemCount(); ++r) list.SetItemState(r, 0, LVIS_SELECTED);
        for (int r : rows) list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    }

    CWnd host;
    TestCheckList list;
    CImageList images;
    Owner owner;
};

TEST(CheckListSpec, ColumnsFromTheColumnText)
{
    auto one = ParseColumnSpec(",0");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].caption, "");
    EXPECT_EQ(one[0].nWidth, 0);
    // Entries are split at the semicolons and each at its comma, so this text gives six columns; a
    // width that is missing or not a number counts as 0 and does not stop the parse.
    auto five = ParseColumnSpec("A,120;B,60;C,x;D,;E,33;F,7");
    ASSERT_EQ(five.size(), 6u);
    EXPECT_EQ(five[0].nWidth, 120);
    EXPECT_EQ(five[1].nWidth, 60);
    EXPECT_EQ(five[2].nWidth, 0) << "no digits give 0";
    EXPECT_EQ(five[3].nWidth, 0);
    EXPECT_TRUE(ParseColumnSpec("no comma").empty());
    EXPECT_EQ(ParseColumnSpec("A,5;B").size(), 1u) << "an entry without a comma ends the parse";
    // The number does not fit in 32 bits; the width has to come out bounded instead of being
    // whatever an overflow leaves.
    EXPECT_EQ(ParseColumnSpec("A,99999999999999").front().nWidth <= 1000000, true);
}

// The two tests treat the edges differently. With the icon at 20,10 to 36,26 the box covers x 4 to
// 19 and y 10 to 25, the right and bottom edges left out as in a CRect. The menu test counts x =
// 20 as still on the box and y = 26 as still on the row, so a click at 20,15 does neither.
TEST(CheckListSpec, CheckBoxAndMenuZones)
{
    CRect icon(20, 10, 36, 26);
    EXPECT_EQ(CheckBoxZone(icon), CRect(4, 10, 20, 26));
    EXPECT_TRUE(IsOnCheckBox(icon, CPoint(4, 10)));
    EXPECT_FALSE(IsOnCheckBox(icon, CPoint(20, 10))) << "right edge outside";
    EXPECT_FALSE(IsOnCheckBox(icon, CPoint(4, 26))) << "bottom edge outside";
    EXPECT_FALSE(OpensRowMenu(icon, CPoint(20, 15))) << "the menu zone's edges are inside the box";
    EXPECT_FALSE(OpensRowMenu(icon, CPoint(4, 15)));
    EXPECT_TRUE(OpensRowMenu(icon, CPoint(21, 26)));
    EXPECT_FALSE(OpensRowMenu(icon, CPoint(21, 27))) << "another row";
}

TEST_F(CheckListTest, ColumnsRowsCopiesAndIcons)
{
    ASSERT_TRUE(list.InsertColumnsFromSpec("Name,120;Size,60"));
    EXPECT_EQ(list.m_nColumnCount, 2);
    EXPECT_EQ(list.GetColumnWidth(0), 120);
    EXPECT_EQ(list.GetColumnWidth(1), 60);
    list.m_nIconCount = 3;
    for (int i = 0; i < 5; ++i) {
        std::string a = "n" + std::to_string(i), b = "s" + std::to_string(i);
        EXPECT_EQ(list.AddRow({a.c_str(), b.c_str()}), i);
    }
    // With three icons the rows 0 to 4 get the images 0, 1, 2, 0, 1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Image(i), i % 3) << i;
    EXPECT_EQ(list.GetRowText(3, 1), "s3");
    EXPECT_EQ(list.GetItemText(3, 1), "s3");
    list.DeleteRow(1);
    EXPECT_EQ(list.GetRowText(1, 0), "n2") << "the copies move with their rows";
    list.DeleteAllRows();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(CheckListTest, HeaderShowsTheExtensionCaption)
{
    ASSERT_TRUE(list.InsertColumnsFromSpec(",0"));
    list.LoadHeaderState();
    EXPECT_EQ(list.m_header.m_nListKind, HEADER_KIND_EXTENSIONS);
    std::wstring expected;
    AfxLoadStringW(61248, expected);
    EXPECT_EQ(list.m_header.GetColumnCaption(0), AfxWideToAnsi(expected.c_str()).c_str());
}

TEST_F(CheckListTest, SelectionHelpers)
{
    list.InsertColumnsFromSpec(",100");
    for (const char* t : {"A", "B", "C", "D"}) list.AddCheckRow(t, FALSE);
    EXPECT_EQ(list.SetCheckOnSelected(TRUE), 0) << "nothing selected changes nothing";
    for (int r = 0; r < 4; ++r) EXPECT_FALSE(list.GetCheck(r));
    Select({1, 3});
    EXPECT_EQ(list.SetCheckOnSelected(TRUE), 2);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(2));
    // Rows 1 and 3 go, leaving A and C. Row 3 becomes row 2 once row 1 is deleted, so a loop from
    // the top over the old numbers would miss D.
    EXPECT_EQ(list.DeleteSelectedRows(), 2);
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetRowText(1), "C");
    EXPECT_EQ(list.SelectAllRows(), 2);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
}

TEST_F(CheckListTest, ClickOnTheCheckBoxMarksTheConfigurationChanged)
{
    list.InsertColumnsFromSpec(",100");
    list.m_nIconCount = 3;
    for (const char* t : {"MP3", "WAV", "WMA"}) list.AddCheckRow(t, TRUE);
    testing_support::PumpFor(20);

    CRect label;
    list.GetItemRect(1, &label, LVIR_LABEL);
    Click(label.CenterPoint());
    EXPECT_EQ(owner.edited, 0) << "a click on the text changes nothing";
    EXPECT_EQ(owner.windowNo, CHECK_LIST_WINDOW_NO);
    EXPECT_TRUE(list.GetCheck(1));

    Click(CheckBoxPoint(1));
    EXPECT_EQ(owner.edited, 1);
    EXPECT_FALSE(list.GetCheck(1)) << "the list toggles the box itself";
}

TEST_F(CheckListTest, KeysMarkChangedAndDeleteOnlyInItsWindow)
{
    list.InsertColumnsFromSpec(",100");
    for (const char* t : {"MP3", "WAV", "WMA"}) list.AddCheckRow(t, TRUE);
    list.SetFocus();
    // Space acts on the focused row and Delete looks at the selection mark, so focus, selection
    // and mark all point at row 1.
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(1);

    owner.windowNo = 3;
    Key(VK_DELETE);
    EXPECT_EQ(list.GetItemCount(), 3) << "outside window 9 the Delete key does nothing";

    owner.windowNo = CHECK_LIST_WINDOW_NO;
    Key(VK_SPACE);
    // The count is 1, not 2: the Delete key ignored above must not have reported an edit either.
    EXPECT_EQ(owner.edited, 1) << "Space toggles a box: a change";
    Key(VK_DELETE);
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetRowText(1), "WMA");
    EXPECT_EQ(owner.edited, 2) << "a deletion is a change";

    list.SetSelectionMark(-1);
    Key(VK_DELETE);
    EXPECT_EQ(list.GetItemCount(), 2) << "no selection mark: nothing";
}

TEST_F(CheckListTest, RightClickOpensTheMenuOnlyOnTheFirstSelectedRow)
{
    list.InsertColumnsFromSpec(",100");
    for (const char* t : {"MP3", "WAV", "WMA"}) list.AddCheckRow(t, TRUE);
    CRect label1, label2;
    list.GetItemRect(1, &label1, LVIR_LABEL);
    list.GetItemRect(2, &label2, LVIR_LABEL);

    Click(label1.CenterPoint(), WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_EQ(list.menus, 0) << "nothing selected";

    // Two rows are selected, so the click on row 2 hits a selected row and still opens nothing:
    // the menu belongs to the first selected row, here row 1.
    Select({1, 2});
    Click(label2.CenterPoint(), WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_EQ(list.menus, 0) << "not the first selected row";
    Click(CheckBoxPoint(1), WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_EQ(list.menus, 0) << "on its check box";
    EXPECT_EQ(list.GetSelectedCount(), 2u) << "a right click leaves the selection alone";

    // The menu answers with this command by a posted message, which Click's own pumping delivers,
    // so the action is recorded by the time Click returns.
    list.answer = ID_PROCESS_UNREGISTER;
    Click(label1.CenterPoint(), WM_RBUTTONDOWN, WM_RBUTTONUP);
    ASSERT_EQ(list.menus, 1);
    ASSERT_EQ(list.lastMenu.size(), 3u);
    EXPECT_EQ(list.lastMenu[0].first, (UINT)ID_PROCESS_REGISTER);
    EXPECT_EQ(list.lastMenu[1].first, (UINT)ID_PROCESS_UNREGISTER);
    EXPECT_EQ(list.lastMenu[2].first, (UINT)ID_PROCESS_DELETE);
    // The words change with the resource language, so the whole caption is compared for US English
    // alone, while the shortcut text below is expected in any language.
    if (AfxGetResourceLanguage() == MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US))
        EXPECT_EQ(list.lastMenu[0].second, "Register \tShift+5");
    EXPECT_NE(list.lastMenu[2].second.find("Shift+7"), std::string::npos);
    EXPECT_EQ(owner.actions, (std::vector<int>{3}));
    // The commands reach the owner as action codes: register is 2, delete is 1, and the unregister
    // chosen above was 3. No menu has to be open for them.
    for (UINT id : {ID_PROCESS_REGISTER, ID_PROCESS_DELETE}) PostMessageA(list.m_hWnd, WM_COMMAND, id, 0);
    testing_support::PumpFor(20);
    EXPECT_EQ(owner.actions, (std::vector<int>{3, 2, 1}));
}

}  // namespace
