#include "panes/PaneFrame.h"
#include "framework/Wnd.h"
#include "res/resource.h"

namespace {
IPaneFrame s_standIn;
IPaneFrame* s_frame = nullptr;
}

void IPaneFrame::ShowNotice(int nNotice)
{
    // Without a host program a notice is a message box with the notice's text.
    if (nNotice == NOTICE_NO_EXTENSION_TO_SEARCH) AfxMessageBox(IDS_NO_EXTENSION_TO_SEARCH, MB_OK);
}

IPaneFrame* GetPaneFrame()
{
    return s_frame ? s_frame : &s_standIn;
}

void SetPaneFrame(IPaneFrame* pFrame)
{
    s_frame = pFrame;
}
