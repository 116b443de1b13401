/*
 * Carries a row drag from its start to the button release, and turns files dropped by the shell
 * into library entries. The row arithmetic (PlanRowMove, RowOrderAfterMove) works on indices alone
 * and touches no list. A drag runs from BeginRowDrag through TrackRowDragMove, with TrackDropRow
 * for a list that takes the rows, to EndRowDrag; these share the drag globals, and g_nDropRow
 * refers to the list last tracked. Dropped files pass from ReadDroppedFiles to AddDroppedFiles,
 * which finds a genre for each path.
 */
#include "panes/RowDrag.h"
#include "framework/ListCtrl.h"
#include "framework/String.h"
#include "res/bitmaps.h"
#include "panes/AlbumGroupListCtrl.h"
#include "panes/MediaListState.h"
#include "panes/PaneFrame.h"
#include "res/resource.h"
#include <algorithm>
#include <string.h>

// Example in the same list: of 5 rows, 1 and 3 are selected and dropped on 4. Three rows remain
// and both moved ones stood above row 4, so insertAt is 4 - 2 = 2 and the order becomes 0, 2, 1,
// 3, 4.
RowMovePlan PlanRowMove(int rowCount, const std::vector<int>& selected, int dragRow, int dropRow, bool sameList)
{
    RowMovePlan plan;
    if (rowCount < 0) rowCount = 0;
    if (selected.size() == 1) {
        // A single selected row gives way to dragRow; when that is out of range, nothing moves.
        if (dragRow >= 0 && dragRow < rowCount) plan.moved.push_back(dragRow);
    } else {
        for (int row : selected)
            if (row >= 0 && row < rowCount) plan.moved.push_back(row);
        std::sort(plan.moved.begin(), plan.moved.end());
        plan.moved.erase(std::unique(plan.moved.begin(), plan.moved.end()), plan.moved.end());
    }
    int remaining = sameList ? rowCount - (int)plan.moved.size() : rowCount;
    if (dropRow < 0 || dropRow > rowCount) dropRow = -1;
    int above = 0;
    if (dropRow >= 0 && sameList)
        for (int row : plan.moved)
            if (row < dropRow) ++above;
    plan.insertAt = dropRow < 0 ? remaining : std::min(dropRow - above, remaining);
    return plan;
}

std::vector<int> RowOrderAfterMove(int rowCount, const RowMovePlan& plan)
{
    std::vector<int> order;
    for (int row = 0; row < rowCount; ++row)
        if (std::find(plan.moved.begin(), plan.moved.end(), row) == plan.moved.end()) order.push_back(row);
    int at = std::min<int>(plan.insertAt, (int)order.size());
    order.insert(order.begin() + at, plan.moved.begin(), plan.moved.end());
    return order;
}

int GetGenreOfPath(const char* path)
{
    if (!path) return GENRE_OTHER;
    const char* name = path;
    // The last separator is found first, so a dot in a folder name cannot pass for the extension:
    // "a.mp3/song" has none and gives GENRE_OTHER.
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    const char* dot = strrchr(name, '.');
    if (!dot) return GENRE_OTHER;
    std::string ext(dot);
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    static const char* const kMusic[] = {".MP3", ".WAV", ".WMA"};
    static const char* const kImage[] = {".BMP", ".GIF", ".JPEG", ".JPG", ".PNG", ".TIFF"};
    static const char* const kVideo[] = {".ASF", ".AVI", ".MPEG", ".MPG", ".TP", ".TRP", ".TRL", ".TS", ".WMV"};
    for (const char* e : kMusic)
        if (ext == e) return 0;
    for (const char* e : kImage)
        if (ext == e) return 1;
    for (const char* e : kVideo)
        if (ext == e) return 2;
    return GENRE_OTHER;
}

std::vector<std::string> ReadDroppedFiles(HDROP drop)
{
    std::vector<std::string> paths;
    if (!drop) return paths;
    UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        UINT length = ::DragQueryFileA(drop, i, nullptr, 0);
        // The length excludes the terminator, so 259 characters just fill the 260-byte buffer.
        if (length == 0 || length > MAX_DROPPED_PATH) continue;
        char path[MAX_DROPPED_PATH + 1] = {};
        if (::DragQueryFileA(drop, i, path, sizeof path) != length) continue;
        DWORD attributes = ::GetFileAttributesA(path);
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        paths.emplace_back(path, length);
    }
    return paths;
}

int AddDroppedFiles(const std::vector<std::string>& paths, int (*genreOf)(const char*))
{
    IPaneFrame* frame = GetPaneFrame();
    int added = 0;
    int shown = g_nCurGenre;
    for (const std::string& path : paths) {
        const int genre = genreOf ? genreOf(path.c_str()) : GetGenreOfPath(path.c_str());
        if (!IsValidGenre(genre)) continue;
        // The local follows the switches made in this loop: with genre 0 shown, files of genres 0,
        // 2, 2 and 0 cause two switches.
        if (genre != shown) {
            frame->SelectFileListGenre(genre);
            shown = genre;
        }
        CString library;
        library.LoadString(IDS_LIBRARY_MUSIC + genre);
        frame->AddFileToPlayList(library, path.c_str(), genre);
        ++added;
    }
    return added;
}

BYTE g_bDragging = 0;
int g_nDragRow = -1;
int g_nDropRow = -1;
BYTE g_bAlbumDropHighlight = 0;

BOOL CRowDragImage::Begin(int rowCount, CPoint screen)
{
    End();
    const UINT id = rowCount < 2 ? IDB_DRAG_ONE : IDB_DRAG_MANY;
    CBitmap picture;
    BITMAP info{};
    if (!picture.LoadBitmap(id) || !picture.GetBitmap(&info)) return FALSE;
    // End does nothing unless a drag is active, so an image list left by a Begin that failed
    // halfway is deleted here before Create.
    m_image.DeleteImageList();
    if (!m_image.Create(info.bmWidth, info.bmHeight, ILC_COLOR24 | ILC_MASK, 1, 1)) return FALSE;
    // The picture is its own mask: its white background stays transparent.
    if (m_image.Add(&picture, &picture) < 0 || !m_image.BeginDrag(0, CPoint(-10, -14))) return FALSE;
    CImageList::DragEnter((HWND)::GetDesktopWindow(), screen);
    m_bActive = TRUE;
    return TRUE;
}

void CRowDragImage::Move(CPoint screen)
{
    if (m_bActive) CImageList::DragMove(screen);
}

void CRowDragImage::Show(BOOL show)
{
    if (m_bActive) CImageList::DragShowNolock(show);
}

void CRowDragImage::End()
{
    if (!m_bActive) return;
    CImageList::DragLeave((HWND)::GetDesktopWindow());
    CImageList::EndDrag();
    m_image.DeleteImageList();
    m_bActive = FALSE;
}

void BeginRowDrag(CListCtrl& list, CRowDragImage& image, int row)
{
    g_nDragRow = row;
    CPoint screen;
    ::GetCursorPos(&screen);
    // The result is not needed: without a picture the image stays inactive, its calls do nothing
    // and the drag still runs.
    image.Begin((int)list.GetSelectedCount(), screen);
    g_bDragging = 1;
    g_nDropRow = -1;
    list.SetCapture();
}

void EndRowDrag(CRowDragImage& image)
{
    // Cleared before the capture goes, because ReleaseCapture sends WM_CAPTURECHANGED at once and
    // a handler would otherwise still see a running drag.
    g_bDragging = 0;
    if (::GetCapture()) ::ReleaseCapture();
    image.End();
}

void SetRowDropHighlight(CListCtrl* list, int row, BOOL on)
{
    if (!list || !list->m_hWnd || row < 0 || row >= list->GetItemCount()) return;
    list->SetItemState(row, on ? LVIS_DROPHILITED : 0, LVIS_DROPHILITED);
    list->RedrawItems(row, row);
    list->UpdateWindow();
}

void TrackDropRow(CListCtrl* list, CPoint client)
{
    // Takes g_nDropRow as a row of this same list, which is why TrackRowDragMove resets it to -1
    // when the cursor changes windows.
    SetRowDropHighlight(list, g_nDropRow, FALSE);
    g_nDropRow = list ? list->HitTest(client) : -1;
    SetRowDropHighlight(list, g_nDropRow, TRUE);
}

void TrackDropRowAtScreen(CListCtrl* list, CPoint screen)
{
    CPoint client = screen;
    if (list && list->m_hWnd) ::ScreenToClient(list->m_hWnd, &client);
    TrackDropRow(list, client);
}

HWND DropWindowAt(CPoint screen, HWND source)
{
    HWND under = ::WindowFromPoint(screen);
    DWORD process = 0;
    if (under) ::GetWindowThreadProcessId(under, &process);
    if (under && process == ::GetCurrentProcessId()) return under;
    HWND targets[] = {source, g_pPlayListCtrl ? g_pPlayListCtrl->m_hWnd : nullptr,
                      g_pAlbumTreeList ? g_pAlbumTreeList->m_hWnd : nullptr};
    // Windows are tried by rectangle in this order and the first match wins, hidden ones passed
    // over. Without a match the other program's window, or null, is returned.
    for (HWND target : targets) {
        RECT rect;
        if (target && ::IsWindowVisible(target) && ::GetWindowRect(target, &rect) && ::PtInRect(&rect, screen))
            return target;
    }
    return under;
}

CListCtrl* ListControlAt(CPoint screen, HWND source)
{
    // FromHandlePermanent makes no temporary object, so a window without a CWnd of its own gives
    // null, and the cast gives null for one that is not a list.
    return dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(DropWindowAt(screen, source)));
}

std::vector<int> SelectedRowsOf(const CListCtrl& list)
{
    std::vector<int> rows;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

HWND TrackRowDragMove(CWnd& source, CRowDragImage& image, CPoint point, HWND& underCursor, CPoint* pClient)
{
    CPoint screen = point;
    source.ClientToScreen(&screen);
    image.Move(screen);
    // Hidden so that rows can be redrawn without the picture leaving traces.
    image.Show(FALSE);
    HWND under = DropWindowAt(screen, source.m_hWnd);
    if (under != underCursor && g_nDropRow != -1) {
        // underCursor still names the previous window here, the one with the highlight, so it is
        // updated only afterwards.
        SetRowDropHighlight(dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(underCursor)), g_nDropRow, FALSE);
        g_nDropRow = -1;
    }
    underCursor = under;
    if (pClient) {
        *pClient = screen;
        ::ScreenToClient(under, pClient);
    }
    return under;
}
