#pragma once
#include "framework/ComboBox.h"
#include "framework/ListBox.h"

// The extra left offset of every skinned combo's texts. It starts at 0 and becomes the left
// bitmap's width + 1 once a combo has repainted its open drop-down list, so from then on every
// combo's face text starts that much further right (kept as the program has always drawn it).
extern int g_nComboTextIndent;

// The drop-down list of a skinned combo: only its handle is held, to query and paint it.
class CSkinComboListBox : public CListBox {
    DECLARE_DYNAMIC(CSkinComboListBox)
};

// Where the face parts of a skinned combo go: each bitmap is stretched from its whole size.
struct SkinComboFace {
    int height;       // |font height| + 8
    CRect left;       // left bitmap
    CRect drop;       // drop-down button bitmap, at the right end
    CRect middle;     // between the two
    CRect text;       // the current choice, single line, vertically centred
};
SkinComboFace LayoutSkinComboFace(const CRect& client, int fontHeight, int leftWidth, int dropWidth,
                                  int textIndent);

// A drop-down list whose face is painted from three bitmaps (left end, middle, drop button) in
// the program font, and whose open list is repainted in the owner's item colours.
class CSkinComboBox : public CComboBox {
    DECLARE_DYNAMIC(CSkinComboBox)
public:
    CSkinComboBox() = default;

    void SetFaceBitmaps(UINT leftId, UINT dropButtonId, UINT middleId);
    void SetListEdgeBitmaps(UINT leftId, UINT rightId, UINT topId, UINT bottomId);
    void SetFocusItemColors(COLORREF background, COLORREF text);
    void SetItemColors(COLORREF background, COLORREF text);
    int GetClientWidth() const;
    // The face text is drawn in the program font (g_sharedFont) and the face is as high as the
    // program's current font + 8. A font given here takes the place of both; without either the
    // combo's own font (WM_GETFONT) is used.
    void SetFaceFont(HFONT font) { m_hFaceFont = font; }
    // The drop-down list once it has been shown (null before).
    HWND GetDropListHandle() const { return m_list.m_hWnd; }

    // Clears style bits 0x0C and makes an owner-drawn drop-down list with strings.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    // Paints the face (and the open list) into dc.
    void PaintFace(CDC* dc);

protected:
    // A skin bitmap by resource id (the caller deletes it); null when missing.
    virtual HBITMAP LoadSkinBitmap(UINT id);
    HFONT GetFaceFont() const;
    int GetFaceFontHeight() const;

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCtlColorListBox(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void PaintDropList();

    CSkinComboListBox m_list;
    UINT m_nLeftBitmap = 0;
    UINT m_nDropBitmap = 0;
    UINT m_nMiddleBitmap = 0;
    UINT m_nListLeftBitmap = 0;
    UINT m_nListRightBitmap = 0;
    UINT m_nListTopBitmap = 0;
    UINT m_nListBottomBitmap = 0;
    COLORREF m_clrFocusBack = 0;
    COLORREF m_clrFocusText = 0;
    COLORREF m_clrItemBack = 0;
    COLORREF m_clrItemText = 0;
    HFONT m_hFaceFont = nullptr;
};
