// The attract scene: the action photograph, the twisting badge, the bouncing balls, the
// scrolling message strip and the Esc menu bar.
#pragma once

#include <cstdint>

constexpr uint32_t ATTRACT_STEP_MS = 40;  // 25 steps a second, the rate of broadcast football

void AttractStep();
// Places the balls and picks the first photograph of a new attract scene.
void SetUpAttract();
void ResetAttract();  // start values again, for a new run in the same process
// A step shows only where its sprites were and are (true, the default), or the whole frame.
// Both show the same picture; whole frames cost in proportion to the screen.
extern bool AttractPartialPresents;
// Balls the scene places and moves: none when the frame is too small for the placement rule.
int32_t AttractBallCount();
