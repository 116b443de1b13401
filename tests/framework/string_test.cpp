// ctest: lang
#include "framework/String.h"
#include "framework/Resources.h"
#include <gtest/gtest.h>

TEST(StringBasics, FormatAndConcatenate)
{
    CString s;
    s.Format("%s %d %llu", "found", 7, 5000000000ull);
    EXPECT_STREQ(s, "found 7 5000000000");
    CString t = s + '!' + " ok";
    EXPECT_EQ(t, "found 7 5000000000! ok");
}

TEST(LangResources, LanguageStringFollowsLocale)
{
    std::wstring w;
    ASSERT_TRUE(AfxLoadStringW(61278, w));
    bool korean = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_KOREAN;
    EXPECT_EQ(w, korean ? std::wstring(L"\uD55C\uAD6D\uC5B4") : std::wstring(L"English"));
}
