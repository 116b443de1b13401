#pragma once
#include "framework/Win.h"
#include <qedit.h>

// The platform's media detector (a COM object that opens a media file, reports its streams and
// their lengths, and grabs a frame of a video stream). Every use goes through
// CreateMediaDetector, so tests can hand in their own detector instead of the platform's.
//
// The caller's thread must have initialised COM (a single-threaded apartment on the user
// interface thread and on the thumbnail worker).

// Makes a new detector with one reference, or returns an error and null.
using MediaDetectorFactory = HRESULT (*)(IMediaDet** ppDetector);

// The platform's detector, created in-process.
HRESULT CreateSystemMediaDetector(IMediaDet** ppDetector);

// Installs the factory used by CreateMediaDetector; null restores the platform's. Returns the
// previous one. Meant to be set once (by tests) while no other thread makes detectors.
MediaDetectorFactory SetMediaDetectorFactory(MediaDetectorFactory factory);

// A new detector from the installed factory; *ppDetector is null on failure.
HRESULT CreateMediaDetector(IMediaDet** ppDetector);

// A detector opened on a file (the ANSI path is handed over as UTF-16). Null when the detector
// cannot be made or the file cannot be opened by it. Releases its detector when destroyed.
class CMediaDetectorFile {
public:
    explicit CMediaDetectorFile(const char* path);
    ~CMediaDetectorFile();
    CMediaDetectorFile(const CMediaDetectorFile&) = delete;
    CMediaDetectorFile& operator=(const CMediaDetectorFile&) = delete;

    bool IsCreated() const { return m_pDet != nullptr; }  // the detector was made
    bool IsOpen() const { return m_bOpen; }               // and took the file
    IMediaDet* operator->() const { return m_pDet; }
    IMediaDet* Get() const { return m_pDet; }

    // Makes the first video stream current; false when the file has none.
    bool SelectVideoStream();

private:
    IMediaDet* m_pDet = nullptr;
    bool m_bOpen = false;
};

// The type GUID a detector reports for video streams.
extern const GUID KYZL_MEDIATYPE_Video;
