/*
 * Runs a panel holding three file lists, one per genre, with genre tabs, corner buttons, menus and
 * keys. The shown genre, search mode and view mode are globals, so state is set first and faces,
 * layout and rows are then brought into line with it. Commands go through OnCommand and RunCommand
 * to the current list, after which the panel updates faces and status text. Preview pictures come
 * from a worker thread that reaches rows and image lists by sent messages, so a reload in preview
 * must stop the worker, change the rows and start it again, in that order.
 */
#include "panes/FileListDlg.h"
#include "controls/FontManager.h"
#include "controls/HostKeys.h"
#include "controls/Sibling.h"
#include "controls/SkinBitmap.h"
#include "controls/TreeGridCtrl.h"
#include "panes/AlbumGroupDlg.h"
#include "panes/AlbumGroupListCtrl.h"
#include "panes/GenreState.h"
#include "framework/Framework.h"
#include "framework/Menu.h"
#include "framework/Pump.h"
#include "framework/Thread.h"
#include "library/SearchResultStore.h"
#include "panes/BusyCursor.h"
#include "panes/FileListBook.h"
#include "panes/MediaListState.h"
#include "panes/Notices.h"
#include "panes/PaneFrame.h"
#include "panes/ThumbnailPool.h"
#include "panes/ThumbnailWnd.h"
#include "res/bitmaps.h"
#include "res/filelist.h"
#include "res/resource.h"
#include <objbase.h>
#include <string.h>

// Created once in OnInitDialog and then shared by later panels of the process. The worker sets it
// near its end, and StartThumbnailWorker resets it before a new run.
HANDLE g_hImageListEvent = nullptr;
// Points into the m_lists array of a panel and owns nothing. SetListShown moves it, and OnDestroy
// clears it so that it does not outlive the array.
CFileListCtrl* g_pCurFileList = nullptr;

IMPLEMENT_DYNAMIC(CFileListDlg, CDialog)

namespace {

// The tables with three entries are indexed by genre, those with PANEL_BUTTON_COUNT entries by
// corner button: 0 selection, 1 process, 2 view, 3 save. The same numbers are used throughout the
// panel, so a reordering has to be made in every table and in each SetFace call.
const UINT kListIds[3] = {FILE_LIST_MUSIC_ID, FILE_LIST_IMAGE_ID, FILE_LIST_VIDEO_ID};
const UINT kSmallIcons[3] = {IDB_EXT_ICONS_MUSIC, IDB_EXT_ICONS_IMAGE, IDB_EXT_ICONS_VIDEO};
// Genre 0 has no placeholder, since the worker's begin request refuses music. AddPicture treats
// the 0 as nothing to load.
const UINT kPlaceholders[3] = {0, IDB_THUMB_PLACEHOLDER_IMAGE, IDB_THUMB_PLACEHOLDER_VIDEO};
const UINT kButtonIds[PANEL_BUTTON_COUNT] = {IDC_FILES_SELECT_MENU, IDC_FILES_PROCESS_MENU, IDC_FILES_VIEW_MENU,
                                             IDC_FILES_SAVE};
// The 0 marks the save button as having no menu: CreateButtons then attaches none, and
// OnMenuButtonKey saves at once.
const UINT kButtonMenus[PANEL_BUTTON_COUNT] = {IDR_MENU_FILES_SELECT, IDR_MENU_FILES_ALBUM, IDR_MENU_FILES_VIEW, 0};
const UINT kButtonTips[PANEL_BUTTON_COUNT] = {IDS_TIP_PROCESS_SPACE, IDS_TIP_PROCESS_FILES, IDS_TIP_DETAIL,
                                              IDS_TIP_SAVE_FILES};
const UINT kTabIds[3] = {IDC_FILES_TAB_MUSIC, IDC_FILES_TAB_IMAGE, IDC_FILES_TAB_VIDEO};
const int kMenuButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;

// A genre of the three, else -1.
int GenreOfTab(UINT id)
{
    for (int g = 0; g < 3; ++g)
        if (kTabIds[g] == id) return g;
    return -1;
}

// Returns false and leaves the image list as it was when the id is 0 or the bitmap does not load.
// The image list copies the pixels, so the local bitmap may go at the end; black is the mask
// colour.
bool AddPicture(CImageList& images, UINT bitmapId)
{
    CBitmap bitmap;
    return bitmapId && LoadBitmapWithPalette(bitmapId, &bitmap, nullptr) && images.Add(&bitmap, RGB(0, 0, 0)) >= 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFileListDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_MESSAGE(CFileListDlg::WM_THUMB_BEGIN, OnThumbBegin)
    ON_MESSAGE(CFileListDlg::WM_THUMB_PATH, OnThumbPath)
    ON_MESSAGE(CFileListDlg::WM_THUMB_ADD, OnThumbAdd)
    ON_MESSAGE(CFileListDlg::WM_THUMB_BLOCK, OnThumbBlock)
    ON_MESSAGE(CFileListDlg::WM_THUMB_FINISH, OnThumbFinish)
END_MESSAGE_MAP()

CFileListDlg::CFileListDlg()
{
    // The first index is search mode, the second the normal size class, just as OnPaint selects
    // them. A bitmap that fails to load leaves a null handle, and OnPaint then stops after the
    // white fill.
    LoadBitmapWithPalette(IDB_CONFIG_TAB_BACK_SMALL, &m_bmpBand[0][0], nullptr);
    LoadBitmapWithPalette(IDB_CONFIG_TAB_BACK, &m_bmpBand[0][1], nullptr);
    LoadBitmapWithPalette(IDB_FILELIST_BAND_SEARCH_SMALL, &m_bmpBand[1][0], nullptr);
    LoadBitmapWithPalette(IDB_FILELIST_BAND_SEARCH, &m_bmpBand[1][1], nullptr);
}

// The window has to go here, while the lists, buttons and flags still exist and messages still
// reach this class. OnDestroy needs all of them to end the worker and take the controls down.
CFileListDlg::~CFileListDlg()
{
    if (m_hWnd) DestroyWindow();
}

// ---------------------------------------------------------------------------------------------
// Creation

int CFileListDlg::OnCreate(LPCREATESTRUCT lpcs)
{
    LRESULT result = Default();
    if (result == -1) return -1;
    // These are globals, not members, so creating a panel puts the genre and view mode back to
    // music and detail for everything that reads them.
    g_nCurGenre = GENRE_MUSIC;
    g_bGenreSwitchPending = 0;
    m_pMoveMenu = nullptr;
    m_libraryNames.clear();
    // The brush outlives the window, so a second creation of the window on the same object keeps
    // the one already made.
    if (!m_brWhite.m_hObject) m_brWhite.CreateSolidBrush(RGB(255, 255, 255));
    g_nViewMode = VIEW_MODE_DETAIL;
    m_nViewMode = VIEW_MODE_DETAIL;
    // m_nShownViewMode holds the view mode in which a list was last shown. Comparing it with
    // g_nViewMode tells whether the list needs new pictures, and -1 is used elsewhere as a value
    // that matches no mode.
    for (CFileListCtrl& list : m_lists) list.m_nShownViewMode = VIEW_MODE_DETAIL;
    CreateButtons();
    return 0;
}

void CFileListDlg::CreateButtons()
{
    SKIN_BUTTON_DESC large[3], small[3];
    for (int g = 0; g < 3; ++g) {
        CPoint at = GenreTabPosition(2, g), atSmall = GenreTabPosition(0, g);
        // The string ids must be consecutive in genre order, since the id is computed: genre 2
        // takes IDS_GENRE_MUSIC + 2.
        large[g] = {kTabIds[g], GenreTabFace(2, false, g), {at.x, at.y, 0, 0}, (UINT)(IDS_GENRE_MUSIC + g)};
        small[g] = {kTabIds[g], GenreTabFace(0, false, g), {atSmall.x, atSmall.y, 0, 0}, (UINT)(IDS_GENRE_MUSIC + g)};
    }
    // The panel starts in the normal size class: the small tabs are made when first needed,
    // with the faces the mode then in force gave them.
    m_tabsLarge.CreateButtons(3, large, this, TRUE, 0);
    m_tabsSmall.DeferButtons(3, small, this, TRUE, 0, [this](CSkinButtonGroup& tabs) { SetTabFaces(tabs, 0); });
    for (int i = 0; i < PANEL_BUTTON_COUNT; ++i) {
        auto button = std::make_unique<CSkinPushButton>();
        UINT face = i == 0 ? SelectionButtonFace(false, PanelFace::Normal)
                  : i == 1 ? ProcessButtonFace(false, PanelFace::Normal)
                  : i == 2 ? ViewButtonFace(false, VIEW_MODE_DETAIL)
                           : SaveButtonFace(false);
        button->CreateFromBitmap(face, kMenuButtonStyle, 0, 0, this, kButtonIds[i]);
        button->SetToolTipText(kButtonTips[i]);
        if (kButtonMenus[i]) button->SetDropDownMenu(kButtonMenus[i], this);
        button->SetFiveFrame(TRUE);
        m_buttons[i] = std::move(button);
    }
}

BOOL CFileListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int g = 0; g < 3; ++g) {
        CFileListCtrl& list = m_lists[g];
        // A list whose window cannot be created is skipped and keeps a null m_hWnd, which is why
        // later loops test the handle. The rectangle is provisional; LayoutList sets the real one.
        if (!list.m_hWnd && !list.CreateList(CRect(0, 59, 100, 100), this, kListIds[g], g)) continue;
        list.ModifyStyleEx(0, WS_EX_ACCEPTFILES);
        list.SetMenuOwner(this);
        m_imgIcons[g].Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
        AddPicture(m_imgIcons[g], kSmallIcons[g]);
        m_imgThumbs[g].Create(100, 100, ILC_COLOR32 | ILC_MASK, 8, 8);
        // Music gets its large pictures here once, because no worker run fills them. The image and
        // video lists start empty and receive a fresh image list in OnThumbBegin.
        if (g == GENRE_MUSIC) AddPicture(m_imgThumbs[g], IDB_MUSIC_PICTURES);
        list.SetImageList(&m_imgIcons[g], LVSIL_SMALL);
        list.SetImageList(&m_imgThumbs[g], LVSIL_NORMAL);
        list.LoadHeaderState();
        list.ResetDragState();
        list.m_nGenre = g;
        list.m_bContentLoaded = 0;
        list.m_bLayoutChanged = 0;
        if (HFONT font = GetPaneFrame()->GetProgramFont()) list.SetFont(font, FALSE);
    }
    SetListShown(GENRE_MUSIC);
    m_bStopThumbnails = 0;
    m_bThumbnailsRunning = 0;
    // Auto-reset and initially unset. Since the event is named, creating it opens the existing one
    // if another process already has it.
    if (!g_hImageListEvent) g_hImageListEvent = ::CreateEventA(nullptr, FALSE, FALSE, "AddImageListEvent");
    return TRUE;
}

// Shows one list, hides the other two and moves g_nCurGenre and g_pCurFileList together. Callers
// must pass 0 to 2, because the genre indexes m_lists at the end. Work put off while a list was
// hidden is done before its window appears, so it does not show up in an old font or size.
void CFileListDlg::SetListShown(int genre)
{
    // The list to be shown first catches up with the font and layout it was spared while aside.
    if (genre >= 0 && genre < 3 && m_lists[genre].m_hWnd) {
        if (HFONT font = m_hListFontPending[genre]) {
            m_hListFontPending[genre] = nullptr;
            m_lists[genre].SetFont(font, TRUE);
        }
        if (m_bListLayoutStale[genre]) {
            m_bListLayoutStale[genre] = FALSE;
            LayoutList(m_lists[genre]);
        }
    }
    for (int g = 0; g < 3; ++g)
        if (m_lists[g].m_hWnd) m_lists[g].ShowWindow(g == genre ? SW_SHOW : SW_HIDE);
    g_nCurGenre = genre;
    g_pCurFileList = &m_lists[genre];
}

void CFileListDlg::OnDestroy()
{
    // The worker reads this panel's flags and sends to its lists: it ends first.
    if (IsThumbnailWorkerRunning()) {
        m_bStopThumbnails = 1;
        WaitForThumbnailWorker();
    }
    DestroyControls();
    // The pointer may belong to another panel by now, so it is cleared only when it lies within
    // this panel's own array.
    if (g_pCurFileList && g_pCurFileList >= m_lists && g_pCurFileList < m_lists + 3) g_pCurFileList = nullptr;
    CDialog::OnDestroy();
}

// Tabs and buttons are destroyed and the button objects freed, but the lists are only emptied:
// their windows are children, which Windows destroys after the parent's WM_DESTROY. FreeMoveMenu
// also takes back the pointers the lists hold to m_libraryNames.
void CFileListDlg::DestroyControls()
{
    FreeMoveMenu();
    m_tabsLarge.DestroyButtons();
    m_tabsSmall.DestroyButtons();
    for (auto& button : m_buttons) {
        if (button && button->m_hWnd) button->DestroyWindow();
        button.reset();
    }
    for (CFileListCtrl& list : m_lists)
        if (list.m_hWnd) list.DeleteAllRows();
}

// Gives null for an index out of range as well as for a button not yet made or already destroyed,
// so callers need just the one test.
CSkinPushButton* CFileListDlg::GetButton(int index) const
{
    return index >= 0 && index < PANEL_BUTTON_COUNT ? m_buttons[index].get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Layout and painting

int CFileListDlg::ListsRight() const
{
    // The lists reach the main window's right edge (the view is a little narrower than the panel).
    CRect client;
    GetClientRect(&client);
    CWnd* main = AfxGetMainWnd();
    // Without a main window, or when the panel is itself the main window, there is no outer edge
    // to cut at and the panel's full width counts.
    if (!main || !main->m_hWnd || main->m_hWnd == m_hWnd) return client.right;
    CRect frame;
    main->GetWindowRect(&frame);
    CPoint right(frame.right, 0);
    ScreenToClient(&right);
    // The smaller of the two edges wins. With a client 800 wide, a main window edge at x 760 in
    // panel coordinates gives 760, while an edge at 820 gives 800.
    return right.x < client.right ? right.x - client.left : client.right - client.left;
}

void CFileListDlg::LayoutLists()
{
    if (!m_hWnd) return;
    // Stored before any list is laid out, because LayoutList reads it, both in this loop and later
    // when SetListShown catches up on a list marked stale.
    m_nListWidth = ListsRight();
    for (int genre = 0; genre < 3; ++genre) {
        CFileListCtrl& list = m_lists[genre];
        if (!list.m_hWnd) continue;
        // A hidden list is only marked, which spares its column and window work on every step of a
        // resize. SetListShown does that work once, with the last size.
        m_bListLayoutStale[genre] = IsListAside(genre);
        if (!m_bListLayoutStale[genre]) LayoutList(list);
    }
    PlaceCornerButtons();
    for (CFileListCtrl& list : m_lists)
        if (list.m_hWnd && list.IsWindowVisible()) list.Invalidate();
}

// True for a list that is neither current nor visible. The style bit is read rather than
// IsWindowVisible, which would also report false for a shown list while a parent window is hidden.
BOOL CFileListDlg::IsListAside(int genre)
{
    return genre != g_nCurGenre && !(m_lists[genre].GetStyle() & WS_VISIBLE);
}

void CFileListDlg::LayoutList(CFileListCtrl& list)
{
    CRect client;
    GetClientRect(&client);
    CRect rect = PanelListRect(m_nSizeClass, m_nListWidth, client.Height());
    list.LayoutColumns(m_nListWidth);
    // A negative width or height is turned into 0, so a very small panel gives an empty list
    // window instead of an invalid size.
    list.MoveWindow(rect.left, rect.top, rect.Width() > 0 ? rect.Width() : 0, rect.Height() > 0 ? rect.Height() : 0);
}

// A hidden list just remembers the font, and a later call replaces the one remembered. The handle
// is stored as it is, so the font must stay valid until SetListShown has applied it.
void CFileListDlg::ApplyListFont(HFONT font)
{
    for (int genre = 0; genre < 3; ++genre) {
        CFileListCtrl& list = m_lists[genre];
        if (!list.m_hWnd) continue;
        if (IsListAside(genre))
            m_hListFontPending[genre] = font;
        else
            list.SetFont(font, TRUE);
    }
}

void CFileListDlg::PlaceCornerButtons()
{
    CRect client;
    GetClientRect(&client);
    for (int i = 0; i < PANEL_BUTTON_COUNT; ++i) {
        CSkinPushButton* button = m_buttons[i].get();
        if (!button || !button->m_hWnd) continue;
        CPoint at = CornerButtonPosition(m_nSizeClass, client.right, i);
        button->MoveWindow(at.x, at.y, PANEL_BUTTON_WIDTH, PANEL_BUTTON_HEIGHT);
    }
    // No erase is asked for, since OnPaint fills the whole client area itself.
    Invalidate(FALSE);
}

void CFileListDlg::ApplySizeClass(int sizeClass)
{
    bool large = IsNormalPanelClass(sizeClass);
    // Chosen from the old size class, so this has to come before m_nSizeClass is overwritten
    // below. The selection is read from the old group for the same reason.
    CSkinButtonGroup& from = IsNormalPanelClass(m_nSizeClass) ? m_tabsLarge : m_tabsSmall;
    CSkinButtonGroup& to = large ? m_tabsLarge : m_tabsSmall;
    int selected = from.GetCurSel();
    // UpdateModeButtons and LayoutLists place buttons and lists by this member, so it is set
    // before either is called.
    m_nSizeClass = sizeClass;
    (large ? m_tabsSmall : m_tabsLarge).ShowButtons(SW_HIDE);
    to.ShowButtons(SW_SHOW);
    // Both size classes can use the same tab group, in which case its selection already stands. A
    // negative selection means no tab was chosen, and none is carried over.
    if (&from != &to && selected >= 0) to.SetCurSel(selected);
    UpdateModeButtons();
    LayoutLists();
}

// The tab is selected in either case, but highlighted only while the frame's window number is the
// tabs' own. A caller that wants the highlight must therefore set the window number first, as
// SelectGenreTab does.
void CFileListDlg::HighlightGenreTab(int sizeClass, int genre)
{
    CSkinButtonGroup& tabs = IsNormalPanelClass(sizeClass) ? m_tabsLarge : m_tabsSmall;
    if (GetPaneFrame()->GetWindowNo() == WINDOW_NO_FILE_TABS)
        tabs.SelectAndHighlight(genre);
    else
        tabs.SetCurSel(genre);
}

void CFileListDlg::OnSize(UINT nType, int cx, int cy)
{
    Default();
    // WM_SIZE already arrives while the window is being created, before OnInitDialog has made the
    // lists; there is nothing to lay out then.
    if (m_lists[0].m_hWnd) LayoutLists();
}

void CFileListDlg::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // The mode and size class are read at paint time, so a change of either needs no more than an
    // Invalidate to show the right band.
    CBitmap& band = m_bmpBand[g_bSearchMode ? 1 : 0][IsNormalPanelClass(m_nSizeClass) ? 1 : 0];
    int height = PanelBandHeight(m_nSizeClass);
    ::FillRect(paint.m_hDC, &client, (HBRUSH)m_brWhite.m_hObject);
    if (!band.m_hObject) return;
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    // The previous bitmap is selected back after the copy, because a bitmap can be in only one
    // memory DC at a time and the band must be free for the next paint.
    HGDIOBJ old = ::SelectObject(memory.m_hDC, band.m_hObject);
    CSize source = GetBitmapSize((HBITMAP)band.m_hObject);
    // The normal band is drawn from its whole 16 x 59, the small one from its top 1 x 42.
    int sourceHeight = source.cy < height ? source.cy : height;
    ::SetStretchBltMode(paint.m_hDC, COLORONCOLOR);
    ::StretchBlt(paint.m_hDC, 0, 0, ListsRight(), height, memory.m_hDC, 0, 0, source.cx, sourceHeight, SRCCOPY);
    ::SelectObject(memory.m_hDC, old);
}

// Reports the background as erased although nothing is drawn. OnPaint covers the whole client area
// in white, so erasing as well would only cause flicker.
BOOL CFileListDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// The brush returned stays the panel's property and must live as long as the child controls that
// are painted with it.
HBRUSH CFileListDlg::OnCtlColor(CDC*, CWnd*, UINT)
{
    Default();
    return (HBRUSH)m_brWhite.m_hObject;
}

void CFileListDlg::OnLButtonDown(UINT, CPoint point)
{
    IPaneFrame* frame = GetPaneFrame();
    if (frame->GetHostWindow()) frame->NotifyHostOfClick(point);
    Default();
}

void CFileListDlg::OnMouseMove(UINT, CPoint point)
{
    OnMouseMoveBusyCursor(this, point);
    Default();
}

// ---------------------------------------------------------------------------------------------
// Modes and faces

void CFileListDlg::SetFace(int index, UINT bitmapId)
{
    CSkinPushButton* button = GetButton(index);
    // An unchanged bitmap is left alone, so callers can set faces freely after any command without
    // causing a reload or a redraw.
    if (!button || !button->m_hWnd || button->GetBitmapId() == bitmapId) return;
    button->LoadButtonBitmap(bitmapId);
    button->Invalidate(FALSE);
}

// Derives every face from stored state: the search mode, the last selection and process commands,
// and the view mode. Code that changes one of these sets it first and then calls this.
void CFileListDlg::UpdateModeButtons()
{
    bool search = g_bSearchMode != FALSE;
    SetFace(0, SelectionButtonFace(search, m_selectionFace));
    SetFace(1, ProcessButtonFace(search, m_processFace));
    SetFace(2, ViewButtonFace(search, m_nViewMode));
    SetFace(3, SaveButtonFace(search));
    // Stored before the tabs are visited. A tab group not made yet is skipped below, and the
    // callback given to DeferButtons later reads this member to give it the faces of the mode then
    // in force.
    m_bSearchTabFaces = search;
    for (int sizeClass : {2, 0}) {
        CSkinButtonGroup& tabs = sizeClass == 2 ? m_tabsLarge : m_tabsSmall;
        if (tabs.IsMade()) SetTabFaces(tabs, sizeClass);
    }
    PlaceCornerButtons();
}

void CFileListDlg::SetTabFaces(CSkinButtonGroup& tabs, int sizeClass)
{
    for (int g = 0; g < tabs.GetCount(); ++g) {
        CSkinPushButton* tab = tabs.GetButton(g);
        UINT face = GenreTabFace(sizeClass, m_bSearchTabFaces, g);
        if (tab && tab->GetBitmapId() != face) {
            tab->LoadButtonBitmap(face);
            tab->Invalidate(FALSE);
        }
    }
}

// The selection and process buttons keep showing the last command run. New rows make that
// meaningless, so the methods that load or switch a list call this first.
void CFileListDlg::ResetCommandFaces()
{
    m_selectionFace = PanelFace::Normal;
    m_processFace = PanelFace::Normal;
    UpdateModeButtons();
}

void CFileListDlg::SetSearchMode(BOOL on)
{
    // Both sides are reduced to true or false before the comparison, as a BOOL may hold any
    // nonzero value: 2 and TRUE are the same mode and cause no reload.
    if ((g_bSearchMode != FALSE) != (on != FALSE)) ApplySearchMode(on);
}

// Unlike SetSearchMode this applies album mode even when it is already on, which marks every list
// for reload. A FALSE flag does nothing at all.
void CFileListDlg::ForceAlbumMode(BOOL flag)
{
    if (flag) ApplySearchMode(FALSE);
}

void CFileListDlg::ApplySearchMode(BOOL on)
{
    // Set before UpdateModeButtons, which reads it to choose the faces.
    g_bSearchMode = on ? TRUE : FALSE;
    UpdateModeButtons();
    // Every list reloads its rows, with the other set of columns, when it is shown next.
    for (CFileListCtrl& list : m_lists) {
        list.m_bLayoutChanged = 1;
        list.m_bContentLoaded = 0;
        list.m_nShownViewMode = -1;
    }
    Invalidate(FALSE);
}

void CFileListDlg::ShowSearchResultsList(BOOL snapshot)
{
    ResetCommandFaces();
    g_bMarkSearchResults = snapshot ? 1 : 0;
    SetSearchMode(TRUE);
    for (CFileListCtrl& list : m_lists) {
        // SetSearchMode does nothing when search mode is already on, so the lists are marked here
        // too; otherwise the rows of an earlier search would count as loaded.
        list.m_bContentLoaded = 0;
        list.m_nShownViewMode = -1;
    }
    g_bShowSearchSnapshot = snapshot ? 1 : 0;
    CFileListCtrl& list = CurrentList();
    // In preview a worker may be reading these very rows, so the reload is handed to
    // RestartThumbnails, which runs it between stopping the old worker and starting the next. The
    // other modes load directly.
    if (g_nViewMode != VIEW_MODE_PREVIEW)
        list.ShowSearchResults();
    else
        RestartThumbnails([&list] { list.ShowSearchResults(); });
    list.m_nShownViewMode = g_nViewMode;
}

void CFileListDlg::ShowGroupInList(const char* name)
{
    ResetCommandFaces();
    SetSearchMode(FALSE);
    CFileListCtrl& list = CurrentList();
    CString group = CutLibraryName(name);
    // A genre switch finds the genre's list loaded: it keeps its rows when they are the group
    // asked for. Rows of another group are never kept (a later rewrite would store them).
    const bool keeps = g_bGenreSwitchPending && list.m_bContentLoaded && list.ShowsAlbumRows() &&
                       list.m_strShownGroup == group && list.m_nShownSet == g_nGroupingMode[list.m_nGenre];
    if (!keeps) {
        list.m_bContentLoaded = 1;
        CWaitCursor wait;
        // One reload serves both paths below. It runs before this method returns, so holding the
        // list by reference is sound.
        auto reload = [&list, group] {
            list.DeleteAllRows();
            list.ShowGroup(group);
        };
        if (g_nViewMode != VIEW_MODE_PREVIEW)
            reload();
        else
            RestartThumbnails(reload);
    } else if (g_nViewMode == VIEW_MODE_PREVIEW && (list.m_nShownViewMode != g_nViewMode || !list.m_bThumbsDone)) {
        // The rows stay, but the pictures are missing or incomplete: the list was last shown in
        // another mode, or its worker was stopped early. The empty reload leaves the rows alone
        // and just runs a worker.
        RestartThumbnails([] {});
    }
    // The mark serves a single call. The next group shown without a genre switch before it reloads
    // its rows even if the name is the same.
    g_bGenreSwitchPending = 0;
    list.m_nShownViewMode = g_nViewMode;
}

// g_nGenreSyncState keeps this panel and the album side from answering each other without end. In
// state 0 the switch starts here: the list is shown, the state becomes 2 and a notification is
// posted. State 1 completes a switch, takes the tab from g_nAlbumGenre and goes back to 0. In
// state 2 a call changes no list.
void CFileListDlg::SwitchGenreList(int genre)
{
    if (genre < 0 || genre > 2) return;
    Invalidate(FALSE);
    ResetCommandFaces();
    g_bGenreSwitchPending = 1;
    if (g_nGenreSyncState == 0) {
        CWaitCursor wait;
        if (genre != g_nCurGenre) {
            SetListShown(genre);
            g_nGenreSyncState = 2;
            PostViewNotify(PANE_FILE_LIST, VN_SELECT_GENRE, genre);
        } else {
            // The genre shown already: no switch is under way, so the next group shown loads.
            g_bGenreSwitchPending = 0;
        }
        // Fetched after SetListShown, so this is the list of the new genre. Only search rows are
        // loaded here; in album mode the rows come through ShowGroupInList.
        CFileListCtrl& list = CurrentList();
        if (g_bSearchMode) {
            if (g_nViewMode != VIEW_MODE_PREVIEW || list.m_nShownViewMode == VIEW_MODE_PREVIEW)
                list.ShowSearchResults();
            else
                RestartThumbnails([&list] { list.ShowSearchResults(); });
        }
        list.m_nShownViewMode = g_nViewMode;
    } else if (g_nGenreSyncState == 1) {
        if (genre != g_nCurGenre) SetListShown(genre);
        HighlightGenreTab(m_nSizeClass, g_nAlbumGenre);
        g_nGenreSyncState = 0;
    }
}

void CFileListDlg::SelectGenreTab(int genre)
{
    if (g_bSearching || genre < 0 || genre > 2) return;
    // Preview is left before the genre changes. SetViewMode then also tells a running worker to
    // stop, so the new genre opens in detail view without waiting for pictures.
    if (g_nViewMode == VIEW_MODE_PREVIEW) SetViewMode(VIEW_MODE_DETAIL);
    IPaneFrame* frame = GetPaneFrame();
    if (frame->GetWindowNo() != WINDOW_NO_FILE_TABS) frame->SetWindowNo(WINDOW_NO_FILE_TABS);
    HighlightGenreTab(m_nSizeClass, genre);
    SwitchGenreList(genre);
    // Sends the genre actually in force, not the one asked for, since SwitchGenreList may have
    // left the list unchanged.
    if (HWND host = frame->GetHostWindow()) SendToSibling(host, WM_SIBLING_COMMAND, SIBCMD_SET_GENRE, g_nCurGenre);
}

// Changes the view style of all three lists but neither reloads rows nor starts a worker;
// ApplyViewCommand does the latter. A mode outside preview to detail is ignored.
void CFileListDlg::SetViewMode(int mode)
{
    if (mode < VIEW_MODE_PREVIEW || mode > VIEW_MODE_DETAIL) return;
    g_nViewMode = mode;
    // A worker of the preview stops at its next row once the preview is left.
    if (mode != VIEW_MODE_PREVIEW && IsThumbnailWorkerRunning()) m_bStopThumbnails = 1;
    // The global is already set by now, and only the panel's own copy decides whether the lists
    // need work. The two can differ, because the global is shared.
    if (mode == m_nViewMode) return;
    m_nViewMode = mode;
    for (CFileListCtrl& list : m_lists) {
        if (!list.m_hWnd) continue;
        list.ApplyViewStyle();
        list.AssignRowImages();
    }
    SetFace(2, ViewButtonFace(g_bSearchMode != FALSE, mode));
    if (CSkinPushButton* view = GetButton(2)) view->SetToolTipText(ViewButtonTip(mode));
}

void CFileListDlg::ApplyViewCommand(int mode)
{
    CWaitCursor wait;
    SetViewMode(mode);
    CFileListCtrl& list = CurrentList();
    if (mode == VIEW_MODE_PREVIEW) {
        RestartThumbnails([] {});
    } else {
        // SetViewMode returns early when the mode is unchanged, so a repeated view command gets
        // its row images assigned here.
        list.AssignRowImages();
    }
    list.m_nShownViewMode = mode;
    list.ShowWindow(SW_SHOW);
    list.Invalidate();
}

void CFileListDlg::RegisterSearchResults()
{
    int before = g_nCurGenre;
    // Turns search mode on, without which the register command below would be refused by
    // RunSelectionCommand.
    ShowSearchResultsList(TRUE);
    // Each genre's own list: its rows go into its own album.
    for (int genre = 0; genre < 3; ++genre) {
        // The commands work on the current list, so each genre has to be made current before
        // select all and register are run. The genre shown before is restored after the loop.
        SetListShown(genre);
        CFileListCtrl& list = CurrentList();
        list.ShowSearchResults();
        list.m_nShownViewMode = g_nViewMode;
        RunCommand(ID_FILES_SELECT_ALL);
        CWaitCursor wait;
        RunCommand(ID_FILES_ALBUM_REGISTER);
    }
    SetListShown(before);
    HighlightGenreTab(m_nSizeClass, before);
    IPaneFrame* frame = GetPaneFrame();
    frame->LeaveSearchMode();
    if (!frame->IsPlayListPanelShown()) frame->ShowPlayListPanel();
}

// ---------------------------------------------------------------------------------------------
// Saving

BOOL CFileListDlg::SaveAllLists(CString* pFailed)
{
    CString failed;
    // A failure does not end the loop, so one bad file does not keep the others from being
    // written. Failed names are joined with commas: genres 0 and 1 give "GenreFile0.Info,
    // GenreFile1.Info".
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        if (!m_genreFileWriter.SaveGenreFile(genre, g_nGroupingMode[genre])) {
            CString name;
            name.Format("GenreFile%d.Info", genre);
            failed += failed.IsEmpty() ? name : CString(", ") + name;
        }
    }
    int failedPlayLists = 0;
    if (!m_playListStore.SavePlayLists(&failedPlayLists)) {
        for (int genre = 0; genre < GENRE_COUNT; ++genre) {
            // The result is a bit mask by genre. A value of 2 has only bit 1 set, so
            // PlayFile1.info alone is reported.
            if (!(failedPlayLists & (1 << genre))) continue;
            CString name;
            name.Format("PlayFile%d.info", genre);
            failed += failed.IsEmpty() ? name : CString(", ") + name;
        }
    }
    GetPaneFrame()->PublishPlayLists();
    if (pFailed) *pFailed = failed;
    return failed.IsEmpty();
}

// The album's changed mark is cleared only after everything was written. On failure SaveAndReport
// sets it again and the user has already seen the message.
BOOL CFileListDlg::SaveAlbumChanges()
{
    IPaneFrame* frame = GetPaneFrame();
    frame->SetWindowNo(WINDOW_NO_FILE_BUTTONS);
    if (!SaveAndReport()) return FALSE;
    frame->ClearAlbumChanged();
    return TRUE;
}

BOOL CFileListDlg::SaveAndReport()
{
    CString failed;
    if (SaveAllLists(&failed)) return TRUE;
    // Nothing is lost: the changes stay in memory and the exit still offers to save them.
    GetPaneFrame()->SetAlbumChanged();
    CString format, text;
    format.LoadString(IDS_ALBUM_SAVE_FAILED);
    // The cast is needed because Format takes a variable argument list, which must receive a plain
    // character pointer for a string.
    text.Format(format, (const char*)failed);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    return FALSE;
}

// With a host window a changed album only brings up the notice and nothing is saved here. Without
// one the notice is followed by the save. An unchanged album is saved without a notice.
void CFileListDlg::OnSaveFiles()
{
    IPaneFrame* frame = GetPaneFrame();
    if (frame->IsAlbumChanged()) {
        if (frame->GetHostWindow()) {
            frame->ShowNotice(NOTICE_ALBUM_CHANGED);
            return;
        }
        frame->ShowNotice(NOTICE_ALBUM_CHANGED);
    }
    SaveAlbumChanges();
}

void CFileListDlg::OnExitSearchMode()
{
    if (!g_bSearchMode) return;
    IPaneFrame* frame = GetPaneFrame();
    if (!frame->GetHostWindow()) {
        // Kept so that the window number can be put back before the answer is looked at; staying
        // in search mode and leaving it both continue from the same number.
        int windowNo = frame->GetWindowNo();
        frame->SetWindowNoDirect(13);  // the frame asks a question
        int answer = frame->ShowNotice(NOTICE_LEAVE_SEARCH_MODE);
        frame->SetWindowNoDirect(windowNo);
        if (answer == IDNO) return;
    }
    SetSearchMode(FALSE);
    PostViewNotify(PANE_FILE_LIST, VN_REFRESH_ALBUM_SELECTION, 0);
    UpdateModeButtons();
    if (CWnd* view = GetParent()) view->Invalidate();
}

// ---------------------------------------------------------------------------------------------
// The current list's notifications

void CFileListDlg::ApplyRowChange() { CurrentList().ApplyRowChange(); }

void CFileListDlg::MarkChangedRowResult()
{
    // Marks are kept only for results shown with the snapshot flag, which ShowSearchResultsList
    // stores in this global.
    if (g_bMarkSearchResults) CurrentList().MarkSearchResult(-1, 0);
}

void CFileListDlg::ClearCurrentList() { CurrentList().DeleteAllRows(); }

void CFileListDlg::SyncRowPlayFlag() { CurrentList().SyncRowPlayFlag(); }

void CFileListDlg::RegroupCurrentList(int kind)
{
    if (IsValidGroupingKind(kind)) CurrentList().EnsureGrouping(kind);
}

void CFileListDlg::SyncPlayListSelection() { CurrentList().UncheckPlayListSelection(); }

void CFileListDlg::UncheckRow(int row) { CurrentList().UncheckRow(row); }

// The entry goes to the list of its own genre, whether or not that list is shown. A genre outside
// 0 to 2 is ignored, as it would index past the lists.
void CFileListDlg::AddEntryToAlbum(const CMediaFileEntry& entry, int genre)
{
    if (genre < 0 || genre > 2) return;
    GetList(genre).AddEntryIfNew(entry, genre);
}

void CFileListDlg::SelectFirstRows()
{
    for (CFileListCtrl& list : m_lists)
        if (list.m_hWnd && list.GetItemCount() > 0) list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
}

// ---------------------------------------------------------------------------------------------
// Commands

BOOL CFileListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (wParam >= MOVE_COMMAND_FIRST && wParam <= MOVE_COMMAND_LAST) {
        int index = MoveCommandLibraryIndex(wParam, (int)m_libraryNames.size());
        if (index >= 0) {
            m_processFace = PanelFace::Move;
            SetFace(1, ProcessButtonFace(g_bSearchMode != FALSE, m_processFace));
            CFileListCtrl& list = CurrentList();
            // Must run before FreeMoveMenu below, which clears m_libraryNames and with it the name
            // passed here.
            list.MoveSelectedToLibrary(m_libraryNames[index]);
            GetPaneFrame()->SetAlbumChanged();
        }
        FreeMoveMenu();
        return TRUE;
    }
    // Menu commands and button clicks both carry 0 in the high word. Other control notifications
    // skip this block and go to the base class.
    if (HIWORD(wParam) == 0 || HIWORD(wParam) == BN_CLICKED) {
        UINT id = LOWORD(wParam);
        int genre = GenreOfTab(id);
        // lParam is the control's window handle and is 0 for a menu or accelerator, so only a real
        // tab click switches the genre.
        if (genre >= 0 && lParam) {
            SelectGenreTab(genre);
            return TRUE;
        }
        if (id == IDC_FILES_SAVE) {
            OnSaveFiles();
            return TRUE;
        }
        if (id == IDC_FILES_LEAVE_SEARCH) {
            OnExitSearchMode();
            return TRUE;
        }
        if (id == IDC_FILES_UNUSED) return TRUE;
        if (RunCommand(id)) return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// FALSE means the id is not one of the panel's, and OnCommand then passes it on. TRUE only says
// that the id was recognised; RunSelectionCommand may still have declined it.
BOOL CFileListDlg::RunCommand(UINT nID)
{
    switch (nID) {
    case ID_FILES_VIEW_PREVIEW: ApplyViewCommand(VIEW_MODE_PREVIEW); return TRUE;
    case ID_FILES_VIEW_BRIEF: ApplyViewCommand(VIEW_MODE_BRIEF); return TRUE;
    case ID_FILES_VIEW_DETAIL: ApplyViewCommand(VIEW_MODE_DETAIL); return TRUE;
    case ID_FILES_SELECT_ALL:
    case ID_FILES_INVERT:
    case ID_FILES_PLAYLIST_REGISTER:
    case ID_FILES_PLAYLIST_UNREGISTER:
    case ID_FILES_ALBUM_DELETE:
    case ID_FILES_ALBUM_REGISTER:
    case ID_FILES_ALBUM_UNREGISTER: RunSelectionCommand(nID); return TRUE;
    default: return FALSE;
    }
}

void CFileListDlg::RunSelectionCommand(UINT nID)
{
    CFileListCtrl& list = CurrentList();
    if (!list.m_hWnd) return;
    IPaneFrame* frame = GetPaneFrame();
    const int genre = list.m_nGenre;
    const bool search = g_bSearchMode != FALSE;
    CWaitCursor wait;
    switch (nID) {
    case ID_FILES_SELECT_ALL:
        m_selectionFace = PanelFace::SelectAll;
        frame->ShowStatusMessage(IDS_STATUS_FILES_SELECTED, list.SelectAllRows());
        break;
    case ID_FILES_INVERT:
        m_selectionFace = PanelFace::InvertAll;
        frame->ShowStatusMessage(IDS_STATUS_FILES_DESELECTED, list.InvertSelection());
        break;
    case ID_FILES_ALBUM_REGISTER:
    case ID_FILES_ALBUM_UNREGISTER:
    case ID_FILES_PLAYLIST_REGISTER:
    case ID_FILES_PLAYLIST_UNREGISTER: {
        // Register and Unregister: into the album in search mode, into the play list in album
        // mode; each marks the album changed (the play list's changes are saved at exit too).
        const bool albumCommand = nID == ID_FILES_ALBUM_REGISTER || nID == ID_FILES_ALBUM_UNREGISTER;
        const bool registers = nID == ID_FILES_ALBUM_REGISTER || nID == ID_FILES_PLAYLIST_REGISTER;
        // An album command needs search mode and a play list command needs album mode.
        // ID_FILES_PLAYLIST_REGISTER in search mode compares false with true and returns, leaving
        // faces, rows and the changed mark as they were.
        if (albumCommand != search) return;
        m_processFace = albumCommand ? (registers ? PanelFace::RegisterAlbum : PanelFace::UnregisterAlbum)
                                     : (registers ? PanelFace::RegisterPlayList : PanelFace::UnregisterPlayList);
        int n = registers ? list.RegisterSelected() : list.UnregisterSelected();
        frame->SetAlbumChanged();
        UINT status = albumCommand ? (registers ? IDS_STATUS_REGISTERED_IN_ALBUM : IDS_STATUS_UNREGISTERED_FROM_ALBUM)
                                   : (registers ? IDS_STATUS_REGISTERED_IN_PLAYLIST : IDS_STATUS_DELETED_FROM_PLAYLIST);
        if (albumCommand && registers && g_bRegistrationFull[genre]) {
            // Only the rows up to the limit were registered: the album holds the most it may.
            status = IDS_STATUS_REGISTRATION_LIMIT;
            n = MAX_REGISTRATIONS;
            // Cleared once reported, so the next registration shows its own count unless the limit
            // is met again.
            g_bRegistrationFull[genre] = 0;
        }
        frame->ShowStatusMessage(status, n);
        break;
    }
    case ID_FILES_ALBUM_DELETE: {
        // Search rows are not the album's: Delete acts in album mode only.
        if (search) return;
        m_processFace = PanelFace::Delete;
        int kind = g_nGroupingMode[genre];
        // Deletion works on the library grouping. A genre grouped another way is switched to it
        // first and regrouped to its former kind afterwards; one already grouped by library, or
        // with an invalid kind, needs neither step.
        bool regrouped = IsValidGroupingKind(kind) && kind != GROUPING_LIBRARY;
        if (regrouped) list.EnsureGrouping(GROUPING_LIBRARY);
        int n = list.DeleteSelectedFromAlbum();
        frame->SetAlbumChanged();
        frame->ShowStatusMessage(IDS_STATUS_DELETED_FROM_ALBUM, n);
        if (regrouped) list.m_albumStore.RegroupGenre(genre, GROUPING_LIBRARY, kind);
        frame->PublishPlayLists();
        break;
    }
    default: return;
    }
    // Reached only by commands that were carried out, since the refused ones return above and
    // leave the buttons showing the previous command.
    SetFace(0, SelectionButtonFace(search, m_selectionFace));
    SetFace(1, ProcessButtonFace(search, m_processFace));
}

// ---------------------------------------------------------------------------------------------
// Menus

void CFileListDlg::TrackSkinButtonMenu(CSkinButton*, UINT menuId, CPoint screen)
{
    ShowListPopupMenu(menuId, screen.x, screen.y);
}

// The owner is the window that receives the chosen command. A row menu names its list, while the
// other menus leave it null and so report to the panel.
void CFileListDlg::TrackPanelMenu(CMenu& popup, CPoint screen, CWnd* owner)
{
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, owner ? owner : this);
}

void CFileListDlg::ShowListPopupMenu(UINT menuId, int x, int y)
{
    if (g_bSearching) return;
    GetPaneFrame()->SetWindowNo(WINDOW_NO_FILE_BUTTONS);
    CFileListCtrl& list = CurrentList();
    // The plan is made from the state at this moment: search mode, whether there are rows, whether
    // any is selected, the view mode and the album root kind. It says which items are greyed.
    TrackPlannedMenu(PlanPanelMenu(menuId, g_bSearchMode != FALSE, list.GetItemCount() > 0,
                                   list.GetSelectedCount() > 0, g_nViewMode, g_nAlbumRootKind),
                     CPoint(x, y));
}

void CFileListDlg::ShowMoveMenu()
{
    if (g_bSearching) return;
    CFileListCtrl& list = CurrentList();
    int row = list.GetNextItem(-1, LVNI_SELECTED);
    // The menu opens at the lower left corner of the first selected row, so without a selection
    // there is no place for it and nothing to move.
    if (row < 0) return;
    CRect bounds;
    list.GetItemRect(row, &bounds, LVIR_BOUNDS);
    CPoint corner(bounds.left, bounds.bottom);
    list.ClientToScreen(&corner);
    TrackPlannedMenu(PlanPanelMenu(IDR_MENU_FILES_ALBUM, false, true, true, g_nViewMode, g_nAlbumRootKind, true),
                     corner);
}

void CFileListDlg::ShowRowMenu(CFileListCtrl* list, CPoint screen)
{
    // Commands act on the current list, so a request from any other list is ignored.
    if (g_bSearching || !list || list != &CurrentList()) return;
    TrackPlannedMenu(PlanPanelMenu(IDR_MENU_FILES_ALBUM, g_bSearchMode != FALSE, true, true, g_nViewMode, g_nAlbumRootKind),
                     screen, list);
}

void CFileListDlg::TrackPlannedMenu(const PanelMenuPlan& plan, CPoint at, CWnd* owner)
{
    CMenu menu;
    if (!plan.nMenuID || !menu.LoadMenu(plan.nMenuID)) return;
    // A menu loaded from a resource is a menu bar, which cannot be tracked itself; its first
    // submenu is the popup to show.
    if (CMenu* popup = menu.GetSubMenu(0)) {
        for (const PanelMenuItem& item : plan.items)
            if (!item.enabled) popup->EnableMenuItem(item.nID, MF_BYCOMMAND | MF_GRAYED);
        if (plan.moveSubmenu) {
            CString text;
            text.LoadString(IDS_MENU_MOVE);
            BuildMoveToLibraryMenu(popup, 0, text + " \tAlt+5", plan.moveEnabled);
        }
        TrackPanelMenu(*popup, at, owner);
    }
    menu.DestroyMenu();  // the Move submenu inserted into it goes with it
    // Detach comes before delete because the handle has already been destroyed with the parent
    // menu, and the CMenu destructor would destroy it a second time. m_libraryNames is kept, since
    // OnCommand needs it to turn a chosen Move command into a library.
    if (m_pMoveMenu) {
        m_pMoveMenu->Detach();
        delete m_pMoveMenu;
        m_pMoveMenu = nullptr;
    }
}

void CFileListDlg::BuildMoveToLibraryMenu(CMenu* menu, int position, const char* text, BOOL enable)
{
    // Removes a submenu left from before and empties the names, so that without an album tree the
    // new submenu has no entries instead of old ones.
    FreeMoveMenu();
    m_pMoveMenu = new CMenu;
    if (!m_pMoveMenu->CreatePopupMenu()) {
        delete m_pMoveMenu;
        m_pMoveMenu = nullptr;
        return;
    }
    // From here on the handle belongs to the parent menu, while m_pMoveMenu remains a wrapper that
    // must not destroy it once the parent is gone.
    menu->InsertMenu(position, MF_BYPOSITION | MF_POPUP | MF_STRING | (enable ? 0 : MF_GRAYED),
                     (UINT_PTR)m_pMoveMenu->m_hMenu, text);
    if (g_pAlbumTreeList) m_libraryNames = g_pAlbumTreeList->LibraryNames();
    // The library the list shows is no place to move its rows to.
    CFileListCtrl& list = CurrentList();
    const CString shown = list.ShowsOneLibrary() ? list.m_strShownGroup : CString();
    // The command id is the library's position counted from MOVE_COMMAND_FIRST, so the third
    // library gets MOVE_COMMAND_FIRST + 2 and OnCommand can reverse it. Libraries beyond
    // MOVE_COMMAND_LAST get no entry.
    for (int i = 0; i < (int)m_libraryNames.size() && MOVE_COMMAND_FIRST + i <= MOVE_COMMAND_LAST; ++i) {
        bool grey = !enable || (!shown.IsEmpty() && m_libraryNames[i] == shown);
        m_pMoveMenu->AppendMenu(MF_STRING | (grey ? MF_GRAYED : 0), MOVE_COMMAND_FIRST + i, m_libraryNames[i]);
    }
    // The list receives a pointer to the member itself, which stays in use until FreeMoveMenu sets
    // it back to null.
    list.SetMoveLibraryNames(&m_libraryNames);
}

// Destroys the submenu handle, so it may be used only while m_pMoveMenu is not already gone with
// its parent; TrackPlannedMenu sets the pointer to null for that reason. The lists lose their
// pointers before the names are cleared.
void CFileListDlg::FreeMoveMenu()
{
    if (m_pMoveMenu) {
        m_pMoveMenu->DestroyMenu();
        delete m_pMoveMenu;
        m_pMoveMenu = nullptr;
    }
    for (CFileListCtrl& list : m_lists) list.SetMoveLibraryNames(nullptr);
    m_libraryNames.clear();
}

void CFileListDlg::OnMenuButtonKey(int index)
{
    if (g_bSearching) return;
    if (index == 3) {
        OnSaveFiles();
        return;
    }
    CSkinPushButton* button = GetButton(index);
    // The button is tested first: for an index out of range GetButton gives null, and the table is
    // then not read.
    if (!button || !kButtonMenus[index]) return;
    CRect r;
    button->GetWindowRect(&r);
    ShowListPopupMenu(kButtonMenus[index], r.left, r.bottom);
}

// Exactly the button with this index is highlighted. An index that fits none, such as -1, removes
// all highlights.
void CFileListDlg::MarkMenuButton(int index)
{
    for (int i = 0; i < PANEL_BUTTON_COUNT; ++i)
        if (CSkinPushButton* button = GetButton(i)) button->SetHighlight(i == index);
}

// ---------------------------------------------------------------------------------------------
// Keys

BOOL CFileListDlg::PreTranslateMessage(MSG* pMsg)
{
    IPaneFrame* frame = GetPaneFrame();
    if (!frame->HasAccelerators()) return CDialog::PreTranslateMessage(pMsg);
    // Tried before the key switch, so the Escape case below sees only what this call lets through.
    if (HandlePaneEscOrShift(frame, pMsg)) return TRUE;
    if (pMsg->message == WM_KEYDOWN && !IsHostArrowKey(pMsg)) {
        switch (pMsg->wParam) {
        case VK_TAB: frame->PassTabKey(); return TRUE;
        case VK_RETURN: frame->ActivateFocusedItem(); return TRUE;
        // Escape and Space stop here. Passed on, Escape would reach the dialog's own key handling,
        // which turns it into Cancel.
        case VK_ESCAPE:
        case VK_SPACE: return TRUE;
        // Left and Right move the focus but do not end the handling, unlike Tab and Return: the
        // message still goes on to the accelerators.
        case VK_LEFT: frame->MoveFocusLeft(); break;
        case VK_RIGHT: frame->MoveFocusRight(); break;
        case VK_UP:
        case VK_DOWN:
            if (frame->GetWindowNo() == WINDOW_NO_FILE_BUTTONS) return TRUE;
            break;
        }
    }
    if (frame->TranslateFrameAccelerator(pMsg)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------------------------
// Thumbnails

void CFileListDlg::PumpMessagesFor(DWORD ms) { AfxPumpMessagesFor(ms); }

// Returns once the running flag is clear, however long the current picture takes. It must run on
// the panel's thread, which has to answer the worker's messages meanwhile.
void CFileListDlg::WaitForThumbnailWorker()
{
    // The worker clears its running flag after its last message to the panel; the event is
    // only a wake-up (its name is shared by every instance on the desktop).
    while (IsThumbnailWorkerRunning()) {
        // Set on every turn because the worker writes 0 to it near its end. It may therefore stay
        // 1 after the worker is gone; StartThumbnailWorker clears it before the next run.
        m_bStopThumbnails = 1;
        // A plain wait would deadlock, as the worker can be inside a SendMessageA that this thread
        // has to answer. The 50 ms limit makes the loop look at the flag again even when no signal
        // arrives.
        AfxWaitHandlingSent(g_hImageListEvent, 50);
    }
}

void CFileListDlg::StopThumbnails(DWORD pumpMs)
{
    if (!IsThumbnailWorkerRunning()) return;
    m_bStopThumbnails = 1;
    PumpMessagesFor(pumpMs);
    WaitForThumbnailWorker();
}

void CFileListDlg::RestartThumbnails(const std::function<void()>& reload)
{
    // A second request while a restart lets messages run is dropped: the running one ends
    // with a worker for the list as it is then.
    if (m_bRestarting) return;
    m_bRestarting = TRUE;
    // Messages handled during the stop can destroy the panel. After that no member may be touched,
    // not even to reset m_bRestarting, hence the test before the next line.
    CWndLifeGuard alive(this);
    StopThumbnails(kRestartPumpMs);
    if (!alive.IsAlive()) return;
    m_bRestarting = FALSE;
    // No worker runs at this point, so rows may be deleted and loaded freely. Callers that want to
    // keep their rows pass an empty function.
    if (reload) reload();
    StartThumbnailWorker();
}

void CFileListDlg::StartThumbnailWorker()
{
    if (IsThumbnailWorkerRunning() || !m_hWnd) return;
    // Drops a signal left by an earlier worker, which would otherwise end the first wait for this
    // one at once.
    if (g_hImageListEvent) ::ResetEvent(g_hImageListEvent);
    m_bStopThumbnails = 0;
    // Fixed for the whole run. The thumbnail handlers use this genre and not the current one, so
    // pictures still go to the right list after a genre switch.
    m_nWorkerGenre = g_nCurGenre;
    // Set before the thread exists, not by the thread alone: a second call made before the thread
    // gets going would otherwise start another worker. It is taken back if the thread cannot be
    // started.
    m_bThumbnailsRunning = 1;
    if (!AfxBeginThread(ThumbnailThreadProc, this)) m_bThumbnailsRunning = 0;
}

LRESULT CFileListDlg::OnThumbBegin(WPARAM wParam, LPARAM)
{
    int genre = (int)wParam;
    // Music has no worker pictures. The 0 makes the worker skip its row loop.
    if (genre < GENRE_IMAGE || genre > GENRE_VIDEO) return 0;
    CFileListCtrl& list = m_lists[genre];
    list.m_bThumbsDone = 0;
    list.m_nThumbBlock = 0;
    list.m_nThumbBlockSize = ThumbnailBlockSize(genre);
    // The new list is attached before the old one goes: the list never draws from a freed one.
    CImageList fresh;
    fresh.Create(100, 100, ILC_COLOR32 | ILC_MASK, 8, 8);
    // The placeholder is image 0 of the new list, so the first picture added after it becomes
    // image 1.
    AddPicture(fresh, kPlaceholders[genre]);
    HIMAGELIST old = m_imgThumbs[genre].Detach();
    m_imgThumbs[genre].Attach(fresh.Detach());
    if (list.m_hWnd) list.SetImageList(&m_imgThumbs[genre], LVSIL_NORMAL);
    if (old) ::ImageList_Destroy(old);
    return 1;
}

LRESULT CFileListDlg::OnThumbPath(WPARAM wParam, LPARAM lParam)
{
    int genre = m_nWorkerGenre;
    CFileListCtrl& list = m_lists[genre];
    int row = (int)wParam;
    char* path = reinterpret_cast<char*>(lParam);
    // Tells the worker to give up the run, which is different from THUMB_PATH_END below: that one
    // means the rows are used up.
    if (m_bStopThumbnails || g_nViewMode != VIEW_MODE_PREVIEW || !list.m_hWnd || !path) return THUMB_PATH_STOP;
    if (row < 0 || row >= list.GetItemCount()) return THUMB_PATH_END;
    // The worker gets its own copy of the path, taken here on the list's thread.
    CString full = CString(::GetRowText(list, row, 1)) + "\\" + ::GetRowText(list, row, 0);
    path[0] = 0;
    // MAX_PATH is 260 and includes the terminator, so 259 characters still fit. A longer path is
    // reported as having no picture, with the buffer left empty, and is not cut to a different
    // file name.
    if (full.GetLength() > MAX_PATH - 1) return THUMB_PATH_NONE;
    ::lstrcpynA(path, full, MAX_PATH);
    return THUMB_PATH_FILE;
}

// Takes over the bitmap from the worker. The row number in lParam is not used: a picture's place
// follows from the order in which they are added.
LRESULT CFileListDlg::OnThumbAdd(WPARAM wParam, LPARAM)
{
    HBITMAP bitmap = (HBITMAP)wParam;
    int genre = m_nWorkerGenre;
    CImageList& images = m_imgThumbs[genre];
    bool added = false;
    if (bitmap) {
        CBitmap picture;
        // The local object now owns the handle and deletes it on leaving the block, after the
        // image list has made its copy.
        picture.Attach(bitmap);
        added = images.Add(&picture, RGB(0, 0, 0)) >= 0;
    }
    // A file without a picture shows the placeholder: every row adds exactly one image.
    if (!added) AddPicture(images, kPlaceholders[genre]);
    // The count is nonzero once any image is in the list, and AddRowImage passes that on to the
    // worker as success.
    return images.GetImageCount();
}

LRESULT CFileListDlg::OnThumbBlock(WPARAM, LPARAM)
{
    CFileListCtrl& list = m_lists[m_nWorkerGenre];
    if (!list.m_hWnd) return 0;
    list.SetImageList(&m_imgIcons[m_nWorkerGenre], LVSIL_SMALL);
    list.SetImageList(&m_imgThumbs[m_nWorkerGenre], LVSIL_NORMAL);
    list.RefreshThumbnailBlock();
    list.Invalidate();
    // Paints at once instead of waiting for the queue, so each block of pictures is seen before
    // the worker goes on.
    list.UpdateWindow();
    return 1;
}

LRESULT CFileListDlg::OnThumbFinish(WPARAM wParam, LPARAM)
{
    CFileListCtrl& list = m_lists[m_nWorkerGenre];
    if (!list.m_hWnd) return 0;
    list.SetImageList(&m_imgIcons[m_nWorkerGenre], LVSIL_SMALL);
    list.SetImageList(&m_imgThumbs[m_nWorkerGenre], LVSIL_NORMAL);
    list.AssignRowImages();
    // Set only after a full run. A list left without it gets a new worker when ShowGroupInList
    // finds it again in preview mode.
    if (wParam) list.m_bThumbsDone = 1;
    list.Invalidate();
    list.UpdateWindow();
    return 1;
}

namespace {
// The panel's list as the worker's loop sees it: every request is a message sent to the panel,
// so the rows and the image list are only ever touched on the panel's thread.
class CPanelThumbnailRows : public IThumbnailRows {
public:
    // Holds a reference to the panel's own flag. That is valid because the panel waits for the
    // worker before it goes.
    CPanelThumbnailRows(HWND panel, const std::atomic<int>& stop) : m_hwnd(panel), m_stop(stop) {}
    int RowPath(int row, char* path) override
    {
        // The call blocks until the panel has answered, so the worker's buffer is filled by the
        // time it returns. The buffer must have room for MAX_PATH characters.
        return (int)::SendMessageA(m_hwnd, CFileListDlg::WM_THUMB_PATH, row, (LPARAM)path);
    }
    BOOL AddRowImage(int row, HBITMAP bitmap) override
    {
        return ::SendMessageA(m_hwnd, CFileListDlg::WM_THUMB_ADD, (WPARAM)bitmap, row) != 0;
    }
    // Read directly and not by message: the flag is atomic, and asking this way does not have to
    // wait for the panel's thread.
    BOOL StopRequested() override { return m_stop.load() != 0; }
    void RefreshBlock() override { ::SendMessageA(m_hwnd, CFileListDlg::WM_THUMB_BLOCK, 0, 0); }

private:
    HWND m_hwnd;
    const std::atomic<int>& m_stop;
};

unsigned ProcessorCount()
{
    SYSTEM_INFO info = {};
    ::GetSystemInfo(&info);
    return info.dwNumberOfProcessors;
}
}  // namespace

// Body of the worker thread. It waits briefly, asks the panel for a fresh image list, runs the
// rows through a pool of decoding threads, and reports the end even when it did nothing. The panel
// object must stay alive until the running flag is cleared in the last step.
UINT ThumbnailThreadProc(LPVOID pParam)
{
    CFileListDlg* panel = static_cast<CFileListDlg*>(pParam);
    HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HWND hwnd = panel->m_hWnd;
    const int genre = panel->m_nWorkerGenre;
    const HANDLE done = g_hImageListEvent;
    ::Sleep(200);
    panel->m_bThumbnailsRunning = 1;
    BOOL finished = FALSE;
    // The stop flag is looked at after the pause, so a restart that follows quickly ends this run
    // before it has replaced the image list.
    if (!panel->m_bStopThumbnails && (genre == GENRE_IMAGE || genre == GENRE_VIDEO) &&
        ::SendMessageA(hwnd, CFileListDlg::WM_THUMB_BEGIN, genre, 0)) {
        CThumbnailWnd maker;  // keeps nothing between pictures: the threads share it
        // Declared after the maker, which its function refers to, so it is destroyed first and no
        // decoding thread can outlive the maker.
        CThumbnailPool pool(
            [&maker](const char* path) {
                CBitmap picture;
                maker.MakeThumbnail(&picture, path, CRect(0, 0, 100, 100));
                // Detached so that the local object does not delete the bitmap on return.
                // Ownership passes on with the handle until OnThumbAdd takes it; a null handle
                // means there was no picture.
                return (HBITMAP)picture.Detach();
            },
            ThumbnailDecodeThreads(genre, ProcessorCount()));
        CPanelThumbnailRows rows(hwnd, panel->m_bStopThumbnails);
        // The pool's threads have all ended when the loop returns.
        finished = RunThumbnailRows(rows, pool, ThumbnailBlockSize(genre)) == ThumbnailRunEnd::Finished;
    } else {
        // A run without rows to do, as for music, counts as finished unless a stop was asked for.
        finished = !panel->m_bStopThumbnails;
    }
    ::SendMessageA(hwnd, CFileListDlg::WM_THUMB_FINISH, finished, 0);
    // CoUninitialize may be called only for a CoInitializeEx that succeeded; after a failure there
    // is nothing to balance.
    if (SUCCEEDED(com)) ::CoUninitialize();
    // Must come before the running flag is cleared. After that a new run may already have begun,
    // and this write could wipe out a stop meant for it.
    panel->m_bStopThumbnails = 0;
    // Signalled while the running flag is still set, because the panel may be gone once it is
    // clear. A waiter that wakes too early finds the flag set and waits another turn of up to 50
    // ms.
    if (done) ::SetEvent(done);
    panel->m_bThumbnailsRunning = 0;  // the last touch of the panel
    return 0;
}
