// The main frame's keyboard: navigation by window number (Tab, Shift+Tab, Enter, the arrows,
// Delete, Esc), the key filter that runs it before the hot keys, and the hot keys themselves
// with the forwarding of the host's commands.
#include "app/HotKeys.h"
#include "app/MainFrame.h"
#include "controls/HostKeys.h"
#include "controls/Sibling.h"
#include "controls/SortHeaderCtrl.h"
#include "library/SearchResultStore.h"
#include "res/hotkeys.h"

namespace {

// An edit control (an in-place editor, a combo's edit) has the keyboard: it keeps every key.
BOOL IsEditorFocused()
{
    // The class name is compared without regard to case and must match as a whole. A combo box
    // counts through its edit child, which is the window that holds the focus. With no focus in
    // this thread the answer is FALSE.
    HWND focus = ::GetFocus();
    char cls[16] = {};
    return focus && ::GetClassNameA(focus, cls, sizeof(cls)) && lstrcmpiA(cls, "Edit") == 0;
}

// The high bit of the key state means held down; the low bit is only the toggle state and is
// masked out.
BOOL IsKeyHeld(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

void SendKeyDown(HWND wnd, UINT vk)
{
    // Sent straight to the window, so the key is handled before this returns and does not pass
    // through PreTranslateMessage a second time.
    if (wnd) ::SendMessageA(wnd, WM_KEYDOWN, vk, 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The window-number machine's inputs and steps

NavInputs CMainFrame::CurrentNavInputs()
{
    // Takes a fresh snapshot for each step. The Nav functions get the state of the frame and the
    // panes as plain values and answer with a NavStep, which RunNavStep carries out.
    FrameLinks& links = Links();
    CView* bar = GetMenuView();
    CView* property = GetPropertyView();
    NavInputs in;
    in.windowNo = m_nWindowNo;
    in.curItem = m_nCurItem;
    in.curBarButton = m_nCurBarButton;
    in.propertyRowShown = property != nullptr;
    in.configShown = links.buttonBar->IsConfigPanelShown(bar) != FALSE;
    in.playListShown = links.buttonBar->IsPlayListPanelShown(bar) != FALSE;
    // Tab 0 is also the value for a missing pane or a hidden configuration panel; configShown and
    // propertyRowShown tell these cases apart.
    in.configTab = property && in.configShown ? links.propertyPane->GetConfigTab(property) : 0;
    in.inHost = g_bInHost != 0;
    in.albumGenre = links.albumPane->GetAlbumGenre();
    in.curGenre = links.fileList->GetCurrentGenre();
    in.searchButtonEnabled = links.buttonBar->IsButtonEnabled(bar, 0) != FALSE;
    in.resultsButtonEnabled = links.buttonBar->IsButtonEnabled(bar, 1) != FALSE;
    in.panelButton = property ? links.propertyPane->GetPanelButton(property) : 0;
    // The order of the tests matters: the pane is asked about its combo only when it exists and
    // shows the configuration panel.
    in.configComboCurrent = property && in.configShown && links.propertyPane->IsConfigComboCurrent(property);
    return in;
}

void CMainFrame::RunNavStep(const NavStep& step)
{
    // The three numbers are stored before the actions run because actions read them: the bar takes
    // m_nCurBarButton, and ConfirmArrow passes m_nWindowNo. A SetWindowNo action also takes a new
    // snapshot from them. Nothing is written back after the loop, so the numbers such a nested
    // step sets remain in force.
    m_nWindowNo = step.windowNo;
    m_nCurItem = step.curItem;
    m_nCurBarButton = step.curBarButton;
    for (const NavAction& a : step.actions) RunNavAction(a);
}

void CMainFrame::RunNavAction(const NavAction& a)
{
    // Carries out one action. The number a.a is a button, genre, tab, item, window number or
    // virtual key, depending on the operation; a.b is a direction or an on/off flag. An operation
    // without a case does nothing.
    FrameLinks& links = Links();
    IButtonBarLink* bar = links.buttonBar;
    IAlbumPaneLink* album = links.albumPane;
    IFileListLink* files = links.fileList;
    IPropertyPaneLink* property = links.propertyPane;
    IDialogKeysLink* dialogs = links.dialogKeys;
    const BOOL b = a.b != 0;
    switch (a.op) {
    case NavOp::BarRefresh: bar->RefreshButtons(GetMenuView()); break;
    case NavOp::BarEnter: bar->EnterButtonBar(GetMenuView()); break;  // the bar reads m_nCurBarButton
    case NavOp::BarPress: bar->PressButton(GetMenuView(), a.a); break;
    case NavOp::BarSetFocus: bar->SetFocusButton(GetMenuView(), a.a); break;
    case NavOp::AlbumHighlightOn: album->HighlightGenreButton(GetFileManagerView(), TRUE, a.a); break;
    case NavOp::AlbumHighlightOff:
        // Switching off uses the album pane's own genre and ignores a.a, while switching on
        // highlights the genre the action names.
        album->HighlightGenreButton(GetFileManagerView(), FALSE, album->GetAlbumGenre());
        break;
    case NavOp::AlbumFocusList: album->FocusAlbumList(GetFileManagerView(), a.a); break;
    case NavOp::AlbumEnter: album->OnEnterKey(GetFileManagerView(), a.a); break;
    case NavOp::AlbumSelectGenre: album->SelectGenre(GetFileManagerView(), a.a); break;
    case NavOp::AlbumExpand: album->ExpandOrCollapseSelection(GetFileManagerView(), a.a, b); break;
    case NavOp::FolderActivate: links.explorerPane->ActivateTree(GetExplorerView()); break;
    case NavOp::FolderToggle: links.explorerPane->ToggleCaretFolder(GetExplorerView()); break;
    case NavOp::FolderLeftRight: links.explorerPane->OnLeftRightKey(GetExplorerView(), b); break;
    case NavOp::FilesTabHighlightOn: files->HighlightGenreButton(GetImageView(), TRUE); break;
    case NavOp::FilesTabHighlightOff: files->HighlightGenreButton(GetImageView(), FALSE); break;
    case NavOp::FilesBeginMenuFocus: files->BeginMenuButtonFocus(GetImageView()); break;
    case NavOp::FilesEndMenuFocus: files->EndMenuButtonFocus(GetImageView()); break;
    case NavOp::FilesFocusList: files->FocusGenreList(GetImageView()); break;
    case NavOp::FilesEnter: files->OnEnterKey(GetImageView(), a.a); break;
    case NavOp::FilesSelectGenre: files->SelectGenre(GetImageView(), a.a); break;
    case NavOp::FilesCycleMenu: files->CycleMenuButton(GetImageView(), b); break;
    case NavOp::FilesClearMenuMark: ClearFileListButtonFocus(); break;
    // The list gets Delete as a key message of its own, whatever window has the focus; without a
    // list SendKeyDown drops it.
    case NavOp::FilesDeleteKey: SendKeyDown(files->GetGenreListWindow(GetImageView()), VK_DELETE); break;
    case NavOp::ConfigTabHighlightOn: property->HighlightConfigTab(GetPropertyView(), TRUE); break;
    case NavOp::ConfigTabHighlightOff: property->HighlightConfigTab(GetPropertyView(), FALSE); break;
    case NavOp::PressPlayButton: property->PressPlayButton(GetPropertyView()); break;
    case NavOp::FocusPanelList: property->FocusPanelList(GetPropertyView(), a.a); break;
    case NavOp::PropertyEnter: property->OnEnterKey(GetPropertyView(), a.a); break;
    case NavOp::SelectConfigTab: property->SelectConfigTab(GetPropertyView(), a.a); break;
    case NavOp::PressPanelButton: property->PressPanelButton(GetPropertyView(), a.a); break;
    case NavOp::ConfigEnterMenu: property->EnterConfigMenu(GetPropertyView(), -1); break;
    case NavOp::ConfigLeaveMenu: property->LeaveConfigMenu(GetPropertyView()); break;
    // Leaving the list and leaving the font buttons are the same call on the pane.
    case NavOp::ConfigLeaveFontButtons:
    case NavOp::ConfigLeaveList: property->LeaveFontButtons(GetPropertyView()); break;
    case NavOp::ConfigReselectFontButton: property->ReselectFontButton(GetPropertyView()); break;
    case NavOp::ConfigLeftRight: property->OnConfigLeftRightKey(GetPropertyView(), b); break;
    case NavOp::ConfigButtonsEnter: property->OnConfigButtonsEnterKey(GetPropertyView()); break;
    case NavOp::ConfigComboUpDown: property->OnConfigComboUpDown(GetPropertyView(), b); break;
    case NavOp::PanelButtonFocus: property->SetPanelButtonFocus(GetPropertyView(), a.a, b); break;
    case NavOp::PlayListEnter: property->OnPlayListEnterKey(GetPropertyView()); break;
    case NavOp::PlayListButtonMenu: property->ShowPlayListButtonMenu(GetPropertyView(), a.a); break;
    case NavOp::PlayListDeleteKey: SendKeyDown(property->GetPlayListWindow(GetPropertyView()), VK_DELETE); break;
    // The window number, already updated by RunNavStep, tells the link which confirmation dialog
    // is meant.
    case NavOp::ConfirmArrow: dialogs->OnArrowKey(m_nWindowNo, b); break;
    case NavOp::AutoSearchFocus:
        // The dialog pointer is tested in each AutoSearch action, so a step that arrives without a
        // dialog is dropped.
        if (m_pAutoSearchDlg) dialogs->SetFocusItem(m_pAutoSearchDlg, a.a);
        break;
    case NavOp::AutoSearchEnter:
        if (m_pAutoSearchDlg) dialogs->OnEnterKey(m_pAutoSearchDlg);
        break;
    case NavOp::AutoSearchLeftRight:
        if (m_pAutoSearchDlg) dialogs->OnLeftRightKey(m_pAutoSearchDlg, b);
        break;
    case NavOp::AutoSearchTreeLeftRight:
        if (m_pAutoSearchDlg) dialogs->OnTreeLeftRightKey(m_pAutoSearchDlg, b);
        break;
    // Runs a complete nested step: its numbers are stored and its actions finished before the next
    // action of the outer step begins.
    case NavOp::SetWindowNo: SetWindowNo(a.a); break;
    // The focus is looked up when the action runs, so an earlier action of the same step that
    // moved the focus decides who receives the key.
    case NavOp::SendKeyToFocus: SendKeyDown(::GetFocus(), (UINT)a.a); break;
    }
}

// ---------------------------------------------------------------------------------------------
// Navigation

void CMainFrame::SetWindowNo(int nWindowNo) { RunNavStep(NavSetWindowNo(CurrentNavInputs(), nWindowNo)); }

// Like the other navigation methods, this chains three parts: snapshot, decision, execution. A new
// navigation rule belongs in the decision, a new effect needs a NavOp and a case in RunNavAction.
void CMainFrame::FocusNextWindow() { RunNavStep(NavTab(CurrentNavInputs())); }

void CMainFrame::FocusPrevWindow() { RunNavStep(NavShiftTab(CurrentNavInputs())); }

void CMainFrame::ActivateFocusedItem() { RunNavStep(NavEnter(CurrentNavInputs())); }

void CMainFrame::MoveFocusRight() { RunNavStep(NavLeftRight(CurrentNavInputs(), true)); }

void CMainFrame::MoveFocusLeft() { RunNavStep(NavLeftRight(CurrentNavInputs(), false)); }

// Any key other than VK_DOWN counts as Up, so the caller must pass only these two.
void CMainFrame::MoveFocusVertical(UINT nKey) { RunNavStep(NavUpDown(CurrentNavInputs(), nKey == VK_DOWN)); }

void CMainFrame::ForwardDeleteKey() { RunNavStep(NavDelete(CurrentNavInputs())); }

void CMainFrame::ClearFileListButtonFocus() { Links().fileList->ClearMenuButtonFocus(GetImageView()); }

BOOL CMainFrame::OnEscapeKeyDown()
{
    // TRUE means the key is used up; FALSE lets PreTranslateMessage offer it to the hot-key table.
    // The result depends only on whether there is a host.
    FrameLinks& links = Links();
    if (g_hHostWnd && g_bSearchMode) {
        links.fileList->UpdateModeButtons(GetImageView());
        CView* album = GetFileManagerView();
        // Read once, so that the click and the rebuild work on the same genre.
        int genre = links.albumPane->GetAlbumGenre();
        links.albumPane->ClickGenreButton(album, genre);
        links.albumPane->RebuildGroupTree(album, genre);
    }
    // The dialog object can exist without a window, so both are tested before it is cancelled.
    if (m_pAutoSearchDlg && m_pAutoSearchDlg->m_hWnd) links.dialogKeys->CancelDialog(m_pAutoSearchDlg);
    // A plain assignment changes the number without running any focus actions, unlike SetWindowNo
    // further down.
    m_nWindowNo = kWindowButtonBar;
    // Under a host nothing is saved here: at most one notice is shown, the album's before the
    // configuration's. The release of the key then hands Escape to the host, in
    // PreTranslateMessage.
    if (g_hHostWnd) {
        if (m_bAlbumChanged)
            m_paneServices.ShowNotice(NOTICE_ALBUM_CHANGED);
        else if (m_bConfigChanged)
            m_paneServices.ShowNotice(NOTICE_CONFIG_MODIFIED);
        return TRUE;
    }
    // The save question's window number is in force while the changes are written, and the button
    // bar's afterwards. Both go through SetWindowNo, so the steps' actions run too.
    SetWindowNo(kWindowConfirmSave);
    // The album comes first: the configuration branch is reached only when the album flag is
    // clear.
    if (m_bAlbumChanged) {
        links.fileList->OnSaveFiles(GetImageView());
    } else if (m_bConfigChanged) {
        CView* property = GetPropertyView();
        if (property && links.propertyPane->IsConfigPanelOpen(property))
            links.propertyPane->ApplyConfiguration(property, 0);
    }
    SetWindowNo(kWindowButtonBar);
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// The key filter

BOOL CMainFrame::TranslateHotKeys(MSG* pMsg)
{
    // Every refusal returns FALSE, which leaves the message to normal dispatch instead of
    // swallowing it.
    if (!m_hAccel || !m_hWnd || !pMsg || IsEditorFocused()) return FALSE;
    // While one of the window's dialogs or boxes is open (it disables the window), the keys are
    // the dialog's: no hot key acts behind it.
    if (AfxGetModalDialog() || !::IsWindowEnabled(m_hWnd)) return FALSE;
    // A match sends WM_COMMAND to the frame at once, so OnCommand has finished when this returns.
    // The high word of its wParam is 1 for an accelerator, which OnCommand tests.
    return ::TranslateAcceleratorA(m_hWnd, m_hAccel, pMsg) != 0;
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // Without a hot-key table the whole filter is off, navigation included, and the base class
    // handles the message.
    if (!m_hAccel) return CFrameWnd::PreTranslateMessage(pMsg);
    const UINT msg = pMsg->message;
    // The range also holds character and system-key messages. Alt combinations arrive as
    // WM_SYSKEYDOWN, match neither branch below and so go straight to the hot-key table.
    if (msg < WM_KEYFIRST || msg > WM_KEYLAST) return CFrameWnd::PreTranslateMessage(pMsg);
    // An editor keeps every key typed into it, hot keys included.
    if (IsEditorFocused()) return FALSE;
    const UINT key = (UINT)pMsg->wParam;
    if (msg == WM_KEYUP) {
        // Escape acts twice: the press runs OnEscapeKeyDown, and the release brings the host to
        // the front and posts it a key press. The release is used up even without a host.
        if (key == VK_ESCAPE) {
            if (g_hHostWnd) {
                ::SetForegroundWindow(g_hHostWnd);
                ::PostMessageA(g_hHostWnd, WM_KEYDOWN, VK_ESCAPE, 0);
            }
            return TRUE;
        }
        if (key == VK_SHIFT) {
            // The flag follows the Shift messages that pass through here, and Tab reads it to
            // choose its direction. Using up these messages does not disturb IsKeyHeld, since
            // Windows updates the key state when the message is taken from the queue.
            m_bShiftDown = 0;
            return TRUE;
        }
    } else if (msg == WM_KEYDOWN) {
        // With Ctrl held the arrows are the host's hot keys, and so are Ctrl+Delete and
        // Shift+Delete: they go to the table without moving or deleting anything here.
        if (IsHostArrowKey(pMsg)) return TranslateHotKeys(pMsg);
        // Keys that return TRUE here never reach the hot-key table, so an accelerator on plain
        // Tab, Return or an arrow would not fire. Delete and Escape can go on to it through break.
        switch (key) {
        case VK_SHIFT: m_bShiftDown = 1; return TRUE;
        case VK_TAB:
            if (m_bShiftDown)
                FocusPrevWindow();
            else
                FocusNextWindow();
            return TRUE;
        case VK_RETURN: ActivateFocusedItem(); return TRUE;
        case VK_LEFT:
        case VK_RIGHT:
            if (key == VK_RIGHT)
                MoveFocusRight();
            else
                MoveFocusLeft();
            return TRUE;
        case VK_UP:
        case VK_DOWN:
            MoveFocusVertical(key);
            return TRUE;
        case VK_DELETE:
            // Plain Delete goes to the focused part first. With or without a modifier the key then
            // continues to the table, and to normal dispatch if nothing matches.
            if (!IsKeyHeld(VK_CONTROL) && !IsKeyHeld(VK_SHIFT)) ForwardDeleteKey();
            break;
        case VK_ESCAPE:
            // With a host the key ends here; without one it goes on to the table after the changes
            // were dealt with.
            if (OnEscapeKeyDown()) return TRUE;
            break;
        default: break;
        }
    }
    return TranslateHotKeys(pMsg);
}

// ---------------------------------------------------------------------------------------------
// Commands: the host's forwarded, the hot keys handled

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // A high word of 1 with no window handle marks an accelerator. Menu commands have 0 there, and
    // control notifications carry the control's handle in lParam.
    if (HIWORD(wParam) == 1 && lParam == 0 && IsHostCommand(id)) {
        // The host's hot key: handled here even without a host (then it does nothing).
        if (g_hHostWnd) SendToSibling(g_hHostWnd, WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    // Only the handle is tested here, so a menu command with a hot key's number runs the same
    // action. Commands OnHotKey does not know go to the base class.
    if (lParam == 0 && OnHotKey(id)) return TRUE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CMainFrame::ShowConfigPanelForKeys(int nButton)
{
    IButtonBarLink* bar = Links().buttonBar;
    CView* barView = GetMenuView();
    // The bar's commands are toggles: calling OnConfiguration with the panel already open would
    // close it. For the same reason OnPlayList is called only to hide a play-list panel that is
    // showing.
    if (!bar->IsConfigPanelShown(barView)) {
        if (bar->IsPlayListPanelShown(barView)) bar->OnPlayList(barView);
        bar->OnConfiguration(barView);
    }
    // Set after the toggles, because switching panels changes the window number itself.
    m_nWindowNo = kWindowConfigMenu;
    // The property view is fetched again here, since the toggles may have changed what the pane
    // shows.
    Links().propertyPane->EnterConfigMenu(GetPropertyView(), nButton);
}

BOOL CMainFrame::OnHotKey(UINT nID)
{
    FrameLinks& links = Links();
    // FALSE is only for numbers that are no program hot key. One that does not apply in the
    // present state returns TRUE below, so it is swallowed and not passed to the base class.
    if (!IsProgramHotKey(nID)) return FALSE;

    CView* bar = GetMenuView();
    CView* album = GetFileManagerView();
    CView* files = GetImageView();
    CView* property = GetPropertyView();
    // Gathers what HotKeyApplies needs, so the rules on when a key is allowed stay out of the
    // switch below.
    HotKeyState state;
    state.bSearching = g_bSearching.load() != 0;
    state.nWindowNo = m_nWindowNo;
    state.bSearchMode = g_bSearchMode;
    state.bInHost = g_bInHost != 0;
    state.bPlayListPanel = property && links.propertyPane->IsPlayListPanelOpen(property);
    if (!HotKeyApplies(nID, state)) return TRUE;

    auto arrowCursor = [] { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); };
    // The file-list panel's menu buttons: the window number where stated, the keyboard mark.
    auto fileMenu = [&](int windowNo, int button, BOOL bShow) {
        // A negative number keeps the current window: fileMenu(-1, 1, FALSE) only moves the mark
        // to button 1, without drawing it at once.
        if (windowNo >= 0) m_nWindowNo = windowNo;
        links.fileList->SetMenuButtonMark(files, button, bShow);
    };
    // Register or unregister the selection (Alt+6, Alt+7).
    auto registerFiles = [&](UINT searchModeID, UINT albumModeID) {
        // The mark moves even when no row is selected and only a notice follows. With a selection,
        // Alt+6 sends ID_FILES_REGISTER_FOUND in search mode and ID_FILES_REGISTER otherwise.
        fileMenu(-1, 1, FALSE);
        if (!links.fileList->HasSelectedRow(files))
            m_paneServices.ShowNotice(NOTICE_SELECT_ITEM_FIRST);
        else
            links.fileList->SendPanelCommand(files, g_bSearchMode ? searchModeID : albumModeID);
    };
    // Register, unregister or delete extensions (Shift+5 to Shift+7).
    auto extensions = [&](UINT commandID, int action) {
        // The panel has to be open before its list can be asked for a selected row. The action
        // code only goes into the notice.
        ShowConfigPanelForKeys(1);
        CView* pane = GetPropertyView();
        if (links.propertyPane->HasSelectedConfigRow(pane))
            links.propertyPane->SendConfigCommand(pane, commandID);
        else
            m_paneServices.ShowNotice(NOTICE_SELECT_EXTENSION, action);
    };

    switch (nID) {
    case ID_KEY_SEARCH:
    case ID_KEY_SEARCH_OTHER: links.buttonBar->OnSearch(bar); break;
    case ID_KEY_SEARCH_RESULTS: links.buttonBar->OnSearchResults(bar); break;
    case ID_KEY_PLAYLIST: links.buttonBar->OnPlayList(bar); break;
    case ID_KEY_CONFIGURATION: links.buttonBar->OnConfiguration(bar); break;
    case ID_KEY_EXIT: ExitProgram(); break;
    // The comma makes both calls part of one statement; the arrow cursor is set once the library
    // command has returned.
    case ID_KEY_INSERT_LIBRARY: links.albumPane->TryInsertLibrary(album), arrowCursor(); break;
    case ID_KEY_MODIFY_LIBRARY: links.albumPane->TryModifyLibrary(album), arrowCursor(); break;
    case ID_KEY_DELETE_LIBRARY: links.albumPane->TryDeleteLibrary(album), arrowCursor(); break;
    case ID_KEY_DELETE_DRIVE: links.albumPane->TryDeleteDrive(album), arrowCursor(); break;
    case ID_KEY_DELETE_EXTENSION: links.albumPane->TryDeleteExtension(album), arrowCursor(); break;
    case ID_KEY_FOLDER_MENU: links.explorerPane->ShowFolderMenuAtCaret(GetExplorerView()); break;
    case ID_KEY_REFRESH_FOLDERS: links.explorerPane->RefreshDrives(GetExplorerView()); break;
    case ID_KEY_FILE_MENU1: fileMenu(kWindowFileMenu, 0, TRUE); break;
    case ID_KEY_FILE_MENU2: fileMenu(kWindowFileMenu, 1, TRUE); break;
    case ID_KEY_FILE_MENU3: fileMenu(kWindowFileMenu, 2, TRUE); break;
    case ID_KEY_SELECT_ALL_FILES:
        fileMenu(-1, 0, FALSE);
        links.fileList->SendPanelCommand(files, ID_PANEL_SELECT_ALL);
        break;
    case ID_KEY_INVERT_FILES:
        fileMenu(kWindowFileMenu, 0, FALSE);
        links.fileList->SendPanelCommand(files, ID_PANEL_INVERT);
        break;
    case ID_KEY_MOVE_FILES:
        fileMenu(-1, 1, FALSE);
        // The order decides which notice appears: an empty selection is reported first, even in
        // search mode, and the menu opens only when both tests pass.
        if (!links.fileList->HasSelectedRow(files))
            m_paneServices.ShowNotice(NOTICE_SELECT_ITEM_FIRST);
        else if (g_bSearchMode)
            m_paneServices.ShowNotice(NOTICE_SEARCH_MODE_REGISTER_ONLY);
        else
            links.fileList->ShowMoveMenu(files);
        break;
    case ID_KEY_REGISTER_FILES: registerFiles(ID_FILES_REGISTER_FOUND, ID_FILES_REGISTER); break;
    case ID_KEY_UNREGISTER_FILES: registerFiles(ID_FILES_UNREGISTER_FOUND, ID_FILES_UNREGISTER); break;
    case ID_KEY_DELETE_FILES:
        fileMenu(-1, 1, FALSE);
        links.fileList->SendPanelCommand(files, ID_FILES_DELETE);
        break;
    case ID_KEY_REGISTER_FOUND:
        fileMenu(kWindowFileMenu, 0, FALSE);
        links.fileList->SendPanelCommand(files, ID_FILES_REGISTER_FOUND);
        break;
    case ID_KEY_UNREGISTER_FOUND:
        fileMenu(kWindowFileMenu, 0, FALSE);
        links.fileList->SendPanelCommand(files, ID_FILES_UNREGISTER_FOUND);
        break;
    // Rebuilds only the tree of the genre the album pane shows.
    case ID_KEY_REBUILD_ALBUM: links.albumPane->RebuildGroupTree(album, links.albumPane->GetAlbumGenre()); break;
    case ID_KEY_SELECT_ALL_PLAYLIST: links.propertyPane->SelectAllPlayListRows(property); break;
    case ID_KEY_CONFIG_MENU1: ShowConfigPanelForKeys(0); break;
    case ID_KEY_CONFIG_MENU2: ShowConfigPanelForKeys(1); break;
    case ID_KEY_SELECT_ALL_EXTENSIONS:
        // Opens the panel first, so the command that follows finds its list; the pane is fetched
        // anew for it.
        ShowConfigPanelForKeys(0);
        links.propertyPane->SendConfigCommand(GetPropertyView(), ID_PANEL_SELECT_ALL);
        break;
    case ID_KEY_INVERT_EXTENSIONS:
        ShowConfigPanelForKeys(0);
        links.propertyPane->SendConfigCommand(GetPropertyView(), ID_PANEL_INVERT);
        break;
    case ID_KEY_REGISTER_EXTENSIONS: extensions(ID_EXTENSIONS_REGISTER, NOTICE_ACTION_REGISTER); break;
    case ID_KEY_UNREGISTER_EXTENSIONS: extensions(ID_EXTENSIONS_UNREGISTER, NOTICE_ACTION_UNREGISTER); break;
    case ID_KEY_DELETE_EXTENSIONS: extensions(ID_EXTENSIONS_DELETE, NOTICE_ACTION_DELETE); break;
    }
    // Also reached by a program hot key without a case above, which is then used up with no
    // effect.
    return TRUE;
}
