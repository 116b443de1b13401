/*
 * Gives a program its application object, start-up and shutdown sequence, message loop,
 * command-line parsing and message boxes. A CWinApp registers itself in a single slot when
 * constructed; AfxWinMain fetches it from there, fills in the start-up values and calls
 * InitInstance, then Run, which finishes through ExitInstance. The functions for the application
 * name, main window and default box owner read the same slot. Settings calls pass through to a
 * profile object whose root SetRegistryKey sets. The message box functions end in
 * AfxShowMessageBox, where an installed hook can answer instead of the system box.
 */
#include "framework/App.h"
#include "framework/HandleMap.h"
#include "framework/Resources.h"
#include "framework/ThreadState.h"
#include <mutex>

namespace {
// The registered application object (set by its constructor, so it may be a static global).
CWinApp*& AppSlot()
{
    // A function-local static is ready on first use, so a global application object can register
    // during static initialisation, whatever the order of the source files.
    static CWinApp* app = nullptr;
    return app;
}

CString DefaultAppName()
{
    CString name;
    // The title from the resources wins. Without one the program's file name is used, so a path
    // ending in \Tool.exe gives "Tool".
    if (name.LoadString(AFX_IDS_APP_TITLE) && !name.IsEmpty()) return name;
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString s(path);
    int slash = s.ReverseFind('\\');
    if (slash >= 0) s = s.Mid(slash + 1);
    int dot = s.ReverseFind('.');
    // A dot in first place is not treated as the start of an extension, so the name cannot become
    // empty here.
    if (dot > 0) s = s.Left(dot);
    return s;
}
}

CWinApp* AfxGetApp() { return AppSlot(); }

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

LPCSTR AfxGetAppName()
{
    if (CWinApp* app = AfxGetApp()) return app->m_pszAppName;
    // Built once and never freed, so the returned pointer stays valid even while other statics are
    // being destroyed.
    static CString* name = new CString(DefaultAppName());
    return *name;
}

void AfxInitCommonControls()
{
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_WIN95_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES |
                ICC_TAB_CLASSES | ICC_USEREX_CLASSES;
    ::InitCommonControlsEx(&icc);
}

// ---------------------------------------------------------------------------------------------
// Command line

std::vector<CString> AfxSplitCommandLine(const char* p)
{
    std::vector<CString> args;
    if (!p) return args;
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        CString arg;
        bool quoted = false;
        // Blanks end an argument only outside quotes. The quotes themselves are dropped, so "a b"c
        // yields the single argument a bc, and an empty pair of quotes yields an empty argument.
        while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
            if (*p == '\\') {
                int n = 0;
                while (*p == '\\') {
                    ++n;
                    ++p;
                }
                // Backslashes are special only in front of a quote. Three and a quote give one
                // backslash and a literal quote; two and a quote give one backslash, and the quote
                // stays unread so that the next round toggles the quoted state.
                if (*p == '"') {
                    // 2n backslashes + quote: n backslashes and a quote toggle;
                    // 2n+1: n backslashes and a literal quote.
                    for (int i = 0; i < n / 2; ++i) arg += '\\';
                    if (n % 2) {
                        arg += '"';
                        ++p;
                    }
                } else {
                    // Any other run is copied unchanged, which keeps ordinary paths intact.
                    for (int i = 0; i < n; ++i) arg += '\\';
                }
            } else if (*p == '"') {
                quoted = !quoted;
                ++p;
            } else if (::IsDBCSLeadByte((BYTE)*p) && p[1]) {
                // Both bytes are taken together, because in some code pages the second byte can
                // have the value of a backslash and would be read as an escape.
                arg += p[0];
                arg += p[1];
                p += 2;
            } else {
                arg += *p++;
            }
        }
        args.push_back(arg);
    }
    return args;
}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL)
{
    if (bFlag) return;  // switches are the program's own business
    // The first argument that is not a switch becomes the file to open; later ones are ignored.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        m_nShellCommand = FileOpen;
    }
}

// ---------------------------------------------------------------------------------------------
// CWinApp

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_hInstance(::GetModuleHandleA(nullptr)), m_lpCmdLine(nullptr), m_nCmdShow(SW_SHOWNORMAL)
{
    m_strAppName = lpszAppName ? CString(lpszAppName) : DefaultAppName();
    // Points into m_strAppName, so changing that string later means setting this pointer again.
    m_pszAppName = m_strAppName;
    m_nThreadID = ::GetCurrentThreadId();
    // The object may be a static global, which must not be deleted like a thread object from the
    // heap.
    m_bAutoDelete = FALSE;
    AppSlot() = this;
}

CWinApp::~CWinApp()
{
    // The application owns its templates.
    for (CCmdTarget* t : m_templates) delete t;
    m_templates.clear();
    // A later application object may have taken the slot, and its registration must survive this
    // destructor.
    if (AppSlot() == this) AppSlot() = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return (int)AfxGetThreadState().quitCode; }

BOOL CWinApp::OnIdle(LONG)
{
    AfxDeleteTempMaps();
    // FALSE means that no idle work is left, so Run stops calling until another message has been
    // handled.
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return AfxWalkPreTranslate(pMsg); }

int CWinApp::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        MSG m;
        // While the queue is empty OnIdle is called with 0, 1, 2 and so on until it returns FALSE.
        // Peeking without removal leaves the message for AfxPumpMessage.
        while (idle && !::PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) idle = false;
        }
        do {
            // A false result ends the loop, and ExitInstance supplies the exit code. After a
            // handled message the idle count starts again from 0.
            if (!AfxPumpMessage()) return ExitInstance();
            idle = true;
            idleCount = 0;
        } while (::PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
    }
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    // These pointers refer to the member strings, not to the caller's buffer, which need not
    // outlive the call.
    m_pszRegistryKey = m_strRegistryKey;
    m_pszProfileName = m_pszAppName;
    m_profile.SetRoot(m_strRegistryKey, m_strAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    return m_profile.GetInt(lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    return m_profile.WriteInt(lpszSection, lpszEntry, nValue);
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    return m_profile.GetString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    return m_profile.WriteString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, BYTE** ppData, UINT* pBytes)
{
    return m_profile.GetBinary(lpszSection, lpszEntry, ppData, pBytes);
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    return m_profile.WriteBinary(lpszSection, lpszEntry, pData, nBytes);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) { m_nMaxMRU = nMaxMRU; }

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // The command line is null until AfxWinMain stores it, and a null one gives no arguments.
    std::vector<CString> args = AfxSplitCommandLine(m_lpCmdLine);
    for (size_t i = 0; i < args.size(); ++i) {
        const CString& a = args[i];
        BOOL flag = !a.IsEmpty() && (a[0] == '/' || a[0] == '-');
        // The switch character is removed before the call: for "/p a.txt" the calls get "p" as a
        // switch and then "a.txt" as a plain argument marked as the last.
        rCmdInfo.ParseParam(flag ? (const char*)a + 1 : (const char*)a, flag, i + 1 == args.size());
    }
}

// ---------------------------------------------------------------------------------------------
// Entry

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    // These values are stored before InitInstance runs, so that it can already use them, for
    // example to parse the command line.
    app->m_hInstance = hInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    AfxInitCommonControls();
    int code;
    if (!app->InitInstance()) {
        // A failed start can leave a main window behind, so it is destroyed first. ExitInstance is
        // called here because Run, which otherwise calls it, is skipped.
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
        code = app->ExitInstance();
    } else {
        code = app->Run();
    }
    AfxDeleteTempMaps();
    return code;
}

// ---------------------------------------------------------------------------------------------
// Message boxes

namespace {
struct MessageBoxHookSlot {
    std::mutex lock;
    AfxMessageBoxHook hook;
};
MessageBoxHookSlot& HookSlot()
{
    // Never freed, so a message box shown during static destruction still finds a usable lock and
    // hook.
    static MessageBoxHookSlot* s = new MessageBoxHookSlot;
    return *s;
}

}

HWND AfxGetModalDialog()
{
    const auto& modal = AfxGetThreadState().modalDialogs;
    // The newest dialog is last in the list, so the search runs backwards and passes over windows
    // that no longer exist.
    for (auto it = modal.rbegin(); it != modal.rend(); ++it)
        if (::IsWindow(*it)) return *it;
    return nullptr;
}

HWND AfxDefaultOwner()
{
    if (HWND dialog = AfxGetModalDialog()) return dialog;
    CWnd* main = AfxGetMainWnd();
    HWND h = main ? main->m_hWnd : nullptr;
    // The owner must be a live window of the calling thread. A box owned by another thread's
    // window would tie the input of the two threads together.
    if (!h || !::IsWindow(h) || ::GetWindowThreadProcessId(h, nullptr) != ::GetCurrentThreadId()) return nullptr;
    return h;
}

AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook)
{
    MessageBoxHookSlot& s = HookSlot();
    std::lock_guard<std::mutex> hold(s.lock);
    // The previous hook is handed back so that the caller can restore it later.
    AfxMessageBoxHook old = std::move(s.hook);
    s.hook = std::move(hook);
    return old;
}

int AfxShowMessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    AfxMessageBoxHook hook;
    {
        MessageBoxHookSlot& s = HookSlot();
        std::lock_guard<std::mutex> hold(s.lock);
        // The hook is copied under the lock and called after its release. It may therefore show
        // another box or replace the hook without deadlocking on the mutex, which is not
        // recursive.
        hook = s.hook;
    }
    if (!lpszCaption) lpszCaption = AfxGetAppName();
    // The box's loop dispatches the thread's messages: a wait like the framework's own.
    CWaitScope wait;
    if (hook) return hook(hOwner, lpszText ? lpszText : "", lpszCaption, nType);
    return ::MessageBoxA(hOwner, lpszText ? lpszText : "", lpszCaption, nType);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT)
{
    return AfxShowMessageBox(AfxDefaultOwner(), lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT)
{
    CString text;
    text.LoadString(nIDPrompt);
    return AfxShowMessageBox(AfxDefaultOwner(), text, AfxGetAppName(), nType);
}
