// The painters' own random numbers: one generator per picture, seeded by the picture, so
// every build paints the same bytes.
#pragma once

#include <cstdint>

struct PaintRng {
    uint64_t state = 0;
};

inline PaintRng SeedRng(uint64_t seed) {
    PaintRng rng;
    rng.state = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    return rng;
}

// splitmix64: small, fast and well mixed.
inline uint64_t NextBits(PaintRng& rng) {
    uint64_t z = (rng.state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Uniform in [0, 1).
inline float NextUnit(PaintRng& rng) {
    return static_cast<float>(NextBits(rng) >> 40) * (1.0f / 16777216.0f);
}

inline float NextRange(PaintRng& rng, float lo, float hi) { return lo + (hi - lo) * NextUnit(rng); }

// Uniform in [0, n).
inline int32_t NextInt(PaintRng& rng, int32_t n) {
    return static_cast<int32_t>(NextBits(rng) % static_cast<uint64_t>(n));
}
