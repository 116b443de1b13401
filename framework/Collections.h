#pragma once
#include "framework/String.h"
#include <unordered_map>
#include <utility>
#include <vector>

// A place in a list (or in a map's iteration): the node itself, so it stays valid while other
// nodes are added or removed, and becomes invalid only when its own node is removed.
typedef struct __POSITION* POSITION;

// A doubly linked list of T. Iterate with
//     for (POSITION pos = list.GetHeadPosition(); pos;) { T& v = list.GetNext(pos); ... }
// To remove while iterating, keep the position of the current element before GetNext moves on
// and remove that one:
//     POSITION cur = pos; T& v = list.GetNext(pos); if (...) list.RemoveAt(cur);
// Asking an empty list for its head or tail, or passing a null position, gives a default T and
// changes nothing.
template <class T> class CNodeList {
public:
    CNodeList() = default;
    ~CNodeList() { RemoveAll(); }
    CNodeList(const CNodeList&) = delete;
    CNodeList& operator=(const CNodeList&) = delete;

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    T& GetHead() { return m_head ? m_head->data : None(); }
    const T& GetHead() const { return m_head ? m_head->data : NoneConst(); }
    T& GetTail() { return m_tail ? m_tail->data : None(); }
    const T& GetTail() const { return m_tail ? m_tail->data : NoneConst(); }

    POSITION AddHead(const T& v) { return InsertBefore(GetHeadPosition(), v); }
    POSITION AddTail(const T& v) { return InsertAfter(GetTailPosition(), v); }
    // Copies of the other list's elements, in order (the list itself may be passed).
    void AddHead(const CNodeList* other)
    {
        if (!other) return;
        INT_PTR n = other->m_count;
        Node* p = other->m_tail;
        for (INT_PTR i = 0; i < n && p; ++i, p = p->prev) AddHead(T(p->data));
    }
    void AddTail(const CNodeList* other)
    {
        if (!other) return;
        INT_PTR n = other->m_count;  // fixed first, so appending a list to itself ends
        Node* p = other->m_head;
        for (INT_PTR i = 0; i < n && p; ++i, p = p->next) AddTail(T(p->data));
    }

    T RemoveHead()
    {
        if (!m_head) return T();
        T v = m_head->data;
        RemoveAt(Pos(m_head));
        return v;
    }
    T RemoveTail()
    {
        if (!m_tail) return T();
        T v = m_tail->data;
        RemoveAt(Pos(m_tail));
        return v;
    }
    void RemoveAll()
    {
        for (Node* p = m_head; p;) {
            Node* next = p->next;
            delete p;
            p = next;
        }
        m_head = m_tail = nullptr;
        m_count = 0;
    }

    POSITION GetHeadPosition() const { return Pos(m_head); }
    POSITION GetTailPosition() const { return Pos(m_tail); }
    // The element at pos; pos moves to the next one (null after the last).
    T& GetNext(POSITION& pos)
    {
        Node* n = NodeOf(pos);
        if (!n) return None();
        pos = Pos(n->next);
        return n->data;
    }
    const T& GetNext(POSITION& pos) const
    {
        Node* n = NodeOf(pos);
        if (!n) return NoneConst();
        pos = Pos(n->next);
        return n->data;
    }
    T& GetPrev(POSITION& pos)
    {
        Node* n = NodeOf(pos);
        if (!n) return None();
        pos = Pos(n->prev);
        return n->data;
    }
    const T& GetPrev(POSITION& pos) const
    {
        Node* n = NodeOf(pos);
        if (!n) return NoneConst();
        pos = Pos(n->prev);
        return n->data;
    }
    T& GetAt(POSITION pos) { Node* n = NodeOf(pos); return n ? n->data : None(); }
    const T& GetAt(POSITION pos) const { Node* n = NodeOf(pos); return n ? n->data : NoneConst(); }
    void SetAt(POSITION pos, const T& v)
    {
        if (Node* n = NodeOf(pos)) n->data = v;
    }
    void RemoveAt(POSITION pos)
    {
        Node* n = NodeOf(pos);
        if (!n) return;
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        delete n;
        --m_count;
    }
    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, const T& v)
    {
        Node* at = NodeOf(pos);
        if (!at) at = m_head;
        Node* n = new Node{v, at ? at->prev : nullptr, at};
        if (!at) m_tail = n;  // the list was empty
        (n->prev ? n->prev->next : m_head) = n;
        if (at) at->prev = n;
        ++m_count;
        return Pos(n);
    }
    POSITION InsertAfter(POSITION pos, const T& v)
    {
        Node* at = NodeOf(pos);
        if (!at) at = m_tail;
        Node* n = new Node{v, at, at ? at->next : nullptr};
        if (!at) m_head = n;
        (n->next ? n->next->prev : m_tail) = n;
        if (at) at->next = n;
        ++m_count;
        return Pos(n);
    }
    // The first element equal to v after startAfter (from the head when null), or null.
    POSITION Find(const T& v, POSITION startAfter = nullptr) const
    {
        Node* p = startAfter ? NodeOf(startAfter)->next : m_head;
        for (; p; p = p->next)
            if (p->data == v) return Pos(p);
        return nullptr;
    }
    POSITION FindIndex(INT_PTR index) const
    {
        if (index < 0 || index >= m_count) return nullptr;
        Node* p = m_head;
        while (index-- > 0) p = p->next;
        return Pos(p);
    }

private:
    struct Node {
        T data;
        Node* prev;
        Node* next;
    };
    static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* NodeOf(POSITION p) { return reinterpret_cast<Node*>(p); }
    T& None() { m_none = T(); return m_none; }
    static const T& NoneConst() { static const T none{}; return none; }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
    T m_none{};  // handed out (reset) where there is no element
};

class CPtrList : public CNodeList<void*> {};
class CStringList : public CNodeList<CString> {};

// A growable array of T. Indexes outside the array read as a default T and are not written
// (SetAtGrow and InsertAt grow the array instead).
template <class T> class CVectorArray {
public:
    INT_PTR GetSize() const { return (INT_PTR)m_v.size(); }
    INT_PTR GetCount() const { return (INT_PTR)m_v.size(); }
    INT_PTR GetUpperBound() const { return (INT_PTR)m_v.size() - 1; }
    bool IsEmpty() const { return m_v.empty(); }
    void SetSize(INT_PTR size, INT_PTR growBy = -1) { m_v.resize(size > 0 ? (size_t)size : 0); }
    void RemoveAll() { m_v.clear(); }
    void FreeExtra() { m_v.shrink_to_fit(); }

    const T& GetAt(INT_PTR i) const { return In(i) ? m_v[(size_t)i] : None(); }
    T& ElementAt(INT_PTR i) { return In(i) ? m_v[(size_t)i] : Scratch(); }
    void SetAt(INT_PTR i, const T& v)
    {
        if (In(i)) m_v[(size_t)i] = v;
    }
    void SetAtGrow(INT_PTR i, const T& v)
    {
        if (i < 0) return;
        if ((size_t)i >= m_v.size()) m_v.resize((size_t)i + 1);
        m_v[(size_t)i] = v;
    }
    INT_PTR Add(const T& v)
    {
        m_v.push_back(v);
        return (INT_PTR)m_v.size() - 1;
    }
    INT_PTR Append(const CVectorArray& other)
    {
        INT_PTR first = GetSize();
        std::vector<T> copy = other.m_v;  // other may be this array
        m_v.insert(m_v.end(), copy.begin(), copy.end());
        return first;
    }
    void Copy(const CVectorArray& other)
    {
        if (&other != this) m_v = other.m_v;
    }
    // At or past the end the array grows to take the new elements at index i.
    void InsertAt(INT_PTR i, const T& v, INT_PTR count = 1)
    {
        if (i < 0 || count <= 0) return;
        if ((size_t)i > m_v.size()) m_v.resize((size_t)i);
        m_v.insert(m_v.begin() + i, (size_t)count, v);
    }
    void RemoveAt(INT_PTR i, INT_PTR count = 1)
    {
        if (!In(i) || count <= 0) return;
        size_t end = (size_t)i + (size_t)count;
        if (end > m_v.size()) end = m_v.size();
        m_v.erase(m_v.begin() + i, m_v.begin() + end);
    }
    T& operator[](INT_PTR i) { return ElementAt(i); }
    const T& operator[](INT_PTR i) const { return GetAt(i); }
    T* GetData() { return m_v.data(); }
    const T* GetData() const { return m_v.data(); }

private:
    bool In(INT_PTR i) const { return i >= 0 && (size_t)i < m_v.size(); }
    T& Scratch() { m_scratch = T(); return m_scratch; }
    static const T& None() { static const T none{}; return none; }
    std::vector<T> m_v;
    T m_scratch{};  // handed out (reset) for an index outside the array
};

class CStringArray : public CVectorArray<CString> {};
class CPtrArray : public CVectorArray<void*> {};
class CDWordArray : public CVectorArray<DWORD> {};
class CUIntArray : public CVectorArray<UINT> {};
class CWordArray : public CVectorArray<WORD> {};
class CByteArray : public CVectorArray<BYTE> {};

// A map from KEY to VALUE (KEY needs std::hash). Iterate with
//     for (POSITION pos = map.GetStartPosition(); pos;) { map.GetNextAssoc(pos, key, value); ... }
// in the order the keys were first added. Removing the key just returned is safe during the
// walk. The map stores values as they are: pointers in it are not deleted by it.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap {
public:
    CMap() = default;
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    INT_PTR GetCount() const { return m_list.GetCount(); }
    INT_PTR GetSize() const { return m_list.GetCount(); }
    bool IsEmpty() const { return m_list.IsEmpty(); }
    void InitHashTable(UINT size, BOOL = TRUE) { m_index.reserve(size); }

    BOOL Lookup(ARG_KEY key, VALUE& value) const
    {
        auto it = m_index.find(key);
        if (it == m_index.end()) return FALSE;
        value = m_list.GetAt(it->second).value;
        return TRUE;
    }
    // The value of key, added with a default value when missing.
    VALUE& operator[](ARG_KEY key)
    {
        auto it = m_index.find(key);
        if (it != m_index.end()) return m_list.GetAt(it->second).value;
        POSITION pos = m_list.AddTail(Assoc{KEY(key), VALUE()});
        m_index.emplace(KEY(key), pos);
        return m_list.GetAt(pos).value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
    BOOL RemoveKey(ARG_KEY key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end()) return FALSE;
        m_list.RemoveAt(it->second);
        m_index.erase(it);
        return TRUE;
    }
    void RemoveAll()
    {
        m_list.RemoveAll();
        m_index.clear();
    }

    POSITION GetStartPosition() const { return m_list.GetHeadPosition(); }
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
    {
        if (!pos) return;
        const Assoc& a = m_list.GetNext(pos);
        key = a.key;
        value = a.value;
    }

private:
    struct Assoc {
        KEY key{};
        VALUE value{};
        bool operator==(const Assoc& o) const { return key == o.key; }
    };
    CNodeList<Assoc> m_list;
    std::unordered_map<KEY, POSITION> m_index;
};

typedef CMap<WORD, WORD, void*, void*> CMapWordToPtr;
typedef CMap<void*, void*, void*, void*> CMapPtrToPtr;
typedef CMap<void*, void*, WORD, WORD> CMapPtrToWord;
