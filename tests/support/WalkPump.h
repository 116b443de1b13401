#pragma once
#include "framework/Win.h"

// Runs this thread's queued messages the way the framework's loop does: each goes through the
// pre-translate walk (tooltips, skinned buttons, dialogs) before it is dispatched. Returns
// when the queue is empty.
namespace testing_support {
void PumpQueued();
}
