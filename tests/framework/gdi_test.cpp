/*
 * Runs the GDI wrappers against real system objects and checks three things: which wrapper stands
 * for a handle, who deletes the handle, and what drawing leaves in the pixels. A handle held by a
 * wrapper maps back to that wrapper, while any other valid handle gets a temporary one that
 * belongs to the calling thread. AfxDeleteTempMaps frees these temporaries, so pointers to them
 * must not be used after it. Drawing tests paint on a memory canvas that starts white and put the
 * old object back before their own pen or font is destroyed.
 */
#include "framework/Gdi.h"
#include "framework/HandleMap.h"
#include "MemoryCanvas.h"
#include <gtest/gtest.h>
#include <functional>
#include <thread>

namespace {
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

using Canvas = testing_support::MemoryCanvas;

// The rightmost column that holds a pixel other than white within rows [y0, y1), or -1.
int RightmostInk(const Canvas& c, int y0, int y1)
{
    int right = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.At(x, y) != kWhite && x > right) right = x;
    return right;
}

// GetObjectType gives 0 for a handle that no longer names an object, so a deleted handle can be
// asked about without using it.
bool HandleIsAlive(HGDIOBJ h) { return GetObjectType(h) != 0; }
}

// ---------------------------------------------------------------------------------------------
// SelectObject hands back the previous object as a wrapper of its own kind.

struct SelectCase {
    const char* name;
    // The class that a temporary for the DC's own object must have.
    const CRuntimeClass* kind;
    // The OBJ_ value that asks GetCurrentObject for the same kind.
    UINT objType;
    std::function<bool(CGdiObject&)> make;  // creates one object of the kind into the wrapper
    // Returns an empty wrapper of the kind, which the caller owns and make then fills.
    std::function<CGdiObject*()> newWrapper;
};

class SelectKinds : public testing::TestWithParam<SelectCase> {};

TEST_P(SelectKinds, PreviousObjectComesBackTypedAndThenAsItsOwnWrapper)
{
    const SelectCase& c = GetParam();
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    std::unique_ptr<CGdiObject> a(c.newWrapper()), b(c.newWrapper());
    ASSERT_TRUE(c.make(*a));
    ASSERT_TRUE(c.make(*b));
    // A new memory DC already has an object of each tested kind selected, and this one must be
    // back at the end.
    HGDIOBJ before = GetCurrentObject(dc, c.objType);

    // The DC's own object is held by no wrapper: a temporary of the right class comes back.
    CGdiObject* old = dc.SelectObject(a.get());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_hObject, before);
    EXPECT_TRUE(old->IsKindOf(c.kind)) << old->GetRuntimeClass()->m_lpszClassName;
    EXPECT_NE(old, a.get());

    // An object held by a wrapper comes back as that very wrapper.
    EXPECT_EQ(dc.SelectObject(b.get()), a.get());
    // Puts the DC's own object back before a and b are destroyed, because GDI does not delete a
    // pen, font, brush or bitmap properly while a DC still uses it.
    EXPECT_EQ(dc.SelectObject(old), b.get());
    EXPECT_EQ(GetCurrentObject(dc, c.objType), before);
    // Comes last because old is a temporary and is gone after this call.
    AfxDeleteTempMaps();
}

// Any class other than the first three gives a CBrush, so a new kind in the table below needs its
// own line here.
static CGdiObject* NewOf(const CRuntimeClass* k)
{
    if (k == RUNTIME_CLASS(CBitmap)) return new CBitmap;
    if (k == RUNTIME_CLASS(CFont)) return new CFont;
    if (k == RUNTIME_CLASS(CPen)) return new CPen;
    return new CBrush;
}

// Each make casts to the concrete class. That holds because the test passes it only wrappers from
// newWrapper of the same case.
INSTANTIATE_TEST_SUITE_P(
    Gdi, SelectKinds,
    testing::Values(
        SelectCase{"Bitmap", RUNTIME_CLASS(CBitmap), OBJ_BITMAP,
                   [](CGdiObject& o) { return ((CBitmap&)o).CreateCompatibleBitmap(nullptr, 4, 4) != 0; },
                   [] { return NewOf(RUNTIME_CLASS(CBitmap)); }},
        SelectCase{"Font", RUNTIME_CLASS(CFont), OBJ_FONT,
                   [](CGdiObject& o) {
                       return ((CFont&)o).CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial") != 0;
                   },
                   [] { return NewOf(RUNTIME_CLASS(CFont)); }},
        SelectCase{"Pen", RUNTIME_CLASS(CPen), OBJ_PEN,
                   [](CGdiObject& o) { return ((CPen&)o).CreatePen(PS_SOLID, 1, kRed) != 0; },
                   [] { return NewOf(RUNTIME_CLASS(CPen)); }},
        SelectCase{"Brush", RUNTIME_CLASS(CBrush), OBJ_BRUSH,
                   [](CGdiObject& o) { return ((CBrush&)o).CreateSolidBrush(kBlue) != 0; },
                   [] { return NewOf(RUNTIME_CLASS(CBrush)); }}),
    [](const testing::TestParamInfo<SelectCase>& i) { return std::string(i.param.name); });

TEST(GdiSelect, NullOrEmptyArgumentsSelectNothing)
{
    Canvas canvas(4, 4);
    HGDIOBJ pen = GetCurrentObject(canvas.dc, OBJ_PEN);
    CPen empty;
    EXPECT_EQ(canvas.dc.SelectObject((CPen*)nullptr), nullptr);
    // A wrapper without a handle counts like a null pointer: the answer is null and the DC keeps
    // its pen.
    EXPECT_EQ(canvas.dc.SelectObject(&empty), nullptr);
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
}

// ---------------------------------------------------------------------------------------------
// Temporaries and permanent wrappers.

TEST(GdiTemporaries, SameWrapperUntilFreedAndFreeingKeepsTheHandle)
{
    // Both handles come straight from the system, so no wrapper owns them and the test has to
    // delete them itself.
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(font && dc);

    CFont* f = CFont::FromHandle(font);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(CFont::FromHandle(font), f);
    // The lookup goes by handle, so asking through the base class finds the same CFont.
    EXPECT_EQ(CGdiObject::FromHandle(font), f);
    EXPECT_TRUE(f->IsKindOf(RUNTIME_CLASS(CFont)));
    CDC* d = CDC::FromHandle(dc);
    EXPECT_EQ(CDC::FromHandle(dc), d);
    EXPECT_EQ(d->m_hDC, dc);

    // Another thread has temporaries of its own.
    CFont* other = nullptr;
    // The thread frees its own temporaries before it ends, so other is only compared and never
    // followed. The wrapper f still exists meanwhile, so the two addresses can only be equal if
    // both threads share one wrapper.
    std::thread([&] { other = CFont::FromHandle(font); AfxDeleteTempMaps(); }).join();
    EXPECT_NE(other, f);

    // From here on f and d point to freed wrappers, and only the raw handles are used.
    AfxDeleteTempMaps();
    // Both handles still work after their wrappers are gone.
    LOGFONTA lf = {};
    EXPECT_EQ(GetObjectA(font, sizeof lf, &lf), (int)sizeof lf);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_NE(SelectObject(dc, font), nullptr);
    EXPECT_EQ(GetObjectType(dc), (DWORD)OBJ_MEMDC);
    // The DC goes first because the font is still selected into it.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(font));
    // A null handle gives a null pointer, not a temporary that wraps nothing.
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
}

TEST(GdiTemporaries, HeldHandleMapsToItsWrapperUntilDetached)
{
    CBrush brush(kRed);
    HGDIOBJ h = brush.m_hObject;
    EXPECT_EQ(CGdiObject::FromHandle(h), &brush);
    // Detach also ends the link from the handle to brush, so the next lookup has to make a
    // temporary.
    EXPECT_EQ(brush.Detach(), h);
    CGdiObject* temp = CGdiObject::FromHandle(h);
    EXPECT_NE(temp, &brush);
    // The base class was asked and no kind was named, so the class must have been found from the
    // handle itself.
    EXPECT_TRUE(temp->IsKindOf(RUNTIME_CLASS(CBrush)));
    AfxDeleteTempMaps();
    EXPECT_TRUE(HandleIsAlive(h));
    // Neither brush, which gave the handle up, nor the freed temporary deletes it, so the test
    // does.
    EXPECT_TRUE(DeleteObject(h));

    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    EXPECT_EQ(CDC::FromHandle(mem.m_hDC), &mem);
}

// ---------------------------------------------------------------------------------------------
// Ownership: a wrapper deletes what it holds, never what it gave up; a second handle is refused.

struct OwnCase {
    const char* name;
    // The caller owns the wrapper that comes back.
    std::function<CGdiObject*()> make;  // a wrapper holding a fresh object
    std::function<HGDIOBJ()> raw;       // a fresh object of the same kind, held by nobody
};

class GdiOwnership : public testing::TestWithParam<OwnCase> {};

TEST_P(GdiOwnership, DeletedWithTheWrapperUnlessDetached)
{
    const OwnCase& c = GetParam();
    // Declared outside the block so that the handles can be checked after both wrappers are gone.
    HGDIOBJ kept, deleted;
    {
        std::unique_ptr<CGdiObject> a(c.make()), b(c.make());
        ASSERT_TRUE(a->m_hObject && b->m_hObject);
        deleted = a->m_hObject;
        // b is empty after this, which lets it take extra further down.
        kept = b->Detach();
        EXPECT_EQ(b->m_hObject, nullptr);

        // A wrapper that holds a handle refuses another one and keeps its own.
        HGDIOBJ extra = c.raw();
        EXPECT_FALSE(a->Attach(extra));
        // Had a taken extra, its first handle would have been lost and would still be alive after
        // the block.
        EXPECT_EQ(a->m_hObject, deleted);
        EXPECT_TRUE(b->Attach(extra));  // an empty one takes it (and deletes it later)
    }
    EXPECT_FALSE(HandleIsAlive(deleted));
    EXPECT_TRUE(HandleIsAlive(kept));
    // Nobody holds the detached handle any more, so it is deleted by hand.
    EXPECT_TRUE(DeleteObject(kept));
}

INSTANTIATE_TEST_SUITE_P(
    Gdi, GdiOwnership,
    testing::Values(
        OwnCase{"Brush", [] { return (CGdiObject*)new CBrush(kRed); }, [] { return (HGDIOBJ)CreateSolidBrush(kBlue); }},
        OwnCase{"Pen", [] { return (CGdiObject*)new CPen(PS_SOLID, 2, kRed); }, [] { return (HGDIOBJ)CreatePen(PS_DOT, 1, kBlue); }},
        OwnCase{"Font",
                [] {
                    auto* f = new CFont;
                    LOGFONTA lf = {};
                    lf.lfHeight = -11;
                    lstrcpyA(lf.lfFaceName, "Arial");
                    f->CreateFontIndirect(&lf);
                    return (CGdiObject*)f;
                },
                [] { return (HGDIOBJ)CreateFontA(-9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"); }},
        OwnCase{"Bitmap",
                [] {
                    auto* b = new CBitmap;
                    // No pixel data is passed, so the contents are undefined. The test looks only
                    // at the handle.
                    b->CreateBitmap(8, 8, 1, 32, nullptr);
                    return (CGdiObject*)b;
                },
                [] { return (HGDIOBJ)CreateBitmap(2, 2, 1, 1, nullptr); }},
        OwnCase{"Region",
                [] {
                    auto* r = new CRgn;
                    r->CreateRectRgn(0, 0, 5, 5);
                    return (CGdiObject*)r;
                },
                [] { return (HGDIOBJ)CreateRectRgn(1, 1, 2, 2); }},
        OwnCase{"Palette",
                [] {
                    // LOGPALETTE has room for one entry. The array right behind it holds the
                    // second, to match the count of 2.
                    struct { LOGPALETTE lp; PALETTEENTRY more[1]; } pal = {{0x300, 2, {{255, 0, 0, 0}}}, {{0, 0, 255, 0}}};
                    auto* p = new CPalette;
                    p->CreatePalette(&pal.lp);
                    return (CGdiObject*)p;
                },
                [] {
                    // One entry fits into the structure itself, so no extra array is needed.
                    LOGPALETTE lp = {0x300, 1, {{1, 2, 3, 0}}};
                    return (HGDIOBJ)CreatePalette(&lp);
                }}),
    [](const testing::TestParamInfo<OwnCase>& i) { return std::string(i.param.name); });

TEST(GdiOwnership, CreatingIntoAFullWrapperFailsAndKeepsTheFirst)
{
    CBrush b(kRed);
    HGDIOBJ first = b.m_hObject;
    EXPECT_FALSE(b.CreateSolidBrush(kBlue));
    EXPECT_EQ(b.m_hObject, first);
    LOGBRUSH lb = {};
    // Reading the colour back shows that the handle still names the red brush.
    b.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, kRed);
}

TEST(GdiOwnership, DCsMadeByTheWrapperAreDeletedAttachedOnesAreNot)
{
    // Set inside the block and checked after it, when own has been destroyed.
    HDC made;
    HDC foreign = CreateCompatibleDC(nullptr);
    {
        CDC own, attached;
        ASSERT_TRUE(own.CreateCompatibleDC(nullptr));
        EXPECT_FALSE(own.CreateCompatibleDC(nullptr));  // already holds one
        made = own.m_hDC;
        ASSERT_TRUE(attached.Attach(foreign));
        // attached already holds foreign and refuses a second DC, so made keeps own as its single
        // owner.
        EXPECT_FALSE(attached.Attach(made));
    }
    EXPECT_EQ(GetObjectType(made), 0u);
    EXPECT_EQ(GetObjectType(foreign), (DWORD)OBJ_MEMDC);
    EXPECT_EQ(CDC::FromHandle(foreign)->m_hDC, foreign);  // a temporary now
    AfxDeleteTempMaps();
    // The attached DC outlived its wrapper and still belongs to the test, which deletes it once
    // the temporary is gone.
    EXPECT_TRUE(DeleteDC(foreign));
}

// ---------------------------------------------------------------------------------------------
// Palettes.

TEST(GdiPalette, EmptyPaletteSelectsNothingAndDoesNotFail)
{
    Canvas canvas(4, 4);
    HGDIOBJ current = GetCurrentObject(canvas.dc, OBJ_PAL);
    CPalette empty;
    // An empty palette changes nothing, yet the answer is the current palette and not null. Code
    // that selects, draws and selects the old one back therefore works without a special case.
    CPalette* old = canvas.dc.SelectPalette(&empty, FALSE);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_hObject, current);
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PAL), current);
    EXPECT_NE(canvas.dc.RealizePalette(), GDI_ERROR);
    // Selecting the answer back is harmless as well.
    EXPECT_EQ(canvas.dc.SelectPalette(old, FALSE)->m_hObject, current);

    // The array behind LOGPALETTE holds the second of the two announced entries.
    struct { LOGPALETTE lp; PALETTEENTRY more[1]; } data = {{0x300, 2, {{255, 0, 0, 0}}}, {{0, 255, 0, 0}}};
    CPalette real;
    ASSERT_TRUE(real.CreatePalette(&data.lp));
    EXPECT_EQ(real.GetEntryCount(), 2);
    CPalette* prev = canvas.dc.SelectPalette(&real, FALSE);
    ASSERT_NE(prev, nullptr);
    EXPECT_EQ(prev->m_hObject, current);
    // Takes real out of the DC before it is destroyed, and shows that a held palette comes back as
    // its own wrapper.
    EXPECT_EQ(canvas.dc.SelectPalette(prev, FALSE), &real);
    AfxDeleteTempMaps();
}

// ---------------------------------------------------------------------------------------------
// Drawing into a memory DC, read back pixel by pixel.

TEST(GdiDrawing, CompatibleBitmapForNoDCHasTheScreenDepth)
{
    CBitmap b;
    ASSERT_TRUE(b.CreateCompatibleBitmap(nullptr, 3, 2));
    BITMAP bm = {};
    ASSERT_TRUE(b.GetBitmap(&bm));
    CClientDC screen(nullptr);
    // Depth is compared as bits times planes, because a device may divide it between the two.
    EXPECT_EQ(bm.bmBitsPixel * bm.bmPlanes, screen.GetDeviceCaps(BITSPIXEL) * screen.GetDeviceCaps(PLANES));
    EXPECT_EQ(b.GetSize(), CSize(3, 2));
}

TEST(GdiDrawing, FillSolidRectFillsExactlyAndKeepsTheBackgroundColour)
{
    Canvas c(20, 20);
    // Set to a colour other than the fill, so that a fill that left red behind as the background
    // colour would show.
    c.dc.SetBkColor(kBlue);
    // Right and bottom are left out: the fill covers columns 5 to 9 and rows 5 to 7, so (9, 7) is
    // the last red pixel.
    c.dc.FillSolidRect(CRect(5, 5, 10, 8), kRed);
    EXPECT_EQ(c.dc.GetBkColor(), kBlue);
    EXPECT_EQ(c.dc.GetPixel(5, 5), kRed);
    EXPECT_EQ(c.dc.GetPixel(9, 7), kRed);
    EXPECT_EQ(c.dc.GetPixel(10, 7), kWhite);
    EXPECT_EQ(c.dc.GetPixel(9, 8), kWhite);
    EXPECT_EQ(c.dc.GetPixel(4, 5), kWhite);

    // The last column and row of this rectangle are 17, so the checks at 17 hit the right and
    // bottom edges. The inside stays as it was.
    c.dc.Draw3dRect(CRect(12, 12, 18, 18), kRed, kBlue);
    EXPECT_EQ(c.dc.GetPixel(12, 12), kRed);
    EXPECT_EQ(c.dc.GetPixel(16, 12), kRed);   // top edge
    EXPECT_EQ(c.dc.GetPixel(17, 12), kBlue);  // top-right corner belongs to the right edge
    EXPECT_EQ(c.dc.GetPixel(12, 17), kBlue);  // bottom-left corner belongs to the bottom edge
    EXPECT_EQ(c.dc.GetPixel(14, 14), kWhite);
}

TEST(GdiDrawing, LineToLeavesOutTheEndPoint)
{
    Canvas c(20, 4);
    CPen pen(PS_SOLID, 1, kRed);
    CPen* old = c.dc.SelectObject(&pen);
    c.dc.MoveTo(2, 1);
    EXPECT_TRUE(c.dc.LineTo(12, 1));
    // The position moves to the end point although that pixel is not painted, so a following line
    // would start there without painting it twice.
    EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(12, 1));
    // The pen is destroyed before the canvas, so it has to leave the DC here.
    c.dc.SelectObject(old);
    EXPECT_EQ(c.dc.GetPixel(2, 1), kRed);
    EXPECT_EQ(c.dc.GetPixel(11, 1), kRed);
    EXPECT_EQ(c.dc.GetPixel(12, 1), kWhite);
}

TEST(GdiDrawing, BitBltAndRasterOperationsWithoutSource)
{
    Canvas src(10, 10), dst(10, 10);
    // Columns 0 to 4 become red and 5 to 9 stay white, which puts the border to look for after the
    // copy between 4 and 5.
    src.dc.FillSolidRect(0, 0, 5, 10, kRed);
    EXPECT_TRUE(dst.dc.BitBlt(0, 0, 10, 10, &src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.dc.GetPixel(4, 3), kRed);
    EXPECT_EQ(dst.dc.GetPixel(5, 3), kWhite);
    // BLACKNESS and WHITENESS do not read a source, so a null source DC has to be accepted.
    EXPECT_TRUE(dst.dc.BitBlt(0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(dst.dc.GetPixel(1, 1), kBlack);
    EXPECT_TRUE(dst.dc.BitBlt(0, 0, 1, 1, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(dst.dc.GetPixel(0, 0), kWhite);
    // The white fill covered one pixel only, so its neighbour is still black.
    EXPECT_EQ(dst.dc.GetPixel(1, 1), kBlack);
}

class StretchModes : public testing::TestWithParam<int> {};

TEST_P(StretchModes, StretchPutsEachSourcePartWhereItBelongs)
{
    // Source 4x2: left half red, right half blue. Enlarged into 8x4 at (2, 1) and, from its
    // right half only, into 2x2 at (12, 1). (Halftone may blend the pixels next to the seam.)
    Canvas src(4, 2), dst(16, 6);
    src.dc.FillSolidRect(0, 0, 2, 2, kRed);
    src.dc.FillSolidRect(2, 0, 2, 2, kBlue);
    // The call returns the previous mode, and 0 means failure.
    EXPECT_NE(dst.dc.SetStretchBltMode(GetParam()), 0);
    EXPECT_EQ(dst.dc.GetStretchBltMode(), GetParam());
    // Windows asks for the brush origin to be set again after HALFTONE is chosen, or the brushes
    // may be misaligned.
    dst.dc.SetBrushOrg(0, 0);
    // Both directions are doubled. Source columns 0 and 1 land on 2 to 5, columns 2 and 3 on 6 to
    // 9, and the rows on 1 to 4. The seam lies between 5 and 6, and the points checked below keep
    // clear of it.
    EXPECT_TRUE(dst.dc.StretchBlt(2, 1, 8, 4, &src.dc, 0, 0, 4, 2, SRCCOPY));
    // Starts at source column 2, so a stretch that ignored the source offset would paint red here.
    EXPECT_TRUE(dst.dc.StretchBlt(12, 1, 2, 2, &src.dc, 2, 0, 2, 2, SRCCOPY));
    struct { int x, y; COLORREF c; } expect[] = {
        {2, 1, kRed}, {3, 4, kRed}, {8, 1, kBlue}, {9, 4, kBlue},  // enlarged halves
        {1, 1, kWhite}, {10, 1, kWhite}, {2, 0, kWhite}, {2, 5, kWhite},  // just outside
        {12, 1, kBlue}, {13, 2, kBlue}, {14, 1, kWhite},  // the right half alone
    };
    for (auto& e : expect) EXPECT_EQ(dst.dc.GetPixel(e.x, e.y), e.c) << e.x << "," << e.y;
}

INSTANTIATE_TEST_SUITE_P(Gdi, StretchModes, testing::Values(COLORONCOLOR, HALFTONE),
                         [](const testing::TestParamInfo<int>& i) {
                             return std::string(i.param == HALFTONE ? "Halftone" : "ColorOnColor");
                         });

struct EllipsisCase {
    const char* name;
    UINT format;
    bool spills;  // ink beyond the rectangle's right edge
};

class DrawTextFormats : public testing::TestWithParam<EllipsisCase> {};

TEST_P(DrawTextFormats, EndEllipsisKeepsLongTextInsideAndTheStringIntact)
{
    // Much wider than the 80-pixel text rectangle, so that text running past it still lands on the
    // canvas and can be measured.
    Canvas c(300, 24);
    CFont font;
    ASSERT_TRUE(font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    CFont* old = c.dc.SelectObject(&font);
    c.dc.SetTextColor(kBlack);
    c.dc.SetBkMode(TRANSPARENT);
    const CString text = "C:\\Music\\A rather long folder name\\and more\\song.mp3";
    const CString copy = text;
    CRect r(0, 2, 80, 22);
    c.dc.DrawText(text, r, GetParam().format);
    c.dc.SelectObject(old);
    // DT_MODIFYSTRING lets the system write the shortened text into the buffer it gets, but the
    // caller's const string must read the same afterwards.
    EXPECT_EQ(text, copy);
    EXPECT_EQ(text.GetLength(), copy.GetLength());
    int right = RightmostInk(c, 0, c.h);
    EXPECT_GT(right, 20);  // something was drawn
    // DT_NOCLIP is set in every case, so only the ellipsis can keep the text inside. Column 79 is
    // the last one within the rectangle, and ink at 80 or beyond counts as spilled.
    if (GetParam().spills) EXPECT_GE(right, r.right);
    else EXPECT_LT(right, r.right);
}

INSTANTIATE_TEST_SUITE_P(
    Gdi, DrawTextFormats,
    testing::Values(
        EllipsisCase{"NoClipSpills", DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP, true},
        EllipsisCase{"EndEllipsis", DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS, false},
        EllipsisCase{"EndEllipsisModifyString",
                     DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS | DT_MODIFYSTRING, false},
        EllipsisCase{"PathEllipsis", DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_PATH_ELLIPSIS, false}),
    [](const testing::TestParamInfo<EllipsisCase>& i) { return std::string(i.param.name); });

TEST(GdiDrawing, TextExtentGrowsWithTheText)
{
    Canvas c(10, 10);
    CFont font;
    ASSERT_TRUE(font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    CFont* old = c.dc.SelectObject(&font);
    CSize one = c.dc.GetTextExtent("M", 1);
    CSize three = c.dc.GetTextExtent(CString("MMM"));
    // Only the first 3 of the 6 letters are measured, so the width must equal that of "MMM".
    CSize prefix = c.dc.GetTextExtent("MMMMMM", 3);
    TEXTMETRICA tm = {};
    // Read while the font is still selected, because the metrics describe the DC's current font.
    EXPECT_TRUE(c.dc.GetTextMetrics(&tm));
    c.dc.SelectObject(old);
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(three.cx, prefix.cx);
    // One pixel of slack is allowed against three times the width of a single letter.
    EXPECT_GE(three.cx, 3 * one.cx - 1);
    EXPECT_EQ(three.cy, tm.tmHeight);
}

// ---------------------------------------------------------------------------------------------
// Regions.

namespace {
// Packs a region header and the rectangles into one block. The announced count is passed
// separately so that a test can make the header disagree with the data. The bounds are fixed and
// fit the two rectangles used below.
std::vector<BYTE> RegionData(const std::vector<RECT>& rects, DWORD announced)
{
    std::vector<BYTE> bytes(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATA* d = (RGNDATA*)bytes.data();
    d->rdh.dwSize = sizeof(RGNDATAHEADER);
    d->rdh.iType = RDH_RECTANGLES;
    d->rdh.nCount = announced;
    d->rdh.rcBound = {0, 0, 40, 30};
    memcpy(d->Buffer, rects.data(), rects.size() * sizeof(RECT));
    return bytes;
}
}

TEST(GdiRegion, CreateFromDataBuildsTheShapeAndRefusesShortData)
{
    // An L shape: a bar 40 wide and 10 high, and below it a block 20 wide that reaches down to row
    // 29.
    std::vector<RECT> rects = {{0, 0, 40, 10}, {0, 10, 20, 30}};
    auto good = RegionData(rects, 2);
    CRgn r;
    ASSERT_TRUE(r.CreateFromData(nullptr, (int)good.size(), (const RGNDATA*)good.data()));
    EXPECT_TRUE(r.PtInRegion(39, 0));
    EXPECT_TRUE(r.PtInRegion(19, 29));
    EXPECT_FALSE(r.PtInRegion(30, 20));  // the notch
    CRect box;
    EXPECT_EQ(r.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 40, 30));
    // With no buffer the call returns the size it needs: a header of 32 bytes and two rectangles
    // of 16 make 64.
    EXPECT_EQ(r.GetRegionData(nullptr, 0), (int)good.size());

    // bytes is the size told to CreateFromData and may be smaller than the data really is.
    struct Bad { const char* name; std::vector<BYTE> data; int bytes; };
    // Three rectangles would need 80 bytes, but only 64 are there.
    auto overCount = RegionData(rects, 3);
    // 0x40000000 rectangles of 16 bytes make 0x400000000, whose low 32 bits are 0. A size worked
    // out in 32 bits would shrink to the header alone and seem to fit.
    auto huge = RegionData(rects, 0x40000000);
    Bad bad[] = {
        {"short by one byte", good, (int)good.size() - 1},
        {"header only", good, (int)sizeof(RGNDATAHEADER) - 1},
        {"more rectangles announced than given", overCount, (int)overCount.size()},
        {"count that overflows 32 bits", huge, (int)huge.size()},
    };
    for (const Bad& b : bad) {
        CRgn x;
        EXPECT_FALSE(x.CreateFromData(nullptr, b.bytes, (const RGNDATA*)b.data.data())) << b.name;
        // A refused create leaves the wrapper empty.
        EXPECT_EQ(x.m_hObject, nullptr) << b.name;
    }
    EXPECT_FALSE(r.CreateFromData(nullptr, (int)good.size(), (const RGNDATA*)good.data()));  // full
}

TEST(GdiRegion, CombineXorAndClipping)
{
    CRgn a, b, x;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 0, 15, 10);
    // CombineRgn writes into a region that already exists, so the target starts as an empty
    // rectangle.
    x.CreateRectRgn(0, 0, 0, 0);
    // a covers columns 0 to 9 and b columns 5 to 14. XOR drops the shared 5 to 9 and leaves two
    // separate pieces.
    EXPECT_EQ(x.CombineRgn(&a, &b, RGN_XOR), COMPLEXREGION);
    EXPECT_TRUE(x.PtInRegion(2, 2));
    EXPECT_FALSE(x.PtInRegion(7, 2));
    EXPECT_TRUE(x.PtInRegion(12, 2));
    CRgn unset;
    // unset holds no region to write into, so the call reports ERROR.
    EXPECT_EQ(unset.CombineRgn(&a, &b, RGN_OR), ERROR);

    // As a clipping region: painting outside it leaves the canvas alone.
    Canvas c(20, 10);
    // The DC clips with a copy of the region, so x stays free for its wrapper to delete.
    EXPECT_NE(c.dc.SelectClipRgn(&x), ERROR);
    c.dc.FillSolidRect(0, 0, 20, 10, kRed);
    EXPECT_EQ(c.dc.GetPixel(2, 2), kRed);
    EXPECT_EQ(c.dc.GetPixel(7, 2), kWhite);
    // Null removes the clipping. Without this, the next call would cut from the XOR shape and not
    // from the whole canvas.
    c.dc.SelectClipRgn(nullptr);
    c.dc.ExcludeClipRect(0, 0, 10, 10);
    c.dc.FillSolidRect(0, 0, 20, 10, kBlue);
    // Column 7 lay outside the clipping in both fills, so it is still white.
    EXPECT_EQ(c.dc.GetPixel(7, 2), kWhite);
    EXPECT_EQ(c.dc.GetPixel(12, 2), kBlue);
    CRect clip;
    c.dc.GetClipBox(&clip);
    // With the left half excluded, columns 10 to 19 remain, and the box gives its right edge as 20
    // because that edge is left out.
    EXPECT_EQ(clip, CRect(10, 0, 20, 10));
}
