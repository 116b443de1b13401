#pragma once
#include "panes/PaneFrame.h"

class CMainFrame;

// What the panes ask of the main window (IPaneFrame), answered by the main frame: its window
// number and Shift flag, its accelerators, the search button, the status line, the other panes'
// windows, the host program and the program's font, and keyboard navigation by window number.
class CFramePaneServices : public IPaneFrame {
public:
    explicit CFramePaneServices(CMainFrame* pFrame) : m_pFrame(pFrame) {}

    void SetWindowNo(int nWindowNo) override;
    void SetWindowNoDirect(int nWindowNo) override;
    void FocusNextWindow() override;
    void FocusPrevWindow() override;
    void MoveFocusLeft() override;
    void MoveFocusRight() override;
    void ActivateFocusedItem() override;
    BOOL IsShiftDown() const override;
    void SetShiftDown(BOOL bDown) override;
    BOOL HasAccelerators() const override;
    BOOL TranslateFrameAccelerator(MSG* pMsg) override;
    void UpdateSearchButton() override;
    void SetStatusText(const char* text) override;
    void ShowStatusMessage(UINT nID, int nCount) override;
    int GetWindowNo() const override;
    void SetAlbumChanged() override;
    BOOL IsAlbumChanged() const override;
    void ClearAlbumChanged() override;
    void LeaveSearchMode() override;
    BOOL IsPlayListPanelShown() const override;
    void ShowPlayListPanel() override;
    HWND GetButtonBarWindow() const override;
    HWND GetAlbumPaneWindow() const override;
    HWND GetPaneWindow(int nPane) const override;
    void OnAutoSearchFinished() override;
    void ShowGroupInFileList(const char* groupName) override;
    void SaveAllLists() override;
    // To the host, when it is known.
    void PublishPlayLists() override;
    // Files dropped from the shell: the frame's AddFileToPlayList, the file list's genre tab.
    void SelectFileListGenre(int genre) override;
    void AddFileToPlayList(const char* library, const char* path, int genre) override;
    BOOL LeaveFilePreview() override;
    void LeaveSearchModeForAlbum() override;
    void StorePlayListPanel() override;
    void RefillPlayListPanel() override;
    // The play-list panel, while shown, follows a file list's selected files.
    void AddFileListSelectionToPlayList(CListCtrl* pFileList) override;
    void RemoveFileListSelectionFromPlayList(CListCtrl* pFileList) override;
    void SetLibraryOfFileListSelection(CListCtrl* pFileList, const char* library) override;

private:
    CMainFrame* m_pFrame;
};
