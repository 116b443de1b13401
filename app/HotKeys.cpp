/*
 * Sorts command ids into two groups and decides whether a hot key may act. The host test is a
 * range with holes cut out of it. The hot key test looks the id up in a constant table that pairs
 * it with one guard, then checks that guard against the state the caller passes in. Nothing is
 * remembered between calls, so an answer depends on the arguments alone.
 */
#include "app/HotKeys.h"
#include "res/hotkeys.h"

BOOL IsHostCommand(UINT nID)
{
    // Both ends belong to the range. 32800 passes and falls in none of the holes below, so it is a
    // host command; 32820 lies in the hole from 32815 to 32827 and is not.
    if (nID < 32776 || nID > 32914) return FALSE;
    // The program's own ids within the range.
    static const UINT kOwn[][2] = {{32797, 32797}, {32809, 32809}, {32813, 32813}, {32815, 32827},
                                   {32831, 32832}, {32834, 32834}, {32840, 32840}, {32850, 32850},
                                   {32852, 32852}, {32865, 32865}, {32872, 32878}, {32880, 32883},
                                   {32886, 32909}, {32913, 32913}};
    for (const auto& r : kOwn)
        if (nID >= r[0] && nID <= r[1]) return FALSE;
    return TRUE;
}

namespace {
// The conditions a hot key checks, in this order where it has several.
enum Guard {
    kAlways,          // also while a search runs
    kNotSearching,
    kNotSearchingFileWindows,  // not while searching, windows 4 to 6 only
    kNotSearchingNotInHost,
    kFolderTree,      // window 3 only
    kSearchMode,      // search mode only
    kPlayListWindows, // windows 9 and 10 with the play-list panel
};

const struct {
    UINT nID;
    Guard guard;
} kHotKeys[] = {
    {ID_KEY_SEARCH, kAlways},
    {ID_KEY_SEARCH_OTHER, kAlways},
    {ID_KEY_SEARCH_RESULTS, kAlways},
    {ID_KEY_PLAYLIST, kNotSearching},
    {ID_KEY_CONFIGURATION, kNotSearching},
    {ID_KEY_EXIT, kNotSearchingNotInHost},
    {ID_KEY_INSERT_LIBRARY, kNotSearching},
    {ID_KEY_MODIFY_LIBRARY, kNotSearching},
    {ID_KEY_DELETE_LIBRARY, kNotSearching},
    {ID_KEY_DELETE_DRIVE, kNotSearching},
    {ID_KEY_DELETE_EXTENSION, kNotSearching},
    {ID_KEY_FOLDER_MENU, kNotSearching},
    {ID_KEY_REFRESH_FOLDERS, kFolderTree},
    {ID_KEY_FILE_MENU1, kNotSearching},
    {ID_KEY_FILE_MENU2, kNotSearching},
    {ID_KEY_FILE_MENU3, kNotSearching},
    {ID_KEY_SELECT_ALL_FILES, kNotSearchingFileWindows},
    {ID_KEY_INVERT_FILES, kNotSearching},
    {ID_KEY_MOVE_FILES, kNotSearchingFileWindows},
    {ID_KEY_REGISTER_FILES, kNotSearchingFileWindows},
    {ID_KEY_UNREGISTER_FILES, kNotSearchingFileWindows},
    {ID_KEY_DELETE_FILES, kNotSearchingFileWindows},
    {ID_KEY_REGISTER_FOUND, kSearchMode},
    {ID_KEY_UNREGISTER_FOUND, kSearchMode},
    {ID_KEY_REBUILD_ALBUM, kSearchMode},
    {ID_KEY_SELECT_ALL_PLAYLIST, kPlayListWindows},
    {ID_KEY_CONFIG_MENU1, kNotSearching},
    {ID_KEY_CONFIG_MENU2, kNotSearching},
    {ID_KEY_SELECT_ALL_EXTENSIONS, kNotSearching},
    {ID_KEY_INVERT_EXTENSIONS, kNotSearching},
    {ID_KEY_REGISTER_EXTENSIONS, kNotSearching},
    {ID_KEY_UNREGISTER_EXTENSIONS, kNotSearching},
    {ID_KEY_DELETE_EXTENSIONS, kNotSearching},
};

const Guard* FindGuard(UINT nID)
{
    // The first match wins, so an id entered twice would keep the guard of its earlier row.
    for (const auto& k : kHotKeys)
        if (k.nID == nID) return &k.guard;
    return nullptr;
}
}  // namespace

BOOL IsProgramHotKey(UINT nID) { return FindGuard(nID) != nullptr; }

BOOL HotKeyApplies(UINT nID, const HotKeyState& s)
{
    const Guard* guard = FindGuard(nID);
    // An id without a row never acts, whatever the state says.
    if (!guard) return FALSE;
    switch (*guard) {
    case kAlways: return TRUE;
    case kNotSearching: return !s.bSearching;
    case kNotSearchingFileWindows: return !s.bSearching && s.nWindowNo >= 4 && s.nWindowNo <= 6;
    case kNotSearchingNotInHost: return !s.bSearching && !s.bInHost;
    // This guard and the next two do not look at bSearching: in window 3 the folder refresh acts
    // during a search as well.
    case kFolderTree: return s.nWindowNo == 3;
    case kSearchMode: return s.bSearchMode;
    case kPlayListWindows: return (s.nWindowNo == 9 || s.nWindowNo == 10) && s.bPlayListPanel;
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return FALSE;
}
