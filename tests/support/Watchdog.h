#pragma once
// Runs a piece of work on a thread of its own and tells whether it ended within a time. A
// reader of outside input must end on every input; this is how a test sees that it does
// without ever hanging itself. The time is a bound, never a speed figure: pick it generously.
#include "framework/Win.h"
#include <functional>

namespace testing_support {

// TRUE when `work` returned within `milliseconds`. On FALSE the thread is left running (it
// cannot be stopped safely); the process ends it when it exits.
bool FinishesWithin(DWORD milliseconds, std::function<void()> work);

}
