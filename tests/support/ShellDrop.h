#pragma once
// Files "dropped from the shell" without a shell: a DROPFILES block in global memory, as the
// shell hands it to a window with WM_DROPFILES. The receiver frees it (DragFinish).
#include "framework/Win.h"
#include <string>
#include <vector>

// A drop of wide paths (each converted to the ANSI code page by the ANSI query functions).
HGLOBAL MakeShellDrop(const std::vector<std::wstring>& paths, POINT pt = POINT{0, 0});
// Wide text of an ANSI path.
std::wstring WidePath(const char* path);
// Posts WM_DROPFILES with a new drop of these paths to a window and lets it run; as the shell,
// only to a window that accepts dropped files (a failure when it does not).
void DropFilesOn(HWND wnd, const std::vector<std::wstring>& paths);
