#pragma once
// What the sibling stand-in (tools/sibling.cpp) and the programs that drive it (the tests'
// SiblingProcess helper, demo scripts through "sibling.exe --tell") agree on.
//
// A control command is a WM_COPYDATA sent to the stand-in's window with dwData
// SIBLING_CONTROL_DATA and the command text as its bytes (a terminating NUL is optional).
// wParam is the sending window, which commands can name as "sender". The LRESULT is the
// command's result (see sibling.cpp for the syntax and the results).

// "SBLC": far from the protocol's own WM_COPYDATA codes (2..5).
#define SIBLING_CONTROL_DATA 0x53424C43u

// Name of the event that ends a stand-in's hang early: the format takes the stand-in's
// process id. The stand-in creates it at start.
#define SIBLING_RELEASE_EVENT_FORMAT "KYZL_SIBLING_RELEASE_%lu"
