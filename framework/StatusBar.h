#pragma once
#include "framework/Frame.h"
#include <vector>

// The status line docked at the bottom of a frame: the common status control without a size
// grip. Its panes ("indicators") are the string ids given to SetIndicators; their texts are
// loaded from the string table. Its layout height honours SB_SETMINHEIGHT. Inside its frame's
// resize corners (CFrameWnd::IsResizeCorner) it answers HTBORDER, so the frame can be resized
// there by the bar's non-client mouse messages.
class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    // The CBRS_* bits of dwStyle stay bar styles; only the window bits reach the control.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id (0 for a pane without text); the last pane takes the rest of the width.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return (int)m_ids.size(); }
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    CString GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    // Pane widths in pixels, by index (the last pane stretches).
    void SetPaneWidth(int nIndex, int cxWidth);

    int CalcLayoutHeight(int nClientWidth) override;

protected:
    afx_msg LRESULT OnNcHitTest(CPoint ptScreen);
    DECLARE_MESSAGE_MAP()

    void ApplyParts();
    std::vector<UINT> m_ids;
    std::vector<int> m_widths;
};
