#pragma once
// The play-list panel the property pane shows: a child dialog holding the play list above a
// thin line and three skinned buttons, Play, Repeat and DockingView. It fills the list from the
// current genre's play list, lays out columns and buttons for its width, stores reordered rows
// back into the play list, runs the Play command, keeps the repeat mode and the docking state
// of the host's play window, opens the two button menus and takes its part of the keyboard
// navigation.
#include "controls/SkinButton.h"
#include "controls/SkinToggle.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "framework/ImageList.h"
#include "shell/PlayListCtrl.h"

class CPlayListDlg : public CDialog, public ISkinMenuOwner, public ISkinPlayOwner, public ISkinToggleOwner {
    DECLARE_DYNAMIC(CPlayListDlg)
public:
    enum { IDD = 148 };
    CPlayListDlg();
    ~CPlayListDlg() override;

    // Set-up after the window exists, in this order.
    void InitPlayList();
    void LayoutPanel();
    void FillFromGenreList();
    void SelectFirstRow();

    // Before the pane deletes the panel: the buttons destroyed, the rows and their data freed.
    void DestroyPanel();
    // The keyboard's presses: the Play button pressed with the focus; 0 Play pressed and Repeat
    // released, 1 the other way round.
    void PressPlayButton();
    void PressPanelButton(int index);

    // The play list holds exactly the rows, in row order, with their check states as flags.
    void StoreToGenreList();
    void SelectAllRows();
    void RefreshDockButton();
    // Every row checked (or unchecked) and every entry of the genre's play list with it.
    void CheckAllRows(BOOL bCheck);
    // Enter on the list: every selected row and its entry take the opposite of the first
    // selected row's check state.
    void ToggleSelectedChecks();

    // The Play command and its report.
    void OnPlay();
    void Play() { OnPlay(); }
    void OnDockingView();
    // Repeat mode: 0 repeat, 1 no repeat (shown, stored in the main frame).
    void SetRepeatMode(int mode);
    void SendRepeatMode();

    // Keyboard navigation of the buttons (window number 10).
    void SetButtonFocus(BOOL bOn, int index);
    int GetFocusedButton();
    void OnEnterKey();
    void ShowButtonMenu(int index);
    void TrackButtonMenu(UINT menuId, int x, int y);
    void ShowRepeatMenu(UINT menuId, int x, int y);

    // Relays of the property pane.
    void OnPlayListRowToggled(BOOL bChecked);
    void OnPlayListSelectRow(BOOL bLast);
    void PlayStep(int type) { m_listCtrl.PlayStep(type); }

    // ISkinMenuOwner, ISkinPlayOwner, ISkinToggleOwner
    void TrackSkinButtonMenu(CSkinButton* button, UINT menuId, CPoint screen) override;
    void OnSkinPlay(CSkinButton* button) override;
    void OnSkinToggle(CSkinButton* button, BOOL on) override;

    CPlayListCtrl& GetList() { return m_listCtrl; }
    CSkinPushButton* GetDockButton() const { return m_pDockButton; }
    CPlayButton* GetPlayButton() const { return m_pPlayButton; }
    CRepeatButton* GetRepeatButton() const { return m_pRepeatButton; }
    CPoint GetSeparator() const { return m_ptSeparator; }

    int m_nFocusButton = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnPlayCommand();
    afx_msg void OnDockingCommand();
    afx_msg void OnRepeat();
    afx_msg void OnNoRepeat();
    afx_msg void OnCheckAll();
    afx_msg void OnUncheckAll();
    DECLARE_MESSAGE_MAP()

private:
    void CreatePanelButtons();
    void DestroyPanelButtons();
    void ApplyRepeatMode(int mode, BOOL bSend);
    void SetDockLook(BOOL bDocked);
    // The main window's right edge in this panel's client coordinates.
    int FrameRightInClient() const;

    CSkinPushButton* m_pDockButton = nullptr;
    CPlayButton* m_pPlayButton = nullptr;
    CRepeatButton* m_pRepeatButton = nullptr;
    CPoint m_ptSeparator{0, 0};
    CBrush m_brushBack;
    CImageList m_imageList;
    CPlayListCtrl m_listCtrl;
};
