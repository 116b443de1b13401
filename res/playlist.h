// Resource ids of the play-list panel: its template and controls, its two popup menus and
// their commands.
#pragma once

#define IDD_PLAYLIST_PANEL                  148     // child dialog: the list above three buttons
#define IDC_PLAYLIST                        1026    // the play list
#define IDC_PLAYLIST_REPEAT                 1025    // Repeat button
#define IDC_PLAYLIST_PLAY                   1027    // Play button (also the Play command)
#define IDC_PLAYLIST_DOCKING                1022    // DockingView button

#define IDR_PLAYLIST_CHECK_MENU             360     // Play button: check or uncheck every row
#define IDR_PLAYLIST_REPEAT_MENU            361     // Repeat button: repeat mode
#define ID_PLAYLIST_REPEAT                  42859
#define ID_PLAYLIST_NO_REPEAT               42860
#define ID_PLAYLIST_CHECK_ALL               42861
#define ID_PLAYLIST_UNCHECK_ALL             42862
