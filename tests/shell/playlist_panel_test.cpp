// ctest: lock
// ctest: lang
// The play list in the main frame as the program makes it: the real button bar opens the
// property pane with the play-list panel, the other panes being the frame's recording fake.
// The list is driven as a user drives it (posted clicks on the check boxes, the labels and the
// header, the Play button's command), the host and the player are the sibling stand-in as a
// real second process, and a connection program is a stub program that records its command
// line. Window titles, the shared section's name and the registry are global, hence the lock.
#include "../app/FrameTestUtil.h"
#include "../panes/PaneTestUtil.h"
#include "MouseInput.h"
#include "ShellDrop.h"
#include "SiblingProcess.h"
#include "TestPaths.h"
#include "app/SharedPlayLists.h"
#include "controls/ListText.h"
#include "library/DataFiles.h"
#include "library/PlayListStore.h"
#include "panes/GenreState.h"
#include "res/bitmaps.h"
#include "res/playlist.h"
#include "shell/ConfigDlg.h"
#include "shell/MenuView.h"
#include "shell/PlayListLogic.h"
#include "shell/PropertyView.h"
#include "panes/RowDrag.h"
#include <shlwapi.h>
#include <string.h>
#include <map>
#include <random>

using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::RecordField;
using testing_support::RecordWhere;
using testing_support::SiblingProcess;

namespace {

using namespace frame_test;

struct Row {
    const char* folder;
    const char* name;
    const char* ext;
    ULONGLONG size;
    BYTE checked;
};

const char kLibrary[] = "My Music";

CMediaFileEntry* MakeEntry(const Row& r)
{
    CMediaFileEntry* e = NewMediaFileEntry();
    CopyFieldText(e->szFolder, r.folder);
    CopyFieldText(e->szFileName, r.name);
    CopyFieldText(e->szExt, r.ext);
    CopyFieldText(e->szLibrary, kLibrary);
    e->cDrive = r.folder[0];
    SetEntrySize(*e, r.size);
    e->bChecked = r.checked;
    return e;
}

void SetPlayList(int genre, const std::vector<Row>& rows)
{
    CPlayListStore().FreePlayList(genre);
    GenrePlayList& list = g_GenrePlayLists[genre];
    CMediaFileEntry** tail = &list.pHead;
    for (const Row& r : rows) {
        *tail = MakeEntry(r);
        tail = &(*tail)->pNext;
        ++list.nCount;
    }
}

std::vector<int> Flags(int genre)
{
    std::vector<int> out;
    for (CMediaFileEntry* e = g_GenrePlayLists[genre].pHead; e; e = e->pNext) out.push_back(e->bChecked);
    return out;
}

std::vector<std::string> Names(int genre)
{
    std::vector<std::string> out;
    for (CMediaFileEntry* e = g_GenrePlayLists[genre].pHead; e; e = e->pNext) out.push_back(e->szFileName);
    return out;
}

// Seven music entries: "s0.mp3" .. "s6.mp3" in C:\Music, none checked.
std::vector<Row> SevenSongs()
{
    static const char* names[] = {"s0.mp3", "s1.mp3", "s2.mp3", "s3.mp3", "s4.mp3", "s5.mp3", "s6.mp3"};
    std::vector<Row> rows;
    for (const char* n : names) rows.push_back({"C:\\Music", n, "MP3", 4096, 0});
    return rows;
}

class PlayListPanelTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        UseRealParts(kRealButtonBar | kRealPropertyPane);
        profileName.Format("playlist-%lu", ::GetCurrentProcessId());
        app.GetProfile().SetRoot("KYZL-tests", profileName);
        ExtFileContents defaults = MakeDefaultExtContents();
        for (int g = 0; g < GENRE_COUNT; ++g) SetGenreExtTable(g, defaults.aGenres[g]);
        g_nCurGenre = g_nAlbumGenre = GENRE_MUSIC;
        g_hPlayerWnd = nullptr;
        g_bPlaying = 0;
        for (int g = 0; g < GENRE_COUNT; ++g) g_nPlayIndex[g] = g_nConnProgPos[g] = 0;
        SetConfigPanelMaker(nullptr);
    }
    void TearDown() override
    {
        FrameFixture::TearDown();
        CPlayListStore().FreeAllPlayLists();
        ::SHDeleteKeyA(HKEY_CURRENT_USER, app.GetProfile().GetRoot());
        g_hPlayerWnd = nullptr;
        g_bPlaying = 0;
        SetConfigPanelMaker(nullptr);
        ::SetEnvironmentVariableA("KYZL_STUB_RECORD", nullptr);
    }

    // The frame with the play list open, as the play-list button opens it; the sibling windows
    // given are known before the panel is made.
    void Open(HWND hostWnd = nullptr, HWND playerWnd = nullptr)
    {
        Start();
        if (hostWnd) g_hHostWnd = hostWnd;
        if (playerWnd) g_hPlayerWnd = playerWnd;
        bar = dynamic_cast<CMenuView*>(frame->GetMenuView());
        ASSERT_NE(bar, nullptr);
        Click(bar->GetButton(true, BAR_PLAYLIST));
        view = dynamic_cast<CPropertyView*>(frame->GetPropertyView());
        ASSERT_NE(view, nullptr);
        panel = view->GetPlayListPanel();
        ASSERT_NE(panel, nullptr);
        list = &panel->GetList();
    }
    void Click(CWnd* w, CPoint at, WPARAM keys = 0)
    {
        LPARAM p = MAKELPARAM(at.x, at.y);
        w->PostMessage(WM_MOUSEMOVE, keys, p);
        w->PostMessage(WM_LBUTTONDOWN, keys | MK_LBUTTON, p);
        w->PostMessage(WM_LBUTTONUP, keys, p);
        pane_test::PumpPending();
        PumpFor(20);
    }
    void Click(CWnd* w)
    {
        CRect r;
        w->GetClientRect(&r);
        Click(w, r.CenterPoint());
    }
    void ClickBox(int row, WPARAM keys = 0) { Click(list, list->GetCheckBoxRect(row).CenterPoint(), keys); }
    void ClickLabel(int row)
    {
        CRect label;
        ASSERT_TRUE(list->GetItemRect(row, &label, LVIR_LABEL));
        Click(list, label.CenterPoint());
    }
    void ClickHeader(int column)
    {
        CRect item;
        ASSERT_TRUE(list->m_wndHeader.SendMessage(HDM_GETITEMRECT, column, (LPARAM)&item));
        Click(&list->m_wndHeader, item.CenterPoint());
    }
    void ClickHeaderQuickly(int column)
    {
        CRect item;
        ASSERT_TRUE(list->m_wndHeader.SendMessage(HDM_GETITEMRECT, column, (LPARAM)&item));
        QuickClick(&list->m_wndHeader, item.CenterPoint());
    }
    void Play()
    {
        panel->SendMessage(WM_COMMAND, IDC_PLAYLIST_PLAY, 0);
        pane_test::PumpPending();
    }
    void Select(std::initializer_list<int> rows)
    {
        DeselectAllRows(*list);
        for (int r : rows) list->SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    }
    void Check(std::initializer_list<int> rows)
    {
        for (int r = 0; r < list->GetItemCount(); ++r) list->SetCheck(r, FALSE);
        for (int r : rows) {
            list->SetCheck(r, TRUE);
            CMediaFileEntry e;
            list->ReadRowEntry(r, e);
            SetEntryCheckInPlayList(e, GENRE_MUSIC);
        }
    }
    std::vector<int> Boxes()
    {
        std::vector<int> out;
        for (int r = 0; r < list->GetItemCount(); ++r) out.push_back(list->GetCheck(r) ? 1 : 0);
        return out;
    }
    void RegisterProgram(const char* name, const char* path, int total = 1, int position = 1)
    {
        CProfile& p = app.GetProfile();
        p.WriteInt("ConnectionProgram\\0", "TotNumPrograms", total);
        p.WriteInt("ConnectionProgram\\0", "CurPosPrograms", position);
        p.WriteString("ConnectionProgram\\0", "ProgramName_0", name);
        p.WriteString("ConnectionProgram\\0", "ProgramPath_0", path);
        g_nConnProgPos[GENRE_MUSIC] = position;
    }

    // A drag of the list's row `from` released over row `to` (-1: below the last row), as the
    // mouse gives it: the press, a move past the drag distance, the moves, the release.
    void DragRow(int from, int to)
    {
        CRect a, b;
        ASSERT_TRUE(list->GetItemRect(from, &a, LVIR_LABEL));
        if (to >= 0) {
            ASSERT_TRUE(list->GetItemRect(to, &b, LVIR_LABEL));
        } else {
            ASSERT_TRUE(list->GetItemRect(list->GetItemCount() - 1, &b, LVIR_LABEL));
            CRect client;
            list->GetClientRect(&client);
            b.OffsetRect(0, b.Height() + 2);
            ASSERT_LT(b.CenterPoint().y, client.bottom) << "no room below the last row";
        }
        CPoint start = a.CenterPoint(), end = b.CenterPoint();
        testing_support::PostedDrag(list->m_hWnd, start, {CPoint(start.x + 12, start.y + 2), CPoint(end.x, end.y - 1), end});
        pane_test::PumpPending();
    }
    std::vector<std::string> RowNames()
    {
        std::vector<std::string> out;
        for (int r = 0; r < list->GetItemCount(); ++r) out.push_back((const char*)list->GetItemText(r, 0));
        return out;
    }
    std::vector<int> SelectedRows() { return SelectedRowsOf(*list); }
    // A key pressed and released in the list as the keyboard gives it (the key filters run),
    // with the keyboard state of the modifiers held.
    void KeyToList(UINT vk, bool ctrl = false)
    {
        BYTE keys[256] = {};
        if (ctrl) keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
        ::SetKeyboardState(keys);
        list->PostMessage(WM_KEYDOWN, vk, 1);
        list->PostMessage(WM_KEYUP, vk, 0xC0000001);
        pane_test::PumpPending();
        BYTE none[256] = {};
        ::SetKeyboardState(none);
    }
    // A click as the mouse gives it, without a pause after it (the random walk's steps).
    void QuickClick(CWnd* w, CPoint at)
    {
        LPARAM p = MAKELPARAM(at.x, at.y);
        w->PostMessage(WM_MOUSEMOVE, 0, p);
        w->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, p);
        w->PostMessage(WM_LBUTTONUP, 0, p);
        pane_test::PumpPending();
    }
    // The record of a sibling stand-in from a line on: the messages it was sent, as
    // "WM_SIBLING_COMMAND <code> <argument>" (other messages by their names).
    static std::vector<std::string> SentTo(SiblingProcess& s, size_t from)
    {
        s.Control("mark seen");  // every send before this has been recorded
        std::vector<std::string> out;
        std::vector<std::string> lines = s.Lines();
        for (size_t i = from; i < lines.size(); ++i) {
            if (testing_support::RecordKind(lines[i]) != "msg") continue;
            std::string name = RecordField(lines[i], "name");
            if (name == "WM_SIBLING_COMMAND")
                name += " " + RecordField(lines[i], "wparam") + " " + RecordField(lines[i], "lparam");
            out.push_back(name);
        }
        return out;
    }

    CString profileName;
    CMenuView* bar = nullptr;
    CPropertyView* view = nullptr;
    CPlayListDlg* panel = nullptr;
    CPlayListCtrl* list = nullptr;
};

TEST_F(PlayListPanelTest, OpensUnderTheFileListFilledFromTheGenresPlayList)
{
    SetPlayList(GENRE_MUSIC, {{"C:\\Music", "a.mp3", "MP3", 999 * 1024, 1},
                              {"D:\\Songs", "b.ogg", "OGG", 1024 * 1024, 0},
                              {"E:\\Big", "c.wav", "WAV", 5ULL << 30, 1}});
    Open();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(g_pPlayListCtrl, list);
    EXPECT_EQ(frame->GetWindowNo(), 9);
    EXPECT_EQ(list->GetExtendedStyle() & 0x464, 0x464u);
    const char* expected[3][6] = {{"a.mp3", "C:\\Music", "MP3", kLibrary, "999 KB", ""},
                                  {"b.ogg", "D:\\Songs", "OGG", kLibrary, "1,024 KB", "--:--"},
                                  {"c.wav", "E:\\Big", "WAV", kLibrary, "5,242,880 KB", "00:00"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(std::string(list->GetItemText(r, c)), expected[r][c]) << r << "," << c;
    EXPECT_EQ(std::string(list->GetItemText(1, PLCOL_TIME)), "--:--");
    EXPECT_EQ(Boxes(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(list->GetItemState(0, LVIS_SELECTED), (UINT)LVIS_SELECTED);
    EXPECT_EQ(list->GetSelectedCount(), 1u);
    // Icons: MP3 0 and WAV 1 of the music table; OGG is not in it (3).
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    int icons[3];
    for (int r = 0; r < 3; ++r) {
        item.iItem = r;
        ASSERT_TRUE(list->GetItem(&item));
        icons[r] = item.iImage;
    }
    EXPECT_EQ(icons[0], 0);
    EXPECT_EQ(icons[1], 3);
    EXPECT_EQ(icons[2], 1);
    // The header speaks the interface language.
    CString name;
    name.LoadString(IDS_HEADER_NAME);
    EXPECT_EQ(list->m_wndHeader.GetColumnCaption(PLCOL_NAME), name);

    // Columns and buttons follow the width to the frame's right edge, at every size.
    for (int width : {773, 640, 980}) {
        SCOPED_TRACE(width);
        frame->SetWindowPos(nullptr, 0, 0, width, 600, SWP_NOMOVE | SWP_NOZORDER);
        PumpFor(30);
        CRect client, frameRect;
        panel->GetClientRect(&client);
        frame->GetWindowRect(&frameRect);
        CPoint right(frameRect.right, 0);
        panel->ScreenToClient(&right);
        std::vector<int> widths = PlayListColumnWidths(right.x);
        ASSERT_EQ(widths.size(), 6u);
        for (int c = 0; c < 6; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
        PlayListPanelLayout l = LayoutPlayListPanel(0, right.x, client.bottom);
        CRect play = RectInFrame(panel->GetPlayButton(), panel);
        EXPECT_EQ(play.TopLeft(), CPoint(l.play.x, l.play.y));
        EXPECT_EQ(play.Size(), CSize(33, 36));
        EXPECT_EQ(RectInFrame(panel->GetRepeatButton(), panel).TopLeft(), CPoint(l.repeat.x, l.repeat.y));
        EXPECT_EQ(RectInFrame(panel->GetDockButton(), panel).TopLeft(), CPoint(l.docking.x, l.docking.y));
        EXPECT_EQ(RectInFrame(list, panel).Height(), client.bottom - 41);
    }
    // Without a sibling the repeat and docking buttons stay hidden.
    EXPECT_FALSE(panel->GetRepeatButton()->IsWindowVisible());
    EXPECT_FALSE(panel->GetDockButton()->IsWindowVisible());
    EXPECT_TRUE(panel->GetPlayButton()->IsWindowVisible());

    // The toggle again: the panel and its rows go, the row is hidden.
    Click(bar->GetButton(true, BAR_PLAYLIST));
    EXPECT_EQ(frame->GetPropertyView(), nullptr);
    EXPECT_EQ(g_pPlayListCtrl, nullptr);
    EXPECT_EQ(frame->GetWindowNo(), 0);
}

TEST_F(PlayListPanelTest, OnlyAClickOnTheCheckBoxChangesThePlayFlagAndItSurvivesASaveAndARestart)
{
    SetPlayList(GENRE_MUSIC, {{"C:\\Music", "a.mp3", "MP3", 1, 0},
                              {"C:\\Music", "b.mp3", "MP3", 2, 1},
                              {"C:\\Music", "c.mp3", "MP3", 5ULL << 30, 0}});
    Open();
    frame->m_bAlbumChanged = 0;

    // The label and the icon: nothing.
    ClickLabel(0);
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(frame->m_bAlbumChanged, 0);

    // The box: the flag and the box turn over together, and the album counts as changed.
    ClickBox(2);
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(frame->m_bAlbumChanged, 1);
    ClickBox(1);
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 0, 1}));

    // With Shift or Ctrl down at the click every entry takes whether its row is selected.
    auto clickBoxHolding = [&](int row, UINT vk) {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[vk] = 0x80;
        ::SetKeyboardState(keys);
        ClickBox(row, vk == VK_SHIFT ? MK_SHIFT : MK_CONTROL);
        keys[vk] = 0;
        ::SetKeyboardState(keys);
    };
    Select({0, 1});
    clickBoxHolding(1, VK_SHIFT);
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(Boxes(), (std::vector<int>{1, 1, 0})) << "every box shows its entry's flag, the clicked one too";
    // With Ctrl, a selection without the clicked row: the clicked box ends unticked as well.
    Select({2});
    clickBoxHolding(0, VK_CONTROL);
    EXPECT_EQ(Flags(GENRE_MUSIC), Boxes());
    Select({0, 1});
    clickBoxHolding(1, VK_SHIFT);
    ASSERT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{1, 1, 0}));
    // A Shift seen earlier by the list but released since changes nothing of the others.
    list->SendMessage(WM_KEYDOWN, VK_SHIFT, 0);
    Check({0, 1});
    ClickBox(2);
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{1, 1, 1}));

    // Saved and loaded again, the flags and the 64-bit size are what the boxes showed.
    CPlayListStore store;
    SetDataFolder(dataFolder.Path());
    ASSERT_TRUE(store.SavePlayLists());
    testing_support::Bytes file = testing_support::ReadWholeFile(GetPlayListFilePath(GENRE_MUSIC, FALSE));
    ASSERT_EQ(file.size(), 8u + 3 * 2144);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(file[8 + 2144 * k + 2140], Boxes()[k]) << k;
    Click(bar->GetButton(true, BAR_PLAYLIST));
    store.FreeAllPlayLists();
    ASSERT_TRUE(store.LoadPlayList(GENRE_MUSIC));
    EXPECT_EQ(GetEntrySize(*g_GenrePlayLists[GENRE_MUSIC].pHead->pNext->pNext), 5ULL << 30);
    Click(bar->GetButton(true, BAR_PLAYLIST));
    view = dynamic_cast<CPropertyView*>(frame->GetPropertyView());
    ASSERT_NE(view, nullptr);
    list = &view->GetPlayListPanel()->GetList();
    EXPECT_EQ(Boxes(), (std::vector<int>{1, 1, 1}));
}

TEST_F(PlayListPanelTest, HeaderClicksSortAndStoringBackKeepsEachEntrysFlagAndSize)
{
    SetPlayList(GENRE_MUSIC, {{"C:\\M", "b.mp3", "MP3", 1024 * 1024, 0},
                              {"C:\\M", "a.mp3", "MP3", 999 * 1024, 1},
                              {"C:\\M", "c.mp3", "MP3", 6ULL << 30, 0}});
    Open();
    auto rowNames = [&] {
        std::vector<std::string> out;
        for (int r = 0; r < list->GetItemCount(); ++r) out.push_back(std::string(list->GetItemText(r, 0)));
        return out;
    };
    ClickHeader(PLCOL_SIZE);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"})) << "999 KB before 1,024 KB";
    ClickHeader(PLCOL_SIZE);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"c.mp3", "b.mp3", "a.mp3"}));
    EXPECT_FALSE(list->IsSortAscending());
    ClickHeader(PLCOL_NAME);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
    EXPECT_EQ(list->m_wndHeader.m_nSortColumn, PLCOL_NAME);

    // Rows sorted, list not: Enter on a selected row flags that row's own entry.
    Select({2});  // c.mp3, the third entry of the list too; pick b (first in the list)
    Select({1});
    panel->ToggleSelectedChecks();
    EXPECT_EQ(Names(GENRE_MUSIC), (std::vector<std::string>{"b.mp3", "a.mp3", "c.mp3"}));
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{1, 1, 0}));

    // Stored back: the list follows the rows, with their checks and whole sizes.
    panel->StoreToGenreList();
    EXPECT_EQ(Names(GENRE_MUSIC), (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 3);
    EXPECT_EQ(GetEntrySize(*g_GenrePlayLists[GENRE_MUSIC].pHead->pNext->pNext), 6ULL << 30);
    EXPECT_EQ(std::string(g_GenrePlayLists[GENRE_MUSIC].pHead->szLibrary), kLibrary);

    // Select All and Invert All from the Play button's menu.
    panel->SendMessage(WM_COMMAND, ID_PLAYLIST_UNCHECK_ALL, 0);
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{0, 0, 0}));
    panel->SendMessage(WM_COMMAND, ID_PLAYLIST_CHECK_ALL, 0);
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(list->GetSelectedCount(), 1u);
}

// The stub's records: each the whole command line it was started with.
std::vector<std::string> StubLines(const std::string& path)
{
    std::vector<std::string> out;
    testing_support::Bytes b = testing_support::ReadWholeFile(path.c_str());
    std::string s(b.begin(), b.end());
    size_t at = 0;
    while (at < s.size()) {
        size_t colon = s.find(':', at);
        if (colon == std::string::npos) break;
        size_t n = (size_t)atoi(s.substr(at, colon - at).c_str());
        out.push_back(s.substr(colon + 1, n));
        at = colon + 1 + n + 2;
    }
    return out;
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(PlayListPanelTest, WithoutSiblingsTheConnectionProgramGetsTheCheckedFiles)
{
    SetPlayList(GENRE_MUSIC, {{"C:\\Music", "a b.mp3", "MP3", 1, 1},
                              {"C:\\Music", "skip.mp3", "MP3", 1, 0},
                              {"D:\\\xC0\xBD\xBE\xC7", "c.mp3", "MP3", 1, 1},
                              {"E:\\x\" /evil \"y", "d.mp3", "MP3", 1, 0}});
    const std::string record = testing_support::FreshTempFile("stub");
    ::SetEnvironmentVariableA("KYZL_STUB_RECORD", record.c_str());
    const std::string stub = KYZL_TOOLS_DIR "\\connection_stub.exe";
    Open();
    auto waitLines = [&](size_t n) {
        return PumpUntil([&] { return StubLines(record).size() >= n; }, 20000);
    };

    // Two checked rows: each path quoted after a blank, then two blanks and a line feed.
    RegisterProgram("Viewer", stub.c_str());
    Select({});
    Play();
    ASSERT_TRUE(waitLines(1));
    std::string line = StubLines(record)[0];
    EXPECT_TRUE(EndsWith(line, " \"C:\\Music\\a b.mp3\"  \n \"D:\\\xC0\xBD\xBE\xC7\\c.mp3\"  \n")) << line;
    EXPECT_NE(line.find("connection_stub.exe"), std::string::npos);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(g_bPlaying, 1);
    EXPECT_EQ(frame->GetWindowNo(), 10);

    // The sibling player registered as a program, in capitals: " /m" and no files.
    RegisterProgram("KYPLAYER", stub.c_str());
    Play();
    ASSERT_TRUE(waitLines(2));
    EXPECT_TRUE(EndsWith(StubLines(record)[1], " /m")) << StubLines(record)[1];

    // A path holding a double quote is never put on the command line: the user is told, the
    // other files still go.
    RegisterProgram("Viewer", stub.c_str());
    Check({0, 3});
    Play();
    ASSERT_TRUE(waitLines(3));
    EXPECT_TRUE(EndsWith(StubLines(record)[2], " /evil") == false);
    EXPECT_TRUE(EndsWith(StubLines(record)[2], " \"C:\\Music\\a b.mp3\"  \n")) << StubLines(record)[2];
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("E:\\x\" /evil \"y\\d.mp3"), std::string::npos) << boxes[0];
    boxes.clear();

    // Only such a path: nothing starts, the user was told why.
    Check({3});
    Play();
    PumpFor(300);
    EXPECT_EQ(StubLines(record).size(), 3u);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(g_bPlaying, 0);
    boxes.clear();

    CString noProgram, selectFile;
    noProgram.LoadString(IDS_NO_CONNECTION_PROGRAM);
    selectFile.LoadString(IDS_SELECT_FILE_TO_PLAY);
    struct Case {
        const char* what;
        const char* path;
        int total, position;
        CString box;
    } cases[] = {
        {"no program", "", 0, 0, noProgram},
        {"a position past the programs", stub.c_str(), 1, 2, noProgram},
        {"a program that does not start", "C:\\no\\such\\program.exe", 1, 1, noProgram},
    };
    Check({0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterProgram("Viewer", c.path, c.total, c.position);
        Play();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].substr(0, boxes[0].find('|')), std::string(c.box));
        EXPECT_EQ(g_bPlaying, 0);
        boxes.clear();
    }
    // Nothing checked and nothing selected.
    RegisterProgram("Viewer", stub.c_str());
    Check({});
    Select({});
    Play();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, boxes[0].find('|')), std::string(selectFile));
    EXPECT_EQ(StubLines(record).size(), 3u);
}

// Names an edited play-list file may hold: a name ending in a backslash (the closing quote must
// stay a quote), one with blanks and a dash after it, a double-byte one (Korean under the Korean
// locale). The started program splits its command line into exactly the paths, each followed by
// the line feed of the list.
TEST_F(PlayListPanelTest, TheConnectionProgramReadsEachPathBackWhole)
{
    const std::vector<Row> rows = {{"C:\\m", "x\\", "MP3", 1, 1},
                                   {"C:\\m", "a -x b.mp3", "MP3", 1, 1},
                                   {"D:\\\xC0\xBD\xBE\xC7\\", "-\xB3\xEB \xB7\xA1\\", "MP3", 1, 1},
                                   {"E:\\", "--m.mp3", "MP3", 1, 1}};
    SetPlayList(GENRE_MUSIC, rows);
    const std::string record = testing_support::FreshTempFile("stub");
    ::SetEnvironmentVariableA("KYZL_STUB_RECORD", record.c_str());
    const std::string stub = KYZL_TOOLS_DIR "\\connection_stub.exe";
    Open();
    RegisterProgram("Viewer", stub.c_str());
    Select({});
    Play();
    ASSERT_TRUE(PumpUntil([&] { return !StubLines(record).empty(); }, 20000));
    std::vector<std::wstring> args = testing_support::CommandLineArguments(testing_support::WideText(StubLines(record)[0]));
    ASSERT_FALSE(args.empty());
    args.erase(args.begin());
    std::vector<std::wstring> expected;
    for (const Row& r : rows) {
        expected.push_back(testing_support::WideText(std::string(r.folder) + "\\" + r.name));
        expected.push_back(L"\n");
    }
    EXPECT_TRUE(args == expected) << StubLines(record)[0];
    EXPECT_TRUE(boxes.empty());
}

// Space in the list never ticks a box behind the play list's back: the box, the entry's play flag
// and the album's changed mark stay as they were, with or without Ctrl (the host's hot key).
// Enter in the list ticks the selected rows with their flags.
TEST_F(PlayListPanelTest, SpaceLeavesTheBoxesAndEnterTicksTheSelectedRowsWithTheirFlags)
{
    SetPlayList(GENRE_MUSIC, SevenSongs());
    Open();
    frame->m_bAlbumChanged = 0;
    list->SetFocus();
    Select({2});
    list->SetItemState(2, LVIS_FOCUSED, LVIS_FOCUSED);
    KeyToList(VK_SPACE);
    KeyToList(VK_SPACE, true);
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(frame->m_bAlbumChanged, 0);

    frame->SetWindowNo(9);
    Select({2, 4});
    KeyToList(VK_RETURN);
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(Flags(GENRE_MUSIC), Boxes());
    EXPECT_EQ(frame->m_bAlbumChanged, 1);
}

// A seeded walk of mixed user steps through the real list, its panel and the bar: clicks on
// boxes and labels, Space, Enter, Select All and Invert All, header sorts, Delete, the panel
// closed and opened again, and saves. After every step each row's box is its entry's play flag,
// the rows are exactly the play list's entries, and a change since the last save has the album
// marked changed; at the end the play list saved and read back is what the rows showed.
TEST_F(PlayListPanelTest, AnyMixOfStepsKeepsBoxesFlagsAndTheSavedPlayListInStep)
{
    std::vector<Row> rows;
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("t" + std::to_string(100 + i) + ".mp3");
    for (int i = 0; i < 30; ++i) rows.push_back({"C:\\Walk", names[i].c_str(), "MP3", 1024ULL * (i * 37 % 11 + 1), (BYTE)(i % 3 == 0)});
    SetPlayList(GENRE_MUSIC, rows);
    SetDataFolder(dataFolder.Path());
    Open();
    frame->MoveWindow(0, 0, 980, 760);
    PumpFor(30);
    std::map<std::string, int> model, saved;
    for (const Row& r : rows) model[r.name] = r.checked;
    saved = model;
    frame->m_bAlbumChanged = 0;
    CPlayListStore store;

    auto rowName = [&](int r) { return std::string(GetRowText(*list, r, PLCOL_NAME)); };
    auto check = [&](int step, int op) -> bool {
        std::map<std::string, int> shown, listed;
        for (int r = 0; r < list->GetItemCount(); ++r) shown[rowName(r)] = list->GetCheck(r) ? 1 : 0;
        int n = 0;
        for (CMediaFileEntry* e = g_GenrePlayLists[GENRE_MUSIC].pHead; e; e = e->pNext, ++n) listed[e->szFileName] = e->bChecked;
        EXPECT_EQ(shown, model) << "step " << step << " op " << op;
        EXPECT_EQ(listed, model) << "step " << step << " op " << op;
        EXPECT_EQ(n, (int)model.size());
        EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, (int)model.size());
        if (model != saved) {
            EXPECT_EQ(frame->m_bAlbumChanged, 1) << "step " << step << " op " << op;
        }
        return shown == model && listed == model && (model == saved || frame->m_bAlbumChanged == 1);
    };
    std::mt19937 rng(3211);
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    for (int step = 0; step < 1500; ++step) {
        const int count = list->GetItemCount();
        int op = pick(13);
        if (count == 0 && (op < 8 || op == 11)) op = 10;
        switch (op) {
        case 0:
        case 1: {  // a click on a box
            int r = pick(count);
            model[rowName(r)] ^= 1;
            list->EnsureVisible(r, FALSE);
            CRect box = list->GetCheckBoxRect(r);
            QuickClick(list, box.CenterPoint());
            break;
        }
        case 2: {  // a click on a label: that row alone selected
            int r = pick(count);
            list->EnsureVisible(r, FALSE);
            CRect label;
            list->GetItemRect(r, &label, LVIR_LABEL);
            QuickClick(list, label.CenterPoint());
            break;
        }
        case 3: {  // rows selected by the program (as a drag from the file list leaves them)
            DeselectAllRows(*list);
            for (int r = 0; r < count; ++r)
                if (pick(4) == 0) list->SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
            int focus = pick(count);
            list->SetItemState(focus, LVIS_FOCUSED, LVIS_FOCUSED);
            break;
        }
        case 11: {  // a click on a box with Shift or Ctrl held: every entry takes its row's selection
            int r = pick(count);
            list->EnsureVisible(r, FALSE);
            CRect box = list->GetCheckBoxRect(r);
            BYTE keys[256] = {};
            const UINT key = pick(2) ? VK_SHIFT : VK_CONTROL;
            keys[key] = 0x80;
            ::SetKeyboardState(keys);
            LPARAM p = MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y);
            const WPARAM mk = key == VK_SHIFT ? MK_SHIFT : MK_CONTROL;
            list->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON | mk, p);
            list->PostMessage(WM_LBUTTONUP, mk, p);
            pane_test::PumpPending();
            BYTE none[256] = {};
            ::SetKeyboardState(none);
            for (int k = 0; k < count; ++k) model[rowName(k)] = list->GetItemState(k, LVIS_SELECTED) ? 1 : 0;
            break;
        }
        case 4:  // Space, with and without Ctrl
            list->SetFocus();
            KeyToList(VK_SPACE, pick(3) == 0);
            break;
        case 5: {  // Enter in the list
            frame->SetWindowNo(9);
            std::vector<int> selected = SelectedRowsOf(*list);
            if (!selected.empty()) {
                const int state = list->GetCheck(selected[0]) ? 0 : 1;
                for (int r : selected) model[rowName(r)] = state;
            }
            list->SetFocus();
            KeyToList(VK_RETURN);
            break;
        }
        case 6: {  // Select All or Invert All from the Play button's menu
            const bool all = pick(2) == 0;
            for (auto& m : model) m.second = all ? 1 : 0;
            panel->SendMessage(WM_COMMAND, all ? ID_PLAYLIST_CHECK_ALL : ID_PLAYLIST_UNCHECK_ALL, 0);
            break;
        }
        case 7:  // a header click
            ClickHeaderQuickly(pick(PLCOL_COUNT));
            break;
        case 8: {  // Delete on one or two selected rows (the list never runs dry)
            if (count < 12) break;
            frame->SetWindowNo(9);
            DeselectAllRows(*list);
            for (int k = 0, n = 1 + pick(2); k < n; ++k) {
                int r = pick(count);
                if (list->GetItemState(r, LVIS_SELECTED)) continue;
                list->SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
                model.erase(rowName(r));
            }
            list->SetFocus();
            KeyToList(VK_DELETE);
            break;
        }
        case 9:  // the panel closed and opened again by the bar's button
            QuickClick(bar->GetButton(true, BAR_PLAYLIST), CPoint(5, 5));
            QuickClick(bar->GetButton(true, BAR_PLAYLIST), CPoint(5, 5));
            view = dynamic_cast<CPropertyView*>(frame->GetPropertyView());
            ASSERT_NE(view, nullptr);
            ASSERT_NE(view->GetPlayListPanel(), nullptr);
            panel = view->GetPlayListPanel();
            list = &panel->GetList();
            break;
        case 10:  // saved
            ASSERT_TRUE(store.SavePlayLists());
            frame->m_bAlbumChanged = 0;
            saved = model;
            break;
        default:  // the keyboard walks the rows
            list->SetFocus();
            KeyToList(pick(2) ? VK_DOWN : VK_UP);
            break;
        }
        ASSERT_TRUE(check(step, op)) << "step " << step << " op " << op;
    }

    ASSERT_TRUE(store.SavePlayLists());
    Click(bar->GetButton(true, BAR_PLAYLIST));
    store.FreeAllPlayLists();
    ASSERT_TRUE(store.LoadPlayList(GENRE_MUSIC));
    std::map<std::string, int> reloaded;
    for (CMediaFileEntry* e = g_GenrePlayLists[GENRE_MUSIC].pHead; e; e = e->pNext) reloaded[e->szFileName] = e->bChecked;
    EXPECT_EQ(reloaded, model);
}

// Beside both siblings the Repeat button shows and takes clicks, DockingView shows and is usable
// only while the host plays; its clicks pop the host's play window out and dock it again (the
// dock row shown for it), and Repeat / No repeat set the mode the host is told, or the player
// when no host is known.
TEST_F(PlayListPanelTest, DockingAndRepeatTellTheSiblingsAndShowBesideThem)
{
    SiblingProcess host, player;
    ASSERT_TRUE(host.Start("host"));
    ASSERT_TRUE(player.Start("player"));
    g_nDockState = 1;
    SetPlayList(GENRE_MUSIC, SevenSongs());
    Open(host.Window(), player.Window());
    CSkinPushButton* dock = panel->GetDockButton();
    CRepeatButton* repeat = panel->GetRepeatButton();
    EXPECT_TRUE(repeat->IsWindowVisible());
    EXPECT_TRUE(repeat->IsSkinButtonEnabled());
    EXPECT_TRUE(dock->IsWindowVisible());
    EXPECT_FALSE(dock->IsSkinButtonEnabled()) << "the host does not play";
    EXPECT_EQ(dock->GetBitmapId(), (UINT)IDB_BTN_UNDOCK);

    // Not playing: the command changes nothing and tells the host nothing.
    size_t from = host.Lines().size();
    panel->SendMessage(WM_COMMAND, IDC_PLAYLIST_DOCKING, 0);
    EXPECT_EQ(g_nDockState, 1);
    EXPECT_TRUE(SentTo(host, from).empty());

    // The host plays (its request 13): the button becomes usable; a click pops the play window
    // out, then one docks it again into the dock row.
    from = host.Lines().size();
    host.Control("send " + std::to_string((long long)(UINT_PTR)frame->m_hWnd) + " WM_SIBLING_REQUEST 13 1");
    EXPECT_EQ(g_bPlaying, 1);
    EXPECT_TRUE(dock->IsSkinButtonEnabled());
    frame->HideDockRow();
    from = host.Lines().size();
    Click(dock);
    // The button tells of the click itself (10), then the panel undocks (3) and tells (10).
    EXPECT_EQ(SentTo(host, from), (std::vector<std::string>{"WM_SIBLING_COMMAND 10 0", "WM_SIBLING_COMMAND 3 0",
                                                            "WM_SIBLING_COMMAND 10 0"}));
    EXPECT_EQ(g_nDockState, 2);
    EXPECT_EQ(dock->GetBitmapId(), (UINT)IDB_BTN_DOCK);
    CString tip, expected;
    dock->GetToolTip().GetText(tip, dock);
    expected.LoadString(IDS_TIP_DOCK_PLAY_WINDOW);
    EXPECT_EQ(tip, expected);
    EXPECT_FALSE(frame->m_bDockRowShown);
    from = host.Lines().size();
    Click(dock);
    // The click (10); the dock row shown, whose pane tells its new size (4); the docking (11).
    std::vector<std::string> sent = SentTo(host, from);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "WM_SIBLING_COMMAND 10 0");
    EXPECT_EQ(sent[1].rfind("WM_SIBLING_COMMAND 4 ", 0), 0u) << sent[1];
    EXPECT_EQ(sent[2], "WM_SIBLING_COMMAND 11 0");
    EXPECT_EQ(g_nDockState, 1);
    EXPECT_EQ(dock->GetBitmapId(), (UINT)IDB_BTN_UNDOCK);
    EXPECT_TRUE(frame->m_bDockRowShown);

    // Repeat and No repeat from the Repeat button's menu: the mode, the button's look, and the
    // host told (the player is not while the host is known).
    const struct {
        UINT command;
        int mode;
        UINT bitmap;
        bool host;
    } steps[] = {{ID_PLAYLIST_NO_REPEAT, 1, IDB_BTN_NO_REPEAT, true},
                 {ID_PLAYLIST_REPEAT, 0, IDB_BTN_REPEAT, true},
                 {ID_PLAYLIST_NO_REPEAT, 1, IDB_BTN_NO_REPEAT, false}};
    for (const auto& st : steps) {
        SCOPED_TRACE(st.command);
        g_hHostWnd = st.host ? host.Window() : nullptr;
        size_t hostFrom = host.Lines().size(), playerFrom = player.Lines().size();
        panel->SendMessage(WM_COMMAND, st.command, 0);
        EXPECT_EQ(frame->m_nRepeatMode, st.mode);
        EXPECT_EQ(repeat->GetBitmapId(), st.bitmap);
        const std::vector<std::string> told = {"WM_SIBLING_COMMAND 5 " + std::to_string(st.mode)};
        EXPECT_EQ(SentTo(host, hostFrom), st.host ? told : std::vector<std::string>{});
        EXPECT_EQ(SentTo(player, playerFrom), st.host ? std::vector<std::string>{} : told);
    }
    g_hHostWnd = nullptr;
    g_hPlayerWnd = nullptr;
}

// Without a sibling neither button shows; with the player alone, Repeat shows once the panel is
// laid out and DockingView stays hidden.
TEST_F(PlayListPanelTest, TheRepeatButtonShowsBesideEitherSiblingAndDockingViewBesideBoth)
{
    SiblingProcess player;
    ASSERT_TRUE(player.Start("player"));
    Open(nullptr, player.Window());
    EXPECT_TRUE(panel->GetRepeatButton()->IsWindowVisible());
    EXPECT_TRUE(panel->GetRepeatButton()->IsSkinButtonEnabled());
    EXPECT_FALSE(panel->GetDockButton()->IsWindowVisible());
    g_hPlayerWnd = nullptr;
}

// The host's play control on a list sorted by the header (rows in another order than the
// entries): each step selects the row of the entry the frame played, by the entry and not by its
// position; a step 2 sends the selected row, checking it, or the first entry marked for
// playing; the host's now-playing path selects its row alone, and its check mark ticks every
// row of the path. The play position stays a position in the play list throughout.
TEST_F(PlayListPanelTest, PlayControlFollowsTheEntriesOfASortedList)
{
    std::vector<Row> songs = SevenSongs();
    for (int i : {1, 2, 5}) songs[i].checked = 1;
    SetPlayList(GENRE_MUSIC, songs);
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    Open();
    g_hHostWnd = host.Window();
    frame->m_nRepeatMode = 0;
    ClickHeader(PLCOL_NAME);
    ClickHeader(PLCOL_NAME);  // descending: s6 .. s0
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"s6.mp3", "s5.mp3", "s4.mp3", "s3.mp3", "s2.mp3", "s1.mp3", "s0.mp3"}));
    const std::string frameWnd = std::to_string((long long)(UINT_PTR)frame->m_hWnd);
    auto request = [&](int type) {
        size_t from = host.Lines().size();
        host.Control("send " + frameWnd + " WM_SIBLING_REQUEST 4 " + std::to_string(type));
        std::string line;
        bool sent = host.WaitForLine(RecordWhere("msg", {{"name", "WM_COPYDATA"}}), &line, 5000, from);
        return sent ? RecordField(line, "text") : std::string("(nothing)");
    };
    auto selectedNames = [&] {
        std::vector<std::string> out;
        for (int r : SelectedRows()) out.push_back(RowNames()[r]);
        return out;
    };

    // Next from position 0: s1 is played and its row (row 5 of the sorted rows) selected.
    g_nPlayIndex[GENRE_MUSIC] = 0;
    Select({});
    EXPECT_EQ(request(1), "C:\\Music\\s1.mp3");
    EXPECT_EQ(g_nPlayIndex[GENRE_MUSIC], 1);
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"s1.mp3"}));
    // Next again: s2; the earlier selection stays.
    EXPECT_EQ(request(1), "C:\\Music\\s2.mp3");
    EXPECT_EQ(g_nPlayIndex[GENRE_MUSIC], 2);
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"s2.mp3", "s1.mp3"}));
    // Previous from s1 in repeat mode: nothing checked before it, so the last checked entry, s5.
    g_nPlayIndex[GENRE_MUSIC] = 1;
    Select({});
    EXPECT_EQ(request(0), "C:\\Music\\s5.mp3");
    EXPECT_EQ(g_nPlayIndex[GENRE_MUSIC], 5);
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"s5.mp3"}));

    // Step 2 without a selected row: the first entry marked for playing, in list order.
    Select({});
    EXPECT_EQ(request(2), "C:\\Music\\s1.mp3");
    EXPECT_EQ(g_nPlayIndex[GENRE_MUSIC], 1);
    // Step 2 with a selected unchecked row (s4, row 2): checked with its entry, sent, and its
    // entry's position becomes the play position.
    Select({2});
    EXPECT_EQ(request(2), "C:\\Music\\s4.mp3");
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{0, 1, 1, 0, 1, 1, 0}));
    EXPECT_TRUE(list->GetCheck(2));
    EXPECT_EQ(g_nPlayIndex[GENRE_MUSIC], 4);
    // The next step goes on from the entry just played.
    Select({});
    EXPECT_EQ(request(1), "C:\\Music\\s5.mp3");

    // The host plays s2: its row alone selected, focused and shown; its entry's position kept.
    host.Control("copydata " + frameWnd + " 3 C:\\Music\\s2.mp3");
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"s2.mp3"}));
    EXPECT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), 4);
    EXPECT_EQ(g_nPlayIndex[GENRE_MUSIC], 2);
    // A path the list does not show: nothing selected, the position kept.
    host.Control("copydata " + frameWnd + " 3 C:\\Music\\none.mp3");
    EXPECT_TRUE(selectedNames().empty());
    EXPECT_EQ(g_nPlayIndex[GENRE_MUSIC], 2);
    // The host's check mark for s6: its box ticked and its entry marked for playing with it,
    // so that the saved list and the player say what the box shows.
    frame->m_bAlbumChanged = 0;
    host.Control("copydata " + frameWnd + " 5 C:\\Music\\s6.mp3 1");
    EXPECT_TRUE(list->GetCheck(0));
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{0, 1, 1, 0, 1, 1, 1}));
    EXPECT_EQ(frame->m_bAlbumChanged, 1);
    host.Control("copydata " + frameWnd + " 5 C:\\Music\\s6.mp3 0");
    EXPECT_FALSE(list->GetCheck(0));
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{0, 1, 1, 0, 1, 1, 0}));
    // A mark the entry already has changes nothing.
    frame->m_bAlbumChanged = 0;
    host.Control("copydata " + frameWnd + " 5 C:\\Music\\s6.mp3 0");
    EXPECT_EQ(frame->m_bAlbumChanged, 0);
    g_hHostWnd = nullptr;
}

TEST_F(PlayListPanelTest, TheHostGetsTheCheckedAndSelectedRowOrANotice)
{
    SetPlayList(GENRE_MUSIC, SevenSongs());
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    Open();
    g_hHostWnd = host.Window();
    frame->SetWindowNo(9);

    // Rows 2 and 5 checked, row 3 selected: row 3 is checked first and goes.
    Check({2, 5});
    Select({3});
    size_t from = host.Lines().size();
    Play();
    std::string line;
    ASSERT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_COPYDATA"}}), &line, 15000, from));
    EXPECT_EQ(RecordField(line, "dwdata"), "2");
    EXPECT_EQ(RecordField(line, "size"), "260");
    EXPECT_EQ(RecordField(line, "text"), "C:\\Music\\s3.mp3");
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 0, 1, 1, 0, 1, 0}));
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{0, 0, 1, 1, 0, 1, 0}));
    EXPECT_EQ(g_nPlayIndex[GENRE_MUSIC], 3);
    EXPECT_EQ(g_bPlaying, 0) << "the host says when it plays";

    // Nothing selected: the first checked row.
    Select({});
    from = host.Lines().size();
    Play();
    ASSERT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_COPYDATA"}}), &line, 15000, from));
    EXPECT_EQ(RecordField(line, "text"), "C:\\Music\\s2.mp3");
    EXPECT_EQ(g_nPlayIndex[GENRE_MUSIC], 2);

    // Nothing to play: the host shows notice 15, no box here, the window number stays.
    Check({});
    Select({});
    frame->SetWindowNo(9);
    from = host.Lines().size();
    Play();
    ASSERT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "9"}, {"lparam", "15"}}),
                                 nullptr, 15000, from));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(frame->GetWindowNo(), 9);

    // The file list's last toggled file selected and handed on with a value in front.
    CopyFieldText(g_lastToggledEntry.szFolder, "C:\\Music");
    CopyFieldText(g_lastToggledEntry.szFileName, "s4.mp3");
    from = host.Lines().size();
    view->PostMessage(WM_VIEW_NOTIFY, VN_PLAYLIST_SELECT_ROW, 0);
    ASSERT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_COPYDATA"}}), &line, 15000, from));
    EXPECT_EQ(RecordField(line, "form"), "HOST_PLAY_DATA");
    EXPECT_EQ(RecordField(line, "value"), "0");
    EXPECT_EQ(RecordField(line, "text"), "C:\\Music\\s4.mp3");
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 4);
    // A file the list does not hold: nothing selected, nothing sent.
    CopyFieldText(g_lastToggledEntry.szFileName, "gone.mp3");
    from = host.Lines().size();
    view->PostMessage(WM_VIEW_NOTIFY, VN_PLAYLIST_SELECT_ROW, 0);
    pane_test::PumpPending();
    PumpFor(200);
    EXPECT_EQ(list->GetSelectedCount(), 0u);
    for (size_t i = from; i < host.Lines().size(); ++i) EXPECT_EQ(RecordField(host.Lines()[i], "name"), "") << host.Lines()[i];
    g_hHostWnd = nullptr;
}

TEST_F(PlayListPanelTest, ThePlayerGetsTheModeTheGenreAndTheListsItReadsDuringTheSend)
{
    SetPlayList(GENRE_MUSIC, {{"C:\\Music", "a.mp3", "MP3", 1, 0}, {"C:\\Music", "b.mp3", "MP3", 1, 1}});
    SetPlayList(GENRE_VIDEO, {{"E:\\Video", "v.avi", "AVI", 1, 1}});
    SiblingProcess player;
    ASSERT_TRUE(player.Start("player"));
    Open();
    g_hPlayerWnd = player.Window();
    frame->m_nRepeatMode = 1;
    Select({0});
    size_t from = player.Lines().size();
    Play();
    size_t at = 0;
    ASSERT_TRUE(player.WaitForLine(RecordWhere("msg", {{"wparam", "6"}}), nullptr, 15000, from, &at));
    std::vector<std::string> cmds;
    std::vector<std::string> lines = player.Lines();
    for (size_t i = from; i <= at; ++i)
        if (RecordField(lines[i], "name") == "WM_SIBLING_COMMAND")
            cmds.push_back(RecordField(lines[i], "wparam") + "/" + RecordField(lines[i], "lparam"));
    EXPECT_EQ(cmds, (std::vector<std::string>{"5/1", "14/0", "6/0"}));
    ASSERT_GE(lines.size(), at + 5);
    EXPECT_EQ(RecordField(lines[at + 1], "music"), "2");
    EXPECT_EQ(RecordField(lines[at + 1], "video"), "1");
    EXPECT_EQ(RecordField(lines[at + 2], "check"), "1") << "the selected row was checked first";
    EXPECT_EQ(RecordField(lines[at + 4], "path"), "E:\\Video\\v.avi");
    EXPECT_EQ(g_bPlaying, 1);

    // A click on a check box republishes with code 15.
    from = player.Lines().size();
    ClickBox(1);
    ASSERT_TRUE(player.WaitForLine(RecordWhere("msg", {{"wparam", "15"}}), nullptr, 15000, from, &at));
    EXPECT_EQ(RecordField(player.Lines()[at + 3], "check"), "0");
    g_hPlayerWnd = nullptr;
}

// A configuration panel for the pane's side: a plain child window that records its calls.
class FakeConfigPanel : public IConfigPanel {
public:
    static std::vector<std::string> calls;
    static RECT made;
    CWnd wnd;
    CWnd* GetPanelWindow() override { return &wnd; }
    void LayoutForTab(int nTab) override { calls.push_back("layout " + std::to_string(nTab)); }
    void ApplySizeClass(int) override {}
    int GetCurrentTab() override { return 0; }
    void SelectTab(int) override {}
    void HighlightTab(BOOL) override {}
    BOOL EnableApplyButton(BOOL b) override
    {
        calls.push_back("apply " + std::to_string(b));
        return TRUE;
    }
    void ApplyFontToControls() override {}
    void OnEnterKey() override {}
    void FocusPanelList(int) override {}
    void ApplyConfiguration(int) override {}
    void DestroyPanel() override { calls.push_back("destroy"); }
    void EnterMenuButtons(int) override {}
    void LeaveMenuButtons() override {}
    void LeaveFontButtons() override {}
    void ReselectFontButton() override {}
    void OnLeftRightKey(BOOL) override {}
    BOOL IsComboCurrent() override { return FALSE; }
    void OnComboUpDown(BOOL) override {}
    BOOL HasSelectedRow() override { return FALSE; }
    int GetProgramRowItem() override { return 0; }
    void SetProgramRowFocus(int, BOOL) override {}

    static IConfigPanel* Make(CWnd* parent, const RECT& rc)
    {
        auto* p = new FakeConfigPanel;
        made = rc;
        p->wnd.CreateEx(0, AfxChildWndClass(), "config", WS_CHILD, rc.left, rc.top, rc.right - rc.left,
                        rc.bottom - rc.top, parent->m_hWnd, nullptr);
        return p;
    }
};
std::vector<std::string> FakeConfigPanel::calls;
RECT FakeConfigPanel::made;

TEST_F(PlayListPanelTest, TheFileListsNotificationsReachOnlyTheOpenPlayList)
{
    SetPlayList(GENRE_MUSIC, {{"C:\\Music", "a.mp3", "MP3", 1, 0}});
    Open();
    CMediaFileEntry* added = MakeEntry({"C:\\Music", "n.mp3", "MP3", 7, 1});
    g_lastToggledEntry = *added;
    delete added;
    view->PostMessage(WM_VIEW_NOTIFY, VN_PLAYLIST_ROW_TOGGLED, 1);
    view->PostMessage(WM_VIEW_NOTIFY, VN_PLAYLIST_ROW_TOGGLED, 1);
    pane_test::PumpPending();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(std::string(list->GetItemText(2, 0)), "n.mp3");
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 1, 1}));
    view->PostMessage(WM_VIEW_NOTIFY, VN_PLAYLIST_ROW_TOGGLED, 0);
    pane_test::PumpPending();
    EXPECT_EQ(list->GetItemCount(), 1) << "both rows of the entry go";
    EXPECT_FALSE(view->EnableApplyButton(TRUE)) << "no configuration panel";

    // The configuration panel instead: the pane passes nothing on to it.
    FakeConfigPanel::calls.clear();
    SetConfigPanelMaker(FakeConfigPanel::Make);
    Click(bar->GetButton(true, BAR_CONFIG));
    view = dynamic_cast<CPropertyView*>(frame->GetPropertyView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetConfigPanel(), nullptr);
    EXPECT_EQ(view->GetPlayListPanel(), nullptr);
    EXPECT_EQ(g_pPlayListCtrl, nullptr);
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(FakeConfigPanel::made.right, client.Width() + 7);
    view->PostMessage(WM_VIEW_NOTIFY, VN_PLAYLIST_ROW_TOGGLED, 1);
    pane_test::PumpPending();
    EXPECT_TRUE(view->EnableApplyButton(FALSE));
    EXPECT_EQ(FakeConfigPanel::calls, (std::vector<std::string>{"layout 0", "apply 0"}));
    Click(bar->GetButton(true, BAR_CONFIG));
    EXPECT_EQ(FakeConfigPanel::calls.back(), "destroy");
}

TEST_F(PlayListPanelTest, TheConfigurationPanelTakesThePlayListsPlaceOnTheCurrentGenre)
{
    SetConfigPanelMaker(CConfigDlg::MakePanel);
    SetPlayList(GENRE_VIDEO, {{"C:\\Video", "v0.avi", "AVI", 1 << 20, 1}});
    Open();
    // The file-list pane starts on music; the video genre is taken afterwards.
    g_nCurGenre = g_nAlbumGenre = GENRE_VIDEO;
    IPropertyPaneLink* link = GetFrameLinks().propertyPane;
    EXPECT_TRUE(link->IsPlayListPanelOpen(view));
    EXPECT_FALSE(link->IsConfigPanelOpen(view));

    // The bar's configuration button: the panel replaces the play list in the property pane
    // and opens on the genre the file lists show.
    Click(bar->GetButton(true, BAR_CONFIG));
    ASSERT_TRUE(link->IsConfigPanelOpen(view));
    EXPECT_FALSE(link->IsPlayListPanelOpen(view));
    IConfigPanel* config = view->GetConfigPanel();
    ASSERT_NE(config, nullptr);
    CWnd* window = config->GetPanelWindow();
    ASSERT_TRUE(window && window->m_hWnd);
    EXPECT_EQ(window->GetParent(), view);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(config->GetCurrentTab(), GENRE_VIDEO);
    EXPECT_EQ(link->GetConfigTab(view), GENRE_VIDEO);
    HWND configWnd = window->m_hWnd;

    // And back: the play list returns with its rows, the panel's window is gone.
    Click(bar->GetButton(true, BAR_PLAYLIST));
    EXPECT_FALSE(::IsWindow(configWnd));
    EXPECT_FALSE(link->IsConfigPanelOpen(view));
    ASSERT_TRUE(link->IsPlayListPanelOpen(view));
    EXPECT_EQ(view->GetPlayListPanel()->GetList().GetItemCount(), 1);
    EXPECT_EQ(Flags(GENRE_VIDEO), std::vector<int>{1}) << "the play list is untouched by the switch";
}

TEST_F(PlayListPanelTest, DraggedRowsMoveWithTheirChecksAndTheSavedPlayListFollows)
{
    SetPlayList(GENRE_MUSIC, SevenSongs());
    Open();
    Check({2, 3});
    frame->m_bAlbumChanged = 0;

    // Row 2 onto row 5: once it is out, row 5 is row 4; it keeps its check.
    Select({2});
    DragRow(2, 5);
    EXPECT_FALSE(g_bDragging);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"s0.mp3", "s1.mp3", "s3.mp3", "s4.mp3", "s2.mp3", "s5.mp3", "s6.mp3"}));
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4}));
    EXPECT_EQ(Names(GENRE_MUSIC), RowNames());
    EXPECT_EQ(Flags(GENRE_MUSIC), Boxes());
    EXPECT_EQ(frame->m_bAlbumChanged, 1);

    // Rows 1 and 2 (s1 unchecked, s3 checked) onto row 0: in their order, each with its check.
    Select({1, 2});
    DragRow(2, 0);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"s1.mp3", "s3.mp3", "s0.mp3", "s4.mp3", "s2.mp3", "s5.mp3", "s6.mp3"}));
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1}));

    // Released outside the list: nothing moves.
    std::vector<std::string> before = RowNames();
    Select({0});
    CRect a;
    ASSERT_TRUE(list->GetItemRect(0, &a, LVIR_LABEL));
    CRect window;
    list->GetClientRect(&window);
    testing_support::PostedDrag(list->m_hWnd, a.CenterPoint(),
                                {CPoint(a.CenterPoint().x + 12, a.CenterPoint().y), CPoint(window.right + 300, window.bottom + 300)});
    pane_test::PumpPending();
    EXPECT_FALSE(g_bDragging);
    EXPECT_EQ(RowNames(), before);

    // The order and the checks survive a save and a load.
    CPlayListStore store;
    SetDataFolder(dataFolder.Path());
    ASSERT_TRUE(store.SavePlayLists());
    store.FreeAllPlayLists();
    ASSERT_TRUE(store.LoadPlayList(GENRE_MUSIC));
    EXPECT_EQ(Names(GENRE_MUSIC), before);
    EXPECT_EQ(Flags(GENRE_MUSIC), Boxes());
}

TEST_F(PlayListPanelTest, ALongNameSurvivesAMove)
{
    // The longest name a file system takes: 255 characters.
    std::string longName = std::string(251, 'x') + ".mp3";
    SetPlayList(GENRE_MUSIC, {{"C:\\Music", "a.mp3", "MP3", 1, 0}, {"C:\\Music", longName.c_str(), "MP3", 2, 1},
                              {"C:\\Music", "c.mp3", "MP3", 3, 0}});
    Open();
    Select({1});
    DragRow(1, 0);
    ASSERT_EQ(Names(GENRE_MUSIC).size(), 3u);
    EXPECT_EQ(Names(GENRE_MUSIC)[0], longName);
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{1, 0, 0}));

    // Released below the last row: to the end.
    Select({0});
    DragRow(0, -1);
    EXPECT_EQ(Names(GENRE_MUSIC), (std::vector<std::string>{"a.mp3", "c.mp3", longName}));
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{0, 0, 1}));
}

TEST_F(PlayListPanelTest, DeleteTakesTheSelectedRowsOutOfTheListAndThePlayList)
{
    SetPlayList(GENRE_MUSIC, SevenSongs());
    Open();
    frame->m_bAlbumChanged = 0;
    Select({1, 4});
    list->SetFocus();
    list->PostMessage(WM_KEYDOWN, VK_DELETE, 0x00530001);
    list->PostMessage(WM_KEYUP, VK_DELETE, 0xC0530001);
    pane_test::PumpPending();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"s0.mp3", "s2.mp3", "s3.mp3", "s5.mp3", "s6.mp3"}));
    EXPECT_EQ(Names(GENRE_MUSIC), RowNames());
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 5);
    EXPECT_EQ(frame->m_bAlbumChanged, 1);

    // Nothing selected: nothing goes, the album still counts as changed.
    frame->m_bAlbumChanged = 0;
    Select({});
    list->PostMessage(WM_KEYDOWN, VK_DELETE, 0x00530001);
    pane_test::PumpPending();
    EXPECT_EQ(list->GetItemCount(), 5);
    EXPECT_EQ(frame->m_bAlbumChanged, 1);
}

TEST_F(PlayListPanelTest, FilesDroppedFromTheShellAreSortedByTheTextsInTheirPaths)
{
    // The frame's own adding of a file is not what this shows: the panes' frame records it.
    struct Recorder : pane_test::FakeFrame {
        std::vector<std::string> calls;
        void SelectFileListGenre(int genre) override
        {
            calls.push_back("tab " + std::to_string(genre));
            g_nCurGenre = genre;
        }
        void AddFileToPlayList(const char*, const char* path, int genre) override
        {
            calls.push_back(std::to_string(genre) + " " + ::PathFindFileNameA(path));
        }
    };
    Open();
    testing_support::TempFolder folder("pldrop");
    std::vector<std::wstring> dropped;
    for (const char* leaf : {"one.mp3", "pic.JPG", "notes.txt", "two.mp3"}) {
        testing_support::WriteWholeFile(folder.File(leaf), {1});
        dropped.push_back(WidePath(folder.File(leaf)));
    }
    ::CreateDirectoryA(folder.File("Mix.MP3"), nullptr);
    testing_support::WriteWholeFile(folder.File("Mix.MP3\\clip.avi"), {1});
    dropped.push_back(WidePath(folder.File("Mix.MP3\\clip.avi")));
    dropped.push_back(WidePath(folder.File("Mix.MP3")));   // a folder: left out
    Recorder recorder;
    DropFilesOn(list->m_hWnd, dropped);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"0 one.mp3", "tab 1", "1 pic.JPG", "tab 0", "0 two.mp3",
                                                       "0 clip.avi"}));
    g_nCurGenre = GENRE_MUSIC;
}

// The buttons from the keyboard (window number 10) inside the host: Right and Left move the
// keyboard mark between Play and Repeat (DockingView only while playing), through the frame's
// navigation and the property pane's link to the real panel.
TEST_F(PlayListPanelTest, RightAndLeftMoveTheMarkBetweenThePanelsButtons)
{
    Open();
    g_bInHost = 1;  // (the fixture puts it back)
    frame->SetWindowNo(10);
    panel->SetButtonFocus(TRUE, 1);
    ASSERT_EQ(panel->GetFocusedButton(), 1);
    auto press = [&](UINT vk) {
        panel->PostMessage(WM_KEYDOWN, vk, 1);
        pane_test::PumpPending();
        PumpFor(20);
    };
    press(VK_RIGHT);
    EXPECT_EQ(panel->GetFocusedButton(), 2) << "Play to Repeat";
    press(VK_RIGHT);
    EXPECT_EQ(panel->GetFocusedButton(), 1) << "past Repeat: DockingView is skipped while nothing plays";
    press(VK_LEFT);
    EXPECT_EQ(panel->GetFocusedButton(), 1) << "left of Play: DockingView skipped again";

    // While playing, DockingView takes the mark too.
    g_bPlaying = 1;
    press(VK_LEFT);
    EXPECT_EQ(panel->GetFocusedButton(), 0);
    press(VK_LEFT);
    EXPECT_EQ(panel->GetFocusedButton(), 2);
    EXPECT_EQ(GetFrameLinks().propertyPane->GetPanelButton(frame->GetPropertyView()), 2);
}

}  // namespace
