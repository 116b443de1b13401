#pragma once
#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/Object.h"

// Device contexts. A CDC holds an HDC; it deletes a DC it created (CreateCompatibleDC) and
// never one it was only attached to.
class CDC : public CObject {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return this ? m_hDC : nullptr; }
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC h);
    HDC Detach();
    BOOL DeleteDC();

protected:
    bool m_bOwnsDC = false;  // made by this object: deleted with it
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
