/*
 * Finds resources by interface language, hands out their bytes and strings, and converts text
 * between UTF-16 and the ANSI code page. A string lookup passes from AfxLoadStringW through
 * AfxLoadResourceData to AfxFindResource, which takes the module and the language from one shared
 * ResourceState.
 */
#include "framework/Resources.h"

namespace {
struct ResourceState {
    LANGID lang = 0;
    bool langSet = false;
    HINSTANCE res = nullptr;
};
ResourceState& State()
{
    static ResourceState s;
    return s;
}
}

LANGID AfxGetResourceLanguage()
{
    ResourceState& s = State();
    // The system is asked once, on first use; an earlier AfxSetResourceLanguage sets the same
    // flag, so its choice is not overwritten here.
    if (!s.langSet) {
        LANGID ui = GetUserDefaultUILanguage();
        s.lang = PRIMARYLANGID(ui) == LANG_KOREAN ? MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN)
                                                  : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
        s.langSet = true;
    }
    return s.lang;
}

void AfxSetResourceLanguage(LANGID lang)
{
    State().lang = lang;
    State().langSet = true;
}

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandleA(nullptr); }

HINSTANCE AfxGetResourceHandle()
{
    return State().res ? State().res : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE h) { State().res = h; }

HRSRC AfxFindResource(LPCSTR name, LPCSTR type)
{
    HINSTANCE h = AfxGetResourceHandle();
    const LANGID tries[] = {AfxGetResourceLanguage(), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                            MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)};
    for (LANGID lang : tries) {
        if (HRSRC r = FindResourceExA(h, type, name, lang)) return r;
    }
    return FindResourceA(h, name, type);
}

const void* AfxLoadResourceData(LPCSTR name, LPCSTR type, DWORD* size)
{
    HRSRC r = AfxFindResource(name, type);
    if (!r) return nullptr;
    HGLOBAL g = LoadResource(AfxGetResourceHandle(), r);
    if (!g) return nullptr;
    if (size) *size = SizeofResource(AfxGetResourceHandle(), r);
    return LockResource(g);
}

BOOL AfxLoadStringW(UINT id, std::wstring& out)
{
    // String tables are blocks of 16 length-prefixed UTF-16 strings.
    DWORD size = 0;
    // Block numbers start at 1: id 100 lies in block 100 / 16 + 1 = 7, at index 100 & 15 = 4, so
    // four strings are skipped.
    const WCHAR* p = (const WCHAR*)AfxLoadResourceData(MAKEINTRESOURCEA(id / 16 + 1), RT_STRING, &size);
    if (!p) return FALSE;
    const WCHAR* end = p + size / sizeof(WCHAR);
    for (UINT i = 0; i < (id & 15); ++i) {
        if (p >= end) return FALSE;
        p += 1 + *p;
    }
    // An empty slot has length 0 and counts as a missing id; the last test keeps the text inside
    // the block.
    if (p >= end || *p == 0 || p + 1 + *p > end) return FALSE;
    out.assign(p + 1, *p);
    return TRUE;
}

std::string AfxWideToAnsi(const wchar_t* w)
{
    int n = WideCharToMultiByte(CP_ACP, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string r(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, w, -1, r.data(), n, nullptr, nullptr);
    // With length -1 the count n includes the terminating null, which is dropped here.
    r.resize(n - 1);
    return r;
}

std::wstring AfxAnsiToWide(const char* s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring r(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, s, -1, r.data(), n);
    r.resize(n - 1);
    return r;
}
