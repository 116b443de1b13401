#include "app/FramePaneServices.h"
#include "app/MainFrame.h"

namespace {
HWND WindowOf(CWnd* wnd)
{
    return wnd ? wnd->m_hWnd : nullptr;
}
}

void CFramePaneServices::SetWindowNo(int nWindowNo) { m_pFrame->SetWindowNo(nWindowNo); }

void CFramePaneServices::SetWindowNoDirect(int nWindowNo) { m_pFrame->m_nWindowNo = nWindowNo; }

BOOL CFramePaneServices::IsShiftDown() const { return m_pFrame->m_bShiftDown != 0; }

void CFramePaneServices::SetShiftDown(BOOL bDown) { m_pFrame->m_bShiftDown = bDown ? 1 : 0; }

BOOL CFramePaneServices::HasAccelerators() const { return m_pFrame->m_hAccel != nullptr; }

BOOL CFramePaneServices::TranslateFrameAccelerator(MSG* pMsg)
{
    if (!m_pFrame->m_hAccel || !m_pFrame->m_hWnd || !pMsg) return FALSE;
    return ::TranslateAcceleratorA(m_pFrame->m_hWnd, m_pFrame->m_hAccel, pMsg) != 0;
}

void CFramePaneServices::UpdateSearchButton() { m_pFrame->UpdateSearchButton(); }

void CFramePaneServices::SetStatusText(const char* text) { m_pFrame->SetStatusText(text, 0, ""); }

HWND CFramePaneServices::GetButtonBarWindow() const { return WindowOf(m_pFrame->GetMenuView()); }

HWND CFramePaneServices::GetAlbumPaneWindow() const { return WindowOf(m_pFrame->GetFileManagerView()); }
