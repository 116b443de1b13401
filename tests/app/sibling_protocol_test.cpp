// ctest: lock
// ctest: lang
// The sibling protocol between the frame and a real second process (the sibling stand-in as the
// host or the player): every request with good and out-of-range arguments, the host's payloads
// (cut, short, empty, unknown), play control and the slide show, the player's file from the
// registry (a 255-byte Korean library name among them), request 15 twice while its dialog runs,
// and a host that hangs or vanishes while the frame sends to it. After each the frame still
// answers and the play lists are unchanged unless the request changes them.
#include "FrameTestUtil.h"
#include "KyzlProcess.h"
#include "SiblingProcess.h"
#include "TimedSteps.h"
#include "app/SharedPlayLists.h"
#include "app/SiblingLogic.h"
#include "library/PlayListStore.h"
#include "library/SearchResultStore.h"
#include "panes/AutoSearchDlg.h"
#include "panes/MediaListState.h"
#include <thread>

using namespace frame_test;
using testing_support::RecordWhere;
using testing_support::SiblingProcess;
using testing_support::TimedSteps;

namespace {

using Calls = std::vector<std::string>;

std::string Num(long long n) { return std::to_string(n); }

// Builds hex payloads of a chosen length: "41" repeated 300 times is 600 hex digits, which makes
// 300 bytes of 'A'. A count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Works on the current user's registry. A key that cannot be opened is passed over in silence, so
// cleanup code may call this whether or not the key or the value exists.
void DeleteValue(const char* keyPath, const char* value)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        ::RegDeleteValueA(key, value);
        ::RegCloseKey(key);
    }
}

class SiblingProtocolTest : public FrameFixture {
protected:
    // The play lists and play positions are globals that outlive a single test, so each test
    // begins by emptying them. FillMusicList relies on this, because it writes over the list head
    // without freeing what was there.
    void SetUp() override
    {
        FrameFixture::SetUp();
        CPlayListStore().FreeAllPlayLists();
        g_nCurGenre = 0;
        g_bPlaying = 0;
        for (int& i : g_nPlayIndex) i = 0;
    }
    // The search flags and the player handle are cleared before the base class tears down, so that
    // step no longer sees a search running or a player. The lists are freed only after it, so they
    // are still whole while it runs.
    void TearDown() override
    {
        g_bSearching = 0;
        g_bSearchMode = FALSE;
        g_hPlayerWnd = nullptr;
        FrameFixture::TearDown();
        CPlayListStore().FreeAllPlayLists();
        g_bPlaying = 0;
    }
    std::string Frame() const { return Num((long long)(UINT_PTR)frame->m_hWnd); }
    // The music play list: five files, the second and fourth checked.
    void FillMusicList()
    {
        // Points at the place where the next entry has to be hooked in: first the list head, then
        // the pNext of the entry just made. This keeps the order song0 to song4 without a special
        // case for the first entry.
        CMediaFileEntry** link = &g_GenrePlayLists[GENRE_MUSIC].pHead;
        for (int i = 0; i < 5; ++i) {
            CMediaFileEntry* e = NewMediaFileEntry();
            CopyFieldText(e->szFolder, "C:\\Music");
            CopyFieldText(e->szFileName, ("song" + Num(i) + ".mp3").c_str());
            // Only positions 1 and 3 are checked. The tests count on this pattern: play control
            // has to jump over 0, 2 and 4, and the checks handed back by the player must differ
            // from it.
            e->bChecked = (i == 1 || i == 3) ? 1 : 0;
            *link = e;
            link = &e->pNext;
        }
        // The count is stored apart from the chain and nothing here derives it, so it has to match
        // the number of entries linked in above.
        g_GenrePlayLists[GENRE_MUSIC].nCount = 5;
    }
    // The three play lists as paths and checks, to see what a request changed.
    std::vector<std::string> PlayLists() const
    {
        // Takes both the stored count and the walked chain, so a comparison also notices a count
        // that no longer fits its entries. The filled music list gives "count 5" followed by five
        // lines, each a path with 0 or 1 behind it.
        std::vector<std::string> out;
        for (int g = 0; g < GENRE_COUNT; ++g) {
            out.push_back("count " + Num(g_GenrePlayLists[g].nCount));
            for (const CMediaFileEntry* e = g_GenrePlayLists[g].pHead; e; e = e->pNext)
                out.push_back(EntryPath(*e) + " " + Num(e->bChecked));
        }
        return out;
    }
    // Sends the request from the other process, with the code as wParam and the argument as
    // lParam. It is a send and not a post, so the frame has handled the request by the time the
    // caller checks the result.
    LRESULT Request(SiblingProcess& s, long long code, long long lParam)
    {
        return s.Control("send " + Frame() + " WM_SIBLING_REQUEST " + Num(code) + " " + Num(lParam));
    }
    // Compares the whole recorded text, arguments included, and ignores the order.
    // "album.SelectGenre 1" is therefore not satisfied by a call with another genre.
    bool Has(const std::string& call) const
    {
        return std::find(fake.calls.begin(), fake.calls.end(), call) != fake.calls.end();
    }
    // The frame still answers a message sent from another process's point of view.
    bool Answers(SiblingProcess& s)
    {
        // WM_NULL asks for no action, so an answer shows only that the frame's thread still
        // handles messages. The flag starts as false and the window must also still exist.
        bool answered = false;
        s.Control("send " + Frame() + " WM_NULL 0 0 3000", nullptr, &answered);
        return answered && ::IsWindow(frame->m_hWnd);
    }
};

// Goes through run mode, a table of requests, the dock pane handle, publishing, show and hide, and
// standalone mode in one session with one host. State carries over from part to part, so the order
// matters.
TEST_F(SiblingProtocolTest, EveryRequestWithItsArgumentsInAndOutOfRange)
{
    Start();
    FillMusicList();
    // Taken once after filling. None of the requests in this test may change the lists, so the
    // same copy serves for every later comparison.
    const auto lists = PlayLists();
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));

    // Run mode: inside the host, then standalone; the dock state back to docked each time.
    g_nDockState = 2;
    fake.calls.clear();
    Request(host, SIBREQ_SET_RUN_MODE, 1);
    EXPECT_EQ(g_bInHost, 1);
    // The request carries only the mode, no window handle, so the frame has to find the host's
    // window by itself.
    EXPECT_EQ(g_hHostWnd, host.Window());
    EXPECT_TRUE(Has("bar.HostMode 1"));
    // The state was set to 2 before the request, so a 1 here can only come from handling it.
    EXPECT_EQ(g_nDockState, 1);

    struct Case {
        const char* what;
        int code;
        long long lParam;
        // Runs before the recorded calls are cleared, so calls made while preparing a row are not
        // counted as effects of its request.
        std::function<void()> before;
        // A null function means that the row makes no claim about the state. The play lists and
        // the frame's answer are checked for every row regardless.
        std::function<bool()> after;
        Calls calls;  // each must have been made; empty with `nothing`: no call at all
        // An empty call list with false here claims nothing about calls. With true it demands that
        // the frame made none, which is how the out-of-range arguments are shown to be ignored.
        bool nothing;
    };
    // The rows build on each other and cannot be reordered freely. "repeat 5" expects mode 1
    // because the row before it set that mode, the dock pane is repainted between showing and
    // hiding its row, and "nothing to save" follows directly after a save has cleared the changed
    // flag.
    const Case cases[] = {
        {"genre 1", SIBREQ_SELECT_GENRE, 1, nullptr, nullptr, {"album.SelectGenre 1"}, false},
        {"genre 3", SIBREQ_SELECT_GENRE, 3, nullptr, nullptr, {}, true},
        {"genre -1", SIBREQ_SELECT_GENRE, -1, nullptr, nullptr, {}, true},
        {"no repeat", SIBREQ_SET_REPEAT_MODE, 1, nullptr, [&] { return frame->m_nRepeatMode == 1; }, {}, false},
        {"repeat 5", SIBREQ_SET_REPEAT_MODE, 5, nullptr, [&] { return frame->m_nRepeatMode == 1; }, {}, true},
        {"repeat", SIBREQ_SET_REPEAT_MODE, 0, nullptr, [&] { return frame->m_nRepeatMode == 0; }, {}, false},
        {"playing 7", SIBREQ_SET_PLAYING, 7, nullptr, [&] { return g_bPlaying == 1; }, {}, false},
        {"not playing", SIBREQ_SET_PLAYING, 0, nullptr, [&] { return g_bPlaying == 0; }, {}, false},
        {"dock row shown", SIBREQ_SHOW_DOCK_ROW, 1, nullptr,
         [&] { return frame->m_bDockRowShown && frame->GetDockView(); }, {}, false},
        {"dock pane repainted", SIBREQ_REPAINT_DOCK_PANE, 0, nullptr, nullptr, {}, false},
        {"dock row hidden", SIBREQ_SHOW_DOCK_ROW, 0, nullptr,
         [&] { return !frame->m_bDockRowShown && !frame->GetDockView(); }, {}, false},
        {"dock flag set", SIBREQ_SET_DOCK_VISIBLE, 1, nullptr, [&] { return frame->GetDockView() != nullptr; }, {}, false},
        {"dock flag cleared", SIBREQ_SET_DOCK_VISIBLE, 0, nullptr, [&] { return frame->GetDockView() == nullptr; }, {}, false},
        {"medium width", SIBREQ_RESIZE, MAKELPARAM(600, 500), nullptr,
         [&] {
             // MAKELPARAM(600, 500) packs the width into the low word and the height into the high
             // word. The request also moves the window to the screen's origin. Across the four
             // resize rows, 470 gives size class 0, 600 gives 1, and 700 and 773 give 2.
             CRect r;
             frame->GetWindowRect(&r);
             return g_nSizeClass == 1 && r.left == 0 && r.top == 0 && r.Width() == 600 && r.Height() == 500;
         },
         {}, false},
        {"normal width", SIBREQ_RESIZE, MAKELPARAM(700, 500), nullptr, [&] { return g_nSizeClass == 2; },
         {"bar.ShowButtonSet 2"}, false},
        {"small width", SIBREQ_RESIZE, MAKELPARAM(470, 450), nullptr, [&] { return g_nSizeClass == 0; }, {}, false},
        {"back to normal", SIBREQ_RESIZE, MAKELPARAM(773, 600), nullptr, [&] { return g_nSizeClass == 2; }, {}, false},
        {"save the album", SIBREQ_REFRESH_OR_SAVE, 4, [&] { frame->m_bAlbumChanged = 1; },
         [&] { return frame->m_bAlbumChanged == 0 && frame->GetWindowNo() == 2; }, {"files.SaveAlbumChanges"}, false},
        {"nothing to save", SIBREQ_REFRESH_OR_SAVE, 4, nullptr, nullptr, {}, false},
        {"apply the configuration", SIBREQ_REFRESH_OR_SAVE, 2,
         [&] {
             // The request is meant to find a changed configuration with its panel open, so the
             // flag, the fake panel and the shown row are all set up first.
             frame->m_bConfigChanged = 1;
             fake.configPanelOpen = TRUE;
             frame->ShowPropertyRow();
         },
         [&] { return frame->m_bConfigChanged == 0; }, {"property.ApplyConfiguration 0"}, false},
        {"genre buttons", SIBREQ_REFRESH_OR_SAVE, 1, nullptr, nullptr, {"album.UpdateGenreButtons 0"}, false},
        {"back to the album", SIBREQ_REFRESH_OR_SAVE, 0, nullptr, nullptr,
         {"files.SetSearchMode 0", "files.UpdateModeButtons", "album.ClickGenreButton 1", "album.RebuildGroupTree 1"},
         false},
        {"unknown refresh", SIBREQ_REFRESH_OR_SAVE, 99, nullptr, [&] { return frame->GetWindowNo() == 2; }, {}, false},
        {"search with bad genre", SIBREQ_AUTO_SEARCH, 9, [&] { frame->m_bAutoSearchRequested = 0; },
         [&] { return frame->m_bAutoSearchRequested == 0; }, {}, true},
        {"search once used", SIBREQ_AUTO_SEARCH, 1, nullptr,
         [&] { return frame->m_bAutoSearchRequested == 1 && !frame->m_pAutoSearchDlg; }, {}, false},
        {"request 16", 16, 1, nullptr, nullptr, {}, true},
        {"request -1", -1, 0, nullptr, nullptr, {}, true},
        {"request 0x7FFFFFFF", 0x7FFFFFFF, 0x7FFFFFFF, nullptr, nullptr, {}, true},
        {"play control 9", SIBREQ_PLAY_CONTROL, 9, nullptr, nullptr, {}, true},
    };
    for (const Case& c : cases) {
        if (c.before) c.before();
        // Cleared after the preparation and directly before the request, so what is recorded
        // belongs to this row alone.
        fake.calls.clear();
        Request(host, c.code, c.lParam);
        for (const std::string& call : c.calls) EXPECT_TRUE(Has(call)) << c.what << ": " << call;
        // Compares against an empty list, which is stricter than the loop above: that one accepts
        // further calls beside the expected ones.
        if (c.nothing) EXPECT_EQ(fake.calls, Calls{}) << c.what;
        if (c.after) EXPECT_TRUE(c.after()) << c.what;
        EXPECT_EQ(PlayLists(), lists) << c.what;
        // Stops the test at once, because every later row needs a frame that answers and would
        // fail only as a consequence.
        ASSERT_TRUE(Answers(host)) << c.what;
    }

    // The dock pane's handle goes to the host only while its row is shown.
    size_t from = host.Lines().size();
    // Asked once while the row is still hidden and once after it is shown. Only the second may
    // bring a message, so both requests go out before anything is read.
    Request(host, SIBREQ_QUERY_DOCK_PANE, 0);
    Request(host, SIBREQ_SHOW_DOCK_ROW, 1);
    Request(host, SIBREQ_QUERY_DOCK_PANE, 0);
    std::string line;
    size_t at = 0;
    ASSERT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "2"}}), &line, 5000,
                                 from, &at));
    // The pane is compared with the one the frame holds now, after the show request, so a stale
    // handle would be noticed.
    EXPECT_EQ(testing_support::RecordNumber(line, "lparam"), (long long)(UINT_PTR)frame->GetDockView()->m_hWnd);
    // Starting at the line after the match keeps the first message from being found again. The
    // absence of a message cannot be signalled, so this check always waits its full time; that is
    // why the limit is short.
    EXPECT_FALSE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "2"}}), nullptr, 300,
                                  at + 1))
        << "one handle for one request while the row is shown";

    // Published on request: the host reads the lists in the section while it is told.
    from = host.Lines().size();
    Request(host, SIBREQ_PUBLISH_PLAYLISTS, 0);
    ASSERT_TRUE(host.WaitForLine(RecordWhere("mapping", {{"music", "5"}, {"image", "0"}, {"video", "0"}}), nullptr,
                                 5000, from));
    // Slot indexes count from 0. Index 3 is one of the checked entries, so position, check mark
    // and path are all tested by one record.
    EXPECT_TRUE(host.WaitForLine(RecordWhere("slot", {{"index", "3"}, {"check", "1"}, {"path", "C:\\Music\\song3.mp3"}}),
                                 nullptr, 5000, from));

    // Show and hide: visible → hidden; hidden → shown in album mode; 3: back to the album and
    // hidden.
    ASSERT_TRUE(frame->IsWindowVisible());
    // The same request with argument 0 is sent twice and acts as a switch on the current
    // visibility. The outcome depends on the window being visible at the start, which is why that
    // is asserted first.
    Request(host, SIBREQ_SHOW_WINDOW, 0);
    EXPECT_FALSE(frame->IsWindowVisible());
    fake.calls.clear();
    Request(host, SIBREQ_SHOW_WINDOW, 0);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(Has("files.SetSearchMode 0") && Has("files.UpdateModeButtons"));
    // Puts the frame into search mode so that argument 3 has something to return from, not only a
    // window to hide.
    g_bSearchMode = TRUE;
    fake.calls.clear();
    Request(host, SIBREQ_SHOW_WINDOW, 3);
    EXPECT_FALSE(frame->IsWindowVisible());
    // The row was shown earlier for the dock pane query, so this shows that argument 3 hides it
    // too.
    EXPECT_FALSE(frame->m_bDockRowShown);
    for (const char* call : {"bar.DisableSearchButtons 2", "explorer.UncheckVisibleFolders", "files.SetSearchMode 0",
                             "album.RebuildGroupTree 1", "bar.ResetResultsTip"})
        EXPECT_TRUE(Has(call)) << call;

    // Standalone again: no host, the dock row stays hidden, the buttons of the standalone mode.
    fake.calls.clear();
    Request(host, SIBREQ_SET_RUN_MODE, 0);
    EXPECT_EQ(g_bInHost, 0);
    // The host process is still running here. The handle is dropped because of the mode, not
    // because the window has gone.
    EXPECT_EQ(g_hHostWnd, nullptr);
    EXPECT_TRUE(Has("bar.HostMode 0"));
    EXPECT_EQ(PlayLists(), lists);
    host.Stop();
}

// Registers the player with mode 2, checks what it is sent and in which order, then lets it hand
// its check marks back through its own shared section.
TEST_F(SiblingProtocolTest, ThePlayerGetsModeGenreAndListsAndHandsChecksBack)
{
    Start();
    FillMusicList();
    SiblingProcess player;
    ASSERT_TRUE(player.Start("player"));
    // Set directly on the frame and different from 0, so the value the player receives with
    // command 5 cannot be a mere default.
    frame->m_nRepeatMode = 1;
    Request(player, SIBREQ_SET_RUN_MODE, 2);
    EXPECT_EQ(g_hPlayerWnd, player.Window());
    size_t mode = 0, genre = 0, lists = 0;
    ASSERT_TRUE(player.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "5"}, {"lparam", "1"}}),
                                   nullptr, 5000, 0, &mode));
    ASSERT_TRUE(player.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "14"}, {"lparam", "0"}}),
                                   nullptr, 5000, 0, &genre));
    ASSERT_TRUE(player.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "6"}}), nullptr, 5000,
                                   0, &lists));
    // The waits above store the position of each matching record, and comparing these positions
    // proves the order: play mode, then genre, then the lists.
    EXPECT_LT(mode, genre);
    EXPECT_LT(genre, lists);
    // Searched from the position of command 6 on, so the five entries are the ones the player read
    // after being told.
    EXPECT_TRUE(player.WaitForLine(RecordWhere("mapping", {{"music", "5"}}), nullptr, 5000, lists));

    // The player's own section: the check marks come back by position (a 2 counts as checked).
    std::string share = "share 5 0 0 20010";
    // The digits 20010 are one check per entry. The list starts as 0,1,0,1,0, so song0 gains its
    // mark from the 2, song1 loses its mark and song3 keeps it, which gives 1,0,0,1,0.
    for (int i = 0; i < 5; ++i) share += " C:\\Music\\song" + Num(i) + ".mp3";
    player.Control(share);
    Request(player, SIBREQ_READ_SHARED_CHECKS, 0);
    // The section must exist while the frame reads it. The request is sent and so is finished by
    // now, and the player may take the section away.
    player.Control("unshare");
    std::vector<int> checks;
    for (const CMediaFileEntry* e = g_GenrePlayLists[GENRE_MUSIC].pHead; e; e = e->pNext) checks.push_back(e->bChecked);
    EXPECT_EQ(checks, (std::vector<int>{1, 0, 0, 1, 0}));
    // A section whose counts do not fit its size changes nothing.
    player.Control("share-raw 12 ffffff7f0000000000000000");
    // The section is only 12 bytes, enough for three 32-bit counts and no entry, while the first
    // count claims 2147483647 entries. The frame has to check the counts against the size before
    // it reads any entry.
    Request(player, SIBREQ_READ_SHARED_CHECKS, 0);
    player.Control("unshare");
    checks.clear();
    for (const CMediaFileEntry* e = g_GenrePlayLists[GENRE_MUSIC].pHead; e; e = e->pNext) checks.push_back(e->bChecked);
    EXPECT_EQ(checks, (std::vector<int>{1, 0, 0, 1, 0}));
    EXPECT_TRUE(Answers(player));
    player.Stop();
}

TEST_F(SiblingProtocolTest, PlayControlWalksTheCheckedEntriesAndTheSlideShowFollows)
{
    Start();
    FillMusicList();
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    Request(host, SIBREQ_SET_RUN_MODE, 1);
    ASSERT_EQ(g_hHostWnd, host.Window());
    // Starts on the first checked entry, so the first step forward has to pass over the unchecked
    // song2.
    g_nPlayIndex[GENRE_MUSIC] = 1;

    // The host gets a block of 260 bytes whatever the length of the path, with zeros behind the
    // text. For "C:\Music\song3.mp3", 18 characters, that is 260 - 1 - 18 = 241 zeros after the
    // terminator.
    auto played = [&](size_t from, const char* path) {
        return host.WaitForLine(RecordWhere("msg", {{"name", "WM_COPYDATA"}, {"dwdata", "2"}, {"size", "260"},
                                                    {"text", path}, {"rest", "zeros:" + Num(260 - 1 - strlen(path))}}),
                                nullptr, 5000, from);
    };
    struct Step {
        const char* what;
        // Here 0 means that play wraps around at the end of the list and 1 means that it stops
        // there.
        int repeat;
        long long control;
        const char* path;  // null: the end of the play
        // The position expected afterwards. From 1 the steps lead to 3, around to 1, to 3 again
        // and back to 1. The last step finds no earlier checked entry, so the play ends and the
        // position stays at 1.
        int index;
    } steps[] = {
        {"next", 0, 1, "C:\\Music\\song3.mp3", 3},
        {"next at the last, repeat", 0, 1, "C:\\Music\\song1.mp3", 1},
        {"next", 0, 1, "C:\\Music\\song3.mp3", 3},
        {"previous over an unchecked entry", 1, 0, "C:\\Music\\song1.mp3", 1},
        {"previous at the first, no repeat", 1, 0, nullptr, 1},
    };
    for (const Step& s : steps) {
        Request(host, SIBREQ_SET_REPEAT_MODE, s.repeat);
        // Remembered before the request, because the same paths come up more than once and an
        // older record would otherwise satisfy the wait.
        size_t from = host.Lines().size();
        fake.calls.clear();
        Request(host, SIBREQ_PLAY_CONTROL, s.control);
        if (s.path)
            EXPECT_TRUE(played(from, s.path)) << s.what;
        else
            EXPECT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "13"}}),
                                         nullptr, 5000, from))
                << s.what;
        EXPECT_EQ(g_nPlayIndex[GENRE_MUSIC], s.index) << s.what;
        EXPECT_TRUE(frame->m_bPropertyRowShown) << s.what;
        EXPECT_TRUE(Has("property.PlayStep " + Num(s.control))) << s.what;
    }
    fake.calls.clear();
    // Controls 2 and 3 do not step through the list: 2 is passed on to the panel, and 3 clears the
    // playing flag, which is set first to make the change visible.
    Request(host, SIBREQ_PLAY_CONTROL, 2);
    EXPECT_EQ(fake.Only({"property.PlayStep"}), Calls{"property.PlayStep 2"});
    g_bPlaying = 1;
    Request(host, SIBREQ_PLAY_CONTROL, 3);
    EXPECT_EQ(g_bPlaying, 0);

    // The slide show: an unknown stored interval gives the first (2 s); each tick plays the next
    // checked entry and selects it in the panel; in no-repeat mode the end stops it.
    const DWORD oldSlide = ReadSlideChangeTime();
    // This writes to the real registry of the current user. The old value was read just before and
    // is put back at the end of the test.
    RegWriteDword(kSlideTimeKey, "SlideChangeTime", 99);
    Request(host, SIBREQ_SET_REPEAT_MODE, 1);
    fake.playListOpen = TRUE;
    // Position 0 is unchecked, so the first tick moves to song1, the second to song3, and the
    // third finds nothing more and ends the show because repeat is off.
    g_nPlayIndex[GENRE_MUSIC] = 0;
    size_t from = host.Lines().size();
    fake.calls.clear();
    // The message is posted, so the command returns before the frame has handled it. The test
    // therefore has to pump messages until the slide show flag changes.
    host.Control("register-post " + Frame() + " SLIDE_PIC_START");
    ASSERT_TRUE(testing_support::PumpUntil([&] { return frame->m_bSlideShow != 0; }, 5000));
    EXPECT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_COPYDATA"}, {"text", "C:\\Music\\song3.mp3"}}),
                                 nullptr, 10000, from));
    ASSERT_TRUE(testing_support::PumpUntil([&] { return frame->m_bSlideShow == 0; }, 10000)) << "the end stops it";
    EXPECT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "13"}}), nullptr, 5000,
                                 from));
    EXPECT_TRUE(Has("property.SelectPlayPosition 1") && Has("property.SelectPlayPosition 3"));
    // Started again and ended by the host's hide request.
    host.Control("register-post " + Frame() + " SLIDE_PIC_START");
    // Waits for the show to be running before the hide request. Otherwise the flag could still be
    // 0 from the first show and the check below would prove nothing.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return frame->m_bSlideShow != 0; }, 5000));
    Request(host, SIBREQ_SHOW_WINDOW, 3);
    EXPECT_EQ(frame->m_bSlideShow, 0);
    // A reading of -1 stands for no stored value. In that case the value is deleted, so the
    // registry ends up as it was found.
    if (oldSlide != (DWORD)-1) RegWriteDword(kSlideTimeKey, "SlideChangeTime", oldSlide);
    else DeleteValue(kSlideTimeKey, "SlideChangeTime");
    host.Stop();
}

TEST_F(SiblingProtocolTest, TheHostsPayloadsReachThePlayListWithinTheirSize)
{
    Start();
    FillMusicList();
    const auto lists = PlayLists();
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    Request(host, SIBREQ_SET_RUN_MODE, 1);
    // Makes the faked play-list switch really open the panel, so the steps that need an open panel
    // can follow it.
    fake.playListSwitchOpensPanel = true;
    // The payload is 300 bytes without a terminating zero. The frame may take at most 259 of them,
    // which with the terminator fill a 260-byte path buffer.
    const std::string cutPath(259, 'A');
    struct Case {
        const char* what;
        // FRAME is a placeholder, because the window handle is only known at run time. The loop
        // puts the number in its place.
        std::string command;  // after "<frame> "
        Calls calls;          // exactly these, in order, of the play-list and file-list steps
        int playing;          // g_bPlaying afterwards (it is 0 before)
    } cases[] = {
        {"now playing opens the panel", "copydata FRAME 3 C:\\Music\\song3.mp3",
         {"bar.OnPlayList", "property.SelectRowByPath C:\\Music\\song3.mp3"}, 1},
        {"now playing without data", "copydata-hex FRAME 3 \"\"", {}, 1},
        {"check mark", "copydata FRAME 5 C:\\Music\\song1.mp3 0", {"property.SetRowCheckByPath C:\\Music\\song1.mp3 0"}, 0},
        {"check mark without its byte", "copydata-hex FRAME 5 433a5c612e6d703300", {}, 0},
        {"a path without its end", "copydata-hex FRAME 3 " + Repeat("41", 300),
         {"property.SelectRowByPath " + cutPath}, 1},
        {"unknown kind", "copydata FRAME 9 C:\\Music\\song1.mp3", {}, 0},
        {"delete", "copydata FRAME 4 C:\\Music\\song2.mp3",
         {"property.SelectRowByPath C:\\Music\\song2.mp3", "files.DeleteFileFromAlbum C:\\Music\\song2.mp3"}, 0},
        {"delete without data", "copydata-hex FRAME 4 \"\"", {}, 0},
    };
    // The first row must stay first: it finds the panel closed and so expects bar.OnPlayList,
    // while the later row that also selects a playing file finds it open and expects only the
    // selection. A check mark payload that ends right after its path is dropped, because the byte
    // with the mark is missing.
    for (const Case& c : cases) {
        std::string command = c.command;
        command.replace(command.find("FRAME"), 5, Frame());
        // Reset for each row, so a 1 afterwards comes from this payload. The "now playing" kind
        // sets it even when it carries no data.
        g_bPlaying = 0;
        fake.calls.clear();
        host.Control(command);
        EXPECT_EQ(fake.Only({"bar.OnPlayList", "property.", "files.DeleteFileFromAlbum"}), c.calls) << c.what;
        EXPECT_EQ(g_bPlaying, c.playing) << c.what;
        // This holds for the delete row too. There the removal shows up as calls to the faked
        // panes, not as a change made by the frame to the lists.
        EXPECT_EQ(PlayLists(), lists) << c.what;
        ASSERT_TRUE(Answers(host)) << c.what;
    }
    // The deleted file: the album changed, the status line says so, the host gets the lists.
    EXPECT_EQ(frame->m_bAlbumChanged, 1);
    EXPECT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "6"}}), nullptr, 5000));

    // While a folder search runs the panel cannot open: the play-list steps are left out, the
    // file still leaves the album.
    fake.playListOpen = FALSE;
    // The rows above left the panel open, so it is closed here to make the three payloads need to
    // open it again.
    frame->HidePropertyRow();
    g_bSearching = 1;
    fake.calls.clear();
    host.Control("copydata " + Frame() + " 3 C:\\Music\\song3.mp3");
    host.Control("copydata " + Frame() + " 5 C:\\Music\\song3.mp3 1");
    host.Control("copydata " + Frame() + " 4 C:\\Music\\song3.mp3");
    EXPECT_EQ(fake.Only({"bar.OnPlayList", "property.", "files.DeleteFileFromAlbum"}),
              Calls{"files.DeleteFileFromAlbum C:\\Music\\song3.mp3"});
    // The "now playing" payload still sets the flag, even though its row could not be selected.
    EXPECT_EQ(g_bPlaying, 1);
    g_bSearching = 0;
    host.Stop();
}

TEST_F(SiblingProtocolTest, ThePlayersFileJoinsTheAlbumAndThePlayList)
{
    Start();
    SiblingProcess player;
    ASSERT_TRUE(player.Start("player"));
    // Writes the value as wide text, so the Korean name does not depend on the code page of the
    // machine running the test. The size counts the terminator and is given in bytes. A failed
    // ASSERT_EQ leaves only this lambda, not the test.
    auto setString = [](const char* value, const std::wstring& text) {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kPlayerFileKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                    nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(key, std::wstring(value, value + strlen(value)).c_str(), 0, REG_SZ, (const BYTE*)text.c_str(),
                         (DWORD)((text.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    };
    // 127 Hangul syllables and a letter: 255 bytes in the Korean code page.
    std::wstring korean(127, L'\xAC00');
    korean += L'z';
    setString("GroupName", korean);
    setString("FileName", L"D:\\Pics\\a.JPEG");

    // The request has no arguments of its own; the frame reads both values from the registry. The
    // current genre is 0, and the JPEG extension has to lead it to the image list.
    Request(player, SIBREQ_ADD_PLAYER_FILE, 0);
    ASSERT_EQ(g_GenrePlayLists[GENRE_IMAGE].nCount, 1);
    // Refers to the entry inside the list and is valid only as long as that entry lives. The
    // library name is copied from it because it is compared several times below.
    const CMediaFileEntry& added = *g_GenrePlayLists[GENRE_IMAGE].pHead;
    EXPECT_STREQ(added.szFileName, "a.JPEG");
    EXPECT_STREQ(added.szExt, "JPEG");
    EXPECT_EQ(added.bChecked, 1);
    // The library name: at most 99 bytes, whole characters only, the same in the tree and the
    // album record.
    const std::string library = added.szLibrary;
    // With two-byte characters 49 of them fit, which is 98 bytes, and a fiftieth would need 100.
    // The lower bound makes sure that the name was shortened and not dropped.
    EXPECT_LE(library.size(), 99u);
    EXPECT_GT(library.size(), 90u);
    // A lead byte makes the loop step over its second byte as well. If the name ends with a lead
    // byte alone, that step reaches the end and the assertion fails.
    for (size_t i = 0; i < library.size(); ++i)
        if (::IsDBCSLeadByte((BYTE)library[i])) ASSERT_LT(++i, library.size()) << "a character cut in half";
    EXPECT_TRUE(Has("album.SelectGenre 1"));
    EXPECT_TRUE(Has("album.InsertLibrary 1 " + library));
    EXPECT_TRUE(Has("files.SelectGenreTab 1"));
    ASSERT_EQ(fake.albumEntries.size(), 1u);
    EXPECT_EQ(std::string(fake.albumEntries[0].szLibrary), library);
    EXPECT_EQ(frame->m_bAlbumChanged, 1);

    // With the play-list panel shown the record goes through its rows.
    fake.playListShown = TRUE;
    frame->ShowPropertyRow();
    setString("FileName", L"C:\\Music\\b.mp3");
    fake.calls.clear();
    Request(player, SIBREQ_ADD_PLAYER_FILE, 0);
    // With the panel shown the frame does not link the entry into the list itself. It has the rows
    // refilled, adds one, has the rows stored and refills them again, and this order is part of
    // the check. The faked panel stores nothing, so the count stays at 0.
    EXPECT_EQ(fake.Only({"property."}), (Calls{"property.RefillPlayListRows", "property.AddPlayListRow",
                                               "property.StorePlayListRows", "property.RefillPlayListRows"}));
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 0) << "the panel's rows make the list";

    // Values that cannot be read: nothing at all.
    const auto lists = PlayLists();
    // Only one value is bad at a time: first a file name of 300 characters beside a usable group
    // name, then a usable file name with no group name at all.
    setString("FileName", std::wstring(300, L'x'));
    fake.calls.clear();
    Request(player, SIBREQ_ADD_PLAYER_FILE, 0);
    setString("FileName", L"C:\\Music\\c.mp3");
    DeleteValue(kPlayerFileKey, "GroupName");
    Request(player, SIBREQ_ADD_PLAYER_FILE, 0);
    EXPECT_EQ(fake.calls, Calls{});
    EXPECT_EQ(PlayLists(), lists);
    // Removes the second of the two values, so no later run finds a file waiting.
    DeleteValue(kPlayerFileKey, "FileName");
    EXPECT_TRUE(Answers(player));
    player.Stop();
}

TEST_F(SiblingProtocolTest, ButtonSetsAndShellDropsGoWhereTheyBelong)
{
    Start();
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    struct Case {
        long long set;
        Calls calls;
    } sets[] = {{0, {"bar.ShowButtonSet 0"}}, {1, {"bar.ShowButtonSet 1"}}, {2, {"bar.ShowButtonSet 2"}},
                {3, {}},                      {-1, {}},                      {0x10000, {}}};
    // Only 0, 1 and 2 name a button set. 0x10000 has a low word of 0, so it would wrongly select
    // set 0 if the value were cut to 16 bits before the range check.
    for (const Case& c : sets) {
        fake.calls.clear();
        host.Control("send " + Frame() + " WM_SET_BUTTON_SIZE " + Num(c.set) + " 0");
        EXPECT_EQ(fake.Only({"bar.ShowButtonSet"}), c.calls) << c.set;
    }

    // A file dropped from the shell takes the same road as the player's file.
    fake.calls.clear();
    // Each call with a valid genre is followed by the same call with one out of range, 5 here and
    // 3 for the file. The expected list below has no trace of the second of each pair.
    GetPaneFrame()->SelectFileListGenre(2);
    GetPaneFrame()->SelectFileListGenre(5);
    GetPaneFrame()->AddFileToPlayList("Trips", "E:\\Video\\trip.avi", 2);
    GetPaneFrame()->AddFileToPlayList("Trips", "E:\\Video\\trip.avi", 3);
    // The first SelectGenreTab comes from choosing the genre directly, the other three calls from
    // adding the file: library first, then the tab, then the album entry.
    EXPECT_EQ(fake.Only({"files.SelectGenreTab", "album.InsertLibrary", "files.AddEntryToAlbum"}),
              (Calls{"files.SelectGenreTab 2", "album.InsertLibrary 2 Trips", "files.SelectGenreTab 2",
                     "files.AddEntryToAlbum 2"}));
    ASSERT_EQ(g_GenrePlayLists[GENRE_VIDEO].nCount, 1);
    // The extension is stored in upper case, although the path has "avi".
    EXPECT_STREQ(g_GenrePlayLists[GENRE_VIDEO].pHead->szExt, "AVI");
    EXPECT_STREQ(g_GenrePlayLists[GENRE_VIDEO].pHead->szLibrary, "Trips");
    host.Stop();
}

TEST_F(SiblingProtocolTest, TheSearchRequestTwiceWhileItsDialogRunsMakesOneDialog)
{
    Start();
    WriteFirstExec(0);
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    Request(host, SIBREQ_SET_RUN_MODE, 1);
    CAutoSearchDlg* first = nullptr;
    bool secondIgnored = false;
    // The dialog runs its own message loop inside the pump at the end of the test, so the test
    // body cannot act while it is open. These steps run meanwhile, and only once the dialog exists
    // and has a window.
    TimedSteps steps(
        {[&] {
             first = frame->GetAutoSearchDlg();
             // The host asks again at once: answered, and nothing else happens.
             bool answered = false;
             host.Control("send " + Frame() + " WM_SIBLING_REQUEST 15 3 3000", nullptr, &answered);
             // All three must hold: the second request was answered, the frame still has the same
             // dialog object, and the process has exactly one window of the standard dialog class
             // "#32770".
             secondIgnored = answered && frame->GetAutoSearchDlg() == first &&
                             testing_support::ProcessWindowsOfClass(::GetCurrentProcessId(), "#32770").size() == 1;
         },
         [&] { frame->GetAutoSearchDlg()->EndDialog(IDCANCEL); }},
        40, [&] { return frame->GetAutoSearchDlg() && frame->GetAutoSearchDlg()->m_hWnd; });
    // A way out if the steps do not get as far as closing the dialog, since an open dialog would
    // keep the pump below from returning.
    steps.SetRescue([&] {
        if (frame->GetAutoSearchDlg()) frame->GetAutoSearchDlg()->EndDialog(-2);
    });
    // The first request is answered before the dialog runs: the host is not held.
    bool answered = false;
    host.Control("send " + Frame() + " WM_SIBLING_REQUEST 15 1 3000", nullptr, &answered);
    EXPECT_TRUE(answered);
    // The last step only asks the dialog to end. Waiting for the frame's pointer to become null as
    // well makes sure that its loop has been left before the results are checked.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return steps.Done() && !frame->m_pAutoSearchDlg; }, 20000));
    EXPECT_NE(first, nullptr);
    EXPECT_TRUE(secondIgnored);
    EXPECT_TRUE(Answers(host));
    host.Stop();
}

TEST_F(SiblingProtocolTest, AHostThatHangsOrVanishesWhileToldDoesNotHoldTheFrame)
{
    Start();
    FillMusicList();
    const auto lists = PlayLists();
    // A second process is needed because the host cannot send anything while it hangs or after it
    // has died. The helper makes the request and later asks whether the frame still answers.
    SiblingProcess helper;
    testing_support::SiblingStart helperStart;
    helperStart.role = "player";
    helperStart.title = "ProtocolTestHelper";
    ASSERT_TRUE(helper.Start(helperStart));

    for (bool vanish : {false, true}) {
        SiblingProcess host;
        // The host hangs for 20 seconds when command 6 arrives, far longer than the test pumps. An
        // answer from the frame therefore means that it stopped waiting, not that the host came
        // back.
        ASSERT_TRUE(host.Start("host", "--hang-on-command 6 --hang-ms 20000"));
        std::thread killer;
        if (vanish)
            killer = std::thread([&] {
                ::Sleep(500);
                // Killed from another thread half a second after the start, because the test's own
                // thread is busy pumping messages for the frame.
                host.Kill();
            });
        // The host asks for the play lists and hangs (or dies) while it is told of them.
        helper.Control("post " + Frame() + " WM_SIBLING_REQUEST 9 0");
        // The request was posted, so the helper is not held while the frame tells the host. The
        // host handle shows that the frame has found this round's host; no run mode was sent, so
        // publishing alone has to look it up.
        ASSERT_TRUE(testing_support::PumpUntil([&] { return g_hHostWnd == host.Window(); }, 5000));
        testing_support::PumpFor(vanish ? 1000 : 2500);
        // The thread uses the host object and must have ended before the host is stopped.
        // Destroying a thread that is still joinable would also end the whole test program.
        if (killer.joinable()) killer.join();
        EXPECT_TRUE(Answers(helper)) << (vanish ? "vanished" : "hung");
        Request(helper, SIBREQ_SET_PLAYING, 1);
        EXPECT_EQ(g_bPlaying, 1) << "later requests are still handled";
        g_bPlaying = 0;
        EXPECT_EQ(PlayLists(), lists);
        // Only the hanging host has something to be released from; in the other round the process
        // is already gone.
        if (!vanish) host.Release();
        host.Stop();
        // Forgets this round's host, so the wait at the start of the next round cannot be met by
        // an old handle.
        g_hHostWnd = nullptr;
    }
    helper.Stop();
}

}  // namespace

namespace {

// The program itself beside the stand-in host: every request and payload reaches its real panes
// (the play-list panel opened by a payload among them), and it answers after each.
TEST(SiblingProtocolProgram, TheRealProgramAnswersEveryRequestOfTheHost)
{
    // No pane is faked here, so the test can only judge from outside: by answers, window states
    // and what the host records.
    testing_support::KyzlProcess kyzl;
    ASSERT_TRUE(kyzl.Start());
    HWND w = kyzl.WaitForShownWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(kyzl.Sync());
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    const std::string target = Num((long long)(UINT_PTR)w);
    // Reports only whether the program answered. The flag is new for each request, so an earlier
    // success cannot hide a later silence.
    auto request = [&](long long code, long long lParam) {
        bool answered = false;
        host.Control("send " + target + " WM_SIBLING_REQUEST " + Num(code) + " " + Num(lParam) + " 10000", nullptr,
                     &answered);
        return answered;
    };
    ASSERT_TRUE(request(SIBREQ_SET_RUN_MODE, 1));
    ASSERT_TRUE(request(SIBREQ_SHOW_DOCK_ROW, 1));
    size_t from = host.Lines().size();
    // The dock row was shown first, because the program gives out the pane's handle only then.
    ASSERT_TRUE(request(SIBREQ_QUERY_DOCK_PANE, 0));
    std::string line;
    ASSERT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "2"}}), &line, 5000,
                                 from));
    HWND dock = (HWND)(UINT_PTR)testing_support::RecordNumber(line, "lparam");
    // The handle arrives as a number from the other process. Being a child of the main window
    // shows that it is a real window and the right program's.
    EXPECT_TRUE(::IsChild(w, dock)) << "the dock pane is a window of the program";

    // Pairs of request code and argument, good ones mixed with ones out of range. Code 15 has the
    // bad genre 9, so no search dialog opens and blocks the rest, and the second resize follows a
    // smaller one to bring the window back to 773 by 600.
    const long long requests[][2] = {{5, 1}, {5, 7}, {8, 1}, {13, 1}, {6, 0}, {12, 0}, {11, 1}, {11, 0}, {4, 1}, {4, 0},
                                     {4, 2}, {4, 3}, {14, 0}, {15, 9}, {16, 0}, {-5, -5}, {10, MAKELPARAM(600, 480)},
                                     {10, MAKELPARAM(773, 600)}, {9, 0}, {0, 0}};
    for (const auto& r : requests) EXPECT_TRUE(request(r[0], r[1])) << r[0] << " " << r[1];
    for (const char* payload : {"copydata TARGET 3 C:\\Music\\none.mp3", "copydata TARGET 5 C:\\Music\\none.mp3 1",
                                "copydata-hex TARGET 5 41", "copydata-hex TARGET 3 \"\"",
                                "copydata TARGET 4 C:\\Music\\none.mp3"}) {
        std::string command = payload;
        // Replaces the six letters of TARGET with the program's window handle, as the placeholder
        // in the fixture tests above is replaced.
        command.replace(command.find("TARGET"), 6, target);
        bool answered = false;
        host.Control(command, nullptr, &answered);
        EXPECT_TRUE(answered) << payload;
    }
    bool answered = false;
    host.Control("send " + target + " WM_SET_BUTTON_SIZE 1 0", nullptr, &answered);
    EXPECT_TRUE(answered);
    host.Control("send " + target + " WM_SET_BUTTON_SIZE 77 0", nullptr, &answered);
    EXPECT_TRUE(answered);
    // Among the requests above was code 9, which publishes the play lists, so the host must have
    // been told of them at least once.
    EXPECT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "6"}}), nullptr, 5000));

    // Back to the album and hidden: the program still runs and answers.
    ASSERT_TRUE(request(SIBREQ_SHOW_WINDOW, 3));
    // Hiding must not end the program: the window is gone from the screen, but the process runs on
    // and still handles messages.
    EXPECT_FALSE(::IsWindowVisible(w));
    EXPECT_TRUE(kyzl.IsRunning());
    EXPECT_TRUE(kyzl.Sync());
    // The host saves what its requests changed, so the close asks nothing.
    ASSERT_TRUE(request(SIBREQ_REFRESH_OR_SAVE, 4));
    host.Stop();
    EXPECT_TRUE(kyzl.Close());
}

}  // namespace
