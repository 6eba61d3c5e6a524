/*
 * Maps a ball count to its word for the slider's label, clamping counts outside 0..BALLS_LIMIT to
 * the nearest end.
 */
#include "settings/number_words.h"

const char NumberWords[BALLS_LIMIT + 1][8] = {"none", "one", "two", "three", "four", "five",
                                 "six",  "seven", "eight", "nine", "ten"};

const char* NumberWord(intptr_t n) {
    if (n < 0) n = 0;
    if (n > BALLS_LIMIT) n = BALLS_LIMIT;
    return NumberWords[n];
}
