// Waits on the millisecond clock that sleep instead of spinning, so a paced saver costs
// almost no processor time (and on the headless clock, no time at all).
#pragma once

#include <cstdint>

// Returns once at least ms milliseconds have passed on the clock since start.
void WaitSince(uint32_t start, uint32_t ms);
// As WaitSince, but returns at once while stop() is nonzero; stop is looked at before every
// short sleep, so a flag set by the other thread ends the wait within a few milliseconds.
void WaitSinceUnless(uint32_t start, uint32_t ms, int32_t (*stop)());
