// The quiz's closing comment, chosen by the percentage scored: slot k covers 5k to 5k + 4 per
// cent, slot 20 only a perfect score.
#pragma once

constexpr int RESULT_COMMENT_SLOTS = 21;
constexpr int RESULT_COMMENT_SIZE = 256;
// The longest score line is 46 characters and the result, with its two trailing line ends and the
// NUL, shares a 256-byte buffer, so no comment may be longer than this.
constexpr int RESULT_COMMENT_MAX_LENGTH = 207;

extern const char ResultComments[RESULT_COMMENT_SLOTS][RESULT_COMMENT_SIZE];
