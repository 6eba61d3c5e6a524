/*
 * Deterministic noise from an integer hash: Lattice gives each grid point a value in 0..1,
 * ValueNoise blends the four around a point, FractalNoise sums octaves of it, and AddGrain adds
 * one lattice value per pixel.
 */
#include "tools/assets/paint/noise.h"

#include <cmath>

static float Lattice(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Maps the low 24 bits onto 0..1 inclusive.
    return static_cast<float>(h & 0xFFFFFF) * (1.0f / 16777215.0f);
}

float ValueNoise(float x, float y, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep weights leave no creases at cell borders.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float FractalNoise(float x, float y, uint32_t seed, int octaves) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave hashes with its own seed offset; weights halve, and dividing by their total
        // keeps the result in 0..1.
        sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 7919u) * weight;
        total += weight;
        x *= 2.03f;
        y *= 2.03f;
        weight *= 0.5f;
    }
    return sum / total;
}

void AddGrain(Canvas& canvas, float strength, uint32_t seed) {
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x) {
            // Centred on zero, so each channel moves by at most half the strength either way.
            float n = (Lattice(x, y, seed) - 0.5f) * strength;
            Colour& p = At(canvas, x, y);
            p = p + Colour{n, n, n};
        }
}
