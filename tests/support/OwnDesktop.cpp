#include "OwnDesktop.h"
#include "framework/Win.h"
#include <stdio.h>

namespace testing_support {

bool UseOwnDesktop()
{
    char name[64];
    snprintf(name, sizeof name, "kyzl-test-%lu", (unsigned long)GetCurrentProcessId());
    HDESK desk = CreateDesktopA(name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    return desk && SetThreadDesktop(desk);
}

}  // namespace testing_support
