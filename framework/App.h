#pragma once
#include "framework/Wnd.h"
#include "framework/Thread.h"
#include "framework/Profile.h"
#include "framework/Resources.h"
#include "framework/Pump.h"
#include <vector>

class CDocTemplate;

// The parsed command line. '/' or '-' arguments are flags (ignored by the base); the first
// plain argument becomes m_strFileName and asks for FileOpen.
class CCommandLineInfo : public CObject {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };
    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    // pszParam without its '/' or '-' when bFlag; bLast for the last argument.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);
};

// Splits a command-line text (the part after the program name) into arguments: blanks
// separate, double quotes group, backslashes escape a quote as the shell does.
std::vector<CString> AfxSplitCommandLine(const char* lpszCmdLine);

// The application object. Exactly one exists while the program runs (a global built by
// static initialisation); its constructor makes it the one AfxGetApp returns.
class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // No name: string AFX_IDS_APP_TITLE of the resources, else the executable's name.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance;
    LPSTR m_lpCmdLine;      // the raw text after the program name
    int m_nCmdShow;         // how the main frame first shows (ActivateFrame)
    LPCSTR m_pszAppName;
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    UINT m_nMaxMRU = 0;

    virtual BOOL InitInstance();
    // The exit code: the WM_QUIT code that ended Run.
    virtual int ExitInstance();
    // The message loop: the pre-translate walk, translate, dispatch; OnIdle when the queue is
    // empty; WM_QUIT ends it through ExitInstance.
    virtual int Run();
    // Idle work; the base frees this thread's temporary wrappers. TRUE asks for more idle calls.
    virtual BOOL OnIdle(LONG lCount);
    // The pre-translate walk (AfxWalkPreTranslate) for every queued message.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Settings under HKEY_CURRENT_USER\Software\<key>\<application name>. Until a key is set,
    // reads give their defaults and writes fail.
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    // *ppData comes from new[]; the caller deletes it.
    BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, BYTE** ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);
    CProfile& GetProfile() { return m_profile; }
    // Keeps the recent-file count; there is no recent-file list to read.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // FileNew, and FileOpen alike (the document holds no data): ID_FILE_NEW through the map,
    // else OnFileNew. FALSE when no main window results.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Templates belong to the application from here on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetFirstDocTemplate() const;
    void CloseAllDocuments(BOOL bEndSession);

    // ID_FILE_NEW: a new document of the first template. ID_FILE_OPEN: the same (the
    // document has no file contents).
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();

    HICON LoadIcon(UINT nIDResource) const { return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)); }
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursorA(nullptr, lpszCursorName); }

protected:
    CString m_strAppName;
    CString m_strRegistryKey;
    CProfile m_profile;
    std::vector<CCmdTarget*> m_templates;  // the document templates, owned

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
// The application's main window (null before it exists and after it is destroyed).
CWnd* AfxGetMainWnd();
// The application's name (string AFX_IDS_APP_TITLE when no application object exists).
LPCSTR AfxGetAppName();
// No-ops kept for the program's start-up sequence.
inline void AfxEnableControlContainer() {}
inline void Enable3dControlsStatic() {}
// Registers the common-control classes the program uses (done by the framework's WinMain).
void AfxInitCommonControls();
// The framework's program entry behind WinMain.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
