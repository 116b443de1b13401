#pragma once
#include "library/MediaRecord.h"

// One play list per genre. Its records are ordinary media records owned by the list; in a
// play-list record bChecked means checked for playing. nCount equals the records linked.
struct GenrePlayList {
    int32_t nCount = 0;
    CMediaFileEntry* pHead = nullptr;
};

extern GenrePlayList g_GenrePlayLists[GENRE_COUNT];

// Clears, loads, builds, saves and frees the play lists. Holds no data: it acts on
// g_GenrePlayLists and g_playListFile.
//
// The file of a genre, little-endian: int32 record count, int32 record size (2144), then the
// records as 2144-byte record images in list order.
class CPlayListStore {
public:
    virtual ~CPlayListStore() = default;

    // Sets every list to empty without freeing anything (once, at start-up).
    void ClearPlayLists();
    // Reads the three play-list files (after the album is loaded). A genre without a file gets
    // its list built from the album. A head stating another record size than 2144 leaves the
    // list empty; a short read keeps the records read completely. The stored play-time text is
    // not taken.
    void LoadPlayLists();
    // Replaces the genre's play list by unchecked copies of the album records that are marked
    // as in the play list, in album order (the genre's current grouping).
    void BuildDefaultPlayList(int genre);
    // Writes the three files, each through a temporary file. A genre whose file cannot be
    // written keeps its previous file and the others are still written. TRUE when all three were
    // written; the genres that failed are set as bits (1 << genre) in *pnFailedGenres.
    BOOL SavePlayLists(int* pnFailedGenres = nullptr);
    // Frees the records of one play list and leaves it empty.
    void FreePlayList(int genre);
    // Frees the records of all three play lists and leaves them empty.
    void FreeAllPlayLists();

    // Reads one genre's file into its list (the list is emptied first). FALSE when the file
    // cannot be opened.
    BOOL LoadPlayList(int genre);
    // Writes one genre's file. FALSE when it could not be written (the old file stays).
    BOOL SavePlayList(int genre);
};
