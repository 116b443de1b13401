#pragma once
// Shared pieces of the library tests: hand-built record images, records made in memory, a
// fixture with its own data folder, and readable snapshots of the album tables.
#include "ByteFixture.h"
#include "library/MediaLibrary.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace library_test {

using testing_support::ByteBuilder;
using testing_support::Bytes;

struct RecordFields {
    char drive;
    const char* name;
    const char* folder;
    const char* ext;
    const char* library;
    ULONGLONG size;
    const char* playTime;
    BYTE checked;
};

// The 2144-byte image of a record, built from the file layout field by field.
inline Bytes RecordBytes(const RecordFields& r)
{
    ByteBuilder b;
    b.U8((BYTE)r.drive)
        .Text(r.name, 1000)
        .Text(r.folder, 1000)
        .Text(r.ext, 10)
        .Text(r.library, 100)
        .U8(0)
        .I32((int32_t)(uint32_t)(r.size & 0xFFFFFFFFu))
        .I32((int32_t)(uint32_t)(r.size >> 32))
        .Text(r.playTime, 20)
        .U8(r.checked)
        .Zeros(3);
    return b.bytes();
}

// A record on the heap as the program makes one.
inline CMediaFileEntry* MakeEntry(const RecordFields& r)
{
    CMediaFileEntry* e = NewMediaFileEntry();
    e->cDrive = r.drive;
    CopyFieldText(e->szFileName, r.name);
    CopyFieldText(e->szFolder, r.folder);
    CopyFieldText(e->szExt, r.ext);
    CopyFieldText(e->szLibrary, r.library);
    SetEntrySize(*e, r.size);
    CopyFieldText(e->szPlayTime, r.playTime);
    e->bChecked = r.checked;
    return e;
}

// Group names with the file names of their records, in list order.
using GroupShape = std::vector<std::pair<std::string, std::vector<std::string>>>;

inline GroupShape ShapeOf(int kind, int genre)
{
    GroupShape shape;
    GenreGroupList* list = GetGenreGroupList(kind, genre);
    for (CFileGroup* g = list ? list->pHead : nullptr; g; g = g->pNext) {
        std::vector<std::string> names;
        for (CMediaFileEntry* e = g->pHead; e; e = e->pNext) names.push_back(e->szFileName);
        shape.emplace_back(g->szName, names);
    }
    return shape;
}

// Builds a genre's grouping from a shape: groups named as given, records made from the
// field lists given.
inline void BuildGrouping(int kind, int genre, const std::vector<std::pair<std::string,
                          std::vector<RecordFields>>>& groups)
{
    GenreGroupList* list = GetGenreGroupList(kind, genre);
    for (const auto& [name, records] : groups) {
        CFileGroup* g = NewFileGroup(name.c_str());
        for (const RecordFields& r : records) AppendGroupRecord(g, MakeEntry(r));
        AppendFileGroup(list, g);
    }
}

// Checks the invariants of a genre's lists: counts equal to what is linked.
inline ::testing::AssertionResult CountsMatch(int kind, int genre)
{
    GenreGroupList* list = GetGenreGroupList(kind, genre);
    if (!list) return ::testing::AssertionFailure() << "no list";
    int groups = 0;
    for (CFileGroup* g = list->pHead; g; g = g->pNext) {
        ++groups;
        int records = 0;
        for (CMediaFileEntry* e = g->pHead; e; e = e->pNext) ++records;
        if (records != g->nCount)
            return ::testing::AssertionFailure()
                   << "group " << g->szName << " counts " << g->nCount << " but links " << records;
    }
    if (groups != list->nGroups)
        return ::testing::AssertionFailure()
               << "list counts " << list->nGroups << " groups but links " << groups;
    return ::testing::AssertionSuccess();
}

// Each case gets an empty library and a data folder of its own, and leaves both clean.
class LibraryTest : public ::testing::Test {
protected:
    LibraryTest() : m_folder("lib") {}
    void SetUp() override
    {
        ResetMediaLibrary();
        CDataFileWriter::SetWriteLimitForTest(-1);
        SetDataFolder(m_folder.Path());
        ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
    }
    void TearDown() override
    {
        CDataFileWriter::SetWriteLimitForTest(-1);
        ResetMediaLibrary();
    }
    CString DataFile(const char* leaf) const { return m_folder.File(leaf); }
    Bytes ReadData(const char* leaf) const { return testing_support::ReadWholeFile(DataFile(leaf)); }
    bool WriteData(const char* leaf, const Bytes& b) const
    {
        return testing_support::WriteWholeFile(DataFile(leaf), b);
    }

    testing_support::TempFolder m_folder;
};

}
