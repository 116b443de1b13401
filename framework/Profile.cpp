/*
 * Reads and writes typed values in the registry below one root path. SetRoot builds that path, and
 * each read or write then opens its section through OpenSection, does its work and closes the key
 * again, so no key stays open between calls. Reads check the stored type before they accept a
 * value; writes report success as a BOOL.
 */
#include "framework/Profile.h"

void CProfile::SetRoot(const char* company, const char* application)
{
    m_root.Format("Software\\%s\\%s", company ? company : "", application ? application : "");
}

// Returns null without a root or when the registry call fails; otherwise the caller must close the
// key. Reading never creates a section. With root "Software\A\B", section "View\Bars" opens
// "Software\A\B\View\Bars".
HKEY CProfile::OpenSection(const char* section, bool create) const
{
    if (!HasRoot()) return nullptr;
    CString path = m_root;
    if (section && *section) {
        path += '\\';
        path += section;
    }
    HKEY key = nullptr;
    LONG r = create ? RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                      nullptr, &key, nullptr)
                    : RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return r == ERROR_SUCCESS ? key : nullptr;
}

UINT CProfile::GetInt(const char* section, const char* entry, int def) const
{
    HKEY key = OpenSection(section, false);
    if (!key) return (UINT)def;
    DWORD type = 0, value = 0, size = sizeof value;
    LONG r = RegQueryValueExA(key, entry, nullptr, &type, (BYTE*)&value, &size);
    RegCloseKey(key);
    // A value of another type or length counts as missing. A negative default comes back as its
    // unsigned bit pattern, so -1 is returned as 0xFFFFFFFF.
    if (r != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return (UINT)def;
    return value;
}

BOOL CProfile::WriteInt(const char* section, const char* entry, int value) const
{
    HKEY key = OpenSection(section, true);
    if (!key) return FALSE;
    DWORD v = (DWORD)value;
    LONG r = RegSetValueExA(key, entry, 0, REG_DWORD, (const BYTE*)&v, sizeof v);
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

CString CProfile::GetString(const char* section, const char* entry, const char* def) const
{
    CString result(def);
    HKEY key = OpenSection(section, false);
    if (!key) return result;
    DWORD type = 0, size = 0;
    // The first query fetches only type and size, the second the data. If the value grows in
    // between, the second fails and the default stands. REG_EXPAND_SZ text is returned with its
    // variables unexpanded.
    if (RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        CString value;
        char* buf = value.GetBuffer((int)size + 1);
        DWORD got = size;
        if (RegQueryValueExA(key, entry, nullptr, &type, (BYTE*)buf, &got) == ERROR_SUCCESS) {
            // Registry strings may be stored without a terminator, hence the extra byte: "abc"
            // stored as 3 bytes gets its zero at buf[3].
            buf[got < size + 1 ? got : size] = 0;
            value.ReleaseBuffer();
            result = value;
        }
    }
    RegCloseKey(key);
    return result;
}

BOOL CProfile::WriteString(const char* section, const char* entry, const char* value) const
{
    HKEY key = OpenSection(section, true);
    if (!key) return FALSE;
    LONG r;
    // A null value deletes the entry, while an empty string is stored as one. Deleting an entry
    // that does not exist returns FALSE.
    if (!value) {
        r = RegDeleteValueA(key, entry);
    } else {
        r = RegSetValueExA(key, entry, 0, REG_SZ, (const BYTE*)value, (DWORD)strlen(value) + 1);
    }
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

BOOL CProfile::GetBinary(const char* section, const char* entry, BYTE** data, UINT* bytes) const
{
    *data = nullptr;
    *bytes = 0;
    HKEY key = OpenSection(section, false);
    if (!key) return FALSE;
    DWORD type = 0, size = 0;
    BOOL ok = FALSE;
    // An empty binary value is reported like a missing one: FALSE, with both outputs left at null
    // and 0.
    if (RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_BINARY && size > 0) {
        BYTE* buf = new BYTE[size];
        DWORD got = size;
        // The caller receives the buffer only when this query succeeds; otherwise it is freed
        // here.
        if (RegQueryValueExA(key, entry, nullptr, &type, buf, &got) == ERROR_SUCCESS && got <= size) {
            *data = buf;
            *bytes = got;
            ok = TRUE;
        } else {
            delete[] buf;
        }
    }
    RegCloseKey(key);
    return ok;
}

BOOL CProfile::WriteBinary(const char* section, const char* entry, const BYTE* data, UINT bytes) const
{
    HKEY key = OpenSection(section, true);
    if (!key) return FALSE;
    LONG r = RegSetValueExA(key, entry, 0, REG_BINARY, data, bytes);
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
}
