#include "panes/PaneFrame.h"
#include "controls/FontManager.h"
#include "controls/HostKeys.h"
#include "controls/Sibling.h"
#include "framework/Pump.h"
#include "framework/Wnd.h"

namespace {
IPaneFrame s_standIn;
IPaneFrame* s_frame = nullptr;
}

HWND IPaneFrame::GetHostWindow() const
{
    return g_hHostWnd;
}

void IPaneFrame::NotifyHostOfClick(POINT pt)
{
    // Each coordinate is packed into 16 bits: (300, 40) travels as 0x0028012C.
    if (HWND host = GetHostWindow())
        SendToSibling(host, WM_SIBLING_COMMAND, SIBCMD_USER_ACTION, MAKELPARAM(pt.x, pt.y));
}

void IPaneFrame::PassEscapeToHost()
{
    // The key is posted, so this call does not wait for the host to process it.
    if (HWND host = GetHostWindow()) {
        ::SetForegroundWindow(host);
        ::PostMessageA(host, WM_KEYDOWN, VK_ESCAPE, 0);
    }
}

void IPaneFrame::PassTabKey()
{
    if (IsShiftDown())
        FocusPrevWindow();
    else
        FocusNextWindow();
}

int IPaneFrame::ShowNotice(int nNotice, int nVariant)
{
    return GiveNoticeTo(GetHostWindow(), nNotice, nVariant);
}

HWND IPaneFrame::GetPaneWindow(int nPane) const
{
    switch (nPane) {
    case PANE_BUTTON_BAR: return GetButtonBarWindow();
    case PANE_ALBUM: return GetAlbumPaneWindow();
    default: return nullptr;
    }
}

void IPaneFrame::ShowFixedMessage(const wchar_t* text)
{
    HWND owner = ::GetActiveWindow();
    CWaitScope wait;  // the box's loop dispatches the program's messages
    ::MessageBoxW(owner, text, L"KYZL", MB_OK);
}

HFONT IPaneFrame::GetProgramFont() const
{
    return (HFONT)g_sharedFont.m_hObject;
}

IPaneFrame* GetPaneFrame()
{
    return s_frame ? s_frame : &s_standIn;
}

void SetPaneFrame(IPaneFrame* pFrame)
{
    // Only the pointer is kept: a frame must be unregistered with null before it is destroyed.
    s_frame = pFrame;
}

BOOL HandlePaneEscOrShift(IPaneFrame* frame, const MSG* pMsg)
{
    const bool down = pMsg->message == WM_KEYDOWN, up = pMsg->message == WM_KEYUP;
    // Esc acts on release; HandlePaneNavigationKey swallows the press.
    if (up && pMsg->wParam == VK_ESCAPE) {
        frame->PassEscapeToHost();
        return TRUE;
    }
    if ((down || up) && pMsg->wParam == VK_SHIFT) {
        frame->SetShiftDown(down);
        return TRUE;
    }
    return FALSE;
}

BOOL HandlePaneNavigationKey(IPaneFrame* frame, const MSG* pMsg)
{
    // The host's arrow keys are turned away before the switch, which would otherwise move the
    // focus.
    if (pMsg->message != WM_KEYDOWN || IsHostArrowKey(pMsg)) return FALSE;
    switch (pMsg->wParam) {
    case VK_TAB:
        if (frame->IsShiftDown())
            frame->FocusPrevWindow();
        else
            frame->FocusNextWindow();
        return TRUE;
    case VK_RETURN: frame->ActivateFocusedItem(); return TRUE;
    case VK_RIGHT: frame->MoveFocusRight(); return TRUE;
    case VK_LEFT: frame->MoveFocusLeft(); return TRUE;
    case VK_ESCAPE: return TRUE;
    }
    return FALSE;
}
