// The prompt under the page scenes: drawn once on entry, and still there after later pages and
// a repaint from the memory DC.
#include <gtest/gtest.h>

#include <vector>

#include "core/scene_director.h"
#include "draw/frame.h"
#include "scenes/page_prompt.h"
#include "support/running_saver.h"

namespace {

using PagePrompt = RunningSaver;

std::vector<uint32_t> PromptBand(HostWindow window) {
    const SaverStateRecord& s = SaverState;
    std::vector<uint32_t> pixels;
    const int32_t top = FrameShare(s.FrameHeight, 0.83);
    for (int32_t y = top; y < top + FrameShare(s.FrameHeight, 0.05); ++y) {
        for (int32_t x = 0; x < s.FrameWidth; ++x) pixels.push_back(HeadlessWindowPixel(window, s.FrameX + x, s.FrameY + y));
    }
    return pixels;
}

TEST_F(PagePrompt, LaterPagesAndARepaintKeepThePrompt) {
    for (const Scene scene : {SCENE_HISTORY, SCENE_SQUAD, SCENE_RECORDS, SCENE_SHOP}) {
        SetUp();
        HostWindow window = Start(800, 600);
        ASSERT_NE(window, nullptr);
        SetScene(scene);
        const std::vector<uint32_t> withPrompt = PromptBand(window);
        uint32_t last = HostTimeGetTime();
        for (int32_t page = 0; page < 2; ++page) {
            SaverState.SpaceRequest = 1;
            DirectorPass(&last);
            ASSERT_EQ(SaverState.SpaceRequest.load(), 0) << scene;
        }
        HostMessage paint{window, MSG_PAINT, 0, 0};
        HostDispatchMessage(&paint);
        EXPECT_EQ(PromptBand(window), withPrompt) << "scene " << scene;
        TearDown();
    }
}

}  // namespace
