#pragma once
#include "framework/Win.h"

// Pane notifications: the panes of the main window tell each other of events by posting
// WM_VIEW_NOTIFY with a code (wParam) and its argument (lParam). Always posted, never sent: the
// receiver acts after the sender's own message has been handled (a code posted while a list
// handles a click runs after the list has changed its check mark), and the folder-search worker
// reaches the window's thread this way. Each receiver handles a code itself, passes it on to
// another pane (found through the main window at that moment), or ignores it, as the route
// table says (RouteViewNotify).
#ifndef WM_VIEW_NOTIFY
#define WM_VIEW_NOTIFY (WM_USER + 4096)
#endif

enum ViewNotifyCode {
    VN_SELECT_GENRE = 1,              // genre: the album pane switches to it
    VN_APPLY_ROW_CHANGE = 2,          // the current file list applies a row's change to the album
    VN_REFRESH_ALBUM_SELECTION = 4,   // the album pane passes its current group on again
    VN_REGROUP_LIST = 5,              // grouping kind: the current file list is regrouped
    VN_SHOW_GENRE_LIST = 6,           // genre: the file-list panel shows that genre's list
    VN_CLEAR_FILE_LIST = 7,           // the current file list is emptied, search mode left
    VN_GENRE_SWITCHED = 8,            // genre: the album pane refreshes after a genre switch
    VN_SEARCH_RESULTS_READY = 9,      // the file-list panel takes the results of a search
    VN_SHOW_SEARCH_RESULTS = 11,      // the file-list panel shows the results (no thumbnails anew)
    VN_PLAYLIST_ROW_TOGGLED = 12,     // 0 or 1: an album row left or joined the play list
    VN_PLAYLIST_SELECT_ROW = 14,      // flag: the play-list panel selects a row
    VN_PLAYLIST_RESERVED_15 = 15,     // 15 to 17: passed to the property pane, which ignores them
    VN_PLAYLIST_RESERVED_16 = 16,
    VN_PLAYLIST_RESERVED_17 = 17,
    VN_SYNC_ROW_PLAY_FLAG = 18,       // the current file list copies a row's check to its record
    VN_ALBUM_HIGHLIGHT_OFF = 19,      // another pane took the focus from the album pane
    VN_ALBUM_HIGHLIGHT_ON = 20,       // a row drag entered the album tree
    VN_SEARCH_FINISHED = 21,          // the search walk is over (finished or stopped), lParam 1
    VN_SEARCH_STOPPED = 22,           // the search did not run: no extension to search, lParam 1
    VN_SYNC_SELECTION = 23,           // the current file list unchecks the play list's selection
    VN_LIMIT_REVERT_CHECK = 24,       // row: its check goes again (the album is full)
    VN_ENTER_SEARCH_MODE = 25,        // the file-list panel shows the search results
};

// The panes (in the main window's order) and, as a receiver only, the folder tree pane's
// explorer panel, which the search worker posts to.
enum NotifyPane {
    PANE_BUTTON_BAR = 0,
    PANE_ALBUM = 1,
    PANE_FOLDER_TREE = 2,
    PANE_DOCK = 3,
    PANE_FILE_LIST = 4,
    PANE_PROPERTY = 5,
    PANE_EXPLORER_PANEL = 6,
};

struct ViewNotifyRoute {
    enum Action { Ignore, Handle, Relay };
    Action action;
    int target;      // Relay: the pane the code goes on to
    LPARAM lParam;   // Handle and Relay: the argument to use
};

// What a receiver does with a code:
//   album pane        handles 1, 4, 8, 19, 20; passes 5, 6 and 7 on to the file-list pane;
//   file-list pane    handles 2, 5, 6, 7, 9, 11, 18, 23, 24, 25; passes 1 and 4 on to the album
//                     pane and 12, 14, 15, 16, 17 to the property pane;
//   property pane     handles 12 and 14 (its handler acts only while the play list is shown);
//   folder tree pane  passes 11 on to the file-list pane;
//   explorer panel    passes 21 and 22 on to the button bar (after its own part);
//   button bar        handles 21 and 22.
// A code passed on keeps its argument, except 7 (0) and 21, 22 (1). Anything else is ignored:
// the unused codes 3, 10 and 13, unknown codes, and a handled code whose argument is out of
// range (a genre or grouping kind outside 0..2, a play-list state other than 0 or 1, a
// negative row).
ViewNotifyRoute RouteViewNotify(int receiver, WPARAM code, LPARAM lParam);

// Posts a notification to a pane, looked up through the main window now. FALSE when the pane
// does not exist (the property pane while its row is hidden) or the post failed.
BOOL PostViewNotify(int pane, WPARAM code, LPARAM lParam);

// The common first step of every receiver's WM_VIEW_NOTIFY: passes the code on when the route
// says so. TRUE when the receiver handles it itself, with the argument to use in *pArg.
BOOL ReceiveViewNotify(int receiver, WPARAM code, LPARAM lParam, LPARAM* pArg = nullptr);
