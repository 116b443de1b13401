#pragma once
// Shared pieces of the file-list tests: records made in memory and the built-in extensions put
// in force without a data file.
#include "library/MediaLibrary.h"
#include <string>
#include <vector>

namespace file_list_test {

inline CMediaFileEntry Rec(const char* name, const char* folder = "C:\\M", const char* ext = "MP3",
                           const char* lib = "My Music", ULONGLONG size = 5000)
{
    CMediaFileEntry e;
    e.cDrive = folder[0];
    CopyFieldText(e.szFileName, name);
    CopyFieldText(e.szFolder, folder);
    CopyFieldText(e.szExt, ext);
    CopyFieldText(e.szLibrary, lib);
    SetEntrySize(e, size);
    CopyFieldText(e.szPlayTime, "3:00");
    return e;
}

// The built-in extensions in force, without touching "ExtFile.Info".
inline void SetDefaultExtTable()
{
    ExtFileContents defaults = MakeDefaultExtContents();
    for (int genre = 0; genre < GENRE_COUNT; ++genre) SetGenreExtTable(genre, defaults.aGenres[genre]);
}

inline std::vector<std::string> PlayListNames(int genre)
{
    std::vector<std::string> names;
    for (CMediaFileEntry* e = g_GenrePlayLists[genre].pHead; e; e = e->pNext) names.push_back(e->szFileName);
    return names;
}

}  // namespace file_list_test
