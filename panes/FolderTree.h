#pragma once
#include "framework/Menu.h"
#include "framework/TreeCtrl.h"
#include "panes/FolderProbe.h"

// The folder check trees: drives and folders with a check box on every item, loaded one level
// at a time when an item is clicked or reached by the keyboard. Bold marks every checked item
// and every branch that holds one, so the checked folders are collected without reading more
// of the disk (CFolderSelList).
//
// CFolderCheckTree holds the behaviour both trees share; CFolderTreeCtrl is the explorer pane's
// tree and CAutoSearchFolderTree the AutoSearch dialog's. The control's own click handling is
// not used: clicks, the check boxes and the keys are handled here.
class CFolderCheckTree : public CTreeCtrl {
    DECLARE_DYNAMIC(CFolderCheckTree)
public:
    CFolderCheckTree() = default;

    // Set-up by the owning dialog: the folder images, the program's font, the check boxes.
    void InitTree();
    // Inserts the drive items B to Z that are missing, each with its first folder level (or
    // without it, for FillDriveFolders to load later), and reports the first drive's path.
    void FillDrives(BOOL bWithFolders = TRUE);
    // Loads the first folder level of every drive item (what FillDrives left out).
    void FillDriveFolders();
    // The child of `hParent` with exactly this text (case-sensitive), or a new last child.
    // A new item gets an expand button when its folder has an enterable subfolder.
    // knownHasSubfolders and knownDriveType (a drive item's) as below.
    HTREEITEM InsertFolderItem(LPCSTR lpszText, HTREEITEM hParent, int knownHasSubfolders = -1,
                               int knownDriveType = -1);
    // Loads the enterable subfolders of an item; existing children are kept, so a second load
    // only adds new folders. Folders loaded under a checked item come checked.
    void FillSubfolders(HTREEITEM hItem);
    // "C:\Music\Pop\"; the empty text for the control's root.
    CString GetItemPath(HTREEITEM hItem) const;
    BOOL IsDriveItem(HTREEITEM hItem) const { return hItem && !GetParentItem(hItem); }

    // Expands the tree from the drive down to a folder (a path ending in a backslash) by
    // simulated clicks and toggles the check of its subtree. FALSE when the folder is not found.
    BOOL CheckFolderByPath(LPCSTR lpszPath);

    // Check and bold rules.
    BOOL IsItemChecked(HTREEITEM hItem) const { return GetCheck(hItem); }
    BOOL IsItemBold(HTREEITEM hItem) const { return GetItemState(hItem, TVIS_BOLD) != 0; }
    // Checked and bold.
    void SetItemChecked(HTREEITEM hItem);
    // Unchecked; bold only while one of its children is bold.
    void SetItemUnchecked(HTREEITEM hItem);
    // The item and every loaded descendant.
    void CheckSubtree(HTREEITEM hItem);
    void UncheckSubtree(HTREEITEM hItem);
    // Each ancestor, from the parent up, becomes bold when it is checked or one of its direct
    // children is bold, else not bold.
    void UpdateBoldUpward(HTREEITEM hItem);
    // Each ancestor, from the parent up, is checked when none of its direct children is
    // unchecked, else unchecked.
    void UpdateParentChecks(HTREEITEM hItem);
    BOOL AllChildrenChecked(HTREEITEM hItem) const;

    // Enter: selects and loads the caret item and toggles its subtree's check.
    void ToggleCaretSubtree();
    // Left and Right while the tree has the keyboard (bRight TRUE for Right).
    void OnLeftRightKey(BOOL bRight);
    // Whether a checked item is among the visible items (from the first one shown at the top
    // down to the end; items scrolled above the window do not count).
    BOOL HasCheckedVisibleItem() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // What differs between the two trees.
    virtual void ReportPath(LPCSTR lpszPath) {}
    virtual void OnClickStarted() {}          // after the host notice, before the hit test
    virtual void OnClickFinished() {}         // the search button's update
    virtual BOOL OnEnterKey() { return FALSE; }
    virtual BOOL OnTabKey() { return FALSE; }
    virtual BOOL OnLeftRightKeyDown(BOOL bRight) { return FALSE; }

    void ToggleSubtree(HTREEITEM hItem);
    void SelectAndLoad(HTREEITEM hItem);
    BOOL HasBoldChild(HTREEITEM hItem) const;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CImageList m_images;

private:
    void SetBold(HTREEITEM hItem, BOOL bBold);
    void SetSubtree(HTREEITEM hItem, BOOL bChecked);
    BOOL CheckFolderStep(HTREEITEM hItem, const CString& target, int depth);
    // knownHasSubfolders: 0 or 1 when the caller's probe of the folder already tells, -1 to look;
    // knownDriveType likewise for a drive item's type (GetDriveTypeA), -1 to look.
    HTREEITEM InsertNewItem(LPCSTR lpszText, HTREEITEM hParent, int knownHasSubfolders = -1,
                            int knownDriveType = -1);
};

// Menu ids of the explorer tree's folder menu.
enum {
    ID_FOLDER_SELECTED_ENTRY = 32000,   // a checked descendant (does nothing)
    ID_FOLDER_SELECT_ALL = 32003,
    ID_FOLDER_DESELECT_ALL = 32004,
    ID_FOLDER_DISPLAY = 32005,
};

// The explorer pane's tree (control 1000 of the explorer panel).
class CFolderTreeCtrl : public CFolderCheckTree {
    DECLARE_DYNAMIC(CFolderTreeCtrl)
public:
    // Where the tree reports paths (the explorer panel's header title).
    class IPathReport {
    public:
        virtual ~IPathReport() = default;
        virtual void SetTitle(LPCSTR lpszPath) = 0;
    };
    void SetPathReport(IPathReport* pReport) { m_pReport = pReport; }

    // The folder menu of the caret item (Alt+E), shown 50 pixels right of its label's left
    // edge, at its bottom edge.
    void ShowFolderMenuAtCaret();
    // Sets every checked visible item unchecked (bold marks stay).
    void UncheckVisibleItems();
    // Refresh: every item is deleted and the drives are filled again (all checks are lost).
    void RefreshDrives();
    // Builds the folder menu of an item.
    void BuildFolderMenu(CMenu& menu, HTREEITEM hItem);

protected:
    void ReportPath(LPCSTR lpszPath) override;
    void OnClickStarted() override;
    void OnClickFinished() override;
    BOOL OnEnterKey() override;
    BOOL OnLeftRightKeyDown(BOOL bRight) override;
    // Shows the built menu at a screen point; its command comes back as WM_COMMAND.
    virtual void TrackFolderMenu(CMenu& menu, CPoint screen);
    // Opens a folder with the shell's default verb.
    virtual void OpenFolder(LPCSTR lpszPath);

    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDisplayFolder();
    afx_msg void OnSelectAll();
    afx_msg void OnDeselectAll();
    afx_msg void OnSelectedEntry() {}
    DECLARE_MESSAGE_MAP()

private:
    void ShowFolderMenu(HTREEITEM hItem, CPoint screen);
    void AddCheckedDescendants(CMenu& menu, HTREEITEM hItem, int& added);
    IPathReport* m_pReport = nullptr;
};

// The AutoSearch dialog's tree (control 1060). Its owner answers Enter and the arrow keys
// and updates its own search button.
class CAutoSearchFolderTree : public CFolderCheckTree {
    DECLARE_DYNAMIC(CAutoSearchFolderTree)
public:
    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual void UpdateSearchButton() = 0;
        virtual void OnEnterKey() = 0;
        virtual void OnLeftRightKey(BOOL bRight) = 0;
    };
    void SetOwner(IOwner* pOwner) { m_pOwner = pOwner; }

protected:
    void OnClickFinished() override;
    BOOL OnEnterKey() override;
    BOOL OnTabKey() override;
    BOOL OnLeftRightKeyDown(BOOL bRight) override;

private:
    IOwner* m_pOwner = nullptr;
};
