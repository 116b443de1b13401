/*
 * Packs wide paths into a global block, a DROPFILES header followed by the text, and posts it to a
 * window.
 */
#include "ShellDrop.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <shlobj.h>
#include <string.h>

HGLOBAL MakeShellDrop(const std::vector<std::wstring>& paths, POINT pt)
{
    // The 1 is for the extra null that ends the list: paths of 3 and 5 characters take 4 + 6 + 1 =
    // 11.
    size_t chars = 1;
    for (const std::wstring& p : paths) chars += p.size() + 1;
    HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    if (!memory) return nullptr;
    DROPFILES* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = pt;
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    wchar_t* text = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES));
    for (const std::wstring& p : paths) {
        memcpy(text, p.c_str(), (p.size() + 1) * sizeof(wchar_t));
        text += p.size() + 1;
    }
    *text = 0;
    ::GlobalUnlock(memory);
    return memory;
}

std::wstring WidePath(const char* path)
{
    int n = ::MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    // n counts the terminating null, so the string is one shorter and the converted null lands on
    // its own terminator.
    std::wstring wide(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1) ::MultiByteToWideChar(CP_ACP, 0, path, -1, &wide[0], n);
    return wide;
}

void DropFilesOn(HWND wnd, const std::vector<std::wstring>& paths)
{
    EXPECT_TRUE(::GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)
        << "the shell drops files only on a window that accepts them";
    HGLOBAL drop = MakeShellDrop(paths);
    ::PostMessageA(wnd, WM_DROPFILES, (WPARAM)drop, 0);
    // The message is posted, not sent, so the window sees it only while this thread pumps.
    testing_support::PumpFor(50);
}
