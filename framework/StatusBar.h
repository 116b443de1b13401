#pragma once
#include "framework/Frame.h"

// The common status-bar control as a bar docked to its frame (CBRS_BOTTOM: at the bottom, as
// wide as the frame's client area). Its panes are the indicators: one string id each, the pane
// showing that string.
class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar() = default;

    // dwStyle: WS_* bits for the window, CBRS_* bits for the docking.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id, equally wide, each showing its string (ids without a string: empty).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return (int)m_indicators.size(); }
    UINT GetItemID(int nIndex) const;
    // The pane's rectangle in the bar's client area (empty when there is no such pane).
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    CString GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    // The bar is never lower than this (plus its borders).
    void SetMinHeight(int nHeight);

    int CalcLayoutHeight(int nClientWidth) override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    void LayOutPanes();
    std::vector<UINT> m_indicators;
};
