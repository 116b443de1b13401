// The framework's message pumps: the pre-translate walk in every pump, WM_QUIT handling, the
// wait that runs only sent messages, the pump depth, and what is kept for the end of the waits.
#include "framework/Framework.h"
#include "DialogTemplate.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

using testing_support::DialogTemplate;

namespace {

const UINT kTestKey = VK_F9;
const UINT WM_SENTINEL = WM_APP + 1;

std::vector<std::string> g_walk;      // windows asked by the walk, innermost first
std::vector<std::string> g_dispatch;  // windows the key was dispatched to
std::string g_stopAt;                 // the window whose filter takes the key
int g_sentinels = 0;
int g_depthAtDispatch = -1;
CDialog* g_modal = nullptr;

class CWalkWnd : public CWnd {
public:
    explicit CWalkWnd(const char* name) : m_name(name) {}
    std::string m_name;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN || pMsg->wParam != kTestKey) return FALSE;
        g_walk.push_back(m_name);
        return m_name == g_stopAt;
    }

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT)
    {
        if (nChar == kTestKey) {
            g_dispatch.push_back(m_name);
            g_depthAtDispatch = AfxGetPumpDepth();
        }
    }
    afx_msg LRESULT OnSentinel(WPARAM, LPARAM)
    {
        ++g_sentinels;
        if (g_modal) g_modal->EndDialog(IDOK);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWalkWnd, CWnd)
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_SENTINEL, OnSentinel)
END_MESSAGE_MAP()

// The windows of the walk:
//   main (the application's main window) > panel > [plain STATIC without object] > control
//   popup (owned by main) > popupChild
//   loner (top-level, no owner) > lonerChild
class PumpTest : public ::testing::Test {
protected:
    CWinApp app{"pumptest"};
    CWalkWnd main{"main"}, panel{"panel"}, control{"control"}, popup{"popup"}, popupChild{"popupChild"},
        loner{"loner"}, lonerChild{"lonerChild"};

    void SetUp() override
    {
        ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
        app.m_pMainWnd = &main;
        ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &main, 1));
        HWND raw = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, panel.m_hWnd,
                                     (HMENU)2, nullptr, nullptr);
        ASSERT_TRUE(control.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, raw, (HMENU)3));
        ASSERT_TRUE(popup.CreateEx(0, nullptr, "popup", WS_POPUP, 0, 0, 100, 100, main.m_hWnd, nullptr));
        ASSERT_TRUE(popupChild.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 50, 50), &popup, 4));
        ASSERT_TRUE(loner.CreateEx(0, nullptr, "loner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(lonerChild.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 50, 50), &loner, 5));
        g_walk.clear();
        g_dispatch.clear();
        g_sentinels = 0;
        g_depthAtDispatch = -1;
        g_modal = nullptr;
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        for (CWnd* w : {&lonerChild, &loner, &popupChild, &popup, &control, &panel, &main}) w->DestroyWindow();
        MSG m;
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    }
    CWalkWnd* ByName(const std::string& n)
    {
        for (CWalkWnd* w : {&main, &panel, &control, &popup, &popupChild, &loner, &lonerChild})
            if (w->m_name == n) return w;
        return nullptr;
    }
};

enum class Pump { GetMessageStep, TimedPump, ModalLoop };
const char* PumpName(Pump p)
{
    return p == Pump::GetMessageStep ? "AfxPumpMessage" : p == Pump::TimedPump ? "AfxPumpMessagesFor" : "ModalLoop";
}
void PrintTo(Pump p, std::ostream* os) { *os << PumpName(p); }

struct WalkCase {
    const char* target;
    const char* stopAt;  // "" none
    std::vector<std::string> walk;
    bool dispatched;
};

const WalkCase kWalkCases[] = {
    {"control", "", {"control", "panel", "main"}, true},
    {"control", "panel", {"control", "panel"}, false},
    {"control", "control", {"control"}, false},
    {"popupChild", "", {"popupChild", "popup", "main"}, true},
    {"lonerChild", "", {"lonerChild", "loner", "main"}, true},  // the main window is asked last
    {"lonerChild", "main", {"lonerChild", "loner", "main"}, false},
    {"main", "", {"main"}, true},
};

void RunPump(Pump pump, CWalkWnd& main)
{
    switch (pump) {
    case Pump::GetMessageStep:
        while (g_sentinels == 0) ASSERT_TRUE(AfxPumpMessage());
        break;
    case Pump::TimedPump:
        EXPECT_TRUE(AfxPumpMessagesFor(30));
        break;
    case Pump::ModalLoop: {
        DialogTemplate t(WS_POPUP | WS_CAPTION, 0, 0, 80, 40, L"modal");
        CDialog dlg;
        dlg.InitModalIndirect(t.Get());
        g_modal = &dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        g_modal = nullptr;
        break;
    }
    }
    (void)main;
}

class PreTranslateWalk : public PumpTest, public ::testing::WithParamInterface<Pump> {};

TEST_P(PreTranslateWalk, InnermostFirstUpToTheMainWindowStoppingAtTheFirstTaker)
{
    const int expectedDepth = GetParam() == Pump::GetMessageStep ? 0 : 1;
    for (const WalkCase& c : kWalkCases) {
        SCOPED_TRACE(std::string(c.target) + " stop at '" + c.stopAt + "'");
        g_walk.clear();
        g_dispatch.clear();
        g_sentinels = 0;
        g_stopAt = c.stopAt;
        ::PostMessageA(ByName(c.target)->m_hWnd, WM_KEYDOWN, kTestKey, 1);
        ::PostMessageA(main.m_hWnd, WM_SENTINEL, 0, 0);
        RunPump(GetParam(), main);
        EXPECT_EQ(g_walk, c.walk);
        if (c.dispatched) {
            EXPECT_EQ(g_dispatch, std::vector<std::string>{c.target});
            EXPECT_EQ(g_depthAtDispatch, expectedDepth);
        } else {
            EXPECT_TRUE(g_dispatch.empty());
        }
        EXPECT_EQ(g_sentinels, 1);
    }
    EXPECT_EQ(AfxGetPumpDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pumps, PreTranslateWalk,
                         ::testing::Values(Pump::GetMessageStep, Pump::TimedPump, Pump::ModalLoop),
                         [](const ::testing::TestParamInfo<Pump>& i) { return std::string(PumpName(i.param)); });

TEST_F(PumpTest, TimedPumpPostsWmQuitAgainAndReturns)
{
    ::PostMessageA(main.m_hWnd, WM_SENTINEL, 0, 0);
    ::PostQuitMessage(7);
    EXPECT_FALSE(AfxPumpMessagesFor(60000));  // returns at the WM_QUIT, not after a minute
    EXPECT_EQ(g_sentinels, 1) << "what was queued before still ran";
    MSG m;
    ASSERT_TRUE(::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 7u);
}

// --- waiting with sent messages --------------------------------------------------------------

struct SendJob {
    HWND target;
    HANDLE done;
};

DWORD WINAPI SendFromWorker(LPVOID p)
{
    SendJob* job = static_cast<SendJob*>(p);
    ::SendMessageA(job->target, WM_APP + 2, 0, 0);  // blocks until the UI thread runs it
    ::SetEvent(job->done);
    return 0;
}

class CSentCounter : public CWnd {
public:
    int sent = 0, posted = 0;
    DWORD sentOnThread = 0;
    int depthWhenSent = -1;

protected:
    afx_msg LRESULT OnSent(WPARAM, LPARAM)
    {
        ++sent;
        sentOnThread = ::GetCurrentThreadId();
        depthWhenSent = AfxGetPumpDepth();
        return 0;
    }
    afx_msg LRESULT OnPosted(WPARAM, LPARAM)
    {
        ++posted;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSentCounter, CWnd)
    ON_MESSAGE(WM_APP + 2, OnSent)
    ON_MESSAGE(WM_APP + 3, OnPosted)
END_MESSAGE_MAP()

TEST(WaitHandlingSent, RunsSentMessagesOnlyWhileWaiting)
{
    CSentCounter w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ::PostMessageA(w.m_hWnd, WM_APP + 3, 0, 0);
    SendJob job{w.m_hWnd, ::CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    HANDLE worker = ::CreateThread(nullptr, 0, SendFromWorker, &job, 0, nullptr);

    EXPECT_EQ(AfxWaitHandlingSent(job.done, 30000), WAIT_OBJECT_0);
    EXPECT_EQ(w.sent, 1);
    EXPECT_EQ(w.sentOnThread, ::GetCurrentThreadId());
    EXPECT_EQ(w.depthWhenSent, 1);
    EXPECT_EQ(w.posted, 0) << "queued messages wait for the next pump";
    testing_support::PumpFor(10);
    EXPECT_EQ(w.posted, 1);

    ::WaitForSingleObject(worker, 10000);
    ::CloseHandle(worker);
    ::ResetEvent(job.done);
    EXPECT_EQ(AfxWaitHandlingSent(job.done, 20), (DWORD)WAIT_TIMEOUT);
    ::CloseHandle(job.done);
    w.DestroyWindow();
}

// --- what waits for the end of the waits ---------------------------------------------------

// Every loop that dispatches this thread's messages is a wait: the framework's pumps, its modal
// dialogs, and the system's own loops counted with a CWaitScope (a message box, a menu). A
// handler inside one sees the depth above 0; what it keeps with AfxPostWhenWaitsEnd (twice here)
// is posted once, when the outermost wait is over, and not before.
enum class Wait { TimedPump, ModalDialog, MessageBox, Menu, PumpInDialog };
const char* WaitName(Wait w)
{
    switch (w) {
    case Wait::TimedPump: return "TimedPump";
    case Wait::ModalDialog: return "ModalDialog";
    case Wait::MessageBox: return "MessageBox";
    case Wait::Menu: return "Menu";
    case Wait::PumpInDialog: return "PumpInDialog";
    }
    return "?";
}
void PrintTo(Wait w, std::ostream* os) { *os << WaitName(w); }

const UINT WM_KEPT = WM_APP + 5;

struct KeptRun {
    HWND target = nullptr;
    std::function<void()> end;       // ends the wait the handler runs in
    std::function<void()> endOuter;  // ends the outer wait (PumpInDialog)
    int depth = -1;
    int kept = 0;               // WM_KEPT handled
    int keptInOuterWait = -1;   // WM_KEPT handled after the inner wait, the outer one still running
} g_kept;

class CKeptCounter : public CWnd {
protected:
    afx_msg LRESULT OnKept(WPARAM, LPARAM)
    {
        ++g_kept.kept;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeptCounter, CWnd)
    ON_MESSAGE(WM_KEPT, OnKept)
END_MESSAGE_MAP()

// Runs inside the wait: looks at the depth, keeps the message twice, ends the wait.
void CALLBACK InsideTheWait(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    g_kept.depth = AfxGetPumpDepth();
    AfxPostWhenWaitsEnd(g_kept.target, WM_KEPT);
    AfxPostWhenWaitsEnd(g_kept.target, WM_KEPT);
    if (g_kept.end) g_kept.end();
}

// In a modal dialog: a timed pump of its own, inside which InsideTheWait runs; after it the
// dialog's loop runs a while longer before it ends.
void CALLBACK InnerPumpInTheDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    ::SetTimer(nullptr, 0, 10, InsideTheWait);
    AfxPumpMessagesFor(100);
    ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id2, DWORD) {
        ::KillTimer(nullptr, id2);
        g_kept.keptInOuterWait = g_kept.kept;
        if (g_kept.endOuter) g_kept.endOuter();
    });
}

class KeptForTheEnd : public ::testing::TestWithParam<Wait> {};

TEST_P(KeptForTheEnd, PostedOnceWhenTheOutermostWaitIsOver)
{
    CWinApp app("kepttest");
    CKeptCounter w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "kept", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    app.m_pMainWnd = &w;
    g_kept = KeptRun();
    g_kept.target = w.m_hWnd;
    DialogTemplate t(WS_POPUP | WS_CAPTION, 0, 0, 80, 40, L"modal");
    CDialog dlg;
    dlg.InitModalIndirect(t.Get(), &w);
    CMenu menu;
    const Wait wait = GetParam();
    switch (wait) {
    case Wait::TimedPump:
        ::SetTimer(nullptr, 0, 10, InsideTheWait);
        EXPECT_TRUE(AfxPumpMessagesFor(300));
        break;
    case Wait::ModalDialog:
        g_kept.end = [&] { dlg.EndDialog(IDOK); };
        ::SetTimer(nullptr, 0, 10, InsideTheWait);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        break;
    case Wait::MessageBox:
        g_kept.end = [] {
            if (HWND box = ::FindWindowA("#32770", "kept box")) ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        };
        ::SetTimer(nullptr, 0, 50, InsideTheWait);
        EXPECT_EQ(AfxShowMessageBox(w.m_hWnd, "a box", "kept box", MB_OK), IDOK);
        break;
    case Wait::Menu:
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, 1, "item");
        g_kept.end = [] { ::EndMenu(); };
        ::SetTimer(nullptr, 0, 50, InsideTheWait);
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 10, 10, &w);
        break;
    case Wait::PumpInDialog:
        g_kept.endOuter = [&] { dlg.EndDialog(IDOK); };
        ::SetTimer(nullptr, 0, 10, InnerPumpInTheDialog);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(g_kept.keptInOuterWait, 0) << "posted when the inner wait ended";
        break;
    }
    EXPECT_EQ(g_kept.depth, wait == Wait::PumpInDialog ? 2 : 1) << "the handler ran inside the wait";
    EXPECT_EQ(g_kept.kept, 0) << "posted while a wait still ran";
    EXPECT_EQ(AfxGetPumpDepth(), 0);
    testing_support::PumpFor(50);
    EXPECT_EQ(g_kept.kept, 1) << "posted once, after the wait";
    app.m_pMainWnd = nullptr;
    w.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Waits, KeptForTheEnd,
                         ::testing::Values(Wait::TimedPump, Wait::ModalDialog, Wait::MessageBox, Wait::Menu,
                                           Wait::PumpInDialog),
                         [](const ::testing::TestParamInfo<Wait>& i) { return std::string(WaitName(i.param)); });

// Without a wait running, the message is posted at once.
TEST(KeptForTheEndOfTheWaits, PostedAtOnceWhenNothingWaits)
{
    CKeptCounter w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "kept", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    g_kept = KeptRun();
    AfxPostWhenWaitsEnd(w.m_hWnd, WM_KEPT);
    testing_support::PumpFor(20);
    EXPECT_EQ(g_kept.kept, 1);
    w.DestroyWindow();
}

}  // namespace
