#pragma once
// What a row drag and a shell drop decide without a window: where dragged rows land, which
// genre a dropped file belongs to, and which dropped paths the program can take.
#include "framework/Win.h"
#include <shellapi.h>
#include <string>
#include <vector>

// Rows dragged within a list or into another list. In the same list the moved rows are taken
// out first, and the drop row moves up by one for each of them that stood above it; then they
// go back in their old order from the drop row on (-1: at the end). From another list nothing
// is taken out.
struct RowMovePlan {
    std::vector<int> moved;   // the rows that move, in row order (before the move)
    int insertAt = 0;         // index of the first moved row once the move is done
};
// With one selected row the row the drag started on moves (dragRow); with several, every
// selected row. A drop row past the end counts as the end.
RowMovePlan PlanRowMove(int rowCount, const std::vector<int>& selected, int dragRow, int dropRow, bool sameList);
// The rows of a list after a move within it, as their old indices.
std::vector<int> RowOrderAfterMove(int rowCount, const RowMovePlan& plan);

// Genre of a dropped file by the extension of its file name (the text after the last '.' of
// the name, any case): 0 music, 1 image, 2 video, GENRE_OTHER for anything else.
enum { GENRE_OTHER = 4 };
int GetGenreOfPath(const char* path);

// The longest path the program takes from outside (the play list's and the host's path fields
// hold 260 bytes with the terminator).
enum { MAX_DROPPED_PATH = 259 };
// The dropped paths in the shell's order that name files: a path longer than MAX_DROPPED_PATH is
// left out whole (never cut), and so is a folder or anything that is not an existing file.
std::vector<std::string> ReadDroppedFiles(HDROP drop);

// Adds dropped files one by one through the main frame: a file of genre g joins the album's
// library of string IDS_LIBRARY_MUSIC + g, the file list and the play list; a file of another
// genre than the one shown first has the file-list panel show that genre. Files of no genre
// (GENRE_OTHER) are left out. The genre comes from genreOf. The number of files added.
int AddDroppedFiles(const std::vector<std::string>& paths, int (*genreOf)(const char*));
