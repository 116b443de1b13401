#pragma once
// Registry values shared with the sibling programs (all under HKEY_CURRENT_USER).
#include "framework/String.h"
#include "framework/Win.h"

// "FirstExec" of the program's key: 1 once the AutoSearch offer's Start was pressed.
extern const char kFirstExecKey[];   // "SOFTWARE\TARNWICK\KYZL"
// The host program's install path: "Software\TARNWICK\KYS" "Path".
extern const char kHostPathKey[];

// A DWORD value; -1 when the key or the value is missing (or is not a DWORD).
DWORD RegReadDword(const char* lpszKey, const char* lpszValue);
// Sets a DWORD value, creating the key when it is missing; gives up silently.
void RegWriteDword(const char* lpszKey, const char* lpszValue, DWORD dwValue);

DWORD ReadFirstExec();
void WriteFirstExec(DWORD dwValue);

// A string value as the host wrote it: only REG_SZ (or REG_EXPAND_SZ) that fits in 256 bytes
// with its end, cut at its first NUL. FALSE for anything else.
BOOL HostStringFromValue(DWORD dwType, const BYTE* pData, DWORD cbData, CString& out);
// A sibling's string value (HostStringFromValue's rules); FALSE when it cannot be read.
BOOL ReadSiblingString(const char* lpszKey, const char* lpszValue, CString& out);
// The host's install path; FALSE when it cannot be read.
BOOL ReadHostPath(CString& path);

// The player's file for the play list: "Software\TARNWICK\KYZL\FROMAPP" "FileName" (the full
// path) and "GroupName" (the library name); FALSE when they cannot be read.
extern const char kPlayerFileKey[];
BOOL ReadPlayerFileName(CString& name);
BOOL ReadPlayerGroupName(CString& name);

// The host's slide-show interval: "SOFTWARE\TARNWICK\Kys\Picture" "SlideChangeTime", an index
// 0..7 (-1 when missing).
extern const char kSlideTimeKey[];
DWORD ReadSlideChangeTime();
