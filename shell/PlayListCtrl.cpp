/*
 * Shows one genre's play list as checkable rows and passes the checked files on for playing. Row
 * reads go through the ROW_DATA hung on each item's lParam; play-list entries live in
 * g_GenrePlayLists and are matched to rows by identity, because sorting moves rows without moving
 * entries. Clicks and host requests change an entry's flag along with its box, while drags, drops
 * and file-list changes edit the rows first and then rebuild the list through StoreRowsToPlayList.
 * Columns must exist before rows are added, and a row's data must be freed before its item is
 * deleted.
 */
#include "shell/PlayListCtrl.h"
#include "shell/ConnectionPrograms.h"
#include "app/AppState.h"
#include "app/MainFrame.h"
#include "app/SharedPlayLists.h"
#include "controls/ListText.h"
#include "controls/Sibling.h"
#include "framework/Services.h"
#include "library/ExtFileInfo.h"
#include "library/PlayListStore.h"
#include "panes/FileListBook.h"
#include "panes/FileListCtrl.h"
#include "panes/GenreState.h"
#include "controls/ListColumns.h"
#include "panes/PaneFrame.h"
#include "panes/PlayTime.h"
#include "res/resource.h"
#include "shell/PlayListLogic.h"
#include <shellapi.h>


void MarkAlbumChanged()
{
    if (g_pMainFrame) g_pMainFrame->m_bAlbumChanged = 1;
}

// Without a main frame the mode reads as 0, and StoreRepeatMode drops what it is given.
int GetRepeatMode() { return g_pMainFrame ? g_pMainFrame->m_nRepeatMode : 0; }

void StoreRepeatMode(int mode)
{
    if (g_pMainFrame) g_pMainFrame->m_nRepeatMode = mode;
}

namespace {
// Window numbers of the play list and the play-list panel's buttons.
const int kWindowNoPlayList = 9;

// Falls back to GENRE_MUSIC when g_nCurGenre is out of range, since callers use the result
// directly as an index into g_GenrePlayLists, g_ExtTable and g_nPlayIndex.
int CurrentGenre() { return IsValidGenre(g_nCurGenre) ? g_nCurGenre : GENRE_MUSIC; }
}  // namespace

IMPLEMENT_DYNAMIC(CPlayListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CPlayListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
    ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnListKeyDown)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_SHOW_PLAY_FLAGS, OnShowPlayFlags)
END_MESSAGE_MAP()

CPlayListCtrl::CPlayListCtrl() = default;

CPlayListCtrl::~CPlayListCtrl()
{
    // The global is cleared only while it still names this object, so destroying an old list does
    // not unhook a newer one that has registered itself.
    if (g_pPlayListCtrl == this) g_pPlayListCtrl = nullptr;
}

// MFC calls this both for a created list and for a dialog control being attached, so the header is
// hooked in either case. It may be missing, hence the handle test; later uses of m_wndHeader test
// m_hWnd for the same reason.
void CPlayListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    HWND header = (HWND)SendMessage(LVM_GETHEADER);
    if (header && m_wndHeader.SubclassWindow(header)) {
        m_wndHeader.m_nListKind = HEADER_KIND_MEDIA;
        m_wndHeader.m_bSearchLayout = 0;  // the play list's captions never follow the search mode
    }
}

// ---------------------------------------------------------------------------------------------
// Columns and rows

BOOL CPlayListCtrl::SetHeadings(const char* spec)
{
    // m_nColumnCount goes to the helper here and is what InsertRowAt later uses as the number of
    // texts to copy, so the headings have to be in place before the first row.
    return AppendSpecColumns(*this, spec, m_nColumnCount, PLCOL_SIZE);
}

void CPlayListCtrl::LoadHeaderState()
{
    if (m_wndHeader.m_hWnd) m_wndHeader.LoadSavedWidths(IDC);
}

int CPlayListCtrl::AddRow(const ROW_VALUES& values, const char* const* texts)
{
    return InsertRowAt(GetItemCount(), values, texts);
}

// The ROW_DATA is built first and belongs to the item once InsertItem succeeds. From then on it
// has to be released through FreeRowData, because the list view knows nothing of what lParam
// points to.
int CPlayListCtrl::InsertRowAt(int row, const ROW_VALUES& values, const char* const* texts)
{
    ROW_DATA* data = NewRowData(texts, m_nColumnCount, values);
    if (!data) return -1;
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = row;
    // Column 0 takes its text from the row's own copy. With no columns there is no ppTexts[0] to
    // read, so an empty text stands in.
    item.pszText = const_cast<char*>(m_nColumnCount > 0 ? data->ppTexts[0] : "");
    item.iImage = values.nIcon;
    item.lParam = (LPARAM)data;
    int at = InsertItem(&item);
    // No item took the pointer, so the data is released here; otherwise nothing would refer to it
    // any more.
    if (at < 0) {
        DeleteRowData(data);
        return -1;
    }
    // Column 0 went in with the item, so the loop starts at 1. It uses the index the list view
    // returned, which can differ from the one asked for.
    for (int col = 1; col < m_nColumnCount; ++col) SetItemText(at, col, data->ppTexts[col]);
    return at;
}

// The item data is zeroed after the release so that the row, which still exists at this point, no
// longer leads to freed memory.
void CPlayListCtrl::FreeRowData(int row)
{
    DeleteRowData(GetRowData(*this, row));
    if (row >= 0 && row < GetItemCount()) SetItemData(row, 0);
}

void CPlayListCtrl::DeleteRow(int row)
{
    // The data goes first: after DeleteItem the same index names the next row, and its data would
    // be freed instead.
    FreeRowData(row);
    DeleteItem(row);
}

void CPlayListCtrl::DeleteAllRows()
{
    for (int row = 0, n = GetItemCount(); row < n; ++row) FreeRowData(row);
    DeleteAllItems();
}

// The record's strings are only borrowed for the call, as AddRow copies them. The check mark is
// set afterwards because it belongs to the item's state, which exists only once the row does.
int CPlayListCtrl::AddPlayListRow(const CMediaFileEntry& record)
{
    const int genre = CurrentGenre();
    CString size = FormatSizeKB(record.dwSizeLow, record.dwSizeHigh);
    CString time = GetPlayTimeText(record);
    ROW_VALUES values = MakeRowValues(GetExtensionIcon(genre, record.szExt, g_ExtTable[genre]), time,
                                      GetEntrySize(record));
    // The order has to match PLCOL_NAME to PLCOL_TIME, because both the cells and the row's copies
    // are addressed by those numbers.
    const char* texts[PLCOL_COUNT] = {record.szFileName, record.szFolder, record.szExt,
                                      record.szLibrary,  size,             values.szTime};
    int row = AddRow(values, texts);
    if (row >= 0) SetCheck(row, record.bChecked != 0);
    return row;
}

// The whole record is reset first, pNext included, so nothing from an earlier use of the same
// variable survives. Loops that reuse one record depend on this, and callers filling a linked
// entry must set pNext afterwards.
void CPlayListCtrl::RowEntryFromData(int row, CMediaFileEntry& entry) const
{
    entry = CMediaFileEntry();
    const ROW_DATA* data = GetRowData(*this, row);
    if (!data) return;
    CopyFieldText(entry.szFileName, GetRowText(*this, row, PLCOL_NAME));
    CopyFieldText(entry.szFolder, GetRowText(*this, row, PLCOL_POSITION));
    CopyFieldText(entry.szExt, GetRowText(*this, row, PLCOL_TYPE));
    CopyFieldText(entry.szLibrary, GetRowText(*this, row, PLCOL_LIBRARY));
    // The drive is the folder's first character, so "D:\Music" gives 'D' and an empty folder gives
    // 0.
    entry.cDrive = entry.szFolder[0];
    CopyFieldText(entry.szPlayTime, data->values.szTime);
    entry.dwSizeLow = data->values.dwSizeLow;
    entry.dwSizeHigh = data->values.dwSizeHigh;
    entry.bChecked = GetCheck(row) ? 1 : 0;
}

std::string CPlayListCtrl::RowPath(int row) const
{
    if (!GetRowData(*this, row)) return std::string();
    std::string path = GetRowText(*this, row, PLCOL_POSITION);
    path += '\\';
    path += GetRowText(*this, row, PLCOL_NAME);
    return path;
}

int CPlayListCtrl::FindRowOfFile(const CMediaFileEntry& record, int rows) const
{
    CMediaFileEntry entry;
    const int count = GetItemCount();
    // A limit is used only when it is between 0 and the row count: with 8 rows, 5 searches rows 0
    // to 4, while -1 or 20 searches all 8.
    const int n = rows >= 0 && rows < count ? rows : count;
    for (int row = 0; row < n; ++row) {
        ReadRowEntry(row, entry);
        if (IsSameFile(entry, record)) return row;
    }
    return -1;
}

void CPlayListCtrl::RemoveRowsOfEntry(const CMediaFileEntry& record)
{
    CMediaFileEntry entry;
    // After a deletion the next row slides into the same index, so the index advances only when a
    // row is kept. The count is read anew each time because it shrinks.
    for (int row = 0; row < GetItemCount();) {
        ReadRowEntry(row, entry);
        if (IsSameFile(entry, record))
            DeleteRow(row);
        else
            ++row;
    }
}

namespace {
// The first entry of the genre's play list equal to the record (IsSameEntry) and its position.
CMediaFileEntry* FindPlayListEntry(const CMediaFileEntry& record, int genre, int* position)
{
    // The walk stops at the end of the chain or after nCount entries, whichever comes first. On a
    // miss the position becomes -1, so the caller never sees a stale number.
    GenrePlayList& list = g_GenrePlayLists[genre];
    int n = 0;
    for (CMediaFileEntry* e = list.pHead; e && n < list.nCount; e = e->pNext, ++n)
        if (IsSameEntry(*e, record)) {
            if (position) *position = n;
            return e;
        }
    if (position) *position = -1;
    return nullptr;
}
}  // namespace

// The result points into the play list itself, so writing to it changes the stored entry. It must
// not be kept across StoreRowsToPlayList, which frees the entries.
CMediaFileEntry* CPlayListCtrl::FindEntryOfRow(int row, int genre) const
{
    if (!IsValidGenre(genre) || !GetRowData(*this, row)) return nullptr;
    CMediaFileEntry record;
    RowEntryFromData(row, record);
    return FindPlayListEntry(record, genre, nullptr);
}

// Searches the list by identity rather than using the row number: after a sort, row 0 may show the
// entry at position 7. When equal entries occur twice, the first position is given.
int CPlayListCtrl::PositionOfRow(int row) const
{
    if (!GetRowData(*this, row)) return -1;
    CMediaFileEntry record;
    RowEntryFromData(row, record);
    int position = -1;
    FindPlayListEntry(record, CurrentGenre(), &position);
    return position;
}

int CPlayListCtrl::RowOfPosition(int position) const
{
    const GenrePlayList& list = g_GenrePlayLists[CurrentGenre()];
    const CMediaFileEntry* e = list.pHead;
    // Follows position links from the head, so position 2 stops at the third entry. A negative
    // position leaves the walk on the head, which is why the range is tested again below.
    for (int n = 0; e && n < position && n < list.nCount; ++n) e = e->pNext;
    if (!e || position < 0 || position >= list.nCount) return -1;
    CMediaFileEntry record;
    for (int row = 0, n = GetItemCount(); row < n; ++row) {
        RowEntryFromData(row, record);
        if (IsSameEntry(record, *e)) return row;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Sorting

void CPlayListCtrl::SortColumn(int column, BOOL ascending)
{
    // The column and direction are stored before SortItems runs, because CompareRows reads them
    // back through the object pointer it is given.
    m_nSortCol = column;
    m_bSortAsc = ascending;
    if (m_wndHeader.m_hWnd) m_wndHeader.SetSortArrow(column, ascending);
    SortItems(CompareRows, (DWORD_PTR)this);
}

// The two lParams are the items' ROW_DATA pointers, so rows are compared by their own text copies
// and not by the cells. Missing data or a column outside the copied texts compares as an empty
// text, which also covers the initial sort column of -1.
int CALLBACK CPlayListCtrl::CompareRows(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    const CPlayListCtrl* self = reinterpret_cast<const CPlayListCtrl*>(lParamSort);
    const ROW_DATA* a = reinterpret_cast<const ROW_DATA*>(lParam1);
    const ROW_DATA* b = reinterpret_cast<const ROW_DATA*>(lParam2);
    const int col = self->m_nSortCol;
    auto text = [col](const ROW_DATA* d) -> const char* {
        return d && col >= 0 && col < d->nTextCount && d->ppTexts[col] ? d->ppTexts[col] : "";
    };
    const char* t1 = text(a);
    const char* t2 = text(b);
    // Swapping the texts reverses the order for a descending sort while equal texts still compare
    // equal.
    if (!self->m_bSortAsc) std::swap(t1, t2);
    return CompareListTexts(t1, t2, col == PLCOL_SIZE);
}

void CPlayListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMLISTVIEW* info = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // A different column starts ascending, and the same one flips direction. Only the rows are
    // rearranged; the play list keeps its order until something calls StoreRowsToPlayList, which
    // then takes over the sorted order.
    BOOL ascending = info->iSubItem != m_nSortCol ? TRUE : !m_bSortAsc;
    SortColumn(info->iSubItem, ascending);
    *pResult = 0;
}

// ---------------------------------------------------------------------------------------------
// Check boxes and selection

CRect CPlayListCtrl::GetCheckBoxRect(int row) const
{
    CRect icon;
    // A row that does not exist gives an empty rectangle, in which PtInRect finds no point. For an
    // icon starting at x = 20 the zone runs from 4 up to, but not including, 20.
    if (row < 0 || row >= GetItemCount() || !GetItemRect(row, &icon, LVIR_ICON)) return CRect();
    return CRect(icon.left - 16, icon.top, icon.left, icon.bottom);
}

void CPlayListCtrl::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMITEMACTIVATE* info = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    SyncRowCheck(info->iItem, info->ptAction);
    *pResult = 0;
}

// Telling the host, choosing the window number and taking the focus happen for a click anywhere in
// the list, even on empty space. Only a hit on a check box goes on to change play flags.
void CPlayListCtrl::SyncRowCheck(int item, CPoint point)
{
    NotifyHostOfUserAction();
    GetPaneFrame()->SetWindowNo(kWindowNoPlayList);
    if (::GetFocus() != m_hWnd) SetFocus();
    if (item < 0 || !GetCheckBoxRect(item).PtInRect(point)) return;
    const int genre = CurrentGenre();
    CMediaFileEntry record;
    // The keys as they are at this click, not as last seen by this window.
    if (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0) {
        // Flags are written to the entries only, not to the boxes. With rows 1 and 3 of five
        // selected, those two entries get 1 and the other three get 0, whatever their boxes showed
        // before.
        for (int row = 0, n = GetItemCount(); row < n; ++row) {
            ReadRowEntry(row, record);
            record.bChecked = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) ? 1 : 0;
            SetEntryCheckInPlayList(record, genre);
        }
        // The list view turns the clicked box over once this returns; every box then shows
        // its entry's new flag, so that no box says other than what is played and saved.
        PostMessage(WM_SHOW_PLAY_FLAGS);
    } else {
        // The list view tells of the click before it turns the box over.
        ReadRowEntry(item, record);
        // The box still shows its old state, so the flag is the opposite of it: a checked box
        // stores 0.
        record.bChecked = GetCheck(item) ? 0 : 1;
        SetEntryCheckInPlayList(record, genre);
    }
    // The player gets the lists after the flags have been written, so it sees the state this click
    // produced.
    if (g_hPlayerWnd) PublishPlayListsToPlayer(SIBCMD_PLAYLISTS_CHANGED);
    MarkAlbumChanged();
}

// The old selection is dropped before the search, so a position that no row shows leaves nothing
// selected.
void CPlayListCtrl::SelectPlayPosition(int position)
{
    DeselectAllRows(*this);
    const int row = RowOfPosition(position);
    if (row < 0) return;
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(row, FALSE);
}

void CPlayListCtrl::SelectPlayRow(bool last)
{
    DeselectAllRows(*this);
    if (::GetFocus() != m_hWnd) SetFocus();
    // An empty list gives 0 - 1 = -1, the same value as a file that was not found, so one test
    // below covers both. m_nChosenRow and m_nPlayRow take the -1 as well.
    int row = last ? GetItemCount() - 1 : FindRowOfFile(g_lastToggledEntry);
    if (row >= 0) SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_nChosenRow = row;
    m_nPlayRow = row;
    // No such row: nothing to hand on.
    if (row >= 0) SendRowToHost(row, 0);
}

// The message is not passed on, so the list view's own double-click handling does not run.
void CPlayListCtrl::OnLButtonDblClk(UINT, CPoint) {}

// Swallowed in the same way, so a right click neither selects a row nor starts the list view's own
// right-button handling.
void CPlayListCtrl::OnRButtonDown(UINT, CPoint) {}

void CPlayListCtrl::OnDestroy()
{
    // The row data is released while the items can still be read; once the window is gone, their
    // lParams are out of reach.
    for (int row = 0, n = GetItemCount(); row < n; ++row) FreeRowData(row);
    DestroyOwnCheckBoxImages();  // the panel keeps the row icons; the check boxes go with the list
    CListCtrl::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Play requests

void CPlayListCtrl::SendPathToHost(const CMediaFileEntry& entry)
{
    // The full 260-byte buffer is sent whatever the path's length. SendRowToHost uses the same
    // COPYDATA_PLAY_FILE code with 264 bytes, so the size is what tells the two layouts apart.
    char path[260];
    EntryPathField(entry, path);
    COPYDATASTRUCT cds{COPYDATA_PLAY_FILE, sizeof(path), path};
    SendToSibling(g_hHostWnd, WM_COPYDATA, (WPARAM)m_hWnd, (LPARAM)&cds);
}

void CPlayListCtrl::SendRowToHost(int row, int value)
{
    if (!GetRowData(*this, row)) return;
    // m_entryToSend is filled before the host test, so it names this row even when there is no
    // host to send to.
    RowEntryFromData(row, m_entryToSend);
    if (!g_hHostWnd) return;
    HOST_PLAY_DATA data{};
    data.value = value;
    EntryPathField(m_entryToSend, data.path);
    COPYDATASTRUCT cds{COPYDATA_PLAY_FILE, sizeof(data), &data};
    SendToSibling(g_hHostWnd, WM_COPYDATA, (WPARAM)m_hWnd, (LPARAM)&cds);
}

// Collects check and selection state for all rows and leaves the choice to ChooseRowToSend. The
// play index is stored as a list position, not a row number, and keeps its old value if the row
// has no entry in the list.
int CPlayListCtrl::SendCheckedToHost()
{
    const int n = GetItemCount();
    std::vector<bool> checked(n), selected(n);
    for (int row = 0; row < n; ++row) {
        checked[row] = GetCheck(row) != 0;
        selected[row] = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    }
    int row = ChooseRowToSend(checked, selected);
    if (row < 0) return PLAY_NOTHING;
    RowEntryFromData(row, m_entryToSend);
    const int position = PositionOfRow(row);
    if (position >= 0) g_nPlayIndex[CurrentGenre()] = position;
    SendPathToHost(m_entryToSend);
    return PLAY_SENT_TO_HOST;
}

int CPlayListCtrl::PlayCheckedRows()
{
    const int genre = CurrentGenre();
    int checkedRows = 0;
    CMediaFileEntry record;
    for (int row = 0, n = GetItemCount(); row < n; ++row) {
        // A selected row without a check is checked here, and its entry is updated explicitly
        // because SetCheck does not pass through the click handler. It then counts as checked: one
        // checked row plus two selected unchecked ones give three.
        if (!GetCheck(row) && (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) {
            SetCheck(row, TRUE);
            ReadRowEntry(row, record);
            record.bChecked = 1;
            SetEntryCheckInPlayList(record, genre);
            MarkAlbumChanged();
        }
        if (GetCheck(row)) ++checkedRows;
    }
    if (checkedRows == 0) return PLAY_NOTHING;
    if (g_hHostWnd) return SendCheckedToHost();
    if (g_hPlayerWnd) {
        // The repeat mode and genre go ahead of the lists, so the player has been told both by the
        // time it hears that the lists are published.
        SendPlayModeToPlayer(GetRepeatMode());
        SendGenreToPlayer(genre);
        PublishPlayListsToPlayer(SIBCMD_PLAYLISTS_PUBLISHED);
        return PLAY_STARTED;
    }
    return StartConnectionProgram();
}

int CPlayListCtrl::StartConnectionProgram()
{
    const int genre = CurrentGenre();
    // A stored position outside the registered programs means no program.
    ConnectionProgram current;
    if (!AfxGetApp() || !GetCurrentConnectionProgram(genre, &current)) return PLAY_NO_PROGRAM;
    const CString& name = current.name;
    const CString& program = current.path;

    // The paths follow the row order on screen, so a sorted list is handed to the program in its
    // sorted order.
    std::vector<std::string> paths;
    for (int row = 0, n = GetItemCount(); row < n; ++row)
        if (GetCheck(row)) paths.push_back(RowPath(row));
    ConnectionParams params = BuildConnectionParams(name, paths);
    // Refused paths are reported together in one message, and the start goes on with the rest. If
    // two of three are refused, the third is still passed; only when no text is left does nothing
    // start.
    if (!params.refused.empty()) {
        CString list;
        for (const std::string& path : params.refused) {
            list += "\n";
            list += path.c_str();
        }
        CString format, text;
        format.LoadString(IDS_PATH_NOT_PASSED);
        text.Format(format, (LPCSTR)list);
        AfxMessageBox(text, MB_OK);
        if (params.text.empty()) return PLAY_REFUSED;
    }
    AfxEnsureComStarted();  // the shell may hand the start to extensions, which are COM objects
    HINSTANCE started = ::ShellExecuteA(nullptr, "open", program, params.text.c_str(), nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32; smaller values are error codes.
    return (INT_PTR)started > 32 ? PLAY_STARTED : PLAY_NO_PROGRAM;
}

void CPlayListCtrl::PlayStep(int type)
{
    const int genre = CurrentGenre();
    if (type == 0 || type == 1) {
        // The row of the entry the frame has just played (the rows may be sorted).
        int row = RowOfPosition(g_nPlayIndex[genre]);
        if (row >= 0) SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        return;
    }
    if (type != 2) return;
    // Type 2 takes the topmost selected row. Without a selection it works on the play list
    // instead, so its pick follows list order even when the rows are sorted.
    int row = GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        // The first entry marked for playing, in list order.
        GenrePlayList& list = g_GenrePlayLists[genre];
        int position = 0;
        CMediaFileEntry* e = list.pHead;
        for (; e && position < list.nCount; e = e->pNext, ++position)
            if (e->bChecked) break;
        // The loop ends on a marked entry, at the end of the chain or at nCount; only the first
        // case leaves something to play.
        if (!e || position >= list.nCount) return;
        g_nPlayIndex[genre] = position;
        SendPathToHost(*e);
        return;
    }
    CMediaFileEntry* entry = FindEntryOfRow(row, genre);
    if (!GetCheck(row)) {
        SetCheck(row, TRUE);
        if (entry) entry->bChecked = 1;
    }
    const int position = PositionOfRow(row);
    if (position >= 0) g_nPlayIndex[genre] = position;
    // Read after the box was set, so the record sent carries the play flag.
    CMediaFileEntry record;
    ReadRowEntry(row, record);
    SendPathToHost(record);
}

// Paths are compared byte for byte, so case matters. A null or unmatched path still clears the
// selection but leaves the play position alone, and of several equal paths only the first row is
// taken.
void CPlayListCtrl::SelectRowByPath(const char* path)
{
    DeselectAllRows(*this);
    if (::GetFocus() != m_hWnd) SetFocus();
    if (!path) return;
    for (int row = 0, n = GetItemCount(); row < n; ++row) {
        if (RowPath(row) != path) continue;
        SetRedraw(FALSE);
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        SetRedraw(TRUE);
        EnsureVisible(row, TRUE);
        const int position = PositionOfRow(row);
        if (position >= 0) g_nPlayIndex[CurrentGenre()] = position;
        return;
    }
}

void CPlayListCtrl::SetRowCheckByPath(const char* path, BYTE check)
{
    if (!path) return;
    const int genre = CurrentGenre();
    bool changed = false;
    // The search goes on after a match, so each row with this path takes the mark.
    for (int row = 0, n = GetItemCount(); row < n; ++row) {
        if (RowPath(row) != path) continue;
        SetRedraw(FALSE);
        SetCheck(row, check != 0);
        SetRedraw(TRUE);
        EnsureVisible(row, TRUE);
        // The entry takes the mark too: the box, the player and the saved list agree.
        if (CMediaFileEntry* entry = FindEntryOfRow(row, genre)) {
            const int flag = check ? 1 : 0;
            // Only a real change of flag counts: if the host repeats a mark the entry already has,
            // the album is not marked as changed.
            if (entry->bChecked != flag) {
                entry->bChecked = flag;
                changed = true;
            }
        }
    }
    if (changed) MarkAlbumChanged();
}

// Runs from the message queue, after the list view has finished turning over the clicked box. Both
// sides are reduced to 0 or 1 before comparing, and a row without an entry keeps its box as it is.
LRESULT CPlayListCtrl::OnShowPlayFlags(WPARAM, LPARAM)
{
    const int genre = CurrentGenre();
    for (int row = 0, n = GetItemCount(); row < n; ++row) {
        const CMediaFileEntry* entry = FindEntryOfRow(row, genre);
        if (entry && (GetCheck(row) ? 1 : 0) != (entry->bChecked ? 1 : 0)) SetCheck(row, entry->bChecked != 0);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Editing: row drags, rows from the file list, Delete, shell drops

void CPlayListCtrl::StoreRowsToPlayList()
{
    const int genre = CurrentGenre();
    // The old entries are freed here, so pointers obtained earlier from FindEntryOfRow become
    // invalid. The appending below relies on the list being left empty, with a null head and a
    // count of 0.
    CPlayListStore().FreePlayList(genre);
    GenrePlayList& list = g_GenrePlayLists[genre];
    // tail holds the address of the link to fill next: first the head, then the pNext of the
    // newest entry. That way the first entry needs no special case.
    CMediaFileEntry** tail = &list.pHead;
    for (int row = 0, n = GetItemCount(); row < n; ++row) {
        CMediaFileEntry* e = NewMediaFileEntry();
        // When no entry can be made, the list ends with the rows stored so far, and its chain and
        // count still agree.
        if (!e) break;
        ReadRowEntry(row, *e);
        e->pNext = nullptr;
        *tail = e;
        tail = &e->pNext;
        ++list.nCount;
    }
}

void CPlayListCtrl::ResetDragState()
{
    g_nDragRow = -1;
    g_nDropRow = -1;
    m_dragImage.End();
}

void CPlayListCtrl::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMLISTVIEW* info = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    BeginRowDrag(*this, m_dragImage, info->iItem);
    // g_bDragging is shared between lists, so the mouse handlers also compare m_pDragSource with
    // this list before they treat a drag as their own.
    m_pDragSource = this;
    m_hWndUnderCursor = m_hWnd;
    *pResult = 0;
}

void CPlayListCtrl::OnMouseMove(UINT, CPoint point)
{
    if (g_bDragging && m_pDragSource == this) {
        HWND under = TrackRowDragMove(*this, m_dragImage, point, m_hWndUnderCursor, nullptr);
        // Rows can be dropped only within this list, so elsewhere the cursor shows a refusal and
        // the drop row is not updated.
        if (under == m_hWnd) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            TrackDropRow(this, point);
        } else {
            ::SetCursor(::LoadCursor(nullptr, IDC_NO));
        }
        m_dragImage.Show(TRUE);
    }
    Default();
}

void CPlayListCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (g_bDragging && m_pDragSource == this) {
        EndRowDrag(m_dragImage);
        // The release point may lie outside this window, so it is turned into screen coordinates
        // to find the window under it.
        CPoint screen = point;
        ClientToScreen(&screen);
        if (DropWindowAt(screen, m_hWnd) == m_hWnd) {
            TrackDropRowAtScreen(this, screen);
            m_pDropTarget = this;
            MoveRows(this, this);
        } else {
            // A release elsewhere moves nothing; only the highlight left on the last drop row is
            // removed.
            SetRowDropHighlight(this, g_nDropRow, FALSE);
        }
        m_pDragSource = nullptr;
    }
    Default();
}

void CPlayListCtrl::MoveRows(CListCtrl* source, CListCtrl* target)
{
    if (source != this || target != this) return;
    SetRowDropHighlight(this, g_nDropRow, FALSE);
    int at = MoveDraggedRows(*this, g_nDragRow, g_nDropRow);
    // A negative result means no move took place, so the play list is not rebuilt and the album is
    // not marked as changed.
    if (at < 0) return;
    g_nDropRow = at;
    StoreRowsToPlayList();
    MarkAlbumChanged();
}

int CPlayListCtrl::InsertRowFromSnapshot(const CFileListRow& snapshot, int row)
{
    std::vector<const char*> texts = SnapshotTexts(snapshot, PLCOL_COUNT);
    return InsertRowAt(row, snapshot.values, texts.data());
}

bool CPlayListCtrl::HasRowOfSnapshot(const CFileListRow& snapshot) const
{
    for (int row = 0, n = GetItemCount(); row < n; ++row)
        if (strcmp(GetRowText(*this, row, PLCOL_NAME), snapshot.Text(PLCOL_NAME)) == 0 &&
            strcmp(GetRowText(*this, row, PLCOL_POSITION), snapshot.Text(PLCOL_POSITION)) == 0)
            return true;
    return false;
}

void CPlayListCtrl::EntryFromSnapshot(const CFileListRow& snapshot, CMediaFileEntry& entry)
{
    entry = CMediaFileEntry();
    CopyFieldText(entry.szFileName, snapshot.Text(PLCOL_NAME));
    CopyFieldText(entry.szFolder, snapshot.Text(PLCOL_POSITION));
    entry.cDrive = entry.szFolder[0];
    CopyFieldText(entry.szExt, snapshot.Text(PLCOL_TYPE));
    CopyFieldText(entry.szLibrary, snapshot.Text(PLCOL_LIBRARY));
    CopyFieldText(entry.szPlayTime, snapshot.values.szTime);
    entry.dwSizeLow = snapshot.values.dwSizeLow;
    entry.dwSizeHigh = snapshot.values.dwSizeHigh;
    entry.bChecked = snapshot.checked;
}

// Works in two passes: the first picks the new files and marks them in the file list and album,
// the second inserts their rows. Nothing is inserted during the first pass, so g_nDropRow still
// refers to the rows as they stood at the drop.
void CPlayListCtrl::DropFromFileList(CFileListCtrl* source)
{
    SetRowDropHighlight(this, g_nDropRow, FALSE);
    if (!source || !source->m_hWnd) return;
    const int genre = CurrentGenre();
    std::vector<int> rows = SelectedRowsOf(*source);
    // With a single selected row, the row the drag started on is used, even if the selection names
    // another one.
    if (rows.size() == 1) rows = {g_nDragRow};
    std::vector<CFileListRow> kept;
    for (int row : rows) {
        if (row < 0 || row >= source->GetItemCount()) continue;
        CFileListRow snapshot = SnapshotRow(*source, row);
        snapshot.values.nIcon = GetExtensionIcon(genre, snapshot.Text(PLCOL_TYPE), g_ExtTable[genre]);
        if (HasRowOfSnapshot(snapshot)) continue;
        bool duplicate = false;
        // Files picked earlier in this drop have no row yet, so HasRowOfSnapshot cannot see them;
        // they are compared with each other here, by all their texts.
        for (const CFileListRow& k : kept)
            duplicate = duplicate || (k.texts == snapshot.texts);
        if (duplicate) continue;
        source->SetCheck(row, TRUE);
        CMediaFileEntry record;
        EntryFromSnapshot(snapshot, record);
        SetAlbumPlayFlag(genre, record, "", 1);
        kept.push_back(snapshot);
    }
    // One row already shown: nothing changes at all.
    if (rows.size() == 1 && kept.empty()) return;
    // The row count itself is a valid drop row and means the end. With 5 rows, 0 to 5 are used as
    // given, and -1 or 9 become 5.
    int at = g_nDropRow >= 0 && g_nDropRow <= GetItemCount() ? g_nDropRow : GetItemCount();
    DeselectAllRows(*this);
    for (const CFileListRow& snapshot : kept) {
        int row = InsertRowFromSnapshot(snapshot, at);
        if (row < 0) continue;
        SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        // Each insertion moves the target down by one, which keeps the files in order: three files
        // dropped at row 2 land on rows 2, 3 and 4. A failed insertion leaves the target where it
        // was.
        at = row + 1;
    }
    g_nDropRow = at;
    source->RegisterSelected();
    // Runs after RegisterSelected, so whatever that did to the play list, the final list is
    // rebuilt from the rows.
    StoreRowsToPlayList();
    MarkAlbumChanged();
}

int CPlayListCtrl::DeleteSelectedRows()
{
    std::vector<int> rows = SelectedRowsOf(*this);
    if (rows.empty()) return 0;
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const int genre = CurrentGenre();
    for (int row : rows) {
        CMediaFileEntry record;
        // The records are read while all the rows still exist; the rows themselves go only after
        // the play list and album flags have been updated.
        ReadRowEntry(row, record);
        RemoveEntryFromPlayList(record, genre);
        SetAlbumPlayFlag(genre, record, "", 0);
    }
    GetPaneFrame()->ShowGroupInFileList("");
    // Deleting from the last collected row back to the first keeps the remaining indices valid:
    // with rows 1 and 3, removing 1 first would turn row 3 into row 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) DeleteRow(*it);
    ::SetCursor(old ? old : ::LoadCursor(nullptr, IDC_ARROW));
    MarkAlbumChanged();
    return (int)rows.size();
}

void CPlayListCtrl::OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMLVKEYDOWN* key = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR);
    if (key->wVKey == VK_DELETE) {
        int n = DeleteSelectedRows();
        MarkAlbumChanged();
        GetPaneFrame()->ShowStatusMessage(IDS_STATUS_DELETED_FROM_PLAYLIST, n);
        // Comes after the deletion so that the host receives the shortened lists. Other keys cause
        // nothing here.
        PublishPlayListsToHost();
    }
    *pResult = 0;
}

// ---------------------------------------------------------------------------------------------
// Following the file list

namespace {
// The genre test keeps files of another genre out of these rows, which StoreRowsToPlayList would
// otherwise save into the current genre's list.
bool ShowsGenreOf(const CFileListCtrl* fileList)
{
    return fileList && fileList->m_hWnd && fileList->m_nGenre == CurrentGenre();
}
}  // namespace

void CPlayListCtrl::AddFileListSelection(CFileListCtrl* fileList)
{
    if (!ShowsGenreOf(fileList)) return;
    // Fixes the search range to the rows present at the start. With 5 rows shown, each selected
    // file is compared with rows 0 to 4 only, not with rows appended during this call.
    const int shown = GetItemCount();
    bool added = false;
    for (int row : SelectedRowsOf(*fileList)) {
        CMediaFileEntry record;
        if (!fileList->GetRowEntry(row, &record) || FindRowOfFile(record, shown) >= 0) continue;
        // AddPlayListRow stands on the left of the || so that it runs for each file; with added
        // first, the rows after the first success would be skipped.
        added = AddPlayListRow(record) >= 0 || added;
    }
    if (added) MarkAlbumChanged();
    StoreRowsToPlayList();
}

void CPlayListCtrl::RemoveFileListSelection(CFileListCtrl* fileList)
{
    if (!ShowsGenreOf(fileList)) return;
    for (int row : SelectedRowsOf(*fileList)) {
        CMediaFileEntry record;
        if (!fileList->GetRowEntryWithSize(row, &record)) continue;
        // Searches the current rows each time, because earlier deletions in this loop have shifted
        // the indices.
        int shown = FindRowOfFile(record);
        if (shown < 0) continue;
        DeleteRow(shown);
        MarkAlbumChanged();
    }
    StoreRowsToPlayList();
}

void CPlayListCtrl::SetLibraryOfFileListSelection(CFileListCtrl* fileList, const char* library)
{
    if (!ShowsGenreOf(fileList) || !library) return;
    const int shown = GetItemCount();
    for (int row : SelectedRowsOf(*fileList)) {
        CMediaFileEntry record;
        // A selected file must also be checked in the file list to count. Only the cell and the
        // row's copy change here, so no rebuild of the play list follows.
        if (!fileList->GetCheck(row) || !fileList->GetRowEntry(row, &record)) continue;
        int match = FindRowOfFile(record, shown);
        if (match >= 0) SetCellText(match, PLCOL_LIBRARY, library);
    }
}

int CPlayListCtrl::GetGenreOfPath(const char* path) { return GetGenreOfPlayListPath(path); }

// Reads the file names but leaves the drop handle open. The caller keeps ownership and has to
// finish the drop, as OnDropFiles does once this returns.
void CPlayListCtrl::OnDropFilesToPlayList(HDROP drop)
{
    AddDroppedFiles(ReadDroppedFiles(drop), GetGenreOfPlayListPath);
}

void CPlayListCtrl::OnDropFiles(HDROP hDropInfo)
{
    OnDropFilesToPlayList(hDropInfo);
    ::DragFinish(hDropInfo);
}
