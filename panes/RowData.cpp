#include "panes/RowData.h"
#include "library/MediaRecord.h"
#include <new>
#include <stdlib.h>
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

char** GetRowTexts(const CListCtrl& list, int row)
{
    ROW_DATA* pData = GetRowData(list, row);
    return pData ? pData->ppTexts : nullptr;
}

const char* GetRowText(const CListCtrl& list, int row, int column)
{
    ROW_DATA* pData = GetRowData(list, row);
    if (!pData || column < 0 || column >= pData->nTextCount || !pData->ppTexts[column]) return "";
    return pData->ppTexts[column];
}

void DeselectAllRows(CListCtrl& list)
{
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        list.SetItemState(row, 0, LVIS_SELECTED);
}

std::vector<ColumnHeading> ParseColumnSpec(const char* spec)
{
    std::vector<ColumnHeading> out;
    if (!spec) return out;
    std::string text(spec);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string pair = text.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        size_t comma = pair.find(',');
        if (comma == std::string::npos) break;
        ColumnHeading h;
        h.title = pair.substr(0, comma);
        h.width = atoi(pair.c_str() + comma + 1);
        out.push_back(h);
    }
    return out;
}
