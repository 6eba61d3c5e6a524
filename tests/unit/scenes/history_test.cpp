// The history scene: pages in order on Space and on the director's automatic turns, the end of
// an automatic tour and the wrap to page 1 (the prompt under the pages: page_prompt_test).
#include <gtest/gtest.h>

#include <vector>

#include "core/scene_director.h"
#include "scenes/history.h"
#include "support/running_saver.h"
#include "scenes/page_views.h"

namespace {

constexpr LogicalRect PAGE{30, 30, 740, 460};

class HistoryScene : public RunningSaver {
protected:
    HostWindow StartWithPages(int32_t width, int32_t height) {
        HostWindow window = Start(width, height);
        if (window) pages = AnimationPictures("HISTORYFLIC", PAGE);
        return window;
    }

    void PressSpace() {
        SaverState.SpaceRequest = 1;
        DirectorPass(&last);
    }

    std::vector<std::vector<uint8_t>> pages;
    uint32_t last = 0;
};

TEST_F(HistoryScene, AnAutomaticTourTurnsEvery161TicksAndLeavesAfterPage7) {
    HostWindow window = StartWithPages(800, 600);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(pages.size(), 7u);
    SaverStateRecord& s = SaverState;
    s.Options.IncSquad = 0;
    s.Options.IncHistory = 1;
    s.SceneTick = 1601;
    last = HostTimeGetTime();
    DirectorPass(&last);
    ASSERT_EQ(s.CurrentScene.load(), static_cast<int32_t>(SCENE_HISTORY));
    ASSERT_EQ(s.AutoEntered.load(), 1);
    EXPECT_EQ(PictureShown(window, pages, PAGE), 1);

    // Each turn comes on the pass whose tick is the 161st since the last one.
    for (int32_t page = 2; page <= 8; ++page) {
        const int32_t frames = s.FlicFrameCount;
        int32_t ticks = 0;
        int32_t passes = 0;
        while (s.FlicFrameCount == frames && s.CurrentScene.load() == static_cast<int32_t>(SCENE_HISTORY)) {
            const int32_t before = s.SceneTick.load();
            DirectorPass(&last);
            if (s.SceneTick.load() != before) ticks += 1;
            ASSERT_LT(++passes, 10000) << "no turn to page " << page;
        }
        EXPECT_EQ(ticks, 161) << "turn to page " << page;
        if (page <= 7) {
            EXPECT_EQ(PictureShown(window, pages, PAGE), page);
            EXPECT_EQ(s.CurrentScene.load(), static_cast<int32_t>(SCENE_HISTORY));
        }
    }
    EXPECT_EQ(s.CurrentScene.load(), static_cast<int32_t>(SCENE_ATTRACT));
}

TEST_F(HistoryScene, EnteredByF2ThePagesGoRoundWithoutANewEntry) {
    HostWindow window = StartWithPages(800, 600);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(pages.size(), 7u);
    SaverStateRecord& s = SaverState;
    s.SceneRequest[SCENE_HISTORY] = 1;
    last = HostTimeGetTime();
    DirectorPass(&last);
    ASSERT_EQ(s.CurrentScene.load(), static_cast<int32_t>(SCENE_HISTORY));
    EXPECT_EQ(PictureShown(window, pages, PAGE), 1);
    // Between turns the scene draws nothing and takes no time.
    const uint32_t before = HeadlessNow();
    HistoryStep(0);
    EXPECT_EQ(HeadlessNow(), before);

    const int32_t expected[] = {2, 3, 4, 5, 6, 7, 1, 2, 3};
    for (const int32_t page : expected) {
        PressSpace();
        EXPECT_EQ(PictureShown(window, pages, PAGE), page);
        EXPECT_EQ(s.CurrentScene.load(), static_cast<int32_t>(SCENE_HISTORY));
        EXPECT_EQ(s.SpaceRequest.load(), 0);
    }
}

}  // namespace
