// Resource ids of the About box, the two confirmation dialogs and the AutoSearch dialog.
#pragma once

#define IDD_ABOUTBOX                        100     // English and Korean
#define IDC_HOTKEY_LIST                     1057    // About box: the hot-key list (read-only edit)

#define IDD_EXIT_SEARCH_MODE                350     // "leave the search management mode?"
#define IDD_SAVE_SETTINGS                   351     // "save the changed settings?"
#define IDC_CONFIRM_TEXT                    1058    // both: the question

#define IDD_AUTOSEARCH                      368     // shaped popup, 400 x 300 pixels
#define IDR_AUTOSEARCH_REGION               374     // "RGN": the window region's RGNDATA
#define IDC_AUTOSEARCH_TREE                 1060    // folder check tree
#define IDC_AUTOSEARCH_TEXT                 1061    // hidden; the dialog paints its texts
