/*
 * Turns a notice number into something the user sees. A constant table ties each number to its
 * string ids and box type. GiveNoticeTo looks the number up first, then either passes the bare
 * number to a live host window or has NoticeText load the string for a message box, so text is
 * built here only on the second path. GiveNotice does the same with the program-wide host handle.
 */
#include "panes/Notices.h"
#include "controls/Sibling.h"
#include "framework/Wnd.h"
#include "res/resource.h"

namespace {

// FindNotice takes the first match, so a number must appear once. Ids left out of the braces
// become 0.
const NoticeInfo kNotices[] = {
    {NOTICE_SELECT_LIBRARY_NODE, {IDS_SELECT_LIBRARY_NODE}, MB_OK},
    {NOTICE_SELECT_LIBRARY_CHILD, {IDS_SELECT_LIBRARY_CHILD}, MB_OK},
    {NOTICE_ROOT_NOT_CHANGEABLE, {IDS_ROOT_NOT_CHANGEABLE}, MB_OK},
    {NOTICE_SEARCH_MODE_REGISTER_ONLY, {IDS_SEARCH_MODE_REGISTER_ONLY}, MB_OK},
    {NOTICE_SELECT_ITEM_FIRST, {IDS_SELECT_ITEM_FIRST}, MB_OK},
    {NOTICE_SELECT_EXTENSION,
     {IDS_SELECT_EXTENSION_REGISTER, IDS_SELECT_EXTENSION_UNREGISTER, IDS_SELECT_EXTENSION_DELETE},
     MB_OK},
    {NOTICE_NO_FILE_TO_MOVE, {IDS_NO_FILE_TO_MOVE}, MB_OK},
    {NOTICE_NO_GROUP_TO_DRAG, {IDS_NO_GROUP_TO_DRAG}, MB_OK},
    {NOTICE_NO_CONNECTION_PROGRAM, {IDS_NO_CONNECTION_PROGRAM}, MB_OK},
    {NOTICE_PROGRAM_ALREADY_REGISTERED, {IDS_PROGRAM_ALREADY_REGISTERED}, MB_OK},
    {NOTICE_CONFIG_MODIFIED, {IDS_CONFIG_MODIFIED}, MB_OK},
    {NOTICE_ALBUM_CHANGED, {IDS_ALBUM_CHANGED}, MB_OK},
    {NOTICE_SELECT_FILE_TO_PLAY, {IDS_SELECT_FILE_TO_PLAY}, MB_OK},
    {NOTICE_NO_EXTENSION_TO_SEARCH, {IDS_NO_EXTENSION_TO_SEARCH}, MB_OK},
    {NOTICE_EXTENSION_EXISTS, {IDS_EXTENSION_EXISTS}, MB_OK},
    {NOTICE_LEAVE_SEARCH_MODE, {IDS_ASK_LEAVE_SEARCH_MODE}, MB_YESNO},
    {NOTICE_SELECT_DRIVE_CHILD, {IDS_SELECT_DRIVE_CHILD}, MB_OK},
    {NOTICE_SELECT_EXTENSION_CHILD, {IDS_SELECT_EXTENSION_CHILD}, MB_OK},
};

// The string of the notice for an action, or 0.
UINT NoticeStringID(const NoticeInfo& notice, int nVariant)
{
    // The variant counts for one notice only; for the others a stray value, say 9, still yields
    // the first string.
    if (notice.nNumber != NOTICE_SELECT_EXTENSION) return notice.nStringIDs[0];
    if (nVariant < 0 || nVariant > 2) return 0;
    return notice.nStringIDs[nVariant];
}

CString LoadText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

}  // namespace

const NoticeInfo* FindNotice(int nNumber)
{
    for (const NoticeInfo& n : kNotices)
        if (n.nNumber == nNumber) return &n;
    return nullptr;
}

CString NoticeText(int nNumber, int nVariant)
{
    const NoticeInfo* notice = FindNotice(nNumber);
    UINT id = notice ? NoticeStringID(*notice, nVariant) : 0;
    // Covers both an unknown number and an action outside 0..2, since either leaves id at 0.
    if (!id) return CString();
    CString text = LoadText(id);
    if (nNumber == NOTICE_ROOT_NOT_CHANGEABLE) {
        // Format writes its result into text, so the pattern is held in a second string.
        CString format = text;
        text.Format(format, LoadText(IDS_ROOT_LIBRARY).GetString(), LoadText(IDS_ROOT_EXT).GetString(),
                    LoadText(IDS_ROOT_DRIVE).GetString());
    }
    return text;
}

int GiveNoticeTo(HWND hHost, int nNumber, int nVariant)
{
    const NoticeInfo* notice = FindNotice(nNumber);
    // Checked before the host is tried, so the host is never sent a number that has no text.
    if (!notice || !NoticeStringID(*notice, nVariant)) return 0;
    const BOOL bQuestion = notice->nBoxType == MB_YESNO;
    // A host that has gone cannot show it: the user is told here instead.
    if (hHost && ::IsWindow(hHost)) {
        // Only the number travels; the variant is not passed on.
        SendToSibling(hHost, WM_SIBLING_COMMAND, SIBCMD_SHOW_NOTICE, nNumber);
        return bQuestion ? IDNO : IDOK;
    }
    int answer = AfxMessageBox(NoticeText(nNumber, nVariant), notice->nBoxType);
    // Any result but IDYES counts as No, so a box that fails is not taken for consent.
    if (bQuestion) return answer == IDYES ? IDYES : IDNO;
    return IDOK;
}

int GiveNotice(int nNumber, int nVariant)
{
    return GiveNoticeTo(g_hHostWnd, nNumber, nVariant);
}
