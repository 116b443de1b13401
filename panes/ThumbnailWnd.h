#pragma once
#include "framework/Wnd.h"
#include "framework/Geometry.h"
#include <cstdint>
#include <vector>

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

// How a picture is decoded for its thumbnail.
enum class PictureDecode {
    // The imaging codecs (WIC) read the picture: one at least twice its fitted size both ways
    // in bands of rows, shrunk by averaging; a smaller one whole, drawn by GDI+ from memory as
    // Full draws it. A picture the codecs recognise but cannot read gives white; a file they do
    // not recognise at all goes to Full.
    Fast,
    // The whole picture loaded by GDI+ and drawn into the fitted rectangle with GDI+'s default
    // scaling.
    Full,
};

// The w x h thumbnail of a picture file as 0x00RRGGBB pixels, top row first: white, with the
// picture fitted in it (FitPictureRect). TRUE when the picture was drawn; FALSE when the file
// cannot be decoded or w x h is empty (then all white, or no pixels for an empty size).
// Thread-safe: every call makes its own codec and GDI+ objects, so several threads may render
// at once. Fast needs COM on the calling thread (without it the full decode serves) and, like
// Full, GDI+ started for the process.
BOOL RenderPictureThumbnail(const char* path, int w, int h, std::vector<uint32_t>& pixels,
                            PictureDecode how = PictureDecode::Fast);

// Renders media files into bitmaps for the lists' preview mode, and measures video lengths.
// A plain object: it never has a window of its own; the bitmaps it makes are compatible with
// its owner window's device context (the screen's while it has no owner). The owner is the
// list control that holds it.
//
// MakeThumbnail runs on the thumbnail worker thread, GetMediaDuration on the user interface
// thread; both threads have COM initialised as a single-threaded apartment, and GDI+ is
// started for the whole process. The object keeps no state between calls: several threads
// may make thumbnails through one maker at once, each with its own codec objects.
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
    // White, with the picture fitted in it (RenderPictureThumbnail); white alone when the file
    // cannot be loaded.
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
