// Window objects: creation through the hook, subclassing, the framework window procedure,
// temporaries and the end of a window's life.
#include "framework/Framework.h"
#include "DialogTemplate.h"
#include "GuardedObject.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::DialogTemplate;
using testing_support::GuardedObject;

namespace {

// A top-level window for children to live in.
struct Host : CWnd {
    Host() { EXPECT_TRUE(CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr)); }
    // Locals declared after a Host are destroyed before it, so a test's window objects go before
    // their parent window.
    ~Host() override { DestroyWindow(); }
};

// Records what reaches a control object while it is created.
class CRecordingWnd : public CWnd {
public:
    std::vector<std::string> events;
    // A start value that is neither null nor a real window, so an answer of null can be told from
    // OnCreate never having stored one.
    HWND headerAtCreate = (HWND)1;

protected:
    void PreSubclassWindow() override
    {
        // The framework procedure is not installed yet, and the window's own creation has not run.
        events.push_back("presubclass");
    }
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs)
    {
        // Recorded before the base call, so the event is kept even if the base refuses the
        // creation.
        events.push_back("nccreate");
        return CWnd::OnNcCreate(cs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        events.push_back("create");
        int r = CWnd::OnCreate(cs);  // the control's own creation
        // A list view makes its header while handling WM_CREATE, so this question makes sense only
        // after the base call. Other classes are asked too, but the test looks at the answer only
        // for the list view.
        headerAtCreate = (HWND)::SendMessageA(m_hWnd, LVM_GETHEADER, 0, 0);
        events.push_back("created");
        return r;
    }
    DECLARE_MESSAGE_MAP()
};

// Connects the two creation handlers to their messages. PreSubclassWindow needs no entry because
// it is virtual.
BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
END_MESSAGE_MAP()

struct CreateCase {
    const char* cls;  // null: the framework's child class
    // Added to WS_CHILD | WS_VISIBLE when the window is created.
    DWORD style;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CreateCase. It prints the class name instead of raw bytes, and the null case is replaced because
// streaming a null char pointer is undefined.
void PrintTo(const CreateCase& c, std::ostream* os) { *os << (c.cls ? c.cls : "framework"); }

class WndCreate : public ::testing::TestWithParam<CreateCase> {
protected:
    // Runs once before the first case. The list view, tree view and status bar classes have to be
    // registered before a window can be created by their names.
    static void SetUpTestSuite() { AfxInitCommonControls(); }
};

TEST_P(WndCreate, TheObjectSeesItsOwnCreationMessages)
{
    Host host;
    CRecordingWnd w;
    ASSERT_TRUE(w.CreateEx(0, GetParam().cls, "x", WS_CHILD | WS_VISIBLE | GetParam().style, CRect(0, 0, 200, 100),
                           &host, 77));
    // Comparing the whole list also catches a missing, repeated or swapped event. "create" and
    // "created" bracket the control's own WM_CREATE handling.
    EXPECT_EQ(w.events, (std::vector<std::string>{"presubclass", "nccreate", "create", "created"}));
    EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
    EXPECT_EQ(::GetDlgCtrlID(w.m_hWnd), 77);
    // Must hold for system classes too, whose windows start out with the control's own procedure.
    EXPECT_EQ((WNDPROC)::GetWindowLongPtrA(w.m_hWnd, GWLP_WNDPROC), AfxWndProc);
    // The null test has to come first: strcmp on a null pointer is undefined, and the framework
    // case has no class name.
    if (GetParam().cls && strcmp(GetParam().cls, WC_LISTVIEWA) == 0) {
        EXPECT_NE(w.headerAtCreate, nullptr) << "the list view's own WM_CREATE ran inside Default()";
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, WndCreate,
                         ::testing::Values(CreateCase{nullptr, 0}, CreateCase{"BUTTON", BS_PUSHBUTTON},
                                           CreateCase{"EDIT", ES_AUTOHSCROLL}, CreateCase{"LISTBOX", LBS_NOTIFY},
                                           CreateCase{WC_LISTVIEWA, LVS_REPORT}, CreateCase{WC_TREEVIEWA, 0},
                                           CreateCase{STATUSCLASSNAMEA, 0}),
                         [](const ::testing::TestParamInfo<CreateCase>& i) {
                             return std::string(i.param.cls ? i.param.cls : "framework");
                         });

// A dialog's object gets WM_CREATE before the template's controls exist, then WM_INITDIALOG.
class CCreateOrderDlg : public CDialog {
public:
    std::vector<std::string> events;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        // Counted before the base call, so the number shows what existed when the message arrived.
        events.push_back("create children=" + std::to_string(Children()));
        return CDialog::OnCreate(cs);
    }
    BOOL OnInitDialog() override
    {
        events.push_back("initdialog children=" + std::to_string(Children()));
        return CDialog::OnInitDialog();
    }
    // Counts direct children only: it takes the first child and follows its siblings until there
    // are none left.
    int Children() const
    {
        int n = 0;
        for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) ++n;
        return n;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCreateOrderDlg, CDialog)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(WndCreateDialog, CreateComesBeforeTheTemplateControlsAndInitDialog)
{
    Host host;
    // WS_CHILD makes the dialog a child of the host rather than a window of its own.
    DialogTemplate t(WS_CHILD | WS_VISIBLE, 0, 0, 100, 60);
    t.Add(DialogTemplate::Edit, L"", 1001, WS_BORDER, 5, 5, 80, 12).Add(DialogTemplate::Button, L"OK", IDOK, 0, 5, 30, 40, 14);
    CCreateOrderDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), &host));
    // The template holds two controls, an edit and a button: none exists at WM_CREATE, both do at
    // WM_INITDIALOG.
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"create children=0", "initdialog children=2"}));
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// While a window is being created, another window may be created first on the same thread (an
// input-method window, or anything a hook does). Only the window with the expected class and
// parent belongs to the object.
struct ForeignMaker {
    // A hook procedure gets no user pointer, so everything it needs is passed through static
    // members. The test sets them before installing the hook.
    static HHOOK hook;
    static HWND parent;
    static const char* cls;
    // Both the result and the re-entry guard: null means armed, 1 means the foreign window is
    // being created, and any other value is its handle.
    static HWND made;
    static LRESULT CALLBACK Proc(int code, WPARAM w, LPARAM l)
    {
        if (code == HCBT_CREATEWND && !made) {
            // The creation below calls this hook again, nested. With the marker already set, the
            // inner call skips this branch; otherwise it would recurse without end.
            made = (HWND)1;  // once
            made = ::CreateWindowExA(0, cls, "foreign", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
        }
        // Passes on every notification, so the next hook sees the foreign window first and the
        // expected one after it. Its result must be returned, because a non-zero value for
        // HCBT_CREATEWND stops the creation.
        return ::CallNextHookEx(hook, code, w, l);
    }
};
HHOOK ForeignMaker::hook;
HWND ForeignMaker::parent;
const char* ForeignMaker::cls;
HWND ForeignMaker::made;

TEST(WndCreateHook, AWindowCreatedMeanwhileIsLeftAlone)
{
    AfxInitCommonControls();
    // The object expects a BUTTON under host. Each case misses in one point only: the first has
    // the right parent but another class, the second the right class but another parent. A check
    // of just one of the two would let one case through.
    struct Case {
        const char* foreignClass;
        bool sameParent;
    } cases[] = {{"STATIC", true}, {"BUTTON", false}};
    for (const Case& c : cases) {
        Host host, other;
        CRecordingWnd w;
        // Make sure the framework hook exists, so ours is called before it.
        CWnd warmUp;
        ASSERT_TRUE(warmUp.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 1, 1), &host, 1));
        ForeignMaker::parent = c.sameParent ? host.m_hWnd : other.m_hWnd;
        ForeignMaker::cls = c.foreignClass;
        // Arms the hook again for this round; the handle left from the previous case would keep it
        // idle.
        ForeignMaker::made = nullptr;
        // The newest hook is called first, so the foreign window is created before the framework's
        // hook has seen the button it is waiting for.
        ForeignMaker::hook = ::SetWindowsHookExA(WH_CBT, ForeignMaker::Proc, nullptr, ::GetCurrentThreadId());
        // The result is stored and checked only after the hook is removed, because a failing
        // ASSERT would leave the test with the hook still installed.
        BOOL ok = w.CreateEx(0, "BUTTON", "mine", WS_CHILD, CRect(0, 0, 50, 20), &host, 5);
        ::UnhookWindowsHookEx(ForeignMaker::hook);
        ASSERT_TRUE(ok);
        // Also fails if the value is still null or the marker 1, that is, if the hook never made
        // its window.
        ASSERT_TRUE(::IsWindow(ForeignMaker::made)) << c.foreignClass;
        EXPECT_EQ(CWnd::FromHandlePermanent(ForeignMaker::made), nullptr) << c.foreignClass;
        EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
        char buf[32] = "";
        ::GetWindowTextA(w.m_hWnd, buf, sizeof buf);
        // The title proves that the object took its own window and not the one called "foreign".
        EXPECT_STREQ(buf, "mine");
        EXPECT_EQ(w.events.front(), "presubclass");
        ::DestroyWindow(ForeignMaker::made);
    }
}

// Run-time class: a program class without its own declaration answers with its base's.
class CPlainList : public CWnd {};
class CPlainFrame : public CFrameWnd {};

TEST(WndRuntimeClass, SubclassesWithoutTheirOwnDeclarationAreKindsOfTheirBase)
{
    CPlainList list;
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_FALSE(list.IsKindOf(RUNTIME_CLASS(CView)));
    // Never gets a window, so the test deletes it directly.
    CPlainFrame* frame = new CPlainFrame;
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    // GetRuntimeClass is virtual and not overridden in CPlainFrame, so the name found is that of
    // the base.
    EXPECT_STREQ(frame->GetRuntimeClass()->m_lpszClassName, "CFrameWnd");
    delete frame;
    // These classes can be asked for their run-time information but offer no object creation
    // through it, which shows as a null result.
    for (const CRuntimeClass* c : {RUNTIME_CLASS(CDialog), RUNTIME_CLASS(CFormView), RUNTIME_CLASS(CControlBar),
                                   RUNTIME_CLASS(CWinApp), RUNTIME_CLASS(CSingleDocTemplate)})
        EXPECT_EQ(c->CreateObject(), nullptr) << c->m_lpszClassName << " is not made by name";
}

// --- subclassing ---------------------------------------------------------------------------

class CCharCounter : public CWnd {
public:
    int presubclass = 0;
    int chars = 0;

protected:
    void PreSubclassWindow() override { ++presubclass; }
    // The parameters are not needed: Default() works on the message being handled, not on
    // arguments.
    afx_msg void OnChar(UINT, UINT, UINT)
    {
        ++chars;
        Default();  // the edit control still types the character
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCharCounter, CWnd)
    ON_WM_CHAR()
END_MESSAGE_MAP()

HWND MakeEdit(HWND parent, int id)
{
    // For a child window the menu parameter carries the control id; going through INT_PTR widens
    // the int to pointer size before the cast. The window is made by plain Win32, so no framework
    // object belongs to it yet.
    return ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, (HMENU)(INT_PTR)id,
                             nullptr, nullptr);
}

std::string TextOf(HWND h)
{
    // Texts of up to 127 characters come back whole. The empty start value gives an empty string
    // if the call copies nothing.
    char buf[128] = "";
    ::GetWindowTextA(h, buf, sizeof buf);
    return buf;
}

TEST(WndSubclass, SubclassSeesMessagesAndUnsubclassRestoresTheProcedure)
{
    Host host;
    HWND edit = MakeEdit(host.m_hWnd, 10);
    // Read before subclassing, so the test can later tell whether exactly this procedure was put
    // back.
    WNDPROC original = (WNDPROC)::GetWindowLongPtrA(edit, GWLP_WNDPROC);
    CCharCounter c;
    // Looks up the child with id 10 in host and subclasses it, so PreSubclassWindow must have run
    // once.
    ASSERT_TRUE(c.SubclassDlgItem(10, &host));
    EXPECT_EQ(c.presubclass, 1);
    ::SendMessageA(edit, WM_CHAR, 'a', 1);
    ::SendMessageA(edit, WM_CHAR, 'b', 1);
    EXPECT_EQ(c.chars, 2);
    EXPECT_EQ(TextOf(edit), "ab");

    CCharCounter second;
    EXPECT_FALSE(second.SubclassWindow(edit)) << "a window has one permanent object";

    // Gives the window back without destroying it. The next character still reaches the edit, so
    // the text grows to "abc" while the count stays at 2.
    EXPECT_EQ(c.UnsubclassWindow(), edit);
    EXPECT_EQ((WNDPROC)::GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
    ::SendMessageA(edit, WM_CHAR, 'c', 1);
    EXPECT_EQ(c.chars, 2);
    EXPECT_EQ(TextOf(edit), "abc");
}

// Someone subclassed the window after us: letting go must not cut the chain behind us.
WNDPROC g_outerPrev;
int g_outerSeen;
LRESULT CALLBACK OuterProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_CHAR) ++g_outerSeen;
    // The saved value must go through CallWindowProc, because Windows may return a handle instead
    // of a callable address.
    return ::CallWindowProcA(g_outerPrev, h, m, w, l);
}

TEST(WndSubclass, LettingGoUnderAnotherSubclasserKeepsTheControlWorking)
{
    Host host;
    HWND edit = MakeEdit(host.m_hWnd, 11);
    CCharCounter c;
    ASSERT_TRUE(c.SubclassWindow(edit));
    g_outerSeen = 0;
    // Messages now run through OuterProc first, then the framework's procedure, then the edit's
    // own.
    g_outerPrev = (WNDPROC)::SetWindowLongPtrA(edit, GWLP_WNDPROC, (LONG_PTR)OuterProc);
    // Simply writing the edit's procedure back here would throw OuterProc out of the chain, and
    // its count would stay at 0 instead of 2.
    EXPECT_EQ(c.UnsubclassWindow(), edit);
    ::SendMessageA(edit, WM_CHAR, 'x', 1);
    ::SendMessageA(edit, WM_CHAR, 'y', 1);
    EXPECT_EQ(g_outerSeen, 2);
    EXPECT_EQ(c.chars, 0);
    EXPECT_EQ(TextOf(edit), "xy") << "the edit control's own procedure still runs";
    // A second framework layer above the first one would loop: refused while the other
    // subclasser sits between them, allowed again once it is gone.
    CCharCounter again;
    EXPECT_FALSE(again.SubclassWindow(edit));
    ::SetWindowLongPtrA(edit, GWLP_WNDPROC, (LONG_PTR)g_outerPrev);
    // The window's procedure is the framework's again after the line above, so nothing foreign
    // sits in between any more.
    ASSERT_TRUE(again.SubclassWindow(edit));
    ::SendMessageA(edit, WM_CHAR, 'z', 1);
    EXPECT_EQ(again.chars, 1);
    EXPECT_EQ(TextOf(edit), "xyz");
}

TEST(WndSubclass, AttachMapsWithoutTouchingTheProcedure)
{
    Host host;
    HWND edit = MakeEdit(host.m_hWnd, 12);
    WNDPROC original = (WNDPROC)::GetWindowLongPtrA(edit, GWLP_WNDPROC);
    CCharCounter c;
    // Only the handle map changes: lookups find the object, but messages still go straight to the
    // edit. That is why neither PreSubclassWindow nor OnChar is counted.
    ASSERT_TRUE(c.Attach(edit));
    EXPECT_EQ(c.presubclass, 0);
    EXPECT_EQ((WNDPROC)::GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
    // The attached object itself comes back, not a temporary made for the handle.
    EXPECT_EQ(CWnd::FromHandle(edit), &c);
    ::SendMessageA(edit, WM_CHAR, 'q', 1);
    EXPECT_EQ(c.chars, 0);
    EXPECT_EQ(c.Detach(), edit);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
    // Destroying an attached-only window through the object leaves no stale map entry.
    ASSERT_TRUE(c.Attach(edit));
    // The window's procedure is not the framework's, so the object does not get WM_NCDESTROY
    // through it. The handle and the map entry must be cleared all the same.
    EXPECT_TRUE(c.DestroyWindow());
    EXPECT_EQ(c.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
}

// --- the current message ---------------------------------------------------------------------

// Default() inside a handler applies the message being handled even after nested messages
// went through the same window procedure.
class CNestingEdit : public CWnd {
protected:
    afx_msg LRESULT OnSetText(WPARAM, LPARAM)
    {
        ::SendMessageA(m_hWnd, WM_GETTEXTLENGTH, 0, 0);    // nested, through our procedure
        ::SendMessageA(m_hWnd, EM_SETLIMITTEXT, 50, 0);     // another one
        // Had the nested calls replaced the current message, this would apply EM_SETLIMITTEXT a
        // second time and the text "hello" would never be set.
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNestingEdit, CWnd)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

TEST(WndProc, DefaultAfterNestedMessagesKeepsTheOuterMessage)
{
    Host host;
    CNestingEdit e;
    ASSERT_TRUE(e.CreateEx(0, "EDIT", "", WS_CHILD, CRect(0, 0, 100, 20), &host, 1));
    e.SetWindowText("hello");
    EXPECT_EQ(TextOf(e.m_hWnd), "hello");
}

// Registered messages through the map, and a DefWindowProc override that sees what the map
// left (the main frame catches its registered messages there).
UINT g_loadingDone = ::RegisterWindowMessageA("KYZL_TEST_LOADING_DONE");
// The id is assigned at run time, and registering the same string again yields the same id within
// a session.
UINT g_searchAs = ::RegisterWindowMessageA("KYZL_TEST_SEARCH_AS");

class CRegisteredWnd : public CWnd {
public:
    std::vector<std::string> seen;

protected:
    afx_msg LRESULT OnLoadingDone(WPARAM w, LPARAM)
    {
        seen.push_back("map " + std::to_string(w));
        return 11;
    }
    // Everything the map does not handle ends up here. Other messages have to go on to the base:
    // WM_NCCREATE, for one, must not be answered with 0, or the window would not be created.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Compared with if because a registered id is not a compile-time constant and cannot be a
        // case label.
        if (message == g_searchAs) {
            seen.push_back("default " + std::to_string(wParam));
            return 22;
        }
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRegisteredWnd, CWnd)
    ON_REGISTERED_MESSAGE(g_loadingDone, OnLoadingDone)
END_MESSAGE_MAP()

TEST(WndProc, RegisteredMessagesAndAnOverriddenDefaultProcedure)
{
    CRegisteredWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "r", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // The different results, 11 and 22, show which route answered and that the value gets back to
    // the sender.
    EXPECT_EQ(w.SendMessage(g_loadingDone, 1), 11);
    EXPECT_EQ(w.SendMessage(g_searchAs, 2), 22);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"map 1", "default 2"}));
    w.DestroyWindow();
}

// --- temporaries -----------------------------------------------------------------------------

TEST(WndTemporaries, SameObjectUntilIdleAndFreeingKeepsTheWindow)
{
    Host host;
    // Made without a framework object, so looking up its handle has to produce a temporary.
    HWND foreign = MakeEdit(host.m_hWnd, 20);
    CWnd* t1 = CWnd::FromHandle(foreign);
    CWnd* t2 = host.GetDlgItem(20);
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1, t2);
    EXPECT_EQ(t1->m_hWnd, foreign);
    EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr) << "temporaries never receive messages";
    EXPECT_EQ(CWnd::FromHandle(host.m_hWnd), &host) << "a permanent object wins";
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    CWinApp app("wndtest");
    // t1 and t2 point to freed objects after this call and must not be used again.
    app.OnIdle(0);  // frees this thread's temporaries
    EXPECT_TRUE(::IsWindow(foreign));
    EXPECT_EQ(TextOf(foreign), "");
    // Not compared with t1: a new temporary may happen to get the same address as the freed one.
    CWnd* t3 = CWnd::FromHandle(foreign);
    EXPECT_EQ(t3->m_hWnd, foreign);
    EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
}

// --- end of life -----------------------------------------------------------------------------

int g_deleted;

// A window whose handlers end its life while the window procedure is still on the stack. Its
// memory is released on delete, so any access afterwards faults.
class CFragileWnd : public CWnd, public GuardedObject {
public:
    enum How { DestroySelfDeleting, DeleteThis, DestroyParentFromChild };
    explicit CFragileWnd(How how) : m_how(how) {}
    ~CFragileWnd() override { ++g_deleted; }
    // Chooses what a button press does. DestroyParentFromChild does nothing special there; its
    // deletion happens in OnChildClicked.
    How m_how;
    // Tells PostNcDestroy to delete the object. It stays false where a delete expression ends the
    // object, so that there is no second delete.
    bool m_selfDeleting = false;
    CFragileWnd* m_child = nullptr;

protected:
    afx_msg void OnLButtonDown(UINT, CPoint)
    {
        if (m_how == DestroySelfDeleting) {
            // Must be set before the call below, because PostNcDestroy runs inside DestroyWindow.
            // Once that returns the object is gone, and no member may be touched.
            m_selfDeleting = true;
            DestroyWindow();  // PostNcDestroy deletes this
        } else if (m_how == DeleteThis) {
            delete this;      // the destructor destroys the window
        } else {
            // Lets a real button do its own press handling, without which BM_CLICK would not lead
            // to BN_CLICKED.
            Default();
        }
    }
    afx_msg void OnChildClicked()
    {
        // The button's own click processing is still running below this handler.
        delete m_child;
        // Comes after the child's delete because m_child is itself part of this object. Nothing
        // may follow it here.
        delete this;
    }
    void PostNcDestroy() override
    {
        if (m_selfDeleting) delete this;
    }
    DECLARE_MESSAGE_MAP()
};

// The 9 must match the control id given to the button in the test, or the click never reaches
// OnChildClicked.
BEGIN_MESSAGE_MAP(CFragileWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(9, OnChildClicked)
END_MESSAGE_MAP()

TEST(WndLifetime, AWindowEndingInsideItsOwnHandlerDoesNotCrash)
{
    for (CFragileWnd::How how : {CFragileWnd::DestroySelfDeleting, CFragileWnd::DeleteThis}) {
        Host host;
        g_deleted = 0;
        // Has to be on the heap, since the object deletes itself. The test must not use w once
        // messages have been pumped.
        CFragileWnd* w = new CFragileWnd(how);
        ASSERT_TRUE(w->Create(nullptr, "fragile", WS_VISIBLE, CRect(0, 0, 50, 50), &host, 3));
        // Copied out now, because w can no longer be asked after its deletion.
        HWND h = w->m_hWnd;
        ::PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        testing_support::PumpFor(20);
        // Exactly one: 0 would mean a leaked object, 2 a double delete.
        EXPECT_EQ(g_deleted, 1);
        EXPECT_FALSE(::IsWindow(h));
        EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    }
}

TEST(WndLifetime, AParentDeletedByAChildNotificationDoesNotCrash)
{
    Host host;
    g_deleted = 0;
    CFragileWnd* parent = new CFragileWnd(CFragileWnd::DestroyParentFromChild);
    ASSERT_TRUE(parent->Create(nullptr, "parent", WS_VISIBLE, CRect(0, 0, 200, 100), &host, 4));
    // The button gets the same mode so that its mouse messages go to Default(). Its own m_child
    // stays null.
    CFragileWnd* button = new CFragileWnd(CFragileWnd::DestroyParentFromChild);
    parent->m_child = button;
    ASSERT_TRUE(button->Create("BUTTON", "b", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), parent, 9));
    HWND hp = parent->m_hWnd, hb = button->m_hWnd;
    ::SendMessageA(hb, BM_CLICK, 0, 0);
    // The click was sent, so the handler has already run at this point; pumping delivers whatever
    // is still queued for the two dead windows.
    testing_support::PumpFor(20);
    // One for the button and one for its parent.
    EXPECT_EQ(g_deleted, 2);
    EXPECT_FALSE(::IsWindow(hp));
    EXPECT_FALSE(::IsWindow(hb));
}

class CDestroyCounter : public CWnd {
public:
    // Points to a counter outside the object, so the test can read it after the object is deleted.
    int* destroyed;
    explicit CDestroyCounter(int* d) : destroyed(d) {}

protected:
    afx_msg void OnDestroy()
    {
        ++*destroyed;
        CWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDestroyCounter, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST(WndLifetime, DeletingTheObjectFirstDestroysTheWindowAndItsMapEntry)
{
    Host host;
    int destroyed = 0;
    auto* w = new CDestroyCounter(&destroyed);
    ASSERT_TRUE(w->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &host, 1));
    HWND h = w->m_hWnd;
    // Ends the window through the destructor instead of DestroyWindow. The window and its map
    // entry must not outlive the object, or a later message would reach freed memory.
    delete w;
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    // Only the base part of the object existed by then: the derived handler did not run.
    EXPECT_EQ(destroyed, 0);
}

class CRefuse : public CWnd {
protected:
    // Answering WM_CREATE with -1 makes Windows destroy the half-made window and return null to
    // the creator.
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefuse, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(WndLifetime, FailedCreationLeavesNoWindowAndNoEntry)
{
    Host host;
    CRefuse w;
    EXPECT_FALSE(w.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &host, 1));
    EXPECT_EQ(w.m_hWnd, nullptr);
    // The host has no other children, so null here means the refused window is really gone.
    EXPECT_EQ(::GetWindow(host.m_hWnd, GW_CHILD), nullptr);
    // The object can create a window again.
    CWnd plain;
    // Uses a second object under the same host: the failed attempt must not leave behind any state
    // that gets in the way of the next creation.
    EXPECT_TRUE(plain.Create(nullptr, nullptr, 0, CRect(0, 0, 10, 10), &host, 2));
}

}  // namespace
