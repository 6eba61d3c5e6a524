// The saver's pseudo-random generator: a 32-bit linear congruential generator whose draws are
// bits 16..30 of the new state (0..32767). Every random choice of the saver comes from it.
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
int32_t NextRandom();
