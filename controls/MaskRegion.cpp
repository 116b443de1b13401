/*
 * Scans a mask row by row into runs of kept pixels and stacks identical rows into taller
 * rectangles; a separate function picks a button's picture frame.
 */
#include "controls/MaskRegion.h"

namespace {

bool IsCut(const uint32_t* mask, int maskWidth, int maskHeight, int x, int y)
{
    // The bounds test comes first, so the mask is read only inside its size. The top byte is
    // ignored: 0xFF000000 counts as black too.
    return x < maskWidth && y < maskHeight && (mask[(size_t)y * (size_t)maskWidth + (size_t)x] & 0xFFFFFF) == 0;
}

}  // namespace

std::vector<CRect> MaskWindowRects(int width, int height, const uint32_t* mask, int maskWidth, int maskHeight)
{
    std::vector<CRect> done;
    if (width <= 0 || height <= 0) return done;
    // A zero size keeps IsCut from reading the null pointer, and the whole window comes back as
    // one rectangle.
    if (!mask) maskWidth = maskHeight = 0;
    // The rectangles still growing downwards: the runs of the row above.
    std::vector<CRect> open;
    for (int y = 0; y < height; ++y) {
        std::vector<CRect> row;
        for (int x = 0; x < width;) {
            if (IsCut(mask, maskWidth, maskHeight, x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && !IsCut(mask, maskWidth, maskHeight, x, y)) ++x;
            row.push_back(CRect(start, y, x, y + 1));
        }
        // Rows join only if every run matches: two rows with the run 0 to 3 give one rectangle of
        // height 2, and a third row with 0 to 2 starts a new one.
        bool same = row.size() == open.size();
        for (size_t k = 0; same && k < row.size(); ++k)
            same = row[k].left == open[k].left && row[k].right == open[k].right;
        if (same) {
            for (CRect& r : open) r.bottom = y + 1;
        } else {
            done.insert(done.end(), open.begin(), open.end());
            open = row;
        }
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

int ShapedToggleFrame(int state, bool toggled)
{
    switch (state) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 4;
    default: return toggled ? 1 : 0;
    }
}
