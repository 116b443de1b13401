// ctest: lock
// The program as its entry starts it (the shell's parts put into the frame's links, then the
// application's own start): every link the frame holds afterwards is the program's own part.
// Each link is the one the program builds, each pane is of the class the program names, and
// every pane link, asked through the running window, answers with its real pane's state and
// changes it. The single-instance mutex and the window title are global, hence the lock.
#include "FrameTestUtil.h"
#include "app/FramePaneServices.h"
#include "app/KYZLApp.h"
#include "controls/TreeGridSite.h"
#include "controls/FontManager.h"
#include "panes/AlbumGroupDlg.h"
#include "panes/FileListDlg.h"
#include "panes/GenreState.h"
#include "panes/MediaListState.h"
#include "res/config.h"
#include "res/hotkeys.h"
#include "shell/ButtonBarLogic.h"
#include "shell/ConfigDlg.h"
#include "shell/PropertyView.h"
#include <typeinfo>

namespace {

using frame_test::FirstExecScope;
using testing_support::PumpUntil;
using testing_support::TempFolder;

// A member added to the links must be checked here too: the test stops compiling until it is.
static_assert(sizeof(FrameLinks) == (10 + kPaneCount) * sizeof(void*), "every member of FrameLinks is checked below");

// The links exactly as the program's entry makes them, built afresh.
FrameLinks ProgramLinksAsBuilt()
{
    FrameLinks links = ProgramFrameLinks();
    InstallShellLinks(links);
    return links;
}

// The class names a link's object was made from, for the failure message and the name check.
template <class Link> std::string ClassOf(Link* link) { return link ? typeid(*link).name() : "(none)"; }

bool NamedLikeAStandIn(const std::string& name)
{
    for (const char* word : {"StandIn", "Stand_In", "Fake", "Stub", "Dummy", "Null"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

class ProgramLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::GetCurrentDirectoryA(MAX_PATH, m_saved);
        ::SetCurrentDirectoryA(m_data.Path());
        // As shell/main/KYZLMain.cpp does before the application runs.
        InstallShellLinks(GetFrameLinks());
        m_app = std::make_unique<CKYZLApp>();
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        testing_support::PumpFor(100);
    }
    void TearDown() override
    {
        if (m_app) {
            AfxSetMessageBoxHook([](HWND, LPCSTR, LPCSTR, UINT) { return IDNO; });
            if (m_app->m_pMainWnd) m_app->m_pMainWnd->SendMessage(WM_CLOSE);
            m_app->ExitInstance();
            m_app.reset();
            AfxSetMessageBoxHook(nullptr);
        }
        MSG m;
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
        ::SetCurrentDirectoryA(m_saved);
    }

    FirstExecScope m_firstExec{1};
    TempFolder m_data{"links"};
    char m_saved[MAX_PATH] = {};
    std::unique_ptr<CKYZLApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(ProgramLinksTest, AfterStartUpEveryLinkIsTheProgramsOwnPartOfItsRealClass)
{
    const FrameLinks& links = GetFrameLinks();
    const FrameLinks built = ProgramLinksAsBuilt();
    const struct {
        const char* what;
        const void* held;
        const void* program;
        std::string cls;
    } parts[] = {
        {"fonts", links.fonts, built.fonts, ClassOf(links.fonts)},
        {"button bar", links.buttonBar, built.buttonBar, ClassOf(links.buttonBar)},
        {"album pane", links.albumPane, built.albumPane, ClassOf(links.albumPane)},
        {"folder tree pane", links.explorerPane, built.explorerPane, ClassOf(links.explorerPane)},
        {"file list", links.fileList, built.fileList, ClassOf(links.fileList)},
        {"property pane", links.propertyPane, built.propertyPane, ClassOf(links.propertyPane)},
        {"search", links.search, built.search, ClassOf(links.search)},
        {"About box", links.aboutBox, built.aboutBox, ClassOf(links.aboutBox)},
        {"confirmation dialogs", links.confirmDialogs, built.confirmDialogs, ClassOf(links.confirmDialogs)},
        {"dialog keys", links.dialogKeys, built.dialogKeys, ClassOf(links.dialogKeys)},
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(std::string(p.what) + " link of class " + p.cls);
        ASSERT_NE(p.held, nullptr);
        EXPECT_EQ(p.held, p.program);
        EXPECT_FALSE(NamedLikeAStandIn(p.cls));
    }

    // What the panes ask of the frame is answered by the frame itself, not by the do-nothing
    // answer that serves before it exists; the album lists' services are in place.
    EXPECT_NE(dynamic_cast<CFramePaneServices*>(GetPaneFrame()), nullptr);
    EXPECT_NE(GetTreeGridServices().navigation, nullptr);
    EXPECT_NE(GetTreeGridServices().host, nullptr);
    EXPECT_NE(GetTreeGridServices().preview, nullptr);

    // The panes the layout created are exactly of the program's classes (the dock and property
    // rows shown first: hidden, they are out of the layout).
    m_frame->ShowDockRow();
    m_frame->ShowPropertyRow();
    testing_support::PumpFor(50);
    const struct {
        PaneSlot slot;
        CView* pane;
        const CRuntimeClass* cls;
        const std::type_info& type;
    } panes[] = {
        {kPaneButtonBar, m_frame->GetMenuView(), RUNTIME_CLASS(CMenuView), typeid(CMenuView)},
        {kPaneAlbum, m_frame->GetFileManagerView(), RUNTIME_CLASS(CFileManagerView), typeid(CFileManagerView)},
        {kPaneExplorer, m_frame->GetExplorerView(), RUNTIME_CLASS(CExplorerView), typeid(CExplorerView)},
        {kPaneDock, m_frame->GetDockView(), RUNTIME_CLASS(CKYZLView), typeid(CKYZLView)},
        {kPaneFileList, m_frame->GetImageView(), RUNTIME_CLASS(CImageView), typeid(CImageView)},
        {kPaneProperty, m_frame->GetPropertyView(), RUNTIME_CLASS(CPropertyView), typeid(CPropertyView)},
    };
    for (const auto& p : panes) {
        SCOPED_TRACE(p.cls->m_lpszClassName);
        EXPECT_EQ(links.paneClasses[p.slot], p.cls);
        EXPECT_EQ(built.paneClasses[p.slot], p.cls);
        ASSERT_NE(p.pane, nullptr);
        EXPECT_TRUE(typeid(*p.pane) == p.type) << typeid(*p.pane).name();
        EXPECT_TRUE(::IsWindow(p.pane->m_hWnd));
    }
}

TEST_F(ProgramLinksTest, EachPaneLinkAnswersWithItsRealPaneAndChangesIt)
{
    const FrameLinks& links = GetFrameLinks();
    CView* bar = m_frame->GetMenuView();
    CView* album = m_frame->GetFileManagerView();
    CView* explorer = m_frame->GetExplorerView();
    CView* files = m_frame->GetImageView();

    // The fonts: the settings loaded at start-up, the link's height theirs.
    ASSERT_NE(g_fontManager.GetSettings(), nullptr);
    EXPECT_EQ(links.fonts->GetFontHeight(), g_fontManager.GetSettings()->GetCurrentLogFont()->lfHeight);

    // The file list: its current genre's list window, and a genre switch through the link.
    CFileListDlg* panel = dynamic_cast<CImageView*>(files)->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(links.fileList->GetGenreListWindow(files), panel->CurrentList().m_hWnd);
    EXPECT_TRUE(::IsWindow(links.fileList->GetGenreListWindow(files)));
    links.fileList->SelectGenreTab(files, GENRE_VIDEO);
    ASSERT_TRUE(PumpUntil([&] { return links.fileList->GetCurrentGenre() == GENRE_VIDEO; }));
    EXPECT_EQ(links.fileList->GetGenreListWindow(files), panel->GetList(GENRE_VIDEO).m_hWnd);
    EXPECT_TRUE(panel->GetList(GENRE_VIDEO).IsWindowVisible());
    // The album pane followed the switch: its genre is the video album.
    ASSERT_TRUE(PumpUntil([&] { return links.albumPane->GetAlbumGenre() == GENRE_VIDEO; }));
    CAlbumGroupDlg* albumPanel = dynamic_cast<CFileManagerView*>(album)->GetPanel();
    ASSERT_NE(albumPanel, nullptr);
    EXPECT_TRUE(albumPanel->m_albumLists[GENRE_VIDEO].IsWindowVisible());

    // The bar's play-list toggle shows the property pane with the real panel in it, and takes
    // the panel away again.
    EXPECT_FALSE(links.buttonBar->IsPlayListPanelShown(bar));
    EXPECT_EQ(m_frame->GetPropertyView(), nullptr);
    links.buttonBar->OnPlayList(bar);
    testing_support::PumpFor(50);
    CView* property = m_frame->GetPropertyView();
    ASSERT_NE(property, nullptr);
    EXPECT_TRUE(links.buttonBar->IsPlayListPanelShown(bar));
    EXPECT_TRUE(links.propertyPane->IsPlayListPanelOpen(property));
    EXPECT_TRUE(::IsWindow(links.propertyPane->GetPlayListWindow(property)));
    links.buttonBar->OnPlayList(bar);
    testing_support::PumpFor(50);
    EXPECT_FALSE(links.buttonBar->IsPlayListPanelShown(bar));
    property = m_frame->GetPropertyView();
    if (property) EXPECT_FALSE(links.propertyPane->IsPlayListPanelOpen(property));

    // The folder tree: no folder checked, then one checked in the real tree; no search runs.
    EXPECT_FALSE(links.explorerPane->HasCheckedVisibleFolder(explorer));
    CExplorerView* tree = dynamic_cast<CExplorerView*>(explorer);
    ASSERT_TRUE(tree->GetPanel().m_tree.CheckFolderByPath(m_data.Path() + "\\"));
    EXPECT_TRUE(links.explorerPane->HasCheckedVisibleFolder(explorer));
    EXPECT_TRUE(links.buttonBar->IsButtonEnabled(bar, BAR_EXIT));
    EXPECT_FALSE(links.search->IsSearchRunning(explorer));
    links.explorerPane->UncheckVisibleFolders(explorer);
    EXPECT_FALSE(links.explorerPane->HasCheckedVisibleFolder(explorer));
}

TEST_F(ProgramLinksTest, TheConfigurationPanelAnswersTheFramesKeysThroughItsLink)
{
    const FrameLinks& links = GetFrameLinks();
    CView* bar = m_frame->GetMenuView();
    links.buttonBar->OnConfiguration(bar);
    testing_support::PumpFor(50);
    CPropertyView* property = dynamic_cast<CPropertyView*>(m_frame->GetPropertyView());
    ASSERT_NE(property, nullptr);
    CConfigDlg* panel = dynamic_cast<CConfigDlg*>(property->GetConfigPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetCurrentTab(), 0);
    CCheckListCtrl& list = panel->GetList(0);
    ASSERT_GE(list.GetItemCount(), 2);
    auto lit = [&](UINT id) { return panel->GetButton(id)->GetShownFrame() == SKIN_FRAME_HIGHLIGHT; };

    // Shift+5 without a selected extension registers nothing; with one it checks that row and
    // the panel's process button is the one highlighted in window 8.
    list.SetCheck(0, FALSE);
    list.SetCheck(1, FALSE);
    for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemState(row, 0, LVIS_SELECTED);
    AfxSetMessageBoxHook([](HWND, LPCSTR, LPCSTR, UINT) { return IDOK; });
    m_frame->SendMessage(WM_COMMAND, ID_KEY_REGISTER_EXTENSIONS, 0);
    AfxSetMessageBoxHook(nullptr);
    EXPECT_FALSE(list.GetCheck(0));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(links.propertyPane->HasSelectedConfigRow(property));
    m_frame->SendMessage(WM_COMMAND, ID_KEY_REGISTER_EXTENSIONS, 0);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_EQ(m_frame->GetWindowNo(), CFG_WINDOW_BUTTONS);
    EXPECT_TRUE(lit(IDC_CFG_PROCESS_MENU));
    EXPECT_FALSE(lit(IDC_CFG_SELECT_MENU));

    // Right and Left in window 8 move the highlight along the button row; leaving clears it.
    links.propertyPane->OnConfigLeftRightKey(property, TRUE);
    EXPECT_TRUE(lit(IDC_CFG_DEFAULTS));
    links.propertyPane->OnConfigLeftRightKey(property, FALSE);
    links.propertyPane->OnConfigLeftRightKey(property, FALSE);
    EXPECT_TRUE(lit(IDC_CFG_SELECT_MENU));
    links.propertyPane->LeaveConfigMenu(property);
    for (UINT id : {IDC_CFG_SELECT_MENU, IDC_CFG_PROCESS_MENU, IDC_CFG_DEFAULTS, IDC_CFG_APPLY}) EXPECT_FALSE(lit(id));

    // The select-all hot key selects every extension of the tab.
    m_frame->SendMessage(WM_COMMAND, ID_KEY_SELECT_ALL_EXTENSIONS, 0);
    EXPECT_EQ((int)list.GetSelectedCount(), list.GetItemCount());

    // Window 10: the program row's item, its highlight, and the combo as the current item.
    links.propertyPane->SetPanelButtonFocus(property, 2, TRUE);
    EXPECT_EQ(links.propertyPane->GetPanelButton(property), 2);
    EXPECT_TRUE(lit(IDC_CFG_DELETE_CONNECTION));
    EXPECT_FALSE(links.propertyPane->IsConfigComboCurrent(property));
    links.propertyPane->SetPanelButtonFocus(property, 2, FALSE);
    EXPECT_FALSE(lit(IDC_CFG_DELETE_CONNECTION));
    links.propertyPane->SetPanelButtonFocus(property, 1, TRUE);
    EXPECT_TRUE(links.propertyPane->IsConfigComboCurrent(property));
}

}  // namespace
