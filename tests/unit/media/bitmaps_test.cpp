// Bitmap resources into top-down buffers, photographs into the backdrop, and the palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/frame_fixture.h"
#include "media/bitmaps.h"
#include "media/resource_builders.h"

namespace {

// Bytes still equal to this were not written by the loader.
constexpr uint8_t UNTOUCHED = 0xEE;
// This is the debug text added for each failed resource lookup.
constexpr char FIND_FAILED[] = "\nFindResource failed.";

// The two patterns use different moduli, so a row or column swap shows up as a mismatch.
uint8_t PicturePixel(int32_t x, int32_t y) { return static_cast<uint8_t>((x * 7 + y * 13) % 251); }
uint8_t PhotoPixel(int32_t x, int32_t y) { return static_cast<uint8_t>((x + 5 * y) % 256); }

using BitmapLoading = FrameTest;

// BitmapResource stores rows bottom-up, and the loader must write them top-down. A last argument
// of 0 leaves MasterPalette as it was.
TEST_F(BitmapLoading, RowsComeOutTopDownAndThePaletteOnRequest) {
    HeadlessAddResource("BITMAP", "TESTPIC", BitmapResource(12, 5, PicturePixel));
    std::vector<uint8_t> dest(12 * 5, UNTOUCHED);
    EXPECT_EQ(LoadBitmapResource(nullptr, dest.data(), 12, 5, "TESTPIC", 0), 1);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 12; ++x) ASSERT_EQ(dest[y * 12 + x], PicturePixel(x, y)) << x << ", " << y;
    }
    EXPECT_EQ(SaverState.MasterPalette[10][0], 10);  // the grey palette is still there

    // The lowercase name still finds the resource. With 1 the master palette comes from the
    // resource's colour table.
    EXPECT_EQ(LoadBitmapResource(nullptr, dest.data(), 12, 5, "testpic", 1), 1);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(SaverState.MasterPalette[i][0], i / 2);  // red from the table's third byte
        EXPECT_EQ(SaverState.MasterPalette[i][1], 255 - i);
        EXPECT_EQ(SaverState.MasterPalette[i][2], i);
    }
    // An empty debug text means neither load reported a failure.
    EXPECT_EQ(HeadlessDebugText(), "");
}

// A 124-byte header moves the colour table, and so the pixels, 84 bytes later than a 40-byte one
// would. Both still read correctly.
TEST_F(BitmapLoading, TheHeadersOwnSizeSaysWhereTheTableStarts) {
    HeadlessAddResource("BITMAP", "LONGHEAD", BitmapResource(4, 2, PicturePixel, 124));
    std::vector<uint8_t> dest(8, UNTOUCHED);
    EXPECT_EQ(LoadBitmapResource(nullptr, dest.data(), 4, 2, "LONGHEAD", 1), 1);
    EXPECT_EQ(dest[4 + 3], PicturePixel(3, 1));
    EXPECT_EQ(SaverState.MasterPalette[200][2], 200);
}

// The 20 frames are 80 columns each, and each frame's stored top row is marked with + 1. Index 80
// f + 79 + 1600 is frame f's last column in the second row.
TEST_F(BitmapLoading, BallFramesSitSideBySideFromTheTopRow) {
    HeadlessAddResource("BITMAP", "BALLANIM", BitmapResource(1600, 80, [](int32_t x, int32_t y) {
                            return static_cast<uint8_t>(x / 80 * 10 + (y == 0 ? 1 : 0));
                        }));
    LoadBitmapResource(nullptr, SaverState.BallAnimImage, 1600, 80, "BALLANIM", 0);
    for (int32_t frame = 0; frame < 20; ++frame) {
        EXPECT_EQ(SaverState.BallAnimImage[80 * frame], frame * 10 + 1);
        EXPECT_EQ(SaverState.BallAnimImage[80 * frame + 79 + 1600], frame * 10);
    }
}

// A missing name still returns 1 from both loaders. Each adds one FIND_FAILED, and neither touches
// the buffer or the palette.
TEST_F(BitmapLoading, AMissingPictureIsReportedAndLeavesTheBufferAlone) {
    std::vector<uint8_t> dest(16, UNTOUCHED);
    EXPECT_EQ(LoadBitmapResource(nullptr, dest.data(), 4, 4, "NOSUCHPIC", 1), 1);
    EXPECT_EQ(LoadBackdrop(nullptr, dest.data(), 4, 4, "NOSUCHPIC", 0, 0), 1);
    EXPECT_EQ(HeadlessDebugText(), std::string(FIND_FAILED) + FIND_FAILED);
    EXPECT_EQ(dest, std::vector<uint8_t>(16, UNTOUCHED));
    EXPECT_EQ(SaverState.MasterPalette[3][0], 3);
}

// Short or inconsistent resources are read only as far as they go; what they hold of whole
// rows is copied and the result says the picture was not complete.
TEST_F(BitmapLoading, ShortResourcesAreReadOnlyAsFarAsTheyGo) {
    const std::vector<uint8_t> whole = BitmapResource(10, 6, PicturePixel);
    std::vector<uint8_t> hugeHeader = whole;
    // Sets the header's first four bytes, which give its own size, so the colour table would start
    // far past the end.
    SetLe(&hugeHeader, 0, 0xFFFFFFF0u, 4);
    const struct {
        const char* name;
        std::vector<uint8_t> data;
        int32_t rowsFromBottom;  // stored rows that can be copied
        bool palette;
    } cases[] = {
        {"two bytes", std::vector<uint8_t>(whole.begin(), whole.begin() + 2), 0, false},
        {"header only", std::vector<uint8_t>(whole.begin(), whole.begin() + 40), 0, false},
        {"half the table", std::vector<uint8_t>(whole.begin(), whole.begin() + 40 + 512), 0, false},
        {"table and two and a half rows", std::vector<uint8_t>(whole.begin(), whole.begin() + 1064 + 25), 2, true},
        {"all but the last byte", std::vector<uint8_t>(whole.begin(), whole.end() - 1), 5, true},
        {"header size past the end", hugeHeader, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The grey palette is restored per case, so a case that loads no table leaves entry 7 at
        // 7.
        GreyMasterPalette();
        HeadlessAddResource("BITMAP", "SHORTPIC", c.data);
        std::vector<uint8_t> dest(60, UNTOUCHED);
        EXPECT_EQ(LoadBitmapResource(nullptr, dest.data(), 10, 6, "SHORTPIC", 1), 0);
        for (int32_t y = 0; y < 6; ++y) {
            // The stored rows run bottom-up, so the rows that can be copied are the bottom ones.
            // With 2 rows, y = 5 and 4 are copied.
            const bool copied = 5 - y < c.rowsFromBottom;
            for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(dest[y * 10 + x], copied ? PicturePixel(x, y) : UNTOUCHED);
        }
        // A complete table sets red to i / 2, so entry 7 becomes 3.
        EXPECT_EQ(SaverState.MasterPalette[7][0], c.palette ? 3 : 7);
        std::vector<uint8_t> backdrop(40, UNTOUCHED);
        EXPECT_EQ(LoadBackdrop(nullptr, backdrop.data(), 8, 5, "SHORTPIC", 0, 0), 0);
    }
}

using Backdrops = FrameTest;

// At 800 by 600 the photograph fills the frame one to one. Only the row order flips.
TEST_F(Backdrops, At800By600TheBackdropIsTheStoredPictureFlipped) {
    HeadlessAddResource("BITMAP", "ACTION7", BitmapResource(800, 600, PhotoPixel));
    std::vector<uint8_t> dest(800 * 600, UNTOUCHED);
    EXPECT_EQ(LoadBackdrop(nullptr, dest.data(), 800, 600, "ACTION7", 0, 0), 1);
    for (int32_t y = 0; y < 600; ++y) {
        for (int32_t x = 0; x < 800; ++x) ASSERT_EQ(dest[y * 800 + x], PhotoPixel(x, y)) << x << ", " << y;
    }
}

// The 800 by 600 photograph keeps its 4:3 shape, fitting the height or the width and centred. At
// 1366 by 767 the width is 767 * 4 / 3 = 1022.67, which gives 1023, and the left edge is (1366 -
// 1023) / 2 = 171.
TEST_F(Backdrops, ThePhotographTakesOneScaleCentredOnEveryShape) {
    const struct {
        int32_t width, height;
        PhotoPlace place;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},     {1024, 768, {0, 0, 1024, 768}},   {1920, 1080, {240, 0, 1440, 1080}},
        {2560, 1080, {560, 0, 1440, 1080}}, {3440, 1440, {760, 0, 1920, 1440}}, {1280, 1024, {0, 32, 1280, 960}},
        {152, 112, {1, 0, 149, 112}},     {1366, 767, {171, 0, 1023, 767}},
    };
    for (const auto& c : cases) {
        const PhotoPlace p = PlacePhotograph(c.width, c.height);
        EXPECT_EQ(std::vector<int32_t>({p.left, p.top, p.width, p.height}),
                  std::vector<int32_t>({c.place.left, c.place.top, c.place.width, c.place.height}))
            << c.width << " x " << c.height;
    }
}

TEST_F(Backdrops, ScaledBackdropsSampleByTruncation) {
    HeadlessAddResource("BITMAP", "ACTION3", BitmapResource(800, 600, PhotoPixel));
    const struct {
        int32_t width, height;
    } sizes[] = {{1024, 768}, {152, 112}, {1366, 767}, {1280, 1024}, {1920, 1080}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        const PhotoPlace place = PlacePhotograph(size.width, size.height);
        std::vector<uint8_t> dest(static_cast<size_t>(size.width) * size.height, UNTOUCHED);
        EXPECT_EQ(LoadBackdrop(nullptr, dest.data(), size.width, size.height, "ACTION3", 0, 0), 1);
        for (int32_t y = place.top; y < place.top + place.height; ++y) {
            // Stored row sy (from the bottom) lands on row y, counted from the place's bottom.
            const int32_t sy = (place.top + place.height - 1 - y) * 600 / place.height;
            for (int32_t c = place.left; c < place.left + place.width; ++c) {
                const int32_t sx = (c - place.left) * 800 / place.width;
                ASSERT_EQ(dest[static_cast<size_t>(y) * size.width + c], PhotoPixel(sx, 599 - sy)) << c << ", " << y;
            }
        }
    }
    // At 1024 wide no source column is skipped.
    std::vector<bool> seen(800, false);
    // When scaling up, each of the 800 source columns is hit at least once.
    for (int32_t c = 0; c < 1024; ++c) seen[static_cast<size_t>(c * 800 / 1024)] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 800);
}

// A grey photograph (the fixture's palette is grey: an entry's number is its brightness):
// bright in its ten outermost columns each side, mid-grey inside.
uint8_t EdgedPixel(int32_t x, int32_t) { return x < 10 || x >= 790 ? 240 : 120; }
// Side strips that continue it (within a few steps of grey at the seams) or do not.
uint8_t FittingSide(int32_t x, int32_t y) { return static_cast<uint8_t>(236 + (x + y) % 4); }
// A flat dark strip, far from the photograph's bright edge, so it does not continue it.
uint8_t ForeignSide(int32_t, int32_t) { return 20; }

// Beyond the photograph's edges a wide frame shows its painted side strips as they are, when
// they continue it; beyond the strips, or without strips that fit, a mirrored copy of the
// edge, blurred and darkened: never black, darker than the bright edge, brighter beside
// the bright edge than a hundred columns out, where the mirror shows the grey inside.
TEST_F(Backdrops, WideFramesShowTheSideStripsOrAMirroredCopy) {
    // SHORT gives the strip resource only half its bytes.
    enum Sides { NONE, FITTING, FOREIGN, SHORT };
    const struct {
        int32_t width, height;
        Sides sides;
    } cases[] = {
        {1920, 1080, NONE},    {1920, 1080, FITTING}, {1920, 1080, FOREIGN}, {1920, 1080, SHORT},
        {3440, 1440, FITTING}, {3440, 1440, NONE},    {5120, 1440, FITTING}, {1280, 1024, NONE},
    };
    int32_t number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " sides " << c.sides);
        // A fresh name per case, with the strips under the same name plus "SIDES".
        const std::string name = "WIDE" + std::to_string(++number);
        HeadlessAddResource("BITMAP", name.c_str(), BitmapResource(800, 600, EdgedPixel));
        // The strips are 640 wide: columns 0..319 continue the left edge and 320..639 continue the
        // right.
        std::vector<uint8_t> sides = BitmapResource(640, 600, c.sides == FOREIGN ? ForeignSide : FittingSide);
        if (c.sides == SHORT) sides.resize(sides.size() / 2);
        if (c.sides != NONE) HeadlessAddResource("BITMAP", (name + "SIDES").c_str(), sides);
        const PhotoPlace place = PlacePhotograph(c.width, c.height);
        std::vector<uint8_t> dest(static_cast<size_t>(c.width) * c.height, UNTOUCHED);
        ASSERT_EQ(LoadBackdrop(nullptr, dest.data(), c.width, c.height, name.c_str(), 0, 0), 1);
        const auto at = [&](int32_t x, int32_t y) { return dest[static_cast<size_t>(y) * c.width + x]; };
        for (int32_t y = 0; y < c.height; y += 7) {
            for (int32_t x = 0; x < c.width; ++x) {
                const bool inside = x >= place.left && x < place.left + place.width && y >= place.top &&
                                    y < place.top + place.height;
                if (inside) continue;
                // Source column of the strip under x, when x lies over one.
                const int32_t u = x < place.left ? -((place.left - x) * 800 + place.width - 1) / place.width
                                                 : (x - place.left) * 800 / place.width;
                const bool overStrip = c.sides == FITTING && (u >= -320 && u < 0 ? true : u >= 800 && u < 1120);
                if (overStrip) {
                    const int32_t column = u < 0 ? u + 320 : u - 800 + 320;
                    const int32_t sy = (place.height - 1 - y) * 600 / place.height;
                    ASSERT_EQ(at(x, y), FittingSide(column, 599 - sy)) << x << ", " << y;
                } else {
                    // Anything not over a fitting strip must be neither the foreign dark 20 nor
                    // the bright 240.
                    ASSERT_GT(at(x, y), 20) << x << ", " << y;
                    ASSERT_LE(at(x, y), 160) << x << ", " << y;
                }
            }
        }
        // At mid-height, the column beside the photograph must beat the one 100 source columns out
        // by more than 20. Without side margins the check moves above the photograph.
        if (c.sides == NONE || c.sides == FOREIGN || c.sides == SHORT) {
            const int32_t y = c.height / 2;
            if (place.left > 0) {
                EXPECT_GT(at(place.left - 1, y), at(place.left - 100 * place.width / 800, y) + 20);
                const int32_t right = place.left + place.width;
                EXPECT_GT(at(right, y), at(right + 100 * place.width / 800 - 1, y) + 20);
            } else {
                EXPECT_GT(at(c.width / 2, place.top - 1), 20);
            }
        }
    }
}

// With the last argument 1, only rows whose distance from the bottom, modulo 32, equals the slice
// (here 5) are filled.
TEST_F(Backdrops, AnInterlacedSliceFillsEveryThirtySecondRowOnly) {
    HeadlessAddResource("BITMAP", "ACTION9", BitmapResource(800, 600, PhotoPixel));
    std::vector<uint8_t> dest(800 * 600, UNTOUCHED);
    EXPECT_EQ(LoadBackdrop(nullptr, dest.data(), 800, 600, "ACTION9", 5, 1), 1);
    for (int32_t y = 0; y < 600; ++y) {
        const bool filled = (599 - y) % 32 == 5;  // rows 594, 562, ..., 18
        for (int32_t x = 0; x < 800; ++x) ASSERT_EQ(dest[y * 800 + x], filled ? PhotoPixel(x, y) : UNTOUCHED) << y;
    }
    EXPECT_EQ(dest[594 * 800], PhotoPixel(0, 594));
    EXPECT_EQ(dest[18 * 800], PhotoPixel(0, 18));

    // All 32 slices make the whole picture; a slice that starts above the buffer begins on it.
    std::vector<uint8_t> sliced(300 * 200, UNTOUCHED), whole(300 * 200, UNTOUCHED);
    // Slices -32..-1 together must rebuild exactly what one whole load writes.
    for (int32_t slice = -32; slice < 0; ++slice) LoadBackdrop(nullptr, sliced.data(), 300, 200, "ACTION9", slice, 1);
    LoadBackdrop(nullptr, whole.data(), 300, 200, "ACTION9", 0, 0);
    EXPECT_EQ(sliced, whole);
}

using Palettes = FrameTest;

// The block starts with four bytes the builder keeps, followed by 256 entries of four bytes. Entry
// 0 is forced black and entry 255 white, both with 0 in their last byte.
TEST_F(Palettes, TheLogicalPaletteHasBlackAndWhiteAtItsEnds) {
    for (int i = 0; i < 256; ++i) SaverState.MasterPalette[i][0] = 200;  // red everywhere
    std::vector<uint8_t> block(LOG_PALETTE_BYTES, 0);
    block[1] = 0x03;
    block[2] = 0x00;
    block[3] = 0x01;
    SaverState.LogPalette = block.data();
    BuildLogPalette();
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 4), (std::vector<uint8_t>{0, 3, 0, 1}));
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 4, block.begin() + 8), (std::vector<uint8_t>{0, 0, 0, 0}));
    // Entry 90 takes red 200 from the master and 90 for green and blue, with 4 in its last byte.
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 4 + 4 * 90, block.begin() + 8 + 4 * 90),
              (std::vector<uint8_t>{200, 90, 90, 4}));
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 4 + 4 * 255, block.begin() + 8 + 4 * 255),
              (std::vector<uint8_t>{255, 255, 255, 0}));
    // The block is a local vector, so the pointer is cleared before that vector goes away.
    SaverState.LogPalette = nullptr;
}

}  // namespace
