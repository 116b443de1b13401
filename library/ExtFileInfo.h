#pragma once
#include "library/MediaRecord.h"
#include <vector>

// The search extensions in force, per genre, and their file "ExtFile.Info".

enum {
    EXT_NAME_SIZE = 10,       // an extension: upper case, no dot, NUL-padded, at most 9 characters
    MAX_EXTS_PER_GENRE = 255, // the table's count is one byte
};

// The extensions of one genre in force, in file order; pNames is nullptr when nCount is 0.
struct GenreExtList {
    uint8_t nCount = 0;
    char (*pNames)[EXT_NAME_SIZE] = nullptr;
};

// The table in force, by genre; empty at start-up. Owned by CExtFileInfo.
extern GenreExtList g_ExtTable[GENRE_COUNT];

// The built-in extensions: music MP3 WAV WMA; image BMP GIF JPEG JPG PNG TIFF; video ASF AVI
// MPEG MPG TP TRP TRL TS WMV.
struct ExtDefaultsTable {
    int32_t anCount[GENRE_COUNT];
    char aszNames[GENRE_COUNT][9][EXT_NAME_SIZE];
};
extern const ExtDefaultsTable g_BuiltinExtDefaults;

// One entry of "ExtFile.Info": a check flag (1 searched, 0 listed only) and the extension.
struct ExtFileEntry {
    BYTE bChecked = 0;
    char szExt[EXT_NAME_SIZE] = {};
};

// Every entry of "ExtFile.Info", checked or not, by genre.
struct ExtFileContents {
    std::vector<ExtFileEntry> aGenres[GENRE_COUNT];
};

// The built-in defaults as file contents (every entry checked); a genre whose flag is set is
// left without entries.
ExtFileContents MakeDefaultExtContents(const BOOL abSkipGenre[GENRE_COUNT] = nullptr);

// Loads, writes and clears the extension table and "ExtFile.Info". Holds no data: it acts on
// g_ExtTable and g_extFile.
//
// The file, little-endian: int32 section count (3), int32 section-head size (12); per genre a
// section head {int32 genre, int32 entry count, int32 entry size (11)} and its entries
// {uint8 check flag, char[10] extension}.
//
// Writing "ExtFile.Info" has one contract, the same for WriteExtFile, WriteDefaultExtFile and
// WriteDefaultsExceptGenres, and these three are the only ways to write it:
// - The caller never opens, creates or truncates the file (nor g_extFile) itself; it calls one
//   writer, which opens and closes everything it uses. A g_extFile left open by anyone is
//   closed first, never written through.
// - The new file is built complete beside the old one ("ExtFile.Info.tmp") and only then put in
//   its place. Until that moment the real file is never opened for writing: a write that fails
//   at any byte (disk full, no rights, a locked or read-only file) leaves the old file exactly
//   as it was and removes the temporary file.
// - The table is set from the contents whether or not the file could be written; the result
//   says only whether the file now holds them.
// The button bar (after an automatic search), the frame (around the AutoSearch offer) and the
// configuration panel (Apply) all write through this contract.
class CExtFileInfo {
public:
    virtual ~CExtFileInfo() = default;

    // Reads "ExtFile.Info" into the table. When the file does not exist it is written with the
    // built-in defaults; when it exists but cannot be read, or cannot be written, the table
    // still gets the defaults.
    void LoadExtFile();
    // Reads the file already opened in g_extFile into the table and closes it. Only checked
    // entries enter the table (at most 255 per genre); the k-th section fills genre k. A short
    // read, a section-head size below 12 or an entry size below 11 ends the reading: the genres
    // before keep their extensions and the genre being read keeps its complete entries.
    void ReadExtFile();
    // Writes the full defaults to "ExtFile.Info" and sets the table to them (the writing
    // contract above). FALSE when the file could not be replaced; the old one is then whole.
    BOOL WriteDefaultExtFile();
    // Like WriteDefaultExtFile, but every flagged genre (music, image, video) is written and set
    // without extensions. Same contract.
    BOOL WriteDefaultsExceptGenres(BOOL bMusic, BOOL bImage, BOOL bVideo);
    // Frees the three extension arrays; every genre is left with count 0.
    void ClearExtTable();

    // Writes `contents` to "ExtFile.Info" and sets the table to the checked entries, at most 255
    // per genre, whether or not the write worked (the writing contract above). TRUE when the
    // file was replaced; FALSE leaves the previous file whole.
    BOOL WriteExtFile(const ExtFileContents& contents);
    // Reads every entry of "ExtFile.Info", checked or not, with the same tolerance as
    // ReadExtFile. FALSE when the file cannot be opened (contents are then empty).
    BOOL ReadExtFileEntries(ExtFileContents& contents);
};

// Sets the table's entry of a genre from the checked entries of a list (at most 255).
void SetGenreExtTable(int genre, const std::vector<ExtFileEntry>& entries);

// Where the file name of a path begins: after its last "\\" or "/", never a trail byte of a
// double-byte character (0 for a bare name).
size_t FileNameOffset(const char* path);
// Where the "." that starts the extension of a path's file name stands: its file name's last
// "." (never a trail byte), or -1 when the file name has none. A "." in a folder name is no
// extension.
int ExtensionDotOffset(const char* path);

// The upper-cased extension of a file name or path: the text after the last "." of its file
// name, upper case (single-byte letters; double-byte characters are kept as they are). FALSE
// when there is no such ".", the text is empty, or it is longer than 9 bytes (no table entry
// can match then).
BOOL GetUpperExtension(const char* path, char (&ext)[EXT_NAME_SIZE]);
