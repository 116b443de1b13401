// The play list's rules without windows: row icons, matching records, the row a play request
// hands on, a connection program's parameters, and the panel's column widths and buttons.
#include "shell/PlayListLogic.h"
#include <gtest/gtest.h>
#include "TestSupport.h"
#include <string.h>
#include <string>
#include <vector>

namespace {

using testing_support::CommandLineArguments;
using testing_support::WideText;

// The returned list only points into the caller's storage, so that array has to outlive it and
// needs one row per name. The strcpy is unbounded: each name with its terminator must fit in
// EXT_NAME_SIZE bytes.
GenreExtList Table(std::vector<const char*> names, char (*storage)[EXT_NAME_SIZE])
{
    GenreExtList t;
    // The count is one byte, so a table of more than 255 names would wrap here.
    t.nCount = (uint8_t)names.size();
    for (size_t i = 0; i < names.size(); ++i) {
        memset(storage[i], 0, EXT_NAME_SIZE);
        strcpy(storage[i], names[i]);
    }
    t.pNames = names.empty() ? nullptr : storage;
    return t;
}

// The expected icon is the genre's base (0 music, 4 image, 11 video) plus the index of the
// extension. An extension that is not found counts as the index just past the table: XCF among six
// image texts gives 4 + 6 = 10. With an empty table that index is 0, which leaves the bare base,
// 11 for AVI.
TEST(PlayListLogic, IconIsThePositionInTheGenresRangeOrTheCountPastIt)
{
    // These arrays back the four lists below and must live as long as the cases do. The empty
    // table still gets one row, since an array cannot have zero elements.
    char music[4][EXT_NAME_SIZE], image[6][EXT_NAME_SIZE], video[9][EXT_NAME_SIZE], none[1][EXT_NAME_SIZE];
    GenreExtList m = Table({"MP3", "WAV", "WMA", "OGG"}, music);
    GenreExtList i = Table({"BMP", "GIF", "JPEG", "JPG", "PNG", "TIFF"}, image);
    GenreExtList v = Table({"ASF", "AVI", "MPEG", "MPG", "TP", "TRP", "TRL", "TS", "WMV"}, video);
    GenreExtList empty = Table({}, none);
    const struct {
        int genre;
        const GenreExtList* table;
        const char* ext;
        int icon;
    } cases[] = {
        {0, &m, "MP3", 0}, {0, &m, "WAV", 1}, {0, &m, "WMA", 2},
        {0, &m, "OGG", 0},    // a fourth music extension wraps to the first icon
        {0, &m, "mp3", 4},    // case counts: not found, the count (4) past the base
        {1, &i, "BMP", 4}, {1, &i, "TIFF", 9}, {1, &i, "XCF", 10},
        {2, &v, "ASF", 11}, {2, &v, "WMV", 19}, {2, &v, "MKV", 20},  // 20: outside the strip
        {0, &empty, "MP3", 0}, {2, &empty, "AVI", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ext) + " in genre " + std::to_string(c.genre));
        EXPECT_EQ(GetExtensionIcon(c.genre, c.ext, *c.table), c.icon);
    }
}

// Only the four texts are filled in. The check flag and the link stay as the entry's construction
// leaves them, and a caller that wants a checked record sets bChecked itself.
CMediaFileEntry Record(const char* name, const char* folder, const char* ext, const char* library)
{
    CMediaFileEntry e;
    CopyFieldText(e.szFileName, name);
    CopyFieldText(e.szFolder, folder);
    CopyFieldText(e.szExt, ext);
    CopyFieldText(e.szLibrary, library);
    return e;
}

// The extension and the library count for an entry but not for a file, so one file listed under
// two libraries is two entries. Letter case counts in both comparisons: "A.mp3" matches neither
// way.
TEST(PlayListLogic, EntriesMatchByAllFourTextsFilesByNameAndFolder)
{
    CMediaFileEntry a = Record("a.mp3", "C:\\M", "MP3", "My Music");
    const struct {
        CMediaFileEntry b;
        bool sameEntry, sameFile;
    } cases[] = {
        {Record("a.mp3", "C:\\M", "MP3", "My Music"), true, true},
        {Record("a.mp3", "C:\\M", "MP3", "Other"), false, true},
        {Record("a.mp3", "C:\\M", "WAV", "My Music"), false, true},
        {Record("A.mp3", "C:\\M", "MP3", "My Music"), false, false},
        {Record("a.mp3", "C:\\N", "MP3", "My Music"), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSameEntry(a, c.b), c.sameEntry);
        EXPECT_EQ(IsSameFile(a, c.b), c.sameFile);
    }
}

// The play lists are global and outlive a test, so this one empties them before it builds its list
// and again at the end.
TEST(PlayListLogic, CheckGoesToTheFirstEqualEntryOnly)
{
    CPlayListStore store;
    store.FreeAllPlayLists();
    GenrePlayList& list = g_GenrePlayLists[GENRE_MUSIC];
    // The pointer holds the address of the link to fill next, first pHead and then each node's
    // pNext, so the first node needs no case of its own.
    CMediaFileEntry** tail = &list.pHead;
    for (const char* name : {"a.mp3", "b.mp3", "a.mp3"}) {
        CMediaFileEntry* e = NewMediaFileEntry();
        *e = Record(name, "C:\\M", "MP3", "L");
        *tail = e;
        tail = &e->pNext;
        ++list.nCount;
    }
    CMediaFileEntry r = Record("a.mp3", "C:\\M", "MP3", "L");
    // The record carries the new state as well as the texts to look for. It differs from the
    // stored entry in this flag and is still found, so the flag takes no part in the match.
    r.bChecked = 1;
    EXPECT_TRUE(SetEntryCheckInPlayList(r, GENRE_MUSIC));
    EXPECT_EQ(list.pHead->bChecked, 1);
    // The third entry has the same four texts as the first, but the search ends at the first
    // match.
    EXPECT_EQ(list.pHead->pNext->pNext->bChecked, 0);
    // Not in the list, or in another genre: nothing changes.
    CMediaFileEntry other = Record("c.mp3", "C:\\M", "MP3", "L");
    other.bChecked = 1;
    EXPECT_FALSE(SetEntryCheckInPlayList(other, GENRE_MUSIC));
    EXPECT_FALSE(SetEntryCheckInPlayList(r, GENRE_VIDEO));
    EXPECT_FALSE(SetEntryCheckInPlayList(r, 3));
    EXPECT_EQ(list.pHead->pNext->bChecked, 0);
    // A count below the links bounds the walk.
    list.nCount = 2;
    r = Record("a.mp3", "C:\\M", "MP3", "L");
    list.pHead->bChecked = 0;
    list.pHead->pNext->pNext->bChecked = 0;
    // The first entry's library is now "X", which leaves the third entry as the sole match. With
    // the count at 2 the walk looks at a.mp3 and b.mp3 and stops before reaching it, hence the
    // false below.
    list.pHead->szLibrary[0] = 'X';
    r.bChecked = 1;
    EXPECT_FALSE(SetEntryCheckInPlayList(r, GENRE_MUSIC));
    EXPECT_EQ(list.pHead->pNext->pNext->bChecked, 0);
    // The count is put back to agree with the three linked nodes before the list is freed.
    list.nCount = 3;
    store.FreeAllPlayLists();
}

// A row that is both checked and selected wins, the lowest one if there are several: checked 2, 3,
// 5 with selected 3, 5 gives 3. A selection alone never makes a row eligible, so with no check the
// answer is -1.
TEST(PlayListLogic, TheRowSentIsCheckedAndSelectedElseTheFirstChecked)
{
    auto flags = [](std::initializer_list<int> rows, int n) {
        // Rows are used as unchecked indexes, so each must be below n.
        std::vector<bool> v(n);
        for (int r : rows) v[r] = true;
        return v;
    };
    const struct {
        std::vector<bool> checked, selected;
        int row;
    } cases[] = {
        {flags({2, 5}, 7), flags({5}, 7), 5},
        {flags({2, 5}, 7), flags({}, 7), 2},
        {flags({2, 5}, 7), flags({3}, 7), 2},  // selected but not checked: the first checked
        {flags({2, 3, 5}, 7), flags({3, 5}, 7), 3},
        {flags({}, 7), flags({1}, 7), -1},
        {{}, {}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(ChooseRowToSend(c.checked, c.selected), c.row);
}

// Each accepted path becomes a blank, the quoted path, two blanks and a line feed. The name
// kyplayer, in any letter case, gets " /m" instead; the paths are then neither listed nor refused.
TEST(PlayListLogic, ConnectionParametersQuoteEachPathAndRefuseOnesThatCouldBreakOut)
{
    const std::vector<std::string> two = {"C:\\Music\\a b.mp3", "D:\\\xC0\xBD\xBE\xC7\\c.mp3"};
    EXPECT_EQ(BuildConnectionParams("Winamp", two).text,
              std::string(" \"C:\\Music\\a b.mp3\"  \n \"D:\\\xC0\xBD\xBE\xC7\\c.mp3\"  \n"));
    for (const char* player : {"kyplayer", "KYPLAYER", "KyPlayer"}) {
        ConnectionParams p = BuildConnectionParams(player, two);
        EXPECT_EQ(p.text, " /m") << player;
        EXPECT_TRUE(p.refused.empty());
    }
    // Three of the four are refused: one holds a double quote, one a real tab character (the \t
    // before "here"), and one is empty. The good path among them still goes through.
    ConnectionParams p = BuildConnectionParams("prog", {"C:\\a\" /evil \"x.mp3", "C:\\ok.mp3", "C:\\tab\there.mp3", ""});
    EXPECT_EQ(p.text, " \"C:\\ok.mp3\"  \n");
    ASSERT_EQ(p.refused.size(), 3u);
    EXPECT_EQ(p.refused[0], "C:\\a\" /evil \"x.mp3");
    EXPECT_TRUE(BuildConnectionParams("prog", {}).text.empty());
}

// The started program gets every path back whole, whatever it ends or starts with: each one
// argument, followed by the line feed the parameters put after it.
TEST(PlayListLogic, TheConnectionProgramReadsEveryPathBackWhole)
{
    const struct {
        const char* what;
        // The builder needs the code page to tell a real backslash from the second byte of a
        // double-byte character. In 932 the pair 95 5C is one character, so its 5C must not be
        // treated as a backslash before the closing quote.
        UINT codePage;
        std::vector<std::string> paths;
    } cases[] = {
        {"a trailing backslash before a path with a dash", 1252, {"C:\\m\\", "C:\\m\\a -x b.mp3"}},
        {"runs of backslashes", 1252, {"C:\\\\", "\\\\server\\share\\a.mp3", "C:\\a\\\\\\", "\\"}},
        {"leading dashes and slashes", 1252, {"-x", "/m", "--help=\\"}},
        {"blanks", 1252, {" ", "C:\\a  b\\ c .mp3 ", "\\ \\", "C:\\x\\ "}},
        {"Korean names", 949, {"D:\\\xC0\xBD\xBE\xC7\\", "D:\\\xC0\xBD\xBE\xC7\\\xB3\xEB \xB7\xA1.mp3"}},
        {"a Japanese name whose trail byte is a backslash", 932,
         {"C:\\\x95\x5C", "C:\\\x95\x5C\\", "C:\\\x95\x5C -x\\\x95\x5C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionParams params = BuildConnectionParams("Viewer", c.paths, c.codePage);
        EXPECT_TRUE(params.refused.empty());
        // The splitter is given a whole command line, so the program's name comes back as the
        // first argument.
        std::vector<std::wstring> expected = {L"viewer.exe"};
        for (const std::string& path : c.paths) {
            expected.push_back(WideText(path, c.codePage));
            // A line feed does not separate arguments; only blanks and tabs do. Standing between
            // blanks, it arrives as an argument of its own after each path.
            expected.push_back(L"\n");
        }
        EXPECT_TRUE(CommandLineArguments(L"viewer.exe" + WideText(params.text, c.codePage)) == expected)
            << params.text;
    }
}

// Below 450 the six columns are equal, (w - 30) / 6 rounded up: 449 gives 70 and 31 gives 1. From
// 450 on, the third, fifth and sixth stay at 70 and the others follow t. At t = 155 the fourth
// gives up 155 / 3 = 51 and is 104, while the first two gain half of that, 25, and are 180. An
// empty result tells the caller to leave the widths alone.
TEST(PlayListLogic, ColumnWidthsFollowThePanelWidth)
{
    const struct {
        int w;
        std::vector<int> widths;
    } cases[] = {
        {449, {70, 70, 70, 70, 70, 70}},
        {450, {82, 82, 70, 48, 70, 70}},  // t = 71
        {700, {180, 180, 70, 104, 70, 70}},  // t = 155
        {312, {47, 47, 47, 47, 47, 47}},
        {31, {1, 1, 1, 1, 1, 1}},
        {30, {}},  // nothing positive: the widths stay
        {0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayListColumnWidths(c.w), c.widths) << c.w;
}

// The expected values are fixed distances from the edges: the list ends 2 short of the right and
// 41 above the bottom, the separator lies 39 above it and the buttons 37. Play starts 79 and
// Repeat 46 from the right, so for a right edge of 500 they are at 421 and 454; docking sits 4
// from the left.
TEST(PlayListLogic, ButtonsSitAboveTheBottomEdge)
{
    const struct {
        int left, right, bottom;
        RECT list;
        POINT separator, play, repeat, docking;
    } cases[] = {
        {0, 500, 200, {0, 0, 498, 159}, {0, 161}, {421, 163}, {454, 163}, {4, 163}},
        {0, 312, 100, {0, 0, 310, 59}, {0, 61}, {233, 63}, {266, 63}, {4, 63}},
    };
    for (const auto& c : cases) {
        PlayListPanelLayout l = LayoutPlayListPanel(c.left, c.right, c.bottom);
        EXPECT_EQ(l.list.right, c.list.right);
        EXPECT_EQ(l.list.bottom, c.list.bottom);
        EXPECT_EQ(l.separator.y, c.separator.y);
        EXPECT_EQ(l.play.x, c.play.x);
        EXPECT_EQ(l.play.y, c.play.y);
        EXPECT_EQ(l.repeat.x, c.repeat.x);
        EXPECT_EQ(l.docking.x, c.docking.x);
        EXPECT_EQ(l.docking.y, c.docking.y);
    }
}

// The search ignores letter case, unlike the icon lookup, and does not look at the extension
// alone. Music texts are tried first, then image, then video, so a.gif in a folder name outranks
// the .avi of the file. The result is 4 when no text is found, and also for an empty or null path.
TEST(PlayListLogic, GenreOfADroppedFileIsTheFirstListedTextAnywhereInItsPath)
{
    const struct {
        const char* path;
        int genre;
    } cases[] = {
        {"C:\\Music\\song.Mp3", 0},
        {"C:\\Music.MP3\\clip.avi", 0},    // the music texts are searched first, anywhere
        {"C:\\Pics\\pic.jpeg", 1},
        {"C:\\a.gif\\clip.avi", 1},
        {"C:\\v\\clip.AVI", 2},
        {"C:\\v\\show.trl", 2},
        {"C:\\a\\notes.txt", 4},
        {"C:\\a\\noext", 4},
        {"", 4},
        {"C:\\\xC0\xBD\xBE\xC7\\\xB3\xEB\xB7\xA1.wma", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetGenreOfPlayListPath(c.path), c.genre);
    }
    EXPECT_EQ(GetGenreOfPlayListPath(nullptr), 4);
}

}  // namespace
