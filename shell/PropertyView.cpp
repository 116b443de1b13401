/*
 * Hosts either the play-list panel or the configuration panel in one pane and turns calls from the
 * rest of the program into calls on the hosted panel. Creating one panel first destroys the other,
 * so the two pointers are not both set once a switch has finished. Outside callers hold a plain
 * CView pointer and go through a stateless link object, which casts it to this view and quietly
 * drops the call when the cast or the panel is missing. Posted pane notifications take the same
 * route through the link. Resizing and teardown act on whichever panel exists.
 */
#include "shell/PropertyView.h"
#include "app/FrameLinks.h"
#include "app/MainFrame.h"
#include "controls/FontManager.h"
#include "library/PlayListStore.h"
#include "panes/FileListCtrl.h"
#include "panes/GenreState.h"
#include "panes/PaneFrame.h"
#include "panes/PaneNotify.h"
#include "panes/RowData.h"

namespace {
// Window numbers of the hosted panels.
const int kWindowNoConfigTabs = 7;
const int kWindowNoPlayList = 9;

// Falls back to music when the global genre is out of range, so the configuration panel is not
// asked to open on a tab that stands for no genre.
int CurrentGenre() { return IsValidGenre(g_nCurGenre) ? g_nCurGenre : GENRE_MUSIC; }

}  // namespace

// Run-time creation is needed because InstallShellLinks hands the frame this class only as a
// RUNTIME_CLASS entry in paneClasses.
IMPLEMENT_DYNCREATE(CPropertyView, CView)

BEGIN_MESSAGE_MAP(CPropertyView, CView)
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_MESSAGE(WM_VIEW_NOTIFY, OnViewNotify)
END_MESSAGE_MAP()

CPropertyView::CPropertyView() = default;

// In MFC this runs from inside CView::PostNcDestroy, after both panels have been deleted, so no
// panel is left to read the lists when they are freed.
CPropertyView::~CPropertyView()
{
    // The pane goes only at shut-down: the play lists go with it.
    CPlayListStore().FreeAllPlayLists();
}

void CPropertyView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // Filled in only when still null; a frame pointer set earlier is kept.
    if (!g_pMainFrame) g_pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // The pane is the last view made: every pane exists now.
    static const UINT loadingDone = ::RegisterWindowMessageA("KYZL_LOADING_DONE");
    // Posted, not sent: the frame handles it once control is back in the message loop, after this
    // initial update has returned.
    if (CWnd* frame = GetTopLevelParent()) frame->PostMessage(loadingDone, 0, 0);
}

// Last stop for panels still open when the pane's window dies. Windows destroys child windows
// before the parent's final message, so the play-list panel gets no DestroyWindow call here,
// unlike in DestroyPlayListPanel.
void CPropertyView::PostNcDestroy()
{
    DestroySettingsPanel();
    if (m_pPlayListPanel) {
        m_pPlayListPanel->DestroyPanel();
        delete m_pPlayListPanel;
        m_pPlayListPanel = nullptr;
    }
    // Must stay last: MFC's CView::PostNcDestroy deletes the view, so no member may be touched
    // after it.
    CView::PostNcDestroy();
}

// OnDraw is empty, so this white fill is all the pane paints itself. Returning TRUE tells Windows
// that the background needs no further erasing.
BOOL CPropertyView::OnEraseBkgnd(CDC* pDC)
{
    CRect r;
    GetClientRect(&r);
    pDC->FillSolidRect(&r, RGB(255, 255, 255));
    return TRUE;
}

void CPropertyView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    PostViewNotify(PANE_ALBUM, VN_ALBUM_HIGHLIGHT_OFF, 0);
}

// ---------------------------------------------------------------------------------------------
// Panel life

void CPropertyView::ShowPlayListPanel(BOOL bShow)
{
    // Set before the panel is created or destroyed. On hiding, GetPlayListPanel therefore returns
    // null already while the panel is being torn down, and the forwarders that use it do nothing.
    m_bPlayListShown = bShow ? TRUE : FALSE;
    if (bShow) {
        CreatePlayListPanel();
        GetPaneFrame()->SetWindowNo(kWindowNoPlayList);
    } else {
        DestroyPlayListPanel();
        // Number 0 stands for no hosted panel; ShowSettingsPanel uses it the same way on closing.
        GetPaneFrame()->SetWindowNo(0);
    }
}

// Does not touch m_bPlayListShown itself: CreateSettingsPanel clears it on opening, and closing
// leaves it as it is.
void CPropertyView::ShowSettingsPanel(BOOL bShow)
{
    if (bShow) {
        CreateSettingsPanel();
        GetPaneFrame()->SetWindowNo(kWindowNoConfigTabs);
    } else {
        DestroySettingsPanel();
        GetPaneFrame()->SetWindowNo(0);
    }
}

// Builds the panel afresh on each call, even when one is already open; the old one is destroyed
// first. Its rows come from the genre's play list and not from the former panel.
void CPropertyView::CreatePlayListPanel()
{
    // One panel at a time.
    DestroySettingsPanel();
    if (m_pPlayListPanel) DestroyPlayListPanel();
    m_bPlayListShown = TRUE;
    CRect client;
    GetClientRect(&client);
    m_pPlayListPanel = new CPlayListDlg;
    // The dialog is modeless and owned by this view. When its window cannot be made, the object is
    // deleted and the pointer cleared, so GetPlayListPanel returns null and the forwarders do
    // nothing.
    if (!m_pPlayListPanel->Create(CPlayListDlg::IDD, this)) {
        delete m_pPlayListPanel;
        m_pPlayListPanel = nullptr;
        return;
    }
    m_pPlayListPanel->MoveWindow(0, 0, client.Width(), client.Height());
    m_pPlayListPanel->ShowWindow(SW_SHOW);
    // The order matters from here: the list is set up before it is laid out and filled, and the
    // first row can be selected only once the rows are in.
    m_pPlayListPanel->InitPlayList();
    m_pPlayListPanel->LayoutPanel();
    m_pPlayListPanel->FillFromGenreList();
    m_pPlayListPanel->SelectFirstRow();
}

// Does nothing without a panel, so callers need not test first. It works on the pointer and not on
// GetPlayListPanel, because the shown flag may already be FALSE by now.
void CPropertyView::DestroyPlayListPanel()
{
    if (!m_pPlayListPanel) return;
    m_pPlayListPanel->DestroyPanel();
    // The handle is read after DestroyPanel, so DestroyWindow is skipped if no window is left. The
    // object is deleted only once its window is gone.
    if (m_pPlayListPanel->m_hWnd) m_pPlayListPanel->DestroyWindow();
    delete m_pPlayListPanel;
    m_pPlayListPanel = nullptr;
}

void CPropertyView::CreateSettingsPanel()
{
    // Cleared first, so that GetPlayListPanel hides the old panel during its teardown and OnSize
    // stops choosing the play-list branch.
    m_bPlayListShown = FALSE;
    DestroyPlayListPanel();
    if (m_pConfigPanel) DestroySettingsPanel();
    CRect client;
    GetClientRect(&client);
    // Seven pixels wider than the client area: a pane 400 wide gives a panel 407 wide, whose right
    // edge the pane clips.
    RECT rc = {0, 0, client.Width() + 7, client.Height()};
    // The maker is the one InstallShellLinks registers with SetConfigPanelMaker. A null result
    // leaves the pane without a panel.
    m_pConfigPanel = MakeConfigPanel(this, rc);
    if (!m_pConfigPanel) return;
    // The tab of the genre shown (the panel opens on it).
    m_pConfigPanel->LayoutForTab(CurrentGenre());
    if (CWnd* wnd = m_pConfigPanel->GetPanelWindow()) wnd->ShowWindow(SW_SHOW);
}

// Also called when no settings panel is open, by CreatePlayListPanel and PostNcDestroy, and then
// does nothing. DestroyPanel comes before the delete and is the only window cleanup asked for
// here.
void CPropertyView::DestroySettingsPanel()
{
    if (!m_pConfigPanel) return;
    m_pConfigPanel->DestroyPanel();
    delete m_pConfigPanel;
    m_pConfigPanel = nullptr;
}

// Sizes that arrive before any panel exists pass through both tests and only reach the base class.
void CPropertyView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_bPlayListShown && m_pPlayListPanel && m_pPlayListPanel->m_hWnd) {
        // The panel gets four pixels more than the pane: cx = 400 gives 404. LayoutPanel follows
        // the move because it has to work with the new size.
        m_pPlayListPanel->MoveWindow(0, 0, cx + 4, cy);
        m_pPlayListPanel->LayoutPanel();
    } else if (m_pConfigPanel) {
        if (CWnd* wnd = m_pConfigPanel->GetPanelWindow(); wnd && wnd->m_hWnd) {
            wnd->MoveWindow(0, 0, cx + 4, cy);
            // Lays out the tab now open, so a resize does not jump back to the genre's tab that
            // CreateSettingsPanel starts on.
            m_pConfigPanel->LayoutForTab(m_pConfigPanel->GetCurrentTab());
        }
    }
}

LRESULT CPropertyView::OnViewNotify(WPARAM wParam, LPARAM lParam)
{
    LPARAM arg = 0;
    // A notification that ReceiveViewNotify does not accept ends here; arg is used only after it
    // has succeeded.
    if (!ReceiveViewNotify(PANE_PROPERTY, wParam, lParam, &arg)) return TRUE;
    // Through the frame's link, like every other caller of the panel; the configuration panel
    // takes none of these.
    IPropertyPaneLink* link = GetFrameLinks().propertyPane;
    // The link is null until InstallShellLinks has run. With the configuration panel open the
    // second test fails, and the notification is dropped.
    if (!link || !link->IsPlayListPanelOpen(this)) return TRUE;
    if (wParam == VN_PLAYLIST_ROW_TOGGLED)
        link->OnPlayListRowToggled(this, arg != 0);
    else if (wParam == VN_PLAYLIST_SELECT_ROW)
        link->OnPlayListSelectRow(this, arg);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Forwarders

void CPropertyView::PlayStep(int type)
{
    if (CPlayListDlg* panel = GetPlayListPanel()) panel->PlayStep(type);
}

void CPropertyView::SetRepeatMode(int mode)
{
    // Tests the pointer instead of GetPlayListPanel, as the two button forwarders below do. The
    // results differ only during teardown, when the shown flag is already FALSE but the panel
    // still exists.
    if (m_pPlayListPanel) m_pPlayListPanel->SetRepeatMode(mode);
}

void CPropertyView::PressPlayButton()
{
    if (m_pPlayListPanel) m_pPlayListPanel->PressPlayButton();
}

void CPropertyView::PressPanelButton(int index)
{
    if (m_pPlayListPanel) m_pPlayListPanel->PressPanelButton(index);
}

void CPropertyView::SelectRowByPath(const char* path)
{
    if (CPlayListDlg* panel = GetPlayListPanel()) panel->GetList().SelectRowByPath(path);
}

void CPropertyView::SetRowCheckByPath(const char* path, BYTE check)
{
    if (CPlayListDlg* panel = GetPlayListPanel()) panel->GetList().SetRowCheckByPath(path, check);
}

void CPropertyView::StoreToGenreList()
{
    if (CPlayListDlg* panel = GetPlayListPanel()) panel->StoreToGenreList();
}

void CPropertyView::FillFromGenreList()
{
    if (CPlayListDlg* panel = GetPlayListPanel()) panel->FillFromGenreList();
}

void CPropertyView::RefreshDockButton()
{
    if (CPlayListDlg* panel = GetPlayListPanel()) panel->RefreshDockButton();
}

BOOL CPropertyView::EnableApplyButton(BOOL bEnable)
{
    // FALSE also means that no configuration panel is open.
    return m_pConfigPanel ? m_pConfigPanel->EnableApplyButton(bEnable) : FALSE;
}

// -1 means that no configuration panel is open.
int CPropertyView::GetConfigTab() const { return m_pConfigPanel ? m_pConfigPanel->GetCurrentTab() : -1; }

void CPropertyView::SelectConfigTab(int nTab)
{
    if (m_pConfigPanel) m_pConfigPanel->SelectTab(nTab);
}

void CPropertyView::HighlightConfigTab(BOOL bOn)
{
    if (m_pConfigPanel) m_pConfigPanel->HighlightTab(bOn);
}

void CPropertyView::ApplySharedFont()
{
    if (CPlayListDlg* panel = GetPlayListPanel()) {
        CPlayListCtrl& list = panel->GetList();
        // Skipped while the shared font has no GDI handle, so the list keeps its present font. The
        // final TRUE asks for a redraw, which UpdateWindow then carries out at once.
        if (g_sharedFont.m_hObject) list.SendMessage(WM_SETFONT, (WPARAM)g_sharedFont.m_hObject, TRUE);
        list.UpdateWindow();
    } else if (m_pConfigPanel) {
        m_pConfigPanel->ApplyFontToControls();
    }
}

// With the play list open, Enter flips the check marks of the selected rows; otherwise the
// configuration panel decides what Enter does.
void CPropertyView::OnEnterKey()
{
    if (CPlayListDlg* panel = GetPlayListPanel())
        panel->ToggleSelectedChecks();
    else if (m_pConfigPanel)
        m_pConfigPanel->OnEnterKey();
}

// nTab matters only to the configuration panel; the play list has a single list to focus.
void CPropertyView::FocusPanelList(int nTab)
{
    if (m_pConfigPanel) {
        m_pConfigPanel->FocusPanelList(nTab);
    } else if (CPlayListDlg* panel = GetPlayListPanel()) {
        panel->SetFocus();
        FocusListRows(panel->GetList());
    }
}

// ---------------------------------------------------------------------------------------------
// The frame's link

namespace {

// Null and views of another class both give null, which is how the link's methods come to ignore a
// wrong pane.
CPropertyView* AsPropertyView(CView* pane) { return pane ? dynamic_cast<CPropertyView*>(pane) : nullptr; }

// Stricter than GetPlayListPanel: the panel must also have a live window. The button and menu
// calls use this one.
CPlayListDlg* PlayListPanel(CView* pane)
{
    CPropertyView* view = AsPropertyView(pane);
    CPlayListDlg* panel = view ? view->GetPlayListPanel() : nullptr;
    return panel && panel->m_hWnd ? panel : nullptr;
}

// Returns the panel only while its window exists, whereas IsConfigPanelOpen is content with the
// object alone.
IConfigPanel* ConfigPanel(CView* pane)
{
    CPropertyView* view = AsPropertyView(pane);
    IConfigPanel* config = view ? view->GetConfigPanel() : nullptr;
    CWnd* window = config ? config->GetPanelWindow() : nullptr;
    return window && window->m_hWnd ? config : nullptr;
}

// The play list of the pane's play-list panel, and a file list of the panes below (null when
// either is not there).
CPlayListCtrl* PlayListOf(CView* pane)
{
    // Tests for the panel object only, not for its window, unlike PlayListPanel above.
    CPropertyView* view = AsPropertyView(pane);
    CPlayListDlg* panel = view ? view->GetPlayListPanel() : nullptr;
    return panel ? &panel->GetList() : nullptr;
}
CFileListCtrl* AsFileList(CListCtrl* list) { return list ? dynamic_cast<CFileListCtrl*>(list) : nullptr; }

// Holds no state: the pane comes in with each call, so one shared object is enough. Queries answer
// FALSE, -1, 0 or null when the pane or panel is missing, and commands do nothing.
class CPropertyPaneLink : public IPropertyPaneLink {
public:
    void ApplyFont(CView* pane) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->ApplySharedFont();
    }
    BOOL IsConfigPanelOpen(CView* pane) override
    {
        CPropertyView* view = AsPropertyView(pane);
        return view && view->GetConfigPanel();
    }
    void ApplyConfiguration(CView* pane, int nMode) override
    {
        if (CPropertyView* view = AsPropertyView(pane))
            if (IConfigPanel* config = view->GetConfigPanel()) config->ApplyConfiguration(nMode);
    }
    void RelayoutConfigPanel(CView* pane, int sizeClass) override
    {
        if (CPropertyView* view = AsPropertyView(pane))
            if (IConfigPanel* config = view->GetConfigPanel()) config->ApplySizeClass(sizeClass);
    }
    void RepaintPlayListPanel(CView* pane) override
    {
        if (CPropertyView* view = AsPropertyView(pane))
            if (CPlayListDlg* panel = view->GetPlayListPanel()) {
                panel->LayoutPanel();
                // RDW_UPDATENOW repaints the panel and its children before the call returns, after
                // the new layout is in place.
                panel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            }
    }
    BOOL IsPlayListPanelOpen(CView* pane) override
    {
        CPropertyView* view = AsPropertyView(pane);
        return view && view->GetPlayListPanel();
    }
    void OnPlayListRowToggled(CView* pane, BOOL bChecked) override
    {
        if (CPropertyView* view = AsPropertyView(pane))
            if (CPlayListDlg* panel = view->GetPlayListPanel()) panel->OnPlayListRowToggled(bChecked);
    }
    // The value is reduced to zero or non-zero: 1 and 5 have the same effect, so it does not pick
    // a row by number.
    void OnPlayListSelectRow(CView* pane, LPARAM flag) override
    {
        if (CPropertyView* view = AsPropertyView(pane))
            if (CPlayListDlg* panel = view->GetPlayListPanel()) panel->OnPlayListSelectRow(flag != 0);
    }
    void StorePlayListRows(CView* pane) override
    {
        if (CPropertyView* view = AsPropertyView(pane))
            if (CPlayListDlg* panel = view->GetPlayListPanel()) panel->StoreToGenreList();
    }
    void RefillPlayListRows(CView* pane) override
    {
        if (CPropertyView* view = AsPropertyView(pane))
            if (CPlayListDlg* panel = view->GetPlayListPanel()) panel->FillFromGenreList();
    }
    void ShowPlayListPanel(CView* pane, BOOL bShow) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->ShowPlayListPanel(bShow);
    }
    void ShowSettingsPanel(CView* pane, BOOL bShow) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->ShowSettingsPanel(bShow);
    }
    BOOL EnableApplyButton(CView* pane, BOOL bEnable) override
    {
        CPropertyView* view = AsPropertyView(pane);
        return view ? view->EnableApplyButton(bEnable) : FALSE;
    }

    // Keyboard navigation and hot keys.
    int GetConfigTab(CView* pane) override
    {
        CPropertyView* view = AsPropertyView(pane);
        return view ? view->GetConfigTab() : -1;
    }
    void HighlightConfigTab(CView* pane, BOOL bOn) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->HighlightConfigTab(bOn);
    }
    void PressPlayButton(CView* pane) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->PressPlayButton();
    }
    void FocusPanelList(CView* pane, int tab) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->FocusPanelList(tab);
    }
    void OnEnterKey(CView* pane, int) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->OnEnterKey();
    }
    void SelectConfigTab(CView* pane, int tab) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->SelectConfigTab(tab);
    }
    void PressPanelButton(CView* pane, int index) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->PressPanelButton(index);
    }
    // The configuration panel's keyboard: menu buttons, font buttons, list, program row, combo
    // and commands.
    void EnterConfigMenu(CView* pane, int button) override
    {
        if (IConfigPanel* config = ConfigPanel(pane)) config->EnterMenuButtons(button);
    }
    void LeaveConfigMenu(CView* pane) override
    {
        if (IConfigPanel* config = ConfigPanel(pane)) config->LeaveMenuButtons();
    }
    void LeaveFontButtons(CView* pane) override
    {
        if (IConfigPanel* config = ConfigPanel(pane)) config->LeaveFontButtons();
    }
    void ReselectFontButton(CView* pane) override
    {
        if (IConfigPanel* config = ConfigPanel(pane)) config->ReselectFontButton();
    }
    void OnConfigLeftRightKey(CView* pane, BOOL bRight) override
    {
        if (IConfigPanel* config = ConfigPanel(pane)) config->OnLeftRightKey(bRight);
    }
    void OnConfigButtonsEnterKey(CView* pane) override
    {
        if (IConfigPanel* config = ConfigPanel(pane)) config->OnEnterKey();
    }
    BOOL IsConfigComboCurrent(CView* pane) override
    {
        IConfigPanel* config = ConfigPanel(pane);
        return config && config->IsComboCurrent();
    }
    void OnConfigComboUpDown(CView* pane, BOOL bDown) override
    {
        if (IConfigPanel* config = ConfigPanel(pane)) config->OnComboUpDown(bDown);
    }
    void SendConfigCommand(CView* pane, UINT nID) override
    {
        IConfigPanel* config = ConfigPanel(pane);
        CWnd* panel = config ? config->GetPanelWindow() : nullptr;
        // Imitates a menu command: the low word carries the ID, the high word and lParam are 0.
        // With nID 1001 wParam is 1001. It is sent, so the handler has finished when this returns;
        // only the low 16 bits of nID survive.
        if (panel && panel->m_hWnd) panel->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    }
    BOOL HasSelectedConfigRow(CView* pane) override
    {
        IConfigPanel* config = ConfigPanel(pane);
        return config && config->HasSelectedRow();
    }
    // The configuration panel's program row (0..4), else the play-list panel's buttons
    // (0 DockingView, 1 Play, 2 Repeat).
    int GetPanelButton(CView* pane) override
    {
        if (IConfigPanel* config = ConfigPanel(pane)) return config->GetProgramRowItem();
        CPlayListDlg* panel = PlayListPanel(pane);
        return panel ? panel->GetFocusedButton() : 0;
    }
    void SetPanelButtonFocus(CView* pane, int button, BOOL bOn) override
    {
        if (IConfigPanel* config = ConfigPanel(pane)) {
            config->SetProgramRowFocus(button, bOn);
            return;
        }
        if (CPlayListDlg* panel = PlayListPanel(pane)) panel->SetButtonFocus(bOn, button);
    }
    // The extra test keeps this key away from the configuration panel, which the view's OnEnterKey
    // would otherwise fall through to.
    void OnPlayListEnterKey(CView* pane) override
    {
        if (CPropertyView* view = AsPropertyView(pane))
            if (view->GetPlayListPanel()) view->OnEnterKey();
    }
    void ShowPlayListButtonMenu(CView* pane, int button) override
    {
        if (CPlayListDlg* panel = PlayListPanel(pane)) panel->ShowButtonMenu(button);
    }
    void SelectAllPlayListRows(CView* pane) override
    {
        if (CPropertyView* view = AsPropertyView(pane))
            if (CPlayListDlg* panel = view->GetPlayListPanel()) panel->SelectAllRows();
    }
    HWND GetPlayListWindow(CView* pane) override
    {
        CPropertyView* view = AsPropertyView(pane);
        CPlayListDlg* panel = view ? view->GetPlayListPanel() : nullptr;
        return panel ? panel->GetList().m_hWnd : nullptr;
    }

    // The sibling protocol's requests.
    void PlayStep(CView* pane, int type) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->PlayStep(type);
    }
    void SetRepeatMode(CView* pane, int mode) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->SetRepeatMode(mode);
    }
    void SelectRowByPath(CView* pane, const char* path) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->SelectRowByPath(path);
    }
    void SetRowCheckByPath(CView* pane, const char* path, BYTE check) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->SetRowCheckByPath(path, check);
    }
    void RefreshDockButton(CView* pane) override
    {
        if (CPropertyView* view = AsPropertyView(pane)) view->RefreshDockButton();
    }
    // Adds to the open panel's list only; with no panel the entry is dropped here, and the genre's
    // stored play list is not changed in its place.
    void AddPlayListRow(CView* pane, const CMediaFileEntry& entry) override
    {
        if (CPropertyView* view = AsPropertyView(pane))
            if (CPlayListDlg* panel = view->GetPlayListPanel()) panel->GetList().AddPlayListRow(entry);
    }
    void SelectPlayPosition(CView* pane, int position) override
    {
        if (CPropertyView* view = AsPropertyView(pane))
            if (CPlayListDlg* panel = view->GetPlayListPanel()) panel->GetList().SelectPlayPosition(position);
    }

    // The file list's requests.
    void AddFileListSelection(CView* pane, CListCtrl* fileList) override
    {
        if (CPlayListCtrl* list = PlayListOf(pane)) list->AddFileListSelection(AsFileList(fileList));
    }
    void RemoveFileListSelection(CView* pane, CListCtrl* fileList) override
    {
        if (CPlayListCtrl* list = PlayListOf(pane)) list->RemoveFileListSelection(AsFileList(fileList));
    }
    void SetLibraryOfFileListSelection(CView* pane, CListCtrl* fileList, const char* library) override
    {
        if (CPlayListCtrl* list = PlayListOf(pane)) list->SetLibraryOfFileListSelection(AsFileList(fileList), library);
    }
};

}  // namespace

// The object is built on the first call and lives until the program ends. InstallShellLinks keeps
// the pointer in the frame's links, so callers must not delete it.
IPropertyPaneLink* GetPropertyPaneLink()
{
    static CPropertyPaneLink link;
    return &link;
}
