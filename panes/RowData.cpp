/*
 * Builds, reads, changes, sorts and frees the data that hangs on a list row as its item data. A
 * row starts as one allocation holding the struct, the pointer array and the texts; a text
 * replaced later becomes a heap copy of its own, so the code that frees texts tells the two apart
 * by address. A pending play time is measured by a lookup of the last column, by a snapshot or by
 * a text replacement, and a state byte keeps this from recursing. Sorting and snapshots take their
 * texts from these copies.
 */
#include "panes/RowData.h"
#include "controls/ListText.h"
#include "library/MediaRecord.h"
#include "panes/PlayTime.h"
#include <new>
#include <stdint.h>
#include <string.h>

namespace {

char* CopyText(const char* text)
{
    if (!text) text = "";
    size_t n = strlen(text);
    char* copy = new (std::nothrow) char[n + 1];
    if (copy) memcpy(copy, text, n + 1);
    return copy;
}

// A text copy of a row; the Time column's is measured first when it is still pending.
const char* RowDataText(const ROW_DATA* pData, int column)
{
    if (!pData || column < 0 || column >= pData->nTextCount) return "";
    // The last column is taken as the Time column, so asking for its text can open the media file
    // and write to the row despite the const.
    if (column == pData->nTextCount - 1) MeasureRowTime(const_cast<ROW_DATA*>(pData));
    return pData->ppTexts[column] ? pData->ppTexts[column] : "";
}

}  // namespace

ROW_VALUES MakeRowValues(int nIcon, const char* pszTime, ULONGLONG size)
{
    ROW_VALUES v{};
    v.nIcon = nIcon;
    CopyFieldText(v.szTime, pszTime ? pszTime : "");
    v.dwSizeLow = (DWORD)(size & 0xFFFFFFFFu);
    v.dwSizeHigh = (DWORD)(size >> 32);
    return v;
}

namespace {
// A row data lives in one block with its text array and the copies it was made with; a copy
// replaced later is a block of its own.
struct RowDataBlock {
    // Has to stay the first member: a pointer to the data is cast back to the block.
    ROW_DATA data;
    size_t bytes;   // of the whole block
};

// True for a copy made with the row, which must not go to delete[] because it is no allocation of
// its own.
bool InBlock(const ROW_DATA* pData, const char* text)
{
    const RowDataBlock* block = reinterpret_cast<const RowDataBlock*>(pData);
    uintptr_t at = (uintptr_t)text, first = (uintptr_t)block;
    return at >= first && at < first + block->bytes;
}
}  // namespace

ROW_DATA* NewRowData(const char* const* texts, int count, const ROW_VALUES& values)
{
    if (count < 0) count = 0;
    auto text = [&](int i) { return texts && texts[i] ? texts[i] : ""; };
    // Two texts "a" and "bc" need the struct, two pointers and 2 + 3 text bytes, terminators
    // included.
    size_t bytes = sizeof(RowDataBlock) + sizeof(char*) * (size_t)count;
    for (int i = 0; i < count; ++i) bytes += strlen(text(i)) + 1;
    void* memory = ::operator new(bytes, std::nothrow);
    if (!memory) return nullptr;
    RowDataBlock* block = new (memory) RowDataBlock{};
    block->bytes = bytes;
    ROW_DATA* pData = &block->data;
    pData->values = values;
    if (count > 0) {
        pData->ppTexts = reinterpret_cast<char**>(block + 1);
        pData->nTextCount = count;
        char* next = reinterpret_cast<char*>(pData->ppTexts + count);
        for (int i = 0; i < count; ++i) {
            size_t size = strlen(text(i)) + 1;
            memcpy(next, text(i), size);
            pData->ppTexts[i] = next;
            next += size;
        }
    }
    return pData;
}

ROW_DATA* NewRowDataWithPendingTime(const char* const* texts, int count, const ROW_VALUES& values)
{
    // Measuring reads texts 0 to 2, so fewer than three give null, as a failed allocation does.
    ROW_DATA* pData = count >= 3 ? NewRowData(texts, count, values) : nullptr;
    if (pData) pData->bTimeState = ROW_TIME_PENDING;
    return pData;
}

void MeasureRowTime(ROW_DATA* pData)
{
    if (!pData || pData->bTimeState != ROW_TIME_PENDING) return;
    // A reader that pumps messages (the video one) may bring a request for this row again
    // meanwhile: it gets the empty time rather than a second measuring.
    pData->bTimeState = ROW_TIME_MEASURING;
    CString time = GetPlayTimeText(pData->ppTexts[2], pData->ppTexts[1], pData->ppTexts[0]);
    CopyFieldText(pData->values.szTime, time);
    pData->bTimeState = ROW_TIME_MEASURED;
    // The state is no longer pending here, so the MeasureRowTime call inside SetRowDataText
    // returns at once.
    SetRowDataText(pData, pData->nTextCount - 1, pData->values.szTime);
}

void DeleteRowData(ROW_DATA* pData)
{
    if (!pData) return;
    // Copies still inside the block go with it; it came from ::operator new and is released with
    // ::operator delete to match.
    for (int i = 0; i < pData->nTextCount; ++i)
        if (!InBlock(pData, pData->ppTexts[i])) delete[] pData->ppTexts[i];
    ::operator delete(reinterpret_cast<RowDataBlock*>(pData));
}

BOOL SetRowDataText(ROW_DATA* pData, int column, const char* text)
{
    if (!pData || column < 0 || column >= pData->nTextCount) return FALSE;
    MeasureRowTime(pData);   // a later measuring must not replace the text given now
    // The new copy is made before the old one goes, so a failed allocation keeps the old text and
    // the text passed in may be the row's own.
    char* copy = CopyText(text);
    if (!copy) return FALSE;
    if (!InBlock(pData, pData->ppTexts[column])) delete[] pData->ppTexts[column];
    pData->ppTexts[column] = copy;
    return TRUE;
}

BOOL SetRowCellText(CListCtrl& list, int row, int column, const char* text)
{
    if (!list.SetItemText(row, column, text ? text : "")) return FALSE;
    SetRowDataText(GetRowData(list, row), column, text ? text : "");
    return TRUE;
}

char** GetRowTexts(const CListCtrl& list, int row)
{
    ROW_DATA* pData = GetRowData(list, row);
    return pData ? pData->ppTexts : nullptr;
}

const char* GetRowDataText(const ROW_DATA* pData, int column)
{
    return RowDataText(pData, column);
}

const char* GetRowText(const CListCtrl& list, int row, int column)
{
    return RowDataText(GetRowData(list, row), column);
}

void DeselectAllRows(CListCtrl& list)
{
    // Clearing a row does not upset the search, which goes on from the index after it.
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        list.SetItemState(row, 0, LVIS_SELECTED);
}

BOOL FocusListRows(CListCtrl& list)
{
    if (!list.m_hWnd || list.GetItemCount() <= 0) return FALSE;
    list.SetFocus();
    int row = list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        row = 0;
        list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetSelectionMark(0);
    }
    list.EnsureVisible(row, FALSE);
    return TRUE;
}

namespace {

struct RowSortKey {
    int column;
    BOOL sizeColumn;
    BOOL ascending;
};

int CALLBACK CompareRowsCallback(LPARAM a, LPARAM b, LPARAM key)
{
    const RowSortKey* k = reinterpret_cast<const RowSortKey*>(key);
    return CompareRowData(reinterpret_cast<const ROW_DATA*>(a), reinterpret_cast<const ROW_DATA*>(b), k->column,
                          k->sizeColumn, k->ascending);
}

}  // namespace

int CompareRowData(const ROW_DATA* a, const ROW_DATA* b, int column, BOOL sizeColumn, BOOL ascending)
{
    // Descending order swaps the operands, so equal texts still compare as equal. Sorting by the
    // last column measures each pending row it compares.
    const char* first = RowDataText(ascending ? a : b, column);
    const char* second = RowDataText(ascending ? b : a, column);
    return CompareListTexts(first, second, sizeColumn);
}

BOOL SortRowsByColumn(CListCtrl& list, int column, BOOL sizeColumn, BOOL ascending)
{
    // SortItems hands the callback the item data of two rows and returns only when done, so a key
    // on the stack lives long enough.
    RowSortKey key{column, sizeColumn, ascending};
    return list.SortItems(CompareRowsCallback, (DWORD_PTR)&key);
}

CFileListRow SnapshotRow(const CListCtrl& list, int row)
{
    CFileListRow snapshot;
    snapshot.nRow = row;
    if (ROW_DATA* pData = GetRowData(list, row)) {
        // Measured before the values are copied below, so the snapshot carries the time along.
        MeasureRowTime(pData);
        for (int column = 0; column < pData->nTextCount; ++column)
            snapshot.texts.emplace_back(RowDataText(pData, column));
        snapshot.values = pData->values;
    }
    snapshot.checked = row >= 0 && list.GetCheck(row) ? 1 : 0;
    return snapshot;
}

// The pointers lead into the snapshot's own strings, so they hold only while it lives unchanged.
std::vector<const char*> SnapshotTexts(const CFileListRow& snapshot, int count)
{
    std::vector<const char*> texts(count > 0 ? count : 0, "");
    for (int column = 0; column < (int)texts.size(); ++column) texts[column] = snapshot.Text(column);
    return texts;
}
