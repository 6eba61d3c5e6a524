// The quiz's questions: the index of the records in the question text, the draw of a record
// not yet asked in the running quiz, and the two reads the quiz makes inside a record.
//
// A record is nine CR LF lines: question, answers a, b and c (with their own labels), the
// correct letter, the save letter, the answer line, the explanation, and an empty line that
// the last record may leave out.
#pragma once

#include <cstdint>

constexpr int32_t QUESTION_RECORD_LINES = 9;
constexpr int32_t QUESTION_CONTENT_LINES = 8;

// QuestionIndex and QuestionCount from QuestionText: entry r is where record r starts, and
// QuestionCount counts the records whose eight content lines all end inside the text. Nothing
// past QuestionTextSize is read, and every index build gives the same entries.
void BuildQuestionIndex();
// A record among the ones found that the running quiz has not asked yet, marked asked in
// QuizAsked; -1 when none is left.
int32_t PickQuestion();
// QuizAnswerWidth: the widest of the record's three answer lines in the window DC's font.
void MeasureAnswerBlock(uint32_t recordStart);
// With QuizTextPos on the correct letter's line: QuizCorrect and QuizSaveAnswer (0..2 for a, b
// and c; anything else never matches a key), then QuizTextPos on the answer line.
void ReadAnswerLetters();
