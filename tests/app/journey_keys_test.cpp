// ctest: lock
// The real KYZL.exe driven by the keyboard alone through one journey: Esc and Tab to the folder
// tree, the arrows to a fixture drive, Enter to check it, Alt+S to search, Esc to save (Enter on
// the notice), Tab and the arrows to
// the drive's node of the album tree, Alt+2 and Alt+6 to put its files into the play list,
// Alt+X to leave and Enter for the save question's default answer (Yes); the files on disk hold
// what the keys did. Only posted key messages reach the program. The window, the registry key
// and the drive letter are global, hence the lock.
#include "JourneyUtil.h"

using namespace journey;
using testing_support::FixtureDrive;
using testing_support::FocusOfThread;
using testing_support::PostAltKey;
using testing_support::PostKey;
using testing_support::TempFolder;

namespace {

bool FocusIn(HWND frame, HWND pane)
{
    return PumpUntil(
        [&] {
            HWND f = FocusOfThread(frame);
            return f && (f == pane || IsChild(pane, f));
        },
        10000);
}

// The key goes where the keyboard is: to the window with the program's focus.
void Key(HWND frame, UINT vk) { PostKey(FocusOfThread(frame) ? FocusOfThread(frame) : frame, vk); }
void AltKey(HWND frame, UINT vk) { PostAltKey(FocusOfThread(frame) ? FocusOfThread(frame) : frame, vk); }

std::string Describe(HWND w)
{
    std::string out;
    for (; w; w = GetParent(w)) {
        char cls[64] = {};
        GetClassNameA(w, cls, sizeof cls);
        out += std::string(cls) + "#" + std::to_string(GetDlgCtrlID(w)) + " < ";
    }
    return out;
}

HTREEITEM Caret(HWND tree) { return (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0); }

TEST(KeyboardJourney, SearchPlayListAndSaveWithTheKeysAlone)
{
    TempFolder data("jkeys"), root("jkeysfiles");
    FixtureDrive drive('J', root.Path());
    ASSERT_TRUE(drive.IsMapped());
    MakeFiles(root.Path(), {"Keys\\left.mp3", "Keys\\right.wav", "Keys\\snap.png"});

    KyzlProcess kyzl;
    Panes p;
    StartIn(kyzl, data.Path().str(), &p);
    HWND w = p.frame;
    HWND tree = p.FolderTree();
    ASSERT_NE(tree, nullptr);

    // Esc: the button bar; three Tabs: the folder tree.
    PostKey(w, VK_ESCAPE);
    for (int i = 0; i < 3; ++i) PostKey(w, VK_TAB);
    ASSERT_TRUE(FocusIn(w, p.folderPane));
    // Home, then Down until the caret is on the fixture drive; Enter checks it.
    // Each key is waited for by what it does: a program that lags behind takes its posted keys
    // after any number of other messages.
    Key(w, VK_HOME);
    const HTREEITEM first = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    ASSERT_TRUE(PumpUntil([&] { return Caret(tree) == first; }, 10000));
    HTREEITEM j = DriveItem(tree, 'J');
    ASSERT_NE(j, nullptr);
    for (int i = 0; i < 40 && Caret(tree) != j; ++i) {
        const HTREEITEM before = Caret(tree);
        Key(w, VK_DOWN);
        ASSERT_TRUE(PumpUntil([&] { return Caret(tree) != before; }, 10000)) << "Down moved the caret";
    }
    ASSERT_EQ(Caret(tree), j);
    Key(w, VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return testing_support::TreeItemChecked(tree, j); }, 10000));

    // Alt+S: the search; it ends with the albums filled and the play-list panel open.
    AltKey(w, 'S');
    ASSERT_TRUE(WaitForSearchEnd(kyzl, p));

    // Esc saves the changed album (after its notice, answered by Enter) and puts the keyboard
    // on the button bar.
    PostKey(w, VK_ESCAPE);
    EnterOnBox(kyzl, Text(IDS_ALBUM_CHANGED));
    ASSERT_TRUE(WaitForSavedDataFiles(kyzl, data.Path().str()));
    EXPECT_TRUE(Contains(ReadDataFiles(data.Path().str())["GenreFile0.Info"], "left.mp3"));

    // Two Tabs to the album tree (album genres, album tree), Home and Down to the drive's
    // node, Enter: its files are listed.
    HWND album = p.AlbumTree();
    for (int i = 0; i < 2; ++i) PostKey(w, VK_TAB);
    ASSERT_TRUE(FocusIn(w, album)) << Describe(FocusOfThread(w));
    Key(w, VK_HOME);
    ASSERT_TRUE(kyzl.Sync());
    const int jRow = testing_support::ListRowOf(album, "J");
    ASSERT_GE(jRow, 0);
    for (int i = 0; i < jRow; ++i) Key(w, VK_DOWN);
    ASSERT_TRUE(kyzl.Sync());
    ASSERT_TRUE(PumpUntil([&] { return SendMessageA(album, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED) == jRow; }, 10000))
        << SendMessageA(album, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    Key(w, VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return testing_support::ListCount(p.FileList(0)) == 2; }, 10000));

    // Two Tabs on to the file list's tabs (folder tree, file tabs): Alt+2 selects every file,
    // Alt+6 puts them into the play list.
    for (int i = 0; i < 2; ++i) PostKey(w, VK_TAB);
    ASSERT_TRUE(FocusIn(w, p.fileListPane)) << Describe(FocusOfThread(w));
    AltKey(w, '2');
    ASSERT_TRUE(PumpUntil([&] { return testing_support::ListSelectedCount(p.FileList(0)) == 2; }, 10000));
    AltKey(w, '6');
    EXPECT_TRUE(PumpUntil(
        [&] {
            return testing_support::ListRowChecked(p.FileList(0), 0) && testing_support::ListRowChecked(p.FileList(0), 1);
        },
        10000));
    // The open play-list panel shows them at once.
    ASSERT_TRUE(PumpUntil([&] { return testing_support::ListCount(p.PlayList()) == 2; }, 10000));
    EXPECT_EQ(SortedColumn(p.PlayList()), (std::vector<std::string>{"left.mp3", "right.wav"}));

    // Alt+X: the save question; Enter gives its default answer, Yes.
    AltKey(w, 'X');
    EnterOnBox(kyzl, Text(IDS_ALBUM_CHANGED));
    ASSERT_TRUE(kyzl.WaitForExit());
    EXPECT_EQ(kyzl.ExitCode(), 0u);
    DataFiles files = ReadDataFiles(data.Path().str());
    for (const char* name : {"left.mp3", "right.wav"}) {
        EXPECT_TRUE(Contains(files["GenreFile0.Info"], name)) << name;
        EXPECT_TRUE(Contains(files["PlayFile0.info"], name)) << name;
    }
    EXPECT_TRUE(Contains(files["GenreFile1.Info"], "snap.png"));
}

}  // namespace
