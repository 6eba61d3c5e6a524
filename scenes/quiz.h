// The quiz scene: trivia questions played as penalty kicks. QuizStep runs the part of the
// current phase (ScenePage) and then the common tail, once per director pass.
#pragma once

#include <cstdint>

constexpr int32_t QUIZ_CHOOSE = 0;   // the length menu: waiting for A, B or C
constexpr int32_t QUIZ_SETUP = 1;    // the penalty screen for a new question
constexpr int32_t QUIZ_ASK = 2;      // typing the question and its answers
constexpr int32_t QUIZ_AWAIT = 3;    // waiting for the answer key
constexpr int32_t QUIZ_KICK = 4;     // the kick animation
constexpr int32_t QUIZ_EXPLAIN = 5;  // typing the answer line and the explanation
constexpr int32_t QUIZ_NEXT = 6;     // Space for the next question, or the result after the last
constexpr int32_t QUIZ_RESULT = 7;   // typing the score and the comment
constexpr int32_t QUIZ_AGAIN = 8;    // Space for a new quiz

constexpr int32_t KICK_POST = 0;
constexpr int32_t KICK_SAVE = 1;
constexpr int32_t KICK_GOAL = 2;

constexpr int32_t QUIZ_QUICK = 10;
constexpr int32_t QUIZ_MEDIUM = 30;
constexpr int32_t QUIZ_TOUGH = 60;

// Line counts at which the typewriter starts each text.
constexpr int32_t QUIZ_QUESTION_LINES = 0;
constexpr int32_t QUIZ_EXPLANATION_LINES = 10;
constexpr int32_t QUIZ_RESULT_LINES = 20;

inline constexpr char PROMPT_NEXT_QUESTION[] = "Press \"Spacebar\" for next question";
inline constexpr char PROMPT_TRY_AGAIN[] = "Press \"Spacebar\" to try again";

void QuizStep();
// The length menu: the banner, three balls and the three lengths.
void SetUpQuiz();
// 1 while the quiz types a text: every such pass types a character, at once when a key hurries it.
int32_t QuizTyping();

// The status line, into the memory DC (formatted in ScratchText): the question's number on the
// left, the goals so far right-aligned.
void DrawQuizStatus(int32_t questionCount, int32_t questionsLeft, int32_t goals);
// Types one character of the question, explanation or result on the window (and into the
// memory DC), or takes one line end, moving the phase on where a text ends.
void TypeNextChar();
