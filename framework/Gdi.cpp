/*
 * Wraps GDI objects and device contexts in C++ objects that know who has to free the handle. A GDI
 * wrapper gets its handle through Attach, directly or by way of Adopt after a create call, and
 * deletes it in its destructor; a CDC's destructor deletes only a context that the CDC created.
 * Two maps lead from a handle back to its wrapper, and FromHandle makes a temporary for a handle
 * that has none. Drawing and state methods pass on to GDI, while selecting an object returns the
 * previous one as a wrapper, so callers can select it back.
 */
#include "framework/Gdi.h"
#include "framework/HandleMap.h"
#include "framework/Resources.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)

// ---------------------------------------------------------------------------------------------
// Handle maps. They are never destroyed: wrappers that are globals of the program may be
// destroyed after any function-local static, and they still unregister themselves.

namespace {
// Builds the wrapper for a handle that has no permanent one. The system's own type code picks the
// class, so a pen handle gets a CPen; pens have two codes because ExtCreatePen makes its own kind.
// The handle is stored directly, not through Attach, which would register the temporary as
// permanent.
CGdiObject* MakeGdiTemp(HANDLE h)
{
    CGdiObject* o;
    switch (::GetObjectType((HGDIOBJ)h)) {
    case OBJ_BITMAP: o = new CBitmap; break;
    case OBJ_FONT: o = new CFont; break;
    case OBJ_PEN:
    case OBJ_EXTPEN: o = new CPen; break;
    case OBJ_BRUSH: o = new CBrush; break;
    case OBJ_PAL: o = new CPalette; break;
    case OBJ_REGION: o = new CRgn; break;
    default: o = new CGdiObject; break;
    }
    o->m_hObject = (HGDIOBJ)h;
    return o;
}

void FreeGdiTemp(CGdiObject* o)
{
    // Must come before delete: the destructor calls DeleteObject, which would free the handle if
    // the member still held it.
    o->m_hObject = nullptr;  // a temporary never deletes the handle
    delete o;
}

CHandleMap<CGdiObject>& GdiMap()
{
    static auto* map = new CHandleMap<CGdiObject>(MakeGdiTemp, FreeGdiTemp);
    return *map;
}

CHandleMap<CDC>& DCMap() { return AfxWrapperMap<CDC, HDC, &CDC::m_hDC>(); }

// Takes a freshly created handle into an empty wrapper; deletes it if the wrapper is taken.
BOOL Adopt(CGdiObject* o, HGDIOBJ h)
{
    if (!h) return FALSE;
    // Null is ruled out above, so Attach can refuse only because the wrapper holds another handle;
    // the new one would then have no owner.
    if (!o->Attach(h)) {
        ::DeleteObject(h);
        return FALSE;
    }
    return TRUE;
}

HGDIOBJ HandleOf(const CGdiObject* o) { return o ? o->m_hObject : nullptr; }
HDC HandleOf(const CDC* dc) { return dc ? dc->m_hDC : nullptr; }
}

// ---------------------------------------------------------------------------------------------
// CGdiObject

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ h)
{
    // A second handle is refused, since overwriting m_hObject would lose the first without
    // deleting it. On success the wrapper owns h and its destructor deletes it.
    if (!h || m_hObject) return FALSE;
    m_hObject = h;
    GdiMap().SetPermanent(h, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    // Gives the handle and the duty to delete it to the caller. The map entry goes too, so
    // FromHandle no longer finds this wrapper.
    HGDIOBJ h = m_hObject;
    if (h) GdiMap().RemovePermanent(h, this);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    // Detach runs first: GDI may reuse a freed handle value, and the map must not lead it to this
    // wrapper by then. The wrapper is empty afterwards even if the system refuses to delete.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, void* buffer) const
{
    return m_hObject ? ::GetObjectA(m_hObject, size, buffer) : 0;
}

UINT CGdiObject::GetObjectType() const
{
    return m_hObject ? (UINT)::GetObjectType(m_hObject) : 0;
}

BOOL CGdiObject::CreateStockObject(int index)
{
    // Stock objects belong to the system: deleting them later is a harmless no-op.
    if (m_hObject) return FALSE;
    return Attach(::GetStockObject(index));
}

BOOL CGdiObject::UnrealizeObject()
{
    return m_hObject ? ::UnrealizeObject(m_hObject) : FALSE;
}

// A handle with no permanent wrapper gets a temporary, which DeleteTempMap frees, so the returned
// pointer must not be stored for later.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) { return GdiMap().FromHandle(h); }

void CGdiObject::DeleteTempMap() { GdiMap().DeleteTemporaries(); }

// ---------------------------------------------------------------------------------------------
// CBitmap

BOOL CBitmap::LoadBitmap(LPCSTR name)
{
    // Checked before the load, so a taken wrapper costs no handle that Adopt would have to delete
    // again. The creators below that use Adopt test m_hObject for the same reason.
    if (m_hObject) return FALSE;
    return Adopt(this, ::LoadBitmapA(AfxGetResourceHandle(), name));
}

BOOL CBitmap::LoadOEMBitmap(UINT id)
{
    if (m_hObject) return FALSE;
    return Adopt(this, ::LoadBitmapA(nullptr, MAKEINTRESOURCEA(id)));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (m_hObject) return FALSE;
    return Adopt(this, ::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bm)
{
    if (m_hObject || !bm) return FALSE;
    return Adopt(this, ::CreateBitmapIndirect(bm));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    if (m_hObject) return FALSE;
    HDC h = HandleOf(dc);
    // The bitmap takes the format of what is selected in the DC: a fresh memory DC holds a
    // monochrome bitmap, so pass the DC it was made from to get colour.
    if (h) return Adopt(this, ::CreateCompatibleBitmap(h, width, height));
    HDC screen = ::GetDC(nullptr);
    BOOL ok = Adopt(this, ::CreateCompatibleBitmap(screen, width, height));
    ::ReleaseDC(nullptr, screen);
    return ok;
}

BITMAPINFO TopDown32BitmapInfo(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory. At 32 bits per pixel rows need no
    // padding: a width of 100 gives 400 bytes per row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

BOOL CBitmap::CreateTrueColorBitmap(int width, int height)
{
    if (m_hObject || width <= 0 || height <= 0) return FALSE;
    BITMAPINFO info = TopDown32BitmapInfo(width, height);
    // CreateDIBSection needs somewhere to return the pixel address; it is not kept here. The null
    // DC is fine because DIB_RGB_COLORS takes no colours from a DC palette.
    void* bits = nullptr;
    return Adopt(this, ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* dc, int width, int height)
{
    return CreateCompatibleBitmap(dc, width, height);
}

CSize CBitmap::GetSize() const
{
    BITMAP bm = {};
    if (!GetBitmap(&bm)) return CSize();
    return CSize(bm.bmWidth, bm.bmHeight);
}

// ---------------------------------------------------------------------------------------------
// CPalette

BOOL CPalette::CreatePalette(const LOGPALETTE* lp)
{
    if (m_hObject || !lp) return FALSE;
    return Adopt(this, ::CreatePalette(lp));
}

BOOL CPalette::CreateHalftonePalette(CDC* dc)
{
    if (m_hObject) return FALSE;
    return Adopt(this, ::CreateHalftonePalette(HandleOf(dc)));
}

int CPalette::GetEntryCount() const
{
    WORD n = 0;
    // For a palette GetObject writes a 16-bit entry count, hence the WORD.
    if (!GetObject(sizeof n, &n)) return 0;
    return n;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    return m_hObject ? ::GetPaletteEntries((HPALETTE)m_hObject, start, count, entries) : 0;
}

UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries)
{
    return m_hObject ? ::SetPaletteEntries((HPALETTE)m_hObject, start, count, entries) : 0;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF c) const
{
    return m_hObject ? ::GetNearestPaletteIndex((HPALETTE)m_hObject, c) : CLR_INVALID;
}

// ---------------------------------------------------------------------------------------------
// CFont

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                       BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCSTR faceName)
{
    if (m_hObject) return FALSE;
    return Adopt(this, ::CreateFontA(height, width, escapement, orientation, weight, italic,
                                     underline, strikeOut, charSet, outPrecision, clipPrecision,
                                     quality, pitchAndFamily, faceName));
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lf)
{
    if (m_hObject || !lf) return FALSE;
    return Adopt(this, ::CreateFontIndirectA(lf));
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* lf)
{
    if (m_hObject || !lf) return FALSE;
    return Adopt(this, ::CreateFontIndirectW(lf));
}

BOOL CFont::CreatePointFont(int pointSize10, LPCSTR faceName, CDC* dc)
{
    if (m_hObject) return FALSE;
    HDC h = HandleOf(dc);
    HDC screen = h ? nullptr : ::GetDC(nullptr);
    int dpi = ::GetDeviceCaps(h ? h : screen, LOGPIXELSY);
    if (screen) ::ReleaseDC(nullptr, screen);
    LOGFONTA lf = {};
    // pointSize10 counts tenths of a point and an inch has 72 points, hence 720. 90 (9 points) at
    // 96 dpi gives 90 * 96 / 720 = 12, stored as -12; negative means character height without
    // internal leading, positive would mean cell height.
    lf.lfHeight = -MulDiv(pointSize10, dpi, 720);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Cuts a long name to 31 characters plus the terminator. A null name leaves the field empty
    // and the font mapper picks a face from the other fields.
    if (faceName) lstrcpynA(lf.lfFaceName, faceName, LF_FACESIZE);
    return CreateFontIndirect(&lf);
}

// ---------------------------------------------------------------------------------------------
// CBrush, CPen

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    if (m_hObject) return FALSE;
    return Adopt(this, ::CreateSolidBrush(colour));
}

BOOL CBrush::CreateHatchBrush(int index, COLORREF colour)
{
    if (m_hObject) return FALSE;
    return Adopt(this, ::CreateHatchBrush(index, colour));
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    if (m_hObject || !bitmap || !bitmap->m_hObject) return FALSE;
    return Adopt(this, ::CreatePatternBrush((HBITMAP)bitmap->m_hObject));
}

BOOL CBrush::CreateSysColorBrush(int index)
{
    if (m_hObject) return FALSE;
    // The brush belongs to the system, so the DeleteObject that the wrapper issues later has no
    // effect on it.
    return Adopt(this, ::GetSysColorBrush(index));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (m_hObject || !lb) return FALSE;
    return Adopt(this, ::CreateBrushIndirect(lb));
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    if (m_hObject) return FALSE;
    return Adopt(this, ::CreatePen(style, width, colour));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lp)
{
    if (m_hObject || !lp) return FALSE;
    return Adopt(this, ::CreatePenIndirect(lp));
}

// ---------------------------------------------------------------------------------------------
// CRgn

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    if (m_hObject) return FALSE;
    return Adopt(this, ::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT r)
{
    if (!r) return FALSE;
    return CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    if (m_hObject) return FALSE;
    return Adopt(this, ::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT r)
{
    if (!r) return FALSE;
    return CreateEllipticRgn(r->left, r->top, r->right, r->bottom);
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h)
{
    if (m_hObject) return FALSE;
    return Adopt(this, ::CreateRoundRectRgn(x1, y1, x2, y2, w, h));
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (m_hObject || !points || count < 3) return FALSE;
    return Adopt(this, ::CreatePolygonRgn(points, count, fillMode));
}

BOOL CRgn::CreateFromData(const XFORM* xf, int bytes, const RGNDATA* data)
{
    // The data may come from a resource or a file: check that the rectangles it announces are
    // really there before the system reads them.
    if (m_hObject || !data || bytes < (int)sizeof(RGNDATAHEADER)) return FALSE;
    // Read only after bytes has shown that a whole header is there. The int cast above keeps a
    // negative bytes negative, so it is refused too.
    const RGNDATAHEADER& h = data->rdh;
    if (h.iType != RDH_RECTANGLES || h.dwSize < sizeof(RGNDATAHEADER)) return FALSE;
    // With dwSize 32 and nCount 3 the data needs 32 + 3 * 16 = 80 bytes. The 64-bit sum matters:
    // nCount 0x10000000 times 16 would wrap to 0 in 32 bits and pass the test.
    ULONGLONG need = (ULONGLONG)h.dwSize + (ULONGLONG)h.nCount * sizeof(RECT);
    if (need > (ULONGLONG)bytes) return FALSE;
    return Adopt(this, ::ExtCreateRegion(xf, (DWORD)bytes, data));
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    // The result replaces the region this wrapper already holds, so an empty wrapper fails; make
    // any region first, for instance with CreateRectRgn. RGN_COPY uses only a, so b may be null
    // then.
    if (!m_hObject || !HandleOf(a) || (mode != RGN_COPY && !HandleOf(b))) return ERROR;
    return ::CombineRgn((HRGN)m_hObject, (HRGN)a->m_hObject, (HRGN)HandleOf(b), mode);
}

int CRgn::CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    if (!m_hObject || !HandleOf(other)) return FALSE;
    return ::EqualRgn((HRGN)m_hObject, (HRGN)other->m_hObject);
}

int CRgn::OffsetRgn(int dx, int dy)
{
    return m_hObject ? ::OffsetRgn((HRGN)m_hObject, dx, dy) : ERROR;
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    if (m_hObject) ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2);
}

int CRgn::GetRgnBox(LPRECT r) const
{
    return m_hObject ? ::GetRgnBox((HRGN)m_hObject, r) : ERROR;
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return m_hObject ? ::PtInRegion((HRGN)m_hObject, x, y) : FALSE;
}

BOOL CRgn::RectInRegion(LPCRECT r) const
{
    return m_hObject ? ::RectInRegion((HRGN)m_hObject, r) : FALSE;
}

int CRgn::GetRegionData(RGNDATA* data, int bytes) const
{
    if (!m_hObject || bytes < 0) return 0;
    // With data null GDI answers the buffer size needed, so callers can ask once for the size and
    // again for the content.
    return (int)::GetRegionData((HRGN)m_hObject, (DWORD)bytes, data);
}

// ---------------------------------------------------------------------------------------------
// CDC: handle and lifetime

CDC::~CDC()
{
    // Window DCs have detached in their own destructors by now and arrive here with a null handle.
    // Otherwise m_bOwnsDC decides: a created DC is deleted, an attached one is only taken out of
    // the map.
    if (!m_hDC) return;
    if (m_bOwnsDC) DeleteDC();
    else Detach();
}

BOOL CDC::Attach(HDC h)
{
    if (m_hDC || !h) return FALSE;
    m_hDC = h;
    // An attached DC counts as borrowed; the creators set the flag after this call.
    m_bOwnsDC = false;
    DCMap().SetPermanent(h, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h) DCMap().RemovePermanent(h, this);
    m_hDC = nullptr;
    m_bOwnsDC = false;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC) return FALSE;
    // Deletes whatever is attached without asking m_bOwnsDC, so it is for DCs from a create call,
    // not for those from GetDC.
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    if (m_hDC) return FALSE;
    // A null dc gives a memory DC matching the screen. Its first bitmap is 1 x 1 monochrome, so
    // select a real one before drawing.
    HDC h = ::CreateCompatibleDC(HandleOf(dc));
    if (!h) return FALSE;
    Attach(h);
    // Has to follow Attach, which resets the flag to false; in the other order the destructor
    // would not delete the DC.
    m_bOwnsDC = true;
    return TRUE;
}

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* init)
{
    if (m_hDC) return FALSE;
    HDC h = ::CreateDCA(driver, device, output, init);
    if (!h) return FALSE;
    Attach(h);
    m_bOwnsDC = true;
    return TRUE;
}

CDC* CDC::FromHandle(HDC h) { return DCMap().FromHandle(h); }

void CDC::DeleteTempMap() { DCMap().DeleteTemporaries(); }

// ---------------------------------------------------------------------------------------------
// CDC: selection

CGdiObject* CDC::SelectHandle(HGDIOBJ h)
{
    if (!m_hDC || !h) return nullptr;
    if (::GetObjectType(h) == OBJ_REGION) {
        ::SelectClipRgn(m_hDC, (HRGN)h);
        return nullptr;  // regions are copied into the DC: there is no previous object
    }
    HGDIOBJ old = ::SelectObject(m_hDC, h);
    if (!old || old == HGDI_ERROR) return nullptr;
    // The caller should select this back before deleting its own object. It may be a temporary
    // that lives only until DeleteTempMap.
    return CGdiObject::FromHandle(old);
}

CGdiObject* CDC::SelectObject(CGdiObject* obj) { return SelectHandle(HandleOf(obj)); }

int CDC::SelectObject(CRgn* rgn)
{
    if (!m_hDC || !HandleOf(rgn)) return ERROR;
    return ::SelectClipRgn(m_hDC, (HRGN)rgn->m_hObject);
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectHandle(::GetStockObject(index)); }

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    if (!m_hDC) return nullptr;
    // Nothing is selected for a null or empty palette; the current one comes back, so a caller
    // that restores it later still works.
    if (!HandleOf(palette)) return GetCurrentPalette();
    HPALETTE old = ::SelectPalette(m_hDC, (HPALETTE)palette->m_hObject, forceBackground);
    return old ? CPalette::FromHandle(old) : nullptr;
}

UINT CDC::RealizePalette() { return m_hDC ? ::RealizePalette(m_hDC) : GDI_ERROR; }

CPen* CDC::GetCurrentPen() const
{
    return m_hDC ? CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)) : nullptr;
}

CBrush* CDC::GetCurrentBrush() const
{
    return m_hDC ? CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)) : nullptr;
}

CFont* CDC::GetCurrentFont() const
{
    return m_hDC ? CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return m_hDC ? CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)) : nullptr;
}

CPalette* CDC::GetCurrentPalette() const
{
    return m_hDC ? CPalette::FromHandle((HPALETTE)::GetCurrentObject(m_hDC, OBJ_PAL)) : nullptr;
}

int CDC::SelectClipRgn(CRgn* rgn)
{
    // A null or empty region passes a null handle, which removes the clipping region altogether.
    return ::SelectClipRgn(m_hDC, (HRGN)HandleOf(rgn));
}

int CDC::SelectClipRgn(CRgn* rgn, int mode)
{
    return ::ExtSelectClipRgn(m_hDC, (HRGN)HandleOf(rgn), mode);
}

// ---------------------------------------------------------------------------------------------
// CDC: state

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
// A positive value is one returned by SaveDC; a negative one counts back, so -1 means the latest
// save. Later saves are dropped as well.
BOOL CDC::RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
COLORREF CDC::SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
COLORREF CDC::SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
UINT CDC::SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }
int CDC::SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
int CDC::SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
int CDC::SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }

CPoint CDC::SetBrushOrg(int x, int y)
{
    // Preset to zero so a failed call returns (0, 0) rather than stray stack values; the other
    // origin and position methods do the same.
    POINT old = {};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old = {};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::GetViewportOrg() const
{
    POINT p = {};
    ::GetViewportOrgEx(m_hDC, &p);
    return CPoint(p);
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    POINT old = {};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return CPoint(old);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old = {};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

BOOL CDC::DPtoLP(LPPOINT points, int count) const { return ::DPtoLP(m_hDC, points, count); }
BOOL CDC::LPtoDP(LPPOINT points, int count) const { return ::LPtoDP(m_hDC, points, count); }

// ---------------------------------------------------------------------------------------------
// CDC: clipping

int CDC::GetClipBox(LPRECT r) const { return ::GetClipBox(m_hDC, r); }

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT r) const { return ::RectVisible(m_hDC, r); }

// ---------------------------------------------------------------------------------------------
// CDC: bit transfers

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, w, h, HandleOf(src), xSrc, ySrc, rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                     DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, w, h, HandleOf(src), xSrc, ySrc, wSrc, hSrc, rop);
}

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }

COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }

// ---------------------------------------------------------------------------------------------
// CDC: shapes

void CDC::FillRect(LPCRECT r, CBrush* brush)
{
    if (HandleOf(brush)) ::FillRect(m_hDC, r, (HBRUSH)brush->m_hObject);
}

void CDC::FrameRect(LPCRECT r, CBrush* brush)
{
    if (HandleOf(brush)) ::FrameRect(m_hDC, r, (HBRUSH)brush->m_hObject);
}

void CDC::InvertRect(LPCRECT r) { ::InvertRect(m_hDC, r); }

void CDC::FillSolidRect(LPCRECT r, COLORREF c)
{
    // ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour, so no
    // brush has to be created. The old colour is put back because later text output uses it too.
    COLORREF old = ::SetBkColor(m_hDC, c);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int w, int h, COLORREF c)
{
    // Right and bottom edges aren't painted, so x 10 and w 5 cover columns 10 to 14.
    RECT r = {x, y, x + w, y + h};
    FillSolidRect(&r, c);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight)
{
    // The first two strips stop one pixel short, and the last two run the full side. With w 10 and
    // h 5 at (0, 0), the top covers x 0 to 8 and the right side x 9, y 0 to 4, so the top right
    // and bottom left corners take bottomRight.
    FillSolidRect(x, y, w - 1, 1, topLeft);
    FillSolidRect(x, y, 1, h - 1, topLeft);
    FillSolidRect(x + w - 1, y, 1, h, bottomRight);
    FillSolidRect(x, y + h - 1, w, 1, bottomRight);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int w, int h)
{
    return ::RoundRect(m_hDC, x1, y1, x2, y2, w, h);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
BOOL CDC::Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
void CDC::DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
BOOL CDC::DrawEdge(LPRECT r, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, r, edge, flags); }

BOOL CDC::DrawFrameControl(LPRECT r, UINT type, UINT state)
{
    return ::DrawFrameControl(m_hDC, r, type, state);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

CPoint CDC::MoveTo(int x, int y)
{
    POINT old = {};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

// Draws from the current position up to but not including (x, y), then makes that point the
// current position.
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

CPoint CDC::GetCurrentPosition() const
{
    POINT p = {};
    ::GetCurrentPositionEx(m_hDC, &p);
    return CPoint(p);
}

// ---------------------------------------------------------------------------------------------
// CDC: text

int CDC::DrawText(LPCSTR text, int count, LPRECT r, UINT format)
{
    if (!text) return 0;
    // With DT_MODIFYSTRING the system would write the shortened text (up to four bytes longer)
    // into the caller's buffer, which is constant here.
    return ::DrawTextA(m_hDC, text, count, r, format & ~(UINT)DT_MODIFYSTRING);
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count)
{
    if (!text) return FALSE;
    if (count < 0) count = lstrlenA(text);
    return ::TextOutA(m_hDC, x, y, text, count);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT r, LPCSTR text, UINT count, const INT* dx)
{
    // A null text forces count to 0, so the call can still paint the rectangle with ETO_OPAQUE, as
    // FillSolidRect does.
    return ::ExtTextOutA(m_hDC, x, y, options, r, text, text ? count : 0, dx);
}

CSize CDC::GetTextExtent(LPCSTR text, int count) const
{
    SIZE s = {};
    if (text) {
        if (count < 0) count = lstrlenA(text);
        ::GetTextExtentPoint32A(m_hDC, text, count, &s);
    }
    return CSize(s);
}

BOOL CDC::GetTextMetrics(TEXTMETRICA* tm) const { return ::GetTextMetricsA(m_hDC, tm); }

int CDC::GetTextFace(int count, LPSTR face) const { return ::GetTextFaceA(m_hDC, count, face); }

int CDC::GetTextFace(CString& face) const
{
    char buf[LF_FACESIZE] = {};
    int n = ::GetTextFaceA(m_hDC, LF_FACESIZE, buf);
    face = buf;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Window DCs

CPaintDC::CPaintDC(HWND wnd) : m_hWnd(wnd)
{
    // BeginPaint belongs to WM_PAINT handling: it marks the update region as painted, and m_ps
    // must live until EndPaint takes it.
    Attach(::BeginPaint(wnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // The wrapper lets go before EndPaint releases the DC, so the map holds no dead handle and
    // ~CDC finds nothing to do.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(HWND wnd) : m_hWnd(wnd)
{
    Attach(::GetDC(wnd));
}

CClientDC::~CClientDC()
{
    // A DC from GetDC goes back with ReleaseDC, not DeleteDC; Detach first empties the wrapper so
    // ~CDC leaves it alone.
    if (HDC h = Detach()) ::ReleaseDC(m_hWnd, h);
}

CWindowDC::CWindowDC(HWND wnd) : m_hWnd(wnd)
{
    // Unlike a client DC this one covers the whole window, with (0, 0) at the window's corner, so
    // caption and borders can be painted.
    Attach(::GetWindowDC(wnd));
}

CWindowDC::~CWindowDC()
{
    if (HDC h = Detach()) ::ReleaseDC(m_hWnd, h);
}
