// ctest: lock
// ctest: lang
// The folder check tree driven as a user drives it, on a fixture drive of the Wine prefix:
// drives and lazy folder levels, the check and bold rules by clicks and keys, the collector,
// selecting by path, the visible-item walks, the folder menu and its commands.
#include "FixtureDrive.h"
#include "ByteFixture.h"
#include "PaneTestUtil.h"
#include "library/SearchResultStore.h"
#include "panes/FolderSelList.h"
#include "res/explorer.h"

using namespace pane_test;
using testing_support::FixtureDrive;
using testing_support::MakeFixtureEntry;
using testing_support::TempFolder;

namespace {
using Texts = std::vector<std::string>;

// The explorer tree with its menu shown to the test instead of on the screen.
class CTestFolderTree : public CFolderTreeCtrl {
public:
    struct Entry {
        UINT id;
        std::string text;  // "-" for a separator
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> lastMenu;
    CPoint lastMenuAt;
    std::vector<std::string> opened;

protected:
    void TrackFolderMenu(CMenu& menu, CPoint screen) override
    {
        lastMenu.clear();
        lastMenuAt = screen;
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            MENUITEMINFOA mii = {};
            char text[1100] = {};
            mii.cbSize = sizeof mii;
            mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
            mii.dwTypeData = text;
            mii.cch = sizeof text;
            GetMenuItemInfoA(menu.m_hMenu, i, TRUE, &mii);
            lastMenu.push_back({mii.wID, (mii.fType & MFT_SEPARATOR) ? "-" : text});
        }
    }
    void OpenFolder(LPCSTR path) override { opened.push_back(path); }
};

// The panel's template around the test tree, recording the paths the tree reports.
class CTreeHostDlg : public CDialog, public CFolderTreeCtrl::IPathReport {
public:
    CTreeHostDlg() : CDialog(IDD_EXPLORER_PANEL) {}
    CTestFolderTree m_tree;
    std::vector<std::string> titles;
    void SetTitle(LPCSTR path) override { titles.push_back(path); }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_FOLDER_TREE, m_tree);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_tree.SetPathReport(this);
        m_tree.InitTree();
        m_tree.FillDrives();
        return TRUE;
    }
};

struct Host : CWnd {
    Host()
    {
        EXPECT_TRUE(CreateEx(0, nullptr, "tree host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 600, nullptr, nullptr))
            << "error " << GetLastError();
    }
    ~Host() override { DestroyWindow(); }
};

class FolderTreeTest : public ::testing::Test {
protected:
    FolderTreeTest() : m_root("tree"), m_drive('M', m_root.Path(), "Fixture") {}
    void SetUp() override
    {
        ASSERT_TRUE(m_drive.IsMapped());
        for (const char* rel : {"Music\\Pop\\p.mp3", "Music\\Rock\\r.mp3", "Music\\Jazz\\j.mp3",
                                "Video\\Clips\\c.avi", "Empty\\", "Rock & Roll\\x.mp3", "song.mp3"})
            ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), rel, 1)) << rel;
        m_frame.leftRight = [this](BOOL right) { m_dlg.m_tree.OnLeftRightKey(right); };
        g_bSearching = 0;
        ASSERT_TRUE(m_dlg.Create(IDD_EXPLORER_PANEL, &m_host));
        m_dlg.MoveWindow(0, 0, 380, 560);
        m_dlg.m_tree.MoveWindow(0, 20, 380, 540);
        m_drv = Child(tree(), nullptr, "M: [Fixture]");
        ASSERT_NE(m_drv, nullptr);
        m_music = Child(tree(), m_drv, "Music");
        ASSERT_NE(m_music, nullptr);
    }
    void TearDown() override
    {
        g_bSearching = 0;
        m_dlg.DestroyWindow();
    }
    CTestFolderTree& tree() { return m_dlg.m_tree; }
    // "c" checked, "b" bold, "-" neither, for each item.
    std::string Marks(std::initializer_list<HTREEITEM> items)
    {
        std::string s;
        for (HTREEITEM h : items) {
            s += tree().IsItemChecked(h) ? 'c' : '-';
            s += tree().IsItemBold(h) ? 'b' : '-';
            s += ' ';
        }
        if (!s.empty()) s.pop_back();
        return s;
    }
    Texts Collect()
    {
        CFolderSelList list;
        list.CollectCheckedFolders(&tree());
        Texts out;
        for (const CString& p : list.GetFolders()) out.push_back(p.str());
        EXPECT_EQ(list.nCount, out.size());
        return out;
    }
    // Loads Music's level by clicking its label (which also opens it).
    void OpenMusic()
    {
        ClickLabel(tree(), m_music);
        m_pop = Child(tree(), m_music, "Pop");
        m_rock = Child(tree(), m_music, "Rock");
        m_jazz = Child(tree(), m_music, "Jazz");
        ASSERT_TRUE(m_pop && m_rock && m_jazz);
        ASSERT_TRUE(tree().GetItemState(m_music, TVIS_EXPANDED));
    }

    TempFolder m_root;
    FixtureDrive m_drive;
    FakeFrame m_frame;
    Host m_host;
    CTreeHostDlg m_dlg;
    HTREEITEM m_drv = nullptr, m_music = nullptr, m_pop = nullptr, m_rock = nullptr, m_jazz = nullptr;
};
}

TEST_F(FolderTreeTest, DrivesShowTheirLabelAndTheFirstFolderLevelWithExpandButtons)
{
    // Drives in letter order, never A; the fixture drive with its label.
    Texts drives = ChildTexts(tree(), nullptr);
    EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end()));
    for (const std::string& d : drives) EXPECT_NE(d[0], 'A');
    EXPECT_EQ(m_dlg.titles.front(), std::string(1, drives.front()[0]) + ":\\");

    // The first level of every drive is loaded: the fixture's enterable folders.
    Texts level = ChildTexts(tree(), m_drv);
    std::sort(level.begin(), level.end());
    EXPECT_EQ(level, (Texts{"Empty", "Music", "Rock & Roll", "Video"}));
    // An expand button shows before a folder's own level is loaded, only when it has one.
    EXPECT_TRUE(tree().ItemHasChildren(m_drv));
    EXPECT_TRUE(tree().ItemHasChildren(m_music));
    EXPECT_EQ(tree().GetChildItem(m_music), nullptr);
    EXPECT_FALSE(tree().ItemHasChildren(Child(tree(), m_drv, "Empty")));
    EXPECT_FALSE(tree().ItemHasChildren(Child(tree(), m_drv, "Rock & Roll")));
    CImageList* images = tree().GetImageList(TVSIL_NORMAL);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetImageCount(), 6);
    int image = -1, selected = -1;
    tree().GetItemImage(m_drv, image, selected);
    EXPECT_EQ(image, FOLDER_IMAGE_FIXED);
    EXPECT_EQ(selected, FOLDER_IMAGE_FIXED);
    tree().GetItemImage(m_music, image, selected);
    EXPECT_EQ(image, FOLDER_IMAGE_FOLDER);
    EXPECT_EQ(selected, FOLDER_IMAGE_FOLDER_SELECTED);
    EXPECT_EQ(Marks({m_drv, m_music}), "-- --") << "items come unchecked";

    // Filling again adds only what is missing.
    UINT count = tree().GetCount();
    tree().FillDrives();
    EXPECT_EQ(tree().GetCount(), count);
    ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), "Later\\"));
    tree().FillSubfolders(m_drv);
    EXPECT_EQ(tree().GetCount(), count + 1);
}

TEST_F(FolderTreeTest, ChecksByClickMarkTheSubtreeAndTheBranchAndCollectOneFolder)
{
    // (a) The check box of Music: Music checked and bold, the drive bold only.
    ClickBox(tree(), m_music);
    EXPECT_EQ(m_frame.windowNo, WINDOW_NO_FOLDER_TREE);
    EXPECT_EQ(m_dlg.titles.back(), "M:\\Music\\");
    EXPECT_EQ(Marks({m_drv, m_music}), "-b cb");
    EXPECT_EQ(m_frame.searchButtonUpdates, 1);
    EXPECT_EQ(m_frame.hostClicks.size(), 1u);
    // Opening it loads its folders checked.
    OpenMusic();
    EXPECT_EQ(Marks({m_pop, m_rock, m_jazz}), "cb cb cb");
    EXPECT_EQ(Collect(), (Texts{"M:\\Music\\"})) << "a checked folder is collected without its descendants";

    // (b) Left on the open, checked caret: only Music is unchecked, and it closes. Its checked
    // folders keep the branch marked, so they are still collected.
    m_frame.windowNo = WINDOW_NO_FOLDER_TREE;
    Key(tree(), VK_LEFT);
    EXPECT_EQ(m_frame.calls, (Texts{"left"}));
    EXPECT_EQ(Marks({m_drv, m_music, m_pop, m_rock, m_jazz}), "-b -b cb cb cb");
    EXPECT_FALSE(tree().GetItemState(m_music, TVIS_EXPANDED));
    Texts collected = Collect();
    std::sort(collected.begin(), collected.end());
    EXPECT_EQ(collected, (Texts{"M:\\Music\\Jazz\\", "M:\\Music\\Pop\\", "M:\\Music\\Rock\\"}));

    // (c) Open Music again, go to Jazz and press Right: all of Music's folders are checked, so
    // Music is checked again (the parent rule); the drive's other folders are not.
    ClickLabel(tree(), m_music);
    ClickLabel(tree(), m_jazz);
    Key(tree(), VK_RIGHT);
    EXPECT_EQ(Marks({m_drv, m_music, m_jazz}), "-b cb cb");

    // (d) Clicking Jazz's box twice leaves Music's own check alone.
    ClickBox(tree(), m_jazz);
    EXPECT_EQ(Marks({m_music, m_jazz}), "cb --");
    ClickBox(tree(), m_jazz);
    EXPECT_EQ(Marks({m_music, m_jazz}), "cb cb");
    // Clicking Music's box clears the whole subtree and the branch.
    ClickBox(tree(), m_music);
    EXPECT_EQ(Marks({m_drv, m_music, m_pop, m_rock, m_jazz}), "-- -- -- -- --");
    EXPECT_EQ(Collect(), Texts{});
}

TEST_F(FolderTreeTest, ACheckedFolderStaysMarkedWhenItsOnlyCheckedChildIsCleared)
{
    HTREEITEM video = Child(tree(), m_drv, "Video");
    ClickBox(tree(), video);
    ClickLabel(tree(), video);  // opens it: Clips comes checked
    HTREEITEM clips = Child(tree(), video, "Clips");
    ASSERT_NE(clips, nullptr);
    EXPECT_EQ(Marks({m_drv, video, clips}), "-b cb cb");
    ClickBox(tree(), clips);
    // Video is still checked: it stays bold and the collector still reaches it.
    EXPECT_EQ(Marks({m_drv, video, clips}), "-b cb --");
    EXPECT_EQ(Collect(), (Texts{"M:\\Video\\"}));
    ClickBox(tree(), video);
    EXPECT_EQ(Marks({m_drv, video, clips}), "-- -- --");
}

TEST_F(FolderTreeTest, CollectorTakesCheckedFoldersOnceAndOnlyThroughBoldBranches)
{
    OpenMusic();
    ClickBox(tree(), m_pop);
    ClickBox(tree(), m_jazz);
    HTREEITEM video = Child(tree(), m_drv, "Video");
    ClickBox(tree(), video);
    // Drive items in order, their bold children in order (the file system's order), and the
    // list holds them the other way round.
    Texts expected;
    for (HTREEITEM h = tree().GetChildItem(m_drv); h; h = tree().GetNextSiblingItem(h)) {
        if (h == video) expected.insert(expected.begin(), "M:\\Video\\");
        if (h == m_music)
            for (HTREEITEM c = tree().GetChildItem(m_music); c; c = tree().GetNextSiblingItem(c))
                if (c == m_pop || c == m_jazz) expected.insert(expected.begin(), tree().GetItemPath(c).str());
    }
    EXPECT_EQ(Collect(), expected);
    // A folder collected earlier hides a checked folder below it.
    CFolderSelList list;
    list.AddFolder("M:\\Music\\");
    list.CollectCheckedFolders(&tree());
    std::vector<CString> folders = list.GetFolders();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], "M:\\Video\\");
    EXPECT_EQ(folders[1], "M:\\Music\\");
    list.ClearFolderList();
    EXPECT_EQ(list.nCount, 0u);
    EXPECT_EQ(list.pHead, nullptr);
}

TEST_F(FolderTreeTest, KeysToggleLoadAndReportWithoutSpaceTogglingAnything)
{
    ClickLabel(tree(), m_music);  // caret on Music, opened
    ASSERT_EQ(tree().GetSelectedItem(), m_music);
    int updates = m_frame.searchButtonUpdates;
    Key(tree(), VK_SPACE);
    EXPECT_EQ(Marks({m_music}), "--");
    Key(tree(), VK_RETURN);
    EXPECT_EQ(Marks({m_music}), "cb");
    EXPECT_EQ(m_frame.searchButtonUpdates, updates + 1);
    // Down reports the next item's path and the control moves the caret there.
    Key(tree(), VK_DOWN);
    EXPECT_EQ(m_dlg.titles.back(), "M:\\Music\\Jazz\\");
    EXPECT_EQ(tree().GetSelectedItem(), tree().GetChildItem(m_music));
    Key(tree(), VK_UP);
    EXPECT_EQ(m_dlg.titles.back(), "M:\\Music\\");
    EXPECT_EQ(tree().GetSelectedItem(), m_music);
    // Escape does nothing; Left and Right go to the frame.
    Key(tree(), VK_ESCAPE);
    Key(tree(), VK_RIGHT);
    EXPECT_EQ(m_frame.calls.back(), "right");
    // Left on a closed item is the control's own Left: to the parent.
    ClickLabel(tree(), m_music);  // closes it
    m_frame.windowNo = WINDOW_NO_FOLDER_TREE;
    Key(tree(), VK_LEFT);
    EXPECT_EQ(tree().GetSelectedItem(), m_drv);
    EXPECT_EQ(Marks({m_music}), "cb");
}

TEST_F(FolderTreeTest, ADoubleClickActsOnceAndClicksDoNothingWhileSearching)
{
    DoubleClickLabel(tree(), m_music);
    EXPECT_TRUE(tree().GetItemState(m_music, TVIS_EXPANDED)) << "opened once, not opened and closed";
    CPoint box = CheckBoxPoint(tree(), m_music);
    tree().PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.x, box.y));
    tree().PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(box.x, box.y));
    tree().PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(box.x, box.y));
    tree().PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(box.x, box.y));
    PumpPending();
    EXPECT_EQ(Marks({m_music}), "cb") << "a double click on the box checks once";

    g_bSearching = 1;
    size_t notices = m_frame.hostClicks.size();
    m_frame.windowNo = 0;
    ClickBox(tree(), m_music);
    ClickLabel(tree(), m_music);
    EXPECT_EQ(Marks({m_music}), "cb");
    EXPECT_TRUE(tree().GetItemState(m_music, TVIS_EXPANDED));
    EXPECT_EQ(m_frame.windowNo, 0);
    EXPECT_EQ(m_frame.hostClicks.size(), notices + 2) << "the host still hears of the clicks";
}

TEST_F(FolderTreeTest, CheckFolderByPathOpensTheWayAndTogglesTheFolder)
{
    // Two levels below the drive: found through the expand buttons, loaded on the way.
    EXPECT_TRUE(tree().CheckFolderByPath("M:\\Music\\Pop\\"));
    m_pop = Child(tree(), m_music, "Pop");
    ASSERT_NE(m_pop, nullptr);
    EXPECT_EQ(Marks({m_drv, m_music, m_pop}), "-b -b cb");
    EXPECT_EQ(tree().GetSelectedItem(), m_pop);
    EXPECT_EQ(m_frame.windowNo, WINDOW_NO_FOLDER_TREE);
    // Folder names match without regard to case; toggling twice clears it.
    EXPECT_TRUE(tree().CheckFolderByPath("M:\\MUSIC\\pop\\"));
    EXPECT_EQ(Marks({m_drv, m_music, m_pop}), "-- -- --");
    // The drive letter must match exactly; missing folders are not found.
    EXPECT_FALSE(tree().CheckFolderByPath("m:\\Music\\Pop\\"));
    EXPECT_FALSE(tree().CheckFolderByPath("M:\\Music\\Blues\\"));
    EXPECT_FALSE(tree().CheckFolderByPath("M:\\Empty\\Inner\\"));
    EXPECT_TRUE(tree().CheckFolderByPath("M:\\Video\\"));
    EXPECT_EQ(Collect(), (Texts{"M:\\Video\\"}));
}

TEST_F(FolderTreeTest, VisibleWalksStartAtTheTopOfTheWindow)
{
    ClickBox(tree(), m_music);
    EXPECT_TRUE(tree().HasCheckedVisibleItem());
    // Scroll Music above the window's top: it no longer counts.
    for (int i = 0; i < 60; ++i) {
        char rel[32];
        snprintf(rel, sizeof rel, "Zeta%02d\\", i);
        ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), rel));
    }
    tree().FillSubfolders(m_drv);
    HTREEITEM last = nullptr;
    for (HTREEITEM h = tree().GetChildItem(m_drv); h; h = tree().GetNextSiblingItem(h)) last = h;
    ASSERT_TRUE(tree().SelectSetFirstVisible(last));
    EXPECT_FALSE(tree().HasCheckedVisibleItem());
    tree().UncheckVisibleItems();
    EXPECT_EQ(Marks({m_music}), "cb") << "above the window: left alone";
    tree().EnsureVisible(m_music);
    ASSERT_TRUE(tree().HasCheckedVisibleItem());
    tree().UncheckVisibleItems();
    EXPECT_EQ(Marks({m_drv, m_music}), "-b -b") << "unchecked; the marks stay";
    EXPECT_FALSE(tree().HasCheckedVisibleItem());
}

TEST_F(FolderTreeTest, FolderMenuListsCheckedDescendantsAndItsCommandsAct)
{
    using Entry = CTestFolderTree::Entry;
    OpenMusic();
    ClickBox(tree(), m_music);
    ClickBox(tree(), m_rock);  // Rock unchecked: not listed
    CRect label;
    tree().GetItemRect(m_music, &label, TRUE);
    tree().PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(label.left + 3, label.top + 2));
    PumpPending();
    EXPECT_EQ(tree().GetSelectedItem(), m_music);
    std::vector<Entry> expectedMenu = {{ID_FOLDER_DISPLAY, "Display Folder Music "},
                                       {0, "-"},
                                       {ID_FOLDER_DESELECT_ALL, "Deselect this folder and all SubFolder"},
                                       {0, "-"}};
    for (HTREEITEM c = tree().GetChildItem(m_music); c; c = tree().GetNextSiblingItem(c))
        if (c != m_rock) expectedMenu.push_back({ID_FOLDER_SELECTED_ENTRY, tree().GetItemPath(c).str()});
    EXPECT_EQ(tree().lastMenu, expectedMenu) << "the checked descendants in tree order";
    CPoint expected(label.left + 3, label.top + 2);
    tree().ClientToScreen(&expected);
    EXPECT_EQ(tree().lastMenuAt.x, expected.x);
    EXPECT_EQ(tree().lastMenuAt.y, expected.y);

    // The drive: "Display Disk", the select command, and no bold child of its own... but Music
    // is bold, so its checked descendants are listed.
    ClickLabel(tree(), m_drv);
    tree().ShowFolderMenuAtCaret();
    ASSERT_GE(tree().lastMenu.size(), 5u);
    EXPECT_EQ(tree().lastMenu[0], (Entry{ID_FOLDER_DISPLAY, "Display Disk M "}));
    EXPECT_EQ(tree().lastMenu[2], (Entry{ID_FOLDER_SELECT_ALL, "Select this folder and all SubFolder"}));
    EXPECT_EQ(tree().lastMenu[4], (Entry{ID_FOLDER_SELECTED_ENTRY, "M:\\Music\\"}));

    // A folder without checked descendants, with "&" in its name.
    HTREEITEM rockRoll = Child(tree(), m_drv, "Rock & Roll");
    ASSERT_NE(rockRoll, nullptr);
    ClickLabel(tree(), rockRoll);
    tree().ShowFolderMenuAtCaret();
    EXPECT_EQ(tree().lastMenu.front(), (Entry{ID_FOLDER_DISPLAY, "Display Folder Rock && Roll "}));
    EXPECT_EQ(tree().lastMenu.back(), (Entry{0, "0 Subfolder Selected"}));
    tree().SendMessage(WM_COMMAND, ID_FOLDER_DISPLAY);
    EXPECT_EQ(tree().opened, (Texts{"M:\\Rock & Roll\\"}));

    // The select and deselect commands act on the caret with the parent and bold rules.
    ClickLabel(tree(), m_rock);
    tree().SendMessage(WM_COMMAND, ID_FOLDER_SELECT_ALL);
    EXPECT_EQ(Marks({m_music, m_rock}), "cb cb");
    tree().SendMessage(WM_COMMAND, ID_FOLDER_DESELECT_ALL);
    EXPECT_EQ(Marks({m_music, m_rock}), "-b --") << "Music loses its check by the parent rule";
    tree().SendMessage(WM_COMMAND, ID_FOLDER_SELECTED_ENTRY);
    EXPECT_EQ(Marks({m_music, m_rock}), "-b --");
}

TEST_F(FolderTreeTest, RefreshRebuildsTheDrivesWithEveryCheckLost)
{
    ClickBox(tree(), m_music);
    tree().RefreshDrives();
    m_drv = Child(tree(), nullptr, "M: [Fixture]");
    ASSERT_NE(m_drv, nullptr);
    m_music = Child(tree(), m_drv, "Music");
    ASSERT_NE(m_music, nullptr);
    EXPECT_EQ(Marks({m_drv, m_music}), "-- --");
    EXPECT_EQ(Collect(), Texts{});
}

TEST_F(FolderTreeTest, KoreanFolderNamesKeepTheirDoubleByteCharacters)
{
    if (GetACP() != 949) GTEST_SKIP() << "needs the Korean ANSI code page";
    // Folders named in Hangul, made through the wide functions; the tree shows them in the
    // ANSI code page, where the second byte of a character may look like any letter.
    std::wstring music = L"\uC74C\uC545";  // 음악
    std::wstring song = L"\uB178\uB798";   // 노래
    std::wstring root = AfxAnsiToWide(m_root.Path());
    ASSERT_TRUE(CreateDirectoryW((root + L"\\" + music).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((root + L"\\" + music + L"\\" + song).c_str(), nullptr));
    const std::string ansiMusic = AfxWideToAnsi(music.c_str()), ansiSong = AfxWideToAnsi(song.c_str());
    tree().FillSubfolders(m_drv);
    HTREEITEM korean = Child(tree(), m_drv, ansiMusic.c_str());
    ASSERT_NE(korean, nullptr);
    EXPECT_TRUE(tree().ItemHasChildren(korean));

    const std::string path = "M:\\" + ansiMusic + "\\" + ansiSong + "\\";
    EXPECT_TRUE(tree().CheckFolderByPath(path.c_str()));
    HTREEITEM inner = Child(tree(), korean, ansiSong.c_str());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(tree().GetItemPath(inner).str(), path);
    EXPECT_EQ(Marks({korean, inner}), "-b cb");
    EXPECT_EQ(Collect(), (Texts{path}));
}

namespace {
// The AutoSearch dialog as its tree sees it.
class CAutoTreeHostDlg : public CDialog, public CAutoSearchFolderTree::IOwner {
public:
    CAutoTreeHostDlg() : CDialog(IDD_EXPLORER_PANEL) {}
    CAutoSearchFolderTree m_tree;
    std::vector<std::string> calls;
    void UpdateSearchButton() override { calls.push_back("update"); }
    void OnEnterKey() override { calls.push_back("enter"); }
    void OnLeftRightKey(BOOL right) override { calls.push_back(right ? "right" : "left"); }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_FOLDER_TREE, m_tree);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_tree.SetOwner(this);
        m_tree.InitTree();
        m_tree.FillDrives();
        return TRUE;
    }
};
}

TEST_F(FolderTreeTest, AutoSearchTreeAnswersToItsDialog)
{
    CAutoTreeHostDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXPLORER_PANEL, &m_host));
    CAutoSearchFolderTree& twin = dlg.m_tree;
    twin.MoveWindow(0, 0, 380, 500);
    HTREEITEM drv = Child(twin, nullptr, "M: [Fixture]");
    ASSERT_NE(drv, nullptr);
    HTREEITEM music = Child(twin, drv, "Music");
    ASSERT_NE(music, nullptr);

    m_frame.windowNo = 0;
    ClickBox(twin, music);
    EXPECT_TRUE(twin.IsItemChecked(music));
    EXPECT_EQ(m_frame.windowNo, 0) << "no window number for the dialog's tree";
    EXPECT_EQ(m_frame.searchButtonUpdates, 0) << "the dialog's own search button is updated";
    Key(twin, VK_RETURN);
    Key(twin, VK_LEFT);
    Key(twin, VK_RIGHT);
    Key(twin, VK_TAB);
    EXPECT_EQ(dlg.calls, (Texts{"update", "enter", "left", "right"}));
    EXPECT_EQ(m_frame.calls, (Texts{"next"})) << "Tab goes to the frame's navigation";
    EXPECT_TRUE(twin.IsItemChecked(music)) << "Enter is the dialog's business";
    // A right click does nothing on this tree.
    CPoint p = LabelPoint(twin, drv);
    twin.PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    PumpPending();
    EXPECT_EQ(twin.GetSelectedItem(), music);
    // Selecting by path works the same way.
    EXPECT_TRUE(twin.CheckFolderByPath("M:\\Video\\Clips\\"));
    CFolderSelList list;
    list.CollectCheckedFolders(&twin);
    Texts collected;
    for (const CString& f : list.GetFolders()) collected.push_back(f.str());
    std::sort(collected.begin(), collected.end());
    EXPECT_EQ(collected, (Texts{"M:\\Music\\", "M:\\Video\\Clips\\"}));
    dlg.DestroyWindow();
}
