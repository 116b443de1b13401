#include "app/PaneStandIns.h"
#include "app/MainFrame.h"
#include "controls/Sibling.h"

namespace {
void FillWhite(CWnd* wnd, CDC* pDC)
{
    CRect r;
    wnd->GetClientRect(&r);
    pDC->FillSolidRect(&r, RGB(255, 255, 255));
}

HBRUSH WhiteBrush() { return (HBRUSH)::GetStockObject(WHITE_BRUSH); }

// A child form with no controls: the button bar's buttons are created at run time.
alignas(4) const WORD kButtonBarForm[] = {
    LOWORD(WS_CHILD), HIWORD(WS_CHILD),  // style
    0, 0,                                // extended style
    0,                                   // no controls
    0, 0, 200, 40,                       // x, y, cx, cy (dialog units; the layout sizes it)
    0, 0, 0,                             // no menu, the dialog class, no title
};
}

// ---------------------------------------------------------------------------------------------
// Views

IMPLEMENT_DYNCREATE(CMenuView, CFormView)

BEGIN_MESSAGE_MAP(CMenuView, CFormView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CMenuView::CMenuView() : CFormView(reinterpret_cast<LPCDLGTEMPLATE>(kButtonBarForm)) {}

void CMenuView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(1, 1));
}

int CMenuView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFormView::OnCreate(lpcs) == -1) return -1;
    g_pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return 0;
}

BOOL CMenuView::OnEraseBkgnd(CDC* pDC)
{
    FillWhite(this, pDC);
    return TRUE;
}

HBRUSH CMenuView::OnCtlColor(CDC*, CWnd*, UINT) { return WhiteBrush(); }

IMPLEMENT_DYNAMIC(CPaneViewStandIn, CView)

BEGIN_MESSAGE_MAP(CPaneViewStandIn, CView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CPaneViewStandIn::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) return -1;
    g_pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return 0;
}

BOOL CPaneViewStandIn::OnEraseBkgnd(CDC* pDC)
{
    FillWhite(this, pDC);
    return TRUE;
}

IMPLEMENT_DYNCREATE(CFileManagerView, CPaneViewStandIn)
IMPLEMENT_DYNCREATE(CKYZLView, CPaneViewStandIn)
IMPLEMENT_DYNCREATE(CImageView, CPaneViewStandIn)
IMPLEMENT_DYNCREATE(CPropertyView, CPaneViewStandIn)
IMPLEMENT_DYNCREATE(CExplorerView, CPaneViewStandIn)

BEGIN_MESSAGE_MAP(CExplorerView, CPaneViewStandIn)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CExplorerView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CPaneViewStandIn::PreCreateWindow(cs)) return FALSE;
    cs.lpszClass = WC_TREEVIEWA;
    return TRUE;
}

void CExplorerView::OnPaint() { Default(); }

BOOL CExplorerView::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }

// ---------------------------------------------------------------------------------------------
// Status bar

IMPLEMENT_DYNAMIC(CSkinStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CSkinStatusBar, CStatusBar)
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

BOOL CSkinStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CStatusBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CSkinStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (!CStatusBar::SetIndicators(lpIDArray, nIDCount)) return FALSE;
    if (GetCount() > 0) {
        SetPaneWidth(0, 0x7FFF);  // the other panes lie past the bar's end
        SetPaneText(0, m_strText1, FALSE);
    }
    return TRUE;
}

void CSkinStatusBar::SetStatusText1(LPCSTR text)
{
    m_strText1 = text ? text : "";
    if (GetCount() > 0) SetPaneText(0, m_strText1, FALSE);
}

static HWND MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

void CSkinStatusBar::OnNcMouseMove(UINT, CPoint pt)
{
    if (g_bInHost) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    if (HWND main = MainWindow()) ::SendMessageA(main, WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(pt.x, pt.y));
    Default();
}

void CSkinStatusBar::OnNcLButtonDown(UINT, CPoint pt)
{
    if (g_bInHost) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    SetCapture();
    if (HWND main = MainWindow()) ::SendMessageA(main, WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(pt.x, pt.y));
    Default();
}

void CSkinStatusBar::OnNcLButtonUp(UINT, CPoint)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (!g_bInHost) Default();
}

void CSkinStatusBar::OnLButtonUp(UINT, CPoint pt)
{
    if (g_bInHost) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        if (HWND main = MainWindow()) ::SendMessageA(main, WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
    Default();
}

void CSkinStatusBar::OnMouseMove(UINT, CPoint pt)
{
    if (g_bInHost) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    if (HWND main = MainWindow()) ::SendMessageA(main, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    Default();
}

// ---------------------------------------------------------------------------------------------
// Links that do nothing

namespace {
class CStandInFontLink : public IFontLink {
public:
    void LoadSettings() override {}
    void PublishSharedFont() override {}
    int GetFontHeight() override
    {
        // The menu font, which the program font takes by default.
        NONCLIENTMETRICSA m{};
        m.cbSize = sizeof(m);
        if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0)) return m.lfMenuFont.lfHeight;
        return -12;
    }
    BOOL IsModified() override { return FALSE; }
    void DestroySettings() override {}
};

class CStandInButtonBarLink : public IButtonBarLink {
public:
    void ShowButtonSet(CView*, int) override {}
    void UpdateSearchButton(CView*, int, BOOL) override {}
    BOOL IsConfigPanelShown(CView*) override { return FALSE; }
    BOOL IsPlayListPanelShown(CView*) override { return FALSE; }
    void MarkPanelToggles(CView*, int, BOOL, BOOL) override {}
    void ShowHostModeButtons(CView*, BOOL) override {}
};

class CStandInAlbumPaneLink : public IAlbumPaneLink {
public:
    void EnableGroupNotify(CView*, BOOL) override {}
    void RefreshCurrentList(CView*) override {}
    void NotifyCurrentGroup(CView*) override {}
    void ApplySizeClass(CView*, int) override {}
    void ApplyFont(CView*) override {}
    void ResetTreeState() override {}
};

class CStandInExplorerPaneLink : public IExplorerPaneLink {
public:
    void ApplyFont(CView*) override {}
    BOOL HasCheckedVisibleFolder(CView*) override { return FALSE; }
};

class CStandInFileListLink : public IFileListLink {
public:
    void SelectFirstRows(CView*) override {}
    void ApplySizeClass(CView*, int) override {}
    void ApplyFont(CView*) override {}
    void SaveAlbumChanges(CView*) override {}
    void DeleteAllRows(CView*) override {}
    BOOL IsThumbnailWorkerRunning(CView*) override { return FALSE; }
    void RequestThumbnailStop(CView*) override {}
    void WaitForThumbnailWorker(CView*) override {}
    void DestroyControls(CView*) override {}
    void DeletePanel(CView*) override {}
};

class CStandInPropertyPaneLink : public IPropertyPaneLink {
public:
    void ApplyFont(CView*) override {}
    BOOL IsConfigPanelOpen(CView*) override { return FALSE; }
    void ApplyConfiguration(CView*, int) override {}
    void RelayoutConfigPanel(CView*, int) override {}
    void RepaintPlayListPanel(CView*) override {}
};

class CStandInSearchLink : public ISearchLink {
public:
    BOOL IsSearchRunning() override { return FALSE; }
    void RequestSearchStop() override {}
    void ResetAutoSearch() override {}
};

class CStandInAboutBoxLink : public IAboutBoxLink {
public:
    void RunAboutBox(CWnd*) override {}
};
}

FrameLinks StandInFrameLinks()
{
    static CStandInFontLink fonts;
    static CStandInButtonBarLink buttonBar;
    static CStandInAlbumPaneLink album;
    static CStandInExplorerPaneLink explorer;
    static CStandInFileListLink fileList;
    static CStandInPropertyPaneLink property;
    static CStandInSearchLink search;
    static CStandInAboutBoxLink about;
    FrameLinks links{};
    links.fonts = &fonts;
    links.buttonBar = &buttonBar;
    links.albumPane = &album;
    links.explorerPane = &explorer;
    links.fileList = &fileList;
    links.propertyPane = &property;
    links.search = &search;
    links.aboutBox = &about;
    links.paneClasses[kPaneButtonBar] = RUNTIME_CLASS(CMenuView);
    links.paneClasses[kPaneAlbum] = RUNTIME_CLASS(CFileManagerView);
    links.paneClasses[kPaneExplorer] = RUNTIME_CLASS(CExplorerView);
    links.paneClasses[kPaneDock] = RUNTIME_CLASS(CKYZLView);
    links.paneClasses[kPaneFileList] = RUNTIME_CLASS(CImageView);
    links.paneClasses[kPaneProperty] = RUNTIME_CLASS(CPropertyView);
    return links;
}
