// Benchmark of the program's start: the time from starting KYZL.exe to its window shown and
// painted, with three albums of 1,000 records and full play lists in its data folder, next to
// the same time for a bare Win32 program with one window (bare_window.exe), and their ratio.
// The program starts over two data folders: albums of made-up files that do not exist (as on a
// drive that is gone), and the same albums pointing at real small media files on disk (links
// to the build's media fixtures: a 1 s MP3, a small picture, a 1 s video), as a user's albums
// do. Both figures are printed; without the fixtures only the first.
//
//   bench_startup [runs]
//
// Both programs run from this program's folder's parent (build/KYZL.exe, build/tools/
// bare_window.exe) with data folders under the temporary folder, removed at the end, as are the
// media files. A window counts as painted when it is visible, its thread answers a sent message
// and neither it nor any window inside it has anything left to paint. Each program starts
// `runs` times (default 5), in turn; the median counts.
#include "app/SiblingRegistry.h"
#include "library/PlayListStore.h"
#include "tools/BenchAlbums.h"
#include <commctrl.h>
#include <algorithm>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace {
const int kGroups = kBenchGroups;
const int kRecordsPerGroup = kBenchRecordsPerGroup;
const DWORD kTimeoutMs = 60000;

std::string ThisFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.find_last_of('\\'));
}

// The data files of three albums of 1,000 records of files under `root`, every record in its
// genre's play list and checked there.
bool WriteDataFiles(const std::string& folder, const char* root)
{
    SetDataFolder(folder.c_str());
    CAlbumStore album;
    if (!album.AllocAlbumSets()) return false;
    BuildBenchAlbums(kGroups, kRecordsPerGroup, true, root);
    CGenreFileWriter writer;
    for (int genre = 0; genre < GENRE_COUNT; ++genre)
        if (!writer.SaveGenreFile(genre, GROUPING_LIBRARY)) return false;
    CPlayListStore playLists;
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        playLists.BuildDefaultPlayList(genre);
        for (CMediaFileEntry* e = g_GenrePlayLists[genre].pHead; e; e = e->pNext) e->bChecked = 1;
        if (g_GenrePlayLists[genre].nCount != kGroups * kRecordsPerGroup) return false;
    }
    BOOL saved = playLists.SavePlayLists();
    playLists.FreeAllPlayLists();
    album.FreeAlbumSets();
    SetDataFolder(nullptr);
    return saved != FALSE;
}

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindShownWindow(HWND hwnd, LPARAM lParam)
{
    Search* s = reinterpret_cast<Search*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != s->pid || !IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER)) return TRUE;
    s->found = hwnd;
    return FALSE;
}

BOOL CALLBACK FindUnpainted(HWND hwnd, LPARAM lParam)
{
    if (IsWindowVisible(hwnd) && GetUpdateRect(hwnd, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(lParam) = true;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CountListRows(HWND hwnd, LPARAM lParam)
{
    char cls[32] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpiA(cls, "SysListView32") == 0) *reinterpret_cast<LRESULT*>(lParam) += SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0);
    return TRUE;
}

bool IsPainted(HWND hwnd)
{
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, kTimeoutMs, &answer)) return false;
    if (GetUpdateRect(hwnd, nullptr, FALSE)) return false;
    bool unpainted = false;
    EnumChildWindows(hwnd, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return !unpainted;
}

// Starts the program in `folder`, waits for its window shown and painted and returns the
// seconds that took (-1 when it did not come); then counts the rows its list views hold (to show
// that the data was loaded), closes it and waits for its end.
double TimeStart(const std::string& exe, const std::string& folder, LRESULT* rows)
{
    std::string line = "\"" + exe + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    double t0 = BenchNow();
    if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
        fprintf(stderr, "cannot start %s\n", exe.c_str());
        return -1;
    }
    CloseHandle(pi.hThread);
    double seconds = -1;
    Search s = {pi.dwProcessId, nullptr};
    while (BenchNow() - t0 < kTimeoutMs / 1000.0 && WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
        s.found = nullptr;
        EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&s));
        if (s.found && IsPainted(s.found)) {
            seconds = BenchNow() - t0;
            break;
        }
        Sleep(1);
    }
    *rows = 0;
    if (s.found) EnumChildWindows(s.found, CountListRows, reinterpret_cast<LPARAM>(rows));
    if (s.found) PostMessageA(s.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, kTimeoutMs) != WAIT_OBJECT_0) {
        fprintf(stderr, "%s did not end; ended by force\n", exe.c_str());
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, kTimeoutMs);
    }
    CloseHandle(pi.hProcess);
    return seconds;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// Removes a folder with everything in it.
void RemoveFolder(const std::string& folder)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string path = folder + "\\" + fd.cFileName;
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA(path.c_str());
            else if (strcmp(fd.cFileName, ".") != 0 && strcmp(fd.cFileName, "..") != 0) RemoveFolder(path);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(folder.c_str());
}

// Makes a folder and every folder above it that is missing.
void MakeFolders(const std::string& path)
{
    for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
    CreateDirectoryA(path.c_str(), nullptr);
}

// Every record of the albums as a real file under `root`: a link to the genre's media fixture
// (a copy where the file system takes no links). FALSE when a fixture is missing or a file
// cannot be made.
bool MakeMediaFiles(const std::string& fixtures, const std::string& root)
{
    static const char* const kFixtures[GENRE_COUNT] = {"bench_1s.mp3", "bench_pic.jpg", "bench_1s.avi"};
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        std::string source = fixtures + "\\" + kFixtures[genre];
        if (GetFileAttributesA(source.c_str()) == INVALID_FILE_ATTRIBUTES) {
            fprintf(stderr, "no media fixture %s (tools/make-media-fixtures.sh needs ffmpeg)\n", source.c_str());
            return false;
        }
        for (int g = 0; g < kGroups; ++g) {
            for (int r = 0; r < kRecordsPerGroup; ++r) {
                char folder[1000], name[1000];
                BenchRecordPath(root.c_str(), genre, g, r, kRecordsPerGroup, folder, name);
                if (r == 0) MakeFolders(folder);
                std::string path = std::string(folder) + "\\" + name;
                if (!CreateHardLinkA(path.c_str(), source.c_str(), nullptr) &&
                    !CopyFileA(source.c_str(), path.c_str(), FALSE)) {
                    fprintf(stderr, "cannot make %s\n", path.c_str());
                    return false;
                }
            }
        }
    }
    return true;
}

// The median start-up of each program and its ratio to the bare window's.
void PrintMedians(const char* title, int runs, const std::vector<double>& ours, const std::vector<double>& bare)
{
    double k = Median(ours), b = Median(bare);
    printf("\nstart-up to a painted window, median of %d runs (3 x %d album records, full play lists), %s\n", runs,
           kGroups * kRecordsPerGroup, title);
    printf("KYZL.exe:    %.3f s\n", k);
    printf("bare window: %.3f s\n", b);
    printf("ratio KYZL.exe / bare window: %.2f\n", b > 0 ? k / b : 0.0);
}
}  // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? atoi(argv[1]) : 5;
    if (runs < 1) runs = 1;
    std::string tools = ThisFolder();
    std::string buildFolder = tools.substr(0, tools.find_last_of('\\'));
    std::string kyzl = buildFolder + "\\KYZL.exe";
    std::string bare = tools + "\\bare_window.exe";
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "kyzl_bench_startup";
    std::string bareFolder = folder + "\\bare";
    std::string madeUpFolder = folder + "\\made-up";
    std::string realFolder = folder + "\\real";
    std::string media = folder + "\\media";
    RemoveFolder(folder);   // what an interrupted run left
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const std::string* f : {&bareFolder, &madeUpFolder, &realFolder}) CreateDirectoryA(f->c_str(), nullptr);
    if (!WriteDataFiles(madeUpFolder, "C:\\Media")) {
        fprintf(stderr, "cannot write the data files in %s\n", madeUpFolder.c_str());
        return 1;
    }
    bool real = MakeMediaFiles(buildFolder + "\\fixtures\\media", media) && WriteDataFiles(realFolder, media.c_str());
    if (!real) fprintf(stderr, "the run over real media files is left out\n");
    // As after an earlier run: no first-start search offer in the way. Put back at the end.
    DWORD firstExec = ReadFirstExec();
    WriteFirstExec(1);

    std::vector<double> madeUp, onDisk, theirs;
    int status = 0;
    for (int run = 0; run < runs && status == 0; ++run) {
        LRESULT rows = 0, realRows = 0, noRows = 0;
        double b = TimeStart(bare, bareFolder, &noRows);
        double k = TimeStart(kyzl, madeUpFolder, &rows);
        double r = real ? TimeStart(kyzl, realFolder, &realRows) : 0.0;
        printf("run %d: KYZL.exe %.3f s (%ld rows in its lists)", run + 1, k, (long)rows);
        if (real) printf(", over real files %.3f s (%ld rows)", r, (long)realRows);
        printf(", bare window %.3f s\n", b);
        if (k < 0 || b < 0 || r < 0) {
            fprintf(stderr, "a window did not come\n");
            status = 1;
        }
        madeUp.push_back(k);
        onDisk.push_back(r);
        theirs.push_back(b);
    }
    WriteFirstExec(firstExec == (DWORD)-1 ? 0 : firstExec);

    if (status == 0) {
        PrintMedians("records of made-up files", runs, madeUp, theirs);
        if (real) PrintMedians("records of real media files on disk", runs, onDisk, theirs);
    }
    RemoveFolder(folder);
    return status;
}
