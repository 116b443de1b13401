// file_list_shots OUTDIR: draws the file-list pane with the program's skin over small albums and
// a search result, and saves each picture as OUTDIR\filelist-<what>.bmp: the music album in the
// detail view, the pictures' album as thumbnails (the preview, filled by the thumbnail worker)
// and as the brief list, the search results in the detail and brief views, and the small size
// class. The files shown are placed in C:\Media first (songs and clips copied from the build's
// media fixtures, pictures drawn here) and removed at the end. The language follows the process
// locale. Run by tools/file-list-shots.sh, which turns the pictures into PNG files.
#include <objbase.h>
#include <gdiplus.h>
#include "framework/App.h"
#include "library/ExtFileInfo.h"
#include "library/MediaLibrary.h"
#include "library/SearchResultStore.h"
#include "panes/FileListBook.h"
#include "panes/GenreState.h"
#include "panes/ImageView.h"
#include "panes/MediaListState.h"
#include "res/filelist.h"
#include "res/resource.h"
#include "tests/panes/FileListTestUtil.h"
#include "WindowShot.h"
#include <math.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const std::string& s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
    std::wstring w(n ? n - 1 : 0, L'\0');
    if (n > 1) MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, &w[0], n);
    return w;
}

// A small landscape: a sky from the hue given, a sun and two hills; saved as a JPEG file.
bool DrawPicture(const std::string& path, int w, int h, int hue)
{
    CLSID jpeg{};
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (!size || Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    bool found = false;
    for (UINT i = 0; i < count; ++i)
        if (wcscmp(codecs[i].MimeType, L"image/jpeg") == 0) jpeg = codecs[i].Clsid, found = true;
    if (!found) return false;
    auto tone = [](int h, int light) {
        double a = (h % 360) * 3.14159265 / 180.0;
        auto c = [&](double off) { return (BYTE)std::max(0.0, std::min(255.0, light + 70 * cos(a + off))); };
        return Gdiplus::Color(c(0), c(2.094), c(4.189));
    };
    Gdiplus::Bitmap bmp(w, h, PixelFormat24bppRGB);
    Gdiplus::Graphics g(&bmp);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::LinearGradientBrush sky(Gdiplus::Point(0, 0), Gdiplus::Point(0, h), tone(hue, 150), tone(hue + 40, 230));
    g.FillRectangle(&sky, 0, 0, w, h);
    Gdiplus::SolidBrush sun(Gdiplus::Color(255, 250, 210, 90));
    int r = std::min(w, h) / 6;
    g.FillEllipse(&sun, w * 2 / 3, h / 6, 2 * r, 2 * r);
    Gdiplus::SolidBrush back(tone(hue + 150, 110)), front(tone(hue + 190, 70));
    g.FillEllipse(&back, -w / 4, h / 2, w, h);
    g.FillEllipse(&front, w / 3, h * 3 / 5, w, h);
    std::wstring wide = Wide(path);
    return bmp.Save(wide.c_str(), &jpeg, nullptr) == Gdiplus::Ok;
}

CMediaFileEntry Record(const char* folder, const char* name, const char* ext, const char* library, ULONGLONG size,
                       const char* time)
{
    return file_list_test::Rec(name, folder, ext, library, size, time);
}

std::string Library(int genre)
{
    CString s;
    s.LoadString(IDS_LIBRARY_MUSIC + genre);
    return s.GetString();
}

// A media file of the build's fixtures (encoded by ffmpeg when the build had it) copied to
// `path`, so that the lists read a real play time; without the fixture an empty file.
void PlaceMedia(const std::string& fixtures, const char* fixture, const std::string& path)
{
    if (!CopyFileA((fixtures + fixture).c_str(), path.c_str(), FALSE)) {
        HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    }
}

// The three albums over the files placed under `root`: songs in two folder trees, the
// pictures drawn here, two clips. Some of each genre in its play list.
bool MakeAlbums(const std::string& root, const std::string& fixtures)
{
    if (!CAlbumStore().AllocAlbumSets()) return false;
    const std::string music = Library(GENRE_MUSIC);
    for (const char* folder : {"\\Music", "\\Music\\Morning", "\\Music\\Live", "\\Songs", "\\Songs\\Demos",
                               "\\Pictures", "\\Videos"})
        CreateDirectoryA((root + folder).c_str(), nullptr);
    struct Song {
        const char* folder;
        const char* name;
        const char* ext;
        const char* library;
        const char* fixture;
        bool play;
    } songs[] = {
        {"\\Music\\Morning", "Blue Harbour.mp3", "MP3", music.c_str(), "lame_cbr128.mp3", true},
        {"\\Music\\Morning", "Coffee and Rain.mp3", "MP3", music.c_str(), "lame_vbr.mp3", true},
        {"\\Music\\Morning", "First Light.wma", "WMA", music.c_str(), "wma2.wma", false},
        {"\\Music\\Live", "Open Road (live).wma", "WMA", "Jazz", "wma2.wma", true},
        {"\\Songs", "Paper Planes.mp3", "MP3", "Rock", "lame_vbr.mp3", false},
        {"\\Songs", "Night Train.mp3", "MP3", "Rock", "lame_cbr128.mp3", true},
        {"\\Songs\\Demos", "Slow River.mp3", "MP3", "Jazz", "lame_cbr128.mp3", false},
        {"\\Music", "Winter Song.mp3", "MP3", music.c_str(), "lame_vbr.mp3", false},
    };
    for (const Song& s : songs) {
        std::string folder = root + s.folder;
        PlaceMedia(fixtures, s.fixture, folder + "\\" + s.name);
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA((folder + "\\" + s.name).c_str(), GetFileExInfoStandard, &data);
        CMediaFileEntry e = Record(folder.c_str(), s.name, s.ext, s.library, data.nFileSizeLow, "");
        e.bChecked = s.play;
        if (!AddRecordToAlbum(GENRE_MUSIC, e)) {
            fprintf(stderr, "file_list_shots: no album for %s\n", s.name);
            return false;
        }
        if (s.play) AddToPlayList(GENRE_MUSIC, e);
    }
    const std::string pictures = root + "\\Pictures";
    const char* places[] = {"Beach", "Canyon", "Forest", "Harbour", "Lake", "Meadow", "Mountain", "Orchard",
                            "River", "Valley", "Village", "Dunes"};
    for (int i = 0; i < 12; ++i) {
        std::string name = std::string(places[i]) + ".jpg";
        // One wide and one tall picture among them: their thumbnails are letterboxed.
        int w = i == 3 ? 320 : i == 8 ? 120 : 200, h = i == 3 ? 120 : i == 8 ? 200 : 150;
        if (!DrawPicture(pictures + "\\" + name, w, h, i * 30)) {
            fprintf(stderr, "file_list_shots: could not draw %s\n", name.c_str());
            return false;
        }
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA((pictures + "\\" + name).c_str(), GetFileExInfoStandard, &data);
        CMediaFileEntry e = Record(pictures.c_str(), name.c_str(), "JPG", Library(GENRE_IMAGE).c_str(), data.nFileSizeLow, "");
        e.bChecked = i % 3 == 0;
        if (!AddRecordToAlbum(GENRE_IMAGE, e)) return false;
        if (e.bChecked) AddToPlayList(GENRE_IMAGE, e);
    }
    const std::string videos = root + "\\Videos";
    for (const char* clip : {"Birthday.avi", "Holiday 2025.mpg"}) {
        bool avi = clip[0] == 'B';
        PlaceMedia(fixtures, avi ? "mjpeg_pcm.avi" : "mpeg2.mpg", videos + "\\" + clip);
        CMediaFileEntry e = Record(videos.c_str(), clip, avi ? "AVI" : "MPG", Library(GENRE_VIDEO).c_str(), 7340032, "");
        e.bChecked = avi;
        if (!AddRecordToAlbum(GENRE_VIDEO, e)) return false;
        if (avi) AddToPlayList(GENRE_VIDEO, e);
    }
    return true;
}

// A finished search's music results: the album's songs and some found next to them.
bool MakeSearchResults(const std::string& root, const std::string& fixtures)
{
    ExtFileContents defaults = MakeDefaultExtContents();
    for (int genre = 0; genre < GENRE_COUNT; ++genre) SetGenreExtTable(genre, defaults.aGenres[genre]);
    if (!BuildSearchTables(SEARCH_SLOT)) return false;
    // Each result goes to the bucket of its extension.
    auto bucketOf = [](const char* ext) {
        const GenreExtList& exts = g_ExtTable[GENRE_MUSIC];
        for (int b = 0; exts.pNames && b < exts.nCount; ++b)
            if (_strnicmp(exts.pNames[b], ext, EXT_NAME_SIZE) == 0) return b;
        return -1;
    };
    const char* found[][3] = {{"\\Music\\Morning", "Blue Harbour.mp3", "MP3"},
                              {"\\Music\\Morning", "Coffee and Rain.mp3", "MP3"},
                              {"\\Music\\Morning", "Sunrise Walk.mp3", "MP3"},
                              {"\\Music\\Morning", "Voice Memo 12.mp3", "MP3"},
                              {"\\Music\\Live", "Old Radio Show.wma", "WMA"},
                              {"\\Songs", "Night Train.mp3", "MP3"},
                              {"\\Songs", "Paper Planes.mp3", "MP3"},
                              {"\\Songs\\Demos", "Lanterns.mp3", "MP3"},
                              {"\\Songs\\Demos", "Summer Fair.wma", "WMA"}};
    for (const auto& f : found) {
        int bucket = bucketOf(f[2]);
        if (bucket < 0) return false;
        std::string folder = root + f[0];
        std::string path = folder + "\\" + f[1];
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            PlaceMedia(fixtures, f[2][1] == 'M' ? "wma2.wma" : "lame_vbr.mp3", path);
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
        CMediaFileEntry* e = NewMediaFileEntry();
        *e = Record(folder.c_str(), f[1], f[2], "", data.nFileSizeLow, "");
        AppendSearchResult(SEARCH_SLOT, GENRE_MUSIC, bucket, e);
    }
    // The list shows the results as they were when the search ended.
    return SnapshotSearchResults(SEARCH_SLOT) != FALSE;
    return true;
}

void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(folder + "\\" + name);
            else
                DeleteFileA((folder + "\\" + name).c_str());
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

void Settle(CWnd& host, CFileListDlg* panel)
{
    for (int i = 0; i < 400 && panel->IsThumbnailWorkerRunning(); ++i) Pump();
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
}

// The genre's tab chosen as its click does; the album pane that answers the switch in the
// program is not here, so the switch is ended at once.
void ShowGenre(CFileListDlg* panel, int genre)
{
    panel->SelectGenreTab(genre);
    g_nGenreSyncState = 0;
    g_nAlbumGenre = genre;
    g_bGenreSwitchPending = 0;
    panel->GetList(genre).m_bContentLoaded = 0;
    panel->ShowGroupInList("");
    panel->HighlightGenreTab(panel->GetSizeClass(), genre);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (std::string(argv[1]) == "--data" && argc < 3)) {
        fprintf(stderr, "usage: file_list_shots OUTDIR\n       file_list_shots --data DATADIR\n");
        return 2;
    }
    // --data: the files and the album and play-list files only, written into DATADIR for the
    // program to start with (the files in C:\Media stay).
    const bool dataOnly = std::string(argv[1]) == "--data";
    std::string out = argv[dataOnly ? 2 : 1];
    CWinApp app("file-list-shots");
    app.SetRegistryKey("KYZL-shots");
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput gdiplus;
    if (Gdiplus::GdiplusStartup(&token, &gdiplus, nullptr) != Gdiplus::Ok) return 1;
    PrepareShotProgram();
    // The files live in a folder of their own on drive C, removed again at the end (the build's
    // media fixtures are next to the tools' folder).
    char exe[MAX_PATH];
    const std::string root = "C:\\Media";
    RemoveTree(root);
    CreateDirectoryA(root.c_str(), nullptr);
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string fixtures = exe;
    fixtures = fixtures.substr(0, fixtures.find_last_of('\\'));
    fixtures = fixtures.substr(0, fixtures.find_last_of('\\')) + "\\fixtures\\media\\";
    if (!MakeAlbums(root, fixtures)) {
        fprintf(stderr, "file_list_shots: could not make the albums\n");
        return 1;
    }
    if (dataOnly) {
        if (out.empty() || out.back() != '\\') out += '\\';
        SetDataFolder(out.c_str());
        bool written = true;
        for (int genre = 0; genre < GENRE_COUNT; ++genre)
            written = CGenreFileWriter().SaveGenreFile(genre, g_nGroupingMode[genre]) && written;
        written = CPlayListStore().SavePlayLists() && written;
        ResetMediaLibrary();
        Gdiplus::GdiplusShutdown(token);
        if (!written) fprintf(stderr, "file_list_shots: could not write the album files into %s\n", out.c_str());
        return written ? 0 : 1;
    }
    if (!MakeSearchResults(root, fixtures)) {
        fprintf(stderr, "file_list_shots: could not make the search results\n");
        return 1;
    }

    int failures = 0;
    auto save = [&](CWnd& host, const char* what) {
        if (!SaveWindow(host.m_hWnd, out + "\\filelist-" + what + ".bmp")) ++failures;
    };
    for (int sizeClass : {2, 0}) {
        const int w = sizeClass == 2 ? 640 : 430, h = sizeClass == 2 ? 400 : 300;
        CWnd host;
        host.CreateEx(0, AfxChildWndClass(), "Files", WS_POPUP | WS_VISIBLE, 10, 10, w, h, nullptr, nullptr);
        CImageView* view = dynamic_cast<CImageView*>(RUNTIME_CLASS(CImageView)->CreateObject());
        if (!view || !view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, w, h), &host, AFX_IDW_PANE_FIRST))
            return 1;
        view->ApplyFont();
        CFileListDlg* panel = view->GetPanel();
        panel->ApplySizeClass(sizeClass);
        panel->SetViewMode(VIEW_MODE_DETAIL);
        ShowGenre(panel, GENRE_MUSIC);
        CFileListCtrl& music = panel->GetList(GENRE_MUSIC);
        music.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        music.SetFocus();
        Settle(host, panel);
        if (sizeClass != 2) {
            save(host, "small");
        } else {
            save(host, "album-detail");
            // The pictures: brief, then the preview with its thumbnails.
            ShowGenre(panel, GENRE_IMAGE);
            panel->RunCommand(ID_FILES_VIEW_BRIEF);
            panel->GetList(GENRE_IMAGE).SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
            Settle(host, panel);
            save(host, "album-brief");
            panel->RunCommand(ID_FILES_VIEW_PREVIEW);
            Settle(host, panel);
            save(host, "album-preview");
            // The search results of the music genre, in the detail view.
            panel->RunCommand(ID_FILES_VIEW_DETAIL);
            ShowGenre(panel, GENRE_MUSIC);
            panel->ShowSearchResultsList(TRUE);
            Settle(host, panel);
            save(host, "search-detail");
            panel->RunCommand(ID_FILES_VIEW_BRIEF);
            Settle(host, panel);
            save(host, "search-brief");
            panel->ForceAlbumMode(TRUE);
        }
        view->DestroyWindow();
        host.DestroyWindow();
    }
    CSearchResultStore().FreeSlot(SEARCH_SLOT);
    RemoveTree(root);
    ResetMediaLibrary();
    g_fontManager.DestroySettings();
    Gdiplus::GdiplusShutdown(token);
    return failures ? 1 : 0;
}
