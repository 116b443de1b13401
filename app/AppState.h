#pragma once
// Process-wide values of the application shell, shared by the frame and the panes.
#include "framework/Win.h"

// 1 when the command line asked for a hidden start (/D0).
extern BYTE g_bStartHidden;
// Where the host's play window is: 1 docked in the dock pane, 2 popped out.
extern int g_nDockState;
// The host plays from the play list (or a play request went to the player or a program).
extern int g_bPlaying;
// Per genre: the play position in the play list.
extern int g_nPlayIndex[3];
// Per genre: the current connection program (its position in the genre's list, counted from 1;
// 0 = none).
extern int g_nConnProgPos[3];
// A stored program position checked against the genre's program count: the position when it is
// 1..count, else 0 (no program). The profile is outside input.
int CheckedProgramPosition(int position, int count);
