// ctest: lock
// The AutoSearch dialog on a fixture drive: its shape, the preset folders (documents and install
// folder) in its tree and the explorer panel's, Start refused without a checked folder and taken
// with one (the folders handed to the explorer panel, whose automatic search then files what
// it finds), Close and the keys; the painted text's placement and the install-folder rule.
#include "panes/AutoSearchDlg.h"
#include "FixtureDrive.h"
#include "ByteFixture.h"
#include "PaneTestUtil.h"
#include "OwnDesktop.h"
#include "TimedSteps.h"
#include "library/FolderSearch.h"
#include "library/MediaLibrary.h"
#include "panes/ExplorerView.h"
#include "res/resource.h"

using namespace pane_test;
using testing_support::FixtureDrive;
using testing_support::MakeFixtureEntry;
using testing_support::PostKeyToFocus;
using testing_support::TempFolder;
using testing_support::TimedSteps;

namespace {
// The main window as the dialog sees it: what it was asked, and an explorer panel.
struct FakeSite : IAutoSearchSite {
    // Not owned: it points into the explorer view that SetUp makes, so it is good only while that
    // view exists.
    CExplorerPanelDlg* panel = nullptr;
    CString hostPath;  // empty: no host
    // Calls are kept in order as text with their argument, so one comparison of the whole list
    // checks which calls came, how often and in what sequence. Updates of the Search button go to
    // a list of their own, which keeps this sequence free of them.
    std::vector<std::string> calls;
    std::vector<BOOL> searchButton;
    CExplorerPanelDlg* GetExplorerPanel() override { return panel; }
    BOOL ReadHostPath(CString& path) override
    {
        // The path is written even when the answer is FALSE; an empty hostPath thus stands for a
        // machine without a host and sends the dialog to GetProgramFolder.
        path = hostPath;
        return !hostPath.IsEmpty();
    }
    void WriteFirstExec(int n) override { calls.push_back("FirstExec " + std::to_string(n)); }
    void ShowStopLook() override { calls.push_back("StopLook"); }
    void UpdateSearchButton(BOOL checked) override { searchButton.push_back(checked); }
    void StartAutoSearch() override { calls.push_back("StartAutoSearch"); }
};

// The dialog with its preset folders on the fixture drive.
class CTestAutoSearchDlg : public CAutoSearchDlg {
public:
    using CAutoSearchDlg::CAutoSearchDlg;
    CString documents, program;

protected:
    // Overridden so that the presets come from the fixture drive and the test does not depend on
    // the folders of the machine it runs on.
    CString GetDocumentsFolder() override { return documents; }
    CString GetProgramFolder() override { return program; }
};

// The item of a path ("N:\Music\") in a tree, loading the levels on the way; null when missing.
HTREEITEM ItemOf(CFolderCheckTree& tree, const char* path)
{
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
        // A root without a path is entered whatever the drive; one with a path must share the
        // first three characters, such as "N:\". The first root that passes decides the result,
        // even if the folder is not found under it.
        if (tree.GetItemPath(h).GetLength() > 0 && strncmp(tree.GetItemPath(h), path, 3) != 0) continue;
        HTREEITEM at = h;
        while (at && tree.GetItemPath(at) != path) {
            // Children must be loaded before they can be compared, since a level may not have been
            // opened yet.
            tree.FillSubfolders(at);
            HTREEITEM next = nullptr;
            // Takes the first child whose path is a prefix of the wanted one. For "N:\Apps\Host\"
            // the walk goes through "N:\Apps\". The closing backslash matters: without it "N:\Mus"
            // would also match "N:\Music\". With no match the walk ends on null.
            for (HTREEITEM c = tree.GetChildItem(at); c && !next; c = tree.GetNextSiblingItem(c))
                if (strncmp(path, tree.GetItemPath(c), tree.GetItemPath(c).GetLength()) == 0) next = c;
            at = next;
        }
        return at;
    }
    return nullptr;
}

bool IsChecked(CFolderCheckTree& tree, const char* path)
{
    HTREEITEM h = ItemOf(tree, path);
    return h && tree.IsItemChecked(h);
}

void ClickButton(CWnd* button)
{
    ASSERT_NE(button, nullptr);
    // Posted, not sent: the step returns first and the dialog's own message loop handles the click
    // afterwards, so its effect can be read only in a later step.
    button->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    button->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

class AutoSearchDialogTest : public ::testing::Test {
protected:
    // The drive is mapped onto the temporary folder's path, so m_root must stay declared before
    // m_drive; members are built in declaration order and destroyed in reverse.
    AutoSearchDialogTest() : m_root("autosearch"), m_drive('N', m_root.Path()) {}
    void SetUp() override
    {
        ASSERT_TRUE(m_drive.IsMapped());
        // Each preset and search folder needs a real entry. Host.exe lies two folders deep, which
        // makes "N:\Apps\" the install folder, and c.txt lies beside the two music files to show
        // that the search leaves it out.
        for (const char* rel : {"Docs\\d.mp3", "Prog\\p.txt", "Apps\\Host\\Host.exe", "Music\\a.mp3", "Music\\b.wav",
                                "Music\\c.txt", "Pics\\p.jpg"})
            ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), rel, 1)) << rel;
        ResetMediaLibrary();
        // The result slot is global and would otherwise carry an earlier test's findings into this
        // one.
        CSearchResultStore().FreeSlot(SEARCH_SLOT);
        // The offer narrowed the extensions to music.
        ExtFileContents defaults = MakeDefaultExtContents();
        SetGenreExtTable(GENRE_MUSIC, defaults.aGenres[GENRE_MUSIC]);
        SetGenreExtTable(GENRE_IMAGE, {});
        SetGenreExtTable(GENRE_VIDEO, {});
        g_bSearching = 0;
        g_bAutoSearch = 0;
        // The fake frame gets the recorder windows as its bar and album pane; the search test
        // later waits for the finish notice to arrive at m_bar.
        m_frame.buttonBar = m_bar.m_hWnd;
        m_frame.albumPane = m_album.m_hWnd;
        m_view = CreatePaneView<CExplorerView>(m_host, CRect(0, 0, 380, 460));
        PumpPending();  // the drives' folders load once the panel has been made
        ASSERT_NE(m_view, nullptr);
        m_site.panel = &m_view->GetPanel();
        m_dlg.documents = "N:\\Docs\\";
        m_dlg.program = "N:\\Prog\\";
    }
    // Runs even when an ASSERT in SetUp stopped it halfway, hence the check of m_view. The globals
    // are reset here so that the next test does not inherit them.
    void TearDown() override
    {
        g_bSearching = 0;
        if (m_view) m_view->DestroyWindow();
        ResetMediaLibrary();
    }
    CFolderTreeCtrl& explorerTree() { return m_view->GetPanel().m_tree; }
    // Gates the timed steps: they are set up before DoModal, when there is no window yet, and the
    // handle alone does not mean that the dialog is showing.
    bool DialogOpen() { return m_dlg.m_hWnd != nullptr && ::IsWindowVisible(m_dlg.m_hWnd); }

    TempFolder m_root;
    FixtureDrive m_drive;
    FakeFrame m_frame;
    CRecorderWnd m_bar{"bar"};
    CRecorderWnd m_album{"album"};
    PaneHost m_host{"autosearch host"};
    CExplorerView* m_view = nullptr;
    // Declared before m_dlg, which takes its address when it is built.
    FakeSite m_site;
    CTestAutoSearchDlg m_dlg{&m_site};
};
}  // namespace

TEST(AutoSearchLogic, InstallFolderIsTwoLevelsAboveTheHostNeverPastTheRoot)
{
    struct Case {
        const char* host;
        const char* folder;
    } cases[] = {{"C:\\Apps\\Host\\Host.exe", "C:\\Apps\\"},
                 {"C:\\A\\B\\Host\\Host.exe", "C:\\A\\B\\"},
                 {"C:\\Apps\\Host.exe", "C:\\"},
                 {"C:\\Host.exe", "C:\\"},
                 {"Host.exe", ""},
                 {"", ""}};
    // The file name and its folder are dropped: "C:\Apps\Host\Host.exe" gives "C:\Apps\". With
    // fewer levels the result stops at "C:\", and a name without a folder gives an empty string,
    // as does null.
    for (const Case& c : cases) EXPECT_EQ(InstallFolderFromHostPath(c.host), CString(c.folder)) << c.host;
    EXPECT_EQ(InstallFolderFromHostPath(nullptr), CString());
}

TEST(AutoSearchLogic, BodyTextIsCentredByItsLineCount)
{
    const std::wstring body = L"Start to setup libraries.\n\n Time can be required a little.";  // 3 lines
    // Two line breaks make three lines of 16, so 48 high; (197 - 48) / 2 is 74 in whole numbers
    // and the top lands at 54.
    EXPECT_EQ(CenteredTextTop(-20, 197, body, 16), -20 + (197 - 48) / 2);
    EXPECT_EQ(CenteredTextTop(0, 10, L"one", 16), -3) << "the division truncates toward zero";
    // Text taller than its box starts above it: two lines need 32, and (10 - 32) / 2 is -11.
    EXPECT_EQ(CenteredTextTop(0, 10, L"a\nb", 16), -11);
}

TEST_F(AutoSearchDialogTest, ShapedWindowWithThePresetFoldersChecked)
{
    // Already checked in the explorer tree: the preset toggles it off there.
    HTREEITEM docsInExplorer = ItemOf(explorerTree(), "N:\\Docs\\");
    ASSERT_NE(docsInExplorer, nullptr);
    ClickBox(explorerTree(), docsInExplorer);
    ASSERT_TRUE(explorerTree().IsItemChecked(docsInExplorer));

    m_site.hostPath = "N:\\Apps\\Host\\Host.exe";
    // DoModal blocks until the dialog ends, so the steps store what they see in these locals and
    // the checks follow after it returns. They start as failures, in case a step never runs.
    bool shaped = false, checks = false;
    CRect window;
    int windowNo = 0, focusItem = 0;
    TimedSteps steps(
        {[&] {
             ::GetWindowRect(m_dlg.m_hWnd, &window);
             // GetWindowRgn copies into a region that must already exist, and returns ERROR if the
             // window has none. The points are relative to the window's own corner: the top left
             // is square, while the other three corners are cut.
             HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
             ASSERT_NE(::GetWindowRgn(m_dlg.m_hWnd, rgn), ERROR);
             struct {
                 int x, y;
                 bool in;
             } points[] = {{200, 150, true}, {0, 0, true},    {396, 3, true},  {398, 1, false}, {399, 4, true},
                           {0, 299, false},  {12, 299, true}, {399, 290, false}, {11, 299, false}, {390, 299, true}};
             shaped = true;
             for (auto& p : points)
                 if ((::PtInRegion(rgn, p.x, p.y) != 0) != p.in) {
                     ADD_FAILURE() << "region at " << p.x << "," << p.y;
                     shaped = false;
                 }
             ::DeleteObject(rgn);
             // The same presets give different results in the two trees: Docs was checked in the
             // explorer tree beforehand, so it ends checked in the dialog and unchecked there.
             // Prog stays unchecked because a host path was found.
             checks = IsChecked(m_dlg.m_tree, "N:\\Apps\\") && IsChecked(m_dlg.m_tree, "N:\\Docs\\") &&
                      !IsChecked(m_dlg.m_tree, "N:\\Prog\\") && IsChecked(explorerTree(), "N:\\Apps\\") &&
                      !IsChecked(explorerTree(), "N:\\Docs\\");
             windowNo = m_frame.windowNo;
             focusItem = m_dlg.GetFocusItem();
         },
         [&] { PostKeyToFocus(VK_ESCAPE, true, m_dlg.m_hWnd); },  // Esc released alone: nothing
         [&] { EXPECT_TRUE(DialogOpen()); },
         [&] { PostKeyToFocus(VK_ESCAPE, false, m_dlg.m_hWnd); }},
        40, [&] { return DialogOpen(); });
    // Keeps a stuck dialog from hanging the run: -2 is neither IDOK nor IDCANCEL, so a rescued
    // DoModal fails its expectation.
    steps.SetRescue([&] { if (m_dlg.m_hWnd) m_dlg.EndDialog(-2); });
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(window.Width(), 400);
    EXPECT_EQ(window.Height(), 300);
    EXPECT_TRUE(shaped);
    EXPECT_TRUE(checks) << "host install folder and documents checked in both trees (documents toggled off there)";
    EXPECT_EQ(windowNo, AUTOSEARCH_FOCUS_START);
    EXPECT_EQ(focusItem, AUTOSEARCH_FOCUS_START);
    EXPECT_TRUE(m_site.calls.empty()) << "Esc is Close: no search, no FirstExec";
    EXPECT_EQ(m_dlg.m_pStartButton, nullptr);
    m_dlg.OnAutoSearchFinished();  // after the end: nothing to do, nothing touched

    // Without a host the program's own folder is the install folder.
    m_site.hostPath = "";
    bool progChecked = false;
    // The same dialog object is run a second time. Focus is moved to Close in a step of its own
    // before Enter is posted, as Enter acts on the focused item.
    TimedSteps again({[&] { progChecked = IsChecked(m_dlg.m_tree, "N:\\Prog\\"); },
                      [&] { m_dlg.SetFocusItem(AUTOSEARCH_FOCUS_CLOSE); }, [&] { PostKeyToFocus(VK_RETURN, false, m_dlg.m_hWnd); }},
                     40, [&] { return DialogOpen(); });
    again.SetRescue([&] { if (m_dlg.m_hWnd) m_dlg.EndDialog(-2); });
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL) << "Enter on Close closes";
    EXPECT_TRUE(again.Done());
    EXPECT_TRUE(progChecked);
}

TEST_F(AutoSearchDialogTest, StartRefusedWithoutAFolderThenSearchesTheCheckedOnes)
{
    std::vector<std::string> statusAfterRefusal;
    bool openAfterRefusal = false;
    std::vector<std::string> callsAfterRefusal;
    // The refusal and the accepted start happen in one run of the dialog. No host path is set, so
    // the presets are Docs and Prog.
    TimedSteps steps(
        {[&] {
             // Nothing checked: both presets unchecked by clicks on their boxes.
             for (const char* p : {"N:\\Docs\\", "N:\\Prog\\"}) ClickBox(m_dlg.m_tree, ItemOf(m_dlg.m_tree, p));
             ASSERT_FALSE(m_dlg.m_tree.HasCheckedVisibleItem());
             ClickButton(m_dlg.m_pStartButton);
         },
         [&] {
             // Copied now, because the later start adds to the same lists; these copies show the
             // state left by the refusal alone.
             statusAfterRefusal = m_frame.statusTexts;
             openAfterRefusal = DialogOpen();
             callsAfterRefusal = m_site.calls;
             ClickBox(m_dlg.m_tree, ItemOf(m_dlg.m_tree, "N:\\Music\\"));
         },
         [&] {
             m_dlg.SetFocusItem(AUTOSEARCH_FOCUS_START);
             PostKeyToFocus(VK_RETURN, false, m_dlg.m_hWnd);
         }},
        60, [&] { return DialogOpen(); });
    EXPECT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_TRUE(steps.Done());
    CString select;
    select.LoadString(IDS_STATUS_SELECT_FOLDER);
    EXPECT_EQ(statusAfterRefusal, std::vector<std::string>{select.str()});
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(callsAfterRefusal, std::vector<std::string>{"FirstExec 1"});
    // The first "FirstExec 1" is from the refused click, as that call is made before the start is
    // turned down. The accepted start makes it again, then stops the look and asks for the search.
    EXPECT_EQ(m_site.calls, (std::vector<std::string>{"FirstExec 1", "FirstExec 1", "StopLook", "StartAutoSearch"}));
    EXPECT_EQ(m_site.searchButton.back(), TRUE) << "the bar's Search button follows the dialog's tree";
    EXPECT_EQ(m_view->GetPanel().m_folderList.GetFolders(), std::vector<CString>{CString("N:\\Music\\")});
    EXPECT_TRUE(IsChecked(explorerTree(), "N:\\Music\\"));

    // What the main window does on the request: the automatic search over the handed folders.
    g_bSearching = 1;
    ASSERT_TRUE(m_view->GetPanel().StartAutoSearchThread());
    // The search runs on its own thread, and messages must be pumped here for its finish notice to
    // be delivered. The results are read only after that.
    ASSERT_TRUE(PumpUntil([&] { return m_bar.Count(WM_VIEW_NOTIFY, VN_SEARCH_FINISHED) >= 1; }));
    std::vector<std::string> found;
    const SearchResultSet* set = GetSearchResultSet(SEARCH_SNAPSHOT, SEARCH_SLOT);
    // A missing set skips the loops and leaves the list empty, which the comparison below reports.
    for (int g = 0; set && g < set->nGenres; ++g)
        for (int b = 0; b < set->pGenres[g].nBuckets; ++b)
            for (CMediaFileEntry* e = set->pGenres[g].pBuckets[b].pHead; e; e = e->pNext)
                found.push_back(std::string(e->szFolder) + "|" + e->szFileName);
    // Sorted so that the check does not depend on the order of the buckets or of the entries
    // within them.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"N:\\Music|a.mp3", "N:\\Music|b.wav"}));
    EXPECT_EQ(g_bAutoSearch.load(), 1);
    EXPECT_EQ(m_frame.autoSearchFinished, 1) << "the frame hears of the end, on this thread";
}
