// The badge in physical pixels: scaled into a rectangle, or twisting about its vertical axis.
#include <algorithm>
#include <vector>

#include "core/saver_state.h"
#include "draw/picture.h"
#include "draw/ramps.h"
#include "draw/sprites.h"

namespace {

// Source column of each destination column, kept between calls (no allocation per frame).
std::vector<int32_t> ScaledColumns;

}  // namespace

// Nearest-neighbour scaling: destination column c takes source column c / w * 256 and row r takes
// r / h * 256, truncated, so at w = 512 column 3 reads source column 1. Only the part that falls
// on the frame is visited, and KEY_COLOUR pixels leave the frame as it was.
void DrawBadgeScaled(int32_t x, int32_t y, int32_t w, int32_t h) {
    const SaverStateRecord& s = SaverState;
    if (!s.FrameBuffer || w <= 0 || h <= 0) return;
    if (WatchPictures) WatchPictures(BADGE_SIZE, BADGE_SIZE, {x, y, x + w, y + h});
    // Clipping is done in 64 bits so x + w cannot overflow; with x = -10 and w = 100, c0 is 10 and
    // the first ten columns are skipped.
    const int64_t c0 = std::max<int64_t>(0, -int64_t{x});
    const int64_t c1 = std::min<int64_t>(w, int64_t{s.FrameWidth} - x);
    const int64_t r0 = std::max<int64_t>(0, -int64_t{y});
    const int64_t r1 = std::min<int64_t>(h, int64_t{s.FrameHeight} - y);
    if (c0 >= c1 || r0 >= r1) return;
    // The table is resized, not rebuilt, so its storage is reused from one call to the next.
    ScaledColumns.resize(static_cast<size_t>(c1 - c0));
    for (int64_t c = c0; c < c1; ++c) {
        ScaledColumns[static_cast<size_t>(c - c0)] = static_cast<int32_t>(static_cast<double>(c) / w * 256.0);
    }
    for (int64_t r = r0; r < r1; ++r) {
        const auto sr = static_cast<int32_t>(static_cast<double>(r) / h * 256.0);
        const uint8_t* source = s.BadgeImage + sr * BADGE_SIZE;
        uint8_t* out = s.FrameBuffer + static_cast<size_t>(y + r) * static_cast<size_t>(s.FrameWidth);
        for (int64_t c = c0; c < c1; ++c) {
            const uint8_t p = source[ScaledColumns[static_cast<size_t>(c - c0)]];
            if (p != KEY_COLOUR) out[x + c] = p;
        }
    }
}

// Each badge row fills scale physical rows starting at y + r * scale / divisor, and each opaque
// column fills scale pixels at x + spin[c] * scale / divisor. The spin row k moves on by one angle
// as the rows go down, so the badge twists along its height.
void DrawBadgeTwisted(int32_t x, int32_t y, int32_t scale, int32_t divisor, int32_t twistStart, int32_t twistPeriod) {
    const SaverStateRecord& s = SaverState;
    if (!s.FrameBuffer) return;
    scale = std::max(scale, 1);
    divisor = std::max(divisor, 1);
    twistPeriod = std::max(twistPeriod, 1);  // a band has at least one row
    // Brings any twistStart, negative ones too, into 0 to SPIN_ANGLES - 1; twistStart = -1 gives
    // SPIN_ANGLES - 1.
    int32_t k = (twistStart % SPIN_ANGLES + SPIN_ANGLES) % SPIN_ANGLES;
    const auto width = static_cast<uint32_t>(s.FrameWidth);
    for (int32_t r = 0; r < BADGE_SIZE; ++r) {
        const uint8_t* source = s.BadgeImage + r * BADGE_SIZE;
        const int32_t* spin = SpinTable[k];
        for (int32_t dy = 0; dy < scale; ++dy) {
            const int64_t py = int64_t{y} + r * scale / divisor + dy;
            if (py < 0 || py >= s.FrameHeight) continue;
            uint8_t* row = s.FrameBuffer + static_cast<size_t>(py) * width;
            for (int32_t c = 0; c < BADGE_SIZE; ++c) {
                const uint8_t p = source[c];
                if (p == KEY_COLOUR) continue;
                const int64_t px = int64_t{x} + spin[c] * scale / divisor;
                for (int32_t dx = 0; dx < scale; ++dx) {
                    // The unsigned cast rejects negative px and px past the width in one
                    // comparison.
                    if (static_cast<uint64_t>(px + dx) < width) row[px + dx] = p;
                }
            }
        }
        // Row 0 also advances k, so with a period of 4 the angle changes after rows 0, 4, 8 and so
        // on.
        if (r % twistPeriod == 0) k = (k + 1) % SPIN_ANGLES;
    }
}
