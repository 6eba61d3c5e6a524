// The self-guided tour: where no key ever reaches the saver (a screen-saver daemon's window), it
// presses the keys a viewer would, looking on the director's ticks: the attract scene most of the time,
// then in turn the history, a few squad pages, the records, the shop and a quick quiz whose
// answers it picks itself, each page left up as long as a viewer would read it.
#pragma once

#include <cstdint>

// Called by the director once per scene tick while SaverState.Touring is set. The first call
// starts the wait in the attract scene.
void TourTick();
