// The attract scene shows only where its sprites were and are, yet after every step the window
// must show the frame exactly, as whole-frame presents do: on frames whose rows are and are not
// DIB rows, stretched and not, with the menu bar coming and going and a new photograph coming in
// (of which each step shows only the rows it wrote).
#include <gtest/gtest.h>

#include <vector>

#include "draw/frame.h"
#include "platform/soft/soft.h"
#include "scenes/attract.h"
#include "scenes/photographs.h"
#include "support/running_saver.h"

namespace {

struct Case {
    int32_t width, height;
    bool stretch;
    bool partial;
};

class AttractPresents : public RunningSaver, public testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        AttractPartialPresents = true;
        RunningSaver::TearDown();
    }

    // The window's whole picture as 0x00RRGGBB, and the area the step had left to be shown.
    int64_t TakeWindow(std::vector<uint32_t>* picture) {
        const HostDC dc = SaverState.WindowDC;
        int32_t width = 0, height = 0;
        SoftDCSize(dc, &width, &height);
        picture->assign(static_cast<size_t>(width) * height, 0);
        HostRect areas[SOFT_DIRTY_AREAS];
        int64_t shown = 0;
        const int taken = SoftTakeDirty(dc, areas, picture->data(), width * 4);
        for (int i = 0; i < taken; ++i) {
            shown += int64_t{areas[i].right - areas[i].left} * (areas[i].bottom - areas[i].top);
        }
        SoftMarkAllDirty(dc);
        SoftTakeDirty(dc, areas, picture->data(), width * 4);
        return shown;
    }

    // The first pixel where the window differs from the frame, or -1.
    int64_t FirstDifference(const std::vector<uint32_t>& picture) {
        const SaverStateRecord& s = SaverState;
        int32_t width = 0, height = 0;
        SoftDCSize(s.WindowDC, &width, &height);
        const uint8_t* table = s.FrameDib.ColourTable;
        for (int32_t y = 0; y < s.FrameHeight; ++y) {
            for (int32_t x = 0; x < s.FrameWidth; ++x) {
                const uint8_t* c = table + 4 * s.FrameBuffer[static_cast<size_t>(y) * s.FrameWidth + x];
                const uint32_t want = uint32_t{c[2]} << 16 | uint32_t{c[1]} << 8 | c[0];
                const size_t at = static_cast<size_t>(y + s.FrameY) * width + x + s.FrameX;
                if (picture[at] != want) return static_cast<int64_t>(at);
            }
        }
        return -1;
    }
};

TEST_P(AttractPresents, TheWindowShowsTheFrameAfterEveryStep) {
    const Case c = GetParam();
    WriteSettingsFile(profileDirectory, std::string("Stretch=") + (c.stretch ? "1" : "0") + "\nBalls=10\n");
    AttractPartialPresents = c.partial;
    ASSERT_NE(Start(c.width, c.height), nullptr);
    SaverStateRecord& s = SaverState;
    ASSERT_EQ(s.CurrentScene.load(), static_cast<int32_t>(SCENE_ATTRACT));
    const int64_t frameArea = int64_t{s.FrameWidth} * s.FrameHeight;
    std::vector<uint32_t> picture;
    int32_t smallSteps = 0;
    int32_t arrivals = 0;
    // 520 steps take the photograph cycle round to a new picture; the bar goes up at step 100
    // and down again 258 steps later.
    for (int32_t step = 0; step < 520; ++step) {
        if (step == 100) s.EscRequest = 1;
        const bool dissolve = s.DissolvePending != 0;
        AttractStep();
        const int64_t shown = TakeWindow(&picture);
        ASSERT_EQ(FirstDifference(picture), -1) << "step " << step;
        if (dissolve || !c.partial) {
            EXPECT_GE(shown, frameArea) << "step " << step;
        } else if (s.PhotoCycle < PHOTO_SLICES) {
            // A new photograph's slice: its rows are shown, and besides them only the sprites
            // (strip, badge and ten balls, where they were and are; the menu is down by now).
            const int64_t rows = (s.FrameHeight - s.PhotoCycle + PHOTO_SLICES - 1) / PHOTO_SLICES;
            const int64_t sprites = int64_t{s.FrameWidth} * 30 + 259 * 256 + 10 * 80 * 80;
            EXPECT_GE(shown, rows * s.FrameWidth) << "step " << step;
            EXPECT_LE(shown, rows * s.FrameWidth + 2 * sprites) << "step " << step;
            ++arrivals;
        } else {
            EXPECT_LT(shown, frameArea / 2) << "step " << step;
            ++smallSteps;
        }
    }
    if (c.partial) {
        EXPECT_GT(smallSteps, 400);
        EXPECT_EQ(arrivals, PHOTO_SLICES);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, AttractPresents,
                         testing::Values(Case{1366, 768, true, true}, Case{1024, 768, false, true},
                                         Case{1366, 768, true, false}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    (info.param.stretch ? "Stretched" : "Centred") +
                                    (info.param.partial ? "Rectangles" : "WholeFrames");
                         });

}  // namespace
