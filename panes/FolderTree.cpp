/*
 * Shows drives and folders as a tree with check boxes and keeps the user's choice of folders in
 * the items themselves: the state image says checked, and bold marks an item that is checked or
 * has a bold child. Folders are loaded one level at a time, when an item is clicked or reached by
 * key. A change goes down over the loaded subtree first and then up through the parents, which
 * take their bold from their children. The base class does this work and calls hooks, through
 * which the two derived trees tell the pane frame or their owner.
 */
#include "panes/FolderTree.h"
#include "controls/HostKeys.h"
#include "framework/Services.h"
#include "library/SearchResultStore.h"
#include "panes/PaneFrame.h"
#include "res/bitmaps.h"
#include "res/explorer.h"
#include <string.h>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CFolderCheckTree, CTreeCtrl)
IMPLEMENT_DYNAMIC(CFolderTreeCtrl, CFolderCheckTree)
IMPLEMENT_DYNAMIC(CAutoSearchFolderTree, CFolderCheckTree)

namespace {
// With the tree's check box style, state image 1 is the empty box and 2 the ticked one; index 0
// would show no box.
const UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);
const UINT kChecked = INDEXTOSTATEIMAGEMASK(2);
}

// =============================================================================================
// CFolderCheckTree

BEGIN_MESSAGE_MAP(CFolderCheckTree, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void CFolderCheckTree::InitTree()
{
    // The handle test lets a second call pass without adding the strip again. Black is the colour
    // that becomes transparent.
    if (!m_images.m_hImageList && m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 1)) {
        CBitmap strip;
        if (strip.LoadBitmap(IDB_FOLDER_IMAGES)) m_images.Add(&strip, RGB(0, 0, 0));
    }
    SetImageList(&m_images, TVSIL_NORMAL);
    if (HFONT font = GetPaneFrame()->GetProgramFont()) SetFont(font, TRUE);
    // The check boxes: the platform's tree may make its state images only at its first paint
    // and then sets every item unchecked, so let that happen before any item is checked.
    if ((GetStyle() & TVS_CHECKBOXES) && !GetImageList(TVSIL_STATE)) {
        // The tree paints into a device context handed to it in wParam. This memory one has only
        // its default one-pixel bitmap, so the early paint does not reach the screen.
        HDC dc = CreateCompatibleDC(nullptr);
        SendMessage(WM_PAINT, (WPARAM)dc, 0);
        DeleteDC(dc);
    }
}

// A drive without a fresh prefetched answer is asked for its label, type and subfolders here,
// which can wait on the device. At the end the path of the first drive is reported.
void CFolderCheckTree::FillDrives(BOOL bWithFolders)
{
    for (char letter : GetListedDriveLetters()) {
        // The drives were looked at when the program started, as a rule.
        DriveFacts facts;
        const BOOL known = GetPrefetchedDrive(letter, &facts);
        CString text = MakeDriveItemText(letter, known ? facts.label : GetDriveLabel(letter));
        HTREEITEM hDrive = known ? InsertFolderItem(text, TVI_ROOT, facts.hasSubfolders, (int)facts.type)
                                 : InsertFolderItem(text, TVI_ROOT);
        if (hDrive && bWithFolders) FillSubfolders(hDrive);
    }
    if (HTREEITEM hFirst = GetRootItem()) ReportPath(GetItemPath(hFirst));
}

void CFolderCheckTree::FillDriveFolders()
{
    for (HTREEITEM hDrive = GetRootItem(); hDrive; hDrive = GetNextSiblingItem(hDrive)) FillSubfolders(hDrive);
}

// Returns the sibling that already has this exact text, or adds a new item. A negative "known"
// value means the answer is not known and the system is asked for it.
HTREEITEM CFolderCheckTree::InsertFolderItem(LPCSTR lpszText, HTREEITEM hParent, int knownHasSubfolders,
                                             int knownDriveType)
{
    HTREEITEM hFirst = hParent == TVI_ROOT || !hParent ? GetRootItem() : GetChildItem(hParent);
    for (HTREEITEM h = hFirst; h; h = GetNextSiblingItem(h))
        if (GetItemText(h) == lpszText) return h;
    return InsertNewItem(lpszText, hParent, knownHasSubfolders, knownDriveType);
}

// Does not look for a sibling of the same text; callers do that first. The parent's path ends with
// a backslash, so the name can follow it directly.
HTREEITEM CFolderCheckTree::InsertNewItem(LPCSTR lpszText, HTREEITEM hParent, int knownHasSubfolders,
                                          int knownDriveType)
{
    bool drive = hParent == TVI_ROOT || !hParent;
    // The folder the new item stands for: a drive item's root is its letter, a colon and a
    // backslash (its text may carry a label).
    CString folder = drive ? DriveRootOfItemText(lpszText) : GetItemPath(hParent) + lpszText;
    BOOL hasSubfolders = knownHasSubfolders >= 0 ? (BOOL)knownHasSubfolders : HasSubfolders(folder);
    int image = FOLDER_IMAGE_FOLDER, selected = FOLDER_IMAGE_FOLDER_SELECTED;
    if (drive) image = selected = GetDriveImage(knownDriveType >= 0 ? (UINT)knownDriveType : GetDriveTypeA(folder), lpszText);

    TVINSERTSTRUCTA tvis = {};
    tvis.hParent = drive ? TVI_ROOT : hParent;
    tvis.hInsertAfter = TVI_LAST;
    tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_CHILDREN;
    tvis.item.pszText = (LPSTR)lpszText;
    tvis.item.iImage = image;
    tvis.item.iSelectedImage = selected;
    tvis.item.state = kUnchecked;
    // Bold is in the mask but not in the state, so a new item starts unchecked and not bold,
    // whatever its parent is. FillSubfolders then checks it when the parent is checked.
    tvis.item.stateMask = TVIS_STATEIMAGEMASK | TVIS_BOLD;
    // Shows the expand button before any child is loaded; a click on the item loads them.
    tvis.item.cChildren = hasSubfolders ? 1 : 0;
    return InsertItem(&tvis);
}

// Loads one level below the item. It only adds: an item whose folder has since gone from the disk
// stays. Names are compared exactly, case included.
void CFolderCheckTree::FillSubfolders(HTREEITEM hItem)
{
    if (!hItem) return;
    CString folder = GetItemPath(hItem);
    if (folder.IsEmpty() || folder.GetLength() + 3 >= FOLDER_PATH_SIZE) return;
    // The children there are, by text, so a second load only adds new folders.
    std::unordered_map<std::string, HTREEITEM> existing;
    for (HTREEITEM h = GetChildItem(hItem); h; h = GetNextSiblingItem(h))
        existing.emplace(GetItemText(h).str(), h);

    // A drive's folders may have been listed at start already.
    std::vector<ProbedFolder> listed;
    if (!TakePrefetchedSubfolders(folder, &listed))
        ListSubfolders(folder, [&](const char* name) { return existing.count(name) == 0; }, &listed);
    bool added = false;
    for (const ProbedFolder& sub : listed) {
        // The prefetched list did not pass through the filter above, so names already in the tree
        // are sorted out here again.
        if (!sub.probe.enterable || existing.count(sub.name.str())) continue;
        if (HTREEITEM h = InsertNewItem(sub.name, hItem, sub.probe.hasSubfolders)) {
            existing.emplace(sub.name.str(), h);
            added = true;
        }
    }
    if (added) {
        // Folders loaded under a checked folder come checked; an item that now has children
        // shows its expand button.
        if (IsItemChecked(hItem)) CheckSubtree(hItem);
        // The button is set here because the item may have been inserted when its folder had no
        // subfolders yet.
        TVITEMA item = {};
        item.mask = TVIF_CHILDREN | TVIF_HANDLE;
        item.hItem = hItem;
        item.cChildren = 1;
        SetItem(&item);
    }
}

CString CFolderCheckTree::GetItemPath(HTREEITEM hItem) const
{
    if (!hItem || hItem == TVI_ROOT) return CString();
    std::vector<CString> texts;
    // Each parent goes in at the front, so the list starts with the drive item, as BuildItemPath
    // needs it.
    for (HTREEITEM h = hItem; h; h = GetParentItem(h)) texts.insert(texts.begin(), GetItemText(h));
    return BuildItemPath(texts);
}

// --- checks and bold -------------------------------------------------------------------------

void CFolderCheckTree::SetBold(HTREEITEM hItem, BOOL bBold)
{
    // UpdateBoldUpward comes here for every ancestor, so the state is written only where it
    // changes.
    if (IsItemBold(hItem) != bBold) SetItemState(hItem, bBold ? TVIS_BOLD : 0, TVIS_BOLD);
}

BOOL CFolderCheckTree::HasBoldChild(HTREEITEM hItem) const
{
    for (HTREEITEM h = GetChildItem(hItem); h; h = GetNextSiblingItem(h))
        if (IsItemBold(h)) return TRUE;
    return FALSE;
}

void CFolderCheckTree::SetItemChecked(HTREEITEM hItem)
{
    SetItemState(hItem, kChecked | TVIS_BOLD, TVIS_STATEIMAGEMASK | TVIS_BOLD);
}

// Leaves the children alone. The item stays bold while one of them is bold, so the way to a
// checked folder below remains marked.
void CFolderCheckTree::SetItemUnchecked(HTREEITEM hItem)
{
    SetItemState(hItem, kUnchecked | (HasBoldChild(hItem) ? TVIS_BOLD : 0), TVIS_STATEIMAGEMASK | TVIS_BOLD);
}

void CFolderCheckTree::SetSubtree(HTREEITEM hItem, BOOL bChecked)
{
    // Depth first without recursion: the whole loaded subtree gets one state (so no item of it
    // stays bold once it is unchecked).
    UINT state = bChecked ? (kChecked | TVIS_BOLD) : kUnchecked;
    std::vector<HTREEITEM> pending{hItem};
    while (!pending.empty()) {
        HTREEITEM h = pending.back();
        pending.pop_back();
        SetItemState(h, state, TVIS_STATEIMAGEMASK | TVIS_BOLD);
        for (HTREEITEM c = GetChildItem(h); c; c = GetNextSiblingItem(c)) pending.push_back(c);
    }
}

void CFolderCheckTree::CheckSubtree(HTREEITEM hItem)
{
    if (hItem) SetSubtree(hItem, TRUE);
}

void CFolderCheckTree::UncheckSubtree(HTREEITEM hItem)
{
    if (hItem) SetSubtree(hItem, FALSE);
}

// The item's own check decides for the whole loaded subtree: an unchecked folder with some checked
// children ends up fully checked.
void CFolderCheckTree::ToggleSubtree(HTREEITEM hItem)
{
    if (IsItemChecked(hItem))
        UncheckSubtree(hItem);
    else
        CheckSubtree(hItem);
}

void CFolderCheckTree::UpdateBoldUpward(HTREEITEM hItem)
{
    if (!hItem) return;
    for (HTREEITEM h = GetParentItem(hItem); h; h = GetParentItem(h))
        SetBold(h, IsItemChecked(h) || HasBoldChild(h));
}

// TRUE for an item without children; UpdateParentChecks asks only about parents, which have at
// least one.
BOOL CFolderCheckTree::AllChildrenChecked(HTREEITEM hItem) const
{
    for (HTREEITEM h = GetChildItem(hItem); h; h = GetNextSiblingItem(h))
        if (!IsItemChecked(h)) return FALSE;
    return TRUE;
}

// Sets each parent's check from its loaded children, nearest first. If Pop is checked and its
// sibling Rock is not, Music becomes unchecked but bold; C: then has an unchecked child and
// becomes unchecked and bold too.
void CFolderCheckTree::UpdateParentChecks(HTREEITEM hItem)
{
    if (!hItem) return;
    for (HTREEITEM h = GetParentItem(hItem); h; h = GetParentItem(h)) {
        if (AllChildrenChecked(h))
            SetItemChecked(h);
        else
            SetItemUnchecked(h);
    }
}

// --- selecting by path -----------------------------------------------------------------------

BOOL CFolderCheckTree::CheckFolderByPath(LPCSTR lpszPath)
{
    // The path must end with a backslash, as the item paths it is compared with do. The drive
    // letter must match in case, while folder names are compared without case. A bare drive root
    // gives FALSE, since only items below the drive are compared with the target.
    CString target = lpszPath ? lpszPath : "";
    if (target.IsEmpty()) return FALSE;
    for (HTREEITEM h = GetRootItem(); h; h = GetNextSiblingItem(h))
        if (GetItemPath(h)[0] == target[0]) return CheckFolderStep(h, target, 2);
    return FALSE;
}

BOOL CFolderCheckTree::CheckFolderStep(HTREEITEM hItem, const CString& target, int depth)
{
    // The target cut after its depth-th backslash: for C:\Music\Pop\, depth 2 gives C:\Music\.
    int cut = -1, seen = 0;
    for (int i = 0; i < target.GetLength(); ++i) {
        // The second byte of a double-byte character may look like a backslash, so both bytes are
        // passed over and not counted.
        if (AfxIsLeadByteAt(target, i)) {
            ++i;
            continue;
        }
        if (target[i] == '\\' && ++seen == depth) {
            cut = i;
            break;
        }
    }
    CString part = cut < 0 ? target : target.Left(cut + 1);
    // The expand button tells whether the folder has subfolders; they are loaded by the click.
    if (!ItemHasChildren(hItem)) return FALSE;
    // The click below needs a row inside the window, and GetItemRect fails for an item that is not
    // visible.
    EnsureVisible(hItem);
    CRect row;
    if (!GetItemRect(hItem, &row, FALSE)) return FALSE;
    CPoint centre = row.CenterPoint();
    // Goes through OnLButtonDown, which selects the item, loads its folders and opens or closes
    // it. While a search runs that handler ignores the click, so only children loaded earlier can
    // be found.
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));

    for (HTREEITEM h = GetChildItem(hItem); h; h = GetNextSiblingItem(h)) {
        CString path = GetItemPath(h);
        if (path.CompareNoCase(part) != 0) continue;
        if (path.CompareNoCase(target) == 0) {
            SelectAndLoad(h);
            ToggleSubtree(h);
            UpdateBoldUpward(h);
            return TRUE;
        }
        EnsureVisible(h);
        return CheckFolderStep(h, target, depth + 1);
    }
    return FALSE;
}

// --- keyboard --------------------------------------------------------------------------------

void CFolderCheckTree::SelectAndLoad(HTREEITEM hItem)
{
    // Callers that change checks or open the item call this first, so that newly loaded children
    // are there to take part.
    SelectItem(hItem);
    SetFocus();
    FillSubfolders(hItem);
}

void CFolderCheckTree::ToggleCaretSubtree()
{
    HTREEITEM hCaret = GetSelectedItem();
    if (!hCaret) return;
    SelectAndLoad(hCaret);
    ToggleSubtree(hCaret);
    UpdateBoldUpward(hCaret);
}

// Right sets the parents' checks again and opens the caret item. Left, on an open item, takes the
// check off that item alone and closes it: with Music, Pop and Rock all checked, Music becomes
// unchecked but bold, and Pop and Rock stay checked as separate folders.
void CFolderCheckTree::OnLeftRightKey(BOOL bRight)
{
    HTREEITEM hCaret = GetSelectedItem();
    if (!hCaret) return;
    SelectAndLoad(hCaret);
    if (bRight) {
        UpdateParentChecks(hCaret);
        UpdateBoldUpward(hCaret);
        Expand(hCaret, TVE_EXPAND);
        return;
    }
    // The item is open exactly when the next visible row is its child.
    HTREEITEM hNext = GetNextVisibleItem(hCaret);
    if (!hNext || GetParentItem(hNext) != hCaret) {
        // Not open: the control moves to the parent or collapses, as for any Left key.
        SendMessage(WM_KEYDOWN, VK_LEFT, 0);
        return;
    }
    // The caret's own state must be final before the two upward passes read it.
    SetItemUnchecked(hCaret);
    UpdateParentChecks(hCaret);
    UpdateBoldUpward(hCaret);
    ReportPath(GetItemPath(hCaret));
    Expand(hCaret, TVE_COLLAPSE);
}

// Starts at the first row in the window, so items scrolled off above it are not looked at.
BOOL CFolderCheckTree::HasCheckedVisibleItem() const
{
    for (HTREEITEM h = GetFirstVisibleItem(); h; h = GetNextVisibleItem(h))
        if (IsItemChecked(h)) return TRUE;
    return FALSE;
}

// TRUE means the key has been dealt with and does not reach the control; FALSE lets the control
// handle it without trying the frame's accelerators.
BOOL CFolderCheckTree::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) return CTreeCtrl::PreTranslateMessage(pMsg);
    // Keys pressed with Alt, and those IsHostArrowKey picks out, skip the tree's own handling and
    // go to the frame's accelerators.
    if (pMsg->message == WM_KEYDOWN && !IsHostArrowKey(pMsg)) {
        switch (pMsg->wParam) {
        case VK_RETURN:
            return OnEnterKey();
        case VK_ESCAPE:
        case VK_SPACE:
            return TRUE;  // Space never toggles a check box
        case VK_TAB:
            // When the hook declines Tab, the frame's accelerators get it.
            if (OnTabKey()) return TRUE;
            break;
        case VK_LEFT:
        case VK_RIGHT:
            return OnLeftRightKeyDown(pMsg->wParam == VK_RIGHT);
        case VK_UP:
        case VK_DOWN: {
            // Load the caret's folders and report where the caret goes; the control moves it.
            HTREEITEM hCaret = GetSelectedItem();
            if (!hCaret) return FALSE;
            SelectAndLoad(hCaret);
            // The neighbour is worked out after the load, on the rows as they then stand. It is
            // null at either end of the tree, and nothing is reported.
            HTREEITEM hTo = pMsg->wParam == VK_UP ? GetPrevVisibleItem(hCaret) : GetNextVisibleItem(hCaret);
            if (hTo) ReportPath(GetItemPath(hTo));
            return FALSE;
        }
        }
    }
    if (GetPaneFrame()->TranslateFrameAccelerator(pMsg)) return TRUE;
    return CTreeCtrl::PreTranslateMessage(pMsg);
}

// --- mouse -----------------------------------------------------------------------------------

void CFolderCheckTree::OnLButtonDown(UINT, CPoint point)
{
    // The host hears of the click even when a running search makes the tree ignore it.
    GetPaneFrame()->NotifyHostOfClick(point);
    if (g_bSearching.load()) return;
    OnClickStarted();
    UINT flags = 0;
    HTREEITEM hItem = HitTest(point, &flags);
    if (!hItem) return;
    // Must come before the branches below: the toggle then reaches the children just loaded, and
    // the expand has something to open. The base class handler is not called, so selecting and
    // opening are done here.
    SelectAndLoad(hItem);
    // Only a click on the check box changes checks; one elsewhere on the item opens or closes it.
    // Parents get their bold updated here, but their checks stay as they are.
    if (flags & TVHT_ONITEMSTATEICON) {
        ToggleSubtree(hItem);
        UpdateBoldUpward(hItem);
        ReportPath(GetItemPath(hItem));
    } else {
        Expand(hItem, TVE_TOGGLE);
    }
    OnClickFinished();
}

void CFolderCheckTree::OnLButtonDblClk(UINT, CPoint)
{
    // The first click of the two did the work: a double click acts once.
}

void CFolderCheckTree::OnRButtonDown(UINT, CPoint)
{
}

// =============================================================================================
// CFolderTreeCtrl

BEGIN_MESSAGE_MAP(CFolderTreeCtrl, CFolderCheckTree)
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(ID_FOLDER_DISPLAY, OnDisplayFolder)
    ON_COMMAND(ID_FOLDER_SELECT_ALL, OnSelectAll)
    ON_COMMAND(ID_FOLDER_DESELECT_ALL, OnDeselectAll)
    ON_COMMAND(ID_FOLDER_SELECTED_ENTRY, OnSelectedEntry)
END_MESSAGE_MAP()

void CFolderTreeCtrl::ReportPath(LPCSTR lpszPath)
{
    if (m_pReport) m_pReport->SetTitle(lpszPath);
}

void CFolderTreeCtrl::OnClickStarted()
{
    GetPaneFrame()->SetWindowNo(WINDOW_NO_FOLDER_TREE);
}

void CFolderTreeCtrl::OnClickFinished()
{
    GetPaneFrame()->UpdateSearchButton();
}

BOOL CFolderTreeCtrl::OnEnterKey()
{
    ToggleCaretSubtree();
    GetPaneFrame()->UpdateSearchButton();
    return TRUE;
}

// The arrows move the focus by way of the pane frame. The key is taken, so the control does not
// open or close the caret item.
BOOL CFolderTreeCtrl::OnLeftRightKeyDown(BOOL bRight)
{
    if (bRight)
        GetPaneFrame()->MoveFocusRight();
    else
        GetPaneFrame()->MoveFocusLeft();
    return TRUE;
}

void CFolderTreeCtrl::UncheckVisibleItems()
{
    // Bold is not in the mask, so only the check box changes.
    for (HTREEITEM h = GetFirstVisibleItem(); h; h = GetNextVisibleItem(h))
        if (IsItemChecked(h)) SetItemState(h, kUnchecked, TVIS_STATEIMAGEMASK);
}

void CFolderTreeCtrl::RefreshDrives()
{
    // The tree is emptied first because InsertFolderItem matches a drive by its whole text: a
    // drive with a new label would otherwise get a second item. All checks and loaded folders go
    // with the old items.
    DeleteAllItems();
    FillDrives();
}

// Walks the whole loaded subtree, also below checked folders. Each entry has the same command id,
// so the command does not tell which path was picked.
void CFolderTreeCtrl::AddCheckedDescendants(CMenu& menu, HTREEITEM hItem, int& added)
{
    for (HTREEITEM h = GetChildItem(hItem); h; h = GetNextSiblingItem(h)) {
        if (IsItemChecked(h)) {
            menu.AppendMenu(MF_STRING, ID_FOLDER_SELECTED_ENTRY, EscapeMenuText(GetItemPath(h)));
            ++added;
        }
        AddCheckedDescendants(menu, h, added);
    }
}

void CFolderTreeCtrl::BuildFolderMenu(CMenu& menu, HTREEITEM hItem)
{
    CString display;
    CString text = GetItemText(hItem);
    // A drive is named by its letter alone: "C: [Data]" gives "Display Disk C ".
    if (IsDriveItem(hItem))
        display.Format("Display Disk %c ", text.IsEmpty() ? ' ' : text[0]);
    else
        display.Format("Display Folder %s ", (const char*)EscapeMenuText(text));
    menu.AppendMenu(MF_STRING, ID_FOLDER_DISPLAY, display);
    menu.AppendMenu(MF_SEPARATOR);
    if (IsItemChecked(hItem))
        menu.AppendMenu(MF_STRING, ID_FOLDER_DESELECT_ALL, "Deselect this folder and all SubFolder");
    else
        menu.AppendMenu(MF_STRING, ID_FOLDER_SELECT_ALL, "Select this folder and all SubFolder");
    menu.AppendMenu(MF_SEPARATOR);
    int added = 0;
    // Without a bold child nothing below is checked, and the walk can be spared.
    if (HasBoldChild(hItem)) AddCheckedDescendants(menu, hItem, added);
    if (added == 0) menu.AppendMenu(MF_STRING, 0, "0 Subfolder Selected");
}

// The item is selected first because the menu's commands act on the selected item and are not told
// which one was clicked.
void CFolderTreeCtrl::ShowFolderMenu(HTREEITEM hItem, CPoint screen)
{
    SelectAndLoad(hItem);
    CMenu menu;
    if (!menu.CreatePopupMenu()) return;
    BuildFolderMenu(menu, hItem);
    TrackFolderMenu(menu, screen);
}

void CFolderTreeCtrl::TrackFolderMenu(CMenu& menu, CPoint screen)
{
    // This window is the menu's owner, so the commands arrive in this class's message map.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CFolderTreeCtrl::OnRButtonDown(UINT, CPoint point)
{
    HTREEITEM hItem = HitTest(point);
    if (!hItem) return;
    // HitTest needs window coordinates and the menu screen ones, so the point is converted after
    // the test.
    ClientToScreen(&point);
    ShowFolderMenu(hItem, point);
}

void CFolderTreeCtrl::ShowFolderMenuAtCaret()
{
    HTREEITEM hCaret = GetSelectedItem();
    if (!hCaret) return;
    EnsureVisible(hCaret);
    CRect label;
    if (!GetItemRect(hCaret, &label, TRUE)) return;
    // Just below the label and 50 pixels in from its left edge: a label with left 40 and bottom
    // 120 gives (90, 120) in the window.
    CPoint at(label.left + 50, label.bottom);
    ClientToScreen(&at);
    ShowFolderMenu(hCaret, at);
}

void CFolderTreeCtrl::OpenFolder(LPCSTR lpszPath)
{
    AfxEnsureComStarted();  // the shell may hand the folder to extensions, which are COM objects
    ShellExecuteA(m_hWnd, nullptr, lpszPath, nullptr, nullptr, SW_SHOWNORMAL);
}

void CFolderTreeCtrl::OnDisplayFolder()
{
    if (HTREEITEM hCaret = GetSelectedItem()) OpenFolder(GetItemPath(hCaret));
}

// Unlike a click on the check box, this also sets the parents' checks: when the last unchecked
// child of a folder is selected, the folder becomes checked too. The children were loaded when the
// menu was opened.
void CFolderTreeCtrl::OnSelectAll()
{
    HTREEITEM hCaret = GetSelectedItem();
    if (!hCaret) return;
    CheckSubtree(hCaret);
    UpdateParentChecks(hCaret);
    UpdateBoldUpward(hCaret);
    GetPaneFrame()->UpdateSearchButton();
}

// Every folder above loses its check, as one child is now unchecked. Checked siblings keep theirs,
// and the folders above them stay bold.
void CFolderTreeCtrl::OnDeselectAll()
{
    HTREEITEM hCaret = GetSelectedItem();
    if (!hCaret) return;
    UncheckSubtree(hCaret);
    UpdateParentChecks(hCaret);
    UpdateBoldUpward(hCaret);
    GetPaneFrame()->UpdateSearchButton();
}

// =============================================================================================
// CAutoSearchFolderTree

void CAutoSearchFolderTree::OnClickFinished()
{
    if (m_pOwner) m_pOwner->UpdateSearchButton();
}

// The key is taken even without an owner, so it never reaches the control.
BOOL CAutoSearchFolderTree::OnEnterKey()
{
    if (m_pOwner) m_pOwner->OnEnterKey();
    return TRUE;
}

BOOL CAutoSearchFolderTree::OnTabKey()
{
    GetPaneFrame()->FocusNextWindow();
    return TRUE;
}

// The owner decides what the arrows do; the control does not see them.
BOOL CAutoSearchFolderTree::OnLeftRightKeyDown(BOOL bRight)
{
    if (m_pOwner) m_pOwner->OnLeftRightKey(bRight);
    return TRUE;
}
