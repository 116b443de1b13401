// The program entry of GUI programs built on the framework. Kept alone in this file so that
// only programs asking for WinMain link it; test programs keep their own main.
#include "framework/App.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
