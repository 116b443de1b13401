// GDI+ and COM start the first time something needs them: their DLLs are not loaded before (the
// framework links them to load on first call), GDI+ starts once for the whole process however
// many threads ask at once, and COM starts on the application's thread only, once, until the
// application ends it.
#include "framework/App.h"
#include "framework/Services.h"
#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// A picture made and freed through GDI+ works.
bool GdiplusWorks()
{
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(8, 8, 0, PixelFormat32bppARGB, nullptr, &bitmap) != Gdiplus::Ok)
        return false;
    return Gdiplus::DllExports::GdipDisposeImage(bitmap) == Gdiplus::Ok;
}

// What a start of COM on the calling thread finds: S_FALSE when COM runs there already, S_OK
// when it did not (the start is undone again).
HRESULT ComStateOfThisThread()
{
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(hr)) CoUninitialize();
    return hr;
}

TEST(LazyServices, GdiplusLoadsWithTheFirstNeedAndStartsOnceForThreadsAskingTogether)
{
    ASSERT_EQ(GetModuleHandleA("gdiplus.dll"), nullptr) << "GDI+ is loaded before anything needs it";

    const int kThreads = 8;
    std::atomic<int> waiting{kThreads}, started{0}, working{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            --waiting;
            while (waiting.load() > 0) std::this_thread::yield();  // all ask at once
            if (AfxEnsureGdiplus()) ++started;
            if (GdiplusWorks()) ++working;
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(started.load(), kThreads);
    EXPECT_EQ(working.load(), kThreads);
    EXPECT_NE(GetModuleHandleA("gdiplus.dll"), nullptr);

    // Shut down, then needed again: it starts again.
    AfxShutdownGdiplus();
    EXPECT_TRUE(AfxEnsureGdiplus());
    EXPECT_TRUE(GdiplusWorks());
    AfxShutdownGdiplus();
}

TEST(LazyServices, ComStartsOnTheApplicationsThreadOnlyOnceAndEndsThere)
{
    ASSERT_EQ(GetModuleHandleA("ole32.dll"), nullptr) << "COM is loaded before anything needs it";

    // No application: nothing is started.
    EXPECT_FALSE(AfxEnsureComStarted());
    EXPECT_EQ(ComStateOfThisThread(), S_OK);
    EXPECT_NE(GetModuleHandleA("ole32.dll"), nullptr) << "loaded by its first call";

    CWinApp app("servicestest");
    EXPECT_TRUE(AfxEnsureComStarted());
    EXPECT_TRUE(AfxEnsureComStarted());
    EXPECT_EQ(ComStateOfThisThread(), S_FALSE) << "COM runs on the application's thread";

    // Another thread keeps to its own apartment: nothing is started for it.
    BOOL otherEnsured = TRUE;
    HRESULT otherState = E_FAIL;
    std::thread other([&] {
        otherEnsured = AfxEnsureComStarted();
        otherState = ComStateOfThisThread();
    });
    other.join();
    EXPECT_FALSE(otherEnsured);
    EXPECT_EQ(otherState, S_OK);

    // One end undoes the one start, however often it was asked for.
    AfxShutdownCom();
    EXPECT_EQ(ComStateOfThisThread(), S_OK);
    AfxShutdownCom();
    EXPECT_EQ(ComStateOfThisThread(), S_OK);
}

}  // namespace
