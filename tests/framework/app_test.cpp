// The application object: name, settings, command line, message loop and idle time, message
// boxes and the wait cursor.
#include "framework/Framework.h"
#include "TestSupport.h"
#include <shlwapi.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(App, RegistersItselfAndTakesItsNameFromTheStringTable)
{
    // Needs a process in which no application object is alive, so each test here keeps its own as
    // a local.
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CWinApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_STREQ(app.m_pszAppName, "KYZL");
        EXPECT_STREQ(AfxGetAppName(), "KYZL");
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    // The name is still there without an application object, although AfxGetApp() returns null
    // again.
    EXPECT_STREQ(AfxGetAppName(), "KYZL");
}

TEST(App, ProfileCallsReachTheRegistryUnderKeyAndAppName)
{
    CWinApp app;
    char company[64];
    // The process id gives each running test process a key of its own, so two runs at once do not
    // overwrite or delete each other's values.
    wsprintfA(company, "KYZLTest-%lu", ::GetCurrentProcessId());
    EXPECT_EQ(app.GetProfileInt("S", "n", 42), 42u) << "no key set: defaults";
    EXPECT_FALSE(app.WriteProfileInt("S", "n", 1));

    app.SetRegistryKey(company);
    EXPECT_STREQ(app.m_pszRegistryKey, company);
    EXPECT_STREQ(app.m_pszProfileName, "KYZL");
    // The C string holds a backslash and the digit 0, not a terminator. The section is therefore a
    // nested key, with a subkey named 0.
    EXPECT_TRUE(app.WriteProfileInt("ConnectionProgram\\0", "Pos", 7));
    EXPECT_TRUE(app.WriteProfileString("ConnectionProgram\\0", "Path", "C:\\x.exe"));
    // The zero in the middle would cut the data to two bytes if it were ever handled as a string.
    BYTE data[] = {1, 2, 0, 255};
    EXPECT_TRUE(app.WriteProfileBinary("", "Blob", data, sizeof data));

    // Where it went, read without the framework.
    CString key;
    key.Format("Software\\%s\\KYZL\\ConnectionProgram\\0", company);
    DWORD value = 0, size = sizeof value, type = 0;
    // The type filter makes the read fail if the number was stored as anything but a DWORD.
    EXPECT_EQ(::RegGetValueA(HKEY_CURRENT_USER, key, "Pos", RRF_RT_REG_DWORD, &type, &value, &size), ERROR_SUCCESS);
    EXPECT_EQ(value, 7u);

    EXPECT_EQ(app.GetProfileInt("ConnectionProgram\\0", "Pos", 0), 7u);
    EXPECT_EQ(app.GetProfileString("ConnectionProgram\\0", "Path"), CString("C:\\x.exe"));
    EXPECT_EQ(app.GetProfileString("ConnectionProgram\\1", "Path", "none"), CString("none"));
    BYTE* got = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(app.GetProfileBinary("", "Blob", &got, &bytes));
    ASSERT_EQ(bytes, sizeof data);
    EXPECT_EQ(memcmp(got, data, bytes), 0);
    // GetProfileBinary allocates the buffer with new[], and the caller has to free it.
    delete[] got;

    CString root;
    root.Format("Software\\%s", company);
    ::SHDeleteKeyA(HKEY_CURRENT_USER, root);
}

TEST(App, CommandLineSplitsLikeTheShell)
{
    // Spaces and tabs separate, quotes hold an argument together. Two backslashes before a quote
    // become one and the quote still counts; a single one makes the quote a plain character.
    // Backslashes with no quote after them stay, as in C:\dir\. The first word is an ordinary
    // argument, not a program name.
    struct Case {
        const char* line;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"/D0", {"/D0"}},
        {"a  b\tc", {"a", "b", "c"}},
        {"\"C:\\Program Files\\x.txt\" -x", {"C:\\Program Files\\x.txt", "-x"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\"b", {"a\"b"}},
        {"C:\\dir\\", {"C:\\dir\\"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const CString& s : AfxSplitCommandLine(c.line)) got.push_back(s.GetString());
        EXPECT_EQ(got, c.args) << c.line;
    }
}

struct CRecordingInfo : CCommandLineInfo {
    std::vector<std::string> seen;
    void ParseParam(const char* p, BOOL bFlag, BOOL bLast) override
    {
        // The text arrives without its dash or slash, so the kind is kept as a prefix. The base
        // class is called afterwards, so the command and file name are still set as usual.
        seen.push_back(std::string(bFlag ? "flag:" : "arg:") + p + (bLast ? " (last)" : ""));
        CCommandLineInfo::ParseParam(p, bFlag, bLast);
    }
};

TEST(App, FlagsAreIgnoredAndAPlainArgumentAsksToOpen)
{
    CWinApp app;
    // A writable array, because m_lpCmdLine is not a pointer to const. It has to live until the
    // parsing is done.
    char line[] = "/D0 -d1 file.txt other.txt";
    app.m_lpCmdLine = line;
    CRecordingInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.seen, (std::vector<std::string>{"flag:D0", "flag:d1", "arg:file.txt", "arg:other.txt (last)"}));
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    // The first plain argument gives the file name, and other.txt does not replace it.
    EXPECT_EQ(info.m_strFileName, CString("file.txt"));

    char flagsOnly[] = "/D0";
    app.m_lpCmdLine = flagsOnly;
    CCommandLineInfo plain;
    app.ParseCommandLine(plain);
    EXPECT_EQ(plain.m_nShellCommand, CCommandLineInfo::FileNew);
}

// Run: idle time frees the thread's temporaries; WM_QUIT ends the loop with its code.
class CIdleApp : public CWinApp {
public:
    CIdleApp() : CWinApp("idle") {}
    int idles = 0;
    HWND foreign = nullptr;
    std::vector<bool> temporaryAliveAtIdle;
    // Must be set before Run(), since OnIdle uses it without a check.
    CWndLifeGuard* guard = nullptr;

    BOOL OnIdle(LONG lCount) override
    {
        ++idles;
        // Noted before the base class runs, because that call frees the temporaries. The first
        // round therefore sees the wrapper alive and the second sees it gone: true, false.
        temporaryAliveAtIdle.push_back(guard->IsAlive());
        BOOL more = CWinApp::OnIdle(lCount);
        // The loop goes idle again only after another message, so an empty one is posted to bring
        // the second round, which then quits with 5.
        if (idles == 1) ::PostMessageA(foreign, WM_NULL, 0, 0);  // one more round
        if (idles == 2) ::PostQuitMessage(5);
        return more;
    }
};

TEST(App, RunFreesTemporariesAtIdleAndEndsWithTheQuitCode)
{
    CIdleApp app;
    app.foreign = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The window was made with the plain API and has no CWnd of its own, so FromHandle creates a
    // temporary one.
    CWnd* temp = CWnd::FromHandle(app.foreign);
    CWndLifeGuard guard(temp);
    app.guard = &guard;
    EXPECT_EQ(app.Run(), 5);
    EXPECT_EQ(app.temporaryAliveAtIdle, (std::vector<bool>{true, false}));
    EXPECT_FALSE(guard.IsAlive());
    // Only the wrapper was freed; the window itself belongs to the test, which destroys it.
    EXPECT_TRUE(::IsWindow(app.foreign));
    ::DestroyWindow(app.foreign);
}

// --- message boxes ---------------------------------------------------------------------------

struct BoxCall {
    HWND owner;
    // Copies, so the texts can still be compared after the message box call has returned.
    std::string text, caption;
    UINT type;
};

class MessageBoxTest : public ::testing::Test {
protected:
    std::vector<BoxCall> calls;
    int answer = IDNO;
    void SetUp() override
    {
        // The hook reads the answer at each call, so a test can change it between two boxes. It
        // also holds a pointer to the fixture, which is why TearDown has to take it out again.
        AfxSetMessageBoxHook([this](HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
            calls.push_back({owner, text, caption, type});
            return answer;
        });
    }
    void TearDown() override { AfxSetMessageBoxHook(nullptr); }
};

TEST_F(MessageBoxTest, TheHookSeesTextCaptionOwnerAndAnswers)
{
    CWinApp app;
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    app.m_pMainWnd = &main;

    EXPECT_EQ(AfxMessageBox("Save the changes?", MB_YESNO | MB_ICONQUESTION), IDNO);
    answer = IDOK;
    EXPECT_EQ(AfxMessageBox(AFX_IDS_APP_TITLE), IDOK);
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &main, 1));
    // CWnd::MessageBox makes the window it is called on the owner, while AfxMessageBox takes the
    // main window.
    EXPECT_EQ(child.MessageBox("from a child"), IDOK);
    EXPECT_EQ(child.MessageBox("own caption", "Title", MB_OKCANCEL), IDOK);

    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, "Save the changes?");
    EXPECT_EQ(calls[0].caption, "KYZL");
    EXPECT_EQ(calls[0].owner, main.m_hWnd);
    EXPECT_EQ(calls[0].type, (UINT)(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(calls[1].text, "KYZL");  // string 57344
    EXPECT_EQ(calls[1].type, (UINT)MB_OK);
    EXPECT_EQ(calls[2].owner, child.m_hWnd);
    EXPECT_EQ(calls[2].caption, "KYZL");
    EXPECT_EQ(calls[3].caption, "Title");
    // Cleared before the window goes, so the application object is not left pointing at it.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

TEST_F(MessageBoxTest, WithoutMainWindowTheBoxHasNoOwner)
{
    // No application object exists here either, and the caption is still the application's name.
    EXPECT_EQ(AfxMessageBox("no main"), IDNO);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, nullptr);
    EXPECT_EQ(calls[0].caption, "KYZL");
}

// --- wait cursor -----------------------------------------------------------------------------

TEST(WaitCursor, FrameworkWindowsShowTheHourglassWhileWorkRuns)
{
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW), wait = ::LoadCursor(nullptr, IDC_WAIT);
    // Asks the window for its cursor just as Windows does when the mouse moves over the client
    // area, so the test does not depend on where the real pointer is.
    auto setCursor = [&] { return ::SendMessageA(w.m_hWnd, WM_SETCURSOR, (WPARAM)w.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)); };

    setCursor();
    EXPECT_EQ(::GetCursor(), arrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(::GetCursor(), wait);
        // The wait is now two levels deep. EndWaitCursor below takes away one, and the hourglass
        // must stay until the outer object ends as well.
        w.BeginWaitCursor();  // nested
        ::SetCursor(arrow);   // something else changed it
        // TRUE means the window has set the cursor itself. During a wait that is the hourglass,
        // even though the arrow was set in between.
        EXPECT_TRUE(setCursor());
        EXPECT_EQ(::GetCursor(), wait);
        w.EndWaitCursor();
        ::SetCursor(arrow);
        outer.Restore();
        EXPECT_EQ(::GetCursor(), wait) << "still one level";
    }
    // Which cursor comes back at this moment is left open. The arrow is certain only after the
    // window has been asked again.
    EXPECT_NE(::GetCursor(), wait);
    setCursor();
    EXPECT_EQ(::GetCursor(), arrow) << "the window's own cursor again";
    w.DestroyWindow();
}

}  // namespace
