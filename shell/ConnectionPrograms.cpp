/*
 * Reads and writes numbered entries in one profile section per genre, with a count and a position
 * beside them. Indexes run from 0 while positions run from 1, so position p names index p - 1 and
 * 0 means none. Reads of programs are bounded by GetCount, and Add and Delete store the new count.
 * The position used for the current program is the one in g_nConnProgPos;
 * LoadConnectionProgramPositions fills it, while Add, Delete and WritePosition change the profile
 * only.
 */
#include "shell/ConnectionPrograms.h"
#include "app/AppState.h"
#include "framework/App.h"
#include "library/ExtFileInfo.h"
#include <algorithm>

namespace {
const char kCount[] = "TotNumPrograms";
const char kPosition[] = "CurPosPrograms";
const char kName[] = "ProgramName_";
const char kPath[] = "ProgramPath_";

const CProfile& ProfileOrApp(const CProfile* profile)
{
    // The constructor keeps only the returned reference, so a profile passed in must outlive the
    // object; the static empty one serves when no application exists.
    if (profile) return *profile;
    static const CProfile none;
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfile() : none;
}

CString Entry(const char* prefix, int index)
{
    CString entry;
    entry.Format("%s%d", prefix, index);
    return entry;
}

bool ValidGenre(int genre) { return genre >= 0 && genre < 3; }
}

CString ProgramNameFromPath(const char* path)
{
    if (!path) return CString();
    // For "C:\Tools\view.exe" the name starts at 9 and the dot is at 13, so 4 characters are
    // taken: "view".
    const size_t name = FileNameOffset(path);
    const int dot = ExtensionDotOffset(path);
    return dot < 0 ? CString(path + name) : CString(path + name, dot - (int)name);
}

CConnectionPrograms::CConnectionPrograms(const CProfile* profile) : m_profile(ProfileOrApp(profile)) {}

CString CConnectionPrograms::Section(int genre)
{
    CString section;
    section.Format("ConnectionProgram\\%d", genre);
    return section;
}

int CConnectionPrograms::GetCount(int genre) const
{
    if (!ValidGenre(genre)) return 0;
    int count = (int)m_profile.GetInt(Section(genre), kCount, 0);
    // Bounds the loops in GetNames and Delete: a stored 300 becomes 255, a stored -5 becomes 0.
    return std::clamp(count, 0, (int)kMaxConnectionPrograms);
}

int CConnectionPrograms::GetStoredPosition(int genre) const
{
    return ValidGenre(genre) ? (int)m_profile.GetInt(Section(genre), kPosition, 0) : 0;
}

int CConnectionPrograms::GetPosition(int genre) const
{
    return CheckedProgramPosition(GetStoredPosition(genre), GetCount(genre));
}

std::vector<CString> CConnectionPrograms::GetNames(int genre) const
{
    std::vector<CString> names;
    int count = GetCount(genre);
    for (int n = 0; n < count; ++n) names.push_back(m_profile.GetString(Section(genre), Entry(kName, n), ""));
    return names;
}

ConnectionProgram CConnectionPrograms::GetProgram(int genre, int index) const
{
    ConnectionProgram program;
    if (index < 0 || index >= GetCount(genre)) return program;
    program.name = m_profile.GetString(Section(genre), Entry(kName, index), "");
    program.path = m_profile.GetString(Section(genre), Entry(kPath, index), "");
    return program;
}

BOOL CConnectionPrograms::IsNameRegistered(int genre, const char* name) const
{
    for (const CString& registered : GetNames(genre))
        if (registered == name) return TRUE;
    return FALSE;
}

int CConnectionPrograms::Add(int genre, const char* name, const char* path) const
{
    // IsNameRegistered answers FALSE for an invalid genre, since its name list is empty, so the
    // genre needs its own test here.
    if (!ValidGenre(genre) || IsNameRegistered(genre, name)) return 0;
    int count = GetCount(genre);
    if (count >= kMaxConnectionPrograms) return 0;
    CString section = Section(genre);
    // With 2 programs stored, the new one gets index 2 and position 3.
    m_profile.WriteInt(section, kPosition, count + 1);
    m_profile.WriteInt(section, kCount, count + 1);
    m_profile.WriteString(section, Entry(kName, count), name);
    m_profile.WriteString(section, Entry(kPath, count), path);
    return count + 1;
}

CConnectionPrograms::DeleteResult CConnectionPrograms::Delete(int genre, int index) const
{
    DeleteResult result;
    int count = GetCount(genre);
    int position = GetStoredPosition(genre);
    result.count = count;
    result.position = CheckedProgramPosition(position, count);
    if (index < 0 || index >= count) return result;

    CString section = Section(genre);
    if (index == count - 1) {
        position = std::max(0, position - 1);
    } else {
        // Entries move down in ascending order, so each is read before it is overwritten: deleting
        // index 0 of 3 copies 1 to 0, then 2 to 1. The old last entry stays in the profile, beyond
        // the new count, until an Add reuses its index.
        for (int n = index + 1; n < count; ++n) {
            m_profile.WriteString(section, Entry(kName, n - 1), m_profile.GetString(section, Entry(kName, n), ""));
            m_profile.WriteString(section, Entry(kPath, n - 1), m_profile.GetString(section, Entry(kPath, n), ""));
        }
        // Deleting index 0 with position 3 gives 2, the same program; position 1 stays 1.
        position = std::max(1, position - 1);
    }
    --count;
    position = CheckedProgramPosition(position, count);
    m_profile.WriteInt(section, kCount, count);
    m_profile.WriteInt(section, kPosition, position);
    result.deleted = TRUE;
    result.count = count;
    result.position = position;
    return result;
}

BOOL CConnectionPrograms::WritePosition(int genre, int position) const
{
    return ValidGenre(genre) && m_profile.WriteInt(Section(genre), kPosition, position);
}

BOOL CConnectionPrograms::WriteCount(int genre, int count) const
{
    return ValidGenre(genre) && m_profile.WriteInt(Section(genre), kCount, count);
}

void LoadConnectionProgramPositions(const CProfile* profile)
{
    CConnectionPrograms programs(profile);
    for (int genre = 0; genre < 3; ++genre) g_nConnProgPos[genre] = programs.GetPosition(genre);
}

BOOL GetCurrentConnectionProgram(int genre, ConnectionProgram* out, const CProfile* profile)
{
    ConnectionProgram none;
    if (out) *out = none;
    if (!ValidGenre(genre)) return FALSE;
    CConnectionPrograms programs(profile);
    // The count is read again here because programs may have been deleted since the position was
    // put in memory.
    int position = CheckedProgramPosition(g_nConnProgPos[genre], programs.GetCount(genre));
    if (position == 0) return FALSE;
    if (out) *out = programs.GetProgram(genre, position - 1);
    return TRUE;
}
