#pragma once
#include "framework/Dialog.h"

// The two small Yes/No dialogs of the main frame: one line of text over OK and Cancel, driven
// by the keyboard (Left and Right move between the buttons, Return presses the focused one;
// Esc never cancels). After the dialog, the focused button tells which button ended it.

enum { CONFIRM_OK = 0, CONFIRM_CANCEL = 1 };

// The focused button after Left (back) or Right (forward), wrapping between OK and Cancel.
// Other keys leave it as it is.
int NextConfirmButton(int nFocused, UINT nKey);
// The save question's text: the album's when the album changed, else the configuration's when
// it changed, else none (0).
UINT SaveSettingsTextId(BOOL bAlbumChanged, BOOL bConfigChanged);

class CConfirmDlg : public CDialog {
    DECLARE_DYNAMIC(CConfirmDlg)
public:
    CConfirmDlg(UINT nIDTemplate, CWnd* pParent);

    // Left, Right: the focus to the other button; Return: the focused button pressed.
    void OnArrowKey(UINT nKey);
    // The keyboard focus to OK (focused button 0) or Cancel (1), and a repaint.
    void FocusButton();
    // Focused button 0 runs OnOK, 1 OnCancel, anything else nothing.
    void PressFocusedButton();
    int GetFocusedButton() const { return m_nFocusButton; }

    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;

    int m_nFocusButton = CONFIRM_OK;
};

// "Do you want to exit from the search management mode ?"
class CExitSearchModeDlg : public CConfirmDlg {
    DECLARE_DYNAMIC(CExitSearchModeDlg)
public:
    enum { IDD = 350 };
    explicit CExitSearchModeDlg(CWnd* pParent = nullptr);
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
};

// The save question: "Album Setting is changed !" or "Configuration Setting is changed ! ".
class CSaveSettingsDlg : public CConfirmDlg {
    DECLARE_DYNAMIC(CSaveSettingsDlg)
public:
    enum { IDD = 351 };
    explicit CSaveSettingsDlg(CWnd* pParent = nullptr);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // What changed, for the text of the next run.
    void SetChangedFlags(BOOL bAlbumChanged, BOOL bConfigChanged);
    // Changes the text while the dialog window exists.
    void SetMessageText(LPCSTR lpszText);

protected:
    BOOL OnInitDialog() override;

    BOOL m_bAlbumChanged = FALSE;
    BOOL m_bConfigChanged = FALSE;
};
