#pragma once
// The connection programs: per genre, the executables the user registered to open the genre's
// files when no sibling program runs, and which of them is the current one. They live in the
// application profile, section "ConnectionProgram\<genre>":
//   "TotNumPrograms"   number of programs (0 when missing)
//   "CurPosPrograms"   position of the current program counted from 1; 0 = none
//   "ProgramName_<n>"  program n's name (its file name without the extension), n < count
//   "ProgramPath_<n>"  program n's full path
// g_nConnProgPos (app/AppState.h) holds each genre's current position in memory; the
// configuration panel keeps it equal to "CurPosPrograms", and the play request reads the
// current program through GetCurrentConnectionProgram.
//
// The profile is outside input: a count is read as at most kMaxConnectionPrograms (a negative
// one as 0), and a position outside 1..count means no current program.
#include "app/AppState.h"
#include "framework/Profile.h"
#include <vector>

enum { kMaxConnectionPrograms = 255 };

struct ConnectionProgram {
    CString name;
    CString path;
};

// The program name of an executable's path: its file name up to the last "." (the whole
// file name when it has none).
CString ProgramNameFromPath(const char* path);

// One genre's programs in a profile. Holds no data: every call reads or writes the profile.
class CConnectionPrograms {
public:
    // The application's profile unless one is given.
    explicit CConnectionPrograms(const CProfile* profile = nullptr);

    static CString Section(int genre);

    // "TotNumPrograms", read as 0..kMaxConnectionPrograms.
    int GetCount(int genre) const;
    // "CurPosPrograms" as stored (may lie outside the count).
    int GetStoredPosition(int genre) const;
    // "CurPosPrograms" checked against the count (0: no current program).
    int GetPosition(int genre) const;
    // The names of programs 0 .. count - 1 in order.
    std::vector<CString> GetNames(int genre) const;
    ConnectionProgram GetProgram(int genre, int index) const;
    // The name is one of the genre's names (exact, case-sensitive).
    BOOL IsNameRegistered(int genre, const char* name) const;

    // Appends a program and makes it the current one: name and path under index count, then
    // count and position count + 1. Returns the new position; 0 when the name is already
    // registered for the genre or the list is full (nothing is written then).
    int Add(int genre, const char* name, const char* path) const;

    struct DeleteResult {
        BOOL deleted = FALSE;
        int count = 0;
        int position = 0;
    };
    // Deletes program `index`: the programs after it move down one, the count drops by one and
    // the position moves one back whichever program went (0 when the last one was deleted and
    // the position was 1; at least 1 otherwise). Nothing happens for an index outside the list.
    DeleteResult Delete(int genre, int index) const;

    BOOL WritePosition(int genre, int position) const;
    BOOL WriteCount(int genre, int count) const;

private:
    const CProfile& m_profile;
};

// g_nConnProgPos of every genre from the profile, each checked against its count.
void LoadConnectionProgramPositions(const CProfile* profile = nullptr);
// The genre's current program: the one at g_nConnProgPos[genre], checked against the stored
// count. FALSE when the genre has none (out is then emptied).
BOOL GetCurrentConnectionProgram(int genre, ConnectionProgram* out, const CProfile* profile = nullptr);
