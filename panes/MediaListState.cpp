/*
 * Start values of the shared list state: music in detail view, live lists, Enter registering
 * first.
 */
#include "panes/MediaListState.h"

int g_nCurGenre = GENRE_MUSIC;
int g_nViewMode = VIEW_MODE_DETAIL;
BYTE g_bShowSearchSnapshot = 0;
BYTE g_bMarkSearchResults = 0;
int g_bRegistrationFull[GENRE_COUNT] = {};
CMediaFileEntry g_lastToggledEntry;
int g_bEnterRegisters = 1;
int g_bEmptyGroupShown = 0;
char g_szEmptyGroupName[128] = {};
CListCtrl* g_pPlayListCtrl = nullptr;
