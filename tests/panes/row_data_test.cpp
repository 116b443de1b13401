// ctest: lang
// Row data of the media lists: owned text copies, the 32-byte values block, a list's rows.
#include "panes/RowData.h"
#include "controls/ListText.h"
#include <vector>
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(RowData, CopiesEveryTextAndOwnsThem)
{
    // The name sits in a writable array, not a literal, so that it can be altered after the copy
    // is made.
    char name[] = "song.mp3";
    const char* texts[] = {name, "C:\\Music", nullptr, "MP3"};
    // 0x123456789 does not fit in 32 bits, so it shows the split: the low half must hold
    // 0x23456789 and the high half 1, and GetRowValuesSize must join them into the same number
    // again.
    ROW_DATA* d = NewRowData(texts, 4, MakeRowValues(2, "3:05", 0x123456789ULL));
    ASSERT_NE(d, nullptr);
    name[0] = 'X';  // the caller's buffer changes; the copy does not
    EXPECT_STREQ(d->ppTexts[0], "song.mp3");
    EXPECT_STREQ(d->ppTexts[1], "C:\\Music");
    // The null text comes back as an empty string, so a reader of the copies can pass each of the
    // four on as a string.
    EXPECT_STREQ(d->ppTexts[2], "");
    EXPECT_EQ(d->nTextCount, 4);
    EXPECT_EQ(d->nReserved, 0);
    EXPECT_EQ(d->values.nIcon, 2);
    EXPECT_STREQ(d->values.szTime, "3:05");
    EXPECT_EQ(d->values.dwSizeLow, 0x23456789u);
    EXPECT_EQ(d->values.dwSizeHigh, 0x1u);
    EXPECT_EQ(GetRowValuesSize(d->values), 0x123456789ULL);

    // With four copies the valid indexes are 0 to 3. Index 4 and index -1 are both refused with
    // FALSE, and nothing is written.
    EXPECT_TRUE(SetRowDataText(d, 3, "WAV"));
    EXPECT_STREQ(d->ppTexts[3], "WAV");
    EXPECT_FALSE(SetRowDataText(d, 4, "past the copies"));
    EXPECT_FALSE(SetRowDataText(d, -1, "before them"));
    DeleteRowData(d);
    DeleteRowData(nullptr);
}

TEST(RowData, TimeIsCutToNineteenBytesAndZeroFilled)
{
    // 25 characters go in and the first 19 stay, ending with the second "8"; the terminator takes
    // the byte after them.
    ROW_VALUES v = MakeRowValues(0, "0123456789012345678901234", 0);
    EXPECT_EQ(strlen(v.szTime), 19u);
    EXPECT_EQ(std::string(v.szTime), "0123456789012345678");
    ROW_VALUES s = MakeRowValues(0, "1:00", 0);
    // "1:00" fills indexes 0 to 3, so from index 4 on every byte must be zero, not only the
    // terminator.
    for (size_t i = 4; i < sizeof(s.szTime); ++i) EXPECT_EQ(s.szTime[i], 0) << i;
    // A double-byte character that would straddle the cut is left out whole.
    std::string dbcs(18, '1');
    // 18 digits and two bytes make 20, one too many. A plain cut at 19 would keep 0xB0 alone, half
    // a character, so in code page 949 the text must end at 18.
    dbcs += "\xB0\xA1";  // one Korean character in code page 949
    ROW_VALUES k = MakeRowValues(0, dbcs.c_str(), 0);
    if (GetACP() == 949) EXPECT_EQ(strlen(k.szTime), 18u);
    else EXPECT_LE(strlen(k.szTime), 19u);
}

TEST(RowData, ListRowsGiveTheirCopiesAndLoseTheirSelection)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "STATIC", "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1));
    list.InsertColumn(0, "Name");
    const char* t0[] = {"a.mp3", "C:\\"};
    const char* t1[] = {"b.mp3", "D:\\"};
    // Three rows go in but only rows 0 and 1 get data. Row 2 keeps item data 0 and serves as the
    // row without copies below.
    for (int i = 0; i < 3; ++i) list.InsertItem(i, "row");
    list.SetItemData(0, (DWORD_PTR)NewRowData(t0, 2, MakeRowValues(0, "", 0)));
    list.SetItemData(1, (DWORD_PTR)NewRowData(t1, 2, MakeRowValues(0, "", 0)));
    EXPECT_STREQ(GetRowText(list, 1, 1), "D:\\");
    EXPECT_STREQ(GetRowText(list, 1, 2), "");   // no copy for that column
    EXPECT_STREQ(GetRowText(list, 2, 0), "");   // a row without data
    EXPECT_EQ(GetRowTexts(list, 2), nullptr);
    EXPECT_EQ(GetRowTexts(list, -1), nullptr);
    for (int i = 0; i < 3; ++i) list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    DeselectAllRows(list);
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    // The list holds only the pointers, so the data is deleted by hand, and before DestroyWindow,
    // since the pointers are read back out of the list.
    for (int i = 0; i < 2; ++i) DeleteRowData(GetRowData(list, i));
    list.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace

namespace {

// Builds row data with two column copies and an empty values block. The caller owns the result and
// must pass it to DeleteRowData.
ROW_DATA* Row(const char* a, const char* b = "")
{
    const char* texts[] = {a, b};
    return NewRowData(texts, 2, MakeRowValues(0, "", 0));
}

TEST(RowData, ComparesByColumnCopiesInOneConsistentOrder)
{
    struct Case {
        const char* a;
        const char* b;
        BOOL size;
        int sign;   // ascending
    };
    // "987 KB" against "1,234 KB" shows why the size flag matters: compared as text, "9" comes
    // after "1" and the order would be wrong.
    const Case cases[] = {
        {"987 KB", "1,234 KB", TRUE, -1},      // the Size column by value
        {"4,194,304 KB", "4,194,303 KB", TRUE, 1},
        {"10", "9", FALSE, 1},                 // all digits: by value
        {"01/02/2006", "31/01/2006", FALSE, 1},
        {"2006", "abc", FALSE, -1},            // a number before any text, whichever comes first
        {"abc", "2006", FALSE, 1},
        {"b.mp3", "a.mp3", FALSE, 1},
        {"same", "same", FALSE, 0},
    };
    for (const Case& c : cases) {
        ROW_DATA* a = Row(c.a, c.a);
        ROW_DATA* b = Row(c.b, c.b);
        EXPECT_EQ(CompareRowData(a, b, 1, c.size, TRUE), c.sign) << c.a << " / " << c.b;
        // Descending order must be the exact negative of ascending, so equal texts give 0 both
        // ways.
        EXPECT_EQ(CompareRowData(a, b, 1, c.size, FALSE), -c.sign) << c.a << " / " << c.b;
        DeleteRowData(a);
        DeleteRowData(b);
    }
    // Missing data or a missing copy reads as "".
    ROW_DATA* one = Row("x");
    EXPECT_EQ(CompareRowData(one, nullptr, 0, FALSE, TRUE), CompareListTexts("x", "", FALSE));
    // Column 7 lies past the two copies, so both sides read as an empty string and compare equal.
    EXPECT_EQ(CompareRowData(one, one, 7, FALSE, TRUE), 0);
    DeleteRowData(one);
}

TEST(RowData, SortsAListByAColumnBothWays)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "STATIC", "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT, CRect(0, 0, 300, 200), &parent, 1));
    list.InsertColumn(0, "Name");
    const char* sizes[] = {"1,234 KB", "987 KB", "5 KB", "12 KB"};
    for (int i = 0; i < 4; ++i) {
        // The size is also the item's own text. The second check reads it from the control, which
        // shows that whole items moved and not just their data.
        list.InsertItem(i, sizes[i]);
        list.SetItemData(i, (DWORD_PTR)Row("n", sizes[i]));
    }
    ASSERT_TRUE(SortRowsByColumn(list, 1, TRUE, TRUE));
    std::vector<std::string> got;
    for (int i = 0; i < 4; ++i) got.push_back(GetRowText(list, i, 1));
    EXPECT_EQ(got, (std::vector<std::string>{"5 KB", "12 KB", "987 KB", "1,234 KB"}));
    ASSERT_TRUE(SortRowsByColumn(list, 1, TRUE, FALSE));
    got.clear();
    for (int i = 0; i < 4; ++i) got.push_back(list.GetItemText(i, 0).GetString());
    EXPECT_EQ(got, (std::vector<std::string>{"1,234 KB", "987 KB", "12 KB", "5 KB"}));
    for (int i = 0; i < 4; ++i) DeleteRowData(GetRowData(list, i));
    list.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
