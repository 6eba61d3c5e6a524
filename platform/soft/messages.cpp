// The message queue and the loop that waits on it: posted messages first, then the quit message,
// paints, the driver's input and timers; when there is nothing, what was drawn is shown and the
// driver waits for input or the next timer.
#include <algorithm>

#include "platform/soft/world.h"

namespace {

constexpr intptr_t STALLED_EXIT = -999;

bool Due(uint32_t due, uint32_t now) { return static_cast<int32_t>(due - now) <= 0; }

// The earliest timer's due time; SOFT_FOREVER without timers. The lock must be held.
uint64_t EarliestTimer() {
    const SoftWorld& world = SoftWorldRecord();
    const uint32_t now = SoftNow();
    uint64_t earliest = SOFT_FOREVER;
    for (const SoftTimer& timer : world.timers) {
        const int32_t left = static_cast<int32_t>(timer.due - now);
        earliest = std::min<uint64_t>(earliest, SoftActiveDriver().clock->now() + std::max(left, 0));
    }
    return earliest;
}

// A message waiting in the world without the driver's help. The lock must be held.
int TakeWaiting(HostMessage* message, bool* isQuit) {
    SoftWorld& world = SoftWorldRecord();
    if (!world.queue.empty()) {
        *message = world.queue.front();
        world.queue.pop_front();
        return 1;
    }
    if (world.quitPosted) {
        world.quitPosted = false;
        *message = HostMessage{nullptr, MSG_QUIT, static_cast<uintptr_t>(static_cast<intptr_t>(world.quitCode)), 0};
        *isQuit = true;
        return 1;
    }
    for (auto& [id, window] : world.windows) {
        if (window.alive && window.needsPaint) {
            *message = HostMessage{SoftHandle(id), MSG_PAINT, 0, 0};
            return 1;
        }
    }
    return 0;
}

// Fires the timer that has been due longest. The lock must be held.
int TakeTimer(HostMessage* message) {
    const uint32_t now = SoftNow();
    SoftTimer* earliest = nullptr;
    for (SoftTimer& timer : SoftWorldRecord().timers) {
        if (Due(timer.due, now) && (!earliest || static_cast<int32_t>(timer.due - earliest->due) < 0)) earliest = &timer;
    }
    if (!earliest) return 0;
    *message = HostMessage{earliest->window, MSG_TIMER, earliest->id, 0};
    earliest->due = now + earliest->period;
    return 1;
}

}  // namespace

void SoftNotifyPosted() {
    SoftPostings.fetch_add(1);
    SoftActiveDriver().clock->notify();
    SoftActiveDriver().wake();
}

int HostGetMessage(HostMessage* message) {
    const SoftDriver& driver = SoftActiveDriver();
    for (;;) {
        uint64_t firstTimer = SOFT_FOREVER;
        {
            std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
            bool isQuit = false;
            if (TakeWaiting(message, &isQuit)) return isQuit ? 0 : 1;
            firstTimer = EarliestTimer();
        }
        // Input due no later than the first timer comes before it.
        if (driver.deliverInput(firstTimer)) continue;
        {
            std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
            if (TakeTimer(message)) return 1;
        }
        const uint64_t wakeAt = std::min(firstTimer, driver.present());
        const uint64_t seen = SoftPostings.load();
        if (!driver.waitInput(wakeAt, [seen] { return SoftPostings.load() != seen; })) {
            // Nothing can ever happen again: end the loop instead of hanging.
            std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
            SoftWorldRecord().stalled = true;
            *message = HostMessage{nullptr, MSG_QUIT, static_cast<uintptr_t>(STALLED_EXIT), 0};
            return 0;
        }
    }
}

void HostTranslateMessage(const HostMessage*) {}

intptr_t HostDispatchMessage(const HostMessage* message) {
    HostWndProc proc = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        const SoftWindow* window = SoftFindWindow(message->window);
        if (!window) return 0;
        proc = window->proc;
    }
    return proc ? proc(message->window, message->message, message->wParam, message->lParam) : 0;
}

int HostPeekMessage(HostMessage* message, HostWindow window, uint32_t first, uint32_t last, uint32_t flags) {
    SoftActiveDriver().pollInput();
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    SoftWorld& world = SoftWorldRecord();
    const auto matches = [&](HostWindow target, uint32_t number) {
        return (!window || target == window) && number >= first && number <= last;
    };
    for (auto it = world.queue.begin(); it != world.queue.end(); ++it) {
        if (!matches(it->window, it->message)) continue;
        *message = *it;
        if (flags & 1) world.queue.erase(it);
        return 1;
    }
    // Timer messages exist only when asked for, as on Win32.
    const uint32_t now = SoftNow();
    for (SoftTimer& timer : world.timers) {
        if (matches(timer.window, MSG_TIMER) && Due(timer.due, now)) {
            *message = HostMessage{timer.window, MSG_TIMER, timer.id, 0};
            if (flags & 1) timer.due = now + timer.period;
            return 1;
        }
    }
    return 0;
}

int HostPostMessage(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        SoftWorld& world = SoftWorldRecord();
        const SoftWindow* found = SoftFindWindow(window);
        if (!found) return 0;
        if (world.keepLog) world.posted[SoftId(window)].push_back(HostMessage{window, message, wParam, lParam});
        // Another program's window takes the message but has no procedure of ours to run it.
        if (found->proc) world.queue.push_back(HostMessage{window, message, wParam, lParam});
    }
    SoftNotifyPosted();
    return 1;
}

intptr_t HostSendMessage(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const HostMessage sent{window, message, wParam, lParam};
    return HostDispatchMessage(&sent);
}

void HostPostQuitMessage(int32_t code) {
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        SoftWorldRecord().quitPosted = true;
        SoftWorldRecord().quitCode = code;
    }
    SoftNotifyPosted();
}

intptr_t HostDefWindowProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        SoftWorld& world = SoftWorldRecord();
        if (world.keepLog) world.defaultProcessed.push_back(HostMessage{window, message, wParam, lParam});
    }
    switch (message) {
    case MSG_CLOSE:
        HostDestroyWindow(window);
        return 0;
    case MSG_PAINT: {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        if (SoftWindow* found = SoftFindWindow(window)) found->needsPaint = false;
        return 0;
    }
    default:
        return 0;
    }
}

uintptr_t HostSetTimer(HostWindow window, uintptr_t id, uint32_t periodMs) {
    {
        std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
        SoftWorld& world = SoftWorldRecord();
        if (!SoftFindWindow(window)) return 0;
        std::erase_if(world.timers, [&](const SoftTimer& t) { return t.window == window && t.id == id; });
        world.timers.push_back(SoftTimer{window, id, periodMs, SoftNow() + periodMs});
    }
    SoftNotifyPosted();  // a loop that waits must look at the new timer
    return id;
}

int HostKillTimer(HostWindow window, uintptr_t id) {
    std::lock_guard<std::recursive_mutex> lock(SoftWorldLock());
    return std::erase_if(SoftWorldRecord().timers,
                         [&](const SoftTimer& t) { return t.window == window && t.id == id; }) > 0;
}
