#pragma once
#include "framework/HeaderCtrl.h"
#include "controls/HeaderLayout.h"
#include "controls/SortHeaderPainter.h"

// The program is showing search results (file lists in search mode): the file lists' headers
// then leave out the Library caption. Set by the file-list pane.
extern BOOL g_bSearchMode;

// The header of every report list: a skinned face, captions from the string table (not from the
// header items) and a bevelled triangle on the column the list is sorted by. Each list subclasses
// its own header window with one and sets the caption set right after.
class CSortHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CSortHeaderCtrl)
public:
    CSortHeaderCtrl();

    BYTE m_bSearchLayout = 0;             // the file lists: captions follow the search mode
    int m_nListKind = HEADER_KIND_MEDIA;  // which caption set (HeaderListKind)
    int m_nSortColumn = -1;               // column carrying the triangle; -1 none
    BOOL m_bSortAscending = TRUE;

    // Stores the sort column and direction and repaints the whole header.
    void SetSortArrow(int nColumn, BOOL bAscending);
    // The caption column nColumn shows now.
    CString GetColumnCaption(int nColumn) const;

    // Loading: the saved widths (HEADER_WIDTHS_BLOB) are applied when they are usable for this
    // header's columns, else nothing changes. Storing: count and current widths.
    void Serialize(CArchive& ar) override;
    // The saved widths of the list with this control id from the profile section "ListCtrls",
    // read through Serialize; the header is repainted. TRUE when widths were applied.
    BOOL LoadSavedWidths(const CProfile& profile, UINT nControlId);
    // The same from the application's profile (what each list does once its columns exist).
    BOOL LoadSavedWidths(UINT nControlId);
    // Sets the columns' widths in index order.
    void ApplyColumnWidths(const std::vector<int>& widths);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bmpLeft, m_bmpMiddle, m_bmpRight;
    BOOL m_bWidthsApplied = FALSE;
};
