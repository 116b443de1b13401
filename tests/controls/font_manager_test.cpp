/*
 * Follows one program font from a chosen size class to the windows that show it, and back out of
 * the stored settings after a restart. Both fixtures start alike: create the settings, read the
 * size class and the fonts, create the current font and publish its handle in g_sharedFont. A
 * change is picked first, then made current, and reaches windows and profile when the font is
 * recreated. The first fixture has its own manager, a scratch profile and a scripted font dialog;
 * the second uses g_fontManager and answers the real dialog from a timer.
 */
#include "controls/FontManager.h"
#include "ScratchProfile.h"
#include "framework/App.h"
#include <shlwapi.h>
#include <gtest/gtest.h>
#include <string.h>
#include <algorithm>
#include <vector>

namespace {

using testing_support::ScratchProfile;

HFONT FontOf(HWND wnd)
{
    return (HFONT)SendMessageA(wnd, WM_GETFONT, 0, 0);
}

// Returns 0 for a handle that is no longer a font, which matches none of the heights expected
// here.
LONG HeightOf(HGDIOBJ font)
{
    LOGFONTA lf;
    if (GetObjectA(font, sizeof lf, &lf) != sizeof lf) return 0;
    return lf.lfHeight;
}

bool Alive(HGDIOBJ font)
{
    return font && GetObjectType(font) == OBJ_FONT;
}

// A pane that lays itself out again with the font it is given.
struct FakePane : IProgramFontUser {
    std::vector<HFONT> received;
    // When set, this font is looked for at the moment a new one is handed over; once it is found
    // gone, the flag below stays false.
    HFONT mustStillExist = nullptr;
    bool previousAliveMeanwhile = true;
    void ApplyProgramFont(CFont* font) override
    {
        received.push_back((HFONT)font->m_hObject);
        if (mustStillExist && !Alive(mustStillExist)) previousAliveMeanwhile = false;
    }
};

class FontManager : public testing::Test {
protected:
    void SetUp() override
    {
        owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_TRUE(owner);
        manager.SetProfile(&scratch.profile());
        manager.SetDialogOwner(owner);
        StartUp(manager);
    }
    void TearDown() override
    {
        manager.DestroySettings();
        for (HWND w : windows) DestroyWindow(w);
        DestroyWindow(owner);
    }
    // What the frame does when it is constructed and when its panes exist.
    void StartUp(CFontManagerWnd& m)
    {
        // The record must exist before the two loads fill it, the size class decides which font is
        // created, and only a created font has a handle to publish.
        m.CreateSettings();
        m.LoadFontType();
        m.LoadSettings();
        ASSERT_TRUE(m.CreateCurrentFont());
        m.PublishSharedFont();
    }
    HWND Child(const char* cls)
    {
        HWND w = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 40, owner, nullptr,
                                 nullptr, nullptr);
        EXPECT_TRUE(w) << cls;
        windows.push_back(w);
        return w;
    }
    HWND owner = nullptr;
    std::vector<HWND> windows;
    // Declared before the manager, so it is destroyed after it and the profile address the manager
    // was given stays valid throughout.
    ScratchProfile scratch{"fontmanager"};
    CFontManagerWnd manager;
};

TEST_F(FontManager, ApplyHandsTheNewFontToEveryWindowBeforeTheOldOneGoes)
{
    InitCommonControls();
    HWND edit = Child("EDIT"), list = Child(WC_LISTVIEWA), text = Child("STATIC"),
         button = Child("BUTTON");
    HWND gone = Child("EDIT");
    FakePane pane, leftPane;
    for (HWND w : {edit, list, text, button, gone}) manager.AddFontWindow(w);
    manager.AddFontUser(&pane);
    manager.AddFontUser(&leftPane);
    manager.RemoveFontUser(&leftPane);

    manager.RepublishFont();  // the frame's first distribution
    HFONT first = (HFONT)g_sharedFont.m_hObject;
    ASSERT_TRUE(Alive(first));
    EXPECT_EQ(first, (HFONT)manager.GetSettings()->GetFont()->m_hObject);
    EXPECT_EQ(HeightOf(first), -12);
    for (HWND w : {edit, list, text, button}) EXPECT_EQ(FontOf(w), first);

    DestroyWindow(gone);  // a window that went away meanwhile is skipped
    // Selecting only marks the choice: the manager counts as modified because big differs from the
    // normal class in force. Applying makes big the current class, and RecreateFontAndSave creates
    // the font, hands it round and writes the profile.
    manager.SelectSizeClass(FONT_SIZE_BIG);
    EXPECT_TRUE(manager.IsModified());
    pane.mustStillExist = first;
    manager.ApplySelectedSizeClass();
    ASSERT_TRUE(manager.RecreateFontAndSave());

    HFONT big = (HFONT)g_sharedFont.m_hObject;
    ASSERT_TRUE(Alive(big));
    EXPECT_NE(big, first);
    EXPECT_EQ(HeightOf(big), -16);
    EXPECT_EQ(big, (HFONT)manager.GetSettings()->GetFont()->m_hObject);
    for (HWND w : {edit, list, text, button}) EXPECT_EQ(FontOf(w), big);
    EXPECT_EQ(pane.received, (std::vector<HFONT>{first, big}));
    EXPECT_TRUE(leftPane.received.empty());
    EXPECT_TRUE(pane.previousAliveMeanwhile);  // handed out before the old font was deleted
    EXPECT_FALSE(Alive(first));
    // Applied means applied: the exit question has nothing more to ask.
    EXPECT_FALSE(manager.IsModified());
    EXPECT_EQ((int)scratch.profile().GetInt("", "FontType", -1), FONT_SIZE_BIG);
}

// The font dialog: what it is shown with and what becomes of its answer.
struct ChooserScript {
    // A shallow copy: its lpLogFont still points at the caller's font, which Choose overwrites, so
    // the starting font is kept apart in initial.
    static inline CHOOSEFONTA seen;
    static inline LOGFONTA initial;
    static inline LOGFONTA answer;
    static inline BOOL result;
    static inline int calls;
    static BOOL Choose(CHOOSEFONTA* cf)
    {
        ++calls;
        seen = *cf;
        initial = *cf->lpLogFont;
        *cf->lpLogFont = answer;  // even a cancelled dialog may have written it
        return result;
    }
};

TEST_F(FontManager, FontDialogIsOwnedByTheMainWindowAndItsChoiceBecomesNormal)
{
    FontChooserFn saved = CFontManagerWnd::SetFontChooser(ChooserScript::Choose);
    manager.SelectSizeClass(FONT_SIZE_SMALL);
    manager.ApplySelectedSizeClass();  // small in force: the dialog starts from it
    LOGFONTA before[FONT_SIZE_CLASSES];
    for (int k = 0; k < FONT_SIZE_CLASSES; ++k)
        before[k] = *manager.GetSettings()->GetEditedLogFont(k);

    ChooserScript::answer = before[FONT_SIZE_NORMAL];
    strcpy(ChooserScript::answer.lfFaceName, "Times New Roman");
    ChooserScript::answer.lfHeight = -20;
    ChooserScript::answer.lfCharSet = ANSI_CHARSET;

    const struct {
        BOOL user;
        bool changed;
    } cases[] = {{FALSE, false}, {TRUE, true}};
    // The cancelled round comes first, while the settings are untouched; after the accepted one
    // the comparison with before could no longer hold.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        ChooserScript::result = c.user;
        ChooserScript::calls = 0;
        EXPECT_EQ(manager.ChooseUserFont(), c.user);
        ASSERT_EQ(ChooserScript::calls, 1);
        EXPECT_EQ(ChooserScript::seen.lStructSize, sizeof(CHOOSEFONTA));
        EXPECT_EQ(ChooserScript::seen.hwndOwner, owner);
        EXPECT_EQ(ChooserScript::seen.Flags,
                  (DWORD)(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOSCRIPTSEL | CF_NOVERTFONTS));
        EXPECT_EQ(ChooserScript::initial.lfHeight, -8);  // the small class's edited font
        const LOGFONTA& normal = *manager.GetSettings()->GetNormalLogFont();
        const LOGFONTA& small = *manager.GetSettings()->GetEditedLogFont(FONT_SIZE_SMALL);
        const LOGFONTA& big = *manager.GetSettings()->GetEditedLogFont(FONT_SIZE_BIG);
        if (!c.changed) {
            EXPECT_EQ(memcmp(&normal, &before[FONT_SIZE_NORMAL], sizeof normal), 0);
            EXPECT_EQ(memcmp(&small, &before[FONT_SIZE_SMALL], sizeof small), 0);
            EXPECT_FALSE(manager.IsModified());
        } else {
            EXPECT_STREQ(normal.lfFaceName, "Times New Roman");
            EXPECT_EQ(normal.lfHeight, -20);
            // ANSI_CHARSET was chosen and DEFAULT_CHARSET is kept. The other classes step 6 from
            // the chosen height: -20 + 6 = -14 for small and -20 - 6 = -26 for big.
            EXPECT_EQ(normal.lfCharSet, DEFAULT_CHARSET);
            EXPECT_EQ(small.lfHeight, -14);
            EXPECT_EQ(big.lfHeight, -26);
            EXPECT_STREQ(big.lfFaceName, "Times New Roman");
            EXPECT_TRUE(manager.IsModified());
        }
    }
    // The chooser is shared by all managers, so the one in place before goes back; otherwise later
    // cases would get the script instead of the dialog.
    CFontManagerWnd::SetFontChooser(saved);
}

TEST_F(FontManager, RestartKeepsWhatWasApplied)
{
    FontChooserFn saved = CFontManagerWnd::SetFontChooser(ChooserScript::Choose);
    ChooserScript::answer = *manager.GetSettings()->GetNormalLogFont();
    ChooserScript::answer.lfHeight = -20;
    ChooserScript::answer.lfItalic = 1;
    ChooserScript::result = TRUE;
    ASSERT_TRUE(manager.ChooseUserFont());
    manager.SelectSizeClass(FONT_SIZE_BIG);
    manager.ApplySelectedSizeClass();
    ASSERT_TRUE(manager.RecreateFontAndSave());
    CFontManagerWnd::SetFontChooser(saved);
    // Empties the shared handle, so the values checked below can come from the profile alone.
    // TearDown calls it again on the same manager, so it must tolerate having nothing left.
    manager.DestroySettings();
    EXPECT_EQ(g_sharedFont.m_hObject, nullptr);

    CFontManagerWnd again;
    again.SetProfile(&scratch.profile());
    StartUp(again);
    EXPECT_EQ(again.GetCurrentSizeClass(), FONT_SIZE_BIG);
    EXPECT_EQ(HeightOf(g_sharedFont.m_hObject), -26);
    EXPECT_EQ(again.GetSettings()->GetNormalLogFont()->lfItalic, 1);
    EXPECT_FALSE(again.IsModified());
}

TEST_F(FontManager, DefaultConfigurationThenApplyRecreatesTheDefaults)
{
    FontChooserFn saved = CFontManagerWnd::SetFontChooser(ChooserScript::Choose);
    ChooserScript::answer = *manager.GetSettings()->GetNormalLogFont();
    ChooserScript::answer.lfHeight = -30;
    ChooserScript::result = TRUE;
    ASSERT_TRUE(manager.ChooseUserFont());
    manager.SelectSizeClass(FONT_SIZE_SMALL);
    manager.ApplySelectedSizeClass();
    ASSERT_TRUE(manager.RecreateFontAndSave());
    CFontManagerWnd::SetFontChooser(saved);
    ASSERT_EQ(HeightOf(g_sharedFont.m_hObject), -24);

    // Puts the default fonts and the normal class back as a pending change, which the two calls
    // below then put in force and save.
    manager.RestoreDefaults();
    EXPECT_TRUE(manager.IsModified());
    manager.ApplySelectedSizeClass();
    ASSERT_TRUE(manager.RecreateFontAndSave());
    EXPECT_EQ(manager.GetCurrentSizeClass(), FONT_SIZE_NORMAL);
    EXPECT_EQ(HeightOf(g_sharedFont.m_hObject), -12);
    EXPECT_EQ((int)scratch.profile().GetInt("ENV_NORMAL", "Height", 0), -12);
    EXPECT_EQ((int)scratch.profile().GetInt("", "FontType", -1), FONT_SIZE_NORMAL);
}

// The inner scope destroys the copy while the owner lives. SetHandle must also stay out of the
// handle map, or FromHandle would return the copy and leave a pointer to a destroyed object
// behind.
TEST(SharedFont, NeverDeletesTheHandleItHolds)
{
    CFont owned;
    ASSERT_TRUE(owned.CreatePointFont(90, "Arial"));
    HFONT h = (HFONT)owned.m_hObject;
    {
        CSharedFont copy;
        copy.SetHandle(h);
        EXPECT_EQ(CFont::FromHandle(h), &owned);  // the owner stays the one found by handle
    }
    EXPECT_TRUE(Alive(h));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Inside the application: the profile is the application's and the font dialog belongs to the
// main window.

namespace {

// ChooseUserFont blocks until the dialog closes, so the dialog is found and answered from a timer
// that its own message loop keeps running.
struct RealDialog {
    static inline HWND owner = nullptr;
    static inline UINT answer = IDCANCEL;
    static inline bool seen = false;
    static inline bool ownerDisabled = false;
    static BOOL CALLBACK FindDialog(HWND wnd, LPARAM found)
    {
        char cls[16] = {};
        GetClassNameA(wnd, cls, sizeof cls);
        // #32770 is the window class of Windows dialogs. The visibility test passes over one that
        // is still being set up; a later tick finds it.
        if (strcmp(cls, "#32770") == 0 && IsWindowVisible(wnd)) {
            *(HWND*)found = wnd;
            return FALSE;
        }
        return TRUE;
    }
    // Comes every 20 ms until a dialog is there. The timer is killed before the answer goes out,
    // so a dialog gets one answer, and posting it lets this call return before the dialog closes.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindDialog, (LPARAM)&dialog);
        if (!dialog) return;
        KillTimer(nullptr, id);
        seen = true;
        ownerDisabled = GetWindow(dialog, GW_OWNER) == owner && !IsWindowEnabled(owner);
        PostMessageA(dialog, WM_COMMAND, answer, 0);
    }
};

class FontManagerInApp : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's registry
        // keys.
        name.Format("fontapp-%lu", GetCurrentProcessId());
        app = new CWinApp(name);
        app->SetRegistryKey("KYZL-tests");
        ASSERT_TRUE(main.CreateEx(0, AfxChildWndClass(), "main", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                                  200, nullptr, nullptr));
        app->m_pMainWnd = &main;
        g_fontManager.CreateSettings();
        g_fontManager.LoadFontType();
        g_fontManager.LoadSettings();
        ASSERT_TRUE(g_fontManager.CreateCurrentFont());
        g_fontManager.PublishSharedFont();
    }
    void TearDown() override
    {
        g_fontManager.DestroySettings();
        // Done before the application is deleted, because the path of the key comes from its
        // profile.
        SHDeleteKeyA(HKEY_CURRENT_USER, app->GetProfile().GetRoot());
        app->m_pMainWnd = nullptr;
        main.DestroyWindow();
        delete app;
    }
    CString name;
    CWinApp* app = nullptr;
    CWnd main;
};

TEST_F(FontManagerInApp, SettingsLiveInTheApplicationProfile)
{
    EXPECT_EQ((int)app->GetProfileInt("ENV_BIG", "Height", 0), -16);  // first run: defaults
    g_fontManager.SelectSizeClass(FONT_SIZE_SMALL);
    g_fontManager.ApplySelectedSizeClass();
    ASSERT_TRUE(g_fontManager.RecreateFontAndSave());
    EXPECT_EQ((int)app->GetProfileInt("", "FontType", -1), FONT_SIZE_SMALL);
    EXPECT_EQ(HeightOf(g_sharedFont.m_hObject), -8);
}

TEST_F(FontManagerInApp, TheRealFontDialogOpensOverTheMainWindow)
{
    RealDialog::owner = main.m_hWnd;
    const struct {
        UINT button;
        BOOL result;
    } cases[] = {{IDCANCEL, FALSE}, {IDOK, TRUE}};
    for (const auto& c : cases) {
        RealDialog::answer = c.button;
        RealDialog::seen = RealDialog::ownerDisabled = false;
        // Without a window SetTimer picks the id itself, and Tick gets it as its argument. The
        // KillTimer after the dialog covers the case where none appeared and the timer still runs.
        UINT_PTR timer = SetTimer(nullptr, 0, 20, RealDialog::Tick);
        ASSERT_TRUE(timer);
        BOOL chosen = g_fontManager.ChooseUserFont();
        KillTimer(nullptr, timer);
        // A cancelled dialog and a refused one both give FALSE; the extended error is 0 for the
        // first and not for the second.
        EXPECT_EQ(CommDlgExtendedError(), 0u) << "the dialog refused its structure";
        ASSERT_TRUE(RealDialog::seen) << c.button;
        EXPECT_TRUE(RealDialog::ownerDisabled) << c.button;
        EXPECT_EQ(chosen, c.result) << c.button;
        EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));
    }
    // Whatever the dialog answered became the normal class, and the others follow it.
    CFontSettings* s = g_fontManager.GetSettings();
    const LOGFONTA& normal = *s->GetNormalLogFont();
    EXPECT_NE(normal.lfCharSet, ANSI_CHARSET);
    ASSERT_LT(normal.lfHeight, 0);
    // Small stops at -1, so it cannot reach 0 or turn into a cell height: -12 gives -6, while -4
    // would give 2 and is held at -1.
    EXPECT_EQ(s->GetEditedLogFont(FONT_SIZE_SMALL)->lfHeight, std::min(normal.lfHeight + 6, -1L));
    EXPECT_EQ(s->GetEditedLogFont(FONT_SIZE_BIG)->lfHeight, normal.lfHeight - 6);
    EXPECT_STREQ(s->GetEditedLogFont(FONT_SIZE_BIG)->lfFaceName, normal.lfFaceName);
}

}  // namespace
