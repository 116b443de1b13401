// Keeps the Wine desktop up while the tests run. Without a process that owns a window, each
// test process that opens a window starts a desktop process of its own and waits for it, which
// costs about a second per process. One keeper per Wine server (a second one ends at once); it
// ends with the server or after its lifetime (milliseconds, first argument). Once the desktop
// is up (its own window made, or another keeper's already there) it creates the file named by
// the second argument, so the script that started it can wait for that before tests run: a test
// process that finds no desktop starts one itself, and that desktop process keeps the test's
// output pipe open for as long as it lives.
#include <windows.h>
#include <stdlib.h>

static void TellReady(int argc, char** argv)
{
    if (argc < 3) return;
    HANDLE f = CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
}

int main(int argc, char** argv)
{
    const DWORD lifetime = argc > 1 ? (DWORD)strtoul(argv[1], nullptr, 10) : 30 * 60 * 1000;
    HANDLE once = CreateMutexA(nullptr, TRUE, "KYZL desktop keeper");
    if (!once || GetLastError() == ERROR_ALREADY_EXISTS) {
        TellReady(argc, argv);
        return 0;
    }
    HWND wnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    TellReady(argc, argv);
    const DWORD start = GetTickCount();
    for (;;) {
        DWORD passed = GetTickCount() - start;
        if (passed >= lifetime) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, lifetime - passed, QS_ALLINPUT);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) goto done;
            DispatchMessageA(&m);
        }
    }
done:
    if (wnd) DestroyWindow(wnd);
    CloseHandle(once);
    return 0;
}
