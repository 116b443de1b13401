#include "framework/HandleMap.h"
#include <vector>

// The calling thread's temporaries of every map. Threads started by the framework free them
// when they end (AfxDeleteTempMaps).
struct TempMaps {
    std::unordered_map<CHandleMapBase*, std::unordered_map<HANDLE, void*>> maps;
    void FreeAll()
    {
        for (auto& [map, objs] : maps) {
            auto copy = std::move(objs);
            objs.clear();
            for (auto& [h, obj] : copy) map->m_free(obj);
        }
        maps.clear();
    }
    void Free(CHandleMapBase* map)
    {
        auto it = maps.find(map);
        if (it == maps.end()) return;
        auto copy = std::move(it->second);
        maps.erase(it);
        for (auto& [h, obj] : copy) map->m_free(obj);
    }
    ~TempMaps() { FreeAll(); }
};

// Held through a plain pointer: a thread_local object with a destructor crashes the process
// under Wine when several MinGW threads end at the same time.
static thread_local TempMaps* t_temps = nullptr;

static TempMaps& ThreadTemps()
{
    if (!t_temps) t_temps = new TempMaps;
    return *t_temps;
}

CHandleMapBase::CHandleMapBase(MakeFn make, FreeFn release) : m_make(make), m_free(release)
{
    InitializeCriticalSection(&m_lock);
}

CHandleMapBase::~CHandleMapBase() { DeleteCriticalSection(&m_lock); }

namespace {
struct Locked {
    CRITICAL_SECTION* cs;
    explicit Locked(CRITICAL_SECTION* c) : cs(c) { EnterCriticalSection(cs); }
    ~Locked() { LeaveCriticalSection(cs); }
};
}

void* CHandleMapBase::LookupPermanent(HANDLE h)
{
    Locked l(&m_lock);
    auto it = m_permanent.find(h);
    return it == m_permanent.end() ? nullptr : it->second;
}

void CHandleMapBase::SetPermanent(HANDLE h, void* obj)
{
    Locked l(&m_lock);
    m_permanent[h] = obj;
}

void CHandleMapBase::RemovePermanent(HANDLE h, void* obj)
{
    Locked l(&m_lock);
    auto it = m_permanent.find(h);
    if (it != m_permanent.end() && (!obj || it->second == obj)) m_permanent.erase(it);
}

size_t CHandleMapBase::PermanentCount()
{
    Locked l(&m_lock);
    return m_permanent.size();
}

void* CHandleMapBase::LookupTemporary(HANDLE h)
{
    if (!t_temps) return nullptr;
    auto& maps = t_temps->maps;
    auto it = maps.find(this);
    if (it == maps.end()) return nullptr;
    auto jt = it->second.find(h);
    return jt == it->second.end() ? nullptr : jt->second;
}

void* CHandleMapBase::FromHandle(HANDLE h)
{
    if (!h) return nullptr;
    if (void* p = LookupPermanent(h)) return p;
    if (void* p = LookupTemporary(h)) return p;
    void* obj = m_make(h);
    ThreadTemps().maps[this][h] = obj;
    return obj;
}

void CHandleMapBase::DeleteTemporaries()
{
    if (t_temps) t_temps->Free(this);
}

void AfxDeleteTempMaps()
{
    // Temporaries made while these are freed go to a new set.
    if (TempMaps* t = t_temps) {
        t_temps = nullptr;
        t->FreeAll();
        delete t;
    }
}
