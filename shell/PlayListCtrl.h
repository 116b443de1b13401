#pragma once
// The play list: a report list with check boxes showing the current genre's play list
// (g_GenrePlayLists), one row per entry; a checked row is marked for playing. Its rows carry a
// ROW_DATA like the file lists' rows (owned text copies, icon, play time, size). The list keeps
// the play list's play flags in step with its check boxes, and hands the checked files to the
// host program, the player program or the genre's connection program.
#include "controls/SortHeaderCtrl.h"
#include "framework/ListCtrl.h"
#include "library/MediaRecord.h"
#include "panes/MediaListState.h"
#include "panes/RowData.h"
#include "panes/RowDrag.h"
#include <string>
#include <vector>

// Columns of the play list.
enum PlayListColumn {
    PLCOL_NAME = 0,
    PLCOL_POSITION = 1,  // the folder
    PLCOL_TYPE = 2,
    PLCOL_LIBRARY = 3,
    PLCOL_SIZE = 4,
    PLCOL_TIME = 5,
    PLCOL_COUNT = 6,
};

// What PlayCheckedRows did.
enum PlayResult {
    PLAY_NO_PROGRAM = 0,    // nothing started: no connection program (or it could not start)
    PLAY_NOTHING = 1,       // no row is checked
    PLAY_STARTED = 2,       // handed to the player, or the connection program started
    PLAY_SENT_TO_HOST = 3,  // the host was sent the file
    PLAY_REFUSED = 4,       // nothing started: every path was refused, and the user was told
};

// HOST_PLAY_DATA: a file for the host with a value in front of its path.
#pragma pack(push, 1)
struct HOST_PLAY_DATA {
    int32_t value;
    char path[260];
};
#pragma pack(pop)
static_assert(sizeof(HOST_PLAY_DATA) == 264, "the host's play data is 264 bytes");

class CPlayListCtrl : public CListCtrl, public IFileRowDropTarget {
    DECLARE_DYNAMIC(CPlayListCtrl)
public:
    enum { IDC = 1026 };
    CPlayListCtrl();
    ~CPlayListCtrl() override;

    // --- columns and rows ---------------------------------------------------------------------
    // Inserts the columns of a spec ("title,width;..."); the Size column (4) is right-aligned.
    // FALSE at the first column the list refuses (the later ones are not inserted).
    BOOL SetHeadings(const char* spec);
    // The saved column widths of this list (profile "ListCtrls", value "1026").
    void LoadHeaderState();
    int GetColumnTextCount() const { return m_nColumnCount; }

    // A row at the end (or at a position) with the icon, the values and one text per column;
    // the row owns a ROW_DATA with copies of them. The new row's index, or -1.
    int AddRow(const ROW_VALUES& values, const char* const* texts);
    int InsertRowAt(int row, const ROW_VALUES& values, const char* const* texts);
    void FreeRowData(int row);
    void DeleteRow(int row);
    void DeleteAllRows();
    // Appends a play-list record as a row: its texts, play time, icon and check box.
    int AddPlayListRow(const CMediaFileEntry& record);

    // The record of a row, from its ROW_DATA: texts whole (never re-read from the shown cells,
    // which may be cut), size with both halves, play time; play flag from the check box. A row
    // without data gives a zero record.
    void RowEntryFromData(int row, CMediaFileEntry& entry) const;
    void ReadRowEntry(int row, CMediaFileEntry& entry) const { RowEntryFromData(row, entry); }
    // "<folder>\<name>" of a row (empty without data).
    std::string RowPath(int row) const;
    // The first row of the same file (name and folder) among the first `rows` rows (-1: all of
    // them), or -1.
    int FindRowOfFile(const CMediaFileEntry& record, int rows = -1) const;
    // A cell and the row's copy of that column take a new text.
    BOOL SetCellText(int row, int column, const char* text) { return SetRowCellText(*this, row, column, text); }
    // Deletes every row of the same file (name and folder), whatever library a row names: the
    // file has left the play list.
    void RemoveRowsOfEntry(const CMediaFileEntry& record);
    // The play-list entry of a row, found by identity (-1 / null when the list has none).
    CMediaFileEntry* FindEntryOfRow(int row, int genre) const;
    // The play position (g_nPlayIndex) is a position in the genre's play list, the one the frame
    // steps through; the rows may be sorted otherwise. The position of the entry a row shows,
    // and the row that shows the entry at a position, both found by identity (-1: none).
    int PositionOfRow(int row) const;
    int RowOfPosition(int position) const;

    // --- sorting ------------------------------------------------------------------------------
    void SortColumn(int column, BOOL ascending);
    int GetSortColumn() const { return m_nSortCol; }
    BOOL IsSortAscending() const { return m_bSortAsc; }

    // --- check boxes and selection ------------------------------------------------------------
    // A click on a row's check box (the 16 pixels left of its icon) sets the play flag of the
    // row's entry to the box's new state; with Shift or Ctrl held at that moment every entry
    // takes whether its row is selected.
    void SyncRowCheck(int item, CPoint point);
    // The check-box zone of a row in client coordinates (empty when the row does not exist).
    CRect GetCheckBoxRect(int row) const;
    // Selects the last row, or the row of the file last toggled in the file list, and sends it
    // to the host; no row: nothing is sent.
    void SelectPlayRow(bool last);
    // Exactly one selected row, the row of the entry at the play position, scrolled into view.
    void SelectPlayPosition(int position);

    // --- play requests ------------------------------------------------------------------------
    // The Play command's request: selected rows are checked first; then the host, else the
    // player, else the genre's connection program. A PlayResult.
    int PlayCheckedRows();
    // Sends the chosen checked row to the host; it becomes the genre's play position.
    int SendCheckedToHost();
    // Sends one row to the host as HOST_PLAY_DATA.
    void SendRowToHost(int row, int value);
    // The host's play-control request: 0 or 1 select the row of the entry at the play position;
    // 2 sends the selected row (checking it) or the first entry marked for playing, which
    // becomes the play position.
    void PlayStep(int type);
    // The host says this file plays: its row is selected and its entry becomes the play
    // position.
    void SelectRowByPath(const char* path);
    // The host set a file's check mark: every row of that path shows it, and its play-list entry
    // takes it (the album counts as changed when a mark changed).
    void SetRowCheckByPath(const char* path, BYTE check);

    // --- editing --------------------------------------------------------------------------------
    // Rows dragged within the list: the selected rows (or the one the drag started on) move to
    // g_nDropRow; the play list follows the new order and the album counts as changed.
    void MoveRows(CListCtrl* source, CListCtrl* target);
    // The selected rows of a file list dropped here at g_nDropRow: each file not shown yet gets a
    // row (unchecked), its file-list row is checked and its album entry marked as in the play
    // list; then the file list registers its selection into the play list.
    void DropFromFileList(CFileListCtrl* source) override;
    int InsertRowFromSnapshot(const CFileListRow& snapshot, int row);
    // Some row shows the snapshot's name and folder (exact bytes).
    bool HasRowOfSnapshot(const CFileListRow& snapshot) const;
    // The record of a snapshot (name, folder, drive, type, library, play time, size; the play
    // flag from its check).
    static void EntryFromSnapshot(const CFileListRow& snapshot, CMediaFileEntry& entry);
    // Delete: the selected rows leave the list, the play list and the album's marks. The number
    // of rows that were selected.
    int DeleteSelectedRows();
    // No drag running: no drag row, no drop row (the panel's set-up).
    void ResetDragState();

    // --- following the file list ----------------------------------------------------------------
    // Only for a file list of the genre the rows show; the others change nothing here.
    // Its selected files joined the play list: each one no row showed before gets a row (with
    // its check box), and the play list follows the rows.
    void AddFileListSelection(CFileListCtrl* fileList);
    // Its selected files left the play list: the first row of each goes, and the play list
    // follows the rows.
    void RemoveFileListSelection(CFileListCtrl* fileList);
    // Its selected files moved to another library: the row of each checked one (among the rows
    // shown before) shows that library. The play list itself was changed by the mover.
    void SetLibraryOfFileListSelection(CFileListCtrl* fileList, const char* library);
    // The genre's play list becomes the rows, in row order, with their check boxes as flags.
    void StoreRowsToPlayList();
    // Genre of a file dropped from the shell (GetGenreOfPlayListPath).
    static int GetGenreOfPath(const char* path);
    // Files dropped from the shell join the album and the play list of their genre.
    void OnDropFilesToPlayList(HDROP drop);

    CSortHeaderCtrl m_wndHeader;
    CMediaFileEntry m_entryToSend;
    int m_nChosenRow = -1;
    int m_nPlayRow = 0;

protected:
    // Posted after a click with Shift or Ctrl: the boxes show their entries' play flags.
    enum : UINT { WM_SHOW_PLAY_FLAGS = WM_APP + 0x170 };
    afx_msg LRESULT OnShowPlayFlags(WPARAM, LPARAM);
    void PreSubclassWindow() override;

    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    DECLARE_MESSAGE_MAP()

private:
    static int CALLBACK CompareRows(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    void SendPathToHost(const CMediaFileEntry& entry);
    int StartConnectionProgram();

    CRowDragImage m_dragImage;
    CListCtrl* m_pDragSource = nullptr;
    CListCtrl* m_pDropTarget = nullptr;
    HWND m_hWndUnderCursor = nullptr;
    int m_nColumnCount = 0;
    int m_nSortCol = -1;
    BOOL m_bSortAsc = TRUE;
};

// The play list of the panel that is open is g_pPlayListCtrl (panes/MediaListState.h).

// The main frame's flags the play list changes (nothing without a frame).
void MarkAlbumChanged();
int GetRepeatMode();
void StoreRepeatMode(int mode);
