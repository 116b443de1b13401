// ctest: lang
// The configuration panel in a window of its own, driven as a user drives it: extensions typed,
// added and applied ("ExtFile.Info" byte for byte, the table in force, a search that follows), a
// failed save, connection programs added through the file dialog, chosen by mouse and keyboard
// and deleted, Apply with and without the host, the keys of windows 7 to 10, the layout per size
// class and host mode, the menu buttons and the font page.
#include "ByteFixture.h"
#include "FixtureDrive.h"
#include "WalkPump.h"
#include "TestSupport.h"
#include "app/AppState.h"
#include "controls/FontManager.h"
#include "controls/Sibling.h"
#include "library/DataFiles.h"
#include "library/FolderSearch.h"
#include "library/SearchResultStore.h"
#include "panes/GenreState.h"
#include "panes/PaneFrame.h"
#include "panes/RowData.h"
#include "panes/RowDrag.h"
#include "res/config.h"
#include "res/resource.h"
#include "shell/ConfigDlg.h"
#include "shell/ConnectionPrograms.h"
#include <gtest/gtest.h>
#include <shlwapi.h>

using testing_support::ByteBuilder;
using testing_support::Bytes;
using testing_support::ReadWholeFile;
using testing_support::SameBytes;
using testing_support::TempFolder;

namespace {

// The main frame as the panel sees it.
struct FakeFrame : IConfigFrame {
    // The changed mark is kept by the frame, so it outlives a panel that is closed and opened
    // again, and tests that open several panels set it back themselves.
    BOOL changed = FALSE;
    int windowNo = 0;
    // Class 2 is the normal size; LayoutPerSizeClassAndHostMode expects the small set for 0 and 1.
    int sizeClass = 2;
    // Counts the calls instead of publishing, which tells an Apply with a font change from one
    // without.
    int fontPublished = 0;
    // Message id and row count in order of arrival, so back() is the latest status.
    std::vector<std::pair<UINT, int>> status;
    BOOL IsConfigChanged() override { return changed; }
    void SetConfigChanged(BOOL b) override { changed = b; }
    int GetWindowNo() override { return windowNo; }
    void SetWindowNo(int n) override { windowNo = n; }
    void ShowStatusMessage(UINT id, int count) override { status.push_back({id, count}); }
    void PublishFont() override { ++fontPublished; }
    int GetSizeClass() override { return sizeClass; }
    int GetFrameRight() override { return 0; }
};

// What panes ask of the frame: its accelerators are loaded, and the host is the test's window.
struct FakePaneFrame : IPaneFrame {
    // Null stands for no host. This handle decides between message boxes and notices, and whether
    // the keyboard reaches Advanced. g_bInHost (layout, window 10) and g_hHostWnd (user actions)
    // are separate switches, which the tests set on their own.
    HWND host = nullptr;
    BOOL shift = FALSE;
    BOOL HasAccelerators() const override { return TRUE; }
    HWND GetHostWindow() const override { return host; }
    BOOL IsShiftDown() const override { return shift; }
    void SetShiftDown(BOOL b) override { shift = b; }
};

// A window standing for the host: records the sibling commands it gets.
class HostWindow : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    // EXPECT and not ASSERT, because a fatal check returns from its function and cannot be used in
    // a constructor.
    HostWindow() { EXPECT_TRUE(CreateEx(0, AfxChildWndClass(), "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)); }
    // The window goes with the object, so a test must withdraw the handle it gave out before the
    // panel can use it after a local HostWindow has left its scope.
    ~HostWindow() override { DestroyWindow(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The command is recorded and answered with 1 without reaching CWnd; other messages take
        // the normal way.
        if (message == WM_SIBLING_COMMAND) {
            commands.push_back({wParam, lParam});
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The panel with its menus shown to the test.
class TestConfigDlg : public CConfigDlg {
public:
    std::vector<std::pair<UINT, BOOL>> lastMenu;  // id, greyed
    // The command that follows a menu; 0 plays a menu closed without a choice. It stays set until
    // a test changes it, so it also answers later menus.
    UINT answer = 0;

protected:
    // Stands in for the real popup, whose modal loop would wait for a user. The items and their
    // grey state are read at the moment the panel would show them.
    void TrackPanelMenu(CMenu& popup, CPoint) override
    {
        lastMenu.clear();
        for (UINT i = 0; i < popup.GetMenuItemCount(); ++i) {
            UINT state = ::GetMenuState(popup.m_hMenu, i, MF_BYPOSITION);
            lastMenu.push_back({::GetMenuItemID(popup.m_hMenu, i), (state & MF_GRAYED) != 0});
        }
        // Posted, so the command runs after the panel has finished with the menu. It goes out even
        // for a grey item, which lets a test try a command with nothing selected.
        if (answer) ::PostMessageA(m_hWnd, WM_COMMAND, answer, 0);
    }
};

// The script for boxes and file dialogs is kept outside the fixture, since the hook and the
// chooser get no pointer to it. SetUp resets it, so nothing carries over from the test before.
std::vector<std::string> s_boxes;
int s_boxAnswer = IDOK;
std::vector<CString> s_chosenFiles;

BOOL ChooseScripted(HWND, CString* path)
{
    // An empty script plays the cancelled dialog: FALSE, and the path stays as it was.
    if (s_chosenFiles.empty()) return FALSE;
    *path = s_chosenFiles.front();
    // One path is used up per dialog, so three paths serve three clicks.
    s_chosenFiles.erase(s_chosenFiles.begin());
    return TRUE;
}

std::string Text(UINT id)
{
    // The resource is read as wide text and converted to ANSI, the form in which the box hook gets
    // its text.
    std::wstring w;
    AfxLoadStringW(id, w);
    return AfxWideToAnsi(w.c_str());
}

using Names = std::vector<std::string>;

// Reads the table that searches use, not the list control or the file. Unchecked extensions are
// expected to be absent from it.
Names TableNames(int genre)
{
    Names out;
    for (int i = 0; i < g_ExtTable[genre].nCount; ++i) out.push_back(g_ExtTable[genre].pNames[i]);
    return out;
}

// Runs a real panel in a visible parent window, with fake frames, scripted boxes and file dialogs,
// a registry key of its own and a temporary data folder. A test calls Open, acts through the
// helpers below and then looks at the controls, the file, the profile and the fakes. Posted input
// has no effect before messages are pumped, so the order of acting, pumping and checking must be
// kept.
class ConfigPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side away from each other's
        // registry key.
        name.Format("configpanel-%lu", GetCurrentProcessId());
        app = new CWinApp(name);
        app->SetRegistryKey("KYZL-tests");
        // The key is emptied before fonts and panel start, so values left by a run that broke off
        // cannot be taken for settings.
        SHDeleteKeyA(HKEY_CURRENT_USER, app->GetProfile().GetRoot());
        SetDataFolder(data.Path());
        // The extension table is global and would otherwise carry over from the test before.
        CExtFileInfo().ClearExtTable();
        g_fontManager.CreateSettings();
        g_fontManager.LoadFontType();
        g_fontManager.LoadSettings();
        g_fontManager.CreateCurrentFont();
        g_fontManager.PublishSharedFont();
        // Both fakes must be in place before Open, since the panel takes its size class and its
        // host from them.
        SetConfigFrame(&frame);
        SetPaneFrame(&paneFrame);
        previousHook = AfxSetMessageBoxHook([](HWND, LPCSTR text, LPCSTR, UINT) {
            s_boxes.push_back(text);
            return s_boxAnswer;
        });
        previousChooser = SetProgramFileChooser(ChooseScripted);
        s_boxes.clear();
        s_boxAnswer = IDOK;
        s_chosenFiles.clear();
        // These positions are globals as well; 0 means that no program is chosen for the genre.
        for (int& p : g_nConnProgPos) p = 0;
        // Visible from the start: IsWindowVisible is true for a child only when its parents are
        // visible too, and the visibility checks below rely on that.
        ASSERT_TRUE(parent.CreateEx(0, AfxChildWndClass(), "pane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 420,
                                    380, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The panel goes first, while its parent, the fakes and the application still exist.
        ClosePanel();
        parent.DestroyWindow();
        AfxSetMessageBoxHook(previousHook);
        SetProgramFileChooser(previousChooser);
        SetPaneFrame(nullptr);
        SetConfigFrame(nullptr);
        // Reset here as well, for a test that an ASSERT ended before its own reset.
        g_bInHost = 0;
        g_hHostWnd = nullptr;
        g_fontManager.DestroySettings();
        CExtFileInfo().ClearExtTable();
        // The registry root is asked from the application, so the key must be deleted before the
        // application is.
        SHDeleteKeyA(HKEY_CURRENT_USER, app->GetProfile().GetRoot());
        delete app;
    }
    // Makes a fresh panel that fills the parent's client area. An older one is closed first, so a
    // reference from an earlier Open is no longer valid.
    TestConfigDlg& Open()
    {
        ClosePanel();
        panel = new TestConfigDlg;
        CRect rc;
        parent.GetClientRect(&rc);
        // A function with a return value cannot use ASSERT, so a failure here is reported and the
        // code goes on.
        EXPECT_TRUE(panel->CreatePanel(&parent, rc));
        testing_support::PumpFor(20);
        return *panel;
    }
    void ClosePanel()
    {
        if (!panel) return;
        // DestroyPanel takes the windows down, delete frees the object. Clearing the pointer lets
        // a second call do nothing, which Open and TearDown count on.
        panel->DestroyPanel();
        delete panel;
        panel = nullptr;
    }
    // A click on one of the panel's skinned buttons (or tab buttons).
    void ClickButton(CWnd* button)
    {
        // Stops before the handle of a null button is read; being fatal, the check needs this
        // function to be void.
        ASSERT_NE(button, nullptr);
        ::PostMessageA(button->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::PostMessageA(button->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        // The click is handled only now, when the posted messages are pumped.
        Pump();
    }
    void Click(UINT id) { ClickButton(panel->GetButton(id)); }
    void Pump() { testing_support::PumpFor(30); }
    // Keys go through the program's walk: the panel's own filter first.
    void Key(HWND to, WPARAM vk)
    {
        ::PostMessageA(to, WM_KEYDOWN, vk, 1);
        ::PostMessageA(to, WM_KEYUP, vk, 0xC0000001);
        // The queued keys are walked first; the further pumping gives time to the messages they
        // cause.
        testing_support::PumpQueued();
        testing_support::PumpFor(20);
    }
    // Replaces the whole text of the genre's edit at once instead of key by key; the edit reports
    // the change to its parent as it does for typed text. The ids of the edits follow each other
    // by genre number.
    void Type(int genre, const char* text)
    {
        ::SetDlgItemTextA(panel->m_hWnd, IDC_CFG_EDIT_MUSIC + genre, text);
        Pump();
    }
    CString ExtFile() const { return data.File("ExtFile.Info"); }
    int Int(int genre, const char* entry)
    {
        // The default of -99 shows an entry that was never written, which a stored 0 could not be
        // told from otherwise.
        return (int)app->GetProfileInt(CConnectionPrograms::Section(genre), entry, -99);
    }
    // Gives a row as its text with + for checked and - for unchecked, such as MP3+, so one
    // comparison covers text, mark and order.
    Names ListRows(int genre)
    {
        Names out;
        CCheckListCtrl& list = panel->GetList(genre);
        for (int r = 0; r < list.GetItemCount(); ++r)
            out.push_back(std::string(list.GetRowText(r).str()) + (list.GetCheck(r) ? "+" : "-"));
        return out;
    }
    void ClickCheckBox(int genre, int row)
    {
        CCheckListCtrl& list = panel->GetList(genre);
        CRect icon;
        list.GetItemRect(row, &icon, LVIR_ICON);
        // The check box is the state image to the left of the icon, so 8 pixels left of the icon's
        // edge hit it. The rectangle is in client coordinates, as the mouse messages need, and the
        // row must be in view.
        CPoint pt(icon.left - 8, (icon.top + icon.bottom) / 2);
        ::PostMessageA(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        ::PostMessageA(list.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        Pump();
    }
    void ChooseWithMouse(int genre, int index)
    {
        CSkinComboBox& combo = panel->GetCombo(genre);
        // Setting the selection from code brings no CBN_SELCHANGE, so the notification of a real
        // choice is sent by hand. It is sent and not posted: the effect is there on return,
        // without pumping.
        combo.SetCurSel(index);
        panel->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CFG_COMBO_MUSIC + genre, CBN_SELCHANGE), (LPARAM)combo.m_hWnd);
    }

    CString name;
    CWinApp* app = nullptr;
    TempFolder data{"configpanel"};
    FakeFrame frame;
    FakePaneFrame paneFrame;
    CWnd parent;
    // Owned by the fixture and freed by ClosePanel; null means that no panel is open.
    TestConfigDlg* panel = nullptr;
    AfxMessageBoxHook previousHook;
    ProgramFileChooser previousChooser = nullptr;
};

// Builds the expected bytes without the code that writes the file, so an error there cannot hide
// in both. An entry takes one byte for the check and ten for the name, which is the 11 in the head
// of its genre.
Bytes ExpectedFile(const std::vector<std::pair<std::string, int>> (&genres)[3])
{
    ByteBuilder b;
    b.I32(3).I32(12);
    for (int g = 0; g < 3; ++g) {
        b.I32(g).I32((int32_t)genres[g].size()).I32(11);
        for (const auto& e : genres[g]) b.U8((BYTE)e.second).Text(e.first.c_str(), 10);
    }
    return b.bytes();
}

using Entries = std::vector<std::pair<std::string, int>>;
// The default lists in their order, with their boxes checked. A panel without a file shows them,
// and the tests below also expect or prepare them as file contents.
const Entries kMusic = {{"MP3", 1}, {"WAV", 1}, {"WMA", 1}};
const Entries kImage = {{"BMP", 1}, {"GIF", 1}, {"JPEG", 1}, {"JPG", 1}, {"PNG", 1}, {"TIFF", 1}};
const Entries kVideo = {{"ASF", 1}, {"AVI", 1}, {"MPEG", 1}, {"MPG", 1}, {"TP", 1},
                        {"TRP", 1}, {"TRL", 1}, {"TS", 1}, {"WMV", 1}};

// --- Extensions ------------------------------------------------------------------------------

TEST_F(ConfigPanelTest, AddDuplicateAndApplyWriteTheFileAndTheTable)
{
    Open();
    EXPECT_EQ(ListRows(0), (Names{"MP3+", "WAV+", "WMA+"})) << "no file: the defaults, checked";
    EXPECT_FALSE(panel->GetButton(IDC_CFG_ADD_EXTENSION)->IsWindowEnabled()) << "nothing typed";

    Type(0, "ogg");
    EXPECT_TRUE(panel->GetButton(IDC_CFG_ADD_EXTENSION)->IsWindowEnabled());
    // Typing also moves the keyboard to the window of the program row.
    EXPECT_EQ(frame.windowNo, CFG_WINDOW_PROGRAMS);
    Click(IDC_CFG_ADD_EXTENSION);
    // A new row goes to the end and starts unchecked.
    EXPECT_EQ(ListRows(0), (Names{"MP3+", "WAV+", "WMA+", "OGG-"}));
    EXPECT_TRUE(s_boxes.empty());

    // This differs from row 0 in case only.
    Type(0, "mp3");
    Click(IDC_CFG_ADD_EXTENSION);
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0], Text(IDS_EXTENSION_EXISTS));
    EXPECT_EQ(panel->GetList(0).GetSelectionMark(), 0) << "the row that has it gets the selection mark";
    EXPECT_EQ(panel->GetList(0).GetItemCount(), 4);
    EXPECT_FALSE(testing_support::FileExists(ExtFile())) << "nothing written before Apply";

    s_boxes.clear();
    // One box comes up, the question, and the hook answers it with the IDOK set in SetUp.
    Click(IDC_CFG_APPLY);
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0], Text(IDS_CONFIG_MODIFIED));
    // OGG goes into the file with check 0, so the panel can show it again later, while the table
    // in force leaves it out.
    Entries music = kMusic;
    music.push_back({"OGG", 0});
    const Entries genres[3] = {music, kImage, kVideo};
    EXPECT_TRUE(SameBytes(ExpectedFile(genres), ReadWholeFile(ExtFile())));
    EXPECT_EQ(TableNames(0), (Names{"MP3", "WAV", "WMA"})) << "the unchecked OGG is not searched";
    EXPECT_EQ(TableNames(2).size(), 9u);
    EXPECT_FALSE(frame.changed);
    EXPECT_FALSE(panel->IsExtensionListModified()) << "what was saved is the new reference";
}

TEST_F(ConfigPanelTest, SearchAfterApplyFindsTheRegisteredExtensionAndSkipsTheUnchecked)
{
    Open();
    Type(0, "ogg");
    Click(IDC_CFG_ADD_EXTENSION);
    // The added row starts unchecked, so one click checks it; WMA starts checked, so one click
    // clears it.
    ClickCheckBox(0, 3);  // OGG checked
    ClickCheckBox(0, 2);  // WMA unchecked
    EXPECT_TRUE(frame.changed) << "a click on a box is a change";
    EXPECT_EQ(ListRows(0), (Names{"MP3+", "WAV+", "WMA-", "OGG+"}));
    Click(IDC_CFG_APPLY);
    EXPECT_EQ(TableNames(0), (Names{"MP3", "WAV", "OGG"}));

    // The four files cover an added and checked extension, an unchecked one, a checked default and
    // one that is not listed. Two of them must be found.
    TempFolder tree("configsearch");
    for (const char* f : {"a.ogg", "b.wma", "c.mp3", "d.txt"})
        ASSERT_TRUE(testing_support::MakeFixtureEntry(tree.Path(), f, 10));
    std::atomic<int> running{1};
    ASSERT_TRUE(PrepareFolderSearch());
    RunFolderSearch({tree.Path()}, SEARCH_SLOT, running);
    EXPECT_EQ(g_nFoundFiles.load(), 2) << "a.ogg and c.mp3";

    // After a restart the panel shows what was applied.
    ClosePanel();
    // Reading the file again plays the restart: table and list must now come from what Apply
    // wrote.
    CExtFileInfo().LoadExtFile();
    EXPECT_EQ(TableNames(0), (Names{"MP3", "WAV", "OGG"}));
    Open();
    EXPECT_EQ(ListRows(0), (Names{"MP3+", "WAV+", "WMA-", "OGG+"}));
}

TEST_F(ConfigPanelTest, FailedSaveKeepsTheFileTheTableAndTheChange)
{
    const Entries genres[3] = {kMusic, kImage, kVideo};
    // The file exists from the start, so the comparison after the failure shows that its bytes
    // survived.
    ASSERT_TRUE(testing_support::WriteWholeFile(ExtFile(), ExpectedFile(genres)));
    CExtFileInfo().LoadExtFile();
    Open();
    // A directory with the name of the temporary file keeps that file from being created, so the
    // save fails while the real file is still as it was.
    ASSERT_TRUE(CreateDirectoryA(data.File("ExtFile.Info.tmp"), nullptr)) << "the new file cannot be made";
    ClickCheckBox(0, 0);  // MP3 unchecked
    Click(IDC_CFG_APPLY);
    // The first box is the question, the second reports the failure.
    ASSERT_EQ(s_boxes.size(), 2u);
    EXPECT_EQ(s_boxes[1], Text(IDS_EXTENSION_SAVE_FAILED));
    EXPECT_TRUE(SameBytes(ExpectedFile(genres), ReadWholeFile(ExtFile())));
    EXPECT_EQ(TableNames(0), (Names{"MP3", "WAV", "WMA"})) << "the table in force is the file's";
    // Both the mark and the difference from the loaded lists must remain, or a later Apply would
    // find nothing to save.
    EXPECT_TRUE(frame.changed) << "still to be applied";
    EXPECT_TRUE(panel->IsExtensionListModified());
    RemoveDirectoryA(data.File("ExtFile.Info.tmp"));
}

TEST_F(ConfigPanelTest, TooLongAndFullListsAreRefusedWithAMessage)
{
    Open();
    Type(1, "abcdefghij");
    panel->SelectTab(1);
    Type(1, "abcdefghij");
    // Ten letters are one more than fits, so this is refused before the list is looked at for
    // room.
    Click(IDC_CFG_ADD_EXTENSION);
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0], Text(IDS_EXTENSION_TOO_LONG));
    CCheckListCtrl& list = panel->GetList(1);
    // The rows go straight into the control, past the Add button, from the six defaults up to the
    // limit. Drawing is switched off meanwhile.
    list.SetRedraw(FALSE);
    while (list.GetItemCount() < MAX_EXTS_PER_GENRE) list.AddCheckRow(("E" + std::to_string(list.GetItemCount())).c_str(), FALSE);
    list.SetRedraw(TRUE);
    Type(1, "new");
    Click(IDC_CFG_ADD_EXTENSION);
    ASSERT_EQ(s_boxes.size(), 2u);
    // The limit is filled into the message, so the box is searched for the number instead of being
    // compared with the resource text.
    EXPECT_NE(s_boxes[1].find("255"), std::string::npos) << s_boxes[1];
    EXPECT_EQ(list.GetItemCount(), MAX_EXTS_PER_GENRE);
}

TEST_F(ConfigPanelTest, DefaultsAndMenuCommandsOnTheCurrentTab)
{
    Open();
    panel->SelectTab(1);
    CCheckListCtrl& list = panel->GetList(1);
    // The other two lists keep their rows, so grey items below prove that the menu looks at the
    // current tab alone.
    list.DeleteAllRows();
    // Menu 281 with an empty list: both items grey, even though other lists have rows.
    panel->answer = 0;
    ClickButton(panel->GetButton(IDC_CFG_SELECT_MENU));
    ASSERT_EQ(panel->lastMenu.size(), 2u);
    EXPECT_TRUE(panel->lastMenu[0].second && panel->lastMenu[1].second);

    Click(IDC_CFG_DEFAULTS);
    // The defaults fill the list and set the mark, but the file waits for Apply.
    EXPECT_EQ(ListRows(1), (Names{"BMP+", "GIF+", "JPEG+", "JPG+", "PNG+", "TIFF+"}));
    EXPECT_TRUE(frame.changed);
    EXPECT_FALSE(testing_support::FileExists(ExtFile()));

    frame.status.clear();
    // Register is posted although its item is grey; with nothing selected it must report 0 rows.
    panel->answer = ID_PROCESS_REGISTER;
    ClickButton(panel->GetButton(IDC_CFG_PROCESS_MENU));
    ASSERT_EQ(panel->lastMenu.size(), 3u);
    EXPECT_TRUE(panel->lastMenu[0].second) << "nothing selected: grey";
    ASSERT_EQ(frame.status.size(), 1u);
    EXPECT_EQ(frame.status[0], (std::pair<UINT, int>{IDS_STATUS_EXTENSIONS_REGISTERED, 0}));

    // This selects the six default rows. Unregister and Delete then work on the same selection, so
    // they report 6 as well.
    panel->answer = ID_SELECT_ALL;
    ClickButton(panel->GetButton(IDC_CFG_SELECT_MENU));
    EXPECT_EQ(frame.status.back(), (std::pair<UINT, int>{IDS_STATUS_EXTENSIONS_SELECTED, 6}));
    panel->answer = ID_PROCESS_UNREGISTER;
    ClickButton(panel->GetButton(IDC_CFG_PROCESS_MENU));
    EXPECT_FALSE(panel->lastMenu[0].second);
    EXPECT_EQ(frame.status.back(), (std::pair<UINT, int>{IDS_STATUS_EXTENSIONS_UNREGISTERED, 6}));
    EXPECT_EQ(panel->GetButton(IDC_CFG_PROCESS_MENU)->GetBitmapId(), (UINT)327);
    // Delete comes last because it removes the rows that the other commands count.
    panel->answer = ID_PROCESS_DELETE;
    ClickButton(panel->GetButton(IDC_CFG_PROCESS_MENU));
    EXPECT_EQ(frame.status.back(), (std::pair<UINT, int>{IDS_STATUS_EXTENSIONS_DELETED, 6}));
    EXPECT_EQ(list.GetItemCount(), 0);
}

// --- Connection programs ---------------------------------------------------------------------

TEST_F(ConfigPanelTest, ProgramsAddedChosenByMouseAndKeyboardAndDeleted)
{
    Open();
    EXPECT_FALSE(panel->GetCombo(0).IsWindowEnabled()) << "no program yet";
    // The loop uses up one path per click.
    s_chosenFiles = {"C:\\p\\alpha.exe", "C:\\p\\beta.exe", "C:\\p\\gamma.exe"};
    for (int n = 1; n <= 3; ++n) {
        Click(IDC_CFG_CONNECTION_PROGRAM);
        EXPECT_EQ(Int(0, "TotNumPrograms"), n);
        // Stored positions count from 1, combo indexes from 0: after the second program the
        // profile says 2 and the combo shows index 1.
        EXPECT_EQ(Int(0, "CurPosPrograms"), n) << "the new program is the current one";
        EXPECT_EQ(g_nConnProgPos[0], n);
        EXPECT_EQ(panel->GetCombo(0).GetCurSel(), n - 1);
    }
    EXPECT_TRUE(panel->GetCombo(0).IsWindowEnabled());
    // The entry names count from 0, so the third program is found under _2.
    EXPECT_EQ(app->GetProfileString("ConnectionProgram\\0", "ProgramPath_2"), "C:\\p\\gamma.exe");

    // The same name again: refused with the box, nothing written.
    s_chosenFiles = {"D:\\other\\beta.exe"};
    // The folder differs but the name does not, and the name decides.
    Click(IDC_CFG_CONNECTION_PROGRAM);
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0], Text(IDS_PROGRAM_ALREADY_REGISTERED));
    EXPECT_EQ(Int(0, "TotNumPrograms"), 3);

    // The mouse chooses the first: stored at once.
    ChooseWithMouse(0, 0);
    // No Apply is needed for this: profile and memory change together, and the combo mark
    // remembers the choice for a later Apply.
    EXPECT_EQ(Int(0, "CurPosPrograms"), 1);
    EXPECT_EQ(g_nConnProgPos[0], 1);
    EXPECT_EQ(panel->m_bComboChanged[0], 1);

    // The keyboard moves to the third (Up from the first wraps): shown, not stored.
    frame.windowNo = CFG_WINDOW_PROGRAMS;
    // Entering the window starts at item 0 of the row, so one Right leads to item 1, and the
    // combo's own keys follow.
    panel->EnterKeyboardWindow(CFG_WINDOW_PROGRAMS);
    Key(panel->m_hWnd, VK_RIGHT);
    EXPECT_EQ(panel->m_nProgramRowIndex, 1);
    HWND combo = panel->GetCombo(0).m_hWnd;
    Key(combo, VK_UP);
    // Index 0 stepped back wraps to 2 of three programs.
    EXPECT_EQ(panel->GetCombo(0).GetCurSel(), 2);
    EXPECT_EQ(Int(0, "CurPosPrograms"), 1) << "not stored before Enter";
    // Down from the last wraps to the first and Up wraps back, so the selection ends where it was.
    Key(combo, VK_DOWN);
    Key(combo, VK_UP);
    EXPECT_EQ(panel->GetCombo(0).GetCurSel(), 2);

    // Delete Connection Program with the third selected, position 1 stored: count 2, no current.
    Click(IDC_CFG_DELETE_CONNECTION);
    // After this deletion no program is current: the profile and the copy in memory say 0, the
    // combo says -1.
    EXPECT_EQ(Int(0, "TotNumPrograms"), 2);
    EXPECT_EQ(Int(0, "CurPosPrograms"), 0);
    EXPECT_EQ(g_nConnProgPos[0], 0);
    EXPECT_EQ(panel->GetCombo(0).GetCount(), 2);
    EXPECT_EQ(panel->GetCombo(0).GetCurSel(), -1);

    // Enter on the combo stores the keyboard's choice.
    frame.windowNo = CFG_WINDOW_PROGRAMS;
    // Down with nothing selected starts at the first program, which is position 1, and Enter then
    // writes it.
    Key(combo, VK_DOWN);
    Key(combo, VK_RETURN);
    EXPECT_EQ(Int(0, "CurPosPrograms"), 1);
    EXPECT_EQ(Int(0, "TotNumPrograms"), 2);
    EXPECT_EQ(g_nConnProgPos[0], 1);
}

TEST_F(ConfigPanelTest, DeletingTheFirstMovesTheOthersDown)
{
    CConnectionPrograms programs;
    // Adding makes a program the current one, so after three of them the stored position is 3,
    // which the combo shows as index 2.
    programs.Add(2, "alpha", "C:\\alpha.exe");
    programs.Add(2, "beta", "C:\\beta.exe");
    programs.Add(2, "gamma", "C:\\gamma.exe");  // position 3
    Open();
    panel->SelectTab(2);
    EXPECT_EQ(panel->GetCombo(2).GetCurSel(), 2);
    // No notification goes out here, so position 3 stays stored while the combo shows the first
    // program. The deletion must follow the combo.
    panel->GetCombo(2).SetCurSel(0);
    Click(IDC_CFG_DELETE_CONNECTION);
    EXPECT_EQ(Int(2, "TotNumPrograms"), 2);
    // Position 3 becomes 2 because the entries behind the deleted one move down: beta from 1 to 0
    // and gamma from 2 to 1. The current program stays the same one.
    EXPECT_EQ(Int(2, "CurPosPrograms"), 2) << "the old third program";
    EXPECT_EQ(app->GetProfileString("ConnectionProgram\\2", "ProgramName_0"), "beta");
    EXPECT_EQ(app->GetProfileString("ConnectionProgram\\2", "ProgramPath_1"), "C:\\gamma.exe");
    EXPECT_FALSE(frame.changed) << "a deletion is not a configuration change";

    Click(IDC_CFG_DELETE_CONNECTION);
    Click(IDC_CFG_DELETE_CONNECTION);
    EXPECT_EQ(Int(2, "TotNumPrograms"), 0);
    EXPECT_TRUE(s_boxes.empty());
    // With the count at 0 the click brings the message instead of a deletion.
    Click(IDC_CFG_DELETE_CONNECTION);
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0], Text(IDS_NO_CONNECTION_PROGRAM_TO_DELETE));
}

TEST_F(ConfigPanelTest, CancelledFileDialogAndHostNotices)
{
    Open();
    Click(IDC_CFG_CONNECTION_PROGRAM);  // the dialog is cancelled
    // A cancelled dialog does not even create the entry: -99 is the default given by Int, not a
    // stored value.
    EXPECT_EQ(Int(0, "TotNumPrograms"), -99);

    HostWindow host;
    paneFrame.host = host.m_hWnd;
    // The same name in two folders makes the second one a duplicate.
    s_chosenFiles = {"C:\\a\\viewer.exe", "C:\\b\\viewer.exe"};
    Click(IDC_CFG_CONNECTION_PROGRAM);
    Click(IDC_CFG_CONNECTION_PROGRAM);
    EXPECT_TRUE(s_boxes.empty()) << "the host shows the notice";
    // Guards the next line, as back() must not be called on an empty vector.
    ASSERT_FALSE(host.commands.empty());
    EXPECT_EQ(host.commands.back(), (std::pair<WPARAM, LPARAM>{SIBCMD_SHOW_NOTICE, NOTICE_PROGRAM_ALREADY_REGISTERED}));
    // TearDown closes the panel after the local host window is gone, so the handle is withdrawn
    // here.
    paneFrame.host = nullptr;
}

// --- Apply -----------------------------------------------------------------------------------

TEST_F(ConfigPanelTest, ApplyWithAndWithoutTheHost)
{
    struct Case {
        const char* what;
        bool host, change;
        int boxAnswer;
        // In no case do both occur: without a host the question is a box, with one it goes out as
        // a notice.
        int boxes, notices;
        bool written, flagAfter;
    } cases[] = {
        {"no host, nothing changed: no box", false, false, IDOK, 0, 0, false, false},
        {"no host, a change, OK", false, true, IDOK, 1, 0, true, false},
        {"no host, a change, box closed otherwise", false, true, IDCANCEL, 1, 0, false, true},
        {"host, nothing changed: notice 13 all the same", true, false, IDOK, 0, 1, false, false},
        {"host, a change: notice 13 and the flag set, nothing applied", true, true, IDOK, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a file, so finding one afterwards means that this Apply wrote
        // it.
        DeleteFileA(ExtFile());
        Open();
        // The window is there in each case but is made known to the panel only where the case has
        // a host, so notices can be counted the same way throughout.
        HostWindow host;
        paneFrame.host = c.host ? host.m_hWnd : nullptr;
        frame.changed = FALSE;
        s_boxes.clear();
        s_boxAnswer = c.boxAnswer;
        // Clears the box of WAV, and the click sets the mark that was reset above.
        if (c.change) ClickCheckBox(0, 1);
        Click(IDC_CFG_APPLY);
        EXPECT_EQ((int)s_boxes.size(), c.boxes);
        int notices = 0;
        // Other sibling commands may arrive as well; just the notice about the modified
        // configuration is counted.
        for (auto& cmd : host.commands) notices += cmd == std::pair<WPARAM, LPARAM>{SIBCMD_SHOW_NOTICE, NOTICE_CONFIG_MODIFIED};
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(testing_support::FileExists(ExtFile()), c.written);
        EXPECT_EQ(frame.changed != FALSE, c.flagAfter);
        // The notice left the change unapplied and the mark set. The request without a question
        // must then write the file and clear the mark although the host is still known.
        if (c.host && c.change) {
            // The host answers with its request to apply, without a question.
            panel->ApplyConfiguration(FALSE);
            EXPECT_TRUE(testing_support::FileExists(ExtFile()));
            EXPECT_FALSE(frame.changed);
        }
        // Withdrawn while the local host window still exists, and before the panel closes.
        paneFrame.host = nullptr;
        ClosePanel();
    }
}

TEST_F(ConfigPanelTest, ApplyWithOnlyAComboChoiceRewritesThePositions)
{
    CConnectionPrograms programs;
    programs.Add(0, "alpha", "C:\\alpha.exe");
    programs.Add(0, "beta", "C:\\beta.exe");
    programs.Add(1, "view", "C:\\view.exe");
    Open();
    // The choice stores position 1 for genre 0 and marks its combo. Lists and fonts stay
    // unchanged, which is the case in which Apply rewrites the positions.
    ChooseWithMouse(0, 0);
    // Something else rewrote the profile meanwhile; Apply puts memory's positions back.
    app->WriteProfileInt("ConnectionProgram\\1", "CurPosPrograms", 0);
    // For genre 1 memory says 1 and the profile 0; genre 2 has no program and stays at 0. After
    // Apply the profile must agree with memory for the three genres.
    g_nConnProgPos[1] = 1;
    g_nConnProgPos[2] = 0;
    Click(IDC_CFG_APPLY);
    EXPECT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(Int(0, "CurPosPrograms"), 1);
    EXPECT_EQ(Int(1, "CurPosPrograms"), 1);
    EXPECT_EQ(Int(2, "CurPosPrograms"), 0);
    EXPECT_EQ(panel->m_bComboChanged[0], 0);
    EXPECT_FALSE(testing_support::FileExists(ExtFile())) << "the extensions are untouched";
    EXPECT_EQ(frame.fontPublished, 0) << "and so are the fonts";
}

// --- Fonts -----------------------------------------------------------------------------------

TEST_F(ConfigPanelTest, FontPageSizeClassAppliedAndSaved)
{
    Open();
    // The frame's size class is 2, so the normal set of tab buttons is the visible one; its button
    // 3 opens the font page.
    ClickButton(panel->GetTabGroup(TRUE).GetButton(3));
    EXPECT_EQ(panel->GetCurrentTab(), CFG_TAB_FONT);
    EXPECT_FALSE(panel->GetList(0).IsWindowVisible());
    EXPECT_TRUE(panel->GetFontGroup().GetButton(0)->IsWindowVisible());
    // The choice changes the sample at once, using the edited font of class 2, while the class in
    // force stays at 1.
    ClickButton(panel->GetFontGroup().GetButton(2));  // Big
    EXPECT_EQ(panel->GetSampleFont().lfHeight, g_fontManager.GetSettings()->GetEditedLogFont(2)->lfHeight);
    EXPECT_EQ(g_fontManager.GetCurrentSizeClass(), 1) << "only Apply changes the class in force";
    Click(IDC_CFG_APPLY);
    EXPECT_EQ(g_fontManager.GetCurrentSizeClass(), 2);
    EXPECT_EQ((int)app->GetProfileInt("", "FontType", -1), 2);
    // One Apply with a font change publishes once; the second Apply below brings the count to 2.
    EXPECT_EQ(frame.fontPublished, 1);
    EXPECT_FALSE(testing_support::FileExists(ExtFile()));

    // Default Configuration on the font page: normal class again, applied by the next Apply.
    Click(IDC_CFG_DEFAULTS);
    EXPECT_EQ(panel->m_bDefaultsPressed, 1);
    EXPECT_EQ(panel->GetFontGroup().GetCurSel(), 1);
    Click(IDC_CFG_APPLY);
    EXPECT_EQ(g_fontManager.GetCurrentSizeClass(), 1);
    EXPECT_EQ(frame.fontPublished, 2);
}

// --- Keys ------------------------------------------------------------------------------------

TEST_F(ConfigPanelTest, KeysOfWindowsSevenToTen)
{
    Open();
    HWND p = panel->m_hWnd;
    // Window 7: Left and Right go through the four tabs, wrapping.
    frame.windowNo = CFG_WINDOW_TABS;
    // Starting from tab 0, the fourth Right is back at 0.
    const int tabs[] = {1, 2, 3, 0};
    for (int t : tabs) {
        Key(p, VK_RIGHT);
        EXPECT_EQ(panel->GetCurrentTab(), t);
    }
    Key(p, VK_LEFT);
    EXPECT_EQ(panel->GetCurrentTab(), 3);
    // Returns to tab 0, because the row has four buttons only on a genre tab.
    Key(p, VK_RIGHT);

    // Window 8: four buttons on a genre tab, two on the font tab.
    frame.windowNo = CFG_WINDOW_BUTTONS;
    // Entering the window puts the index at 0, so the first Right below leads to 1.
    panel->EnterKeyboardWindow(CFG_WINDOW_BUTTONS);
    const UINT row[] = {IDC_CFG_SELECT_MENU, IDC_CFG_PROCESS_MENU, IDC_CFG_DEFAULTS, IDC_CFG_APPLY};
    const int steps[] = {1, 2, 3, 0, 3};
    const WPARAM keys[] = {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT};
    for (int i = 0; i < 5; ++i) {
        Key(p, keys[i]);
        EXPECT_EQ(panel->m_nButtonRowIndex, steps[i]) << i;
        // Just the button at the index may be highlighted, so the former one must lose its
        // highlight with the step.
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(panel->GetButton(row[b])->GetShownFrame() == SKIN_FRAME_HIGHLIGHT, b == steps[i]) << i << " " << b;
    }
    panel->SelectTab(3);
    frame.windowNo = CFG_WINDOW_BUTTONS;
    panel->EnterKeyboardWindow(CFG_WINDOW_BUTTONS);
    Key(p, VK_RIGHT);
    Key(p, VK_RIGHT);
    EXPECT_EQ(panel->m_nButtonRowIndex, 0) << "two items on the font tab";

    // Window 9 on the font page: Small, Normal, Big, Advanced; without Advanced with a host.
    frame.windowNo = CFG_WINDOW_LIST;
    // Set directly, so the first Right goes from Normal to Big. Indexes 0 to 2 are also the size
    // classes; 3 is Advanced and has none.
    panel->m_nFontIndex = 1;
    Key(p, VK_RIGHT);
    EXPECT_EQ(panel->m_nFontIndex, 2);
    EXPECT_EQ(g_fontManager.GetSettings()->GetSelectedSizeClass(), 2);
    Key(p, VK_RIGHT);
    EXPECT_EQ(panel->m_nFontIndex, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(panel->GetFontGroup().GetButton(i)->IsChecked()) << "Advanced: the size buttons unchecked";
    Key(p, VK_RIGHT);
    EXPECT_EQ(panel->m_nFontIndex, 0);
    // With a host the number of items falls from 4 to 3, so three steps from Small go 1, 2, 0.
    HostWindow host;
    paneFrame.host = host.m_hWnd;
    Key(p, VK_RIGHT);
    Key(p, VK_RIGHT);
    Key(p, VK_RIGHT);
    EXPECT_EQ(panel->m_nFontIndex, 0) << "with the host Big wraps to Small";
    // The steps below belong to a panel without a host, so the handle is withdrawn before them.
    paneFrame.host = nullptr;

    // Window 10: five items, wrapping; only standalone.
    panel->SelectTab(0);
    frame.windowNo = CFG_WINDOW_PROGRAMS;
    panel->EnterKeyboardWindow(CFG_WINDOW_PROGRAMS);
    const int items[] = {1, 2, 3, 4, 0};
    for (int i : items) {
        Key(p, VK_RIGHT);
        EXPECT_EQ(panel->m_nProgramRowIndex, i);
    }
    Key(p, VK_LEFT);
    EXPECT_EQ(panel->m_nProgramRowIndex, 4);
    // This is the switch for running inside the host; the host window of the pane frame stays
    // null.
    g_bInHost = 1;
    Key(p, VK_RIGHT);
    EXPECT_EQ(panel->m_nProgramRowIndex, 4) << "inside the host window 10 does nothing";
    g_bInHost = 0;

    // Enter on the list checks, then unchecks the selected rows.
    frame.windowNo = CFG_WINDOW_LIST;
    CCheckListCtrl& list = panel->GetList(0);
    // Row 0 gets a known start, unchecked and selected, because Enter works on the selected rows.
    list.SetCheck(0, FALSE);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Key(list.m_hWnd, VK_RETURN);
    // The check leaves open which way the first Enter goes; the second must go the other way.
    bool first = list.GetCheck(0) != FALSE;
    Key(list.m_hWnd, VK_RETURN);
    EXPECT_NE(list.GetCheck(0) != FALSE, first) << "Enter alternates";
    EXPECT_TRUE(frame.changed);
}

// Tab into the panel's list (window 9): a genre list without rows leaves the keyboard on the
// panel; with rows and none selected, row 0 becomes selected, focused and the selection mark
// (also when a mark was left without a selected row); a selected row out of view is scrolled
// into it, the selection as it was.
TEST_F(ConfigPanelTest, TabIntoTheListFocusesItsRowsOnlyWhenItHasSome)
{
    Open();
    CCheckListCtrl& image = panel->GetList(1);
    image.DeleteAllRows();
    panel->SelectTab(1);
    panel->FocusPanelList(1);
    const HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == panel->m_hWnd || ::IsChild(panel->m_hWnd, focus)) << "the keyboard stays in the panel";
    EXPECT_NE(focus, image.m_hWnd) << "an empty list takes no focus";
    EXPECT_EQ(image.GetSelectedCount(), 0u);

    panel->SelectTab(0);
    CCheckListCtrl& music = panel->GetList(0);
    // Three defaults and 40 more make 43 rows. The ASSERT makes sure that they exceed a page, as
    // otherwise the scrolling below would prove nothing.
    for (int i = 0; i < 40; ++i) music.AddCheckRow(("X" + std::to_string(i)).c_str(), FALSE);
    ASSERT_GT(music.GetItemCount(), music.GetCountPerPage() + 2) << "the list needs rows out of view";
    DeselectAllRows(music);
    // Leaves a selection mark without a selected row; it must not keep row 0 from being chosen.
    music.SetSelectionMark(5);
    panel->FocusPanelList(0);
    EXPECT_EQ(::GetFocus(), music.m_hWnd);
    EXPECT_EQ(SelectedRowsOf(music), std::vector<int>{0});
    EXPECT_EQ(music.GetSelectionMark(), 0);
    EXPECT_EQ(music.GetNextItem(-1, LVNI_FOCUSED), 0);

    const int last = music.GetItemCount() - 1;
    DeselectAllRows(music);
    music.SetItemState(last, LVIS_SELECTED, LVIS_SELECTED);
    // Scrolls to the top, so the selected last row is out of view.
    music.EnsureVisible(0, FALSE);
    // Takes the focus off the list, or the next call would have nothing to move.
    panel->SetFocus();
    panel->FocusPanelList(0);
    EXPECT_EQ(::GetFocus(), music.m_hWnd);
    EXPECT_EQ(SelectedRowsOf(music), std::vector<int>{last});
    const int top = music.GetTopIndex();
    // A row is in view from the top index up to, but not including, the top index plus the rows
    // per page.
    EXPECT_TRUE(last >= top && last < top + music.GetCountPerPage()) << "top " << top;
}

// A click on an extension list, on a row's box or off it, tells the host of the user's action
// (with no point); without the host nothing goes anywhere.
TEST_F(ConfigPanelTest, ClicksOnTheExtensionListsTellTheHost)
{
    Open();
    HostWindow host;
    // User actions go to this global handle, not to the host of the pane frame, which stays null
    // here.
    g_hHostWnd = host.m_hWnd;
    CCheckListCtrl& list = panel->GetList(0);
    ClickCheckBox(0, 1);
    CRect label;
    ASSERT_TRUE(list.GetItemRect(2, &label, LVIR_LABEL));
    ::PostMessageA(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(label.CenterPoint().x, label.CenterPoint().y));
    ::PostMessageA(list.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(label.CenterPoint().x, label.CenterPoint().y));
    Pump();
    // Counts the user action with an LPARAM of 0, so a command of another kind or one that carries
    // a point would not count.
    auto userActions = [&] {
        int n = 0;
        for (const auto& c : host.commands) n += c == std::pair<WPARAM, LPARAM>{SIBCMD_USER_ACTION, 0};
        return n;
    };
    EXPECT_EQ(userActions(), 2);
    EXPECT_TRUE(frame.changed) << "the box click is a change";

    g_hHostWnd = nullptr;
    ClickCheckBox(0, 1);
    EXPECT_EQ(userActions(), 2);
}

// --- Layout ----------------------------------------------------------------------------------

TEST_F(ConfigPanelTest, LayoutPerSizeClassAndHostMode)
{
    struct Case {
        const char* what;
        int sizeClass;
        BYTE inHost;
    } cases[] = {{"normal", 2, 0}, {"small", 0, 0}, {"medium (small set)", 1, 0}, {"normal in the host", 2, 1},
                 {"small in the host", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both switches are set before Open, so that the new panel is laid out with them.
        frame.sizeClass = c.sizeClass;
        g_bInHost = c.inHost;
        Open();
        CRect client;
        panel->GetClientRect(&client);
        // The expected layout comes from ComputeConfigLayout, fed with the panel's real sizes and
        // font. This checks that the panel passes the right input and places its windows by the
        // result; the numbers themselves are the matter of the ConfigLayout tests.
        ConfigLayoutInput in;
        in.width = client.right;
        in.height = client.bottom;
        in.clientWidth = client.Width();
        in.fontHeight = g_fontManager.GetSettings()->GetCurrentLogFont()->lfHeight;
        // Class 1, the medium size, counts as small here.
        in.normalSize = c.sizeClass == 2;
        in.inHost = c.inHost;
        in.comboClientWidth = panel->GetCombo(0).GetClientWidth();
        ConfigLayout expected = ComputeConfigLayout(in);
        CRect list;
        panel->GetList(0).GetWindowRect(&list);
        // GetWindowRect gives screen coordinates, while the layout is relative to the panel.
        panel->ScreenToClient(&list);
        EXPECT_EQ(list, expected.list);
        EXPECT_EQ(panel->GetList(0).GetColumnWidth(0), expected.columnWidth);
        EXPECT_EQ(panel->GetCombo(0).IsWindowVisible() != FALSE, !c.inHost);
        EXPECT_EQ(panel->GetButton(IDC_CFG_CONNECTION_PROGRAM)->IsWindowVisible() != FALSE, !c.inHost);
        // The panel has a tab group for each set of buttons, and the size class decides which one
        // is shown.
        EXPECT_EQ(panel->GetTabGroup(TRUE).GetButton(0)->IsWindowVisible() != FALSE, c.sizeClass == 2);
        EXPECT_EQ(panel->GetTabGroup(FALSE).GetButton(0)->IsWindowVisible() != FALSE, c.sizeClass != 2);
        CRect apply;
        panel->GetButton(IDC_CFG_APPLY)->GetWindowRect(&apply);
        panel->ScreenToClient(&apply);
        EXPECT_EQ(apply.TopLeft(), expected.buttonRow[CFG_BTN_APPLY]);
        // In the host the program row is hidden, so the place of its button is not compared.
        if (!c.inHost) {
            CRect del;
            panel->GetButton(IDC_CFG_DELETE_CONNECTION)->GetWindowRect(&del);
            panel->ScreenToClient(&del);
            EXPECT_EQ(del.TopLeft(), expected.deleteConnectionButton);
        }
    }
    g_bInHost = 0;
    frame.sizeClass = 2;
}

TEST_F(ConfigPanelTest, TooLowForTheProgramRowKeepsComboAndEdit)
{
    // 110 is the height of the whole window with its caption, so the panel gets less. The ASSERT
    // below confirms that this is under the limit for the row.
    parent.SetWindowPos(nullptr, 0, 0, 420, 110, SWP_NOMOVE | SWP_NOZORDER);
    Open();
    ASSERT_FALSE(panel->GetLayout().programRowShown);
    EXPECT_FALSE(panel->GetButton(IDC_CFG_CONNECTION_PROGRAM)->IsWindowVisible());
    EXPECT_TRUE(panel->GetCombo(0).IsWindowVisible());
    EXPECT_TRUE(panel->GetDlgItem(IDC_CFG_EDIT_MUSIC)->IsWindowVisible());
}

// The maker the property pane uses gives a working panel.
TEST_F(ConfigPanelTest, OpensOnTheCurrentGenreAndItsIconsOutliveTheLists)
{
    const int savedGenre = g_nCurGenre;
    // With three genres, a panel that opened on one fixed tab would fail for two of them.
    for (int genre : {GENRE_VIDEO, GENRE_IMAGE, GENRE_MUSIC}) {
        SCOPED_TRACE(genre);
        g_nCurGenre = genre;
        TestConfigDlg& dlg = Open();
        EXPECT_EQ(dlg.GetCurrentTab(), genre) << "the panel opens on the genre the file lists show";
        // The lists only borrow the panel's icons: the panel frees them, once, when it goes.
        HIMAGELIST icons[3] = {};
        int counts[3] = {};
        for (int g = 0; g < 3; ++g) {
            CCheckListCtrl& list = dlg.GetList(g);
            // A list view without this style destroys its image list together with itself, and the
            // panel would then free the same icons again.
            EXPECT_TRUE(list.GetStyle() & LVS_SHAREIMAGELISTS);
            icons[g] = ListView_GetImageList(list.m_hWnd, LVSIL_SMALL);
            ASSERT_NE(icons[g], nullptr);
            counts[g] = ImageList_GetImageCount(icons[g]);
            EXPECT_GT(counts[g], 0);
        }
        // This takes the lists down but keeps the panel object, so the icons must still give their
        // old counts. The object is deleted after that check and not through ClosePanel, which
        // would call DestroyPanel a second time.
        dlg.DestroyPanel();
        for (int g = 0; g < 3; ++g) EXPECT_EQ(ImageList_GetImageCount(icons[g]), counts[g]) << "freed with the list";
        delete panel;
        panel = nullptr;
    }
    g_nCurGenre = savedGenre;
}

TEST_F(ConfigPanelTest, MakerMakesThePanel)
{
    CConnectionPrograms().Add(2, "Movies", "C:\\Movies.exe");
    // The maker is registered as a function, and MakeConfigPanel hands back the panel by its
    // interface. The caller owns the result and ends it with DestroyPanel and then delete.
    SetConfigPanelMaker(CConfigDlg::MakePanel);
    IConfigPanel* made = MakeConfigPanel(&parent, CRect(0, 0, 400, 340));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetPanelWindow()->IsWindowVisible());
    EXPECT_EQ(made->GetCurrentTab(), 0);
    // The pane opens it on the genre the file lists show: that genre's programs are listed.
    made->LayoutForTab(2);
    EXPECT_EQ(made->GetCurrentTab(), 2);
    CConfigDlg* dlg = dynamic_cast<CConfigDlg*>(made);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetCombo(2).GetCount(), 1);
    // The single program has position 1 after Add, which is combo index 0.
    EXPECT_EQ(dlg->GetCombo(2).GetCurSel(), 0);
    EXPECT_TRUE(dlg->GetList(2).IsWindowVisible());
    made->SelectTab(1);
    EXPECT_EQ(made->GetCurrentTab(), 1);
    // The answer is the state before the call: enabled at first, then disabled by the line before.
    EXPECT_TRUE(made->EnableApplyButton(FALSE));
    EXPECT_FALSE(made->EnableApplyButton(TRUE));
    made->DestroyPanel();
    delete made;
    // The maker is kept outside the fixture, so it is withdrawn here and no later test finds it.
    SetConfigPanelMaker(nullptr);
}

}  // namespace
