#pragma once
// The file list of one genre: the album (every group of the genre's grouping, or one group) in
// six columns, or the folder search's results in five columns, loaded 1000 rows at a time.
// Every row carries a ROW_DATA. A row's check box means "registered in the album" while the list
// shows search results and "in the play list" while it shows the album; the operations below
// keep the album, the play list and the search marks in step with the rows.
//
// The list lives in the file-list panel, which routes the pane notifications it posts
// (WM_VIEW_NOTIFY 2, 18, 23, 24) back to the current list's OnViewNotify.
#include "controls/SortHeaderCtrl.h"
#include "framework/ListCtrl.h"
#include "library/AlbumStore.h"
#include "library/SearchResultStore.h"
#include "panes/RowData.h"
#include "panes/RowDrag.h"
#include <functional>
#include <vector>

enum {
    FILE_LIST_MUSIC_ID = 1011,
    FILE_LIST_IMAGE_ID = 1028,
    FILE_LIST_VIDEO_ID = 1010,
    FILE_LIST_ALBUM_COLUMNS = 6,    // Name, Position, Type, Library, Size, Time
    FILE_LIST_SEARCH_COLUMNS = 5,   // Name, Position, Type, Size, Time
    FILE_LIST_LIBRARY_COLUMN = 3,
};

class CFileListCtrl;

// What a file list asks of the panel that holds it: the row menu at a screen point (the panel
// knows the libraries of its Move submenu; the list is the menu's owner and gets its commands),
// and the Move submenu's names freed once a Move command has run.
class IFileListMenuOwner {
public:
    virtual void ShowRowMenu(CFileListCtrl* list, CPoint screen) = 0;
    virtual void FreeMoveMenu() = 0;

protected:
    ~IFileListMenuOwner() = default;
};

class CFileListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CFileListCtrl)
public:
    CFileListCtrl();
    ~CFileListCtrl() override;

    // The column text every file list starts with.
    static const char kColumnSpec[];

    int m_nPagesShown = 0;          // 1000-row pages of search results added so far
    int m_nShownSet = 0;            // search slot of the shown results, or grouping kind of the shown group
    BOOL m_bSearchPaged = FALSE;    // the shown results have more than the first page
    int m_nShownViewMode = 2;       // view mode the rows were last shown in; -1 unknown
    BYTE m_bLayoutChanged = 0;      // the search mode changed since the Library column was adapted
    int m_nChangedRow = -1;         // row of the last check change posted for the album
    CString m_strShownGroup;        // album group shown; empty = every group
    int m_nGenre = 0;               // genre of the list
    BYTE m_bContentLoaded = 0;      // the rows of the present mode are loaded
    CSortHeaderCtrl m_wndHeader;
    int m_nColumnCount = 0;
    int m_nSortCol = -1;
    BOOL m_bSortAsc = TRUE;
    CAlbumStore m_albumStore;
    // Thumbnails of the preview: the next block of rows to get their pictures, rows per block,
    // and whether the last run over these rows reached their end.
    int m_nThumbBlock = 0;
    int m_nThumbBlockSize = 0;
    BYTE m_bThumbsDone = 0;

    // Creates the list (report style with check boxes) and its six columns.
    BOOL CreateList(const RECT& rect, CWnd* pParent, UINT nID, int genre);

    // Row storage ---------------------------------------------------------------------------
    BOOL SetHeadings(const char* spec);
    // Appends (or inserts) a row: the item shows texts[0] and the icon; every text is copied into
    // a new ROW_DATA with the values. -1 when the list refuses the row.
    int AddRow(const ROW_VALUES& values, const char* const* texts, int count);
    int InsertRowAt(int row, const ROW_VALUES& values, const char* const* texts, int count);
    void SetRowData(int row, const char* const* texts, int count, const ROW_VALUES& values);
    BOOL SetCellText(int row, int column, const char* text);
    BOOL GetRowValues(int row, ROW_VALUES* pValues) const;
    void FreeRowData(int row);
    void DeleteRow(int row);
    void DeleteAllRows();

    // Records and rows ----------------------------------------------------------------------
    int AddEntryRow(const CMediaFileEntry& entry);
    // The record of a row, from its text copies (GetRowEntry) or its shown texts
    // (GetRowEntryWithSize); the same record either way. Texts are cut to their fields' widths.
    BOOL GetRowEntry(int row, CMediaFileEntry* pEntry) const;
    BOOL GetRowEntryWithSize(int row, CMediaFileEntry* pEntry) const;
    // Only name, folder, drive, extension and library.
    BOOL GetRowText(int row, CMediaFileEntry* pEntry) const;
    static bool IsSameFile(const CMediaFileEntry& a, const CMediaFileEntry& b);
    int GetIconIndex(const char* ext) const;
    int SizeColumn() const { return m_nColumnCount == FILE_LIST_ALBUM_COLUMNS ? 4 : 3; }

    // Showing -------------------------------------------------------------------------------
    void ShowGroup(const char* groupName);
    void ShowSearchResults();
    void LoadFirstSearchPage(int slot);
    void LoadSearchPage(int slot, int page);
    void ShowLibraryColumn(BOOL show);
    void ApplyViewStyle();
    void EnsureGrouping(int kind);
    // Stores the rows' order into the shown group; only while the rows are that group's album
    // rows under the genre's current grouping. TRUE when the group was rewritten.
    BOOL RewriteShownGroup();
    void LoadHeaderState();
    // Sets the column widths for a list of that width (the panel's layout).
    void LayoutColumns(int width);
    // The rows are the album rows of m_strShownGroup under grouping m_nShownSet.
    BOOL ShowsAlbumRows() const { return m_bAlbumRows; }
    // The rows are the album rows of one library: rows moved to another library leave them.
    BOOL ShowsOneLibrary() const
    {
        return m_bAlbumRows && !g_bSearchMode && !m_strShownGroup.IsEmpty() && m_nShownSet == GROUPING_LIBRARY;
    }

    // Preview pictures ----------------------------------------------------------------------
    // The next block of rows shows its thumbnails (image row + 1) and the rows after it the
    // placeholder (image 0); only for an image or video list in preview.
    void RefreshThumbnailBlock();
    // Every row's final image: its icon, or in an image or video preview its thumbnail.
    void AssignRowImages();

    // Sorting -------------------------------------------------------------------------------
    void SortColumn(int column, BOOL ascending);
    void OnColumnClick(int column);

    // Bookkeeping ---------------------------------------------------------------------------
    int RegisterSelected();
    int UnregisterSelected();
    int ToggleRegistration(BOOL registerFlag, int* registered);
    int DeleteSelectedFromAlbum();
    void MoveSelectedToLibrary(const char* library);
    int SelectAllRows();
    int InvertSelection();
    void SelectFileByPath(const char* path);
    // A file from outside joins the genre's album once. In album mode the list then shows its
    // library's group; search results stay, the file's row checked.
    void AddEntryIfNew(const CMediaFileEntry& entry, int genre);
    // A file of the list's genre named from outside (the host) leaves the album, wherever it
    // hangs, and the play list; its album row goes, its search row is unchecked. 1 when the
    // album held it, else 0.
    int DeleteFileFromAlbum(const CMediaFileEntry& file);
    void ApplyRowChange();
    void SyncRowPlayFlag();
    void MarkSearchResult(int row, BYTE value);
    void UncheckPlayListSelection();
    void UncheckRow(int row);
    // What the panel hands back of the notifications the list posted: 2, 18, 23 and 24.
    BOOL OnViewNotify(WPARAM code, LPARAM lParam);
    BOOL IsOnCheckBox(CPoint pt, int* pRow = nullptr) const;
    // The library names of the Move menu shown now (index = command id - MOVE_COMMAND_FIRST);
    // null while no such menu is up. The panel that builds the menu owns the names.
    void SetMoveLibraryNames(const std::vector<CString>* pNames) { m_pMoveLibraryNames = pNames; }
    void SetMenuOwner(IFileListMenuOwner* owner) { m_pMenuOwner = owner; }
    // The row menu of `row` at a screen point: nothing while a search runs, without a row, or on
    // the row's check box.
    void ShowContextMenu(int row, CPoint screen);

    void SetCheckSelected(BOOL state);
    int CheckSelectedWithLimit(BOOL state);
    int CountCheckedSelected() const;
    int AddSelectedToAlbum();
    int RemoveSelectedFromGroups();
    void ClearSelectedSearchMarks();
    void MarkSelectedSearchResults(BYTE value);
    void AddSelectedToPlayList();
    void RemoveSelectedFromPlayList();
    void SetAlbumPlayFlags(BYTE value);
    void DeleteSelectedRows();
    bool TogglePlayListEntry(int row, bool add);

    // Drag and drop ---------------------------------------------------------------------------
    // The selected rows dragged within the list dropped at g_nDropRow: only while the list shows
    // one album group's rows; the group's records then follow the new order.
    void MoveSelectedRows(CFileListCtrl* source, CFileListCtrl* target);
    int InsertRowFromSnapshot(const CFileListRow& snapshot, int row);
    // No drag running: no drag row, no drop row (the panel's set-up).
    void ResetDragState();
    // Files dropped from the shell join the album and the play list of their genre.
    void OnDropFilesToList(HDROP drop);

protected:
    void PreSubclassWindow() override;
    // Watches for changes to the rows that the page order cannot follow.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The Move menu's ids (their whole value) move the selection; the commands of the list's
    // menus go on to the panel.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pt);
    // A right click never changes the selection: it opens the menu of the first selected row
    // when it falls within that row and off its check box.
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    void OnColumnClickNotify(NMHDR* pNMHDR, LRESULT* pResult);
    void OnCheckClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    // The Time cell of a row whose play time is pending: measured now.
    void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Inserts a row with its data; with bPendingTime the last text is the play time, measured
    // when first shown or read.
    int InsertRow(int row, const ROW_VALUES& values, const char* const* texts, int count, BOOL bPendingTime,
                  ROW_DATA** ppData);
    // Fills a record from a row's texts (name, folder, type, library or the search library) and,
    // unless bTextsOnly, its values (the play time measured if it is pending) and, in album mode,
    // its check flag.
    void FillEntry(int row, const char* const* texts, int count, CMediaFileEntry* pEntry, BOOL bTextsOnly = FALSE) const;
    std::vector<int> SelectedRows() const;
    // The row of the file, when the list shows one, gets its check (registered).
    void CheckRowOfFile(const CMediaFileEntry& entry);
    // Runs an action on the record of every selected row; the number of actions that did something.
    int ForEachSelectedEntry(const std::function<BOOL(const CMediaFileEntry&)>& action);
    void ShowLoadStatus(UINT nID, int total, int left);
    // Adds the results of ordinals [first, end) and orders the rows by Type and then by Name,
    // as the list view's sort by Name and then by Type would: when the rows are the pages loaded
    // so far, in that order, the page is sorted alone and merged into them; otherwise the list
    // view sorts them all.
    void AddSearchPage(int slot, int first, int end);
    void RememberPageOrder();
    void ForgetPageOrder();
    int InsertEntryRow(int at, const CMediaFileEntry& entry, ROW_DATA** ppData = nullptr);
    const SearchExtRecord* ShownSearchRecord(int slot) const;

    // The drag's feedback over the window under the cursor (client point of that window).
    void TrackDragOver(HWND under, CPoint client);
    void ClearAlbumDropHighlight();

    CRowDragImage m_dragImage;
    CFileListCtrl* m_pDragSource = nullptr;
    CListCtrl* m_pDropTarget = nullptr;
    HWND m_hWndUnderCursor = nullptr;
    BOOL m_bAlbumRows = FALSE;
    int m_nLayoutWidth = 0;
    const std::vector<CString>* m_pMoveLibraryNames = nullptr;
    IFileListMenuOwner* m_pMenuOwner = nullptr;
    // The rows' data in row order while the rows are the search pages as loaded (in order by
    // Type and Name); forgotten at any other change to the rows.
    std::vector<ROW_DATA*> m_pageOrder;
    BOOL m_bPageOrderKnown = FALSE;
    int m_nPageInserts = 0;   // above 0 while a page's rows go in
};

// Commands of the file lists' menus, which the list passes on to the panel that owns it.
enum {
    FILE_LIST_CMD_REGISTER_PLAYLIST = 42782,
    FILE_LIST_CMD_UNREGISTER_PLAYLIST = 42783,
    FILE_LIST_CMD_DELETE = 42785,
    FILE_LIST_CMD_REGISTER_ALBUM = 42793,
    FILE_LIST_CMD_UNREGISTER_ALBUM = 42794,
};
