#include "controls/SkinStatusBar.h"
#include "controls/Sibling.h"
#include "framework/Thread.h"
#include "res/bitmaps.h"

IMPLEMENT_DYNAMIC(CSkinStatusBar, CStatusBar)

namespace {
// The texts of one PostStatusTexts, copied for the trip to the bar's thread.
struct StatusTexts {
    CString text1, text2, text3;
};
const UINT WM_SKIN_STATUS_TEXTS = WM_AFX_HANDOVER;
const int kTextIndent = 4;
}  // namespace

BEGIN_MESSAGE_MAP(CSkinStatusBar, CStatusBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCHITTEST()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_SKIN_STATUS_TEXTS, OnPostedTexts)
END_MESSAGE_MAP()

CSkinStatusBar::~CSkinStatusBar()
{
    if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
    if (m_hWnd) DestroyWindow();
}

int CSkinStatusBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (Default() == -1) return -1;
    m_toolTip.Create(this, TTS_ALWAYSTIP);
    ModifyStyle(WS_THICKFRAME, WS_BORDER);
    return 0;
}

void CSkinStatusBar::OnDestroy()
{
    if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
    m_bToolAdded = false;
    Default();
}

BOOL CSkinStatusBar::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(pMsg);
    return CStatusBar::PreTranslateMessage(pMsg);
}

void CSkinStatusBar::SetStatusTexts(LPCSTR text1, LPCSTR text2, LPCSTR text3)
{
    SetStatusText1(text1);
    SetStatusText2(text2);
    SetStatusText3(text3);
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

BOOL CSkinStatusBar::PostStatusTexts(LPCSTR text1, LPCSTR text2, LPCSTR text3)
{
    HWND bar = m_hWnd;
    if (!bar) return FALSE;
    StatusTexts texts{text1, text2, text3};
    return AfxPostHandOver(bar, WM_SKIN_STATUS_TEXTS, 0, new CHandOverOf<StatusTexts>(std::move(texts)));
}

LRESULT CSkinStatusBar::OnPostedTexts(WPARAM, LPARAM lParam)
{
    std::unique_ptr<CHandOver> payload = AfxTakeHandOver(m_hWnd, lParam);
    if (auto* texts = dynamic_cast<CHandOverOf<StatusTexts>*>(payload.get()))
        SetStatusTexts(texts->value.text1, texts->value.text2, texts->value.text3);
    return 0;
}

void CSkinStatusBar::DrawBar(CDC* dc, const CRect& client) const
{
    if (!dc || !dc->m_hDC) return;
    // The background: the top-left 15 x 19 pixels of the gradient, stretched.
    CBitmap back;
    if (back.LoadBitmap(IDB_STATUS_BACK)) {
        CDC memory;
        memory.CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(memory.m_hDC, back.GetSafeHandle());
        ::SetStretchBltMode(dc->m_hDC, COLORONCOLOR);
        ::StretchBlt(dc->m_hDC, client.left, client.top, client.Width(), client.Height(), memory.m_hDC, 0, 0, 15, 19,
                     SRCCOPY);
        ::SelectObject(memory.m_hDC, old);
    }
    // The first text, in the bar's font: one line, centred in the bar's height, a little in
    // from the left edge, shortened with an ellipsis when it does not fit, '&' shown as it is.
    HFONT font = m_hWnd ? (HFONT)SendMessage(WM_GETFONT) : nullptr;
    HGDIOBJ oldFont = ::SelectObject(dc->m_hDC, font ? font : (HFONT)::GetStockObject(DEFAULT_GUI_FONT));
    CRect rect = client;
    rect.left += kTextIndent;
    ::SetBkMode(dc->m_hDC, TRANSPARENT);
    ::SetTextColor(dc->m_hDC, RGB(0, 0, 0));
    ::DrawTextA(dc->m_hDC, m_strText1, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS | DT_NOPREFIX);
    ::SelectObject(dc->m_hDC, oldFont);
}

void CSkinStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawBar(&dc, client);
}

BOOL CSkinStatusBar::OnEraseBkgnd(CDC*)
{
    return FALSE;  // the paint covers everything
}

LRESULT CSkinStatusBar::OnNcHitTest(CPoint point)
{
    // The status bar's own answer: HTBORDER in the frame's resize corners, so the frame gets
    // the non-client mouse messages there.
    const LRESULT hit = CStatusBar::OnNcHitTest(point);
    // The tooltip shows the first text whole when the bar is too narrow for it.
    if (m_toolTip.m_hWnd && m_hWnd) {
        CRect client;
        GetClientRect(&client);
        CString tip;
        CClientDC dc(m_hWnd);
        HFONT font = (HFONT)SendMessage(WM_GETFONT);
        HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, font ? font : (HFONT)::GetStockObject(DEFAULT_GUI_FONT));
        SIZE extent = {};
        ::GetTextExtentPoint32A(dc.m_hDC, m_strText1, m_strText1.GetLength(), &extent);
        ::SelectObject(dc.m_hDC, oldFont);
        if (extent.cx > client.Width() - kTextIndent) tip = m_strText1;
        if (!m_bToolAdded) {
            m_bToolAdded = m_toolTip.AddTool(this, tip) != FALSE;
        } else {
            CString shown;
            m_toolTip.GetText(shown, this);
            if (shown != tip) m_toolTip.UpdateTipText(tip, this);
        }
    }
    return hit;
}

// ---------------------------------------------------------------------------------------------
// Mouse input for the frame's corner resizing

CWnd* CSkinStatusBar::Frame() const
{
    return GetTopLevelParent();
}

bool CSkinStatusBar::MouseOff()
{
    if (!g_bInHost) return false;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return true;
}

void CSkinStatusBar::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (MouseOff()) return;
    if (CWnd* frame = Frame()) frame->SendMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(point.x, point.y));
    Default();
}

void CSkinStatusBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (MouseOff()) return;
    SetCapture();
    if (CWnd* frame = Frame()) frame->SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(point.x, point.y));
    // No default processing: the status control's own would hand the press to the frame a
    // second time.
}

void CSkinStatusBar::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    if (MouseOff()) return;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    Default();
}

void CSkinStatusBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (MouseOff()) return;
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        if (CWnd* frame = Frame()) frame->SendMessage(WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    }
    Default();
}

void CSkinStatusBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (MouseOff()) return;
    if (CWnd* frame = Frame()) frame->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    Default();
}
