// ctest: lock
// ctest: heapcheck
// The main frame made as the program makes it (document template, frame, six panes), with the
// parts around it replaced by a recording fake: the window and its panes at 773 x 600, the size
// classes as the window is dragged by its bottom-right corner (real mouse input), the dock and
// property rows, the status line, the system menu, and closing with its one question. The
// window title and the mouse are global, hence the lock.
#include "FrameTestUtil.h"
#include "app/SiblingLogic.h"
#include "controls/FontManager.h"
#include "library/FolderSearch.h"
#include "library/SearchResultStore.h"
#include "library/MediaLibrary.h"
#include "ByteFixture.h"
#include "MouseInput.h"
#include "ScratchProfile.h"
#include <shlwapi.h>
#include <thread>
#include "OwnDesktop.h"

using testing_support::PumpFor;
using testing_support::PumpUntil;

void PrintTo(const CRect& r, std::ostream* os) { *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")"; }

namespace {

// The real mouse moves and clicks of these cases stay on a desktop of this program's own: no
// window of another test program sees them, and none of theirs takes the focus from these.
const bool ownDesktop = testing_support::UseOwnDesktop();

using namespace frame_test;

class MainFrameTest : public FrameFixture {
protected:
    int StatusBarTop()
    {
        CRect r = RectInFrame(&frame->GetStatusBar(), frame);
        return r.top;
    }

public:
    void StartFrame() { Start(); }
    CMainFrame* Frame() const { return frame; }
};

TEST_F(MainFrameTest, ABorderlessCentredWindowWithTheSixPanesInTheirPlaces)
{
    Start();
    EXPECT_EQ(g_pMainFrame, frame);
    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ(title, "Kyrel-Zephiral");
    EXPECT_EQ(::FindWindowA(nullptr, "Kyrel-Zephiral"), frame->m_hWnd);
    CRect win;
    frame->GetWindowRect(&win);
    int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(win, CRect((cx - 773) / 2, (cy - 600) / 2, (cx - 773) / 2 + 773, (cy - 600) / 2 + 600));
    EXPECT_EQ(frame->GetStyle() & (WS_CAPTION | WS_THICKFRAME), 0u);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 773, 600));

    // The skinned status bar at the bottom in the program font, at least |font height| + 4
    // high, taking the font again whenever it changes.
    int bottom = StatusBarTop();
    CSkinStatusBar& bar = frame->GetStatusBar();
    EXPECT_EQ(RectInFrame(&bar, frame), CRect(0, bottom, 773, 600));
    EXPECT_GE(600 - bottom, 24);
    EXPECT_EQ(bar.GetDlgCtrlID(), AFX_IDW_STATUS_BAR);
    EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CSkinStatusBar)));
    EXPECT_EQ((HFONT)bar.SendMessage(WM_GETFONT), fake.font);
    EXPECT_EQ(fake.fontWindows, std::vector<HWND>{bar.m_hWnd});

    // Panes of the right classes where the first layout puts them (B = top of the status bar):
    // button bar 79 high; left column 257 wide with two rows of 242; right column the file list
    // alone; the dock and property panes hidden.
    struct Expect {
        CView* pane;
        const CRuntimeClass* cls;
        CRect rect;
    };
    const Expect expect[] = {
        {frame->GetMenuView(), RUNTIME_CLASS(CMenuView), CRect(0, 0, 773, 83)},
        {frame->GetFileManagerView(), RUNTIME_CLASS(CFileManagerView), CRect(0, 86, 261, 332)},
        {frame->GetExplorerView(), RUNTIME_CLASS(CExplorerView), CRect(0, 335, 261, bottom)},
        {frame->GetImageView(), RUNTIME_CLASS(CImageView), CRect(264, 86, 773, bottom)},
    };
    for (const Expect& e : expect) {
        ASSERT_NE(e.pane, nullptr) << e.cls->m_lpszClassName;
        EXPECT_TRUE(e.pane->IsKindOf(e.cls)) << e.cls->m_lpszClassName;
        EXPECT_TRUE(e.pane->IsWindowVisible()) << e.cls->m_lpszClassName;
        EXPECT_EQ(RectInFrame(e.pane, frame), e.rect) << e.cls->m_lpszClassName;
    }
    EXPECT_EQ(frame->GetDockView(), nullptr);
    EXPECT_EQ(frame->GetPropertyView(), nullptr);
    CHideSplitterWnd* right = frame->GetLayout()->m_pRight;
    EXPECT_EQ(right->GetRowCount(), 1);
    EXPECT_FALSE(right->GetGridPane(0, 0)->IsWindowVisible());
    EXPECT_FALSE(right->GetGridPane(2, 0)->IsWindowVisible());
    EXPECT_TRUE(right->GetGridPane(0, 0)->IsKindOf(RUNTIME_CLASS(CKYZLView)));
    EXPECT_TRUE(right->GetGridPane(2, 0)->IsKindOf(RUNTIME_CLASS(CPropertyView)));
    char cls[64] = {};
    ::GetClassNameA(frame->GetExplorerView()->m_hWnd, cls, sizeof(cls));
    EXPECT_STREQ(cls, WC_TREEVIEWA);
    // The outer bar cannot be grabbed.
    EXPECT_EQ(frame->GetLayout()->HitTest(CPoint(300, 84)), CSplitterWnd::noHit);

    // The frame's start, in order: the folder tree pane, once its folders are listed, has the
    // search button updated through the frame (no folder is checked); the keyboard starts on the
    // button bar (window number 0, entered anew: the bar redraws its buttons).
    EXPECT_EQ(fake.Only({"fonts.", "album", "files", "explorer", "search", "bar"}),
              (std::vector<std::string>{"fonts.LoadSettings", "explorer.HasChecked", "bar.SearchOff 2",
                                        "bar.RefreshButtons", "album.EnableGroupNotify 1", "album.RefreshCurrentList",
                                        "album.NotifyCurrentGroup", "files.SelectFirstRows", "fonts.Publish",
                                        "album.ApplyFont", "explorer.ApplyFont", "files.ApplyFont",
                                        "album.ResetTreeState", "search.ResetAutoSearch"}));
}

HFONT FontOf(CWnd* wnd) { return (HFONT)wnd->SendMessage(WM_GETFONT); }

TEST_F(MainFrameTest, TheProgramFontReachesTheStatusBarAndTheFolderTreeAndFollowsAnApply)
{
    testing_support::ScratchProfile scratch("frame-font");
    g_fontManager.SetProfile(&scratch.profile());
    FrameLinks program = ProgramFrameLinks();
    GetFrameLinks().fonts = program.fonts;
    GetFrameLinks().explorerPane = program.explorerPane;
    Start();
    auto* view = dynamic_cast<CExplorerView*>(frame->GetExplorerView());
    ASSERT_NE(view, nullptr);
    CSkinStatusBar& bar = frame->GetStatusBar();
    CWnd& tree = view->GetPanel().m_tree;
    ASSERT_NE(g_fontManager.GetSettings(), nullptr);

    // Each font size class in force: the bar and the tree draw in it, the bar is high enough.
    for (int sizeClass : {FONT_SIZE_NORMAL, FONT_SIZE_BIG, FONT_SIZE_SMALL}) {
        SCOPED_TRACE(sizeClass);
        if (sizeClass != FONT_SIZE_NORMAL) {
            // The configuration panel's Apply: a new font, republished, then the frame's steps.
            g_fontManager.SelectSizeClass(sizeClass);
            g_fontManager.ApplySelectedSizeClass();
            ASSERT_TRUE(g_fontManager.RecreateFontAndSave());
            HFONT font = (HFONT)g_fontManager.GetSettings()->GetFont()->m_hObject;
            EXPECT_EQ(FontOf(&bar), font) << "the republished font reaches the bar at once";
            EXPECT_EQ(FontOf(&tree), font) << "and the folder tree pane";
            frame->ApplySettings();
            frame->UpdateStatusBarHeight();
        }
        HFONT font = (HFONT)g_fontManager.GetSettings()->GetFont()->m_hObject;
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(g_sharedFont.m_hObject, font);
        EXPECT_EQ(FontOf(&bar), font);
        EXPECT_EQ(FontOf(&tree), font);
        int height = g_fontManager.GetSettings()->GetCurrentLogFont()->lfHeight;
        EXPECT_GE(600 - StatusBarTop(), abs(height) + 4);
    }
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_fontManager.GetSettings(), nullptr) << "the font settings go with the frame";
    g_fontManager.SetProfile(nullptr);
}

TEST_F(MainFrameTest, ThePanesReachTheFrameThroughItsServicesWhileItLives)
{
    Start();
    IPaneFrame* services = GetPaneFrame();
    EXPECT_EQ(services->GetButtonBarWindow(), frame->GetMenuView()->m_hWnd);
    EXPECT_EQ(services->GetAlbumPaneWindow(), frame->GetFileManagerView()->m_hWnd);
    services->SetStatusText("found 7 files.");
    EXPECT_STREQ(frame->GetStatusBar().GetStatusText1(), "found 7 files.");
    services->SetWindowNo(3);
    EXPECT_EQ(frame->GetWindowNo(), 3);
    services->SetShiftDown(TRUE);
    EXPECT_TRUE(services->IsShiftDown());
    EXPECT_EQ(frame->m_bShiftDown, 1);
    EXPECT_TRUE(services->HasAccelerators()) << "the hot-key table is loaded";
    fake.calls.clear();
    services->UpdateSearchButton();
    EXPECT_EQ(fake.Only({"explorer", "bar"}), (std::vector<std::string>{"explorer.HasChecked", "bar.SearchOff 2"}));

    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(GetPaneFrame()->GetButtonBarWindow(), nullptr) << "a closed frame is no longer asked";
}

TEST_F(MainFrameTest, TheSystemMenuOpensTheAboutBoxAndTheHostKeepsTheWindowAsItIs)
{
    Start();
    CMenu* sys = frame->GetSystemMenu(FALSE);
    ASSERT_NE(sys, nullptr);
    CString item;
    EXPECT_GT(sys->GetMenuString(CMainFrame::IDM_ABOUTBOX, item, MF_BYCOMMAND), 0);
    EXPECT_STREQ(item, "About KYZL");
    frame->SendMessage(WM_SYSCOMMAND, CMainFrame::IDM_ABOUTBOX, 0);
    EXPECT_EQ(fake.Only({"about."}), std::vector<std::string>{"about.Run"});

    // With the host known, minimising and maximising are the host's business.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host stand-in", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    g_hHostWnd = host.m_hWnd;
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_FALSE(frame->IsIconic());
    EXPECT_FALSE(frame->IsZoomed());
    g_hHostWnd = nullptr;
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(frame->IsIconic());
    frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(frame->IsIconic());
    host.DestroyWindow();
}

struct ResizeStep {
    int w, h;           // where the corner is dragged to
    int winW, winH;     // the window afterwards
    int cls;
    CSize minTrack;
    int bar;            // button bar pane bottom
    int lowerTop;
    CRect album;        // bottom edge -1: the top of the status bar
    CRect explorerTopLeftRight;  // left, top, right (bottom is the status bar's top)
    CRect files;        // bottom -1 likewise
};

TEST_F(MainFrameTest, DraggingTheCornerChangesTheSizeClassAndItsLayout)
{
    Start();
    fake.calls.clear();
    const ResizeStep steps[] = {
        // Medium: small button bar (68) and small pane sizes.
        {600, 600, 600, 600, kSizeMedium, {470, 430}, 72, 75, {0, 75, 204, 327}, {0, 330, 204, 0}, {207, 75, 600, -1}},
        // Small: the window stops at 470 x 430; the lower panes keep their minima (158 + 312).
        {450, 300, 470, 430, kSizeSmall, {470, 430}, 72, 75, {0, 75, 162, 242}, {0, 245, 162, 0}, {165, 75, 481, -1}},
        // Normal again: the left column at its minimum 250.
        {700, 500, 700, 500, kSizeNormal, {673, 285}, 83, 86, {0, 86, 254, 282}, {0, 285, 254, 0}, {257, 86, 700, -1}},
    };
    for (const ResizeStep& s : steps) {
        DragCornerTo(s.w, s.h);
        CRect win;
        frame->GetWindowRect(&win);
        EXPECT_EQ(win.Width(), s.winW) << s.w;
        EXPECT_EQ(win.Height(), s.winH) << s.w;
        EXPECT_EQ(g_nSizeClass, s.cls) << s.w;
        EXPECT_EQ(frame->m_nAppliedSizeClass, s.cls) << s.w;
        MINMAXINFO mmi{};
        frame->SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
        EXPECT_EQ(mmi.ptMinTrackSize.x, s.minTrack.cx) << s.w;
        EXPECT_EQ(mmi.ptMinTrackSize.y, s.minTrack.cy) << s.w;
        int bottom = StatusBarTop();
        EXPECT_EQ(bottom + frame->GetStatusBar().CalcLayoutHeight(0), s.winH);
        EXPECT_EQ(RectInFrame(frame->GetMenuView(), frame), CRect(0, 0, s.winW, s.bar)) << s.w;
        EXPECT_EQ(RectInFrame(frame->GetFileManagerView(), frame), s.album) << s.w;
        CRect explorer = s.explorerTopLeftRight;
        explorer.bottom = bottom;
        EXPECT_EQ(RectInFrame(frame->GetExplorerView(), frame), explorer) << s.w;
        CRect files = s.files;
        files.bottom = bottom;
        EXPECT_EQ(RectInFrame(frame->GetImageView(), frame), files) << s.w;
        EXPECT_EQ(RectInFrame(frame->GetLayout()->m_pLower, frame).top, s.lowerTop) << s.w;
    }
    // Each class change told the panes once, in this order.
    std::vector<std::string> expected;
    for (int cls : {kSizeMedium, kSizeSmall, kSizeNormal}) {
        for (const char* c : {"bar.ShowButtonSet ", "bar.SearchOff ", "album.ApplySizeClass ", "files.ApplySizeClass "})
            expected.push_back(c + std::to_string(cls));
    }
    EXPECT_EQ(fake.Only({"bar.ShowButtonSet", "bar.Search", "album.ApplySizeClass", "files.ApplySizeClass"}), expected);

    // Within a class the layout follows the size, but the panes hear nothing.
    fake.calls.clear();
    DragCornerTo(720, 520);
    CRect win;
    frame->GetWindowRect(&win);
    EXPECT_EQ(win.Width(), 720);
    EXPECT_EQ(win.Height(), 520);
    EXPECT_EQ(RectInFrame(frame->GetImageView(), frame).right, 720);
    EXPECT_TRUE(fake.Only({"bar.", "album.ApplySizeClass", "files.ApplySizeClass"}).empty());
}

TEST_F(MainFrameTest, PanelTogglesAndHostModeFollowAClassChange)
{
    fake.configShown = TRUE;
    Start();
    frame->ShowPropertyRow();
    g_bInHost = 1;
    fake.calls.clear();
    // Inside the host the window is sized by the host's request: a new width, then the size.
    frame->m_nFrameWidth = 600;
    frame->SetWindowPos(nullptr, 0, 0, 600, 600, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(g_nSizeClass, kSizeMedium);
    EXPECT_EQ(fake.Only({"property.", "bar.Toggles", "bar.HostMode"}),
              (std::vector<std::string>{"property.RelayoutConfig 1", "bar.Toggles config 1", "bar.HostMode 1"}));
}

struct RowCase {
    const char* op;
    bool dock, property;
    int fileListRow, propertyRow;
    // Tops and bottoms of the shown right panes in the frame, top to bottom (file list marked).
    std::vector<std::pair<int, int>> rows;
};

TEST_F(MainFrameTest, DockAndPropertyRowsComeAndGoWithTheirSizes)
{
    Start();
    const int B = StatusBarTop();
    // The right column's inside runs from 88 down to B - 2 (H = 600).
    const RowCase cases[] = {
        {"show property", false, true, 0, 1, {{86, 86 + 2 + 248 + 2}, {86 + 248 + 7, B}}},
        {"show dock", true, true, 1, 2, {{86, 253}, {86 + 163 + 7, 86 + 163 + 7 + 167}, {86 + 2 * 170, B}}},
        {"hide dock", false, true, 0, 1, {{86, 86 + 246}, {86 + 242 + 7, B}}},
        {"hide property", false, false, 0, 2, {{86, B}}},
        {"show dock", true, false, 1, 2, {{86, 86 + 246}, {86 + 242 + 7, B}}},
        {"show property", true, true, 1, 2, {{86, 253}, {86 + 163 + 7, 86 + 163 + 7 + 167}, {86 + 2 * 170, B}}},
        {"hide property", true, false, 1, 2, {{86, 86 + 246}, {86 + 242 + 7, B}}},
        {"hide dock", false, false, 0, 1, {{86, B}}},
    };
    CHideSplitterWnd* right = frame->GetLayout()->m_pRight;
    for (const RowCase& c : cases) {
        std::string op = c.op;
        if (op == "show dock") frame->ShowDockRow();
        if (op == "hide dock") frame->HideDockRow();
        if (op == "show property") frame->ShowPropertyRow();
        if (op == "hide property") frame->HidePropertyRow();
        EXPECT_EQ(frame->GetDockView() != nullptr, c.dock) << op;
        EXPECT_EQ(frame->GetPropertyView() != nullptr, c.property) << op;
        EXPECT_EQ(frame->m_nFileListRow, c.fileListRow) << op;
        if (c.property) {
            EXPECT_EQ(frame->m_nPropertyRow, c.propertyRow) << op;
        }
        ASSERT_NE(frame->GetImageView(), nullptr);
        EXPECT_TRUE(frame->GetImageView()->IsKindOf(RUNTIME_CLASS(CImageView))) << op;
        if (c.dock) {
            EXPECT_TRUE(frame->GetDockView()->IsKindOf(RUNTIME_CLASS(CKYZLView))) << op;
        }
        if (c.property) {
            EXPECT_TRUE(frame->GetPropertyView()->IsKindOf(RUNTIME_CLASS(CPropertyView))) << op;
        }
        ASSERT_EQ(right->GetRowCount(), (int)c.rows.size()) << op;
        for (int ordinal = 0; ordinal < right->GetRowCount(); ++ordinal) {
            CRect r = RectInFrame(right->GetPane(ordinal, 0), frame);
            EXPECT_EQ(r.top, c.rows[ordinal].first) << op << " ordinal " << ordinal;
            EXPECT_EQ(r.bottom, c.rows[ordinal].second) << op << " ordinal " << ordinal;
            EXPECT_TRUE(right->GetPane(ordinal, 0)->IsWindowVisible()) << op;
        }
    }
}

TEST_F(MainFrameTest, StatusMessagesAndTextsFromOtherThreads)
{
    Start();
    struct Case {
        UINT id;
        int count;
        const char* text;
    };
    const Case cases[] = {
        {IDS_STATUS_FILES_SELECTED, 5, "All the files(5) are selected. "},
        {IDS_STATUS_EXTENSIONS_REGISTERED, 2, "The selected 2 extensions are inserted to the extension search list."},
        {IDS_STATUS_FILES_SELECTED, 0, "Maximnm file management numbers are 1000."},
        {IDS_STATUS_SEARCH_PAGE_LEFT, 2, " "},
    };
    CSkinStatusBar& bar = frame->GetStatusBar();
    for (const Case& c : cases) {
        frame->ShowStatusMessage(c.id, c.count);
        EXPECT_STREQ(bar.GetStatusText1(), c.text);
        EXPECT_STREQ(bar.GetStatusText2(), "0");
        EXPECT_STREQ(bar.GetStatusText3(), "");
    }
    std::thread worker([&] { frame->SetStatusText("found 12 files.", 12, "more"); });
    worker.join();
    EXPECT_TRUE(PumpUntil([&] { return CString(bar.GetStatusText1()) == CString("found 12 files."); }));
    EXPECT_STREQ(bar.GetStatusText2(), "12");
    EXPECT_STREQ(bar.GetStatusText3(), "more");
}

struct CloseCase {
    const char* name;
    BOOL album, config, fontsModified, panelOpen;
    int answer;
    const char* box;  // text|caption|type, or null for none
    std::vector<std::string> saves;
};

TEST_F(MainFrameTest, ClosingAsksOneQuestionAndSavesWhatItSays)
{
    const CloseCase cases[] = {
        {"nothing changed", FALSE, FALSE, FALSE, FALSE, IDYES, nullptr, {}},
        {"album, yes", TRUE, FALSE, FALSE, FALSE, IDYES, "Album Setting is changed !|KYZL|4", {"files.SaveAlbumChanges"}},
        {"album, no", TRUE, FALSE, FALSE, TRUE, IDNO, "Album Setting is changed !|KYZL|4", {}},
        {"both: the album only", TRUE, TRUE, FALSE, TRUE, IDYES, "Album Setting is changed !|KYZL|4",
         {"files.SaveAlbumChanges"}},
        {"configuration with its panel", FALSE, TRUE, FALSE, TRUE, IDYES, "Configuration Setting is changed ! |KYZL|4",
         {"property.ApplyConfiguration 0"}},
        {"fonts count as configuration", FALSE, FALSE, TRUE, TRUE, IDYES, "Configuration Setting is changed ! |KYZL|4",
         {"property.ApplyConfiguration 0"}},
        {"configuration without its panel", FALSE, TRUE, FALSE, FALSE, IDYES,
         "Configuration Setting is changed ! |KYZL|4", {}},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake.calls.clear();
        boxes.clear();
        fake.fontsModified = c.fontsModified;
        fake.configPanelOpen = c.panelOpen;
        Start();
        frame->ShowPropertyRow();  // the configuration panel lives there
        frame->m_bAlbumChanged = c.album;
        frame->m_bConfigChanged = c.config;
        frame->SetWindowNo(6);
        answer = c.answer;
        frame->SendMessage(WM_CLOSE);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(g_pMainFrame, nullptr);
        if (c.box)
            EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        else
            EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(fake.Only({"files.Save", "property.ApplyConfiguration"}), c.saves);
        // Then the panes go, the fonts last.
        EXPECT_EQ(fake.Only({"files.DeleteAllRows", "files.DestroyControls", "files.DeletePanel", "fonts.Destroy"}),
                  (std::vector<std::string>{"files.DeleteAllRows", "files.DestroyControls", "files.DeletePanel",
                                            "fonts.DestroySettings"}));
        MSG m;
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    }
}

TEST_F(MainFrameTest, AnotherCloseWhileTheQuestionIsOpenAsksNothingMore)
{
    Start();
    frame->m_bAlbumChanged = 1;
    HWND h = frame->m_hWnd;
    AfxSetMessageBoxHook([&](HWND, LPCSTR text, LPCSTR, UINT) {
        boxes.push_back(text);
        if (boxes.size() == 1) ::SendMessageA(h, WM_CLOSE, 0, 0);  // the user closes again meanwhile
        return IDYES;
    });
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(boxes, std::vector<std::string>{"Album Setting is changed !"});
    EXPECT_EQ(fake.Only({"files.Save", "files.DeletePanel"}),
              (std::vector<std::string>{"files.SaveAlbumChanges", "files.DeletePanel"}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

// Both workers are stopped, and their last messages handled, before the question: what the
// user is asked about is what gets saved, and the panes are emptied only once nothing runs.
TEST_F(MainFrameTest, ClosingStopsTheWorkersBeforeTheQuestionAndThePanes)
{
    fake.thumbnailsRunning = TRUE;
    Start();
    fake.calls.clear();
    frame->m_bAlbumChanged = 1;
    // A search worker that stops when asked and reports through the status line on its way out.
    fake.searchRunning = true;
    std::thread worker([this] {
        while (!fake.searchStopRequested) ::Sleep(5);
        frame->SetStatusText("found 3 files.", 3, "");
        ::Sleep(50);
        fake.searchRunning = false;
    });
    bool workersEndedBeforeTheQuestion = false;
    std::string statusAtTheQuestion;
    AfxSetMessageBoxHook([&](HWND, LPCSTR text, LPCSTR, UINT) {
        boxes.push_back(text);
        fake.Log("question");
        workersEndedBeforeTheQuestion = !fake.searchRunning && !fake.thumbnailsRunning;
        statusAtTheQuestion = frame->GetStatusBar().GetStatusText1();
        return IDYES;
    });
    frame->SendMessage(WM_CLOSE);
    worker.join();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(workersEndedBeforeTheQuestion);
    EXPECT_EQ(statusAtTheQuestion, "found 3 files.");  // the search's last message was handled
    EXPECT_TRUE(fake.searchEndedBeforePanesWent);
    EXPECT_EQ(fake.Only({"search.RequestStop", "files.", "question"}),
              (std::vector<std::string>{"search.RequestStop", "files.RequestThumbnailStop", "files.WaitForThumbnailWorker",
                                        "question", "files.SaveAlbumChanges", "files.DeleteAllRows",
                                        "files.DestroyControls", "files.DeletePanel"}));
    EXPECT_TRUE(fake.windowVisibleWhileWaiting);  // the question follows: the window stays
}

// A thumbnail worker that runs again by the time the panes go (the save started it) is stopped
// with the window hidden, before the rows it fills are deleted.
TEST_F(MainFrameTest, AThumbnailWorkerStillRunningAtTheEndGoesBeforeTheRows)
{
    Start();
    fake.calls.clear();
    frame->m_bAlbumChanged = 1;
    fake.thumbnailsRestartOnSave = TRUE;
    answer = IDYES;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(fake.Only({"files."}),
              (std::vector<std::string>{"files.SaveAlbumChanges", "files.RequestThumbnailStop",
                                        "files.WaitForThumbnailWorker", "files.DeleteAllRows",
                                        "files.DestroyControls", "files.DeletePanel"}));
    EXPECT_FALSE(fake.windowVisibleWhileWaiting);  // the window is hidden while the worker stops
}

// The folder-search worker of the test below: at its first file it tells the test, waits until
// the search is stopped, then needs the window's thread once more (a message sent to the
// frame), as a worker handing its last status over would.
struct SearchBrake {
    HANDLE reached = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND frame = nullptr;
    std::atomic<bool> sentAnswered{false};
    ~SearchBrake() { ::CloseHandle(reached); }
} s_brake;

void BrakeAtFirstFile(int found)
{
    if (found != 1) return;
    ::SetEvent(s_brake.reached);
    while (g_bSearching.load()) ::Sleep(1);
    DWORD_PTR answer = 0;
    if (::SendMessageTimeoutA(s_brake.frame, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &answer)) s_brake.sentAnswered = true;
}

// The frame with the program's own folder tree pane and search, a real search over 20 songs
// running, its worker braked at the first file (s_brake). Returns the folder tree pane.
CExplorerView* StartBrakedSearch(MainFrameTest& t, const testing_support::TempFolder& root)
{
    for (int i = 0; i < 20; ++i) {
        CString file;
        file.Format("%s\\song%02d.mp3", root.Path().GetString(), i);
        HANDLE h = ::CreateFileA(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return nullptr;
        ::CloseHandle(h);
    }
    ResetMediaLibrary();
    ExtFileContents defaults = MakeDefaultExtContents();
    for (int g = 0; g < GENRE_COUNT; ++g) SetGenreExtTable(g, defaults.aGenres[g]);
    FrameLinks program = ProgramFrameLinks();
    GetFrameLinks().explorerPane = program.explorerPane;
    GetFrameLinks().search = program.search;
    t.StartFrame();
    auto* view = dynamic_cast<CExplorerView*>(t.Frame()->GetExplorerView());
    if (!view) return nullptr;
    s_brake.frame = t.Frame()->m_hWnd;
    s_brake.sentAnswered = false;
    ::ResetEvent(s_brake.reached);
    SetSearchFiledHookForTest(BrakeAtFirstFile);
    view->GetPanel().m_folderList.ClearFolderList();
    view->GetPanel().m_folderList.AddFolder(root.Path() + "\\");
    g_bSearching = 1;
    if (!view->GetPanel().StartAutoSearchThread()) return nullptr;
    if (::WaitForSingleObject(s_brake.reached, 20000) != WAIT_OBJECT_0) return nullptr;
    return view;
}

TEST_F(MainFrameTest, ClosingStopsARealFolderSearchAndWaitsForItsWorkerWhileMessagesRun)
{
    testing_support::TempFolder root("close");
    CExplorerView* view = StartBrakedSearch(*this, root);
    ASSERT_NE(view, nullptr);

    bool flagClearedBeforePanesWent = false, workerEndedBeforePanesWent = false, sentAnsweredBeforePanesWent = false;
    fake.onDeleteAllRows = [&] {
        flagClearedBeforePanesWent = g_bSearching.load() == 0;
        workerEndedBeforePanesWent = !view->GetPanel().IsSearchRunning();
        sentAnsweredBeforePanesWent = s_brake.sentAnswered;
    };
    frame->SendMessage(WM_CLOSE);
    SetSearchFiledHookForTest(nullptr);
    fake.onDeleteAllRows = nullptr;
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(flagClearedBeforePanesWent);
    EXPECT_TRUE(sentAnsweredBeforePanesWent) << "the frame dispatched messages while the worker ended";
    EXPECT_TRUE(workerEndedBeforePanesWent);
    g_bAutoSearch = 0;
    ResetMediaLibrary();
}

// The host's "back to the album" frees the search results. A stopped search whose worker has
// not ended yet (here: it still needs the window's thread once) could still write into them: the
// results go only once that worker has ended, the messages it sends being handled meanwhile.
TEST_F(MainFrameTest, BackToTheAlbumFreesTheResultsOnlyAfterAStoppedWorkerHasEnded)
{
    testing_support::TempFolder root("reset");
    CExplorerView* view = StartBrakedSearch(*this, root);
    ASSERT_NE(view, nullptr);
    g_bSearching = 0;  // the user's Stop: the worker is on its way out, not gone

    frame->SendMessage(WM_SIBLING_REQUEST, SIBREQ_SHOW_WINDOW, 3);
    EXPECT_FALSE(view->GetPanel().IsSearchRunning()) << "the results went while the worker could still write";
    EXPECT_TRUE(s_brake.sentAnswered) << "the worker's message was handled while it was awaited";
    EXPECT_EQ(g_SearchResults[SEARCH_SLOT].pGenres, nullptr);
    EXPECT_EQ(g_SearchSnapshot[SEARCH_SLOT].pGenres, nullptr);
    SetSearchFiledHookForTest(nullptr);
    EXPECT_TRUE(PumpUntil([&] { return !view->GetPanel().IsSearchRunning(); }, 20000));
    testing_support::PumpFor(100);
    g_bAutoSearch = 0;
    ResetMediaLibrary();
}

TEST_F(MainFrameTest, ExitProgramClosesAfterTheCallerHasReturned)
{
    Start();
    frame->ExitProgram();
    EXPECT_NE(app.m_pMainWnd, nullptr);  // still there: the close is posted
    EXPECT_TRUE(PumpUntil([&] { return app.m_pMainWnd == nullptr; }));
}

}  // namespace

// Each genre's current connection program is read at start; a stored position outside the
// genre's count (an edited profile) means no program.
TEST_F(MainFrameTest, ConnectionProgramPositionsAreReadCheckedAgainstTheirCounts)
{
    app.SetRegistryKey("KYZL-tests");
    const CString root = app.GetProfile().GetRoot();
    SHDeleteKeyA(HKEY_CURRENT_USER, root);
    struct Stored {
        int count, position, expected;
    } stored[3] = {{2, 2, 2}, {1, 5, 0}, {3, -1, 0}};
    for (int g = 0; g < 3; ++g) {
        CString section;
        section.Format("ConnectionProgram\\%d", g);
        app.WriteProfileInt(section, "TotNumPrograms", stored[g].count);
        app.WriteProfileInt(section, "CurPosPrograms", stored[g].position);
        g_nConnProgPos[g] = 77;
    }
    Start();
    for (int g = 0; g < 3; ++g) EXPECT_EQ(g_nConnProgPos[g], stored[g].expected) << g;
    SHDeleteKeyA(HKEY_CURRENT_USER, root);
    for (int& p : g_nConnProgPos) p = 0;
}
