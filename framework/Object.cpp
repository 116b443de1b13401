/*
 * Implements the base-class walk behind IsKindOf, the root of the class information chain, and
 * formatted debugger output.
 */
#include "framework/Object.h"
#include <stdarg.h>
#include <stdio.h>

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // A class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return true;
    return false;
}

const CRuntimeClass* CObject::GetThisClass()
{
    static const CRuntimeClass rc = {"CObject", (int)sizeof(CObject), nullptr, nullptr};
    return &rc;
}

void AfxTrace(const char* fmt, ...)
{
    char buf[1024];
    va_list a;
    va_start(a, fmt);
    // Longer text is cut to 1023 characters plus the terminator.
    vsnprintf(buf, sizeof buf, fmt, a);
    va_end(a);
    OutputDebugStringA(buf);
}
