/*
 * Edits one list cell in place and reports the outcome once. Enter and Esc move the focus to the
 * list, and OnKillFocus then sends the end notice and destroys the window, which deletes the
 * object; CancelEdit takes the same path, or does these steps itself when the editor has no focus.
 * Two flags guard against re-entry: one for the notice, one for cutting the text. Since sending
 * the notice can delete the editor, a life guard is asked before going on.
 */
#include "controls/ListItemEdit.h"
#include "controls/TreeGridLayout.h"
#include "controls/TreeGridModel.h"
#include <vector>

IMPLEMENT_DYNAMIC(CListItemEdit, CEdit)

BEGIN_MESSAGE_MAP(CListItemEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_CHANGE, OnTextChanged)
END_MESSAGE_MAP()

NMLVDISPINFOA MakeEndEditNotice(HWND list, UINT editorId, int row, int subItem, const char* text,
                                UINT mask, LPARAM param)
{
    NMLVDISPINFOA d{};
    d.hdr.hwndFrom = list;
    d.hdr.idFrom = editorId;
    d.hdr.code = LVN_ENDLABELEDITA;
    d.item.mask = mask;
    d.item.iItem = row;
    d.item.iSubItem = subItem;
    // The record borrows the text, so the caller's string must stay alive until the message has
    // been handled.
    d.item.pszText = (LPSTR)text;
    d.item.cchTextMax = text ? lstrlenA(text) : 0;
    d.item.lParam = param;
    return d;
}

CListItemEdit::CListItemEdit(int row, int subItem, const CString& initialText)
    : m_nRow(row), m_nSubItem(subItem), m_strInitialText(initialText)
{
}

int CListItemEdit::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1) return -1;
    HWND list = ::GetParent(m_hWnd);
    SendMessage(WM_SETFONT, (WPARAM)::SendMessageA(list, WM_GETFONT, 0, 0), FALSE);
    // The control's own limit holds for typing and pasting but not for SetWindowText, so
    // EnforceByteLimit still has to check the initial text.
    if (m_nByteLimit > 0) LimitText(m_nByteLimit);
    SetWindowText(m_strInitialText);
    EnforceByteLimit();
    SetFocus();
    SetSel(0, -1);
    m_bSelecting = 0;
    return 0;
}

BOOL CListItemEdit::PreTranslateMessage(MSG* pMsg)
{
    // Messages for other windows take the base class route; the cases below use this editor's
    // client coordinates.
    if (pMsg->hwnd != m_hWnd) return CEdit::PreTranslateMessage(pMsg);
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_DEADCHAR:
        // Typed keys belong to the editor: Enter and Delete must not reach a dialog's default
        // button or the accelerators, and neither may '.', ',', Shift+digits and the like.
        ::TranslateMessage(pMsg);
        ::DispatchMessageA(pMsg);
        return TRUE;
    case WM_LBUTTONDOWN: {
        // The low word is the character index, the high word the line.
        int pos = LOWORD(CharFromPos(CPoint(pMsg->lParam)));
        SetSel(pos, pos);
        m_nAnchor = pos;
        m_bSelecting = 1;
        // The control never sees this press, so its own drag selection does not start; the anchor
        // and the flag replace it.
        return TRUE;
    }
    case WM_MOUSEMOVE:
        if (m_bSelecting) {
            if (!(pMsg->wParam & MK_LBUTTON)) {
                m_bSelecting = 0;  // the button went up elsewhere
                break;
            }
            int pos = LOWORD(CharFromPos(CPoint(pMsg->lParam)));
            // The anchor may lie behind the pointer: a press at 5 dragged to 2 selects characters
            // 2 to 4.
            SetSel(m_nAnchor, pos);
        }
        break;
    case WM_LBUTTONUP:
        m_bSelecting = 0;
        break;
    default:
        break;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CListItemEdit::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar == VK_ESCAPE) {
        // Must be set before the focus moves, since the notice is sent inside SetFocus and reads
        // it.
        m_bCancelled = TRUE;
        ::SetFocus(::GetParent(m_hWnd));  // ends the edit: this object is gone afterwards
        return;
    }
    if (nChar == VK_RETURN) {
        ::SetFocus(::GetParent(m_hWnd));
        return;
    }
    Default();
    // Runs after the default handling, so that the text measured includes the character just
    // typed.
    WidenToText();
}

void CListItemEdit::WidenToText()
{
    HWND list = ::GetParent(m_hWnd);
    CString text;
    GetWindowText(text);
    CClientDC dc(m_hWnd);
    // Measured in the list's font, the one OnCreate gave the editor; the device context would
    // otherwise use its default font.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, (HFONT)::SendMessageA(list, WM_GETFONT, 0, 0));
    SIZE size{};
    ::GetTextExtentPoint32A(dc.m_hDC, text, text.GetLength(), &size);
    ::SelectObject(dc.m_hDC, old);

    CRect client, window, listClient;
    GetClientRect(&client);
    GetWindowRect(&window);
    ::MapWindowPoints(nullptr, list, (LPPOINT)&window, 2);
    ::GetClientRect(list, &listClient);
    // The window's edges are in list coordinates by now, as MoveWindow needs for a child of the
    // list. Only the right edge can change; left, top and height stay.
    int right = WidenEditorRight(window.left, window.right, client.Width(), size.cx, listClient.right);
    if (right != window.right) MoveWindow(window.left, window.top, right - window.left, window.Height());
}

void CListItemEdit::OnTextChanged() { EnforceByteLimit(); }

void CListItemEdit::EnforceByteLimit()
{
    // The SetWindowText below can raise EN_CHANGE and lead back here; m_bCutting ends that nested
    // call at once.
    if (m_nByteLimit <= 0 || m_bCutting || !m_hWnd) return;
    CString text;
    GetWindowText(text);
    if (text.GetLength() <= m_nByteLimit) return;
    std::vector<char> cut((size_t)m_nByteLimit + 1);
    CopyTextCut(cut.data(), m_nByteLimit + 1, text);
    m_bCutting = true;
    SetWindowText(cut.data());
    int end = lstrlenA(cut.data());
    // Replacing the text moves the caret to the start, so it is put back at the end, where typing
    // goes on.
    SetSel(end, end);
    m_bCutting = false;
}

void CListItemEdit::OnKillFocus(CWnd*)
{
    Default();
    // Destroying a focused window takes its focus away and leads here again; the flag prevents a
    // second notice and a second destruction.
    if (m_bNoticeSent) return;
    CWndLifeGuard guard(this);
    SendEndNotice();  // the list's handlers may even destroy the list (and this editor)
    if (guard.IsAlive()) DestroyWindow();  // deletes this object
}

void CListItemEdit::CancelEdit()
{
    if (!m_hWnd || m_bNoticeSent) return;
    m_bCancelled = TRUE;
    if (::GetFocus() == m_hWnd) {
        ::SetFocus(::GetParent(m_hWnd));  // ends the edit through the loss of focus
        return;
    }
    // Without the focus no WM_KILLFOCUS will come, so the notice and the destruction are done
    // here.
    CWndLifeGuard guard(this);
    SendEndNotice();
    if (guard.IsAlive()) DestroyWindow();
}

void CListItemEdit::SendEndNotice()
{
    // Set before sending: a handler that moves the focus, for instance by opening a message box,
    // re-enters OnKillFocus while the notice is still under way.
    m_bNoticeSent = true;
    HWND list = ::GetParent(m_hWnd);
    CString text;
    GetWindowText(text);
    if (m_nByteLimit > 0 && text.GetLength() > m_nByteLimit) {
        std::vector<char> cut((size_t)m_nByteLimit + 1);
        CopyTextCut(cut.data(), m_nByteLimit + 1, text);
        text = cut.data();
    }
    NMLVDISPINFOA d = MakeEndEditNotice(list, (UINT)GetDlgCtrlID(), m_nRow, m_nSubItem,
                                        m_bCancelled ? nullptr : text.GetString());
    d.item.cchTextMax = text.GetLength();
    ::SendMessageA(::GetParent(list), WM_NOTIFY, (WPARAM)::GetDlgCtrlID(list), (LPARAM)&d);
}

void CListItemEdit::PostNcDestroy() { delete this; }
