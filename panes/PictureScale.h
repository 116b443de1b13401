#pragma once
#include <cstdint>
#include <vector>

// Shrinks a picture by averaging: every source pixel (x, y) belongs to the destination pixel
// (x * dw / sw, y * dh / sh), and each destination pixel is the mean of its source pixels. The
// source comes in bands of rows, top to bottom, so a large picture never has to be held whole;
// the result is laid over white. Meant for shrinking (sw >= dw and sh >= dh): a larger
// destination would leave pixels without sources, which stay white.
//
// Source pixels are bytes in blue, green, red order: 3 bytes a pixel (opaque), or 4 with the
// fourth the alpha and the colours premultiplied by it (what a codec gives as 32bppPBGRA).
class CBoxShrinker {
public:
    CBoxShrinker(unsigned sw, unsigned sh, int dw, int dh);

    unsigned SourceWidth() const { return m_sw; }
    unsigned SourceHeight() const { return m_sh; }

    // Adds rows y0 .. y0 + count - 1 of the source; stride is the byte distance between rows,
    // bytesPerPixel 3 or 4. Rows outside the source are left out.
    void AddRows(const uint8_t* rows, unsigned y0, unsigned count, size_t stride, int bytesPerPixel);

    // The destination pixel (dx, dy) as 0x00RRGGBB, blended over white.
    uint32_t PixelAt(int dx, int dy) const;

private:
    unsigned m_sw, m_sh;
    int m_dw, m_dh;
    std::vector<int> m_colOf;            // destination column of each source column
    std::vector<uint32_t> m_colCount;    // source columns of each destination column
    std::vector<uint32_t> m_rowCount;    // source rows of each destination row
    std::vector<uint64_t> m_sums;        // per destination pixel: blue, green, red, alpha
};
