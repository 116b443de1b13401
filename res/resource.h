// Resource ids of KYZL.exe
// Every IDS_ id exists in the English and in the Korean string table.
#pragma once

// ---------------------------------------------------------------------------------------------
// Document template: document string, program icon (language-neutral), accelerators.
#define IDR_MAINFRAME                       128

// ---------------------------------------------------------------------------------------------
// Application
#define IDS_APP_TITLE                       57344   // "KYZL": title and registry key name
#define IDS_IDLE_MESSAGE                    57345   // status text while idle
#define IDS_LANGUAGE                        61278   // "English" / "한국어": the loaded table's language
#define IDS_ABOUT_ITEM                      61279   // system-menu item opening the About box

// ---------------------------------------------------------------------------------------------
// Genres (music 0, image 1, video 2: id = IDS_GENRE_MUSIC + genre)
#define IDS_GENRE_MUSIC                     61205
#define IDS_GENRE_IMAGE                     61206
#define IDS_GENRE_VIDEO                     61207

// Default library of each genre (id = IDS_LIBRARY_MUSIC + genre)
#define IDS_LIBRARY_MUSIC                   61215
#define IDS_LIBRARY_IMAGE                   61216
#define IDS_LIBRARY_VIDEO                   61217

// ---------------------------------------------------------------------------------------------
// Album group tree: the three roots (drive 0, extension 1, library 2) and the header caption
#define IDS_ROOT_DRIVE                      61208
#define IDS_ROOT_EXT                        61209
#define IDS_ROOT_LIBRARY                    61210
#define IDS_HEADER_ALBUM_GROUP              61265   // the Korean text begins with two blanks

// Report-list header captions: file lists and play list (id = IDS_HEADER_NAME + column)
#define IDS_HEADER_NAME                     61242
#define IDS_HEADER_POSITION                 61243
#define IDS_HEADER_TYPE                     61244
#define IDS_HEADER_LIBRARY                  61245
#define IDS_HEADER_SIZE                     61246
#define IDS_HEADER_TIME                     61247
// Extension check lists
#define IDS_HEADER_EXTENSION                61248

// ---------------------------------------------------------------------------------------------
// Status bar indicators (never drawn)
#define IDS_INDICATOR_1                     61212
#define IDS_INDICATOR_2                     61213
#define IDS_INDICATOR_3                     61214

// ---------------------------------------------------------------------------------------------
// Tooltips: button bar
#define IDS_TIP_CONFIGURATION               61218
#define IDS_TIP_SEARCH_FILES                61219
#define IDS_TIP_SHOW_RESULTS                61220
#define IDS_TIP_SHOW_PLAYLIST               61221
#define IDS_TIP_HOMEPAGE                    61222
#define IDS_TIP_CLOSE                       61240
#define IDS_TIP_STOP_SEARCH                 61250
#define IDS_TIP_SEARCH_MODE                 61307
#define IDS_TIP_ALBUM_MODE                  61308

// Tooltips: album group pane and file-list panel
#define IDS_TIP_SAVE_FILES                  61223
#define IDS_TIP_PREVIEW                     61257   // view button, by view mode
#define IDS_TIP_BRIEF                       61258
#define IDS_TIP_DETAIL                      61259
#define IDS_TIP_PROCESS_FILES               61260   // also the configuration panel
#define IDS_TIP_PROCESS_SPACE               61261   // also the configuration panel
#define IDS_TIP_EDIT                        61264

// Tooltips: configuration panel
#define IDS_TIP_ETC                         61224
#define IDS_TIP_ADD_EXTENSION               61225
#define IDS_TIP_ADVANCED                    61227
#define IDS_TIP_FONT_SMALL                  61234
#define IDS_TIP_FONT_NORMAL                 61235
#define IDS_TIP_FONT_BIG                    61236
#define IDS_TIP_CONNECTION_PROGRAM          61267
#define IDS_TIP_APPLY                       61273
#define IDS_TIP_DEFAULT_CONFIG              61275
#define IDS_TIP_DELETE_CONNECTION_PROGRAM   61309

// Tooltips: play-list panel
#define IDS_TIP_PLAY                        61272
#define IDS_TIP_DOCK_PLAY_WINDOW            61312
#define IDS_TIP_UNDOCK_PLAY_WINDOW          61313
#define IDS_TIP_REPEAT                      61314
#define IDS_TIP_NO_REPEAT                   61315

// AutoSearch dialog: tooltips and painted texts
#define IDS_TIP_AUTOSEARCH_CLOSE            61336
#define IDS_TIP_AUTOSEARCH_START            61337
#define IDS_AUTOSEARCH_TITLE                61338
#define IDS_AUTOSEARCH_TEXT                 61339

// Menu texts
#define IDS_MENU_MOVE                       61277   // Move submenu of the file-list popup

// ---------------------------------------------------------------------------------------------
// Notices: message boxes, or shown by the host program under the notice's number
#define IDS_SELECT_LIBRARY_NODE             61280   // notice 1
#define IDS_SELECT_LIBRARY_CHILD            61281   // notice 2
#define IDS_ROOT_NOT_CHANGEABLE             61282   // notice 3: %s %s %s = library, ext, drive roots
#define IDS_SEARCH_MODE_REGISTER_ONLY       61284   // notice 5
#define IDS_SELECT_ITEM_FIRST               61285   // notice 6
#define IDS_SELECT_EXTENSION_REGISTER       61300   // notice 7, by action
#define IDS_SELECT_EXTENSION_UNREGISTER     61301
#define IDS_SELECT_EXTENSION_DELETE         61302
#define IDS_NO_FILE_TO_MOVE                 61287   // notice 8
#define IDS_NO_GROUP_TO_DRAG                61288   // notice 9
#define IDS_NO_CONNECTION_PROGRAM           61289   // notice 10
#define IDS_PROGRAM_ALREADY_REGISTERED      61291   // notice 12
#define IDS_CONFIG_MODIFIED                 61274   // notice 13
#define IDS_ALBUM_CHANGED                   61298   // notice 14; also the save question
#define IDS_SELECT_FILE_TO_PLAY             61276   // notice 15
#define IDS_NO_EXTENSION_TO_SEARCH          61266   // notice 16
#define IDS_EXTENSION_EXISTS                61238   // notice 17
#define IDS_ASK_LEAVE_SEARCH_MODE           61211   // notice 18: a Yes/No question
#define IDS_SELECT_DRIVE_CHILD              61334   // notice 19
#define IDS_SELECT_EXTENSION_CHILD          61335   // notice 20

// Other message boxes
#define IDS_PATH_NOT_PASSED                 61390   // %s: the refused paths, each after a line feed
#define IDS_DATA_FILES_UNREADABLE           61348   // %s: the data files that could not be read
#define IDS_CONFIG_CHANGED                  61297   // save question on exit
#define IDS_NO_CONNECTION_PROGRAM_TO_DELETE 61310
// Configuration panel (its string tables are in config.rc)
#define IDS_EXTENSION_TOO_LONG              61344
#define IDS_EXTENSION_LIST_FULL             61345   // %d: the most extensions of a genre
#define IDS_EXTENSION_SAVE_FAILED           61346
// File-list pane (its string tables are in filelist.rc)
#define IDS_ALBUM_SAVE_FAILED               61347   // %s: the files that could not be written
// Album group pane (its string tables are in album.rc)
#define IDS_LIBRARY_EXISTS                  61349   // a rename to a library name in use

// ---------------------------------------------------------------------------------------------
// Status line
#define IDS_STATUS_FOUND_FILES              61292   // %d: files found by a search
#define IDS_STATUS_SEARCHING                61293
#define IDS_STATUS_SELECT_FOLDER            61299

// Status messages with one count (%d)
#define IDS_STATUS_FILES_SELECTED           61319
#define IDS_STATUS_FILES_DESELECTED         61320
#define IDS_STATUS_EXTENSIONS_SELECTED      61321
#define IDS_STATUS_EXTENSIONS_DESELECTED    61322
#define IDS_STATUS_DELETED_FROM_ALBUM       61323
#define IDS_STATUS_REGISTERED_IN_PLAYLIST   61324
#define IDS_STATUS_DELETED_FROM_PLAYLIST    61325
#define IDS_STATUS_REGISTERED_IN_ALBUM      61326
#define IDS_STATUS_UNREGISTERED_FROM_ALBUM  61327
#define IDS_STATUS_REGISTRATION_LIMIT       61328
#define IDS_STATUS_EXTENSIONS_REGISTERED    61329
#define IDS_STATUS_EXTENSIONS_DELETED       61330
#define IDS_STATUS_EXTENSIONS_UNREGISTERED  61331

// Paging of search results. English: (left, genre, total); Korean: (genre, total, left)
#define IDS_STATUS_SEARCH_PAGE_LEFT         61332
#define IDS_STATUS_SEARCH_LOADED            61333   // %s: genre
