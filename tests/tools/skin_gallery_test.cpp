// The control gallery (tools/skin_gallery.exe) run as a process: it shows the kit's shaped
// button and skinned scroll bars with the program's skin and saves their picture, which this
// test reads back (and leaves in the build folder for a developer to look at).
#include "tools/SkinGallery.h"
#include "TestSupport.h"
#include "framework/Win.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A saved picture's pixels, read through the system's own loader.
class Picture {
public:
    explicit Picture(const char* path)
    {
        m_bitmap = (HBITMAP)LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
        if (!m_bitmap) return;
        BITMAP bm = {};
        GetObjectA(m_bitmap, sizeof bm, &bm);
        width = bm.bmWidth;
        height = bm.bmHeight;
        m_dc = CreateCompatibleDC(nullptr);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~Picture()
    {
        if (m_dc) {
            SelectObject(m_dc, m_old);
            DeleteDC(m_dc);
        }
        if (m_bitmap) DeleteObject(m_bitmap);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Loaded() const { return m_dc != nullptr; }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
    int width = 0, height = 0;

private:
    HBITMAP m_bitmap = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
};

bool RunGallery(const std::string& args, DWORD* exitCode)
{
    std::string line = "\"" KYZL_TOOLS_DIR "\\skin_gallery.exe\" " + args;
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    const bool ended = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(pi.hProcess, 1);
    GetExitCodeProcess(pi.hProcess, exitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return ended;
}

bool Bluish(COLORREF c) { return GetBValue(c) > GetRValue(c) + 60; }

TEST(SkinGallery, SavesAPictureOfTheControlsWithTheProgramsSkin)
{
    const char* path = KYZL_BUILD_DIR "\\skin_gallery.bmp";
    DeleteFileA(path);
    DWORD code = 99;
    ASSERT_TRUE(RunGallery(std::string("--save \"") + path + "\"", &code));
    ASSERT_EQ(0u, code);
    Picture picture(path);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(kGalleryWidth, picture.width);
    EXPECT_EQ(kGalleryHeight, picture.height);
    const COLORREF background = (COLORREF)kGalleryBackground;
    EXPECT_EQ(background, picture.At(2, 2));

    // The round buttons: their cut corners show the window behind them; the switched-on one
    // shows the accent face, the other the light one.
    const int x = kGalleryButtonX, side = kGalleryButtonSide;
    for (int y : {kGalleryButtonOnY, kGalleryButtonOffY}) {
        EXPECT_EQ(background, picture.At(x, y)) << y;
        EXPECT_EQ(background, picture.At(x + side - 1, y + side - 1)) << y;
    }
    EXPECT_TRUE(Bluish(picture.At(x + 8, kGalleryButtonOnY + side / 2))) << "on";
    EXPECT_FALSE(Bluish(picture.At(x + 8, kGalleryButtonOffY + side / 2))) << "off";

    // The bars are dark slate, not the window's background nor the list's white.
    const int right = kGalleryListX + kGalleryListW, bottom = kGalleryListY + kGalleryListH;
    for (POINT p : {POINT{right + 6, kGalleryListY + kGalleryListH / 2}, POINT{kGalleryListX + 150, bottom + 1}}) {
        const COLORREF c = picture.At(p.x, p.y);
        EXPECT_LT(GetRValue(c) + GetGValue(c) + GetBValue(c), 3 * 160) << p.x << "," << p.y;
    }
}

TEST(SkinGallery, RefusesAPlaceItCannotWrite)
{
    DWORD code = 99;
    ASSERT_TRUE(RunGallery("--save \"Q:\\no such folder\\picture.bmp\"", &code));
    EXPECT_EQ(1u, code);
}

}  // namespace
