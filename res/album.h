// Resource ids of the album group pane: its dialog template and the library menu.
#pragma once

#define IDD_ALBUM_GROUP                     169     // child dialog: genre bar, Edit button, trees
#define IDC_ALBUM_UNUSED_BUTTON             1037    // hidden and disabled, never used
#define IDC_ALBUM_EDIT_BUTTON               1014    // the Edit button (library menu)
#define IDR_MENU_LIBRARY                    149     // popup 0: the library commands

#define ID_LIBRARY_DELETE_DRIVE             32866
#define ID_LIBRARY_DELETE_EXTENSION         42787
#define ID_LIBRARY_MODIFY                   42771
#define ID_LIBRARY_INSERT                   42772
#define ID_LIBRARY_DELETE                   42773
