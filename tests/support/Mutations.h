#pragma once
// Deterministic mutations of a valid input file, for the robustness test every reader of outside
// input gets: cuts, bit flips, forged counts and sizes, names without terminators and oversized
// files. The same plan always gives the same inputs, in the same order.
#include "ByteFixture.h"
#include "framework/Win.h"
#include <functional>
#include <stdint.h>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct MutationPlan {
    std::vector<size_t> cuts;          // offsets worth cutting at (field and record boundaries)
    std::vector<size_t> int32Fields;   // offsets of counts, sizes and kinds (little-endian int32)
    std::vector<std::pair<size_t, size_t>> texts;  // text fields: offset and width
    size_t flips = 2000;               // inputs with 1 to 8 random bits flipped
    uint32_t seed = 1;
};

struct Mutation {
    std::string what;
    Bytes bytes;
};

// Every cut from 0 to 64 bytes and at each planned offset (and one byte either side); each int32
// field set to zero, one, -1, INT_MIN, INT_MAX, sizes near 4 GiB and 2 GiB, the file's length
// and its neighbours; each text field filled to its width with no terminator (plain letters, and
// double-byte lead bytes); the planned number of bit flips; the file doubled and followed by
// 64 KiB of noise.
std::vector<Mutation> MakeMutations(const Bytes& valid, const MutationPlan& plan);

}

namespace testing_support {

// Feeds every mutation to `check` (which runs the reader and returns what is wrong, or an empty
// text) on a thread of its own under one watchdog of `milliseconds`. Returns the problems
// found, each prefixed with its mutation. An input that never ends is named on the error output
// and the test program ends at once with exit code 3 (the reader cannot be stopped safely).
std::vector<std::string> RunMutations(const std::vector<Mutation>& inputs, DWORD milliseconds,
                                      const std::function<std::string(const Mutation&)>& check);

}
