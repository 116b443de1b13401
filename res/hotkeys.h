// Command ids of the hot keys (accelerator table IDR_MAINFRAME) that the program handles itself.
// The table's other entries carry the host program's command ids, which the frame forwards.
#pragma once

#define ID_KEY_SEARCH                       42817   // Alt+S
#define ID_KEY_SEARCH_RESULTS               42886   // Alt+V
#define ID_KEY_PLAYLIST                     42815   // Alt+P
#define ID_KEY_CONFIGURATION                42816   // Alt+C
#define ID_KEY_EXIT                         42887   // Alt+X
#define ID_KEY_INSERT_LIBRARY               42819   // Alt+L
#define ID_KEY_MODIFY_LIBRARY               42821   // Alt+M
#define ID_KEY_DELETE_LIBRARY               42823   // Alt+D
#define ID_KEY_DELETE_DRIVE                 32873   // Ctrl+Alt+D
#define ID_KEY_DELETE_EXTENSION             32872   // Ctrl+Alt+E
#define ID_KEY_FOLDER_MENU                  42888   // Alt+E
#define ID_KEY_REFRESH_FOLDERS              42854   // F5
#define ID_KEY_FILE_MENU1                   42889   // Alt+1
#define ID_KEY_FILE_MENU2                   42892   // Alt+4
#define ID_KEY_FILE_MENU3                   42897   // Alt+9
#define ID_KEY_SELECT_ALL_FILES             42890   // Alt+2
#define ID_KEY_INVERT_FILES                 42891   // Alt+3
#define ID_KEY_MOVE_FILES                   42893   // Alt+5
#define ID_KEY_REGISTER_FILES               42894   // Alt+6
#define ID_KEY_UNREGISTER_FILES             42895   // Alt+7
#define ID_KEY_DELETE_FILES                 42896   // Alt+8
#define ID_KEY_REGISTER_FOUND               42850   // Shift+8
#define ID_KEY_UNREGISTER_FOUND             42851   // Shift+9
#define ID_KEY_REBUILD_ALBUM                42852   // Ctrl+C
#define ID_KEY_SELECT_ALL_PLAYLIST          42853   // Ctrl+A
#define ID_KEY_CONFIG_MENU1                 42898   // Shift+1
#define ID_KEY_CONFIG_MENU2                 42901   // Shift+4
#define ID_KEY_SELECT_ALL_EXTENSIONS        42899   // Shift+2
#define ID_KEY_INVERT_EXTENSIONS            42900   // Shift+3
#define ID_KEY_REGISTER_EXTENSIONS          42902   // Shift+5
#define ID_KEY_UNREGISTER_EXTENSIONS        42903   // Shift+6
#define ID_KEY_DELETE_EXTENSIONS            42904   // Shift+7
#define ID_KEY_SEARCH_OTHER                 32817   // in no table entry; handled as Alt+S
#define ID_KEY_SEARCH_RESULTS_SHADOWED      32886   // Alt+V again: never applies

// Commands the hot keys send to the file-list and configuration panels.
#define ID_PANEL_SELECT_ALL                 42777
#define ID_PANEL_INVERT                     42778
#define ID_FILES_REGISTER                   42782
#define ID_FILES_UNREGISTER                 42783
#define ID_FILES_DELETE                     42785
#define ID_FILES_REGISTER_FOUND             42793
#define ID_FILES_UNREGISTER_FOUND           42794
#define ID_EXTENSIONS_DELETE                42787
#define ID_EXTENSIONS_REGISTER              42788
#define ID_EXTENSIONS_UNREGISTER            42789
