// Colour ramps, the noise and spin tables, and the textured panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "draw/frame_fixture.h"
#include "draw/ramps.h"

namespace {

using DrawTables = FrameTest;

// BuildNoiseTable fills NoiseTable. The first eight values are pinned here because later tests
// work out pixels by hand from them. Every value must stay within -26..25.
TEST_F(DrawTables, NoiseStartsAsDesignedAndStaysInRange) {
    BuildNoiseTable();
    EXPECT_EQ(std::vector<int32_t>(NoiseTable, NoiseTable + 8), (std::vector<int32_t>{-2, 1, 14, -24, 16, -11, 17, -13}));
    for (int32_t v : NoiseTable) {
        EXPECT_GE(v, -26);
        EXPECT_LE(v, 25);
    }
}

// The row index is the spin angle and the column index is the badge column. Row 0 leaves each
// column in place (face-on). Row 64 puts every column on 128 (edge-on). Row 128 mirrors column k
// to about 256 - k.
TEST_F(DrawTables, SpinRowsFaceOnEdgeOnAndMirrored) {
    BuildSpinTable();
    for (int32_t k = 0; k < 256; ++k) {
        EXPECT_EQ(SpinTable[0][k], k);
        EXPECT_EQ(SpinTable[64][k], 128);
        EXPECT_NEAR(SpinTable[128][k], 256 - k, 1);
    }
    // The mirrored row's first entries are pinned exactly. Column 0 lands on 255, not 256, and
    // column 2 lands on 254.
    EXPECT_EQ(SpinTable[128][0], 255);
    EXPECT_EQ(SpinTable[128][1], 255);
    EXPECT_EQ(SpinTable[128][2], 254);
    // A quarter turn the other way is edge-on too, every row stays in 0..256.
    EXPECT_EQ(SpinTable[192][17], 128);
    // DrawBadgeTwisted adds these values to the badge's x, so every row is checked, not only the
    // four sampled angles.
    for (const auto& row : SpinTable) {
        for (int32_t v : row) {
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 256);
        }
    }
}

using ColourRamps = FrameTest;

// Writes a MasterPalette entry as red, green, blue, in that order. This plants distinct colours
// into the fixture's grey palette, where entry i is (i, i, i).
void SetEntry(int index, uint8_t r, uint8_t g, uint8_t b) {
    SaverState.MasterPalette[index][0] = r;
    SaverState.MasterPalette[index][1] = g;
    SaverState.MasterPalette[index][2] = b;
}

// Inner steps are start + (end - start) * i / (count - 1), truncated toward the start. For
// 0x0A0A0A down to 0 in four steps, step 1 is 10 - 3.33, which gives 7, not 6.
TEST_F(ColourRamps, EachStepTakesTheNearestEntryAndTiesGoHigh) {
    const struct {
        const char* name;
        uint32_t start, end;
        int32_t count, tolerance;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"grey ramp meets every grey", 0x000000, 0x0F0F0F, 16, 256,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"a colour to itself", 0x050505, 0x050505, 4, 256, {5, 5, 5, 5}},
        {"steps truncate toward the start", 0x000000, 0x0A0A0A, 4, 256, {0, 3, 6, 10}},
        {"downward steps truncate toward the start", 0x0A0A0A, 0x000000, 4, 256, {10, 7, 4, 0}},
        {"one step is the start colour", 0x101010, 0x202020, 1, 256, {16}},
        {"red is the low byte", 0x0000FF, 0x0000FF, 1, 256, {200}},
    };
    // Entry 200 becomes pure red. The last case then only matches if the low byte of 0x0000FF is
    // read as red, because no grey is as near.
    SetEntry(200, 255, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ColourRamp ramp;
        BuildColourRamp(&ramp, c.start, c.end, c.count, c.tolerance);
        // A count of 1 yields only the start colour, with no division by count - 1 showing in the
        // result.
        ASSERT_EQ(ramp.Count, c.expected.size());
        EXPECT_EQ(std::vector<uint8_t>(ramp.Entries, ramp.Entries + ramp.Count), c.expected);
    }
}

// The distances in these comments are sums of the three channel differences. For example,
// (100,0,0) against (50,50,0) is 50 + 50 = 100. Every other entry is white, and white is hundreds
// away from any of these colours.
TEST_F(ColourRamps, TiesGoToTheHigherIndexAndFarStepsRepeatTheLastInside) {
    for (int i = 0; i < 256; ++i) SetEntry(i, 255, 255, 255);
    SetEntry(10, 100, 0, 0);
    SetEntry(20, 0, 100, 0);  // both 100 away from (50, 50, 0)... and from each end
    SetEntry(30, 50, 50, 0);
    ColourRamp ramp;
    // Each step here matches an entry exactly: the start matches 10, the middle matches 30 and the
    // end matches 20.
    BuildColourRamp(&ramp, 0x000064, 0x006400, 3, 256);  // (100,0,0) -> (50,50,0) -> (0,100,0)
    EXPECT_EQ(std::vector<uint8_t>(ramp.Entries, ramp.Entries + 3), (std::vector<uint8_t>{10, 30, 20}));

    SetEntry(30, 255, 255, 255);
    BuildColourRamp(&ramp, 0x000032, 0x000032, 1, 256);  // (50,0,0): 10 and 20 are 50 and 150 away
    EXPECT_EQ(ramp.Entries[0], 10);
    // Entry 20 is now black, so (50,0,0) is 50 from black and 50 from entry 10. The tie takes the
    // higher index, 20.
    SetEntry(20, 0, 0, 0);  // now (50,0,0) is 50 from both 10 and 20
    BuildColourRamp(&ramp, 0x000032, 0x000032, 1, 256);
    EXPECT_EQ(ramp.Entries[0], 20);

    // With a tight tolerance an inside step that finds nothing near repeats the one before;
    // the two ends always take the nearest.
    BuildColourRamp(&ramp, 0x000064, 0x006400, 3, 10);  // the middle (50,50,0) is 100 from anything
    // The start still hits entry 10 exactly. The end (0,100,0) is nearest to the black entry 20,
    // at 100 away. The middle has nothing within 10, so it repeats 10.
    EXPECT_EQ(std::vector<uint8_t>(ramp.Entries, ramp.Entries + 3), (std::vector<uint8_t>{10, 10, 20}));
}

using RampPanels = FrameTest;

// The panel rule written out per pixel.
uint8_t PanelPixel(const ColourRamp& ramp, int32_t w, int32_t h, int32_t r, int32_t c, bool notched, bool* drawn) {
    // The step is Count / (h - 1), rounded to float. It is added once per row rather than
    // multiplied, so the shade carries the rounding of a running sum.
    const float step = static_cast<float>(static_cast<double>(ramp.Count) / (h - 1));
    double shade = 0.0;
    for (int32_t i = 0; i < r; ++i) shade += step;
    // Noise is indexed 99 per row plus the column. Row 1, column 0 reads NoiseTable[99].
    int32_t n = 99 * r + c;
    *drawn = true;
    // In the notched part, rows up to 0.62 h draw only columns from 0.26 w to below 0.74 w. The
    // noise index counts only drawn columns, so the first drawn column of row r reads 99 r.
    if (notched && r <= 0.62 * h) {
        *drawn = c >= 0.26 * w && c < 0.74 * w;
        n = 99 * r;
        for (int32_t i = 0; i < c; ++i) n += i >= 0.26 * w && i < 0.74 * w;
    }
    // The noise plus shade is truncated and clamped to 0..Count-1. Negative noise on the top row
    // therefore takes entry 0.
    const auto v = static_cast<int32_t>(NoiseTable[n % 317] + shade);
    return ramp.Entries[std::clamp(v, 0, static_cast<int32_t>(ramp.Count) - 1)];
}

// The ramp entries are 100..163, so background 1 can only mean undrawn. Several panels hang off
// the frame's edges to check clipping.
TEST_F(RampPanels, PixelsFollowTheRuleAndStayInsideTheFrame) {
    MakeFrame(320, 200);
    ColourRamp ramp;
    ramp.Count = 64;
    for (int i = 0; i < 64; ++i) ramp.Entries[i] = static_cast<uint8_t>(100 + i);
    const struct {
        int32_t x, y, w, h;
        bool notched;
    } panels[] = {{0, 0, 320, 200, false}, {10, 20, 50, 2, false}, {-40, -30, 400, 100, false},
                  {300, 150, 90, 90, true}, {5, 5, 100, 100, true},  {-20, 190, 40, 30, true}};
    for (const auto& p : panels) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y << ", " << p.w << " x " << p.h);
        ClearFrame(1);
        (p.notched ? FillRampPanelNotched : FillRampPanel)(p.x, p.y, p.w, p.h, ramp);
        for (int32_t py = 0; py < 200; ++py) {
            for (int32_t px = 0; px < 320; ++px) {
                const int32_t r = py - p.y, c = px - p.x;
                // This starts as the panel rectangle. PanelPixel may clear it for pixels cut away
                // by the notch.
                bool drawn = r >= 0 && r < p.h && c >= 0 && c < p.w;
                uint8_t expected = 1;
                if (drawn) {
                    const uint8_t colour = PanelPixel(ramp, p.w, p.h, r, c, p.notched, &drawn);
                    if (drawn) expected = colour;
                }
                ASSERT_EQ(Pixel(px, py), expected) << "at " << px << ", " << py;
            }
        }
    }
    // A few pixels by hand, from the noise's first values -2, 1, 14, -24 on a panel's top row
    // (no shade yet; below zero takes the first entry). The notched panel's top row starts at
    // column 26 of its 100 and its noise counts from there.
    const struct {
        bool notched;
        int32_t column;
        uint8_t expected;
    } pixels[] = {{false, 0, 100}, {false, 1, 101}, {false, 2, 114}, {false, 3, 100},
                  {true, 25, 1},   {true, 26, 100}, {true, 27, 101}, {true, 28, 114}};
    // On the plain panel, column 3's noise of -24 clamps to entry 0 (100). On the notched panel,
    // column 25 lies left of the notch and stays 1, and column 26 reads noise index 0 (-2), which
    // gives 100.
    for (const auto& p : pixels) {
        ClearFrame(1);
        (p.notched ? FillRampPanelNotched : FillRampPanel)(5, 5, 100, 100, ramp);
        EXPECT_EQ(Pixel(5 + p.column, 5), p.expected) << (p.notched ? "notched, column " : "column ") << p.column;
    }
}

// With h = 2 the step is 256 / 1 = 256. Row 1's shade is noise + 256, clamped to 255, so only
// negative noise shows there, as 256 + noise.
TEST_F(RampPanels, TwoRowsRunFromTheFirstEntriesToTheLast) {
    MakeFrame(800, 600);
    ColourRamp ramp;
    ramp.Count = 256;
    for (int i = 0; i < 256; ++i) ramp.Entries[i] = static_cast<uint8_t>(i);
    ClearFrame(0);
    FillRampPanel(0, 0, 400, 2, ramp);
    // By hand from the noise's first values: the first row is the noise, clamped at zero.
    const uint8_t firstRow[] = {0, 1, 14, 0, 16, 0, 17, 0};
    for (int32_t c = 0; c < 8; ++c) EXPECT_EQ(Pixel(c, 0), firstRow[c]) << c;
    for (int32_t c = 0; c < 400; ++c) {
        const int32_t top = NoiseTable[c % 317];
        const int32_t bottom = NoiseTable[(99 + c) % 317];
        EXPECT_EQ(Pixel(c, 0), std::max(top, 0));
        EXPECT_EQ(Pixel(c, 1), bottom < 0 ? 256 + bottom : 255);
    }
}

// Two panels of equal size at different places must hold identical bytes, so the texture depends
// only on the position inside the panel.
TEST_F(RampPanels, SameSizeSameTextureAndTheNotchIsAnInvertedT) {
    MakeFrame(800, 600);
    ClearFrame(0);
    FillRampPanel(0, 0, 120, 90, RampBackdrop);
    FillRampPanel(400, 300, 120, 90, RampBackdrop);
    for (int32_t r = 0; r < 90; ++r) {
        ASSERT_TRUE(std::equal(SaverState.FrameBuffer + r * 800, SaverState.FrameBuffer + r * 800 + 120,
                               SaverState.FrameBuffer + (300 + r) * 800 + 400));
    }

    ClearFrame(0);
    // A one-entry ramp paints every drawn pixel 7, so only the notch's shape is tested. Rows 0..62
    // are drawn at columns 26..73 only, and from row 63 on the full width is drawn.
    ColourRamp one;
    one.Count = 1;
    one.Entries[0] = 7;
    FillRampPanelNotched(100, 100, 100, 100, one);
    for (int32_t r = 0; r < 100; ++r) {
        for (int32_t c = 0; c < 100; ++c) {
            const bool inside = r >= 63 || (c >= 26 && c <= 73);
            ASSERT_EQ(Pixel(100 + c, 100 + r), inside ? 7 : 0) << r << ", " << c;
        }
    }
}

// After MakeFrame the four ramps hold these counts. Only their end entries are compared, against
// the grey palette.
TEST_F(RampPanels, InitDrawTablesBuildsTheFourRampsFromThePalette) {
    MakeFrame(800, 600);
    const struct {
        const ColourRamp* ramp;
        uint32_t count;
        uint8_t first, last;  // grey palette: the grey nearest a colour is its middle component
    } ramps[] = {{&RampBackdrop, 256, 247, 0}, {&RampPanel, 256, 255, 70},
                 {&RampLight, 64, 168, 143},   {&RampMid, 128, 173, 74}};
    for (const auto& r : ramps) {
        EXPECT_EQ(r.ramp->Count, r.count);
        EXPECT_EQ(r.ramp->Entries[0], r.first);
        EXPECT_EQ(r.ramp->Entries[r.count - 1], r.last);
    }
}

}  // namespace
