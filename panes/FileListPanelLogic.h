#pragma once
// The file-list panel's arithmetic, kept apart from its windows: where its tabs, buttons and
// lists go for a size class, which face each button shows, which items of its popup menus are
// greyed, the keyboard's walk over its menu buttons, and the blocks in which the thumbnail
// worker hands rows their pictures.
#include "framework/Geometry.h"
#include <vector>

// Size classes of the window (0 small, 1 medium, 2 normal): class 2 has the normal tabs and
// band, the others the small ones.
inline bool IsNormalPanelClass(int sizeClass) { return sizeClass == 2; }

// The band behind the tabs: 59 pixels high in class 2, else 42.
int PanelBandHeight(int sizeClass);
// A genre tab's top-left corner (genre 0 music, 1 image, 2 video).
CPoint GenreTabPosition(int sizeClass, int genre);
// The menu buttons are 33 x 36; index 0 selection (1013), 1 process (1014), 2 view (1027),
// 3 save (1029), placed from the panel's client right edge.
enum { PANEL_BUTTON_WIDTH = 33, PANEL_BUTTON_HEIGHT = 36, PANEL_BUTTON_COUNT = 4 };
CPoint CornerButtonPosition(int sizeClass, int clientRight, int index);
// The lists' rectangle in a panel whose lists are W wide and whose client is H high.
CRect PanelListRect(int sizeClass, int width, int clientHeight);

// The last command that gave a menu button its face.
enum class PanelFace {
    Normal,            // the mode's own face (after a mode or genre change)
    SelectAll,
    InvertAll,
    RegisterPlayList,  // album mode Register
    UnregisterPlayList,
    Delete,
    RegisterAlbum,     // search mode Register
    UnregisterAlbum,
    Move,
};
UINT SelectionButtonFace(bool searchMode, PanelFace last);
UINT ProcessButtonFace(bool searchMode, PanelFace last);
UINT ViewButtonFace(bool searchMode, int viewMode);
UINT SaveButtonFace(bool searchMode);
UINT GenreTabFace(int sizeClass, bool searchMode, int genre);
// The tooltip of the view button: the name of the view mode.
UINT ViewButtonTip(int viewMode);

// One item of a popup menu and whether it is enabled.
struct PanelMenuItem {
    UINT nID;
    bool enabled;
};
struct PanelMenuPlan {
    UINT nMenuID = 0;         // the menu resource shown; 0 shows nothing
    bool moveSubmenu = false; // the Move submenu goes first
    bool moveEnabled = false;
    std::vector<PanelMenuItem> items;
};
// The popup a menu button (or a hot key) asks for: the view menu greys the view mode in force,
// the selection menu greys both items over an empty list, the process menu becomes the search
// menu in search mode and greys its items without a selection; in album mode it offers the
// Move submenu while the album tree's root is Library. moveMenuOnly: the Move hot key's form,
// its three commands always greyed and the Move submenu enabled.
PanelMenuPlan PlanPanelMenu(UINT menuId, bool searchMode, bool hasRows, bool hasSelection, int viewMode,
                            int albumRootKind, bool moveMenuOnly = false);

// The keyboard on the menu buttons: Right goes to the next button, Left to the one before,
// wrapping over the four.
int NextMenuButton(int index, bool right);

// The thumbnail worker gives rows their pictures in blocks. A refresh of block b (of `size`
// rows) in a list of `rows` rows: rows [first, end) show their thumbnails (image row + 1),
// rows from end on the placeholder (image 0); nextBlock is the block after it, 0 once the
// blocks reach the end of the rows.
struct ThumbnailBlock {
    int first = 0;
    int end = 0;
    int nextBlock = 0;
};
ThumbnailBlock PlanThumbnailBlock(int rows, int block, int size);
// Rows per block: 32 for pictures, 2 for videos (a video's frame takes much longer); 0 for the
// music list, which gets no thumbnails.
int ThumbnailBlockSize(int genre);
// Threads that decode a genre's thumbnails side by side, for a machine of `cores` processors:
// up to 4 for pictures; none for videos (a video's frame comes through the media detector on the
// worker itself) and the music list, nor on a single processor.
int ThumbnailDecodeThreads(int genre, unsigned cores);
