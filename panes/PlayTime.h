#pragma once
#include "framework/String.h"

struct CMediaFileEntry;

// Play times of media files, as the file lists and the play list show them in their Time
// column. The readers only read: a file that cannot be opened or parsed gives a fixed text,
// never a message.
//
//   MP3        "%d:%02d" (minutes, seconds); empty when it cannot be measured; left unchanged
//              (the caller's "--:--") for a free-format first frame
//   WAV, WMA   "%d:%02d"; "00:00" when it cannot be measured (a WMA file is not RIFF, so it
//              always shows "00:00")
//   video      "%02d:%02d:%02d" (hours, minutes, seconds); "00:00:00" when it cannot be measured
//   other      "--:--"

// The text every row starts with, and the one kept for extensions without a reader.
extern const char kPlayTimeUnknown[];   // "--:--"

// The bit rate in kbit/s of an MPEG audio frame: row = 3 x (MPEG-2 flag) + layer row (Layer I 0,
// Layer II 1, Layer III 2), index = the header's bit-rate index 0..14 (0 is free format).
int MpegAudioBitRate(int row, int index);

// MP3: the bit rate of the first frame header and the whole file length (tags included). When
// the first frame carries a VBR header with a frame count, the count gives the time instead.
void ReadMp3Info(const char* path, CString& timeText);

// WAV (and WMA, by the same RIFF reading): the size of the "data" chunk over the format's
// average bytes per second. TRUE with the time, or FALSE with "00:00".
BOOL GetWaveDuration(const char* path, CString& timeText);
BOOL GetWmaDuration(const char* path, CString& timeText);

// The video text of a length in seconds; a length that is negative or not a number shows
// as 0.
CString FormatVideoPlayTime(double seconds);

// The Time text of a list row for the file folder\fileName whose extension (without the dot,
// any case) is ext. Both media lists call this when they add a row.
CString GetPlayTimeText(const char* ext, const char* folder, const char* fileName);
// The same for a record (its szExt, szFolder and szFileName).
CString GetPlayTimeText(const CMediaFileEntry& entry);
