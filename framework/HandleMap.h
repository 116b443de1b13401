#pragma once
#include "framework/Win.h"
#include <unordered_map>

// Handle -> object maps. A permanent entry belongs to an object the program made (a window it
// created or subclassed, a GDI object it holds); it is shared by all threads. A temporary entry
// is a wrapper made on demand for a foreign handle: it belongs to the calling thread, is the same
// object for the same handle until the thread frees its temporaries (at idle, or when the thread
// ends), and freeing it never destroys the handle.
class CHandleMapBase {
public:
    using MakeFn = void* (*)(HANDLE);   // a new wrapper attached to the handle
    using FreeFn = void (*)(void*);     // detach the handle (never destroy it), delete the wrapper
    CHandleMapBase(MakeFn make, FreeFn release);
    ~CHandleMapBase();
    CHandleMapBase(const CHandleMapBase&) = delete;
    CHandleMapBase& operator=(const CHandleMapBase&) = delete;

    void* LookupPermanent(HANDLE h);
    void SetPermanent(HANDLE h, void* obj);
    void RemovePermanent(HANDLE h, void* obj = nullptr);  // obj: only if it is still this one
    void* LookupTemporary(HANDLE h);
    void* FromHandle(HANDLE h);      // permanent, else this thread's temporary (made on demand)
    void DeleteTemporaries();        // this thread's
    size_t PermanentCount();

private:
    friend struct TempMaps;
    MakeFn m_make;
    FreeFn m_free;
    CRITICAL_SECTION m_lock;
    std::unordered_map<HANDLE, void*> m_permanent;
};

template <class T> class CHandleMap : public CHandleMapBase {
public:
    CHandleMap(T* (*make)(HANDLE), void (*release)(T*))
        : CHandleMapBase(reinterpret_cast<MakeFn>(make), reinterpret_cast<FreeFn>(release)) {}
    T* LookupPermanent(HANDLE h) { return static_cast<T*>(CHandleMapBase::LookupPermanent(h)); }
    T* LookupTemporary(HANDLE h) { return static_cast<T*>(CHandleMapBase::LookupTemporary(h)); }
    T* FromHandle(HANDLE h) { return static_cast<T*>(CHandleMapBase::FromHandle(h)); }
};

// The map of a wrapper class whose handle is one member: a temporary is a default-constructed
// wrapper given the handle, and lets go of it (never destroying it) when freed. The map is
// made on first use and never destroyed, so wrappers that are program globals can still
// unregister themselves while the program ends.
template <class T, class H, H T::*Member> CHandleMap<T>& AfxWrapperMap()
{
    static CHandleMap<T>* map = new CHandleMap<T>(
        [](HANDLE h) -> T* {
            T* wrapper = new T;
            wrapper->*Member = (H)h;
            return wrapper;
        },
        [](T* wrapper) {
            wrapper->*Member = nullptr;
            delete wrapper;
        });
    return *map;
}

// Keep each map in a function-local static, so it exists before any use.

// Frees every temporary wrapper the calling thread holds, in all maps.
void AfxDeleteTempMaps();
