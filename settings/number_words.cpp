#include "settings/number_words.h"

const char NumberWords[11][8] = {"none", "one", "two", "three", "four", "five",
                                 "six",  "seven", "eight", "nine", "ten"};

const char* NumberWord(intptr_t n) {
    if (n < 0) n = 0;
    if (n > 10) n = 10;
    return NumberWords[n];
}
