// The configuration panel's rules without windows: what Apply does for which change and mode,
// the layout per size class and host mode, the keyboard's wrapping, typed extensions and the
// modified test of the extension lists.
#include "shell/ConfigLogic.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// Makes one row of an extension list. The names used here are shorter than the limit of
// EXT_NAME_SIZE - 1 characters, so strncpy fills the rest of that range with zeros and thereby
// ends the text.
ExtFileEntry Row(const char* ext, BYTE checked)
{
    ExtFileEntry e;
    strncpy(e.szExt, ext, EXT_NAME_SIZE - 1);
    e.bChecked = checked;
    return e;
}

// --- Apply ------------------------------------------------------------------------------------

struct ApplyCase {
    const char* what;
    ConfigChanges changes;
    // The order of these fields must match the brace initializers of the table below: the question
    // flag comes before the host flag, and both are BOOL, so a swapped pair would still compile.
    BOOL ask, host;
    ApplyPlan expected;
};

// Builds the input from five flags in a fixed order, so Changes(0, 0, 0, 1, 1) reads as flag set
// and combo changed, with lists, fonts and added program untouched.
ConfigChanges Changes(BOOL lists, BOOL fonts, BOOL added, BOOL flag, BOOL combo)
{
    ConfigChanges c;
    c.listsChanged = lists;
    c.fontsChanged = fonts;
    c.programAdded = added;
    c.flagSet = flag;
    c.comboChanged = combo;
    return c;
}

// notifyHost, setFlag, askUser, saveLists, applyFonts, writePositions, clearAdded, clearCombo, clearFlag
ApplyPlan Plan(BOOL n, BOOL sf, BOOL ask, BOOL save, BOOL fonts, BOOL pos, BOOL ca, BOOL cc, BOOL cf)
{
    ApplyPlan p;
    p.notifyHost = n;
    p.setFlag = sf;
    p.askUser = ask;
    p.saveLists = save;
    p.applyFonts = fonts;
    p.writePositions = pos;
    p.clearProgramAdded = ca;
    p.clearComboChanged = cc;
    p.clearFlag = cf;
    return p;
}

TEST(ConfigApplyPlan, DecisionTable)
{
    // A host together with a question is decided first: such a row gives the notice and, after a
    // change, setFlag, and applies nothing. In the other rows askUser needs both the question flag
    // and a change, while clearFlag is set even when nothing changed. Lists, fonts and an added
    // program clear the added mark and leave writePositions and clearComboChanged at 0; a combo
    // choice gets these two when it comes without them. So (0, 0, 0, 1, 1) rewrites positions,
    // while (1, 0, 0, 1, 1) saves the lists and leaves the combo mark.
    const ApplyCase cases[] = {
        {"host, asked, nothing changed: notice only", Changes(0, 0, 0, 0, 0), TRUE, TRUE, Plan(1, 0, 0, 0, 0, 0, 0, 0, 0)},
        {"host, asked, lists changed: flag set, notice only", Changes(1, 0, 0, 0, 0), TRUE, TRUE, Plan(1, 1, 0, 0, 0, 0, 0, 0, 0)},
        {"host's own request (no question) applies", Changes(1, 0, 0, 0, 0), FALSE, TRUE, Plan(0, 0, 0, 1, 0, 0, 1, 0, 1)},
        {"no host, nothing changed: no box, flag cleared", Changes(0, 0, 0, 0, 0), TRUE, FALSE, Plan(0, 0, 0, 0, 0, 0, 0, 0, 1)},
        {"no host, lists only", Changes(1, 0, 0, 0, 0), TRUE, FALSE, Plan(0, 0, 1, 1, 0, 0, 1, 0, 1)},
        {"lists and fonts", Changes(1, 1, 0, 0, 0), TRUE, FALSE, Plan(0, 0, 1, 1, 1, 0, 1, 0, 1)},
        {"fonts only", Changes(0, 1, 0, 0, 0), TRUE, FALSE, Plan(0, 0, 1, 0, 1, 0, 1, 0, 1)},
        {"program added wins over a combo choice", Changes(0, 0, 1, 1, 1), TRUE, FALSE, Plan(0, 0, 1, 0, 0, 0, 1, 0, 1)},
        {"combo choice only: positions rewritten", Changes(0, 0, 0, 1, 1), TRUE, FALSE, Plan(0, 0, 1, 0, 0, 1, 0, 1, 1)},
        {"flag only", Changes(0, 0, 0, 1, 0), TRUE, FALSE, Plan(0, 0, 1, 0, 0, 0, 0, 0, 1)},
        {"exit question (no ask), lists", Changes(1, 0, 0, 1, 0), FALSE, FALSE, Plan(0, 0, 0, 1, 0, 0, 1, 0, 1)},
        {"lists with a combo choice: positions were stored by the choice", Changes(1, 0, 0, 1, 1), TRUE, FALSE,
         Plan(0, 0, 1, 1, 0, 0, 1, 0, 1)},
    };
    // The fields are compared one by one with EXPECT, so a failing row tells which parts of the
    // plan differ and the rows after it still run.
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        ApplyPlan p = PlanApply(c.changes, c.ask, c.host);
        EXPECT_EQ(p.notifyHost, c.expected.notifyHost);
        EXPECT_EQ(p.setFlag, c.expected.setFlag);
        EXPECT_EQ(p.askUser, c.expected.askUser);
        EXPECT_EQ(p.saveLists, c.expected.saveLists);
        EXPECT_EQ(p.applyFonts, c.expected.applyFonts);
        EXPECT_EQ(p.writePositions, c.expected.writePositions);
        EXPECT_EQ(p.clearProgramAdded, c.expected.clearProgramAdded);
        EXPECT_EQ(p.clearComboChanged, c.expected.clearComboChanged);
        EXPECT_EQ(p.clearFlag, c.expected.clearFlag);
    }
}

// --- Layout -----------------------------------------------------------------------------------

struct LayoutCase {
    const char* what;
    BOOL normal, inHost;
    // These values differ between the rows; what is alike in the four of them is written into the
    // checks of the loop.
    int listTop, listHeight, separatorY, comboWidth;
    BOOL rowShown;
};

// Traced for standalone and normal: the list is 300 - 20 - 79 = 201 high, from 59 to 260, and the
// separator lies at 201 + 61 = 262. In the host the list gains 30, which gives 300 - 69 = 231 and
// a separator at 292.
TEST(ConfigLayout, ListsComboAndEditPerSizeClassAndHostMode)
{
    // W 400, H 300, font height -12: b = 20.
    const LayoutCase cases[] = {
        {"standalone, normal", TRUE, FALSE, 59, 300 - 20 - 79, 300 - 20 - 79 + 61, 194, TRUE},
        {"standalone, small", FALSE, FALSE, 41, 300 - 20 - 62, 300 - 20 - 62 + 44, 114, TRUE},
        {"in the host, normal", TRUE, TRUE, 59, 300 - 69, 300 - 69 + 61, 194, FALSE},
        {"in the host, small", FALSE, TRUE, 41, 300 - 52, 300 - 52 + 44, 114, FALSE},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigLayoutInput in;
        in.width = 400;
        in.height = 300;
        in.clientWidth = 396;
        in.fontHeight = -12;
        in.normalSize = c.normal;
        in.inHost = c.inHost;
        in.comboClientWidth = 180;
        ConfigLayout l = ComputeConfigLayout(in);
        EXPECT_EQ(l.list, CRect(0, c.listTop, 398, c.listTop + c.listHeight));
        EXPECT_EQ(l.columnWidth, 375);
        EXPECT_EQ(l.separatorY, c.separatorY);
        // Combo, edit and buttons are expected at the same place in the four rows, so their
        // positions must be computed even where programRowShown is FALSE. The edit is 20 high, the
        // b of this font height.
        EXPECT_EQ(l.combo, CRect(44, 272, 44 + c.comboWidth, 272 + 295));
        EXPECT_EQ(l.edit, CRect(291, 272, 351, 292));
        EXPECT_EQ(l.programRowShown, c.rowShown);
        EXPECT_EQ(l.connectionButton, CPoint(4, 263));
        EXPECT_EQ(l.addExtensionButton, CPoint(352, 263));
        // 225 matches 44 + comboClientWidth + 1 with the 180 passed in. It stays the same while
        // the computed combo width goes from 194 to 114.
        EXPECT_EQ(l.deleteConnectionButton, CPoint(225, 263));
    }
}

TEST(ConfigLayout, ProgramRowHiddenWhenThePanelIsTooLow)
{
    // inHost is left at its default. The row can be expected at 97 only outside the host, where
    // the table above has it shown.
    ConfigLayoutInput in;
    in.width = 300;
    in.fontHeight = -12;  // b = 20
    // Normal: separator = H - 99 + 61 = H - 38; shown from H = 97 on.
    for (int h : {96, 97}) {
        in.height = h;
        // At 96 the separator would be at 58, at 97 it is at 59. The small set has the same limit
        // although its list starts higher, at 41 instead of 59.
        EXPECT_EQ(ComputeConfigLayout(in).programRowShown, h >= 97) << h;
    }
    in.normalSize = FALSE;  // separator = H - 82 + 44 = H - 38 as well
    for (int h : {96, 97}) {
        in.height = h;
        EXPECT_EQ(ComputeConfigLayout(in).programRowShown, h >= 97) << h;
    }
}

TEST(ConfigLayout, ButtonRowPerSizeClass)
{
    CPoint normal[CFG_BTN_ROW_COUNT], small[CFG_BTN_ROW_COUNT];
    PlaceConfigButtonRow(300, TRUE, normal);
    PlaceConfigButtonRow(300, FALSE, small);
    // The first four points share y 20 and step by 33, the next four share y 69 and step by 45.
    // Both groups end at x 254, which is 300 - 46.
    const CPoint expectedNormal[CFG_BTN_ROW_COUNT] = {{155, 20}, {188, 20}, {221, 20}, {254, 20},
                                                      {119, 69}, {164, 69}, {209, 69}, {254, 69}};
    // The small set also steps by 33 and 45, but its last step is 42, from 202 to 244, so one
    // constant step does not give the lower row.
    const CPoint expectedSmall[CFG_BTN_ROW_COUNT] = {{150, 3}, {183, 3}, {216, 3}, {249, 3},
                                                     {112, 69}, {157, 69}, {202, 69}, {244, 69}};
    for (int i = 0; i < CFG_BTN_ROW_COUNT; ++i) {
        EXPECT_EQ(normal[i], expectedNormal[i]) << i;
        EXPECT_EQ(small[i], expectedSmall[i]) << i;
    }
}

// --- Keyboard ---------------------------------------------------------------------------------

TEST(ConfigKeys, IndexesWrapAtBothEnds)
{
    struct Case {
        // A count of 0 must give index 0; a plain modulo by the count would divide by zero there.
        int index, step, count, expected;
    } cases[] = {
        {0, 1, 4, 1}, {3, 1, 4, 0}, {0, -1, 4, 3}, {1, -1, 2, 0}, {0, -1, 2, 1},  // button rows
        {2, 1, 3, 0}, {0, -1, 3, 2}, {3, 1, 4, 0},                                // font page
        {4, 1, PROGRAM_ROW_ITEMS, 0}, {0, -1, PROGRAM_ROW_ITEMS, 4},              // program row
        {0, 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapIndex(c.index, c.step, c.count), c.expected) << c.index << " " << c.step << " " << c.count;
    EXPECT_EQ(ButtonRowItemCount(0), 4);
    EXPECT_EQ(ButtonRowItemCount(3), 2);
    EXPECT_EQ(FontItemCount(FALSE), 4);
    EXPECT_EQ(FontItemCount(TRUE), 3) << "Advanced cannot be reached while the host is known";
}

TEST(ConfigKeys, ProgramPositionStepsWrapping)
{
    // Positions count from 1 and 0 means none chosen: forward from none gives 1, backward gives
    // the last, 3 of 3. A position beyond the count, such as 5 of 3, steps forward to 1, and a
    // count of 0 gives 0.
    struct Case {
        int position, step, count, expected;
    } cases[] = {{1, 1, 3, 2}, {3, 1, 3, 1}, {1, -1, 3, 3}, {2, -1, 3, 1}, {0, 1, 3, 1}, {0, -1, 3, 3},
                 {5, 1, 3, 1}, {1, 1, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StepProgramPosition(c.position, c.step, c.count), c.expected) << c.position << " " << c.step;
}

// --- Extensions -------------------------------------------------------------------------------

TEST(ConfigExtensions, TypedExtensionIsUpperCasedCheckedAndBounded)
{
    std::vector<ExtFileEntry> rows = {Row("MP3", 1), Row("WAV", 1), Row("WMA", 0)};
    char ext[EXT_NAME_SIZE];
    // A value that no answer uses, so the -1 checked below proves that the call wrote it.
    int row = -7;
    EXPECT_EQ(CheckNewExtension(rows, "ogg", ext, &row), NewExtension::Ok);
    EXPECT_STREQ(ext, "OGG");
    EXPECT_EQ(row, -1);
    // The unchecked WMA counts as taken too, and the typed text is compared in upper case.
    EXPECT_EQ(CheckNewExtension(rows, "wma", ext, &row), NewExtension::Duplicate);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(CheckNewExtension(rows, "", ext, &row), NewExtension::Empty);
    // Nine letters are the longest that fit, ten are refused.
    EXPECT_EQ(CheckNewExtension(rows, "abcdefghi", ext, &row), NewExtension::Ok);
    EXPECT_EQ(CheckNewExtension(rows, "abcdefghij", ext, &row), NewExtension::TooLong);

    // Rows X0, X1 and so on fill the genre to its limit. The duplicate answer comes before the
    // full one, so x7 still finds X7; with one row removed a new text is accepted again.
    std::vector<ExtFileEntry> full;
    for (int i = 0; i < MAX_EXTS_PER_GENRE; ++i) full.push_back(Row(("X" + std::to_string(i)).c_str(), 0));
    EXPECT_EQ(CheckNewExtension(full, "new", ext, &row), NewExtension::ListFull);
    EXPECT_EQ(CheckNewExtension(full, "x7", ext, &row), NewExtension::Duplicate) << "a duplicate is still found";
    full.pop_back();
    EXPECT_EQ(CheckNewExtension(full, "new", ext, &row), NewExtension::Ok);
}

TEST(ConfigExtensions, ModifiedTestComparesCountTextCheckAndOrder)
{
    // Genre 1 stays empty in both copies and must count as equal.
    ExtFileContents loaded;
    loaded.aGenres[0] = {Row("MP3", 1), Row("WAV", 1), Row("WMA", 1)};
    loaded.aGenres[2] = {Row("AVI", 0)};
    ExtFileContents now = loaded;
    EXPECT_FALSE(IsExtensionListModified(now, loaded));

    now.aGenres[0][1].bChecked = 0;
    EXPECT_TRUE(IsExtensionListModified(now, loaded));
    now.aGenres[0][1].bChecked = 1;
    EXPECT_FALSE(IsExtensionListModified(now, loaded)) << "unchecked and checked again: no change";

    // Moving MP3 from the front to the back keeps the count and the set of rows, so only a
    // comparison by position can notice it.
    now.aGenres[0].erase(now.aGenres[0].begin());
    now.aGenres[0].push_back(Row("MP3", 1));
    EXPECT_TRUE(IsExtensionListModified(now, loaded)) << "the same rows in another order";

    // Starting again from the loaded copy keeps the reordering of the step before out of this
    // check.
    now = loaded;
    now.aGenres[2].push_back(Row("OGM", 0));
    EXPECT_TRUE(IsExtensionListModified(now, loaded));
    now = loaded;
    // Count, check and length stay the same here, and one letter differs.
    strcpy(now.aGenres[2][0].szExt, "AVX");
    EXPECT_TRUE(IsExtensionListModified(now, loaded));
}

}  // namespace
