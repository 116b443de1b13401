/*
 * Carries events between panes as posted window messages. PostViewNotify finds the target window
 * and posts; the target's handler calls ReceiveViewNotify, which asks RouteViewNotify whether to
 * handle, relay or ignore the code. A relay posts the same code to another pane, which routes it
 * afresh under its own receiver number. By the table a relayed code is handled or ignored at its
 * next stop, so no code circulates.
 */
#include "panes/PaneNotify.h"
#include "panes/PaneFrame.h"
#include <climits>

namespace {

bool IsIndex(LPARAM value, int count)
{
    return value >= 0 && value < count;
}

// Whether a code the receiver handles carries a usable argument.
bool ArgumentFits(WPARAM code, LPARAM lParam)
{
    switch (code) {
    case VN_SELECT_GENRE:
    case VN_SHOW_GENRE_LIST:
    case VN_GENRE_SWITCHED:
        return IsIndex(lParam, 3);  // music, image, video
    case VN_REGROUP_LIST:
        return IsIndex(lParam, 3);  // drive, extension, library
    case VN_PLAYLIST_ROW_TOGGLED:
        return lParam == 0 || lParam == 1;
    case VN_LIMIT_REVERT_CHECK:
        // The upper bound matters where LPARAM is 64 bits wide: the row still fits an int.
        return lParam >= 0 && lParam <= INT_MAX;  // the list checks it against its rows
    default:
        // Arguments of the remaining codes pass unchecked, so their handlers get whatever was
        // posted.
        return true;
    }
}

ViewNotifyRoute Handle(WPARAM code, LPARAM lParam)
{
    // A bad argument drops the code: VN_SELECT_GENRE with 3 is ignored, with 2 it is handled.
    if (!ArgumentFits(code, lParam)) return {ViewNotifyRoute::Ignore, -1, 0};
    return {ViewNotifyRoute::Handle, -1, lParam};
}

ViewNotifyRoute Relay(int target, LPARAM lParam)
{
    // The argument is not checked here; that happens when the target routes the code to Handle.
    return {ViewNotifyRoute::Relay, target, lParam};
}

const ViewNotifyRoute kIgnore = {ViewNotifyRoute::Ignore, -1, 0};

}  // namespace

ViewNotifyRoute RouteViewNotify(int receiver, WPARAM code, LPARAM lParam)
{
    switch (receiver) {
    case PANE_ALBUM:
        switch (code) {
        case VN_SELECT_GENRE:
        case VN_REFRESH_ALBUM_SELECTION:
        case VN_GENRE_SWITCHED:
        case VN_ALBUM_HIGHLIGHT_OFF:
        case VN_ALBUM_HIGHLIGHT_ON:
            return Handle(code, lParam);
        case VN_REGROUP_LIST:
        case VN_SHOW_GENRE_LIST:
            return Relay(PANE_FILE_LIST, lParam);
        case VN_CLEAR_FILE_LIST:
            return Relay(PANE_FILE_LIST, 0);
        }
        return kIgnore;
    case PANE_FILE_LIST:
        switch (code) {
        case VN_APPLY_ROW_CHANGE:
        case VN_REGROUP_LIST:
        case VN_SHOW_GENRE_LIST:
        case VN_CLEAR_FILE_LIST:
        case VN_SEARCH_RESULTS_READY:
        case VN_SHOW_SEARCH_RESULTS:
        case VN_SYNC_ROW_PLAY_FLAG:
        case VN_SYNC_SELECTION:
        case VN_LIMIT_REVERT_CHECK:
        case VN_ENTER_SEARCH_MODE:
            return Handle(code, lParam);
        case VN_SELECT_GENRE:
        case VN_REFRESH_ALBUM_SELECTION:
            return Relay(PANE_ALBUM, lParam);
        case VN_PLAYLIST_ROW_TOGGLED:
        case VN_PLAYLIST_SELECT_ROW:
        case VN_PLAYLIST_RESERVED_15:
        case VN_PLAYLIST_RESERVED_16:
        case VN_PLAYLIST_RESERVED_17:
            return Relay(PANE_PROPERTY, lParam);
        }
        return kIgnore;
    case PANE_PROPERTY:
        if (code == VN_PLAYLIST_ROW_TOGGLED || code == VN_PLAYLIST_SELECT_ROW) return Handle(code, lParam);
        return kIgnore;
    case PANE_FOLDER_TREE:
        if (code == VN_SHOW_SEARCH_RESULTS) return Relay(PANE_FILE_LIST, lParam);
        return kIgnore;
    case PANE_EXPLORER_PANEL:
        // The argument is replaced by 1, whatever the worker posted.
        if (code == VN_SEARCH_FINISHED || code == VN_SEARCH_STOPPED) return Relay(PANE_BUTTON_BAR, 1);
        return kIgnore;
    case PANE_BUTTON_BAR:
        if (code == VN_SEARCH_FINISHED || code == VN_SEARCH_STOPPED) return Handle(code, lParam);
        return kIgnore;
    }
    return kIgnore;
}

BOOL PostViewNotify(int pane, WPARAM code, LPARAM lParam)
{
    // Looked up for each post and not cached, because pane windows come and go.
    HWND target = GetPaneFrame()->GetPaneWindow(pane);
    if (!target || !::IsWindow(target)) return FALSE;
    return ::PostMessageA(target, WM_VIEW_NOTIFY, code, lParam);
}

BOOL ReceiveViewNotify(int receiver, WPARAM code, LPARAM lParam, LPARAM* pArg)
{
    ViewNotifyRoute route = RouteViewNotify(receiver, code, lParam);
    // The result of the post is dropped: if the target pane does not exist, the code is lost.
    if (route.action == ViewNotifyRoute::Relay) PostViewNotify(route.target, code, route.lParam);
    if (route.action != ViewNotifyRoute::Handle) return FALSE;
    // Written only for a handled code; otherwise the caller's variable keeps its value.
    if (pArg) *pArg = route.lParam;
    return TRUE;
}
