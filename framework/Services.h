#pragma once
#include "framework/Win.h"

// GDI+ and COM start the first time the program needs them, not with the program: their DLLs
// (linked to load when first called) stay out of the start. Whatever draws with GDI+ or creates
// COM objects calls the Ensure function first; the application ends what was started at its end.

// Starts GDI+ for the whole process once (from any thread; a failed start is not tried again).
// TRUE when GDI+ runs.
BOOL AfxEnsureGdiplus();
// Shuts GDI+ down when AfxEnsureGdiplus started it; a later AfxEnsureGdiplus starts it again.
void AfxShutdownGdiplus();

// On the application's thread: starts COM there once (an apartment-threaded apartment) and keeps
// it to the end. TRUE when COM runs on this thread by that start. Other threads (the workers)
// start and end their own apartments: for them this does nothing and returns FALSE.
BOOL AfxEnsureComStarted();
// On the application's thread: ends the COM start AfxEnsureComStarted made, if any.
void AfxShutdownCom();
