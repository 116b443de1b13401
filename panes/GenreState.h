#pragma once
// Which genre the panes show, shared by the album pane, the file lists and the play list.
#include "library/MediaRecord.h"

// The genre the file-list panel (and with it the play list) shows: 0 music, 1 image, 2 video.
extern int g_nCurGenre;
// The genre of the album pane; equal to g_nCurGenre except while a genre switch runs.
extern int g_nAlbumGenre;
// The record last added to or taken out of the play list by a check-box click in a file list;
// the play-list panel mirrors that change.
extern CMediaFileEntry g_lastToggledEntry;
