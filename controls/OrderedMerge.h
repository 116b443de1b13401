#pragma once
// Sorting a batch of items and merging it into items already in order, for lists that grow by
// batches and stay sorted: the same order a stable sort of the old items followed by the batch
// gives, at the cost of the batch alone. `less` is a strict weak order (less(a, b): a goes
// before b). No state, no windows.
#include <stddef.h>
#include <utility>
#include <vector>

// Sorts stably by `less`, taking the runs already in order as they stand: items in order cost
// n - 1 comparisons, k runs about n log2 k more.
template <class T, class Less> void StableSortRuns(std::vector<T>& items, Less less)
{
    size_t n = items.size();
    if (n < 2) return;
    std::vector<size_t> runs{0};   // where each run starts, then n
    for (size_t i = 1; i < n; ++i)
        if (less(items[i], items[i - 1])) runs.push_back(i);
    runs.push_back(n);
    std::vector<T> merged;
    merged.reserve(n);
    while (runs.size() > 2) {
        std::vector<size_t> next{0};
        for (size_t r = 0; r + 1 < runs.size(); r += 2) {
            size_t first = runs[r], middle = runs[r + 1];
            if (r + 2 >= runs.size()) {   // an odd run out waits for the next round
                next.push_back(middle);
                break;
            }
            size_t end = runs[r + 2];
            if (less(items[middle], items[middle - 1])) {
                merged.clear();
                size_t a = first, b = middle;
                // An equal item of the right run never passes one of the left run.
                while (a < middle && b < end) merged.push_back(less(items[b], items[a]) ? std::move(items[b++]) : std::move(items[a++]));
                while (a < middle) merged.push_back(std::move(items[a++]));
                while (b < end) merged.push_back(std::move(items[b++]));
                for (size_t i = 0; i < merged.size(); ++i) items[first + i] = std::move(merged[i]);
            }
            next.push_back(end);
        }
        runs.swap(next);
    }
}

// For `items` in order and a `batch` in order, where each batch item goes: the number of items
// that stay in front of it (every item it does not go before, so that equal items keep their
// place ahead of the batch). The places never decrease; each is found by galloping from the
// one before, so a batch that lands in one gap costs about one comparison an item.
template <class T, class U, class Less>
std::vector<size_t> MergePlaces(const std::vector<T>& items, const std::vector<U>& batch, Less less)
{
    std::vector<size_t> places;
    places.reserve(batch.size());
    size_t n = items.size(), low = 0;
    for (const U& b : batch) {
        // low: every item before it stays in front of b; high: n, or an item b goes before.
        size_t high = n, probe = low, step = 1;
        while (probe < n) {
            if (less(b, items[probe])) {
                high = probe;
                break;
            }
            low = probe + 1;
            probe = low + step;
            step *= 2;
        }
        while (low < high) {
            size_t middle = low + (high - low) / 2;
            if (less(b, items[middle])) high = middle;
            else low = middle + 1;
        }
        places.push_back(low);
    }
    return places;
}
