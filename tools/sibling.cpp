// sibling.exe: a stand-in for KYZL's two sibling programs, the host (a top-level window titled
// "KyrelMediaHost") and the player ("KYPlayer"), for the tests and demos. It shows a window with
// the sibling's title, writes one line per message it receives into a record file, answers the
// way a minimal sibling would, and sends requests to other windows when told to.
//
// Command line
//   sibling.exe --role host|player [options]
//     --record FILE          append the record to FILE (default: standard output)
//     --title TEXT           window title instead of the role's ("KyrelMediaHost", "KYPlayer")
//     --lifetime MS          end by itself after MS milliseconds (default 180000)
//     --parent PID           end when process PID ends (0: watch nothing). Without it the
//                            process that started the stand-in is watched.
//     --hang MS              once the window has its title, stop pumping messages for MS ms
//     --hang-on-command CODE inside the handler of WM_SIBLING_COMMAND with that code, stop for
//                            --hang-ms MS (default 30000) before answering, so the sender's
//                            time-out runs out
//     --reply MSG[:WPARAM]=N answer N to message MSG (a number or a name below), or only to
//                            MSG with that wParam
//     --reply-command N      same as --reply WM_SIBLING_COMMAND=N
//     --reply-copydata N     same as --reply WM_COPYDATA=N
//     --reply-query-save N   same as --reply WM_SIBLING_QUERY_SAVE=N
//     --do COMMAND           run a control command (below) once the window exists, before it
//                            gets its title; repeatable
//     --hidden               do not show the window
//   sibling.exe --help       a short usage text for trying the protocol by hand
//   sibling.exe --tell TITLE|host|player COMMAND
//     sends one control command to a running stand-in and prints "reply=N".
//
// Default answers (what a minimal sibling answers): WM_SIBLING_COMMAND 1 (handled; KYZL ignores
// the result), WM_COPYDATA 1 (TRUE: the data was taken), every other message 0 (what default
// processing answers, also for WM_SIBLING_QUERY_SAVE and the registered messages).
//
// A hang (--hang, --hang-on-command, the "hang" command) ends early when the stand-in's release
// event (SiblingControl.h) is set or the watched parent ends. The event is reset when a hang
// starts.
//
// The window gets its title after the start line is written and the --do commands have run:
// once it can be found by its title, its record has begun.
//
// Record: one line per event, CRLF, written with one WriteFile per message so a reader sees
// whole lines. Fields are key=value separated by single spaces. Text values are in double
// quotes with their bytes as received (no code-page conversion); bytes below 0x20, 0x7F, '"'
// and '%' appear as %HH. Numbers are decimal, window handles and message ids 0x-hex.
//   start role=host title="KyrelMediaHost" hwnd=0x… pid=N parent=N lifetime=N
//   msg name=WM_SIBLING_COMMAND id=0x0659 how=sent wparam=9 lparam=6 cmd=SIBCMD_SHOW_NOTICE
//       notice=NOTICE_SELECT_ITEM_FIRST reply=1
//     how: sent (by another thread; then with reply=), posted (or input), direct (own
//     thread). Registered messages: name="<registered name>" registered=1. Unnamed ones:
//     name=WM_USER+N or WM_APP+N. Extra fields: cmd= for named command codes, notice= for
//     code 9, x= y= for codes 3 and 10, width= height= for code 4, req= for named requests.
//     Besides WM_USER and above, WM_COMMAND and WM_KEYDOWN are recorded, and WM_SETFOCUS when
//     another thread sent it (the program forwards these to the host).
//   msg name=WM_COPYDATA id=0x004A how=sent from=0x… dwdata=2 kind=COPYDATA_PLAY_FILE size=260
//       reply=1 text="C:\Music\a.mp3" rest=zeros:245
//     text: the bytes up to the first NUL when they are text; rest: the bytes after that NUL
//     (none, zeros:N or hex:…). dwData 2 with 264 bytes: form=HOST_PLAY_DATA value=N and the
//     text from offset 4. dwData 5 with 261 bytes or more: check=<byte 260>. A payload that is
//     not text: hex=… ; no payload: data=none.
//   After every WM_SIBLING_COMMAND line, when "IPC_KYAPP_KYZL" can be opened during the call:
//   mapping section=4096 music=2 image=0 video=1 slots=3
//   slot genre=0 index=0 offset=12 check=1 path="C:\Music\a.mp3"     (one per slot)
//   mapping end
//     section is the size the system gives for the section: Wine rounds it up to whole pages,
//     so it is not the creator's exact size. Counts that are negative or do not fit the section
//     give "bad=counts" (a section under 12 bytes "bad=short") and no slot lines; a path
//     without a NUL in its 260 bytes gives unterminated=1. Codes 6 and 15 without a section
//     give "mapping absent".
//   control cmd="send sender WM_SIBLING_REQUEST 14 0" ok=1 reply=N     (ok=0 error=N / why="…")
//   hang start ms=N by=option|command|control ... hang end reason=time|release|parent
//   end reason=quit|close|lifetime|parent
//
// Control commands (WM_COPYDATA with dwData SIBLING_CONTROL_DATA, --do, --tell, "later"):
//   send <hwnd> <msg> <wparam> <lparam> [timeout-ms]   SendMessageTimeout (default 5000 ms);
//                                                      the result is the LRESULT
//   post <hwnd> <msg> <wparam> <lparam>
//   copydata <hwnd> <dwData> <path> [check]   path plus NUL, or with a check byte the 261-byte
//                                              slot (path cut to 259 bytes)
//   copydata-hex <hwnd> <dwData> <hex>        any payload ("" for none)
//   register-post <hwnd> <name> [wparam lparam]
//   register-send <hwnd> <name> [wparam lparam]
//   find <title>                              FindWindow; the handle becomes "found"
//   share <nMusic> <nImage> <nVideo> [checks] [paths…]   create and hold "IPC_KYAPP_KYZL":
//                                              checks is one hex digit per slot ("-": all 0),
//                                              paths default to "C:\Sibling\slot<k>.dat"
//   share-raw <size> <hex>                    hold a section of that size starting with the bytes
//   unshare                                   close the held section
//   hang <ms>                                 answer the control first, then stop pumping
//   reply <msg>[:<wparam>] <n>                change an answer
//   mark <text>                               only the control line (a marker in the record)
//   spawn <arguments>                         start another sibling.exe with these arguments
//   later <command>                           run the command after the current message
//   quit
// The command's result (the LRESULT of the control message): the answer for send,
// register-send, copydata and copydata-hex; the handle for find; the process id for spawn;
// otherwise 1. A command that fails gives 0 and ok=0 in its record line.
// <hwnd>: 0x-hex or decimal, "sender" (the control message's wParam), "self", "found".
// <msg>: a number, WM_USER+N, or a name: WM_SIBLING_COMMAND, WM_SIBLING_REQUEST,
// WM_SIBLING_QUERY_SAVE, WM_SET_BUTTON_SIZE, WM_VIEW_NOTIFY, WM_COMMAND, WM_KEYDOWN, WM_KEYUP,
// WM_SETFOCUS, WM_CLOSE, WM_NULL. <wparam>/<lparam>: a number, "a,b" for MAKELPARAM(a, b), or a
// <hwnd> word. A token in double quotes may hold spaces (no escapes inside).

#include "framework/Win.h"
#include "tools/SiblingControl.h"
#include <tlhelp32.h>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// The protocol as the siblings see it.

const UINT WM_SIBLING_COMMAND = WM_USER + 601;
const UINT WM_SIBLING_REQUEST = WM_USER + 602;
const UINT WM_SIBLING_QUERY_SAVE = WM_USER + 604;
const UINT WM_VIEW_NOTIFY = WM_USER + 4096;
const UINT WM_SET_BUTTON_SIZE = WM_USER + 4131;

const char kSharedName[] = "IPC_KYAPP_KYZL";
const int kHeaderBytes = 12;
const int kSlotPathBytes = 260;
const int kSlotBytes = 261;

struct Named {
    long long value;
    const char* name;
};

const Named kMessages[] = {
    {WM_SIBLING_COMMAND, "WM_SIBLING_COMMAND"},
    {WM_SIBLING_REQUEST, "WM_SIBLING_REQUEST"},
    {WM_SIBLING_QUERY_SAVE, "WM_SIBLING_QUERY_SAVE"},
    {WM_VIEW_NOTIFY, "WM_VIEW_NOTIFY"},
    {WM_SET_BUTTON_SIZE, "WM_SET_BUTTON_SIZE"},
    {WM_COPYDATA, "WM_COPYDATA"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_NULL, "WM_NULL"},
};

const Named kCommands[] = {
    {2, "SIBCMD_DOCK_PANE_HWND"},      {3, "SIBCMD_UNDOCK_PLAY_WINDOW"},
    {4, "SIBCMD_DOCK_PANE_SIZE"},      {5, "SIBCMD_SET_REPEAT_MODE"},
    {6, "SIBCMD_PLAYLISTS_PUBLISHED"}, {9, "SIBCMD_SHOW_NOTICE"},
    {10, "SIBCMD_USER_ACTION"},        {11, "SIBCMD_DOCK_PLAY_WINDOW"},
    {13, "SIBCMD_PLAY_END"},           {14, "SIBCMD_SET_GENRE"},
    {15, "SIBCMD_PLAYLISTS_CHANGED"},
};

const Named kRequests[] = {
    {0, "SIBREQ_ADD_PLAYER_FILE"},     {1, "SIBREQ_SHOW_WINDOW"},
    {2, "SIBREQ_SET_RUN_MODE"},        {3, "SIBREQ_QUERY_DOCK_PANE"},
    {4, "SIBREQ_PLAY_CONTROL"},        {5, "SIBREQ_SELECT_GENRE"},
    {6, "SIBREQ_REPAINT_DOCK_PANE"},   {7, "SIBREQ_SHOW_DOCK_ROW"},
    {8, "SIBREQ_SET_REPEAT_MODE"},     {9, "SIBREQ_PUBLISH_PLAYLISTS"},
    {10, "SIBREQ_RESIZE"},             {11, "SIBREQ_REFRESH_OR_SAVE"},
    {12, "SIBREQ_SET_DOCK_VISIBLE"},   {13, "SIBREQ_SET_PLAYING"},
    {14, "SIBREQ_READ_SHARED_CHECKS"}, {15, "SIBREQ_AUTO_SEARCH"},
};

const Named kCopyData[] = {
    {2, "COPYDATA_PLAY_FILE"},
    {3, "COPYDATA_NOW_PLAYING"},
    {4, "COPYDATA_DELETE_FILE"},
    {5, "COPYDATA_SET_CHECK"},
};

const Named kNotices[] = {
    {1, "NOTICE_SELECT_LIBRARY_NODE"},
    {2, "NOTICE_SELECT_LIBRARY_CHILD"},
    {3, "NOTICE_ROOT_NOT_CHANGEABLE"},
    {5, "NOTICE_SEARCH_MODE_REGISTER_ONLY"},
    {6, "NOTICE_SELECT_ITEM_FIRST"},
    {7, "NOTICE_SELECT_EXTENSION"},
    {8, "NOTICE_NO_FILE_TO_MOVE"},
    {9, "NOTICE_NO_GROUP_TO_DRAG"},
    {10, "NOTICE_NO_CONNECTION_PROGRAM"},
    {12, "NOTICE_PROGRAM_ALREADY_REGISTERED"},
    {13, "NOTICE_CONFIG_MODIFIED"},
    {14, "NOTICE_ALBUM_CHANGED"},
    {15, "NOTICE_SELECT_FILE_TO_PLAY"},
    {16, "NOTICE_NO_EXTENSION_TO_SEARCH"},
    {17, "NOTICE_EXTENSION_EXISTS"},
    {18, "NOTICE_LEAVE_SEARCH_MODE"},
    {19, "NOTICE_SELECT_DRIVE_CHILD"},
    {20, "NOTICE_SELECT_EXTENSION_CHILD"},
};

template <size_t N>
const char* NameOf(const Named (&table)[N], long long value)
{
    for (const Named& n : table)
        if (n.value == value) return n.name;
    return nullptr;
}

template <size_t N>
bool ValueOf(const Named (&table)[N], const std::string& name, long long* value)
{
    for (const Named& n : table)
        if (name == n.name) {
            *value = n.value;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Formatting of record fields.

std::string Dec(long long v)
{
    char b[32];
    snprintf(b, sizeof b, "%lld", v);
    return b;
}

std::string UDec(unsigned long long v)
{
    char b[32];
    snprintf(b, sizeof b, "%llu", v);
    return b;
}

std::string Hex(unsigned long long v, int width = 0)
{
    char b[32];
    snprintf(b, sizeof b, "0x%0*llX", width, v);
    return b;
}

std::string Handle(HWND h)
{
    return Hex((unsigned long long)(ULONG_PTR)h);
}

// Bytes as a quoted text value: kept as they are, except the few that would break the line or
// the quoting, which become %HH.
std::string Quoted(const unsigned char* p, size_t n)
{
    std::string s = "\"";
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = p[i];
        if (c < 0x20 || c == 0x7F || c == '"' || c == '%') {
            char b[4];
            snprintf(b, sizeof b, "%%%02X", c);
            s += b;
        } else {
            s += (char)c;
        }
    }
    return s + "\"";
}

std::string Quoted(const std::string& s)
{
    return Quoted((const unsigned char*)s.data(), s.size());
}

std::string HexBytes(const unsigned char* p, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    const size_t shown = n < 1024 ? n : 1024;
    std::string s;
    s.reserve(shown * 2 + 16);
    for (size_t i = 0; i < shown; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    if (shown < n) s += "...+" + UDec(n - shown);
    return s;
}

// The bytes after a text's terminating NUL.
std::string Rest(const unsigned char* p, size_t n)
{
    if (n == 0) return "none";
    for (size_t i = 0; i < n; ++i)
        if (p[i]) return "hex:" + HexBytes(p, n);
    return "zeros:" + UDec(n);
}

// ---------------------------------------------------------------------------------------------
// State of the stand-in.

struct Options {
    std::string role;
    std::string title;
    std::string record;
    DWORD lifetimeMs = 180000;
    long long parentPid = -1;  // -1: the process that started us
    DWORD hangMs = 0;
    long long hangOnCommand = -1;
    DWORD hangOnCommandMs = 30000;
    bool hidden = false;
    std::vector<std::string> doCommands;
};

const long long kAnyWParam = LLONG_MIN;

Options g_opt;
HANDLE g_record = INVALID_HANDLE_VALUE;
HWND g_hwnd = nullptr;
HWND g_found = nullptr;
HANDLE g_parent = nullptr;
HANDLE g_release = nullptr;
const MSG* g_dispatched = nullptr;  // the posted message being dispatched
int g_selfSends = 0;                // sends to our own window under way
std::map<std::pair<UINT, long long>, LRESULT> g_replies;
std::deque<std::pair<std::string, HWND>> g_later;
HANDLE g_shared = nullptr;
void* g_sharedView = nullptr;
const char* g_endReason = "quit";

void Write(const std::string& lines)
{
    DWORD done = 0;
    WriteFile(g_record, lines.data(), (DWORD)lines.size(), &done, nullptr);
}

void Record(const std::string& line)
{
    Write(line + "\r\n");
}

void EndNow(const char* reason)
{
    Record(std::string("end reason=") + reason);
    ExitProcess(0);
}

// Stops pumping messages for ms milliseconds, or until the release event is set or the
// watched parent ends (then the stand-in ends too).
void Hang(DWORD ms, const char* by)
{
    Record("hang start ms=" + UDec(ms) + " by=" + by);
    HANDLE handles[2];
    DWORD n = 0;
    if (g_release) {
        ResetEvent(g_release);
        handles[n++] = g_release;
    }
    if (g_parent) handles[n++] = g_parent;
    DWORD r = WAIT_TIMEOUT;
    if (n)
        r = WaitForMultipleObjects(n, handles, FALSE, ms);
    else
        Sleep(ms);
    const char* reason = "time";
    if (r < WAIT_OBJECT_0 + n) reason = handles[r - WAIT_OBJECT_0] == g_release ? "release" : "parent";
    Record(std::string("hang end reason=") + reason);
    if (reason[0] == 'p') EndNow("parent");
}

LRESULT ReplyFor(UINT msg, WPARAM wParam, LRESULT fallback)
{
    auto it = g_replies.find({msg, (long long)wParam});
    if (it != g_replies.end()) return it->second;
    it = g_replies.find({msg, kAnyWParam});
    if (it != g_replies.end()) return it->second;
    return fallback;
}

// How the message being handled arrived.
const char* How(UINT msg)
{
    if (g_selfSends) return "direct";  // the system still reports the outer message
    DWORD flags = InSendMessageEx(nullptr);
    if (flags & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) return "sent";
    if (g_dispatched && g_dispatched->message == msg) return "posted";
    return "direct";
}

std::string MessageFields(UINT msg)
{
    std::string name;
    if (const char* known = NameOf(kMessages, msg)) {
        name = known;
    } else if (msg >= 0xC000 && msg <= 0xFFFF) {
        char b[256];
        int n = GetClipboardFormatNameA(msg, b, sizeof b);
        if (n > 0) return "name=" + Quoted(std::string(b, n)) + " id=" + Hex(msg, 4) + " registered=1";
        name = "unknown";
    } else if (msg >= WM_APP) {
        name = "WM_APP+" + UDec(msg - WM_APP);
    } else if (msg >= WM_USER) {
        name = "WM_USER+" + UDec(msg - WM_USER);
    } else {
        name = "WM_" + Hex(msg, 4);
    }
    return "name=" + name + " id=" + Hex(msg, 4);
}

// ---------------------------------------------------------------------------------------------
// The shared play-list section.

// The section's size as the system keeps it (Wine: whole pages), or -1 when it cannot tell.
long long SectionSize(HANDLE section)
{
    struct SectionBasicInformation {
        PVOID base;
        ULONG attributes;
        LARGE_INTEGER size;
    } info{};
    typedef LONG(WINAPI * QuerySection)(HANDLE, int, PVOID, SIZE_T, SIZE_T*);
    static QuerySection query =
        (QuerySection)(void*)GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySection");
    if (!query) return -1;
    SIZE_T got = 0;
    if (query(section, 0 /* basic information */, &info, sizeof info, &got) < 0) return -1;
    return info.size.QuadPart;
}

int32_t ReadInt32(const unsigned char* p)
{
    int32_t v;
    memcpy(&v, p, 4);
    return v;
}

// The section as the sibling sees it during the notification, decoded; empty when there is
// none (except for the codes that promise one).
std::string MappingLines(WPARAM code)
{
    HANDLE h = OpenFileMappingA(FILE_MAP_READ | SECTION_QUERY, FALSE, kSharedName);
    if (!h) h = OpenFileMappingA(FILE_MAP_READ, FALSE, kSharedName);
    if (!h) return (code == 6 || code == 15) ? "mapping absent\r\n" : "";
    std::string out;
    const unsigned char* view = (const unsigned char*)MapViewOfFile(h, FILE_MAP_READ, 0, 0, 0);
    if (!view) {
        out = "mapping unreadable error=" + UDec(GetLastError()) + "\r\n";
        CloseHandle(h);
        return out;
    }
    long long limit = SectionSize(h);
    if (limit < 0) {
        MEMORY_BASIC_INFORMATION mbi{};
        VirtualQuery(view, &mbi, sizeof mbi);
        limit = (long long)mbi.RegionSize;
    }
    out = "mapping section=" + Dec(limit);
    if (limit < kHeaderBytes) {
        out += " bad=short\r\nmapping end\r\n";
    } else {
        int32_t counts[3] = {ReadInt32(view), ReadInt32(view + 4), ReadInt32(view + 8)};
        long long slots = (long long)counts[0] + counts[1] + counts[2];
        out += " music=" + Dec(counts[0]) + " image=" + Dec(counts[1]) + " video=" + Dec(counts[2]);
        bool fits = counts[0] >= 0 && counts[1] >= 0 && counts[2] >= 0 &&
                    kHeaderBytes + kSlotBytes * slots <= limit;
        if (!fits) {
            out += " bad=counts\r\n";
        } else {
            out += " slots=" + Dec(slots) + "\r\n";
            long long offset = kHeaderBytes;
            for (int genre = 0; genre < 3; ++genre) {
                for (int32_t k = 0; k < counts[genre]; ++k, offset += kSlotBytes) {
                    const unsigned char* slot = view + offset;
                    const void* nul = memchr(slot, 0, kSlotPathBytes);
                    size_t len = nul ? (const unsigned char*)nul - slot : kSlotPathBytes;
                    out += "slot genre=" + Dec(genre) + " index=" + Dec(k) + " offset=" +
                           Dec(offset) + " check=" + UDec(slot[kSlotPathBytes]);
                    if (!nul) out += " unterminated=1";
                    out += " path=" + Quoted(slot, len) + "\r\n";
                }
            }
        }
        out += "mapping end\r\n";
    }
    UnmapViewOfFile(view);
    CloseHandle(h);
    return out;
}

void Unshare()
{
    if (g_sharedView) UnmapViewOfFile(g_sharedView);
    if (g_shared) CloseHandle(g_shared);
    g_sharedView = nullptr;
    g_shared = nullptr;
}

// Creates the held section; fails when one of that name exists already (its size would not
// be ours to choose).
bool Share(const std::vector<unsigned char>& bytes, size_t size, std::string* why)
{
    Unshare();
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, (DWORD)size,
                                  kSharedName);
    if (!h) {
        *why = "create failed";
        return false;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        *why = "exists already";
        return false;
    }
    void* view = MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, size);
    if (!view) {
        CloseHandle(h);
        *why = "map failed";
        return false;
    }
    memcpy(view, bytes.data(), bytes.size() < size ? bytes.size() : size);
    g_shared = h;
    g_sharedView = view;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Control commands.

struct Token {
    std::string text;
    size_t end;  // offset just past the token in the command line
};

std::vector<Token> Tokenize(const std::string& line)
{
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        Token t;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) close = line.size();
            t.text = line.substr(i + 1, close - i - 1);
            i = close < line.size() ? close + 1 : close;
        } else {
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            t.text = line.substr(start, i - start);
        }
        t.end = i;
        out.push_back(t);
    }
    return out;
}

// The raw text after token k (leading blanks dropped).
std::string RestOfLine(const std::string& line, const std::vector<Token>& tokens, size_t k)
{
    size_t i = tokens[k].end;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    return line.substr(i);
}

bool ParseNumber(const std::string& s, long long* v)
{
    if (s.empty()) return false;
    const char* p = s.c_str();
    bool neg = *p == '-';
    if (neg) ++p;
    int base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    if (!*p) return false;
    char* end = nullptr;
    unsigned long long u = strtoull(p, &end, base);
    if (*end) return false;
    *v = neg ? -(long long)u : (long long)u;
    return true;
}

bool ParseWindow(const std::string& s, HWND sender, HWND* out)
{
    if (s == "sender") *out = sender;
    else if (s == "self") *out = g_hwnd;
    else if (s == "found") *out = g_found;
    else {
        long long v;
        if (!ParseNumber(s, &v)) return false;
        *out = (HWND)(ULONG_PTR)v;
    }
    return true;
}

bool ParseMessage(const std::string& s, UINT* msg)
{
    long long v;
    if (s.compare(0, 8, "WM_USER+") == 0 && ParseNumber(s.substr(8), &v)) {
        *msg = WM_USER + (UINT)v;
        return true;
    }
    if (s == "WM_USER") {
        *msg = WM_USER;
        return true;
    }
    if (ValueOf(kMessages, s, &v) || ParseNumber(s, &v)) {
        *msg = (UINT)v;
        return true;
    }
    return false;
}

// A wParam or lParam: a number, "a,b" for MAKELPARAM(a, b), or a window word.
bool ParseArgument(const std::string& s, HWND sender, long long* v)
{
    size_t comma = s.find(',');
    if (comma != std::string::npos) {
        long long lo, hi;
        if (!ParseNumber(s.substr(0, comma), &lo) || !ParseNumber(s.substr(comma + 1), &hi))
            return false;
        *v = (long long)(DWORD)MAKELPARAM((WORD)lo, (WORD)hi);
        return true;
    }
    if (ParseNumber(s, v)) return true;
    HWND h;
    if (s == "sender" || s == "self" || s == "found") {
        ParseWindow(s, sender, &h);
        *v = (long long)(ULONG_PTR)h;
        return true;
    }
    return false;
}

bool ParseHex(const std::string& s, std::vector<unsigned char>* out)
{
    if (s.size() % 2) return false;
    for (size_t i = 0; i < s.size(); i += 2) {
        char b[3] = {s[i], s[i + 1], 0};
        char* end = nullptr;
        unsigned long v = strtoul(b, &end, 16);
        if (*end || !isxdigit((unsigned char)b[0])) return false;
        out->push_back((unsigned char)v);
    }
    return true;
}

struct Outcome {
    bool ok = true;
    LRESULT value = 1;
    std::string fields;  // extra record fields, each with a leading space
    DWORD hangMs = 0;    // hang after answering
    bool quit = false;
};

Outcome Fail(const std::string& why)
{
    Outcome o;
    o.ok = false;
    o.value = 0;
    o.fields = " why=" + Quoted(why);
    return o;
}

Outcome SendAndRecord(HWND target, UINT msg, WPARAM w, LPARAM l, DWORD timeoutMs)
{
    Outcome o;
    DWORD_PTR result = 0;
    SetLastError(0);
    const bool self = GetWindowThreadProcessId(target, nullptr) == GetCurrentThreadId();
    g_selfSends += self;
    const BOOL sent = SendMessageTimeoutA(target, msg, w, l, SMTO_NORMAL, timeoutMs, &result);
    g_selfSends -= self;
    if (!sent) {
        o.ok = false;
        o.value = 0;
        o.fields = " error=" + UDec(GetLastError());
        return o;
    }
    o.value = (LRESULT)result;
    o.fields = " reply=" + Dec((LRESULT)result);
    return o;
}

Outcome SendCopyData(HWND target, ULONG_PTR dwData, const std::vector<unsigned char>& bytes)
{
    COPYDATASTRUCT cds{};
    cds.dwData = dwData;
    cds.cbData = (DWORD)bytes.size();
    cds.lpData = bytes.empty() ? nullptr : (void*)bytes.data();
    return SendAndRecord(target, WM_COPYDATA, (WPARAM)g_hwnd, (LPARAM)&cds, 5000);
}

Outcome Execute(const std::string& line, HWND sender)
{
    std::vector<Token> t = Tokenize(line);
    if (t.empty()) return Fail("empty command");
    const std::string& verb = t[0].text;
    auto arg = [&](size_t k) -> const std::string& {
        static const std::string none;
        return k < t.size() ? t[k].text : none;
    };
    HWND target = nullptr;
    const bool targeted = verb == "send" || verb == "post" || verb == "copydata" ||
                          verb == "copydata-hex" || verb == "register-post" ||
                          verb == "register-send";
    if (targeted) {
        if (t.size() < 3) return Fail("missing arguments");
        if (!ParseWindow(arg(1), sender, &target)) return Fail("bad window");
        if (!target) return Fail("no window");
    }

    if (verb == "send" || verb == "post") {
        UINT msg;
        long long w, l, timeout = 5000;
        if (t.size() < 5) return Fail("missing arguments");
        if (!ParseMessage(arg(2), &msg)) return Fail("bad message");
        if (!ParseArgument(arg(3), sender, &w) || !ParseArgument(arg(4), sender, &l))
            return Fail("bad argument");
        if (t.size() > 5 && (!ParseNumber(arg(5), &timeout) || timeout < 0))
            return Fail("bad time-out");
        if (verb == "send") return SendAndRecord(target, msg, (WPARAM)w, (LPARAM)l, (DWORD)timeout);
        if (!PostMessageA(target, msg, (WPARAM)w, (LPARAM)l)) {
            Outcome o = Fail("post failed");
            o.fields += " error=" + UDec(GetLastError());
            return o;
        }
        return Outcome();
    }
    if (verb == "copydata") {
        long long dwData, check = -1;
        if (t.size() < 4 || !ParseNumber(arg(2), &dwData)) return Fail("bad arguments");
        if (t.size() > 4 && (!ParseNumber(arg(4), &check) || check < 0 || check > 255))
            return Fail("bad check byte");
        const std::string& path = arg(3);
        std::vector<unsigned char> bytes;
        if (check < 0) {
            bytes.assign(path.begin(), path.end());
            bytes.push_back(0);
        } else {
            bytes.assign(kSlotBytes, 0);
            memcpy(bytes.data(), path.data(), path.size() < 259 ? path.size() : 259);
            bytes[kSlotPathBytes] = (unsigned char)check;
        }
        return SendCopyData(target, (ULONG_PTR)dwData, bytes);
    }
    if (verb == "copydata-hex") {
        long long dwData;
        std::vector<unsigned char> bytes;
        if (t.size() < 4 || !ParseNumber(arg(2), &dwData) || !ParseHex(arg(3), &bytes))
            return Fail("bad arguments");
        return SendCopyData(target, (ULONG_PTR)dwData, bytes);
    }
    if (verb == "register-post" || verb == "register-send") {
        long long w = 0, l = 0;
        if (t.size() > 3 && !ParseArgument(arg(3), sender, &w)) return Fail("bad argument");
        if (t.size() > 4 && !ParseArgument(arg(4), sender, &l)) return Fail("bad argument");
        UINT msg = RegisterWindowMessageA(arg(2).c_str());
        if (!msg) return Fail("register failed");
        if (verb == "register-send") {
            Outcome o = SendAndRecord(target, msg, (WPARAM)w, (LPARAM)l, 5000);
            o.fields = " id=" + Hex(msg, 4) + o.fields;
            return o;
        }
        if (!PostMessageA(target, msg, (WPARAM)w, (LPARAM)l)) return Fail("post failed");
        Outcome o;
        o.fields = " id=" + Hex(msg, 4);
        return o;
    }
    if (verb == "find") {
        if (t.size() < 2) return Fail("missing title");
        std::string title = RestOfLine(line, t, 0);
        if (title.size() >= 2 && title.front() == '"' && title.back() == '"')
            title = title.substr(1, title.size() - 2);
        g_found = FindWindowA(nullptr, title.c_str());
        Outcome o;
        o.ok = g_found != nullptr;
        o.value = (LRESULT)g_found;
        o.fields = " hwnd=" + Handle(g_found);
        return o;
    }
    if (verb == "share") {
        long long n[3];
        for (int g = 0; g < 3; ++g)
            if (!ParseNumber(arg(1 + g), &n[g]) || n[g] < 0 || n[g] > 100000)
                return Fail("bad counts");
        const long long slots = n[0] + n[1] + n[2];
        const std::string checks = arg(4) == "-" ? std::string() : arg(4);
        std::vector<unsigned char> bytes(kHeaderBytes + kSlotBytes * slots, 0);
        for (int g = 0; g < 3; ++g) {
            int32_t c = (int32_t)n[g];
            memcpy(&bytes[4 * g], &c, 4);
        }
        for (long long k = 0; k < slots; ++k) {
            unsigned char* slot = &bytes[kHeaderBytes + kSlotBytes * k];
            std::string path = 5 + (size_t)k < t.size() ? arg(5 + k)
                                                        : "C:\\Sibling\\slot" + Dec(k) + ".dat";
            memcpy(slot, path.data(), path.size() < 259 ? path.size() : 259);
            if ((size_t)k < checks.size()) {
                char digit[2] = {checks[k], 0};
                if (!isxdigit((unsigned char)digit[0])) return Fail("bad checks");
                slot[kSlotPathBytes] = (unsigned char)strtoul(digit, nullptr, 16);
            }
        }
        std::string why;
        if (!Share(bytes, bytes.size(), &why)) return Fail(why);
        Outcome o;
        o.fields = " size=" + UDec(bytes.size());
        return o;
    }
    if (verb == "share-raw") {
        long long size;
        std::vector<unsigned char> bytes;
        if (!ParseNumber(arg(1), &size) || size <= 0 || size > (1 << 26)) return Fail("bad size");
        if (t.size() > 2 && !ParseHex(arg(2), &bytes)) return Fail("bad bytes");
        std::string why;
        if (!Share(bytes, (size_t)size, &why)) return Fail(why);
        Outcome o;
        o.fields = " size=" + Dec(size);
        return o;
    }
    if (verb == "unshare") {
        Outcome o;
        o.ok = g_shared != nullptr;
        o.value = o.ok;
        Unshare();
        return o;
    }
    if (verb == "hang") {
        long long ms;
        if (!ParseNumber(arg(1), &ms) || ms < 0) return Fail("bad time");
        Outcome o;
        o.hangMs = (DWORD)ms;
        return o;
    }
    if (verb == "reply") {
        std::string what = arg(1);
        long long value, w = kAnyWParam;
        UINT msg;
        size_t colon = what.find(':');
        if (colon != std::string::npos) {
            if (!ParseNumber(what.substr(colon + 1), &w)) return Fail("bad wparam");
            what.resize(colon);
        }
        if (!ParseMessage(what, &msg) || !ParseNumber(arg(2), &value)) return Fail("bad arguments");
        g_replies[{msg, w}] = (LRESULT)value;
        return Outcome();
    }
    if (verb == "mark") return Outcome();
    if (verb == "spawn") {
        char exe[MAX_PATH];
        DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) return Fail("no module name");
        std::string cmd = "\"" + std::string(exe) + "\" " + RestOfLine(line, t, 0);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessA(exe, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return Fail("start failed");
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        Outcome o;
        o.value = (LRESULT)pi.dwProcessId;
        o.fields = " pid=" + UDec(pi.dwProcessId);
        return o;
    }
    if (verb == "later") {
        if (t.size() < 2) return Fail("missing command");
        g_later.push_back({RestOfLine(line, t, 0), sender});
        PostMessageA(g_hwnd, WM_NULL, 0, 0);  // wakes the message loop
        return Outcome();
    }
    if (verb == "quit") {
        Outcome o;
        o.quit = true;
        return o;
    }
    return Fail("unknown command");
}

// Runs one control command, records its line and returns its result.
LRESULT Control(const std::string& line, HWND sender)
{
    Outcome o = Execute(line, sender);
    Record("control cmd=" + Quoted(line) + " ok=" + (o.ok ? "1" : "0") + o.fields);
    if (o.quit) {
        g_endReason = "quit";
        PostQuitMessage(0);
    }
    if (o.hangMs) {
        ReplyMessage(o.value);  // the controller goes on; we stop answering everyone else
        Hang(o.hangMs, "control");
    }
    return o.value;
}

void RunLater()
{
    while (!g_later.empty()) {
        std::pair<std::string, HWND> next = g_later.front();
        g_later.pop_front();
        Control(next.first, next.second);
    }
}

// ---------------------------------------------------------------------------------------------
// The window.

std::string CommandFields(WPARAM code, LPARAM l)
{
    std::string s;
    if (const char* name = NameOf(kCommands, (long long)code)) s += std::string(" cmd=") + name;
    if (code == 9) {
        if (const char* notice = NameOf(kNotices, l)) s += std::string(" notice=") + notice;
    } else if (code == 3 || code == 10) {
        if (l) s += " x=" + Dec(GET_X_LPARAM(l)) + " y=" + Dec(GET_Y_LPARAM(l));
    } else if (code == 4) {
        s += " width=" + UDec(LOWORD(l)) + " height=" + UDec(HIWORD(l));
    }
    return s;
}

LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l, LRESULT fallback)
{
    const char* how = How(msg);
    LRESULT reply = ReplyFor(msg, w, fallback);
    std::string line = "msg " + MessageFields(msg) + " how=" + how + " wparam=" +
                       UDec((unsigned long long)w) + " lparam=" + Dec((long long)l);
    if (msg == WM_SIBLING_COMMAND) line += CommandFields(w, l);
    if (msg == WM_SIBLING_REQUEST)
        if (const char* name = NameOf(kRequests, (long long)w)) line += std::string(" req=") + name;
    if (how[0] == 's') line += " reply=" + Dec(reply);
    line += "\r\n";
    if (msg == WM_SIBLING_COMMAND) line += MappingLines(w);
    Write(line);
    if (msg == WM_SIBLING_COMMAND && (long long)w == g_opt.hangOnCommand)
        Hang(g_opt.hangOnCommandMs, "command");
    return reply;
}

LRESULT OnCopyData(HWND hwnd, HWND from, const COPYDATASTRUCT* cds)
{
    if (!cds) return 0;
    const unsigned char* p = (const unsigned char*)cds->lpData;
    const size_t n = p ? cds->cbData : 0;
    if (cds->dwData == SIBLING_CONTROL_DATA) {
        std::string text((const char*)p, n);
        size_t nul = text.find('\0');
        if (nul != std::string::npos) text.resize(nul);
        return Control(text, from);
    }
    const char* how = How(WM_COPYDATA);
    LRESULT reply = ReplyFor(WM_COPYDATA, 0, 1);
    std::string line = "msg " + MessageFields(WM_COPYDATA) + " how=" + how + " from=" +
                       Handle(from) + " dwdata=" + UDec(cds->dwData);
    if (const char* kind = NameOf(kCopyData, (long long)cds->dwData))
        line += std::string(" kind=") + kind;
    line += " size=" + UDec(cds->cbData);
    if (how[0] == 's') line += " reply=" + Dec(reply);
    size_t textAt = 0;
    if (cds->dwData == 2 && n == 264) {
        textAt = 4;
        line += " form=HOST_PLAY_DATA value=" + Dec(ReadInt32(p));
    }
    if (cds->dwData == 5 && n >= (size_t)kSlotBytes) line += " check=" + UDec(p[kSlotPathBytes]);
    if (n == 0) {
        line += " data=none";
    } else {
        const unsigned char* text = p + textAt;
        const size_t avail = n - textAt;
        const void* nul = memchr(text, 0, avail);
        bool isText = nul != nullptr;
        size_t len = nul ? (const unsigned char*)nul - text : 0;
        for (size_t i = 0; isText && i < len; ++i)
            if (text[i] < 0x20 && text[i] != '\t') isText = false;
        if (isText)
            line += " text=" + Quoted(text, len) + " rest=" + Rest(text + len + 1, avail - len - 1);
        else
            line += " hex=" + HexBytes(p, n);
    }
    Record(line);
    return reply;
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l)
{
    switch (msg) {
    case WM_COPYDATA:
        return OnCopyData(hwnd, (HWND)w, (const COPYDATASTRUCT*)l);
    case WM_CLOSE:
        g_endReason = "close";
        PostQuitMessage(0);
        return 0;
    case WM_COMMAND:
        return OnMessage(hwnd, msg, w, l, 0);
    case WM_KEYDOWN:
        OnMessage(hwnd, msg, w, l, 0);
        return DefWindowProcA(hwnd, msg, w, l);
    case WM_SETFOCUS:
        if (How(msg)[0] == 's') OnMessage(hwnd, msg, w, l, 0);
        return DefWindowProcA(hwnd, msg, w, l);
    }
    if (msg >= WM_USER) {
        LRESULT fallback = msg == WM_SIBLING_COMMAND ? 1 : 0;
        return OnMessage(hwnd, msg, w, l, fallback);
    }
    return DefWindowProcA(hwnd, msg, w, l);
}

// ---------------------------------------------------------------------------------------------
// Start-up.

// The process that started us, when it is still the same process (its id may have been reused
// after it ended: a later-created process is not our parent).
HANDLE OpenParent(long long pidOption, DWORD* pidOut)
{
    DWORD pid = 0;
    if (pidOption >= 0) {
        pid = (DWORD)pidOption;
    } else {
        HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snap != INVALID_HANDLE_VALUE) {
            PROCESSENTRY32 e{};
            e.dwSize = sizeof e;
            for (BOOL more = Process32First(snap, &e); more; more = Process32Next(snap, &e))
                if (e.th32ProcessID == GetCurrentProcessId()) {
                    pid = e.th32ParentProcessID;
                    break;
                }
            CloseHandle(snap);
        }
    }
    *pidOut = 0;
    if (!pid) return nullptr;
    HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!h) h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!h) return nullptr;
    FILETIME theirs[4], ours[4];
    if (pidOption < 0 && GetProcessTimes(h, &theirs[0], &theirs[1], &theirs[2], &theirs[3]) &&
        GetProcessTimes(GetCurrentProcess(), &ours[0], &ours[1], &ours[2], &ours[3]) &&
        CompareFileTime(&theirs[0], &ours[0]) > 0) {
        CloseHandle(h);
        return nullptr;
    }
    *pidOut = pid;
    return h;
}

int Usage(const char* why)
{
    fprintf(stderr, "sibling: %s\nusage: sibling --role host|player [--record FILE] [options]\n"
                    "       sibling --tell TITLE|host|player COMMAND\n"
                    "       sibling --help\n", why);
    return 2;
}

// What a person needs to try the protocol by hand against a running KYZL.
int Help()
{
    printf("sibling.exe: a stand-in for KYZL's host (\"KyrelMediaHost\") or player (\"KYPlayer\").\n"
           "\n"
           "  sibling --role host [--record FILE] &    start the host; it records what KYZL sends\n"
           "  sibling --tell host \"find Kyrel-Zephiral\"          remember KYZL's window as \"found\"\n"
           "  sibling --tell host \"send found WM_SIBLING_REQUEST 2 1\"   KYZL runs inside the host\n"
           "\n"
           "Requests (WM_SIBLING_REQUEST code lparam): 0 add the player's file, 1 show/hide (3: back\n"
           "to the album and hide), 2 run mode (1 host, 2 player, 0 alone), 3 dock pane handle,\n"
           "4 play (0 previous, 1 next, 2 selected, 3 stop), 5 genre 0..2, 6 repaint dock, 7 dock row\n"
           "on/off, 8 repeat 0/1, 9 publish play lists, 10 resize WIDTH,HEIGHT, 11 refresh or save\n"
           "(0, 1, 2, 4), 12 dock flag, 13 playing 0/1, 14 read checks back, 15 search (0..3).\n"
           "Payloads: \"copydata found 3 PATH\" now playing, \"copydata found 4 PATH\" delete,\n"
           "\"copydata found 5 PATH 0|1\" check mark. Others: \"register-post found SLIDE_PIC_START\",\n"
           "\"send found WM_SET_BUTTON_SIZE 1 0\", \"send found WM_SIBLING_QUERY_SAVE 0 0\",\n"
           "\"share 2 0 1 101\" (a section to read back with request 14).\n"
           "The full command list and the record format are at the top of tools/sibling.cpp.\n");
    return 0;
}

bool ParseReplyOption(const std::string& option)
{
    size_t eq = option.find('=');
    if (eq == std::string::npos) return false;
    std::string what = option.substr(0, eq);
    long long w = kAnyWParam, value;
    size_t colon = what.find(':');
    if (colon != std::string::npos) {
        if (!ParseNumber(what.substr(colon + 1), &w)) return false;
        what.resize(colon);
    }
    UINT msg;
    if (!ParseMessage(what, &msg) || !ParseNumber(option.substr(eq + 1), &value)) return false;
    g_replies[{msg, w}] = (LRESULT)value;
    return true;
}

const char* TitleOfRole(const std::string& role)
{
    if (role == "host") return "KyrelMediaHost";
    if (role == "player") return "KYPlayer";
    return nullptr;
}

int Tell(const std::string& who, const std::string& command)
{
    const char* title = TitleOfRole(who);
    HWND target = FindWindowA(nullptr, title ? title : who.c_str());
    if (!target) {
        fprintf(stderr, "sibling: no window titled %s\n", title ? title : who.c_str());
        return 1;
    }
    COPYDATASTRUCT cds{SIBLING_CONTROL_DATA, (DWORD)command.size(), (void*)command.data()};
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(target, WM_COPYDATA, 0, (LPARAM)&cds, SMTO_NORMAL, 30000, &result)) {
        fprintf(stderr, "sibling: no answer (error %lu)\n", GetLastError());
        return 1;
    }
    printf("reply=%lld\n", (long long)(LRESULT)result);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                Usage((std::string("missing value for ") + name).c_str());
                exit(2);
            }
            return argv[++i];
        };
        long long v;
        if (a == "--help" || a == "-h" || a == "/?") return Help();
        if (a == "--tell") {
            if (i + 2 >= argc) return Usage("--tell needs a window and a command");
            return Tell(argv[i + 1], argv[i + 2]);
        } else if (a == "--role") {
            g_opt.role = value("--role");
        } else if (a == "--record") {
            g_opt.record = value("--record");
        } else if (a == "--title") {
            g_opt.title = value("--title");
        } else if (a == "--lifetime") {
            if (!ParseNumber(value("--lifetime"), &v) || v <= 0) return Usage("bad --lifetime");
            g_opt.lifetimeMs = (DWORD)v;
        } else if (a == "--parent") {
            if (!ParseNumber(value("--parent"), &v) || v < 0) return Usage("bad --parent");
            g_opt.parentPid = v;
        } else if (a == "--hang") {
            if (!ParseNumber(value("--hang"), &v) || v < 0) return Usage("bad --hang");
            g_opt.hangMs = (DWORD)v;
        } else if (a == "--hang-on-command") {
            if (!ParseNumber(value("--hang-on-command"), &v)) return Usage("bad --hang-on-command");
            g_opt.hangOnCommand = v;
        } else if (a == "--hang-ms") {
            if (!ParseNumber(value("--hang-ms"), &v) || v < 0) return Usage("bad --hang-ms");
            g_opt.hangOnCommandMs = (DWORD)v;
        } else if (a == "--reply") {
            if (!ParseReplyOption(value("--reply"))) return Usage("bad --reply");
        } else if (a == "--reply-command") {
            if (!ParseReplyOption(std::string("WM_SIBLING_COMMAND=") + value(a.c_str())))
                return Usage("bad --reply-command");
        } else if (a == "--reply-copydata") {
            if (!ParseReplyOption(std::string("WM_COPYDATA=") + value(a.c_str())))
                return Usage("bad --reply-copydata");
        } else if (a == "--reply-query-save") {
            if (!ParseReplyOption(std::string("WM_SIBLING_QUERY_SAVE=") + value(a.c_str())))
                return Usage("bad --reply-query-save");
        } else if (a == "--do") {
            g_opt.doCommands.push_back(value("--do"));
        } else if (a == "--hidden") {
            g_opt.hidden = true;
        } else {
            return Usage(("unknown argument " + a).c_str());
        }
    }
    const char* roleTitle = TitleOfRole(g_opt.role);
    if (!roleTitle) return Usage("--role must be host or player");
    if (g_opt.title.empty()) g_opt.title = roleTitle;

    if (g_opt.record.empty()) {
        g_record = GetStdHandle(STD_OUTPUT_HANDLE);
    } else {
        g_record = CreateFileA(g_opt.record.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (g_record == INVALID_HANDLE_VALUE) return Usage("cannot open the record file");
    }

    DWORD parentPid = 0;
    g_parent = OpenParent(g_opt.parentPid, &parentPid);
    char eventName[64];
    snprintf(eventName, sizeof eventName, SIBLING_RELEASE_EVENT_FORMAT, GetCurrentProcessId());
    g_release = CreateEventA(nullptr, FALSE, FALSE, eventName);

    WNDCLASSA wc{};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = "KyzlSiblingStandIn";
    RegisterClassA(&wc);
    // The title comes last, so that whoever finds the window by it finds the record started.
    g_hwnd = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW,
                             CW_USEDEFAULT, CW_USEDEFAULT, 320, 200, nullptr, nullptr,
                             wc.hInstance, nullptr);
    if (!g_hwnd) return Usage("cannot create the window");
    if (!g_opt.hidden) ShowWindow(g_hwnd, SW_SHOWNOACTIVATE);

    Record("start role=" + g_opt.role + " title=" + Quoted(g_opt.title) + " hwnd=" +
           Handle(g_hwnd) + " pid=" + UDec(GetCurrentProcessId()) + " parent=" +
           UDec(parentPid) + " lifetime=" + UDec(g_opt.lifetimeMs));
    for (const std::string& c : g_opt.doCommands) Control(c, nullptr);
    SetWindowTextA(g_hwnd, g_opt.title.c_str());
    if (g_opt.hangMs) Hang(g_opt.hangMs, "option");

    const DWORD start = GetTickCount();
    bool quit = false;
    while (!quit) {
        RunLater();
        const DWORD passed = GetTickCount() - start;
        if (passed >= g_opt.lifetimeMs) {
            g_endReason = "lifetime";
            break;
        }
        DWORD r = MsgWaitForMultipleObjectsEx(g_parent ? 1 : 0, &g_parent,
                                              g_opt.lifetimeMs - passed, QS_ALLINPUT,
                                              MWMO_INPUTAVAILABLE);
        if (g_parent && r == WAIT_OBJECT_0) {
            g_endReason = "parent";
            break;
        }
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                quit = true;
                break;
            }
            g_dispatched = &m;
            TranslateMessage(&m);
            DispatchMessageA(&m);
            g_dispatched = nullptr;
        }
    }
    Unshare();
    Record(std::string("end reason=") + g_endReason);
    DestroyWindow(g_hwnd);
    return 0;
}
