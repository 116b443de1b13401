#pragma once
#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/Object.h"

class CDC;

// GDI objects. A wrapper holds one handle in m_hObject and deletes it when the wrapper is
// destroyed (or on DeleteObject); Detach hands the handle back without deleting it. A wrapper
// that holds a handle is found again by FromHandle; a handle held by no wrapper (stock objects,
// objects selected by other code) gets a temporary wrapper of its own type (a CBitmap for a
// bitmap, a CFont for a font, ...), which is the same object for the same handle until the
// thread frees its temporaries (AfxDeleteTempMaps) and which never deletes the handle.
//
// The accessors need a real object: call them through a pointer only once it is known not to be
// null (SelectObject and friends accept null pointers and then do nothing).
class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    // Takes ownership of h. FALSE (and nothing changes) when h is null or the wrapper already
    // holds a handle.
    BOOL Attach(HGDIOBJ h);
    // Gives the handle up without deleting it.
    HGDIOBJ Detach();
    // Deletes the held object; FALSE when there was none or the system refused.
    BOOL DeleteObject();
    // GetObject of the held handle: bytes written (0 when empty).
    int GetObject(int size, void* buffer) const;
    // OBJ_BITMAP, OBJ_FONT, ... of the held handle (0 when empty).
    UINT GetObjectType() const;
    BOOL CreateStockObject(int index);
    BOOL UnrealizeObject();

    static CGdiObject* FromHandle(HGDIOBJ h);
    // Frees this thread's temporary GDI wrappers only.
    static void DeleteTempMap();
};

// The header of a w x h bitmap of 32 bits a pixel, top row first.
BITMAPINFO TopDown32BitmapInfo(int width, int height);

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
    static CBitmap* FromHandle(HBITMAP h) { return (CBitmap*)CGdiObject::FromHandle(h); }

    // From the module's resources (screen-depth bitmap).
    BOOL LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEA(id)); }
    BOOL LoadBitmap(LPCSTR name);
    BOOL LoadOEMBitmap(UINT id);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateBitmapIndirect(const BITMAP* bm);
    // A bitmap in the format of dc's device (for a memory DC: of the bitmap selected into it,
    // which is monochrome until a colour bitmap is selected).
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateDiscardableBitmap(CDC* dc, int width, int height);
    // A 32-bit colour bitmap of its own format (a top-down DIB section), for drawing off
    // screen: drawing into it never asks the display for its format.
    BOOL CreateTrueColorBitmap(int width, int height);
    int GetBitmap(BITMAP* bm) const { return GetObject(sizeof(BITMAP), bm); }
    CSize GetSize() const;
};

// An empty palette (no handle) can still be selected: CDC::SelectPalette then changes nothing.
class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    operator HPALETTE() const { return (HPALETTE)m_hObject; }
    static CPalette* FromHandle(HPALETTE h) { return (CPalette*)CGdiObject::FromHandle(h); }

    BOOL CreatePalette(const LOGPALETTE* lp);
    BOOL CreateHalftonePalette(CDC* dc);
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
    UINT GetNearestPaletteIndex(COLORREF c) const;
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    operator HFONT() const { return (HFONT)m_hObject; }
    static CFont* FromHandle(HFONT h) { return (CFont*)CGdiObject::FromHandle(h); }

    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight,
                    BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                    BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCSTR faceName);
    BOOL CreateFontIndirect(const LOGFONTA* lf);
    // The wide form keeps a Korean face name intact whatever the ANSI code page is.
    BOOL CreateFontIndirect(const LOGFONTW* lf);
    // height in tenths of a point for the screen (or dc).
    BOOL CreatePointFont(int pointSize10, LPCSTR faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONTA* lf) const { return GetObject(sizeof(LOGFONTA), lf); }
};

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    CBrush(int hatchIndex, COLORREF colour) { CreateHatchBrush(hatchIndex, colour); }
    explicit CBrush(CBitmap* pattern) { CreatePatternBrush(pattern); }
    operator HBRUSH() const { return (HBRUSH)m_hObject; }
    static CBrush* FromHandle(HBRUSH h) { return (CBrush*)CGdiObject::FromHandle(h); }

    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateHatchBrush(int index, COLORREF colour);
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateSysColorBrush(int index);
    BOOL CreateBrushIndirect(const LOGBRUSH* lb);
    int GetLogBrush(LOGBRUSH* lb) const { return GetObject(sizeof(LOGBRUSH), lb); }
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    operator HPEN() const { return (HPEN)m_hObject; }
    static CPen* FromHandle(HPEN h) { return (CPen*)CGdiObject::FromHandle(h); }

    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL CreatePenIndirect(const LOGPEN* lp);
    int GetLogPen(LOGPEN* lp) const { return GetObject(sizeof(LOGPEN), lp); }
};

class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    operator HRGN() const { return (HRGN)m_hObject; }
    static CRgn* FromHandle(HRGN h) { return (CRgn*)CGdiObject::FromHandle(h); }

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT r);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT r);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    // A region from RGNDATA (a resource or a saved shape); bytes is the size of the data.
    BOOL CreateFromData(const XFORM* xf, int bytes, const RGNDATA* data);
    // The region this wrapper holds becomes a combination of a and b (it must already hold a
    // region, e.g. an empty rectangle one). Result: NULLREGION/SIMPLEREGION/COMPLEXREGION or
    // ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* src);
    BOOL EqualRgn(const CRgn* other) const;
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT r) { SetRectRgn(r->left, r->top, r->right, r->bottom); }
    int GetRgnBox(LPRECT r) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(LPCRECT r) const;
    // Size needed when data is null, else the bytes written (0 on failure).
    int GetRegionData(RGNDATA* data, int bytes) const;
};

// Device contexts. A CDC holds an HDC; it deletes a DC it created (CreateCompatibleDC) and
// never one it was only attached to. A DC held by a wrapper is found again by FromHandle; any
// other DC gets a temporary wrapper (same object until AfxDeleteTempMaps; never deletes the
// DC).
class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    // Wraps a DC made elsewhere (not deleted by this wrapper). FALSE when h is null or the
    // wrapper already holds a DC.
    BOOL Attach(HDC h);
    HDC Detach();
    // Deletes the held DC (whoever made it).
    BOOL DeleteDC();
    // A memory DC compatible with dc (null: the screen), owned by this wrapper.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* init);

    static CDC* FromHandle(HDC h);
    static void DeleteTempMap();

    // Selection. Each returns the object that was selected before, as the wrapper that holds
    // it or a temporary of its type; null when the call failed or the argument was null.
    CGdiObject* SelectObject(CGdiObject* obj);
    CPen* SelectObject(CPen* pen) { return (CPen*)SelectObject((CGdiObject*)pen); }
    CBrush* SelectObject(CBrush* brush) { return (CBrush*)SelectObject((CGdiObject*)brush); }
    CFont* SelectObject(CFont* font) { return (CFont*)SelectObject((CGdiObject*)font); }
    CBitmap* SelectObject(CBitmap* bitmap) { return (CBitmap*)SelectObject((CGdiObject*)bitmap); }
    // A region becomes the clipping region (copied): SIMPLEREGION, ... or ERROR.
    int SelectObject(CRgn* rgn);
    CGdiObject* SelectStockObject(int index);
    // An empty palette (or null) changes nothing and answers with the palette already
    // selected, so the usual "select, draw, select the old one back" sequence stays harmless.
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;
    int SelectClipRgn(CRgn* rgn);
    int SelectClipRgn(CRgn* rgn, int mode);

    // State.
    int SaveDC();
    BOOL RestoreDC(int saved);
    int GetDeviceCaps(int index) const;
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const;
    UINT SetTextAlign(UINT flags);
    int SetROP2(int mode);
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
    int SetMapMode(int mode);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    BOOL DPtoLP(LPPOINT points, int count = 1) const;
    BOOL LPtoDP(LPPOINT points, int count = 1) const;
    BOOL DPtoLP(LPRECT r) const { return DPtoLP((LPPOINT)r, 2); }
    BOOL LPtoDP(LPRECT r) const { return LPtoDP((LPPOINT)r, 2); }

    // Clipping.
    int GetClipBox(LPRECT r) const;
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT r) const;

    // Bit transfers. src may be null for raster operations that use no source (WHITENESS, ...).
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                    DWORD rop);
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }
    COLORREF SetPixel(int x, int y, COLORREF c);
    COLORREF SetPixel(POINT p, COLORREF c) { return SetPixel(p.x, p.y, c); }

    // Shapes.
    void FillRect(LPCRECT r, CBrush* brush);
    void FrameRect(LPCRECT r, CBrush* brush);
    void InvertRect(LPCRECT r);
    // Fills with one colour; the background colour is left as it was.
    void FillSolidRect(LPCRECT r, COLORREF c);
    void FillSolidRect(int x, int y, int w, int h, COLORREF c);
    // A one-pixel frame: top and left in topLeft, bottom and right in bottomRight.
    void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int w, int h);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    BOOL Polygon(const POINT* points, int count);
    BOOL Polyline(const POINT* points, int count);
    void DrawFocusRect(LPCRECT r);
    BOOL DrawEdge(LPRECT r, UINT edge, UINT flags);
    BOOL DrawFrameControl(LPRECT r, UINT type, UINT state);
    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    // Draws up to, not including, the end point.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;

    // Text. count -1 means up to the terminating zero. The caller's text is never written to:
    // DT_MODIFYSTRING is ignored.
    int DrawText(LPCSTR text, int count, LPRECT r, UINT format);
    int DrawText(const CString& text, LPRECT r, UINT format)
    {
        return DrawText(text.GetString(), text.GetLength(), r, format);
    }
    BOOL TextOut(int x, int y, LPCSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, LPCSTR text, UINT count,
                    const INT* dx = nullptr);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, const CString& text,
                    const INT* dx = nullptr)
    {
        return ExtTextOut(x, y, options, r, text, (UINT)text.GetLength(), dx);
    }
    CSize GetTextExtent(LPCSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextMetrics(TEXTMETRICA* tm) const;
    int GetTextFace(int count, LPSTR face) const;
    int GetTextFace(CString& face) const;

protected:
    bool m_bOwnsDC = false;  // made by this object: deleted with it

private:
    // Not an overload of SelectObject: any pointer would convert to a handle.
    CGdiObject* SelectHandle(HGDIOBJ h);
};

// BeginPaint/EndPaint for a window.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(HWND wnd);
    template <class W> explicit CPaintDC(W* wnd) : CPaintDC(wnd->m_hWnd) {}
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

// GetDC/ReleaseDC of a window's client area; a null window gives the screen.
class CClientDC : public CDC {
public:
    explicit CClientDC(HWND wnd);
    template <class W> explicit CClientDC(W* wnd) : CClientDC(wnd ? wnd->m_hWnd : (HWND) nullptr) {}
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// GetWindowDC/ReleaseDC of a whole window; a null window gives the screen.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(HWND wnd);
    template <class W> explicit CWindowDC(W* wnd) : CWindowDC(wnd ? wnd->m_hWnd : (HWND) nullptr) {}
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
