#pragma once
#include "app/FrameAutoSearch.h"
#include "app/FrameLinks.h"
#include "app/FrameLogic.h"
#include "app/FramePaneServices.h"
#include "app/PaneLayoutWnd.h"
#include "app/WindowNumber.h"
#include "controls/SkinStatusBar.h"

// The program's only top-level window: a borderless frame titled "Kyrel-Zephiral" without menu
// bar or caption, 773 x 600 at first and centred on the screen. Its client area is the pane
// layout (CPaneLayoutWnd) above the status bar. Every pane reaches the others through the
// accessors here (g_pMainFrame). The frame owns the status line, the size class of the window
// (from its width) with the layout that follows from it, the resize by the bottom corners, and
// the orderly shut-down with its one save question.
class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL IsResizeCorner(CPoint ptScreen) const override;

    // --- panes ---------------------------------------------------------------------------------
    // The dock and property accessors give null while their row is hidden.
    CView* GetMenuView() const;
    CView* GetFileManagerView() const;
    CView* GetExplorerView() const;
    CView* GetDockView() const;
    CView* GetImageView() const;
    CView* GetPropertyView();  // also updates m_nPropertyRow
    CPaneLayoutWnd* GetLayout() const { return m_pLayout; }

    // --- status line ---------------------------------------------------------------------------
    // The status bar's three texts (only the first shows), repainted at once. From another
    // thread the texts are handed over to the window's thread.
    void SetStatusText(LPCSTR lpszText, int nNumber, LPCSTR lpszText2);
    // A string-table message with a count (see StatusMessageText).
    void ShowStatusMessage(UINT nID, int nCount);

    // --- layout --------------------------------------------------------------------------------
    void ShowDockRow();
    void HideDockRow();
    void ShowPropertyRow();
    void HidePropertyRow();
    void LayoutNormalSize();
    void LayoutSmallSize();
    void InitPaneLayout();
    // The panes are laid out once at start-up, when their sizes are known: until then the
    // frame places no pane (the status bar and the window's style still change its client area).
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // --- other services ------------------------------------------------------------------------
    void InitFrame();
    // The program-wide font published and applied by the panes.
    void ApplySettings();
    // The status bar's least height from the font, then a new layout.
    void UpdateStatusBarHeight();
    void UpdateSearchButton();
    // Closing the frame, as its close box would (asked for, not done inside the caller).
    void ExitProgram();
    void ReadConnectionProgramPos(int nGenre);
    void WriteInstallPath();

    // The host's question whether to save: with the album or the configuration changed, the
    // save dialog runs (window number 13 meanwhile). Nothing is saved here. The answer: 0 OK,
    // 1 Cancel, -1 when nothing was asked.
    int RunSaveQuery();

    // The AutoSearch offer: unless "FirstExec" is 1, the host runs without having asked for it,
    // or every genre has a play list, the search extensions are narrowed to the genres without
    // one and the AutoSearch dialog runs; when it ends without a search the extensions are the
    // built-in defaults again. Nothing happens while the dialog is already open.
    void PromptAutoSearch(int nMusic, int nImage, int nVideo);
    // "KYZL_LOADING_DONE": the user told once of the data files that could not be read (they are
    // not written this session); then the offer at start-up with the play lists' counts (none
    // after a hidden start).
    void OnLoadingDone();
    void TellUnreadableDataFiles();
    // "KYZL_SEARCH_AS": the automatic search starts over the folders the dialog handed over,
    // unless a search already runs.
    void OnSearchAs();
    // The automatic search has ended: an AutoSearch dialog still open shows its start look.
    void OnAutoSearchFinished();
    CAutoSearchDlg* GetAutoSearchDlg() const { return static_cast<CAutoSearchDlg*>(m_pAutoSearchDlg); }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // --- keyboard: window numbers and hot keys (FrameKeys.cpp) -----------------------------------
    // The old number's leave step, the new number, its enter step.
    void SetWindowNo(int nWindowNo);
    int GetWindowNo() const { return m_nWindowNo; }
    void FocusNextWindow();     // Tab
    void FocusPrevWindow();     // Shift+Tab
    void ActivateFocusedItem(); // Enter
    void MoveFocusRight();
    void MoveFocusLeft();
    void MoveFocusVertical(UINT nKey);  // VK_UP or VK_DOWN
    void ForwardDeleteKey();
    void ClearFileListButtonFocus();
    // The hot keys applied to a key message, unless an editor holds the focus (it keeps every
    // key typed) or a dialog of the window is open. TRUE when the key became a command.
    BOOL TranslateHotKeys(MSG* pMsg);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The host's commands go to the host (and to nobody without one); the hot keys to their
    // handlers.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // --- the sibling protocol (FrameSibling.cpp) ------------------------------------------------
    // Play control (a sibling's request 4): 0 the previous checked entry, 1 the next one (both
    // sent to the host, then the play-list panel selects the play position), 2 the panel sends
    // its selected row, 3 playing ends (not for pictures). Other values do nothing.
    void OnPlayControl(LPARAM nType);
    // The next checked entry of the current genre's play list goes to the host (the play
    // position moves there); at the end it starts over in repeat mode, or the host is told the
    // play ended and the slide show stops.
    void PlayNextChecked();
    // The host's request to go back to the album: the search buttons disabled, the visible folders
    // unchecked, search mode left, the search results freed.
    void ResetToAlbumMode();
    // A file for the play list (from the shell or the player): its genre's library of that name
    // in the album, the file in the album (once), a record at the end of the genre's play list
    // unless the file is there already (through the play-list panel when it is shown), all lists
    // saved. In search mode the search results stay shown.
    void AddFileToPlayList(const char* lpszLibrary, const char* lpszPath, int nGenre);
    // The file the player left in the registry ("FROMAPP" "FileName" and "GroupName"); nothing
    // when either cannot be read.
    void AddPlayerFileToPlayList();
    // "SLIDE_PIC_START": the slide show's timer at the host's interval; and its end.
    void StartSlideShow();
    void StopSlideShow();

    CSkinStatusBar& GetStatusBar() { return m_statusBar; }

    // System-menu item that opens the About box.
    enum : UINT { IDM_ABOUTBOX = 42788 };
    // How long the frame lets a stopped folder search finish at shut-down.
    static const DWORD kSearchStopWaitMs = 10000;

    // --- members -------------------------------------------------------------------------------
    int m_nAppliedSizeClass = kSizeNormal;
    BOOL m_bPanesLaidOut = FALSE;   // the start-up's pane layout is done
    int m_bShiftDown = 0;
    HACCEL m_hAccel = nullptr;
    int m_nCurItem = -1;
    int m_nWindowNo = 0;
    CPaneLayoutWnd* m_pLayout = nullptr;
    UINT m_nSlideShowMsg = 0;
    int m_bSlideShow = 0;
    CDialog* m_pAutoSearchDlg = nullptr;
    int m_bAutoSearchRequested = 0;
    UINT m_nLoadingDoneMsg = 0;
    UINT m_nSearchAsMsg = 0;
    int m_bAlbumChanged = 0;
    int m_bConfigChanged = 0;
    CPoint m_ptResizeDown;
    CRect m_rcResize;
    int m_bResizeArmed = 0;
    int m_bResizeTracking = 0;
    int m_nCurBarButton = 0;
    int m_nRepeatMode = 0;
    int m_nMinLeftWidth = 250;
    int m_nMinRightWidth = 423;
    int m_nMinHeight = 285;
    int m_nMinLeftWidthSmall = 158;
    int m_nMinRightWidthSmall = 312;
    int m_nFrameWidth = 0;
    int m_nFileListRow = 0;
    int m_nDockRow = 0;
    int m_nPropertyRow = 2;
    BYTE m_bDockRowShown = 1;
    BYTE m_bPropertyRowShown = 1;
    CSkinStatusBar m_statusBar;
    CSkinStatusBar* m_pStatusBar = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* pMMI);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint pt);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint pt);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint pt);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    // WM_SIBLING_QUERY_SAVE: RunSaveQuery; IDOK or IDCANCEL as answered, 0 when not asked.
    afx_msg LRESULT OnQuerySaveSettings(WPARAM wParam, LPARAM lParam);
    // WM_SIBLING_REQUEST: a sibling's request (SiblingRequest) with its argument; unknown codes
    // and arguments out of range do nothing.
    afx_msg LRESULT OnSiblingRequest(WPARAM wParam, LPARAM lParam);
    // WM_SET_BUTTON_SIZE: the button bar shows set 0, 1 or 2.
    afx_msg LRESULT OnSetButtonSize(WPARAM wParam, LPARAM lParam);
    // The host's payloads: the file now playing, a file to delete, a check mark.
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyData);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    // The requests' parts.
    void ShowOrHideForSibling(LPARAM lParam);
    void SetRunMode(LPARAM lParam);
    void RefreshOrSaveForHost(LPARAM lParam);
    // Search mode left for the album, the album pane told, the mode buttons and the list redrawn.
    void LeaveSearchModeForHost();
    // The play-list panel shown when it is not; FALSE when it cannot be (a folder search runs).
    BOOL OpenPlayListPanel();
    // The next (TRUE) or previous checked entry sent to the host (PlayNextChecked).
    void PlayCheckedStep(BOOL bNext);

    // Sets the right rows' sizes for a row service (before showing / after hiding as the
    // service says) and records the file-list and property ordinals.
    void ApplyRowSizes(RowService service);
    // Both size-class layouts: the table's sizes, every splitter laid out, then the dock row as
    // its flag says.
    void LayoutForClass(BOOL bNormal);
    // The rubber band of the corner resize: follows the cursor while the left button is down.
    void TrackResizeRectangle();
    // Stops a running folder search and lets it finish (bounded), its last messages handled.
    void StopSearchForClose();
    // Shut-down's first step, before the save question: the folder search and the thumbnail
    // worker are stopped and their end messages handled, so the question is about what will be
    // saved and nothing runs on the panes once they are emptied.
    void StopWorkersForClose();

    // Keyboard: what the window shows for the window-number machine, and carrying out its step.
    NavInputs CurrentNavInputs();
    void RunNavStep(const NavStep& step);
    void RunNavAction(const NavAction& action);
    // Esc pressed: TRUE when the key is consumed.
    BOOL OnEscapeKeyDown();
    // A hot key of the program's own: its conditions, then its action. FALSE for other ids.
    BOOL OnHotKey(UINT nID);
    // The configuration panel shown (the play-list panel hidden first), window number 8, its
    // menu buttons entered with one highlighted.
    void ShowConfigPanelForKeys(int nButton);

    FrameLinks& Links() const { return GetFrameLinks(); }
    CHideSplitterWnd* Right() const { return m_pLayout ? m_pLayout->m_pRight : nullptr; }

    BOOL m_bClosing = FALSE;
    BOOL m_bUnreadableTold = FALSE;
    // What the panes ask of the frame; registered while the frame object lives.
    CFramePaneServices m_paneServices{this};
    CFrameAutoSearchSite m_autoSearchSite{this};
};

// The main frame, set by the views when they are created.
extern CMainFrame* g_pMainFrame;
// The window's size class (SizeClass), decided from its width.
extern int g_nSizeClass;
