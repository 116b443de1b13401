/*
 * Averages a picture down in two phases: AddRows adds source bytes into per-destination sums, then
 * PixelAt divides by the number of source pixels. The constructor fixes the column mapping and the
 * counts, so each source row must be added exactly once before pixels are read.
 */
#include "panes/PictureScale.h"

CBoxShrinker::CBoxShrinker(unsigned sw, unsigned sh, int dw, int dh)
    : m_sw(sw), m_sh(sh), m_dw(dw > 0 ? dw : 0), m_dh(dh > 0 ? dh : 0)
{
    // A zero m_sw marks an unusable shrinker; AddRows and PixelAt test it before touching the
    // empty vectors.
    if (m_sw == 0 || m_sh == 0 || m_dw == 0 || m_dh == 0) {
        m_sw = m_sh = 0;
        return;
    }
    m_colOf.resize(m_sw);
    m_colCount.assign((size_t)m_dw, 0);
    m_rowCount.assign((size_t)m_dh, 0);
    for (unsigned x = 0; x < m_sw; ++x) {
        // Widened to 64 bits so the product cannot overflow. Ten columns onto four give counts 3,
        // 2, 3, 2.
        m_colOf[x] = (int)((uint64_t)x * (uint64_t)m_dw / m_sw);
        ++m_colCount[(size_t)m_colOf[x]];
    }
    for (unsigned y = 0; y < m_sh; ++y) ++m_rowCount[(size_t)((uint64_t)y * (uint64_t)m_dh / m_sh)];
    m_sums.assign((size_t)m_dw * (size_t)m_dh * 4, 0);
}

void CBoxShrinker::AddRows(const uint8_t* rows, unsigned y0, unsigned count, size_t stride, int bytesPerPixel)
{
    if (!rows || m_sw == 0 || (bytesPerPixel != 3 && bytesPerPixel != 4)) return;
    for (unsigned k = 0; k < count; ++k) {
        const uint64_t y = (uint64_t)y0 + k;
        if (y >= m_sh) break;
        const uint8_t* p = rows + stride * k;
        uint64_t* line = &m_sums[(size_t)(y * (uint64_t)m_dh / m_sh) * (size_t)m_dw * 4];
        if (bytesPerPixel == 3) {
            for (unsigned x = 0; x < m_sw; ++x, p += 3) {
                uint64_t* s = line + (size_t)m_colOf[x] * 4;
                s[0] += p[0];
                s[1] += p[1];
                s[2] += p[2];
                // Full alpha makes the white share in PixelAt vanish.
                s[3] += 255;
            }
        } else {
            for (unsigned x = 0; x < m_sw; ++x, p += 4) {
                uint64_t* s = line + (size_t)m_colOf[x] * 4;
                s[0] += p[0];
                s[1] += p[1];
                s[2] += p[2];
                s[3] += p[3];
            }
        }
    }
}

uint32_t CBoxShrinker::PixelAt(int dx, int dy) const
{
    if (m_sw == 0 || dx < 0 || dy < 0 || dx >= m_dw || dy >= m_dh) return 0xFFFFFF;
    const uint64_t n = (uint64_t)m_colCount[(size_t)dx] * m_rowCount[(size_t)dy];
    if (n == 0) return 0xFFFFFF;
    const uint64_t* s = &m_sums[((size_t)dy * (size_t)m_dw + (size_t)dx) * 4];
    // Premultiplied colour over white: colour + (255 - alpha). A colour above its alpha (bad
    // premultiplication) is held at white.
    auto channel = [&](int c) -> uint32_t {
        // Adding 255 * n before subtracting keeps the unsigned value from wrapping; n / 2 rounds.
        // One opaque black and one clear pixel give (0 + 510 - 255 + 1) / 2 = 128.
        const uint64_t v = (s[c] + 255 * n - s[3] + n / 2) / n;
        return v > 255 ? 255u : (uint32_t)v;
    };
    return (channel(2) << 16) | (channel(1) << 8) | channel(0);
}
