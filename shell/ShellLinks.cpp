#include "shell/ShellLinks.h"
#include "shell/MenuView.h"

void InstallShellLinks(FrameLinks& links)
{
    // Each part of this folder that the frame reaches sets its link and pane class here.
    links.buttonBar = GetButtonBarLink();
    links.paneClasses[kPaneButtonBar] = RUNTIME_CLASS(CMenuView);
}
