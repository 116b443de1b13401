/*
 * Start values of the genre handshake: music shown, no switch running.
 */
#include "panes/GenreState.h"

int g_nAlbumGenre = GENRE_MUSIC;
int g_nGenreSyncState = 0;
BYTE g_bGenreSwitchPending = 0;
BYTE g_bRestoreGenreButton = 0;
