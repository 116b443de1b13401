#pragma once
#include "framework/String.h"

// Notices: the short messages many operations end with (a refusal, a warning, one Yes/No
// question), each with a fixed number. While the host program runs KYZL beside it, the host
// shows them in its own way: it is sent WM_SIBLING_COMMAND with SIBCMD_SHOW_NOTICE and the
// number. Otherwise KYZL shows the text in a message box, OK for every notice but
// NOTICE_LEAVE_SEARCH_MODE, which asks Yes or No.
enum NoticeNumber {
    NOTICE_SELECT_LIBRARY_NODE = 1,
    NOTICE_SELECT_LIBRARY_CHILD = 2,
    NOTICE_ROOT_NOT_CHANGEABLE = 3,        // shows the three root names
    NOTICE_SEARCH_MODE_REGISTER_ONLY = 5,
    NOTICE_SELECT_ITEM_FIRST = 6,
    NOTICE_SELECT_EXTENSION = 7,           // one text per action (NoticeExtensionAction)
    NOTICE_NO_FILE_TO_MOVE = 8,
    NOTICE_NO_GROUP_TO_DRAG = 9,
    NOTICE_NO_CONNECTION_PROGRAM = 10,
    NOTICE_PROGRAM_ALREADY_REGISTERED = 12,
    NOTICE_CONFIG_MODIFIED = 13,
    NOTICE_ALBUM_CHANGED = 14,
    NOTICE_SELECT_FILE_TO_PLAY = 15,
    NOTICE_NO_EXTENSION_TO_SEARCH = 16,
    NOTICE_EXTENSION_EXISTS = 17,
    NOTICE_LEAVE_SEARCH_MODE = 18,         // Yes/No: leave the search management mode?
    NOTICE_SELECT_DRIVE_CHILD = 19,
    NOTICE_SELECT_EXTENSION_CHILD = 20,
};

// The action NOTICE_SELECT_EXTENSION is given for: it decides the text.
enum NoticeExtensionAction {
    NOTICE_ACTION_REGISTER = 0,
    NOTICE_ACTION_UNREGISTER = 1,
    NOTICE_ACTION_DELETE = 2,
};

// One notice of the table: its texts in the string tables (one, or one per action) and the
// buttons of its message box.
struct NoticeInfo {
    int nNumber;
    UINT nStringIDs[3];  // unused entries 0
    UINT nBoxType;       // MB_OK or MB_YESNO
};

// The notice with that number, or null (4, 11 and anything outside the table).
const NoticeInfo* FindNotice(int nNumber);

// The text the message box shows, in the interface language: the notice's string (for
// NOTICE_SELECT_EXTENSION the one of the action nVariant), NOTICE_ROOT_NOT_CHANGEABLE with the
// root names "Library", "Ext" and "Drive" in their place. Empty for a number outside the table
// or an action outside 0..2.
CString NoticeText(int nNumber, int nVariant = 0);

// Gives notice nNumber to the user, as the host window hHost (may be null) allows:
// - a live host window is sent the notice (with a time-out: a hung host is given up on) and
//   nothing is shown here; for NOTICE_LEAVE_SEARCH_MODE the answer is then No (the action that
//   asked stays undone);
// - without a host window, or when it no longer exists, the message box is shown.
// Returns IDOK, or for NOTICE_LEAVE_SEARCH_MODE IDYES or IDNO; 0 when there is no such notice
// (a number outside the table, or an action outside 0..2 for NOTICE_SELECT_EXTENSION), which
// then reaches nobody.
int GiveNoticeTo(HWND hHost, int nNumber, int nVariant = 0);
// The same with the host window known to the program (g_hHostWnd).
int GiveNotice(int nNumber, int nVariant = 0);
