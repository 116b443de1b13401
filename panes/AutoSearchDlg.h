#pragma once
#include "controls/SkinButton.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "panes/FolderSelList.h"
#include "panes/FolderTree.h"
#include <string>
#include <vector>

class CExplorerPanelDlg;

// What the AutoSearch dialog asks of the main window besides IPaneFrame's services.
class IAutoSearchSite {
public:
    virtual ~IAutoSearchSite() = default;
    // The explorer panel, whose folder list the automatic search walks (null without one).
    virtual CExplorerPanelDlg* GetExplorerPanel() = 0;
    // The host program's executable path as it registered it; FALSE when there is none.
    virtual BOOL ReadHostPath(CString& path) = 0;
    // "FirstExec": 1 once Start has been pressed.
    virtual void WriteFirstExec(int nValue) = 0;
    // The button bar's Search button of the size class in force takes its Stop look.
    virtual void ShowStopLook() = 0;
    // The button bar's Search button follows whether the dialog's tree has a checked folder.
    virtual void UpdateSearchButton(BOOL bFolderChecked) = 0;
    // Asks the main window to start the automatic search (after the dialog has ended).
    virtual void StartAutoSearch() = 0;
};

// The folder that holds the host's install folder, with its trailing backslash: the file and
// the folder above it are cut ("C:\Apps\Host\Host.exe" gives "C:\Apps\"), never past the drive
// root ("C:\Host.exe" and "C:\Apps\Host.exe" give "C:\"). Empty for a path without a folder.
CString InstallFolderFromHostPath(const char* lpszHostPath);
// The top of the dialog's body text: its rectangle's top moved down by half of what the lines
// leave free (truncating toward zero); the lines are the line feeds plus one.
int CenteredTextTop(int nTop, int nHeight, const std::wstring& text, int nLineHeight);

// Keyboard focus items of the dialog (also the frame's window numbers while it runs).
enum { AUTOSEARCH_FOCUS_CLOSE = 14, AUTOSEARCH_FOCUS_TREE = 15, AUTOSEARCH_FOCUS_START = 16 };

// The AutoSearch dialog: the offer to set up the libraries with a first search. A shaped,
// painted popup with a folder check tree (the user's documents folder and an install folder
// already checked), a Close and a Start button. Start records that the offer was taken, hands
// the checked folders to the explorer panel and asks the main window to search them.
class CAutoSearchDlg : public CDialog, public CAutoSearchFolderTree::IOwner {
    DECLARE_DYNAMIC(CAutoSearchDlg)
public:
    enum { IDD = 368 };
    CAutoSearchDlg(IAutoSearchSite* pSite, CWnd* pParent = nullptr);
    ~CAutoSearchDlg() override;

    // Start (the Start button, id 1): see the class comment. With no checked folder visible in
    // the tree the status line asks for one and the dialog stays.
    void OnStartSearch();
    // Close, Esc: the dialog ends with IDCANCEL.
    void OnCancel() override;
    void OnOK() override { OnStartSearch(); }
    void CancelDialog() { OnCancel(); }

    // The keyboard, also driven by the main window's navigation.
    void SetFocusItem(int nItem);
    int GetFocusItem() const { return m_nFocusItem; }
    void OnEnterKey() override;
    void OnLeftRightKey(BOOL bRight) override;
    void UpdateSearchButton() override;

    // The automatic search has ended: Start shows its start look again (nothing once the
    // dialog has ended).
    void OnAutoSearchFinished();

    CAutoSearchFolderTree m_tree;
    CAutoFolderSelList m_folderList;
    CSkinPushButton* m_pCloseButton = nullptr;
    CSkinPushButton* m_pStartButton = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override {}  // the main window deletes the dialog

    // The preset folders (with a trailing backslash; empty: none).
    virtual CString GetDocumentsFolder();
    virtual CString GetProgramFolder();

    // Each folder of the dialog's list into the explorer panel's list and tree.
    void CopyFoldersToSearchDlg();
    // The region data and both buttons go; the dialog ends with nResult.
    void EndAutoSearchDialog(int nResult);
    // The painted title and body.
    void DrawTexts(CDC* pDC);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    IAutoSearchSite* m_pSite;
    CBitmap m_bmpBack;
    std::vector<BYTE> m_regionData;
    int m_nFocusItem = AUTOSEARCH_FOCUS_START;
};
