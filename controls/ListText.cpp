/*
 * Formats file sizes and orders the cell texts of a list without converting them to machine
 * integers where they could overflow. CompareListTexts is the entry point for sorting: it sorts
 * out the kind of each text and passes equal kinds to the number, date or string comparison.
 * Numbers are compared as digit runs that point into the caller's texts, so nothing is copied.
 */
#include "controls/ListText.h"
#include <string.h>

CString FormatSizeKB(ULONGLONG bytes)
{
    // Rounds down, except that 1 to 1,023 bytes show as 1 KB so that only an empty file reads 0.
    ULONGLONG kb = bytes == 0 ? 0 : bytes < 1024 ? 1 : bytes >> 10;
    CString text;
    if (kb <= 1) {
        text.Format("%d", (int)kb);
    } else {
        // Groups of three digits from the right; every group below the leading one keeps its
        // zeros ("1,000,001").
        ULONGLONG groups[8];
        // A 64-bit byte count shifted by 10 has at most 17 digits, so six groups are the maximum.
        // For 1234567 the groups are stored as 567, 234, 1 and printed from the last one back.
        int n = 0;
        do {
            groups[n++] = kb % 1000;
            kb /= 1000;
        } while (kb != 0);
        text.Format("%llu", groups[n - 1]);
        for (int i = n - 2; i >= 0; --i) text.AppendFormat(",%03llu", groups[i]);
    }
    text += " KB";
    return text;
}

CString FormatSizeKB(DWORD sizeLow, DWORD sizeHigh)
{
    // Widened before the shift, which would otherwise move a 32-bit value by its full width. High
    // 1 and low 0 give "4,194,304 KB".
    return FormatSizeKB(((ULONGLONG)sizeHigh << 32) | sizeLow);
}

static bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

BOOL IsAllDigits(const char* text)
{
    if (!text) return TRUE;
    for (; *text; ++text)
        if (!IsDigit(*text)) return FALSE;
    return TRUE;
}

namespace {
// The number at the start of a text as the decimal conversion reads it: sign and significant
// digits (no leading zeros; none at all for zero).
struct LeadingNumber {
    bool negative = false;
    const char* digits = "";
    size_t count = 0;
};

LeadingNumber ReadLeadingNumber(const char* s)
{
    LeadingNumber n;
    if (!s) return n;
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    while (*s == '0') ++s;
    // With leading zeros gone, a longer digit run is always the larger number, which
    // CompareNumbers relies on.
    const char* first = s;
    while (IsDigit(*s)) ++s;
    n.digits = first;
    n.count = (size_t)(s - first);
    n.negative = negative && n.count > 0;  // -0 is 0
    return n;
}

int Sign(int r)
{
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}
}  // namespace

int CompareNumbers(const char* a, const char* b)
{
    LeadingNumber x = ReadLeadingNumber(a), y = ReadLeadingNumber(b);
    if (x.negative != y.negative) return x.negative ? -1 : 1;
    int magnitude;
    if (x.count != y.count)
        magnitude = x.count < y.count ? -1 : 1;
    else
        magnitude = Sign(memcmp(x.digits, y.digits, x.count));
    // Magnitudes are compared without sign, then reversed for negatives: "-12" against "-5" gives
    // magnitude 1, so the result is -1.
    return x.negative ? -magnitude : magnitude;
}

BOOL IsDateText(const char* text)
{
    if (!text || strlen(text) != 10) return FALSE;
    if (text[2] != '/' || text[5] != '/') return FALSE;
    static const int digitAt[] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int i : digitAt)
        if (!IsDigit(text[i])) return FALSE;
    return TRUE;
}

// The integer of the digits text[first .. first + count - 1]; stops early at the text's end.
static int DateField(const char* text, int first, int count)
{
    if (!text) return 0;
    size_t len = strlen(text);
    int value = 0;
    for (int i = first; i < first + count && (size_t)i < len; ++i)
        value = value * 10 + (IsDigit(text[i]) ? text[i] - '0' : 0);
    return value;
}

int CompareDates(const char* a, const char* b)
{
    // Start and length of year, month and day, the most significant first: "31/12/2023" comes
    // before "01/01/2024" because 2023 against 2024 decides at once.
    static const struct { int first, count; } fields[] = {{6, 4}, {3, 2}, {0, 2}};
    for (const auto& f : fields) {
        int x = DateField(a, f.first, f.count), y = DateField(b, f.first, f.count);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

CString SizeTextDigits(const char* sizeText)
{
    CString digits;
    for (const char* p = sizeText ? sizeText : ""; *p; ++p)
        if (*p != ',' && *p != 'K' && *p != 'B' && *p != ' ') digits += *p;
    return digits;
}

int CompareListTexts(const char* a, const char* b, BOOL sizeColumn)
{
    if (!a) a = "";
    if (!b) b = "";
    if (strcmp(a, b) == 0) return 0;   // whichever rule applies
    if (sizeColumn) return CompareNumbers(SizeTextDigits(a), SizeTextDigits(b));
    // An empty text counts as all digits, so empty cells sort among the numbers, with the value 0,
    // ahead of dates and words.
    auto kind = [](const char* t) { return IsAllDigits(t) ? 0 : IsDateText(t) ? 1 : 2; };
    int ka = kind(a), kb = kind(b);
    if (ka != kb) return ka < kb ? -1 : 1;
    switch (ka) {
    case 0:
        return CompareNumbers(a, b);
    case 1:
        return CompareDates(a, b);
    default:
        return Sign(lstrcmpA(a, b));
    }
}
