// The history scene: one page per frame of the history animation, turned with Space.
#pragma once

#include <cstdint>

void HistoryStep(int32_t first);
// The page background and the history animation, then the first page.
void SetUpHistory();
