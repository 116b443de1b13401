/*
 * Draws the button bar and turns its clicks, keys and frame requests into commands on the other
 * panes. Of the two button sets, normal and small, m_bNormalSet names the one shown; the other is
 * made when GetButton first asks for it. A search runs from OnSearch, which sets g_bSearching and
 * the stop face, to OnSearchEnd, which undoes both; a second press only clears the flag. Panel
 * toggles pass through TogglePanel, and m_bPlayListShown and m_bConfigShown decide their
 * positions. The frame reaches the bar through the link object at the end.
 */
#include "shell/MenuView.h"
#include "app/MainFrame.h"
#include "controls/HostKeys.h"
#include "controls/Sibling.h"
#include "controls/SkinBitmap.h"
#include "controls/SortHeaderCtrl.h"
#include "framework/Pump.h"
#include "framework/Services.h"
#include "library/SearchResultStore.h"
#include "panes/ExplorerView.h"
#include "panes/Notices.h"
#include "panes/PaneFrame.h"
#include "res/bitmaps.h"
#include "res/resource.h"
#include <shellapi.h>

namespace {
// A child form with no controls: every button is created at run time.
alignas(4) const WORD kBarForm[] = {
    LOWORD(WS_CHILD), HIWORD(WS_CHILD),  // style
    0, 0,                                // extended style
    0,                                   // no controls
    0, 0, 200, 40,                       // x, y, cx, cy (dialog units; the layout sizes it)
    0, 0, 0,                             // no menu, the dialog class, no title
};

const int kBarHeight = 79;       // the bar bitmap's height, stretched across the width
// How long LeavePreviewForSearch lets messages run before it waits for the thumbnail worker, in
// milliseconds.
const DWORD kPreviewPumpMs = 3000;
const char kHomePage[] = "http://www.tarnwick.com/";
const char kHostTitle[] = "KyrelMediaHost";
const char kPlayerTitle[] = "KYPlayer";

CMenuView::HomePageOpener s_homePageOpener = nullptr;

void OpenWithShell(const char* address)
{
    AfxEnsureComStarted();  // the shell may hand the address to extensions, which are COM objects
    ::ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

void ShowCursorOf(LPCSTR cursor) { ::SetCursor(::LoadCursor(nullptr, cursor)); }

CString LoadText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Marks a panel toggle on (resting pressed) or off.
void MarkToggle(CSkinToggleButton* toggle, BOOL on)
{
    // Position and look are separate: a keyboard highlight changes the look but leaves the
    // position, from which UpdateSearchButton restores it. Marking sets both so that they agree.
    if (!toggle) return;
    toggle->SetToggle(on);
    toggle->SetChecked(on);
}

void EnableButton(CSkinButton* button, bool enabled)
{
    if (button) button->EnableSkinButton(enabled);
}

void ShowButton(CSkinButton* button, bool show)
{
    // A button object can be in the table without a window, since MakeButtonSet stores it before
    // creating the window.
    if (button && button->m_hWnd) button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}
}

IMPLEMENT_DYNCREATE(CMenuView, CFormView)

BEGIN_MESSAGE_MAP(CMenuView, CFormView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_COMMAND(ID_BAR_SEARCH, OnCmdSearch)
    ON_COMMAND(ID_BAR_RESULTS, OnCmdSearchResults)
    ON_COMMAND(ID_BAR_EXIT, OnCmdExit)
    ON_COMMAND(ID_BAR_HOMEPAGE, OnCmdHomePage)
    ON_COMMAND(ID_BAR_NOTHING, OnCmdNothing)
    ON_MESSAGE(WM_VIEW_NOTIFY, OnSearchNotify)
END_MESSAGE_MAP()

CMenuView::CMenuView() : CFormView(reinterpret_cast<LPCDLGTEMPLATE>(kBarForm)) {}

// After a normal OnDestroy the pointers are already null and this second pass deletes nothing; it
// counts for a view that never received WM_DESTROY.
CMenuView::~CMenuView() { DestroyButtons(); }

const char* CMenuView::HomePageAddress() { return kHomePage; }

void CMenuView::SetHomePageOpener(HomePageOpener opener) { s_homePageOpener = opener; }

// Makes a waiting set on demand, so even a query through here can create windows. Code that only
// wants to touch a button that exists uses MadeButton instead. After DestroyButtons the state is
// SET_NONE, and the set is not made again.
CSkinButton* CMenuView::GetButton(bool bNormalSet, int nIndex)
{
    if (nIndex < 0 || nIndex >= BAR_BUTTON_COUNT) return nullptr;
    if (m_setState[bNormalSet ? 1 : 0] == SET_WAITING) MakeButtonSet(bNormalSet);
    return MadeButton(bNormalSet, nIndex);
}

CSkinButton* CMenuView::MadeButton(bool bNormalSet, int nIndex) const
{
    if (nIndex < 0 || nIndex >= BAR_BUTTON_COUNT) return nullptr;
    return m_pButtons[bNormalSet ? 1 : 0][nIndex];
}

CSkinToggleButton* CMenuView::Toggle(bool bNormalSet, int nIndex)
{
    // The cast is unchecked: only BAR_PLAYLIST and BAR_CONFIG may be passed, because the other
    // indexes do not hold toggles.
    return static_cast<CSkinToggleButton*>(GetButton(bNormalSet, nIndex));
}

// ---------------------------------------------------------------------------------------------
// Creation and destruction

int CMenuView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFormView::OnCreate(lpcs) == -1) return -1;
    // Null when the main window is of another class; the handlers below test g_pMainFrame before
    // using it.
    g_pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    m_bConfigShown = m_bPlayListShown = 0;
    g_bSearching = 0;
    // SetConfigPanel clears this at the first showing of the panel, which is when the font is
    // given to it.
    m_bFontsPending = TRUE;
    // The search extensions in force, from "ExtFile.Info" (written with the defaults when
    // missing).
    m_extFile.LoadExtFile();
    LoadBitmapWithPalette(IDB_BAR_BACK, &m_bmpBar, nullptr);
    // Must come before CreateButtons, which makes this set at once and takes its visibility from
    // the flag.
    m_bNormalSet = IsNormalSet(g_nSizeClass);
    if (!CreateButtons()) return -1;
    ShowButtonSet(g_nSizeClass);
    return 0;
}

BOOL CMenuView::CreateButtons()
{
    // Only the set of the size class in force is made now, the other one the first time it is
    // needed; in the sibling (tab) order the normal set comes first. Both are placed for the
    // bar's width now (the home-page button is placed again whenever its set shows).
    CRect client;
    GetClientRect(&client);
    // Kept for the waiting set, so that MakeButtonSet places both sets for the same width however
    // late the second is made.
    m_nMadeWidth = client.Width();
    for (bool normal : {true, false}) {
        if (normal == (m_bNormalSet != FALSE)) {
            if (!MakeButtonSet(normal)) return FALSE;
        } else {
            // Holds the set's place among the sibling windows; Place moves the late buttons there,
            // otherwise they would stand last in the tab order.
            m_setSlot[normal ? 1 : 0].Mark(this);
            m_setState[normal ? 1 : 0] = SET_WAITING;
        }
    }
    return TRUE;
}

// Creates the buttons of one set in a fixed order, then sets the starting state. For a set made
// late it also catches up on what happened meanwhile: tab place, home-page disabling and toggle
// positions. Gives FALSE as soon as one window cannot be created.
BOOL CMenuView::MakeButtonSet(bool normal)
{
    const int set = normal ? 1 : 0;
    // Read before the state changes on the next line. SET_MADE is set ahead of the creation so
    // that a GetButton call arriving meanwhile does not start the same set again.
    const bool late = m_setState[set] == SET_WAITING;
    m_setState[set] = SET_MADE;
    // A set made late is made hidden unless it is the set shown.
    const DWORD visible = normal == (m_bNormalSet != FALSE) ? WS_VISIBLE : 0;
    // Toggles first, then the push buttons.
    static const int kOrder[] = {BAR_PLAYLIST, BAR_CONFIG, BAR_SEARCH, BAR_RESULTS, BAR_EXIT, BAR_HOMEPAGE, BAR_LOGO};
    std::vector<CWnd*> made;
    for (int index : kOrder) {
        const BarButtonSpec& spec = BarButtonOf(normal, index);
        CSkinButton* button = nullptr;
        DWORD style = WS_CHILD | visible | WS_TABSTOP;
        switch (spec.kind) {
        case BAR_KIND_PLAYLIST_TOGGLE: button = new CPlayListToggleButton; break;
        case BAR_KIND_CONFIG_TOGGLE: button = new CConfigToggleButton; break;
        case BAR_KIND_HOVER: button = new CSkinHoverButton, style |= BS_OWNERDRAW; break;
        case BAR_KIND_PUSH: button = new CSkinPushButton, style |= BS_OWNERDRAW; break;
        }
        // Stored before the window is created, so DestroyButtons frees the object even when
        // CreateFromBitmap fails.
        m_pButtons[set][index] = button;
        const CPoint at = BarButtonOrigin(normal, index, m_nMadeWidth);
        if (!button->CreateFromBitmap(spec.bitmap, style, at.x, at.y, this, spec.id)) return FALSE;
        if (spec.fiveFrame) button->SetFiveFrame(TRUE);
        button->SetToolTipText(spec.tooltip);
        if (spec.kind == BAR_KIND_PLAYLIST_TOGGLE || spec.kind == BAR_KIND_CONFIG_TOGGLE)
            static_cast<CSkinToggleButton*>(button)->SetToggleOwner(this);
        made.push_back(button);
    }
    // The order list covers both indexes, so the pointers are set by now. Results starts disabled;
    // ApplyEnables or ShowButtonSet may enable it later.
    MadeButton(normal, BAR_RESULTS)->EnableSkinButton(FALSE);
    MadeButton(normal, BAR_LOGO)->ShowWindow(SW_HIDE);
    if (!late) return TRUE;
    // What the bar kept for the set while it was not made.
    m_setSlot[set].Place(made);
    if (m_bHomePageDisabled) MadeButton(normal, BAR_HOMEPAGE)->EnableWindow(FALSE);
    MadeToggle(normal, BAR_PLAYLIST)->SetToggle(m_waitingToggles[set].playList);
    MadeToggle(normal, BAR_CONFIG)->SetToggle(m_waitingToggles[set].config);
    return TRUE;
}

void CMenuView::DestroyButtons()
{
    for (auto& set : m_pButtons)
        for (CSkinButton*& button : set) {
            delete button;  // destroys its window first
            button = nullptr;
        }
    // SET_NONE keeps GetButton from making the buttons again while the view goes down.
    for (SetState& state : m_setState) state = SET_NONE;
}

void CMenuView::OnDestroy()
{
    CFormView::OnDestroy();
    DestroyButtons();
    m_extFile.ClearExtTable();
}

void CMenuView::PostNcDestroy() { CFormView::PostNcDestroy(); }

void CMenuView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // One pixel is smaller than any useful client area, so the form view has no reason to show
    // scroll bars.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    // The play-list button until a search has found files, then the Search button.
    const int current = g_nFoundFiles == 0 ? BAR_PLAYLIST : BAR_SEARCH;
    if (g_pMainFrame) {
        g_pMainFrame->m_nCurItem = current;
        g_pMainFrame->m_nCurBarButton = current;
    }
    m_nHighlight = current;
    HighlightButton(current);
}

// ---------------------------------------------------------------------------------------------
// Button sets and run mode

void CMenuView::ShowButtonSet(int nSizeClass)
{
    const bool normal = IsNormalSet(nSizeClass);
    // Set first: PlaceHomeButton below and a late MakeButtonSet both read it, the latter to create
    // the buttons visible.
    m_bNormalSet = normal;
    // A results button enabled in the set that goes stays enabled in the one that comes (a set
    // not made yet has it disabled, as made).
    CSkinButton* otherResults = MadeButton(!normal, BAR_RESULTS);
    if (otherResults && otherResults->IsSkinButtonEnabled()) EnableButton(GetButton(normal, BAR_RESULTS), true);
    // The set that comes is fetched with GetButton, which makes it if needed; the one that goes
    // with MadeButton, so hiding a set does not create it.
    for (int index : {BAR_SEARCH, BAR_RESULTS, BAR_HOMEPAGE, BAR_EXIT, BAR_PLAYLIST, BAR_CONFIG}) {
        // Inside the host the exit button never shows, whatever asks for a set.
        ShowButton(GetButton(normal, index), !(index == BAR_EXIT && g_bInHost));
        ShowButton(MadeButton(!normal, index), false);
    }
    for (bool set : {true, false}) ShowButton(MadeButton(set, BAR_LOGO), false);
    // OnSize moves only the home-page button of the set shown, so the one in the other set may
    // stand at the place for an older width.
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        PlaceHomeButton(client.Width());
    }
}

void CMenuView::ShowHostModeButtons(BOOL bInHost)
{
    ShowButton(Shown(BAR_EXIT), !bInHost);
    ShowButton(MadeButton(!m_bNormalSet, BAR_EXIT), false);
    // A set not made yet gets its home-page button disabled when it is made.
    m_bHomePageDisabled = TRUE;
    for (bool set : {true, false}) {
        ShowButton(MadeButton(set, BAR_LOGO), false);
        if (CSkinButton* home = MadeButton(set, BAR_HOMEPAGE))
            if (home->m_hWnd) home->EnableWindow(FALSE);
    }
}

// Shows Search in the set of the given size class, whatever m_bNormalSet says, and hides it in the
// other. A checked folder or a running search enables it, otherwise it is disabled.
void CMenuView::UpdateSearchButton(int nSizeClass, BOOL bFolderChecked)
{
    const bool normal = IsNormalSet(nSizeClass);
    CSkinButton* search = GetButton(normal, BAR_SEARCH);
    ShowButton(search, true);
    ShowButton(MadeButton(!normal, BAR_SEARCH), false);
    if (!search) return;
    // While a search runs the button is the stop face: it stays usable whatever is checked.
    if (bFolderChecked || g_bSearching.load()) {
        search->EnableSkinButton(TRUE);
        // The toggles lose a keyboard highlight: back to their own position.
        for (int index : {BAR_PLAYLIST, BAR_CONFIG}) {
            CSkinToggleButton* toggle = Toggle(normal, index);
            if (toggle && toggle->GetState() == SKIN_STATE_HIGHLIGHT) MarkToggle(toggle, toggle->GetToggle());
        }
    } else {
        search->EnableSkinButton(FALSE);
    }
}

// Changes the look only: no panel opens or closes, and m_bConfigShown and m_bPlayListShown keep
// their values.
void CMenuView::MarkPanelToggles(int nSizeClass, BOOL bConfigOn, BOOL bPlayListOn)
{
    const bool normal = IsNormalSet(nSizeClass);
    MarkToggle(Toggle(normal, BAR_CONFIG), bConfigOn);
    MarkToggle(Toggle(normal, BAR_PLAYLIST), bPlayListOn);
}

void CMenuView::SetSearchFace(bool bNormalSet, BOOL bStop)
{
    CSkinButton* search = GetButton(bNormalSet, BAR_SEARCH);
    if (!search) return;
    // The bitmap id also serves as a record: OnSearchEnd compares it with StopFaceBitmap to find a
    // hidden set that still shows the stop face.
    search->LoadButtonBitmap(bStop ? StopFaceBitmap(bNormalSet) : BarButtonOf(bNormalSet, BAR_SEARCH).bitmap);
    search->SetToolTipText(bStop ? IDS_TIP_STOP_SEARCH : IDS_TIP_SEARCH_FILES);
    search->SetChecked(TRUE);
}

void CMenuView::ShowStopLook(int nSizeClass) { SetSearchFace(IsNormalSet(nSizeClass), TRUE); }

BarEnables CMenuView::CurrentEnables(bool bNormalSet)
{
    auto on = [this, bNormalSet](int index) {
        CSkinButton* b = GetButton(bNormalSet, index);
        return b && b->IsSkinButtonEnabled();
    };
    // The values are positional and must keep the order of BarEnables' members.
    return BarEnables{on(BAR_RESULTS), on(BAR_PLAYLIST), on(BAR_CONFIG), on(BAR_EXIT), on(BAR_HOMEPAGE)};
}

// Search is not among these enables: during a search it is the stop button and must stay usable.
void CMenuView::ApplyEnables(bool bNormalSet, const BarEnables& e)
{
    EnableButton(GetButton(bNormalSet, BAR_RESULTS), e.results);
    EnableButton(GetButton(bNormalSet, BAR_PLAYLIST), e.playList);
    EnableButton(GetButton(bNormalSet, BAR_CONFIG), e.config);
    EnableButton(GetButton(bNormalSet, BAR_EXIT), e.exit);
    EnableButton(GetButton(bNormalSet, BAR_HOMEPAGE), e.homePage);
}

// ---------------------------------------------------------------------------------------------
// Commands

CMainFrame* CMenuView::BeginCommand(int nButton, bool bWindowNo, bool bTellHost)
{
    // The host is told first, even when there is no frame. Callers that told it themselves pass
    // false, or it would hear of one press twice.
    if (bTellHost) NotifyHostOfUserAction();
    CMainFrame* frame = g_pMainFrame;
    if (!frame) return nullptr;
    if (bWindowNo) frame->SetWindowNo(0);
    frame->m_nCurBarButton = nButton;
    return frame;
}

// ---------------------------------------------------------------------------------------------
// The search

void CMenuView::OnCmdSearch() { OnSearch(); }

void CMenuView::OnSearch()
{
    // A stop press also goes through here, so the host and the frame learn of it before the flag
    // is tested.
    CMainFrame* frame = BeginCommand(BAR_SEARCH, true);
    if (g_bSearching) {
        // The stop: the worker sees the flag cleared and ends; its end code restores the bar.
        g_bSearching = 0;
        return;
    }
    FrameLinks& links = GetFrameLinks();
    if (!frame || !links.explorerPane->HasCheckedVisibleFolder(frame->GetExplorerView())) {
        if (frame) frame->SetStatusText(LoadText(IDS_STATUS_SELECT_FOLDER), 0, "");
        return;
    }
    // A search just stopped whose worker has not been let go yet (its end code is on the way):
    // no new one can start, so nothing changes (the stop stays a stop).
    CExplorerView* explorer = dynamic_cast<CExplorerView*>(frame->GetExplorerView());
    if (explorer && !explorer->GetPanel().CanStartSearch()) return;
    ShowCursorOf(IDC_WAIT);
    SetCapture();
    // Set before LeavePreviewForSearch lets messages run: from here on TogglePanel, OnExit and
    // OnHomePage refuse their commands.
    g_bSearching = 1;
    SetSearchFace(m_bNormalSet != FALSE, TRUE);
    ApplyEnables(m_bNormalSet != FALSE, SearchingEnables());
    ShowCursorOf(IDC_WAIT);
    SetCapture();
    LeavePreviewForSearch();
    // Only the bar's own capture is released; another window may have taken it while messages ran.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    ShowCursorOf(IDC_ARROW);
    ::OutputDebugStringA("===QUZOT=== Searching\n");
    // Looked up again because the messages let through may have replaced or removed the view.
    explorer = dynamic_cast<CExplorerView*>(frame->GetExplorerView());
    if (explorer && !explorer->GetPanel().CanStartSearch()) {
        // Taken meanwhile (the wait above lets messages run): the bar as before the request.
        OnSearchEnd(VN_SEARCH_STOPPED);
        return;
    }
    if (explorer) explorer->StartSearch();
    if (CView* property = frame->GetPropertyView()) links.propertyPane->EnableApplyButton(property, FALSE);
    frame->SetStatusText(LoadText(IDS_STATUS_SEARCHING), 0, "");
}

void CMenuView::LeavePreviewForSearch()
{
    IFileListLink* files = GetFrameLinks().fileList;
    CView* pane = g_pMainFrame ? g_pMainFrame->GetImageView() : nullptr;
    // The tests run left to right and the second one also acts: LeavePreviewMode must be called
    // before the worker is asked about. Without a pane, a preview left or a running worker there
    // is nothing to wait for.
    if (!pane || !files->LeavePreviewMode(pane) || !files->IsThumbnailWorkerRunning(pane)) return;
    // The worker sends messages to the list while it ends: let them through before waiting.
    AfxPumpMessagesFor(kPreviewPumpMs);
    files->WaitForThumbnailWorker(pane);
}

// Restores the bar after a search. It is reached from the search notices and directly from
// OnSearch when a search could not start after the face had changed.
void CMenuView::OnSearchEnd(int nCode)
{
    if (nCode != VN_SEARCH_FINISHED && nCode != VN_SEARCH_STOPPED) return;
    FrameLinks& links = GetFrameLinks();
    // The set shown, and the other one when the search started in it (a size-class change
    // during the search would otherwise leave it with the stop face and disabled buttons).
    for (bool set : {true, false}) {
        CSkinButton* search = MadeButton(set, BAR_SEARCH);
        // Example: a search starts in the normal set and the size class turns small. The small set
        // is restored as the one shown, the normal one because it still has the stop face. A
        // hidden set that was not made is skipped.
        if (set != (m_bNormalSet != FALSE) && (!search || search->GetBitmapId() != StopFaceBitmap(set))) continue;
        SetSearchFace(set, FALSE);
        ApplyEnables(set, EnablesAfterSearchEnd(nCode, g_nFoundFiles, CurrentEnables(set)));
    }
    if (nCode == VN_SEARCH_FINISHED) PostViewNotify(PANE_FILE_LIST, VN_SEARCH_RESULTS_READY, 0);
    if (g_pMainFrame)
        if (CView* property = g_pMainFrame->GetPropertyView()) links.propertyPane->EnableApplyButton(property, TRUE);
    g_bSearching = 0;
    if (nCode == VN_SEARCH_FINISHED && g_bAutoSearch) {
        // The automatic search left out the genres that had a play list: the file holds the
        // built-in defaults again (written whole or not at all).
        m_extFile.ClearExtTable();
        m_extFile.WriteDefaultExtFile();
        // Cleared, or every later finished search would write the defaults over the stored lists
        // again.
        g_bAutoSearch = 0;
    }
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    ShowCursorOf(IDC_ARROW);
}

LRESULT CMenuView::OnSearchNotify(WPARAM wParam, LPARAM lParam)
{
    // Notices not accepted for this pane are dropped. The others go out through the frame link,
    // which for CButtonBarLink leads back to OnSearchEnd.
    if (!ReceiveViewNotify(PANE_BUTTON_BAR, wParam, lParam)) return FALSE;
    IButtonBarLink* bar = GetFrameLinks().buttonBar;
    if (wParam == VN_SEARCH_FINISHED)
        bar->OnSearchFinished(this);
    else if (wParam == VN_SEARCH_STOPPED)
        bar->OnSearchStopped(this);
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Search results and album mode

void CMenuView::OnCmdSearchResults() { OnSearchResults(); }

void CMenuView::OnSearchResults()
{
    CMainFrame* frame = BeginCommand(BAR_RESULTS, true);
    // The button works both ways. In search mode it asks and, on yes without a host, leaves at
    // once; otherwise it ends a preview and posts the request to enter.
    if (g_bSearchMode) {
        // With the host the question goes to it and the mode stays; its answer never comes here.
        if (GiveNotice(NOTICE_LEAVE_SEARCH_MODE) == IDYES && !g_hHostWnd) LeaveSearchMode();
        return;
    }
    IFileListLink* files = GetFrameLinks().fileList;
    CView* pane = frame ? frame->GetImageView() : nullptr;
    if (pane) files->LeavePreviewMode(pane);
    SetResultsTooltip(IDS_TIP_ALBUM_MODE);
    PostViewNotify(PANE_FILE_LIST, VN_ENTER_SEARCH_MODE, 0);
}

// The list's mode is switched off before anything is refreshed, since the button update and the
// repaint must show album mode. The album refresh is posted and so runs after the direct calls
// here.
void CMenuView::LeaveSearchMode()
{
    FrameLinks& links = GetFrameLinks();
    CView* pane = g_pMainFrame ? g_pMainFrame->GetImageView() : nullptr;
    if (pane) {
        links.fileList->LeavePreviewMode(pane);
        links.fileList->SetSearchMode(pane, FALSE);
    }
    PostViewNotify(PANE_FILE_LIST, VN_REFRESH_ALBUM_SELECTION, 0);
    if (pane) {
        links.fileList->UpdateModeButtons(pane);
        pane->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    if (g_pMainFrame) links.albumPane->RefreshGroupNodes(g_pMainFrame->GetFileManagerView());
    SetResultsTooltip(IDS_TIP_SEARCH_MODE);
}

void CMenuView::SetResultsTooltip(UINT nStringID)
{
    // Only the normal set's results button says which mode a press leads to.
    if (CSkinButton* results = GetButton(true, BAR_RESULTS)) {
        results->SetToolTipText(nStringID);
        results->Invalidate(TRUE);
    }
}

// ---------------------------------------------------------------------------------------------
// Panels

void CMenuView::OnPlayList() { TogglePanel(BAR_PANEL_PLAYLIST); }

void CMenuView::OnConfiguration() { TogglePanel(BAR_PANEL_CONFIG); }

void CMenuView::TogglePanel(BarPanel pressed)
{
    // The host hears of the press even if a running search refuses it, as in OnExit and
    // OnHomePage; the false passed to BeginCommand avoids a second notice.
    NotifyHostOfUserAction();
    if (g_bSearching) return;
    CMainFrame* frame = BeginCommand(pressed == BAR_PANEL_PLAYLIST ? BAR_PLAYLIST : BAR_CONFIG, true, false);
    if (!frame) return;
    const BarPanel shown = m_bPlayListShown ? BAR_PANEL_PLAYLIST : m_bConfigShown ? BAR_PANEL_CONFIG : BAR_PANEL_NONE;
    const PanelSwitch s = DecidePanelSwitch(shown, frame->m_bPropertyRowShown != 0, pressed);
    // The order matters: the old panel goes before the row is hidden, and the row is there before
    // the new panel shows in it.
    if (s.hidePanel == BAR_PANEL_PLAYLIST) SetPlayListPanel(FALSE);
    if (s.hidePanel == BAR_PANEL_CONFIG) SetConfigPanel(FALSE);
    if (s.hideRow) frame->HidePropertyRow();
    if (s.showRow) frame->ShowPropertyRow();
    if (s.showPanel == BAR_PANEL_PLAYLIST) SetPlayListPanel(TRUE);
    if (s.showPanel == BAR_PANEL_CONFIG) SetConfigPanel(TRUE);
}

void CMenuView::SetPlayListPanel(BOOL bShow)
{
    m_bPlayListShown = bShow ? 1 : 0;
    MarkToggle(Toggle(m_bNormalSet != FALSE, BAR_PLAYLIST), bShow);
    if (g_pMainFrame) GetFrameLinks().propertyPane->ShowPlayListPanel(g_pMainFrame->GetPropertyView(), bShow);
}

void CMenuView::SetConfigPanel(BOOL bShow)
{
    m_bConfigShown = bShow ? 1 : 0;
    MarkToggle(Toggle(m_bNormalSet != FALSE, BAR_CONFIG), bShow);
    if (!g_pMainFrame) return;
    IPropertyPaneLink* property = GetFrameLinks().propertyPane;
    CView* pane = g_pMainFrame->GetPropertyView();
    property->ShowSettingsPanel(pane, bShow);
    // Only the first showing hands over the font; the flag is cleared beforehand, so a nested call
    // would not repeat it.
    if (bShow && m_bFontsPending) {
        m_bFontsPending = FALSE;
        property->ApplyFont(pane);
    }
}

void CMenuView::OnSkinToggle(CSkinButton* button, BOOL)
{
    // A null button or one with another id counts as the configuration toggle; just the two
    // toggles have this view as their owner.
    const bool playList = button && button->GetDlgCtrlID() == (int)ID_BAR_PLAYLIST;
    if (playList)
        OnPlayList();
    else
        OnConfiguration();
    // The bar's flags decide the toggles' positions (a press refused during a search flipped
    // the toggle all the same); a set not made yet takes them when it is made.
    for (bool set : {true, false}) {
        m_waitingToggles[set ? 1 : 0] = {m_bPlayListShown, m_bConfigShown};
        if (CSkinToggleButton* t = MadeToggle(set, BAR_PLAYLIST)) t->SetToggle(m_bPlayListShown);
        if (CSkinToggleButton* t = MadeToggle(set, BAR_CONFIG)) t->SetToggle(m_bConfigShown);
    }
}

// ---------------------------------------------------------------------------------------------
// Exit and home page

void CMenuView::OnCmdExit() { OnExit(); }

void CMenuView::OnExit()
{
    NotifyHostOfUserAction();
    if (g_bSearching) return;
    CMainFrame* frame = BeginCommand(BAR_EXIT, false, false);
    if (!frame) return;
    // Beside a sibling program the window only goes out of sight.
    if (::FindWindowA(nullptr, kHostTitle) || ::FindWindowA(nullptr, kPlayerTitle))
        frame->ShowWindow(SW_HIDE);
    else
        frame->ExitProgram();
}

void CMenuView::OnCmdHomePage() { OnHomePage(); }

void CMenuView::OnHomePage()
{
    NotifyHostOfUserAction();
    if (g_bSearching) return;
    BeginCommand(BAR_HOMEPAGE, true, false);
    (s_homePageOpener ? s_homePageOpener : OpenWithShell)(kHomePage);
}

void CMenuView::OnCmdNothing() {}

// ---------------------------------------------------------------------------------------------
// Mouse, painting, size, focus

void CMenuView::OnMouseMove(UINT, CPoint point)
{
    // During a search the capture sends mouse input to the bar, so clicks meant for the program's
    // other windows do not reach them. Over the stop button the capture is dropped, or the button
    // would get no click.
    if (g_bSearching) {
        if (IsInStopHoverArea(m_bNormalSet != FALSE, point)) {
            // Over the stop button: it takes the click itself.
            if (::GetCapture() == m_hWnd) ::ReleaseCapture();
            ShowCursorOf(IDC_ARROW);
        } else {
            ShowCursorOf(IDC_WAIT);
            SetCapture();
        }
    }
    Default();
}

void CMenuView::OnLButtonDown(UINT, CPoint point)
{
    // While the bar holds the capture, a click over the stop button arrives here instead of at the
    // button, so it is turned into the stop request.
    if (g_bSearching && IsInStopClickArea(point)) {
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        ShowCursorOf(IDC_ARROW);
        OnSearch();
    }
    CMainFrame* frame = g_pMainFrame;
    if (frame) frame->SetWindowNo(0);
    // WM_NCLBUTTONDOWN takes screen coordinates, while the host message below is given the bar's
    // client coordinates.
    CPoint screen = point;
    ClientToScreen(&screen);
    // The borderless frame is moved by its bar (not inside the host, which places it). The
    // system's move loop dispatches the program's messages: a wait (a close then waits for it).
    if (frame && frame->m_hWnd && !g_bInHost) {
        CWaitScope wait;
        frame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    }
    if (g_hHostWnd) SendToSibling(g_hHostWnd, WM_SIBLING_COMMAND, SIBCMD_USER_ACTION, MAKELPARAM(point.x, point.y));
    // The view may have been destroyed by a message dispatched during the move loop.
    if (m_hWnd) Default();
}

BOOL CMenuView::OnEraseBkgnd(CDC*) { return TRUE; }

void CMenuView::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    if (!m_bmpBar.GetSafeHandle() || !memory.CreateCompatibleDC(&dc)) {
        dc.FillSolidRect(&client, RGB(255, 255, 255));
        return;
    }
    BITMAP bm = {};
    m_bmpBar.GetBitmap(&bm);
    // The old object goes back before the memory DC is destroyed, because a bitmap can be selected
    // into only one DC at a time and the next paint needs it again.
    HGDIOBJ old = ::SelectObject(memory.m_hDC, m_bmpBar.GetSafeHandle());
    dc.StretchBlt(0, 0, client.Width(), kBarHeight, &memory, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    ::SelectObject(memory.m_hDC, old);
}

void CMenuView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    PlaceHomeButton(cx);
}

void CMenuView::PlaceHomeButton(int cx)
{
    CSkinButton* home = Shown(BAR_HOMEPAGE);
    if (!home || !home->m_hWnd) return;
    const CPoint at = BarButtonOrigin(m_bNormalSet != FALSE, BAR_HOMEPAGE, cx);
    const CRect& strip = home->GetStripRect();
    // The strip stacks its frames vertically, so one frame's height is the strip height divided by
    // SKIN_FRAME_COUNT.
    home->MoveWindow(at.x, at.y, strip.Width(), strip.Height() / SKIN_FRAME_COUNT);
    home->UpdateWindow();
}

void CMenuView::OnSetFocus(CWnd* pOldWnd)
{
    CFormView::OnSetFocus(pOldWnd);
    // The host is told of the focus; without one the album pane drops its highlight, as the bar
    // now has the keyboard.
    if (g_hHostWnd)
        SendToSibling(g_hHostWnd, WM_SETFOCUS, 0, 0);
    else
        PostViewNotify(PANE_ALBUM, VN_ALBUM_HIGHLIGHT_OFF, 0);
}

// ---------------------------------------------------------------------------------------------
// Keyboard

BOOL CMenuView::PreTranslateMessage(MSG* pMsg)
{
    IPaneFrame* frame = GetPaneFrame();
    if (frame->HasAccelerators()) {
        const bool down = pMsg->message == WM_KEYDOWN, up = pMsg->message == WM_KEYUP;
        const WPARAM key = pMsg->wParam;
        // Escape acts on its release: this passes it to the host, while the key-down below is
        // swallowed so that nothing else reacts to it.
        if (up && key == VK_ESCAPE) {
            frame->PassEscapeToHost();
            return TRUE;
        }
        if (up && key == VK_SHIFT) {
            frame->SetShiftDown(FALSE);
            return TRUE;
        }
        // Keys for which IsHostArrowKey answers true skip the switch and go to the accelerators;
        // plain arrows move the frame's focus.
        if (down && !IsHostArrowKey(pMsg)) {
            switch (key) {
            case VK_TAB: frame->PassTabKey(); return TRUE;
            case VK_RETURN: frame->ActivateFocusedItem(); return TRUE;
            case VK_LEFT: frame->MoveFocusLeft(); return TRUE;
            case VK_RIGHT: frame->MoveFocusRight(); return TRUE;
            case VK_ESCAPE: return TRUE;
            // Leaves the switch without returning, so the accelerators still see the key; its
            // release above is consumed.
            case VK_SHIFT: frame->SetShiftDown(TRUE); break;
            }
        }
        if (frame->TranslateFrameAccelerator(pMsg)) return TRUE;
    }
    return CFormView::PreTranslateMessage(pMsg);
}

void CMenuView::HighlightButton(int nIndex)
{
    m_nHighlight = nIndex;
    const bool normal = m_bNormalSet != FALSE;
    switch (nIndex) {
    case BAR_SEARCH:
    case BAR_RESULTS:
    case BAR_EXIT:
        if (CSkinButton* b = Shown(nIndex)) b->SetHighlight(TRUE);
        break;
    case BAR_PLAYLIST:
        if (CSkinButton* b = Shown(BAR_PLAYLIST)) b->SetHighlight(TRUE);
        if (CSkinButton* b = Toggle(normal, BAR_CONFIG)) b->SetChecked(FALSE);
        break;
    case BAR_CONFIG:
        if (CSkinButton* b = Shown(BAR_CONFIG)) b->SetHighlight(TRUE);
        if (CSkinButton* b = Toggle(normal, BAR_PLAYLIST)) b->SetChecked(FALSE);
        break;
    default: break;
    }
}

// Gives one button the highlight and takes the focus look from the others in the range, so that
// one at most shows as current. HighlightButton does not reset its neighbours that widely.
void CMenuView::SetFocusButton(int nIndex)
{
    m_nHighlight = nIndex;
    const int last = g_bInHost ? BAR_CONFIG : BAR_HOMEPAGE;
    for (int index = 0; index <= last; ++index) {
        // Index 5 is the home-page button, or the logo inside the host.
        CSkinButton* b = Shown(index == BAR_HOMEPAGE && g_bInHost ? BAR_LOGO : index);
        if (!b) continue;
        if (index == nIndex)
            b->SetHighlight(TRUE);
        else
            b->SetFocused(FALSE);
    }
}

void CMenuView::PressButton(int nIndex)
{
    const bool normal = m_bNormalSet != FALSE;
    switch (nIndex) {
    case BAR_SEARCH:
        OnSearch();
        if (CSkinButton* b = Shown(BAR_SEARCH)) b->SetPressed(FALSE);
        break;
    case BAR_RESULTS:
        OnSearchResults();
        if (CSkinButton* b = Shown(BAR_RESULTS)) b->SetPressed(FALSE);
        break;
    case BAR_PLAYLIST:
    case BAR_CONFIG: {
        CSkinButton* pressed = Toggle(normal, nIndex);
        CSkinButton* other = Toggle(normal, nIndex == BAR_PLAYLIST ? BAR_CONFIG : BAR_PLAYLIST);
        if (!pressed) break;
        // SendMessage runs the whole panel command before it returns, and that may destroy this
        // view; the guard tells whether members can still be used.
        CWndLifeGuard alive(this);
        // As a click would: the toggle switches and runs its command.
        pressed->SendMessage(WM_LBUTTONDOWN, 0, 0);
        if (!alive.IsAlive()) return;
        pressed->SetPressed(TRUE);
        if (other) other->SetPressed(FALSE);
        break;
    }
    case BAR_EXIT:
        // Reset before OnExit, unlike the cases above, because ExitProgram may take the button's
        // window away.
        if (CSkinButton* b = Shown(BAR_EXIT)) b->SetPressed(FALSE);
        OnExit();
        break;
    default: break;
    }
}

void CMenuView::RefreshButtons()
{
    for (int index : {BAR_SEARCH, BAR_RESULTS, BAR_EXIT})
        if (CSkinButton* b = Shown(index)) b->SetFocused(FALSE);
    if (CSkinButton* b = Shown(g_bInHost ? BAR_LOGO : BAR_HOMEPAGE)) b->SetFocused(FALSE);
    const bool normal = m_bNormalSet != FALSE;
    // A toggle whose panel is open keeps the focus look; the other falls back to unchecked. The
    // flags decide, not the toggles' own positions.
    for (auto [index, shown] : {std::pair<int, BYTE>{BAR_PLAYLIST, m_bPlayListShown}, {BAR_CONFIG, m_bConfigShown}}) {
        CSkinToggleButton* t = Toggle(normal, index);
        if (!t) continue;
        if (shown)
            t->SetFocused(TRUE);
        else
            t->SetChecked(FALSE);
    }
}

void CMenuView::EnterButtonBar()
{
    CMainFrame* frame = g_pMainFrame;
    const int current = frame ? frame->m_nCurBarButton : m_nHighlight;
    HighlightButton(current);
    if (frame && g_nSizeClass == kSizeNormal) frame->m_nCurItem = current;
    // Comes last: OnSetFocus runs inside this call and tells the host or the album pane.
    SetFocus();
}

BOOL CMenuView::IsButtonEnabled(int nIndex)
{
    CSkinButton* b = Shown(nIndex);
    return b && b->IsSkinButtonEnabled();
}

// ---------------------------------------------------------------------------------------------
// The frame's link to the bar

namespace {
CMenuView* AsBar(CView* view) { return view ? dynamic_cast<CMenuView*>(view) : nullptr; }

// A stateless adapter: the caller passes the view with each call, and AsBar turns it into the bar.
// For null or a view of another class the commands do nothing and the queries answer FALSE.
class CButtonBarLink : public IButtonBarLink {
public:
    void ShowButtonSet(CView* bar, int sizeClass) override
    {
        if (CMenuView* v = AsBar(bar)) v->ShowButtonSet(sizeClass);
    }
    void UpdateSearchButton(CView* bar, int sizeClass, BOOL checked) override
    {
        if (CMenuView* v = AsBar(bar)) v->UpdateSearchButton(sizeClass, checked);
    }
    BOOL IsConfigPanelShown(CView* bar) override
    {
        CMenuView* v = AsBar(bar);
        return v && v->IsConfigShown();
    }
    BOOL IsPlayListPanelShown(CView* bar) override
    {
        CMenuView* v = AsBar(bar);
        return v && v->IsPlayListShown();
    }
    void MarkPanelToggles(CView* bar, int sizeClass, BOOL config, BOOL playList) override
    {
        if (CMenuView* v = AsBar(bar)) v->MarkPanelToggles(sizeClass, config, playList);
    }
    void ShowHostModeButtons(CView* bar, BOOL inHost) override
    {
        if (CMenuView* v = AsBar(bar)) v->ShowHostModeButtons(inHost);
    }
    void OnSearchFinished(CView* bar) override
    {
        if (CMenuView* v = AsBar(bar)) v->OnSearchEnd(VN_SEARCH_FINISHED);
    }
    void OnSearchStopped(CView* bar) override
    {
        if (CMenuView* v = AsBar(bar)) v->OnSearchEnd(VN_SEARCH_STOPPED);
    }
    void OnSearch(CView* bar) override
    {
        if (CMenuView* v = AsBar(bar)) v->OnSearch();
    }
    void OnSearchResults(CView* bar) override
    {
        if (CMenuView* v = AsBar(bar)) v->OnSearchResults();
    }
    void OnPlayList(CView* bar) override
    {
        if (CMenuView* v = AsBar(bar)) v->OnPlayList();
    }
    void OnConfiguration(CView* bar) override
    {
        if (CMenuView* v = AsBar(bar)) v->OnConfiguration();
    }
    void LeaveSearchMode(CView* bar) override
    {
        if (CMenuView* v = AsBar(bar)) v->LeaveSearchMode();
    }
    void ShowStopLook(CView* bar, int sizeClass) override
    {
        if (CMenuView* v = AsBar(bar)) v->ShowStopLook(sizeClass);
    }
    void HighlightButton(CView* bar, int index) override
    {
        if (CMenuView* v = AsBar(bar)) v->HighlightButton(index);
    }
    void SetFocusButton(CView* bar, int index) override
    {
        if (CMenuView* v = AsBar(bar)) v->SetFocusButton(index);
    }
    void PressButton(CView* bar, int index) override
    {
        if (CMenuView* v = AsBar(bar)) v->PressButton(index);
    }
    void RefreshButtons(CView* bar) override
    {
        if (CMenuView* v = AsBar(bar)) v->RefreshButtons();
    }
    void EnterButtonBar(CView* bar) override
    {
        if (CMenuView* v = AsBar(bar)) v->EnterButtonBar();
    }
    BOOL IsButtonEnabled(CView* bar, int index) override
    {
        CMenuView* v = AsBar(bar);
        return v && v->IsButtonEnabled(index);
    }
    void DisableSearchButtons(CView* bar, int sizeClass) override
    {
        // Size class 2 selects the normal set here, any other value the small one. EnableButton
        // accepts the null of a missing button.
        if (CMenuView* v = AsBar(bar))
            for (int index : {BAR_SEARCH, BAR_RESULTS}) EnableButton(v->GetButton(sizeClass == 2, index), false);
    }
    void ResetResultsTip(CView* bar) override
    {
        CMenuView* v = AsBar(bar);
        if (CSkinButton* results = v ? v->GetButton(true, BAR_RESULTS) : nullptr) {
            results->SetToolTipText(IDS_TIP_SEARCH_MODE);
            if (results->m_hWnd) results->Invalidate();
        }
    }
};
}

IButtonBarLink* GetButtonBarLink()
{
    // Made at the first call and kept to the end of the program; callers do not own the pointer
    // and must not delete it.
    static CButtonBarLink link;
    return &link;
}
