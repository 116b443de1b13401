// ctest: lock
// Playing from the real KYZL.exe's play list through the siblings as real processes: beside the
// stand-in host, Play hands the host the selected row's path by WM_COPYDATA; beside the
// stand-in player, Play sends the repeat mode, the genre and the published play lists, which the
// player reads from the shared mapping while it handles the notice. (Playing through a
// registered connection program is part of the configuration journey, where the program is
// registered.) Window titles, the mapping's name and the drive letter are global, hence the
// lock.
#include "JourneyUtil.h"
#include "app/SiblingLogic.h"
#include <algorithm>

using namespace journey;
using testing_support::FixtureDrive;
using testing_support::PostClick;
using testing_support::PostClickMiddle;
using testing_support::RecordField;
using testing_support::RecordWhere;
using testing_support::SiblingProcess;
using testing_support::TempFolder;

namespace {

std::string Num(long long n) { return std::to_string(n); }

TEST(PlayJourney, ThroughTheStandInHostAndTheStandInPlayer)
{
    TempFolder data("jplay"), root("jplayfiles");
    FixtureDrive drive('J', root.Path());
    ASSERT_TRUE(drive.IsMapped());
    MakeFiles(root.Path(), {"Tunes\\alpha.mp3", "Tunes\\beta.mp3", "Tunes\\gamma.wav"});

    KyzlProcess kyzl;
    Panes p;
    StartIn(kyzl, data.Path().str(), &p);
    HWND w = p.frame;
    CheckFixtureFolder(kyzl, p, 'J', "Tunes");
    PostClickMiddle(p.BarButton(ID_BAR_SEARCH));
    ASSERT_TRUE(WaitForSearchEnd(kyzl, p));
    ChooseAlbumNode(kyzl, p, "J");
    CheckAllRows(kyzl, p.FileList(0));
    HWND list = p.PlayList();
    ASSERT_TRUE(PumpUntil([&] { return testing_support::ListCount(list) == 3; }, 10000));
    const std::string target = Num((long long)(UINT_PTR)w);

    // The user picks the second row by a click on its name.
    auto pickRow = [&](int row) { PickRow(list, row); };
    const std::string second = testing_support::ListText(list, 1);
    ASSERT_FALSE(second.empty());

    // Inside the host: Play sends it the picked row's path, and checks the row.
    {
        SiblingProcess host;
        ASSERT_TRUE(host.Start("host"));
        ASSERT_EQ(host.Control("send " + target + " WM_SIBLING_REQUEST " + Num(SIBREQ_SET_RUN_MODE) + " 1 10000"),
                  0);
        pickRow(1);
        size_t from = host.Lines().size();
        PostClickMiddle(p.PlayListButton(IDC_PLAYLIST_PLAY));
        std::string line;
        ASSERT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_COPYDATA"}, {"dwdata", "2"}}), &line, 15000, from));
        EXPECT_EQ(RecordField(line, "text"), "J:\\Tunes\\" + second);
        EXPECT_TRUE(testing_support::ListRowChecked(list, 1));
        // The host lets the program run alone again before it goes.
        host.Control("send " + target + " WM_SIBLING_REQUEST " + Num(SIBREQ_SET_RUN_MODE) + " 0 10000");
        host.Stop();
    }

    // Beside the player: it announces itself, then Play publishes the lists, read through the
    // mapping while the player handles the notice.
    SiblingProcess player;
    ASSERT_TRUE(player.Start("player"));
    player.Control("send " + target + " WM_SIBLING_REQUEST " + Num(SIBREQ_SET_RUN_MODE) + " 2 10000");
    size_t from = player.Lines().size();
    pickRow(0);
    PostClickMiddle(p.PlayListButton(IDC_PLAYLIST_PLAY));
    size_t at = 0;
    for (const char* code : {"5", "14", "6"}) {
        ASSERT_TRUE(player.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", code}}), nullptr,
                                       15000, from, &at))
            << code;
        from = at + 1;
    }
    // The mapping lines follow the notice: three music slots with the rows' paths and checks.
    std::vector<std::string> lines = player.Lines();
    ASSERT_LT(at + 1, lines.size());
    EXPECT_EQ(testing_support::RecordKind(lines[at + 1]), "mapping");
    EXPECT_EQ(testing_support::RecordNumber(lines[at + 1], "music"), 3);
    std::vector<std::string> paths;
    for (size_t i = at + 2; i < lines.size() && testing_support::RecordKind(lines[i]) == "slot"; ++i) {
        paths.push_back(RecordField(lines[i], "path"));
        int row = (int)paths.size() - 1;
        EXPECT_EQ(testing_support::RecordNumber(lines[i], "check"), testing_support::ListRowChecked(list, row) ? 1 : 0)
            << row;
    }
    ASSERT_EQ(paths.size(), 3u);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(paths[row], "J:\\Tunes\\" + testing_support::ListText(list, row)) << row;
    EXPECT_TRUE(testing_support::ListRowChecked(list, 0)) << "the picked row is checked for playing";

    player.Stop();
    PostMessageA(w, WM_CLOSE, 0, 0);
    AnswerBox(kyzl, Text(IDS_ALBUM_CHANGED), IDNO);
    EXPECT_TRUE(kyzl.WaitForExit());
}

}  // namespace
