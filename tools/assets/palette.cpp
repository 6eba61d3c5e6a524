#include "tools/assets/palette.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace {

// The page gradients: (start, end, palette entries given to it). The ramps pick their nearest
// entries from this band, so more entries mean smoother pages.
struct Gradient {
    Rgb from, to;
    int entries;
};
constexpr Gradient GRADIENTS[] = {
    {{247, 247, 255}, {0, 0, 181}, 28},
    {{255, 255, 255}, {70, 70, 215}, 20},
    {{173, 173, 247}, {74, 74, 214}, 12},
    {{160, 168, 239}, {143, 143, 223}, 4},
};
constexpr int BAND_FIRST = 170;  // 64 entries: 170..233

// The club's own colours, held exactly: small areas of flat art (a kit, a rule, a badge's
// edge) would otherwise be averaged away by the photographs' many pixels.
constexpr Rgb CLUB_COLOURS[] = {
    {22, 54, 168},   // royal blue
    {10, 22, 78},    // navy
    {224, 178, 52},  // gold
    {242, 160, 24},  // amber
    {196, 128, 20},  // amber in shadow
    {255, 196, 84},  // amber in light
};
constexpr int CLUB_FIRST = 234;  // 234..239, right after the band
static_assert(CLUB_FIRST == BAND_FIRST + 64);

Rgb Lerp(Rgb a, Rgb b, double t) {
    auto mix = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

void PinFixed(Palette& palette) {
    palette[PALETTE_BLACK] = {0, 0, 0};
    palette[PALETTE_LIGHT_BLUE] = {144, 143, 246};
    palette[PALETTE_KEY] = KEY_RGB;
    palette[PALETTE_WHITE] = {255, 255, 255};
    int index = BAND_FIRST;
    for (const Gradient& g : GRADIENTS) {
        // The panel gradient starts at white, which entry 255 already is: leave its first step out.
        bool skipFirst = g.from.r == 255 && g.from.g == 255 && g.from.b == 255;
        for (int i = 0; i < g.entries; ++i) {
            double t = skipFirst ? (i + 1.0) / g.entries : i / (g.entries - 1.0);
            palette[index++] = Lerp(g.from, g.to, t);
        }
    }
    for (const Rgb& c : CLUB_COLOURS) palette[index++] = c;
}

// Colours are counted in a 6-bit-per-channel histogram; each cell keeps its weighted mean.
constexpr int CELL_BITS = 6;
constexpr int CELLS = 1 << (3 * CELL_BITS);

struct Cell {
    double weight = 0, r = 0, g = 0, b = 0;
};
struct Colour {
    double weight, r, g, b;
};

double Channel(const Colour& c, int axis) { return axis == 0 ? c.r : axis == 1 ? c.g : c.b; }

// Perceived differences: green counts most, blue least.
constexpr double WR = 3, WG = 4, WB = 2;

struct Box {
    std::vector<Colour>::iterator begin, end;
    double error = 0;  // weighted squared error around the mean
    int axis = 0;
};

Box MeasureBox(std::vector<Colour>::iterator begin, std::vector<Colour>::iterator end) {
    Box box{begin, end};
    double w = 0, s[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    for (auto it = begin; it != end; ++it) {
        w += it->weight;
        for (int a = 0; a < 3; ++a) {
            s[a] += it->weight * Channel(*it, a);
            q[a] += it->weight * Channel(*it, a) * Channel(*it, a);
        }
    }
    if (w <= 0 || end - begin < 2) return box;
    const double weights[3] = {WR, WG, WB};
    double best = -1;
    for (int a = 0; a < 3; ++a) {
        double variance = (q[a] - s[a] * s[a] / w) * weights[a];
        box.error += variance;
        if (variance > best) {
            best = variance;
            box.axis = a;
        }
    }
    return box;
}

Rgb MeanOf(std::vector<Colour>::iterator begin, std::vector<Colour>::iterator end) {
    double w = 0, r = 0, g = 0, b = 0;
    for (auto it = begin; it != end; ++it) {
        w += it->weight;
        r += it->weight * it->r;
        g += it->weight * it->g;
        b += it->weight * it->b;
    }
    if (w <= 0) return {};
    return {static_cast<uint8_t>(std::lround(r / w)), static_cast<uint8_t>(std::lround(g / w)),
            static_cast<uint8_t>(std::lround(b / w))};
}

double Distance(const Colour& c, Rgb p) {
    double dr = c.r - p.r, dg = c.g - p.g, db = c.b - p.b;
    return WR * dr * dr + WG * dg * dg + WB * db * db;
}

}  // namespace

std::array<bool, 256> PinnedEntries() {
    std::array<bool, 256> pinned{};
    pinned[PALETTE_BLACK] = pinned[PALETTE_LIGHT_BLUE] = pinned[PALETTE_KEY] = true;
    pinned[PALETTE_WHITE] = true;
    for (int i = 0; i < 64; ++i) pinned[BAND_FIRST + i] = true;
    for (size_t i = 0; i < std::size(CLUB_COLOURS); ++i) pinned[CLUB_FIRST + i] = true;
    return pinned;
}

Palette BuildMasterPalette(const std::vector<const RgbImage*>& pictures) {
    Palette palette{};
    PinFixed(palette);
    std::array<bool, 256> pinned = PinnedEntries();

    std::vector<Cell> cells(CELLS);
    for (const RgbImage* picture : pictures) {
        size_t pixels = static_cast<size_t>(picture->width) * picture->height;
        if (pixels == 0) continue;
        double weight = 1.0 / std::sqrt(static_cast<double>(pixels));
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t* p = &picture->rgb[i * 3];
            if (p[0] == KEY_RGB.r && p[1] == KEY_RGB.g && p[2] == KEY_RGB.b) continue;
            int index = ((p[0] >> (8 - CELL_BITS)) << (2 * CELL_BITS)) |
                        ((p[1] >> (8 - CELL_BITS)) << CELL_BITS) | (p[2] >> (8 - CELL_BITS));
            Cell& cell = cells[index];
            cell.weight += weight;
            cell.r += weight * p[0];
            cell.g += weight * p[1];
            cell.b += weight * p[2];
        }
    }
    std::vector<Colour> colours;
    for (const Cell& cell : cells)
        if (cell.weight > 0)
            colours.push_back({cell.weight, cell.r / cell.weight, cell.g / cell.weight,
                               cell.b / cell.weight});

    std::vector<int> free;
    for (int i = 0; i < 256; ++i)
        if (!pinned[i]) free.push_back(i);

    // Median cut: split the box with the largest error at the weighted median of its widest axis.
    std::vector<Box> boxes;
    if (!colours.empty()) boxes.push_back(MeasureBox(colours.begin(), colours.end()));
    while (boxes.size() < free.size()) {
        auto worst = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return a.error < b.error;
        });
        if (worst == boxes.end() || worst->error <= 0) break;
        Box box = *worst;
        int axis = box.axis;
        std::sort(box.begin, box.end, [axis](const Colour& a, const Colour& b) {
            double ca = Channel(a, axis), cb = Channel(b, axis);
            if (ca != cb) return ca < cb;
            return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
        });
        double total = 0;
        for (auto it = box.begin; it != box.end; ++it) total += it->weight;
        double running = 0;
        auto split = box.begin;
        while (split + 1 < box.end && running + split->weight < total / 2) running += (split++)->weight;
        if (split == box.begin) ++split;
        *worst = MeasureBox(box.begin, split);
        boxes.push_back(MeasureBox(split, box.end));
    }
    size_t used = 0;
    for (; used < boxes.size(); ++used) palette[free[used]] = MeanOf(boxes[used].begin, boxes[used].end);
    // Entries no picture needed stay a neutral grey ramp.
    for (size_t i = used; i < free.size(); ++i) {
        uint8_t v = static_cast<uint8_t>(i * 255 / free.size());
        palette[free[i]] = {v, v, v};
    }

    // k-means refinement with the pinned entries as fixed centres; the key green takes no part.
    for (int round = 0; round < 6 && !colours.empty(); ++round) {
        std::vector<Colour> sums(256, Colour{0, 0, 0, 0});
        for (const Colour& c : colours) {
            int best = 0;
            double bestDistance = 1e30;
            for (int i = 0; i < 256; ++i) {
                if (i == PALETTE_KEY) continue;
                double d = Distance(c, palette[i]);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            Colour& s = sums[best];
            s.weight += c.weight;
            s.r += c.weight * c.r;
            s.g += c.weight * c.g;
            s.b += c.weight * c.b;
        }
        for (int i : free) {
            if (sums[i].weight <= 0) continue;
            palette[i] = {static_cast<uint8_t>(std::lround(sums[i].r / sums[i].weight)),
                          static_cast<uint8_t>(std::lround(sums[i].g / sums[i].weight)),
                          static_cast<uint8_t>(std::lround(sums[i].b / sums[i].weight))};
        }
    }
    // A free entry that came out as the key green would be chosen for real pixels.
    for (int i : free)
        if (palette[i].r == KEY_RGB.r && palette[i].g == KEY_RGB.g && palette[i].b == KEY_RGB.b)
            palette[i].r = 1;
    return palette;
}
