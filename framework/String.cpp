/*
 * Implements a byte string in the ANSI code page on top of one std::string. Lengths, indexes and
 * counts are in bytes, so Mid, Left, Right, Insert and Delete can cut through a double-byte
 * character if given such an index. Searching, replacing, removing and reversing walk from the
 * first byte and step over a lead byte and its trail byte together, because a byte seen alone does
 * not tell which of the two it is. A lead byte with nothing after it counts as a single character.
 */
#include "framework/String.h"
#include "framework/Resources.h"
#include <stdio.h>
#include <string.h>
#include <vector>

bool AfxIsLeadByteAt(const char* s, int i)
{
    // Walk from the start so a trail byte that looks like a lead byte is not mistaken for one.
    int k = 0;
    // An index on a trail byte gives false because k jumps over it: with a pair at 0 and i = 1, k
    // goes from 0 to 2. An index past the end gives false too, since the loop stops at the zero
    // byte.
    while (s[k] && k <= i) {
        bool lead = IsDBCSLeadByte((BYTE)s[k]) && s[k + 1] != 0;
        if (k == i) return lead;
        k += lead ? 2 : 1;
    }
    return false;
}

char* CString::GetBuffer(int n)
{
    // Only grows, so the existing text stays and the added bytes are zero; ReleaseBuffer has to
    // follow to set the real length again.
    if (n > (int)m_s.size()) m_s.resize(n);
    return m_s.data();
}

char* CString::GetBufferSetLength(int n)
{
    m_s.resize(n > 0 ? n : 0);
    return m_s.data();
}

void CString::ReleaseBuffer(int n)
{
    if (n < 0) n = (int)strnlen(m_s.c_str(), m_s.size());
    if (n < (int)m_s.size()) m_s.resize(n);
}

int CString::Compare(const char* s) const
{
    // strcmp stops at a zero byte, whereas == on two CStrings compares their full lengths. Null
    // counts as empty.
    int r = strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

static std::string UpperCopy(const char* s)
{
    std::string r(s ? s : "");
    if (!r.empty()) CharUpperBuffA(r.data(), (DWORD)r.size());
    return r;
}

int CString::CompareNoCase(const char* s) const
{
    int r = strcmp(UpperCopy(m_s.c_str()).c_str(), UpperCopy(s).c_str());
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::Collate(const char* s) const
{
    return lstrcmpA(m_s.c_str(), s ? s : "");
}

int CString::Find(char c, int start) const
{
    const char* p = m_s.c_str();
    int n = (int)m_s.size();
    for (int i = 0; i < n; ++i) {
        bool lead = IsDBCSLeadByte((BYTE)p[i]) && i + 1 < n;
        // start is tested inside the loop and not used as the first index, since starting there
        // could land on a trail byte.
        if (i >= start && p[i] == c && !lead) return i;
        if (lead) ++i;
    }
    return -1;
}

int CString::Find(const char* sub, int start) const
{
    if (!sub) return -1;
    size_t len = strlen(sub);
    const char* p = m_s.c_str();
    int n = (int)m_s.size();
    for (int i = 0; i < n; ++i) {
        if (i >= start && m_s.compare(i, len, sub) == 0) return i;
        if (IsDBCSLeadByte((BYTE)p[i]) && i + 1 < n) ++i;
    }
    // Lets an empty sub be found at the very end, where the loop has no index left to test.
    return (len == 0 && start <= n) ? start : -1;
}

int CString::ReverseFind(char c) const
{
    int found = -1;
    const char* p = m_s.c_str();
    int n = (int)m_s.size();
    for (int i = 0; i < n; ++i) {
        bool lead = IsDBCSLeadByte((BYTE)p[i]) && i + 1 < n;
        if (!lead && p[i] == c) found = i;
        if (lead) ++i;
    }
    return found;
}

int CString::FindOneOf(const char* set) const
{
    const char* p = m_s.c_str();
    int n = (int)m_s.size();
    for (int i = 0; i < n; ++i) {
        bool lead = IsDBCSLeadByte((BYTE)p[i]) && i + 1 < n;
        if (!lead && strchr(set, p[i])) return i;
        if (lead) ++i;
    }
    return -1;
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    // A negative first becomes 0 without shortening count, and substr stops at the end: Mid(4, 10)
    // of "abcdef" gives "ef".
    if (first < 0) first = 0;
    if (first >= GetLength() || count <= 0) return CString();
    return CString(m_s.substr(first, count));
}

CString CString::Left(int count) const
{
    if (count <= 0) return CString();
    return CString(m_s.substr(0, count));
}

CString CString::Right(int count) const
{
    if (count <= 0) return CString();
    // Without this return, a count above the length would wrap size() - count round to a huge
    // offset and substr would throw.
    if (count >= GetLength()) return *this;
    return CString(m_s.substr(m_s.size() - count));
}

CString& CString::MakeUpper()
{
    if (!m_s.empty()) CharUpperBuffA(m_s.data(), (DWORD)m_s.size());
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_s.empty()) CharLowerBuffA(m_s.data(), (DWORD)m_s.size());
    return *this;
}

CString& CString::MakeReverse()
{
    // Reverse by characters, keeping each double-byte pair in order.
    std::string r;
    r.reserve(m_s.size());
    std::vector<std::string> chars;
    for (size_t i = 0; i < m_s.size(); ++i) {
        size_t len = (IsDBCSLeadByte((BYTE)m_s[i]) && i + 1 < m_s.size()) ? 2 : 1;
        chars.push_back(m_s.substr(i, len));
        i += len - 1;
    }
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) r += *it;
    m_s = r;
    return *this;
}

int CString::Replace(char from, char to)
{
    int count = 0;
    for (size_t i = 0; i < m_s.size(); ++i) {
        bool lead = IsDBCSLeadByte((BYTE)m_s[i]) && i + 1 < m_s.size();
        if (!lead && m_s[i] == from) { m_s[i] = to; ++count; }
        if (lead) ++i;
    }
    return count;
}

int CString::Replace(const char* from, const char* to)
{
    if (!from || !*from) return 0;
    std::string repl(to ? to : "");
    size_t flen = strlen(from);
    int count = 0;
    std::string out;
    for (size_t i = 0; i < m_s.size();) {
        // Matches are tried only at character starts, and the scan goes on behind the match in the
        // source, so inserted text is not searched again: replacing "aa" by "b" in "aaa" gives
        // "ba" and a count of 1.
        if (m_s.compare(i, flen, from) == 0) {
            out += repl;
            i += flen;
            ++count;
            continue;
        }
        size_t len = (IsDBCSLeadByte((BYTE)m_s[i]) && i + 1 < m_s.size()) ? 2 : 1;
        out.append(m_s, i, len);
        i += len;
    }
    m_s = out;
    return count;
}

int CString::Remove(char c)
{
    std::string out;
    int count = 0;
    for (size_t i = 0; i < m_s.size(); ++i) {
        bool lead = IsDBCSLeadByte((BYTE)m_s[i]) && i + 1 < m_s.size();
        // Copying the pair whole keeps a trail byte that happens to equal c.
        if (lead) { out.append(m_s, i, 2); ++i; continue; }
        if (m_s[i] == c) { ++count; continue; }
        out += m_s[i];
    }
    m_s = out;
    return count;
}

int CString::Insert(int index, const char* s)
{
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    m_s.insert(index, s ? s : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index >= 0 && index < GetLength() && count > 0) m_s.erase(index, count);
    return GetLength();
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && (m_s[i] == ' ' || m_s[i] == '\t' || m_s[i] == '\r' || m_s[i] == '\n')) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && (m_s[n - 1] == ' ' || m_s[n - 1] == '\t' || m_s[n - 1] == '\r' || m_s[n - 1] == '\n')) {
        // A space can never be a trail byte in the double-byte code pages, so this is safe.
        --n;
    }
    m_s.resize(n);
    return *this;
}

void CString::FormatV(const char* fmt, va_list args)
{
    // The measuring pass uses up its va_list, so it gets a copy and args stays fresh for the
    // second pass.
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) { m_s.clear(); return; }
    // The extra byte holds the terminator: for "%d" with 1234, n is 4, the buffer has 5 bytes and
    // the result is cut back to 4. Building in r and not in m_s lets an argument point into this
    // same string.
    std::string r((size_t)n + 1, '\0');
    vsnprintf(r.data(), r.size(), fmt, args);
    r.resize(n);
    m_s = r;
}

void CString::Format(const char* fmt, ...)
{
    va_list a;
    va_start(a, fmt);
    FormatV(fmt, a);
    va_end(a);
}

void CString::AppendFormat(const char* fmt, ...)
{
    CString tail;
    va_list a;
    va_start(a, fmt);
    tail.FormatV(fmt, a);
    va_end(a);
    m_s += tail.m_s;
}

BOOL CString::LoadString(UINT id)
{
    std::wstring w;
    // On failure the old text stays.
    if (!AfxLoadStringW(id, w)) return FALSE;
    m_s = AfxWideToAnsi(w.c_str());
    return TRUE;
}
