// bench_thumbnails FOLDER [SIZE]: makes a SIZE x SIZE (100) thumbnail of every .jpg in FOLDER
// the way the file list's preview does (one thumbnail maker, bitmaps compatible with the
// screen), and prints how many pictures a second that took ("rate"); then the same pictures
// rendered with the whole picture decoded by GDI+ ("full_rate", the way before the shrinking
// decode), and rendered by 4 threads at once, each in its own apartment ("threads4_rate", what a
// worker that decodes several pictures at once could reach). Run by tools/bench-thumbnails.sh.
#include "panes/ThumbnailWnd.h"
#include "framework/Gdi.h"
#include <objidl.h>
#include <gdiplus.h>
#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: bench_thumbnails FOLDER [SIZE]\n");
        return 2;
    }
    std::string folder = argv[1];
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    int size = argc > 2 ? atoi(argv[2]) : 100;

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

    Gdiplus::GdiplusShutdown(token);
    CoUninitialize();
    printf("pictures=%d thumbnails=%d seconds=%.3f rate=%.2f full_rate=%.2f threads4_rate=%.2f\n", (int)files.size(),
           made, seconds, seconds > 0 ? files.size() / seconds : 0.0, fullSeconds > 0 ? files.size() / fullSeconds : 0.0,
           threadSeconds > 0 ? files.size() / threadSeconds : 0.0);
    return made == (int)files.size() ? 0 : 1;
}
