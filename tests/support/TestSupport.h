#pragma once
#include "framework/Win.h"
#include "TestPaths.h"
#include <functional>

namespace testing_support {
// Dispatches this thread's messages for the given time.
void PumpFor(DWORD ms);
// Dispatches messages until pred() holds or the time-out passes; returns pred().
bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 5000);
}
