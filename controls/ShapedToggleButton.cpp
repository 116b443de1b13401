/*
 * Shows one frame of a vertical strip in a window trimmed to a mask. CreateShaped loads the strip
 * first, because the window's size comes from it, and stores the mask id for OnCreate, which runs
 * inside Create. Mouse handlers and setters only change the state fields and invalidate; painting
 * works out the frame from those fields through GetShownFrame.
 */
#include "controls/ShapedToggleButton.h"
#include "controls/MaskRegion.h"
#include "controls/SkinBitmap.h"
#include "controls/SkinStrip.h"
#include <vector>

IMPLEMENT_DYNAMIC(CShapedToggleButton, CWnd)

BEGIN_MESSAGE_MAP(CShapedToggleButton, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CShapedToggleButton::~CShapedToggleButton()
{
    // Destroyed here, while the members still exist for messages sent during destruction.
    if (m_hWnd) DestroyWindow();
}

BOOL CShapedToggleButton::CreateShaped(UINT stripId, UINT maskId, DWORD style, int x, int y, CWnd* parent, UINT id)
{
    // LoadBitmapWithPalette refuses a bitmap object that already holds a handle, so the old strip
    // goes first.
    m_bitmap.DeleteObject();
    LoadBitmapWithPalette(stripId, &m_bitmap, nullptr);
    GetBitmapRect((HBITMAP)m_bitmap.GetSafeHandle(), &m_rcStrip);
    // Must be set before Create, since OnCreate reads it during that call.
    m_nMaskId = maskId;
    // Integer division: with five frames, a strip 102 high gives a window 20 high.
    const CRect rect(x, y, x + m_rcStrip.Width(), y + m_rcStrip.Height() / SKIN_FRAME_COUNT);
    return Create(nullptr, nullptr, style, rect, parent, id);
}

int CShapedToggleButton::OnCreate(LPCREATESTRUCT cs)
{
    const int result = (int)Default();
    if (result != -1 && m_nMaskId) ApplyMaskRegion();
    return result;
}

void CShapedToggleButton::ApplyMaskRegion()
{
    CBitmap mask;
    if (!LoadBitmapWithPalette(m_nMaskId, &mask, nullptr)) return;
    const CSize size = GetBitmapSize((HBITMAP)mask.GetSafeHandle());
    // The mask's pixels as 32-bit 0x00RRGGBB, top row first.
    std::vector<uint32_t> pixels((size_t)size.cx * (size_t)size.cy);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    // A negative height asks GetDIBits for top-down rows; a positive one would turn the shape
    // upside down.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    CClientDC screen(nullptr);
    // An empty mask or a short read leaves the window rectangular.
    if (pixels.empty() || ::GetDIBits(screen.m_hDC, (HBITMAP)mask.GetSafeHandle(), 0, size.cy, pixels.data(), &info,
                                      DIB_RGB_COLORS) != size.cy)
        return;

    CRect window;
    GetWindowRect(&window);
    // Only width and height are passed, because a window region is measured from the window's own
    // top left corner.
    const std::vector<CRect> rects = MaskWindowRects(window.Width(), window.Height(), pixels.data(), size.cx, size.cy);
    // CombineRgn needs an existing destination, so the union starts from an empty region.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    for (const CRect& r : rects) {
        HRGN part = ::CreateRectRgnIndirect(&r);
        ::CombineRgn(region, region, part, RGN_OR);
        ::DeleteObject(part);
    }
    // The window owns the region from here on.
    if (!SetWindowRgn(region, TRUE)) ::DeleteObject(region);
}

void CShapedToggleButton::SetToggled(BOOL on)
{
    m_bToggled = on;
    if (m_hWnd) Invalidate(FALSE);
}

void CShapedToggleButton::EnableButton(BOOL enabled)
{
    m_bEnabled = enabled;
    if (m_hWnd) Invalidate(FALSE);
}

void CShapedToggleButton::SetState(int state)
{
    m_nState = state;
    if (m_hWnd) Invalidate(FALSE);
}

int CShapedToggleButton::GetShownFrame() const
{
    return m_bEnabled ? ShapedToggleFrame(m_nState, m_bToggled != FALSE) : -1;
}

void CShapedToggleButton::DrawFrame(CDC* dc) const
{
    const int frame = GetShownFrame();
    if (!dc || frame < 0) return;
    DrawSkinBitmap(dc->m_hDC, (HBITMAP)m_bitmap.GetSafeHandle(), 0, 0, SkinFrameRect(m_rcStrip.Size(), frame),
                   true);
}

void CShapedToggleButton::OnPaint()
{
    // Constructed even when no frame is drawn: it validates the update area, without which
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    DrawFrame(&dc);
}

BOOL CShapedToggleButton::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the frame covers the button
}

void CShapedToggleButton::OnLButtonDown(UINT, CPoint)
{
    if (m_bEnabled) {
        m_nState = 1;
        m_bHeld = TRUE;
        // The capture brings the release here even after the pointer has left the button.
        SetCapture();
        Invalidate(FALSE);
        UpdateWindow();
    }
    Default();
}

void CShapedToggleButton::OnLButtonUp(UINT, CPoint)
{
    if (m_bEnabled) {
        if (m_bHeld) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once:
            // OnCaptureChanged would otherwise reset m_nState to 0 and the click below would be
            // lost.
            m_bHeld = FALSE;
            if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        }
        if (m_nState == 1) {
            m_nState = 0;
            // Posted, so the parent handles the click after m_bToggled has changed: an off button
            // already reads as on.
            if (CWnd* parent = GetParent())
                parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
            m_bToggled = !m_bToggled;
            Invalidate(FALSE);
            UpdateWindow();
        }
    }
    Default();
}

void CShapedToggleButton::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse while the button was pressed (a menu, a message box): the
    // press is over without a click.
    if (m_bHeld && (!pWnd || pWnd->m_hWnd != m_hWnd)) {
        m_bHeld = FALSE;
        m_nState = 0;
        Invalidate(FALSE);
    }
    Default();
}

// DefWindowProc would pass WM_CONTEXTMENU up to the parent, so Default() is not called.
void CShapedToggleButton::OnContextMenu(CWnd*, CPoint)
{
    // No menu, and none of the parent's either.
}
