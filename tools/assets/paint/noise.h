// Value noise for grass, cloth, skies and film grain.
#pragma once

#include <cstdint>

#include "tools/assets/paint/canvas.h"

// Smooth noise in 0..1 with features about one unit apart.
float ValueNoise(float x, float y, uint32_t seed);
// Octaves of value noise, 0..1, the first octave at the given scale.
float FractalNoise(float x, float y, uint32_t seed, int octaves);
// Adds fine random grain of the given strength to every pixel, the same on every run.
void AddGrain(Canvas& canvas, float strength, uint32_t seed);
