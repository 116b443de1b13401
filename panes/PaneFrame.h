#pragma once
#include "framework/Win.h"
#include "panes/Notices.h"
#include "panes/PaneNotify.h"

// What the panes ask of the main window: keyboard navigation by window number, the
// frame's accelerators and Shift flag, the search button and the status line, the other panes'
// windows, the host program and the program's font. The main frame implements it and registers
// itself. Until then (and in tests that install no fake) a stand-in answers: it does nothing
// for the frame's own services, and reaches the host program, the notices and the font through
// the program-wide sibling handles and shared font.

// Window numbers of keyboard navigation used here (the program's windows are numbered 0 to
// 12; 13 stands for the close question). WINDOW_NO_NONE is no window at all.
enum {
    WINDOW_NO_NONE = -1,
    WINDOW_NO_BUTTON_BAR = 0,
    WINDOW_NO_FOLDER_TREE = 3,
    WINDOW_NO_FILE_LIST = 6,
};

class CListCtrl;

class IPaneFrame {
public:
    virtual ~IPaneFrame() = default;

    // Keyboard navigation
    virtual void SetWindowNo(int nWindowNo) {}
    // Sets the number without the leave and enter steps (the busy cursor over the button bar).
    virtual void SetWindowNoDirect(int nWindowNo) {}
    virtual void FocusNextWindow() {}
    virtual void FocusPrevWindow() {}
    // Left and Right in a pane: the frame calls the pane whose window number is current (the
    // folder tree's OnLeftRightKey for number 3).
    virtual void MoveFocusLeft() {}
    virtual void MoveFocusRight() {}
    virtual void ActivateFocusedItem() {}
    virtual BOOL IsShiftDown() const { return FALSE; }
    virtual void SetShiftDown(BOOL bDown) {}

    // The frame's accelerator table: whether it is loaded, and the translation of a key
    // message through it (TRUE when it became a command).
    virtual BOOL HasAccelerators() const { return FALSE; }
    virtual BOOL TranslateFrameAccelerator(MSG* pMsg) { return FALSE; }

    // The search button's enabled state follows whether a folder is checked.
    virtual void UpdateSearchButton() {}
    // Shows a text in the status line.
    virtual void SetStatusText(const char* text) {}
    // Shows a counted status message (a string id formatted with the count; a count of 0 shows
    // the registration limit instead).
    virtual void ShowStatusMessage(UINT nID, int nCount) {}
    // The focused window number.
    virtual int GetWindowNo() const { return WINDOW_NO_NONE; }
    // The album or a play list changed in memory: the frame offers to save them on exit.
    virtual void SetAlbumChanged() {}
    // Whether they changed since the last save; a save that wrote everything clears it.
    virtual BOOL IsAlbumChanged() const { return FALSE; }
    virtual void ClearAlbumChanged() {}

    // The button bar takes the album mode back (the lists show the album again), and the
    // play-list panel of the property pane: whether it is shown, and opening it.
    virtual void LeaveSearchMode() {}
    virtual BOOL IsPlayListPanelShown() const { return FALSE; }
    virtual void ShowPlayListPanel() {}

    // The play-list panel, while it is shown, follows the selected rows of a file list: they
    // joined the play list, left it, or moved to another library. Without a panel: nothing.
    virtual void AddFileListSelectionToPlayList(CListCtrl* pFileList) {}
    virtual void RemoveFileListSelectionFromPlayList(CListCtrl* pFileList) {}
    virtual void SetLibraryOfFileListSelection(CListCtrl* pFileList, const char* library) {}
    // Files dropped from the shell. The file-list panel shows a genre (its tab made current);
    // a file joins the album's library of that name, the genre's file list and its play list.
    virtual void SelectFileListGenre(int genre) {}
    virtual void AddFileToPlayList(const char* library, const char* path, int genre) {}
    // The play lists changed: the host or the player gets them again. Without them: nothing.
    virtual void PublishPlayLists() {}

    // Other panes' windows (null while they do not exist).
    virtual HWND GetButtonBarWindow() const { return nullptr; }
    virtual HWND GetAlbumPaneWindow() const { return nullptr; }
    // Any pane's window (NotifyPane; the property pane's only while its row is shown), null
    // when it does not exist. Without a frame: the button bar's and the album pane's above.
    virtual HWND GetPaneWindow(int nPane) const;

    // The host program: its window (null when unknown), the user-action notice with a click
    // point, and notices (GiveNoticeTo with the host window: sent to the host when it is known,
    // else shown as a message box; the answer as GiveNoticeTo gives it).
    virtual HWND GetHostWindow() const;
    virtual void NotifyHostOfClick(POINT pt);
    virtual int ShowNotice(int nNotice, int nVariant = 0);

    // The automatic search has ended: an AutoSearch dialog still open gets its start look back.
    virtual void OnAutoSearchFinished() {}

    // What the album pane asks of the file-list pane and the play-list panel (without them:
    // nothing). The file list shows an album group of the current grouping (the empty name: all
    // groups) and leaves search mode; the album and play-list files are written (and the play
    // lists published); previews give way to the detail view (TRUE when previews were shown);
    // search mode is left for the album (the file list's mode buttons follow).
    virtual void ShowGroupInFileList(const char* groupName) {}
    virtual void SaveAllLists() {}
    virtual BOOL LeaveFilePreview() { return FALSE; }
    virtual void LeaveSearchModeForAlbum() {}
    // The play-list panel, while shown: its rows go back into the genre's play list before the
    // play list is changed elsewhere (StorePlayListPanel), and are filled from it afterwards
    // (RefillPlayListPanel).
    virtual void StorePlayListPanel() {}
    virtual void RefillPlayListPanel() {}
    // A message that has no notice number, in an OK box also with the host present: a fixed
    // text, or a string-table text loaded as Unicode.
    virtual void ShowFixedMessage(const wchar_t* text);

    // The program-wide font (null: the window's own).
    virtual HFONT GetProgramFont() const;

    // The keys every pane's key filter hands on. Esc released: the host program, when known,
    // comes to the front and gets the key. Tab: the next window, or with Shift held the one
    // before.
    void PassEscapeToHost();
    void PassTabKey();
};

// The start every pane's key filter shares (only while the frame has its accelerators): Esc
// released brings the host program to the front and hands it the key; Shift pressed or released
// is kept by the frame. TRUE when the message was one of these (the filter has handled it).
BOOL HandlePaneEscOrShift(IPaneFrame* frame, const MSG* pMsg);
// The keys a pane's filter hands to the frame's navigation when pressed: Tab and Shift+Tab to
// the next and previous window, Return to the focused item, Right and Left, and Esc swallowed.
// TRUE when the message was one of these. Right and Left with Ctrl held are the host's hot keys
// (IsHostArrowKey): never one of these.
BOOL HandlePaneNavigationKey(IPaneFrame* frame, const MSG* pMsg);

// The registered frame, or the stand-in; never null.
IPaneFrame* GetPaneFrame();
// Registers the main frame (null: back to the stand-in).
void SetPaneFrame(IPaneFrame* pFrame);
