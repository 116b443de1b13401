#pragma once
// A long session of the real main window, as a user drives it: genre switches on the file list's
// tabs, preview thumbnail runs of the image genre switched away from while the worker runs, the
// button bar's panel toggles and folder searches through its Search button, all as posted mouse
// clicks, with the window's messages running in between. Next to it the counts of what the
// process holds: GDI objects, USER objects and kernel handles. The long-session benchmark
// (health_session.cpp) prints them; its test asserts they come back.
#include "app/FrameLinks.h"
#include "app/KYZLApp.h"
#include "app/SiblingRegistry.h"
#include "app/MainFrame.h"
#include "controls/SkinButton.h"
#include "controls/SortHeaderCtrl.h"
#include "framework/Pump.h"
#include "library/SearchResultStore.h"
#include "panes/ExplorerView.h"
#include "panes/FileListDlg.h"
#include "panes/GenreState.h"
#include "panes/ImageView.h"
#include "panes/MediaListState.h"
#include "panes/PaneNotify.h"
#include "res/filelist.h"
#include "shell/ButtonBarLogic.h"
#include "shell/MenuView.h"
#include "shell/ShellLinks.h"
#include "tools/ResourceCounts.h"
#include <functional>
#include <stdio.h>
#include <string>
#include <vector>

namespace health {

// Runs the window's messages until `done` or the time is up; TRUE when done.
template <class Done> bool RunUntil(Done done, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > timeoutMs) return false;
        AfxPumpMessagesFor(10);
    }
    return true;
}

// The session on the program's main window (made as the program makes it, its panes real).
class Session {
public:
    explicit Session(CMainFrame* frame) : m_frame(frame) {}

    CImageView* FileListView() const { return dynamic_cast<CImageView*>(m_frame->GetImageView()); }
    CFileListDlg* FileListPanel() const
    {
        CImageView* view = FileListView();
        return view ? view->GetPanel() : nullptr;
    }
    CMenuView* ButtonBar() const { return dynamic_cast<CMenuView*>(m_frame->GetMenuView()); }
    CExplorerView* FolderTree() const { return dynamic_cast<CExplorerView*>(m_frame->GetExplorerView()); }

    // The folder the searches walk, checked in the folder tree (a path ending in a backslash);
    // the bar's Search button follows, as after a click on the folder's check box.
    bool CheckSearchFolder(const char* folder)
    {
        CExplorerView* tree = FolderTree();
        if (!tree || !tree->GetPanel().m_tree.CheckFolderByPath(folder)) return false;
        m_frame->UpdateSearchButton();
        return true;
    }

    // A click on a window's middle as the mouse gives it (moved over, pressed, released), then
    // its messages run.
    static void Click(CWnd* w)
    {
        if (!w || !w->m_hWnd) return;
        CRect r;
        w->GetClientRect(&r);
        for (UINT msg : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
            w->PostMessage(msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(r.Width() / 2, r.Height() / 2));
        AfxPumpMessagesFor(10);
    }

    // The file list's tab of a genre, of the set shown.
    CWnd* GenreTab(int genre) const
    {
        CFileListDlg* panel = FileListPanel();
        if (!panel) return nullptr;
        CSkinButton* large = panel->GetTabGroup(TRUE).GetButton(genre);
        if (large && large->m_hWnd && large->IsWindowVisible()) return large;
        return panel->GetTabGroup(FALSE).GetButton(genre);
    }

    // The file list shows the genre and the album pane has followed (both sides of the switch
    // are over, as they are before a user's next click).
    static bool IsGenreShown(int genre)
    {
        return g_nCurGenre == genre && g_nAlbumGenre == genre && g_nGenreSyncState == 0 && !g_bGenreSwitchPending;
    }

    // A click on a genre's tab, waited for to the end of the switch.
    bool ShowGenre(int genre, const char* what, int step)
    {
        Click(GenreTab(genre));
        return RunUntil([&] { return IsGenreShown(genre); }, 15000) || Fail(what, step);
    }

    // `n` genre switches on the file list's tabs: image, video, music, image, ...
    bool SwitchGenres(int n)
    {
        for (int i = 0; i < n; ++i)
            if (!ShowGenre((i + 1) % GENRE_COUNT, "a genre switch", i)) return false;
        return true;
    }

    // `n` preview runs: the image genre shown as thumbnails, and while the worker makes them the
    // music tab clicked (back to the detail view; the worker ends by itself).
    bool RunPreviews(int n)
    {
        CFileListDlg* panel = FileListPanel();
        if (!panel) return Fail("the preview (no file list)", 0);
        for (int i = 0; i < n; ++i) {
            if (!ShowGenre(GENRE_IMAGE, "the image tab", i)) return false;
            panel->PostMessage(WM_COMMAND, ID_FILES_VIEW_PREVIEW, 0);
            // Mid-run: a few thumbnails made (the list's images beyond its placeholder), more to come.
            auto made = [&] {
                HIMAGELIST images = ListView_GetImageList(panel->CurrentList().m_hWnd, LVSIL_NORMAL);
                return images ? ImageList_GetImageCount(images) - 1 : 0;
            };
            if (!RunUntil([&] { return g_nViewMode == VIEW_MODE_PREVIEW && (made() >= 3 || !panel->IsThumbnailWorkerRunning()); },
                          10000))
                return Fail("the thumbnail worker's start", i);
            if (panel->IsThumbnailWorkerRunning()) ++m_previewsStopped;
            // The first click on another tab ends the preview (the detail view again; the
            // worker ends by itself); when the genre stayed, a second click switches it.
            Click(GenreTab(GENRE_MUSIC));
            if (!RunUntil([&] { return g_nViewMode != VIEW_MODE_PREVIEW && !panel->IsThumbnailWorkerRunning(); }, 10000))
                return Fail("the thumbnail worker's end", i);
            if (!IsGenreShown(GENRE_MUSIC) && !RunUntil([] { return IsGenreShown(GENRE_MUSIC); }, 1000) &&
                !ShowGenre(GENRE_MUSIC, "the switch away from the preview", i))
                return false;
        }
        return true;
    }

    // `n` clicks on the bar's panel toggles, two on each in turn: the play list's, then the
    // configuration's, ... (each click shows its panel, or hides it when it was shown).
    bool TogglePanels(int n)
    {
        CMenuView* bar = ButtonBar();
        if (!bar) return Fail("the panel toggles (no bar)", 0);
        for (int i = 0; i < n; ++i) {
            bool playList = (i / 2) % 2 == 0;
            auto shown = [&] { return playList ? bar->IsPlayListShown() : bar->IsConfigShown(); };
            BOOL before = shown();
            Click(bar->GetButton(bar->IsNormalSetShown() != FALSE, playList ? BAR_PLAYLIST : BAR_CONFIG));
            if (!RunUntil([&] { return shown() != before; }, 5000)) return Fail("a panel toggle", i);
        }
        return true;
    }

    // `n` folder searches through the bar's Search button, each waited for to its end: the
    // walk's end announced (a small folder's walk may be over before the click's messages are),
    // its results taken into the album, search mode left.
    bool RunSearches(int n)
    {
        CMenuView* bar = ButtonBar();
        if (!bar) return Fail("the search (no bar)", 0);
        s_searchesEnded = 0;
        HHOOK hook = ::SetWindowsHookExA(WH_GETMESSAGE, WatchSearchEnd, nullptr, ::GetCurrentThreadId());
        bool ok = true;
        for (int i = 0; ok && i < n; ++i) {
            Click(bar->GetButton(bar->IsNormalSetShown() != FALSE, BAR_SEARCH));
            ok = RunUntil([&] { return s_searchesEnded > i; }, 60000) || Fail("a search's end", i);
            ok = ok && (RunUntil([&] { return !g_bSearching && !GetFrameLinks().search->IsSearchRunning(FolderTree()) && !g_bSearchMode; },
                                 60000) ||
                        Fail("the album mode after a search", i));
            AfxPumpMessagesFor(50);
        }
        ::UnhookWindowsHookEx(hook);
        return ok;
    }

    // The state the counts are compared in: no panel shown in the property pane, the music list
    // in front, every message run.
    bool Settle()
    {
        CMenuView* bar = ButtonBar();
        if (!bar) return Fail("settling (no bar)", 0);
        for (int index : {BAR_PLAYLIST, BAR_CONFIG}) {
            auto shown = [&] { return index == BAR_PLAYLIST ? bar->IsPlayListShown() : bar->IsConfigShown(); };
            if (!shown()) continue;
            Click(bar->GetButton(bar->IsNormalSetShown() != FALSE, index));
            if (!RunUntil([&] { return !shown(); }, 5000)) return Fail("closing a panel", 0);
        }
        if (!IsGenreShown(GENRE_MUSIC) && !ShowGenre(GENRE_MUSIC, "settling on the music list", 0)) return false;
        RunUntil([] { return false; }, 200);
        return true;
    }

    int PreviewsStopped() const { return m_previewsStopped; }
    const std::string& Failure() const { return m_failure; }

private:
    static inline int s_searchesEnded = 0;
    static LRESULT CALLBACK WatchSearchEnd(int code, WPARAM wParam, LPARAM lParam)
    {
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && m->message == WM_VIEW_NOTIFY && m->wParam == VN_SEARCH_FINISHED &&
            dynamic_cast<CExplorerPanelDlg*>(CWnd::FromHandlePermanent(m->hwnd)))
            ++s_searchesEnded;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    bool Fail(const char* what, int step)
    {
        m_failure = std::string(what) + " did not come (step " + std::to_string(step + 1) + ")";
        return false;
    }

    CMainFrame* m_frame;
    int m_previewsStopped = 0;
    std::string m_failure;
};

// Pictures for the image genre's thumbnails: `count` 24-bit bitmaps of 96 x 64 pixels, each with
// its own colours, named pic000.bmp... in `folder` (which must exist).
inline bool WritePictures(const std::string& folder, int count)
{
    const int w = 96, h = 64, stride = w * 3;
    for (int i = 0; i < count; ++i) {
        BITMAPFILEHEADER file = {};
        BITMAPINFOHEADER info = {};
        info.biSize = sizeof info;
        info.biWidth = w;
        info.biHeight = h;
        info.biPlanes = 1;
        info.biBitCount = 24;
        info.biSizeImage = stride * h;
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = file.bfOffBits + info.biSizeImage;
        std::vector<BYTE> pixels(info.biSizeImage);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                BYTE* p = &pixels[y * stride + x * 3];
                p[0] = (BYTE)(x * 2 + i * 7);
                p[1] = (BYTE)(y * 3 + i * 13);
                p[2] = (BYTE)(i * 29);
            }
        char name[32];
        snprintf(name, sizeof name, "\\pic%03d.bmp", i);
        HANDLE f = ::CreateFileA((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE) return false;
        DWORD wrote = 0;
        BOOL ok = ::WriteFile(f, &file, sizeof file, &wrote, nullptr) && ::WriteFile(f, &info, sizeof info, &wrote, nullptr) &&
                  ::WriteFile(f, pixels.data(), (DWORD)pixels.size(), &wrote, nullptr);
        ::CloseHandle(f);
        if (!ok) return false;
    }
    return true;
}

// One phase of the long session and the counts after it.
struct PhaseCounts {
    std::string name;
    int steps = 0;
    ResourceCounts after;
    double seconds = 0;  // how long the phase took
};

struct SessionReport {
    ResourceCounts start;            // after the warm-up, before the first phase
    std::vector<PhaseCounts> phases;
    std::string failure;             // empty when every step came
    int previewsStopped = 0;
    int messageBoxes = 0;            // answered on the user's behalf
};

struct SessionPlan {
    int genreSwitches = 200;
    int previewRuns = 50;
    int panelToggles = 50;
    int searches = 20;
    int pictures = 40;
};

// The whole long session: a fresh folder under the temporary folder holding the program's data
// folder (its current folder meanwhile) and a media folder of pictures; the program started as
// its entry starts it (as after an earlier run, no first-start offer); the media folder checked
// in the folder tree; a warm-up of one of each step (one search fills the albums); then the
// phases, the counts taken before and after each; the program closed without saving and the
// folder removed. `progress` hears of each phase as it ends.
inline SessionReport RunLongSession(const SessionPlan& plan, const std::function<void(const PhaseCounts&)>& progress)
{
    SessionReport report;
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    char unique[32];
    snprintf(unique, sizeof unique, "kyzl_health_%lu", ::GetCurrentProcessId());
    const std::string root = std::string(temp) + unique, data = root + "\\data", media = root + "\\media";
    ::CreateDirectoryA(root.c_str(), nullptr);
    ::CreateDirectoryA(data.c_str(), nullptr);
    ::CreateDirectoryA(media.c_str(), nullptr);
    char saved[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, saved);
    ::SetCurrentDirectoryA(data.c_str());
    const DWORD firstExec = ReadFirstExec();
    WriteFirstExec(1);
    AfxMessageBoxHook oldHook = AfxSetMessageBoxHook([&](HWND, LPCSTR, LPCSTR, UINT type) {
        ++report.messageBoxes;
        return (type & 0xF) == MB_OK ? IDOK : IDNO;
    });

    InstallShellLinks(GetFrameLinks());
    {
        CKYZLApp app;
        CMainFrame* frame = nullptr;
        if (!WritePictures(media, plan.pictures))
            report.failure = "the pictures could not be written";
        else if (!app.InitInstance() || !(frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd)))
            report.failure = "the program did not start";
        if (frame) {
            Session session(frame);
            RunUntil([] { return false; }, 200);
            bool ok = session.CheckSearchFolder((media + "\\").c_str());
            if (!ok) report.failure = "the media folder could not be checked";
            ok = ok && session.RunSearches(1) && session.SwitchGenres(3) && session.RunPreviews(1) &&
                 session.TogglePanels(4) && session.Settle();
            report.start = CountResources();
            const struct {
                const char* name;
                int steps;
                bool (Session::*run)(int);
            } phases[] = {
                {"genre switches", plan.genreSwitches, &Session::SwitchGenres},
                {"preview runs started and stopped", plan.previewRuns, &Session::RunPreviews},
                {"panel toggles", plan.panelToggles, &Session::TogglePanels},
                {"searches", plan.searches, &Session::RunSearches},
            };
            for (const auto& p : phases) {
                if (!ok) break;
                DWORD started = ::GetTickCount();
                ok = (session.*p.run)(p.steps) && session.Settle();
                PhaseCounts counts{p.name, p.steps, CountResources(), (::GetTickCount() - started) / 1000.0};
                report.phases.push_back(counts);
                if (progress) progress(counts);
            }
            if (!ok && report.failure.empty()) report.failure = session.Failure();
            report.previewsStopped = session.PreviewsStopped();
            if (app.m_pMainWnd) app.m_pMainWnd->SendMessage(WM_CLOSE);
        }
        app.ExitInstance();
        MSG m;
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    }

    AfxSetMessageBoxHook(oldHook);
    WriteFirstExec(firstExec == (DWORD)-1 ? 0 : firstExec);
    ::SetCurrentDirectoryA(saved);
    for (const std::string& folder : {data, media}) {
        WIN32_FIND_DATAA fd;
        HANDLE h = ::FindFirstFileA((folder + "\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ::DeleteFileA((folder + "\\" + fd.cFileName).c_str());
            } while (::FindNextFileA(h, &fd));
            ::FindClose(h);
        }
        ::RemoveDirectoryA(folder.c_str());
    }
    ::RemoveDirectoryA(root.c_str());
    return report;
}

}  // namespace health
