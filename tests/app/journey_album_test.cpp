// ctest: lock
// Journeys through the real KYZL.exe with its albums: a folder search on a fixture drive,
// the registration it makes, Save, quitting and starting again, where every album, grouping
// and play list must come back exactly as left (the files a save in the second run writes are
// byte for byte those of the first); and closing with unsaved changes: one question, Yes saves,
// No keeps the files of before. The drive letter, the program's window and its registry key
// are global, hence the lock.
#include "JourneyUtil.h"
#include <algorithm>

using namespace journey;
using testing_support::FixtureDrive;
using testing_support::ListColumn;
using testing_support::PostClick;
using testing_support::PostClickMiddle;
using testing_support::TempFolder;

namespace {

const std::vector<const char*> kMedia = {"Media\\song1.mp3", "Media\\song2.wav", "Media\\photo1.jpg",
                                         "Media\\photo2.png", "Media\\clip1.avi", "Media\\clip2.mpg",
                                         "Media\\notes.txt"};

class AlbumJourney : public ::testing::Test {
protected:
    AlbumJourney() : data("jdata"), root("jfiles"), drive('J', root.Path()) {}
    void SetUp() override
    {
        ASSERT_TRUE(drive.IsMapped());
        MakeFiles(root.Path(), kMedia);
    }
    std::string Folder() const { return data.Path().str(); }
    // Starts the program in the journey's data folder and waits until it is ready.
    void Start(KyzlProcess& kyzl, Panes* panes) { StartIn(kyzl, Folder(), panes); }
    // Checks the fixture folder and runs the search through the bar's button.
    void Search(KyzlProcess& kyzl, const Panes& p)
    {
        CheckFixtureFolder(kyzl, p, 'J', "Media");
        PostClickMiddle(p.BarButton(ID_BAR_SEARCH));
        ASSERT_TRUE(WaitForSearchEnd(kyzl, p));
    }
    void DeleteAlbumFiles()
    {
        for (const std::string& name : DataFileNames())
            if (name != "ExtFile.Info") DeleteFileA((Folder() + "\\" + name).c_str());
    }
    bool AllFilesExist() const { return ReadDataFiles(Folder()).size() == DataFileNames().size(); }

    TempFolder data, root;
    FixtureDrive drive;
};

TEST_F(AlbumJourney, SearchRegisterSaveQuitAndStartAgainLeaveEveryAlbumAndPlayListAsItWas)
{
    DataFiles saved;
    std::vector<std::string> before, playList;
    {
        KyzlProcess kyzl;
        Panes p;
        Start(kyzl, &p);
        Search(kyzl, p);
        // The music album by drive: both songs; checked, they join the play list.
        ChooseAlbumNode(kyzl, p, "J");
        EXPECT_EQ(SortedColumn(p.FileList(0)), (std::vector<std::string>{"song1.mp3", "song2.wav"}));
        CheckAllRows(kyzl, p.FileList(0));
        ASSERT_TRUE(PumpUntil([&] { return testing_support::ListCount(p.PlayList()) == 2; }, 10000));
        // One of them unchecked in the play list again (kept there, not to be played).
        ClickRowCheckBox(p.PlayList(), 1);
        // The music album grouped by extension at the end: its WAV group chosen.
        ChooseAlbumNode(kyzl, p, "WAV");
        EXPECT_EQ(ListColumn(p.FileList(0)), (std::vector<std::string>{"song2.wav"}));

        before = ListColumn(p.AlbumTree());
        playList = ListColumn(p.PlayList());
        // Save: the notice of the changed album, then the files.
        PostClickMiddle(p.FileListButton(IDC_FILES_SAVE));
        AnswerBox(kyzl, Text(IDS_ALBUM_CHANGED), IDOK);
        ASSERT_TRUE(PumpUntil([&] { return AllFilesExist(); }, 10000));
        saved = ReadDataFiles(Folder());
        for (const char* name : {"song1.mp3", "song2.wav"}) {
            EXPECT_TRUE(Contains(saved["GenreFile0.Info"], name)) << name;
            EXPECT_TRUE(Contains(saved["PlayFile0.info"], name)) << name;
        }
        EXPECT_FALSE(Contains(saved["PlayFile1.info"], "photo1.jpg")) << "no image was checked";
        for (const char* name : {"photo1.jpg", "photo2.png"}) EXPECT_TRUE(Contains(saved["GenreFile1.Info"], name));
        for (const char* name : {"clip1.avi", "clip2.mpg"}) EXPECT_TRUE(Contains(saved["GenreFile2.Info"], name));
        EXPECT_FALSE(Contains(saved["GenreFile0.Info"], "photo1.jpg"));

        // Nothing changed since: the close asks nothing and leaves the files alone.
        ASSERT_TRUE(kyzl.Close());
        EXPECT_EQ(kyzl.ExitCode(), 0u);
        ExpectSameFiles(saved, ReadDataFiles(Folder()));
    }

    // Started again: the album and the play list as left, and a save from what was loaded
    // writes exactly the files of the first run.
    KyzlProcess kyzl;
    Panes p;
    Start(kyzl, &p);
    HWND albumTree = p.AlbumTree();
    EXPECT_EQ(ListColumn(albumTree), before) << "the same groups in the same order";
    PostClickMiddle(p.BarButton(ID_BAR_PLAYLIST));
    ASSERT_TRUE(PumpUntil([&] { return p.PlayList() != nullptr; }, 10000));
    EXPECT_EQ(ListColumn(p.PlayList()), playList);
    EXPECT_TRUE(testing_support::ListRowChecked(p.PlayList(), 0));
    EXPECT_FALSE(testing_support::ListRowChecked(p.PlayList(), 1));
    DeleteAlbumFiles();
    PostClickMiddle(p.FileListButton(IDC_FILES_SAVE));
    ASSERT_TRUE(PumpUntil([&] { return AllFilesExist(); }, 10000));
    ASSERT_TRUE(kyzl.Sync());
    EXPECT_EQ(testing_support::WaitForProcessDialog(kyzl.Pid(), Text(IDS_ALBUM_CHANGED).c_str(), 300), nullptr)
        << "an unchanged album saves without a notice";
    ExpectSameFiles(saved, ReadDataFiles(Folder()));
    ASSERT_TRUE(kyzl.Close());
    EXPECT_EQ(kyzl.ExitCode(), 0u);
}

TEST_F(AlbumJourney, ClosingWithUnsavedChangesAsksOnceYesSavesNoKeepsTheOldFiles)
{
    // Yes: the search's registrations are saved on the way out.
    DataFiles yes;
    {
        KyzlProcess kyzl;
        Panes p;
        Start(kyzl, &p);
        Search(kyzl, p);
        EXPECT_FALSE(AllFilesExist());
        PostClickMiddle(p.BarButton(ID_BAR_EXIT));
        AnswerBox(kyzl, Text(IDS_ALBUM_CHANGED), IDYES);
        ASSERT_TRUE(kyzl.WaitForExit());
        EXPECT_EQ(kyzl.ExitCode(), 0u);
        ASSERT_TRUE(AllFilesExist());
        yes = ReadDataFiles(Folder());
        EXPECT_TRUE(Contains(yes["GenreFile0.Info"], "song2.wav"));
        EXPECT_TRUE(Contains(yes["GenreFile2.Info"], "clip1.avi"));
    }

    // No: a new song found and registered, then the close refused to save: the files are those of
    // before, and the program ends after the one question.
    MakeFiles(root.Path(), {"Media\\song3.mp3"});
    KyzlProcess kyzl;
    Panes p;
    Start(kyzl, &p);
    ChooseAlbumNode(kyzl, p, "J");
    EXPECT_EQ(testing_support::ListCount(p.FileList(0)), 2) << "the saved album came back";
    Search(kyzl, p);
    ChooseAlbumNode(kyzl, p, "J");
    EXPECT_EQ(testing_support::ListCount(p.FileList(0)), 3) << "the new song registered";
    PostClickMiddle(p.BarButton(ID_BAR_EXIT));
    AnswerBox(kyzl, Text(IDS_ALBUM_CHANGED), IDNO);
    ASSERT_TRUE(kyzl.WaitForExit());
    EXPECT_EQ(kyzl.ExitCode(), 0u);
    DataFiles after = ReadDataFiles(Folder());
    ExpectSameFiles(yes, after);
    EXPECT_FALSE(Contains(after["GenreFile0.Info"], "song3.mp3"));
}

}  // namespace
