// The words for the number of balls, 0 to BALLS_LIMIT, shown beside the configuration dialog's slider.
#pragma once

#include <cstdint>

#include "core/saver_state.h"

extern const char NumberWords[BALLS_LIMIT + 1][8];

// The word for n; a number outside 0..BALLS_LIMIT gets the word of the nearest end.
const char* NumberWord(intptr_t n);
