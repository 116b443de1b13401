/*
 * Empties the library through the stores' own freeing methods, then zeroes its per-genre numbers.
 */
#include "library/MediaLibrary.h"

void ResetMediaLibrary()
{
    CAlbumStore().FreeAlbumSets();
    CPlayListStore().FreeAllPlayLists();
    CExtFileInfo().ClearExtTable();
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        g_nGroupingMode[genre] = 0;
        g_nNewRegistrations[genre] = 0;
    }
}
