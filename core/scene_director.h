// The scene director, the body of the saver's worker thread. Scenes change through the scene
// switch (SetScene), which the director drives.
#pragma once

#include <cstdint>

#include "core/saver_state.h"
#include "scenes/scenes.h"

uint32_t SceneDirectorMain();
// One pass of the director's loop: the tick, the timeouts, the requests, one scene step.
// lastTick is the clock reading of the last tick.
void DirectorPass(uint32_t* lastTick);
uint32_t SceneDirectorThread(void* unused);  // SceneDirectorMain as a thread body
// The request a key makes of the director (Esc, Space, A to C, F1 to F6), from any thread; false
// for a key that is not the saver's own.
bool RequestKey(uintptr_t key);
