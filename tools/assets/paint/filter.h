// Whole-picture filters: blurs for depth of field and soft shadows, motion streaks, vignettes.
#pragma once

#include <cstdint>

#include "tools/assets/paint/canvas.h"
#include "tools/assets/paint/raster.h"

// Three box passes each way: close to a gaussian of about the given radius.
void BlurCanvas(Canvas& canvas, float radius);
void BlurMask(Mask& mask, float radius);
// Smears along (dx, dy) pixels, as a fast object does in a photograph.
void MotionBlur(Canvas& canvas, float dx, float dy);
// Darkens (or tints) the picture where the mask is set: px = px * mix(1, tint, a * strength).
void ApplyShadow(Canvas& canvas, const Mask& mask, Colour tint, float strength);
// Darkens toward the corners; of a view widened by margin columns each side, toward the corners
// of the picture proper, and no further than half as much again beyond them.
void Vignette(Canvas& canvas, float strength, float margin = 0.0f);
