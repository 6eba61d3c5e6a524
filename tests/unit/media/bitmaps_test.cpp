// Bitmap resources into top-down buffers, photographs into the backdrop, and the palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/frame_fixture.h"
#include "media/bitmaps.h"
#include "media/resource_builders.h"

namespace {

constexpr uint8_t UNTOUCHED = 0xEE;
constexpr char FIND_FAILED[] = "\nFindResource failed.";

uint8_t PicturePixel(int32_t x, int32_t y) { return static_cast<uint8_t>((x * 7 + y * 13) % 251); }
uint8_t PhotoPixel(int32_t x, int32_t y) { return static_cast<uint8_t>((x + 5 * y) % 256); }

using BitmapLoading = FrameTest;

TEST_F(BitmapLoading, RowsComeOutTopDownAndThePaletteOnRequest) {
    HeadlessAddResource("BITMAP", "TESTPIC", BitmapResource(12, 5, PicturePixel));
    std::vector<uint8_t> dest(12 * 5, UNTOUCHED);
    EXPECT_EQ(LoadBitmapResource(nullptr, dest.data(), 12, 5, "TESTPIC", 0), 1);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 12; ++x) ASSERT_EQ(dest[y * 12 + x], PicturePixel(x, y)) << x << ", " << y;
    }
    EXPECT_EQ(SaverState.MasterPalette[10][0], 10);  // the grey palette is still there

    EXPECT_EQ(LoadBitmapResource(nullptr, dest.data(), 12, 5, "testpic", 1), 1);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(SaverState.MasterPalette[i][0], i / 2);  // red from the table's third byte
        EXPECT_EQ(SaverState.MasterPalette[i][1], 255 - i);
        EXPECT_EQ(SaverState.MasterPalette[i][2], i);
    }
    EXPECT_EQ(HeadlessDebugText(), "");
}

TEST_F(BitmapLoading, TheHeadersOwnSizeSaysWhereTheTableStarts) {
    HeadlessAddResource("BITMAP", "LONGHEAD", BitmapResource(4, 2, PicturePixel, 124));
    std::vector<uint8_t> dest(8, UNTOUCHED);
    EXPECT_EQ(LoadBitmapResource(nullptr, dest.data(), 4, 2, "LONGHEAD", 1), 1);
    EXPECT_EQ(dest[4 + 3], PicturePixel(3, 1));
    EXPECT_EQ(SaverState.MasterPalette[200][2], 200);
}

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
        GreyMasterPalette();
        HeadlessAddResource("BITMAP", "SHORTPIC", c.data);
        std::vector<uint8_t> dest(60, UNTOUCHED);
        EXPECT_EQ(LoadBitmapResource(nullptr, dest.data(), 10, 6, "SHORTPIC", 1), 0);
        for (int32_t y = 0; y < 6; ++y) {
            const bool copied = 5 - y < c.rowsFromBottom;
            for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(dest[y * 10 + x], copied ? PicturePixel(x, y) : UNTOUCHED);
        }
        EXPECT_EQ(SaverState.MasterPalette[7][0], c.palette ? 3 : 7);
        std::vector<uint8_t> backdrop(40, UNTOUCHED);
        EXPECT_EQ(LoadBackdrop(nullptr, backdrop.data(), 8, 5, "SHORTPIC", 0, 0), 0);
    }
}

using Backdrops = FrameTest;

TEST_F(Backdrops, At800By600TheBackdropIsTheStoredPictureFlipped) {
    HeadlessAddResource("BITMAP", "ACTION7", BitmapResource(800, 600, PhotoPixel));
    std::vector<uint8_t> dest(800 * 600, UNTOUCHED);
    EXPECT_EQ(LoadBackdrop(nullptr, dest.data(), 800, 600, "ACTION7", 0, 0), 1);
    for (int32_t y = 0; y < 600; ++y) {
        for (int32_t x = 0; x < 800; ++x) ASSERT_EQ(dest[y * 800 + x], PhotoPixel(x, y)) << x << ", " << y;
    }
}

TEST_F(Backdrops, ScaledBackdropsSampleByTruncation) {
    HeadlessAddResource("BITMAP", "ACTION3", BitmapResource(800, 600, PhotoPixel));
    const struct {
        int32_t width, height;
    } sizes[] = {{1024, 768}, {152, 112}, {1366, 767}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        std::vector<uint8_t> dest(static_cast<size_t>(size.width) * size.height, UNTOUCHED);
        EXPECT_EQ(LoadBackdrop(nullptr, dest.data(), size.width, size.height, "ACTION3", 0, 0), 1);
        for (int32_t r = 0; r < size.height; ++r) {
            // Stored row sy (from the bottom) lands on buffer row height - 1 - r.
            const int32_t sy = r * 600 / size.height;
            for (int32_t c = 0; c < size.width; ++c) {
                const int32_t sx = c * 800 / size.width;
                ASSERT_EQ(dest[static_cast<size_t>(size.height - 1 - r) * size.width + c], PhotoPixel(sx, 599 - sy));
            }
        }
    }
    // At 1024 wide no source column is skipped.
    std::vector<bool> seen(800, false);
    for (int32_t c = 0; c < 1024; ++c) seen[static_cast<size_t>(c * 800 / 1024)] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 800);
}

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
    for (int32_t slice = -32; slice < 0; ++slice) LoadBackdrop(nullptr, sliced.data(), 300, 200, "ACTION9", slice, 1);
    LoadBackdrop(nullptr, whole.data(), 300, 200, "ACTION9", 0, 0);
    EXPECT_EQ(sliced, whole);
}

using Palettes = FrameTest;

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
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 4 + 4 * 90, block.begin() + 8 + 4 * 90),
              (std::vector<uint8_t>{200, 90, 90, 4}));
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 4 + 4 * 255, block.begin() + 8 + 4 * 255),
              (std::vector<uint8_t>{255, 255, 255, 0}));
    SaverState.LogPalette = nullptr;
}

}  // namespace
