// Resource ids of the configuration panel: its template and controls, its popup menus and
// their commands (the process menu is the extension check lists' own popup as well).
#pragma once

#define IDD_CONFIG_PANEL                    135     // child dialog: lists, combos, edits

// Tab buttons (skinned, made at run time)
#define IDC_CFG_TAB_MUSIC                   1001
#define IDC_CFG_TAB_VIDEO                   1002
#define IDC_CFG_TAB_IMAGE                   1003
#define IDC_CFG_TAB_FONT                    1004
// Extension edits of genre 0, 1, 2
#define IDC_CFG_EDIT_MUSIC                  1006
#define IDC_CFG_EDIT_IMAGE                  1007
#define IDC_CFG_EDIT_VIDEO                  1008
// Extension check lists of genre 0, 1, 2
#define IDC_CFG_LIST_MUSIC                  1011
#define IDC_CFG_LIST_IMAGE                  1028
#define IDC_CFG_LIST_VIDEO                  1010
// Connection-program combos of genre 0, 1, 2
#define IDC_CFG_COMBO_MUSIC                 1031
#define IDC_CFG_COMBO_IMAGE                 1032
#define IDC_CFG_COMBO_VIDEO                 1033
// Buttons
#define IDC_CFG_SELECT_MENU                 1013
#define IDC_CFG_PROCESS_MENU                1014
#define IDC_CFG_DEFAULTS                    1015
#define IDC_CFG_FONT_SMALL                  1022
#define IDC_CFG_ADD_EXTENSION               1023
#define IDC_CFG_FONT_NORMAL                 1024
#define IDC_CFG_FONT_BIG                    1026
#define IDC_CFG_APPLY                       1027
#define IDC_CFG_CONNECTION_PROGRAM          1029
#define IDC_CFG_ADVANCED                    1030
#define IDC_CFG_DELETE_CONNECTION           1059

// Popup menus (one submenu each, both languages)
#define IDR_MENU_PROCESS                    279     // Register, Unregister, Delete
#define IDR_MENU_SELECT                     281     // Select All, Invert
#define ID_SELECT_ALL                       42777
#define ID_INVERT_SELECTION                 42778
#define ID_PROCESS_DELETE                   42787
#define ID_PROCESS_REGISTER                 42788
#define ID_PROCESS_UNREGISTER               42789

