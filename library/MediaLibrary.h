#pragma once
// The media library's data model in one include: records, albums, extensions, play lists and
// their data files.
#include "library/AlbumStore.h"
#include "library/DataFiles.h"
#include "library/ExtFileInfo.h"
#include "library/MediaRecord.h"
#include "library/PlayListStore.h"

// Frees every process-wide table of the library (albums, play lists, extensions) and puts the
// grouping kinds and registration counts back to 0: the state at start-up. Used at shut-down
// and between test cases.
void ResetMediaLibrary();
