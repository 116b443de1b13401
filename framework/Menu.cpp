/*
 * Wraps Win32 menu handles in objects and keeps a map that leads from a handle back to its object.
 * Creating or loading a menu ends in Attach, which stores the handle and enters it in the map.
 * Detach undoes both, and DestroyMenu and the destructor go through it.
 */
#include "framework/Menu.h"
#include "framework/HandleMap.h"
#include "framework/Pump.h"
#include "framework/Resources.h"

namespace {
CHandleMap<CMenu>& MenuMap() { return AfxWrapperMap<CMenu, HMENU, &CMenu::m_hMenu>(); }
}

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu() { DestroyMenu(); }

HMENU CMenu::GetSafeHmenu() const
{
    const CMenu* self = this;
    // Hides from the compiler that self is this; otherwise it may assume a non-null pointer and
    // drop the test below.
    __asm__("" : "+r"(self));
    return self ? self->m_hMenu : nullptr;
}

CMenu* CMenu::FromHandle(HMENU hMenu) { return MenuMap().FromHandle(hMenu); }
CMenu* CMenu::FromHandlePermanent(HMENU hMenu) { return hMenu ? MenuMap().LookupPermanent(hMenu) : nullptr; }

BOOL CMenu::Attach(HMENU hMenu)
{
    // An object holds one menu at a time; a second handle is refused, not swapped in.
    if (!hMenu || m_hMenu) return FALSE;
    m_hMenu = hMenu;
    MenuMap().SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h) {
        MenuMap().RemovePermanent(h, this);
        m_hMenu = nullptr;
    }
    return h;
}

// The test comes before the API call, so no new menu is made that Attach would then refuse and
// nobody would own.
BOOL CMenu::CreateMenu() { return !m_hMenu && Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return !m_hMenu && Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName)
{
    if (m_hMenu) return FALSE;
    const void* data = AfxLoadResourceData(lpszResourceName, RT_MENU);
    return data && Attach(::LoadMenuIndirectW(data));
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCEA(nIDResource)); }

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu) return FALSE;
    // Detach clears the map entry first, so a later menu that reuses the handle value cannot find
    // this object.
    return ::DestroyMenu(Detach());
}

CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // Without a buffer the call returns the length alone: "Open" gives 4, so 5 bytes are requested
    // below for the terminator.
    int n = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (n <= 0) {
        rString.Empty();
        return 0;
    }
    char* buf = rString.GetBuffer(n + 1);
    int got = ::GetMenuStringA(m_hMenu, nIDItem, buf, n + 1, nFlags);
    rString.ReleaseBuffer(got > 0 ? got : 0);
    return rString.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    CWaitScope wait;
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}

// --- the window's menus ----------------------------------------------------------------------

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }
