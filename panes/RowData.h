#pragma once
// The item data of every row of the file lists and the play list: owned copies of the row's
// column texts, its icon, its play-time text and its size. A list allocates one when it adds a
// row and frees it before the row goes; nothing else owns it.
#include "framework/ListCtrl.h"
#include <stddef.h>
#include <string>
#include <vector>

// The row's "values": copied as one 32-byte block when rows move between lists.
struct ROW_VALUES {
    int nIcon;          // icon index in the genre's small image list
    char szTime[20];    // play-time text, at most 19 characters, zero-filled
    DWORD dwSizeLow;    // file size in bytes, low half
    DWORD dwSizeHigh;   // file size in bytes, high half
};
static_assert(sizeof(ROW_VALUES) == 32, "the values block is 32 bytes");

struct ROW_DATA {
    char** ppTexts;     // one owned, zero-terminated copy per column the list had when the row was added
    int nTextCount;     // entries of ppTexts
    int nReserved;      // always 0
    ROW_VALUES values;
    // The play time is measured when it is first read (ROW_TIME_PENDING): until then the time of
    // the values and the last text copy (the Time column's) are empty. Reading a file for every
    // row as a list fills would cost a file access per row, for rows most of which are never
    // shown.
    BYTE bTimeState;
};
enum { ROW_TIME_MEASURED = 0, ROW_TIME_PENDING = 1, ROW_TIME_MEASURING = 2 };

// Values from an icon, a play-time text (cut to 19 characters, never half a double-byte
// character) and a 64-bit size.
ROW_VALUES MakeRowValues(int nIcon, const char* pszTime, ULONGLONG size);
inline ULONGLONG GetRowValuesSize(const ROW_VALUES& v) { return ((ULONGLONG)v.dwSizeHigh << 32) | v.dwSizeLow; }

// A new row data holding copies of `count` texts (a null text is copied as ""), or null when
// memory runs out.
ROW_DATA* NewRowData(const char* const* texts, int count, const ROW_VALUES& values);
// A row data whose play time is measured from its file (name, folder and extension: the first
// three text copies) when it is first read; the last of the `count` texts holds the time then.
ROW_DATA* NewRowDataWithPendingTime(const char* const* texts, int count, const ROW_VALUES& values);
// Measures a pending play time now (GetPlayTimeText), into the values and the last text copy.
// Every reader of a row's time or texts below does this first; so does CompareRowData.
void MeasureRowTime(ROW_DATA* pData);
// Frees the copies, their array and the row data itself (null is fine).
void DeleteRowData(ROW_DATA* pData);
// Replaces one text copy; FALSE (nothing changed) when the column has no copy or memory runs out.
BOOL SetRowDataText(ROW_DATA* pData, int column, const char* text);
// A cell shows a new text and the row's copy of that column takes it too; FALSE when the list
// refused the text.
BOOL SetRowCellText(CListCtrl& list, int row, int column, const char* text);

// The row data attached to a list row (null when none).
inline ROW_DATA* GetRowData(const CListCtrl& list, int row)
{
    return row < 0 ? nullptr : reinterpret_cast<ROW_DATA*>(list.GetItemData(row));
}
// A text copy of row data, "" when there is none for that column (the Time column's measured
// first when pending).
const char* GetRowDataText(const ROW_DATA* pData, int column);
// The row's text-copy array (null when the row has no data).
char** GetRowTexts(const CListCtrl& list, int row);
// A column's text copy, "" when the row has no data or no copy for that column.
const char* GetRowText(const CListCtrl& list, int row, int column);
// Clears the selected state of every row.
void DeselectAllRows(CListCtrl& list);
// Tab into a list: with rows, the list takes the focus and its first selected row is scrolled
// into view; with none selected, row 0 becomes the selected and focused row and the selection
// mark, and is scrolled into view. FALSE, the focus left where it is, when the list has no rows.
BOOL FocusListRows(CListCtrl& list);

// The order of two rows by their text copies of one column (CompareListTexts: the Size column
// by its number, other columns by number, date or locale text order, one consistent order
// whatever pair is compared first); a descending order swaps the rows. A row without data or
// without that copy compares as "".
int CompareRowData(const ROW_DATA* a, const ROW_DATA* b, int column, BOOL sizeColumn, BOOL ascending);
// Sorts a list's rows by their text copies of a column, as CompareRowData orders them.
BOOL SortRowsByColumn(CListCtrl& list, int column, BOOL sizeColumn, BOOL ascending);

// A snapshot of one row while rows move within a list or into another list: its column texts
// whole (from the row's own copies, never from the shown cells, which a long name would not
// fit), its check box and its values. nRow is the row it was taken from.
struct CFileListRow {
    int nRow = -1;
    std::vector<std::string> texts;
    BYTE checked = 0;
    ROW_VALUES values{};
    const char* Text(int column) const { return column >= 0 && column < (int)texts.size() ? texts[column].c_str() : ""; }
};
// The snapshot of a row (a row without data gives empty texts and zero values).
CFileListRow SnapshotRow(const CListCtrl& list, int row);
// The texts of a snapshot as a list of `count` pointers (missing ones "") for an insert.
std::vector<const char*> SnapshotTexts(const CFileListRow& snapshot, int count);
