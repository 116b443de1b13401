// The program's one application object: the framework's WinMain runs it. The frame's links get
// the parts of the shell before anything runs.
#include "app/KYZLApp.h"
#include "shell/ShellLinks.h"

namespace {
const bool s_shellLinked = (InstallShellLinks(GetFrameLinks()), true);
}

CKYZLApp theApp;
