/*
 * Picks the action photograph and wipes it in, and computes the badge twist.
 * AdvancePhotographCycle counts steps modulo 512. At 0 it names a new photograph in ScratchText,
 * which must keep that name through steps 0..31, each of which loads its slice when PhotoAvailable
 * is set.
 */
#include "scenes/photographs.h"

#include <cmath>
#include <cstdio>

#include "core/random.h"
#include "core/saver_state.h"
#include "media/bitmaps.h"

void PickPhotograph() {
    std::snprintf(SaverState.ScratchText, sizeof SaverState.ScratchText, "ACTION%d", NextRandom() % 20 + 1);
}

void AdvancePhotographCycle() {
    SaverStateRecord& s = SaverState;
    s.PhotoCycle = (s.PhotoCycle + 1) % PHOTO_CYCLE;
    if (s.PhotoCycle >= PHOTO_SLICES) return;
    if (s.PhotoCycle == 0) PickPhotograph();
    if (s.PhotoAvailable) {
        LoadBackdrop(s.ModuleInstance, s.BackdropBuffer, s.FrameWidth, s.FrameHeight, s.ScratchText, s.PhotoCycle, 1);
    }
}

void BadgeTwist(float phase, int32_t* period, int32_t* start) {
    *period = 36 - static_cast<int32_t>(std::sin(phase * 2.45) * -32.0);
    int32_t first = static_cast<int32_t>(std::sin(phase * 1.225) * 256.0);
    // A negative sine wraps, e.g. -0.5 gives -128, then 128.
    if (first < 0) first += 256;
    *start = first % 256;  // a sine of exactly 1 would name row 256
}
