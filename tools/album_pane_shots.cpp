// album_pane_shots OUTDIR: draws the album group pane with the program's skin over a small music
// album, once with each grouping current (drive, extension, library) in the normal size class
// and once in the small one, and saves each as OUTDIR\album-<class>-<grouping>.bmp. The language
// follows the process locale. Run by tools/album-pane-shots.sh, which turns the pictures into PNG
// files.
#include "controls/FontManager.h"
#include "framework/App.h"
#include "library/MediaLibrary.h"
#include "panes/AlbumTables.h"
#include "panes/FileManagerView.h"
#include "panes/GenreState.h"
#include "res/resource.h"
#include "WindowShot.h"
#include <stdio.h>
#include <string>

namespace {
CMediaFileEntry* Song(char drive, const char* name, const char* folder, const char* ext, const char* library)
{
    CMediaFileEntry* e = NewMediaFileEntry();
    e->cDrive = drive;
    CopyFieldText(e->szFileName, name);
    CopyFieldText(e->szFolder, folder);
    CopyFieldText(e->szExt, ext);
    CopyFieldText(e->szLibrary, library);
    return e;
}

// A music album in the drive grouping, written as the program's album file.
void WriteAlbum()
{
    CString mine;
    mine.LoadString(IDS_LIBRARY_MUSIC);
    CAlbumStore().AllocAlbumSets();
    GenreGroupList* drives = GetGenreGroupList(GROUPING_DRIVE, GENRE_MUSIC);
    CFileGroup* c = NewFileGroup("C");
    AppendGroupRecord(c, Song('C', "intro.mp3", "C:\\Music", "MP3", mine));
    AppendGroupRecord(c, Song('C', "rain.wav", "C:\\Music", "WAV", mine));
    AppendGroupRecord(c, Song('C', "live.wma", "C:\\Music\\Live", "WMA", "Jazz"));
    CFileGroup* d = NewFileGroup("D");
    AppendGroupRecord(d, Song('D', "riff.mp3", "D:\\Songs", "MP3", "Rock"));
    AppendGroupRecord(d, Song('D', "solo.mp3", "D:\\Songs", "MP3", "Jazz"));
    CFileGroup* e = NewFileGroup("E");
    AppendGroupRecord(e, Song('E', "demo.ogg", "E:\\Backup", "OGG", "Rock"));
    AppendFileGroup(drives, c);
    AppendFileGroup(drives, d);
    AppendFileGroup(drives, e);
    CGenreFileWriter().SaveGenreFile(GENRE_MUSIC, GROUPING_DRIVE);
    ResetMediaLibrary();
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: album_pane_shots OUTDIR\n");
        return 2;
    }
    std::string out = argv[1];
    CWinApp app("album-pane-shots");
    app.SetRegistryKey("KYZL-shots");
    PrepareShotProgram();
    WriteAlbum();
    int failures = 0;
    const char* groupings[] = {"drive", "ext", "library"};
    // The group each picture shows selected: a drive, an extension, a library.
    const char* groups[] = {"D", "MP3", "Rock"};
    for (int sizeClass : {2, 0}) {
        CWnd host;
        int w = sizeClass == 2 ? 260 : 200, h = sizeClass == 2 ? 330 : 280;
        host.CreateEx(0, AfxChildWndClass(), "Album", WS_POPUP | WS_VISIBLE, 10, 10, w, h, nullptr, nullptr);
        CFileManagerView* view = dynamic_cast<CFileManagerView*>(RUNTIME_CLASS(CFileManagerView)->CreateObject());
        if (!view || !view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, w, h), &host, AFX_IDW_PANE_FIRST))
            return 1;
        CAlbumGroupDlg* panel = view->GetPanel();
        panel->ApplySizeClass(sizeClass);
        panel->EnableGroupNotify(TRUE);
        panel->RefreshCurrentList();
        for (int kind = 0; kind < 3; ++kind) {
            CAlbumGroupListCtrl& tree = panel->CurrentTree();
            CTreeGridNode* node = tree.FindNodeByText(tree.m_roots[kind], groups[kind]);
            if (!node) node = tree.m_roots[kind];
            tree.SelectNode(node);
            tree.OnItemSelected(node->m_pInfo);
            tree.SetFocus();
            host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Pump();
            std::string path = out + "\\album-" + (sizeClass == 2 ? "normal" : "small") + "-" + groupings[kind] + ".bmp";
            if (!SaveWindow(host.m_hWnd, path)) ++failures;
        }
        view->DestroyWindow();
        host.DestroyWindow();
        ResetMediaLibrary();
    }
    g_fontManager.DestroySettings();
    return failures ? 1 : 0;
}
