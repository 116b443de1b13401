#pragma once
#include "framework/Win.h"
#include <string>
#include <stdarg.h>

// A string of ANSI-code-page bytes (multibyte: Korean text is code page 949).
// Compare is byte order, Collate is the locale's order, CompareNoCase ignores the case of
// single-byte letters and never splits a double-byte character; searches skip trail bytes.
class CString {
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    CString(const char* s, int n) : m_s(s, n > 0 ? n : 0) {}
    CString(char c, int n = 1) : m_s(n > 0 ? n : 0, c) {}
    CString(const std::string& s) : m_s(s) {}

    int GetLength() const { return (int)m_s.size(); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int i) const { return m_s[i]; }
    void SetAt(int i, char c) { m_s[i] = c; }
    char operator[](int i) const { return m_s[i]; }
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    // Writable buffer of at least n bytes plus the terminator. ReleaseBuffer(-1) takes the
    // length up to the first zero byte.
    char* GetBuffer(int n = 0);
    char* GetBufferSetLength(int n);
    void ReleaseBuffer(int n = -1);

    CString& operator=(const char* s) { m_s = s ? s : ""; return *this; }
    CString& operator=(char c) { m_s.assign(1, c); return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
    CString& operator+=(char c) { m_s += c; return *this; }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
    friend CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

    int Compare(const char* s) const;        // byte order (strcmp)
    int CompareNoCase(const char* s) const;  // case-insensitive, multibyte-aware
    int Collate(const char* s) const;        // the user locale's order (lstrcmpA)
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }

    // Searches return the byte index or -1; a character never matches a trail byte.
    int Find(char c, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char c) const;
    int FindOneOf(const char* set) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char c);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { TrimRight(); return TrimLeft(); }

    void Format(const char* fmt, ...) __attribute__((format(gnu_printf, 2, 3)));
    void FormatV(const char* fmt, va_list args);
    void AppendFormat(const char* fmt, ...) __attribute__((format(gnu_printf, 2, 3)));

    // The string resource of the framework's interface language, in the ANSI code page.
    BOOL LoadString(UINT id);

private:
    std::string m_s;
};

// True when byte i of s begins a double-byte character of the ANSI code page.
bool AfxIsLeadByteAt(const char* s, int i);
