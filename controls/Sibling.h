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
#define SIBCMD_DOCK_PANE_SIZE 4       // the dock pane's new size: MAKELPARAM(width, height)
#define WM_SIBLING_QUERY_SAVE (WM_USER + 604)

// The rest of the commands: the dock pane's window handle (the host asked for it), and the end
// of the checked entries reached in no-repeat mode.
#define SIBCMD_DOCK_PANE_HWND 2
#define SIBCMD_PLAY_END 13

// A sibling's request: wParam the request code (SiblingRequest), lParam its argument.
#define WM_SIBLING_REQUEST (WM_USER + 602)
// The host chooses the button bar's set: wParam 0, 1 or 2.
#define WM_SET_BUTTON_SIZE (WM_USER + 4131)

// WM_COPYDATA from the host: the file it now plays, a file to take out of the album and the play
// list (both a NUL-terminated path), and a play-list entry's check mark (a 260-byte path field
// followed by the check byte).
#define COPYDATA_NOW_PLAYING 3
#define COPYDATA_DELETE_FILE 4
#define COPYDATA_SET_CHECK 5
