#pragma once
#include "framework/Wnd.h"
#include <vector>

class CDocument;
class CView;
class CFrameWnd;
class CDocTemplate;

// What a frame or view being created needs to know; passed as the creation parameter
// (lpCreateParams) of frames and views.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// A document: the data its views show. Commands reach it from its active view.
class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;  // the views forget it

    virtual BOOL OnNewDocument();      // DeleteContents, not modified; TRUE
    virtual void OnCloseDocument();    // destroys the frames showing it, then deletes it
    virtual void DeleteContents() {}
    virtual BOOL SaveModified() { return TRUE; }  // no file: never asks
    virtual BOOL CanCloseFrame(CFrameWnd*) { return SaveModified(); }
    void Serialize(CArchive&) override {}

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
    const CString& GetPathName() const { return m_strPathName; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    int GetViewCount() const { return (int)m_views.size(); }
    CView* GetView(int i) const { return m_views[(size_t)i]; }
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    BOOL m_bAutoDelete = TRUE;  // deleted when its last frame closes
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_views;
};

// A view: a child window of a frame showing a document. Deletes itself when its window goes.
class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnDraw(CDC* pDC);        // WM_PAINT draws through this; the base draws nothing
    virtual void OnInitialUpdate();        // once after the frame is complete; base: invalidate
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // The frame made this view active (or not); the base gives the view the focus unless the
    // focus already is inside it.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    // The framework's view class when none is given; WS_BORDER becomes WS_EX_CLIENTEDGE.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;  // own map, then the document
    void PostNcDestroy() override;  // delete this

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CDocument* m_pDocument = nullptr;
    CCreateContext* m_pContextForCreate = nullptr;  // set by views whose creation parameter is not ours
    friend class CDocument;
};

// A view made from a dialog template (a child dialog with the pane id). It keeps the focus on
// itself (no default focus to its controls) and handles dialog keys in PreTranslateMessage.
class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCSTR lpszTemplateName);
    // A template in memory (must stay valid while the view is being created).
    explicit CFormView(LPCDLGTEMPLATE lpTemplate);

    // Creates the dialog window (the template must have WS_CHILD), then gives it nID, places it
    // at rect and shows it when dwStyle has WS_VISIBLE. The class name is not used.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    // Kept only; the form never scrolls.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal) { m_nMapMode = nMapMode; m_totalSize = sizeTotal; }
    CSize GetTotalSize() const { return m_totalSize; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;  // UpdateData(FALSE), then the view's

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    LPCSTR m_lpszTemplateName = nullptr;
    LPCDLGTEMPLATE m_lpTemplate = nullptr;
    int m_nMapMode = MM_TEXT;
    CSize m_totalSize;
};

// Makes documents with their frame and views.
class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);

    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual CDocument* CreateNewDocument();
    // A frame for pDoc; the frame object is gone (or never made) when this returns null.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual void AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }
    virtual void RemoveDocument(CDocument* pDoc) { if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr; }
    virtual void CloseAllDocuments(BOOL bEndSession) = 0;
    // Field n of the document string ("title\ndocName\n...").
    BOOL GetDocString(CString& rString, DocStringIndex index) const;

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};

// One document at a time, in the main frame.
class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    // The first call makes the document, the frame (as the application's main window, set
    // before the frame's window is created) and its views, then OnNewDocument and the initial
    // update. Later calls reuse the document (OnNewDocument only). Null on failure, with
    // everything made so far undone.
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    void CloseAllDocuments(BOOL bEndSession) override;
    CDocument* GetDocument() const { return m_pOnlyDoc; }

protected:
    CDocument* m_pOnlyDoc = nullptr;
};
