#pragma once
#include "framework/Wnd.h"
#include "framework/Geometry.h"

class CBitmap;
class CDC;

// What a thumbnail of a file shows, by the file's extension.
enum class ThumbnailKind {
    None,             // no thumbnail: the bitmap stays without image
    Video,            // the first frame of the video (.asf .wmv .avi .mpg .mpeg)
    TransportStream,  // a black rectangle (.trp .tp .ts)
    Picture,          // the picture fitted on white (.bmp .gif .ico .jpg .png .jpeg .tiff)
};

// Decided on the lower-cased last 3, 4 and 5 characters of the path (a shorter path compares
// as a whole), video first, then transport stream, then picture.
ThumbnailKind ClassifyThumbnailPath(const char* path);

// Where a picture of iw x ih pixels is drawn in a w x h rectangle: as large as fits with its
// aspect ratio kept, centred (halves rounded toward zero). An empty picture gives an empty
// rectangle.
CRect FitPictureRect(unsigned iw, unsigned ih, int w, int h);

// Renders media files into bitmaps for the lists' preview mode, and measures video lengths.
// A plain object: it never has a window of its own; the bitmaps it makes are compatible with
// its owner window's device context (the screen's while it has no owner). The owner is the
// list control that holds it.
//
// MakeThumbnail runs on the thumbnail worker thread, GetMediaDuration on the user interface
// thread; both threads have COM initialised as a single-threaded apartment, and GDI+ is
// started for the whole process.
class CThumbnailWnd : public CWnd {
    DECLARE_DYNAMIC(CThumbnailWnd)
public:
    CThumbnailWnd() = default;
    CThumbnailWnd(const CThumbnailWnd&) = delete;
    CThumbnailWnd& operator=(const CThumbnailWnd&) = delete;

    CWnd* m_pOwner = nullptr;  // the owning list, set by the list

    // Makes the thumbnail of path in the size of rect and attaches it to pBitmap, a bitmap
    // object without image, which stays without image when no thumbnail is made (see
    // ThumbnailKind). Always TRUE; a null pBitmap returns at once.
    BOOL MakeThumbnail(CBitmap* pBitmap, const char* path, const RECT& rect);

    // The renderings. Each attaches a new bitmap of rect's size, compatible with pDC, to
    // pBitmap, or leaves pBitmap as it was (a bitmap object that already holds an image is
    // never changed).
    // White, with the picture fitted in it; white alone when the file cannot be loaded.
    BOOL DrawPictureThumbnail(CDC* pDC, CBitmap* pBitmap, const char* path, const RECT& rect);
    // The video's frame at time 0 from its first video stream. No bitmap (TRUE) when the
    // detector cannot open the file, the file has no video stream or the frame size cannot be
    // had; no bitmap (FALSE) when no detector can be made or the buffer cannot be allocated;
    // black (FALSE) when the frame cannot be grabbed or is not a w x h picture.
    BOOL DrawVideoThumbnail(CDC* pDC, CBitmap* pBitmap, const char* path, const RECT& rect);
    // Black.
    BOOL DrawBlankThumbnail(CDC* pDC, CBitmap* pBitmap, const char* path, const RECT& rect);

    // The length of a media file in seconds (of its first stream), 0.0 when it cannot be
    // measured.
    static double GetMediaDuration(const char* path);
};
