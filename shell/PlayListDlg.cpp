/*
 * Drives a child dialog made of one list control and three heap-allocated skinned buttons, sharing
 * state with the rest of the program through globals: current genre, playing flag, dock state, and
 * the host and player windows. OnInitDialog creates the buttons, and InitPlayList must prepare the
 * list before LayoutPanel, which sizes the columns found there. Play requests from button, command
 * and Enter meet in OnPlay. Repeat changes are stored first and then sent to a sibling window if
 * the user made them. The buttons can be gone before the dialog is, so their pointers and windows
 * are tested before use.
 */
#include "shell/PlayListDlg.h"
#include "app/AppState.h"
#include "app/MainFrame.h"
#include "controls/FontManager.h"
#include "controls/HostKeys.h"
#include "controls/Sibling.h"
#include "framework/Menu.h"
#include "library/PlayListStore.h"
#include "panes/BusyCursor.h"
#include "panes/GenreState.h"
#include "panes/Notices.h"
#include "panes/PaneFrame.h"
#include "res/bitmaps.h"
#include "res/playlist.h"
#include "res/resource.h"
#include "shell/PlayListLogic.h"

namespace {
// Window number that means the keyboard is on the buttons: OnPlay sets it, and OnEnterKey ignores
// Enter under another number.
const int kWindowNoPlayButtons = 10;
const DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;

// Falls back to GENRE_MUSIC so that the result can index g_GenrePlayLists.
int CurrentGenre() { return IsValidGenre(g_nCurGenre) ? g_nCurGenre : GENRE_MUSIC; }

// Takes the pointer by reference to null it, which makes a repeated call harmless: the buttons are
// torn down from DestroyPanel, PostNcDestroy and the destructor. The window goes before the
// delete, while the C++ object can still receive its messages.
template <typename Button> void DestroyButton(Button*& button)
{
    if (!button) return;
    if (button->m_hWnd) button->DestroyWindow();
    delete button;
    button = nullptr;
}

// The bottom-left corner of a window in screen coordinates.
CPoint BottomLeft(CWnd* wnd)
{
    CRect r;
    wnd->GetWindowRect(&r);
    return CPoint(r.left, r.bottom);
}
}  // namespace

IMPLEMENT_DYNAMIC(CPlayListDlg, CDialog)

BEGIN_MESSAGE_MAP(CPlayListDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_COMMAND(IDC_PLAYLIST_PLAY, OnPlayCommand)
    ON_COMMAND(IDC_PLAYLIST_DOCKING, OnDockingCommand)
    ON_COMMAND(ID_PLAYLIST_REPEAT, OnRepeat)
    ON_COMMAND(ID_PLAYLIST_NO_REPEAT, OnNoRepeat)
    ON_COMMAND(ID_PLAYLIST_CHECK_ALL, OnCheckAll)
    ON_COMMAND(ID_PLAYLIST_UNCHECK_ALL, OnUncheckAll)
END_MESSAGE_MAP()

CPlayListDlg::CPlayListDlg() : CDialog(IDD) {}

// The global is cleared only while it still points to this list, so a panel that has registered
// its own list since then stays registered.
CPlayListDlg::~CPlayListDlg()
{
    DestroyPanelButtons();
    if (g_pPlayListCtrl == &m_listCtrl) g_pPlayListCtrl = nullptr;
}

void CPlayListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PLAYLIST, m_listCtrl);
}

BOOL CPlayListDlg::OnInitDialog()
{
    // Comes first because the base class runs DoDataExchange here, which binds m_listCtrl to its
    // control.
    CDialog::OnInitDialog();
    m_brushBack.CreateSolidBrush(RGB(255, 255, 255));
    // The cast gives null when the main window is of another class, so users of g_pMainFrame test
    // it first.
    if (!g_pMainFrame) g_pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CreatePanelButtons();
    m_nFocusButton = 0;
    return TRUE;
}

// The child windows are already destroyed with the dialog at this point, so what remains is mainly
// to delete the button objects.
void CPlayListDlg::PostNcDestroy()
{
    DestroyPanelButtons();
    CDialog::PostNcDestroy();
}

// ---------------------------------------------------------------------------------------------
// Set-up and layout

void CPlayListDlg::InitPlayList()
{
    m_listCtrl.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE | LVS_EX_INFOTIP);
    // Created once and reused if the set-up runs again. Black pixels of the icon bitmap become
    // transparent through the mask.
    if (!m_imageList.m_hImageList && m_imageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1)) {
        CBitmap icons;
        if (icons.LoadBitmap(IDB_PLAYLIST_ICONS)) m_imageList.Add(&icons, RGB(0, 0, 0));
    }
    m_listCtrl.SetImageList(&m_imageList, LVSIL_SMALL);
    // Adds six columns, matching the six widths of PlayListColumnWidths, and only if there are
    // none, so a second call does not add more.
    if (m_listCtrl.GetColumnTextCount() == 0) m_listCtrl.SetHeadings(",0;,0;,0;,0;,0;,0");
    m_listCtrl.LoadHeaderState();
    if (g_sharedFont.m_hObject) m_listCtrl.SetFont(&g_sharedFont, TRUE);
    CRect client;
    GetClientRect(&client);
    // A provisional size; LayoutPanel places the list again with its own margins.
    m_listCtrl.MoveWindow(0, 0, client.Width(), client.Height() - 59);
    // From here on other code can reach the list through the global; the destructor takes it back.
    g_pPlayListCtrl = &m_listCtrl;
    m_listCtrl.ResetDragState();
    m_listCtrl.DragAcceptFiles(TRUE);
}

// Maps the top-level window's right edge into client coordinates: with that edge at screen x 1000
// and this client area starting at 200, the result is 800. It may lie outside the client area.
// Without a separate top-level window, or if its rectangle can't be read, the client's own right
// edge serves.
int CPlayListDlg::FrameRightInClient() const
{
    HWND root = ::GetAncestor(m_hWnd, GA_ROOT);
    CRect frame;
    if (!root || root == m_hWnd || !::GetWindowRect(root, &frame)) {
        CRect client;
        GetClientRect(&client);
        return client.right;
    }
    CPoint right(frame.right, frame.top);
    ScreenToClient(&right);
    return right.x;
}

// Fits columns, list, separator and buttons to the main window's right edge rather than to the
// panel's own width. It can run again after each change of size, and skips buttons that have no
// window.
void CPlayListDlg::LayoutPanel()
{
    CRect client;
    GetClientRect(&client);
    const int right = FrameRightInClient();
    std::vector<int> widths = PlayListColumnWidths(right - client.left);
    // A panel too narrow for six columns yields no widths, and the loop then leaves the columns as
    // they are. The second bound keeps it from addressing columns the list lacks.
    for (size_t col = 0; col < widths.size() && (int)col < m_listCtrl.GetColumnTextCount(); ++col)
        m_listCtrl.SetColumnWidth((int)col, widths[col] & 0xFFFF);
    PlayListPanelLayout l = LayoutPlayListPanel(client.left, right, client.bottom);
    // The list starts at 0,0, so its right and bottom values double as the width and height
    // MoveWindow expects.
    m_listCtrl.MoveWindow(l.list.left, l.list.top, l.list.right, l.list.bottom);
    // Kept for OnPaint, which draws the line at this point.
    m_ptSeparator = CPoint(l.separator.x, l.separator.y);
    if (m_pPlayButton && m_pPlayButton->m_hWnd) {
        m_pPlayButton->MoveWindow(l.play.x, l.play.y, 33, 36);
        m_pPlayButton->RedrawWindow();
    }
    if (m_pRepeatButton && m_pRepeatButton->m_hWnd) {
        // One known window is enough here, because SendRepeatMode uses whichever of the two
        // exists.
        if (g_hHostWnd || g_hPlayerWnd) {
            m_pRepeatButton->ShowWindow(SW_SHOW);
            m_pRepeatButton->EnableSkinButton(TRUE);
        }
        m_pRepeatButton->MoveWindow(l.repeat.x, l.repeat.y, 33, 36);
        m_pRepeatButton->RedrawWindow();
    }
    if (m_pDockButton && m_pDockButton->m_hWnd) {
        m_pDockButton->MoveWindow(l.docking.x, l.docking.y, 33, 36);
        m_pDockButton->RedrawWindow();
    }
    RefreshDockButton();
    // State 1 means docked; every other value gets the look that offers docking.
    SetDockLook(g_nDockState == 1);
    // Erases the background as well, since the separator may have moved and its former line must
    // disappear.
    Invalidate(TRUE);
}

// Overwrites the three pointers without freeing earlier buttons, so it may run only while none
// exist. Each button needs its window before the later calls that test m_hWnd can affect it.
void CPlayListDlg::CreatePanelButtons()
{
    m_pPlayButton = new CPlayButton;
    m_pPlayButton->SetFiveFrame(TRUE);
    m_pPlayButton->CreateFromBitmap(IDB_BTN_PLAY, kButtonStyle, 0, 0, this, IDC_PLAYLIST_PLAY);
    m_pPlayButton->SetToolTipText(IDS_TIP_PLAY);
    m_pPlayButton->SetPlayOwner(this);
    m_pPlayButton->EnablePopupMenu(IDR_PLAYLIST_CHECK_MENU, this);

    m_pRepeatButton = new CRepeatButton;
    m_pRepeatButton->SetFiveFrame(TRUE);
    m_pRepeatButton->CreateFromBitmap(IDB_BTN_REPEAT, kButtonStyle, 0, 0, this, IDC_PLAYLIST_REPEAT);
    m_pRepeatButton->SetToggleOwner(this);
    m_pRepeatButton->EnablePopupMenu(IDR_PLAYLIST_REPEAT_MENU, this);
    // Shows the stored mode on the new button without sending it anywhere. It has to follow
    // CreateFromBitmap, because ApplyRepeatMode skips a button that has no window.
    SetRepeatMode(GetRepeatMode());

    m_pDockButton = new CSkinPushButton;
    m_pDockButton->SetFiveFrame(TRUE);
    m_pDockButton->CreateFromBitmap(IDB_BTN_UNDOCK, kButtonStyle, 0, 0, this, IDC_PLAYLIST_DOCKING);
    m_pDockButton->SetToolTipText(IDS_TIP_UNDOCK_PLAY_WINDOW);

    const BOOL both = g_hHostWnd && g_hPlayerWnd;
    m_pRepeatButton->ShowWindow(both ? SW_SHOW : SW_HIDE);
    m_pRepeatButton->EnableSkinButton(both);
    m_pDockButton->ShowWindow(both ? SW_SHOW : SW_HIDE);
    // Stays disabled until RefreshDockButton finds g_bPlaying set.
    m_pDockButton->EnableSkinButton(FALSE);
}

void CPlayListDlg::DestroyPanelButtons()
{
    DestroyButton(m_pPlayButton);
    DestroyButton(m_pRepeatButton);
    DestroyButton(m_pDockButton);
}

void CPlayListDlg::DestroyPanel()
{
    DestroyPanelButtons();
    m_listCtrl.DeleteAllRows();
}

void CPlayListDlg::PressPlayButton()
{
    if (m_pPlayButton && m_pPlayButton->m_hWnd) m_pPlayButton->SetPressed(TRUE);
}

void CPlayListDlg::PressPanelButton(int index)
{
    if (index != 0 && index != 1) return;
    if (m_pPlayButton && m_pPlayButton->m_hWnd) m_pPlayButton->SetPressed(index == 0);
    if (m_pRepeatButton && m_pRepeatButton->m_hWnd) m_pRepeatButton->SetPressed(index == 1);
}

// Replaces the rows with the genre's entries in chain order. Both the end of the chain and nCount
// stop the walk: with a count of 3 and five linked entries, three rows appear.
void CPlayListDlg::FillFromGenreList()
{
    m_listCtrl.DeleteAllRows();
    const GenrePlayList& list = g_GenrePlayLists[CurrentGenre()];
    int n = 0;
    for (const CMediaFileEntry* e = list.pHead; e && n < list.nCount; e = e->pNext, ++n) m_listCtrl.AddPlayListRow(*e);
}

// Adds row 0 to the selection without clearing other rows or moving the focus; an empty list is
// left alone.
void CPlayListDlg::SelectFirstRow()
{
    if (m_listCtrl.GetItemCount() > 0) m_listCtrl.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
}

void CPlayListDlg::SelectAllRows()
{
    for (int row = 0, n = m_listCtrl.GetItemCount(); row < n; ++row)
        m_listCtrl.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void CPlayListDlg::StoreToGenreList() { m_listCtrl.StoreRowsToPlayList(); }

// Rows and entries are walked separately, which needs no matching between them because they all
// receive the same value.
void CPlayListDlg::CheckAllRows(BOOL bCheck)
{
    for (int row = 0, n = m_listCtrl.GetItemCount(); row < n; ++row) m_listCtrl.SetCheck(row, bCheck);
    GenrePlayList& list = g_GenrePlayLists[CurrentGenre()];
    int n = 0;
    for (CMediaFileEntry* e = list.pHead; e && n < list.nCount; e = e->pNext, ++n) e->bChecked = bCheck ? 1 : 0;
    MarkAlbumChanged();
}

// Turns a mixed selection uniform: if the selected rows are unchecked, checked, unchecked, all
// three end up checked.
void CPlayListDlg::ToggleSelectedChecks()
{
    int first = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    if (first < 0) return;
    // Read once before the loop, because the loop changes the first row too and the others must
    // follow its old state.
    const BOOL state = m_listCtrl.GetCheck(first) ? FALSE : TRUE;
    for (int row = first; row >= 0; row = m_listCtrl.GetNextItem(row, LVNI_SELECTED)) {
        m_listCtrl.SetCheck(row, state);
        // The row's own entry, whatever order the rows are sorted in.
        if (CMediaFileEntry* e = m_listCtrl.FindEntryOfRow(row, CurrentGenre())) e->bChecked = state ? 1 : 0;
        MarkAlbumChanged();
    }
}

// Acts only when there is a host window; the button is then shown, but takes clicks only during
// play.
void CPlayListDlg::RefreshDockButton()
{
    if (!g_hHostWnd || !m_pDockButton || !m_pDockButton->m_hWnd) return;
    m_pDockButton->ShowWindow(SW_SHOW);
    m_pDockButton->EnableSkinButton(g_bPlaying ? TRUE : FALSE);
}

// The button shows the action it offers, not the present state: docked gives the undock picture
// and tip. Comparing the bitmap id first avoids loading the same picture again.
void CPlayListDlg::SetDockLook(BOOL bDocked)
{
    if (!m_pDockButton || !m_pDockButton->m_hWnd) return;
    if (m_pDockButton->GetBitmapId() != (bDocked ? IDB_BTN_UNDOCK : IDB_BTN_DOCK))
        m_pDockButton->LoadButtonBitmap(bDocked ? IDB_BTN_UNDOCK : IDB_BTN_DOCK);
    m_pDockButton->SetToolTipText(bDocked ? IDS_TIP_UNDOCK_PLAY_WINDOW : IDS_TIP_DOCK_PLAY_WINDOW);
}

// ---------------------------------------------------------------------------------------------
// Painting

void CPlayListDlg::OnPaint()
{
    // Constructed before the early returns because it validates the update region; otherwise
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CBitmap line;
    if (!line.LoadBitmap(IDB_SEPARATOR)) return;
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc)) return;
    CBitmap* old = mem.SelectObject(&line);
    CRect client;
    GetClientRect(&client);
    const int width = FrameRightInClient() - client.left;
    // Stretches an 18 by 3 source to the full width and a height of 2. With a client bottom of 300
    // the separator y is 261, so the line covers rows 260 and 261.
    dc.StretchBlt(m_ptSeparator.x, m_ptSeparator.y - 1, width, 2, &mem, 0, 0, 18, 3, SRCCOPY);
    // GDI can't delete a bitmap that is still selected into a device context, so the former one
    // goes back first.
    mem.SelectObject(old);
}

// Gives one white brush to the dialog and its controls. The dialog keeps ownership, so the brush
// must live as long as the window paints.
HBRUSH CPlayListDlg::OnCtlColor(CDC*, CWnd*, UINT) { return (HBRUSH)m_brushBack.m_hObject; }

void CPlayListDlg::OnLButtonDown(UINT, CPoint)
{
    NotifyHostOfUserAction();
    // Passes the current message on with its original parameters, which is why this handler can
    // leave its own unnamed.
    Default();
}

void CPlayListDlg::OnMouseMove(UINT, CPoint point)
{
    OnMouseMoveBusyCursor(this, point);
    Default();
}

// ---------------------------------------------------------------------------------------------
// Commands

void CPlayListDlg::OnPlayCommand() { OnPlay(); }

void CPlayListDlg::OnSkinPlay(CSkinButton*) { OnPlay(); }

void CPlayListDlg::OnPlay()
{
    // Cleared before the attempt, so that only PLAY_STARTED can leave the flag set.
    g_bPlaying = 0;
    const int result = m_listCtrl.PlayCheckedRows();
    if (g_hHostWnd) {
        switch (result) {
        // With a host, the two failures are reported there and end the command, leaving window
        // number and focus as they were.
        case PLAY_NO_PROGRAM: GiveNoticeTo(g_hHostWnd, NOTICE_NO_CONNECTION_PROGRAM); return;
        case PLAY_NOTHING: GiveNoticeTo(g_hHostWnd, NOTICE_SELECT_FILE_TO_PLAY); return;
        case PLAY_STARTED:
            g_bPlaying = 1;
            RefreshDockButton();
            break;
        default: break;
        }
    } else {
        // Without a host, the message box comes from here and the code carries on to the focus
        // change below, even after a failure.
        switch (result) {
        case PLAY_NO_PROGRAM: AfxMessageBox(IDS_NO_CONNECTION_PROGRAM, MB_OK); break;
        case PLAY_NOTHING: AfxMessageBox(IDS_SELECT_FILE_TO_PLAY, MB_OK); break;
        case PLAY_STARTED: g_bPlaying = 1; break;
        default: break;
        }
    }
    // Moves keyboard handling to the buttons, so that a following Enter reaches OnEnterKey's
    // actions.
    GetPaneFrame()->SetWindowNo(kWindowNoPlayButtons);
    SetFocus();
}

void CPlayListDlg::OnDockingCommand() { OnDockingView(); }

// Switches between docked (1) and undocked (2), and only during play. The state and the button's
// look change even without a host; just the messages depend on one.
void CPlayListDlg::OnDockingView()
{
    if (!g_bPlaying) return;
    if (g_nDockState == 1) {
        if (g_hHostWnd) {
            SendToSibling(g_hHostWnd, WM_SIBLING_COMMAND, SIBCMD_UNDOCK_PLAY_WINDOW, 0);
            SendToSibling(g_hHostWnd, WM_SIBLING_COMMAND, SIBCMD_USER_ACTION, 0);
        }
        g_nDockState = 2;
        SetDockLook(FALSE);
    } else {
        // The dock row is shown before the host is told to dock its window, and the state changes
        // after both.
        if (g_pMainFrame) g_pMainFrame->ShowDockRow();
        if (g_hHostWnd) SendToSibling(g_hHostWnd, WM_SIBLING_COMMAND, SIBCMD_DOCK_PLAY_WINDOW, 0);
        g_nDockState = 1;
        SetDockLook(TRUE);
    }
    if (m_pDockButton && m_pDockButton->m_hWnd) m_pDockButton->Invalidate(TRUE);
}

// Common path for setting the mode; values other than 0 and 1 change nothing. Storing comes first
// because SendRepeatMode reads the stored mode instead of taking a parameter.
void CPlayListDlg::ApplyRepeatMode(int mode, BOOL bSend)
{
    if (mode != 0 && mode != 1) return;
    StoreRepeatMode(mode);
    if (m_pRepeatButton && m_pRepeatButton->m_hWnd) {
        m_pRepeatButton->SetRepeatMode(mode);
        m_pRepeatButton->Invalidate(TRUE);
    }
    if (bSend) SendRepeatMode();
}

void CPlayListDlg::SetRepeatMode(int mode) { ApplyRepeatMode(mode, FALSE); }

void CPlayListDlg::OnRepeat() { ApplyRepeatMode(0, TRUE); }

void CPlayListDlg::OnNoRepeat() { ApplyRepeatMode(1, TRUE); }

// The host has priority, and the player window is addressed only when there is no host. With
// neither, nothing is sent but the mode stays stored.
void CPlayListDlg::SendRepeatMode()
{
    HWND target = g_hHostWnd ? g_hHostWnd : g_hPlayerWnd;
    if (target) SendToSibling(target, WM_SIBLING_COMMAND, SIBCMD_SET_REPEAT_MODE, GetRepeatMode());
}

// Handles a click on the Repeat button itself, where "on" means mode 1, no repeat. The pointer
// test ignores toggles from other buttons.
void CPlayListDlg::OnSkinToggle(CSkinButton* button, BOOL on)
{
    if (button != m_pRepeatButton) return;
    StoreRepeatMode(on ? 1 : 0);
    SendRepeatMode();
}

void CPlayListDlg::OnCheckAll() { CheckAllRows(TRUE); }

void CPlayListDlg::OnUncheckAll() { CheckAllRows(FALSE); }

// ---------------------------------------------------------------------------------------------
// Menus

void CPlayListDlg::TrackSkinButtonMenu(CSkinButton*, UINT menuId, CPoint screen)
{
    TrackButtonMenu(menuId, screen.x, screen.y);
}

// Opens the check menu for its own id and the repeat menu for any other.
void CPlayListDlg::TrackButtonMenu(UINT menuId, int x, int y)
{
    if (menuId == IDR_PLAYLIST_CHECK_MENU) {
        CMenu menu;
        if (menu.LoadMenu(IDR_PLAYLIST_CHECK_MENU))
            if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
        // TrackPopupMenu returns only after the menu has closed, so the button stays pressed while
        // the menu is open. The chosen command arrives through this dialog's message map.
        if (m_pPlayButton && m_pPlayButton->m_hWnd) m_pPlayButton->SetPressed(FALSE);
        return;
    }
    ShowRepeatMenu(IDR_PLAYLIST_REPEAT_MENU, x, y);
    if (m_pRepeatButton && m_pRepeatButton->m_hWnd) m_pRepeatButton->SetPressed(FALSE);
}

void CPlayListDlg::ShowRepeatMenu(UINT, int x, int y)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_PLAYLIST_REPEAT_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    // The menu is loaded afresh for each opening, so one item is ticked and no old tick needs
    // clearing: mode 1 ticks ID_PLAYLIST_NO_REPEAT.
    popup->CheckMenuItem(GetRepeatMode() == 0 ? ID_PLAYLIST_REPEAT : ID_PLAYLIST_NO_REPEAT, MF_BYCOMMAND | MF_CHECKED);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
}

// Opens a button's menu from the keyboard, just below the button: index 1 stands for Play, and
// other values go to Repeat.
void CPlayListDlg::ShowButtonMenu(int index)
{
    if (index == 1 && m_pPlayButton && m_pPlayButton->m_hWnd) {
        CPoint at = BottomLeft(m_pPlayButton);
        TrackButtonMenu(IDR_PLAYLIST_CHECK_MENU, at.x, at.y);
    } else if (m_pRepeatButton && m_pRepeatButton->m_hWnd) {
        CPoint at = BottomLeft(m_pRepeatButton);
        TrackButtonMenu(IDR_PLAYLIST_REPEAT_MENU, at.x, at.y);
    }
}

// ---------------------------------------------------------------------------------------------
// Keyboard

void CPlayListDlg::SetButtonFocus(BOOL bOn, int index)
{
    if (!m_pPlayButton || !m_pRepeatButton || !m_pDockButton) return;
    // Outside a host only the Play button takes part, so the index is ignored and m_nFocusButton
    // stays unchanged.
    if (!g_bInHost) {
        m_pPlayButton->SetHighlight(bOn);
        return;
    }
    if (!bOn) {
        m_pPlayButton->SetPressed(FALSE);
        m_pRepeatButton->SetPressed(FALSE);
        m_pDockButton->SetPressed(FALSE);
        return;
    }
    m_nFocusButton = index;
    // Index 0 is docking, 1 Play and 2 Repeat. Docking can't be used while nothing plays, so a
    // request for 0 lands on 1.
    if (!g_bPlaying && m_nFocusButton == 0) m_nFocusButton = 1;
    switch (m_nFocusButton) {
    case 0:
        m_pDockButton->SetHighlight(TRUE);
        m_pPlayButton->SetPressed(FALSE);
        m_pRepeatButton->SetPressed(FALSE);
        break;
    case 1:
        m_pDockButton->SetPressed(FALSE);
        m_pPlayButton->SetHighlight(TRUE);
        m_pRepeatButton->SetPressed(FALSE);
        break;
    case 2:
        m_pDockButton->SetPressed(FALSE);
        m_pPlayButton->SetPressed(FALSE);
        m_pRepeatButton->SetHighlight(TRUE);
        break;
    default: break;
    }
}

// Repeats the correction of SetButtonFocus, because play may have ended since the focus was set.
// It writes the field, so later readers see the corrected index too.
int CPlayListDlg::GetFocusedButton()
{
    if (!g_bPlaying && m_nFocusButton == 0) m_nFocusButton = 1;
    return m_nFocusButton;
}

// Runs the focused button's action. Outside a host this is always Play, whatever index is stored.
void CPlayListDlg::OnEnterKey()
{
    if (!g_pMainFrame || g_pMainFrame->GetWindowNo() != kWindowNoPlayButtons) return;
    if (!g_bInHost) {
        OnPlay();
        return;
    }
    if (m_nFocusButton == 0) {
        OnDockingView();
        RedrawWindow();
    } else if (m_nFocusButton == 1) {
        OnPlay();
    } else if (m_pRepeatButton && m_pRepeatButton->m_hWnd) {
        CPoint at = BottomLeft(m_pRepeatButton);
        ShowRepeatMenu(IDR_PLAYLIST_REPEAT_MENU, at.x, at.y);
    }
}

// The order decides who gets a key: pane-wide keys first, then Up and Down on the buttons, then
// the frame's accelerators, and the dialog last. A frame without accelerators skips all but the
// last.
BOOL CPlayListDlg::PreTranslateMessage(MSG* pMsg)
{
    IPaneFrame* frame = GetPaneFrame();
    if (frame->HasAccelerators()) {
        const bool down = pMsg->message == WM_KEYDOWN;
        const int windowNo = g_pMainFrame ? g_pMainFrame->GetWindowNo() : 0;
        if (HandlePaneEscOrShift(frame, pMsg) || HandlePaneNavigationKey(frame, pMsg)) return TRUE;
        if (down && !IsHostArrowKey(pMsg)) {
            switch (pMsg->wParam) {
            case VK_UP:
                // Swallowed so that the dialog's own arrow-key handling can't move the focus to
                // another control.
                if (windowNo == kWindowNoPlayButtons) return TRUE;
                break;
            case VK_DOWN:
                if (windowNo == kWindowNoPlayButtons) {
                    ShowButtonMenu(GetFocusedButton());
                    return TRUE;
                }
                break;
            default: break;
            }
        }
        // Tried before the Space test below, so an accelerator bound to Space would still work.
        if (frame->TranslateFrameAccelerator(pMsg)) return TRUE;
        // Space never reaches the list: the list would tick the focused row's box behind the
        // play list's back (Enter ticks the selected rows, keeping their play flags in step).
        if (down && pMsg->wParam == VK_SPACE && pMsg->hwnd == m_listCtrl.m_hWnd) return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------------------------
// Relays

void CPlayListDlg::OnPlayListRowToggled(BOOL bChecked)
{
    // The entry travels in g_lastToggledEntry, which must be filled before this call; the
    // parameter only says whether to add its row or remove the rows that match it.
    if (bChecked)
        m_listCtrl.AddPlayListRow(g_lastToggledEntry);
    else
        m_listCtrl.RemoveRowsOfEntry(g_lastToggledEntry);
}

void CPlayListDlg::OnPlayListSelectRow(BOOL bLast) { m_listCtrl.SelectPlayRow(bLast != FALSE); }
