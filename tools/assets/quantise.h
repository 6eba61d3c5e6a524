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

// How a photographic picture is dithered. Error diffusion looks best on a still; on an animation
// it changes pixels between frames where nothing moved, which costs every delta frame dearly.
// Ordered dithering gives a pixel its index from its colour and position alone, so still areas
// stay still.
enum class Dither { Diffused, Ordered };

// One index per pixel, top row first. Photographic pictures are dithered (Floyd-Steinberg error
// diffusion, serpentine, none across key-colour pixels; or an 8x8 ordered pattern), the rest are
// mapped pixel by pixel. Lettering is always mapped plainly: no error reaches it or leaves it.
std::vector<uint8_t> QuantiseImage(const RgbImage& image, const NearestColour& nearest,
                                   Dither dither = Dither::Diffused);
