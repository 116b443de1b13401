#pragma once
#include "framework/Win.h"

class CObject;
class CArchive;

// Run-time class information: the class name, its base, and a factory for classes that can be
// created by name (views, documents and frames made by templates and splitters).
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    static const CRuntimeClass* GetThisClass();
    virtual const CRuntimeClass* GetRuntimeClass() const { return GetThisClass(); }
    bool IsKindOf(const CRuntimeClass* c) const { return GetRuntimeClass()->IsDerivedFrom(c); }
    virtual void Serialize(CArchive&) {}
};

#define RUNTIME_CLASS(cls) (cls::GetThisClass())

#define DECLARE_DYNAMIC(cls)                                                   \
public:                                                                        \
    static const CRuntimeClass* GetThisClass();                                \
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

#define DECLARE_DYNCREATE(cls)                                                 \
    DECLARE_DYNAMIC(cls)                                                       \
    static CObject* CreateObject();

// The class information lives in a function-local static, so it is valid even when asked for
// during the static initialisation of another translation unit.
#define IMPLEMENT_DYNAMIC(cls, base)                                           \
    const CRuntimeClass* cls::GetThisClass()                                   \
    {                                                                          \
        static const CRuntimeClass rc = {#cls, (int)sizeof(cls), nullptr,      \
                                         base::GetThisClass()};                \
        return &rc;                                                            \
    }

#define IMPLEMENT_DYNCREATE(cls, base)                                         \
    CObject* cls::CreateObject() { return new cls; }                           \
    const CRuntimeClass* cls::GetThisClass()                                   \
    {                                                                          \
        static const CRuntimeClass rc = {#cls, (int)sizeof(cls),               \
                                         &cls::CreateObject,                   \
                                         base::GetThisClass()};                \
        return &rc;                                                            \
    }

// Debug aids: TRACE goes to the debugger output; ASSERT is checked in debug builds only;
// VERIFY always evaluates its expression.
void AfxTrace(const char* fmt, ...) __attribute__((format(gnu_printf, 1, 2)));
#define TRACE AfxTrace
#ifdef _DEBUG
#define ASSERT(e) ((e) ? (void)0 : AfxTrace("assertion failed: %s (%s:%d)\n", #e, __FILE__, __LINE__))
#else
#define ASSERT(e) ((void)0)
#endif
#define VERIFY(e) ((void)(e))
