#pragma once
#include "framework/DocView.h"

// A bar docked to a frame edge (the status bar). The frame's layout places every visible
// child bar before the pane: CBRS_ALIGN_BOTTOM bars at the bottom, CBRS_ALIGN_TOP bars at the
// top, each as wide as the client area and as high as CalcLayoutHeight says. CBRS_* bits given
// in the style of Create/CreateEx move to m_dwStyle and never reach the window.
//
// A status bar derives from this class, is created as a child of the frame (id
// AFX_IDW_STATUS_BAR, style WS_CHILD | WS_VISIBLE | CBRS_BOTTOM) and answers its height in
// CalcLayoutHeight (e.g. after sending itself WM_SIZE so SB_SETMINHEIGHT takes effect); the
// frame needs no change for it.
class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    // The bar's height for a client area of the given width. The base answers the window's
    // current height; a bar whose height follows its own settings recomputes it here.
    virtual int CalcLayoutHeight(int nClientWidth);

    DWORD m_dwStyle = 0;  // CBRS_*

protected:
    void StripFrameworkStyles(CREATESTRUCT& cs) override;
};

// A top-level frame: its client area holds the pane (child id AFX_IDW_PANE_FIRST: a view or a
// splitter) and the docked bars. Deletes itself when its window goes; when it is the main
// window, the application's message loop ends then.
class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame from resource nIDResource: title = first field of that string, icon and
    // accelerators of that id (the menu of that id when PreCreateWindow keeps it). The context
    // reaches OnCreateClient.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Makes the pane: by default one view of the context's view class.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // Places the bars and the pane in the current client rectangle.
    virtual void RecalcLayout(BOOL bNotify = TRUE);

    CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // After creation: every view (all descendants) gets its initial update, then the frame is
    // shown (ActivateFrame with the application's m_nCmdShow for the main window).
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    DWORD GetFrameStyle() const { return m_dwFrameStyle; }
    // A screen point by which a frame without a sizing border is resized: the bars docked in
    // it answer HTBORDER there, so their non-client mouse messages can drive the resize. The
    // base frame has no such point.
    virtual BOOL IsResizeCorner(CPoint ptScreen) const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;  // view, document, own, application
    BOOL PreTranslateMessage(MSG* pMsg) override;  // the accelerators of LoadFrame
    void PostNcDestroy() override;                  // delete this

    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

    void StripFrameworkStyles(CREATESTRUCT& cs) override;

    CView* m_pViewActive = nullptr;
    HWND m_hWndViewActive = nullptr;
    DWORD m_dwFrameStyle = 0;
    BOOL m_bInRecalcLayout = FALSE;
};
