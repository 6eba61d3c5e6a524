#include "scenes/quiz.h"

void QuizStep() {}
