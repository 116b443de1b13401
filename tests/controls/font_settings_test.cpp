// ctest: lang
// The default face follows the system language (US English "Arial", else the Korean face), so
// the cases also run under the Korean locale.
#include "controls/FontSettings.h"
#include "ScratchProfile.h"
#include <gtest/gtest.h>
#include <string.h>
#include <functional>
#include <iterator>
#include <string>

namespace {

using testing_support::ScratchProfile;

const char kKoreanFaceCp949[] = "\xB1\xBC\xB8\xB2";  // "굴림" in code page 949

// Height and weight differ from the ones the defaults get, so a value left over from the menu font
// shows; the charset, quality and pitch are to be carried over.
LOGFONTA MenuFont()
{
    LOGFONTA f;
    memset(&f, 0, sizeof f);
    f.lfHeight = -11;
    f.lfWeight = FW_NORMAL;
    f.lfCharSet = HANGUL_CHARSET;
    f.lfQuality = CLEARTYPE_QUALITY;
    f.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    strcpy(f.lfFaceName, "Menu Face");
    return f;
}

// The fields before the face name are compared as raw memory, which works because five LONGs and
// eight BYTEs leave no padding. The face is compared as text, so leftover bytes behind its
// terminator do not count.
bool SameFont(const LOGFONTA& a, const LOGFONTA& b)
{
    return memcmp(&a, &b, offsetof(LOGFONTA, lfFaceName)) == 0 &&
           strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

TEST(FontDefaults, FaceFollowsTheSystemLanguage)
{
    const bool korean = GetACP() == 949;
    const struct {
        LANGID language;
        const char* face;
    } cases[] = {
        {0x0409, "Arial"},
        // Any other language, English ones included, asks for the Korean face; a code page that
        // cannot spell it keeps the menu font's face.
        {0x0412, korean ? kKoreanFaceCp949 : "Menu Face"},
        {0x0809, korean ? kKoreanFaceCp949 : "Menu Face"},
        {0x0407, korean ? kKoreanFaceCp949 : "Menu Face"},
    };
    for (const auto& c : cases) {
        LOGFONTA set[FONT_SIZE_CLASSES];
        CFontSettings::BuildDefaultFontSet(MenuFont(), c.language, set);
        const LONG heights[FONT_SIZE_CLASSES] = {-8, -12, -16};
        for (int k = 0; k < FONT_SIZE_CLASSES; ++k) {
            SCOPED_TRACE(testing::Message() << "language " << std::hex << c.language << " class " << k);
            EXPECT_STREQ(set[k].lfFaceName, c.face);
            EXPECT_EQ(set[k].lfHeight, heights[k]);
            EXPECT_EQ(set[k].lfWeight, FW_BOLD);
            // Everything else is the menu font's.
            EXPECT_EQ(set[k].lfCharSet, HANGUL_CHARSET);
            EXPECT_EQ(set[k].lfQuality, CLEARTYPE_QUALITY);
            EXPECT_EQ(set[k].lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
        }
    }
}

TEST(FontDefaults, SystemDefaultsOfThisMachine)
{
    CFontSettings s;
    s.MakeDefaultFonts();
    const char* face = GetSystemDefaultLangID() == 0x0409 ? "Arial" : kKoreanFaceCp949;
    // On such a machine the face falls back to that of the machine's own menu font, whose name is
    // not known here.
    if (GetSystemDefaultLangID() != 0x0409 && GetACP() != 949) GTEST_SKIP();
    for (int k = 0; k < FONT_SIZE_CLASSES; ++k) {
        EXPECT_STREQ(s.GetDefaultLogFont(k).lfFaceName, face);
        EXPECT_EQ(s.GetDefaultLogFont(k).lfWeight, FW_BOLD);
    }
    EXPECT_EQ(s.GetDefaultLogFont(FONT_SIZE_SMALL).lfHeight, -8);
    EXPECT_EQ(s.GetDefaultLogFont(FONT_SIZE_NORMAL).lfHeight, -12);
    EXPECT_EQ(s.GetDefaultLogFont(FONT_SIZE_BIG).lfHeight, -16);
}

class FontProfile : public testing::Test {
protected:
    ScratchProfile scratch{"fonts"};
    const CProfile& profile() { return scratch.profile(); }

    // What the program does at start-up with the settings record.
    void Load(CFontSettings& s)
    {
        // The defaults go in first because both following calls use them: missing sections are
        // written from them, and the face is taken from them when reading. The selected class is
        // then set equal to the current one, so the record starts unmodified.
        s.SetDefaultFonts(Defaults());
        s.WriteDefaultFonts(profile());
        s.ReadFontSettings(profile());
        s.SetCurrentSizeClass(ReadFontSizeClass(profile()));
        s.SetSelectedSizeClass(s.GetCurrentSizeClass());
    }
    // Fills the one static array again at each call and returns it, so the pointer stays valid and
    // the contents are the same each time.
    static const LOGFONTA* Defaults()
    {
        static LOGFONTA set[FONT_SIZE_CLASSES];
        CFontSettings::BuildDefaultFontSet(MenuFont(), 0x0409, set);
        return set;
    }
};

TEST_F(FontProfile, FirstRunUsesTheComputedDefaultsAndStoresThem)
{
    CFontSettings s;
    Load(s);
    EXPECT_EQ(s.GetCurrentSizeClass(), FONT_SIZE_NORMAL);  // "FontType" missing
    // Both sets are compared: the edited fonts and the applied copy start equal, which is why
    // nothing counts as modified below.
    for (int k = 0; k < FONT_SIZE_CLASSES; ++k) {
        EXPECT_TRUE(SameFont(*s.GetEditedLogFont(k), Defaults()[k])) << k;
        EXPECT_TRUE(SameFont(s.GetAppliedLogFont(k), Defaults()[k])) << k;
    }
    EXPECT_FALSE(s.IsFontSettingsModified());
    EXPECT_EQ((int)profile().GetInt("ENV_NORMAL", "Weight", 0), FW_BOLD);
    EXPECT_EQ((int)profile().GetInt("ENV_BIG", "Height", 0), -16);
    EXPECT_STREQ(profile().GetString("ENV_SMALL", "Font"), "Arial");
}

// LoadFontSettings takes the machine's own defaults, so the expected fonts are read back from the
// record and not from Defaults(). The profile starts empty, so the same heights must also have
// been stored.
TEST_F(FontProfile, StartUpWithTheSystemDefaults)
{
    CFontSettings s;
    s.LoadFontSettings(profile());
    for (int k = 0; k < FONT_SIZE_CLASSES; ++k) {
        EXPECT_TRUE(SameFont(*s.GetEditedLogFont(k), s.GetDefaultLogFont(k))) << k;
        EXPECT_EQ((int)profile().GetInt(FontSectionName(k), "Height", 0),
                  (int)s.GetDefaultLogFont(k).lfHeight);
    }
    EXPECT_EQ(s.GetNormalLogFont()->lfHeight, -12);
    EXPECT_EQ(s.GetNormalLogFont()->lfWeight, FW_BOLD);
}

TEST_F(FontProfile, RestartKeepsTheAppliedChoice)
{
    // Nearly every stored field moves away from its default, so one that is not written or not
    // read back shows. The face stays Arial because reading takes the default face, and the
    // charset is HANGUL_CHARSET because ANSI_CHARSET would turn into DEFAULT_CHARSET.
    LOGFONTA chosen = Defaults()[FONT_SIZE_NORMAL];
    chosen.lfHeight = -20;
    chosen.lfWidth = 7;
    chosen.lfEscapement = 900;
    chosen.lfOrientation = 900;
    chosen.lfWeight = FW_LIGHT;
    chosen.lfItalic = 1;
    chosen.lfUnderline = 1;
    chosen.lfStrikeOut = 1;
    chosen.lfCharSet = HANGUL_CHARSET;
    chosen.lfOutPrecision = OUT_OUTLINE_PRECIS;
    chosen.lfClipPrecision = CLIP_LH_ANGLES;
    chosen.lfQuality = ANTIALIASED_QUALITY;
    chosen.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    {
        // This record ends with the block, so the second one can know the choice from the profile
        // alone.
        CFontSettings s;
        Load(s);
        s.SetChosenFont(chosen);
        s.SetSelectedSizeClass(FONT_SIZE_BIG);
        ASSERT_TRUE(s.SaveEditedFonts(profile()));
        ASSERT_TRUE(WriteFontSizeClass(profile(), FONT_SIZE_BIG));
    }
    CFontSettings again;
    Load(again);
    EXPECT_EQ(again.GetCurrentSizeClass(), FONT_SIZE_BIG);
    EXPECT_TRUE(SameFont(*again.GetNormalLogFont(), chosen));
    EXPECT_EQ(again.GetEditedLogFont(FONT_SIZE_SMALL)->lfHeight, -14);
    EXPECT_EQ(again.GetEditedLogFont(FONT_SIZE_BIG)->lfHeight, -26);
    EXPECT_EQ(again.GetCurrentLogFont()->lfHeight, -26);
    EXPECT_FALSE(again.IsFontSettingsModified());
}

TEST_F(FontProfile, FaceAlwaysFollowsTheDefaults)
{
    // The stored face name is written for the record but the face in use is the default one.
    ASSERT_TRUE(profile().WriteString("ENV_NORMAL", "Font", "Courier New"));
    // The section now exists, so WriteDefaultFonts leaves it alone and the stored -30 is read,
    // while the face beside it is ignored.
    ASSERT_TRUE(profile().WriteInt("ENV_NORMAL", "Height", -30));
    CFontSettings s;
    Load(s);
    EXPECT_STREQ(s.GetNormalLogFont()->lfFaceName, "Arial");
    EXPECT_EQ(s.GetNormalLogFont()->lfHeight, -30);
}

TEST_F(FontProfile, MissingValuesTakeTheTableDefaults)
{
    // A section that exists is never overwritten; what it lacks comes from the table.
    ASSERT_TRUE(profile().WriteInt("ENV_SMALL", "Italic", 1));
    ASSERT_TRUE(profile().WriteInt("ENV_NORMAL", "Italic", 1));
    ASSERT_TRUE(profile().WriteInt("ENV_BIG", "Italic", 1));
    CFontSettings s;
    Load(s);
    // Not the computed -8, -12, -16: one stored value makes the section exist, so the defaults are
    // not written and the missing values come from a fixed table with its own heights.
    const LONG heights[FONT_SIZE_CLASSES] = {-8, -14, -20};
    for (int k = 0; k < FONT_SIZE_CLASSES; ++k) {
        const LOGFONTA& f = *s.GetEditedLogFont(k);
        SCOPED_TRACE(k);
        EXPECT_EQ(f.lfItalic, 1);
        EXPECT_EQ(f.lfHeight, heights[k]);
        EXPECT_EQ(f.lfWidth, 0);
        EXPECT_EQ(f.lfWeight, FW_NORMAL);
        EXPECT_EQ(f.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(f.lfOutPrecision, 3);
        EXPECT_EQ(f.lfClipPrecision, 2);
        EXPECT_EQ(f.lfQuality, 1);
        EXPECT_EQ(f.lfPitchAndFamily, 1);
        EXPECT_EQ(f.lfUnderline, 0);
    }
    // Nothing has filled in the face name either, which shows that the existing section was left
    // as it was.
    EXPECT_TRUE(profile().GetString("ENV_NORMAL", "Font").IsEmpty());
}

// 0, 1 and 2 are used as stored. The other values, and a missing one, give normal and not the
// nearest class: 3 gives normal rather than big, -1 normal rather than small.
TEST_F(FontProfile, StoredSizeClassIsClamped)
{
    const struct {
        bool present;
        int stored;
        int used;
    } cases[] = {
        {false, 0, FONT_SIZE_NORMAL}, {true, 0, FONT_SIZE_SMALL}, {true, 1, FONT_SIZE_NORMAL},
        {true, 2, FONT_SIZE_BIG},     {true, 3, FONT_SIZE_NORMAL}, {true, 7, FONT_SIZE_NORMAL},
        {true, -1, FONT_SIZE_NORMAL}, {true, (int)0x80000000, FONT_SIZE_NORMAL},
    };
    for (const auto& c : cases) {
        // Load leaves default sections behind and the previous case may leave a stored class, so
        // each case starts from an empty profile.
        scratch.Clear();
        if (c.present) {
            ASSERT_TRUE(profile().WriteInt("", "FontType", c.stored));
        }
        CFontSettings s;
        Load(s);
        EXPECT_EQ(s.GetCurrentSizeClass(), c.used) << c.stored;
        EXPECT_EQ(s.GetSelectedSizeClass(), c.used) << c.stored;
        // The font of the class in force is one of the three.
        EXPECT_EQ(s.GetCurrentLogFont(), s.GetEditedLogFont(c.used));
    }
}

TEST(FontModified, EveryFieldAndTheSelectedClassCount)
{
    // Each entry alters one field to a value none of the three defaults has; -13, for instance, is
    // not -8, -12 or -16, and 400 is not the bold 700.
    const std::function<void(LOGFONTA&)> changes[] = {
        [](LOGFONTA& f) { strcpy(f.lfFaceName, "arial"); },  // case matters
        [](LOGFONTA& f) { f.lfItalic = 1; },
        [](LOGFONTA& f) { f.lfUnderline = 1; },
        [](LOGFONTA& f) { f.lfStrikeOut = 1; },
        [](LOGFONTA& f) { f.lfEscapement = 1; },
        [](LOGFONTA& f) { f.lfWeight = 400; },
        [](LOGFONTA& f) { f.lfCharSet = SHIFTJIS_CHARSET; },
        [](LOGFONTA& f) { f.lfOutPrecision = 7; },
        [](LOGFONTA& f) { f.lfClipPrecision = 7; },
        [](LOGFONTA& f) { f.lfQuality = PROOF_QUALITY; },
        [](LOGFONTA& f) { f.lfOrientation = 1; },
        [](LOGFONTA& f) { f.lfPitchAndFamily = FIXED_PITCH | FF_MODERN; },
        [](LOGFONTA& f) { f.lfHeight = -13; },
        [](LOGFONTA& f) { f.lfWidth = 3; },
    };
    LOGFONTA defaults[FONT_SIZE_CLASSES];
    CFontSettings::BuildDefaultFontSet(MenuFont(), 0x0409, defaults);
    for (int k = 0; k < FONT_SIZE_CLASSES; ++k) {
        for (size_t i = 0; i < std::size(changes); ++i) {
            CFontSettings s;
            s.SetDefaultFonts(defaults);
            // Edited and applied fonts are made equal, so the single change below is the only
            // difference IsFontSettingsModified can find.
            s.RestoreDefaultFonts();
            s.CopyEditedToApplied();
            ASSERT_FALSE(s.IsFontSettingsModified());
            changes[i](*s.GetEditedLogFont(k));
            EXPECT_TRUE(s.IsFontSettingsModified()) << "class " << k << " change " << i;
            s.CopyEditedToApplied();  // what Apply does
            EXPECT_FALSE(s.IsFontSettingsModified()) << "class " << k << " change " << i;
        }
    }
    CFontSettings s;
    s.SetDefaultFonts(defaults);
    s.RestoreDefaultFonts();
    s.CopyEditedToApplied();
    // The fonts are equal here, so the answer depends on the class alone: small selected while
    // another class is in force counts as modified, and making small the class in force ends it.
    s.SetSelectedSizeClass(FONT_SIZE_SMALL);
    EXPECT_TRUE(s.IsFontSettingsModified());
    s.SetCurrentSizeClass(FONT_SIZE_SMALL);
    EXPECT_FALSE(s.IsFontSettingsModified());
}

TEST(FontChoice, ChosenFontBecomesNormalAndTheOthersFollow)
{
    // The other classes are 6 away from the chosen height and keep its sign. Small goes towards 0
    // but stops at 1 or -1: -12 gives -6, -3 would give 3 and is held at -1, 4 would give -2 and
    // is held at 1. Big goes away from 0, so 4 gives 10. ANSI_CHARSET is stored as
    // DEFAULT_CHARSET; the other two charsets stay as chosen.
    const struct {
        LONG height;
        BYTE charset;
        LONG small, big;
        BYTE storedCharset;
    } cases[] = {
        {-12, ANSI_CHARSET, -6, -18, DEFAULT_CHARSET},
        {-20, HANGUL_CHARSET, -14, -26, HANGUL_CHARSET},
        {-7, DEFAULT_CHARSET, -1, -13, DEFAULT_CHARSET},  // small stays a character height
        {-3, DEFAULT_CHARSET, -1, -9, DEFAULT_CHARSET},
        {16, DEFAULT_CHARSET, 10, 22, DEFAULT_CHARSET},   // a cell height steps the same way
        {4, DEFAULT_CHARSET, 1, 10, DEFAULT_CHARSET},
    };
    LOGFONTA defaults[FONT_SIZE_CLASSES];
    CFontSettings::BuildDefaultFontSet(MenuFont(), 0x0409, defaults);
    for (const auto& c : cases) {
        CFontSettings s;
        s.SetDefaultFonts(defaults);
        s.RestoreDefaultFonts();
        s.SetCurrentSizeClass(FONT_SIZE_SMALL);  // the class in force does not matter
        LOGFONTA chosen = defaults[FONT_SIZE_BIG];
        strcpy(chosen.lfFaceName, "Chosen");
        chosen.lfHeight = c.height;
        chosen.lfCharSet = c.charset;
        chosen.lfItalic = 1;
        s.SetChosenFont(chosen);
        SCOPED_TRACE(c.height);
        const LONG heights[FONT_SIZE_CLASSES] = {c.small, c.height, c.big};
        for (int k = 0; k < FONT_SIZE_CLASSES; ++k) {
            const LOGFONTA& f = *s.GetEditedLogFont(k);
            EXPECT_EQ(f.lfHeight, heights[k]) << k;
            EXPECT_EQ(f.lfCharSet, c.storedCharset) << k;
            EXPECT_STREQ(f.lfFaceName, "Chosen");
            EXPECT_EQ(f.lfItalic, 1);
        }
    }
}

TEST(FontChoice, RestoreDefaultsSelectsNormal)
{
    LOGFONTA defaults[FONT_SIZE_CLASSES];
    CFontSettings::BuildDefaultFontSet(MenuFont(), 0x0409, defaults);
    CFontSettings s;
    s.SetDefaultFonts(defaults);
    LOGFONTA chosen = defaults[FONT_SIZE_NORMAL];
    chosen.lfHeight = -30;
    s.SetChosenFont(chosen);
    s.SetSelectedSizeClass(FONT_SIZE_BIG);
    // Undoes both kinds of edit made above: the chosen font, which had changed all three classes,
    // and the selected class, which goes from big back to normal.
    s.RestoreDefaultFonts();
    EXPECT_EQ(s.GetSelectedSizeClass(), FONT_SIZE_NORMAL);
    for (int k = 0; k < FONT_SIZE_CLASSES; ++k)
        EXPECT_TRUE(SameFont(*s.GetEditedLogFont(k), defaults[k])) << k;
}

}  // namespace
