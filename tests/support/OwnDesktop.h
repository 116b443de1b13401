#pragma once

namespace testing_support {

// Moves the calling thread to a desktop of this process's own, so that the foreground window,
// activation and keyboard focus of its windows are its alone: test programs running at the same
// time (each activating its own windows) no longer take the focus away from an open editor.
// Call it before the thread creates any window, e.g. from a static initializer:
//     static const bool ownDesktop = testing_support::UseOwnDesktop();
// Returns whether the thread now runs on the new desktop.
bool UseOwnDesktop();

}  // namespace testing_support
