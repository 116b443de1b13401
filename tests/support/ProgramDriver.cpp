#include "ProgramDriver.h"
#include "KyzlProcess.h"
#include "TestSupport.h"
#include <commctrl.h>
#include <algorithm>
#include <string.h>

namespace testing_support {

namespace {

// A block of memory inside the process that owns a window, for the messages whose arguments
// point to structures.
class RemoteBlock {
public:
    RemoteBlock(HWND w, size_t size) : m_size(size)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (m_process) m_address = VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
    ~RemoteBlock()
    {
        if (m_address) VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
        if (m_process) CloseHandle(m_process);
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;
    bool Ok() const { return m_address != nullptr; }
    BYTE* At(size_t offset = 0) const { return (BYTE*)m_address + offset; }
    bool Write(const void* data, size_t size, size_t offset = 0) const
    {
        SIZE_T done = 0;
        return WriteProcessMemory(m_process, At(offset), data, size, &done) && done == size;
    }
    bool Read(void* data, size_t size, size_t offset = 0) const
    {
        SIZE_T done = 0;
        return ReadProcessMemory(m_process, At(offset), data, size, &done) && done == size;
    }

private:
    HANDLE m_process = nullptr;
    void* m_address = nullptr;
    size_t m_size;
};

LRESULT SendRemote(HWND w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(w, msg, wParam, lParam, SMTO_NORMAL, 10000, &result);
    return (LRESULT)result;
}

const size_t kTextSize = 1024;

LPARAM Point(POINT p) { return MAKELPARAM(p.x, p.y); }

}  // namespace

HWND FindVisibleDescendant(HWND parent, int id)
{
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        if (GetDlgCtrlID(c) == id) return c;
        if (HWND inner = FindVisibleDescendant(c, id)) return inner;
    }
    return nullptr;
}

HWND FindDescendantOfClass(HWND parent, const char* className)
{
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[64] = {};
        GetClassNameA(c, cls, sizeof cls);
        if (lstrcmpiA(cls, className) == 0) return c;
        if (HWND inner = FindDescendantOfClass(c, className)) return inner;
    }
    return nullptr;
}

HWND FocusOfThread(HWND w)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info) ? info.hwndFocus : nullptr;
}

void PostClick(HWND w, POINT p)
{
    PostMessageA(w, WM_MOUSEMOVE, 0, Point(p));
    PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, Point(p));
    PostMessageA(w, WM_LBUTTONUP, 0, Point(p));
}

void PostClickMiddle(HWND w)
{
    RECT r{};
    GetClientRect(w, &r);
    PostClick(w, POINT{r.right / 2, r.bottom / 2});
}

void PostDoubleClick(HWND w, POINT p)
{
    PostClick(w, p);
    PostMessageA(w, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(p));
    PostMessageA(w, WM_LBUTTONUP, 0, Point(p));
}

void PostDrag(HWND from, POINT start, HWND to, POINT end)
{
    POINT target = end;
    MapWindowPoints(to, from, &target, 1);
    PostMessageA(from, WM_MOUSEMOVE, 0, Point(start));
    PostMessageA(from, WM_LBUTTONDOWN, MK_LBUTTON, Point(start));
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        POINT p{start.x + (target.x - start.x) * i / steps, start.y + (target.y - start.y) * i / steps};
        PostMessageA(from, WM_MOUSEMOVE, MK_LBUTTON, Point(p));
        SendRemote(from, WM_NULL, 0, 0);
    }
    PostMessageA(from, WM_LBUTTONUP, 0, Point(target));
    SendRemote(from, WM_NULL, 0, 0);
}

void PostKey(HWND w, UINT vk)
{
    UINT scan = MapVirtualKeyA(vk, 0);
    PostMessageA(w, WM_KEYDOWN, vk, (LPARAM)(1 | (scan << 16)));
    PostMessageA(w, WM_KEYUP, vk, (LPARAM)(1 | (scan << 16) | 0xC0000000u));
}

// Lets w's thread take what has been posted to it so far. No other program can see another
// thread's queue, but a sent message is answered each time the thread looks at its queue, and it
// looks once for every posted message it takes: many answered sends over a while mean the thread
// has taken at least that many (a thread that lags behind, on a loaded machine, may have dozens
// waiting: the keys posted just before, a worker's notices).
static void LetThreadTakePosted(HWND w)
{
    const int kRounds = 64;
    const DWORD kAtLeastMs = 300;
    const DWORD start = GetTickCount();
    for (int i = 0; i < kRounds || GetTickCount() - start < kAtLeastMs; ++i) {
        if (!IsWindow(w)) return;
        SendRemote(w, WM_NULL, 0, 0);
        if (i >= kRounds) Sleep(1);
    }
}

void PostAltKey(HWND w, UINT vk)
{
    // Alt is seen by whatever the thread handles while it is held: the keys posted before this
    // one are taken first, without it.
    LetThreadTakePosted(w);
    const DWORD mine = GetCurrentThreadId(), theirs = GetWindowThreadProcessId(w, nullptr);
    const bool attached = theirs != mine && AttachThreadInput(mine, theirs, TRUE);
    BYTE state[256] = {};
    state[VK_MENU] = state[VK_LMENU] = 0x80;
    SetKeyboardState(state);
    UINT scan = MapVirtualKeyA(vk, 0);
    PostMessageA(w, WM_SYSKEYDOWN, vk, (LPARAM)(1 | (scan << 16) | 0x20000000u));
    PostMessageA(w, WM_SYSKEYUP, vk, (LPARAM)(1 | (scan << 16) | 0xE0000000u));
    // The hot key reads the Alt state when the thread takes the key, so it stays held until then.
    LetThreadTakePosted(w);
    BYTE none[256] = {};
    SetKeyboardState(none);
    if (attached) AttachThreadInput(mine, theirs, FALSE);
}

void PostText(HWND w, const std::string& text)
{
    for (unsigned char c : text) PostMessageA(w, WM_CHAR, c, 1);
}

int ListCount(HWND list) { return (int)SendRemote(list, LVM_GETITEMCOUNT, 0, 0); }

std::string ListText(HWND list, int row, int column)
{
    RemoteBlock block(list, sizeof(LVITEMA) + kTextSize);
    if (!block.Ok()) return std::string();
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = (LPSTR)block.At(sizeof item);
    item.cchTextMax = (int)kTextSize;
    block.Write(&item, sizeof item);
    SendRemote(list, LVM_GETITEMTEXTA, row, (LPARAM)block.At());
    char text[kTextSize] = {};
    block.Read(text, kTextSize - 1, sizeof item);
    return text;
}

std::vector<std::string> ListColumn(HWND list, int column)
{
    std::vector<std::string> texts;
    for (int row = 0, n = ListCount(list); row < n; ++row) texts.push_back(ListText(list, row, column));
    return texts;
}

bool ListItemRect(HWND list, int row, RECT* rect, int code)
{
    RemoteBlock block(list, sizeof(RECT));
    RECT r{code, 0, 0, 0};
    if (!block.Ok() || !block.Write(&r, sizeof r)) return false;
    if (!SendRemote(list, LVM_GETITEMRECT, row, (LPARAM)block.At())) return false;
    return block.Read(rect, sizeof *rect);
}

int ListRowOf(HWND list, const std::string& text, int column)
{
    for (int row = 0, n = ListCount(list); row < n; ++row)
        if (ListText(list, row, column) == text) return row;
    return -1;
}

bool ListRowChecked(HWND list, int row)
{
    return ((SendRemote(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

int ListItemImage(HWND list, int row)
{
    RemoteBlock block(list, sizeof(LVITEMA));
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    if (!block.Ok() || !block.Write(&item, sizeof item)) return -1;
    if (!SendRemote(list, LVM_GETITEMA, 0, (LPARAM)block.At())) return -1;
    return block.Read(&item, sizeof item) ? item.iImage : -1;
}

int ListSelectedCount(HWND list) { return (int)SendRemote(list, LVM_GETSELECTEDCOUNT, 0, 0); }

std::pair<int, UINT> ListHitTest(HWND list, POINT p)
{
    RemoteBlock block(list, sizeof(LVHITTESTINFO));
    LVHITTESTINFO info{};
    info.pt = p;
    if (!block.Ok() || !block.Write(&info, sizeof info)) return {-1, 0};
    int row = (int)SendRemote(list, LVM_HITTEST, 0, (LPARAM)block.At());
    block.Read(&info, sizeof info);
    return {row, info.flags};
}

std::string TreeText(HWND tree, HTREEITEM item)
{
    RemoteBlock block(tree, sizeof(TVITEMA) + kTextSize);
    if (!block.Ok()) return std::string();
    TVITEMA tv{};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = (LPSTR)block.At(sizeof tv);
    tv.cchTextMax = (int)kTextSize;
    block.Write(&tv, sizeof tv);
    if (!SendRemote(tree, TVM_GETITEMA, 0, (LPARAM)block.At())) return std::string();
    char text[kTextSize] = {};
    block.Read(text, kTextSize - 1, sizeof tv);
    return text;
}

HTREEITEM TreeChild(HWND tree, HTREEITEM parent, const std::string& text)
{
    HTREEITEM h = (HTREEITEM)SendRemote(tree, TVM_GETNEXTITEM, parent ? TVGN_CHILD : TVGN_ROOT, (LPARAM)parent);
    for (; h; h = (HTREEITEM)SendRemote(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)h))
        if (TreeText(tree, h) == text) return h;
    return nullptr;
}

bool TreeItemRect(HWND tree, HTREEITEM item, RECT* rect, bool textOnly)
{
    RemoteBlock block(tree, sizeof(RECT));
    if (!block.Ok() || !block.Write(&item, sizeof item)) return false;
    if (!SendRemote(tree, TVM_GETITEMRECT, textOnly, (LPARAM)block.At())) return false;
    return block.Read(rect, sizeof *rect);
}

bool TreeItemChecked(HWND tree, HTREEITEM item)
{
    return ((SendRemote(tree, TVM_GETITEMSTATE, (WPARAM)item, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12) == 2;
}

std::pair<HTREEITEM, UINT> TreeHitTest(HWND tree, POINT p)
{
    RemoteBlock block(tree, sizeof(TVHITTESTINFO));
    TVHITTESTINFO info{};
    info.pt = p;
    if (!block.Ok() || !block.Write(&info, sizeof info)) return {nullptr, 0};
    SendRemote(tree, TVM_HITTEST, 0, (LPARAM)block.At());
    block.Read(&info, sizeof info);
    return {info.hItem, info.flags};
}

HWND WaitForProcessDialog(DWORD pid, const char* childText, DWORD timeoutMs)
{
    HWND found = nullptr;
    PumpUntil(
        [&] {
            for (HWND w : ProcessWindowsOfClass(pid, "#32770")) {
                if (!IsWindowVisible(w)) continue;
                if (childText) {
                    std::vector<std::string> texts = ChildTexts(w);
                    if (std::find(texts.begin(), texts.end(), childText) == texts.end()) continue;
                }
                found = w;
                return true;
            }
            return false;
        },
        timeoutMs);
    return found;
}

bool ClickDialogButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    if (!button) return false;
    PostClickMiddle(button);
    return true;
}

// --- registry ------------------------------------------------------------------------------

namespace {
// The names of a key's direct subkeys, sorted.
std::vector<std::string> SubkeyNames(HKEY key)
{
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

void DeleteRegistryTree(const char* subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    std::vector<std::string> subkeys = SubkeyNames(key);
    RegCloseKey(key);
    for (const std::string& s : subkeys) DeleteRegistryTree((std::string(subKey) + "\\" + s).c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, subKey);
}

void DeleteRegistryValue(const char* subKey, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, name);
    RegCloseKey(key);
}

namespace {
void ReadKey(HKEY root, const std::string& path, const std::string& relative,
             std::vector<RegistryKeyKeeper::Value>* out, std::vector<std::string>* keys)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    if (keys) keys->push_back(relative);
    for (DWORD i = 0;; ++i) {
        char name[16384];
        DWORD nameSize = sizeof name, type = 0, dataSize = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, nullptr, &dataSize) != ERROR_SUCCESS) break;
        std::vector<BYTE> data(dataSize);
        nameSize = sizeof name;
        RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data.data(), &dataSize);
        data.resize(dataSize);
        out->push_back({relative, name, type, data});
    }
    std::vector<std::string> subkeys = SubkeyNames(key);
    RegCloseKey(key);
    for (const std::string& s : subkeys)
        ReadKey(root, path + "\\" + s, relative.empty() ? s : relative + "\\" + s, out, keys);
}
}  // namespace

std::vector<RegistryKeyKeeper::Value> RegistryKeyKeeper::Read(const char* subKey)
{
    std::vector<Value> values;
    ReadKey(HKEY_CURRENT_USER, subKey, "", &values, nullptr);
    std::sort(values.begin(), values.end(), [](const Value& a, const Value& b) {
        return a.key != b.key ? a.key < b.key : a.name < b.name;
    });
    return values;
}

RegistryKeyKeeper::RegistryKeyKeeper(const char* subKey) : m_subKey(subKey)
{
    HKEY key = nullptr;
    m_existed = RegOpenKeyExA(HKEY_CURRENT_USER, subKey, 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (key) RegCloseKey(key);
    m_values = Read(subKey);
}

RegistryKeyKeeper::~RegistryKeyKeeper()
{
    DeleteRegistryTree(m_subKey.c_str());
    if (!m_existed) return;
    HKEY top = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, m_subKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &top, nullptr);
    if (top) RegCloseKey(top);
    for (const Value& v : m_values) {
        std::string path = v.key.empty() ? m_subKey : m_subKey + "\\" + v.key;
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            continue;
        RegSetValueExA(key, v.name.c_str(), 0, v.type, v.data.data(), (DWORD)v.data.size());
        RegCloseKey(key);
    }
}

}  // namespace testing_support
