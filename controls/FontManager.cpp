#include "controls/FontManager.h"
#include "framework/App.h"
#include "framework/Pump.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CFontManagerWnd, CWnd)

CSharedFont g_sharedFont;
CFontManagerWnd g_fontManager;

namespace {
FontChooserFn g_chooseFont = ChooseFontA;
}

CFontManagerWnd::~CFontManagerWnd()
{
    DestroySettings();
}

void CFontManagerWnd::CreateSettings()
{
    if (!m_pSettings) m_pSettings = new CFontSettings;
}

void CFontManagerWnd::LoadFontType()
{
    if (!m_pSettings) return;
    int sizeClass = ReadFontSizeClass(GetProfile());
    m_pSettings->SetCurrentSizeClass(sizeClass);
    m_pSettings->SetSelectedSizeClass(sizeClass);
}

void CFontManagerWnd::LoadSettings()
{
    if (m_pSettings) m_pSettings->LoadFontSettings(GetProfile());
}

BOOL CFontManagerWnd::CreateCurrentFont()
{
    // A font already handed out stays alive until the new one has replaced it everywhere.
    if (!m_pSettings) return FALSE;
    HFONT previous = nullptr;
    if (!m_pSettings->CreateCurrentFont(&previous)) return FALSE;
    if (previous) {
        RepublishFont();
        ::DeleteObject(previous);
    }
    return TRUE;
}

void CFontManagerWnd::DestroySettings()
{
    if (m_pSettings && g_sharedFont.m_hObject == m_pSettings->GetFont()->m_hObject)
        g_sharedFont.SetHandle(nullptr);
    delete m_pSettings;
    m_pSettings = nullptr;
}

void CFontManagerWnd::PublishSharedFont()
{
    g_sharedFont.SetHandle(m_pSettings ? (HFONT)m_pSettings->GetFont()->m_hObject : nullptr);
}

int CFontManagerWnd::GetCurrentSizeClass() const
{
    return m_pSettings ? m_pSettings->GetCurrentSizeClass() : FONT_SIZE_NORMAL;
}

LOGFONTA* CFontManagerWnd::SelectSizeClass(int sizeClass)
{
    if (!m_pSettings) return nullptr;
    m_pSettings->SetSelectedSizeClass(sizeClass);
    return m_pSettings->GetEditedLogFont(sizeClass);
}

BOOL CFontManagerWnd::ChooseUserFont()
{
    if (!m_pSettings || m_bChoosing) return FALSE;
    // The dialog works on a copy: a cancelled dialog leaves the settings as they were, and
    // nothing is written into settings that went away while the dialog was open.
    LOGFONTA font = *m_pSettings->GetCurrentLogFont();
    CHOOSEFONTA choice;
    memset(&choice, 0, sizeof choice);
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = GetDialogOwner();
    choice.lpLogFont = &font;
    choice.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOSCRIPTSEL | CF_NOVERTFONTS;
    m_bChoosing = true;
    BOOL chosen = FALSE;
    {
        CWaitScope wait;  // the font dialog's loop dispatches the program's messages
        chosen = g_chooseFont(&choice);
    }
    m_bChoosing = false;
    if (!chosen || !m_pSettings) return FALSE;
    m_pSettings->SetChosenFont(font);
    return TRUE;
}

void CFontManagerWnd::RestoreDefaults()
{
    if (m_pSettings) m_pSettings->RestoreDefaultFonts();
}

BOOL CFontManagerWnd::IsModified() const
{
    return m_pSettings ? m_pSettings->IsFontSettingsModified() : FALSE;
}

void CFontManagerWnd::ApplySelectedSizeClass()
{
    if (m_pSettings) m_pSettings->SetCurrentSizeClass(m_pSettings->GetSelectedSizeClass());
}

BOOL CFontManagerWnd::RecreateFontAndSave()
{
    if (!m_pSettings) return FALSE;
    HFONT previous = nullptr;
    BOOL made = m_pSettings->CreateCurrentFont(&previous);
    const CProfile& profile = GetProfile();
    m_pSettings->SaveEditedFonts(profile);
    WriteFontSizeClass(profile, m_pSettings->GetCurrentSizeClass());
    // What was applied is no longer a change: the exit question does not ask about it again.
    m_pSettings->CopyEditedToApplied();
    RepublishFont();
    if (previous) ::DeleteObject(previous);
    return made;
}

void CFontManagerWnd::AddFontWindow(HWND wnd)
{
    if (wnd && std::find(m_fontWindows.begin(), m_fontWindows.end(), wnd) == m_fontWindows.end())
        m_fontWindows.push_back(wnd);
}

void CFontManagerWnd::RemoveFontWindow(HWND wnd)
{
    m_fontWindows.erase(std::remove(m_fontWindows.begin(), m_fontWindows.end(), wnd),
                        m_fontWindows.end());
}

void CFontManagerWnd::AddFontUser(IProgramFontUser* user)
{
    if (user && std::find(m_fontUsers.begin(), m_fontUsers.end(), user) == m_fontUsers.end())
        m_fontUsers.push_back(user);
}

void CFontManagerWnd::RemoveFontUser(IProgramFontUser* user)
{
    m_fontUsers.erase(std::remove(m_fontUsers.begin(), m_fontUsers.end(), user),
                      m_fontUsers.end());
}

void CFontManagerWnd::RepublishFont()
{
    PublishSharedFont();
    if (!g_sharedFont.m_hObject) return;
    // Copies: a window or pane may register or unregister while it takes the font.
    std::vector<HWND> windows = m_fontWindows;
    for (HWND wnd : windows) {
        if (!::IsWindow(wnd)) {
            RemoveFontWindow(wnd);
            continue;
        }
        ::SendMessageA(wnd, WM_SETFONT, (WPARAM)g_sharedFont.m_hObject, TRUE);
    }
    std::vector<IProgramFontUser*> users = m_fontUsers;
    for (IProgramFontUser* user : users)
        if (std::find(m_fontUsers.begin(), m_fontUsers.end(), user) != m_fontUsers.end())
            user->ApplyProgramFont(&g_sharedFont);
}

const CProfile& CFontManagerWnd::GetProfile() const
{
    static const CProfile none;  // no root: reads give defaults, writes fail
    if (m_pProfile) return *m_pProfile;
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfile() : none;
}

HWND CFontManagerWnd::GetDialogOwner() const
{
    // Owned by the main window, the font dialog keeps the whole program disabled while it runs.
    if (m_hDialogOwner) return m_hDialogOwner;
    return AfxGetMainWnd()->GetSafeHwnd();
}

FontChooserFn CFontManagerWnd::SetFontChooser(FontChooserFn chooser)
{
    FontChooserFn previous = g_chooseFont;
    g_chooseFont = chooser ? chooser : ChooseFontA;
    return previous;
}
