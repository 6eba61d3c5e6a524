/*
 * Writes an 8-bit palettised picture as a complete bitmap file: the file header, a 40-byte info
 * header, the colour table, then the pixel rows bottom row first. Bad input ends the program with
 * a message instead of returning.
 */
#include "tools/assets/bmp.h"

#include <cstdio>
#include <cstdlib>

#include "tools/assets/bytes.h"

std::vector<uint8_t> EncodeBitmapFile(int32_t width, int32_t height,
                                      const std::vector<uint8_t>& indices, const Palette& palette) {
    if (width % 4 != 0 || indices.size() != static_cast<size_t>(width) * height) {
        std::fprintf(stderr, "kelvarrow-assets: bitmap %dx%d is not a packed 8-bit picture\n", width,
                     height);
        std::exit(1);
    }
    // Pixels start after the 14-byte file header, the 40-byte info header and 1024 bytes of colour
    // table (256 entries of 4 bytes), giving an offset of 1078.
    const uint32_t pixelOffset = 14 + 40 + 1024;
    const uint32_t pixelBytes = static_cast<uint32_t>(width) * height;
    std::vector<uint8_t> out;
    out.reserve(pixelOffset + pixelBytes);
    PutU16(out, 0x4D42);  // "BM"
    PutU32(out, pixelOffset + pixelBytes);
    PutU32(out, 0);
    PutU32(out, pixelOffset);
    PutU32(out, 40);  // BITMAPINFOHEADER
    PutU32(out, static_cast<uint32_t>(width));
    PutU32(out, static_cast<uint32_t>(height));  // positive: bottom row first
    PutU16(out, 1);
    PutU16(out, 8);
    PutU32(out, 0);  // uncompressed
    PutU32(out, pixelBytes);
    PutU32(out, 2835);  // 72 dots per inch
    PutU32(out, 2835);
    PutU32(out, 256);
    PutU32(out, 256);
    // Each colour table entry is stored as blue, green, red, then a zero byte.
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    // Copies index rows from the last one upward, turning top-first input into the bottom-up order
    // that a positive height declares.
    for (int32_t y = height - 1; y >= 0; --y)
        out.insert(out.end(), indices.begin() + static_cast<size_t>(y) * width,
                   indices.begin() + static_cast<size_t>(y + 1) * width);
    return out;
}
