// 8-bit, 256-colour, bottom-up bitmap files.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assets/palette.h"

// The whole file (BITMAPFILEHEADER first, for the resource compiler). width must be a multiple
// of 4: the saver reads rows without padding. indices are top row first.
std::vector<uint8_t> EncodeBitmapFile(int32_t width, int32_t height,
                                      const std::vector<uint8_t>& indices, const Palette& palette);
// Bytes 14 onwards of a bitmap file: what a bitmap resource holds.
inline constexpr size_t BITMAP_FILE_HEADER_SIZE = 14;
