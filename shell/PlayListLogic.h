#pragma once
// The play list's rules that need no window: which icon a row gets, how records are matched,
// which row a play request hands on, what a connection program is given, and how the play-list
// panel lays out its columns and buttons.
#include "library/ExtFileInfo.h"
#include "library/PlayListStore.h"
#include "panes/FileListBook.h"  // IsSameFile
#include <string>
#include <vector>

// The row icon of an extension in the play list's image list (twenty icons: 0-3 music, 4-10
// image, 11-19 video): the extension's position in the genre's table modulo the genre's
// built-in count (3, 6, 9), plus the genre's base (0, 4, 11); an extension missing from the
// table gets the table's count plus the base. Case-sensitive.
int GetExtensionIcon(int genre, const char* ext, const GenreExtList& table);

// Records that name the same entry: name, folder, extension and library all equal.
bool IsSameEntry(const CMediaFileEntry& a, const CMediaFileEntry& b);

// The first entry of the genre's play list that IsSameEntry finds equal to the record takes
// the record's play flag. FALSE when there is none (nothing changes).
BOOL SetEntryCheckInPlayList(const CMediaFileEntry& record, int genre);

// Unlinks and frees the first entry of the genre's play list that IsSameEntry finds equal to the
// record; the count drops by one. FALSE when there is none.
BOOL RemoveEntryFromPlayList(const CMediaFileEntry& record, int genre);

// The row a play request hands to the host: the first row both checked and selected, else the
// first checked row; -1 when no row is checked. Both vectors hold one flag per row.
int ChooseRowToSend(const std::vector<bool>& checked, const std::vector<bool>& selected);

// What a connection program is started with for the checked files.
struct ConnectionParams {
    std::string text;                   // the parameter text
    std::vector<std::string> refused;   // paths left out: no file has such a name
};
// The program registered under the name "kyplayer" (any case) gets " /m"; any other gets, for
// each path in order, a blank, the path in double quotes, two blanks and a line feed. Each path
// is quoted by the rules the started program's start-up code reads its command line with
// (CommandLineToArgvW and the C run-time alike): the backslashes that end a path are doubled,
// so that the closing quote stays a quote and the path comes back whole, whatever blanks,
// leading dashes or trailing backslashes it holds. Characters are read in the code page the
// text is passed in (the shell widens it with the ANSI code page): a trail byte that equals a
// backslash is part of its character. A path holding a double quote or a control character
// (no file name holds one) is left out and listed in refused.
ConnectionParams BuildConnectionParams(const char* programName, const std::vector<std::string>& paths,
                                       UINT codePage = CP_ACP);

// The play-list panel at width w (from its left edge to the main window's right edge): the six
// column widths. Narrower than 450: all (w - 25) / 6; else Type, Size and Time 70, Name and
// Position t + (t / 3) / 2 and Library t - t / 3 with t = (w - 235) / 3. Empty when the
// widths would not be positive (the columns are left as they are).
std::vector<int> PlayListColumnWidths(int w);

// The panel's controls for its client rectangle (left, bottom) and the main window's right
// edge in client coordinates.
struct PlayListPanelLayout {
    RECT list;         // the list: (0, 0), right - left - 2 wide, bottom - 41 high
    POINT separator;   // left end of the separator line: (0, bottom - 39)
    POINT play;        // Play button (33 x 36): right - 79, bottom - 37
    POINT repeat;      // Repeat button: right - 46, bottom - 37
    POINT docking;     // DockingView button: left + 4, bottom - 37
};
PlayListPanelLayout LayoutPlayListPanel(int left, int right, int bottom);

// Genre of a file dropped onto the play list: the path, upper-cased, is searched anywhere for
// ".MP3", ".WAV", ".WMA" (music), then ".BMP", ".GIF", ".JPEG", ".JPG", ".PNG", ".TIFF" (image),
// then ".ASF", ".AVI", ".MPEG", ".MPG", ".TP", ".TRP", ".TRL", ".TS", ".WMV" (video); the first
// text found decides. None found: GENRE_OTHER (4).
int GetGenreOfPlayListPath(const char* path);
