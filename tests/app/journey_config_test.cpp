// ctest: lock
// The configuration journey through the real KYZL.exe: in the configuration panel a new music
// extension is typed, added and checked, the big font class chosen, the connection-program stand-in
// registered for music through the open-file dialog, and Apply pressed; after a restart a search
// finds the files of the new extension, the font class is the one chosen, and Play starts the
// registered program with the checked files. The program's registry key (put back at the end),
// its window and the drive letter are global, hence the lock.
#include "JourneyUtil.h"
#include "res/config.h"
#include <algorithm>

using namespace journey;
using testing_support::FixtureDrive;
using testing_support::PostClick;
using testing_support::PostClickMiddle;
using testing_support::RegistryKeyKeeper;
using testing_support::TempFolder;

namespace {

HWND ConfigPanel(const Panes& p)
{
    HWND pane = p.PropertyPane();
    return pane && IsWindowVisible(pane) ? testing_support::FindVisibleDescendant(pane, IDC_CFG_APPLY) : nullptr;
}

HWND ConfigControl(const Panes& p, int id)
{
    HWND pane = p.PropertyPane();
    return testing_support::FindVisibleDescendant(pane, id);
}

std::string ReadStubRecord(const std::string& path)
{
    Bytes bytes = testing_support::ReadWholeFile(path.c_str());
    return std::string(bytes.begin(), bytes.end());
}

TEST(ConfigJourney, AnExtensionAFontClassAndAProgramAppliedHoldAfterARestart)
{
    RegistryKeyKeeper keep(kProgramKey);
    testing_support::DeleteRegistryTree((std::string(kProgramKey) + "\\ConnectionProgram\\0").c_str());
    testing_support::DeleteRegistryValue(kProgramKey, "FontType");  // the normal class
    TempFolder data("jcfg"), root("jcfgfiles"), stub("jcfgstub");
    FixtureDrive drive('J', root.Path());
    ASSERT_TRUE(drive.IsMapped());
    MakeFiles(root.Path(), {"Mix\\first.mp3", "Mix\\second.ogg", "Mix\\third.ogg"});
    const std::string record = (stub.Path() + "\\stub.txt").str();
    SetEnvironmentVariableA("KYZL_STUB_RECORD", record.c_str());
    const std::string program = KYZL_TOOLS_DIR "\\connection_stub.exe";
    ASSERT_NE(GetFileAttributesA(program.c_str()), INVALID_FILE_ATTRIBUTES);

    {
        KyzlProcess kyzl;
        Panes p;
        StartIn(kyzl, data.Path().str(), &p);
        PostClickMiddle(p.BarButton(ID_BAR_CONFIG));
        ASSERT_TRUE(PumpUntil([&] { return ConfigPanel(p) != nullptr; }, 10000));

        // The music tab: "ogg" typed and added (unchecked), then its box checked.
        PostClickMiddle(ConfigControl(p, IDC_CFG_TAB_MUSIC));
        HWND edit = nullptr, list = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            return (edit = ConfigControl(p, IDC_CFG_EDIT_MUSIC)) && (list = ConfigControl(p, IDC_CFG_LIST_MUSIC));
        }, 10000));
        const int before = testing_support::ListCount(list);
        PostClickMiddle(edit);
        testing_support::PostText(edit, "ogg");
        ASSERT_TRUE(kyzl.Sync());
        PostClickMiddle(ConfigControl(p, IDC_CFG_ADD_EXTENSION));
        int row = -1;
        ASSERT_TRUE(PumpUntil([&] { return (row = testing_support::ListRowOf(list, "OGG")) >= 0; }, 10000));
        EXPECT_EQ(testing_support::ListCount(list), before + 1);
        EXPECT_FALSE(testing_support::ListRowChecked(list, row));
        ClickRowCheckBox(list, row);

        // The stand-in registered as the music program through the open-file dialog.
        PostClickMiddle(ConfigControl(p, IDC_CFG_CONNECTION_PROGRAM));
        HWND open = testing_support::WaitForProcessDialog(kyzl.Pid(), nullptr, 20000);
        ASSERT_NE(open, nullptr);
        HWND name = GetDlgItem(open, 0x47C);  // the file-name box
        if (name) name = testing_support::FindDescendantOfClass(name, "Edit");
        if (!name) name = GetDlgItem(open, 0x480);
        ASSERT_NE(name, nullptr);
        SendMessageA(name, EM_SETSEL, 0, -1);
        testing_support::PostText(name, program);
        ASSERT_TRUE(kyzl.Sync());
        ASSERT_TRUE(testing_support::ClickDialogButton(open, IDOK));
        ASSERT_TRUE(PumpUntil([&] { return !IsWindow(open); }, 10000));

        // The font tab: the big class.
        PostClickMiddle(ConfigControl(p, IDC_CFG_TAB_FONT));
        HWND big = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (big = ConfigControl(p, IDC_CFG_FONT_BIG)) != nullptr; }, 10000));
        PostClickMiddle(big);
        ASSERT_TRUE(kyzl.Sync());

        // Apply: the notice, then the settings are written.
        PostClickMiddle(ConfigControl(p, IDC_CFG_APPLY));
        AnswerBox(kyzl, Text(IDS_CONFIG_MODIFIED), IDOK);
        ASSERT_TRUE(kyzl.Sync());
        Bytes ext = testing_support::ReadWholeFile((data.Path() + "\\ExtFile.Info").str().c_str());
        std::string ogg = "OGG";
        EXPECT_NE(std::search(ext.begin(), ext.end(), ogg.begin(), ogg.end()), ext.end());
        // Applied: the close asks nothing.
        ASSERT_TRUE(kyzl.Close());
        EXPECT_EQ(kyzl.ExitCode(), 0u);
    }

    // Started again: the settings hold; a search finds the new extension's files.
    KyzlProcess kyzl;
    Panes p;
    StartIn(kyzl, data.Path().str(), &p);
    HWND w = p.frame;
    DWORD fontType = 0, size = sizeof fontType;
    EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, kProgramKey, "FontType", RRF_RT_ANY, nullptr, &fontType, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(fontType, 2u) << "the big class";
    CheckFixtureFolder(kyzl, p, 'J', "Mix");
    PostClickMiddle(p.BarButton(ID_BAR_SEARCH));
    ASSERT_TRUE(WaitForSearchEnd(kyzl, p));
    EXPECT_GE(testing_support::ListRowOf(p.AlbumTree(), "OGG"), 0) << "the new extension's group";
    ChooseAlbumNode(kyzl, p, "J");
    EXPECT_EQ(SortedColumn(p.FileList(0)), (std::vector<std::string>{"first.mp3", "second.ogg", "third.ogg"}));

    // Into the play list, one row picked, Play: the registered program starts with it.
    CheckAllRows(kyzl, p.FileList(0));
    HWND list = p.PlayList();
    ASSERT_TRUE(PumpUntil([&] { return testing_support::ListCount(list) == 3; }, 10000));
    const int row = testing_support::ListRowOf(list, "second.ogg");
    ASSERT_GE(row, 0);
    PickRow(list, row);
    PostClickMiddle(p.PlayListButton(IDC_PLAYLIST_PLAY));
    ASSERT_TRUE(PumpUntil([&] { return ReadStubRecord(record).find("\r\n") != std::string::npos; }, 20000));
    std::string line = ReadStubRecord(record);
    EXPECT_NE(line.find("\"J:\\Mix\\second.ogg\""), std::string::npos) << line;

    PostMessageA(w, WM_CLOSE, 0, 0);
    AnswerBox(kyzl, Text(IDS_ALBUM_CHANGED), IDNO);
    EXPECT_TRUE(kyzl.WaitForExit());
    SetEnvironmentVariableA("KYZL_STUB_RECORD", nullptr);
}

}  // namespace
