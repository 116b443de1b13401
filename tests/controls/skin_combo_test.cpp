// The skinned combo box: its face from three bitmaps, the drop-down list it learns and
// repaints, and the text indent every combo shares once a list has been repainted.
#include "controls/FontManager.h"
#include "controls/SkinComboBox.h"
#include "framework/Pump.h"
#include "res/bitmaps.h"
#include "FlatSkin.h"
#include "OwnDesktop.h"
#include "PixelCapture.h"
#include "TestPaths.h"
#include <gtest/gtest.h>

using testing_support::CapturedPixels;
using testing_support::CaptureClient;

namespace {

const bool g_ownDesktop = testing_support::UseOwnDesktop();

void Drain()
{
    MSG m;
    for (int i = 0; i < 10000 && ::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (!AfxPreTranslateMessage(&m)) {
            ::TranslateMessage(&m);
            ::DispatchMessageA(&m);
        }
    }
}

using flat_skin::MarginColor;
using flat_skin::PlainColor;

const COLORREF kLeft = RGB(220, 0, 0), kDrop = RGB(0, 160, 0), kMiddle = RGB(120, 160, 255);
const int kLeftWidth = 6, kDropWidth = 17;

// The face bitmaps made here instead of taken from the skin resources.
class TestCombo : public CSkinComboBox {
protected:
    HBITMAP LoadSkinBitmap(UINT id) override
    {
        int w = id == IDB_COMBO_LEFT ? kLeftWidth : id == IDB_COMBO_BUTTON ? kDropWidth : 1;
        COLORREF c = id == IDB_COMBO_LEFT ? kLeft : id == IDB_COMBO_BUTTON ? kDrop : kMiddle;
        HDC screen = ::GetDC(nullptr);
        HBITMAP b = ::CreateCompatibleBitmap(screen, w, 21);
        HDC mem = ::CreateCompatibleDC(screen);
        HGDIOBJ old = ::SelectObject(mem, b);
        RECT r{0, 0, w, 21};
        HBRUSH brush = ::CreateSolidBrush(c);
        ::FillRect(mem, &r, brush);
        ::DeleteObject(brush);
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
        ::ReleaseDC(nullptr, screen);
        return b;
    }
};

struct ComboWindow : ::testing::Test {
    CWnd parent;
    TestCombo first, second;
    CFont font;

    void SetUp() override
    {
        g_nComboTextIndent = 0;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "combo test", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
        // As in the configuration panel: plain drop-down lists from the template, attached.
        int y = 10;
        for (TestCombo* c : {&first, &second}) {
            HWND h = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 10, y,
                                       200, 120, parent.m_hWnd, (HMENU)(UINT_PTR)(1031 + (y > 10)), nullptr, nullptr);
            ASSERT_TRUE(c->SubclassWindow(h));
            c->SetFont(&font);
            c->SetFaceFont(font);
            c->SetFaceBitmaps(IDB_COMBO_LEFT, IDB_COMBO_BUTTON, IDB_COMBO_MIDDLE);
            c->SetItemColors(RGB(255, 255, 200), RGB(0, 0, 0));
            c->SetFocusItemColors(0, 0);
            c->AddString("Player One");
            c->AddString("kyplayer");
            c->SetCurSel(0);
            y += 40;
        }
        Drain();
    }
    void TearDown() override
    {
        first.DestroyWindow();
        second.DestroyWindow();
        parent.DestroyWindow();
        g_nComboTextIndent = 0;
    }

    // The leftmost black pixel of the face text.
    static int TextLeft(const CapturedPixels& px)
    {
        for (int x = 0; x < px.width; ++x)
            for (int y = 0; y < 20 && y < px.height; ++y)
                if (px.At(x, y) == RGB(0, 0, 0)) return x;
        return -1;
    }
};

TEST(SkinComboFace, LayoutFromTheFontHeight)
{
    SkinComboFace f = LayoutSkinComboFace(CRect(0, 0, 200, 24), -12, 1, 17, 0);
    EXPECT_EQ(20, f.height);
    EXPECT_EQ(CRect(0, 0, 1, 20), f.left);
    EXPECT_EQ(CRect(183, 0, 200, 20), f.drop);
    EXPECT_EQ(CRect(1, 0, 183, 20), f.middle);
    EXPECT_EQ(2, f.text.left) << "left width + 1";
    SkinComboFace g = LayoutSkinComboFace(CRect(0, 0, 200, 24), 16, 6, 17, 7);
    EXPECT_EQ(24, g.height) << "a positive (cell) height counts the same";
    EXPECT_EQ(14, g.text.left) << "indent + left width + 1";
}

TEST_F(ComboWindow, FaceIsPaintedFromTheThreeBitmaps)
{
    CapturedPixels px = CaptureClient(first.m_hWnd);
    px.SaveBmp(KYZL_BUILD_DIR "\\skin_combo_face.bmp");
    const int w = first.GetClientWidth();
    CRect client;
    first.GetClientRect(&client);
    EXPECT_EQ(client.Width(), w);
    EXPECT_EQ(kLeft, px.At(0, 1));
    EXPECT_EQ(kLeft, px.At(kLeftWidth - 1, 1));
    EXPECT_EQ(kMiddle, px.At(kLeftWidth, 1));
    EXPECT_EQ(kMiddle, px.At(w - kDropWidth - 1, 1));
    EXPECT_EQ(kDrop, px.At(w - kDropWidth, 1));
    EXPECT_EQ(kDrop, px.At(w - 1, 1));
    // |-12| + 8 = 20 rows high.
    EXPECT_EQ(kMiddle, px.At(50, 19));
    if (px.height > 20) {
        EXPECT_NE(kMiddle, px.At(50, 20));
    }
    int left = TextLeft(px);
    EXPECT_GE(left, kLeftWidth + 1) << "the text starts after the left bitmap";
    EXPECT_LT(left, kLeftWidth + 1 + 4);
}

TEST_F(ComboWindow, FaceTakesTheProgramFont)
{
    CFont big;
    big.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
    // The combo's own font stays small; the program font is big.
    first.SetFaceFont(nullptr);
    g_sharedFont.SetHandle(big);
    CapturedPixels px = CaptureClient(first.m_hWnd);
    g_sharedFont.SetHandle(nullptr);
    // The combo is about 22 rows high with its own font: a face |-12| + 8 = 20 rows high would
    // leave its last rows bare, one |-20| + 8 = 28 rows high covers it.
    ASSERT_GT(px.height, 20);
    ASSERT_LT(px.height, 28);
    EXPECT_EQ(kMiddle, px.At(50, px.height - 1));
    int top = -1, bottom = -1;
    for (int y = 0; y < px.height; ++y)
        for (int x = kLeftWidth; x < 150; ++x)
            if (px.At(x, y) == RGB(0, 0, 0)) {
                if (top < 0) top = y;
                bottom = y;
            }
    EXPECT_GT(bottom - top, 12) << "the text is drawn in the big program font";
}

// Once any combo has repainted its open list, every combo's face text starts the left width + 1
// further right: the program has always drawn it so, and the tests keep it deliberate.
TEST_F(ComboWindow, RepaintedListShiftsEveryFaceText)
{
    int before = TextLeft(CaptureClient(second.m_hWnd));
    ASSERT_GE(before, 0);
    EXPECT_EQ(nullptr, first.GetDropListHandle());

    first.ShowDropDown(TRUE);
    Drain();
    ASSERT_NE(nullptr, first.GetDropListHandle()) << "learnt from WM_CTLCOLORLISTBOX";
    EXPECT_NE(first.m_hWnd, first.GetDropListHandle());
    EXPECT_EQ(0, g_nComboTextIndent) << "only a repaint of the list sets the indent";
    first.RedrawWindow();  // the face paint repaints the open list
    Drain();
    EXPECT_EQ(kLeftWidth + 1, g_nComboTextIndent);
    first.ShowDropDown(FALSE);
    Drain();

    int after = TextLeft(CaptureClient(second.m_hWnd));
    EXPECT_EQ(before + kLeftWidth + 1, after) << "the other combo's text moved too";
    // The list handle is forgotten when the combo goes.
    first.DestroyWindow();
    EXPECT_EQ(nullptr, first.GetDropListHandle());
}

TEST_F(ComboWindow, OpenListIsRepaintedInTheItemColours)
{
    first.ShowDropDown(TRUE);
    Drain();
    HWND list = first.GetDropListHandle();
    ASSERT_NE(nullptr, list);
    first.RedrawWindow();
    HDC dc = ::GetDC(list);
    RECT r;
    ::GetClientRect(list, &r);
    COLORREF corner = ::GetPixel(dc, r.right - 2, r.bottom - 2);
    ::ReleaseDC(list, dc);
    first.ShowDropDown(FALSE);
    if (corner == CLR_INVALID) GTEST_SKIP() << "the display driver keeps no pixels of the list";
    EXPECT_EQ(RGB(255, 255, 200), corner);
}

// The face bitmaps of the skin resources (the tests' skin: flat colours that name the bitmap;
// a one-pixel-wide bitmap is all "margin" colour).
TEST_F(ComboWindow, FaceFromTheSkinResources)
{
    CSkinComboBox plain;
    HWND h = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 100, 200, 120,
                               parent.m_hWnd, (HMENU)1033, nullptr, nullptr);
    ASSERT_TRUE(plain.SubclassWindow(h));
    plain.SetFaceFont(font);
    plain.SetFaceBitmaps(IDB_COMBO_LEFT, IDB_COMBO_BUTTON, IDB_COMBO_MIDDLE);
    CapturedPixels px = CaptureClient(plain.m_hWnd);
    const int w = plain.GetClientWidth();
    EXPECT_EQ(MarginColor(IDB_COMBO_LEFT), px.At(0, 5)) << "left end";
    EXPECT_EQ(MarginColor(IDB_COMBO_MIDDLE), px.At(40, 2)) << "middle";
    EXPECT_EQ(PlainColor(IDB_COMBO_BUTTON), px.At(w - 17, 5)) << "drop-down button";
    EXPECT_EQ(PlainColor(IDB_COMBO_BUTTON), px.At(w - 2, 5));
    EXPECT_EQ(MarginColor(IDB_COMBO_MIDDLE), px.At(w - 18, 5));
    plain.DestroyWindow();
}

TEST(SkinComboCreate, OwnerDrawnDropDownList)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "combo create", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CSkinComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN | 0x0C, CRect(5, 5, 200, 150), &parent, 1059));
    DWORD style = combo.GetStyle();
    EXPECT_EQ((DWORD)CBS_DROPDOWNLIST, style & 0x03);
    EXPECT_TRUE(style & CBS_OWNERDRAWVARIABLE);
    EXPECT_TRUE(style & CBS_HASSTRINGS);
    EXPECT_EQ(0u, style & 0x0Cu);
    combo.SetItemColors(RGB(255, 255, 255), RGB(0, 0, 0));
    combo.AddString("one");
    combo.AddString("two");
    combo.SetCurSel(1);
    combo.ShowDropDown(TRUE);
    Drain();
    combo.ShowDropDown(FALSE);
    Drain();
    CString text;
    combo.GetLBText(1, text);
    EXPECT_STREQ("two", text);
    combo.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
