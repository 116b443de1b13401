/*
 * Derives damaged variants of a valid input and runs a check over them. MakeMutations cuts,
 * overwrites, flips and extends copies of the input, each labelled with what was done;
 * RunMutations feeds them to the check under one common time limit and returns the labelled
 * failures.
 */
#include "Mutations.h"
#include <limits.h>
#include <stdio.h>
#include <atomic>
#include <set>
#include "Watchdog.h"

namespace testing_support {

namespace {
// A linear congruential step; the lowest eight bits are dropped because they repeat after short
// cycles.
uint32_t Next(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Low byte first; bytes beyond the end are left out, so the length never changes.
void PutI32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = (BYTE)(v >> (8 * i));
}
}

std::vector<Mutation> MakeMutations(const Bytes& valid, const MutationPlan& plan)
{
    std::vector<Mutation> out;
    const size_t n = valid.size();

    // The set removes duplicate lengths and sorts the rest.
    std::set<size_t> cuts;
    for (size_t i = 0; i <= 64 && i < n; ++i) cuts.insert(i);
    // For at = 0, at - 1 wraps to a huge value, which the test against n rejects.
    for (size_t at : plan.cuts)
        for (size_t c : {at - 1, at, at + 1})
            if (c < n) cuts.insert(c);
    if (n) cuts.insert(n - 1);
    for (size_t c : cuts) out.push_back({"cut at " + std::to_string(c), Bytes(valid.begin(), valid.begin() + (long)c)});

    const uint32_t values[] = {0u, 1u, 2u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0x7FFFFFF0u, 0x80000008u,
                               0xFFFFFFF0u, 0xFFFFFFF8u, 0xFFFFFFFEu, 0x10000u, 1000000u, (uint32_t)n,
                               (uint32_t)n + 1, (uint32_t)n - 1, 255u, 256u};
    for (size_t at : plan.int32Fields) {
        for (uint32_t v : values) {
            Bytes b = valid;
            PutI32(b, at, v);
            out.push_back({"int32 at " + std::to_string(at) + " = " + std::to_string(v), b});
        }
    }

    for (const auto& [at, width] : plan.texts) {
        for (BYTE fill : {(BYTE)'A', (BYTE)0x81, (BYTE)0xFF}) {
            Bytes b = valid;
            for (size_t i = at; i < at + width && i < n; ++i) b[i] = fill;
            out.push_back({"text at " + std::to_string(at) + " filled with " + std::to_string(fill), b});
        }
    }

    // The plan's seed fixes every flip, so a failing case can be repeated. The noise below
    // continues the same sequence and thus depends on the number of flips too.
    uint32_t state = plan.seed;
    for (size_t f = 0; f < plan.flips && n; ++f) {
        Bytes b = valid;
        int bits = 1 + (int)(Next(state) % 8);
        for (int i = 0; i < bits; ++i) {
            size_t pos = Next(state) % n;
            b[pos] ^= (BYTE)(1u << (Next(state) % 8));
        }
        out.push_back({"flip " + std::to_string(f), b});
    }

    Bytes doubled = valid;
    doubled.insert(doubled.end(), valid.begin(), valid.end());
    out.push_back({"doubled", doubled});
    Bytes noisy = valid;
    for (int i = 0; i < 65536; ++i) noisy.push_back((BYTE)Next(state));
    out.push_back({"64 KiB of noise after", noisy});
    return out;
}

}

namespace testing_support {

std::vector<std::string> RunMutations(const std::vector<Mutation>& inputs, DWORD milliseconds,
                                      const std::function<std::string(const Mutation&)>& check)
{
    std::vector<std::string> problems;
    std::atomic<size_t> at{0};
    bool ended = FinishesWithin(milliseconds, [&] {
        for (size_t i = 0; i < inputs.size(); ++i) {
            // Published for the waiting thread, which names the stuck input by it.
            at = i;
            std::string wrong = check(inputs[i]);
            // Keeps the first 20 failures, but the remaining inputs are still checked.
            if (!wrong.empty() && problems.size() < 20) problems.push_back(inputs[i].what + ": " + wrong);
        }
        at = inputs.size();
    });
    if (!ended) {
        // The reader still runs on the inputs and the problems: nothing here may go on.
        fprintf(stderr, "%s: never ended\n", inputs[at].what.c_str());
        fflush(stderr);
        ::TerminateProcess(::GetCurrentProcess(), 3);
    }
    return problems;
}

}
