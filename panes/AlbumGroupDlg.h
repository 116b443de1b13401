#pragma once
// The album group pane's panel: a genre bar in two sizes (normal for size class 2, small for
// the others, made when the pane first needs it), the Edit button with the library menu and
// the three album trees, of which the album genre's is shown. It carries the album side of a
// genre switch, a handshake of posted pane notifications with the file-list panel that works
// whichever pane starts it:
//   state 0 (idle) -> 1 when this pane switches and waits for the file-list panel; the file
//   list follows, sets 0 and has VN_GENRE_SWITCHED posted back, which shows the current group;
//   state 0 -> 2 when the file-list panel switched first (VN_SELECT_GENRE): this pane follows
//   without a question and sets 0.
// The library commands run on the album genre's tree; their hot-key forms first check the
// tree's current node and give a notice instead when it is not of the command's kind.
#include "controls/SkinBitmap.h"
#include "controls/SkinButtonGroup.h"
#include "framework/Dialog.h"
#include "panes/AlbumGroupListCtrl.h"
#include "panes/GenreState.h"
#include "panes/AlbumTables.h"


class CAlbumGroupDlg : public CDialog, public ISkinMenuOwner, public IAlbumTreeOwner {
    DECLARE_DYNAMIC(CAlbumGroupDlg)
public:
    enum { kEditButtonId = 1014, kBandNormal = 59, kBandSmall = 42 };

    CAlbumGroupDlg();
    ~CAlbumGroupDlg() override;

    CBrush m_brushWhite;
    CSkinButtonGroup m_genreBar;
    CSkinButtonGroup m_genreBarSmall;
    CSkinPushButton* m_pEditButton = nullptr;
    BOOL m_bNotifyGroup = FALSE;
    CAlbumGroupListCtrl m_albumLists[3];
    int m_nSizeClass = 2;

    CAlbumGroupListCtrl& CurrentTree();

    // Genre bar and genre switch.
    void OnMusicButton() { OnGenreButton(GENRE_MUSIC); }
    void OnImageButton() { OnGenreButton(GENRE_IMAGE); }
    void OnVideoButton() { OnGenreButton(GENRE_VIDEO); }
    void ClickGenreButton(int genre);
    void SwitchGenre(int genre);
    void FollowGenre(int genre);
    void ShowGenreList(int genre);
    void UpdateGenreButtons(int genre);
    void UpdateGenreBar(int sizeClass, int index);
    CSkinButtonGroup& BarOfClass(int sizeClass) { return sizeClass == 2 ? m_genreBar : m_genreBarSmall; }

    // The shown tree and group.
    void RefreshCurrentList();
    void SelectGroupingRoot();
    void NotifyCurrentGroup();
    void EnableGroupNotify(BOOL bEnable) { m_bNotifyGroup = bEnable; }
    void SetClickedNode() override;
    void ReselectCurrentNode();

    // Layout. The shown tree is laid out, and takes a new font, at once; a hidden tree when it
    // is next shown.
    void ApplySizeClass(int sizeClass);
    void LayoutLists();
    void ApplyTreeFont(HFONT font);
    void DestroyControls();

    // The library menu and its commands, and their guarded hot-key forms.
    void ShowLibraryMenu(UINT menuId, int x, int y);
    void TrackSkinButtonMenu(CSkinButton* button, UINT menuId, CPoint screen) override;
    void OnGroupModifyLibrary();
    void OnGroupInsertLibrary();
    void OnGroupDeleteLibrary();
    void OnGroupDeleteDrive();
    void OnGroupDeleteExtension();
    void TryModifyLibrary() { TryLibraryOp(GUARD_MODIFY_LIBRARY); }
    void TryInsertLibrary() { TryLibraryOp(GUARD_INSERT_LIBRARY); }
    void TryDeleteLibrary() { TryLibraryOp(GUARD_DELETE_LIBRARY); }
    void TryDeleteDrive() { TryLibraryOp(GUARD_DELETE_DRIVE); }
    void TryDeleteExtension() { TryLibraryOp(GUARD_DELETE_EXTENSION); }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // A tree neither shown nor the album genre's: laid out and given a new font when shown.
    BOOL IsTreeAside(int genre);
    void LayoutTree(CAlbumGroupListCtrl& tree);
    // Hides the shown tree and shows `genre`'s, brought up to date first.
    void ShowTree(int genre);
    BOOL m_bTreeLayoutStale[GENRE_COUNT] = {};
    HFONT m_hTreeFontPending[GENRE_COUNT] = {};
    void OnGenreButton(int genre);
    void TryLibraryOp(int op);
    void PlaceEditButton(int x, int y);
    BOOL CreateGenreBars();
    BOOL CreateAlbumLists();

    CBitmap m_bmpBackNormal;
    CBitmap m_bmpBackSmall;
};
