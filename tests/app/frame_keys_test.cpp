// ctest: lock
// The frame's keyboard, driven by key messages posted into the running frame: Tab and Shift+Tab
// through the windows, each hot key's conditions, the host's hot keys forwarded to a real second
// process (the sibling stand-in), Esc with and without the host, Delete, and an editor keeping
// its keys.
#include "FrameTestUtil.h"
#include "OwnDesktop.h"
#include "RecorderWindow.h"
#include "SiblingProcess.h"
#include "controls/SortHeaderCtrl.h"
#include "framework/Pump.h"
#include "library/SearchResultStore.h"
#include "res/hotkeys.h"

using namespace frame_test;
using testing_support::RecorderWindow;
using testing_support::RecordWhere;
using testing_support::SiblingProcess;

namespace {

// The focus of this program's windows is its own: other test programs never take it.
const bool ownDesktop = testing_support::UseOwnDesktop();

// Single bits, so a combination is a sum: kCtrl | kAlt is 3. Such a sum is no enumerator, hence
// the functions and the table take the modifiers as int.
enum Mod { kNone = 0, kCtrl = 1, kAlt = 2, kShift = 4 };

// The key pressed as the system would deliver it: the modifiers held in the key state, Alt
// combinations as WM_SYSKEYDOWN. The message goes through the framework's pump and walk.
void PressKey(HWND target, UINT vk, int mods = kNone)
{
    // A set high bit (0x80) means "held" in this array. Each modifier is set under its general and
    // its left-hand code, so a handler asking for either one sees it down.
    BYTE state[256] = {};
    if (mods & kCtrl) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    if (mods & kAlt) state[VK_MENU] = state[VK_LMENU] = 0x80;
    if (mods & kShift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    ::SetKeyboardState(state);
    // Any combination with Alt counts, so kCtrl | kAlt also goes out as WM_SYSKEYDOWN. Bit 29 of
    // lParam is the "Alt is down" flag of a key message; the 1 in the low bits is the repeat
    // count.
    const bool alt = (mods & kAlt) != 0;
    ::PostMessageA(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 1 | (alt ? (1 << 29) : 0));
    // The message is only posted, so it is handled in here. The key state has to stay set until
    // the pump returns; cleared earlier, the handler would find no modifier held.
    AfxPumpMessagesFor(60);
    // All keys go up again in the state, or the next press would inherit these modifiers. No
    // WM_KEYUP is posted: a test that needs the release sends it with PostKey.
    BYTE none[256] = {};
    ::SetKeyboardState(none);
}

// Posts one bare key message and leaves the key state alone, for the cases where the message
// itself matters: Shift going down and up, and the release of Esc. For WM_KEYUP, 0xC0000001 is
// repeat count 1 with bits 30 and 31 set, meaning the key was down and is being released.
void PostKey(HWND target, UINT msg, UINT vk)
{
    ::PostMessageA(target, msg, vk, msg == WM_KEYUP ? (LPARAM)0xC0000001 : 1);
    AfxPumpMessagesFor(60);
}

// The tests set the frame's state and the fake's answers, post a key, then compare what the fake
// recorded and where the window number went. The frame itself is the real one; the panes' actions
// are only recorded.
class FrameKeysTest : public FrameFixture {
protected:
    void TearDown() override
    {
        // Both flags are globals and outlive the frame, so a value left by one test would change
        // which keys act in the next. The Esc test, for one, switches search mode on and leaves
        // the reset to this place.
        g_bSearching = 0;
        g_bSearchMode = FALSE;
        FrameFixture::TearDown();
    }
    // What the panes were asked to do by the keyboard.
    std::vector<std::string> PaneCalls() const
    {
        // Calls are kept by pane prefix, then two kinds are dropped: names starting with
        // "bar.Search" and names containing ".HasChecked". "bar.OnSearch" stays, because the first
        // filter matches only at the start of the name. The tests compare the whole list, so an
        // extra, missing or reordered call fails them.
        std::vector<std::string> out;
        for (const std::string& c : fake.Only({"bar.", "album.", "files.", "explorer.", "property.", "none.", "dialog.",
                                               "autosearch."}))
            if (c.rfind("bar.Search", 0) != 0 && c.find(".HasChecked") == std::string::npos) out.push_back(c);
        return out;
    }
    // The keys are posted to this one window whatever window number is set. The number, not the
    // message's target, therefore decides what most of the expected results depend on.
    HWND Target() const { return frame->GetImageView()->m_hWnd; }
};

using Calls = std::vector<std::string>;

// The position is read from the window number after each press, and the calls show which pane was
// told to take or give up its highlight.
TEST_F(FrameKeysTest, TabAndShiftTabMoveThroughTheWindowsAsTheRowsAndPanelsSay)
{
    Start();
    HWND pane = Target();

    // The property row hidden: from the file list to the bar and back.
    frame->SetWindowNo(6);
    // Cleared after the window number is set, so that calls caused by the preparation are not
    // taken for effects of the key.
    fake.calls.clear();
    PressKey(pane, VK_TAB);
    EXPECT_EQ(frame->GetWindowNo(), 0);
    EXPECT_EQ(PaneCalls(), (Calls{"bar.EnterButtonBar"}));
    // Shift comes as a message of its own here. PressKey without modifiers posts Tab with an empty
    // key state, so the way back can only come from the frame having noted this WM_KEYDOWN, and it
    // lasts until the matching WM_KEYUP.
    PostKey(pane, WM_KEYDOWN, VK_SHIFT);
    PressKey(pane, VK_TAB);
    EXPECT_EQ(frame->GetWindowNo(), 6);
    // Shift still held: back again; released: forward.
    PressKey(pane, VK_TAB);
    EXPECT_EQ(frame->GetWindowNo(), 5);
    PostKey(pane, WM_KEYUP, VK_SHIFT);
    PressKey(pane, VK_TAB);
    EXPECT_EQ(frame->GetWindowNo(), 6);

    // The play list shown: 6, 9, 10, 0 and back 0, 10, 9, 6.
    frame->ShowPropertyRow();
    // Answers the fake gives when the frame asks about the property row. With the play list shown,
    // 9 and 10 become stops between the file list (6) and the bar (0).
    fake.playListShown = TRUE;
    fake.panelButton = 1;
    fake.calls.clear();
    // The walk starts at 6, where the last Tab above ended, so the first number collected is
    // already the next stop, 9.
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        PressKey(pane, VK_TAB);
        seen.push_back(frame->GetWindowNo());
    }
    EXPECT_EQ(seen, (std::vector<int>{9, 10, 0}));
    // One press may cause two calls: 9 gives "FocusPanelList 0", 10 gives "PanelButtonFocus on 1",
    // and the step from 10 to 0 first turns that button off and then enters the bar. The 1 is the
    // panelButton set above.
    EXPECT_EQ(PaneCalls(), (Calls{"property.FocusPanelList 0", "property.PanelButtonFocus on 1",
                                  "property.PanelButtonFocus off 1", "bar.EnterButtonBar"}));
    seen.clear();
    PostKey(pane, WM_KEYDOWN, VK_SHIFT);
    for (int i = 0; i < 3; ++i) {
        PressKey(pane, VK_TAB);
        seen.push_back(frame->GetWindowNo());
    }
    PostKey(pane, WM_KEYUP, VK_SHIFT);
    EXPECT_EQ(seen, (std::vector<int>{10, 9, 6}));
}

// The rows fill this struct by position, and nine BOOLs stand in a run. A field added or moved
// here shifts the meaning of every row without a compile error, so the table has to change with
// it.
struct HotKeyCase {
    const char* name;
    UINT vk;
    int mods;
    // what the window shows
    int windowNo;
    // These three go into program globals, while the panel and selection flags below are, apart
    // from propertyRow, answers of the fake.
    BOOL searching, searchMode, inHost;
    BOOL propertyRow, playListShown, configShown, playListOpen;
    BOOL selectedRow, selectedConfigRow;
    // what follows
    Calls calls;
    // Checked for every row, so a key that should do nothing must also leave the window number
    // where it was.
    int windowAfter;
    const char* box;  // the notice's text, or null for none
};

// Many rows come in pairs that differ in one condition, such as Alt+P with and without a running
// search, so that the condition itself is shown to matter.
TEST_F(FrameKeysTest, EachHotKeyActsThroughItsPaneOnlyWhenItsConditionsHold)
{
    // Reading a row: "Shift+6 over the play list" starts in window 9 with the property row and
    // play list shown. The frame is expected to call OnPlayList, then OnConfiguration, then enter
    // configuration menu 1. As no configuration row is selected, a notice follows instead of a
    // ConfigCommand, and the window number ends at 8.
    const HotKeyCase cases[] = {
        {"Alt+S while searching", 'S', kAlt, 0, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"bar.OnSearch"}, 0, nullptr},
        {"Alt+V while searching", 'V', kAlt, 6, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"bar.OnSearchResults"}, 6, nullptr},
        {"Alt+P", 'P', kAlt, 0, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"bar.OnPlayList"}, 0, nullptr},
        {"Alt+P while searching", 'P', kAlt, 0, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {}, 0, nullptr},
        {"Alt+C", 'C', kAlt, 0, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"bar.OnConfiguration"}, 0, nullptr},
        {"Alt+X inside the host", 'X', kAlt, 0, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {}, 0, nullptr},
        {"Alt+L", 'L', kAlt, 2, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"album.TryInsertLibrary"}, 2, nullptr},
        {"Alt+L while searching", 'L', kAlt, 2, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {}, 2, nullptr},
        {"Alt+M", 'M', kAlt, 2, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"album.TryModifyLibrary"}, 2, nullptr},
        {"Alt+D", 'D', kAlt, 2, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"album.TryDeleteLibrary"}, 2, nullptr},
        {"Ctrl+Alt+D", 'D', kCtrl | kAlt, 2, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"album.TryDeleteDrive"}, 2, nullptr},
        {"Ctrl+Alt+E", 'E', kCtrl | kAlt, 2, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"album.TryDeleteExtension"}, 2, nullptr},
        {"Alt+E", 'E', kAlt, 3, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"explorer.ShowFolderMenuAtCaret"}, 3, nullptr},
        {"F5 in the folder tree", VK_F5, kNone, 3, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"explorer.RefreshDrives"}, 3, nullptr},
        {"F5 elsewhere", VK_F5, kNone, 2, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {}, 2, nullptr},
        {"Alt+1", '1', kAlt, 2, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"files.ShowMenuButtonMark 0"}, 5, nullptr},
        {"Alt+4", '4', kAlt, 0, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"files.ShowMenuButtonMark 1"}, 5, nullptr},
        {"Alt+9", '9', kAlt, 6, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"files.ShowMenuButtonMark 2"}, 5, nullptr},
        {"Alt+2 in the album tree", '2', kAlt, 2, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {}, 2, nullptr},
        {"Alt+2 in the file list", '2', kAlt, 6, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"files.SetMenuButtonMark 0", "files.Command 42777"}, 6, nullptr},
        {"Alt+3 in the album tree", '3', kAlt, 2, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"files.SetMenuButtonMark 0", "files.Command 42778"}, 5, nullptr},
        {"Alt+5 nothing selected", '5', kAlt, 6, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"files.SetMenuButtonMark 1"}, 6, "Please, first select the item !"},
        {"Alt+5 in search mode", '5', kAlt, 6, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, {"files.SetMenuButtonMark 1"}, 6, "We can only support register or unregister the selected item in the search mode !"},
        {"Alt+5 in album mode", '5', kAlt, 4, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, {"files.SetMenuButtonMark 1", "files.ShowMoveMenu"}, 4, nullptr},
        {"Alt+5 in the bar", '5', kAlt, 0, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, {}, 0, nullptr},
        {"Alt+6 in search mode", '6', kAlt, 5, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, {"files.SetMenuButtonMark 1", "files.Command 42793"}, 5, nullptr},
        {"Alt+6 in album mode", '6', kAlt, 5, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, {"files.SetMenuButtonMark 1", "files.Command 42782"}, 5, nullptr},
        {"Alt+7 nothing selected", '7', kAlt, 6, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"files.SetMenuButtonMark 1"}, 6, "Please, first select the item !"},
        {"Alt+7 in album mode", '7', kAlt, 6, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, {"files.SetMenuButtonMark 1", "files.Command 42783"}, 6, nullptr},
        {"Alt+8", '8', kAlt, 4, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"files.SetMenuButtonMark 1", "files.Command 42785"}, 4, nullptr},
        {"Alt+8 while searching", '8', kAlt, 4, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {}, 4, nullptr},
        {"Shift+8 in album mode", '8', kShift, 2, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {}, 2, nullptr},
        {"Shift+8 in search mode", '8', kShift, 2, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"files.SetMenuButtonMark 0", "files.Command 42793"}, 5, nullptr},
        {"Shift+9 in search mode", '9', kShift, 0, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"files.SetMenuButtonMark 0", "files.Command 42794"}, 5, nullptr},
        {"Ctrl+C in album mode", 'C', kCtrl, 2, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {}, 2, nullptr},
        {"Ctrl+C in search mode", 'C', kCtrl, 2, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, {"album.RebuildGroupTree 1"}, 2, nullptr},
        {"Ctrl+A in the play list", 'A', kCtrl, 9, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, TRUE, FALSE, FALSE, {"property.SelectAllPlayListRows"}, 9, nullptr},
        {"Ctrl+A on the play-list buttons", 'A', kCtrl, 10, TRUE, FALSE, FALSE, TRUE, TRUE, FALSE, TRUE, FALSE, FALSE, {"property.SelectAllPlayListRows"}, 10, nullptr},
        {"Ctrl+A elsewhere", 'A', kCtrl, 6, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, TRUE, FALSE, FALSE, {}, 6, nullptr},
        {"Ctrl+A without the play list", 'A', kCtrl, 9, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, {}, 9, nullptr},
        {"Shift+1", '1', kShift, 0, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, {"bar.OnConfiguration", "property.EnterConfigMenu 0"}, 8, nullptr},
        {"Shift+4 with configuration shown", '4', kShift, 6, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, {"property.EnterConfigMenu 1"}, 8, nullptr},
        {"Shift+2", '2', kShift, 6, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, {"property.EnterConfigMenu 0", "property.ConfigCommand 42777"}, 8, nullptr},
        {"Shift+3 while searching", '3', kShift, 6, TRUE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, {}, 6, nullptr},
        {"Shift+3", '3', kShift, 6, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, {"property.EnterConfigMenu 0", "property.ConfigCommand 42778"}, 8, nullptr},
        {"Shift+5 with a selected extension", '5', kShift, 9, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, TRUE, {"property.EnterConfigMenu 1", "property.ConfigCommand 42788"}, 8, nullptr},
        {"Shift+6 over the play list", '6', kShift, 9, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, TRUE, FALSE, FALSE, {"bar.OnPlayList", "bar.OnConfiguration", "property.EnterConfigMenu 1"}, 8, "Please, select to the extenstion to unregister."},
        {"Shift+7 nothing selected", '7', kShift, 9, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, {"property.EnterConfigMenu 1"}, 8, "Please, select to the extenstion to delete."},
        {"Shift+7 with a selected extension", '7', kShift, 9, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, TRUE, {"property.EnterConfigMenu 1", "property.ConfigCommand 42787"}, 8, nullptr},
    };
    // One frame serves all rows, so each row has to set every condition, including the false ones;
    // otherwise it would run with what the row before left behind.
    Start();
    HWND pane = Target();
    for (const HotKeyCase& c : cases) {
        // The row is really shown or hidden in the frame; it is not an answer of the fake like the
        // flags that follow.
        if (c.propertyRow)
            frame->ShowPropertyRow();
        else
            frame->HidePropertyRow();
        fake.playListShown = c.playListShown;
        fake.configShown = c.configShown;
        fake.playListOpen = c.playListOpen;
        fake.selectedRow = c.selectedRow;
        fake.selectedConfigRow = c.selectedConfigRow;
        g_bSearching = c.searching;
        g_bSearchMode = c.searchMode;
        // Only the flag is set; this table starts no host process and gives no host window.
        g_bInHost = c.inHost ? 1 : 0;
        // Written straight to the member, without going through SetWindowNo, so the row starts
        // from the bare number.
        frame->m_nWindowNo = c.windowNo;
        // Cleared last, after the property row was shown or hidden, so that only the key's own
        // effects remain to be compared.
        fake.calls.clear();
        boxes.clear();

        PressKey(pane, c.vk, c.mods);

        EXPECT_EQ(PaneCalls(), c.calls) << c.name;
        EXPECT_EQ(frame->GetWindowNo(), c.windowAfter) << c.name;
        // The count is asserted, not just expected, because boxes[0] is read next. A failure here
        // ends the test, and the remaining rows do not run.
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u) << c.name;
            // A recorded notice is its text, then '|' and further details; only the part before
            // the first '|' is compared. Without a '|', find gives npos and the whole string is
            // taken.
            EXPECT_EQ(boxes[0].substr(0, boxes[0].find('|')), c.box) << c.name;
        } else {
            EXPECT_TRUE(boxes.empty()) << c.name;
        }
    }
    g_bInHost = 0;
}

TEST_F(FrameKeysTest, TheHostsHotKeysReachTheHostAndDoNothingWithoutIt)
{
    Start();
    HWND pane = Target();
    frame->SetWindowNo(6);

    // Without a host: nothing anywhere, the window number stays.
    fake.calls.clear();
    // The casts give the list a single element type, which the loop needs: 'W' is a char and
    // VK_LEFT an int. F1 goes alone, the other two with Ctrl.
    for (UINT vk : {(UINT)'W', (UINT)VK_LEFT, (UINT)VK_F1}) PressKey(pane, vk, vk == VK_F1 ? kNone : kCtrl);
    PressKey(pane, VK_OEM_COMMA);
    EXPECT_EQ(PaneCalls(), Calls{});
    EXPECT_EQ(frame->GetWindowNo(), 6);
    EXPECT_TRUE(boxes.empty());

    SiblingProcess host;
    testing_support::SiblingStart how;
    how.title = "KeysTestHost";
    ASSERT_TRUE(host.Start(how));
    // Setting this handle is what separates the second half from the first: the same kinds of keys
    // did nothing while there was no host.
    g_hHostWnd = host.Window();
    // A key with its modifiers, and the command id the host must receive for it.
    struct Forwarded {
        UINT vk;
        int mods;
        UINT id;
    } keys[] = {{'W', kCtrl, 32776},        {VK_OEM_COMMA, kNone, 32855}, {'0', kAlt | kShift, 32869},
                {'B', kShift, 32780},       {VK_F9, kCtrl, 32798},        {VK_LEFT, kCtrl, 32787},
                {VK_RIGHT, kCtrl | kShift, 32910}, {VK_DELETE, kShift, 32783},  {VK_RETURN, kAlt, 32779}};
    // Cleared once for all the keys, so the check after the loop covers every one of them
    // together.
    fake.calls.clear();
    for (const Forwarded& k : keys) {
        // Taken before the press, because the host may have written its line by the time the wait
        // begins. Starting the search here keeps lines of earlier keys from satisfying it.
        size_t from = host.Lines().size();
        PressKey(pane, k.vk, k.mods);
        // The command arrives in the form of an accelerator: id in the low word, 1 in the high
        // word, and no control handle, hence lparam 0. For Ctrl+W that is 65536 + 32776 = "98312",
        // compared as text since the host reports in text.
        const std::string wparam = std::to_string(MAKEWPARAM(k.id, 1));
        EXPECT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_COMMAND"}, {"wparam", wparam}, {"lparam", "0"}}),
                                     nullptr, 5000, from))
            << k.id;
    }
    // Ctrl+arrows and Shift+Delete are the host's: no navigation, nothing deleted here.
    EXPECT_EQ(PaneCalls(), Calls{});
    EXPECT_EQ(frame->GetWindowNo(), 6);
    // The handle is a global and would otherwise still name this host's window after the test.
    g_hHostWnd = nullptr;
}

// Three presses of Esc: album changed, then configuration changed, both without a host, then with
// a host. Only the flags, the panel and the host handle differ.
TEST_F(FrameKeysTest, EscTellsTheHostOrSavesWhatChanged)
{
    Start();
    HWND pane = Target();

    // Standalone: the album's changes are saved, the configuration's applied when its panel is
    // open; the keyboard goes back to the bar.
    frame->m_bAlbumChanged = 1;
    // Any number other than 0 would do; starting at 0, the return to the bar could not be seen.
    frame->SetWindowNo(6);
    fake.calls.clear();
    PressKey(pane, VK_ESCAPE);
    EXPECT_EQ(fake.Only({"files.OnSaveFiles", "property.ApplyConfiguration"}), (Calls{"files.OnSaveFiles"}));
    EXPECT_EQ(frame->GetWindowNo(), 0);
    // The album's flag is taken back, so that the next press shows the configuration's handling
    // alone.
    frame->m_bAlbumChanged = 0;
    frame->m_bConfigChanged = 1;
    frame->ShowPropertyRow();
    // The changed flag is not enough for the configuration to be applied: the fake must also
    // report its panel as open.
    fake.configPanelOpen = TRUE;
    fake.calls.clear();
    PressKey(pane, VK_ESCAPE);
    EXPECT_EQ(fake.Only({"files.OnSaveFiles", "property.ApplyConfiguration"}), (Calls{"property.ApplyConfiguration 0"}));

    // With the host: the notice goes to the host and nothing is saved here; the key's release
    // is passed to the host as a key press.
    SiblingProcess host;
    testing_support::SiblingStart how;
    how.title = "KeysTestHost";
    ASSERT_TRUE(host.Start(how));
    g_hHostWnd = host.Window();
    g_bSearchMode = TRUE;
    // An unsaved change is set on purpose: if Esc saved here in spite of the host,
    // "files.OnSaveFiles" would appear in the list compared below and fail it.
    frame->m_bAlbumChanged = 1;
    frame->SetWindowNo(9);
    fake.calls.clear();
    PressKey(pane, VK_ESCAPE);
    EXPECT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "9"}, {"lparam", "14"}})));
    EXPECT_EQ(frame->GetWindowNo(), 0);
    // Search mode was on, and these three calls are what the panes are told on Esc in that mode.
    // The comparison is of the whole list, so nothing else may be called.
    EXPECT_EQ(PaneCalls(), (Calls{"files.UpdateModeButtons", "album.ClickGenreButton 1", "album.RebuildGroupTree 1"}));
    // PressKey sends no release, so it is posted separately. The host must see it as WM_KEYDOWN
    // with 27, which is VK_ESCAPE.
    PostKey(pane, WM_KEYUP, VK_ESCAPE);
    EXPECT_TRUE(host.WaitForLine(RecordWhere("msg", {{"name", "WM_KEYDOWN"}, {"wparam", "27"}, {"lparam", "0"}})));
    EXPECT_TRUE(boxes.empty());
    g_hHostWnd = nullptr;
}

TEST_F(FrameKeysTest, DeleteGoesToTheListOfTheWindowAndUpDownToTheFocus)
{
    Start();
    HWND pane = Target();
    // Real windows that record WM_KEYDOWN stand in for the two lists. The fake hands out their
    // handles, so a key the frame passes on can be counted where it arrives.
    RecorderWindow files({WM_KEYDOWN}), playList({WM_KEYDOWN});
    fake.genreList = files.hwnd();
    fake.playList = playList.hwnd();

    frame->SetWindowNo(6);
    PressKey(pane, VK_DELETE);
    ASSERT_EQ(files.Of(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(files.Of(WM_KEYDOWN)[0].wParam, (WPARAM)VK_DELETE);
    // The recorders keep their messages through the whole test, so an unchanged count of 1 means
    // this press did not arrive.
    PressKey(pane, VK_DELETE, kCtrl);
    EXPECT_EQ(files.Of(WM_KEYDOWN).size(), 1u) << "Ctrl+Delete is the host's";

    frame->ShowPropertyRow();
    fake.playListShown = TRUE;
    frame->SetWindowNo(9);
    PressKey(pane, VK_DELETE);
    EXPECT_EQ(playList.Of(WM_KEYDOWN).size(), 1u);
    // The play list is still shown, but 10 is not the list itself: Delete must reach neither
    // recorder, and both counts stay at 1.
    frame->SetWindowNo(10);
    PressKey(pane, VK_DELETE);
    EXPECT_EQ(playList.Of(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(files.Of(WM_KEYDOWN).size(), 1u);

    // Up and Down go to the window with the focus; in the file list its button mark goes.
    frame->SetWindowNo(6);
    ::SetFocus(files.hwnd());
    // Cleared after the focus was moved, so calls caused by that move are not counted.
    fake.calls.clear();
    // The key is posted to the pane, not to the focused window. Its arrival in the recorder
    // therefore shows that the frame passed it on; it is the second message there, after the
    // Delete above, hence index 1.
    PressKey(pane, VK_DOWN);
    ASSERT_EQ(files.Of(WM_KEYDOWN).size(), 2u);
    EXPECT_EQ(files.Of(WM_KEYDOWN)[1].wParam, (WPARAM)VK_DOWN);
    EXPECT_EQ(PaneCalls(), (Calls{"files.ClearMenuButtonFocus"}));
}

TEST_F(FrameKeysTest, AnEditorKeepsEveryKeyTypedIntoIt)
{
    Start();
    HWND pane = Target();
    // A plain EDIT control made as a child of the pane, so it lies inside the frame's window tree
    // like an editor opened in a list.
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, pane, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    ::SetFocus(edit);
    // Asserted because without the focus in the editor the empty call list below would prove
    // nothing.
    ASSERT_EQ(::GetFocus(), edit);
    frame->SetWindowNo(6);
    fake.calls.clear();
    // Posted to the editor itself. Alt+P and Tab have effects in the tests above, so silence here
    // means the editor's focus held them back.
    PressKey(edit, 'P', kAlt);
    PressKey(edit, '5', kShift);
    PressKey(edit, VK_TAB);
    PressKey(edit, VK_OEM_PERIOD);
    EXPECT_EQ(PaneCalls(), Calls{});
    EXPECT_EQ(frame->GetWindowNo(), 6);
    EXPECT_TRUE(boxes.empty());

    // The same keys with the focus elsewhere act.
    ::SetFocus(pane);
    // The file-list pane taking the focus tells the album pane to drop its highlight first.
    testing_support::PumpFor(20);
    fake.calls.clear();
    // The counter-check: the same Alt+P now opens the play list, so the earlier silence came from
    // the editor and not from some other condition of the frame.
    PressKey(pane, 'P', kAlt);
    EXPECT_EQ(PaneCalls(), (Calls{"bar.OnPlayList"}));
    ::DestroyWindow(edit);
}

}  // namespace
