// The scene switch: SetScene is the only way a scene changes; it enters the scene and runs its
// set-up. StepScene runs one step of the scene now showing.
#pragma once

#include "core/saver_state.h"

void SetScene(Scene scene);
void StepScene();
