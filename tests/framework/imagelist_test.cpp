/*
 * Builds small bitmaps in known colours, puts them in an image list and checks the result by
 * reading single pixels from an in-memory canvas. MakeStrip paints the input, and the canvases
 * start out blue, so a blue pixel means that the list drew nothing there. The ownership test
 * instead keeps raw bitmap handles from GetImageInfo and asks GDI whether they still exist once a
 * wrapper is gone. The drag test needs its calls in order: begin, enter, move, leave, end.
 */
#include "framework/ImageList.h"
#include "framework/HandleMap.h"
#include "MemoryCanvas.h"
#include <gtest/gtest.h>

namespace {
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);

using Canvas = testing_support::MemoryCanvas;

// A strip of 16x16 images: each a frame of `frame` around a 8x8 centre of `centre`.
void MakeStrip(CBitmap& out, const std::vector<std::pair<COLORREF, COLORREF>>& images)
{
    // The strip's width decides how many images Add stores: two pairs give 32 pixels, which a list
    // of 16-pixel images takes as two.
    int w = 16 * (int)images.size();
    Canvas c(w, 16, kBlack);
    for (size_t i = 0; i < images.size(); ++i) {
        c.dc.FillSolidRect((int)i * 16, 0, 16, 16, images[i].first);
        // The centre covers 4 to 11 in both directions of its image, so (3, 3) is still frame and
        // (8, 8) is centre.
        c.dc.FillSolidRect((int)i * 16 + 4, 4, 8, 8, images[i].second);
    }
    c.Release();
    // Detach gives up the handle without deleting it, so the bitmap outlives the local canvas and
    // out becomes its owner.
    out.Attach(c.bmp.Detach());
}

// GetObjectType returns 0 for a handle that no longer names an object, so a deleted bitmap
// compares unequal.
bool BitmapAlive(HBITMAP h) { return GetObjectType(h) == OBJ_BITMAP; }
}

struct MaskCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    UINT flags;
    COLORREF mask;
};

class MaskedAdd : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskedAdd, MaskColourDrawsTransparentAndTheSourceKeepsItsColours)
{
    const MaskCase& m = GetParam();
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, m.flags, 2, 2));
    CBitmap strip;
    // Image 0 has its centre in the mask colour; image 1 has no such pixel and must stay opaque
    // under the same mask.
    MakeStrip(strip, {{kRed, m.mask}, {kGreen, kGreen}});
    // The result is the index of the first image added, not the number added.
    EXPECT_EQ(list.Add(&strip, m.mask), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list.GetSafeHandle(), &cx, &cy));
    EXPECT_EQ(cx, 16);

    Canvas c(40, 20, kBlue);
    // Drawn at (2, 2), canvas point (9, 9) is image point (7, 7), in the centre. Image 1 starts at
    // x 20, so (25, 10) is its point (5, 8).
    EXPECT_TRUE(list.Draw(&c.dc, 0, CPoint(2, 2), ILD_TRANSPARENT));
    EXPECT_TRUE(list.Draw(&c.dc, 1, CPoint(20, 2), ILD_TRANSPARENT));
    EXPECT_EQ(c.At(3, 3), kRed);     // frame
    EXPECT_EQ(c.At(9, 9), kBlue);    // masked centre shows the canvas
    EXPECT_EQ(c.At(25, 10), kGreen); // nothing masked in image 1
    EXPECT_EQ(c.At(1, 1), kBlue);    // outside

    // The caller's strip still has its mask-coloured centre.
    CDC src;
    src.CreateCompatibleDC(nullptr);
    CGdiObject* old = src.SelectObject(&strip);
    EXPECT_EQ(src.GetPixel(8, 8), m.mask);
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    src.SelectObject(old);
}

INSTANTIATE_TEST_SUITE_P(
    ImageList, MaskedAdd,
    testing::Values(MaskCase{"Colour24WhiteMask", ILC_COLOR24 | ILC_MASK, kWhite},
                    MaskCase{"Colour24BlackMask", ILC_COLOR24 | ILC_MASK, kBlack},
                    MaskCase{"Colour32WhiteMask", ILC_COLOR32 | ILC_MASK, kWhite},
                    MaskCase{"Colour32BlackMask", ILC_COLOR32 | ILC_MASK, kBlack}),
    [](const testing::TestParamInfo<MaskCase>& i) { return std::string(i.param.name); });

TEST(ImageList, MaskBitmapAndReplace)
{
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    CBitmap image, mask;
    MakeStrip(image, {{kRed, kRed}});
    // Monochrome mask: set bits (white) are transparent; here the left half.
    ASSERT_TRUE(mask.CreateBitmap(16, 16, 1, 1, nullptr));
    {
        CDC m;
        m.CreateCompatibleDC(nullptr);
        CGdiObject* old = m.SelectObject(&mask);
        // CreateBitmap got no initial bits, so the contents are undefined until the whole mask is
        // cleared to opaque.
        m.PatBlt(0, 0, 16, 16, BLACKNESS);
        m.PatBlt(0, 0, 8, 16, WHITENESS);
        m.SelectObject(old);
    }
    EXPECT_EQ(list.Add(&image, &mask), 0);
    Canvas c(20, 20, kBlue);
    list.Draw(&c.dc, 0, CPoint(0, 0), ILD_TRANSPARENT);
    EXPECT_EQ(c.At(3, 3), kBlue);
    EXPECT_EQ(c.At(12, 3), kRed);

    // Replace the image and its mask (now opaque but for the right half); the count stays.
    CBitmap yellow, mask2;
    MakeStrip(yellow, {{kYellow, kGreen}});
    ASSERT_TRUE(mask2.CreateBitmap(16, 16, 1, 1, nullptr));
    {
        CDC m;
        m.CreateCompatibleDC(nullptr);
        CGdiObject* old = m.SelectObject(&mask2);
        m.PatBlt(0, 0, 16, 16, BLACKNESS);
        // Only columns 12 to 15 turn transparent: (8, 8) keeps its green centre while (13, 1)
        // shows the canvas.
        m.PatBlt(12, 0, 4, 16, WHITENESS);
        m.SelectObject(old);
    }
    EXPECT_TRUE(list.Replace(0, &yellow, &mask2));
    EXPECT_EQ(list.GetImageCount(), 1);
    Canvas d(20, 20, kBlue);
    // The list's background colour was never set, so ILD_NORMAL also leaves masked pixels undrawn.
    list.Draw(&d.dc, 0, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(d.At(1, 1), kYellow);
    EXPECT_EQ(d.At(8, 8), kGreen);
    EXPECT_EQ(d.At(13, 1), kBlue);
    EXPECT_FALSE(list.Replace(5, &yellow, nullptr));  // no such image
    EXPECT_EQ(list.Add((CBitmap*)nullptr, kWhite), -1);
}

TEST(ImageList, PartialWidthDrawShowsOnlyTheLeftPart)
{
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24, 1, 1));
    CBitmap strip;
    MakeStrip(strip, {{kRed, kGreen}});
    ASSERT_EQ(list.Add(&strip, (CBitmap*)nullptr), 0);

    Canvas c(40, 20, kBlue);
    // Six columns starting at x 10 cover x 10 to 15. Drawn in full, the image would reach x 25,
    // which is why that pixel is checked too.
    EXPECT_TRUE(list.DrawIndirect(&c.dc, 0, CPoint(10, 2), CSize(6, 16), CPoint(0, 0)));
    EXPECT_EQ(c.At(10, 3), kRed);
    EXPECT_EQ(c.At(15, 8), kGreen);  // x 5 of the image: in the centre
    EXPECT_EQ(c.At(16, 8), kBlue);   // past the 6 drawn columns
    EXPECT_EQ(c.At(25, 3), kBlue);

    Canvas d(40, 20, kBlue);
    // The same width limit through DrawEx: from x 0, column 5 is the last one drawn and column 6
    // stays blue.
    EXPECT_TRUE(list.DrawEx(&d.dc, 0, CPoint(0, 0), CSize(6, 16), CLR_NONE, CLR_NONE, ILD_NORMAL));
    EXPECT_EQ(d.At(5, 8), kGreen);
    EXPECT_EQ(d.At(6, 8), kBlue);
}

TEST(ImageList, OwnedListIsDestroyedWithItsWrapperDetachedOneIsNot)
{
    // Declared outside the block so that the bitmap handles can still be tested after both
    // wrappers are destroyed.
    IMAGEINFO ownedInfo = {}, keptInfo = {};
    HIMAGELIST kept;
    {
        CImageList owned, other;
        ASSERT_TRUE(owned.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
        ASSERT_TRUE(other.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
        CBitmap strip;
        MakeStrip(strip, {{kRed, kGreen}});
        owned.Add(&strip, kGreen);
        other.Add(&strip, kGreen);
        ASSERT_TRUE(owned.GetImageInfo(0, &ownedInfo));
        ASSERT_TRUE(other.GetImageInfo(0, &keptInfo));
        // A wrapper that holds a list refuses both Create and Attach; accepting either would lose
        // the list it has to destroy.
        EXPECT_FALSE(owned.Create(8, 8, ILC_COLOR24, 1, 1));  // already holds one
        EXPECT_FALSE(owned.Attach(other.m_hImageList));
        EXPECT_EQ(CImageList::FromHandle(owned.m_hImageList), &owned);
        // From here the list belongs to the test, which has to destroy it through another wrapper.
        kept = other.Detach();
        EXPECT_EQ(other.GetSafeHandle(), nullptr);
    }
    // The list's own bitmaps go with it.
    EXPECT_FALSE(BitmapAlive(ownedInfo.hbmImage));
    EXPECT_TRUE(BitmapAlive(keptInfo.hbmImage));
    EXPECT_EQ(ImageList_GetImageCount(kept), 1);

    // A temporary wrapper for the detached list: stable, and freeing it keeps the list.
    CImageList* t = CImageList::FromHandle(kept);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(CImageList::FromHandle(kept), t);
    EXPECT_EQ(t->GetImageCount(), 1);
    // This frees the temporary wrapper, so t must not be used afterwards; the list behind it stays
    // alive.
    AfxDeleteTempMaps();
    EXPECT_TRUE(BitmapAlive(keptInfo.hbmImage));

    CImageList again;
    // Attach makes this wrapper the owner, so DeleteImageList destroys the list. The second call
    // finds nothing left to destroy and reports FALSE.
    EXPECT_TRUE(again.Attach(kept));
    EXPECT_TRUE(again.DeleteImageList());
    EXPECT_FALSE(BitmapAlive(keptInfo.hbmImage));
    EXPECT_FALSE(again.DeleteImageList());
}

TEST(ImageList, DragSequenceOnTheDesktop)
{
    // A bare m_hWnd member is all that DragEnter and DragLeave need here, so no real window object
    // is wrapped around the desktop.
    struct FakeWindow { HWND m_hWnd; } desktop{GetDesktopWindow()};
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    CBitmap strip;
    MakeStrip(strip, {{kRed, kGreen}});
    list.Add(&strip, kGreen);

    ASSERT_TRUE(list.BeginDrag(0, CPoint(-10, -14)));
    EXPECT_TRUE(CImageList::DragEnter(&desktop, CPoint(100, 100)));
    EXPECT_TRUE(CImageList::DragMove(CPoint(120, 110)));
    EXPECT_TRUE(CImageList::DragShowNolock(FALSE));
    EXPECT_TRUE(CImageList::DragShowNolock(TRUE));
    POINT p = {}, hot = {};
    CImageList* dragged = CImageList::GetDragImage(&p, &hot);
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->GetImageCount(), 1);
    EXPECT_TRUE(CImageList::DragLeave(&desktop));
    CImageList::EndDrag();
    AfxDeleteTempMaps();
    // The drag works on an image of its own, so ending it and freeing the temporary wrappers
    // leaves the source list as it was.
    EXPECT_EQ(list.GetImageCount(), 1);
}
