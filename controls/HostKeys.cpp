/*
 * Tells a Ctrl+arrow key press from other messages by the live Ctrl key state.
 */
#include "controls/HostKeys.h"

BOOL IsHostArrowKey(const MSG* pMsg)
{
    if (!pMsg || pMsg->message != WM_KEYDOWN) return FALSE;
    switch (pMsg->wParam) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return ::GetKeyState(VK_CONTROL) < 0;
    default: return FALSE;
    }
}
