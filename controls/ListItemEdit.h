#pragma once
#include "framework/Edit.h"

// The temporary edit box a list puts over a label or a cell to change it. It takes the list's
// font, shows its text fully selected and takes the focus; Esc cancels, Enter or any loss of
// the focus ends the edit. At the end it sends the list's parent LVN_ENDLABELEDIT (the text, or
// no text when cancelled), destroys its window and deletes itself: create it with new.
//
// While it is open it keeps its keys: they are dispatched to it directly, so neither a dialog
// nor the frame's accelerators take Enter, Delete or any typed character.
class CListItemEdit : public CEdit {
    DECLARE_DYNAMIC(CListItemEdit)
public:
    CListItemEdit(int row, int subItem, const CString& initialText);

    // At most byteLimit bytes of text (0: no limit of our own). A longer text, typed or
    // pasted, is cut at a character boundary of the ANSI code page.
    void SetByteLimit(int byteLimit) { m_nByteLimit = byteLimit; }
    int GetRow() const { return m_nRow; }
    int GetSubItem() const { return m_nSubItem; }
    // Ends the edit as Esc does.
    void CancelEdit();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnTextChanged();
    DECLARE_MESSAGE_MAP()

    void SendEndNotice();
    void WidenToText();
    void EnforceByteLimit();

    BYTE m_bSelecting = 0;      // the left button went down in the editor and is held
    int m_nAnchor = 0;          // character where that press happened
    int m_nRow;
    int m_nSubItem;
    CString m_strInitialText;
    BOOL m_bCancelled = FALSE;
    int m_nByteLimit = 0;
    bool m_bNoticeSent = false;
    bool m_bCutting = false;
};

// The display-info record of an editor's end notice, as the list's parent receives it.
// text null: cancelled.
NMLVDISPINFOA MakeEndEditNotice(HWND list, UINT editorId, int row, int subItem, const char* text,
                                UINT mask = LVIF_TEXT, LPARAM param = 0);
