// ctest: lock
// ctest: lang
// Rows dragged between the panes of the main frame as the program makes it: the real album pane
// with its tree, the real file-list pane and the real play-list panel opened by the real button
// bar. File-list rows dragged onto the play list join it once; dragged onto a library of the
// album tree they move there; either way the saved files say the same after a reload. The file
// list's row menu (right click) in both modes and languages, its commands, and the play list
// following the file list's commands and the album tree's library changes. The drags are posted
// mouse messages; window titles and the data files' names are global, hence the lock.
#include "FrameTestUtil.h"
#include "../panes/FileListTestUtil.h"
#include "../panes/PaneTestUtil.h"
#include "MouseInput.h"
#include "OwnDesktop.h"
#include "ShellDrop.h"
#include "framework/Resources.h"
#include "library/SearchResultStore.h"
#include "shell/ButtonBarLogic.h"
#include "SiblingProcess.h"
#include "framework/Pump.h"
#include "library/DataFiles.h"
#include "library/MediaLibrary.h"
#include "library/PlayListStore.h"
#include "panes/AlbumGroupDlg.h"
#include "panes/AlbumTables.h"
#include "panes/FileListBook.h"
#include "panes/GenreState.h"
#include "panes/MediaListState.h"
#include "panes/RowDrag.h"
#include "res/filelist.h"
#include "shell/PlayListDlg.h"
#include "controls/ListItemEdit.h"
#include "res/bitmaps.h"

using testing_support::PumpFor;
using testing_support::PumpUntil;

namespace {

using namespace frame_test;
using Names = std::vector<std::string>;

// The open label editors and menus keep the focus whatever other test programs show meanwhile.
const bool ownDesktop = testing_support::UseOwnDesktop();

const char kMine[] = "My Songs";
const char kRock[] = "Rock";

CMediaFileEntry Song(const char* name, const char* library)
{
    return file_list_test::Rec(name, "C:\\Music", "MP3", library, 4096, "");
}

// "name@library" of every record of a library group, in group order ("(none)" without it).
Names LibraryFiles(const char* library)
{
    Names out;
    const CFileGroup* group = FindLibraryGroup(GENRE_MUSIC, library);
    if (!group) return {"(none)"};
    for (const CMediaFileEntry* e = group->pHead; e; e = e->pNext) out.push_back(e->szFileName);
    return out;
}

// "name@library" of the music play list's entries, in order.
Names PlayListEntries() { return file_list_test::PlayListEntries(GENRE_MUSIC, "@"); }

// The play flag of a file's album record (-1 without it).
int AlbumFlag(const char* name)
{
    for (int kind = 0; kind < 3; ++kind)
        for (const CFileGroup* g = GetGenreGroupList(kind, GENRE_MUSIC) ? GetGenreGroupList(kind, GENRE_MUSIC)->pHead : nullptr;
             g; g = g->pNext)
            for (const CMediaFileEntry* e = g->pHead; e; e = e->pNext)
                if (strcmp(e->szFileName, name) == 0) return e->bChecked;
    return -1;
}

// The items of the popup menu the list opened, as WM_INITMENUPOPUP shows them to its owner:
// "id text" with " (grey)" for a greyed item, and the Move submenu's items after ">".
std::vector<std::wstring> g_menuItems;
HWND g_menuOwner = nullptr;
HHOOK g_menuHook = nullptr;

std::vector<std::wstring> MenuItems(HMENU menu)
{
    std::vector<std::wstring> out;
    for (int i = 0, n = ::GetMenuItemCount(menu); i < n; ++i) {
        wchar_t text[128] = {};
        ::GetMenuStringW(menu, i, text, 127, MF_BYPOSITION);
        UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
        std::wstring item = std::to_wstring(::GetMenuItemID(menu, i)) + L" " + text;
        if (state & (MF_GRAYED | MF_DISABLED)) item += L" (grey)";
        out.push_back(item);
        if (HMENU sub = ::GetSubMenu(menu, i))
            for (const std::wstring& s : MenuItems(sub)) out.push_back(L">" + s);
    }
    return out;
}

LRESULT CALLBACK OnMenuMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && m->message == WM_INITMENUPOPUP && m->hwnd == g_menuOwner && HIWORD(m->lParam) == 0 &&
        g_menuItems.empty())
        g_menuItems = MenuItems((HMENU)m->wParam);
    return ::CallNextHookEx(g_menuHook, code, wParam, lParam);
}

bool Korean() { return PRIMARYLANGID(AfxGetResourceLanguage()) == LANG_KOREAN; }

class DragDropTest : public RealPanesFixture {
protected:
    void SetUp() override
    {
        RealPanesFixture::SetUp();
        g_menuItems.clear();
        g_menuHook = ::SetWindowsHookExA(WH_CALLWNDPROC, OnMenuMessage, nullptr, ::GetCurrentThreadId());
    }
    void TearDown() override
    {
        ::UnhookWindowsHookEx(g_menuHook);
        g_menuHook = nullptr;
        g_menuOwner = nullptr;
        RealPanesFixture::TearDown();
    }

    // The music album written before the program starts, grouped by library: "My Songs" holds
    // a.mp3 .. e.mp3, "Rock" holds r.mp3; the play list holds `playing` (in that order).
    void WriteAlbum(const Names& playing)
    {
        CAlbumStore album;
        ASSERT_TRUE(album.AllocAlbumSets());
        ASSERT_TRUE(EnsureGenreGrouping(GENRE_MUSIC, GROUPING_LIBRARY));
        for (const char* n : {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}) {
            CMediaFileEntry e = Song(n, kMine);
            e.bChecked = std::find(playing.begin(), playing.end(), n) != playing.end();
            ASSERT_TRUE(AddRecordToAlbum(GENRE_MUSIC, e));
        }
        ASSERT_TRUE(AddRecordToAlbum(GENRE_MUSIC, Song("r.mp3", kRock)));
        for (const std::string& n : playing) AddToPlayList(GENRE_MUSIC, Song(n.c_str(), kMine));
        ASSERT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_MUSIC, GROUPING_LIBRARY));
        ASSERT_TRUE(CPlayListStore().SavePlayLists());
        ResetMediaLibrary();
    }
    // The program with the play list open and the file list showing the library "My Songs",
    // chosen in the album tree.
    void Open()
    {
        Start();
        CMenuView* bar = dynamic_cast<CMenuView*>(frame->GetMenuView());
        ASSERT_NE(bar, nullptr);
        pane_test::ClickMiddle(bar->GetButton(true, BAR_PLAYLIST));
        pane_test::PumpPending();
        CPropertyView* property = dynamic_cast<CPropertyView*>(frame->GetPropertyView());
        ASSERT_NE(property, nullptr);
        ASSERT_NE(property->GetPlayListPanel(), nullptr);
        playList = &property->GetPlayListPanel()->GetList();
        CImageView* files = dynamic_cast<CImageView*>(frame->GetImageView());
        ASSERT_NE(files, nullptr);
        panel = files->GetPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(g_pAlbumTreeList, nullptr);
        tree = g_pAlbumTreeList;
        // Room for every node of the tree; the frame's set-up after loading shows the tree's
        // current group first.
        frame->MoveWindow(0, 0, 1000, 760);
        PumpFor(200);
        ClickNode(Node(kMine));
        PumpUntil([&] { return FileNames().size() == 5; }, 3000);
        ASSERT_EQ(FileNames(), (Names{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
        g_menuOwner = fileList().m_hWnd;
    }
    CFileListCtrl& fileList() { return panel->GetList(GENRE_MUSIC); }
    CTreeGridNode* Node(const char* library) { return tree->FindNodeByText(tree->m_roots[GROUPING_LIBRARY], library); }
    void ClickNode(CTreeGridNode* node)
    {
        ASSERT_NE(node, nullptr);
        int row = tree->NodeToRow(node);
        ASSERT_GE(row, 0);
        tree->EnsureVisible(row, FALSE);
        CRect r;
        tree->GetItemRect(row, &r, LVIR_LABEL);
        LPARAM at = MAKELPARAM(r.left + 3, r.CenterPoint().y);
        tree->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        tree->PostMessage(WM_LBUTTONUP, 0, at);
        pane_test::PumpPending();
        PumpFor(30);
    }
    Names FileNames()
    {
        Names out;
        for (int r = 0; r < fileList().GetItemCount(); ++r) out.push_back(GetRowText(fileList(), r, 0));
        return out;
    }
    int FileRow(const char* name)
    {
        for (int r = 0; r < fileList().GetItemCount(); ++r)
            if (strcmp(GetRowText(fileList(), r, 0), name) == 0) return r;
        return -1;
    }
    void SelectFiles(std::initializer_list<const char*> names)
    {
        DeselectAllRows(fileList());
        for (const char* n : names) {
            int row = FileRow(n);
            ASSERT_GE(row, 0) << n;
            fileList().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    // "name library check" of every play-list row.
    Names PlayRows()
    {
        Names out;
        for (int r = 0; r < playList->GetItemCount(); ++r)
            out.push_back(std::string(GetRowText(*playList, r, PLCOL_NAME)) + "@" + GetRowText(*playList, r, PLCOL_LIBRARY) +
                          (playList->GetCheck(r) ? " x" : ""));
        return out;
    }
    // A drag of the file list's row `name`, released at a screen point, as the mouse gives it:
    // the press, a move past the drag distance, moves over the target, the release.
    void DragFileTo(const char* name, CPoint screen)
    {
        int row = FileRow(name);
        ASSERT_GE(row, 0) << name;
        CRect label;
        ASSERT_TRUE(fileList().GetItemRect(row, &label, LVIR_LABEL));
        CPoint start = label.CenterPoint(), end = screen;
        fileList().ScreenToClient(&end);
        testing_support::PostedDrag(fileList().m_hWnd, start,
                                    {CPoint(start.x + 12, start.y + 2), CPoint(end.x, end.y - 1), end});
        pane_test::PumpPending();
    }
    CPoint ScreenOfRow(CListCtrl& list, int row)
    {
        list.EnsureVisible(row, FALSE);
        CRect r;
        EXPECT_TRUE(list.GetItemRect(row, &r, LVIR_LABEL));
        CPoint p(r.left + 4, r.CenterPoint().y);
        list.ClientToScreen(&p);
        return p;
    }
    // The album and play-list files written by the panel's Save button, then read back.
    void SaveAndReload()
    {
        answer = IDOK;
        pane_test::ClickMiddle(panel->GetButton(3));
        ASSERT_EQ(frame->m_bAlbumChanged, 0) << "the save wrote every file";
        ResetMediaLibrary();
        CAlbumStore album;
        ASSERT_TRUE(album.AllocAlbumSets());
        album.LoadGenreFiles();
        CPlayListStore lists;
        lists.ClearPlayLists();
        lists.LoadPlayLists();
    }
    // A right click posted at a client point of the file list; the menu it opens is shut with
    // Esc once it runs (its items are in g_menuItems).
    void RightClick(CPoint at)
    {
        g_menuItems.clear();
        fileList().PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        fileList().PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
        pane_test::PumpPending();
        PumpFor(30);
    }
    CPoint LabelPoint(int row)
    {
        CRect r;
        EXPECT_TRUE(fileList().GetItemRect(row, &r, LVIR_LABEL));
        return CPoint(r.left + 6, r.CenterPoint().y);
    }
    CPoint BoxPoint(int row)
    {
        CRect icon;
        EXPECT_TRUE(fileList().GetItemRect(row, &icon, LVIR_ICON));
        return CPoint(icon.left - 8, icon.CenterPoint().y);
    }
    // A left click on a row's check box.
    void ClickBox(int row)
    {
        CPoint at = BoxPoint(row);
        fileList().PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        fileList().PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        pane_test::PumpPending();
        pane_test::PumpPending();
    }
    // A command of the row menu as the menu sends it to its owner, the list.
    void MenuCommand(UINT id)
    {
        fileList().PostMessage(WM_COMMAND, id, 0);
        pane_test::PumpPending();
        PumpFor(20);
    }

    CPlayListCtrl* playList = nullptr;
    CFileListDlg* panel = nullptr;
    CAlbumGroupListCtrl* tree = nullptr;
};

// ---------------------------------------------------------------------------------------------
// File-list rows dropped on the play list

TEST_F(DragDropTest, FileRowsDroppedOnThePlayListJoinItOnceInPlaceAndTheSavedFilesSayTheSame)
{
    WriteAlbum({"a.mp3", "b.mp3"});
    Open();
    ASSERT_EQ(PlayRows(), (Names{"a.mp3@My Songs x", "b.mp3@My Songs x"}));
    EXPECT_TRUE(fileList().GetCheck(FileRow("b.mp3")));
    EXPECT_FALSE(fileList().GetCheck(FileRow("c.mp3")));
    frame->m_bAlbumChanged = 0;

    // One row already in the play list: nothing at all changes.
    SelectFiles({"b.mp3"});
    DragFileTo("b.mp3", ScreenOfRow(*playList, 0));
    EXPECT_EQ(PlayRows(), (Names{"a.mp3@My Songs x", "b.mp3@My Songs x"}));
    EXPECT_EQ(frame->m_bAlbumChanged, 0);

    // b (already there), c and e dropped on row 1: c and e come in at 1 and 2, unchecked and
    // selected; b stays once.
    SelectFiles({"b.mp3", "c.mp3", "e.mp3"});
    DragFileTo("c.mp3", ScreenOfRow(*playList, 1));
    EXPECT_EQ(PlayRows(), (Names{"a.mp3@My Songs x", "c.mp3@My Songs", "e.mp3@My Songs", "b.mp3@My Songs x"}));
    EXPECT_EQ(SelectedRowsOf(*playList), (std::vector<int>{1, 2}));
    EXPECT_EQ(PlayListEntries(), (Names{"a.mp3@My Songs", "c.mp3@My Songs", "e.mp3@My Songs", "b.mp3@My Songs"}));
    for (const char* n : {"b.mp3", "c.mp3", "e.mp3"}) {
        EXPECT_TRUE(fileList().GetCheck(FileRow(n))) << n;
        EXPECT_EQ(AlbumFlag(n), 1) << n << ": its album entry is marked as in the play list";
    }
    EXPECT_FALSE(fileList().GetCheck(FileRow("d.mp3")));
    EXPECT_EQ(AlbumFlag("d.mp3"), 0);
    EXPECT_EQ(frame->m_bAlbumChanged, 1);

    // d released below the last row: appended.
    SelectFiles({"d.mp3"});
    CPoint below = ScreenOfRow(*playList, playList->GetItemCount() - 1);
    CRect row;
    playList->GetItemRect(0, &row, LVIR_BOUNDS);
    below.y += row.Height() + 2;
    DragFileTo("d.mp3", below);
    EXPECT_EQ(PlayRows().back(), "d.mp3@My Songs");
    EXPECT_EQ(playList->GetItemCount(), 5);

    SaveAndReload();
    EXPECT_EQ(PlayListEntries(),
              (Names{"a.mp3@My Songs", "c.mp3@My Songs", "e.mp3@My Songs", "b.mp3@My Songs", "d.mp3@My Songs"}));
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].pHead->bChecked, 1) << "a keeps its check";
    for (const char* n : {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}) EXPECT_EQ(AlbumFlag(n), 1) << n;
}

// ---------------------------------------------------------------------------------------------
// The play list's Delete key

// Delete in the play list (window 9) takes the selected rows out of the list and the play list,
// clears their album entries' marks (the file list shows every group again, those rows
// unticked), says how many went in the status line and hands the lists to the host, which reads
// the mapping while it is told; the saved files say the same after a reload. Without a selected
// row nothing goes, and the status line still says so.
TEST_F(DragDropTest, DeleteInThePlayListTakesTheRowsOutOfTheListTheAlbumMarksAndTellsTheHost)
{
    WriteAlbum({"a.mp3", "c.mp3", "e.mp3"});
    testing_support::SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    Open();
    g_hHostWnd = host.Window();
    frame->m_bAlbumChanged = 0;
    frame->SetWindowNo(9);
    DeselectAllRows(*playList);
    playList->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    playList->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    playList->SetFocus();
    size_t from = host.Lines().size();
    playList->PostMessage(WM_KEYDOWN, VK_DELETE, 0x00530001);
    playList->PostMessage(WM_KEYUP, VK_DELETE, 0xC0530001);
    pane_test::PumpPending();

    EXPECT_EQ(PlayRows(), (Names{"c.mp3@My Songs x"}));
    EXPECT_EQ(PlayListEntries(), (Names{"c.mp3@My Songs"}));
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 1);
    EXPECT_EQ(AlbumFlag("a.mp3"), 0);
    EXPECT_EQ(AlbumFlag("e.mp3"), 0);
    EXPECT_EQ(AlbumFlag("c.mp3"), 1);
    EXPECT_EQ(FileNames(), (Names{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "r.mp3"})) << "every group shown";
    for (const char* n : {"a.mp3", "b.mp3", "d.mp3", "e.mp3", "r.mp3"}) EXPECT_FALSE(fileList().GetCheck(FileRow(n))) << n;
    EXPECT_TRUE(fileList().GetCheck(FileRow("c.mp3")));
    CString format, status;
    format.LoadString(IDS_STATUS_DELETED_FROM_PLAYLIST);
    status.Format(format, 2);
    EXPECT_EQ(frame->GetStatusBar().GetStatusText1(), status);
    EXPECT_EQ(frame->m_bAlbumChanged, 1);
    std::string line;
    size_t at = 0;
    ASSERT_TRUE(host.WaitForLine(testing_support::RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "6"}}),
                                 &line, 15000, from, &at));
    const std::vector<std::string> lines = host.Lines();
    ASSERT_GT(lines.size(), at + 2);
    EXPECT_EQ(testing_support::RecordKind(lines[at + 1]), "mapping");
    EXPECT_EQ(testing_support::RecordField(lines[at + 1], "music"), "1");
    EXPECT_EQ(testing_support::RecordField(lines[at + 2], "path"), "C:\\Music\\c.mp3");

    // Nothing selected: nothing goes; the album still counts as changed.
    DeselectAllRows(*playList);
    frame->m_bAlbumChanged = 0;
    playList->PostMessage(WM_KEYDOWN, VK_DELETE, 0x00530001);
    pane_test::PumpPending();
    EXPECT_EQ(PlayRows(), (Names{"c.mp3@My Songs x"}));
    EXPECT_EQ(frame->m_bAlbumChanged, 1);

    g_hHostWnd = nullptr;  // the save asks its question here, not through the host
    SaveAndReload();
    EXPECT_EQ(PlayListEntries(), (Names{"c.mp3@My Songs"}));
    EXPECT_EQ(AlbumFlag("a.mp3"), 0);
    EXPECT_EQ(AlbumFlag("c.mp3"), 1);
}

// ---------------------------------------------------------------------------------------------
// What the drag shows while the button is held

TEST_F(DragDropTest, TheDragShowsWhereItWouldLandAndAReleaseElsewhereChangesNothing)
{
    WriteAlbum({"a.mp3", "b.mp3"});
    Open();
    frame->m_bAlbumChanged = 0;
    const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW), no = ::LoadCursor(nullptr, IDC_NO);
    SelectFiles({"c.mp3"});
    CRect label;
    ASSERT_TRUE(fileList().GetItemRect(FileRow("c.mp3"), &label, LVIR_LABEL));
    const HWND list = fileList().m_hWnd;
    testing_support::PostedPress(list, label.CenterPoint());
    CPoint moved = label.CenterPoint() + CPoint(12, 2);
    fileList().ClientToScreen(&moved);
    testing_support::PostedMove(list, moved);
    ASSERT_TRUE(g_bDragging) << "the drag began";
    EXPECT_EQ(::GetCapture(), list);

    // Over the play list: its row under the pointer is the drop row, drawn highlighted.
    testing_support::PostedMove(list, ScreenOfRow(*playList, 1));
    EXPECT_EQ(g_nDropRow, 1);
    EXPECT_TRUE(playList->GetItemState(1, LVIS_DROPHILITED));
    EXPECT_EQ(::GetCursor(), arrow);

    // Over a library of the tree: the play list's highlight goes, the album pane is told it is
    // the target, the library's row is selected; the Library root itself refuses the drop.
    const int rockRow = tree->NodeToRow(Node(kRock));
    testing_support::PostedMove(list, ScreenOfRow(*tree, rockRow));
    pane_test::PumpPending();
    EXPECT_FALSE(playList->GetItemState(1, LVIS_DROPHILITED));
    EXPECT_EQ(g_bAlbumDropHighlight, 1);
    EXPECT_EQ(g_nDropRow, rockRow);
    EXPECT_TRUE(tree->GetItemState(rockRow, LVIS_SELECTED));
    EXPECT_EQ(::GetCursor(), arrow);
    testing_support::PostedMove(list, ScreenOfRow(*tree, tree->NodeToRow(tree->m_roots[GROUPING_LIBRARY])));
    EXPECT_EQ(::GetCursor(), no);

    // Over the button bar: no drop; released there, the drag ends and nothing changed.
    CRect barRect;
    frame->GetMenuView()->GetWindowRect(&barRect);
    CPoint bar(barRect.left + barRect.Width() / 2, barRect.bottom - 3);
    testing_support::PostedMove(list, bar);
    EXPECT_EQ(::GetCursor(), no);
    testing_support::PostedRelease(list, bar);
    pane_test::PumpPending();
    EXPECT_EQ(g_bAlbumDropHighlight, 0) << "the album pane is no longer the target";
    EXPECT_FALSE(g_bDragging);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(PlayRows(), (Names{"a.mp3@My Songs x", "b.mp3@My Songs x"}));
    EXPECT_EQ(FileNames(), (Names{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    EXPECT_EQ(LibraryFiles(kRock), (Names{"r.mp3"}));
    EXPECT_EQ(frame->m_bAlbumChanged, 0);
}

// ---------------------------------------------------------------------------------------------
// File-list rows dropped on an album-tree library

TEST_F(DragDropTest, FileRowsDroppedOnALibraryMoveThereAndThePlayListAndTheSavedFilesFollow)
{
    WriteAlbum({"a.mp3", "b.mp3"});
    Open();
    frame->m_bAlbumChanged = 0;
    CTreeGridNode* mine = Node(kMine);
    CTreeGridNode* rock = Node(kRock);
    ASSERT_NE(rock, nullptr);
    const int libraries = (int)tree->m_roots[GROUPING_LIBRARY]->m_children.size();

    // A drop on the Library root is no library: a notice, nothing moves.
    SelectFiles({"a.mp3"});
    DragFileTo("a.mp3", ScreenOfRow(*tree, tree->NodeToRow(tree->m_roots[GROUPING_LIBRARY])));
    EXPECT_EQ(FileNames(), (Names{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    EXPECT_EQ(LibraryFiles(kRock), (Names{"r.mp3"}));
    EXPECT_EQ(frame->m_bAlbumChanged, 0);

    // a (in the play list) and c dropped on Rock: they leave the shown library's rows, their
    // records move to the end of Rock, a's play-list row and entry take the new library.
    SelectFiles({"a.mp3", "c.mp3"});
    DragFileTo("c.mp3", ScreenOfRow(*tree, tree->NodeToRow(rock)));
    EXPECT_EQ(FileNames(), (Names{"b.mp3", "d.mp3", "e.mp3"}));
    EXPECT_EQ(LibraryFiles(kMine), (Names{"b.mp3", "d.mp3", "e.mp3"}));
    EXPECT_EQ(LibraryFiles(kRock), (Names{"r.mp3", "a.mp3", "c.mp3"}));
    EXPECT_EQ(FindLibraryGroup(GENRE_MUSIC, kRock)->nCount, 3);
    EXPECT_EQ(FindLibraryGroup(GENRE_MUSIC, kMine)->nCount, 3);
    EXPECT_EQ(PlayRows(), (Names{"a.mp3@Rock x", "b.mp3@My Songs x"}));
    EXPECT_EQ(PlayListEntries(), (Names{"a.mp3@Rock", "b.mp3@My Songs"}));
    EXPECT_EQ((int)tree->m_roots[GROUPING_LIBRARY]->m_children.size(), libraries);
    EXPECT_EQ(tree->m_pCurrentNode, mine) << "the file list keeps showing its library";
    EXPECT_EQ(frame->m_bAlbumChanged, 1);

    // Rock shows the moved files after its own.
    ClickNode(rock);
    EXPECT_EQ(FileNames(), (Names{"r.mp3", "a.mp3", "c.mp3"}));
    EXPECT_EQ(std::string(GetRowText(fileList(), 1, FILE_LIST_LIBRARY_COLUMN)), kRock);

    SaveAndReload();
    EXPECT_EQ(LibraryFiles(kMine), (Names{"b.mp3", "d.mp3", "e.mp3"}));
    EXPECT_EQ(LibraryFiles(kRock), (Names{"r.mp3", "a.mp3", "c.mp3"}));
    EXPECT_EQ(PlayListEntries(), (Names{"a.mp3@Rock", "b.mp3@My Songs"}));
}

// ---------------------------------------------------------------------------------------------
// The row menu

TEST_F(DragDropTest, TheRowMenuOfTheFirstSelectedRowInEachModeAndLanguage)
{
    WriteAlbum({});
    Open();
    const bool korean = Korean();
    CString move;
    move.LoadString(IDS_MENU_MOVE);
    std::wstring moveText = korean ? L"\xC774\xB3D9 \tAlt+5" : L"Move \tAlt+5";
    ASSERT_EQ(g_nAlbumRootKind, GROUPING_LIBRARY);

    // Album mode with the Library root: Move (the tree's libraries, the shown one greyed), then
    // Register, Unregister and Delete of the play list.
    SelectFiles({"b.mp3", "d.mp3"});
    RightClick(LabelPoint(FileRow("b.mp3")));
    std::vector<std::wstring> album = {
        L"4294967295 " + moveText,
        L">100000 My Songs (grey)",
        L">100001 Rock",
        korean ? L"42782 \xC120\xD0DD \xD56D\xBAA9 \xB4F1\xB85D \tAlt+6" : L"42782 Register \tAlt+6",
        korean ? L"42783 \xC120\xD0DD \xD56D\xBAA9 \xD574\xC81C \tAlt+7" : L"42783 Unregister \tAlt+7",
        korean ? L"42785 \xC120\xD0DD \xD56D\xBAA9 \xC0AD\xC81C \tAlt+8" : L"42785 Delete \tAlt+8",
    };
    EXPECT_EQ(g_menuItems, album);
    EXPECT_EQ(SelectedRowsOf(fileList()), (std::vector<int>{FileRow("b.mp3"), FileRow("d.mp3")}))
        << "the right button leaves the selection alone";

    // No menu: on the first selected row's check box, on another row, or with nothing selected.
    RightClick(BoxPoint(FileRow("b.mp3")));
    EXPECT_TRUE(g_menuItems.empty());
    RightClick(LabelPoint(FileRow("d.mp3")));
    EXPECT_TRUE(g_menuItems.empty()) << "only the first selected row has a menu";
    RightClick(LabelPoint(FileRow("c.mp3")));
    EXPECT_TRUE(g_menuItems.empty());
    DeselectAllRows(fileList());
    RightClick(LabelPoint(0));
    EXPECT_TRUE(g_menuItems.empty());

    // Under a drive grouping there is no Move submenu.
    ClickNode(tree->m_roots[GROUPING_DRIVE]);
    ASSERT_EQ(g_nAlbumRootKind, GROUPING_DRIVE);
    ASSERT_GT(fileList().GetItemCount(), 0);
    SelectFiles({"a.mp3"});
    RightClick(LabelPoint(FileRow("a.mp3")));
    EXPECT_EQ(g_menuItems, std::vector<std::wstring>(album.begin() + 3, album.end()));

    // Search mode: Register and Unregister of the album.
    panel->SetSearchMode(TRUE);
    fileList().DeleteAllRows();
    fileList().AddEntryRow(Song("found.mp3", ""));
    fileList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    RightClick(LabelPoint(0));
    EXPECT_EQ(g_menuItems, (std::vector<std::wstring>{
                               korean ? L"42793 \xC120\xD0DD \xD56D\xBAA9 \xB4F1\xB85D \tShift+8" : L"42793 Register \tShift+8",
                               korean ? L"42794 \xC120\xD0DD \xD56D\xBAA9 \xD574\xC81C \tShift+9" : L"42794 Unregister \tShift+9",
                           }));
    // While a search runs: no menu.
    g_bSearching = 1;
    RightClick(LabelPoint(0));
    g_bSearching = 0;
    EXPECT_TRUE(g_menuItems.empty());

    // The search menu's Register as the menu sends it: the file joins the album.
    MenuCommand(ID_FILES_ALBUM_REGISTER);
    EXPECT_TRUE(fileList().GetCheck(0));
    EXPECT_EQ(LibraryFiles(""), Names{"(none)"});
    bool found = false;
    for (const CMediaFileEntry* e : CollectGroupRecords(GENRE_MUSIC, ""))
        found = found || strcmp(e->szFileName, "found.mp3") == 0;
    EXPECT_TRUE(found);
    MenuCommand(ID_FILES_ALBUM_UNREGISTER);
    EXPECT_FALSE(fileList().GetCheck(0));
    panel->SetSearchMode(FALSE);
}

TEST_F(DragDropTest, TheRowMenusCommandsReachThePanelAndThePlayListFollowsThem)
{
    WriteAlbum({"a.mp3"});
    Open();
    ASSERT_EQ(PlayRows(), (Names{"a.mp3@My Songs x"}));

    // Register: the files join the play list and its rows, once.
    frame->m_bAlbumChanged = 0;
    SelectFiles({"a.mp3", "c.mp3", "d.mp3"});
    MenuCommand(ID_FILES_PLAYLIST_REGISTER);
    EXPECT_EQ(PlayRows(), (Names{"a.mp3@My Songs x", "c.mp3@My Songs x", "d.mp3@My Songs x"}));
    EXPECT_EQ(PlayListEntries(), (Names{"a.mp3@My Songs", "c.mp3@My Songs", "d.mp3@My Songs"}));
    EXPECT_EQ(frame->m_bAlbumChanged, 1);
    EXPECT_EQ(panel->GetButton(1)->GetBitmapId(), (UINT)IDB_BTN_REGISTER) << "the panel ran its command";

    // Unregister: they leave the rows and the play list.
    SelectFiles({"c.mp3"});
    MenuCommand(ID_FILES_PLAYLIST_UNREGISTER);
    EXPECT_EQ(PlayRows(), (Names{"a.mp3@My Songs x", "d.mp3@My Songs x"}));
    EXPECT_EQ(PlayListEntries(), (Names{"a.mp3@My Songs", "d.mp3@My Songs"}));
    EXPECT_FALSE(fileList().GetCheck(FileRow("c.mp3")));

    // Move to Rock (the submenu's second library) as the menu sends it: a's and d's rows take
    // the library; the shown library loses them.
    SelectFiles({"a.mp3", "b.mp3"});
    RightClick(LabelPoint(FileRow("a.mp3")));
    ASSERT_EQ(g_menuItems.size(), 6u);
    frame->m_bAlbumChanged = 0;
    MenuCommand(100001);
    EXPECT_EQ(FileNames(), (Names{"c.mp3", "d.mp3", "e.mp3"}));
    EXPECT_EQ(LibraryFiles(kRock), (Names{"r.mp3", "a.mp3", "b.mp3"}));
    EXPECT_EQ(PlayRows(), (Names{"a.mp3@Rock x", "d.mp3@My Songs x"}));
    EXPECT_EQ(PlayListEntries(), (Names{"a.mp3@Rock", "d.mp3@My Songs"}));
    EXPECT_EQ(frame->m_bAlbumChanged, 1);
    // A Move id past the libraries, or once the menu is gone, moves nothing.
    SelectFiles({"c.mp3"});
    MenuCommand(100001);
    EXPECT_EQ(LibraryFiles(kRock), (Names{"r.mp3", "a.mp3", "b.mp3"}));

    // Delete: out of the album, the play list and its rows.
    SelectFiles({"d.mp3"});
    MenuCommand(ID_FILES_ALBUM_DELETE);
    EXPECT_EQ(FileNames(), (Names{"c.mp3", "e.mp3"}));
    EXPECT_EQ(PlayRows(), (Names{"a.mp3@Rock x"}));
    EXPECT_EQ(PlayListEntries(), (Names{"a.mp3@Rock"}));

    // A play list stored from its rows now keeps what the file list did.
    playList->StoreRowsToPlayList();
    EXPECT_EQ(PlayListEntries(), (Names{"a.mp3@Rock"}));
}

// ---------------------------------------------------------------------------------------------
// The play list follows the album tree's library changes

TEST_F(DragDropTest, ThePlayListFollowsALibraryRenamedOrDeletedInTheTree)
{
    WriteAlbum({"a.mp3", "c.mp3"});
    Open();
    // r.mp3 of Rock joins the play list too.
    ClickNode(Node(kRock));
    SelectFiles({"r.mp3"});
    MenuCommand(ID_FILES_PLAYLIST_REGISTER);
    ASSERT_EQ(PlayRows(), (Names{"a.mp3@My Songs x", "c.mp3@My Songs x", "r.mp3@Rock x"}));
    playList->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    // Rename "My Songs" to "Mine" through the tree's label edit.
    ClickNode(Node(kMine));
    tree->PostMessage(WM_COMMAND, MAKEWPARAM(ID_ALBUM_MODIFY_LIBRARY, 0), 0);
    ASSERT_TRUE(PumpUntil([&] { return tree->GetOpenEditor() != nullptr; }, 3000));
    tree->GetOpenEditor()->SetWindowTextA("Mine");
    tree->GetOpenEditor()->PostMessage(WM_KEYDOWN, VK_RETURN, 1);
    pane_test::PumpPending();
    ASSERT_EQ(tree->GetOpenEditor(), nullptr);
    EXPECT_EQ(PlayRows(), (Names{"a.mp3@Mine x", "c.mp3@Mine x", "r.mp3@Rock x"}));
    EXPECT_EQ(PlayListEntries(), (Names{"a.mp3@Mine", "c.mp3@Mine", "r.mp3@Rock"}));

    // Delete the library Rock: its rows go.
    ClickNode(Node(kRock));
    tree->SetItemState(tree->NodeToRow(Node(kRock)), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    tree->PostMessage(WM_COMMAND, MAKEWPARAM(ID_ALBUM_DELETE_LIBRARY, 0), 0);
    pane_test::PumpPending();
    EXPECT_EQ(PlayRows(), (Names{"a.mp3@Mine x", "c.mp3@Mine x"}));
    EXPECT_EQ(PlayListEntries(), (Names{"a.mp3@Mine", "c.mp3@Mine"}));
    EXPECT_EQ(LibraryFiles(kRock), Names{"(none)"});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// No record lost or doubled by drops, moves and renames

namespace {

// Files on disk to drop from the shell; their folder as the album keeps it.
class DropFiles {
public:
    DropFiles()
    {
        for (const char* leaf : {"new.mp3", "new2.mp3"}) {
            FILE* f = fopen(m_folder.File(leaf).GetString(), "wb");
            if (f) {
                fwrite("kyzl", 1, 4, f);
                fclose(f);
            }
        }
    }
    std::wstring Path(const char* leaf) const { return WidePath(m_folder.File(leaf).GetString()); }
    std::string Folder() const { return m_folder.Path().GetString(); }

private:
    testing_support::TempFolder m_folder{"dropped"};
};

// Every record of the music album as "name@library", sorted.
Names AlbumRecords()
{
    Names out;
    for (const CMediaFileEntry* e : CollectGroupRecords(GENRE_MUSIC, "")) out.push_back(std::string(e->szFileName) + "@" + e->szLibrary);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// A rename from the context menu shows the renamed library while the Library root stays the
// tree's current node. A row of it dropped on another library leaves the list (it is no longer
// that library's), so a header click that stores the rows' order cannot bring it back.
TEST_F(DragDropTest, ADropAfterARenameFromTheMenuLeavesTheRenamedLibrarysRows)
{
    WriteAlbum({});
    Open();
    ClickNode(tree->m_roots[GROUPING_LIBRARY]);
    ASSERT_EQ(fileList().GetItemCount(), 6);
    CAlbumGroupListCtrl::s_menuChooser = [](HMENU) { return (UINT)ID_ALBUM_MODIFY_LIBRARY; };
    CPoint rock = ScreenOfRow(*tree, tree->NodeToRow(Node(kRock)));
    tree->ScreenToClient(&rock);
    tree->PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(rock.x, rock.y));
    tree->PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(rock.x, rock.y));
    pane_test::PumpPending();
    CAlbumGroupListCtrl::s_menuChooser = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return tree->GetOpenEditor() != nullptr; }, 3000));
    tree->GetOpenEditor()->SetWindowTextA("Stones");
    tree->GetOpenEditor()->PostMessage(WM_KEYDOWN, VK_RETURN, 1);
    pane_test::PumpPending();
    ASSERT_EQ(FileNames(), (Names{"r.mp3"})) << "the list shows the renamed library";
    ASSERT_EQ(tree->m_pCurrentNode, tree->m_roots[GROUPING_LIBRARY]);

    SelectFiles({"r.mp3"});
    DragFileTo("r.mp3", ScreenOfRow(*tree, tree->NodeToRow(Node(kMine))));
    EXPECT_EQ(FileNames(), Names{});
    CRect caption;
    ASSERT_TRUE(Header_GetItemRect(fileList().m_wndHeader.m_hWnd, 0, &caption));
    fileList().m_wndHeader.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(caption.CenterPoint().x, caption.CenterPoint().y));
    fileList().m_wndHeader.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(caption.CenterPoint().x, caption.CenterPoint().y));
    pane_test::PumpPending();
    const Names expected = {"a.mp3@My Songs", "b.mp3@My Songs", "c.mp3@My Songs", "d.mp3@My Songs", "e.mp3@My Songs",
                            "r.mp3@My Songs"};
    EXPECT_EQ(AlbumRecords(), expected);
    SaveAndReload();
    EXPECT_EQ(AlbumRecords(), expected);
}

// Rows dropped on a library node whose group is gone: no file can move there. The rows, the
// records and the play list stay as they were, and the user is told.
TEST_F(DragDropTest, ADropWhoseMoveFailsKeepsRowsRecordsAndPlayListAndSaysSo)
{
    WriteAlbum({"a.mp3"});
    Open();
    ASSERT_TRUE(DeleteGroupWithRecords(GENRE_MUSIC, GROUPING_LIBRARY, kRock));
    ASSERT_NE(Node(kRock), nullptr) << "the node stays";
    frame->m_bAlbumChanged = 0;
    boxes.clear();
    SelectFiles({"a.mp3", "c.mp3"});
    DragFileTo("c.mp3", ScreenOfRow(*tree, tree->NodeToRow(Node(kRock))));
    EXPECT_EQ(FileNames(), (Names{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    EXPECT_EQ(LibraryFiles(kMine), (Names{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    EXPECT_EQ(PlayListEntries(), (Names{"a.mp3@My Songs"}));
    EXPECT_EQ(PlayRows(), (Names{"a.mp3@My Songs x"}));
    for (int row = 0; row < fileList().GetItemCount(); ++row)
        EXPECT_STREQ(GetRowText(fileList(), row, FILE_LIST_LIBRARY_COLUMN), kMine);
    CString noGroup;
    noGroup.LoadString(IDS_NO_GROUP_TO_DRAG);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, boxes[0].find('|')), noGroup.GetString());
    EXPECT_EQ(frame->m_bAlbumChanged, 0);
    // A rewrite of the shown library keeps every file.
    fileList().OnColumnClick(0);
    EXPECT_EQ(LibraryFiles(kMine), (Names{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
}

// The Move submenu greys the library the list shows: after a shell drop has shown the genre's
// own library, and after the genre tabs went away and back.
TEST_F(DragDropTest, TheMoveMenuGreysTheLibraryTheListShows)
{
    WriteAlbum({});
    Open();
    DropFiles files;
    DropFilesOn(fileList().m_hWnd, {files.Path("new.mp3")});
    pane_test::PumpPending();
    CString mine;
    mine.LoadString(IDS_LIBRARY_MUSIC);
    ASSERT_EQ(FileNames(), (Names{"new.mp3"}));
    SelectFiles({"new.mp3"});
    RightClick(LabelPoint(0));
    auto greyed = [] {
        std::vector<std::wstring> out;
        for (const std::wstring& item : g_menuItems)
            if (item[0] == L'>' && item.find(L" (grey)") != std::wstring::npos)
                out.push_back(item.substr(item.find(L' ') + 1, item.size() - item.find(L' ') - 1 - 7));
        return out;
    };
    std::wstring mineText;
    ASSERT_TRUE(AfxLoadStringW(IDS_LIBRARY_MUSIC, mineText));
    EXPECT_EQ(greyed(), (std::vector<std::wstring>{mineText}));

    // Away to the pictures and back: the tree's Library root is current again and the list shows
    // every library, of which none is greyed; then Rock chosen, Rock is.
    ClickNode(Node(kRock));
    ASSERT_EQ(FileNames(), (Names{"r.mp3"}));
    pane_test::ClickMiddle(panel->GetTabGroup(TRUE).GetButton(GENRE_IMAGE));
    pane_test::PumpPending();
    pane_test::ClickMiddle(panel->GetTabGroup(TRUE).GetButton(GENRE_MUSIC));
    pane_test::PumpPending();
    ASSERT_EQ(tree->m_pCurrentNode, tree->m_roots[GROUPING_LIBRARY]);
    EXPECT_EQ(FileNames().size(), 7u) << "the rows of Rock are not kept";
    g_menuOwner = fileList().m_hWnd;
    SelectFiles({"r.mp3"});
    RightClick(LabelPoint(FileRow("r.mp3")));
    EXPECT_FALSE(g_menuItems.empty());
    EXPECT_TRUE(greyed().empty());
    ClickNode(Node(kRock));
    SelectFiles({"r.mp3"});
    RightClick(LabelPoint(0));
    EXPECT_EQ(greyed(), (std::vector<std::wstring>{L"Rock"}));
}

// A file dropped from the shell twice is in the play list once, with the play-list panel shown
// and hidden; a file the album holds already keeps its library and its one record.
TEST_F(DragDropTest, AFileDroppedTwiceIsInTheAlbumAndThePlayListOnce)
{
    WriteAlbum({});
    Open();
    DropFiles files;
    CString mine;
    mine.LoadString(IDS_LIBRARY_MUSIC);
    const std::string added = std::string("new.mp3@") + mine.GetString();
    for (int i = 0; i < 2; ++i) {
        DropFilesOn(fileList().m_hWnd, {files.Path("new.mp3")});
        pane_test::PumpPending();
    }
    EXPECT_EQ(PlayListEntries(), (Names{added}));
    EXPECT_EQ(PlayRows(), (Names{added + " x"}));
    // The panel hidden: the entry is found in the play list itself.
    CMenuView* bar = dynamic_cast<CMenuView*>(frame->GetMenuView());
    pane_test::ClickMiddle(bar->GetButton(true, BAR_PLAYLIST));
    pane_test::PumpPending();
    ASSERT_FALSE(GetButtonBarLink()->IsPlayListPanelShown(bar));
    for (int i = 0; i < 2; ++i) {
        DropFilesOn(fileList().m_hWnd, {files.Path("new.mp3"), files.Path("new2.mp3")});
        pane_test::PumpPending();
    }
    EXPECT_EQ(PlayListEntries(), (Names{added, std::string("new2.mp3@") + mine.GetString()}));
    // The album holds new.mp3 in Rock now: dropped again, it stays there once.
    ClickNode(Node(kRock));
    ASSERT_TRUE(EnsureGenreGrouping(GENRE_MUSIC, GROUPING_LIBRARY));
    CMediaFileEntry record = Song("new.mp3", mine);
    CopyFieldText(record.szFolder, files.Folder().c_str());
    ASSERT_TRUE(MoveRecordToLibrary(GENRE_MUSIC, record, "", kRock));
    DropFilesOn(fileList().m_hWnd, {files.Path("new.mp3")});
    pane_test::PumpPending();
    Names rock = LibraryFiles(kRock);
    EXPECT_EQ(std::count(rock.begin(), rock.end(), "new.mp3"), 1);
    Names all = AlbumRecords();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& r) { return r.rfind("new.mp3@", 0) == 0; }), 1);
    EXPECT_EQ(PlayListEntries().size(), 2u);
    SaveAndReload();
    EXPECT_EQ(PlayListEntries().size(), 2u);
    EXPECT_EQ(AlbumRecords(), all);
}

// A shell drop while the list shows search results: the file joins the album and the play list,
// the results stay as they were (no album rows among them, no question), its own row checked.
TEST_F(DragDropTest, AShellDropInSearchModeKeepsTheResultsApart)
{
    WriteAlbum({});
    Open();
    DropFiles files;
    file_list_test::SetDefaultExtTable();
    ASSERT_TRUE(BuildSearchTables(SEARCH_SLOT));
    for (const char* n : {"found.mp3", "new.mp3"}) {
        CMediaFileEntry* e = NewMediaFileEntry();
        *e = Song(n, "");
        if (strcmp(n, "new.mp3") == 0) CopyFieldText(e->szFolder, files.Folder().c_str());
        AppendSearchResult(SEARCH_SLOT, GENRE_MUSIC, 0, e);
    }
    ASSERT_TRUE(SnapshotSearchResults(SEARCH_SLOT));
    panel->ShowSearchResultsList(TRUE);
    pane_test::PumpPending();
    ASSERT_TRUE(g_bSearchMode);
    const Names results = FileNames();
    ASSERT_EQ(results.size(), 2u);
    boxes.clear();
    DropFilesOn(fileList().m_hWnd, {files.Path("new.mp3")});
    pane_test::PumpPending();
    EXPECT_TRUE(g_bSearchMode);
    EXPECT_TRUE(boxes.empty()) << "no question";
    EXPECT_EQ(FileNames(), results);
    EXPECT_EQ(fileList().m_nColumnCount, FILE_LIST_SEARCH_COLUMNS);
    EXPECT_FALSE(fileList().ShowsAlbumRows());
    EXPECT_TRUE(fileList().GetCheck(FileRow("new.mp3")));
    EXPECT_FALSE(fileList().GetCheck(FileRow("found.mp3")));
    CString mine;
    mine.LoadString(IDS_LIBRARY_MUSIC);
    Names all = AlbumRecords();
    EXPECT_EQ(std::count(all.begin(), all.end(), std::string("new.mp3@") + mine.GetString()), 1);
    EXPECT_EQ(PlayListEntries(), (Names{std::string("new.mp3@") + mine.GetString()}));
    // A check-box click on a result is a search row's: it takes the file out of the album again.
    ClickBox(FileRow("new.mp3"));
    all = AlbumRecords();
    EXPECT_EQ(std::count(all.begin(), all.end(), std::string("new.mp3@") + mine.GetString()), 0);
    EXPECT_TRUE(PlayListEntries().empty());
    CSearchResultStore().FreeSlot(SEARCH_SLOT);
    panel->SetSearchMode(FALSE);
}

// The genre tab of the genre shown leaves no switch pending: the next node chosen is shown.
TEST_F(DragDropTest, TheShownGenresTabLeavesTheNextGroupToBeShown)
{
    WriteAlbum({});
    Open();
    ClickNode(Node(kRock));
    ASSERT_EQ(FileNames(), (Names{"r.mp3"}));
    pane_test::ClickMiddle(panel->GetTabGroup(TRUE).GetButton(GENRE_MUSIC));
    pane_test::PumpPending();
    ClickNode(Node(kMine));
    EXPECT_EQ(FileNames(), (Names{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    // A Delete Extension there shows the group chosen after it, never the rows of the files gone.
    CAlbumGroupListCtrl::s_menuChooser = [](HMENU) { return (UINT)ID_ALBUM_DELETE_EXTENSION; };
    CTreeGridNode* mp3 = tree->FindNodeByText(tree->m_roots[GROUPING_EXT], "MP3");
    ASSERT_NE(mp3, nullptr);
    CPoint at = ScreenOfRow(*tree, tree->NodeToRow(mp3));
    tree->ScreenToClient(&at);
    pane_test::ClickMiddle(panel->GetTabGroup(TRUE).GetButton(GENRE_MUSIC));
    tree->PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    tree->PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    pane_test::PumpPending();
    CAlbumGroupListCtrl::s_menuChooser = nullptr;
    EXPECT_EQ(AlbumRecords(), Names{});
    EXPECT_EQ(FileNames(), Names{});
}
