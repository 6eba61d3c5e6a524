/*
 * Checks that ResetSaverState restores the shared SaverState defaults, that BallCount clamps the
 * stored option to the ball arrays, and that the random generator gives a fixed sequence within a
 * fixed range.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "core/saver_state.h"

namespace {

TEST(SaverState, StartValues) {
    ResetSaverState();
    EXPECT_EQ(SaverState.Running.load(), 1);
    EXPECT_EQ(SaverState.CurrentScene.load(), static_cast<int32_t>(SCENE_ATTRACT));
    EXPECT_EQ(SaverState.Options.Stretch, 0u);
    EXPECT_EQ(SaverState.Options.Sound, 1u);
    EXPECT_EQ(SaverState.Options.IncSquad, 1u);
    EXPECT_EQ(SaverState.Options.IncHistory, 1u);
    EXPECT_EQ(SaverState.Options.Balls, 4u);
    EXPECT_EQ(SaverState.PhotoAvailable, 1);
    EXPECT_EQ(SaverState.DissolvePending, 1);
    EXPECT_EQ(SaverState.PhotoCycle, 32);
    for (const auto& request : SaverState.SceneRequest) EXPECT_EQ(request.load(), 0);
    // Checked at compile time, so a build where the flag would need a lock fails rather than runs.
    static_assert(decltype(SaverState.Running)::is_always_lock_free);
}

// Changes atomics, plain arrays and text alike, so the reset is shown to cover every kind of
// field.
TEST(SaverState, ResetClearsWhatARunChanged) {
    SaverState.Running = 0;
    SaverState.SceneRequest[3] = 1;
    SaverState.BallX[5] = 99;
    SaverState.ScratchText[0] = 'x';
    ResetSaverState();
    EXPECT_EQ(SaverState.Running.load(), 1);
    EXPECT_EQ(SaverState.SceneRequest[3].load(), 0);
    EXPECT_EQ(SaverState.BallX[5], 0);
    EXPECT_EQ(SaverState.ScratchText[0], '\0');
}

TEST(SaverState, BallCountIsLimitedToTheBallArrays) {
    const struct {
        uint32_t stored;
        int32_t placed;
    } cases[] = {{0, 0}, {1, 1}, {4, 4}, {10, 10}, {16, 16}, {17, 16}, {25, 16}, {0x7FFFFFFF, 16},
                 {0xFFFFFFFF, 0}, {0x80000000, 0}};
    for (const auto& c : cases) {
        SaverState.Options.Balls = c.stored;
        EXPECT_EQ(BallCount(), c.placed) << c.stored;
    }
}

TEST(Random, IsTheThirtyTwoBitLinearCongruentialGenerator) {
    SeedRandom(1);
    // state 1 -> 1 * 214013 + 2531011 = 2745024, >> 16 = 41
    EXPECT_EQ(NextRandom(), 41);
    EXPECT_EQ(NextRandom(), 18467);
    EXPECT_EQ(NextRandom(), 6334);
    // An all-ones seed exercises wraparound; every one of 1000 draws must stay within 0..32767.
    SeedRandom(0xFFFFFFFF);
    for (int i = 0; i < 1000; ++i) {
        const int32_t draw = NextRandom();
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, 32767);
    }
}

}  // namespace
