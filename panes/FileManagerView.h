#pragma once
// The album group pane, the upper pane of the main window's left column: a view that hosts the
// album group panel over its whole client area. Creating it loads the albums and the play lists
// (a genre without a play-list file gets one built from its album) and shows the music genre;
// it fails when the album tables cannot be allocated. It is the pane's entry point for the main
// frame and takes the pane notifications of the album pane.
#include "framework/DocView.h"
#include "library/AlbumStore.h"
#include "library/PlayListStore.h"
#include "panes/AlbumGroupDlg.h"

class CFileManagerView : public CView {
    DECLARE_DYNCREATE(CFileManagerView)
public:
    CFileManagerView() = default;
    ~CFileManagerView() override;

    CAlbumGroupDlg* m_pAlbumDlg = nullptr;
    CAlbumStore m_albumStore;

    CAlbumGroupDlg* GetPanel() const { return m_pAlbumDlg; }

    // Keyboard navigation: the album genre's tree takes the focus (Tab); a genre button gets
    // or loses its keyboard highlight; Enter on the genre bar or the tree.
    void FocusAlbumList();
    void HighlightGenreButton(int index, BOOL bOn);
    void OnEnterKey(int item = 0);
    void SelectGenre(int genre);
    // The program font to the three trees, then the layout again.
    void ApplyFont();
    void LayoutPane();

    void OnDraw(CDC*) override {}

protected:
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnViewNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
