// Worker threads, hand-overs from workers to windows, and menus.
#include "framework/Framework.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <vector>

namespace {

// --- threads ---------------------------------------------------------------------------------

struct WorkerData {
    // The test fills in the window and its own temporary before the thread runs. The worker writes
    // the two flags, which are read only after the wait for its end.
    HWND foreign = nullptr;
    CWnd* uiTemporary = nullptr;
    bool ownTemporary = false;    // the worker got its own object, not the UI thread's
    bool sameWithinThread = false;
};

UINT Worker(LPVOID p)
{
    WorkerData* d = static_cast<WorkerData*>(p);
    CWnd* mine = CWnd::FromHandle(d->foreign);
    // Both objects stand for the same window, yet their addresses must differ: each thread keeps
    // its own temporaries. A second lookup in the same thread has to find the first object again.
    d->ownTemporary = mine && mine != d->uiTemporary && mine->m_hWnd == d->foreign;
    d->sameWithinThread = CWnd::FromHandle(d->foreign) == mine;
    return 17;
}

TEST(Threads, SuspendedStartKeepsAWaitableHandle)
{
    WorkerData d;
    // Created directly through the API, so no CWnd object is attached to it and FromHandle has to
    // supply a temporary.
    d.foreign = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    d.uiTemporary = CWnd::FromHandle(d.foreign);
    // The suspended start leaves time to clear m_bAutoDelete. If the thread ran at once, it could
    // finish and delete t before the wait uses its handle.
    CWinThread* t = AfxBeginThread(Worker, &d, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->m_hThread, nullptr);
    EXPECT_NE(t->m_nThreadID, 0u);
    t->m_bAutoDelete = FALSE;
    t->ResumeThread();
    ASSERT_EQ(::WaitForSingleObject(t->m_hThread, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    ::GetExitCodeThread(t->m_hThread, &code);
    EXPECT_EQ(code, 17u);
    EXPECT_TRUE(d.ownTemporary) << "temporaries belong to their thread";
    EXPECT_TRUE(d.sameWithinThread);
    EXPECT_EQ(CWnd::FromHandle(d.foreign), d.uiTemporary);
    // With auto-delete off the test owns t, and deletes it only after the exit code has been read
    // through its handle.
    delete t;
    ::DestroyWindow(d.foreign);
}

// Raised by eight threads at once, hence atomic.
std::atomic<int> g_autoRuns{0};
UINT CountingWorker(LPVOID p)
{
    // Temporaries and framework state on many threads that end at the same time.
    CWnd::FromHandle((HWND)p);
    AfxGetPumpDepth();
    ++g_autoRuns;
    return 0;
}

TEST(Threads, AutoDeletingThreadsRunAndCleanUpAlone)
{
    HWND foreign = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // These thread objects delete themselves, so the returned pointers are compared with null and
    // not kept.
    for (int i = 0; i < 8; ++i) ASSERT_NE(AfxBeginThread(CountingWorker, foreign), nullptr);
    EXPECT_TRUE(testing_support::PumpUntil([] { return g_autoRuns == 8; }, 10000));
    ::DestroyWindow(foreign);
}

// --- hand-over -------------------------------------------------------------------------------

const UINT WM_STATUS_TEXT = WM_APP + 20;
// Goes up in the payload's constructor and down in its destructor: a leak leaves it above the
// expected value, a second delete below it.
std::atomic<int> g_payloadsAlive{0};

struct CCountedPayload : CHandOver {
    CCountedPayload() { ++g_payloadsAlive; }
    ~CCountedPayload() override { --g_payloadsAlive; }
};

class CReceiver : public CWnd {
public:
    std::vector<std::string> texts;
    int foreignRefused = 0;

protected:
    // AfxTakeText decides whether lParam is a text waiting for this window. If it is not, the
    // message is only counted, which lets a test post an arbitrary number.
    afx_msg LRESULT OnStatusText(WPARAM, LPARAM lParam)
    {
        CString text;
        if (AfxTakeText(m_hWnd, lParam, text))
            texts.push_back(text.GetString());
        else
            ++foreignRefused;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReceiver, CWnd)
    ON_MESSAGE(WM_STATUS_TEXT, OnStatusText)
END_MESSAGE_MAP()

struct PostJob {
    HWND to;
    int count;
};

// buf is rewritten for each line and gone when the thread ends, so the texts can arrive intact
// only if AfxPostText copies them before it returns.
DWORD WINAPI PostTexts(LPVOID p)
{
    PostJob* job = static_cast<PostJob*>(p);
    for (int i = 0; i < job->count; ++i) {
        char buf[32];
        wsprintfA(buf, "line %d", i);
        AfxPostText(job->to, WM_STATUS_TEXT, 0, buf);
    }
    return 0;
}

TEST(HandOver, TextsFromAWorkerArriveInOrderAndNothingIsLeft)
{
    CReceiver r;
    ASSERT_TRUE(r.CreateEx(0, nullptr, "r", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    PostJob job{r.m_hWnd, 5};
    // A plain API thread without a CWinThread object, so posting must also work from threads the
    // framework did not start.
    HANDLE h = ::CreateThread(nullptr, 0, PostTexts, &job, 0, nullptr);
    ::WaitForSingleObject(h, 10000);
    ::CloseHandle(h);
    // The messages wait in this thread's queue until it pumps, so r.texts fills here and not
    // during the wait for the worker.
    testing_support::PumpFor(20);
    EXPECT_EQ(r.texts, (std::vector<std::string>{"line 0", "line 1", "line 2", "line 3", "line 4"}));
    EXPECT_EQ(AfxPendingHandOvers(), 0u);
    r.DestroyWindow();
}

TEST(HandOver, PayloadsNeverTakenAreFreedOnceAndForgeriesAreRefused)
{
    // The counter is shared by the whole process, so the test starts it from zero.
    g_payloadsAlive = 0;
    CReceiver a, b;
    ASSERT_TRUE(a.CreateEx(0, nullptr, "a", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    ASSERT_TRUE(b.CreateEx(0, nullptr, "b", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));

    // The receiving window goes before it pumps: its payloads go with it.
    ASSERT_TRUE(AfxPostHandOver(a.m_hWnd, WM_STATUS_TEXT, 0, new CCountedPayload));
    ASSERT_TRUE(AfxPostHandOver(a.m_hWnd, WM_STATUS_TEXT, 0, new CCountedPayload));
    // Nothing has been pumped yet, so both payloads are still waiting. DestroyWindow alone has to
    // bring the count from 2 to 0.
    EXPECT_EQ(g_payloadsAlive, 2);
    a.DestroyWindow();
    EXPECT_EQ(g_payloadsAlive, 0);

    // A post that fails frees its payload at once.
    EXPECT_FALSE(AfxPostHandOver((HWND)(ULONG_PTR)0x7FFF0, WM_STATUS_TEXT, 0, new CCountedPayload));
    EXPECT_EQ(g_payloadsAlive, 0);

    // Another window's payload, or any other value, is not a hand-over for b.
    CCountedPayload* p = new CCountedPayload;
    ASSERT_TRUE(AfxPostHandOver(b.m_hWnd, WM_STATUS_TEXT + 1, 0, p));  // a message b does not take
    // The window is part of the lookup: p was posted to b, so asking with a's handle gives null
    // and must leave p waiting.
    EXPECT_EQ(AfxTakeHandOver(a.m_hWnd, (LPARAM)p), nullptr);
    // 12345 is no payload address, so it has to be refused without being dereferenced.
    b.PostMessage(WM_STATUS_TEXT, 0, 12345);
    testing_support::PumpFor(10);
    EXPECT_EQ(b.foreignRefused, 1);
    EXPECT_EQ(g_payloadsAlive, 1) << "still waiting for b";
    // The pump has already delivered p's message, but b has no handler for it, so the payload can
    // still be taken. From here the unique_ptr owns it, and reset brings the count to 0.
    std::unique_ptr<CHandOver> mine = AfxTakeHandOver(b.m_hWnd, (LPARAM)p);
    EXPECT_EQ(mine.get(), p);
    EXPECT_EQ(AfxTakeHandOver(b.m_hWnd, (LPARAM)p), nullptr) << "taken once";
    mine.reset();
    EXPECT_EQ(g_payloadsAlive, 0);
    b.DestroyWindow();
}

// --- menus -----------------------------------------------------------------------------------

TEST(Menu, PopupItemsStatesAndTemporarySubmenus)
{
    CMenu menu, sub;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(sub.CreatePopupMenu());
    // The ids 100000 and 110000 do not fit in 16 bits. Cut to a word, 110000 would come back as
    // 44464, which the GetMenuItemID check below would catch.
    ASSERT_TRUE(sub.AppendMenu(MF_STRING, 100000, "Move 0"));
    ASSERT_TRUE(sub.AppendMenu(MF_STRING, 110000, "Move 10000"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 42787, "Play"));
    ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    // Detach gives up the handle as it goes into the parent menu, which destroys its submenus
    // itself. If sub kept it, both would destroy the same menu. Inserted at position 0, it moves
    // the other two items to 1 and 2.
    ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_POPUP | MF_STRING, (UINT_PTR)sub.Detach(), "Move to"));
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);

    CMenu* s1 = menu.GetSubMenu(0);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1, menu.GetSubMenu(0)) << "the same temporary until idle";
    EXPECT_EQ(s1->GetMenuItemID(1), 110000u);
    CString text;
    menu.GetMenuString(42787, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString("Play"));

    // EnableMenuItem returns the state before the call, so the second call proves that the first
    // one greyed the item. An unknown id gives -1.
    EXPECT_EQ(menu.EnableMenuItem(42787, MF_BYCOMMAND | MF_GRAYED), (UINT)MF_ENABLED);
    EXPECT_EQ(menu.EnableMenuItem(42787, MF_BYCOMMAND | MF_ENABLED), (UINT)MF_GRAYED);
    EXPECT_EQ(menu.EnableMenuItem(55555, MF_BYCOMMAND | MF_GRAYED), (UINT)-1);
    EXPECT_EQ(menu.CheckMenuItem(42787, MF_BYCOMMAND | MF_CHECKED), (DWORD)MF_UNCHECKED);
    EXPECT_NE(menu.GetMenuState(42787, MF_BYCOMMAND) & MF_CHECKED, 0u);

    // The handle is copied first because AfxDeleteTempMaps frees the object behind s1, which must
    // not be used afterwards.
    HMENU hsub = s1->m_hMenu;
    AfxDeleteTempMaps();
    EXPECT_TRUE(::IsMenu(hsub)) << "freeing a temporary never destroys the menu";

    // Kept aside so that Windows can still be asked about the handle after the object has
    // destroyed its menu.
    HMENU hmenu = menu.m_hMenu;
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_FALSE(menu.DestroyMenu()) << "a second destroy does nothing";
    EXPECT_FALSE(::IsMenu(hmenu));
    EXPECT_FALSE(::IsMenu(hsub)) << "submenus go with their menu";
}

TEST(Menu, ObjectsDestroyWhatTheyHoldButNotWhatTheyDetached)
{
    HMENU kept;
    HMENU destroyed;
    {
        CMenu a, b;
        a.CreatePopupMenu();
        b.CreatePopupMenu();
        EXPECT_EQ(CMenu::FromHandle(a.m_hMenu), &a);
        EXPECT_EQ(CMenu::FromHandlePermanent(b.m_hMenu), &b);
        // Detach ends a's ownership and its entry among the permanent objects. The next line
        // merely copies b's handle, so b still destroys its menu at the end of the scope.
        kept = a.Detach();
        destroyed = b.m_hMenu;
        EXPECT_EQ(CMenu::FromHandlePermanent(kept), nullptr);
    }
    EXPECT_TRUE(::IsMenu(kept));
    EXPECT_FALSE(::IsMenu(destroyed));
    ::DestroyMenu(kept);
}

TEST(Menu, SystemMenuTakesProgramItems)
{
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "sys", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // FALSE gives the window's own copy of the system menu, which can be changed. TRUE would put
    // the standard menu back and drop added items.
    CMenu* sys = w.GetSystemMenu(FALSE);
    ASSERT_NE(sys, nullptr);
    // The number of standard items is not assumed. The separator lands at index before and the new
    // command at before + 1.
    UINT before = sys->GetMenuItemCount();
    ASSERT_TRUE(sys->AppendMenu(MF_SEPARATOR));
    ASSERT_TRUE(sys->AppendMenu(MF_STRING, 42788, "Always on top"));
    CMenu* again = w.GetSystemMenu(FALSE);
    EXPECT_EQ(again->GetMenuItemCount(), before + 2);
    EXPECT_EQ(again->GetMenuItemID((int)before + 1), 42788u);
    w.DestroyWindow();
}

}  // namespace
