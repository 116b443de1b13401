// ctest: lock
// ctest: heapcheck
// ctest: lang
// The button bar in the main frame as the program makes it, the parts around it being the
// frame's recording fake except the bar itself, the folder-tree pane and its search: both
// button sets where they belong with the strip frame each paints, a real search over a fixture
// drive started and stopped through the bar (stop face, disabled buttons, status line, mouse
// capture only while searching, the end codes), the results/album switch with its question,
// the panel toggles through the property pane, the run-mode buttons, exit versus hide beside a
// sibling, the home page and dragging the frame by the bar. Window titles, a drive letter and
// the mouse are global, hence the lock.
#include "../app/FrameTestUtil.h"
#include "../panes/PaneTestUtil.h"
#include "FixtureDrive.h"
#include "FlatSkin.h"
#include "MouseInput.h"
#include "SiblingProcess.h"
#include "TimedSteps.h"
#include "controls/SortHeaderCtrl.h"
#include "library/FolderSearch.h"
#include "library/MediaLibrary.h"
#include "res/bitmaps.h"
#include "shell/MenuView.h"
#include <algorithm>
#include <atomic>

using testing_support::FixtureDrive;
using testing_support::MakeFixtureEntry;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::SiblingProcess;
using testing_support::TempFolder;

namespace {

using namespace frame_test;
using Texts = std::vector<std::string>;

std::string Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s.str();
}

// The status line after a search that found n files.
std::string Found(int n)
{
    CString s;
    s.Format(Text(IDS_STATUS_FOUND_FILES).c_str(), n);
    return s.str();
}

// The colour a button shows at its middle, read from the screen as drawn.
COLORREF MiddlePixel(CWnd* w)
{
    w->UpdateWindow();
    CRect r;
    w->GetClientRect(&r);
    HDC dc = ::GetDC(w->m_hWnd);
    COLORREF c = ::GetPixel(dc, r.Width() / 2, r.Height() / 2);
    ::ReleaseDC(w->m_hWnd, dc);
    return c;
}

// The walk stops at its first file until the search flag is cleared, so a test sees the bar
// while the search runs.
struct Brake {
    std::atomic<bool> armed{false};
    HANDLE reached = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~Brake() { CloseHandle(reached); }
} s_brake;

void BrakeHook(int)
{
    if (!s_brake.armed.exchange(false)) return;
    SetEvent(s_brake.reached);
    while (g_bSearching.load()) Sleep(1);
}

// The walk held at its first file until the test lets it go, whatever the search flag says: a
// stopped search whose worker has not ended yet.
struct Hold {
    std::atomic<bool> armed{false};
    HANDLE reached = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~Hold()
    {
        CloseHandle(reached);
        CloseHandle(release);
    }
} s_hold;

void HoldHook(int)
{
    if (!s_hold.armed.exchange(false)) return;
    SetEvent(s_hold.reached);
    WaitForSingleObject(s_hold.release, 30000);
}

std::vector<std::string> s_opened;
void RecordOpen(const char* address) { s_opened.push_back(address); }

class ButtonBarTest : public FrameFixture {
protected:
    ButtonBarTest() : m_root("bar"), m_drive('M', m_root.Path()) {}

    void SetUp() override
    {
        FrameFixture::SetUp();
        // The bar and the folder-tree pane with its search are real; the rest is the fake.
        UseRealParts(kRealButtonBar | kRealFolderTree);
        ASSERT_TRUE(m_drive.IsMapped());
        for (const char* rel : {"Music\\a.mp3", "Music\\b.mp3", "Music\\c.wav", "Pics\\p.jpg"})
            ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), rel, 1)) << rel;
        ResetMediaLibrary();
        g_bSearching = 0;
        g_bAutoSearch = 0;
        g_nFoundFiles = 0;
        g_bSearchMode = FALSE;
        s_brake.armed = false;
        ResetEvent(s_brake.reached);
        s_opened.clear();
        CMenuView::SetHomePageOpener(RecordOpen);
        Start();
        bar = dynamic_cast<CMenuView*>(frame->GetMenuView());
        ASSERT_NE(bar, nullptr);
        fake.calls.clear();
    }
    void TearDown() override
    {
        SetSearchFiledHookForTest(nullptr);
        g_bSearching = 0;
        CMenuView::SetHomePageOpener(nullptr);
        FrameFixture::TearDown();
        ResetMediaLibrary();
        g_bSearchMode = FALSE;
    }

    CExplorerView* explorer() { return dynamic_cast<CExplorerView*>(frame->GetExplorerView()); }
    CFolderTreeCtrl& tree() { return explorer()->GetPanel().m_tree; }
    void CheckFolder(const char* name)
    {
        HTREEITEM drive = pane_test::Child(tree(), nullptr, "M:");
        ASSERT_NE(drive, nullptr);
        HTREEITEM h = pane_test::Child(tree(), drive, name);
        ASSERT_NE(h, nullptr) << name;
        pane_test::ClickBox(tree(), h);
        ASSERT_TRUE(tree().IsItemChecked(h));
    }
    CSkinButton* Button(int index, bool normal = true) { return bar->GetButton(normal, index); }
    // "Music" checked and a search started through the bar's button, its walk held at its first
    // file: until the search flag is cleared (the brake), or until the test lets it go (s_hold).
    void StartHeldSearch(bool untilLetGo = false)
    {
        CheckFolder("Music");
        HANDLE reached = untilLetGo ? s_hold.reached : s_brake.reached;
        ResetEvent(reached);
        if (untilLetGo) {
            ResetEvent(s_hold.release);
            s_hold.armed = true;
            SetSearchFiledHookForTest(HoldHook);
        } else {
            s_brake.armed = true;
            SetSearchFiledHookForTest(BrakeHook);
        }
        Click(Button(BAR_SEARCH));
        ASSERT_EQ(::WaitForSingleObject(reached, 20000), WAIT_OBJECT_0);
    }
    // A click on a button as the mouse gives it: press and release in its middle.
    void Click(CWnd* w) { pane_test::ClickMiddle(w); }
    std::string Status() { return frame->GetStatusBar().GetStatusText1().str(); }
    std::vector<std::string> Calls(std::initializer_list<const char*> prefixes)
    {
        auto out = fake.Only(prefixes);
        fake.calls.clear();
        return out;
    }

    TempFolder m_root;
    FixtureDrive m_drive;
    CMenuView* bar = nullptr;
};

TEST_F(ButtonBarTest, BothSetsStandInPlaceAndEachButtonPaintsItsStripFrame)
{
    // The normal set shows at 773 x 79; the first folder-less start leaves Search disabled and
    // the play-list button highlighted (nothing found yet).
    EXPECT_TRUE(bar->IsNormalSetShown());
    EXPECT_EQ(frame->m_nCurBarButton, BAR_PLAYLIST);
    CRect client;
    bar->GetClientRect(&client);
    struct Row {
        int index;
        int frame;  // the strip frame it shows now
        CSize size;
    };
    const Row normalRows[] = {
        {BAR_SEARCH, SKIN_FRAME_DISABLED, {73, 73}},  {BAR_RESULTS, SKIN_FRAME_DISABLED, {73, 73}},
        {BAR_PLAYLIST, SKIN_FRAME_HIGHLIGHT, {73, 73}}, {BAR_CONFIG, SKIN_FRAME_NORMAL, {73, 73}},
        {BAR_EXIT, SKIN_FRAME_NORMAL, {73, 73}},      {BAR_HOMEPAGE, SKIN_FRAME_NORMAL, {112, 53}},
    };
    for (const Row& r : normalRows) {
        SCOPED_TRACE(r.index);
        CSkinButton* b = Button(r.index);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->IsWindowVisible());
        EXPECT_FALSE(Button(r.index, false)->IsWindowVisible());
        CRect at = RectInFrame(b, bar);
        EXPECT_EQ(at.TopLeft(), BarButtonOrigin(true, r.index, client.Width()));
        EXPECT_EQ(at.Size(), r.size);
        EXPECT_EQ(MiddlePixel(b), flat_skin::FrameColor(BarButtonOf(true, r.index).bitmap, r.frame));
    }
    EXPECT_FALSE(Button(BAR_LOGO)->IsWindowVisible());
    EXPECT_FALSE(Button(BAR_LOGO, false)->IsWindowVisible());
    // The bar's own background: the bar bitmap stretched across.
    {
        HDC dc = ::GetDC(bar->m_hWnd);
        EXPECT_EQ(::GetPixel(dc, 8, 40), flat_skin::PlainColor(IDB_BAR_BACK));
        EXPECT_EQ(::GetPixel(dc, 450, 40), flat_skin::PlainColor(IDB_BAR_BACK));
        ::ReleaseDC(bar->m_hWnd, dc);
    }

    // The small set (classes 0 and 1): its own strips and places; the home page follows the
    // bar's width.
    bar->ShowButtonSet(kSizeSmall);
    PumpFor(20);
    const Row smallRows[] = {
        {BAR_SEARCH, SKIN_FRAME_NORMAL, {60, 60}},  {BAR_RESULTS, SKIN_FRAME_DISABLED, {60, 60}},
        {BAR_PLAYLIST, SKIN_FRAME_NORMAL, {60, 60}}, {BAR_CONFIG, SKIN_FRAME_NORMAL, {60, 60}},
        {BAR_EXIT, SKIN_FRAME_NORMAL, {60, 60}},    {BAR_HOMEPAGE, SKIN_FRAME_NORMAL, {85, 40}},
    };
    for (const Row& r : smallRows) {
        SCOPED_TRACE(r.index);
        CSkinButton* b = Button(r.index, false);
        EXPECT_TRUE(b->IsWindowVisible());
        EXPECT_FALSE(Button(r.index)->IsWindowVisible());
        CRect at = RectInFrame(b, bar);
        EXPECT_EQ(at.TopLeft(), BarButtonOrigin(false, r.index, client.Width()));
        EXPECT_EQ(at.Size(), r.size);
        EXPECT_EQ(MiddlePixel(b), flat_skin::FrameColor(BarButtonOf(false, r.index).bitmap, r.frame));
    }
    EXPECT_FALSE(bar->IsNormalSetShown());
}

TEST_F(ButtonBarTest, WithoutACheckedFolderSearchOnlySaysSoInTheStatusLine)
{
    EXPECT_FALSE(Button(BAR_SEARCH)->IsSkinButtonEnabled()) << "nothing checked: Search is disabled";
    bar->OnSearch();  // Alt+S or Enter reach it all the same
    EXPECT_EQ(Status(), Text(IDS_STATUS_SELECT_FOLDER));
    EXPECT_EQ(g_bSearching.load(), 0);
    EXPECT_EQ(Button(BAR_SEARCH)->GetBitmapId(), (UINT)IDB_BAR_SEARCH);
    EXPECT_TRUE(Button(BAR_EXIT)->IsSkinButtonEnabled());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(Calls({"files.", "property."}).empty());
}

TEST_F(ButtonBarTest, ASearchRunsThroughTheBarAndAClickOnTheStopAreaEndsIt)
{
    CheckFolder("Music");
    ASSERT_TRUE(Button(BAR_SEARCH)->IsSkinButtonEnabled()) << "a checked folder enables Search";
    SetSearchFiledHookForTest(BrakeHook);
    s_brake.armed = true;
    fake.calls.clear();
    Click(Button(BAR_SEARCH));

    // Searching: the stop face, everything else disabled, the status line, the worker held.
    ASSERT_EQ(::WaitForSingleObject(s_brake.reached, 20000), WAIT_OBJECT_0);
    EXPECT_EQ(g_bSearching.load(), 1);
    EXPECT_EQ(Button(BAR_SEARCH)->GetBitmapId(), (UINT)IDB_BAR_STOP);
    EXPECT_TRUE(Button(BAR_SEARCH)->IsSkinButtonEnabled());
    for (int index : {BAR_RESULTS, BAR_PLAYLIST, BAR_CONFIG, BAR_EXIT, BAR_HOMEPAGE})
        EXPECT_FALSE(Button(index)->IsSkinButtonEnabled()) << index;
    EXPECT_EQ(Status(), Text(IDS_STATUS_SEARCHING));
    EXPECT_EQ(frame->m_nCurBarButton, BAR_SEARCH);
    EXPECT_EQ(Calls({"files.", "property."}), (Texts{"files.LeavePreview"}))
        << "no property pane shown: no Apply button to disable";

    // The mouse: held by the bar outside the stop button, given back over it.
    bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(300, 40));
    EXPECT_EQ(::GetCapture(), bar->m_hWnd);
    bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(96, 76));
    EXPECT_EQ(::GetCapture(), nullptr);
    bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(97, 76));
    EXPECT_EQ(::GetCapture(), bar->m_hWnd);

    // A press at x 10 (left of the Search button, inside the stop area) stops the walk; the
    // end code then restores the bar and hands the results on.
    bar->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 40));
    bar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 40));
    ASSERT_TRUE(PumpUntil([&] { return Button(BAR_SEARCH)->GetBitmapId() == IDB_BAR_SEARCH; }, 20000));
    EXPECT_EQ(g_bSearching.load(), 0);
    for (int index : {BAR_RESULTS, BAR_PLAYLIST, BAR_CONFIG, BAR_EXIT, BAR_HOMEPAGE})
        EXPECT_TRUE(Button(index)->IsSkinButtonEnabled()) << index;
    EXPECT_TRUE(PumpUntil([&] { return !fake.Only({"files.LoadSearchResults"}).empty(); }));
    EXPECT_EQ(Status(), Found(1));
    EXPECT_EQ(::GetCapture(), nullptr);
    bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(300, 40));
    EXPECT_EQ(::GetCapture(), nullptr) << "no search: the bar leaves the mouse alone";

    // A whole search, then the same through the Enter key of the keyboard navigation.
    fake.calls.clear();
    bar->PressButton(BAR_SEARCH);
    EXPECT_TRUE(PumpUntil([&] { return g_bSearching.load() == 0 && !fake.Only({"files.LoadSearchResults"}).empty(); },
                          20000));
    EXPECT_EQ(Status(), Found(3));
    EXPECT_EQ(Button(BAR_SEARCH)->GetBitmapId(), (UINT)IDB_BAR_SEARCH);
}

// Search pressed again right after Stop, while the stopped worker has not ended: no new search
// can start, so nothing changes. The stop stays a stop (the old walk does not go on), and the
// end code of the stopped search restores the bar as after any stop.
TEST_F(ButtonBarTest, SearchRightAfterStopLeavesTheStoppedSearchAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(StartHeldSearch(true));
    bar->OnSearch();  // Stop
    ASSERT_EQ(g_bSearching.load(), 0);
    const std::string status = Status();
    fake.calls.clear();
    bar->OnSearch();  // Search again at once
    EXPECT_EQ(g_bSearching.load(), 0) << "the stop was undone";
    EXPECT_EQ(Status(), status) << "a search was said to start";
    EXPECT_TRUE(fake.Only({"files.", "property."}).empty()) << "the start went on";
    SetEvent(s_hold.release);
    ASSERT_TRUE(PumpUntil([&] { return Button(BAR_SEARCH)->GetBitmapId() == IDB_BAR_SEARCH; }, 20000));
    EXPECT_EQ(Status(), Found(1)) << "the walk ended at the stop";
    EXPECT_EQ(g_bSearching.load(), 0);
    for (int index : {BAR_RESULTS, BAR_PLAYLIST, BAR_CONFIG, BAR_EXIT, BAR_HOMEPAGE})
        EXPECT_TRUE(Button(index)->IsSkinButtonEnabled()) << index;

    // Once it has ended, Search starts a whole new search.
    SetSearchFiledHookForTest(nullptr);
    bar->OnSearch();
    EXPECT_TRUE(PumpUntil([&] { return g_bSearching.load() == 0 && Status() == Found(3); }, 20000));
}

// An end code 22 that the folder-tree pane did not post (its search had extensions and runs) is
// not taken: the running search and the bar stay as they are.
TEST_F(ButtonBarTest, AStrayStoppedCodeLeavesARunningSearchAlone)
{
    ASSERT_NO_FATAL_FAILURE(StartHeldSearch(true));
    boxes.clear();
    explorer()->GetPanel().PostMessage(WM_VIEW_NOTIFY, VN_SEARCH_STOPPED, 1);
    pane_test::PumpPending();
    PumpFor(50);
    EXPECT_EQ(g_bSearching.load(), 1) << "the stray code ended the search";
    EXPECT_EQ(Button(BAR_SEARCH)->GetBitmapId(), (UINT)IDB_BAR_STOP);
    EXPECT_TRUE(boxes.empty()) << "no notice for a code that is not the pane's";
    bar->OnSearch();  // Stop
    SetEvent(s_hold.release);
    ASSERT_TRUE(PumpUntil([&] { return Button(BAR_SEARCH)->GetBitmapId() == IDB_BAR_SEARCH; }, 20000));
    EXPECT_EQ(Status(), Found(1));
}

// The stop face stays usable for the whole search: Enter on the only checked folder unchecks it
// while the search runs, yet the face keeps taking clicks, and a click on it stops the search.
TEST_F(ButtonBarTest, TheStopFaceStaysUsableWhenTheLastCheckedFolderIsUncheckedDuringTheSearch)
{
    ASSERT_NO_FATAL_FAILURE(StartHeldSearch());
    ASSERT_EQ(Button(BAR_SEARCH)->GetBitmapId(), (UINT)IDB_BAR_STOP);

    HTREEITEM music = pane_test::Child(tree(), pane_test::Child(tree(), nullptr, "M:"), "Music");
    ASSERT_NE(music, nullptr);
    tree().SelectItem(music);
    frame->SetWindowNo(3);
    tree().PostMessage(WM_KEYDOWN, VK_RETURN, 1);
    pane_test::PumpPending();
    EXPECT_FALSE(tree().IsItemChecked(music)) << "Enter toggled the caret's folder";
    EXPECT_EQ(Button(BAR_SEARCH)->GetBitmapId(), (UINT)IDB_BAR_STOP);
    EXPECT_TRUE(Button(BAR_SEARCH)->IsSkinButtonEnabled()) << "the stop face takes clicks";

    Click(Button(BAR_SEARCH));
    EXPECT_EQ(g_bSearching.load(), 0) << "the click on the stop face stopped the search";
    EXPECT_TRUE(PumpUntil([&] { return Button(BAR_SEARCH)->GetBitmapId() == IDB_BAR_SEARCH; }, 20000));
}

TEST_F(ButtonBarTest, EndCodesRestoreTheButtonsAndTheApplyButton)
{
    // The property row shown (a panel open) so the Apply button is reached.
    frame->ShowPropertyRow();
    struct Row {
        WPARAM code;
        int found;
        bool resultsAfter;
        Texts calls;
    };
    const Row rows[] = {
        {VN_SEARCH_STOPPED, 0, false, {"property.EnableApply 1"}},
        {VN_SEARCH_STOPPED, 5, true, {"property.EnableApply 1"}},
        {VN_SEARCH_FINISHED, 0, true, {"property.EnableApply 1", "files.LoadSearchResults"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.code << " found " << r.found);
        Button(BAR_RESULTS)->EnableSkinButton(FALSE);
        g_bSearching = 1;
        g_nFoundFiles = r.found;
        bar->SetCapture();
        fake.calls.clear();
        bar->PostMessage(WM_VIEW_NOTIFY, r.code, 1);
        pane_test::PumpPending();
        PumpFor(20);
        EXPECT_EQ(g_bSearching.load(), 0);
        EXPECT_EQ(Button(BAR_RESULTS)->IsSkinButtonEnabled() != FALSE, r.resultsAfter);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(fake.Only({"property.", "files."}), r.calls);
    }

    // The automatic search's end puts the built-in extensions back into "ExtFile.Info".
    ASSERT_TRUE(testing_support::WriteWholeFile("ExtFile.Info", testing_support::Bytes{1, 2, 3}));
    g_bSearching = 1;
    g_bAutoSearch = 1;
    bar->PostMessage(WM_VIEW_NOTIFY, VN_SEARCH_FINISHED, 1);
    pane_test::PumpPending();
    EXPECT_EQ(g_bAutoSearch.load(), 0);
    ExtFileContents contents;
    ASSERT_TRUE(CExtFileInfo().ReadExtFileEntries(contents));
    ExtFileContents defaults = MakeDefaultExtContents();
    for (int g = 0; g < GENRE_COUNT; ++g) EXPECT_EQ(contents.aGenres[g].size(), defaults.aGenres[g].size()) << g;
    EXPECT_EQ(g_ExtTable[GENRE_VIDEO].nCount, 9);

    // The file cannot be replaced (another program holds it): it stays exactly as it was, and
    // the search still goes on with the built-in extensions.
    ASSERT_TRUE(CExtFileInfo().WriteDefaultsExceptGenres(TRUE, FALSE, FALSE));
    const testing_support::Bytes before = testing_support::ReadWholeFile("ExtFile.Info");
    HANDLE held = ::CreateFileA("ExtFile.Info", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    CExtFileInfo().ClearExtTable();
    g_bSearching = 1;
    g_bAutoSearch = 1;
    bar->PostMessage(WM_VIEW_NOTIFY, VN_SEARCH_FINISHED, 1);
    pane_test::PumpPending();
    ::CloseHandle(held);
    EXPECT_EQ(g_bAutoSearch.load(), 0);
    EXPECT_TRUE(testing_support::SameBytes(before, testing_support::ReadWholeFile("ExtFile.Info")));
    EXPECT_EQ(g_ExtTable[GENRE_MUSIC].nCount, 3);
    EXPECT_EQ(g_ExtTable[GENRE_VIDEO].nCount, 9);
}

TEST_F(ButtonBarTest, PanelTogglesCreateAndDestroyThePanelsThroughThePropertyPane)
{
    // Configuration, then the play list, then the play list again.
    Click(Button(BAR_CONFIG));
    EXPECT_EQ(Calls({"property."}), (Texts{"property.ShowSettings 1", "property.ApplyFont"}))
        << "the first showing of the configuration applies the program font to it";
    EXPECT_TRUE(frame->m_bPropertyRowShown);
    EXPECT_TRUE(bar->IsConfigShown());
    EXPECT_NE(frame->GetPropertyView(), nullptr);
    EXPECT_EQ(MiddlePixel(Button(BAR_CONFIG)), flat_skin::FrameColor(IDB_BAR_CONFIG, SKIN_FRAME_PRESSED));

    Click(Button(BAR_PLAYLIST));
    EXPECT_EQ(Calls({"property."}), (Texts{"property.ShowSettings 0", "property.ShowPlayList 1"}));
    EXPECT_TRUE(frame->m_bPropertyRowShown) << "the row stays";
    EXPECT_TRUE(bar->IsPlayListShown());
    EXPECT_FALSE(bar->IsConfigShown());
    EXPECT_EQ(frame->m_nCurBarButton, BAR_PLAYLIST);

    Click(Button(BAR_PLAYLIST));
    EXPECT_EQ(Calls({"property.", "none."}), (Texts{"property.ShowPlayList 0"}));
    EXPECT_FALSE(frame->m_bPropertyRowShown);
    EXPECT_EQ(frame->GetPropertyView(), nullptr);
    EXPECT_FALSE(bar->IsPlayListShown());
    EXPECT_FALSE(static_cast<CSkinToggleButton*>(Button(BAR_PLAYLIST))->GetToggle());

    // Shown again: no second font application.
    Click(Button(BAR_CONFIG));
    EXPECT_EQ(Calls({"property."}), (Texts{"property.ShowSettings 1"}));
    Click(Button(BAR_CONFIG));
    EXPECT_EQ(Calls({"property."}), (Texts{"property.ShowSettings 0"}));

    // While a search runs a press changes nothing, and the toggle keeps the bar's position.
    g_bSearching = 1;
    Click(Button(BAR_PLAYLIST));
    EXPECT_TRUE(Calls({"property."}).empty());
    EXPECT_FALSE(frame->m_bPropertyRowShown);
    EXPECT_FALSE(static_cast<CSkinToggleButton*>(Button(BAR_PLAYLIST))->GetToggle());
    g_bSearching = 0;

    // The frame's size-class change reads the bar's flags.
    Click(Button(BAR_PLAYLIST));
    EXPECT_TRUE(GetFrameLinks().buttonBar->IsPlayListPanelShown(bar));
    EXPECT_FALSE(GetFrameLinks().buttonBar->IsConfigPanelShown(bar));
}

TEST_F(ButtonBarTest, TheResultsButtonSwitchesModesAndAsksBeforeLeavingTheResults)
{
    // Album mode: the results are shown.
    bar->OnSearchResults();
    pane_test::PumpPending();
    EXPECT_EQ(Calls({"files."}), (Texts{"files.LeavePreview", "files.ShowSearchResults 1"}));
    EXPECT_EQ(frame->m_nCurBarButton, BAR_RESULTS);

    // Search mode: No keeps it, Yes goes back to the album.
    g_bSearchMode = TRUE;
    answer = IDNO;
    bar->OnSearchResults();
    pane_test::PumpPending();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, boxes[0].find('|')), Text(IDS_ASK_LEAVE_SEARCH_MODE));
    EXPECT_TRUE(Calls({"files.", "album."}).empty());
    answer = IDYES;
    bar->OnSearchResults();
    pane_test::PumpPending();
    EXPECT_EQ(Calls({"files.", "album."}),
              (Texts{"files.LeavePreview", "files.SetSearchMode 0", "files.UpdateModeButtons", "album.RefreshGroupNodes",
                     "album.NotifyCurrentGroup"}));

    // With the host the question is only handed to it; the mode stays.
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    g_hHostWnd = host.Window();
    boxes.clear();
    bar->OnSearchResults();
    pane_test::PumpPending();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Calls({"files.SetSearchMode"}).empty());
    EXPECT_TRUE(host.WaitForLine(testing_support::RecordWhere("msg", {{"wparam", "9"}, {"lparam", "18"}})));
    g_hHostWnd = nullptr;
}

TEST_F(ButtonBarTest, RunModeHidesTheExitButtonAndDisablesTheHomePage)
{
    bar->ShowHostModeButtons(TRUE);
    g_bInHost = 1;
    EXPECT_FALSE(Button(BAR_EXIT)->IsWindowVisible());
    EXPECT_FALSE(Button(BAR_HOMEPAGE)->IsWindowEnabled());
    EXPECT_FALSE(Button(BAR_HOMEPAGE, false)->IsWindowEnabled());
    // A size request inside the host shows the other set, still without its exit button.
    bar->ShowButtonSet(kSizeSmall);
    EXPECT_FALSE(Button(BAR_EXIT, false)->IsWindowVisible());
    EXPECT_TRUE(Button(BAR_SEARCH, false)->IsWindowVisible());
    bar->ShowButtonSet(kSizeNormal);
    EXPECT_FALSE(Button(BAR_EXIT)->IsWindowVisible());
    // Standalone again: the exit button returns, the home page stays disabled.
    g_bInHost = 0;
    bar->ShowHostModeButtons(FALSE);
    EXPECT_TRUE(Button(BAR_EXIT)->IsWindowVisible());
    EXPECT_FALSE(Button(BAR_EXIT, false)->IsWindowVisible());
    EXPECT_FALSE(Button(BAR_HOMEPAGE)->IsWindowEnabled());
    EXPECT_FALSE(Button(BAR_LOGO)->IsWindowVisible());
}

TEST_F(ButtonBarTest, ExitHidesTheWindowBesideASiblingAndEndsItAlone)
{
    for (const char* role : {"host", "player"}) {
        SCOPED_TRACE(role);
        SiblingProcess sibling;
        ASSERT_TRUE(sibling.Start(role));
        Click(Button(BAR_EXIT));
        EXPECT_FALSE(frame->IsWindowVisible());
        EXPECT_TRUE(::IsWindow(frame->m_hWnd)) << "the program keeps running";
        EXPECT_EQ(frame->m_nCurBarButton, BAR_EXIT);
        frame->ShowWindow(SW_SHOW);
        sibling.Stop();
    }
    // A search running: nothing.
    g_bSearching = 1;
    bar->OnExit();
    PumpFor(30);
    EXPECT_TRUE(frame->IsWindowVisible());
    g_bSearching = 0;
    // Alone: the program ends.
    HWND window = frame->m_hWnd;
    Click(Button(BAR_EXIT));
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(window); }));
}

TEST_F(ButtonBarTest, TheHomePageOpensTheBuiltInAddressOnly)
{
    Click(Button(BAR_HOMEPAGE));
    EXPECT_EQ(s_opened, (Texts{CMenuView::HomePageAddress()}));
    EXPECT_EQ(std::string(CMenuView::HomePageAddress()).rfind("http://", 0), 0u);
    EXPECT_EQ(frame->m_nCurBarButton, BAR_HOMEPAGE);
    g_bSearching = 1;
    bar->OnHomePage();
    EXPECT_EQ(s_opened.size(), 1u) << "not while a search runs";
    g_bSearching = 0;
}

TEST_F(ButtonBarTest, TheFrameIsDraggedByTheBarButNotInsideTheHost)
{
    ::SetWindowPos(frame->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CRect before;
    frame->GetWindowRect(&before);
    CPoint from(before.left + 450, before.top + 12);  // the bar, left of the home page
    {
        testing_support::MouseDrag drag(from, {CPoint(from.x + 20, from.y + 10), CPoint(from.x + 40, from.y + 30)},
                                        {::GetCurrentThreadId(), frame->m_hWnd});
        ASSERT_TRUE(PumpUntil([&] { return drag.Done(); }, 20000));
        EXPECT_TRUE(drag.Captured());
    }
    // The last moves may still be queued on a busy machine: wait for them, not for a time.
    CRect after;
    PumpUntil([&] {
        frame->GetWindowRect(&after);
        return after.TopLeft() == before.TopLeft() + CSize(40, 30);
    }, 3000);
    PumpFor(50);
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft() + CSize(40, 30));
    EXPECT_EQ(frame->GetWindowNo(), 0);

    g_bInHost = 1;
    {
        testing_support::MouseDrag drag(CPoint(after.left + 450, after.top + 12), {CPoint(after.left + 490, after.top + 42)},
                                        {0, frame->m_hWnd});
        ASSERT_TRUE(PumpUntil([&] { return drag.Done(); }, 20000));
    }
    PumpFor(50);
    CRect inHost;
    frame->GetWindowRect(&inHost);
    EXPECT_EQ(inHost, after);
    g_bInHost = 0;
}

}  // namespace

namespace {

TEST_F(ButtonBarTest, TheKeyboardWalksPressesAndRefreshesTheButtons)
{
    auto frameOf = [&](int index) {
        CSkinButton* b = Button(index);
        return flat_skin::FrameOf(MiddlePixel(b));
    };
    // Enter on the configuration, then on the play-list button: each switches its panel as a
    // click would, and the pressed toggle shows pressed.
    bar->PressButton(BAR_CONFIG);
    PumpFor(20);
    EXPECT_TRUE(bar->IsConfigShown());
    EXPECT_EQ(Calls({"property."}), (Texts{"property.ShowSettings 1", "property.ApplyFont"}));
    bar->PressButton(BAR_PLAYLIST);
    PumpFor(20);
    EXPECT_TRUE(bar->IsPlayListShown());
    EXPECT_FALSE(bar->IsConfigShown());
    EXPECT_EQ(frameOf(BAR_PLAYLIST), SKIN_FRAME_PRESSED);
    EXPECT_EQ(frameOf(BAR_CONFIG), SKIN_FRAME_NORMAL);

    // The highlight walks the enabled buttons; the others go back to normal.
    bar->SetFocusButton(BAR_EXIT);
    EXPECT_EQ(bar->GetHighlightIndex(), BAR_EXIT);
    EXPECT_EQ(frameOf(BAR_EXIT), SKIN_FRAME_HIGHLIGHT);
    EXPECT_EQ(frameOf(BAR_SEARCH), SKIN_FRAME_DISABLED);
    EXPECT_FALSE(bar->IsButtonEnabled(BAR_SEARCH));
    EXPECT_TRUE(bar->IsButtonEnabled(BAR_EXIT));
    bar->SetFocusButton(BAR_HOMEPAGE);
    EXPECT_EQ(frameOf(BAR_EXIT), SKIN_FRAME_NORMAL);
    EXPECT_EQ(frameOf(BAR_HOMEPAGE), SKIN_FRAME_HIGHLIGHT);

    // Leaving the bar: the shown panel's toggle keeps the focus look, the rest is normal.
    bar->RefreshButtons();
    EXPECT_EQ(frameOf(BAR_HOMEPAGE), SKIN_FRAME_NORMAL);
    EXPECT_EQ(frameOf(BAR_PLAYLIST), SKIN_FRAME_PRESSED) << "focused and switched on";
    EXPECT_EQ(frameOf(BAR_CONFIG), SKIN_FRAME_NORMAL);

    // Tab into the bar: the frame's current button (the play list, pressed last) highlighted,
    // the bar focused.
    ::SetFocus(tree().m_hWnd);
    bar->EnterButtonBar();
    EXPECT_EQ(frame->m_nCurBarButton, BAR_PLAYLIST);
    EXPECT_EQ(frame->m_nCurItem, BAR_PLAYLIST);
    EXPECT_EQ(frameOf(BAR_PLAYLIST), SKIN_FRAME_HIGHLIGHT);
    EXPECT_EQ(::GetFocus(), bar->m_hWnd);
    // The configuration's highlight takes the play list's mark away.
    bar->HighlightButton(BAR_CONFIG);
    EXPECT_EQ(frameOf(BAR_CONFIG), SKIN_FRAME_HIGHLIGHT);
    EXPECT_EQ(frameOf(BAR_PLAYLIST), SKIN_FRAME_NORMAL);

    // Enter on the exit button: out of sight beside a sibling.
    SiblingProcess player;
    ASSERT_TRUE(player.Start("player"));
    bar->PressButton(BAR_EXIT);
    PumpFor(20);
    EXPECT_FALSE(frame->IsWindowVisible());
    frame->ShowWindow(SW_SHOW);
}

TEST_F(ButtonBarTest, ASearchFromPreviewsWaitsForTheThumbnailWorkerFirst)
{
    CheckFolder("Pics");
    fake.previewMode = TRUE;
    fake.thumbnailsRunning = TRUE;
    fake.calls.clear();
    Click(Button(BAR_SEARCH));
    ASSERT_TRUE(PumpUntil([&] { return !fake.Only({"files.LoadSearchResults"}).empty(); }, 20000));
    EXPECT_EQ(fake.Only({"files."}),
              (Texts{"files.LeavePreview", "files.WaitForThumbnailWorker", "files.LoadSearchResults"}));
    EXPECT_EQ(Status(), Found(1));

    // Without previews there is nothing to wait for.
    fake.calls.clear();
    Click(Button(BAR_SEARCH));
    ASSERT_TRUE(PumpUntil([&] { return !fake.Only({"files.LoadSearchResults"}).empty(); }, 20000));
    EXPECT_EQ(fake.Only({"files."}), (Texts{"files.LeavePreview", "files.LoadSearchResults"}));
}

// A close that comes while the search start lets messages run for the thumbnail worker (three
// seconds) waits until the search start is over: the bar goes on with its panes and frame there,
// the search starts, and then the close stops it and takes the panes away.
TEST_F(ButtonBarTest, ACloseWhileTheSearchStartWaitsForTheWorkerComesAfterIt)
{
    CheckFolder("Pics");
    fake.previewMode = TRUE;
    fake.thumbnailsRunning = TRUE;
    fake.calls.clear();
    bool closePosted = false;
    testing_support::TimedSteps steps({[&] {
                                           frame->PostMessage(WM_CLOSE);
                                           closePosted = true;
                                       }},
                                      40, [&] { return !fake.Only({"files.LeavePreview"}).empty(); });
    Click(Button(BAR_SEARCH));
    ASSERT_TRUE(closePosted) << "the close came during the search start";
    EXPECT_TRUE(PumpUntil([&] { return app.m_pMainWnd == nullptr; }, 20000)) << "the close was carried out";
    const Texts files = fake.Only({"files."});
    ASSERT_GE(files.size(), 2u);
    EXPECT_EQ(Texts(files.begin(), files.begin() + 2), (Texts{"files.LeavePreview", "files.WaitForThumbnailWorker"}))
        << "the close went on inside the search start";
    EXPECT_EQ(std::count(files.begin(), files.end(), "files.DeleteAllRows"), 1);
    EXPECT_EQ(g_bSearching.load(), 0) << "the close stopped the search it found";
}

TEST_F(ButtonBarTest, TheHostHearsOfEveryActionOnTheBar)
{
    // No host: the focus on the bar takes the album pane's highlight away.
    bar->SetFocus();
    pane_test::PumpPending();
    EXPECT_EQ(Calls({"album.Highlight"}), (Texts{"album.Highlight 0"}));
    ::SetFocus(tree().m_hWnd);

    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    g_hHostWnd = host.Window();
    // A press on the bar's background: its point; a command: a plain user action; the focus:
    // passed on.
    bar->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(450, 30));
    bar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(450, 30));
    pane_test::PumpPending();
    EXPECT_TRUE(host.WaitForLine(testing_support::RecordWhere("msg", {{"wparam", "10"}, {"x", "450"}, {"y", "30"}})));
    size_t before = host.Lines().size();
    Click(Button(BAR_CONFIG));
    EXPECT_TRUE(host.WaitForLine(testing_support::RecordWhere("msg", {{"wparam", "10"}, {"lparam", "0"}}), nullptr,
                                 15000, before));
    bar->SetFocus();
    EXPECT_TRUE(host.WaitForLine(testing_support::RecordWhere("msg", {{"name", "WM_SETFOCUS"}})));
    EXPECT_TRUE(Calls({"album.Highlight"}).empty());
    g_hHostWnd = nullptr;
}

}  // namespace

namespace {

TEST_F(ButtonBarTest, ASizeClassChangeDuringASearchLeavesNoSetStuckInIt)
{
    ASSERT_NO_FATAL_FAILURE(StartHeldSearch());
    // The small set comes with its own buttons, enabled; the search is stopped from there.
    bar->ShowButtonSet(kSizeSmall);
    EXPECT_TRUE(Button(BAR_EXIT, false)->IsSkinButtonEnabled());
    EXPECT_EQ(Button(BAR_SEARCH, false)->GetBitmapId(), (UINT)IDB_BAR_SEARCH_SMALL);
    Click(Button(BAR_SEARCH, false));
    ASSERT_TRUE(PumpUntil([&] { return !fake.Only({"files.LoadSearchResults"}).empty(); }, 20000));
    // Back in the normal class the set the search started in is idle again.
    bar->ShowButtonSet(kSizeNormal);
    EXPECT_EQ(Button(BAR_SEARCH)->GetBitmapId(), (UINT)IDB_BAR_SEARCH);
    for (int index : {BAR_RESULTS, BAR_PLAYLIST, BAR_CONFIG, BAR_EXIT, BAR_HOMEPAGE})
        EXPECT_TRUE(Button(index)->IsSkinButtonEnabled()) << index;
}

}  // namespace
