/*
 * Turns the panel's state (size class, mode, last command, view mode) into coordinates, bitmap
 * ids, menu plans and thumbnail blocks. Each function works from its arguments alone and keeps no
 * state, so none of them needs a window or an order of calls. Genres, button indexes and view
 * modes out of range fall back to a fixed choice before they index a table or enter a sum.
 */
#include "panes/FileListPanelLogic.h"
#include "library/MediaRecord.h"
#include "panes/MediaListState.h"
#include "res/bitmaps.h"
#include "res/filelist.h"
#include "res/resource.h"

int PanelBandHeight(int sizeClass)
{
    return IsNormalPanelClass(sizeClass) ? 59 : 42;
}

CPoint GenreTabPosition(int sizeClass, int genre)
{
    // An unknown genre takes the first tab's place. Genre 2 lands at x = 8 + 64 * 2 = 136 in class
    // 2 and at 3 + 40 * 2 = 83 in the others.
    if (genre < 0 || genre > 2) genre = 0;
    return IsNormalPanelClass(sizeClass) ? CPoint(8 + 64 * genre, 4) : CPoint(3 + 40 * genre, 7);
}

CPoint CornerButtonPosition(int sizeClass, int clientRight, int index)
{
    if (index < 0 || index >= PANEL_BUTTON_COUNT) index = 0;
    // Counted from the right edge, so the buttons move with it. With clientRight 400 in class 2,
    // button 3 starts at 400 - 145 + 99 = 354 and, 33 wide, ends at 387.
    return IsNormalPanelClass(sizeClass) ? CPoint(clientRight - 145 + 33 * index, 20)
                                         : CPoint(clientRight - 150 + 33 * index, 3);
}

CRect PanelListRect(int sizeClass, int width, int clientHeight)
{
    int top = IsNormalPanelClass(sizeClass) ? 59 : 41;
    int bottom = IsNormalPanelClass(sizeClass) ? clientHeight : clientHeight - 1;
    return CRect(0, top, width - 2, bottom);
}

UINT SelectionButtonFace(bool searchMode, PanelFace last)
{
    if (last == PanelFace::InvertAll) return searchMode ? IDB_BTN_INVERT_SEARCH : IDB_BTN_INVERT;
    return searchMode ? IDB_BTN_SELECT_ALL_SEARCH : IDB_BTN_SELECT_ALL;
}

UINT ProcessButtonFace(bool searchMode, PanelFace last)
{
    // Each command named here fixes its face whatever the mode; only the faces without a case
    // (Normal, SelectAll, InvertAll) depend on searchMode.
    switch (last) {
    case PanelFace::RegisterPlayList: return IDB_BTN_REGISTER;
    case PanelFace::UnregisterPlayList: return IDB_BTN_UNREGISTER;
    case PanelFace::Delete: return IDB_BTN_DELETE;
    case PanelFace::RegisterAlbum: return IDB_BTN_REGISTER_SEARCH;
    case PanelFace::UnregisterAlbum: return IDB_BTN_UNREGISTER_SEARCH;
    case PanelFace::Move: return IDB_BTN_PROCESS;
    default: return searchMode ? IDB_BTN_REGISTER_SEARCH : IDB_BTN_PROCESS;
    }
}

UINT ViewButtonFace(bool searchMode, int viewMode)
{
    // Indexed by the view mode itself, so both tables must keep the order of the VIEW_MODE values.
    static const UINT album[] = {IDB_BTN_PREVIEW, IDB_BTN_BRIEF, IDB_BTN_DETAIL};
    static const UINT search[] = {IDB_BTN_PREVIEW_SEARCH, IDB_BTN_BRIEF_SEARCH, IDB_BTN_DETAIL_SEARCH};
    if (viewMode < VIEW_MODE_PREVIEW || viewMode > VIEW_MODE_DETAIL) viewMode = VIEW_MODE_DETAIL;
    return searchMode ? search[viewMode] : album[viewMode];
}

UINT SaveButtonFace(bool searchMode)
{
    return searchMode ? IDB_BTN_SAVE_SEARCH : IDB_BTN_SAVE;
}

UINT GenreTabFace(int sizeClass, bool searchMode, int genre)
{
    static const UINT faces[2][2][3] = {
        {{IDB_TAB_MUSIC_SMALL, IDB_TAB_IMAGE_SMALL, IDB_TAB_VIDEO_SMALL},
         {IDB_TAB_MUSIC_SEARCH_SMALL, IDB_TAB_IMAGE_SEARCH_SMALL, IDB_TAB_VIDEO_SEARCH_SMALL}},
        {{IDB_TAB_MUSIC, IDB_TAB_IMAGE, IDB_TAB_VIDEO},
         {IDB_TAB_MUSIC_SEARCH, IDB_TAB_IMAGE_SEARCH, IDB_TAB_VIDEO_SEARCH}},
    };
    if (genre < 0 || genre > 2) genre = 0;
    return faces[IsNormalPanelClass(sizeClass) ? 1 : 0][searchMode ? 1 : 0][genre];
}

UINT ViewButtonTip(int viewMode)
{
    if (viewMode < VIEW_MODE_PREVIEW || viewMode > VIEW_MODE_DETAIL) viewMode = VIEW_MODE_DETAIL;
    // Needs the three tooltip ids to be consecutive and in the order of the view modes.
    return IDS_TIP_PREVIEW + viewMode;
}

PanelMenuPlan PlanPanelMenu(UINT menuId, bool searchMode, bool hasRows, bool hasSelection, int viewMode,
                            int albumRootKind, bool moveMenuOnly)
{
    PanelMenuPlan plan;
    switch (menuId) {
    case IDR_MENU_FILES_VIEW:
        plan.nMenuID = menuId;
        for (int mode = VIEW_MODE_PREVIEW; mode <= VIEW_MODE_DETAIL; ++mode)
            plan.items.push_back({(UINT)(ID_FILES_VIEW_PREVIEW + mode), mode != viewMode});
        break;
    case IDR_MENU_FILES_SELECT:
        plan.nMenuID = menuId;
        plan.items = {{ID_FILES_SELECT_ALL, hasRows}, {ID_FILES_INVERT, hasRows}};
        break;
    case IDR_MENU_FILES_ALBUM:
        // Search mode swaps in another menu resource and leaves before the Move fields are set, so
        // moveMenuOnly has no effect there.
        if (searchMode) {
            plan.nMenuID = IDR_MENU_FILES_SEARCH;
            plan.items = {{ID_FILES_ALBUM_REGISTER, hasSelection}, {ID_FILES_ALBUM_UNREGISTER, hasSelection}};
            break;
        }
        plan.nMenuID = IDR_MENU_FILES_ALBUM;
        plan.moveSubmenu = albumRootKind == GROUPING_LIBRARY;
        // The hot key's form opens Move even without a selection, while the loop below greys the
        // three commands in that form.
        plan.moveEnabled = moveMenuOnly || hasSelection;
        for (UINT id : {ID_FILES_PLAYLIST_REGISTER, ID_FILES_PLAYLIST_UNREGISTER, ID_FILES_ALBUM_DELETE})
            plan.items.push_back({id, !moveMenuOnly && hasSelection});
        break;
    default:
        break;
    }
    return plan;
}

int NextMenuButton(int index, bool right)
{
    if (index < 0 || index >= PANEL_BUTTON_COUNT) index = 0;
    // Left adds the count before subtracting, since % of a negative number would be negative: from
    // 0 it gives (0 + 3) % 4 = 3.
    return right ? (index + 1) % PANEL_BUTTON_COUNT : (index + PANEL_BUTTON_COUNT - 1) % PANEL_BUTTON_COUNT;
}

ThumbnailBlock PlanThumbnailBlock(int rows, int block, int size)
{
    ThumbnailBlock b;
    // A block size of 0, as the music list has, yields the all-zero block.
    if (size <= 0 || rows <= 0 || block < 0) return b;
    b.first = block * size < rows ? block * size : rows;
    b.end = (block + 1) * size < rows ? (block + 1) * size : rows;
    // With 70 rows and size 32, block 1 covers 32 to 64 and names block 2; block 2 is cut to 64 to
    // 70 and names 0.
    b.nextBlock = (block + 1) * size >= rows ? 0 : block + 1;
    return b;
}

int ThumbnailBlockSize(int genre)
{
    return genre == GENRE_IMAGE ? 32 : genre == GENRE_VIDEO ? 2 : 0;
}

int ThumbnailDecodeThreads(int genre, unsigned cores)
{
    // A core count of 0 is treated like a single processor. Otherwise 2 cores give 2 threads, 3
    // give 3, and 8 are capped at 4.
    if (genre != GENRE_IMAGE || cores < 2) return 0;
    return cores < 4 ? (int)cores : 4;
}
