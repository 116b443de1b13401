/*
 * Turns typed calls into LVM_ messages for a list view, mostly by filling a zeroed ANSI structure
 * whose mask tells the control which fields count. The short insert overloads build such a
 * structure and pass it to the general ones. Image lists travel as raw handles and come back
 * through CImageList::FromHandle, so a list owned by a wrapper returns as that same wrapper. Text
 * is read with some spare room, since the control cuts long text without reporting it.
 */
#include "framework/ListCtrl.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // Only fills a gap: a class name already chosen is kept.
    if (!cs.lpszClass) cs.lpszClass = WC_LISTVIEWA;
    return CWnd::PreCreateWindow(cs);
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(LVM_GETIMAGELIST, (WPARAM)nImageList));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // A null pointer or an empty wrapper takes the current list away. Otherwise the wrapper still
    // owns its list afterwards.
    HIMAGELIST h = pImageList ? pImageList->m_hImageList : nullptr;
    return CImageList::FromHandle(
        (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, (WPARAM)nImageListType, (LPARAM)h));
}

void CListCtrl::DestroyOwnCheckBoxImages()
{
    // Without the share style the control destroys its lists itself, and without check boxes the
    // state images may belong to someone else.
    if (!m_hWnd || !(GetStyle() & LVS_SHAREIMAGELISTS) || !(GetExtendedStyle() & LVS_EX_CHECKBOXES)) return;
    // Setting null takes the list off the control and returns it, so the control no longer refers
    // to it when it is destroyed.
    if (HIMAGELIST boxes = (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, LVSIL_STATE, 0)) ImageList_Destroy(boxes);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMNA* pColumn)
{
    return (int)SendMessage(LVM_INSERTCOLUMNA, (WPARAM)nCol, (LPARAM)pColumn);
}

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.pszText = (LPSTR)lpszColumnHeading;
    col.fmt = nFormat;
    // -1 means not given: the mask bit stays off and the control uses its default. A width of 0 is
    // still passed on.
    if (nWidth != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = nWidth;
    }
    if (nSubItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &col);
}

int CListCtrl::GetColumnCount() const
{
    HWND header = (HWND)SendMessage(LVM_GETHEADER);
    return header ? (int)::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0) : 0;
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = (LPSTR)lpszItem;
    // In a sorted list the item may land elsewhere, so use the returned index, not nItem.
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText)
{
    LVITEMA item{};
    item.iSubItem = nSubItem;
    item.pszText = (LPSTR)lpszText;
    // This message takes the item from wParam and needs no mask, so iItem and mask stay zero.
    return (BOOL)SendMessage(LVM_SETITEMTEXTA, (WPARAM)nItem, (LPARAM)&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // Grow the buffer until the text no longer fills it.
    for (int size = 256;; size *= 2) {
        CString s;
        LVITEMA item{};
        item.iSubItem = nSubItem;
        item.pszText = s.GetBuffer(size);  // size + 1 bytes: room for a terminator after size
        item.cchTextMax = size;
        int n = (int)SendMessage(LVM_GETITEMTEXTA, (WPARAM)nItem, (LPARAM)&item);
        s.ReleaseBuffer();
        // Cut text comes back as size - 1 characters, so 255 from a size of 256 may be incomplete
        // and is read again with 512. At 65536 the loop stops and returns what it has.
        if (n < size - 1 || size >= 65536) return s;
    }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const
{
    if (!lpszText || nLen <= 0) return 0;
    // Leaves an empty string if the message writes nothing.
    lpszText[0] = 0;
    if (nLen == 1) return 0;
    // One byte is kept back: Wine's list view may write the terminator after cchTextMax bytes.
    LVITEMA item{};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen - 1;
    int n = (int)SendMessage(LVM_GETITEMTEXTA, (WPARAM)nItem, (LPARAM)&item);
    lpszText[nLen - 1] = 0;
    // Keeps the length inside the buffer: with nLen 10 the control is offered 9 bytes and the
    // result is at most 9.
    if (n > nLen - 1) n = nLen - 1;
    return n;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // 0 is returned for a failed read too, so it can't be told from stored data of 0.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item{};
    item.state = nState;
    item.stateMask = nMask;
    // An item index of -1 changes all items.
    return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)&item);
}

BOOL CListCtrl::GetCheck(int nItem) const
{
    UINT state = GetItemState(nItem, LVIS_STATEIMAGEMASK);
    // The state image index sits in bits 12 to 15. Checked is 0x2000: 2 - 1 gives 1, TRUE.
    // Unchecked 0x1000 gives 0, and no state image wraps round to a huge unsigned value, both
    // FALSE.
    return ((state >> 12) - 1) == 1;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    // The mask limits the change to the state image, so selection and focus stay as they are.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{};
    info.pt = pt;
    int item = HitTest(&info);
    // Filled in even when no item is hit, as the flags then tell where the point lies.
    if (pFlags) *pFlags = info.flags;
    return item;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    if (!lpRect) return FALSE;
    // The message reads the wanted part from left before it writes the rectangle, so the caller's
    // old value is lost even on failure.
    lpRect->left = (LONG)nCode;
    return (BOOL)SendMessage(LVM_GETITEMRECT, (WPARAM)nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    RECT r{};
    // On input top carries the column and left the area. A local rectangle is used so that ref
    // keeps its value if the call fails.
    r.top = iSubItem;
    r.left = nArea;
    BOOL ok = (BOOL)SendMessage(LVM_GETSUBITEMRECT, (WPARAM)iItem, (LPARAM)&r);
    if (ok) ref = r;
    return ok;
}
