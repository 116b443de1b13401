// Benchmark of the folder search: builds a tree of 50,000 files in 5,050 folders (a tenth of
// them media files), runs the search over it and prints the files visited per second next to
// a bare FindFirstFile/FindNextFile walk of the same tree under the same Wine, and next to the
// host's native `find` on the same tree, and the ratios.
//
//   bench_search [tree folder] [--keep]
//
// The tree goes to the temporary folder unless a folder is given; an existing complete tree is
// reused. Without --keep it is removed at the end. Each walk runs three times; the best time
// counts (the first run warms the caches).
#include "library/FolderSearch.h"
#include <stdio.h>
#include <string.h>
#include <string>

namespace {
const int kTopFolders = 50;
const int kLeafFolders = 100;      // per top folder: 5,000 leaves
const int kFilesPerLeaf = 10;      // 50,000 files
const char* const kMediaNames[] = {"song.mp3", "photo.jpg", "clip.avi", "tune.wav", "pic.png"};

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(to.QuadPart - from.QuadPart) / double(f.QuadPart);
}

bool MakeFile(const std::string& path)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool BuildTree(const std::string& root)
{
    std::string marker = root + "\\complete.marker";
    if (GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    CreateDirectoryA(root.c_str(), nullptr);
    int made = 0;
    for (int t = 0; t < kTopFolders; ++t) {
        char top[32];
        snprintf(top, sizeof top, "\\d%02d", t);
        std::string topPath = root + top;
        CreateDirectoryA(topPath.c_str(), nullptr);
        for (int l = 0; l < kLeafFolders; ++l) {
            char leaf[32];
            snprintf(leaf, sizeof leaf, "\\e%03d", l);
            std::string leafPath = topPath + leaf;
            CreateDirectoryA(leafPath.c_str(), nullptr);
            for (int f = 0; f < kFilesPerLeaf; ++f) {
                char name[64];
                if (f == 0)
                    snprintf(name, sizeof name, "\\%d_%s", l, kMediaNames[(t + l) % 5]);
                else
                    snprintf(name, sizeof name, "\\doc%02d.txt", f);
                if (!MakeFile(leafPath + name)) return false;
                ++made;
            }
        }
        fprintf(stderr, "\rbuilding the tree: %d files", made);
    }
    fprintf(stderr, "\n");
    return MakeFile(marker);
}

void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            std::string full = path + "\\" + name;
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                RemoveTree(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
}

// The same tree walked with nothing but FindFirstFileA/FindNextFileA: every entry visited once,
// files counted, folders entered.
void BareWalk(const std::string& folder, unsigned long long& files)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (strcmp(fd.cFileName, ".") != 0 && strcmp(fd.cFileName, "..") != 0) BareWalk(folder + "\\" + fd.cFileName, files);
        } else {
            ++files;
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

std::string UnixPathOf(const std::string& windowsPath)
{
    typedef char*(CDECL * ToUnix)(LPCWSTR);
    ToUnix toUnix = (ToUnix)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"),
                                                 "wine_get_unix_file_name");
    if (!toUnix) return std::string();
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH);
    char* unix = toUnix(wide);
    if (!unix) return std::string();
    std::string result = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// Times `find` natively: Wine starts the shell as a host process, which writes find's time in
// nanoseconds and its entry count into a file that we wait for. Returns the seconds, or -1.
double TimeNativeFind(const std::string& root, long long* entries)
{
    std::string unixRoot = UnixPathOf(root);
    std::string result = root + "\\find.result";
    std::string unixResult = UnixPathOf(result);
    if (unixRoot.empty() || unixResult.empty()) return -1;
    DeleteFileA(result.c_str());
    std::string script = "s=$(date +%s%N); n=$(find '" + unixRoot + "' | wc -l); e=$(date +%s%N); "
                         "echo $((e - s)) $n > '" + unixResult + ".tmp' && mv '" + unixResult +
                         ".tmp' '" + unixResult + "'";
    std::string line = "sh -c \"" + script + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA("Z:\\bin\\sh", &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return -1;
    if (pi.hThread) CloseHandle(pi.hThread);
    if (pi.hProcess) CloseHandle(pi.hProcess);
    for (int i = 0; i < 12000; ++i) {  // up to two minutes
        FILE* f = fopen(result.c_str(), "r");
        if (f) {
            long long ns = 0;
            int ok = fscanf(f, "%lld %lld", &ns, entries);
            fclose(f);
            DeleteFileA(result.c_str());
            return ok == 2 ? ns / 1e9 : -1;
        }
        Sleep(10);
    }
    return -1;
}
}

int main(int argc, char** argv)
{
    std::string root;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--keep")
            keep = true;
        else
            root = argv[i];
    }
    if (root.empty()) {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root = std::string(temp) + "kyzl_bench_tree";
    }
    while (root.size() > 3 && root.back() == '\\') root.pop_back();
    if (!BuildTree(root)) {
        fprintf(stderr, "cannot build the tree in %s\n", root.c_str());
        return 1;
    }

    // The built-in extension table.
    ExtFileContents defaults = MakeDefaultExtContents();
    for (int g = 0; g < GENRE_COUNT; ++g) SetGenreExtTable(g, defaults.aGenres[g]);

    double best = 1e30;
    FolderSearchStats stats;
    int found = 0;
    for (int run = 0; run < 3; ++run) {
        g_bSearching = 1;
        PrepareFolderSearch();
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        RunFolderSearch({CString(root.c_str())}, SEARCH_SLOT, g_bSearching, &stats);
        QueryPerformanceCounter(&t1);
        found = g_nFoundFiles.load();
        double s = Seconds(t0, t1);
        if (s < best) best = s;
        printf("search run %d: %.3f s, %llu files in %llu folders, %d filed\n", run + 1, s,
               stats.nFiles, stats.nFolders, found);
    }
    CSearchResultStore().FreeSlot(SEARCH_SLOT);
    g_bSearching = 0;

    double bestBare = 1e30;
    for (int run = 0; run < 3; ++run) {
        unsigned long long files = 0;
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        BareWalk(root, files);
        QueryPerformanceCounter(&t1);
        double s = Seconds(t0, t1);
        if (s < bestBare) bestBare = s;
        printf("bare FindFirstFile walk run %d: %.3f s, %llu files\n", run + 1, s, files);
    }

    double bestFind = 1e30;
    long long entries = 0;
    for (int run = 0; run < 3; ++run) {
        double s = TimeNativeFind(root, &entries);
        if (s < 0) break;
        if (s < bestFind) bestFind = s;
        printf("native find run %d: %.3f s, %lld entries\n", run + 1, s, entries);
    }

    double ours = stats.nFiles / best;
    printf("\nfolder search: %.0f files visited per second (%llu files, %d media files filed)\n",
           ours, stats.nFiles, found);
    double bare = stats.nFiles / bestBare;
    printf("bare FindFirstFile walk: %.0f files visited per second\n", bare);
    printf("ratio bare walk / folder search: %.2f\n", bare / ours);
    if (bestFind < 1e29) {
        double theirs = stats.nFiles / bestFind;
        printf("native find:   %.0f files visited per second\n", theirs);
        printf("ratio find / folder search: %.2f\n", theirs / ours);
    } else {
        printf("native find: could not be run\n");
    }
    if (!keep) RemoveTree(root);
    return 0;
}
