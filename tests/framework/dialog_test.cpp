// Dialogs: the modal loop and its owner, data exchange, modeless panels that ignore OK and
// Cancel, and dialogs ending or disappearing inside their own loop.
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

// Posted by the dialogs to themselves while they start. Being posted, it waits in the queue until
// a message loop takes it out, which is how the tests get code to run inside DoModal.
const UINT WM_PROBE = WM_APP + 10;

// The ids matter here: DoDataExchange binds 1001, and the tests end dialogs through IDOK and
// IDCANCEL.
DialogTemplate ModalTemplate()
{
    DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 160, 80, L"probe");
    t.Add(DialogTemplate::Edit, L"", 1001, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 5, 100, 12)
        .Add(DialogTemplate::Button, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 40, 40, 14)
        .Add(DialogTemplate::Button, L"Cancel", IDCANCEL, WS_TABSTOP, 50, 40, 40, 14);
    return t;
}

// Looks at its owner from inside the loop, then ends with `endWith` (0: stays open).
class CProbeDialog : public CDialog {
public:
    int endWith = IDOK;
    int creates = 0;
    // Neither null nor a real window, so a test that expects a null owner also proves OnInitDialog
    // ran.
    HWND owner = (HWND)1;
    // This and the next two fields start with the opposite of what the tests expect, so a handler
    // that never runs cannot look like a pass.
    BOOL ownerEnabledInLoop = TRUE;
    BOOL ownerEnabledAtDestroy = FALSE;
    int depthInLoop = -1;
    CString m_text = "start";
    CWnd m_edit;
    std::function<void(CProbeDialog&)> inLoop;

protected:
    // Runs in both directions, with pDX deciding which: m_text goes to the edit when the dialog
    // starts and comes back on OK. The control is bound on the first pass; later passes must
    // accept that it already is.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, 1001, m_edit);
        DDX_Text(pDX, 1001, m_text);
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        // Counting here shows that the object is tied to its window by the time WM_CREATE arrives.
        ++creates;
        return CDialog::OnCreate(cs);
    }
    BOOL OnInitDialog() override
    {
        BOOL r = CDialog::OnInitDialog();
        owner = ::GetWindow(m_hWnd, GW_OWNER);
        PostMessage(WM_PROBE);  // runs inside the modal loop
        return r;
    }
    afx_msg LRESULT OnProbe(WPARAM, LPARAM)
    {
        ownerEnabledInLoop = owner ? ::IsWindowEnabled(owner) : TRUE;
        depthInLoop = AfxGetPumpDepth();
        // The hook runs before EndDialog, so it sees a live dialog. With endWith at 0 the hook, or
        // a message it posts, has to bring about the end.
        if (inLoop) inLoop(*this);
        if (endWith) EndDialog(endWith);
        return 0;
    }
    afx_msg void OnDestroy()
    {
        // The owner must be enabled before its dialog goes away. Otherwise Windows finds it
        // disabled at that moment and activates some other window instead.
        ownerEnabledAtDestroy = owner ? ::IsWindowEnabled(owner) : TRUE;
        CDialog::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDialog, CDialog)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PROBE, OnProbe)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
protected:
    // Declared first, so it is destroyed after the windows and the template.
    CWinApp app{"dialogtest"};
    CWnd main, panel;
    DialogTemplate tmpl = ModalTemplate();

    void SetUp() override
    {
        ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 200), &main, 1));
        app.m_pMainWnd = &main;
    }
    void TearDown() override
    {
        // The windows are fixture members, so the application must not keep a pointer to one that
        // is going away.
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
        MSG m;
        // The queue belongs to the thread and outlives the test; a leftover WM_QUIT would end the
        // first loop of the next one.
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    }
};

TEST_F(DialogTest, ModalLoopDisablesTheOwnerAndEnablesItBeforeTheDialogGoes)
{
    // panel is a child window, and a dialog's owner has to be a top-level one, so the first case
    // expects main and not panel.
    struct Case {
        const char* name;
        CWnd* parent;
        bool withMain;
    } cases[] = {{"parent inside the main window", &panel, true},
                 {"no parent: the main window", nullptr, true},
                 {"no parent and no main window", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.m_pMainWnd = c.withMain ? &main : nullptr;
        CProbeDialog dlg;
        dlg.InitModalIndirect(tmpl.Get(), c.parent);
        // The second run shows that the window handle, the result and the owner's state were all
        // reset by the first.
        for (int run = 1; run <= 2; ++run) {  // the object runs again
            dlg.endWith = run == 1 ? IDOK : IDCANCEL;
            EXPECT_EQ(dlg.DoModal(), run == 1 ? IDOK : IDCANCEL);
            EXPECT_EQ(dlg.creates, run);
            EXPECT_EQ(dlg.m_hWnd, nullptr);
            EXPECT_EQ(dlg.depthInLoop, 1);
            if (c.withMain) {
                EXPECT_EQ(dlg.owner, main.m_hWnd);
                EXPECT_FALSE(dlg.ownerEnabledInLoop);
                EXPECT_TRUE(dlg.ownerEnabledAtDestroy);
            } else {
                EXPECT_EQ(dlg.owner, nullptr);
            }
            EXPECT_TRUE(main.IsWindowEnabled());
        }
    }
}

TEST_F(DialogTest, DataExchangeFillsBindsOnceAndReadsBackOnOk)
{
    CProbeDialog dlg;
    dlg.InitModalIndirect(tmpl.Get());
    // OnProbe leaves the dialog open, so the posted IDOK ends it and takes the usual route through
    // the data exchange.
    dlg.endWith = 0;
    CString seen;
    dlg.inLoop = [&](CProbeDialog& d) {
        // By now "start" must have reached the edit from m_text. Then "typed" is put into the
        // control alone, so m_text can get it only when OK reads the data back.
        seen = "";
        d.GetDlgItemText(1001, seen);
        EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(d.m_hWnd, 1001)), &d.m_edit);
        EXPECT_TRUE(d.UpdateData(FALSE)) << "binding again is skipped";
        d.SetDlgItemText(1001, "typed");
        d.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seen, CString("start"));
    EXPECT_EQ(dlg.m_text, CString("typed"));
    EXPECT_EQ(dlg.m_edit.m_hWnd, nullptr) << "the bound control let go with its window";
}

TEST_F(DialogTest, EscapeInTheLoopCancelsThroughTheDialogKeys)
{
    CProbeDialog dlg;
    dlg.InitModalIndirect(tmpl.Get());
    // With 0 here, the key is the one thing that can end the dialog. It is posted to the edit and
    // not to the dialog, so the loop itself has to turn Escape into IDCANCEL.
    dlg.endWith = 0;
    dlg.inLoop = [](CProbeDialog& d) {
        ::PostMessageA(::GetDlgItem(d.m_hWnd, 1001), WM_KEYDOWN, VK_ESCAPE, 1);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_text, CString("start")) << "Cancel takes no data";
}

TEST_F(DialogTest, WmQuitEndsTheDialogAndIsPostedAgain)
{
    CProbeDialog dlg;
    dlg.InitModalIndirect(tmpl.Get());
    dlg.endWith = 0;
    ::PostQuitMessage(3);
    // The quit request is pending before the loop starts and nothing else ends this dialog, so
    // IDCANCEL comes from the loop noticing it.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(main.IsWindowEnabled());
    MSG m;
    // The loop took the message, so it must put it back for the loop outside, with the exit code 3
    // intact.
    ASSERT_TRUE(::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3u);
}

TEST_F(DialogTest, AModalDialogInsideAnotherDisablesTheOuterOne)
{
    CProbeDialog outer, inner;
    outer.InitModalIndirect(tmpl.Get());
    inner.InitModalIndirect(tmpl.Get());
    BOOL outerEnabledDuringInner = TRUE;
    INT_PTR innerResult = 0;
    HWND outerWnd = nullptr;
    // The inner dialog runs to its end within the outer one's OnProbe, which then goes on to end
    // the outer dialog. Both lambdas can capture by reference because nothing outlives that call.
    outer.inLoop = [&](CProbeDialog& o) {
        outerWnd = o.m_hWnd;
        inner.inLoop = [&](CProbeDialog&) { outerEnabledDuringInner = ::IsWindowEnabled(o.m_hWnd); };
        innerResult = inner.DoModal();
        // The inner loop has been counted off again; the outer one remains.
        EXPECT_EQ(AfxGetPumpDepth(), 1);
    };
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(innerResult, IDOK);
    EXPECT_EQ(outer.owner, main.m_hWnd);
    // The inner dialog was given no parent, yet its owner is the running dialog and not the main
    // window.
    EXPECT_EQ(inner.owner, outerWnd);
    EXPECT_FALSE(outerEnabledDuringInner) << "the inner dialog is owned by the outer one";
    EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(DialogTest, AMessageBoxDuringAModalDialogBelongsToTheDialog)
{
    std::vector<HWND> owners;
    // The hook takes the place of the real box, which would wait for a user, and notes the owner
    // it was given.
    AfxSetMessageBoxHook([&](HWND owner, LPCSTR, LPCSTR, UINT) {
        owners.push_back(owner);
        return IDOK;
    });
    CProbeDialog dlg;
    dlg.InitModalIndirect(tmpl.Get());
    HWND dlgWnd = nullptr;
    dlg.inLoop = [&](CProbeDialog& d) {
        dlgWnd = d.m_hWnd;
        AfxMessageBox("inside");
    };
    dlg.DoModal();
    AfxMessageBox("after");
    // The hook refers to owners on this stack frame, so it must be removed before the test
    // returns.
    AfxSetMessageBoxHook(nullptr);
    EXPECT_EQ(owners, (std::vector<HWND>{dlgWnd, main.m_hWnd}));
}

// A modal dialog deleted from inside its own loop: DoModal returns without touching it.
class CSelfDeletingDialog : public CDialog, public GuardedObject {
public:
    // Static, because the count is read after the object is gone.
    static int deleted;
    ~CSelfDeletingDialog() override { ++deleted; }

protected:
    BOOL OnInitDialog() override
    {
        PostMessage(WM_PROBE);
        return CDialog::OnInitDialog();
    }
    afx_msg LRESULT OnProbe(WPARAM, LPARAM)
    {
        // No member may be touched from here on, so the handler returns a constant. The loop that
        // called it must likewise find out that the dialog is gone without reading it.
        delete this;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
int CSelfDeletingDialog::deleted = 0;

BEGIN_MESSAGE_MAP(CSelfDeletingDialog, CDialog)
    ON_MESSAGE(WM_PROBE, OnProbe)
END_MESSAGE_MAP()

TEST_F(DialogTest, ADialogDeletedInsideItsLoopEndsIt)
{
    // Allocated with new because it deletes itself. After DoModal the pointer is stale, so the
    // test reads only the static count.
    auto* dlg = new CSelfDeletingDialog;
    dlg->InitModalIndirect(tmpl.Get());
    CSelfDeletingDialog::deleted = 0;
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);
    EXPECT_EQ(CSelfDeletingDialog::deleted, 1);
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_EQ(::GetWindow(main.m_hWnd, GW_ENABLEDPOPUP), nullptr);
}

// --- modeless ------------------------------------------------------------------------------

TEST_F(DialogTest, AModelessPanelIgnoresOkCancelEnterAndEscape)
{
    // A child dialog sits inside another window as a panel, so closing on Enter would leave a hole
    // in its parent.
    DialogTemplate t(WS_CHILD | WS_VISIBLE | DS_CONTROL, 0, 0, 120, 60);
    t.Add(DialogTemplate::Edit, L"", 1001, WS_BORDER | WS_TABSTOP, 5, 5, 80, 12)
        .Add(DialogTemplate::Button, L"OK", IDOK, BS_DEFPUSHBUTTON, 5, 30, 40, 14);
    CDialog panelDlg;
    ASSERT_TRUE(panelDlg.CreateIndirect(t.Get(), &panel));
    EXPECT_EQ(::GetParent(panelDlg.m_hWnd), panel.m_hWnd);
    // The commands are sent straight to the panel first; the keys then test the path through the
    // message loop.
    panelDlg.SendMessage(WM_COMMAND, IDOK);
    panelDlg.SendMessage(WM_COMMAND, IDCANCEL);
    HWND edit = ::GetDlgItem(panelDlg.m_hWnd, 1001);
    for (WPARAM vk : {VK_RETURN, VK_ESCAPE}) ::PostMessageA(edit, WM_KEYDOWN, vk, 1);
    // The keys wait in the queue until something pumps it. Without this the checks below would
    // pass with neither key handled.
    AfxPumpMessagesFor(20);
    EXPECT_TRUE(::IsWindow(panelDlg.m_hWnd));
    EXPECT_TRUE(panelDlg.IsWindowVisible());
    panelDlg.DestroyWindow();
}

// Extended templates (DIALOGEX resources) and templates naming a class are read right: the
// window is recognised at creation, so the object sees its WM_CREATE.
std::vector<WORD> ExTemplate(DWORD style, const wchar_t* className)
{
    // The leading 1 and 0xFFFF mark the extended form. Its 32-bit fields are written as two words,
    // low word first, so style follows the two words each of help id and extended style.
    std::vector<WORD> w = {1, 0xFFFF, 0, 0 /*helpID*/, 0, 0 /*exStyle*/, LOWORD(style), HIWORD(style), 0 /*items*/,
                           0, 0, 80, 40};
    w.push_back(0xFFFF);  // menu by ordinal (ignored for children)
    w.push_back(0);
    if (className) {
        for (const wchar_t* p = className; *p; ++p) w.push_back((WORD)*p);
    }
    // Ends the class name. With no name it stands alone, and an empty class field means the
    // standard dialog class, "#32770".
    w.push_back(0);
    w.push_back(0);  // no title
    return w;
}

TEST_F(DialogTest, ExtendedTemplatesAndOwnClassesAreRecognised)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefDlgProcA;
    // The dialog manager keeps its own data in these extra window bytes, so a class built on
    // DefDlgProc has to reserve them.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "KyzlTestDialogClass";
    ::RegisterClassA(&wc);

    struct Case {
        const wchar_t* cls;
        const char* expectedClass;
    } cases[] = {{nullptr, "#32770"}, {L"KyzlTestDialogClass", "KyzlTestDialogClass"}};
    for (const Case& c : cases) {
        std::vector<WORD> t = ExTemplate(WS_CHILD | WS_VISIBLE, c.cls);
        AfxDialogTemplateInfo info;
        ASSERT_TRUE(AfxParseDialogTemplate((LPCDLGTEMPLATE)t.data(), info));
        EXPECT_EQ(info.style, (DWORD)(WS_CHILD | WS_VISIBLE));
        EXPECT_STREQ(info.windowClass, c.expectedClass);

        CProbeDialog dlg;
        ASSERT_TRUE(dlg.CreateIndirect((LPCDLGTEMPLATE)t.data(), &panel));
        // A count of 0 would mean the window was matched to the object only after WM_CREATE had
        // passed.
        EXPECT_EQ(dlg.creates, 1) << c.expectedClass;
        char cls[64] = "";
        ::GetClassNameA(dlg.m_hWnd, cls, sizeof cls);
        EXPECT_STREQ(cls, c.expectedClass);
        dlg.DestroyWindow();
    }
}

TEST_F(DialogTest, AMissingTemplateCreatesNothing)
{
    CDialog d;
    EXPECT_FALSE(d.Create(9999, &panel));
    EXPECT_EQ(d.m_hWnd, nullptr);
    CDialog m(9999u);
    // -1 tells a dialog that never opened from one ended by a button, and the main window must not
    // stay disabled.
    EXPECT_EQ(m.DoModal(), -1);
    EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(DialogTest, CenterWindowCentresOverTheOwner)
{
    ::MoveWindow(main.m_hWnd, 100, 50, 400, 300, FALSE);
    CProbeDialog dlg;
    dlg.InitModalIndirect(tmpl.Get());
    CRect dr, mr;
    dlg.inLoop = [&](CProbeDialog& d) {
        // Centred and measured inside the loop, since the window no longer exists after DoModal.
        d.CenterWindow();
        d.GetWindowRect(&dr);
    };
    dlg.DoModal();
    main.GetWindowRect(&mr);
    // Halving an odd width or height rounds, so one pixel of difference is allowed.
    EXPECT_LE(std::abs(dr.CenterPoint().x - mr.CenterPoint().x), 1);
    EXPECT_LE(std::abs(dr.CenterPoint().y - mr.CenterPoint().y), 1);
}

}  // namespace
