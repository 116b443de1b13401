#pragma once
#include "framework/ComboBox.h"
#include "framework/Collections.h"

// The temporary drop-down list a list puts over a cell to choose its text from a list of
// choices. When it loses the focus it sends the list's parent LVN_ENDLABELEDIT with the chosen
// text and its item data (nothing when no choice is selected), then closes and deletes itself:
// create it with new. The album tree never opens one.
class CInPlaceCombo : public CComboBox {
    DECLARE_DYNAMIC(CInPlaceCombo)
public:
    CInPlaceCombo(int row, int subItem, const CStringList* choices);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCloseUp();
    DECLARE_MESSAGE_MAP()

    int m_nRow;
    int m_nSubItem;
    CStringList m_choices;
    BOOL m_bCancelled = FALSE;
};
