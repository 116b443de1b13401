// ctest: lock
// The sibling stand-in (tools/sibling.exe) as the program's tests will use it: a real second
// process with the host's or the player's window title that records what it receives, reads the
// shared play lists during a notification and sends requests back when told to.
#include "SiblingProcess.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

const UINT kSiblingCommand = WM_USER + 601;
const UINT kSiblingRequest = WM_USER + 602;
// WM_USER is 1024, so this is 1628 or 0x65C, the bare number that the "send found" command further
// down uses for it.
const UINT kQuerySave = WM_USER + 604;
// Both sides look the section up by this one name: SharedSection creates it,
// TargetWindow::ReadShared opens it. The name is visible to other processes of the session, so two
// programs using it at once would see each other's lists.
const char kSharedName[] = "IPC_KYAPP_KYZL";

// "C:\음악\노래 1.mp3" in CP949, whatever the code page of the run.
const std::string kKoreanCp949 = "C:\\\xC0\xBD\xBE\xC7\\\xB3\xEB\xB7\xA1 1.mp3";

using Fields = RecordFields;
const auto& Where = RecordWhere;

std::string Num(long long v)
{
    return std::to_string(v);
}

std::string HexHandle(HWND h)
{
    // The longest 64-bit handle takes 2 + 16 digits and the NUL, 19 bytes, so 32 are enough.
    char b[32];
    snprintf(b, sizeof b, "0x%llx", (unsigned long long)(ULONG_PTR)h);
    return b;
}

// False means a timeout or a failed send, and then *reply means nothing. SMTO_NORMAL lets this
// thread still handle messages sent to its own windows while it waits for the answer. The hang
// tests pass 200 ms in place of the long default, as there the timeout is the expected outcome.
bool Send(HWND to, UINT msg, WPARAM w, LPARAM l, DWORD_PTR* reply, DWORD timeoutMs = 15000)
{
    return SendMessageTimeoutA(to, msg, w, l, SMTO_NORMAL, timeoutMs, reply) != 0;
}

// A window of the test process that the stand-in sends its requests to. It keeps what it got;
// for request 14 it reads the shared section right away, as the program does.
struct Received {
    UINT msg = 0;
    WPARAM wParam = 0;
    // Zero for WM_COPYDATA, whose lParam is a pointer that is valid only while the message is
    // handled.
    LPARAM lParam = 0;
    ULONG_PTR dwData = 0;
    std::string data;
    bool sharedOpen = false;
    // Counts in the order of the section: music, image, video.
    std::vector<int> sharedCounts;
    // One check byte per slot, running through the three lists without a break.
    std::vector<int> sharedChecks;
};

// Proc runs on the thread that created the window, so messages get in only while that thread pumps
// or waits inside a send. The window keeps a raw pointer to this object, which must therefore stay
// at its address until the destructor has run.
class TargetWindow {
public:
    // The answer goes back for every message that is recorded, whatever its number; the others get
    // the default handling.
    explicit TargetWindow(const char* title, LRESULT answer) : m_answer(answer)
    {
        // A window class can be registered only once per process under one name, so later objects
        // reuse the first registration.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "SiblingTestTarget";
            RegisterClassA(&wc);
            registered = true;
        }
        m_hwnd = CreateWindowExA(0, "SiblingTestTarget", title, WS_OVERLAPPED, 0, 0, 100, 100,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // Until this is set, Proc finds no object and passes the messages of window creation to
        // the default procedure.
        SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, (LONG_PTR)this);
    }
    // Windows lets only the creating thread destroy a window, so the object must end on the thread
    // that made it.
    ~TargetWindow() { DestroyWindow(m_hwnd); }

    HWND Hwnd() const { return m_hwnd; }
    const std::vector<Received>& Got() const { return m_got; }
    // The first message msg received with that wParam (any wParam when w is -1).
    const Received* Find(UINT msg, long long w = -1) const
    {
        // The result points into m_got, and the next recorded message may move the elements. Look
        // it up again after each command that can bring another message.
        for (const Received& r : m_got)
            if (r.msg == msg && (w < 0 || r.wParam == (WPARAM)w)) return &r;
        return nullptr;
    }
    // Pumps this thread's messages meanwhile, without which a posted message would never reach
    // Proc. A match recorded before the call counts too, since Find searches from the beginning.
    bool WaitFor(UINT msg, long long w = -1) const
    {
        return PumpUntil([&] { return Find(msg, w) != nullptr; }, 15000);
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l)
    {
        TargetWindow* self = (TargetWindow*)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
        // Keeps system traffic out of the record. WM_COPYDATA (74) lies below WM_USER (1024) and
        // needs its own exception, while registered messages start at 0xC000 and pass by
        // themselves.
        if (!self || (msg < WM_USER && msg != WM_COPYDATA)) return DefWindowProcA(hwnd, msg, w, l);
        Received r;
        r.msg = msg;
        r.wParam = w;
        r.lParam = l;
        if (msg == WM_COPYDATA) {
            const COPYDATASTRUCT* cds = (const COPYDATASTRUCT*)l;
            r.dwData = cds->dwData;
            // The sender's block is gone once the message returns, so the bytes are copied here.
            // Passing the length keeps embedded and trailing NULs, which lets the tests check the
            // exact size.
            if (cds->lpData) r.data.assign((const char*)cds->lpData, cds->cbData);
            r.lParam = 0;
        }
        // Must happen before the return below: the sender may drop its section as soon as it has
        // the answer.
        if (msg == kSiblingRequest && w == 14) ReadShared(&r);
        self->m_got.push_back(r);
        return self->m_answer;
    }

    static void ReadShared(Received* r)
    {
        HANDLE h = OpenFileMappingA(FILE_MAP_READ, FALSE, kSharedName);
        // No section is a normal case; sharedOpen stays false and the two vectors stay empty.
        if (!h) return;
        // A length of 0 maps the whole section, whose size is not known here.
        const unsigned char* v = (const unsigned char*)MapViewOfFile(h, FILE_MAP_READ, 0, 0, 0);
        if (v) {
            r->sharedOpen = true;
            // The layout is three int32 counts in 12 bytes, then slots of 261 bytes each: 260 for
            // the path and one for the check. For slot 2 the slot starts at 12 + 522 = 534 and its
            // check byte is at 794.
            int32_t c[3];
            memcpy(c, v, 12);
            r->sharedCounts.assign(c, c + 3);
            for (int k = 0; k < c[0] + c[1] + c[2]; ++k) r->sharedChecks.push_back(v[12 + 261 * k + 260]);
            UnmapViewOfFile(v);
        }
        CloseHandle(h);
    }

    HWND m_hwnd = nullptr;
    LRESULT m_answer;
    std::vector<Received> m_got;
};

// A shared play-list section made by the test, as the program makes it around a notification.
class SharedSection {
public:
    explicit SharedSection(const std::vector<unsigned char>& bytes)
    {
        m_handle = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      (DWORD)bytes.size(), kSharedName);
        if (m_handle) m_view = MapViewOfFile(m_handle, FILE_MAP_ALL_ACCESS, 0, 0, bytes.size());
        if (m_view) memcpy(m_view, bytes.data(), bytes.size());
    }
    ~SharedSection()
    {
        if (m_view) UnmapViewOfFile(m_view);
        if (m_handle) CloseHandle(m_handle);
    }
    bool Ok() const { return m_view != nullptr; }

private:
    HANDLE m_handle = nullptr;
    void* m_view = nullptr;
};

// Everything after the counts starts as zeros, so a slot nobody fills is an empty path with check
// 0. For (2, 0, 1) the size is 12 + 261 * 3 = 795.
std::vector<unsigned char> SectionImage(int music, int image, int video)
{
    std::vector<unsigned char> bytes(12 + 261 * (size_t)(music + image + video), 0);
    int32_t counts[3] = {music, image, video};
    memcpy(bytes.data(), counts, 12);
    return bytes;
}

// The slot number runs over all three lists: with two music entries, the first video entry is slot
// 2. A path under 260 bytes ends at the zeros already in the image; one of 260 or more fills the
// field and leaves no NUL.
void PutSlot(std::vector<unsigned char>* bytes, int slot, const std::string& path, unsigned char check)
{
    unsigned char* p = bytes->data() + 12 + 261 * slot;
    memcpy(p, path.data(), path.size() < 260 ? path.size() : 260);
    p[260] = check;
}

}  // namespace

TEST(SiblingStandIn, HostAndPlayerAreFoundByTheirTitles)
{
    // Both run at the same time, so each title has to lead to the right one of two live windows.
    SiblingProcess host, player;
    ASSERT_TRUE(host.Start("host"));
    ASSERT_TRUE(player.Start("player"));
    const struct {
        SiblingProcess* s;
        const char* role;
        const char* title;
    } roles[] = {{&host, "host", "KyrelMediaHost"}, {&player, "player", "KYPlayer"}};
    for (const auto& r : roles) {
        SCOPED_TRACE(r.role);
        HWND found = FindWindowA(nullptr, r.title);
        EXPECT_EQ(found, r.s->Window());
        DWORD pid = 0;
        GetWindowThreadProcessId(found, &pid);
        EXPECT_EQ(pid, r.s->Pid());
        std::string start;
        ASSERT_TRUE(r.s->WaitForLine(Where("start", {{"role", r.role}}), &start));
        EXPECT_EQ(RecordField(start, "title"), r.title);
        EXPECT_EQ(RecordNumber(start, "hwnd"), (long long)(ULONG_PTR)found);
        EXPECT_EQ(RecordNumber(start, "parent"), (long long)GetCurrentProcessId());
    }
    EXPECT_NE(host.Window(), player.Window());

    // WM_CLOSE ends it; the record's last line says why.
    for (const auto& r : roles) {
        SCOPED_TRACE(r.role);
        EXPECT_TRUE(r.s->Stop());
        EXPECT_EQ(r.s->ExitCode(), 0u);
        std::vector<std::string> lines = r.s->Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "end reason=close");
        EXPECT_EQ(FindWindowA(nullptr, r.title), nullptr);
    }
}

TEST(SiblingStandIn, RecordsEachCommandWithItsCodeArgumentAndName)
{
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    // Arguments are widened through DWORD, so the upper half of a 64-bit LPARAM stays zero. For
    // code 3, MAKELPARAM(40, -5) is 0xFFFB0028: the low word gives x 40, and the high word 0xFFFB
    // must be read as signed to give y -5.
    const struct {
        WPARAM code;
        LPARAM arg;
        const char* name;  // null: not a code of the protocol
        Fields extra;
    } cases[] = {
        {2, 0x2A0B0C, "SIBCMD_DOCK_PANE_HWND", {}},
        {3, (LPARAM)(DWORD)MAKELPARAM(40, (WORD)-5), "SIBCMD_UNDOCK_PLAY_WINDOW", {{"x", "40"}, {"y", "-5"}}},
        {4, (LPARAM)(DWORD)MAKELPARAM(700, 500), "SIBCMD_DOCK_PANE_SIZE", {{"width", "700"}, {"height", "500"}}},
        {5, 1, "SIBCMD_SET_REPEAT_MODE", {}},
        {6, 0, "SIBCMD_PLAYLISTS_PUBLISHED", {}},
        {9, 18, "SIBCMD_SHOW_NOTICE", {{"notice", "NOTICE_LEAVE_SEARCH_MODE"}}},
        {9, 4, "SIBCMD_SHOW_NOTICE", {}},  // 4 is no notice of the program
        {10, 0, "SIBCMD_USER_ACTION", {}},
        {11, 0, "SIBCMD_DOCK_PLAY_WINDOW", {}},
        {13, 0, "SIBCMD_PLAY_END", {}},
        {14, 2, "SIBCMD_SET_GENRE", {}},
        {15, 0, "SIBCMD_PLAYLISTS_CHANGED", {}},
        {7, 99, nullptr, {}},
        {16, -1, nullptr, {}},
    };
    // Index of the first record line not yet matched. Without it the second code 9 would find the
    // line of the first.
    size_t from = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("code " + Num(c.code) + " argument " + Num(c.arg));
        DWORD_PTR reply = 0;
        ASSERT_TRUE(Send(host.Window(), kSiblingCommand, c.code, c.arg, &reply));
        EXPECT_EQ(reply, 1u);  // a minimal sibling says it handled the command
        std::string line;
        size_t at = 0;
        // Only the message name is searched for, so a wrong code shows up as a failed comparison
        // below and not as a timeout.
        ASSERT_TRUE(host.WaitForLine(Where("msg", {{"name", "WM_SIBLING_COMMAND"}}), &line,
                                     15000, from, &at));
        from = at + 1;
        EXPECT_EQ(RecordNumber(line, "wparam"), (long long)c.code);
        EXPECT_EQ(RecordNumber(line, "lparam"), (long long)c.arg);
        EXPECT_EQ(RecordField(line, "how"), "sent");
        EXPECT_EQ(RecordField(line, "reply"), "1");
        if (c.name)
            EXPECT_EQ(RecordField(line, "cmd"), c.name);
        else
            EXPECT_FALSE(RecordHasField(line, "cmd")) << line;
        for (const auto& f : c.extra) EXPECT_EQ(RecordField(line, f.first), f.second) << line;
        // This is the row with argument 4: an unknown notice number must leave the field out, not
        // record a made-up name.
        if (c.code == 9 && c.extra.empty()) {
            EXPECT_FALSE(RecordHasField(line, "notice")) << line;
        }
    }
}

TEST(SiblingStandIn, AnswersAsToldAndRecordsPostedAndRegisteredMessages)
{
    SiblingProcess player;
    ASSERT_TRUE(player.Start("player", "--reply-command 7 --reply WM_SIBLING_COMMAND:9=3 "
                                       "--reply-query-save 2 --reply-copydata 0"));
    const HWND w = player.Window();
    DWORD_PTR reply = 99;
    ASSERT_TRUE(Send(w, kSiblingCommand, 6, 0, &reply));
    EXPECT_EQ(reply, 7u);
    ASSERT_TRUE(Send(w, kSiblingCommand, 9, 14, &reply));
    EXPECT_EQ(reply, 3u);  // the answer for code 9 alone wins over the message's
    ASSERT_TRUE(Send(w, kQuerySave, 0, 0, &reply));
    EXPECT_EQ(reply, 2u);
    // No answer was set for this message, so it gets 0, unlike the commands.
    ASSERT_TRUE(Send(w, WM_USER + 77, 1, 2, &reply));
    EXPECT_EQ(reply, 0u);
    char path[260] = "C:\\a.mp3";
    COPYDATASTRUCT cds{2, sizeof path, path};
    ASSERT_TRUE(Send(w, WM_COPYDATA, 0, (LPARAM)&cds, &reply));
    EXPECT_EQ(reply, 0u);

    // The answers can be changed while it runs.
    EXPECT_EQ(player.Control("reply WM_SIBLING_COMMAND 5"), 1);
    // The new answer for the message replaces 7, while the separate one for code 9 stays in force,
    // as the next send shows.
    ASSERT_TRUE(Send(w, kSiblingCommand, 6, 0, &reply));
    EXPECT_EQ(reply, 5u);
    ASSERT_TRUE(Send(w, kSiblingCommand, 9, 14, &reply));
    EXPECT_EQ(reply, 3u);

    std::string line;
    EXPECT_TRUE(player.WaitForLine(Where("msg", {{"name", "WM_SIBLING_QUERY_SAVE"}, {"reply", "2"}})));
    EXPECT_TRUE(player.WaitForLine(Where("msg", {{"name", "WM_USER+77"}, {"wparam", "1"}, {"lparam", "2"}})));

    // Posted messages carry no answer; registered ones are recorded by name.
    ASSERT_TRUE(PostMessageA(w, kSiblingCommand, 10, MAKELPARAM(3, 4)));
    // Code 10 was not sent before in this test, so the match can only be the posted message.
    ASSERT_TRUE(player.WaitForLine(Where("msg", {{"name", "WM_SIBLING_COMMAND"}, {"wparam", "10"}}), &line));
    EXPECT_EQ(RecordField(line, "how"), "posted");
    EXPECT_FALSE(RecordHasField(line, "reply")) << line;
    EXPECT_EQ(RecordField(line, "x"), "3");
    EXPECT_EQ(RecordField(line, "y"), "4");

    // Windows hands out the number at run time, the same to every process that registers this
    // string, so the id is compared with the test's own and not with a constant.
    const UINT slide = RegisterWindowMessageA("SLIDE_PIC_START");
    ASSERT_TRUE(PostMessageA(w, slide, 0, 0));
    ASSERT_TRUE(player.WaitForLine(Where("msg", {{"name", "SLIDE_PIC_START"}}), &line));
    EXPECT_EQ(RecordField(line, "registered"), "1");
    EXPECT_EQ(RecordNumber(line, "id"), (long long)slide);

    // A message the stand-in sends itself is neither sent by another thread nor posted.
    EXPECT_EQ(player.Control("send self WM_USER+5 1 2"), 0);
    ASSERT_TRUE(player.WaitForLine(Where("msg", {{"name", "WM_USER+5"}}), &line));
    EXPECT_EQ(RecordField(line, "how"), "direct");

    // Accelerator commands forwarded to the host arrive as WM_COMMAND.
    ASSERT_TRUE(Send(w, WM_COMMAND, MAKEWPARAM(32776, 1), 0, &reply));
    // The high word 1 marks an accelerator as the source: 65536 + 32776 = 98312 is the wparam
    // expected in the record.
    EXPECT_TRUE(player.WaitForLine(Where("msg", {{"name", "WM_COMMAND"}, {"how", "sent"}, {"wparam", Num(MAKEWPARAM(32776, 1))}})));
}

TEST(SiblingStandIn, DecodesTheSharedPlayListsWhileHandlingTheCommand)
{
    SiblingProcess player;
    ASSERT_TRUE(player.Start("player"));
    const HWND w = player.Window();
    DWORD_PTR reply = 0;

    // Two music entries and one video entry: 795 bytes, slots at 12, 273 and 534.
    std::vector<unsigned char> image = SectionImage(2, 0, 1);
    ASSERT_EQ(image.size(), 795u);
    PutSlot(&image, 0, kKoreanCp949, 1);
    // The length is given because the text holds a NUL: 14 bytes of path, the NUL and 4 of junk
    // make 19.
    PutSlot(&image, 1, std::string("D:\\Music\\b.wma\0junk", 19), 0);  // bytes after the NUL are not part of it
    PutSlot(&image, 2, "E:\\Video\\c.avi", 2);
    {
        SharedSection section(image);
        ASSERT_TRUE(section.Ok());
        ASSERT_TRUE(Send(w, kSiblingCommand, 6, 0, &reply));
    }
    size_t at = 0;
    ASSERT_TRUE(player.WaitForLine(Where("msg", {{"wparam", "6"}}), nullptr, 15000, 0, &at));
    std::vector<std::string> lines = player.Lines();
    // Line at is the message, at + 1 the mapping header, at + 2 to at + 4 the three slots and at +
    // 5 the end mark.
    ASSERT_GE(lines.size(), at + 6);
    EXPECT_EQ(RecordKind(lines[at + 1]), "mapping");
    EXPECT_EQ(RecordField(lines[at + 1], "music"), "2");
    EXPECT_EQ(RecordField(lines[at + 1], "image"), "0");
    EXPECT_EQ(RecordField(lines[at + 1], "video"), "1");
    EXPECT_EQ(RecordField(lines[at + 1], "slots"), "3");
    // A mapped view is measured in whole pages, so the size reported may be larger than the 795
    // bytes asked for.
    EXPECT_GE(RecordNumber(lines[at + 1], "section"), 795);
    // The index starts again in each genre while the offset runs on: the video entry has index 0
    // but lies at 12 + 2 * 261 = 534.
    const struct {
        const char* genre;
        const char* index;
        const char* offset;
        const char* check;
        std::string path;
    } slots[] = {{"0", "0", "12", "1", kKoreanCp949},
                 {"0", "1", "273", "0", "D:\\Music\\b.wma"},
                 {"2", "0", "534", "2", "E:\\Video\\c.avi"}};
    for (size_t k = 0; k < 3; ++k) {
        const std::string& l = lines[at + 2 + k];
        SCOPED_TRACE(l);
        EXPECT_EQ(RecordKind(l), "slot");
        EXPECT_EQ(RecordField(l, "genre"), slots[k].genre);
        EXPECT_EQ(RecordField(l, "index"), slots[k].index);
        EXPECT_EQ(RecordField(l, "offset"), slots[k].offset);
        EXPECT_EQ(RecordField(l, "check"), slots[k].check);
        EXPECT_EQ(RecordField(l, "path"), slots[k].path);
        EXPECT_FALSE(RecordHasField(l, "unterminated"));
    }
    EXPECT_EQ(lines[at + 5], "mapping end");

    // Once its creator has closed it the section is gone: the next publication finds none, and a
    // command that promises no section records nothing about one.
    ASSERT_TRUE(Send(w, kSiblingCommand, 15, 0, &reply));
    ASSERT_TRUE(Send(w, kSiblingCommand, 10, 0, &reply));
    ASSERT_TRUE(Send(w, kSiblingCommand, 11, 0, &reply));
    ASSERT_TRUE(player.WaitForLine(Where("msg", {{"wparam", "11"}}), nullptr, 15000, 0, &at));
    lines = player.Lines();
    ASSERT_GE(at, 4u);
    // Counted back from the line of code 11: code 15, its "mapping absent", then code 10. As code
    // 11 follows directly, code 10 has recorded nothing about a section.
    EXPECT_EQ(RecordField(lines[at - 3], "wparam"), "15");
    EXPECT_EQ(lines[at - 2], "mapping absent");
    EXPECT_EQ(RecordField(lines[at - 1], "wparam"), "10");

    // Counts the section cannot hold, or negative ones, are reported and not followed.
    const struct {
        // The section has room for one slot. 100 entries would need 26112 bytes; -1 and 1 add up
        // to a harmless-looking 0, so each count needs its own check; the last two overflow a
        // 32-bit sum.
        int music, image, video;
    } bad[] = {{100, 0, 0}, {-1, 0, 1}, {0, 0x7FFFFFFF, 0x7FFFFFFF}};
    for (const auto& b : bad) {
        std::vector<unsigned char> small = SectionImage(0, 1, 0);
        int32_t counts[3] = {b.music, b.image, b.video};
        memcpy(small.data(), counts, 12);
        // The search below starts here, so headers from earlier rounds cannot match.
        size_t before = player.Lines().size();
        {
            SharedSection section(small);
            ASSERT_TRUE(section.Ok());
            ASSERT_TRUE(Send(w, kSiblingCommand, 6, 0, &reply));
        }
        std::string header;
        ASSERT_TRUE(player.WaitForLine(Where("mapping", {{"music", Num(b.music)}}), &header, 15000, before, &at));
        EXPECT_EQ(RecordField(header, "bad"), "counts");
        // The end mark directly after the header shows that no slot was read.
        EXPECT_EQ(player.Lines()[at + 1], "mapping end");
    }

    // A path that fills all its 260 bytes has no NUL: recorded whole and marked.
    std::vector<unsigned char> full = SectionImage(0, 1, 0);
    PutSlot(&full, 0, std::string(260, 'A'), 1);
    {
        SharedSection section(full);
        ASSERT_TRUE(section.Ok());
        ASSERT_TRUE(Send(w, kSiblingCommand, 15, 0, &reply));
    }
    std::string slotLine;
    // Genre 1 is the image list. No earlier section in this test led to an image slot in the
    // record, so this match is the full path.
    ASSERT_TRUE(player.WaitForLine(Where("slot", {{"genre", "1"}}), &slotLine));
    EXPECT_EQ(RecordField(slotLine, "unterminated"), "1");
    EXPECT_EQ(RecordField(slotLine, "path"), std::string(260, 'A'));
    EXPECT_EQ(RecordField(slotLine, "check"), "1");
}

TEST(SiblingStandIn, SendsRequestsToAWindowOfTheTestOnCommand)
{
    // 42 differs from the 0 and 1 that control commands return for themselves, so it shows that an
    // answer really came from this window.
    TargetWindow target("KYZL sibling test target", 42);
    ASSERT_NE(target.Hwnd(), nullptr);
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));

    // Sent to the window that sent the command: it arrives while the command is under way,
    // and the answer comes back as the command's result and into the record.
    bool answered = false;
    EXPECT_EQ(host.Control("send sender WM_SIBLING_REQUEST 14 3", target.Hwnd(), &answered), 42);
    EXPECT_TRUE(answered);
    const Received* r = target.Find(kSiblingRequest, 14);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->lParam, 3);
    EXPECT_TRUE(host.WaitForLine(Where("control", {{"cmd", "send sender WM_SIBLING_REQUEST 14 3"}, {"ok", "1"}, {"reply", "42"}})));

    // By a handle in hex, with MAKELPARAM(width, height).
    const std::string hex = HexHandle(target.Hwnd());
    EXPECT_EQ(host.Control("send " + hex + " WM_SIBLING_REQUEST 10 700,500"), 42);
    r = target.Find(kSiblingRequest, 10);
    ASSERT_NE(r, nullptr);
    // The width is the low word and the height the high word: 500 * 65536 + 700 = 32768700.
    EXPECT_EQ(r->lParam, (LPARAM)(DWORD)MAKELPARAM(700, 500));

    // Looked up by title.
    EXPECT_EQ(host.Control("find KYZL sibling test target"), (LRESULT)target.Hwnd());
    // "found" refers to the window that the find command just before has located.
    EXPECT_EQ(host.Control("send found 0x65C 0 0"), 42);
    EXPECT_NE(target.Find(kQuerySave), nullptr);

    // Posted, and run after the command has returned.
    EXPECT_EQ(host.Control("post sender WM_SIBLING_REQUEST 1 3", target.Hwnd()), 1);
    EXPECT_TRUE(target.WaitFor(kSiblingRequest, 1));
    // Returns before the inner command runs, so the 42 appears only in the record, under the inner
    // command's text without "later".
    EXPECT_EQ(host.Control("later send sender WM_SIBLING_REQUEST 13 1", target.Hwnd()), 1);
    EXPECT_TRUE(target.WaitFor(kSiblingRequest, 13));
    EXPECT_TRUE(host.WaitForLine(Where("control", {{"cmd", "send sender WM_SIBLING_REQUEST 13 1"}, {"reply", "42"}})));

    // WM_COPYDATA: the slot form with a check byte, and a bare path; wParam is the stand-in.
    EXPECT_EQ(host.Control("copydata sender 5 \"C:\\My Music\\z.mp3\" 1", target.Hwnd()), 42);
    r = target.Find(WM_COPYDATA);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->dwData, 5u);
    EXPECT_EQ((HWND)r->wParam, host.Window());
    ASSERT_EQ(r->data.size(), 261u);
    EXPECT_STREQ(r->data.c_str(), "C:\\My Music\\z.mp3");
    EXPECT_EQ(r->data[260], 1);
    EXPECT_EQ(host.Control("copydata sender 3 \"" + kKoreanCp949 + "\"", target.Hwnd()), 42);
    // Find would return the first WM_COPYDATA again, so the newest entry is taken instead.
    ASSERT_EQ(target.Got().back().msg, (UINT)WM_COPYDATA);
    EXPECT_EQ(target.Got().back().dwData, 3u);
    EXPECT_EQ(target.Got().back().data, kKoreanCp949 + std::string(1, '\0'));

    // A registered message by name.
    EXPECT_EQ(host.Control("register-post sender SLIDE_PIC_START", target.Hwnd()), 1);
    EXPECT_TRUE(target.WaitFor(RegisterWindowMessageA("SLIDE_PIC_START")));

    // The stand-in holds a section of its own while the request is handled.
    EXPECT_EQ(host.Control("share 2 0 1 102"), 1);
    EXPECT_EQ(host.Control("send sender WM_SIBLING_REQUEST 14 0", target.Hwnd()), 42);
    r = target.Find(kSiblingRequest, 14);
    ASSERT_NE(r, nullptr);
    // Find stops at the first request 14, which came before there was a section; the one just sent
    // is the last entry.
    r = &target.Got().back();
    ASSERT_TRUE(r->sharedOpen);
    EXPECT_EQ(r->sharedCounts, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(r->sharedChecks, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(host.Control("unshare"), 1);
    HANDLE gone = OpenFileMappingA(FILE_MAP_READ, FALSE, kSharedName);
    EXPECT_EQ(gone, nullptr);
    if (gone) CloseHandle(gone);

    // Commands that cannot be carried out say so, in the result and the record.
    EXPECT_EQ(host.Control("send 0x0 WM_SIBLING_REQUEST 1 0"), 0);
    EXPECT_TRUE(host.WaitForLine(Where("control", {{"cmd", "send 0x0 WM_SIBLING_REQUEST 1 0"}, {"ok", "0"}})));
    EXPECT_EQ(host.Control("send 0x7ffe1234 WM_SIBLING_REQUEST 1 0"), 0);
    EXPECT_TRUE(host.WaitForLine(Where("control", {{"cmd", "send 0x7ffe1234 WM_SIBLING_REQUEST 1 0"}, {"ok", "0"}})));
    EXPECT_EQ(host.Control("send sender WM_SIBLING_REQUEST 1 0"), 0);  // no sender given
    EXPECT_EQ(host.Control("fetch coffee"), 0);
    EXPECT_TRUE(host.WaitForLine(Where("control", {{"cmd", "fetch coffee"}, {"ok", "0"}, {"why", "unknown command"}})));
}

TEST(SiblingStandIn, AHungStandInMakesTimedSendsFail)
{
    DWORD_PTR reply = 0;
    {
        // Told to hang: it answers the command, then stops pumping until released.
        SiblingProcess host;
        ASSERT_TRUE(host.Start("host"));
        bool answered = false;
        host.Control("hang 120000", nullptr, &answered);
        EXPECT_TRUE(answered);
        // Waiting for this line makes sure that the pumping has stopped before the timed send is
        // tried.
        ASSERT_TRUE(host.WaitForLine(Where("hang", {{"by", "control"}})));
        // The hang lasts far longer than the 200 ms allowed, so the send can only time out, and
        // only Release ends the hang early.
        EXPECT_FALSE(Send(host.Window(), kSiblingCommand, 9, 6, &reply, 200));
        host.Release();
        ASSERT_TRUE(Send(host.Window(), kSiblingCommand, 10, 0, &reply));
        EXPECT_EQ(reply, 1u);
        EXPECT_TRUE(host.WaitForLine([](const std::string& l) { return l == "hang end reason=release"; }));
        EXPECT_TRUE(host.Stop());
    }
    {
        // Hung from the start: found by its title, but it does not answer.
        SiblingProcess player;
        ASSERT_TRUE(player.Start("player", "--hang 120000"));
        EXPECT_EQ(FindWindowA(nullptr, "KYPlayer"), player.Window());
        EXPECT_FALSE(Send(player.Window(), kSiblingCommand, 6, 0, &reply, 200));
        player.Release();
        EXPECT_TRUE(player.Stop());
    }
    {
        // Hung inside the handler of one command code only.
        SiblingProcess host;
        ASSERT_TRUE(host.Start("host", "--hang-on-command 9 --hang-ms 120000"));
        // Another code still gets its answer, so the hang belongs to code 9 alone.
        EXPECT_TRUE(Send(host.Window(), kSiblingCommand, 10, 0, &reply));
        EXPECT_FALSE(Send(host.Window(), kSiblingCommand, 9, 14, &reply, 200));
        // The message is recorded before the handler hangs, so the line is there although the
        // sender got no answer.
        EXPECT_TRUE(host.WaitForLine(Where("msg", {{"wparam", "9"}, {"notice", "NOTICE_ALBUM_CHANGED"}})));
        EXPECT_TRUE(host.WaitForLine(Where("hang", {{"by", "command"}})));
        host.Release();
        EXPECT_TRUE(host.Stop());
    }
}

TEST(SiblingStandIn, EndsWhenToldWhenItsTimeIsUpAndWithItsParent)
{
    {
        SiblingProcess host;
        ASSERT_TRUE(host.Start("host"));
        host.Control("quit");
        ASSERT_TRUE(host.WaitForExit());
        EXPECT_EQ(host.ExitCode(), 0u);
        EXPECT_EQ(host.Lines().back(), "end reason=quit");
    }
    {
        SiblingProcess player;
        ASSERT_TRUE(player.Start("player", "--lifetime 500"));
        ASSERT_TRUE(player.WaitForExit(60000));
        EXPECT_EQ(player.Lines().back(), "end reason=lifetime");
    }
    {
        // The player starts a host of its own; when the player ends, so does its host.
        SiblingProcess player;
        ASSERT_TRUE(player.Start("player"));
        // The grandchild has no SiblingProcess object here, so it writes to a file of its own that
        // the test reads directly.
        const std::string record = FreshTempFile("kyzl_sibling_child");
        const LRESULT pid = player.Control("spawn --role host --record \"" + record + "\"");
        ASSERT_NE(pid, 0);
        HWND childWindow = nullptr;
        EXPECT_TRUE(PumpUntil([&] { return (childWindow = FindProcessWindow((DWORD)pid, "KyrelMediaHost")) != nullptr; }, 15000));
        // Opened while the child still runs: the handle keeps the process id from being reused and
        // can be waited on after the player is gone. The terminate right is for the clean-up
        // below.
        HANDLE child = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, (DWORD)pid);
        ASSERT_NE(child, nullptr);
        std::vector<std::string> lines = ReadRecordLines(record);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(RecordNumber(lines[0], "parent"), (long long)player.Pid());

        player.Control("quit");
        EXPECT_TRUE(player.WaitForExit());
        const bool ended = WaitForProcess(child, 60000);
        EXPECT_TRUE(ended);
        // A host left running would keep its window title and could be found by later tests in
        // place of their own.
        if (!ended) {
            TerminateProcess(child, 1);
            WaitForSingleObject(child, 10000);
        }
        CloseHandle(child);
        lines = ReadRecordLines(record);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "end reason=parent");
        DeleteFileA(record.c_str());
    }
}
