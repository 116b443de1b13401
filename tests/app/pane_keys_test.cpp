// ctest: lock
// Ctrl with an arrow key is a hot key of the host program, whichever pane has the keyboard: in
// the main frame as the program makes it (the button bar, the album pane, the folder-tree pane,
// the file-list pane, the dock pane and the property pane with either panel all real), the key
// reaches the host (the sibling stand-in, a real second process) as its command, and nothing in
// the program moves: not the window number, not the pane's current item or rows, not the
// keyboard focus. Window titles and the mouse-free key state are global, hence the lock.
#include "FrameTestUtil.h"
#include "../panes/PaneTestUtil.h"
#include "SiblingProcess.h"
#include "framework/Pump.h"
#include "library/MediaLibrary.h"
#include "library/PlayListStore.h"
#include "panes/AlbumGroupDlg.h"
#include "panes/FileListBook.h"
#include "panes/FileListDlg.h"
#include "panes/GenreState.h"
#include "panes/MediaListState.h"
#include "shell/PlayListDlg.h"
#include "res/hotkeys.h"
#include <functional>

using testing_support::RecordField;
using testing_support::SiblingProcess;

namespace {

using namespace frame_test;

// A menu that some pane would open on the key is shut at once, so a wrong answer fails instead
// of waiting in the menu's loop.
HHOOK g_menuHook = nullptr;
// A WH_CALLWNDPROC hook sees a sent message before its window procedure does. WM_INITMENUPOPUP is
// sent, not posted, just before a popup is shown, so EndMenu here closes the menu and its modal
// loop returns without input from a user.
LRESULT CALLBACK EndAnyMenu(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The code is tested first because lParam points to a CWPSTRUCT for HC_ACTION; the short
    // circuit keeps the message from being read otherwise.
    if (code == HC_ACTION && m->message == WM_INITMENUPOPUP) ::EndMenu();
    return ::CallNextHookEx(g_menuHook, code, wParam, lParam);
}

// The songs differ in file name alone; folder, extension, library and drive are the same for each.
CMediaFileEntry Song(const char* name)
{
    CMediaFileEntry e;
    CopyFieldText(e.szFileName, name);
    CopyFieldText(e.szFolder, "C:\\Music");
    CopyFieldText(e.szExt, "MP3");
    CopyFieldText(e.szLibrary, "My Music");
    e.cDrive = 'C';
    return e;
}

class PaneKeysTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // The panes named here must be chosen before Start() builds the frame, because the
        // accessors below cast to their real classes.
        UseRealParts(kRealAlbumPane | kRealFileList | kRealButtonBar | kRealFolderTree | kRealPropertyPane);
        ResetMediaLibrary();
        SetDataFolder(dataFolder.Path());
        g_bSearching = 0;
        g_bSearchMode = FALSE;
        g_nGenreSyncState = 0;
        // The hook is limited to this thread, which also creates the frame, so the host's process
        // is not affected.
        g_menuHook = ::SetWindowsHookExA(WH_CALLWNDPROC, EndAnyMenu, nullptr, ::GetCurrentThreadId());
    }
    void TearDown() override
    {
        ::UnhookWindowsHookEx(g_menuHook);
        g_menuHook = nullptr;
        FrameFixture::TearDown();
        CPlayListStore().FreeAllPlayLists();
        ResetMediaLibrary();
        SetDataFolder(nullptr);
    }

    // The key pressed with Ctrl held, as the keyboard gives it to the window with the focus.
    void PressWithCtrl(HWND target, UINT vk)
    {
        // SetKeyboardState changes the key table of the calling thread, and GetKeyState reads that
        // table while a message is handled. The high bit, 0x80, means the key is down. Both the
        // general and the left Ctrl entries are set, so a handler may ask for either.
        BYTE state[256] = {};
        state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
        ::SetKeyboardState(state);
        ::PostMessageA(target, WM_KEYDOWN, vk, 1);
        // The key was posted, so it is handled in here; Ctrl has to stay down until this returns.
        // Clearing the table earlier would deliver a plain arrow key.
        AfxPumpMessagesFor(60);
        BYTE none[256] = {};
        ::SetKeyboardState(none);
    }
    CMenuView* bar() { return dynamic_cast<CMenuView*>(frame->GetMenuView()); }
    CAlbumGroupDlg* album()
    {
        // The cast gives null when the pane is missing or is not of the real class, and the caller
        // then gets null instead of a panel.
        CFileManagerView* v = dynamic_cast<CFileManagerView*>(frame->GetFileManagerView());
        return v ? v->GetPanel() : nullptr;
    }
    CFileListDlg* files()
    {
        CImageView* v = dynamic_cast<CImageView*>(frame->GetImageView());
        return v ? v->GetPanel() : nullptr;
    }
    CPropertyView* property() { return dynamic_cast<CPropertyView*>(frame->GetPropertyView()); }
};

// What a case looks at: the window the key is pressed in, and the state the key must leave as it
// was (besides the window number and the focus).
struct KeyCase {
    // setUp gives the pane its window number and the focus and returns the window; state writes
    // what must not change as one string, so a failure prints both versions in readable form.
    const char* what;
    std::function<HWND()> setUp;
    std::function<std::string()> state;
};

std::string Num(long long n) { return std::to_string(n); }

// Four rows with row 1 selected and focused, unscrolled, give "rows 4 focus 1 sel 1 top 0".
// Without a focused row the focus is -1, and without a selection nothing follows "sel".
std::string ListState(CListCtrl& list)
{
    std::string s = "rows " + Num(list.GetItemCount()) + " focus " + Num(list.GetNextItem(-1, LVNI_FOCUSED)) + " sel";
    for (int r = list.GetNextItem(-1, LVNI_SELECTED); r >= 0; r = list.GetNextItem(r, LVNI_SELECTED)) s += " " + Num(r);
    return s + " top " + Num(list.GetTopIndex());
}

TEST_F(PaneKeysTest, CtrlWithAnArrowReachesTheHostFromEveryPaneAndMovesNothing)
{
    Start();
    frame->MoveWindow(0, 0, 980, 740);
    testing_support::PumpFor(50);
    SiblingProcess host;
    testing_support::SiblingStart how;
    how.title = "PaneKeysTestHost";
    ASSERT_TRUE(host.Start(how));
    g_hHostWnd = host.Window();
    // The songs go into both the album and the play list. With four rows, row 1 has neighbours
    // above and below, so a stray Up or Down would show in the list's state.
    for (const char* n : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) {
        ASSERT_TRUE(AddRecordToAlbum(GENRE_MUSIC, Song(n)));
        AddToPlayList(GENRE_MUSIC, Song(n));
    }
    files()->SelectGenreTab(GENRE_MUSIC);
    dynamic_cast<CImageView*>(frame->GetImageView())->ShowGroupInList("");
    pane_test::PumpPending();

    // Key and command number expected at the host. The high word 1 in wparam marks an accelerator:
    // for Left, MAKEWPARAM(32787, 1) is 65536 + 32787 = 98323.
    const struct {
        UINT vk;
        UINT id;
    } keys[] = {{VK_LEFT, 32787}, {VK_RIGHT, 32786}, {VK_UP, 32794}, {VK_DOWN, 32795}};
    // The order matters: the lambdas run one after another on the same frame, and what a case
    // opens stays for the next. The play-list buttons case relies on the panel opened by the case
    // before it.
    const std::vector<KeyCase> cases = {
        {"button bar", [&] {
             frame->SetWindowNo(0);
             frame->m_nCurBarButton = 2;
             bar()->SetFocus();
             return bar()->m_hWnd;
         },
         [&] { return "bar button " + Num(frame->m_nCurBarButton); }},
        {"album pane's genre bar", [&] {
             frame->SetWindowNo(1);
             album()->SetFocus();
             return album()->m_hWnd;
         },
         [&] { return "genre " + Num(g_nAlbumGenre) + " item " + Num(frame->m_nCurItem); }},
        {"album tree", [&] {
             frame->SetWindowNo(2);
             album()->CurrentTree().SetFocus();
             return album()->CurrentTree().m_hWnd;
         },
         [&] { return "genre " + Num(g_nAlbumGenre) + " " + ListState(album()->CurrentTree()); }},
        {"folder tree", [&] {
             CFolderTreeCtrl& tree = dynamic_cast<CExplorerView*>(frame->GetExplorerView())->GetPanel().m_tree;
             frame->SetWindowNo(3);
             tree.SelectItem(tree.GetRootItem());
             tree.SetFocus();
             return tree.m_hWnd;
         },
         [&] {
             CFolderTreeCtrl& tree = dynamic_cast<CExplorerView*>(frame->GetExplorerView())->GetPanel().m_tree;
             HTREEITEM caret = tree.GetSelectedItem();
             // Left and Right normally collapse and expand a tree item, so the expansion and item
             // count are recorded beside the caret. -1 stands for no caret item.
             return "caret " + Num((long long)(UINT_PTR)caret) + " items " + Num(tree.GetCount()) + " expanded " +
                    Num(caret ? (tree.GetItemState(caret, TVIS_EXPANDED) & TVIS_EXPANDED) : -1) + " checked " +
                    Num(caret ? tree.IsItemChecked(caret) : -1);
         }},
        {"file-list tabs", [&] {
             frame->SetWindowNo(4);
             files()->SetFocus();
             return files()->m_hWnd;
         },
         [&] { return "genre " + Num(g_nCurGenre); }},
        {"file list", [&] {
             frame->SetWindowNo(6);
             CFileListCtrl& list = files()->GetList(GENRE_MUSIC);
             // Clearing first leaves row 1 as the sole selected row, whatever was selected before.
             DeselectAllRows(list);
             list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
             list.SetFocus();
             return list.m_hWnd;
         },
         [&] { return "genre " + Num(g_nCurGenre) + " " + ListState(files()->GetList(GENRE_MUSIC)); }},
        {"dock pane", [&] {
             // The focus is in the dock pane while the window number is 0, the button bar's, so
             // the bar's current button is the state to watch.
             frame->ShowDockRow();
             frame->SetWindowNo(0);
             frame->m_nCurBarButton = 2;
             frame->GetDockView()->SetFocus();
             return frame->GetDockView()->m_hWnd;
         },
         [&] { return "bar button " + Num(frame->m_nCurBarButton); }},
        {"play list", [&] {
             // The button is clicked just when the play-list panel is not there yet.
             if (!property() || !property()->GetPlayListPanel()) pane_test::ClickMiddle(bar()->GetButton(true, BAR_PLAYLIST));
             CPlayListCtrl& list = property()->GetPlayListPanel()->GetList();
             frame->SetWindowNo(9);
             DeselectAllRows(list);
             list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
             list.SetFocus();
             return list.m_hWnd;
         },
         [&] {
             CPlayListCtrl& list = property()->GetPlayListPanel()->GetList();
             std::string boxes;
             // One character per row, so a changed check mark shows even if selection and
             // scrolling stay the same.
             for (int r = 0; r < list.GetItemCount(); ++r) boxes += list.GetCheck(r) ? "x" : "-";
             return ListState(list) + " " + boxes;
         }},
        {"play-list panel's buttons", [&] {
             CPlayListDlg* panel = property()->GetPlayListPanel();
             frame->SetWindowNo(10);
             panel->SetButtonFocus(TRUE, 1);
             panel->SetFocus();
             return panel->m_hWnd;
         },
         [&] { return "button " + Num(property()->GetPlayListPanel()->GetFocusedButton()); }},
        {"configuration panel", [&] {
             pane_test::ClickMiddle(bar()->GetButton(true, BAR_CONFIG));
             CWnd* panel = property()->GetConfigPanel()->GetPanelWindow();
             frame->SetWindowNo(7);
             panel->SetFocus();
             return panel->m_hWnd;
         },
         [&] { return "tab " + Num(property()->GetConfigPanel()->GetCurrentTab()); }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        HWND target = c.setUp();
        ASSERT_NE(target, nullptr);
        // Messages left over from the set-up are handled before the snapshot; otherwise their
        // effects could be blamed on the key.
        pane_test::PumpPending();
        const std::string before = c.state();
        const int windowNo = frame->GetWindowNo();
        const HWND focus = ::GetFocus();
        for (const auto& k : keys) {
            SCOPED_TRACE(k.vk);
            // Earlier panes already caused the same four commands. Counting the host's lines
            // before the press makes the wait below look past those.
            size_t from = host.Lines().size();
            // GetFocus returns null when this thread has no focus window; the key then goes to the
            // window the set-up returned.
            PressWithCtrl(::GetFocus() ? ::GetFocus() : target, k.vk);
            EXPECT_TRUE(host.WaitForLine(testing_support::RecordWhere(
                                             "msg", {{"name", "WM_COMMAND"}, {"wparam", Num(MAKEWPARAM(k.id, 1))}}),
                                         nullptr, 5000, from))
                << "the host's command";
            // Compared after every key, against the snapshot taken before the first: Left followed
            // by Right cannot cancel out unnoticed.
            EXPECT_EQ(c.state(), before);
            EXPECT_EQ(frame->GetWindowNo(), windowNo);
            EXPECT_EQ(::GetFocus(), focus);
        }
    }
    // The host object ends with this function while the frame lives on until TearDown, so the
    // handle is dropped first.
    g_hHostWnd = nullptr;
}

}  // namespace
