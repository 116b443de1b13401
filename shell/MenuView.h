#pragma once
// The button bar: the top pane of the main window, a strip of skinned buttons across the frame
// (79 pixels high in the normal size class, 68 in the others). It starts and stops the folder
// search, switches the file lists between the album and the search results, shows the
// play-list or the configuration panel in the property pane, ends (or hides) the program and
// opens the maker's home page. The borderless frame is dragged by it, a running search is
// stopped on it, and it is window number 0 of the keyboard navigation.
//
// Every button exists twice: the normal set (size class 2) and the small set (classes 0 and 1);
// only one set shows. The set of the size class in force is made with the bar, the other one
// the first time it is asked for (GetButton), with what the bar kept for it meanwhile. The bar
// owns the two "panel shown" flags; the toggles follow them.
#include "controls/SiblingSlot.h"
#include "controls/SkinButton.h"
#include "controls/SkinToggle.h"
#include "framework/DocView.h"
#include "library/ExtFileInfo.h"
#include "shell/ButtonBarLogic.h"

class CMainFrame;

class CMenuView : public CFormView, public ISkinToggleOwner {
    DECLARE_DYNCREATE(CMenuView)
public:
    CMenuView();
    ~CMenuView() override;

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- commands (buttons, hot keys, keyboard, other panes) ----------------------------------
    // Starts a folder search over the checked folders, or stops the running one.
    void OnSearch();
    // Album mode: shows the search results. Search mode: asks whether to go back to the album.
    void OnSearchResults();
    void OnPlayList();
    void OnConfiguration();
    // Ends the program, or only hides it while a sibling program's window exists.
    void OnExit();
    void OnHomePage();
    // Back from the search results to the album, without a question.
    void LeaveSearchMode();

    // --- what the frame asks --------------------------------------------------------------------
    // Shows the set of a size class (the other hidden).
    void ShowButtonSet(int nSizeClass);
    // The run mode: inside the host the exit button goes; the home-page buttons are disabled in
    // every run mode.
    void ShowHostModeButtons(BOOL bInHost);
    // The Search button of the class's set shown (the other's hidden) and enabled when some
    // folder is checked, or while a search runs (its stop face).
    void UpdateSearchButton(int nSizeClass, BOOL bFolderChecked);
    void MarkPanelToggles(int nSizeClass, BOOL bConfigOn, BOOL bPlayListOn);
    // The Search button of the class's set takes its stop face (the automatic search starts).
    void ShowStopLook(int nSizeClass);
    // The search's end code has come (VN_SEARCH_FINISHED or VN_SEARCH_STOPPED).
    void OnSearchEnd(int nCode);

    // --- keyboard navigation (window number 0) --------------------------------------------------
    void HighlightButton(int nIndex);
    void SetFocusButton(int nIndex);
    void PressButton(int nIndex);
    void RefreshButtons();
    void EnterButtonBar();
    BOOL IsButtonEnabled(int nIndex);

    // --- panels ---------------------------------------------------------------------------------
    void SetPlayListPanel(BOOL bShow);
    void SetConfigPanel(BOOL bShow);
    BOOL IsConfigShown() const { return m_bConfigShown; }
    BOOL IsPlayListShown() const { return m_bPlayListShown; }

    // --- state, for the frame and for tests ----------------------------------------------------
    // A button of a set (BarButton index), the set made now if it was not yet; null before
    // creation.
    CSkinButton* GetButton(bool bNormalSet, int nIndex);
    BOOL IsNormalSetShown() const { return m_bNormalSet; }
    int GetHighlightIndex() const { return m_nHighlight; }
    BOOL AreFontsPending() const { return m_bFontsPending; }

    // The maker's home page: a fixed address, never a setting, so nothing read from outside
    // decides what the shell starts.
    static const char* HomePageAddress();
    // How the home page is opened (tests put a recorder in); null: the shell's "open".
    typedef void (*HomePageOpener)(const char* lpszAddress);
    static void SetHomePageOpener(HomePageOpener opener);

protected:
    void OnSkinToggle(CSkinButton* button, BOOL on) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCmdSearch();
    afx_msg void OnCmdSearchResults();
    afx_msg void OnCmdExit();
    afx_msg void OnCmdHomePage();
    afx_msg void OnCmdNothing();
    afx_msg LRESULT OnSearchNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The first steps of every command: the host hears of the user's action (unless told
    // already), the bar becomes the focused window (bWindowNo) and the frame's current bar
    // button. The frame, or null.
    CMainFrame* BeginCommand(int nButton, bool bWindowNo, bool bTellHost = true);
    CSkinButton* Shown(int nIndex) { return GetButton(m_bNormalSet != FALSE, nIndex); }
    CSkinToggleButton* Toggle(bool bNormalSet, int nIndex);
    // A button of a set already made (null while the set waits): for keeping a set that is not
    // shown in step without making it.
    CSkinButton* MadeButton(bool bNormalSet, int nIndex) const;
    CSkinToggleButton* MadeToggle(bool bNormalSet, int nIndex) const
    {
        return static_cast<CSkinToggleButton*>(MadeButton(bNormalSet, nIndex));
    }
    // Makes the set of the size class in force; the other set waits.
    BOOL CreateButtons();
    // Makes the buttons of a set: at creation, or hidden (unless shown) in the place of the
    // sibling order it waited in, with what the bar kept for it.
    BOOL MakeButtonSet(bool bNormalSet);
    void DestroyButtons();
    // The Search button of a set with its search (FALSE) or stop (TRUE) face, drawn checked.
    void SetSearchFace(bool bNormalSet, BOOL bStop);
    void ApplyEnables(bool bNormalSet, const BarEnables& enables);
    BarEnables CurrentEnables(bool bNormalSet);
    void TogglePanel(BarPanel pressed);
    // The home-page button of the set shown, at its place from the bar's right edge.
    void PlaceHomeButton(int cx);
    // Tooltip of the normal set's results button, repainted.
    void SetResultsTooltip(UINT nStringID);
    // The file lists leave their preview for the detail view; a thumbnail worker still running
    // is given time to end.
    void LeavePreviewForSearch();

    CBitmap m_bmpBar;
    int m_nHighlight = 0;
    BOOL m_bFontsPending = TRUE;
    CSkinButton* m_pButtons[2][BAR_BUTTON_COUNT] = {};  // [0] small set, [1] normal set
    enum SetState { SET_NONE, SET_WAITING, SET_MADE };
    SetState m_setState[2] = {SET_NONE, SET_NONE};
    CSiblingSlot m_setSlot[2];
    // What a set that waits is given when it is made: the toggles' positions the bar last gave
    // both sets, and whether the run mode disabled the home-page buttons.
    struct TogglePositions {
        BOOL playList = FALSE;
        BOOL config = FALSE;
    } m_waitingToggles[2];
    BOOL m_bHomePageDisabled = FALSE;
    int m_nMadeWidth = 0;  // the bar's width when it made its buttons
    BYTE m_bConfigShown = 0;
    BYTE m_bPlayListShown = 0;
    CExtFileInfo m_extFile;
    BOOL m_bNormalSet = TRUE;
};

class IButtonBarLink;
// The frame's link to the bar (the bar's pane class is CMenuView).
IButtonBarLink* GetButtonBarLink();
