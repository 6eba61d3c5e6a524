// Textured gradient panels: each pixel is the ramp entry at the row's shade plus the noise
// table's value for its position in the panel.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/saver_state.h"
#include "draw/ramps.h"

namespace {

constexpr int64_t NOISE_ROW_SHIFT = 99;

void FillPanel(int32_t x, int32_t y, int32_t w, int32_t h, const ColourRamp& ramp, bool notched) {
    const SaverStateRecord& s = SaverState;
    const int32_t count = static_cast<int32_t>(std::min<uint32_t>(ramp.Count, RAMP_MAX_STEPS));
    if (!s.FrameBuffer || w <= 0 || h <= 0 || count == 0) return;
    // A panel of one row never takes a step.
    const float step = h > 1 ? static_cast<float>(static_cast<double>(count) / (h - 1)) : 0.0f;

    const int64_t c0 = std::max<int64_t>(0, -int64_t{x});
    const int64_t c1 = std::min<int64_t>(w, int64_t{s.FrameWidth} - x);
    const int64_t r0 = std::max<int64_t>(0, -int64_t{y});
    const int64_t r1 = std::min<int64_t>(h, int64_t{s.FrameHeight} - y);
    if (c0 >= c1 || r0 >= r1) return;
    // The notch's columns: 0.26 w <= c < 0.74 w.
    const auto notchLeft = static_cast<int64_t>(std::ceil(0.26 * w));
    const auto notchRight = static_cast<int64_t>(std::ceil(0.74 * w));

    // One row's colours for each noise position, twice over so that any run of NOISE_PERIOD
    // positions is one copy.
    uint8_t pattern[2 * NOISE_PERIOD];
    double shade = 0.0;
    for (int64_t r = 0; r < r1; shade += step, ++r) {
        if (r < r0) continue;
        const bool narrow = notched && r <= 0.62 * h;
        const int64_t first = narrow ? std::max(c0, notchLeft) : c0;
        const int64_t last = narrow ? std::min(c1, notchRight) : c1;
        if (first >= last) continue;
        for (int32_t i = 0; i < NOISE_PERIOD; ++i) {
            const auto v = static_cast<int32_t>(NoiseTable[i] + shade);
            pattern[i] = pattern[i + NOISE_PERIOD] = ramp.Entries[std::clamp(v, 0, count - 1)];
        }
        // The noise counter starts each row at 99 r and counts only the pixels drawn.
        const int64_t counterBase = NOISE_ROW_SHIFT * r - (narrow ? notchLeft : 0);
        int64_t position = (counterBase + first) % NOISE_PERIOD;
        uint8_t* out = s.FrameBuffer + static_cast<size_t>(y + r) * static_cast<size_t>(s.FrameWidth) + x + first;
        for (int64_t left = last - first; left > 0;) {
            const int64_t run = std::min<int64_t>(left, NOISE_PERIOD);
            std::memcpy(out, pattern + position, static_cast<size_t>(run));
            out += run;
            left -= run;
            position = (position + run) % NOISE_PERIOD;
        }
    }
}

}  // namespace

void FillRampPanel(int32_t x, int32_t y, int32_t w, int32_t h, const ColourRamp& ramp) {
    FillPanel(x, y, w, h, ramp, false);
}

void FillRampPanelNotched(int32_t x, int32_t y, int32_t w, int32_t h, const ColourRamp& ramp) {
    FillPanel(x, y, w, h, ramp, true);
}
