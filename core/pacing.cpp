#include "core/pacing.h"

#include "platform/host.h"

void WaitSince(uint32_t start, uint32_t ms) {
    for (;;) {
        const uint32_t elapsed = HostTimeGetTime() - start;
        if (elapsed >= ms) return;
        HostSleep(ms - elapsed);
    }
}
