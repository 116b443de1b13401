// Resource ids of the folder-tree pane: the explorer panel's template and tree control, the
// folder images and the header band.
#pragma once

#define IDD_EXPLORER_PANEL                  131     // child dialog: header band and folder tree
#define IDC_FOLDER_TREE                     1000    // the folder check tree of the panel

#define IDB_FOLDER_IMAGES                   290     // six 16 x 16 images; black is transparent
#define IDB_PANEL_HEADER_PIECE              291     // 5 x 15
#define IDB_PANEL_HEADER                    292     // 5 x 15; its top-left 4 x 14 are stretched
