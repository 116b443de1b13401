#pragma once
#include "framework/Dialog.h"
#include "framework/Thread.h"
#include "library/FolderSearch.h"
#include "panes/FolderSelList.h"
#include "panes/FolderTree.h"
#include <atomic>

// The explorer panel: a child dialog that paints a one-line header with a title (a path) and
// holds the folder check tree, the folder list the search walks and the search-result store.
// It starts the search workers and relays their end codes to the button bar.
//
// A search goes like this. On the user-interface thread the panel checks that some genre has
// an extension to search, rebuilds the live result set and collects the checked folders; the
// worker then only walks those folders into the live set and posts its end code. When the code
// arrives the panel, again on the user-interface thread, takes the snapshot the file lists
// show, shows "found %d files." and relays the code. Stopping clears g_bSearching; the panel
// keeps the worker's handle so that shut-down can wait for it. Only the end code of the
// worker the panel started counts: any other VN_SEARCH_FINISHED is ignored, so nothing waits
// for a worker that is still walking.
class CExplorerPanelDlg : public CDialog, public CFolderTreeCtrl::IPathReport {
    DECLARE_DYNAMIC(CExplorerPanelDlg)
public:
    enum { IDD = 131 };
    // Posted by the panel to itself when it is made: the drives' folders are loaded once the
    // window has shown (the drives start folded, so nothing of them is seen before).
    enum : UINT { WM_FILL_DRIVE_FOLDERS = WM_APP + 0x171 };
    CExplorerPanelDlg();
    ~CExplorerPanelDlg() override;

    // Whether a checked folder is among the visible items of the tree.
    BOOL HasCheckedFolder() const { return m_tree.HasCheckedVisibleItem(); }
    // Sets the title "  <path>" and repaints the header.
    void SetTitle(LPCSTR lpszPath) override;
    const CString& GetTitle() const { return m_strTitle; }

    // Starts the folder search over the checked folders (the caller has set g_bSearching).
    // With no extension to search the search does not run: the notice is shown and
    // VN_SEARCH_STOPPED follows. FALSE when no worker was started.
    BOOL StartSearchThread();
    // Starts the automatic search over the folder list the AutoSearch dialog filled.
    BOOL StartAutoSearchThread();
    // Whether a worker has not ended yet.
    BOOL IsSearchRunning() const;
    // Whether a search can start now: no worker is held any more (a stopped one is let go when
    // its end code is handled). A start refused here would find no worker to run.
    BOOL CanStartSearch() const { return m_pWorker == nullptr; }
    // Clears g_bSearching and waits until the worker has ended, handling the messages sent to
    // this thread meanwhile. Used before the pane goes and before the results are freed.
    void StopSearchAndWait();

    // Lays the panel out: the header's height from the font, the tree below it.
    void Layout();
    // The header's height: the font's height plus 4 pixels.
    int GetHeaderHeight() const;
    // Paints the header band and the title (WM_PAINT, WM_PRINTCLIENT).
    void DrawPanel(CDC* pDC);

    CFolderTreeCtrl m_tree;
    CFolderSelList m_folderList;
    CSearchResultStore m_store;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override {}  // the view owns the panel

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnViewNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFillDriveFolders(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL StartWorker(BOOL bAuto);
    void EndWorker();
    static UINT SearchThreadProc(LPVOID pParam);
    static UINT AutoSearchThreadProc(LPVOID pParam);
    void RunSearch();

    CBitmap m_bmpHeaderPiece;
    CBitmap m_bmpHeader;
    CBrush m_brWhite;
    CString m_strTitle;

    // The running worker and what it walks (copied when it starts, so nothing the user
    // interface changes meanwhile is read by the worker).
    CWinThread* m_pWorker = nullptr;
    std::vector<CString> m_workerFolders;
    HWND m_hNotify = nullptr;
    BOOL m_bAutoWorker = FALSE;
    // Set by the panel's own worker (or its failed start) just before it posts its end code;
    // a VN_SEARCH_FINISHED that arrives without it (posted twice, or by another process) is
    // not the end of this panel's search and is ignored.
    std::atomic<bool> m_bEndPosted{false};
    // The panel posted VN_SEARCH_STOPPED and has not handled it yet (any other is stray).
    bool m_bStopPosted = false;
};
