/*
 * Holds the one shared record; a reset destroys it and rebuilds it in place, because its atomic
 * fields forbid assignment.
 */
#include "core/saver_state.h"

#include <new>

SaverStateRecord SaverState;

void ResetSaverState() {
    SaverState.~SaverStateRecord();
    new (&SaverState) SaverStateRecord();
}

int32_t BallCount() {
    const auto balls = static_cast<int32_t>(SaverState.Options.Balls);
    if (balls < 0) return 0;
    return balls > MAX_BALLS ? MAX_BALLS : balls;
}
