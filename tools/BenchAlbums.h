#pragma once
// The albums the benchmarks work on: for each genre, `groups` libraries of `recordsPerGroup`
// records (files under `root`, made-up ones under C:\Media unless said otherwise), every genre
// grouped by library. With bInPlayList each record is also marked as in the genre's play list.
// And the clock the benchmarks read.
#include "library/MediaLibrary.h"
#include <stdio.h>

// Three albums of 1,000 records: ten libraries of a hundred each.
const int kBenchGroups = 10;
const int kBenchRecordsPerGroup = 100;

// Seconds on the performance counter.
inline double BenchNow()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(f.QuadPart);
}

const char* const kBenchExts[GENRE_COUNT] = {"MP3", "JPG", "AVI"};

// The folder and file name of record r of library g of a genre.
inline void BenchRecordPath(const char* root, int genre, int g, int r, int recordsPerGroup, char (&folder)[1000],
                            char (&name)[1000])
{
    snprintf(folder, sizeof folder, "%s\\Collection %d\\Disc %d", root, genre, g);
    snprintf(name, sizeof name, "file %04d.%s", g * recordsPerGroup + r, kBenchExts[genre]);
}

inline void BuildBenchAlbums(int groups, int recordsPerGroup, bool bInPlayList, const char* root = "C:\\Media")
{
    for (int genre = 0; genre < GENRE_COUNT; ++genre) {
        GenreGroupList* list = GetGenreGroupList(GROUPING_LIBRARY, genre);
        for (int g = 0; g < groups; ++g) {
            char name[32];
            snprintf(name, sizeof name, "Library %d", g);
            CFileGroup* group = NewFileGroup(name);
            for (int r = 0; r < recordsPerGroup; ++r) {
                CMediaFileEntry* e = NewMediaFileEntry();
                BenchRecordPath(root, genre, g, r, recordsPerGroup, e->szFolder, e->szFileName);
                e->cDrive = e->szFolder[0];
                CopyFieldText(e->szExt, kBenchExts[genre]);
                CopyFieldText(e->szLibrary, name);
                SetEntrySize(*e, 3000000 + (ULONGLONG)r * 1000);
                CopyFieldText(e->szPlayTime, "3:45");
                e->bChecked = bInPlayList ? 1 : 0;
                AppendGroupRecord(group, e);
            }
            AppendFileGroup(list, group);
        }
        g_nGroupingMode[genre] = GROUPING_LIBRARY;
    }
}
