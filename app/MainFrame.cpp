/*
 * Runs the main window: it builds the splitter panes, sizes them for a normal or small width
 * class, and closes down in a set order. Creation goes from PreCreateWindow to the client panes,
 * then to the status bar, the settings and the first layout. A corner drag sets m_nFrameWidth,
 * OnGetMinMaxInfo turns that width into g_nSizeClass, and OnSize lays the panes out again when the
 * class differs from the one last applied. Much of the work on single panes goes through Links().
 * Closing stops the workers, asks about unsaved changes, and only then takes the layout down.
 */
#include "app/MainFrame.h"
#include "app/AppState.h"
#include "app/SiblingRegistry.h"
#include "library/DataFiles.h"
#include "library/ExtFileInfo.h"
#include "library/PlayListStore.h"
#include "library/SearchResultStore.h"
#include "panes/ExplorerView.h"
#include "controls/Sibling.h"
#include "res/resource.h"

CMainFrame* g_pMainFrame = nullptr;
int g_nSizeClass = kSizeNormal;

namespace {
const char kFrameTitle[] = "Kyrel-Zephiral";
const int kFrameWidth = 773;
const int kFrameHeight = 600;
const UINT kIndicators[] = {IDS_INDICATOR_1, IDS_INDICATOR_2, IDS_INDICATOR_3};

void Redraw(CWnd* wnd)
{
    // Only marks the window and its children for erasing and painting; the drawing comes with
    // later paint messages. A null or windowless argument is passed over.
    if (wnd && wnd->m_hWnd) ::RedrawWindow(wnd->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

CView* AsView(CWnd* wnd)
{
    if (!wnd || !wnd->m_hWnd) return nullptr;
    // The permanent map holds just the objects that own their windows, so a temporary wrapper for
    // some other handle is not taken for a pane. The result is null for an unknown handle and for
    // a window that is not a view.
    CWnd* perm = CWnd::FromHandlePermanent(wnd->m_hWnd);
    return perm && perm->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(perm) : nullptr;
}
}

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_GETMINMAXINFO()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_MOUSEMOVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_SIBLING_QUERY_SAVE, OnQuerySaveSettings)
    ON_MESSAGE(WM_SIBLING_REQUEST, OnSiblingRequest)
    ON_MESSAGE(WM_SET_BUTTON_SIZE, OnSetButtonSize)
    ON_WM_COPYDATA()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    // Set before any pane is created, because panes reach the frame through GetPaneFrame. The
    // destructor clears it only while it still points to this frame's services.
    SetPaneFrame(&m_paneServices);
    g_hHostWnd = nullptr;
    Links().fonts->LoadSettings();
    g_nSizeClass = kSizeNormal;
    // The system hands out these numbers at run time, the same number for the same string in every
    // program of the session. DefWindowProc compares incoming messages with them.
    m_nLoadingDoneMsg = ::RegisterWindowMessageA("KYZL_LOADING_DONE");
    m_nSearchAsMsg = ::RegisterWindowMessageA("KYZL_SEARCH_AS");
    m_nSlideShowMsg = ::RegisterWindowMessageA("SLIDE_PIC_START");
}

CMainFrame::~CMainFrame()
{
    if (GetPaneFrame() == &m_paneServices) SetPaneFrame(nullptr);
    if (g_pMainFrame == this) g_pMainFrame = nullptr;
    // Already null when OnDestroy ran. A frame that never got that far frees its layout here.
    delete m_pLayout;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    cs.hMenu = nullptr;
    m_nMinLeftWidth = 250;
    m_nMinRightWidth = 423;
    m_nMinHeight = 285;
    m_nMinLeftWidthSmall = 158;
    m_nMinRightWidthSmall = 312;
    cs.cx = kFrameWidth;
    cs.cy = kFrameHeight;
    // With this style the framework would write the document's title into the caption; without it
    // the frame's own title stays.
    cs.style &= ~(LONG)FWS_ADDTOTITLE;
    // Centred on the primary screen: 1920 by 1080 gives x = (1920 - 773) / 2 = 573 and y = (1080 -
    // 600) / 2 = 240.
    cs.x = (::GetSystemMetrics(SM_CXSCREEN) - kFrameWidth) / 2;
    cs.y = (::GetSystemMetrics(SM_CYSCREEN) - kFrameHeight) / 2;
    // A first value, 250 + 423 = 673, so that a size query during creation has a width to work
    // from. OnCreate replaces it with the real client width.
    m_nFrameWidth = m_nMinLeftWidth + m_nMinRightWidth;
    return TRUE;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    m_pLayout = new CPaneLayoutWnd;
    // The base class calls this method from its own OnCreate, so the panes exist by the time
    // CMainFrame::OnCreate goes on to the status bar and InitFrame. A failure here makes the
    // creation of the frame fail.
    if (!m_pLayout->CreateLayout(this, Links().paneClasses, pContext)) return FALSE;
    SetWindowNo(0);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(kIndicators, 3))
        return -1;
    // The bar draws its text in the program font and takes it again whenever it changes.
    if (HFONT font = m_paneServices.GetProgramFont()) m_statusBar.SetFont(font, FALSE);
    Links().fonts->AddFontWindow(m_statusBar.m_hWnd);
    CRect client;
    GetClientRect(&client);
    m_nFrameWidth = client.Width();
    UpdateStatusBarHeight();
    SetWindowText(kFrameTitle);
    // Without caption and sizing border the frame is resized by the corner handlers further down.
    // SWP_FRAMECHANGED makes Windows work the client area out again, which is why it is read a
    // second time below.
    ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    InitFrame();
    GetClientRect(&client);
    if (CView* bar = GetMenuView()) {
        // Leaves 2 pixels free at the left, the top and the right: a client width of 773 gives a
        // bar of 769.
        bar->MoveWindow(2, 2, client.Width() - 4, 79);
        bar->Invalidate();
        bar->UpdateWindow();
    }
    InitPaneLayout();
    CString about;
    about.LoadString(IDS_ABOUT_ITEM);
    CMenu* sys = GetSystemMenu(FALSE);
    // The separator and the item are added together or not at all, so an empty text leaves no
    // blank entry in the menu.
    if (sys && sys->m_hMenu && !about.IsEmpty()) {
        sys->AppendMenu(MF_SEPARATOR);
        sys->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
    }
    return 0;
}

BOOL CMainFrame::IsResizeCorner(CPoint ptScreen) const
{
    CRect window;
    GetWindowRect(&window);
    return IsInCornerMoveZone(window, ptScreen);
}

// ---------------------------------------------------------------------------------------------
// Panes

CView* CMainFrame::GetMenuView() const { return m_pLayout ? AsView(m_pLayout->GetPane(0, 0)) : nullptr; }

CView* CMainFrame::GetFileManagerView() const
{
    return m_pLayout && m_pLayout->m_pLeft ? AsView(m_pLayout->m_pLeft->GetPane(0, 0)) : nullptr;
}

CView* CMainFrame::GetExplorerView() const
{
    return m_pLayout && m_pLayout->m_pLeft ? AsView(m_pLayout->m_pLeft->GetPane(1, 0)) : nullptr;
}

CView* CMainFrame::GetDockView() const
{
    if (!m_bDockRowShown || !Right()) return nullptr;
    return AsView(Right()->GetPane(0, 0));
}

CView* CMainFrame::GetImageView() const
{
    if (!Right()) return nullptr;
    // GetPane counts only the rows on show: the file list is pane 1 below the dock row and pane 0
    // when that row is hidden. ShowRow and HideRow are different, they take the fixed numbers 0
    // for the dock row and 2 for the property row.
    return AsView(Right()->GetPane(m_bDockRowShown ? 1 : 0, 0));
}

CView* CMainFrame::GetPropertyView()
{
    if (!m_bPropertyRowShown || !Right()) return nullptr;
    // Worked out again on each call, as showing or hiding the dock row moves this pane between 2
    // and 1. The method is not const because it stores the result.
    m_nPropertyRow = m_bDockRowShown ? 2 : 1;
    return AsView(Right()->GetPane(m_nPropertyRow, 0));
}

// ---------------------------------------------------------------------------------------------
// Status line

void CMainFrame::SetStatusText(LPCSTR lpszText, int nNumber, LPCSTR lpszText2)
{
    // Texts that come before the bar exists or after it has gone are dropped. Null texts count as
    // empty further down.
    if (!m_hWnd || !m_statusBar.m_hWnd) return;
    CString number;
    number.Format("%d", nNumber);
    const char* text1 = lpszText ? lpszText : "";
    const char* text2 = lpszText2 ? lpszText2 : "";
    // Only the window's thread touches the bar: from another thread the texts travel as copies.
    if (::GetWindowThreadProcessId(m_hWnd, nullptr) != ::GetCurrentThreadId())
        m_statusBar.PostStatusTexts(text1, number, text2);
    else
        m_statusBar.SetStatusTexts(text1, number, text2);
}

void CMainFrame::ShowStatusMessage(UINT nID, int nCount)
{
    // The callback gives StatusMessageText its access to the string resources. The count goes to
    // it as well, while the number for the bar itself is 0.
    std::string text = StatusMessageText(nID, nCount, [](UINT id) {
        CString s;
        s.LoadString(id);
        return std::string(s.GetString());
    });
    SetStatusText(text.c_str(), 0, "");
}

// ---------------------------------------------------------------------------------------------
// Layout

void CMainFrame::ApplyRowSizes(RowService service)
{
    CHideSplitterWnd* right = Right();
    if (!right) return;
    // TRUE while g_nSizeClass holds a class that OnSize has not applied yet. OnSize stores the
    // class before it calls the layout methods, so that its own calls do not count as such a
    // change.
    BOOL large = m_nAppliedSizeClass != g_nSizeClass;
    BOOL dockService = service == RowService::ShowDock || service == RowService::HideDock;
    // The state of the row that the service does not touch: the property row for the two dock
    // services, the dock row for the two property services. RowSizesFor needs it to know which
    // rows share the client height.
    BOOL other = dockService ? m_bPropertyRowShown : m_bDockRowShown;
    CRect client;
    GetClientRect(&client);
    for (const RowSize& r : RowSizesFor(service, client.Height(), other, large)) right->SetRowInfo(r.ordinal, r.ideal, r.min);
}

void CMainFrame::ShowDockRow()
{
    CHideSplitterWnd* right = Right();
    // Leaves before the layout is held, so each HoldLayout(TRUE) in these four methods is matched
    // by a HoldLayout(FALSE) at the end.
    if (!right) return;
    m_bDockRowShown = 1;
    right->HoldLayout(TRUE);  // the panes go straight to their new places
    right->ShowRow(0);
    ApplyRowSizes(RowService::ShowDock);
    RightRowOrdinals o = RowOrdinalsAfter(RowService::ShowDock, TRUE);
    m_nFileListRow = o.fileList, m_nPropertyRow = o.property;
    right->HoldLayout(FALSE);
}

void CMainFrame::HideDockRow()
{
    CHideSplitterWnd* right = Right();
    if (!right) return;
    right->HoldLayout(TRUE);
    // Sizes go in before the row is taken out. The two show methods work the other way round: they
    // bring the row in first and size it afterwards.
    ApplyRowSizes(RowService::HideDock);
    m_bDockRowShown = 0;
    right->HideRow(0);
    RightRowOrdinals o = RowOrdinalsAfter(RowService::HideDock, FALSE);
    m_nFileListRow = o.fileList, m_nPropertyRow = o.property;
    right->HoldLayout(FALSE);
}

void CMainFrame::ShowPropertyRow()
{
    CHideSplitterWnd* right = Right();
    if (!right) return;
    m_bPropertyRowShown = 1;
    right->HoldLayout(TRUE);
    right->ShowRow(2);
    ApplyRowSizes(RowService::ShowProperty);
    // The ordinals depend on the dock row here, so its flag is passed on. The dock methods pass a
    // constant, since they have just settled that state themselves.
    RightRowOrdinals o = RowOrdinalsAfter(RowService::ShowProperty, m_bDockRowShown);
    m_nFileListRow = o.fileList, m_nPropertyRow = o.property;
    right->HoldLayout(FALSE);
}

void CMainFrame::HidePropertyRow()
{
    CHideSplitterWnd* right = Right();
    if (!right) return;
    right->HoldLayout(TRUE);
    ApplyRowSizes(RowService::HideProperty);
    m_bPropertyRowShown = 0;
    right->HideRow(2);
    RightRowOrdinals o = RowOrdinalsAfter(RowService::HideProperty, m_bDockRowShown);
    m_nFileListRow = o.fileList, m_nPropertyRow = o.property;
    right->HoldLayout(FALSE);
}

namespace {
void RecalcSplitters(CPaneLayoutWnd* layout)
{
    // The outer one first: it places the nested ones, which then share out their own space.
    layout->RecalcLayout();
    for (CHideSplitterWnd* s : {layout->m_pLower, layout->m_pLeft, layout->m_pRight})
        if (s) s->RecalcLayout();
}
}

void CMainFrame::RecalcLayout(BOOL bNotify)
{
    // Layout requests during creation are dropped, so the panes are not placed before their first
    // sizes are known. InitPaneLayout sets the flag on both of its paths; if it did not, the frame
    // would never lay itself out.
    if (m_bPanesLaidOut) CFrameWnd::RecalcLayout(bNotify);
}

void CMainFrame::InitPaneLayout()
{
    // With a splitter missing there are no pane sizes to set, but layout is still switched on so
    // that the base class can place what exists.
    if (!m_pLayout || !m_pLayout->m_pLower || !m_pLayout->m_pLeft || !Right()) {
        m_bPanesLaidOut = TRUE;
        RecalcLayout();
        return;
    }
    CRect client;
    GetClientRect(&client);
    FirstLayoutSizes f = FirstPaneLayout(client.Width(), client.Height());
    m_pLayout->SetRowInfo(0, f.sizes.barIdeal, f.sizes.barMin);
    m_pLayout->SetRowInfo(1, f.sizes.lowerIdeal, f.sizes.lowerMin);
    m_pLayout->m_pLower->SetColumnInfo(0, f.sizes.leftColIdeal, f.sizes.leftColMin);
    m_pLayout->m_pLower->SetColumnInfo(1, f.sizes.rightColIdeal, f.sizes.rightColMin);
    m_pLayout->m_pLeft->SetRowInfo(0, f.sizes.leftRowIdeal, f.sizes.leftRowMin);
    m_pLayout->m_pLeft->SetRowInfo(1, f.sizes.leftRowIdeal, f.sizes.leftRowMin);
    Right()->SetRowInfo(0, f.sizes.rightRowIdeal, f.sizes.rightRowMin);
    // The file list gets sizes of its own, as it is the one row of this column left on show at the
    // end of this method.
    Right()->SetRowInfo(1, f.fileListIdeal, f.fileListMin);
    Right()->SetRowInfo(2, f.sizes.rightRowIdeal, f.sizes.rightRowMin);
    m_bPanesLaidOut = TRUE;
    // The right column's rows get their first sizes with all three rows, which the dock and
    // property rows keep while hidden; its panes are placed once, with the file list alone.
    Right()->HoldLayout(TRUE);
    // Has an effect only because the flag was set above.
    RecalcLayout();   // the status bar and the panes, at their first sizes
    RecalcSplitters(m_pLayout);
    m_bDockRowShown = 0;
    m_bPropertyRowShown = 0;
    m_nDockRow = 0;
    m_nFileListRow = 0;
    m_nPropertyRow = 2;
    Right()->HideRow(0);
    Right()->HideRow(2);
    Right()->HoldLayout(FALSE);
}

void CMainFrame::LayoutForClass(BOOL bNormal)
{
    if (!m_pLayout || !m_pLayout->m_pLower || !m_pLayout->m_pLeft || !Right()) return;
    CRect client;
    GetClientRect(&client);
    PaneLayoutSizes s = LayoutForSizeClass(bNormal, client.Width(), client.Height());
    m_pLayout->SetRowInfo(0, s.barIdeal, s.barMin);
    m_pLayout->SetRowInfo(1, s.lowerIdeal, s.lowerMin);
    m_pLayout->m_pLower->SetColumnInfo(0, s.leftColIdeal, s.leftColMin);
    m_pLayout->m_pLower->SetColumnInfo(1, s.rightColIdeal, s.rightColMin);
    m_pLayout->m_pLeft->SetRowInfo(0, s.leftRowIdeal, s.leftRowMin);
    m_pLayout->m_pLeft->SetRowInfo(1, s.leftRowIdeal, s.leftRowMin);
    for (int row = 0; row < 3; ++row) Right()->SetRowInfo(row, s.rightRowIdeal, s.rightRowMin);
    RecalcSplitters(m_pLayout);
    // The row is hidden first whatever its state. ShowDockRow or HideDockRow then brings it to
    // what the flag says and sets the row sizes again for that arrangement.
    Right()->HideRow(0);
    if (m_bDockRowShown)
        ShowDockRow();
    else
        HideDockRow();
}

void CMainFrame::LayoutNormalSize() { LayoutForClass(TRUE); }

void CMainFrame::LayoutSmallSize() { LayoutForClass(FALSE); }

// ---------------------------------------------------------------------------------------------
// Services

void CMainFrame::InitFrame()
{
    FrameLinks& links = Links();
    m_pAutoSearchDlg = nullptr;
    m_bAutoSearchRequested = 0;
    CView* album = GetFileManagerView();
    links.albumPane->EnableGroupNotify(album, TRUE);
    links.albumPane->RefreshCurrentList(album);
    links.albumPane->NotifyCurrentGroup(album);
    links.fileList->SelectFirstRows(GetImageView());
    g_bInHost = 0;
    m_bShiftDown = 0;
    m_nCurItem = -1;
    // Absent until the hot keys are in the resources: the key filter then has none.
    if (AfxFindResource(MAKEINTRESOURCEA(IDR_MAINFRAME), RT_ACCELERATOR))
        m_hAccel = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ApplySettings();
    for (int genre = 0; genre < 3; ++genre) ReadConnectionProgramPos(genre);
    links.albumPane->ResetTreeState();
    g_nDockState = 1;
    WriteInstallPath();
    for (int genre = 0; genre < 3; ++genre) g_nPlayIndex[genre] = 0;
    links.search->ResetAutoSearch();
}

void CMainFrame::ApplySettings()
{
    FrameLinks& links = Links();
    links.fonts->PublishSharedFont();
    if (m_statusBar.m_hWnd)
        if (HFONT font = m_paneServices.GetProgramFont()) m_statusBar.SetFont(font, TRUE);
    links.albumPane->ApplyFont(GetFileManagerView());
    links.explorerPane->ApplyFont(GetExplorerView());
    links.fileList->ApplyFont(GetImageView());
    // Asked only while the row is on show, because GetPropertyView returns null otherwise.
    if (m_bPropertyRowShown) links.propertyPane->ApplyFont(GetPropertyView());
}

void CMainFrame::UpdateStatusBarHeight()
{
    if (!m_statusBar.m_hWnd) return;
    m_pStatusBar = &m_statusBar;
    int height = Links().fonts->GetFontHeight();
    // A font height may be negative, which in Windows means character height instead of cell
    // height. Only its size matters here: -12 becomes 12 and asks for a bar of at least 16 pixels.
    if (height < 0) height = -height;
    m_statusBar.SendMessage(SB_SETMINHEIGHT, (WPARAM)(height + 4), 0);
    m_statusBar.Invalidate(TRUE);
    m_statusBar.UpdateWindow();
    // A status bar takes up a new minimum height when it is next sized, so the frame is sent
    // through its own size handling.
    SendMessage(WM_SIZE, 0, 0);
}

void CMainFrame::UpdateSearchButton()
{
    FrameLinks& links = Links();
    BOOL checked = links.explorerPane->HasCheckedVisibleFolder(GetExplorerView());
    links.buttonBar->UpdateSearchButton(GetMenuView(), g_nSizeClass, checked);
}

void CMainFrame::ExitProgram()
{
    // Posted: the caller (a button of a pane) is still on the stack while the panes go.
    PostMessage(WM_CLOSE);
}

void CMainFrame::ReadConnectionProgramPos(int nGenre)
{
    CWinApp* app = AfxGetApp();
    // The genre is used as an index into g_nConnProgPos, so values outside 0 to 2 are turned away.
    if (!app || nGenre < 0 || nGenre > 2) return;
    CString section;
    section.Format("ConnectionProgram\\%d", nGenre);
    int position = (int)app->GetProfileInt(section, "CurPosPrograms", 0);
    // Position and count both read as 0 when nothing is stored. The position goes through
    // CheckedProgramPosition together with the count before it is used.
    g_nConnProgPos[nGenre] = CheckedProgramPosition(position, (int)app->GetProfileInt(section, "TotNumPrograms", 0));
}

void CMainFrame::WriteInstallPath()
{
    // The whole module path, however long: a cut one would name another folder.
    std::string module(MAX_PATH, '\0');
    for (;;) {
        DWORD n = ::GetModuleFileNameA(nullptr, module.data(), (DWORD)module.size());
        if (n == 0) return;
        // A result as large as the buffer means that the path was cut. The buffer then doubles
        // from 260 to 520, 1040 and so on; a path that is still cut at 33280, the first size past
        // the limit below, is given up and the registry stays as it was.
        if (n < module.size()) {
            module.resize(n);
            break;
        }
        if (module.size() >= 32768) return;
        module.resize(module.size() * 2);
    }
    std::string path = InstallPathFromModulePath(module);
    if (path.empty()) return;
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\TARNWICK\\KYZL", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueExA(key, "Path", 0, REG_SZ, (const BYTE*)path.c_str(), (DWORD)path.size() + 1);
    ::RegCloseKey(key);
}

// ---------------------------------------------------------------------------------------------
// Size classes

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* pMMI)
{
    // Windows asks for these limits before it changes the size, so the class is already the new
    // one when OnSize follows. It is derived from m_nFrameWidth, the width the user dragged to,
    // and not from anything in the message.
    SizeClassInfo info = SizeClassForWidth(m_nFrameWidth);
    g_nSizeClass = info.nClass;
    pMMI->ptMinTrackSize.x = info.cxMinTrack;
    pMMI->ptMinTrackSize.y = info.cyMinTrack;
    Default();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    if (g_nSizeClass == m_nAppliedSizeClass || !m_pLayout) return;
    const int cls = g_nSizeClass;
    // Stored before the work starts: size messages caused by the layout below then find nothing to
    // do instead of starting it all over. The local copy keeps the whole pass on one class.
    m_nAppliedSizeClass = cls;
    FrameLinks& links = Links();
    CView* bar = GetMenuView();

    links.buttonBar->ShowButtonSet(bar, cls);
    UpdateSearchButton();

    if (cls == kSizeNormal)
        LayoutNormalSize();
    else
        LayoutSmallSize();

    CView* album = GetFileManagerView();
    CView* files = GetImageView();
    links.albumPane->ApplySizeClass(album, cls);
    links.fileList->ApplySizeClass(files, cls);
    Redraw(album);
    Redraw(files);

    // The panels come after the rows have their new sizes, as they lie in the property pane that
    // those rows place.
    if (links.buttonBar->IsConfigPanelShown(bar)) {
        CView* property = GetPropertyView();
        links.propertyPane->RelayoutConfigPanel(property, cls);
        Redraw(property);
        links.buttonBar->MarkPanelToggles(bar, cls, TRUE, FALSE);
    }
    if (links.buttonBar->IsPlayListPanelShown(bar)) {
        links.buttonBar->MarkPanelToggles(bar, cls, FALSE, TRUE);
        links.propertyPane->RepaintPlayListPanel(GetPropertyView());
    }
    Redraw(bar);

    // Done last, because ShowButtonSet above has switched the set of buttons.
    if (g_bInHost) links.buttonBar->ShowHostModeButtons(bar, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Resizing by the bottom corners

void CMainFrame::OnNcMouseMove(UINT nHitTest, CPoint pt)
{
    CRect window;
    GetWindowRect(&window);
    // Non-client mouse messages carry screen coordinates, as GetWindowRect does, so the two can be
    // compared directly.
    if (IsInCornerMoveZone(window, pt)) {
        // A window without a sizing border reports its edges as HTBORDER.
        if (nHitTest == HTBORDER) ::SetCursor(::LoadCursor(nullptr, IDC_SIZENWSE));
    } else {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    }
    Default();
}

void CMainFrame::OnNcLButtonDown(UINT nHitTest, CPoint pt)
{
    CRect window;
    GetWindowRect(&window);
    if (IsInCornerPressZone(window, pt)) {
        if (nHitTest == HTBORDER) {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZENWSE));
            m_ptResizeDown = pt;
            m_bResizeArmed = 1;
            m_bResizeTracking = 1;
            // The mouse messages now reach the frame wherever the pointer goes. The next move
            // starts the tracking loop, and the release in OnLButtonUp applies the result.
            SetCapture();
        }
    } else {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    }
    Default();
}

void CMainFrame::OnMouseMove(UINT, CPoint)
{
    if (m_bResizeArmed && m_bResizeTracking) TrackResizeRectangle();
    Default();
}

void CMainFrame::TrackResizeRectangle()
{
    // Follows the mouse in a loop of its own and only outlines the coming size on the screen. The
    // top left corner stays fixed: with the window at 100, 100 and the pointer at 900, 700 the new
    // width is 800. The result is left in m_rcResize for OnLButtonUp and in m_nFrameWidth for
    // OnGetMinMaxInfo; without a move both keep their values.
    CRect window;
    GetWindowRect(&window);
    HDC dc = ::GetDC(nullptr);
    CRect shown = window;
    // DrawFocusRect inverts pixels, so drawing the same rectangle twice removes it. Each outline
    // must be drawn a second time before the next one and once more at the end, or traces stay on
    // the screen.
    if (dc) ::DrawFocusRect(dc, &shown);
    // Moves count from the press; the last position read is the one where the button went up.
    CPoint last = m_ptResizeDown;
    for (;;) {
        // Read before the position, so a release between the two calls is noticed in the next
        // round, after one more look at the pointer.
        BOOL down = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
        CPoint at;
        ::GetCursorPos(&at);
        if (at != last) {
            last = at;
            m_rcResize.SetRect(window.left, window.top, at.x, at.y);
            m_nFrameWidth = at.x - window.left;
            if (dc) {
                ::DrawFocusRect(dc, &shown);
                shown = m_rcResize;
                shown.NormalizeRect();
                ::DrawFocusRect(dc, &shown);
            }
        }
        if (!down) break;
        ::Sleep(5);
    }
    if (dc) {
        ::DrawFocusRect(dc, &shown);
        ::ReleaseDC(nullptr, dc);
    }
    UpdateWindow();
}

void CMainFrame::OnLButtonUp(UINT, CPoint)
{
    if (g_bInHost) return;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (m_bResizeArmed) {
        CRect window;
        GetWindowRect(&window);
        if (window.BottomRight() != m_ptResizeDown) {
            m_bResizeArmed = 0;
            // With the button up the loop makes a single pass. That picks up the final position
            // even when no move message came before the release.
            if (m_bResizeTracking) TrackResizeRectangle();
            // The rectangle is null when the pointer never left the point of the press; the window
            // then keeps the place and size it has.
            CRect to = m_rcResize.IsRectNull() ? window : m_rcResize;
            MoveWindow(to.left, to.top, to.Width(), to.Height(), TRUE);
            SendMessage(WM_SIZE, 0, 0);
        }
        m_bResizeArmed = 0;
        m_bResizeTracking = 0;
        // Emptied so that the next drag does not start with the result of this one.
        m_rcResize.SetRectEmpty();
    }
    Invalidate();
    Default();
}

// ---------------------------------------------------------------------------------------------
// System menu and shut-down

void CMainFrame::OnSysCommand(UINT nID, LPARAM)
{
    if (nID == IDM_ABOUTBOX) {
        if (IAboutBoxLink* about = Links().aboutBox) about->RunAboutBox(this);
        return;
    }
    // While a host window is known these commands end here, and Windows does not carry them out.
    if (g_hHostWnd && (nID == SC_MINIMIZE || nID == SC_MAXIMIZE || nID == SC_MOUSEMENU)) return;
    Default();
}

// ---------------------------------------------------------------------------------------------
// The AutoSearch offer and the automatic search

namespace {
// The search extensions back to the built-in defaults, in the table and in "ExtFile.Info".
void RestoreDefaultExtensions()
{
    CExtFileInfo ext;
    ext.ClearExtTable();
    ext.WriteDefaultExtFile();
}
}

LRESULT CMainFrame::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Registering a message gives 0 on failure. Without the test for 0, a WM_NULL would match a
    // number that was never assigned.
    if (message && message == m_nLoadingDoneMsg) {
        OnLoadingDone();
        return 0;
    }
    if (message && message == m_nSearchAsMsg) {
        OnSearchAs();
        return 0;
    }
    if (message && message == m_nSlideShowMsg) {
        StartSlideShow();
        return 0;
    }
    return CFrameWnd::DefWindowProc(message, wParam, lParam);
}

void CMainFrame::TellUnreadableDataFiles()
{
    if (m_bUnreadableTold) return;
    std::vector<CString> files = GetUnreadableDataFiles();
    if (files.empty()) return;
    // Set only once there is something to tell, so an earlier pass without unreadable files does
    // not silence a later one.
    m_bUnreadableTold = TRUE;
    CString names;
    for (const CString& path : files) {
        int slash = path.ReverseFind('\\');
        if (!names.IsEmpty()) names += ", ";
        // Only the part after the last backslash is shown: "C:\Data\a.dat" appears as "a.dat". A
        // path without a backslash is shown whole.
        names += slash >= 0 ? path.Mid(slash + 1) : path;
    }
    CString format, text;
    format.LoadString(IDS_DATA_FILES_UNREADABLE);
    text.Format(format, (const char*)names);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

void CMainFrame::OnLoadingDone()
{
    TellUnreadableDataFiles();
    if (g_bStartHidden) {
        // The flag is used up by the first message, so a hidden start skips the offer once and a
        // later loading message can still lead to it.
        g_bStartHidden = 0;
        return;
    }
    PromptAutoSearch(g_GenrePlayLists[GENRE_MUSIC].nCount, g_GenrePlayLists[GENRE_IMAGE].nCount,
                     g_GenrePlayLists[GENRE_VIDEO].nCount);
}

void CMainFrame::PromptAutoSearch(int nMusic, int nImage, int nVideo)
{
    // One offer at a time: a second request while the dialog runs would write the extensions
    // again and lose the first dialog. None while the program closes.
    if (m_pAutoSearchDlg || m_bClosing) return;
    DWORD firstExec = ReadFirstExec();
    if (firstExec == 1) return;
    // Looked up afresh, since the host may have started or ended in the meantime. The global is
    // overwritten either way, with null when there is no such window.
    g_hHostWnd = ::FindWindowA(nullptr, "KyrelMediaHost");
    const int counts[3] = {nMusic, nImage, nVideo};
    if (!ShouldOfferAutoSearch(firstExec, g_hHostWnd != nullptr, m_bAutoSearchRequested != 0, counts)) return;

    CExtFileInfo ext;
    ext.ClearExtTable();
    // Genres that already have entries are excepted: counts of 5, 0 and 0 pass TRUE, FALSE, FALSE,
    // which leaves out music.
    ext.WriteDefaultsExceptGenres(nMusic != 0, nImage != 0, nVideo != 0);

    CAutoSearchDlg* dlg = new CAutoSearchDlg(&m_autoSearchSite);
    m_pAutoSearchDlg = dlg;
    if (dlg->DoModal() != IDOK) {
        RestoreDefaultExtensions();
        Links().search->ResetAutoSearch();
    }
    // Cleared before the dialog goes, so nothing reaches a deleted dialog through it.
    m_pAutoSearchDlg = nullptr;
    delete dlg;
    SetWindowNo(0);
    m_nCurItem = m_nCurBarButton = g_nFoundFiles.load() == 0 ? 2 : 0;
    Links().buttonBar->HighlightButton(GetMenuView(), m_nCurBarButton);
}

void CMainFrame::OnSearchAs()
{
    CView* pane = GetExplorerView();
    CExplorerView* explorer = pane ? dynamic_cast<CExplorerView*>(pane) : nullptr;
    if (g_bSearching.load() || !explorer || !explorer->GetPanel().CanStartSearch()) {
        // No second worker (also none while a stopped search's worker is still held: its end
        // code restores the bar). The extensions narrowed for the offer would stay narrowed for
        // every later search: they are the defaults again, as after an offer closed without a
        // search.
        RestoreDefaultExtensions();
        return;
    }
    // Set before the worker starts, so a second request is refused by the test above from this
    // point on.
    g_bSearching = 1;
    explorer->GetPanel().StartAutoSearchThread();
}

void CMainFrame::OnAutoSearchFinished()
{
    if (CAutoSearchDlg* dlg = GetAutoSearchDlg()) dlg->OnAutoSearchFinished();
}

// ---------------------------------------------------------------------------------------------
// The host's save question

int CMainFrame::RunSaveQuery()
{
    int windowNo = m_nWindowNo;
    SetWindowNo(13);
    // Stays -1 when nothing has changed or no confirm dialog is linked; OnQuerySaveSettings turns
    // that into 0. Window number 13 holds only while the question is open.
    int answer = -1;
    IConfirmDialogLink* confirm = Links().confirmDialogs;
    if ((m_bAlbumChanged || m_bConfigChanged) && confirm)
        answer = confirm->RunSaveSettings(this, m_bAlbumChanged, m_bConfigChanged);
    SetWindowNo(windowNo);
    return answer;
}

LRESULT CMainFrame::OnQuerySaveSettings(WPARAM, LPARAM)
{
    // Nothing is saved here: the host saves through its refresh-or-save request. The answer is
    // returned so the host can know it.
    int answer = RunSaveQuery();
    if (answer == 0) return IDOK;
    if (answer == 1) return IDCANCEL;
    return 0;
}

void CMainFrame::StopSearchForClose()
{
    ISearchLink* search = Links().search;
    CView* explorer = GetExplorerView();
    if (!search->IsSearchRunning(explorer)) return;
    search->RequestSearchStop();
    // The worker hands its last status text and its end over through messages. (Should it not
    // end in time, the folder tree pane still waits for it before it goes.)
    DWORD start = ::GetTickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms. Messages must run during the wait, and a FALSE from the pump ends it early.
    while (search->IsSearchRunning(explorer) && ::GetTickCount() - start < kSearchStopWaitMs)
        if (!AfxPumpMessagesFor(20)) break;
}

void CMainFrame::StopWorkersForClose()
{
    StopSearchForClose();
    if (m_pLayout) CPaneLayoutWnd::StopThumbnailWorker(Links(), GetImageView());
}

void CMainFrame::OnClose()
{
    if (m_bClosing) return;  // a close is under way (its question and waits let messages through)
    // A close that comes while something waits (a dialog, a message box, a menu, a pane letting
    // messages run) is put off until the wait is over: the code that waits goes on afterwards
    // with the windows it had.
    if (AfxGetPumpDepth() > 0) {
        AfxPostWhenWaitsEnd(m_hWnd, WM_CLOSE);
        return;
    }
    // A close sent by another program (the host) may come while this thread is inside a send of
    // its own to that program: it is done on this thread's own turn instead.
    if (::InSendMessage()) {
        PostMessage(WM_CLOSE);
        return;
    }
    // Set only after the two put-offs above, as the close they post must find it FALSE. It goes
    // back to FALSE only when saving fails below.
    m_bClosing = TRUE;
    FrameLinks& links = Links();
    StopWorkersForClose();
    int windowNo = m_nWindowNo;
    SetWindowNo(13);
    // Changed font settings count as a changed configuration, so they lead to the same question.
    m_bConfigChanged = m_bConfigChanged || links.fonts->IsModified();
    CView* property = GetPropertyView();
    CloseDecision d = DecideClose(m_bAlbumChanged, m_bConfigChanged,
                                  property && links.propertyPane->IsConfigPanelOpen(property));
    // Without a question id the program closes at once. Any result but No counts as Yes, so a
    // message box that could not be shown leads to saving and not to lost changes.
    if (d.nQuestionID && AfxMessageBox(d.nQuestionID, MB_YESNO) != IDNO) {
        BOOL saved = TRUE;
        if (d.onYes == CloseAction::SaveAlbum) {
            saved = links.fileList->SaveAlbumChanges(GetImageView());
        } else if (d.onYes == CloseAction::ApplyConfiguration) {
            links.propertyPane->ApplyConfiguration(property, 0);
            saved = !m_bConfigChanged;  // the configuration keeps its flag when its save failed
        }
        if (!saved) {
            // The user was told what could not be written; the changes stay, and so does the
            // program (a later close asks again, and No leaves them).
            SetWindowNo(windowNo);
            m_bClosing = FALSE;
            return;
        }
    }
    SetWindowNo(windowNo);

    // The panes are taken down while the frame's window still exists. The base class destroys that
    // window last, which brings OnDestroy.
    if (m_pLayout) m_pLayout->DestroyLayout(links, GetImageView(), this);
    links.fonts->DestroySettings();
    CFrameWnd::OnClose();  // this object is gone afterwards
}

void CMainFrame::OnDestroy()
{
    // Taken off the font list while its handle is still valid: child windows are destroyed only
    // after the parent has handled WM_DESTROY.
    if (m_statusBar.m_hWnd) Links().fonts->RemoveFontWindow(m_statusBar.m_hWnd);
    CFrameWnd::OnDestroy();
    delete m_pLayout;
    // The pane getters test this pointer, and the destructor deletes it again, which does nothing
    // for null.
    m_pLayout = nullptr;
    if (g_pMainFrame == this) g_pMainFrame = nullptr;
}
