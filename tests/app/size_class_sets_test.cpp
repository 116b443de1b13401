// ctest: lock
// ctest: heapcheck
// The places that hold a set of skinned buttons per size class (the button bar, the album
// pane's genre bar, the file list's genre tabs) in the main frame as the program makes it,
// with its real panes: the start makes the normal class's sets only; dragged small by its
// corner (real mouse input) the window makes the small sets once, showing what the user did
// meanwhile, in their places and in the tab order right after the normal sets; back and forth
// nothing more is made. A small set asked for while the window is normal is made hidden with
// what it would have kept. The window title and the mouse are global, hence the lock.
#include "FrameTestUtil.h"
#include "../panes/PaneTestUtil.h"
#include "panes/AlbumGroupDlg.h"
#include "panes/FileListDlg.h"
#include "panes/FileListPanelLogic.h"
#include "res/bitmaps.h"
#include "shell/ButtonBarLogic.h"
#include "OwnDesktop.h"

using testing_support::PumpUntil;

namespace {

// The real mouse moves and clicks of these cases stay on a desktop of this program's own: no
// window of another test program sees them, and none of theirs takes the focus from these.
const bool ownDesktop = testing_support::UseOwnDesktop();

using namespace frame_test;
using Buttons = std::vector<CSkinButton*>;

std::string Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s.str();
}

std::vector<HWND> ChildrenOf(CWnd* pane)
{
    std::vector<HWND> out;
    for (HWND w = ::GetWindow(pane->m_hWnd, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) out.push_back(w);
    return out;
}

// The skinned buttons among the pane's child windows.
int SkinButtonsIn(CWnd* pane)
{
    int n = 0;
    for (HWND w : ChildrenOf(pane))
        if (dynamic_cast<CSkinButton*>(CWnd::FromHandlePermanent(w))) ++n;
    return n;
}

// One button as the user meets it.
struct Look {
    bool visible;
    bool checked;
    bool enabled;
    CPoint at;         // in the pane
    std::string tip;
};

std::ostream& operator<<(std::ostream& os, const Look& l)
{
    return os << "{visible " << l.visible << ", checked " << l.checked << ", enabled " << l.enabled << ", at ("
              << l.at.x << "," << l.at.y << "), tip \"" << l.tip << "\"}";
}

bool operator==(const Look& a, const Look& b)
{
    return a.visible == b.visible && a.checked == b.checked && a.enabled == b.enabled && a.at == b.at && a.tip == b.tip;
}

class SizeClassSetsTest : public RealPanesFixture {
protected:
    // A place with a set of buttons per size class.
    struct Place {
        const char* name;
        CWnd* pane;
        int perSet;  // buttons in each set
        int others;  // the pane's other skinned buttons
        // The set's buttons in the order they are made (made now if they were not).
        std::function<Buttons(bool normal)> set;
        // How the small set's buttons look after the user's steps below.
        std::function<std::vector<Look>(bool shown)> smallLook;
    };

    void SetUp() override
    {
        RealPanesFixture::SetUp();
        Start();
        bar = dynamic_cast<CMenuView*>(frame->GetMenuView());
        ASSERT_NE(bar, nullptr);
        // The normal set's logo is never moved: it tells the bar's width when it was made.
        barWidthAtMaking = RectInFrame(bar->GetButton(true, BAR_LOGO), bar).left + BarButtonOf(true, BAR_LOGO).x;
        album = dynamic_cast<CFileManagerView*>(frame->GetFileManagerView())->GetPanel();
        files = dynamic_cast<CImageView*>(frame->GetImageView())->GetPanel();
        ASSERT_NE(album, nullptr);
        ASSERT_NE(files, nullptr);
    }

    std::vector<Place> Places()
    {
        static const int kBarOrder[] = {BAR_PLAYLIST, BAR_CONFIG, BAR_SEARCH, BAR_RESULTS,
                                        BAR_EXIT,     BAR_HOMEPAGE, BAR_LOGO};
        auto groupSet = [](CSkinButtonGroup& group) {
            Buttons out;
            for (int i = 0; i < group.GetCount(); ++i) out.push_back(group.GetButton(i));
            return out;
        };
        return {
            {"button bar", bar, BAR_BUTTON_COUNT, 0,
             [this](bool normal) {
                 Buttons out;
                 for (int index : kBarOrder) out.push_back(bar->GetButton(normal, index));
                 return out;
             },
             [this](bool shown) {
                 CRect client;
                 bar->GetClientRect(&client);
                 std::vector<Look> looks;
                 for (int index : kBarOrder) {
                     const BarButtonSpec& spec = BarButtonOf(false, index);
                     // Nothing is checked in the folder tree: Search is disabled, and so is
                     // Results until a search found files; the play list is open. The home
                     // page follows the bar's width; the logo (never shown) stands where the
                     // bar's width put it when the bar made its buttons, as the normal one.
                     const int width = index == BAR_LOGO ? barWidthAtMaking : client.Width();
                     looks.push_back({shown && index != BAR_LOGO, index == BAR_PLAYLIST,
                                      index != BAR_SEARCH && index != BAR_RESULTS,
                                      BarButtonOrigin(false, index, width), Text(spec.tooltip)});
                 }
                 return looks;
             }},
            {"album pane's genre bar", album, 3, 1, [this, groupSet](bool normal) { return groupSet(album->BarOfClass(normal ? 2 : 0)); },
             [](bool shown) {
                 const CPoint at[] = {{3, 7}, {43, 7}, {83, 7}};
                 const UINT tips[] = {IDS_GENRE_MUSIC, IDS_GENRE_IMAGE, IDS_GENRE_VIDEO};
                 std::vector<Look> looks;
                 for (int g = 0; g < 3; ++g) looks.push_back({shown, g == GENRE_IMAGE, true, at[g], Text(tips[g])});
                 return looks;
             }},
            {"file list's genre tabs", files, 3, PANEL_BUTTON_COUNT,
             [this, groupSet](bool normal) { return groupSet(files->GetTabGroup(normal)); },
             [](bool shown) {
                 std::vector<Look> looks;
                 for (int g = 0; g < 3; ++g)
                     looks.push_back({shown, g == GENRE_IMAGE, true, GenreTabPosition(0, g), Text(IDS_GENRE_MUSIC + g)});
                 return looks;
             }},
        };
    }

    static std::vector<Look> LooksOf(CWnd* pane, const Buttons& set)
    {
        std::vector<Look> looks;
        for (CSkinButton* b : set) {
            if (!b || !b->m_hWnd) {
                looks.push_back({});
                continue;
            }
            CString tip;
            b->GetToolTip().GetText(tip, b);
            looks.push_back({b->IsWindowVisible() != FALSE, b->IsChecked() != FALSE, b->IsSkinButtonEnabled() != FALSE,
                             RectInFrame(b, pane).TopLeft(), tip.str()});
        }
        return looks;
    }

    // The small set stands in the tab order right after the normal set, each in the order made.
    static void ExpectTabOrder(const Place& p, const Buttons& normal, const Buttons& small)
    {
        std::vector<HWND> children = ChildrenOf(p.pane), expected;
        for (const Buttons* set : {&normal, &small})
            for (CSkinButton* b : *set) expected.push_back(b->m_hWnd);
        auto first = std::find(children.begin(), children.end(), expected.front());
        ASSERT_NE(first, children.end());
        ASSERT_LE(expected.size(), (size_t)(children.end() - first));
        EXPECT_EQ(std::vector<HWND>(first, first + expected.size()), expected);
    }

    // The user's steps in the normal class: the image genre chosen on the file list's tabs (the
    // album pane follows) and the play list opened by the bar's toggle.
    void ChooseImageAndOpenThePlayList()
    {
        pane_test::ClickMiddle(files->GetTabGroup(TRUE).GetButton(GENRE_IMAGE));
        ASSERT_TRUE(PumpUntil([] {
            return g_nCurGenre == GENRE_IMAGE && g_nAlbumGenre == GENRE_IMAGE && g_nGenreSyncState == 0 &&
                   !g_bGenreSwitchPending;
        }, 10000));
        pane_test::ClickMiddle(bar->GetButton(true, BAR_PLAYLIST));
        ASSERT_TRUE(PumpUntil([&] { return bar->IsPlayListShown() != FALSE; }, 10000));
    }

    CMenuView* bar = nullptr;
    int barWidthAtMaking = 0;
    CAlbumGroupDlg* album = nullptr;
    CFileListDlg* files = nullptr;
};

TEST_F(SizeClassSetsTest, TheStartMakesTheNormalSetsOnlyAndTheFirstSmallClassTheSmallOnesOnce)
{
    const std::vector<Place> places = Places();
    for (const Place& p : places)
        EXPECT_EQ(SkinButtonsIn(p.pane), p.perSet + p.others) << p.name << ": the normal set only";
    ASSERT_NO_FATAL_FAILURE(ChooseImageAndOpenThePlayList());
    for (const Place& p : places) EXPECT_EQ(SkinButtonsIn(p.pane), p.perSet + p.others) << p.name;

    struct Step {
        int w, h;
        int cls;
    } steps[] = {{450, 300, kSizeSmall}, {700, 500, kSizeNormal}, {450, 300, kSizeSmall}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.cls);
        DragCornerTo(s.w, s.h);
        ASSERT_EQ(g_nSizeClass, s.cls);
        ASSERT_EQ(frame->m_nAppliedSizeClass, s.cls);
        const bool small = s.cls != kSizeNormal;
        for (const Place& p : places) {
            SCOPED_TRACE(p.name);
            EXPECT_EQ(SkinButtonsIn(p.pane), 2 * p.perSet + p.others) << "both sets, made once";
            const Buttons normalSet = p.set(true), smallSet = p.set(false);
            ASSERT_EQ((int)smallSet.size(), p.perSet);
            EXPECT_EQ(LooksOf(p.pane, smallSet), p.smallLook(small));
            for (size_t i = 0; i < normalSet.size(); ++i) {
                EXPECT_FALSE(small && normalSet[i]->IsWindowVisible()) << i;
                // Back in the normal class the normal set shows the same choices.
                if (!small) EXPECT_EQ(normalSet[i]->IsChecked(), smallSet[i]->IsChecked()) << i;
            }
            ExpectTabOrder(p, normalSet, smallSet);
        }
        EXPECT_EQ(album->BarOfClass(s.cls).GetCurSel(), GENRE_IMAGE);
        EXPECT_EQ(files->GetTabGroup(!small).GetCurSel(), GENRE_IMAGE);
    }
}

// Asked for while the window is normal (a caller reading the other set, as tests and the health
// session do), a small set is made hidden, with what it would have kept had it been made at the
// start: the bar's toggles follow the panel the user opened, the album pane's bar keeps its
// first genre (a hidden bar is given the genre when it comes), the file list's tabs wear the
// search-mode faces.
TEST_F(SizeClassSetsTest, ASmallSetAskedForInTheNormalClassIsMadeHiddenWithWhatItWouldHaveKept)
{
    ASSERT_NO_FATAL_FAILURE(ChooseImageAndOpenThePlayList());
    files->SetSearchMode(TRUE);
    struct Case {
        const char* name;
        CWnd* pane;
        std::function<void()> expect;
    } cases[] = {
        {"button bar", bar,
         [&] {
             auto toggle = [&](int index) {
                 return static_cast<CSkinToggleButton*>(bar->GetButton(false, index));
             };
             EXPECT_TRUE(toggle(BAR_PLAYLIST)->GetToggle());
             EXPECT_FALSE(toggle(BAR_CONFIG)->GetToggle());
         }},
        {"album pane's genre bar", album,
         [&] {
             EXPECT_EQ(album->BarOfClass(0).GetCurSel(), GENRE_MUSIC);
             EXPECT_TRUE(album->BarOfClass(0).GetButton(GENRE_MUSIC)->IsChecked());
         }},
        {"file list's genre tabs", files,
         [&] {
             for (int g = 0; g < 3; ++g)
                 EXPECT_EQ(files->GetTabGroup(FALSE).GetButton(g)->GetBitmapId(), GenreTabFace(0, true, g)) << g;
         }},
    };
    const std::vector<Place> places = Places();
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        SCOPED_TRACE(p.name);
        ASSERT_EQ(cases[i].pane, p.pane);
        EXPECT_EQ(SkinButtonsIn(p.pane), p.perSet + p.others);
        cases[i].expect();
        EXPECT_EQ(SkinButtonsIn(p.pane), 2 * p.perSet + p.others);
        const Buttons smallSet = p.set(false);
        for (CSkinButton* b : smallSet) EXPECT_FALSE(b->IsWindowVisible());
        ExpectTabOrder(p, p.set(true), smallSet);
    }
    files->SetSearchMode(FALSE);
}

}  // namespace
