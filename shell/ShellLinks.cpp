#include "shell/ShellLinks.h"
#include "shell/ConfigDlg.h"

void InstallShellLinks(FrameLinks& links)
{
    // Each part of this folder that the frame reaches sets its link and pane class here.
    (void)links;
    // The property pane makes its configuration panel through this maker.
    SetConfigPanelMaker(CConfigDlg::MakePanel);
}
