// Resource ids of the folder-tree pane: the explorer panel's template and tree control (its
// bitmaps are in bitmaps.h).
#pragma once

#define IDD_EXPLORER_PANEL                  131     // child dialog: header band and folder tree
#define IDC_FOLDER_TREE                     1000    // the folder check tree of the panel
