#pragma once
// The arithmetic and decisions of the program's start-up and main frame, kept apart from the
// windows so they are tested directly.
#include "framework/Win.h"
#include <functional>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Start-up

// The /D switch of the command line (the text after the program name): at every '/' followed
// by 'D' or 'd', the next character '0' asks for a hidden start, anything else (also the end of
// the text) for a shown one; the last switch wins, wherever it stands (also inside a longer
// argument). Without a switch the window is shown (SW_SHOW, whatever the shell asked for).
struct StartSwitch {
    BOOL bHidden;   // g_bStartHidden
    int nCmdShow;   // SW_HIDE or SW_SHOW
};
StartSwitch ScanStartSwitch(const char* lpszCmdLine);

// One running process as the process list shows it.
struct ProcessEntry {
    DWORD pid;
    std::string exeName;
};
// The processes that count as an earlier instance, in list order: executable name equal to
// exeName without regard to case, and not this process.
std::vector<DWORD> ChooseEarlierInstances(const std::vector<ProcessEntry>& processes, const char* exeName,
                                          DWORD ownPid);

// The value written as the program's install path: the folder of the running executable (up
// to and including its last backslash) followed by "KYZL.exe", whatever the executable's own
// name. Empty when the module path has no backslash.
std::string InstallPathFromModulePath(const std::string& modulePath);

// ---------------------------------------------------------------------------------------------
// Size classes and layout

enum SizeClass { kSizeSmall = 0, kSizeMedium = 1, kSizeNormal = 2 };

struct SizeClassInfo {
    int nClass;      // SizeClass
    int cxMinTrack;  // least window size the user can drag to
    int cyMinTrack;
};
// The class of a window width: 673 or more normal (least 673 x 285), 471 to 672 medium, 470
// or less small (both least 470 x 430).
SizeClassInfo SizeClassForWidth(int width);

// The row and column sizes a size class gives the panes (W and H: the frame's client size).
// The normal class uses the normal button bar and pane sizes; medium and small both use the
// small ones.
struct PaneLayoutSizes {
    int barIdeal, barMin;              // the button bar's row
    int lowerIdeal, lowerMin;          // the row below it
    int leftColIdeal, leftColMin;      // the left column
    int rightColIdeal, rightColMin;    // the right column
    int leftRowIdeal, leftRowMin;      // each of the two left rows
    int rightRowIdeal, rightRowMin;    // each right row, by ordinal
};
PaneLayoutSizes LayoutForSizeClass(BOOL bNormal, int W, int H);
// The first layout after creation: always the normal class's values, with the file list as the
// only right row (the dock and property rows at 0, 0).
struct FirstLayoutSizes {
    PaneLayoutSizes sizes;
    int fileListIdeal, fileListMin;
};
FirstLayoutSizes FirstPaneLayout(int W, int H);

// The four services that show or hide the dock row (right row id 0) and the property row
// (right row id 2).
enum class RowService { ShowDock, HideDock, ShowProperty, HideProperty };
struct RowSize {
    int ordinal;
    int ideal;
    int min;
};
// The sizes a service gives the right rows, by ordinal among the rows shown when they are set
// (after showing, before hiding). Which column of sizes applies follows the other row's flag:
// with it shown the service concerns three rows, else two. bLargeSet: the sizes used between a
// size-class change and the WM_SIZE that applies it. H: the frame's client height.
std::vector<RowSize> RowSizesFor(RowService service, int H, BOOL bOtherRowShown, BOOL bLargeSet);
// The right-column ordinals of the file-list and property panes once a service has run.
struct RightRowOrdinals {
    int fileList;
    int property;
};
RightRowOrdinals RowOrdinalsAfter(RowService service, BOOL bDockShown);

// ---------------------------------------------------------------------------------------------
// Status line and closing

// The status message for a string id and a count, as built in a 1024-byte buffer: ids 61319 to
// 61331 formatted with the count (their one %d), any other id a single blank; a count of 0
// gives string 61328 formatted with 1000 instead. loadString gives a string-table text.
typedef std::function<std::string(UINT)> StringLoader;
std::string StatusMessageText(UINT nID, int nCount, const StringLoader& loadString);

// What closing the frame asks and does: at most one Yes/No question, about the album (61298)
// when it changed, else about the configuration (61297); after Yes the album is saved, or the
// configuration applied when only it changed and its panel is open.
enum class CloseAction { None, SaveAlbum, ApplyConfiguration };
struct CloseDecision {
    UINT nQuestionID;     // 0: no question
    CloseAction onYes;
};
CloseDecision DecideClose(BOOL bAlbumChanged, BOOL bConfigChanged, BOOL bConfigPanelOpen);

// The bottom corners by which the borderless frame is resized (screen coordinates, from the
// window rectangle). Moving over a zone shows the size cursor; a press arms the resize only in
// the press zones, whose lower-left one ends 10 pixels above the bottom edge.
BOOL IsInCornerMoveZone(const RECT& window, POINT pt);
BOOL IsInCornerPressZone(const RECT& window, POINT pt);
