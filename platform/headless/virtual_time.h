// The headless world's clock: virtual milliseconds that move only when every thread of the
// program is waiting, and then straight to the earliest time one of them waits for. Runs are
// therefore the same every time, however fast or slow the machine.
#pragma once

#include <cstdint>
#include <functional>

constexpr uint64_t VIRTUAL_FOREVER = ~uint64_t{0};

struct VirtualThread;

// A fresh clock at now, with the calling thread as its only thread.
void VirtualReset(uint64_t now);
uint64_t VirtualNow();
void VirtualSetNow(uint64_t now);

// A thread about to be started joins before it runs (so the clock cannot move past it), and
// binds itself to its record first thing; it leaves when it ends.
VirtualThread* VirtualJoin();
void VirtualBind(VirtualThread* thread);
void VirtualLeave(VirtualThread* thread);

// Waits until the clock reaches wakeAt or done() holds (done reads atomics only: it runs under
// the clock's lock). Returns false when every thread waits forever: nothing can happen again.
// A thread that is not one of the program's moves the clock itself.
bool VirtualWaitUntil(uint64_t wakeAt, const std::function<bool()>& done = {});

// Something a waiting thread's done() looks at has changed.
void VirtualNotify();
