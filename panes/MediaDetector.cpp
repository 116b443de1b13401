/*
 * Makes media detectors through a replaceable factory and wraps one opened on a file. The
 * CMediaDetectorFile constructor gets its detector from CreateMediaDetector, which uses the
 * installed factory or else COM, then hands it the path; SelectVideoStream needs both steps to
 * have succeeded.
 */
#include "panes/MediaDetector.h"
#include "framework/Resources.h"
#include "framework/Services.h"
#include <atomic>
#include <string>

namespace {
// Class and interface of the detector, and the video major type (kept here so no import
// library has to provide them).
const CLSID kClsidMediaDet = {0x65BD0711, 0x24D2, 0x4FF7, {0x93, 0x24, 0xED, 0x2E, 0x5D, 0x3A, 0xBA, 0xFA}};
const IID kIidMediaDet = {0x65BD0710, 0x24D2, 0x4FF7, {0x93, 0x24, 0xED, 0x2E, 0x5D, 0x3A, 0xBA, 0xFA}};

std::atomic<MediaDetectorFactory> g_factory{nullptr};
}

// The major type of video streams.
const GUID KYZL_MEDIATYPE_Video = {0x73646976, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

HRESULT CreateSystemMediaDetector(IMediaDet** ppDetector)
{
    if (!ppDetector) return E_POINTER;
    *ppDetector = nullptr;
    AfxEnsureComStarted();  // the play times of video rows are measured on the window's thread
    return CoCreateInstance(kClsidMediaDet, nullptr, CLSCTX_INPROC_SERVER, kIidMediaDet,
                            reinterpret_cast<void**>(ppDetector));
}

MediaDetectorFactory SetMediaDetectorFactory(MediaDetectorFactory factory)
{
    return g_factory.exchange(factory);
}

HRESULT CreateMediaDetector(IMediaDet** ppDetector)
{
    if (!ppDetector) return E_POINTER;
    *ppDetector = nullptr;
    MediaDetectorFactory f = g_factory.load();
    HRESULT hr = f ? f(ppDetector) : CreateSystemMediaDetector(ppDetector);
    // A factory may fail and still leave an object; releasing it keeps the rule that failure means
    // null.
    if (FAILED(hr) && *ppDetector) {
        (*ppDetector)->Release();
        *ppDetector = nullptr;
    }
    // Success without an object becomes an error, so callers can use the pointer after testing the
    // result alone.
    if (SUCCEEDED(hr) && !*ppDetector) hr = E_NOINTERFACE;
    return hr;
}

CMediaDetectorFile::CMediaDetectorFile(const char* path)
{
    if (FAILED(CreateMediaDetector(&m_pDet))) return;
    std::wstring w = AfxAnsiToWide(path);
    BSTR name = SysAllocStringLen(w.data(), (UINT)w.size());
    if (!name) return;
    // The string stays the caller's, so it is freed whether or not the file was accepted.
    m_bOpen = SUCCEEDED(m_pDet->put_Filename(name));
    SysFreeString(name);
}

CMediaDetectorFile::~CMediaDetectorFile()
{
    if (m_pDet) m_pDet->Release();
}

bool CMediaDetectorFile::SelectVideoStream()
{
    if (!m_bOpen) return false;
    LONG n = 0;
    if (FAILED(m_pDet->get_OutputStreams(&n))) return false;
    for (LONG i = 0; i < n; ++i) {
        GUID type = GUID_NULL;
        // A stream that cannot be made current is skipped. When no video stream is found, the last
        // one selected stays current.
        if (FAILED(m_pDet->put_CurrentStream(i))) continue;
        if (SUCCEEDED(m_pDet->get_StreamType(&type)) && IsEqualGUID(type, KYZL_MEDIATYPE_Video))
            return true;
    }
    return false;
}
