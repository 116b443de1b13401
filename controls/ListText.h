#pragma once
#include "framework/String.h"

// Texts of the media lists and how the lists order them. No state, no windows.

// The Size column's text: whole kilobytes ("0 KB" for no bytes, "1 KB" for 1 to 2,047 bytes),
// digits grouped by three with "," ("1,234,567 KB").
CString FormatSizeKB(ULONGLONG bytes);
CString FormatSizeKB(DWORD sizeLow, DWORD sizeHigh);

// Every byte up to the terminating zero is a decimal digit (an empty text is all digits).
BOOL IsAllDigits(const char* text);

// Compares the whole numbers at the start of both texts (leading blanks, an optional sign and
// the digits that follow; no digits reads as 0): -1, 0 or 1. Digit runs of any length are
// compared by value, so long numbers never wrap ("007" equals "7").
int CompareNumbers(const char* a, const char* b);

// The text is exactly NN/NN/NNNN (day/month/year).
BOOL IsDateText(const char* text);

// Two NN/NN/NNNN texts by year, then month, then day: -1, 0 or 1.
int CompareDates(const char* a, const char* b);

// The Size column's text reduced to its digits: every ',', 'K', 'B' and blank removed.
CString SizeTextDigits(const char* sizeText);

// The order of two cell texts when a list is sorted by a column (-1, 0 or 1; descending sorts
// swap the arguments). Size column: the numbers of the size texts. Other columns: all-digit
// texts by value, NN/NN/NNNN dates by date, other texts by the locale's string order; texts of
// different kinds are ordered by kind (numbers, then dates, then other texts), so the order
// is the same whichever row a sort looks at first.
int CompareListTexts(const char* a, const char* b, BOOL sizeColumn);
