#pragma once
// What a row drag and a shell drop decide without a window: where dragged rows land, which
// genre a dropped file belongs to, and which dropped paths the program can take.
#include "framework/ImageList.h"
#include "framework/ListCtrl.h"
#include "panes/RowData.h"
#include "framework/Win.h"
#include <shellapi.h>
#include <string>
#include <vector>

// Rows dragged within a list or into another list. In the same list the moved rows are taken
// out first, and the drop row moves up by one for each of them that stood above it; then they
// go back in their old order from the drop row on (-1: at the end). From another list nothing
// is taken out.
struct RowMovePlan {
    std::vector<int> moved;   // the rows that move, in row order (before the move)
    int insertAt = 0;         // index of the first moved row once the move is done
};
// With one selected row the row the drag started on moves (dragRow); with several, every
// selected row. A drop row past the end counts as the end.
RowMovePlan PlanRowMove(int rowCount, const std::vector<int>& selected, int dragRow, int dropRow, bool sameList);
// The rows of a list after a move within it, as their old indices.
std::vector<int> RowOrderAfterMove(int rowCount, const RowMovePlan& plan);

// Genre of a dropped file by the extension of its file name (the text after the last '.' of
// the name, any case): 0 music, 1 image, 2 video, GENRE_OTHER for anything else.
enum { GENRE_OTHER = 4 };
int GetGenreOfPath(const char* path);

// The longest path the program takes from outside (the play list's and the host's path fields
// hold 260 bytes with the terminator).
enum { MAX_DROPPED_PATH = 259 };
// The dropped paths in the shell's order that name files: a path longer than MAX_DROPPED_PATH is
// left out whole (never cut), and so is a folder or anything that is not an existing file.
std::vector<std::string> ReadDroppedFiles(HDROP drop);

// Adds dropped files one by one through the main frame: a file of genre g joins the album's
// library of string IDS_LIBRARY_MUSIC + g, the file list and the play list; a file of another
// genre than the one shown first has the file-list panel show that genre. Files of no genre
// (GENRE_OTHER) are left out. The genre comes from genreOf. The number of files added.
int AddDroppedFiles(const std::vector<std::string>& paths, int (*genreOf)(const char*));

// ---------------------------------------------------------------------------------------------
// Row drags between the file lists, the play list and the album tree

class CFileListCtrl;
class CListCtrl;

// The drag state the file lists and the play list share. Only one drag runs at a time: the list
// that started it holds the mouse capture until the button is released.
extern BYTE g_bDragging;            // a row drag runs
extern int g_nDragRow;              // the row the drag started on, -1 none
extern int g_nDropRow;              // the row drawn as the drop target, -1 none
extern BYTE g_bAlbumDropHighlight;  // the album pane is drawn as a drop target

// A list that takes the selected rows of a file list dropped on it at g_nDropRow.
class IFileRowDropTarget {
public:
    virtual void DropFromFileList(CFileListCtrl* source) = 0;

protected:
    ~IFileRowDropTarget() = default;
};

// The picture that follows the cursor while rows are dragged: one page (bitmap IDB_DRAG_ONE)
// for a single row, a pile (IDB_DRAG_MANY) for several, drawn on the desktop window with the
// cursor 10 pixels left of and 14 above its corner.
class CRowDragImage {
public:
    ~CRowDragImage() { End(); }
    BOOL Begin(int rowCount, CPoint screen);
    void Move(CPoint screen);
    void Show(BOOL show);
    void End();
    BOOL IsActive() const { return m_bActive; }

private:
    CImageList m_image;
    BOOL m_bActive = FALSE;
};

// A drag starts on a row of a list: the drag state set, the picture shown and the mouse
// captured by the list.
void BeginRowDrag(CListCtrl& list, CRowDragImage& image, int row);
// The drag ends (button released): capture released, state cleared, picture gone.
void EndRowDrag(CRowDragImage& image);
// The drop highlight (LVIS_DROPHILITED) of one row on or off, the row drawn again at once.
void SetRowDropHighlight(CListCtrl* list, int row, BOOL on);
// Over a list that takes the drop: the old drop row loses its highlight and the row under the
// client point becomes the drop row (-1 when none) with the highlight.
void TrackDropRow(CListCtrl* list, CPoint client);
// The drop row taken again where the button went up: the last move seen may have come from
// somewhere else (another program's input while the list held the capture).
void TrackDropRowAtScreen(CListCtrl* list, CPoint screen);
// A drag's mouse move over the list that started it (point in its client coordinates): the
// picture follows, hidden until the caller shows it again; when the cursor left the window it
// was over, that window's drop row loses its highlight and there is no drop row. The window now
// under the cursor (kept in underCursor) and the point in its client coordinates.
HWND TrackRowDragMove(CWnd& source, CRowDragImage& image, CPoint point, HWND& underCursor, CPoint* pClient);
// The window a drag from `source` is over at a screen point: the window there when it is one of
// the program's own; when another program's window lies over the point, the drop target of the
// program beneath it (the source list, the play list or the album tree), if any.
HWND DropWindowAt(CPoint screen, HWND source);
// The same as a list control of the program, or null.
CListCtrl* ListControlAt(CPoint screen, HWND source);

// The selected rows of a list in row order.
std::vector<int> SelectedRowsOf(const CListCtrl& list);

// Rows dragged within a list dropped at dropRow (PlanRowMove with the list's selection): each
// moved row is taken whole (texts, check box, values), deleted, and inserted again from the
// plan's place on, selected, with its check box. The row after the last one inserted, or -1
// when nothing moved. List: DeleteRow (row) and InsertRowFromSnapshot (snapshot, row).
template <class List> int MoveDraggedRows(List& list, int dragRow, int dropRow)
{
    RowMovePlan plan = PlanRowMove(list.GetItemCount(), SelectedRowsOf(list), dragRow, dropRow, true);
    if (plan.moved.empty()) return -1;
    std::vector<CFileListRow> snapshots;
    for (int row : plan.moved) snapshots.push_back(SnapshotRow(list, row));
    for (auto it = plan.moved.rbegin(); it != plan.moved.rend(); ++it) list.DeleteRow(*it);
    DeselectAllRows(list);
    int at = plan.insertAt;
    for (const CFileListRow& snapshot : snapshots) {
        int row = list.InsertRowFromSnapshot(snapshot, at);
        if (row < 0) continue;
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        list.SetCheck(row, snapshot.checked != 0);
        at = row + 1;
    }
    return at;
}
