#pragma once
// Wine-side fixtures: drive letters of the test's Wine prefix mapped to fixture folders, Unix
// folder links, and small fixture trees. Tests that map drive letters change the prefix for
// every process in it: mark them "// ctest: lock".
#include "framework/String.h"
#include <string>
#include <vector>

namespace testing_support {

// The Unix path Wine gives a Windows path, or "" outside Wine.
std::string UnixPathOf(const char* windowsPath);

// Starts a Unix program of the host (Wine runs it natively). Wine gives no waitable handle for
// it, so callers wait for its effect. The command line's first word is the program's name.
bool StartUnixProgram(const char* program, const char* commandLine);

// A folder link (a Unix symbolic link, which Wine shows as a reparse point) at `linkPath` whose
// target is the text `target` (relative to the link's folder, or an absolute Unix path).
// TRUE when the link exists afterwards.
bool MakeFolderLink(const char* linkPath, const char* target);
// Removes such a link (never what it points to).
void RemoveFolderLink(const char* linkPath);

// Maps a drive letter of the prefix to a folder for the object's life, then removes it again.
// A letter left over from an earlier run is replaced. With a label, the folder gets the file
// Wine reads a volume label from.
class FixtureDrive {
public:
    FixtureDrive(char letter, const char* folder, const char* label = nullptr);
    ~FixtureDrive();
    FixtureDrive(const FixtureDrive&) = delete;
    FixtureDrive& operator=(const FixtureDrive&) = delete;

    bool IsMapped() const { return m_mapped; }
    char Letter() const { return m_letter; }
    // "M:\"
    CString Root() const;

private:
    char m_letter;
    bool m_mapped = false;
};

// Creates every folder of a relative path below `root` and, for a path not ending in a
// backslash, an empty file of `size` bytes (sparse beyond its first byte). Attributes, when
// given, are set on the last element.
bool MakeFixtureEntry(const char* root, const char* relative, ULONGLONG size = 0,
                      DWORD attributes = 0);

}
