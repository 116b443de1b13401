#pragma once
#include "framework/Wnd.h"

// Dialog data exchange: DoDataExchange lists the controls; UpdateData(FALSE) fills them,
// UpdateData(TRUE) reads them back.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    BOOL m_bFail = FALSE;   // a value could not be taken (UpdateData then returns FALSE)
    HWND PrepareCtrl(int nIDC) const { return ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC); }
    void Fail() { m_bFail = TRUE; }
};

// Binds control nIDC to rControl (subclassing it) unless rControl already has a window.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);  // a non-number fails the exchange
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);

// What a dialog template says about the window it makes.
struct AfxDialogTemplateInfo {
    DWORD style = 0;
    DWORD exStyle = 0;
    LPCSTR windowClass = nullptr;  // "#32770" unless the template names a class
    std::string className;
};
bool AfxParseDialogTemplate(LPCDLGTEMPLATE lpTemplate, AfxDialogTemplateInfo& info);
// A dialog template of the interface language (chosen -> neutral -> any).
LPCDLGTEMPLATE AfxLoadDialogTemplate(LPCSTR lpszTemplateName);
// Creates a modeless dialog window from a template for pWnd, attached while it is created
// (pWnd sees WM_CREATE before the template's controls exist, then WM_INITDIALOG).
HWND AfxCreateDialogWindow(CWnd* pWnd, LPCDLGTEMPLATE lpTemplate, HWND hWndParent);

// The window of the innermost framework modal dialog (DoModal) running on this thread, or null.
HWND AfxGetModalDialog();

// A dialog window. Modeless: Create (WS_CHILD templates inside views, or popups); its
// OnOK/OnCancel do nothing, so Enter and Esc never end a panel. Modal: DoModal.
class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // For DoModal from an in-memory template (the template must outlive DoModal).
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog in its own loop (with the pre-translate walk) until EndDialog. The owner
    // (the parent's top-level window; without a parent the innermost modal dialog running on
    // this thread, else the main window) is
    // disabled meanwhile and enabled again before the dialog window is destroyed. A WM_QUIT
    // ends the dialog with IDCANCEL and is posted again. The object can run again afterwards.
    // -1 when the dialog could not be created.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);
    BOOL IsModal() const { return m_pModal != nullptr; }

    virtual BOOL OnInitDialog();  // base: UpdateData(FALSE), TRUE (default focus)
    virtual void OnOK();          // modal: UpdateData(TRUE), EndDialog(IDOK); modeless: nothing
    virtual void OnCancel();      // modal: EndDialog(IDCANCEL); modeless: nothing
    BOOL PreTranslateMessage(MSG* pMsg) override;  // dialog keyboard handling for key messages

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

    LPCSTR m_lpszTemplateName = nullptr;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;
    UINT m_nIDHelp = 0;

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    struct ModalState;
    ModalState* m_pModal = nullptr;
};
