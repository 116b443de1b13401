/*
 * Wraps the common status control as a frame's bar. SetIndicators stores one string id and one
 * width per pane, ApplyParts turns the widths into the control's part edges, and SetPaneText fills
 * the panes. The ids and widths are kept here, while the pane texts live in the control and are
 * read back from it. Edges and texts reach the control only while its window exists, so Create has
 * to come before SetIndicators.
 */
#include "framework/StatusBar.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

LRESULT CStatusBar::OnNcHitTest(CPoint ptScreen)
{
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->IsResizeCorner(ptScreen)) return HTBORDER;
    return Default();
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    DWORD style = (dwStyle & ~(DWORD)SBARS_SIZEGRIP) | CCS_NODIVIDER;
    return CreateEx(0, STATUSCLASSNAMEA, nullptr, style, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // The upper bound stays within the control's limit of 256 parts. A null array passes only with
    // a count of zero, which empties both lists.
    if (nIDCount < 0 || nIDCount > 255 || (nIDCount > 0 && !lpIDArray)) return FALSE;
    m_ids.assign(lpIDArray, lpIDArray + nIDCount);
    m_widths.assign(nIDCount, 100);
    // The parts have to exist before the loop below sets their texts.
    ApplyParts();
    for (int i = 0; i < nIDCount; ++i) {
        CString text;
        if (m_ids[i]) text.LoadString(m_ids[i]);
        SetPaneText(i, text, FALSE);
    }
    return TRUE;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_ids[nIndex] : 0;
}

void CStatusBar::SetPaneWidth(int nIndex, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount()) return;
    m_widths[nIndex] = cxWidth;
    ApplyParts();
}

void CStatusBar::ApplyParts()
{
    if (!m_hWnd || m_ids.empty()) return;
    std::vector<int> rights(m_ids.size());
    int x = 0;
    for (size_t i = 0; i < m_ids.size(); ++i) {
        x += m_widths[i];
        // SB_SETPARTS takes right edges, not widths, and -1 runs the last part to the end of the
        // bar: widths 100, 100, 100 become 100, 200, -1.
        rights[i] = i + 1 == m_ids.size() ? -1 : x;
    }
    ::SendMessageA(m_hWnd, SB_SETPARTS, rights.size(), (LPARAM)rights.data());
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    if (m_hWnd && nIndex >= 0 && nIndex < GetCount())
        ::SendMessageA(m_hWnd, SB_GETRECT, nIndex, (LPARAM)lpRect);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    CString text;
    if (!m_hWnd || nIndex < 0 || nIndex >= GetCount()) return text;
    int len = LOWORD(::SendMessageA(m_hWnd, SB_GETTEXTLENGTHA, nIndex, 0));
    // One byte more than the text, for the terminator; ReleaseBuffer then cuts the string at the
    // first zero.
    char* buf = text.GetBuffer(len + 1);
    ::SendMessageA(m_hWnd, SB_GETTEXTA, nIndex, (LPARAM)buf);
    text.ReleaseBuffer();
    return text;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    if (!m_hWnd || nIndex < 0 || nIndex >= GetCount()) return FALSE;
    BOOL ok = (BOOL)::SendMessageA(m_hWnd, SB_SETTEXTA, nIndex, (LPARAM)(lpszNewText ? lpszNewText : ""));
    if (bUpdate) ::UpdateWindow(m_hWnd);
    return ok;
}

int CStatusBar::CalcLayoutHeight(int)
{
    // Sizing makes the control work out its height from its font and SB_SETMINHEIGHT (and move
    // itself to the parent's bottom edge, where the frame puts it anyway).
    if (!m_hWnd) return 0;
    ::SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, 0);
    CRect r;
    GetWindowRect(&r);
    return r.Height();
}
