/*
 * Keeps an image list handle together with the wrapper that owns it, and forwards drawing, editing
 * and dragging to the system's ImageList_ functions. Both Create overloads end in Attach, which
 * records the wrapper as the handle's permanent one, so FromHandle finds it again; Detach undoes
 * this and DeleteImageList builds on it. Calls on an empty wrapper fail with FALSE, -1, 0, null or
 * CLR_NONE instead of reaching the system. The static drag calls need no wrapper, because the
 * system keeps the drag image itself.
 */
#include "framework/ImageList.h"
#include "framework/HandleMap.h"
#include "framework/Resources.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace {
// When the map frees a temporary it clears m_hImageList before the delete, so the destructor finds
// nothing to destroy and the foreign list survives.
CHandleMap<CImageList>& ListMap() { return AfxWrapperMap<CImageList, HIMAGELIST, &CImageList::m_hImageList>(); }

// Null for a null wrapper as well as for one without a bitmap, so callers cover both cases with
// one test.
HBITMAP BitmapOf(const CBitmap* b) { return b ? (HBITMAP)b->m_hObject : nullptr; }
HDC DCOf(const CDC* dc) { return dc ? dc->m_hDC : nullptr; }
}

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // Taking a second list would lose the only record of the first, which would then leak.
    if (m_hImageList) return FALSE;
    HIMAGELIST h = ImageList_Create(cx, cy, flags, initial, grow);
    if (!h) return FALSE;
    Attach(h);
    return TRUE;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask)
{
    if (m_hImageList) return FALSE;
    // The system derives the image count from the bitmap's width: 64 pixels with cx 16 give four
    // images.
    HIMAGELIST h = ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(bitmapId), cx,
                                        grow, mask, IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (!h) return FALSE;
    Attach(h);
    return TRUE;
}

BOOL CImageList::Attach(HIMAGELIST h)
{
    if (!h || m_hImageList) return FALSE;
    m_hImageList = h;
    // FromHandle looks at permanent entries first, so this wrapper now wins over a temporary made
    // earlier for the same handle.
    ListMap().SetPermanent((HANDLE)h, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    // Passing this removes the entry only if it names this wrapper; detaching a temporary leaves
    // another wrapper's entry alone.
    if (h) ListMap().RemovePermanent((HANDLE)h, this);
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList) return FALSE;
    // Detach runs first, so the map has dropped the handle before it dies and its value can be
    // reused. The wrapper ends up empty even if the destroy fails.
    return ImageList_Destroy(Detach());
}

CImageList* CImageList::FromHandle(HIMAGELIST h) { return ListMap().FromHandle((HANDLE)h); }

void CImageList::DeleteTempMap() { ListMap().DeleteTemporaries(); }

int CImageList::GetImageCount() const
{
    return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0;
}

BOOL CImageList::GetImageInfo(int image, IMAGEINFO* info) const
{
    return m_hImageList ? ImageList_GetImageInfo(m_hImageList, image, info) : FALSE;
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const
{
    return m_hImageList ? ImageList_GetIconSize(m_hImageList, cx, cy) : FALSE;
}

COLORREF CImageList::SetBkColor(COLORREF c)
{
    // CLR_NONE is also the normal answer for a list with a transparent background, so it doesn't
    // prove failure.
    return m_hImageList ? ImageList_SetBkColor(m_hImageList, c) : CLR_NONE;
}

COLORREF CImageList::GetBkColor() const
{
    return m_hImageList ? ImageList_GetBkColor(m_hImageList) : CLR_NONE;
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask)
{
    if (!m_hImageList || !BitmapOf(bitmap)) return -1;
    return ImageList_Add(m_hImageList, BitmapOf(bitmap), BitmapOf(mask));
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask)
{
    if (!m_hImageList || !BitmapOf(bitmap)) return -1;
    // The system blackens the masked pixels of the bitmap it is given: hand it a copy, so the
    // caller's bitmap (often drawn elsewhere as well) keeps its colours.
    HBITMAP copy = (HBITMAP)CopyImage(BitmapOf(bitmap), IMAGE_BITMAP, 0, 0, 0);
    if (!copy) return -1;
    int index = ImageList_AddMasked(m_hImageList, copy, mask);
    ::DeleteObject(copy);
    return index;
}

int CImageList::Add(HICON icon)
{
    if (!m_hImageList || !icon) return -1;
    // The list stores its own copy of the image; the caller still owns the icon.
    return ImageList_AddIcon(m_hImageList, icon);
}

BOOL CImageList::Replace(int image, CBitmap* bitmap, CBitmap* mask)
{
    if (!m_hImageList || !BitmapOf(bitmap)) return FALSE;
    return ImageList_Replace(m_hImageList, image, BitmapOf(bitmap), BitmapOf(mask));
}

int CImageList::Replace(int image, HICON icon)
{
    if (!m_hImageList || !icon) return -1;
    // An image index of -1 appends the icon instead of replacing one.
    return ImageList_ReplaceIcon(m_hImageList, image, icon);
}

BOOL CImageList::Remove(int image)
{
    // Later images move down by one: after removing 2 from a list of five, old 3 and 4 are 2 and
    // 3. An index of -1 removes them all.
    return m_hImageList ? ImageList_Remove(m_hImageList, image) : FALSE;
}

BOOL CImageList::SetOverlayImage(int image, int overlay)
{
    return m_hImageList ? ImageList_SetOverlayImage(m_hImageList, image, overlay) : FALSE;
}

HICON CImageList::ExtractIcon(int image) const
{
    // This makes a new icon, which the caller must release with DestroyIcon.
    return m_hImageList ? ImageList_GetIcon(m_hImageList, image, ILD_NORMAL) : nullptr;
}

BOOL CImageList::Draw(CDC* dc, int image, POINT p, UINT style)
{
    if (!m_hImageList || !DCOf(dc)) return FALSE;
    return ImageList_Draw(m_hImageList, image, dc->m_hDC, p.x, p.y, style);
}

BOOL CImageList::DrawIndirect(CDC* dc, int image, POINT p, SIZE size, POINT origin, UINT style,
                              DWORD rop, COLORREF bk, COLORREF fg)
{
    if (!m_hImageList || !DCOf(dc)) return FALSE;
    // Zeroed so that the fields not set below have no effect. For a 16 x 16 image, origin (8, 0)
    // with size 8 x 16 draws its right half.
    IMAGELISTDRAWPARAMS params = {};
    params.cbSize = sizeof params;
    params.himl = m_hImageList;
    params.i = image;
    params.hdcDst = dc->m_hDC;
    params.x = p.x;
    params.y = p.y;
    params.cx = size.cx;
    params.cy = size.cy;
    params.xBitmap = origin.x;
    params.yBitmap = origin.y;
    params.rgbBk = bk;
    params.rgbFg = fg;
    params.fStyle = style;
    params.dwRop = rop;
    return ImageList_DrawIndirect(&params);
}

BOOL CImageList::DrawIndirect(IMAGELISTDRAWPARAMS* params)
{
    if (!m_hImageList || !params) return FALSE;
    // Overwrites the caller's himl; the other fields, cbSize included, must already be filled in.
    params->himl = m_hImageList;
    return ImageList_DrawIndirect(params);
}

BOOL CImageList::DrawEx(CDC* dc, int image, POINT p, SIZE size, COLORREF bk, COLORREF fg, UINT style)
{
    if (!m_hImageList || !DCOf(dc)) return FALSE;
    return ImageList_DrawEx(m_hImageList, image, dc->m_hDC, p.x, p.y, size.cx, size.cy, bk, fg, style);
}

BOOL CImageList::BeginDrag(int image, CPoint hotSpot)
{
    // Starts the drag sequence: DragEnter, DragMove and DragLeave follow, and EndDrag closes it.
    // The hot spot is relative to the image's upper left corner.
    return m_hImageList ? ImageList_BeginDrag(m_hImageList, image, hotSpot.x, hotSpot.y) : FALSE;
}

BOOL CImageList::DragEnter(HWND lock, CPoint p) { return ImageList_DragEnter(lock, p.x, p.y); }
BOOL CImageList::DragMove(CPoint p) { return ImageList_DragMove(p.x, p.y); }
BOOL CImageList::DragShowNolock(BOOL show) { return ImageList_DragShowNolock(show); }
BOOL CImageList::DragLeave(HWND lock) { return ImageList_DragLeave(lock); }
void CImageList::EndDrag() { ImageList_EndDrag(); }

BOOL CImageList::SetDragCursorImage(int image, CPoint hotSpot)
{
    // Combines this image with the current drag image, so BeginDrag must come first.
    return m_hImageList ? ImageList_SetDragCursorImage(m_hImageList, image, hotSpot.x, hotSpot.y)
                        : FALSE;
}

CImageList* CImageList::GetDragImage(LPPOINT p, LPPOINT hotSpot)
{
    // With no drag under way the handle is null, and so is the result.
    return FromHandle(ImageList_GetDragImage(p, hotSpot));
}
