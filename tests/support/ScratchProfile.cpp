/*
 * Names each profile's registry root from the given name, the process id and a process-wide
 * counter, clearing it at both ends.
 */
#include "ScratchProfile.h"
#include <shlwapi.h>

namespace testing_support {

ScratchProfile::ScratchProfile(const char* name)
{
    static LONG counter = 0;
    m_application.Format("%s-%lu-%ld", name, GetCurrentProcessId(), InterlockedIncrement(&counter));
    m_profile.SetRoot(company(), m_application);
    Clear();
}

ScratchProfile::~ScratchProfile() { Clear(); }

void ScratchProfile::Clear() { SHDeleteKeyA(HKEY_CURRENT_USER, m_profile.GetRoot()); }

}
