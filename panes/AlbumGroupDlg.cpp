/*
 * Runs the album pane: three genre trees of which one is shown, a genre bar in a normal and a
 * small form, and an edit button with the library menu. Genre clicks arrive in OnCommand and go
 * through OnGenreButton to SwitchGenre, which works in two steps governed by g_nGenreSyncState.
 * Trees that are not shown get their font and layout late, when ShowTree brings them up. Library
 * commands act on the tree of g_nAlbumGenre, which CurrentTree looks up at each call, so the order
 * of changing that value and using the tree matters.
 */
#include "panes/AlbumGroupDlg.h"
#include "controls/FontManager.h"
#include "controls/HeaderLayout.h"
#include "controls/Sibling.h"
#include "framework/Menu.h"
#include "library/SearchResultStore.h"
#include "panes/AlbumTables.h"
#include "panes/GenreState.h"
#include "panes/PaneFrame.h"
#include "res/album.h"
#include "res/bitmaps.h"
#include "res/resource.h"
#include <algorithm>

#ifndef SIBCMD_SET_GENRE
#define SIBCMD_SET_GENRE 14  // the genre the user chose: lParam 0 music, 1 image, 2 video
#endif

namespace {
enum { kWindowNoGenreBar = 1, kWindowNoTree = 2 };

// The position in the table is the genre number, because the bars are selected by genre. The
// command ids follow another order: image is genre 1 but has id 1003, and video is genre 2 but has
// id 1002.
const SKIN_BUTTON_DESC kGenreBar[3] = {
    {1001, IDB_TAB_MUSIC, {8, 4, 72, 59}, IDS_GENRE_MUSIC},
    {1003, IDB_TAB_IMAGE, {72, 4, 136, 59}, IDS_GENRE_IMAGE},
    {1002, IDB_TAB_VIDEO, {136, 4, 200, 59}, IDS_GENRE_VIDEO},
};
// Uses the same ids as the normal bar, so OnCommand serves both without knowing which one is
// shown.
const SKIN_BUTTON_DESC kGenreBarSmall[3] = {
    {1001, IDB_TAB_MUSIC_SMALL, {3, 7, 43, 41}, IDS_GENRE_MUSIC},
    {1003, IDB_TAB_IMAGE_SMALL, {43, 7, 83, 41}, IDS_GENRE_IMAGE},
    {1002, IDB_TAB_VIDEO_SMALL, {83, 7, 123, 41}, IDS_GENRE_VIDEO},
};
// The commands ShowLibraryMenu may gray out. An entry of the menu that is not listed here keeps
// the state it has in the resource.
const UINT kLibraryCommands[] = {ID_ALBUM_DELETE_DRIVE, ID_ALBUM_DELETE_EXTENSION, ID_ALBUM_MODIFY_LIBRARY,
                                 ID_ALBUM_INSERT_LIBRARY, ID_ALBUM_DELETE_LIBRARY};
}  // namespace

IMPLEMENT_DYNAMIC(CAlbumGroupDlg, CDialog)

BEGIN_MESSAGE_MAP(CAlbumGroupDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CAlbumGroupDlg::CAlbumGroupDlg()
{
    LoadBitmapWithPalette(IDB_CONFIG_TAB_BACK, &m_bmpBackNormal, nullptr);
    LoadBitmapWithPalette(IDB_CONFIG_TAB_BACK_SMALL, &m_bmpBackSmall, nullptr);
}

CAlbumGroupDlg::~CAlbumGroupDlg()
{
    // The trees are members and end with the dialog, so the global pointer is cleared if it points
    // at one of these three. A pointer to another tree is left alone.
    if (g_pAlbumTreeList >= &m_albumLists[0] && g_pAlbumTreeList <= &m_albumLists[2]) g_pAlbumTreeList = nullptr;
    DestroyControls();
}

// Falls back to the music tree when g_nAlbumGenre is out of range, so callers get a real object,
// though its window may not exist yet.
CAlbumGroupListCtrl& CAlbumGroupDlg::CurrentTree()
{
    return m_albumLists[IsValidGenre(g_nAlbumGenre) ? g_nAlbumGenre : 0];
}

// ---------------------------------------------------------------------------------------------
// Creation and layout

int CAlbumGroupDlg::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1) return -1;
    if (!CreateGenreBars()) return -1;
    CRect client;
    GetClientRect(&client);
    m_pEditButton = new CSkinPushButton;
    // A button that cannot be created does not fail the pane. The object stays without a window,
    // which is why later uses test m_hWnd as well as the pointer.
    if (m_pEditButton->CreateFromBitmap(IDB_BTN_EDIT, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                                        client.Width() - 46, 20, this, kEditButtonId)) {
        m_pEditButton->SetToolTipText(IDS_TIP_EDIT);
        m_pEditButton->SetDropDownMenu(IDR_MENU_LIBRARY, this);
        m_pEditButton->SetFiveFrame(TRUE);
    }
    return CreateAlbumLists() ? 0 : -1;
}

BOOL CAlbumGroupDlg::CreateGenreBars()
{
    // The pane starts in the normal size class: the small bar is made when first needed.
    const BOOL ok = m_genreBar.CreateButtons(3, kGenreBar, this, TRUE, 0);
    m_genreBarSmall.DeferButtons(3, kGenreBarSmall, this, TRUE, 0);
    return ok;
}

BOOL CAlbumGroupDlg::CreateAlbumLists()
{
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        CAlbumGroupListCtrl& tree = m_albumLists[genre];
        // Set before the window exists, so that code running during its creation already finds the
        // genre and owner.
        tree.m_nGenre = genre;
        tree.m_bRebuildOnShow = 1;
        tree.m_pOwner = this;
        if (!tree.CreateTree(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, this)) return FALSE;
        if (!tree.InitRootNodes()) return FALSE;
        if (CWnd* header = tree.GetHeaderCtrl()) {
            tree.m_header.SubclassWindow(header->m_hWnd);
            tree.m_header.m_nListKind = HEADER_KIND_ALBUM_GROUPS;
            tree.m_header.Invalidate();
        }
        if (genre != GENRE_MUSIC) tree.ShowWindow(SW_HIDE);
    }
    // Must name the one tree left visible by the loop, because ShowTree hides whatever CurrentTree
    // returns.
    g_nAlbumGenre = GENRE_MUSIC;
    g_pAlbumTreeList = &m_albumLists[GENRE_MUSIC];
    return TRUE;
}

BOOL CAlbumGroupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_brushWhite.m_hObject) m_brushWhite.CreateSolidBrush(RGB(255, 255, 255));
    return TRUE;
}

HBRUSH CAlbumGroupDlg::OnCtlColor(CDC*, CWnd*, UINT)
{
    Default();
    // The brush is made by whichever comes first, this handler or OnInitDialog. The dialog keeps
    // owning it: Windows does not delete a brush returned from here, so one serves for every
    // control.
    if (!m_brushWhite.m_hObject) m_brushWhite.CreateSolidBrush(RGB(255, 255, 255));
    return (HBRUSH)m_brushWhite.m_hObject;
}

BOOL CAlbumGroupDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
    // TRUE tells Windows that the background is done. OnPaint then has to draw only the band at
    // the top.
    return TRUE;
}

void CAlbumGroupDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const bool normal = m_nSizeClass == 2;
    CBitmap& band = normal ? m_bmpBackNormal : m_bmpBackSmall;
    if (!band.m_hObject) return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    // The memory DC's own bitmap is kept and selected back at the end, because the band is a
    // member that outlives the DC and is selected again at the next paint.
    HGDIOBJ old = ::SelectObject(memory.m_hDC, band.m_hObject);
    ::SetStretchBltMode(dc.m_hDC, COLORONCOLOR);
    // Only the width follows the pane: a strip of 16 by 59 or 1 by 42 pixels is stretched across
    // it.
    if (normal)
        ::StretchBlt(dc.m_hDC, 0, 0, client.Width(), kBandNormal, memory.m_hDC, 0, 0, 16, 59, SRCCOPY);
    else
        ::StretchBlt(dc.m_hDC, 0, 0, client.Width(), kBandSmall, memory.m_hDC, 0, 0, 1, 42, SRCCOPY);
    ::SelectObject(memory.m_hDC, old);
}

void CAlbumGroupDlg::PlaceEditButton(int x, int y)
{
    // OnSize and ApplySizeClass call this without knowing whether the button was created.
    if (!m_pEditButton || !m_pEditButton->m_hWnd) return;
    m_pEditButton->MoveWindow(x, y, 33, 36, TRUE);
    m_pEditButton->UpdateWindow();
}

void CAlbumGroupDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_nSizeClass == 2)
        PlaceEditButton(cx - 46, 20);
    else
        PlaceEditButton(cx - 36, 3);
}

// Class 2 is the normal size and any other value gets the small layout. m_nSizeClass has to be set
// before LayoutLists, because LayoutTree takes the tree's top and height from it.
void CAlbumGroupDlg::ApplySizeClass(int sizeClass)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    if (sizeClass == 2) {
        // Genre changes are marked only on the bar of the current class, so the bar about to
        // appear takes over the selection of the one about to go.
        m_genreBar.SetCurSel(m_genreBarSmall.GetCurSel());
        m_genreBar.ShowButtons(SW_SHOW);
        m_genreBarSmall.ShowButtons(SW_HIDE);
        m_nSizeClass = 2;
        PlaceEditButton(w - 36, 20);
    } else {
        m_genreBarSmall.SetCurSel(m_genreBar.GetCurSel());
        m_genreBarSmall.ShowButtons(SW_SHOW);
        m_genreBar.ShowButtons(SW_HIDE);
        m_nSizeClass = sizeClass;
        PlaceEditButton(w - 33, 3);
    }
    LayoutLists();
    Invalidate();
}

void CAlbumGroupDlg::LayoutLists()
{
    CRect client;
    GetClientRect(&client);
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        CAlbumGroupListCtrl& tree = m_albumLists[genre];
        if (!tree.m_hWnd) continue;
        // Decided anew at every layout. A hidden tree is only marked, and ShowTree lays it out
        // later with the client size of that moment, so sizes in between cost nothing.
        m_bTreeLayoutStale[genre] = IsTreeAside(genre);
        if (!m_bTreeLayoutStale[genre]) LayoutTree(tree);
    }
}

BOOL CAlbumGroupDlg::IsTreeAside(int genre)
{
    // Tests the tree's own style bit, which stays set when only a parent is hidden. The current
    // genre's tree never counts as aside, even while it is hidden.
    return genre != g_nAlbumGenre && !(m_albumLists[genre].GetStyle() & WS_VISIBLE);
}

void CAlbumGroupDlg::LayoutTree(CAlbumGroupListCtrl& tree)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    const bool normal = m_nSizeClass == 2;
    // With a client height of 300, the normal class puts the tree at 59 with height 241, and the
    // small class at 41 with height 258. A pane lower than the band gives height 0 and not a
    // negative one.
    const int top = normal ? 59 : 41, height = std::max(0, normal ? h - 59 : h - 42);
    // Narrower first, then wider: the list lays its scroll bars out again.
    tree.MoveWindow(0, top, std::max(0, w - 1), height, TRUE);
    // One pixel wider than the client area, while the column and the drawing stay within w - 2. At
    // a width of 200 the tree goes from 199 to 201 and the column gets 198.
    tree.MoveWindow(0, top, w + 1, height, TRUE);
    tree.SetColumnWidth(0, std::max(0, w - 2));
    tree.SetDrawWidth(std::max(0, w - 2));
}

void CAlbumGroupDlg::ApplyTreeFont(HFONT font)
{
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        CAlbumGroupListCtrl& tree = m_albumLists[genre];
        if (!tree.m_hWnd) continue;
        if (IsTreeAside(genre)) {
            // Only the latest font is kept. The handle must stay valid until the tree is shown,
            // since it is not used before then. A null font leaves an earlier pending one in
            // place.
            if (font) m_hTreeFontPending[genre] = font;
            continue;
        }
        if (font) tree.SendMessage(WM_SETFONT, (WPARAM)font, TRUE);
        tree.UpdateWindow();
    }
    // Comes after the fonts, so that the trees in use are laid out with the new one. It also marks
    // the trees aside as stale.
    LayoutLists();
}

void CAlbumGroupDlg::ShowTree(int genre)
{
    // Must run before g_nAlbumGenre changes, because CurrentTree would otherwise return the new
    // tree and the old one would stay visible.
    CurrentTree().ShowWindow(SW_HIDE);
    g_nAlbumGenre = genre;
    CAlbumGroupListCtrl& tree = CurrentTree();
    if (IsValidGenre(genre) && tree.m_hWnd) {
        // The font goes in before the layout, as in ApplyTreeFont, and both before the tree is
        // shown. Each mark is cleared as it is used, so the work is done once.
        if (HFONT font = m_hTreeFontPending[genre]) {
            m_hTreeFontPending[genre] = nullptr;
            tree.SendMessage(WM_SETFONT, (WPARAM)font, TRUE);
        }
        if (m_bTreeLayoutStale[genre]) {
            m_bTreeLayoutStale[genre] = FALSE;
            LayoutTree(tree);
        }
    }
    tree.ShowWindow(SW_SHOW);
    g_pAlbumTreeList = &tree;
}

void CAlbumGroupDlg::DestroyControls()
{
    m_genreBar.DestroyButtons();
    m_genreBarSmall.DestroyButtons();
    if (m_pEditButton) {
        if (m_pEditButton->m_hWnd) m_pEditButton->DestroyWindow();
        delete m_pEditButton;
        // Cleared so that a second call, or a late PlaceEditButton, finds no button.
        m_pEditButton = nullptr;
    }
}

void CAlbumGroupDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    GetPaneFrame()->SetWindowNo(kWindowNoGenreBar);
    GetPaneFrame()->NotifyHostOfClick(point);
    Default();
}

// ---------------------------------------------------------------------------------------------
// Keys

BOOL CAlbumGroupDlg::PreTranslateMessage(MSG* pMsg)
{
    IPaneFrame* frame = GetPaneFrame();
    if (frame->HasAccelerators()) {
        // The first handler that returns TRUE uses up the key: the pane's own keys come before the
        // frame's accelerators, and the dialog's normal handling comes last.
        if (HandlePaneEscOrShift(frame, pMsg) || HandlePaneNavigationKey(frame, pMsg)) return TRUE;
        if (frame->TranslateFrameAccelerator(pMsg)) return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------------------------
// Genre switch

BOOL CAlbumGroupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == 0 || HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case 1001: OnMusicButton(); return TRUE;
        case 1003: OnImageButton(); return TRUE;
        case 1002: OnVideoButton(); return TRUE;
        }
    }
    // The library menu's commands run on the album genre's tree; Modify from here also saves.
    if (lParam == 0 && HIWORD(wParam) == 0) {
        // Caught before RunLibraryCommand, which would run on the tree directly and bypass
        // OnGroupModifyLibrary.
        if (id == ID_ALBUM_MODIFY_LIBRARY) {
            OnGroupModifyLibrary();
            return TRUE;
        }
        if (CurrentTree().RunLibraryCommand(id)) return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CAlbumGroupDlg::OnGenreButton(int genre)
{
    if (g_bSearching) return;
    IPaneFrame* frame = GetPaneFrame();
    if (g_nViewMode == VIEW_MODE_PREVIEW) frame->LeaveFilePreview();
    if (frame->GetWindowNo() != kWindowNoGenreBar) frame->SetWindowNo(kWindowNoGenreBar);
    // SwitchGenre can show a notice, and messages handled meanwhile may destroy this pane. After
    // it no member may be touched until the guard has been asked.
    CWndLifeGuard guard(this);
    SwitchGenre(genre);
    if (!guard.IsAlive()) return;
    UpdateGenreButtons(genre);
    // Sends g_nAlbumGenre and not the clicked genre, so after a refused switch the host is told
    // the genre that is still shown.
    if (HWND host = frame->GetHostWindow()) SendToSibling(host, WM_SIBLING_COMMAND, SIBCMD_SET_GENRE, g_nAlbumGenre);
}

void CAlbumGroupDlg::ClickGenreButton(int genre)
{
    if (IsValidGenre(genre)) OnGenreButton(genre);
}

// First half of a switch: shows the tree, sets the state to 1 and posts the notification. The
// lists are refreshed later, when SwitchGenre is called with the state at 2.
void CAlbumGroupDlg::ShowGenreList(int genre)
{
    ShowTree(genre);
    g_nGenreSyncState = 1;
    PostViewNotify(PANE_ALBUM, VN_SHOW_GENRE_LIST, genre);
}

void CAlbumGroupDlg::FollowGenre(int genre)
{
    // Also the normal case in the second half of a switch begun here, because ShowGenreList has
    // already changed the tree.
    if (genre == g_nAlbumGenre) return;
    ShowTree(genre);
    UpdateGenreBar(m_nSizeClass, genre);
}

// Going from genre 0 to 2, the call in state 0 runs ShowGenreList(2), which leaves state 1. The
// call in state 2 refreshes the list, refills the play-list panel and returns to state 0. A call
// in state 1 only sets the pending flag.
void CAlbumGroupDlg::SwitchGenre(int genre)
{
    if (!IsValidGenre(genre)) return;
    IPaneFrame* frame = GetPaneFrame();
    g_bGenreSwitchPending = 1;
    CWndLifeGuard guard(this);
    if (g_nGenreSyncState == 0) {
        if (g_bSearchMode) {
            // With a host window the notice is only shown and the switch ends here. Without one
            // the user's answer decides.
            if (frame->GetHostWindow()) {
                frame->ShowNotice(NOTICE_LEAVE_SEARCH_MODE);
                return;
            }
            if (frame->ShowNotice(NOTICE_LEAVE_SEARCH_MODE) != IDYES) {
                // The clicked button is already chosen on the bar, so this asks UpdateGenreButtons
                // to select g_nCurGenre again.
                g_bRestoreGenreButton = 1;
                g_bGenreSwitchPending = 0;
                return;
            }
            if (!guard.IsAlive()) return;
            frame->LeaveFilePreview();
        }
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        // No tree changes in this case, so the refresh is done at once and the state stays 0. The
        // root is selected again after the groupings have been rebuilt.
        if (genre == g_nAlbumGenre) {
            RefreshCurrentList();
            NotifyCurrentGroup();
            if (!guard.IsAlive()) return;
            CurrentTree().BuildAllGroupings();
            SelectGroupingRoot();
        } else {
            ShowGenreList(genre);
        }
    } else if (g_nGenreSyncState == 2) {
        FollowGenre(genre);
        RefreshCurrentList();
        if (!g_bSearchMode) {
            NotifyCurrentGroup();
            if (!guard.IsAlive()) return;
            CurrentTree().BuildAllGroupings();
        }
        frame->RefillPlayListPanel();
        g_nGenreSyncState = 0;
    }
}

void CAlbumGroupDlg::UpdateGenreButtons(int genre)
{
    if (g_bRestoreGenreButton) {
        // The request counts once; the next call follows the genre it is given again.
        g_bRestoreGenreButton = 0;
        BarOfClass(m_nSizeClass).SelectButton(g_nCurGenre);
        return;
    }
    UpdateGenreBar(m_nSizeClass, genre);
}

void CAlbumGroupDlg::UpdateGenreBar(int sizeClass, int index)
{
    // The highlight is added only while the genre bar is the active window number. Otherwise the
    // button is selected without it.
    if (GetPaneFrame()->GetWindowNo() == kWindowNoGenreBar)
        BarOfClass(sizeClass).SelectAndHighlight(index);
    else
        BarOfClass(sizeClass).SelectButton(index);
}

// ---------------------------------------------------------------------------------------------
// The shown tree and group

void CAlbumGroupDlg::RefreshCurrentList()
{
    CAlbumGroupListCtrl& tree = CurrentTree();
    if (!IsValidGenre(tree.m_nGenre)) return;
    tree.AddMissingGroupNodes(g_nGroupingMode[tree.m_nGenre]);
    // CreateAlbumLists sets this flag, so a tree is filled at its first refresh and not at
    // creation. It is cleared first and the rebuild runs once per request.
    if (tree.m_bRebuildOnShow) {
        tree.m_bRebuildOnShow = 0;
        tree.BuildAllGroupings();
    }
    SelectGroupingRoot();
}

void CAlbumGroupDlg::SelectGroupingRoot()
{
    CAlbumGroupListCtrl& tree = CurrentTree();
    const int kind = g_nGroupingMode[tree.m_nGenre];
    // The grouping mode is checked before it serves as an index into m_roots. An invalid mode
    // leaves the selection unchanged.
    if (IsValidGroupingKind(kind)) tree.SelectNode(tree.m_roots[kind]);
}

void CAlbumGroupDlg::NotifyCurrentGroup()
{
    if (!m_bNotifyGroup) return;
    CAlbumGroupListCtrl& tree = CurrentTree();
    // Without a current node the file list is left alone, but the play-list panel is still
    // refilled. A node whose name cannot be read is passed on with an empty name.
    if (tree.m_pCurrentNode) {
        CString name;
        if (!tree.GetCurrentNodeName(name)) name.Empty();
        GetPaneFrame()->ShowGroupInFileList(name);
    }
    GetPaneFrame()->RefillPlayListPanel();
}

void CAlbumGroupDlg::SetClickedNode()
{
    if (m_pEditButton && m_pEditButton->m_hWnd) m_pEditButton->EnableSkinButton(TRUE);
}

void CAlbumGroupDlg::ReselectCurrentNode()
{
    CurrentTree().ReselectCurrentNode();
}

// ---------------------------------------------------------------------------------------------
// Library menu

void CAlbumGroupDlg::TrackSkinButtonMenu(CSkinButton*, UINT menuId, CPoint screen)
{
    // The edit button was given this dialog as its menu target, so its drop-down ends in the same
    // ShowLibraryMenu as other callers and follows the same rules.
    ShowLibraryMenu(menuId, screen.x, screen.y);
}

void CAlbumGroupDlg::ShowLibraryMenu(UINT menuId, int x, int y)
{
    if (g_bSearching) return;
    GetPaneFrame()->SetWindowNo(kWindowNoGenreBar);
    if (menuId != IDR_MENU_LIBRARY) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU_LIBRARY)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup) {
        // Built from the node the commands will act on: the selected row's.
        CAlbumGroupListCtrl& tree = CurrentTree();
        CTreeGridNode* node = tree.GetSelectedNode();
        const CGridItemInfo* info = node ? node->m_pInfo : nullptr;
        // With no selected row, or a row without info, the kind passed is -1 and the first two
        // arguments are false. The answer lists what may run, and the loop below grays the rest.
        std::vector<UINT> enabled =
            EnabledAlbumCommands(info != nullptr, info && info->m_bGroupNode, info ? info->m_nGroupingKind : -1);
        for (UINT id : kLibraryCommands)
            if (std::find(enabled.begin(), enabled.end(), id) == enabled.end())
                popup->EnableMenuItem(id, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
        CAlbumGroupListCtrl::TrackAlbumMenu(popup->m_hMenu, CPoint(x, y), this);
    }
    // Destroys the popup too, as it is a submenu of this menu. It must therefore come after the
    // tracking call has returned.
    menu.DestroyMenu();
}

void CAlbumGroupDlg::OnGroupModifyLibrary()
{
    GetPaneFrame()->SetWindowNo(kWindowNoTree);
    CurrentTree().OnModifyLibrary();
    // Runs whatever the tree's command did, because no result comes back to test.
    GetPaneFrame()->SaveAllLists();
}

// Unlike the modify command, these four pass straight to the current tree without a SaveAllLists
// call here.
void CAlbumGroupDlg::OnGroupInsertLibrary() { CurrentTree().OnInsertLibrary(); }
void CAlbumGroupDlg::OnGroupDeleteLibrary() { CurrentTree().OnDeleteLibrary(); }
void CAlbumGroupDlg::OnGroupDeleteDrive() { CurrentTree().OnDeleteDrive(); }
void CAlbumGroupDlg::OnGroupDeleteExtension() { CurrentTree().OnDeleteExtension(); }

void CAlbumGroupDlg::TryLibraryOp(int op)
{
    CAlbumGroupListCtrl& tree = CurrentTree();
    // Goes by the tree's current node, which may differ from the selected row that the library
    // menu uses.
    CTreeGridNode* node = tree.m_pCurrentNode;
    if (!node || !node->m_pInfo) return;
    // -1 stands for a node that is not a group. The node's own grouping kind is passed separately
    // in both cases.
    const int groupKind = node->m_pInfo->m_bGroupNode ? node->m_pInfo->m_nGroupingKind : -1;
    AlbumGuardDecision decision =
        DecideGuardedOp((AlbumGuardedOp)op, TRUE, groupKind, node->m_pInfo->m_nGroupingKind);
    IPaneFrame* frame = GetPaneFrame();
    if (!decision.bRun) {
        // A refusal without a notice number ends silently and leaves the window number as it was.
        if (decision.nNotice) {
            frame->ShowNotice(decision.nNotice);
            frame->SetWindowNo(kWindowNoTree);
        }
        return;
    }
    // The command acts on the node just checked: it becomes the selected row first.
    tree.SelectNode(node);
    switch (op) {
    case GUARD_MODIFY_LIBRARY: OnGroupModifyLibrary(); break;
    case GUARD_INSERT_LIBRARY: OnGroupInsertLibrary(); break;
    case GUARD_DELETE_LIBRARY: OnGroupDeleteLibrary(); break;
    case GUARD_DELETE_DRIVE: OnGroupDeleteDrive(); break;
    case GUARD_DELETE_EXTENSION: OnGroupDeleteExtension(); break;
    }
}
