// ctest: lang
// ctest: lock
// The skinned buttons as a user meets them: real button windows in a real parent, mouse
// messages through the message queue and the framework's pre-translate walk, the frame shown
// read back from the flat test skin, owners and the host program played by fakes.
#include "controls/SkinButton.h"
#include "controls/SkinButtonGroup.h"
#include "controls/SkinToggle.h"
#include "controls/Sibling.h"
#include "res/bitmaps.h"
#include "res/resource.h"
#include "FlatSkin.h"
#include "RecorderWindow.h"
#include "WalkPump.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "OwnDesktop.h"

using testing_support::PumpQueued;
using testing_support::RecorderWindow;

namespace {

// The real mouse moves and clicks of these cases stay on a desktop of this program's own: no
// window of another test program sees them, and none of theirs takes the focus from these.
const bool ownDesktop = testing_support::UseOwnDesktop();

const DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;

// A fake owner: records every call.
struct FakeOwner : ISkinMenuOwner, ISkinPlayOwner, ISkinToggleOwner {
    struct Call {
        CSkinButton* button;
        UINT menuId;
        CPoint screen;
    };
    std::vector<Call> menus;
    std::vector<CSkinButton*> plays;
    std::vector<BOOL> toggles;
    void TrackSkinButtonMenu(CSkinButton* button, UINT menuId, CPoint screen) override
    {
        menus.push_back({button, menuId, screen});
    }
    void OnSkinPlay(CSkinButton* button) override { plays.push_back(button); }
    void OnSkinToggle(CSkinButton*, BOOL on) override { toggles.push_back(on); }
};

class SkinButtons : public testing::Test {
protected:
    SkinButtons()
        : parent({WM_COMMAND, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}),
          host({WM_SIBLING_COMMAND})
    {
        g_hHostWnd = nullptr;
    }
    ~SkinButtons() override
    {
        g_hHostWnd = nullptr;
        ReleaseCapture();
    }

    CWnd* Parent() { return CWnd::FromHandle(parent.hwnd()); }

    template <class B> std::unique_ptr<B> Make(UINT bitmap, UINT id, bool fiveFrame, int x = 20, int y = 20)
    {
        auto b = std::make_unique<B>();
        b->SetFiveFrame(fiveFrame);
        EXPECT_TRUE(b->CreateFromBitmap(bitmap, kStyle, x, y, Parent(), id));
        return b;
    }

    // The frame the button draws, read from its first and last row (-1: not one frame, or
    // not the button's own strip).
    static int Shown(CSkinButton& b)
    {
        const int h = b.GetStripRect().Height() / 5;
        if (h <= 0) return -1;
        CDC dc;
        CClientDC screen(nullptr);
        dc.CreateCompatibleDC(&screen);
        CBitmap canvas;
        canvas.CreateCompatibleBitmap(&screen, 120, 120);
        HGDIOBJ old = ::SelectObject(dc.m_hDC, canvas.GetSafeHandle());
        b.DrawFrame(&dc);
        const COLORREF top = GetPixel(dc.m_hDC, 1, 0), bottom = GetPixel(dc.m_hDC, 1, h - 1);
        ::SelectObject(dc.m_hDC, old);
        if (top != bottom || flat_skin::BitmapOf(top) != b.GetBitmapId()) return -1;
        return flat_skin::FrameOf(top);
    }

    static void Post(CSkinButton& b, UINT msg, CPoint pt, WPARAM flags = 0)
    {
        b.PostMessage(msg, flags, MAKELPARAM(pt.x, pt.y));
        PumpQueued();
    }
    // The pointer goes over the button (the system's cursor follows, so leave tracking agrees).
    static void MoveIn(CSkinButton& b)
    {
        CPoint pt(3, 3);
        b.ClientToScreen(&pt);
        SetCursorPos(pt.x, pt.y);
        Post(b, WM_MOUSEMOVE, CPoint(3, 3));
    }
    static void Leave(CSkinButton& b)
    {
        SetCursorPos(700, 700);
        b.PostMessage(WM_MOUSELEAVE);
        PumpQueued();
    }
    static void Press(CSkinButton& b) { Post(b, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON); }
    static void Release(CSkinButton& b, CPoint pt = CPoint(3, 3)) { Post(b, WM_LBUTTONUP, pt); }
    static void Click(CSkinButton& b)
    {
        MoveIn(b);
        Press(b);
        Release(b);
    }
    static void RightClick(CSkinButton& b)
    {
        Post(b, WM_RBUTTONDOWN, CPoint(3, 3), MK_RBUTTON);
        CPoint screen(3, 3);
        b.ClientToScreen(&screen);
        b.PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
        PumpQueued();
    }

    // The clicks the parent received, each checked to be a BN_CLICKED from button b.
    int ClicksFrom(CSkinButton& b)
    {
        int n = 0;
        for (const auto& m : parent.Of(WM_COMMAND)) {
            EXPECT_EQ(HIWORD(m.wParam), BN_CLICKED);
            EXPECT_EQ((HWND)m.lParam, b.m_hWnd);
            if (LOWORD(m.wParam) == b.GetDlgCtrlID()) ++n;
        }
        return n;
    }

    RecorderWindow parent;
    RecorderWindow host;
    FakeOwner owner;
};

// ---------------------------------------------------------------------------------------------
// Frames

enum Kind { PUSH, HOVER, PLAY, TOGGLE };

TEST_F(SkinButtons, EachKindShowsTheFrameOfItsState)
{
    using Step = std::function<void(CSkinButton&)>;
    const Step check = [](CSkinButton& b) { b.SetChecked(TRUE); };
    const Step disable = [](CSkinButton& b) { b.EnableSkinButton(FALSE); };
    const Step highlight = [](CSkinButton& b) { b.SetHighlight(TRUE); };
    const Step focus = [](CSkinButton& b) { b.SetFocused(TRUE); };
    const Step move = [](CSkinButton& b) { MoveIn(b); };
    const Step leave = [](CSkinButton& b) { Leave(b); };
    const Step press = [](CSkinButton& b) { Press(b); };
    struct Case {
        const char* what;
        Kind kind;
        bool five;
        std::vector<Step> steps;
        int frame;
    } cases[] = {
        {"push, nothing", PUSH, false, {}, 0},
        {"push, disabled", PUSH, false, {disable}, 2},
        {"push, checked", PUSH, false, {check}, 1},
        {"push, highlight", PUSH, false, {highlight}, 4},
        {"push, focused", PUSH, false, {focus}, 3},
        {"push, checked and focused", PUSH, false, {check, focus}, 3},
        {"push five, checked and focused", PUSH, true, {check, focus}, 1},
        {"push five, disabled then checked", PUSH, true, {disable, check}, 2},
        {"push five, held down", PUSH, true, {move, press}, 1},
        {"push five, press dragged away", PUSH, true, {move, press, leave}, 0},
        {"hover, pointer over", HOVER, false, {move}, 3},
        {"hover, checked, pointer over", HOVER, false, {check, move}, 1},
        {"hover five, pointer over", HOVER, true, {move}, 1},
        {"hover, pointer left", HOVER, false, {move, leave}, 0},
        {"hover, checked, pointer left", HOVER, false, {check, move, leave}, 1},
        {"hover, held down", HOVER, false, {move, press}, 1},
        {"hover, disabled, pointer over", HOVER, false, {disable, move}, 2},
        {"play five, pointer over", PLAY, true, {move}, 3},
        {"play five, highlight", PLAY, true, {highlight}, 4},
        {"toggle five, pointer over", TOGGLE, true, {move}, 3},
        {"toggle five, switched on, pointer left", TOGGLE, true, {move, press, leave}, 1},
        {"toggle five, switched off again, pointer left", TOGGLE, true, {move, press, press, leave}, 0},
        {"toggle five, disabled", TOGGLE, true, {disable}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CSkinButton> b;
        switch (c.kind) {
        case PUSH: b = Make<CSkinPushButton>(IDB_BTN_SAVE, 1029, c.five); break;
        case HOVER: b = Make<CSkinHoverButton>(IDB_BAR_SEARCH, 1019, c.five); break;
        case PLAY: b = Make<CPlayButton>(IDB_BTN_PLAY, 1027, c.five); break;
        case TOGGLE: b = Make<CConfigToggleButton>(IDB_BAR_CONFIG, 1018, c.five); break;
        }
        for (const Step& s : c.steps) s(*b);
        EXPECT_EQ(Shown(*b), c.frame);
        b->DestroyWindow();
        PumpQueued();
    }
}

TEST_F(SkinButtons, WindowSizeFollowsTheStripAndTheFiveFrameFlag)
{
    auto four = Make<CSkinPushButton>(IDB_BTN_SAVE, 1, false);
    auto five = Make<CSkinPushButton>(IDB_BTN_SAVE, 2, true);
    auto hover = Make<CSkinHoverButton>(IDB_BAR_SEARCH, 3, false);
    auto missing = Make<CSkinPushButton>(4242, 4, true);
    struct Case {
        CSkinButton* b;
        CSize size;
    } cases[] = {{four.get(), CSize(33, 45)}, {five.get(), CSize(33, 36)}, {hover.get(), CSize(73, 73)},
                 {missing.get(), CSize(0, 0)}};
    for (const Case& c : cases) {
        CRect r;
        c.b->GetWindowRect(&r);
        EXPECT_EQ(r.Size(), c.size) << c.b->GetDlgCtrlID();
    }
    // the flag set after creation gives the window the height of one frame
    four->SetFiveFrame(TRUE);
    CRect r;
    four->GetWindowRect(&r);
    EXPECT_EQ(r.Size(), CSize(33, 36));
    EXPECT_EQ(Shown(*missing), -1);  // a button without strip draws nothing
}

// ---------------------------------------------------------------------------------------------
// Clicks

TEST_F(SkinButtons, PushButtonsClickOnReleaseOverThem)
{
    auto b = Make<CSkinPushButton>(IDB_BTN_SAVE, 1029, true);

    MoveIn(*b);
    Press(*b);
    b->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    MSG queued;
    EXPECT_EQ(ClicksFrom(*b), 0) << "the command is posted, not sent";
    ASSERT_TRUE(PeekMessageA(&queued, parent.hwnd(), WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    PumpQueued();
    EXPECT_EQ(ClicksFrom(*b), 1);
    EXPECT_EQ(Shown(*b), 0);

    // pressed, dragged away and released elsewhere: no click, and not left pressed
    parent.Clear();
    MoveIn(*b);
    Press(*b);
    EXPECT_EQ(Shown(*b), 1);
    Leave(*b);
    EXPECT_EQ(Shown(*b), 0);
    EXPECT_FALSE(b->IsHeld());
    Release(*b);  // had it come back over the button, the press is still over
    PumpQueued();
    EXPECT_EQ(ClicksFrom(*b), 0);

    // a keyboard highlight is kept during the press and the click ends it
    b->SetHighlight(TRUE);
    MoveIn(*b);
    Press(*b);
    EXPECT_EQ(Shown(*b), 4);
    Release(*b);
    PumpQueued();
    EXPECT_EQ(ClicksFrom(*b), 1);
    EXPECT_EQ(Shown(*b), 0);

    // disabled: no click, frame 2
    parent.Clear();
    b->EnableSkinButton(FALSE);
    Click(*b);
    PumpQueued();
    EXPECT_EQ(ClicksFrom(*b), 0);
    EXPECT_EQ(Shown(*b), 2);
}

TEST_F(SkinButtons, PushAndGroupPressesTellTheHostButHoverPlayAndToggleDoNot)
{
    auto push = Make<CSkinPushButton>(IDB_BTN_SAVE, 1029, true, 20);
    auto hover = Make<CSkinHoverButton>(IDB_BAR_SEARCH, 1019, false, 60);
    auto play = Make<CPlayButton>(IDB_BTN_PLAY, 1027, true, 140);
    auto toggle = Make<CConfigToggleButton>(IDB_BAR_CONFIG, 1018, true, 180);
    CSkinButtonGroup group;
    SKIN_BUTTON_DESC tabs[] = {{1001, IDB_TAB_MUSIC, {20, 200, 0, 0}, IDS_GENRE_MUSIC}};
    ASSERT_TRUE(group.CreateButtons(1, tabs, Parent(), TRUE, 0));

    Click(*push);  // no host known: nothing to tell
    EXPECT_TRUE(host.messages().empty());

    g_hHostWnd = host.hwnd();
    struct Case {
        CSkinButton* b;
        size_t told;
    } cases[] = {{push.get(), 1}, {group.GetButton(0), 1}, {hover.get(), 0}, {play.get(), 0}, {toggle.get(), 0}};
    for (const Case& c : cases) {
        host.Clear();
        MoveIn(*c.b);
        Press(*c.b);
        ASSERT_EQ(host.messages().size(), c.told) << c.b->GetDlgCtrlID();
        if (c.told) {
            EXPECT_EQ(host.messages()[0].wParam, (WPARAM)SIBCMD_USER_ACTION);
            EXPECT_EQ(host.messages()[0].lParam, 0);
        }
        Release(*c.b);
    }
    // also a disabled push button tells the host of the press
    host.Clear();
    push->EnableSkinButton(FALSE);
    Press(*push);
    EXPECT_EQ(host.messages().size(), 1u);
    // a host that went away is not sent to (nothing answers for it), and the press still works:
    // the button clicks as without a host
    const HWND dead = host.hwnd();
    host.Destroy();
    ASSERT_FALSE(::IsWindow(dead));
    EXPECT_FALSE(SendToSibling(dead, WM_SIBLING_COMMAND, SIBCMD_USER_ACTION, 0));
    push->EnableSkinButton(TRUE);
    PumpQueued();
    parent.Clear();
    Click(*push);
    PumpQueued();
    EXPECT_EQ(ClicksFrom(*push), 1);
    EXPECT_EQ(Shown(*push), 0);
}

TEST_F(SkinButtons, HoverButtonsFollowThePointerAndClickOnlyOverThemselves)
{
    auto b = Make<CSkinHoverButton>(IDB_BAR_SEARCH, 1019, false);
    MoveIn(*b);
    EXPECT_EQ(b->GetState(), SKIN_STATE_HOVER);
    Leave(*b);
    EXPECT_EQ(b->GetState(), SKIN_STATE_NORMAL);

    // pressed: captured; dragged out it looks normal, released out it does not click
    MoveIn(*b);
    Press(*b);
    EXPECT_EQ(GetCapture(), b->m_hWnd);
    Post(*b, WM_MOUSEMOVE, CPoint(200, 200), MK_LBUTTON);
    EXPECT_EQ(Shown(*b), 0);
    Post(*b, WM_MOUSEMOVE, CPoint(5, 5), MK_LBUTTON);
    EXPECT_EQ(Shown(*b), 1);
    Post(*b, WM_MOUSEMOVE, CPoint(200, 200), MK_LBUTTON);
    Release(*b, CPoint(200, 200));
    EXPECT_EQ(GetCapture(), (HWND) nullptr);
    PumpQueued();
    EXPECT_EQ(ClicksFrom(*b), 0);

    // pressed and released over it: one click
    Click(*b);
    PumpQueued();
    EXPECT_EQ(ClicksFrom(*b), 1);
    EXPECT_EQ(GetCapture(), (HWND) nullptr);

    // a checked one (the search button after a search) keeps its look outside, but a release
    // there is still no click
    parent.Clear();
    b->SetChecked(TRUE);
    MoveIn(*b);
    Press(*b);
    Post(*b, WM_MOUSEMOVE, CPoint(200, 200), MK_LBUTTON);
    EXPECT_EQ(Shown(*b), 1);
    Release(*b, CPoint(200, 200));
    PumpQueued();
    EXPECT_EQ(ClicksFrom(*b), 0);
    EXPECT_EQ(Shown(*b), 1);

    // disabled while pressed: the capture is let go
    Press(*b);
    ASSERT_EQ(GetCapture(), b->m_hWnd);
    b->EnableSkinButton(FALSE);
    EXPECT_EQ(GetCapture(), (HWND) nullptr);
}

// ---------------------------------------------------------------------------------------------
// Menus

TEST_F(SkinButtons, DropDownButtonsOpenTheirMenuAndNeverClick)
{
    auto b = Make<CSkinPushButton>(IDB_BTN_PROCESS, 1014, true);
    b->SetDropDownMenu(261, &owner);
    auto plain = Make<CSkinPushButton>(IDB_BTN_SAVE, 1029, true, 80);

    MoveIn(*b);
    Post(*b, WM_LBUTTONDOWN, CPoint(4, 6), MK_LBUTTON);
    ASSERT_EQ(owner.menus.size(), 1u);
    CPoint expected(4, 6);
    b->ClientToScreen(&expected);
    EXPECT_EQ(owner.menus[0].button, b.get());
    EXPECT_EQ(owner.menus[0].menuId, 261u);
    EXPECT_EQ(owner.menus[0].screen, expected);
    Release(*b);
    PumpQueued();
    EXPECT_EQ(ClicksFrom(*b), 0);
    EXPECT_EQ(Shown(*b), 0);
    EXPECT_FALSE(b->IsHeld());

    // disabled: the menu still opens on a left press
    b->EnableSkinButton(FALSE);
    Press(*b);
    EXPECT_EQ(owner.menus.size(), 2u);
    b->EnableSkinButton(TRUE);

    // a right click opens it once; the parent hears of the right button too
    owner.menus.clear();
    parent.Clear();
    RightClick(*b);
    PumpQueued();
    EXPECT_EQ(owner.menus.size(), 1u);
    EXPECT_EQ(parent.Of(WM_RBUTTONDOWN).size(), 1u);
    EXPECT_EQ(parent.Of(WM_RBUTTONUP).size(), 1u);
    EXPECT_EQ(ClicksFrom(*b), 0);

    // a button without menu hands the right button to its parent only
    parent.Clear();
    RightClick(*plain);
    PumpQueued();
    EXPECT_EQ(parent.Of(WM_RBUTTONDOWN).size(), 1u);
    EXPECT_EQ(parent.Of(WM_RBUTTONUP).size(), 1u);
    EXPECT_EQ(Shown(*plain), 0);
    EXPECT_EQ(owner.menus.size(), 1u);
}

TEST_F(SkinButtons, PlayButtonPlaysAtEveryPressAndOffersItsMenuOnARightClick)
{
    auto b = Make<CPlayButton>(IDB_BTN_PLAY, 1027, true);
    b->SetPlayOwner(&owner);
    b->EnablePopupMenu(360, &owner);
    Press(*b);
    Release(*b);
    Press(*b);
    Release(*b);
    PumpQueued();
    EXPECT_EQ(owner.plays.size(), 2u);
    EXPECT_TRUE(owner.menus.empty());
    EXPECT_EQ(ClicksFrom(*b), 0);
    RightClick(*b);
    ASSERT_EQ(owner.menus.size(), 1u);
    EXPECT_EQ(owner.menus[0].menuId, 360u);
    EXPECT_TRUE(parent.Of(WM_RBUTTONUP).empty()) << "the play button keeps its right button";
}

// ---------------------------------------------------------------------------------------------
// Toggles

TEST_F(SkinButtons, TogglesSwitchOnThePressAndRestByTheirPosition)
{
    auto config = Make<CConfigToggleButton>(IDB_BAR_CONFIG, 1018, true);
    auto playlist = Make<CPlayListToggleButton>(IDB_BAR_PLAYLIST, 1021, true, 100);
    for (CSkinToggleButton* b : {(CSkinToggleButton*)config.get(), (CSkinToggleButton*)playlist.get()}) {
        SCOPED_TRACE(b->GetDlgCtrlID());
        owner.toggles.clear();
        b->SetToggleOwner(&owner);
        MoveIn(*b);
        Press(*b);
        ASSERT_EQ(owner.toggles, std::vector<BOOL>{TRUE}) << "acts at the press";
        Release(*b);
        Leave(*b);
        EXPECT_EQ(Shown(*b), 1);
        MoveIn(*b);
        Press(*b);
        Release(*b);
        Leave(*b);
        EXPECT_EQ(owner.toggles, (std::vector<BOOL>{TRUE, FALSE}));
        EXPECT_EQ(Shown(*b), 0);
        // a double click acts once per press: the second press arrives as a double click
        Post(*b, WM_LBUTTONDBLCLK, CPoint(3, 3), MK_LBUTTON);
        EXPECT_EQ(owner.toggles.size(), 2u);
        // a right click does nothing on the panel toggles, and a context-menu request (from the
        // click, the menu key or Shift+F10) stays with the button
        RightClick(*b);
        b->PostMessage(WM_CONTEXTMENU, (WPARAM)b->m_hWnd, MAKELPARAM(30, 30));
        b->PostMessage(WM_CONTEXTMENU, (WPARAM)b->m_hWnd, (LPARAM)-1);
        PumpQueued();
        EXPECT_TRUE(parent.Of(WM_RBUTTONUP).empty());
        EXPECT_TRUE(parent.Of(WM_CONTEXTMENU).empty());
        EXPECT_TRUE(owner.menus.empty());
        EXPECT_EQ(owner.toggles.size(), 2u);
        PumpQueued();
        EXPECT_EQ(ClicksFrom(*b), 0);
    }
}

TEST_F(SkinButtons, RepeatButtonSwapsItsFaceAndTooltipAndOpensItsMenu)
{
    auto b = Make<CRepeatButton>(IDB_BTN_REPEAT, 1025, true);
    b->SetRepeatMode(0);
    b->SetToggleOwner(&owner);
    b->EnablePopupMenu(361, &owner);
    CString repeat, noRepeat, tip;
    repeat.LoadString(IDS_TIP_REPEAT);
    noRepeat.LoadString(IDS_TIP_NO_REPEAT);

    struct Step {
        int mode;
        UINT bitmap;
        const CString* tip;
    } steps[] = {{1, IDB_BTN_NO_REPEAT, &noRepeat}, {0, IDB_BTN_REPEAT, &repeat}};
    for (const Step& s : steps) {
        MoveIn(*b);
        Press(*b);
        Release(*b);
        EXPECT_EQ(b->GetRepeatMode(), s.mode);
        EXPECT_EQ(owner.toggles.back(), (BOOL)s.mode);
        EXPECT_EQ(b->GetBitmapId(), s.bitmap);
        EXPECT_EQ(Shown(*b), 0);  // its release, swallowed as for every menu button, ends the hover look
        b->GetToolTip().GetText(tip, b.get());
        EXPECT_EQ(tip, *s.tip);
        EXPECT_EQ(b->GetToolTip().GetToolCount(), 1);
    }
    RightClick(*b);
    ASSERT_EQ(owner.menus.size(), 1u);
    EXPECT_EQ(owner.menus[0].menuId, 361u);
    EXPECT_EQ(owner.toggles.size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Groups

const SKIN_BUTTON_DESC kTabs[] = {
    {1001, IDB_TAB_MUSIC, {8, 4, 72, 59}, IDS_GENRE_MUSIC},
    {1003, IDB_TAB_IMAGE, {72, 4, 136, 59}, IDS_GENRE_IMAGE},
    {1002, IDB_TAB_VIDEO, {136, 4, 200, 59}, IDS_GENRE_VIDEO},
    {1004, IDB_TAB_ETC, {200, 4, 264, 59}, IDS_TIP_ETC},
};

TEST_F(SkinButtons, AGroupKeepsOneButtonChecked)
{
    CSkinButtonGroup group;
    ASSERT_TRUE(group.CreateButtons(3, kTabs, Parent(), TRUE, 0));
    ASSERT_EQ(group.GetCount(), 3);
    EXPECT_EQ(Shown(*group.GetButton(0)), 1);

    // clicking Image: it stays pressed, also after the pointer leaves; Music is normal again
    CSkinPushButton& image = *group.GetButton(1);
    Click(image);
    group.SetCurSel(1);  // what the owner does with the posted command
    Leave(image);
    PumpQueued();
    EXPECT_EQ(ClicksFrom(image), 1);
    EXPECT_EQ(Shown(image), 1);
    EXPECT_EQ(Shown(*group.GetButton(0)), 0);
    // clicking it again still clicks
    Click(image);
    PumpQueued();
    EXPECT_EQ(ClicksFrom(image), 2);
    EXPECT_EQ(Shown(image), 1);

    // the highlight instead of the check
    group.SelectAndHighlight(2);
    EXPECT_EQ(group.GetCurSel(), 2);
    EXPECT_EQ(Shown(*group.GetButton(2)), 4);
    EXPECT_EQ(Shown(image), 0);

    // a disabled button is never checked by the group
    group.GetButton(0)->EnableSkinButton(FALSE);
    group.SetCurSel(0);
    EXPECT_FALSE(group.GetButton(0)->IsChecked());
    EXPECT_EQ(Shown(*group.GetButton(0)), 2);
}

TEST_F(SkinButtons, GroupIndexesWithoutAButtonSelectNone)
{
    CSkinButtonGroup four;
    ASSERT_TRUE(four.CreateButtons(4, kTabs, Parent(), TRUE, 1));
    four.SetCurSel(3);  // the Etc tab of the configuration panel
    for (int i = 0; i < 4; ++i) EXPECT_EQ(four.GetButton(i)->IsChecked(), i == 3) << i;

    CSkinButtonGroup three;
    ASSERT_TRUE(three.CreateButtons(3, kTabs, Parent(), TRUE, 7));  // no such initial button
    EXPECT_EQ(three.GetCurSel(), -1);
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"SetCurSel(3)", [&] { three.SetCurSel(3); }},
        {"SetCurSel(-1)", [&] { three.SetCurSel(-1); }},
        {"SelectButton(5)", [&] { three.SelectButton(5); }},
        {"SelectAndHighlight(-2)", [&] { three.SelectAndHighlight(-2); }},
    };
    for (const Case& c : cases) {
        three.SetCurSel(1);
        c.act();
        EXPECT_EQ(three.GetCurSel(), -1) << c.what;
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(three.GetButton(i)->IsChecked()) << c.what << " " << i;
    }
    EXPECT_EQ(three.GetButton(3), nullptr);
    EXPECT_EQ(three.GetButton(-1), nullptr);
}

TEST_F(SkinButtons, ADestroyedGroupIsEmpty)
{
    CSkinButtonGroup group;
    ASSERT_TRUE(group.CreateButtons(3, kTabs, Parent(), TRUE, 0));
    HWND first = group.GetButton(0)->m_hWnd;
    group.DestroyButtons();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(group.GetCount(), 0);
    EXPECT_EQ(group.GetCurSel(), -1);
    // every operation on the empty group does nothing
    group.SetCurSel(1);
    group.SelectAndHighlight(0);
    group.ShowButtons(SW_HIDE);
    EXPECT_EQ(group.UncheckAll(), 0);
    group.DestroyButtons();
    // and it can be made again (a size-class change)
    ASSERT_TRUE(group.CreateButtons(3, kTabs, Parent(), TRUE, 2));
    EXPECT_EQ(Shown(*group.GetButton(2)), 1);
    group.ShowButtons(SW_HIDE);
    EXPECT_FALSE(group.GetButton(2)->IsWindowVisible());
}

// The parent's child windows in their sibling (tab) order.
std::vector<HWND> ChildrenOf(HWND parent)
{
    std::vector<HWND> out;
    for (HWND w = ::GetWindow(parent, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) out.push_back(w);
    return out;
}

// A group made only when first asked for (the set of the other size class): what can be
// answered without its buttons makes nothing; the first ask makes them, in the place of the
// sibling (tab) order they would have had, with what a group made at once and hidden shows
// after the same ask.
TEST_F(SkinButtons, ADeferredGroupIsMadeAtTheFirstAskAsIfMadeAtOnce)
{
    struct Case {
        const char* what;
        std::function<void(CSkinButtonGroup&)> ask;
    } asks[] = {
        {"GetButton(2)", [](CSkinButtonGroup& g) { g.GetButton(2); }},
        {"SetCurSel(2)", [](CSkinButtonGroup& g) { g.SetCurSel(2); }},
        {"SetCurSel(3)", [](CSkinButtonGroup& g) { g.SetCurSel(3); }},
        {"SelectButton(0)", [](CSkinButtonGroup& g) { g.SelectButton(0); }},
        {"SelectAndHighlight(2)", [](CSkinButtonGroup& g) { g.SelectAndHighlight(2); }},
        {"UncheckAll", [](CSkinButtonGroup& g) { g.UncheckAll(); }},
        {"ShowButtons(SW_SHOW)", [](CSkinButtonGroup& g) { g.ShowButtons(SW_SHOW); }},
    };
    for (const Case& c : asks) {
        SCOPED_TRACE(c.what);
        auto first = Make<CSkinPushButton>(IDB_BTN_SAVE, 1029, true, 300, 20);
        CSkinButtonGroup atOnce;  // made at once and hidden at once
        ASSERT_TRUE(atOnce.CreateButtons(3, kTabs, Parent(), TRUE, 1));
        atOnce.ShowButtons(SW_HIDE);
        CSkinButtonGroup later;
        int made = 0;
        later.DeferButtons(3, kTabs, Parent(), TRUE, 1, [&](CSkinButtonGroup& g) {
            ++made;
            EXPECT_EQ(&g, &later);
            EXPECT_TRUE(g.IsMade());
        });
        auto last = Make<CSkinPushButton>(IDB_BTN_SAVE, 1030, true, 340, 20);
        const size_t children = ChildrenOf(parent.hwnd()).size();

        // Answered without the buttons; hiding a group not made makes nothing.
        EXPECT_EQ(later.GetCount(), 3);
        EXPECT_EQ(later.GetCurSel(), 1);
        later.ShowButtons(SW_HIDE);
        EXPECT_EQ(later.GetButton(3), nullptr);
        EXPECT_FALSE(later.IsMade());
        EXPECT_EQ(made, 0);
        EXPECT_EQ(ChildrenOf(parent.hwnd()).size(), children);

        c.ask(atOnce);
        c.ask(later);
        ASSERT_TRUE(later.IsMade());
        EXPECT_EQ(made, 1);
        EXPECT_EQ(later.GetCurSel(), atOnce.GetCurSel());
        const std::vector<HWND> order = {first->m_hWnd,
                                         atOnce.GetButton(0)->m_hWnd,
                                         atOnce.GetButton(1)->m_hWnd,
                                         atOnce.GetButton(2)->m_hWnd,
                                         later.GetButton(0)->m_hWnd,
                                         later.GetButton(1)->m_hWnd,
                                         later.GetButton(2)->m_hWnd,
                                         last->m_hWnd};
        EXPECT_EQ(ChildrenOf(parent.hwnd()), order);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            CSkinPushButton& a = *atOnce.GetButton(i);
            CSkinPushButton& b = *later.GetButton(i);
            EXPECT_EQ(b.GetStyle(), a.GetStyle());
            EXPECT_EQ(b.GetDlgCtrlID(), a.GetDlgCtrlID());
            EXPECT_EQ(b.GetState(), a.GetState());
            EXPECT_EQ(b.IsChecked(), a.IsChecked());
            EXPECT_EQ(Shown(b), Shown(a));
            CRect ra, rb;
            a.GetWindowRect(&ra);
            b.GetWindowRect(&rb);
            EXPECT_EQ(rb, ra);
            CString ta, tb;
            a.GetToolTip().GetText(ta, &a);
            b.GetToolTip().GetText(tb, &b);
            EXPECT_EQ(tb, ta);
        }
        later.ShowButtons(SW_HIDE);
        EXPECT_EQ(made, 1) << "made once";
    }
}

// A deferred group destroyed, or whose parent went, before anything asked for it never makes
// a button; it can be made again.
TEST_F(SkinButtons, ADeferredGroupWhoseParentWentMakesNothing)
{
    CSkinButtonGroup group;
    group.DeferButtons(3, kTabs, Parent(), TRUE, 0);
    const size_t children = ChildrenOf(parent.hwnd()).size();
    group.DestroyButtons();
    EXPECT_EQ(group.GetCount(), 0);
    EXPECT_EQ(group.GetCurSel(), -1);
    EXPECT_EQ(group.GetButton(0), nullptr);
    group.ShowButtons(SW_SHOW);
    EXPECT_EQ(ChildrenOf(parent.hwnd()).size(), children);

    auto other = std::make_unique<RecorderWindow>();
    group.DeferButtons(3, kTabs, CWnd::FromHandle(other->hwnd()), TRUE, 0);
    other->Destroy();
    EXPECT_EQ(group.GetButton(0), nullptr);
    group.SetCurSel(1);
    EXPECT_EQ(group.GetCurSel(), -1);
    EXPECT_EQ(group.GetCount(), 0);

    ASSERT_TRUE(group.CreateButtons(3, kTabs, Parent(), TRUE, 2));
    EXPECT_TRUE(group.GetButton(2)->IsChecked());
    EXPECT_TRUE(group.GetButton(2)->IsWindowVisible());
}

// ---------------------------------------------------------------------------------------------
// Tooltips

// A window full of buttons starts without a window per tooltip: a button's tooltip is made when
// the pointer first comes over it, with the text set before, and shows that text.
TEST_F(SkinButtons, TheTooltipIsMadeWhenThePointerFirstComes)
{
    auto tooltipsOfThread = [] {
        std::vector<HWND> found;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM l) {
                char cls[64] = "";
                GetClassNameA(w, cls, sizeof cls);
                if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0) reinterpret_cast<std::vector<HWND>*>(l)->push_back(w);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found.size();
    };
    const size_t before = tooltipsOfThread();
    auto b = Make<CSkinHoverButton>(IDB_BAR_SEARCH, 1019, false);
    b->SetToolTipText(IDS_TIP_SEARCH_FILES);
    b->SetToolTipText(IDS_TIP_STOP_SEARCH);
    EXPECT_EQ(tooltipsOfThread(), before) << "no tooltip window before the pointer comes";
    MoveIn(*b);
    EXPECT_EQ(tooltipsOfThread(), before + 1);
    MoveIn(*b);
    EXPECT_EQ(tooltipsOfThread(), before + 1) << "one tooltip a button";
    CString tip, want;
    b->GetToolTip().GetText(tip, b.get());
    want.LoadString(IDS_TIP_STOP_SEARCH);
    EXPECT_EQ(tip, want);
    EXPECT_EQ(b->GetToolTip().GetToolCount(), 1);
    b->DestroyWindow();
    EXPECT_EQ(tooltipsOfThread(), before) << "it goes with the button";
}

TEST_F(SkinButtons, OneToolPerButtonWithTheStringTableText)
{
    auto b = Make<CSkinHoverButton>(IDB_BAR_SEARCH, 1019, false);
    CToolTipCtrl& tip = b->GetToolTip();
    ASSERT_NE(tip.m_hWnd, nullptr) << "made with the button";
    EXPECT_EQ(::GetWindow(tip.m_hWnd, GW_OWNER), parent.hwnd());
    EXPECT_EQ(tip.SendMessage(TTM_GETTOOLCOUNT), 0);

    struct Case {
        UINT id;
    } cases[] = {{IDS_TIP_SEARCH_FILES}, {IDS_TIP_STOP_SEARCH}, {IDS_TIP_SEARCH_FILES}};
    for (const Case& c : cases) {
        b->SetToolTipText(c.id);
        CString want;
        want.LoadString(c.id);
        ASSERT_FALSE(want.IsEmpty());
        EXPECT_EQ(tip.SendMessage(TTM_GETTOOLCOUNT), 1);
        // asked the way any program would: the tool is the button's window
        char text[256] = "";
        TTTOOLINFOA ti = {};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = parent.hwnd();
        ti.uId = (UINT_PTR)b->m_hWnd;
        ti.lpszText = text;
        tip.SendMessage(TTM_GETTEXTA, sizeof text, (LPARAM)&ti);
        EXPECT_STREQ(text, (const char*)want);
    }
    // the tooltip, a top-level window of its own, goes with the button's window
    HWND tipWindow = tip.m_hWnd;
    b->DestroyWindow();
    EXPECT_FALSE(IsWindow(tipWindow));
}

}  // namespace
