/*
 * Wraps the common tooltip control, which holds the tools and their texts itself. A tool is
 * identified by a window and an id, which FillInToolInfo turns into the control's own key, so
 * adding, updating, reading and deleting must use a matching pair to reach the same tool. Tools
 * are added without TTF_SUBCLASS, so the control learns of mouse movement from the messages passed
 * to RelayEvent. The tool methods need the window made by Create and otherwise do nothing or
 * report failure or an empty result.
 */
#include "framework/ToolTip.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

CToolTipCtrl::~CToolTipCtrl()
{
    if (m_hWnd) DestroyWindow();
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    return CreateEx(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr);
}

// The structure size of the first common-control versions: accepted by every version, with or
// without a manifest.
void CToolTipCtrl::FillInToolInfo(TTTOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    memset(&ti, 0, sizeof ti);
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    // Id 0 stands for the whole window: the key is then the window's handle under its parent, or
    // under itself when GetParent gives none. Another id names an area inside pWnd.
    if (nIDTool == 0) {
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = pWnd ? ::GetParent(pWnd->m_hWnd) : nullptr;
        ti.uId = (UINT_PTR)(pWnd ? pWnd->m_hWnd : nullptr);
        if (!ti.hwnd) ti.hwnd = pWnd ? pWnd->m_hWnd : nullptr;
    } else {
        ti.hwnd = pWnd ? pWnd->m_hWnd : nullptr;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!m_hWnd || !pWnd) return FALSE;
    TTTOOLINFOA ti;
    // Without a rectangle the tool covers the whole window and nIDTool is dropped, so later calls
    // must pass id 0 to find it.
    FillInToolInfo(ti, pWnd, lpRectTool ? nIDTool : 0);
    if (lpRectTool) ti.rect = *lpRectTool;
    ti.lpszText = (LPSTR)(lpszText ? lpszText : "");
    return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString text;
    text.LoadString(nIDText);
    return AddTool(pWnd, text, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!m_hWnd || !pWnd) return;
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!m_hWnd || !pWnd) return;
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = (LPSTR)(lpszText ? lpszText : "");
    SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    CString text;
    // A string that fails to load leaves text empty, and the tool then gets an empty tip.
    text.LoadString(nIDText);
    UpdateTipText(text, pWnd, nIDTool);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    str.Empty();
    if (!m_hWnd || !pWnd) return;
    // The control copies at most 80 characters for this message.
    char buffer[256] = "";
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The buffer starts out empty, so a tool the control does not know yields an empty string.
    ti.lpszText = buffer;
    SendMessage(TTM_GETTEXTA, sizeof buffer, (LPARAM)&ti);
    buffer[sizeof buffer - 1] = 0;
    str = buffer;
}

int CToolTipCtrl::GetToolCount() const
{
    return m_hWnd ? (int)SendMessage(TTM_GETTOOLCOUNT) : 0;
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    if (m_hWnd) SendMessage(TTM_ACTIVATE, bActivate);
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    if (m_hWnd && lpMsg) SendMessage(TTM_RELAYEVENT, 0, (LPARAM)lpMsg);
}
