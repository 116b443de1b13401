// ctest: lock
// ctest: timeout 1500
// (A walk takes 60-100 s on its own; the longest case of the suite, it starts first, beside the
// whole parallel part, and took up to 400 s there on a machine loaded with other work.)
// Album records are never lost or doubled, whatever the user does. A seeded, model-based random
// walk through the main frame as the program makes it: the real album pane with its trees, the
// real file-list pane and the real play-list panel opened by the real button bar. Each run mixes
// thousands of the user's steps that move records: search results registered and unregistered
// (menu and check box), files put into and taken out of the play list, Delete (menu and key),
// the Move menu (row menu and process button), rows dragged onto a node of the album tree and
// within the list, header clicks, Insert Library, renames from the context menu and the Edit
// menu (a new name, a name in use, an empty one, the name the tree brags about), Delete Library,
// Drive and Extension, genre switches from both panes, search mode in and out, files dropped
// from the shell on the file list and the play list with the play-list panel shown or hidden,
// Save and a restart of the frame from the files. After every step the albums and the play
// lists are compared with a plain model: each genre's album holds each file at most once and
// exactly the files the model holds, in the model's library; only an explicit delete or
// unregistration takes a file out; the registration count is the album's size; the play list
// holds only album files, each once; the album rows the file list shows are the album's (a
// header click stores them back); both panes show one genre. After each restart the files give
// the same album. Window titles and the data files' names are global, hence the lock.
#include "FrameTestUtil.h"
#include "../panes/FileListTestUtil.h"
#include "../panes/PaneTestUtil.h"
#include "MouseInput.h"
#include "OwnDesktop.h"
#include "ShellDrop.h"
#include "framework/Pump.h"
#include "library/DataFiles.h"
#include "library/MediaLibrary.h"
#include "library/PlayListStore.h"
#include "library/SearchResultStore.h"
#include "panes/AlbumGroupDlg.h"
#include "panes/AlbumTables.h"
#include "panes/FileListBook.h"
#include "panes/GenreState.h"
#include "panes/MediaListState.h"
#include "panes/RowDrag.h"
#include "res/filelist.h"
#include "shell/ButtonBarLogic.h"
#include "shell/PlayListDlg.h"
#include "controls/ListItemEdit.h"
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using namespace frame_test;

// The walk's windows have the focus to themselves: other test programs running at the same time
// never end an open label editor or menu.
const bool ownDesktop = testing_support::UseOwnDesktop();

const int kGenres = 2;  // music and image

struct FileId {
    std::string name, folder;
    bool operator<(const FileId& o) const { return std::tie(name, folder) < std::tie(o.name, o.folder); }
    bool operator==(const FileId& o) const { return name == o.name && folder == o.folder; }
};
std::string Str(const FileId& f) { return f.folder + "\\" + f.name; }
FileId IdOf(const CMediaFileEntry& e) { return {e.szFileName, e.szFolder}; }

// The library a node of the Library root stands for: its text, or for the node that shows the
// bragging suffix the name without it.
std::string GroupNameOf(const CTreeGridNode* node)
{
    std::string text = node->m_pInfo->m_strText.GetString();
    return text == "Bugs: Impossible (selfconfidence allright)" ? "Bugs: Impossible" : text;
}

// What the albums and play lists must hold: file -> library, and the play lists' files.
struct Model {
    std::map<FileId, std::string> album[kGenres];
    std::set<FileId> play[kGenres];
};

// The tree command the context menu answers with (0: none), set before a right click.
UINT g_treeCommand = 0;

class AlbumRecordsModelTest;
AlbumRecordsModelTest* g_self = nullptr;
HHOOK g_hook = nullptr;

class AlbumRecordsModelTest : public RealPanesFixture {
protected:
    void SetUp() override
    {
        RealPanesFixture::SetUp();
        for (int& full : g_bRegistrationFull) full = 0;
        g_self = this;
        g_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, OnCallWnd, nullptr, ::GetCurrentThreadId());
        CAlbumGroupListCtrl::s_menuChooser = [](HMENU) {
            UINT id = g_treeCommand;
            g_treeCommand = 0;
            return id;
        };
        MakeUniverse();
    }
    void TearDown() override
    {
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
        g_self = nullptr;
        CAlbumGroupListCtrl::s_menuChooser = nullptr;
        RealPanesFixture::TearDown();
        CSearchResultStore().FreeSlot(SEARCH_SLOT);
        g_bShowSearchSnapshot = 0;
        g_bMarkSearchResults = 0;
    }

    // --- the files ---------------------------------------------------------------------------

    // Music and pictures on three drives, found by the search; a few of each on disk, to be
    // dropped from the shell (found too).
    void MakeUniverse()
    {
        const struct {
            int genre, count;
            char prefix;
            const char* ext[2];     // every `every`-th file has the second
            int every;
            const char* folder[2];  // odd files in the first
            ULONGLONG size;
        } kinds[] = {{GENRE_MUSIC, 14, 'm', {"mp3", "wav"}, 3, {"C:\\Music\\Rock", "D:\\Tunes"}, 4096},
                     {GENRE_IMAGE, 10, 'p', {"jpg", "png"}, 4, {"C:\\Pics", "E:\\Photos"}, 8192}};
        for (const auto& k : kinds)
            for (int i = 0; i < k.count; ++i) {
                const char* ext = k.ext[i % k.every == 0 ? 1 : 0];
                char name[32];
                snprintf(name, sizeof name, "%c%02d.%s", k.prefix, i, ext);
                std::string upper(ext);
                for (char& c : upper) c = (char)toupper((unsigned char)c);
                AddFile(k.genre, file_list_test::Rec(name, k.folder[i % 2 ? 0 : 1], upper.c_str(), "", k.size + i, ""));
            }
        for (int g = 0; g < kGenres; ++g) {
            for (int i = 0; i < 3; ++i) {
                char leaf[32];
                snprintf(leaf, sizeof leaf, g == GENRE_MUSIC ? "drop%d.mp3" : "drop%d.jpg", i);
                std::string path = drops.File(leaf).GetString();
                FILE* f = fopen(path.c_str(), "wb");
                ASSERT_NE(f, nullptr) << path;
                fwrite("kyzl", 1, 4, f);
                fclose(f);
                dropPaths[g].push_back(path);
                size_t slash = path.rfind('\\');
                AddFile(g, file_list_test::Rec(leaf, path.substr(0, slash).c_str(), g == GENRE_MUSIC ? "MP3" : "JPG", "", 4,
                                               ""));
            }
        }
    }
    void AddFile(int genre, const CMediaFileEntry& e)
    {
        universe[genre].push_back(e);
        info[IdOf(e)] = e;
    }
    // The search's results (slot 1, live and snapshot), as a finished search leaves them.
    void MakeSearchResults()
    {
        CSearchResultStore().FreeSlot(SEARCH_SLOT);
        if (g_ExtTable[GENRE_MUSIC].nCount == 0) file_list_test::SetDefaultExtTable();
        ASSERT_TRUE(BuildSearchTables(SEARCH_SLOT));
        for (int g = 0; g < kGenres; ++g)
            for (const CMediaFileEntry& e : universe[g]) {
                int bucket = -1;
                for (int i = 0; i < (int)g_ExtTable[g].nCount; ++i)
                    if (strcmp(g_ExtTable[g].pNames[i], e.szExt) == 0) bucket = i;
                ASSERT_GE(bucket, 0) << e.szExt;
                CMediaFileEntry* copy = NewMediaFileEntry();
                *copy = e;
                copy->pNext = nullptr;
                AppendSearchResult(SEARCH_SLOT, g, bucket, copy);
            }
        ASSERT_TRUE(SnapshotSearchResults(SEARCH_SLOT));
    }

    // --- the program --------------------------------------------------------------------------

    void Open()
    {
        Start();
        frame->MoveWindow(0, 0, 1000, 760);
        pane_test::PumpPending();
        MakeSearchResults();
        // A search has run: the results button is there to press.
        for (bool normal : {true, false})
            if (CSkinButton* b = bar()->GetButton(normal, BAR_RESULTS)) b->EnableSkinButton(TRUE);
        ASSERT_NE(g_pAlbumTreeList, nullptr);
    }
    CMenuView* bar() { return dynamic_cast<CMenuView*>(frame->GetMenuView()); }
    CAlbumGroupDlg* albumPanel() { return dynamic_cast<CFileManagerView*>(frame->GetFileManagerView())->GetPanel(); }
    CAlbumGroupListCtrl& tree() { return albumPanel()->CurrentTree(); }
    CFileListDlg* panel() { return dynamic_cast<CImageView*>(frame->GetImageView())->GetPanel(); }
    CFileListCtrl& list() { return panel()->CurrentList(); }
    bool PlayListShown() { return GetButtonBarLink()->IsPlayListPanelShown(frame->GetMenuView()) != FALSE; }
    CPlayListCtrl* playList()
    {
        CPropertyView* property = dynamic_cast<CPropertyView*>(frame->GetPropertyView());
        if (!property || !PlayListShown() || !property->GetPlayListPanel()) return nullptr;
        return &property->GetPlayListPanel()->GetList();
    }
    std::string DefaultLibrary(int genre)
    {
        CString s;
        s.LoadString(IDS_LIBRARY_MUSIC + genre);
        return s.GetString();
    }
    static void Pump() { pane_test::PumpPending(); }
    void Answer(bool yes) { answer = yes ? IDYES : IDNO; }

    // --- user actions --------------------------------------------------------------------------

    static void Click(CWnd& w, CPoint at, bool right = false)
    {
        LPARAM p = MAKELPARAM(at.x, at.y);
        w.PostMessage(WM_MOUSEMOVE, 0, p);
        w.PostMessage(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, p);
        w.PostMessage(right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, p);
        Pump();
    }
    static void ClickMiddle(CWnd* w)
    {
        CRect r;
        w->GetClientRect(&r);
        Click(*w, r.CenterPoint());
    }
    static CPoint LabelPoint(CListCtrl& l, int row)
    {
        l.EnsureVisible(row, FALSE);
        CRect r;
        l.GetItemRect(row, &r, LVIR_LABEL);
        return CPoint(r.left + 4, r.CenterPoint().y);
    }
    static CPoint ScreenOf(CListCtrl& l, int row)
    {
        CPoint p = LabelPoint(l, row);
        l.ClientToScreen(&p);
        return p;
    }
    CPoint BoxPoint(int row)
    {
        list().EnsureVisible(row, FALSE);
        CRect icon;
        list().GetItemRect(row, &icon, LVIR_ICON);
        return CPoint(icon.left - 8, icon.CenterPoint().y);
    }
    FileId RowFile(int row) { return {GetRowText(list(), row, 0), GetRowText(list(), row, 1)}; }
    // A random set of 1..4 rows becomes the selection (as Ctrl+clicks make it); their files.
    std::vector<FileId> SelectSome()
    {
        CFileListCtrl& l = list();
        DeselectAllRows(l);
        std::vector<FileId> files;
        int rows = l.GetItemCount();
        if (rows == 0) return files;
        int want = 1 + (int)(rng() % 4);
        for (int i = 0; i < want; ++i) {
            int row = (int)(rng() % rows);
            if (l.GetItemState(row, LVIS_SELECTED)) continue;
            l.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
        for (int row = l.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = l.GetNextItem(row, LVNI_SELECTED))
            files.push_back(RowFile(row));
        return files;
    }
    void ListCommand(UINT id)
    {
        list().PostMessage(WM_COMMAND, id, 0);
        Pump();
    }
    // The group name of a tree node (a root: empty).
    std::string NodeGroup(CTreeGridNode* node)
    {
        if (!node || !node->m_pInfo || !node->m_pInfo->m_bGroupNode) return std::string();
        return GroupNameOf(node);
    }
    CTreeGridNode* RandomNode(int kind = -1, bool groupsOnly = false)
    {
        std::vector<CTreeGridNode*> nodes;
        CAlbumGroupListCtrl& t = tree();
        for (int k = 0; k < 3; ++k) {
            if (kind >= 0 && k != kind) continue;
            if (!groupsOnly) nodes.push_back(t.m_roots[k]);
            for (CTreeGridNode* n : t.m_roots[k]->m_children) nodes.push_back(n);
        }
        if (nodes.empty()) return nullptr;
        return nodes[rng() % nodes.size()];
    }
    int RowOfNode(CTreeGridNode* node)
    {
        CAlbumGroupListCtrl& t = tree();
        int row = t.NodeToRow(node);
        if (row < 0) row = t.RevealNode(node);
        return row;
    }
    void ClickNode(CTreeGridNode* node, bool right = false)
    {
        int row = node ? RowOfNode(node) : -1;
        if (row < 0) return;
        CPoint at = LabelPoint(tree(), row);
        Click(tree(), at, right);
        // A second click on the current library arms its rename after a pause; the walk's next
        // click comes at once, as a double click, which renames nothing (a pause would depend on
        // the machine's speed).
        if (tree().GetRenameNode()) {
            tree().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            tree().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
            Pump();
        }
    }
    // A drag of the file list's row, released over the screen point `target` gives once the drag
    // runs (the press may scroll the other lists: the user aims at what is shown then).
    void DragRowTo(int row, const std::function<CPoint()>& target)
    {
        CFileListCtrl& l = list();
        CRect label;
        l.EnsureVisible(row, FALSE);
        if (!l.GetItemRect(row, &label, LVIR_LABEL)) return;
        CPoint start = label.CenterPoint(), away(start.x + 12, start.y + 2);
        l.ClientToScreen(&away);
        testing_support::PostedPress(l.m_hWnd, start);
        testing_support::PostedMove(l.m_hWnd, away);
        Pump();
        CPoint end = target();
        testing_support::PostedMove(l.m_hWnd, CPoint(end.x, end.y - 1));
        testing_support::PostedMove(l.m_hWnd, end);
        testing_support::PostedRelease(l.m_hWnd, end);
        Pump();
    }
    // Types a name into the tree's open label editor and presses Enter (Esc for none).
    bool Type(const char* name)
    {
        if (!pane_test::PumpUntil([&] { return tree().GetOpenEditor() != nullptr; }, 3000)) return false;
        CWnd* editor = tree().GetOpenEditor();
        if (name) editor->SetWindowTextA(name);
        editor->PostMessage(WM_KEYDOWN, name ? VK_RETURN : VK_ESCAPE, 1);
        Pump();
        return tree().GetOpenEditor() == nullptr;
    }
    // The names of the library groups of the genre and of the tree's library nodes.
    std::set<std::string> LibraryNames(int genre)
    {
        std::set<std::string> names;
        for (CFileGroup* g = GetGenreGroupList(GROUPING_LIBRARY, genre)->pHead; g; g = g->pNext) names.insert(g->szName);
        for (CTreeGridNode* n : albumPanel()->m_albumLists[genre].m_roots[GROUPING_LIBRARY]->m_children)
            names.insert(GroupNameOf(n));
        return names;
    }
    bool ListShowsOneLibrary()
    {
        CFileListCtrl& l = list();
        return !g_bSearchMode && l.ShowsAlbumRows() && !l.m_strShownGroup.IsEmpty() && l.m_nShownSet == GROUPING_LIBRARY;
    }

    // --- the model's side of each step ----------------------------------------------------------

    void ModelRegister(int genre, const FileId& f)
    {
        if (!model.album[genre].count(f)) model.album[genre][f] = DefaultLibrary(genre);
    }
    void ModelRemove(int genre, const FileId& f)
    {
        model.album[genre].erase(f);
        model.play[genre].erase(f);
    }
    // Files moved into library L: each that is elsewhere takes L, when the move can be made
    // (under the library grouping the group of L must exist).
    void ModelMove(int genre, const std::vector<FileId>& files, const std::string& library)
    {
        if (g_nGroupingMode[genre] == GROUPING_LIBRARY && !FindLibraryGroup(genre, library.c_str())) return;
        for (const FileId& f : files)
            if (model.album[genre].count(f)) model.album[genre][f] = library;
    }

    // --- the checks ---------------------------------------------------------------------------

    std::string Violation()
    {
        std::ostringstream out;
        // Both panes show one genre, the file list the list of that genre.
        if (g_nCurGenre != g_nAlbumGenre || g_pCurFileList != &panel()->GetList(g_nCurGenre) ||
            !g_pCurFileList->IsWindowVisible() || tree().m_nGenre != g_nAlbumGenre)
            out << "the album pane shows genre " << g_nAlbumGenre << ", the file list genre " << g_nCurGenre
                << " (its list " << (g_pCurFileList ? g_pCurFileList->m_nGenre : -1) << "); ";
        // The album rows shown are the album's: a header click or a drag within the list stores
        // them back into their group.
        {
            CFileListCtrl& l = list();
            if (l.ShowsAlbumRows() && !g_bSearchMode && l.m_nShownSet == g_nGroupingMode[l.m_nGenre]) {
                std::set<FileId> rows, shown;
                for (int r = 0; r < l.GetItemCount(); ++r) rows.insert(RowFile(r));
                for (const CMediaFileEntry* e : CollectGroupRecords(l.m_nGenre, l.m_strShownGroup)) shown.insert(IdOf(*e));
                if (rows != shown) out << "rows of '" << l.m_strShownGroup.GetString() << "' (" << rows.size() << ") differ from the album's (" << shown.size() << "); ";
            }
        }
        for (int g = 0; g < kGenres; ++g) {
            std::map<FileId, std::string> album;
            int records = 0;
            const GenreGroupList* groups = GetGenreGroupList(g_nGroupingMode[g], g);
            for (const CFileGroup* grp = groups ? groups->pHead : nullptr; grp; grp = grp->pNext)
                for (const CMediaFileEntry* e = grp->pHead; e; e = e->pNext) {
                    ++records;
                    if (!album.emplace(IdOf(*e), e->szLibrary).second)
                        out << "genre " << g << ": " << Str(IdOf(*e)) << " twice in the album; ";
                }
            for (const auto& m : model.album[g]) {
                auto it = album.find(m.first);
                if (it == album.end())
                    out << "genre " << g << ": " << Str(m.first) << " lost from the album (library " << m.second << "); ";
                else if (it->second != m.second)
                    out << "genre " << g << ": " << Str(m.first) << " in library " << it->second << ", not " << m.second
                        << "; ";
            }
            for (const auto& a : album)
                if (!model.album[g].count(a.first))
                    out << "genre " << g << ": " << Str(a.first) << " in the album unasked (library " << a.second << "); ";
            if (g_nNewRegistrations[g] != records)
                out << "genre " << g << ": registration count " << g_nNewRegistrations[g] << " for " << records
                    << " records; ";
            std::set<FileId> play;
            int entries = 0;
            for (const CMediaFileEntry* e = g_GenrePlayLists[g].pHead; e; e = e->pNext) {
                ++entries;
                if (!play.insert(IdOf(*e)).second) out << "genre " << g << ": " << Str(IdOf(*e)) << " twice in the play list; ";
                if (!album.count(IdOf(*e))) out << "genre " << g << ": play list holds " << Str(IdOf(*e)) << ", not in the album; ";
            }
            if (entries != g_GenrePlayLists[g].nCount) out << "genre " << g << ": play list count " << g_GenrePlayLists[g].nCount << " for " << entries << "; ";
            for (const FileId& f : model.play[g])
                if (!play.count(f)) out << "genre " << g << ": " << Str(f) << " lost from the play list; ";
            for (const FileId& f : play)
                if (!model.play[g].count(f) && model.album[g].count(f))
                    out << "genre " << g << ": " << Str(f) << " in the play list unasked; ";
            // One node per library name.
            std::set<std::string> nodes;
            for (CTreeGridNode* n : albumPanel()->m_albumLists[g].m_roots[GROUPING_LIBRARY]->m_children)
                if (!nodes.insert(GroupNameOf(n)).second)
                    out << "genre " << g << ": two library nodes for " << GroupNameOf(n)
                        << "; ";
        }
        return out.str();
    }

    // --- the steps ----------------------------------------------------------------------------

    void Note(const std::string& s) { what = s; }

    void StepClickNode()
    {
        CTreeGridNode* node = RandomNode();
        Answer(rng() % 3 != 0);
        Note("click node " + (node && node->m_pInfo ? std::string(node->m_pInfo->m_strText.GetString()) : "?"));
        ClickNode(node);
    }
    void StepRegisterSearch(bool registers)
    {
        if (!g_bSearchMode) return;
        const int g = list().m_nGenre;
        std::vector<FileId> files = SelectSome();
        Note(std::string(registers ? "register" : "unregister") + " " + std::to_string(files.size()) + " results");
        ListCommand(registers ? ID_FILES_ALBUM_REGISTER : ID_FILES_ALBUM_UNREGISTER);
        for (const FileId& f : files)
            if (registers) ModelRegister(g, f);
            else ModelRemove(g, f);
    }
    void StepCheckBox()
    {
        CFileListCtrl& l = list();
        if (l.GetItemCount() == 0) return;
        const int g = list().m_nGenre;
        int row = (int)(rng() % l.GetItemCount());
        FileId f = RowFile(row);
        bool checked = l.GetCheck(row) != FALSE;
        Note(std::string("check box ") + (checked ? "off " : "on ") + Str(f) + (g_bSearchMode ? " (search)" : ""));
        Click(l, BoxPoint(row));
        if (g_bSearchMode) {
            if (checked) ModelRemove(g, f);
            else ModelRegister(g, f);
        } else if (model.album[g].count(f)) {
            if (checked) model.play[g].erase(f);
            else model.play[g].insert(f);
        }
    }
    void StepPlayList(bool registers)
    {
        if (g_bSearchMode) return;
        const int g = list().m_nGenre;
        std::vector<FileId> files = SelectSome();
        Note(std::string(registers ? "play-list register " : "play-list unregister ") + std::to_string(files.size()));
        ListCommand(registers ? ID_FILES_PLAYLIST_REGISTER : ID_FILES_PLAYLIST_UNREGISTER);
        for (const FileId& f : files)
            if (model.album[g].count(f)) {
                if (registers) model.play[g].insert(f);
                else model.play[g].erase(f);
            }
    }
    void StepDelete()
    {
        if (g_bSearchMode || list().GetItemCount() == 0) return;
        const int g = list().m_nGenre;
        std::vector<FileId> files;
        if (rng() % 2) {
            files = SelectSome();
            Note("delete " + std::to_string(files.size()) + " by the menu");
            ListCommand(ID_FILES_ALBUM_DELETE);
        } else {
            int row = (int)(rng() % list().GetItemCount());
            files = {RowFile(row)};
            Note("delete " + Str(files[0]) + " by the key");
            Click(list(), LabelPoint(list(), row));
            list().PostMessage(WM_KEYDOWN, VK_DELETE, 1);
            Pump();
        }
        for (const FileId& f : files) ModelRemove(g, f);
    }
    void StepMoveMenu()
    {
        if (g_bSearchMode || g_nAlbumRootKind != GROUPING_LIBRARY || list().GetItemCount() == 0) return;
        const int g = list().m_nGenre;
        std::vector<FileId> files = SelectSome();
        const std::string shown = ListShowsOneLibrary() ? list().m_strShownGroup.GetString() : "";
        menuPick.clear();
        menuGrey.clear();
        menuOffered = false;
        if (rng() % 2) {
            Note("move by the row menu");
            int row = list().GetNextItem(-1, LVNI_SELECTED);
            Click(list(), LabelPoint(list(), row), true);
        } else {
            Note("move by the process menu");
            ClickMiddle(panel()->GetButton(1));
        }
        Pump();
        if (!menuOffered) return;
        what += " to " + (menuPick.empty() ? std::string("(none)") : menuPick);
        // The library the list shows is the one greyed.
        if (!shown.empty()) {
            EXPECT_EQ(menuGrey, std::set<std::string>{shown}) << "step " << stepNo << ": " << what;
        }
        if (!menuPick.empty() && menuPick != shown) ModelMove(g, files, menuPick);
    }
    void StepDragToNode()
    {
        if (g_bSearchMode || list().GetItemCount() == 0) return;
        const int g = list().m_nGenre;
        std::vector<FileId> files = SelectSome();
        CTreeGridNode* node = rng() % 4 ? RandomNode(GROUPING_LIBRARY, true) : RandomNode();
        if (!node) return;
        int treeRow = RowOfNode(node);
        if (treeRow < 0) return;
        int row = list().GetNextItem(-1, LVNI_SELECTED);
        Note("drag " + std::to_string(files.size()) + " rows onto " + std::string(node->m_pInfo->m_strText.GetString()));
        DragRowTo(row, [&] { return ScreenOf(tree(), RowOfNode(node)); });
        if (node->m_pInfo->m_bGroupNode && node->m_pInfo->m_nGroupingKind == GROUPING_LIBRARY)
            ModelMove(g, files, NodeGroup(node));
    }
    void StepDragWithin()
    {
        CFileListCtrl& l = list();
        if (g_bSearchMode || l.GetItemCount() < 2) return;
        std::vector<FileId> files = SelectSome();
        int row = l.GetNextItem(-1, LVNI_SELECTED);
        int to = (int)(rng() % l.GetItemCount());
        Note("drag " + std::to_string(files.size()) + " rows within the list to row " + std::to_string(to));
        DragRowTo(row, [&] { return ScreenOf(l, to); });
    }
    void StepHeader()
    {
        CFileListCtrl& l = list();
        int column = (int)(rng() % l.m_nColumnCount);
        CRect item;
        if (!l.m_wndHeader.m_hWnd || !l.m_wndHeader.SendMessage(HDM_GETITEMRECT, column, (LPARAM)&item)) return;
        Note("header click on column " + std::to_string(column) + (g_bSearchMode ? " (search)" : ""));
        Click(l.m_wndHeader, item.CenterPoint());
    }
    // A name to type: a new one, one in use, the empty one, the one the tree brags about, or
    // the node's own name.
    std::string NameToType(int genre, const std::string& own)
    {
        std::set<std::string> names = LibraryNames(genre);
        switch (rng() % 6) {
        case 0: return "";
        case 1: return "Bugs: Impossible";
        case 2:
            if (!names.empty()) {
                auto it = names.begin();
                std::advance(it, rng() % names.size());
                return *it;
            }
            return own;
        case 3: return own;
        default: {
            static const char* pool[] = {"Rock", "Jazz", "Live", "Mix", "Old", "New"};
            return pool[rng() % 6];
        }
        }
    }
    // The model's side of a rename of `old` to `name` in the genre (the names before the step).
    void ModelRename(int genre, const std::string& old, const std::string& name, const std::set<std::string>& names)
    {
        if (name.empty() || name == old || names.count(name)) return;
        for (auto& f : model.album[genre])
            if (f.second == old) f.second = name;
    }
    void StepInsert()
    {
        const int g = tree().m_nGenre;
        if (tree().m_roots[GROUPING_LIBRARY]->m_children.size() >= 9) return;
        Answer(rng() % 3 != 0);
        ClickNode(tree().m_roots[GROUPING_LIBRARY]);
        if (tree().GetSelectedNode() != tree().m_roots[GROUPING_LIBRARY]) return;
        std::set<std::string> before = LibraryNames(g);
        tree().PostMessage(WM_COMMAND, MAKEWPARAM(ID_ALBUM_INSERT_LIBRARY, 0), 0);
        Pump();
        CTreeGridNode* node = tree().GetSelectedNode();
        std::string made = NodeGroup(node);
        bool esc = rng() % 4 == 0;
        std::string name = esc ? std::string() : NameToType(g, made);
        Note("insert library " + made + " named " + (esc ? "(esc)" : "'" + name + "'"));
        if (!Type(esc ? nullptr : name.c_str())) ADD_FAILURE() << "the label editor did not close: " << what;
        // A new library holds no file: nothing moves.
    }
    void StepRename()
    {
        const int g = tree().m_nGenre;
        CTreeGridNode* node = RandomNode(GROUPING_LIBRARY, true);
        if (!node) return;
        const std::string old = NodeGroup(node);
        const std::set<std::string> names = LibraryNames(g);
        std::string name = NameToType(g, old);
        bool esc = rng() % 8 == 0;
        int route = (int)(rng() % 3);
        Note("rename " + old + " to " + (esc ? "(esc)" : "'" + name + "'") +
             (route == 0 ? " by the context menu" : route == 1 ? " by the Edit menu" : " by the tree's command"));
        Answer(rng() % 3 != 0);
        if (route == 0) {
            g_treeCommand = ID_ALBUM_MODIFY_LIBRARY;
            ClickNode(node, true);
        } else {
            ClickNode(node);
            if (NodeGroup(tree().GetSelectedNode()) != old) return;
            if (route == 1)
                albumPanel()->PostMessage(WM_COMMAND, MAKEWPARAM(ID_ALBUM_MODIFY_LIBRARY, 0), 0);
            else
                tree().PostMessage(WM_COMMAND, MAKEWPARAM(ID_ALBUM_MODIFY_LIBRARY, 0), 0);
            Pump();
        }
        g_treeCommand = 0;
        if (!Type(esc ? nullptr : name.c_str())) ADD_FAILURE() << "the label editor did not close: " << what;
        if (!esc) ModelRename(g, old, name, names);
    }
    void StepDeleteGroup()
    {
        const int g = tree().m_nGenre;
        int kind = (int)(rng() % 3);
        CTreeGridNode* node = RandomNode(kind, true);
        if (!node) return;
        const std::string name = NodeGroup(node);
        static const UINT kCommands[3] = {ID_ALBUM_DELETE_DRIVE, ID_ALBUM_DELETE_EXTENSION, ID_ALBUM_DELETE_LIBRARY};
        bool contextMenu = rng() % 2;
        Note(std::string("delete ") + (kind == 0 ? "drive " : kind == 1 ? "extension " : "library ") + name +
             (contextMenu ? " by the context menu" : " by the Edit menu"));
        Answer(rng() % 3 != 0);
        if (contextMenu) {
            g_treeCommand = kCommands[kind];
            ClickNode(node, true);
            g_treeCommand = 0;
        } else {
            ClickNode(node);
            if (NodeGroup(tree().GetSelectedNode()) != name) return;
            albumPanel()->PostMessage(WM_COMMAND, MAKEWPARAM(kCommands[kind], 0), 0);
            Pump();
        }
        std::vector<FileId> gone;
        for (const auto& f : model.album[g]) {
            const CMediaFileEntry& e = info[f.first];
            bool match = kind == GROUPING_LIBRARY ? f.second == name
                       : kind == GROUPING_DRIVE   ? std::string(1, e.szFolder[0]) == name
                                                  : std::string(e.szExt) == name;
            if (match) gone.push_back(f.first);
        }
        for (const FileId& f : gone) ModelRemove(g, f);
    }
    void StepGenre()
    {
        int genre = (int)(rng() % kGenres);
        Answer(rng() % 3 != 0);
        if (rng() % 2) {
            Note("genre " + std::to_string(genre) + " from the album pane");
            ClickMiddle(albumPanel()->BarOfClass(albumPanel()->m_nSizeClass).GetButton(genre));
        } else {
            Note("genre " + std::to_string(genre) + " from the file list's tabs");
            ClickMiddle(panel()->GetTabGroup(panel()->GetSizeClass() == 2).GetButton(genre));
        }
        Pump();
    }
    void StepSearchMode()
    {
        Answer(rng() % 4 != 0);
        Note(g_bSearchMode ? "leave search mode by the results button" : "search mode by the results button");
        ClickMiddle(bar()->GetButton(true, BAR_RESULTS));
        Pump();
    }
    void StepShellDrop()
    {
        // One to three files, sometimes of both genres, on the file list or the play list.
        std::vector<std::wstring> paths;
        std::vector<std::pair<int, FileId>> files;
        int n = 1 + (int)(rng() % 3);
        for (int i = 0; i < n; ++i) {
            int g = rng() % 3 ? g_nCurGenre : (int)(rng() % kGenres);
            const std::string& path = dropPaths[g][rng() % dropPaths[g].size()];
            paths.push_back(WidePath(path.c_str()));
            size_t slash = path.rfind('\\');
            files.push_back({g, {path.substr(slash + 1), path.substr(0, slash)}});
        }
        CPlayListCtrl* onto = rng() % 3 == 0 ? playList() : nullptr;
        Note(std::string("shell drop of ") + std::to_string(n) + " files on the " + (onto ? "play list" : "file list") +
             (PlayListShown() ? "" : " (play list hidden)") + (g_bSearchMode ? " in search mode" : ""));
        DropFilesOn(onto ? onto->m_hWnd : list().m_hWnd, paths);
        Pump();
        for (const auto& f : files) {
            ModelRegister(f.first, f.second);
            model.play[f.first].insert(f.second);
        }
    }
    void StepPlayListPanel()
    {
        Note(PlayListShown() ? "hide the play list" : "show the play list");
        ClickMiddle(bar()->GetButton(true, BAR_PLAYLIST));
        Pump();
    }
    void Save()
    {
        answer = IDOK;
        ClickMiddle(panel()->GetButton(3));
        Pump();
        EXPECT_EQ(frame->m_bAlbumChanged, 0) << "the save wrote every file";
    }
    void StepSave()
    {
        Note("save");
        Save();
    }
    // Save, close the frame, and make it again from the files.
    void StepRestart()
    {
        Note("save and restart");
        Save();
        answer = IDNO;
        if (app.m_pMainWnd) app.m_pMainWnd->SendMessage(WM_CLOSE);
        if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
        Pump();
        ResetMediaLibrary();
        g_bSearchMode = FALSE;
        g_nGenreSyncState = 0;
        Open();
    }

    void RunStep()
    {
        // Weights of the steps, in the order of the switch below.
        static const int kWeights[] = {8, 5, 4, 7, 3, 3, 4, 6, 6, 3, 4, 3, 6, 3, 3, 3, 4, 2, 1};
        int total = 0;
        for (int w : kWeights) total += w;
        int pick = (int)(rng() % total), op = 0;
        while (pick >= kWeights[op]) pick -= kWeights[op++];
        what = "(nothing)";
        switch (op) {
        case 0: StepClickNode(); break;
        case 1: StepRegisterSearch(true); break;
        case 2: StepRegisterSearch(false); break;
        case 3: StepCheckBox(); break;
        case 4: StepPlayList(true); break;
        case 5: StepPlayList(false); break;
        case 6: StepDelete(); break;
        case 7: StepMoveMenu(); break;
        case 8: StepDragToNode(); break;
        case 9: StepDragWithin(); break;
        case 10: StepHeader(); break;
        case 11: StepInsert(); break;
        case 12: StepRename(); break;
        case 13: StepDeleteGroup(); break;
        case 14: StepGenre(); break;
        case 15: StepSearchMode(); break;
        case 16: StepShellDrop(); break;
        case 17: StepPlayListPanel(); break;
        default: rng() % 4 ? StepSave() : StepRestart(); break;
        }
    }

    void Run(unsigned seed, int steps)
    {
        rng.seed(seed);
        Open();
        for (stepNo = 1; stepNo <= steps; ++stepNo) {
            RunStep();
            std::string bad = Violation();
            recent.push_back(std::to_string(stepNo) + ": " + what);
            if (recent.size() > 12) recent.erase(recent.begin());
            if (!bad.empty() || HasFatalFailure() || HasNonfatalFailure()) {
                std::string steps;
                for (const std::string& s : recent) steps += "\n  " + s;
                FAIL() << "seed " << seed << ", step " << stepNo << " (" << what << "): " << bad << "\nlast steps:" << steps;
            }
        }
        StepRestart();
        ASSERT_EQ(Violation(), "") << "seed " << seed << ": after the last restart";
    }

    // The open Move submenu: a random library the user may choose (none when all are grey).
    void OnMenu(HWND owner, HMENU menu)
    {
        if (menu == openSub) return;
        HMENU sub = ::GetSubMenu(menu, 0);
        if (!sub) {
            ::PostMessageA(owner, WM_KEYDOWN, VK_ESCAPE, 1);
            return;
        }
        std::vector<int> enabled;
        char text[256];
        for (int i = 0, n = ::GetMenuItemCount(sub); i < n; ++i) {
            ::GetMenuStringA(sub, i, text, sizeof text, MF_BYPOSITION);
            if (::GetMenuState(sub, i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) menuGrey.insert(text);
            else enabled.push_back(i);
        }
        menuOffered = true;
        openSub = sub;
        bool topGrey = (::GetMenuState(menu, 0, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
        if (enabled.empty() || topGrey || rng() % 6 == 0) {
            ::PostMessageA(owner, WM_KEYDOWN, VK_ESCAPE, 1);
            return;
        }
        int at = enabled[rng() % enabled.size()];
        ::GetMenuStringA(sub, at, text, sizeof text, MF_BYPOSITION);
        menuPick = text;
        ::PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 1);
        ::PostMessageA(owner, WM_KEYDOWN, VK_RIGHT, 1);
        for (int i = 0; i < at; ++i) ::PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 1);
        ::PostMessageA(owner, WM_KEYDOWN, VK_RETURN, 1);
    }
    static LRESULT CALLBACK OnCallWnd(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && g_self) {
            if (m->message == WM_INITMENUPOPUP && HIWORD(m->lParam) == 0) {
                g_self->OnMenu(m->hwnd, (HMENU)m->wParam);
            } else if (m->message == WM_INITDIALOG) {
                // A message box of the program's own (not the framework's): closed with OK.
                char cls[32] = "";
                ::GetClassNameA(m->hwnd, cls, sizeof cls);
                if (strcmp(cls, "#32770") == 0) ::PostMessageA(m->hwnd, WM_COMMAND, IDOK, 0);
            } else if (m->message == WM_UNINITMENUPOPUP) {
                if ((HMENU)m->wParam == g_self->openSub) g_self->openSub = nullptr;
            }
        }
        return ::CallNextHookEx(g_hook, code, wParam, lParam);
    }

    testing_support::TempFolder drops{"drops"};
    std::mt19937 rng;
    Model model;
    std::vector<CMediaFileEntry> universe[kGenres];
    std::map<FileId, CMediaFileEntry> info;
    std::vector<std::string> dropPaths[kGenres];
    std::string what;
    int stepNo = 0;
    std::vector<std::string> recent;
    std::string menuPick;
    std::set<std::string> menuGrey;
    bool menuOffered = false;
    HMENU openSub = nullptr;
};

// Four walks of 1200 steps each, a case each so that every case stays within its time.
TEST_F(AlbumRecordsModelTest, Seed1) { Run(1, 1200); }
TEST_F(AlbumRecordsModelTest, Seed2) { Run(2, 1200); }
TEST_F(AlbumRecordsModelTest, Seed3) { Run(3, 1200); }
TEST_F(AlbumRecordsModelTest, Seed4) { Run(4, 1200); }

}  // namespace
