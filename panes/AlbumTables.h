#pragma once
// What the album group tree's commands do to the media tables: deleting a group with its
// records, inserting and renaming libraries, taking deleted files out of the play list, moving
// files into a library. Plain code over g_GroupingTable and g_GenrePlayLists; the
// tree only picks the node and shows the result. Also the decisions behind the tree's menus and
// the guarded hot keys, as tables.
#include "framework/String.h"
#include "library/AlbumStore.h"
#include "library/PlayListStore.h"
#include <vector>

enum { LIBRARY_NAME_SIZE = 100 };  // bytes of every library name field, terminator included

// Commands of the library menu (popup 0 of menu 149) and of the tree's context menu.
enum {
    ID_ALBUM_DELETE_DRIVE = 32866,
    ID_ALBUM_DELETE_EXTENSION = 42787,
    ID_ALBUM_MODIFY_LIBRARY = 42771,
    ID_ALBUM_INSERT_LIBRARY = 42772,
    ID_ALBUM_DELETE_LIBRARY = 42773,
};

// A library name as every table stores it: at most 99 bytes, never half a double-byte
// character.
CString CutLibraryName(const char* name);

// The name of a new library: the genre's default name, then "-YYYYMMDD-hhmmss" of the time,
// cut like every library name.
CString FormatNewLibraryName(const char* baseName, const SYSTEMTIME& time);

// Deletes the first group named `name` of the genre's grouping `kind` with all its records; the
// files it held are added to *pDeleted (when given). FALSE when no such group exists.
BOOL DeleteGroupWithRecords(int genre, int kind, const char* name, std::vector<CMediaFileEntry>* pDeleted = nullptr);
// Takes every play-list entry of one of these files out of the genre's play list; the number
// taken out.
int RemoveFilesFromPlayList(int genre, const std::vector<CMediaFileEntry>& files);

// The genre has a library of that name (cut): a group of the library grouping, or a record of
// the grouping in force that carries it.
BOOL IsLibraryNameInUse(int genre, const char* name);

// Appends an empty library group of that name (cut) to the genre's library grouping; null when
// the table is missing or memory runs out.
CFileGroup* AppendLibraryGroup(int genre, const char* name);
// The first library group of that name, or null.
CFileGroup* FindLibraryGroup(int genre, const char* name);

// Renames the first library group named oldName (its records follow) to newName (cut). FALSE
// when no such group exists.
BOOL RenameLibraryGroup(int genre, const char* oldName, const char* newName);
// Every play-list entry of the genre whose library is oldName gets newName (cut); the count.
int RenameLibraryInPlayList(int genre, const char* oldName, const char* newName);

// A file dropped onto library `library`: its album record (the same file in the grouping the
// records hang in now) gets the library; under the library grouping it also moves to the end of
// that library's group. FALSE when the record or the target group is missing (nothing changed).
BOOL MoveFileToLibrary(int genre, const CMediaFileEntry& key, const char* library);

// The album records of the genre hang in grouping kind (regrouped when they hang elsewhere).
// FALSE when the regrouping failed (the genre keeps its grouping).
BOOL EnsureGenreGrouping(int genre, int kind);

// --- decisions ------------------------------------------------------------------------------

// The library-menu commands enabled for a node: none without a selected node; a drive,
// extension or library group its own commands; the Library root Insert only; the Drive and Ext
// roots none. The ids in menu order.
std::vector<UINT> EnabledAlbumCommands(BOOL hasNode, BOOL groupNode, int kind);

// The guarded hot keys: what to do with the node current in the tree.
enum AlbumGuardedOp { GUARD_MODIFY_LIBRARY, GUARD_INSERT_LIBRARY, GUARD_DELETE_LIBRARY, GUARD_DELETE_DRIVE, GUARD_DELETE_EXTENSION };
struct AlbumGuardDecision {
    BOOL bRun;    // run the command on the node
    int nNotice;  // otherwise the notice to give (0: nothing at all)
};
// groupKind: the node's grouping kind for a group node, -1 for a root; rootKind: the kind of the
// root itself (0..2) when the node is a root. Without a node nothing happens.
AlbumGuardDecision DecideGuardedOp(AlbumGuardedOp op, BOOL hasNode, int groupKind, int rootKind);
