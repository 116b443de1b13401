#include "panes/RowDrag.h"
#include "framework/String.h"
#include "panes/MediaListState.h"
#include "panes/PaneFrame.h"
#include "res/resource.h"
#include <algorithm>
#include <string.h>

RowMovePlan PlanRowMove(int rowCount, const std::vector<int>& selected, int dragRow, int dropRow, bool sameList)
{
    RowMovePlan plan;
    if (rowCount < 0) rowCount = 0;
    if (selected.size() == 1) {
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
