// Ball frames, the badge (scaled and twisting), the menu bar and picture blits: where they
// land, what they leave out, and that they stay inside the frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "draw/frame_fixture.h"
#include "draw/ramps.h"
#include "draw/sprites.h"

namespace {

// The images that SetUp paints start at 10, 20 and 30, so a pixel equal to 3 was not written by a
// drawer.
constexpr uint8_t BACKGROUND = 3;

class Sprites : public FrameTest {
protected:
    // Each image gets a position-dependent pattern, so a pixel copied from the wrong place shows a
    // different value.
    void SetUp() override {
        FrameTest::SetUp();
        SaverStateRecord& s = SaverState;
        for (int32_t r = 0; r < BALLANIM_HEIGHT; ++r) {
            for (int32_t c = 0; c < BALLANIM_WIDTH; ++c) {
                s.BallAnimImage[r * BALLANIM_WIDTH + c] = static_cast<uint8_t>(10 + (r * 7 + c) % 200);
            }
        }
        for (int32_t i = 0; i < BADGE_SIZE * BADGE_SIZE; ++i) s.BadgeImage[i] = static_cast<uint8_t>(20 + i % 199);
        for (int32_t i = 0; i < MENU_WIDTH * MENU_HEIGHT; ++i) s.MenuImage[i] = static_cast<uint8_t>(30 + i % 150);
    }
};

// An 80-wide ball at x 760 keeps 40 logical columns. One at y -20 loses its top 20 rows. One at
// (-79, 599) keeps a single column of a single row.
TEST_F(Sprites, BallsAreClippedAtTheCanvasEdges) {
    MakeFrame(800, 600);
    const struct {
        int32_t x, y, frame;
        int32_t firstColumn, columns, firstRow, rows;
    } cases[] = {{760, 100, 3, 0, 40, 0, 80}, {200, -20, 19, 0, 80, 20, 60}, {-79, 599, 0, 79, 1, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball at " << c.x << ", " << c.y);
        ClearFrame(BACKGROUND);
        DrawBall(c.x, c.y, c.frame);
        int64_t drawn = 0;
        for (int32_t y = 0; y < 600; ++y) {
            for (int32_t x = 0; x < 800; ++x) drawn += Pixel(x, y) != BACKGROUND;
        }
        // At 800 wide some logical columns have no physical pixel and the next one has two.
        int64_t physicalColumns = 0;
        // The expected count is the sum of ColWidth over the visible logical columns, times the
        // visible rows.
        for (int32_t col = c.firstColumn; col < c.firstColumn + c.columns; ++col) physicalColumns += ColWidth[c.x + col];
        EXPECT_EQ(drawn, physicalColumns * c.rows);
        for (int32_t r = c.firstRow; r < c.firstRow + c.rows; ++r) {
            for (int32_t col = c.firstColumn; col < c.firstColumn + c.columns; ++col) {
                if (ColWidth[c.x + col] == 0) continue;
                // Frame f's column col is source column 80 f + col of the strip, which holds the
                // frames side by side.
                ASSERT_EQ(Pixel(ColStart[c.x + col], c.y + r),
                          SaverState.BallAnimImage[r * BALLANIM_WIDTH + 80 * c.frame + col]);
            }
        }
    }
}

// The small ball is 40 by 40 and comes from frame 5 (source column 400). Logical pixel (c, r)
// shows source (2c, 2r).
TEST_F(Sprites, SmallBallTakesEverySecondPixelOfEverySecondRow) {
    MakeFrame(800, 600);
    ClearFrame(BACKGROUND);
    DrawBallSmall(300, 100, 5);  // logical columns 300..339 are one physical column each
    for (int32_t r = 0; r < 40; ++r) {
        for (int32_t c = 0; c < 40; ++c) {
            // The row offset 2 r * BALLANIM_WIDTH skips every second source row.
            ASSERT_EQ(Pixel(300 + c, 100 + r), SaverState.BallAnimImage[2 * r * BALLANIM_WIDTH + 400 + 2 * c]);
        }
    }
    // These are one past the small ball's right and bottom edges, so both must stay background.
    EXPECT_EQ(Pixel(340, 100), BACKGROUND);
    EXPECT_EQ(Pixel(300, 140), BACKGROUND);
}

// The key colour is planted at each image's first pixel and at the ball's (2,2). For keyed blits,
// the whole picture is key-coloured.
TEST_F(Sprites, KeyColourIsLeftOutByKeyedDrawersAndCopiedByOpaqueOnes) {
    MakeFrame(800, 600);
    SaverStateRecord& s = SaverState;
    std::vector<uint8_t> picture(16 * 4, KEY_COLOUR);
    // DrawBallSmall shows source (2,2) at (11,11), because it takes every second pixel.
    s.BallAnimImage[0] = s.BallAnimImage[2 * BALLANIM_WIDTH + 2] = KEY_COLOUR;  // frame 0, (0,0) and (2,2)
    s.BadgeImage[0] = KEY_COLOUR;
    s.MenuImage[0] = KEY_COLOUR;
    const struct {
        const char* name;
        std::function<void()> draw;
        int32_t x, y;  // physical pixel showing the key-coloured source pixel
        bool copied;
    } cases[] = {
        {"DrawBall", [] { DrawBall(10, 10, 0); }, 10, 10, false},
        {"DrawBallSmall", [] { DrawBallSmall(10, 10, 0); }, 11, 11, false},
        {"DrawBadgeScaled", [] { DrawBadgeScaled(10, 10, 256, 256); }, 10, 10, false},
        {"DrawBadgeTwisted", [] { DrawBadgeTwisted(10, 10, 1, 1, 0, 4); }, 10, 10, false},
        {"keyed BlitImage", [&] { BlitImage(picture.data(), 10, 10, 16, 4, 1); }, 12, 12, false},
        {"DrawMenuBar", [] { DrawMenuBar(MENU_BAR_TOP); }, 0, 529, true},
        {"opaque BlitImage", [&] { BlitImage(picture.data(), 10, 10, 16, 4, 0); }, 12, 12, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame(BACKGROUND);
        c.draw();
        // Keyed drawers must leave the background under a key pixel, while opaque ones write the
        // key colour itself.
        EXPECT_EQ(Pixel(c.x, c.y), c.copied ? KEY_COLOUR : BACKGROUND);
    }
}

// Physical row 1058 is logical row 529, the menu's top. Physical (1599,1199) is the menu's row 70,
// column 799.
TEST_F(Sprites, MenuBarAndBlitsLandOnTheirLogicalPlaces) {
    MakeFrame(1600, 1200);  // every logical pixel is 2 x 2
    ClearFrame(BACKGROUND);
    DrawMenuBar(MENU_BAR_TOP);
    EXPECT_EQ(Pixel(0, 1057), BACKGROUND);
    EXPECT_EQ(Pixel(0, 1058), SaverState.MenuImage[0]);
    EXPECT_EQ(Pixel(1599, 1199), SaverState.MenuImage[70 * 800 + 799]);
    const uint8_t picture[6] = {1, 2, 3, 4, 5, 6};  // 3 x 2
    // Picture row -1 falls above the canvas, so its row 1 (4, 5, 6) lands on logical row 0.
    // Logical column 800 is cut off.
    BlitImage(picture, 798, -1, 3, 2, 0);  // only (798, 0) and (799, 0) are on the canvas
    // Logical (798,0) covers physical 1596..1597, so this is picture value 4, and (799,0) covers
    // physical 1599 with value 5. Physical 1595 belongs to logical 797, left of the blit.
    EXPECT_EQ(Pixel(1596, 0), 4);
    EXPECT_EQ(Pixel(1599, 1), 5);
    EXPECT_EQ(Pixel(1595, 0), BACKGROUND);
}

// Cases cover unscaled, shrunk, clipped at the right and bottom, clipped at the left and top, and
// enlarged past 256.
TEST_F(Sprites, ScaledBadgeSamplesByTruncationAndClips) {
    MakeFrame(800, 600);
    const struct {
        int32_t x, y, w, h;
    } cases[] = {{10, 10, 256, 256}, {300, 200, 128, 64}, {700, 500, 256, 256}, {-50, -70, 200, 300}, {5, 5, 300, 260}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.w << " x " << c.h);
        ClearFrame(BACKGROUND);
        DrawBadgeScaled(c.x, c.y, c.w, c.h);
        for (int32_t py = 0; py < 600; ++py) {
            for (int32_t px = 0; px < 800; ++px) {
                const int32_t r = py - c.y, col = px - c.x;
                uint8_t expected = BACKGROUND;
                if (r >= 0 && r < c.h && col >= 0 && col < c.w) {
                    // The source row and column are r / h * 256 and col / w * 256, truncated. With
                    // w = 128, physical column 1 samples badge column 2, as the final check shows.
                    const auto sr = static_cast<int32_t>(static_cast<double>(r) / c.h * 256.0);
                    const auto sc = static_cast<int32_t>(static_cast<double>(col) / c.w * 256.0);
                    expected = SaverState.BadgeImage[sr * 256 + sc];
                }
                ASSERT_EQ(Pixel(px, py), expected) << px << ", " << py;
            }
        }
    }
    ClearFrame(BACKGROUND);
    DrawBadgeScaled(0, 0, 128, 256);
    EXPECT_EQ(Pixel(1, 0), SaverState.BadgeImage[2]);
}

// The cases cover clipping at every edge, a divisor of 3 on a preview-sized frame, a start past
// 255, a period of 0, and scales 2 and 3 on large frames.
TEST_F(Sprites, TwistedBadgeTurnsItsBandsAndClips) {
    const struct {
        int32_t frameWidth, frameHeight, x, y, scale, divisor, start, period;
    } cases[] = {{800, 600, 100, 50, 1, 1, 0, 4},     {800, 600, -100, -30, 1, 1, 200, 68},
                 {800, 600, 700, 550, 1, 1, 37, 5},   {152, 112, 30, 20, 1, 3, 128, 4},
                 {152, 112, 100, 90, 1, 3, 255, 36},  {800, 600, 10, 10, 1, 1, 300, 0},
                 {1600, 1200, -100, -30, 2, 1, 200, 68}, {3840, 2160, 3400, 1900, 3, 1, 37, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " scale " << c.scale << " divisor " << c.divisor << " start " << c.start
                                        << " period " << c.period);
        // Each case makes its own frame, so the state is reset and rebuilt before MakeFrame.
        ResetSaverState();
        SetUp();
        MakeFrame(c.frameWidth, c.frameHeight);
        ClearFrame(BACKGROUND);
        DrawBadgeTwisted(c.x, c.y, c.scale, c.divisor, c.start, c.period);

        // The rule written out; a period below 1 counts as 1 and the start is taken mod 256.
        std::vector<uint8_t> expected(static_cast<size_t>(c.frameWidth) * c.frameHeight, BACKGROUND);
        const int32_t period = c.period < 1 ? 1 : c.period;
        int32_t k = c.start % 256;
        for (int32_t r = 0; r < 256; ++r) {
            for (int32_t col = 0; col < 256; ++col) {
                const uint8_t p = SaverState.BadgeImage[r * 256 + col];
                if (p == KEY_COLOUR) continue;
                // Each badge pixel is a scale x scale block.
                for (int32_t dy = 0; dy < c.scale; ++dy) {
                    for (int32_t dx = 0; dx < c.scale; ++dx) {
                        // The column passes through spin row k and is then scaled by scale /
                        // divisor in integer arithmetic. With divisor 3, spin column 4 lands 1
                        // pixel right.
                        const int32_t px = c.x + SpinTable[k][col] * c.scale / c.divisor + dx;
                        const int32_t py = c.y + r * c.scale / c.divisor + dy;
                        if (px < 0 || py < 0 || px >= c.frameWidth || py >= c.frameHeight) continue;
                        expected[static_cast<size_t>(py) * c.frameWidth + px] = p;
                    }
                }
            }
            // The angle advances after the row is drawn whenever r is a multiple of period. With
            // period 4, row 0 uses start and rows 1..4 use start + 1.
            if (r % period == 0) k = (k + 1) % 256;
        }
        ASSERT_EQ(std::vector<uint8_t>(SaverState.FrameBuffer, SaverState.FrameBuffer + expected.size()), expected);
        // The block and the logical palette are released by hand before the next case's reset.
        FreeFrameDib(&SaverState.FrameDib);
        std::free(SaverState.LogPalette);
        SaverState.LogPalette = nullptr;
    }
}

TEST_F(Sprites, TwistedBadgeFaceOnIsACopyOfItsFirstRow) {
    MakeFrame(800, 600);
    ClearFrame(BACKGROUND);
    DrawBadgeTwisted(100, 100, 1, 1, 0, 300);  // row 0 at angle 0, every later row at angle 1
    for (int32_t c = 0; c < 256; ++c) ASSERT_EQ(Pixel(100 + c, 100), SaverState.BadgeImage[c]);
    ClearFrame(BACKGROUND);
    DrawBadgeTwisted(100, 100, 1, 1, 64, 300);  // edge-on: every column of row 0 on column 128
    // Later columns overwrite earlier ones on column 128, so the last badge column shows.
    EXPECT_EQ(Pixel(228, 100), SaverState.BadgeImage[255]);
    EXPECT_EQ(Pixel(227, 100), BACKGROUND);
}

}  // namespace
