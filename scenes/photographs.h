// The action photograph behind the attract scene and the preview: which one, and the interlaced
// wipe that brings a new one in while the animation goes on.
#pragma once

#include <cstdint>

constexpr int32_t PHOTO_CYCLE = 512;   // steps per photograph
constexpr int32_t PHOTO_SLICES = 32;   // its first steps, one interlaced slice each

// Names a random photograph "ACTION1".."ACTION20" in ScratchText.
void PickPhotograph();
// One step of the photograph cycle: a new name at 0, one slice of it on each of the first 32.
void AdvancePhotographCycle();
// The badge's twist at a phase: rows per band (4..68) and the first band's turn (0..255).
void BadgeTwist(float phase, int32_t* period, int32_t* start);
