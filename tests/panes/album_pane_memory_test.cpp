// The album pane when the album tables cannot be allocated: the view is not made (nothing is
// loaded into tables that do not exist). This program replaces the nothrow allocation to refuse
// the tables' request.
#include "panes/FileManagerView.h"
#include "library/MediaLibrary.h"
#include "ByteFixture.h"
#include "PaneTestUtil.h"
#include <new>
#include <stdlib.h>

namespace {
bool g_refuseTables = false;
int g_refused = 0;
}

void* operator new[](size_t n, const std::nothrow_t&) noexcept
{
    if (g_refuseTables && n == sizeof(GenreGroupList) * GENRE_COUNT) {
        ++g_refused;
        return nullptr;
    }
    return malloc(n ? n : 1);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept { free(p); }

namespace {
class Host : public CWnd {
public:
    Host() { EXPECT_TRUE(CreateEx(0, nullptr, "album host", WS_OVERLAPPEDWINDOW, 0, 0, 320, 520, nullptr, nullptr)); }
    ~Host() override { DestroyWindow(); }
};
}  // namespace

TEST(AlbumPaneMemory, TheViewIsNotMadeWithoutAlbumTables)
{
    pane_test::FakeFrame frame;
    testing_support::TempFolder data("album-memory");
    SetDataFolder(data.Path());
    ResetMediaLibrary();
    Host host;
    CFileManagerView* view = dynamic_cast<CFileManagerView*>(RUNTIME_CLASS(CFileManagerView)->CreateObject());
    ASSERT_NE(view, nullptr);
    g_refuseTables = true;
    BOOL made = view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 480), &host, AFX_IDW_PANE_FIRST);
    g_refuseTables = false;
    EXPECT_FALSE(made);
    EXPECT_EQ(g_refused, 1);
    EXPECT_EQ(GetGenreGroupList(GROUPING_DRIVE, GENRE_MUSIC), nullptr);
    pane_test::PumpPending();
    ResetMediaLibrary();
}
