#pragma once
#include "framework/Win.h"
#include <new>

namespace testing_support {

// Base for test objects whose memory must not be touched once they are deleted: each object
// gets its own pages, released on delete, so any later access faults at once (instead of
// reading stale memory that happens to look right).
struct GuardedObject {
    static void* operator new(size_t size)
    {
        void* p = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!p) throw std::bad_alloc();
        return p;
    }
    static void operator delete(void* p) { VirtualFree(p, 0, MEM_RELEASE); }
};

}
