#include "framework/Services.h"
#include "framework/App.h"
#include <gdiplus.h>
#include <mutex>

namespace {
// GDI+: one start for the process, by whichever thread needs it first.
std::mutex g_gdiplusLock;
bool g_gdiplusTried = false;
bool g_gdiplusStarted = false;
ULONG_PTR g_gdiplusToken = 0;

// COM on the application's thread: only that thread reads or writes these.
bool g_comTried = false;
bool g_comStarted = false;

bool OnApplicationThread()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_nThreadID == ::GetCurrentThreadId();
}
}  // namespace

BOOL AfxEnsureGdiplus()
{
    std::lock_guard<std::mutex> hold(g_gdiplusLock);
    if (!g_gdiplusTried) {
        g_gdiplusTried = true;
        Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback, nothing suppressed
        g_gdiplusStarted = Gdiplus::GdiplusStartup(&g_gdiplusToken, &input, nullptr) == Gdiplus::Ok;
    }
    return g_gdiplusStarted ? TRUE : FALSE;
}

void AfxShutdownGdiplus()
{
    std::lock_guard<std::mutex> hold(g_gdiplusLock);
    if (g_gdiplusStarted) Gdiplus::GdiplusShutdown(g_gdiplusToken);
    g_gdiplusStarted = false;
    g_gdiplusTried = false;
    g_gdiplusToken = 0;
}

BOOL AfxEnsureComStarted()
{
    if (!OnApplicationThread()) return FALSE;
    if (!g_comTried) {
        g_comTried = true;
        g_comStarted = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    return g_comStarted ? TRUE : FALSE;
}

void AfxShutdownCom()
{
    if (!OnApplicationThread()) return;
    if (g_comStarted) ::CoUninitialize();
    g_comStarted = false;
    g_comTried = false;
}
