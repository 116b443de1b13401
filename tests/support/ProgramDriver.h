#pragma once
// Driving the windows of another process (the real KYZL.exe) as a user does: finding its
// controls by id, posting clicks and keys to them, and reading list views and tree views of
// that process (their texts and rectangles travel through memory allocated in it).
#include "framework/Win.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The first visible descendant of parent with this control id (depth first), or null.
HWND FindVisibleDescendant(HWND parent, int id);
// The first descendant of parent of this window class (any visibility), or null.
HWND FindDescendantOfClass(HWND parent, const char* className);
// The window with the keyboard focus on the thread of w (null when none).
HWND FocusOfThread(HWND w);

// A click as the mouse gives it: moved over, pressed and released at a client point.
void PostClick(HWND w, POINT p);
void PostClickMiddle(HWND w);
void PostDoubleClick(HWND w, POINT p);
// A left-button drag from a client point of `from` to a client point of `to` (both windows of
// one thread of another process), as the messages the system gives the window under the press:
// the press, moves in steps of a few pixels (all to `from`, which takes the capture when a drag
// begins), the release over the target. Free of the real mouse.
void PostDrag(HWND from, POINT start, HWND to, POINT end);
// A key pressed and released, as the keyboard hands it to w.
void PostKey(HWND w, UINT vk);
// A key with Alt held (WM_SYSKEYDOWN with the context bit), as an Alt hot key arrives. The
// window's thread sees Alt down meanwhile: for the time the key takes, this thread shares its
// input state (AttachThreadInput) and sets Alt in it, then lifts it again once w's thread has
// taken the key (and first lets it take what was posted before, without Alt).
void PostAltKey(HWND w, UINT vk);
// A character typed (WM_CHAR), one per byte of the ANSI text.
void PostText(HWND w, const std::string& text);

// List views of another process.
int ListCount(HWND list);
std::string ListText(HWND list, int row, int column = 0);
std::vector<std::string> ListColumn(HWND list, int column = 0);
bool ListItemRect(HWND list, int row, RECT* rect, int code = LVIR_LABEL);
int ListRowOf(HWND list, const std::string& text, int column = 0);
bool ListRowChecked(HWND list, int row);
// The index of the row's image in the list's image list (-1 when it cannot be read).
int ListItemImage(HWND list, int row);
int ListSelectedCount(HWND list);
// The control's hit test at a client point: the row (-1 for none) and the LVHT_ flags.
std::pair<int, UINT> ListHitTest(HWND list, POINT p);

// Tree views of another process.
std::string TreeText(HWND tree, HTREEITEM item);
HTREEITEM TreeChild(HWND tree, HTREEITEM parent, const std::string& text);
bool TreeItemRect(HWND tree, HTREEITEM item, RECT* rect, bool textOnly);
bool TreeItemChecked(HWND tree, HTREEITEM item);
// The control's hit test at a client point: the item and the TVHT_ flags.
std::pair<HTREEITEM, UINT> TreeHitTest(HWND tree, POINT p);

// The dialogs ("#32770") of a process that are top-level windows, visible and holding a
// child with this text (any text when null); the first one, waited for.
HWND WaitForProcessDialog(DWORD pid, const char* childText = nullptr, DWORD timeoutMs = 20000);
// Presses a button of a dialog of another process by a posted click.
bool ClickDialogButton(HWND dialog, int id);

// A key of the current user with all its subkeys; one value of a key.
void DeleteRegistryTree(const char* subKey);
void DeleteRegistryValue(const char* subKey, const char* name);

// A registry key of the current user copied with every value and subkey, and put back exactly
// (deleted first) when the object ends: for tests that let the program change its settings.
class RegistryKeyKeeper {
public:
    explicit RegistryKeyKeeper(const char* subKey);
    ~RegistryKeyKeeper();
    RegistryKeyKeeper(const RegistryKeyKeeper&) = delete;
    RegistryKeyKeeper& operator=(const RegistryKeyKeeper&) = delete;
    struct Value {
        std::string key, name;
        DWORD type;
        std::vector<BYTE> data;
    };
    // Every value under the key now (subkeys' paths relative to it), in a stable order.
    static std::vector<Value> Read(const char* subKey);

private:
    std::string m_subKey;
    bool m_existed = false;
    std::vector<Value> m_values;
};

}  // namespace testing_support
