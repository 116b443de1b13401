/*
 * Copies bytes to and from memory at a single position that reads, writes and seeks share. The
 * archive passes a transfer on only when it matches the direction fixed at construction, and a
 * short read sets its past-end flag.
 */
#include "framework/Archive.h"
#include <string.h>

void CMemFile::Attach(BYTE* data, UINT size, UINT)
{
    Close();
    m_attached = data;
    m_attachedSize = data ? size : 0;
}

BYTE* CMemFile::Detach()
{
    // Saved first, because Close clears the pointer.
    BYTE* d = m_attached;
    Close();
    return d;
}

UINT CMemFile::Read(void* buf, UINT count)
{
    size_t size = Size();
    if (!buf || m_pos >= size) return 0;
    size_t n = size - m_pos;
    if (n > count) n = count;
    memcpy(buf, Data() + m_pos, n);
    m_pos += n;
    return (UINT)n;
}

BOOL CMemFile::Write(const void* buf, UINT count)
{
    if (m_attached || (!buf && count)) return FALSE;
    if (m_pos + count > m_owned.size()) m_owned.resize(m_pos + count);
    if (count) memcpy(m_owned.data() + m_pos, buf, count);
    m_pos += count;
    return TRUE;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    // Any other origin counts from the start. In 10 bytes, -4 from the end gives 6; 10 itself is
    // accepted, and a Read there returns 0.
    LONGLONG base = from == current ? (LONGLONG)m_pos : from == end ? (LONGLONG)Size() : 0;
    LONGLONG to = base + offset;
    if (to < 0 || to > (LONGLONG)Size()) return (ULONGLONG)-1;
    m_pos = (size_t)to;
    return m_pos;
}

void CMemFile::Close()
{
    m_attached = nullptr;
    m_attachedSize = 0;
    m_owned.clear();
    m_pos = 0;
}

CArchive::CArchive(CMemFile* file, UINT mode, int, void*)
    : m_file(file), m_loading((mode & load) != 0)
{
}

UINT CArchive::Read(void* buf, UINT count)
{
    UINT got = (m_file && m_loading) ? m_file->Read(buf, count) : 0;
    if (got < count) m_pastEnd = true;
    return got;
}

void CArchive::Write(const void* buf, UINT count)
{
    if (m_file && !m_loading) m_file->Write(buf, count);
}
