#pragma once
// Which genre the panes show, shared by the album pane, the file lists and the play list. The
// current genre (g_nCurGenre) and the record a file-list check box last toggled
// (g_lastToggledEntry) are among the media lists' values.
#include "panes/MediaListState.h"

// The genre of the album pane; equal to g_nCurGenre except while a genre switch runs.
extern int g_nAlbumGenre;

// The genre-switch handshake between the album pane and the file-list panel: 0 idle, 1 a switch
// started by the album pane waits for the file-list panel, 2 a switch started by the file-list
// panel waits for the album pane.
extern int g_nGenreSyncState;
// A genre switch runs (cleared when the file list shows a group).
extern BYTE g_bGenreSwitchPending;
// The album pane's genre bar goes back to the file list's genre (a refused switch).
extern BYTE g_bRestoreGenreButton;
