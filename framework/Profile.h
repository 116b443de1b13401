#pragma once
#include "framework/String.h"

// Settings kept in the registry under HKEY_CURRENT_USER\Software\<company>\<application>.
// A section is a subkey of that key ("" is the key itself; a backslash nests keys); writes
// create the keys they need. Until a root is set every read gives its default and every write
// fails.
class CProfile {
public:
    void SetRoot(const char* company, const char* application);
    bool HasRoot() const { return !m_root.IsEmpty(); }
    const CString& GetRoot() const { return m_root; }  // "Software\\<company>\\<application>"

    UINT GetInt(const char* section, const char* entry, int def) const;  // REG_DWORD
    BOOL WriteInt(const char* section, const char* entry, int value) const;
    CString GetString(const char* section, const char* entry, const char* def = nullptr) const;  // REG_SZ
    BOOL WriteString(const char* section, const char* entry, const char* value) const;
    // REG_BINARY; *data is allocated with new[] (the caller deletes it); FALSE when missing.
    BOOL GetBinary(const char* section, const char* entry, BYTE** data, UINT* bytes) const;
    BOOL WriteBinary(const char* section, const char* entry, const BYTE* data, UINT bytes) const;

private:
    HKEY OpenSection(const char* section, bool create) const;
    CString m_root;
};
