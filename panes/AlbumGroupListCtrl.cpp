/*
 * Fills and drives the tree of group nodes below three roots, and turns clicks, menu commands,
 * label edits and dropped rows into changes of the genre's records. SelectNode moves the current
 * node and tells the owner; OnItemSelected regroups the records and shows the group in the file
 * list, so a caller that wants both calls both. Commands read the selected row, bring the records
 * into the library, drive or extension grouping they need, change them, then update the play list
 * and mark the album changed. Showing a group may destroy the window, which is why a life guard is
 * checked after such calls.
 */
#include "panes/AlbumGroupListCtrl.h"
#include "framework/Menu.h"
#include "framework/Resources.h"
#include "framework/Pump.h"
#include "library/SearchResultStore.h"
#include "panes/AlbumTables.h"
#include "panes/FileListBook.h"
#include "panes/FileListCtrl.h"
#include "panes/MediaListState.h"
#include "panes/PaneFrame.h"
#include "res/album.h"
#include "res/resource.h"
#include <string.h>

CAlbumGroupListCtrl* g_pAlbumTreeList = nullptr;
std::function<UINT(HMENU)> CAlbumGroupListCtrl::s_menuChooser;

namespace {
// The plain name identifies the group; the suffix exists only in the node's text. NodeTextForName
// adds it and GroupNameOf takes it off again, so the two must stay in step.
const char kBugsText[] = "Bugs: Impossible";
const char kBugsSuffix[] = " (selfconfidence allright)";
// The library of the file to move and the target library are the same.
const wchar_t kSameLibraryText[] =
    L"\xC774\xB3D9\xD560 \xD30C\xC77C\xC758 \xB77C\xC774\xBE0C\xB7EC\xB9AC\xC640 \xC774\xB3D9\xB420 "
    L"\xB77C\xC774\xBE0C\xB7EC\xB9AC\xAC00 \xB3D9\xC77C\xD569\xB2C8\xB2E4.";

// A null node or one without info is simply not a match. Roots carry a grouping kind too, so the
// group flag is what keeps them out of rename, delete and drop.
bool IsGroupOfKind(const CTreeGridNode* node, int kind)
{
    return node && node->m_pInfo && node->m_pInfo->m_bGroupNode && node->m_pInfo->m_nGroupingKind == kind;
}
}  // namespace

IMPLEMENT_DYNAMIC(CAlbumGroupListCtrl, CTreeGridCtrl)

BEGIN_MESSAGE_MAP(CAlbumGroupListCtrl, CTreeGridCtrl)
    ON_WM_CONTEXTMENU()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CAlbumGroupListCtrl::CAlbumGroupListCtrl() = default;

BOOL CAlbumGroupListCtrl::CreateTree(DWORD style, CWnd* parent, UINT id)
{
    if (!Create(style, CRect(0, 0, 0, 0), parent, id)) return FALSE;
    // Image 0 drive, 1 extension, 2 library; black is transparent.
    if (!m_imageList.Create(kTreeImages, 16, 1, RGB(0, 0, 0))) return FALSE;
    SetImageList(&m_imageList, LVSIL_SMALL);
    // Asking the control for its list back confirms that it took the images; otherwise creation
    // counts as failed.
    if (!SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL)) return FALSE;
    m_imageList.GetIconSize(&m_nImageWidth, &m_nImageHeight);
    return TRUE;
}

BOOL CAlbumGroupListCtrl::InitRootNodes()
{
    CRect client;
    GetClientRect(&client);
    // A client 100 wide gives a column of 92; at 8 or less the width is held at 0 rather than
    // going negative.
    InsertColumn(0, "", LVCFMT_LEFT, client.Width() > 8 ? client.Width() - 8 : 0);
    // One index serves as image, string offset and grouping kind, so the three must keep the same
    // order: i = 2 gives image 2, the text IDS_ROOT_DRIVE + 2 and the kind of the Library root.
    for (int i = 0; i < 3; ++i) {
        CGridItemInfo* info = new CGridItemInfo;
        info->m_nImage = i;
        info->m_strText.LoadString(IDS_ROOT_DRIVE + i);
        info->m_nGroupingKind = i;
        info->m_bGroupNode = 0;
        m_roots[i] = InsertRootItem(info);
        m_pCategoryRoots[i] = m_roots[i];
        if (!m_roots[i]) return FALSE;
    }
    if (HFONT font = GetPaneFrame()->GetProgramFont()) SendMessage(WM_SETFONT, (WPARAM)font, TRUE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Nodes

CTreeGridNode* CAlbumGroupListCtrl::AddGroupNode(const char* name, CTreeGridNode* root)
{
    // The new node takes image and kind from its root, so the root passed in decides which
    // commands will accept the node. A null root gives null, which callers have to expect.
    if (!root || !root->m_pInfo) return nullptr;
    CGridItemInfo* info = new CGridItemInfo;
    info->m_nImage = root->m_pInfo->m_nImage;
    info->m_nGroupingKind = root->m_pInfo->m_nGroupingKind;
    info->m_strText = name ? name : "";
    info->m_bGroupNode = 1;
    HoldRowsRedraw(TRUE);
    CTreeGridNode* node = InsertChildItem(root, info, !root->m_bCollapsed);
    HoldRowsRedraw(FALSE);
    // Within a caller's batch the list is drawn once at its end.
    if (m_hWnd && !IsRowsRedrawHeld()) UpdateWindow();
    return node;
}

CString CAlbumGroupListCtrl::GroupNameOf(const CGridItemInfo* info)
{
    if (!info) return CString();
    // Mark and text must both fit before the plain name is given back. A marked node reading
    // "Bugs: Impossible (selfconfidence allright)" yields "Bugs: Impossible"; the same text
    // without the mark is treated as an ordinary name and only cut.
    if (info->m_nValue == kBraggingNode && info->m_strText == NodeTextForName(kBugsText)) return CString(kBugsText);
    return CutLibraryName(info->m_strText);
}

std::vector<CString> CAlbumGroupListCtrl::LibraryNames()
{
    std::vector<CString> names;
    if (m_roots[GROUPING_LIBRARY])
        for (CTreeGridNode* node : m_roots[GROUPING_LIBRARY]->m_children) names.push_back(GroupNameOf(node->m_pInfo));
    return names;
}

CTreeGridNode* CAlbumGroupListCtrl::FindBelow(CTreeGridNode* node, const char* name)
{
    // Depth first: a child's whole branch is searched before its next sibling. The starting node
    // itself is not compared, so a root's own label does not count as a group of that name.
    for (CTreeGridNode* child : node->m_children) {
        if (child->m_pInfo && GroupNameOf(child->m_pInfo) == name) return child;
        if (CTreeGridNode* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

BOOL CAlbumGroupListCtrl::HasNodeNamed(const char* name, int kind)
{
    if (!IsValidGroupingKind(kind) || !m_roots[kind]) return FALSE;
    return FindBelow(m_roots[kind], name ? name : "") != nullptr;
}

CTreeGridNode* CAlbumGroupListCtrl::FindNodeByText(CTreeGridNode* node, const char* text)
{
    if (!node || !text) return nullptr;
    if (node->m_pInfo && GroupNameOf(node->m_pInfo) == text) return node;
    // All direct children are compared before any branch is entered, so a near match wins over a
    // deeper one. Unlike FindBelow, the starting node can match as well, even when it is a root.
    for (CTreeGridNode* child : node->m_children)
        if (child->m_pInfo && GroupNameOf(child->m_pInfo) == text) return child;
    for (CTreeGridNode* child : node->m_children)
        if (CTreeGridNode* found = FindNodeByText(child, text)) return found;
    return nullptr;
}

void CAlbumGroupListCtrl::KeepSelectionOnCurrent()
{
    // Moves only the row selection. The current node stays as it is and the click hook is not
    // called from here, so this can follow a batch of inserts without acting like a click.
    int row = NodeToRow(m_pCurrentNode);
    if (row < 0 || !m_hWnd) return;
    if (GetSelectedRow() != row) {
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(row, FALSE);
    }
}

void CAlbumGroupListCtrl::AddMissingGroupNodes(int kind)
{
    GenreGroupList* list = GetGenreGroupList(kind, m_nGenre);
    if (!list || !m_roots[kind]) return;
    // The new nodes go in with the list's drawing held, then the list shows the last of them
    // and is drawn once.
    CTreeGridNode* last = nullptr;
    HoldRowsRedraw(TRUE);
    for (CFileGroup* g = list->pHead; g; g = g->pNext) {
        // Matching is by group name, so running this again adds nothing for groups that already
        // have a node.
        if (HasNodeNamed(g->szName, kind)) continue;
        if (CTreeGridNode* node = AddGroupNode(g->szName, m_roots[kind])) {
            RevealNode(node);
            last = node;
        }
    }
    HoldRowsRedraw(FALSE);
    // With nothing added, the list is neither scrolled nor redrawn.
    if (!last) return;
    const int row = NodeToRow(last);
    if (row >= 0 && m_hWnd) EnsureVisible(row, TRUE);
    if (m_hWnd && !IsRowsRedrawHeld()) UpdateWindow();
    KeepSelectionOnCurrent();
}

void CAlbumGroupListCtrl::BuildAllGroupings()
{
    if (!IsValidGenre(m_nGenre)) return;
    // Remembered before the loop because the records leave this grouping on the way. With current
    // = 1 they are regrouped to 0, then to 2, and the call after the loop takes them back to 1.
    const int current = g_nGroupingMode[m_nGenre];
    for (int kind = 0; kind < GROUPING_KIND_COUNT; ++kind) {
        // Nodes of the current grouping are not added here; RebuildGroupTree and OnItemSelected
        // see to them before calling this.
        if (kind == current) continue;
        m_albumStore.RegroupGenre(m_nGenre, g_nGroupingMode[m_nGenre], kind);
        AddMissingGroupNodes(kind);
    }
    m_albumStore.RegroupGenre(m_nGenre, g_nGroupingMode[m_nGenre], current);
}

void CAlbumGroupListCtrl::SelectNode(CTreeGridNode* node)
{
    // Null is accepted and does nothing, which lets DropRowsOnNode restore a current node that may
    // not exist.
    if (!node) return;
    int row = NodeToRow(node);
    // A node that has no row yet is revealed first, since only a row can be selected.
    if (row < 0) row = RevealNode(node);
    if (row >= 0 && m_hWnd) {
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(row, FALSE);
    }
    m_pPrevCurrentNode = m_pCurrentNode;
    m_pCurrentNode = node;
    SetRootKindFrom(node);
    OnItemClicked(node->m_pInfo);
}

CTreeGridNode* CAlbumGroupListCtrl::GetSelectedNode()
{
    return GetRowNode(GetSelectedRow());
}

BOOL CAlbumGroupListCtrl::GetCurrentNodeName(CString& name)
{
    name.Empty();
    if (!m_pCurrentNode || !m_pCurrentNode->m_pInfo) return FALSE;
    // The name is filled in for a root too; only the return value tells a root's label from a
    // group's name.
    name = GroupNameOf(m_pCurrentNode->m_pInfo);
    return m_pCurrentNode->m_pInfo->m_bGroupNode != 0;
}

int CAlbumGroupListCtrl::GetCurrentNodeGroup(CString& name)
{
    name.Empty();
    if (!m_pCurrentNode || !m_pCurrentNode->m_pInfo) return -2;
    name = GroupNameOf(m_pCurrentNode->m_pInfo);
    return m_pCurrentNode->m_pInfo->m_bGroupNode ? m_pCurrentNode->m_pInfo->m_nGroupingKind : -1;
}

// ---------------------------------------------------------------------------------------------
// Hooks

void CAlbumGroupListCtrl::OnItemClicked(CGridItemInfo* info)
{
    if (info && m_pOwner) m_pOwner->SetClickedNode();
}

void CAlbumGroupListCtrl::OnItemSelected(CGridItemInfo* info)
{
    if (!info || !IsValidGenre(m_nGenre)) return;
    IPaneFrame* frame = GetPaneFrame();
    if (g_bSearchMode) {
        // Any answer but yes leaves search mode, the grouping and the file list untouched.
        if (frame->ShowNotice(NOTICE_LEAVE_SEARCH_MODE) != IDYES) return;
        frame->LeaveFilePreview();
    }
    const int kind = info->m_nGroupingKind;
    if (!IsValidGroupingKind(kind)) return;
    // Regrouping comes before the file list is asked for the group, because the name belongs to a
    // group of this kind. A root passes the empty name, which stands for all groups.
    EnsureGenreGrouping(m_nGenre, kind);
    CString name = info->m_bGroupNode ? GroupNameOf(info) : CString();
    CWndLifeGuard guard(this);
    frame->ShowGroupInFileList(name);
    // Once the window is gone no member may be touched, so the rest is dropped.
    if (!guard.IsAlive()) return;
    // The file list found the group empty: the nodes are left as they are this time.
    const bool emptyShown = g_bEmptyGroupShown != 0;
    // Cleared as soon as it is read, so one empty group does not hold back the node update of a
    // later selection.
    g_bEmptyGroupShown = 0;
    if (emptyShown) return;
    AddMissingGroupNodes(g_nGroupingMode[m_nGenre]);
    BuildAllGroupings();
    KeepSelectionOnCurrent();
}

CString CAlbumGroupListCtrl::NodeTextForName(const CString& name)
{
    if (name == kBugsText) return name + kBugsSuffix;
    return name;
}

void CAlbumGroupListCtrl::OnLabelChanged(CString, CString newText)
{
    // Clearing m_pApplyingNode is how this hook refuses an edit; on success it is left set. The
    // node still shows its old text here, which is why the old name can be read from it below.
    CTreeGridNode* node = m_pApplyingNode;
    CString name = CutLibraryName(newText);
    // Only a library group takes a name, and never an empty one (the empty name stands for all
    // groups): anything else ends as if the edit was cancelled.
    if (!IsGroupOfKind(node, GROUPING_LIBRARY) || name.IsEmpty()) {
        m_pApplyingNode = nullptr;
        return;
    }
    CString oldName = GroupNameOf(node->m_pInfo);
    // Nor the name of another library: two libraries of one name would be one group under two
    // nodes. The user is told.
    if (name != oldName && (IsLibraryNameInUse(m_nGenre, name) || HasNodeNamed(name, GROUPING_LIBRARY))) {
        m_pApplyingNode = nullptr;
        std::wstring text;
        if (AfxLoadStringW(IDS_LIBRARY_EXISTS, text)) GetPaneFrame()->ShowFixedMessage(text.c_str());
        return;
    }
    IPaneFrame* frame = GetPaneFrame();
    // The rename works on library groups, so the records must be in that grouping first. The
    // play-list panel is stored before its entries are renamed and refilled afterwards, so that it
    // shows the new name.
    EnsureGenreGrouping(m_nGenre, GROUPING_LIBRARY);
    frame->StorePlayListPanel();
    RenameLibraryGroup(m_nGenre, oldName, name);
    CWndLifeGuard guard(this);
    frame->ShowGroupInFileList(name);
    if (!guard.IsAlive()) return;
    RenameLibraryInPlayList(m_nGenre, oldName, name);
    frame->RefillPlayListPanel();
    frame->SetAlbumChanged();
    frame->SaveAllLists();
}

void CAlbumGroupListCtrl::ApplyEditedText(CTreeGridNode* node, LVITEMA* item)
{
    if (!node || !item || !item->pszText) return;
    CString name = CutLibraryName(item->pszText);
    CString shown = NodeTextForName(name);
    SetNodeText(node, item->iSubItem, shown);
    // Set afresh on each edit: a rename to the bragging name marks the node, and a rename away
    // from it removes the mark.
    if (node->m_pInfo) node->m_pInfo->m_nValue = shown != name ? kBraggingNode : 0;
}

int CAlbumGroupListCtrl::GetNodeImage(CTreeGridNode* node)
{
    if (!node) return 0;
    // An image of -1 means the picture follows the node's shape: 2 without children, 1 collapsed,
    // 0 expanded. Roots and group nodes made here have an image of their own and return at this
    // line.
    if (node->m_pInfo && node->m_pInfo->m_nImage != -1) return node->m_pInfo->m_nImage;
    if (!node->HasChildren()) return 2;
    return node->m_bCollapsed ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Commands

BOOL CAlbumGroupListCtrl::RunLibraryCommand(UINT id)
{
    // TRUE means the id was one of these commands, not that anything changed: a command on a node
    // of the wrong kind does nothing and still counts as handled.
    switch (id) {
    case ID_ALBUM_MODIFY_LIBRARY: OnModifyLibrary(); return TRUE;
    case ID_ALBUM_INSERT_LIBRARY: OnInsertLibrary(); return TRUE;
    case ID_ALBUM_DELETE_LIBRARY: OnDeleteLibrary(); return TRUE;
    case ID_ALBUM_DELETE_DRIVE: OnDeleteDrive(); return TRUE;
    case ID_ALBUM_DELETE_EXTENSION: OnDeleteExtension(); return TRUE;
    }
    return FALSE;
}

BOOL CAlbumGroupListCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The context menu's commands (a menu's command has no control window and code 0).
    if (lParam == 0 && HIWORD(wParam) == 0 && RunLibraryCommand(LOWORD(wParam))) return TRUE;
    return CTreeGridCtrl::OnCommand(wParam, lParam);
}

void CAlbumGroupListCtrl::OnModifyLibrary()
{
    GetPaneFrame()->SetWindowNo(kTreeWindowNo);
    // Only opens the label for editing; the rename itself happens in OnLabelChanged.
    if (IsGroupOfKind(GetSelectedNode(), GROUPING_LIBRARY)) EditSelectedLabel();
}

void CAlbumGroupListCtrl::OnInsertLibrary()
{
    // Libraries are inserted from the Library root (the node the menus offer Insert on).
    CTreeGridNode* selected = GetSelectedNode();
    // Compared by node, not by kind, since the groups below the root have the same kind.
    if (!selected || selected != m_roots[GROUPING_LIBRARY]) return;
    if (IsValidGenre(m_nGenre) && EnsureGenreGrouping(m_nGenre, GROUPING_LIBRARY)) {
        CString name = NewLibraryName();
        if (AppendLibraryGroup(m_nGenre, name)) {
            CTreeGridNode* node = AddGroupNode(name, m_roots[GROUPING_LIBRARY]);
            RevealNode(node);
            SelectNode(node);
            GetPaneFrame()->SetAlbumChanged();
            // SelectNode does not change the file list, so a list still showing another group is
            // told to clear.
            PostViewNotify(PANE_ALBUM, VN_CLEAR_FILE_LIST, 0);
        }
    }
    // After a successful insert the new node is the selected one, so its label opens for renaming.
    // If the insert failed the root is still selected, and OnModifyLibrary does not edit a root.
    OnModifyLibrary();
}

CString CAlbumGroupListCtrl::NewLibraryName()
{
    CString base;
    base.LoadString(IDS_LIBRARY_MUSIC + m_nGenre);
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    const CString stamped = FormatNewLibraryName(base, now);
    // Both records and nodes are asked below, because a node can outlast its group. If the stamped
    // name S is taken, S-2 is tried, then S-3 and so on.
    CString name = stamped;
    // Two inserts within one second would give two libraries one name.
    for (int n = 2; n < 10000 && (IsLibraryNameInUse(m_nGenre, name) || HasNodeNamed(name, GROUPING_LIBRARY)); ++n) {
        CString numbered;
        numbered.Format("%s-%d", (const char*)stamped, n);
        name = CutLibraryName(numbered);
    }
    return name;
}

void CAlbumGroupListCtrl::InsertLibrary(const char* rawName)
{
    if (!IsValidGenre(m_nGenre) || !EnsureGenreGrouping(m_nGenre, GROUPING_LIBRARY)) return;
    // Cut before the lookup, so a long name is compared in the form in which libraries are stored.
    CString name = CutLibraryName(rawName);
    if (name.IsEmpty()) return;
    if (FindLibraryGroup(m_nGenre, name)) {
        // A name can occur under more than one root, and each first match is revealed. The current
        // node does not change in this case.
        for (CTreeGridNode* root : m_roots)
            if (CTreeGridNode* node = FindNodeByText(root, name)) RevealNode(node);
        KeepSelectionOnCurrent();
        return;
    }
    if (!AppendLibraryGroup(m_nGenre, name)) return;
    GetPaneFrame()->SetAlbumChanged();
    CTreeGridNode* node = AddGroupNode(name, m_roots[GROUPING_LIBRARY]);
    RevealNode(node);
    SelectNode(node);
}

void CAlbumGroupListCtrl::OnDeleteLibrary() { DeleteGroupNode(GROUPING_LIBRARY); }
void CAlbumGroupListCtrl::OnDeleteDrive() { DeleteGroupNode(GROUPING_DRIVE); }
void CAlbumGroupListCtrl::OnDeleteExtension() { DeleteGroupNode(GROUPING_EXT); }

void CAlbumGroupListCtrl::DeleteGroupNode(int kind)
{
    IPaneFrame* frame = GetPaneFrame();
    // The regrouping is the last of the conditions below, so a command refused for its node leaves
    // the records in their present grouping.
    CTreeGridNode* node = GetSelectedNode();
    // Roots are never deleted, and a command deletes only a group of its own grouping.
    if (IsGroupOfKind(node, kind) && CanDeleteNode(node, GetSelectedRow()) && EnsureGenreGrouping(m_nGenre, kind)) {
        // Taken before DeleteNode, since the node must not be read after it.
        CString name = GroupNameOf(node->m_pInfo);
        frame->StorePlayListPanel();
        DeleteNode(node, NodeToRow(node), TRUE);
        std::vector<CMediaFileEntry> deleted;
        if (DeleteGroupWithRecords(m_nGenre, kind, name, &deleted)) {
            // Held at 0: with 3 new registrations and 5 deleted files the count would otherwise
            // become -2.
            g_nNewRegistrations[m_nGenre] -= (int)deleted.size();
            if (g_nNewRegistrations[m_nGenre] < 0) g_nNewRegistrations[m_nGenre] = 0;
        }
        // The play list loses the files that left the album, whatever library its entries name
        // (an entry of a file that stays in the album stays too).
        RemoveFilesFromPlayList(m_nGenre, deleted);
        frame->RefillPlayListPanel();
        frame->SetAlbumChanged();
        CWndLifeGuard guard(this);
        SelectAfterDelete();
        if (!guard.IsAlive()) return;
        Invalidate();
        UpdateWindow();
    }
    frame->SaveAllLists();
    frame->SetWindowNo(kTreeWindowNo);
}

void CAlbumGroupListCtrl::SelectAfterDelete()
{
    // Works on whatever row is selected once the node is gone. OnItemSelected follows SelectNode
    // so that the file list moves on from the deleted group.
    CTreeGridNode* node = GetSelectedNode();
    if (!node) return;
    SelectNode(node);
    OnItemSelected(node->m_pInfo);
}

void CAlbumGroupListCtrl::RefreshGroupNodes()
{
    if (!IsValidGenre(m_nGenre)) return;
    const int kind = g_nGroupingMode[m_nGenre];
    GenreGroupList* list = GetGenreGroupList(kind, m_nGenre);
    CWndLifeGuard guard(this);
    for (CFileGroup* g = list ? list->pHead : nullptr; g; g = g->pNext) {
        if (HasNodeNamed(g->szName, kind)) continue;
        CTreeGridNode* node = AddGroupNode(g->szName, m_roots[kind]);
        if (!node) continue;
        RevealNode(node);
        SelectNode(node);
        OnItemSelected(node->m_pInfo);
        if (!guard.IsAlive()) return;
        // Showing a group may regroup: the walk starts again from the grouping in force.
        list = GetGenreGroupList(g_nGroupingMode[m_nGenre], m_nGenre);
        if (g_nGroupingMode[m_nGenre] != kind) break;
    }
}

void CAlbumGroupListCtrl::RebuildGroupTree()
{
    // Handles the grouping in force, which BuildAllGroupings skips.
    RefreshGroupNodes();
    BuildAllGroupings();
}

// ---------------------------------------------------------------------------------------------
// Drops of file-list rows

BOOL CAlbumGroupListCtrl::IsDropTargetLibrary(int row)
{
    return row >= 0 && IsGroupOfKind(GetRowNode(row), GROUPING_LIBRARY);
}

void CAlbumGroupListCtrl::DropRowsOnNode(CFileListCtrl* source, int dropRow)
{
    if (dropRow < 0 || !source || !IsValidGenre(m_nGenre)) return;
    IPaneFrame* frame = GetPaneFrame();
    CTreeGridNode* target = GetRowNode(dropRow);
    CTreeGridNode* current = m_pCurrentNode;
    if (!IsDropTargetLibrary(dropRow)) {
        SelectNode(current);
        frame->ShowNotice(NOTICE_NO_FILE_TO_MOVE);
        return;
    }
    const CString library = GroupNameOf(target->m_pInfo);
    // What the list shows decides what becomes of the moved rows (the tree's current node may
    // be another one, after a rename from a menu): rows of one library leave it, other rows take
    // the new library's name.
    const bool showsLibraryGroup = source->ShowsOneLibrary() != FALSE;
    // Counted before rows are deselected below; it later decides between the message for one row
    // and the notice for several.
    const int selected = (int)source->GetSelectedCount();
    // Rows already in the library stay where they are; the others are the ones that move.
    int toMove = 0;
    for (int row = source->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = source->GetNextItem(row, LVNI_SELECTED)) {
        CMediaFileEntry key;
        source->GetRowText(row, &key);
        // Deselecting rows already in the target leaves exactly the rows to move. Rows of
        // libraries A, B and B dropped on B leave only the first selected, and toMove is 1.
        if (strncmp(key.szLibrary, library, sizeof key.szLibrary) == 0)
            source->SetItemState(row, 0, LVIS_SELECTED);
        else
            ++toMove;
    }
    if (toMove == 0) {
        SelectNode(current);
        if (selected == 1)
            frame->ShowFixedMessage(kSameLibraryText);
        else if (selected > 1)
            frame->ShowNotice(NOTICE_NO_FILE_TO_MOVE);
        return;
    }
    frame->StorePlayListPanel();
    // A row follows its file only when the file moved: a file whose record or target group is
    // missing keeps its row, its record and its play-list entry, and the user is told.
    std::vector<int> rows;
    for (int row = source->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = source->GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    int failed = 0;
    // No row is removed during this loop, so the collected indexes stay valid.
    for (int row : rows) {
        CMediaFileEntry key;
        source->GetRowText(row, &key);
        if (!MoveFileToLibrary(m_nGenre, key, library)) {
            // Deselected so that the selection afterwards is just the moved rows; the relabelling
            // and deleting below act on the selection.
            source->SetItemState(row, 0, LVIS_SELECTED);
            ++failed;
        } else if (source->GetCheck(row)) {
            RenamePlayListLibrary(m_nGenre, key, library);
        }
    }
    if (source->GetSelectedCount() > 0) {
        frame->SetLibraryOfFileListSelection(source, library);
        if (showsLibraryGroup) {
            source->DeleteSelectedRows();
        } else {
            for (int row = source->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = source->GetNextItem(row, LVNI_SELECTED))
                source->SetCellText(row, FILE_LIST_LIBRARY_COLUMN, library);
        }
        frame->SetAlbumChanged();
    }
    // Done even when no file moved, as the counterpart of the store above.
    frame->RefillPlayListPanel();
    SelectNode(current);
    if (failed) frame->ShowNotice(NOTICE_NO_GROUP_TO_DRAG);
}

// ---------------------------------------------------------------------------------------------
// Context menu

void CAlbumGroupListCtrl::TrackAlbumMenu(HMENU menu, CPoint screen, CWnd* owner)
{
    if (!menu || !owner) return;
    if (s_menuChooser) {
        UINT id = s_menuChooser(menu);
        // Treats the chooser's answer as a real menu would: an id that is not in the menu (state
        // -1) or is grayed runs nothing. The command is posted, so it runs after the menu code has
        // returned.
        UINT state = ::GetMenuState(menu, id, MF_BYCOMMAND);
        if (id && state != (UINT)-1 && !(state & (MF_DISABLED | MF_GRAYED)))
            owner->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        return;
    }
    CWaitScope wait;  // the menu's loop dispatches the program's messages
    ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner->m_hWnd, nullptr);
}

void CAlbumGroupListCtrl::ShowContextMenu(CPoint screen)
{
    if (g_bSearching) return;
    int row = GetSelectedRow();
    CTreeGridNode* node = GetRowNode(row);
    if (!node || !node->m_pInfo) return;
    // WM_CONTEXTMENU passes (-1, -1) when the menu is called from the keyboard; the menu then
    // opens at the middle of the selected row's label.
    if (screen.x == -1 && screen.y == -1) {
        CRect r;
        GetItemRect(row, &r, LVIR_LABEL);
        screen = r.CenterPoint();
        ClientToScreen(&screen);
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU_LIBRARY)) return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        // Commands that do not suit the node are grayed rather than removed, so the menu keeps its
        // layout.
        std::vector<UINT> enabled = EnabledAlbumCommands(TRUE, node->m_pInfo->m_bGroupNode, node->m_pInfo->m_nGroupingKind);
        for (UINT id : {ID_ALBUM_DELETE_DRIVE, ID_ALBUM_DELETE_EXTENSION, ID_ALBUM_MODIFY_LIBRARY, ID_ALBUM_INSERT_LIBRARY,
                        ID_ALBUM_DELETE_LIBRARY})
            if (std::find(enabled.begin(), enabled.end(), id) == enabled.end())
                popup->EnableMenuItem(id, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
        TrackAlbumMenu(popup->m_hMenu, screen, this);
    }
    menu.DestroyMenu();
}

void CAlbumGroupListCtrl::OnContextMenu(CWnd*, CPoint point)
{
    ShowContextMenu(point);
}

void CAlbumGroupListCtrl::OnRButtonDown(UINT, CPoint point)
{
    // A right click selects the row under it (no selection hook: the file list keeps what it
    // shows); the context menu that follows its release is that row's.
    if (::GetFocus() != m_hWnd) SetFocus();
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    // A click below the last row hits no item and leaves the selection alone.
    if (hit.iItem >= 0) SetItemState(hit.iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}
