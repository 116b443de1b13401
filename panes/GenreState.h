#pragma once
// Which genre the panes show, shared by the album pane, the file lists and the play list. The
// current genre (g_nCurGenre) and the record a file-list check box last toggled
// (g_lastToggledEntry) are among the media lists' values.
#include "panes/MediaListState.h"

// The genre of the album pane; equal to g_nCurGenre except while a genre switch runs.
extern int g_nAlbumGenre;
