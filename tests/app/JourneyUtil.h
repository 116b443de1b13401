#pragma once
// The real KYZL.exe as a user meets it: its panes found by their ids from outside, clicks and
// keys posted to them, its data files read from its folder. Shared by the journey tests.
#include "ByteFixture.h"
#include "FixtureDrive.h"
#include "KyzlProcess.h"
#include "OwnDesktop.h"
#include "ProgramDriver.h"
#include "SiblingProcess.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "framework/String.h"
#include "panes/FileListBook.h"
#include "panes/FileListCtrl.h"
#include "res/filelist.h"
#include "res/hotkeys.h"
#include "res/playlist.h"
#include "res/resource.h"
#include "shell/ButtonBarLogic.h"
#include "tests/panes/FileListTestUtil.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace journey {

// A journey's keys, focus and activation stay on a desktop of the test program's own (the
// programs it starts run there too): no test program running beside it takes the focus away.
inline const bool ownDesktop = testing_support::UseOwnDesktop();

// The program's settings key under HKEY_CURRENT_USER.
inline constexpr char kProgramKey[] = "Software\\TARNWICK\\KYZL";


using testing_support::Bytes;
using testing_support::KyzlProcess;
using testing_support::PumpFor;
using testing_support::PumpUntil;

inline std::string Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s.str();
}

// The panes of the program's window.
struct Panes {
    HWND frame = nullptr;
    HWND buttonBar = nullptr;
    HWND albumPane = nullptr;     // the album group pane's view
    HWND folderPane = nullptr;    // the folder tree pane's view
    HWND fileListPane = nullptr;  // the file-list pane's view
    HWND right = nullptr;         // the right column (dock, file list, property pane)

    static Panes Of(HWND frame)
    {
        Panes p;
        p.frame = frame;
        HWND layout = GetDlgItem(frame, 0xE900);
        HWND lower = GetDlgItem(layout, 0xE910);
        p.buttonBar = GetDlgItem(layout, 0xE900);
        HWND left = GetDlgItem(lower, 0xE900);
        p.right = GetDlgItem(lower, 0xE901);
        p.albumPane = GetDlgItem(left, 0xE900);
        p.folderPane = GetDlgItem(left, 0xE910);
        p.fileListPane = GetDlgItem(p.right, 0xE900);
        return p;
    }
    // A button of the bar (of the set the size class shows).
    HWND BarButton(int id) const { return testing_support::FindVisibleDescendant(buttonBar, id); }
    HWND FolderTree() const
    {
        HWND panel = FindWindowExA(folderPane, nullptr, "#32770", nullptr);
        return panel ? FindWindowExA(panel, nullptr, WC_TREEVIEWA, nullptr) : nullptr;
    }
    HWND AlbumTree() const { return testing_support::FindDescendantOfClass(albumPane, WC_LISTVIEWA); }
    HWND FileListPanel() const { return FindWindowExA(fileListPane, nullptr, "#32770", nullptr); }
    HWND FileList(int genre) const
    {
        static const int ids[3] = {FILE_LIST_MUSIC_ID, FILE_LIST_IMAGE_ID, FILE_LIST_VIDEO_ID};
        HWND panel = FileListPanel();
        return panel ? GetDlgItem(panel, ids[genre]) : nullptr;
    }
    HWND FileListButton(int id) const
    {
        HWND panel = FileListPanel();
        return panel ? testing_support::FindVisibleDescendant(panel, id) : nullptr;
    }
    // The property pane (hidden while no panel is open) and the play list in it.
    HWND PropertyPane() const { return GetDlgItem(right, 0xE910); }
    HWND PlayList() const
    {
        HWND pane = PropertyPane();
        return pane && IsWindowVisible(pane) ? testing_support::FindVisibleDescendant(pane, IDC_PLAYLIST) : nullptr;
    }
    HWND PlayListButton(int id) const
    {
        HWND pane = PropertyPane();
        return pane && IsWindowVisible(pane) ? testing_support::FindVisibleDescendant(pane, id) : nullptr;
    }
};

// Starts the program in a data folder of the test's (kept for a later start) and waits until
// its window is shown and idle.
inline void StartIn(KyzlProcess& kyzl, const std::string& folder, Panes* panes)
{
    kyzl.runIn = folder;
    ASSERT_TRUE(kyzl.Start());
    HWND w = kyzl.WaitForShownWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(kyzl.Sync());
    *panes = Panes::Of(w);
}

// The data files the program keeps in its folder.
inline std::vector<std::string> DataFileNames()
{
    return {"ExtFile.Info",  "GenreFile0.Info", "GenreFile1.Info", "GenreFile2.Info",
            "PlayFile0.info", "PlayFile1.info",  "PlayFile2.info"};
}

using DataFiles = std::map<std::string, Bytes>;

// Every data file of a folder that exists, by name.
inline DataFiles ReadDataFiles(const std::string& folder)
{
    DataFiles files;
    for (const std::string& name : DataFileNames()) {
        bool exists = false;
        Bytes bytes = testing_support::ReadWholeFile((folder + "\\" + name).c_str(), &exists);
        if (exists) files[name] = bytes;
    }
    return files;
}

// A genre's own library name ("My Music" and so on, in the language of the resources).
inline std::string LibraryName(int genre)
{
    CString s;
    s.LoadString(IDS_LIBRARY_MUSIC + genre);
    return s.str();
}

// The data files of a start, written into the folder `data`: three songs (made here in the folder
// `songs`) in the music album and its play list, the pictures "pic000.png", "pic001.png" ... of
// the folder `pictures` (the caller's files) in the image album and in no play list, no video;
// the built-in extensions.
inline void WriteSongAndPictureAlbums(const std::string& data, const std::string& songs, const std::string& pictures,
                                      int pictureCount)
{
    ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
    for (const char* name : {"alpha.mp3", "beta.mp3", "gamma.mp3"}) {
        ASSERT_TRUE(testing_support::MakeFixtureEntry(songs.c_str(), name, 1));
        CMediaFileEntry e = file_list_test::Rec(name, songs.c_str(), "MP3", LibraryName(GENRE_MUSIC).c_str(), 1, "");
        e.bChecked = 1;
        ASSERT_TRUE(AddRecordToAlbum(GENRE_MUSIC, e));
        AddToPlayList(GENRE_MUSIC, e);
    }
    for (int i = 0; i < pictureCount; ++i) {
        char name[32];
        wsprintfA(name, "pic%03d.png", i);
        CMediaFileEntry e =
            file_list_test::Rec(name, pictures.c_str(), "PNG", LibraryName(GENRE_IMAGE).c_str(), 1000, "");
        ASSERT_TRUE(AddRecordToAlbum(GENRE_IMAGE, e));
    }
    SetDataFolder(data.c_str());
    for (int genre = 0; genre < GENRE_COUNT; ++genre)
        EXPECT_TRUE(CGenreFileWriter().SaveGenreFile(genre, g_nGroupingMode[genre])) << genre;
    EXPECT_TRUE(CPlayListStore().SavePlayLists());
    EXPECT_TRUE(CExtFileInfo().WriteDefaultExtFile());
    SetDataFolder(nullptr);
    ResetMediaLibrary();
}

// Waits until a save has written every data file (the play-list files come last, so the album
// files are whole once they all exist). Only their names are looked at: a reader holding a file
// open while the program replaces it would make the save fail.
inline bool WaitForSavedDataFiles(KyzlProcess& kyzl, const std::string& folder)
{
    return PumpUntil(
               [&] {
                   for (const std::string& name : DataFileNames())
                       if (GetFileAttributesA((folder + "\\" + name).c_str()) == INVALID_FILE_ATTRIBUTES) return false;
                   return true;
               },
               10000) &&
           kyzl.Sync();
}

// Whether a file's bytes hold a text (any bytes, those of a code page's double-byte characters
// among them).
inline bool Contains(const Bytes& bytes, const std::string& text)
{
    const Bytes needle(text.begin(), text.end());
    return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

// A play-list file without the play times of its records: a load does not take them (they are
// measured again), so the next save writes them empty.
inline Bytes WithoutPlayTimes(Bytes bytes)
{
    const size_t head = 8, record = 2144, playTime = 2120, width = 20;
    for (size_t at = head; at + record <= bytes.size(); at += record)
        std::fill(bytes.begin() + at + playTime, bytes.begin() + at + playTime + width, 0);
    return bytes;
}

inline void ExpectSameFiles(const DataFiles& before, const DataFiles& after)
{
    EXPECT_EQ(before.size(), after.size());
    for (const auto& [name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end()) {
            ADD_FAILURE() << name << " is gone";
            continue;
        }
        if (name.rfind("PlayFile", 0) == 0)
            EXPECT_TRUE(testing_support::SameBytes(WithoutPlayTimes(bytes), WithoutPlayTimes(it->second))) << name;
        else
            EXPECT_TRUE(testing_support::SameBytes(bytes, it->second)) << name;
    }
}

// The tree item whose text begins with the drive's "X:".
inline HTREEITEM DriveItem(HWND tree, char letter)
{
    HTREEITEM h = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    for (; h; h = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)h)) {
        std::string text = testing_support::TreeText(tree, h);
        if (text.size() >= 2 && toupper((unsigned char)text[0]) == letter && text[1] == ':') return h;
    }
    return nullptr;
}

// A point on the item's check box (found by the control's own hit test), in client coordinates.
inline bool TreeCheckBoxPoint(HWND tree, HTREEITEM item, POINT* at)
{
    SendMessageA(tree, TVM_ENSUREVISIBLE, 0, (LPARAM)item);
    RECT label{};
    if (!testing_support::TreeItemRect(tree, item, &label, true)) return false;
    int y = (label.top + label.bottom) / 2;
    for (int x = label.left - 1; x >= 0; --x) {
        if (testing_support::TreeHitTest(tree, POINT{x, y}) == std::make_pair(item, (UINT)TVHT_ONITEMSTATEICON)) {
            *at = POINT{x, y};
            return true;
        }
    }
    return false;
}

inline bool TreeLabelPoint(HWND tree, HTREEITEM item, POINT* at)
{
    SendMessageA(tree, TVM_ENSUREVISIBLE, 0, (LPARAM)item);
    RECT label{};
    if (!testing_support::TreeItemRect(tree, item, &label, true)) return false;
    *at = POINT{label.left + 2, (label.top + label.bottom) / 2};
    return true;
}

// Checks a folder of a fixture drive in the folder tree by clicks: the drive's label opens it,
// then the folder's check box.
inline void CheckFixtureFolder(KyzlProcess& kyzl, const Panes& p, char letter, const char* folder)
{
    HWND tree = p.FolderTree();
    ASSERT_NE(tree, nullptr);
    HTREEITEM drive = DriveItem(tree, letter);
    ASSERT_NE(drive, nullptr) << letter;
    POINT at{};
    ASSERT_TRUE(TreeLabelPoint(tree, drive, &at));
    testing_support::PostClick(tree, at);
    ASSERT_TRUE(kyzl.Sync());
    HTREEITEM item = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (item = testing_support::TreeChild(tree, drive, folder)) != nullptr; }, 10000))
        << folder;
    ASSERT_TRUE(TreeCheckBoxPoint(tree, item, &at));
    testing_support::PostClick(tree, at);
    ASSERT_TRUE(PumpUntil([&] { return testing_support::TreeItemChecked(tree, item); }, 10000)) << folder;
}

// The search has ended and its results are in the albums: the bar's buttons are back and the
// play-list panel is open.
inline bool WaitForSearchEnd(KyzlProcess& kyzl, const Panes& p, DWORD timeoutMs = 60000)
{
    const bool ended = PumpUntil(
        [&] {
            HWND results = p.BarButton(ID_BAR_RESULTS);
            return kyzl.Sync() && results && IsWindowEnabled(results) && p.PlayList();
        },
        timeoutMs);
    if (!ended) {
        HWND results = p.BarButton(ID_BAR_RESULTS);
        ADD_FAILURE() << "no search end: results button " << (results ? IsWindowEnabled(results) ? "enabled" : "disabled" : "missing")
                      << ", play list " << (p.PlayList() ? "open" : "closed") << ", the program "
                      << (kyzl.IsRunning() ? "running" : "gone") << ", showing:\n"
                      << testing_support::DescribeProcessWindows(kyzl.Pid());
    }
    return ended;
}

// Chooses a node of the album tree by a click on its text; the file list then shows its group.
inline void ChooseAlbumNode(KyzlProcess& kyzl, const Panes& p, const std::string& text)
{
    HWND tree = p.AlbumTree();
    ASSERT_NE(tree, nullptr);
    int row = testing_support::ListRowOf(tree, text);
    ASSERT_GE(row, 0) << text;
    if (SendMessageA(tree, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) {
        // Chosen already: another node first, so the click shows the group afresh.
        ChooseAlbumNode(kyzl, p, text == Text(IDS_ROOT_DRIVE) ? Text(IDS_ROOT_EXT) : Text(IDS_ROOT_DRIVE));
        row = testing_support::ListRowOf(tree, text);
        ASSERT_GE(row, 0) << text;
    }
    RECT r{};
    ASSERT_TRUE(testing_support::ListItemRect(tree, row, &r));
    testing_support::PostClick(tree, POINT{r.left + 4, (r.top + r.bottom) / 2});
    ASSERT_TRUE(kyzl.Sync());
    ASSERT_TRUE(PumpUntil([&] { return (SendMessageA(tree, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) != 0; },
                          10000))
        << text;
    ASSERT_TRUE(kyzl.Sync());
}

// The album pane's list of the genre shown.
inline HWND VisibleAlbumTree(const Panes& p) { return testing_support::FindVisibleDescendant(p.albumPane, 0x1001); }

// A click on a row of a list view of the program, by its text.
inline void ClickListRow(HWND list, const std::string& text)
{
    int row = testing_support::ListRowOf(list, text);
    ASSERT_GE(row, 0) << text;
    RECT r{};
    ASSERT_TRUE(testing_support::ListItemRect(list, row, &r));
    testing_support::PostClick(list, POINT{r.left + 4, (r.top + r.bottom) / 2});
}

// The image list a list view of the program takes its rows' large pictures from.
inline HIMAGELIST NormalImages(HWND list)
{
    DWORD_PTR r = 0;
    SendMessageTimeoutA(list, LVM_GETIMAGELIST, LVSIL_NORMAL, 0, SMTO_NORMAL, 10000, &r);
    return (HIMAGELIST)r;
}

// The pictures' tab, the album node given (its group holds `count` pictures) and the file list's
// preview: returns once the thumbnail worker has begun making the thumbnails.
inline void StartPicturePreview(KyzlProcess& kyzl, const Panes& p, const std::string& node, int count,
                                DWORD timeoutMs)
{
    testing_support::PostClickMiddle(p.FileListButton(IDC_FILES_TAB_IMAGE));
    HWND tree = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            tree = VisibleAlbumTree(p);
            return kyzl.Sync() && tree && testing_support::ListRowOf(tree, node) >= 0 &&
                   IsWindowVisible(p.FileList(GENRE_IMAGE));
        },
        timeoutMs));
    ClickListRow(tree, node);
    HWND list = p.FileList(GENRE_IMAGE);
    ASSERT_TRUE(PumpUntil([&] { return testing_support::ListCount(list) == count; }, timeoutMs));
    HIMAGELIST before = NormalImages(list);
    PostMessageA(p.FileListPanel(), WM_COMMAND, ID_FILES_VIEW_PREVIEW, 0);
    // The worker's first act is a new image list for the thumbnails.
    ASSERT_TRUE(PumpUntil([&] { return NormalImages(list) != before; }, timeoutMs)) << "the worker started";
    ASSERT_TRUE(kyzl.Sync());
}

// A point on the check box of a list row (the control's own hit test).
inline bool ListCheckBoxPoint(HWND list, int row, POINT* at)
{
    RECT bounds{};
    if (!testing_support::ListItemRect(list, row, &bounds, LVIR_BOUNDS)) return false;
    int y = (bounds.top + bounds.bottom) / 2;
    for (int x = std::max<int>(bounds.left, 0); x < bounds.right; ++x) {
        auto hit = testing_support::ListHitTest(list, POINT{x, y});
        if (hit.first == row && (hit.second & LVHT_ONITEMSTATEICON)) {
            *at = POINT{x, y};
            return true;
        }
    }
    return false;
}

// Clicks the check box of a list row and waits for the check to change.
inline void ClickRowCheckBox(HWND list, int row)
{
    const bool before = testing_support::ListRowChecked(list, row);
    POINT at{};
    ASSERT_TRUE(ListCheckBoxPoint(list, row, &at)) << row;
    testing_support::PostClick(list, at);
    ASSERT_TRUE(PumpUntil([&] { return testing_support::ListRowChecked(list, row) != before; }, 10000)) << row;
}

// Every row of a genre's file list checked: its files join the genre's play list.
inline void CheckAllRows(KyzlProcess& kyzl, HWND list)
{
    for (int row = 0, n = testing_support::ListCount(list); row < n; ++row)
        if (!testing_support::ListRowChecked(list, row)) ClickRowCheckBox(list, row);
    ASSERT_TRUE(kyzl.Sync());
}

// Picks a row by a click on its text (the selection moves to it).
inline void PickRow(HWND list, int row)
{
    RECT r{};
    ASSERT_TRUE(testing_support::ListItemRect(list, row, &r));
    testing_support::PostClick(list, POINT{r.left + 4, (r.top + r.bottom) / 2});
    ASSERT_TRUE(PumpUntil(
        [&] {
            return testing_support::ListSelectedCount(list) == 1 &&
                   (SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED);
        },
        10000));
}

inline std::vector<std::string> SortedColumn(HWND list)
{
    std::vector<std::string> v = testing_support::ListColumn(list);
    std::sort(v.begin(), v.end());
    return v;
}

// Clicks the button and answers the one message box holding `text` with the button `answer`.
inline void AnswerBox(KyzlProcess& kyzl, const std::string& text, int answer)
{
    HWND box = testing_support::WaitForProcessDialog(kyzl.Pid(), text.c_str());
    ASSERT_NE(box, nullptr) << text;
    ASSERT_TRUE(testing_support::ClickDialogButton(box, answer));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(box); }, 10000));
}

// Enter on the message box holding this text: its default button takes it.
inline void EnterOnBox(KyzlProcess& kyzl, const std::string& text)
{
    HWND box = testing_support::WaitForProcessDialog(kyzl.Pid(), text.c_str());
    ASSERT_NE(box, nullptr) << text;
    ASSERT_TRUE(PumpUntil([&] { return testing_support::FocusOfThread(box) != nullptr; }, 10000));
    testing_support::PostKey(testing_support::FocusOfThread(box), VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(box); }, 10000));
}

// Files of a fixture tree, each a byte long.
inline void MakeFiles(const char* root, const std::vector<const char*>& relative)
{
    for (const char* rel : relative) ASSERT_TRUE(testing_support::MakeFixtureEntry(root, rel, 1)) << rel;
}

}  // namespace journey
