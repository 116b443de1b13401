// The tree-grid list in a real window: rows, painting, the expand box, the keypad and the
// keyboard filter, clicks, the slow-click rename and the wait for the thumbnail worker.
#include "TestSupport.h"
#include "TreeGridTestUtil.h"
#include <random>
#include <set>

using namespace treegrid_test;
using testing_support::CapturedPixels;
using testing_support::CaptureClient;

namespace {

typedef std::vector<std::string> Texts;

TEST_F(TreeWindow, RowsCarryTheNodesTextsAndIndents)
{
    // The fixture starts with three open roots: Drive over C and D, Ext over MP3, Library over
    // alpha and beta. The row numbers used further down rest on this: Drive 0, MP3 4, beta 7.
    EXPECT_EQ((Texts{"Drive", "C", "D", "Ext", "MP3", "Library", "alpha", "beta"}), Rows());
    for (int i = 0; i < tree.GetItemCount(); ++i) {
        LVITEMA item{};
        item.mask = LVIF_INDENT | LVIF_PARAM;
        item.iItem = i;
        ASSERT_TRUE(tree.GetItem(&item));
        CTreeGridNode* node = reinterpret_cast<CTreeGridNode*>(item.lParam);
        EXPECT_EQ(tree.GetRowNode(i), node);
        EXPECT_EQ(node->m_nIndent, item.iIndent);
        EXPECT_EQ(i, node->m_nRow);
    }
    const DWORD style = tree.GetStyle();
    // The list type is a two-bit number, not a set of flags: LVS_LIST is 3 and contains the
    // LVS_REPORT bit, so the masked value is compared as a whole.
    EXPECT_EQ((DWORD)LVS_REPORT, style & LVS_TYPEMASK);
    for (DWORD bit : {LVS_SINGLESEL, LVS_SHOWSELALWAYS, LVS_SHAREIMAGELISTS, LVS_OWNERDRAWFIXED})
        EXPECT_TRUE(style & bit) << std::hex << bit;
}

// The same random operations as the model's own test, against the real list view.
TEST_F(TreeWindow, RealRowsFollowTheTreeThroughRandomOperations)
{
    // A fixed seed, used with plain remainders, gives the same operations on each run, so the step
    // number in a failure message can be reached again.
    std::mt19937 rng(77);
    const char* labels[] = {"q", "B", "a", "Zed", "m"};
    for (int step = 0; step < 150; ++step) {
        std::vector<CTreeGridNode*> all;
        // Collects nodes under collapsed parents too, so the operations also hit nodes without a
        // row. GetNextChild moves p on before the recursion starts.
        std::function<void(CTreeGridNode*)> collect = [&](CTreeGridNode* n) {
            all.push_back(n);
            for (POSITION p = tree.GetChildHeadPosition(n); p;) collect(tree.GetNextChild(n, p));
        };
        for (POSITION p = tree.GetRootHeadPosition(); p;) collect(tree.GetNextRoot(p));
        // Roots are never deleted (case 2 leaves them alone), so the list is not empty and the
        // remainder is defined.
        CTreeGridNode* node = all[rng() % all.size()];
        switch (rng() % 5) {
        case 0:
        case 1: {
            // A child may get a row only if its parent has one and is open; a parent that is open
            // but lies under a collapsed node has none.
            BOOL open = Row(node) >= 0 && !tree.IsCollapsed(node);
            tree.InsertChildItem(node, Info(labels[rng() % 5], 2, 1), open);
            break;
        }
        case 2:
            if (!tree.IsRoot(node)) tree.DeleteNode(node, Row(node), TRUE);
            break;
        case 3:
            tree.CollapseNode(node);
            break;
        case 4:
            tree.RevealNode(node);
            break;
        }
        std::vector<CTreeGridNode*> shown;
        // The expected rows are the tree in depth-first order, without what lies under a collapsed
        // node. They come from the tree's own child lists, so the test shows that list and tree
        // agree, not that siblings are in a particular order.
        std::function<void(CTreeGridNode*)> walk = [&](CTreeGridNode* n) {
            shown.push_back(n);
            if (tree.IsCollapsed(n)) return;
            for (POSITION p = tree.GetChildHeadPosition(n); p;) walk(tree.GetNextChild(n, p));
        };
        for (POSITION p = tree.GetRootHeadPosition(); p;) walk(tree.GetNextRoot(p));
        ASSERT_EQ((int)shown.size(), tree.GetItemCount()) << "step " << step;
        for (int i = 0; i < (int)shown.size(); ++i) {
            ASSERT_EQ(shown[i], tree.GetRowNode(i)) << "step " << step << " row " << i;
            ASSERT_STREQ(shown[i]->m_pInfo->m_strText, tree.GetItemText(i, 0)) << "step " << step;
        }
    }
}

TEST_F(TreeWindow, RowHeightFollowsTheFont)
{
    // The row height is text height plus external leading plus 4: 16 and 0 would give 20. The
    // metrics are read through a DC of the list window with the font selected into it, as
    // GetTextMetricsA describes the selected font.
    auto expected = [&](HFONT f) {
        HDC dc = ::GetDC(tree.m_hWnd);
        HGDIOBJ old = ::SelectObject(dc, f);
        TEXTMETRICA tm{};
        ::GetTextMetricsA(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(tree.m_hWnd, dc);
        return (int)(tm.tmHeight + tm.tmExternalLeading + 4);
    };
    CRect r;
    tree.GetItemRect(0, &r, LVIR_BOUNDS);
    EXPECT_EQ(expected(font), r.Height());
    CFont big;
    big.CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    tree.SetFont(&big);
    tree.GetItemRect(0, &r, LVIR_BOUNDS);
    EXPECT_EQ(expected(big), r.Height()) << "rows measured again for the new font";
    // big is local to the test, so the list is given the fixture's font back before big is
    // destroyed.
    tree.SetFont(&font);
}

// --- painting ----------------------------------------------------------------------------------

TEST_F(TreeWindow, LinesBoxesAndImagesAtTheirPlaces)
{
    // Closing Ext puts both box forms, minus on Drive and plus on Ext, into one picture. The
    // rectangles below are asked for in this same state, so they fit the captured pixels.
    tree.CollapseNode(ext);
    CapturedPixels px = CaptureClient(tree.m_hWnd);
    px.SaveBmp(KYZL_BUILD_DIR "\\treegrid_paint.bmp");
    const COLORREF line = RGB(0xC0, 0xC0, 0xC0), frame = RGB(0xC6, 0xC6, 0xC6), sign = RGB(0, 0, 0);
    const COLORREF inside = RGB(0xFF, 0xFF, 0xFF), window = ::GetSysColor(COLOR_WINDOW);

    // Expanded root "Drive": a minus box centred at (L + 8, Y), a line down to its children.
    CPoint c = BoxCentre(drive);
    // The box reaches 5 pixels from its centre to each side, 11 across; the sign's strokes reach 2
    // to each side, 5 long.
    EXPECT_EQ(frame, px.At(c.x - 5, c.y)) << "left edge of the box";
    EXPECT_EQ(frame, px.At(c.x + 5, c.y)) << "right edge of the box";
    EXPECT_EQ(frame, px.At(c.x, c.y - 5)) << "top edge of the box";
    EXPECT_EQ(sign, px.At(c.x - 2, c.y));
    EXPECT_EQ(sign, px.At(c.x + 2, c.y));
    EXPECT_EQ(inside, px.At(c.x + 3, c.y)) << "the stroke ends before X + 3";
    EXPECT_EQ(inside, px.At(c.x, c.y - 2)) << "a minus has no vertical stroke";
    CRect b;
    tree.GetItemRect(Row(drive), &b, LVIR_BOUNDS);
    // Each level is 16 pixels wide: the root's centre is at L + 8, the children's line at L + 24.
    // bottom is exclusive, so bottom - 1 is the row's last pixel line.
    EXPECT_EQ(line, px.At(c.x + 16, b.bottom - 1)) << "towards the first child";
    // The root's image.
    EXPECT_EQ(kImageColours[0], px.At(b.left + 16 + 8, c.y));

    // Collapsed root "Ext": a plus.
    CPoint e = BoxCentre(ext);
    EXPECT_EQ(sign, px.At(e.x, e.y - 2));
    EXPECT_EQ(sign, px.At(e.x, e.y + 2));
    EXPECT_EQ(inside, px.At(e.x, e.y + 3));
    EXPECT_EQ(kImageColours[1], px.At(b.left + 16 + 8, e.y));

    // Child "C" (not the last child): its line reaches from the row's top to its bottom and
    // across to its image; "D" (the last child) stops half-way.
    CPoint cc = BoxCentre(driveC);  // X(2), Y of the row (C has no box)
    CRect rc;
    tree.GetItemRect(Row(driveC), &rc, LVIR_BOUNDS);
    EXPECT_EQ(line, px.At(cc.x, rc.top));
    EXPECT_EQ(line, px.At(cc.x, rc.bottom - 1));
    EXPECT_EQ(line, px.At(cc.x + 4, cc.y)) << "horizontal line to the image";
    // A child's image starts one level further right than a root's, at 32 instead of 16; the added
    // 8 puts the sample well inside it.
    EXPECT_EQ(kImageColours[0], px.At(rc.left + 32 + 8, cc.y));
    CPoint dd = BoxCentre(driveD);
    CRect rd;
    tree.GetItemRect(Row(driveD), &rd, LVIR_BOUNDS);
    EXPECT_EQ(line, px.At(dd.x, rd.top));
    EXPECT_EQ(line, px.At(dd.x, dd.y - 1));
    EXPECT_EQ(window, px.At(dd.x, rd.bottom - 1)) << "the last child's line stops at its middle";
    // Library's children show the library image.
    CRect ra;
    tree.GetItemRect(Row(alpha), &ra, LVIR_BOUNDS);
    EXPECT_EQ(kImageColours[2], px.At(ra.left + 32 + 8, BoxCentre(alpha).y));
}

// Each row goes in with the image its node shows: drawing the rows changes none of them (a
// changed row lays the list out again and redraws its scroll bars).
TEST_F(TreeWindow, RowsStartWithTheirNodesImagesSoDrawingChangesNoRow)
{
    for (CTreeGridNode* n : {drive, ext, library, driveC, driveD, mp3, alpha, beta}) {
        const int row = Row(n);
        if (row < 0) continue;
        LVITEMA item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ASSERT_TRUE(tree.GetItem(&item));
        EXPECT_EQ(item.iImage, tree.GetNodeImage(n)) << TestTree::Text(n->m_pInfo);
    }
    // The counter starts only after the images have been read, so it sees the redraw alone;
    // RDW_UPDATENOW paints inside the call, so the count is final on the next line.
    testing_support::MessageCounter changes(tree.m_hWnd, LVM_SETITEMA);
    tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(changes.count, 0);
}

TEST_F(TreeWindow, NarrowColumnShowsTheLabelOnly)
{
    // Column 0 narrower than L + indent x W: no image, no lines, no box for the children.
    tree.SetDrawWidth(30);
    CapturedPixels px = CaptureClient(tree.m_hWnd);
    CRect rc;
    tree.GetItemRect(Row(driveC), &rc, LVIR_BOUNDS);
    // A child's image would start at x 32, past the 30 drawn, so nothing of the tree's decoration
    // may appear: the first 30 pixels of each pixel line in row C keep the window colour.
    for (int x = rc.left; x < rc.left + 30; ++x)
        for (int y = rc.top; y < rc.bottom; ++y)
            ASSERT_EQ(::GetSysColor(COLOR_WINDOW), px.At(x, y)) << x << "," << y;
    // The roots' images are cut at 30 - 16 = 14 pixels.
    CPoint c = BoxCentre(drive);
    EXPECT_EQ(kImageColours[0], px.At(16 + 13, c.y));
    EXPECT_NE(kImageColours[0], px.At(16 + 14, c.y));
    tree.SetDrawWidth(-1);
}

TEST_F(TreeWindow, SelectedRowColoursFollowThePaneState)
{
    tree.SetItemState(Row(alpha), LVIS_SELECTED, LVIS_SELECTED);
    CRect label;
    tree.GetItemRect(Row(alpha), &label, LVIR_LABEL);
    g_bAlbumPaneActive = TRUE;
    CapturedPixels active = CaptureClient(tree.m_hWnd);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), active.At(label.left + 1, label.top + 1));
    g_bAlbumPaneActive = FALSE;
    CapturedPixels inactive = CaptureClient(tree.m_hWnd);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), inactive.At(label.left + 1, label.top + 1));
    g_bAlbumPaneActive = TRUE;
}

TEST_F(TreeWindow, LongLabelEndsInDots)
{
    CTreeGridNode* longNode = tree.InsertChildItem(library, Info(CString('W', 80), 2, 1), TRUE);
    CClientDC dc(tree.m_hWnd);
    // GetTextExtent measures with the font selected into the DC, so without the list's font the
    // widths compared below would belong to another one.
    CFont* old = dc.SelectObject(&font);
    CRect label;
    tree.GetItemRect(Row(longNode), &label, LVIR_LABEL);
    CString shown = tree.FitTextWithEllipsis(&dc, longNode->m_pInfo->m_strText, label.Width(), 4);
    EXPECT_EQ("...", shown.Right(3));
    EXPECT_LT(dc.GetTextExtent(shown).cx + 4, label.Width());
    EXPECT_EQ(CString("alpha"), tree.FitTextWithEllipsis(&dc, "alpha", label.Width(), 4));
    dc.SelectObject(old);
}

// --- the expand box and the double click ---------------------------------------------------------

TEST_F(TreeWindow, BoxClickTogglesWithoutSelectingOrHooks)
{
    // The selection is set as an item state, not by a click, and the log is cleared afterwards, so
    // whatever the log holds comes from the box click.
    tree.SetItemState(Row(alpha), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    tree.ClearLog();
    Click(BoxCentre(library));
    EXPECT_EQ((Texts{"Drive", "C", "D", "Ext", "MP3", "Library"}), Rows());
    EXPECT_EQ((Texts{"collapsed:Library"}), tree.log) << "no click or select hook";
    EXPECT_EQ(-1, Selected()) << "the selected row went with the collapse";
    Click(BoxCentre(library));
    EXPECT_EQ((Texts{"Drive", "C", "D", "Ext", "MP3", "Library", "alpha", "beta"}), Rows());
    EXPECT_EQ(2u, tree.log.size());
    EXPECT_EQ("expanded:Library", tree.log[1]);
    // Collapsing through the box on another row keeps that selection.
    tree.SetItemState(Row(mp3), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Closing Drive takes away rows 1 and 2, so MP3 moves from row 4 to row 2. Row(mp3) is asked
    // after the click; the selection has to move along with the node, not stay at number 4.
    Click(BoxCentre(drive));
    EXPECT_EQ(Row(mp3), Selected());
    EXPECT_STREQ("MP3", tree.GetItemText(Selected(), 0));
}

TEST_F(TreeWindow, DoubleClickOnTheBoxLeavesTheNodeAsItWas)
{
    // Both presses count for the box: the first closes Library, as the test above shows, and the
    // second opens it again.
    DoubleClick(BoxCentre(library));
    EXPECT_EQ((Texts{"Drive", "C", "D", "Ext", "MP3", "Library", "alpha", "beta"}), Rows());
    EXPECT_FALSE(tree.IsCollapsed(library));
}

TEST_F(TreeWindow, DoubleClickOnALabelTogglesTheNode)
{
    DoubleClick(LabelPoint(ext));
    EXPECT_TRUE(tree.IsCollapsed(ext));
    EXPECT_EQ((Texts{"Drive", "C", "D", "Ext", "Library", "alpha", "beta"}), Rows());
    DoubleClick(LabelPoint(ext));
    EXPECT_FALSE(tree.IsCollapsed(ext));
    tree.allowExpand = FALSE;
    // The refusal covers opening only: CollapseNode still closes Ext, and the double click then
    // has to leave it closed.
    tree.CollapseNode(ext);
    DoubleClick(LabelPoint(ext));
    EXPECT_TRUE(tree.IsCollapsed(ext)) << "CanExpand refused";
}

// --- keys ----------------------------------------------------------------------------------------

struct KeyCase {
    // This becomes part of the gtest test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int windowNo;
    UINT vk;
    const char* selected;
    Texts rowsAfter;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class TreeKeys : public TreeWindow, public ::testing::WithParamInterface<KeyCase> {};

// The keypad keys act on the selected node in window 2 only; the main keyboard's plus and
// minus do nothing special. Drive starts collapsed, C has a child "x".
TEST_P(TreeKeys, ActOnTheSelectedNode)
{
    const KeyCase& k = GetParam();
    // x makes plus and star differ: plus opens one level and shows C without x, star opens
    // everything below Drive and shows x as well.
    tree.InsertChildItem(driveC, Info("x", 0, 0), TRUE);
    tree.CollapseNode(drive);
    nav.windowNo = k.windowNo;
    CTreeGridNode* sel = k.selected == std::string("Drive") ? drive : library;
    tree.SetItemState(Row(sel), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Key(tree.m_hWnd, k.vk);
    EXPECT_EQ(k.rowsAfter, Rows());
}

// The rows after the set-up: Drive closed, the other two open. Cases where the key must do nothing
// expect exactly this.
const Texts kStart = {"Drive", "Ext", "MP3", "Library", "alpha", "beta"};

// The keys that act are tried in window 2; plus and minus are tried again in windows 4 and 1, and
// the main keyboard's keys in window 2, so that just the key differs. The left and right arrows
// give the same rows as minus and plus.
INSTANTIATE_TEST_SUITE_P(
    Keypad, TreeKeys,
    ::testing::Values(
        KeyCase{"plus_expands", 2, VK_ADD, "Drive", {"Drive", "C", "D", "Ext", "MP3", "Library", "alpha", "beta"}},
        KeyCase{"star_expands_all", 2, VK_MULTIPLY, "Drive",
                {"Drive", "C", "x", "D", "Ext", "MP3", "Library", "alpha", "beta"}},
        KeyCase{"minus_collapses", 2, VK_SUBTRACT, "Library", {"Drive", "Ext", "MP3", "Library"}},
        KeyCase{"right_expands", 2, VK_RIGHT, "Drive", {"Drive", "C", "D", "Ext", "MP3", "Library", "alpha", "beta"}},
        KeyCase{"left_collapses", 2, VK_LEFT, "Library", {"Drive", "Ext", "MP3", "Library"}},
        KeyCase{"plus_in_another_window", 4, VK_ADD, "Drive", kStart},
        KeyCase{"minus_in_another_window", 1, VK_SUBTRACT, "Library", kStart},
        KeyCase{"main_keyboard_plus", 2, VK_OEM_PLUS, "Drive", kStart},
        KeyCase{"main_keyboard_minus", 2, VK_OEM_MINUS, "Library", kStart}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeWindow, UpAndDownMoveTheSelection)
{
    tree.SetItemState(Row(mp3), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // From MP3 at row 4: down to Library at 5, then twice up, over MP3 to Ext at 3.
    Key(tree.m_hWnd, VK_DOWN);
    EXPECT_EQ(Row(library), Selected());
    Key(tree.m_hWnd, VK_UP);
    Key(tree.m_hWnd, VK_UP);
    EXPECT_EQ(Row(ext), Selected());
    EXPECT_GE(nav.translated, 3) << "other keys are offered to the frame's accelerators";
}

TEST_F(TreeWindow, TabShiftEnterAndEscGoToTheFrameAndTheHost)
{
    // A stand-in for the host's window, counting the Esc it is sent.
    struct HostWindow : CWnd {
        int escapes = 0;
        LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
        {
            if (msg == WM_KEYDOWN && w == VK_ESCAPE) ++escapes;
            return CWnd::WindowProc(msg, w, l);
        }
    } hostWnd;
    ASSERT_TRUE(hostWnd.CreateEx(0, nullptr, "host stand-in", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    Key(tree.m_hWnd, VK_TAB);
    EXPECT_EQ(1, nav.next);
    ::PostMessageA(tree.m_hWnd, WM_KEYDOWN, VK_SHIFT, 1);
    // Shift goes down here without coming up, so it counts as held for the Tab that follows; the
    // WM_KEYUP further down ends that.
    Drain();
    EXPECT_TRUE(nav.shift);
    ::PostMessageA(tree.m_hWnd, WM_KEYDOWN, VK_TAB, 1);
    Drain();
    EXPECT_EQ(1, nav.prev);
    ::PostMessageA(tree.m_hWnd, WM_KEYUP, VK_SHIFT, 0xC0000001);
    Drain();
    EXPECT_FALSE(nav.shift);
    Key(tree.m_hWnd, VK_RETURN);
    EXPECT_EQ(1, nav.activate);

    Key(tree.m_hWnd, VK_ESCAPE);  // no host: consumed, nothing sent
    EXPECT_EQ(0, hostWnd.escapes);
    host.window = hostWnd.m_hWnd;
    Key(tree.m_hWnd, VK_ESCAPE);
    EXPECT_EQ(1, hostWnd.escapes);
    host.window = nullptr;
    hostWnd.DestroyWindow();
}

// --- clicks, the current node and the slow-click rename ---------------------------------------

TEST_F(TreeWindow, ClickMakesTheNodeCurrentAndTellsTheHost)
{
    host.window = parent.m_hWnd;  // any window: the host is known
    tree.ClearLog();
    CPoint p = LabelPoint(driveD);
    Click(p);
    EXPECT_EQ(driveD, tree.m_pCurrentNode);
    EXPECT_EQ(Row(driveD), Selected());
    // The order matters: the hook for the click runs before the one for the selection, and "edit"
    // comes last. For a node that is already current the middle entry is missing, as the rename
    // test shows.
    EXPECT_EQ((Texts{"clicked:D", "selected:D", "edit"}), tree.log);
    EXPECT_EQ(0, g_nAlbumRootKind);
    ASSERT_EQ(1u, host.actions.size());
    EXPECT_EQ(MAKELPARAM(p.x, p.y), host.actions[0]);
    EXPECT_EQ(2, nav.windowNo);
    Click(LabelPoint(alpha));
    // The kind belongs to the root the node lies under: 0 for Drive, 1 for Ext, 2 for Library.
    // Clicking Library itself gives 2 as well.
    EXPECT_EQ(2, g_nAlbumRootKind);
    EXPECT_EQ(driveD, tree.m_pPrevCurrentNode);
    Click(LabelPoint(library));
    EXPECT_EQ(2, g_nAlbumRootKind);
    Click(LabelPoint(mp3));
    EXPECT_EQ(1, g_nAlbumRootKind);
    EXPECT_EQ(0, preview.stops) << "no worker: nothing to stop";
    EXPECT_EQ(0, preview.endEventAsks);
}

TEST_F(TreeWindow, SecondClickOnALibraryGroupRenamesAfterAPause)
{
    Click(LabelPoint(alpha));
    tree.ClearLog();
    Click(LabelPoint(alpha));
    EXPECT_EQ((Texts{"clicked:alpha", "edit"}), tree.log) << "a second click selects nothing";
    EXPECT_EQ(alpha, tree.GetRenameNode());
    ASSERT_TRUE(WalkUntil([&] { return tree.GetOpenEditor() != nullptr; }));
    // The pending node is given up once the editor opens; from then on GetEditNode names the node.
    EXPECT_EQ(nullptr, tree.GetRenameNode());
    CListItemEdit* edit = tree.GetOpenEditor();
    CString text;
    edit->GetWindowText(text);
    EXPECT_STREQ("alpha", text);
    int from = -1, to = -1;
    edit->GetSel(from, to);
    EXPECT_EQ(0, from);
    EXPECT_EQ(5, to) << "the whole label is selected";
    EXPECT_EQ(::GetFocus(), edit->m_hWnd);
    EXPECT_EQ(alpha, tree.GetEditNode());
}

struct SecondClickCase {
    const char* name;
    const char* node;
    BOOL paneActive;
    BOOL refocused;
    bool arms;
    Texts log;
};

void PrintTo(const SecondClickCase& c, std::ostream* os) { *os << c.name; }

class SecondClick : public TreeWindow, public ::testing::WithParamInterface<SecondClickCase> {};

TEST_P(SecondClick, ArmsTheRenameOnlyForLibraryGroups)
{
    const SecondClickCase& c = GetParam();
    CTreeGridNode* node = std::string(c.node) == "alpha" ? alpha : std::string(c.node) == "C" ? driveC : library;
    Click(LabelPoint(node));
    tree.ClearLog();
    // The flags are set between the clicks, so just the second click meets them. A set
    // g_bAlbumPaneRefocused makes that click select again, as if it were the first, and arm
    // nothing; the flag is clear afterwards in each case.
    g_bAlbumPaneActive = c.paneActive;
    g_bAlbumPaneRefocused = c.refocused;
    Click(LabelPoint(node));
    EXPECT_EQ(c.arms, tree.GetRenameNode() == node);
    EXPECT_EQ(c.log, tree.log);
    EXPECT_FALSE(g_bAlbumPaneRefocused);
}

// Renaming needs all of it at once: a node below Library, not Library itself, an active pane, and
// no fresh focus. Each case but the first changes one of these.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondClick,
    ::testing::Values(SecondClickCase{"library_group", "alpha", TRUE, FALSE, true, {"clicked:alpha", "edit"}},
                      SecondClickCase{"drive_group", "C", TRUE, FALSE, false, {"clicked:C", "edit"}},
                      SecondClickCase{"library_root", "Library", TRUE, FALSE, false, {"clicked:Library", "edit"}},
                      SecondClickCase{"pane_inactive", "alpha", FALSE, FALSE, false, {"clicked:alpha", "edit"}},
                      SecondClickCase{"pane_refocused", "alpha", TRUE, TRUE, false,
                                      {"clicked:alpha", "selected:alpha", "edit"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeWindow, DoubleClickIsNoSlowClick)
{
    Click(LabelPoint(alpha));
    // Its first press is the second click on alpha and arms the rename; the second press has to
    // take that back.
    DoubleClick(LabelPoint(alpha));
    EXPECT_EQ(nullptr, tree.GetRenameNode()) << "the double click cancelled the pending rename";
    // Waits 300 ms beyond the delay: a timer that was left running would have fired and opened the
    // editor by then.
    AfxPumpMessagesFor(tree.kRenameDelayMs + 300);
    EXPECT_EQ(nullptr, tree.GetOpenEditor());
}

TEST_F(TreeWindow, ClickInBetweenCancelsTheRename)
{
    Click(LabelPoint(alpha));
    Click(LabelPoint(alpha));
    ASSERT_EQ(alpha, tree.GetRenameNode());
    Click(LabelPoint(beta));
    EXPECT_EQ(nullptr, tree.GetRenameNode());
    AfxPumpMessagesFor(tree.kRenameDelayMs + 300);
    EXPECT_EQ(nullptr, tree.GetOpenEditor());
}

// The timer remembers the node, not the row: rows inserted meanwhile do not move the rename to
// another node, and a deleted node opens no editor at all.
TEST_F(TreeWindow, RenameFollowsItsNodeWhenRowsMove)
{
    Click(LabelPoint(beta));
    Click(LabelPoint(beta));
    ASSERT_EQ(beta, tree.GetRenameNode());
    // aaa sorts before alpha and takes row 6, so alpha moves to 7 and beta from 7 to 8. A rename
    // tied to row 7 would open on alpha.
    CTreeGridNode* aaa = tree.InsertChildItem(library, Info("aaa", 2, 1), TRUE);
    ASSERT_EQ(Row(beta) - 2, Row(aaa));
    ASSERT_TRUE(WalkUntil([&] { return tree.GetOpenEditor() != nullptr; }));
    EXPECT_EQ(beta, tree.GetEditNode());
    CString text;
    tree.GetOpenEditor()->GetWindowText(text);
    EXPECT_STREQ("beta", text);
    ::SetWindowTextA(tree.GetOpenEditor()->m_hWnd, "gamma");
    Key(tree.GetOpenEditor()->m_hWnd, VK_RETURN);
    EXPECT_STREQ("gamma", beta->m_pInfo->m_strText);
    EXPECT_STREQ("aaa", aaa->m_pInfo->m_strText);
    EXPECT_STREQ("gamma", tree.GetItemText(Row(beta), 0));
}

TEST_F(TreeWindow, DeletedNodeDropsItsPendingRename)
{
    Click(LabelPoint(beta));
    Click(LabelPoint(beta));
    ASSERT_EQ(beta, tree.GetRenameNode());
    tree.DeleteNode(beta, Row(beta), TRUE);
    EXPECT_EQ(nullptr, tree.GetRenameNode());
    AfxPumpMessagesFor(tree.kRenameDelayMs + 300);
    EXPECT_EQ(nullptr, tree.GetOpenEditor());
}

// --- the wait for the thumbnail worker -------------------------------------------------------

// A worker that, once told to stop, sends the UI thread a message and only then signals its
// end: a wait that did not take sent messages would never return.
struct SendingWorker {
    FakePreview& preview;
    HWND uiWindow;
    volatile LONG delivered = 0;
    HANDLE thread = nullptr;
    static DWORD WINAPI Run(void* p)
    {
        SendingWorker* w = static_cast<SendingWorker*>(p);
        ::WaitForSingleObject(w->preview.stopEvent, 20000);
        // Wait until the click has run its message pump and asks for the end event.
        ::WaitForSingleObject(w->preview.askedEvent, 20000);
        DWORD_PTR r = 0;
        // The message can be delivered only when the UI thread takes sent messages while it waits.
        // If it does not, the time limit ends the call after 20 seconds and delivered stays 0, so
        // a deadlock shows up as a failed check.
        if (::SendMessageTimeoutA(w->uiWindow, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r)) w->delivered = 1;
        ::InterlockedExchange(&w->preview.running, 0);
        ::SetEvent(w->preview.endEvent);
        return 0;
    }
    void Start()
    {
        // Set before the thread exists; set afterwards, it could overwrite the 0 the thread writes
        // at its end.
        preview.running = 1;
        thread = ::CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    // Sets both events so that the thread leaves its waits even if no click asked it to stop. The
    // wait of 30 seconds is longer than the 20 the sent message may take, which matters because
    // this thread does not pump here.
    ~SendingWorker()
    {
        if (thread) {
            ::SetEvent(preview.stopEvent);
            ::SetEvent(preview.askedEvent);
            ::WaitForSingleObject(thread, 30000);
            ::CloseHandle(thread);
        }
    }
};

TEST_F(TreeWindow, ClickLetsTheWorkerEndWithoutDeadlock)
{
    tree.m_dwWorkerPumpMs = 50;
    preview.previews = TRUE;
    SendingWorker worker{preview, parent.m_hWnd};
    worker.Start();
    tree.ClearLog();
    Click(LabelPoint(alpha));
    EXPECT_EQ(1, preview.detailSwitches) << "previews switch to the detail view first";
    EXPECT_EQ(1, preview.stops);
    EXPECT_EQ(1, worker.delivered) << "the worker's sent message was handled during the wait";
    EXPECT_EQ(0, preview.running);
    EXPECT_EQ((Texts{"clicked:alpha", "selected:alpha", "edit"}), tree.log);
    EXPECT_EQ(nullptr, ::GetCapture()) << "the capture is released";
}

TEST_F(TreeWindow, ClicksDuringTheWaitAreIgnored)
{
    tree.m_dwWorkerPumpMs = 200;
    SendingWorker worker{preview, parent.m_hWnd};
    worker.Start();
    tree.ClearLog();
    // Both clicks are in the queue before anything is handled, so the second is met inside the 200
    // ms pump of the first and must be dropped there, not kept for later.
    PostClick(LabelPoint(alpha));
    PostClick(LabelPoint(driveC));  // arrives while the first click waits
    Drain();
    EXPECT_EQ((Texts{"clicked:alpha", "selected:alpha", "edit"}), tree.log);
    EXPECT_EQ(alpha, tree.m_pCurrentNode);
}

TEST_F(TreeWindow, PreviewsWithoutAWorkerOnlySwitchTheView)
{
    preview.previews = TRUE;
    Click(LabelPoint(driveC));
    EXPECT_EQ(1, preview.detailSwitches);
    EXPECT_EQ(0, preview.stops);
    EXPECT_EQ(0, preview.endEventAsks);
}

TEST_F(TreeWindow, ColumnsByDisplayPositionAndScrolledIntoView)
{
    tree.InsertColumn(1, "Size", LVCFMT_RIGHT, 150);
    tree.InsertColumn(2, "Time", LVCFMT_CENTER, 150);
    // The array lists columns from left to right: 2, then 0, then 1. ColumnToOrder is the reverse
    // lookup, so column 0 is at place 1; a number that is no column gives -1.
    int order[3] = {2, 0, 1};
    tree.SendMessage(LVM_SETCOLUMNORDERARRAY, 3, (LPARAM)order);
    EXPECT_EQ(1, tree.ColumnToOrder(0));
    EXPECT_EQ(2, tree.ColumnToOrder(1));
    EXPECT_EQ(0, tree.ColumnToOrder(2));
    EXPECT_EQ(-1, tree.ColumnToOrder(3));
    EXPECT_EQ(-1, tree.ColumnToOrder(-1));
    // Column 1 is shown last, 150 + 220 px in: it does not fit the 300-px list, so the list
    // scrolls towards it (as far as the list can scroll) and shows it whole.
    CRect cell, client;
    tree.GetClientRect(&client);
    tree.GetSubItemRect(0, 1, LVIR_BOUNDS, cell);
    ASSERT_GT(cell.right, client.right);
    tree.ScrollColumnIntoView(1);
    tree.GetSubItemRect(0, 1, LVIR_BOUNDS, cell);
    EXPECT_GE(cell.left, 0);
    EXPECT_LE(cell.right, client.right);
    // A column already in view scrolls nothing.
    CRect before;
    tree.GetItemRect(0, &before, LVIR_BOUNDS);
    tree.ScrollColumnIntoView(1);
    CRect after;
    tree.GetItemRect(0, &after, LVIR_BOUNDS);
    EXPECT_EQ(before.left, after.left);
}

TEST_F(TreeWindow, RowPictureForDragging)
{
    CImageList* picture = tree.CreateRowDragImage(Row(alpha));
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(1, picture->GetImageCount());
    int cx = 0, cy = 0;
    picture->GetIconSize(&cx, &cy);
    CRect r;
    tree.GetItemRect(Row(alpha), &r, LVIR_BOUNDS);
    EXPECT_EQ(tree.GetColumnWidth(0), cx);
    EXPECT_EQ(r.Height(), cy);
    // CreateRowDragImage hands the picture over to its caller, who has to delete it.
    delete picture;
}

TEST_F(TreeWindow, ReselectRunsBothHooksForTheSelectedRow)
{
    tree.SetItemState(Row(mp3), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    tree.ClearLog();
    tree.ReselectCurrentNode();
    // Unlike a click, this leaves no "edit" in the log: the two hooks run, but the click's last
    // step does not.
    EXPECT_EQ((Texts{"clicked:MP3", "selected:MP3"}), tree.log);
    EXPECT_EQ(mp3, tree.m_pCurrentNode);
    EXPECT_EQ(1, g_nAlbumRootKind);
}

}  // namespace
