#pragma once
// The decisions of the sibling protocol that need no window: reading the host's WM_COPYDATA
// payloads, choosing the next or previous entry to play, the slide-show interval, the genre of
// the player's file, the counts of the automatic-search request and the record made from a path.
#include "library/MediaRecord.h"
#include "framework/Win.h"
#include <string>
#include <vector>

// A sibling's requests (WM_SIBLING_REQUEST wParam).
enum SiblingRequest {
    SIBREQ_ADD_PLAYER_FILE = 0,
    SIBREQ_SHOW_WINDOW = 1,
    SIBREQ_SET_RUN_MODE = 2,
    SIBREQ_QUERY_DOCK_PANE = 3,
    SIBREQ_PLAY_CONTROL = 4,
    SIBREQ_SELECT_GENRE = 5,
    SIBREQ_REPAINT_DOCK_PANE = 6,
    SIBREQ_SHOW_DOCK_ROW = 7,
    SIBREQ_SET_REPEAT_MODE = 8,
    SIBREQ_PUBLISH_PLAYLISTS = 9,
    SIBREQ_RESIZE = 10,
    SIBREQ_REFRESH_OR_SAVE = 11,
    SIBREQ_SET_DOCK_VISIBLE = 12,
    SIBREQ_SET_PLAYING = 13,
    SIBREQ_READ_SHARED_CHECKS = 14,
    SIBREQ_AUTO_SEARCH = 15,
};

// The slide show's timer on the main frame.
const UINT IDT_SLIDESHOW = 111;

// A WM_COPYDATA payload from the host, read without trusting its size: at most 260 bytes of
// the path are taken (never more than the payload holds) and it always ends within them. A
// null or empty payload has no data; a check-mark payload (COPYDATA_SET_CHECK) has data only
// when it holds the whole 260-byte field and the check byte.
struct CopyDataIn {
    bool hasData = false;
    char path[260] = {};
    BYTE check = 0;
};
CopyDataIn ReadCopyData(ULONG_PTR dwData, const void* data, size_t size);

// The entry to play from a play list's check marks (one byte per entry in list order), the
// play position and the direction: the next checked entry after the position, or the last one
// before it. At the end: in repeat mode the first (next) or last (previous) checked entry of the
// whole list; in no-repeat mode the play ends. No checked entry in repeat mode: nothing.
struct PlayChoice {
    int index = -1;        // the entry to send, -1 for none
    bool playEnd = false;  // the end was reached in no-repeat mode
};
PlayChoice ChoosePlayEntry(const std::vector<BYTE>& checks, int position, bool bNext, bool bRepeat);

// Seconds between slides for the host's "SlideChangeTime" index 0..7 (2, 3, 4, 5, 10, 15, 30,
// 60); a missing or unknown index gives the first interval.
UINT SlideIntervalSeconds(DWORD index);

// The genre of a file the player names, by the end of its name (any case): "wma", "wav", "mp3"
// music; "jpg", "jpeg", "bmp", "png", "gif", "tiff" image; anything else video.
int GenreOfPlayerFile(const char* name);

// The play-list counts the automatic-search request stands for: 1 each, with the named genre's
// (lParam 0..2) or all three (3) at 0. FALSE for any other lParam.
BOOL AutoSearchCounts(LPARAM lParam, int counts[3]);

// A record for a file named by its full path: the name after the last backslash, the folder
// before it, the drive its first character, the extension after the name's last dot (upper
// case, at most 9 bytes), the library name (cut to fit its field at a character boundary), the
// size given, play time "**", checked. Every text is cut to its field. FALSE for an empty path.
BOOL BuildFileEntryFromPath(const char* path, const char* library, ULONGLONG size, CMediaFileEntry& entry);
// The size of a file on disk (all 64 bits); 0 when it cannot be opened.
ULONGLONG FileSizeOnDisk(const char* path);
