// The real clock: steady milliseconds, and waits that sleep until their time or until what they
// wait for is notified.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/soft/soft.h"

namespace {

std::mutex& WaitLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::condition_variable& Notified() {
    static auto* notified = new std::condition_variable;
    return *notified;
}

uint64_t Now() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// The whole milliseconds left from now: a wait sleeps at least that long, as Sleep does, and
// never wakes in the fraction before the clock reads its time.
std::chrono::milliseconds Left(uint64_t wakeAt) {
    const uint64_t now = Now();
    return std::chrono::milliseconds(wakeAt > now ? wakeAt - now : 0);
}

bool WaitUntil(uint64_t wakeAt, const std::function<bool()>& done) {
    if (!done) {
        if (wakeAt != SOFT_FOREVER) std::this_thread::sleep_for(Left(wakeAt));
        return wakeAt != SOFT_FOREVER;
    }
    std::unique_lock<std::mutex> lock(WaitLock());
    if (wakeAt == SOFT_FOREVER) {
        Notified().wait(lock, done);
    } else {
        Notified().wait_for(lock, Left(wakeAt), done);
    }
    return true;
}

void Notify() {
    // Taking the lock orders the change before a waiter's next look at it.
    { std::lock_guard<std::mutex> lock(WaitLock()); }
    Notified().notify_all();
}

void* ThreadJoining() { return nullptr; }
void ThreadMark(void*) {}

const SoftClock realClock{Now, WaitUntil, Notify, ThreadJoining, ThreadMark, ThreadMark};

}  // namespace

const SoftClock* SoftRealClock() { return &realClock; }
