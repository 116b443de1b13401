/*
 * Keeps one linked list of media records per genre in g_GenrePlayLists and moves the lists between
 * memory, album and disk. Loading takes each genre's records from its file, or copies the checked
 * album records when that file cannot be opened. Both routes free the old list first, so the heads
 * must be null or valid by then. Saving only walks the lists and leaves them as they were.
 */
#include "library/PlayListStore.h"
#include "library/AlbumStore.h"
#include "library/DataFiles.h"
#include <string.h>

GenrePlayList g_GenrePlayLists[GENRE_COUNT];

void CPlayListStore::ClearPlayLists()
{
    for (GenrePlayList& list : g_GenrePlayLists) {
        list.nCount = 0;
        list.pHead = nullptr;
    }
}

void CPlayListStore::LoadPlayLists()
{
    // TRUE from LoadPlayList means that the file was opened, not that it held records. A file with
    // a bad head therefore gives an empty list and is not replaced by the default one.
    for (int genre = 0; genre < GENRE_COUNT; ++genre)
        if (!LoadPlayList(genre)) BuildDefaultPlayList(genre);
}

BOOL CPlayListStore::LoadPlayList(int genre)
{
    if (!IsValidGenre(genre)) return FALSE;
    CDataFileReader file(g_playListFile);
    if (!file.Open(GetPlayListFilePath(genre, FALSE))) return FALSE;
    // Done only after the open succeeded, so a genre without a file still has its old list when
    // FALSE is returned.
    FreePlayList(genre);

    GenrePlayList& list = g_GenrePlayLists[genre];
    int32_t count = 0, recordSize = 0;
    if (!file.ReadInt32(&count) || !file.ReadInt32(&recordSize)) return TRUE;
    if (recordSize != MEDIA_RECORD_IMAGE_SIZE) return TRUE;
    // link is the address of the pointer to fill next: first pHead, then the pNext of the last
    // record. This keeps the file's order and needs no special case for the first record.
    CMediaFileEntry** link = &list.pHead;
    BYTE image[MEDIA_RECORD_IMAGE_SIZE];
    for (int32_t i = 0; i < count; ++i) {
        if (!file.Read(image, sizeof image)) break;
        CMediaFileEntry* entry = NewMediaFileEntry();
        if (!entry) break;
        LoadRecordImage(image, *entry);
        memset(entry->szPlayTime, 0, sizeof entry->szPlayTime);  // filled again by the lists
        *link = entry;
        link = &entry->pNext;
        ++list.nCount;
    }
    return TRUE;
}

void CPlayListStore::BuildDefaultPlayList(int genre)
{
    if (!IsValidGenre(genre)) return;
    FreePlayList(genre);
    GenrePlayList& list = g_GenrePlayLists[genre];
    const GenreGroupList* groups = GetGenreGroupList(g_nGroupingMode[genre], genre);
    CMediaFileEntry** link = &list.pHead;
    for (CFileGroup* g = groups ? groups->pHead : nullptr; g; g = g->pNext) {
        for (CMediaFileEntry* e = g->pHead; e; e = e->pNext) {
            if (!e->bChecked) continue;
            CMediaFileEntry* copy = NewMediaFileEntry();
            if (!copy) return;
            *copy = *e;
            // The mark that selected the album record must not carry over as a choice for playing.
            copy->bChecked = 0;
            // The assignment also copied the album's link. Left in the last copy, it would run the
            // play list on into album records, and FreePlayList would free them.
            copy->pNext = nullptr;
            *link = copy;
            link = &copy->pNext;
            ++list.nCount;
        }
    }
}

BOOL CPlayListStore::SavePlayList(int genre)
{
    if (!IsValidGenre(genre)) return FALSE;
    const GenrePlayList& list = g_GenrePlayLists[genre];
    // The head states the records actually walked, whatever nCount says.
    int32_t count = 0;
    // The count stands before the records in the file, so the list is walked once to count and
    // once to write.
    for (CMediaFileEntry* e = list.pHead; e; e = e->pNext) ++count;

    CDataFileWriter file(g_playListFile);
    if (!file.Begin(GetPlayListFilePath(genre, TRUE))) return FALSE;
    file.WriteInt32(count);
    file.WriteInt32(MEDIA_RECORD_IMAGE_SIZE);
    BYTE image[MEDIA_RECORD_IMAGE_SIZE];
    for (CMediaFileEntry* e = list.pHead; e; e = e->pNext) {
        StoreRecordImage(*e, image);
        if (!file.Write(image, sizeof image)) break;
    }
    return file.Commit();
}

BOOL CPlayListStore::SavePlayLists(int* pnFailedGenres)
{
    int failed = 0;
    // A failure does not end the loop. If genres 0 and 2 fail, failed becomes 1 | 4 = 5.
    for (int genre = 0; genre < GENRE_COUNT; ++genre)
        if (!SavePlayList(genre)) failed |= 1 << genre;
    if (pnFailedGenres) *pnFailedGenres = failed;
    return failed == 0;
}

void CPlayListStore::FreePlayList(int genre)
{
    if (!IsValidGenre(genre)) return;
    FreeMediaFileEntries(g_GenrePlayLists[genre].pHead);
    g_GenrePlayLists[genre].pHead = nullptr;
    g_GenrePlayLists[genre].nCount = 0;
}

void CPlayListStore::FreeAllPlayLists()
{
    for (int genre = 0; genre < GENRE_COUNT; ++genre) FreePlayList(genre);
}
