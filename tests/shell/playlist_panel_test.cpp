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
#include "res/playlist.h"
#include "shell/ConfigDlg.h"
#include "shell/MenuView.h"
#include "shell/PlayListLogic.h"
#include "shell/PropertyView.h"
#include "panes/RowDrag.h"
#include <shlwapi.h>
#include <string.h>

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
        FrameLinks& links = GetFrameLinks();
        links.buttonBar = GetButtonBarLink();
        links.propertyPane = GetPropertyPaneLink();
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

    // The frame with the play list open, as the play-list button opens it.
    void Open()
    {
        Start();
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

    // With Shift down at the click every entry takes whether its row is selected.
    Select({0, 1});
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    ClickBox(1, MK_SHIFT);
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(Flags(GENRE_MUSIC), (std::vector<int>{1, 1, 0}));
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
