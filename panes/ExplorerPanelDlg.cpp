#include "panes/ExplorerPanelDlg.h"
#include "framework/Pump.h"
#include "panes/BusyCursor.h"
#include "panes/PaneFrame.h"
#include "res/bitmaps.h"
#include "res/explorer.h"
#include <stdlib.h>

IMPLEMENT_DYNAMIC(CExplorerPanelDlg, CDialog)

BEGIN_MESSAGE_MAP(CExplorerPanelDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_VIEW_NOTIFY, OnViewNotify)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_FILL_DRIVE_FOLDERS, OnFillDriveFolders)
END_MESSAGE_MAP()

CExplorerPanelDlg::CExplorerPanelDlg() : CDialog(IDD_EXPLORER_PANEL)
{
    m_bmpHeaderPiece.LoadBitmap(IDB_PANEL_HEADER_PIECE);
    m_bmpHeader.LoadBitmap(IDB_PANEL_HEADER);
    m_brWhite.CreateSolidBrush(RGB(255, 255, 255));
}

CExplorerPanelDlg::~CExplorerPanelDlg()
{
    StopSearchAndWait();
    if (m_hWnd) DestroyWindow();
}

void CExplorerPanelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FOLDER_TREE, m_tree);
}

BOOL CExplorerPanelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tree.SetPathReport(this);
    m_tree.InitTree();
    m_tree.FillDrives(FALSE);
    PostMessage(WM_FILL_DRIVE_FOLDERS);
    GetPaneFrame()->UpdateSearchButton();
    return TRUE;
}

LRESULT CExplorerPanelDlg::OnFillDriveFolders(WPARAM, LPARAM)
{
    // A drive opened before this came has loaded its folders already; the load only adds.
    m_tree.FillDriveFolders();
    return 0;
}

void CExplorerPanelDlg::SetTitle(LPCSTR lpszPath)
{
    m_strTitle.Format("  %s", lpszPath ? lpszPath : "");
    if (m_hWnd) Invalidate(FALSE);
}

// --- layout and painting ---------------------------------------------------------------------

int CExplorerPanelDlg::GetHeaderHeight() const
{
    HFONT font = GetPaneFrame()->GetProgramFont();
    if (!font && m_hWnd) font = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    LOGFONTA lf = {};
    if (!font || !::GetObjectA(font, sizeof lf, &lf)) lf.lfHeight = 12;
    return abs(lf.lfHeight) + 4;
}

void CExplorerPanelDlg::Layout()
{
    if (!m_hWnd || !m_tree.m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    int header = GetHeaderHeight();
    int height = client.Height() - header;
    m_tree.MoveWindow(0, header, client.Width(), height > 0 ? height : 0);
}

void CExplorerPanelDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    Layout();
}

void CExplorerPanelDlg::DrawPanel(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // The header band: the top-left 4 x 14 pixels of its bitmap stretched over the panel.
    CDC bitmapDC;
    if (m_bmpHeader.m_hObject && bitmapDC.CreateCompatibleDC(pDC)) {
        CBitmap* old = bitmapDC.SelectObject(&m_bmpHeader);
        pDC->StretchBlt(0, 0, client.Width(), client.Height(), &bitmapDC, 0, 0, 4, 14, SRCCOPY);
        bitmapDC.SelectObject(old);
    }
    HFONT font = GetPaneFrame()->GetProgramFont();
    if (!font) font = (HFONT)SendMessage(WM_GETFONT);
    HGDIOBJ oldFont = font ? ::SelectObject(pDC->m_hDC, font) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->DrawText(m_strTitle, &client, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    if (oldFont) ::SelectObject(pDC->m_hDC, oldFont);
}

void CExplorerPanelDlg::OnPaint()
{
    CPaintDC dc(this);
    DrawPanel(&dc);
}

LRESULT CExplorerPanelDlg::OnPrintClient(WPARAM wParam, LPARAM)
{
    if (CDC* dc = CDC::FromHandle((HDC)wParam)) DrawPanel(dc);
    return 0;
}

BOOL CExplorerPanelDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the paint covers the whole panel
}

HBRUSH CExplorerPanelDlg::OnCtlColor(CDC*, CWnd*, UINT)
{
    return (HBRUSH)m_brWhite.m_hObject;
}

// --- mouse and keys --------------------------------------------------------------------------

void CExplorerPanelDlg::OnLButtonDown(UINT, CPoint)
{
    GetPaneFrame()->SetWindowNo(WINDOW_NO_FOLDER_TREE);
    Default();
}

void CExplorerPanelDlg::OnMouseMove(UINT, CPoint point)
{
    OnMouseMoveBusyCursor(this, point);
    Default();
}

BOOL CExplorerPanelDlg::PreTranslateMessage(MSG* pMsg)
{
    IPaneFrame* frame = GetPaneFrame();
    if (frame->HasAccelerators()) {
        const bool down = pMsg->message == WM_KEYDOWN;
        if (HandlePaneEscOrShift(frame, pMsg)) return TRUE;
        if (down && pMsg->wParam == VK_TAB) {
            frame->PassTabKey();
            return TRUE;
        }
        if (down && pMsg->wParam == VK_RETURN) {
            frame->ActivateFocusedItem();
            return TRUE;
        }
        if (down && pMsg->wParam == VK_ESCAPE) return TRUE;
        if (frame->TranslateFrameAccelerator(pMsg)) return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// --- the search ------------------------------------------------------------------------------

BOOL CExplorerPanelDlg::IsSearchRunning() const
{
    return m_pWorker && ::WaitForSingleObject(m_pWorker->m_hThread, 0) == WAIT_TIMEOUT;
}

BOOL CExplorerPanelDlg::StartSearchThread()
{
    if (m_pWorker) return FALSE;  // one search at a time
    if (!HasSearchExtensions()) {
        // Nothing to search for: the notice comes when the code arrives, the results stay.
        m_bStopPosted = true;
        PostMessage(WM_VIEW_NOTIFY, VN_SEARCH_STOPPED, 1);
        return FALSE;
    }
    PrepareFolderSearch(SEARCH_SLOT);
    // The folders are read from the tree here, on the tree's own thread.
    m_folderList.ClearFolderList();
    m_folderList.CollectCheckedFolders(&m_tree);
    return StartWorker(FALSE);
}

BOOL CExplorerPanelDlg::StartAutoSearchThread()
{
    if (m_pWorker) return FALSE;
    PrepareFolderSearch(SEARCH_SLOT);
    return StartWorker(TRUE);
}

BOOL CExplorerPanelDlg::StartWorker(BOOL bAuto)
{
    m_workerFolders = m_folderList.GetFolders();
    m_hNotify = m_hWnd;
    m_bAutoWorker = bAuto;
    m_bEndPosted = false;
    CWinThread* worker = AfxBeginThread(bAuto ? AutoSearchThreadProc : SearchThreadProc, this,
                                        THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!worker) {
        // No worker: the search ends at once with what it has (nothing).
        m_bEndPosted = true;
        PostMessage(WM_VIEW_NOTIFY, VN_SEARCH_FINISHED, 1);
        return FALSE;
    }
    worker->m_bAutoDelete = FALSE;  // keep the handle: shut-down waits for it
    m_pWorker = worker;
    worker->ResumeThread();
    return TRUE;
}

UINT CExplorerPanelDlg::SearchThreadProc(LPVOID pParam)
{
    static_cast<CExplorerPanelDlg*>(pParam)->RunSearch();
    return 0;
}

UINT CExplorerPanelDlg::AutoSearchThreadProc(LPVOID pParam)
{
    g_bAutoSearch = 1;
    static_cast<CExplorerPanelDlg*>(pParam)->RunSearch();
    return 0;
}

void CExplorerPanelDlg::RunSearch()
{
    // On the worker: only the folder copies, the live result set and the found count.
    RunFolderSearch(m_workerFolders, SEARCH_SLOT, g_bSearching);
    m_bEndPosted = true;
    ::PostMessageA(m_hNotify, WM_VIEW_NOTIFY, VN_SEARCH_FINISHED, 1);
}

void CExplorerPanelDlg::EndWorker()
{
    if (!m_pWorker) return;
    // The worker has posted its code and is returning, or was told to stop.
    AfxWaitHandlingSent(m_pWorker->m_hThread, INFINITE);
    delete m_pWorker;
    m_pWorker = nullptr;
}

void CExplorerPanelDlg::StopSearchAndWait()
{
    if (!m_pWorker) return;
    g_bSearching = 0;
    EndWorker();
}

LRESULT CExplorerPanelDlg::OnViewNotify(WPARAM wParam, LPARAM lParam)
{
    IPaneFrame* frame = GetPaneFrame();
    // The panel's own part first; then the code goes on to the button bar.
    if (wParam == VN_SEARCH_FINISHED) {
        if (!m_bEndPosted.exchange(false)) return 0;  // not the end of our worker
        BOOL bAuto = m_bAutoWorker;
        EndWorker();
        // The file lists show the snapshot; it is taken here, on their thread.
        CString text = FinishFolderSearch(SEARCH_SLOT);
        frame->SetStatusText(text);
        ReceiveViewNotify(PANE_EXPLORER_PANEL, wParam, lParam);
        if (bAuto) frame->OnAutoSearchFinished();
    } else if (wParam == VN_SEARCH_STOPPED) {
        if (!m_bStopPosted) return 0;  // not the panel's own: a search may be running
        m_bStopPosted = false;
        frame->ShowNotice(NOTICE_NO_EXTENSION_TO_SEARCH);
        ReceiveViewNotify(PANE_EXPLORER_PANEL, wParam, lParam);
    }
    return 0;
}
