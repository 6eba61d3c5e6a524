// The program's icon file: a painted picture reduced to the usual icon sizes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assets/image.h"

// The picture reduced to a size x size icon (the top-left square of it), RGBA rows top first, by
// averaging its pixels; pixels of KEY_RGB are transparent.
std::vector<uint8_t> IconRgba(const RgbImage& picture, int32_t size);
// An icon file with one 32-bit image per size (square, top-left of the picture's square), made
// by averaging the picture's pixels; pixels of KEY_RGB are transparent.
std::vector<uint8_t> EncodeIconFile(const RgbImage& picture, const std::vector<int32_t>& sizes);
