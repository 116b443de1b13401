// The configuration panel's reading of "ExtFile.Info": every entry with its check flag, the
// defaults when there is no file, and thousands of cut, flipped and oversized files that must
// each end, crash nothing and give lists the panel can hold.
#include "ByteFixture.h"
#include "library/DataFiles.h"
#include "shell/ConfigLogic.h"
#include <gtest/gtest.h>
#include <cstring>
#include <random>

using testing_support::ByteBuilder;
using testing_support::Bytes;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

namespace {

class ExtListsFileTest : public testing::Test {
protected:
    // Sends the loader to this test's own temporary folder, which starts without an ExtFile.Info.
    void SetUp() override { SetDataFolder(data.Path()); }
    CString File() const { return data.File("ExtFile.Info"); }
    TempFolder data{"extlists"};
};

// Two head numbers, then for each genre its index, entry count and entry size, followed by the
// entries. An entry is one check byte and a 10-byte name, which gives the 11. OGG and AVI are the
// unchecked ones.
Bytes ValidFile()
{
    ByteBuilder b;
    b.I32(3).I32(12);
    b.I32(0).I32(4).I32(11);
    for (const char* e : {"MP3", "WAV", "WMA", "OGG"}) b.U8(e[0] == 'O' ? 0 : 1).Text(e, 10);
    b.I32(1).I32(2).I32(11);
    for (const char* e : {"PNG", "JPG"}) b.U8(1).Text(e, 10);
    b.I32(2).I32(1).I32(11).U8(0).Text("AVI", 10);
    return b.bytes();
}

TEST_F(ExtListsFileTest, EveryEntryWithItsCheckOrTheDefaults)
{
    // Has to come before the file is written, because the defaults appear only while there is
    // none.
    ExtFileContents none = LoadExtensionListsFromFile();
    ASSERT_EQ(none.aGenres[0].size(), 3u);
    EXPECT_STREQ(none.aGenres[0][2].szExt, "WMA");
    EXPECT_EQ(none.aGenres[2].size(), 9u);
    for (const auto& genre : none.aGenres)
        for (const ExtFileEntry& e : genre) EXPECT_EQ(e.bChecked, 1);

    ASSERT_TRUE(WriteWholeFile(File(), ValidFile()));
    ExtFileContents read = LoadExtensionListsFromFile();
    ASSERT_EQ(read.aGenres[0].size(), 4u);
    EXPECT_STREQ(read.aGenres[0][3].szExt, "OGG");
    EXPECT_EQ(read.aGenres[0][3].bChecked, 0) << "unchecked entries are listed too";
    EXPECT_EQ(read.aGenres[1].size(), 2u);
    EXPECT_EQ(read.aGenres[2][0].bChecked, 0);
}

TEST_F(ExtListsFileTest, MutatedFilesGiveListsThePanelCanHold)
{
    const Bytes valid = ValidFile();
    std::mt19937 rng(1723);
    for (int round = 0; round < 3000; ++round) {
        // Each round damages a fresh copy, so changes do not pile up.
        Bytes b = valid;
        switch (round % 5) {
        case 0:  // cut anywhere
            // The added 1 lets the length run from 0, an empty file, up to the whole file.
            b.resize(rng() % (b.size() + 1));
            break;
        case 1:  // flipped bytes
            for (int i = 0; i < 4; ++i) b[rng() % b.size()] ^= (BYTE)(1u << (rng() % 8));
            break;
        case 2: {  // a huge, negative or zero count or size in a head field
            // Some of these break size arithmetic as well as limits: 0x7fffffff entries of 11
            // bytes do not fit in 32 bits.
            static const int32_t values[] = {0, -1, 255, 256, 100000, 0x7fffffff, (int32_t)0x80000000, 1, 10, 12, 13};
            static const size_t fields[] = {0, 4, 8, 12, 16, 64, 68, 72, 94, 98, 102};
            size_t at = fields[rng() % 11];
            int32_t v = values[rng() % 11];
            // Keeps the four-byte write inside the buffer.
            if (at + 4 <= b.size()) memcpy(&b[at], &v, 4);
            break;
        }
        case 3: {  // many entries without terminators
            ByteBuilder big;
            // Gives 200 to 399 entries for genre 0. The head announces three genres, but the file
            // ends after this one.
            int count = 200 + (int)(rng() % 200);
            big.I32(3).I32(12).I32(0).I32(count).I32(11);
            for (int i = 0; i < count; ++i) big.U8(1).Raw("ABCDEFGHIJ", 10);
            b = big.bytes();
            break;
        }
        default:  // garbage appended
            for (int i = 0; i < 40; ++i) b.push_back((BYTE)rng());
            break;
        }
        ASSERT_TRUE(WriteWholeFile(File(), b));
        ExtFileContents lists = LoadExtensionListsFromFile();
        for (const auto& genre : lists.aGenres) {
            ASSERT_LE(genre.size(), (size_t)MAX_EXTS_PER_GENRE) << round;
            for (const ExtFileEntry& e : genre) {
                // strnlen returns EXT_NAME_SIZE when it finds no terminator, so the strict
                // comparison proves there is one without reading past the array.
                ASSERT_LT(strnlen(e.szExt, EXT_NAME_SIZE), (size_t)EXT_NAME_SIZE) << round;
                // Holds even when a flipped bit made the stored check byte larger, for example 1
                // turned into 5.
                ASSERT_LE(e.bChecked, 1) << round;
            }
        }
    }
}

}  // namespace
