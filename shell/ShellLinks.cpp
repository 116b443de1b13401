#include "shell/ShellLinks.h"

void InstallShellLinks(FrameLinks& links)
{
    // Each part of this folder that the frame reaches sets its link and pane class here.
    (void)links;
}
