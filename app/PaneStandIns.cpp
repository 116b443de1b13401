#include "app/PaneStandIns.h"
#include "app/MainFrame.h"
#include "panes/PaneNotify.h"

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
    ON_MESSAGE(WM_VIEW_NOTIFY, OnViewNotify)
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

LRESULT CMenuView::OnViewNotify(WPARAM wParam, LPARAM lParam)
{
    if (!ReceiveViewNotify(PANE_BUTTON_BAR, wParam, lParam)) return 0;
    IButtonBarLink* bar = GetFrameLinks().buttonBar;
    if (wParam == VN_SEARCH_FINISHED)
        bar->OnSearchFinished(this);
    else if (wParam == VN_SEARCH_STOPPED)
        bar->OnSearchStopped(this);
    return 0;
}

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
IMPLEMENT_DYNCREATE(CImageView, CPaneViewStandIn)
IMPLEMENT_DYNCREATE(CPropertyView, CPaneViewStandIn)

BEGIN_MESSAGE_MAP(CFileManagerView, CPaneViewStandIn)
    ON_MESSAGE(WM_VIEW_NOTIFY, OnViewNotify)
END_MESSAGE_MAP()

LRESULT CFileManagerView::OnViewNotify(WPARAM wParam, LPARAM lParam)
{
    LPARAM arg = 0;
    if (!ReceiveViewNotify(PANE_ALBUM, wParam, lParam, &arg)) return 0;
    IAlbumPaneLink* album = GetFrameLinks().albumPane;
    switch (wParam) {
    case VN_SELECT_GENRE: album->SwitchGenre(this, (int)arg); break;
    case VN_REFRESH_ALBUM_SELECTION: album->NotifyCurrentGroup(this); break;
    case VN_GENRE_SWITCHED: album->OnGenreSwitched(this, (int)arg); break;
    case VN_ALBUM_HIGHLIGHT_OFF: album->SetAlbumHighlight(this, FALSE); break;
    case VN_ALBUM_HIGHLIGHT_ON: album->SetAlbumHighlight(this, TRUE); break;
    }
    return 0;
}

BEGIN_MESSAGE_MAP(CImageView, CPaneViewStandIn)
    ON_MESSAGE(WM_VIEW_NOTIFY, OnViewNotify)
END_MESSAGE_MAP()

LRESULT CImageView::OnViewNotify(WPARAM wParam, LPARAM lParam)
{
    LPARAM arg = 0;
    if (!ReceiveViewNotify(PANE_FILE_LIST, wParam, lParam, &arg)) return 0;
    IFileListLink* files = GetFrameLinks().fileList;
    switch (wParam) {
    case VN_APPLY_ROW_CHANGE: files->ApplyRowChange(this); break;
    case VN_REGROUP_LIST: files->RegroupCurrentList(this, (int)arg); break;
    case VN_SHOW_GENRE_LIST: files->SwitchGenreList(this, (int)arg); break;
    case VN_CLEAR_FILE_LIST: files->ClearCurrentList(this); break;
    case VN_SEARCH_RESULTS_READY: files->LoadSearchResults(this); break;
    case VN_SHOW_SEARCH_RESULTS: files->ShowSearchResultsList(this, FALSE); break;
    case VN_SYNC_ROW_PLAY_FLAG: files->SyncRowPlayFlag(this); break;
    case VN_SYNC_SELECTION: files->SyncPlayListSelection(this); break;
    case VN_LIMIT_REVERT_CHECK: files->UncheckRow(this, (int)arg); break;
    case VN_ENTER_SEARCH_MODE: files->ShowSearchResultsList(this, TRUE); break;
    }
    return 0;
}

BEGIN_MESSAGE_MAP(CPropertyView, CPaneViewStandIn)
    ON_MESSAGE(WM_VIEW_NOTIFY, OnViewNotify)
END_MESSAGE_MAP()

LRESULT CPropertyView::OnViewNotify(WPARAM wParam, LPARAM lParam)
{
    LPARAM arg = 0;
    if (!ReceiveViewNotify(PANE_PROPERTY, wParam, lParam, &arg)) return 0;
    IPropertyPaneLink* property = GetFrameLinks().propertyPane;
    if (!property->IsPlayListPanelOpen(this)) return 0;  // the configuration panel takes none
    if (wParam == VN_PLAYLIST_ROW_TOGGLED)
        property->OnPlayListRowToggled(this, arg != 0);
    else if (wParam == VN_PLAYLIST_SELECT_ROW)
        property->OnPlayListSelectRow(this, arg);
    return 0;
}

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
    void OnSearchFinished(CView*) override {}
    void OnSearchStopped(CView*) override {}
    void ShowStopLook(CView*, int) override {}
    void HighlightButton(CView*, int) override {}
};

class CStandInAlbumPaneLink : public IAlbumPaneLink {
public:
    void EnableGroupNotify(CView*, BOOL) override {}
    void RefreshCurrentList(CView*) override {}
    void NotifyCurrentGroup(CView*) override {}
    void ApplySizeClass(CView*, int) override {}
    void ApplyFont(CView*) override {}
    void ResetTreeState() override {}
    void SwitchGenre(CView*, int) override {}
    void OnGenreSwitched(CView*, int) override {}
    void SetAlbumHighlight(CView*, BOOL) override {}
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
    void ApplyRowChange(CView*) override {}
    void RegroupCurrentList(CView*, int) override {}
    void SwitchGenreList(CView*, int) override {}
    void ClearCurrentList(CView*) override {}
    void LoadSearchResults(CView*) override {}
    void ShowSearchResultsList(CView*, BOOL) override {}
    void SyncRowPlayFlag(CView*) override {}
    void SyncPlayListSelection(CView*) override {}
    void UncheckRow(CView*, int) override {}
};

class CStandInPropertyPaneLink : public IPropertyPaneLink {
public:
    void ApplyFont(CView*) override {}
    BOOL IsConfigPanelOpen(CView*) override { return FALSE; }
    void ApplyConfiguration(CView*, int) override {}
    void RelayoutConfigPanel(CView*, int) override {}
    void RepaintPlayListPanel(CView*) override {}
    BOOL IsPlayListPanelOpen(CView*) override { return FALSE; }
    void OnPlayListRowToggled(CView*, BOOL) override {}
    void OnPlayListSelectRow(CView*, LPARAM) override {}
};
}

void InstallStandIns(FrameLinks& links)
{
    static CStandInButtonBarLink buttonBar;
    static CStandInAlbumPaneLink album;
    static CStandInFileListLink fileList;
    static CStandInPropertyPaneLink property;
    links.buttonBar = &buttonBar;
    links.albumPane = &album;
    links.fileList = &fileList;
    links.propertyPane = &property;
    links.paneClasses[kPaneButtonBar] = RUNTIME_CLASS(CMenuView);
    links.paneClasses[kPaneAlbum] = RUNTIME_CLASS(CFileManagerView);
    links.paneClasses[kPaneFileList] = RUNTIME_CLASS(CImageView);
    links.paneClasses[kPaneProperty] = RUNTIME_CLASS(CPropertyView);
}
