#pragma once
// The three play lists handed to a sibling program (the host or the player) through the named
// shared section "IPC_KYAPP_KYZL", and the check marks the sibling hands back the same way.
//
// The section, little-endian, no padding: the three entry counts (music, image, video) as
// int32, then one 261-byte slot per play-list entry, genre after genre, in list order. A slot is
// the entry's path ("<folder>\<name>", cut to 259 bytes, NUL-terminated; the bytes after the
// NUL are not defined) followed by its play flag (0 not checked, else checked).
//
// Publishing creates the section anew with the current lists, tells the sibling while it is
// mapped (the send returns after the sibling has handled it) and closes it again, so the
// section lives only while the sibling reads it.
#include "library/PlayListStore.h"
#include <string>
#include <vector>

extern const char kSharedPlayListName[];  // "IPC_KYAPP_KYZL"

#pragma pack(push, 1)
struct SHARED_PLAYLIST_HEADER {
    int32_t nMusic;
    int32_t nImage;
    int32_t nVideo;
};
struct SHARED_PLAYLIST_SLOT {
    char path[260];
    BYTE checked;
};
#pragma pack(pop)
static_assert(sizeof(SHARED_PLAYLIST_HEADER) == 12, "the header is 12 bytes");
static_assert(sizeof(SHARED_PLAYLIST_SLOT) == 261, "a slot is 261 bytes");

// A record's path as siblings and connection programs get it: the folder, a backslash and the
// file name, whole.
std::string EntryPath(const CMediaFileEntry& entry);
// The same in a fixed 260-byte field: cut to 259 bytes (never half a double-byte character)
// and zero-filled.
void EntryPathField(const CMediaFileEntry& entry, char (&field)[260]);

// The section's image for the three lists: the counts, then the slots. A list is walked from
// its head for at most its count of records and ends early at a missing link; the counts
// written are the records walked.
std::vector<BYTE> BuildSharedPlayListImage(const GenrePlayList lists[GENRE_COUNT]);

// Takes the check bytes of a section image into the lists: the k-th slot of a genre sets the
// play flag (1 for any non-zero byte) of the k-th record of that genre's list; a list shorter
// than its slots keeps its own length. FALSE, with nothing changed, when the image is not whole
// (shorter than its header, a negative count, or fewer bytes than its counts need) or is not an
// answer to the lists published: some slot taken does not hold the path of the record it would
// set, as the published section had it. (The size a section is seen with is whole pages, so
// bytes past the sibling's own end read as zeros: such slots name no record and are refused.)
BOOL ApplySharedPlayListChecks(const BYTE* image, size_t size, GenrePlayList lists[GENRE_COUNT]);

// Publishes the program's play lists to a sibling window: creates the section sized exactly for
// them, fills it, sends the window WM_SIBLING_COMMAND with the code while it is mapped, then
// closes it. FALSE, with nothing sent, when the window is null or the section cannot be made
// (also when a section of that name, held by someone else, is too small for the lists).
BOOL PublishPlayListsTo(HWND target, WPARAM code);
// To the host with SIBCMD_PLAYLISTS_PUBLISHED.
BOOL PublishPlayListsToHost();
// To the player with the given code (SIBCMD_PLAYLISTS_PUBLISHED or SIBCMD_PLAYLISTS_CHANGED).
BOOL PublishPlayListsToPlayer(WPARAM code);
// Takes the check marks of a section the sibling filled (its request to read them back). FALSE,
// with nothing changed, when there is no such section or it is not whole.
BOOL ReadSharedPlayLists();

// The player's settings for a play request: the repeat mode (0 repeat, 1 no repeat) and the
// genre to play. Sent only while the player's window is known.
void SendPlayModeToPlayer(int nRepeatMode);
void SendGenreToPlayer(int nGenre);
