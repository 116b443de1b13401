/*
 * Checks the list, array and map classes against standard containers that hold the expected
 * contents. Lists and maps are walked by a POSITION that the getter itself moves on and that turns
 * null at the end, so the loops test nothing but the position. Much of the checking is about edits
 * made during such a walk, containers appended to themselves, and arguments that are null or out
 * of range.
 */
#include "framework/Collections.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <list>
#include <map>
#include <random>
#include <set>

namespace {
// Small integers travel as pointer values and are never dereferenced, so the lists need no real
// objects.
void* P(intptr_t v) { return reinterpret_cast<void*>(v); }
intptr_t V(void* p) { return reinterpret_cast<intptr_t>(p); }

std::vector<intptr_t> Forward(CPtrList& l)
{
    std::vector<intptr_t> r;
    for (POSITION pos = l.GetHeadPosition(); pos;) r.push_back(V(l.GetNext(pos)));
    return r;
}

// Follows the backward links and then reverses the result, so it can be compared with what Forward
// returns. A node unlinked in one direction only makes the two differ.
std::vector<intptr_t> Backward(CPtrList& l)
{
    std::vector<intptr_t> r;
    for (POSITION pos = l.GetTailPosition(); pos;) r.push_back(V(l.GetPrev(pos)));
    std::reverse(r.begin(), r.end());
    return r;
}

std::vector<CString> Strings(const CStringList& l)
{
    std::vector<CString> r;
    for (POSITION pos = l.GetHeadPosition(); pos;) r.push_back(l.GetNext(pos));
    return r;
}
}

// Random edits against a std::list model, keeping positions to a handful of elements: every
// kept position must still lead to its element, whatever happens around it.
TEST(PtrList, PositionsSurviveEditsOfOtherNodes)
{
    CPtrList list;
    std::list<intptr_t> model;
    // Holds 1, 3, 5 and 7 from the first eight elements.
    std::map<intptr_t, POSITION> kept;  // value -> its position, for values never removed
    // The fixed seed makes a failing step repeatable.
    std::mt19937 rng(12345);
    intptr_t next = 1;
    for (int i = 0; i < 8; ++i) {
        POSITION p = list.AddTail(P(next));
        model.push_back(next);
        if (i % 2 == 0) kept[next] = p;
        ++next;
    }
    for (int step = 0; step < 2000; ++step) {
        int op = (int)(rng() % 6);
        // A random element that is not kept (so it may be removed or used as an anchor).
        std::vector<intptr_t> loose;
        for (intptr_t v : model)
            if (!kept.count(v)) loose.push_back(v);
        // Looking up by value is exact because values stay unique: next only rises, and a replaced
        // element gets 1000000 added, far above the few thousand values that next can reach.
        auto posOf = [&](intptr_t v) { return list.Find(P(v)); };
        if (op == 0) {
            list.AddHead(P(next));
            model.push_front(next++);
        } else if (op == 1) {
            list.AddTail(P(next));
            // The size test stops removals at six elements.
            model.push_back(next++);
        } else if ((op == 2 || op == 3) && !loose.empty() && model.size() > 6) {
            intptr_t victim = loose[rng() % loose.size()];
            list.RemoveAt(posOf(victim));
            model.remove(victim);
        } else if (op == 4 && !model.empty()) {
            // Insert next to a kept element, through its kept position.
            auto it = kept.begin();
            std::advance(it, rng() % kept.size());
            bool before = rng() % 2;
            if (before) list.InsertBefore(it->second, P(next));
            else list.InsertAfter(it->second, P(next));
            // std::list inserts before an iterator, so "after" needs one step on. That step may
            // reach end(), which insert accepts.
            auto m = std::find(model.begin(), model.end(), it->first);
            if (!before) ++m;
            model.insert(m, next++);
        } else if (op == 5 && !loose.empty()) {
            intptr_t v = loose[rng() % loose.size()];
            list.SetAt(posOf(v), P(v + 1000000));
            *std::find(model.begin(), model.end(), v) = v + 1000000;
        }
        // Checked after each step, so a failure names the edit that broke a position.
        for (auto& [v, pos] : kept) ASSERT_EQ(V(list.GetAt(pos)), v) << "step " << step;
    }
    std::vector<intptr_t> want(model.begin(), model.end());
    EXPECT_EQ(Forward(list), want);
    EXPECT_EQ(Backward(list), want);
    EXPECT_EQ(list.GetCount(), (INT_PTR)want.size());
    EXPECT_EQ(V(list.GetHead()), want.front());
    EXPECT_EQ(V(list.GetTail()), want.back());
}

TEST(PtrList, RemoveAtWhileIteratingTheDocumentedWay)
{
    CPtrList list;
    for (intptr_t v = 1; v <= 10; ++v) list.AddTail(P(v));
    int visited = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the removal, so the node taken out is no longer the one the
        // walk stands on. The removed values cover the head (1), the tail (10) and a run of
        // neighbours (8, 9, 10).
        POSITION cur = pos;
        intptr_t v = V(list.GetNext(pos));
        ++visited;
        if (v % 2 == 0 || v == 1 || v == 9) list.RemoveAt(cur);
    }
    EXPECT_EQ(visited, 10);
    EXPECT_EQ(Forward(list), (std::vector<intptr_t>{3, 5, 7}));
    EXPECT_EQ(Backward(list), (std::vector<intptr_t>{3, 5, 7}));
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(PtrList, FindIndexEndsAndEmptyListSafety)
{
    CPtrList list;
    EXPECT_EQ(list.RemoveHead(), nullptr);
    EXPECT_EQ(list.RemoveTail(), nullptr);
    EXPECT_EQ(list.GetHead(), nullptr);
    // GetNext takes the position by reference; with null it returns null and leaves it null.
    POSITION none = nullptr;
    EXPECT_EQ(list.GetNext(none), nullptr);
    EXPECT_EQ(none, nullptr);
    list.RemoveAt(nullptr);
    EXPECT_TRUE(list.IsEmpty());

    // The list grows as {2}, {1, 2}, {1, 2, 4} and then {1, 2, 4, 2}, so the value 2 sits at
    // indexes 1 and 3.
    list.InsertAfter(nullptr, P(2));  // empty: becomes the only element
    list.InsertBefore(nullptr, P(1)); // null: at the head
    list.InsertAfter(nullptr, P(4));  // null: at the tail
    list.AddTail(P(2));
    EXPECT_EQ(Forward(list), (std::vector<intptr_t>{1, 2, 4, 2}));
    POSITION first2 = list.Find(P(2));
    // The search starts after the given position. If it started at it, this would find first2
    // again.
    POSITION second2 = list.Find(P(2), first2);
    EXPECT_EQ(first2, list.FindIndex(1));
    EXPECT_EQ(second2, list.FindIndex(3));
    EXPECT_EQ(list.Find(P(2), second2), nullptr);
    EXPECT_EQ(list.Find(P(7)), nullptr);
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(V(list.RemoveHead()), 1);
    EXPECT_EQ(V(list.RemoveTail()), 2);
    EXPECT_EQ(Backward(list), (std::vector<intptr_t>{2, 4}));
    list.RemoveAll();
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(StringList, AppendingAListIncludingItself)
{
    CStringList a, b;
    a.AddTail("one");
    a.AddTail(CString("two"));
    b.AddTail("three");
    a.AddTail(&b);
    EXPECT_EQ(Strings(a), (std::vector<CString>{"one", "two", "three"}));
    // The source grows while it is being copied, so the copy has to stop at the three elements
    // present at the start.
    a.AddTail(&a);  // ends, and doubles the list
    EXPECT_EQ(a.GetCount(), 6);
    EXPECT_EQ(Strings(a), (std::vector<CString>{"one", "two", "three", "one", "two", "three"}));
    b.AddHead(&b);
    EXPECT_EQ(Strings(b), (std::vector<CString>{"three", "three"}));
    // The copies are independent of the originals.
    a.GetHead() = "changed";
    // Index 3 is the copy of the old head, which was just changed.
    EXPECT_EQ(a.GetAt(a.FindIndex(3)), "one");
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_TRUE(a.GetHead().IsEmpty());
}

TEST(StringArray, GrowInsertRemoveAndOutOfRange)
{
    CStringArray arr;
    EXPECT_EQ(arr.Add("a"), 0);
    // Growing from one element to four leaves empty strings at indexes 1 and 2.
    arr.SetAtGrow(3, "d");
    EXPECT_EQ(arr.GetSize(), 4);
    EXPECT_TRUE(arr[1].IsEmpty());
    arr.SetAt(1, "b");
    arr[2] = "c";
    arr.InsertAt(1, "x", 2);
    EXPECT_EQ(arr.GetSize(), 6);
    std::vector<CString> got;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) got.push_back(arr.GetAt(i));
    EXPECT_EQ(got, (std::vector<CString>{"a", "x", "x", "b", "c", "d"}));
    arr.RemoveAt(1, 2);
    // Four elements are left here, so only "d" at index 3 goes.
    arr.RemoveAt(3, 10);  // clipped at the end
    EXPECT_EQ(arr.GetSize(), 3);
    EXPECT_EQ(arr.GetAt(2), "c");
    EXPECT_EQ(arr.GetUpperBound(), 2);

    // Outside the array: reads give empty strings, plain writes are ignored.
    EXPECT_TRUE(arr.GetAt(7).IsEmpty());
    EXPECT_TRUE(arr.GetAt(-1).IsEmpty());
    // Indexing outside the array still yields something that can be assigned to, but the text must
    // not turn up in a later read; the check of arr[9] below covers that.
    arr[9] = "lost";
    arr.SetAt(9, "lost");
    arr.RemoveAt(9);
    EXPECT_EQ(arr.GetSize(), 3);
    EXPECT_TRUE(arr[9].IsEmpty());

    // Inserting at 5 into three elements makes six, with 3 and 4 as filler.
    arr.InsertAt(5, "f");  // past the end: grows
    EXPECT_EQ(arr.GetSize(), 6);
    EXPECT_EQ(arr[5], "f");
    arr.SetSize(1);
    EXPECT_EQ(arr.GetSize(), 1);
    EXPECT_EQ(arr[0], "a");
    // Appending the array to itself must read its length before growing: one element becomes two.
    arr.Append(arr);
    EXPECT_EQ(arr.GetSize(), 2);

    CDWordArray dw;
    dw.SetSize(3);
    EXPECT_EQ(dw[2], 0u);
    dw.SetAtGrow(4, 0xFFFFFFFFu);
    EXPECT_EQ(dw.GetAt(4), 0xFFFFFFFFu);
}

TEST(Map, IntToIntIterationCoversEveryKeyOnce)
{
    CMap<int, int, int, int> m;
    // The keys run from -300 to 1093 in steps of 7, so negative ones are covered too.
    for (int i = 0; i < 200; ++i) m.SetAt(i * 7 - 300, i);
    m[-258] = 5;        // overwrites an existing key
    m.SetAt(-300, 99);  // and so does this
    EXPECT_EQ(m.GetCount(), 200);
    std::set<int> seen;
    int key = 0, value = 0;
    for (POSITION pos = m.GetStartPosition(); pos;) {
        m.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(seen.insert(key).second) << key;
        // Turns the key back into its i, for example (-293 + 300) / 7 = 1, apart from the two
        // overwritten keys.
        int want = key == -258 ? 5 : key == -300 ? 99 : (key + 300) / 7;
        EXPECT_EQ(value, want) << key;
    }
    EXPECT_EQ(seen.size(), 200u);

    // Removing the entry just returned, while walking.
    for (POSITION pos = m.GetStartPosition(); pos;) {
        m.GetNextAssoc(pos, key, value);
        // Compared with 0 and not 1, because -293 % 2 is -1 in C++. GetNextAssoc has already moved
        // pos past the entry being removed.
        if (key % 2 != 0) {
            EXPECT_TRUE(m.RemoveKey(key));
        }
    }
    for (POSITION pos = m.GetStartPosition(); pos;) {
        m.GetNextAssoc(pos, key, value);
        EXPECT_EQ(key % 2, 0);
    }
    // Key 1 was stored for i = 43 (43 * 7 - 300) and went in the walk above.
    EXPECT_FALSE(m.RemoveKey(1));
    EXPECT_FALSE(m.Lookup(1, value));
    EXPECT_TRUE(m.Lookup(-300, value));
    EXPECT_EQ(value, 99);
    // Reading through [] inserts a missing key, unlike Lookup.
    EXPECT_EQ(m[12345], 0);  // added with a default
    EXPECT_TRUE(m.Lookup(12345, value));
    m.RemoveAll();
    EXPECT_EQ(m.GetStartPosition(), nullptr);
    EXPECT_TRUE(m.IsEmpty());
}

TEST(Map, IntToColourAndOwnedStringLists)
{
    CMap<int, int, COLORREF, COLORREF> colours;
    colours.SetAt(1, RGB(1, 2, 3));
    colours[2] = 0xFFFFFF;
    COLORREF c = 0;
    EXPECT_TRUE(colours.Lookup(1, c));
    EXPECT_EQ(c, RGB(1, 2, 3));
    EXPECT_FALSE(colours.Lookup(3, c));
    EXPECT_EQ(c, RGB(1, 2, 3));  // unchanged when missing

    // The map holds pointers; their owner deletes them by walking the map.
    CMap<int, int, CStringList*, CStringList*> lists;
    for (int k = 0; k < 5; ++k) {
        // List k gets k + 1 one-letter strings, so list 3 holds "a" to "d".
        CStringList* l = new CStringList;
        for (int i = 0; i <= k; ++i) l->AddTail(CString('a' + i, 1));
        lists.SetAt(k, l);
    }
    CStringList* found = nullptr;
    ASSERT_TRUE(lists.Lookup(3, found));
    EXPECT_EQ(found->GetCount(), 4);
    EXPECT_EQ(found->GetTail(), "d");
    int key;
    CStringList* l;
    INT_PTR total = 0;
    for (POSITION pos = lists.GetStartPosition(); pos;) {
        lists.GetNextAssoc(pos, key, l);
        total += l->GetCount();
        delete l;
    }
    // Until this call the map still holds pointers to the deleted lists, so nothing may look one
    // up in between.
    lists.RemoveAll();
    EXPECT_EQ(total, 1 + 2 + 3 + 4 + 5);
}
