// bench_thumbnails FOLDER [SIZE [sweep]]: makes a SIZE x SIZE (100) thumbnail of every .jpg in FOLDER
// the way the file list's preview does (one thumbnail maker, bitmaps compatible with the
// screen), and prints how many pictures a second that took ("rate"); then the same pictures
// rendered with the whole picture decoded by GDI+ ("full_rate", the way before the shrinking
// decode), and rendered by 4 threads at once, each in its own apartment ("threads4_rate", what a
// worker that decodes several pictures at once could reach); then the file list's worker path
// end to end ("worker_rate"): the worker's loop on a thread of its own with its pool of decoding
// threads (as many as the worker takes on this machine, "worker_threads"), asking a window of
// the main thread for every row's file and handing it every picture, which adds it to a 100 x
// 100 image list, with a block refresh every 32 rows. With "sweep" the worker path is also timed
// with 1, 2, 3, 4, 6 and 8 decoding threads ("workerN_rate"). Run by tools/bench-thumbnails.sh.
#include "panes/ThumbnailWnd.h"
#include "panes/FileListPanelLogic.h"
#include "panes/ThumbnailPool.h"
#include "framework/ImageList.h"
#include "library/MediaRecord.h"
#include "framework/Gdi.h"
#include <objidl.h>
#include <gdiplus.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {
// The list's side of the worker path: a window of the main thread that answers the worker's
// requests for files and adds its pictures, as the file-list panel does.
enum : UINT { WM_BENCH_PATH = WM_APP + 1, WM_BENCH_ADD, WM_BENCH_BLOCK, WM_BENCH_DONE };
const std::vector<std::string>* g_files = nullptr;
CImageList* g_images = nullptr;
int g_blocks = 0;

LRESULT CALLBACK ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_BENCH_PATH:
        if (wParam >= g_files->size()) return THUMB_PATH_END;
        lstrcpynA((char*)lParam, (*g_files)[wParam].c_str(), MAX_PATH);
        return THUMB_PATH_FILE;
    case WM_BENCH_ADD: {
        CBitmap picture;
        if (wParam) picture.Attach((HBITMAP)wParam);
        return wParam ? g_images->Add(&picture, RGB(0, 0, 0)) >= 0 : g_images->GetImageCount() >= 0;
    }
    case WM_BENCH_BLOCK: ++g_blocks; return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class BenchRows : public IThumbnailRows {
public:
    explicit BenchRows(HWND list) : m_list(list) {}
    int RowPath(int row, char* path) override { return (int)SendMessageA(m_list, WM_BENCH_PATH, row, (LPARAM)path); }
    BOOL AddRowImage(int, HBITMAP bitmap) override { return SendMessageA(m_list, WM_BENCH_ADD, (WPARAM)bitmap, 0) != 0; }
    BOOL StopRequested() override { return FALSE; }
    void RefreshBlock() override { SendMessageA(m_list, WM_BENCH_BLOCK, 0, 0); }

private:
    HWND m_list;
};

// Pictures a second of the worker path with `threads` decoding threads; *added the pictures
// that reached the image list.
double TimeWorkerPath(const std::vector<std::string>& files, int size, int threads, int* added)
{
    CImageList images;
    images.Create(size, size, ILC_COLOR32 | ILC_MASK, 8, 8);
    g_files = &files;
    g_images = &images;
    g_blocks = 0;
    HWND list = CreateWindowExA(0, "KyzlBenchList", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const DWORD mainThread = GetCurrentThreadId();
    LARGE_INTEGER freq, t0, t1;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&t0);
    std::thread worker([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        {
            CThumbnailWnd maker;
            CThumbnailPool pool(
                [&maker, size](const char* path) {
                    CBitmap picture;
                    maker.MakeThumbnail(&picture, path, CRect(0, 0, size, size));
                    return (HBITMAP)picture.Detach();
                },
                threads);
            BenchRows rows(list);
            RunThumbnailRows(rows, pool, 32);
        }
        CoUninitialize();
        PostThreadMessageA(mainThread, WM_BENCH_DONE, 0, 0);
    });
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0 && msg.message != WM_BENCH_DONE) DispatchMessageA(&msg);
    worker.join();
    QueryPerformanceCounter(&t1);
    *added = images.GetImageCount();
    DestroyWindow(list);
    double seconds = (double)(t1.QuadPart - t0.QuadPart) / (double)freq.QuadPart;
    return seconds > 0 ? files.size() / seconds : 0.0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: bench_thumbnails FOLDER [SIZE]\n");
        return 2;
    }
    std::string folder = argv[1];
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    int size = argc > 2 ? atoi(argv[2]) : 100;
    const bool sweep = argc > 3 && strcmp(argv[3], "sweep") == 0;

    std::vector<std::string> files;
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((folder + "*.jpg").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do files.push_back(folder + fd.cFileName);
        while (FindNextFileA(find, &fd));
        FindClose(find);
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        fprintf(stderr, "no .jpg files in %s\n", folder.c_str());
        return 1;
    }

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput in;
    if (Gdiplus::GdiplusStartup(&token, &in, nullptr) != Gdiplus::Ok) {
        fprintf(stderr, "GDI+ did not start\n");
        return 1;
    }

    CThumbnailWnd maker;
    int made = 0;
    LARGE_INTEGER freq, t0, t1;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&t0);
    for (const std::string& f : files) {
        CBitmap bmp;
        maker.MakeThumbnail(&bmp, f.c_str(), CRect(0, 0, size, size));
        if (bmp.GetSafeHandle()) ++made;
    }
    QueryPerformanceCounter(&t1);
    double seconds = (double)(t1.QuadPart - t0.QuadPart) / (double)freq.QuadPart;

    LARGE_INTEGER f0, f1;
    QueryPerformanceCounter(&f0);
    for (const std::string& f : files) {
        std::vector<uint32_t> pixels;
        RenderPictureThumbnail(f.c_str(), size, size, pixels, PictureDecode::Full);
    }
    QueryPerformanceCounter(&f1);
    double fullSeconds = (double)(f1.QuadPart - f0.QuadPart) / (double)freq.QuadPart;

    const int kThreads = 4;
    std::atomic<size_t> next{0};
    QueryPerformanceCounter(&f0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            for (size_t i = next++; i < files.size(); i = next++) {
                std::vector<uint32_t> pixels;
                RenderPictureThumbnail(files[i].c_str(), size, size, pixels);
            }
            CoUninitialize();
        });
    for (std::thread& t : threads) t.join();
    QueryPerformanceCounter(&f1);
    double threadSeconds = (double)(f1.QuadPart - f0.QuadPart) / (double)freq.QuadPart;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ListProc;
    wc.lpszClassName = "KyzlBenchList";
    RegisterClassA(&wc);
    SYSTEM_INFO machine = {};
    GetSystemInfo(&machine);
    const int workerThreads = ThumbnailDecodeThreads(GENRE_IMAGE, machine.dwNumberOfProcessors);
    int added = 0;
    const double workerRate = TimeWorkerPath(files, size, workerThreads, &added);
    std::string sweepFigures;
    if (sweep)
        for (int n : {1, 2, 3, 4, 6, 8}) {
            int count = 0;
            char figure[64];
            snprintf(figure, sizeof figure, " worker%d_rate=%.2f", n, TimeWorkerPath(files, size, n, &count));
            sweepFigures += figure;
        }

    Gdiplus::GdiplusShutdown(token);
    CoUninitialize();
    printf("pictures=%d thumbnails=%d seconds=%.3f rate=%.2f full_rate=%.2f threads4_rate=%.2f worker_threads=%d "
           "worker_rate=%.2f worker_added=%d%s\n",
           (int)files.size(), made, seconds, seconds > 0 ? files.size() / seconds : 0.0,
           fullSeconds > 0 ? files.size() / fullSeconds : 0.0, threadSeconds > 0 ? files.size() / threadSeconds : 0.0,
           workerThreads, workerRate, added, sweepFigures.c_str());
    return made == (int)files.size() && added == (int)files.size() ? 0 : 1;
}
