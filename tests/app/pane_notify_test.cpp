// ctest: lock
// Pane notifications in the main window as the program builds it: a code posted to a pane's
// window reaches the handler of the pane the route table names, passed on through the panes
// on its way (with the argument they give it), and nowhere else; arguments out of range reach
// no handler; the folder tree pane and the search worker send theirs. Recorded are the
// handlers' calls (the recording fake links) and every WM_VIEW_NOTIFY a pane window took from
// the queue. The window title is global, hence the lock.
#include "FrameTestUtil.h"
#include "ByteFixture.h"
#include "WalkPump.h"
#include "library/FolderSearch.h"
#include "library/MediaLibrary.h"

using testing_support::PumpQueued;

namespace {

using namespace frame_test;

// Every WM_VIEW_NOTIFY this thread takes from its queue, in order.
struct TakenNotify {
    HWND hwnd;
    WPARAM code;
    LPARAM arg;
};
std::vector<TakenNotify> g_taken;
HHOOK g_hook = nullptr;

LRESULT CALLBACK WatchQueue(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* m = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && m->message == WM_VIEW_NOTIFY)
        g_taken.push_back({m->hwnd, m->wParam, m->lParam});
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

class PaneNotifyTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        ResetMediaLibrary();
        g_hook = ::SetWindowsHookExA(WH_GETMESSAGE, WatchQueue, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(g_hook, nullptr);
    }
    void TearDown() override
    {
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
        FrameFixture::TearDown();
        SetSearchFiledHookForTest(nullptr);
        g_bSearching = 0;
        g_bAutoSearch = 0;
        ResetMediaLibrary();
    }
    CExplorerView* Explorer() { return dynamic_cast<CExplorerView*>(frame->GetExplorerView()); }
    HWND Window(int pane)
    {
        if (pane == PANE_EXPLORER_PANEL) return Explorer()->GetPanel().m_hWnd;
        CView* views[] = {frame->GetMenuView(),  frame->GetFileManagerView(), frame->GetExplorerView(),
                          frame->GetDockView(),  frame->GetImageView(),       frame->GetPropertyView()};
        return views[pane] ? views[pane]->m_hWnd : nullptr;
    }
    std::string NameOf(HWND hwnd)
    {
        const char* names[] = {"bar", "album", "tree", "dock", "files", "property", "panel"};
        for (int pane = PANE_BUTTON_BAR; pane <= PANE_EXPLORER_PANEL; ++pane)
            if (hwnd && Window(pane) == hwnd) return names[pane];
        return "other";
    }
    // "pane code argument" for every notification taken so far.
    std::vector<std::string> Trail()
    {
        std::vector<std::string> trail;
        for (const TakenNotify& t : g_taken)
            trail.push_back(NameOf(t.hwnd) + " " + std::to_string(t.code) + " " + std::to_string((long long)t.arg));
        return trail;
    }
    void Clear()
    {
        PumpQueued();
        g_taken.clear();
        fake.calls.clear();
        boxes.clear();
    }
};

struct NotifyCase {
    const char* name;
    int to;                 // the pane posted to
    WPARAM code;
    LPARAM arg;
    bool propertyShown;     // the property row is shown ...
    bool playListOpen;      // ... with the play-list panel in it
    std::vector<std::string> trail;  // the panes the code went through
    std::vector<std::string> calls;  // the handlers it reached
    const char* box;        // a notice on the way, or null
};

TEST_F(PaneNotifyTest, EveryCodeReachesThePaneTheTableNamesThroughItsRelays)
{
    const NotifyCase cases[] = {
        {"1 from the file-list pane", PANE_FILE_LIST, 1, 2, false, false, {"files 1 2", "album 1 2"}, {"album.SwitchGenre 2"}},
        {"1 at the album pane", PANE_ALBUM, 1, 0, false, false, {"album 1 0"}, {"album.SwitchGenre 0"}},
        {"1 with genre 3", PANE_FILE_LIST, 1, 3, false, false, {"files 1 3", "album 1 3"}, {}},
        {"1 with genre -1", PANE_ALBUM, 1, -1, false, false, {"album 1 -1"}, {}},
        {"2", PANE_FILE_LIST, 2, 0, false, false, {"files 2 0"}, {"files.ApplyRowChange"}},
        {"4 from the file-list pane", PANE_FILE_LIST, 4, 0, false, false, {"files 4 0", "album 4 0"},
         {"album.NotifyCurrentGroup"}},
        {"5 from the album pane", PANE_ALBUM, 5, 2, false, false, {"album 5 2", "files 5 2"}, {"files.Regroup 2"}},
        {"5 with kind 3", PANE_ALBUM, 5, 3, false, false, {"album 5 3", "files 5 3"}, {}},
        {"6 from the album pane", PANE_ALBUM, 6, 1, false, false, {"album 6 1", "files 6 1"}, {"files.SwitchGenreList 1"}},
        {"6 with genre 7", PANE_FILE_LIST, 6, 7, false, false, {"files 6 7"}, {}},
        {"7 goes on with 0", PANE_ALBUM, 7, 5, false, false, {"album 7 5", "files 7 0"}, {"files.ClearCurrentList"}},
        {"8", PANE_ALBUM, 8, 2, false, false, {"album 8 2"}, {"album.GenreSwitched 2"}},
        {"8 with genre 9", PANE_ALBUM, 8, 9, false, false, {"album 8 9"}, {}},
        {"9", PANE_FILE_LIST, 9, 0, false, false, {"files 9 0"}, {"files.LoadSearchResults"}},
        {"11 from the folder tree pane", PANE_FOLDER_TREE, 11, 0, false, false, {"tree 11 0", "files 11 0"},
         {"files.ShowSearchResults 0"}},
        {"12 checked, play list shown", PANE_FILE_LIST, 12, 1, true, true, {"files 12 1", "property 12 1"},
         {"property.PlayListRowToggled 1"}},
        {"12 unchecked, play list shown", PANE_FILE_LIST, 12, 0, true, true, {"files 12 0", "property 12 0"},
         {"property.PlayListRowToggled 0"}},
        {"12 with the property row hidden", PANE_FILE_LIST, 12, 1, false, true, {"files 12 1"}, {}},
        {"12 with the configuration shown", PANE_FILE_LIST, 12, 1, true, false, {"files 12 1", "property 12 1"}, {}},
        {"12 with state 2", PANE_FILE_LIST, 12, 2, true, true, {"files 12 2", "property 12 2"}, {}},
        {"14", PANE_FILE_LIST, 14, 1, true, true, {"files 14 1", "property 14 1"}, {"property.PlayListSelectRow 1"}},
        {"15", PANE_FILE_LIST, 15, 4, true, true, {"files 15 4", "property 15 4"}, {}},
        {"16", PANE_FILE_LIST, 16, 4, true, true, {"files 16 4", "property 16 4"}, {}},
        {"17", PANE_FILE_LIST, 17, 4, true, true, {"files 17 4", "property 17 4"}, {}},
        {"18", PANE_FILE_LIST, 18, 0, false, false, {"files 18 0"}, {"files.SyncRowPlayFlag"}},
        {"19", PANE_ALBUM, 19, 0, false, false, {"album 19 0"}, {"album.Highlight 0"}},
        {"20", PANE_ALBUM, 20, 0, false, false, {"album 20 0"}, {"album.Highlight 1"}},
        // Only the end codes of the panel's own search go on (their relay is shown by the folder
        // tree pane's tests); a 21 or 22 posted from elsewhere stops at the panel.
        {"21 not from the panel's search", PANE_EXPLORER_PANEL, 21, 1, false, false, {"panel 21 1"}, {}},
        {"22 not from the panel's search", PANE_EXPLORER_PANEL, 22, 1, false, false, {"panel 22 1"}, {}},
        {"21 at the button bar", PANE_BUTTON_BAR, 21, 0, false, false, {"bar 21 0"}, {"bar.SearchFinished"}},
        {"23", PANE_FILE_LIST, 23, 7, false, false, {"files 23 7"}, {"files.SyncPlayListSelection"}},
        {"24", PANE_FILE_LIST, 24, 12, false, false, {"files 24 12"}, {"files.UncheckRow 12"}},
        {"24 with row -1", PANE_FILE_LIST, 24, -1, false, false, {"files 24 -1"}, {}},
        {"25", PANE_FILE_LIST, 25, 0, false, false, {"files 25 0"}, {"files.ShowSearchResults 1"}},
        // Codes of other panes stop where they arrive.
        {"2 at the album pane", PANE_ALBUM, 2, 0, false, false, {"album 2 0"}, {}},
        {"19 at the file-list pane", PANE_FILE_LIST, 19, 0, false, false, {"files 19 0"}, {}},
        {"21 at the file-list pane", PANE_FILE_LIST, 21, 1, false, false, {"files 21 1"}, {}},
        {"4 at the folder tree pane", PANE_FOLDER_TREE, 4, 0, false, false, {"tree 4 0"}, {}},
        {"12 at the button bar", PANE_BUTTON_BAR, 12, 1, false, false, {"bar 12 1"}, {}},
        {"9 at the property pane", PANE_PROPERTY, 9, 0, true, true, {"property 9 0"}, {}},
    };
    Start();
    for (const NotifyCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.propertyShown && !frame->m_bPropertyRowShown) frame->ShowPropertyRow();
        if (!c.propertyShown && frame->m_bPropertyRowShown) frame->HidePropertyRow();
        fake.playListOpen = c.playListOpen;
        Clear();
        HWND to = Window(c.to);
        ASSERT_NE(to, nullptr);
        ::PostMessageA(to, WM_VIEW_NOTIFY, c.code, c.arg);
        PumpQueued();
        EXPECT_EQ(Trail(), c.trail);
        EXPECT_EQ(fake.calls, c.calls);
        EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    }
}

TEST_F(PaneNotifyTest, UnusedAndUnknownCodesChangeNothingAnywhere)
{
    Start();
    frame->ShowPropertyRow();
    fake.playListOpen = TRUE;
    for (int pane : {PANE_BUTTON_BAR, PANE_ALBUM, PANE_FOLDER_TREE, PANE_FILE_LIST, PANE_PROPERTY, PANE_EXPLORER_PANEL})
        for (WPARAM code : {0, 3, 10, 13, 26, 4096}) {
            SCOPED_TRACE(std::to_string(pane) + " " + std::to_string(code));
            Clear();
            ::PostMessageA(Window(pane), WM_VIEW_NOTIFY, code, 1);
            PumpQueued();
            EXPECT_EQ(g_taken.size(), 1u);
            EXPECT_TRUE(fake.calls.empty());
            EXPECT_TRUE(boxes.empty());
        }
}

// The folder-search worker of the test below waits at its first file until the test lets it go.
HANDLE g_holdWorker = nullptr;
void HoldAtFirstFile(int found)
{
    if (found == 1) ::WaitForSingleObject(g_holdWorker, 20000);
}

TEST_F(PaneNotifyTest, TheFolderTreePaneAndTheSearchWorkerReachTheirPanes)
{
    testing_support::TempFolder root("notify");
    HANDLE file = ::CreateFileA(root.File("song.mp3"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    ExtFileContents defaults = MakeDefaultExtContents();
    for (int g = 0; g < GENRE_COUNT; ++g) SetGenreExtTable(g, defaults.aGenres[g]);
    Start();
    CExplorerView* explorer = Explorer();
    ASSERT_NE(explorer, nullptr);

    // The folder tree takes the focus: the album pane drops its highlight.
    Clear();
    explorer->SetFocus();
    PumpQueued();
    EXPECT_EQ(Trail(), std::vector<std::string>{"album 19 0"});
    EXPECT_EQ(fake.calls, std::vector<std::string>{"album.Highlight 0"});

    // A search walks on its own thread and posts its end to the explorer panel, which passes
    // it on to the button bar.
    Clear();
    g_holdWorker = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    SetSearchFiledHookForTest(HoldAtFirstFile);
    explorer->GetPanel().m_folderList.ClearFolderList();
    explorer->GetPanel().m_folderList.AddFolder(root.Path() + "\\");
    g_bSearching = 1;
    ASSERT_TRUE(explorer->GetPanel().StartAutoSearchThread());
    PumpQueued();
    EXPECT_TRUE(fake.calls.empty()) << "nothing before the walk is over";
    ::SetEvent(g_holdWorker);
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !fake.calls.empty(); }, 20000));
    EXPECT_EQ(Trail(), (std::vector<std::string>{"panel 21 1", "bar 21 1"}));
    EXPECT_EQ(fake.calls, std::vector<std::string>{"bar.SearchFinished"});
    EXPECT_STREQ(frame->GetStatusBar().GetStatusText1(), "found 1 files.");
    SetSearchFiledHookForTest(nullptr);
    ::CloseHandle(g_holdWorker);
    g_holdWorker = nullptr;
}

}  // namespace
