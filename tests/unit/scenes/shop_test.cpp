// The shop scene: the four pictures in turn, the shop picture over a fresh panel each time it
// comes round, and a missing picture (the prompt under it: page_prompt_test).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/scene_director.h"
#include "media/bitmaps.h"
#include "scenes/shop.h"
#include "support/running_saver.h"
#include "scenes/page_views.h"

namespace {

constexpr LogicalRect PICTURE{50, 51, SHOPPIC_WIDTH, SHOPPIC_HEIGHT};
const char* const NAMES[] = {"SHOPPIC", "MERCH", "MERCH2", "SHOPINFO"};

using ShopScene = RunningSaver;

std::vector<uint8_t> Picture(const char* name) {
    std::vector<uint8_t> pixels(static_cast<size_t>(SHOPPIC_WIDTH) * SHOPPIC_HEIGHT, 0);
    LoadBitmapResource(SaverState.ModuleInstance, pixels.data(), SHOPPIC_WIDTH, SHOPPIC_HEIGHT, name, 0);
    return pixels;
}

// The window's colours over the picture's rectangle.
std::vector<uint32_t> WindowOver(HostWindow window, LogicalRect r) {
    std::vector<uint32_t> colours;
    ForEachShownPixel(r, 2, [&](int32_t, int32_t, int32_t px, int32_t py) {
        colours.push_back(HeadlessWindowPixel(window, SaverState.FrameX + px, SaverState.FrameY + py));
    });
    return colours;
}

TEST_F(ShopScene, FourSpacesComeBackToTheShopOverAFreshPanel) {
    HostWindow window = Start(800, 600);
    ASSERT_NE(window, nullptr);
    std::vector<std::vector<uint8_t>> pictures;
    for (const char* name : NAMES) pictures.push_back(Picture(name));
    // The shop picture lets the panel through somewhere, or this test could not see the panel.
    ASSERT_GT(std::count(pictures[0].begin(), pictures[0].end(), KEY_COLOUR), 1000);

    SaverStateRecord& s = SaverState;
    s.SceneRequest[SCENE_SHOP] = 1;
    uint32_t last = HostTimeGetTime();
    DirectorPass(&last);
    ASSERT_EQ(s.CurrentScene.load(), static_cast<int32_t>(SCENE_SHOP));
    EXPECT_EQ(s.ScenePage, 0);
    EXPECT_EQ(PictureMismatches(window, pictures[0].data(), PICTURE, 1), 0);
    const std::vector<uint32_t> shopOnEntry = WindowOver(window, PICTURE);

    // Between turns the scene does nothing.
    const uint32_t before = HeadlessNow();
    ShopStep(0);
    EXPECT_EQ(HeadlessNow(), before);

    for (const int32_t page : {1, 2, 3, 0, 1}) {
        s.SpaceRequest = 1;
        DirectorPass(&last);
        EXPECT_EQ(s.ScenePage, page);
        EXPECT_EQ(s.SpaceRequest.load(), 0);
        EXPECT_EQ(PictureMismatches(window, pictures[page].data(), PICTURE, page == 0), 0) << page;
        // The shop again: the picture and the panel through it exactly as on entry, with
        // nothing of the shop information page left behind.
        if (page == 0) {
            EXPECT_EQ(WindowOver(window, PICTURE), shopOnEntry);
        }
    }
}

TEST_F(ShopScene, AMissingPictureShowsThePreviousOneAgain) {
    HeadlessHideResource("BITMAP", "MERCH2");
    HostWindow window = Start(800, 600);
    ASSERT_NE(window, nullptr);
    const std::vector<uint8_t> merch = Picture("MERCH");
    SetScene(SCENE_SHOP);
    uint32_t last = HostTimeGetTime();
    for (int32_t turn = 0; turn < 2; ++turn) {
        SaverState.SpaceRequest = 1;
        DirectorPass(&last);
    }
    EXPECT_EQ(SaverState.ScenePage, 2);
    EXPECT_EQ(PictureMismatches(window, merch.data(), PICTURE, 0), 0);
    EXPECT_NE(HeadlessDebugText().find("FindResource failed."), std::string::npos);
}

}  // namespace
