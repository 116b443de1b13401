/*
 * Two question boxes share one base that keeps the focused button as an index, 0 or 1. Arrow keys
 * change the index through NextConfirmButton and then move the real focus to match; Return runs
 * the button at the index. OnOK and OnCancel write the index once more before the dialog ends, so
 * the caller can read the outcome from GetFocusedButton afterwards. The flags of the save question
 * must be set before it opens, because its text is chosen in OnInitDialog.
 */
#include "shell/ConfirmDlgs.h"
#include "controls/HostKeys.h"
#include "panes/PaneFrame.h"
#include "res/dialogs.h"
#include "res/resource.h"

int NextConfirmButton(int nFocused, UINT nKey)
{
    // With two buttons both keys swap them: Left at 0 gives -1, below CONFIRM_OK, so 1; Right at 1
    // gives 2, above CONFIRM_CANCEL, so 0.
    if (nKey == VK_LEFT) return nFocused - 1 < CONFIRM_OK ? CONFIRM_CANCEL : nFocused - 1;
    if (nKey == VK_RIGHT) return nFocused + 1 > CONFIRM_CANCEL ? CONFIRM_OK : nFocused + 1;
    return nFocused;
}

UINT SaveSettingsTextId(BOOL bAlbumChanged, BOOL bConfigChanged)
{
    if (bAlbumChanged) return IDS_ALBUM_CHANGED;
    if (bConfigChanged) return IDS_CONFIG_CHANGED;
    return 0;
}

// ---------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CConfirmDlg, CDialog)

CConfirmDlg::CConfirmDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

BOOL CConfirmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nFocusButton = CONFIRM_OK;
    return TRUE;
}

void CConfirmDlg::OnArrowKey(UINT nKey)
{
    if (nKey == VK_LEFT || nKey == VK_RIGHT) {
        m_nFocusButton = NextConfirmButton(m_nFocusButton, nKey);
        FocusButton();
    } else if (nKey == VK_RETURN) {
        PressFocusedButton();
    }
}

void CConfirmDlg::FocusButton()
{
    // Without a window only the index changes; there is no control to focus yet.
    if (!m_hWnd) return;
    // Through the dialog manager, so that the focused button is also the default one (Enter).
    if (CWnd* button = GetDlgItem(m_nFocusButton == CONFIRM_OK ? IDOK : IDCANCEL)) GotoDlgCtrl(button);
    Invalidate();
}

void CConfirmDlg::PressFocusedButton()
{
    if (m_nFocusButton == CONFIRM_OK)
        OnOK();
    else if (m_nFocusButton == CONFIRM_CANCEL)
        OnCancel();
}

void CConfirmDlg::OnOK()
{
    // A mouse click reaches this handler without any arrow key: with the index at 1, a click on OK
    // must still leave 0 for the caller.
    m_nFocusButton = CONFIRM_OK;
    CDialog::OnOK();
}

void CConfirmDlg::OnCancel()
{
    m_nFocusButton = CONFIRM_CANCEL;
    CDialog::OnCancel();
}

// ---------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CExitSearchModeDlg, CConfirmDlg)

CExitSearchModeDlg::CExitSearchModeDlg(CWnd* pParent) : CConfirmDlg(IDD_EXIT_SEARCH_MODE, pParent) {}

BOOL CExitSearchModeDlg::OnInitDialog()
{
    CConfirmDlg::OnInitDialog();
    CenterWindow();
    CString text;
    text.LoadString(IDS_ASK_LEAVE_SEARCH_MODE);
    SetDlgItemText(IDC_CONFIRM_TEXT, text);
    return TRUE;
}

BOOL CExitSearchModeDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) return TRUE;  // Esc never cancels
    return CConfirmDlg::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSaveSettingsDlg, CConfirmDlg)

CSaveSettingsDlg::CSaveSettingsDlg(CWnd* pParent) : CConfirmDlg(IDD_SAVE_SETTINGS, pParent) {}

void CSaveSettingsDlg::SetChangedFlags(BOOL bAlbumChanged, BOOL bConfigChanged)
{
    m_bAlbumChanged = bAlbumChanged;
    m_bConfigChanged = bConfigChanged;
}

void CSaveSettingsDlg::SetMessageText(LPCSTR lpszText)
{
    // Before the window exists the text is dropped, not stored; OnInitDialog picks its text from
    // the flags alone.
    if (m_hWnd) SetDlgItemText(IDC_CONFIRM_TEXT, lpszText);
}

BOOL CSaveSettingsDlg::OnInitDialog()
{
    CConfirmDlg::OnInitDialog();
    CString text;
    // With neither flag set the id is 0, nothing is loaded and the empty string clears the line.
    if (UINT id = SaveSettingsTextId(m_bAlbumChanged, m_bConfigChanged)) text.LoadString(id);
    SetMessageText(text);
    return TRUE;
}

BOOL CSaveSettingsDlg::PreTranslateMessage(MSG* pMsg)
{
    // The host's hot keys go to the frame's accelerators before the dialog's own navigation.
    if (IsHostArrowKey(pMsg)) return GetPaneFrame()->TranslateFrameAccelerator(pMsg);
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_ESCAPE:
            return TRUE;  // Esc never cancels
        case VK_LEFT:
        case VK_RIGHT:
            // Taken here, before the frame's navigation could see them: the same move.
            OnArrowKey((UINT)pMsg->wParam);
            return TRUE;
        }
    }
    return CConfirmDlg::PreTranslateMessage(pMsg);
}
