// The check list gives back what its check boxes took: made and destroyed again and again, with
// its image lists shared as the configuration panel makes its lists (the panel keeps the row
// icons), the process holds no more GDI objects than before.
#include "controls/CheckListCtrl.h"
#include "framework/ImageList.h"
#include "tools/ResourceCounts.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace {

TEST(CheckListResources, TheCheckBoxImagesGoWithTheList)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxChildWndClass(), "host", WS_OVERLAPPEDWINDOW, 50, 50, 300, 300, nullptr, nullptr));
    CImageList icons;  // the owner's, shared by every list
    icons.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    auto makeAndDestroy = [&] {
        CCheckListCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS, CRect(0, 0, 260, 240), &host, 100));
        list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        list.SetImageList(&icons, LVSIL_SMALL);
        list.InsertColumn(0, "Extension", LVCFMT_LEFT, 100);
        list.InsertItem(0, "MP3");
        list.SetCheck(0, TRUE);
        list.UpdateWindow();
        list.DestroyWindow();
    };
    makeAndDestroy();  // whatever is made once for good (class data, caches) made now
    const long before = health::CountResources().gdi;
    for (int i = 0; i < 30; ++i) makeAndDestroy();
    // Each list's check box images were a DC, a bitmap and two brushes: 120 objects for 30.
    EXPECT_LE(health::CountResources().gdi - before, 4);
    // The shared icons are still there.
    EXPECT_TRUE(icons.GetSafeHandle() != nullptr);
    EXPECT_EQ(::ImageList_GetImageCount(icons.GetSafeHandle()), 0);
    host.DestroyWindow();
}

}  // namespace
