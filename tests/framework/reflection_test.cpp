// Commands and notifications: OnCommand with the whole wParam, reflection to the control
// objects by handle, owner-draw reflection (also while the control is being created), and the
// parent's own entries as the fallback.
#include "framework/Framework.h"
#include "DialogTemplate.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::DialogTemplate;

namespace {

// Top-level window that the tests put their windows under. It is declared first in each test, so
// it is destroyed last, after the CWnd objects of its children have gone out of scope. The
// constructor checks with EXPECT because gtest's fatal ASSERT macros can't be used in one.
struct Host : CWnd {
    Host() { EXPECT_TRUE(CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr)); }
    ~Host() override { DestroyWindow(); }
};

// Shared by the buttons and the parent's handlers, so its content shows both who handled a click
// and how often. The test clears it before each step.
std::vector<std::string> g_log;

// --- reflection by handle --------------------------------------------------------------------

// A list that can veto selection changes through its reflected LVN_ITEMCHANGING.
class CVetoList : public CWnd {
public:
    CVetoList(const char* name, bool veto) : m_name(name), m_veto(veto) {}
    std::string m_name;
    bool m_veto;
    // Counts accepted changes only, since a list view sends LVN_ITEMCHANGED after LVN_ITEMCHANGING
    // has let the change through.
    int m_changed = 0;

protected:
    afx_msg void OnItemChanging(NMHDR* nm, LRESULT* pResult)
    {
        // All lists in the test have the same id, so the sender's handle is the only proof that
        // the notification came to the right object.
        EXPECT_EQ(nm->hwndFrom, m_hWnd);
        *pResult = m_veto ? TRUE : FALSE;  // TRUE refuses the change
    }
    afx_msg void OnItemChanged(NMHDR*, LRESULT*) { ++m_changed; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CVetoList, CWnd)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGING, OnItemChanging)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
END_MESSAGE_MAP()

// The parent: its own ON_NOTIFY entry gets what no control object takes.
class CListParent : public CWnd {
public:
    int m_parentChanged = 0;

protected:
    afx_msg void OnChildChanged(NMHDR*, LRESULT*) { ++m_parentChanged; }
    DECLARE_MESSAGE_MAP()
};

// The id matches all three lists of the test, so this entry would also count the lists with
// objects if their notifications were not taken by reflection first.
BEGIN_MESSAGE_MAP(CListParent, CWnd)
    ON_NOTIFY(LVN_ITEMCHANGED, 0x1001, OnChildChanged)
END_MESSAGE_MAP()

HWND MakeList(HWND parent, UINT id)
{
    // Creates a bare window with no CWnd object. For a child window the HMENU argument carries the
    // control id, hence the cast.
    return ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 100, 100, parent,
                             (HMENU)(UINT_PTR)id, nullptr, nullptr);
}

// Inserts one row without selection and then selects it in a separate step, so the selection is a
// real state change that the list announces and that can be refused.
void AddItemAndSelect(HWND list)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    // A writable array, because pszText is a non-const pointer and can't take the literal itself.
    char text[] = "row";
    item.pszText = text;
    ::SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&item);
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    ::SendMessageA(list, LVM_SETITEMSTATE, 0, (LPARAM)&state);
}

// The last argument is a mask: the list returns just the selected bit, so other state such as
// focus doesn't count.
bool Selected(HWND list) { return ::SendMessageA(list, LVM_GETITEMSTATE, 0, LVIS_SELECTED) != 0; }

TEST(Reflection, ControlsSharingAnIdGetTheirOwnNotifications)
{
    // The list view class has to be registered before MakeList can create a window of it.
    AfxInitCommonControls();
    Host host;
    CListParent parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &host, 1));
    // Three lists with one id (as the album trees have): two with objects, one without.
    CVetoList vetoing("vetoing", true), allowing("allowing", false);
    // Subclassing ties the object to the existing window. From here on the handle leads to the
    // object, which the third list below never gets.
    ASSERT_TRUE(vetoing.SubclassWindow(MakeList(parent.m_hWnd, 0x1001)));
    ASSERT_TRUE(allowing.SubclassWindow(MakeList(parent.m_hWnd, 0x1001)));
    HWND plain = MakeList(parent.m_hWnd, 0x1001);

    AddItemAndSelect(vetoing.m_hWnd);
    AddItemAndSelect(allowing.m_hWnd);
    AddItemAndSelect(plain);

    EXPECT_FALSE(Selected(vetoing.m_hWnd)) << "the reflected result reached the list";
    EXPECT_TRUE(Selected(allowing.m_hWnd));
    EXPECT_TRUE(Selected(plain));
    // A refused change is not followed by LVN_ITEMCHANGED, so the count stays 0 although the
    // selection was attempted.
    EXPECT_EQ(vetoing.m_changed, 0);
    EXPECT_EQ(allowing.m_changed, 1);
    // Of three attempted selections one is vetoed, one is taken by the object of its list, and one
    // is left for the parent: 1.
    EXPECT_EQ(parent.m_parentChanged, 1) << "only the list without an object goes to the parent's map";
}

// Buttons with one id: BN_CLICKED reflected by the HWND in lParam.
class CReflectButton : public CWnd {
public:
    explicit CReflectButton(const char* n) : m_name(n) {}
    std::string m_name;

protected:
    afx_msg void OnClicked() { g_log.push_back(m_name); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectButton, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CCommandParent : public CWnd {
protected:
    afx_msg void OnButton() { g_log.push_back("parent BN_CLICKED"); }
    afx_msg void OnEditChange() { g_log.push_back("parent EN_CHANGE"); }
    DECLARE_MESSAGE_MAP()
};

// Id 7 belongs to three buttons in the test and id 8 to the edit control, so the first entry is
// reached only when no button object took the click.
BEGIN_MESSAGE_MAP(CCommandParent, CWnd)
    ON_BN_CLICKED(7, OnButton)
    ON_EN_CHANGE(8, OnEditChange)
END_MESSAGE_MAP()

TEST(Reflection, ControlNotificationsGoToTheSenderObjectThenToTheParentMap)
{
    Host host;
    CCommandParent parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &host, 1));
    CReflectButton a("a"), b("b");
    ASSERT_TRUE(a.Create("BUTTON", "a", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 40, 20), &parent, 7));
    ASSERT_TRUE(b.Create("BUTTON", "b", WS_VISIBLE | BS_PUSHBUTTON, CRect(50, 0, 90, 20), &parent, 7));
    HWND c = ::CreateWindowExA(0, "BUTTON", "c", WS_CHILD | WS_VISIBLE, 100, 0, 40, 20, parent.m_hWnd, (HMENU)7,
                               nullptr, nullptr);
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 30, 100, 20, parent.m_hWnd, (HMENU)8,
                                  nullptr, nullptr);
    // The three senders share id 7, so an id lookup would give the same answer for each step. Only
    // the handle in lParam can produce three different names.
    struct Step {
        HWND from;
        const char* expected;
    } steps[] = {{b.m_hWnd, "b"}, {a.m_hWnd, "a"}, {c, "parent BN_CLICKED"}};
    for (const Step& s : steps) {
        g_log.clear();
        ::SendMessageA(s.from, BM_CLICK, 0, 0);
        // Comparing the whole vector also proves that there is exactly one entry: a click handled
        // by a button object does not run the parent's entry as well.
        EXPECT_EQ(g_log, std::vector<std::string>{s.expected});
    }
    g_log.clear();
    ::SetWindowTextA(edit, "typed");
    EXPECT_EQ(g_log, std::vector<std::string>{"parent EN_CHANGE"});
    // A posted click notification (as skin buttons send) takes the same way.
    g_log.clear();
    ::PostMessageA(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), (LPARAM)a.m_hWnd);
    // A posted message waits in the queue until it is pumped, unlike the sent clicks above, so the
    // log is still empty before this call.
    testing_support::PumpFor(10);
    EXPECT_EQ(g_log, std::vector<std::string>{"a"});
}

// --- owner draw ------------------------------------------------------------------------------

class COwnerDrawn : public CWnd {
public:
    explicit COwnerDrawn(UINT height) : m_height(height) {}
    UINT m_height;
    int m_measured = 0;
    // Keeps the window named in each request, so the test can tell whether an object was handed
    // drawing meant for another control.
    std::vector<HWND> m_drawnFor;

protected:
    void MeasureItem(LPMEASUREITEMSTRUCT mi) override
    {
        ++m_measured;
        mi->itemHeight = m_height;
    }
    void DrawItem(LPDRAWITEMSTRUCT di) override { m_drawnFor.push_back(di->hwndItem); }
};

// The parent's own handler for what no object takes.
class COwnerParent : public CWnd {
public:
    int m_parentMeasured = 0;

protected:
    afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT mi)
    {
        ++m_parentMeasured;
        // Differs from the 29 that the test's control object sets, so the height a control reports
        // later shows who answered its measure request.
        mi->itemHeight = 41;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerParent, CWnd)
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

struct MeasureCase {
    const char* cls;
    DWORD style;
    UINT heightMessage;
    // Index 0 asks a combo box for the height of its list items; -1 would ask for the selection
    // field.
    WPARAM heightIndex;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of MeasureCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.cls; }

class MeasureDuringCreation : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureDuringCreation, ReachesTheControlObjectBeingCreated)
{
    const MeasureCase& c = GetParam();
    Host host;
    COwnerParent parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &host, 1));
    // An existing control with the same id but no object does not take the message.
    ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, parent.m_hWnd, (HMENU)50, nullptr, nullptr);
    // A fixed-height owner-draw control asks for its item height while it is being created, before
    // Create returns. WM_MEASUREITEM carries the control id but no window handle, and id 50 also
    // belongs to the static control above, so the id alone could pick the wrong window.
    COwnerDrawn list(29);
    ASSERT_TRUE(list.Create(c.cls, nullptr, WS_VISIBLE | c.style, CRect(0, 0, 150, 150), &parent, 50));
    // A lower bound, as the number of requests is up to the control; what matters is that none of
    // them went to the parent.
    EXPECT_GE(list.m_measured, 1);
    EXPECT_EQ(parent.m_parentMeasured, 0);
    EXPECT_EQ((UINT)::SendMessageA(list.m_hWnd, c.heightMessage, c.heightIndex, 0), 29u);

    // A control without a MeasureItem of its own leaves the message to the parent.
    CWnd plain;
    // This control does have an object, but a plain CWnd with no override, so the parent's handler
    // answers and the control reports 41.
    ASSERT_TRUE(plain.Create(c.cls, nullptr, WS_VISIBLE | c.style, CRect(0, 0, 150, 150), &parent, 51));
    EXPECT_GE(parent.m_parentMeasured, 1);
    EXPECT_EQ((UINT)::SendMessageA(plain.m_hWnd, c.heightMessage, c.heightIndex, 0), 41u);
}

// The last argument turns the class name into the test name, so each class name must be unique
// here and made of characters gtest allows in names.
INSTANTIATE_TEST_SUITE_P(Controls, MeasureDuringCreation,
                         ::testing::Values(MeasureCase{"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, LB_GETITEMHEIGHT, 0},
                                           MeasureCase{"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                                       CB_GETITEMHEIGHT, 0}),
                         [](const ::testing::TestParamInfo<MeasureCase>& i) { return std::string(i.param.cls); });

TEST(Reflection, DrawItemGoesToTheObjectOfItsWindow)
{
    Host host;
    ::ShowWindow(host.m_hWnd, SW_SHOWNOACTIVATE);
    COwnerParent parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &host, 1));
    // The heights are unused here: buttons send no WM_MEASUREITEM. Both buttons get id 60, so only
    // the window handle tells them apart.
    COwnerDrawn first(0), second(0);
    ASSERT_TRUE(first.Create("BUTTON", "1", WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 20), &parent, 60));
    ASSERT_TRUE(second.Create("BUTTON", "2", WS_VISIBLE | BS_OWNERDRAW, CRect(50, 0, 90, 20), &parent, 60));
    ::RedrawWindow(parent.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Without these two checks the loops below would pass on empty vectors, that is, if nothing
    // had been drawn at all.
    ASSERT_FALSE(first.m_drawnFor.empty());
    ASSERT_FALSE(second.m_drawnFor.empty());
    for (HWND h : first.m_drawnFor) EXPECT_EQ(h, first.m_hWnd);
    for (HWND h : second.m_drawnFor) EXPECT_EQ(h, second.m_hWnd);
}

// --- commands --------------------------------------------------------------------------------

class CCommandWnd : public CWnd {
public:
    std::vector<WPARAM> m_onCommand;
    int m_aliasHits = 0;
    int m_plainHits = 0;

protected:
    // Records wParam before the base class looks at it, then passes it on. The base call has to
    // stay, because it is what leads to the map entries counted below.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_onCommand.push_back(wParam);
        return CWnd::OnCommand(wParam, lParam);
    }
    afx_msg void OnAlias() { ++m_aliasHits; }
    afx_msg void OnPlain() { ++m_plainHits; }
    DECLARE_MESSAGE_MAP()
};

// 200005 is 0x30D45, so its low word is 0xD45, or 3397. OnAlias would run if the id were cut to 16
// bits on the way to the map.
BEGIN_MESSAGE_MAP(CCommandWnd, CWnd)
    ON_COMMAND(200005 & 0xFFFF, OnAlias)  // what the low word of 200005 would alias to
    ON_COMMAND(32001, OnPlain)
END_MESSAGE_MAP()

TEST(Commands, OnCommandGetsTheWholeIdAndLargeIdsDoNotAlias)
{
    Host host;
    CCommandWnd w;
    ASSERT_TRUE(w.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &host, 1));
    ::PostMessageA(w.m_hWnd, WM_COMMAND, 200005, 0);
    ::PostMessageA(w.m_hWnd, WM_COMMAND, MAKEWPARAM(32001, 0), 0);  // menu
    ::PostMessageA(w.m_hWnd, WM_COMMAND, MAKEWPARAM(32001, 1), 0);  // accelerator
    testing_support::PumpFor(10);
    // The accelerator's 1 sits in the high word, so its value is 65536 + 32001 = 97537. It still
    // counts as command 32001, while the 3 in the high word of 200005 belongs to the id.
    EXPECT_EQ(w.m_onCommand, (std::vector<WPARAM>{200005, 32001, 0x10000 | 32001}));
    EXPECT_EQ(w.m_aliasHits, 0);
    // The menu and the accelerator message each reach OnPlain once.
    EXPECT_EQ(w.m_plainHits, 2);
}

// A popup menu item above 0xFFFF chosen with the keyboard reaches the owner's OnCommand whole.
TEST(Commands, MenuItemAbove0xFFFFArrivesWhole)
{
    Host host;
    ::ShowWindow(host.m_hWnd, SW_SHOW);
    CCommandWnd w;
    ASSERT_TRUE(w.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 100), &host, 1));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 100000, "first"));
    // The first Down selects 100000 and the second moves on to this item. Cut to its low word,
    // 110000 would arrive as 44464.
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 110000, "second"));
    // Keys queued before the menu loop starts are read by it (down twice, Enter).
    for (WPARAM vk : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        ::PostMessageA(w.m_hWnd, WM_KEYDOWN, vk, 1);
        ::PostMessageA(w.m_hWnd, WM_KEYUP, vk, 0xC0000001);
    }
    // If the keys never reach the menu loop, this ends it instead of hanging.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    // Runs its own message loop and returns when the menu closes, which is why the keys and the
    // timer have to be set up beforehand.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 10, 10, &w);
    ::KillTimer(nullptr, timer);
    // The choice arrives as a posted WM_COMMAND, so it is still queued when the menu call returns.
    testing_support::PumpFor(20);
    // Fatal on purpose: with an empty vector the index in the next check would be out of range.
    ASSERT_EQ(w.m_onCommand.size(), 1u);
    EXPECT_EQ(w.m_onCommand[0], 110000u);
}

// All seven WM_CTLCOLORxxx messages reach OnCtlColor with their kind.
class CColorWnd : public CWnd {
public:
    std::vector<UINT> kinds;
    // A stock object belongs to the system, so nothing deletes it.
    HBRUSH brush = (HBRUSH)::GetStockObject(GRAY_BRUSH);

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        EXPECT_NE(pDC->m_hDC, nullptr);
        EXPECT_NE(pWnd, nullptr);
        kinds.push_back(nCtlColor);
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorWnd, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(Messages, AllSevenControlColourMessagesReachOnCtlColor)
{
    Host host;
    CColorWnd w;
    ASSERT_TRUE(w.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &host, 1));
    HDC dc = ::GetDC(w.m_hWnd);
    // The order matters: the expected kinds at the end of the test are listed in the same
    // sequence.
    const UINT messages[] = {WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN,
                             WM_CTLCOLORDLG, WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC};
    // The host's handle stands in for the control. The handler's brush has to come back as the
    // result of the message itself.
    for (UINT m : messages) EXPECT_EQ((HBRUSH)::SendMessageA(w.m_hWnd, m, (WPARAM)dc, (LPARAM)host.m_hWnd), w.brush);
    ::ReleaseDC(w.m_hWnd, dc);
    EXPECT_EQ(w.kinds, (std::vector<UINT>{CTLCOLOR_MSGBOX, CTLCOLOR_EDIT, CTLCOLOR_LISTBOX, CTLCOLOR_BTN,
                                          CTLCOLOR_DLG, CTLCOLOR_SCROLLBAR, CTLCOLOR_STATIC}));
}

// A dialog's brush is returned straight from its map: the dialog paints its background with it.
class CRedDialog : public CDialog {
public:
    // Lives as long as the dialog object, because the window paints with this handle each time it
    // erases its background. The destructor frees it.
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    ~CRedDialog() override { ::DeleteObject(red); }

protected:
    // Only the dialog's own background gets the brush; other kinds get null.
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor) { return nCtlColor == CTLCOLOR_DLG ? red : nullptr; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRedDialog, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(Messages, ADialogPaintsWithTheBrushItsMapReturns)
{
    Host host;
    ::ShowWindow(host.m_hWnd, SW_SHOWNOACTIVATE);
    DialogTemplate t(WS_CHILD | WS_VISIBLE, 0, 0, 100, 60);
    CRedDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), &host));
    ::RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect rc;
    dlg.GetClientRect(&rc);
    HDC dc = ::GetDC(dlg.m_hWnd);
    // The template gets no controls here, so the centre pixel shows pure background. If the pixel
    // can't be read, GetPixel returns CLR_INVALID and the comparison fails.
    COLORREF c = ::GetPixel(dc, rc.Width() / 2, rc.Height() / 2);
    ::ReleaseDC(dlg.m_hWnd, dc);
    EXPECT_EQ(c, RGB(255, 0, 0));
    // The window has to go before the object does, since the destructor deletes the brush it
    // paints with.
    dlg.DestroyWindow();
}

}  // namespace
