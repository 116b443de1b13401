#include "shell/ShellLinks.h"
#include "shell/MenuView.h"
#include "shell/PropertyView.h"

void InstallShellLinks(FrameLinks& links)
{
    // Each part of this folder that the frame reaches sets its link and pane class here.
    links.buttonBar = GetButtonBarLink();
    links.paneClasses[kPaneButtonBar] = RUNTIME_CLASS(CMenuView);
    links.propertyPane = GetPropertyPaneLink();
    links.paneClasses[kPaneProperty] = RUNTIME_CLASS(CPropertyView);
}
