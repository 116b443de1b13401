#pragma once
// Deterministic damaged copies of a well-formed input, for the readers of outside input: each
// copy is cut short, has bytes flipped or overwritten with extreme values, or is grown with
// junk. The same seed gives the same copies on every run.
#include <stdint.h>
#include <vector>

namespace testing_support {

class Mutator {
public:
    explicit Mutator(uint32_t seed) : m_state(seed ? seed : 1) {}

    uint32_t Next()
    {
        // xorshift32
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    size_t Below(size_t n) { return n ? Next() % n : 0; }

    // One damaged copy of the input.
    std::vector<unsigned char> Mutate(const std::vector<unsigned char>& in)
    {
        std::vector<unsigned char> out = in;
        switch (Next() % 5) {
        case 0:  // cut
            out.resize(Below(out.size() + 1));
            break;
        case 1:  // flip a few bits
            for (int k = 0, n = 1 + (int)Below(8); k < n && !out.empty(); ++k)
                out[Below(out.size())] ^= (unsigned char)(1u << Below(8));
            break;
        case 2: {  // an extreme 32-bit value somewhere, aligned or not
            static const uint32_t kExtremes[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x01000000u, 0x00FFFFFFu};
            if (out.size() >= 4) {
                size_t at = Below(out.size() - 3);
                if (Next() & 1) at = Below(out.size() / 4) * 4;
                uint32_t v = kExtremes[Below(5)];
                for (int b = 0; b < 4; ++b) out[at + b] = (unsigned char)(v >> (8 * b));
            }
            break;
        }
        case 3:  // grown with junk
            for (size_t k = 0, n = 1 + Below(600); k < n; ++k) out.push_back((unsigned char)Next());
            break;
        default:  // random bytes over a stretch
            if (!out.empty()) {
                size_t at = Below(out.size());
                for (size_t k = at, n = at + 1 + Below(32); k < n && k < out.size(); ++k) out[k] = (unsigned char)Next();
            }
            break;
        }
        return out;
    }

private:
    uint32_t m_state;
};

}  // namespace testing_support
