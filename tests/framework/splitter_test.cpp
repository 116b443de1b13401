// The static splitter: how rows and columns share the space, pane ids and lookup, where panes
// go (edges over the border, nested splitters), hit codes, dragging a bar with the mouse (and
// Esc), the active pane.
#include "framework/Framework.h"
#include "MouseInput.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <climits>
#include <memory>

using testing_support::PostedDrag;

void PrintTo(const CRect& r, std::ostream* os) { *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")"; }

namespace {

// ---------------------------------------------------------------------------------------------
// Sharing the space

struct ShareCase {
    const char* name;
    std::vector<CRowColInfo> in;  // min, ideal (current ignored)
    int available;
    std::vector<int> cur;         // expected current sizes
    std::vector<int> ideal;       // expected ideal sizes afterwards
};

TEST(SplitterShare, TableOfSpaceAndMinima)
{
    const int gap = 7, border = 2;
    const ShareCase cases[] = {
        {"two rows with room", {{10, 100, 0}, {10, 50, 0}}, 300, {100, 193}, {100, 50}},
        {"ideal below minimum is raised", {{60, 20, 0}, {10, 0, 0}}, 300, {60, 233}, {60, 0}},
        {"three rows with room", {{59, 163, 0}, {59, 163, 0}, {59, 0, 0}}, 500, {163, 163, 160}, {163, 163, 0}},
        {"one row takes everything", {{59, 0, 0}}, 421, {421}, {0}},
        {"one row never below its minimum", {{59, 0, 0}}, 20, {59}, {0}},
        {"negative space counts as none", {{30, 50, 0}, {40, 60, 0}}, -50, {30, 40}, {50, 30}},
        // The middle row cannot get its minimum: the last row pays, and its ideal shrinks by the
        // missing 16 pixels; no row ends below its minimum.
        {"middle row short", {{59, 100, 0}, {59, 100, 0}, {59, 200, 0}}, 150, {59, 59, 59}, {59, 100, 184}},
        // Little more than a bar left after the first row: it takes the rest less gap - border.
        {"remainder within one bar", {{0, 100, 0}, {0, 0, 0}}, 105, {100, 0}, {100, 0}},
        // An entry with neither ideal nor minimum stays invisible, the others share around it.
        {"zero rows stay zero", {{0, 0, 0}, {59, 300, 0}, {0, 0, 0}}, 500, {0, 300, 186}, {0, 300, 0}},
    };
    for (const ShareCase& c : cases) {
        std::vector<CRowColInfo> info = c.in;
        AfxShareRowColSizes(info.data(), (int)info.size(), c.available, gap, border);
        for (size_t i = 0; i < info.size(); ++i) {
            EXPECT_EQ(info[i].nCurSize, c.cur[i]) << c.name << " entry " << i;
            EXPECT_EQ(info[i].nIdealSize, c.ideal[i]) << c.name << " entry " << i;
            EXPECT_GE(info[i].nCurSize, info[i].nMinSize) << c.name << " entry " << i;
        }
    }
    AfxShareRowColSizes(nullptr, 3, 100, gap, border);  // nothing to share: no harm
}

// ---------------------------------------------------------------------------------------------
// Windows

class CPlainView : public CView {
    DECLARE_DYNCREATE(CPlainView)
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

CRect RectIn(CWnd* child, CWnd* parent)
{
    CRect r;
    child->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
}

class SplitterTest : public ::testing::Test {
protected:
    CFrameWnd* frame = nullptr;  // deletes itself with its window
    std::unique_ptr<CSplitterWnd> splitter;
    CCreateContext context;

    // A frame at a known place; the splitter fills its client area (pane id).
    void Make(int rows, int cols, int width = 400, int height = 300)
    {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->CreateEx(0, AfxRegisterWndClass(0), "splitter test", WS_POPUP | WS_VISIBLE, 200,
                                    150, width, height, nullptr, nullptr));
        splitter = std::make_unique<CSplitterWnd>();
        ASSERT_TRUE(splitter->CreateStatic(frame, rows, cols));
    }
    void FillWithViews()
    {
        for (int r = 0; r < splitter->GetRowCount(); ++r)
            for (int c = 0; c < splitter->GetColumnCount(); ++c)
                ASSERT_TRUE(splitter->CreateView(r, c, RUNTIME_CLASS(CPlainView), CSize(0, 0), &context));
    }
    void Layout()
    {
        frame->RecalcLayout();
        splitter->RecalcLayout();
    }
    void TearDown() override
    {
        splitter.reset();
        if (frame && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
        MSG m;
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    }
};

TEST_F(SplitterTest, PanesCarryTheirCellIdsAndAreFoundByThem)
{
    Make(3, 2);
    FillWithViews();
    EXPECT_EQ(splitter->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(splitter->GetRowCount(), 3);
    EXPECT_EQ(splitter->GetColumnCount(), 2);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            CWnd* pane = splitter->GetPane(r, c);
            ASSERT_NE(pane, nullptr) << r << "," << c;
            EXPECT_EQ(pane->GetDlgCtrlID(), 0xE900 + 16 * r + c);
            EXPECT_EQ(splitter->IdFromRowCol(r, c), 0xE900 + 16 * r + c);
            EXPECT_TRUE(CWnd::FromHandlePermanent(pane->m_hWnd)->IsKindOf(RUNTIME_CLASS(CPlainView)));
            EXPECT_TRUE(pane->GetExStyle() & WS_EX_CLIENTEDGE);  // the view's border is a client edge
            int row = -1, col = -1;
            EXPECT_TRUE(splitter->IsChildPane(pane, &row, &col));
            EXPECT_EQ(row, r);
            EXPECT_EQ(col, c);
        }
    }
    EXPECT_EQ(splitter->GetPane(3, 0), nullptr);
    EXPECT_FALSE(splitter->IsChildPane(frame, nullptr, nullptr));
    // A cell takes one pane only.
    EXPECT_FALSE(splitter->CreateView(0, 0, RUNTIME_CLASS(CPlainView), CSize(0, 0), &context));
    EXPECT_FALSE(splitter->CreateView(3, 0, RUNTIME_CLASS(CPlainView), CSize(0, 0), &context));
    // Out of range counts make no splitter.
    CSplitterWnd tooMany;
    EXPECT_FALSE(tooMany.CreateStatic(frame, 17, 1));
    EXPECT_FALSE(tooMany.CreateStatic(frame, 1, 0));
}

TEST_F(SplitterTest, PanesAreLaidOutWithEdgesOverTheBorderAndBarsBetween)
{
    Make(2, 2);
    // Cell (0, 0) a view, (0, 1) a nested splitter, (1, 0) a child without edge, (1, 1) a view.
    ASSERT_TRUE(splitter->CreateView(0, 0, RUNTIME_CLASS(CPlainView), CSize(100, 80), &context));
    CSplitterWnd nested;
    ASSERT_TRUE(nested.CreateStatic(splitter.get(), 1, 1, WS_CHILD | WS_VISIBLE, splitter->IdFromRowCol(0, 1)));
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), splitter.get(),
                             splitter->IdFromRowCol(1, 0)));
    ASSERT_TRUE(splitter->CreateView(1, 1, RUNTIME_CLASS(CPlainView), CSize(0, 0), &context));
    splitter->SetColumnInfo(0, 100, 10);
    splitter->SetRowInfo(0, 80, 10);
    Layout();

    CRect client;
    splitter->GetClientRect(&client);
    ASSERT_EQ(client, CRect(0, 0, 400, 300));
    CRect inside;
    splitter->GetInsideRect(inside);
    EXPECT_EQ(inside, CRect(2, 2, 398, 298));
    struct Expect {
        CWnd* pane;
        CRect rect;
    };
    // Inside (2, 2): column 0 is 100 wide, a 7-pixel bar, column 1 the rest (289); row 0 80
    // high, a bar, row 1 the rest (209). Edged panes and the nested splitter grow by 2.
    const Expect expect[] = {
        {splitter->GetPane(0, 0), CRect(0, 0, 104, 84)},
        {&nested, CRect(107, 0, 400, 84)},
        {&plain, CRect(2, 89, 102, 298)},
        {splitter->GetPane(1, 1), CRect(107, 87, 400, 300)},
    };
    for (const Expect& e : expect) EXPECT_EQ(RectIn(e.pane, splitter.get()), e.rect) << e.pane->GetDlgCtrlID();
    int cur, min;
    splitter->GetRowInfo(1, cur, min);
    EXPECT_EQ(cur, 209);
    splitter->GetColumnInfo(1, cur, min);
    EXPECT_EQ(cur, 289);

    // The rows keep their minimum when the splitter is too small for them.
    splitter->SetRowInfo(1, 0, 250);
    splitter->RecalcLayout();
    splitter->GetRowInfo(0, cur, min);
    EXPECT_GE(cur, 10);
    splitter->GetRowInfo(1, cur, min);
    EXPECT_EQ(cur, 250);
    EXPECT_EQ(RectIn(splitter->GetPane(1, 1), splitter.get()).Height(), 254);
}

TEST_F(SplitterTest, HitCodesNameBarsAndCrossings)
{
    Make(2, 2);
    FillWithViews();
    splitter->SetColumnInfo(0, 100, 10);
    splitter->SetRowInfo(0, 80, 10);
    Layout();
    struct Case {
        CPoint pt;
        int code;
    };
    // Row bar at y 82..88, column bar at x 102..108.
    const Case cases[] = {
        {{50, 82}, CSplitterWnd::hitRowBar + 0}, {{50, 88}, CSplitterWnd::hitRowBar + 0},
        {{50, 89}, CSplitterWnd::noHit},         {{50, 81}, CSplitterWnd::noHit},
        {{102, 40}, CSplitterWnd::hitColumnBar + 0}, {{108, 200}, CSplitterWnd::hitColumnBar + 0},
        {{105, 85}, CSplitterWnd::hitCrossing + 0},  {{50, 40}, CSplitterWnd::noHit},
        {{1, 85}, CSplitterWnd::noHit},             // the border is not inside
        {{105, 299}, CSplitterWnd::noHit},
    };
    for (const Case& c : cases) EXPECT_EQ(splitter->HitTest(c.pt), c.code) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(splitter->GetHitRect(CSplitterWnd::hitRowBar), CRect(2, 82, 398, 89));
    EXPECT_EQ(splitter->GetHitRect(CSplitterWnd::hitColumnBar), CRect(102, 2, 109, 298));

    // Three rows: the second bar has the next code.
    TearDown();
    Make(3, 1);
    FillWithViews();
    splitter->SetRowInfo(0, 50, 10);
    splitter->SetRowInfo(1, 50, 10);
    Layout();
    EXPECT_EQ(splitter->HitTest(CPoint(30, 2 + 50 + 7 + 50 + 3)), CSplitterWnd::hitRowBar + 1);
}

TEST_F(SplitterTest, DraggingABarGivesTheRowAboveItsNewSizeAndEscLeavesItAsItWas)
{
    Make(2, 1);
    FillWithViews();
    splitter->SetRowInfo(0, 80, 10);
    splitter->SetRowInfo(1, 0, 10);
    Layout();
    int cur, min;
    // Press 3 pixels into the bar (its top is at 82), release 40 pixels lower.
    PostedDrag(splitter->m_hWnd, CPoint(50, 85), {CPoint(50, 100), CPoint(50, 125)});
    EXPECT_FALSE(splitter->IsTracking());
    splitter->GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, 120);
    EXPECT_EQ(RectIn(splitter->GetPane(0, 0), splitter.get()), CRect(0, 0, 400, 124));
    EXPECT_EQ(::GetCapture(), nullptr);

    PostedDrag(splitter->m_hWnd, CPoint(50, 125), {CPoint(50, 200)}, true);
    EXPECT_FALSE(splitter->IsTracking());
    splitter->GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, 120);  // Esc: as it was

    // Dragged past the bottom: the tracker stops a bar's height above the inside bottom (298),
    // so row 0 asks for 289; the last row still gets its minimum of 10, taken from row 0.
    PostedDrag(splitter->m_hWnd, CPoint(50, 125), {CPoint(50, 290), CPoint(50, 900)});
    splitter->GetRowInfo(1, cur, min);
    EXPECT_EQ(cur, 10);
    splitter->GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, 281);
}

TEST_F(SplitterTest, TheActivePaneIsTheFramesActiveViewOrTheFocusedPane)
{
    Make(2, 1);
    ASSERT_TRUE(splitter->CreateView(0, 0, RUNTIME_CLASS(CPlainView), CSize(0, 0), &context));
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), splitter.get(),
                              splitter->IdFromRowCol(1, 0)));
    Layout();
    ::SetFocus(frame->m_hWnd);
    int row = -1, col = -1;
    EXPECT_EQ(splitter->GetActivePane(&row, &col), nullptr);

    splitter->SetActivePane(0, 0);
    CWnd* view = splitter->GetPane(0, 0);
    EXPECT_EQ(frame->GetActiveView(), CWnd::FromHandlePermanent(view->m_hWnd));
    EXPECT_EQ(::GetFocus(), view->m_hWnd);
    CWnd* active = splitter->GetActivePane(&row, &col);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->m_hWnd, view->m_hWnd);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);

    // A pane that is no view gets the focus; the frame's active view (a pane too) still counts
    // first.
    splitter->SetActivePane(1, 0);
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    active = splitter->GetActivePane(&row, &col);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->m_hWnd, view->m_hWnd);
    frame->SetActiveView(nullptr, FALSE);
    active = splitter->GetActivePane(&row, &col);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->m_hWnd, edit.m_hWnd);
    EXPECT_EQ(row, 1);
}

}  // namespace
