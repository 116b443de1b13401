#pragma once
// Small media files written by the tests themselves: RIFF WAVE files and MPEG audio frames,
// pictures through GDI+'s encoders, and the place of the ffmpeg-made files of the build.
#include "framework/Win.h"
#include <gtest/gtest.h>
#include <stdint.h>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<unsigned char>;

// A folder of its own for this test process under %TEMP% (made on first use), with a
// trailing backslash. RemoveMediaTempFolder deletes it with its files.
std::string MediaTempFolder();
void RemoveMediaTempFolder();

// A test environment that starts GDI+ for the whole test program and removes the media temp
// folder at its end (hand it to ::testing::AddGlobalTestEnvironment).
::testing::Environment* NewGdiplusEnvironment();

bool WriteBytes(const std::string& path, const Bytes& bytes);
bool WriteText(const std::string& path, const std::string& text);

// A RIFF WAVE file. dataBytes of silence are present; declaredData (when not ~0u) is the size
// written into the "data" chunk header instead of dataBytes.
struct WavSpec {
    uint32_t avgBytesPerSec = 176400;
    uint16_t channels = 2;
    uint32_t samplesPerSec = 44100;
    uint16_t bitsPerSample = 16;
    uint32_t fmtBytes = 16;        // size of the "fmt " chunk (16, 18, or a short 12)
    uint32_t dataBytes = 0;
    uint32_t declaredData = ~0u;
    bool listBeforeFmt = false;    // a "LIST" chunk before "fmt ", a "fact" chunk before "data"
    bool withFmt = true;
    bool withData = true;
    char formType[5] = "WAVE";
};
Bytes MakeWav(const WavSpec& spec);

// MPEG audio: optional bytes first (a tag), then frames of the given header until the file is
// totalBytes long. The first frame may carry a VBR header ("Xing", "Info" or "VBRI").
struct Mp3Spec {
    bool mpeg2 = false;            // MPEG-2 (lower sampling frequencies) instead of MPEG-1
    int layerCode = 1;             // header bits: 1 Layer III, 2 Layer II, 3 Layer I, 0 reserved
    int bitRateIndex = 9;          // 0 free format, 15 bad
    int rateIndex = 0;             // 0 44.1 kHz, 1 48 kHz, 2 32 kHz (halved for MPEG-2)
    bool mono = false;
    bool crc = false;              // protection bit clear: a CRC follows the header
    Bytes prefix;
    size_t totalBytes = 0;
    enum Vbr { None, Xing, Info, XingNoFrames, Vbri } vbr = None;
    uint32_t vbrFrames = 0;
};
Bytes MakeMp3(const Mp3Spec& spec);

// An ID3v2 tag of the given size whose body holds the bytes 0xFF 0xFB 0x90 (a false frame
// sync of a 128 kbit/s Layer III header).
Bytes Id3TagWithFalseSync(size_t size);

// A picture of w x h, left half `left`, right half `right` (COLORREF), saved through GDI+
// in the format of the file's extension (bmp, jpg, jpeg, png, tif, tiff), or written here as
// an icon (ico: GDI+ has no icon encoder) or a GIF (gif: Wine's encoder writes no pixels).
// GDI+ must be started.
bool MakePicture(const std::string& path, int w, int h, COLORREF left, COLORREF right);
// A smoothly shaded picture of w x h (red rises left to right, green top to bottom, blue falls
// with red) in the format of the extension (bmp, jpg, jpeg, png; gif in 16 x 8 bands of those
// shades). With alpha (png) the picture is transparent at the top and opaque at the bottom.
// GDI+ must be started.
bool MakeShadedPicture(const std::string& path, int w, int h, bool alpha = false);

// A file of the build's encoded media fixtures, or empty (with the reason in *why) when the
// build could not make it.
std::string MediaFixture(const char* name, std::string* why);

// The ANSI form of a UTF-16 name, or empty when the code page cannot hold it.
std::string AnsiName(const wchar_t* name);

}
