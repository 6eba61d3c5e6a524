// Reduces 24-bit pictures to the master palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/assets/image.h"
#include "tools/assets/palette.h"

// Nearest palette entry for any colour, through a 32x32x32 cube of candidate lists. The key entry
// is never a candidate: only pixels that are exactly the key green map to it.
struct NearestColour {
    Palette palette{};
    std::vector<std::vector<uint8_t>> candidates;  // per cube cell
};

NearestColour BuildNearestColour(const Palette& palette);
uint8_t NearestIndex(const NearestColour& nearest, int32_t r, int32_t g, int32_t b);

// One index per pixel, top row first. Photographic pictures get Floyd-Steinberg error diffusion
// (serpentine; none across key-colour pixels), the rest are mapped pixel by pixel.
std::vector<uint8_t> QuantiseImage(const RgbImage& image, const NearestColour& nearest);
