#pragma once
#include "framework/Framework.h"

// The album and play-list files of every genre read on a thread of their own while the program
// makes its windows: the album pane takes them then instead of reading them itself.
//
// Start it before anything else touches the album sets or the play lists and after anything
// that clears them; until the read is taken nothing else may touch them. A start while a read
// is under way or not taken yet does nothing.
void StartAlbumPreload();
// Waits for a started read and hands it over: TRUE when the album sets and play lists now hold
// the files' records, as AllocAlbumSets, LoadGenreFiles, ClearPlayLists and LoadPlayLists leave
// them; FALSE when no read was started, it was taken already, or the sets could not be made (the
// caller then reads the files itself).
BOOL TakePreloadedAlbums();
// Makes the album sets and reads the album and play-list files of every genre into them and the
// play lists (the album first: a genre without a play-list file gets its play list from the
// album). FALSE when the sets could not be made.
BOOL ReadAlbumsAndPlayLists();
// For the end of a run whose album pane never took the read: waits for it and frees what it
// loaded.
void DropPreloadedAlbums();
