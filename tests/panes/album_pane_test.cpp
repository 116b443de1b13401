// ctest: lang
// The album group pane as the user drives it: the view made as the layout makes it, loading an
// album written beforehand, with a frame that records what the pane asks of the file list and
// writes the files when asked to save. Clicks, right clicks and keys are posted to the real
// windows; the library menu is answered by a chooser instead of a tracked popup.
#include "framework/Resources.h"
#include "panes/AlbumTables.h"
#include "panes/FileListBook.h"
#include "panes/FileListCtrl.h"
#include "panes/RowData.h"
#include "panes/FileManagerView.h"
#include "panes/GenreState.h"
#include "panes/MediaListState.h"
#include "controls/ListItemEdit.h"
#include "controls/Sibling.h"
#include "library/MediaLibrary.h"
#include "library/SearchResultStore.h"
#include "res/hotkeys.h"
#include "res/resource.h"
#include "../library/LibraryTestUtil.h"
#include "PaneTestUtil.h"
#include <algorithm>
#include <map>
#include <set>
#include "OwnDesktop.h"

using namespace pane_test;
using library_test::RecordFields;
using Texts = std::vector<std::string>;

namespace {

// The label editors, menus and keys of these cases keep the focus whatever other test programs
// running at the same time activate.
const bool ownDesktop = testing_support::UseOwnDesktop();

// A top-level window the view lives in.
class Host : public CWnd {
public:
    Host() { EXPECT_TRUE(CreateEx(0, nullptr, "album host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 520, nullptr, nullptr)); }
    ~Host() override { DestroyWindow(); }
};

// The file-list pane as the handshake sees it: it takes VN_SHOW_GENRE_LIST the way the panel
// does, and starts switches of its own with its genre tabs.
class FakeFileListPane : public CRecorderWnd {
public:
    FakeFileListPane() : CRecorderWnd("file list") {}
    HWND album = nullptr;
    void ClickGenreTab(int genre)
    {
        g_bGenreSwitchPending = 1;
        g_nCurGenre = genre;
        g_nGenreSyncState = 2;
        ::PostMessageA(album, WM_VIEW_NOTIFY, VN_SELECT_GENRE, genre);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_VIEW_NOTIFY && wParam == VN_SHOW_GENRE_LIST && g_nGenreSyncState == 1) {
            g_nCurGenre = (int)lParam;
            g_nGenreSyncState = 0;
            ::PostMessageA(album, WM_VIEW_NOTIFY, VN_GENRE_SWITCHED, lParam);
        }
        return CRecorderWnd::WindowProc(message, wParam, lParam);
    }
};

// The main window as the album pane sees it.
class AlbumFrame : public FakeFrame {
public:
    std::vector<std::string> shownGroups;  // every group the file list was asked to show
    int saves = 0;
    int answer = IDYES;                     // the answer to the search-mode question
    std::vector<std::wstring> fixedMessages;
    HWND fileList = nullptr;
    HACCEL accel = ::LoadAcceleratorsA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    HWND keyTarget = nullptr;  // the hot keys' commands go here

    void ShowGroupInFileList(const char* name) override
    {
        shownGroups.push_back(name);
        g_bGenreSwitchPending = 0;
    }
    void SaveAllLists() override
    {
        ++saves;
        for (int g = 0; g < GENRE_COUNT; ++g) CGenreFileWriter().SaveGenreFile(g, g_nGroupingMode[g]);
        CPlayListStore().SavePlayLists();
    }
    int ShowNotice(int n, int variant) override
    {
        FakeFrame::ShowNotice(n, variant);
        return n == NOTICE_LEAVE_SEARCH_MODE ? answer : IDOK;
    }
    void ShowFixedMessage(const wchar_t* text) override { fixedMessages.push_back(text); }
    HWND GetPaneWindow(int pane) const override
    {
        if (pane == PANE_FILE_LIST) return fileList;
        return FakeFrame::GetPaneWindow(pane);
    }
    int GetWindowNo() const override { return windowNo; }
    BOOL TranslateFrameAccelerator(MSG* msg) override
    {
        return accel && keyTarget && ::TranslateAcceleratorA(keyTarget, accel, msg);
    }
};

// The hot keys of the library commands, as the main frame routes them.
class KeyTarget : public CWnd {
public:
    CAlbumGroupDlg* panel = nullptr;
    KeyTarget() { EXPECT_TRUE(CreateEx(0, nullptr, "keys", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)); }
    ~KeyTarget() override { DestroyWindow(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && panel) {
            switch (LOWORD(wParam)) {
            case ID_KEY_INSERT_LIBRARY: panel->TryInsertLibrary(); return 0;
            case ID_KEY_MODIFY_LIBRARY: panel->TryModifyLibrary(); return 0;
            case ID_KEY_DELETE_LIBRARY: panel->TryDeleteLibrary(); return 0;
            case ID_KEY_DELETE_DRIVE: panel->TryDeleteDrive(); return 0;
            case ID_KEY_DELETE_EXTENSION: panel->TryDeleteExtension(); return 0;
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

const RecordFields kSongA{'C', "a.mp3", "C:\\Music", "MP3", "My Music", 100, "", 0};
const RecordFields kSongB{'C', "b.wav", "C:\\Music", "WAV", "My Music", 200, "", 0};
const RecordFields kSongC{'D', "c.mp3", "D:\\Songs", "MP3", "Rock", 300, "", 0};

std::set<std::string> AlbumFiles(int genre)
{
    std::set<std::string> files;
    for (const auto& [group, names] : library_test::ShapeOf(g_nGroupingMode[genre], genre))
        for (const std::string& n : names) files.insert(n);
    return files;
}

// The roots' names in the interface language.
Texts RootNames()
{
    Texts names;
    for (UINT id : {IDS_ROOT_DRIVE, IDS_ROOT_EXT, IDS_ROOT_LIBRARY}) {
        CString text;
        text.LoadString(id);
        names.push_back(text.GetString());
    }
    return names;
}

Texts PlayListFiles(int genre)
{
    Texts files;
    for (CMediaFileEntry* e = g_GenrePlayLists[genre].pHead; e; e = e->pNext)
        files.push_back(std::string(e->szFileName) + "@" + e->szLibrary);
    return files;
}

void ClickButton(CWnd* button)
{
    ASSERT_NE(button, nullptr);
    button->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    button->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpPending();
}

class AlbumPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetMediaLibrary();
        SetDataFolder(m_data.Path());
        g_bSearchMode = FALSE;
        g_bSearching = 0;
        g_nViewMode = VIEW_MODE_DETAIL;
        g_nCurGenre = 0;
        g_bEmptyGroupShown = 0;
        m_frame.accelerators = TRUE;
        m_frame.fileList = m_files.m_hWnd;
        CAlbumGroupListCtrl::s_menuChooser = nullptr;
        WriteAlbum();
    }
    void TearDown() override
    {
        CAlbumGroupListCtrl::s_menuChooser = nullptr;
        if (m_view) m_view->DestroyWindow();
        PumpPending();
        ResetMediaLibrary();
        g_bSearchMode = FALSE;
    }
    // The music album in the drive grouping: C holds a.mp3 and b.wav of "My Music", D holds
    // c.mp3 of "Rock"; a.mp3 and c.mp3 are in the play list.
    void WriteAlbum()
    {
        ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
        library_test::BuildGrouping(GROUPING_DRIVE, GENRE_MUSIC, {{"C", {kSongA, kSongB}}, {"D", {kSongC}}});
        ASSERT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_MUSIC, GROUPING_DRIVE));
        g_GenrePlayLists[GENRE_MUSIC].pHead = library_test::MakeEntry(kSongA);
        g_GenrePlayLists[GENRE_MUSIC].pHead->pNext = library_test::MakeEntry(kSongC);
        g_GenrePlayLists[GENRE_MUSIC].nCount = 2;
        ASSERT_TRUE(CPlayListStore().SavePlayLists());
        ResetMediaLibrary();
    }
    void CreatePane()
    {
        CObject* made = RUNTIME_CLASS(CFileManagerView)->CreateObject();
        m_view = dynamic_cast<CFileManagerView*>(made);
        ASSERT_NE(m_view, nullptr);
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 480), &m_host,
                                   AFX_IDW_PANE_FIRST));
        m_frame.albumPane = m_view->m_hWnd;
        m_files.album = m_view->m_hWnd;
        m_keys.panel = m_view->GetPanel();
        m_frame.keyTarget = m_keys.m_hWnd;
        // What the main frame does once every pane exists.
        panel().EnableGroupNotify(TRUE);
        panel().RefreshCurrentList();
        panel().NotifyCurrentGroup();
        PumpPending();
    }
    CAlbumGroupDlg& panel() { return *m_view->GetPanel(); }
    CAlbumGroupListCtrl& tree(int genre = GENRE_MUSIC) { return panel().m_albumLists[genre]; }
    Texts Children(int kind)
    {
        Texts texts;
        for (CTreeGridNode* n : tree().m_roots[kind]->m_children) texts.push_back(n->m_pInfo->m_strText.GetString());
        return texts;
    }
    Texts Roots()
    {
        Texts texts;
        POSITION pos = tree().GetRootHeadPosition();
        while (pos) texts.push_back(tree().GetNextRoot(pos)->m_pInfo->m_strText.GetString());
        return texts;
    }
    CTreeGridNode* Node(int kind, const char* text)
    {
        if (!text) return tree().m_roots[kind];
        for (CTreeGridNode* n : tree().m_roots[kind]->m_children)
            if (n->m_pInfo->m_strText == text) return n;
        return nullptr;
    }
    CPoint RowPoint(CTreeGridNode* node)
    {
        int row = tree().NodeToRow(node);
        EXPECT_GE(row, 0);
        CRect r;
        tree().GetItemRect(row, &r, LVIR_LABEL);
        return CPoint(r.left + 3, r.CenterPoint().y);
    }
    // A click (left or right) on a node's label, as the user makes it.
    void ClickNode(CTreeGridNode* node, bool right = false)
    {
        ASSERT_NE(node, nullptr);
        CPoint p = RowPoint(node);
        tree().PostMessage(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, MAKELPARAM(p.x, p.y));
        tree().PostMessage(right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        PumpPending();
    }
    void RightClickNode(CTreeGridNode* node) { ClickNode(node, true); }
    // The selected row moves without the selection hook (as the arrow keys move it).
    void SelectRowOnly(CTreeGridNode* node)
    {
        int row = tree().NodeToRow(node);
        ASSERT_GE(row, 0);
        tree().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    void Command(UINT id)
    {
        tree().PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        PumpPending();
    }
    void Key(UINT vk, bool alt = false)
    {
        tree().SetFocus();
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_MENU] = alt ? 0x80 : 0;
        ::SetKeyboardState(keys);
        UINT msg = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        tree().PostMessage(msg, vk, alt ? 0x20000001 : 1);
        tree().PostMessage(alt ? WM_SYSKEYUP : WM_KEYUP, vk, (alt ? 0x20000001 : 1) | 0xC0000000);
        PumpPending();
        keys[VK_MENU] = 0;
        ::SetKeyboardState(keys);
    }

    testing_support::TempFolder m_data{"album"};
    AlbumFrame m_frame;
    FakeFileListPane m_files;
    KeyTarget m_keys;
    Host m_host;
    CFileManagerView* m_view = nullptr;
};

}  // namespace

// The first start: no data files at all. The music tree shows its three roots with Drive
// selected, the file list all groups of the drive grouping (none), and nobody is asked anything.
TEST_F(AlbumPaneTest, TheFirstStartWithoutDataFilesShowsTheRootsOnly)
{
    testing_support::TempFolder empty("album-first");
    SetDataFolder(empty.Path());
    CreatePane();
    EXPECT_EQ(Roots(), RootNames());
    for (int kind = 0; kind < 3; ++kind) EXPECT_TRUE(Children(kind).empty());
    EXPECT_EQ(tree().m_pCurrentNode, tree().m_roots[GROUPING_DRIVE]);
    EXPECT_EQ(m_frame.shownGroups, (Texts{""}));
    EXPECT_TRUE(m_frame.notices.empty());
    EXPECT_TRUE(m_frame.fixedMessages.empty());
    EXPECT_EQ(panel().m_genreBar.GetCurSel(), GENRE_MUSIC);
}

TEST_F(AlbumPaneTest, CreationLoadsTheAlbumAndShowsEveryGroupingUnderItsRoot)
{
    CreatePane();
    EXPECT_EQ(Roots(), RootNames());
    EXPECT_EQ(Children(GROUPING_DRIVE), (Texts{"C", "D"}));
    EXPECT_EQ(Children(GROUPING_EXT), (Texts{"MP3", "WAV"}));
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"My Music", "Rock"}));
    EXPECT_EQ(g_nGroupingMode[GENRE_MUSIC], GROUPING_DRIVE);
    EXPECT_EQ(tree().m_pCurrentNode, tree().m_roots[GROUPING_DRIVE]);
    EXPECT_EQ(tree().GetSelectedNode(), tree().m_roots[GROUPING_DRIVE]);
    EXPECT_EQ(m_frame.shownGroups, (Texts{""})) << "all groups of the drive grouping";
    EXPECT_EQ(PlayListFiles(GENRE_MUSIC), (Texts{"a.mp3@My Music", "c.mp3@Rock"}));
    EXPECT_TRUE(tree().IsWindowVisible());
    EXPECT_FALSE(tree(GENRE_IMAGE).IsWindowVisible());
    EXPECT_EQ(g_pAlbumTreeList, &tree());
}

using testing_support::MessageCounter;

// Groups new to the album (a search adds drives, extensions, libraries) go into the tree with its
// drawing held: the tree draws itself again once, not once or twice a node, and shows every new
// node, the selection staying on the current node.
TEST_F(AlbumPaneTest, NewGroupsGoIntoTheTreeWithOneRedraw)
{
    CreatePane();
    CTreeGridNode* current = tree().m_pCurrentNode;
    GenreGroupList* drives = GetGenreGroupList(GROUPING_DRIVE, GENRE_MUSIC);
    ASSERT_NE(drives, nullptr);
    for (const char* name : {"E", "F", "G", "H"}) AppendFileGroup(drives, NewFileGroup(name));
    {
        MessageCounter redraws(tree().m_hWnd, WM_SETREDRAW);
        tree().AddMissingGroupNodes(GROUPING_DRIVE);
        EXPECT_EQ(redraws.withTrue, 1) << "the tree is drawn again once";
    }
    EXPECT_EQ(Children(GROUPING_DRIVE), (Texts{"C", "D", "E", "F", "G", "H"}));
    for (const char* name : {"E", "F", "G", "H"}) EXPECT_GE(tree().NodeToRow(Node(GROUPING_DRIVE, name)), 0) << name;
    EXPECT_EQ(tree().m_pCurrentNode, current);
    EXPECT_EQ(tree().GetSelectedNode(), current);
}

// A genre's tree that is not shown is spared the pane's layouts and font changes until it is
// shown: then it stands where the shown tree stands, as wide, in the same font.
TEST_F(AlbumPaneTest, AHiddenGenresTreeCatchesUpWhenShown)
{
    CreatePane();
    CFont bigger;
    ASSERT_TRUE(bigger.CreatePointFont(140, "Tahoma"));
    m_frame.font = (HFONT)bigger.m_hObject;
    {
        MessageCounter moves(tree(GENRE_IMAGE).m_hWnd, WM_WINDOWPOSCHANGED);
        MessageCounter fonts(tree(GENRE_IMAGE).m_hWnd, WM_SETFONT);
        m_view->MoveWindow(0, 0, 260, 400);
        m_view->ApplyFont();
        EXPECT_EQ(moves.count, 0) << "the hidden tree is not moved";
        EXPECT_EQ(fonts.count, 0) << "nor given the font";
    }
    CRect shown;
    tree().GetWindowRect(&shown);
    const int width = tree().GetColumnWidth(0);
    EXPECT_EQ((HFONT)tree().SendMessage(WM_GETFONT), m_frame.font);

    panel().ClickGenreButton(GENRE_IMAGE);
    PumpPending();
    ASSERT_TRUE(tree(GENRE_IMAGE).IsWindowVisible());
    CRect image;
    tree(GENRE_IMAGE).GetWindowRect(&image);
    EXPECT_EQ(image, shown);
    EXPECT_EQ(tree(GENRE_IMAGE).GetColumnWidth(0), width);
    EXPECT_EQ((HFONT)tree(GENRE_IMAGE).SendMessage(WM_GETFONT), m_frame.font);
    m_frame.font = nullptr;
}

namespace {
struct NodeRef {
    int kind;
    const char* text;  // null: the root
};
std::string Describe(const NodeRef& n) { return n.text ? n.text : (n.kind == 0 ? "Drive root" : n.kind == 1 ? "Ext root" : "Library root"); }

// What the album pane shows and holds, to compare before and after a command.
struct PaneState {
    std::set<std::string> album;
    Texts playList;
    std::vector<Texts> nodes;
    Texts roots;
    bool operator==(const PaneState& o) const
    {
        return album == o.album && playList == o.playList && nodes == o.nodes && roots == o.roots;
    }
};
}  // namespace

class AlbumCommandTest : public AlbumPaneTest {
protected:
    PaneState State()
    {
        PaneState s;
        s.album = AlbumFiles(GENRE_MUSIC);
        s.playList = PlayListFiles(GENRE_MUSIC);
        for (int k = 0; k < 3; ++k) s.nodes.push_back(Children(k));
        s.roots = Roots();
        return s;
    }
    // The album as the files on disk hold it.
    std::set<std::string> SavedAlbum()
    {
        ResetMediaLibrary();
        EXPECT_TRUE(CAlbumStore().AllocAlbumSets());
        CAlbumStore().LoadGenreFiles();
        return AlbumFiles(GENRE_MUSIC);
    }
    void Restart()
    {
        if (m_view) m_view->DestroyWindow();
        m_view = nullptr;
        PumpPending();
        ResetMediaLibrary();
        WriteAlbum();
        m_frame.shownGroups.clear();
        m_frame.notices.clear();
        CreatePane();
    }
};

// Each delete command on each kind of node, with the records hanging in each grouping: only a
// group of the command's own grouping goes, with exactly its files, in the album, the play list
// and the tree; anything else changes nothing. Roots never go.
TEST_F(AlbumCommandTest, DeleteCommandsTakeOnlyAGroupOfTheirOwnKind)
{
    struct Target {
        NodeRef node;
        std::set<std::string> filesGone;
        Texts playListAfter;
    };
    const Target targets[] = {
        {{GROUPING_DRIVE, nullptr}, {}, {}},
        {{GROUPING_DRIVE, "D"}, {"c.mp3"}, {"a.mp3@My Music"}},
        {{GROUPING_EXT, nullptr}, {}, {}},
        {{GROUPING_EXT, "WAV"}, {"b.wav"}, {"a.mp3@My Music", "c.mp3@Rock"}},
        {{GROUPING_LIBRARY, nullptr}, {}, {}},
        {{GROUPING_LIBRARY, "Rock"}, {"c.mp3"}, {"a.mp3@My Music"}},
    };
    const struct {
        UINT id;
        int kind;
    } commands[] = {{ID_ALBUM_DELETE_DRIVE, GROUPING_DRIVE},
                    {ID_ALBUM_DELETE_EXTENSION, GROUPING_EXT},
                    {ID_ALBUM_DELETE_LIBRARY, GROUPING_LIBRARY}};
    for (const auto& command : commands)
        for (const Target& target : targets)
            for (int grouping = 0; grouping < 3; ++grouping) {
                SCOPED_TRACE("command " + std::to_string(command.id) + " on " + Describe(target.node) +
                             ", records in grouping " + std::to_string(grouping));
                Restart();
                ClickNode(tree().m_roots[grouping]);
                ASSERT_EQ(g_nGroupingMode[GENRE_MUSIC], grouping);
                const PaneState before = State();
                SelectRowOnly(Node(target.node.kind, target.node.text));
                Command(command.id);
                const PaneState after = State();
                const bool applies = target.node.text && target.node.kind == command.kind;
                if (!applies) {
                    EXPECT_TRUE(after == before);
                    EXPECT_EQ(SavedAlbum(), before.album);
                    continue;
                }
                std::set<std::string> left = before.album;
                for (const std::string& f : target.filesGone) left.erase(f);
                EXPECT_EQ(after.album, left);
                EXPECT_EQ(after.playList, target.playListAfter);
                EXPECT_EQ(after.roots, before.roots);
                Texts nodes = before.nodes[command.kind];
                nodes.erase(std::find(nodes.begin(), nodes.end(), target.node.text));
                EXPECT_EQ(after.nodes[command.kind], nodes);
                EXPECT_EQ(Node(command.kind, target.node.text), nullptr);
                // The records stay away when the deleted group's root is shown again.
                ClickNode(tree().m_roots[command.kind]);
                EXPECT_EQ(AlbumFiles(GENRE_MUSIC), left);
                EXPECT_EQ(SavedAlbum(), left);
            }
}

// Insert works from the Library root only; Modify opens the editor on a library group only.
TEST_F(AlbumCommandTest, InsertAndModifyActOnlyOnTheirNodes)
{
    const NodeRef nodes[] = {{GROUPING_DRIVE, nullptr}, {GROUPING_DRIVE, "C"},       {GROUPING_EXT, nullptr},
                             {GROUPING_EXT, "MP3"},     {GROUPING_LIBRARY, nullptr}, {GROUPING_LIBRARY, "Rock"}};
    for (const NodeRef& node : nodes)
        for (int grouping = 0; grouping < 3; ++grouping) {
            SCOPED_TRACE(Describe(node) + ", records in grouping " + std::to_string(grouping));
            Restart();
            ClickNode(tree().m_roots[grouping]);
            const PaneState before = State();
            SelectRowOnly(Node(node.kind, node.text));
            Command(ID_ALBUM_MODIFY_LIBRARY);
            const bool library = node.kind == GROUPING_LIBRARY;
            EXPECT_EQ(tree().GetOpenEditor() != nullptr, library && node.text != nullptr);
            if (CListItemEdit* edit = tree().GetOpenEditor()) edit->CancelEdit();
            PumpPending();
            EXPECT_TRUE(State() == before);

            SelectRowOnly(Node(node.kind, node.text));
            Command(ID_ALBUM_INSERT_LIBRARY);
            Texts libraries = Children(GROUPING_LIBRARY);
            if (library && !node.text) {
                ASSERT_EQ(libraries.size(), 3u);
                std::string added;
                for (const std::string& l : libraries)
                    if (l != "My Music" && l != "Rock") added = l;
                GenreGroupList* groups = GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC);
                ASSERT_EQ(groups->nGroups, 3);
                EXPECT_EQ(groups->pHead->pNext->pNext->szName, added) << "the new group comes last";
                CString base;
                base.LoadString(IDS_LIBRARY_MUSIC);
                EXPECT_EQ(added.rfind(std::string(base.GetString()) + "-", 0), 0u) << added;
                EXPECT_EQ(added.size(), base.GetLength() + std::string("-YYYYMMDD-hhmmss").size());
                EXPECT_EQ(tree().m_pCurrentNode, Node(GROUPING_LIBRARY, added.c_str()));
                EXPECT_EQ(tree().GetSelectedNode(), tree().m_pCurrentNode);
                EXPECT_NE(tree().GetOpenEditor(), nullptr) << "the new library is named at once";
                EXPECT_NE(FindLibraryGroup(GENRE_MUSIC, added.c_str()), nullptr);
                EXPECT_EQ(g_nGroupingMode[GENRE_MUSIC], GROUPING_LIBRARY);
                EXPECT_EQ(m_files.Count(WM_VIEW_NOTIFY, VN_CLEAR_FILE_LIST), 1) << "the file list is emptied";
            } else {
                EXPECT_TRUE(State() == before);
                EXPECT_EQ(tree().GetOpenEditor(), nullptr);
            }
            if (CListItemEdit* edit = tree().GetOpenEditor()) edit->CancelEdit();
            PumpPending();
            m_files.received.clear();
        }
}

// E.1: Up moves the selected row to the Library root while the clicked library stays current;
// Alt+D then deletes the library the user checked, never the root.
TEST_F(AlbumCommandTest, UpThenAltDDeletesTheCheckedLibraryAndNoRoot)
{
    CreatePane();
    ClickNode(Node(GROUPING_LIBRARY, "My Music"));
    ASSERT_EQ(m_frame.shownGroups.back(), "My Music");
    Key(VK_UP);
    ASSERT_EQ(tree().GetSelectedNode(), tree().m_roots[GROUPING_LIBRARY]) << "Up moved the selected row";
    // The Edit menu is built from the selected row: on the Library root only Insert is offered.
    std::vector<UINT> offered;
    CAlbumGroupListCtrl::s_menuChooser = [&](HMENU menu) {
        for (UINT id : {ID_ALBUM_DELETE_DRIVE, ID_ALBUM_DELETE_EXTENSION, ID_ALBUM_MODIFY_LIBRARY,
                        ID_ALBUM_INSERT_LIBRARY, ID_ALBUM_DELETE_LIBRARY})
            if (!(::GetMenuState(menu, id, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED))) offered.push_back(id);
        return (UINT)ID_ALBUM_DELETE_LIBRARY;
    };
    panel().ShowLibraryMenu(149, 0, 0);
    PumpPending();
    EXPECT_EQ(offered, (std::vector<UINT>{ID_ALBUM_INSERT_LIBRARY}));
    EXPECT_EQ(Roots(), RootNames()) << "a greyed Delete Library does nothing";
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"My Music", "Rock"}));

    Key('D', true);
    EXPECT_EQ(Roots(), RootNames());
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"Rock"}));
    EXPECT_EQ(AlbumFiles(GENRE_MUSIC), (std::set<std::string>{"c.mp3"}));
    EXPECT_EQ(PlayListFiles(GENRE_MUSIC), (Texts{"c.mp3@Rock"}));
    // The tree still works: a new library lands under the Library root.
    ClickNode(tree().m_roots[GROUPING_LIBRARY]);
    Key('L', true);
    EXPECT_EQ(Children(GROUPING_LIBRARY).size(), 2u);
    if (CListItemEdit* edit = tree().GetOpenEditor()) edit->CancelEdit();
}

// E.1: a right click selects a drive group while the file list shows a library; Delete Drive
// then takes that drive's files out of the album for good.
TEST_F(AlbumCommandTest, RightClickThenDeleteDriveRemovesTheDrivesFilesForGood)
{
    CreatePane();
    ClickNode(Node(GROUPING_LIBRARY, "Rock"));
    ASSERT_EQ(g_nGroupingMode[GENRE_MUSIC], GROUPING_LIBRARY);
    std::vector<UINT> offered;
    CAlbumGroupListCtrl::s_menuChooser = [&](HMENU menu) {
        for (UINT id : {ID_ALBUM_DELETE_DRIVE, ID_ALBUM_DELETE_EXTENSION, ID_ALBUM_MODIFY_LIBRARY,
                        ID_ALBUM_INSERT_LIBRARY, ID_ALBUM_DELETE_LIBRARY})
            if (!(::GetMenuState(menu, id, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED))) offered.push_back(id);
        return (UINT)ID_ALBUM_DELETE_DRIVE;
    };
    RightClickNode(Node(GROUPING_DRIVE, "D"));
    EXPECT_EQ(offered, (std::vector<UINT>{ID_ALBUM_DELETE_DRIVE}));
    EXPECT_EQ(Node(GROUPING_DRIVE, "D"), nullptr);
    EXPECT_EQ(AlbumFiles(GENRE_MUSIC), (std::set<std::string>{"a.mp3", "b.wav"}));
    EXPECT_EQ(PlayListFiles(GENRE_MUSIC), (Texts{"a.mp3@My Music"})) << "the deleted file left the play list";
    ClickNode(tree().m_roots[GROUPING_DRIVE]);
    EXPECT_EQ(AlbumFiles(GENRE_MUSIC), (std::set<std::string>{"a.mp3", "b.wav"}));
    EXPECT_EQ(Children(GROUPING_DRIVE), (Texts{"C"}));
    EXPECT_EQ(Roots(), RootNames());
}

// The hot keys check the current node and give the notice of their kind instead.
TEST_F(AlbumCommandTest, GuardedHotKeysGiveTheirNoticesOnTheWrongNode)
{
    CreatePane();
    const struct {
        NodeRef node;
        UINT key;
        bool ctrl;
        int notice;  // 0: the command ran
    } cases[] = {
        {{GROUPING_DRIVE, nullptr}, 'M', false, NOTICE_ROOT_NOT_CHANGEABLE},
        {{GROUPING_DRIVE, "C"}, 'M', false, NOTICE_SELECT_LIBRARY_NODE},
        {{GROUPING_DRIVE, nullptr}, 'L', false, NOTICE_SELECT_LIBRARY_NODE},
        {{GROUPING_LIBRARY, "Rock"}, 'L', false, NOTICE_SELECT_LIBRARY_NODE},
        {{GROUPING_EXT, "MP3"}, 'D', false, NOTICE_SELECT_LIBRARY_CHILD},
        {{GROUPING_LIBRARY, nullptr}, 'D', false, NOTICE_SELECT_LIBRARY_CHILD},
        {{GROUPING_EXT, "MP3"}, 'D', true, NOTICE_SELECT_DRIVE_CHILD},
        {{GROUPING_DRIVE, nullptr}, 'D', true, NOTICE_SELECT_DRIVE_CHILD},
        {{GROUPING_DRIVE, "C"}, 'E', true, NOTICE_SELECT_EXTENSION_CHILD},
        {{GROUPING_EXT, nullptr}, 'E', true, NOTICE_SELECT_EXTENSION_CHILD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.node) + " key " + std::string(1, (char)c.key));
        ClickNode(Node(c.node.kind, c.node.text));
        const PaneState before = State();
        m_frame.notices.clear();
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = c.ctrl ? 0x80 : 0;
        ::SetKeyboardState(keys);
        Key(c.key, true);
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
        EXPECT_EQ(m_frame.notices, (std::vector<int>{c.notice}));
        EXPECT_TRUE(State() == before);
        EXPECT_EQ(m_frame.windowNo, 2);
    }
    EXPECT_EQ(NoticeText(NOTICE_ROOT_NOT_CHANGEABLE).IsEmpty(), FALSE);
}

// --- the genre switch ------------------------------------------------------------------------


TEST_F(AlbumPaneTest, GenreSwitchFromEitherBarEndsWithBothPanesOnTheSameGenre)
{
    CRecorderWnd host("host", {WM_SIBLING_COMMAND});
    m_frame.host = host.m_hWnd;
    CreatePane();
    m_frame.shownGroups.clear();

    ClickButton(panel().m_genreBar.GetButton(GENRE_IMAGE));
    ASSERT_TRUE(PumpUntil([] { return g_nGenreSyncState == 0 && g_nCurGenre == GENRE_IMAGE; }));
    EXPECT_EQ(g_nAlbumGenre, GENRE_IMAGE);
    EXPECT_EQ(m_files.Count(WM_VIEW_NOTIFY, VN_SHOW_GENRE_LIST), 1);
    EXPECT_TRUE(tree(GENRE_IMAGE).IsWindowVisible());
    EXPECT_FALSE(tree(GENRE_MUSIC).IsWindowVisible());
    EXPECT_EQ(g_pAlbumTreeList, &tree(GENRE_IMAGE));
    EXPECT_EQ(panel().m_genreBar.GetCurSel(), GENRE_IMAGE);
    EXPECT_EQ(m_frame.shownGroups, (Texts{""})) << "the image album's drive grouping, shown once the file list follows";
    EXPECT_EQ(tree(GENRE_IMAGE).m_pCurrentNode, tree(GENRE_IMAGE).m_roots[GROUPING_DRIVE]);
    ASSERT_EQ(host.Count(WM_SIBLING_COMMAND, 14), 1);
    EXPECT_EQ(host.received.back().lParam, GENRE_IMAGE);

    // The file list's tab starts the next one: the album pane follows without a question.
    m_files.ClickGenreTab(GENRE_VIDEO);
    ASSERT_TRUE(PumpUntil([] { return g_nGenreSyncState == 0 && g_nAlbumGenre == GENRE_VIDEO; }));
    EXPECT_EQ(g_nCurGenre, GENRE_VIDEO);
    EXPECT_EQ(panel().m_genreBar.GetCurSel(), GENRE_VIDEO);
    EXPECT_TRUE(tree(GENRE_VIDEO).IsWindowVisible());
    EXPECT_TRUE(m_frame.notices.empty());

    // Numbers from outside the genres are ignored.
    ::PostMessageA(m_view->m_hWnd, WM_VIEW_NOTIFY, VN_SELECT_GENRE, 7);
    ::PostMessageA(m_view->m_hWnd, WM_VIEW_NOTIFY, VN_GENRE_SWITCHED, -1);
    PumpPending();
    EXPECT_EQ(g_nAlbumGenre, GENRE_VIDEO);
    panel().SwitchGenre(3);
    EXPECT_EQ(g_nAlbumGenre, GENRE_VIDEO);
}

TEST_F(AlbumPaneTest, InSearchModeTheGenreSwitchAsksFirst)
{
    CreatePane();
    g_bSearchMode = TRUE;
    m_frame.answer = IDNO;
    ClickButton(panel().m_genreBar.GetButton(GENRE_IMAGE));
    PumpPending();
    EXPECT_EQ(m_frame.notices, (std::vector<int>{NOTICE_LEAVE_SEARCH_MODE}));
    EXPECT_EQ(g_nAlbumGenre, GENRE_MUSIC);
    EXPECT_EQ(panel().m_genreBar.GetCurSel(), GENRE_MUSIC) << "the bar goes back to the file list's genre";
    EXPECT_EQ(g_bGenreSwitchPending, 0);

    m_frame.answer = IDYES;
    ClickButton(panel().m_genreBar.GetButton(GENRE_IMAGE));
    ASSERT_TRUE(PumpUntil([] { return g_nGenreSyncState == 0 && g_nAlbumGenre == GENRE_IMAGE; }));
    EXPECT_EQ(g_nCurGenre, GENRE_IMAGE);

    // With the host the question is its notice, and nothing switches here.
    CRecorderWnd host("host", {WM_SIBLING_COMMAND});
    m_frame.host = host.m_hWnd;
    m_frame.notices.clear();
    ClickButton(panel().m_genreBar.GetButton(GENRE_VIDEO));
    PumpPending();
    EXPECT_EQ(m_frame.notices, (std::vector<int>{NOTICE_LEAVE_SEARCH_MODE}));
    EXPECT_EQ(g_nAlbumGenre, GENRE_IMAGE);
    ASSERT_EQ(host.Count(WM_SIBLING_COMMAND, 14), 1);
    EXPECT_EQ(host.received.back().lParam, GENRE_IMAGE);
}

// --- renaming a library ----------------------------------------------------------------------

class AlbumRenameTest : public AlbumCommandTest {
protected:
    // Modify on a node, the text typed into the editor, Enter.
    void Rename(const char* library, const std::string& text)
    {
        ClickNode(Node(GROUPING_LIBRARY, library));
        Command(ID_ALBUM_MODIFY_LIBRARY);
        // On a busy machine the click and the command may still be on their way.
        testing_support::PumpUntil([&] { return tree().GetOpenEditor() != nullptr; }, 3000);
        CListItemEdit* edit = tree().GetOpenEditor();
        ASSERT_NE(edit, nullptr);
        edit->SetWindowTextA(text.c_str());
        edit->PostMessage(WM_KEYDOWN, VK_RETURN, 1);
        PumpPending();
        ASSERT_EQ(tree().GetOpenEditor(), nullptr);
    }
    std::string GroupRecordsLibrary(const char* group)
    {
        CFileGroup* g = FindLibraryGroup(GENRE_MUSIC, group);
        if (!g) return "(no group)";
        std::string libraries;
        for (CMediaFileEntry* e = g->pHead; e; e = e->pNext) libraries += std::string(e->szFileName) + "@" + e->szLibrary + " ";
        return libraries;
    }
    void Reload()
    {
        ResetMediaLibrary();
        ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
        CAlbumStore().LoadGenreFiles();
        CPlayListStore().LoadPlayLists();
    }
};

TEST_F(AlbumRenameTest, ARenameReachesTheGroupItsFilesThePlayListAndTheFiles)
{
    CreatePane();
    ClickNode(tree().m_roots[GROUPING_DRIVE]);  // the records hang in the drive grouping
    Rename("Rock", "Jazz");
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"My Music", "Jazz"})) << "a rename moves no row";
    EXPECT_EQ(GroupRecordsLibrary("Jazz"), "c.mp3@Jazz ");
    EXPECT_EQ(FindLibraryGroup(GENRE_MUSIC, "Rock"), nullptr);
    EXPECT_EQ(PlayListFiles(GENRE_MUSIC), (Texts{"a.mp3@My Music", "c.mp3@Jazz"}));
    EXPECT_EQ(m_frame.shownGroups.back(), "Jazz");
    EXPECT_GE(m_frame.saves, 1);
    Reload();
    EXPECT_EQ(library_test::ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (library_test::GroupShape{{"My Music", {"a.mp3", "b.wav"}}, {"Jazz", {"c.mp3"}}}));
    EXPECT_EQ(PlayListFiles(GENRE_MUSIC), (Texts{"a.mp3@My Music", "c.mp3@Jazz"}));
}

TEST_F(AlbumRenameTest, AnEmptyNameEndsTheRenameAsCancelled)
{
    CreatePane();
    const PaneState before = State();
    Rename("Rock", "");
    EXPECT_TRUE(State() == before);
    EXPECT_EQ(GroupRecordsLibrary("Rock"), "c.mp3@Rock ");
    EXPECT_EQ(m_frame.saves, 0);
}

// The name of another library: the rename ends as cancelled and the user is told, so two
// libraries never share a name (nor one group two nodes). The library's own name changes
// nothing and says nothing.
TEST_F(AlbumRenameTest, ANameInUseEndsTheRenameAsCancelledAndSaysSo)
{
    CreatePane();
    std::wstring inUse;
    ASSERT_TRUE(AfxLoadStringW(IDS_LIBRARY_EXISTS, inUse));
    const PaneState before = State();
    const struct {
        const char* name;
        bool told;
    } cases[] = {{"My Music", true}, {"Rock", false}};
    for (const auto& c : cases) {
        m_frame.fixedMessages.clear();
        const int saves = m_frame.saves;
        Rename("Rock", c.name);
        EXPECT_TRUE(State() == before) << c.name;
        EXPECT_EQ(GroupRecordsLibrary("Rock"), "c.mp3@Rock ") << c.name;
        EXPECT_EQ(m_frame.fixedMessages, c.told ? std::vector<std::wstring>{inUse} : std::vector<std::wstring>{}) << c.name;
        if (c.told) {
            EXPECT_EQ(m_frame.saves, saves) << "a refused name writes nothing";
        }
    }
    // Delete Library on Rock then takes only Rock's file.
    ClickNode(Node(GROUPING_LIBRARY, "Rock"));
    Command(ID_ALBUM_DELETE_LIBRARY);
    EXPECT_EQ(AlbumFiles(GENRE_MUSIC), (std::set<std::string>{"a.mp3", "b.wav"}));
    EXPECT_EQ(PlayListFiles(GENRE_MUSIC), (Texts{"a.mp3@My Music"}));
}

TEST_F(AlbumRenameTest, BugsImpossibleKeepsItsNameInTheAlbumAndBragsOnTheNode)
{
    CreatePane();
    Rename("Rock", "Bugs: Impossible");
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"My Music", "Bugs: Impossible (selfconfidence allright)"}));
    EXPECT_EQ(GroupRecordsLibrary("Bugs: Impossible"), "c.mp3@Bugs: Impossible ");
    // The bragging node stands for its group: showing the groupings again adds no second node,
    // the node shows the group's file, and the library is renamed and deleted through it.
    ClickNode(tree().m_roots[GROUPING_LIBRARY]);
    ClickNode(tree().m_roots[GROUPING_DRIVE]);
    ClickNode(Node(GROUPING_LIBRARY, "Bugs: Impossible (selfconfidence allright)"));
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"My Music", "Bugs: Impossible (selfconfidence allright)"}));
    EXPECT_EQ(m_frame.shownGroups.back(), "Bugs: Impossible");
    EXPECT_EQ(tree().LibraryNames(), (std::vector<CString>{"My Music", "Bugs: Impossible"}));
    m_frame.fixedMessages.clear();
    Rename("Bugs: Impossible (selfconfidence allright)", "Bugs: Impossible");
    EXPECT_TRUE(m_frame.fixedMessages.empty()) << "its own name is no name in use";
    Rename("Bugs: Impossible (selfconfidence allright)", "Jazz");
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"My Music", "Jazz"}));
    EXPECT_EQ(GroupRecordsLibrary("Jazz"), "c.mp3@Jazz ");
    Rename("Jazz", "Bugs: Impossible");
    ClickNode(Node(GROUPING_LIBRARY, "Bugs: Impossible (selfconfidence allright)"));
    Command(ID_ALBUM_DELETE_LIBRARY);
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"My Music"}));
    EXPECT_EQ(AlbumFiles(GENRE_MUSIC), (std::set<std::string>{"a.mp3", "b.wav"}));
    EXPECT_EQ(FindLibraryGroup(GENRE_MUSIC, "Bugs: Impossible"), nullptr);
}

// Two libraries inserted within one second get two names.
TEST_F(AlbumRenameTest, InsertedLibrariesNeverShareAName)
{
    CreatePane();
    ClickNode(tree().m_roots[GROUPING_LIBRARY]);
    // The names the next seconds would give are taken already.
    CString base;
    base.LoadString(IDS_LIBRARY_MUSIC);
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    FILETIME at;
    ::SystemTimeToFileTime(&now, &at);
    std::set<std::string> taken;
    for (int s = 0; s < 30; ++s) {
        ULARGE_INTEGER t{{at.dwLowDateTime, at.dwHighDateTime}};
        t.QuadPart += (ULONGLONG)s * 10000000ULL;
        FILETIME ft{t.LowPart, t.HighPart};
        SYSTEMTIME st;
        ::FileTimeToSystemTime(&ft, &st);
        CString name = FormatNewLibraryName(base, st);
        ASSERT_NE(AppendLibraryGroup(GENRE_MUSIC, name), nullptr);
        taken.insert(name.GetString());
    }
    for (int i = 0; i < 2; ++i) {
        SelectRowOnly(tree().m_roots[GROUPING_LIBRARY]);
        Command(ID_ALBUM_INSERT_LIBRARY);
        testing_support::PumpUntil([&] { return tree().GetOpenEditor() != nullptr; }, 3000);
        ASSERT_NE(tree().GetOpenEditor(), nullptr);
        tree().GetOpenEditor()->PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
        PumpPending();
    }
    std::vector<std::string> made;
    for (CFileGroup* g = GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC)->pHead; g; g = g->pNext)
        if (!taken.count(g->szName) && strcmp(g->szName, "My Music") && strcmp(g->szName, "Rock")) made.push_back(g->szName);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(made[0], made[1]);
    for (const std::string& m : made) {
        EXPECT_EQ(m.substr(m.size() - 2, 1), "-") << m << " is numbered";
        int nodes = 0;
        for (CTreeGridNode* n : tree().m_roots[GROUPING_LIBRARY]->m_children) nodes += n->m_pInfo->m_strText == m.c_str();
        EXPECT_EQ(nodes, 1) << m;
    }
}

// A library name of 120 bytes of Korean (60 double-byte characters) is cut to 98 bytes, never
// half a character, and the cut name is what the group, its files, the play list, the node and
// the files on disk carry.
TEST_F(AlbumRenameTest, ALongKoreanNameIsCutAtACharacterBoundaryEverywhere)
{
    if (::GetACP() != 949) GTEST_SKIP() << "needs the Korean code page";
    std::wstring wide(60, L'\xAC00');
    char narrow[256] = {};
    ASSERT_EQ(::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, narrow, sizeof narrow, nullptr, nullptr), 121);
    const std::string name = narrow, cut = name.substr(0, 98);
    CreatePane();
    Rename("Rock", name);
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"My Music", cut}));
    EXPECT_EQ(GroupRecordsLibrary(cut.c_str()), "c.mp3@" + cut + " ");
    EXPECT_EQ(PlayListFiles(GENRE_MUSIC), (Texts{"a.mp3@My Music", "c.mp3@" + cut}));
    Reload();
    EXPECT_EQ(GroupRecordsLibrary(cut.c_str()), "c.mp3@" + cut + " ");
    EXPECT_EQ(PlayListFiles(GENRE_MUSIC), (Texts{"a.mp3@My Music", "c.mp3@" + cut}));

    // The same name from outside (the player's library) lands cut as well, once.
    m_view->DestroyWindow();
    m_view = nullptr;
    PumpPending();
    ResetMediaLibrary();
    WriteAlbum();
    CreatePane();
    tree().InsertLibrary(name.c_str());
    tree().InsertLibrary(name.c_str());
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"My Music", "Rock", cut}));
    EXPECT_EQ(tree().m_pCurrentNode, Node(GROUPING_LIBRARY, cut.c_str()));
    EXPECT_EQ(GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC)->nGroups, 3);
}

// --- file-list rows dropped onto the tree ----------------------------------------------------

class AlbumDropTest : public AlbumCommandTest {
protected:
    void SetUp() override
    {
        AlbumCommandTest::SetUp();
        CreatePane();
        ASSERT_TRUE(m_list.CreateList(CRect(0, 0, 300, 200), &m_host, FILE_LIST_MUSIC_ID, GENRE_MUSIC));
    }
    void TearDown() override
    {
        m_list.DeleteAllRows();
        m_list.DestroyWindow();
        AlbumCommandTest::TearDown();
    }
    // The file list shows what the node stands for, as the pane asked it to.
    void Show(CTreeGridNode* node)
    {
        ClickNode(node);
        m_list.DeleteAllRows();
        m_list.ShowGroup(m_frame.shownGroups.back().c_str());
    }
    int Row(const char* file)
    {
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            if (m_list.GetItemText(row, 0) == file) return row;
        return -1;
    }
    void Select(std::initializer_list<const char*> files)
    {
        DeselectAllRows(m_list);
        for (const char* f : files) m_list.SetItemState(Row(f), LVIS_SELECTED, LVIS_SELECTED);
    }
    void DropOn(CTreeGridNode* node) { tree().DropRowsOnNode(&m_list, tree().NodeToRow(node)); }
    std::string Libraries()
    {
        std::string text;
        for (const char* f : {"a.mp3", "b.wav", "c.mp3"}) {
            CMediaFileEntry key{};
            CopyFieldText(key.szFileName, f);
            CopyFieldText(key.szFolder, f[0] == 'c' ? "D:\\Songs" : "C:\\Music");
            key.cDrive = f[0] == 'c' ? 'D' : 'C';
            CopyFieldText(key.szExt, f[0] == 'b' ? "WAV" : "MP3");
            CMediaFileEntry* record = nullptr;
            for (int kind = 0; kind < 3 && !record; ++kind)
                for (CFileGroup* g = GetGenreGroupList(kind, GENRE_MUSIC)->pHead; g && !record; g = g->pNext)
                    record = FindFileInGroup(g, key);
            text += std::string(f) + "@" + (record ? record->szLibrary : "(gone)") + " ";
        }
        return text;
    }
    CFileListCtrl m_list;
};

TEST_F(AlbumDropTest, RowsOfADriveGroupTakeTheLibraryAndStayInTheList)
{
    Show(Node(GROUPING_DRIVE, "C"));
    ASSERT_EQ(m_list.GetItemCount(), 2);
    m_list.SetCheck(Row("a.mp3"), TRUE);  // a.mp3 is in the play list
    Select({"a.mp3", "b.wav"});
    DropOn(Node(GROUPING_LIBRARY, "Rock"));
    EXPECT_EQ(m_list.GetItemCount(), 2);
    EXPECT_EQ(std::string(m_list.GetItemText(Row("a.mp3"), FILE_LIST_LIBRARY_COLUMN)), "Rock");
    EXPECT_EQ(std::string(m_list.GetItemText(Row("b.wav"), FILE_LIST_LIBRARY_COLUMN)), "Rock");
    EXPECT_EQ(Libraries(), "a.mp3@Rock b.wav@Rock c.mp3@Rock ");
    EXPECT_EQ(PlayListFiles(GENRE_MUSIC), (Texts{"a.mp3@Rock", "c.mp3@Rock"}));
    EXPECT_EQ(tree().m_pCurrentNode, Node(GROUPING_DRIVE, "C")) << "the file list keeps showing C";
    EXPECT_EQ(tree().GetSelectedNode(), tree().m_pCurrentNode);
    // Once regrouped, the files hang in the library they were dropped on.
    ClickNode(Node(GROUPING_LIBRARY, "Rock"));
    library_test::GroupShape shape = library_test::ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC);
    ASSERT_EQ(shape.size(), 2u);
    EXPECT_TRUE(shape[0].second.empty());
    std::sort(shape[1].second.begin(), shape[1].second.end());
    EXPECT_EQ(shape[1], (std::pair<std::string, std::vector<std::string>>{"Rock", {"a.mp3", "b.wav", "c.mp3"}}));
}

TEST_F(AlbumDropTest, RowsOfALibraryMoveToTheOtherLibraryAndLeaveTheList)
{
    Show(Node(GROUPING_LIBRARY, "My Music"));
    ASSERT_EQ(m_list.GetItemCount(), 2);
    Select({"a.mp3"});
    DropOn(Node(GROUPING_LIBRARY, "Rock"));
    EXPECT_EQ(m_list.GetItemCount(), 1);
    EXPECT_EQ(Row("a.mp3"), -1);
    EXPECT_EQ(library_test::ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (library_test::GroupShape{{"My Music", {"b.wav"}}, {"Rock", {"c.mp3", "a.mp3"}}}));
    EXPECT_EQ(PlayListFiles(GENRE_MUSIC), (Texts{"a.mp3@My Music", "c.mp3@Rock"})) << "an unchecked row leaves the play list";
    EXPECT_TRUE(library_test::CountsMatch(GROUPING_LIBRARY, GENRE_MUSIC));
}

TEST_F(AlbumDropTest, DropsThatMoveNothingSaySoAndChangeNothing)
{
    Show(tree().m_roots[GROUPING_LIBRARY]);
    const PaneState before = State();
    // Onto a root or a drive group: nothing to move.
    Select({"a.mp3"});
    DropOn(tree().m_roots[GROUPING_DRIVE]);
    DropOn(Node(GROUPING_DRIVE, "C"));
    EXPECT_EQ(m_frame.notices, (std::vector<int>{NOTICE_NO_FILE_TO_MOVE, NOTICE_NO_FILE_TO_MOVE}));
    // One row onto its own library: the fixed message.
    Select({"c.mp3"});
    DropOn(Node(GROUPING_LIBRARY, "Rock"));
    ASSERT_EQ(m_frame.fixedMessages.size(), 1u);
    EXPECT_EQ(m_frame.fixedMessages[0].substr(0, 3), L"\xC774\xB3D9\xD560");
    // Two rows both in the library already: nothing to move.
    Select({"a.mp3", "b.wav"});
    DropOn(Node(GROUPING_LIBRARY, "My Music"));
    EXPECT_EQ(m_frame.notices.size(), 3u);
    // A drop outside every row does nothing at all.
    tree().DropRowsOnNode(&m_list, -1);
    EXPECT_EQ(m_frame.notices.size(), 3u);
    EXPECT_TRUE(State() == before);
    EXPECT_EQ(m_list.GetItemCount(), 3);
    EXPECT_EQ(tree().m_pCurrentNode, tree().m_roots[GROUPING_LIBRARY]);
    EXPECT_TRUE(tree().IsDropTargetLibrary(tree().NodeToRow(Node(GROUPING_LIBRARY, "Rock"))));
    EXPECT_FALSE(tree().IsDropTargetLibrary(tree().NodeToRow(tree().m_roots[GROUPING_LIBRARY])));
    EXPECT_FALSE(tree().IsDropTargetLibrary(-1));
}

// --- the tree's own genre --------------------------------------------------------------------

// While a switch started here waits for the file list, the shown tree is the new genre's and
// the file list's genre is still the old one: a delete acts on the tree's genre.
TEST_F(AlbumCommandTest, ADeleteDuringAGenreSwitchActsOnTheTreesGenre)
{
    ResetMediaLibrary();
    ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
    library_test::BuildGrouping(GROUPING_DRIVE, GENRE_MUSIC, {{"D", {kSongC}}});
    library_test::BuildGrouping(GROUPING_DRIVE, GENRE_IMAGE, {{"D", {{'D', "p.jpg", "D:\\Pics", "JPG", "Trips", 1, "", 0}}}});
    ASSERT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_MUSIC, GROUPING_DRIVE));
    ASSERT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_IMAGE, GROUPING_DRIVE));
    ResetMediaLibrary();
    CreatePane();
    m_frame.fileList = nullptr;  // the file list does not follow yet
    panel().ClickGenreButton(GENRE_IMAGE);
    PumpPending();
    ASSERT_EQ(g_nGenreSyncState, 1);
    ASSERT_EQ(g_nCurGenre, GENRE_MUSIC);
    panel().RefreshCurrentList();
    CAlbumGroupListCtrl& images = tree(GENRE_IMAGE);
    CTreeGridNode* d = images.FindNodeByText(images.m_roots[GROUPING_DRIVE], "D");
    ASSERT_NE(d, nullptr);
    images.SetItemState(images.NodeToRow(d), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    images.PostMessage(WM_COMMAND, MAKEWPARAM(ID_ALBUM_DELETE_DRIVE, 0), 0);
    PumpPending();
    EXPECT_EQ(AlbumFiles(GENRE_IMAGE), std::set<std::string>{});
    EXPECT_EQ(AlbumFiles(GENRE_MUSIC), std::set<std::string>{"c.mp3"});
}

// --- the empty-group flag --------------------------------------------------------------------

// The file list reports an empty group by a flag: that selection leaves the nodes alone, the
// flag is cleared, and the next selection brings the nodes up to date again.
TEST_F(AlbumCommandTest, TheEmptyGroupFlagIsReadOnceAndCleared)
{
    CreatePane();
    GenreGroupList* libraries = GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC);
    AppendFileGroup(libraries, NewFileGroup("Blues"));
    g_bEmptyGroupShown = 1;
    ClickNode(tree().m_roots[GROUPING_LIBRARY]);
    EXPECT_EQ(g_bEmptyGroupShown, 0);
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"My Music", "Rock"}));
    ClickNode(tree().m_roots[GROUPING_DRIVE]);
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"Blues", "My Music", "Rock"}));
    EXPECT_EQ(tree().GetSelectedNode(), tree().m_roots[GROUPING_DRIVE]) << "new nodes leave the selection where it was";
}

// --- decisions and names ---------------------------------------------------------------------

TEST(AlbumTables, NewLibraryNamesAndTheMenuTable)
{
    SYSTEMTIME t{};
    t.wYear = 2026, t.wMonth = 3, t.wDay = 7, t.wHour = 9, t.wMinute = 5, t.wSecond = 1;
    EXPECT_EQ(std::string(FormatNewLibraryName("My Music", t)), "My Music-20260307-090501");
    EXPECT_EQ(FormatNewLibraryName(std::string(95, 'x').c_str(), t).GetLength(), 99);
    const struct {
        BOOL node, group;
        int kind;
        std::vector<UINT> enabled;
    } rows[] = {
        {FALSE, FALSE, 0, {}},
        {TRUE, FALSE, GROUPING_DRIVE, {}},
        {TRUE, FALSE, GROUPING_EXT, {}},
        {TRUE, FALSE, GROUPING_LIBRARY, {ID_ALBUM_INSERT_LIBRARY}},
        {TRUE, TRUE, GROUPING_DRIVE, {ID_ALBUM_DELETE_DRIVE}},
        {TRUE, TRUE, GROUPING_EXT, {ID_ALBUM_DELETE_EXTENSION}},
        {TRUE, TRUE, GROUPING_LIBRARY, {ID_ALBUM_MODIFY_LIBRARY, ID_ALBUM_DELETE_LIBRARY}},
        {TRUE, TRUE, 7, {}},
    };
    for (const auto& r : rows) EXPECT_EQ(EnabledAlbumCommands(r.node, r.group, r.kind), r.enabled) << r.kind;
}

// --- the menus -------------------------------------------------------------------------------

// The Edit button's menu, the right click's and the keyboard's context menu all offer the
// commands of the selected row's node, and run the chosen one on it.
TEST_F(AlbumCommandTest, EveryMenuOffersTheCommandsOfTheSelectedRow)
{
    CreatePane();
    const struct {
        NodeRef node;
        std::vector<UINT> offered;
    } rows[] = {
        {{GROUPING_DRIVE, nullptr}, {}},
        {{GROUPING_DRIVE, "C"}, {ID_ALBUM_DELETE_DRIVE}},
        {{GROUPING_EXT, nullptr}, {}},
        {{GROUPING_EXT, "WAV"}, {ID_ALBUM_DELETE_EXTENSION}},
        {{GROUPING_LIBRARY, nullptr}, {ID_ALBUM_INSERT_LIBRARY}},
        {{GROUPING_LIBRARY, "Rock"}, {ID_ALBUM_MODIFY_LIBRARY, ID_ALBUM_DELETE_LIBRARY}},
    };
    std::vector<UINT> offered;
    int menus = 0;
    CAlbumGroupListCtrl::s_menuChooser = [&](HMENU menu) {
        ++menus;
        offered.clear();
        for (UINT id : {ID_ALBUM_DELETE_DRIVE, ID_ALBUM_DELETE_EXTENSION, ID_ALBUM_MODIFY_LIBRARY,
                        ID_ALBUM_INSERT_LIBRARY, ID_ALBUM_DELETE_LIBRARY})
            if (!(::GetMenuState(menu, id, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED))) offered.push_back(id);
        return 0u;
    };
    CSkinPushButton* edit = panel().m_pEditButton;
    ASSERT_NE(edit, nullptr);
    for (const auto& r : rows) {
        SCOPED_TRACE(Describe(r.node));
        SelectRowOnly(Node(r.node.kind, r.node.text));
        menus = 0;
        ClickButton(edit);
        EXPECT_EQ(menus, 1) << "the Edit button";
        EXPECT_EQ(offered, r.offered);
        tree().PostMessage(WM_CONTEXTMENU, (WPARAM)tree().m_hWnd, MAKELPARAM(-1, -1));
        PumpPending();
        EXPECT_EQ(menus, 2) << "the keyboard's context menu";
        EXPECT_EQ(offered, r.offered);
        RightClickNode(Node(r.node.kind, r.node.text));
        EXPECT_EQ(menus, 3) << "the right click";
        EXPECT_EQ(offered, r.offered);
    }
    // While a folder search runs no menu opens.
    g_bSearching = 1;
    ClickButton(edit);
    RightClickNode(Node(GROUPING_DRIVE, "C"));
    g_bSearching = 0;
    EXPECT_EQ(menus, 3);

    // The Edit menu's Delete Library runs on the selected library.
    CAlbumGroupListCtrl::s_menuChooser = [](HMENU) { return (UINT)ID_ALBUM_DELETE_LIBRARY; };
    SelectRowOnly(Node(GROUPING_LIBRARY, "Rock"));
    ClickButton(edit);
    EXPECT_EQ(Children(GROUPING_LIBRARY), (Texts{"My Music"}));
    EXPECT_EQ(AlbumFiles(GENRE_MUSIC), (std::set<std::string>{"a.mp3", "b.wav"}));
}
