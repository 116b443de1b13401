/*
 * Keeps a heap copy of each row's texts in the list's item data, tells clicks on the check box
 * from clicks beside it, and passes the user's edits and menu commands to the owner. The AddRow
 * overloads and AddCheckRow end in one insertion path, which hands the texts to SetRowData. From
 * then on the item data owns that copy until FreeRowData deletes it, so rows must be removed
 * through this class's methods and not by the base list's calls. The owner may be null, and the
 * handlers test for that before they call it.
 */
#include "controls/CheckListCtrl.h"
#include "controls/ListColumns.h"
#include "controls/Sibling.h"
#include "res/config.h"
#include <cstring>

CRect CheckBoxZone(const CRect& icon)
{
    return CRect(icon.left - 16, icon.top, icon.left, icon.bottom);
}

BOOL IsOnCheckBox(const CRect& iconRect, CPoint pt)
{
    CRect zone = CheckBoxZone(iconRect);
    return pt.x >= zone.left && pt.x < zone.right && pt.y >= zone.top && pt.y < zone.bottom;
}

// With an icon at left 100, the zone spans x 84 to 100. At x = 100 a point is no longer on the
// check box, yet it still opens no menu; x = 83 and x = 101 both can.
BOOL OpensRowMenu(const CRect& iconRect, CPoint pt)
{
    CRect zone = CheckBoxZone(iconRect);
    if (pt.x >= zone.left && pt.x <= zone.right) return FALSE;
    return pt.y >= zone.top && pt.y <= zone.bottom;
}

// ---------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CCheckListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CCheckListCtrl, CListCtrl)
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
    ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnKeydown)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_PROCESS_REGISTER, OnCommandRegister)
    ON_COMMAND(ID_PROCESS_UNREGISTER, OnCommandUnregister)
    ON_COMMAND(ID_PROCESS_DELETE, OnCommandDelete)
END_MESSAGE_MAP()

CCheckListCtrl::CCheckListCtrl() = default;

// The window is destroyed here, while the object is still a CCheckListCtrl, so that OnDestroy runs
// and frees the rows. Once a base destructor runs, virtual calls no longer reach this class.
CCheckListCtrl::~CCheckListCtrl()
{
    // The rows' copies go with the window (WM_DESTROY).
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

void CCheckListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    HWND header = (HWND)SendMessage(LVM_GETHEADER);
    // The list may have no header, and one that is already attached must not be subclassed again.
    if (header && !m_header.m_hWnd) m_header.SubclassWindow(header);
    m_header.m_nListKind = HEADER_KIND_EXTENSIONS;
}

BOOL CCheckListCtrl::InsertColumnsFromSpec(const char* spec)
{
    // The fifth column (index 4) is right-aligned.
    return AppendSpecColumns(*this, spec, m_nColumnCount, 4);
}

int CCheckListCtrl::AddRow(std::initializer_list<const char*> texts)
{
    std::vector<CString> copies;
    for (const char* t : texts) copies.push_back(CString(t));
    return AddRow(copies);
}

int CCheckListCtrl::AddRow(const std::vector<CString>& texts)
{
    int row = GetItemCount();
    // At least one, because the count is a divisor below: row 5 with 3 icons takes icon 2.
    int icons = m_nIconCount > 0 ? m_nIconCount : 1;
    CString first = texts.empty() ? CString() : texts[0];
    // The list decides the final position, so the returned index is used from here on.
    row = InsertItem(row, first, row % icons);
    if (row < 0) return -1;
    std::vector<CString> copies(1, first);
    // The first text is kept even before columns are counted. Columns without a text become empty,
    // and texts beyond the last column are dropped.
    int columns = std::max(1, m_nColumnCount);
    for (int col = 1; col < columns; ++col) {
        CString text = col < (int)texts.size() ? texts[col] : CString();
        SetItemText(row, col, text);
        copies.push_back(text);
    }
    SetRowData(row, copies);
    return row;
}

int CCheckListCtrl::AddCheckRow(const char* text, BOOL checked)
{
    int row = AddRow({text});
    if (row >= 0) SetCheck(row, checked);
    return row;
}

CCheckListCtrl::RowData* CCheckListCtrl::GetRowData(int row) const
{
    // The item data is reserved for this pointer; any other value stored there would be deleted as
    // a RowData.
    return reinterpret_cast<RowData*>(GetItemData(row));
}

void CCheckListCtrl::SetRowData(int row, const std::vector<CString>& texts)
{
    // Replacing a row's texts must release the former copy first, or it would leak.
    FreeRowData(row);
    RowData* data = new RowData;
    data->texts = texts;
    // If the list does not take the pointer, nothing else holds it.
    if (!SetItemData(row, (DWORD_PTR)data)) delete data;
}

CString CCheckListCtrl::GetRowText(int row, int col) const
{
    RowData* data = row >= 0 && row < GetItemCount() ? GetRowData(row) : nullptr;
    return data && col >= 0 && col < (int)data->texts.size() ? data->texts[col] : CString();
}

void CCheckListCtrl::FreeRowData(int row)
{
    if (row < 0 || row >= GetItemCount()) return;
    delete GetRowData(row);
    // Cleared so that a later pass over the same row, such as the one in OnDestroy, deletes a null
    // pointer and not the same copy twice.
    SetItemData(row, 0);
}

void CCheckListCtrl::DeleteRow(int row)
{
    if (row < 0 || row >= GetItemCount()) return;
    // This must come before DeleteItem: afterwards the same index names the following row.
    FreeRowData(row);
    DeleteItem(row);
}

void CCheckListCtrl::DeleteAllRows()
{
    for (int row = 0; row < GetItemCount(); ++row) FreeRowData(row);
    DeleteAllItems();
}

int CCheckListCtrl::SelectAllRows()
{
    int count = GetItemCount();
    for (int row = 0; row < count; ++row) SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    return count;
}

int CCheckListCtrl::DeleteSelectedRows()
{
    int deleted = 0;
    for (;;) {
        // The search starts from the top each time because deletion shifts the indexes: with rows
        // 1 and 3 selected, deleting row 1 turns row 3 into row 2.
        int row = GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) break;
        // Asked before the deletion, so the loop stops after the last row that was selected, even
        // if the deletion leaves another one selected.
        BOOL more = GetNextItem(row, LVNI_SELECTED) >= 0;
        DeleteRow(row);
        ++deleted;
        if (!more) break;
    }
    return deleted;
}

int CCheckListCtrl::SetCheckOnSelected(BOOL checked)
{
    int changed = 0;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) {
        SetCheck(row, checked);
        ++changed;
    }
    return changed;
}

void CCheckListCtrl::LoadHeaderState()
{
    if (m_header.m_hWnd) m_header.LoadSavedWidths((UINT)GetDlgCtrlID());
}

CRect CCheckListCtrl::ScreenIconRect(int row) const
{
    CRect icon;
    GetItemRect(row, &icon, LVIR_ICON);
    ClientToScreen(&icon);
    return icon;
}

void CCheckListCtrl::ShowRowMenu(int row, int x, int y)
{
    if (row < 0 || IsOnCheckBox(ScreenIconRect(row), CPoint(x, y)) || GetSelectedCount() == 0) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU_PROCESS)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup) TrackRowMenu(*popup, CPoint(x, y));
    menu.DestroyMenu();
}

void CCheckListCtrl::TrackRowMenu(CMenu& popup, CPoint screen)
{
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CCheckListCtrl::OnDestroy()
{
    // The rows are walked before the default handling, while the list can still return their item
    // data.
    for (int row = 0; row < GetItemCount(); ++row) FreeRowData(row);
    DestroyOwnCheckBoxImages();  // the owner keeps the row icons; the list's own check boxes go
    Default();
}

void CCheckListCtrl::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NotifyHostOfUserAction();
    if (::GetFocus() != m_hWnd) SetFocus();
    const NMITEMACTIVATE* click = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    if (click->iItem < 0 || click->iItem >= GetItemCount()) return;
    CRect icon;
    GetItemRect(click->iItem, &icon, LVIR_ICON);
    // Both the icon rectangle and the click point are in client coordinates here, unlike the
    // right-click path, which compares screen coordinates.
    if (IsOnCheckBox(icon, click->ptAction) && m_pOwner) m_pOwner->OnCheckListEdited();
}

void CCheckListCtrl::OnKeydown(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMLVKEYDOWN* key = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR);
    // Keys count only while keyboard navigation stands on this list; OnLButtonDown sets that
    // number.
    if (!m_pOwner || m_pOwner->GetWindowNo() != CHECK_LIST_WINDOW_NO) return;
    if (key->wVKey == VK_DELETE) {
        // The selection mark names a single row, so Delete removes that one even when several are
        // selected.
        int row = GetSelectionMark();
        if (row < 0 || row >= GetItemCount()) return;
        DeleteRow(row);
        m_pOwner->OnCheckListEdited();
    } else if (key->wVKey == VK_SPACE && GetSelectionMark() >= 0) {
        // The list toggles the focused row's box itself.
        m_pOwner->OnCheckListEdited();
    }
}

void CCheckListCtrl::OnColumnClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;  // the list is not sorted by its columns
}

void CCheckListCtrl::OnLButtonDown(UINT, CPoint)
{
    if (m_pOwner) m_pOwner->SetWindowNo(CHECK_LIST_WINDOW_NO);
    Default();
}

void CCheckListCtrl::OnRButtonDown(UINT, CPoint point)
{
    // No default handling: a right click leaves the selection as it is.
    int row = GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    CPoint screen = point;
    ClientToScreen(&screen);
    // The test uses the first selected row, not the row under the pointer, so a click well above
    // or below that row opens nothing.
    if (OpensRowMenu(ScreenIconRect(row), screen)) ShowRowMenu(row, screen.x, screen.y);
}

// Left empty so that the default handling does not pass the message on to the parent; the row menu
// comes from OnRButtonDown.
void CCheckListCtrl::OnContextMenu(CWnd*, CPoint) {}

void CCheckListCtrl::OnCommandRegister()
{
    if (m_pOwner) m_pOwner->ProcessSelectedExtensions(2);
}

void CCheckListCtrl::OnCommandUnregister()
{
    if (m_pOwner) m_pOwner->ProcessSelectedExtensions(3);
}

void CCheckListCtrl::OnCommandDelete()
{
    if (m_pOwner) m_pOwner->ProcessSelectedExtensions(1);
}
