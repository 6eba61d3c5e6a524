// Waits on the millisecond clock that sleep instead of spinning, so a paced saver costs
// almost no processor time (and on the headless clock, no time at all).
#pragma once

#include <cstdint>

// Returns once at least ms milliseconds have passed on the clock since start.
void WaitSince(uint32_t start, uint32_t ms);
