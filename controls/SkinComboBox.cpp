/*
 * Draws a drop-down list combo from bitmaps, both its closed face and its open list. Create forces
 * the owner-draw style, so Windows asks MeasureItem and DrawItem for the rows, while WM_PAINT and
 * WM_PRINTCLIENT both lead to PaintFace. The list is a separate window whose handle is learned
 * from WM_CTLCOLORLISTBOX and held in m_list until OnDestroy; while it is held, painting the face
 * repaints the list as well. All combos share g_nComboTextIndent: PaintDropList writes it,
 * PaintFace and DrawItem read it.
 */
#include "controls/SkinComboBox.h"
#include "controls/FontManager.h"
#include "controls/SkinBitmap.h"
#include "framework/Resources.h"
#include <stdlib.h>

int g_nComboTextIndent = 0;

IMPLEMENT_DYNAMIC(CSkinComboListBox, CListBox)
IMPLEMENT_DYNAMIC(CSkinComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CSkinComboBox, CComboBox)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_CTLCOLORLISTBOX, OnCtlColorListBox)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

SkinComboFace LayoutSkinComboFace(const CRect& client, int fontHeight, int leftWidth, int dropWidth,
                                  int textIndent)
{
    SkinComboFace f;
    // Font heights are often negative (character height), hence abs: -12 gives a face 20 high.
    f.height = abs(fontHeight) + 8;
    f.left = CRect(client.left, client.top, client.left + leftWidth, client.top + f.height);
    f.drop = CRect(client.right - dropWidth, client.top, client.right, client.top + f.height);
    // With a client 100 wide, a left bitmap of 4 and a drop button of 16, the middle runs from 4
    // to 84.
    f.middle = CRect(client.left + leftWidth, client.top, client.right - dropWidth, client.top + f.height);
    f.text = client;
    // With a left bitmap 4 wide the text starts at 5 while the indent is 0, and at 10 once the
    // indent is 5.
    f.text.left += textIndent + leftWidth + 1;
    return f;
}

void CSkinComboBox::SetFaceBitmaps(UINT leftId, UINT dropButtonId, UINT middleId)
{
    m_nLeftBitmap = leftId;
    m_nDropBitmap = dropButtonId;
    m_nMiddleBitmap = middleId;
}

void CSkinComboBox::SetListEdgeBitmaps(UINT leftId, UINT rightId, UINT topId, UINT bottomId)
{
    m_nListLeftBitmap = leftId;
    m_nListRightBitmap = rightId;
    m_nListTopBitmap = topId;
    m_nListBottomBitmap = bottomId;
}

void CSkinComboBox::SetFocusItemColors(COLORREF background, COLORREF text)
{
    m_clrFocusBack = background;
    m_clrFocusText = text;
}

void CSkinComboBox::SetItemColors(COLORREF background, COLORREF text)
{
    m_clrItemBack = background;
    m_clrItemText = text;
}

int CSkinComboBox::GetClientWidth() const
{
    CRect r;
    GetClientRect(&r);
    return r.Width();
}

BOOL CSkinComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    dwStyle &= ~0x0Cu;
    // CBS_DROPDOWNLIST has both low type bits set, so it wins over a simple or drop-down type in
    // dwStyle. CBS_HASSTRINGS makes the control keep the texts that DrawItem reads back with
    // GetLBText.
    dwStyle |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
    return CComboBox::Create(dwStyle, rect, pParentWnd, nID);
}

HBITMAP CSkinComboBox::LoadSkinBitmap(UINT id)
{
    // Id 0 means that the part was not set. Each successful load gives a new bitmap, which the
    // caller must delete.
    return id ? ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)) : nullptr;
}

HFONT CSkinComboBox::GetFaceFont() const
{
    // The first font found wins: the one set here, the shared one, the combo's own, then a stock
    // font, so the result can be selected without a test. The caller must not delete it.
    HFONT f = m_hFaceFont;
    if (!f) f = (HFONT)g_sharedFont.m_hObject;
    if (!f) f = (HFONT)SendMessage(WM_GETFONT);
    return f ? f : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

int CSkinComboBox::GetFaceFontHeight() const
{
    // Without a face font the height comes from the settings, not from the font that GetFaceFont
    // returns. It may be negative; the layout takes its absolute value.
    if (!m_hFaceFont && g_fontManager.GetSettings())
        return g_fontManager.GetSettings()->GetCurrentLogFont()->lfHeight;
    LOGFONTA lf{};
    ::GetObjectA(GetFaceFont(), sizeof lf, &lf);
    return lf.lfHeight;
}

void CSkinComboBox::PaintFace(CDC* dc)
{
    HFONT font = GetFaceFont();
    HBITMAP left = LoadSkinBitmap(m_nLeftBitmap);
    HBITMAP drop = LoadSkinBitmap(m_nDropBitmap);
    HBITMAP middle = LoadSkinBitmap(m_nMiddleBitmap);
    CRect client;
    GetClientRect(&client);
    SkinComboFace face = LayoutSkinComboFace(client, GetFaceFontHeight(), GetBitmapSize(left).cx, GetBitmapSize(drop).cx,
                                             g_nComboTextIndent);
    StretchSkinBitmap(dc->m_hDC, left, face.left);
    StretchSkinBitmap(dc->m_hDC, drop, face.drop);
    StretchSkinBitmap(dc->m_hDC, middle, face.middle);

    CString text;
    GetWindowText(text);
    // The old font and background mode are put back below, since the device context may belong to
    // the sender of WM_PRINTCLIENT.
    HGDIOBJ oldFont = ::SelectObject(dc->m_hDC, font);
    int oldMode = ::SetBkMode(dc->m_hDC, TRANSPARENT);
    ::DrawTextA(dc->m_hDC, text, text.GetLength(), &face.text, DT_SINGLELINE | DT_VCENTER);
    ::SetBkMode(dc->m_hDC, oldMode);
    ::SelectObject(dc->m_hDC, oldFont);
    for (HBITMAP b : {left, drop, middle})
        if (b) ::DeleteObject(b);

    // Comes after the face, so an indent changed by the list shows only at the next painting of a
    // face.
    if (m_list.m_hWnd) PaintDropList();
}

void CSkinComboBox::PaintDropList()
{
    // Loaded only for its width, which sets where the row texts start.
    HBITMAP left = LoadSkinBitmap(m_nLeftBitmap);
    int leftWidth = GetBitmapSize(left).cx;
    if (left) ::DeleteObject(left);

    HWND list = m_list.m_hWnd;
    // Draws straight onto the list outside its own WM_PAINT, so the context must be released at
    // the end.
    HDC dc = ::GetDC(list);
    CRect client;
    ::GetClientRect(list, &client);
    // Covers the whole list, including edges and focus colours drawn by DrawItem; the rows below
    // all get the plain item colours.
    HBRUSH back = ::CreateSolidBrush(m_clrItemBack);
    ::FillRect(dc, &client, back);
    ::DeleteObject(back);
    HGDIOBJ oldFont = ::SelectObject(dc, (HFONT)::SendMessageA(list, WM_GETFONT, 0, 0));
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = ::SetTextColor(dc, m_clrItemText);
    int count = m_list.GetCount();
    for (int i = 0; i < count; ++i) {
        CRect item;
        if (m_list.GetItemRect(i, &item) == LB_ERR) continue;
        item.left += leftWidth + 1;
        // Assigned, not added, so repeated paints do not make it grow: a bitmap 4 wide always
        // gives 5. An empty list leaves it unchanged.
        g_nComboTextIndent = leftWidth + 1;
        CString text;
        m_list.GetText(i, text);
        ::DrawTextA(dc, text, text.GetLength(), &item, DT_SINGLELINE | DT_VCENTER);
    }
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(list, dc);
}

void CSkinComboBox::OnPaint()
{
    CPaintDC dc(m_hWnd);
    PaintFace(&dc);
}

LRESULT CSkinComboBox::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC dc;
    dc.Attach((HDC)wParam);
    PaintFace(&dc);
    // The context belongs to the sender, so the wrapper lets go of it before it is destroyed.
    dc.Detach();
    return 0;
}

LRESULT CSkinComboBox::OnCtlColorListBox(WPARAM, LPARAM lParam)
{
    HWND list = (HWND)lParam;
    // Attached once, at the first message that names a list other than the combo itself; Default
    // still supplies the brush.
    if (!m_list.m_hWnd && list && list != m_hWnd) m_list.Attach(list);
    return Default();
}

void CSkinComboBox::OnDestroy()
{
    // The list window belongs to the system's combo control, so only the handle is given up here.
    if (m_list.m_hWnd) m_list.Detach();
    Default();
}

void CSkinComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    LOGFONTA lf{};
    ::GetObjectA(GetFaceFont(), sizeof lf, &lf);
    // A font height of -12 gives rows 16 high, 4 less than the face for the same font.
    mis->itemHeight = (UINT)(abs(lf.lfHeight) + 4);
}

void CSkinComboBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    // Windows passes -1 when there is no item to draw, as in an empty combo.
    if (dis->itemID == (UINT)-1) return;
    HDC dc = dis->hDC;
    const bool focus = (dis->itemState & ODS_FOCUS) != 0;
    HBRUSH back = ::CreateSolidBrush(focus ? m_clrFocusBack : m_clrItemBack);
    ::FillRect(dc, &dis->rcItem, back);
    ::DeleteObject(back);
    COLORREF oldColor = ::SetTextColor(dc, focus ? m_clrFocusText : m_clrItemText);

    // On the drop-down list: its edges.
    HWND list = ::WindowFromDC(dc);
    // Drawing can also be for the combo's own face, or into a memory context that has no window;
    // neither gets edges.
    if (list && list != m_hWnd) {
        CRect lr;
        ::GetClientRect(list, &lr);
        // Each edge spans the whole list, not just this row, and is drawn again with every row
        // because the row's fill has just covered its part. A right edge 3 wide in a list 100 wide
        // goes from 97 to 100.
        auto edge = [&](UINT id, bool vertical, bool atEnd) {
            HBITMAP b = LoadSkinBitmap(id);
            if (!b) return;
            CSize s = GetBitmapSize(b);
            CRect r = vertical ? CRect(atEnd ? lr.right - s.cx : lr.left, lr.top, atEnd ? lr.right : lr.left + s.cx, lr.bottom)
                               : CRect(lr.left, atEnd ? lr.bottom - s.cy : lr.top, lr.right, atEnd ? lr.bottom : lr.top + s.cy);
            StretchSkinBitmap(dc, b, r);
            ::DeleteObject(b);
        };
        edge(m_nListLeftBitmap, true, false);
        edge(m_nListRightBitmap, true, true);
        // The bottom and top edges come only with the last and first row; a single row gets both.
        if ((int)dis->itemID == GetCount() - 1) edge(m_nListBottomBitmap, false, true);
        if (dis->itemID == 0) edge(m_nListTopBitmap, false, false);
    }
    CString text;
    GetLBText((int)dis->itemID, text);
    CRect r = dis->rcItem;
    r.left = dis->rcItem.left + g_nComboTextIndent;
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(dc, (HFONT)SendMessage(WM_GETFONT));
    ::DrawTextA(dc, text, text.GetLength(), &r, DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(dc, oldFont);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldColor);
}
