#pragma once
// A media detector that plays a scripted file, for the code that measures videos and grabs
// their frames. Install it with FakeMediaDetector::Install(&fake); the factory then hands out
// that object (one reference per detector made) until Uninstall. The fake lives with the test
// and is never deleted by its last Release.
#include "panes/MediaDetector.h"
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

class FakeMediaDetector : public IMediaDet {
public:
    // The file the fake plays.
    std::vector<GUID> streams;                 // type of each stream
    double length = 0.0;                       // get_StreamLength of any stream
    HRESULT openResult = S_OK;                 // put_Filename
    HRESULT lengthResult = S_OK;               // get_StreamLength
    HRESULT sizeResult = S_OK;                 // GetBitmapBits asked for the size
    HRESULT grabResult = S_OK;                 // GetBitmapBits asked for the frame
    LONG reportedSize = -1;                    // the size it reports; -1: frame.size()
    std::vector<unsigned char> frame;          // header + pixels; copied up to the asked size

    // What the code did with it.
    std::wstring fileName;
    LONG current = 0;
    std::vector<LONG> grabStreams;             // the current stream at each GetBitmapBits
    std::vector<std::pair<LONG, LONG>> grabSizes;
    LONG refs = 0;
    int made = 0;                              // detectors handed out

    static void Install(FakeMediaDetector* fake, HRESULT createResult = S_OK);
    static void Uninstall();

    // A frame as the detector hands it out: a BITMAPINFOHEADER followed by rows of pixel(x, y)
    // (y = 0 the top row), 24 or 32 bits, bottom-up unless topDown.
    static std::vector<unsigned char> MakeFrame(int w, int h, int bits, bool topDown,
                                                COLORREF (*pixel)(int x, int y));

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return (ULONG)--refs; }

    // IMediaDet
    HRESULT STDMETHODCALLTYPE get_Filter(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Filter(IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_OutputStreams(LONG* pVal) override;
    HRESULT STDMETHODCALLTYPE get_CurrentStream(LONG* pVal) override;
    HRESULT STDMETHODCALLTYPE put_CurrentStream(LONG newVal) override;
    HRESULT STDMETHODCALLTYPE get_StreamType(GUID* pVal) override;
    HRESULT STDMETHODCALLTYPE get_StreamTypeB(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_StreamLength(double* pVal) override;
    HRESULT STDMETHODCALLTYPE get_Filename(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Filename(BSTR newVal) override;
    HRESULT STDMETHODCALLTYPE GetBitmapBits(double time, LONG* pBufferSize, char* pBuffer,
                                            LONG width, LONG height) override;
    HRESULT STDMETHODCALLTYPE WriteBitmapBits(double, LONG, LONG, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_StreamMediaType(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSampleGrabber(ISampleGrabber**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_FrameRate(double*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnterBitmapGrabMode(double) override { return E_NOTIMPL; }

private:
    bool m_open = false;
};



inline const GUID kFakeAudioStream = {0x73647561, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

namespace fake_detail {
inline FakeMediaDetector* g_fake = nullptr;
inline HRESULT g_createResult = S_OK;

inline HRESULT MakeFake(IMediaDet** pp)
{
    if (FAILED(g_createResult)) return g_createResult;
    if (!g_fake) return E_FAIL;
    g_fake->AddRef();
    ++g_fake->made;
    *pp = g_fake;
    return S_OK;
}
}

inline void FakeMediaDetector::Install(FakeMediaDetector* fake, HRESULT createResult)
{
    fake_detail::g_fake = fake;
    fake_detail::g_createResult = createResult;
    SetMediaDetectorFactory(&fake_detail::MakeFake);
}

inline void FakeMediaDetector::Uninstall()
{
    SetMediaDetectorFactory(nullptr);
    fake_detail::g_fake = nullptr;
    fake_detail::g_createResult = S_OK;
}

inline std::vector<unsigned char> FakeMediaDetector::MakeFrame(int w, int h, int bits,
                                                               bool topDown,
                                                               COLORREF (*pixel)(int, int))
{
    size_t stride = (((size_t)w * bits + 31) / 32) * 4;
    std::vector<unsigned char> f(sizeof(BITMAPINFOHEADER) + stride * h, 0);
    BITMAPINFOHEADER hdr = {};
    hdr.biSize = sizeof hdr;
    hdr.biWidth = w;
    hdr.biHeight = topDown ? -h : h;
    hdr.biPlanes = 1;
    hdr.biBitCount = (WORD)bits;
    hdr.biCompression = BI_RGB;
    hdr.biSizeImage = (DWORD)(stride * h);
    memcpy(f.data(), &hdr, sizeof hdr);
    for (int y = 0; y < h; ++y) {
        int row = topDown ? y : h - 1 - y;
        unsigned char* p = f.data() + sizeof hdr + stride * row;
        for (int x = 0; x < w; ++x) {
            COLORREF c = pixel(x, y);
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            p += bits / 8;
        }
    }
    return f;
}

inline HRESULT FakeMediaDetector::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(IMediaDet))) {
        *ppv = static_cast<IMediaDet*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

inline HRESULT FakeMediaDetector::get_OutputStreams(LONG* pVal)
{
    if (!m_open) return E_INVALIDARG;
    *pVal = (LONG)streams.size();
    return S_OK;
}

inline HRESULT FakeMediaDetector::get_CurrentStream(LONG* pVal)
{
    *pVal = current;
    return S_OK;
}

inline HRESULT FakeMediaDetector::put_CurrentStream(LONG n)
{
    if (!m_open || n < 0 || n >= (LONG)streams.size()) return E_INVALIDARG;
    current = n;
    return S_OK;
}

inline HRESULT FakeMediaDetector::get_StreamType(GUID* pVal)
{
    if (!m_open || current >= (LONG)streams.size()) return E_INVALIDARG;
    *pVal = streams[(size_t)current];
    return S_OK;
}

inline HRESULT FakeMediaDetector::get_StreamLength(double* pVal)
{
    if (!m_open) return E_INVALIDARG;
    if (FAILED(lengthResult)) return lengthResult;
    *pVal = length;
    return S_OK;
}

inline HRESULT FakeMediaDetector::put_Filename(BSTR name)
{
    fileName = name ? std::wstring(name, SysStringLen(name)) : std::wstring();
    m_open = SUCCEEDED(openResult);
    return openResult;
}

inline HRESULT FakeMediaDetector::GetBitmapBits(double, LONG* pBufferSize, char* pBuffer, LONG w, LONG h)
{
    grabStreams.push_back(current);
    grabSizes.emplace_back(w, h);
    // Like the real one, it grabs only from a video stream.
    if (!m_open || current >= (LONG)streams.size() ||
        !IsEqualGUID(streams[(size_t)current], KYZL_MEDIATYPE_Video))
        return E_FAIL;
    LONG size = reportedSize >= 0 ? reportedSize : (LONG)frame.size();
    if (pBufferSize) {
        *pBufferSize = size;
        return sizeResult;
    }
    if (!pBuffer) return E_POINTER;
    if (FAILED(grabResult)) return grabResult;
    size_t n = frame.size() < (size_t)size ? frame.size() : (size_t)size;
    memcpy(pBuffer, frame.data(), n);
    return S_OK;
}

}
