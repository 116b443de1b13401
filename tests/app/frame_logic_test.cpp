// The start switch, the choice of the earlier instance, the install path, the size classes,
// the pane sizes of each layout, the status messages, the close decision and the resize
// corners: tables of cases against the program's own rules.
#include "app/FrameLogic.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <map>

namespace {

// Runs the frame's decision functions on plain values and compares the results with expected
// answers, so no window has to be created. The table-driven tests loop over local cases and stream
// the inputs into the failure message, which is how a failing row is found. An EXPECT lets the
// loop go on to the next row, while an ASSERT ends its test and guards the indexing that follows
// it. The tests share no changing state and can run in any order; the message test hands in its
// own text lookup as a function.
struct SwitchCase {
    const char* cmdLine;
    BOOL hidden;
};

// The character right after the last slash and D, in either case, settles the result, and only a 0
// hides the window. In "/D0 /D1" the later 1 overrides the 0, in "/D 0" that character is a space,
// and in "/D00" the second 0 makes no difference. Arguments are not split, so quotes and
// neighbouring letters do not matter.
TEST(StartSwitch, TheLastSlashDSwitchDecidesAndAnyOtherTextShowsTheWindow)
{
    const SwitchCase cases[] = {
        {nullptr, FALSE},
        {"", FALSE},
        {"somefile.txt", FALSE},
        {"/D0", TRUE},
        {"/d0", TRUE},
        {"/D0 /D1", FALSE},     // the last switch wins
        {"/D1 /d0", TRUE},
        {"/D", FALSE},          // at the very end: another character
        {"/D0 /D", FALSE},
        {"x/D0y", TRUE},        // also inside a longer argument
        {"\"C:\\a b\\/d0\"", TRUE},
        {"/X0 -D0 D0", FALSE},  // neither a slash nor a D
        {"//D0", TRUE},
        {"/D00", TRUE},
        {"/D 0", FALSE},
    };
    for (const SwitchCase& c : cases) {
        StartSwitch s = ScanStartSwitch(c.cmdLine);
        EXPECT_EQ(s.bHidden, c.hidden) << (c.cmdLine ? c.cmdLine : "(null)");
        // The show command has to agree with the flag: SW_HIDE exactly when hidden, SW_SHOW
        // otherwise, also for a null command line.
        EXPECT_EQ(s.nCmdShow, c.hidden ? SW_HIDE : SW_SHOW) << (c.cmdLine ? c.cmdLine : "(null)");
    }
}

// The whole name has to match, so "KYZL.exe.bak" and "xKYZL.exe" drop out, and the ids come back
// in the order of the list.
TEST(EarlierInstance, MatchesTheExecutableNameWithoutCaseAndNeverThisProcess)
{
    const std::vector<ProcessEntry> list = {
        {4, "explorer.exe"}, {20, "KYZL.exe"}, {21, "kyzl.EXE"}, {22, "KYZL.exe.bak"},
        {23, "xKYZL.exe"},   {30, "KYZL.exe"}, {31, "sibling.exe"},
    };
    EXPECT_EQ(ChooseEarlierInstances(list, "KYZL.exe", 30), (std::vector<DWORD>{20, 21}));
    // With 20 as the own process, 30 is returned although it stands later in the list: neither
    // position nor id is taken as a sign of age.
    EXPECT_EQ(ChooseEarlierInstances(list, "KYZL.exe", 20), (std::vector<DWORD>{21, 30}));
    EXPECT_TRUE(ChooseEarlierInstances({{7, "KYZL.exe"}}, "KYZL.exe", 7).empty());
    EXPECT_TRUE(ChooseEarlierInstances({}, "KYZL.exe", 7).empty());
}

// The text up to the last backslash is kept and the file name after it replaced, so a renamed
// module still yields KYZL.exe. Without a backslash the result is empty rather than a bare file
// name.
TEST(InstallPath, FolderOfTheModuleFollowedByTheProgramName)
{
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Program Files\\KYZL\\KYZL.exe", "C:\\Program Files\\KYZL\\KYZL.exe"},
        {"C:\\Tools\\other-name.exe", "C:\\Tools\\KYZL.exe"},
        {"C:\\KYZL.exe", "C:\\KYZL.exe"},
        {"\\\\server\\share\\k.exe", "\\\\server\\share\\KYZL.exe"},
        {"KYZL.exe", ""},  // no folder: nothing to write
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(InstallPathFromModulePath(c.first), c.second) << c.first;

    // A folder deeper than any fixed buffer keeps every character.
    std::string deep = "C:";
    while (deep.size() < 700) deep += "\\folder";
    // The folder starts with 2 characters and grows by 7 a step, so the loop stops after 100 steps
    // at 702, well past MAX_PATH. With the 9 characters of the name the result has to be 711 long.
    EXPECT_EQ(InstallPathFromModulePath(deep + "\\a.exe"), deep + "\\KYZL.exe");
}

// The limits belong to the smaller class: 470 is still small and 471 medium, 672 still medium and
// 673 normal. Zero and negative widths count as small.
TEST(SizeClass, FollowsTheWidthWithItsLeastTrackingSize)
{
    struct Case {
        int width, cls, cx, cy;
    };
    const Case cases[] = {
        {-20, kSizeSmall, 470, 430}, {0, kSizeSmall, 470, 430},      {300, kSizeSmall, 470, 430},
        {470, kSizeSmall, 470, 430}, {471, kSizeMedium, 470, 430},   {600, kSizeMedium, 470, 430},
        {672, kSizeMedium, 470, 430}, {673, kSizeNormal, 673, 285},  {773, kSizeNormal, 673, 285},
        {2000, kSizeNormal, 673, 285},
    };
    for (const Case& c : cases) {
        SizeClassInfo info = SizeClassForWidth(c.width);
        EXPECT_EQ(info.nClass, c.cls) << c.width;
        // Small and medium share the least size 470 by 430, while normal needs more width but less
        // height, 673 by 285. Both values are checked because they do not grow together.
        EXPECT_EQ(info.cxMinTrack, c.cx) << c.width;
        EXPECT_EQ(info.cyMinTrack, c.cy) << c.width;
    }
}

TEST(PaneLayout, NormalAndSmallSizesAndTheFirstLayout)
{
    // The flag picks the set of sizes, not the width passed in: the second call below gets the
    // small set at a width of 500, which the size classes would call medium.
    PaneLayoutSizes n = LayoutForSizeClass(TRUE, 773, 600);
    EXPECT_EQ(n.barIdeal, 79);
    EXPECT_EQ(n.barMin, 79);
    EXPECT_EQ(n.lowerIdeal, 521);
    EXPECT_EQ(n.lowerMin, 100);
    // The right column takes what the division leaves, so rounding loses no pixel: 773 / 3 gives
    // 257, and 257 + 516 is 773 again. The heights add up the same way, 79 + 521 = 600.
    EXPECT_EQ(n.leftColIdeal, 257);  // W/3 toward 0
    EXPECT_EQ(n.leftColMin, 250);
    EXPECT_EQ(n.rightColIdeal, 516);
    EXPECT_EQ(n.rightColMin, 423);
    EXPECT_EQ(n.leftRowIdeal, 242);
    EXPECT_EQ(n.leftRowMin, 59);
    EXPECT_EQ(n.rightRowIdeal, 159);
    EXPECT_EQ(n.rightRowMin, 59);

    PaneLayoutSizes s = LayoutForSizeClass(FALSE, 500, 431);
    EXPECT_EQ(s.barIdeal, 68);
    EXPECT_EQ(s.barMin, 68);
    // The rest under the smaller bar: 431 - 68 = 363.
    EXPECT_EQ(s.lowerIdeal, 363);
    EXPECT_EQ(s.lowerMin, 100);
    EXPECT_EQ(s.leftColIdeal, 166);
    EXPECT_EQ(s.leftColMin, 158);
    EXPECT_EQ(s.rightColIdeal, 334);
    EXPECT_EQ(s.rightColMin, 312);
    EXPECT_EQ(s.leftRowIdeal, 163);
    EXPECT_EQ(s.leftRowMin, 42);
    EXPECT_EQ(s.rightRowIdeal, 106);
    EXPECT_EQ(s.rightRowMin, 42);

    // The first layout keeps the normal bar and left rows but gives the right rows a size and
    // minimum of 0. The file list has its own pair of values instead, with the usual row minimum
    // of 59.
    FirstLayoutSizes f = FirstPaneLayout(773, 600);
    EXPECT_EQ(f.sizes.barIdeal, 79);
    EXPECT_EQ(f.sizes.leftRowIdeal, 242);
    EXPECT_EQ(f.sizes.rightRowIdeal, 0);
    EXPECT_EQ(f.sizes.rightRowMin, 0);
    EXPECT_EQ(f.fileListIdeal, 485);
    EXPECT_EQ(f.fileListMin, 59);
}

// A service resizes the rows that remain after it, so the number of entries is part of the result:
// three when both optional rows end up shown, two with one of them, and one when the file list
// stands alone.
TEST(RowServices, SizesByServiceRowsConcernedAndSet)
{
    struct Case {
        RowService service;
        // Tells whether the optional row that the service does not touch is shown: the property
        // row for the dock services, the dock row for the property services.
        BOOL otherShown, large;
        std::vector<RowSize> rows;
    };
    const int H = 600;
    // The services cannot share one formula for two rows: at the small size, showing the dock
    // alone gives 242 a row, but showing the property alone gives 248. At the large size both give
    // 242.
    const Case cases[] = {
        {RowService::ShowDock, TRUE, FALSE, {{0, 163, 42}, {1, 163, 42}, {2, 163, 42}}},
        {RowService::ShowDock, TRUE, TRUE, {{0, 159, 59}, {1, 159, 59}, {2, 159, 59}}},
        {RowService::ShowDock, FALSE, FALSE, {{0, 242, 42}, {1, 242, 42}}},
        {RowService::ShowDock, FALSE, TRUE, {{0, 242, 59}, {1, 242, 59}}},
        {RowService::HideDock, TRUE, FALSE, {{0, 242, 42}, {1, 242, 42}}},
        {RowService::HideDock, FALSE, FALSE, {{0, 485, 42}}},
        {RowService::HideDock, FALSE, TRUE, {{0, 485, 59}}},
        {RowService::ShowProperty, TRUE, FALSE, {{0, 163, 42}, {1, 163, 42}, {2, 163, 42}}},
        {RowService::ShowProperty, FALSE, FALSE, {{0, 248, 42}, {1, 248, 42}}},
        {RowService::ShowProperty, FALSE, TRUE, {{0, 242, 59}, {1, 242, 59}}},
        {RowService::HideProperty, TRUE, TRUE, {{0, 242, 59}, {1, 242, 59}}},
        {RowService::HideProperty, FALSE, FALSE, {{0, 485, 42}}},
    };
    for (const Case& c : cases) {
        std::vector<RowSize> got = RowSizesFor(c.service, H, c.otherShown, c.large);
        // Has to end the test on a mismatch, since the loop below indexes both lists by the length
        // of one.
        ASSERT_EQ(got.size(), c.rows.size()) << (int)c.service << c.otherShown << c.large;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].ordinal, c.rows[i].ordinal);
            EXPECT_EQ(got[i].ideal, c.rows[i].ideal) << (int)c.service << c.otherShown << c.large << " row " << i;
            EXPECT_EQ(got[i].min, c.rows[i].min);
        }
    }
    // The dock comes before the file list, so the list is row 1 while the dock is shown and row 0
    // without it. The property row follows directly, at 2 or 1.
    EXPECT_EQ(RowOrdinalsAfter(RowService::ShowDock, TRUE).fileList, 1);
    EXPECT_EQ(RowOrdinalsAfter(RowService::ShowDock, TRUE).property, 2);
    EXPECT_EQ(RowOrdinalsAfter(RowService::HideDock, FALSE).fileList, 0);
    EXPECT_EQ(RowOrdinalsAfter(RowService::HideDock, FALSE).property, 1);
    EXPECT_EQ(RowOrdinalsAfter(RowService::ShowProperty, TRUE).property, 2);
    EXPECT_EQ(RowOrdinalsAfter(RowService::ShowProperty, FALSE).property, 1);
    EXPECT_EQ(RowOrdinalsAfter(RowService::HideProperty, FALSE).fileList, 0);
    EXPECT_EQ(RowOrdinalsAfter(RowService::HideProperty, TRUE).fileList, 1);
}

// The English texts the status messages are built from, plus texts that try to make the
// formatting read what is not there.
std::string FakeTable(UINT id)
{
    static const std::map<UINT, std::string> table = {
        {IDS_STATUS_FILES_SELECTED, "All the files(%d) are selected. "},
        {IDS_STATUS_DELETED_FROM_PLAYLIST, "The selected %d files are deleted in the play list."},
        {IDS_STATUS_REGISTRATION_LIMIT, "Maximnm file management numbers are %d."},
        {IDS_STATUS_EXTENSIONS_UNREGISTERED, "%s %d %n 100%% %x"},
        {IDS_STATUS_SEARCH_PAGE_LEFT, "%d files left on the %s genre search for %d files."},
    };
    auto it = table.find(id);
    // An unknown id yields an empty text instead of failing, as a lookup without a match.
    return it == table.end() ? std::string() : it->second;
}

// A count of 0 is decided before the id and gives the limit text with 1000, even for an id outside
// the counted ones. Other counts, negative ones included, fill the text of a counted id, and the
// remaining ids give a single space.
TEST(StatusMessage, CountedTextsBlankForOthersAndTheLimitForZero)
{
    struct Case {
        UINT id;
        int count;
        std::string text;
    };
    const Case cases[] = {
        {IDS_STATUS_FILES_SELECTED, 12, "All the files(12) are selected. "},
        {IDS_STATUS_DELETED_FROM_PLAYLIST, -3, "The selected -3 files are deleted in the play list."},
        {IDS_STATUS_FILES_SELECTED, 0, "Maximnm file management numbers are 1000."},
        {IDS_STATUS_SEARCH_PAGE_LEFT, 2, " "},  // outside the counted ids
        {IDS_STATUS_SEARCH_PAGE_LEFT, 0, "Maximnm file management numbers are 1000."},
        {12345, 7, " "},
        {IDS_STATUS_EXTENSIONS_UNREGISTERED, 5, "%s 5 %n 100% %x"},
    };
    // The row with "%s %d %n 100%% %x" shows that only %d takes the count and %% becomes one
    // percent sign. The rest stays as text; real printf formatting would read or write through
    // arguments that were never passed.
    for (const Case& c : cases) EXPECT_EQ(StatusMessageText(c.id, c.count, FakeTable), c.text) << c.id << " " << c.count;

    // The text never exceeds the 1024-byte buffer it is built in.
    std::string longText(3000, 'x');
    std::string got = StatusMessageText(IDS_STATUS_FILES_SELECTED, 1, [&](UINT) { return longText; });
    // 1023 characters and the terminating zero fill the buffer exactly; the other 1977 are cut
    // off.
    EXPECT_EQ(got.size(), 1023u);
}

// A changed album hides a changed configuration, so there is never a second question. The panel
// flag counts only when the configuration alone has changed: it decides whether Yes has anything
// to apply.
TEST(CloseDecision, OneQuestionAlbumFirst)
{
    struct Case {
        BOOL album, config, panel;
        // 0 stands for closing without a question.
        UINT question;
        CloseAction action;
    };
    const Case cases[] = {
        {FALSE, FALSE, FALSE, 0, CloseAction::None},
        {FALSE, FALSE, TRUE, 0, CloseAction::None},
        {TRUE, FALSE, FALSE, IDS_ALBUM_CHANGED, CloseAction::SaveAlbum},
        {TRUE, TRUE, TRUE, IDS_ALBUM_CHANGED, CloseAction::SaveAlbum},  // the configuration is not saved
        {FALSE, TRUE, TRUE, IDS_CONFIG_CHANGED, CloseAction::ApplyConfiguration},
        {FALSE, TRUE, FALSE, IDS_CONFIG_CHANGED, CloseAction::None},    // asked, nothing to save
    };
    for (const Case& c : cases) {
        CloseDecision d = DecideClose(c.album, c.config, c.panel);
        EXPECT_EQ(d.nQuestionID, c.question) << c.album << c.config << c.panel;
        EXPECT_EQ(d.onYes, c.action) << c.album << c.config << c.panel;
    }
}

// Both zones start 30 pixels inside a lower corner and end 10 outside it. To the right that is x
// from 843 to 882 and y from 620 to 659; to the left x runs from 90 to 129. The press zone differs
// only on the left, where it ends at y 639.
TEST(ResizeCorners, MoveAndPressZones)
{
    // The origin is not 0, so a test that mixed up window and screen coordinates would miss the
    // zones.
    const RECT w = {100, 50, 873, 650};  // R = 873, B = 650, L = 100
    struct Case {
        POINT pt;
        BOOL move, press;
    };
    const Case cases[] = {
        {{843, 620}, TRUE, TRUE},    // bottom-right zone, top-left corner of it
        {{882, 659}, TRUE, TRUE},    // its far corner (10 past the edges, exclusive)
        {{883, 659}, FALSE, FALSE},
        {{842, 640}, FALSE, FALSE},
        {{860, 619}, FALSE, FALSE},
        {{90, 620}, TRUE, TRUE},     // bottom-left zone
        {{129, 639}, TRUE, TRUE},
        {{129, 640}, TRUE, FALSE},   // its lowest 20 pixels only move
        {{100, 649}, TRUE, FALSE},   // the bottom-left corner itself
        {{130, 630}, FALSE, FALSE},
        {{500, 645}, FALSE, FALSE},  // the middle of the bottom edge
        {{870, 60}, FALSE, FALSE},   // the top-right corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInCornerMoveZone(w, c.pt), c.move) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(IsInCornerPressZone(w, c.pt), c.press) << c.pt.x << "," << c.pt.y;
    }
}

}  // namespace
