// ctest: lang
// The file list's rows against the list view's own way of filling and sorting: the album's rows,
// and search results page after page, must hold exactly the texts, check boxes, icons, selection
// and order of a plain list view filled row by row with the same texts and sorted by the list
// view itself (by Name, then by Type, after every page), on 999, 1000, 2500 and 50,000 results
// full of ties; every header sort gives the list view's own sort of the same rows; and the Time
// column holds every row's measured play time wherever it is read, shown or not.
#include "panes/FileListCtrl.h"
#include "controls/ListText.h"
#include "panes/FileListBook.h"
#include "panes/MediaListState.h"
#include "panes/PlayTime.h"
#include "../library/LibraryTestUtil.h"
#include "FileListTestUtil.h"
#include "MediaFixtures.h"
#include "PaneTestUtil.h"
#include <gtest/gtest.h>
#include <random>
#include <stdio.h>

namespace {

using namespace file_list_test;
using pane_test::PumpPending;

// The music genre's extensions here (the Type column then holds words in two cases and numbers)
// and their buckets' count.
const char* const kExts[] = {"MP3", "WAV", "wav", "10", "9"};
const int kBuckets = 5;

// A list of the same make, size and columns as the file list, filled the way the file list
// always filled its rows (row by row, every text given at once, the play time measured as the
// row goes in) and sorted by the list view itself.
class ReferenceList {
public:
    ReferenceList(CWnd& parent, int columns) : m_columns(columns)
    {
        EXPECT_TRUE(m_list.CreateList(CRect(0, 0, 740, 480), &parent, FILE_LIST_VIDEO_ID, GENRE_MUSIC));
        if (columns == FILE_LIST_SEARCH_COLUMNS) m_list.ShowLibraryColumn(FALSE);
        m_list.LayoutColumns(740);
    }
    ~ReferenceList() { m_list.DestroyWindow(); }   // the list frees its rows' data
    // The rows of records, drawing held off meanwhile as the file list does.
    template <class Records> void Add(const Records& records, size_t first, size_t end)
    {
        m_list.SetRedraw(FALSE);
        for (size_t i = first; i < end; ++i) Add(Entry(records[i]), GENRE_MUSIC);
        m_list.SetRedraw(TRUE);
    }
    // The row of a record: its texts, its measured play time, its extension's icon, its check.
    void Add(const CMediaFileEntry& e, int genre)
    {
        ROW_VALUES values = MakeRowValues(GetExtIconIndex(genre, e.szExt), GetPlayTimeText(e), GetEntrySize(e));
        CString size = FormatSizeKB(e.dwSizeLow, e.dwSizeHigh);
        std::vector<const char*> texts = {e.szFileName, e.szFolder, e.szExt};
        if (m_columns == FILE_LIST_ALBUM_COLUMNS) texts.push_back(e.szLibrary);
        texts.push_back(size);
        texts.push_back(values.szTime);
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = m_list.GetItemCount();
        item.pszText = const_cast<char*>(texts[0]);
        item.iImage = values.nIcon;
        int row = m_list.InsertItem(&item);
        ASSERT_GE(row, 0);
        for (int c = 1; c < m_columns; ++c) m_list.SetItemText(row, c, texts[c]);
        m_list.SetItemData(row, (DWORD_PTR)NewRowData(texts.data(), m_columns, values));
        m_list.SetCheck(row, e.bChecked != 0);
    }
    void Sort(int column, BOOL ascending) { SortRowsByColumn(m_list, column, column == m_columns - 2, ascending); }
    CFileListCtrl m_list;

private:
    static const CMediaFileEntry& Entry(const CMediaFileEntry& e) { return e; }
    static const CMediaFileEntry& Entry(const CMediaFileEntry* e) { return *e; }
    int m_columns;
};

// Everything a row shows and holds, one line per row.
std::vector<std::string> RowLines(const CListCtrl& list, int columns)
{
    std::vector<std::string> lines;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        std::string line;
        for (int c = 0; c < columns; ++c) line += std::string(list.GetItemText(row, c)) + "|";
        for (int c = 0; c < columns; ++c) line += std::string(GetRowText(list, row, c)) + "|";
        LVITEMA item{};
        item.mask = LVIF_IMAGE | LVIF_STATE;
        item.iItem = row;
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK;
        list.GetItem(&item);
        char tail[96];
        const ROW_DATA* data = GetRowData(list, row);
        snprintf(tail, sizeof tail, "image %d state %x values %d %s %lu %lu", item.iImage, item.state,
                 data ? data->values.nIcon : -9, data ? data->values.szTime : "-", data ? data->values.dwSizeLow : 0ul,
                 data ? data->values.dwSizeHigh : 0ul);
        lines.push_back(line + tail);
    }
    return lines;
}

// Names (and the other column texts) drawn from small sets, so that the Name and Type columns
// are full of ties, numbers, dates and texts that differ only in case.
CMediaFileEntry RandomRecord(std::mt19937& random, int i, int* bucket)
{
    static const char* const kStems[] = {"song", "Song", "SONG", "a-b", "ab", "track", "Track 2", "z"};
    char name[64], folder[64];
    switch (random() % 4) {
    case 0: snprintf(name, sizeof name, "%u", (unsigned)(random() % 40)); break;              // numbers, "007" too
    case 1: snprintf(name, sizeof name, "%02u/%02u/20%02u", (unsigned)(random() % 3 + 1), 1u, (unsigned)(random() % 3)); break;
    default: snprintf(name, sizeof name, "%s %u", kStems[random() % 8], (unsigned)(random() % 30)); break;
    }
    if (random() % 13 == 0) snprintf(name, sizeof name, "%03u", (unsigned)(random() % 40));
    snprintf(folder, sizeof folder, "Q:\\found\\f%02d", i % 17);
    *bucket = (int)(random() % kBuckets);
    CMediaFileEntry e = Rec(name, folder, kExts[*bucket], "", 1000ULL * (random() % 5000));
    e.bChecked = random() % 5 == 0 ? 1 : 0;
    return e;
}

class FileListOrder : public library_test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        SetGenreExtensions(GENRE_MUSIC, {kExts[0], kExts[1], kExts[2], kExts[3], kExts[4]});
        g_bSearchMode = FALSE;
        g_bShowSearchSnapshot = 0;
        g_nCurGenre = GENRE_MUSIC;
        m_parent.MoveWindow(0, 0, 760, 520);
        m_parent.ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_list.CreateList(CRect(0, 0, 740, 480), &m_parent, FILE_LIST_MUSIC_ID, GENRE_MUSIC));
        m_list.LayoutColumns(740);
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
        CSearchResultStore().FreeSlot(SEARCH_SLOT);
        g_bSearchMode = FALSE;
        LibraryTest::TearDown();
    }

    // `total` search results drawn from the seed, in the buckets of their extensions; the records
    // in the order the list takes them (bucket by bucket).
    std::vector<CMediaFileEntry> MakeResults(int total, unsigned seed)
    {
        std::mt19937 random(seed);
        std::vector<std::vector<CMediaFileEntry>> buckets(kBuckets);
        EXPECT_TRUE(BuildSearchTables(SEARCH_SLOT));
        for (int i = 0; i < total; ++i) {
            int bucket = 0;
            CMediaFileEntry e = RandomRecord(random, i, &bucket);
            CMediaFileEntry* copy = NewMediaFileEntry();
            *copy = e;
            AppendSearchResult(SEARCH_SLOT, GENRE_MUSIC, bucket, copy);
            buckets[bucket].push_back(e);
        }
        std::vector<CMediaFileEntry> ordered;
        for (const auto& b : buckets) ordered.insert(ordered.end(), b.begin(), b.end());
        return ordered;
    }
    void EnterSearchMode()
    {
        g_bSearchMode = TRUE;
        m_list.m_bLayoutChanged = 1;
        m_list.m_bContentLoaded = 0;
        m_list.ShowSearchResults();
    }
    // The user's way to the next page: the page's last row clicked (selected, focused, the
    // anchor of a Shift click), then one line down.
    static void PickRow(CListCtrl& list, int row)
    {
        DeselectAllRows(list);
        list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.SendMessage(LVM_SETSELECTIONMARK, 0, row);
    }
    static void ScrollDownAt(CListCtrl& list, int row)
    {
        PickRow(list, row);
        list.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    }
    // What the user sees of the list beyond its rows: where the rows stand in a view that
    // places them (icons, the brief list; relative to the first row), the scroll bars' range
    // and place (but for the icons, which scroll by their own steps), the top row, the anchor
    // of a Shift click.
    static std::vector<int> Placement(CListCtrl& list)
    {
        std::vector<int> out;
        DWORD view = list.GetStyle() & LVS_TYPEMASK;
        if (view != LVS_REPORT) {
            POINT first{};
            list.SendMessage(LVM_GETITEMPOSITION, 0, (LPARAM)&first);
            for (int row = 0; row < list.GetItemCount(); ++row) {
                POINT at{};
                list.SendMessage(LVM_GETITEMPOSITION, row, (LPARAM)&at);
                out.push_back(at.x - first.x);
                out.push_back(at.y - first.y);
            }
        }
        for (int bar : {SB_HORZ, SB_VERT}) {
            if (view == LVS_ICON) break;
            SCROLLINFO info{sizeof info, SIF_ALL};
            list.GetScrollInfo(bar, &info);
            out.insert(out.end(), {info.nMin, info.nMax, info.nPos});   // its page follows the list's own header
        }
        out.push_back(list.GetTopIndex());
        out.push_back((int)list.SendMessage(LVM_GETSELECTIONMARK));
        return out;
    }
    // The view of the list and of a plain list, as the panel sets a view mode.
    void ApplyView(int mode, CListCtrl& reference)
    {
        g_nViewMode = mode;
        m_list.ApplyViewStyle();
        static const DWORD kStyles[] = {LVS_ICON, LVS_LIST, LVS_REPORT};
        reference.ModifyStyle(LVS_TYPEMASK, kStyles[mode]);
        if (mode == VIEW_MODE_PREVIEW) reference.SendMessage(LVM_ARRANGE, LVA_DEFAULT);
    }

    pane_test::FakeFrame m_frame;
    pane_test::CRecorderWnd m_parent{"file list order test"};
    CFileListCtrl m_list;
};

// Every page of the search results, shown as the user pages through them in the detail and the
// brief view, holds the rows of a list that took the same records page by page and sorted
// itself after each page, and stands where that list's rows stand.
TEST_F(FileListOrder, EveryPageOfSearchResultsMatchesTheListViewsOwnSort)
{
    for (int view : {VIEW_MODE_DETAIL, VIEW_MODE_BRIEF}) {
        for (int total : {999, 1000, 2500}) {
            SCOPED_TRACE(view * 10000 + total);
            CSearchResultStore().FreeSlot(SEARCH_SLOT);
            std::vector<CMediaFileEntry> records = MakeResults(total, 7u + (unsigned)total);
            ReferenceList reference(m_parent, FILE_LIST_SEARCH_COLUMNS);
            ApplyView(view, reference.m_list);
            EnterSearchMode();
            int added = 0;
            auto referencePage = [&] {
                int end = std::min(added + 1000, total);
                reference.Add(records, added, end);
                added = end;
                reference.Sort(0, TRUE);
                reference.Sort(2, TRUE);
            };
            referencePage();
            ASSERT_EQ(RowLines(m_list, FILE_LIST_SEARCH_COLUMNS), RowLines(reference.m_list, FILE_LIST_SEARCH_COLUMNS));
            EXPECT_EQ(Placement(m_list), Placement(reference.m_list));
            std::vector<int> widths;
            for (int c = 0; c < FILE_LIST_SEARCH_COLUMNS; ++c) widths.push_back(m_list.GetColumnWidth(c));
            if (view == VIEW_MODE_DETAIL) EXPECT_EQ(widths, ComputeFileListColumnWidths(740, TRUE));
            EXPECT_EQ(m_list.m_wndHeader.m_nSortColumn, 2);
            EXPECT_TRUE(m_list.m_wndHeader.m_bSortAscending);
            while (added < total) {
                int last = added - 1;
                // The reference takes its page with the same row picked and scrolls after it,
                // as the list does.
                PickRow(reference.m_list, last);
                referencePage();
                reference.m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
                ScrollDownAt(m_list, last);
                ASSERT_EQ(RowLines(m_list, FILE_LIST_SEARCH_COLUMNS), RowLines(reference.m_list, FILE_LIST_SEARCH_COLUMNS))
                    << "after the page that ends at " << added;
                EXPECT_EQ(Placement(m_list), Placement(reference.m_list));
                EXPECT_EQ(m_list.m_wndHeader.m_nSortColumn, 2);
            }
            ScrollDownAt(m_list, total - 1);
            EXPECT_EQ(m_list.GetItemCount(), total) << "nothing after the last page";
        }
    }
    g_nViewMode = VIEW_MODE_DETAIL;
}

// Icons keep the place they got when they came: in the preview the pages are added as before
// and the whole list sorted, so each icon stands where it always stood. The other list is told
// of a change to its rows (a sort that moves nothing) before each page, which makes it sort
// the whole list.
TEST_F(FileListOrder, PreviewIconsOfEveryPageStandWhereTheWholeListSortPutsThem)
{
    MakeResults(2500, 2500u);
    CFileListCtrl other;
    ASSERT_TRUE(other.CreateList(CRect(0, 0, 740, 480), &m_parent, FILE_LIST_VIDEO_ID, GENRE_MUSIC));
    other.LayoutColumns(740);
    g_nViewMode = VIEW_MODE_PREVIEW;
    for (CFileListCtrl* list : {&m_list, &other}) {
        list->ApplyViewStyle();
        g_bSearchMode = TRUE;
        list->m_bLayoutChanged = 1;
        list->m_bContentLoaded = 0;
        list->ShowSearchResults();
    }
    auto nothingMoves = [](LPARAM, LPARAM, LPARAM) -> int { return 0; };
    for (int last : {999, 1999}) {
        other.SortItems(nothingMoves, 0);
        ScrollDownAt(other, last);
        ScrollDownAt(m_list, last);
        ASSERT_EQ(RowLines(m_list, FILE_LIST_SEARCH_COLUMNS), RowLines(other, FILE_LIST_SEARCH_COLUMNS));
        EXPECT_EQ(Placement(m_list), Placement(other));
    }
    other.DestroyWindow();
    g_nViewMode = VIEW_MODE_DETAIL;
}

// Fifty thousand results paged through to the end: the rows and their order are those of the
// list view sorting all of them at once (its sort keeps equal rows in the order it was given).
TEST_F(FileListOrder, FiftyThousandResultsPagedToTheEndMatchTheListViewsOwnSort)
{
    const int total = 50000;
    std::vector<CMediaFileEntry> records = MakeResults(total, 50000u);
    EnterSearchMode();
    for (int rows = 1000; rows < total; rows += 1000) {
        ScrollDownAt(m_list, rows - 1);
        ASSERT_EQ(m_list.GetItemCount(), rows + 1000);
        if (rows == 2000) {
            // A page in between against the list view's sort of the pages so far.
            ReferenceList partial(m_parent, FILE_LIST_SEARCH_COLUMNS);
            partial.Add(records, 0, 3000);
            partial.Sort(0, TRUE);
            partial.Sort(2, TRUE);
            m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);   // the reference has none
            ASSERT_EQ(RowLines(m_list, FILE_LIST_SEARCH_COLUMNS), RowLines(partial.m_list, FILE_LIST_SEARCH_COLUMNS));
        }
    }
    ReferenceList reference(m_parent, FILE_LIST_SEARCH_COLUMNS);
    reference.Add(records, 0, records.size());
    reference.Sort(0, TRUE);
    reference.Sort(2, TRUE);
    m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(RowLines(m_list, FILE_LIST_SEARCH_COLUMNS), RowLines(reference.m_list, FILE_LIST_SEARCH_COLUMNS));
}

// The album's rows, every group or one, and every header sort of them (each column, both ways,
// as the mouse clicks the captions) against the list view's own sort of the same rows.
TEST_F(FileListOrder, AlbumRowsAndEveryHeaderSortMatchTheListViewsOwnSort)
{
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    std::mt19937 random(33);
    std::vector<CMediaFileEntry> all;
    for (int i = 0; i < 2500; ++i) {
        int bucket = 0;
        CMediaFileEntry e = RandomRecord(random, i, &bucket);
        snprintf(e.szFolder, sizeof e.szFolder, "Q:\\album\\%d", i);   // each file once, names repeat
        if (i % 11 == 0) CopyFieldText(e.szExt, "OGG");                       // not in the table: the last icon
        CopyFieldText(e.szLibrary, i % 3 ? "Mix" : i % 2 ? "mix" : "007");
        ASSERT_TRUE(AddRecordToAlbum(GENRE_MUSIC, e));
    }
    for (const char* group : {"", "Mix"}) {
        SCOPED_TRACE(group);
        m_list.DeleteAllRows();
        m_list.ShowGroup(group);
        ReferenceList reference(m_parent, FILE_LIST_ALBUM_COLUMNS);
        std::vector<const CMediaFileEntry*> records = CollectGroupRecords(GENRE_MUSIC, group);
        reference.Add(records, 0, records.size());
        ASSERT_EQ(RowLines(m_list, FILE_LIST_ALBUM_COLUMNS), RowLines(reference.m_list, FILE_LIST_ALBUM_COLUMNS));
        for (int column = 0; column < FILE_LIST_ALBUM_COLUMNS; ++column) {
            for (BOOL ascending : {TRUE, FALSE}) {
                SCOPED_TRACE(column * 2 + ascending);
                pane_test::ClickCaption(m_list.m_wndHeader, column);
                ASSERT_EQ(m_list.m_nSortCol, column);
                ASSERT_EQ(m_list.m_bSortAsc, ascending);
                reference.Sort(column, ascending);
                ASSERT_EQ(RowLines(m_list, FILE_LIST_ALBUM_COLUMNS), RowLines(reference.m_list, FILE_LIST_ALBUM_COLUMNS));
            }
        }
    }
}

// Real media files: the Time column of every row, shown or far below the window, reads the
// measured time; sorting by it, a row's record, its snapshot and the album rewritten from the
// rows all carry those times.
TEST_F(FileListOrder, EveryRowsTimeIsMeasuredWhereverItIsRead)
{
    using testing_support::MakeMp3;
    using testing_support::MakeWav;
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    std::string folder(m_folder.Path());
    std::vector<std::string> expected;
    for (int i = 0; i < 120; ++i) {
        char name[32];
        const char* ext = i % 4 == 0 ? "WAV" : i % 4 == 3 ? "WMA" : "MP3";
        snprintf(name, sizeof name, "t%03d.%s", (i * 37) % 120, ext);
        if (i % 4 == 0) {
            testing_support::WavSpec wav;
            wav.avgBytesPerSec = 1000;
            wav.dataBytes = 1000u * (unsigned)(i % 7 + 60 * (i % 3));
            ASSERT_TRUE(testing_support::WriteBytes(folder + "\\" + name, MakeWav(wav)));
        } else if (i % 4 != 3 && i % 10 != 5) {   // every tenth-and-fifth MP3 is missing
            testing_support::Mp3Spec mp3;
            mp3.bitRateIndex = 1 + i % 14;
            mp3.totalBytes = 4000 + 977 * (size_t)i;
            ASSERT_TRUE(testing_support::WriteBytes(folder + "\\" + name, MakeMp3(mp3)));
        }
        CMediaFileEntry e = Rec(name, folder.c_str(), ext, "Timed", 1000, "9:99");
        ASSERT_TRUE(AddRecordToAlbum(GENRE_MUSIC, e));
        expected.push_back((const char*)GetPlayTimeText(e));
    }
    m_list.ShowGroup("Timed");
    ASSERT_EQ(m_list.GetItemCount(), 120);
    // Rows far below the window first: their records, values and snapshots.
    for (int row : {119, 90, 60}) {
        CMediaFileEntry e;
        ASSERT_TRUE(m_list.GetRowEntry(row, &e));
        EXPECT_EQ(std::string(e.szPlayTime), expected[row]) << row;
        ROW_VALUES values{};
        ASSERT_TRUE(m_list.GetRowValues(row - 1, &values));
        EXPECT_EQ(std::string(values.szTime), expected[row - 1]);
        CFileListRow snapshot = SnapshotRow(m_list, row - 2);
        EXPECT_EQ(std::string(snapshot.Text(5)), expected[row - 2]);
        EXPECT_EQ(std::string(snapshot.values.szTime), expected[row - 2]);
    }
    std::vector<std::string> shown;
    for (int row = 0; row < 120; ++row) shown.push_back((const char*)m_list.GetItemText(row, 5));
    EXPECT_EQ(shown, expected);

    // Sorted by Time (the list view's sort of the measured texts), the order goes into the album.
    ReferenceList reference(m_parent, FILE_LIST_ALBUM_COLUMNS);
    std::vector<const CMediaFileEntry*> timed = CollectGroupRecords(GENRE_MUSIC, "Timed");
    reference.Add(timed, 0, timed.size());
    m_list.DeleteAllRows();
    m_list.ShowGroup("Timed");
    m_list.OnColumnClick(5);
    reference.Sort(5, TRUE);
    ASSERT_EQ(RowLines(m_list, FILE_LIST_ALBUM_COLUMNS), RowLines(reference.m_list, FILE_LIST_ALBUM_COLUMNS));
    std::vector<std::string> stored;
    for (const CMediaFileEntry* e : CollectGroupRecords(GENRE_MUSIC, "Timed"))
        stored.push_back(std::string(e->szFileName) + " " + e->szPlayTime);
    std::vector<std::string> rows;
    for (int row = 0; row < 120; ++row) rows.push_back(std::string(GetRowText(reference.m_list, row, 0)) + " " +
                                                       GetRowText(reference.m_list, row, 5));
    EXPECT_EQ(stored, rows);

    // Search rows measure their times the same way.
    ASSERT_TRUE(BuildSearchTables(SEARCH_SLOT));
    for (const CMediaFileEntry* e : CollectGroupRecords(GENRE_MUSIC, "Timed")) {
        CMediaFileEntry* copy = NewMediaFileEntry();
        *copy = *e;
        CopyFieldText(copy->szPlayTime, "");
        AppendSearchResult(SEARCH_SLOT, GENRE_MUSIC, 0, copy);
    }
    EnterSearchMode();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        CMediaFileEntry e;
        ASSERT_TRUE(m_list.GetRowEntry(row, &e));
        EXPECT_EQ(std::string(e.szPlayTime), (const char*)GetPlayTimeText(e)) << row;
        EXPECT_EQ(std::string(m_list.GetItemText(row, 4)), (const char*)GetPlayTimeText(e)) << row;
    }
}

}  // namespace
