// The single-document start (template, document, frame, views), the frame's layout and
// active view, command routing, form views, closing, and a failed start.
#include "framework/Framework.h"
#include "DialogTemplate.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::DialogTemplate;

// GoogleTest finds PrintTo through the namespace of its argument, so this one has to stand outside
// the unnamed namespace, beside CRect.
void PrintTo(const CRect& r, std::ostream* os) { *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")"; }

namespace {

// The classes below write to these two logs, one for creation and deletion and one for handled
// commands. They are shared by the tests, so SetUp empties them.
std::vector<std::string> g_events;
std::vector<std::string> g_commands;

// The names tell who has a handler: the first id is handled by view, frame and application at
// once, and the last by none. Where several could answer, the log shows which came first.
enum : UINT { CMD_VIEW_FRAME_APP = 40100, CMD_DOC_FRAME = 40101, CMD_FRAME_APP = 40102, CMD_APP = 40103, CMD_NONE = 40104 };

class CTestDoc : public CDocument {
    // Lets the document template create the object from its runtime class, without knowing the
    // type.
    DECLARE_DYNCREATE(CTestDoc)
public:
    CTestDoc() { g_events.push_back("doc created"); }
    ~CTestDoc() override { g_events.push_back("doc deleted"); }
    BOOL OnNewDocument() override
    {
        g_events.push_back("doc new");
        return CDocument::OnNewDocument();
    }

protected:
    afx_msg void OnDocFrame() { g_commands.push_back("doc"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(CMD_DOC_FRAME, OnDocFrame)
END_MESSAGE_MAP()

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    ~CTestView() override { g_events.push_back("view deleted"); }
    void OnInitialUpdate() override
    {
        g_events.push_back("view initial update");
        CView::OnInitialUpdate();
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        // The base goes first and its failure is passed on, since -1 from WM_CREATE cancels the
        // window. The line logged afterwards records whether the main window and the document can
        // already be reached at this point.
        if (CView::OnCreate(cs) == -1) return -1;
        // The views of the program read the main window here, during the frame's creation.
        CWnd* main = AfxGetMainWnd();
        g_events.push_back(std::string("view create") + (main && main == GetParentFrame() ? " main=frame" : " main?") +
                           (GetDocument() ? " doc" : " nodoc"));
        return 0;
    }
    afx_msg void OnViewFrameApp() { g_commands.push_back("view"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_WM_CREATE()
    ON_COMMAND(CMD_VIEW_FRAME_APP, OnViewFrameApp)
END_MESSAGE_MAP()

// A bar docked at the bottom, its height its own business.
class CTestBar : public CControlBar {
public:
    // Public so that a test can change it and then ask the frame for a new layout.
    int height = 20;
    int CalcLayoutHeight(int) override { return height; }
};

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    CTestBar m_bar;
    ~CTestFrame() override { g_events.push_back("frame deleted"); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        g_events.push_back(AfxGetMainWnd() == this ? "frame create main=frame" : "frame create main?");
        // The view is created inside this call, which is why its event falls between "frame
        // create" and "frame created".
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        if (!m_bar.Create(nullptr, nullptr, WS_VISIBLE | CBRS_BOTTOM, CRect(0, 0, 0, 0), this, AFX_IDW_STATUS_BAR))
            return -1;
        // The bar did not exist when the base made the view, so the layout is run again to give it
        // its space.
        RecalcLayout();
        g_events.push_back("frame created");
        return 0;
    }
    afx_msg void OnViewFrameApp() { g_commands.push_back("frame"); }
    afx_msg void OnDocFrame() { g_commands.push_back("frame"); }
    afx_msg void OnFrameApp() { g_commands.push_back("frame"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(CMD_VIEW_FRAME_APP, OnViewFrameApp)
    ON_COMMAND(CMD_DOC_FRAME, OnDocFrame)
    ON_COMMAND(CMD_FRAME_APP, OnFrameApp)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(nullptr) {}

protected:
    afx_msg void OnApp() { g_commands.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(CMD_VIEW_FRAME_APP, OnApp)
    ON_COMMAND(CMD_FRAME_APP, OnApp)
    ON_COMMAND(CMD_APP, OnApp)
END_MESSAGE_MAP()

class SdiTest : public ::testing::Test {
protected:
    CTestApp app;

    void SetUp() override
    {
        g_events.clear();
        g_commands.clear();
    }
    void TearDown() override
    {
        // Null when the test has closed the frame itself or the start failed.
        if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
        MSG m;
        // Closing the main frame posts WM_QUIT, which must not be left for the next test.
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    }
    // Runs the whole start as a program would: register the template, parse the command line, then
    // carry it out. The result is null if that fails; otherwise it is the main window, which the
    // template made as a CTestFrame.
    CTestFrame* Start(const CRuntimeClass* view, int show, const char* cmdLine = "")
    {
        app.m_nCmdShow = show;
        app.AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame), view));
        // The application takes a pointer to writable text, so the literal is copied. The copy
        // ends with this function, so the pointer is cleared once parsing is done.
        std::string line = cmdLine;
        app.m_lpCmdLine = line.data();
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        app.m_lpCmdLine = nullptr;
        if (!app.ProcessShellCommand(info)) return nullptr;
        return static_cast<CTestFrame*>(app.m_pMainWnd);
    }
    // GetWindowRect answers in screen coordinates; the conversion makes the result comparable with
    // the parent's client area.
    static CRect ChildRect(CWnd* child)
    {
        CRect r;
        child->GetWindowRect(&r);
        child->GetParent()->ScreenToClient(&r);
        return r;
    }
};

TEST_F(SdiTest, StartMakesDocumentFrameAndViewsInOrder)
{
    CTestFrame* frame = Start(RUNTIME_CLASS(CTestView), SW_HIDE, "/D0 file.txt -q");  // a file acts as New
    ASSERT_NE(frame, nullptr);
    // The document comes first because the view needs it while being created. The new document is
    // filled only once the windows stand, and the view's initial update comes last, so it sees a
    // ready document.
    EXPECT_EQ(g_events, (std::vector<std::string>{"doc created", "frame create main=frame", "view create main=frame doc",
                                                  "frame created", "doc new", "view initial update"}));
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, CString("KYZL"));
    // This flag belongs to the framework and is kept in the frame object; the real window style
    // must not contain it.
    EXPECT_EQ(frame->GetStyle() & FWS_ADDTOTITLE, 0u);
    EXPECT_EQ(frame->GetFrameStyle() & FWS_ADDTOTITLE, (DWORD)FWS_ADDTOTITLE);
    EXPECT_FALSE(frame->IsWindowVisible()) << "m_nCmdShow decides the first showing";

    CWnd* pane = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_TRUE(pane && pane->IsKindOf(RUNTIME_CLASS(CTestView)));
    CTestView* view = static_cast<CTestView*>(pane);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_TRUE(view->GetDocument() && view->GetDocument()->IsKindOf(RUNTIME_CLASS(CTestDoc)));
    EXPECT_EQ(frame->GetActiveDocument(), view->GetDocument());
    // The view has a sunken client edge in place of a plain border.
    EXPECT_EQ(view->GetStyle() & WS_BORDER, 0u);
    EXPECT_NE(view->GetExStyle() & WS_EX_CLIENTEDGE, 0u);

    // A second New reuses the document.
    g_events.clear();
    // No creation and no second initial update appear in the log, so the frame, the view and the
    // document object stayed as they were.
    EXPECT_TRUE(frame->SendMessage(WM_COMMAND, ID_FILE_NEW) == 0);
    EXPECT_EQ(g_events, std::vector<std::string>{"doc new"});
}

TEST_F(SdiTest, LayoutPlacesTheBottomBarAndThePaneInTheRealClientArea)
{
    CTestFrame* frame = Start(RUNTIME_CLASS(CTestView), SW_HIDE);
    ASSERT_NE(frame, nullptr);
    // 500 by 400 is the outer size. The expected rectangles are therefore worked out from the
    // client area, which leaves out the caption and borders.
    frame->MoveWindow(0, 0, 500, 400);
    CRect client;
    frame->GetClientRect(&client);
    CWnd* pane = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    EXPECT_EQ(ChildRect(pane), CRect(0, 0, client.right, client.bottom - 20));
    EXPECT_EQ(ChildRect(&frame->m_bar), CRect(0, client.bottom - 20, client.right, client.bottom));
    EXPECT_EQ(frame->m_bar.GetBarStyle(), (DWORD)CBRS_BOTTOM);
    EXPECT_EQ(frame->m_bar.GetStyle() & CBRS_ALL, 0u) << "bar styles stay out of the window style";

    // WM_SIZE (0, 0) asks for a new layout; the bar's new height counts.
    frame->m_bar.height = 31;
    // The message carries a size of 0 by 0 although the client area has not changed. A layout that
    // believed it would squeeze the pane to nothing, so the frame has to measure itself. The bar
    // then takes 31 pixels and the pane ends 31 above the bottom.
    frame->SendMessage(WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_EQ(ChildRect(pane), CRect(0, 0, client.right, client.bottom - 31));
    EXPECT_EQ(ChildRect(&frame->m_bar), CRect(0, client.bottom - 31, client.right, client.bottom));
}

TEST_F(SdiTest, CommandsGoViewThenDocumentThenFrameThenApplication)
{
    CTestFrame* frame = Start(RUNTIME_CLASS(CTestView), SW_HIDE);
    ASSERT_NE(frame, nullptr);
    struct Case {
        UINT id;
        const char* handler;  // "" none
    } cases[] = {{CMD_VIEW_FRAME_APP, "view"}, {CMD_DOC_FRAME, "doc"}, {CMD_FRAME_APP, "frame"}, {CMD_APP, "app"},
                 {CMD_NONE, ""}};
    for (const Case& c : cases) {
        g_commands.clear();
        // The high word is 0 for a menu and 1 for an accelerator. Both must take the same route,
        // so the handler's name is expected twice.
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 1), 0);  // as an accelerator
        if (*c.handler)
            EXPECT_EQ(g_commands, (std::vector<std::string>{c.handler, c.handler})) << c.id;
        else
            EXPECT_TRUE(g_commands.empty()) << c.id;
    }
    // A dialog inside the view keeps its commands to itself.
    DialogTemplate t(WS_CHILD | WS_VISIBLE, 0, 0, 50, 30);
    CDialog panel;
    // The view is the dialog's parent and has a handler for the command sent below, so an empty
    // log shows that it was not passed up.
    ASSERT_TRUE(panel.CreateIndirect(t.Get(), frame->GetActiveView()));
    g_commands.clear();
    panel.SendMessage(WM_COMMAND, CMD_VIEW_FRAME_APP);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(SdiTest, TheFrameTranslatesItsAcceleratorsForKeysOfItsViews)
{
    CTestFrame* frame = Start(RUNTIME_CLASS(CTestView), SW_HIDE);
    ASSERT_NE(frame, nullptr);
    // F5 carries the id that view, frame and application all handle, and F6 the one left to the
    // application, so accelerators are seen to follow the same route as other commands.
    ACCEL keys[] = {{FVIRTKEY, VK_F5, (WORD)CMD_VIEW_FRAME_APP}, {FVIRTKEY, VK_F6, (WORD)CMD_APP}};
    frame->m_hAccelTable = ::CreateAcceleratorTableA(keys, 2);
    // The keys go to the view, as they would with the focus there, though the table belongs to the
    // frame. The loop has to offer them to the frame first.
    CWnd* view = frame->GetActiveView();
    ::PostMessageA(view->m_hWnd, WM_KEYDOWN, VK_F5, 1);
    ::PostMessageA(view->m_hWnd, WM_KEYDOWN, VK_F6, 1);
    ::PostMessageA(view->m_hWnd, WM_KEYDOWN, VK_F7, 1);  // no accelerator: dispatched as a key
    AfxPumpMessagesFor(20);
    EXPECT_EQ(g_commands, (std::vector<std::string>{"view", "app"}));
    ::DestroyAcceleratorTable(frame->m_hAccelTable);
    // TearDown still destroys the frame and empties the queue, so the frame must not keep the
    // handle of a destroyed table.
    frame->m_hAccelTable = nullptr;
}

TEST_F(SdiTest, MouseActivationMakesAViewActiveAndTheFrameFocusFollowsIt)
{
    // Shown this time, because the test works with the keyboard focus.
    CTestFrame* frame = Start(RUNTIME_CLASS(CTestView), SW_SHOW);
    ASSERT_NE(frame, nullptr);
    CTestView* first = static_cast<CTestView*>(frame->GetActiveView());
    ASSERT_NE(first, nullptr);
    CCreateContext ctx;
    // The context carries the document to the new view while it is being created; the count of 2
    // shows that it joined.
    ctx.m_pCurrentDoc = first->GetDocument();
    CTestView* second = new CTestView;
    ASSERT_TRUE(second->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 0xE901, &ctx));
    EXPECT_EQ(first->GetDocument()->GetViewCount(), 2);

    // Stands in for a click: the hit-test code is in the low word and the mouse message in the
    // high word.
    second->SendMessage(WM_MOUSEACTIVATE, (WPARAM)frame->m_hWnd, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(frame->GetActiveView(), second);
    EXPECT_EQ(::GetFocus(), second->m_hWnd);
    ::SetFocus(frame->m_hWnd);
    EXPECT_EQ(::GetFocus(), second->m_hWnd) << "the frame hands the focus to its active view";

    // The active view going away leaves no dangling pointer.
    second->DestroyWindow();
    EXPECT_EQ(frame->GetActiveView(), nullptr);
    EXPECT_EQ(first->GetDocument()->GetViewCount(), 1);
}

TEST_F(SdiTest, ClosingTheMainFrameEndsEverythingAndTheLoop)
{
    CTestFrame* frame = Start(RUNTIME_CLASS(CTestView), SW_HIDE);
    ASSERT_NE(frame, nullptr);
    // Drops the events of the start, leaving those of the closing.
    g_events.clear();
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    std::vector<std::string> e = g_events;
    // Sorted because the test asks that each object is deleted exactly once, not in which order.
    std::sort(e.begin(), e.end());
    EXPECT_EQ(e, (std::vector<std::string>{"doc deleted", "frame deleted", "view deleted"}));
    MSG m;
    EXPECT_TRUE(::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// --- form view -------------------------------------------------------------------------------

DialogTemplate& FormTemplate()
{
    // Static, so it is built once and its memory outlives the form views that are given a pointer
    // to it.
    static DialogTemplate t = [] {
        DialogTemplate d(WS_CHILD | DS_CONTROL, 0, 0, 100, 50);
        d.Add(DialogTemplate::Edit, L"", 1001, WS_BORDER | WS_TABSTOP, 5, 5, 60, 12);
        return d;
    }();
    return t;
}

class CTestForm : public CFormView {
    DECLARE_DYNCREATE(CTestForm)
public:
    CTestForm() : CFormView(FormTemplate().Get()) {}
    ~CTestForm() override { g_events.push_back("form deleted"); }
    void OnInitialUpdate() override
    {
        g_events.push_back(std::string("form initial update") + (GetDocument() ? " doc" : " nodoc"));
        CFormView::OnInitialUpdate();
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        // Looks for controls at WM_CREATE. "none" means the form gets the message before the
        // dialog's controls exist, so code in OnCreate cannot count on them.
        g_events.push_back(std::string("form create children=") + (::GetWindow(m_hWnd, GW_CHILD) ? "some" : "none"));
        return CFormView::OnCreate(cs);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestForm, CFormView)
BEGIN_MESSAGE_MAP(CTestForm, CFormView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(SdiTest, AFormViewIsTheFramePaneAndKeepsTheFocus)
{
    CTestFrame* frame = Start(RUNTIME_CLASS(CTestForm), SW_SHOW);
    ASSERT_NE(frame, nullptr);
    // The form takes the place of the plain view in the sequence, and its document is set by the
    // time of the initial update.
    EXPECT_EQ(g_events, (std::vector<std::string>{"doc created", "frame create main=frame", "form create children=none",
                                                  "frame created", "doc new", "form initial update doc"}));
    CWnd* pane = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_TRUE(pane && pane->IsKindOf(RUNTIME_CLASS(CFormView)));
    // The template does not ask for WS_VISIBLE, so the start has to show the form itself.
    EXPECT_TRUE(pane->IsWindowVisible());
    EXPECT_NE(pane->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    pane->SetFocus();
    // The form holds an edit control that could take the focus, but the focus has to stay on the
    // form.
    EXPECT_EQ(::GetFocus(), pane->m_hWnd);
    g_events.clear();
    frame->SendMessage(WM_CLOSE);
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "form deleted"), g_events.end());
}

// --- a failed start --------------------------------------------------------------------------

class CRefusingFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CRefusingFrame)
public:
    ~CRefusingFrame() override { g_events.push_back("frame deleted"); }

protected:
    // Refuses without calling the base, so no view is ever created.
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRefusingFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CRefusingFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(SdiTest, AFrameThatFailsUndoesTheStartWithoutEndingTheLoop)
{
    // Set up by hand, because Start always uses CTestFrame.
    app.AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CRefusingFrame),
                                              RUNTIME_CLASS(CTestView)));
    CCommandLineInfo info;
    EXPECT_FALSE(app.ProcessShellCommand(info));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // There is no "doc new": the start stopped at the frame. The document made before it has to be
    // deleted too, or it would stay behind without a window.
    EXPECT_EQ(g_events, (std::vector<std::string>{"doc created", "frame deleted", "doc deleted"}));
    MSG m;
    // A frame that closes as the main window posts WM_QUIT. One that failed to start must not, or
    // the caller's next loop would end at once.
    EXPECT_FALSE(::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
