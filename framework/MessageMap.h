#pragma once
#include "framework/Win.h"

// Message maps. A class lists the messages it handles between BEGIN_MESSAGE_MAP(cls, base) and
// END_MESSAGE_MAP(); its declaration carries DECLARE_MESSAGE_MAP(). Each entry holds a small
// static function (a lambda without captures) that unpacks WPARAM/LPARAM and calls the handler
// on the class named in BEGIN_MESSAGE_MAP, so handlers have their natural typed signatures.
// Lookup walks from the object's own class to its bases; the first matching entry wins and the
// message then counts as handled (no default processing unless the handler calls Default()).

class CCmdTarget;

// Calls one handler. For notifications wParam carries the LRESULT* of the result.
typedef LRESULT (*AFX_PMSG)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

enum AfxEntryKind : unsigned {
    AfxEntryEnd = 0,
    AfxEntryMessage,        // a window message (nMessage)
    AfxEntryRegistered,     // a registered message, id read from *pnRegistered when looked up
    AfxEntryCommand,        // WM_COMMAND: nID with notification code nCode (0: menu/accelerator/BN_CLICKED)
    AfxEntryNotify,         // WM_NOTIFY at the parent: nCode from control nID
    AfxEntryNotifyReflect,  // WM_NOTIFY reflected to the control that sent it: nCode
    AfxEntryCommandReflect  // WM_COMMAND reflected to the control that sent it: nCode
};

struct AFX_MSGMAP_ENTRY {
    unsigned kind;
    UINT nMessage;
    UINT nCode;
    UINT nID;
    const UINT* pnRegistered;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Marks message handlers in class declarations (documentation only).
#define afx_msg

#define DECLARE_MESSAGE_MAP()                                                  \
protected:                                                                     \
    static const AFX_MSGMAP* GetThisMessageMap();                              \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                 \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                            \
    {                                                                          \
        using ThisClass [[maybe_unused]] = theClass;                           \
        using TheBaseClass = baseClass;                                        \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                      \
            {AfxEntryEnd, 0, 0, 0, nullptr, nullptr}};                         \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                              &_messageEntries[0]};            \
        return &messageMap;                                                    \
    }

// An entry whose body sees `self` (the object as ThisClass*), `wParam` and `lParam`.
#define AFX_MAP_ENTRY(kind, msg, code, id, reg, ...)                           \
    {(kind), (UINT)(msg), (UINT)(code), (UINT)(id), (reg),                     \
     [](CCmdTarget* target_, [[maybe_unused]] WPARAM wParam,                   \
        [[maybe_unused]] LPARAM lParam) -> LRESULT {                           \
         [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(target_);  \
         __VA_ARGS__                                                           \
     }},
#define AFX_MSG_ENTRY(msg, ...) AFX_MAP_ENTRY(AfxEntryMessage, msg, 0, 0, nullptr, __VA_ARGS__)

// --- general entries -----------------------------------------------------------------------
// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) AFX_MSG_ENTRY(message, return self->memberFxn(wParam, lParam);)
// LRESULT fn(WPARAM, LPARAM); the id is read from the UINT variable when messages are matched
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                     \
    AFX_MAP_ENTRY(AfxEntryRegistered, 0, 0, 0, &(nMessageVariable),           \
                  return self->memberFxn(wParam, lParam);)
// void fn(): menu item, accelerator, or a button's BN_CLICKED
#define ON_COMMAND(id, memberFxn)                                              \
    AFX_MAP_ENTRY(AfxEntryCommand, WM_COMMAND, 0, id, nullptr, self->memberFxn(); return 0;)
// void fn(): a control's notification code through WM_COMMAND
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                 \
    AFX_MAP_ENTRY(AfxEntryCommand, WM_COMMAND, wNotifyCode, id, nullptr, self->memberFxn(); return 0;)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
// void fn(NMHDR*, LRESULT*) in the parent, by the control's id (reflection to the control comes first)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                  \
    AFX_MAP_ENTRY(AfxEntryNotify, WM_NOTIFY, wNotifyCode, id, nullptr,         \
                  self->memberFxn(reinterpret_cast<NMHDR*>(lParam), reinterpret_cast<LRESULT*>(wParam)); \
                  return 0;)
// void fn(NMHDR*, LRESULT*) in the control that sent the notification; *pResult goes back to it
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                              \
    AFX_MAP_ENTRY(AfxEntryNotifyReflect, WM_NOTIFY, wNotifyCode, 0, nullptr,   \
                  self->memberFxn(reinterpret_cast<NMHDR*>(lParam), reinterpret_cast<LRESULT*>(wParam)); \
                  return 0;)
// void fn() in the control that sent the WM_COMMAND notification
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                             \
    AFX_MAP_ENTRY(AfxEntryCommandReflect, WM_COMMAND, wNotifyCode, 0, nullptr, self->memberFxn(); return 0;)

// --- typed window messages -------------------------------------------------------------------
#define AFX_POINT_FROM(l) CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l))

#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, return (LRESULT)self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_NCCREATE() AFX_MSG_ENTRY(WM_NCCREATE, return (LRESULT)self->OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, self->OnNcDestroy(); return 0;)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, self->OnSize((UINT)wParam, (int)LOWORD(lParam), (int)HIWORD(lParam)); return 0;)
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;)
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;)
#define ON_WM_WINDOWPOSCHANGING() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;)
#define ON_WM_WINDOWPOSCHANGED() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, self->OnNcPaint(); return 0;)
#define ON_WM_ERASEBKGND()                                                     \
    AFX_MSG_ENTRY(WM_ERASEBKGND, CDC dc_; dc_.Attach((HDC)wParam);            \
                  BOOL r_ = self->OnEraseBkgnd(&dc_); dc_.Detach(); return (LRESULT)r_;)
// HBRUSH fn(CDC*, CWnd*, UINT nCtlColor) for all seven WM_CTLCOLORxxx messages
#define AFX_CTLCOLOR_ENTRY(m)                                                  \
    AFX_MSG_ENTRY(m, CDC dc_; dc_.Attach((HDC)wParam);                        \
                  HBRUSH b_ = self->OnCtlColor(&dc_, CWnd::FromHandle((HWND)lParam), (UINT)((m) - WM_CTLCOLORMSGBOX)); \
                  dc_.Detach(); return (LRESULT)b_;)
#define ON_WM_CTLCOLOR()                                                       \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORMSGBOX) AFX_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT)  \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX) AFX_CTLCOLOR_ENTRY(WM_CTLCOLORBTN)  \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORDLG) AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSCROLLBAR) \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC)
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle((HWND)wParam)); return 0;)
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle((HWND)wParam)); return 0;)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, self->OnTimer((UINT_PTR)wParam); return 0;)
#define AFX_MOUSE_ENTRY(m, fn) AFX_MSG_ENTRY(m, self->fn((UINT)wParam, AFX_POINT_FROM(lParam)); return 0;)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, self->OnMouseLeave(); return 0;)
#define ON_WM_MOUSEWHEEL()                                                     \
    AFX_MSG_ENTRY(WM_MOUSEWHEEL, return (LRESULT)self->OnMouseWheel((UINT)LOWORD(wParam), (short)HIWORD(wParam), AFX_POINT_FROM(lParam));)
#define ON_WM_CONTEXTMENU() AFX_MSG_ENTRY(WM_CONTEXTMENU, self->OnContextMenu(CWnd::FromHandle((HWND)wParam), AFX_POINT_FROM(lParam)); return 0;)
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY(WM_NCHITTEST, return self->OnNcHitTest(AFX_POINT_FROM(lParam));)
#define AFX_NCMOUSE_ENTRY(m, fn) AFX_MSG_ENTRY(m, self->fn((UINT)wParam, AFX_POINT_FROM(lParam)); return 0;)
#define ON_WM_NCMOUSEMOVE() AFX_NCMOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
// The hit-test code is a signed 16-bit value (HTERROR is -2).
#define ON_WM_SETCURSOR()                                                      \
    AFX_MSG_ENTRY(WM_SETCURSOR, return (LRESULT)self->OnSetCursor(CWnd::FromHandle((HWND)wParam), \
                  (UINT)(int)(short)LOWORD(lParam), (UINT)HIWORD(lParam));)
#define ON_WM_MOUSEACTIVATE()                                                  \
    AFX_MSG_ENTRY(WM_MOUSEACTIVATE, return (LRESULT)self->OnMouseActivate(CWnd::FromHandle((HWND)wParam), \
                  (UINT)(int)(short)LOWORD(lParam), (UINT)HIWORD(lParam));)
#define AFX_SCROLL_ENTRY(m, fn)                                                \
    AFX_MSG_ENTRY(m, self->fn((UINT)LOWORD(wParam), (UINT)HIWORD(wParam),      \
                  lParam ? static_cast<CScrollBar*>(CWnd::FromHandle((HWND)lParam)) : nullptr); return 0;)
#define ON_WM_HSCROLL() AFX_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
#define AFX_KEY_ENTRY(m, fn) AFX_MSG_ENTRY(m, self->fn((UINT)wParam, (UINT)LOWORD(lParam), (UINT)HIWORD(lParam)); return 0;)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, return (LRESULT)self->OnGetDlgCode();)
// The command arrives unmasked: the low four bits are kept.
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, self->OnSysCommand((UINT)wParam, lParam); return 0;)
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, self->OnShowWindow((BOOL)wParam, (UINT)lParam); return 0;)
#define ON_WM_ACTIVATE()                                                       \
    AFX_MSG_ENTRY(WM_ACTIVATE, self->OnActivate((UINT)LOWORD(wParam), CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam)); return 0;)
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, self->OnEnable((BOOL)wParam); return 0;)
#define ON_WM_COPYDATA()                                                       \
    AFX_MSG_ENTRY(WM_COPYDATA, return (LRESULT)self->OnCopyData(CWnd::FromHandle((HWND)wParam), reinterpret_cast<COPYDATASTRUCT*>(lParam));)
#define ON_WM_DROPFILES() AFX_MSG_ENTRY(WM_DROPFILES, self->OnDropFiles((HDROP)wParam); return 0;)
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY(WM_SYSCOLORCHANGE, self->OnSysColorChange(); return 0;)
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, self->OnCancelMode(); return 0;)
#define ON_WM_CAPTURECHANGED() AFX_MSG_ENTRY(WM_CAPTURECHANGED, self->OnCaptureChanged(CWnd::FromHandle((HWND)lParam)); return 0;)
#define ON_WM_NCCALCSIZE()                                                     \
    AFX_MSG_ENTRY(WM_NCCALCSIZE, self->OnNcCalcSize((BOOL)wParam, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); return 0;)
// Owner-draw messages handled by the parent itself (controls with objects get them reflected
// first, see CWnd::DrawItem/MeasureItem).
#define ON_WM_DRAWITEM() AFX_MSG_ENTRY(WM_DRAWITEM, self->OnDrawItem((int)wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;)
#define ON_WM_MEASUREITEM() AFX_MSG_ENTRY(WM_MEASUREITEM, self->OnMeasureItem((int)wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE;)
