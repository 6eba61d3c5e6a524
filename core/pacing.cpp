#include "core/pacing.h"

#include <algorithm>

#include "platform/host.h"

namespace {

// How long a watched wait sleeps between looks at its stop condition.
constexpr uint32_t WATCH_SLICE_MS = 5;

}  // namespace

void WaitSince(uint32_t start, uint32_t ms) {
    for (;;) {
        const uint32_t elapsed = HostTimeGetTime() - start;
        if (elapsed >= ms) return;
        HostSleep(ms - elapsed);
    }
}

void WaitSinceUnless(uint32_t start, uint32_t ms, int32_t (*stop)()) {
    for (;;) {
        if (stop()) return;
        const uint32_t elapsed = HostTimeGetTime() - start;
        if (elapsed >= ms) return;
        HostSleep(std::min(ms - elapsed, WATCH_SLICE_MS));
    }
}
