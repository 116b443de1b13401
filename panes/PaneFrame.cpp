#include "panes/PaneFrame.h"
#include "controls/FontManager.h"
#include "controls/Sibling.h"
#include "framework/Wnd.h"
#include "res/resource.h"

#ifndef SIBCMD_SHOW_NOTICE
#define SIBCMD_SHOW_NOTICE 9  // the host shows a notice of ours: lParam its number
#endif

namespace {
IPaneFrame s_standIn;
IPaneFrame* s_frame = nullptr;

UINT NoticeText(int nNotice)
{
    switch (nNotice) {
    case NOTICE_NO_EXTENSION_TO_SEARCH: return IDS_NO_EXTENSION_TO_SEARCH;
    default: return 0;
    }
}
}

HWND IPaneFrame::GetHostWindow() const
{
    return g_hHostWnd;
}

void IPaneFrame::NotifyHostOfClick(POINT pt)
{
    if (HWND host = GetHostWindow())
        SendToSibling(host, WM_SIBLING_COMMAND, SIBCMD_USER_ACTION, MAKELPARAM(pt.x, pt.y));
}

void IPaneFrame::ShowNotice(int nNotice)
{
    if (HWND host = GetHostWindow()) {
        SendToSibling(host, WM_SIBLING_COMMAND, SIBCMD_SHOW_NOTICE, nNotice);
        return;
    }
    if (UINT text = NoticeText(nNotice)) AfxMessageBox(text, MB_OK);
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
    s_frame = pFrame;
}
