// The words for the number of balls, 0 to 10, shown beside the configuration dialog's slider.
#pragma once

#include <cstdint>

extern const char NumberWords[11][8];

// The word for n; a number outside 0..10 gets the word of the nearest end.
const char* NumberWord(intptr_t n);
