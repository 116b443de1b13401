#include "panes/GenreState.h"

int g_nAlbumGenre = GENRE_MUSIC;
