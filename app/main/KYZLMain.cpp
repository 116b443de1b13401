// The program's entry. Until the main frame with its six panes exists, the main window is a
// plain frame that shows the skinned controls where the button bar, the file-list panel and
// the play-list panel will put them, over the skinned status bar.
#include "framework/App.h"
#include "framework/Frame.h"
#include "controls/SkinButton.h"
#include "controls/SkinButtonGroup.h"
#include "controls/SkinStatusBar.h"
#include "controls/SkinToggle.h"
#include "res/bitmaps.h"
#include "res/resource.h"
#include <memory>
#include <vector>

namespace {

const DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
const int kWidth = 773, kHeight = 600, kBarHeight = 79;

// The window's client area: the bands the controls sit on.
class CSkinSampleView : public CWnd {
public:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        Band(dc, CRect(0, 0, client.right, kBarHeight), RGB(236, 240, 245));
        Band(dc, CRect(0, kBarHeight, client.right, kBarHeight + 59), RGB(236, 240, 245));
        Band(dc, CRect(0, kBarHeight + 59, client.right, client.bottom), RGB(255, 255, 255));
        Band(dc, CRect(0, kBarHeight - 1, client.right, kBarHeight), RGB(200, 207, 218));
        Band(dc, CRect(0, kBarHeight + 58, client.right, kBarHeight + 59), RGB(200, 207, 218));
    }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }

private:
    static void Band(CPaintDC& dc, const CRect& r, COLORREF c)
    {
        HBRUSH b = ::CreateSolidBrush(c);
        ::FillRect(dc.m_hDC, &r, b);
        ::DeleteObject(b);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSkinSampleView, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class CKYZLApp : public CWinApp {
public:
    BOOL InitInstance() override;

private:
    CFrameWnd* m_pFrame = nullptr;
    CSkinSampleView m_view;
    CSkinStatusBar m_statusBar;
    std::vector<std::unique_ptr<CSkinButton>> m_buttons;
    CSkinButtonGroup m_genres;

    template <class B> B* Add(UINT bitmap, int x, int y, UINT id, UINT tip, bool fiveFrame)
    {
        auto b = std::make_unique<B>();
        b->SetFiveFrame(fiveFrame);
        b->CreateFromBitmap(bitmap, kButtonStyle, x, y, &m_view, id);
        b->SetToolTipText(tip);
        B* raw = b.get();
        m_buttons.push_back(std::move(b));
        return raw;
    }
};

CKYZLApp theApp;

BOOL CKYZLApp::InitInstance()
{
    m_pFrame = new CFrameWnd;
    CRect rect(100, 60, 100 + kWidth, 60 + kHeight);
    if (!m_pFrame->CreateEx(0, nullptr, "Kyrel-Zephiral", WS_POPUP | WS_CLIPCHILDREN, rect, nullptr, 0))
        return FALSE;
    m_pMainWnd = m_pFrame;
    m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), m_pFrame,
                  AFX_IDW_PANE_FIRST);

    const UINT indicators[] = {IDS_INDICATOR_1, IDS_INDICATOR_2, IDS_INDICATOR_3};
    m_statusBar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM);
    m_statusBar.SetIndicators(indicators, 3);
    m_statusBar.SetFont((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
    m_statusBar.SendMessage(SB_SETMINHEIGHT, 16);
    CString ready;
    ready.LoadString(IDS_IDLE_MESSAGE);
    m_statusBar.SetStatusTexts(ready, "", "");

    // The button bar's normal set.
    const int right = kWidth;
    Add<CSkinHoverButton>(IDB_BAR_SEARCH, 23, 3, 1019, IDS_TIP_SEARCH_FILES, false);
    Add<CSkinHoverButton>(IDB_BAR_RESULTS, 98, 3, 1020, IDS_TIP_ALBUM_MODE, false)->EnableSkinButton(FALSE);
    Add<CPlayListToggleButton>(IDB_BAR_PLAYLIST, 173, 3, 1021, IDS_TIP_SHOW_PLAYLIST, true);
    Add<CConfigToggleButton>(IDB_BAR_CONFIG, 248, 3, 1018, IDS_TIP_CONFIGURATION, true);
    Add<CSkinHoverButton>(IDB_BAR_EXIT, 323, 3, 1023, IDS_TIP_CLOSE, true);
    Add<CSkinPushButton>(IDB_BAR_HOMEPAGE, right - 134, 20, 1022, IDS_TIP_HOMEPAGE, true);

    // The file-list panel's header band: genre tabs and its four buttons.
    const SKIN_BUTTON_DESC tabs[] = {
        {1001, IDB_TAB_MUSIC, {8, kBarHeight + 4, 0, 0}, IDS_GENRE_MUSIC},
        {1003, IDB_TAB_IMAGE, {72, kBarHeight + 4, 0, 0}, IDS_GENRE_IMAGE},
        {1002, IDB_TAB_VIDEO, {136, kBarHeight + 4, 0, 0}, IDS_GENRE_VIDEO},
    };
    m_genres.CreateButtons(3, tabs, &m_view, TRUE, 0);
    Add<CSkinPushButton>(IDB_BTN_SELECT_ALL, right - 145, kBarHeight + 20, 1013, IDS_TIP_PROCESS_SPACE, true);
    Add<CSkinPushButton>(IDB_BTN_PROCESS, right - 112, kBarHeight + 20, 1014, IDS_TIP_PROCESS_FILES, true);
    Add<CSkinPushButton>(IDB_BTN_DETAIL, right - 79, kBarHeight + 20, 1027, IDS_TIP_DETAIL, true);
    Add<CSkinPushButton>(IDB_BTN_SAVE, right - 46, kBarHeight + 20, 1029, IDS_TIP_SAVE_FILES, true);

    // The play-list panel's buttons.
    const int y = kHeight - 120;
    Add<CPlayButton>(IDB_BTN_PLAY, 8, y, 1027, IDS_TIP_PLAY, true);
    Add<CSkinPushButton>(IDB_BTN_UNDOCK, 41, y, 1022, IDS_TIP_UNDOCK_PLAY_WINDOW, true);
    Add<CRepeatButton>(IDB_BTN_REPEAT, 74, y, 1025, IDS_TIP_REPEAT, true);

    m_pFrame->ShowWindow(m_nCmdShow == SW_HIDE ? SW_HIDE : SW_SHOW);
    m_pFrame->RecalcLayout();
    m_pFrame->UpdateWindow();
    return TRUE;
}

}  // namespace
