/*
 * Draws a list header by itself and keeps its column widths in the profile. Painting collects the
 * item rectangles from the control but takes the captions from the string table, then hands both
 * to the painter with the sort column. Loading goes through Serialize, which reports its outcome
 * only in m_bWidthsApplied; LoadSavedWidths clears that flag, runs the archive and returns it.
 */
#include "controls/SortHeaderCtrl.h"
#include "controls/FontManager.h"
#include "controls/SkinBitmap.h"
#include "framework/Archive.h"
#include "framework/App.h"
#include "res/bitmaps.h"

BOOL g_bSearchMode = FALSE;

IMPLEMENT_DYNAMIC(CSortHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CSortHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSortHeaderCtrl::CSortHeaderCtrl()
{
    // A strip that is missing paints the button face colour instead.
    m_bmpLeft.LoadBitmap(IDB_HEADER_LEFT);
    m_bmpMiddle.LoadBitmap(IDB_HEADER_MIDDLE);
    m_bmpRight.LoadBitmap(IDB_HEADER_RIGHT);
}

void CSortHeaderCtrl::SetSortArrow(int nColumn, BOOL bAscending)
{
    m_nSortColumn = nColumn;
    m_bSortAscending = bAscending;
    // Without a window the values are only stored; the first paint picks them up.
    if (m_hWnd) Invalidate(TRUE);
}

CString CSortHeaderCtrl::GetColumnCaption(int nColumn) const
{
    CString caption;
    UINT id = HeaderCaptionId(m_nListKind, m_bSearchLayout, g_bSearchMode, nColumn);
    // An id of 0 means no caption, and the column stays blank.
    if (id) caption.LoadString(id);
    return caption;
}

void CSortHeaderCtrl::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Without a window a count of 0 is stored and no widths follow.
        int count = m_hWnd ? GetItemCount() : 0;
        ar << count;
        for (int i = 0; i < count; ++i) {
            HDITEMA item = {};
            item.mask = HDI_WIDTH;
            GetItem(i, &item);
            ar << item.cxy;
        }
        return;
    }
    // The rest of the value as one block: only a whole, matching, plausible value is used.
    m_bWidthsApplied = FALSE;
    CMemFile* file = ar.GetFile();
    if (!file || !m_hWnd) return;
    ULONGLONG left = file->GetLength() - file->GetPosition();
    std::vector<BYTE> bytes((size_t)left);
    UINT got = left ? ar.Read(bytes.data(), (UINT)left) : 0;
    std::vector<int> widths;
    // Unusable data leaves before the first SetItem, so the widths are never half applied and the
    // flag stays FALSE.
    if (!ParseHeaderWidths(bytes.data(), got, GetItemCount(), widths)) return;
    ApplyColumnWidths(widths);
    m_bWidthsApplied = TRUE;
}

void CSortHeaderCtrl::ApplyColumnWidths(const std::vector<int>& widths)
{
    for (size_t i = 0; i < widths.size(); ++i) {
        HDITEMA item = {};
        item.mask = HDI_WIDTH;
        item.cxy = widths[i];
        SetItem((int)i, &item);
    }
}

BOOL CSortHeaderCtrl::LoadSavedWidths(const CProfile& profile, UINT nControlId)
{
    // Cleared here too, because a missing or empty entry never reaches Serialize and must not
    // return an earlier load's result.
    m_bWidthsApplied = FALSE;
    CString entry;
    entry.Format("%d", (int)nControlId);
    BYTE* data = nullptr;
    UINT size = 0;
    if (!profile.GetBinary(HEADER_WIDTHS_SECTION, entry, &data, &size)) return FALSE;
    if (size > 0) {
        CMemFile file(data, size);
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        ar.Close();
        if (m_hWnd) Invalidate(TRUE);
    }
    // The archive and the memory file ended with the block above, so nothing reads these bytes any
    // more.
    delete[] data;
    return m_bWidthsApplied;
}

BOOL CSortHeaderCtrl::LoadSavedWidths(UINT nControlId)
{
    CWinApp* app = AfxGetApp();
    return app ? LoadSavedWidths(app->GetProfile(), nControlId) : FALSE;
}

void CSortHeaderCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // CPaintDC has already validated the window, so leaving without drawing does not bring
    // WM_PAINT back.
    if (client.Width() <= 0 || client.Height() <= 0) return;

    // Everything goes to a back buffer and reaches the screen in one copy: no flicker while the
    // list is resized or sorted.
    CBufferDC buffer(&paint, client);
    if (!buffer.m_hDC) return;

    std::vector<HeaderColumn> columns;
    int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        HeaderColumn c;
        GetItemRect(i, &c.rect);
        c.caption = GetColumnCaption(i);
        columns.push_back(c);
    }
    HeaderSkin skin;
    skin.left = &m_bmpLeft;
    skin.middle = &m_bmpMiddle;
    skin.right = &m_bmpRight;
    // The shared font wins once it has been created; until then the header's own font is used.
    CFont* font = g_sharedFont.m_hObject ? &g_sharedFont : GetFont();
    PaintSortHeader(buffer, client, columns, HeaderCaptionFormat(m_nListKind), m_nSortColumn,
                    m_bSortAscending, skin, font);
}
