// ctest: lock
// ctest: winelog
// The real KYZL.exe closed at every moment it waits: while each of its dialogs and message boxes
// is open, while a menu is open, while the search start lets messages run for three seconds as
// the thumbnail worker stops, while a restart of the thumbnails waits ten seconds for the worker,
// and (nothing waiting there) right after a click on the album tree stops the worker. Each of
// those moments meets each way a close comes: WM_CLOSE from outside (a window manager,
// taskkill), Alt+F4, Alt+X and the host's request (a WM_CLOSE sent by another program). Wine
// checks the program's heap meanwhile (WINEDEBUG=warn+heap).
//
// The rule: a close that comes while something waits is put off until the wait is over and then
// carried out; Alt+F4 in a dialog or a box ends that dialog or box; no hot key of the window
// acts while one of its dialogs is open (Alt+X then does nothing) nor while a search runs. The
// program ends with code 0 or stays open as the rule says, Wine reports no page fault and no
// heap fault, and the data files are whole afterwards (the same bytes, unless the moment itself
// saves them). The program's window, mutex and registry key are global, hence the lock.
#include "JourneyUtil.h"
#include "WineLog.h"
#include "MediaFixtures.h"
#include <objbase.h>
#include <gdiplus.h>
#include <functional>
#include <memory>

using namespace journey;
using testing_support::FixtureDrive;
using testing_support::PostClick;
using testing_support::PostClickMiddle;
using testing_support::RegistryKeyKeeper;
using testing_support::SiblingProcess;
using testing_support::SiblingStart;
using testing_support::TempFolder;
using testing_support::WineLog;

namespace {

// --- the table ----------------------------------------------------------------------------------

enum class Moment {
    AutoSearchOffer,   // the first start's offer (a dialog of the frame)
    HostSaveQuestion,  // the host's question whether to save (a dialog of the frame)
    AboutBox,          // the About box from the system menu
    CloseQuestion,     // the close's own question (a message box; the close is under way)
    FrameNotice,       // a notice box of the frame's hot keys
    SaveNotice,        // the file-list panel's box before its Save button saves
    FolderMenu,        // the folder tree's menu (Alt+E)
    SearchStartWait,   // the search start's three seconds while the thumbnail worker stops
    RestartWait,       // Preview again while the worker runs: ten seconds
    AlbumClick,        // a click on the album tree while the worker runs (the list leaves the
                       // previews, the worker ends by itself: no wait)
};

enum class Close {
    WindowClose,  // WM_CLOSE posted from outside
    AltF4,
    AltX,
    HostExit,     // WM_CLOSE sent from another program
};

enum class Rule {
    PutOff,      // the moment goes on; once it is over the program closes (code 0)
    Refused,     // nothing happens: the moment goes on and the program stays open afterwards
    EndsMoment,  // the dialog or box ends; the program stays open
    UnderWay,    // a close is under way already: its question decides, and it ends the program
    AtOnce,      // nothing waits: the program closes (code 0)
};

struct Case {
    Moment moment;
    Close close;
    Rule rule;
};

const char* MomentName(Moment m)
{
    switch (m) {
    case Moment::AutoSearchOffer: return "AutoSearchOffer";
    case Moment::HostSaveQuestion: return "HostSaveQuestion";
    case Moment::AboutBox: return "AboutBox";
    case Moment::CloseQuestion: return "CloseQuestion";
    case Moment::FrameNotice: return "FrameNotice";
    case Moment::SaveNotice: return "SaveNotice";
    case Moment::FolderMenu: return "FolderMenu";
    case Moment::SearchStartWait: return "SearchStartWait";
    case Moment::RestartWait: return "RestartWait";
    case Moment::AlbumClick: return "AlbumClick";
    }
    return "?";
}

const char* CloseName(Close c)
{
    switch (c) {
    case Close::WindowClose: return "WindowClose";
    case Close::AltF4: return "AltF4";
    case Close::AltX: return "AltX";
    case Close::HostExit: return "HostExit";
    }
    return "?";
}

void PrintTo(const Case& c, std::ostream* os) { *os << MomentName(c.moment) << " " << CloseName(c.close); }

// What each way of closing does at each moment.
std::vector<Case> Table()
{
    using M = Moment;
    using C = Close;
    using R = Rule;
    std::vector<Case> cases;
    // A dialog of the frame: the close waits for it; Alt+F4 cancels it; Alt+X is no key there.
    for (M m : {M::AutoSearchOffer, M::HostSaveQuestion, M::AboutBox})
        for (auto [c, r] : {std::pair{C::WindowClose, R::PutOff}, {C::AltF4, R::EndsMoment}, {C::AltX, R::Refused},
                            {C::HostExit, R::PutOff}})
            cases.push_back({m, c, r});
    // The close's own question: another close changes nothing, the answer ends it.
    for (C c : {C::WindowClose, C::AltF4, C::AltX, C::HostExit}) cases.push_back({M::CloseQuestion, c, R::UnderWay});
    // A message box with an OK button: Alt+F4 is its OK.
    for (M m : {M::FrameNotice, M::SaveNotice})
        for (auto [c, r] : {std::pair{C::WindowClose, R::PutOff}, {C::AltF4, R::EndsMoment}, {C::AltX, R::Refused},
                            {C::HostExit, R::PutOff}})
            cases.push_back({m, c, r});
    // A menu takes the keys while it is open: Alt+F4 and Alt+X do nothing there.
    for (auto [c, r] : {std::pair{C::WindowClose, R::PutOff}, {C::AltF4, R::Refused}, {C::AltX, R::Refused},
                        {C::HostExit, R::PutOff}})
        cases.push_back({M::FolderMenu, c, r});
    // The waits: every close waits for their end; Alt+X does nothing while a search runs.
    for (auto [c, r] : {std::pair{C::WindowClose, R::PutOff}, {C::AltF4, R::PutOff}, {C::AltX, R::Refused},
                        {C::HostExit, R::PutOff}})
        cases.push_back({M::SearchStartWait, c, r});
    for (C c : {C::WindowClose, C::AltF4, C::AltX, C::HostExit}) cases.push_back({M::RestartWait, c, R::PutOff});
    for (C c : {C::WindowClose, C::AltF4, C::AltX, C::HostExit}) cases.push_back({M::AlbumClick, c, R::AtOnce});
    return cases;
}

// --- the fixture: data files, pictures, a drive --------------------------------------------------

const int kPictures = 240;     // enough for the worker to be busy for a good while
const char kHostTitle[] = "CloseTestHost";  // not the host's title: the program must not see a host
const DWORD kLongMs = 60000;   // Wine checking every heap call makes the program slow

// A picture the thumbnail maker decodes whole (PNG has no reduced decode), copied to every row.
bool MakePictures(const std::string& folder)
{
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    std::string first = folder + "\\pic000.png";
    bool ok = testing_support::MakeShadedPicture(first, 1600, 1200);
    Gdiplus::GdiplusShutdown(token);
    for (int i = 1; ok && i < kPictures; ++i) {
        char name[32];
        wsprintfA(name, "\\pic%03d.png", i);
        ok = CopyFileA(first.c_str(), (folder + name).c_str(), FALSE) != FALSE;
    }
    return ok;
}

// A data file is whole: every count it states is followed by that many complete entries, and
// nothing follows the last.
bool IsWholeDataFile(const std::string& name, const Bytes& b)
{
    size_t at = 0;
    auto int32 = [&](int32_t* v) {
        if (at + 4 > b.size()) return false;
        *v = (int32_t)(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24);
        at += 4;
        return true;
    };
    auto skip = [&](long long n) {
        if (n < 0 || at + n > b.size()) return false;
        at += (size_t)n;
        return true;
    };
    int32_t a = 0, c = 0, d = 0;
    if (name == "ExtFile.Info") {
        if (!int32(&a) || a != 3 || !int32(&c) || c != 12) return false;
        for (int g = 0; g < 3; ++g)
            if (!int32(&a) || a != g || !int32(&c) || !int32(&d) || d != 11 || !skip((long long)c * 11)) return false;
    } else if (name.rfind("GenreFile", 0) == 0) {
        if (!int32(&a) || a < 0 || a > 2 || !int32(&c)) return false;
        for (int g = 0; g < c; ++g)
            if (!skip(100) || !int32(&d) || !skip((long long)d * 2144)) return false;
    } else {
        if (!int32(&c) || !int32(&d) || d != 2144 || !skip((long long)c * 2144)) return false;
    }
    return at == b.size();
}

// --- driving the program --------------------------------------------------------------------------

// A top-level window of the process of this class, visible; waited for.
HWND WaitForProcessWindow(DWORD pid, const char* cls, const std::function<bool(HWND)>& also, DWORD timeoutMs)
{
    HWND found = nullptr;
    PumpUntil(
        [&] {
            for (HWND w : testing_support::ProcessWindowsOfClass(pid, cls))
                if (IsWindowVisible(w) && (!also || also(w))) return (found = w) != nullptr;
            return false;
        },
        timeoutMs);
    return found;
}

// Waits until the program has handled what was posted to it so far: a marker posted behind it
// (its status bar put in simple mode) has taken effect, or the window is gone. FALSE when the
// marker was not handled in time (a loop of the system that does not dispatch posted messages).
bool WaitForPostedHandled(HWND frame, DWORD timeoutMs)
{
    HWND bar = testing_support::FindDescendantOfClass(frame, STATUSCLASSNAMEA);
    if (!bar) return !IsWindow(frame);
    PostMessageA(bar, SB_SIMPLE, TRUE, 0);
    bool handled = PumpUntil(
        [&] {
            DWORD_PTR simple = 0;
            return !IsWindow(bar) ||
                   (SendMessageTimeoutA(bar, SB_ISSIMPLE, 0, 0, SMTO_NORMAL, 1000, &simple) && simple);
        },
        timeoutMs);
    if (IsWindow(bar)) PostMessageA(bar, SB_SIMPLE, FALSE, 0);
    return handled;
}

class CloseAnytime : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_log.Available()) << "runs with Wine's reports in a file (// ctest: winelog)";
        const Case& c = GetParam();
        CreateDirectoryA(m_songs.c_str(), nullptr);
        CreateDirectoryA(m_pictures.c_str(), nullptr);
        if (UsesWorker(c.moment)) {
            ASSERT_TRUE(MakePictures(m_pictures));
        }
        WriteSongAndPictureAlbums(m_data.Path().str(), m_songs, m_pictures, kPictures);
        m_before = ReadDataFiles(m_data.Path().str());
        ASSERT_EQ(m_before.size(), DataFileNames().size());
        if (c.close == Close::HostExit) {
            SiblingStart how;
            how.title = kHostTitle;
            ASSERT_TRUE(m_host.Start(how));
        }
        if (c.moment == Moment::SearchStartWait) {
            // A drive with a folder to search, there before the program lists the drives.
            m_driveRoot = std::make_unique<TempFolder>("closeanyfiles");
            m_drive = std::make_unique<FixtureDrive>('K', m_driveRoot->Path());
            ASSERT_TRUE(m_drive->IsMapped());
            MakeFiles(m_driveRoot->Path(), {"Songs\\one.mp3"});
        }
        if (c.moment == Moment::AutoSearchOffer) testing_support::DeleteRegistryValue(kProgramKey, "FirstExec");
        m_kyzl.firstStart = c.moment == Moment::AutoSearchOffer;
        m_kyzl.environment = {testing_support::kWineHeapCheck};
        StartIn(m_kyzl, m_data.Path().str(), &m_p);
    }

    static bool UsesWorker(Moment m)
    {
        return m == Moment::SearchStartWait || m == Moment::RestartWait || m == Moment::AlbumClick;
    }

    // A change of the album: the first song registered in (or taken out of) the play list by
    // Enter on its row.
    void ChangeAlbum()
    {
        ChooseAlbumNode(m_kyzl, m_p, "C");
        HWND list = m_p.FileList(GENRE_MUSIC);
        ASSERT_TRUE(PumpUntil([&] { return testing_support::ListCount(list) == 3; }, kLongMs));
        PickRow(list, 0);
        testing_support::PostKey(list, VK_RETURN);
        ASSERT_TRUE(m_kyzl.Sync());
    }

    // Opens the moment; returns its window (null for the waits, which are under way when this
    // returns: the step that starts one is sent ahead of a message that is answered inside it).
    HWND Reach(Moment m)
    {
        const DWORD pid = m_kyzl.Pid();
        HWND frame = m_p.frame;
        switch (m) {
        case Moment::AutoSearchOffer:
            return WaitForProcessWindow(
                pid, "#32770", [](HWND w) { return GetDlgItem(w, 1060) && GetDlgItem(w, IDOK); }, kLongMs);
        case Moment::HostSaveQuestion:
            ChangeAlbum();
            PostMessageA(frame, WM_USER + 604, 0, 0);
            return WaitForProcessWindow(pid, "#32770", [](HWND w) { return GetDlgItem(w, 1058) != nullptr; }, kLongMs);
        case Moment::AboutBox:
            PostMessageA(frame, WM_SYSCOMMAND, 42788, 0);
            return WaitForProcessWindow(pid, "#32770", [](HWND w) { return GetDlgItem(w, 1057) != nullptr; }, kLongMs);
        case Moment::CloseQuestion:
            ChangeAlbum();
            PostMessageA(frame, WM_CLOSE, 0, 0);
            return testing_support::WaitForProcessDialog(pid, Text(IDS_ALBUM_CHANGED).c_str(), kLongMs);
        case Moment::FrameNotice: {
            // Alt+5 with the keyboard in the file list and no row selected there.
            HWND list = m_p.FileList(GENRE_MUSIC);
            RECT client{};
            GetClientRect(list, &client);
            PostClick(list, POINT{client.right / 2, client.bottom - 4});
            if (!m_kyzl.Sync()) return nullptr;
            PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_KEY_MOVE_FILES, 1), 0);
            return testing_support::WaitForProcessDialog(pid, Text(IDS_SELECT_ITEM_FIRST).c_str(), kLongMs);
        }
        case Moment::SaveNotice:
            ChangeAlbum();
            PostClickMiddle(m_p.FileListButton(IDC_FILES_SAVE));
            return testing_support::WaitForProcessDialog(pid, Text(IDS_ALBUM_CHANGED).c_str(), kLongMs);
        case Moment::FolderMenu: {
            HWND tree = m_p.FolderTree();
            HTREEITEM first = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
            POINT at{};
            if (!first || !TreeLabelPoint(tree, first, &at)) return nullptr;
            PostClick(tree, at);
            if (!m_kyzl.Sync()) return nullptr;
            PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_KEY_FOLDER_MENU, 1), 0);
            return WaitForProcessWindow(pid, "#32768", nullptr, kLongMs);
        }
        case Moment::SearchStartWait:
            // Alt+S, as its hot key gives it.
            SendNotifyMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_KEY_SEARCH, 1), 0);
            break;
        case Moment::RestartWait:
            SendNotifyMessageA(m_p.FileListPanel(), WM_COMMAND, ID_FILES_VIEW_PREVIEW, 0);
            break;
        case Moment::AlbumClick: {
            HWND tree = VisibleAlbumTree(m_p);
            int row = testing_support::ListRowOf(tree, Text(IDS_ROOT_EXT));
            RECT r{};
            if (row < 0 || !testing_support::ListItemRect(tree, row, &r)) return nullptr;
            SendNotifyMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2));
            break;
        }
        }
        // Answered only once the handler sent before it runs: inside its wait.
        EXPECT_TRUE(m_kyzl.Sync());
        return nullptr;
    }

    // Where a key of the user goes at this moment: the dialog's or box's control with the focus,
    // else the frame. Alt+X in the offer is typed in its folder tree, where the user checks folders
    // and where the tree hands its keys to the window's hot keys.
    HWND KeyTarget(Moment m, Close c, HWND moment)
    {
        if (m == Moment::AutoSearchOffer && c == Close::AltX) return GetDlgItem(moment, 1060);
        if (moment && m != Moment::FolderMenu) {
            HWND focus = testing_support::FocusOfThread(moment);
            return focus ? focus : moment;
        }
        return m_p.frame;
    }

    void Deliver(Close c, HWND target)
    {
        switch (c) {
        case Close::WindowClose: PostMessageA(m_p.frame, WM_CLOSE, 0, 0); break;
        case Close::AltF4: testing_support::PostAltKey(target, VK_F4); break;
        case Close::AltX: testing_support::PostAltKey(target, 'X'); break;
        case Close::HostExit:
            EXPECT_NE(m_host.Control("find Kyrel-Zephiral"), 0);
            m_host.Control("send found WM_CLOSE 0 0 5000");
            break;
        }
    }

    // Ends the moment as its user would: Close, Cancel, OK or No; Esc for the menu; the waits end
    // by themselves.
    void EndMoment(Moment m, HWND moment)
    {
        if (!moment || !IsWindow(moment)) return;
        switch (m) {
        case Moment::AutoSearchOffer:
        case Moment::HostSaveQuestion: testing_support::ClickDialogButton(moment, IDCANCEL); break;
        case Moment::CloseQuestion: testing_support::ClickDialogButton(moment, IDNO); break;
        case Moment::FolderMenu: testing_support::PostKey(m_p.frame, VK_ESCAPE); break;
        default: testing_support::ClickDialogButton(moment, IDOK); break;
        }
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(moment) || !IsWindowVisible(moment); }, kLongMs));
    }

    // Waits for the end of the process; a save question on the way is answered No.
    bool WaitForExitAnsweringNo()
    {
        const std::string question = Text(IDS_ALBUM_CHANGED);
        const bool ended = PumpUntil(
            [&] {
                if (!m_kyzl.IsRunning()) return true;
                for (HWND w : testing_support::ProcessWindowsOfClass(m_kyzl.Pid(), "#32770")) {
                    if (!IsWindowVisible(w) || GetDlgItem(w, IDNO) == nullptr) continue;
                    std::vector<std::string> texts = testing_support::ChildTexts(w);
                    if (std::find(texts.begin(), texts.end(), question) != texts.end())
                        testing_support::ClickDialogButton(w, IDNO);
                }
                return false;
            },
            kLongMs);
        if (!ended) ADD_FAILURE() << "the program is still there, showing:\n" << testing_support::DescribeProcessWindows(m_kyzl.Pid());
        return ended;
    }

    RegistryKeyKeeper m_keep{kProgramKey};
    WineLog m_log;
    TempFolder m_data{"closeany"};
    std::string m_songs = (m_data.Path() + "\\songs").str();
    std::string m_pictures = (m_data.Path() + "\\pictures").str();
    DataFiles m_before;
    std::unique_ptr<TempFolder> m_driveRoot;
    std::unique_ptr<FixtureDrive> m_drive;
    SiblingProcess m_host;
    KyzlProcess m_kyzl;
    Panes m_p;
};

TEST_P(CloseAnytime, EndsOrStaysAsTheRuleSaysWithoutAFault)
{
    const Case& c = GetParam();
    if (UsesWorker(c.moment)) {
        StartPicturePreview(m_kyzl, m_p, "C", kPictures, kLongMs);
        if (c.moment == Moment::SearchStartWait) CheckFixtureFolder(m_kyzl, m_p, 'K', "Songs");  // so Search starts
    }
    if (HasFatalFailure()) return;
    HWND moment = Reach(c.moment);
    if (!UsesWorker(c.moment)) {
        ASSERT_NE(moment, nullptr) << "the moment came";
    }
    const bool windowed = moment != nullptr;

    Deliver(c.close, KeyTarget(c.moment, c.close, moment));
    // Once the close has been handled, the program is still there (its window answers). A menu's
    // loop may hold posted messages back until it ends.
    const bool handled = WaitForPostedHandled(m_p.frame, c.moment == Moment::FolderMenu ? 3000 : kLongMs);
    EXPECT_TRUE(handled || c.moment == Moment::FolderMenu) << "the program went on handling its messages";
    if (c.rule != Rule::UnderWay && c.rule != Rule::AtOnce) {
        EXPECT_TRUE(m_kyzl.Sync(kLongMs)) << "the window is still there after the close came";
        EXPECT_TRUE(m_kyzl.IsRunning());
    }
    if (c.rule == Rule::PutOff || c.rule == Rule::Refused) {
        // Nothing of a close happens meanwhile: no question, no other box over the moment.
        for (HWND w : testing_support::ProcessWindowsOfClass(m_kyzl.Pid(), "#32770"))
            EXPECT_TRUE(w == moment || !IsWindowVisible(w)) << "a box came while the moment goes on";
    }

    switch (c.rule) {
    case Rule::PutOff:
        if (windowed) {
            EXPECT_TRUE(IsWindow(moment) && IsWindowVisible(moment)) << "the moment goes on";
        }
        EndMoment(c.moment, moment);
        EXPECT_TRUE(WaitForExitAnsweringNo()) << "the close put off is carried out";
        break;
    case Rule::Refused:
        if (windowed) {
            EXPECT_TRUE(IsWindow(moment) && IsWindowVisible(moment)) << "the moment goes on";
        }
        EndMoment(c.moment, moment);
        EXPECT_TRUE(m_kyzl.Sync(kLongMs));
        EXPECT_TRUE(m_kyzl.IsRunning()) << "nothing asked for the program's end";
        PostMessageA(m_p.frame, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitForExitAnsweringNo());
        break;
    case Rule::EndsMoment:
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(moment) || !IsWindowVisible(moment); }, kLongMs))
            << "the key ended the moment";
        EXPECT_TRUE(m_kyzl.Sync(kLongMs));
        EXPECT_TRUE(m_kyzl.IsRunning()) << "and only the moment";
        PostMessageA(m_p.frame, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitForExitAnsweringNo());
        break;
    case Rule::UnderWay:
    case Rule::AtOnce:
        EXPECT_TRUE(WaitForExitAnsweringNo());
        break;
    }
    if (m_kyzl.IsRunning()) m_kyzl.Kill();
    EXPECT_EQ(m_kyzl.ExitCode(), 0u);

    std::vector<std::string> faults = m_log.Faults();
    EXPECT_TRUE(faults.empty()) << "Wine reports: " << (faults.empty() ? "" : faults.front()) << " (and "
                                << (faults.empty() ? 0 : faults.size() - 1) << " more)";

    DataFiles after = ReadDataFiles(m_data.Path().str());
    EXPECT_EQ(after.size(), DataFileNames().size());
    for (const auto& [name, bytes] : after) EXPECT_TRUE(IsWholeDataFile(name, bytes)) << name;
    // Only the Save button's moment saves; every other run leaves the files as they were.
    if (c.moment != Moment::SaveNotice) ExpectSameFiles(m_before, after);
}

INSTANTIATE_TEST_SUITE_P(Table, CloseAnytime, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(MomentName(info.param.moment)) + "_" + CloseName(info.param.close);
                         });

}  // namespace
