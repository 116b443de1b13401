/*
 * Runs one read of the album and play-list files on a worker thread and hands its result over
 * once. The thread handle doubles as the state: non-null means a read was started and not yet
 * joined.
 */
#include "library/AlbumPreload.h"
#include "library/AlbumStore.h"
#include "library/PlayListStore.h"

namespace {
HANDLE s_thread = nullptr;
BOOL s_loaded = FALSE;

DWORD WINAPI PreloadThread(LPVOID)
{
    s_loaded = ReadAlbumsAndPlayLists();
    return 0;
}

// Waits for the thread; TRUE when it loaded the files.
BOOL JoinPreload()
{
    if (!s_thread) return FALSE;
    ::WaitForSingleObject(s_thread, INFINITE);
    ::CloseHandle(s_thread);
    s_thread = nullptr;
    // Read after the wait, when the worker has finished writing it.
    BOOL loaded = s_loaded;
    s_loaded = FALSE;
    return loaded;
}
}  // namespace

BOOL ReadAlbumsAndPlayLists()
{
    CAlbumStore album;
    if (!album.AllocAlbumSets()) return FALSE;
    album.LoadGenreFiles();
    CPlayListStore playLists;
    playLists.ClearPlayLists();
    playLists.LoadPlayLists();
    return TRUE;
}

void StartAlbumPreload()
{
    if (s_thread) return;  // one is under way or not taken yet
    s_loaded = FALSE;
    // A failed creation leaves the handle null, so joining returns FALSE.
    s_thread = ::CreateThread(nullptr, 0, PreloadThread, nullptr, 0, nullptr);
}

BOOL TakePreloadedAlbums() { return JoinPreload(); }

void DropPreloadedAlbums()
{
    if (!JoinPreload()) return;
    CAlbumStore().FreeAlbumSets();
    CPlayListStore().FreeAllPlayLists();
}
