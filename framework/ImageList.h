#pragma once
#include "framework/Gdi.h"

// An image list handle. The wrapper deletes a list it holds (made by Create or taken by Attach)
// when it is destroyed; Detach gives the list up. A list held by no wrapper (one a control
// returns) gets a temporary wrapper from FromHandle: the same object for the same handle until
// the thread frees its temporaries, and freeing it never destroys the list.
//
// A list view without LVS_SHAREIMAGELISTS destroys its image lists itself: give it lists that
// no wrapper holds, or Detach them first.
class CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() = default;
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    // flags: ILC_COLOR24 | ILC_MASK, ILC_COLOR32, ... FALSE when the wrapper already holds a
    // list.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // From a bitmap resource cut into images cx wide; pixels of colour mask are transparent.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL Attach(HIMAGELIST h);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    static CImageList* FromHandle(HIMAGELIST h);
    static void DeleteTempMap();

    int GetImageCount() const;
    BOOL GetImageInfo(int image, IMAGEINFO* info) const;
    BOOL GetIconSize(int* cx, int* cy) const;
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const;

    // Each image of bitmap (its width / the list's image width of them) is added with its mask;
    // the index of the first new image, or -1.
    int Add(CBitmap* bitmap, CBitmap* mask);
    // The mask is made from the pixels of colour mask (they draw transparent). The caller's
    // bitmap is left as it was (the system would turn those pixels black in it).
    int Add(CBitmap* bitmap, COLORREF mask);
    int Add(HICON icon);
    BOOL Replace(int image, CBitmap* bitmap, CBitmap* mask);
    int Replace(int image, HICON icon);
    BOOL Remove(int image);
    BOOL SetOverlayImage(int image, int overlay);
    HICON ExtractIcon(int image) const;

    // style: ILD_NORMAL, ILD_TRANSPARENT, ILD_BLEND50, ILD_FOCUS, ILD_SELECTED, ...
    BOOL Draw(CDC* dc, int image, POINT p, UINT style);
    // Draws size.cx x size.cy of the image starting at origin inside it (a partial width shows
    // the left part); bk/fg as for ImageList_DrawIndirect.
    BOOL DrawIndirect(CDC* dc, int image, POINT p, SIZE size, POINT origin, UINT style = ILD_NORMAL,
                      DWORD rop = SRCCOPY, COLORREF bk = CLR_DEFAULT, COLORREF fg = CLR_DEFAULT);
    BOOL DrawIndirect(IMAGELISTDRAWPARAMS* params);
    // Draws the image stretched or cut to size (0, 0 = its own size).
    BOOL DrawEx(CDC* dc, int image, POINT p, SIZE size, COLORREF bk, COLORREF fg, UINT style);

    // Drag images. Positions of DragEnter and DragMove are relative to the lock window's upper
    // left corner (window, not client area); a null lock window means the desktop.
    BOOL BeginDrag(int image, CPoint hotSpot);
    static BOOL DragEnter(HWND lock, CPoint p);
    template <class W> static BOOL DragEnter(W* lock, CPoint p)
    {
        return DragEnter(lock ? lock->m_hWnd : (HWND) nullptr, p);
    }
    static BOOL DragMove(CPoint p);
    static BOOL DragShowNolock(BOOL show);
    static BOOL DragLeave(HWND lock);
    template <class W> static BOOL DragLeave(W* lock)
    {
        return DragLeave(lock ? lock->m_hWnd : (HWND) nullptr);
    }
    static void EndDrag();
    BOOL SetDragCursorImage(int image, CPoint hotSpot);
    // The list being dragged (a temporary) and the hot spot positions.
    static CImageList* GetDragImage(LPPOINT p, LPPOINT hotSpot);
};
