#pragma once
#include "framework/Win.h"

// The sibling programs: the host program that may run KYZL inside itself and the player
// program beside it. The sibling protocol finds their windows and sets these handles (0 while
// unknown); the controls read them to tell the siblings of what the user does.
extern HWND g_hHostWnd;
extern HWND g_hPlayerWnd;
extern BYTE g_bInHost;   // KYZL runs inside the host program

// The command message to a sibling: wParam a command code, lParam its argument.
#define WM_SIBLING_COMMAND (WM_USER + 601)
#define SIBCMD_UNDOCK_PLAY_WINDOW 3   // the host pops its play window out of the dock pane
#define SIBCMD_SET_REPEAT_MODE 5      // the play list's repeat mode (0 repeat, 1 no repeat)
#define SIBCMD_PLAYLISTS_PUBLISHED 6  // the play lists are in the shared section now
#define SIBCMD_SHOW_NOTICE 9          // the host shows a notice of ours: lParam its number
#define SIBCMD_USER_ACTION 10         // the user pressed something in KYZL
#define SIBCMD_DOCK_PLAY_WINDOW 11    // the host docks its play window into the dock pane
#define SIBCMD_SET_GENRE 14           // the genre to play: lParam 0 music, 1 image, 2 video
#define SIBCMD_PLAYLISTS_CHANGED 15   // a check mark changed; the lists are in the shared section

// WM_COPYDATA to the host: a file to play (dwData), its path in a 260-byte field, alone or
// after an int32 value (HOST_PLAY_DATA).
#define COPYDATA_PLAY_FILE 2

// How long a sibling may take to answer before it counts as hung.
const UINT kSiblingSendTimeoutMs = 2000;

// The one way a message goes to a sibling: sent synchronously, so the sibling has handled it
// when the call returns, but never to a null handle or a window that no longer exists, and
// given up when the sibling does not answer within the time-out (or is already known to hang).
// TRUE when the sibling handled the message; its answer in *result.
BOOL SendToSibling(HWND target, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr,
                   UINT timeoutMs = kSiblingSendTimeoutMs);

// Tells the host window, when it is known, that the user pressed a button.
void NotifyHostOfUserAction();

// The dock pane's commands to the host, and the host's question whether to save (answered by
// the save dialog's result: IDOK save, IDCANCEL do not, 0 nothing was changed).
#define SIBCMD_UNDOCK_PLAY_WINDOW 3   // the host pops its play window out of the dock pane
#define SIBCMD_DOCK_PANE_SIZE 4       // the dock pane's new size: MAKELPARAM(width, height)
#define WM_SIBLING_QUERY_SAVE (WM_USER + 604)
