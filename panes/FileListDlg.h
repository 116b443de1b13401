#pragma once
// The file-list panel: a child dialog filling the file-list pane's view. A band with the genre
// tabs (large for the normal size class, small for the others, made when first needed) and
// four skinned buttons at its right (the selection menu, the process menu, the view menu and
// Save) over the three file lists, one per genre, of which the current genre's is shown. The
// panel switches the lists between the album and the search results, between the preview,
// brief and detail views, keeps its genre in step with the album pane, runs the thumbnail
// worker of the preview, carries out the commands of its menus and saves the album and
// play-list files.
#include "controls/SkinButtonGroup.h"
#include "framework/Dialog.h"
#include "framework/ImageList.h"
#include "library/AlbumStore.h"
#include "library/PlayListStore.h"
#include "panes/FileListCtrl.h"
#include "panes/FileListPanelLogic.h"
#include "panes/MediaListState.h"
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CMenu;

// Window number of the genre tabs and of the menu buttons in keyboard navigation.
enum { WINDOW_NO_FILE_TABS = 4, WINDOW_NO_FILE_BUTTONS = 5 };

// The auto-reset event the thumbnail worker sets when it ends (the panel creates it, the view
// closes it).
extern HANDLE g_hImageListEvent;
// The file list the panel shows (null while there is no panel).
extern CFileListCtrl* g_pCurFileList;

class CFileListDlg : public CDialog, public ISkinMenuOwner, public IFileListMenuOwner {
    DECLARE_DYNAMIC(CFileListDlg)
public:
    CFileListDlg();
    ~CFileListDlg() override;

    // How long a restart of the thumbnails lets messages run before waiting for the worker,
    // and how long the others who need the worker gone do (the search start, the album tree).
    static const DWORD kRestartPumpMs = 10000;
    static const DWORD kStopPumpMs = 3000;

    // --- layout ----------------------------------------------------------------------------------
    // The current list is laid out, and takes a new font, at once; a list aside (neither shown
    // nor current) when it is next shown.
    void LayoutLists();
    void ApplyListFont(HFONT font);
    void PlaceCornerButtons();
    void ApplySizeClass(int sizeClass);
    void HighlightGenreTab(int sizeClass, int genre);
    int GetSizeClass() const { return m_nSizeClass; }

    // --- modes and showing -----------------------------------------------------------------------
    void SetSearchMode(BOOL on);
    void ForceAlbumMode(BOOL flag);
    void ShowSearchResultsList(BOOL snapshot);
    void ShowGroupInList(const char* name);
    void SwitchGenreList(int genre);
    void SelectGenreTab(int genre);
    void SetViewMode(int mode);
    // The faces of the four buttons and of both tab groups for the mode in force.
    void UpdateModeButtons();
    // After a finished search: each genre's first page of results registered into that genre's
    // album, the genre that was current shown again, search mode left and the play-list panel
    // opened.
    void RegisterSearchResults();

    // --- saving ----------------------------------------------------------------------------------
    // Writes the three album files and the play-list files and publishes the play lists. TRUE
    // when every file was written; else *pFailed names the files that were not.
    BOOL SaveAllLists(CString* pFailed = nullptr);
    // The Save button's save: on success the album-changed flag is cleared; on a failure it stays
    // set and the user is told which files could not be written.
    BOOL SaveAlbumChanges();
    // SaveAllLists for the album pane's commands: a failure marks the album changed (so the
    // exit offers to save it again) and tells the user which files could not be written.
    BOOL SaveAndReport();
    void OnSaveFiles();
    void OnExitSearchMode();

    // --- the current list's notifications ----------------------------------------------------------
    void ApplyRowChange();
    void MarkChangedRowResult();
    void ClearCurrentList();
    void SyncRowPlayFlag();
    void RegroupCurrentList(int kind);
    void SyncPlayListSelection();
    void UncheckRow(int row);
    void AddEntryToAlbum(const CMediaFileEntry& entry, int genre);
    void SelectFirstRows();

    // --- commands, menus, keys -------------------------------------------------------------------
    // A command of the panel's menus or hot keys (the ids of res/filelist.h). TRUE when handled.
    BOOL RunCommand(UINT nID);
    void ShowListPopupMenu(UINT menuId, int x, int y);
    void ShowMoveMenu();
    void OnMenuButtonKey(int index);
    void FreeMoveMenu() override;
    // IFileListMenuOwner: a list's row menu (the process menu of the mode in force, with the Move
    // submenu while the album tree's root is Library), owned by the list.
    void ShowRowMenu(CFileListCtrl* list, CPoint screen) override;
    // The keyboard mark of a menu button (0..3); -1 clears every mark.
    void MarkMenuButton(int index);
    // ISkinMenuOwner: a menu button's drop-down.
    void TrackSkinButtonMenu(CSkinButton* button, UINT menuId, CPoint screen) override;

    // --- thumbnails --------------------------------------------------------------------------------
    // Stops a running worker (its stop flag, messages let through for pumpMs, then its end
    // awaited while sent messages are handled), then, unless reload is null, reloads the list,
    // then starts a new worker. A request while one is under way is ignored.
    void RestartThumbnails(const std::function<void()>& reload = nullptr);
    // Asks the worker to stop and waits for it (messages for pumpMs first). Nothing without one.
    void StopThumbnails(DWORD pumpMs);
    BOOL IsThumbnailWorkerRunning() const { return m_bThumbnailsRunning.load() != 0; }
    void RequestThumbnailStop() { m_bStopThumbnails = 1; }
    // Waits until the worker has ended, handling the messages it sends meanwhile.
    void WaitForThumbnailWorker();
    // Dispatches every message of the thread for the whole time given (a wait: a close of the
    // program that comes meanwhile is done once it is over, AfxPostWhenWaitsEnd).
    void PumpMessagesFor(DWORD ms);
    void DestroyControls();

    // --- access ----------------------------------------------------------------------------------
    CFileListCtrl& GetList(int genre) { return m_lists[genre >= 0 && genre < 3 ? genre : 0]; }
    CFileListCtrl& CurrentList() { return GetList(g_nCurGenre); }
    CSkinPushButton* GetButton(int index) const;
    CSkinButtonGroup& GetTabGroup(BOOL large) { return large ? m_tabsLarge : m_tabsSmall; }
    CImageList& GetThumbnailImages(int genre) { return m_imgThumbs[genre >= 0 && genre < 3 ? genre : 0]; }
    int GetViewMode() const { return m_nViewMode; }
    const std::vector<CString>& GetMoveLibraryNames() const { return m_libraryNames; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The thumbnail worker's messages to the panel (sent, so that they run on its thread).
    enum : UINT {
        WM_THUMB_BEGIN = WM_APP + 0x160,  // the genre's preview pictures start again
        WM_THUMB_PATH,                    // wParam row, lParam char[MAX_PATH]: the row's file
        WM_THUMB_ADD,                     // wParam HBITMAP or 0, lParam row: the next row's picture
        WM_THUMB_BLOCK,                   // the next block of rows shows its pictures
        WM_THUMB_FINISH,                  // wParam 1: every row done; the final images
    };
    // WM_THUMB_PATH answers a ThumbnailPathAnswer (panes/ThumbnailPool.h).

    // What the worker shares with the panel.
    std::atomic<int> m_bStopThumbnails{0};
    std::atomic<int> m_bThumbnailsRunning{0};
    int m_nWorkerGenre = 0;

    // Layout numbers of the last layout.
    int m_nListWidth = 0;
    BOOL m_bListLayoutStale[3] = {};
    HFONT m_hListFontPending[3] = {};

protected:
    BOOL IsListAside(int genre);
    void LayoutList(CFileListCtrl& list);
    // Shows a popup menu; tests answer in its place.
    virtual void TrackPanelMenu(CMenu& popup, CPoint screen, CWnd* owner);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnThumbBegin(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThumbPath(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThumbAdd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThumbBlock(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThumbFinish(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void CreateButtons();
    void SetListShown(int genre);
    void ApplySearchMode(BOOL on);
    void ResetCommandFaces();
    void SetFace(int index, UINT bitmapId);
    // The genre tabs of a size class take the faces of the mode the buttons were last given.
    void SetTabFaces(CSkinButtonGroup& tabs, int sizeClass);
    // Runs a command on the current list with the wait cursor.
    void RunSelectionCommand(UINT nID);
    void BuildMoveToLibraryMenu(CMenu* menu, int position, const char* text, BOOL enable);
    // Loads the plan's menu, greys its items, puts the Move submenu in and tracks it at a point.
    // The commands go to `owner` (null: this panel).
    void TrackPlannedMenu(const PanelMenuPlan& plan, CPoint at, CWnd* owner = nullptr);
    void StartThumbnailWorker();
    int ListsRight() const;
    void ApplyViewCommand(int mode);

    CBitmap m_bmpBand[2][2];   // [search][normal size]
    CBrush m_brWhite;
    CSkinButtonGroup m_tabsLarge, m_tabsSmall;
    std::unique_ptr<CSkinPushButton> m_buttons[PANEL_BUTTON_COUNT];
    CImageList m_imgThumbs[3];
    CImageList m_imgIcons[3];
    CFileListCtrl m_lists[3];
    CGenreFileWriter m_genreFileWriter;
    CPlayListStore m_playListStore;
    CMenu* m_pMoveMenu = nullptr;
    std::vector<CString> m_libraryNames;
    int m_nViewMode = VIEW_MODE_DETAIL;
    int m_nSizeClass = 2;
    bool m_bSearchTabFaces = false;
    PanelFace m_selectionFace = PanelFace::Normal;
    PanelFace m_processFace = PanelFace::Normal;
    BOOL m_bRestarting = FALSE;
};

// The worker's thread function: the thumbnails of the genre the panel names, added row by row;
// pictures are decoded a few at once on threads of their own.
UINT ThumbnailThreadProc(LPVOID pParam);
