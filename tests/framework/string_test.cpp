// ctest: lang
#include "framework/String.h"
#include "framework/Resources.h"
#include <gtest/gtest.h>
#include <functional>

namespace {
bool KoreanRun() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_KOREAN; }

// Text in the ANSI code page from UTF-16, so the test sources stay independent of it.
CString A(const wchar_t* w) { return CString(AfxWideToAnsi(w)); }

// Writes each byte as two hex digits and a blank, so a double-byte character reads like "8C 63 ".
// Without the BYTE cast a byte from 0x80 up could be sign-extended and print as FFFFFF8C. The four
// chars of b are the two digits, the blank and the terminator.
std::string Hex(const CString& s)
{
    std::string r;
    char b[4];
    for (int i = 0; i < s.GetLength(); ++i) {
        snprintf(b, sizeof b, "%02X ", (BYTE)s[i]);
        r += b;
    }
    return r;
}

// Comparisons promise a sign and not a size, so results are reduced to -1, 0 or 1 before they are
// checked.
int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }
}

TEST(StringBasics, FormatAndConcatenate)
{
    CString s;
    // 5000000000 does not fit in 32 bits, so a shortened argument would show in the text.
    s.Format("%s %d %llu", "found", 7, 5000000000ull);
    EXPECT_STREQ(s, "found 7 5000000000");
    CString t = s + '!' + " ok";
    EXPECT_EQ(t, "found 7 5000000000! ok");

    // In the first case 2.26 is rounded to 2.3 and padded to width 5, which gives two leading
    // blanks. The smallest 64-bit value is written as a subtraction because its digits alone do
    // not fit a signed literal.
    struct { const char* want; std::function<void(CString&)> make; } cases[] = {
        {"  2.3|ab  |007|ff|z", [](CString& c) { c.Format("%5.1f|%-4s|%03d|%x|%c", 2.26, "ab", 7, 255, 'z'); }},
        {"-1 4294967295 -9223372036854775808",
         [](CString& c) { c.Format("%d %u %lld", -1, 0xFFFFFFFFu, (long long)(-9223372036854775807ll - 1)); }},
        {"100%", [](CString& c) { c.Format("%d%%", 100); }},
        {"", [](CString& c) { c.Format("%s", ""); }},
    };
    for (auto& c : cases) {
        // The old text must be replaced entirely, also by the empty result of the last case.
        CString r = "old";
        c.make(r);
        EXPECT_EQ(r, c.want);
    }

    // The string's own text as an argument.
    CString self = "abc";
    // Both arguments point into the string's own buffer, so the result must be complete before
    // that buffer is overwritten or freed.
    self.Format("[%s|%s]", self.GetString(), self.GetString());
    EXPECT_EQ(self, "[abc|abc]");
    self.AppendFormat("%d", 42);
    EXPECT_EQ(self, "[abc|abc]42");

    // Longer than any fixed buffer.
    CString big;
    big.Format("%s%s", std::string(5000, 'x').c_str(), "end");
    EXPECT_EQ(big.GetLength(), 5003);
    EXPECT_EQ(big.Right(3), "end");
}

TEST(LangResources, LanguageStringFollowsLocale)
{
    std::wstring w;
    ASSERT_TRUE(AfxLoadStringW(61278, w));
    EXPECT_EQ(w, KoreanRun() ? std::wstring(L"\uD55C\uAD6D\uC5B4") : std::wstring(L"English"));
    EXPECT_EQ(GetACP(), KoreanRun() ? 949u : 1252u);
}

// Byte order, locale order and case-insensitive order, on the texts each code page holds.
TEST(StringCompare, ByteOrderLocaleOrderAndNoCase)
{
    // The three numbers are the expected signs of a against b. The loop also swaps the operands of
    // Compare and CompareNoCase and expects the opposite sign.
    struct Case {
        const char* name;
        CString a, b;
        int compare, collate, noCase;  // signs
    };
    // 'a' is 61 and 'Z' is 5A in hex, so by bytes "apple" comes after "Zed", while the other two
    // orders put it first. For "Music" and "music" the bytes favour the capital and the locale
    // order the small letter.
    std::vector<Case> cases = {
        {"lower before upper in bytes only", "apple", "Zed", 1, -1, -1},
        {"case only", "Music", "music", -1, 1, 0},
        {"equal", "same", "same", 0, 0, 0},
        {"prefix", "song", "songs", -1, -1, -1},
    };
    if (KoreanRun()) {
        // U+B620 is 8C 63 and U+B602 is 8C 43: their second bytes are 'c' and 'C'.
        CString ttom = A(L"\uB620"), ttoc = A(L"\uB602"), ga = A(L"\uAC00");
        ASSERT_EQ(Hex(ttom), "8C 63 ");
        ASSERT_EQ(Hex(ttoc), "8C 43 ");
        // Folding case byte by byte would turn 63 into 43 and make these two different syllables
        // equal, so noCase must stay 1.
        cases.push_back({"second byte differs in case only", ttom, ttoc, 1, 1, 1});
        // U+AC00 is B0 A1 in code page 949. By bytes 8C comes before B0, but in the locale order
        // U+AC00 comes before U+B620, hence -1 against 1.
        cases.push_back({"byte order is not syllable order", ttom, ga, -1, 1, -1});
        cases.push_back({"Hangul then letters, case ignored", ttom + "ABC", ttom + "abc", -1, 1, 0});
    } else {
        CString cafe = A(L"caf\u00E9"), CAFE = A(L"CAF\u00C9");
        cases.push_back({"accented letters, case ignored", cafe, CAFE, 1, -1, 0});
        // The accented letter is the byte E9, above 'z' (7A), so Compare gives 1, while Collate
        // places it near 'e' and gives -1. CompareNoCase is expected to follow the bytes here, not
        // the locale order.
        cases.push_back({"accent sorts with its letter", cafe, "cafz", 1, -1, 1});
        // The Unicode capital of U+00B5 is U+039C, which code page 1252 does not hold. Folding
        // through it could end in '?' and make the two texts equal.
        cases.push_back({"micro sign is not a question mark", A(L"\u00B5"), "?", 1, 1, 1});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(c.a.Compare(c.b)), c.compare) << c.name;
        EXPECT_EQ(Sign(c.b.Compare(c.a)), -c.compare) << c.name;
        EXPECT_EQ(Sign(c.a.Collate(c.b)), c.collate) << c.name;
        EXPECT_EQ(Sign(c.a.CompareNoCase(c.b)), c.noCase) << c.name;
        EXPECT_EQ(Sign(c.b.CompareNoCase(c.a)), -c.noCase) << c.name;
        // The operators must agree with Compare, the byte order, and not with Collate.
        EXPECT_EQ(c.a == c.b, c.compare == 0) << c.name;
        EXPECT_EQ(c.a < c.b, c.compare < 0) << c.name;
    }
}

// Searches and edits never treat the second byte of a double-byte character as a character.
TEST(StringMultibyte, SearchAndCaseChangesSkipSecondBytes)
{
    // Each op runs on a copy of in, and both its answer and the text afterwards are checked, so a
    // search also has to leave the text alone. Operations without an answer of their own return 0.
    struct Case {
        const char* name;
        CString in;
        std::function<int(CString&)> op;  // edits in place, answers an index or count
        int result;
        CString out;
    };
    std::vector<Case> cases;
    if (KoreanRun()) {
        CString ttom = A(L"\uB620");   // 8C 63: second byte 'c'
        CString gakk = A(L"\uAC02");   // 81 41: second byte 'A'
        CString gat = A(L"\uAC35");    // 81 61: second byte 'a'
        ASSERT_EQ(Hex(gakk), "81 41 ");
        ASSERT_EQ(Hex(gat), "81 61 ");
        // Indexes and lengths count bytes. ttom + "c" is 8C 63 63: Find skips the 63 at index 1
        // and answers 2. gakk + "A" is 81 41 41, where "AA" would match only from the middle of a
        // character, so the answer is -1. MakeReverse moves whole characters: 61 8C 63 62 becomes
        // 62 8C 63 61.
        cases = {
            {"Find char", ttom + "c", [](CString& s) { return s.Find('c'); }, 2, ttom + "c"},
            {"Find char from a start", "c" + ttom + "c", [](CString& s) { return s.Find('c', 1); }, 3, "c" + ttom + "c"},
            {"Find char absent", ttom + gakk, [](CString& s) { return s.Find('A'); }, -1, ttom + gakk},
            {"Find text", gakk + "A" + gakk, [](CString& s) { return s.Find("A"); }, 2, gakk + "A" + gakk},
            {"Find text across characters", gakk + "A", [](CString& s) { return s.Find("AA"); }, -1, gakk + "A"},
            {"ReverseFind", "A" + gakk, [](CString& s) { return s.ReverseFind('A'); }, 0, "A" + gakk},
            {"ReverseFind last", "c" + ttom + "c" + ttom, [](CString& s) { return s.ReverseFind('c'); }, 3, "c" + ttom + "c" + ttom},
            {"FindOneOf", ttom + gat + "xa", [](CString& s) { return s.FindOneOf("ac"); }, 5, ttom + gat + "xa"},
            {"MakeUpper", ttom + "abc" + gat, [](CString& s) { s.MakeUpper(); return 0; }, 0, ttom + "ABC" + gat},
            {"MakeLower", gakk + "XYZ" + ttom, [](CString& s) { s.MakeLower(); return 0; }, 0, gakk + "xyz" + ttom},
            {"Replace char", ttom + "c" + ttom, [](CString& s) { return s.Replace('c', 'x'); }, 1, ttom + "x" + ttom},
            {"Replace text", gat + "a" + gat + "a", [](CString& s) { return s.Replace("a", "bb"); }, 2, gat + "bb" + gat + "bb"},
            {"Remove", "A" + gakk + "A", [](CString& s) { return s.Remove('A'); }, 2, gakk},
            {"MakeReverse", "a" + ttom + "b", [](CString& s) { s.MakeReverse(); return 0; }, 0, "b" + ttom + "a"},
            {"TrimRight", ttom + "  ", [](CString& s) { s.TrimRight(); return s.GetLength(); }, 2, ttom},
            {"Format keeps bytes", gakk, [](CString& s) { CString t = s; s.Format("[%s]%d", t.GetString(), 3); return s.GetLength(); }, 5, "[" + gakk + "]3"},
        };
    } else {
        CString cafe = A(L"caf\u00E9"), e = A(L"\u00E9");
        // The lambdas capture e by copy because they run in the loop below, after this block and
        // its e have ended. The micro sign and the sharp s stay as they are in MakeUpper, since
        // code page 1252 has no single capital for either.
        cases = {
            {"Find accented", cafe, [e](CString& s) { return s.Find(e[0]); }, 3, cafe},
            {"ReverseFind", "a.b.c", [](CString& s) { return s.ReverseFind('.'); }, 3, "a.b.c"},
            {"MakeUpper accented", cafe + " mix", [](CString& s) { s.MakeUpper(); return 0; }, 0, A(L"CAF\u00C9 MIX")},
            {"MakeLower accented", A(L"\u00C9T\u00C9"), [](CString& s) { s.MakeLower(); return 0; }, 0, A(L"\u00E9t\u00E9")},
            {"MakeUpper keeps signs without a capital here", A(L"\u00B5m \u00DF"), [](CString& s) { s.MakeUpper(); return 0; }, 0, A(L"\u00B5M \u00DF")},
            {"Replace accented", cafe, [e](CString& s) { return s.Replace(e[0], 'e'); }, 1, "cafe"},
            {"Replace text", "a-b-c", [](CString& s) { return s.Replace("-", "--"); }, 2, "a--b--c"},
        };
    }
    for (Case& c : cases) {
        CString s = c.in;
        EXPECT_EQ(c.op(s), c.result) << c.name;
        // Comparing the hex forms makes a failure show the exact bytes, whatever the console can
        // display.
        EXPECT_EQ(Hex(s), Hex(c.out)) << c.name;
    }
}

TEST(StringBuffer, GetBufferReleaseBufferAndSlices)
{
    CString s;
    // Text written through the pointer does not update the length. ReleaseBuffer without a count
    // finds it from the terminating zero, here 5.
    char* p = s.GetBuffer(16);
    lstrcpyA(p, "hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(s.GetLength(), 5);
    // Cutting to 3 keeps "hel", so changing the first char gives "Hel". ReleaseBuffer(3) states
    // the length instead of searching for a terminator.
    p = s.GetBufferSetLength(3);
    p[0] = 'H';
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "Hel");
    EXPECT_EQ(s.Mid(1), "el");
    // Ranges outside the text are clipped: a count of 100 stops at the end, a start of 5 in three
    // chars gives an empty string, and so does a negative count.
    EXPECT_EQ(s.Mid(1, 100), "el");
    EXPECT_EQ(s.Mid(5), "");
    EXPECT_EQ(s.Left(10), "Hel");
    EXPECT_EQ(s.Right(2), "el");
    EXPECT_EQ(s.Left(-1), "");
}
