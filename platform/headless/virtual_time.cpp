/*
 * Each registered thread has a record in `threads`. VirtualWaitUntil marks its caller waiting, and
 * whichever waiter finds every registered thread waiting moves `now` to the earliest wake time and
 * wakes the others. All records live under clockLock; `now` is atomic so VirtualNow reads it
 * without the lock. A thread with no record moves `now` forward itself instead of waiting.
 */
#include "platform/headless/virtual_time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

// These fields hold values only while their thread is inside VirtualWaitUntil; they are set back
// to false and 0 on the way out.
struct VirtualThread {
    bool waiting = false;
    uint64_t wakeAt = 0;
};

namespace {

std::mutex clockLock;
std::condition_variable clockMoved;
std::vector<VirtualThread*> threads;
std::atomic<uint64_t> now{0};
// The calling thread's record: set by VirtualReset for the resetting thread and by VirtualBind for
// joined threads.
thread_local VirtualThread* self = nullptr;

bool EveryoneWaiting() {
    return std::all_of(threads.begin(), threads.end(), [](const VirtualThread* t) { return t->waiting; });
}

uint64_t EarliestWake() {
    uint64_t earliest = VIRTUAL_FOREVER;
    // Called only when every thread waits, so each wakeAt is a real request.
    for (const VirtualThread* t : threads) earliest = std::min(earliest, t->wakeAt);
    return earliest;
}

}  // namespace

void VirtualReset(uint64_t start) {
    std::lock_guard<std::mutex> lock(clockLock);
    // A thread of an earlier run that is somehow still going keeps its record and leaves on its own.
    threads.clear();
    // The resetting thread's record is reused from one reset to the next.
    if (!self) self = new VirtualThread;
    *self = VirtualThread{};
    threads.push_back(self);
    now = start;
}

uint64_t VirtualNow() { return now.load(std::memory_order_relaxed); }

void VirtualSetNow(uint64_t value) {
    std::lock_guard<std::mutex> lock(clockLock);
    now = value;
    clockMoved.notify_all();
}

VirtualThread* VirtualJoin() {
    std::lock_guard<std::mutex> lock(clockLock);
    auto* thread = new VirtualThread;
    threads.push_back(thread);
    return thread;
}

void VirtualBind(VirtualThread* thread) { self = thread; }

void VirtualLeave(VirtualThread* thread) {
    std::lock_guard<std::mutex> lock(clockLock);
    std::erase(threads, thread);
    if (self == thread) self = nullptr;
    delete thread;
    clockMoved.notify_all();
}

bool VirtualWaitUntil(uint64_t wakeAt, const std::function<bool()>& done) {
    std::unique_lock<std::mutex> lock(clockLock);
    const bool known = self && std::find(threads.begin(), threads.end(), self) != threads.end();
    if (!known) {
        // The clock only moves forward: an earlier wakeAt leaves it as it is.
        if (wakeAt != VIRTUAL_FOREVER && wakeAt > now) now = wakeAt;
        return wakeAt != VIRTUAL_FOREVER || (done && done());
    }
    self->waiting = true;
    self->wakeAt = wakeAt;
    bool alive = true;
    for (;;) {
        if (now >= wakeAt || (done && done())) break;
        // Only when no registered thread is running may the clock move.
        if (EveryoneWaiting()) {
            const uint64_t next = EarliestWake();
            // Every thread waits forever, so nothing can wake any of them: false.
            if (next == VIRTUAL_FOREVER) {
                alive = false;
                break;
            }
            // For example, with the clock at 10 and wake times of 40 and 25, the clock jumps to 25
            // and the waiters recheck.
            if (next > now) {
                now = next;
                clockMoved.notify_all();
                continue;
            }
            // Someone's time has come and they have not woken yet: let them.
        }
        // The short timeout only guards against a notice that slipped past.
        clockMoved.wait_for(lock, std::chrono::milliseconds(1));
    }
    self->waiting = false;
    self->wakeAt = 0;
    return alive;
}

void VirtualNotify() {
    std::lock_guard<std::mutex> lock(clockLock);
    clockMoved.notify_all();
}
