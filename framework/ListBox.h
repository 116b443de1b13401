#pragma once
#include "framework/Wnd.h"

// A list box. Thin: every member is one LB_* message to m_hWnd. The program only holds the
// drop-down list of a combo box with it (Attach, no subclassing) to query and paint it.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;

    int GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
    int GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return (int)SendMessage(LB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect);
    }
    int GetTextLen(int nIndex) const { return (int)SendMessage(LB_GETTEXTLEN, (WPARAM)nIndex); }
    // The item's text; LB_ERR (and an empty text) for a bad index.
    int GetText(int nIndex, CString& rString) const;
    int GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
    int GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX); }
};
