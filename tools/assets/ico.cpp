/*
 * Turns a 24-bit picture into icon data. IconRgba box-averages the top-left square of the picture
 * down to size x size RGBA, treating KEY_RGB pixels as transparent and turning their share of each
 * box into alpha. IconImage flips that result to bottom-up BGRA behind a 40-byte info header and
 * appends a 1-bit mask. EncodeIconFile writes the 6-byte directory header, then one 16-byte entry
 * per size holding that image's byte length and offset, then the images in the same order.
 */
#include "tools/assets/ico.h"

#include <algorithm>

#include "tools/assets/bytes.h"

namespace {

// All three channels must match exactly, so a pixel that is only nearly key green counts as
// opaque.
bool IsKey(Rgb c) { return c.r == KEY_RGB.r && c.g == KEY_RGB.g && c.b == KEY_RGB.b; }

// One icon image: BITMAPINFOHEADER (twice the height: colour and mask), BGRA rows bottom-up,
// then the 1-bit AND mask (rows padded to 4 bytes) that old systems use.
std::vector<uint8_t> IconImage(const RgbImage& picture, int32_t size) {
    const std::vector<uint8_t> rgba = IconRgba(picture, size);
    std::vector<uint8_t> bgra(rgba.size());
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const uint8_t* from = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            // Source row y lands at row size-1-y, so row 0 of bgra is the picture's bottom row;
            // the channel swap below turns RGBA into BGRA.
            uint8_t* p = &bgra[(static_cast<size_t>(size - 1 - y) * size + x) * 4];
            p[0] = from[2];
            p[1] = from[1];
            p[2] = from[0];
            p[3] = from[3];
        }
    }
    // Each mask row holds one bit per pixel, rounded up to whole 32-bit words: size 16 gives
    // (16+31)/32*4 = 4 bytes, and size 48 gives 8.
    const int32_t maskStride = (size + 31) / 32 * 4;
    std::vector<uint8_t> out;
    PutU32(out, 40);
    PutU32(out, static_cast<uint32_t>(size));
    // The height covers the colour rows and the mask rows together, hence twice the side.
    PutU32(out, static_cast<uint32_t>(size * 2));
    PutU16(out, 1);
    PutU16(out, 32);
    PutU32(out, 0);
    // Image size is the colour bytes plus the mask bytes, the same bytes that follow the header.
    PutU32(out, static_cast<uint32_t>(bgra.size() + static_cast<size_t>(maskStride) * size));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    out.insert(out.end(), bgra.begin(), bgra.end());
    for (int32_t row = 0; row < size; ++row) {  // bottom-up, as the colour rows
        std::vector<uint8_t> mask(static_cast<size_t>(maskStride), 0);
        for (int32_t x = 0; x < size; ++x) {
            // bgra is already bottom-up, so mask rows come out in the same order; alpha under 128
            // sets the bit, with the high bit for the leftmost pixel of each byte.
            if (bgra[(static_cast<size_t>(row) * size + x) * 4 + 3] < 128) mask[x / 8] |= 0x80 >> (x % 8);
        }
        out.insert(out.end(), mask.begin(), mask.end());
    }
    return out;
}

}  // namespace

std::vector<uint8_t> IconRgba(const RgbImage& picture, int32_t size) {
    // Only the top-left side x side square is sampled, where side is the shorter edge.
    const int32_t side = std::min(picture.width, picture.height);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // The source box of this pixel; every source pixel falls in exactly one box.
            const int32_t x0 = x * side / size, x1 = (x + 1) * side / size;
            const int32_t y0 = y * side / size, y1 = (y + 1) * side / size;
            uint32_t r = 0, g = 0, b = 0, covered = 0, total = 0;
            for (int32_t sy = y0; sy < y1; ++sy) {
                for (int32_t sx = x0; sx < x1; ++sx) {
                    ++total;
                    const Rgb c = GetPixel(picture, sx, sy);
                    if (IsKey(c)) continue;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++covered;
                }
            }
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            // rgba starts zeroed, so a box that is all key, or empty, stays transparent black;
            // this also keeps total nonzero at the alpha division.
            if (covered == 0) continue;  // fully transparent, black
            p[0] = static_cast<uint8_t>(r / covered);
            p[1] = static_cast<uint8_t>(g / covered);
            p[2] = static_cast<uint8_t>(b / covered);
            // Alpha is the share of non-key pixels in the box: 3 of 4 gives 191.
            p[3] = static_cast<uint8_t>(covered * 255 / total);
        }
    }
    return rgba;
}

std::vector<uint8_t> EncodeIconFile(const RgbImage& picture, const std::vector<int32_t>& sizes) {
    std::vector<std::vector<uint8_t>> images;
    for (int32_t size : sizes) images.push_back(IconImage(picture, size));
    std::vector<uint8_t> out;
    PutU16(out, 0);
    PutU16(out, 1);  // icon
    PutU16(out, static_cast<uint16_t>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // The directory's width and height bytes use 0 for sizes of 256 and up.
        out.push_back(static_cast<uint8_t>(sizes[i] >= 256 ? 0 : sizes[i]));
        out.push_back(static_cast<uint8_t>(sizes[i] >= 256 ? 0 : sizes[i]));
        out.push_back(0);  // no colour table
        out.push_back(0);
        PutU16(out, 1);   // planes
        PutU16(out, 32);  // bits per pixel
        PutU32(out, static_cast<uint32_t>(images[i].size()));
        PutU32(out, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}
