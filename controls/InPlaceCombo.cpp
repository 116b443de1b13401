/*
 * Offers choices over a list cell and reports the chosen one. Enter, Esc and closing the drop-down
 * all just move the focus to the list; the loss of focus then does the real work in OnKillFocus:
 * notice to the list's parent, then a posted close that ends in the object's deletion.
 */
#include "controls/InPlaceCombo.h"
#include "controls/ListItemEdit.h"

IMPLEMENT_DYNAMIC(CInPlaceCombo, CComboBox)

BEGIN_MESSAGE_MAP(CInPlaceCombo, CComboBox)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

CInPlaceCombo::CInPlaceCombo(int row, int subItem, const CStringList* choices)
    : m_nRow(row), m_nSubItem(subItem)
{
    m_choices.AddTail(choices);
}

int CInPlaceCombo::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1) return -1;
    HWND list = ::GetParent(m_hWnd);
    SendMessage(WM_SETFONT, (WPARAM)::SendMessageA(list, WM_GETFONT, 0, 0), FALSE);
    for (POSITION pos = m_choices.GetHeadPosition(); pos;) AddString(m_choices.GetNext(pos));
    SetFocus();
    return 0;
}

BOOL CInPlaceCombo::PreTranslateMessage(MSG* pMsg)
{
    // Both keys are dispatched here directly, before any dialog handling can take them; the
    // characters translated from them arrive in OnChar.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        ::TranslateMessage(pMsg);
        ::DispatchMessageA(pMsg);
        return TRUE;
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

void CInPlaceCombo::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar == VK_ESCAPE || nChar == VK_RETURN) {
        // Set before the focus moves, because OnKillFocus runs inside SetFocus and reads it.
        if (nChar == VK_ESCAPE) m_bCancelled = TRUE;
        ::SetFocus(::GetParent(m_hWnd));
        return;
    }
    Default();
}

void CInPlaceCombo::OnCloseUp() { ::SetFocus(::GetParent(m_hWnd)); }

void CInPlaceCombo::OnKillFocus(CWnd*)
{
    int sel = GetCurSel();
    Default();
    if (sel != CB_ERR) {
        CString text;
        GetLBText(sel, text);
        HWND list = ::GetParent(m_hWnd);
        NMLVDISPINFOA d = MakeEndEditNotice(list, (UINT)GetDlgCtrlID(), m_nRow, m_nSubItem,
                                            m_bCancelled ? nullptr : text.GetString(),
                                            LVIF_TEXT | LVIF_PARAM, (LPARAM)GetItemData(sel));
        d.item.cchTextMax = text.GetLength();
        // The parent's handler may destroy this combo, so no member is touched after the call
        // unless the guard still reports it alive.
        CWndLifeGuard guard(this);
        ::SendMessageA(::GetParent(list), WM_NOTIFY, (WPARAM)::GetDlgCtrlID(list), (LPARAM)&d);
        if (!guard.IsAlive()) return;
    }
    PostMessage(WM_CLOSE);
}

void CInPlaceCombo::PostNcDestroy() { delete this; }
