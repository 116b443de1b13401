#pragma once
// Shared pieces of the file-list tests (and of the picture tool's albums): records made in
// memory, the built-in extensions put in force without a data file, the play lists' entries.
#include "library/MediaLibrary.h"
#include <initializer_list>
#include <string>
#include <vector>

namespace file_list_test {

inline CMediaFileEntry Rec(const char* name, const char* folder = "C:\\M", const char* ext = "MP3",
                           const char* lib = "My Music", ULONGLONG size = 5000, const char* time = "3:00")
{
    CMediaFileEntry e;
    e.cDrive = folder[0];
    CopyFieldText(e.szFileName, name);
    CopyFieldText(e.szFolder, folder);
    CopyFieldText(e.szExt, ext);
    CopyFieldText(e.szLibrary, lib);
    SetEntrySize(e, size);
    CopyFieldText(e.szPlayTime, time);
    return e;
}

// A genre's extensions in force, in this order, without touching "ExtFile.Info".
inline void SetGenreExtensions(int genre, std::initializer_list<const char*> names)
{
    std::vector<ExtFileEntry> entries;
    for (const char* n : names) {
        ExtFileEntry e;
        e.bChecked = 1;
        CopyFieldText(e.szExt, n);
        entries.push_back(e);
    }
    SetGenreExtTable(genre, entries);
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

// "name<between>library" of each entry of a genre's play list, in order.
inline std::vector<std::string> PlayListEntries(int genre, const char* between)
{
    std::vector<std::string> entries;
    for (CMediaFileEntry* e = g_GenrePlayLists[genre].pHead; e; e = e->pNext)
        entries.push_back(std::string(e->szFileName) + between + e->szLibrary);
    return entries;
}

}  // namespace file_list_test
