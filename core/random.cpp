/*
 * Steps the generator state held in SaverState, so ResetSaverState also returns it to zero.
 */
#include "core/random.h"

#include "core/saver_state.h"

void SeedRandom(uint32_t seed) { SaverState.RandomState = seed; }

int32_t NextRandom() {
    SaverState.RandomState = SaverState.RandomState * 214013u + 2531011u;
    return static_cast<int32_t>((SaverState.RandomState >> 16) & 0x7FFF);
}
