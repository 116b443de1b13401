/*
 * Checks the play-time texts shown in the media lists by running the readers on files whose right
 * answer is known. MP3 and WAV tests build the bytes in memory, write them to a shared temporary
 * folder, pass the path to a reader and compare the text it leaves. Video tests swap in a fake
 * detector to force exact lengths and failures, then run the platform's detector on sample files,
 * where these are available. The last test goes through the choice of reader by extension. The
 * temporary folder outlives the single tests and is removed once, after the last of them.
 */
#include "panes/PlayTime.h"
#include "panes/ThumbnailWnd.h"
#include "library/MediaRecord.h"
#include "FakeMediaDetector.h"
#include "ByteFixture.h"
#include "MediaFixtures.h"
#include "Mutations.h"
#include "Watchdog.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace testing_support;

namespace {
// TearDown of a global environment runs once after all tests of the program, so files written by
// one test stay on disk while later ones run.
class TempFolderCleanup : public ::testing::Environment {
    void TearDown() override { RemoveMediaTempFolder(); }
};
// Registration has to happen before the tests are started, so it is done while globals are
// initialised. The variable exists only to make that call run; googletest owns the object and
// deletes it.
const auto* const g_cleanup = ::testing::AddGlobalTestEnvironment(new TempFolderCleanup);

// Joins folder and name without a separator, so it relies on the folder ending in a backslash. A
// failed write is recorded but does not stop the test: the path is returned all the same and the
// reader then runs on whatever is there.
std::string Put(const std::string& name, const Bytes& bytes)
{
    std::string path = MediaTempFolder() + name;
    EXPECT_TRUE(WriteBytes(path, bytes)) << path;
    return path;
}

// Takes the first part by value and appends to that copy, so the caller's bytes stay as they were.
Bytes Cat(Bytes a, const Bytes& b)
{
    for (unsigned char c : b) a.push_back(c);
    return a;
}

Bytes Cut(Bytes b, size_t n)
{
    // The minimum keeps this a cut: resize with a larger n would pad the data with zeros and
    // quietly make a different file.
    b.resize(std::min(n, b.size()));
    return b;
}

// The MP3 reader as the lists run it: starting from the placeholder.
CString Mp3Time(const std::string& path)
{
    // The starting value is part of the result. A reader that leaves the text alone gives "--:--",
    // while one that finds no usable frame clears it to "", and the table tells the two apart.
    CString t = kPlayTimeUnknown;
    ReadMp3Info(path.c_str(), t);
    return t;
}

// A few kilobytes that are no media file of any kind.
std::string NotMedia()
{
    // Whole 63-byte lines are added until 5,000 is reached, which gives 80 lines or 5,040 bytes.
    // The text is plain ASCII, so it holds no FF byte that could pass for the start of an MP3
    // frame.
    std::string s;
    while (s.size() < 5000) s += "This is a shopping list, not a media file. Eggs, milk, bread.\r\n";
    return s;
}
Bytes NotMediaBytes()
{
    std::string s = NotMedia();
    return Bytes(s.begin(), s.end());
}

// Bytes from a fixed pseudo-random sequence.
Bytes Noise(size_t n, uint32_t seed)
{
    // A linear congruential generator that wraps at 32 bits. The top byte is used because the low
    // bits of such a sequence repeat after short periods. Seed 1 becomes 1,015,568,748, whose top
    // byte is 3C. The same seed gives the same file on each run, so a failure can be repeated.
    Bytes b(n);
    for (auto& c : b) {
        seed = seed * 1664525u + 1013904223u;
        c = (unsigned char)(seed >> 24);
    }
    return b;
}

// Looks only at where the colon stands: at least one character before it and exactly two after.
// "1:00" has its colon at 1 and length 4, "60:00" at 2 and length 5. Whether the characters are
// digits is not examined.
bool LooksLikeMinutesSeconds(const CString& t)
{
    int colon = t.Find(':');
    return colon > 0 && t.GetLength() == colon + 3;
}

// Ties the COM apartment to a scope. It has to be declared before anything that uses COM objects,
// so that it is destroyed after them.
struct ComApartment {
    ComApartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComApartment() { CoUninitialize(); }
};
}

// ---------------------------------------------------------------------------------------------
// MP3: the first frame header's bit rate over the whole file length, or a VBR header's frame
// count.

struct Mp3Case {
    const char* what;
    Bytes bytes;
    // The expected text: minutes and seconds, "" where there is no time to show, or "--:--" where
    // the reader leaves the placeholder.
    const char* text;
};

TEST(Mp3PlayTime, TableOfFrameHeaders)
{
    // Without a frame count, seconds are bytes over the byte rate: 960,000 / 16,000 = 60 at 128
    // kbit/s. With one, they are frames times samples per frame over the sample rate: 1,000 x
    // 1,152 / 44,100 = 26.1, shown as "0:26". Fractions are dropped, so 15,999 bytes at 16,000 a
    // second is zero seconds and shows nothing.
    const Mp3Case cases[] = {
        {"MPEG-1 Layer III 128 kbit/s, 960,000 bytes", MakeMp3({.bitRateIndex = 9, .totalBytes = 960000}), "1:00"},
        {"same at 320 kbit/s", MakeMp3({.bitRateIndex = 14, .totalBytes = 960000}), "0:24"},
        {"MPEG-2 Layer III index 8: 64 kbit/s, 8000 bytes a second",
         MakeMp3({.mpeg2 = true, .bitRateIndex = 8, .rateIndex = 1, .totalBytes = 80000}), "0:10"},
        {"MPEG-1 Layer I 128 kbit/s", MakeMp3({.layerCode = 3, .bitRateIndex = 4, .totalBytes = 1200000}), "1:15"},
        {"MPEG-1 Layer II 320 kbit/s", MakeMp3({.layerCode = 2, .bitRateIndex = 13, .totalBytes = 2400000}), "1:00"},
        {"MPEG-2 Layer I 192 kbit/s",
         MakeMp3({.mpeg2 = true, .layerCode = 3, .bitRateIndex = 12, .totalBytes = 1464000}), "1:01"},
        {"MPEG-2 Layer II 8 kbit/s: minutes go past 59",
         MakeMp3({.mpeg2 = true, .layerCode = 2, .bitRateIndex = 1, .totalBytes = 3600000}), "60:00"},
        {"bad index 15 counts as Layer III 320 kbit/s (not Layer I's 448)",
         MakeMp3({.layerCode = 3, .bitRateIndex = 15, .totalBytes = 400000}), "0:10"},
        {"with a CRC", MakeMp3({.bitRateIndex = 9, .crc = true, .totalBytes = 160000}), "0:10"},
        {"an ID3 tag holding FF FB 90 is taken as the first frame (128, not 320 kbit/s)",
         MakeMp3({.bitRateIndex = 14, .prefix = Id3TagWithFalseSync(1000), .totalBytes = 960000}), "1:00"},
        {"FF followed by a byte that is no sync is passed over with that byte",
         MakeMp3({.bitRateIndex = 9, .prefix = {0x00, 0xFF, 0x12, 0xFF, 0xE3, 0x00}, .totalBytes = 160000}), "0:10"},
        {"under one second shows nothing", MakeMp3({.bitRateIndex = 9, .totalBytes = 15999}), ""},
        {"free format keeps the placeholder", MakeMp3({.bitRateIndex = 0, .totalBytes = 100000}), "--:--"},
        {"reserved layer", MakeMp3({.layerCode = 0, .bitRateIndex = 9, .totalBytes = 100000}), ""},
        {"no frame sync at all", Bytes(5000, 0x00), ""},
        {"only FF bytes with nothing after", Bytes{0x00, 0xFF}, ""},
        {"cut after the second header byte", Cat(Bytes(100000, 0x00), {0xFF, 0xFB}), ""},
        {"cut after the third header byte", Bytes{0xFF, 0xFB, 0x90}, ""},
        {"empty file", Bytes{}, ""},
        {"text file", NotMediaBytes(), ""},
        // VBR: the first frame's rate says nothing about the file; its frame count does.
        {"Xing frame count, not the first frame's 32 kbit/s (length alone: 4:10)",
         MakeMp3({.bitRateIndex = 1, .totalBytes = 1000000, .vbr = Mp3Spec::Xing, .vbrFrames = 1000}), "0:26"},
        {"Xing, MPEG-2 mono 22.05 kHz (576 samples a frame)",
         MakeMp3({.mpeg2 = true, .bitRateIndex = 8, .mono = true, .totalBytes = 100000, .vbr = Mp3Spec::Xing,
                  .vbrFrames = 2000}), "0:52"},
        {"Xing at 48 kHz", MakeMp3({.bitRateIndex = 9, .rateIndex = 1, .totalBytes = 300000, .vbr = Mp3Spec::Xing,
                                    .vbrFrames = 4800}), "1:55"},
        {"Xing after a CRC", MakeMp3({.bitRateIndex = 5, .crc = true, .totalBytes = 200000, .vbr = Mp3Spec::Xing,
                                      .vbrFrames = 3000}), "1:18"},
        {"VBRI frame count", MakeMp3({.bitRateIndex = 9, .totalBytes = 300000, .vbr = Mp3Spec::Vbri,
                                      .vbrFrames = 5000}), "2:10"},
        {"Info (CBR) header: the length as usual",
         MakeMp3({.bitRateIndex = 9, .totalBytes = 960000, .vbr = Mp3Spec::Info, .vbrFrames = 10}), "1:00"},
        {"Xing without a frame count: the length as usual",
         MakeMp3({.bitRateIndex = 9, .totalBytes = 960000, .vbr = Mp3Spec::XingNoFrames, .vbrFrames = 10}), "1:00"},
        // 100,000 bytes before the frame, which the file ends 44 bytes into, inside the Xing
        // header before its frame count: the length at 32 kbit/s (100,044 / 4,000), not the
        // 26 s of its 1,000 frames, nor nothing.
        {"Xing header cut short: the length",
         Cut(MakeMp3({.bitRateIndex = 1, .prefix = Bytes(100000, 0), .totalBytes = 1000000, .vbr = Mp3Spec::Xing,
                      .vbrFrames = 1000}),
             100000 + 44),
         "0:25"},
    };
    // Numbers the files, so each case has its own and a failing input is not overwritten by the
    // next case.
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(Mp3Time(Put("case" + std::to_string(i++) + ".mp3", c.bytes)), c.text);
    }
}

TEST(Mp3PlayTime, MissingFileAndNoiseNeverCrash)
{
    // A file that cannot be opened must clear the placeholder, just as a file without a frame
    // does.
    EXPECT_STREQ(Mp3Time(MediaTempFolder() + "no such file.mp3"), "");
    // Noise finds some sync or none; whatever it finds, the text has one of the list's forms.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Lengths run from 3,037 to 3,740 bytes, so the noise also ends at different places.
        CString t = Mp3Time(Put("noise.mp3", Noise(3000 + seed * 37, seed)));
        EXPECT_TRUE(t.IsEmpty() || t == kPlayTimeUnknown || LooksLikeMinutesSeconds(t)) << seed << ": " << t;
    }
}

// Thousands of mutations of a valid MP3 whose first frame carries a VBR header: every input
// ends and gives one of the reader's texts.
TEST(Mp3PlayTime, MutatedFilesAlwaysEndWithOneOfTheTexts)
{
    // The frame header at 0, "Xing" at 36, its flags at 40 and frame count at 44.
    const Bytes valid = MakeMp3({.bitRateIndex = 9, .totalBytes = 6000, .vbr = Mp3Spec::Xing, .vbrFrames = 100});
    MutationPlan plan;
    // "Xing" stands at 36 because an MPEG-1 stereo frame without a CRC has 4 header bytes and 32
    // bytes of side information before it. The frame count takes bytes 44 to 47, which makes 48
    // the first place where a cut leaves it whole. These offsets must follow any change to the
    // sample built above.
    plan.int32Fields = {0, 36, 40, 44};
    plan.cuts = {1, 2, 3, 4, 36, 40, 44, 48, valid.size()};
    plan.texts = {{36, 4}};
    const std::string path = MediaTempFolder() + "mutated.mp3";
    std::vector<std::string> problems = RunMutations(MakeMutations(valid, plan), 300000, [&](const Mutation& m) {
        // An empty string means the mutation passed. A failed write counts as a problem, since the
        // reader would otherwise be judged on the bytes of the mutation before. The returns are
        // spelled as std::string because a lambda without a stated return type needs them all to
        // be the same type.
        if (!WriteBytes(path, m.bytes)) return std::string("could not write the input");
        CString t = Mp3Time(path);
        if (t.IsEmpty() || t == kPlayTimeUnknown || LooksLikeMinutesSeconds(t)) return std::string();
        return std::string("not one of the texts: ") + t.GetString();
    });
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems.front();
}

TEST(Mp3PlayTime, FilesFromARealEncoder)
{
    struct {
        const char* file;
        const char* text;
    } const cases[] = {
        {"lame_cbr128.mp3", "0:10"},  // 10 s, an "Info" frame first: the length over 16,000 bytes/s
        {"lame_vbr.mp3", "0:10"},     // 10 s VBR: its first frame says 56 kbit/s (length alone: 0:06)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string why, path = MediaFixture(c.file, &why);
        // The skip returns from the test function, so the files after a missing one are not read
        // in that run either.
        if (path.empty()) GTEST_SKIP() << why;
        EXPECT_STREQ(Mp3Time(path), c.text);
    }
}

// ---------------------------------------------------------------------------------------------
// WAV (and WMA): the "data" chunk over the format's average bytes per second.

struct WavCase {
    const char* what;
    Bytes bytes;
    // "0:00" and "00:00" are different answers. The first is a measured length of zero, as for a
    // file without samples; the second goes with a FALSE result and means that no length was
    // found.
    const char* text;
    BOOL ok;
};

TEST(WavPlayTime, TableOfRiffFiles)
{
    // 1,764,000 bytes at 176,400 a second. The cuts below rest on its layout: RIFF header up to
    // 12, format chunk header up to 20, format up to 36, data chunk header up to 44. Cutting at
    // 11, 19, 30 and 40 therefore ends the file inside each of the four in turn.
    const Bytes tenSeconds = MakeWav({.dataBytes = 1764000});
    const WavCase cases[] = {
        {"10 s of 44.1 kHz 16-bit stereo", tenSeconds, "0:10", TRUE},
        {"18-byte format chunk", MakeWav({.fmtBytes = 18, .dataBytes = 1764000}), "0:10", TRUE},
        {"14-byte format chunk (no sample size)", MakeWav({.fmtBytes = 14, .dataBytes = 1764000}), "0:10", TRUE},
        {"2.5 s: whole seconds", MakeWav({.dataBytes = 441000}), "0:02", TRUE},
        {"61 s of 8 kHz 8-bit mono",
         MakeWav({.avgBytesPerSec = 8000, .channels = 1, .samplesPerSec = 8000, .bitsPerSample = 8,
                  .dataBytes = 488000}), "1:01", TRUE},
        {"other chunks before the format and the data",
         MakeWav({.dataBytes = 176400 * 5, .listBeforeFmt = true}), "0:05", TRUE},
        {"no samples", MakeWav({.dataBytes = 0}), "0:00", TRUE},
        {"file cut inside the samples: only what is there",
         MakeWav({.dataBytes = 352800, .declaredData = 1764000}), "0:02", TRUE},
        {"data size never filled in by its writer",
         MakeWav({.dataBytes = 529200, .declaredData = 0xFFFFFFFF}), "0:03", TRUE},
        {"zero bytes per second", MakeWav({.avgBytesPerSec = 0, .dataBytes = 1000}), "00:00", FALSE},
        {"12-byte format chunk", MakeWav({.fmtBytes = 12, .dataBytes = 1764000}), "00:00", FALSE},
        {"8-byte format chunk (the rate is not in it)", MakeWav({.fmtBytes = 8, .dataBytes = 1764000}), "00:00", FALSE},
        {"no format chunk", MakeWav({.dataBytes = 1000, .withFmt = false}), "00:00", FALSE},
        {"no data chunk", MakeWav({.withData = false}), "00:00", FALSE},
        {"RIFF of another form", MakeWav({.dataBytes = 1000, .formType = "AVI "}), "00:00", FALSE},
        {"cut inside the RIFF header", Cut(tenSeconds, 11), "00:00", FALSE},
        {"cut inside the format chunk header", Cut(tenSeconds, 19), "00:00", FALSE},
        {"cut inside the format", Cut(tenSeconds, 30), "00:00", FALSE},
        {"cut inside the data chunk header", Cut(tenSeconds, 40), "00:00", FALSE},
        {"empty file", Bytes{}, "00:00", FALSE},
        {"text file", NotMediaBytes(), "00:00", FALSE},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = Put("case" + std::to_string(i++) + ".wav", c.bytes);
        // Starts from a text the reader never returns in this table, so a failure that forgets to
        // write "00:00" is noticed.
        CString t = "--:--";
        EXPECT_EQ(GetWaveDuration(path.c_str(), t), c.ok);
        EXPECT_STREQ(t, c.text);
    }
}

TEST(WavPlayTime, MissingFileNoiseAndNamesWithPlus)
{
    CString t;
    EXPECT_FALSE(GetWaveDuration((MediaTempFolder() + "no such file.wav").c_str(), t));
    EXPECT_STREQ(t, "00:00");
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Bytes b = Noise(2000, seed);
        // The count is given because the literal holds zero bytes. The declared size is 0x7F0, or
        // 2,032, which is more than the 2,000-byte file can hold, and the noise begins at the size
        // of the format chunk.
        memcpy(b.data(), "RIFF\xF0\x07\0\0WAVEfmt ", 16);  // a plausible start, then noise
        std::string path = Put("noise.wav", b);
        BOOL ok = GetWaveDuration(path.c_str(), t);
        // Success must give a time, and failure must give exactly "00:00"; a time returned
        // together with FALSE is an error too.
        EXPECT_TRUE(ok ? LooksLikeMinutesSeconds(t) : t == "00:00") << seed << ": " << t;
    }
    // The multimedia file functions treat "name.ext+part" as a compound file element.
    std::string plus = Put("Rock+Roll.wav", MakeWav({.dataBytes = 1764000}));
    EXPECT_TRUE(GetWaveDuration(plus.c_str(), t));
    EXPECT_STREQ(t, "0:10");
}

// Chunk sizes near 4 GiB, or ones that land on a negative 32-bit offset, must not lead the
// walk back onto a chunk already seen: every such file ends at once with no time, as a .wav
// and as a .wma, through the reader the lists call when they add a row.
TEST(WavPlayTime, ChunkSizesThatWrapNeverHang)
{
    const int32_t kData = 352800;  // 2 s at 176,400 bytes a second
    auto riffHead = [](uint32_t size) { return ByteBuilder().Raw("RIFF", 4).I32((int32_t)size).Raw("WAVE", 4); };
    // Always writes the same 16 bytes of format: PCM, 2 channels, 44,100 Hz, 176,400 bytes a
    // second, 4 bytes a sample frame, 16 bits. Only the declared size varies, so a wrong size is
    // the one thing false about the chunk.
    auto fmt16 = [](ByteBuilder& b, uint32_t size) {
        b.Raw("fmt ", 4).I32((int32_t)size).U8(1).U8(0).U8(2).U8(0).I32(44100).I32(176400).U8(4).U8(0).U8(16).U8(0);
    };
    // The LIST header is at 36 and its contents start at 44. In 32-bit arithmetic a size of
    // 0xFFFFFFF8 is -8, and 44 - 8 = 36 leads back to the same header, so a walk that wraps would
    // read it for ever.
    auto withListBeforeData = [&](uint32_t listSize) {
        // The RIFF size is the true one: "WAVE", the 24-byte format chunk, the LIST header,
        // "INFO", the data header and the samples, 352,848 in all.
        ByteBuilder b = riffHead(4 + 24 + 8 + 4 + 8 + kData);
        fmt16(b, 16);
        b.Raw("LIST", 4).I32((int32_t)listSize).Raw("INFO", 4).Raw("data", 4).I32(kData).Zeros(kData);
        return b.bytes();
    };
    // The same trap one chunk earlier: the format starts at 20, and 20 - 8 = 12 is the format
    // chunk's own header.
    auto withFmtSize = [&](uint32_t fmtSize) {
        ByteBuilder b = riffHead(4 + 24 + 8 + kData);
        fmt16(b, fmtSize);
        b.Raw("data", 4).I32(kData).Zeros(kData);
        return b.bytes();
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"8 bytes: a chunk of size 0xFFFFFFF8", Bytes{0, 0, 0, 0, 0xF8, 0xFF, 0xFF, 0xFF}},
        {"8 bytes: size 0xFFFFFFFF", Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"LIST of 0xFFFFFFF8 before the data", withListBeforeData(0xFFFFFFF8)},
        {"LIST of 0xFFFFFFF0 before the data", withListBeforeData(0xFFFFFFF0)},
        {"LIST of 0xFFFFFFFF before the data", withListBeforeData(0xFFFFFFFF)},
        {"LIST landing on a negative 32-bit offset", withListBeforeData(0x7FFFFFF0)},
        {"LIST landing just past 2 GiB", withListBeforeData(0x80000000)},
        {"format of 0xFFFFFFF8", withFmtSize(0xFFFFFFF8)},
        {"format of 0xFFFFFFFE", withFmtSize(0xFFFFFFFE)},
        {"format landing on a negative 32-bit offset", withFmtSize(0x7FFFFFE0)},
        {"RIFF of 0xFFFFFFF8, then a format of 0xFFFFFFF8",
         [&] {
             Bytes b = withFmtSize(0xFFFFFFF8);
             // Overwrites the RIFF size, stored low byte first at 4 to 7. Its contents start at 8,
             // so -8 leads back to the start of the file.
             b[4] = 0xF8, b[5] = b[6] = b[7] = 0xFF;
             return b;
         }()},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* ext : {"wav", "WAV", "wma"}) {
            SCOPED_TRACE(ext);
            // The counter moves on for each extension as well. Names that differ only in case,
            // such as .wav and .WAV, would otherwise be one file on Windows.
            std::string name = "wrap" + std::to_string(i++) + "." + ext;
            Put(name, c.bytes);
            CString text, direct = "--:--";
            // Starts as TRUE, so the FALSE expected below has to come from the reader.
            BOOL ok = TRUE;
            // A fatal check, because there are no results to compare if the readers did not
            // return. Both ways in are run: the lists' dispatch, which takes the folder without
            // its last backslash, and the WAV reader itself.
            ASSERT_TRUE(FinishesWithin(20000, [&] {
                text = GetPlayTimeText(ext, MediaTempFolder().substr(0, MediaTempFolder().size() - 1).c_str(), name.c_str());
                ok = GetWaveDuration((MediaTempFolder() + name).c_str(), direct);
            })) << "the reader never returned";
            EXPECT_STREQ(text, "00:00");
            EXPECT_FALSE(ok);
            EXPECT_STREQ(direct, "00:00");
        }
    }
    // The same layouts with sane sizes give their time: 17,640 bytes at 176,400 a second.
    for (const Bytes& sane : {withListBeforeData(4), withFmtSize(16)}) {
        // A LIST of 4 holds just "INFO" and a format of 16 is its real length, so the walk lands
        // on the data: 352,800 / 176,400 = 2 seconds. This shows that the layouts above fail for
        // their sizes alone.
        std::string good = Put("sane" + std::to_string(i++) + ".wav", sane);
        CString t;
        EXPECT_TRUE(GetWaveDuration(good.c_str(), t));
        EXPECT_STREQ(t, "0:02");
    }
}

// Thousands of mutations of a valid WAV (with LIST and fact chunks around the format): every
// input ends, the result is a time or "00:00", and a time never claims more samples than bytes.
TEST(WavPlayTime, MutatedFilesAlwaysEndWithATimeOrNone)
{
    // RIFF 0, LIST 12, "fmt " 30 (its data 38), fact 54, data 66 (its samples 74).
    const Bytes valid = MakeWav({.dataBytes = 4000, .listBeforeFmt = true});
    MutationPlan plan;
    // The sizes of RIFF, LIST, format, fact and data are at 4, 16, 34, 58 and 70. At 42 and 46 are
    // the sample rate and the average bytes per second, 4 and 8 bytes into the format.
    plan.int32Fields = {4, 16, 34, 42, 46, 58, 70};
    plan.cuts = {12, 30, 38, 54, 66, 74, valid.size()};
    plan.texts = {{0, 4}, {8, 4}, {12, 4}, {30, 4}, {66, 4}};
    const std::string path = MediaTempFolder() + "mutated.wav";
    std::vector<std::string> problems = RunMutations(MakeMutations(valid, plan), 300000, [&](const Mutation& m) {
        if (!WriteBytes(path, m.bytes)) return std::string("could not write the input");
        CString t = "--:--";
        BOOL ok = GetWaveDuration(path.c_str(), t);
        if (!ok) return std::string(t == "00:00" ? "" : "no time but not 00:00");
        if (!LooksLikeMinutesSeconds(t)) return std::string("not a time: ") + t.GetString();
        // atoll stops at the colon, so the first call reads the minutes and the second the rest.
        // The rate is a whole number of at least 1, so seconds cannot exceed bytes: 4,000 sample
        // bytes at 1 a second give "66:40", still below the 4,074 bytes of the file.
        long long minutes = atoll(t), seconds = atoll(t.GetString() + t.Find(':') + 1);
        if (minutes * 60 + seconds > (long long)m.bytes.size()) return std::string("more seconds than bytes: ") + t.GetString();
        return std::string();
    });
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems.front();
}

TEST(WavPlayTime, WmaIsReadAsRiff)
{
    CString t;
    // This half needs no sample file, so it comes before the skip and is checked on all machines.
    std::string riff = Put("riff.wma", MakeWav({.dataBytes = 1764000}));
    EXPECT_TRUE(GetWmaDuration(riff.c_str(), t));
    EXPECT_STREQ(t, "0:10");

    std::string why, wma = MediaFixture("wma2.wma", &why);
    if (wma.empty()) GTEST_SKIP() << why;
    t = "--:--";
    EXPECT_FALSE(GetWmaDuration(wma.c_str(), t));  // an ASF file: never RIFF
    EXPECT_STREQ(t, "00:00");
}

// ---------------------------------------------------------------------------------------------
// Video: the detector's length as hours, minutes and seconds.

TEST(VideoPlayTime, TextOfLengths)
{
    // Fractions are dropped and hours take at least two digits, growing when needed: 5,025.9 is 1
    // x 3,600 + 23 x 60 + 45. Negative, infinite, not-a-number and huge values give zero. 1e300 is
    // finite, so a test for finiteness alone would not catch it, and converting it to an integer
    // is undefined.
    struct {
        double s;
        const char* text;
    } const cases[] = {
        {5025.9, "01:23:45"}, {0.0, "00:00:00"},   {59.999, "00:00:59"}, {60.0, "00:01:00"},
        {3599.5, "00:59:59"}, {3600.0, "01:00:00"}, {86399.0, "23:59:59"}, {360000.0, "100:00:00"},
        {-1.0, "00:00:00"},  {NAN, "00:00:00"},    {INFINITY, "00:00:00"}, {1e300, "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_STREQ(FormatVideoPlayTime(c.s), c.text) << c.s;
}

// Puts a fake detector in place for one test and checks afterwards that the code under test gave
// back all its references.
class VideoPlayTimeFake : public ::testing::Test {
protected:
    void SetUp() override { FakeMediaDetector::Install(&fake); }
    void TearDown() override
    {
        // Uninstalled here, while the fake still exists; members are destroyed after TearDown, and
        // later tests must reach the platform's detector again.
        FakeMediaDetector::Uninstall();
        EXPECT_EQ(fake.refs, 0) << "a detector was not released";
    }
    // Declared before the fake, so the apartment is entered first and left last.
    ComApartment com;
    FakeMediaDetector fake;
};

TEST_F(VideoPlayTimeFake, DetectorLengthGoesToTheText)
{
    fake.streams = {KYZL_MEDIATYPE_Video};
    fake.length = 5025.9;
    EXPECT_STREQ(GetPlayTimeText("WMV", "C:\\Videos", "trip.wmv"), "01:23:45");
    // Folder and name are joined with a backslash and handed over as wide characters.
    EXPECT_EQ(fake.fileName, L"C:\\Videos\\trip.wmv");
    // One text must cost one detector, not one for each question asked of it.
    EXPECT_EQ(fake.made, 1);
}

TEST_F(VideoPlayTimeFake, FailuresShowZero)
{
    struct {
        const char* what;
        // Results the fake returns for opening the file and for asking its length. The first two
        // cases keep a good length of 100 s, so ignoring the failure would show "00:01:40" instead
        // of zero.
        HRESULT open, length;
        double s;
    } const cases[] = {
        {"file not taken", E_FAIL, S_OK, 100.0},
        {"no length", S_OK, E_FAIL, 100.0},
        {"negative length", S_OK, S_OK, -5.0},
        {"length not a number", S_OK, S_OK, NAN},
    };
    fake.streams = {KYZL_MEDIATYPE_Video};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake.openResult = c.open;
        fake.lengthResult = c.length;
        fake.length = c.s;
        EXPECT_EQ(CThumbnailWnd::GetMediaDuration("C:\\x.avi"), 0.0);
        EXPECT_STREQ(GetPlayTimeText("avi", "C:", "x.avi"), "00:00:00");
        // Checked in each round as well as in TearDown, so a leak is reported with the failure
        // that caused it.
        EXPECT_EQ(fake.refs, 0);
    }
    // Makes creation itself fail with the code COM gives for a class that is not registered.
    FakeMediaDetector::Install(nullptr, REGDB_E_CLASSNOTREG);  // no detector at all
    EXPECT_STREQ(GetPlayTimeText("MPG", "C:", "x.mpg"), "00:00:00");
}

// The platform's detector on a file of each container the lists measure. Each file is
// 65.5 s long.
struct Container {
    const char* file;
    const char* ext;   // as the album keeps it; "" where the lists do not measure the kind
};
// googletest finds this overload through the argument's type and uses it in reports, instead of
// printing the raw bytes of the struct.
void PrintTo(const Container& c, std::ostream* os) { *os << c.file; }

class VideoPlayTimeReal : public ::testing::TestWithParam<Container> {
protected:
    ComApartment com;
};

TEST_P(VideoPlayTimeReal, LengthOfEachContainer)
{
    // Each container is a test of its own, so a missing file skips that one and leaves the others
    // to run.
    std::string why, path = MediaFixture(GetParam().file, &why);
    if (path.empty()) GTEST_SKIP() << why;
    double s = CThumbnailWnd::GetMediaDuration(path.c_str());
    // A whole second is allowed around 65.5 because containers and their readers do not agree on
    // the exact end. Any value in the range still gives 65 after the fraction is dropped, hence
    // "00:01:05" below.
    EXPECT_GE(s, 65.0);
    EXPECT_LT(s, 66.0);
    if (*GetParam().ext) {
        size_t slash = path.rfind('\\');
        EXPECT_STREQ(GetPlayTimeText(GetParam().ext, path.substr(0, slash).c_str(),
                                     path.substr(slash + 1).c_str()),
                     "00:01:05");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Containers, VideoPlayTimeReal,
    ::testing::Values(Container{"mjpeg_pcm.avi", "AVI"}, Container{"mpeg4_mp3.avi", "avi"},
                      Container{"wmv2_wma2.wmv", "WMV"}, Container{"wmv1_wma1.asf", "ASF"},
                      Container{"mpeg1.mpeg", "MPEG"}, Container{"mpeg2.mpg", "MPG"},
                      Container{"h264_aac.mp4", ""}),
    [](const ::testing::TestParamInfo<Container>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, so
        // "mpeg1.mpeg" becomes "mpeg1_mpeg". The cast is needed because isalnum is undefined for
        // negative char values.
        std::string n = info.param.file;
        for (char& c : n)
            if (!isalnum((unsigned char)c)) c = '_';
        return n;
    });

TEST(VideoPlayTimeRealBroken, GarbageAndCutFilesNeverCrash)
{
    ComApartment com;
    std::string folder = MediaTempFolder();
    EXPECT_TRUE(WriteText(folder + "list.avi", NotMedia()));
    EXPECT_STREQ(GetPlayTimeText("AVI", folder.substr(0, folder.size() - 1).c_str(), "list.avi"), "00:00:00");
    EXPECT_STREQ(GetPlayTimeText("WMV", folder.substr(0, folder.size() - 1).c_str(), "none.wmv"), "00:00:00");

    // The first 20 KB of each real file: no crash, and a text of the video form.
    for (const char* file : {"mjpeg_pcm.avi", "wmv2_wma2.wmv", "mpeg1.mpeg", "mpeg2.mpg"}) {
        SCOPED_TRACE(file);
        std::string why, path = MediaFixture(file, &why);
        // Goes on instead of skipping, so the files that are present are still tried.
        if (path.empty()) continue;
        HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        Bytes head(20000);
        DWORD got = 0;
        ReadFile(h, head.data(), (DWORD)head.size(), &got, nullptr);
        CloseHandle(h);
        // Shrinks the buffer to what was read; a shorter file would otherwise get a tail of zeros
        // that it does not have.
        head.resize(got);
        std::string cut = std::string("cut_") + file;
        Put(cut, head);
        std::string ext = cut.substr(cut.rfind('.') + 1);
        CString t = GetPlayTimeText(ext.c_str(), folder.substr(0, folder.size() - 1).c_str(), cut.c_str());
        // Only the form is checked, since a cut file may still report a length from its header or
        // none at all.
        EXPECT_EQ(t.GetLength(), 8) << t;
        EXPECT_EQ(t[2], ':');
        EXPECT_EQ(t[5], ':');
    }
}

// ---------------------------------------------------------------------------------------------
// The dispatch both lists run when they add a row.

TEST(PlayTimeDispatch, ByExtension)
{
    std::string folder = MediaTempFolder();
    folder.resize(folder.size() - 1);  // the album keeps folders without the last backslash
    Put("song.mp3", MakeMp3({.bitRateIndex = 9, .totalBytes = 960000}));
    Put("free.mp3", MakeMp3({.bitRateIndex = 0, .totalBytes = 10000}));
    Put("voice.wav", MakeWav({.dataBytes = 1764000}));
    // Case does not matter, but the extension must match as a whole: "MPG3", "MP" and "WAVE" keep
    // the placeholder. Most of these rows name a valid WAV, so a "0:10" there would mean the
    // contents had been read in spite of the extension. For a missing file, each reader's own
    // answer comes through: "" for MP3, "00:00" for WAV and WMA.
    struct {
        const char* ext;
        const char* file;
        const char* text;
    } const cases[] = {
        {"MP3", "song.mp3", "1:00"},      {"mp3", "song.mp3", "1:00"},  {"Mp3", "song.mp3", "1:00"},
        {"MP3", "free.mp3", "--:--"},     {"MP3", "gone.mp3", ""},
        {"WAV", "voice.wav", "0:10"},     {"WAV", "gone.wav", "00:00"},
        {"WMA", "voice.wav", "0:10"},     {"WMA", "gone.wma", "00:00"},
        {"TS", "voice.wav", "--:--"},     {"TP", "voice.wav", "--:--"}, {"TRP", "voice.wav", "--:--"},
        {"TRL", "voice.wav", "--:--"},    {"MPG3", "song.mp3", "--:--"}, {"MP", "song.mp3", "--:--"},
        {"JPG", "voice.wav", "--:--"},    {"MP4", "voice.wav", "--:--"}, {"", "voice.wav", "--:--"},
        {"WAVE", "voice.wav", "--:--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ext) + " " + c.file);
        EXPECT_STREQ(GetPlayTimeText(c.ext, folder.c_str(), c.file), c.text);
    }

    // A record as the album keeps it.
    CMediaFileEntry e;
    // The record keeps the extension without its dot, and apart from the file name. The overload
    // for records must give the same text as the call with three strings.
    CopyFieldText(e.szExt, "WAV");
    CopyFieldText(e.szFolder, folder.c_str());
    CopyFieldText(e.szFileName, "voice.wav");
    EXPECT_STREQ(GetPlayTimeText(e), "0:10");
}
