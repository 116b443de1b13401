#pragma once
// Which genre the panes show, shared by the album pane, the file lists and the play list.
#include "panes/MediaListState.h"

// The genre of the album pane; equal to g_nCurGenre except while a genre switch runs.
extern int g_nAlbumGenre;
