#pragma once
#include "framework/Profile.h"

namespace testing_support {
// A profile under a registry key of its own (HKCU\Software\KYZL-tests\<name>-<process>-<n>),
// empty at the start and deleted with the object, so that cases can run side by side.
class ScratchProfile {
public:
    explicit ScratchProfile(const char* name = "profile");
    ~ScratchProfile();
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;

    CProfile& profile() { return m_profile; }
    const char* company() const { return "KYZL-tests"; }
    const CString& application() const { return m_application; }
    // Deletes every value and section written so far.
    void Clear();

private:
    CString m_application;
    CProfile m_profile;
};
}
