// The one master palette that every picture and animation frame shares.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/assets/image.h"

using Palette = std::array<Rgb, 256>;

inline constexpr int PALETTE_BLACK = 0;
inline constexpr int PALETTE_LIGHT_BLUE = 169;
inline constexpr int PALETTE_KEY = 250;
inline constexpr int PALETTE_WHITE = 255;

// Marks the entries whose colours are fixed before any picture is seen: black, white, the key
// green, the light blue, the band of blues along the page gradients and the club's colours.
std::array<bool, 256> PinnedEntries();

// Pins the fixed entries, then fills the rest from the colours of all pictures together (median
// cut refined by a few rounds of k-means; key-colour pixels are left out). Each picture weighs in
// by the square root of its area, so small flat art keeps its colours beside the photographs.
// Deterministic for the same pictures in the same order.
Palette BuildMasterPalette(const std::vector<const RgbImage*>& pictures);
