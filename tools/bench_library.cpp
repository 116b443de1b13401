// Benchmark of the library's data files: builds three albums of 1,000 records each (ten groups
// of a hundred), saves them with the album writer and loads them back with the album reader, and
// prints the records per second of each next to a plain write and read of the same number of
// bytes in one call each, and their ratio.
//
//   bench_library [folder]
//
// The files go to a fresh folder under the temporary folder unless one is given; it is removed
// at the end. Each step runs five times; the best time counts.
#include "tools/BenchAlbums.h"
#include <stdio.h>
#include <string>
#include <vector>

namespace {
const int kGroups = kBenchGroups;
const int kRecordsPerGroup = kBenchRecordsPerGroup;
const int kRuns = 5;

// The best of kRuns timings of `step`; FALSE from the step stops the benchmark.
template <class Step> double Best(const char* what, Step step)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        double t0 = BenchNow();
        if (!step()) {
            fprintf(stderr, "%s failed\n", what);
            exit(1);
        }
        double s = BenchNow() - t0;
        if (s < best) best = s;
    }
    return best;
}

bool PlainWrite(const std::string& path, const std::vector<BYTE>& bytes)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD wrote = 0;
    BOOL ok = WriteFile(h, bytes.data(), (DWORD)bytes.size(), &wrote, nullptr) && FlushFileBuffers(h);
    CloseHandle(h);
    return ok && wrote == bytes.size();
}

bool PlainRead(const std::string& path, std::vector<BYTE>& bytes)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD got = 0;
    BOOL ok = ReadFile(h, bytes.data(), (DWORD)bytes.size(), &got, nullptr);
    CloseHandle(h);
    return ok && got == bytes.size();
}

void Row(const char* what, double records, double ours, double plain)
{
    printf("%-12s %12.0f %18.0f %8.2f\n", what, records / ours, records / plain, plain > 0 ? ours / plain : 0.0);
}
}

int main(int argc, char** argv)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = argc > 1 ? argv[1] : std::string(temp) + "kyzl_bench_library";
    CreateDirectoryA(folder.c_str(), nullptr);
    SetDataFolder(folder.c_str());

    CAlbumStore album;
    if (!album.AllocAlbumSets()) return 1;
    BuildBenchAlbums(kGroups, kRecordsPerGroup, false);
    const int records = GENRE_COUNT * kGroups * kRecordsPerGroup;

    CGenreFileWriter writer;
    double save = Best("saving the albums", [&] {
        for (int genre = 0; genre < GENRE_COUNT; ++genre)
            if (!writer.SaveGenreFile(genre, GROUPING_LIBRARY)) return false;
        return true;
    });
    double load = Best("loading the albums", [&] {
        album.LoadGenreFiles();
        int loaded = 0;
        for (int genre = 0; genre < GENRE_COUNT; ++genre) loaded += g_nNewRegistrations[genre];
        return loaded == records;
    });

    // The same bytes as the three album files, written and read whole, one call each.
    size_t total = 0;
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        WIN32_FILE_ATTRIBUTE_DATA fa;
        if (!GetFileAttributesExA(GetGenreFilePath(genre), GetFileExInfoStandard, &fa)) return 1;
        total += fa.nFileSizeLow;
    }
    std::vector<BYTE> bytes(total / GENRE_COUNT + 1, 0x5A);
    std::vector<std::string> plainFiles;
    for (int genre = 0; genre < GENRE_COUNT; ++genre)
        plainFiles.push_back(folder + "\\plain" + std::to_string(genre) + ".bin");
    double write = Best("the plain write", [&] {
        for (const std::string& f : plainFiles)
            if (!PlainWrite(f, bytes)) return false;
        return true;
    });
    double read = Best("the plain read", [&] {
        for (const std::string& f : plainFiles)
            if (!PlainRead(f, bytes)) return false;
        return true;
    });

    printf("%d records in 3 album files of %zu bytes in all (best of %d runs)\n\n", records, total, kRuns);
    printf("%-12s %12s %18s %8s\n", "step", "records/s", "plain, records/s", "ratio");
    Row("save", records, save, write);
    Row("load", records, load, read);
    printf("\nratio: the plain rate over the library's (how many times faster a bare write or read is)\n");

    CAlbumStore().FreeAlbumSets();
    for (const std::string& f : plainFiles) DeleteFileA(f.c_str());
    for (int genre = 0; genre < GENRE_COUNT; ++genre) DeleteFileA(GetGenreFilePath(genre));
    if (argc <= 1) RemoveDirectoryA(folder.c_str());
    return 0;
}
