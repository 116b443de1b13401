// Sorting a batch and merging it into items in order: the result is that of a stable sort of
// the items followed by the batch, ties included, and input already in order costs little.
#include "controls/OrderedMerge.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using Item = std::pair<int, int>;   // key, then where the item came from

// Orders by key alone, so items with equal keys are ties and their second member shows whether the
// ties kept their order. The count is reached through a pointer, so copies of the comparator all
// add to one total.
struct CountingLess {
    int* count;
    bool operator()(const Item& a, const Item& b) const
    {
        ++*count;
        return a.first < b.first;
    }
};

// Numbers the items upwards from the given start. The tests start their batches at 10, which keeps
// batch items apart from the existing ones with the same key.
std::vector<Item> Items(std::initializer_list<int> keys, int from = 0)
{
    std::vector<Item> items;
    for (int k : keys) items.push_back({k, from++});
    return items;
}

// The items with the batch merged in at its places.
std::vector<Item> Merged(const std::vector<Item>& items, const std::vector<Item>& batch, const std::vector<size_t>& places)
{
    std::vector<Item> out;
    // places[j] counts the old items that go before batch[j], so places must not decrease or
    // exceed the number of items. Items 1 2 2 3 and batch 0 2 2 5 with places 0 3 3 4 give 0 1 2 2
    // 2 2 3 5.
    size_t next = 0;
    for (size_t j = 0; j < batch.size(); ++j) {
        while (next < places[j]) out.push_back(items[next++]);
        out.push_back(batch[j]);
    }
    while (next < items.size()) out.push_back(items[next++]);
    return out;
}

TEST(OrderedMerge, SortKeepsEqualItemsInTheirOrderAndReadsRunsInOrderOnce)
{
    struct Case {
        std::vector<Item> input;
        int mostComparisons;
    };
    // The limits for input in order are exact: n items have n - 1 neighbouring pairs, so five
    // items allow 4 comparisons and one item none.
    const Case cases[] = {
        {Items({}), 0},
        {Items({5}), 0},
        {Items({1, 2, 2, 3, 9}), 4},                  // in order: one look at each neighbour
        {Items({2, 2, 2, 2}), 3},
        {Items({3, 1, 2}), 5},
        {Items({9, 8, 7, 6, 5, 4, 3, 2, 1}), 30},     // runs of one
        {Items({1, 4, 7, 2, 5, 8, 3, 6, 9, 1, 4}), 40},
        {Items({2, 1, 2, 1, 2, 1}), 20},
    };
    for (const Case& c : cases) {
        std::vector<Item> ours = c.input, theirs = c.input;
        int count = 0;
        StableSortRuns(ours, CountingLess{&count});
        std::stable_sort(theirs.begin(), theirs.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
        // Equality of pairs looks at both members, so a tie in the wrong order fails although the
        // keys match.
        EXPECT_EQ(ours, theirs);
        EXPECT_LE(count, c.mostComparisons) << c.input.size();
    }
}

// A place is the index of the first item greater than the batch item. In 1 2 2 3 a batch item 2
// gets place 3, behind both equal items, and 5 gets 4, the end.
TEST(OrderedMerge, PlacesPutTheBatchAfterEqualItems)
{
    struct Case {
        std::vector<Item> items, batch;
        std::vector<size_t> places;
    };
    const Case cases[] = {
        {Items({}), Items({1, 2}, 10), {0, 0}},
        {Items({1, 2, 2, 3}), Items({0, 2, 2, 5}, 10), {0, 3, 3, 4}},
        {Items({1, 1, 1}), Items({1}, 10), {3}},
        {Items({4, 5, 6}), Items({1, 1}, 10), {0, 0}},
        {Items({4, 5, 6}), Items({7, 8}, 10), {3, 3}},
        {Items({1, 3, 5, 7, 9, 11, 13}), Items({2, 6, 12, 20}, 10), {1, 3, 6, 7}},
    };
    for (const Case& c : cases) {
        int count = 0;
        EXPECT_EQ(MergePlaces(c.items, c.batch, CountingLess{&count}), c.places);
    }
}

// Seeded batches of every shape against the stable sort of all the items at once.
TEST(OrderedMerge, BatchAfterBatchEqualsOneStableSortOfEverything)
{
    // The fixed seed makes every run use the same batches, so a failing round can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        // At most 50 different keys, and often far fewer, give many ties within a batch and
        // between batches. A batch size may also be 0.
        int range = 1 + (int)(random() % 50);
        std::vector<Item> all, shown;
        int from = 0;
        for (int batchNo = 0; batchNo < 6; ++batchNo) {
            std::vector<Item> batch;
            int size = (int)(random() % 40);
            int start = (int)(random() % range);
            for (int i = 0; i < size; ++i) {
                int key = random() % 3 == 0 ? start + i : (int)(random() % range);   // runs in order too
                batch.push_back({key, from++});
            }
            // Kept in order of arrival and never sorted itself, so a stable sort of a copy gives
            // the expected result. As from keeps rising across batches, ties must show earlier
            // batches first.
            all.insert(all.end(), batch.begin(), batch.end());
            int count = 0;
            StableSortRuns(batch, CountingLess{&count});
            shown = Merged(shown, batch, MergePlaces(shown, batch, CountingLess{&count}));
            std::vector<Item> expected = all;
            std::stable_sort(expected.begin(), expected.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
            ASSERT_EQ(shown, expected) << "round " << round << " batch " << batchNo;
        }
    }
}

TEST(OrderedMerge, ABatchThatLandsInOneGapCostsAboutOneComparisonAnItem)
{
    std::vector<Item> items;
    for (int i = 0; i < 50000; ++i) items.push_back({i < 20000 ? 1 : 3, i});
    std::vector<Item> batch;
    for (int i = 0; i < 1000; ++i) batch.push_back({2, 50000 + i});
    int count = 0;
    std::vector<size_t> places = MergePlaces(items, batch, CountingLess{&count});
    EXPECT_EQ(places.front(), 20000u);
    EXPECT_EQ(places.back(), 20000u);
    // A separate binary search for each item would take about 16 comparisons among 50000 items,
    // some 16000 in all. The limit leaves one for each batch item and 40 for finding the gap
    // between the 20000 ones and the threes.
    EXPECT_LE(count, 1000 + 40);
}

}  // namespace
