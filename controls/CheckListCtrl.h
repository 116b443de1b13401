#pragma once
// A report list with a check box in front of every row: the configuration panel's extension
// lists. Columns come from a column text, every row keeps its own copies of its texts,
// row icons cycle through the image list, the header is the skinned sort header with the
// "Extension" caption, a right click opens the Register / Unregister / Delete menu for the
// panel, the Delete key deletes a row, and clicks are told to the host program and the owner.
#include "controls/SortHeaderCtrl.h"
#include "framework/ListCtrl.h"
#include "framework/Menu.h"
#include <initializer_list>
#include <vector>

// The check box of a row: the 16 pixels left of the row's icon rectangle, as high as it.
CRect CheckBoxZone(const CRect& iconRect);
// A point on the check box (left and top edges inside, right and bottom outside).
BOOL IsOnCheckBox(const CRect& iconRect, CPoint pt);
// Whether a right click at `pt` opens the row menu of the first selected row whose icon
// rectangle is `iconRect`: away from the check box's columns (edges included) and within its
// rows (edges included).
BOOL OpensRowMenu(const CRect& iconRect, CPoint pt);

// What the list asks of the window that owns it (the configuration panel).
class ICheckListOwner {
public:
    // The menu commands on the selected rows: 1 delete, 2 register (check), 3 unregister.
    virtual void ProcessSelectedExtensions(int action) = 0;
    // The user changed a row (its check box, or deleted it with the Delete key).
    virtual void OnCheckListEdited() = 0;
    // Keyboard navigation's window number.
    virtual int GetWindowNo() = 0;
    virtual void SetWindowNo(int windowNo) = 0;

protected:
    ~ICheckListOwner() = default;
};

enum { CHECK_LIST_WINDOW_NO = 9 };

class CCheckListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CCheckListCtrl)
public:
    CCheckListCtrl();
    ~CCheckListCtrl() override;

    int m_nGenre = 0;
    int m_nIconCount = 1;   // icons the rows cycle through (set before rows are added)
    CSortHeaderCtrl m_header;
    int m_nColumnCount = 0;

    void SetOwner(ICheckListOwner* owner) { m_pOwner = owner; }

    void PreSubclassWindow() override;
    BOOL InsertColumnsFromSpec(const char* spec);
    // Appends a row with one text per column; its icon is the row's position modulo the icon
    // count. Returns the new row's index (-1 when it could not be inserted).
    int AddRow(std::initializer_list<const char*> texts);
    int AddRow(const std::vector<CString>& texts);
    // A one-column row with its check box set or not.
    int AddCheckRow(const char* text, BOOL checked);
    void SetRowData(int row, const std::vector<CString>& texts);
    // The row's own copy of column `col` (empty when there is none).
    CString GetRowText(int row, int col = 0) const;
    void FreeRowData(int row);
    void DeleteRow(int row);
    void DeleteAllRows();
    int SelectAllRows();
    int DeleteSelectedRows();
    int SetCheckOnSelected(BOOL checked);
    // The saved column widths of this list (profile "ListCtrls").
    void LoadHeaderState();
    // The Register / Unregister / Delete menu at a screen point (when the point is off the
    // row's check box and a row is selected).
    void ShowRowMenu(int row, int x, int y);

protected:
    // Shows the menu; tests answer in its place.
    virtual void TrackRowMenu(CMenu& popup, CPoint screen);

    afx_msg void OnDestroy();
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeydown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnCommandRegister();
    afx_msg void OnCommandUnregister();
    afx_msg void OnCommandDelete();
    DECLARE_MESSAGE_MAP()

private:
    struct RowData {
        std::vector<CString> texts;
        int reserved = 0;
    };
    RowData* GetRowData(int row) const;
    CRect ScreenIconRect(int row) const;
    ICheckListOwner* m_pOwner = nullptr;
};
