#pragma once
// The configuration panel's rules without its windows: the extension lists (load, add, modified
// test), what Apply does for which changes, where the controls go for each size class and host
// mode, and the keyboard's index stepping.
#include "framework/Geometry.h"
#include "library/ExtFileInfo.h"

// ---------------------------------------------------------------------------------------------
// Extension lists

// The lists of "ExtFile.Info" (read by the library's bounded reader), every entry with its check
// flag, at most MAX_EXTS_PER_GENRE per genre; the built-in defaults, checked, when the file
// cannot be opened.
ExtFileContents LoadExtensionListsFromFile();

// A list differs from the loaded copy: another row count, or a row with another text or check.
BOOL IsExtensionListModified(const ExtFileContents& now, const ExtFileContents& loaded);

enum class NewExtension {
    Ok,         // `ext` holds the upper-cased text
    Empty,      // nothing typed
    TooLong,    // more than EXT_NAME_SIZE - 1 characters: refused
    Duplicate,  // the list has it already: `*pRow` is its row
    ListFull,   // the list holds MAX_EXTS_PER_GENRE rows
};
// The check of a typed extension against a genre's rows.
NewExtension CheckNewExtension(const std::vector<ExtFileEntry>& rows, const char* typed,
                               char (&ext)[EXT_NAME_SIZE], int* pRow);

// ---------------------------------------------------------------------------------------------
// Apply

// What differs from the configuration in force.
struct ConfigChanges {
    BOOL listsChanged = FALSE;  // an extension list differs from the loaded copy
    BOOL fontsChanged = FALSE;  // the font settings were edited, or their defaults restored
    BOOL programAdded = FALSE;  // a connection program was added
    BOOL flagSet = FALSE;       // the frame's configuration-changed flag
    BOOL comboChanged = FALSE;  // another connection program was chosen with the mouse
    BOOL Any() const { return listsChanged || fontsChanged || programAdded || flagSet || comboChanged; }
};

// What Apply does, in this order.
struct ApplyPlan {
    BOOL notifyHost = FALSE;     // the host shows notice 13 and answers; nothing else happens
    BOOL setFlag = FALSE;        // (with notifyHost) the changed flag is set first
    BOOL askUser = FALSE;        // the box "The Configuration is modified." (stop unless OK)
    BOOL saveLists = FALSE;      // extension file and table
    BOOL applyFonts = FALSE;     // the selected size class and font come into force
    BOOL writePositions = FALSE; // "CurPosPrograms" of every genre from memory
    BOOL clearProgramAdded = FALSE;
    BOOL clearComboChanged = FALSE;
    BOOL clearFlag = FALSE;      // (when the lists are saved: only if the save worked)
};
ApplyPlan PlanApply(const ConfigChanges& changes, BOOL bAsk, BOOL bHostKnown);

// ---------------------------------------------------------------------------------------------
// Layout

struct ConfigLayoutInput {
    int width = 0;          // W: up to the main frame's right edge
    int height = 0;         // H: the panel's client bottom
    int clientWidth = 0;    // V: the panel's client width (the button row)
    int fontHeight = 0;     // lfHeight of the program font
    BOOL normalSize = TRUE; // the normal size class (else a small one)
    BOOL inHost = FALSE;
    int comboClientWidth = 0;
};

enum ConfigButtonSlot {
    CFG_BTN_SELECT_MENU, CFG_BTN_PROCESS_MENU, CFG_BTN_DEFAULTS, CFG_BTN_APPLY,
    CFG_BTN_FONT_SMALL, CFG_BTN_FONT_NORMAL, CFG_BTN_FONT_BIG, CFG_BTN_ADVANCED,
    CFG_BTN_ROW_COUNT
};

struct ConfigLayout {
    int listHeight = 0;
    CRect list;              // each check list
    int columnWidth = 0;     // its one column
    CRect combo;             // each combo, with its drop-down height
    CRect edit;              // each extension edit
    int separatorY = 0;
    BOOL programRowShown = FALSE;  // the program-row buttons and the separator show
    CPoint connectionButton, addExtensionButton, deleteConnectionButton;
    CPoint buttonRow[CFG_BTN_ROW_COUNT];
};
ConfigLayout ComputeConfigLayout(const ConfigLayoutInput& in);

// The button row's positions alone (also after a size-class change).
void PlaceConfigButtonRow(int clientWidth, BOOL normalSize, CPoint (&pos)[CFG_BTN_ROW_COUNT]);

// ---------------------------------------------------------------------------------------------
// Keyboard

// index + step within 0..count - 1, wrapping at both ends.
int WrapIndex(int index, int step, int count);
// Items of the button row (window 8): four on a genre tab, two on the font tab.
int ButtonRowItemCount(int tab);
// Items of the font page (window 9): Small, Normal, Big and Advanced; without Advanced while
// the host window is known.
int FontItemCount(BOOL bHostKnown);
// Items of the program row (window 10).
enum { PROGRAM_ROW_ITEMS = 5 };
// The program position after Up (-1) or Down (+1) in the combo: 1..count, wrapping; 0 while
// there is no program.
int StepProgramPosition(int position, int step, int count);
