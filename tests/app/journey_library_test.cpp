// ctest: lock
// ctest: lang
// A library's life in the real KYZL.exe: inserted from the album tree's Library root (Alt+L),
// renamed in its editor to a name over 99 bytes (Korean under the Korean locale, where the code
// page holds it; Latin letters otherwise), which is cut to whole characters within 99 bytes; a
// file moved into it through the Move menu (Alt+5, the menu walked by keys) and one dragged onto
// its node; Esc saves; after a restart the library and its files are there as left; deleted
// (Alt+D), it takes its files out of the album, and after one more restart it is gone from the saved album. The window, the
// registry key and the drive letter are global, hence the lock.
#include "JourneyUtil.h"
#include "MediaFixtures.h"

using namespace journey;
using testing_support::FixtureDrive;
using testing_support::FocusOfThread;
using testing_support::ListColumn;
using testing_support::PostAltKey;
using testing_support::PostKey;
using testing_support::TempFolder;

namespace {

// The typed name and the name it becomes: whole characters within 99 bytes.
void LongName(std::string* typed, std::string* kept)
{
    std::wstring korean;
    for (int i = 0; i < 55; ++i) korean += (i % 2) ? L'\uC74C' : L'\uC545';  // 55 syllables, 110 bytes
    std::string ansi = testing_support::AnsiName(korean.c_str());
    if (!ansi.empty() && ansi.size() == 110) {
        *typed = ansi;
        *kept = ansi.substr(0, 98);  // the 50th syllable would end past byte 99
        return;
    }
    *typed = "Library " + std::string(110, 'x');
    *kept = typed->substr(0, 99);
}

TEST(LibraryJourney, InsertRenameMoveSaveRestartAndDelete)
{
    TempFolder data("jlib"), root("jlibfiles");
    FixtureDrive drive('J', root.Path());
    ASSERT_TRUE(drive.IsMapped());
    MakeFiles(root.Path(), {"Lib\\a.mp3", "Lib\\b.mp3", "Lib\\c.mp3"});
    std::string typed, kept;
    LongName(&typed, &kept);
    const std::string folder = data.Path().str();

    {
        KyzlProcess kyzl;
        Panes p;
        StartIn(kyzl, folder, &p);
        CheckFixtureFolder(kyzl, p, 'J', "Lib");
        testing_support::PostClickMiddle(p.BarButton(ID_BAR_SEARCH));
        ASSERT_TRUE(WaitForSearchEnd(kyzl, p));

        // The Library root chosen, Alt+L: a new library, its name in an editor.
        HWND tree = p.AlbumTree();
        ChooseAlbumNode(kyzl, p, Text(IDS_ROOT_LIBRARY));
        const int before = testing_support::ListCount(tree);
        PostAltKey(tree, 'L');
        HWND editor = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (editor = testing_support::FindDescendantOfClass(tree, "Edit")) != nullptr; },
                              10000));
        EXPECT_EQ(testing_support::ListCount(tree), before + 1);
        // The name put into the editor, Enter takes it.
        SendMessageA(editor, WM_SETTEXT, 0, (LPARAM)typed.c_str());
        PostKey(editor, VK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return testing_support::ListRowOf(tree, kept) >= 0; }, 10000))
            << "the library is named by whole characters within 99 bytes";

        // a.mp3 moved into it from the default library's list (Move works under the Library
        // root): picked, Alt+5, and in the menu Down, Right into Move, End to the last library
        // (the new one), Enter.
        const std::string mine = Text(IDS_LIBRARY_MUSIC);
        HWND files = p.FileList(0);
        ChooseAlbumNode(kyzl, p, mine);
        ASSERT_TRUE(PumpUntil([&] { return testing_support::ListCount(files) == 3; }, 10000));
        PickRow(files, testing_support::ListRowOf(files, "a.mp3"));
        PostAltKey(files, '5');
        for (UINT vk : {VK_DOWN, VK_RIGHT, VK_END, VK_RETURN}) {
            PostKey(files, vk);
            ASSERT_TRUE(kyzl.Sync());
        }
        ChooseAlbumNode(kyzl, p, kept);
        ASSERT_TRUE(PumpUntil([&] { return ListColumn(files) == std::vector<std::string>{"a.mp3"}; }, 10000))
            << "moved by the menu";

        // b.mp3 dragged from the default library's list onto the new library's node.
        ChooseAlbumNode(kyzl, p, mine);
        ASSERT_TRUE(PumpUntil([&] { return testing_support::ListRowOf(files, "b.mp3") >= 0; }, 10000));
        const int b = testing_support::ListRowOf(files, "b.mp3");
        RECT from{}, to{};
        ASSERT_TRUE(testing_support::ListItemRect(files, b, &from));
        ASSERT_TRUE(testing_support::ListItemRect(tree, testing_support::ListRowOf(tree, kept), &to));
        testing_support::PostDrag(files, POINT{from.left + 6, (from.top + from.bottom) / 2}, tree,
                                  POINT{to.left + 10, (to.top + to.bottom) / 2});
        ASSERT_TRUE(kyzl.Sync());
        ChooseAlbumNode(kyzl, p, kept);
        ASSERT_TRUE(PumpUntil(
            [&] { return SortedColumn(files) == std::vector<std::string>{"a.mp3", "b.mp3"}; }, 10000))
            << "dropped on the library";

        // Esc saves the album (its notice answered by Enter).
        PostKey(p.frame, VK_ESCAPE);
        EnterOnBox(kyzl, Text(IDS_ALBUM_CHANGED));
        ASSERT_TRUE(WaitForSavedDataFiles(kyzl, folder));
        EXPECT_TRUE(Contains(ReadDataFiles(folder)["GenreFile0.Info"], kept));
        ASSERT_TRUE(kyzl.Close());
    }

    {
        // Started again: the library as left, with its file; Alt+D deletes it and its file.
        KyzlProcess kyzl;
        Panes p;
        StartIn(kyzl, folder, &p);
        HWND tree = p.AlbumTree();
        ASSERT_GE(testing_support::ListRowOf(tree, kept), 0);
        ChooseAlbumNode(kyzl, p, kept);
        ASSERT_TRUE(PumpUntil(
            [&] { return SortedColumn(p.FileList(0)) == std::vector<std::string>{"a.mp3", "b.mp3"}; }, 10000));
        PostAltKey(tree, 'D');
        ASSERT_TRUE(PumpUntil([&] { return testing_support::ListRowOf(tree, kept) < 0; }, 10000));
        ASSERT_TRUE(kyzl.Sync());
        PostMessageA(p.frame, WM_CLOSE, 0, 0);
        if (HWND box = testing_support::WaitForProcessDialog(kyzl.Pid(), Text(IDS_ALBUM_CHANGED).c_str(), 3000))
            testing_support::ClickDialogButton(box, IDYES);
        ASSERT_TRUE(kyzl.WaitForExit());
    }

    // Once more: the library with a.mp3 and b.mp3 is gone from the saved album, c stays.
    Bytes album = ReadDataFiles(folder)["GenreFile0.Info"];
    EXPECT_FALSE(Contains(album, kept));
    EXPECT_FALSE(Contains(album, "a.mp3"));
    EXPECT_FALSE(Contains(album, "b.mp3"));
    EXPECT_TRUE(Contains(album, "c.mp3"));
    KyzlProcess kyzl;
    Panes p;
    StartIn(kyzl, folder, &p);
    EXPECT_LT(testing_support::ListRowOf(p.AlbumTree(), kept), 0);
    ASSERT_TRUE(kyzl.Close());
}

}  // namespace
