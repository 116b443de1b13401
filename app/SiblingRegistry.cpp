/*
 * Reads and writes the per-user registry values through which the sibling programs exchange
 * settings. Two generic readers, one for numbers and one for strings, and one number writer do the
 * work; the named functions just bind them to a key and a value name. Each call opens and closes
 * its own key, so nothing is cached and a read sees what the registry holds at that moment.
 */
#include "app/SiblingRegistry.h"

const char kFirstExecKey[] = "SOFTWARE\\TARNWICK\\KYZL";
const char kHostPathKey[] = "Software\\TARNWICK\\KYS";
const char kPlayerFileKey[] = "Software\\TARNWICK\\KYZL\\FROMAPP";
const char kSlideTimeKey[] = "SOFTWARE\\TARNWICK\\Kys\\Picture";

namespace {
// Both the read buffer's size and the limit HostStringFromValue checks against; the two must stay
// equal for its full-buffer test to hold.
const DWORD kHostStringBytes = 256;
}

DWORD RegReadDword(const char* lpszKey, const char* lpszValue)
{
    // A stored 0xFFFFFFFF reads the same as a missing value, so callers cannot tell the two apart.
    DWORD value = (DWORD)-1;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, lpszKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return value;
    DWORD type = 0, data = 0, size = sizeof(data);
    if (::RegQueryValueExA(key, lpszValue, nullptr, &type, (BYTE*)&data, &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof(data))
        value = data;
    ::RegCloseKey(key);
    return value;
}

void RegWriteDword(const char* lpszKey, const char* lpszValue, DWORD dwValue)
{
    HKEY key = nullptr;
    // A key that cannot be opened is created, along with any missing parent keys, then opened
    // again with just the right to set values.
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, lpszKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
        HKEY created = nullptr;
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, lpszKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr) !=
            ERROR_SUCCESS)
            return;
        ::RegCloseKey(created);
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, lpszKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    }
    ::RegSetValueExA(key, lpszValue, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof(dwValue));
    ::RegCloseKey(key);
}

DWORD ReadFirstExec() { return RegReadDword(kFirstExecKey, "FirstExec"); }

void WriteFirstExec(DWORD dwValue) { RegWriteDword(kFirstExecKey, "FirstExec", dwValue); }

BOOL HostStringFromValue(DWORD dwType, const BYTE* pData, DWORD cbData, CString& out)
{
    if ((dwType != REG_SZ && dwType != REG_EXPAND_SZ) || !pData || cbData == 0 || cbData > kHostStringBytes)
        return FALSE;
    // Registry strings may be stored without a NUL: 255 bytes without one are accepted as 255
    // characters, but 256 without one are refused. On FALSE, out is left unchanged.
    DWORD length = 0;
    while (length < cbData && pData[length]) ++length;
    // A value that fills the whole buffer without its end does not fit.
    if (length == kHostStringBytes) return FALSE;
    out = CString((const char*)pData, (int)length);
    return TRUE;
}

BOOL ReadSiblingString(const char* lpszKey, const char* lpszValue, CString& out)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, lpszKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return FALSE;
    BYTE data[kHostStringBytes] = {};
    DWORD type = 0, size = sizeof(data);
    // On success size becomes the number of bytes stored, so the check below sees the value's real
    // length and not the buffer's.
    LONG rc = ::RegQueryValueExA(key, lpszValue, nullptr, &type, data, &size);
    ::RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return FALSE;  // missing, or longer than 256 bytes
    return HostStringFromValue(type, data, size, out);
}

BOOL ReadHostPath(CString& path) { return ReadSiblingString(kHostPathKey, "Path", path); }

BOOL ReadPlayerFileName(CString& name) { return ReadSiblingString(kPlayerFileKey, "FileName", name); }

BOOL ReadPlayerGroupName(CString& name) { return ReadSiblingString(kPlayerFileKey, "GroupName", name); }

DWORD ReadSlideChangeTime() { return RegReadDword(kSlideTimeKey, "SlideChangeTime"); }
