// The prompt under the page scenes: drawn once on entry, and still there after later pages and
// a repaint from the memory DC, for every page scene at every kind of screen.
#include <gtest/gtest.h>

#include <vector>

#include "core/scene_director.h"
#include "draw/frame.h"
#include "scenes/page_prompt.h"
#include "scenes/page_views.h"
#include "support/running_saver.h"

namespace {

using PagePrompt = RunningSaver;

// Whether the window's foot is the frame's foot with the prompt drawn once over it: the rows are
// put back from the frame, the prompt drawn there, and the two pictures compared. A foot
// without the prompt, or with it drawn twice, is a different picture.
bool FootIsFrameAndPrompt(HostWindow window, const std::vector<uint32_t>& foot) {
    const SaverStateRecord& s = SaverState;
    const int32_t top = FrameShare(s.FrameHeight, PAGE_ROWS) + 1;
    PresentFrameRect(0, top, s.FrameWidth, s.FrameHeight - top);
    DrawPrompt(PROMPT_CONTINUE);
    return WindowFoot(window) == foot;
}

TEST_F(PagePrompt, DrawnOnceOnEntryAndKeptThroughLaterPagesAndARepaint) {
    const struct {
        int32_t width, height;
        const char* settings;
    } sizes[] = {{800, 600, "Stretch=0\n"}, {1280, 1024, "Stretch=0\n"}, {1920, 1080, "Stretch=1\n"}};
    for (const auto& size : sizes) {
        for (const Scene scene : {SCENE_HISTORY, SCENE_SQUAD, SCENE_RECORDS, SCENE_SHOP}) {
            SCOPED_TRACE(testing::Message() << "scene " << scene << " at " << size.width << "x" << size.height);
            SetUp();
            WriteSettingsFile(profileDirectory, size.settings);
            HostWindow window = Start(size.width, size.height);
            ASSERT_NE(window, nullptr);
            SetScene(scene);
            const std::vector<uint32_t> foot = WindowFoot(window);
            EXPECT_TRUE(FootIsFrameAndPrompt(window, foot)) << "the entry shows the prompt once";
            // Later pages present down to PAGE_ROWS only; a present below, or a second prompt
            // over the first (its anti-aliased edges thicken), changes the foot.
            uint32_t last = HostTimeGetTime();
            for (int32_t turn = 0; turn < 8; ++turn) {
                SaverState.SpaceRequest = 1;
                DirectorPass(&last);
                ASSERT_EQ(SaverState.SpaceRequest.load(), 0) << "turn " << turn;
                ASSERT_EQ(SaverState.CurrentScene.load(), static_cast<int32_t>(scene));
                ASSERT_EQ(WindowFoot(window), foot) << "turn " << turn;
            }
            // A repaint copies the memory DC, which holds the prompt on every page.
            HostMessage paint{window, MSG_PAINT, 0, 0};
            HostDispatchMessage(&paint);
            EXPECT_EQ(WindowFoot(window), foot) << "after a repaint";
            TearDown();
        }
    }
}

}  // namespace
