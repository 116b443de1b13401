// Benchmark of the program's start: the time from starting KYZL.exe to its window shown and
// painted, with three albums of 1,000 records and full play lists in its data folder, next to
// the same time for a bare Win32 program with one window (bare_window.exe), and their ratio.
//
//   bench_startup [runs]
//
// Both programs run from this program's folder's parent (build/KYZL.exe, build/tools/
// bare_window.exe) with a data folder under the temporary folder, removed at the end. A window
// counts as painted when it is visible, its thread answers a sent message and neither it nor
// any window inside it has anything left to paint. Each program starts `runs` times (default
// 5), in turn; the median counts.
#include "app/SiblingRegistry.h"
#include "library/PlayListStore.h"
#include "tools/BenchAlbums.h"
#include <commctrl.h>
#include <algorithm>
#include <stdio.h>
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

// The data files of three albums of 1,000 records, every record in its genre's play list and
// checked there.
bool WriteDataFiles(const std::string& folder)
{
    SetDataFolder(folder.c_str());
    CAlbumStore album;
    if (!album.AllocAlbumSets()) return false;
    BuildBenchAlbums(kGroups, kRecordsPerGroup, true);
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

void RemoveFolder(const std::string& folder)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((folder + "\\" + fd.cFileName).c_str());
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(folder.c_str());
}
}  // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? atoi(argv[1]) : 5;
    if (runs < 1) runs = 1;
    std::string tools = ThisFolder();
    std::string kyzl = tools.substr(0, tools.find_last_of('\\')) + "\\KYZL.exe";
    std::string bare = tools + "\\bare_window.exe";
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "kyzl_bench_startup";
    std::string bareFolder = folder + "\\bare";
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA(bareFolder.c_str(), nullptr);
    if (!WriteDataFiles(folder)) {
        fprintf(stderr, "cannot write the data files in %s\n", folder.c_str());
        return 1;
    }
    // As after an earlier run: no first-start search offer in the way. Put back at the end.
    DWORD firstExec = ReadFirstExec();
    WriteFirstExec(1);

    std::vector<double> ours, theirs;
    for (int run = 0; run < runs; ++run) {
        LRESULT rows = 0, noRows = 0;
        double b = TimeStart(bare, bareFolder, &noRows);
        double k = TimeStart(kyzl, folder, &rows);
        printf("run %d: KYZL.exe %.3f s (%ld rows in its lists), bare window %.3f s\n", run + 1, k, (long)rows, b);
        if (k < 0 || b < 0) {
            fprintf(stderr, "a window did not come\n");
            WriteFirstExec(firstExec == (DWORD)-1 ? 0 : firstExec);
            return 1;
        }
        ours.push_back(k);
        theirs.push_back(b);
    }
    WriteFirstExec(firstExec == (DWORD)-1 ? 0 : firstExec);

    double k = Median(ours), b = Median(theirs);
    printf("\nstart-up to a painted window, median of %d runs (3 x %d album records, full play lists)\n", runs,
           kGroups * kRecordsPerGroup);
    printf("KYZL.exe:    %.3f s\n", k);
    printf("bare window: %.3f s\n", b);
    printf("ratio KYZL.exe / bare window: %.2f\n", b > 0 ? k / b : 0.0);
    RemoveFolder(bareFolder);
    RemoveFolder(folder);
    return 0;
}
