// ctest: lang
// The 2144-byte record image: exact offsets, Korean (code page 949) text, text fields kept whole,
// and the album files in a data folder with a Korean name.
#include "LibraryTestUtil.h"
#include <string.h>

using namespace library_test;
using testing_support::SameBytes;

namespace {
// 노래.mp3, C:\음악\가요 and 내 음악 in code page 949.
const char kKoreanName[] = "\xB3\xEB\xB7\xA1.mp3";
const char kKoreanFolder[] = "C:\\\xC0\xBD\xBE\xC7\\\xB0\xA1\xBF\xE4";
const char kKoreanLibrary[] = "\xB3\xBB \xC0\xBD\xBE\xC7";

void Put(Bytes& image, size_t offset, const char* text)
{
    memcpy(&image[offset], text, strlen(text));
}

// The record image written out offset by offset from the layout.
Bytes KoreanRecordImage()
{
    Bytes image(2144, 0);
    image[0] = 'C';
    Put(image, 1, kKoreanName);
    Put(image, 1001, kKoreanFolder);
    Put(image, 2001, "MP3");
    Put(image, 2011, kKoreanLibrary);
    const BYTE size[8] = {0x89, 0x67, 0x45, 0x23, 0x01, 0x00, 0x00, 0x00};  // 0x123456789
    memcpy(&image[2112], size, 8);
    Put(image, 2120, "3:45");
    image[2140] = 1;
    return image;
}

CMediaFileEntry KoreanRecord()
{
    CMediaFileEntry e;
    e.cDrive = 'C';
    CopyFieldText(e.szFileName, kKoreanName);
    CopyFieldText(e.szFolder, kKoreanFolder);
    CopyFieldText(e.szExt, "MP3");
    CopyFieldText(e.szLibrary, kKoreanLibrary);
    SetEntrySize(e, 0x123456789ull);
    CopyFieldText(e.szPlayTime, "3:45");
    e.bChecked = 1;
    return e;
}

Bytes Store(const CMediaFileEntry& e)
{
    Bytes image(MEDIA_RECORD_IMAGE_SIZE, 0xEE);
    StoreRecordImage(e, image.data());
    return image;
}

bool KoreanCodePage()
{
    return GetACP() == 949;
}
}

TEST(MediaRecord, KoreanRecordImageByteForByte)
{
    const Bytes expected = KoreanRecordImage();
    EXPECT_TRUE(SameBytes(expected, Store(KoreanRecord())));

    CMediaFileEntry back;
    back.pNext = &back;
    LoadRecordImage(expected.data(), back);
    EXPECT_STREQ(back.szFileName, kKoreanName);
    EXPECT_STREQ(back.szFolder, kKoreanFolder);
    EXPECT_STREQ(back.szLibrary, kKoreanLibrary);
    EXPECT_EQ(back.dwSizeLow, 0x23456789u);
    EXPECT_EQ(back.dwSizeHigh, 1u);
    EXPECT_EQ(GetEntrySize(back), 0x123456789ull);
    EXPECT_EQ(back.bChecked, 1);
    EXPECT_EQ(back.pNext, &back);  // the link is not part of the image
}

// Text fields are kept whole, bytes after the terminator included; only the last byte of each
// field is forced to NUL on loading, and the unused bytes are always written as zeros.
TEST(MediaRecord, TextFieldsAreKeptWholeAndTheirLastByteIsForced)
{
    Bytes image(MEDIA_RECORD_IMAGE_SIZE, 0xAA);
    Put(image, 1, "a.mp3");
    image[6] = 0;  // "a.mp3", then 0xAA bytes after the terminator
    CMediaFileEntry e;
    LoadRecordImage(image.data(), e);
    EXPECT_STREQ(e.szFileName, "a.mp3");
    EXPECT_EQ(strlen(e.szFolder), 999u);
    EXPECT_EQ(strlen(e.szExt), 9u);
    EXPECT_EQ(strlen(e.szLibrary), 99u);
    EXPECT_EQ(strlen(e.szPlayTime), 19u);
    EXPECT_EQ(GetEntrySize(e), 0xAAAAAAAAAAAAAAAAull);

    Bytes expected = image;
    for (size_t forced : {1000u, 2000u, 2010u, 2110u, 2139u}) expected[forced] = 0;
    for (size_t unused : {2111u, 2141u, 2142u, 2143u}) expected[unused] = 0;
    EXPECT_TRUE(SameBytes(expected, Store(e)));
}

TEST(MediaRecord, CopyFieldTextZeroFillsAndNeverSplitsACharacter)
{
    char field[10];
    memset(field, 'x', sizeof field);
    CopyFieldText(field, "JPEG");
    EXPECT_EQ(0, memcmp(field, "JPEG\0\0\0\0\0\0", 10));
    CopyFieldText(field, "ABCDEFGHIJKL");
    EXPECT_EQ(0, memcmp(field, "ABCDEFGHI\0", 10));
    CopyFieldText(field, nullptr);
    EXPECT_EQ(0, memcmp(field, "\0\0\0\0\0\0\0\0\0\0", 10));

    // 가나다라마: ten bytes, five characters. Nine bytes would split the fifth character.
    CopyFieldText(field, "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\xB6");
    if (KoreanCodePage())
        EXPECT_EQ(0, memcmp(field, "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\0\0", 10));
    else
        EXPECT_EQ(0, memcmp(field, "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3\xB8\0", 10));
}

// With code page 949, the data files live in a folder with a Korean name and keep Korean
// records byte for byte.
class KoreanDataFolderTest : public LibraryTest {};

TEST_F(KoreanDataFolderTest, AlbumAndPlayListRoundTrip)
{
    if (!KoreanCodePage()) GTEST_SKIP() << "needs the Korean code page";
    const CString folder = m_folder.File("\xBE\xD9\xB9\xFC");  // 앨범
    ASSERT_TRUE(CreateDirectoryA(folder, nullptr));
    SetDataFolder(folder);

    CFileGroup* group = NewFileGroup(kKoreanLibrary);
    CMediaFileEntry* record = NewMediaFileEntry();
    *record = KoreanRecord();
    AppendGroupRecord(group, record);
    AppendFileGroup(GetGenreGroupList(GROUPING_LIBRARY, GENRE_MUSIC), group);
    g_nGroupingMode[GENRE_MUSIC] = GROUPING_LIBRARY;
    ASSERT_TRUE(CGenreFileWriter().SaveGenreFile(GENRE_MUSIC, GROUPING_LIBRARY));
    CPlayListStore().BuildDefaultPlayList(GENRE_MUSIC);
    ASSERT_TRUE(CPlayListStore().SavePlayLists());

    const Bytes album = testing_support::ReadWholeFile(folder + "\\GenreFile0.Info");
    const Bytes expected = ByteBuilder()
                               .I32(GROUPING_LIBRARY)
                               .I32(1)
                               .Text(kKoreanLibrary, 100)
                               .I32(1)
                               .Append(KoreanRecordImage())
                               .bytes();
    EXPECT_TRUE(SameBytes(expected, album));

    ResetMediaLibrary();
    ASSERT_TRUE(CAlbumStore().AllocAlbumSets());
    CAlbumStore().LoadGenreFiles();
    CPlayListStore().LoadPlayLists();
    EXPECT_EQ(ShapeOf(GROUPING_LIBRARY, GENRE_MUSIC),
              (GroupShape{{kKoreanLibrary, {kKoreanName}}}));
    ASSERT_EQ(g_GenrePlayLists[GENRE_MUSIC].nCount, 1);
    EXPECT_STREQ(g_GenrePlayLists[GENRE_MUSIC].pHead->szFolder, kKoreanFolder);
    EXPECT_EQ(g_GenrePlayLists[GENRE_MUSIC].pHead->bChecked, 0);
}
