/*
 * Sends messages to another program's window with a time limit, using window handles kept in
 * globals.
 */
#include "controls/Sibling.h"

HWND g_hHostWnd = nullptr;
HWND g_hPlayerWnd = nullptr;
BYTE g_bInHost = 0;

BOOL SendToSibling(HWND target, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result, UINT timeoutMs)
{
    if (!target || !::IsWindow(target)) return FALSE;
    DWORD_PTR answer = 0;
    if (!::SendMessageTimeoutA(target, msg, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &answer))
        return FALSE;
    // On failure *result is left untouched, so it means something only after TRUE.
    if (result) *result = (LRESULT)answer;
    return TRUE;
}

void NotifyHostOfUserAction()
{
    if (g_hHostWnd) SendToSibling(g_hHostWnd, WM_SIBLING_COMMAND, SIBCMD_USER_ACTION, 0);
}
