#pragma once
#include "app/FrameLogic.h"
#include "framework/Framework.h"

// The application: keeps the program to one running instance (named mutex "Kyrel-Zephiral"),
// gives way silently to the host program, ends an earlier stand-alone instance, creates the main
// frame with its panes through the document template, shows it as the /D switch says, and undoes
// it all at the end, the graphics and COM services too when something started them.
class CKYZLApp : public CWinApp {
public:
    CKYZLApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    afx_msg void OnAppAbout();

    HANDLE m_hInstanceMutex = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
};

// Terminates one earlier instance: the first process (not this one) whose executable name is
// exeName, without regard to case, that can be opened and terminated. Waits (bounded) until it
// has ended. TRUE when one was terminated.
BOOL KillProcessByName(const char* exeName);

// The exit code an earlier instance is terminated with.
const UINT kEndedByNewInstance = 1;
// How long a start waits for the earlier instance it terminated to be gone.
const DWORD kEarlierInstanceWaitMs = 5000;
