#include "panes/PlayTime.h"
#include "panes/ThumbnailWnd.h"
#include "library/MediaRecord.h"
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

const char kPlayTimeUnknown[] = "--:--";

namespace {
// kbit/s by row (MPEG-1 Layer I, II, III; MPEG-2 lower sampling frequencies Layer I, II, III)
// and bit-rate index.
const short kBitRates[6][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};

// Sampling frequencies of MPEG-1 by the header's index; MPEG-2 uses the halves.
const unsigned kSampleRates[3] = {44100, 48000, 32000};

// Reads a file front to back through a buffer of its own.
class CByteReader {
public:
    explicit CByteReader(const char* path)
    {
        m_h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    }
    ~CByteReader()
    {
        if (m_h != INVALID_HANDLE_VALUE) CloseHandle(m_h);
    }
    CByteReader(const CByteReader&) = delete;
    CByteReader& operator=(const CByteReader&) = delete;

    bool IsOpen() const { return m_h != INVALID_HANDLE_VALUE; }
    bool GetLength(uint64_t& len) const
    {
        LARGE_INTEGER li;
        if (!GetFileSizeEx(m_h, &li) || li.QuadPart < 0) return false;
        len = (uint64_t)li.QuadPart;
        return true;
    }
    // The next byte, or -1 at the end of the file (or on a read error).
    int Next()
    {
        if (m_pos == m_end) {
            DWORD got = 0;
            if (!ReadFile(m_h, m_buf, sizeof m_buf, &got, nullptr) || got == 0) return -1;
            m_pos = 0;
            m_end = got;
        }
        return m_buf[m_pos++];
    }

private:
    HANDLE m_h;
    unsigned char m_buf[64 * 1024];
    DWORD m_pos = 0, m_end = 0;
};

uint32_t BigEndian32(const unsigned char* p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// The frame count of a VBR header ("Xing" after the side information, or "VBRI" at byte 36)
// in the first frame of a Layer III file, or 0. frame holds the frame's first n bytes.
uint32_t VbrFrameCount(const unsigned char* frame, size_t n, bool mpeg2, bool mono, bool crc)
{
    size_t sideInfo = mpeg2 ? (mono ? 9 : 17) : (mono ? 17 : 32);
    size_t at = 4 + (crc ? 2 : 0) + sideInfo;
    if (at + 12 <= n && memcmp(frame + at, "Xing", 4) == 0) {
        uint32_t flags = BigEndian32(frame + at + 4);
        return (flags & 1) ? BigEndian32(frame + at + 8) : 0;
    }
    if (36 + 18 <= n && memcmp(frame + 36, "VBRI", 4) == 0) return BigEndian32(frame + 36 + 14);
    return 0;
}

CString MinutesSeconds(uint64_t seconds)
{
    CString s;
    s.Format("%llu:%02u", (unsigned long long)(seconds / 60), (unsigned)(seconds % 60));
    return s;
}
}

int MpegAudioBitRate(int row, int index)
{
    if (row < 0 || row > 5 || index < 0 || index > 14) return 0;
    return kBitRates[row][index];
}

void ReadMp3Info(const char* path, CString& timeText)
{
    CByteReader in(path);
    uint64_t length = 0;
    if (!in.IsOpen() || !in.GetLength(length)) {
        timeText.Empty();
        return;
    }

    // The first frame sync: 0xFF, then a byte whose high nibble is 0xF. A byte after 0xFF that
    // does not match is passed over with it.
    int b = -1;
    for (;;) {
        int c = in.Next();
        if (c < 0) break;
        if (c != 0xFF) continue;
        b = in.Next();
        if (b < 0 || (b & 0xF0) == 0xF0) break;
        b = -1;
    }
    int layerCode = b < 0 ? 0 : (b >> 1) & 3;
    int c3 = b < 0 ? -1 : in.Next();
    // No header, a reserved layer, or a file that ends inside the header: no time.
    if (layerCode == 0 || c3 < 0) {
        timeText.Empty();
        return;
    }
    bool mpeg2 = (b & 0x08) == 0;
    int layerRow = layerCode == 1 ? 2 : layerCode == 2 ? 1 : 0;
    int index = c3 >> 4;
    bool badIndex = index == 15;
    if (badIndex) {
        index = 14;
        layerRow = 2;
    }
    int kbps = kBitRates[3 * (mpeg2 ? 1 : 0) + layerRow][index];
    int c4 = in.Next();  // channel mode and the rest: only the VBR check below uses it
    unsigned bytesPerSecond = (unsigned)kbps * 1000 / 8;
    if (bytesPerSecond == 0) return;  // free format: the caller's text stays

    // A VBR file's first frame says nothing about the others' bit rates; its VBR header counts
    // the frames, which gives the time.
    int rateIndex = (c3 >> 2) & 3;
    if (layerCode == 1 && !badIndex && rateIndex != 3 && c4 >= 0) {
        unsigned char frame[64] = {0xFF, (unsigned char)b, (unsigned char)c3, (unsigned char)c4};
        size_t n = 4;
        for (int c; n < sizeof frame && (c = in.Next()) >= 0;) frame[n++] = (unsigned char)c;
        uint32_t frames = VbrFrameCount(frame, n, mpeg2, (c4 >> 6) == 3, (b & 1) == 0);
        if (frames > 0) {
            unsigned rate = kSampleRates[rateIndex] >> (mpeg2 ? 1 : 0);
            uint64_t seconds = (uint64_t)frames * (mpeg2 ? 576 : 1152) / rate;
            timeText = seconds ? MinutesSeconds(seconds) : CString();
            return;
        }
    }

    uint64_t seconds = length / bytesPerSecond;
    timeText = seconds ? MinutesSeconds(seconds) : CString();
}

namespace {
// Walks the chunk headers of a RIFF file by 64-bit positions. Every step moves forward and
// stays inside the file, whatever sizes the file states (a size near 4 GiB never wraps back to
// the same or an earlier chunk), and a walk looks at a bounded number of chunks, so it always
// ends. Nothing is sized from the file.
class CRiffWalker {
public:
    struct Chunk {
        uint32_t id = 0;
        uint32_t size = 0;      // as stated; may run past the end of the file
        uint64_t dataAt = 0;    // the position of the chunk's data
        uint64_t next = 0;      // the position after the chunk and its pad byte
    };
    enum { MAX_CHUNKS = 4096 };

    explicit CRiffWalker(const char* path)
    {
        m_h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                          nullptr);
        LARGE_INTEGER li;
        if (m_h != INVALID_HANDLE_VALUE && GetFileSizeEx(m_h, &li) && li.QuadPart >= 0) m_length = (uint64_t)li.QuadPart;
    }
    ~CRiffWalker()
    {
        if (m_h != INVALID_HANDLE_VALUE) CloseHandle(m_h);
    }
    CRiffWalker(const CRiffWalker&) = delete;
    CRiffWalker& operator=(const CRiffWalker&) = delete;

    bool IsOpen() const { return m_h != INVALID_HANDLE_VALUE; }
    uint64_t Length() const { return m_length; }

    // Up to `count` bytes at `pos`; the number read (short at the end of the file).
    DWORD ReadAt(uint64_t pos, void* buffer, DWORD count)
    {
        if (pos >= m_length) return 0;
        if (count > m_length - pos) count = (DWORD)(m_length - pos);
        LARGE_INTEGER at;
        at.QuadPart = (LONGLONG)pos;
        DWORD got = 0;
        if (!SetFilePointerEx(m_h, at, nullptr, FILE_BEGIN) || !ReadFile(m_h, buffer, count, &got, nullptr)) return 0;
        return got;
    }
    // The complete chunk header at `pos`.
    bool HeaderAt(uint64_t pos, Chunk& chunk)
    {
        BYTE head[8];
        if (ReadAt(pos, head, sizeof head) != sizeof head) return false;
        chunk.id = (uint32_t)GetInt32LE(head);
        chunk.size = (uint32_t)GetInt32LE(head + 4);
        chunk.dataAt = pos + 8;
        chunk.next = chunk.dataAt + chunk.size + (chunk.size & 1);
        return true;
    }
    // The first chunk `id` among the chunks from `pos` on, each found from the last one's size.
    // The walk stops where a chunk header is not complete inside the file.
    bool FindChunk(uint64_t pos, uint32_t id, Chunk& found)
    {
        for (int n = 0; n < MAX_CHUNKS; ++n) {
            Chunk chunk;
            if (!HeaderAt(pos, chunk)) return false;
            if (chunk.id == id) {
                found = chunk;
                return true;
            }
            if (chunk.next <= pos || chunk.next >= m_length) return false;
            pos = chunk.next;
        }
        return false;
    }

private:
    HANDLE m_h = INVALID_HANDLE_VALUE;
    uint64_t m_length = 0;
};

constexpr uint32_t FourCC(const char (&s)[5])
{
    return (uint32_t)(BYTE)s[0] | (uint32_t)(BYTE)s[1] << 8 | (uint32_t)(BYTE)s[2] << 16 | (uint32_t)(BYTE)s[3] << 24;
}
}

BOOL GetWaveDuration(const char* path, CString& timeText)
{
    timeText = "00:00";
    if (!path) return FALSE;
    CRiffWalker file(path);
    if (!file.IsOpen()) return FALSE;

    // "RIFF" with the form "WAVE" at the start; inside it "fmt " and, after the format, "data".
    CRiffWalker::Chunk riff, fmt, data;
    BYTE form[4];
    if (!file.HeaderAt(0, riff) || riff.id != FourCC("RIFF")) return FALSE;
    if (file.ReadAt(riff.dataAt, form, 4) != 4 || (uint32_t)GetInt32LE(form) != FourCC("WAVE")) return FALSE;
    if (!file.FindChunk(riff.dataAt + 4, FourCC("fmt "), fmt) || fmt.size < 14) return FALSE;
    // The format must be there at least as the smallest format structure (up to the block
    // alignment); a shorter chunk, or a file cut inside it, leaves the rate unknown.
    BYTE format[18] = {};
    DWORD want = fmt.size < sizeof format ? fmt.size : (DWORD)sizeof format;
    if (file.ReadAt(fmt.dataAt, format, want) < 14) return FALSE;
    uint32_t bytesPerSecond = (uint32_t)GetInt32LE(format + 8);
    if (bytesPerSecond == 0) return FALSE;
    if (fmt.next >= file.Length() || !file.FindChunk(fmt.next, FourCC("data"), data)) return FALSE;

    // A file cut short (or one whose writer never filled in the size) holds only the bytes
    // that are there.
    uint64_t size = data.size;
    uint64_t present = file.Length() > data.dataAt ? file.Length() - data.dataAt : 0;
    if (size > present) size = present;
    timeText = MinutesSeconds(size / bytesPerSecond);
    return TRUE;
}

BOOL GetWmaDuration(const char* path, CString& timeText)
{
    return GetWaveDuration(path, timeText);
}

CString FormatVideoPlayTime(double s)
{
    // Negative, not a number, or past what the text can hold: not measured.
    if (!(s >= 0.0 && s < 2147483647.0)) s = 0.0;
    int hours = (int)(s * (1.0 / 3600));
    int minutes = (int)((s - 3600.0 * hours) * (1.0 / 60));
    int seconds = (int)s % 60;
    CString t;
    t.Format("%02d:%02d:%02d", hours, minutes, seconds);
    return t;
}

CString GetPlayTimeText(const char* ext, const char* folder, const char* fileName)
{
    CString text = kPlayTimeUnknown;
    CString e = ext ? ext : "";
    for (int i = 0; i < e.GetLength(); ++i)
        if (e[i] >= 'A' && e[i] <= 'Z') e.SetAt(i, (char)(e[i] - 'A' + 'a'));
    CString path;
    path.Format("%s\\%s", folder ? folder : "", fileName ? fileName : "");

    if (e == "mp3") {
        ReadMp3Info(path, text);
    } else if (e == "wav") {
        GetWaveDuration(path, text);
    } else if (e == "wma") {
        GetWmaDuration(path, text);
    } else if (e == "avi" || e == "wmv" || e == "asf" || e == "mpeg" || e == "mpg") {
        double s = CThumbnailWnd::GetMediaDuration(path);
        text = FormatVideoPlayTime(s);
        char trace[64];
        wsprintfA(trace, "===QUZOT===%u\n", (unsigned)(s >= 0.0 && s < 4294967295.0 ? s : 0.0));
        OutputDebugStringA(trace);
    }
    return text;
}

CString GetPlayTimeText(const CMediaFileEntry& e)
{
    return GetPlayTimeText(e.szExt, e.szFolder, e.szFileName);
}
