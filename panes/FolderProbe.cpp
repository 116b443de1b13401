/*
 * Asks the file system which drives and folders exist, which can be entered and which hold
 * subfolders, and turns the answers into item texts, paths and image numbers. Listings are opened
 * with the system's error boxes off. A background thread can list the drives beforehand into one
 * static record that has no lock; lookups go through JoinPrefetch, which waits for the thread to
 * end before anything is read. An answer older than five seconds is dropped, and the caller then
 * probes for itself.
 */
#include "panes/FolderProbe.h"
#include <ctype.h>
#include <string.h>
#include <utility>

namespace {
// No "insert a disk" boxes while drives and folders are probed. The mode is the thread's own
// where the system has one (the drives' folders are also probed on a thread of their own at
// start), the process's elsewhere.
class CQuietErrors {
public:
    CQuietErrors()
    {
        const DWORD quiet = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;
        // The export may be absent or the call may fail; both fall back to the process-wide mode.
        // m_thread records which of the two was changed, so that the destructor restores the same
        // one.
        if (SetThreadMode() && SetThreadMode()(quiet, &m_old))
            m_thread = true;
        else
            m_old = SetErrorMode(quiet);
    }
    ~CQuietErrors()
    {
        if (m_thread)
            SetThreadMode()(m_old, nullptr);
        else
            SetErrorMode(m_old);
    }

private:
    typedef BOOL(WINAPI* SetThreadErrorModeFn)(DWORD, LPDWORD);
    static SetThreadErrorModeFn SetThreadMode()
    {
        // Looked up once, at the first use, and null from then on where kernel32 lacks the
        // function.
        static SetThreadErrorModeFn fn = reinterpret_cast<SetThreadErrorModeFn>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetThreadErrorMode")));
        return fn;
    }
    DWORD m_old = 0;
    bool m_thread = false;
};

// An empty path stays empty, so it never turns into the root "\".
CString WithBackslash(const char* path)
{
    CString p(path);
    int n = p.GetLength();
    if (n == 0) return p;
    // In a double-byte code page the second byte of a character can have the value of a backslash.
    // Such a last byte is part of a name and not a separator, so a backslash is still added after
    // it.
    if (p[n - 1] != '\\' || (n >= 2 && AfxIsLeadByteAt(p, n - 2))) p += '\\';
    return p;
}

bool IsDots(const char* name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}
}

BOOL IsEnterableFolder(const char* path)
{
    if (!path || !*path) return FALSE;
    CQuietErrors quiet;
    CString folder = WithBackslash(path);
    // Room for the "*" appended below: with its backslash the folder may have 998 characters at
    // most.
    if (folder.GetLength() + 1 >= FOLDER_PATH_SIZE) return FALSE;
    DWORD attributes = GetFileAttributesA(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(folder + "*", &fd);
    // "File not found" means the folder was opened but has no entry at all, as an empty drive
    // root, which has no "." or ".."; it counts as enterable. Other errors, such as access denied,
    // do not.
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    FindClose(h);
    return TRUE;
}

namespace {
// Whether a listing of `folder` (with its backslash) holds an enterable subfolder; the handle is
// closed.
BOOL ListingHasSubfolder(const CString& folder, HANDLE h, WIN32_FIND_DATAA& fd)
{
    BOOL found = FALSE;
    // `fd` already holds the first entry from FindFirstFile, so it is tested before the next is
    // fetched. A `continue` jumps to the loop condition and so still moves on. The walk ends at
    // the first enterable subfolder.
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || IsDots(fd.cFileName)) continue;
        if (IsEnterableFolder(folder + fd.cFileName)) found = TRUE;
    } while (!found && FindNextFileA(h, &fd));
    FindClose(h);
    return found;
}
}  // namespace

BOOL HasSubfolders(const char* path)
{
    if (!path || !*path) return FALSE;
    CQuietErrors quiet;
    CString folder = WithBackslash(path);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(folder + "*.*", &fd);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    return ListingHasSubfolder(folder, h, fd);
}

FolderProbeResult ProbeFolder(const char* path)
{
    FolderProbeResult probe;
    if (!path || !*path) return probe;
    CQuietErrors quiet;
    CString folder = WithBackslash(path);
    if (folder.GetLength() + 1 >= FOLDER_PATH_SIZE) return probe;
    DWORD attributes = GetFileAttributesA(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return probe;
    // "*" lists what "*.*" lists: the listing that shows the folder enterable also shows its
    // subfolders.
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(folder + "*", &fd);
    if (h == INVALID_HANDLE_VALUE) {
        probe.enterable = GetLastError() == ERROR_FILE_NOT_FOUND;   // an empty folder
        return probe;
    }
    probe.enterable = TRUE;
    probe.hasSubfolders = ListingHasSubfolder(folder, h, fd);
    return probe;
}

// Folders that cannot be entered are appended too, with `enterable` FALSE; callers test the flag.
// Nothing is appended when the folder cannot be listed or its path leaves no room for "*.*".
void ListSubfolders(const char* folder, const std::function<bool(const char*)>& wanted, std::vector<ProbedFolder>* out)
{
    CString path = WithBackslash(folder);
    if (path.IsEmpty() || path.GetLength() + 3 >= FOLDER_PATH_SIZE) return;
    WIN32_FIND_DATAA fd;
    HANDLE h;
    {
        // Only the opening of the listing needs this guard: ProbeFolder sets its own, and `wanted`
        // runs with the caller's error mode.
        CQuietErrors quiet;
        h = FindFirstFileA(path + "*.*", &fd);
    }
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || IsDots(fd.cFileName)) continue;
        // Asked before the probe, so a name that is not wanted costs no further disk access.
        if (wanted && !wanted(fd.cFileName)) continue;
        out->push_back(ProbedFolder{CString(fd.cFileName), ProbeFolder(path + fd.cFileName)});
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

namespace {
// What the prefetch thread found of each drive: written by it alone until it ends.
struct PrefetchedDrive {
    char letter = 0;
    DriveFacts facts;
    // Set once the list has been moved out; without it the emptied list would read as a drive with
    // no folders.
    BOOL foldersTaken = FALSE;
    std::vector<ProbedFolder> folders;
};
// A non-null thread handle means a run that has not been joined yet, even if the thread has
// already ended.
struct DrivePrefetch {
    HANDLE thread = nullptr;
    DWORD doneTick = 0;
    std::vector<PrefetchedDrive> drives;
};
DrivePrefetch s_prefetch;
const DWORD kPrefetchFreshMs = 5000;  // an older listing is listed again

DWORD WINAPI PrefetchThread(LPVOID)
{
    for (char letter : GetListedDriveLetters()) {
        char root[4] = {letter, ':', '\\', 0};
        PrefetchedDrive drive;
        drive.letter = letter;
        drive.facts.label = GetDriveLabel(letter);
        drive.facts.type = GetDriveTypeA(root);
        ListSubfolders(root, nullptr, &drive.folders);
        for (const ProbedFolder& f : drive.folders)
            if (f.probe.enterable) drive.facts.hasSubfolders = TRUE;
        s_prefetch.drives.push_back(std::move(drive));
    }
    // One time for the whole run, taken after the last drive, so the age of an answer counts from
    // the end of the run.
    s_prefetch.doneTick = GetTickCount();
    return 0;
}
}  // namespace

// The handle is tested and set without a lock, so this call, the lookups and the drop belong on
// one thread. If the thread cannot be created, the record stays empty and lookups answer that
// nothing is known.
void StartDriveFolderPrefetch()
{
    if (s_prefetch.thread) return;  // one is under way
    s_prefetch.drives.clear();
    s_prefetch.thread = CreateThread(nullptr, 0, PrefetchThread, nullptr, 0, nullptr);
}

namespace {
void JoinPrefetch()
{
    if (!s_prefetch.thread) return;
    WaitForSingleObject(s_prefetch.thread, INFINITE);
    CloseHandle(s_prefetch.thread);
    s_prefetch.thread = nullptr;
}

// The fresh prefetched drive of a letter, or null.
PrefetchedDrive* FindPrefetchedDrive(char letter)
{
    JoinPrefetch();
    if (s_prefetch.drives.empty()) return nullptr;
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
    // 0x00000100 it gives 0x200, or 512 ms. The returned pointer leads into the vector, so it is
    // good only until the drives are cleared.
    if (GetTickCount() - s_prefetch.doneTick > kPrefetchFreshMs) {
        s_prefetch.drives.clear();
        return nullptr;
    }
    // The stored letters are upper case, as GetListedDriveLetters makes them.
    letter = (char)toupper((unsigned char)letter);
    for (PrefetchedDrive& d : s_prefetch.drives)
        if (d.letter == letter) return &d;
    return nullptr;
}
}  // namespace

void DropDriveFolderPrefetch()
{
    JoinPrefetch();
    s_prefetch.drives.clear();
}

// On FALSE `facts` is left as it was.
BOOL GetPrefetchedDrive(char letter, DriveFacts* facts)
{
    PrefetchedDrive* d = FindPrefetchedDrive(letter);
    if (!d) return FALSE;
    *facts = d->facts;
    return TRUE;
}

// Accepts "C:" as well as "C:\"; a deeper path is refused before any waiting. The list replaces
// what `out` held, unlike ListSubfolders, which appends.
BOOL TakePrefetchedSubfolders(const char* folder, std::vector<ProbedFolder>* out)
{
    // Only a drive's root folder: "X:\".
    if (!folder || !folder[0] || folder[1] != ':' || (folder[2] && (folder[2] != '\\' || folder[3]))) return FALSE;
    PrefetchedDrive* d = FindPrefetchedDrive(folder[0]);
    if (!d || d->foldersTaken) return FALSE;
    d->foldersTaken = TRUE;
    *out = std::move(d->folders);
    return TRUE;
}

std::vector<char> GetListedDriveLetters()
{
    std::vector<char> letters;
    DWORD mask = GetLogicalDrives();
    // Bit 0 of the mask stands for A, so C is bit 2: a mask of 0x0C gives C and D.
    for (char c = 'B'; c <= 'Z'; ++c)
        if (mask & (1u << (c - 'A'))) letters.push_back(c);
    return letters;
}

CString GetDriveLabel(char letter)
{
    CQuietErrors quiet;
    char root[4] = {letter, ':', '\\', 0};
    char label[MAX_PATH + 1] = {};
    if (!GetVolumeInformationA(root, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0))
        return CString();
    label[MAX_PATH] = 0;
    return CString(label);
}

CString MakeDriveItemText(char letter, const char* label)
{
    CString text;
    if (label && *label)
        text.Format("%c: [%s]", letter, label);
    else
        text.Format("%c:", letter);
    return text;
}

int GetDriveImage(UINT driveType, const char* itemText)
{
    switch (driveType) {
    case DRIVE_FIXED: return FOLDER_IMAGE_FIXED;
    case DRIVE_CDROM: return FOLDER_IMAGE_CDROM;
    case DRIVE_REMOVABLE:
        return itemText && itemText[0] == 'A' ? FOLDER_IMAGE_FLOPPY : FOLDER_IMAGE_REMOVABLE;
    default: return FOLDER_IMAGE_FIXED;
    }
}

// "C: [Data]" gives "C:\"; the label takes no part in the path.
CString DriveRootOfItemText(const char* itemText)
{
    if (!itemText || !*itemText) return CString();
    CString root(itemText[0], 1);
    root += ":\\";
    return root;
}

// The texts "C: [Data]", "Music", "Pop" give "C:\Music\Pop\". Callers take an empty result as an
// item without a usable path.
CString BuildItemPath(const std::vector<CString>& texts)
{
    if (texts.empty() || texts[0].IsEmpty()) return CString();
    CString path = DriveRootOfItemText(texts[0]);
    for (size_t i = 1; i < texts.size(); ++i) {
        path += texts[i];
        path += '\\';
    }
    if (path.GetLength() >= FOLDER_PATH_SIZE) return CString();
    return path;
}

CString EscapeMenuText(const char* text)
{
    CString out;
    for (int i = 0; text && text[i]; ++i) {
        // A double-byte character is copied whole, so its second byte is not looked at as a
        // character of its own. A lone lead byte at the end is copied alone, which keeps the loop
        // from stepping over the terminator.
        if (IsDBCSLeadByte((BYTE)text[i]) && text[i + 1]) {
            out += text[i];
            out += text[++i];
            continue;
        }
        // "R&B" becomes "R&&B", which the menu shows as "R&B".
        if (text[i] == '&') out += '&';
        out += text[i];
    }
    return out;
}
