/*
 * Runs dialogs built from resource or in-memory templates and moves values between their controls
 * and variables. The template is parsed for its window class, which the creation hook needs to tie
 * the new window to its object. WM_INITDIALOG leads to OnInitDialog, which fills the controls
 * through UpdateData. DoModal then pumps messages until EndDialog clears a flag in a record on
 * DoModal's own stack; OnOK gets there only after the controls have been saved. A handler may
 * delete the dialog meanwhile, so a life guard decides whether DoModal may still use its members.
 */
#include "framework/Dialog.h"
#include "framework/App.h"
#include "framework/Resources.h"
#include "framework/ThreadState.h"
#include <algorithm>
#include <stdlib.h>

// ---------------------------------------------------------------------------------------------
// Data exchange

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    // A failure does not roll back values that earlier items have already stored.
    return !dx.m_bFail;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Binding happens on the first exchange, normally the one in OnInitDialog, so an override can
    // use the control only after calling the base. Later exchanges stop here.
    if (rControl.m_hWnd) return;  // bound already
    if (!rControl.SubclassDlgItem((UINT)nIDC, pDX->m_pDlgWnd)) pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND c = pDX->PrepareCtrl(nIDC);
    if (!c) {
        pDX->Fail();
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        int n = ::GetWindowTextLengthA(c);
        char* buf = value.GetBuffer(n + 1);
        int got = ::GetWindowTextA(c, buf, n + 1);
        // The reported length may exceed the real text, so the string is cut to the count actually
        // copied.
        value.ReleaseBuffer(got >= 0 ? got : 0);
    } else {
        ::SetWindowTextA(c, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND c = pDX->PrepareCtrl(nIDC);
    if (!c) {
        pDX->Fail();
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        char buf[64] = "";
        ::GetWindowTextA(c, buf, (int)sizeof buf);
        char* end = nullptr;
        long v = strtol(buf, &end, 10);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        // Text left over after the number is refused: "12 " stores 12, while "12a" fails and keeps
        // the old value.
        if (end == buf || (end && *end)) {
            pDX->Fail();
            return;
        }
        value = (int)v;
    } else {
        char buf[32];
        wsprintfA(buf, "%d", value);
        ::SetWindowTextA(c, buf);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND c = pDX->PrepareCtrl(nIDC);
    if (!c) {
        pDX->Fail();
        return;
    }
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(c, BM_GETCHECK, 0, 0);
    else
        ::SendMessageA(c, BM_SETCHECK, (WPARAM)value, 0);
}

// ---------------------------------------------------------------------------------------------
// Templates

// A menu/class/title field of a template: 0x0000 none, 0xFFFF + ordinal, or a UTF-16 string.
static const WORD* SkipSzOrOrd(const WORD* p, std::string* text, bool* ordinal, WORD* value)
{
    if (*p == 0x0000) return p + 1;
    if (*p == 0xFFFF) {
        if (ordinal) *ordinal = true;
        if (value) *value = p[1];
        return p + 2;
    }
    std::wstring w;
    while (*p) w += (wchar_t)*p++;
    if (text) *text = AfxWideToAnsi(w.c_str());
    return p + 1;
}

// For a named class, windowClass points into info.className, so it is valid only while that info
// object lives and its className is unchanged.
bool AfxParseDialogTemplate(LPCDLGTEMPLATE lpTemplate, AfxDialogTemplateInfo& info)
{
    if (!lpTemplate) return false;
    const WORD* w = (const WORD*)lpTemplate;
    const WORD* p;
    if (w[0] == 1 && w[1] == 0xFFFF) {  // extended template
        const BYTE* b = (const BYTE*)lpTemplate;
        info.exStyle = *(const DWORD*)(b + 8);
        info.style = *(const DWORD*)(b + 12);
        // The style at 12 ends at 16; 2 bytes of item count and 8 of position and size put the
        // menu field at 26. The standard header has no version, signature or help ID, which gives
        // 18 below.
        p = (const WORD*)(b + 26);
    } else {
        info.style = lpTemplate->style;
        info.exStyle = lpTemplate->dwExtendedStyle;
        p = (const WORD*)((const BYTE*)lpTemplate + 18);
    }
    p = SkipSzOrOrd(p, nullptr, nullptr, nullptr);  // menu
    // SkipSzOrOrd sets these only for an ordinal field, so they need starting values.
    bool ordinal = false;
    WORD atom = 0;
    info.className.clear();
    SkipSzOrOrd(p, &info.className, &ordinal, &atom);
    if (ordinal)
        info.windowClass = MAKEINTATOM(atom);
    else if (!info.className.empty())
        info.windowClass = info.className.c_str();
    else
        info.windowClass = "#32770";
    return true;
}

LPCDLGTEMPLATE AfxLoadDialogTemplate(LPCSTR lpszTemplateName)
{
    return (LPCDLGTEMPLATE)AfxLoadResourceData(lpszTemplateName, RT_DIALOG);
}

// The dialog procedure behind the framework's window procedure: the object's map sees every
// message first, so this only answers "not handled".
static INT_PTR CALLBACK AfxDlgProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

HWND AfxCreateDialogWindow(CWnd* pWnd, LPCDLGTEMPLATE lpTemplate, HWND hWndParent)
{
    AfxDialogTemplateInfo info;
    if (!pWnd || pWnd->m_hWnd || !AfxParseDialogTemplate(lpTemplate, info)) return nullptr;
    // Read before the hook is added, because handlers that run during creation may create windows
    // of their own.
    size_t depth = AfxInCreationDepth();
    AfxHookWindowCreate(pWnd, info.windowClass, hWndParent);
    HWND h = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), lpTemplate, hWndParent, AfxDlgProc, 0);
    bool attached = AfxUnhookWindowCreate(depth);
    if (h && !attached) {
        TRACE("dialog window %p was not recognised at creation; attached afterwards\n", (void*)h);
        pWnd->SubclassWindow(h);
    }
    return h;
}

// ---------------------------------------------------------------------------------------------
// CDialog

struct CDialog::ModalState {
    bool running = true;
    // This is what DoModal returns when the window is destroyed or the object deleted without
    // EndDialog.
    INT_PTR result = IDCANCEL;
};

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pParentWnd(pParentWnd), m_nIDHelp(nIDTemplate)
{
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (m_pModal) {
        // Deleted while its modal loop runs: the loop ends and touches the object no more.
        m_pModal->running = false;
        m_pModal = nullptr;
    }
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDHelp = nIDTemplate;
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    LPCDLGTEMPLATE t = AfxLoadDialogTemplate(lpszTemplateName);
    return t ? CreateIndirect(t, pParentWnd) : FALSE;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (pParentWnd) m_pParentWnd = pParentWnd;
    return AfxCreateDialogWindow(this, lpDialogTemplate, pParentWnd ? pParentWnd->m_hWnd : nullptr) != nullptr;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    // Only the pointer is kept, so the template must stay in memory until DoModal has used it. It
    // takes precedence over a template name.
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

static HWND ModalOwner(CWnd* parent)
{
    // The owner gets disabled, so it has to be the top-level window; disabling just a child would
    // leave the rest of that window usable.
    if (parent && parent->m_hWnd) return ::GetAncestor(parent->m_hWnd, GA_ROOT);
    return AfxDefaultOwner();
}

INT_PTR CDialog::DoModal()
{
    // A dialog that already has a window or a running loop is refused with -1, as are a missing
    // template and a failed creation.
    if (m_hWnd || m_pModal) return -1;
    LPCDLGTEMPLATE t = m_lpDialogTemplate ? m_lpDialogTemplate : AfxLoadDialogTemplate(m_lpszTemplateName);
    if (!t) return -1;
    HWND owner = ModalOwner(m_pParentWnd);

    // The loop's state lives here, not in the object: a handler may delete the object.
    ModalState state;
    // Set before creation so that EndDialog works inside OnInitDialog. EndDialog(IDOK) there sets
    // running to false and result to 1; the window is then neither shown here nor pumped, and
    // DoModal returns 1.
    m_pModal = &state;
    CWndLifeGuard guard(this);
    HWND hDlg = AfxCreateDialogWindow(this, t, owner);
    if (!hDlg) {
        if (guard.IsAlive()) m_pModal = nullptr;
        return -1;
    }
    // Stays false when the owner was already disabled, for example by an outer modal dialog, so
    // that this dialog does not enable it too early on the way out.
    bool ownerDisabled = false;
    if (owner && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        ownerDisabled = true;
    }
    if (state.running && ::IsWindow(hDlg) && !::IsWindowVisible(hDlg)) ::ShowWindow(hDlg, SW_SHOWNORMAL);

    {
        AfxPumpScope depth;
        auto& running = AfxGetThreadState().modalDialogs;
        running.push_back(hDlg);
        while (state.running && ::IsWindow(hDlg)) {
            MSG m;
            BOOL r = ::GetMessageA(&m, nullptr, 0, 0);
            // GetMessage has taken WM_QUIT off the queue, so it is posted again with the same code
            // for the enclosing loop, which must end too.
            if (r == 0) {
                ::PostQuitMessage((int)m.wParam);
                state.result = IDCANCEL;
                break;
            }
            if (r == -1) continue;
            if (!AfxPreTranslateMessage(&m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageA(&m);
            }
        }
        auto it = std::find(running.begin(), running.end(), hDlg);
        if (it != running.end()) running.erase(it);
    }

    // The owner comes back first, so activation returns to it and not to another program.
    if (ownerDisabled && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
    if (owner && ::IsWindow(hDlg) && ::GetActiveWindow() == hDlg) ::SetActiveWindow(owner);
    // With the object gone, its members are off limits and the window is destroyed through the
    // local handle instead.
    if (guard.IsAlive()) {
        m_pModal = nullptr;
        if (m_hWnd) DestroyWindow();
    } else if (::IsWindow(hDlg)) {
        ::DestroyWindow(hDlg);
    }
    return state.result;
}

// A modal window is not destroyed here but by DoModal once its loop ends, so a handler can still
// read controls after this call.
void CDialog::EndDialog(int nResult)
{
    if (m_pModal) {
        m_pModal->result = nResult;
        m_pModal->running = false;
        if (m_hWnd) ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wakes the loop
    } else if (m_hWnd) {
        ::EndDialog(m_hWnd, nResult);
    }
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // In a modeless dialog the base does nothing, so closing it is left to an override.
    if (!m_pModal) return;
    // A failed exchange keeps the dialog open for another try; OnCancel skips the exchange and so
    // leaves the variables alone.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    if (!m_pModal) return;
    EndDialog(IDCANCEL);
}

// Gives keyboard messages to the dialog manager for Tab, arrows, Enter and Escape. TRUE means the
// message has already been processed, so the loop must not translate or dispatch it again.
BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd)
        return ::IsDialogMessageA(m_hWnd, pMsg);
    return FALSE;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // Unlike a plain SetFocus, this message also updates the default button; TRUE marks wParam as
    // a window handle.
    if (pWndCtrl && pWndCtrl->m_hWnd) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->m_hWnd, TRUE);
}
