// Splitter rows hidden and shown again: the bookkeeping (which rows, which sizes), the panes'
// ids and visibility, the active pane, the refusal to be sized below the minima, and the limit
// of a dragged bar.
#include "controls/HideSplitterWnd.h"
#include "MouseInput.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <list>
#include <memory>

using testing_support::PostedDrag;

// Lets the test framework print a CRect when a comparison fails. It is found through the namespace
// of its argument, so it has to stand in the global namespace beside CRect, outside the unnamed
// one below.
void PrintTo(const CRect& r, std::ostream* os) { *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")"; }

namespace {

// ---------------------------------------------------------------------------------------------
// Bookkeeping without windows

// Row id k starts with minimum 10 * (k + 1) and ideal 100 + k, so every entry tells its row.
std::vector<CRowColInfo> FreshInfo(int rows)
{
    // The fields are minimum, ideal and current size, in that order. Row 2 gets {30, 102, 0}.
    std::vector<CRowColInfo> info;
    for (int k = 0; k < rows; ++k) info.push_back({10 * (k + 1), 100 + k, 0});
    return info;
}

// A row hidden or shown as the splitter does it: the lists first, then the row information.
int Hide(CHideRowLists& lists, int id, std::vector<CRowColInfo>& info, int& rows)
{
    // HideRow lowers rows through the reference, so SaveRowInfo receives the count after hiding.
    // That is why n may equal rows: hiding the bottom row of three gives n = 2 with rows = 2. The
    // vector keeps its full length, and the entries from rows on are leftovers.
    int n = lists.HideRow(id, rows);
    if (n >= 0) lists.SaveRowInfo(n, id, info.data(), rows);
    return n;
}
int Show(CHideRowLists& lists, int id, std::vector<CRowColInfo>& info, int& rows)
{
    // ShowRow raises rows first, so the restored entry fits below the new count. Swapping the two
    // calls would pass RestoreRowInfo a count without the returning row.
    int b = lists.ShowRow(id, rows);
    if (b >= 0) lists.RestoreRowInfo(b, id, info.data(), rows);
    return b;
}

struct Op {
    bool hide;
    int id;
    int result;  // ordinal, or -1 when nothing changes
};

// One run of operations on three rows, with the state expected at the end. The order in hidden
// matters: it is the order of hiding, not of the ids.
struct ListsCase {
    const char* name;
    std::vector<Op> ops;
    std::list<int> shown, hidden;
    std::vector<int> idealByOrdinal;  // of the shown rows
};

TEST(HideRowLists, SequencesOfHidingAndShowing)
{
    // Results are ordinals at the moment of the call, not ids. In "show back in between", hiding
    // row 0 leaves {1, 2}, so row 1 is then hidden at ordinal 0, and row 0 returns in front of row
    // 2, again at ordinal 0.
    const ListsCase cases[] = {
        {"hide the top row", {{true, 0, 0}}, {1, 2}, {0}, {101, 102}},
        {"hide the bottom row", {{true, 2, 2}}, {0, 1}, {2}, {100, 101}},
        {"hide 2 and 0, show 2 again", {{true, 2, 2}, {true, 0, 0}, {false, 2, 1}}, {1, 2}, {0}, {101, 102}},
        {"hide and show the middle row", {{true, 1, 1}, {false, 1, 1}}, {0, 1, 2}, {}, {100, 101, 102}},
        {"show back in between", {{true, 0, 0}, {true, 1, 0}, {false, 0, 0}}, {0, 2}, {1}, {100, 102}},
        {"the last shown row stays", {{true, 0, 0}, {true, 2, 1}, {true, 1, -1}}, {1}, {0, 2}, {101}},
        {"showing a shown row does nothing", {{false, 1, -1}}, {0, 1, 2}, {}, {100, 101, 102}},
        {"unknown ids do nothing", {{true, 7, -1}, {false, 7, -1}, {true, -1, -1}, {false, 3, -1}},
         {0, 1, 2}, {}, {100, 101, 102}},
        {"hiding twice does nothing the second time", {{true, 1, 1}, {true, 1, -1}}, {0, 2}, {1}, {100, 102}},
    };
    for (const ListsCase& c : cases) {
        CHideRowLists lists;
        lists.Init(3, 1);
        std::vector<CRowColInfo> info = FreshInfo(3);
        int rows = 3;
        for (const Op& op : c.ops) {
            int got = op.hide ? Hide(lists, op.id, info, rows) : Show(lists, op.id, info, rows);
            EXPECT_EQ(got, op.result) << c.name << (op.hide ? " hide " : " show ") << op.id;
        }
        EXPECT_EQ(lists.ShownRows(), c.shown) << c.name;
        EXPECT_EQ(lists.HiddenRows(), c.hidden) << c.name;
        // Asserted rather than expected, because the loop below indexes idealByOrdinal with this
        // count.
        ASSERT_EQ(rows, (int)c.shown.size()) << c.name;
        for (int k = 0; k < rows; ++k) {
            EXPECT_EQ(info[k].nIdealSize, c.idealByOrdinal[k]) << c.name << " ordinal " << k;
            // Recovers the row id from the ideal size and from that the minimum: ideal 102 means
            // id 2 and minimum 30. A row whose two sizes got separated while entries were shifted
            // fails here.
            EXPECT_EQ(info[k].nMinSize, 10 * (c.idealByOrdinal[k] - 100 + 1)) << c.name << " ordinal " << k;
        }
    }
}

TEST(HideRowLists, IdsAtOrdinalsRunThroughTheHiddenRowsAfterTheShownOnes)
{
    CHideRowLists lists;
    lists.Init(4, 2);
    std::vector<CRowColInfo> info = FreshInfo(4);
    int rows = 4;
    Hide(lists, 2, info, rows);
    Hide(lists, 0, info, rows);
    // Shown rows 1 and 3 come first in id order, then 2 and 0 in the order they were hidden.
    // Ordinal 4 lies past all four rows and gives -1.
    const int expected[] = {1, 3, 2, 0, -1};
    for (int ordinal = 0; ordinal < 5; ++ordinal)
        EXPECT_EQ(CHideRowLists::GetIdAt(lists.ShownRows(), lists.HiddenRows(), ordinal), expected[ordinal]);
    int rowId, colId;
    lists.GetPaneIdsAt(2, 1, rowId, colId);
    EXPECT_EQ(rowId, 2);
    EXPECT_EQ(colId, 1);
    EXPECT_TRUE(lists.IsPaneShown(3, 1));
    EXPECT_FALSE(lists.IsPaneShown(2, 0));
    EXPECT_FALSE(lists.IsPaneShown(1, 2));  // no such column
    EXPECT_EQ(lists.SavedRow(2).nIdealSize, 102);
    // An id that was never a row yields an entry with size 0 instead of failing.
    EXPECT_EQ(lists.SavedRow(9).nIdealSize, 0);

    struct Case {
        std::list<int> ids;
        int id, ordinal;
    };
    // The ordinal is the place before the first larger id, or the end if there is none. An equal
    // id is passed over: 1 in {0, 1, 2} gives 2.
    const Case inserts[] = {{{1, 2}, 0, 0}, {{1, 2}, 3, 2}, {{}, 5, 0}, {{0, 2}, 1, 1}, {{0, 1, 2}, 1, 2}};
    for (const Case& c : inserts) EXPECT_EQ(CHideRowLists::GetInsertOrdinal(c.ids, c.id), c.ordinal) << c.id;
}

TEST(HideRowLists, AHiddenRowKeepsItsSizesWhileTheOthersChange)
{
    CHideRowLists lists;
    lists.Init(3, 1);
    std::vector<CRowColInfo> info = FreshInfo(3);
    int rows = 3;
    Hide(lists, 0, info, rows);
    // After the hide, ordinal 0 belongs to row 1, so this must not reach the saved sizes of row 0.
    // Showing row 0 moves 555 and 666 up to ordinals 1 and 2 and puts 100 back at ordinal 0.
    info[0] = {5, 555, 0};  // row 1 now at ordinal 0
    info[1] = {6, 666, 0};
    Show(lists, 0, info, rows);
    EXPECT_EQ(info[0].nIdealSize, 100);
    EXPECT_EQ(info[0].nMinSize, 10);
    EXPECT_EQ(info[1].nIdealSize, 555);
    EXPECT_EQ(info[2].nIdealSize, 666);
}

TEST(HideRowLists, RowInformationOutsideTheRowsIsLeftAlone)
{
    CHideRowLists lists;
    lists.Init(3, 1);
    std::vector<CRowColInfo> info = FreshInfo(3);
    // A copy to compare with, since each call below has one argument out of range or null and must
    // change nothing.
    const std::vector<CRowColInfo> before = info;
    lists.SaveRowInfo(0, 3, info.data(), 2);    // no such row
    lists.SaveRowInfo(3, 0, info.data(), 2);    // no such ordinal
    lists.SaveRowInfo(0, 0, nullptr, 2);
    // Saving takes the count after hiding and restoring the count after showing. With two rows
    // left, ordinal 2 is still valid for a save; with three rows shown, ordinal 3 is already
    // outside for a restore.
    lists.RestoreRowInfo(3, 0, info.data(), 3);
    lists.RestoreRowInfo(0, -1, info.data(), 3);
    lists.RestoreRowInfo(-1, 0, info.data(), 3);
    for (size_t k = 0; k < info.size(); ++k) {
        EXPECT_EQ(info[k].nIdealSize, before[k].nIdealSize) << k;
        EXPECT_EQ(info[k].nMinSize, before[k].nMinSize) << k;
    }
    // Still 0 rather than 100: the refused saves for row 0 stored nothing either.
    EXPECT_EQ(lists.SavedRow(0).nIdealSize, 0);
}

TEST(HideSplitterLimits, BarTrackingStopsAtTheMinima)
{
    // Three rows: minima 59, 59, 59; bar 7, border 2; the splitter 300 high.
    std::vector<CRowColInfo> rows = {{59, 100, 100}, {59, 80, 80}, {59, 0, 102}};
    // The limits are spelled out as sums of border, minima and bars so that each term can be
    // checked. Here 2 + 59 + 3 - 2 = 62.
    EXPECT_EQ(HideSplitterTopLimit(rows.data(), 0, 7, 2), 2 + 59 + 3 - 2);
    // Row 1 above its minimum: the rows above are counted at their minima.
    EXPECT_EQ(HideSplitterTopLimit(rows.data(), 1, 7, 2), 2 + (59 + 7) + 59 + 1);
    // Row 1 at its minimum: counted at their current sizes.
    rows[1].nCurSize = 59;
    // Now 2 + 107 + 59 + 1 = 169, where it was 128 with row 1 above its minimum. Once the row next
    // to the bar has nothing left to give, the rows above count with their current 100 instead of
    // 59.
    EXPECT_EQ(HideSplitterTopLimit(rows.data(), 1, 7, 2), 2 + (100 + 7) + 59 + 1);
    // Below bar 0 lie row 1 with its bar and row 2, which gives 167. Below bar 1 only row 2 is
    // left, which gives 233.
    EXPECT_EQ(HideSplitterBottomLimit(rows.data(), 3, 0, 7, 2, 300), 300 - 2 - (59 + 7) - 59 - 6);
    EXPECT_EQ(HideSplitterBottomLimit(rows.data(), 3, 1, 7, 2, 300), 300 - 2 - 59 - 6);

    std::vector<CRowColInfo> cols = {{250, 257, 257}, {423, 0, 505}};
    EXPECT_EQ(HideSplitterLeftLimit(cols.data(), 0, 7), 250);
    EXPECT_EQ(HideSplitterRightLimit(cols.data(), 2, 0, 7, 2, 773), 773 - 2 - 423 - 6);
    std::vector<CRowColInfo> three = {{10, 50, 50}, {20, 20, 20}, {30, 0, 40}};
    // The same switch as for rows: with column 1 at its minimum, column 0 counts with its current
    // 50 and the limit is 77. At width 25 column 0 counts with its minimum 10 and the limit is 37.
    EXPECT_EQ(HideSplitterLeftLimit(three.data(), 1, 7), 50 + 7 + 20);  // at its minimum: current sizes
    three[1].nCurSize = 25;
    EXPECT_EQ(HideSplitterLeftLimit(three.data(), 1, 7), 10 + 7 + 20);

    // Two borders, three minima and two bars: 2 + 177 + 14 + 2 = 195. Without row information the
    // result is 0.
    EXPECT_EQ(HideSplitterMinSize(rows.data(), 3, 7, 2), 2 + 59 * 3 + 14 + 2);
    EXPECT_EQ(HideSplitterMinSize(cols.data(), 2, 7, 2), 2 + 250 + 423 + 7 + 2);
    EXPECT_EQ(HideSplitterMinSize(nullptr, 3, 7, 2), 0);
}

// The corner moves only when the asked position lies right of or below the current one, which
// marks a drag of the left or top edge. For x = 200 and cx = 20 the right edge is 220, so the
// raised width 104 puts x at 116. For x = 5, left of the current 10, x stays and the right edge
// gives way.
TEST(HideSplitterLimits, WindowPositionsBelowTheLeastSizeAreRaised)
{
    struct Case {
        const char* name;
        WINDOWPOS in;
        POINT current;
        int x, y, cx, cy;
    };
    const UINT size = SWP_NOZORDER;
    const Case cases[] = {
        {"large enough", {nullptr, nullptr, 10, 20, 300, 400, size}, {10, 20}, 10, 20, 300, 400},
        {"shrunk from the right and bottom", {nullptr, nullptr, 10, 20, 50, 60, size}, {10, 20}, 10, 20, 104, 195},
        {"shrunk from the left keeps the right edge", {nullptr, nullptr, 200, 20, 20, 400, size}, {10, 20}, 116, 20, 104,
         400},
        {"shrunk from the top keeps the bottom edge", {nullptr, nullptr, 10, 300, 300, 100, size}, {10, 20}, 10, 205, 300,
         195},
        {"moved left and shrunk: the left edge is kept", {nullptr, nullptr, 5, 20, 20, 400, size}, {10, 20}, 5, 20, 104,
         400},
        {"a move alone is no size", {nullptr, nullptr, 30, 40, 0, 0, size | SWP_NOSIZE}, {10, 20}, 30, 40, 0, 0},
        {"a size alone keeps its place", {nullptr, nullptr, 0, 0, 20, 30, size | SWP_NOMOVE}, {10, 20}, 0, 0, 104, 195},
    };
    // 104 and 195 are the least width and height. Each case works on a copy because the function
    // changes the position in place.
    for (const Case& c : cases) {
        WINDOWPOS wp = c.in;
        HideSplitterLimitWindowPos(wp, 104, 195, c.current);
        EXPECT_EQ(wp.x, c.x) << c.name;
        EXPECT_EQ(wp.y, c.y) << c.name;
        EXPECT_EQ(wp.cx, c.cx) << c.name;
        EXPECT_EQ(wp.cy, c.cy) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Windows

// A view that counts the sizes it is given.
class CRowView : public CView {
    // CreateView builds the view from its runtime class, which needs dynamic creation.
    DECLARE_DYNCREATE(CRowView)
public:
    int sizes = 0;
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        ++sizes;
        CView::OnSize(nType, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRowView, CView)
BEGIN_MESSAGE_MAP(CRowView, CView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRect RectIn(CWnd* child, CWnd* parent)
{
    // The window rectangle comes in screen coordinates and includes the pane's border, so it
    // reaches 2 pixels beyond the row size on each side.
    CRect r;
    child->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
}

class HideSplitterTest : public ::testing::Test {
protected:
    CFrameWnd* frame = nullptr;
    std::unique_ptr<CHideSplitterWnd> splitter;
    CCreateContext context;
    // These pointers are taken once while all rows are shown. Hiding changes a pane's control id
    // but not its window, so they keep naming the same row while GetPane goes by ordinal.
    CWnd* panes[3] = {};  // by row id

    // Three rows of views (minimum 59 each) in a frame, laid out (while held, the sizes only).
    void Make(int width = 300, int height = 400, BOOL hold = FALSE)
    {
        // The frame deletes itself when its window is destroyed, hence the raw pointer. As a popup
        // without a border its client area has the full width and height asked for.
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->CreateEx(0, AfxRegisterWndClass(0), "hide splitter test", WS_POPUP | WS_VISIBLE,
                                    300, 100, width, height, nullptr, nullptr));
        splitter = std::make_unique<CHideSplitterWnd>();
        ASSERT_TRUE(splitter->CreateStaticGrid(frame, 3, 1));
        for (int r = 0; r < 3; ++r) {
            ASSERT_TRUE(splitter->CreateView(r, 0, RUNTIME_CLASS(CRowView), CSize(0, 0), &context));
            panes[r] = CWnd::FromHandlePermanent(splitter->GetPane(r, 0)->m_hWnd);
            ASSERT_EQ(splitter->GetGridPane(r, 0), panes[r]);
            splitter->SetRowInfo(r, 100, 59);
        }
        splitter->SetColumnInfo(0, 0, 100);
        // The hold has to be set before RecalcLayout, or the first layout would already place the
        // panes. The counters are cleared in between so that sizes received during creation do not
        // count.
        splitter->HoldLayout(hold);
        for (CWnd* pane : panes) static_cast<CRowView*>(pane)->sizes = 0;
        frame->RecalcLayout();
    }
    int Sizes(int rowId) const { return static_cast<CRowView*>(panes[rowId])->sizes; }
    void TearDown() override
    {
        splitter.reset();
        if (frame && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
        MSG m;
        // Leftover messages are dropped so that they cannot reach the next test. This comes after
        // the windows are gone: a WM_PAINT for a living window is not removed by PeekMessage, and
        // the loop would not end.
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    }
};

TEST_F(HideSplitterTest, HiddenRowsGiveUpTheirPaneIdsAndShowAgain)
{
    Make();
    struct Step {
        bool hide;
        int id;
        int rowCount;
        int paneId[3];   // control id of each row id's pane afterwards
        bool shown[3];
    };
    // Ids run from 0xE900 in steps of 16 per row, first through the shown rows and then through
    // the hidden ones. After hiding 0 and 2, row 1 has 0xE900, row 0 has 0xE910 and row 2 has
    // 0xE920.
    const Step steps[] = {
        {true, 0, 2, {0xE920, 0xE900, 0xE910}, {false, true, true}},  // row 0's pane after the shown ones
        {true, 2, 1, {0xE910, 0xE900, 0xE920}, {false, true, false}}, // hidden in the order of hiding
        {true, 1, 1, {0xE910, 0xE900, 0xE920}, {false, true, false}}, // the last row stays
        {false, 2, 2, {0xE920, 0xE900, 0xE910}, {false, true, true}},
        {false, 5, 2, {0xE920, 0xE900, 0xE910}, {false, true, true}}, // never a row: nothing
        {false, 1, 2, {0xE920, 0xE900, 0xE910}, {false, true, true}}, // shown already: nothing
        {false, 0, 3, {0xE900, 0xE910, 0xE920}, {true, true, true}},
    };
    for (const Step& s : steps) {
        if (s.hide)
            splitter->HideRow(s.id);
        else
            splitter->ShowRow(s.id);
        const char* what = s.hide ? "hide " : "show ";
        EXPECT_EQ(splitter->GetRowCount(), s.rowCount) << what << s.id;
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(panes[r]->GetDlgCtrlID(), s.paneId[r]) << what << s.id << ": row " << r;
            EXPECT_EQ(panes[r]->IsWindowVisible() != FALSE, s.shown[r]) << what << s.id << ": row " << r;
        }
        // The splitter's own lookup by ordinal follows.
        for (int ordinal = 0; ordinal < s.rowCount; ++ordinal)
            EXPECT_EQ(splitter->GetPane(ordinal, 0)->GetDlgCtrlID(), 0xE900 + 16 * ordinal);
    }
}

TEST_F(HideSplitterTest, AHiddenRowComesBackWithItsSizesAndTheShownRowsFillTheSpace)
{
    Make();
    splitter->SetRowInfo(0, 120, 59);
    splitter->SetRowInfo(1, 80, 70);
    splitter->RecalcLayout();
    splitter->HideRow(0);
    // Rows 1 and 2 fill the inside (396 high): row 1 keeps its 80, row 2 takes the rest.
    EXPECT_EQ(RectIn(panes[1], splitter.get()), CRect(0, 0, 300, 84));
    // Row 1 covers 2 to 82 and the bar 7 more, so row 2 starts at 89. Its pane reaches 2 further
    // up, to 87, and at the bottom to 400.
    EXPECT_EQ(RectIn(panes[2], splitter.get()), CRect(0, 87, 300, 400));
    splitter->SetRowInfo(0, 150, 59);  // ordinal 0 is row 1 now
    splitter->ShowRow(0);
    int cur, min;
    // Row 0 returns with the 120 it had when hidden, not the 150 set meanwhile. That went to row
    // 1, which now stands at ordinal 1.
    splitter->GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, 120);
    EXPECT_EQ(min, 59);
    splitter->GetRowInfo(1, cur, min);
    EXPECT_EQ(cur, 150);
    EXPECT_EQ(RectIn(panes[0], splitter.get()), CRect(0, 0, 300, 124));
    EXPECT_EQ(RectIn(panes[1], splitter.get()).top, 2 + 120 + 7 - 2);
}

TEST_F(HideSplitterTest, AHeldLayoutPlacesTheStayingPaneOnceAndTheHiddenRowsKeepTheirSizes)
{
    // As laid out at every step: the rows' sizes and places to match.
    Make();
    splitter->HideRow(0);
    splitter->HideRow(2);
    // Remembered from the run without a hold, as the reference for the held run below.
    const CRect staying = RectIn(panes[1], splitter.get());
    EXPECT_GE(Sizes(1), 2) << "laid out at every step, the pane moves with each";
    splitter->ShowRow(2);
    splitter->ShowRow(0);
    CRect shown[3];
    for (int r = 0; r < 3; ++r) shown[r] = RectIn(panes[r], splitter.get());
    // Called by hand to clear the first set of windows, so that Make can build a fresh one. The
    // framework calls it again for the second set after the test.
    TearDown();

    Make(300, 400, TRUE);
    splitter->HideRow(0);
    splitter->HideRow(2);
    EXPECT_EQ(Sizes(1), 0) << "nothing is placed while held";
    splitter->HoldLayout(FALSE);
    EXPECT_EQ(RectIn(panes[1], splitter.get()), staying);
    // Two rows were hidden, yet the staying pane is sized a single time, when the hold is
    // released.
    EXPECT_EQ(Sizes(1), 1);
    EXPECT_EQ(Sizes(0) + Sizes(2), 0) << "the hidden rows' panes are not placed";
    EXPECT_FALSE(panes[0]->IsWindowVisible());
    EXPECT_FALSE(panes[2]->IsWindowVisible());
    splitter->ShowRow(2);
    splitter->ShowRow(0);
    // The rows hidden during the hold must have saved the same sizes as in the first run, or these
    // places would differ.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(RectIn(panes[r], splitter.get()), shown[r]) << "row " << r;
}

TEST_F(HideSplitterTest, HidingTheActiveRowActivatesTheRowBelowOrTheTopOne)
{
    Make();
    struct Case {
        int active;        // row id active before
        int hide;          // row id hidden
        int activeAfter;   // row id active afterwards
    };
    // Row 1 hands over to row 2 below it. Row 2 has nothing below, so the top row takes over. In
    // the last case another row is hidden and the active one stays.
    const Case cases[] = {{1, 1, 2}, {2, 2, 0}, {0, 0, 1}, {0, 1, 0}};
    for (const Case& c : cases) {
        // Brings back the row hidden by the previous case; for rows already shown the calls do
        // nothing.
        splitter->ShowRow(0);
        splitter->ShowRow(1);
        splitter->ShowRow(2);
        frame->SetActiveView(static_cast<CView*>(panes[c.active]));
        ASSERT_EQ(frame->GetActiveView(), panes[c.active]);
        splitter->HideRow(c.hide);
        EXPECT_EQ(frame->GetActiveView(), panes[c.activeAfter]) << "hide " << c.hide << " active " << c.active;
    }
}

TEST_F(HideSplitterTest, TheSplitterIsNeverSizedBelowItsMinima)
{
    Make();
    // Three rows of 59 with two bars and the borders: 195 high; one column of 100: 104 wide.
    EXPECT_EQ(splitter->GetMinHeight(), 195);
    EXPECT_EQ(splitter->GetMinWidth(), 104);
    splitter->SetWindowPos(nullptr, 0, 0, 50, 60, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(RectIn(splitter.get(), frame), CRect(0, 0, 104, 195));
    // Shrunk from the left and top: the right and bottom edges stay where they were asked.
    splitter->SetWindowPos(nullptr, 0, 0, 300, 400, SWP_NOZORDER);
    // The asked right and bottom edges are 300 and 400. With the least size of 104 by 195, the
    // left edge becomes 196 and the top 205. The call before puts the corner back at 0, so that
    // this one counts as a move right and down.
    splitter->SetWindowPos(nullptr, 250, 300, 50, 100, SWP_NOZORDER);
    EXPECT_EQ(RectIn(splitter.get(), frame), CRect(196, 205, 300, 400));
    // A move alone keeps the size.
    splitter->SetWindowPos(nullptr, 10, 20, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    EXPECT_EQ(RectIn(splitter.get(), frame), CRect(10, 20, 114, 215));
    // With a row hidden the least height shrinks by that row and its bar.
    splitter->HideRow(2);
    EXPECT_EQ(splitter->GetMinHeight(), 195 - 59 - 7);
    splitter->SetWindowPos(nullptr, 0, 0, 300, 10, SWP_NOZORDER);
    // 195 - 59 - 7 = 129, so the asked height of 10 is raised to that and the top edge stays at 0.
    EXPECT_EQ(RectIn(splitter.get(), frame), CRect(0, 0, 300, 129));
    // Every shown row still gets its minimum, though the frame is smaller.
    frame->SetWindowPos(nullptr, 0, 0, 300, 100, SWP_NOZORDER | SWP_NOMOVE);
    int cur, min;
    for (int ordinal = 0; ordinal < splitter->GetRowCount(); ++ordinal) {
        splitter->GetRowInfo(ordinal, cur, min);
        EXPECT_GE(cur, 59) << ordinal;
    }
    // The frame is only 100 high and the splitter keeps its 129, reaching past the frame instead
    // of squeezing its rows.
    EXPECT_EQ(RectIn(splitter.get(), frame).Height(), 129);
}

TEST_F(HideSplitterTest, ADraggedBarStopsWhereTheRowsBelowReachTheirMinima)
{
    Make(300, 300);
    splitter->SetRowInfo(0, 100, 59);
    splitter->SetRowInfo(1, 60, 59);
    // An ideal size of 0 is enough for the last row, since it takes what is left: 296 - 100 - 60 -
    // 14 = 122.
    splitter->SetRowInfo(2, 0, 59);
    splitter->RecalcLayout();
    // Bar 0 at 102..108; dragged far down it stops at 300 - 2 - (59 + 7) - 59 - 6 = 167.
    PostedDrag(splitter->m_hWnd, CPoint(100, 105), {CPoint(100, 200), CPoint(100, 290)});
    // The new sizes are applied when tracking ends, so this has to hold before they are read.
    EXPECT_FALSE(splitter->IsTracking());
    int cur, min;
    splitter->GetRowInfo(1, cur, min);
    EXPECT_EQ(cur, 59);
    splitter->GetRowInfo(2, cur, min);
    EXPECT_EQ(cur, 59);
    splitter->GetRowInfo(0, cur, min);
    // What remains once both rows below are at their minima: 300 - 4 - 14 - 118 = 164.
    EXPECT_EQ(cur, 164);
    EXPECT_LE(RectIn(panes[2], splitter.get()).bottom, 302);
}

// A cell holding a nested splitter (not made by CreateView) is renumbered and hidden with its
// row like any view: no hidden pane keeps a shown id, and GetPane finds only shown panes.
TEST_F(HideSplitterTest, ANestedSplitterCellHidesWithItsRow)
{
    // Make fills every cell with a view, so this grid is built by hand. Using the fixture's frame
    // and splitter lets TearDown clear them as usual.
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, AfxRegisterWndClass(0), "nested", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                nullptr));
    splitter = std::make_unique<CHideSplitterWnd>();
    ASSERT_TRUE(splitter->CreateStaticGrid(frame, 3, 1));
    CSplitterWnd nested[2];  // cells (0, 0) and (2, 0): not made by CreateView
    // The control id ties the nested splitter to its cell, so it is taken from IdFromRowCol while
    // all rows are still shown.
    ASSERT_TRUE(nested[0].CreateStatic(splitter.get(), 1, 1, WS_CHILD | WS_VISIBLE, splitter->IdFromRowCol(0, 0)));
    ASSERT_TRUE(splitter->CreateView(1, 0, RUNTIME_CLASS(CRowView), CSize(0, 0), &context));
    ASSERT_TRUE(nested[1].CreateStatic(splitter.get(), 1, 1, WS_CHILD | WS_VISIBLE, splitter->IdFromRowCol(2, 0)));
    CWnd* view = CWnd::FromHandlePermanent(splitter->GetPane(1, 0)->m_hWnd);
    CWnd* const rows[3] = {&nested[0], view, &nested[1]};  // by row id

    struct Step {
        bool hide;
        int id;
        int paneId[3];  // control id of each row id's pane afterwards
        bool shown[3];
    };
    // The fourth step hides row 1 while row 2 is already hidden, so row 2 moves up to 0xE910 and
    // row 1 gets the last id. Showing 2 and then 1 restores the starting ids.
    const Step steps[] = {
        {true, 0, {0xE920, 0xE900, 0xE910}, {false, true, true}},
        {true, 2, {0xE910, 0xE900, 0xE920}, {false, true, false}},
        {false, 0, {0xE900, 0xE910, 0xE920}, {true, true, false}},
        {true, 1, {0xE900, 0xE920, 0xE910}, {true, false, false}},
        {false, 2, {0xE900, 0xE920, 0xE910}, {true, false, true}},
        {false, 1, {0xE900, 0xE910, 0xE920}, {true, true, true}},
    };
    for (const Step& s : steps) {
        if (s.hide)
            splitter->HideRow(s.id);
        else
            splitter->ShowRow(s.id);
        SCOPED_TRACE(testing::Message() << (s.hide ? "hide " : "show ") << s.id);
        int shownCount = 0;
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(rows[r]->GetDlgCtrlID(), s.paneId[r]) << "row " << r;
            EXPECT_EQ(rows[r]->IsWindowVisible() != FALSE, s.shown[r]) << "row " << r;
            shownCount += s.shown[r];
        }
        EXPECT_EQ(splitter->GetRowCount(), shownCount);
        for (int ordinal = 0; ordinal < shownCount; ++ordinal) {
            CWnd* pane = splitter->GetPane(ordinal, 0);
            ASSERT_NE(pane, nullptr) << ordinal;
            // A hidden pane that had kept the id of a shown ordinal could be returned here in
            // place of the right one.
            EXPECT_TRUE(pane->IsWindowVisible()) << "GetPane found a hidden pane at " << ordinal;
        }
    }
    for (int r = 0; r < 3; ++r) EXPECT_EQ(splitter->GetGridPane(r, 0), rows[r]) << r;
    // The nested splitters live on this function's stack, so their windows are closed here, before
    // TearDown destroys the parent.
    nested[0].DestroyWindow();
    nested[1].DestroyWindow();
}

}  // namespace
