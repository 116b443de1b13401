/*
 * Builds documents, their frames and their views, and tears them down again. A template creates
 * the document first, then a frame whose creation context carries that document; a view joins the
 * document in OnCreate, and the initial update comes last. Documents and views point at each
 * other, and AddView, RemoveView and both destructors keep the two sides matched. Views delete
 * themselves once their window is gone, so closing a document starts by destroying frame windows.
 * The application's functions pick a template and hand the work to it.
 */
#include "framework/DocView.h"
#include "framework/App.h"
#include "framework/Dialog.h"
#include "framework/Frame.h"
#include "framework/Resources.h"
#include <algorithm>

// ---------------------------------------------------------------------------------------------
// CDocument

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views can outlive the document. With the pointer cleared, ~CView does not call RemoveView on
    // freed memory.
    for (CView* v : m_views) v->m_pDocument = nullptr;
    m_views.clear();
    // The call is virtual, so a single-document template also drops its m_pOnlyDoc here.
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The frames go first (their views leave this document as they are destroyed); the
    // document must not delete itself meanwhile.
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    std::vector<HWND> frames;
    // Several views may share a frame, so each frame is listed once. The list is complete before
    // anything is destroyed, because dying views remove themselves from m_views.
    for (CView* v : m_views) {
        CFrameWnd* f = v->GetParentFrame();
        if (f && f->m_hWnd && std::find(frames.begin(), frames.end(), f->m_hWnd) == frames.end())
            frames.push_back(f->m_hWnd);
    }
    // Destroying one frame can take a later one with it, hence the check on each handle.
    for (HWND h : frames)
        if (::IsWindow(h)) ::DestroyWindow(h);
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // Nothing may touch the object after this line.
    if (m_bAutoDelete) delete this;
}

void CDocument::AddView(CView* pView)
{
    if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end()) return;
    // A view belongs to one document at a time. RemoveView clears its pointer, so the new link is
    // set afterwards.
    if (pView->m_pDocument && pView->m_pDocument != this) pView->m_pDocument->RemoveView(pView);
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_views.begin(), m_views.end(), pView);
    // A view that is not listed here keeps its pointer, which may lead to another document.
    if (it == m_views.end()) return;
    m_views.erase(it);
    pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // Iterating over a copy keeps the loop valid when an OnUpdate adds or removes views.
    std::vector<CView*> views = m_views;
    for (CView* v : views)
        if (v != pSender) v->OnUpdate(pSender, lHint, pHint);
}

// ---------------------------------------------------------------------------------------------
// CView

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) cs.lpszClass = AfxViewWndClass();
    if (cs.style & WS_BORDER) {
        cs.style &= ~WS_BORDER;
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // CFormView supplies its context through the member, since a dialog's creation parameter is
    // something else. For other views lpCreateParams must be null or a CCreateContext, as the cast
    // checks nothing.
    CCreateContext* ctx = m_pContextForCreate ? m_pContextForCreate : (CCreateContext*)lpcs->lpCreateParams;
    // The context may live on the creator's stack, as in CreateNewFrame, so the pointer is not
    // kept.
    m_pContextForCreate = nullptr;
    if (ctx && ctx->m_pCurrentDoc) ctx->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* f = GetParentFrame();
    // The view is deleted in PostNcDestroy, so the frame must drop its pointer before that.
    if (f && f->GetActiveView() == this) f->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::OnPaint()
{
    // Constructing the paint DC validates the update region even if OnDraw draws nothing;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CView::OnDraw(CDC*) {}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int r = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (r == MA_NOACTIVATE || r == MA_NOACTIVATEANDEAT) return r;
    if (CFrameWnd* f = GetParentFrame()) {
        // A click on the view that is already active still calls OnActivateView, which brings the
        // focus back from elsewhere in the frame.
        if (f->GetActiveView() != this)
            f->SetActiveView(this);
        else
            OnActivateView(TRUE, this, this);
    }
    return r;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (!bActivate || pActivateView != this || !m_hWnd) return;
    HWND focus = ::GetFocus();
    // Focus on a child, such as an edit field in a form, stays where it is.
    if (focus != m_hWnd && !::IsChild(m_hWnd, focus)) ::SetFocus(m_hWnd);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // Read before the handlers run, so that no member is needed afterwards.
    CDocument* doc = m_pDocument;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return doc && doc->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Views must therefore be allocated with new, and no code may use one after its window is
// destroyed.
void CView::PostNcDestroy() { delete this; }

// ---------------------------------------------------------------------------------------------
// CFormView

IMPLEMENT_DYNAMIC(CFormView, CView)

BEGIN_MESSAGE_MAP(CFormView, CView)
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)) {}
// Just the pointer is stored, so a string name must stay valid until Create has loaded the
// template.
CFormView::CFormView(LPCSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}
CFormView::CFormView(LPCDLGTEMPLATE lpTemplate) : m_lpTemplate(lpTemplate) {}

BOOL CFormView::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    LPCDLGTEMPLATE t = m_lpTemplate ? m_lpTemplate : AfxLoadDialogTemplate(m_lpszTemplateName);
    AfxDialogTemplateInfo info;
    if (!t || !pParentWnd || !AfxParseDialogTemplate(t, info) || !(info.style & WS_CHILD)) return FALSE;
    // The dialog's own creation parameter is not ours: the context goes through a member.
    m_pContextForCreate = pContext;
    // A failed creation can end in PostNcDestroy, which deletes this view. The guard is asked
    // before any member is touched again.
    CWndLifeGuard guard(this);
    HWND h = AfxCreateDialogWindow(this, t, pParentWnd->m_hWnd);
    if (!guard.IsAlive()) return FALSE;
    // Covers the case where OnCreate did not run and so did not clear it.
    m_pContextForCreate = nullptr;
    if (!h) return FALSE;
    ::SetWindowLongPtrA(h, GWLP_ID, (LONG_PTR)nID);
    // The window gets its styles from the template, so the border requested in dwStyle is added
    // afterwards.
    if (dwStyle & WS_BORDER) ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    ::SetWindowPos(h, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (dwStyle & WS_VISIBLE) ::ShowWindow(h, SW_SHOWNOACTIVATE);
    return TRUE;
}

LRESULT CFormView::HandleInitDialog(WPARAM, LPARAM) { return FALSE; }  // no default focus

void CFormView::OnSetFocus(CWnd*)
{
    // The focus stays on the form itself (the dialog default would hand it to a control).
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    // IsDialogMessage handles keys such as Tab and the arrows. TRUE means the message is already
    // processed and must not be dispatched again.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd)
        return ::IsDialogMessageA(m_hWnd, pMsg);
    return FALSE;
}

void CFormView::OnInitialUpdate()
{
    // Runs first so that an OnUpdate override finds the controls already filled.
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

// ---------------------------------------------------------------------------------------------
// Document templates

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    m_strDocStrings.LoadString(nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int start = 0;
    // Skips one newline per index. With "Title\nDoc\nNew" and index 2, start goes from 0 to 6 to
    // 10, and the rest, "New", is returned. Index 3 finds no newline and gives FALSE, as does an
    // empty field.
    for (int i = 0; i < (int)index; ++i) {
        int nl = m_strDocStrings.Find('\n', start);
        if (nl < 0) return FALSE;
        start = nl + 1;
    }
    int end = m_strDocStrings.Find('\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !rString.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* o = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    if (!o) return nullptr;
    // A runtime class can create any CObject, so the type is checked before the static_cast.
    if (!o->IsKindOf(RUNTIME_CLASS(CDocument))) {
        delete o;
        return nullptr;
    }
    CDocument* doc = static_cast<CDocument*>(o);
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext ctx;
    ctx.m_pCurrentFrame = pOther;
    ctx.m_pCurrentDoc = pDoc;
    ctx.m_pNewViewClass = m_pViewClass;
    ctx.m_pNewDocTemplate = this;

    CObject* o = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    if (!o) return nullptr;
    if (!o->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        delete o;
        return nullptr;
    }
    CFrameWnd* frame = static_cast<CFrameWnd*>(o);
    // The views read the main window while the frame's window is being created.
    CWinApp* app = AfxGetApp();
    // Remembered so that a failure takes back just the assignment made here.
    bool becomesMain = app && !app->m_pMainWnd;
    if (becomesMain) app->m_pMainWnd = frame;
    CWndLifeGuard guard(frame);
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &ctx)) {
        if (becomesMain && app->m_pMainWnd == frame) app->m_pMainWnd = nullptr;
        if (guard.IsAlive()) delete frame;  // its window never came to life
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (CDocument* doc = m_pOnlyDoc) {
        // Both links are cut before the delete, so ~CDocument does not call back into this
        // half-destroyed template.
        m_pOnlyDoc = nullptr;
        doc->m_pDocTemplate = nullptr;
        delete doc;
    }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    // A document held before is not deleted, so the slot should be free; OpenDocumentFile creates
    // one just in that case.
    m_pOnlyDoc = pDoc;
    CDocTemplate::AddDocument(pDoc);
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
    CDocTemplate::RemoveDocument(pDoc);
}

void CSingleDocTemplate::CloseAllDocuments(BOOL)
{
    // When the document deletes itself, its destructor clears m_pOnlyDoc through RemoveDocument.
    if (m_pOnlyDoc) m_pOnlyDoc->OnCloseDocument();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR, BOOL bMakeVisible)
{
    if (m_pOnlyDoc) {
        // The single document is reused; its frame and views stay as they are.
        return m_pOnlyDoc->OnNewDocument() ? m_pOnlyDoc : nullptr;
    }
    CDocument* doc = CreateNewDocument();
    if (!doc) return nullptr;
    BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;  // a frame failing half-way must not take the document along
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    // CreateNewFrame has already disposed of the frame, which leaves the document to undo.
    if (!frame) {
        RemoveDocument(doc);
        delete doc;
        return nullptr;
    }
    if (!doc->OnNewDocument()) {
        CWinApp* app = AfxGetApp();
        // Cleared first so that nothing reaches the dying frame as the main window.
        if (app && app->m_pMainWnd == frame) app->m_pMainWnd = nullptr;
        frame->DestroyWindow();  // the frame and its views delete themselves
        RemoveDocument(doc);
        delete doc;
        return nullptr;
    }
    // From here on, closing the last frame may delete the document.
    doc->m_bAutoDelete = autoDelete;
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

// ---------------------------------------------------------------------------------------------
// The application's documents

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate) m_templates.push_back(pTemplate);
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    // The downcast relies on the list holding document templates, which is what AddDocTemplate
    // puts in.
    return m_templates.empty() ? nullptr : static_cast<CDocTemplate*>(m_templates.front());
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    // Copied so that closing documents may change the list during the loop.
    std::vector<CCmdTarget*> templates = m_templates;
    for (CCmdTarget* t : templates) static_cast<CDocTemplate*>(t)->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* t = GetFirstDocTemplate()) t->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() { OnFileNew(); }

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileOpen:  // a named file opens a new document: there is no file content
        // The command route goes first, so a handler mapped to ID_FILE_NEW replaces the default.
        if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr)) OnFileNew();
        break;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    default:
        return FALSE;
    }
    // OnFileNew returns nothing, so success is judged by whether a main window exists.
    return m_pMainWnd != nullptr;
}
