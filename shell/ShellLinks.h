#pragma once
// The parts of the main window that live in this folder (the button bar, the property pane with
// its panels, the About box) reach the frame through its links. InstallShellLinks puts them in:
// the program's entry calls it before the application runs, and tests that want the real parts
// call it on their own copy of the links.
#include "app/FrameLinks.h"

void InstallShellLinks(FrameLinks& links);
