// The history scene: one page per frame of the history animation, turned with Space.
#pragma once

#include <cstdint>

void HistoryStep(int32_t first);
