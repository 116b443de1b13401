// The column text of the media lists: pairs parsed, columns appended and aligned.
#include "controls/ListColumns.h"
#include "framework/Framework.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct ParseCase {
    const char* spec;
    std::vector<std::pair<std::string, int>> columns;
};

TEST(ListColumns, ParsesCaptionWidthPairs)
{
    const ParseCase cases[] = {
        {",0;,0;,0;,0;,0;,0", {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}},
        {"Name,120;Size,70", {{"Name", 120}, {"Size", 70}}},
        {"Name,120;Size,70;", {{"Name", 120}, {"Size", 70}}},   // a closing ";" adds nothing
        {"Name,120", {{"Name", 120}}},                           // the last width may end the text
        {"", {}},
        {"no comma at all", {}},
        {"A,12x;B,7", {{"A", 12}, {"B", 7}}},                    // the number ends at the first non-digit
        {"A,;B,-5", {{"A", 0}, {"B", 0}}},                       // no digits read as 0
        {"A,99999999999999999999;B,1", {{"A", 0x7FFF}, {"B", 1}}},
        {"A,5 and more text", {{"A", 5}}},                       // no ";": parsing ends
        {"A,1;trailing caption only", {{"A", 1}}},
    };
    for (const ParseCase& c : cases) {
        std::vector<ListColumnSpec> got = ParseColumnSpec(c.spec);
        ASSERT_EQ(got.size(), c.columns.size()) << c.spec;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(std::string(got[i].caption.GetString()), c.columns[i].first) << c.spec << " #" << i;
            EXPECT_EQ(got[i].nWidth, c.columns[i].second) << c.spec << " #" << i;
        }
    }
    EXPECT_TRUE(ParseColumnSpec(nullptr).empty());
}

TEST(ListColumns, AppendsAtTheCountAndAlignsOneColumnRight)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "STATIC", "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200), nullptr, 0));
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT, CRect(0, 0, 400, 200), &parent, 1));
    int count = 0;
    EXPECT_TRUE(AppendSpecColumns(list, "A,10;B,20;C,30", count, 4));
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(AppendSpecColumns(list, "D,40;E,50;F,60", count, 4));
    EXPECT_EQ(count, 6);
    EXPECT_EQ(list.GetColumnCount(), 6);
    for (int i = 0; i < 6; ++i) {
        LVCOLUMNA col{};
        col.mask = LVCF_FMT | LVCF_WIDTH;
        ASSERT_TRUE(list.GetColumn(i, &col));
        EXPECT_EQ(col.cx, 10 * (i + 1)) << i;
        EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, i == 4 ? LVCFMT_RIGHT : LVCFMT_LEFT) << i;
    }
    list.DestroyWindow();
    // A list that takes no column stops at the first pair.
    CListCtrl gone;
    int none = 0;
    EXPECT_FALSE(AppendSpecColumns(gone, "A,1;B,2", none));
    EXPECT_EQ(none, 0);
    parent.DestroyWindow();
}

}  // namespace
