/*
 * Wraps the common header control: creation passes the system's header class to the base class,
 * and the other calls each send one ANSI HDM_ message to m_hWnd and return the control's answer
 * unchanged.
 */
#include "framework/HeaderCtrl.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_HEADERA, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CHeaderCtrl::GetItemCount() const
{
    return (int)::SendMessageA(m_hWnd, HDM_GETITEMCOUNT, 0, 0);
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return (BOOL)::SendMessageA(m_hWnd, HDM_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect);
}

BOOL CHeaderCtrl::GetItem(int nPos, HDITEMA* pHeaderItem) const
{
    // The caller sets pHeaderItem->mask first: it picks which fields the control fills in.
    return (BOOL)::SendMessageA(m_hWnd, HDM_GETITEMA, (WPARAM)nPos, (LPARAM)pHeaderItem);
}

BOOL CHeaderCtrl::SetItem(int nPos, HDITEMA* pHeaderItem)
{
    return (BOOL)::SendMessageA(m_hWnd, HDM_SETITEMA, (WPARAM)nPos, (LPARAM)pHeaderItem);
}

int CHeaderCtrl::InsertItem(int nPos, HDITEMA* pHeaderItem)
{
    // A position past the last item appends; -1 means failure.
    return (int)::SendMessageA(m_hWnd, HDM_INSERTITEMA, (WPARAM)nPos, (LPARAM)pHeaderItem);
}

BOOL CHeaderCtrl::DeleteItem(int nPos)
{
    return (BOOL)::SendMessageA(m_hWnd, HDM_DELETEITEM, (WPARAM)nPos, 0);
}
