/*
 * Drives the list control that shows one genre's media files, either the records of an album group
 * or pages of search results, and carries out what the user does to the rows. A row keeps its
 * texts and values in a ROW_DATA reached through the item parameter; actions rebuild a
 * CMediaFileEntry from it, and the table functions match it by file name and folder. g_bSearchMode
 * decides what a check mark means: registered in the album for search rows, in the play list for
 * album rows. A click on a check box stores the row in m_nChangedRow and posts a notification, so
 * OnViewNotify finishes the work after the list view has flipped the box. Bulk actions work on the
 * selection, and some of them shrink it first so that later steps see just the accepted rows.
 */
#include "panes/FileListCtrl.h"
#include "controls/CheckListCtrl.h"
#include "controls/ListText.h"
#include "controls/OrderedMerge.h"
#include "controls/TreeGridSite.h"
#include "framework/Framework.h"
#include "framework/Resources.h"
#include "library/SearchResultStore.h"
#include "panes/AlbumGroupListCtrl.h"
#include "panes/AlbumTables.h"
#include "panes/FileListBook.h"
#include "panes/FileListPanelLogic.h"
#include "controls/ListColumns.h"
#include "panes/MediaListState.h"
#include "panes/PaneFrame.h"
#include "panes/PaneNotify.h"
#include "panes/PlayTime.h"
#include "res/resource.h"
#include <string.h>

IMPLEMENT_DYNAMIC(CFileListCtrl, CListCtrl)

const char CFileListCtrl::kColumnSpec[] = ",0;,0;,0;,0;,0;,0";

namespace {

// Size has index 4 in the six-column album layout the list is created with (Name, Position, Type,
// Library, Size, Time). Without the Library column it has index 3, so this value holds for
// creation only.
const int kSizeColumnAtCreation = 4;

// The loaded string table is the Korean one.
BOOL IsKoreanTable()
{
    // The table is recognised by its own language name. The answer decides the argument order in
    // ShowLoadStatus, and a string that cannot be loaded counts as not Korean.
    std::wstring language;
    return AfxLoadStringW(IDS_LANGUAGE, language) && language == L"\xD55C\xAD6D\xC5B4";
}

CString LoadText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFileListCtrl, CListCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_SETFOCUS()
    ON_WM_CONTEXTMENU()
    ON_WM_RBUTTONDOWN()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClickNotify)
    ON_NOTIFY_REFLECT(NM_CLICK, OnCheckClick)
    ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnListKeyDown)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, OnGetDispInfo)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOW, OnGetDispInfo)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

CFileListCtrl::CFileListCtrl() = default;

CFileListCtrl::~CFileListCtrl()
{
    // The window must go while the object is still a CFileListCtrl: OnDestroy frees the data of
    // the rows, and once the base class destructor runs, the handlers of this class are no longer
    // reached.
    if (m_hWnd) DestroyWindow();
}

BOOL CFileListCtrl::CreateList(const RECT& rect, CWnd* pParent, UINT nID, int genre)
{
    m_nGenre = genre;
    // The panel owns the icon and thumbnail lists it gives the list (and replaces the thumbnails
    // at every run): the list only borrows them.
    if (!Create(LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_VISIBLE | WS_TABSTOP | WS_BORDER, rect,
                pParent, nID))
        return FALSE;
    // PreSubclassWindow may already have run during Create and found no header. Calling it again
    // is harmless, because it returns at once when m_wndHeader is attached.
    PreSubclassWindow();   // the header exists only now
    SetExtendedStyle(LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    DragAcceptFiles(TRUE);
    // The columns go in with drawing held: the list is laid out once, not once a column.
    SetRedraw(FALSE);
    // The result is kept and returned only after drawing is switched on again, so a failure to add
    // the columns does not leave the window with drawing held.
    BOOL headings = SetHeadings(kColumnSpec);
    SetRedraw(TRUE);
    return headings;
}

void CFileListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // Makes the method repeatable: it does nothing when the header is attached already or when
    // there is no window to ask for one.
    if (m_wndHeader.m_hWnd || !m_hWnd) return;
    HWND header = (HWND)SendMessage(LVM_GETHEADER);
    if (!header || !m_wndHeader.SubclassWindow(header)) return;
    m_wndHeader.m_nListKind = HEADER_KIND_MEDIA;
    m_wndHeader.m_bSearchLayout = 1;
}

BOOL CFileListCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    int count = m_pMoveLibraryNames ? (int)m_pMoveLibraryNames->size() : 0;
    // The whole wParam is compared here because these ids do not fit in 16 bits. Id 100000 is
    // 0x186A0, whose low word is 34464, so the LOWORD switch below would take it for a different
    // command.
    if (wParam >= MOVE_COMMAND_FIRST && wParam <= MOVE_COMMAND_LAST) {
        int index = MoveCommandLibraryIndex(wParam, count);
        // An id inside the range but past the names gives -1. Then nothing moves, yet the menu is
        // still released below and the command counts as handled.
        if (index >= 0) {
            MoveSelectedToLibrary((*m_pMoveLibraryNames)[index]);
            GetPaneFrame()->SetAlbumChanged();
        }
        // Released after the move, because MoveSelectedToLibrary is handed a name that lives in
        // m_pMoveLibraryNames.
        if (m_pMenuOwner) m_pMenuOwner->FreeMoveMenu();
        return TRUE;
    }
    switch (LOWORD(wParam)) {
    case FILE_LIST_CMD_REGISTER_PLAYLIST:
    case FILE_LIST_CMD_UNREGISTER_PLAYLIST:
    case FILE_LIST_CMD_DELETE:
    case FILE_LIST_CMD_REGISTER_ALBUM:
    case FILE_LIST_CMD_UNREGISTER_ALBUM:
        // A high word of 0 means a menu command and not a control's notification. The second test
        // also rejects a 64-bit wParam with bits set above the low 32, which HIWORD does not look
        // at. Accepted commands are passed to the parent unchanged.
        if (HIWORD(wParam) == 0 && wParam <= 0xFFFF) {
            if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, wParam, lParam);
            return TRUE;
        }
        break;
    }
    return CListCtrl::OnCommand(wParam, lParam);
}

void CFileListCtrl::OnDestroy()
{
    // The rows go first, while the window still answers for its item parameters; after the default
    // handling their ROW_DATA could no longer be reached from here.
    DeleteAllRows();
    DestroyOwnCheckBoxImages();  // the panel keeps the icons and thumbnails; the check boxes go
    Default();
}

// ---------------------------------------------------------------------------------------------
// Row storage

BOOL CFileListCtrl::SetHeadings(const char* spec)
{
    return AppendSpecColumns(*this, spec, m_nColumnCount, kSizeColumnAtCreation);
}

int CFileListCtrl::InsertRowAt(int row, const ROW_VALUES& values, const char* const* texts, int count)
{
    return InsertRow(row, values, texts, count, FALSE, nullptr);
}

// Inserts one row and hands it a new ROW_DATA, which belongs to the row from then on. Returns the
// index the list view gave it, or -1 on failure, in which case the data is freed and *ppData stays
// untouched. With bPendingTime the last column is left for OnGetDispInfo to fill.
int CFileListCtrl::InsertRow(int row, const ROW_VALUES& values, const char* const* texts, int count, BOOL bPendingTime,
                             ROW_DATA** ppData)
{
    // The texts of every column ("" where none is given), on the stack for the usual columns.
    const char* fixed[FILE_LIST_ALBUM_COLUMNS + 2];
    std::vector<const char*> more;
    // At least one slot is prepared even when the list has no columns, because all[0] is used as
    // the item's own text below.
    int columns = m_nColumnCount > 0 ? m_nColumnCount : 1;
    const char** all = fixed;
    if (columns > (int)(sizeof fixed / sizeof fixed[0])) {
        more.resize(columns);
        all = more.data();
    }
    for (int i = 0; i < columns; ++i) all[i] = i < count && texts && texts[i] ? texts[i] : "";
    bPendingTime = bPendingTime && m_nColumnCount >= 3;
    ROW_DATA* data = bPendingTime ? NewRowDataWithPendingTime(all, m_nColumnCount, values)
                                  : NewRowData(all, m_nColumnCount, values);
    // The row comes with its data in one request; a pending time is asked for by the list view
    // when the cell is drawn or read (OnGetDispInfo).
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<char*>(all[0]);
    item.iImage = values.nIcon;
    item.lParam = (LPARAM)data;
    // The row's requests go straight to the list view: nothing of this list handles them, and a
    // page sends thousands.
    if (!m_nPageInserts) ForgetPageOrder();
    // DefWindowProc goes past this class's WindowProc, so the check there does not notice the new
    // row. That is why the page order is dropped by hand just before, except while AddSearchPage
    // inserts rows and keeps the order itself.
    int inserted = (int)DefWindowProc(LVM_INSERTITEMA, 0, (LPARAM)&item);
    if (inserted < 0) {
        DeleteRowData(data);
        return -1;
    }
    int timeColumn = bPendingTime ? m_nColumnCount - 1 : -1;
    // Column 0 came with the item, so the cells start at 1. They are addressed by the returned
    // index, not the requested one, since the list view may place a row elsewhere, for example
    // when the request lies past the end.
    for (int column = 1; column < m_nColumnCount; ++column) {
        LVITEMA cell{};
        cell.iSubItem = column;
        cell.pszText = column == timeColumn ? LPSTR_TEXTCALLBACKA : const_cast<char*>(all[column]);
        DefWindowProc(LVM_SETITEMTEXTA, (WPARAM)inserted, (LPARAM)&cell);
    }
    if (ppData) *ppData = data;
    return inserted;
}

void CFileListCtrl::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The A and W forms differ only in the text's type.
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR)->item;
    // Only the last column, Time, is answered. The other cells were given their text when the row
    // was inserted, so they raise no request that needs an answer here.
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0 || item.iSubItem != m_nColumnCount - 1) return;
    ROW_DATA* data = GetRowData(*this, item.iItem);
    // Measured before szTime is read, because InsertEntryRow creates rows with an empty time.
    MeasureRowTime(data);
    const char* time = data ? data->values.szTime : "";
    // The two forms differ when the text does not fit: the wide conversion fails and the cell
    // becomes empty, while lstrcpynA cuts the text. Both leave the buffer terminated.
    if (pNMHDR->code == LVN_GETDISPINFOW) {
        LPWSTR text = reinterpret_cast<LPWSTR>(item.pszText);
        if (!MultiByteToWideChar(CP_ACP, 0, time, -1, text, item.cchTextMax)) text[0] = 0;
        text[item.cchTextMax - 1] = 0;
    } else {
        lstrcpynA(item.pszText, time, item.cchTextMax);
    }
}

int CFileListCtrl::AddRow(const ROW_VALUES& values, const char* const* texts, int count)
{
    return InsertRowAt(GetItemCount(), values, texts, count);
}

void CFileListCtrl::SetRowData(int row, const char* const* texts, int count, const ROW_VALUES& values)
{
    // The new data belongs to the row from here on. Data the row held before is not freed by this
    // call; FreeRowData does that.
    SetItemData(row, (DWORD_PTR)NewRowData(texts, count, values));
}

BOOL CFileListCtrl::SetCellText(int row, int column, const char* text)
{
    return SetRowCellText(*this, row, column, text);
}

BOOL CFileListCtrl::GetRowValues(int row, ROW_VALUES* pValues) const
{
    ROW_DATA* pData = GetRowData(*this, row);
    if (!pData || !pValues) return FALSE;
    // Reading the values may cost a file access, since a time still pending is measured now so
    // that the copy below carries it.
    MeasureRowTime(pData);
    *pValues = pData->values;
    return TRUE;
}

void CFileListCtrl::FreeRowData(int row)
{
    DeleteRowData(GetRowData(*this, row));
    // The parameter is cleared so that whatever reads the row before it disappears finds no data
    // instead of a freed pointer.
    SetItemData(row, 0);
}

void CFileListCtrl::DeleteRow(int row)
{
    // The data has to be freed while the item exists, because the row's parameter is the way to
    // it.
    FreeRowData(row);
    DeleteItem(row);
}

void CFileListCtrl::DeleteAllRows()
{
    if (!m_hWnd) return;
    for (int row = GetItemCount() - 1; row >= 0; --row) FreeRowData(row);
    DeleteAllItems();
    // With no album rows left, RewriteShownGroup must refuse: storing the empty list would wipe
    // the records of the group named in m_strShownGroup. ShowGroup sets the flag again.
    m_bAlbumRows = FALSE;
}

// ---------------------------------------------------------------------------------------------
// Records and rows

int CFileListCtrl::AddEntryRow(const CMediaFileEntry& entry)
{
    return InsertEntryRow(GetItemCount(), entry);
}

int CFileListCtrl::InsertEntryRow(int at, const CMediaFileEntry& entry, ROW_DATA** ppData)
{
    // The play time is measured when the row is shown or read (the file is read then).
    CString size = FormatSizeKB(entry.dwSizeLow, entry.dwSizeHigh);
    ROW_VALUES values = MakeRowValues(GetIconIndex(entry.szExt), "", GetEntrySize(entry));
    const char* texts[FILE_LIST_ALBUM_COLUMNS];
    int n = 0;
    texts[n++] = entry.szFileName;
    texts[n++] = entry.szFolder;
    texts[n++] = entry.szExt;
    // The texts must line up with the columns of the current layout. In album mode six are filled,
    // with Size at 4 and Time at 5; in search mode Library is left out, so there are five, with
    // Size at 3 and Time at 4.
    if (!g_bSearchMode) texts[n++] = entry.szLibrary;
    texts[n++] = size;
    texts[n++] = "";
    int row = InsertRow(at, values, texts, n, TRUE, ppData);
    if (row >= 0 && entry.bChecked) SetCheck(row, TRUE);   // a new row starts unchecked
    return row;
}

// Builds a record from column texts, which may be the stored ones or those on display. With
// bTextsOnly the size, play time and check stay at their defaults and no file is read, which is
// enough where just the name, folder or library matters.
void CFileListCtrl::FillEntry(int row, const char* const* texts, int count, CMediaFileEntry* pEntry, BOOL bTextsOnly) const
{
    auto text = [&](int column) { return column < count && texts[column] ? texts[column] : ""; };
    *pEntry = CMediaFileEntry();
    CopyFieldText(pEntry->szFileName, text(0));
    CopyFieldText(pEntry->szFolder, text(1));
    pEntry->cDrive = pEntry->szFolder[0];
    CopyFieldText(pEntry->szExt, text(2));
    // Search rows have no Library column, so the genre's own library name stands in. The string
    // ids must therefore follow each other in genre order, starting at IDS_LIBRARY_MUSIC.
    if (g_bSearchMode) CopyFieldText(pEntry->szLibrary, LoadText(IDS_LIBRARY_MUSIC + m_nGenre));
    else CopyFieldText(pEntry->szLibrary, text(FILE_LIST_LIBRARY_COLUMN));
    if (bTextsOnly) return;
    if (ROW_DATA* pData = GetRowData(*this, row)) {
        MeasureRowTime(pData);
        pEntry->dwSizeLow = pData->values.dwSizeLow;
        pEntry->dwSizeHigh = pData->values.dwSizeHigh;
        CopyFieldText(pEntry->szPlayTime, pData->values.szTime);
    }
    // In search mode the box means registered, not chosen for playing, so it is not copied into
    // the record and bChecked keeps its default.
    if (!g_bSearchMode) pEntry->bChecked = GetCheck(row) ? 1 : 0;
}

BOOL CFileListCtrl::GetRowEntry(int row, CMediaFileEntry* pEntry) const
{
    const ROW_DATA* pData = GetRowData(*this, row);
    if (!pData || !pEntry) return FALSE;
    FillEntry(row, pData->ppTexts, pData->nTextCount, pEntry);
    return TRUE;
}

BOOL CFileListCtrl::GetRowEntryWithSize(int row, CMediaFileEntry* pEntry) const
{
    // Needs a valid row but no ROW_DATA, as the texts are read back from the list view. Reading
    // the last column may raise OnGetDispInfo and so measure the play time.
    if (!pEntry || row < 0 || row >= GetItemCount()) return FALSE;
    std::vector<CString> shown;
    for (int column = 0; column < m_nColumnCount; ++column) shown.push_back(GetItemText(row, column));
    // The pointers are collected only once the vector of strings is complete, because growing that
    // vector may move the strings they point into.
    std::vector<const char*> texts;
    for (const CString& s : shown) texts.push_back(s);
    FillEntry(row, texts.data(), (int)texts.size(), pEntry);
    return TRUE;
}

BOOL CFileListCtrl::GetRowText(int row, CMediaFileEntry* pEntry) const
{
    // The texts only: no play time is measured for it.
    const ROW_DATA* pData = GetRowData(*this, row);
    if (!pData || !pEntry) return FALSE;
    FillEntry(row, pData->ppTexts, pData->nTextCount, pEntry, TRUE);
    return TRUE;
}

bool CFileListCtrl::IsSameFile(const CMediaFileEntry& a, const CMediaFileEntry& b)
{
    return ::IsSameFile(a, b);
}

int CFileListCtrl::GetIconIndex(const char* ext) const
{
    return GetExtIconIndex(m_nGenre, ext);
}

// ---------------------------------------------------------------------------------------------
// Showing

void CFileListCtrl::ShowGroup(const char* groupName)
{
    // A layout change is noted in m_bLayoutChanged and carried out at the next showing.
    // ShowSearchResults uses up the same flag to take the Library column away.
    if (m_bLayoutChanged) {
        m_bLayoutChanged = 0;
        ShowLibraryColumn(TRUE);
    }
    m_strShownGroup = groupName ? groupName : "";
    // In album mode this field holds the grouping the rows were loaded under, which
    // RewriteShownGroup compares with the current one. LoadFirstSearchPage stores the result slot
    // in the same field.
    m_nShownSet = g_nGroupingMode[m_nGenre];
    const CFileGroup* empty = nullptr;
    std::vector<const CMediaFileEntry*> records = CollectGroupRecords(m_nGenre, m_strShownGroup, &empty);
    SetRedraw(FALSE);
    // Rows are appended to those already present, so a caller that wants only this group empties
    // the list first, as AddEntryIfNew does. A row that cannot be inserted does not advance the
    // position.
    int row = GetItemCount();
    for (const CMediaFileEntry* e : records)
        if (InsertEntryRow(row, *e) >= 0) ++row;
    SetRedraw(TRUE);
    m_bAlbumRows = TRUE;
    // The name of the first empty group is kept in globals, since a group without files has no row
    // that could stand for it.
    if (empty) {
        g_bEmptyGroupShown = 1;
        CopyFieldText(g_szEmptyGroupName, empty->szName);
    }
}

const SearchExtRecord* CFileListCtrl::ShownSearchRecord(int slot) const
{
    // Null comes back for a missing set, a genre outside the set and a record without buckets.
    // Callers test just the pointer and may then walk the buckets directly.
    const SearchResultSet* set = GetSearchResultSet(g_bShowSearchSnapshot ? SEARCH_SNAPSHOT : SEARCH_LIVE, slot);
    if (!set || !set->pGenres || m_nGenre >= set->nGenres) return nullptr;
    const SearchExtRecord* record = &set->pGenres[m_nGenre];
    return record->pBuckets && record->nBuckets > 0 ? record : nullptr;
}

namespace {
int CountRecordResults(const SearchExtRecord* record)
{
    int total = 0;
    for (int i = 0; record && i < record->nBuckets; ++i) total += record->pBuckets[i].nCount;
    return total;
}
}  // namespace

void CFileListCtrl::ShowSearchResults()
{
    // The results are loaded once per m_bContentLoaded; a later call only shows the status line
    // again and leaves the rows and the user's sorting alone.
    if (!m_bContentLoaded) {
        EnsureGrouping(GROUPING_EXT);
        SetRedraw(FALSE);
        // The rows go before the column does, because removing a column does not change the texts
        // held in the ROW_DATA of existing rows.
        DeleteAllRows();
        if (m_bLayoutChanged) {
            m_bLayoutChanged = 0;
            ShowLibraryColumn(FALSE);
        }
        SetRedraw(TRUE);
        // Both must be reset before the load: LoadFirstSearchPage adds its pages to m_nPagesShown
        // and can only set m_bSearchPaged to TRUE, so values of an earlier search would survive.
        m_nPagesShown = 0;
        m_bSearchPaged = FALSE;
        LoadFirstSearchPage(SEARCH_SLOT);
        m_bContentLoaded = 1;
    }
    SearchPageStatus status = SearchLoadStatus(GetItemCount(), CountRecordResults(ShownSearchRecord(SEARCH_SLOT)));
    if (status.nID) ShowLoadStatus(status.nID, status.nTotal, status.nLeft);
}

namespace {
// What orders a page's rows: the Type text, then the Name text.
struct PageKey {
    // Both pointers are borrowed, from a search record for a new row and from ROW_DATA for a shown
    // one, so a key may not outlive what it was taken from.
    const char* type;
    const char* name;
};
struct PageRow {
    PageKey key;
    const CMediaFileEntry* entry;
};
PageKey KeyOfRow(const ROW_DATA* data)
{
    return {GetRowDataText(data, 2), GetRowDataText(data, 0)};
}
}  // namespace

// Adds the results with ordinals [first, end) and leaves the list sorted by Type, then Name. When
// the rows are still in the remembered page order, only the new page is sorted and merged in;
// otherwise everything is appended and sorted anew.
void CFileListCtrl::AddSearchPage(int slot, int first, int end)
{
    std::vector<const CMediaFileEntry*> page;
    const SearchExtRecord* record = ShownSearchRecord(slot);
    int ordinal = 0;
    for (int b = 0; record && b < record->nBuckets && ordinal < end; ++b) {
        const SearchBucket& bucket = record->pBuckets[b];
        if (ordinal + bucket.nCount <= first) {   // the whole bucket lies before the page
            ordinal += bucket.nCount;
            continue;
        }
        // Ordinals run on across buckets. With buckets of 600 and 700 records and the range [1000,
        // 1300), the first bucket is skipped whole, the walk through the second starts at ordinal
        // 600, passes 400 records and collects the remaining 300.
        for (const CMediaFileEntry* e = bucket.pHead; e && ordinal < end; e = e->pNext, ++ordinal)
            if (ordinal >= first) page.push_back(e);
    }
    // An empty list is trivially in page order, so the first page can take the merging path as
    // well.
    if (GetItemCount() == 0) {
        m_pageOrder.clear();
        m_bPageOrderKnown = TRUE;
    }
    // Icons keep the place they were given when they came: in the preview the rows are appended
    // and sorted as a whole, so that each stands where it always stood.
    DWORD view = GetStyle() & LVS_TYPEMASK;
    if (!m_bPageOrderKnown || m_pageOrder.size() != (size_t)GetItemCount() || (view != LVS_REPORT && view != LVS_LIST)) {
        // The rows are not the pages as loaded (sorted by a column since, or changed): the list
        // view sorts them all, by Name and then by Type.
        SetRedraw(FALSE);
        for (const CMediaFileEntry* e : page) AddEntryRow(*e);
        SetRedraw(TRUE);
        SortColumn(0, TRUE);
        SortColumn(2, TRUE);
        // Recorded after both sorts, when the rows have their final places. The insertions above
        // made the list forget its old order, and with a fresh one the next page can be merged
        // again.
        RememberPageOrder();
        return;
    }
    // The rows are in that order already: the page is sorted alone (the list view's sorts keep
    // equal rows in the order they had, so the Name sort and then the Type sort order by Type,
    // then Name, then the order of loading) and each row goes in after every row it does not
    // go before.
    BOOL typeIsSize = SizeColumn() == 2, nameIsSize = SizeColumn() == 0;
    auto less = [&](const PageKey& a, const PageKey& b) {
        int type = CompareListTexts(a.type, b.type, typeIsSize);
        return type != 0 ? type < 0 : CompareListTexts(a.name, b.name, nameIsSize) < 0;
    };
    std::vector<PageRow> rows;
    rows.reserve(page.size());
    for (const CMediaFileEntry* e : page) rows.push_back({{e->szExt, e->szFileName}, e});
    StableSortRuns(rows, [&](const PageRow& a, const PageRow& b) { return less(a.key, b.key); });
    // places[j] is the number of shown rows that come before new row j. For equal keys the shown
    // row stays in front, so earlier pages precede later ones.
    std::vector<size_t> places =
        MergePlaces(m_pageOrder, rows, [&](const PageRow& r, const ROW_DATA* shown) { return less(r.key, KeyOfRow(shown)); });
    std::vector<ROW_DATA*> order;
    order.reserve(m_pageOrder.size() + rows.size());
    size_t kept = 0;
    SetRedraw(FALSE);
    // While this counter is above zero, neither InsertRow nor WindowProc drops m_pageOrder, which
    // the loop below is still reading.
    ++m_nPageInserts;
    // The length of order is the index of the next row, as it counts shown and new rows together.
    // With A, C, E shown and B, D new, places are 1 and 2: A is taken over and B goes in at 1,
    // then C is taken over and D goes in at 3, and E follows after the loop.
    for (size_t j = 0; j < rows.size(); ++j) {
        while (kept < places[j]) order.push_back(m_pageOrder[kept++]);
        ROW_DATA* data = nullptr;
        // A row that could not be inserted is left out of order too, so entry i keeps meaning row
        // i.
        if (InsertEntryRow((int)order.size(), *rows[j].entry, &data) >= 0) order.push_back(data);
    }
    while (kept < m_pageOrder.size()) order.push_back(m_pageOrder[kept++]);
    --m_nPageInserts;
    SetRedraw(TRUE);
    m_pageOrder.swap(order);
    // As the two sorts leave it: by Type, ascending.
    m_nSortCol = 2;
    // No sort ran on this path, so the sort state and the header arrow are set by hand. A click on
    // Type then reverses the order, as it would after a real sort.
    m_bSortAsc = TRUE;
    if (m_wndHeader.m_hWnd) m_wndHeader.SetSortArrow(2, TRUE);
}

void CFileListCtrl::RememberPageOrder()
{
    // Entry i is the ROW_DATA of row i, borrowed and not owned. It is good only while the rows
    // stay as they are, which WindowProc watches over.
    int rows = GetItemCount();
    m_pageOrder.resize(rows);
    for (int row = 0; row < rows; ++row) m_pageOrder[row] = GetRowData(*this, row);
    m_bPageOrderKnown = TRUE;
}

LRESULT CFileListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Any change to the rows' order or texts but the list's own page inserts: the rows may no
    // longer be the pages in their order.
    if (m_bPageOrderKnown && !m_nPageInserts) {
        // Watches messages that could make m_pageOrder untrue. Requests sent through DefWindowProc
        // do not pass here, so code that uses it for the rows must call ForgetPageOrder itself, as
        // InsertRow does.
        bool changes = false;
        switch (message) {
        case LVM_INSERTITEMA:
        case LVM_INSERTITEMW:
        case LVM_DELETEITEM:
        case LVM_DELETEALLITEMS:
        case LVM_SORTITEMS:
        case LVM_SORTITEMSEX:
        case LVM_SETITEMTEXTA:
        case LVM_SETITEMTEXTW:
            changes = true;
            break;
        case LVM_SETITEMA:
        case LVM_SETITEMW:
            // A change of image or state alone leaves the order valid, so thumbnails can be
            // assigned between two page loads. Text or parameter changes count, and so does a
            // message without an item structure.
            changes = !lParam || (reinterpret_cast<const LVITEMA*>(lParam)->mask & (LVIF_TEXT | LVIF_PARAM)) != 0;
            break;
        default:
            break;
        }
        if (changes) ForgetPageOrder();
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}

void CFileListCtrl::ForgetPageOrder()
{
    m_bPageOrderKnown = FALSE;
    // The pointers are dropped together with the flag, because the row data they refer to may be
    // freed next.
    m_pageOrder.clear();
}

void CFileListCtrl::LoadFirstSearchPage(int slot)
{
    m_nShownSet = slot;
    // Cleared before the early return, so that even a search without results cannot leave the list
    // marked as holding album rows.
    m_bAlbumRows = FALSE;
    const SearchExtRecord* record = ShownSearchRecord(slot);
    if (!record) return;
    SearchPagePlan plan = PlanFirstSearchPage(CountRecordResults(record));
    AddSearchPage(slot, plan.nFirst, plan.nEnd);
    // When everything fits on the first page, both fields stay as ShowSearchResults reset them,
    // and OnVScroll then loads nothing more.
    if (plan.bPaged) {
        m_nPagesShown += plan.nPagesShown;
        m_bSearchPaged = TRUE;
    }
    for (const SearchPageStatus& s : plan.statuses) ShowLoadStatus(s.nID, s.nTotal, s.nLeft);
}

void CFileListCtrl::LoadSearchPage(int slot, int page)
{
    const SearchExtRecord* record = ShownSearchRecord(slot);
    if (!record) return;
    SearchPagePlan plan = PlanSearchPage(CountRecordResults(record), m_nPagesShown, page);
    AddSearchPage(slot, plan.nFirst, plan.nEnd);
    // Stored from the plan after each load, so the next call made with m_nPagesShown asks for the
    // page after this one.
    m_nPagesShown = plan.nPagesShown;
    for (const SearchPageStatus& s : plan.statuses) ShowLoadStatus(s.nID, s.nTotal, s.nLeft);
}

void CFileListCtrl::ShowLoadStatus(UINT nID, int total, int left)
{
    // The genre is added to the first string id, so the genre names must have consecutive ids in
    // genre order.
    CString genre = LoadText(IDS_GENRE_MUSIC + m_nGenre);
    CString text = FormatSearchPageStatus(LoadText(nID), {nID, total, left}, genre, IsKoreanTable());
    GetPaneFrame()->SetStatusText(text);
}

void CFileListCtrl::ShowLibraryColumn(BOOL show)
{
    // The column count tells which layout is present: the call acts only when it differs from the
    // one wanted, and repeating it is harmless. The count changes only if the list view really
    // added or removed the column, so the two stay in step.
    if (show && m_nColumnCount == FILE_LIST_SEARCH_COLUMNS) {
        if (InsertColumn(FILE_LIST_LIBRARY_COLUMN, "", LVCFMT_LEFT, 100) >= 0) ++m_nColumnCount;
    } else if (!show && m_nColumnCount == FILE_LIST_ALBUM_COLUMNS) {
        if (DeleteColumn(FILE_LIST_LIBRARY_COLUMN)) --m_nColumnCount;
    } else {
        return;
    }
    LoadHeaderState();
    if (m_nLayoutWidth > 0) LayoutColumns(m_nLayoutWidth);
}

void CFileListCtrl::LoadHeaderState()
{
    if (m_wndHeader.m_hWnd) m_wndHeader.LoadSavedWidths(GetDlgCtrlID());
}

void CFileListCtrl::LayoutColumns(int width)
{
    // The width is remembered so that ShowLibraryColumn can lay the columns out again when their
    // number changes without a resize.
    m_nLayoutWidth = width;
    std::vector<int> widths = ComputeFileListColumnWidths(width, m_nColumnCount == FILE_LIST_SEARCH_COLUMNS);
    // A column that has its width already is left alone (each change lays the list out anew).
    for (int i = 0; i < (int)widths.size() && i < m_nColumnCount; ++i)
        if (GetColumnWidth(i) != widths[i]) SetColumnWidth(i, widths[i]);
}

void CFileListCtrl::ApplyViewStyle()
{
    // The table is indexed by the view mode, so its order has to follow the VIEW_MODE values
    // starting at VIEW_MODE_PREVIEW. A mode outside the range falls back to the detail view before
    // it is used as an index.
    static const DWORD kStyles[] = {LVS_ICON, LVS_LIST, LVS_REPORT};
    int mode = g_nViewMode >= VIEW_MODE_PREVIEW && g_nViewMode <= VIEW_MODE_DETAIL ? g_nViewMode : VIEW_MODE_DETAIL;
    ModifyStyle(LVS_TYPEMASK, kStyles[mode]);
    if (mode == VIEW_MODE_PREVIEW) SendMessage(LVM_ARRANGE, LVA_DEFAULT);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_CHECKBOXES);
}

void CFileListCtrl::EnsureGrouping(int kind)
{
    int current = g_nGroupingMode[m_nGenre];
    // Nothing happens if the genre has no valid grouping or already has the wanted one, so callers
    // may ask for it freely.
    if (IsValidGroupingKind(current) && current != kind) m_albumStore.RegroupGenre(m_nGenre, current, kind);
}

BOOL CFileListCtrl::RewriteShownGroup()
{
    // Only rows loaded as the shown group's album records may replace its records: search rows,
    // rows of every group, or rows shown under another grouping would empty the wrong group.
    if (!m_bAlbumRows || g_bSearchMode || m_strShownGroup.IsEmpty() || m_nShownSet != g_nGroupingMode[m_nGenre])
        return FALSE;
    // The records are read in display order, and that is how a sort or a drag becomes the stored
    // order of the group. Each row's play time is measured on the way if it is still pending.
    std::vector<CMediaFileEntry> records(GetItemCount());
    for (int row = 0; row < (int)records.size(); ++row) GetRowEntry(row, &records[row]);
    return RewriteGroup(m_nGenre, m_nShownSet, m_strShownGroup, records);
}

// ---------------------------------------------------------------------------------------------
// Preview pictures

namespace {
void SetRowImage(CListCtrl& list, int row, int image)
{
    LVITEMA item{};
    // Only the image is named in the mask, so WindowProc does not take this for a change that
    // spoils the page order.
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iImage = image;
    list.SetItem(&item);
}

bool ShowsThumbnails(int genre)
{
    return g_nViewMode == VIEW_MODE_PREVIEW && (genre == GENRE_IMAGE || genre == GENRE_VIDEO);
}
}

void CFileListCtrl::RefreshThumbnailBlock()
{
    int rows = GetItemCount();
    ThumbnailBlock block = PlanThumbnailBlock(rows, m_nThumbBlock, m_nThumbBlockSize);
    if (ShowsThumbnails(m_nGenre)) {
        // Row r shows image r + 1, since image 0 belongs to no row. With 50 rows and a block [20,
        // 40), rows 20 to 39 get images 21 to 40, rows 40 to 49 get image 0, and rows before 20
        // keep what earlier blocks gave them.
        for (int row = block.first; row < rows; ++row)
            SetRowImage(*this, row, row < block.end ? row + 1 : 0);
    }
    m_nThumbBlock = block.nextBlock;
}

void CFileListCtrl::AssignRowImages()
{
    int rows = GetItemCount();
    bool thumbnails = ShowsThumbnails(m_nGenre);
    for (int row = 0; row < rows; ++row) {
        const ROW_DATA* data = GetRowData(*this, row);
        int image = thumbnails ? row + 1 : data ? data->values.nIcon : 0;
        SetRowImage(*this, row, image);
    }
}

// ---------------------------------------------------------------------------------------------
// Sorting

void CFileListCtrl::SortColumn(int column, BOOL ascending)
{
    m_nSortCol = column;
    m_bSortAsc = ascending;
    if (m_wndHeader.m_hWnd) m_wndHeader.SetSortArrow(column, ascending);
    // By the Time column every row's time is measured first, not inside the list view's sort.
    if (column == m_nColumnCount - 1)
        for (int row = 0, rows = GetItemCount(); row < rows; ++row) MeasureRowTime(GetRowData(*this, row));
    SortRowsByColumn(*this, column, column == SizeColumn(), ascending);
}

void CFileListCtrl::OnColumnClick(int column)
{
    // A click on the column already sorted by reverses the direction; a different column starts
    // ascending.
    SortColumn(column, column != m_nSortCol ? TRUE : !m_bSortAsc);
    if (!g_bSearchMode) {
        // In an album group the new order is also stored, so it is there when the group is shown
        // again. For search rows, clicks on columns 1 to 3 switch the album to grouping kind 0 to
        // 2 instead, and other columns change no grouping.
        if (!m_strShownGroup.IsEmpty() && RewriteShownGroup()) GetPaneFrame()->SetAlbumChanged();
    } else if (column >= 1 && column <= 3) {
        EnsureGrouping(column - 1);
    }
}

void CFileListCtrl::OnColumnClickNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    OnColumnClick(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem);
    *pResult = 0;
}

// ---------------------------------------------------------------------------------------------
// Window messages

void CFileListCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The header is a child window inside the client area. Without cutting it out, the copy of the
    // whole client area at the end would paint over it.
    if ((GetStyle() & LVS_TYPEMASK) == LVS_REPORT && m_wndHeader.m_hWnd && m_wndHeader.IsWindowVisible()) {
        CRect header;
        m_wndHeader.GetWindowRect(&header);
        ScreenToClient(&header);
        dc.ExcludeClipRect(&header);
    }
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    // A bitmap of its own format: the row images drawn into it never ask the display.
    bitmap.CreateTrueColorBitmap(client.Width() > 0 ? client.Width() : 1, client.Height() > 0 ? client.Height() : 1);
    CBitmap* old = memory.SelectObject(&bitmap);
    CRect clip;
    dc.GetClipBox(&clip);
    memory.FillSolidRect(&clip, RGB(255, 255, 255));
    // The list view draws into the memory context passed as wParam, and the finished picture is
    // then copied in one step, so half-drawn rows do not appear on screen.
    DefWindowProc(WM_PAINT, (WPARAM)memory.m_hDC, 0);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The old bitmap goes back in first, because a bitmap must not be deleted while it is selected
    // into a context.
    memory.SelectObject(old);
}

BOOL CFileListCtrl::OnEraseBkgnd(CDC*)
{
    // Claims the erasing as done: OnPaint fills the background itself, and erasing beforehand
    // would only make the list flicker.
    return TRUE;
}

void CFileListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode == SB_LINEDOWN && g_bSearchMode && m_bSearchPaged) {
        // The rows that end a page, taken before a page load re-sorts the list.
        std::vector<int> pageEnds;
        // With 1000 rows to a page, rows 999, 1999 and so on end one. The indexes are used only
        // for their number below, so it does not matter that loading moves the rows.
        for (int row : SelectedRows())
            if ((row + 1) % SEARCH_PAGE_ROWS == 0) pageEnds.push_back(row);
        // One page is loaded for each such row. LoadSearchPage updates m_nPagesShown, so every
        // round asks for the following page.
        for (size_t i = 0; i < pageEnds.size(); ++i) LoadSearchPage(m_nShownSet, m_nPagesShown);
    }
    Default();
}

void CFileListCtrl::OnSetFocus(CWnd*)
{
    Default();
    PostViewNotify(PANE_ALBUM, VN_ALBUM_HIGHLIGHT_OFF, 0);
}

// Left empty because the row menu is opened from OnRButtonDown; default handling would pass the
// message on to the parent.
void CFileListCtrl::OnContextMenu(CWnd*, CPoint) {}

void CFileListCtrl::OnRButtonDown(UINT, CPoint point)
{
    // No default handling: the list view would select the row under the button.
    int row = GetNextItem(-1, LVNI_SELECTED);
    CRect icon;
    // The menu belongs to the first selected row, not to the row under the pointer; without a
    // selection there is none.
    if (row < 0 || !GetItemRect(row, &icon, LVIR_ICON)) return;
    if (!OpensRowMenu(icon, point)) return;
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowContextMenu(row, screen);
}

void CFileListCtrl::ShowContextMenu(int row, CPoint screen)
{
    if (g_bSearching || row < 0 || !m_pMenuOwner) return;
    CRect icon;
    if (!GetItemRect(row, &icon, LVIR_ICON)) return;
    ClientToScreen(&icon);
    // Both values are in screen coordinates here, which is why the icon rectangle was converted
    // just before. A click on the check box opens no menu.
    if (::IsOnCheckBox(icon, screen)) return;
    m_pMenuOwner->ShowRowMenu(this, screen);
}

// ---------------------------------------------------------------------------------------------
// Selection helpers

std::vector<int> CFileListCtrl::SelectedRows() const
{
    // The result is a snapshot in ascending order, so callers may change the selection or, working
    // from the end, delete rows while they go through it.
    std::vector<int> rows;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

void CFileListCtrl::SetCheckSelected(BOOL state)
{
    for (int row : SelectedRows()) SetCheck(row, state);
}

int CFileListCtrl::CheckSelectedWithLimit(BOOL state)
{
    // Only files not yet in the album count against the limit; rows past it are deselected.
    int added = 0;
    for (int row : SelectedRows()) {
        CMediaFileEntry entry;
        GetRowEntry(row, &entry);
        bool inAlbum = FindAlbumRecord(m_nGenre, entry) != nullptr;
        // Checking a row does not change g_nNewRegistrations, so rows accepted in this loop are
        // counted in added. With two places left and three new files selected, the first two pass
        // with added at 0 and 1, and the third is refused with added at 2.
        if (!inAlbum && g_nNewRegistrations[m_nGenre] + added >= MAX_REGISTRATIONS) {
            SetItemState(row, 0, LVIS_SELECTED);
            g_bRegistrationFull[m_nGenre] = 1;
            continue;
        }
        SetCheck(row, state);
        if (!inAlbum) ++added;
    }
    return added;
}

int CFileListCtrl::CountCheckedSelected() const
{
    int n = 0;
    for (int row : SelectedRows()) n += GetCheck(row) ? 1 : 0;
    return n;
}

// Runs the action on a freshly built record of each selected row and returns how many calls
// reported success. Building the record measures a pending play time, so a large selection may
// read many files.
int CFileListCtrl::ForEachSelectedEntry(const std::function<BOOL(const CMediaFileEntry&)>& action)
{
    int done = 0;
    for (int row : SelectedRows()) {
        CMediaFileEntry entry;
        if (GetRowEntry(row, &entry) && action(entry)) ++done;
    }
    return done;
}

int CFileListCtrl::AddSelectedToAlbum()
{
    return ForEachSelectedEntry([this](const CMediaFileEntry& e) { return AddRecordToAlbum(m_nGenre, e); });
}

int CFileListCtrl::RemoveSelectedFromGroups()
{
    return ForEachSelectedEntry([this](const CMediaFileEntry& e) { return RemoveRecordFromAlbum(m_nGenre, e); });
}

void CFileListCtrl::ClearSelectedSearchMarks()
{
    MarkSelectedSearchResults(0);
}

void CFileListCtrl::MarkSelectedSearchResults(BYTE value)
{
    ForEachSelectedEntry([&](const CMediaFileEntry& e) { return ::MarkSearchResult(m_nGenre, e, value); });
}

void CFileListCtrl::AddSelectedToPlayList()
{
    ForEachSelectedEntry([this](const CMediaFileEntry& e) {
        AddToPlayList(m_nGenre, e);
        return TRUE;
    });
}

void CFileListCtrl::RemoveSelectedFromPlayList()
{
    ForEachSelectedEntry([this](const CMediaFileEntry& e) { return RemoveFromPlayList(m_nGenre, e); });
}

void CFileListCtrl::SetAlbumPlayFlags(BYTE value)
{
    ForEachSelectedEntry([&](const CMediaFileEntry& e) { return SetAlbumPlayFlag(m_nGenre, e, m_strShownGroup, value); });
}

void CFileListCtrl::DeleteSelectedRows()
{
    std::vector<int> rows = SelectedRows();
    // Deleted from the last to the first, since removing a row shifts the ones after it and would
    // make the remaining indexes wrong.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) DeleteRow(*it);
}

bool CFileListCtrl::TogglePlayListEntry(int row, bool add)
{
    CMediaFileEntry entry;
    return GetRowEntry(row, &entry) && ::TogglePlayListEntry(m_nGenre, entry, add);
}

// ---------------------------------------------------------------------------------------------
// Bookkeeping

int CFileListCtrl::RegisterSelected()
{
    if (g_bSearchMode) {
        // The limit flag tells of this registration only.
        g_bRegistrationFull[m_nGenre] = 0;
        // This has to come first: it deselects the rows over the limit, and the marking and adding
        // below act on whatever is still selected. The result counts files new to the album, while
        // the album branch returns the number of selected rows.
        int added = CheckSelectedWithLimit(TRUE);
        if (g_bMarkSearchResults) MarkSelectedSearchResults(1);
        AddSelectedToAlbum();
        return added;
    }
    SetCheckSelected(TRUE);
    // For album rows, registering means choosing for playing: the album record's play flag, the
    // play list table and the play list panel are all brought in line with the check mark.
    SetAlbumPlayFlags(1);
    AddSelectedToPlayList();
    GetPaneFrame()->AddFileListSelectionToPlayList(this);
    return (int)GetSelectedCount();
}

int CFileListCtrl::UnregisterSelected()
{
    if (g_bSearchMode) {
        SetCheckSelected(FALSE);
        if (g_bMarkSearchResults) MarkSelectedSearchResults(0);
        int removed = RemoveSelectedFromGroups();
        // A file out of the album is out of its play list too.
        RemoveSelectedFromPlayList();
        GetPaneFrame()->RemoveFileListSelectionFromPlayList(this);
        return removed;
    }
    SetCheckSelected(FALSE);
    SetAlbumPlayFlags(0);
    RemoveSelectedFromPlayList();
    GetPaneFrame()->RemoveFileListSelectionFromPlayList(this);
    return (int)GetSelectedCount();
}

int CFileListCtrl::ToggleRegistration(BOOL registerFlag, int* registered)
{
    int dummy = 0;
    if (!registered) registered = &dummy;
    g_bRegistrationFull[m_nGenre] = 0;
    // A single row is toggled by its own check mark and registerFlag is ignored. With several
    // rows, which may differ, registerFlag decides for all of them.
    if (GetSelectedCount() == 1) {
        int row = GetNextItem(-1, LVNI_SELECTED);
        if (GetCheck(row)) {
            UnregisterSelected();
            *registered = 0;
            return 1;
        }
        CMediaFileEntry entry;
        GetRowEntry(row, &entry);
        bool inAlbum = FindAlbumRecord(m_nGenre, entry) != nullptr;
        // A file already in the album takes no new place, so the limit does not stop it. When it
        // does stop a file, *registered is left as it was and 0 is returned.
        if (!inAlbum && !CanRegister(m_nGenre)) {
            g_bRegistrationFull[m_nGenre] = 1;
            return 0;
        }
        RegisterSelected();
        *registered = 1;
        return 1;
    }
    if (registerFlag) {
        *registered = 1;
        return RegisterSelected();
    }
    *registered = 0;
    return UnregisterSelected();
}

int CFileListCtrl::DeleteSelectedFromAlbum()
{
    // Search rows are not the album's: deleting them would take registered files out of the
    // album under rows that stay found.
    int n = (int)GetSelectedCount();
    if (n == 0 || g_bSearchMode) return 0;
    ClearSelectedSearchMarks();
    RemoveSelectedFromGroups();
    RemoveSelectedFromPlayList();
    GetPaneFrame()->RemoveFileListSelectionFromPlayList(this);
    // The rows go last, because each step above reads the files from the selected rows. The count
    // was taken earlier, as the selection disappears with them.
    DeleteSelectedRows();
    return n;
}

void CFileListCtrl::MoveSelectedToLibrary(const char* library)
{
    if (!library || g_nAlbumRootKind != GROUPING_LIBRARY) return;
    // Rows of one library leave it for the other; into the library they show nothing moves.
    const CString shown = ShowsOneLibrary() ? m_strShownGroup : CString();
    if (!shown.IsEmpty() && shown == CutLibraryName(library)) return;
    // Only the files that really moved change anything else.
    for (int row : SelectedRows()) {
        CMediaFileEntry entry;
        // A row whose record did not move is deselected, so after the loop the selection is
        // exactly the set of moved files that the panel and the rows below must follow.
        if (!GetRowText(row, &entry) || !MoveRecordToLibrary(m_nGenre, entry, shown, library))
            SetItemState(row, 0, LVIS_SELECTED);
        else if (GetCheck(row))
            RenamePlayListLibrary(m_nGenre, entry, library);
    }
    if (GetSelectedCount() == 0) return;
    GetPaneFrame()->SetLibraryOfFileListSelection(this, library);
    // Rows of a single library no longer belong in the list and are removed. Otherwise they stay
    // and only their Library cell changes, if the layout has that column.
    if (!shown.IsEmpty()) {
        DeleteSelectedRows();
    } else if (m_nColumnCount == FILE_LIST_ALBUM_COLUMNS) {
        for (int row : SelectedRows()) SetCellText(row, FILE_LIST_LIBRARY_COLUMN, library);
    }
}

int CFileListCtrl::SelectAllRows()
{
    int rows = GetItemCount();
    for (int row = 0; row < rows; ++row) SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    return rows;
}

int CFileListCtrl::InvertSelection()
{
    int deselected = 0;
    int rows = GetItemCount();
    for (int row = 0; row < rows; ++row) {
        if (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) {
            SetItemState(row, 0, LVIS_SELECTED);
            ++deselected;
        } else {
            SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    return deselected;
}

void CFileListCtrl::SelectFileByPath(const char* path)
{
    // The old selection is cleared even when the path is null or matches no row, so afterwards at
    // most one row is selected.
    DeselectAllRows(*this);
    SetFocus();
    if (!path) return;
    int rows = GetItemCount();
    for (int row = 0; row < rows; ++row) {
        CString full = CString(::GetRowText(*this, row, 1)) + "\\" + ::GetRowText(*this, row, 0);
        // The path is folder, backslash and file name, compared byte for byte, so a difference in
        // letter case is no match. The first matching row wins.
        if (strcmp(full, path) != 0) continue;
        SetRedraw(FALSE);
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        SetRedraw(TRUE);
        EnsureVisible(row, TRUE);
        return;
    }
}

void CFileListCtrl::AddEntryIfNew(const CMediaFileEntry& entry, int genre)
{
    SetFocus();
    // The genre shown stays the panel's (the list of another genre is not shown by this).
    if (!IsValidGenre(genre)) return;
    if (!AddRecordToAlbum(genre, entry)) return;  // in the album already
    if (g_bSearchMode) {
        // The search results stay as they are: the file's row, when one is shown, is registered.
        CheckRowOfFile(entry);
        return;
    }
    // ShowGroup appends, so the old rows have to go first. Reloading the group also brings in the
    // record just added.
    DeleteAllRows();
    // The rows now are the library group's: a later rewrite must store them there.
    CString library(entry.szLibrary, (int)FieldTextLength(entry.szLibrary));
    ShowGroup(library);
}

void CFileListCtrl::CheckRowOfFile(const CMediaFileEntry& entry)
{
    for (int row = 0, rows = GetItemCount(); row < rows; ++row) {
        CMediaFileEntry shown;
        if (!GetRowText(row, &shown) || !IsSameFile(shown, entry)) continue;
        SetCheck(row, TRUE);
        if (g_bMarkSearchResults) ::MarkSearchResult(m_nGenre, entry, 1);
        return;
    }
}

int CFileListCtrl::DeleteFileFromAlbum(const CMediaFileEntry& file)
{
    IPaneFrame* frame = GetPaneFrame();
    // The table changes happen between the two panel calls, StorePlayListPanel before and
    // RefillPlayListPanel after. ApplyRowChange keeps the same order.
    frame->StorePlayListPanel();
    const BOOL removed = RemoveRecordFromAlbum(m_nGenre, file);
    RemoveFromPlayList(m_nGenre, file);
    ::MarkSearchResult(m_nGenre, file, 0);
    // Its row: an album row goes, a search row is no longer registered.
    for (int row = GetItemCount() - 1; row >= 0; --row) {
        // Going backwards keeps the indexes of the rows still to be visited valid when DeleteRow
        // removes one. The loop does not stop at a match, so further rows of the same file are
        // handled too.
        CMediaFileEntry shown;
        if (!GetRowText(row, &shown) || !IsSameFile(shown, file)) continue;
        if (g_bSearchMode) SetCheck(row, FALSE);
        else DeleteRow(row);
    }
    frame->RefillPlayListPanel();
    return removed ? 1 : 0;
}

void CFileListCtrl::ApplyRowChange()
{
    int row = m_nChangedRow;
    CMediaFileEntry entry;
    // This runs from a posted notification, so the row may be gone by now; the range check in
    // GetRowEntryWithSize then ends it.
    if (!GetRowEntryWithSize(row, &entry)) return;
    BOOL checked = GetCheck(row);
    // GetCheck already gives the new state here, after the click was processed. A result of -1
    // means a record really left the album, and only then is the play list touched.
    if (ApplyRegistration(m_nGenre, entry, checked) < 0) {
        // A file out of the album is out of its play list too.
        IPaneFrame* frame = GetPaneFrame();
        frame->StorePlayListPanel();
        RemoveFromPlayList(m_nGenre, entry);
        frame->RefillPlayListPanel();
    }
    if (g_bMarkSearchResults) MarkSearchResult(-1, 0);
}

void CFileListCtrl::SyncRowPlayFlag()
{
    CMediaFileEntry entry;
    // The empty group name makes the lookup search the whole grouping, so the flag is set wherever
    // the record hangs.
    if (GetRowText(m_nChangedRow, &entry)) SetAlbumPlayFlag(m_nGenre, entry, "", GetCheck(m_nChangedRow) ? 1 : 0);
}

void CFileListCtrl::MarkSearchResult(int row, BYTE value)
{
    if (row < 0) {
        // A negative row stands for the row last clicked, and the value passed in is replaced by
        // that row's present check state.
        row = m_nChangedRow;
        value = GetCheck(row) ? 1 : 0;
    }
    CMediaFileEntry entry;
    if (GetRowText(row, &entry)) ::MarkSearchResult(m_nGenre, entry, value);
}

void CFileListCtrl::UncheckPlayListSelection()
{
    CListCtrl* playList = g_pPlayListCtrl;
    if (!playList || !playList->m_hWnd) return;
    int rows = GetItemCount();
    for (int p = playList->GetNextItem(-1, LVNI_SELECTED); p >= 0; p = playList->GetNextItem(p, LVNI_SELECTED)) {
        CMediaFileEntry wanted;
        // Name and folder are all IsSameFile compares, so the rest of this record can stay at its
        // defaults.
        CopyFieldText(wanted.szFileName, ::GetRowText(*playList, p, 0));
        CopyFieldText(wanted.szFolder, ::GetRowText(*playList, p, 1));
        for (int row = 0; row < rows; ++row) {
            if (!GetCheck(row)) continue;
            CMediaFileEntry entry;
            if (GetRowText(row, &entry) && IsSameFile(entry, wanted)) {
                SetCheck(row, FALSE);
                // Each selected play list row clears one check mark at most, that of the first
                // checked row with the same file.
                break;
            }
        }
    }
}

void CFileListCtrl::UncheckRow(int row)
{
    // The row number arrives in a posted message and the list may have shrunk since, so it is
    // checked again before use.
    if (row >= 0 && row < GetItemCount() && GetCheck(row)) SetCheck(row, FALSE);
}

BOOL CFileListCtrl::OnViewNotify(WPARAM code, LPARAM lParam)
{
    switch (code) {
    case VN_APPLY_ROW_CHANGE: ApplyRowChange(); return TRUE;
    case VN_SYNC_ROW_PLAY_FLAG: SyncRowPlayFlag(); return TRUE;
    case VN_SYNC_SELECTION: UncheckPlayListSelection(); return TRUE;
    case VN_LIMIT_REVERT_CHECK: UncheckRow((int)lParam); return TRUE;
    default: return FALSE;
    }
}

BOOL CFileListCtrl::IsOnCheckBox(CPoint pt, int* pRow) const
{
    LVHITTESTINFO info{};
    info.pt = pt;
    int row = HitTest(&info);
    // The caller gets the row even when the point is beside the box, and -1 when it hits no row;
    // OnCheckClick needs both answers.
    if (pRow) *pRow = row;
    return row >= 0 && (info.flags & LVHT_ONITEMSTATEICON) != 0;
}

void CFileListCtrl::OnCheckClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    IPaneFrame* frame = GetPaneFrame();
    if (frame->GetHostWindow()) frame->NotifyHostOfClick(POINT{0, 0});
    frame->SetWindowNo(WINDOW_NO_FILE_LIST);
    SetFocus();
    const NMITEMACTIVATE* click = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    int row = -1;
    BOOL onCheckBox = IsOnCheckBox(click->ptAction, &row);
    // The click arrives before the list view flips the box, so an unchecked row is about to be
    // registered. If the album is full and the file is not in it, the flip itself cannot be
    // stopped here; a posted VN_LIMIT_REVERT_CHECK clears the mark afterwards.
    if (g_bSearchMode && row >= 0 && !GetCheck(row)) {
        CMediaFileEntry entry;
        GetRowEntry(row, &entry);
        bool inAlbum = FindAlbumRecord(m_nGenre, entry) != nullptr;
        if (!inAlbum && !CanRegister(m_nGenre)) {
            if (onCheckBox) PostViewNotify(PANE_FILE_LIST, VN_LIMIT_REVERT_CHECK, row);
            return;
        }
    }
    for (int r = 0, n = GetItemCount(); r < n; ++r)
        if (GetItemState(r, LVIS_DROPHILITED)) SetItemState(r, 0, LVIS_DROPHILITED);
    if (!onCheckBox) return;
    if (g_bSearchMode) {
        BOOL wasChecked = GetCheck(row);
        // The row must be stored before the posted message is handled, as ApplyRowChange finds it
        // through m_nChangedRow and reads the check state only then.
        m_nChangedRow = row;
        PostViewNotify(PANE_FILE_LIST, VN_APPLY_ROW_CHANGE, 0);
        if (wasChecked) {
            frame->ShowStatusMessage(IDS_STATUS_UNREGISTERED_FROM_ALBUM, 1);
        } else {
            frame->ShowStatusMessage(IDS_STATUS_REGISTERED_IN_ALBUM, 1);
        }
    } else {
        // The box still shows the state before the click, so the wanted state is its opposite. The
        // album record's flag follows later through VN_SYNC_ROW_PLAY_FLAG, which reads the box
        // after the flip.
        bool add = !GetCheck(row);
        if (TogglePlayListEntry(row, add)) PostViewNotify(PANE_FILE_LIST, VN_PLAYLIST_ROW_TOGGLED, add ? 1 : 0);
        m_nChangedRow = row;
        PostViewNotify(PANE_FILE_LIST, VN_SYNC_ROW_PLAY_FLAG, 0);
    }
    frame->SetAlbumChanged();
}

void CFileListCtrl::OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMLVKEYDOWN* key = reinterpret_cast<NMLVKEYDOWN*>(pNMHDR);
    IPaneFrame* frame = GetPaneFrame();
    // Delete acts only while the file list is the active pane and shows album rows; search rows
    // cannot be deleted from here.
    if (frame->GetWindowNo() != WINDOW_NO_FILE_LIST || key->wVKey != VK_DELETE || g_bSearchMode) return;
    int n = DeleteSelectedFromAlbum();
    frame->SetAlbumChanged();
    frame->ShowStatusMessage(IDS_STATUS_DELETED_FROM_ALBUM, n);
    frame->PublishPlayLists();
}

// ---------------------------------------------------------------------------------------------
// Drag and drop

namespace {
// The album tree while it exists, as the album tree it is.
CAlbumGroupListCtrl* AlbumTree() { return dynamic_cast<CAlbumGroupListCtrl*>(g_pAlbumTreeList); }

void SetDragCursor(LPCSTR cursor) { ::SetCursor(::LoadCursor(nullptr, cursor)); }
}  // namespace

void CFileListCtrl::ResetDragState()
{
    g_nDragRow = -1;
    g_nDropRow = -1;
    m_dragImage.End();
}

void CFileListCtrl::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (g_bSearchMode) return;
    BeginRowDrag(*this, m_dragImage, reinterpret_cast<const NMLISTVIEW*>(pNMHDR)->iItem);
    m_pDragSource = this;
    m_hWndUnderCursor = m_hWnd;
}

void CFileListCtrl::ClearAlbumDropHighlight()
{
    // Called on many mouse moves during a drag, so the notification is posted only when the
    // highlight was on.
    if (!g_bAlbumDropHighlight) return;
    g_bAlbumDropHighlight = 0;
    PostViewNotify(PANE_ALBUM, VN_ALBUM_HIGHLIGHT_OFF, 0);
}

void CFileListCtrl::TrackDragOver(HWND under, CPoint client)
{
    CAlbumGroupListCtrl* tree = AlbumTree();
    CListCtrl* playList = g_pPlayListCtrl;
    const bool overThis = under == m_hWnd;
    const bool overPlayList = playList && under == playList->m_hWnd;
    // This list accepts its own rows only while it shows one named group, the same condition
    // MoveSelectedRows applies at the drop. The play list is a target in either case.
    if ((overThis && ShowsAlbumRows() && !m_strShownGroup.IsEmpty()) || overPlayList) {
        SetDragCursor(IDC_ARROW);
        ClearAlbumDropHighlight();
        TrackDropRow(overThis ? static_cast<CListCtrl*>(this) : playList, client);
    } else if (tree && under == tree->m_hWnd) {
        if (!g_bAlbumDropHighlight) {
            g_bAlbumDropHighlight = 1;
            PostViewNotify(PANE_ALBUM, VN_ALBUM_HIGHLIGHT_ON, 0);
        }
        TrackDropRow(tree, client);
        // The row under the pointer is also the tree's selected one: the node the rows would
        // move to shows as chosen.
        if (g_nDropRow >= 0) {
            tree->SetItemState(g_nDropRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            tree->RedrawItems(g_nDropRow, g_nDropRow);
            tree->UpdateWindow();
        }
        SetDragCursor(tree->IsDropTargetLibrary(g_nDropRow) ? IDC_ARROW : IDC_NO);
    } else {
        SetDragCursor(IDC_NO);
    }
}

void CFileListCtrl::OnMouseMove(UINT, CPoint point)
{
    if (g_bDragging && m_pDragSource == this) {
        CPoint client;
        HWND under = TrackRowDragMove(*this, m_dragImage, point, m_hWndUnderCursor, &client);
        TrackDragOver(under, client);
        m_dragImage.Show(TRUE);
    }
    Default();
}

void CFileListCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (g_bDragging && m_pDragSource == this) {
        EndRowDrag(m_dragImage);
        m_pDragSource = nullptr;
        CPoint screen = point;
        ClientToScreen(&screen);
        CListCtrl* target = ListControlAt(screen, m_hWnd);
        CAlbumGroupListCtrl* tree = AlbumTree();
        // The drop row is determined again at the point of release, because the last mouse move
        // may have left g_nDropRow at an older position.
        if (target && (target == this || target == g_pPlayListCtrl || (tree && target == tree)))
            TrackDropRowAtScreen(target, screen);
        if (target && target == this) {
            m_pDropTarget = this;
            MoveSelectedRows(this, this);
        } else if (target && target == g_pPlayListCtrl) {
            m_pDropTarget = target;
            if (IFileRowDropTarget* playList = dynamic_cast<IFileRowDropTarget*>(target)) playList->DropFromFileList(this);
        } else if (target && tree && target == tree) {
            m_pDropTarget = target;
            SetRowDropHighlight(tree, g_nDropRow, FALSE);
            tree->DropRowsOnNode(this, g_nDropRow);
        } else {
            // Released over something that takes no rows: only the highlight left in the window
            // last passed over is removed, and nothing moves.
            SetRowDropHighlight(dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(m_hWndUnderCursor)), g_nDropRow, FALSE);
        }
        ClearAlbumDropHighlight();
        g_nDropRow = -1;
    }
    Default();
}

void CFileListCtrl::MoveSelectedRows(CFileListCtrl* source, CFileListCtrl* target)
{
    if (source != this || target != this) return;
    // The highlight goes before the tests below, so that it also disappears when the drop is
    // refused.
    SetRowDropHighlight(this, g_nDropRow, FALSE);
    // Only one group's album rows have an order of their own to keep.
    if (!ShowsAlbumRows() || g_bSearchMode || m_strShownGroup.IsEmpty()) return;
    // A negative result means no row moved, and the stored group then needs no rewriting.
    if (MoveDraggedRows(*this, g_nDragRow, g_nDropRow) < 0) return;
    if (RewriteShownGroup()) GetPaneFrame()->SetAlbumChanged();
}

int CFileListCtrl::InsertRowFromSnapshot(const CFileListRow& snapshot, int row)
{
    std::vector<const char*> texts = SnapshotTexts(snapshot, m_nColumnCount);
    return InsertRowAt(row, snapshot.values, texts.data(), (int)texts.size());
}

// The double click is swallowed: without a call to Default the list view does not act on it.
void CFileListCtrl::OnLButtonDblClk(UINT, CPoint) {}

void CFileListCtrl::OnDropFilesToList(HDROP drop)
{
    AddDroppedFiles(ReadDroppedFiles(drop), GetGenreOfPath);
}

void CFileListCtrl::OnDropFiles(HDROP hDropInfo)
{
    // The files are read out of the handle before DragFinish, which releases its memory.
    OnDropFilesToList(hDropInfo);
    ::DragFinish(hDropInfo);
}
