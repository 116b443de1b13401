// config_panel_shots OUTDIR: draws the configuration panel with the program's skin, once per
// tab (music, image, video, fonts) in the normal and in the small size class, and saves each as
// OUTDIR\config-<class>-<tab>.bmp. The language follows the process locale. Run by
// tools/config-panel-shots.sh, which turns the pictures into PNG files.
#include "controls/FontManager.h"
#include "framework/App.h"
#include "library/DataFiles.h"
#include "shell/ConfigDlg.h"
#include "shell/ConnectionPrograms.h"
#include "WindowShot.h"
#include <stdio.h>
#include <string>
#include <vector>

namespace {
struct ShotFrame : IConfigFrame {
    int sizeClass = 2;
    BOOL IsConfigChanged() override { return FALSE; }
    void SetConfigChanged(BOOL) override {}
    int GetWindowNo() override { return 0; }
    void SetWindowNo(int) override {}
    void ShowStatusMessage(UINT, int) override {}
    void PublishFont() override {}
    int GetSizeClass() override { return sizeClass; }
    int GetFrameRight() override { return 0; }
};
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: config_panel_shots OUTDIR\n");
        return 2;
    }
    std::string out = argv[1];
    CWinApp app("config-panel-shots");
    app.SetRegistryKey("KYZL-shots");
    PrepareShotProgram();
    CConnectionPrograms programs;
    if (programs.GetCount(0) == 0) {
        programs.Add(0, "Player", "C:\\Programs\\Player.exe");
        programs.Add(2, "Movies", "C:\\Programs\\Movies.exe");
    }
    ShotFrame frame;
    SetConfigFrame(&frame);
    int failures = 0;
    const char* tabs[] = {"music", "image", "video", "fonts"};
    for (int sizeClass : {2, 0}) {
        frame.sizeClass = sizeClass;
        CWnd host;
        int w = sizeClass == 2 ? 430 : 330, h = sizeClass == 2 ? 300 : 240;
        host.CreateEx(0, AfxChildWndClass(), "Configuration", WS_POPUP | WS_VISIBLE, 10, 10, w, h, nullptr, nullptr);
        CConfigDlg panel;
        panel.CreatePanel(&host, CRect(0, 0, w, h));
        for (int tab = 0; tab < 4; ++tab) {
            panel.SelectTab(tab);
            panel.HighlightTab(FALSE);
            panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Pump();
            std::string path = out + "\\config-" + (sizeClass == 2 ? "normal" : "small") + "-" + tabs[tab] + ".bmp";
            if (!SaveWindow(host.m_hWnd, path)) ++failures;
        }
        panel.DestroyPanel();
        host.DestroyWindow();
    }
    SetConfigFrame(nullptr);
    g_fontManager.DestroySettings();
    return failures ? 1 : 0;
}
