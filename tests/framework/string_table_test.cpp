// ctest: lang
// The program's resources: both string tables hold every id of res/resource.h with matching
// printf arguments, the loaded table follows the locale, Korean texts survive code page 949,
// and the program icon loads in both sizes.
#include "framework/Resources.h"
#include "framework/String.h"
#include "res/resource.h"
#include "TestPaths.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const LANGID kKorean = MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN);

struct Language {
    LANGID id;
    const char* name;
};
const Language kLanguages[] = {{kEnglish, "English"}, {kKorean, "Korean"}};

// Switches the interface language for one scope and restores the previous one.
class LanguageScope {
public:
    explicit LanguageScope(LANGID lang) : m_saved(AfxGetResourceLanguage()) { AfxSetResourceLanguage(lang); }
    ~LanguageScope() { AfxSetResourceLanguage(m_saved); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    LANGID m_saved;
};

struct HeaderId {
    std::string name;
    UINT id;
};

// Every #define of res/resource.h. A define that is not "NAME number" fails the test that
// reads the header, so no id can hide from the checks below.
std::vector<HeaderId> ReadHeaderIds(int* defineLines)
{
    std::ifstream in(KYZL_SOURCE_DIR "\\res\\resource.h");
    std::vector<HeaderId> ids;
    *defineLines = 0;
    const std::regex define(R"(^\s*#\s*define\s+(ID[A-Z]_\w+)\s+(\d+)\s*(//.*)?$)");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::regex_search(line, std::regex(R"(^\s*#\s*define\b)"))) ++*defineLines;
        std::smatch m;
        if (std::regex_match(line, m, define)) ids.push_back({m[1], (UINT)std::stoul(m[2])});
    }
    return ids;
}

const std::vector<HeaderId>& HeaderIds()
{
    static int defines = 0;
    static const std::vector<HeaderId> ids = ReadHeaderIds(&defines);
    return ids;
}

// The string table of exactly one language, block by block, without the framework's
// fallback to other languages: a missing Korean block must not be hidden by the English one.
std::map<UINT, std::wstring> StringsOf(LANGID lang)
{
    HMODULE h = GetModuleHandleA(nullptr);
    std::vector<UINT> blocks;
    EnumResourceNamesA(
        h, RT_STRING,
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::vector<UINT>*>(param)->push_back((UINT)(ULONG_PTR)name);
            return TRUE;
        },
        (LONG_PTR)&blocks);
    std::map<UINT, std::wstring> strings;
    for (UINT block : blocks) {
        HRSRC r = FindResourceExA(h, RT_STRING, MAKEINTRESOURCEA(block), lang);
        if (!r) continue;
        const WCHAR* p = (const WCHAR*)LockResource(LoadResource(h, r));
        const WCHAR* end = p + SizeofResource(h, r) / sizeof(WCHAR);
        for (UINT i = 0; i < 16 && p < end; ++i) {
            UINT len = *p++;
            if (len) strings[(block - 1) * 16 + i].assign(p, std::min<size_t>(len, end - p));
            p += len;
        }
    }
    return strings;
}

const std::map<UINT, std::wstring>& Table(LANGID lang)
{
    static const std::map<UINT, std::wstring> english = StringsOf(kEnglish);
    static const std::map<UINT, std::wstring> korean = StringsOf(kKorean);
    return lang == kKorean ? korean : english;
}

std::wstring Text(LANGID lang, UINT id)
{
    auto it = Table(lang).find(id);
    return it == Table(lang).end() ? std::wstring() : it->second;
}

std::string Narrow(const std::wstring& w)
{
    std::string s;
    for (wchar_t c : w) {
        if (c < 0x80) s += (char)c;
        else { char buf[12]; snprintf(buf, sizeof buf, "\\u%04X", (unsigned)c); s += buf; }
    }
    return s;
}

// The printf conversions of a text in order ("%d", "%s", "%02d", "%%"). A '%' that does not
// start a well-formed conversion gives "%?", which matches no expectation.
std::vector<std::string> Conversions(const std::wstring& text)
{
    static const std::regex spec(R"(^%([-+ #0]*)(\*|\d+)?(\.(\*|\d+))?(hh|h|ll|l|L|I64|I32|z|j|t)?([diouxXeEfFgGaAcspn%]))");
    std::vector<std::string> out;
    const std::string s = Narrow(text);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') continue;
        std::smatch m;
        std::string rest = s.substr(i);
        if (std::regex_search(rest, m, spec)) {
            out.push_back(m[0]);
            i += m[0].length() - 1;
        } else {
            out.push_back("%?");
        }
    }
    return out;
}

int LineFeeds(const std::wstring& s) { return (int)std::count(s.begin(), s.end(), L'\n'); }

bool HasHangul(const std::wstring& s)
{
    for (wchar_t c : s)
        if (c >= 0xAC00 && c <= 0xD7A3) return true;
    return false;
}

// Texts that are the same in both languages: the document string, the title (it names the
// program's registry key, which must not change with the language) and the indicators.
const std::set<UINT> kLanguageIndependent = {IDR_MAINFRAME, IDS_APP_TITLE, IDS_INDICATOR_1,
                                             IDS_INDICATOR_2, IDS_INDICATOR_3};

// The texts the program formats, with the arguments it passes. Every other text is shown as it
// is and must hold no conversion.
struct FormatContract {
    UINT id;
    std::vector<std::string> english;
    std::vector<std::string> korean;
};
const std::vector<FormatContract> kFormatted = {
    {IDS_ROOT_NOT_CHANGEABLE, {"%s", "%s", "%s"}, {"%s", "%s", "%s"}},
    {IDS_STATUS_FOUND_FILES, {"%d"}, {"%d"}},
    {IDS_PATH_NOT_PASSED, {"%s"}, {"%s"}},
    {IDS_STATUS_FILES_SELECTED, {"%d"}, {"%d"}},
    {IDS_STATUS_FILES_DESELECTED, {"%d"}, {"%d"}},
    {IDS_STATUS_EXTENSIONS_SELECTED, {"%d"}, {"%d"}},
    {IDS_STATUS_EXTENSIONS_DESELECTED, {"%d"}, {"%d"}},
    {IDS_STATUS_DELETED_FROM_ALBUM, {"%d"}, {"%d"}},
    {IDS_STATUS_REGISTERED_IN_PLAYLIST, {"%d"}, {"%d"}},
    {IDS_STATUS_DELETED_FROM_PLAYLIST, {"%d"}, {"%d"}},
    {IDS_STATUS_REGISTERED_IN_ALBUM, {"%d"}, {"%d"}},
    {IDS_STATUS_UNREGISTERED_FROM_ALBUM, {"%d"}, {"%d"}},
    {IDS_STATUS_REGISTRATION_LIMIT, {"%d"}, {"%d"}},
    {IDS_STATUS_EXTENSIONS_REGISTERED, {"%d"}, {"%d"}},
    {IDS_STATUS_EXTENSIONS_DELETED, {"%d"}, {"%d"}},
    {IDS_STATUS_EXTENSIONS_UNREGISTERED, {"%d"}, {"%d"}},
    // The paging text is formatted with (left, genre, total) for English and with
    // (genre, total, left) when the Korean table is loaded.
    {IDS_STATUS_SEARCH_PAGE_LEFT, {"%d", "%s", "%d"}, {"%s", "%d", "%d"}},
    {IDS_STATUS_SEARCH_LOADED, {"%s"}, {"%s"}},
    {IDS_EXTENSION_LIST_FULL, {"%d"}, {"%d"}},
    {IDS_ALBUM_SAVE_FAILED, {"%s"}, {"%s"}},
    {IDS_DATA_FILES_UNREADABLE, {"%s"}, {"%s"}},
};

bool LocaleIsKorean() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_KOREAN; }

} // namespace

TEST(ResourceHeader, EveryDefineIsANamedNumberAndUnique)
{
    int defines = 0;
    std::vector<HeaderId> ids = ReadHeaderIds(&defines);
    ASSERT_GT(ids.size(), 100u) << "res/resource.h not found or not read";
    EXPECT_EQ((int)ids.size(), defines) << "a #define of res/resource.h is not of the form NAME number";
    std::map<UINT, std::string> seen;
    for (const HeaderId& h : ids) {
        auto [it, fresh] = seen.emplace(h.id, h.name);
        EXPECT_TRUE(fresh) << h.name << " repeats the id " << h.id << " of " << it->second;
    }
}

TEST(StringTable, LoadedTableFollowsTheLocale)
{
    const bool korean = LocaleIsKorean();
    EXPECT_EQ(AfxGetResourceLanguage(), korean ? kKorean : kEnglish);
    EXPECT_EQ(GetACP(), korean ? 949u : 1252u);

    std::wstring w;
    ASSERT_TRUE(AfxLoadStringW(IDS_LANGUAGE, w));
    EXPECT_EQ(w, korean ? L"\uD55C\uAD6D\uC5B4" : L"English");

    CString s;
    ASSERT_TRUE(s.LoadString(IDS_LANGUAGE));
    EXPECT_STREQ(s, korean ? "\xC7\xD1\xB1\xB9\xBE\xEE" : "English");  // 한국어 in code page 949
}

TEST(StringTable, EveryHeaderIdInBothLanguagesAndNothingElse)
{
    std::set<UINT> header;
    for (const HeaderId& h : HeaderIds()) header.insert(h.id);
    ASSERT_FALSE(header.empty());

    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        const auto& table = Table(lang.id);
        for (const HeaderId& h : HeaderIds()) {
            auto it = table.find(h.id);
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << h.name << " (" << h.id << ") missing";
        }
        for (const auto& [id, text] : table)
            EXPECT_TRUE(header.count(id)) << "string " << id << " \"" << Narrow(text) << "\" has no id in resource.h";
    }
}

TEST(StringTable, FrameworkLoadsTheChosenLanguageAndRestores)
{
    const LANGID before = AfxGetResourceLanguage();
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        {
            LanguageScope scope(lang.id);
            for (const HeaderId& h : HeaderIds()) {
                std::wstring w;
                EXPECT_TRUE(AfxLoadStringW(h.id, w)) << h.name;
                EXPECT_EQ(w, Text(lang.id, h.id)) << h.name << ": came from another language";
            }
        }
        EXPECT_EQ(AfxGetResourceLanguage(), before);
    }
}

TEST(StringTable, PrintfArgumentsAndLineFeedsMatch)
{
    std::map<UINT, const FormatContract*> contracts;
    for (const FormatContract& c : kFormatted) contracts[c.id] = &c;
    const std::vector<std::string> none;

    for (const HeaderId& h : HeaderIds()) {
        SCOPED_TRACE(h.name);
        const std::wstring en = Text(kEnglish, h.id), ko = Text(kKorean, h.id);
        auto it = contracts.find(h.id);
        EXPECT_EQ(Conversions(en), it == contracts.end() ? none : it->second->english) << Narrow(en);
        EXPECT_EQ(Conversions(ko), it == contracts.end() ? none : it->second->korean) << Narrow(ko);
        EXPECT_EQ(LineFeeds(ko), LineFeeds(en));
    }
}

TEST(StringTable, EnglishTextsAsTheProgramShowsThem)
{
    const struct {
        UINT id;
        const wchar_t* text;
    } cases[] = {
        {IDR_MAINFRAME, L"KYZL\n\nKYZL\n\n\nKYZL.Document\nKYZL Document"},
        {IDS_APP_TITLE, L"KYZL"},
        {IDS_LANGUAGE, L"English"},
        {IDS_ABOUT_ITEM, L"About KYZL"},
        {IDS_STATUS_FOUND_FILES, L"found %d files."},
        {IDS_STATUS_SELECT_FOLDER, L"You have to select the folder !"},
        {IDS_ROOT_NOT_CHANGEABLE, L"You can not change %s, %s, or  %s in the album goup management !"},
        {IDS_STATUS_REGISTRATION_LIMIT, L"Maximnm file management numbers are %d."},
        {IDS_STATUS_FILES_SELECTED, L"All the files(%d) are selected. "},
        {IDS_CONFIG_CHANGED, L"Configuration Setting is changed ! "},
        {IDS_AUTOSEARCH_TEXT,
         L"Start to setup libraries.\n\n Time can be required a little according to user environment."},
        {IDS_STATUS_SEARCH_PAGE_LEFT, L"%d files left on the %s genre search for %d files."},
        {IDS_GENRE_MUSIC, L"Music"},
        {IDS_GENRE_VIDEO, L"Video"},
        {IDS_ROOT_LIBRARY, L"Library"},
        {IDS_HEADER_TIME, L"Time"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(kEnglish, c.id), c.text) << "string " << c.id;
}

TEST(StringTable, KoreanTextsAreHangulAndSurviveCodePage949)
{
    for (const HeaderId& h : HeaderIds()) {
        SCOPED_TRACE(h.name);
        const std::wstring ko = Text(kKorean, h.id);
        if (kLanguageIndependent.count(h.id)) {
            EXPECT_EQ(ko, Text(kEnglish, h.id)) << "must not change with the language";
            continue;
        }
        EXPECT_TRUE(HasHangul(ko)) << Narrow(ko);

        BOOL lossy = FALSE;
        char bytes[1024];
        int n = WideCharToMultiByte(949, WC_NO_BEST_FIT_CHARS, ko.c_str(), (int)ko.size(), bytes,
                                    sizeof bytes, nullptr, &lossy);
        ASSERT_GT(n, 0);
        EXPECT_FALSE(lossy) << "a character has no code page 949 form";
        wchar_t back[1024];
        int m = MultiByteToWideChar(949, 0, bytes, n, back, 1024);
        EXPECT_EQ(std::wstring(back, m), ko);
    }
    // Fixed Korean texts: the language name and the album tree caption's two leading blanks.
    EXPECT_EQ(Text(kKorean, IDS_LANGUAGE), L"\uD55C\uAD6D\uC5B4");
    EXPECT_EQ(Text(kKorean, IDS_HEADER_ALBUM_GROUP).substr(0, 3), std::wstring(L"  ") + L"\uC568");
}

// CString holds ANSI bytes: in the Korean locale the code page 949 form of the Korean text, in
// the English locale the plain English text. Either way the bytes convert back unchanged.
TEST(StringTable, AnsiLoadStringConvertsBackToTheSameText)
{
    const LANGID lang = LocaleIsKorean() ? kKorean : kEnglish;
    ASSERT_EQ(AfxGetResourceLanguage(), lang);
    for (const HeaderId& h : HeaderIds()) {
        CString s;
        ASSERT_TRUE(s.LoadString(h.id)) << h.name;
        EXPECT_EQ(AfxAnsiToWide(s), Text(lang, h.id)) << h.name;
    }
}

TEST(ProgramIcon, LoadsInBothSizes)
{
    HINSTANCE h = GetModuleHandleA(nullptr);
    // Language-neutral, so either interface language finds it.
    EXPECT_NE(FindResourceExA(h, RT_GROUP_ICON, MAKEINTRESOURCEA(IDR_MAINFRAME),
                              MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)), nullptr);
    EXPECT_NE(LoadIconA(h, MAKEINTRESOURCEA(IDR_MAINFRAME)), nullptr);

    for (int size : {16, 32}) {
        SCOPED_TRACE(size);
        HICON icon = (HICON)LoadImageA(h, MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, size, size, 0);
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        ASSERT_NE(info.hbmColor, nullptr);
        BITMAP bm{};
        GetObjectA(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, size);
        EXPECT_EQ(bm.bmHeight, size);

        // Read the colour image: transparent corners, an opaque tile that is mostly the
        // (blue) accent colour, and white in the middle where the notes are.
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = size;
        bi.bmiHeader.biHeight = -size;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        std::vector<DWORD> px(size * size);
        HDC dc = GetDC(nullptr);
        ASSERT_EQ(GetDIBits(dc, info.hbmColor, 0, size, px.data(), &bi, DIB_RGB_COLORS), size);
        ReleaseDC(nullptr, dc);
        auto alpha = [&](int x, int y) { return px[y * size + x] >> 24; };
        EXPECT_EQ(alpha(0, 0), 0u);
        EXPECT_EQ(alpha(size - 1, size - 1), 0u);
        int accent = 0, white = 0, opaque = 0;
        for (DWORD p : px) {
            BYTE a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a != 255) continue;
            ++opaque;
            if (b > 150 && b > r + 60 && b > g + 40) ++accent;
            if (r > 230 && g > 230 && b > 230) ++white;
        }
        EXPECT_GT(opaque, size * size / 2);
        EXPECT_GT(accent, opaque / 2);
        EXPECT_GT(white, size * size / 20);

        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}
