#pragma once
// The hot keys' command ids sorted out: the host program's commands, which the frame forwards to
// the host, and the conditions under which each of the program's own hot keys acts.
#include "framework/Win.h"

// An id of the host's command set: 32776..32914 without the program's own ids of that range.
BOOL IsHostCommand(UINT nID);

// One of the program's own hot keys (the ids the frame handles itself, 32817 included).
BOOL IsProgramHotKey(UINT nID);

// What a hot key's conditions look at.
struct HotKeyState {
    BOOL bSearching = FALSE;       // a folder search runs
    int nWindowNo = 0;             // the frame's window number
    BOOL bSearchMode = FALSE;      // the file-list panel shows search results
    BOOL bInHost = FALSE;          // the program runs inside the host
    BOOL bPlayListPanel = FALSE;   // the play-list panel exists
};

// Whether the program's hot key `nID` acts: its conditions, checked in their order (not while
// searching, the window numbers, search mode only, not in the host). FALSE for other ids.
BOOL HotKeyApplies(UINT nID, const HotKeyState& state);
