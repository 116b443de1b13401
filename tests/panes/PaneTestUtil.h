#pragma once
// Shared pieces of the folder-tree pane tests: a frame stand-in that records what the pane asks
// of it, windows that record the messages they get, a pump with the pre-translate walk, and
// user actions on a tree (clicks on the check box or the label, keys).
#include "framework/Framework.h"
#include "framework/TreeCtrl.h"
#include "panes/PaneFrame.h"
#include "TestSupport.h"
#include "WalkPump.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace pane_test {

// Runs every queued message through the pre-translate walk, as the program's loop does.
inline void PumpPending()
{
    testing_support::PumpQueued();
}

// Pumps (with the walk) until pred() holds or 20 s pass; returns pred().
inline bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 20000)
{
    DWORD start = GetTickCount();
    for (;;) {
        PumpPending();
        if (pred()) return true;
        if (GetTickCount() - start >= timeoutMs) return pred();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// A window that records every WM_VIEW_NOTIFY (and any other message asked for) it receives.
class CRecorderWnd : public CWnd {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    explicit CRecorderWnd(const char* title = "recorder", std::vector<UINT> also = {})
        : m_also(std::move(also))
    {
        EXPECT_TRUE(CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    }
    ~CRecorderWnd() override { DestroyWindow(); }
    std::vector<Received> received;
    int Count(UINT message, WPARAM wParam) const
    {
        int n = 0;
        for (const Received& r : received) n += r.message == message && r.wParam == wParam;
        return n;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_VIEW_NOTIFY || std::find(m_also.begin(), m_also.end(), message) != m_also.end())
            received.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> m_also;
};

// The main window as the pane sees it: records every request.
class FakeFrame : public IPaneFrame {
public:
    FakeFrame() { SetPaneFrame(this); }
    ~FakeFrame() override { SetPaneFrame(nullptr); }

    int windowNo = 0;
    std::vector<int> windowNos;       // every SetWindowNo, in order
    std::vector<int> directWindowNos; // every SetWindowNoDirect
    int searchButtonUpdates = 0;
    std::vector<std::string> calls;   // navigation calls by name
    std::vector<std::string> statusTexts;
    std::vector<int> notices;
    std::vector<POINT> hostClicks;
    int autoSearchFinished = 0;
    BOOL shiftDown = FALSE;
    BOOL accelerators = FALSE;
    HWND buttonBar = nullptr;
    HWND albumPane = nullptr;
    HWND host = nullptr;
    HFONT font = nullptr;
    // Left and Right go to the folder tree while its window number is current.
    std::function<void(BOOL)> leftRight;

    void SetWindowNo(int n) override
    {
        windowNo = n;
        windowNos.push_back(n);
    }
    void SetWindowNoDirect(int n) override
    {
        windowNo = n;
        directWindowNos.push_back(n);
    }
    void FocusNextWindow() override { calls.push_back("next"); }
    void FocusPrevWindow() override { calls.push_back("prev"); }
    void MoveFocusLeft() override
    {
        calls.push_back("left");
        if (windowNo == WINDOW_NO_FOLDER_TREE && leftRight) leftRight(FALSE);
    }
    void MoveFocusRight() override
    {
        calls.push_back("right");
        if (windowNo == WINDOW_NO_FOLDER_TREE && leftRight) leftRight(TRUE);
    }
    void ActivateFocusedItem() override { calls.push_back("activate"); }
    BOOL IsShiftDown() const override { return shiftDown; }
    void SetShiftDown(BOOL b) override { shiftDown = b; }
    BOOL HasAccelerators() const override { return accelerators; }
    void UpdateSearchButton() override { ++searchButtonUpdates; }
    void SetStatusText(const char* text) override { statusTexts.push_back(text); }
    HWND GetButtonBarWindow() const override { return buttonBar; }
    HWND GetAlbumPaneWindow() const override { return albumPane; }
    HWND GetHostWindow() const override { return host; }
    void NotifyHostOfClick(POINT pt) override { hostClicks.push_back(pt); }
    int ShowNotice(int n, int) override
    {
        notices.push_back(n);
        return IDOK;
    }
    void OnAutoSearchFinished() override { ++autoSearchFinished; }
    HFONT GetProgramFont() const override { return font; }
};

// --- panes under test ------------------------------------------------------------------------

// A top-level window the panes under test live in (x, y, width, height).
struct PaneHost : CWnd {
    explicit PaneHost(const char* title, int x = 300, int y = 300, int w = 400, int h = 500)
    {
        EXPECT_TRUE(CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW, x, y, w, h, nullptr, nullptr))
            << "error " << GetLastError();
    }
    ~PaneHost() override { DestroyWindow(); }
};

// A view made as the pane layout makes it (dynamic creation) as the host's pane; it deletes
// itself with its window. Null when it could not be made.
template <class View> View* CreatePaneView(CWnd& host, const CRect& rect)
{
    View* view = dynamic_cast<View*>(RUNTIME_CLASS(View)->CreateObject());
    if (!view || !view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &host, AFX_IDW_PANE_FIRST)) return nullptr;
    return view;
}

// --- user actions on a tree ------------------------------------------------------------------

// A point on the item's check box, or on its label.
inline CPoint CheckBoxPoint(CTreeCtrl& tree, HTREEITEM h)
{
    tree.EnsureVisible(h);
    CRect label;
    EXPECT_TRUE(tree.GetItemRect(h, &label, TRUE));
    int y = label.CenterPoint().y;
    for (int x = label.left - 1; x >= 0; --x) {
        UINT flags = 0;
        if (tree.HitTest(CPoint(x, y), &flags) == h && (flags & TVHT_ONITEMSTATEICON)) return CPoint(x, y);
    }
    ADD_FAILURE() << "no check box found";
    return CPoint(label.left, y);
}
inline CPoint LabelPoint(CTreeCtrl& tree, HTREEITEM h)
{
    tree.EnsureVisible(h);
    CRect label;
    EXPECT_TRUE(tree.GetItemRect(h, &label, TRUE));
    return CPoint(label.left + 2, label.CenterPoint().y);
}

inline void Click(CTreeCtrl& tree, CPoint p)
{
    tree.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    tree.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    PumpPending();
}
inline void ClickBox(CTreeCtrl& tree, HTREEITEM h) { Click(tree, CheckBoxPoint(tree, h)); }

// A click on any window as the mouse gives it: moved over, pressed and released in its middle.
inline void ClickMiddle(CWnd* w)
{
    CRect r;
    w->GetClientRect(&r);
    LPARAM at = MAKELPARAM(r.Width() / 2, r.Height() / 2);
    w->PostMessage(WM_MOUSEMOVE, 0, at);
    w->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    w->PostMessage(WM_LBUTTONUP, 0, at);
    PumpPending();
    testing_support::PumpFor(20);
}
inline void ClickLabel(CTreeCtrl& tree, HTREEITEM h) { Click(tree, LabelPoint(tree, h)); }
// A click on a header's caption as the mouse gives it.
inline void ClickCaption(CWnd& header, int column)
{
    CRect item;
    ASSERT_TRUE(Header_GetItemRect(header.m_hWnd, column, &item));
    LPARAM at = MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y);
    header.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    header.PostMessage(WM_LBUTTONUP, 0, at);
    PumpPending();
}
inline void DoubleClickLabel(CTreeCtrl& tree, HTREEITEM h)
{
    CPoint p = LabelPoint(tree, h);
    LPARAM at = MAKELPARAM(p.x, p.y);
    tree.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    tree.PostMessage(WM_LBUTTONUP, 0, at);
    tree.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    tree.PostMessage(WM_LBUTTONUP, 0, at);
    PumpPending();
}
inline void Key(CWnd& wnd, UINT vk, UINT message = WM_KEYDOWN)
{
    wnd.PostMessage(message, vk, message == WM_KEYUP ? 0xC0000001 : 1);
    PumpPending();
}

// The child of an item (or a drive item under the root) with this text, or null.
inline HTREEITEM Child(CTreeCtrl& tree, HTREEITEM parent, const char* text)
{
    for (HTREEITEM h = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
        if (tree.GetItemText(h) == text) return h;
    return nullptr;
}
inline std::vector<std::string> ChildTexts(CTreeCtrl& tree, HTREEITEM parent)
{
    std::vector<std::string> texts;
    for (HTREEITEM h = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
        texts.push_back(tree.GetItemText(h).str());
    return texts;
}

}
