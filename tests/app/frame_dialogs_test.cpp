// ctest: lock
// ctest: heapcheck
// ctest: lang
// The frame's dialogs, with the real About box and confirmation dialogs: "About KYZL" of the
// system menu, the host's save question, and the AutoSearch offer at start-up (offered once, not
// after a hidden start nor once "FirstExec" is 1, nor while the host runs unasked; the
// extensions narrowed meanwhile and the built-in defaults after Close). The program's registry
// key and the window title are global, hence the lock.
#include "FrameTestUtil.h"
#include "app/SiblingRegistry.h"
#include "library/DataFiles.h"
#include "library/ExtFileInfo.h"
#include "library/FolderSearch.h"
#include "library/MediaLibrary.h"
#include "library/PlayListStore.h"
#include "library/SearchResultStore.h"
#include "shell/AboutDlg.h"
#include "shell/ShellLinks.h"
#include "res/dialogs.h"
#include "ByteFixture.h"
#include "FixtureDrive.h"
#include "SiblingProcess.h"
#include "TimedSteps.h"
#include "OwnDesktop.h"

using testing_support::PostKeyToFocus;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::TempFolder;
using testing_support::TimedSteps;
using testing_support::Bytes;
using namespace frame_test;

namespace {

// The keys, focus and activation of these cases stay on a desktop of this program's own (the
// programs it starts run there too): no test program running beside it takes the focus away.
const bool ownDesktop = testing_support::UseOwnDesktop();
HWND SaveDialog() { return ::FindWindowA(nullptr, "KYZL"); }

// The walk held at its first file until the test lets it go: a stopped search whose worker has
// not ended yet.
HANDLE s_holdReached = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
HANDLE s_holdRelease = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
void HoldAtFirstFile(int found)
{
    if (found != 1) return;
    ::SetEvent(s_holdReached);
    ::WaitForSingleObject(s_holdRelease, 30000);
}

std::wstring WindowTextW(HWND wnd)
{
    int n = ::GetWindowTextLengthW(wnd);
    std::wstring text(n + 1, L'\0');
    text.resize(::GetWindowTextW(wnd, text.data(), n + 1));
    return text;
}

void DeleteFirstExec()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kFirstExecKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        ::RegDeleteValueA(key, "FirstExec");
        ::RegCloseKey(key);
    }
}

// "ExtFile.Info" as the offer writes it: the defaults, the flagged genres without entries.
Bytes ExtFileOf(BOOL music, BOOL image, BOOL video, const CString& folder)
{
    CString saved = GetDataFolder();
    TempFolder scratch("extscratch");
    SetDataFolder(scratch.Path());
    CExtFileInfo().WriteDefaultsExceptGenres(music, image, video);
    Bytes bytes = testing_support::ReadWholeFile(GetExtFilePath());
    SetDataFolder(saved.IsEmpty() ? folder : saved);
    return bytes;
}

class FrameDialogsTest : public FrameFixture {
protected:
    FrameDialogsTest() : m_data("framedlg") {}
    void SetUp() override
    {
        FrameFixture::SetUp();
        // The real About box and confirmation dialogs; the other parts stay the fake.
        FrameLinks shell = GetFrameLinks();
        InstallShellLinks(shell);
        GetFrameLinks().aboutBox = shell.aboutBox;
        GetFrameLinks().confirmDialogs = shell.confirmDialogs;
        m_savedData = GetDataFolder();
        SetDataFolder(m_data.Path());
        g_bStartHidden = 0;
        g_bSearching = 0;
        for (GenrePlayList& list : g_GenrePlayLists) list.nCount = 0;
        // A customised extension file: an extra unchecked entry.
        ExtFileContents custom = MakeDefaultExtContents();
        ExtFileEntry extra;
        extra.bChecked = 0;
        strcpy(extra.szExt, "OGG");
        custom.aGenres[GENRE_MUSIC].push_back(extra);
        ASSERT_TRUE(CExtFileInfo().WriteExtFile(custom));
        m_custom = Ext();
    }
    void TearDown() override
    {
        CDataFileWriter::SetWriteLimitForTest(-1);
        FrameFixture::TearDown();
        CExtFileInfo().ClearExtTable();
        DeleteFirstExec();
        g_bStartHidden = 0;
        g_bSearching = 0;
        SetDataFolder(m_savedData);
    }
    // The frame starts as after an earlier run (its own offer at start-up answered by
    // "FirstExec" 1); then the value goes, so each case makes the offer when it asks for one.
    void Start()
    {
        FrameFixture::Start();
        DeleteFirstExec();
    }
    Bytes Ext() const { return testing_support::ReadWholeFile(GetExtFilePath()); }
    bool Offered() const { return frame && frame->GetAutoSearchDlg() && frame->GetAutoSearchDlg()->m_hWnd; }
    void PostToFrame(const char* registered) { frame->PostMessage(::RegisterWindowMessageA(registered), 0, 0); }

    TempFolder m_data;
    CString m_savedData;
    Bytes m_custom;
};
}  // namespace

TEST(AutoSearchOffer, WhenTheOfferIsMade)
{
    const int none[3] = {0, 0, 0}, some[3] = {3, 0, 1}, all[3] = {1, 2, 3};
    struct Case {
        DWORD firstExec;
        bool host, requested;
        const int* counts;
        bool offered;
    } cases[] = {{(DWORD)-1, false, false, none, true}, {0, false, false, some, true},
                 {1, false, false, none, false},        {1, true, true, none, false},
                 {(DWORD)-1, true, false, none, false}, {(DWORD)-1, true, true, some, true},
                 {(DWORD)-1, false, false, all, false}, {(DWORD)-1, true, true, all, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ShouldOfferAutoSearch(c.firstExec, c.host, c.requested, c.counts), c.offered)
            << c.firstExec << " host " << c.host << " asked " << c.requested;
}

TEST_F(FrameDialogsTest, AboutKyzlOfTheSystemMenuShowsTheVersionAndTheHotKeys)
{
    Start();
    std::wstring list, version;
    TimedSteps steps(
        {[&] {
             HWND dlg = ::FindWindowA(nullptr, "About KYZL");
             list = WindowTextW(::GetDlgItem(dlg, IDC_HOTKEY_LIST));
             for (HWND c = ::GetWindow(dlg, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
                 if (WindowTextW(c).rfind(L"KYZL Version", 0) == 0) version = WindowTextW(c);
             EXPECT_FALSE(frame->IsWindowEnabled()) << "the About box is modal over the frame";
             ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
         }},
        40, [] { return ::FindWindowA(nullptr, "About KYZL") != nullptr; });
    frame->PostMessage(WM_SYSCOMMAND, CMainFrame::IDM_ABOUTBOX, 0);
    ASSERT_TRUE(PumpUntil([&] { return steps.Done() && !::FindWindowA(nullptr, "About KYZL"); }, 15000));
    EXPECT_EQ(version, L"KYZL Version 1.1.0.2");
    EXPECT_EQ(list, HotKeyListText(PRIMARYLANGID(AfxGetResourceLanguage()) == LANG_KOREAN));
    EXPECT_TRUE(frame->IsWindowEnabled());
}

TEST_F(FrameDialogsTest, TheHostsSaveQuestionRunsTheKeyboardDrivenDialog)
{
    Start();
    frame->SetWindowNo(6);
    EXPECT_EQ(frame->SendMessage(WM_SIBLING_QUERY_SAVE), 0) << "nothing changed: no question";

    frame->m_bConfigChanged = 1;
    CString text;
    int windowNoMeanwhile = -1;
    auto questionOpen = [] {
        HWND dlg = ::FindWindowA(nullptr, "KYZL");
        return dlg && ::GetDlgItem(dlg, IDC_CONFIRM_TEXT);
    };
    TimedSteps steps({[&] {
                          HWND dlg = ::FindWindowA(nullptr, "KYZL");
                          char buffer[256] = {};
                          ::GetDlgItemTextA(dlg, IDC_CONFIRM_TEXT, buffer, sizeof(buffer));
                          text = buffer;
                          windowNoMeanwhile = frame->GetWindowNo();
                      },
                      [] { PostKeyToFocus(VK_ESCAPE, false, SaveDialog()); },
                      [] { PostKeyToFocus(VK_RIGHT, false, SaveDialog()); },
                      [] { PostKeyToFocus(VK_RETURN, false, SaveDialog()); }},
                     40, questionOpen);
    steps.SetRescue([] { ::PostMessageA(SaveDialog(), WM_COMMAND, IDOK, 0); });  // a wrong answer
    EXPECT_EQ(frame->SendMessage(WM_SIBLING_QUERY_SAVE), IDCANCEL);
    EXPECT_TRUE(steps.Done());
    CString expected;
    expected.LoadString(IDS_CONFIG_CHANGED);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(windowNoMeanwhile, 13);
    EXPECT_EQ(frame->GetWindowNo(), 6);
    EXPECT_EQ(frame->m_bConfigChanged, 1) << "nothing is saved by the question";

    frame->m_bAlbumChanged = 1;
    TimedSteps again({[&] {
                          char buffer[256] = {};
                          ::GetDlgItemTextA(::FindWindowA(nullptr, "KYZL"), IDC_CONFIRM_TEXT, buffer, sizeof(buffer));
                          text = buffer;
                      },
                      [] { PostKeyToFocus(VK_RETURN, false, SaveDialog()); }},
                     40, questionOpen);
    again.SetRescue([] { ::PostMessageA(SaveDialog(), WM_COMMAND, IDCANCEL, 0); });  // a wrong answer
    EXPECT_EQ(frame->SendMessage(WM_SIBLING_QUERY_SAVE), IDOK);
    expected.LoadString(IDS_ALBUM_CHANGED);
    EXPECT_EQ(text, expected) << "album and configuration changed: the album's text";
}

TEST_F(FrameDialogsTest, FirstStartOffersTheSearchOnceAndCloseRestoresTheDefaults)
{
    Start();
    int offers = 0;
    Bytes whileOpen;
    bool secondOfferIgnored = false;
    TimedSteps steps(
        {[&] {
             ++offers;
             whileOpen = Ext();
             // The host asks again while the dialog runs: nothing happens.
             CAutoSearchDlg* first = frame->GetAutoSearchDlg();
             frame->PromptAutoSearch(0, 0, 0);
             secondOfferIgnored = frame->GetAutoSearchDlg() == first && Ext() == whileOpen;
             EXPECT_EQ(frame->GetWindowNo(), AUTOSEARCH_FOCUS_START);
         },
         [&] {
             CWnd* close = frame->GetAutoSearchDlg()->m_pCloseButton;
             close->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
             close->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
         }},
        40, [&] { return Offered(); });
    // The play lists of image and video are not empty: only music is searched.
    g_GenrePlayLists[GENRE_IMAGE].nCount = 2;
    g_GenrePlayLists[GENRE_VIDEO].nCount = 1;
    PostToFrame("KYZL_LOADING_DONE");
    ASSERT_TRUE(PumpUntil([&] { return steps.Done() && !frame->m_pAutoSearchDlg; }, 20000));
    g_GenrePlayLists[GENRE_IMAGE].nCount = g_GenrePlayLists[GENRE_VIDEO].nCount = 0;
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(whileOpen, ExtFileOf(FALSE, TRUE, TRUE, m_data.Path())) << "narrowed to music while the dialog runs";
    EXPECT_TRUE(secondOfferIgnored);
    // Closed without a search: the built-in defaults, the customisation gone (as documented).
    EXPECT_EQ(Ext(), ExtFileOf(FALSE, FALSE, FALSE, m_data.Path()));
    EXPECT_NE(Ext(), m_custom);
    ASSERT_EQ(g_ExtTable[GENRE_IMAGE].nCount, 6);
    EXPECT_EQ(g_ExtTable[GENRE_VIDEO].nCount, 9);
    EXPECT_EQ(ReadFirstExec(), (DWORD)-1) << "Close does not count as using the offer";
    EXPECT_EQ(frame->GetWindowNo(), 0);
    EXPECT_EQ(frame->m_nCurBarButton, 2) << "nothing found yet: the play-list button";
    EXPECT_EQ(fake.Only({"bar.Highlight"}), std::vector<std::string>{"bar.Highlight 2"});
}

TEST_F(FrameDialogsTest, TheFramesKeysWalkTheOfferAndEnterOnCloseEndsIt)
{
    // The dialogs' own links (the fixture's fake stands for the other parts).
    FrameLinks shell = GetFrameLinks();
    InstallShellLinks(shell);
    GetFrameLinks().dialogKeys = shell.dialogKeys;
    Start();
    std::vector<int> items, numbers;
    auto dlgWnd = [&] { return frame->GetAutoSearchDlg()->m_hWnd; };
    auto tab = [&] {
        PostKeyToFocus(VK_TAB, false, dlgWnd());
        PostKeyToFocus(VK_TAB, true, dlgWnd());
    };
    auto look = [&] {
        items.push_back(frame->GetAutoSearchDlg()->GetFocusItem());
        numbers.push_back(frame->GetWindowNo());
    };
    TimedSteps steps({look, tab, look, tab, look, tab, look, tab, look,
                      [&] { PostKeyToFocus(VK_RETURN, false, dlgWnd()); }},
                     40, [&] { return Offered(); });
    steps.SetRescue([&] { if (Offered()) frame->GetAutoSearchDlg()->EndDialog(-2); });
    frame->PromptAutoSearch(0, 0, 0);
    EXPECT_TRUE(steps.Done());
    // Start has the focus first; Tab goes on to Close, the folder tree, Start and round again.
    const std::vector<int> expected = {AUTOSEARCH_FOCUS_START, AUTOSEARCH_FOCUS_CLOSE, AUTOSEARCH_FOCUS_TREE,
                                       AUTOSEARCH_FOCUS_START, AUTOSEARCH_FOCUS_CLOSE};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(numbers, expected);
    EXPECT_FALSE(Offered()) << "Return on Close ends the offer";
    EXPECT_EQ(ReadFirstExec(), (DWORD)-1) << "as Close does";
    EXPECT_EQ(Ext(), ExtFileOf(FALSE, FALSE, FALSE, m_data.Path()));
}

// Keys typed into the offer's folder tree (where the user checks folders) are the dialog's: no
// hot key of the window acts behind it. Once the offer is gone the same keys are hot keys again.
TEST_F(FrameDialogsTest, NoHotKeyOfTheWindowActsWhileTheOfferIsOpen)
{
    Start();
    // Alt held (as the key state the hot keys read) while the keys are handled.
    auto holdAlt = [](bool down) {
        BYTE state[256] = {};
        if (down) state[VK_MENU] = state[VK_LMENU] = 0x80;
        ::SetKeyboardState(state);
    };
    auto altKey = [](HWND w, UINT key) {
        ::PostMessageA(w, WM_SYSKEYDOWN, key, 1 | (1 << 29));
        ::PostMessageA(w, WM_SYSKEYUP, key, (LPARAM)(1 | (1u << 29) | (3u << 30)));
    };
    std::vector<std::string> whileOpen;
    TimedSteps steps({[&] {
                          fake.calls.clear();
                          HWND tree = ::GetDlgItem(frame->GetAutoSearchDlg()->m_hWnd, 1060);
                          // Alt+S (a search behind the offer), Alt+P (the play list), Alt+X (the end).
                          holdAlt(true);
                          for (UINT key : {'S', 'P', 'X'}) altKey(tree, key);
                      },
                      [&] {
                          holdAlt(false);
                          whileOpen = fake.calls;
                          frame->GetAutoSearchDlg()->PostMessage(WM_COMMAND, IDCANCEL, 0);
                      }},
                     40, [&] { return Offered(); });
    steps.SetRescue([&] { if (Offered()) frame->GetAutoSearchDlg()->EndDialog(-2); });
    frame->PromptAutoSearch(0, 0, 0);
    EXPECT_TRUE(steps.Done());
    for (const std::string& call : whileOpen)
        EXPECT_TRUE(call.rfind("bar.On", 0) != 0) << call << " acted behind the offer";
    PumpFor(300);
    ASSERT_EQ(AfxGetMainWnd(), frame) << "Alt+X in the offer closed the program";
    EXPECT_EQ(ReadFirstExec(), (DWORD)-1) << "the offer was not used";

    fake.calls.clear();
    holdAlt(true);
    altKey(frame->GetMenuView()->m_hWnd, 'P');
    AfxPumpMessagesFor(100);
    holdAlt(false);
    EXPECT_EQ(fake.Only({"bar.On"}), std::vector<std::string>{"bar.OnPlayList"}) << "a hot key again";
}

TEST_F(FrameDialogsTest, NoOfferAfterAHiddenStartOnceUsedOrWithTheHostUnasked)
{
    Start();
    bool everOffered = false;
    auto watch = [&] {
        PumpUntil([&] { return everOffered = everOffered || Offered(); }, 400);
    };
    g_bStartHidden = 1;
    PostToFrame("KYZL_LOADING_DONE");
    watch();
    EXPECT_FALSE(everOffered) << "hidden start";
    EXPECT_EQ(g_bStartHidden, 0);

    WriteFirstExec(1);
    PostToFrame("KYZL_LOADING_DONE");
    watch();
    EXPECT_FALSE(everOffered) << "FirstExec 1";
    DeleteFirstExec();

    testing_support::SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    PostToFrame("KYZL_LOADING_DONE");
    watch();
    EXPECT_FALSE(everOffered) << "the host runs and did not ask";
    EXPECT_EQ(g_hHostWnd, host.Window());
    EXPECT_EQ(Ext(), m_custom) << "no offer: the extension file untouched";

    // The host asks: the offer is made; Esc closes it like Close.
    frame->m_bAutoSearchRequested = 1;
    TimedSteps steps({[&] { PostKeyToFocus(VK_ESCAPE, false, frame->GetAutoSearchDlg()->m_hWnd); }}, 40,
                     [&] { return Offered(); });
    steps.SetRescue([&] { if (Offered()) frame->GetAutoSearchDlg()->EndDialog(-2); });
    frame->PromptAutoSearch(1, 0, 1);
    EXPECT_TRUE(steps.Done());
    g_hHostWnd = nullptr;
    host.Stop();
}

TEST_F(FrameDialogsTest, AnExtensionFileThatCannotBeWrittenStaysWholeThroughTheOffer)
{
    Start();
    // Every write of a data file fails after its first 100 bytes (a full disk).
    CDataFileWriter::SetWriteLimitForTest(100);
    TimedSteps steps({[&] { PostKeyToFocus(VK_ESCAPE, false, frame->GetAutoSearchDlg()->m_hWnd); }}, 40,
                     [&] { return Offered(); });
    steps.SetRescue([&] { if (Offered()) frame->GetAutoSearchDlg()->EndDialog(-2); });
    frame->PromptAutoSearch(0, 1, 0);
    CDataFileWriter::SetWriteLimitForTest(-1);
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(Ext(), m_custom);
    EXPECT_TRUE(m_data.List() == std::vector<std::string>{"ExtFile.Info"}) << "no temporary file left";
}

TEST_F(FrameDialogsTest, ASearchRequestDuringARunningSearchStartsNoWorkerAndRestoresTheDefaults)
{
    Start();
    CExtFileInfo ext;
    ext.ClearExtTable();
    ext.WriteDefaultsExceptGenres(FALSE, TRUE, TRUE);  // as narrowed for an offer
    g_bSearching = 1;
    PostToFrame("KYZL_SEARCH_AS");
    PumpFor(100);
    auto* explorer = dynamic_cast<CExplorerView*>(frame->GetExplorerView());
    ASSERT_NE(explorer, nullptr);
    EXPECT_FALSE(explorer->GetPanel().IsSearchRunning());
    EXPECT_EQ(Ext(), ExtFileOf(FALSE, FALSE, FALSE, m_data.Path()));
    EXPECT_EQ(g_ExtTable[GENRE_IMAGE].nCount, 6);
    g_bSearching = 0;
}

// The offer's Start while a stopped search's worker has not ended yet: no second worker can run,
// so the request changes nothing but the extensions narrowed for the offer, which are the
// defaults again; the stop stays a stop.
TEST_F(FrameDialogsTest, AnAutomaticSearchAsAStoppedSearchEndsStartsNothingAndRestoresTheDefaults)
{
    TempFolder root("autoheld");
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
        ASSERT_TRUE(testing_support::MakeFixtureEntry(root.Path(), name, 1)) << name;
    Start();
    auto* explorer = dynamic_cast<CExplorerView*>(frame->GetExplorerView());
    ASSERT_NE(explorer, nullptr);
    CExtFileInfo ext;
    ext.ClearExtTable();
    ext.WriteDefaultsExceptGenres(FALSE, TRUE, TRUE);  // as narrowed for an offer of music
    ::ResetEvent(s_holdReached);
    ::ResetEvent(s_holdRelease);
    SetSearchFiledHookForTest(HoldAtFirstFile);
    explorer->GetPanel().m_folderList.ClearFolderList();
    explorer->GetPanel().m_folderList.AddFolder(root.Path() + "\\");
    g_bSearching = 1;
    ASSERT_TRUE(explorer->GetPanel().StartAutoSearchThread());
    ASSERT_EQ(::WaitForSingleObject(s_holdReached, 20000), WAIT_OBJECT_0);
    g_bSearching = 0;  // the user's Stop; the worker is still on its way out

    PostToFrame("KYZL_SEARCH_AS");
    PumpFor(100);
    EXPECT_EQ(g_bSearching.load(), 0) << "the stop was undone with no worker started";
    EXPECT_EQ(Ext(), ExtFileOf(FALSE, FALSE, FALSE, m_data.Path())) << "the narrowed extensions stayed";
    EXPECT_EQ(g_ExtTable[GENRE_IMAGE].nCount, 6);

    ::SetEvent(s_holdRelease);
    SetSearchFiledHookForTest(nullptr);
    EXPECT_TRUE(PumpUntil([&] { return !explorer->GetPanel().IsSearchRunning(); }, 20000));
    EXPECT_EQ(g_nFoundFiles.load(), 1) << "the walk ended at the stop";
    PumpFor(100);
    g_bAutoSearch = 0;
}
