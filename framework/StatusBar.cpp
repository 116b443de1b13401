#include "framework/StatusBar.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    m_dwStyle = dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP);
    // The frame places the bar: the control must not place itself at the parent's edge.
    const DWORD wndStyle = (dwStyle & ~(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)) | CCS_NOPARENTALIGN |
                           CCS_NORESIZE | CCS_NODIVIDER;
    CRect rect(0, 0, 0, 0);
    return CWnd::Create(STATUSCLASSNAMEA, nullptr, wndStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
    m_indicators.assign(lpIDArray, lpIDArray + nIDCount);
    LayOutPanes();
    for (int i = 0; i < nIDCount; ++i) {
        CString text;
        text.LoadString(lpIDArray[i]);
        SetPaneText(i, text, FALSE);
    }
    return TRUE;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_indicators[nIndex] : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    if (nIndex >= 0 && nIndex < GetCount()) SendMessage(SB_GETRECT, nIndex, (LPARAM)lpRect);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    CString text;
    if (nIndex < 0 || nIndex >= GetCount()) return text;
    const int length = LOWORD(SendMessage(SB_GETTEXTLENGTHA, nIndex));
    std::string buffer(length + 1, '\0');
    SendMessage(SB_GETTEXTA, nIndex, (LPARAM)&buffer[0]);
    text = buffer.c_str();
    return text;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
    BOOL ok = (BOOL)SendMessage(SB_SETTEXTA, nIndex, (LPARAM)(lpszNewText ? lpszNewText : ""));
    if (bUpdate) UpdateWindow();
    return ok;
}

void CStatusBar::SetMinHeight(int nHeight)
{
    SendMessage(SB_SETMINHEIGHT, nHeight);
    // The control takes its new height at its next WM_SIZE.
    SendMessage(WM_SIZE, 0, 0);
}

int CStatusBar::CalcLayoutHeight(int nClientWidth)
{
    // The control computes its own height (font, minimum height, borders) on WM_SIZE; with
    // CCS_NORESIZE it only reports it through the rectangle it would take.
    ModifyStyle(CCS_NORESIZE, 0);
    CRect before;
    GetWindowRect(&before);
    SendMessage(WM_SIZE, 0, 0);
    CRect after;
    GetWindowRect(&after);
    ModifyStyle(0, CCS_NORESIZE);
    return after.Height() > 0 ? after.Height() : before.Height();
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    Default();
    LayOutPanes();
}

void CStatusBar::LayOutPanes()
{
    if (!m_hWnd || m_indicators.empty()) return;
    CRect client;
    GetClientRect(&client);
    const int n = GetCount();
    std::vector<int> rights(n);
    for (int i = 0; i < n; ++i) rights[i] = i + 1 == n ? -1 : client.Width() * (i + 1) / n;
    SendMessage(SB_SETPARTS, n, (LPARAM)rights.data());
}
