// ctest: lock
// ctest: heapcheck
// The real KYZL.exe when its data files cannot be written or read: a save that fails never
// drops a change. The host's save request keeps the changed flag when the save failed (so the
// close asks again); a close whose save fails keeps the program open with the change; a data file
// that is there but held by another program at the start is never written in that session, and
// the user is told so once. The program's window, mutex and registry key are global, hence the
// lock.
#include "JourneyUtil.h"
#include "panes/FileListBook.h"
#include "tests/panes/FileListTestUtil.h"
#include "OwnDesktop.h"

using namespace journey;
using testing_support::PostClickMiddle;
using testing_support::RegistryKeyKeeper;
using testing_support::SiblingProcess;
using testing_support::SiblingStart;
using testing_support::TempFolder;

namespace {

// The keys, focus and activation of these cases stay on a desktop of this program's own (the
// programs it starts run there too): no test program running beside it takes the focus away.
const bool ownDesktop = testing_support::UseOwnDesktop();

// Another program holding a file open without sharing it, for the object's life or until Let.
class HeldFile {
public:
    explicit HeldFile(const std::string& path)
        : m_h(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~HeldFile() { Let(); }
    bool Held() const { return m_h != INVALID_HANDLE_VALUE; }
    void Let()
    {
        if (m_h != INVALID_HANDLE_VALUE) CloseHandle(m_h);
        m_h = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_h;
};

std::string SaveFailedText(const char* files)
{
    CString format, text;
    format.LoadString(IDS_ALBUM_SAVE_FAILED);
    text.Format(format, files);
    return text.str();
}

class FailedSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three songs in the music album, none in its play list.
        CreateDirectoryA(m_songs.c_str(), nullptr);
        ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
        CString library;
        library.LoadString(IDS_LIBRARY_MUSIC);
        for (const char* name : {"alpha.mp3", "beta.mp3", "gamma.mp3"}) {
            ASSERT_TRUE(testing_support::MakeFixtureEntry(m_songs.c_str(), name, 1));
            ASSERT_TRUE(AddRecordToAlbum(GENRE_MUSIC, file_list_test::Rec(name, m_songs.c_str(), "MP3", library, 1, "")));
        }
        SetDataFolder(Folder().c_str());
        for (int genre = 0; genre < GENRE_COUNT; ++genre)
            ASSERT_TRUE(CGenreFileWriter().SaveGenreFile(genre, g_nGroupingMode[genre]));
        ASSERT_TRUE(CPlayListStore().SavePlayLists());
        ASSERT_TRUE(CExtFileInfo().WriteDefaultExtFile());
        SetDataFolder(nullptr);
        ResetMediaLibrary();
        m_before = ReadDataFiles(Folder());
    }
    void TearDown() override
    {
        if (m_kyzl.IsRunning()) m_kyzl.Kill();
    }
    std::string Folder() const { return m_data.Path().str(); }
    std::string File(const char* leaf) const { return Folder() + "\\" + leaf; }

    // The first song registered in the play list by Enter on its row: the album changed.
    void ChangeAlbum()
    {
        ChooseAlbumNode(m_kyzl, m_p, "C");
        HWND list = m_p.FileList(GENRE_MUSIC);
        ASSERT_TRUE(PumpUntil([&] { return testing_support::ListCount(list) == 3; }, 20000));
        PickRow(list, 0);
        testing_support::PostKey(list, VK_RETURN);
        ASSERT_TRUE(m_kyzl.Sync());
    }
    // The close asks its question and the answer is given.
    void CloseAnswering(int answer)
    {
        PostMessageA(m_p.frame, WM_CLOSE, 0, 0);
        AnswerBox(m_kyzl, Text(IDS_ALBUM_CHANGED), answer);
    }
    bool PlayListHolds(const char* name) { return Contains(ReadDataFiles(Folder())["PlayFile0.info"], name); }

    RegistryKeyKeeper m_keep{kProgramKey};
    TempFolder m_data{"failsave"};
    std::string m_songs = (m_data.Path() + "\\songs").str();
    DataFiles m_before;
    KyzlProcess m_kyzl;
    Panes m_p;
};

// The host asks the program to save (request 11 with 4) while another program holds the play-list
// file: the user is told, and the album stays changed, so the close still asks; Yes then saves.
TEST_F(FailedSave, TheHostsSaveRequestKeepsTheChangeWhenTheSaveFails)
{
    SiblingProcess host;
    SiblingStart how;
    how.title = "SaveTestHost";  // the program need not know it as its host
    ASSERT_TRUE(host.Start(how));
    StartIn(m_kyzl, Folder(), &m_p);
    ChangeAlbum();
    {
        HeldFile held(File("PlayFile0.info"));
        ASSERT_TRUE(held.Held());
        ASSERT_NE(host.Control("find Kyrel-Zephiral"), 0);
        host.Control("send found WM_SIBLING_REQUEST 11 4 1000");
        AnswerBox(m_kyzl, SaveFailedText("PlayFile0.info"), IDOK);
    }
    EXPECT_FALSE(PlayListHolds("alpha.mp3"));

    CloseAnswering(IDYES);
    ASSERT_TRUE(m_kyzl.WaitForExit());
    EXPECT_EQ(m_kyzl.ExitCode(), 0u);
    EXPECT_TRUE(PlayListHolds("alpha.mp3")) << "the change was lost";
    host.Stop();
}

// Yes to the close's question while another program holds the play-list file: the user is told,
// the program stays open with the change; once the file is free, the next close saves it.
TEST_F(FailedSave, ACloseWhoseSaveFailsKeepsTheProgramOpen)
{
    StartIn(m_kyzl, Folder(), &m_p);
    ChangeAlbum();
    {
        HeldFile held(File("PlayFile0.info"));
        ASSERT_TRUE(held.Held());
        CloseAnswering(IDYES);
        AnswerBox(m_kyzl, SaveFailedText("PlayFile0.info"), IDOK);
        EXPECT_TRUE(m_kyzl.Sync()) << "the close went on after its save failed";
        EXPECT_TRUE(m_kyzl.IsRunning());
    }
    EXPECT_FALSE(PlayListHolds("alpha.mp3"));
    CloseAnswering(IDYES);
    ASSERT_TRUE(m_kyzl.WaitForExit());
    EXPECT_EQ(m_kyzl.ExitCode(), 0u);
    EXPECT_TRUE(PlayListHolds("alpha.mp3"));
}

// The music album file is held by another program while the program starts: it is not taken for
// a missing one. The user is told once; no save of the session writes the file, also after it is
// free again (the Save button and the close's Yes both fail for it and say so); No ends the
// program, and the file is as it was.
TEST_F(FailedSave, AnAlbumFileHeldAtTheStartIsNeverOverwrittenThatSession)
{
    CString told;
    {
        HeldFile held(File("GenreFile0.Info"));
        ASSERT_TRUE(held.Held());
        m_kyzl.runIn = Folder();
        ASSERT_TRUE(m_kyzl.Start());
        CString format;
        format.LoadString(IDS_DATA_FILES_UNREADABLE);
        told.Format(format, "GenreFile0.Info");
        AnswerBox(m_kyzl, told.str(), IDOK);
    }
    HWND w = m_kyzl.WaitForShownWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(m_kyzl.Sync());
    m_p = Panes::Of(w);
    EXPECT_EQ(testing_support::WaitForProcessDialog(m_kyzl.Pid(), told.str().c_str(), 500), nullptr) << "told once";

    PostClickMiddle(m_p.FileListButton(IDC_FILES_SAVE));
    AnswerBox(m_kyzl, SaveFailedText("GenreFile0.Info"), IDOK);
    CloseAnswering(IDYES);
    AnswerBox(m_kyzl, SaveFailedText("GenreFile0.Info"), IDOK);
    EXPECT_TRUE(m_kyzl.Sync());
    EXPECT_TRUE(m_kyzl.IsRunning()) << "the close went on after its save failed";
    CloseAnswering(IDNO);
    ASSERT_TRUE(m_kyzl.WaitForExit());
    EXPECT_EQ(m_kyzl.ExitCode(), 0u);
    EXPECT_TRUE(testing_support::SameBytes(m_before["GenreFile0.Info"], ReadDataFiles(Folder())["GenreFile0.Info"]))
        << "the album file that was never read was overwritten";
}

}  // namespace
