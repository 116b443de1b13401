#pragma once
// The album group tree of one genre: a one-column tree-grid with the fixed roots "Drive", "Ext"
// and "Library" and one group node per group of the genre's three groupings. Selecting a node
// moves the genre's records into the node's grouping and shows its group (or, for a root, every
// group of the grouping) in the file list. Library nodes are renamed in place; the library menu
// inserts, renames and deletes libraries and deletes drive and extension groups; file-list rows
// dropped onto a library node move into that library.
//
// Every command acts on exactly one node, the selected row's, and only on a node of its kind: a
// delete or rename wants a group node (never a root) of that grouping. The genre's records are
// regrouped into the node's grouping before its group is deleted or renamed. A node stands for
// the group of its name; one renamed to the bragging name shows that name with a suffix (and
// is marked so), and still stands for the group of the plain name.
#include "controls/SortHeaderCtrl.h"
#include "controls/TreeGridCtrl.h"
#include "framework/ImageList.h"
#include "library/AlbumStore.h"
#include <functional>

class CFileListCtrl;

// What the tree tells the window that holds it: a node was just clicked or selected (the Edit
// button becomes usable; its menu follows the selected node).
class IAlbumTreeOwner {
public:
    virtual void SetClickedNode() = 0;

protected:
    ~IAlbumTreeOwner() = default;
};

class CAlbumGroupListCtrl : public CTreeGridCtrl {
    DECLARE_DYNAMIC(CAlbumGroupListCtrl)
public:
    enum { kControlId = 0x1001, kTreeImages = 134 };
    // CGridItemInfo::m_nValue of a node that shows its library's name with the bragging suffix.
    enum { kBraggingNode = 1 };

    CAlbumGroupListCtrl();

    CSortHeaderCtrl m_header;
    int m_bRebuildOnShow = 1;       // the first showing builds all three groupings
    int m_nGenre = 0;               // the tree's genre
    CTreeGridNode* m_roots[3] = {}; // Drive, Ext, Library
    IAlbumTreeOwner* m_pOwner = nullptr;

    // Creates the window (the tree-grid's list styles added) with its image list.
    BOOL CreateTree(DWORD style, CWnd* parent, UINT id = kControlId);
    // The column and the three roots; the program font. FALSE when a root could not be made.
    BOOL InitRootNodes();

    // --- nodes -----------------------------------------------------------------------------
    // A group node below a root (children stay sorted by name).
    CTreeGridNode* AddGroupNode(const char* name, CTreeGridNode* root);
    // A node below the root of that grouping kind carries exactly this text.
    BOOL HasNodeNamed(const char* name, int kind);
    // Adds a node for every group of the genre's grouping `kind` that has none; the nodes of
    // groups that went stay. The selected row stays on the current node.
    void AddMissingGroupNodes(int kind);
    // Nodes for every group of all three groupings (the records pass through the other two and
    // come back).
    void BuildAllGroupings();
    // The node becomes selected and current; the click hook runs.
    void SelectNode(CTreeGridNode* node);
    // The node at this text: the node itself or the first below it, breadth first per level.
    CTreeGridNode* FindNodeByText(CTreeGridNode* node, const char* text);
    CTreeGridNode* GetSelectedNode();
    // The current node's group name; TRUE for a group node.
    BOOL GetCurrentNodeName(CString& name);
    // The current node's group name (a root: its text); its grouping kind for a group node, -1
    // for a root, -2 with none.
    int GetCurrentNodeGroup(CString& name);
    // The name of the group a node stands for (cut like every library name); a root's text.
    static CString GroupNameOf(const CGridItemInfo* info);
    // The libraries of the Library root's nodes, in the tree's order.
    std::vector<CString> LibraryNames();

    // --- commands of menu 149 (the selected row's node) -------------------------------------
    void OnModifyLibrary();
    void OnInsertLibrary();
    void OnDeleteLibrary();
    void OnDeleteDrive();
    void OnDeleteExtension();
    // One of the five commands by its id; FALSE for another id.
    BOOL RunLibraryCommand(UINT id);
    // A library of that name (cut) shown: an existing one revealed, else appended with its node,
    // which becomes current (the sibling player's file, files dropped from the shell).
    void InsertLibrary(const char* name);
    // Nodes for the groups of the current grouping that have none, each shown in turn.
    void RefreshGroupNodes();
    void RebuildGroupTree();

    // --- file-list rows dropped onto the tree ----------------------------------------------
    // The row is a library group's.
    BOOL IsDropTargetLibrary(int row);
    // The selected rows of a file list dropped onto row dropRow.
    void DropRowsOnNode(CFileListCtrl* source, int dropRow);

    // The context menu of the selected row at a screen point ((-1, -1): at the selected row).
    void ShowContextMenu(CPoint screen);
    // Instead of tracking a popup menu: a chooser that gets the built menu and returns the
    // command to run (0: none). Set by tests.
    static std::function<UINT(HMENU)> s_menuChooser;
    // Tracks a popup menu for an owner window and runs the chosen command there.
    static void TrackAlbumMenu(HMENU menu, CPoint screen, CWnd* owner);

    // --- hooks -----------------------------------------------------------------------------
    void OnItemClicked(CGridItemInfo* info) override;
    void OnItemSelected(CGridItemInfo* info) override;
    void OnLabelChanged(CString oldText, CString newText) override;
    int GetNodeImage(CTreeGridNode* node) override;
    void ApplyEditedText(CTreeGridNode* node, LVITEMA* item) override;
    void BeginCellEdit(UINT flags, int x, int y, LVHITTESTINFO* hit) override {}

    // The text a node shows for an edited library name.
    static CString NodeTextForName(const CString& name);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void DeleteGroupNode(int kind);
    void SelectAfterDelete();
    // The selected row back on the current node (new nodes are revealed on the way).
    void KeepSelectionOnCurrent();
    CTreeGridNode* FindBelow(CTreeGridNode* node, const char* name);
    // The name of a new library of the genre: the default name and the time, numbered when a
    // library of that name exists already.
    CString NewLibraryName();

    CImageList m_imageList;
    CAlbumStore m_albumStore;
};

// The album tree of the album genre (the one the pane shows), null while none exists.
extern CAlbumGroupListCtrl* g_pAlbumTreeList;
