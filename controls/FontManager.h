#pragma once
#include "controls/FontSettings.h"
#include "framework/Wnd.h"
#include <vector>

// The program font as every window takes it (WM_SETFONT, header and combo painting): a copy of
// the font manager's handle. It never owns the handle, so it never deletes it.
class CSharedFont : public CFont {
public:
    CSharedFont() = default;
    ~CSharedFont() override { m_hObject = nullptr; }
    void SetHandle(HFONT font) { m_hObject = font; }
    // Not for this object: the handle belongs to the font settings.
    BOOL DeleteObject() = delete;
    BOOL Attach(HGDIOBJ) = delete;
    HGDIOBJ Detach() = delete;
};

// A pane (or any other part of the window) that lays out text in the program font and takes it
// again whenever it changes: the album group, folder tree, file-list and property panes.
class IProgramFontUser {
public:
    virtual void ApplyProgramFont(CFont* font) = 0;

protected:
    ~IProgramFontUser() = default;
};

// Shows the standard font dialog; the seam lets tests answer in its place.
typedef BOOL (*FontChooserFn)(CHOOSEFONTA* choice);

// The one font manager of the program (g_fontManager): keeps the font settings, makes the GDI
// font of the class in force, publishes it as g_sharedFont and hands it to every registered
// window and pane when it changes. It is a window object that never creates a window.
class CFontManagerWnd : public CWnd {
    DECLARE_DYNAMIC(CFontManagerWnd)
public:
    CFontManagerWnd() = default;
    ~CFontManagerWnd() override;
    CFontManagerWnd(const CFontManagerWnd&) = delete;
    CFontManagerWnd& operator=(const CFontManagerWnd&) = delete;

    // Start-up, in this order, before the frame's window exists.
    void CreateSettings();
    void LoadFontType();    // class in force := class selected := "FontType" (clamped)
    void LoadSettings();    // defaults from the system, missing sections written, sections read
    BOOL CreateCurrentFont();
    // Shut-down: g_sharedFont lets go of the handle, then the settings and their font go.
    void DestroySettings();

    CFontSettings* GetSettings() const { return m_pSettings; }
    // g_sharedFont := the settings' font handle.
    void PublishSharedFont();

    // Font page of the configuration panel.
    int GetCurrentSizeClass() const;
    LOGFONTA* SelectSizeClass(int sizeClass);  // the edited LOGFONT of that class
    // The font dialog over the main window, starting from the edited font of the class in force;
    // TRUE when the user chose a font (it becomes the normal class, small and big follow).
    BOOL ChooseUserFont();
    void RestoreDefaults();
    BOOL IsModified() const;

    // Apply: the selected class comes into force, then the font is made again, saved with
    // "FontType", counted as applied and handed to every window and pane; the font it replaces
    // is deleted only after that.
    void ApplySelectedSizeClass();
    BOOL RecreateFontAndSave();

    // Windows that take the program font by WM_SETFONT whenever it changes, and panes that lay
    // themselves out again. A destroyed window is dropped when its turn comes.
    void AddFontWindow(HWND wnd);
    void RemoveFontWindow(HWND wnd);
    void AddFontUser(IProgramFontUser* user);
    void RemoveFontUser(IProgramFontUser* user);
    // PublishSharedFont, then WM_SETFONT (redraw) to every window and ApplyProgramFont to every
    // pane.
    void RepublishFont();

    // The profile holding the font sections: the application's unless one is given.
    void SetProfile(const CProfile* profile) { m_pProfile = profile; }
    const CProfile& GetProfile() const;
    // The window that owns the font dialog: the main window unless one is given.
    void SetDialogOwner(HWND owner) { m_hDialogOwner = owner; }
    HWND GetDialogOwner() const;
    static FontChooserFn SetFontChooser(FontChooserFn chooser);

private:
    CFontSettings* m_pSettings = nullptr;
    const CProfile* m_pProfile = nullptr;
    HWND m_hDialogOwner = nullptr;
    bool m_bChoosing = false;
    std::vector<HWND> m_fontWindows;
    std::vector<IProgramFontUser*> m_fontUsers;
};

extern CSharedFont g_sharedFont;
extern CFontManagerWnd g_fontManager;
