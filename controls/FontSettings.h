#pragma once
#include "framework/Profile.h"
#include "framework/Gdi.h"

// Font size classes of the program-wide font. (The main window has size classes of its own,
// small/medium/normal; these are the font's: small/normal/big.)
enum FontSizeClass {
    FONT_SIZE_SMALL = 0,
    FONT_SIZE_NORMAL = 1,
    FONT_SIZE_BIG = 2,
    FONT_SIZE_CLASSES = 3
};

// A stored font size class: 0..2; anything else (a damaged or foreign value) is the normal class.
int ClampFontSizeClass(int sizeClass);
// Profile section of a font size class: "ENV_SMALL", "ENV_NORMAL", "ENV_BIG".
const char* FontSectionName(int sizeClass);

// Profile value (in the application key itself) holding the font size class in force.
extern const char* const FONT_TYPE_ENTRY;  // "FontType"

// The program-wide font's settings: one LOGFONT per font size class in three sets (the defaults
// computed from the system, the set being edited on the font page, the set last applied), the
// class in force and the class chosen on the font page.
class CFontSettings {
public:
    CFontSettings();
    CFontSettings(const CFontSettings&) = delete;
    CFontSettings& operator=(const CFontSettings&) = delete;

    // The default set from the system's menu font and the system language (see
    // BuildDefaultFontSet).
    void MakeDefaultFonts();
    // The default set for a given menu font and system language: the menu font with the face
    // "Arial" (US English) or the Korean face "굴림" (any other language), bold, heights -8,
    // -12, -16. When the ANSI code page cannot spell the Korean face the menu font's face stays.
    static void BuildDefaultFontSet(const LOGFONTA& menuFont, LANGID systemLanguage,
                                    LOGFONTA set[FONT_SIZE_CLASSES]);
    void SetDefaultFonts(const LOGFONTA set[FONT_SIZE_CLASSES]);

    // Writes the default set into every font section the profile does not hold yet, so that a
    // first run keeps the computed defaults and a later run keeps what was applied.
    void WriteDefaultFonts(const CProfile& profile) const;
    // Start-up: MakeDefaultFonts, WriteDefaultFonts, ReadFontSettings.
    void LoadFontSettings(const CProfile& profile);
    // Edited set := the fonts of the profile (each class: the default face, every other field
    // from its section, the table defaults for missing values); applied set := edited set.
    void ReadFontSettings(const CProfile& profile);
    // Writes the edited set into the three sections.
    BOOL SaveEditedFonts(const CProfile& profile) const;
    static void ReadFontSection(const CProfile& profile, int sizeClass, const char* face,
                                LOGFONTA* font);
    static BOOL WriteFontSection(const CProfile& profile, int sizeClass, const LOGFONTA& font);

    void CopyEditedToApplied();
    // A font the user chose in the font dialog becomes the normal class (the ANSI character set
    // becomes the default one); small and big follow it.
    void SetChosenFont(const LOGFONTA& chosen);
    // Small := normal 6 pixels smaller (never below a 1-pixel character height), big := normal
    // 6 pixels bigger.
    void DeriveSmallAndBigFont();
    // Selected class := normal; edited set := default set.
    void RestoreDefaultFonts();
    // An edited font differs from the applied one, or another class was selected.
    BOOL IsFontSettingsModified() const;

    int GetCurrentSizeClass() const { return m_nCurrentClass; }
    void SetCurrentSizeClass(int sizeClass) { m_nCurrentClass = ClampFontSizeClass(sizeClass); }
    int GetSelectedSizeClass() const { return m_nSelectedClass; }
    void SetSelectedSizeClass(int sizeClass) { m_nSelectedClass = ClampFontSizeClass(sizeClass); }

    LOGFONTA* GetCurrentLogFont() { return &m_edited[m_nCurrentClass]; }
    const LOGFONTA* GetCurrentLogFont() const { return &m_edited[m_nCurrentClass]; }
    LOGFONTA* GetNormalLogFont() { return &m_edited[FONT_SIZE_NORMAL]; }
    LOGFONTA* GetEditedLogFont(int sizeClass) { return &m_edited[ClampFontSizeClass(sizeClass)]; }
    const LOGFONTA& GetAppliedLogFont(int sizeClass) const
    {
        return m_applied[ClampFontSizeClass(sizeClass)];
    }
    const LOGFONTA& GetDefaultLogFont(int sizeClass) const
    {
        return m_defaults[ClampFontSizeClass(sizeClass)];
    }

    // The GDI font of the class in force, made from its edited LOGFONT; the record owns it.
    CFont* GetFont() { return &m_font; }
    void DeleteFont() { m_font.DeleteObject(); }
    // Makes the GDI font from the edited LOGFONT of the class in force. The font it replaces is
    // not deleted: its handle goes to *previous (null when there was none), for the caller to
    // delete once no window uses it any more (without previous it is deleted at once). FALSE,
    // and nothing changes, when the font cannot be made.
    BOOL CreateCurrentFont(HFONT* previous = nullptr);

private:
    CFont m_font;
    int m_nCurrentClass = FONT_SIZE_NORMAL;
    int m_nSelectedClass = FONT_SIZE_NORMAL;
    LOGFONTA m_applied[FONT_SIZE_CLASSES];
    LOGFONTA m_edited[FONT_SIZE_CLASSES];
    LOGFONTA m_defaults[FONT_SIZE_CLASSES];
};

// The font size class stored in the profile ("FontType"), clamped: missing or out of range
// gives the normal class.
int ReadFontSizeClass(const CProfile& profile);
BOOL WriteFontSizeClass(const CProfile& profile, int sizeClass);
