#include "app/PaneStandIns.h"
#include "app/MainFrame.h"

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

// ---------------------------------------------------------------------------------------------
// Links that do nothing

namespace {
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

class CStandInAboutBoxLink : public IAboutBoxLink {
public:
    void RunAboutBox(CWnd*) override {}
};
}

void InstallStandIns(FrameLinks& links)
{
    static CStandInButtonBarLink buttonBar;
    static CStandInAlbumPaneLink album;
    static CStandInFileListLink fileList;
    static CStandInPropertyPaneLink property;
    static CStandInAboutBoxLink about;
    links.buttonBar = &buttonBar;
    links.albumPane = &album;
    links.fileList = &fileList;
    links.propertyPane = &property;
    links.aboutBox = &about;
    links.paneClasses[kPaneButtonBar] = RUNTIME_CLASS(CMenuView);
    links.paneClasses[kPaneAlbum] = RUNTIME_CLASS(CFileManagerView);
    links.paneClasses[kPaneDock] = RUNTIME_CLASS(CKYZLView);
    links.paneClasses[kPaneFileList] = RUNTIME_CLASS(CImageView);
    links.paneClasses[kPaneProperty] = RUNTIME_CLASS(CPropertyView);
}
