#include "panes/RowData.h"
#include "controls/ListText.h"
#include "library/MediaRecord.h"
#include <new>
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

const char* RowDataText(const ROW_DATA* pData, int column)
{
    if (!pData || column < 0 || column >= pData->nTextCount || !pData->ppTexts[column]) return "";
    return pData->ppTexts[column];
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

ROW_DATA* NewRowData(const char* const* texts, int count, const ROW_VALUES& values)
{
    if (count < 0) count = 0;
    ROW_DATA* pData = new (std::nothrow) ROW_DATA{};
    if (!pData) return nullptr;
    pData->values = values;
    if (count > 0) {
        pData->ppTexts = new (std::nothrow) char*[count]();
        if (!pData->ppTexts) {
            delete pData;
            return nullptr;
        }
        pData->nTextCount = count;
        for (int i = 0; i < count; ++i) {
            pData->ppTexts[i] = CopyText(texts ? texts[i] : nullptr);
            if (!pData->ppTexts[i]) {
                DeleteRowData(pData);
                return nullptr;
            }
        }
    }
    return pData;
}

void DeleteRowData(ROW_DATA* pData)
{
    if (!pData) return;
    if (pData->ppTexts) {
        for (int i = 0; i < pData->nTextCount; ++i) delete[] pData->ppTexts[i];
        delete[] pData->ppTexts;
    }
    delete pData;
}

BOOL SetRowDataText(ROW_DATA* pData, int column, const char* text)
{
    if (!pData || column < 0 || column >= pData->nTextCount) return FALSE;
    char* copy = CopyText(text);
    if (!copy) return FALSE;
    delete[] pData->ppTexts[column];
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

const char* GetRowText(const CListCtrl& list, int row, int column)
{
    return RowDataText(GetRowData(list, row), column);
}

void DeselectAllRows(CListCtrl& list)
{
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
    const char* first = RowDataText(ascending ? a : b, column);
    const char* second = RowDataText(ascending ? b : a, column);
    return CompareListTexts(first, second, sizeColumn);
}

BOOL SortRowsByColumn(CListCtrl& list, int column, BOOL sizeColumn, BOOL ascending)
{
    RowSortKey key{column, sizeColumn, ascending};
    return list.SortItems(CompareRowsCallback, (DWORD_PTR)&key);
}

CFileListRow SnapshotRow(const CListCtrl& list, int row)
{
    CFileListRow snapshot;
    snapshot.nRow = row;
    if (const ROW_DATA* pData = GetRowData(list, row)) {
        for (int column = 0; column < pData->nTextCount; ++column)
            snapshot.texts.emplace_back(RowDataText(pData, column));
        snapshot.values = pData->values;
    }
    snapshot.checked = row >= 0 && list.GetCheck(row) ? 1 : 0;
    return snapshot;
}

std::vector<const char*> SnapshotTexts(const CFileListRow& snapshot, int count)
{
    std::vector<const char*> texts(count > 0 ? count : 0, "");
    for (int column = 0; column < (int)texts.size(); ++column) texts[column] = snapshot.Text(column);
    return texts;
}
