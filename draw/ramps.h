// Colour ramps (runs of palette indices between two colours), the textured gradient panels
// drawn with them, and the fixed noise and spin tables.
#pragma once

#include <cstdint>

constexpr int32_t RAMP_MAX_STEPS = 256;
constexpr int32_t NOISE_ENTRIES = 320;
constexpr int32_t NOISE_PERIOD = 317;  // only the first 317 entries are used
constexpr int32_t SPIN_ANGLES = 256;
constexpr int32_t SPIN_COLUMNS = 256;

struct ColourRamp {
    uint32_t Count = 0;
    uint8_t Entries[RAMP_MAX_STEPS] = {};
};

extern ColourRamp RampBackdrop, RampPanel, RampLight, RampMid;
extern int32_t NoiseTable[NOISE_ENTRIES];
// SpinTable[angle][column]: destination column (0..256) of a badge column turned about the
// badge's vertical axis by angle x 2 pi / 256.
extern int32_t SpinTable[SPIN_ANGLES][SPIN_COLUMNS];

// Colours are packed 0x00BBGGRR. count is limited to 1..RAMP_MAX_STEPS; each entry is the
// master-palette index nearest its step's colour (ties to the higher index).
void BuildColourRamp(ColourRamp* ramp, uint32_t startColour, uint32_t endColour, int32_t count, int32_t tolerance);
void BuildRamps();
void BuildNoiseTable();
void BuildSpinTable();

// Physical rectangle of the frame, the ramp's first colour at the top to its last at the
// bottom, dithered by the noise table. Clipped to the frame.
void FillRampPanel(int32_t x, int32_t y, int32_t w, int32_t h, const ColourRamp& ramp);
// As FillRampPanel, but an inverted T: the upper 62% only in the middle 48% of the width.
void FillRampPanelNotched(int32_t x, int32_t y, int32_t w, int32_t h, const ColourRamp& ramp);
