// ctest: lang
// The drop-down list put over a list cell: it offers its choices in the list's font, and when it
// goes (focus elsewhere, Enter, Esc, the list closing up) it tells the list's parent once what
// was chosen, or that the choice was cancelled, or nothing when nothing was chosen, and
// deletes itself.
#include "controls/InPlaceCombo.h"
#include "controls/ListItemEdit.h"
#include "GuardedObject.h"
#include "OwnDesktop.h"
#include "WalkPump.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <string>
#include <vector>

using testing_support::PumpQueued;

namespace {

// The combo closes when it loses the focus: other test programs activating their windows must
// not take it away.
const bool g_ownDesktop = testing_support::UseOwnDesktop();

// What the list's parent was told: one end notice, copied while it was valid.
struct EndNotice {
    HWND list;
    UINT_PTR editor;
    int row, subItem;
    bool cancelled;
    std::string text;
    LPARAM data;
};
std::vector<EndNotice> g_notices;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY && ((NMHDR*)lParam)->code == LVN_ENDLABELEDIT) {
        const NMLVDISPINFOA* d = (const NMLVDISPINFOA*)lParam;
        g_notices.push_back({d->hdr.hwndFrom, d->hdr.idFrom, d->item.iItem, d->item.iSubItem, d->item.pszText == nullptr,
                             d->item.pszText ? d->item.pszText : "", d->item.lParam});
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A combo that tells when it is deleted, on pages of its own so a late touch faults.
struct WatchedCombo : CInPlaceCombo, testing_support::GuardedObject {
    WatchedCombo(int row, int subItem, const CStringList* choices, bool* deleted)
        : CInPlaceCombo(row, subItem, choices), m_deleted(deleted) {}
    ~WatchedCombo() override { *m_deleted = true; }
    bool* m_deleted;
};

class InPlaceComboTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_notices.clear();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "InPlaceComboParent";
        RegisterClassA(&wc);
        parent = CreateWindowExA(0, "InPlaceComboParent", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400,
                                 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(parent);
        list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 380, 250, parent,
                               (HMENU)(UINT_PTR)1011, nullptr, nullptr);
        ASSERT_TRUE(list);
        ASSERT_TRUE(font.CreateFont(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
        ::SendMessageA(list, WM_SETFONT, (WPARAM)font.m_hObject, FALSE);
        for (const char* c : {"Notepad", "Paint", "Player"}) choices.AddTail(CString(c));
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        PumpQueued();
    }
    // Opens a combo over row 2, column 1, as a list does.
    WatchedCombo* Open()
    {
        deleted = false;
        auto* combo = new WatchedCombo(2, 1, &choices, &deleted);
        EXPECT_TRUE(combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(100, 40, 250, 160),
                                  CWnd::FromHandle(list), 77));
        PumpQueued();
        return combo;
    }
    void Key(HWND target, UINT vk)
    {
        ::PostMessageA(target, WM_KEYDOWN, vk, 1);
        ::PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
        PumpQueued();
    }

    HWND parent = nullptr, list = nullptr;
    CFont font;
    CStringList choices;
    bool deleted = false;
};

TEST_F(InPlaceComboTest, OffersTheChoicesInTheListsFontAndTakesTheFocus)
{
    WatchedCombo* combo = Open();
    ASSERT_TRUE(::IsWindow(combo->m_hWnd));
    ASSERT_EQ(combo->GetCount(), 3);
    CString text;
    combo->GetLBText(2, text);
    EXPECT_STREQ(text, "Player");
    EXPECT_EQ((HFONT)combo->SendMessage(WM_GETFONT), (HFONT)font.m_hObject);
    EXPECT_EQ(::GetFocus(), combo->m_hWnd);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    ::SetFocus(list);
    PumpQueued();
}

struct EndCase {
    const char* name;
    int select;     // the choice selected before it goes, or -1
    int how;        // 0 focus elsewhere, 1 Enter, 2 Esc
    size_t notices;
    bool cancelled;
    const char* text;
};

TEST_F(InPlaceComboTest, TellsTheListsParentOnceAndDeletesItself)
{
    const EndCase cases[] = {
        {"chosen, focus elsewhere", 1, 0, 1, false, "Paint"},
        {"chosen, Enter", 2, 1, 1, false, "Player"},
        {"chosen, Esc: cancelled", 0, 2, 1, true, ""},
        {"nothing chosen, focus elsewhere", -1, 0, 0, false, ""},
        {"nothing chosen, Esc", -1, 2, 0, false, ""},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_notices.clear();
        WatchedCombo* combo = Open();
        HWND h = combo->m_hWnd;
        if (c.select >= 0) combo->SetCurSel(c.select);
        combo->SetItemData(c.select >= 0 ? c.select : 0, 4242);
        if (c.how == 0)
            ::SetFocus(list);
        else
            Key(::GetFocus(), c.how == 1 ? VK_RETURN : VK_ESCAPE);
        PumpQueued();
        EXPECT_FALSE(::IsWindow(h));
        EXPECT_TRUE(deleted);
        ASSERT_EQ(g_notices.size(), c.notices);
        if (!c.notices) continue;
        const EndNotice& n = g_notices[0];
        EXPECT_EQ(n.list, list);
        EXPECT_EQ(n.editor, 77u);
        EXPECT_EQ(n.row, 2);
        EXPECT_EQ(n.subItem, 1);
        EXPECT_EQ(n.cancelled, c.cancelled);
        EXPECT_EQ(n.text, c.text);
        EXPECT_EQ(n.data, 4242);
        EXPECT_NE(::GetFocus(), h);
    }
}

}  // namespace
