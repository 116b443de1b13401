// ctest: lock
// The DLLs of pictures, the shell and the common dialogs stay out of the real KYZL.exe's start:
// with albums loaded, the folder tree filled and the window painted, the process has not loaded
// GDI+, the imaging codecs, the shell, the common dialogs nor the automation strings. The first
// preview of pictures then loads the picture DLLs it needs and the thumbnail worker gives every
// row its thumbnail. The program's window, mutex and registry key are global, hence the lock.
#include "JourneyUtil.h"
#include "MediaFixtures.h"
#include <algorithm>

using namespace journey;

namespace {

::testing::Environment* const gdiplus = ::testing::AddGlobalTestEnvironment(testing_support::NewGdiplusEnvironment());

const int kPictures = 40;
const DWORD kLongMs = 60000;

bool Loaded(const std::vector<std::string>& modules, const char* dll)
{
    return std::find(modules.begin(), modules.end(), dll) != modules.end();
}

std::string Joined(const std::vector<std::string>& modules)
{
    std::string all;
    for (const std::string& m : modules) all += m + " ";
    return all;
}

TEST(ProgramStart, LoadsThePictureShellAndDialogDllsOnlyWhenFirstNeeded)
{
    testing_support::TempFolder data("startdlls");
    const std::string songs = data.Path().str() + "\\songs", pictures = data.Path().str() + "\\pictures";
    CreateDirectoryA(songs.c_str(), nullptr);
    CreateDirectoryA(pictures.c_str(), nullptr);
    for (int i = 0; i < kPictures; ++i) {
        char name[32];
        wsprintfA(name, "\\pic%03d.png", i);
        ASSERT_TRUE(testing_support::MakePicture(pictures + name, 40, 40, RGB(255, 0, 0), RGB(0, 0, 255)));
    }
    WriteSongAndPictureAlbums(data.Path().str(), songs, pictures, kPictures);

    KyzlProcess kyzl;
    Panes p;
    StartIn(kyzl, data.Path().str(), &p);
    ASSERT_TRUE(PumpUntil([&] { return testing_support::ListRowOf(p.AlbumTree(), "C") >= 0; }, kLongMs))
        << "the albums are loaded";
    ASSERT_TRUE(PumpUntil([&] { return SendMessageA(p.FolderTree(), TVM_GETCOUNT, 0, 0) > 0; }, kLongMs))
        << "the folder tree is filled";
    ASSERT_TRUE(kyzl.WaitForPainted(kLongMs));

    const std::vector<std::string> started = testing_support::ProcessModuleNames(kyzl.Pid());
    ASSERT_TRUE(Loaded(started, "kyzl.exe")) << "the modules of the program can be listed: " << Joined(started);
    // (ole32.dll is not among them: the input method's window starts COM on the thread when the
    // window first becomes active, as the system's text services do, whatever the program does.)
    for (const char* dll : {"gdiplus.dll", "windowscodecs.dll", "shell32.dll", "comdlg32.dll", "oleaut32.dll"})
        EXPECT_FALSE(Loaded(started, dll)) << dll << " was loaded by the start: " << Joined(started);

    // The preview: every row gets its own thumbnail (row i image i + 1, after the placeholder).
    StartPicturePreview(kyzl, p, "C", kPictures, kLongMs);
    HWND list = p.FileList(GENRE_IMAGE);
    EXPECT_TRUE(PumpUntil(
        [&] {
            for (int row = 0; row < kPictures; ++row)
                if (testing_support::ListItemImage(list, row) != row + 1) return false;
            return true;
        },
        kLongMs))
        << "every picture got its thumbnail";
    const std::vector<std::string> previewed = testing_support::ProcessModuleNames(kyzl.Pid());
    for (const char* dll : {"gdiplus.dll", "windowscodecs.dll"})
        EXPECT_TRUE(Loaded(previewed, dll)) << dll << " after the preview: " << Joined(previewed);

    EXPECT_TRUE(kyzl.Close(kLongMs));
    EXPECT_EQ(kyzl.ExitCode(), 0u);
}

}  // namespace
