/*
 * Fills the file-list pane's place with a blank white view and a link whose methods are nearly all
 * empty. InstallStandIns puts both into the FrameLinks it is given. A pane notification reaches
 * CImageView::OnViewNotify, which turns its code into a call on whatever file-list link the frame
 * holds at that moment. With the link from here, only the genre switch has an effect: it updates
 * the shared genre state and posts an answer to the album pane.
 */
#include "app/PaneStandIns.h"
#include "app/MainFrame.h"
#include "panes/AlbumGroupDlg.h"
#include "panes/MediaListState.h"
#include "panes/PaneNotify.h"

namespace {
void FillWhite(CWnd* wnd, CDC* pDC)
{
    CRect r;
    wnd->GetClientRect(&r);
    pDC->FillSolidRect(&r, RGB(255, 255, 255));
}
}

// ---------------------------------------------------------------------------------------------
// Views

IMPLEMENT_DYNAMIC(CPaneViewStandIn, CView)

BEGIN_MESSAGE_MAP(CPaneViewStandIn, CView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CPaneViewStandIn::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) return -1;
    // The cast gives null when the main window is not a CMainFrame or there is none yet, and that
    // null is stored too. Each view of this class sets the global again when it is created.
    g_pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return 0;
}

BOOL CPaneViewStandIn::OnEraseBkgnd(CDC* pDC)
{
    FillWhite(this, pDC);
    // TRUE tells Windows that the background is done, so it is not erased again with the class
    // brush.
    return TRUE;
}

IMPLEMENT_DYNCREATE(CImageView, CPaneViewStandIn)

BEGIN_MESSAGE_MAP(CImageView, CPaneViewStandIn)
    ON_MESSAGE(WM_VIEW_NOTIFY, OnViewNotify)
END_MESSAGE_MAP()

LRESULT CImageView::OnViewNotify(WPARAM wParam, LPARAM lParam)
{
    LPARAM arg = 0;
    // A message that ReceiveViewNotify turns down ends here. For the others the cases below use
    // arg, the value it hands out, and not the raw lParam.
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

// ---------------------------------------------------------------------------------------------
// Links that do nothing

namespace {
class CStandInFileListLink : public IFileListLink {
public:
    void SelectFirstRows(CView*) override {}
    void ApplySizeClass(CView*, int) override {}
    void ApplyFont(CView*) override {}
    void SaveAlbumChanges(CView*) override {}
    void DeleteAllRows(CView*) override {}
    // FALSE makes CPaneLayoutWnd::StopThumbnailWorker return at its first test, and DestroyLayout
    // neither hides the main window nor waits.
    BOOL IsThumbnailWorkerRunning(CView*) override { return FALSE; }
    void RequestThumbnailStop(CView*) override {}
    void WaitForThumbnailWorker(CView*) override {}
    void DestroyControls(CView*) override {}
    void DeletePanel(CView*) override {}
    void ApplyRowChange(CView*) override {}
    void RegroupCurrentList(CView*, int) override {}
    // Until the file-list pane exists, its side of the genre handshake: the genre taken, the
    // album pane told to go on.
    void SwitchGenreList(CView*, int genre) override
    {
        // With genre 2 and a sync state of 1, the current genre becomes 2, the state 0, and
        // VN_GENRE_SWITCHED is posted with 2. Any other state is left as it is, but the answer is
        // posted all the same.
        g_nCurGenre = genre;
        if (g_nGenreSyncState == 1) g_nGenreSyncState = 0;
        PostViewNotify(PANE_ALBUM, VN_GENRE_SWITCHED, genre);
    }
    void ClearCurrentList(CView*) override {}
    void LoadSearchResults(CView*) override {}
    void ShowSearchResultsList(CView*, BOOL) override {}
    void SyncRowPlayFlag(CView*) override {}
    void SyncPlayListSelection(CView*) override {}
    void UncheckRow(CView*, int) override {}
    int GetCurrentGenre() override { return 0; }
    void HighlightGenreButton(CView*, BOOL) override {}
    void BeginMenuButtonFocus(CView*) override {}
    void EndMenuButtonFocus(CView*) override {}
    void FocusGenreList(CView*) override {}
    void OnEnterKey(CView*, int) override {}
    void SelectGenre(CView*, int) override {}
    void CycleMenuButton(CView*, BOOL) override {}
    void ClearMenuButtonFocus(CView*) override {}
    void SetMenuButtonMark(CView*, int, BOOL) override {}
    void SendPanelCommand(CView*, UINT) override {}
    BOOL HasSelectedRow(CView*) override { return FALSE; }
    void ShowMoveMenu(CView*) override {}
    HWND GetGenreListWindow(CView*) override { return nullptr; }
    void OnSaveFiles(CView*) override {}
    BOOL LeavePreviewMode(CView*) override { return FALSE; }
    void SetSearchMode(CView*, BOOL) override {}
    void UpdateModeButtons(CView*) override {}
};

}  // namespace

void InstallStandIns(FrameLinks& links)
{
    // Static because links keeps only a pointer to it, which must stay valid after this function
    // returns. The entries for the other panes are left untouched.
    static CStandInFileListLink fileList;
    links.fileList = &fileList;
    links.paneClasses[kPaneFileList] = RUNTIME_CLASS(CImageView);
}
