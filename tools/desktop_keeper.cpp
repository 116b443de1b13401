// Keeps the Wine desktop up while the tests run. Without a process that owns a window, each
// test process that opens a window starts a desktop process of its own and waits for it, which
// costs about a second per process. One keeper per Wine server (a second one ends at once); it
// ends with the server or after its lifetime (milliseconds, first argument).
#include <windows.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    const DWORD lifetime = argc > 1 ? (DWORD)strtoul(argv[1], nullptr, 10) : 30 * 60 * 1000;
    HANDLE once = CreateMutexA(nullptr, TRUE, "KYZL desktop keeper");
    if (!once || GetLastError() == ERROR_ALREADY_EXISTS) return 0;
    HWND wnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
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
