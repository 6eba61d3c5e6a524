// The asset tool's FLC encoder against the saver's own player: every frame, the ring frame back
// to the first, and the palette come out exactly as they went in.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/saver_state.h"
#include "draw/frame.h"
#include "media/flic.h"
#include "support/fresh_world.h"
#include "tools/assets/flc.h"

namespace {

struct Animation {
    std::string name;
    int32_t width, height, frames;
    // Pixel of frame f at (x, y).
    std::function<uint8_t(int32_t f, int32_t x, int32_t y)> pixel;
};

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ b * 0x85EBCA77u ^ c * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return h ^ (h >> 13);
}

std::vector<Animation> Animations() {
    return {
        // Noise: literal packets of the longest kind; every later frame is cheaper as a copy.
        {"noise", 300, 20, 4, [](int32_t f, int32_t x, int32_t y) { return static_cast<uint8_t>(Hash(f, x, y)); }},
        // A still picture with a small sprite moving over it: line deltas with skips.
        {"sprite", 120, 60, 6,
         [](int32_t f, int32_t x, int32_t y) {
             bool sprite = x >= 10 + 15 * f && x < 25 + 15 * f && y >= 20 && y < 31;
             return static_cast<uint8_t>(sprite ? 200 + (x + y) % 7 : (x / 8 + y / 8) % 5);
         }},
        // Wide lines: column skips past 255 pixels and runs longer than a packet holds.
        {"wide", 720, 12, 3,
         [](int32_t f, int32_t x, int32_t y) {
             if (f == 0) return static_cast<uint8_t>(1);
             if (x < 4 || (x > 600 && x < 606)) return static_cast<uint8_t>(30 + f + y);
             if (y == 5 && x >= 300) return static_cast<uint8_t>(90 + f);  // a long run
             return static_cast<uint8_t>(1);
         }},
        // Odd width: the last pixel of a line has its own opcode.
        {"odd", 37, 9, 3,
         [](int32_t f, int32_t x, int32_t y) {
             return static_cast<uint8_t>(x == 36 ? 10 * f + y : (x + y + (f == 2 && x % 5 == 0 ? 1 : 0)) % 4);
         }},
        // Nothing moves: empty deltas.
        {"still", 32, 16, 3, [](int32_t, int32_t x, int32_t y) { return static_cast<uint8_t>(x ^ y); }},
    };
}

class FlcRoundTrip : public FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        SaverStateRecord& s = SaverState;
        // Twice the canvas: every logical pixel has physical pixels of its own (at exactly
        // 800 x 600 the canvas tables' rounding leaves a few logical columns without any).
        s.FrameWidth = 2 * LOGICAL_WIDTH;
        s.FrameHeight = 2 * LOGICAL_HEIGHT;
        BuildCanvasTables();
        ASSERT_TRUE(CreateFrameDib(&s.FrameDib));
        s.FrameBuffer = s.FrameDib.Pixels;
    }
    void TearDown() override {
        SaverState.FlicData = nullptr;
        SaverState.FlicSize = 0;
        FreeFrameDib(&SaverState.FrameDib);
        FreshWorld::TearDown();
    }

    // Logical pixels at the canvas's top-left corner that differ from the picture.
    static int32_t Mismatches(const IndexFrame& want, int32_t width, int32_t height) {
        int32_t wrong = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                wrong += SaverState.FrameBuffer[RowStart[y] * SaverState.FrameWidth + ColStart[x]] != want[y * width + x];
        return wrong;
    }
};

TEST_F(FlcRoundTrip, EveryFrameRingAndPaletteComeBackExactly) {
    Palette palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i)};
    for (const Animation& a : Animations()) {
        SCOPED_TRACE(a.name);
        std::vector<IndexFrame> frames(a.frames, IndexFrame(a.width * a.height));
        for (int32_t f = 0; f < a.frames; ++f)
            for (int32_t y = 0; y < a.height; ++y)
                for (int32_t x = 0; x < a.width; ++x) frames[f][y * a.width + x] = a.pixel(f, x, y);
        std::vector<uint8_t> flc = EncodeFlc(a.width, a.height, frames, palette, 70);
        SaverStateRecord& s = SaverState;
        s.FlicData = flc.data();
        s.FlicSize = static_cast<uint32_t>(flc.size());
        s.FlicFrameCount = 0;
        uint32_t offset = 128;
        offset += PlayFlicFrame(offset);  // the prefix entry
        EXPECT_EQ(s.FlicFrameCount, 0);
        for (int32_t f = 0; f < a.frames; ++f) {
            uint32_t size = PlayFlicFrame(offset);
            ASSERT_GT(size, 0u) << "frame " << f;
            offset += size;
            EXPECT_EQ(Mismatches(frames[f], a.width, a.height), 0) << "frame " << f;
        }
        EXPECT_EQ(s.FlicFrameCount, a.frames);
        for (int i = 0; i < 256; ++i) {
            const uint8_t* c = s.FrameDib.ColourTable + 4 * i;
            EXPECT_TRUE(c[2] == palette[i].r && c[1] == palette[i].g && c[0] == palette[i].b) << "colour " << i;
        }
        offset += PlayFlicFrame(offset);  // the ring frame
        EXPECT_EQ(Mismatches(frames[0], a.width, a.height), 0) << "ring frame";
        EXPECT_EQ(offset, flc.size());
        EXPECT_EQ(PlayFlicFrame(offset), 0u);
    }
}

}  // namespace
