#pragma once
#include "framework/Win.h"

// What the tree-grid list calls outside itself: the main frame's keyboard navigation, the host
// program, and the file-list panel with its thumbnail worker. The application fills these in
// (SetTreeGridServices); a missing service is skipped. Tests hand in fakes.

// The main frame's keyboard navigation by window number.
class ITreeGridNavigation {
public:
    virtual ~ITreeGridNavigation() = default;
    virtual int GetWindowNo() = 0;
    virtual void SetWindowNo(int windowNo) = 0;
    virtual BOOL IsShiftDown() = 0;
    virtual void SetShiftDown(BOOL down) = 0;
    virtual void FocusNextWindow() = 0;
    virtual void FocusPrevWindow() = 0;
    virtual void ActivateFocusedItem() = 0;
    // The frame has its accelerator table (the tree's key filter works only then).
    virtual BOOL HasAccelerators() = 0;
    // Offers the message to the frame's accelerator table; TRUE when it was translated.
    virtual BOOL TranslateAccelerators(MSG* msg) = 0;
};

// The host program that may run KYZL inside itself.
class ITreeGridHost {
public:
    virtual ~ITreeGridHost() = default;
    // The host's window, null while unknown.
    virtual HWND GetHostWindow() = 0;
    // Tells the host of a click (the point as MAKELPARAM(x, y) in the tree's client area);
    // only called while the host window is known.
    virtual void ReportUserAction(LPARAM point) = 0;
};

// The file-list panel and its thumbnail worker.
class ITreeGridPreview {
public:
    virtual ~ITreeGridPreview() = default;
    // The panel shows previews (thumbnails).
    virtual BOOL ArePreviewsShown() = 0;
    // Switches the panel and the current genre's list to the detail view, reassigns the list's
    // row images and shows it.
    virtual void ShowDetailView() = 0;
    virtual BOOL IsThumbnailWorkerRunning() = 0;
    // Sets the worker's stop flag; the worker ends soon and then signals its end event.
    virtual void StopThumbnailWorker() = 0;
    // The worker's auto-reset end event.
    virtual HANDLE GetThumbnailEndEvent() = 0;
};

struct TreeGridServices {
    ITreeGridNavigation* navigation = nullptr;
    ITreeGridHost* host = nullptr;
    ITreeGridPreview* preview = nullptr;
};

// Process-wide services of every tree-grid list (the UI thread sets them at start-up).
void SetTreeGridServices(const TreeGridServices& services);
const TreeGridServices& GetTreeGridServices();

// The album group pane's state, read and written by the tree-grid.
extern BOOL g_bAlbumPaneActive;     // the album pane shows an active selection
extern BOOL g_bAlbumPaneRefocused;  // the album pane has just received the focus
extern int g_nAlbumRootKind;        // root of the current node: 0 Drive, 1 Ext, 2 Library; -1 none
