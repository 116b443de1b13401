// ctest: lock
// The folder-tree pane: a search started through the pane walks the checked folders on a
// worker, shows "found %d files." and relays its end code; with no extension it shows the
// notice; a stop keeps what was found; shut-down and the results' reset during a search wait
// for the worker. Also the header, the busy cursor, the panel's keys and the view's services.
#include "FixtureDrive.h"
#include "ByteFixture.h"
#include "FileListTestUtil.h"
#include "PaneTestUtil.h"
#include "library/FolderSearch.h"
#include "controls/Sibling.h"
#include "library/MediaLibrary.h"
#include "panes/ExplorerView.h"
#include "res/bitmaps.h"
#include "res/explorer.h"
#include <atomic>
#include <thread>

using namespace pane_test;
using testing_support::FixtureDrive;
using testing_support::MakeFixtureEntry;
using testing_support::TempFolder;

namespace {
using Texts = std::vector<std::string>;

// "EXT:file" of every record of a set, genre by genre and bucket by bucket.
Texts Filed(int which)
{
    Texts out;
    const SearchResultSet* set = GetSearchResultSet(which, SEARCH_SLOT);
    for (int g = 0; set && g < set->nGenres; ++g)
        for (int b = 0; b < set->pGenres[g].nBuckets; ++b)
            for (CMediaFileEntry* e = set->pGenres[g].pBuckets[b].pHead; e; e = e->pNext)
                out.push_back(std::to_string(g) + ":" + e->szExt + ":" + e->szFileName);
    return out;
}

// The walking thread stops at file `stopAt`: it tells the test and waits until the search
// flag is cleared (the stop button, shut-down or the reset).
struct Brake {
    std::atomic<int> stopAt{0};
    HANDLE reached = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> freedUnderWorker{false};  // the results went while the walk was held
    ~Brake() { CloseHandle(reached); }
} s_brake;

void BrakeHook(int found)
{
    if (found != s_brake.stopAt.load()) return;
    SetEvent(s_brake.reached);
    while (g_bSearching.load()) Sleep(1);
    if (!g_SearchTailTrackers[SEARCH_SLOT] || !g_SearchResults[SEARCH_SLOT].pGenres) s_brake.freedUnderWorker = true;
}

class ExplorerPaneTest : public ::testing::Test {
protected:
    ExplorerPaneTest() : m_root("pane"), m_drive('M', m_root.Path()) {}
    void SetUp() override
    {
        ASSERT_TRUE(m_drive.IsMapped());
        for (const char* rel : {"Music\\a.mp3", "Music\\b.MP3", "Music\\clip.ts", "Music\\notes.txt",
                                "Video\\v.avi", "Pics\\p.jpg"})
            ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), rel, 1)) << rel;
        ResetMediaLibrary();
        CSearchResultStore().FreeSlot(SEARCH_SLOT);
        ExtFileContents defaults = MakeDefaultExtContents();
        for (int g = 0; g < GENRE_COUNT; ++g) SetGenreExtTable(g, defaults.aGenres[g]);
        file_list_test::SetGenreExtensions(GENRE_MUSIC, {"MP3", "WAV", "WMA", "TS"});
        m_frame.buttonBar = m_bar.m_hWnd;
        m_frame.albumPane = m_album.m_hWnd;
        g_bSearching = 0;
        g_bAutoSearch = 0;
        ResetEvent(s_brake.reached);
        s_brake.freedUnderWorker = false;
        SetSearchFiledHookForTest(nullptr);

        m_view = CreatePaneView<CExplorerView>(m_host, CRect(0, 0, 380, 460));
        PumpPending();  // the drives' folders load once the panel has been made
        ASSERT_NE(m_view, nullptr);
        m_drv = Child(tree(), nullptr, "M:");
        ASSERT_NE(m_drv, nullptr);
    }
    void TearDown() override
    {
        SetSearchFiledHookForTest(nullptr);
        g_bSearching = 0;
        if (m_view) m_view->DestroyWindow();  // deletes the view
        ResetMediaLibrary();
    }
    CExplorerPanelDlg& panel() { return m_view->GetPanel(); }
    CFolderTreeCtrl& tree() { return panel().m_tree; }
    void CheckFolder(const char* name)
    {
        HTREEITEM h = Child(tree(), m_drv, name);
        ASSERT_NE(h, nullptr) << name;
        ClickBox(tree(), h);
        ASSERT_TRUE(tree().IsItemChecked(h));
    }
    // "Big": ten folders of ten songs each, checked in the tree.
    void CheckBigFolder()
    {
        for (int f = 0; f < 10; ++f)
            for (int i = 0; i < 10; ++i) {
                char rel[64];
                snprintf(rel, sizeof rel, "Big\\F%d\\song%d.mp3", f, i);
                ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), rel, 1));
            }
        tree().FillSubfolders(m_drv);
        CheckFolder("Big");
    }
    // A search of "Big" whose walk is held at its file `found` until the search flag clears.
    void StartBigSearchHeldAt(int found)
    {
        CheckBigFolder();
        s_brake.stopAt = found;
        SetSearchFiledHookForTest(BrakeHook);
        StartSearch();
        ASSERT_EQ(WaitForSingleObject(s_brake.reached, 20000), WAIT_OBJECT_0);
    }
    // What the button bar does: the search flag is set, then the pane starts the worker.
    void StartSearch()
    {
        g_bSearching = 1;
        m_view->StartSearch();
    }
    bool WaitForBar(WPARAM code, int count = 1)
    {
        return PumpUntil([&] { return m_bar.Count(WM_VIEW_NOTIFY, code) >= count; });
    }

    TempFolder m_root;
    FixtureDrive m_drive;
    FakeFrame m_frame;
    CRecorderWnd m_bar{"bar"};
    CRecorderWnd m_album{"album"};
    PaneHost m_host{"pane host"};
    CExplorerView* m_view = nullptr;
    HTREEITEM m_drv = nullptr;
};
}

namespace {
// Every loaded item of a tree, depth first: its depth, text, expand button and images.
void DescribeItems(CTreeCtrl& tree, HTREEITEM parent, int depth, std::vector<std::string>* out)
{
    for (HTREEITEM h = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
        int image = -1, selected = -1;
        tree.GetItemImage(h, image, selected);
        out->push_back(std::string(depth * 2, ' ') + tree.GetItemText(h).str() + (tree.ItemHasChildren(h) ? " +" : " -") +
                       " " + std::to_string(image) + "/" + std::to_string(selected));
        DescribeItems(tree, h, depth + 1, out);
    }
}
}  // namespace

// The drives looked at when the program starts (on a thread of their own, while the windows are
// made) give the pane the tree its own look gives: the same drive items with their labels and
// images, the same folders and expand buttons. The pane takes the drive's folders from there
// (a folder made after that look shows at the next load only) and takes them once.
TEST_F(ExplorerPaneTest, DrivesLookedAtAheadGiveTheTreeTheirOwnLookGives)
{
    ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), "Music\\Deep\\x.mp3", 1));
    ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), "Empty\\"));
    ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), "FilesOnly\\a.txt", 1));
    auto remade = [&] {
        m_view->DestroyWindow();
        m_view = CreatePaneView<CExplorerView>(m_host, CRect(0, 0, 380, 460));
        PumpPending();
        std::vector<std::string> items;
        if (m_view) DescribeItems(tree(), nullptr, 0, &items);
        return items;
    };
    const std::vector<std::string> own = remade();
    ASSERT_NE(std::find(own.begin(), own.end(), "  Music + 4/5"), own.end()) << testing::PrintToString(own);
    ASSERT_NE(std::find(own.begin(), own.end(), "  Empty - 4/5"), own.end());

    StartDriveFolderPrefetch();
    DriveFacts facts;
    ASSERT_TRUE(GetPrefetchedDrive('M', &facts));  // waits for the look to end
    EXPECT_EQ(facts.label, GetDriveLabel('M'));
    EXPECT_EQ(facts.type, GetDriveTypeA("M:\\"));
    EXPECT_EQ(facts.hasSubfolders, HasSubfolders("M:\\"));
    ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), "Later\\"));
    EXPECT_EQ(remade(), own) << "the tree of the look made before Later";

    std::vector<ProbedFolder> rest;
    EXPECT_FALSE(TakePrefetchedSubfolders("M:\\", &rest)) << "the pane took the drive's folders";
    EXPECT_FALSE(TakePrefetchedSubfolders("M:\\Music\\", &rest)) << "only a drive's root is looked at ahead";
    tree().FillSubfolders(Child(tree(), nullptr, "M:"));
    EXPECT_NE(Child(tree(), Child(tree(), nullptr, "M:"), "Later"), nullptr) << "the next load looks again";
    DropDriveFolderPrefetch();
    EXPECT_FALSE(GetPrefetchedDrive('M', &facts));
}

// The panel shows its drives folded at once and loads their folders on its first turn of the
// message loop: a drive shows its expand button before, and holds its folders after.
TEST_F(ExplorerPaneTest, TheDrivesShowAtOnceAndTheirFoldersLoadOnTheNextTurn)
{
    m_view->DestroyWindow();
    m_view = CreatePaneView<CExplorerView>(m_host, CRect(0, 0, 380, 460));
    ASSERT_NE(m_view, nullptr);
    HTREEITEM drive = Child(tree(), nullptr, "M:");
    ASSERT_NE(drive, nullptr);
    EXPECT_TRUE(tree().ItemHasChildren(drive));
    EXPECT_EQ(tree().GetChildItem(drive), nullptr);
    EXPECT_EQ(panel().GetTitle(), "  " + tree().GetItemPath(tree().GetRootItem()));
    PumpPending();
    drive = Child(tree(), nullptr, "M:");
    ASSERT_NE(drive, nullptr);
    for (const char* name : {"Music", "Pics", "Video"}) EXPECT_NE(Child(tree(), drive, name), nullptr) << name;
    EXPECT_EQ(tree().GetItemState(drive, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
}

TEST_F(ExplorerPaneTest, SearchFilesTheCheckedFoldersByGenreAndShowsTheCount)
{
    EXPECT_EQ(m_frame.searchButtonUpdates, 1) << "the panel's initialisation updates the search button";
    CheckFolder("Music");
    CheckFolder("Pics");
    StartSearch();
    ASSERT_TRUE(WaitForBar(VN_SEARCH_FINISHED));
    EXPECT_FALSE(panel().IsSearchRunning());
    EXPECT_EQ(m_frame.statusTexts, (Texts{"found 4 files."}));
    ASSERT_EQ(m_bar.received.size(), 1u);
    EXPECT_EQ(m_bar.received[0].lParam, 1);
    // A TS file stands in music and video: music gets it. The snapshot holds what was found.
    Texts filed = Filed(SEARCH_SNAPSHOT);
    std::sort(filed.begin(), filed.end());
    EXPECT_EQ(filed, (Texts{"0:MP3:a.mp3", "0:MP3:b.MP3", "0:TS:clip.ts", "1:JPG:p.jpg"}));
    EXPECT_EQ(Filed(SEARCH_SNAPSHOT), Filed(SEARCH_LIVE));
    EXPECT_EQ(g_nFoundFiles.load(), 4);
    EXPECT_EQ(m_frame.autoSearchFinished, 0);
    EXPECT_EQ(m_frame.notices, std::vector<int>{});

    // The automatic search walks the list the AutoSearch dialog filled and says so at its end.
    g_bSearching = 0;
    panel().m_folderList.ClearFolderList();
    panel().m_folderList.AddFolder("M:\\Video\\");
    g_bSearching = 1;
    ASSERT_TRUE(panel().StartAutoSearchThread());
    ASSERT_TRUE(WaitForBar(VN_SEARCH_FINISHED, 2));
    EXPECT_EQ(g_bAutoSearch.load(), 1) << "cleared by the button bar, not by the pane";
    EXPECT_EQ(m_frame.autoSearchFinished, 1);
    EXPECT_EQ(Filed(SEARCH_SNAPSHOT), (Texts{"2:AVI:v.avi"}));
    EXPECT_EQ(m_frame.statusTexts.back(), "found 1 files.");
}

TEST_F(ExplorerPaneTest, WithNoExtensionTheNoticeShowsAndThePreviousResultsStay)
{
    CheckFolder("Video");
    StartSearch();
    ASSERT_TRUE(WaitForBar(VN_SEARCH_FINISHED));
    g_bSearching = 0;
    const Texts before = Filed(SEARCH_SNAPSHOT);
    ASSERT_EQ(before, (Texts{"2:AVI:v.avi"}));

    for (int g = 0; g < GENRE_COUNT; ++g) file_list_test::SetGenreExtensions(g, {});
    StartSearch();
    ASSERT_TRUE(WaitForBar(VN_SEARCH_STOPPED));
    EXPECT_EQ(m_bar.received.back().lParam, 1);
    EXPECT_EQ(m_frame.notices, std::vector<int>{NOTICE_NO_EXTENSION_TO_SEARCH});
    EXPECT_EQ(Filed(SEARCH_SNAPSHOT), before);
    EXPECT_EQ(Filed(SEARCH_LIVE), before);
    EXPECT_FALSE(panel().IsSearchRunning());

    // Without a main frame the notice is a message box.
    std::vector<std::string> boxes;
    AfxMessageBoxHook old = AfxSetMessageBoxHook([&](HWND, LPCSTR text, LPCSTR, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    SetPaneFrame(nullptr);
    m_view->StartSearch();
    PumpUntil([&] { return !boxes.empty(); }, 5000);
    SetPaneFrame(&m_frame);
    AfxSetMessageBoxHook(old);
    EXPECT_EQ(boxes, (Texts{"There is no extension to search !"}));
}

TEST_F(ExplorerPaneTest, StopKeepsWhatWasFoundAndASecondSearchRuns)
{
    ASSERT_NO_FATAL_FAILURE(StartBigSearchHeldAt(37));
    EXPECT_TRUE(panel().IsSearchRunning());
    EXPECT_EQ(m_bar.Count(WM_VIEW_NOTIFY, VN_SEARCH_FINISHED), 0) << "the end code comes only at the end";
    g_bSearching = 0;  // the stop button
    ASSERT_TRUE(WaitForBar(VN_SEARCH_FINISHED));
    EXPECT_EQ(m_frame.statusTexts, (Texts{"found 37 files."}));
    EXPECT_EQ((int)Filed(SEARCH_SNAPSHOT).size(), 37);
    EXPECT_EQ(Filed(SEARCH_SNAPSHOT), Filed(SEARCH_LIVE));

    SetSearchFiledHookForTest(nullptr);
    StartSearch();
    ASSERT_TRUE(WaitForBar(VN_SEARCH_FINISHED, 2));
    EXPECT_EQ(m_frame.statusTexts.back(), "found 100 files.");
    EXPECT_EQ((int)Filed(SEARCH_SNAPSHOT).size(), 100);
}

// An end code that is not the end of the panel's own worker (posted twice, or by another
// process) arrives in the middle of a walk: the panel ignores it, the window keeps answering,
// and the stop button still stops the search, whose own end then comes once.
TEST_F(ExplorerPaneTest, AForeignEndCodeDuringTheWalkIsIgnored)
{
    ASSERT_NO_FATAL_FAILURE(StartBigSearchHeldAt(37));

    // Should the panel wait for the walking worker, only the watchdog's stop would free it.
    HANDLE answered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> watchdogStopped{false};
    std::thread watchdog([&] {
        if (WaitForSingleObject(answered, 10000) == WAIT_OBJECT_0) return;
        watchdogStopped = true;
        g_bSearching = 0;
    });
    const HWND panelWnd = panel().m_hWnd;
    for (HWND to : {panelWnd, panelWnd, m_view->m_hWnd}) PostMessageA(to, WM_VIEW_NOTIFY, VN_SEARCH_FINISHED, 1);
    PumpUntil([] { return false; }, 500);
    SetEvent(answered);
    watchdog.join();
    CloseHandle(answered);
    ASSERT_FALSE(watchdogStopped) << "the window stopped answering";
    EXPECT_TRUE(panel().IsSearchRunning());
    EXPECT_EQ(g_bSearching.load(), 1);
    EXPECT_EQ(m_bar.Count(WM_VIEW_NOTIFY, VN_SEARCH_FINISHED), 0) << "nothing is relayed for a foreign code";
    EXPECT_TRUE(m_frame.statusTexts.empty());

    g_bSearching = 0;  // the stop button
    ASSERT_TRUE(WaitForBar(VN_SEARCH_FINISHED));
    EXPECT_FALSE(panel().IsSearchRunning());
    EXPECT_EQ(m_frame.statusTexts, (Texts{"found 37 files."}));
    EXPECT_EQ((int)Filed(SEARCH_SNAPSHOT).size(), 37);
    // A code posted again after the end is not relayed a second time.
    PostMessageA(panelWnd, WM_VIEW_NOTIFY, VN_SEARCH_FINISHED, 1);
    PumpPending();
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(m_bar.Count(WM_VIEW_NOTIFY, VN_SEARCH_FINISHED), 1);
    EXPECT_EQ(m_frame.statusTexts.size(), 1u);
}

TEST_F(ExplorerPaneTest, ShutDownAndTheResultsResetDuringASearchWaitForTheWorker)
{
    CheckFolder("Music");
    // The reset of the results (the frame's return to album mode): stop, wait, free.
    s_brake.stopAt = 2;
    SetSearchFiledHookForTest(BrakeHook);
    StartSearch();
    ASSERT_EQ(WaitForSingleObject(s_brake.reached, 20000), WAIT_OBJECT_0);
    m_view->ResetSearchResults();
    EXPECT_FALSE(panel().IsSearchRunning());
    EXPECT_EQ(g_bSearching.load(), 0);
    EXPECT_FALSE(s_brake.freedUnderWorker) << "the results were freed before the worker ended";
    EXPECT_EQ(g_SearchResults[SEARCH_SLOT].pGenres, nullptr);
    ASSERT_TRUE(WaitForBar(VN_SEARCH_FINISHED)) << "the end code still comes, so the button bar restores itself";
    EXPECT_EQ((int)Filed(SEARCH_SNAPSHOT).size(), 0);

    // Shut-down: the pane goes while its worker is in the middle of the walk.
    ResetEvent(s_brake.reached);
    StartSearch();
    ASSERT_EQ(WaitForSingleObject(s_brake.reached, 20000), WAIT_OBJECT_0);
    HWND panelWnd = panel().m_hWnd;
    m_view->DestroyWindow();
    m_view = nullptr;
    EXPECT_FALSE(IsWindow(panelWnd));
    EXPECT_EQ(g_bSearching.load(), 0);
    EXPECT_FALSE(s_brake.freedUnderWorker) << "the results were freed before the worker ended";
    EXPECT_EQ(g_SearchResults[SEARCH_SLOT].pGenres, nullptr) << "the results are freed after the worker ended";
    EXPECT_EQ(g_SearchSnapshot[SEARCH_SLOT].pGenres, nullptr);
    EXPECT_EQ(g_SearchTailTrackers[SEARCH_SLOT], nullptr);
    PumpPending();
    EXPECT_EQ(m_bar.Count(WM_VIEW_NOTIFY, VN_SEARCH_FINISHED), 1) << "nothing is relayed from a pane that is gone";
}

TEST_F(ExplorerPaneTest, PanelRelaysOnlyTheSearchCodes)
{
    for (WPARAM code : {(WPARAM)5, (WPARAM)VN_ALBUM_HIGHLIGHT_OFF, (WPARAM)23})
        EXPECT_EQ(panel().SendMessage(WM_VIEW_NOTIFY, code, 7), 0);
    // End codes with no search of the panel behind them are not relayed (nor is the notice of a
    // stopped one shown).
    EXPECT_EQ(panel().SendMessage(WM_VIEW_NOTIFY, VN_SEARCH_STOPPED, 0), 0);
    EXPECT_EQ(panel().SendMessage(WM_VIEW_NOTIFY, VN_SEARCH_FINISHED, 0), 0);
    PumpPending();
    EXPECT_TRUE(m_bar.received.empty());
    EXPECT_TRUE(m_frame.notices.empty());
    // Those of a search the panel started are: one that could not run (no extension), then one
    // that ran.
    CheckFolder("Music");
    for (int g = 0; g < GENRE_COUNT; ++g) file_list_test::SetGenreExtensions(g, {});
    StartSearch();
    ASSERT_TRUE(WaitForBar(VN_SEARCH_STOPPED));
    EXPECT_EQ(m_frame.notices, std::vector<int>{NOTICE_NO_EXTENSION_TO_SEARCH});
    file_list_test::SetGenreExtensions(GENRE_MUSIC, {"MP3"});
    StartSearch();
    ASSERT_TRUE(WaitForBar(VN_SEARCH_FINISHED));
    ASSERT_EQ(m_bar.received.size(), 2u);
    EXPECT_EQ(m_bar.received[0].wParam, (WPARAM)VN_SEARCH_STOPPED);
    EXPECT_EQ(m_bar.received[1].wParam, (WPARAM)VN_SEARCH_FINISHED);
    for (const auto& r : m_bar.received) EXPECT_EQ(r.lParam, 1);
}

TEST_F(ExplorerPaneTest, HeaderFollowsTheFontAndPaintsBandAndTitle)
{
    CFont font;
    ASSERT_TRUE(font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    m_frame.font = (HFONT)font.m_hObject;
    m_view->ApplyFont();
    CRect treeRect;
    tree().GetWindowRect(&treeRect);
    panel().ScreenToClient(&treeRect);
    EXPECT_EQ(treeRect.top, 18);
    CRect client;
    panel().GetClientRect(&client);
    EXPECT_EQ(treeRect.Width(), client.Width());
    EXPECT_EQ(treeRect.bottom, client.bottom);

    ClickBox(tree(), Child(tree(), m_drv, "Music"));
    EXPECT_EQ(panel().GetTitle(), "  M:\\Music\\");

    // Painted into a bitmap: the band's colour from the header bitmap, the title in black.
    CBitmap header;
    ASSERT_TRUE(header.LoadBitmap(IDB_PANEL_HEADER));
    CDC bandDC;
    bandDC.CreateCompatibleDC(nullptr);
    CBitmap* oldBand = bandDC.SelectObject(&header);
    COLORREF band = bandDC.GetPixel(0, 0);
    bandDC.SelectObject(oldBand);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CClientDC screen(nullptr);
    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(&screen, client.Width(), 18));
    CBitmap* old = dc.SelectObject(&target);
    panel().SendMessage(WM_PRINTCLIENT, (WPARAM)dc.m_hDC, PRF_CLIENT);
    EXPECT_EQ(dc.GetPixel(client.Width() - 2, 1), band);
    int black = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 18; ++y) black += dc.GetPixel(x, y) == RGB(0, 0, 0);
    EXPECT_GT(black, 20) << "the title is drawn";
    dc.SelectObject(old);
    m_frame.font = nullptr;
}

TEST_F(ExplorerPaneTest, BusyCursorHoldsTheMouseOutsideTheButtonBarWhileSearching)
{
    m_bar.MoveWindow(0, 0, 200, 100);
    CRect barClient;
    m_bar.GetClientRect(&barClient);
    CPoint overBar(barClient.right, barClient.bottom);  // the widened edge still counts
    m_bar.ClientToScreen(&overBar);
    panel().ScreenToClient(&overBar);

    panel().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
    EXPECT_NE(GetCapture(), panel().m_hWnd) << "no search: nothing happens";

    g_bSearching = 1;
    panel().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
    EXPECT_EQ(GetCapture(), panel().m_hWnd);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    panel().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM((WORD)(short)overBar.x, (WORD)(short)overBar.y));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(m_frame.directWindowNos, std::vector<int>{WINDOW_NO_BUTTON_BAR});
    g_bSearching = 0;
}

TEST_F(ExplorerPaneTest, PanelKeysGoToTheFrameOnceItsAcceleratorsAreLoaded)
{
    CRecorderWnd host("host program", {WM_KEYDOWN});
    m_frame.host = host.m_hWnd;
    ClickLabel(tree(), m_drv);
    // Before the frame's accelerators exist the panel keeps to the dialog's own handling.
    Key(tree(), VK_TAB);
    EXPECT_EQ(m_frame.calls, Texts{});

    m_frame.accelerators = TRUE;
    Key(tree(), VK_TAB);
    Key(tree(), VK_SHIFT);
    EXPECT_TRUE(m_frame.shiftDown);
    Key(tree(), VK_TAB);
    Key(tree(), VK_SHIFT, WM_KEYUP);
    EXPECT_FALSE(m_frame.shiftDown);
    Key(panel(), VK_RETURN);
    EXPECT_EQ(m_frame.calls, (Texts{"next", "prev", "activate"}));
    // Esc released: the host comes to the front and gets an Esc.
    Key(tree(), VK_ESCAPE);
    Key(tree(), VK_ESCAPE, WM_KEYUP);
    PumpUntil([&] { return !host.received.empty(); }, 5000);
    ASSERT_EQ(host.received.size(), 1u);
    EXPECT_EQ(host.received[0].wParam, (WPARAM)VK_ESCAPE);
    EXPECT_EQ(host.received[0].lParam, 0);
    m_frame.host = nullptr;
    Key(tree(), VK_ESCAPE, WM_KEYUP);
    EXPECT_EQ(host.received.size(), 1u);

    // The header click makes the folder tree the current window.
    m_frame.windowNo = 0;
    panel().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
    EXPECT_EQ(m_frame.windowNo, WINDOW_NO_FOLDER_TREE);
}

TEST_F(ExplorerPaneTest, ViewFocusesTheTreeTogglesTheCaretAndTellsTheAlbumPane)
{
    m_host.ShowWindow(SW_SHOW);
    m_view->SetFocus();
    EXPECT_EQ(GetFocus(), tree().m_hWnd);
    PumpPending();
    EXPECT_EQ(m_album.Count(WM_VIEW_NOTIFY, VN_ALBUM_HIGHLIGHT_OFF), 1);
    EXPECT_EQ(m_album.received.back().lParam, 0);
    m_view->ActivateTree();
    PumpPending();
    EXPECT_EQ(m_album.Count(WM_VIEW_NOTIFY, VN_ALBUM_HIGHLIGHT_OFF), 2);

    HTREEITEM video = Child(tree(), m_drv, "Video");
    ClickLabel(tree(), video);
    int updates = m_frame.searchButtonUpdates;
    m_view->ToggleCaretFolder();
    EXPECT_TRUE(tree().IsItemChecked(video));
    EXPECT_TRUE(panel().HasCheckedFolder());
    EXPECT_EQ(m_frame.searchButtonUpdates, updates + 1);
    m_view->ToggleCaretFolder();
    EXPECT_FALSE(panel().HasCheckedFolder());

    // The panel covers the view's client area and follows its size.
    m_view->MoveWindow(0, 0, 300, 200);
    CRect view, pane;
    m_view->GetClientRect(&view);
    panel().GetWindowRect(&pane);
    EXPECT_EQ(pane.Width(), view.Width());
    EXPECT_EQ(pane.Height(), view.Height());
}

TEST_F(ExplorerPaneTest, WithoutAFrameTheHostHearsOfClicksAndNotices)
{
    CRecorderWnd host("host program", {WM_SIBLING_COMMAND});
    int boxes = 0;
    AfxMessageBoxHook old = AfxSetMessageBoxHook([&](HWND, LPCSTR, LPCSTR, UINT) {
        ++boxes;
        return IDOK;
    });
    SetPaneFrame(nullptr);
    g_hHostWnd = host.m_hWnd;
    HTREEITEM music = Child(tree(), m_drv, "Music");
    CPoint at = CheckBoxPoint(tree(), music);
    Click(tree(), at);
    for (int g = 0; g < GENRE_COUNT; ++g) file_list_test::SetGenreExtensions(g, {});
    g_bSearching = 1;
    m_view->StartSearch();
    PumpUntil([&] { return host.received.size() >= 2; }, 5000);
    g_hHostWnd = nullptr;
    SetPaneFrame(&m_frame);
    AfxSetMessageBoxHook(old);

    ASSERT_EQ(host.received.size(), 2u);
    EXPECT_EQ(host.received[0].wParam, (WPARAM)SIBCMD_USER_ACTION);
    EXPECT_EQ(host.received[0].lParam, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(host.received[1].wParam, 9u) << "the host shows the notice";
    EXPECT_EQ(host.received[1].lParam, NOTICE_NO_EXTENSION_TO_SEARCH);
    EXPECT_EQ(boxes, 0) << "no message box while the host is known";
}
