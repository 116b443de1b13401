#include "panes/GenreState.h"

int g_nCurGenre = GENRE_MUSIC;
int g_nAlbumGenre = GENRE_MUSIC;
CMediaFileEntry g_lastToggledEntry;
