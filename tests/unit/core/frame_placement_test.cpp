#include <gtest/gtest.h>

#include "core/frame_placement.h"

namespace {

TEST(FramePlacement, DesignIsScaledByWholePixelsAndCentred) {
    const struct {
        int32_t width;
        int32_t height;
        uint32_t stretch;
        int32_t dpi;
        FramePlacement expected;
    } cases[] = {
        {800, 600, 0, 96, {0, 0, 800, 600}},            // the design's own screen
        {1024, 768, 0, 96, {112, 84, 800, 600}},        // centred
        {1025, 769, 0, 96, {112, 84, 800, 600}},        // an odd margin rounds towards the top left
        {2560, 1440, 0, 144, {880, 420, 800, 600}},     // 150 %: no whole factor above 1
        {3840, 2160, 0, 192, {1120, 480, 1600, 1200}},  // 200 %: twice the design
        {3840, 2160, 0, 191, {1520, 780, 800, 600}},    // just under 200 %
        {3840, 2400, 0, 288, {720, 300, 2400, 1800}},  // 300 %
        {1920, 1080, 0, 192, {560, 240, 800, 600}},     // twice would not fit: once
        {3200, 1200, 0, 288, {800, 0, 1600, 1200}},     // three times would not fit: twice
        {800, 600, 0, 0, {0, 0, 800, 600}},             // no resolution known
        {3840, 2160, 1, 192, {0, 0, 3840, 2160}},       // stretched: the whole client at any resolution
        {152, 112, 1, 96, {0, 0, 152, 112}},            // the preview
    };
    for (const auto& c : cases) {
        const FramePlacement frame = PlaceFrame(c.width, c.height, c.stretch, c.dpi);
        EXPECT_EQ(frame.X, c.expected.X) << c.width << "x" << c.height << " at " << c.dpi;
        EXPECT_EQ(frame.Y, c.expected.Y) << c.width << "x" << c.height << " at " << c.dpi;
        EXPECT_EQ(frame.Width, c.expected.Width) << c.width << "x" << c.height << " at " << c.dpi;
        EXPECT_EQ(frame.Height, c.expected.Height) << c.width << "x" << c.height << " at " << c.dpi;
    }
}

TEST(FramePlacement, DesignScaleFollowsTheResolutionDownToOne) {
    const struct {
        int32_t dpi;
        int32_t scale;
    } cases[] = {{96, 1}, {120, 1}, {144, 1}, {192, 2}, {240, 2}, {288, 3}, {48, 1}, {-96, 1}};
    for (const auto& c : cases) EXPECT_EQ(DesignScale(c.dpi, 8000, 6000), c.scale) << c.dpi;
}

}  // namespace
