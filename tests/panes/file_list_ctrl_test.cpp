// ctest: lang
// The file list in a window of its own: search results in pages with their status lines in
// both languages, sorting with the header's triangle and the album order kept through a save,
// check boxes clicked on their icon in both modes, and the album bookkeeping of its commands.
#include "panes/FileListCtrl.h"
#include "controls/TreeGridSite.h"
#include "framework/Resources.h"
#include "panes/FileListBook.h"
#include "panes/MediaListState.h"
#include "../library/LibraryTestUtil.h"
#include "FileListTestUtil.h"
#include "MouseInput.h"
#include "PaneTestUtil.h"
#include "ShellDrop.h"
#include "ByteFixture.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <set>
#include <stdio.h>

namespace {

using library_test::GroupShape;
using library_test::ShapeOf;
using namespace file_list_test;
using pane_test::PumpPending;

// The main window as the list sees it.
class ListFrame : public pane_test::FakeFrame {
public:
    std::vector<std::pair<UINT, int>> messages;
    int albumChanged = 0;
    int published = 0;
    int playListAdds = 0, playListRemoves = 0;
    std::vector<std::string> libraryRenames;
    HWND fileListPane = nullptr;

    HWND GetPaneWindow(int pane) const override { return pane == PANE_FILE_LIST ? fileListPane : nullptr; }
    void ShowStatusMessage(UINT id, int n) override { messages.push_back({id, n}); }
    int GetWindowNo() const override { return windowNo; }
    void SetAlbumChanged() override { ++albumChanged; }
    void PublishPlayLists() override { ++published; }
    void AddFileListSelectionToPlayList(CListCtrl*) override { ++playListAdds; }
    void RemoveFileListSelectionFromPlayList(CListCtrl*) override { ++playListRemoves; }
    void SetLibraryOfFileListSelection(CListCtrl*, const char* library) override { libraryRenames.push_back(library); }
    // Files dropped from the shell, as the frame is asked to take them.
    std::vector<std::string> dropped;
    void SelectFileListGenre(int genre) override
    {
        dropped.push_back("tab " + std::to_string(genre));
        g_nCurGenre = genre;
    }
    void AddFileToPlayList(const char* library, const char* path, int genre) override
    {
        const char* leaf = strrchr(path, '\\');
        dropped.push_back(std::to_string(genre) + " " + library + " " + (leaf ? leaf + 1 : path));
    }
};

// The file-list pane: hands the list's notifications back to it, as the panel does.
class PaneRouter : public pane_test::CRecorderWnd {
public:
    CFileListCtrl* list = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT r = CRecorderWnd::WindowProc(message, wParam, lParam);
        if (message == WM_VIEW_NOTIFY && list) list->OnViewNotify(wParam, lParam);
        return r;
    }
};

class FileListWindow : public library_test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        SetDefaultExtTable();
        g_bSearchMode = FALSE;
        g_bShowSearchSnapshot = 0;
        g_bMarkSearchResults = 0;
        g_nCurGenre = GENRE_MUSIC;
        g_nAlbumRootKind = 0;
        for (int& full : g_bRegistrationFull) full = 0;
        m_parent.MoveWindow(0, 0, 760, 520);
        m_parent.ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_list.CreateList(CRect(0, 0, 740, 480), &m_parent, FILE_LIST_MUSIC_ID, GENRE_MUSIC));
        m_list.LayoutColumns(740);
        m_router.list = &m_list;
        m_frame.fileListPane = m_router.m_hWnd;
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
        CSearchResultStore().FreeSlot(SEARCH_SLOT);
        g_bSearchMode = FALSE;
        AfxSetResourceLanguage(m_language);
        LibraryTest::TearDown();
    }

    // Search results of the music genre: `total` MP3 files, then the list in search mode.
    void MakeResults(int total)
    {
        ASSERT_TRUE(BuildSearchTables(SEARCH_SLOT));
        for (int i = 0; i < total; ++i) {
            char name[32];
            snprintf(name, sizeof name, "f%05d.mp3", i);
            CMediaFileEntry* e = NewMediaFileEntry();
            *e = Rec(name, "C:\\Found", "MP3", "");
            AppendSearchResult(SEARCH_SLOT, GENRE_MUSIC, 0, e);
        }
    }
    void EnterSearchMode()
    {
        g_bSearchMode = TRUE;
        m_list.m_bLayoutChanged = 1;
        m_list.m_bContentLoaded = 0;
        m_list.ShowSearchResults();
    }
    void ShowAlbum(const char* group)
    {
        g_bSearchMode = FALSE;
        m_list.DeleteAllRows();
        if (m_list.m_nColumnCount != FILE_LIST_ALBUM_COLUMNS) m_list.m_bLayoutChanged = 1;
        m_list.ShowGroup(group);
    }
    void Select(std::initializer_list<int> rows)
    {
        DeselectAllRows(m_list);
        for (int r : rows) m_list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    }
    std::vector<std::string> Column(int column)
    {
        std::vector<std::string> texts;
        for (int r = 0; r < m_list.GetItemCount(); ++r) texts.push_back(GetRowText(m_list, r, column));
        return texts;
    }
    int RowOf(const char* name)
    {
        for (int r = 0; r < m_list.GetItemCount(); ++r)
            if (strcmp(GetRowText(m_list, r, 0), name) == 0) return r;
        return -1;
    }
    // A click on a row's check box as the mouse gives it.
    void ClickCheckBox(int row)
    {
        m_list.EnsureVisible(row, FALSE);
        CRect bounds;
        ASSERT_TRUE(m_list.GetItemRect(row, &bounds, LVIR_BOUNDS));
        int y = bounds.CenterPoint().y;
        for (int x = bounds.left; x < bounds.left + 60; ++x) {
            LVHITTESTINFO info{};
            info.pt = CPoint(x, y);
            if (m_list.HitTest(&info) == row && (info.flags & LVHT_ONITEMSTATEICON)) {
                m_list.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                m_list.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                PumpPending();
                PumpPending();
                return;
            }
        }
        FAIL() << "no check box on row " << row;
    }
    // The music album holds `count` files ("album0000.mp3" on).
    void FillAlbum(int count)
    {
        for (int i = 0; i < count; ++i) {
            char name[32];
            snprintf(name, sizeof name, "album%04d.mp3", i);
            AddRecordToAlbum(GENRE_MUSIC, Rec(name, "C:\\A"));
        }
    }
    void ExpectCountIsAlbumSize()
    {
        EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], CountAlbumRecords(GENRE_MUSIC));
    }
    // The expected status line from the loaded string table, arguments in the table's order.
    std::string LeftText(int total, int left)
    {
        CString format, genre;
        format.LoadString(IDS_STATUS_SEARCH_PAGE_LEFT);
        genre.LoadString(IDS_GENRE_MUSIC);
        char text[256];
        if (PRIMARYLANGID(AfxGetResourceLanguage()) == LANG_KOREAN)
            snprintf(text, sizeof text, format.GetString(), genre.GetString(), total, left);
        else
            snprintf(text, sizeof text, format.GetString(), left, genre.GetString(), total);
        return text;
    }
    std::string DoneText()
    {
        CString format, genre;
        format.LoadString(IDS_STATUS_SEARCH_LOADED);
        genre.LoadString(IDS_GENRE_MUSIC);
        char text[256];
        snprintf(text, sizeof text, format.GetString(), genre.GetString());
        return text;
    }
    void ScrollDownAt(int row)
    {
        Select({row});
        m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    }

    // A drag of row `from` released over row `to`, as the mouse gives it.
    void DragRow(int from, int to)
    {
        CRect a, b;
        ASSERT_TRUE(m_list.GetItemRect(from, &a, LVIR_LABEL));
        ASSERT_TRUE(m_list.GetItemRect(to, &b, LVIR_LABEL));
        CPoint start = a.CenterPoint(), end = b.CenterPoint();
        testing_support::PostedDrag(m_list.m_hWnd, start, {CPoint(start.x + 12, start.y + 2), end});
        PumpPending();
    }

    ListFrame m_frame;
    PaneRouter m_router;
    pane_test::CRecorderWnd m_parent{"file list test", {WM_COMMAND}};
    CFileListCtrl m_list;
    LANGID m_language = AfxGetResourceLanguage();
};

// --- search results in pages ----------------------------------------------------------------

TEST_F(FileListWindow, SearchResultsComeInPagesWithStatusInEachLanguage)
{
    MakeResults(2500);
    for (LANGID lang : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN)}) {
        AfxSetResourceLanguage(lang);
        m_frame.statusTexts.clear();
        EnterSearchMode();
        EXPECT_EQ(m_list.GetItemCount(), 1000);
        EXPECT_EQ(m_list.GetColumnCount(), FILE_LIST_SEARCH_COLUMNS);
        ASSERT_FALSE(m_frame.statusTexts.empty());
        EXPECT_EQ(m_frame.statusTexts.back(), LeftText(2500, 1500));
        if (lang == MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US))
            EXPECT_EQ(m_frame.statusTexts.back(), "1500 files left on the Music genre search for 2500 files.");
        EXPECT_EQ(m_list.m_wndHeader.m_nSortColumn, 2);   // ordered by Type last
        EXPECT_TRUE(m_list.m_wndHeader.m_bSortAscending);

        ScrollDownAt(999);
        EXPECT_EQ(m_list.GetItemCount(), 2000);
        EXPECT_EQ(m_frame.statusTexts.back(), LeftText(2500, 500));
        ScrollDownAt(998);   // not the end of a page: nothing more
        EXPECT_EQ(m_list.GetItemCount(), 2000);
        ScrollDownAt(1999);
        EXPECT_EQ(m_list.GetItemCount(), 2500);
        EXPECT_EQ(m_frame.statusTexts.back(), DoneText());
        ScrollDownAt(1999);
        EXPECT_EQ(m_list.GetItemCount(), 2500);

        std::vector<std::string> names = Column(0);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 2500u);   // each result once
        EXPECT_EQ(names.front(), "f00000.mp3");
        EXPECT_EQ(names.back(), "f02499.mp3");
    }
}

TEST_F(FileListWindow, PageEdgesAtOneAndExactlyOneThousand)
{
    struct Case {
        int total;
        std::vector<bool> leftThenDone;   // the status lines of showing: left (true) or completed
    };
    for (int total : {999, 1000}) {
        CSearchResultStore().FreeSlot(SEARCH_SLOT);
        MakeResults(total);
        m_frame.statusTexts.clear();
        EnterSearchMode();
        EXPECT_EQ(m_list.GetItemCount(), total);
        if (total == 1000) {
            ASSERT_EQ(m_frame.statusTexts.size(), 2u);
            EXPECT_EQ(m_frame.statusTexts[0], LeftText(1000, 0));
        } else {
            ASSERT_EQ(m_frame.statusTexts.size(), 1u);
        }
        EXPECT_EQ(m_frame.statusTexts.back(), DoneText());
        ScrollDownAt(total - 1);
        EXPECT_EQ(m_list.GetItemCount(), total) << "a further scroll adds nothing";
    }
    // A list showing the album never appends results, whatever it showed before.
    ShowAlbum("");
    m_list.m_bSearchPaged = TRUE;
    ScrollDownAt(0);
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

// --- sorting ------------------------------------------------------------------------------

TEST_F(FileListWindow, HeaderClicksSortAndTheShownGroupKeepsTheOrderThroughASave)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    const ULONGLONG fiveGiB = 5ULL << 30;
    AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3", "C:\\M", "MP3", "Mix", 1234 * 1024));
    AddRecordToAlbum(GENRE_MUSIC, Rec("b.mp3", "C:\\M", "MP3", "Mix", fiveGiB));
    AddRecordToAlbum(GENRE_MUSIC, Rec("c.mp3", "C:\\M", "MP3", "Mix", 987 * 1024));
    AddRecordToAlbum(GENRE_MUSIC, Rec("d.mp3", "C:\\M", "MP3", "Other", 1));
    ShowAlbum("Mix");
    EXPECT_EQ(Column(4), (std::vector<std::string>{"1,234 KB", "5,242,880 KB", "987 KB"}));

    // Clicks on the captions, as the mouse gives them.
    auto clickCaption = [&](int column) { pane_test::ClickCaption(m_list.m_wndHeader, column); };
    clickCaption(4);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"c.mp3", "a.mp3", "b.mp3"}));
    EXPECT_EQ(m_list.m_wndHeader.m_nSortColumn, 4);
    EXPECT_TRUE(m_list.m_wndHeader.m_bSortAscending);
    clickCaption(4);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"b.mp3", "a.mp3", "c.mp3"}));
    EXPECT_FALSE(m_list.m_wndHeader.m_bSortAscending);
    EXPECT_GE(m_frame.albumChanged, 1);
    clickCaption(0);   // another column starts ascending
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
    clickCaption(4);
    clickCaption(4);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (GroupShape{{"Mix", {"b.mp3", "a.mp3", "c.mp3"}}, {"Other", {"d.mp3"}}}));

    // The order and the 4 GiB-plus size survive a save and a reload.
    ASSERT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_MUSIC, GROUPING_LIBRARY));
    ResetMediaLibrary();
    ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
    CAlbumStore().LoadGenreFile(GENRE_MUSIC);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (GroupShape{{"Mix", {"b.mp3", "a.mp3", "c.mp3"}}, {"Other", {"d.mp3"}}}));
    EXPECT_EQ(GetEntrySize(*GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC)->pHead->pHead), fiveGiB);
    ShowAlbum("Mix");
    EXPECT_EQ(Column(4)[0], "5,242,880 KB");
    ROW_VALUES values{};
    ASSERT_TRUE(m_list.GetRowValues(0, &values));
    EXPECT_EQ(GetRowValuesSize(values), fiveGiB);
}

TEST_F(FileListWindow, SortingNeverRewritesAGroupTheRowsDoNotBelongTo)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_DRIVE;
    AddRecordToAlbum(GENRE_MUSIC, Rec("b.mp3", "C:\\M", "MP3", "C"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3", "C:\\M", "MP3", "C"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("z.mp3", "D:\\M", "MP3", "C"));
    // Every group shown: a sort stores nothing.
    ShowAlbum("");
    m_list.OnColumnClick(0);
    EXPECT_EQ(ShapeOf(GROUPING_DRIVE, GENRE_MUSIC), (GroupShape{{"C", {"b.mp3", "a.mp3"}}, {"D", {"z.mp3"}}}));
    // Drive group "C" shown, then the album regrouped by library (a library also named "C"):
    // the drive rows must not replace the library group's records.
    ShowAlbum("C");
    CAlbumStore().RegroupGenre(GENRE_MUSIC, GROUPING_DRIVE, GROUPING_LIBRARY);
    m_list.OnColumnClick(0);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"C", {"b.mp3", "a.mp3", "z.mp3"}}}));
    // Search rows never become album records.
    MakeResults(3);
    EnterSearchMode();
    g_bSearchMode = FALSE;
    m_list.m_strShownGroup = "C";
    EXPECT_FALSE(m_list.RewriteShownGroup());
    EXPECT_EQ(CountAlbumRecords(GENRE_MUSIC), 3);
    ExpectCountIsAlbumSize();
}

// --- check boxes --------------------------------------------------------------------------

TEST_F(FileListWindow, SearchCheckBoxRegistersAndUnregisters)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_EXT;
    MakeResults(5);
    EnterSearchMode();
    int row = RowOf("f00002.mp3");
    ClickCheckBox(row);
    EXPECT_TRUE(m_list.GetCheck(row));
    EXPECT_EQ(ShapeOf(GROUPING_EXT, GENRE_MUSIC), (GroupShape{{"MP3", {"f00002.mp3"}}}));
    CString myMusic;
    myMusic.LoadString(IDS_LIBRARY_MUSIC);   // search rows belong to the genre's own library
    EXPECT_STREQ(GetGenreGroupList(GROUPING_EXT, GENRE_MUSIC)->pHead->pHead->szLibrary, myMusic.GetString());
    EXPECT_EQ(m_frame.messages.back(), (std::pair<UINT, int>{IDS_STATUS_REGISTERED_IN_ALBUM, 1}));
    EXPECT_EQ(m_frame.windowNo, WINDOW_NO_FILE_LIST);
    EXPECT_EQ(m_router.Count(WM_VIEW_NOTIFY, VN_APPLY_ROW_CHANGE), 1);
    ExpectCountIsAlbumSize();
    ClickCheckBox(row);
    EXPECT_FALSE(m_list.GetCheck(row));
    EXPECT_EQ(ShapeOf(GROUPING_EXT, GENRE_MUSIC), (GroupShape{{"MP3", {}}}));
    EXPECT_EQ(m_frame.messages.back(), (std::pair<UINT, int>{IDS_STATUS_UNREGISTERED_FROM_ALBUM, 1}));
    ExpectCountIsAlbumSize();
    EXPECT_EQ(m_frame.albumChanged, 2);
}

TEST_F(FileListWindow, SearchCheckBoxPastTheLimitIsUndoneSilently)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_EXT;
    FillAlbum(MAX_REGISTRATIONS);
    ASSERT_EQ(g_nNewRegistrations[GENRE_MUSIC], MAX_REGISTRATIONS);
    MakeResults(3);
    EnterSearchMode();
    size_t messages = m_frame.messages.size();
    ClickCheckBox(1);
    EXPECT_FALSE(m_list.GetCheck(1));
    EXPECT_EQ(m_router.Count(WM_VIEW_NOTIFY, VN_LIMIT_REVERT_CHECK), 1);
    EXPECT_EQ(m_frame.messages.size(), messages);
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], MAX_REGISTRATIONS);
    ExpectCountIsAlbumSize();
}

TEST_F(FileListWindow, AlbumCheckBoxPutsTheFileInThePlayListOnce)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("b.mp3"));
    ShowAlbum("");
    int row = RowOf("b.mp3");
    ClickCheckBox(row);
    EXPECT_TRUE(m_list.GetCheck(row));
    EXPECT_EQ(PlayListNames(GENRE_MUSIC), (std::vector<std::string>{"b.mp3"}));
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].pHead->bChecked, 1);
    EXPECT_EQ(GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC)->pHead->pHead->pNext->bChecked, 1);  // play flag
    EXPECT_EQ(m_router.Count(WM_VIEW_NOTIFY, VN_PLAYLIST_ROW_TOGGLED), 1);
    EXPECT_EQ(m_router.Count(WM_VIEW_NOTIFY, VN_SYNC_ROW_PLAY_FLAG), 1);
    EXPECT_STREQ(g_lastToggledEntry.szFileName, "b.mp3");
    // Registering the same row again does not append it twice.
    Select({row});
    m_list.RegisterSelected();
    EXPECT_EQ(PlayListNames(GENRE_MUSIC), (std::vector<std::string>{"b.mp3"}));
    ClickCheckBox(row);
    EXPECT_FALSE(m_list.GetCheck(row));
    EXPECT_TRUE(PlayListNames(GENRE_MUSIC).empty());
    EXPECT_EQ(GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC)->pHead->pHead->pNext->bChecked, 0);
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 2);   // the play list is not the album
    ExpectCountIsAlbumSize();
}

// --- commands -----------------------------------------------------------------------------

TEST_F(FileListWindow, RegisterStopsAtTheLimit)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_EXT;
    FillAlbum(MAX_REGISTRATIONS - 1);
    MakeResults(5);
    EnterSearchMode();
    Select({0, 1, 2});
    EXPECT_EQ(m_list.RegisterSelected(), 1);
    EXPECT_TRUE(m_list.GetCheck(0));
    EXPECT_FALSE(m_list.GetCheck(1));
    EXPECT_FALSE(m_list.GetCheck(2));
    EXPECT_EQ(m_list.GetSelectedCount(), 1u);
    EXPECT_EQ(g_bRegistrationFull[GENRE_MUSIC], 1);
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], MAX_REGISTRATIONS);
    ExpectCountIsAlbumSize();
    // Selecting an already registered row with a new one: the registered one does not count.
    g_bRegistrationFull[GENRE_MUSIC] = 0;
    Select({0, 3});
    EXPECT_EQ(m_list.RegisterSelected(), 0);
    EXPECT_TRUE(m_list.GetCheck(0));
    EXPECT_FALSE(m_list.GetCheck(3));
    ExpectCountIsAlbumSize();
    // Enter on one unchecked row at the limit refuses it; on the checked one unregisters it.
    int registered = -1;
    Select({4});
    EXPECT_EQ(m_list.ToggleRegistration(TRUE, &registered), 0);
    EXPECT_FALSE(m_list.GetCheck(4));
    Select({0});
    EXPECT_EQ(m_list.ToggleRegistration(TRUE, &registered), 1);
    EXPECT_EQ(registered, 0);
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], MAX_REGISTRATIONS - 1);
    // ... and at 999 the Enter key still registers the thousandth file.
    Select({4});
    EXPECT_EQ(m_list.ToggleRegistration(TRUE, &registered), 1);
    EXPECT_EQ(registered, 1);
    EXPECT_TRUE(m_list.GetCheck(4));
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], MAX_REGISTRATIONS);
    ExpectCountIsAlbumSize();
}

TEST_F(FileListWindow, UnregisterCountsOnlyRegisteredRowsAndEnterTogglesSelections)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_EXT;
    MakeResults(6);
    EnterSearchMode();
    Select({0, 2, 4});
    EXPECT_EQ(m_list.RegisterSelected(), 3);
    Select({0, 1, 2, 3, 4});
    EXPECT_EQ(m_list.UnregisterSelected(), 3);
    for (int r = 0; r < 5; ++r) EXPECT_FALSE(m_list.GetCheck(r)) << r;
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], 0);
    // Enter with two rows: register both, then unregister both.
    int registered = -1;
    Select({1, 5});
    EXPECT_EQ(m_list.ToggleRegistration(TRUE, &registered), 2);
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(CountAlbumRecords(GENRE_MUSIC), 2);
    EXPECT_EQ(m_list.ToggleRegistration(FALSE, &registered), 2);
    EXPECT_EQ(registered, 0);
    EXPECT_EQ(CountAlbumRecords(GENRE_MUSIC), 0);
    ExpectCountIsAlbumSize();
}

TEST_F(FileListWindow, DeleteKeyTakesFilesOutOfEveryGroupAndThePlayList)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3", "C:\\M", "MP3", "One"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("b.mp3", "C:\\M", "MP3", "Two"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("c.mp3", "C:\\M", "MP3", "Two"));
    AddToPlayList(GENRE_MUSIC, Rec("a.mp3", "C:\\M", "MP3", "One"));
    ShowAlbum("");
    Select({RowOf("a.mp3"), RowOf("c.mp3")});
    m_frame.windowNo = WINDOW_NO_FILE_LIST;
    m_list.SetFocus();
    pane_test::Key(m_list, VK_DELETE);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"b.mp3"}));
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"One", {}}, {"Two", {"b.mp3"}}}));
    EXPECT_TRUE(PlayListNames(GENRE_MUSIC).empty());
    EXPECT_EQ(m_frame.messages.back(), (std::pair<UINT, int>{IDS_STATUS_DELETED_FROM_ALBUM, 2}));
    EXPECT_EQ(m_frame.published, 1);
    ExpectCountIsAlbumSize();
    // Elsewhere than window 6 the key deletes nothing.
    m_frame.windowNo = 2;
    Select({0});
    pane_test::Key(m_list, VK_DELETE);
    EXPECT_EQ(m_list.GetItemCount(), 1);
}

TEST_F(FileListWindow, MoveToLibraryOnlyForFilesThatMoved)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    g_nAlbumRootKind = GROUPING_LIBRARY;
    AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3", "C:\\M", "MP3", "One"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("b.mp3", "C:\\M", "MP3", "One"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("c.mp3", "C:\\M", "MP3", "Two"));
    ShowAlbum("One");
    Select({0});
    m_list.SetCheck(0, TRUE);
    AddToPlayList(GENRE_MUSIC, Rec("a.mp3", "C:\\M", "MP3", "One"));
    m_list.MoveSelectedToLibrary("Two");
    EXPECT_EQ(Column(0), (std::vector<std::string>{"b.mp3"}));   // it left the shown group
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"One", {"b.mp3"}}, {"Two", {"c.mp3", "a.mp3"}}}));
    EXPECT_STREQ(g_GenrePlayLists[GENRE_MUSIC].pHead->szLibrary, "Two");
    EXPECT_EQ(m_frame.libraryRenames, (std::vector<std::string>{"Two"}));
    // A library without a group: nothing moves, no row or play-list entry changes.
    Select({0});
    m_list.MoveSelectedToLibrary("Nowhere");
    EXPECT_EQ(Column(0), (std::vector<std::string>{"b.mp3"}));
    EXPECT_EQ(m_frame.libraryRenames.size(), 1u);
    // Every group shown: the row stays and shows its new library.
    ShowAlbum("");
    Select({RowOf("c.mp3")});
    m_list.MoveSelectedToLibrary("One");
    EXPECT_STREQ(GetRowText(m_list, RowOf("c.mp3"), 3), "One");
    ExpectCountIsAlbumSize();
}

// A move into the library the list shows changes nothing: its rows stay, and so does every
// record when a header click then stores the rows' order.
TEST_F(FileListWindow, AMoveIntoTheShownLibraryChangesNothing)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    g_nAlbumRootKind = GROUPING_LIBRARY;
    AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3", "C:\\M", "MP3", "One"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("b.mp3", "C:\\M", "MP3", "One"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("c.mp3", "C:\\M", "MP3", "Two"));
    ShowAlbum("One");
    ASSERT_TRUE(m_list.ShowsOneLibrary());
    Select({0, 1});
    m_list.MoveSelectedToLibrary("One");
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a.mp3", "b.mp3"}));
    EXPECT_TRUE(m_frame.libraryRenames.empty());
    m_list.OnColumnClick(0);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"One", {"a.mp3", "b.mp3"}}, {"Two", {"c.mp3"}}}));
    ExpectCountIsAlbumSize();
    // Rows of every group, or of a drive, show no one library.
    ShowAlbum("");
    EXPECT_FALSE(m_list.ShowsOneLibrary());
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_DRIVE;
    ShowAlbum("C");
    EXPECT_FALSE(m_list.ShowsOneLibrary());
}

TEST_F(FileListWindow, SelectionCommandsAndFindingByPath)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    for (const char* n : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) AddRecordToAlbum(GENRE_MUSIC, Rec(n));
    ShowAlbum("");
    EXPECT_EQ(m_list.InvertSelection(), 0);
    EXPECT_EQ(m_list.GetSelectedCount(), 4u);
    Select({1, 2});
    EXPECT_EQ(m_list.InvertSelection(), 2);
    EXPECT_EQ(m_list.GetItemState(0, LVIS_SELECTED), (UINT)LVIS_SELECTED);
    EXPECT_EQ(m_list.GetItemState(1, LVIS_SELECTED), 0u);
    EXPECT_EQ(m_list.SelectAllRows(), 4);
    m_list.SelectFileByPath("C:\\M\\c.mp3");
    EXPECT_EQ(m_list.GetSelectedCount(), 1u);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), RowOf("c.mp3"));
    m_list.SelectFileByPath("C:\\m\\c.mp3");   // byte for byte
    EXPECT_EQ(m_list.GetSelectedCount(), 0u);
    ShowAlbum("Nowhere");
    EXPECT_EQ(m_list.SelectAllRows(), 0);
    // An empty group shown: the album tree learns its name, as plain text.
    AppendFileGroup(GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC), NewFileGroup("Empty %d%s"));
    g_bEmptyGroupShown = 0;
    ShowAlbum("Empty %d%s");
    EXPECT_EQ(g_bEmptyGroupShown, 1);
    EXPECT_STREQ(g_szEmptyGroupName, "Empty %d%s");
    g_bEmptyGroupShown = 0;
}

// A search result of a file the album holds in another library (the rows name the genre's own
// library): registering it adds no second record, and unregistering takes out the one there,
// whatever grouping a header click chose. The file leaves the play list with it.
TEST_F(FileListWindow, SearchRowsOfAFileInAnotherLibraryFindItsOneRecord)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    AddRecordToAlbum(GENRE_MUSIC, Rec("f00001.mp3", "C:\\Found", "MP3", "Rock"));
    AddToPlayList(GENRE_MUSIC, Rec("f00001.mp3", "C:\\Found", "MP3", "Rock"));
    MakeResults(3);
    EnterSearchMode();
    ASSERT_EQ(g_nGroupingMode[GENRE_MUSIC], GROUPING_EXT);  // the search shows files by extension
    // A click on the Size caption groups the album by library.
    CRect item;
    ASSERT_TRUE(Header_GetItemRect(m_list.m_wndHeader.m_hWnd, 3, &item));
    LPARAM at = MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y);
    m_list.m_wndHeader.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    m_list.m_wndHeader.PostMessage(WM_LBUTTONUP, 0, at);
    PumpPending();
    ASSERT_EQ(g_nGroupingMode[GENRE_MUSIC], GROUPING_LIBRARY);
    CString mine;
    mine.LoadString(IDS_LIBRARY_MUSIC);
    Select({0, 1, 2});
    EXPECT_EQ(m_list.RegisterSelected(), 2);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (GroupShape{{"Rock", {"f00001.mp3"}}, {mine.GetString(), {"f00000.mp3", "f00002.mp3"}}}));
    ExpectCountIsAlbumSize();
    // Its check box, clicked twice: registered (nothing new), then unregistered.
    const int row = RowOf("f00001.mp3");
    m_list.SetCheck(row, FALSE);
    ClickCheckBox(row);
    EXPECT_EQ(CountAlbumRecords(GENRE_MUSIC), 3);
    ClickCheckBox(row);
    EXPECT_FALSE(m_list.GetCheck(row));
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (GroupShape{{"Rock", {}}, {mine.GetString(), {"f00000.mp3", "f00002.mp3"}}}));
    EXPECT_TRUE(PlayListNames(GENRE_MUSIC).empty()) << "a file out of the album is out of the play list";
    ExpectCountIsAlbumSize();
    // Unregister by the command: the play list follows as well.
    AddToPlayList(GENRE_MUSIC, Rec("f00000.mp3", "C:\\Found", "MP3", mine));
    Select({RowOf("f00000.mp3")});
    const int removes = m_frame.playListRemoves;
    EXPECT_EQ(m_list.UnregisterSelected(), 1);
    EXPECT_TRUE(PlayListNames(GENRE_MUSIC).empty());
    EXPECT_EQ(m_frame.playListRemoves, removes + 1);
    ExpectCountIsAlbumSize();
}

// A check-box click registering the thousandth file is a registration like the others: the
// next registration, once there is room again, reports its own count.
TEST_F(FileListWindow, TheThousandthFileByItsCheckBoxLeavesNoLimitBehind)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_EXT;
    FillAlbum(MAX_REGISTRATIONS - 1);
    MakeResults(3);
    EnterSearchMode();
    ClickCheckBox(0);
    EXPECT_TRUE(m_list.GetCheck(0));
    EXPECT_EQ(g_nNewRegistrations[GENRE_MUSIC], MAX_REGISTRATIONS);
    EXPECT_EQ(g_bRegistrationFull[GENRE_MUSIC], 0);
    EXPECT_EQ(m_frame.messages.back(), (std::pair<UINT, int>{IDS_STATUS_REGISTERED_IN_ALBUM, 1}));
    Select({0});
    EXPECT_EQ(m_list.UnregisterSelected(), 1);
    Select({1});
    EXPECT_EQ(m_list.RegisterSelected(), 1);
    EXPECT_EQ(g_bRegistrationFull[GENRE_MUSIC], 0);
    // A flag left from a refusal says nothing about the next registration either.
    g_bRegistrationFull[GENRE_MUSIC] = 1;
    Select({1});
    m_list.UnregisterSelected();
    Select({1});
    EXPECT_EQ(m_list.RegisterSelected(), 1);
    EXPECT_EQ(g_bRegistrationFull[GENRE_MUSIC], 0);
    int registered = 0;
    g_bRegistrationFull[GENRE_MUSIC] = 1;
    Select({1});
    m_list.ToggleRegistration(TRUE, &registered);
    EXPECT_EQ(g_bRegistrationFull[GENRE_MUSIC], 0);
    ExpectCountIsAlbumSize();
}

// The host names a file to delete: it leaves the album and the play list whichever mode the
// list is in and whatever group it shows; a search row of it loses its check.
TEST_F(FileListWindow, AFileTheHostDeletesLeavesTheAlbumInEitherMode)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    AddRecordToAlbum(GENRE_MUSIC, Rec("f00001.mp3", "C:\\Found", "MP3", "Rock"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("b.mp3", "C:\\M", "MP3", "Rock"));
    AddToPlayList(GENRE_MUSIC, Rec("f00001.mp3", "C:\\Found", "MP3", "Rock"));
    MakeResults(2);
    EnterSearchMode();
    const int row = RowOf("f00001.mp3");
    m_list.SetCheck(row, TRUE);
    CMediaFileEntry named = Rec("f00001.mp3", "C:\\Found", "MP3", "");
    EXPECT_EQ(m_list.DeleteFileFromAlbum(named), 1);
    EXPECT_FALSE(m_list.GetCheck(row));
    EXPECT_EQ(m_list.GetItemCount(), 2) << "the search results stay";
    EXPECT_EQ(ShapeOf(GROUPING_EXT, GENRE_MUSIC), (GroupShape{{"MP3", {"b.mp3"}}}));
    EXPECT_TRUE(PlayListNames(GENRE_MUSIC).empty());
    EXPECT_EQ(m_list.DeleteFileFromAlbum(named), 0);
    ExpectCountIsAlbumSize();
    // Album mode, a group without the file shown: the file goes all the same, the rows stay.
    AddRecordToAlbum(GENRE_MUSIC, Rec("c.wav", "C:\\M", "WAV", "Jazz"));
    ShowAlbum("MP3");
    EXPECT_EQ(m_list.GetItemCount(), 1);
    EXPECT_EQ(m_list.DeleteFileFromAlbum(Rec("c.wav", "C:\\M", "WAV", "")), 1);
    EXPECT_EQ(ShapeOf(GROUPING_EXT, GENRE_MUSIC), (GroupShape{{"MP3", {"b.mp3"}}, {"WAV", {}}}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"b.mp3"}));
    ExpectCountIsAlbumSize();
}

TEST_F(FileListWindow, AnOutsideFileJoinsItsLibraryGroupOnce)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    AddRecordToAlbum(GENRE_MUSIC, Rec("z.mp3", "C:\\M", "MP3", "My Music"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("x.mp3", "C:\\M", "MP3", "Other"));
    ShowAlbum("Other");
    m_list.AddEntryIfNew(Rec("a.mp3", "D:\\In", "MP3", "My Music"), GENRE_MUSIC);
    m_list.AddEntryIfNew(Rec("a.mp3", "D:\\In", "MP3", "My Music"), GENRE_MUSIC);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"z.mp3", "a.mp3"}));
    // The rows are the library group's now: sorting stores them there, "Other" keeps its file.
    m_list.OnColumnClick(0);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"My Music", {"a.mp3", "z.mp3"}}, {"Other", {"x.mp3"}}}));
    ExpectCountIsAlbumSize();
    // A file the album holds in another library stays there, once.
    m_list.AddEntryIfNew(Rec("x.mp3", "C:\\M", "MP3", "My Music"), GENRE_MUSIC);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"My Music", {"a.mp3", "z.mp3"}}, {"Other", {"x.mp3"}}}));
    ExpectCountIsAlbumSize();
}

// Search results shown: a file from outside joins the album, the results stay as they were
// (the search layout, no album rows among them) and the file's row, when shown, is checked.
TEST_F(FileListWindow, AnOutsideFileInSearchModeLeavesTheResultsAsTheyAre)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    AddRecordToAlbum(GENRE_MUSIC, Rec("z.mp3", "C:\\M", "MP3", "My Music"));
    MakeResults(3);
    EnterSearchMode();
    const std::vector<std::string> before = Column(0);
    m_list.AddEntryIfNew(Rec("f00002.mp3", "C:\\Found", "MP3", "My Music"), GENRE_MUSIC);
    m_list.AddEntryIfNew(Rec("d.mp3", "D:\\In", "MP3", "My Music"), GENRE_MUSIC);
    EXPECT_EQ(Column(0), before);
    EXPECT_EQ(m_list.m_nColumnCount, FILE_LIST_SEARCH_COLUMNS);
    EXPECT_FALSE(m_list.ShowsAlbumRows());
    for (int r = 0; r < m_list.GetItemCount(); ++r)
        EXPECT_EQ(m_list.GetCheck(r) != FALSE, Column(0)[r] == "f00002.mp3") << Column(0)[r];
    std::set<std::string> album;
    for (const CMediaFileEntry* e : CollectGroupRecords(GENRE_MUSIC, "")) album.insert(e->szFileName);
    EXPECT_EQ(album, (std::set<std::string>{"z.mp3", "f00002.mp3", "d.mp3"}));
    ExpectCountIsAlbumSize();
}

TEST_F(FileListWindow, RowTextsAreCutToTheRecordFields)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3"));
    ShowAlbum("");
    std::string longLibrary(300, 'L');
    ASSERT_TRUE(m_list.SetCellText(0, FILE_LIST_LIBRARY_COLUMN, longLibrary.c_str()));
    std::string longType(40, 'T');
    ASSERT_TRUE(m_list.SetCellText(0, 2, longType.c_str()));
    CMediaFileEntry fromCopies, fromShown;
    ASSERT_TRUE(m_list.GetRowEntry(0, &fromCopies));
    ASSERT_TRUE(m_list.GetRowEntryWithSize(0, &fromShown));
    EXPECT_EQ(strlen(fromCopies.szLibrary), sizeof fromCopies.szLibrary - 1);
    EXPECT_EQ(strlen(fromCopies.szExt), sizeof fromCopies.szExt - 1);
    EXPECT_EQ(memcmp(&fromCopies, &fromShown, offsetof(CMediaFileEntry, pNext)), 0);
    // Search rows belong to the genre's own library.
    MakeResults(1);
    EnterSearchMode();
    CMediaFileEntry found;
    ASSERT_TRUE(m_list.GetRowEntry(0, &found));
    CString library;
    library.LoadString(IDS_LIBRARY_MUSIC);
    EXPECT_STREQ(found.szLibrary, library.GetString());
}

TEST_F(FileListWindow, MoveMenuIdsCountWholeAndMenuCommandsGoToThePanel)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    g_nAlbumRootKind = GROUPING_LIBRARY;
    AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3", "C:\\M", "MP3", "One"));
    AppendFileGroup(GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC), NewFileGroup("Two"));
    ShowAlbum("");
    std::vector<CString> names = {"One", "Two"};
    m_list.SetMoveLibraryNames(&names);
    for (WPARAM id : {(WPARAM)(100001 & 0xFFFF), (WPARAM)100002, (WPARAM)110000}) {
        Select({0});
        m_list.PostMessage(WM_COMMAND, id, 0);
        PumpPending();
        EXPECT_STREQ(GetRowText(m_list, 0, FILE_LIST_LIBRARY_COLUMN), "One") << id;
    }
    EXPECT_EQ(m_frame.albumChanged, 0);
    Select({0});
    m_list.PostMessage(WM_COMMAND, 100001, 0);
    PumpPending();
    EXPECT_STREQ(GetRowText(m_list, 0, FILE_LIST_LIBRARY_COLUMN), "Two");
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"One", {}}, {"Two", {"a.mp3"}}}));
    EXPECT_EQ(m_frame.albumChanged, 1);
    m_list.SetMoveLibraryNames(nullptr);

    // The process menu's commands reach the panel with their id.
    for (UINT id : {42782u, 42783u, 42785u, 42793u, 42794u}) m_list.PostMessage(WM_COMMAND, id, 0);
    PumpPending();
    EXPECT_EQ(m_parent.Count(WM_COMMAND, 42782) + m_parent.Count(WM_COMMAND, 42783) + m_parent.Count(WM_COMMAND, 42785) +
                  m_parent.Count(WM_COMMAND, 42793) + m_parent.Count(WM_COMMAND, 42794),
              5);
}

TEST_F(FileListWindow, ViewStylesKeepTheCheckBoxes)
{
    const DWORD styles[] = {LVS_ICON, LVS_LIST, LVS_REPORT};
    for (int mode : {VIEW_MODE_PREVIEW, VIEW_MODE_BRIEF, VIEW_MODE_DETAIL}) {
        g_nViewMode = mode;
        m_list.ApplyViewStyle();
        EXPECT_EQ(m_list.GetStyle() & LVS_TYPEMASK, styles[mode]) << mode;
        EXPECT_TRUE(m_list.GetExtendedStyle() & LVS_EX_CHECKBOXES) << mode;
    }
    // The background is never erased on its own: the paint fills it in the same pass.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EXPECT_TRUE(m_list.SendMessage(WM_ERASEBKGND, (WPARAM)dc.m_hDC, 0));
}

// Any mix of the commands keeps the registration count equal to the album's size.
TEST_F(FileListWindow, CountEqualsAlbumSizeAfterAnyCommands)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    g_nAlbumRootKind = GROUPING_LIBRARY;
    AppendFileGroup(GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC), NewFileGroup("Mix"));
    MakeResults(40);
    std::mt19937 rng(1015);
    m_frame.windowNo = WINDOW_NO_FILE_LIST;
    for (int step = 0; step < 300; ++step) {
        int op = (int)(rng() % 9);
        if (step % 25 == 0) {   // switch modes now and then
            if (g_bSearchMode) {
                ShowAlbum(rng() % 2 ? "" : "My Music");
            } else {
                m_list.m_bContentLoaded = 0;
                EnterSearchMode();
                CAlbumStore().RegroupGenre(GENRE_MUSIC, g_nGroupingMode[GENRE_MUSIC], GROUPING_LIBRARY);
            }
        }
        int rows = m_list.GetItemCount();
        DeselectAllRows(m_list);
        for (int r = 0; r < rows; ++r)
            if (rng() % 4 == 0) m_list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
        int registered = 0;
        switch (op) {
        case 0: m_list.RegisterSelected(); break;
        case 1: m_list.UnregisterSelected(); break;
        case 2: m_list.ToggleRegistration(rng() % 2, &registered); break;
        case 3: m_list.DeleteSelectedFromAlbum(); break;
        case 4: m_list.MoveSelectedToLibrary(rng() % 2 ? "Mix" : "My Music"); break;
        case 5: m_list.InvertSelection(); m_list.RegisterSelected(); break;
        case 6: m_list.SelectFileByPath("C:\\Found\\f00003.mp3"); m_list.UnregisterSelected(); break;
        case 7:
            if (rows > 0) ClickCheckBox((int)(rng() % rows));
            break;
        default: m_list.OnColumnClick((int)(rng() % 3)); break;
        }
        PumpPending();
        ASSERT_EQ(g_nNewRegistrations[GENRE_MUSIC], CountAlbumRecords(GENRE_MUSIC)) << "step " << step << " op " << op;
        ASSERT_LE(g_nNewRegistrations[GENRE_MUSIC], MAX_REGISTRATIONS);
    }
}

// --- drag and drop ------------------------------------------------------------------------------

TEST_F(FileListWindow, RowsDraggedWithinAGroupKeepTheirNewOrderThroughASave)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    for (const char* name : {"r0.mp3", "r1.mp3", "r2.mp3", "r3.mp3", "r4.mp3", "r5.mp3"})
        AddRecordToAlbum(GENRE_MUSIC, Rec(name, "C:\\M", "MP3", "Mix"));
    AddRecordToAlbum(GENRE_MUSIC, Rec("o.mp3", "C:\\M", "MP3", "Other"));
    ShowAlbum("Mix");
    m_list.SetCheck(1, TRUE);
    m_frame.albumChanged = 0;

    // Row 2 onto row 4: it ends at index 3.
    Select({2});
    DragRow(2, 4);
    EXPECT_FALSE(g_bDragging);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"r0.mp3", "r1.mp3", "r3.mp3", "r2.mp3", "r4.mp3", "r5.mp3"}));
    EXPECT_GE(m_frame.albumChanged, 1);

    // Rows 1 and 3 onto row 4 of six: at 2 and 3, in their order, selected, checks kept.
    Select({1, 3});
    DragRow(1, 4);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"r0.mp3", "r3.mp3", "r1.mp3", "r2.mp3", "r4.mp3", "r5.mp3"}));
    std::vector<int> selected = SelectedRowsOf(m_list);
    EXPECT_EQ(selected, (std::vector<int>{2, 3}));
    EXPECT_TRUE(m_list.GetCheck(2));
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (GroupShape{{"Mix", {"r0.mp3", "r3.mp3", "r1.mp3", "r2.mp3", "r4.mp3", "r5.mp3"}}, {"Other", {"o.mp3"}}}));

    // Saved and loaded again, the group keeps the order.
    ASSERT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_MUSIC, GROUPING_LIBRARY));
    ResetMediaLibrary();
    ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
    CAlbumStore().LoadGenreFile(GENRE_MUSIC);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (GroupShape{{"Mix", {"r0.mp3", "r3.mp3", "r1.mp3", "r2.mp3", "r4.mp3", "r5.mp3"}}, {"Other", {"o.mp3"}}}));
}

TEST_F(FileListWindow, ALongNameMovedInTheListStaysWholeInTheAlbum)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    const std::string longName = std::string(251, 'x') + ".mp3";
    AddRecordToAlbum(GENRE_MUSIC, Rec("a.mp3", "C:\\M", "MP3", "Mix"));
    AddRecordToAlbum(GENRE_MUSIC, Rec(longName.c_str(), "C:\\M", "MP3", "Mix"));
    ShowAlbum("Mix");
    Select({1});
    DragRow(1, 0);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"Mix", {longName, "a.mp3"}}}));
}

TEST_F(FileListWindow, EveryGroupShownRefusesADropWithinTheList)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) AddRecordToAlbum(GENRE_MUSIC, Rec(name, "C:\\M", "MP3", "Mix"));
    ShowAlbum("");
    m_frame.albumChanged = 0;
    Select({0});
    DragRow(0, 2);
    EXPECT_FALSE(g_bDragging);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
    EXPECT_EQ(m_frame.albumChanged, 0);
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC), (GroupShape{{"Mix", {"a.mp3", "b.mp3", "c.mp3"}}}));

    // The search results are never dragged.
    g_bSearchMode = TRUE;
    ShowAlbum("Mix");
    g_bSearchMode = TRUE;
    Select({0});
    DragRow(0, 2);
    EXPECT_FALSE(g_bDragging);
    EXPECT_EQ(::GetCapture(), nullptr);
    g_bSearchMode = FALSE;
}

TEST_F(FileListWindow, FilesDroppedFromTheShellJoinTheLibraryOfTheirGenre)
{
    testing_support::TempFolder folder("fldrop");
    ASSERT_TRUE(::CreateDirectoryA(folder.File("Music.MP3s"), nullptr));
    std::vector<std::wstring> paths;
    for (const char* leaf : {"song.mp3", "pic.jpg", "notes.tsv", "Music.MP3s\\clip.avi"}) {
        ASSERT_TRUE(testing_support::WriteWholeFile(folder.File(leaf), {1, 2, 3}));
        paths.push_back(WidePath(folder.File(leaf)));
    }
    paths.push_back(WidePath(folder.File("Music.MP3s")));   // a folder named like a song
    paths.insert(paths.begin() + 1, WidePath(folder.File(std::string(300, 'p').c_str())));
    g_nCurGenre = GENRE_MUSIC;
    DropFilesOn(m_list.m_hWnd, paths);
    auto lib = [](int genre) {
        CString name;
        name.LoadString(IDS_LIBRARY_MUSIC + genre);
        return std::to_string(genre) + " " + (const char*)name + " ";
    };
    EXPECT_EQ(m_frame.dropped, (std::vector<std::string>{lib(0) + "song.mp3", "tab 1", lib(1) + "pic.jpg", "tab 2",
                                                         lib(2) + "clip.avi"}));
    g_nCurGenre = GENRE_MUSIC;
}

}  // namespace
