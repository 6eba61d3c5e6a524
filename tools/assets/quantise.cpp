/*
 * Maps 24-bit colours to master-palette indices. BuildNearestColour splits colour space into
 * 32x32x32 cells of 8 levels per channel and keeps, for each cell, only the palette entries that
 * could be nearest to some colour inside it. NearestIndex clamps a colour, finds its cell and
 * scans that short list with the weighted distance. QuantiseImage maps flat pictures pixel by
 * pixel and dithers photographic ones, either by serpentine error diffusion or by an 8x8 ordered
 * pattern. Exact key-green pixels always become PALETTE_KEY, which NearestIndex itself never
 * returns.
 */
#include "tools/assets/quantise.h"

#include <algorithm>
#include <limits>

namespace {

// Per-channel weights of the squared distance; green counts most, blue least.
constexpr int32_t WR = 3, WG = 4, WB = 2;  // as the palette builder weighs colours

// Weighted squared distance; the largest possible value, 9 × 255², fits easily in int32_t.
int32_t Distance(Rgb p, int32_t r, int32_t g, int32_t b) {
    int32_t dr = p.r - r, dg = p.g - g, db = p.b - b;
    return WR * dr * dr + WG * dg * dg + WB * db * db;
}

// Least and greatest squared distance along one axis from value v to the span [lo, hi].
void AxisRange(int32_t v, int32_t lo, int32_t hi, int32_t& least, int32_t& most) {
    // Example: v = 20 against span [8, 15] gives near 5 and far 12, so least 25 and most 144; a v
    // inside the span has least 0.
    int32_t near = v < lo ? lo - v : v > hi ? v - hi : 0;
    int32_t far = std::max(std::abs(v - lo), std::abs(v - hi));
    least = near * near;
    most = far * far;
}

// Only an exact match counts; a pixel one level off the key is quantised like any other colour.
bool IsKey(const uint8_t* p) { return p[0] == KEY_RGB.r && p[1] == KEY_RGB.g && p[2] == KEY_RGB.b; }

// An empty type mask means the picture has no lettering at all.
bool IsType(const RgbImage& image, size_t i) { return !image.type.empty() && image.type[i]; }

// The 8x8 Bayer pattern, thresholds 0..63.
constexpr uint8_t BAYER[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                 {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                 {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                 {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
// How far the pattern moves a colour, from lowest to highest threshold: about the spacing of
// the master palette's colours, so that a colour between two of them mixes the two.
constexpr int32_t ORDERED_SPREAD = 24;

std::vector<uint8_t> QuantiseOrdered(const RgbImage& image, const NearestColour& nearest) {
    std::vector<uint8_t> out(static_cast<size_t>(image.width) * image.height);
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            const size_t i = static_cast<size_t>(y) * image.width + x;
            const uint8_t* p = &image.rgb[i * 3];
            if (IsKey(p)) {
                out[i] = PALETTE_KEY;
                continue;
            }
            // Bayer threshold 0 gives (−63 × 24) / 128 = −11 and threshold 63 gives +11, after
            // integer truncation; the same offset goes to all three channels, and lettering gets
            // none.
            const int32_t offset = IsType(image, i) ? 0 : (2 * BAYER[y & 7][x & 7] - 63) * ORDERED_SPREAD / 128;
            // The offset can push a channel outside 0..255; NearestIndex clamps it.
            out[i] = NearestIndex(nearest, p[0] + offset, p[1] + offset, p[2] + offset);
        }
    return out;
}

}  // namespace

NearestColour BuildNearestColour(const Palette& palette) {
    NearestColour nearest;
    nearest.palette = palette;
    // One candidate list per cell, indexed as red × 1024 + green × 32 + blue by their top five
    // bits.
    nearest.candidates.resize(32 * 32 * 32);
    for (int32_t cell = 0; cell < 32 * 32 * 32; ++cell) {
        // Cell 1057 (1024 + 32 + 1) has its corner at (8, 8, 8) and spans 8..15 on each axis.
        int32_t r0 = (cell >> 10) * 8, g0 = ((cell >> 5) & 31) * 8, b0 = (cell & 31) * 8;
        // bound ends as the smallest worst-case distance any entry has to this cell: every colour
        // in the cell is at least that close to some entry.
        int32_t least[256], bound = std::numeric_limits<int32_t>::max();
        for (int i = 0; i < 256; ++i) {
            // The key entry is skipped here and below, so it can never be chosen for a non-key
            // colour.
            if (i == PALETTE_KEY) continue;
            int32_t lr, mr, lg, mg, lb, mb;
            AxisRange(palette[i].r, r0, r0 + 7, lr, mr);
            AxisRange(palette[i].g, g0, g0 + 7, lg, mg);
            AxisRange(palette[i].b, b0, b0 + 7, lb, mb);
            least[i] = WR * lr + WG * lg + WB * lb;
            bound = std::min(bound, WR * mr + WG * mg + WB * mb);
        }
        // An entry whose best case in the cell is above bound always loses to the entry that set
        // bound, so it is dropped. The entry that set bound has least ≤ most = bound, so no list
        // is ever empty.
        for (int i = 0; i < 256; ++i)
            if (i != PALETTE_KEY && least[i] <= bound)
                nearest.candidates[cell].push_back(static_cast<uint8_t>(i));
    }
    return nearest;
}

uint8_t NearestIndex(const NearestColour& nearest, int32_t r, int32_t g, int32_t b) {
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    // The clamped channels shifted right by 3 rebuild the same cell number used when the lists
    // were built.
    const std::vector<uint8_t>& list = nearest.candidates[((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)];
    // Safe because every candidate list holds at least one entry.
    uint8_t best = list.front();
    int32_t bestDistance = std::numeric_limits<int32_t>::max();
    for (uint8_t i : list) {
        int32_t d = Distance(nearest.palette[i], r, g, b);
        // Strict comparison: on a tie the earlier candidate, the lower palette index, wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::vector<uint8_t> QuantiseImage(const RgbImage& image, const NearestColour& nearest, Dither dither) {
    const int32_t w = image.width, h = image.height;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h);
    // Flat pictures are never dithered, and the lettering mask plays no part for them.
    if (!image.photographic) {
        for (size_t i = 0; i < out.size(); ++i) {
            const uint8_t* p = &image.rgb[i * 3];
            out[i] = IsKey(p) ? PALETTE_KEY : NearestIndex(nearest, p[0], p[1], p[2]);
        }
        return out;
    }
    if (dither == Dither::Ordered) return QuantiseOrdered(image, nearest);
    // Errors in 1/16 units for this row and the next, with a margin column at each side.
    std::vector<int32_t> current((w + 2) * 3, 0), next((w + 2) * 3, 0);
    for (int32_t y = 0; y < h; ++y) {
        // The row below starts with no error; its slots fill while the current row is scanned.
        std::fill(next.begin(), next.end(), 0);
        // Serpentine scan: even rows left to right, odd rows right to left, so error is not always
        // pushed the same way.
        bool leftToRight = (y % 2) == 0;
        int32_t dir = leftToRight ? 1 : -1;
        for (int32_t n = 0; n < w; ++n) {
            int32_t x = leftToRight ? n : w - 1 - n;
            size_t i = static_cast<size_t>(y) * w + x;
            const uint8_t* p = &image.rgb[i * 3];
            // Error that had reached a key pixel is dropped, and the key pixel passes none on, so
            // no error crosses it.
            if (IsKey(p)) {
                out[i] = PALETTE_KEY;
                continue;
            }
            if (IsType(image, i)) {
                // Error that reached a letter is dropped, and a letter passes none on.
                out[i] = NearestIndex(nearest, p[0], p[1], p[2]);
                continue;
            }
            int32_t want[3];
            // Stored error is in sixteenths; integer division truncates toward zero before the sum
            // is clamped.
            for (int c = 0; c < 3; ++c) want[c] = std::clamp(p[c] + current[(x + 1) * 3 + c] / 16, 0, 255);
            uint8_t index = NearestIndex(nearest, want[0], want[1], want[2]);
            out[i] = index;
            const Rgb got = nearest.palette[index];
            // The error is measured from the clamped target, so a colour beyond 0..255 does not
            // keep feeding error forward.
            const int32_t error[3] = {want[0] - got.r, want[1] - got.g, want[2] - got.b};
            for (int c = 0; c < 3; ++c) {
                // Floyd-Steinberg weights 7, 3, 5 and 1 sixteenths: ahead in this row, then
                // behind, below and ahead in the next row, with ahead following the scan
                // direction.
                current[(x + 1 + dir) * 3 + c] += error[c] * 7;
                next[(x + 1 - dir) * 3 + c] += error[c] * 3;
                next[(x + 1) * 3 + c] += error[c] * 5;
                next[(x + 1 + dir) * 3 + c] += error[c] * 1;
            }
        }
        // The filled next row becomes current; the old buffer is cleared by the fill at the start
        // of the following row.
        std::swap(current, next);
    }
    return out;
}
