/*
 * Holds the play list's calculations and list edits, none of which needs a window: icon numbers,
 * entry matching, the choice of a row, command-line text, column and panel geometry, and the genre
 * of a path. Results depend on the arguments alone, except that SetEntryCheckInPlayList and
 * RemoveEntryFromPlayList change the shared g_GenrePlayLists. Those two identify entries through
 * IsSameEntry, visit at most nCount of them and stop at the first match.
 */
#include "shell/PlayListLogic.h"
#include <string.h>

namespace {
// First icon and number of icons per genre: known extensions use 0 to 2, 4 to 9 and 11 to 19.
const int kIconBase[GENRE_COUNT] = {0, 4, 11};
const int kIconSpan[GENRE_COUNT] = {3, 6, 9};

bool SameField(const char* a, const char* b) { return strcmp(a, b) == 0; }

// Not empty, no double quote and no control character.
bool IsQuotablePath(const std::string& path)
{
    if (path.empty()) return false;
    for (unsigned char c : path)
        if (c == '"' || c < 0x20 || c == 0x7F) return false;
    return true;
}

// The path between double quotes, the run of backslashes before the closing quote doubled.
std::string QuoteCommandLinePath(const std::string& path, UINT codePage)
{
    std::string out = "\"";
    size_t backslashes = 0;  // the run of backslashes the text ends with so far
    for (size_t i = 0; i < path.size(); ++i) {
        const BYTE c = (BYTE)path[i];
        // The second byte of a double-byte character can have the value of a backslash, so both
        // bytes are copied together and end the run. A lead byte at the very end has no partner
        // and is copied alone.
        if (i + 1 < path.size() && ::IsDBCSLeadByteEx(codePage, c)) {
            out.append(path, i, 2);
            ++i;
            backslashes = 0;
            continue;
        }
        out += (char)c;
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    out.append(backslashes, '\\');
    out += '"';
    return out;
}
}  // namespace

// Positions past a genre's span wrap around: in genre 1, position 7 gives 7 % 6 + 4 = 5. An
// unknown or null extension gets the table's count plus the base.
int GetExtensionIcon(int genre, const char* ext, const GenreExtList& table)
{
    if (!IsValidGenre(genre)) genre = GENRE_MUSIC;
    const int n = table.pNames ? table.nCount : 0;
    for (int i = 0; i < n; ++i)
        if (ext && strncmp(table.pNames[i], ext, EXT_NAME_SIZE) == 0 && strlen(ext) < EXT_NAME_SIZE)
            return i % kIconSpan[genre] + kIconBase[genre];
    return n + kIconBase[genre];
}

// Compares the four texts with case. The check flag is left out, so an entry is found even when
// its flag differs from the record's.
bool IsSameEntry(const CMediaFileEntry& a, const CMediaFileEntry& b)
{
    return SameField(a.szFileName, b.szFileName) && SameField(a.szFolder, b.szFolder) &&
           SameField(a.szExt, b.szExt) && SameField(a.szLibrary, b.szLibrary);
}

BOOL SetEntryCheckInPlayList(const CMediaFileEntry& record, int genre)
{
    if (!IsValidGenre(genre)) return FALSE;
    GenrePlayList& list = g_GenrePlayLists[genre];
    int n = 0;
    for (CMediaFileEntry* e = list.pHead; e && n < list.nCount; e = e->pNext, ++n) {
        if (IsSameEntry(*e, record)) {
            e->bChecked = record.bChecked;
            return TRUE;
        }
    }
    return FALSE;
}

// Prefers a row both checked and selected: with 2 and 5 checked, selecting 5 gives 5 and selecting
// neither gives 2. No checked row gives -1.
int ChooseRowToSend(const std::vector<bool>& checked, const std::vector<bool>& selected)
{
    int firstChecked = -1;
    for (size_t row = 0; row < checked.size(); ++row) {
        if (!checked[row]) continue;
        if (row < selected.size() && selected[row]) return (int)row;
        if (firstChecked < 0) firstChecked = (int)row;
    }
    return firstChecked;
}

ConnectionParams BuildConnectionParams(const char* programName, const std::vector<std::string>& paths,
                                       UINT codePage)
{
    ConnectionParams out;
    // This program name, in any case, gets a fixed switch; the paths are not examined and none is
    // reported as refused.
    if (programName && _stricmp(programName, "kyplayer") == 0) {
        out.text = " /m";
        return out;
    }
    for (const std::string& path : paths) {
        if (!IsQuotablePath(path)) {
            out.refused.push_back(path);
            continue;
        }
        out.text += ' ';
        out.text += QuoteCommandLinePath(path, codePage);
        out.text += "  \n";
    }
    return out;
}

// From 450 up, 25 pixels or slightly more stay free: 850 gives t = 205 and widths 239, 239, 70,
// 137, 70, 70, together 825. Below 450 the columns are equal, and under 31 the result is empty.
std::vector<int> PlayListColumnWidths(int w)
{
    if (w < 450) {
        int each = (w - 25) / 6;
        if (each <= 0) return {};
        return std::vector<int>(6, each);
    }
    int t = (w - 235) / 3;
    int wide = t + (t / 3) / 2;
    int library = t - t / 3;
    return {wide, wide, 70, library, 70, 70};
}

// With left 0, right 400 and bottom 300, Play starts at x 321 and Repeat at 354, touching because
// buttons are 33 wide. Their top is 263, two pixels below the separator's 261.
PlayListPanelLayout LayoutPlayListPanel(int left, int right, int bottom)
{
    PlayListPanelLayout l{};
    l.list = {0, 0, right - left - 2, bottom - 41};
    l.separator = {0, bottom - 39};
    l.play = {right - 79, bottom - 37};
    l.repeat = {right - 46, bottom - 37};
    l.docking = {left + 4, bottom - 37};
    return l;
}

int GetGenreOfPlayListPath(const char* path)
{
    if (!path) return 4;
    // Every text starts with '.', which is never the second byte of a double-byte character,
    // so a plain upper-casing of the ASCII letters finds only whole characters.
    std::string upper(path);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    static const char* const kTexts[3][9] = {
        {".MP3", ".WAV", ".WMA"},
        {".BMP", ".GIF", ".JPEG", ".JPG", ".PNG", ".TIFF"},
        {".ASF", ".AVI", ".MPEG", ".MPG", ".TP", ".TRP", ".TRL", ".TS", ".WMV"},
    };
    // Genres are tried in order, so the first with a matching text wins. The shorter rows end in
    // null pointers, which the test skips.
    for (int genre = 0; genre < 3; ++genre)
        for (const char* text : kTexts[genre])
            if (text && upper.find(text) != std::string::npos) return genre;
    return 4;
}

BOOL RemoveEntryFromPlayList(const CMediaFileEntry& record, int genre)
{
    if (!IsValidGenre(genre)) return FALSE;
    GenrePlayList& list = g_GenrePlayLists[genre];
    int n = 0;
    // Walks the links rather than the entries, so removing the head needs no special case.
    for (CMediaFileEntry** link = &list.pHead; *link && n < list.nCount; link = &(*link)->pNext, ++n) {
        if (!IsSameEntry(**link, record)) continue;
        CMediaFileEntry* gone = *link;
        *link = gone->pNext;
        // Detached first, so that only this entry is handed over for freeing and not the rest of
        // the chain.
        gone->pNext = nullptr;
        FreeMediaFileEntries(gone);
        --list.nCount;
        return TRUE;
    }
    return FALSE;
}
