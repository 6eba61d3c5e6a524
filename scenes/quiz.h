// The quiz scene: trivia questions played as penalty kicks.
#pragma once

#include <cstdint>

void QuizStep();
