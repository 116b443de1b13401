#pragma once
#include "framework/String.h"
#include <functional>
#include <vector>

// What the folder check trees ask of the file system, and the texts they build from it. No
// windows here.

enum { FOLDER_PATH_SIZE = 1000 };  // item paths: at most 999 characters

// Images of the folder trees (bitmap strip of six 16 x 16 images).
enum {
    FOLDER_IMAGE_CDROM = 0,
    FOLDER_IMAGE_FIXED = 1,
    FOLDER_IMAGE_FLOPPY = 2,
    FOLDER_IMAGE_REMOVABLE = 3,
    FOLDER_IMAGE_FOLDER = 4,
    FOLDER_IMAGE_FOLDER_SELECTED = 5,
};

// TRUE when `path` is a folder the program can enter: it exists as a folder and its entries can
// be listed. The process's current folder is never changed by the test (the data files are
// found through it at start-up).
BOOL IsEnterableFolder(const char* path);
// TRUE when the folder holds at least one enterable subfolder ("." and ".." aside).
BOOL HasSubfolders(const char* path);
// Both answers for one folder from one listing of it: whether it is enterable and, when it is,
// whether it holds an enterable subfolder (the same answers as the two calls above).
struct FolderProbeResult {
    BOOL enterable = FALSE;
    BOOL hasSubfolders = FALSE;
};
FolderProbeResult ProbeFolder(const char* path);

// The subfolders of `folder` ("." and ".." aside) that `wanted` accepts (every one when it is
// empty), each with its probe, in the order the system lists them; appended to `out`.
struct ProbedFolder {
    CString name;
    FolderProbeResult probe;
};
void ListSubfolders(const char* folder, const std::function<bool(const char*)>& wanted, std::vector<ProbedFolder>* out);

// The drives (their labels, types and root folders' subfolders) looked at on a thread of their
// own, so that the folder tree's first load of them does not wait for the file system. The
// program starts it once, early; a start while one is under way does nothing, a later one
// replaces what the last one found.
void StartDriveFolderPrefetch();
// What the prefetch found of a drive a moment ago: FALSE when it has no fresh answer for it.
// Waits for a prefetch still running.
struct DriveFacts {
    CString label;                // as GetDriveLabel gives it
    UINT type = DRIVE_UNKNOWN;    // GetDriveTypeA of its root
    BOOL hasSubfolders = FALSE;   // as HasSubfolders of its root
};
BOOL GetPrefetchedDrive(char letter, DriveFacts* facts);
// The prefetched subfolders of a drive's root folder ("C:\"), once: TRUE and the list (as
// ListSubfolders gives it) when the prefetch listed that folder a moment ago; FALSE otherwise,
// and the caller lists the folder itself. Waits for a prefetch still running.
BOOL TakePrefetchedSubfolders(const char* folder, std::vector<ProbedFolder>* out);
// For the end of a run: waits for a prefetch still running and forgets what it listed.
void DropDriveFolderPrefetch();

// The drive letters B to Z present in the system, in letter order (A is never listed).
std::vector<char> GetListedDriveLetters();
// The volume label of a drive ("" when there is none or no medium); never brings up a system
// error box for an empty removable drive.
CString GetDriveLabel(char letter);
// "%c: [%s]" with a non-empty label, else "%c:".
CString MakeDriveItemText(char letter, const char* label);
// The image of a drive item: fixed 1, CD-ROM 0, removable 3 (2 when the item's text starts
// with A), any other type 1.
int GetDriveImage(UINT driveType, const char* itemText);
// The drive root of a drive item's text: its first character, a colon and a backslash.
CString DriveRootOfItemText(const char* itemText);

// The full path of an item from the texts from its drive item down to it: the drive's letter, a
// colon and a backslash, then each folder name followed by a backslash ("C:\Music\Pop\").
// Empty for no texts; empty as well when the path would not fit in FOLDER_PATH_SIZE bytes.
CString BuildItemPath(const std::vector<CString>& texts);

// A text for a popup menu item: every "&" doubled so no mnemonic is made of a folder's name.
CString EscapeMenuText(const char* text);
