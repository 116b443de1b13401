// Bitmap resource ids of KYZL.exe, all of them: the skin drawn at build time by
// tools/make_skin.py, which reads this file (every IDB_<NAME> becomes <name in lower case>.bmp),
// and the folder-tree pane's pictures kept in res/ (the last section). Unless noted, a bitmap is
// a button strip of five frames of equal height stacked vertically; the size given is one frame.
#pragma once

// ---------------------------------------------------------------------------------------------
// Button bar, normal size class: 73 x 73 frames (home page and logo 112 x 53)
#define IDB_BAR_CONFIG                      150     // configuration toggle
#define IDB_BAR_RESULTS                     151     // search results / album mode
#define IDB_BAR_SEARCH                      152
#define IDB_BAR_PLAYLIST                    165     // play-list toggle
#define IDB_BAR_HOMEPAGE                    166
#define IDB_BAR_STOP                        232     // the search button while a search runs
#define IDB_BAR_EXIT                        247
#define IDB_BAR_LOGO                        293
// The bar's background: one 16 x 79 picture (not a strip), stretched across the bar
#define IDB_BAR_BACK                        163

// Button bar, small size classes: 60 x 60 frames (home page and logo 85 x 40)
#define IDB_BAR_PLAYLIST_SMALL              331
#define IDB_BAR_CONFIG_SMALL                332
#define IDB_BAR_SEARCH_SMALL                333
#define IDB_BAR_RESULTS_SMALL               334
#define IDB_BAR_EXIT_SMALL                  335
#define IDB_BAR_LOGO_SMALL                  336
#define IDB_BAR_HOMEPAGE_SMALL              337
#define IDB_BAR_STOP_SMALL                  362

// ---------------------------------------------------------------------------------------------
// Genre tabs: 64 x 55 frames (small: 40 x 34); album mode and search mode faces
#define IDB_TAB_IMAGE                       168
#define IDB_TAB_MUSIC                       169
#define IDB_TAB_VIDEO                       170
#define IDB_TAB_ETC                         188     // configuration panel only
#define IDB_TAB_VIDEO_SEARCH                250
#define IDB_TAB_IMAGE_SEARCH                256
#define IDB_TAB_MUSIC_SEARCH                258
#define IDB_TAB_VIDEO_SMALL                 339
#define IDB_TAB_IMAGE_SMALL                 340
#define IDB_TAB_MUSIC_SMALL                 341
#define IDB_TAB_ETC_SMALL                   343
#define IDB_TAB_VIDEO_SEARCH_SMALL          345
#define IDB_TAB_IMAGE_SEARCH_SMALL          346
#define IDB_TAB_MUSIC_SEARCH_SMALL          347

// ---------------------------------------------------------------------------------------------
// Panel buttons: 33 x 36 frames
#define IDB_BTN_EDIT                        282     // album group pane: library menu
// File-list panel: selection menu button, process menu button (face of the last command),
// view button (face of the view mode), save button
#define IDB_BTN_SELECT_ALL                  235
#define IDB_BTN_SELECT_ALL_SEARCH           264
#define IDB_BTN_INVERT                      311
#define IDB_BTN_INVERT_SEARCH               314
#define IDB_BTN_PROCESS                     233     // also after a move into a library
#define IDB_BTN_DELETE                      236
#define IDB_BTN_REGISTER_SEARCH             325
#define IDB_BTN_UNREGISTER_SEARCH           326
#define IDB_BTN_UNREGISTER                  327
#define IDB_BTN_REGISTER                    328
#define IDB_BTN_PREVIEW                     243
#define IDB_BTN_BRIEF                       244
#define IDB_BTN_DETAIL                      245
#define IDB_BTN_BRIEF_SEARCH                252
#define IDB_BTN_DETAIL_SEARCH               255
#define IDB_BTN_PREVIEW_SEARCH              260
#define IDB_BTN_SAVE                        237     // also the configuration panel's Apply
#define IDB_BTN_SAVE_SEARCH                 266
// Configuration panel
#define IDB_BTN_ADD_EXTENSION               191
#define IDB_BTN_ADVANCED                    192
#define IDB_BTN_FONT_BIG                    275
#define IDB_BTN_FONT_NORMAL                 276
#define IDB_BTN_FONT_SMALL                  277
#define IDB_BTN_CONNECTION_PROGRAM          300
#define IDB_BTN_DEFAULT_CONFIG              324
#define IDB_BTN_DELETE_CONNECTION           354
// Play-list panel
#define IDB_BTN_PLAY                        309
#define IDB_BTN_UNDOCK                      358     // while docked: pops the play window up
#define IDB_BTN_DOCK                        359     // while popped up: docks it
#define IDB_BTN_REPEAT                      363     // repeat mode 0
#define IDB_BTN_NO_REPEAT                   364     // repeat mode 1

// ---------------------------------------------------------------------------------------------
// AutoSearch dialog: Close 27 x 27 frames, Start 60 x 58 frames
#define IDB_AUTOSEARCH_CLOSE                371
#define IDB_AUTOSEARCH_START                373
// Its background: one 400 x 300 picture (not a strip) under the window's shape
#define IDB_AUTOSEARCH_BACK                 370

// ---------------------------------------------------------------------------------------------
// Dock pane background: one picture stretched over the pane while nothing plays in it
#define IDB_DOCK_BACK                       376

// ---------------------------------------------------------------------------------------------
// Status bar background: one 16 x 20 picture (not a strip), a vertical gradient of which the
// bar stretches the top-left 15 x 19 pixels over its client area
#define IDB_STATUS_BACK                     196

// ---------------------------------------------------------------------------------------------
// Sort header of the report lists: edge strips 2 x 15 and the middle strip 1 x 15; the header
// stretches the first pixel column of each
#define IDB_HEADER_RIGHT                    215
#define IDB_HEADER_MIDDLE                   216
#define IDB_HEADER_LEFT                     217

// ---------------------------------------------------------------------------------------------
// Skinned combo box face: left end 1 x 21, drop-down button 17 x 21, middle 1 x 21; each is
// stretched from its whole size to the face height
#define IDB_COMBO_BUTTON                    222
#define IDB_COMBO_MIDDLE                    223
#define IDB_COMBO_LEFT                      224

// ---------------------------------------------------------------------------------------------
// Configuration panel pictures (single pictures, not strips): the band behind the tabs,
// stretched across the panel (normal 16 x 59, small 1 x 42); the frame of the font sample
// (normal 220 x 65, small 120 x 65); the separator over the program row (18 x 3, stretched to a
// two-pixel line); the extension lists' 16 x 16 row icons side by side (black is transparent):
// music 4, image 7, video 9
#define IDB_CONFIG_TAB_BACK                 164
#define IDB_CONFIG_TAB_BACK_SMALL           330
#define IDB_CONFIG_FONT_FRAME               329
#define IDB_CONFIG_FONT_FRAME_SMALL         344
#define IDB_SEPARATOR                       296
#define IDB_EXT_ICONS_MUSIC                 267
#define IDB_EXT_ICONS_IMAGE                 268
#define IDB_EXT_ICONS_VIDEO                 269
// File-list panel (plain pictures): the band behind its tabs in search mode (normal 16 x 59,
// small 1 x 42; album mode uses IDB_CONFIG_TAB_BACK and _SMALL), the music list's four 100 x 100
// pictures side by side and the 100 x 100 placeholders of the image and video previews (black
// is transparent in all three)
#define IDB_FILELIST_BAND_SEARCH            251
#define IDB_FILELIST_BAND_SEARCH_SMALL      342
#define IDB_MUSIC_PICTURES                  270
#define IDB_THUMB_PLACEHOLDER_IMAGE         294
#define IDB_THUMB_PLACEHOLDER_VIDEO         295
// The album group tree's 16 x 16 row images side by side (black is transparent): drive,
// extension, library
#define IDB_ALBUM_TREE_IMAGES               134
// Skinned scroll bars (plain pictures, not strips). Horizontal bar: arrows 26 x 12 at its ends,
// the track 1 x 12 stretched between them, the thumb 26 x 12. Vertical bar: caps 12 x 11 (top)
// and 11 x 11 (bottom), arrows 12 x 26, the track 12 x 1 stretched down the bar, the thumb 12 x 26.
#define IDB_SCROLL_LEFT                     202
#define IDB_SCROLL_RIGHT                    203
#define IDB_SCROLL_HTRACK                   204
#define IDB_SCROLL_HTHUMB                   205
#define IDB_SCROLL_BOTTOM_CAP               207
#define IDB_SCROLL_DOWN                     208
#define IDB_SCROLL_UP                       209
#define IDB_SCROLL_VTRACK                   212
#define IDB_SCROLL_VTHUMB                   213
#define IDB_SCROLL_TOP_CAP                  214
// Shaped two-state button: a strip of 44 x 44 round faces and the mask its window is cut to
// (a plain 44 x 44 picture, black where the window has no area)
#define IDB_SHAPED_TOGGLE                   380
#define IDB_SHAPED_TOGGLE_MASK              381
// Play list: twenty 16 x 16 row icons in one row (0-3 music, 4-10 image, 11-19 video; black is
// transparent); its panel draws the separator line above (IDB_SEPARATOR)
#define IDB_PLAYLIST_ICONS                  283
// Row drags: the picture under the cursor, plain (white is transparent): one row 13 x 16,
// several rows 18 x 17
#define IDB_DRAG_ONE                        227
#define IDB_DRAG_MANY                       229

// ---------------------------------------------------------------------------------------------
// Folder-tree pane: pictures kept in res/ (drawn by tools/make_folder_bitmaps.py, not part of
// the skin)
#define IDB_FOLDER_IMAGES                   290     // six 16 x 16 images; black is transparent
#define IDB_PANEL_HEADER_PIECE              291     // 5 x 15
#define IDB_PANEL_HEADER                    292     // 5 x 15; its top-left 4 x 14 are stretched
