// Colour ramps: for each step between two colours, the nearest entry of the master palette.
#include <algorithm>
#include <cstdlib>

#include "core/saver_state.h"
#include "draw/ramps.h"

ColourRamp RampBackdrop, RampPanel, RampLight, RampMid;

namespace {

// Multiplied by three because the distance sums differences over three components.
constexpr int32_t RAMP_TOLERANCE = 256;
// Larger than any distance the loop compares, so the first palette entry always replaces it.
constexpr int32_t NO_DISTANCE = 32000;

// Shift 0 gives red, 8 green and 16 blue in the 0x00BBGGRR packing.
int32_t Component(uint32_t colour, int shift) { return static_cast<int32_t>(colour >> shift & 0xFF); }

}  // namespace

void BuildColourRamp(ColourRamp* ramp, uint32_t startColour, uint32_t endColour, int32_t count, int32_t tolerance) {
    if (!ramp) return;
    count = std::clamp(count, 1, RAMP_MAX_STEPS);
    ramp->Count = static_cast<uint32_t>(count);
    const int32_t divisor = count > 1 ? count - 1 : 1;  // one step: only the start colour
    int32_t start[3];
    double step[3];
    for (int k = 0; k < 3; ++k) {
        start[k] = Component(startColour, 8 * k);
        // For RampBackdrop red runs from 0xF7 (247) down to 0 over 255 steps, about -0.9686 a
        // step.
        step[k] = static_cast<double>(Component(endColour, 8 * k) - start[k]) / divisor;
    }
    const auto& palette = SaverState.MasterPalette;
    for (int32_t i = 0; i < count; ++i) {
        int32_t target[3];
        // The cast truncates toward zero, so for red at i = 1 the target is 247 + 0 = 247.
        for (int k = 0; k < 3; ++k) target[k] = start[k] + static_cast<int32_t>(step[k] * i);
        int32_t best = NO_DISTANCE;
        int32_t bestIndex = 0;
        for (int32_t p = 0; p < 256; ++p) {
            const int32_t distance = std::abs(palette[p][0] - target[0]) + std::abs(palette[p][1] - target[1]) +
                                     std::abs(palette[p][2] - target[2]);
            // Using <= lets a later index with an equal distance win.
            if (distance <= best) {
                best = distance;
                bestIndex = p;
            }
        }
        const bool end = i == 0 || i == count - 1;
        // A step farther than the tolerance from every palette entry repeats the previous entry;
        // both ends always take the nearest, and i = 0 never reads Entries[-1].
        ramp->Entries[i] = best > 3 * tolerance && !end ? ramp->Entries[i - 1] : static_cast<uint8_t>(bestIndex);
    }
}

// Each ramp reads SaverState.MasterPalette as it is built, so the palette must be in place before
// this call.
void BuildRamps() {
    BuildColourRamp(&RampBackdrop, 0xFFF7F7, 0xB50000, 256, RAMP_TOLERANCE);
    BuildColourRamp(&RampPanel, 0xFFFFFF, 0xD74646, 256, RAMP_TOLERANCE);
    BuildColourRamp(&RampLight, 0xEFA8A0, 0xDF8F8F, 64, RAMP_TOLERANCE);
    BuildColourRamp(&RampMid, 0xF7ADAD, 0xD64A4A, 128, RAMP_TOLERANCE);
}
