// The logical canvas on frames of every size: the four tables, the single-pixel rule, the row
// writers built on it, and the dissolve order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "draw/frame.h"
#include "draw/frame_fixture.h"
#include "draw/sprites.h"
#include "media/flic.h"
#include "media/resource_builders.h"

namespace {

// The mapping written out from its definition, independently of the tables: logical column x
// starts at the physical column p with p x 800 <= x x W < (p + 1) x 800.
int32_t ColumnStartOf(int32_t x, int32_t width) { return static_cast<int32_t>(int64_t{x} * width / 800); }
int32_t RowStartOf(int32_t y, int32_t height) { return static_cast<int32_t>(int64_t{y} * height / 600); }

// The frame a list of logical pixels should give, each written by the rule directly.
struct LogicalWrite {
    int32_t x, y;
    uint8_t colour;
};
std::vector<uint8_t> Expected(int32_t width, int32_t height, uint8_t background, const std::vector<LogicalWrite>& writes) {
    std::vector<uint8_t> frame(static_cast<size_t>(width) * height, background);
    for (const LogicalWrite& w : writes) {
        if (w.x < 0 || w.y < 0 || w.x >= 800 || w.y >= 600) continue;
        for (int32_t py = RowStartOf(w.y, height); py < RowStartOf(w.y + 1, height); ++py) {
            for (int32_t px = ColumnStartOf(w.x, width); px < ColumnStartOf(w.x + 1, width); ++px) {
                frame[static_cast<size_t>(py) * width + px] = w.colour;
            }
        }
    }
    return frame;
}

std::vector<uint8_t> Actual() {
    const SaverStateRecord& s = SaverState;
    return std::vector<uint8_t>(s.FrameBuffer, s.FrameBuffer + static_cast<size_t>(s.FrameWidth) * s.FrameHeight);
}

using CanvasTables = FrameTest;

// Every logical column and row of every frame from the smallest preview to 8K gets exactly its
// share of physical ones. Columns depend on the width alone and rows on the height alone, so each
// size is walked once on its own axis instead of over every pair.
TEST_F(CanvasTables, ExactSharesAtEveryWidthAndHeight) {
    const auto checkAxis = [](const char* axis, int32_t size, int32_t logical, const int32_t* start, const int32_t* extent) {
        // start[i] is the largest p with p x logical <= i x size; extent[i] runs to the next start.
        for (int32_t i = 0; i <= logical; ++i) {
            const int64_t scaled = int64_t{i} * size;
            if (int64_t{start[i]} * logical > scaled || (int64_t{start[i]} + 1) * logical <= scaled) {
                ADD_FAILURE() << axis << " " << size << ": entry " << i << " starts at " << start[i];
                return false;
            }
            if (i < logical && extent[i] != start[i + 1] - start[i]) {
                ADD_FAILURE() << axis << " " << size << ": entry " << i << " has extent " << extent[i];
                return false;
            }
        }
        return true;  // the first entry is 0 and the last the whole size, as the rule says
    };
    SaverState.FrameHeight = 112;
    for (int32_t width = 152; width <= 7680; ++width) {
        SaverState.FrameWidth = width;
        BuildCanvasTables();
        ASSERT_TRUE(checkAxis("width", width, 800, ColStart, ColWidth));
    }
    SaverState.FrameWidth = 152;
    for (int32_t height = 112; height <= 4320; ++height) {
        SaverState.FrameHeight = height;
        BuildCanvasTables();
        ASSERT_TRUE(checkAxis("height", height, 600, RowStart, RowHeight));
    }
}

TEST_F(CanvasTables, At800By600EveryLogicalPixelIsOnePhysicalPixel) {
    MakeFrame(800, 600);
    for (int32_t x = 0; x <= 800; ++x) ASSERT_EQ(ColStart[x], x);
    for (int32_t y = 0; y <= 600; ++y) ASSERT_EQ(RowStart[y], y);

    // A whole-canvas animation frame of random bytes decodes to exactly those bytes.
    std::vector<uint8_t> picture(800 * 600);
    uint32_t state = 12345;
    for (uint8_t& p : picture) {
        state = state * 214013 + 2531011;
        p = static_cast<uint8_t>(state >> 16);
    }
    HeadlessAddResource("Flic", "RANDOMFLIC", Flic(800, 600, 1, {Entry(0xF100, Bytes(10, 0)), Frame({Chunk(FLIC_COPY, picture)})}));
    ASSERT_TRUE(OpenFlic(nullptr, "RANDOMFLIC"));
    SaverState.FlicOriginX = 0;
    SaverState.FlicOriginY = 0;
    SaverState.FlicOffset = 128;
    for (int i = 0; i < 2; ++i) SaverState.FlicOffset += PlayFlicFrame(SaverState.FlicOffset);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), SaverState.FrameBuffer));
}

using LogicalDrawing = FrameTest;

// Single pixels, opaque and keyed rows and runs all follow the one rule, clipped to the canvas,
// at sizes where logical pixels vanish, stay single, and grow.
TEST_F(LogicalDrawing, RowsAndRunsFollowTheSinglePixelRule) {
    const struct {
        int32_t width, height;
    } sizes[] = {{152, 112}, {800, 600}, {1366, 768}, {1921, 1081}};
    std::vector<uint8_t> source(900);
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i % 7 == 3 ? KEY_COLOUR : i * 13 + 1);

    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        MakeFrame(size.width, size.height);
        ClearFrame(9);
        std::vector<LogicalWrite> writes;

        const struct {
            int32_t x, y, count, step, keyed;
        } rows[] = {{-30, 0, 100, 1, 0}, {750, 599, 100, 1, 1}, {0, 300, 800, 1, 0},
                    {5, 301, 400, 2, 1},  {-5, -1, 50, 1, 0},  {10, 600, 50, 1, 0}};
        for (const auto& row : rows) {
            PutLogicalRow(row.x, row.y, source.data(), row.count, row.step, row.keyed);
            for (int32_t i = 0; i < row.count; ++i) {
                const uint8_t p = source[static_cast<size_t>(i * row.step)];
                if (!(row.keyed && p == KEY_COLOUR)) writes.push_back({row.x + i, row.y, p});
            }
        }
        const struct {
            int32_t x, y, count;
            uint8_t colour;
        } runs[] = {{-10, 20, 30, 200}, {790, 21, 40, 201}, {100, 599, 0, 202}, {0, 22, 800, 203}};
        for (const auto& run : runs) {
            FillLogicalRun(run.x, run.y, run.count, run.colour);
            for (int32_t i = 0; i < run.count; ++i) writes.push_back({run.x + i, run.y, run.colour});
        }
        const LogicalWrite pixels[] = {{0, 0, 77}, {799, 599, 78}, {800, 10, 79}, {-1, 10, 80}, {28, 40, 81}};
        for (const LogicalWrite& p : pixels) {
            PutLogicalPixel(p.x, p.y, p.colour);
            writes.push_back(p);
        }
        EXPECT_EQ(Actual(), Expected(size.width, size.height, 9, writes));
    }
}

TEST_F(LogicalDrawing, TablesOfAnotherFrameSizeDrawNothing) {
    MakeFrame(800, 600);
    SaverState.FrameWidth = 640;  // the frame changed size since the tables were built
    SaverState.FrameHeight = 480;
    ClearFrame(0);
    PutLogicalPixel(799, 599, 5);
    FillLogicalRun(0, 599, 800, 5);
    const uint8_t row[4] = {1, 2, 3, 4};
    PutLogicalRow(796, 599, row, 4, 1, 0);
    EXPECT_EQ(*std::max_element(SaverState.FrameBuffer, SaverState.FrameBuffer + 640 * 480), 0);
    SaverState.FrameWidth = 800;
    SaverState.FrameHeight = 600;
}

using Dissolve = FrameTest;

TEST_F(Dissolve, EveryRowOnceAtAnyHeightAndSevenApartWhereThatWorks) {
    const int32_t heights[] = {1, 2, 3, 7, 112, 600, 768, 1050, 1080, 1200, 2160, 2401};
    for (const int32_t height : heights) {
        SCOPED_TRACE(testing::Message() << "height " << height);
        SaverState.FrameWidth = 800;
        SaverState.FrameHeight = height;
        BuildCanvasTables();
        ASSERT_EQ(DissolveOrder.size(), static_cast<size_t>(height));
        std::vector<int32_t> sorted = DissolveOrder;
        std::sort(sorted.begin(), sorted.end());
        for (int32_t i = 0; i < height; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
        if (height % 7 != 0) {
            for (int32_t i = 0; i < height; ++i) ASSERT_EQ(DissolveOrder[static_cast<size_t>(i)], 7 * i % height);
        } else if (height > 7) {
            // Still interleaved: neighbouring entries are far apart within a pass.
            EXPECT_EQ(DissolveOrder[1] - DissolveOrder[0], 7);
        }
    }
    SaverState.FrameHeight = 600;
    BuildCanvasTables();
    EXPECT_EQ(std::vector<int32_t>(DissolveOrder.begin(), DissolveOrder.begin() + 6),
              (std::vector<int32_t>{0, 7, 14, 21, 28, 35}));
}

}  // namespace
