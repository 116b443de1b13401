/*
 * Hosts the album panel in a view: it creates the panel, fills it from the album store, keeps it
 * at the view's size and frees it when the window goes. Keyboard, focus and font requests are
 * passed on to the panel or its current tree, and notices from other panes arrive through
 * OnViewNotify. The tree controls reach the main window through small adapters that forward to the
 * pane frame. The handlers share the album-pane flags, the current genre and the search-mode flag
 * with the rest of the program.
 */
#include "panes/FileManagerView.h"
#include "library/AlbumPreload.h"
#include "controls/TreeGridSite.h"
#include "panes/GenreState.h"
#include "panes/PaneFrame.h"
#include "res/album.h"

IMPLEMENT_DYNCREATE(CFileManagerView, CView)

BEGIN_MESSAGE_MAP(CFileManagerView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_VIEW_NOTIFY, OnViewNotify)
END_MESSAGE_MAP()

namespace {
// These share one keyboard numbering with the file panel's tabs (4) and buttons (5), so the values
// must stay distinct.
enum { kWindowNoGenreBar = 1, kWindowNoTree = 2 };

// The tree-grid's services, answered by the main window and the file-list pane through the
// frame (IPaneFrame).
class CAlbumTreeNavigation : public ITreeGridNavigation {
public:
    // The frame is looked up on each call instead of being kept, so these adapters hold no pointer
    // that could go stale.
    int GetWindowNo() override { return GetPaneFrame()->GetWindowNo(); }
    void SetWindowNo(int n) override { GetPaneFrame()->SetWindowNo(n); }
    BOOL IsShiftDown() override { return GetPaneFrame()->IsShiftDown(); }
    void SetShiftDown(BOOL down) override { GetPaneFrame()->SetShiftDown(down); }
    void FocusNextWindow() override { GetPaneFrame()->FocusNextWindow(); }
    void FocusPrevWindow() override { GetPaneFrame()->FocusPrevWindow(); }
    void ActivateFocusedItem() override { GetPaneFrame()->ActivateFocusedItem(); }
    BOOL HasAccelerators() override { return GetPaneFrame()->HasAccelerators(); }
    BOOL TranslateAccelerators(MSG* msg) override { return GetPaneFrame()->TranslateFrameAccelerator(msg); }
};

class CAlbumTreeHost : public ITreeGridHost {
public:
    HWND GetHostWindow() override { return GetPaneFrame()->GetHostWindow(); }
    void ReportUserAction(LPARAM point) override
    {
        // The GET_X and GET_Y macros keep the sign, so a point with negative coordinates, as on a
        // monitor left of the main one, survives the unpacking.
        GetPaneFrame()->NotifyHostOfClick(POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)});
    }
};

// Previews give way to the detail view; the file list's thumbnail worker then ends by itself.
class CAlbumTreePreview : public ITreeGridPreview {
public:
    BOOL ArePreviewsShown() override { return g_nViewMode == VIEW_MODE_PREVIEW; }
    void ShowDetailView() override { GetPaneFrame()->LeaveFilePreview(); }
    // With no worker reported and no event handed out, the tree has nothing to stop or wait for.
    BOOL IsThumbnailWorkerRunning() override { return FALSE; }
    void StopThumbnailWorker() override {}
    HANDLE GetThumbnailEndEvent() override { return nullptr; }
};

void InstallTreeServices()
{
    // Static because the service table keeps their addresses after this function returns.
    static CAlbumTreeNavigation navigation;
    static CAlbumTreeHost host;
    static CAlbumTreePreview preview;
    TreeGridServices services = GetTreeGridServices();
    // Only empty slots are filled, so a service installed earlier stays in force and a second view
    // changes nothing.
    if (!services.navigation) services.navigation = &navigation;
    if (!services.host) services.host = &host;
    if (!services.preview) services.preview = &preview;
    SetTreeGridServices(services);
}
}  // namespace

CFileManagerView::~CFileManagerView()
{
    // Covers a view whose window was never created; after PostNcDestroy the pointer is null and
    // this does nothing.
    delete m_pAlbumDlg;
}

int CFileManagerView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) return -1;
    // Done before the panel is created, so that its trees find their services from the start.
    InstallTreeServices();
    g_nGenreSyncState = 0;
    g_nAlbumGenre = GENRE_MUSIC;
    m_pAlbumDlg = new CAlbumGroupDlg;
    // Returning -1 here or below makes the creation of the view's window fail.
    if (!m_pAlbumDlg->Create(IDD_ALBUM_GROUP, this)) return -1;
    m_pAlbumDlg->ShowWindow(SW_SHOW);
    m_pAlbumDlg->EnableGroupNotify(FALSE);
    LayoutPane();
    // The files are read already when the program started their read with its own start.
    if (!TakePreloadedAlbums() && !ReadAlbumsAndPlayLists()) return -1;
    // Comes last because the tree can only show the genre once the albums are in memory.
    m_pAlbumDlg->SwitchGenre(g_nAlbumGenre);
    return 0;
}

void CFileManagerView::PostNcDestroy()
{
    if (m_pAlbumDlg) {
        m_pAlbumDlg->DestroyControls();
        delete m_pAlbumDlg;
        // The base class call below deletes this view, which runs the destructor; without the null
        // the panel would be deleted twice. For the same reason the album sets are freed before
        // that call.
        m_pAlbumDlg = nullptr;
    }
    m_albumStore.FreeAlbumSets();
    CView::PostNcDestroy();
}

BOOL CFileManagerView::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the panel covers the view
}

void CFileManagerView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    LayoutPane();
}

void CFileManagerView::LayoutPane()
{
    // A size message can arrive before the panel or its window exists; OnCreate calls this again
    // once they do.
    if (!m_pAlbumDlg || !m_pAlbumDlg->m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    m_pAlbumDlg->MoveWindow(0, 0, client.Width(), client.Height(), TRUE);
    m_pAlbumDlg->LayoutLists();
}

void CFileManagerView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    g_bAlbumPaneActive = 1;
    g_bAlbumPaneRefocused = 1;
    if (m_pAlbumDlg) m_pAlbumDlg->CurrentTree().EnsureSelectionVisible();
    // Focus on the view itself counts as the genre bar, whereas FocusAlbumList puts the focus into
    // the tree and leaves the window number alone.
    GetPaneFrame()->SetWindowNo(kWindowNoGenreBar);
}

void CFileManagerView::FocusAlbumList()
{
    if (!m_pAlbumDlg) return;
    g_bAlbumPaneActive = 1;
    g_bAlbumPaneRefocused = 1;
    CAlbumGroupListCtrl& tree = m_pAlbumDlg->CurrentTree();
    tree.EnsureSelectionVisible();
    if (tree.m_hWnd) tree.SetFocus();
}

void CFileManagerView::HighlightGenreButton(int index, BOOL bOn)
{
    if (!m_pAlbumDlg) return;
    if (CSkinPushButton* button = m_pAlbumDlg->BarOfClass(m_pAlbumDlg->m_nSizeClass).GetButton(index))
        button->SetHighlight(bOn);
    m_pAlbumDlg->SetFocus();
    // The notice comes back to OnViewNotify, which clears both album-pane flags.
    if (bOn) PostViewNotify(PANE_ALBUM, VN_ALBUM_HIGHLIGHT_OFF, 0);
}

void CFileManagerView::OnEnterKey(int)
{
    if (!m_pAlbumDlg) return;
    IPaneFrame* frame = GetPaneFrame();
    if (!g_bSearchMode) {
        // Outside search mode Enter acts only while the keyboard is on the tree.
        if (frame->GetWindowNo() == kWindowNoTree) m_pAlbumDlg->ReselectCurrentNode();
        return;
    }
    // With a host window the notice is only shown and search mode stays; without one the user's
    // Yes is needed to go on.
    if (frame->GetHostWindow()) {
        frame->ShowNotice(NOTICE_LEAVE_SEARCH_MODE);
        return;
    }
    if (frame->ShowNotice(NOTICE_LEAVE_SEARCH_MODE) != IDYES) return;
    // Search mode is left first, so that the genre click and the rebuild of the tree run in album
    // mode.
    frame->LeaveSearchModeForAlbum();
    m_pAlbumDlg->ClickGenreButton(g_nAlbumGenre);
    m_pAlbumDlg->CurrentTree().RebuildGroupTree();
}

void CFileManagerView::SelectGenre(int genre)
{
    if (m_pAlbumDlg) m_pAlbumDlg->ClickGenreButton(genre);
}

void CFileManagerView::ApplyFont()
{
    if (!m_pAlbumDlg) return;
    m_pAlbumDlg->ApplyTreeFont(GetPaneFrame()->GetProgramFont());
    m_pAlbumDlg->UpdateWindow();
}

LRESULT CFileManagerView::OnViewNotify(WPARAM wParam, LPARAM lParam)
{
    LPARAM arg = 0;
    // ReceiveViewNotify stands first so that it runs even when there is no panel; it also supplies
    // arg for the cases below.
    if (!ReceiveViewNotify(PANE_ALBUM, wParam, lParam, &arg) || !m_pAlbumDlg) return 0;
    switch (wParam) {
    case VN_SELECT_GENRE: m_pAlbumDlg->SwitchGenre((int)arg); break;
    case VN_REFRESH_ALBUM_SELECTION: m_pAlbumDlg->NotifyCurrentGroup(); break;
    case VN_GENRE_SWITCHED:
        // The list is refreshed before its group is announced, so the notice follows the genre's
        // new content.
        m_pAlbumDlg->RefreshCurrentList();
        m_pAlbumDlg->NotifyCurrentGroup();
        break;
    case VN_ALBUM_HIGHLIGHT_OFF:
        g_bAlbumPaneActive = 0;
        g_bAlbumPaneRefocused = 0;
        m_pAlbumDlg->CurrentTree().EnsureSelectionVisible();
        break;
    case VN_ALBUM_HIGHLIGHT_ON:
        // Unlike OnSetFocus, this leaves g_bAlbumPaneRefocused as it was.
        g_bAlbumPaneActive = 1;
        m_pAlbumDlg->CurrentTree().EnsureSelectionVisible();
        break;
    }
    return 0;
}
