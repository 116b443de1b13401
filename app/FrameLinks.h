#pragma once
// The main frame's calls into the parts of the program around it: the font settings, the
// dialogs the panes host, the folder search and the About box. Each part is reached through a
// small interface; FrameLinks holds the one in use for each, and the pane classes the layout
// creates: the program's own parts (ProgramLinks.cpp, and the shell's through InstallShellLinks);
// tests put fakes in. Every pane call gets the pane's view (null when the pane does not exist)
// and does nothing without one.
#include "framework/Framework.h"

struct CMediaFileEntry;

// The program-wide font and its settings.
class IFontLink {
public:
    // Creates and loads the font settings and makes the font of the size class in force.
    virtual void LoadSettings() = 0;
    // The font in force becomes the program-wide font.
    virtual void PublishSharedFont() = 0;
    // lfHeight of the font in force (logical units, may be negative).
    virtual int GetFontHeight() = 0;
    // A window that takes the program font again (WM_SETFONT) whenever it changes.
    virtual void AddFontWindow(HWND wnd) = 0;
    virtual void RemoveFontWindow(HWND wnd) = 0;
    // The font settings were edited and not applied.
    virtual BOOL IsModified() = 0;
    virtual void DestroySettings() = 0;

protected:
    ~IFontLink() = default;
};

// The button bar (top pane).
class IButtonBarLink {
public:
    virtual void ShowButtonSet(CView* bar, int sizeClass) = 0;
    // The Search button of the class's set shown and the other set's hidden; enabled when some
    // folder is checked (the set's panel toggles then lose their keyboard mark), else disabled.
    virtual void UpdateSearchButton(CView* bar, int sizeClass, BOOL bFolderChecked) = 0;
    virtual BOOL IsConfigPanelShown(CView* bar) = 0;
    virtual BOOL IsPlayListPanelShown(CView* bar) = 0;
    // The two panel toggles of the class's set marked on or off.
    virtual void MarkPanelToggles(CView* bar, int sizeClass, BOOL bConfigOn, BOOL bPlayListOn) = 0;
    virtual void ShowHostModeButtons(CView* bar, BOOL bInHost) = 0;

    // Pane notifications the bar handles. The search has ended (VN_SEARCH_FINISHED): the bar
    // restores itself, has the file-list pane take the results (VN_SEARCH_RESULTS_READY) and
    // clears the search-running flag.
    virtual void OnSearchFinished(CView* bar) = 0;
    // The search did not run (VN_SEARCH_STOPPED): the bar restores itself and clears the flag.
    virtual void OnSearchStopped(CView* bar) = 0;

    // The bar's commands, as its buttons give them; also the hot keys, the keyboard and the
    // other panes. Search starts a folder search or stops the running one; SearchResults
    // switches between the album and the search results; PlayList and Configuration show or
    // hide their panel in the property pane.
    virtual void OnSearch(CView* bar) = 0;
    virtual void OnSearchResults(CView* bar) = 0;
    virtual void OnPlayList(CView* bar) = 0;
    virtual void OnConfiguration(CView* bar) = 0;
    // Back from the search results to the album, without a question.
    virtual void LeaveSearchMode(CView* bar) = 0;
    // The Search button of the class's set shows its Stop look (the automatic search starts).
    virtual void ShowStopLook(CView* bar, int sizeClass) = 0;

    // Keyboard navigation in the bar (window number 0), by button index: 0 search, 1 results,
    // 2 play list, 3 configuration, 4 exit, 5 home page.
    virtual void HighlightButton(CView* bar, int index) = 0;
    virtual void SetFocusButton(CView* bar, int index) = 0;
    // Enter on a button.
    virtual void PressButton(CView* bar, int index) = 0;
    // The keyboard leaves the bar: every button back to its normal look, the shown panel's
    // toggle marked.
    virtual void RefreshButtons(CView* bar) = 0;
    // Tab into the bar: the frame's current bar button highlighted, the bar focused.
    virtual void EnterButtonBar(CView* bar) = 0;
    // Whether the button of that index in the shown set is enabled (the arrows skip the
    // disabled search and results buttons).
    virtual BOOL IsButtonEnabled(CView* bar, int index) = 0;

    // The sibling protocol's requests. Back to the album for the host: the Search and results
    // buttons of the class's set disabled.
    virtual void DisableSearchButtons(CView* bar, int sizeClass) {}
    // The normal set's results button says again that it changes to the search mode.
    virtual void ResetResultsTip(CView* bar) {}

protected:
    ~IButtonBarLink() = default;
};

// The album group pane (upper left).
class IAlbumPaneLink {
public:
    virtual void EnableGroupNotify(CView* pane, BOOL bEnable) = 0;
    virtual void RefreshCurrentList(CView* pane) = 0;
    virtual void NotifyCurrentGroup(CView* pane) = 0;
    virtual void ApplySizeClass(CView* pane, int sizeClass) = 0;
    virtual void ApplyFont(CView* pane) = 0;
    // No album-tree node is current yet and no genre button waits to be restored.
    virtual void ResetTreeState() = 0;

    // Pane notifications the album pane handles (the genre checked to be 0..2). Besides
    // NotifyCurrentGroup (VN_REFRESH_ALBUM_SELECTION):
    // VN_SELECT_GENRE: the pane switches to the genre the file-list panel switched to.
    virtual void SwitchGenre(CView* pane, int genre) = 0;
    // The album tree of the pane's genre adds the group nodes it does not show yet (back from
    // the search results).
    virtual void RefreshGroupNodes(CView* pane) = 0;


    // Keyboard navigation and hot keys (genres 0..2). The album pane's genre.
    virtual int GetAlbumGenre() = 0;
    virtual void HighlightGenreButton(CView* pane, BOOL bOn, int genre) = 0;
    virtual void FocusAlbumList(CView* pane, int genre) = 0;
    virtual void OnEnterKey(CView* pane, int item) = 0;
    virtual void SelectGenre(CView* pane, int genre) = 0;
    // The selected node of the genre's album tree expanded or collapsed.
    virtual void ExpandOrCollapseSelection(CView* pane, int genre, BOOL bExpand) = 0;
    virtual void TryInsertLibrary(CView* pane) = 0;
    virtual void TryModifyLibrary(CView* pane) = 0;
    virtual void TryDeleteLibrary(CView* pane) = 0;
    virtual void TryDeleteDrive(CView* pane) = 0;
    virtual void TryDeleteExtension(CView* pane) = 0;
    virtual void RebuildGroupTree(CView* pane, int genre) = 0;
    // The genre button clicked again.
    virtual void ClickGenreButton(CView* pane, int genre) = 0;
    // A file added from outside (the player's file, a shell drop): the genre's album tree shows
    // the library of that name (cut as every library name), inserted when it does not exist.
    virtual void InsertLibrary(CView* pane, int genre, const char* name) {}

    // The sibling protocol's request to refresh: the genre buttons show the genre.
    virtual void UpdateGenreButtons(CView* pane, int genre) {}

protected:
    ~IAlbumPaneLink() = default;
};

// The folder tree pane (lower left).
class IExplorerPaneLink {
public:
    virtual void ApplyFont(CView* pane) = 0;
    virtual BOOL HasCheckedVisibleFolder(CView* pane) = 0;


    // Keyboard navigation and hot keys: the tree takes the focus; Enter on the caret folder;
    // Left and Right; the folder menu at the caret; every item deleted and the drives filled.
    virtual void ActivateTree(CView* pane) = 0;
    virtual void ToggleCaretFolder(CView* pane) = 0;
    virtual void OnLeftRightKey(CView* pane, BOOL bRight) = 0;
    virtual void ShowFolderMenuAtCaret(CView* pane) = 0;
    virtual void RefreshDrives(CView* pane) = 0;
    // Back to the album for the host: every checked visible folder unchecked.
    virtual void UncheckVisibleFolders(CView* pane) {}

protected:
    ~IExplorerPaneLink() = default;
};

// The file-list pane (right) with its panel and the panel's thumbnail worker.
class IFileListLink {
public:
    virtual void SelectFirstRows(CView* pane) = 0;
    virtual void ApplySizeClass(CView* pane, int sizeClass) = 0;
    virtual void ApplyFont(CView* pane) = 0;
    // Writes the album and play-list files; the album-changed flag is cleared when every file was
    // written. FALSE (the user told which files were not, the flag kept) when one was not.
    virtual BOOL SaveAlbumChanges(CView* pane) = 0;
    // Shut-down, in this order: the three lists emptied, the worker stopped (its stop flag set;
    // the caller then lets messages run and waits for its end), the panel's controls destroyed,
    // the panel deleted.
    virtual void DeleteAllRows(CView* pane) = 0;
    virtual BOOL IsThumbnailWorkerRunning(CView* pane) = 0;
    virtual void RequestThumbnailStop(CView* pane) = 0;
    // Waits (bounded) for the worker's end event.
    virtual void WaitForThumbnailWorker(CView* pane) = 0;
    virtual void DestroyControls(CView* pane) = 0;
    virtual void DeletePanel(CView* pane) = 0;

    // Pane notifications the file-list pane handles (genre and grouping kind checked to be
    // 0..2, the row to be 0 or more).
    // VN_APPLY_ROW_CHANGE: the current list applies a row's registration or library change to
    // the album groups and marks the search results.
    virtual void ApplyRowChange(CView* pane) = 0;
    // VN_REGROUP_LIST: the current list is regrouped by that kind.
    virtual void RegroupCurrentList(CView* pane, int groupingKind) = 0;
    // VN_SHOW_GENRE_LIST: the panel shows that genre's list, then posts VN_GENRE_SWITCHED to
    // the album pane.
    virtual void SwitchGenreList(CView* pane, int genre) = 0;
    // VN_CLEAR_FILE_LIST: the current list's rows are deleted and search mode is left.
    virtual void ClearCurrentList(CView* pane) = 0;
    // VN_SEARCH_RESULTS_READY: the results of all three genres are loaded, selected and
    // registered into the album.
    virtual void LoadSearchResults(CView* pane) = 0;
    // VN_SHOW_SEARCH_RESULTS (FALSE) and VN_ENTER_SEARCH_MODE (TRUE): the panel shows the
    // search results, starting the thumbnails anew or not.
    virtual void ShowSearchResultsList(CView* pane, BOOL bRestartThumbnails) = 0;
    // VN_SYNC_ROW_PLAY_FLAG: the current list copies a row's check into its record's play flag.
    virtual void SyncRowPlayFlag(CView* pane) = 0;
    // VN_SYNC_SELECTION: the current list unchecks the rows selected in the play list.
    virtual void SyncPlayListSelection(CView* pane) = 0;
    // VN_LIMIT_REVERT_CHECK: that row of the current list is unchecked again (a row past the
    // list's end is left alone).
    virtual void UncheckRow(CView* pane, int row) = 0;

    // The button bar's requests. The panel leaves its preview for the detail view (the current
    // genre's list shown with its row images again; a running thumbnail worker then ends by
    // itself); TRUE when it was showing previews.
    virtual BOOL LeavePreviewMode(CView* pane) = 0;
    // The lists show the album (FALSE) or the search results (TRUE); g_bSearchMode follows.
    virtual void SetSearchMode(CView* pane, BOOL bSearchMode) = 0;
    // The panel's buttons take the faces of the mode in force.
    virtual void UpdateModeButtons(CView* pane) = 0;

    // Keyboard navigation and hot keys. The genre tab's highlight; the menu buttons' keyboard
    // focus (the panel keeps its button index); the current genre's list focused.
    // The genre the panel shows.
    virtual int GetCurrentGenre() = 0;
    virtual void HighlightGenreButton(CView* pane, BOOL bOn) = 0;
    virtual void BeginMenuButtonFocus(CView* pane) = 0;
    virtual void EndMenuButtonFocus(CView* pane) = 0;
    virtual void FocusGenreList(CView* pane) = 0;
    virtual void OnEnterKey(CView* pane, int item) = 0;
    virtual void SelectGenre(CView* pane, int genre) = 0;
    virtual void CycleMenuButton(CView* pane, BOOL bRight) = 0;
    // The keyboard mark of the menu buttons cleared.
    virtual void ClearMenuButtonFocus(CView* pane) = 0;
    // The keyboard mark set on menu button 0..2; bShow: drawn at once.
    virtual void SetMenuButtonMark(CView* pane, int button, BOOL bShow) = 0;
    // A panel command (Select All, Invert, Register, Unregister, Delete...).
    virtual void SendPanelCommand(CView* pane, UINT nID) = 0;
    // The current genre's list has a selected row.
    virtual BOOL HasSelectedRow(CView* pane) = 0;
    virtual void ShowMoveMenu(CView* pane) = 0;
    // The current genre's list (null without one): Delete goes there.
    virtual HWND GetGenreListWindow(CView* pane) = 0;
    // The panel's Save command.
    virtual void OnSaveFiles(CView* pane) = 0;
    // The album pane's requests: an album group of the current grouping shown (the empty name:
    // every group) and search mode left; the album and play-list files written and the play
    // lists published.
    virtual void ShowGroupInList(CView* pane, const char* groupName) = 0;
    virtual void SaveAllLists(CView* pane) = 0;

    // The sibling protocol's requests. Search mode left without a question (the host runs the
    // program); the genre's tab made current; a record added to the genre's album unless its
    // group holds it already; the current genre's row of a path selected and the selected files
    // deleted from the album (their count).
    virtual void ForceAlbumMode(CView* pane) = 0;
    virtual void SelectGenreTab(CView* pane, int genre) = 0;
    virtual void AddEntryToAlbum(CView* pane, int genre, const CMediaFileEntry& entry) = 0;
    virtual int DeleteFileFromAlbum(CView* pane, const char* path) = 0;

protected:
    ~IFileListLink() = default;
};

// The property pane (lower right) with the play-list or the configuration panel.
class IPropertyPaneLink {
public:
    virtual void ApplyFont(CView* pane) = 0;
    virtual BOOL IsConfigPanelOpen(CView* pane) = 0;
    virtual void ApplyConfiguration(CView* pane, int nMode) = 0;
    virtual void RelayoutConfigPanel(CView* pane, int sizeClass) = 0;
    virtual void RepaintPlayListPanel(CView* pane) = 0;
    virtual BOOL IsPlayListPanelOpen(CView* pane) = 0;

    // Pane notifications the play-list panel handles (the pane passes them on only while the
    // panel is open). VN_PLAYLIST_ROW_TOGGLED: the mirrored record is added as a row (TRUE) or
    // its rows are removed (FALSE).
    virtual void OnPlayListRowToggled(CView* pane, BOOL bChecked) = 0;
    // VN_PLAYLIST_SELECT_ROW: the panel selects a row.
    virtual void OnPlayListSelectRow(CView* pane, LPARAM flag) = 0;

    // The button bar's panel switches: the pane creates (TRUE) or destroys (FALSE) the panel;
    // the window number becomes the panel's (play list 9, configuration 7) or 0.
    virtual void ShowPlayListPanel(CView* pane, BOOL bShow) = 0;
    virtual void ShowSettingsPanel(CView* pane, BOOL bShow) = 0;
    // The configuration panel's Apply button enabled or disabled (while a search runs it is
    // disabled). Returns its previous state; FALSE, and nothing done, without the panel.
    virtual BOOL EnableApplyButton(CView* pane, BOOL bEnable) = 0;

    // Keyboard navigation and hot keys. The configuration panel's tab (0..3; 3 the fonts) and
    // its tab button's highlight; the play-list panel's Play button drawn pressed and its rows
    // refilled; a panel's list focused (the tab's, or the play list with 0).
    virtual int GetConfigTab(CView* pane) = 0;
    virtual void HighlightConfigTab(CView* pane, BOOL bOn) = 0;
    virtual void PressPlayButton(CView* pane) = 0;
    virtual void FocusPanelList(CView* pane, int tab) = 0;
    virtual void OnEnterKey(CView* pane, int item) = 0;
    virtual void SelectConfigTab(CView* pane, int tab) = 0;
    // The play-list panel's Play (0) or Repeat (1) button pressed.
    virtual void PressPanelButton(CView* pane, int index) = 0;
    // The configuration panel's menu buttons: entered with a button highlighted (-1: its own
    // current one), left; its font buttons left (also when the keyboard leaves its list), or
    // the current one selected again.
    virtual void EnterConfigMenu(CView* pane, int button) = 0;
    virtual void LeaveConfigMenu(CView* pane) = 0;
    virtual void LeaveFontButtons(CView* pane) = 0;
    virtual void ReselectFontButton(CView* pane) = 0;
    // Left and Right on the configuration panel's current tab (menu buttons, list, fonts).
    virtual void OnConfigLeftRightKey(CView* pane, BOOL bRight) = 0;
    // Enter on the configuration panel's buttons.
    virtual void OnConfigButtonsEnterKey(CView* pane) = 0;
    // The connection-program combo is the current program row; Up/Down on it.
    virtual BOOL IsConfigComboCurrent(CView* pane) = 0;
    virtual void OnConfigComboUpDown(CView* pane, BOOL bDown) = 0;
    // A configuration command (Select All, Invert, Register, Unregister, Delete).
    virtual void SendConfigCommand(CView* pane, UINT nID) = 0;
    // The current tab's list has a selected row.
    virtual BOOL HasSelectedConfigRow(CView* pane) = 0;
    // The buttons of window 10: the configuration panel's current button (0..4) or the
    // play-list panel's focused button (0 DockingView, 1 Play, 2 Repeat), and its highlight.
    virtual int GetPanelButton(CView* pane) = 0;
    virtual void SetPanelButtonFocus(CView* pane, int button, BOOL bOn) = 0;
    virtual void OnPlayListEnterKey(CView* pane) = 0;
    // The Play (1) or Repeat (2) button's menu.
    virtual void ShowPlayListButtonMenu(CView* pane, int button) = 0;
    virtual void SelectAllPlayListRows(CView* pane) = 0;
    // The play-list control (null without one): Delete goes there.
    virtual HWND GetPlayListWindow(CView* pane) = 0;
    // The play-list panel's rows stored into the genre's play list, or filled from it (the album
    // pane changed the play list); nothing without the panel.
    virtual void StorePlayListRows(CView* pane) = 0;
    virtual void RefillPlayListRows(CView* pane) = 0;

    // The sibling protocol's requests to the play-list panel (nothing without it): a play step
    // (0 previous, 1 next: the play position's row selected; 2: the selected or first checked
    // row sent to the host); the repeat mode; the row of a path selected as now playing; the
    // check mark of a path's rows; the DockingView button refreshed; a row added for a record;
    // exactly one selected row, the one of the entry at a play position, scrolled into view.
    virtual void PlayStep(CView* pane, int type) {}
    virtual void SetRepeatMode(CView* pane, int mode) {}
    virtual void SelectRowByPath(CView* pane, const char* path) {}
    virtual void SetRowCheckByPath(CView* pane, const char* path, BYTE check) {}
    virtual void RefreshDockButton(CView* pane) {}
    virtual void AddPlayListRow(CView* pane, const CMediaFileEntry& entry) {}
    virtual void SelectPlayPosition(CView* pane, int position) {}

    // A file list's selected files joined the play list, left it, or moved to another library:
    // the play-list panel's rows follow (nothing without the panel).
    virtual void AddFileListSelection(CView* pane, CListCtrl* fileList) {}
    virtual void RemoveFileListSelection(CView* pane, CListCtrl* fileList) {}
    virtual void SetLibraryOfFileListSelection(CView* pane, CListCtrl* fileList, const char* library) {}

protected:
    ~IPropertyPaneLink() = default;
};

// The folder search, whose worker the folder tree pane runs: the frame stops a running search
// before the panes go.
class ISearchLink {
public:
    // The search-running flag is set, or the pane's worker has not ended yet.
    virtual BOOL IsSearchRunning(CView* explorerPane) = 0;
    // Clears the search-running flag (the worker stops at its next file or folder).
    virtual void RequestSearchStop() = 0;
    // No automatic search is under way.
    virtual void ResetAutoSearch() = 0;
    // The search results freed once the pane's worker has ended (a stopped one is waited for,
    // the messages it sends handled meanwhile): no worker ever writes into freed results.
    virtual void FreeSearchResults(CView* explorerPane) = 0;

protected:
    ~ISearchLink() = default;
};

class IAboutBoxLink {
public:
    virtual void RunAboutBox(CWnd* pOwner) = 0;

protected:
    ~IAboutBoxLink() = default;
};

// The frame's two confirmation dialogs: the save question, run when the host asks whether to
// save, and the question whether to leave the search management mode (made, never shown).
class IConfirmDialogLink {
public:
    // Runs the save question modally over pOwner, its text chosen by the two changed flags.
    // The answer: 0 when it ended with OK, 1 with Cancel; -1 when it could not run.
    virtual int RunSaveSettings(CWnd* pOwner, BOOL bAlbumChanged, BOOL bConfigChanged) = 0;
    // The keyboard of whichever of the two runs (window numbers 12 and 13): Left and Right move
    // between OK and Cancel, Return presses the focused one.
    virtual void OnArrowKey(UINT nKey) = 0;

protected:
    ~IConfirmDialogLink() = default;
};

// The keyboard in the frame's modal dialogs: the two confirmation dialogs (window numbers 12 and
// 13) and the AutoSearch dialog (14 Close, 15 folder tree, 16 Start), which the frame holds
// while it is open.
class IDialogKeysLink {
public:
    // Left/Right in a confirmation dialog: its focus moves to the other button.
    virtual void OnArrowKey(int windowNo, BOOL bRight) = 0;
    virtual void SetFocusItem(CDialog* autoSearch, int windowNo) = 0;
    virtual void OnEnterKey(CDialog* autoSearch) = 0;
    virtual void OnLeftRightKey(CDialog* autoSearch, BOOL bRight) = 0;
    virtual void OnTreeLeftRightKey(CDialog* autoSearch, BOOL bRight) = 0;
    virtual void CancelDialog(CDialog* autoSearch) = 0;

protected:
    ~IDialogKeysLink() = default;
};

// The pane classes the layout creates, in the layout's order.
enum PaneSlot { kPaneButtonBar, kPaneAlbum, kPaneExplorer, kPaneDock, kPaneFileList, kPaneProperty, kPaneCount };

struct FrameLinks {
    IFontLink* fonts;
    IButtonBarLink* buttonBar;
    IAlbumPaneLink* albumPane;
    IExplorerPaneLink* explorerPane;
    IFileListLink* fileList;
    IPropertyPaneLink* propertyPane;
    ISearchLink* search;
    IAboutBoxLink* aboutBox;
    IConfirmDialogLink* confirmDialogs;
    IDialogKeysLink* dialogKeys;
    const CRuntimeClass* paneClasses[kPaneCount];
};

// The links in use: at start those of ProgramFrameLinks. The About box and the confirmation
// dialogs live above this folder: they are null until InstallShellLinks puts them in.
FrameLinks& GetFrameLinks();
// The program's links: its own parts below the shell.
FrameLinks ProgramFrameLinks();
