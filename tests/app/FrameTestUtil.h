/*
 * Lets a test drive the main frame inside its own process and then check which calls the frame
 * made. FrameFixture::SetUp installs the shell's links and then points them at one FakeParts
 * object, so calls made through those links end up as strings in its log. Start creates the
 * document template and the window, and TearDown closes the window before it restores the links,
 * globals and current folder. UseRealParts swaps chosen links back to the program's own parts and
 * has to run between SetUp and Start, because the panes are created from the classes registered in
 * the links. RealPanesFixture does this for four parts and also resets the media library around
 * each test.
 */
#pragma once
// The main frame made as the program makes it (document template, frame, six panes), with the
// parts around it replaced by a recording fake, for the window tests of the frame.
#include "app/AppState.h"
#include "app/KYZLDoc.h"
#include "app/KYZLView.h"
#include "app/MainFrame.h"
#include "app/SiblingRegistry.h"
#include "controls/FontManager.h"
#include "controls/Sibling.h"
#include "library/DataFiles.h"
#include "library/MediaLibrary.h"
#include "library/SearchResultStore.h"
#include "panes/GenreState.h"
#include "panes/ExplorerView.h"
#include "panes/FileManagerView.h"
#include "panes/ImageView.h"
#include "res/resource.h"
#include "shell/MenuView.h"
#include "shell/PropertyView.h"
#include "shell/ShellLinks.h"
#include "ByteFixture.h"
#include "MouseInput.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace frame_test {

// The album pane as these tests see it: of the album pane's class, but making no panel and
// loading nothing; the pane notifications it handles go to the album link (the fake).
class CFakeAlbumView : public CFileManagerView {
    // The frame's links name this class by its runtime class, so it must be creatable at run time.
    // Being derived from CFileManagerView, it also passes the IsKindOf test in FakeParts::Name and
    // is logged as "album".
    DECLARE_DYNCREATE(CFakeAlbumView)
protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // Calls CView's handler directly and so skips the one of CFileManagerView, which keeps the
        // panel and its data out of the tests.
        if (CView::OnCreate(lpcs) == -1) return -1;
        // The cast gives null when there is no main window or it is of another class, which is why
        // the fakes test g_pMainFrame before they use it.
        g_pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        return 0;
    }
    // The empty handler stops a focus change from reaching the base pane's own handling, for which
    // no panel exists here.
    afx_msg void OnSetFocus(CWnd*) {}
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        // The pane has no child window to cover it, so it paints its whole client area itself;
        // TRUE tells Windows that no further erasing is needed.
        CRect r;
        GetClientRect(&r);
        pDC->FillSolidRect(&r, RGB(255, 255, 255));
        return TRUE;
    }
    // Defined after FakeParts, because its body needs the complete type for a dynamic_cast.
    afx_msg LRESULT OnViewNotify(WPARAM wParam, LPARAM lParam);
    // Messages without an entry in this map still go to the handlers of CFileManagerView. A base
    // handler that relies on the missing panel therefore needs an override here.
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CFakeAlbumView, CFileManagerView)
BEGIN_MESSAGE_MAP(CFakeAlbumView, CFileManagerView)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_VIEW_NOTIFY, OnViewNotify)
END_MESSAGE_MAP()

// Records every call the frame makes into the parts around it.
class FakeParts : public IFontLink,
                  public IButtonBarLink,
                  public IAlbumPaneLink,
                  public IExplorerPaneLink,
                  public IFileListLink,
                  public IPropertyPaneLink,
                  public ISearchLink,
                  public IAboutBoxLink,
                  public IDialogKeysLink {
public:
    // One log shared by all the links, in call order, so a test can check the order of calls
    // across different panes. An entry is "part.Call", with a number or text after a space where
    // the call has one worth checking.
    std::vector<std::string> calls;
    // SetUp creates the font with this height, and GetFontHeight answers with it. A change made
    // after SetUp alters the answer but not the font. Negative means character height, so -20 asks
    // for characters 20 units high.
    int fontHeight = -20;
    // Created in the fixture's SetUp and deleted in its TearDown; the fake just passes the handle
    // on.
    HFONT font = nullptr;
    std::vector<HWND> fontWindows;
    BOOL fontsModified = FALSE, configShown = FALSE, playListShown = FALSE, configPanelOpen = FALSE;
    // Set by the test, or by a save when thumbnailsRestartOnSave is on. A stop request leaves it
    // TRUE; WaitForThumbnailWorker clears it.
    BOOL thumbnailsRunning = FALSE;
    BOOL thumbnailsRestartOnSave = FALSE;  // the save starts the worker again
    BOOL playListOpen = FALSE;
    // Starts TRUE, so a test that finds FALSE knows that the wait really took place and that the
    // window was hidden, or gone, by then.
    BOOL windowVisibleWhileWaiting = TRUE;
    // Nothing in the fake clears this, not even a stop request: the test decides when the search
    // ends. Being atomic, it can be changed from another thread while the window thread reads it.
    std::atomic<bool> searchRunning{false};
    std::atomic<bool> searchStopRequested{false};
    // Sampled at each DeleteAllRows call. It stays false if the rows are never deleted, so true
    // proves both that the call came and that the search had ended by then.
    bool searchEndedBeforePanesWent = false;

    void Log(const std::string& s) { calls.push_back(s); }
    // The number follows one space: Log("bar.Highlight", 3) records "bar.Highlight 3". BOOL
    // arguments come out as 0 or 1.
    void Log(const std::string& s, int n) { calls.push_back(s + " " + std::to_string(n)); }
    // The calls that start with one of the prefixes, in order.
    std::vector<std::string> Only(std::initializer_list<const char*> prefixes) const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            for (const char* p : prefixes)
                if (c.rfind(p, 0) == 0) {
                    // Leaving the inner loop at the first match keeps a call from being listed
                    // twice. With the prefixes "files." and "files.Save", the entry
                    // "files.SaveAlbumChanges" fits both but is returned once.
                    out.push_back(c);
                    break;
                }
        return out;
    }

    // fonts
    void LoadSettings() override { Log("fonts.LoadSettings"); }
    void PublishSharedFont() override
    {
        // The shared font now refers to the fixture's handle without the fixture giving up
        // ownership. TearDown therefore sets it back to null before it deletes the font.
        g_sharedFont.SetHandle(font);
        Log("fonts.Publish");
    }
    int GetFontHeight() override { return fontHeight; }
    void AddFontWindow(HWND wnd) override { fontWindows.push_back(wnd); }
    void RemoveFontWindow(HWND wnd) override
    {
        // Takes out every copy of the handle, while AddFontWindow appends without looking for
        // duplicates. A window added twice and removed once is gone from the list.
        fontWindows.erase(std::remove(fontWindows.begin(), fontWindows.end(), wnd), fontWindows.end());
    }
    BOOL IsModified() override { return fontsModified; }
    void DestroySettings() override { Log("fonts.DestroySettings"); }
    // button bar
    void ShowButtonSet(CView* bar, int cls) override { Log(bar ? "bar.ShowButtonSet" : "bar.ShowButtonSet(none)", cls); }
    void UpdateSearchButton(CView*, int cls, BOOL checked) override { Log(checked ? "bar.SearchOn" : "bar.SearchOff", cls); }
    BOOL IsConfigPanelShown(CView*) override { return configShown; }
    BOOL IsPlayListPanelShown(CView*) override { return playListShown; }
    void MarkPanelToggles(CView*, int cls, BOOL config, BOOL playList) override
    {
        // The words are joined without a separator and the size class follows a space. For class
        // 2, the config panel alone gives "bar.Toggles config 2", both panels give "bar.Toggles
        // configplaylist 2", and neither leaves two spaces before the 2.
        Log(std::string("bar.Toggles ") + (config ? "config" : "") + (playList ? "playlist" : ""), cls);
    }
    void ShowHostModeButtons(CView*, BOOL in) override { Log("bar.HostMode", in); }
    // The name comes from the class of the view passed in, so the entry also shows whether the
    // frame handed over the right pane: "bar.SearchFinished" for the button bar,
    // "none.SearchFinished" for null.
    void OnSearchFinished(CView* bar) override { Log(std::string(Name(bar)) + ".SearchFinished"); }
    void OnSearchStopped(CView* bar) override { Log(std::string(Name(bar)) + ".SearchStopped"); }
    void LeaveSearchMode(CView*) override { Log("bar.LeaveSearchMode"); }
    void ShowStopLook(CView*, int cls) override { Log("bar.StopLook", cls); }
    void HighlightButton(CView*, int index) override { Log("bar.Highlight", index); }
    // album pane
    void EnableGroupNotify(CView* pane, BOOL on) override { Log(pane ? "album.EnableGroupNotify" : "album(none)", on); }
    void RefreshCurrentList(CView*) override { Log("album.RefreshCurrentList"); }
    void NotifyCurrentGroup(CView*) override { Log("album.NotifyCurrentGroup"); }
    void ResetTreeState() override { Log("album.ResetTreeState"); }
    void SwitchGenre(CView* pane, int genre) override { Log(std::string(Name(pane)) + ".SwitchGenre", genre); }
    void RefreshGroupNodes(CView* pane) override { Log(std::string(Name(pane)) + ".RefreshGroupNodes"); }
    // both album and file list: ApplySizeClass / ApplyFont are told apart by the pane's class
    void ApplySizeClass(CView* pane, int cls) override { Log(std::string(Name(pane)) + ".ApplySizeClass", cls); }
    void ApplyFont(CView* pane) override { Log(std::string(Name(pane)) + ".ApplyFont"); }
    BOOL HasCheckedVisibleFolder(CView* pane) override
    {
        Log(pane ? "explorer.HasChecked" : "explorer(none)");
        return FALSE;
    }
    // file list
    void SelectFirstRows(CView* pane) override { Log(pane ? "files.SelectFirstRows" : "files(none)"); }
    // Whether the files can be written: a save that fails keeps the album-changed flag (and the
    // configuration's), as the panels do.
    BOOL saveFails = FALSE;
    BOOL SaveAlbumChanges(CView*) override
    {
        Log("files.SaveAlbumChanges");
        // Comes before the failure check, so a save that fails can also leave the worker running
        // again. The frame then has to stop it a second time before the panes go.
        if (thumbnailsRestartOnSave) thumbnailsRunning = TRUE;
        if (saveFails) return FALSE;
        if (g_pMainFrame) g_pMainFrame->m_bAlbumChanged = 0;
        return TRUE;
    }
    // Lets a test look at the program's state at the moment the rows are deleted. It runs before
    // the call is logged, so the log seen from inside it does not yet hold this DeleteAllRows
    // entry.
    std::function<void()> onDeleteAllRows;
    void DeleteAllRows(CView* pane) override
    {
        searchEndedBeforePanesWent = !searchRunning;
        if (onDeleteAllRows) onDeleteAllRows();
        Log(pane ? "files.DeleteAllRows" : "files.DeleteAllRows(none)");
    }
    BOOL IsThumbnailWorkerRunning(CView*) override { return thumbnailsRunning; }
    void RequestThumbnailStop(CView*) override { Log("files.RequestThumbnailStop"); }
    void WaitForThumbnailWorker(CView*) override
    {
        CWnd* main = AfxGetMainWnd();
        // Recorded during the wait because the window may be destroyed soon after it. With no main
        // window the result is FALSE.
        windowVisibleWhileWaiting = main && main->IsWindowVisible();
        thumbnailsRunning = FALSE;  // the worker has ended when the wait returns
        Log("files.WaitForThumbnailWorker");
    }
    void DestroyControls(CView*) override { Log("files.DestroyControls"); }
    void DeletePanel(CView*) override { Log("files.DeletePanel"); }
    void ApplyRowChange(CView* pane) override { Log(std::string(Name(pane)) + ".ApplyRowChange"); }
    void RegroupCurrentList(CView* pane, int kind) override { Log(std::string(Name(pane)) + ".Regroup", kind); }
    void SwitchGenreList(CView* pane, int genre) override { Log(std::string(Name(pane)) + ".SwitchGenreList", genre); }
    void ClearCurrentList(CView* pane) override { Log(std::string(Name(pane)) + ".ClearCurrentList"); }
    void LoadSearchResults(CView* pane) override { Log(std::string(Name(pane)) + ".LoadSearchResults"); }
    void ShowSearchResultsList(CView* pane, BOOL restart) override
    {
        Log(std::string(Name(pane)) + ".ShowSearchResults", restart);
    }
    void SyncRowPlayFlag(CView* pane) override { Log(std::string(Name(pane)) + ".SyncRowPlayFlag"); }
    void SyncPlayListSelection(CView* pane) override { Log(std::string(Name(pane)) + ".SyncPlayListSelection"); }
    void UncheckRow(CView* pane, int row) override { Log(std::string(Name(pane)) + ".UncheckRow", row); }
    BOOL previewMode = FALSE;
    BOOL LeavePreviewMode(CView* pane) override
    {
        Log(std::string(Name(pane)) + ".LeavePreview");
        // Answers with the mode as it was and then clears it, so a second call in a row returns
        // FALSE until the test sets previewMode again.
        BOOL was = previewMode;
        previewMode = FALSE;
        return was;
    }
    void SetSearchMode(CView* pane, BOOL on) override { Log(std::string(Name(pane)) + ".SetSearchMode", on); }
    void UpdateModeButtons(CView* pane) override { Log(std::string(Name(pane)) + ".UpdateModeButtons"); }
    // property pane
    BOOL IsConfigPanelOpen(CView*) override { return configPanelOpen; }
    void ApplyConfiguration(CView* pane, int mode) override
    {
        Log(pane ? "property.ApplyConfiguration" : "property(none)", mode);
        // The flag is cleared just when a pane was given and the files can be written. With a null
        // pane or saveFails set, the configuration still counts as changed, and a later step of
        // the frame can be tested against that.
        if (pane && !saveFails && g_pMainFrame) g_pMainFrame->m_bConfigChanged = 0;
    }
    void RelayoutConfigPanel(CView*, int cls) override { Log("property.RelayoutConfig", cls); }
    void RepaintPlayListPanel(CView*) override { Log("property.RepaintPlayList"); }
    BOOL IsPlayListPanelOpen(CView*) override { return playListOpen; }
    void StorePlayListRows(CView* pane) override { Log(std::string(Name(pane)) + ".StorePlayListRows"); }
    void RefillPlayListRows(CView* pane) override { Log(std::string(Name(pane)) + ".RefillPlayListRows"); }
    void OnPlayListRowToggled(CView* pane, BOOL checked) override
    {
        Log(std::string(Name(pane)) + ".PlayListRowToggled", checked);
    }
    void OnPlayListSelectRow(CView* pane, LPARAM flag) override
    {
        Log(std::string(Name(pane)) + ".PlayListSelectRow", (int)flag);
    }
    void ShowPlayListPanel(CView* pane, BOOL show) override { Log(std::string(Name(pane)) + ".ShowPlayList", show); }
    void ShowSettingsPanel(CView* pane, BOOL show) override { Log(std::string(Name(pane)) + ".ShowSettings", show); }
    BOOL applyEnabled = TRUE;
    BOOL EnableApplyButton(CView* pane, BOOL on) override
    {
        Log(std::string(Name(pane)) + ".EnableApply", on);
        // Returns the state before the call, so a caller can put it back. The first
        // EnableApplyButton(pane, FALSE) returns TRUE, and a second one returns FALSE.
        BOOL was = applyEnabled;
        applyEnabled = on;
        return was;
    }
    // search
    BOOL IsSearchRunning(CView*) override { return searchRunning; }
    void RequestSearchStop() override
    {
        Log("search.RequestStop");
        // Notes the request and returns at once. searchRunning keeps its value, so code that waits
        // for the end goes on waiting until the test clears it.
        searchStopRequested = true;
    }
    void ResetAutoSearch() override { Log("search.ResetAutoSearch"); }
    void FreeSearchResults(CView*) override { Log("search.FreeSearchResults"); }
    // about box
    void RunAboutBox(CWnd* owner) override { Log(owner == AfxGetMainWnd() ? "about.Run" : "about.Run(other owner)"); }

    // keyboard: what the panes answer
    int albumGenre = 1, curGenre = 2, configTab = 0, panelButton = 0;
    BOOL searchEnabled = TRUE, resultsEnabled = TRUE, comboCurrent = FALSE;
    BOOL selectedRow = FALSE, selectedConfigRow = FALSE;
    // Null until a test supplies a window, so the frame is told that these lists do not exist.
    HWND genreList = nullptr, playList = nullptr;
    // The default -1000 means "no number" and is left out of the entry, while other values, -1 and
    // 0 among them, are written. LogKey("PressButton", bar, 0) gives "bar.PressButton 0" and
    // LogKey("OnSearch", bar) gives "bar.OnSearch".
    void LogKey(const char* what, CView* pane, int n = -1000)
    {
        std::string s = std::string(Name(pane)) + "." + what;
        if (n != -1000) s += " " + std::to_string(n);
        calls.push_back(s);
    }
    // keyboard: button bar
    void RefreshButtons(CView* bar) override { LogKey("RefreshButtons", bar); }
    void EnterButtonBar(CView* bar) override { LogKey("EnterButtonBar", bar); }
    void PressButton(CView* bar, int b) override { LogKey("PressButton", bar, b); }
    void SetFocusButton(CView* bar, int b) override { LogKey("SetFocusButton", bar, b); }
    // Button 0 follows searchEnabled and button 1 follows resultsEnabled; the rest count as
    // enabled.
    BOOL IsButtonEnabled(CView*, int b) override { return b == 0 ? searchEnabled : b == 1 ? resultsEnabled : TRUE; }
    void OnSearch(CView* bar) override { LogKey("OnSearch", bar); }
    void OnSearchResults(CView* bar) override { LogKey("OnSearchResults", bar); }
    // Whether the bar's play-list switch opens the panel in the property pane as the real bar
    // does (the property row shown with it).
    bool playListSwitchOpensPanel = false;
    void OnPlayList(CView* bar) override
    {
        LogKey("OnPlayList", bar);
        // The two panels exclude each other. With the config panel shown, the first call gives
        // play list on and config off; the second turns the play list off and does not bring
        // config back.
        playListShown = !playListShown;
        if (playListShown) configShown = FALSE;
        // Unless the test asks for this, only the bar's own state changes and playListOpen keeps
        // its value, so IsPlayListPanelShown and IsPlayListPanelOpen can give different answers.
        if (playListSwitchOpensPanel && g_pMainFrame) {
            playListOpen = playListShown;
            if (playListShown) g_pMainFrame->ShowPropertyRow();
            else g_pMainFrame->HidePropertyRow();
        }
    }
    void OnConfiguration(CView* bar) override
    {
        LogKey("OnConfiguration", bar);
        // The mirror of OnPlayList for the bar's state, but it touches neither playListOpen nor
        // the frame's property row.
        configShown = !configShown;
        if (configShown) playListShown = FALSE;
    }
    // keyboard: album pane (OnEnterKey and SelectGenre shared with the file list and property pane)
    int GetAlbumGenre() override { return albumGenre; }
    void HighlightGenreButton(CView* pane, BOOL on, int genre) override
    {
        LogKey(on ? "HighlightGenreButton on" : "HighlightGenreButton off", pane, genre);
    }
    void FocusAlbumList(CView* pane, int genre) override { LogKey("FocusAlbumList", pane, genre); }
    // This one override serves several link interfaces that declare the same signature. The pane's
    // class is what tells the calls apart in the log, as in "album.OnEnterKey 3" and
    // "files.OnEnterKey 3".
    void OnEnterKey(CView* pane, int item) override { LogKey("OnEnterKey", pane, item); }
    void SelectGenre(CView* pane, int genre) override { LogKey("SelectGenre", pane, genre); }
    void ExpandOrCollapseSelection(CView* pane, int genre, BOOL expand) override
    {
        LogKey(expand ? "Expand" : "Collapse", pane, genre);
    }
    void TryInsertLibrary(CView* pane) override { LogKey("TryInsertLibrary", pane); }
    void TryModifyLibrary(CView* pane) override { LogKey("TryModifyLibrary", pane); }
    void TryDeleteLibrary(CView* pane) override { LogKey("TryDeleteLibrary", pane); }
    void TryDeleteDrive(CView* pane) override { LogKey("TryDeleteDrive", pane); }
    void TryDeleteExtension(CView* pane) override { LogKey("TryDeleteExtension", pane); }
    void RebuildGroupTree(CView* pane, int genre) override { LogKey("RebuildGroupTree", pane, genre); }
    void ClickGenreButton(CView* pane, int genre) override { LogKey("ClickGenreButton", pane, genre); }
    // keyboard: folder tree pane
    void ActivateTree(CView* pane) override { LogKey("ActivateTree", pane); }
    void ToggleCaretFolder(CView* pane) override { LogKey("ToggleCaretFolder", pane); }
    void OnLeftRightKey(CView* pane, BOOL right) override { LogKey("OnLeftRightKey", pane, right); }
    void ShowFolderMenuAtCaret(CView* pane) override { LogKey("ShowFolderMenuAtCaret", pane); }
    void RefreshDrives(CView* pane) override { LogKey("RefreshDrives", pane); }
    // keyboard: file list
    int GetCurrentGenre() override { return curGenre; }
    // The file list's form has no genre argument, so its entry ends after "on" or "off", while the
    // album pane's overload adds the genre number.
    void HighlightGenreButton(CView* pane, BOOL on) override
    {
        LogKey(on ? "HighlightGenreButton on" : "HighlightGenreButton off", pane);
    }
    void BeginMenuButtonFocus(CView* pane) override { LogKey("BeginMenuButtonFocus", pane); }
    void EndMenuButtonFocus(CView* pane) override { LogKey("EndMenuButtonFocus", pane); }
    void FocusGenreList(CView* pane) override { LogKey("FocusGenreList", pane); }
    void CycleMenuButton(CView* pane, BOOL right) override { LogKey("CycleMenuButton", pane, right); }
    void ClearMenuButtonFocus(CView* pane) override { LogKey("ClearMenuButtonFocus", pane); }
    void SetMenuButtonMark(CView* pane, int button, BOOL show) override
    {
        // The value of show picks the word, not a number: TRUE is logged as ShowMenuButtonMark and
        // FALSE as SetMenuButtonMark, each followed by the button.
        LogKey(show ? "ShowMenuButtonMark" : "SetMenuButtonMark", pane, button);
    }
    void SendPanelCommand(CView* pane, UINT id) override { LogKey("Command", pane, (int)id); }
    BOOL HasSelectedRow(CView*) override { return selectedRow; }
    void ShowMoveMenu(CView* pane) override { LogKey("ShowMoveMenu", pane); }
    HWND GetGenreListWindow(CView*) override { return genreList; }
    void OnSaveFiles(CView* pane) override { LogKey("OnSaveFiles", pane); }
    void ShowGroupInList(CView*, const char* name) override { Log(std::string("files.ShowGroupInList ") + name); }
    void SaveAllLists(CView*) override { Log("files.SaveAllLists"); }

    // keyboard: property pane
    int GetConfigTab(CView*) override { return configTab; }
    void HighlightConfigTab(CView* pane, BOOL on) override { LogKey(on ? "HighlightConfigTab on" : "HighlightConfigTab off", pane); }
    void PressPlayButton(CView* pane) override { LogKey("PressPlayButton", pane); }
    void FocusPanelList(CView* pane, int tab) override { LogKey("FocusPanelList", pane, tab); }
    void SelectConfigTab(CView* pane, int tab) override { LogKey("SelectConfigTab", pane, tab); }
    void PressPanelButton(CView* pane, int index) override { LogKey("PressPanelButton", pane, index); }
    void EnterConfigMenu(CView* pane, int button) override { LogKey("EnterConfigMenu", pane, button); }
    void LeaveConfigMenu(CView* pane) override { LogKey("LeaveConfigMenu", pane); }
    void LeaveFontButtons(CView* pane) override { LogKey("LeaveFontButtons", pane); }
    void ReselectFontButton(CView* pane) override { LogKey("ReselectFontButton", pane); }
    void OnConfigLeftRightKey(CView* pane, BOOL right) override { LogKey("OnConfigLeftRightKey", pane, right); }
    void OnConfigButtonsEnterKey(CView* pane) override { LogKey("OnConfigButtonsEnterKey", pane); }
    BOOL IsConfigComboCurrent(CView*) override { return comboCurrent; }
    void OnConfigComboUpDown(CView* pane, BOOL down) override { LogKey("OnConfigComboUpDown", pane, down); }
    void SendConfigCommand(CView* pane, UINT id) override { LogKey("ConfigCommand", pane, (int)id); }
    BOOL HasSelectedConfigRow(CView*) override { return selectedConfigRow; }
    int GetPanelButton(CView*) override { return panelButton; }
    void SetPanelButtonFocus(CView* pane, int button, BOOL on) override
    {
        LogKey(on ? "PanelButtonFocus on" : "PanelButtonFocus off", pane, button);
    }
    void OnPlayListEnterKey(CView* pane) override { LogKey("OnPlayListEnterKey", pane); }
    void ShowPlayListButtonMenu(CView* pane, int button) override { LogKey("ShowPlayListButtonMenu", pane, button); }
    void SelectAllPlayListRows(CView* pane) override { LogKey("SelectAllPlayListRows", pane); }
    HWND GetPlayListWindow(CView*) override { return playList; }
    // keyboard: dialogs
    void OnArrowKey(int windowNo, BOOL right) override { Log(right ? "dialog.ArrowRight" : "dialog.ArrowLeft", windowNo); }
    // Dialogs are not views, so Name cannot be used on them and the prefix is fixed. The CDialog*
    // parameter also keeps these overloads apart from the pane versions with the same names.
    void SetFocusItem(CDialog*, int windowNo) override { Log("autosearch.SetFocusItem", windowNo); }
    void OnEnterKey(CDialog*) override { Log("autosearch.OnEnterKey"); }
    void OnLeftRightKey(CDialog*, BOOL right) override { Log("autosearch.OnLeftRightKey", right); }
    void OnTreeLeftRightKey(CDialog*, BOOL right) override { Log("autosearch.OnTreeLeftRightKey", right); }
    void CancelDialog(CDialog*) override { Log("autosearch.CancelDialog"); }

    // the sibling protocol's requests
    int deletedByPath = 1;  // what the file list answers for a file deleted from the album
    // Copies of the entries passed in, in call order, so a test can still check their fields after
    // the caller's own entries are gone.
    std::vector<CMediaFileEntry> albumEntries, playListRows;
    void DisableSearchButtons(CView* bar, int cls) override { LogKey("DisableSearchButtons", bar, cls); }
    void ResetResultsTip(CView* bar) override { LogKey("ResetResultsTip", bar); }
    void UpdateGenreButtons(CView* pane, int genre) override { LogKey("UpdateGenreButtons", pane, genre); }
    void InsertLibrary(CView* pane, int genre, const char* name) override
    {
        calls.push_back(std::string(Name(pane)) + ".InsertLibrary " + std::to_string(genre) + " " + name);
    }
    void UncheckVisibleFolders(CView* pane) override { LogKey("UncheckVisibleFolders", pane); }
    void ForceAlbumMode(CView* pane) override { LogKey("ForceAlbumMode", pane); }
    void SelectGenreTab(CView* pane, int genre) override { LogKey("SelectGenreTab", pane, genre); }
    void AddEntryToAlbum(CView* pane, int genre, const CMediaFileEntry& entry) override
    {
        LogKey("AddEntryToAlbum", pane, genre);
        albumEntries.push_back(entry);
    }
    int DeleteFileFromAlbum(CView* pane, const char* path) override
    {
        calls.push_back(std::string(Name(pane)) + ".DeleteFileFromAlbum " + path);
        // The answer is the same for every path; a test sets deletedByPath beforehand to play a
        // file that was found or one that was not.
        return deletedByPath;
    }
    void PlayStep(CView* pane, int type) override { LogKey("PlayStep", pane, type); }
    void SetRepeatMode(CView* pane, int mode) override { LogKey("SetRepeatMode", pane, mode); }
    void SelectRowByPath(CView* pane, const char* path) override
    {
        calls.push_back(std::string(Name(pane)) + ".SelectRowByPath " + path);
    }
    void SetRowCheckByPath(CView* pane, const char* path, BYTE check) override
    {
        // to_string widens the BYTE to a number, so a check of 1 is written as the digit 1 and not
        // as a control character.
        calls.push_back(std::string(Name(pane)) + ".SetRowCheckByPath " + path + " " + std::to_string(check));
    }
    void RefreshDockButton(CView* pane) override { LogKey("RefreshDockButton", pane); }
    void AddPlayListRow(CView* pane, const CMediaFileEntry& entry) override
    {
        LogKey("AddPlayListRow", pane);
        playListRows.push_back(entry);
    }
    void SelectPlayPosition(CView* pane, int position) override { LogKey("SelectPlayPosition", pane, position); }

    static const char* Name(CView* pane)
    {
        // Null has to be handled first, since IsKindOf needs an object. The tests after it accept
        // derived classes too, so the fake album view and the real one both give "album", and
        // expected logs hold for either.
        if (!pane) return "none";
        if (pane->IsKindOf(RUNTIME_CLASS(CFileManagerView))) return "album";
        if (pane->IsKindOf(RUNTIME_CLASS(CExplorerView))) return "explorer";
        if (pane->IsKindOf(RUNTIME_CLASS(CImageView))) return "files";
        if (pane->IsKindOf(RUNTIME_CLASS(CPropertyView))) return "property";
        if (pane->IsKindOf(RUNTIME_CLASS(CMenuView))) return "bar";
        return "other";
    }
};

// The notifications the album pane handles. Those the frame's links carry go to the album link;
// the pane's own steps on the others (the real pane's tests show them) are only recorded.
inline LRESULT CFakeAlbumView::OnViewNotify(WPARAM wParam, LPARAM lParam)
{
    LPARAM arg = 0;
    // A false return means the notification is not one for the album pane to act on, and nothing
    // is recorded. Otherwise arg holds the value the cases below use.
    if (!ReceiveViewNotify(PANE_ALBUM, wParam, lParam, &arg)) return 0;
    IAlbumPaneLink* album = GetFrameLinks().albumPane;
    // Null when the album link is not the fake. The cases that just record are then skipped, while
    // those that go through the link still work.
    FakeParts* parts = dynamic_cast<FakeParts*>(album);
    switch (wParam) {
    case VN_SELECT_GENRE: album->SwitchGenre(this, (int)arg); break;
    case VN_REFRESH_ALBUM_SELECTION: album->NotifyCurrentGroup(this); break;
    case VN_GENRE_SWITCHED:
        if (parts) parts->Log("album.GenreSwitched", (int)arg);
        break;
    case VN_ALBUM_HIGHLIGHT_OFF:
        if (parts) parts->Log("album.Highlight", 0);
        break;
    case VN_ALBUM_HIGHLIGHT_ON:
        if (parts) parts->Log("album.Highlight", 1);
        break;
    }
    return 0;
}

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(nullptr) {}
};

// Gives a child window's place in the frame's client coordinates, so expected layouts do not
// depend on where the frame stands on the screen. A pane at screen (110, 160) in a frame whose
// client area starts at (100, 130) comes out at (10, 30).
CRect RectInFrame(CWnd* wnd, CWnd* frame)
{
    CRect r;
    wnd->GetWindowRect(&r);
    frame->ScreenToClient(&r);
    return r;
}

// Sets "FirstExec" for the life of a test and puts back what was there before (the value or
// its absence). The frame offers the first-start search when the pane views are up; a test frame
// that does not ask for that offer starts as if it had been made before.
class FirstExecScope {
public:
    // The old value is read in the initializer, before the body overwrites it; the other way round
    // the user's own setting would be lost.
    explicit FirstExecScope(DWORD value) : m_old(ReadFirstExec()) { WriteFirstExec(value); }
    ~FirstExecScope()
    {
        // (DWORD)-1 stands for "there was no value". In that case the destructor deletes the
        // value, because writing something back would leave a setting that did not exist before
        // the test.
        if (m_old != (DWORD)-1) {
            WriteFirstExec(m_old);
            return;
        }
        HKEY key = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, kFirstExecKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            ::RegDeleteValueA(key, "FirstExec");
            ::RegCloseKey(key);
        }
    }
    // A copy would restore the registry a second time, and at the wrong moment, when the first of
    // the two went out of scope.
    FirstExecScope(const FirstExecScope&) = delete;
    FirstExecScope& operator=(const FirstExecScope&) = delete;

private:
    DWORD m_old;
};

class FrameFixture : public ::testing::Test {
protected:
    // Declared first and therefore destroyed last: the registry value stays in place until the
    // application object and the data folder are gone.
    FirstExecScope firstExec{1};
    // The panes keep their data files in the current folder: a fresh one per test.
    testing_support::TempFolder dataFolder{"frame"};
    // TearDown goes back to this folder before the members are destroyed, because Windows does not
    // remove a folder that is still the process's current one.
    char savedFolder[MAX_PATH] = {};
    CTestApp app;
    FakeParts fake;
    // Copied while the fixture is constructed, before SetUp changes anything. It serves both to
    // restore the links in TearDown and as the source of real parts in UseRealParts.
    FrameLinks saved = GetFrameLinks();
    CMainFrame* frame = nullptr;
    // The button that each message box reports as pressed. A test sets it before the step that
    // brings up the box.
    int answer = IDNO;
    // One entry per box in the form "text|caption|buttons", in the order shown; no box appears on
    // the screen.
    std::vector<std::string> boxes;

    void SetUp() override
    {
        ::GetCurrentDirectoryA(MAX_PATH, savedFolder);
        ::SetCurrentDirectoryA(dataFolder.Path());
        FrameLinks& links = GetFrameLinks();
        // The shell's panes (the real button bar), with every link replaced by the fake.
        InstallShellLinks(links);
        // These assignments must follow InstallShellLinks, which would otherwise put the shell's
        // parts back over the fake.
        links.fonts = &fake;
        links.buttonBar = &fake;
        links.albumPane = &fake;
        links.paneClasses[kPaneAlbum] = RUNTIME_CLASS(CFakeAlbumView);
        links.explorerPane = &fake;
        links.fileList = &fake;
        links.propertyPane = &fake;
        links.search = &fake;
        links.aboutBox = &fake;
        links.dialogKeys = &fake;
        g_hHostWnd = nullptr;
        g_bInHost = 0;
        fake.font = ::CreateFontA(fake.fontHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        AfxSetMessageBoxHook([this](HWND, LPCSTR text, LPCSTR caption, UINT type) {
            // The low four bits of the type are the button set; the mask drops the icon and
            // default-button bits. MB_YESNO | MB_ICONQUESTION is 0x24, so the entry ends in "|4".
            boxes.push_back(std::string(text) + "|" + caption + "|" + std::to_string(type & 0xF));
            return answer;
        });
    }
    void TearDown() override
    {
        if (app.m_pMainWnd) {
            // Whatever answer the test left is replaced, so a question asked while closing gets No
            // and the close does not depend on the test.
            answer = IDNO;
            app.m_pMainWnd->SendMessage(WM_CLOSE);
        }
        // Still set if the frame refused to close; the window is then destroyed directly, so it
        // cannot outlive the fake and the links it calls into.
        if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
        MSG m;
        // Empties the thread's queue, a WM_QUIT from the closed main window included. Left there,
        // it would end the message loop of the next test in this process.
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
        // The hook holds a pointer to this fixture, so it has to go before the fixture does. It
        // stays until the window is closed, because closing may ask questions.
        AfxSetMessageBoxHook(nullptr);
        GetFrameLinks() = saved;
        g_hHostWnd = nullptr;
        g_bInHost = 0;
        g_sharedFont.SetHandle(nullptr);
        if (fake.font) ::DeleteObject(fake.font);  // after the bar that used it
        ::SetCurrentDirectoryA(savedFolder);
    }
    // The program's own parts in place of the fake where a test needs them.
    enum RealPart {
        // Each part is one bit, so they combine with |: the album pane with the button bar is 1 |
        // 4 = 5.
        kRealAlbumPane = 1,
        kRealFileList = 2,
        kRealButtonBar = 4,
        kRealFolderTree = 8,  // with its search
        kRealPropertyPane = 16,
    };
    void UseRealParts(int parts)
    {
        FrameLinks& links = GetFrameLinks();
        if (parts & kRealAlbumPane) {
            // The link and the pane class change together: the real link works on the real pane,
            // and the fake view has no panel for it.
            links.albumPane = saved.albumPane;
            links.paneClasses[kPaneAlbum] = saved.paneClasses[kPaneAlbum];
        }
        if (parts & kRealFileList) links.fileList = saved.fileList;
        // Taken from the shell's accessor and not from the saved links, which were copied before
        // InstallShellLinks ran.
        if (parts & kRealButtonBar) links.buttonBar = GetButtonBarLink();
        if (parts & kRealFolderTree) {
            links.explorerPane = saved.explorerPane;
            links.search = saved.search;
        }
        if (parts & kRealPropertyPane) links.propertyPane = GetPropertyPaneLink();
    }
    void Start()
    {
        app.m_nCmdShow = SW_SHOW;
        // The template stays with the application object, so a second Start in the same test uses
        // the one that is there.
        if (!app.GetFirstDocTemplate())
            app.AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CKYZLDoc), RUNTIME_CLASS(CMainFrame),
                                                      RUNTIME_CLASS(CKYZLView)));
        CCommandLineInfo info;
        // An empty command line means "new document", and that creates the frame with its panes. A
        // failed ASSERT here leaves Start but not the calling test, which goes on with frame still
        // null.
        ASSERT_TRUE(app.ProcessShellCommand(info));
        frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        testing_support::PumpFor(20);
    }
    // Drags the bottom-right corner with the mouse so that the window would be w x h.
    void DragCornerTo(int w, int h)
    {
        ::SetWindowPos(frame->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        CRect win;
        frame->GetWindowRect(&win);
        // The press lands 5 pixels inside the corner, because the right and bottom of a window
        // rectangle lie just outside the window.
        testing_support::MouseDrag drag(CPoint(win.right - 5, win.bottom - 5), {CPoint(win.left + w, win.top + h)},
                                        {::GetCurrentThreadId(), frame->m_hWnd});
        // All three conditions matter: the mouse input may be finished while the frame still has
        // to handle the button's release, so the size is settled once the frame has disarmed the
        // resize and the capture is free.
        ASSERT_TRUE(testing_support::PumpUntil(
            [&] { return drag.Done() && !frame->m_bResizeArmed && ::GetCapture() == nullptr; }, 20000));
        EXPECT_TRUE(drag.Captured());
        testing_support::PumpFor(30);
    }
};

// The frame with its real panes: the album pane with its trees, the file-list pane, the button
// bar and the property pane with its play-list panel (the folder-tree pane and the search stay
// the fake's). The album and the play lists live in the test's data folder, music shown.
class RealPanesFixture : public FrameFixture {
protected:
    void SetUp() override
    {
        // The base version has to come first: it fills in the fakes, and run afterwards it would
        // replace the real parts again.
        FrameFixture::SetUp();
        UseRealParts(kRealAlbumPane | kRealFileList | kRealButtonBar | kRealPropertyPane);
        ResetMediaLibrary();
        SetDataFolder(dataFolder.Path());
        // These globals belong to the process and keep the values of earlier tests, so each one
        // the panes go by is set before Start.
        g_bSearching = 0;
        g_bSearchMode = FALSE;
        g_nGenreSyncState = 0;
        g_nCurGenre = g_nAlbumGenre = GENRE_MUSIC;
    }
    void TearDown() override
    {
        // Closes the window first, while the library its panes show still exists; the library is
        // emptied after that.
        FrameFixture::TearDown();
        ResetMediaLibrary();
        // Done before the temporary folder is destroyed along with the fixture's members, so no
        // later test is pointed at a folder that is gone.
        SetDataFolder(nullptr);
        g_bSearchMode = FALSE;
    }
};

}  // namespace frame_test
