/*
 * Shows a tree inside a report list. The item data of a row points to its node, and the tree model
 * changes rows through a small adapter, while this control turns clicks and keys into expanding,
 * selecting and editing. A press records the current node and then calls hooks that may run
 * messages, delete nodes or destroy the window, so life guards and pointer comparisons follow
 * them. The rename timer and the open editor remember nodes instead of row numbers, because rows
 * move; OnSubtreeRemoving clears those pointers before a node goes.
 */
#include "controls/TreeGridCtrl.h"
#include "controls/HostKeys.h"
#include "controls/ListItemEdit.h"
#include "framework/Pump.h"
#include <algorithm>
#include <vector>

BOOL g_bAlbumPaneActive = FALSE;
BOOL g_bAlbumPaneRefocused = FALSE;
int g_nAlbumRootKind = -1;

// The static is built on first use, so the services can be set or read at any point of start-up.
// Until they are set, users have to expect null pointers in it, and they test each service before
// calling it.
static TreeGridServices& Services()
{
    static TreeGridServices services;
    return services;
}
void SetTreeGridServices(const TreeGridServices& services) { Services() = services; }
const TreeGridServices& GetTreeGridServices() { return Services(); }

// ---------------------------------------------------------------------------------------------
void CTreeGridExpandBox::DrawBox(CDC* dc, CPen* framePen, CBrush* fill) const
{
    CPen* oldPen = dc->SelectObject(framePen);
    CBrush* oldBrush = dc->SelectObject(fill);
    dc->Rectangle(&m_rect);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// LineTo leaves out its end point, so a segment's end is exclusive: from (5,0) to (5,16) paints
// the pixels 0 to 15.
static void DrawSegments(CDC* dc, CPen* pen, const std::vector<TreeGridLine>& lines)
{
    CPen* old = dc->SelectObject(pen);
    for (const TreeGridLine& l : lines) {
        dc->MoveTo(l.from);
        dc->LineTo(l.to);
    }
    dc->SelectObject(old);
}

// ---------------------------------------------------------------------------------------------
int CTreeGridListRows::GetRowCount() { return m_list->GetItemCount(); }

void CTreeGridListRows::InsertRow(int row, const CString& text, CTreeGridNode* node, int indent)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_INDENT;
    item.iItem = row;
    // The cast is needed because LVITEMA uses one non-const pointer for reading and writing; an
    // insert only reads the text.
    item.pszText = (LPSTR)text.GetString();
    item.lParam = (LPARAM)node;
    item.iIndent = indent;
    // The row starts with the image its node shows, so that its first drawing need not change
    // the row (a change lays the list out again and redraws its scroll bars).
    const int image = node ? m_list->GetNodeImage(node) : -1;
    // With no image of its own the row leaves LVIF_IMAGE out of the mask, so the list ignores
    // iImage.
    if (image >= 0) {
        item.mask |= LVIF_IMAGE;
        item.iImage = image;
    }
    m_list->InsertItem(&item);
}

void CTreeGridListRows::DeleteRow(int row) { m_list->DeleteItem(row); }

CTreeGridNode* CTreeGridListRows::GetRowNode(int row)
{
    return reinterpret_cast<CTreeGridNode*>(m_list->GetItemData(row));
}

void CTreeGridListRows::SetRowIndent(int row, int indent)
{
    LVITEMA item{};
    item.mask = LVIF_INDENT;
    item.iItem = row;
    item.iIndent = indent;
    m_list->SetItem(&item);
}

void CTreeGridListRows::SetRowText(int row, int column, const CString& text)
{
    m_list->SetItemText(row, column, text);
}

void CTreeGridListRows::SetRowCheck(int row, BOOL check) { m_list->SetCheck(row, check); }

// The list is created with LVS_SINGLESEL, so the first selected row is the only one. The result is
// -1 when nothing is selected, and callers pass that on to GetRowNode and test the node.
int CTreeGridListRows::GetSelectedRow() { return m_list->GetNextItem(-1, LVNI_SELECTED); }

void CTreeGridListRows::SelectRow(int row)
{
    // Focus moves along with the selection, so that the arrow keys continue from this row.
    m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CTreeGridListRows::EnsureRowVisible(int row, BOOL partialOK) { m_list->EnsureVisible(row, partialOK); }

// Calls nest: two "off" calls raise the counter to 2, the first "on" lowers it to 1 and does
// nothing else, and the second reaches 0 and turns drawing back on. Each "off" therefore needs its
// own "on"; a surplus "on" is ignored.
void CTreeGridListRows::SetRowsRedraw(BOOL redraw)
{
    if (!redraw) {
        if (m_nRedrawOff++ == 0) m_list->SetRedraw(FALSE);
        return;
    }
    if (m_nRedrawOff > 0 && --m_nRedrawOff == 0) {
        m_list->SetRedraw(TRUE);
        // Changes made while redraw was off were not painted, so the whole list is marked for
        // painting.
        m_list->Invalidate();
    }
}

void CTreeGridListRows::RepaintRows() { m_list->RedrawWindow(); }

void CTreeGridListRows::BeginRowsWait() { m_list->BeginWaitCursor(); }
void CTreeGridListRows::EndRowsWait() { m_list->EndWaitCursor(); }

// ---------------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CTreeGridCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CTreeGridCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblclk)
    ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnKeydown)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDITA, OnEndlabeledit)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
    ON_WM_TIMER()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CTreeGridCtrl::CTreeGridCtrl() : CTreeGridModel(&m_rows), m_rows(this)
{
    m_linePen.CreatePen(PS_SOLID, 1, RGB(0xC0, 0xC0, 0xC0));
    m_boxPen.CreatePen(PS_SOLID, 1, RGB(0xC6, 0xC6, 0xC6));
    m_signPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_boxBrush.CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
}

CTreeGridCtrl::~CTreeGridCtrl()
{
    // The window goes while the whole object (and its nodes) still exists.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CTreeGridCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // The view type is a two-bit number, not a set of flags, so it is cleared first: LVS_LIST (3)
    // or-ed with LVS_REPORT (1) would still be 3. LVS_SHAREIMAGELISTS keeps the image lists alive
    // when the list window is destroyed, and LVS_OWNERDRAWFIXED is what makes MeasureItem and
    // DrawItem run.
    cs.style = (cs.style & ~LVS_TYPEMASK) | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
               LVS_SHAREIMAGELISTS | LVS_OWNERDRAWFIXED;
    return CListCtrl::PreCreateWindow(cs);
}

int CTreeGridCtrl::OnCreate(LPCREATESTRUCT)
{
    // The list view sets itself up first; -1 cancels the creation, and then no state is touched.
    if (Default() == -1) return -1;
    g_bAlbumPaneActive = 1;
    m_bRenameArmed = 0;
    m_pRenameNode = nullptr;
    m_pCurrentNode = m_pPrevCurrentNode = nullptr;
    return 0;
}

void CTreeGridCtrl::OnDestroy()
{
    // Windows sends WM_DESTROY to the list before its child windows. The node pointers are
    // therefore already null if a closing editor still reports its end, and OnEndlabeledit returns
    // without renaming anything.
    if (m_bRenameArmed) KillTimer(kRenameTimerId);
    m_bRenameArmed = 0;
    m_pRenameNode = nullptr;
    m_pEditNode = nullptr;  // an editor closing with the list applies nothing
    m_pEditor = nullptr;
    Default();
}

LRESULT CTreeGridCtrl::OnSetFont(WPARAM, LPARAM)
{
    LRESULT r = Default();
    // An owner-drawn list measures its rows once; a new font needs them measured again.
    CRect w;
    GetWindowRect(&w);
    // Both calls must be real size changes, as one with an unchanged size would not make the list
    // measure again: a height of 300 goes to 301 and back to 300.
    SetWindowPos(nullptr, 0, 0, w.Width(), w.Height() + 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(nullptr, 0, 0, w.Width(), w.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return r;
}

void CTreeGridCtrl::OnPaint()
{
    // The rows are drawn off screen into a bitmap of its own format, then shown in one copy:
    // the row images drawn there never ask the display for its format.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0) return;
    if (CWnd* header = GetHeaderCtrl()) {
        if (header->IsWindowVisible()) {
            CRect rect;
            header->GetWindowRect(&rect);
            ScreenToClient(&rect);
            // The header is a child window that paints itself; cutting it out of the DC keeps the
            // final copy from covering it.
            dc.ExcludeClipRect(&rect);
        }
    }
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateTrueColorBitmap(client.Width(), client.Height())) {
        DefWindowProc(WM_PAINT, (WPARAM)dc.m_hDC, 0);  // straight onto the screen
        return;
    }
    CBitmap* old = memory.SelectObject(&bitmap);
    // Filling and copying are limited to the part that needs painting, which saves work when only
    // a row or two changed.
    CRect clip;
    dc.GetClipBox(&clip);
    COLORREF back = (COLORREF)SendMessage(LVM_GETBKCOLOR);
    // CLR_NONE means "no background" and is not a colour, so the window colour stands in for it.
    memory.FillSolidRect(&clip, back == CLR_NONE ? ::GetSysColor(COLOR_WINDOW) : back);
    // Given a DC in wParam, the list view draws into that DC and does not begin a paint of its
    // own.
    DefWindowProc(WM_PAINT, (WPARAM)memory.m_hDC, 0);
    dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top, SRCCOPY);
    // The bitmap is destroyed before the memory DC, being declared after it, and GDI does not
    // delete a bitmap that is still selected.
    memory.SelectObject(old);
}

void CTreeGridCtrl::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    if (mis->CtlType != ODT_LISTVIEW) return;
    HDC dc = ::GetDC(m_hWnd);
    // The list's current font has to be selected before measuring, or the metrics would be those
    // of the DC's default font.
    HGDIOBJ old = ::SelectObject(dc, (HFONT)SendMessage(WM_GETFONT));
    TEXTMETRICA tm{};
    ::GetTextMetricsA(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    // The extra 4 pixels leave room around the text: a font 13 high with no external leading gives
    // rows of 17.
    mis->itemHeight = (UINT)(tm.tmHeight + tm.tmExternalLeading + 4);
}

// A negative m_nDrawWidth means that no width is set, and the first column's current width
// applies.
int CTreeGridCtrl::GetDrawWidth() { return m_nDrawWidth >= 0 ? m_nDrawWidth : GetColumnWidth(0); }

// Drawing and click testing both get their geometry here, so the box that is painted is the box
// that reacts. The left edge comes from the list and so includes horizontal scrolling: scrolled by
// 30 pixels, it lies 30 further left and may be negative.
TreeGridRowMetrics CTreeGridCtrl::RowMetrics(int row, const CRect& rowRect)
{
    CRect bounds;
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    return TreeGridRowMetrics{bounds.left, rowRect.top, rowRect.bottom, m_nImageWidth, m_nImageHeight,
                              GetDrawWidth()};
}

// A node without a parent counts as last, so no line runs on below it to a sibling. Otherwise only
// the final entry of the parent's child list is last.
static bool IsLastChild(const CTreeGridNode* node)
{
    const CTreeGridNode* parent = node->m_pParent;
    return !parent || parent->m_children.empty() || parent->m_children.back() == node;
}

TreeGridNodeShape CTreeGridCtrl::NodeShape(CTreeGridNode* node)
{
    TreeGridNodeShape s{node->m_nIndent, node->m_pParent == nullptr, IsLastChild(node),
                        node->HasChildren() != 0, !node->m_bCollapsed, {}};
    // Collects the levels at which a vertical line must pass through this row: those of ancestors
    // with siblings still to come. The walk goes from the parent upwards and stops before the
    // root, which adds no level. For root > A > A1 > x, where A has a later sibling and A1 has
    // none, only A's indent is added.
    for (CTreeGridNode* a = node->m_pParent; a && a->m_pParent; a = a->m_pParent)
        if (!IsLastChild(a)) s.continuingAncestorLevels.push_back(a->m_nIndent);
    return s;
}

CString CTreeGridCtrl::FitTextWithEllipsis(CDC* dc, const CString& text, int width, int margin)
{
    // The leading :: picks the free function; without it the name would mean this member. The text
    // is measured in the font now selected in the DC, so callers must select the list's font
    // first.
    return ::FitTextWithEllipsis(
        [dc](const char* s, int n) { return (int)dc->GetTextExtent(s, n).cx; }, text, width, margin);
}

// The order is lines, box, sign: the filled box covers the lines that run behind it, and the plus
// or minus goes on top.
void CTreeGridCtrl::DrawTreeLines(CDC* dc, const TreeGridRowLayout& layout)
{
    DrawSegments(dc, &m_linePen, layout.lines);
    if (!layout.hasBox) return;
    CTreeGridExpandBox box(layout.box);
    box.DrawBox(dc, &m_boxPen, &m_boxBrush);
    DrawSegments(dc, &m_signPen, layout.sign);
}

void CTreeGridCtrl::DrawItem(LPDRAWITEMSTRUCT dis)
{
    // Only full draws are handled; requests that merely report a focus or selection change are
    // left out.
    if (dis->CtlType != ODT_LISTVIEW || !(dis->itemAction & ODA_DRAWENTIRE)) return;
    // The image list is asked for on the first draw and then kept. Until the list has one, rows
    // are not drawn.
    if (!m_hSmallImages) m_hSmallImages = (HIMAGELIST)SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL);
    if (!m_hSmallImages) return;

    const int row = (int)dis->itemID;
    char label[261] = {};  // at most 259 characters; one spare byte for the list's terminator
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_INDENT | LVIF_PARAM | LVIF_STATE;
    item.iItem = row;
    item.pszText = label;
    item.cchTextMax = 260;
    item.stateMask = LVIS_SELECTED | LVIS_CUT;
    if (!GetItem(&item)) return;
    CTreeGridNode* node = reinterpret_cast<CTreeGridNode*>(item.lParam);

    COLORREF back, fore;
    // The selection stays visible while the pane is inactive, but in the button face colour
    // instead of the highlight.
    if (item.state & LVIS_SELECTED) {
        back = ::GetSysColor(g_bAlbumPaneActive ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        fore = ::GetSysColor(g_bAlbumPaneActive ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    } else {
        back = ::GetSysColor(COLOR_WINDOW);
        fore = ::GetSysColor(COLOR_WINDOWTEXT);
    }

    int image = item.iImage;
    int wanted = GetNodeImage(node);
    // The row is written only when its image really differs. A change to the row asks for another
    // draw, so an unconditional write here could keep the list repainting.
    if (wanted != -1 && wanted != image) {
        LVITEMA set{};
        set.mask = LVIF_IMAGE;
        set.iItem = row;
        set.iImage = wanted;
        SetItem(&set);
        image = wanted;
    }

    CDC dc;
    // The DC belongs to the list and is only borrowed: the Detach at the end keeps the CDC
    // destructor from deleting it, and the old font goes back before that.
    dc.Attach(dis->hDC);
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, (HFONT)SendMessage(WM_GETFONT));
    const CRect rowRect(dis->rcItem);
    const TreeGridRowMetrics m = RowMetrics(row, rowRect);
    const int indent = node ? node->m_nIndent : item.iIndent;
    // A row without a node is laid out as a lone root: last, childless and not expanded, at the
    // indent stored in the row.
    TreeGridNodeShape shape = node ? NodeShape(node) : TreeGridNodeShape{indent, true, true, false, false, {}};
    const TreeGridRowLayout layout = LayoutTreeGridRow(m, shape);
    if (layout.drawImage) {
        // ImageList_DrawEx reads a zero size as "full size", so nothing is called when the layout
        // leaves the image no width. Cut items are blended to look dimmed.
        if (layout.imageDrawWidth > 0)
            ImageList_DrawEx(m_hSmallImages, image, dc.m_hDC, layout.imagePos.x, layout.imagePos.y,
                             layout.imageDrawWidth, m_nImageHeight, CLR_NONE, CLR_DEFAULT,
                             ILD_TRANSPARENT | ((item.state & LVIS_CUT) ? ILD_BLEND50 : 0));
        DrawTreeLines(&dc, layout);
    }

    // The label, fitted into its rectangle, on the row's background.
    CRect labelRect;
    GetItemRect(row, &labelRect, LVIR_LABEL);
    CString shown = FitTextWithEllipsis(&dc, label, labelRect.Width(), 4);
    const int textWidth = shown.IsEmpty() ? 0 : (int)dc.GetTextExtent(shown).cx;
    // The background covers only the text plus 4 pixels, 2 on either side, and stops at the
    // label's edge: with the label at 40-200 and a text 50 wide it runs from 40 to 94.
    CRect back1(labelRect.left, labelRect.top, std::min((int)labelRect.left + textWidth + 4, (int)labelRect.right),
                labelRect.bottom);
    dc.FillSolidRect(&back1, back);
    // A colour of -1 means that the node has none of its own. Otherwise the band starts 2 pixels
    // after the image cell and ends with the text: with left 0, indent 1 and images 16 wide it
    // starts at 2 * 16 + 2 = 34, or at the column's width if that is less.
    if (node && node->m_pInfo && node->m_pInfo->m_nColor != -1) {
        int from = std::min(m.left + (indent + 1) * m.imageWidth + 2, m.columnWidth);
        CRect colour(from, rowRect.top, labelRect.left + 2 + textWidth, rowRect.bottom);
        if (colour.right > colour.left) dc.FillSolidRect(&colour, (COLORREF)node->m_pInfo->m_nColor);
    }
    CRect textRect = labelRect;
    textRect.DeflateRect(2, 0);
    dc.SetBkColor(back);
    dc.SetTextColor(fore);
    dc.SetBkMode(OPAQUE);
    dc.DrawText(shown, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXTERNALLEADING);
    ::SelectObject(dc.m_hDC, oldFont);
    dc.Detach();
}

// ---------------------------------------------------------------------------------------------
void CTreeGridCtrl::SetRootKindFrom(CTreeGridNode* node)
{
    CTreeGridNode* root = GetRootOf(node);
    if (!root) return;
    // The index of the matching category root becomes the global kind. A root that is none of the
    // three leaves the previous kind in place.
    for (int k = 0; k < 3; ++k)
        if (root == m_pCategoryRoots[k]) g_nAlbumRootKind = k;
}

void CTreeGridCtrl::WaitForThumbnailWorker()
{
    ITreeGridPreview* preview = GetTreeGridServices().preview;
    if (!preview) return;
    if (preview->ArePreviewsShown()) preview->ShowDetailView();
    if (!preview->IsThumbnailWorkerRunning()) return;
    // The worker talks to the file list with sent messages: keep running messages while it
    // stops, and wait for its end the way that still takes sent messages.
    preview->StopThumbnailWorker();
    // Other handlers run during this pump, so the list or its current node may be gone afterwards;
    // OnLButtonDown checks for both. The wait below is skipped when the worker has ended in the
    // meantime.
    AfxPumpMessagesFor(m_dwWorkerPumpMs);
    HANDLE done = preview->GetThumbnailEndEvent();
    if (done && preview->IsThumbnailWorkerRunning()) AfxWaitHandlingSent(done, INFINITE);
}

void CTreeGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A click while an earlier click waits for the thumbnail worker is ignored: the earlier
    // selection finishes first.
    if (m_bWaitingForWorker) return;
    const TreeGridServices& services = GetTreeGridServices();
    if (services.host && services.host->GetHostWindow())
        services.host->ReportUserAction(MAKELPARAM(point.x, point.y));
    if (services.navigation) services.navigation->SetWindowNo(kTreeWindowNo);
    if (::GetFocus() != m_hWnd) SetFocus();

    // Any new press withdraws a pending rename; only a slow second click, further down, arms it
    // again.
    if (m_bRenameArmed) {
        KillTimer(kRenameTimerId);
        m_bRenameArmed = 0;
        m_pRenameNode = nullptr;
    }

    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    if (!AcceptClick(&hit)) return;
    // FALSE means that the click opened or closed a branch. It ends there, so using the box does
    // not change the selection.
    if (!HandleExpandClick(point.x, point.y, &hit)) return;
    if (hit.iItem < 0) return;

    m_nClickedColumn = ColumnToOrder(hit.iSubItem);
    ScrollColumnIntoView(hit.iSubItem);

    // Default and the hooks below can run code that destroys the list, so the guard has to exist
    // before the first of them.
    CWndLifeGuard guard(this);
    Default();  // the list's own press: selection and focus
    if (!guard.IsAlive() || !m_hWnd) return;

    CTreeGridNode* node = GetRowNode(hit.iItem);
    if (!node) return;
    m_pPrevCurrentNode = m_pCurrentNode;
    m_pCurrentNode = node;
    OnItemClicked(node->m_pInfo);
    // The hook may have removed the node or made another one current. Comparing the pointers
    // detects this without reading the node, which may no longer exist.
    if (!guard.IsAlive() || m_pCurrentNode != node) return;

    // A click on the node that was already current leads to a rename, any other click to a
    // selection. The click that brings the pane back into focus counts as a selection even on the
    // same node.
    if (!g_bAlbumPaneRefocused && node == m_pPrevCurrentNode) {
        // A second click: a library group of the active pane gets renamed after a pause.
        if (g_bAlbumPaneActive && m_pCategoryRoots[kCategoryLibrary] &&
            GetRootOf(node) == m_pCategoryRoots[kCategoryLibrary] && node->m_pInfo && node->m_pInfo->m_bGroupNode) {
            // The click is saved because the editor opens only when the timer fires. The row
            // inside the saved hit may be out of date by then, so OnTimer replaces it.
            m_nRenameFlags = nFlags;
            m_nRenameX = point.x;
            m_nRenameY = point.y;
            m_renameHit = hit;
            m_pRenameNode = node;
            m_bRenameArmed = 1;
            m_nRenameTimer = SetTimer(kRenameTimerId, kRenameDelayMs);
        }
    } else {
        HCURSOR oldCursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        // While messages are pumped, mouse input keeps coming to this window, where
        // m_bWaitingForWorker turns further presses away.
        SetCapture();
        m_bWaitingForWorker = true;
        WaitForThumbnailWorker();
        // The flag is a member, so the guard must be asked before it is cleared.
        if (!guard.IsAlive()) return;
        m_bWaitingForWorker = false;
        // Released only if this window still has it, as code run during the wait may have given
        // the capture to another window.
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        (void)oldCursor;
        g_bAlbumPaneRefocused = FALSE;
        // The tree may have changed while messages ran: go on only with the same node.
        if (m_pCurrentNode != node) return;
        OnItemSelected(node->m_pInfo);
        if (!guard.IsAlive() || m_pCurrentNode != node) return;
    }

    SetRootKindFrom(m_pCurrentNode);
    BeginCellEdit(nFlags, point.x, point.y, &hit);
    if (!guard.IsAlive() || !m_hWnd) return;
    // The hooks and the editor may have moved the rows, so the row is looked up again; a negative
    // result means that there is nothing to redraw.
    int row = NodeToRow(node);
    if (row >= 0) {
        RedrawItems(row, row);
        UpdateWindow();
    }
}

void CTreeGridCtrl::OnLButtonDblClk(UINT, CPoint)
{
    // The second press of a double click is no slow click: a rename it armed is dropped.
    if (m_bRenameArmed) {
        KillTimer(kRenameTimerId);
        m_bRenameArmed = 0;
        m_pRenameNode = nullptr;
    }
    Default();
}

// Returns the row the caller should scroll to, or -1 when CanExpand or CanCollapse refused and
// nothing changed. Redraw is switched off and on around the whole change, so no path may return in
// between.
int CTreeGridCtrl::ToggleNode(CTreeGridNode* node, int row)
{
    int scrollTo = -1;
    m_rows.SetRowsRedraw(FALSE);
    if (node->m_bCollapsed) {
        if (CanExpand(node, row)) {
            scrollTo = ExpandNode(node, row);
            OnExpanded(node, row);
        }
    } else if (CanCollapse(node)) {
        CollapseNode(node);
        OnCollapsed(node);
        scrollTo = 0;
    }
    m_rows.SetRowsRedraw(TRUE);
    return scrollTo;
}

// Returns TRUE when the caller should go on with the click and FALSE when the branch was toggled.
// The hit data is filled in again from x and y, so the caller's row and column are valid
// afterwards in either case.
BOOL CTreeGridCtrl::HandleExpandClick(int x, int y, LVHITTESTINFO* hit)
{
    hit->pt.x = x;
    hit->pt.y = y;
    SubItemHitTest(hit);
    const int row = hit->iItem;
    if (row < 0) return TRUE;
    CTreeGridNode* node = GetRowNode(row);
    if (GetExtendedStyle() & LVS_EX_CHECKBOXES) {
        CRect icon, labelRect;
        GetItemRect(row, &icon, LVIR_ICON);
        GetItemRect(row, &labelRect, LVIR_LABEL);
        // The whole strip between the icon's left edge and the label counts as the check box: with
        // the icon at 20 and the label at 38, x from 21 to 37 toggles. The node's own flag is
        // flipped together with the row's mark.
        if ((hit->flags & LVHT_ONITEMSTATEICON) || (x > icon.left && x < labelRect.left)) {
            SetCheck(row, !GetCheck(row));
            if (node && node->m_pInfo) node->m_pInfo->m_bCheck = !node->m_pInfo->m_bCheck;
        }
    }
    if (!node) return TRUE;
    if (!node->HasChildren()) return TRUE;
    CRect rowRect;
    GetItemRect(row, &rowRect, LVIR_BOUNDS);
    // Built from the same metrics as the drawing, so the test follows scrolling and indent.
    CTreeGridExpandBox box(TreeGridExpandBoxRect(RowMetrics(row, rowRect), node->m_nIndent));
    if (!box.HitTest(CPoint(x, y))) return TRUE;
    int scrollTo = ToggleNode(node, row);
    if (scrollTo < 0) return TRUE;
    // The row itself needs a redraw because its plus or minus sign has changed.
    RedrawItems(row, row);
    EnsureVisible(scrollTo, FALSE);
    return FALSE;
}

void CTreeGridCtrl::OnDblclk(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    SetFocus();
    const NMITEMACTIVATE* act = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    LVHITTESTINFO hit{};
    hit.pt = act->ptAction;
    SubItemHitTest(&hit);
    if (!AcceptClick(&hit)) return;
    // A double click on the box is complete once HandleExpandClick returns FALSE; going on would
    // toggle the branch a second time.
    if (!HandleExpandClick(act->ptAction.x, act->ptAction.y, &hit) || hit.iItem < 0) return;
    int row = GetSelectedRow();
    CTreeGridNode* node = GetRowNode(row);
    if (!node || !node->HasChildren()) return;
    int scrollTo = ToggleNode(node, row);
    if (scrollTo < 0) return;
    RedrawItems(row, row);
    EnsureVisible(scrollTo, FALSE);
}

void CTreeGridCtrl::OnKeydown(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    ITreeGridNavigation* nav = GetTreeGridServices().navigation;
    // Keys count only while the navigation names this tree as the active window.
    if (!nav || nav->GetWindowNo() != kTreeWindowNo) return;
    const int row = GetSelectedRow();
    CTreeGridNode* node = GetRowNode(row);
    if (!node) return;
    switch (reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR)->wVKey) {
    case VK_SPACE:
        // The list view flips the row's check mark for Space on its own, so only the node's flag
        // is changed here.
        if ((GetExtendedStyle() & LVS_EX_CHECKBOXES) && node->m_pInfo)
            node->m_pInfo->m_bCheck = !node->m_pInfo->m_bCheck;
        break;
    case VK_MULTIPLY: {
        CWaitCursor wait;
        // ExpandSubtree reports the last row it reached through this variable, and -1 remains when
        // expanding is refused. With row 4 and last 9 the rows 4 to 9 are redrawn, with -1 just
        // row 4.
        int last = -1;
        m_rows.SetRowsRedraw(FALSE);
        if (CanExpandAllByKey(node, row)) ExpandSubtree(node, last);
        m_rows.SetRowsRedraw(TRUE);
        RedrawItems(row, std::max(row, last));
        EnsureVisible(last >= 0 ? last : 0, FALSE);
        break;
    }
    case VK_ADD: {
        CWaitCursor wait;
        int last = 0;
        if (CanExpandByKey(node, row)) last = ExpandNode(node, row);
        RedrawItems(row, row);
        EnsureVisible(last, FALSE);
        break;
    }
    case VK_SUBTRACT: {
        CWaitCursor wait;
        if (CanCollapseByKey(node, row)) CollapseNode(node);
        RedrawItems(row, row);
        break;
    }
    default:
        break;
    }
}

BOOL CTreeGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Only the list's own keys: an open editor (a child of the list) keeps Esc, arrows, Tab.
    ITreeGridNavigation* nav = GetTreeGridServices().navigation;
    if (pMsg->hwnd != m_hWnd || !nav || !nav->HasAccelerators()) return CListCtrl::PreTranslateMessage(pMsg);
    if (pMsg->message == WM_KEYUP) {
        // Escape reaches the host when the key is released, as a posted key press. The key press
        // itself is swallowed further down, so the host gets one Escape for each release, even if
        // the key repeated while held.
        if (pMsg->wParam == VK_ESCAPE) {
            ITreeGridHost* host = GetTreeGridServices().host;
            HWND h = host ? host->GetHostWindow() : nullptr;
            if (h) {
                ::SetForegroundWindow(h);
                ::PostMessageA(h, WM_KEYDOWN, VK_ESCAPE, 0);
            }
            return TRUE;
        }
        if (pMsg->wParam == VK_SHIFT) {
            // Shift is tracked through its own key messages, and Tab uses the stored state to
            // choose its direction.
            nav->SetShiftDown(0);
            return TRUE;
        }
    } else if (pMsg->message == WM_KEYDOWN && !IsHostArrowKey(pMsg)) {
        switch (pMsg->wParam) {
        case VK_TAB:
            if (nav->IsShiftDown())
                nav->FocusPrevWindow();
            else
                nav->FocusNextWindow();
            return TRUE;
        case VK_RETURN:
            nav->ActivateFocusedItem();
            return TRUE;
        case VK_SHIFT:
            nav->SetShiftDown(1);
            return TRUE;
        case VK_ESCAPE:
            return TRUE;
        // Left and Right close and open the selected branch, in place of the list's own horizontal
        // scrolling.
        case VK_LEFT:
            ExpandOrCollapseSelection(FALSE);
            return TRUE;
        case VK_RIGHT:
            ExpandOrCollapseSelection(TRUE);
            return TRUE;
        default:
            break;
        }
    }
    if (nav->TranslateAccelerators(pMsg)) return TRUE;
    return CListCtrl::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------------------------
void CTreeGridCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRenameTimerId) {
        Default();
        return;
    }
    // A window timer repeats until it is killed, and the rename needs it only once.
    KillTimer(kRenameTimerId);
    // A WM_TIMER that is already queued survives KillTimer, so the armed flag decides whether the
    // rename still holds. The state is cleared before the editor opens, which leaves it ready for
    // the next click.
    CTreeGridNode* node = m_bRenameArmed ? m_pRenameNode : nullptr;
    m_bRenameArmed = 0;
    m_pRenameNode = nullptr;
    // The node, not the row of the click: rows may have moved since.
    int row = NodeToRow(node);
    if (row < 0) return;
    LVHITTESTINFO hit = m_renameHit;
    // If the click was on row 5 and two rows were inserted above it since, the editor opens on row
    // 7.
    hit.iItem = row;
    // The qualified name runs this class's own version even when a derived class overrides it.
    CTreeGridCtrl::BeginCellEdit(m_nRenameFlags, m_nRenameX, m_nRenameY, &hit);
}

void CTreeGridCtrl::OnScroll()
{
    // An open editor keeps its place while the cells move, so the list takes the focus back before
    // it scrolls.
    if (::GetFocus() != m_hWnd) SetFocus();
    Default();
}

void CTreeGridCtrl::OnHScroll(UINT, UINT, CScrollBar*) { OnScroll(); }
void CTreeGridCtrl::OnVScroll(UINT, UINT, CScrollBar*) { OnScroll(); }

void CTreeGridCtrl::OnBeginDrag(NMHDR*, LRESULT* pResult) { *pResult = 0; }

void CTreeGridCtrl::BeginCellEdit(UINT, int, int, LVHITTESTINFO* hit)
{
    if (!hit || hit->iItem < 0) return;
    // Column 0 holds the node's label and gets the editor with the byte limit; the other columns
    // get the cell editor, aligned like their column.
    if (hit->iSubItem != 0)
        EditSubItem(hit->iItem, hit->iSubItem);
    else
        OpenLabelEditor(hit->iItem);
}

void CTreeGridCtrl::EditSelectedLabel()
{
    int row = GetSelectedRow();
    if (row >= 0) OpenLabelEditor(row);
}

void CTreeGridCtrl::OpenLabelEditor(int row)
{
    CTreeGridNode* node = GetRowNode(row);
    if (!node || !m_hWnd) return;
    // The old editor has to finish before the new one is stored: OnEndlabeledit clears m_pEditor
    // and m_pEditNode, and a late end would wipe out the new values.
    if (m_pEditor) m_pEditor->CancelEdit();
    CRect rect;
    GetItemRect(row, &rect, LVIR_LABEL);
    CString label = GetItemText(row, 0);
    {
        CClientDC dc(m_hWnd);
        CFont* old = dc.SelectObject(CFont::FromHandle((HFONT)SendMessage(WM_GETFONT)));
        CString shown = FitTextWithEllipsis(&dc, label, rect.Width(), 4);
        // The editor is made as wide as the text shown, not as the column: a label at 40 with a
        // text 50 wide gives a right edge of 90.
        rect.right = rect.left + (shown.IsEmpty() ? 0 : (int)dc.GetTextExtent(shown).cx);
        dc.SelectObject(old);
    }
    m_strOldLabel = label;
    CListItemEdit* edit = new CListItemEdit(row, 0, label);
    edit->SetByteLimit(kLabelByteLimit);
    // Stored before Create, which already sends messages that can lead back into the list. For the
    // same reason the failure branch clears the members only if they still belong to this editor.
    m_pEditor = edit;
    m_pEditNode = node;
    CWndLifeGuard guard(edit);
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, this, kLabelEditorId)) {
        if (m_pEditor == edit) {
            m_pEditor = nullptr;
            m_pEditNode = nullptr;
        }
        // A window that came up and failed deleted its object; one that never came up did not.
        if (guard.IsAlive()) delete edit;
    }
}

CListItemEdit* CTreeGridCtrl::EditSubItem(int row, int column)
{
    // The row must be on screen before its rectangle is taken, as scrolling afterwards would leave
    // the editor over another row.
    if (!EnsureVisible(row, TRUE)) return nullptr;
    CTreeGridNode* node = GetRowNode(row);
    CRect rect;
    GetSubItemRect(row, column, LVIR_BOUNDS, rect);
    CRect client;
    GetClientRect(&client);
    // A cell that starts outside the view is scrolled to the left edge and its rectangle moved by
    // the same distance: a left edge of 500 becomes 0.
    if (rect.left < client.left || rect.left > client.right) {
        Scroll(CSize(rect.left, 0));
        rect.OffsetRect(-rect.left, 0);
    }
    // The width comes from the column because the bounds of column 0 span the whole row. It is cut
    // at the client edge: left 200 and width 150 in a client 300 wide end at 300, not 350.
    rect.right = std::min((int)(rect.left + GetColumnWidth(column)), (int)client.right);

    LVCOLUMNA col{};
    col.mask = LVCF_FMT;
    GetColumn(column, &col);
    DWORD align = ES_LEFT;
    // The format field also carries other flags, so the alignment bits are masked out before they
    // are compared.
    if ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
        align = ES_RIGHT;
    else if ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
        align = ES_CENTER;

    if (m_pEditor) m_pEditor->CancelEdit();
    CListItemEdit* edit = new CListItemEdit(row, column, GetItemText(row, column));
    m_pEditor = edit;
    m_pEditNode = node;
    CWndLifeGuard guard(edit);
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | align, rect, this, kCellEditorId)) {
        if (m_pEditor == edit) {
            m_pEditor = nullptr;
            m_pEditNode = nullptr;
        }
        // As in OpenLabelEditor, the object is deleted here only if its window has not already
        // done so.
        if (guard.IsAlive()) delete edit;
        return nullptr;
    }
    return edit;
}

void CTreeGridCtrl::OnEndlabeledit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;  // the list never stores the text itself
    NMLVDISPINFOA* d = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR);
    const bool fromOurEditor = d->hdr.idFrom == kLabelEditorId || d->hdr.idFrom == kCellEditorId;
    CTreeGridNode* node = nullptr;
    if (fromOurEditor) {
        // The editor belongs to a node; its row is looked up now, so rows that moved while it
        // was open never make it rename another node.
        node = m_pEditNode;
        m_pEditNode = nullptr;
        m_pEditor = nullptr;
        if (!node) return;
        d->item.iItem = NodeToRow(node);
    }
    // A null text means that the edit was cancelled, and -1 that the node has no row now; either
    // way nothing is changed.
    if (!d->item.pszText || d->item.iItem == -1) return;
    if (!node) node = GetRowNode(d->item.iItem);
    m_strNewLabel = d->item.pszText;
    CWndLifeGuard guard(this);
    // While the hook runs, OnSubtreeRemoving watches this member and clears it if the node is
    // deleted. The local pointer alone would not show that.
    m_pApplyingNode = node;
    OnLabelChanged(m_strOldLabel, m_strNewLabel);
    if (!guard.IsAlive()) return;
    node = m_pApplyingNode;  // cleared when the hook deleted it
    m_pApplyingNode = nullptr;
    if (node) ApplyEditedText(node, &d->item);
}

void CTreeGridCtrl::ApplyEditedText(CTreeGridNode* node, LVITEMA* item)
{
    if (!node || !item || !item->pszText) return;
    SetNodeText(node, item->iSubItem, item->pszText);
}

void CTreeGridCtrl::OnSubtreeRemoving(CTreeGridNode* subtree)
{
    CTreeGridModel::OnSubtreeRemoving(subtree);
    // The pointers to nodes inside the removed subtree are dropped while the nodes can still be
    // compared, so the timer, the hook and the editor cannot reach a deleted node later.
    if (m_pRenameNode && IsDescendant(subtree, m_pRenameNode)) {
        if (m_bRenameArmed && m_hWnd) KillTimer(kRenameTimerId);
        m_bRenameArmed = 0;
        m_pRenameNode = nullptr;
    }
    if (m_pApplyingNode && IsDescendant(subtree, m_pApplyingNode)) m_pApplyingNode = nullptr;
    if (m_pEditNode && IsDescendant(subtree, m_pEditNode)) {
        // The open editor's node goes: the edit ends as cancelled.
        m_pEditNode = nullptr;
        // Both members are cleared before CancelEdit, because an end notification sent from it
        // comes back to OnEndlabeledit, which then finds no node and returns.
        CListItemEdit* edit = m_pEditor;
        m_pEditor = nullptr;
        if (edit) edit->CancelEdit();
    }
}

// ---------------------------------------------------------------------------------------------
void CTreeGridCtrl::ReselectCurrentNode()
{
    // Repeats the hooks of a click for the selected row, without a press and without waiting for
    // the thumbnail worker.
    int row = GetSelectedRow();
    CTreeGridNode* node = GetRowNode(row);
    if (node) {
        CWndLifeGuard guard(this);
        OnItemClicked(node->m_pInfo);
        if (!guard.IsAlive()) return;
        SetRootKindFrom(node);
        OnItemSelected(node->m_pInfo);
        if (!guard.IsAlive()) return;
        RedrawWindow();
        // The node becomes current only after both hooks have run. The next press on it then
        // counts as a second click, unless the pane was refocused.
        m_pPrevCurrentNode = m_pCurrentNode;
        m_pCurrentNode = node;
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CTreeGridCtrl::ExpandOrCollapseSelection(BOOL expand)
{
    int row = GetSelectedRow();
    CTreeGridNode* node = GetRowNode(row);
    if (!node) return;
    if (expand) {
        int last = 0;
        if (CanExpandByKey(node, row)) last = ExpandNode(node, row);
        RedrawItems(row, row);
        EnsureVisible(last, FALSE);
    } else {
        if (CanCollapseByKey(node, row)) CollapseNode(node);
        RedrawItems(row, row);
    }
}

void CTreeGridCtrl::EnsureSelectionVisible()
{
    int row = GetSelectedRow();
    if (row < 0) return;
    EnsureVisible(row, FALSE);
    RedrawItems(row, row);
}

int CTreeGridCtrl::ColumnToOrder(int column)
{
    int count = GetColumnCount();
    if (column < 0 || count <= 0) return -1;
    std::vector<int> order((size_t)count);
    if (!GetColumnOrderArray(order.data(), count)) return -1;
    // The order array maps position to column, so finding a column's position takes a search: with
    // the order {2, 0, 1}, column 0 stands at position 1. An unknown column gives -1.
    for (int i = 0; i < count; ++i)
        if (order[(size_t)i] == column) return i;
    return -1;
}

void CTreeGridCtrl::ScrollColumnIntoView(int column)
{
    if (column < 0) return;
    int position = ColumnToOrder(column);
    if (position < 0) return;
    int count = GetColumnCount();
    std::vector<int> order((size_t)count);
    GetColumnOrderArray(order.data(), count);
    int offset = 0;
    // Adds up the widths of the columns standing to the left on screen: with the order {2, 0, 1},
    // column 1 starts after columns 2 and 0, so widths of 80 and 100 give 180.
    for (int i = 0; i < position; ++i) offset += GetColumnWidth(order[(size_t)i]);
    int left0 = 0;
    if (GetItemCount() > 0) {
        CRect r;
        GetItemRect(0, &r, LVIR_BOUNDS);
        // The first row's left edge shows how far the list is scrolled. An empty list has no row
        // to ask and is treated as not scrolled.
        left0 = r.left;
    }
    CRect client;
    GetClientRect(&client);
    // With offset 180 and left0 -50 the column starts at 130. If it is 200 wide and the client
    // 300, its end at 330 is cut off, and scrolling by 130 brings it to the left edge.
    if (offset + left0 < 0 || offset + left0 + GetColumnWidth(column) > client.right) {
        Scroll(CSize(offset + left0, 0));
        RedrawWindow();
    }
}

// Draws the first column's image and text into a new image list. The caller owns the result and
// must delete it; it is null when the row or column has no area or the list cannot be created.
CImageList* CTreeGridCtrl::CreateRowDragImage(int row)
{
    CRect bounds;
    if (!GetItemRect(row, &bounds, LVIR_BOUNDS)) return nullptr;
    const int width = GetColumnWidth(0), height = bounds.Height();
    if (width <= 0 || height <= 0) return nullptr;
    CImageList* list = new CImageList;
    if (!list->Create(width, height, ILC_COLOR24 | ILC_MASK, 1, 1)) {
        delete list;
        return nullptr;
    }
    CClientDC screen(m_hWnd);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, width, height);
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    mem.FillSolidRect(0, 0, width, height, ::GetSysColor(COLOR_WINDOW));
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    GetItem(&item);
    HIMAGELIST small = (HIMAGELIST)SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL);
    if (small) ImageList_Draw(small, item.iImage, mem.m_hDC, 0, 0, ILD_TRANSPARENT);
    CFont* oldFont = mem.SelectObject(CFont::FromHandle((HFONT)SendMessage(WM_GETFONT)));
    mem.SetBkMode(TRANSPARENT);
    // The text starts 4 pixels after the image: at x = 20 for images 16 wide.
    mem.TextOut(m_nImageWidth + 4, 0, GetItemText(row, 0));
    mem.SelectObject(oldFont);
    // The bitmap must leave the DC before Add, since an image list cannot take in a bitmap that is
    // still selected.
    mem.SelectObject(oldBitmap);
    // Pure white becomes the transparent colour, so on a white window background only the image
    // and the text are dragged.
    list->Add(&bitmap, RGB(255, 255, 255));
    return list;
}
