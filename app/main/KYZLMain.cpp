#include "framework/String.h"
#include "framework/Resources.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show)
{
    CString title;
    title.LoadString(57344);
    HWND w = CreateWindowExA(0, "STATIC", "Kyrel-Zephiral", WS_POPUP | WS_VISIBLE, 100, 100, 773, 600,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    MSG m;
    while (w && GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    return 0;
}
