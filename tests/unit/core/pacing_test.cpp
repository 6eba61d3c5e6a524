#include <gtest/gtest.h>

#include "core/pacing.h"
#include "platform/headless/headless.h"

namespace {

TEST(Pacing, WaitSinceSleepsExactlyTheRestOnTheVirtualClock) {
    const struct {
        uint32_t clock;
        uint32_t start;
        uint32_t ms;
        uint32_t after;
    } cases[] = {
        {100, 100, 40, 140},                 // a full wait
        {130, 100, 40, 140},                 // part of it already gone
        {200, 100, 40, 200},                 // already over: no wait
        {0xFFFFFFF0u, 0xFFFFFFF0u, 32, 16},  // across the clock's wrap
        {5, 0xFFFFFFFBu, 20, 15},            // started before the wrap
    };
    for (const auto& c : cases) {
        HeadlessReset();
        HeadlessSetClock(c.clock);
        WaitSince(c.start, c.ms);
        EXPECT_EQ(HeadlessNow(), c.after) << c.clock << " " << c.start << " " << c.ms;
    }
}

}  // namespace
