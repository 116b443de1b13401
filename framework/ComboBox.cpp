/*
 * Supplies the COMBOBOX window class on both creation paths and copies item text into a string.
 */
#include "framework/ComboBox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CComboBox::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) cs.lpszClass = "COMBOBOX";
    return CWnd::PreCreateWindow(cs);
}

int CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString.Empty();
    int len = GetLBTextLen(nIndex);
    if (len == CB_ERR) return CB_ERR;
    int n = (int)SendMessage(CB_GETLBTEXT, (WPARAM)nIndex, (LPARAM)rString.GetBuffer(len));
    // CB_ERR is negative and must not be used as a length, so a failed fetch releases an empty
    // text.
    rString.ReleaseBuffer(n == CB_ERR ? 0 : n);
    return n;
}
