#pragma once
// The property pane: the lowest pane of the right column, shown while it hosts the play-list
// panel or the configuration panel (never both). The button bar decides which; the pane creates
// and destroys them and places them at its origin. It is also the one door through which the
// frame, the other panes and the sibling protocol reach the hosted panel: every forwarder does
// nothing when its panel is not there. Once the views exist it posts "KYZL_LOADING_DONE" to the
// frame.
#include "app/FrameLinks.h"
#include "framework/DocView.h"
#include "shell/ConfigPanel.h"
#include "shell/PlayListDlg.h"

class CPropertyView : public CView {
    DECLARE_DYNCREATE(CPropertyView)
public:
    CPropertyView();
    ~CPropertyView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

    // --- panel life (the button bar's switches) -----------------------------------------------
    void ShowPlayListPanel(BOOL bShow);
    void ShowSettingsPanel(BOOL bShow);
    BOOL IsPlayListShown() const { return m_bPlayListShown; }
    CPlayListDlg* GetPlayListPanel() const { return m_bPlayListShown ? m_pPlayListPanel : nullptr; }
    IConfigPanel* GetConfigPanel() const { return m_pConfigPanel; }

    // --- forwarders to the play-list panel ------------------------------------------------------
    void PlayStep(int type);
    void SetRepeatMode(int mode);
    void PressPlayButton();
    void PressPanelButton(int index);
    void SelectRowByPath(const char* path);
    void SetRowCheckByPath(const char* path, BYTE check);
    void StoreToGenreList();
    void FillFromGenreList();
    void RefreshDockButton();

    // --- forwarders to the configuration panel -------------------------------------------------
    BOOL EnableApplyButton(BOOL bEnable);
    int GetConfigTab() const;
    void SelectConfigTab(int nTab);
    void HighlightConfigTab(BOOL bOn);

    // --- forwarders to whichever panel exists (the play list first) -----------------------------
    void ApplySharedFont();
    void OnEnterKey();
    void FocusPanelList(int nTab);

protected:
    void PostNcDestroy() override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnViewNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void CreatePlayListPanel();
    void DestroyPlayListPanel();
    void CreateSettingsPanel();
    void DestroySettingsPanel();

    BOOL m_bPlayListShown = FALSE;
    CPlayListDlg* m_pPlayListPanel = nullptr;
    IConfigPanel* m_pConfigPanel = nullptr;
};

// The frame's link to the property pane.
IPropertyPaneLink* GetPropertyPaneLink();
