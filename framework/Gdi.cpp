#include "framework/Gdi.h"

CDC::~CDC()
{
    if (m_bOwnsDC && m_hDC) ::DeleteDC(m_hDC);
}

BOOL CDC::Attach(HDC h)
{
    if (m_hDC || !h) return FALSE;
    m_hDC = h;
    m_bOwnsDC = false;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = nullptr;
    m_bOwnsDC = false;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC) return FALSE;
    BOOL ok = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_bOwnsDC = false;
    return ok;
}

CPaintDC::CPaintDC(HWND wnd) : m_hWnd(wnd)
{
    Attach(::BeginPaint(wnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(HWND wnd) : m_hWnd(wnd)
{
    Attach(::GetDC(wnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(HWND wnd) : m_hWnd(wnd)
{
    Attach(::GetWindowDC(wnd));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
