// The asset tool's palette builder, quantiser and file encoders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "tools/assets/bmp.h"
#include "tools/assets/flc.h"
#include "tools/assets/palette.h"
#include "tools/assets/quantise.h"

namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Four flat colours in blocks, and a key-coloured border.
RgbImage FlatPicture() {
    RgbImage image = MakeImage(40, 40, KEY_RGB);
    const Rgb colours[4] = {{200, 30, 40}, {30, 160, 60}, {240, 200, 40}, {90, 60, 30}};
    for (int32_t y = 4; y < 36; ++y)
        for (int32_t x = 4; x < 36; ++x) SetPixel(image, x, y, colours[(y / 20) * 2 + x / 20]);
    return image;
}

// The quantiser for the flat picture's palette, built once: the cube takes a while.
const NearestColour& FlatNearest() {
    static const NearestColour nearest = [] {
        RgbImage flat = FlatPicture();
        return BuildNearestColour(BuildMasterPalette({&flat}));
    }();
    return nearest;
}

TEST(AssetPalette, PinsItsFixedEntriesAndKeepsFlatColoursExactly) {
    RgbImage flat = FlatPicture();
    Palette palette = BuildMasterPalette({&flat});
    EXPECT_TRUE(Same(palette[PALETTE_BLACK], {0, 0, 0}));
    EXPECT_TRUE(Same(palette[PALETTE_LIGHT_BLUE], {144, 143, 246}));
    EXPECT_TRUE(Same(palette[PALETTE_KEY], {0, 255, 0}));
    EXPECT_TRUE(Same(palette[PALETTE_WHITE], {255, 255, 255}));
    for (Rgb want : {Rgb{200, 30, 40}, Rgb{30, 160, 60}, Rgb{240, 200, 40}, Rgb{90, 60, 30}}) {
        bool found = false;
        for (const Rgb& c : palette) found |= Same(c, want);
        EXPECT_TRUE(found) << int(want.r) << "," << int(want.g) << "," << int(want.b);
    }
    // Only entry 250 is the key green: the border pixels did not earn a second one.
    for (int i = 0; i < 256; ++i) {
        if (i != PALETTE_KEY) {
            EXPECT_FALSE(Same(palette[i], KEY_RGB)) << i;
        }
    }
    // The same pictures give the same palette.
    Palette again = BuildMasterPalette({&flat});
    for (int i = 0; i < 256; ++i) EXPECT_TRUE(Same(palette[i], again[i])) << i;
}

TEST(AssetQuantiser, OnlyTheExactKeyGreenMapsToTheKeyEntry) {
    const NearestColour& nearest = FlatNearest();
    struct Case {
        Rgb colour;
        bool key;
    };
    const Case cases[] = {{{0, 255, 0}, true},   {{0, 254, 0}, false}, {{1, 255, 0}, false},
                          {{0, 255, 1}, false},  {{20, 240, 20}, false}, {{0, 0, 0}, false}};
    for (bool photographic : {false, true}) {
        for (const Case& c : cases) {
            RgbImage one = MakeImage(4, 1, c.colour);
            one.photographic = photographic;
            std::vector<uint8_t> indices = QuantiseImage(one, nearest);
            for (uint8_t i : indices) EXPECT_EQ(i == PALETTE_KEY, c.key) << int(c.colour.r) << "," << int(c.colour.g);
        }
    }
}

TEST(AssetQuantiser, PaletteColoursMapToThemselvesAndFindsTheNearest) {
    const NearestColour& nearest = FlatNearest();
    const Palette& palette = nearest.palette;
    for (int i = 0; i < 256; ++i) {
        if (i == PALETTE_KEY) continue;
        uint8_t got = NearestIndex(nearest, palette[i].r, palette[i].g, palette[i].b);
        EXPECT_TRUE(Same(palette[got], palette[i])) << i;
    }
    // Against a brute-force search over a grid of colours.
    for (int r = 3; r < 256; r += 21)
        for (int g = 5; g < 256; g += 23)
            for (int b = 1; b < 256; b += 19) {
                int64_t best = INT64_MAX;
                for (int i = 0; i < 256; ++i) {
                    if (i == PALETTE_KEY) continue;
                    int64_t dr = palette[i].r - r, dg = palette[i].g - g, db = palette[i].b - b;
                    best = std::min(best, 3 * dr * dr + 4 * dg * dg + 2 * db * db);
                }
                Rgb c = palette[NearestIndex(nearest, r, g, b)];
                int64_t dr = c.r - r, dg = c.g - g, db = c.b - b;
                EXPECT_EQ(3 * dr * dr + 4 * dg * dg + 2 * db * db, best) << r << "," << g << "," << b;
            }
}

TEST(AssetQuantiser, DitheringKeepsTheAverageColourFlatArtStaysFlat) {
    const NearestColour& nearest = FlatNearest();
    const Rgb between{150, 110, 80};  // well inside the palette, on none of its colours
    RgbImage patch = MakeImage(64, 64, between);
    std::vector<uint8_t> plain = QuantiseImage(patch, nearest);
    for (uint8_t i : plain) EXPECT_EQ(i, plain[0]);
    patch.photographic = true;
    std::vector<uint8_t> dithered = QuantiseImage(patch, nearest);
    double r = 0, g = 0, b = 0;
    for (uint8_t i : dithered) {
        r += nearest.palette[i].r;
        g += nearest.palette[i].g;
        b += nearest.palette[i].b;
    }
    const double n = static_cast<double>(dithered.size());
    EXPECT_NEAR(r / n, between.r, 2.0);
    EXPECT_NEAR(g / n, between.g, 2.0);
    EXPECT_NEAR(b / n, between.b, 2.0);
}

// An animation's still areas must keep their indices from frame to frame: with ordered
// dithering a pixel's index follows from its colour and position alone, while error diffusion
// carries a change in one place on to pixels that did not change.
TEST(AssetQuantiser, OrderedDitheringKeepsStillAreasStillAndTheAverageColour) {
    const NearestColour& nearest = FlatNearest();
    RgbImage before = MakeImage(64, 64);
    before.photographic = true;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) SetPixel(before, x, y, {static_cast<uint8_t>(90 + x), 110, static_cast<uint8_t>(60 + y)});
    RgbImage after = before;
    for (int32_t y = 10; y < 20; ++y)
        for (int32_t x = 10; x < 20; ++x) SetPixel(after, x, y, {200, 30, 30});  // something moved
    const auto outsideSame = [&](Dither dither) {
        const std::vector<uint8_t> a = QuantiseImage(before, nearest, dither);
        const std::vector<uint8_t> b = QuantiseImage(after, nearest, dither);
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                const bool moved = x >= 10 && x < 20 && y >= 10 && y < 20;
                if (!moved && a[static_cast<size_t>(y) * 64 + x] != b[static_cast<size_t>(y) * 64 + x]) return false;
            }
        return true;
    };
    EXPECT_TRUE(outsideSame(Dither::Ordered));
    EXPECT_FALSE(outsideSame(Dither::Diffused));

    // Halfway between two neighbouring palette colours (the page blues lie close together):
    // the pattern mixes the two, about half and half.
    const Palette& palette = nearest.palette;
    int first = -1, second = -1;
    for (int i = 0; i < 256 && first < 0; ++i)
        for (int j = i + 1; j < 256 && first < 0; ++j) {
            const int dr = std::abs(palette[i].r - palette[j].r), dg = std::abs(palette[i].g - palette[j].g),
                      db = std::abs(palette[i].b - palette[j].b);
            if (i != PALETTE_KEY && j != PALETTE_KEY && std::max({dr, dg, db}) >= 6 && std::max({dr, dg, db}) <= 10) {
                first = i;
                second = j;
            }
        }
    ASSERT_GE(first, 0);
    const Rgb between{static_cast<uint8_t>((palette[first].r + palette[second].r) / 2),
                      static_cast<uint8_t>((palette[first].g + palette[second].g) / 2),
                      static_cast<uint8_t>((palette[first].b + palette[second].b) / 2)};
    RgbImage patch = MakeImage(64, 64, between);
    patch.photographic = true;
    const std::vector<uint8_t> dithered = QuantiseImage(patch, nearest, Dither::Ordered);
    double r = 0, g = 0, b = 0;
    for (uint8_t i : dithered) {
        r += palette[i].r;
        g += palette[i].g;
        b += palette[i].b;
    }
    const double n = static_cast<double>(dithered.size());
    EXPECT_NEAR(r / n, between.r, 3.0);
    EXPECT_NEAR(g / n, between.g, 3.0);
    EXPECT_NEAR(b / n, between.b, 3.0);
    EXPECT_GT(std::set<uint8_t>(dithered.begin(), dithered.end()).size(), 1u) << "a colour between two is mixed";
}

// Letters set on a photograph come out in their own colour, without the speckles that the
// dither of the paper around them would give.
TEST(AssetQuantiser, LetteringIsNeverDithered) {
    const NearestColour& nearest = FlatNearest();
    const Rgb ink{40, 34, 30}, paper{222, 205, 170};
    for (Dither dither : {Dither::Diffused, Dither::Ordered}) {
        RgbImage page = MakeImage(48, 24, paper);
        page.photographic = true;
        for (int32_t y = 8; y < 16; ++y)
            for (int32_t x = 4; x < 44; x += 3) {
                SetPixel(page, x, y, ink);
                MarkType(page, x, y);
            }
        const std::vector<uint8_t> indices = QuantiseImage(page, nearest, dither);
        const uint8_t plain = NearestIndex(nearest, ink.r, ink.g, ink.b);
        for (int32_t y = 8; y < 16; ++y)
            for (int32_t x = 4; x < 44; x += 3) EXPECT_EQ(indices[static_cast<size_t>(y) * 48 + x], plain) << x << ", " << y;
    }
}

TEST(AssetBitmapFile, HeadersTableAndBottomUpRows) {
    Palette palette{};
    for (int i = 0; i < 256; ++i) palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7};
    std::vector<uint8_t> indices(8 * 3);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> file = EncodeBitmapFile(8, 3, indices, palette);
    ASSERT_EQ(file.size(), 14u + 40u + 1024u + 24u);
    EXPECT_EQ(U16(file, 0), 0x4D42);
    EXPECT_EQ(U32(file, 2), file.size());
    EXPECT_EQ(U32(file, 10), 14u + 40u + 1024u);
    EXPECT_EQ(U32(file, 14), 40u);
    EXPECT_EQ(U32(file, 18), 8u);
    EXPECT_EQ(U32(file, 22), 3u);
    EXPECT_EQ(U16(file, 28), 8);
    EXPECT_EQ(U32(file, 46), 256u);
    // Table entries are blue, green, red, 0.
    EXPECT_EQ(file[54 + 4 * 10], 7);
    EXPECT_EQ(file[54 + 4 * 10 + 1], 245);
    EXPECT_EQ(file[54 + 4 * 10 + 2], 10);
    EXPECT_EQ(file[54 + 4 * 10 + 3], 0);
    // The last picture row is stored first.
    const size_t pixels = 14 + 40 + 1024;
    EXPECT_EQ(file[pixels], 16);
    EXPECT_EQ(file[pixels + 16], 0);
    EXPECT_EQ(file[pixels + 23], 7);
}

TEST(AssetBitmapFile, RefusesRowsThatWouldNeedPadding) {
    Palette palette{};
    std::vector<uint8_t> indices(6 * 2);
    EXPECT_EXIT(EncodeBitmapFile(6, 2, indices, palette), testing::ExitedWithCode(1), "not a packed");
}

// The entries after the header: (type, size) in order.
std::vector<std::pair<uint16_t, uint32_t>> Entries(const std::vector<uint8_t>& flc) {
    std::vector<std::pair<uint16_t, uint32_t>> entries;
    for (size_t at = 128; at + 6 <= flc.size(); at += U32(flc, at)) {
        entries.push_back({U16(flc, at + 4), U32(flc, at)});
        if (U32(flc, at) == 0) break;
    }
    return entries;
}

// The type of each frame's only chunk after the first frame.
std::vector<uint16_t> LaterChunkTypes(const std::vector<uint8_t>& flc) {
    std::vector<uint16_t> types;
    size_t at = 128 + U32(flc, 128);
    at += U32(flc, at);  // frame 1
    for (; at + 16 <= flc.size(); at += U32(flc, at)) {
        EXPECT_EQ(U16(flc, at + 6), 1) << "chunks in the frame at " << at;
        types.push_back(U16(flc, at + 16 + 4));
    }
    return types;
}

TEST(AssetFlc, HeaderPrefixFirstFrameDeltasAndRing) {
    const int32_t w = 16, h = 8;
    std::vector<IndexFrame> frames(3, IndexFrame(w * h, 9));
    frames[1][5] = 1;                      // a small change: a delta
    for (uint8_t& p : frames[2]) p = static_cast<uint8_t>(std::rand());  // noise: a plain copy
    Palette palette{};
    palette[3] = {1, 2, 3};
    std::vector<uint8_t> flc = EncodeFlc(w, h, frames, palette, 70);
    EXPECT_EQ(U32(flc, 0), flc.size());
    EXPECT_EQ(U16(flc, 4), FLC_TYPE);
    EXPECT_EQ(U16(flc, 6), 3);
    EXPECT_EQ(U16(flc, 8), w);
    EXPECT_EQ(U16(flc, 10), h);
    auto entries = Entries(flc);
    ASSERT_EQ(entries.size(), 5u);  // prefix, three frames, the ring frame
    EXPECT_EQ(entries[0].first, FLC_PREFIX);
    for (size_t i = 1; i < entries.size(); ++i) EXPECT_EQ(entries[i].first, FLC_FRAME);
    size_t first = 128 + entries[0].second;
    EXPECT_EQ(U32(flc, 80), first);
    EXPECT_EQ(U32(flc, 84), first + entries[1].second);
    // Frame 1: the palette, then the run-length picture.
    ASSERT_EQ(U16(flc, first + 6), 2);
    EXPECT_EQ(U16(flc, first + 16 + 4), CHUNK_COLOR_256);
    EXPECT_EQ(flc[first + 16 + 6 + 4 + 9], 1);  // entry 3's red
    EXPECT_EQ(U16(flc, first + 16 + U32(flc, first + 16) + 4), CHUNK_BYTE_RUN);
    // The ring frame back to the flat first picture is a cheap delta again.
    const std::vector<uint16_t> later = {CHUNK_DELTA_FLC, CHUNK_FLI_COPY, CHUNK_DELTA_FLC};
    EXPECT_EQ(LaterChunkTypes(flc), later);
    for (const auto& entry : entries) EXPECT_EQ(entry.second % 2, 0u) << "entry sizes stay even";
}

TEST(AssetFlc, UnchangedFrameIsAnEmptyDelta) {
    std::vector<IndexFrame> frames(2, IndexFrame(8 * 4, 3));
    std::vector<uint8_t> flc = EncodeFlc(8, 4, frames, Palette{}, 70);
    size_t at = 128 + U32(flc, 128);
    at += U32(flc, at);
    EXPECT_EQ(U16(flc, at + 16 + 4), CHUNK_DELTA_FLC);
    EXPECT_EQ(U16(flc, at + 16 + 6), 0);  // no lines
}

}  // namespace
