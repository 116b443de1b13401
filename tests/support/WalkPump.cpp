#include "WalkPump.h"
#include "framework/Pump.h"

namespace testing_support {

void PumpQueued()
{
    MSG m;
    // Bounded, so a window that keeps posting to itself cannot hold the test.
    for (int i = 0; i < 10000 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (m.message == WM_QUIT) {
            PostQuitMessage((int)m.wParam);
            return;
        }
        if (!AfxPreTranslateMessage(&m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
}

}  // namespace testing_support
