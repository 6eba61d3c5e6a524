// The typewriter's wait: 40 ms a character that a key cuts short, on the virtual clock.
#include <gtest/gtest.h>

#include <atomic>

#include "core/pacing.h"
#include "platform/headless/headless.h"

namespace {

std::atomic<int32_t> KeyDown{0};

int32_t KeyIsDown() { return KeyDown.load(); }

uint32_t PressKeyAfter12Ms(void*) {
    HostSleep(12);
    KeyDown = 1;
    return 0;
}

TEST(QuizPacing, AWatchedWaitRunsItsTimeUnlessAKeyIsDown) {
    const struct {
        uint32_t clock, start, ms;
        int32_t key;
        uint32_t after;
    } cases[] = {
        {100, 100, 40, 0, 140},                 // the whole wait
        {130, 100, 40, 0, 140},                 // the rest of it
        {200, 100, 40, 0, 200},                 // already over
        {100, 100, 40, 1, 100},                 // a key already down: no wait at all
        {0xFFFFFFF0u, 0xFFFFFFF0u, 40, 0, 24},  // across the clock's wrap
    };
    for (const auto& c : cases) {
        HeadlessReset();
        HeadlessSetClock(c.clock);
        KeyDown = c.key;
        WaitSinceUnless(c.start, c.ms, KeyIsDown);
        EXPECT_EQ(HeadlessNow(), c.after) << c.clock << " " << c.start << " key " << c.key;
    }
}

TEST(QuizPacing, AKeyPressedDuringTheWaitEndsItWithinAFewMilliseconds) {
    HeadlessReset();
    HeadlessSetClock(1000);
    KeyDown = 0;
    HostThread presser = HostCreateThread(PressKeyAfter12Ms, nullptr);
    ASSERT_NE(presser, nullptr);
    WaitSinceUnless(1000, 40, KeyIsDown);
    const uint32_t ended = HeadlessNow();
    EXPECT_TRUE(HostWaitThread(presser, 1000));
    HostCloseThread(presser);
    EXPECT_GE(ended, 1012u);
    EXPECT_LE(ended, 1017u);
}

}  // namespace
