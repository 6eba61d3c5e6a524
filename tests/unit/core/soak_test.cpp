// The saver left running for a virtual day on the headless clock, as a user at the keyboard
// might drive it: every scene entered and left, keys while pages dissolve and penalties fly,
// repaints, storms of F-keys, long idle spells that let the tours and timeouts run. The run must
// end by its own clock (nothing hangs), every scene must keep stepping, the heap must stay
// flat, and the sanitizer build reports any memory error or leak.
// KELVARROW_SOAK_HOURS sets the length (a week is 168), KELVARROW_SOAK_SEED the keys' seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' own allocator keeps the count (their header is not shipped with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define KELVARROW_SANITIZER_HEAP 1
#else
#include <malloc.h>
#endif

#include "core/saver_state.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"
#include "support/env_number.h"
#include "support/fresh_world.h"

namespace {

constexpr uint32_t HOUR_MS = 3600u * 1000u;
constexpr uint32_t REQUEST_DEADLINE_MS = 5000;  // an F-key is taken up well within this
constexpr uint32_t STEPPING_GAP_MS = 2000;      // a keyless spell this long shows the director's ticks
constexpr uint32_t CONFIRM_MS = 1000;
constexpr size_t FLAT_MARGIN_BYTES = 2u << 20;

size_t HeapInUse() {
#ifdef KELVARROW_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// What the driver has seen; every check reads state only while every thread of the saver waits.
struct SoakLog {
    uint32_t keys = 0;
    uint32_t repaints = 0;
    uint32_t storms = 0;
    uint32_t lastKeyAt = 0;
    uint32_t lastLookAt = 0;
    int32_t lastLookTick = -1;
    int32_t steppingSeen[SCENE_COUNT] = {};
    std::vector<std::string> stalls;
    std::vector<size_t> hourlyHeap;
    size_t debugBytes = 0;
};

class Soak : public FreshWorld {
protected:
    std::mt19937 random{EnvNumber("KELVARROW_SOAK_SEED", 20261213)};
    SoakLog log;
    uint32_t end = 0;

    uint32_t Between(uint32_t low, uint32_t high) { return std::uniform_int_distribution<uint32_t>(low, high)(random); }

    void Key(uint32_t key) {
        if (HostWindow saver = HeadlessSaverWindow()) HostPostMessage(saver, MSG_KEYDOWN, key, 1);
        ++log.keys;
        log.lastKeyAt = HeadlessNow();
    }

    // Looks at the director before the next key: requests for another scene taken up in time,
    // and ticks moving on through a keyless spell in whichever scene is up.
    void Look() {
        const SaverStateRecord& s = SaverState;
        const uint32_t now = HeadlessNow();
        const int32_t scene = s.CurrentScene.load();
        if (now - log.lastKeyAt >= REQUEST_DEADLINE_MS) {
            for (int32_t i = 0; i < SCENE_COUNT; ++i) {
                if (i != scene && s.SceneRequest[i].load()) {
                    log.stalls.push_back("scene " + std::to_string(scene) + " left F" + std::to_string(i + 1) +
                                         " waiting at " + std::to_string(now) + " ms");
                }
            }
        }
        const int32_t tick = s.SceneTick.load();
        if (log.lastKeyAt < log.lastLookAt && now - log.lastLookAt >= STEPPING_GAP_MS) {
            if (tick == log.lastLookTick) {
                // A timeout or a tour may have restarted the count and brought it back to the same
                // number: a director that stands still still shows it a second later.
                const uint32_t keyAt = log.lastKeyAt;
                HeadlessAt(now + CONFIRM_MS, [this, tick, scene, now, keyAt] {
                    if (log.lastKeyAt == keyAt && SaverState.SceneTick.load() == tick) {
                        log.stalls.push_back("scene " + std::to_string(scene) + " stood still at " +
                                             std::to_string(now) + " ms");
                    }
                });
            } else if (scene >= 0 && scene < SCENE_COUNT) {
                ++log.steppingSeen[scene];
            }
        }
        log.lastLookAt = now;
        log.lastLookTick = tick;
    }

    // One move of the user, then the next one scheduled: mostly a key now and then, sometimes a
    // key right behind the last (inside a dissolve or a kick), a storm, a repaint or a long rest.
    void Drive() {
        const uint32_t now = HeadlessNow();
        if (now >= end) return;
        Look();
        static constexpr uint32_t KEYS[] = {KEY_F1,     KEY_F1 + 1, KEY_F1 + 2, KEY_F1 + 3, KEY_F1 + 4, KEY_F6,
                                            KEY_SPACE,  KEY_A,      KEY_A + 1,  KEY_C,      KEY_ESCAPE};
        uint32_t next = Between(300, 3000);
        const uint32_t roll = Between(0, 99);
        if (roll < 30) {
            Key(KEY_F1 + Between(0, 5));
            if (Between(0, 1)) next = Between(20, 400);  // into the page's dissolve
        } else if (roll < 50) {
            Key(KEY_SPACE);
        } else if (roll < 68) {
            Key(KEY_A + Between(0, 2));
            if (Between(0, 1)) next = Between(50, 4500);  // into the kick
        } else if (roll < 73) {
            Key(KEY_ESCAPE);
        } else if (roll < 83) {
            if (HostWindow saver = HeadlessSaverWindow()) HostPostMessage(saver, MSG_PAINT, 0, 0);
            ++log.repaints;
        } else if (roll < 88) {
            for (int i = 0; i < 30; ++i) Key(KEY_F1 + Between(0, 5));
            ++log.storms;
        } else if (roll < 92) {
            Key(KEYS[Between(0, 10)]);
        } else {
            next = Between(10000, 200000);  // long enough for tours and timeouts
        }
        HeadlessAt(std::min(now + next, end), [this] { Drive(); });
    }

};

TEST_F(Soak, ADayOfRandomKeysThroughEveryScene) {
    const uint32_t hours = std::max(1u, EnvNumber("KELVARROW_SOAK_HOURS", 24));
    end = hours * HOUR_MS;
    HeadlessSetScreenSize(320, 240);
    HeadlessAt(1000, [this] { Drive(); });
    // The memory driver logs every debug line (the animation player writes one per chunk) and
    // every posted message for the tests: the logs are dropped each hour, so the heap measured
    // is the saver's own.
    for (uint32_t hour = 1; hour <= hours; ++hour) {
        HeadlessAt(hour * HOUR_MS - 1, [this] {
            log.debugBytes += HeadlessDebugText().size();
            HeadlessForgetLogs();
            log.hourlyHeap.push_back(HeapInUse());
        });
    }
    HeadlessAt(end, [] {
        if (HostWindow saver = HeadlessSaverWindow()) HostDestroyWindow(saver);
    });
    ASSERT_EQ(SaverMain(nullptr, nullptr, "/s", 10), 0) << HeadlessDebugText();
    EXPECT_FALSE(HeadlessStalled());
    EXPECT_GE(HeadlessNow(), end);
    EXPECT_EQ(HeadlessSaverWindow(), nullptr);

    for (const std::string& stall : log.stalls) ADD_FAILURE() << stall;
    for (int32_t scene = 0; scene < SCENE_COUNT; ++scene) {
        EXPECT_GT(log.steppingSeen[scene], 0) << "scene " << scene << " never seen stepping";
    }

    // The heap after the first hour, when everything is loaded, is the level the rest keeps to.
    ASSERT_EQ(log.hourlyHeap.size(), hours);
    const size_t settled = log.hourlyHeap.front();
    std::printf("soak: %u virtual hours, %u keys, %u repaints, %u F-key storms, %zu bytes of debug lines\n", hours,
                log.keys, log.repaints, log.storms, log.debugBytes);
    std::printf("soak: scenes seen stepping (attract .. quiz):");
    for (int32_t count : log.steppingSeen) std::printf(" %d", count);
    std::printf("\n");
    for (uint32_t day = 0; day * 24 < hours; ++day) {
        const auto first = log.hourlyHeap.begin() + day * 24;
        const auto last = log.hourlyHeap.begin() + std::min<size_t>(hours, (day + 1) * 24);
        const size_t largest = *std::max_element(first, last);
        std::printf("soak: day %u: largest heap %zu bytes (after the first hour %zu)\n", day + 1, largest, settled);
        EXPECT_LE(largest, settled + FLAT_MARGIN_BYTES) << "day " << day + 1;
    }
}

}  // namespace
