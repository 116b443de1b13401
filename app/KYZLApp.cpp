#include "app/KYZLApp.h"
#include "app/KYZLView.h"
#include "app/AppState.h"
#include "app/FrameLinks.h"
#include "app/KYZLDoc.h"
#include "app/MainFrame.h"
#include "controls/Sibling.h"
#include "library/AlbumPreload.h"
#include "library/AlbumStore.h"
#include "panes/FolderProbe.h"
#include "res/resource.h"
#include <tlhelp32.h>

namespace {
const char kInstanceMutexName[] = "Kyrel-Zephiral";
const char kHostWindowTitle[] = "KyrelMediaHost";
const char kExeName[] = "KYZL.exe";
}

BEGIN_MESSAGE_MAP(CKYZLApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CKYZLApp::CKYZLApp() : CWinApp(nullptr) {}

BOOL CKYZLApp::InitInstance()
{
    for (int genre = 0; genre < GENRE_COUNT; ++genre) g_nNewRegistrations[genre] = 0;

    // GDI+ and COM start when first needed (AfxEnsureGdiplus, AfxEnsureComStarted), not here.
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    m_hInstanceMutex = ::CreateMutexA(nullptr, TRUE, kInstanceMutexName);
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        // Inside the host another instance serves it: this start ends without a word.
        g_hHostWnd = ::FindWindowA(nullptr, kHostWindowTitle);
        if (g_hHostWnd) return FALSE;
        // The handle stays open: the name must outlive the instance about to be ended.
        if (m_hInstanceMutex) ::ReleaseMutex(m_hInstanceMutex);
        if (!KillProcessByName(kExeName)) {
            AfxMessageBox("Fail to delete the previous KYZL application", MB_OK);
            return FALSE;
        }
    }

    // The album and play-list files, and the folders of the drives, are read while the windows
    // are made.
    StartAlbumPreload();
    StartDriveFolderPrefetch();
    SetRegistryKey("TARNWICK");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CKYZLDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CKYZLView)));

    // The frame's first showing already follows the /D switch (a hidden start never flashes).
    StartSwitch start = ScanStartSwitch(m_lpCmdLine);
    m_nCmdShow = start.nCmdShow;
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo)) return FALSE;

    g_bStartHidden = start.bHidden ? 1 : 0;
    m_pMainWnd->ShowWindow(start.nCmdShow);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

int CKYZLApp::ExitInstance()
{
    // A start that ended before its panes took what was read for them.
    DropPreloadedAlbums();
    DropDriveFolderPrefetch();
    AfxShutdownGdiplus();
    AfxShutdownCom();
    if (m_hInstanceMutex) {
        ::ReleaseMutex(m_hInstanceMutex);
        ::CloseHandle(m_hInstanceMutex);
        m_hInstanceMutex = nullptr;
    }
    return CWinApp::ExitInstance();
}

void CKYZLApp::OnAppAbout()
{
    if (IAboutBoxLink* about = GetFrameLinks().aboutBox) about->RunAboutBox(m_pMainWnd);
}

BOOL KillProcessByName(const char* exeName)
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return FALSE;
    std::vector<ProcessEntry> processes;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    if (::Process32First(snapshot, &entry)) {
        do {
            processes.push_back({entry.th32ProcessID, entry.szExeFile});
        } while (::Process32Next(snapshot, &entry));
    }
    ::CloseHandle(snapshot);

    for (DWORD pid : ChooseEarlierInstances(processes, exeName, ::GetCurrentProcessId())) {
        HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
        if (!process) continue;
        BOOL ended = ::TerminateProcess(process, kEndedByNewInstance);
        // Gone for good before this instance goes on: its window and files are let go.
        if (ended) ::WaitForSingleObject(process, kEarlierInstanceWaitMs);
        ::CloseHandle(process);
        if (ended) return TRUE;
    }
    return FALSE;
}
