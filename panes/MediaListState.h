#pragma once
// Values shared by the media lists (the file lists, their panel and the play list) and the panes
// that drive them. User-interface thread only.
#include "library/MediaRecord.h"

class CListCtrl;

enum {
    VIEW_MODE_PREVIEW = 0,   // icons with thumbnails
    VIEW_MODE_BRIEF = 1,     // a list of names
    VIEW_MODE_DETAIL = 2,    // report rows with columns
};

// The genre shown by the file-list pane and the play-list panel.
extern int g_nCurGenre;
// How the file lists show their rows (VIEW_MODE_...); detail at start.
extern int g_nViewMode;
// The file lists show the search results' snapshot set (1) or the live set (0).
extern BYTE g_bShowSearchSnapshot;
// Registrations are also marked in the shown search-result set (its records' check flag).
extern BYTE g_bMarkSearchResults;
// Per genre: a registration was refused because the album holds MAX_REGISTRATIONS files; the
// command that started it shows the limit and clears it.
extern int g_bRegistrationFull[GENRE_COUNT];
// The record an album row's check box last put into or took out of the play list.
extern CMediaFileEntry g_lastToggledEntry;
// Enter in an album-mode file list registers (1) or unregisters (0) the selection next.
extern int g_bEnterRegisters;
// A shown album group had no files: its name, as text (the album tree reads and clears this).
extern int g_bEmptyGroupShown;
extern char g_szEmptyGroupName[128];
// The play-list control while it exists.
extern CListCtrl* g_pPlayListCtrl;
