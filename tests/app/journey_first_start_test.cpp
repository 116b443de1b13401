// ctest: lock
// The first start of the real KYZL.exe: with no "FirstExec" yet and empty play lists the
// AutoSearch dialog is offered once the window is loaded; its presets unchecked and a fixture
// drive's folder checked in its tree instead, Start runs the search, which fills the albums
// and opens the play-list panel; "FirstExec" is 1 afterwards,
// "ExtFile.Info" holds the defaults again, and the close saves what was found. The program's
// registry key, its window and the drive letter are global, hence the lock.
#include "JourneyUtil.h"
#include <algorithm>

using namespace journey;
using testing_support::FixtureDrive;
using testing_support::PostClick;
using testing_support::PostClickMiddle;
using testing_support::RegistryKeyKeeper;
using testing_support::TempFolder;

namespace {

// Unchecks every checked item of a folder tree by a click on its box (which unchecks the
// loaded subtree with it).
void UncheckAll(HWND tree)
{
    std::vector<HTREEITEM> todo;
    for (HTREEITEM h = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0); h;
         h = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)h))
        todo.push_back(h);
    while (!todo.empty()) {
        HTREEITEM h = todo.back();
        todo.pop_back();
        if (testing_support::TreeItemChecked(tree, h)) {
            POINT at{};
            ASSERT_TRUE(TreeCheckBoxPoint(tree, h, &at));
            PostClick(tree, at);
            ASSERT_TRUE(PumpUntil([&] { return !testing_support::TreeItemChecked(tree, h); }, 10000));
            continue;
        }
        for (HTREEITEM c = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)h); c;
             c = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)c))
            todo.push_back(c);
    }
}

bool AnyChecked(HWND tree, HTREEITEM parent)
{
    for (HTREEITEM h = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, parent ? TVGN_CHILD : TVGN_ROOT,
                                               (LPARAM)parent);
         h; h = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)h))
        if (testing_support::TreeItemChecked(tree, h) || AnyChecked(tree, h)) return true;
    return false;
}

DWORD ReadFirstExec()
{
    DWORD value = 0, size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, kProgramKey, "FirstExec", RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return 0;
    return value;
}

TEST(FirstStartJourney, TheOfferSearchesAFixtureFolderFillsTheAlbumAndOpensThePlayList)
{
    RegistryKeyKeeper keep(kProgramKey);
    testing_support::DeleteRegistryValue(kProgramKey, "FirstExec");
    TempFolder data("jfirst"), root("jfirstfiles");
    FixtureDrive drive('J', root.Path());
    ASSERT_TRUE(drive.IsMapped());
    MakeFiles(root.Path(), {"Songs\\one.mp3", "Songs\\two.wav", "Songs\\cover.jpg", "Songs\\clip.avi"});

    KyzlProcess kyzl;
    kyzl.firstStart = true;
    kyzl.runIn = data.Path().str();
    ASSERT_TRUE(kyzl.Start());
    HWND w = kyzl.WaitForWindow();
    ASSERT_NE(w, nullptr);
    Panes p = Panes::Of(w);

    // The offer: the shaped dialog with its folder tree (1060), Start (1) and Close (2).
    HWND offer = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            offer = testing_support::WaitForProcessDialog(kyzl.Pid(), nullptr, 100);
            return offer && GetDlgItem(offer, 1060) && GetDlgItem(offer, IDOK);
        },
        20000));
    RECT r{};
    GetWindowRect(offer, &r);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 300);
    HWND tree = GetDlgItem(offer, 1060);
    EXPECT_TRUE(AnyChecked(tree, nullptr)) << "the documents and install folders come checked";

    // The presets unchecked, the fixture folder checked instead, Start.
    UncheckAll(tree);
    ASSERT_FALSE(AnyChecked(tree, nullptr));
    HTREEITEM j = DriveItem(tree, 'J');
    ASSERT_NE(j, nullptr);
    POINT at{};
    ASSERT_TRUE(TreeLabelPoint(tree, j, &at));
    PostClick(tree, at);
    HTREEITEM songs = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (songs = testing_support::TreeChild(tree, j, "Songs")) != nullptr; }, 10000));
    ASSERT_TRUE(TreeCheckBoxPoint(tree, songs, &at));
    PostClick(tree, at);
    ASSERT_TRUE(PumpUntil([&] { return testing_support::TreeItemChecked(tree, songs); }, 10000));
    ASSERT_TRUE(testing_support::ClickDialogButton(offer, IDOK));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(offer); }, 10000));
    EXPECT_EQ(ReadFirstExec(), 1u);

    // The search filled the albums of the fixture folder alone; the play-list panel is open.
    ASSERT_TRUE(WaitForSearchEnd(kyzl, p));
    EXPECT_EQ(testing_support::ListColumn(p.AlbumTree()),
              (std::vector<std::string>{Text(IDS_ROOT_DRIVE), "J", Text(IDS_ROOT_EXT), "MP3", "WAV",
                                        Text(IDS_ROOT_LIBRARY), Text(IDS_LIBRARY_MUSIC)}));
    // The drive's node lists the music the search found (the panes looked up again: when the
    // window first showed, the file-list pane was not made yet).
    p = Panes::Of(w);
    ChooseAlbumNode(kyzl, p, "J");
    EXPECT_TRUE(PumpUntil(
        [&] { return SortedColumn(p.FileList(0)) == std::vector<std::string>{"one.mp3", "two.wav"}; }, 10000));
    // The close asks once; Yes saves the album the search made.
    PostClickMiddle(p.BarButton(ID_BAR_EXIT));
    AnswerBox(kyzl, Text(IDS_ALBUM_CHANGED), IDYES);
    ASSERT_TRUE(kyzl.WaitForExit());
    DataFiles files = ReadDataFiles(data.Path().str());
    ASSERT_EQ(files.count("GenreFile0.Info"), 1u);
    const Bytes& album = files["GenreFile0.Info"];
    for (std::string name : {"one.mp3", "two.wav"})
        EXPECT_NE(std::search(album.begin(), album.end(), name.begin(), name.end()), album.end()) << name;
    const Bytes& images = files["GenreFile1.Info"];
    std::string cover = "cover.jpg";
    EXPECT_NE(std::search(images.begin(), images.end(), cover.begin(), cover.end()), images.end());

    // A start in an empty folder writes the default extensions: the same bytes as now.
    TempFolder fresh("jfresh");
    KyzlProcess second;
    second.runIn = fresh.Path().str();
    ASSERT_TRUE(second.Start());
    ASSERT_NE(second.WaitForShownWindow(), nullptr);
    ASSERT_TRUE(second.Close());
    EXPECT_TRUE(testing_support::SameBytes(
        testing_support::ReadWholeFile((fresh.Path() + "\\ExtFile.Info").str().c_str()), files["ExtFile.Info"]));
}

}  // namespace
