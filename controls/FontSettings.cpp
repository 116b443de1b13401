/*
 * Holds one LOGFONT per size class in three sets, the defaults, the edited and the applied fonts,
 * and makes the GDI font of the current class. LoadFontSettings builds the defaults from the
 * system, fills in missing profile sections, and reads the sections into the edited set, which is
 * then copied to the applied set. Later changes go to the edited set alone, and
 * IsFontSettingsModified compares the two. After a save the caller must therefore call
 * CopyEditedToApplied, or the saved changes still count as pending.
 */
#include "controls/FontSettings.h"
#include <string.h>

const char* const FONT_TYPE_ENTRY = "FontType";

// An out-of-range class becomes normal, not the nearest end: a value above FONT_SIZE_BIG does not
// give big.
int ClampFontSizeClass(int sizeClass)
{
    return sizeClass >= FONT_SIZE_SMALL && sizeClass <= FONT_SIZE_BIG ? sizeClass
                                                                      : FONT_SIZE_NORMAL;
}

const char* FontSectionName(int sizeClass)
{
    static const char* const names[FONT_SIZE_CLASSES] = {"ENV_SMALL", "ENV_NORMAL", "ENV_BIG"};
    return names[ClampFontSizeClass(sizeClass)];
}

namespace {
// These come to -8, -12 and -16. They differ from the fallback heights below, so a section that
// merely lacks "Height" does not get the default height.
const LONG kDefaultHeights[FONT_SIZE_CLASSES] = {-12 + 4, -12, -12 - 4};
// Heights the reader falls back to when a section lacks "Height".
const int kMissingHeights[FONT_SIZE_CLASSES] = {-8, -14, -20};

void SetFace(LOGFONTA* font, const char* face)
{
    memset(font->lfFaceName, 0, sizeof font->lfFaceName);
    // Cuts the name to 31 characters and always ends it with a zero.
    lstrcpynA(font->lfFaceName, face, LF_FACESIZE);
}

// The Korean default face in the ANSI code page; false when the code page cannot spell it.
bool KoreanFace(char (&face)[LF_FACESIZE])
{
    static const wchar_t gulim[] = L"\uAD74\uB9BC";
    BOOL lossy = FALSE;
    // The length -1 makes the conversion include the final zero, so the result is a complete
    // string. The lossy flag is set when a character had to be replaced by a substitute.
    int n = WideCharToMultiByte(CP_ACP, 0, gulim, -1, face, LF_FACESIZE, nullptr, &lossy);
    return n > 0 && !lossy;
}

bool SectionExists(const CProfile& profile, const char* section)
{
    if (!profile.HasRoot()) return false;
    CString path = profile.GetRoot() + "\\" + section;
    HKEY key = nullptr;
    // Opening the key, rather than creating it, keeps the test from making the very section it
    // looks for.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}
}  // namespace

CFontSettings::CFontSettings()
{
    memset(m_applied, 0, sizeof m_applied);
    memset(m_edited, 0, sizeof m_edited);
    memset(m_defaults, 0, sizeof m_defaults);
}

void CFontSettings::BuildDefaultFontSet(const LOGFONTA& menuFont, LANGID systemLanguage,
                                        LOGFONTA set[FONT_SIZE_CLASSES])
{
    LOGFONTA base = menuFont;
    // One language gets Arial. For the others the Korean face is tried, and the menu font's own
    // face stays if the code page cannot spell it.
    if (systemLanguage == 0x0409) {
        SetFace(&base, "Arial");
    } else {
        char face[LF_FACESIZE];
        if (KoreanFace(face)) SetFace(&base, face);
    }
    base.lfWeight = FW_BOLD;
    for (int c = 0; c < FONT_SIZE_CLASSES; ++c) {
        // The three classes share everything but the height.
        set[c] = base;
        set[c].lfHeight = kDefaultHeights[c];
    }
}

void CFontSettings::MakeDefaultFonts()
{
    // The menu font as the system describes it, read back from a real font so that every field
    // holds what the font mapper made of it.
    LOGFONTA menu;
    memset(&menu, 0, sizeof menu);
    NONCLIENTMETRICSA metrics;
    memset(&metrics, 0, sizeof metrics);
    // The call fails unless the structure's size is filled in first.
    metrics.cbSize = sizeof metrics;
    HFONT font = nullptr;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        font = CreateFontIndirectA(&metrics.lfMenuFont);
    if (font) {
        if (!GetObjectA(font, sizeof menu, &menu)) menu = metrics.lfMenuFont;
        DeleteObject(font);
    } else {
        // A stock object belongs to the system, so it is not deleted as the created font is.
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof menu, &menu);
    }
    LOGFONTA set[FONT_SIZE_CLASSES];
    BuildDefaultFontSet(menu, GetSystemDefaultLangID(), set);
    SetDefaultFonts(set);
}

void CFontSettings::SetDefaultFonts(const LOGFONTA set[FONT_SIZE_CLASSES])
{
    for (int c = 0; c < FONT_SIZE_CLASSES; ++c) m_defaults[c] = set[c];
}

void CFontSettings::ReadFontSection(const CProfile& profile, int sizeClass, const char* face,
                                    LOGFONTA* font)
{
    // Clamped before it is used as an index into kMissingHeights.
    sizeClass = ClampFontSizeClass(sizeClass);
    const char* section = FontSectionName(sizeClass);
    memset(font, 0, sizeof *font);
    SetFace(font, face ? face : "");
    auto get = [&](const char* entry, int def) { return (int)profile.GetInt(section, entry, def); };
    font->lfHeight = get("Height", kMissingHeights[sizeClass]);
    font->lfWidth = get("Width", 0);
    font->lfEscapement = get("Escapement", 0);
    font->lfOrientation = get("Orientation", 0);
    font->lfWeight = get("Weight", FW_NORMAL);
    // The byte fields keep only the low eight bits of the stored number: 256 would be read as 0.
    font->lfItalic = (BYTE)get("Italic", 0);
    font->lfUnderline = (BYTE)get("Underline", 0);
    font->lfStrikeOut = (BYTE)get("StrikeOut", 0);
    font->lfCharSet = (BYTE)get("Charset", DEFAULT_CHARSET);
    font->lfOutPrecision = (BYTE)get("Outpre", OUT_STROKE_PRECIS);
    font->lfClipPrecision = (BYTE)get("Clipre", CLIP_STROKE_PRECIS);
    font->lfQuality = (BYTE)get("Quality", DRAFT_QUALITY);
    font->lfPitchAndFamily = (BYTE)get("PitchAndFamily", FIXED_PITCH);
}

BOOL CFontSettings::WriteFontSection(const CProfile& profile, int sizeClass, const LOGFONTA& font)
{
    const char* section = FontSectionName(sizeClass);
    // One byte longer than the LOGFONT field, so a name that fills the field without a final zero
    // still ends properly.
    char face[LF_FACESIZE + 1];
    memcpy(face, font.lfFaceName, LF_FACESIZE);
    face[LF_FACESIZE] = 0;
    BOOL ok = profile.WriteString(section, "Font", face);
    const struct {
        const char* entry;
        int value;
    } values[] = {
        {"Italic", font.lfItalic},
        {"Underline", font.lfUnderline},
        {"StrikeOut", font.lfStrikeOut},
        {"Escapement", (int)font.lfEscapement},
        {"Weight", (int)font.lfWeight},
        {"Charset", font.lfCharSet},
        {"Outpre", font.lfOutPrecision},
        {"Clipre", font.lfClipPrecision},
        {"Quality", font.lfQuality},
        {"Orientation", (int)font.lfOrientation},
        {"Height", (int)font.lfHeight},
        {"Width", (int)font.lfWidth},
        {"PitchAndFamily", font.lfPitchAndFamily},
    };
    // The write stands before "&& ok", so one failure does not skip the remaining entries but
    // still makes the result false.
    for (const auto& v : values) ok = profile.WriteInt(section, v.entry, v.value) && ok;
    return ok;
}

void CFontSettings::WriteDefaultFonts(const CProfile& profile) const
{
    // An existing section is left alone even if entries are missing; ReadFontSection supplies
    // values for those.
    for (int c = 0; c < FONT_SIZE_CLASSES; ++c)
        if (!SectionExists(profile, FontSectionName(c))) WriteFontSection(profile, c, m_defaults[c]);
}

void CFontSettings::LoadFontSettings(const CProfile& profile)
{
    // The order matters: both the writing of missing sections and the reading use m_defaults.
    MakeDefaultFonts();
    WriteDefaultFonts(profile);
    ReadFontSettings(profile);
}

void CFontSettings::ReadFontSettings(const CProfile& profile)
{
    for (int c = 0; c < FONT_SIZE_CLASSES; ++c)
        ReadFontSection(profile, c, m_defaults[c].lfFaceName, &m_edited[c]);
    // Freshly read fonts must not count as a change by the user.
    CopyEditedToApplied();
}

BOOL CFontSettings::SaveEditedFonts(const CProfile& profile) const
{
    BOOL ok = TRUE;
    for (int c = 0; c < FONT_SIZE_CLASSES; ++c) ok = WriteFontSection(profile, c, m_edited[c]) && ok;
    return ok;
}

void CFontSettings::CopyEditedToApplied()
{
    for (int c = 0; c < FONT_SIZE_CLASSES; ++c) m_applied[c] = m_edited[c];
}

void CFontSettings::SetChosenFont(const LOGFONTA& chosen)
{
    LOGFONTA font = chosen;
    // ANSI_CHARSET would tie the font to Western characters, while DEFAULT_CHARSET follows the
    // system locale.
    if (font.lfCharSet == ANSI_CHARSET) font.lfCharSet = DEFAULT_CHARSET;
    // The choice lands in the normal class whichever class is selected, and the small and big
    // fonts are overwritten from it.
    m_edited[FONT_SIZE_NORMAL] = font;
    DeriveSmallAndBigFont();
}

// A normal height of -12 gives -6 and -18. With -5 the small height stops at -1, since crossing
// zero would change the meaning from character to cell height. A height of 0 leaves all three at
// 0.
void CFontSettings::DeriveSmallAndBigFont()
{
    const LOGFONTA& normal = m_edited[FONT_SIZE_NORMAL];
    LOGFONTA small = normal, big = normal;
    LONG h = normal.lfHeight;
    if (h < 0) {
        // A character height (negative): small is 6 pixels less, but still a height.
        small.lfHeight = h + 6 < -1 ? h + 6 : -1;
        big.lfHeight = h - 6;
    } else if (h > 0) {
        // A cell height (positive): the same steps in the other sign.
        small.lfHeight = h - 6 > 1 ? h - 6 : 1;
        big.lfHeight = h + 6;
    }
    m_edited[FONT_SIZE_SMALL] = small;
    m_edited[FONT_SIZE_BIG] = big;
}

void CFontSettings::RestoreDefaultFonts()
{
    // Only the selection and the edited set change, so the result counts as a modification until
    // it is applied.
    m_nSelectedClass = FONT_SIZE_NORMAL;
    for (int c = 0; c < FONT_SIZE_CLASSES; ++c) m_edited[c] = m_defaults[c];
}

BOOL CFontSettings::IsFontSettingsModified() const
{
    for (int c = 0; c < FONT_SIZE_CLASSES; ++c) {
        const LOGFONTA& e = m_edited[c];
        const LOGFONTA& a = m_applied[c];
        // Compares up to the final zero, so leftover bytes behind a name do not count as a
        // difference.
        if (strncmp(e.lfFaceName, a.lfFaceName, LF_FACESIZE) != 0) return TRUE;
        if (e.lfItalic != a.lfItalic || e.lfUnderline != a.lfUnderline ||
            e.lfStrikeOut != a.lfStrikeOut || e.lfEscapement != a.lfEscapement ||
            e.lfWeight != a.lfWeight || e.lfCharSet != a.lfCharSet ||
            e.lfOutPrecision != a.lfOutPrecision || e.lfClipPrecision != a.lfClipPrecision ||
            e.lfQuality != a.lfQuality || e.lfOrientation != a.lfOrientation ||
            e.lfPitchAndFamily != a.lfPitchAndFamily || e.lfHeight != a.lfHeight ||
            e.lfWidth != a.lfWidth)
            return TRUE;
    }
    // Selecting another class is a change in itself, even when no font was edited.
    return m_nSelectedClass != m_nCurrentClass;
}

BOOL CFontSettings::CreateCurrentFont(HFONT* previous)
{
    if (previous) *previous = nullptr;
    CFont made;
    // The new font is made first, so on failure the old one stays in place and usable.
    if (!made.CreateFontIndirect(GetCurrentLogFont())) return FALSE;
    // A caller that passes "previous" takes over the old handle and must delete it, once no window
    // uses it any more. Without "previous" it is deleted here at once.
    HFONT old = (HFONT)m_font.Detach();
    m_font.Attach(made.Detach());
    if (previous)
        *previous = old;
    else if (old)
        ::DeleteObject(old);
    return TRUE;
}

int ReadFontSizeClass(const CProfile& profile)
{
    // Clamped on reading as well as on writing, so an out-of-range number in the profile gives the
    // normal class.
    return ClampFontSizeClass((int)profile.GetInt("", FONT_TYPE_ENTRY, FONT_SIZE_NORMAL));
}

BOOL WriteFontSizeClass(const CProfile& profile, int sizeClass)
{
    return profile.WriteInt("", FONT_TYPE_ENTRY, ClampFontSizeClass(sizeClass));
}
