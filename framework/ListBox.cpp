/*
 * Reads an item's text by asking for its length first, then letting the control write into the
 * string's own buffer.
 */
#include "framework/ListBox.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

int CListBox::GetText(int nIndex, CString& rString) const
{
    rString.Empty();
    int len = GetTextLen(nIndex);
    if (len == LB_ERR) return LB_ERR;
    int n = (int)SendMessage(LB_GETTEXT, (WPARAM)nIndex, (LPARAM)rString.GetBuffer(len));
    rString.ReleaseBuffer(n == LB_ERR ? 0 : n);
    return n;
}
