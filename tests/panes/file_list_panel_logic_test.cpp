// The file-list panel's arithmetic: where its tabs, buttons and lists go per size class, the
// faces of its buttons by mode and last command, the greying of its popup menus, the keyboard
// walk over its menu buttons and the blocks of the thumbnail worker.
#include "panes/FileListPanelLogic.h"
#include "panes/MediaListState.h"
#include "res/bitmaps.h"
#include "res/filelist.h"
#include "res/resource.h"
#include <gtest/gtest.h>

namespace {

TEST(FileListPanelLayout, TabsButtonsAndListsMoveWithTheSizeClass)
{
    struct Case {
        int sizeClass;
        int band, listTop;
        CPoint tabs[3];
        int buttonsY, firstButtonFromRight;
    };
    const Case cases[] = {
        {2, 59, 59, {{8, 4}, {72, 4}, {136, 4}}, 20, 145},
        {1, 42, 41, {{3, 7}, {43, 7}, {83, 7}}, 3, 150},
        {0, 42, 41, {{3, 7}, {43, 7}, {83, 7}}, 3, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeClass);
        EXPECT_EQ(PanelBandHeight(c.sizeClass), c.band);
        for (int g = 0; g < 3; ++g) EXPECT_EQ(GenreTabPosition(c.sizeClass, g), c.tabs[g]) << g;
        // The four buttons side by side, 33 apart, from R - 145 (or R - 150) on.
        for (int i = 0; i < PANEL_BUTTON_COUNT; ++i)
            EXPECT_EQ(CornerButtonPosition(c.sizeClass, 600, i), CPoint(600 - c.firstButtonFromRight + 33 * i, c.buttonsY));
        CRect lists = PanelListRect(c.sizeClass, 535, 400);
        EXPECT_EQ(lists.top, c.listTop);
        EXPECT_EQ(lists.Width(), 533);
        EXPECT_EQ(lists.bottom, c.sizeClass == 2 ? 400 : 399);
    }
}

TEST(FileListPanelFaces, EachButtonShowsTheFaceOfItsModeAndLastCommand)
{
    // The selection button: Select All and Invert All in either mode.
    EXPECT_EQ(SelectionButtonFace(false, PanelFace::Normal), (UINT)IDB_BTN_SELECT_ALL);
    EXPECT_EQ(SelectionButtonFace(true, PanelFace::Normal), (UINT)IDB_BTN_SELECT_ALL_SEARCH);
    EXPECT_EQ(SelectionButtonFace(false, PanelFace::InvertAll), (UINT)IDB_BTN_INVERT);        // 311
    EXPECT_EQ(SelectionButtonFace(true, PanelFace::InvertAll), (UINT)IDB_BTN_INVERT_SEARCH);  // 314
    EXPECT_EQ(SelectionButtonFace(true, PanelFace::SelectAll), (UINT)IDB_BTN_SELECT_ALL_SEARCH);
    // The process button by the command that ran last.
    struct Process {
        bool search;
        PanelFace last;
        UINT face;
    };
    const Process process[] = {
        {false, PanelFace::Normal, 233},         {true, PanelFace::Normal, 325},
        {false, PanelFace::RegisterPlayList, 328}, {false, PanelFace::UnregisterPlayList, 327},
        {false, PanelFace::Delete, 236},         {true, PanelFace::RegisterAlbum, 325},
        {true, PanelFace::UnregisterAlbum, 326}, {false, PanelFace::Move, 233},
    };
    for (const Process& p : process) EXPECT_EQ(ProcessButtonFace(p.search, p.last), p.face) << (int)p.last;
    // The view button by view mode, the save button and the tabs by mode and size class.
    const UINT album[] = {243, 244, 245}, search[] = {260, 252, 255};
    for (int mode = 0; mode < 3; ++mode) {
        EXPECT_EQ(ViewButtonFace(false, mode), album[mode]);
        EXPECT_EQ(ViewButtonFace(true, mode), search[mode]);
        EXPECT_EQ(ViewButtonTip(mode), (UINT)(IDS_TIP_PREVIEW + mode));
    }
    EXPECT_EQ(SaveButtonFace(false), 237u);
    EXPECT_EQ(SaveButtonFace(true), 266u);
    const UINT tabs[2][2][3] = {{{341, 340, 339}, {347, 346, 345}}, {{169, 168, 170}, {258, 256, 250}}};
    for (int normal = 0; normal < 2; ++normal)
        for (int s = 0; s < 2; ++s)
            for (int g = 0; g < 3; ++g)
                EXPECT_EQ(GenreTabFace(normal ? 2 : 1, s != 0, g), tabs[normal][s][g]) << normal << s << g;
}

std::vector<UINT> Greyed(const PanelMenuPlan& plan)
{
    std::vector<UINT> ids;
    for (const PanelMenuItem& i : plan.items)
        if (!i.enabled) ids.push_back(i.nID);
    return ids;
}

TEST(FileListPanelMenus, ItemsAreGreyedByModeRowsSelectionAndViewMode)
{
    using Ids = std::vector<UINT>;
    // The view menu greys the mode in force.
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(Greyed(PlanPanelMenu(IDR_MENU_FILES_VIEW, false, true, true, mode, 0)), (Ids{(UINT)(42774 + mode)}));
    // The selection menu: both items greyed over an empty list only.
    EXPECT_EQ(Greyed(PlanPanelMenu(IDR_MENU_FILES_SELECT, false, false, false, 2, 0)), (Ids{42777, 42778}));
    EXPECT_TRUE(Greyed(PlanPanelMenu(IDR_MENU_FILES_SELECT, true, true, false, 2, 0)).empty());
    // The process menu is the search menu in search mode; without a selection its items grey.
    PanelMenuPlan search = PlanPanelMenu(IDR_MENU_FILES_ALBUM, true, true, false, 2, 2);
    EXPECT_EQ(search.nMenuID, (UINT)IDR_MENU_FILES_SEARCH);
    EXPECT_FALSE(search.moveSubmenu);
    EXPECT_EQ(Greyed(search), (Ids{42793, 42794}));
    EXPECT_TRUE(Greyed(PlanPanelMenu(IDR_MENU_FILES_ALBUM, true, true, true, 2, 2)).empty());
    // Album mode: the Move submenu only under the Library root, enabled with a selection.
    for (int root : {-1, 0, 1, 2}) {
        PanelMenuPlan album = PlanPanelMenu(IDR_MENU_FILES_ALBUM, false, true, true, 2, root);
        EXPECT_EQ(album.nMenuID, (UINT)IDR_MENU_FILES_ALBUM);
        EXPECT_EQ(album.moveSubmenu, root == 2) << root;
        EXPECT_TRUE(album.moveEnabled);
        EXPECT_TRUE(Greyed(album).empty());
    }
    PanelMenuPlan none = PlanPanelMenu(IDR_MENU_FILES_ALBUM, false, true, false, 2, 2);
    EXPECT_FALSE(none.moveEnabled);
    EXPECT_EQ(Greyed(none), (Ids{42782, 42783, 42785}));
    // The Move hot key's menu: the three commands always greyed, the submenu enabled.
    PanelMenuPlan move = PlanPanelMenu(IDR_MENU_FILES_ALBUM, false, true, true, 2, 2, true);
    EXPECT_TRUE(move.moveSubmenu && move.moveEnabled);
    EXPECT_EQ(Greyed(move), (Ids{42782, 42783, 42785}));
    // Other menus: nothing.
    EXPECT_EQ(PlanPanelMenu(999, false, true, true, 2, 0).nMenuID, 0u);
}

TEST(FileListPanelKeys, LeftAndRightWrapOverTheFourMenuButtons)
{
    const int right[] = {1, 2, 3, 0}, left[] = {3, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(NextMenuButton(i, true), right[i]);
        EXPECT_EQ(NextMenuButton(i, false), left[i]);
    }
    EXPECT_EQ(NextMenuButton(7, true), 1) << "an index out of range starts from the first button";
}

TEST(ThumbnailBlocks, SeventyPicturesRefreshAtRowsZeroThirtyTwoAndSixtyFour)
{
    EXPECT_EQ(ThumbnailBlockSize(GENRE_IMAGE), 32);
    EXPECT_EQ(ThumbnailBlockSize(GENRE_VIDEO), 2);
    EXPECT_EQ(ThumbnailBlockSize(GENRE_MUSIC), 0);
    // Block by block over 70 rows: the block shows its pictures, the rows after it wait, and
    // after the last block the count starts at 0 again.
    struct Step {
        int block, first, end, next;
    };
    const Step steps[] = {{0, 0, 32, 1}, {1, 32, 64, 2}, {2, 64, 70, 0}};
    for (const Step& s : steps) {
        ThumbnailBlock b = PlanThumbnailBlock(70, s.block, 32);
        EXPECT_EQ(b.first, s.first) << s.block;
        EXPECT_EQ(b.end, s.end) << s.block;
        EXPECT_EQ(b.nextBlock, s.next) << s.block;
    }
    // Rows deleted meanwhile: a block past the rows shows nothing and starts over.
    ThumbnailBlock past = PlanThumbnailBlock(10, 3, 32);
    EXPECT_EQ(past.first, 10);
    EXPECT_EQ(past.end, 10);
    EXPECT_EQ(past.nextBlock, 0);
    EXPECT_EQ(PlanThumbnailBlock(0, 0, 32).end, 0);
}

TEST(ThumbnailBlocks, PicturesAreDecodedOnUpToFourThreadsAndVideosOnTheWorker)
{
    struct Case {
        int genre;
        unsigned cores;
        int threads;
    } const cases[] = {
        {GENRE_IMAGE, 8, 4}, {GENRE_IMAGE, 4, 4}, {GENRE_IMAGE, 3, 3}, {GENRE_IMAGE, 2, 2}, {GENRE_IMAGE, 1, 0},
        {GENRE_IMAGE, 0, 0}, {GENRE_VIDEO, 8, 0}, {GENRE_MUSIC, 8, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ThumbnailDecodeThreads(c.genre, c.cores), c.threads) << c.genre << " " << c.cores;
}

}  // namespace
