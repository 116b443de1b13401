// skin_gallery.exe: one window holding the control kit's controls that no window of KYZL
// creates (the shaped two-state button and the skinned scroll bars on a report list), drawn with
// the program's skin, for a developer to look at (see SkinGallery.h for the command line).
#include "controls/ShapedToggleButton.h"
#include "controls/SkinScrollBar.h"
#include "framework/ListCtrl.h"
#include "res/bitmaps.h"
#include "tools/SkinGallery.h"
#include <stdio.h>
#include <string.h>
#include <vector>

namespace {

// Shared by the window class, which paints the client area with it, and by GalleryProc, which
// hands it to the labels. MakeGalleryWindow creates it before the class is registered; from then
// on the class needs it, so it must not be deleted while the window exists.
HBRUSH g_background = nullptr;

LRESULT CALLBACK GalleryProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Ends the GetMessage loop in main. The message still goes on to DefWindowProcA below.
    if (msg == WM_DESTROY) PostQuitMessage(0);
    // The returned brush fills the static control and the background colour fills the cells behind
    // its text, so both use kGalleryBackground; with different colours the text would stand in a
    // visible box. Returning here keeps DefWindowProcA from supplying its default brush.
    if (msg == WM_CTLCOLORSTATIC) {
        // The labels on the window's own background.
        SetBkColor((HDC)wParam, kGalleryBackground);
        SetTextColor((HDC)wParam, RGB(58, 68, 86));
        return (LRESULT)g_background;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Returns the window still hidden, or null on failure. main adds the children first and shows it
// afterwards.
HWND MakeGalleryWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = GalleryProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KyzlSkinGallery";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    g_background = CreateSolidBrush(kGalleryBackground);
    wc.hbrBackground = g_background;
    RegisterClassA(&wc);
    RECT rect = {0, 0, kGalleryWidth, kGalleryHeight};
    // No sizing border, because the children are placed once at fixed positions. WS_CLIPCHILDREN
    // keeps the background erase off them.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    // Grows the client rectangle outwards, so left and top go negative; the window size is
    // therefore right - left and bottom - top, not right and bottom alone.
    AdjustWindowRect(&rect, style, FALSE);
    return CreateWindowExA(0, wc.lpszClassName, SKIN_GALLERY_TITLE, style, 40, 40, rect.right - rect.left,
                           rect.bottom - rect.top, nullptr, nullptr, wc.hInstance, nullptr);
}

void FillList(CListCtrl& list)
{
    list.SetRedraw(FALSE);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "File name", LVCFMT_LEFT, 170);
    list.InsertColumn(1, "Folder", LVCFMT_LEFT, 220);
    list.InsertColumn(2, "Size", LVCFMT_RIGHT, 80);
    list.InsertColumn(3, "Play time", LVCFMT_RIGHT, 80);
    char text[64];
    // The values are computed from the row number, so each run gives the same picture. Row 34
    // becomes "Track 35.mp3" in the second folder, with 3 + 4 and 4 giving "7.4 MB", and 3 + 2 and
    // 578 % 60 giving "5:38".
    for (int r = 0; r < 60; ++r) {
        sprintf(text, "Track %02d.mp3", r + 1);
        list.InsertItem(r, text);
        list.SetItemText(r, 1, r < 30 ? "C:\\Music\\Evening Concert" : "D:\\Albums\\Morning Walk");
        sprintf(text, "%d.%d MB", 3 + r % 5, r % 10);
        list.SetItemText(r, 2, text);
        sprintf(text, "%d:%02d", 3 + r % 4, (r * 17) % 60);
        list.SetItemText(r, 3, text);
    }
    list.SetRedraw(TRUE);
}

// The window's client area as it is on the screen, children included.
bool SavePicture(HWND hwnd, const char* path)
{
    // RDW_UPDATENOW paints before the call returns; without it the copy below could catch stale
    // pixels.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int w = rc.right, h = rc.bottom;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;  // bottom-up, as the file keeps it
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HDC screen = GetDC(hwnd);
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    // GDI may batch drawing calls, so the copy must be finished before bits is read directly.
    GdiFlush();
    // Bitmap rows are padded to a multiple of four bytes: a width of 101 needs 303 bytes and takes
    // 304, while 100 needs exactly 300.
    const DWORD stride = ((DWORD)w * 3 + 3) & ~3u;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + stride * (DWORD)h;
    bi.bmiHeader.biSizeImage = stride * (DWORD)h;
    bool ok = false;
    if (FILE* f = fopen(path, "wb")) {
        ok = fwrite(&fh, sizeof fh, 1, f) == 1 && fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f) == 1 &&
             fwrite(bits, 1, stride * (DWORD)h, f) == stride * (DWORD)h;
        // fclose comes first in the expression so that the file is closed even after a failed
        // write; an error while flushing also makes the result false.
        ok = fclose(f) == 0 && ok;
    }
    // A bitmap can't be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(dib);
    ReleaseDC(hwnd, screen);
    return ok;
}

// Handles what is already queued and returns without waiting. The limit matters because WM_PAINT
// keeps coming back while a window has an invalid area, which could otherwise hold the loop here
// forever.
void PumpPending()
{
    MSG m;
    for (int i = 0; i < 10000 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const char* save = nullptr;
    // Stops one short of the end so that argv[i + 1] is a real argument. A trailing --save without
    // a path is ignored, and with several the last one wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (strcmp(argv[i], "--save") == 0) save = argv[i + 1];

    HWND hwnd = MakeGalleryWindow();
    if (!hwnd) return 1;
    CWnd* frame = CWnd::FromHandle(hwnd);

    // The list's own scroll bars lie outside a clipping holder: only the skinned ones show.
    HWND holder = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, kGalleryListX,
                                  kGalleryListY, kGalleryListW, kGalleryListH, hwnd, nullptr, nullptr, nullptr);
    CListCtrl list;
    // With a 17 pixel system scroll bar the list is 17 pixels wider than the holder, and that
    // strip is what gets clipped.
    list.Create(WS_VISIBLE | LVS_REPORT | LVS_NOSORTHEADER,
                CRect(0, 0, kGalleryListW + GetSystemMetrics(SM_CXVSCROLL),
                      kGalleryListH + GetSystemMetrics(SM_CYHSCROLL)),
                CWnd::FromHandle(holder), 100);
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, "Arial");
    list.SetFont(&font);
    FillList(list);
    CSkinVScrollBar vbar;
    CSkinHScrollBar hbar;
    // The holder's far edges in the frame's client coordinates; both bars start exactly there,
    // leaving the corner between them empty.
    const int right = kGalleryListX + kGalleryListW, bottom = kGalleryListY + kGalleryListH;
    vbar.CreateBar(WS_CHILD | WS_VISIBLE, CRect(right, kGalleryListY, right + kGalleryBarThickness, bottom), frame,
                   101);
    hbar.CreateBar(WS_CHILD | WS_VISIBLE, CRect(kGalleryListX, bottom, right, bottom + kGalleryBarThickness), frame,
                   102);
    vbar.AttachList(&list);
    hbar.AttachList(&list);
    // A page down, so the vertical thumb stands inside its track.
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    // The list was scrolled by a message sent from here and not through the bar, so the bar is
    // told to follow.
    vbar.UpdateThumb();

    CShapedToggleButton on, off;
    on.CreateShaped(IDB_SHAPED_TOGGLE, IDB_SHAPED_TOGGLE_MASK, WS_CHILD | WS_VISIBLE, kGalleryButtonX,
                    kGalleryButtonOnY, frame, 103);
    off.CreateShaped(IDB_SHAPED_TOGGLE, IDB_SHAPED_TOGGLE_MASK, WS_CHILD | WS_VISIBLE, kGalleryButtonX,
                     kGalleryButtonOffY, frame, 104);
    on.SetToggled(TRUE);
    const int labelY[2] = {kGalleryButtonOnY + kGalleryButtonSide + 4, kGalleryButtonOffY + kGalleryButtonSide + 4};
    const char* labels[2] = {"on", "off"};
    // Each label reaches 8 pixels past its button on both sides, hence the 16 added to the width,
    // and the text is centred below it.
    for (int k = 0; k < 2; ++k) {
        HWND label = CreateWindowExA(0, "STATIC", labels[k], WS_CHILD | WS_VISIBLE | SS_CENTER, kGalleryButtonX - 8,
                                     labelY[k], kGalleryButtonSide + 16, 16, hwnd, nullptr, nullptr, nullptr);
        SendMessageA(label, WM_SETFONT, (WPARAM)font.m_hObject, FALSE);
    }

    // Shows the window without taking the focus. The pending messages are then handled before a
    // picture is taken.
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
    PumpPending();
    if (save) {
        const bool ok = SavePicture(hwnd, save);
        // Destroys the children along with the frame while the local control objects and the font
        // still exist. The exit code tells a script whether the picture was written.
        DestroyWindow(hwnd);
        return ok ? 0 : 1;
    }
    MSG m;
    // GetMessageA returns 0 for WM_QUIT and -1 on an error, so testing for > 0 ends the loop in
    // both cases.
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
