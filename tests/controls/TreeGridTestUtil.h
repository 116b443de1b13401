/*
 * Puts a real tree-grid window inside a framework parent, so that posted mouse and key messages
 * pass through pre-translation and dispatch, and their effects can be read from counters and a
 * text log. SetUp installs the fakes before it creates the windows, fills the tree and drains the
 * queue; a test then posts input, drains again and looks at what was recorded. The tree and the
 * preview fake share the worker's running flag, which marks a selection made while the worker
 * runs. TearDown destroys the windows while the fakes are still installed and resets the services
 * after that.
 */
#pragma once
// Fakes of the tree-grid's services, a recording subclass and a window fixture, shared by the
// tree-grid window tests.
#include "controls/ListItemEdit.h"
#include "controls/TreeGridCtrl.h"
#include "framework/Pump.h"
#include "OwnDesktop.h"
#include "PixelCapture.h"
#include "TestPaths.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace treegrid_test {

// The windows of these tests take the focus: they live on a desktop of their own.
static const bool g_ownDesktop = testing_support::UseOwnDesktop();

// Runs every queued message through the pre-translate walk, as the program's loop does.
inline void Drain()
{
    MSG m;
    // PeekMessage does not wait, so this ends once the queue is empty; a timer that is not yet due
    // is not waited for. The bound keeps a test from hanging when handling one message keeps
    // producing the next.
    for (int guard = 0; guard < 10000 && ::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
        // A message consumed by the walk must not be dispatched as well, or it would be handled
        // twice.
        if (!AfxPreTranslateMessage(&m)) {
            ::TranslateMessage(&m);
            ::DispatchMessageA(&m);
        }
    }
}

// Runs messages (with the walk) until pred holds; gives up after timeoutMs.
inline bool WalkUntil(const std::function<bool()>& pred, DWORD timeoutMs = 5000)
{
    DWORD start = ::GetTickCount();
    while (!pred()) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it is 32. The condition is asked once more at the timeout, so one that has just become
        // true still counts.
        if (::GetTickCount() - start >= timeoutMs) return pred();
        AfxPumpMessagesFor(10);
    }
    return true;
}

// The focus requests are counted and do not change windowNo, so a test sees what the tree asked
// for without any window moving.
struct FakeNavigation : ITreeGridNavigation {
    int windowNo = 2;
    BOOL shift = FALSE;
    BOOL accelerators = TRUE;
    int next = 0, prev = 0, activate = 0, translated = 0;
    std::vector<int> windowNos;
    int GetWindowNo() override { return windowNo; }
    void SetWindowNo(int n) override
    {
        windowNo = n;
        // The history keeps order and repeats, which windowNo alone cannot show.
        windowNos.push_back(n);
    }
    BOOL IsShiftDown() override { return shift; }
    void SetShiftDown(BOOL down) override { shift = down; }
    void FocusNextWindow() override { ++next; }
    void FocusPrevWindow() override { ++prev; }
    void ActivateFocusedItem() override { ++activate; }
    BOOL HasAccelerators() override { return accelerators; }
    BOOL TranslateAccelerators(MSG*) override
    {
        ++translated;
        // FALSE reports the message as not translated, so asking here does not use it up.
        return FALSE;
    }
};

struct FakeHost : ITreeGridHost {
    HWND window = nullptr;
    std::vector<LPARAM> actions;
    HWND GetHostWindow() override { return window; }
    void ReportUserAction(LPARAM point) override { actions.push_back(point); }
};

// The file-list panel with a thumbnail worker that can be started as a real thread.
struct FakePreview : ITreeGridPreview {
    BOOL previews = FALSE;
    int detailSwitches = 0;
    int stops = 0;
    int endEventAsks = 0;
    // Volatile because a real worker thread may change it while the test's thread reads it.
    volatile LONG running = 0;
    // Auto-reset: one successful wait uses up the signal, so it has to be set again for a second
    // wait.
    HANDLE endEvent = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // Manual-reset, like askedEvent: once set it stays set, so a thread that starts waiting late
    // still sees it.
    HANDLE stopEvent = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE askedEvent = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The fake owns the three handles, so a worker thread that uses them must have ended before
    // this runs.
    ~FakePreview()
    {
        ::CloseHandle(endEvent);
        ::CloseHandle(stopEvent);
        ::CloseHandle(askedEvent);
    }
    BOOL ArePreviewsShown() override { return previews; }
    void ShowDetailView() override
    {
        previews = FALSE;
        ++detailSwitches;
    }
    BOOL IsThumbnailWorkerRunning() override { return running != 0; }
    void StopThumbnailWorker() override
    {
        // Stopping is a request: the event is set but running is left alone, so the thread itself
        // or the test has to clear it.
        ++stops;
        ::SetEvent(stopEvent);
    }
    HANDLE GetThumbnailEndEvent() override
    {
        // askedEvent lets a test's worker hold back until the tree has really asked for the end
        // event, which fixes the order of the two threads.
        ++endEventAsks;
        ::SetEvent(askedEvent);
        return endEvent;
    }
};

// The tree with every hook recorded.
class TestTree : public CTreeGridCtrl {
public:
    std::vector<std::string> log;
    bool editOnClick = false;  // the album tree opens no editor on a click
    BOOL allowExpand = TRUE;
    ITreeGridPreview* preview = nullptr;  // selections made while its worker runs are marked

    static std::string Text(const CGridItemInfo* info) { return info ? info->m_strText.GetString() : "?"; }
    void OnItemClicked(CGridItemInfo* info) override { log.push_back("clicked:" + Text(info)); }
    void OnItemSelected(CGridItemInfo* info) override
    {
        // Read at the moment of the selection, since the worker may have ended by the time the
        // test looks at the log.
        bool busy = preview && preview->IsThumbnailWorkerRunning();
        log.push_back("selected:" + Text(info) + (busy ? " while the worker runs" : ""));
    }
    void OnLabelChanged(CString oldText, CString newText) override
    {
        log.push_back(std::string("label:") + oldText.GetString() + ">" + newText.GetString());
    }
    // A negative image number falls back to image 0, so -1 draws as the first image.
    int GetNodeImage(CTreeGridNode* node) override { return node->m_pInfo->m_nImage >= 0 ? node->m_pInfo->m_nImage : 0; }
    void BeginCellEdit(UINT flags, int x, int y, LVHITTESTINFO* hit) override
    {
        // Logged before the switch is looked at: "edit" shows that the tree asked for an editor,
        // not that one was opened.
        log.push_back("edit");
        if (editOnClick) CTreeGridCtrl::BeginCellEdit(flags, x, y, hit);
    }
    BOOL CanExpand(CTreeGridNode*, int) override { return allowExpand; }
    BOOL OnExpanded(CTreeGridNode* node, int) override
    {
        log.push_back("expanded:" + Text(node->m_pInfo));
        return TRUE;
    }
    BOOL OnCollapsed(CTreeGridNode* node) override
    {
        log.push_back("collapsed:" + Text(node->m_pInfo));
        return TRUE;
    }
    BOOL CanExpandByKey(CTreeGridNode*, int) override { return allowExpand; }
    void ClearLog() { log.clear(); }
};

// The parent window: a framework window, so the list's notifications come back to it.
class TestParent : public CWnd {
public:
    bool dialogKeys = false;  // behave like a dialog: IsDialogMessage in the walk
    int okCommands = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // IsDialogMessage handles keys such as Tab and Enter itself; what it takes goes no
        // further, as in a dialog.
        if (dialogKeys && ::IsDialogMessageA(m_hWnd, pMsg)) return TRUE;
        return CWnd::PreTranslateMessage(pMsg);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The command id is in the low word; the high word carries the notification code and must
        // not take part in the comparison.
        if (LOWORD(wParam) == IDOK) ++okCommands;
        return CWnd::OnCommand(wParam, lParam);
    }
};

// Returns a new object that is not deleted here; the callers below hand it to the tree together
// with its node.
inline CGridItemInfo* Info(const char* text, int image, BYTE groupNode)
{
    CGridItemInfo* info = new CGridItemInfo;
    info->m_strText = text;
    info->m_nImage = image;
    info->m_bGroupNode = groupNode;
    return info;
}

// Image colours: 0 drive, 1 extension, 2 library.
const COLORREF kImageColours[3] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 220)};

// The album tree's shape in a real window: Drive (C, D), Ext (MP3), Library (alpha, beta).
struct TreeWindow : ::testing::Test {
    TestParent parent;
    TestTree tree;
    // As members, the images and the font are destroyed before the tree object, which is in order
    // because TearDown has already destroyed the window that uses them.
    CImageList images;
    CFont font;
    FakeNavigation nav;
    FakeHost host;
    FakePreview preview;
    CTreeGridNode* drive = nullptr;
    CTreeGridNode* ext = nullptr;
    CTreeGridNode* library = nullptr;
    CTreeGridNode* driveC = nullptr;
    CTreeGridNode* driveD = nullptr;
    CTreeGridNode* mp3 = nullptr;
    CTreeGridNode* alpha = nullptr;
    CTreeGridNode* beta = nullptr;

    void SetUp() override
    {
        TreeGridServices s;
        s.navigation = &nav;
        s.host = &host;
        s.preview = &preview;
        SetTreeGridServices(s);
        tree.preview = &preview;
        // Globals outlive a test, so they are put back here before the tree is created.
        g_bAlbumPaneRefocused = FALSE;
        g_nAlbumRootKind = -1;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "tree-grid test", WS_POPUP | WS_VISIBLE, 0, 0, 320, 420,
                                    nullptr, nullptr));
        ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(0, 0, 300, 400), &parent, 0x1001));
        tree.InsertColumn(0, "Album Group Management", LVCFMT_LEFT, 220);
        MakeImages();
        tree.SetImageList(&images, LVSIL_SMALL);
        font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                        "Arial");
        tree.SetFont(&font);
        drive = tree.InsertRootItem(Info("Drive", 0, 0));
        ext = tree.InsertRootItem(Info("Ext", 1, 0));
        library = tree.InsertRootItem(Info("Library", 2, 0));
        // The index matches the image number and the order of insertion: 0 drive, 1 extension, 2
        // library.
        tree.m_pCategoryRoots[0] = drive;
        tree.m_pCategoryRoots[1] = ext;
        tree.m_pCategoryRoots[2] = library;
        driveC = tree.InsertChildItem(drive, Info("C", 0, 1), TRUE);
        driveD = tree.InsertChildItem(drive, Info("D", 0, 1), TRUE);
        mp3 = tree.InsertChildItem(ext, Info("MP3", 1, 1), TRUE);
        // beta goes in before alpha while C goes in before D, so plain appending or prepending
        // cannot give the order named above the fixture for both groups.
        beta = tree.InsertChildItem(library, Info("beta", 2, 1), TRUE);
        alpha = tree.InsertChildItem(library, Info("alpha", 2, 1), TRUE);
        ::SetForegroundWindow(parent.m_hWnd);
        tree.SetFocus();
        g_bAlbumPaneActive = TRUE;
        // Handles what creation and the focus change left in the queue. Entries logged up to here
        // stay in the log, so a test that compares the whole log clears it first.
        Drain();
    }

    void TearDown() override
    {
        // The child goes before its parent, and both before the services are emptied. The last
        // Drain removes leftover messages, so the next test does not receive them.
        tree.DestroyWindow();
        parent.DestroyWindow();
        SetTreeGridServices(TreeGridServices{});
        Drain();
    }

    void MakeImages()
    {
        images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1);
        HDC screen = ::GetDC(nullptr);
        CBitmap strip;
        // Made from the screen's device context: a fresh memory context holds a monochrome bitmap,
        // and a bitmap compatible with that would lose the colours.
        strip.Attach(::CreateCompatibleBitmap(screen, 48, 16));
        HDC mem = ::CreateCompatibleDC(screen);
        HGDIOBJ old = ::SelectObject(mem, strip.m_hObject);
        for (int i = 0; i < 3; ++i) {
            RECT r{i * 16, 0, i * 16 + 16, 16};
            HBRUSH b = ::CreateSolidBrush(kImageColours[i]);
            ::FillRect(mem, &r, b);
            ::DeleteObject(b);
        }
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
        ::ReleaseDC(nullptr, screen);
        // The 48-pixel strip is cut into three images of 16. The mask colour is none of the three
        // fills, so no pixel becomes transparent. The strip was taken out of its device context
        // above, which adding it requires.
        images.Add(&strip, RGB(255, 0, 255));
    }

    int Row(CTreeGridNode* node) { return tree.NodeToRow(node); }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> out;
        for (int i = 0; i < tree.GetItemCount(); ++i) out.push_back(tree.GetItemText(i, 0).GetString());
        return out;
    }
    CPoint LabelPoint(CTreeGridNode* node)
    {
        CRect r;
        tree.GetItemRect(Row(node), &r, LVIR_LABEL);
        return CPoint(r.left + 6, (r.top + r.bottom) / 2);
    }
    // The centre of a row's expand box, from the row's bounds and the 16-px images.
    CPoint BoxCentre(CTreeGridNode* node)
    {
        CRect b;
        tree.GetItemRect(Row(node), &b, LVIR_BOUNDS);
        // The box fills the last 16-pixel column of the indent: with indent 1 its centre is 16 - 8
        // = 8 pixels from the row's left edge. Vertically it is centred, so a row 20 high gives 2
        // + 8 = 10.
        int x = b.left + node->m_nIndent * 16 - 8;
        int y = b.top + (b.Height() - 16) / 2 + 8;
        return CPoint(x, y);
    }
    // Posts without draining, so a test can queue more behind the click. Posting instead of
    // sending is what takes the click through the pre-translate walk.
    void PostClick(CPoint p)
    {
        tree.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        tree.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    void Click(CPoint p)
    {
        PostClick(p);
        Drain();
    }
    void DoubleClick(CPoint p)
    {
        PostClick(p);
        // Windows reports a double click as down, up, double click, up; the four are queued
        // together before any is handled.
        tree.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        tree.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        Drain();
    }
    // The target may be another window than the tree, such as an open editor. The low 1 is the
    // repeat count, and the two top bits of the second message mark a key that was down and is
    // being released.
    void Key(HWND target, UINT vk)
    {
        ::PostMessageA(target, WM_KEYDOWN, vk, 1);
        ::PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
        Drain();
    }
    // Searches from the top and gives the first selected row, or -1 when none is selected.
    int Selected() { return tree.GetNextItem(-1, LVNI_SELECTED); }
};

}  // namespace treegrid_test
