// Resource ids of the file-list pane: the panel's template, its controls and buttons, its popup
// menus and their commands (the selection and process commands are the hot keys' ids too).
#pragma once

#define IDD_FILE_LIST_PANEL                 142     // child dialog: the hidden leave-search button

// Genre tabs (skinned, made at run time)
#define IDC_FILES_TAB_MUSIC                 1001
#define IDC_FILES_TAB_VIDEO                 1002
#define IDC_FILES_TAB_IMAGE                 1003
// Menu buttons and the save button (skinned, made at run time)
#define IDC_FILES_SELECT_MENU               1013
#define IDC_FILES_PROCESS_MENU              1014
#define IDC_FILES_VIEW_MENU                 1027
#define IDC_FILES_SAVE                      1029
// Leaves search mode after a question; the template's button is hidden and disabled
#define IDC_FILES_LEAVE_SEARCH              1022
#define IDC_FILES_UNUSED                    1007

// Popup menus (one submenu each, both languages)
#define IDR_MENU_FILES_VIEW                 246     // Preview, Brief, Detail
#define IDR_MENU_FILES_ALBUM                261     // Register, Unregister, Delete (album mode)
#define IDR_MENU_FILES_SELECT               262     // Select All, Invert All
#define IDR_MENU_FILES_SEARCH               263     // Register, Unregister (search mode)
#define ID_FILES_VIEW_PREVIEW               42774
#define ID_FILES_VIEW_BRIEF                 42775
#define ID_FILES_VIEW_DETAIL                42776
#define ID_FILES_SELECT_ALL                 42777
#define ID_FILES_INVERT                     42778
#define ID_FILES_PLAYLIST_REGISTER          42782
#define ID_FILES_PLAYLIST_UNREGISTER        42783
#define ID_FILES_ALBUM_DELETE               42785
#define ID_FILES_ALBUM_REGISTER             42793
#define ID_FILES_ALBUM_UNREGISTER           42794
