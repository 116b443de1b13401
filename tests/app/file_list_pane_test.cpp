// ctest: lock
// ctest: heapcheck
// ctest: lang
// The file-list pane in the main frame as the program makes it: the real pane with its panel,
// the real album pane, button bar and folder-tree pane with its search, and a recording fake for
// the property pane. A search over a fixture drive through the bar's button
// registers each genre's files into that genre's own album and Save writes them; the
// registration limit through the menu and Shift+8; Delete in album mode; Move through the
// process menu's submenu and Alt+5, walked by keyboard as the user does; the thumbnail worker's
// placeholders and blocks, its stop by a view switch and its restart, and closing the program
// while it runs; the layout at a given width, the search captions and the corner buttons per
// size class; a save that cannot write its files. Window titles, a drive letter and the mouse
// are global, hence the lock.
#include "FrameTestUtil.h"
#include "../panes/FileListTestUtil.h"
#include "../panes/PaneTestUtil.h"
#include "FixtureDrive.h"
#include "MouseInput.h"
#include "PixelCapture.h"
#include "MediaFixtures.h"
#include "framework/Pump.h"
#include "library/FolderSearch.h"
#include "library/MediaLibrary.h"
#include "library/SearchResultStore.h"
#include "panes/FileListBook.h"
#include "panes/ImageView.h"
#include "panes/MediaListState.h"
#include "panes/ThumbnailPool.h"
#include "panes/GenreState.h"
#include "panes/AlbumGroupDlg.h"
#include "res/bitmaps.h"
#include "res/filelist.h"
#include "../library/LibraryTestUtil.h"
#include <map>
#include <tlhelp32.h>
#include "OwnDesktop.h"

using testing_support::Bytes;
using testing_support::FixtureDrive;
using testing_support::MakeFixtureEntry;
using testing_support::MakePicture;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::ReadWholeFile;
using testing_support::TempFolder;

namespace {

// The keys, focus and activation of these cases stay on a desktop of this program's own (the
// programs it starts run there too): no test program running beside it takes the focus away.
const bool ownDesktop = testing_support::UseOwnDesktop();

using namespace frame_test;
using Names = std::vector<std::string>;

::testing::Environment* const gdiplus = ::testing::AddGlobalTestEnvironment(testing_support::NewGdiplusEnvironment());

std::string Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s.str();
}

std::string Format(UINT id, int n)
{
    CString s;
    s.Format(Text(id).c_str(), n);
    return s.str();
}

enum Mod { kNone = 0, kShift = 4 };

void PressKey(HWND target, UINT vk, int mods = kNone)
{
    BYTE state[256] = {};
    if (mods & kShift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    ::SetKeyboardState(state);
    ::PostMessageA(target, WM_KEYDOWN, vk, 1);
    AfxPumpMessagesFor(60);
    BYTE none[256] = {};
    ::SetKeyboardState(none);
}

// The names of a genre's album records, every group in order.
Names AlbumNames(int genre)
{
    Names names;
    for (const CMediaFileEntry* e : CollectGroupRecords(genre, "")) names.push_back(e->szFileName);
    std::sort(names.begin(), names.end());
    return names;
}

CMediaFileEntry Record(const char* folder, const char* name, const char* ext, const char* library)
{
    return file_list_test::Rec(name, folder, ext, library, 2048, "");
}

int RowImage(CListCtrl& list, int row)
{
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    list.GetItem(&item);
    return item.iImage;
}

// What the lists showed each time the worker's block refresh had run: the image of every row.
std::vector<std::vector<int>> g_blocks;
std::function<void(int)> g_onBlock;
HHOOK g_hook = nullptr;
HWND g_panel = nullptr;
CListCtrl* g_watched = nullptr;

// The worker's pictures and block refreshes as the panel handled them: "add N" (row N got its
// picture) and "block".
std::vector<std::string> g_thumbLog;

LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* m = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && m->hwnd == g_panel && m->message == CFileListDlg::WM_THUMB_ADD)
        g_thumbLog.push_back("add " + std::to_string((int)m->lParam));
    if (code == HC_ACTION && m->hwnd == g_panel && m->message == CFileListDlg::WM_THUMB_BLOCK)
        g_thumbLog.push_back("block");
    if (code == HC_ACTION && m->hwnd == g_panel && m->message == CFileListDlg::WM_THUMB_BLOCK && g_watched) {
        std::vector<int> images;
        for (int row = 0; row < g_watched->GetItemCount(); ++row) images.push_back(RowImage(*g_watched, row));
        g_blocks.push_back(images);
        if (g_onBlock) g_onBlock((int)g_blocks.size());
    }
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

class FileListPaneTest : public RealPanesFixture {
protected:
    FileListPaneTest() : m_root("files"), m_drive('M', m_root.Path()) {}

    void SetUp() override
    {
        RealPanesFixture::SetUp();
        // The folder tree with the search is real as well; the property pane is the fake.
        UseRealParts(kRealFolderTree);
        GetFrameLinks().propertyPane = &fake;
        ASSERT_TRUE(m_drive.IsMapped());
        g_bAutoSearch = 0;
        g_bEnterRegisters = 1;
        for (int g = 0; g < 3; ++g) g_bRegistrationFull[g] = 0;
        g_blocks.clear();
        g_thumbLog.clear();
        g_onBlock = nullptr;
        g_hook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, ::GetCurrentThreadId());
    }
    void TearDown() override
    {
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
        g_onBlock = nullptr;
        g_watched = nullptr;
        RealPanesFixture::TearDown();
        g_nViewMode = VIEW_MODE_DETAIL;
        g_nGenreSyncState = 0;
    }

    void StartFrame()
    {
        Start();
        ASSERT_NE(view(), nullptr);
        ASSERT_NE(panel(), nullptr);
        g_panel = panel()->m_hWnd;
        fake.calls.clear();
    }
    CImageView* view() { return dynamic_cast<CImageView*>(frame->GetImageView()); }
    CFileListDlg* panel() { return view() ? view()->GetPanel() : nullptr; }
    CFileListCtrl& list(int genre) { return panel()->GetList(genre); }
    std::string Status() { return frame->GetStatusBar().GetStatusText1().str(); }

    void CheckFolder(const char* name)
    {
        CExplorerView* explorer = dynamic_cast<CExplorerView*>(frame->GetExplorerView());
        ASSERT_NE(explorer, nullptr);
        CFolderTreeCtrl& tree = explorer->GetPanel().m_tree;
        HTREEITEM drive = pane_test::Child(tree, nullptr, "M:");
        ASSERT_NE(drive, nullptr);
        HTREEITEM h = pane_test::Child(tree, drive, name);
        ASSERT_NE(h, nullptr) << name;
        pane_test::ClickBox(tree, h);
        ASSERT_TRUE(tree.IsItemChecked(h));
    }
    void Click(CWnd* w) { pane_test::ClickMiddle(w); }
    // A menu button pressed and the menu's item chosen by the keyboard (the menu loop takes the
    // keys posted to its owner once it runs).
    void ChooseFromMenuButton(int button, int item)
    {
        CSkinPushButton* b = panel()->GetButton(button);
        ASSERT_NE(b, nullptr);
        b->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        for (int i = 0; i <= item; ++i) panel()->PostMessage(WM_KEYDOWN, VK_DOWN, 1);
        panel()->PostMessage(WM_KEYDOWN, VK_RETURN, 1);
        pane_test::PumpPending();
        PumpFor(60);
    }
    // The album records of the given files registered (and in the play list), the genre's tab
    // chosen and every group shown.
    void ShowAlbum(int genre, const std::vector<CMediaFileEntry>& records)
    {
        for (const CMediaFileEntry& e : records) {
            ASSERT_TRUE(AddRecordToAlbum(genre, e));
            AddToPlayList(genre, e);
        }
        if (genre != g_nCurGenre) panel()->SelectGenreTab(genre);
        pane_test::PumpPending();
        // The album pane shows its current group once the switch is over (a list loaded
        // before keeps its rows then), and again when its node is chosen.
        view()->ShowGroupInList("");
        view()->ShowGroupInList("");
        ASSERT_EQ(list(genre).GetItemCount(), (int)records.size());
    }

    // Four songs on the fixture drive found by a search through the bar's button (which
    // registers them), then the results shown again and all four unregistered through the
    // process menu: the music album is empty, the results list shows the four unchecked.
    void ResultsOfFourSongsUnregistered()
    {
        for (const char* rel : {"Songs\\a.mp3", "Songs\\b.mp3", "Songs\\c.mp3", "Songs\\d.mp3"})
            ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), rel, 1)) << rel;
        StartFrame();
        CheckFolder("Songs");
        CMenuView* bar = dynamic_cast<CMenuView*>(frame->GetMenuView());
        Click(bar->GetButton(true, BAR_SEARCH));
        ASSERT_TRUE(
            PumpUntil([&] { return !g_bSearching && AlbumNames(GENRE_MUSIC).size() == 4 && !g_bSearchMode; }, 30000));
        panel()->ShowSearchResultsList(TRUE);
        CFileListCtrl& music = list(GENRE_MUSIC);
        ASSERT_EQ(music.GetItemCount(), 4);
        music.SelectAllRows();
        ChooseFromMenuButton(1, 1);  // Unregister
        ASSERT_TRUE(AlbumNames(GENRE_MUSIC).empty());
        ASSERT_EQ(Status(), Format(IDS_STATUS_UNREGISTERED_FROM_ALBUM, 4));
    }

    TempFolder m_root;
    FixtureDrive m_drive;
};

// ---------------------------------------------------------------------------------------------

TEST_F(FileListPaneTest, ASearchThroughTheBarRegistersEachGenreIntoItsOwnAlbumAndSaveWritesThem)
{
    for (const char* rel : {"Media\\song1.mp3", "Media\\song2.wav", "Media\\photo1.jpg", "Media\\photo2.png",
                            "Media\\clip1.avi", "Media\\clip2.mpg", "Media\\notes.txt"})
        ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), rel, 1)) << rel;
    StartFrame();
    CheckFolder("Media");
    CMenuView* bar = dynamic_cast<CMenuView*>(frame->GetMenuView());
    ASSERT_NE(bar, nullptr);
    Click(bar->GetButton(true, BAR_SEARCH));

    // The search ends, the pane takes the results, registers every genre's first page into
    // that genre's album, shows music again and leaves search mode; the play-list panel opens.
    ASSERT_TRUE(PumpUntil([&] { return !g_bSearching && !AlbumNames(GENRE_VIDEO).empty() && !g_bSearchMode; }, 30000));
    pane_test::PumpPending();
    EXPECT_EQ(AlbumNames(GENRE_MUSIC), (Names{"song1.mp3", "song2.wav"}));
    EXPECT_EQ(AlbumNames(GENRE_IMAGE), (Names{"photo1.jpg", "photo2.png"}));
    EXPECT_EQ(AlbumNames(GENRE_VIDEO), (Names{"clip1.avi", "clip2.mpg"}));
    for (int g = 0; g < 3; ++g) EXPECT_EQ(g_nNewRegistrations[g], 2) << g;
    EXPECT_EQ(g_nCurGenre, GENRE_MUSIC);
    EXPECT_EQ(g_pCurFileList, &list(GENRE_MUSIC));
    EXPECT_TRUE(list(GENRE_MUSIC).IsWindowVisible());
    EXPECT_FALSE(list(GENRE_IMAGE).IsWindowVisible());
    EXPECT_EQ(panel()->GetButton(3)->GetBitmapId(), (UINT)SaveButtonFace(false)) << "the album mode's faces";
    EXPECT_EQ(fake.Only({"property.ShowPlayList"}), (Names{"property.ShowPlayList 1"}));
    EXPECT_EQ(frame->m_bAlbumChanged, 1);

    // Save: the notice of the changed album, then the files; the flag goes.
    boxes.clear();
    Click(panel()->GetButton(3));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, boxes[0].find('|')), Text(IDS_ALBUM_CHANGED));
    EXPECT_EQ(frame->m_bAlbumChanged, 0);
    Bytes saved[3];
    for (int g = 0; g < 3; ++g) {
        bool exists = false;
        saved[g] = ReadWholeFile(GetGenreFilePath(g), &exists);
        ASSERT_TRUE(exists) << g;
    }

    // Read back: each file holds its genre's files only, and writing them again gives the same
    // bytes.
    ResetMediaLibrary();
    CAlbumStore album;
    ASSERT_TRUE(album.AllocAlbumSets());
    album.LoadGenreFiles();
    EXPECT_EQ(AlbumNames(GENRE_MUSIC), (Names{"song1.mp3", "song2.wav"}));
    EXPECT_EQ(AlbumNames(GENRE_IMAGE), (Names{"photo1.jpg", "photo2.png"}));
    EXPECT_EQ(AlbumNames(GENRE_VIDEO), (Names{"clip1.avi", "clip2.mpg"}));
    CGenreFileWriter writer;
    for (int g = 0; g < 3; ++g) {
        ASSERT_TRUE(writer.SaveGenreFile(g, g_nGroupingMode[g]));
        EXPECT_EQ(ReadWholeFile(GetGenreFilePath(g)), saved[g]) << g;
    }
}

TEST_F(FileListPaneTest, RegistrationStopsAtTheLimitThroughTheMenuAndShiftEight)
{
    ASSERT_NO_FATAL_FAILURE(ResultsOfFourSongsUnregistered());
    CFileListCtrl& music = list(GENRE_MUSIC);

    // 999 registered: three rows selected, Register through the menu takes the first only.
    g_nNewRegistrations[GENRE_MUSIC] = 999;
    DeselectAllRows(music);
    for (int row : {0, 1, 2}) music.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    ChooseFromMenuButton(1, 0);  // Register
    EXPECT_TRUE(music.GetCheck(0));
    EXPECT_FALSE(music.GetCheck(1));
    EXPECT_FALSE(music.GetCheck(2));
    EXPECT_EQ(music.GetSelectedCount(), 1u) << "the rows past the limit are deselected";
    EXPECT_EQ(Status(), Format(IDS_STATUS_REGISTRATION_LIMIT, 1000));
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 1000);
    EXPECT_EQ(AlbumNames(GENRE_MUSIC).size(), 1u);
    EXPECT_EQ(panel()->GetButton(1)->GetBitmapId(), (UINT)IDB_BTN_REGISTER_SEARCH);

    // Shift+8 on the next rows: refused, nothing checked, the limit shown again.
    frame->SetStatusText("", 0, "");
    DeselectAllRows(music);
    for (int row : {1, 3}) music.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    frame->SetWindowNo(6);
    PressKey(music.m_hWnd, '8', kShift);
    EXPECT_FALSE(music.GetCheck(1));
    EXPECT_FALSE(music.GetCheck(3));
    EXPECT_EQ(AlbumNames(GENRE_MUSIC).size(), 1u);
    EXPECT_EQ(Status(), Format(IDS_STATUS_REGISTRATION_LIMIT, 1000));
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 1000);
}

TEST_F(FileListPaneTest, DeleteInAlbumModeTakesTheFilesOutOfAlbumAndPlayListButNotOffTheDisk)
{
    StartFrame();
    std::vector<CMediaFileEntry> records;
    for (const char* name : {"one.mp3", "two.mp3", "three.mp3"}) {
        ASSERT_TRUE(MakeFixtureEntry(m_root.Path(), (std::string("Album\\") + name).c_str(), 1));
        records.push_back(Record("M:\\Album", name, "MP3", "My Music"));
    }
    ShowAlbum(GENRE_MUSIC, records);
    CFileListCtrl& music = list(GENRE_MUSIC);
    for (int row = 0; row < 3; ++row)
        if (strcmp(GetRowText(music, row, 0), "two.mp3") != 0) music.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    frame->SetWindowNo(WINDOW_NO_FILE_LIST);
    frame->m_bAlbumChanged = 0;
    PressKey(music.m_hWnd, VK_DELETE);

    EXPECT_EQ(Status(), Format(IDS_STATUS_DELETED_FROM_ALBUM, 2));
    EXPECT_EQ(AlbumNames(GENRE_MUSIC), (Names{"two.mp3"}));
    ASSERT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 1);
    EXPECT_STREQ(g_GenrePlayLists[GENRE_MUSIC].pHead->szFileName, "two.mp3");
    EXPECT_EQ(music.GetItemCount(), 1);
    EXPECT_EQ(frame->m_bAlbumChanged, 1);
    for (const char* name : {"one.mp3", "two.mp3", "three.mp3"})
        EXPECT_TRUE(testing_support::FileExists(m_root.File((std::string("Album\\") + name).c_str()))) << name;

    // Elsewhere than the list's window number, Delete does nothing.
    music.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    frame->SetWindowNo(WINDOW_NO_FILE_BUTTONS);
    PressKey(music.m_hWnd, VK_DELETE);
    EXPECT_EQ(AlbumNames(GENRE_MUSIC), (Names{"two.mp3"}));
}

// Enter on the album's list (window 6, through the frame's navigation): the first Enter puts the
// selected files into the play list, the next takes them out again, each time saying how many;
// the album keeps its size and its registration count.
TEST_F(FileListPaneTest, EnterOnTheAlbumListPutsTheSelectedFilesIntoThePlayListThenTakesThemOut)
{
    StartFrame();
    for (const char* name : {"one.mp3", "two.mp3", "three.mp3"})
        ASSERT_TRUE(AddRecordToAlbum(GENRE_MUSIC, Record("M:\\Album", name, "MP3", "My Music")));
    view()->ShowGroupInList("");
    pane_test::PumpPending();
    CFileListCtrl& music = list(GENRE_MUSIC);
    ASSERT_EQ(music.GetItemCount(), 3);
    const int albumSize = CountAlbumRecords(GENRE_MUSIC);
    const int registrations = g_nNewRegistrations[GENRE_MUSIC];
    auto rowOf = [&](const char* name) {
        for (int r = 0; r < music.GetItemCount(); ++r)
            if (strcmp(GetRowText(music, r, 0), name) == 0) return r;
        return -1;
    };
    DeselectAllRows(music);
    for (const char* name : {"one.mp3", "three.mp3"}) music.SetItemState(rowOf(name), LVIS_SELECTED, LVIS_SELECTED);
    frame->SetWindowNo(WINDOW_NO_FILE_LIST);
    frame->m_bAlbumChanged = 0;

    PressKey(music.m_hWnd, VK_RETURN);
    EXPECT_EQ(Status(), Format(IDS_STATUS_REGISTERED_IN_PLAYLIST, 2));
    EXPECT_EQ(file_list_test::PlayListEntries(GENRE_MUSIC, "@"), (Names{"one.mp3@My Music", "three.mp3@My Music"}));
    EXPECT_TRUE(music.GetCheck(rowOf("one.mp3")));
    EXPECT_FALSE(music.GetCheck(rowOf("two.mp3")));
    EXPECT_TRUE(music.GetCheck(rowOf("three.mp3")));
    EXPECT_EQ(frame->m_bAlbumChanged, 1);

    PressKey(music.m_hWnd, VK_RETURN);
    EXPECT_EQ(Status(), Format(IDS_STATUS_DELETED_FROM_PLAYLIST, 2));
    EXPECT_TRUE(file_list_test::PlayListEntries(GENRE_MUSIC, "@").empty());
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(music.GetCheck(r)) << r;
    EXPECT_EQ(CountAlbumRecords(GENRE_MUSIC), albumSize);
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], registrations);
}

// Enter on the search results: the selected results are registered into the album, the next
// Enter unregisters them, each time saying how many; at the registration limit the first of the
// selected is registered and the limit is said.
TEST_F(FileListPaneTest, EnterOnTheSearchResultsRegistersThenUnregistersAndSaysTheLimit)
{
    ASSERT_NO_FATAL_FAILURE(ResultsOfFourSongsUnregistered());
    CFileListCtrl& music = list(GENRE_MUSIC);

    frame->SetWindowNo(WINDOW_NO_FILE_LIST);
    g_bEnterRegisters = 1;
    DeselectAllRows(music);
    for (int row : {0, 1}) music.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    PressKey(music.m_hWnd, VK_RETURN);
    EXPECT_EQ(Status(), Format(IDS_STATUS_REGISTERED_IN_ALBUM, 2));
    EXPECT_EQ(AlbumNames(GENRE_MUSIC).size(), 2u);
    EXPECT_TRUE(music.GetCheck(0) && music.GetCheck(1));
    PressKey(music.m_hWnd, VK_RETURN);
    EXPECT_EQ(Status(), Format(IDS_STATUS_UNREGISTERED_FROM_ALBUM, 2));
    EXPECT_TRUE(AlbumNames(GENRE_MUSIC).empty());

    g_nNewRegistrations[GENRE_MUSIC] = 999;
    DeselectAllRows(music);
    for (int row : {0, 1, 2}) music.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    PressKey(music.m_hWnd, VK_RETURN);
    EXPECT_EQ(Status(), Format(IDS_STATUS_REGISTRATION_LIMIT, 1000));
    EXPECT_EQ(AlbumNames(GENRE_MUSIC).size(), 1u);
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 1000);
    EXPECT_FALSE(g_bRegistrationFull[GENRE_MUSIC]);
}

// A genre switch started on the album pane's genre bar runs its handshake with the real file-list
// panel: the panel shows the genre's list and tab, the album pane the genre's tree, whose group
// the list then shows; both sides end on the same genre with nothing pending. In search mode
// (no host) the question comes first: No leaves both sides as they were and puts the bar back,
// Yes switches and leaves the results.
TEST_F(FileListPaneTest, AGenreSwitchFromTheAlbumPaneReachesTheFileListAndComesBack)
{
    StartFrame();
    for (const char* name : {"one.mp3", "two.mp3"})
        ASSERT_TRUE(AddRecordToAlbum(GENRE_MUSIC, Record("M:\\Album", name, "MP3", "My Music")));
    for (const char* name : {"p.jpg", "q.png", "r.bmp"})
        ASSERT_TRUE(AddRecordToAlbum(GENRE_IMAGE, Record("M:\\Pics", name, "JPG", "My Image")));
    view()->ShowGroupInList("");
    pane_test::PumpPending();
    CFileManagerView* albumView = dynamic_cast<CFileManagerView*>(frame->GetFileManagerView());
    ASSERT_NE(albumView, nullptr);
    CAlbumGroupDlg* album = albumView->GetPanel();
    ASSERT_NE(album, nullptr);
    CSkinButtonGroup& bar = album->BarOfClass(album->m_nSizeClass);
    CSkinButtonGroup& tabs = panel()->GetTabGroup(g_nSizeClass == 2);
    auto settled = [&] { return g_nGenreSyncState == 0 && !g_bGenreSwitchPending; };

    Click(bar.GetButton(1));  // image
    ASSERT_TRUE(pane_test::PumpUntil([&] { return settled() && g_nCurGenre == GENRE_IMAGE; }, 5000));
    EXPECT_EQ(g_nAlbumGenre, GENRE_IMAGE);
    EXPECT_EQ(g_pAlbumTreeList, &album->m_albumLists[GENRE_IMAGE]);
    EXPECT_TRUE(album->m_albumLists[GENRE_IMAGE].IsWindowVisible());
    EXPECT_FALSE(album->m_albumLists[GENRE_MUSIC].IsWindowVisible());
    EXPECT_TRUE(list(GENRE_IMAGE).IsWindowVisible());
    EXPECT_FALSE(list(GENRE_MUSIC).IsWindowVisible());
    EXPECT_EQ(tabs.GetCurSel(), GENRE_IMAGE);
    EXPECT_EQ(bar.GetCurSel(), GENRE_IMAGE);
    EXPECT_EQ(list(GENRE_IMAGE).GetItemCount(), 3) << "the list shows the group the album pane passed on";

    // In search mode the question: No keeps both sides on the image genre.
    panel()->SetSearchMode(TRUE);
    answer = IDNO;
    boxes.clear();
    Click(bar.GetButton(0));
    pane_test::PumpPending();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, boxes[0].find('|')), Text(IDS_ASK_LEAVE_SEARCH_MODE));
    EXPECT_TRUE(settled());
    EXPECT_EQ(g_nAlbumGenre, GENRE_IMAGE);
    EXPECT_EQ(g_nCurGenre, GENRE_IMAGE);
    EXPECT_EQ(bar.GetCurSel(), GENRE_IMAGE) << "the bar back on the list's genre";
    EXPECT_TRUE(g_bSearchMode);

    // Yes: the switch, and the results left for the album.
    answer = IDYES;
    Click(bar.GetButton(0));
    ASSERT_TRUE(pane_test::PumpUntil([&] { return settled() && g_nCurGenre == GENRE_MUSIC; }, 5000));
    EXPECT_EQ(g_nAlbumGenre, GENRE_MUSIC);
    EXPECT_FALSE(g_bSearchMode);
    EXPECT_EQ(tabs.GetCurSel(), GENRE_MUSIC);
    EXPECT_EQ(list(GENRE_MUSIC).GetItemCount(), 2);
}

// The album tree draws its selection active only while the album pane is in use: the file list
// taking the keyboard sends code 19 and the selection turns inactive; a file row dragged over the
// tree sends code 20 and the selection under the pointer is active until the drag ends (19).
TEST_F(FileListPaneTest, TheAlbumTreeShowsItsSelectionActiveOnlyWhileItIsInUse)
{
    StartFrame();
    ShowAlbum(GENRE_MUSIC, {Record("M:\\Album", "one.mp3", "MP3", "My Music"),
                            Record("M:\\Album", "two.mp3", "MP3", "My Music")});
    CAlbumGroupListCtrl* tree = dynamic_cast<CAlbumGroupListCtrl*>(g_pAlbumTreeList);
    ASSERT_NE(tree, nullptr);
    // Pixels of the selected row of the tree as it is on the screen, of one colour.
    auto selectedPixels = [&](int sysColor) {
        int row = tree->GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) return -1;
        CRect r;
        tree->GetItemRect(row, &r, LVIR_BOUNDS);
        testing_support::CapturedPixels shot = testing_support::CaptureOnScreen(tree->m_hWnd);
        const COLORREF c = ::GetSysColor(sysColor);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += shot.At(x, y) == c;
        return n;
    };
    CView* albumView = frame->GetFileManagerView();
    albumView->SetFocus();
    pane_test::PumpPending();
    ASSERT_EQ(g_bAlbumPaneActive, 1);
    EXPECT_GT(selectedPixels(COLOR_HIGHLIGHT), 20);

    list(GENRE_MUSIC).SetFocus();
    pane_test::PumpPending();
    EXPECT_EQ(g_bAlbumPaneActive, 0);
    EXPECT_EQ(g_bAlbumPaneRefocused, 0);
    EXPECT_EQ(selectedPixels(COLOR_HIGHLIGHT), 0);
    EXPECT_GT(selectedPixels(COLOR_BTNFACE), 20);

    // A file row held over the tree's first row, then let go over its own list.
    CFileListCtrl& music = list(GENRE_MUSIC);
    CRect label;
    ASSERT_TRUE(music.GetItemRect(0, &label, LVIR_LABEL));
    music.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    testing_support::PostedPress(music.m_hWnd, label.CenterPoint());
    CRect first;
    ASSERT_TRUE(tree->GetItemRect(0, &first, LVIR_LABEL));
    CPoint overTree(first.left + 4, first.CenterPoint().y);
    tree->ClientToScreen(&overTree);
    CPoint start = label.CenterPoint();
    music.ClientToScreen(&start);
    testing_support::PostedMove(music.m_hWnd, CPoint(start.x + 12, start.y + 2));
    testing_support::PostedMove(music.m_hWnd, overTree);
    pane_test::PumpPending();
    EXPECT_EQ(g_bAlbumPaneActive, 1) << "code 20";
    EXPECT_GT(selectedPixels(COLOR_HIGHLIGHT), 20);
    testing_support::PostedMove(music.m_hWnd, CPoint(start.x + 12, start.y + 2));
    testing_support::PostedRelease(music.m_hWnd, CPoint(start.x + 12, start.y + 2));
    pane_test::PumpPending();
    EXPECT_EQ(g_bAlbumPaneActive, 0) << "code 19";
    EXPECT_EQ(selectedPixels(COLOR_HIGHLIGHT), 0);
    EXPECT_EQ(AlbumNames(GENRE_MUSIC), (Names{"one.mp3", "two.mp3"})) << "let go over its own list: nothing moved";
}

// The panel sets its lists up with no drag running: a drag row and a drop row left from before
// are forgotten.
TEST_F(FileListPaneTest, ThePanelSetsItsListsUpWithNoDragRunning)
{
    g_nDragRow = 4;
    g_nDropRow = 5;
    StartFrame();
    EXPECT_EQ(g_nDragRow, -1);
    EXPECT_EQ(g_nDropRow, -1);
}

TEST_F(FileListPaneTest, TheSiblingsRequestsReachTheRealPane)
{
    StartFrame();
    ShowAlbum(GENRE_MUSIC, {Record("M:\\Album", "one.mp3", "MP3", "My Music"),
                            Record("M:\\Album", "two.mp3", "MP3", "My Music"),
                            Record("M:\\Album", "three.mp3", "MP3", "My Music")});
    frame->m_bAlbumChanged = 0;
    // The host's delete payload: that file (and only that one) leaves the shown album.
    char path[261] = "M:\\Album\\two.mp3";
    COPYDATASTRUCT cds{COPYDATA_DELETE_FILE, (DWORD)strlen(path) + 1, path};
    frame->SendMessage(WM_COPYDATA, 0, (LPARAM)&cds);
    EXPECT_EQ(AlbumNames(GENRE_MUSIC), (Names{"one.mp3", "three.mp3"}));
    EXPECT_EQ(list(GENRE_MUSIC).GetItemCount(), 2);
    EXPECT_EQ(Status(), Format(IDS_STATUS_DELETED_FROM_PLAYLIST, 1));
    EXPECT_EQ(frame->m_bAlbumChanged, 1);
    // A path the list does not show deletes nothing.
    strcpy(path, "M:\\Album\\none.mp3");
    cds.cbData = (DWORD)strlen(path) + 1;
    frame->SendMessage(WM_COPYDATA, 0, (LPARAM)&cds);
    EXPECT_EQ(AlbumNames(GENRE_MUSIC), (Names{"one.mp3", "three.mp3"}));

    IFileListLink* files = GetFrameLinks().fileList;
    CView* pane = frame->GetImageView();
    // The player's file joins its genre's album once; the tab follows the genre.
    files->SelectGenreTab(pane, GENRE_IMAGE);
    EXPECT_EQ(g_nCurGenre, GENRE_IMAGE);
    CMediaFileEntry picture = Record("M:\\Pictures", "p.jpg", "JPG", "Photos");
    files->AddEntryToAlbum(pane, GENRE_IMAGE, picture);
    files->AddEntryToAlbum(pane, GENRE_IMAGE, picture);
    EXPECT_EQ(AlbumNames(GENRE_IMAGE), (Names{"p.jpg"}));
    // Search mode is left without a question.
    panel()->SetSearchMode(TRUE);
    files->ForceAlbumMode(pane);
    EXPECT_FALSE(g_bSearchMode);
}

// The host's delete while the list shows search results: the file leaves the album and the play
// list all the same, its result row stays (unchecked), and the status says so. A file the album
// does not hold changes nothing and says nothing (a count of 0 would read as the limit).
TEST_F(FileListPaneTest, TheHostsDeleteInSearchModeTakesTheFileOut)
{
    StartFrame();
    ShowAlbum(GENRE_MUSIC, {Record("M:\\Album", "one.mp3", "MP3", "Rock"), Record("M:\\Album", "two.mp3", "MP3", "Rock")});
    if (g_ExtTable[GENRE_MUSIC].nCount == 0) file_list_test::SetDefaultExtTable();
    int bucket = 0;
    for (int i = 0; i < (int)g_ExtTable[GENRE_MUSIC].nCount; ++i)
        if (strcmp(g_ExtTable[GENRE_MUSIC].pNames[i], "MP3") == 0) bucket = i;
    CSearchResultStore().FreeSlot(SEARCH_SLOT);
    ASSERT_TRUE(BuildSearchTables(SEARCH_SLOT));
    for (const char* name : {"one.mp3", "found.mp3"}) {
        CMediaFileEntry* e = NewMediaFileEntry();
        *e = Record("M:\\Album", name, "MP3", "");
        e->bChecked = strcmp(name, "one.mp3") == 0;
        AppendSearchResult(SEARCH_SLOT, GENRE_MUSIC, bucket, e);
    }
    ASSERT_TRUE(SnapshotSearchResults(SEARCH_SLOT));
    panel()->ShowSearchResultsList(TRUE);
    CFileListCtrl& music = list(GENRE_MUSIC);
    ASSERT_EQ(music.GetItemCount(), 2);
    frame->SetStatusText("", 0, "");

    char path[261] = "M:\\Album\\one.mp3";
    COPYDATASTRUCT cds{COPYDATA_DELETE_FILE, (DWORD)strlen(path) + 1, path};
    frame->SendMessage(WM_COPYDATA, 0, (LPARAM)&cds);
    EXPECT_EQ(AlbumNames(GENRE_MUSIC), (Names{"two.mp3"}));
    EXPECT_EQ(file_list_test::PlayListNames(GENRE_MUSIC), (Names{"two.mp3"}));
    EXPECT_TRUE(g_bSearchMode);
    ASSERT_EQ(music.GetItemCount(), 2);
    for (int row = 0; row < 2; ++row) EXPECT_FALSE(music.GetCheck(row)) << row;
    EXPECT_EQ(Status(), Format(IDS_STATUS_DELETED_FROM_PLAYLIST, 1));
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 1);

    frame->SetStatusText("", 0, "");
    frame->SendMessage(WM_COPYDATA, 0, (LPARAM)&cds);
    EXPECT_EQ(AlbumNames(GENRE_MUSIC), (Names{"two.mp3"}));
    EXPECT_EQ(Status(), "");
    CSearchResultStore().FreeSlot(SEARCH_SLOT);
    panel()->SetSearchMode(FALSE);
}

TEST_F(FileListPaneTest, UnregisterThroughTheMenuMarksTheAlbumChanged)
{
    StartFrame();
    ShowAlbum(GENRE_MUSIC, {Record("M:\\A", "x.mp3", "MP3", "My Music"), Record("M:\\A", "y.mp3", "MP3", "My Music")});
    CFileListCtrl& music = list(GENRE_MUSIC);
    music.SelectAllRows();
    frame->m_bAlbumChanged = 0;
    ChooseFromMenuButton(1, 1);  // Unregister (from the play list)
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 0);
    EXPECT_FALSE(music.GetCheck(0));
    EXPECT_EQ(Status(), Format(IDS_STATUS_DELETED_FROM_PLAYLIST, 2));
    EXPECT_EQ(frame->m_bAlbumChanged, 1) << "a save at exit keeps the play list's change";
    EXPECT_EQ(panel()->GetButton(1)->GetBitmapId(), (UINT)IDB_BTN_UNREGISTER);
    // Register again through the menu; the selection button's Invert face.
    ChooseFromMenuButton(1, 0);
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 2);
    EXPECT_EQ(Status(), Format(IDS_STATUS_REGISTERED_IN_PLAYLIST, 2));
    ChooseFromMenuButton(0, 1);  // Invert All
    EXPECT_EQ(music.GetSelectedCount(), 0u);
    EXPECT_EQ(Status(), Format(IDS_STATUS_FILES_DESELECTED, 2));
    EXPECT_EQ(panel()->GetButton(0)->GetBitmapId(), (UINT)IDB_BTN_INVERT);
}

TEST_F(FileListPaneTest, ASaveThatCannotWriteItsFilesTellsTheUserAndKeepsTheChanges)
{
    StartFrame();
    ShowAlbum(GENRE_MUSIC, {Record("M:\\A", "x.mp3", "MP3", "My Music")});
    frame->m_bAlbumChanged = 1;
    // The data folder's place is taken by a file: nothing can be written there.
    ASSERT_TRUE(testing_support::WriteWholeFile(dataFolder.File("blocked"), Bytes{1}));
    SetDataFolder(dataFolder.File("blocked"));
    int registered = g_nNewRegistrations[GENRE_MUSIC];
    boxes.clear();
    answer = IDOK;
    Click(panel()->GetButton(3));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].substr(0, boxes[0].find('|')), Text(IDS_ALBUM_CHANGED));
    std::string failure = boxes[1].substr(0, boxes[1].find('|'));
    CString expected;
    expected.Format(Text(IDS_ALBUM_SAVE_FAILED).c_str(),
                    "GenreFile0.Info, GenreFile1.Info, GenreFile2.Info, PlayFile0.info, PlayFile1.info, PlayFile2.info");
    EXPECT_EQ(failure, expected.str());
    EXPECT_EQ(frame->m_bAlbumChanged, 1) << "the exit still offers to save";
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], registered);
    EXPECT_EQ(AlbumNames(GENRE_MUSIC), (Names{"x.mp3"}));

    // Once the folder can be written again the same button saves and clears the flag.
    SetDataFolder(dataFolder.Path());
    boxes.clear();
    Click(panel()->GetButton(3));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(frame->m_bAlbumChanged, 0);
    EXPECT_TRUE(testing_support::FileExists(GetGenreFilePath(GENRE_MUSIC)));
}

// The three lists only borrow the panel's icons and thumbnails: a list that goes leaves them
// whole, and the panel frees them once, when it goes itself.
TEST_F(FileListPaneTest, TheListsBorrowThePanelsImageLists)
{
    StartFrame();
    for (int genre : {GENRE_MUSIC, GENRE_IMAGE, GENRE_VIDEO}) {
        SCOPED_TRACE(genre);
        CFileListCtrl& l = list(genre);
        EXPECT_TRUE(l.GetStyle() & LVS_SHAREIMAGELISTS);
        HIMAGELIST icons = ListView_GetImageList(l.m_hWnd, LVSIL_SMALL);
        HIMAGELIST thumbs = ListView_GetImageList(l.m_hWnd, LVSIL_NORMAL);
        ASSERT_NE(icons, nullptr);
        ASSERT_NE(thumbs, nullptr);
        const int iconCount = ImageList_GetImageCount(icons), thumbCount = ImageList_GetImageCount(thumbs);
        EXPECT_GT(iconCount, 0);
        ASSERT_TRUE(l.DestroyWindow());
        EXPECT_EQ(ImageList_GetImageCount(icons), iconCount) << "the icons were freed with the list";
        EXPECT_EQ(ImageList_GetImageCount(thumbs), thumbCount) << "the thumbnails were freed with the list";
    }
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(FileListPaneTest, AtWidth535TheColumnsFollowTheLayoutAndTheButtonsTheSizeClass)
{
    StartFrame();
    CFileListDlg* p = panel();
    // Widen the frame until the lists reach 535 pixels.
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    int grow = 535 - p->m_nListWidth;
    frame->SetWindowPos(nullptr, 0, 0, frameRect.Width() + grow, frameRect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    pane_test::PumpPending();
    ASSERT_EQ(p->m_nListWidth, 535);
    const int album[] = {116, 116, 70, 67, 70, 70};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(list(GENRE_MUSIC).GetColumnWidth(c), album[c]) << c;

    // Search mode: five captions, the Library column gone.
    p->ShowSearchResultsList(TRUE);
    CSortHeaderCtrl& header = list(GENRE_MUSIC).m_wndHeader;
    ASSERT_EQ((int)header.SendMessage(HDM_GETITEMCOUNT), 5);
    const UINT captions[] = {IDS_HEADER_NAME, IDS_HEADER_POSITION, IDS_HEADER_TYPE, IDS_HEADER_SIZE, IDS_HEADER_TIME};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(header.GetColumnCaption(c).str(), Text(captions[c])) << c;
    EXPECT_EQ(p->GetButton(2)->GetBitmapId(), (UINT)IDB_BTN_DETAIL_SEARCH);

    // The corner buttons by size class: y 20 from R - 145 (class 2), y 3 from R - 150.
    for (int sizeClass : {2, 1, 0, 2}) {
        p->ApplySizeClass(sizeClass);
        CRect client;
        p->GetClientRect(&client);
        for (int i = 0; i < 4; ++i) {
            CRect r;
            p->GetButton(i)->GetWindowRect(&r);
            p->ScreenToClient(&r);
            EXPECT_EQ(r.TopLeft(), CornerButtonPosition(sizeClass, client.right, i)) << sizeClass << " " << i;
            EXPECT_EQ(r.Size(), CSize(33, 36));
        }
        EXPECT_EQ(p->GetTabGroup(TRUE).GetButton(0)->IsWindowVisible() != FALSE, sizeClass == 2);
        EXPECT_EQ(p->GetTabGroup(FALSE).GetButton(0)->IsWindowVisible() != FALSE, sizeClass != 2);
        CRect listRect;
        list(GENRE_MUSIC).GetWindowRect(&listRect);
        p->ScreenToClient(&listRect);
        EXPECT_EQ(listRect.top, sizeClass == 2 ? 59 : 41);
    }
}

// A genre's list that is not shown is spared the panel's layouts and font changes until it is
// shown: then it stands where the shown list stood, with the same columns and font.
TEST_F(FileListPaneTest, AHiddenGenresListCatchesUpWhenShown)
{
    StartFrame();
    CFileListDlg* p = panel();
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    CFont bigger;
    ASSERT_TRUE(bigger.CreatePointFont(140, "Tahoma"));
    {
        testing_support::MessageCounter moves(list(GENRE_VIDEO).m_hWnd, WM_WINDOWPOSCHANGED);
        frame->SetWindowPos(nullptr, 0, 0, frameRect.Width() + 60, frameRect.Height(), SWP_NOMOVE | SWP_NOZORDER);
        pane_test::PumpPending();
        p->ApplyListFont((HFONT)bigger.m_hObject);
        EXPECT_EQ(moves.count, 0) << "the hidden list is not moved";
    }
    EXPECT_NE((HFONT)list(GENRE_VIDEO).SendMessage(WM_GETFONT), (HFONT)bigger.m_hObject) << "nor given the font";
    CRect shown;
    list(GENRE_MUSIC).GetWindowRect(&shown);
    std::vector<int> widths;
    for (int c = 0; c < 6; ++c) widths.push_back(list(GENRE_MUSIC).GetColumnWidth(c));

    Click(p->GetTabGroup(TRUE).GetButton(GENRE_VIDEO));
    ASSERT_TRUE(list(GENRE_VIDEO).IsWindowVisible());
    CRect video;
    list(GENRE_VIDEO).GetWindowRect(&video);
    EXPECT_EQ(video, shown);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(list(GENRE_VIDEO).GetColumnWidth(c), widths[c]) << c;
    EXPECT_EQ((HFONT)list(GENRE_VIDEO).SendMessage(WM_GETFONT), (HFONT)bigger.m_hObject);
    p->ApplyListFont((HFONT)GetStockObject(DEFAULT_GUI_FONT));  // no list keeps the font about to go
}

TEST_F(FileListPaneTest, GenreTabsSwitchTheShownListAndViewModesRestyleIt)
{
    StartFrame();
    CFileListDlg* p = panel();
    for (int genre : {GENRE_IMAGE, GENRE_VIDEO, GENRE_MUSIC}) {
        CSkinPushButton* tab = p->GetTabGroup(TRUE).GetButton(genre);
        Click(tab);
        EXPECT_EQ(g_nCurGenre, genre);
        EXPECT_EQ(g_pCurFileList, &list(genre));
        for (int g = 0; g < 3; ++g) EXPECT_EQ(list(g).IsWindowVisible() != FALSE, g == genre) << genre << g;
        EXPECT_EQ(g_nGenreSyncState, 0) << "the album pane's side of the switch ended";
    }
    const DWORD styles[] = {LVS_ICON, LVS_LIST, LVS_REPORT};
    const UINT faces[] = {IDB_BTN_PREVIEW, IDB_BTN_BRIEF, IDB_BTN_DETAIL};
    for (int mode : {1, 0, 2}) {
        ChooseFromMenuButton(2, mode);
        EXPECT_EQ(g_nViewMode, mode);
        for (int g = 0; g < 3; ++g) EXPECT_EQ(list(g).GetStyle() & LVS_TYPEMASK, styles[mode]) << mode;
        EXPECT_EQ(p->GetButton(2)->GetBitmapId(), faces[mode]);
        ASSERT_TRUE(PumpUntil([&] { return !p->IsThumbnailWorkerRunning(); }, 10000));
    }
    // A genre tab in the preview goes back to the detail view first.
    ChooseFromMenuButton(2, 0);
    ASSERT_EQ(g_nViewMode, VIEW_MODE_PREVIEW);
    Click(p->GetTabGroup(TRUE).GetButton(GENRE_IMAGE));
    EXPECT_EQ(g_nViewMode, VIEW_MODE_DETAIL);
    EXPECT_EQ(g_nCurGenre, GENRE_IMAGE);
}

// --- the Move submenu -------------------------------------------------------------------------

// What the Move submenu offered while it was open, and the commands the panel was posted.
struct MoveMenuItem {
    std::string text;
    UINT id;
    bool grey;
    bool operator==(const MoveMenuItem& o) const { return text == o.text && id == o.id && grey == o.grey; }
};
std::ostream& operator<<(std::ostream& os, const MoveMenuItem& i)
{
    return os << "{" << i.text << " " << i.id << (i.grey ? " grey}" : "}");
}
struct MoveMenuWalk {
    std::string pick;              // the library to choose
    std::string caption;           // the first item of the popup
    bool captionGrey = true;
    std::vector<MoveMenuItem> items;
    std::vector<WPARAM> commands;  // WM_COMMAND wParams the panel took from its queue
};
MoveMenuWalk g_walk;
HHOOK g_menuHook = nullptr, g_queueHook = nullptr;

void PostKeys(HWND to, std::initializer_list<UINT> keys, int repeat = 1)
{
    for (int i = 0; i < repeat; ++i)
        for (UINT vk : keys) ::PostMessageA(to, WM_KEYDOWN, vk, 1);
}

// The user walks the open menus by keyboard: Down to the Move item and Right into it, then Down
// to the library picked and Enter. An absent library closes both menus with Esc.
LRESULT CALLBACK OnMenuOpen(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && m->hwnd == g_panel && m->message == WM_INITMENUPOPUP) {
        HMENU menu = (HMENU)m->wParam;
        char text[256] = "";
        if (::GetSubMenu(menu, 0)) {
            ::GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
            g_walk.caption = text;
            g_walk.captionGrey = (::GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED) != 0;
            PostKeys(m->hwnd, {VK_DOWN, VK_RIGHT});
        } else {
            int pickAt = -1;
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
                g_walk.items.push_back({text, ::GetMenuItemID(menu, i),
                                        (::GetMenuState(menu, i, MF_BYPOSITION) & MF_GRAYED) != 0});
                if (g_walk.pick == text) pickAt = i;
            }
            // Right has highlighted the first entry.
            if (pickAt >= 0) {
                PostKeys(m->hwnd, {VK_DOWN}, pickAt);
                PostKeys(m->hwnd, {VK_RETURN});
            } else {
                PostKeys(m->hwnd, {VK_ESCAPE, VK_ESCAPE});
            }
        }
    }
    return ::CallNextHookEx(g_menuHook, code, wParam, lParam);
}

LRESULT CALLBACK OnQueuedMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* m = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && m->hwnd == g_panel && m->message == WM_COMMAND)
        g_walk.commands.push_back(m->wParam);
    return ::CallNextHookEx(g_queueHook, code, wParam, lParam);
}

class MoveMenuTest : public FileListPaneTest {
protected:
    void SetUp() override
    {
        FileListPaneTest::SetUp();
        g_walk = MoveMenuWalk();
        g_menuHook = ::SetWindowsHookExA(WH_CALLWNDPROC, OnMenuOpen, nullptr, ::GetCurrentThreadId());
        g_queueHook = ::SetWindowsHookExA(WH_GETMESSAGE, OnQueuedMessage, nullptr, ::GetCurrentThreadId());
        m_mine = Text(IDS_LIBRARY_MUSIC);
    }
    void TearDown() override
    {
        ::UnhookWindowsHookEx(g_menuHook);
        ::UnhookWindowsHookEx(g_queueHook);
        g_menuHook = g_queueHook = nullptr;
        FileListPaneTest::TearDown();
        g_nAlbumRootKind = 0;
    }

    CAlbumGroupListCtrl& tree()
    {
        CFileManagerView* album = dynamic_cast<CFileManagerView*>(frame->GetFileManagerView());
        return album->GetPanel()->CurrentTree();
    }
    // A click on a node's label of the album tree, as the user makes it.
    void ClickNode(int kind, const char* text)
    {
        CAlbumGroupListCtrl& t = tree();
        CTreeGridNode* node = text ? t.FindNodeByText(t.m_roots[kind], text) : t.m_roots[kind];
        ASSERT_NE(node, nullptr) << (text ? text : "root");
        int row = t.NodeToRow(node);
        ASSERT_GE(row, 0);
        t.EnsureVisible(row, FALSE);
        CRect r, client;
        t.GetItemRect(row, &r, LVIR_LABEL);
        t.GetClientRect(&client);
        ASSERT_TRUE(client.PtInRect(CPoint(r.left + 3, r.CenterPoint().y))) << "the node is in view";
        LPARAM at = MAKELPARAM(r.left + 3, r.CenterPoint().y);
        t.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        t.PostMessage(WM_LBUTTONUP, 0, at);
        pane_test::PumpPending();
        PumpFor(60);
    }
    // Music grouped by library: a, b and c in the genre's own library, d in Rock, e in Jazz; a,
    // c and d in the play list.
    void MakeLibraries()
    {
        ClickNode(GROUPING_LIBRARY, nullptr);
        ASSERT_EQ(g_nGroupingMode[GENRE_MUSIC], GROUPING_LIBRARY);
        const std::pair<const char*, std::string> files[] = {
            {"a.mp3", m_mine}, {"b.mp3", m_mine}, {"c.mp3", m_mine}, {"d.mp3", "Rock"}, {"e.mp3", "Jazz"}};
        for (const auto& f : files) {
            CMediaFileEntry e = Record("M:\\Music", f.first, "MP3", f.second.c_str());
            e.bChecked = strchr("acd", f.first[0]) != nullptr;
            ASSERT_TRUE(AddRecordToAlbum(GENRE_MUSIC, e));
            if (e.bChecked) AddToPlayList(GENRE_MUSIC, e);
        }
        dynamic_cast<CFileManagerView*>(frame->GetFileManagerView())->GetPanel()->RefreshCurrentList();
        pane_test::PumpPending();
    }
    void SelectRows(const Names& names)
    {
        CFileListCtrl& music = list(GENRE_MUSIC);
        DeselectAllRows(music);
        for (int row = 0; row < music.GetItemCount(); ++row)
            if (std::find(names.begin(), names.end(), GetRowText(music, row, 0)) != names.end())
                music.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        ASSERT_EQ(music.GetSelectedCount(), names.size());
    }
    Names Column(int column)
    {
        Names texts;
        for (int row = 0; row < list(GENRE_MUSIC).GetItemCount(); ++row)
            texts.push_back(GetRowText(list(GENRE_MUSIC), row, column));
        return texts;
    }
    // The play list's files with their libraries, in order.
    Names PlayList() { return file_list_test::PlayListEntries(GENRE_MUSIC, " "); }
    // The libraries as the album tree lists them under its Library root, each with its id; the
    // one named greyed.
    std::vector<MoveMenuItem> Offered(const std::string& grey)
    {
        std::vector<MoveMenuItem> items;
        for (CTreeGridNode* n : tree().m_roots[GROUPING_LIBRARY]->m_children) {
            std::string text = n->m_pInfo->m_strText.GetString();
            items.push_back({text, (UINT)(MOVE_COMMAND_FIRST + items.size()), text == grey});
        }
        return items;
    }
    WPARAM IdOf(const std::string& library)
    {
        for (const MoveMenuItem& i : Offered("")) if (i.text == library) return i.id;
        return 0;
    }
    // The commands the panel took that a Move entry could have sent: whole ids, and any id whose
    // low word falls in the cut range (a Move id that lost its high word).
    std::vector<WPARAM> MoveCommands()
    {
        std::vector<WPARAM> out;
        for (WPARAM w : g_walk.commands)
            if (w > 0xFFFF || LOWORD(w) >= (MOVE_COMMAND_FIRST & 0xFFFF)) out.push_back(w);
        return out;
    }

    std::string m_mine;
};

TEST_F(MoveMenuTest, TheProcessMenusMoveTakesTheSelectedRowsIntoTheLibraryPicked)
{
    StartFrame();
    MakeLibraries();
    ClickNode(GROUPING_LIBRARY, m_mine.c_str());
    ASSERT_EQ(g_nAlbumRootKind, GROUPING_LIBRARY);
    ASSERT_EQ(Column(0), (Names{"a.mp3", "b.mp3", "c.mp3"}));
    SelectRows({"a.mp3", "b.mp3"});
    frame->SetStatusText("", 0, "");
    frame->m_bAlbumChanged = 0;

    // The process button's menu: Move first, its libraries in the tree's order, the shown one
    // greyed; Jazz picked.
    g_walk.pick = "Jazz";
    panel()->GetButton(1)->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    pane_test::PumpPending();
    PumpFor(100);
    EXPECT_EQ(g_walk.caption, Text(IDS_MENU_MOVE) + " \tAlt+5");
    EXPECT_FALSE(g_walk.captionGrey);
    EXPECT_EQ(g_walk.items, Offered(m_mine));
    ASSERT_EQ(g_walk.items.size(), 3u);
    // The id arrives whole, above 0xFFFF.
    EXPECT_EQ(MoveCommands(), (std::vector<WPARAM>{IdOf("Jazz")}));

    // The two rows leave the shown library for Jazz, in the album, the list and the play list.
    EXPECT_EQ(Column(0), (Names{"c.mp3"}));
    EXPECT_EQ(library_test::ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (library_test::GroupShape{{m_mine, {"c.mp3"}}, {"Rock", {"d.mp3"}}, {"Jazz", {"e.mp3", "a.mp3", "b.mp3"}}}));
    EXPECT_EQ(PlayList(), (Names{"a.mp3 Jazz", "c.mp3 " + m_mine, "d.mp3 Rock"}));
    EXPECT_EQ(frame->m_bAlbumChanged, 1);
    EXPECT_EQ(panel()->GetButton(1)->GetBitmapId(), (UINT)ProcessButtonFace(false, PanelFace::Move));
    EXPECT_EQ(Status(), "") << "a move shows no count";
    ClickNode(GROUPING_LIBRARY, "Jazz");
    EXPECT_EQ(Column(0), (Names{"e.mp3", "a.mp3", "b.mp3"}));
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Column(FILE_LIST_LIBRARY_COLUMN)[row], "Jazz") << row;
}

TEST_F(MoveMenuTest, AltFiveOverEveryGroupRelabelsTheRowsAndAFileAlreadyThereStays)
{
    StartFrame();
    MakeLibraries();
    ClickNode(GROUPING_LIBRARY, "Jazz");
    ClickNode(GROUPING_LIBRARY, nullptr);  // every group
    ASSERT_EQ(g_nAlbumRootKind, GROUPING_LIBRARY);
    ASSERT_EQ(list(GENRE_MUSIC).GetItemCount(), 5);
    SelectRows({"c.mp3", "d.mp3"});
    frame->SetWindowNo(WINDOW_NO_FILE_LIST);
    frame->m_bAlbumChanged = 0;

    // Alt+5: the Move menu at the first selected row, every library offered; Rock picked.
    g_walk.pick = "Rock";
    BYTE alt[256] = {};
    alt[VK_MENU] = alt[VK_LMENU] = 0x80;
    ::SetKeyboardState(alt);
    list(GENRE_MUSIC).PostMessage(WM_SYSKEYDOWN, '5', 1 | (1 << 29));
    pane_test::PumpPending();
    BYTE none[256] = {};
    ::SetKeyboardState(none);
    PumpFor(100);
    EXPECT_FALSE(g_walk.captionGrey);
    EXPECT_EQ(g_walk.items, Offered(""));
    EXPECT_EQ(MoveCommands(), (std::vector<WPARAM>{IdOf("Rock")}));

    // c joins Rock and keeps its row, now labelled Rock; d was there already and stays put.
    std::map<std::string, std::string> shown;
    Names names = Column(0), libraries = Column(FILE_LIST_LIBRARY_COLUMN);
    for (size_t i = 0; i < names.size(); ++i) shown[names[i]] = libraries[i];
    EXPECT_EQ(shown, (std::map<std::string, std::string>{
                         {"a.mp3", m_mine}, {"b.mp3", m_mine}, {"c.mp3", "Rock"}, {"d.mp3", "Rock"}, {"e.mp3", "Jazz"}}));
    EXPECT_EQ(library_test::ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (library_test::GroupShape{{m_mine, {"a.mp3", "b.mp3"}}, {"Rock", {"d.mp3", "c.mp3"}}, {"Jazz", {"e.mp3"}}}));
    EXPECT_EQ(PlayList(), (Names{"a.mp3 " + m_mine, "c.mp3 Rock", "d.mp3 Rock"}));
    EXPECT_EQ(frame->m_bAlbumChanged, 1);

    // Outside the album's Library root the menu offers no Move: Alt+5 moves nothing.
    ClickNode(GROUPING_DRIVE, nullptr);
    ASSERT_NE(g_nAlbumRootKind, GROUPING_LIBRARY);
    g_walk = MoveMenuWalk();
    g_walk.pick = "Jazz";
    SelectRows({"a.mp3"});
    ::SetKeyboardState(alt);
    list(GENRE_MUSIC).PostMessage(WM_SYSKEYDOWN, '5', 1 | (1 << 29));
    pane_test::PumpPending();
    ::SetKeyboardState(none);
    PumpFor(100);
    EXPECT_TRUE(g_walk.items.empty() || g_walk.items.front().id < MOVE_COMMAND_FIRST) << "no Move submenu";
    EXPECT_TRUE(MoveCommands().empty());
    EXPECT_EQ(PlayList(), (Names{"a.mp3 " + m_mine, "c.mp3 Rock", "d.mp3 Rock"}));
    for (const CMediaFileEntry* e : CollectGroupRecords(GENRE_MUSIC, ""))
        if (std::string(e->szFileName) == "a.mp3") EXPECT_EQ(std::string(e->szLibrary), m_mine);
}

// --- the thumbnail worker ----------------------------------------------------------------------

class ThumbnailWorkerTest : public FileListPaneTest {
protected:
    // 70 pictures: 69 squares and, at row 7 (sorted by name), a 200 x 100 picture red on the
    // left and blue on the right.
    void MakePictures()
    {
        m_folder = testing_support::MediaTempFolder() + "pics";
        ::CreateDirectoryA(m_folder.c_str(), nullptr);
        for (int i = 0; i < 70; ++i) {
            char name[32];
            sprintf(name, "p%02d.png", i);
            bool wide = i == 7;
            ASSERT_TRUE(MakePicture(m_folder + "\\" + name, wide ? 200 : 40, wide ? 100 : 40, RGB(255, 0, 0),
                                    RGB(0, 0, 255)));
            m_records.push_back(Record(m_folder.c_str(), name, "PNG", "My Image"));
        }
    }
    void ShowPictures()
    {
        ShowAlbum(GENRE_IMAGE, m_records);
        list(GENRE_IMAGE).SortColumn(0, TRUE);
        g_watched = &list(GENRE_IMAGE);
    }
    void Preview() { panel()->RunCommand(ID_FILES_VIEW_PREVIEW); }
    bool WorkerEnds(DWORD ms = 30000)
    {
        return PumpUntil([&] { return !panel()->IsThumbnailWorkerRunning(); }, ms);
    }
    COLORREF ThumbnailPixel(int image, int x, int y)
    {
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 100, 100);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, 100, 100};
        ::FillRect(dc, &all, (HBRUSH)::GetStockObject(BLACK_BRUSH));
        ::ImageList_Draw(panel()->GetThumbnailImages(GENRE_IMAGE).GetSafeHandle(), image, dc, 0, 0, ILD_NORMAL);
        COLORREF c = ::GetPixel(dc, x, y);
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        return c;
    }

    // A run stopped by Brief: not done, the list in the brief view and every row its icon.
    void ExpectStoppedInBriefWithIcons(CFileListCtrl& images)
    {
        EXPECT_EQ(images.m_bThumbsDone, 0);
        EXPECT_EQ(images.GetStyle() & LVS_TYPEMASK, (DWORD)LVS_LIST);
        EXPECT_EQ(images.GetItemCount(), 70);
        for (int row = 0; row < images.GetItemCount(); ++row) {
            ROW_VALUES values{};
            images.GetRowValues(row, &values);
            EXPECT_EQ(RowImage(images, row), values.nIcon) << row;
        }
    }

    std::string m_folder;
    std::vector<CMediaFileEntry> m_records;
};

TEST_F(ThumbnailWorkerTest, PlaceholdersFirstThenBlocksOfThirtyTwoAndAWidePictureLetterboxed)
{
    MakePictures();
    StartFrame();
    ShowPictures();
    Preview();
    ASSERT_TRUE(WorkerEnds());
    CFileListCtrl& images = list(GENRE_IMAGE);

    // Three block refreshes: the block shows its pictures, the rows after it the placeholder.
    ASSERT_EQ(g_blocks.size(), 3u);
    const int firsts[] = {0, 32, 64};
    for (int b = 0; b < 3; ++b) {
        ASSERT_EQ(g_blocks[b].size(), 70u);
        int end = std::min(firsts[b] + 32, 70);
        for (int row = firsts[b]; row < 70; ++row)
            EXPECT_EQ(g_blocks[b][row], row < end ? row + 1 : 0) << "block " << b << " row " << row;
    }
    // At the end: one image per row after the placeholder, row i showing image i + 1.
    EXPECT_EQ(panel()->GetThumbnailImages(GENRE_IMAGE).GetImageCount(), 71);
    for (int row = 0; row < 70; ++row) EXPECT_EQ(RowImage(images, row), row + 1) << row;
    EXPECT_EQ(images.m_bThumbsDone, 1);
    EXPECT_EQ(images.GetStyle() & LVS_TYPEMASK, (DWORD)LVS_ICON);

    // The 200 x 100 picture (row 7): 100 x 50 at y 25 on white.
    ASSERT_STREQ(GetRowText(images, 7, 0), "p07.png");
    EXPECT_EQ(ThumbnailPixel(8, 50, 10), RGB(255, 255, 255));
    EXPECT_EQ(ThumbnailPixel(8, 50, 90), RGB(255, 255, 255));
    EXPECT_EQ(ThumbnailPixel(8, 20, 50), RGB(255, 0, 0));
    EXPECT_EQ(ThumbnailPixel(8, 80, 50), RGB(0, 0, 255));
    // A square picture fills the whole thumbnail.
    EXPECT_EQ(ThumbnailPixel(1, 20, 5), RGB(255, 0, 0));
}

TEST_F(ThumbnailWorkerTest, BriefMidRunStopsTheWorkerAndALaterPreviewStartsAgain)
{
    MakePictures();
    StartFrame();
    ShowPictures();
    CFileListCtrl& images = list(GENRE_IMAGE);
    // The user picks Brief while the first block shows.
    g_onBlock = [&](int n) {
        if (n == 1) panel()->SendMessage(WM_COMMAND, ID_FILES_VIEW_BRIEF, 0);
    };
    Preview();
    ASSERT_TRUE(WorkerEnds());
    g_onBlock = nullptr;
    EXPECT_EQ(g_blocks.size(), 1u);
    EXPECT_LT(panel()->GetThumbnailImages(GENRE_IMAGE).GetImageCount(), 71) << "the worker stopped before the end";
    ExpectStoppedInBriefWithIcons(images);
    // Preview again: a whole new run from the placeholder on.
    g_blocks.clear();
    Preview();
    ASSERT_TRUE(WorkerEnds());
    EXPECT_EQ(g_blocks.size(), 3u);
    EXPECT_EQ(panel()->GetThumbnailImages(GENRE_IMAGE).GetImageCount(), 71);
    EXPECT_EQ(images.m_bThumbsDone, 1);
}

TEST_F(ThumbnailWorkerTest, ClosingTheProgramWhileTheWorkerRunsNeverCrashes)
{
    MakePictures();
    // The close comes at a different moment each run: before the first block, at a block, or
    // between the blocks.
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        StartFrame();
        ShowPictures();
        g_blocks.clear();
        int closeAt = run < 3 ? 0 : run - 2;  // 0: after 0, 60 or 120 ms; 1..3: at that block
        g_onBlock = [&](int n) {
            if (n == closeAt) frame->PostMessage(WM_CLOSE);
        };
        Preview();
        if (closeAt == 0) {
            PumpFor(run * 60);
            if (app.m_pMainWnd) frame->PostMessage(WM_CLOSE);
        }
        ASSERT_TRUE(PumpUntil([&] { return app.m_pMainWnd == nullptr; }, 30000));
        g_onBlock = nullptr;
        g_watched = nullptr;
        EXPECT_EQ(g_hImageListEvent, nullptr) << "the view closed the event";
        ResetMediaLibrary();
    }
}

TEST_F(ThumbnailWorkerTest, AClosePutOffWhileARestartWaitsHappensWhenTheWaitIsOver)
{
    MakePictures();
    StartFrame();
    ShowPictures();
    // At the first block the user asks for the preview again (the restart lets messages run
    // for ten seconds while the worker stops), asks once more (dropped) and closes the program
    // meanwhile: the close waits for the restart to be over instead of deleting the panel
    // under it.
    int restarts = 0;
    g_onBlock = [&](int n) {
        if (n != 1) return;
        ++restarts;
        panel()->PostMessage(WM_COMMAND, ID_FILES_VIEW_PREVIEW, 0);
        panel()->PostMessage(WM_COMMAND, ID_FILES_VIEW_PREVIEW, 0);
        frame->PostMessage(WM_CLOSE);
    };
    DWORD start = ::GetTickCount();
    panel()->PostMessage(WM_COMMAND, ID_FILES_VIEW_PREVIEW, 0);
    ASSERT_TRUE(PumpUntil([&] { return app.m_pMainWnd == nullptr; }, 40000));
    EXPECT_GE(::GetTickCount() - start, CFileListDlg::kRestartPumpMs - 500) << "the close came after the wait";
    EXPECT_EQ(restarts, 1);
    g_onBlock = nullptr;
}

// What a one-after-another worker leaves in g_thumbLog over `rows` rows, up to lastRow.
std::vector<std::string> SerialThumbLog(int rows, int lastRow = -1)
{
    std::vector<std::string> log;
    for (int row = 0; row < rows && (lastRow < 0 || row <= lastRow); ++row) {
        log.push_back("add " + std::to_string(row));
        if (row % 32 == 0) log.push_back("block");
    }
    return log;
}

// Threads of this process at the moment.
int ProcessThreads()
{
    HANDLE snap = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snap == INVALID_HANDLE_VALUE) return -1;
    int n = 0;
    THREADENTRY32 t = {};
    t.dwSize = sizeof t;
    for (BOOL more = ::Thread32First(snap, &t); more; more = ::Thread32Next(snap, &t))
        if (t.th32OwnerProcessID == ::GetCurrentProcessId()) ++n;
    ::CloseHandle(snap);
    return n;
}

// The pictures are decoded several at once; the rows still get them one after another, on the
// panel's thread, with the refreshes of a one-by-one run between them.
TEST_F(ThumbnailWorkerTest, RowsGetTheirPicturesOneAfterAnotherWithTheRefreshesBetween)
{
    MakePictures();
    StartFrame();
    ShowPictures();
    int most = 0;
    g_onBlock = [&](int) { most = std::max(most, CThumbnailPool::LiveThreads()); };
    Preview();
    ASSERT_TRUE(WorkerEnds());
    g_onBlock = nullptr;
    EXPECT_EQ(g_thumbLog, SerialThumbLog(70));
    SYSTEM_INFO machine = {};
    ::GetSystemInfo(&machine);
    EXPECT_EQ(most, ThumbnailDecodeThreads(GENRE_IMAGE, machine.dwNumberOfProcessors));
    EXPECT_EQ(panel()->GetThumbnailImages(GENRE_IMAGE).GetImageCount(), 71);
}

// Brief while the threads are at the later pictures of the second block: the run ends after the row it
// was at, no thread of it is left, and every row shows its icon.
TEST_F(ThumbnailWorkerTest, BriefInTheMiddleOfAParallelBlockLeavesNoThreadAndEveryRowItsIcon)
{
    MakePictures();
    StartFrame();
    ShowPictures();
    CFileListCtrl& images = list(GENRE_IMAGE);
    const int before = ProcessThreads();
    ASSERT_GT(before, 0);
    int during = 0;
    g_onBlock = [&](int n) {
        if (n != 2) return;
        during = CThumbnailPool::LiveThreads();
        panel()->SendMessage(WM_COMMAND, ID_FILES_VIEW_BRIEF, 0);
    };
    Preview();
    ASSERT_TRUE(WorkerEnds());
    g_onBlock = nullptr;
    EXPECT_GE(during, 2) << "the pictures after row 32 were being decoded at once";
    EXPECT_EQ(CThumbnailPool::LiveThreads(), 0);
    EXPECT_TRUE(PumpUntil([&] { return ProcessThreads() <= before; }, 10000))
        << ProcessThreads() << " threads against " << before << " before the preview";
    EXPECT_EQ(g_thumbLog, SerialThumbLog(70, 32)) << "nothing was added after the row of the stop";
    EXPECT_EQ(panel()->GetThumbnailImages(GENRE_IMAGE).GetImageCount(), 34);
    ExpectStoppedInBriefWithIcons(images);
    // And a new preview runs to the end.
    g_thumbLog.clear();
    Preview();
    ASSERT_TRUE(WorkerEnds());
    EXPECT_EQ(g_thumbLog, SerialThumbLog(70));
    EXPECT_EQ(images.m_bThumbsDone, 1);
}

// A broken picture and a file the maker makes nothing of, in the middle of a block decoded at
// once: the broken one shows white, the other the placeholder, every other row its picture.
TEST_F(ThumbnailWorkerTest, ABrokenPictureInABlockLeavesTheOtherRowsTheirPictures)
{
    MakePictures();
    ASSERT_TRUE(testing_support::WriteText(m_folder + "\\p40.png", "not a picture at all"));
    ASSERT_TRUE(testing_support::WriteText(m_folder + "\\p45.xyz", "no kind of picture"));
    m_records[45] = Record(m_folder.c_str(), "p45.xyz", "XYZ", "My Image");
    StartFrame();
    ShowPictures();
    ASSERT_STREQ(GetRowText(list(GENRE_IMAGE), 45, 0), "p45.xyz");
    Preview();
    ASSERT_TRUE(WorkerEnds());
    EXPECT_EQ(g_thumbLog, SerialThumbLog(70));
    ASSERT_EQ(panel()->GetThumbnailImages(GENRE_IMAGE).GetImageCount(), 71);
    for (int row = 0; row < 70; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(RowImage(list(GENRE_IMAGE), row), row + 1);
        if (row == 40) {
            EXPECT_EQ(ThumbnailPixel(41, 20, 50), RGB(255, 255, 255));
            EXPECT_EQ(ThumbnailPixel(41, 80, 50), RGB(255, 255, 255));
        } else if (row == 45) {
            for (POINT p : {POINT{20, 50}, POINT{50, 50}, POINT{80, 30}, POINT{5, 95}})
                EXPECT_EQ(ThumbnailPixel(46, p.x, p.y), ThumbnailPixel(0, p.x, p.y)) << "the placeholder";
        } else {
            EXPECT_EQ(ThumbnailPixel(row + 1, 20, 50), RGB(255, 0, 0));
            EXPECT_EQ(ThumbnailPixel(row + 1, 80, 50), RGB(0, 0, 255));
        }
    }
}

}  // namespace
