// The frame block's layout and getting the frame onto the window: the paced dissolve through
// the memory DC, the direct presents, and frames whose width is not a multiple of 4.
#include <gtest/gtest.h>

#include <cstring>

#include "draw/frame_fixture.h"

namespace {

uint32_t Grey(uint8_t i) { return i == 255 ? 0xFFFFFF : i * 0x010101u; }

template <typename T>
T At(const uint8_t* block, size_t offset) {
    T value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

class Presenting : public FrameTest {
protected:
    // A frame whose pixel (x, y) is (x + 3 y) mod 250 + 1 (never 0, never 255).
    static void PaintPattern() {
        const SaverStateRecord& s = SaverState;
        for (int32_t y = 0; y < s.FrameHeight; ++y) {
            for (int32_t x = 0; x < s.FrameWidth; ++x) {
                s.FrameBuffer[static_cast<size_t>(y) * s.FrameWidth + x] = static_cast<uint8_t>((x + 3 * y) % 250 + 1);
            }
        }
    }
    static uint32_t PatternAt(int32_t x, int32_t y) { return Grey(static_cast<uint8_t>((x + 3 * y) % 250 + 1)); }

    // Whether window pixel (FrameX + x, FrameY + y) shows the pattern, for every frame pixel
    // inside the rectangle, and black everywhere else in the window.
    static void ExpectShown(HostWindow window, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        const SaverStateRecord& s = SaverState;
        for (int32_t wy = 0; wy < s.ClientHeight; ++wy) {
            for (int32_t wx = 0; wx < s.ClientWidth; ++wx) {
                const int32_t x = wx - s.FrameX, y = wy - s.FrameY;
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                ASSERT_EQ(HeadlessWindowPixel(window, wx, wy), inside ? PatternAt(x, y) : 0u)
                    << "window pixel " << wx << ", " << wy;
            }
        }
    }
};

TEST_F(Presenting, TheBlockIsABitmapFileImageWithThePaletteAsColourTable) {
    MakeFrame(800, 600);
    const FrameDibRecord& dib = SaverState.FrameDib;
    const uint8_t* block = dib.Block;
    EXPECT_EQ(At<uint16_t>(block, 0), 0x4D42);
    EXPECT_EQ(At<uint32_t>(block, 2), 1078u + 800u * 600u);
    EXPECT_EQ(At<uint32_t>(block, 6), 0u);
    EXPECT_EQ(At<uint32_t>(block, 10), 1078u);
    EXPECT_EQ(At<uint32_t>(block, 14), 40u);
    EXPECT_EQ(At<int32_t>(block, 18), 800);
    EXPECT_EQ(At<int32_t>(block, 22), -600);
    EXPECT_EQ(At<uint16_t>(block, 26), 1);
    EXPECT_EQ(At<uint16_t>(block, 28), 8);
    for (size_t i = 30; i < 54; ++i) ASSERT_EQ(block[i], 0) << i;
    EXPECT_EQ(dib.FileHeader, block);
    EXPECT_EQ(dib.InfoHeader, block + 14);
    EXPECT_EQ(dib.BitmapInfo, static_cast<const void*>(block + 14));
    EXPECT_EQ(dib.ColourTable, block + 54);
    EXPECT_EQ(dib.Pixels, block + 1078);
    EXPECT_EQ(SaverState.FrameBuffer, dib.Pixels);
    // Blue, green, red, 0 from the logical palette: black at 0, white at 255.
    EXPECT_EQ(At<uint32_t>(dib.ColourTable, 0), 0u);
    EXPECT_EQ(At<uint32_t>(dib.ColourTable, 4 * 100), 0x646464u);
    EXPECT_EQ(At<uint32_t>(dib.ColourTable, 4 * 255), 0xFFFFFFu);
    for (size_t i = 0; i < 800u * 600u; ++i) ASSERT_EQ(dib.Pixels[i], 0);

    FreeFrameDib(&SaverState.FrameDib);
    EXPECT_EQ(SaverState.FrameDib.Block, nullptr);
    EXPECT_EQ(SaverState.FrameDib.Pixels, nullptr);
    EXPECT_EQ(SaverState.FrameBuffer, nullptr);
}

TEST_F(Presenting, DissolveShowsTheFrameAndTakesTwoMillisecondsPerThreeRows) {
    const struct {
        int32_t frameWidth, frameHeight, clientWidth, clientHeight;
        int32_t firstRow, lastRow, x, width;
        uint32_t atLeastMs;
        int32_t shownLeft, shownTop, shownRight, shownBottom;
    } cases[] = {
        {800, 600, 800, 600, 0, 600, 0, 800, 400, 0, 0, 800, 600},
        {800, 600, 1024, 768, 0, 600, 0, 800, 400, 0, 0, 800, 600},  // centred at 112, 84
        {800, 600, 800, 600, 0, 491, 0, 800, 400, 0, 0, 800, 492},   // the bottom left as it was
        {800, 600, 800, 600, 300, 10, 0, 800, 400, 0, 0, 0, 0},      // nothing, in the full time
        {800, 600, 800, 600, 0, 600, 100, 50, 400, 100, 0, 150, 600},
        {1050, 1050, 1050, 1050, 0, 1050, 0, 1050, 400, 0, 0, 1050, 1050},
        {803, 601, 803, 601, 0, 601, 0, 803, 400, 0, 0, 803, 601},  // rows not a multiple of 4 apart
        {152, 112, 152, 112, 0, 112, 0, 152, 76, 0, 0, 152, 112},   // a preview: three rows a group
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << " x " << c.frameHeight << " rows " << c.firstRow << ".."
                                        << c.lastRow << " columns " << c.x << " + " << c.width);
        TearDown();
        SetUp();
        MakeFrame(c.frameWidth, c.frameHeight);
        const HostWindow window = MakeWindowAndDCs(c.clientWidth, c.clientHeight);
        PaintPattern();
        const uint32_t start = HostTimeGetTime();
        PresentFrame(c.firstRow, c.lastRow, c.x, c.width, 1);
        EXPECT_GE(HostTimeGetTime() - start, c.atLeastMs);
        ExpectShown(window, c.shownLeft, c.shownTop, c.shownRight, c.shownBottom);
    }
}

// A page turn takes the time of a 600-row dissolve on any taller screen: the rows per group
// grow with the height, the groups stay 200.
TEST_F(Presenting, DissolveTakesTheSameTimeAtEveryHeight) {
    const int32_t heights[] = {600, 1080, 2160};
    uint32_t designMs = 0;
    for (const int32_t height : heights) {
        SCOPED_TRACE(testing::Message() << "height " << height);
        TearDown();
        SetUp();
        MakeFrame(320, height);
        const HostWindow window = MakeWindowAndDCs(320, height);
        PaintPattern();
        const uint32_t start = HostTimeGetTime();
        PresentFrame(0, height, 0, 320, 1);
        const uint32_t took = HostTimeGetTime() - start;
        if (height == 600) designMs = took;
        EXPECT_GE(took, 400u);
        EXPECT_LE(took > designMs ? took - designMs : designMs - took, PRESENT_GROUP_MS) << took << " ms";
        ExpectShown(window, 0, 0, 320, height);
    }
}

TEST_F(Presenting, WithoutRefreshTheMemoryDCsPictureIsShown) {
    MakeFrame(800, 600);
    const HostWindow window = MakeWindowAndDCs(800, 600);
    PaintPattern();
    RefreshFrameBitmap();
    ClearFrame(0);  // drawn after the refresh: not shown by a present without one
    PresentFrame(0, 600, 0, 800, 0);
    ExpectShown(window, 0, 0, 800, 600);
}

TEST_F(Presenting, DirectPresentsShowTheFrameOrOneRectangleAtOnce) {
    const struct {
        int32_t frameWidth, frameHeight, clientWidth, clientHeight;
        bool whole;
        int32_t x, y, w, h;
        int32_t shownLeft, shownTop, shownRight, shownBottom;
    } cases[] = {
        {800, 600, 1024, 768, true, 0, 0, 0, 0, 0, 0, 800, 600},
        {803, 601, 803, 601, true, 0, 0, 0, 0, 0, 0, 803, 601},
        {150, 113, 150, 113, true, 0, 0, 0, 0, 0, 0, 150, 113},
        {800, 600, 1024, 768, false, 30, 40, 100, 50, 30, 40, 130, 90},
        {801, 599, 801, 599, false, 700, 500, 300, 300, 700, 500, 801, 599},
        {800, 600, 800, 600, false, -20, -10, 40, 30, 0, 0, 20, 20},
        {800, 600, 800, 600, false, 900, 0, 40, 30, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << " x " << c.frameHeight << (c.whole ? " whole" : " part"));
        TearDown();
        SetUp();
        MakeFrame(c.frameWidth, c.frameHeight);
        const HostWindow window = MakeWindowAndDCs(c.clientWidth, c.clientHeight);
        PaintPattern();
        const uint32_t start = HostTimeGetTime();
        if (c.whole) {
            PresentFrameDirect();
        } else {
            PresentFrameRect(c.x, c.y, c.w, c.h);
        }
        EXPECT_EQ(HostTimeGetTime(), start);
        ExpectShown(window, c.shownLeft, c.shownTop, c.shownRight, c.shownBottom);
    }
}

}  // namespace
