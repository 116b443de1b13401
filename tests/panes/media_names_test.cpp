// ctest: lang
// Media files with Korean names: every reader hands the ANSI name on in the ANSI code page.
#include "panes/PlayTime.h"
#include "panes/ThumbnailWnd.h"
#include "framework/Gdi.h"
#include "MediaFixtures.h"
#include <gtest/gtest.h>
#include <objidl.h>
#include <gdiplus.h>

using namespace testing_support;

namespace {
// GoogleTest takes ownership of the registered environment, so the pointer must not be deleted;
// keeping it in a namespace-scope constant makes the registration run before the tests start.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(NewGdiplusEnvironment());

// "노래 한글" (song, Korean), "사진 한글" (photo), "영상 한글" (video)
const wchar_t kSong[] = L"\uB178\uB798 \uD55C\uAE00";
const wchar_t kPhoto[] = L"\uC0AC\uC9C4 \uD55C\uAE00.jpg";
const wchar_t kVideo[] = L"\uC601\uC0C1 \uD55C\uAE00.avi";

class KoreanNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here leaves SetUp before COM is initialised, yet TearDown still runs; m_com keeps
        // CoUninitialize from being called without its matching initialisation.
        if (AnsiName(kSong).empty())
            GTEST_SKIP() << "the ANSI code page " << GetACP() << " cannot hold Korean names";
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        m_com = true;
    }
    void TearDown() override
    {
        if (m_com) CoUninitialize();
    }
    bool m_com = false;
};
}

TEST_F(KoreanNames, PlayTimesOfMp3WavAndVideo)
{
    std::string folder = MediaTempFolder();
    std::string song = AnsiName(kSong);
    // 960000 bytes at 128 kbit/s, or 16000 bytes a second, give the 60 seconds expected as "1:00".
    ASSERT_TRUE(WriteBytes(folder + song + ".mp3", MakeMp3({.bitRateIndex = 9, .totalBytes = 960000})));
    // The expected ten seconds correspond to 176400 data bytes a second.
    ASSERT_TRUE(WriteBytes(folder + song + ".wav", MakeWav({.dataBytes = 1764000})));
    // Drops the trailing separator, since the reader gets folder and file name as separate
    // arguments; the later copy therefore asks for MediaTempFolder() again.
    folder.resize(folder.size() - 1);
    EXPECT_STREQ(GetPlayTimeText("MP3", folder.c_str(), (song + ".mp3").c_str()), "1:00");
    EXPECT_STREQ(GetPlayTimeText("WAV", folder.c_str(), (song + ".wav").c_str()), "0:10");

    std::string why, avi = MediaFixture("mjpeg_pcm.avi", &why);
    // The MP3 and WAV checks have already run when a missing AVI fixture skips the rest.
    if (avi.empty()) GTEST_SKIP() << why;
    std::string video = AnsiName(kVideo);
    ASSERT_TRUE(CopyFileA(avi.c_str(), (MediaTempFolder() + video).c_str(), FALSE));
    EXPECT_STREQ(GetPlayTimeText("AVI", folder.c_str(), video.c_str()), "00:01:05");
}

TEST_F(KoreanNames, PictureThumbnail)
{
    std::string photo = MediaTempFolder() + AnsiName(kPhoto);
    ASSERT_TRUE(MakePicture(photo, 200, 100, RGB(0, 0, 255), RGB(255, 0, 0)));
    CThumbnailWnd maker;
    CBitmap bmp;
    ASSERT_TRUE(maker.MakeThumbnail(&bmp, photo.c_str(), CRect(0, 0, 100, 100)));
    ASSERT_NE(bmp.GetSafeHandle(), nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bmp);
    // Halving 200x100 to fit gives 100x50, centred at rows 25 to 74: row 10 lies in the white
    // margin, row 50 in the picture.
    COLORREF top = GetPixel(mem, 50, 10), left = GetPixel(mem, 20, 50), right = GetPixel(mem, 80, 50);
    SelectObject(mem, old);
    DeleteDC(mem);
    EXPECT_EQ(top, RGB(255, 255, 255));
    EXPECT_LT(GetRValue(left), 60);   // the picture was read: blue on the left...
    EXPECT_GT(GetBValue(left), 195);
    EXPECT_GT(GetRValue(right), 195); // ...red on the right
    EXPECT_LT(GetBValue(right), 60);
}
