#pragma once
#include "framework/Wnd.h"

// The common tooltip control. A tool is a window (identified by its handle, the whole client
// area) or a rectangle of a window with an id. Texts are copied by the control. The window is
// destroyed with the object.
class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    ~CToolTipCtrl() override;

    // A tooltip owned by pParentWnd (TTS_ALWAYSTIP: also while the owner is inactive).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // rect null: the tool is pWnd itself (its handle; the whole client area); else the
    // rectangle of pWnd's client area with nIDTool.
    BOOL AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    // The tool's text (empty when there is no such tool).
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    int GetToolCount() const;
    void Activate(BOOL bActivate);
    // Hands a mouse message to the control so it can show or hide the tip.
    void RelayEvent(LPMSG lpMsg);

private:
    void FillInToolInfo(TTTOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};
