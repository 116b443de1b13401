// bench_file_list [RESULTS]: how fast the file lists fill. Shows the three genres' albums of
// 1000 records each (every group), then RESULTS (50,000) search results of the music genre: the
// first page (five times, the median counts) and every further page of 1000 rows (with the time
// of the first and the last ten pages). The same texts then go into a bare report list
// (check boxes, six columns, no row data) as the floor to compare with. Prints milliseconds per
// thousand rows for each job. Run by tools/bench-file-list.sh. The files do not exist, so the
// audio play-time readers give up at once, as for files on a drive that is gone; the video
// album uses extensions without a reader (a missing video still costs the media detector a
// start-up per row, which would swamp the list's own work).
#include "controls/ListText.h"
#include "framework/Framework.h"
#include "library/MediaLibrary.h"
#include "library/SearchResultStore.h"
#include "panes/FileListBook.h"
#include "panes/FileListCtrl.h"
#include "panes/MediaListState.h"
#include <objbase.h>
#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include <vector>

namespace {

double Now()
{
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart * 1000.0 / (double)freq.QuadPart;
}

const char* const kExts[GENRE_COUNT][3] = {{"MP3", "WAV", "WMA"}, {"JPG", "PNG", "BMP"}, {"TS", "TP", "TRP"}};

CMediaFileEntry MakeRecord(int genre, int i, const char* library)
{
    CMediaFileEntry e;
    char name[64], folder[64];
    snprintf(name, sizeof name, "file %05d.%s", i, kExts[genre][i % 3]);
    snprintf(folder, sizeof folder, "Q:\\bench\\folder %03d", i % 97);
    e.cDrive = 'Q';
    CopyFieldText(e.szFileName, name);
    CopyFieldText(e.szFolder, folder);
    CopyFieldText(e.szExt, kExts[genre][i % 3]);
    CopyFieldText(e.szLibrary, library);
    SetEntrySize(e, 1000ULL * (ULONGLONG)(i * 7919 % 100000));
    return e;
}

// The same texts into a bare report list; milliseconds.
double FillBareList(CWnd& parent, const std::vector<CMediaFileEntry>& records, int columns)
{
    CListCtrl list;
    list.Create(LVS_REPORT | WS_VISIBLE, CRect(0, 0, 800, 500), &parent, 2000);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    std::vector<int> widths = ComputeFileListColumnWidths(800, columns == FILE_LIST_SEARCH_COLUMNS);
    for (int c = 0; c < columns; ++c) list.InsertColumn(c, "", LVCFMT_LEFT, widths[c]);
    double t0 = Now();
    list.SetRedraw(FALSE);   // as the file list fills its rows
    for (const CMediaFileEntry& e : records) {
        CString size = FormatSizeKB(e.dwSizeLow, e.dwSizeHigh);
        int row = list.InsertItem(list.GetItemCount(), e.szFileName, 0);
        list.SetItemText(row, 1, e.szFolder);
        list.SetItemText(row, 2, e.szExt);
        int c = 3;
        if (columns == FILE_LIST_ALBUM_COLUMNS) list.SetItemText(row, c++, e.szLibrary);
        list.SetItemText(row, c++, size);
        list.SetItemText(row, c, "--:--");
    }
    list.SetRedraw(TRUE);
    double ms = Now() - t0;
    list.DestroyWindow();
    return ms;
}

const int kRepeats = 5;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void PrintRow(const char* job, int rows, double ms)
{
    printf("%-52s %8d %12.1f %12.2f\n", job, rows, ms, rows > 0 ? ms * 1000.0 / rows : 0.0);
}

// The list's time per thousand rows over the bare list view's for the same rows.
void PrintRatio(const char* job, int rows, double ms, int bareRows, double bareMs)
{
    double ours = rows > 0 ? ms / rows : 0.0, bare = bareRows > 0 ? bareMs / bareRows : 0.0;
    printf("ratio %-46s %8.2f\n", job, bare > 0 ? ours / bare : 0.0);
}

}  // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    int results = argc > 1 ? atoi(argv[1]) : 50000;
    if (results < 1000) results = 1000;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ExtFileContents defaults = MakeDefaultExtContents();
    for (int genre = 0; genre < GENRE_COUNT; ++genre) SetGenreExtTable(genre, defaults.aGenres[genre]);
    CAlbumStore().AllocAlbumSets();

    CWnd parent;
    parent.CreateEx(0, nullptr, "bench", WS_OVERLAPPEDWINDOW, 0, 0, 820, 520, nullptr, nullptr);

    // The three albums: 1000 records each, in ten libraries.
    std::vector<CMediaFileEntry> albumRecords[GENRE_COUNT];
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        g_nGroupingMode[genre] = GROUPING_LIBRARY;
        for (int i = 0; i < MAX_REGISTRATIONS; ++i) {
            char library[32];
            snprintf(library, sizeof library, "Library %d", i % 10);
            albumRecords[genre].push_back(MakeRecord(genre, i, library));
            AddRecordToAlbum(genre, albumRecords[genre].back());
        }
    }

    printf("%-52s %8s %12s %12s\n", "job", "rows", "ms", "ms/1000 rows");
    double albumMs = 0, albumBareMs = 0;
    int albumRows = 0;
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        static const UINT ids[GENRE_COUNT] = {FILE_LIST_MUSIC_ID, FILE_LIST_IMAGE_ID, FILE_LIST_VIDEO_ID};
        CFileListCtrl list;
        list.CreateList(CRect(0, 0, 800, 500), &parent, ids[genre], genre);
        list.LayoutColumns(800);
        g_bSearchMode = FALSE;
        double t0 = Now();
        list.ShowGroup("");
        albumMs += Now() - t0;
        albumRows += list.GetItemCount();
        list.DestroyWindow();
        albumBareMs += FillBareList(parent, albumRecords[genre], FILE_LIST_ALBUM_COLUMNS);
    }
    PrintRow("album, 3 genres x 1000 records, every group", albumRows, albumMs);
    PrintRow("  bare list view, same texts", albumRows, albumBareMs);

    // The search results: one bucket per extension of the music genre.
    BuildSearchTables(SEARCH_SLOT);
    std::vector<CMediaFileEntry> found;
    for (int i = 0; i < results; ++i) {
        found.push_back(MakeRecord(GENRE_MUSIC, i, ""));
        CMediaFileEntry* e = NewMediaFileEntry();
        *e = found.back();
        AppendSearchResult(SEARCH_SLOT, GENRE_MUSIC, i % 3, e);
    }
    CFileListCtrl list;
    list.CreateList(CRect(0, 0, 800, 500), &parent, FILE_LIST_MUSIC_ID, GENRE_MUSIC);
    list.LayoutColumns(800);
    // The first page, from the album's columns to the search results' first 1000 rows: the
    // median of kRepeats (a thousand rows take a few milliseconds, which a busy machine blurs).
    std::vector<double> firstTimes;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        g_bSearchMode = FALSE;
        list.DeleteAllRows();
        list.ShowLibraryColumn(TRUE);
        g_bSearchMode = TRUE;
        list.m_bLayoutChanged = 1;
        list.m_bContentLoaded = 0;
        double t0 = Now();
        list.ShowSearchResults();
        firstTimes.push_back(Now() - t0);
    }
    double firstMs = Median(firstTimes);
    int firstRows = list.GetItemCount();
    // Then page after page to the end; the first and the last ten pages show whether a page
    // costs more the more pages are shown.
    std::vector<double> pageTimes;
    while (list.GetItemCount() < results && (int)pageTimes.size() < results) {
        double t0 = Now();
        list.LoadSearchPage(SEARCH_SLOT, list.m_nPagesShown);
        pageTimes.push_back(Now() - t0);
    }
    double pagingMs = 0;
    for (double ms : pageTimes) pagingMs += ms;
    int pagedRows = list.GetItemCount() - firstRows;
    char job[96];
    snprintf(job, sizeof job, "search, %d results: first page (median of %d)", results, kRepeats);
    PrintRow(job, firstRows, firstMs);
    PrintRow("search: every further page", pagedRows, pagingMs);
    size_t ten = pageTimes.size() < 10 ? pageTimes.size() : 10;
    if (ten > 0) {
        double early = 0, late = 0;
        for (size_t i = 0; i < ten; ++i) {
            early += pageTimes[i];
            late += pageTimes[pageTimes.size() - ten + i];
        }
        printf("  a further page: the first %zu %.1f ms each, the last %zu %.1f ms each\n", ten, early / ten, ten, late / ten);
    }
    std::vector<CMediaFileEntry> firstPage(found.begin(), found.begin() + firstRows);
    std::vector<double> bareTimes;
    for (int repeat = 0; repeat < kRepeats; ++repeat) bareTimes.push_back(FillBareList(parent, firstPage, FILE_LIST_SEARCH_COLUMNS));
    double firstBareMs = Median(bareTimes);
    double allBareMs = FillBareList(parent, found, FILE_LIST_SEARCH_COLUMNS);
    PrintRow("  bare list view, first page's texts (median)", firstRows, firstBareMs);
    PrintRow("  bare list view, all results' texts", results, allBareMs);
    printf("\n(ratio: ms per thousand rows of the file list over the bare list view's)\n");
    PrintRatio("album / bare list view", albumRows, albumMs, albumRows, albumBareMs);
    PrintRatio("search first page / bare list view", firstRows, firstMs, firstRows, firstBareMs);
    PrintRatio("search further pages / bare list view", pagedRows, pagingMs, results, allBareMs);

    list.DestroyWindow();
    parent.DestroyWindow();
    CSearchResultStore().FreeSlot(SEARCH_SLOT);
    ResetMediaLibrary();
    CoUninitialize();
    return 0;
}
