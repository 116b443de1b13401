#pragma once
// The file-list pane: a view of the main window's right column that hosts the file-list panel
// over its whole client area. It takes the pane notifications for the file lists and passes
// some on, and carries the keyboard of the panel's genre tabs and menu buttons for the main
// frame's navigation.
#include "framework/DocView.h"
#include "panes/FileListDlg.h"

class CImageView;

// Where the view's pane notifications are handled: the program routes them through the main
// frame's link to this pane, which comes back to the view's HandleViewNotify; without a route
// the view handles them at once. TRUE when the route took the code.
typedef BOOL (*ImageViewNotifyRoute)(CImageView* view, WPARAM code, LPARAM arg);
void SetImageViewNotifyRoute(ImageViewNotifyRoute route);

class CImageView : public CView {
    DECLARE_DYNCREATE(CImageView)
public:
    CImageView() = default;

    CFileListDlg* GetPanel() const { return m_pPanel; }
    // A notification this pane handles (the route table has checked its argument).
    void HandleViewNotify(WPARAM code, LPARAM arg);

    // Keyboard navigation and hot keys.
    void OnEnterKey();
    void CycleMenuButton(UINT key);
    void ShowMenuButtonFocus();
    void BeginMenuButtonFocus();
    void EndMenuButtonFocus();
    void ClearMenuButtonFocus();
    // The keyboard mark on a menu button (drawn at once or not).
    void SetMenuButtonMark(int button, BOOL show);
    void SelectGenre(int genre);
    void FocusGenreList(int genre);
    void HighlightGenreButton(BOOL on);
    void ApplyFont();
    void ShowGroupInList(const char* name);

    int m_nLastArrowKey = 0;
    int m_nFocusButton = 0;
    BYTE m_bButtonFocus = 0;

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnViewNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FitPanel();

    CFileListDlg* m_pPanel = nullptr;
};
