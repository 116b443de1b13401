#pragma once
// The Win32 headers as the whole program sees them: ANSI (the A functions), common controls,
// common dialogs, shell, multimedia. Every framework and program header includes this first, so
// the A/W name macros (LoadString -> LoadStringA, ...) apply the same way everywhere.
#include <windows.h>
#include <objbase.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include <mmsystem.h>
#include <stdint.h>

// Mouse coordinates from an LPARAM, sign-extended (windowsx.h is not used: its macros clash
// with member names such as SubclassWindow).
#ifndef GET_X_LPARAM
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#endif
