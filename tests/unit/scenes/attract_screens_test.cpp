// The attract scene on the screens people have: the photograph fills wide screens without
// stretching (its painted sides, or a mirrored copy where a replaced photograph has none),
// and on big screens the sprites grow by the whole part of the scale and move as far again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "draw/frame.h"
#include "media/bitmaps.h"
#include "media/resource_builders.h"
#include "scenes/attract.h"
#include "support/running_saver.h"

namespace {

// A picture continued past both edges: bands eight columns wide, the seams in the middle of one.
uint8_t Wide(int32_t u, int32_t y) { return static_cast<uint8_t>((u + 324) / 8 % 100 + y / 8 % 100 + 20); }
uint8_t Photo(int32_t x, int32_t y) { return Wide(x, y); }
uint8_t Sides(int32_t x, int32_t y) { return Wide(x < 320 ? x - 320 : x - 320 + 800, y); }

class AttractScreens : public RunningSaver {
protected:
    // Every photograph replaced, as from the resource folder; with sides that continue it or none.
    void ReplacePhotographs(bool withSides) {
        for (int32_t n = 1; n <= 20; ++n) {
            const std::string name = "ACTION" + std::to_string(n);
            HeadlessAddResource("BITMAP", name.c_str(), BitmapResource(800, 600, Photo));
            if (withSides) HeadlessAddResource("BITMAP", (name + "SIDES").c_str(), BitmapResource(640, 600, Sides));
        }
    }
};

enum Pictures { CARRIED, REPLACED_WITH_SIDES, REPLACED_ALONE };

TEST_F(AttractScreens, NoColumnIsBlackOnWideScreens) {
    const struct {
        int32_t width, height;
    } sizes[] = {{1920, 1080}, {2560, 1080}, {3440, 1440}};
    for (const auto& size : sizes) {
        for (Pictures pictures : {CARRIED, REPLACED_WITH_SIDES, REPLACED_ALONE}) {
            SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << " pictures " << pictures);
            TearDown();
            SetUp();
            if (pictures != CARRIED) ReplacePhotographs(pictures == REPLACED_WITH_SIDES);
            WriteSettingsFile(profileDirectory, "Stretch=1\nBalls=0\n");
            ASSERT_NE(Start(size.width, size.height), nullptr);
            const SaverStateRecord& s = SaverState;
            ASSERT_EQ(s.FrameWidth, size.width);
            AttractStep();
            const PhotoPlace place = PlacePhotograph(s.FrameWidth, s.FrameHeight);
            ASSERT_GT(place.left, 0);
            // Above the message strip, every column holds something other than black.
            const int32_t above = s.FrameHeight - 3 * 30;
            for (int32_t x = 0; x < s.FrameWidth; ++x) {
                bool lit = false;
                for (int32_t y = 0; y < above && !lit; ++y) lit = s.FrameBuffer[static_cast<size_t>(y) * s.FrameWidth + x] != 0;
                ASSERT_TRUE(lit) << "column " << x;
            }
            if (pictures == REPLACED_WITH_SIDES) {
                // The side strips show as painted, at the photograph's own scale.
                const int32_t y = s.FrameHeight / 3;
                const int32_t sy = (place.height - 1 - y) * 600 / place.height;
                for (int32_t x : {place.left - 1, place.left / 2, place.left + place.width + place.left / 2}) {
                    const int32_t u = x < place.left ? -((place.left - x) * 800 + place.width - 1) / place.width
                                                     : (x - place.left) * 800 / place.width;
                    EXPECT_EQ(s.BackdropBuffer[static_cast<size_t>(y) * s.FrameWidth + x], Wide(u, 599 - sy)) << x;
                }
            }
        }
    }
}

// Sprites at the whole part of the 4:3 scale: balls and badge twice and three times as big
// on 1440p and 4K as at 800 x 600, and the balls move as much further each step; below a
// whole factor of two (1080p) they stay as they are.
TEST_F(AttractScreens, SpritesGrowAndTravelByTheWholeScale) {
    struct Seen {
        int32_t dx[2], dy[2];
        int32_t badgeHeight;
    };
    const auto look = [&](int32_t width, int32_t height, int32_t balls, Seen* seen) {
        TearDown();
        SetUp();
        WriteSettingsFile(profileDirectory, "Stretch=1\nBalls=" + std::to_string(balls) + "\n");
        ASSERT_NE(Start(width, height), nullptr);
        SaverStateRecord& s = SaverState;
        AttractStep();
        const int32_t scale = std::max(1, std::min(width / 800, height / 600));
        if (balls > 0) {
            // A step moves each ball by its velocity; the front ball is drawn block by block.
            for (int i = 0; i < 2; ++i) {
                const int32_t x = s.BallX[i], y = s.BallY[i];
                AttractStep();
                seen->dx[i] = s.BallX[i] - x;
                seen->dy[i] = s.BallY[i] - y;
            }
            const int32_t front = balls - 1;
            const uint8_t* frame = s.BallAnimImage + 80 * s.BallFrame[front];
            for (int32_t y = scale; y < 80 * scale; ++y) {
                for (int32_t x = 0; x < 80 * scale; ++x) {
                    const uint8_t p = frame[y / scale * 1600 + x / scale];
                    const int32_t fx = s.BallX[front] + x, fy = s.BallY[front] + y;
                    if (p == 250 || fx < 0 || fy < 0 || fx >= width || fy >= height) continue;
                    ASSERT_EQ(s.FrameBuffer[static_cast<size_t>(fy) * width + fx], p) << x << ", " << y;
                }
            }
        } else {
            // Without balls and with the menu down, what differs from the backdrop above the
            // message strip is the badge.
            int32_t top = height, bottom = -1;
            for (int32_t y = 0; y < height - 30 * scale; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    const size_t at = static_cast<size_t>(y) * width + x;
                    if (s.FrameBuffer[at] != s.BackdropBuffer[at]) top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
            seen->badgeHeight = bottom - top + 1;
        }
    };
    Seen small{}, big{};
    look(800, 600, 2, &small);
    look(800, 600, 0, &small);
    ASSERT_GT(small.badgeHeight, 200);
    const struct {
        int32_t width, height, scale;
    } cases[] = {{1920, 1080, 1}, {2560, 1440, 2}, {3840, 2160, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        look(c.width, c.height, 2, &big);
        look(c.width, c.height, 0, &big);
        for (int i = 0; i < 2; ++i) {
            // A bounce may turn a ball on one screen and not on the other: compare speeds.
            EXPECT_EQ(std::abs(big.dx[i]), c.scale * std::abs(small.dx[i])) << i;
            EXPECT_EQ(std::abs(big.dy[i]), c.scale * std::abs(small.dy[i])) << i;
        }
        EXPECT_NEAR(big.badgeHeight, c.scale * small.badgeHeight, c.scale);
    }
}

}  // namespace
