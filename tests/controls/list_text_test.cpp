// ctest: lang
// The list texts do not depend on the locale: the same tables hold under both code pages; the
// comparator stays a consistent order with Korean names too.
#include "controls/ListText.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct SizeCase {
    ULONGLONG bytes;
    const char* text;
};

// The size is divided by 1024 and cut, not rounded: 2047 gives 1. Only 1 to 1023 bytes are lifted
// to 1 KB, so that a file with content never shows as empty. 1025024 / 1024 = 1001 shows that a
// group after a comma keeps its leading zeros, "1,001".
TEST(FormatSizeKB, WholeKilobytesGroupedByThree)
{
    const SizeCase cases[] = {
        {0, "0 KB"},
        {1, "1 KB"},
        {1023, "1 KB"},
        {1024, "1 KB"},
        {2047, "1 KB"},
        {2048, "2 KB"},
        {10240, "10 KB"},
        {999 * 1024ull, "999 KB"},
        {1000 * 1024ull, "1,000 KB"},
        {1048576, "1,024 KB"},
        {1025024, "1,001 KB"},
        {1024000000, "1,000,000 KB"},
        {1000001 * 1024ull, "1,000,001 KB"},
        {1234567 * 1024ull, "1,234,567 KB"},
        {4294967296ull, "4,194,304 KB"},  // beyond 32 bits
        {~0ull, "18,014,398,509,481,983 KB"},
    };
    for (const auto& c : cases) EXPECT_STREQ(FormatSizeKB(c.bytes), c.text) << c.bytes;
}

// The low half comes first: (0, 1) is 2^32 bytes, or 4,194,304 KB. Swapped halves would read it as
// one byte, "1 KB".
TEST(FormatSizeKB, LowAndHighHalvesMakeOneSize)
{
    EXPECT_STREQ(FormatSizeKB(0u, 1u), "4,194,304 KB");
    EXPECT_STREQ(FormatSizeKB(1048576u, 0u), "1,024 KB");
    EXPECT_STREQ(FormatSizeKB(0u, 0u), "0 KB");
}

// An empty text has no character that is not a digit, so it counts as all digits. A date is judged
// by its shape alone, two digits, slash, two digits, slash, four digits, which is why 00/00/0000
// passes.
TEST(ListTextKinds, AllDigitsAndDates)
{
    const struct {
        const char* text;
        BOOL digits, date;
    } cases[] = {
        {"", TRUE, FALSE},
        {"0", TRUE, FALSE},
        {"0123456789", TRUE, FALSE},
        {"12a", FALSE, FALSE},
        {" 1", FALSE, FALSE},
        {"-1", FALSE, FALSE},
        {"31/12/2005", FALSE, TRUE},
        {"00/00/0000", FALSE, TRUE},
        {"1/02/2006", FALSE, FALSE},    // 9 bytes
        {"01-02-2006", FALSE, FALSE},   // no slashes
        {"01/02/20066", FALSE, FALSE},  // 11 bytes
        {"01/02/200a", FALSE, FALSE},
        {"0a/02/2006", FALSE, FALSE},
        {"01/02/2006 ", FALSE, FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsAllDigits(c.text), c.digits) << '"' << c.text << '"';
        EXPECT_EQ(IsDateText(c.text), c.date) << '"' << c.text << '"';
    }
}

// Two texts and the exact result, -1, 0 or 1. The loops also compare each pair swapped and expect
// the negated result.
struct CompareCase {
    const char* a;
    const char* b;
    int result;
};

// Twenty digits do not fit in 64 bits, so the values cannot be compared by converting them to an
// integer. Length alone does not decide either: leading zeros carry no value, so the 24 digits
// ending in 1 are less than "2". Between two negative numbers the larger magnitude is the smaller,
// as in -30 before -4.
TEST(CompareNumbers, ByValueAtAnyLength)
{
    const CompareCase cases[] = {
        {"007", "7", 0},
        {"9", "10", -1},
        {"10", "9", 1},
        {"0", "", 0},        // no digits reads as 0
        {"abc", "0", 0},
        {"12abc", "12", 0},  // only the leading digits count
        {" 42", "42", 0},
        {"+5", "5", 0},
        {"-0", "0", 0},
        {"-5", "3", -1},
        {"-5", "-3", -1},
        {"-30", "-4", -1},
        {"2147483648", "2147483647", 1},  // past the 32-bit range
        {"4294967296", "1", 1},           // would wrap to 0 in 32 bits
        {"99999999999999999999", "99999999999999999998", 1},
        {"000000000000000000000001", "2", -1},
        {"-99999999999999999999", "1", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareNumbers(c.a, c.b), c.result) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareNumbers(c.b, c.a), -c.result) << c.b << " vs " << c.a;
    }
}

// The texts are day/month/year, so comparing them from the left would put 31/12/2005 after
// 01/01/2006.
TEST(CompareDates, YearThenMonthThenDay)
{
    const CompareCase cases[] = {
        {"31/12/2005", "01/01/2006", -1},
        {"01/02/2006", "02/01/2006", 1},  // month 2 after month 1, whatever the day
        {"14/06/2006", "15/06/2006", -1},
        {"15/06/2006", "15/06/2006", 0},
        {"01/01/1999", "31/12/1998", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareDates(c.a, c.b), c.result) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareDates(c.b, c.a), -c.result) << c.b << " vs " << c.a;
    }
}

// TRUE marks the size column, where the digits are gathered before they are compared. Read only up
// to the first non-digit, "1,000 KB" would be 1 and sort before "999 KB". An empty text has no
// digits and equals "0 KB".
TEST(CompareListTexts, SizeColumnComparesKilobytes)
{
    const CompareCase cases[] = {
        {"999 KB", "1,000 KB", -1},
        {"1,024 KB", "1,024 KB", 0},
        {"0 KB", "1 KB", -1},
        {"1,000,001 KB", "1,000,000 KB", 1},
        {"18,014,398,509,481,983 KB", "9,999 KB", 1},
        {"", "0 KB", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareListTexts(c.a, c.b, TRUE), c.result) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareListTexts(c.b, c.a, TRUE), -c.result) << c.b << " vs " << c.a;
    }
    EXPECT_STREQ(SizeTextDigits("1,234 KB"), "1234");
}

// In byte order "Banana" would come first, as "B" is 0x42 and "a" is 0x61.
TEST(CompareListTexts, EachKindByItsOwnRuleAndKindsApart)
{
    const CompareCase cases[] = {
        {"9", "10", -1},
        {"007", "7", 0},
        {"31/12/2005", "01/01/2006", -1},
        {"apple", "Banana", -1},  // the locale's order, not byte order
        {"song", "song", 0},
        {"123", "abc", -1},       // numbers before dates before other texts
        {"01/01/2006", "abc", -1},
        {"99999", "01/01/2006", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareListTexts(c.a, c.b, FALSE), c.result) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareListTexts(c.b, c.a, FALSE), -c.result) << c.b << " vs " << c.a;
    }
}

// A sort needs a consistent order: antisymmetric and transitive over any mix of texts. Deciding
// the rule by one of the two texts breaks this ("10" > "9" by number, but "10" < "5x" < "9" by
// string).
TEST(CompareListTexts, MixedColumnIsAConsistentOrder)
{
    // The mix holds texts that look like one kind but belong to another: "1/1/2006" is too short
    // for a date and "-3" is not all digits, so both compare as plain texts. "007" and "7" are
    // different texts that compare equal.
    const std::vector<const char*> texts = {
        "10", "9", "5x", "", "007", "7", "abc", "ABC", "01/01/2006", "31/12/2005", "1/1/2006",
        "99999999999999999999", "-3", "z", "\xB0\xA1", "\xB3\xAA", "\xB4\xD9 mp3", "Zed", "apple",
    };
    for (const char* a : texts) {
        EXPECT_EQ(CompareListTexts(a, a, FALSE), 0) << a;
        for (const char* b : texts) {
            int ab = CompareListTexts(a, b, FALSE);
            ASSERT_EQ(ab, -CompareListTexts(b, a, FALSE)) << a << " / " << b;
            for (const char* c : texts) {
                int bc = CompareListTexts(b, c, FALSE);
                int ac = CompareListTexts(a, c, FALSE);
                if (ab <= 0 && bc <= 0) {
                    ASSERT_LE(ac, 0) << a << " <= " << b << " <= " << c;
                    // One strict step makes the whole chain strict: "007" equals "7" and "7" is
                    // before "9", so "007" must be before "9". Otherwise texts that compare equal
                    // would not be interchangeable in a sort.
                    if (ab < 0 || bc < 0) {
                        ASSERT_LT(ac, 0) << a << " < " << b << " < " << c;
                    }
                }
            }
        }
    }
}

// The mixed test asks only for some consistent order of these names; here the order itself is
// fixed, which needs the code page in which each pair of bytes is one character.
TEST(CompareListTexts, KoreanNamesInTheKoreanCodePage)
{
    if (GetACP() != 949) GTEST_SKIP() << "the Korean code page is not in use";
    // "가" < "나" < "다" in the Korean order.
    EXPECT_EQ(CompareListTexts("\xB0\xA1", "\xB3\xAA", FALSE), -1);
    EXPECT_EQ(CompareListTexts("\xB4\xD9", "\xB3\xAA", FALSE), 1);
}

}  // namespace
