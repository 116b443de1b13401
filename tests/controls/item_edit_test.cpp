// ctest: lang
// The in-place label editor over a tree-grid row: commit, cancel, the byte limit, keys that
// stay in the editor, widening, mouse selection, and the node it belongs to.
#include "TreeGridTestUtil.h"
#include "OwnDesktop.h"

using namespace treegrid_test;

namespace {

// The label editors, menus and keys of these cases keep the focus whatever other test programs
// running at the same time activate.
const bool ownDesktop = testing_support::UseOwnDesktop();

// The expected log of a test. Comparing a whole vector checks the number of entries as well as
// their text, so a second commit would fail too.
typedef std::vector<std::string> Texts;

// The fixture behind these cases: Open starts a label edit, Type sends characters to it, and
// EditorGone tells whether it has closed.
struct EditorWindow : TreeWindow {
    CListItemEdit* Open(CTreeGridNode* node)
    {
        // EditSelectedLabel takes no node, so the row is selected and focused first. The log is
        // cleared after that, so what a test finds in it comes from the edit alone.
        tree.SetItemState(Row(node), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        tree.ClearLog();
        tree.EditSelectedLabel();
        Drain();
        return tree.GetOpenEditor();
    }
    void Type(HWND edit, const char* text)
    {
        // Characters are posted as WM_CHAR without key messages, so the text does not depend on
        // the keyboard layout. The cast keeps a byte above 0x7F from being sign-extended in
        // wParam.
        for (const char* p = text; *p; ++p) ::PostMessageA(edit, WM_CHAR, (unsigned char)*p, 1);
        Drain();
    }
    CString EditText(CListItemEdit* e)
    {
        CString s;
        e->GetWindowText(s);
        return s;
    }
    // Both the list's own record and the child window must be gone, so neither a stale pointer nor
    // a leftover window passes. Only the label editor's ID is looked up, not that of the sub-item
    // editor.
    bool EditorGone() { return tree.GetOpenEditor() == nullptr && !::GetDlgItem(tree.m_hWnd, CTreeGridCtrl::kLabelEditorId); }
};

TEST_F(EditorWindow, EnterCommitsTheText)
{
    CListItemEdit* e = Open(alpha);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(CTreeGridCtrl::kLabelEditorId, e->GetDlgCtrlID());
    // ES_RIGHT and ES_CENTER are in the mask but not in the expected value, so this also proves
    // that the text is left-aligned.
    EXPECT_EQ((DWORD)(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL),
              e->GetStyle() & (WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_RIGHT | ES_CENTER));
    Type(e->m_hWnd, "omega");  // replaces the selected label
    Key(e->m_hWnd, VK_RETURN);
    // One entry only: closing the editor on Enter also takes the focus from it, and losing the
    // focus is itself a reason to commit.
    EXPECT_EQ((Texts{"label:alpha>omega"}), tree.log);
    EXPECT_STREQ("omega", alpha->m_pInfo->m_strText);
    EXPECT_STREQ("omega", tree.GetItemText(Row(alpha), 0));
    EXPECT_TRUE(EditorGone());
    EXPECT_EQ(::GetFocus(), tree.m_hWnd);
}

TEST_F(EditorWindow, EscCancels)
{
    CListItemEdit* e = Open(alpha);
    ASSERT_NE(nullptr, e);
    Type(e->m_hWnd, "zzz");
    Key(e->m_hWnd, VK_ESCAPE);
    // The focus goes when the editor closes here too, and that must not commit "zzz" after Esc.
    EXPECT_TRUE(tree.log.empty());
    EXPECT_STREQ("alpha", alpha->m_pInfo->m_strText);
    EXPECT_STREQ("alpha", tree.GetItemText(Row(alpha), 0));
    EXPECT_TRUE(EditorGone());
}

TEST_F(EditorWindow, FocusLeavingCommits)
{
    CListItemEdit* e = Open(beta);
    ASSERT_NE(nullptr, e);
    Type(e->m_hWnd, "b2");
    parent.SetFocus();
    Drain();
    EXPECT_EQ((Texts{"label:beta>b2"}), tree.log);
    EXPECT_STREQ("b2", beta->m_pInfo->m_strText);
    EXPECT_TRUE(EditorGone());
}

// One paste and what must be left of it. Two results are needed because a cut at 99 bytes may
// split a character only where the code page has double-byte characters.
struct LimitCase {
    const char* name;
    CString pasted;
    CString stored949;   // under code page 949
    CString storedOther; // under a single-byte code page
};

// gtest finds this by argument-dependent lookup and prints the name of a case instead of the bytes
// of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class EditorLimit : public EditorWindow, public ::testing::WithParamInterface<LimitCase> {};

// Album names live in 100-byte fields: the editor holds at most 99 bytes and never half of a
// double-byte character. "\xB0\xA1" is one Korean character in code page 949.
TEST_P(EditorLimit, PastedTextIsCutTo99Bytes)
{
    const LimitCase& c = GetParam();
    CListItemEdit* e = Open(alpha);
    ASSERT_NE(nullptr, e);
    // Selecting everything makes the paste replace "alpha", so the limit applies to the pasted
    // text alone.
    e->SetSel(0, -1);
    e->ReplaceSel(c.pasted);  // what a paste does
    Drain();
    const CString& expected = GetACP() == 949 ? c.stored949 : c.storedOther;
    EXPECT_EQ(expected, EditText(e));
    Type(e->m_hWnd, "xyz");  // typing stops at the limit
    // With 98 bytes kept under code page 949 there is room for one more: "x" goes in, "y" and "z"
    // are refused. Where 99 bytes are already held, Left(99) gives the text back unchanged.
    CString typed = (expected + "xyz").Left(99);
    EXPECT_EQ(typed, EditText(e));
    Key(e->m_hWnd, VK_RETURN);
    EXPECT_EQ(typed, alpha->m_pInfo->m_strText);
    EXPECT_LE(alpha->m_pInfo->m_strText.GetLength(), 99);
}

// 98 bytes plus a two-byte character would make 100, so code page 949 keeps 98 while a single-byte
// page keeps the first byte, 99 in all. 97 plus 2 is exactly 99, so there the character stays
// whole in both. The case names become test names, for which gtest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorLimit,
    ::testing::Values(LimitCase{"ascii_150", CString('a', 150), CString('a', 99), CString('a', 99)},
                      LimitCase{"ascii_99", CString('b', 99), CString('b', 99), CString('b', 99)},
                      LimitCase{"double_byte_across_the_limit", CString('k', 98) + "\xB0\xA1\xB0\xA1",
                                CString('k', 98), CString('k', 98) + "\xB0"},
                      LimitCase{"double_byte_inside", CString('k', 97) + "\xB0\xA1\xB0\xA1",
                                CString('k', 97) + "\xB0\xA1", CString('k', 97) + "\xB0\xA1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorWindow, EnterInADialogLeavesTheDefaultButtonAlone)
{
    parent.dialogKeys = true;
    HWND ok = ::CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 250, 380, 60, 20,
                                parent.m_hWnd, (HMENU)IDOK, nullptr, nullptr);
    ASSERT_NE(nullptr, ok);
    // The dialog keys do work: Enter on the button presses it.
    ::SetFocus(ok);
    Key(ok, VK_RETURN);
    // This count of 1 is the baseline: without it, an unchanged count after the edit could merely
    // mean that Enter never reaches the button.
    ASSERT_EQ(1, parent.okCommands);

    CListItemEdit* e = Open(alpha);
    ASSERT_NE(nullptr, e);
    Type(e->m_hWnd, "delta");
    Key(e->m_hWnd, VK_RETURN);
    EXPECT_EQ(1, parent.okCommands) << "Enter ended the edit only";
    EXPECT_STREQ("delta", alpha->m_pInfo->m_strText);
    ::DestroyWindow(ok);
}

TEST_F(EditorWindow, KeysStayInTheEditor)
{
    CListItemEdit* e = Open(alpha);
    ASSERT_NE(nullptr, e);
    // The caret goes before the first letter with nothing selected. With the whole label selected,
    // as after opening, Delete would empty the text instead of leaving "lpha".
    e->SetSel(0, 0);
    int translated = nav.translated;
    Key(e->m_hWnd, VK_DELETE);
    EXPECT_STREQ("lpha", EditText(e)) << "Delete deletes a character";
    e->SetSel(4, 4);
    // These characters have the codes of virtual keys: "." is 0x2E like VK_DELETE, "%" is 0x25
    // like VK_LEFT and "," is 0x2C like VK_SNAPSHOT. Code that took a WM_CHAR for a key press
    // would lose them or move the caret.
    Type(e->m_hWnd, ".%,");
    EXPECT_STREQ("lpha.%,", EditText(e));
    Key(e->m_hWnd, VK_LEFT);
    Key(e->m_hWnd, VK_RIGHT);
    EXPECT_EQ(translated, nav.translated) << "no key of the editor went to the accelerators";
    EXPECT_FALSE(tree.IsCollapsed(library)) << "Left in the editor does not collapse the tree";
    EXPECT_NE(nullptr, tree.GetOpenEditor());
}

TEST_F(EditorWindow, WidensWithTheTextUpToTheListEdge)
{
    CListItemEdit* e = Open(alpha);
    ASSERT_NE(nullptr, e);
    CRect before;
    e->GetWindowRect(&before);
    Type(e->m_hWnd, "WWWWWWWWWW");
    CRect after;
    e->GetWindowRect(&after);
    EXPECT_GT(after.Width(), before.Width());
    Type(e->m_hWnd, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    e->GetWindowRect(&after);
    // GetWindowRect gives screen coordinates, so the rectangle is converted before its right edge
    // is compared with the list's client area.
    tree.ScreenToClient(&after);
    CRect client;
    tree.GetClientRect(&client);
    EXPECT_EQ(client.right, after.right) << "capped at the list's client edge";
}

TEST_F(EditorWindow, DragSelectsFromThePressPoint)
{
    CListItemEdit* e = Open(alpha);
    ASSERT_NE(nullptr, e);
    // Wide enough that the text never scrolls while the caret moves.
    CRect r;
    e->GetWindowRect(&r);
    tree.ScreenToClient(&r);
    e->MoveWindow(r.left, r.top, 150, r.Height());
    e->SetSel(0, 0);
    // Gives a point just inside character i. EM_POSFROMCHAR packs the top left corner of the
    // character into two words; the casts to short keep a negative coordinate negative, and the
    // small offsets move the point off the corner.
    auto charPos = [&](int i) {
        LRESULT r = e->SendMessage(EM_POSFROMCHAR, (WPARAM)i);
        return CPoint((short)LOWORD(r) + 1, (short)HIWORD(r) + 3);
    };
    CPoint from = charPos(1), to = charPos(4);
    e->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    Drain();
    e->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    e->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    Drain();
    int a = -1, b = -1;
    e->GetSel(a, b);
    // The characters the edit itself finds under the two points.
    int pressed = LOWORD(e->CharFromPos(from)), reached = LOWORD(e->CharFromPos(to));
    // If both points fell on the same character, an empty selection would satisfy the two checks
    // below.
    ASSERT_LT(pressed, reached);
    EXPECT_EQ(pressed, a);
    EXPECT_EQ(reached, b);
}

TEST_F(EditorWindow, SubItemEditorFollowsTheColumnAlignment)
{
    tree.InsertColumn(1, "Count", LVCFMT_RIGHT, 60);
    tree.SetItemText(Row(mp3), 1, "7");
    CListItemEdit* e = tree.EditSubItem(Row(mp3), 1);
    ASSERT_NE(nullptr, e);
    Drain();
    EXPECT_EQ(CTreeGridCtrl::kCellEditorId, e->GetDlgCtrlID());
    EXPECT_TRUE(e->GetStyle() & ES_RIGHT);
    EXPECT_STREQ("7", EditText(e));
    e->SetSel(0, -1);
    Type(e->m_hWnd, "42");
    Key(e->m_hWnd, VK_RETURN);
    // Column 0 is the node's own text, so m_subItems starts at column 1 and its index 0 holds
    // "42". The label "MP3" must stay as it was.
    ASSERT_EQ(1u, mp3->m_pInfo->m_subItems.size());
    EXPECT_STREQ("42", mp3->m_pInfo->m_subItems[0]);
    EXPECT_STREQ("42", tree.GetItemText(Row(mp3), 1));
    EXPECT_STREQ("MP3", mp3->m_pInfo->m_strText);
}

// The editor belongs to its node: rows inserted above it meanwhile do not redirect the rename,
// and a deleted node takes its editor with it, renaming nothing.
TEST_F(EditorWindow, EditBelongsToItsNode)
{
    CListItemEdit* e = Open(beta);
    ASSERT_NE(nullptr, e);
    tree.InsertChildItem(library, Info("aardvark", 2, 1), TRUE);
    tree.InsertChildItem(drive, Info("A", 0, 1), TRUE);
    Type(e->m_hWnd, "bravo");
    Key(e->m_hWnd, VK_RETURN);
    EXPECT_STREQ("bravo", beta->m_pInfo->m_strText);
    // Row(beta) is asked for again because the inserts move rows; a number kept from before could
    // now mean another node.
    EXPECT_STREQ("bravo", tree.GetItemText(Row(beta), 0));
    EXPECT_STREQ("alpha", alpha->m_pInfo->m_strText);

    e = Open(alpha);
    ASSERT_NE(nullptr, e);
    Type(e->m_hWnd, "gone");
    // The text "gone" is typed but not committed when the node goes, and the closing editor loses
    // the focus. The log must stay empty all the same; Open has already cleared the "bravo" entry
    // from it.
    tree.DeleteNode(alpha, Row(alpha), TRUE);
    Drain();
    EXPECT_TRUE(EditorGone());
    EXPECT_TRUE(tree.log.empty()) << "no rename for a deleted node";
    // A node pointer kept here would point to the deleted node.
    EXPECT_EQ(nullptr, tree.GetEditNode());
}

// The handles are plain numbers, as no window is needed to fill in the notice. The window and the
// ID differ in the first call, so swapping them would show.
TEST(EndEditNotice, CarriesTheListTheEditorAndTheText)
{
    NMLVDISPINFOA d = MakeEndEditNotice((HWND)0x1234, 0x1233, 5, 0, "name");
    EXPECT_EQ((HWND)0x1234, d.hdr.hwndFrom);
    EXPECT_EQ(0x1233u, d.hdr.idFrom);
    EXPECT_EQ((UINT)LVN_ENDLABELEDITA, d.hdr.code);
    EXPECT_EQ((UINT)LVIF_TEXT, d.item.mask);
    EXPECT_EQ(5, d.item.iItem);
    EXPECT_EQ(0, d.item.iSubItem);
    EXPECT_STREQ("name", d.item.pszText);
    // The length of "name" without its terminating null.
    EXPECT_EQ(4, d.item.cchTextMax);
    // A null text is how a list view notice says that the edit was cancelled. The mask and the
    // data can be given as well, and without them the mask is LVIF_TEXT alone.
    NMLVDISPINFOA c = MakeEndEditNotice((HWND)0x1234, 0x1234, 2, 1, nullptr, LVIF_TEXT | LVIF_PARAM, 77);
    EXPECT_EQ(nullptr, c.item.pszText);
    EXPECT_EQ((UINT)(LVIF_TEXT | LVIF_PARAM), c.item.mask);
    EXPECT_EQ(77, c.item.lParam);
}

}  // namespace
