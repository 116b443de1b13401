#pragma once
#include "framework/Win.h"

// An arrow key pressed with Ctrl held is a hot key of the host program (the accelerator table
// forwards it there). Every key filter of the program hands it to the frame's accelerators and
// to nothing else: no pane moves, expands or navigates on it.
BOOL IsHostArrowKey(const MSG* pMsg);
