// ctest: lang
// Where dragged rows land, which genre a dropped file belongs to, and which dropped paths the
// program takes from the shell.
#include "ByteFixture.h"
#include "PaneTestUtil.h"
#include "ShellDrop.h"
#include "panes/MediaListState.h"
#include "panes/RowDrag.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace testing_support;
using namespace pane_test;

namespace {

// One drag and its expected result. The dragged row need not be among the selected ones, a drop
// row of -1 means no row under the cursor, and insertAt counts positions after the moved rows have
// been taken out.
struct MoveCase {
    const char* what;
    int rows;
    std::vector<int> selected;
    int dragRow;
    int dropRow;
    bool sameList;
    std::vector<int> order;   // old indices after the move (same list), or the untouched target
    int insertAt;
};

TEST(RowDrag, MovedRowsLandWhereTheDropRowPointsOnceTheyAreTakenOut)
{
    // Taking rows out shifts those below them. With row 2 dropped on row 5 of seven, old row 5
    // slides up to index 4, so insertAt is 4 and the moved row lands just before it. In the stale
    // selection case the dragged row 2 is not selected, so it moves alone and row 0 stays.
    const MoveCase cases[] = {
        {"row 2 of five below row 4", 5, {2}, 2, 4, true, {0, 1, 3, 2, 4}, 3},
        {"row 2 onto row 5 of seven", 7, {2}, 2, 5, true, {0, 1, 3, 4, 2, 5, 6}, 4},
        {"row 4 up onto row 1", 5, {4}, 4, 1, true, {0, 4, 1, 2, 3}, 1},
        {"onto the first row", 4, {3}, 3, 0, true, {3, 0, 1, 2}, 0},
        {"onto the last row", 4, {0}, 0, 3, true, {1, 2, 0, 3}, 2},
        {"onto itself", 4, {1}, 1, 1, true, {0, 1, 2, 3}, 1},
        {"no row under the cursor: the end", 4, {1}, 1, -1, true, {0, 2, 3, 1}, 3},
        {"the drag row moves, not a stale selection", 4, {0}, 2, 0, true, {2, 0, 1, 3}, 0},
        {"rows 1 and 3 onto row 4 of six", 6, {1, 3}, 1, 4, true, {0, 2, 1, 3, 4, 5}, 2},
        {"rows 1 and 3 onto row 0", 5, {1, 3}, 3, 0, true, {1, 3, 0, 2, 4}, 0},
        {"rows 0 and 1 to the end", 4, {0, 1}, 0, -1, true, {2, 3, 0, 1}, 2},
        {"rows 0 and 3 onto the last row", 4, {0, 3}, 0, 3, true, {1, 2, 0, 3}, 2},
        {"every row onto row 2", 3, {0, 1, 2}, 0, 2, true, {0, 1, 2}, 0},
        {"a drop row past the end: the end", 3, {0}, 0, 9, true, {1, 2, 0}, 2},
        {"into another list at row 1", 3, {0, 2}, 0, 1, false, {0, 1, 2}, 1},
        {"into another list, no row: its end", 3, {1}, 1, -1, false, {0, 1, 2}, 3},
        {"into an empty list", 0, {1}, 1, 0, false, {}, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        RowMovePlan plan = PlanRowMove(c.rows, c.selected, c.dragRow, c.dropRow, c.sameList);
        EXPECT_EQ(plan.insertAt, c.insertAt);
        // A drop into another list leaves the source order alone, so only the insert position is
        // compared there.
        if (c.sameList) EXPECT_EQ(RowOrderAfterMove(c.rows, plan), c.order);
    }
}

TEST(RowDrag, GenreOfADroppedFileIsTheExtensionOfItsName)
{
    // Only the last dot of the last path part counts: a folder called "Music.MP3s" or "a.mp3" does
    // not lend its ending to the file inside it, and "song.mp3.txt" is judged by ".txt".
    const struct {
        const char* path;
        int genre;
    } cases[] = {
        {"C:\\Music\\song.Mp3", 0},          {"C:\\a\\b.WAV", 0},            {"C:\\a\\b.wma", 0},
        {"C:\\Pics\\pic.jpg", 1},            {"C:\\a\\b.JPEG", 1},           {"C:\\a\\b.tiff", 1},
        {"C:\\Music.MP3s\\clip.avi", 2},     {"C:\\a\\b.ts", 2},             {"C:\\a\\b.Trl", 2},
        {"C:\\a\\notes.tsv", GENRE_OTHER},   {"C:\\a\\song.mp3.txt", GENRE_OTHER},
        {"C:\\a.mp3\\noext", GENRE_OTHER},   {"C:\\a\\mp3", GENRE_OTHER},    {"", GENRE_OTHER},
        {"C:\\\xC0\xBD\xBE\xC7\\\xB3\xEB\xB7\xA1.mp3", 0},   // a Korean folder and name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetGenreOfPath(c.path), c.genre);
    }
    EXPECT_EQ(GetGenreOfPath(nullptr), GENRE_OTHER);
}

// A file of exactly `length` characters in the folder, made through the wide functions (which
// take any length); its path as the program would be given it.
std::wstring MakeFileOfLength(const CString& folder, int length)
{
    std::wstring base = WidePath(folder) + L"\\";
    // A file name alone is limited to 255 characters on the usual file systems, so a 120-character
    // folder carries part of the length. Repeated calls share this folder, and a failed create
    // because it already exists does no harm.
    std::wstring sub = base + std::wstring(120, L'd');
    ::CreateDirectoryW((L"\\\\?\\" + sub).c_str(), nullptr);
    // The name gets what is left after the subfolder and one backslash. The length asked for must
    // leave more than the four characters of ".mp3".
    int nameLength = length - (int)sub.size() - 1;
    std::wstring name = std::wstring(nameLength - 4, L'n') + L".mp3";
    std::wstring path = sub + L"\\" + name;
    // The prefix in front of the path lifts the MAX_PATH limit for this call; the returned path
    // goes without it, as the shell would hand it over.
    HANDLE h = ::CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    return path;
}

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW((L"\\\\?\\" + path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Narrow(const std::wstring& wide)
{
    // The first call only measures, and n counts the terminator, so the string gets n - 1
    // characters. The second call writes n bytes, the last one a zero over the string's own
    // terminator.
    int n = ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &s[0], n, nullptr, nullptr);
    return s;
}

// The path can be written in the ANSI code page as it stands.
bool FitsCodePage(const std::wstring& wide)
{
    // Without WC_NO_BEST_FIT_CHARS a similar-looking character could stand in for the real one
    // without setting the lost flag, and a mangled name would count as fitting.
    BOOL lost = FALSE;
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr, 0, nullptr, &lost);
    return !lost;
}

// Wraps the paths in a drop block, has them read and frees the block itself, so ReadDroppedFiles
// must leave the handle to its caller.
struct DropReader {
    std::vector<std::string> Read(const std::vector<std::wstring>& paths)
    {
        HGLOBAL drop = MakeShellDrop(paths);
        std::vector<std::string> read = ReadDroppedFiles((HDROP)drop);
        ::GlobalFree(drop);
        return read;
    }
};

TEST(RowDrag, DroppedPathsAreTakenWholeOrNotAtAll)
{
    TempFolder folder("drop");
    // The three lengths sit on both sides of the limit: exactly at it, one past it, and well past
    // MAX_PATH at 300.
    std::wstring fits = MakeFileOfLength(folder.Path(), MAX_DROPPED_PATH);
    std::wstring tooLong = MakeFileOfLength(folder.Path(), MAX_DROPPED_PATH + 1);
    std::wstring longer = MakeFileOfLength(folder.Path(), 300);
    ASSERT_TRUE(Exists(fits) && Exists(tooLong) && Exists(longer));
    // Guards the arithmetic of MakeFileOfLength; if it were off by one, the two limit cases would
    // prove nothing.
    ASSERT_EQ(longer.size(), 300u);

    std::wstring song = WidePath(folder.File("song.mp3"));
    ::CloseHandle(::CreateFileW(song.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    // A directory with a music file's ending must be left out, so the ending alone is not enough.
    std::wstring folderLikeSong = WidePath(folder.File("Album.mp3"));
    ASSERT_TRUE(::CreateDirectoryW(folderLikeSong.c_str(), nullptr));
    std::wstring missing = WidePath(folder.File("gone.mp3"));
    // A Korean name: kept whole where the code page writes it; elsewhere it cannot be named
    // and is left out rather than taken with a mangled name.
    std::wstring korean = WidePath(folder.Path()) + L"\\\xB178\xB798.mp3";
    ::CloseHandle(::CreateFileW(korean.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));

    std::vector<std::string> read =
        DropReader().Read({longer, song, folderLikeSong, tooLong, missing, korean, fits});
    // What is left keeps the order of the drop: the song, then the Korean name if the code page
    // can write it, then the path of exactly the allowed length.
    std::vector<std::string> expected = {Narrow(song)};
    if (FitsCodePage(korean)) expected.push_back(Narrow(korean));
    expected.push_back(Narrow(fits));
    EXPECT_EQ(read, expected);
    for (const std::string& path : read) EXPECT_LE(path.size(), (size_t)MAX_DROPPED_PATH);
}

TEST(RowDrag, AnEmptyOrMissingDropGivesNothing)
{
    EXPECT_TRUE(ReadDroppedFiles(nullptr).empty());
    EXPECT_TRUE(DropReader().Read({}).empty());
}

// The frame as the drop sees it: the genre shown and the files added, in order.
struct DropFrame : FakeFrame {
    std::vector<std::string> added;
    // Logs the switch and also updates g_nCurGenre, so that the genre shown is right when the next
    // file is judged.
    void SelectFileListGenre(int genre) override
    {
        added.push_back("tab " + std::to_string(genre));
        g_nCurGenre = genre;
    }
    void AddFileToPlayList(const char* library, const char* path, int genre) override
    {
        added.push_back(std::to_string(genre) + " " + library + " " + path);
    }
};

TEST(RowDrag, DroppedFilesJoinTheirGenreSwitchingTheTabOnlyWhenNeeded)
{
    DropFrame frame;
    g_nCurGenre = 0;
    // Six paths go in and five are counted, because "notes.tsv" belongs to no genre. The second
    // picture follows the first without another tab switch, as tab 1 is already showing.
    int n = AddDroppedFiles({"C:\\a\\song.mp3", "C:\\a\\pic.jpg", "C:\\a\\notes.tsv", "C:\\a\\b.png",
                             "C:\\a\\c.wav", "C:\\a\\clip.avi"},
                            GetGenreOfPath);
    EXPECT_EQ(n, 5);
    auto lib = [](int genre) {
        CString name;
        // Relies on the library name strings having consecutive ids in genre order, starting with
        // music at genre 0.
        name.LoadString(IDS_LIBRARY_MUSIC + genre);
        return std::to_string(genre) + " " + (const char*)name + " ";
    };
    const std::vector<std::string> expected = {
        lib(0) + "C:\\a\\song.mp3", "tab 1", lib(1) + "C:\\a\\pic.jpg", lib(1) + "C:\\a\\b.png",
        "tab 0", lib(0) + "C:\\a\\c.wav", "tab 2", lib(2) + "C:\\a\\clip.avi"};
    EXPECT_EQ(frame.added, expected);
    // g_nCurGenre is a global, so it is put back for the tests that run after this one.
    g_nCurGenre = 0;
}

}  // namespace
