// ctest: lang
// The sort header on a real report list: captions per set in the interface language, the
// triangle after clicks on the columns, the saved widths.
#include "controls/SortHeaderCtrl.h"
#include "controls/FontManager.h"
#include "framework/Resources.h"
#include "framework/Archive.h"
#include "framework/App.h"
#include <shlwapi.h>
#include "ScratchProfile.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::ScratchProfile;

// The list's parent sorts like the media lists do: a click on another column sorts it
// ascending, a click on the sorted column turns the direction.
struct SortingParent {
    CSortHeaderCtrl* header = nullptr;
    int clicks = 0;
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_NOTIFY) {
            auto* self = (SortingParent*)GetWindowLongPtrA(wnd, GWLP_USERDATA);
            auto* nm = (NMLISTVIEW*)lp;
            if (self && nm->hdr.code == LVN_COLUMNCLICK) {
                ++self->clicks;
                CSortHeaderCtrl* h = self->header;
                // With no sorted column m_nSortColumn is -1, so a first click on column 2 gives
                // TRUE; a second click on 2 gives !TRUE, FALSE; a click on 4 after that gives TRUE
                // again, whatever the direction was.
                BOOL ascending = nm->iSubItem != h->m_nSortColumn ? TRUE : !h->m_bSortAscending;
                h->SetSortArrow(nm->iSubItem, ascending);
                return 0;
            }
        }
        return DefWindowProcA(wnd, msg, wp, lp);
    }
};

// gtest builds a new fixture for each test, so clicks starts at 0 and the header starts unsorted.
// SetUp makes only the parent; a test that needs columns calls MakeList, which hooks the header
// member onto the list's own header control, and Click and Screenshot then work through that
// header.
class SortHeader : public testing::Test {
protected:
    void SetUp() override
    {
        InitCommonControls();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = SortingParent::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "SortHeaderTestParent";
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        // The class outlives the fixture: in the second test of one process this call fails
        // because the name is taken, and CreateWindowExA goes on using the first registration. The
        // ASSERT on parent is what decides.
        RegisterClassA(&wc);
        parent = CreateWindowExA(0, wc.lpszClassName, "sort header", WS_POPUP | WS_VISIBLE, 0, 0,
                                 600, 200, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_TRUE(parent);
        SetWindowLongPtrA(parent, GWLP_USERDATA, (LONG_PTR)&sorting);
        sorting.header = &header;
    }
    void TearDown() override
    {
        // Destroying the parent also destroys the list and its header control, while the header
        // object is still alive: gtest runs TearDown before the fixture's members are destroyed.
        if (parent) DestroyWindow(parent);
    }
    // A report list with the given columns, its header subclassed by the sort header.
    void MakeList(int columns, int kind, BYTE searchLayout, UINT id = 1011)
    {
        list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 580,
                               150, parent, (HMENU)(UINT_PTR)id, nullptr, nullptr);
        ASSERT_TRUE(list);
        for (int i = 0; i < columns; ++i) {
            LVCOLUMNA col = {};
            col.mask = LVCF_WIDTH | LVCF_TEXT;
            // Equal widths of 90 put column i at x 90 * i to 90 * (i + 1). Six of them take 540 of
            // the list's 580 pixels, so Click and Screenshot reach each column without scrolling.
            col.cx = 90;
            col.pszText = (char*)"item text";
            ASSERT_EQ(ListView_InsertColumn(list, i, &col), i);
        }
        ASSERT_TRUE(header.SubclassWindow(ListView_GetHeader(list)));
        header.m_nListKind = kind;
        header.m_bSearchLayout = searchLayout;
    }
    std::vector<int> Widths()
    {
        std::vector<int> w;
        for (int i = 0; i < header.GetItemCount(); ++i) w.push_back(ListView_GetColumnWidth(list, i));
        return w;
    }
    // The centre of the column keeps clear of the dividers at its edges, where a press starts a
    // resize instead of a click. The header tells the list, the list sends LVN_COLUMNCLICK to its
    // parent, and as these messages are sent rather than posted, SortingParent::Proc has run by
    // the time Click returns.
    void Click(int column)
    {
        RECT r;
        ASSERT_TRUE(header.GetItemRect(column, &r));
        LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(header.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(header.m_hWnd, WM_LBUTTONUP, 0, at);
    }
    // The header as it is on the screen.
    std::vector<COLORREF> Screenshot(int* width, int* height)
    {
        // Paints whatever is still invalid at once; without it the copy below could show the
        // header as it was before the last change.
        header.UpdateWindow();
        RECT rc;
        GetClientRect(header.m_hWnd, &rc);
        *width = rc.right;
        *height = rc.bottom;
        HDC wnd = GetDC(header.m_hWnd);
        HDC mem = CreateCompatibleDC(wnd);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = *width;
        bi.bmiHeader.biHeight = -*height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(wnd, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(mem, dib);
        BitBlt(mem, 0, 0, *width, *height, wnd, 0, 0, SRCCOPY);
        // Pixels go in row by row from the top, so (x, y) is at index y * width + x; with a width
        // of 580, (168, 6) is at 6 * 580 + 168 = 3648.
        std::vector<COLORREF> pixels;
        for (int y = 0; y < *height; ++y)
            for (int x = 0; x < *width; ++x) pixels.push_back(GetPixel(mem, x, y));
        SelectObject(mem, old);
        DeleteObject(dib);
        DeleteDC(mem);
        ReleaseDC(header.m_hWnd, wnd);
        return pixels;
    }
    // Columns holding pixels of the given colour.
    std::vector<int> ColumnsWithColour(COLORREF colour)
    {
        int w, h;
        std::vector<COLORREF> px = Screenshot(&w, &h);
        std::vector<int> found;
        for (int i = 0; i < header.GetItemCount(); ++i) {
            RECT r;
            header.GetItemRect(i, &r);
            // The flag ends both loops at the first hit, so a column is listed once at most and
            // the result is in ascending order. r.right is exclusive: with columns of 90, a pixel
            // at x 90 belongs to column 1, not to column 0.
            bool any = false;
            for (int y = 0; y < h && !any; ++y)
                for (int x = r.left; x < r.right && x < w && !any; ++x) any = px[y * w + x] == colour;
            if (any) found.push_back(i);
        }
        return found;
    }

    HWND parent = nullptr, list = nullptr;
    SortingParent sorting;
    CSortHeaderCtrl header;
};

bool KoreanInterface()
{
    return PRIMARYLANGID(AfxGetResourceLanguage()) == LANG_KOREAN;
}

CString Text(const wchar_t* korean, const char* english)
{
    return KoreanInterface() ? CString(AfxWideToAnsi(korean).c_str()) : CString(english);
}

TEST_F(SortHeader, CaptionsPerSetInTheInterfaceLanguage)
{
    const CString name = Text(L"\uC774\uB984", "Name"), position = Text(L"\uC704\uCE58", "Position"),
                  type = Text(L"\uC885\uB958", "Type"),
                  library = Text(L"\uB77C\uC774\uBE0C\uB7EC\uB9AC", "Library"),
                  size = Text(L"\uD06C\uAE30", "Size"), time = Text(L"\uC2DC\uAC04", "Time"),
                  extension = Text(L"\uD655\uC7A5\uC790", "Extension"),
                  album = Text(L"  \uC568\uBC94 \uADF8\uB8F9 \uAD00\uB9AC", "Album Group Management");
    const struct {
        const char* what;
        int kind;
        BYTE searchLayout;
        BOOL searchMode;
        std::vector<CString> captions;
    } cases[] = {
        {"file list, album mode", HEADER_KIND_MEDIA, 1, FALSE, {name, position, type, library, size, time}},
        {"file list, search mode", HEADER_KIND_MEDIA, 1, TRUE, {name, position, type, size, time}},
        {"play list, search mode", HEADER_KIND_MEDIA, 0, TRUE, {name, position, type, library, size, time}},
        {"extension list", HEADER_KIND_EXTENSIONS, 0, TRUE, {extension}},
        {"album group tree", HEADER_KIND_ALBUM_GROUPS, 0, FALSE, {album}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No list is made in this test, so GetColumnCaption has to answer from the two fields, the
        // global mode and the index. In the media cases Library drops out only where the search
        // layout and the search mode come together, which moves Size from index 4 to 3.
        header.m_nListKind = c.kind;
        header.m_bSearchLayout = c.searchLayout;
        g_bSearchMode = c.searchMode;
        for (size_t i = 0; i < c.captions.size(); ++i)
            EXPECT_STREQ(header.GetColumnCaption((int)i), c.captions[i]) << i;
    }
    // The mode is a global that outlives the fixture, so it is put back for the tests that follow;
    // the checks above are EXPECTs, which do not leave early.
    g_bSearchMode = FALSE;
}

TEST_F(SortHeader, ClicksMoveTheTriangleAndTurnItsDirection)
{
    MakeList(6, HEADER_KIND_MEDIA, 1);
    EXPECT_EQ(header.m_nSortColumn, -1);
    const COLORREF shaded = GetSysColor(COLOR_BTNSHADOW);
    // The later checks take this colour for the triangle, so the unsorted header must not contain
    // it anywhere; otherwise a column without a triangle would be reported.
    EXPECT_TRUE(ColumnsWithColour(shaded).empty());
    // The step from 2 descending to 4 shows that a new column starts ascending and does not take
    // over the old direction; the third click on 4 turns it back, and column 0 checks that index
    // zero counts as a sorted column.
    const struct {
        int click;
        int column;
        BOOL ascending;
    } steps[] = {{2, 2, TRUE}, {2, 2, FALSE}, {4, 4, TRUE}, {4, 4, FALSE}, {4, 4, TRUE}, {0, 0, TRUE}};
    for (const auto& s : steps) {
        int before = sorting.clicks;
        Click(s.click);
        ASSERT_EQ(sorting.clicks, before + 1) << "the list reported no column click";
        EXPECT_EQ(header.m_nSortColumn, s.column);
        EXPECT_EQ(header.m_bSortAscending, s.ascending);
        // Equality with a one-element list checks two things: the clicked column has the triangle
        // and the previous one has lost it. Nothing is invalidated here, so the repaint has to
        // come from the click and SetSortArrow.
        EXPECT_EQ(ColumnsWithColour(shaded), std::vector<int>{s.column}) << s.click;
    }
}

TEST_F(SortHeader, TriangleShapeFollowsTheDirectionOnScreen)
{
    MakeList(3, HEADER_KIND_MEDIA, 0);
    MoveWindow(header.m_hWnd, 0, 0, 580, 24, FALSE);  // column 1 spans x 90..180, 24 high
    const COLORREF lit = GetSysColor(COLOR_BTNHIGHLIGHT), shaded = GetSysColor(COLOR_BTNSHADOW);
    ASSERT_NE(lit, shaded);
    enum { LIT, SHADED, NEITHER };
    const struct {
        BOOL ascending;
        struct {
            int x, y, is;
        } pixels[6];
    } cases[] = {
        // Pointing up: the lit right side from the apex (168, 6) down to (174, 17), the lit
        // base back to x 161, the shaded left side from (161, 17); no top edge.
        {TRUE, {{168, 6, LIT}, {174, 17, LIT}, {165, 17, LIT}, {161, 17, SHADED}, {163, 6, NEITHER},
                {172, 6, NEITHER}}},
        // Pointing down: the shaded top from (161, 6) to (172, 6), the lit right side from
        // (173, 6), the shaded left side from the apex (166, 18); no base.
        {FALSE, {{173, 6, LIT}, {161, 6, SHADED}, {167, 6, SHADED}, {166, 18, SHADED}, {165, 17, NEITHER},
                 {174, 17, NEITHER}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ascending);
        header.SetSortArrow(1, c.ascending);
        header.Invalidate(TRUE);
        int w, h;
        std::vector<COLORREF> px = Screenshot(&w, &h);
        ASSERT_GE(h, 24);
        for (const auto& p : c.pixels) {
            COLORREF at = px[p.y * w + p.x];
            if (p.is == LIT) EXPECT_EQ(at, lit) << p.x << "," << p.y;
            if (p.is == SHADED) EXPECT_EQ(at, shaded) << p.x << "," << p.y;
            if (p.is == NEITHER) EXPECT_TRUE(at != lit && at != shaded) << p.x << "," << p.y;
        }
    }
}

TEST_F(SortHeader, CaptionsUseTheProgramFont)
{
    MakeList(1, HEADER_KIND_EXTENSIONS, 0);
    // The lowest row with dark ink under a small and under a big program font.
    auto inkBottom = [&](int height) {
        CFont font;
        // A negative height asks for the character height instead of the cell height. Without
        // antialiasing the strokes have no grey rims, so the ink test below sees the full text
        // colour.
        EXPECT_TRUE(font.CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                    NONANTIALIASED_QUALITY, 0, "Arial"));
        g_sharedFont.SetHandle((HFONT)font.m_hObject);
        MoveWindow(header.m_hWnd, 0, 0, 580, 40, FALSE);
        header.Invalidate(TRUE);
        int w, h, bottom = -1;
        std::vector<COLORREF> px = Screenshot(&w, &h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                COLORREF c = px[y * w + x];
                if (GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60) bottom = y;
            }
        // The global holds the handle of a font that is local to the lambda, so it is cleared
        // before the font goes out of scope.
        g_sharedFont.SetHandle(nullptr);
        return bottom;
    };
    int small = inkBottom(-9), big = inkBottom(-24);
    EXPECT_GT(small, 0);
    EXPECT_GT(big, small + 5);
}

// The format of a saved value: 32-bit numbers, low byte first. {1, 120} becomes 01 00 00 00 78 00
// 00 00. The cast to UINT32 comes before the shift, so -30 gives E2 FF FF FF.
std::vector<BYTE> Blob(std::initializer_list<INT32> values)
{
    std::vector<BYTE> b;
    for (INT32 v : values)
        for (int k = 0; k < 4; ++k) b.push_back((BYTE)((UINT32)v >> (8 * k)));
    return b;
}

TEST_F(SortHeader, SavedWidthsAreReadBackAndBrokenOnesIgnored)
{
    MakeList(6, HEADER_KIND_MEDIA, 1);
    const std::vector<int> created(6, 90);
    ASSERT_EQ(Widths(), created);
    const struct {
        const char* what;
        std::vector<BYTE> value;
        bool used;
        // A refused value must leave all widths as they were, even where the first numbers are
        // usable, as the 10 and 20 before -30 are: nothing may be applied in part. The first
        // number is the column count, and 1 does not fit the six columns here.
        std::vector<int> widths;
    } cases[] = {
        {"six widths", Blob({6, 120, 80, 50, 70, 60, 40}), true, {120, 80, 50, 70, 60, 40}},
        {"a one-column value", Blob({1, 120}), false, created},
        {"truncated", [] { auto b = Blob({6, 1, 2, 3, 4, 5, 6}); b.resize(b.size() - 2); return b; }(),
         false, created},
        {"a negative width", Blob({6, 10, 20, -30, 40, 50, 60}), false, created},
        {"an absurd width", Blob({6, 10, 20, 30, 40, 50, 100000}), false, created},
        {"garbage", {0xFF, 0xFF, 0xFF}, false, created},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchProfile scratch("headerwidths");
        ASSERT_TRUE(scratch.profile().WriteBinary("ListCtrls", "1011", c.value.data(),
                                                  (UINT)c.value.size()));
        for (int i = 0; i < 6; ++i) ListView_SetColumnWidth(list, i, 90);
        EXPECT_EQ(!!header.LoadSavedWidths(scratch.profile(), 1011), c.used);
        EXPECT_EQ(Widths(), c.widths);
        EXPECT_FALSE(header.LoadSavedWidths(scratch.profile(), 1026));  // no value: nothing
    }
    // A value that is not raw bytes is no saved widths.
    ScratchProfile scratch("headerwidths");
    ASSERT_TRUE(scratch.profile().WriteInt("ListCtrls", "1011", 5));
    for (int i = 0; i < 6; ++i) ListView_SetColumnWidth(list, i, 90);
    EXPECT_FALSE(header.LoadSavedWidths(scratch.profile(), 1011));
    EXPECT_EQ(Widths(), created);
}

TEST_F(SortHeader, WidthsComeFromTheApplicationProfile)
{
    MakeList(1, HEADER_KIND_EXTENSIONS, 0, 1028);
    CString name;
    // The process id keeps test runs going on at the same time out of each other's registry key.
    name.Format("headerapp-%lu", GetCurrentProcessId());
    CWinApp app(name);
    app.SetRegistryKey("KYZL-tests");
    std::vector<BYTE> value = Blob({1, 120});
    ASSERT_TRUE(app.WriteProfileBinary("ListCtrls", "1028", value.data(), (UINT)value.size()));
    EXPECT_TRUE(header.LoadSavedWidths(1028));
    EXPECT_EQ(Widths(), std::vector<int>{120});
    SHDeleteKeyA(HKEY_CURRENT_USER, app.GetProfile().GetRoot());
}

TEST_F(SortHeader, StoredWidthsLoadIntoAnotherHeader)
{
    MakeList(3, HEADER_KIND_MEDIA, 0, 1026);
    ListView_SetColumnWidth(list, 0, 33);
    ListView_SetColumnWidth(list, 1, 44);
    ListView_SetColumnWidth(list, 2, 55);
    CMemFile out;
    {
        // The inner block closes the archive before the bytes are read: data may still be in its
        // buffer until then.
        CArchive ar(&out, CArchive::store);
        header.Serialize(ar);
    }
    EXPECT_EQ(out.GetOwnedBytes(), Blob({3, 33, 44, 55}));
    std::vector<BYTE> bytes = out.GetOwnedBytes();
    // The same header stores and loads, so the columns go back to 90 first; otherwise the last
    // check would pass even if loading did nothing.
    for (int i = 0; i < 3; ++i) ListView_SetColumnWidth(list, i, 90);
    CMemFile in(bytes.data(), (UINT)bytes.size());
    CArchive ar(&in, CArchive::load);
    header.Serialize(ar);
    EXPECT_EQ(Widths(), (std::vector<int>{33, 44, 55}));
}

}  // namespace
